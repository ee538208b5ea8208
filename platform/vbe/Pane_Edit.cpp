/*
 * Carries out editing in a code pane by first setting the pane's selection and then replacing what
 * it covers. Keys, line deletion, cut and paste go through Record_Edit, which stores what is
 * removed and inserted in the pane's Edit_History and then has Splice change the module's lines.
 * Undo and Redo find the place of a stored step again and call Splice directly, so that replaying
 * records no new step. Lines and columns count from 1, and a selection's end column is the one
 * behind its last character. The history is shared state: a new edit clears the redo list, and a
 * step that no longer matches the code empties the history.
 */
#include "platform/vbe/Pane_Edit.h"

#include <algorithm>

#include "platform/vbe/Vb_Project.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Clip.h"
#include "platform/vbe/Vbe_Sim.h"
#include "runtime/Code_Page.h"
#include "runtime/Save_Restore.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"

namespace vbe {

namespace {

// Every character above 0x7F counts, so Japanese names are found whole, but so is full-width
// punctuation beside them.
bool Is_Ident_Char(wchar_t c) {
    return c == L'_' || (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c > 0x7F;
}

long Line_Len(const CodeModule& cm, long line) {
    return (line >= 1 && line <= cm.CountOfLines()) ? static_cast<long>(cm.All_Lines()[static_cast<size_t>(line - 1)].size())
                                                    : 0;
}

std::wstring Line_Text(const CodeModule& cm, long line) {
    return (line >= 1 && line <= cm.CountOfLines()) ? std::wstring(cm.All_Lines()[static_cast<size_t>(line - 1)]) : std::wstring();
}

void Caret(CodePane& pane, long line, long col) { pane.Set_Char_Selection(CodePane::Sel{line, col, line, col}); }

}  // namespace

std::wstring Selected_Text(CodePane& pane) {
    auto cm = pane.CodeModule();
    if (!cm) return {};
    const auto& s = pane.Char_Selection();
    std::wstring out;
    // The first and last lines are cut at the selection's columns, lines between are taken whole.
    // With the lines "abcd" and "xyz", a selection from (1,3) to (2,2) gives "cd", CR LF, "x".
    for (long l = s.start_line; l <= s.end_line; ++l) {
        std::wstring t = Line_Text(*cm, l);
        long from = l == s.start_line ? s.start_col - 1 : 0;
        long to = l == s.end_line ? s.end_col - 1 : static_cast<long>(t.size());
        // Columns behind the line's end are pulled back to it. The lower bound of `to` is `from`,
        // so the length given to substr cannot become negative.
        from = std::clamp(from, 0L, static_cast<long>(t.size()));
        to = std::clamp(to, from, static_cast<long>(t.size()));
        if (l > s.start_line) out += L"\r\n";
        out += t.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
    }
    return out;
}

void Edit_Clipboard(CodePane& pane, Clip_Edit what) {
    auto cm = pane.CodeModule();
    if (!cm) return;
    if (what == Clip_Edit::Paste) {
        std::wstring text;
        try {
            text = win32::Clipboard::GetText();
        } catch (const vb::Vb_Error&) {
            return;
        }
        // The text is fitted before it is inserted, so the module and the Undo step both get the
        // "?" form. The warning names the line where the paste starts, read before the insertion
        // moves the caret.
        if (const wchar_t ch = Fit_Code_Page(*cm, text))
            if (auto v = cm->VBE()) v->Messages().push_back(Unheld_Warning(*cm, pane.Char_Selection().start_line, ch));
        // An empty clipboard text leaves the selection in place instead of deleting it.
        if (!text.empty()) Replace_Selection(pane, text);
        return;
    }
    const std::wstring text = Selected_Text(pane);
    // Leaving here, ahead of Clear, keeps what the clipboard held when nothing is selected.
    if (text.empty()) return;
    try {
        win32::Clipboard::Clear();
        win32::Clipboard::SetText(text);
    } catch (const vb::Vb_Error&) {
        return;
    }
    // Reached only when the clipboard took the text, so a failed Cut does not lose it.
    if (what == Clip_Edit::Cut) Replace_Selection(pane, L"");
}

namespace {

// Replaces the selection with the text; the caret ends behind it. Nothing is recorded for Undo.
void Splice(CodePane& pane, std::wstring_view text) {
    auto cm = pane.CodeModule();
    if (!cm) return;
    // The flag is set while the module calls below run, which marks their changes as the pane's
    // own rather than as object model edits that would make the history forget its steps. It gets
    // its former value back when the function is left.
    const vb::Save_Restore own(pane.History().pane_edit, true);
    const auto s = pane.Char_Selection();
    std::wstring first = Line_Text(*cm, s.start_line), last = Line_Text(*cm, s.end_line);
    // Only text before the start column and from the end column on survives. The clamps keep both
    // offsets inside their lines, since substr throws for a start behind the end.
    long sc = std::clamp(s.start_col - 1, 0L, static_cast<long>(first.size()));
    long ec = std::clamp(s.end_col - 1, 0L, static_cast<long>(last.size()));
    std::wstring head = first.substr(0, static_cast<size_t>(sc));
    std::wstring tail = last.substr(static_cast<size_t>(ec));
    std::wstring joined = head + std::wstring(text);
    // Where the caret ends: behind the inserted text.
    long caret_line = s.start_line, caret_col;
    size_t last_break = joined.find_last_of(L"\r\n");
    for (size_t i = 0; i < joined.size(); ++i) {
        if (joined[i] == L'\r' || joined[i] == L'\n') {
            ++caret_line;
            // CR LF is one break: skipping the LF keeps the line from being counted twice.
            if (joined[i] == L'\r' && i + 1 < joined.size() && joined[i + 1] == L'\n') ++i;
        }
    }
    caret_col = static_cast<long>(last_break == std::wstring::npos ? joined.size() : joined.size() - last_break - 1) + 1;
    joined += tail;
    if (cm->CountOfLines() == 0) {
        cm->InsertLines(1, joined);
    } else {
        // The first line is replaced in place, not deleted and inserted again: what the editor keeps
        // with a line (a member's hidden attributes) stays with it.
        if (s.end_line > s.start_line) cm->DeleteLines(s.start_line + 1, s.end_line - s.start_line);
        // By now the other selected lines are gone and their remainder is part of `joined`, which
        // may itself hold line breaks.
        cm->ReplaceLine(s.start_line, joined);
    }
    Caret(pane, caret_line, caret_col);
}

// Where a text put at (line, col) ends.
void End_Of(std::wstring_view text, long& line, long& col) {
    // Line and col come in as the start and go out as the end. From (3,5), the text "ab", CR LF,
    // "c" ends at (4,2).
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\r' && text[i] != L'\n') {
            ++col;
            continue;
        }
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
        ++line;
        col = 1;
    }
}

// Selects what a step put at its place (`text`) and tells whether the module still holds it there.
// The caret leaving a typed line writes its keywords in their case, so case does not count.
bool Select_Step(CodePane& pane, const Edit_Step& step, const std::wstring& text) {
    auto cm = pane.CodeModule();
    long line = step.line, col = step.col;
    End_Of(text, line, col);
    if (!cm || line > std::max(1L, cm->CountOfLines()) || step.col > Line_Len(*cm, step.line) + 1 || col > Line_Len(*cm, line) + 1)
        return false;
    pane.Set_Char_Selection(CodePane::Sel{step.line, step.col, line, col});
    // On success the selection is left on the found text, which Replay then replaces. On failure
    // it may have moved too, so the caller has to put it back.
    return vb::LCase(Selected_Text(pane)) == vb::LCase(text);
}

// Replaces the selection and records the edit for Undo; typed characters that follow one another on
// a line join the step before them.
void Record_Edit(CodePane& pane, std::wstring_view text, bool typed) {
    auto cm = pane.CodeModule();
    if (!cm) return;
    const auto s = pane.Char_Selection();
    Edit_Step step;
    step.line = s.start_line;
    step.col = s.start_col;
    // Must be read before Splice, which overwrites the selected text and moves the selection.
    step.removed = Selected_Text(pane);
    step.inserted = std::wstring(text);
    step.sel_start_line = s.start_line, step.sel_start_col = s.start_col, step.sel_end_line = s.end_line, step.sel_end_col = s.end_col;
    // Typing over a selection or typing a line break gives a step that does not count as typed, so
    // it neither joins the step before nor is joined by the next character.
    step.typed = typed && step.removed.empty() && text.find_first_of(L"\r\n") == std::wstring_view::npos;
    Splice(pane, text);
    // An edit that took and put nothing leaves both lists alone, so it does not cost the user the
    // Redo steps.
    if (step.removed.empty() && step.inserted.empty()) return;
    Edit_History& h = pane.History();
    h.redo.clear();
    if (step.typed && !h.undo.empty() && h.undo.back().typed) {
        Edit_Step& last = h.undo.back();
        // Joining needs the new text to start exactly where the last step's text ends. If "ab" was
        // typed at (2,5), a character typed at (2,7) joins it; after the caret moved elsewhere a
        // new step starts.
        long line = last.line, col = last.col;
        End_Of(last.inserted, line, col);
        if (line == step.line && col == step.col) {
            last.inserted += step.inserted;
            return;
        }
    }
    h.undo.push_back(std::move(step));
    // Beyond the limit the oldest step is dropped from the front.
    if (h.undo.size() > Edit_History::Levels) h.undo.pop_front();
}

}  // namespace

