// The code of one component and the panes that show it.
//
// Procedure boundaries follow the editor:
// - the declarations part is lines 1 .. CountOfDeclarationLines: up to the last code line (not blank,
//   not a comment) above the first procedure header; without procedures, up to the last line that is
//   not blank;
// - a procedure's start line is the first line after the previous procedure's End line (for the first
//   procedure, the first line after the declarations), so blank and comment lines above a header
//   belong to the procedure below;
// - ProcBodyLine is the header line (the first line of a header continued with " _");
// - ProcCountLines runs from the start line to the End line; the last procedure also takes the lines
//   below its End line, so the ranges tile the module and a loop over procedures always advances.
// A procedure with no End line ends above the next header.
//
// Columns of GetSelection, SetSelection and Find are CP932 byte columns, 1-based.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/vbe/Code_Lines.h"
#include "platform/vbe/Edit_History.h"
#include "platform/vbe/Vbe_Types.h"
#include "runtime/Contract.h"

namespace vbe {

namespace sim {
struct Code_Access;
}

class CodeModule : public std::enable_shared_from_this<CodeModule> {
public:
    explicit CodeModule(std::weak_ptr<VBComponent> parent);
    CodeModule(const CodeModule&) = delete;
    CodeModule& operator=(const CodeModule&) = delete;

    vb::Obj<VBComponent> Parent() const { return parent_.lock(); }
    std::wstring Name() const;  // the component's name
    vb::Obj<vbe::VBE> VBE() const;

    // ---- reading -------------------------------------------------------------------------------
    long CountOfLines() const { return static_cast<long>(lines_.size()); }
    long CountOfDeclarationLines() const;
    // `count` lines from `start`, joined with CR LF. Raises 9 for a start outside 1..CountOfLines
    // (a count of 0 gives ""). A module without lines shows one empty line where the caret stands:
    // line 1 reads as "" there, and lies in no procedure.
    std::wstring Lines(long start, long count) const;
    // One line, without copying (the view lasts until the module's next edit); raises 9 outside the
    // module (line 1 of a module without lines is "").
    std::wstring_view Line(long line) const {
        ++read_count_;
        if (line < 1 || line > CountOfLines()) return No_Line(line);
        return Read()[static_cast<size_t>(line - 1)];
    }

    // The procedure holding `line` and its kind; "" (kind 0) inside the declarations part (and on
    // line 1 of a module without lines). Raises 9 outside the module. The view lasts until the
    // module's procedure table is next made again after an edit (the checked build checks each read).
    vb::Held_View ProcOfLine(long line, vbext_ProcKind& kind) const;
    // Raise 35 when no procedure of that name and kind exists.
    long ProcStartLine(std::wstring_view name, vbext_ProcKind kind) const;
    long ProcBodyLine(std::wstring_view name, vbext_ProcKind kind) const;
    long ProcCountLines(std::wstring_view name, vbext_ProcKind kind) const;
    // The three of them at once, the procedure found once (not the editor's: for a reader that asks
    // for every procedure's lines).
    struct Proc_Lines_Of {
        long start, body, count;
    };
    Proc_Lines_Of Proc_Lines(std::wstring_view name, vbext_ProcKind kind) const;

    // Searches [start, end] for `target`; writes the found range back into the four arguments.
    // end_line -1 and end_col -1 mean the module's end. Pattern search takes the editor's wildcards
    // (* ? # and [..]) within one line.
    bool Find(std::wstring_view target, long& start_line, long& start_col, long& end_line, long& end_col,
              bool whole_word = false, bool match_case = false, bool pattern_search = false) const;

    // ---- editing -------------------------------------------------------------------------------
    // Inserts before `line` (CountOfLines + 1 appends). CR LF, CR or LF inside the text start new
    // lines. Raises 9 for a line outside 1..CountOfLines + 1, 50289 when the project is locked.
    void InsertLines(long line, std::wstring_view text);
    void DeleteLines(long start, long count = 1);
    // Replaces one line; CR LF inside the text makes several lines.
    void ReplaceLine(long line, std::wstring_view text);
    void AddFromString(std::wstring_view text);  // inserts at the end of the declarations part

    std::shared_ptr<vbe::CodePane> CodePane();  // opens the module's code pane when it has none

    // The one extension beyond the editor's own members: every line at once, for readers that would
    // otherwise call Lines(i, 1) once per line. Equal to Lines(1, CountOfLines) split at CR LF. Its
    // views last until the module's next edit.
    const Code_Lines& All_Lines() const {
        ++read_count_;
        return Read();
    }
    // Line `line`'s text appended to `out`, as Line reads it, without unpacking a packed module:
    // for a reader of a few lines of every module.
    void Line_Into(long line, std::wstring& out) const;
    long Line_Length(long line) const;  // Line(line).size(), likewise
    // A module's text is held packed from its loading until its lines are first read, which unpacks
    // it for good. While a Reading of the module lives, a read unpacks them into the storage of
    // `room` instead (which the next Reading, of any module, may reuse), and they are packed again
    // when it ends unless the module was edited: for a reader of every module, such as the project
    // analysis, which would otherwise leave each one unpacked. Views read meanwhile last while the
    // Reading does and the module is not edited.
    class Reading {
    public:
        Reading(const CodeModule& cm, std::wstring& room);
        ~Reading();
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;

