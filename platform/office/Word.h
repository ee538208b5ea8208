// The word processor as late binding reaches it: the application with its documents and windows,
// ranges and the selection over a document's text, find and replace, tables, page setup, and the
// clipboard. Objects are references: copying one refers to the same object, as Set does.
//
// Every call on an instance that has ended raises 462, on a closed document (or a range of one) 5825;
// a missing collection member raises 5941. The driver is Word_Sim.h.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/office/Word_Story.h"
#include "platform/win32/Win_Types.h"

namespace office::word {

struct App_Core;
struct Doc_Core;
struct Range_Core;

enum WdWindowState : long { wdWindowStateNormal = 0, wdWindowStateMaximize = 1, wdWindowStateMinimize = 2 };
enum WdFindWrap : long { wdFindStop = 0, wdFindContinue = 1, wdFindAsk = 2 };
enum WdReplace : long { wdReplaceNone = 0, wdReplaceOne = 1, wdReplaceAll = 2 };
enum WdUnits : long { wdCharacter = 1, wdWord = 2, wdSentence = 3, wdParagraph = 4, wdLine = 5, wdStory = 6 };
enum WdBreakType : long { wdSectionBreakNextPage = 2, wdSectionBreakContinuous = 3, wdLineBreak = 6, wdPageBreak = 7 };
enum WdSaveOptions : long { wdDoNotSaveChanges = 0, wdSaveChanges = -1, wdPromptToSaveChanges = -2 };
enum WdAutoFitBehavior : long { wdAutoFitFixed = 0, wdAutoFitContent = 1, wdAutoFitWindow = 2 };
inline constexpr long wdForward = 1073741823;
inline constexpr long wdBackward = -1073741823;

// Error numbers of the word processor.
inline constexpr long Err_Cannot_Create = 429;
inline constexpr long Err_Server_Gone = 462;
inline constexpr long Err_No_Document = 4248;    // no document is open
inline constexpr long Err_Command_Failed = 4198;  // the user cancelled the question
inline constexpr long Err_Not_Available = 4605;   // not possible where the range stands
inline constexpr long Err_Value_Refused = 4608;   // a value the property does not take
inline constexpr long Err_Bad_Pattern = 5560;     // a wildcard pattern it does not know
inline constexpr long Err_Bad_Special = 5692;     // a "^" code it does not know
inline constexpr long Err_Deleted = 5825;         // the object has been deleted (document closed)
inline constexpr long Err_Too_Long = 5854;        // a search or replacement text over 255 characters
inline constexpr long Err_No_Member = 5941;       // the collection has no such member
inline constexpr long Err_File_Missing = 5174;    // the file could not be found
inline constexpr long Err_File_In_Use = 5479;     // another program holds the file
inline constexpr long Err_Bad_File = 5792;        // not a word-processing document the stand-in reads
inline constexpr long Err_Same_Name = 5153;       // a document of that name is already open

class Application;
class Document;
class Range;

// Bold and Italic criteria of a search or its replacement: -1 (True), 0 (False), or wdUndefined
// for none. Setting one switches the search's Format on.
class Find_Font {
public:
    long Bold() const;
    void Bold(long v);
    long Italic() const;
    void Italic(long v);

private:
    friend class Find;
    friend class Replacement;
    Find_Font(std::shared_ptr<Range_Core> r, bool repl) : r_(std::move(r)), repl_(repl) {}
    std::shared_ptr<Range_Core> r_;
    bool repl_;
};

class Replacement {
public:
    std::wstring Text() const;
    void Text(std::wstring_view t);
    void ClearFormatting();
    Find_Font Font() const { return Find_Font(r_, true); }

private:
    friend class Find;
    explicit Replacement(std::shared_ptr<Range_Core> r) : r_(std::move(r)) {}
    std::shared_ptr<Range_Core> r_;
};

// Execute's named arguments; the ones given are set on the search before it runs (and stay).
struct Find_Args {
    std::optional<std::wstring> FindText = std::nullopt;
    std::optional<bool> MatchCase = std::nullopt;
    std::optional<bool> MatchWholeWord = std::nullopt;
    std::optional<bool> MatchWildcards = std::nullopt;
    std::optional<bool> Forward = std::nullopt;
    std::optional<long> Wrap = std::nullopt;
    std::optional<bool> Format = std::nullopt;
    std::optional<std::wstring> ReplaceWith = std::nullopt;
    std::optional<long> Replace = std::nullopt;
    std::optional<bool> MatchByte = std::nullopt;
};

// The search of a range or the selection. Its settings start as the application's last used ones.
class Find {
public:
    std::wstring Text() const;
    void Text(std::wstring_view t);
    bool Forward() const;
    void Forward(bool v);
    long Wrap() const;
    void Wrap(long v);
    bool MatchCase() const;
    void MatchCase(bool v);
    bool MatchWholeWord() const;
    void MatchWholeWord(bool v);
    bool MatchByte() const;
    void MatchByte(bool v);
    bool MatchWildcards() const;
    void MatchWildcards(bool v);
    bool Format() const;
    void Format(bool v);
    Find_Font Font() const { return Find_Font(r_, false); }
    word::Replacement Replacement() const { return word::Replacement(r_); }
    void ClearFormatting();
    // True when a match was found; the range or selection then covers it (or the replacement).
    bool Execute(const Find_Args& args = {});

private:
    friend class Range;
    friend class Selection;
    explicit Find(std::shared_ptr<Range_Core> r) : r_(std::move(r)) {}
    std::shared_ptr<Range_Core> r_;
};

// The page setup of one section (a range's) or of every section a selection touches: reading gives
// wdUndefined when they differ, writing sets them all. Properties by name ("TopMargin",
// "LineNumbering.Active" ...) or through the named members.
class PageSetup {
public:
    double Get(std::wstring_view name) const;
    void Let(std::wstring_view name, double value);
#define WORD_PG(N)                                \
    double N() const { return Get(L## #N); }      \
    void N(double v) { Let(L## #N, v); }
    WORD_PG(Orientation) WORD_PG(TopMargin) WORD_PG(BottomMargin) WORD_PG(LeftMargin) WORD_PG(RightMargin)
    WORD_PG(Gutter) WORD_PG(HeaderDistance) WORD_PG(FooterDistance) WORD_PG(PageWidth) WORD_PG(PageHeight)
    WORD_PG(FirstPageTray) WORD_PG(OtherPagesTray) WORD_PG(SectionStart) WORD_PG(OddAndEvenPagesHeaderFooter)
    WORD_PG(DifferentFirstPageHeaderFooter) WORD_PG(VerticalAlignment) WORD_PG(SuppressEndnotes)
    WORD_PG(MirrorMargins) WORD_PG(TwoPagesOnOne) WORD_PG(GutterPos) WORD_PG(CharsLine) WORD_PG(LinesPage)
    WORD_PG(LayoutMode)
#undef WORD_PG

private:
    friend class Range;
    friend class Selection;
    PageSetup(std::shared_ptr<Range_Core> r, bool all) : r_(std::move(r)), all_(all) {}
    std::shared_ptr<Range_Core> r_;
    bool all_;  // every section touched (the selection's), else the one at the start
};

class Cell {
public:
    word::Range Range() const;
    long RowIndex() const { return row_; }
    long ColumnIndex() const { return col_; }

private:
    friend class Table;
    Cell(std::shared_ptr<Doc_Core> d, long start, long end, long row, long col);
    std::shared_ptr<Doc_Core> d_;
    std::shared_ptr<Anchor> a_;
    long row_, col_;
};

class Table {
public:
    // Cells are counted as they stand in the row (a merged cell is one); a missing one raises 5941.
    word::Cell Cell(long row, long column) const;
    long Rows_Count() const;
    word::Range Range() const;
    // wdAutoFitContent: each column as wide as its widest cell (text at its size, pictures, the cell's
    // margins) and the table no wider than its section's body: when the columns need more, the widest
    // are narrowed alike until the table fits, so narrow columns never break their text, and none below
    // its longest word (a run of characters without a blank or a full-width character, such as a name
    // or a value), so that no word breaks while the words fit the body; a table that needs less still
    // spans the body, its widest column taking the room left. The widths are fixed in the document then
    // (its grid and every cell). Other behaviours raise 5.
    void AutoFitBehavior(long behavior);

private:
    friend class Tables;
    Table(std::shared_ptr<Doc_Core> d, long start, long end);
    std::shared_ptr<Doc_Core> d_;
    std::shared_ptr<Anchor> a_;  // the table's extent when it was taken
};

// The outermost tables a range touches, in order.
class Tables {
public:
    long Count() const;
    Table Item(long index) const;
    Table operator()(long index) const { return Item(index); }

private:
    friend class Range;
    friend class Selection;
    explicit Tables(std::shared_ptr<Range_Core> r) : r_(std::move(r)) {}
    std::shared_ptr<Range_Core> r_;
};

class Range {
public:
    Range() = default;
    explicit operator bool() const { return static_cast<bool>(r_); }
    long Start() const;
    void Start(long v);  // clamped to the story; an end left behind is taken along
    long End() const;
    void End(long v);
    std::wstring Text() const;
    void Text(std::wstring_view t);  // the range then covers the new text
    void Delete();
    void Copy() const;
    void Paste();  // the range then covers what was pasted
    void Select() const;
    word::Find Find() const { return word::Find(r_); }
    word::Tables Tables() const { return word::Tables(r_); }
    word::PageSetup PageSetup() const { return word::PageSetup(r_, false); }
    // Collapses (forward to the end, backward to the start) and moves up to the next (previous)
    // character of cset, to the story's end (start) when there is none; returns the characters moved.
    long MoveUntil(std::wstring_view cset, long count = wdForward);
    word::Document Document() const;

    // ---- stand-in: what a test looks at ---------------------------------------------------------
    Char_Props Font_At(long pos) const;  // the character properties of one position
    std::shared_ptr<Range_Core> Core() const { return r_; }

private:
    friend class Document;
    friend class Selection;
    friend class Cell;
    friend class Table;
    friend class Find;
    explicit Range(std::shared_ptr<Range_Core> r) : r_(std::move(r)) {}
    std::shared_ptr<Range_Core> r_;
};

// The caret of a document's window. A collapsed selection never stands after the final paragraph
// mark.
class Selection {
public:
    long Start() const;
    void Start(long v);
    long End() const;
    void End(long v);
    std::wstring Text() const;
    word::Range Range() const;
    word::Tables Tables() const { return word::Tables(r_); }
    // Moves the start by lines (a paragraph, a cell's paragraph or a row: there is no page layout)
    // or characters; a start moved past the end takes the end along. Returns the units moved.
    long MoveStart(long Unit = wdCharacter, long Count = 1);
    word::Find Find() const { return word::Find(r_); }
    // wdSectionBreakNextPage (2), wdSectionBreakContinuous (3), wdLineBreak (6), wdPageBreak (7).
    void InsertBreak(long Type = wdPageBreak);
    void Paste();  // replaces the selection, which ends collapsed behind what was pasted
    word::PageSetup PageSetup() const { return word::PageSetup(r_, true); }

private:
    friend class Window;
    friend class Application;
    explicit Selection(std::shared_ptr<Range_Core> r) : r_(std::move(r)) {}
    std::shared_ptr<Range_Core> r_;
};

class Window {
public:
    std::wstring Caption() const;  // the document's name
    long WindowState() const;
    void WindowState(long v);
    word::Selection Selection() const;
    void SetFocus();
    void ScrollIntoView(const Range& r);
    win32::HWND Hwnd() const;  // stand-in: the top-level window of class "OpusApp"

private:
    friend class Document;
    friend class Application;
    explicit Window(std::shared_ptr<Doc_Core> d) : d_(std::move(d)) {}
    std::shared_ptr<Doc_Core> d_;
};

class Document {
public:
    Document() = default;
    explicit operator bool() const { return static_cast<bool>(d_); }
    std::wstring Name() const;
    std::wstring Path() const;      // folder without a final "\"; "" until saved
    std::wstring FullName() const;  // Path & "\" & Name, the name alone until saved
    bool Saved() const;
    void Saved(bool v);
    // A changed document closed without SaveChanges asks Yes / No / Cancel; Cancel raises 4198.
    void Close(std::optional<long> SaveChanges = std::nullopt);
    // Writes the document to its file (atomically: a failed save keeps the previous file); a document
    // never saved has no file to write and raises 4198.
    void Save();
    // Writes the document as a .docx under a new full name, which it then has; the name of another
    // open document raises 5153.
    void SaveAs(std::wstring_view FileName);
    void Activate();
    word::Range Range() const;
    word::Range Range(long start, long end) const;
    word::Window Windows(long index) const;
    long Windows_Count() const;
    bool operator==(const Document& o) const { return d_ == o.d_; }

    std::shared_ptr<Doc_Core> Core() const { return d_; }

private:
    friend class Documents;
    friend class Application;
    friend class Range;
    explicit Document(std::shared_ptr<Doc_Core> d) : d_(std::move(d)) {}
    std::shared_ptr<Doc_Core> d_;
};

class Documents {
public:
    long Count() const;
    Document Item(long index) const;  // 1-based, in the order opened or added
    Document operator()(long index) const { return Item(index); }
    // A new document "文書N" with the default styles, one A4 section and one empty paragraph; it
    // becomes the active document.
    Document Add(std::optional<bool> Visible = std::nullopt);
    // Opens a .docx file as a visible document, which becomes the active one. A missing file raises
    // 5174, one another program holds 5479, one that is no word-processing package 5792, a file of
    // an open document's name 5153; none of them adds a document.
    Document Open(std::wstring_view FileName);

private:
    friend class Application;
    explicit Documents(std::shared_ptr<App_Core> a) : a_(std::move(a)) {}
    std::shared_ptr<App_Core> a_;
};

class CommandBar {
public:
    std::wstring Name() const;
    bool Enabled() const;
    void Enabled(bool v);

private:
    friend class CommandBars;
    CommandBar(std::shared_ptr<App_Core> a, long index) : a_(std::move(a)), index_(index) {}
    std::shared_ptr<App_Core> a_;
    long index_;
};

class CommandBars {
public:
    long Count() const;
    CommandBar Item(long index) const;
    CommandBar operator()(long index) const { return Item(index); }

private:
    friend class Application;
    explicit CommandBars(std::shared_ptr<App_Core> a) : a_(std::move(a)) {}
    std::shared_ptr<App_Core> a_;
};

class Application {
public:
    Application() = default;
    explicit operator bool() const { return static_cast<bool>(a_); }
    std::wstring Name() const;
    word::Documents Documents() const;
    word::Document ActiveDocument() const;  // raises 4248 when no document is open
    word::Window ActiveWindow() const;
    word::Selection Selection() const;
    bool Visible() const;
    void Visible(bool v);
    bool ScreenUpdating() const;
    void ScreenUpdating(bool v);
    word::CommandBars CommandBars() const;
    // Ends the instance: documents close (a changed one asks unless SaveChanges says), windows go.
    void Quit(std::optional<long> SaveChanges = std::nullopt);
    bool operator==(const Application& o) const { return a_ == o.a_; }

    std::shared_ptr<App_Core> Core() const { return a_; }
    explicit Application(std::shared_ptr<App_Core> a) : a_(std::move(a)) {}

private:
    std::shared_ptr<App_Core> a_;
};

// CreateObject("Word.Application"): a new, invisible instance; 429 when the word processor is not
// installed.
Application Crt_Wrd_App();
// GetObject(, "Word.Application"): the first running instance; 429 when none runs.
Application Get_Wrd_App();
// Registers "Word.Application" with the object registry of late binding.
void Reg_Wrd_Obj();

}  // namespace office::word