void Replace_Selection(CodePane& pane, std::wstring_view text) { Record_Edit(pane, text, false); }

void Type_Text(CodePane& pane, std::wstring_view text) { Record_Edit(pane, text, true); }

namespace {

// Takes the last edit back (Undo) or makes the last one taken back again (Redo), moving its step
// from the one list to the other.
bool Replay(CodePane& pane, bool undo) {
    // One step serves both directions. If "x" at (1,3) was replaced by "ab", Undo selects (1,3) to
    // (1,5) and puts "x" back, and Redo selects that "x" and puts "ab" there again.
    Edit_History& h = pane.History();
    auto& from = undo ? h.undo : h.redo;
    auto& to = undo ? h.redo : h.undo;
    if (from.empty()) return false;
    Edit_Step step = std::move(from.back());
    from.pop_back();
    // Code changed there since leaves nothing the steps could replay: the selection stays as it was.
    const CodePane::Sel was = pane.Char_Selection();
    if (!Select_Step(pane, step, undo ? step.inserted : step.removed)) {
        pane.Set_Char_Selection(was);
        // The other steps go as well, since their positions build on the same code as the one that
        // failed.
        h.Forget();
        return false;
    }
    // As the module holds it now: the caret leaving a typed line wrote its keywords in their case.
    (undo ? step.inserted : step.removed) = Selected_Text(pane);
    // Record_Edit would clear the redo list and add a step of its own, so the text is spliced in
    // directly.
    Splice(pane, undo ? step.removed : step.inserted);
    // Undo brings back the selection from before the edit; after Redo the caret stays behind the
    // inserted text, where Splice put it.
    if (undo)
        pane.Set_Char_Selection(CodePane::Sel{step.sel_start_line, step.sel_start_col, step.sel_end_line, step.sel_end_col});
    to.push_back(std::move(step));
    return true;
}

}  // namespace