    private:
        const CodeModule& cm_;
        bool outer_;  // within another Reading of the module, whose room it reads
    };

    // Two more, for tools that take code out of a module and put it back later: the attribute lines
    // of members that stand below visible line `line` (the loose ones where they would be written), and
    // a member's attribute line placed below visible line `after` (0: above the first line), as the
    // editor reads one from a module's file. The added line takes the place of a loose line of the same
    // text, left from the member's removal.
    std::vector<std::wstring> Member_Attributes(long line) const;
    void Add_Member_Attribute(long after, std::wstring_view text);

    // Lines the editor hides (Attribute lines inside the code), each remembered below the visible
    // line it follows (0: above the first line). Kept through edits, written back on export.
    // The editor keeps a member's attributes with the member, not with a line: when the line a
    // hidden line follows is replaced or deleted, the hidden line comes loose and is placed again,
    // when read, below its member's declaration (a procedure's header, a variable's line); a loose
    // one whose member no longer exists is gone.
    struct Hidden_Line {
        long after = 0;
        std::wstring text;
        bool loose = false;
        // The member an attribute line belongs to, known by the last line of its header or declaration
        // (moved with the lines), so that it follows that member alone as its name is typed over,
        // whatever other member or attribute line bears a name it passes through: Unbound until the
        // module's first edit after loading (then the member of its name nearest to where it stands),
        // Free once its member's line was deleted (the member of its name where it is placed takes it
        // again), No_Member when it was read without one (no member ever takes it).
        static constexpr long Unbound = -1, Free = 0, No_Member = -2;
        long owner = Unbound;
    };
    // The procedure table, in code order: the tiling described above.
    struct Proc_Range {
        std::wstring_view name;  // held in the table's one text of names
        vbext_ProcKind kind = vbext_pk_Proc;
        long start = 0;  // ProcStartLine
        long body = 0;   // ProcBodyLine
        long count = 0;  // ProcCountLines
        // Whether it is the first in code order of its name and kind (the one a look-up by name gives).
        bool first_of_name = true;
    };

private:
    // What the driver (platform/vbe/Vbe_Sim.h) reaches: loading, the edited mark, hidden lines,
    // bookmarks and the procedure table.
    friend struct sim::Code_Access;
    friend class CodePane;  // the caret leaving a typed line has its keywords written in their case
    // Writes the keywords of a line in their proper case, as the editor shows a line it has read;
    // the module's edited mark stays as it was.
    void Keyword_Case_Line(long line);
    void Load_Code(Code_Lines lines, std::vector<Hidden_Line> hidden);
    const std::vector<Proc_Range>& Procs() const;

    // The lines to read: unpacked for good where they are packed, unless a Reading gives them.
    const Code_Lines& Read() const { return lines_.Packed() ? Unpacked() : lines_; }
    const Code_Lines& Unpacked() const;
    // The lines for a read that keeps no view of them: a packed module is unpacked into a copy.
    const Code_Lines& Lines_Now() const;
    void Check_Writable() const;
    void Check_Line(long line, long last) const;
    [[noreturn]] static void Raise_Line();  // error 9, kept out of line
    std::wstring_view No_Line(long line) const;  // "" for line 1 of a module without lines, else error 9
    void Edited(long at, long delta);
    // The hidden lines with the loose ones placed again (what export writes).
    const std::vector<Hidden_Line>& Placed_Hidden() const;
    long Member_Line(std::wstring_view member, long near) const;
    // The first and last line of the logical line holding `line`, and its text with the continuations
    // joined.
    long Logical_First(long line) const;
    long Logical_Last(long line) const;
    std::wstring Logical_Text(long first, long last) const;
    // The members a declaration of the declarations part in lines first..last declares (the first
    // statement there that declares any), with the last line of that statement.
    std::vector<std::wstring> Declared_At(long first, long last, long& end) const;
    // A member's line (a procedure header, or a declaration of the declarations part) about to be typed
    // on, or one after the edit: its names and the line its attribute lines stand below; no names when
    // the line is in no header or declaration.
    struct Member_At {
        vbext_ProcKind kind = vbext_pk_Proc;  // a procedure's
        bool declaration = false;
        long end = 0;  // the last line of the header or declaration (the line itself when none)
        std::vector<std::wstring> names;
    };
    Member_At Member_Of(long line) const;
    // Whether typing on `line` may concern an attribute line: one stands below it, or below the statement
    // it begins, is bound to it there, or names a member the line names.
    bool Near_Attributes(long line) const;
    // Binds the attribute lines not bound yet to the member of their name nearest to where they stand:
    // before the module's first edit after loading (or after a line was added), while the names are
    // those the lines were read with.
    void Bind_Attributes();
    // The attribute lines of the member whose line ends at `end` (bound to it, or free and placed there).
    std::vector<size_t> Attributes_Of(const Member_At& m) const;
    // The member's attribute lines `owned` follow it from `was` to `now` (its line after the edit):
    // bound to its new end, and written under the names it declares now in the places of the old ones.
    void Follow_Member(const Member_At& was, const Member_At& now, const std::vector<size_t>& owned);
    const Proc_Range& Find_Proc(std::wstring_view name, vbext_ProcKind kind) const;
    void Index() const;
    bool Keeps_Index(long line, std::wstring_view text) const;

