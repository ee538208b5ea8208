// modules, show, goto, caret, select, type, key. Columns here are character columns; the caret
// command also shows the editor's byte column. Typing and keys go through the desktop as a person's
// would: into the focus window, past the message hooks.
#include <algorithm>

#include "host/Session.h"
#include "platform/forms/Form_Driver.h"
#include "platform/forms/Form.h"
#include "platform/vbe/Pane_Edit.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"

namespace host {

namespace {

// Turns a typed argument into a whole number from 1 to 10000000, dropping any fraction: "2.7"
// gives 2. The upper limit also keeps the cast within a 32-bit long. `what` opens the error
// message, so callers pass a phrase such as "the line".
long Positive(const std::wstring& s, const wchar_t* what) {
    if (!vb::IsNumeric(s) || vb::Val(s) < 1 || vb::Val(s) > 10000000.0) throw Usage_Error{std::wstring(what) + L" is a number from 1"};
    return static_cast<long>(vb::Val(s));
}

// Any type without a case of its own reads as "designer". The longest words have 8 letters, which
// fits the 9 columns the modules list gives them.
std::wstring Kind(vbe::vbext_ComponentType t) {
    switch (t) {
        case vbe::vbext_ct_StdModule: return L"standard";
        case vbe::vbext_ct_ClassModule: return L"class";
        case vbe::vbext_ct_MSForm: return L"form";
        case vbe::vbext_ct_Document: return L"document";
        default: return L"designer";
    }
}

// A module of the active project, or of another one as "<project>.<module>".
std::shared_ptr<vbe::VBComponent> Component(Session& s, const std::wstring& name) {
    // The first dot splits the name: "Book.Mod1" asks project Book for Mod1, and a further dot
    // stays in the module part. Without a dot the empty project name stands for the active
    // project.
    size_t dot = name.find(L'.');
    auto proj = s.Project(dot == std::wstring::npos ? L"" : name.substr(0, dot));
    std::wstring module = dot == std::wstring::npos ? name : name.substr(dot + 1);
    auto c = vbe::sim::Components(*proj)->Find(module);
    if (!c) throw Usage_Error{L"no module \"" + name + L"\""};
    return c;
}

// Pads to n terminal columns; a double-byte character takes two, as its CP932 length says.
std::wstring Pad(std::wstring s, size_t n) {
    // Counts columns, not characters: "表A" is 2 characters but 3 columns wide, so padding it to 5
    // adds two blanks. Text already wider than n is neither cut nor padded.
    size_t w = static_cast<size_t>(vb::Len_Cp932(s));
    if (w < n) s.append(n - w, L' ');
    return s;
}

// A person selects text with the mouse: the click in the code window reaches the add-in's receivers
// as theirs does, so that the add-in follows the caret (its menu states, the active tool window). The
// stand-in's code window leaves the caret where the command put it.
void Click_In_Pane(Session& s, vbe::CodePane& pane) {
    win32::sim::Click_Alone(pane.Window()->HWnd(), s.mouse_x, s.mouse_y);
}

// Reads the selection twice, once in characters and once in the editor's own columns. Only the
// start of the second reading is printed; the other three values are there because GetSelection
// fills all four.
void Print_Caret(Session& s) {
    auto pane = s.Pane();
    auto cm = pane->CodeModule();
    const auto& sel = pane->Char_Selection();
    long bl, bc, el, ec;
    // The two columns part after a double-byte character: with the caret right behind a leading
    // "表", the character column is 2 and the byte column 3.
    pane->GetSelection(bl, bc, el, ec);
    std::wstring where = cm->Name() + L" line " + std::to_wstring(sel.start_line) + L", column " +
                         std::to_wstring(sel.start_col) + L" (byte column " + std::to_wstring(bc) + L")";
    // A bare caret has equal start and end, so the second position is printed only for a real
    // selection.
    if (sel.end_line != sel.start_line || sel.end_col != sel.start_col)
        where += L" to line " + std::to_wstring(sel.end_line) + L", column " + std::to_wstring(sel.end_col);
    // An empty module has no line to ask about. Otherwise the line is held to the last one, and an
    // empty procedure name means that the line lies in the declarations.
    if (cm->CountOfLines() > 0) {
        vbe::vbext_ProcKind k;
        std::wstring proc(cm->ProcOfLine(std::min(sel.start_line, cm->CountOfLines()), k).View());
        where += L" in " + (proc.empty() ? std::wstring(L"(declarations)") : proc);
    }
    s.Print(where);
}

// After typing: where the caret is when a code window has the focus, else the control typed into.
void Print_Focus(Session& s) {
    // The focus decides, not the active pane alone: a pane can be the active one while a control
    // of another window takes the keys. Both are read after the input, which may itself have moved
    // them.
    auto pane = s.vbe->ActiveCodePane();
    if (pane && pane->Window()->HWnd() == win32::GetFocus()) {
        Print_Caret(s);
    } else if (forms::Control* c = forms::Control_From_hWnd(win32::GetFocus())) {
        // A control of an add-in window: its name and what it shows now.
        s.Print(L"typed into " + forms::sim::Full_Name(*c) + L": \"" + c->Window_Text() + L"\"");
    } else {
        s.Print(L"typed into window " + std::to_wstring(win32::GetFocus()));
    }
}

// The host's key names as the desktop's chords name them.
std::wstring Chord_Name(const std::wstring& name) {
    // Splits at the last plus, so "Ctrl+Shift+del" keeps "Ctrl+Shift+" as typed and only "del" is
    // looked up, giving "Ctrl+Shift+Delete".
    size_t plus = name.rfind(L'+');
    std::wstring head = plus == std::wstring::npos ? L"" : name.substr(0, plus + 1);
    std::wstring key = plus == std::wstring::npos ? name : name.substr(plus + 1);
    std::wstring k = vb::LCase(key);
    // The lookup ignores case; a key not in this list goes on exactly as typed and is left for the
    // chord call to accept or refuse.
    if (k == L"backspace" || k == L"bs") key = L"Back";
    else if (k == L"pageup") key = L"PgUp";
    else if (k == L"pagedown") key = L"PgDn";
    else if (k == L"del") key = L"Delete";
    else if (k == L"return") key = L"Enter";
    else if (k == L"escape") key = L"Esc";
    return head + key;
}

}  // namespace

void Add_Code_Commands(Command_Table& t) {
    t.Add({L"projects", L"projects", L"lists the open projects (* the active one)", 0, 0, [](Session& s, const Args&) {
               auto act = s.vbe->ActiveVBProject();
               for (const auto& p : *s.vbe->VBProjects()) {
                   std::wstring file = vbe::sim::Stored_FileName(*p);
                   // Keeps what follows the last backslash; a name without one is kept whole.
                   file = file.substr(file.rfind(L'\\') == std::wstring::npos ? 0 : file.rfind(L'\\') + 1);
                   s.Print((p == act ? L"* " : L"  ") + p->Name() + L" (" + file + L"), " +
                           std::to_wstring(vbe::sim::Components(*p)->Count()) + L" modules");
               }
           }});
    t.Add({L"project", L"project <name>", L"makes the project the active one (modules, show, goto act on it)", 1, 1,
           [](Session& s, const Args& a) {
               auto p = s.Project(a[0]);
               s.vbe->Set_ActiveVBProject(p);
               // The application's active workbook follows the editor's active project, so the two
               // agree. A project that belongs to none of the session's workbooks leaves the
               // active workbook as it was.
               for (const auto& wb : s.workbooks)
                   if (wb->VBProject() == p) s.app->Set_ActiveWorkbook(wb);
               s.Print(L"active project: " + p->Name());
           }});
    t.Add({L"modules", L"modules [project]", L"lists the modules of the active project or of the one named", 0, 1,
           [](Session& s, const Args& a) {
               auto proj = s.Project(a.Count() ? a[0] : L"");
               std::wstring file = vbe::sim::Stored_FileName(*proj);
               file = file.substr(file.rfind(L'\\') == std::wstring::npos ? 0 : file.rfind(L'\\') + 1);
               s.Print(proj->Name() + L" (" + file + L")");
               for (const auto& c : *vbe::sim::Components(*proj))
                   s.Print(L"  " + Pad(c->Name(), 20) + L" " + Pad(Kind(c->Type()), 9) + L" " +
                           std::to_wstring(c->CodeModule()->CountOfLines()) + L" lines" +
                           (vbe::sim::Dirty(*c->CodeModule()) ? L", edited" : L""));
           }});
    t.Alias(L"list", L"modules");
    t.Add({L"show", L"show <[project.]module> [from [to]]", L"prints a module's code with line numbers", 1, 3, [](Session& s, const Args& a) {
               auto cm = Component(s, a[0])->CodeModule();
               const long count = cm->CountOfLines();
               long from = a.Count() > 1 ? Positive(a[1], L"from") : 1;
               // Without a given end this is the line count, which is 0 for an empty module; that
               // is why the order check below applies only to an end that was typed.
               long to = a.Count() > 2 ? Positive(a[2], L"to") : count;
               if (a.Count() > 2 && to < from) throw Usage_Error{L"the end lies before the start"};
               if (from > std::max(1L, count))
                   throw Usage_Error{cm->Name() + L" has " + std::to_wstring(count) + L" lines"};
               // An end past the module is cut back: "show M 15 99" on 20 lines prints 15 to 20.
               to = std::min(to, count);
               auto act = s.vbe->ActiveCodePane();
               // Lines count from 1, so 0 marks none when another module's pane is active or there
               // is no pane.
               long caret = act && act->CodeModule() == cm ? act->Char_Selection().start_line : 0;
               s.Print(L"--- " + cm->Name() + L" (" + std::to_wstring(cm->CountOfLines()) + L" lines) ---");
               for (long l = from; l <= to; ++l) {
                   std::wstring n = std::to_wstring(l);
                   // Right-aligns the number in 5 columns. The size test keeps the unsigned
                   // subtraction from wrapping round at six digits or more.
                   s.Print(std::wstring(n.size() < 5 ? 5 - n.size() : 0, L' ') + n + (l == caret ? L"> " : L"  ") + std::wstring(cm->Line(l)));
               }
           }});
    t.Add({L"goto", L"goto <[project.]module> [line [column]]", L"shows the module's code window with the caret there, as the editor's navigation does (no click)", 1, 3,
           [](Session& s, const Args& a) {
               auto cm = Component(s, a[0])->CodeModule();
               auto pane = cm->CodePane();
               pane->Show();
               long line = a.Count() > 1 ? Positive(a[1], L"the line") : 1;
               long col = a.Count() > 2 ? Positive(a[2], L"the column") : 1;
               if (line > std::max(1L, cm->CountOfLines())) throw Usage_Error{L"the module has " + std::to_wstring(cm->CountOfLines()) + L" lines"};
               // Start and end are the same point, which makes a caret without selected text.
               pane->Set_Char_Selection({line, col, line, col});
               pane->Lines_Moved(1, 0);  // keeps the column inside the line
               Print_Caret(s);
           }});
    t.Add({L"caret", L"caret", L"prints the caret position", 0, 0, [](Session& s, const Args&) { Print_Caret(s); }});
    t.Add({L"select", L"select <line> <column> <line> <column>", L"selects text in the active code window, as with the mouse", 4, 4,
           [](Session& s, const Args& a) {
               auto pane = s.Pane();
               // Braces evaluate from left to right, so the first bad number is the one reported.
               // All checks come before the pane is touched: a refused command leaves the old
               // selection.
               vbe::CodePane::Sel sel{Positive(a[0], L"the line"), Positive(a[1], L"the column"), Positive(a[2], L"the line"),
                                      Positive(a[3], L"the column")};
               long last = std::max(1L, pane->CodeModule()->CountOfLines());
               if (sel.start_line > last || sel.end_line > last) throw Usage_Error{L"the module has " + std::to_wstring(last) + L" lines"};
               // Equal points pass and set a bare caret: "3 5 3 5" is accepted, "3 8 3 5" is
               // refused.
               if (sel.end_line < sel.start_line || (sel.end_line == sel.start_line && sel.end_col < sel.start_col))
                   throw Usage_Error{L"the end lies before the start"};
               pane->Set_Char_Selection(sel);
               // Brings the columns inside their lines, as in goto, before the click lets the
               // add-in read the selection.
               pane->Lines_Moved(1, 0);
               Reach_Hook_Tick();
               // Comes after the selection is set, so that the receivers find the new one; the
               // caret is printed last and shows the state they leave.
               Click_In_Pane(s, *pane);
               Print_Caret(s);
           }});
    t.Add({L"type", L"type <text>",
           L"types text into the focus window: the code window or an add-in window's control (a text between double quotes is typed "
           L"without the first and the last, with every blank and quote inside: type \"If s = \"\" Then\")",
           1, 1,
           [](Session& s, const Args& a) {
               // The whole rest of the line arrives as one argument, so blanks inside the text are
               // typed too.
               win32::sim::Type_Text(a[0]);
               Print_Focus(s);
           },
           true});
    t.Add({L"key", L"key <key> [count]",
           L"presses a key: Enter, Backspace, Delete, Tab, Home, End, arrows, F1.., Shift+ Ctrl+ Alt+ (held through all count presses)",
           1, 2, [](Session& s, const Args& a) {
               std::wstring chord = Chord_Name(a[0]);
               long n = a.Count() > 1 ? Positive(a[1], L"the count") : 1;
               try {
                   // A larger count is cut to 10000 presses. They go in one call and not in a loop
                   // here, since the modifiers stay held through all of them.
                   win32::sim::Press_Chord(chord, std::min(n, 10000L));
               } catch (const vb::Vb_Error&) {
                   // Quotes the key as the person typed it, not the chord name made from it.
                   throw Usage_Error{L"unknown key \"" + a[0] + L"\""};
               }
               Print_Focus(s);
           }});
}

}  // namespace host