bool Undo_Edit(CodePane& pane) { return Replay(pane, true); }

bool Redo_Edit(CodePane& pane) { return Replay(pane, false); }

void Delete_Line(CodePane& pane) {
    auto cm = pane.CodeModule();
    if (!cm) return;
    long line = 0, col = 0;
    pane.Caret(line, col);
    const long lines = cm->CountOfLines();
    // A line with one below it goes together with its own break, from (line,1) to (line+1,1). The
    // last line takes the break above it instead, and a sole line loses just its text. A sole
    // empty line returns without an edit.
    if (line < lines)
        pane.Set_Char_Selection(CodePane::Sel{line, 1, line + 1, 1});
    else if (line > 1)
        pane.Set_Char_Selection(CodePane::Sel{line - 1, Line_Len(*cm, line - 1) + 1, line, Line_Len(*cm, line) + 1});
    else if (Line_Len(*cm, line) > 0)
        pane.Set_Char_Selection(CodePane::Sel{line, 1, line, Line_Len(*cm, line) + 1});
    else
        return;
    Replace_Selection(pane, L"");
    Caret(pane, std::min(line, std::max(1L, cm->CountOfLines())), 1);
}

bool Parse_Edit_Key(std::wstring_view name, Edit_Key& key, bool& shift) {
    std::wstring n = vb::LCase(name);
    shift = false;
    bool ctrl = false;
    // Prefixes may come in either order: "Ctrl+Shift+End" gives Doc_End with shift true.
    for (;;) {
        if (n.rfind(L"shift+", 0) == 0) {
            shift = true;
            n.erase(0, 6);
        } else if (n.rfind(L"ctrl+", 0) == 0) {
            ctrl = true;
            n.erase(0, 5);
        } else {
            break;
        }
    }
    struct K {
        const wchar_t* name;
        Edit_Key key;
    };
    constexpr K keys[] = {{L"enter", Edit_Key::Enter},     {L"return", Edit_Key::Enter},
                                 {L"backspace", Edit_Key::Back},  {L"bs", Edit_Key::Back},
                                 {L"delete", Edit_Key::Delete},   {L"del", Edit_Key::Delete},
                                 {L"left", Edit_Key::Left},       {L"right", Edit_Key::Right},
                                 {L"up", Edit_Key::Up},           {L"down", Edit_Key::Down},
                                 {L"home", Edit_Key::Home},       {L"end", Edit_Key::End},
                                 {L"tab", Edit_Key::Tab},         {L"pageup", Edit_Key::Page_Up},
                                 {L"pagedown", Edit_Key::Page_Down}};
    for (const auto& k : keys) {
        if (n != k.name) continue;
        key = k.key;
        // Among the names in the table Ctrl goes only with Home and End; "ctrl+left" returns
        // false. The key may have been written by then, so callers must look at the result first.
        if (ctrl) {
            if (key == Edit_Key::Home) key = Edit_Key::Doc_Home;
            else if (key == Edit_Key::End) key = Edit_Key::Doc_End;
            else return false;
        }
        return true;
    }
    return false;
}