    std::weak_ptr<VBComponent> parent_;
    mutable Code_Lines lines_;  // unpacked by a read (Read)
    mutable std::wstring* reading_ = nullptr;  // the room of a Reading, where a read unpacks the lines
    std::vector<Hidden_Line> hidden_;
    bool unbound_ = false;  // some of hidden_ are not bound to their member yet
    mutable std::vector<Hidden_Line> placed_;
    std::set<long> bookmarks_;
    // Lines whose keyword case loading changed, as they were read (line, text): export writes them
    // back as read until the module is edited.
    std::vector<std::pair<long, std::wstring>> read_as_;
    std::shared_ptr<vbe::CodePane> pane_;
    unsigned long edit_count_ = 0;
    mutable unsigned long read_count_ = 0, find_count_ = 0;  // code reads and finds (the tests' counts)
    bool dirty_ = false;

    mutable bool indexed_ = false;
    mutable long decl_lines_ = 0;
    mutable std::vector<Proc_Range> procs_;
    mutable std::wstring proc_names_;  // the names procs_ views
    [[no_unique_address]] mutable vb::Epoch names_moved_;  // moves when proc_names_ is made again
    // Positions in procs_ by a hash of the case-folded name and the kind, sorted by that hash and
    // then by position, so that a look-up by name costs little more in a module of five hundred
    // procedures than in one of five (and reading a module allocates no node a procedure).
    mutable std::vector<std::pair<std::size_t, std::size_t>> proc_by_name_;
    // The procedure found last: callers ask for the start, body and count of one procedure in turn.
    mutable std::size_t last_proc_ = 0;
};

class CodePane : public std::enable_shared_from_this<CodePane> {
public:
    explicit CodePane(std::weak_ptr<vbe::CodeModule> module);
    CodePane(const CodePane&) = delete;
    CodePane& operator=(const CodePane&) = delete;

    vb::Obj<vbe::CodeModule> CodeModule() const { return module_.lock(); }
    vb::Obj<vbe::Window> Window();
    std::shared_ptr<CodePanes> Collection() const;

    // Selection in CP932 byte columns. SetSelection raises 5 for lines outside the module (an empty
    // module takes line 1) or an end before the start; columns beyond a line's end are clamped to
    // just past it, a column inside a double-byte character goes to that character's first byte.
    void GetSelection(long& start_line, long& start_col, long& end_line, long& end_col) const;
    void SetSelection(long start_line, long start_col, long end_line, long end_col);

    long TopLine() const { return top_line_; }
    void Set_TopLine(long line);  // clamped to 1..CountOfLines
    long CountOfVisibleLines() const { return visible_lines_; }
    void Set_Visible_Lines(long n);  // stand-in: the window's height in lines

    vbext_CodePaneview CodePaneView() const { return view_; }
    void Set_CodePaneView(vbext_CodePaneview view) { view_ = view; }
    // Shows the pane's window and makes it the active pane.
    void Show();

    // A split window shows the code in two panes, one above the other, each half the window's
    // height. This pane is then the lower one, where the caret is; the upper one keeps the top line
    // this pane had when the window was split.
    bool Split() const { return split_; }
    void Set_Split(bool split);
    long Upper_TopLine() const { return upper_top_; }  // the upper pane's top line while split

    // Selection in character columns (1-based), for the host program and the built-in commands.
    struct Sel {
        long start_line = 1, start_col = 1, end_line = 1, end_col = 1;
    };
    const Sel& Char_Selection() const { return sel_; }
    void Set_Char_Selection(const Sel& sel);  // the caret ends at the selection's end
    // Where the caret blinks: the end of the selection, or its start after extending backwards.
    void Caret(long& line, long& col) const;
    // Moves the caret and keeps the other end of the selection where it was (Shift with a key).
    void Extend_To(long line, long col);
    // Keeps the selection and top line inside the module after an edit that moved lines at `at`.
    void Lines_Moved(long at, long delta);
    // The line at the caret was typed on: when the caret leaves it, the editor reads it and writes
    // its keywords in their proper case (CodeModule::Keyword_Case_Line).
    void Mark_Typed();
    // The edits made through this pane that Undo and Redo take back and make again (Pane_Edit.h).
    Edit_History& History() { return history_; }

private:
    std::weak_ptr<vbe::CodeModule> module_;
    std::shared_ptr<vbe::Window> window_;
    Sel sel_;
    long top_line_ = 1;
    long visible_lines_ = 30;
    long window_lines_ = 30;  // the window's height in lines (both panes while split)
    long upper_top_ = 1;
    vbext_CodePaneview view_ = vbext_cv_FullModuleView;
    bool split_ = false;
    bool caret_at_start_ = false;
    long typed_line_ = 0;  // the line typed on that the caret has not left yet (0: none)
    Edit_History history_;
};

}  // namespace vbe