namespace {
// A character of a name: letters, digits, "_" and every character beyond ASCII (Japanese names).
bool Is_Word_Char(wchar_t ch) {
    return ch == L'_' || (ch >= L'0' && ch <= L'9') || (ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z') || ch > 0x7F;
}
}  // namespace

void Press_Key(CodePane& pane, Edit_Key key, bool shift) {
    auto cm = pane.CodeModule();
    if (!cm) return;
    auto s = pane.Char_Selection();
    // At least 1, so the clamp in move_to has a valid range in an empty module too.
    const long lines = std::max(1L, cm->CountOfLines());
    bool empty = s.start_line == s.end_line && s.start_col == s.end_col;
    // The line is clamped first because the column's limit depends on it: column 10 moved to a
    // line of 4 characters becomes 5.
    auto move_to = [&](long line, long col) {
        line = std::clamp(line, 1L, lines);
        col = std::clamp(col, 1L, Line_Len(*cm, line) + 1);
        if (shift)
            pane.Extend_To(line, col);
        else
            Caret(pane, line, col);
    };
    long l, c;
    // Cursor keys start from the caret (l, c), while the editing keys work from the selection's
    // start and end in `s`.
    pane.Caret(l, c);
    switch (key) {
        case Edit_Key::Enter: {
            std::wstring t = Line_Text(*cm, s.start_line);
            size_t ind = t.find_first_not_of(L' ');
            // No more blanks are copied than stand before the caret, since those behind it move
            // down with the text. In "    x" with the caret at column 3, two blanks are added to
            // the two that move, and "x" keeps its indentation of 4. A line of blanks only counts
            // its whole length as indentation.
            long indent = ind == std::wstring::npos ? static_cast<long>(std::min<size_t>(t.size(), s.start_col - 1))
                                                    : static_cast<long>(std::min<size_t>(ind, s.start_col - 1));
            Replace_Selection(pane, L"\r\n" + std::wstring(static_cast<size_t>(indent), L' '));
            return;
        }
        case Edit_Key::Tab: {
            long col = s.start_col;
            // From column 1 this inserts 4 blanks, from column 6 it inserts 3, which leads to
            // column 9. A selection is replaced by the blanks.
            Replace_Selection(pane, std::wstring(static_cast<size_t>(4 - (col - 1) % 4), L' '));
            return;
        }
        case Edit_Key::Back:
            if (!empty) return Replace_Selection(pane, L"");
            // Without a selection, the character before the caret or the break above the line is
            // selected first, so the removal is recorded like other edits. At (1,1) nothing
            // happens.
            if (s.start_col > 1)
                pane.Set_Char_Selection(CodePane::Sel{s.start_line, s.start_col - 1, s.start_line, s.start_col});
            else if (s.start_line > 1)
                pane.Set_Char_Selection(
                    CodePane::Sel{s.start_line - 1, Line_Len(*cm, s.start_line - 1) + 1, s.start_line, 1});
            else
                return;
            return Replace_Selection(pane, L"");
        case Edit_Key::Delete:
            if (!empty) return Replace_Selection(pane, L"");
            // Behind the line's last character the selection spans the break to the next line; at
            // the end of the module nothing happens.
            if (s.start_col <= Line_Len(*cm, s.start_line))
                pane.Set_Char_Selection(CodePane::Sel{s.start_line, s.start_col, s.start_line, s.start_col + 1});
            else if (s.start_line < cm->CountOfLines())
                pane.Set_Char_Selection(CodePane::Sel{s.start_line, s.start_col, s.start_line + 1, 1});
            else
                return;
            return Replace_Selection(pane, L"");
        case Edit_Key::Word_Back: {
            // Blanks before the caret, then a word or a run of other characters; at a line's start
            // the line joins the one above, as Backspace does.
            if (!empty || s.start_col == 1) return Press_Key(pane, Edit_Key::Back, false);
            const std::wstring t = Line_Text(*cm, s.start_line);
            size_t i = std::min(static_cast<size_t>(s.start_col - 1), t.size());
            while (i > 0 && t[i - 1] == L' ') --i;
            if (i > 0) {
                // The character next to the caret decides which kind is taken. In "x = foo  " with
                // the caret at column 10, the blanks and then "foo" are passed, and columns 5 to 9
                // go.
                const bool word = Is_Word_Char(t[i - 1]);
                while (i > 0 && t[i - 1] != L' ' && Is_Word_Char(t[i - 1]) == word) --i;
            }
            pane.Set_Char_Selection(CodePane::Sel{s.start_line, static_cast<long>(i) + 1, s.start_line, s.start_col});
            return Replace_Selection(pane, L"");
        }
        case Edit_Key::Word_Delete: {
            // A word or a run of other characters after the caret, then the blanks after it; at a
            // line's end the next line joins it, as Delete does.
            if (!empty || s.start_col > Line_Len(*cm, s.start_line)) return Press_Key(pane, Edit_Key::Delete, false);
            const std::wstring t = Line_Text(*cm, s.start_line);
            // The index is valid because a caret at or behind the line's end has already been
            // handed to Delete.
            size_t i = static_cast<size_t>(s.start_col - 1);
            // On "foo  bar" at column 1 this passes "foo" and both blanks and leaves "bar". When
            // the caret stands on a blank, only blanks go.
            if (t[i] != L' ') {
                const bool word = Is_Word_Char(t[i]);
                while (i < t.size() && t[i] != L' ' && Is_Word_Char(t[i]) == word) ++i;
            }
            while (i < t.size() && t[i] == L' ') ++i;
            pane.Set_Char_Selection(CodePane::Sel{s.start_line, s.start_col, s.start_line, static_cast<long>(i) + 1});
            return Replace_Selection(pane, L"");
        }
        case Edit_Key::Left:
            if (c > 1) return move_to(l, c - 1);
            if (l > 1) return move_to(l - 1, Line_Len(*cm, l - 1) + 1);
            // Even at the module's start the move is made, so that without Shift a selection
            // collapses to the caret.
            return move_to(l, c);
        case Edit_Key::Right:
            if (c <= Line_Len(*cm, l)) return move_to(l, c + 1);
            if (l < lines) return move_to(l + 1, 1);
            return move_to(l, c);
        case Edit_Key::Up: return move_to(l - 1, c);
        case Edit_Key::Down: return move_to(l + 1, c);
        case Edit_Key::Home: {
            std::wstring t = Line_Text(*cm, l);
            size_t ind = t.find_first_not_of(L' ');
            long first = ind == std::wstring::npos ? 1 : static_cast<long>(ind) + 1;
            // Home switches between the first character that is no blank and column 1: in "    x"
            // it goes to column 5, and from there to 1.
            return move_to(l, c == first ? 1 : first);
        }
        case Edit_Key::End: return move_to(l, Line_Len(*cm, l) + 1);
        case Edit_Key::Page_Up:
            // The view is asked to scroll by as many lines as the caret moves, so the caret keeps
            // its height in the window away from the module's ends.
            pane.Set_TopLine(pane.TopLine() - pane.CountOfVisibleLines());
            return move_to(l - pane.CountOfVisibleLines(), c);
        case Edit_Key::Page_Down:
            pane.Set_TopLine(pane.TopLine() + pane.CountOfVisibleLines());
            return move_to(l + pane.CountOfVisibleLines(), c);
        case Edit_Key::Doc_Home: return move_to(1, 1);
        case Edit_Key::Doc_End: return move_to(lines, Line_Len(*cm, lines) + 1);
    }
}

wchar_t Fit_Code_Page(const CodeModule& cm, std::wstring& text) {
    auto comp = cm.Parent();
    // Modules in another encoding, or without a component, keep the text unchanged.
    if (!comp || sim::Source(*comp).encoding != vb::Text_Enc::Cp932) return 0;
    wchar_t first = 0;
    for (wchar_t& c : text) {
        if (c < 0x80 || c == L'\r' || c == L'\n' || vb::Is_Kept_Byte(c)) continue;
        const std::wstring one(1, c);
        // A character fits only when converting it to CP932 and back gives the same one, which
        // also catches a conversion that puts a similar character in its place.
        if (vb::From_Cp932(vb::To_Cp932(one)) == one) continue;
        if (!first) first = c;
        // One character replaces one, so the length and positions in the text stay the same while
        // the loop runs on.
        c = L'?';
    }
    return first;
}

std::wstring Unheld_Warning(const CodeModule& cm, long line, wchar_t ch) {
    return cm.Name() + L"(" + std::to_wstring(line) + L"): \"" + std::wstring(1, ch) + L"\" is no character of CP932 and became \"?\"";
}

std::wstring Word_At_Caret(CodePane& pane) {
    auto cm = pane.CodeModule();
    if (!cm) return {};
    const auto& s = pane.Char_Selection();
    std::wstring t = Line_Text(*cm, s.start_line);
    long p = std::clamp(s.start_col - 1, 0L, static_cast<long>(t.size()));
    // The search runs both ways from the caret, so a caret right behind a name still finds it. In
    // "foo.bar", column 4 gives "foo" and column 5 gives "bar".
    long b = p, e = p;
    while (b > 0 && Is_Ident_Char(t[static_cast<size_t>(b - 1)])) --b;
    while (e < static_cast<long>(t.size()) && Is_Ident_Char(t[static_cast<size_t>(e)])) ++e;
    return t.substr(static_cast<size_t>(b), static_cast<size_t>(e - b));
}

}  // namespace vbe
