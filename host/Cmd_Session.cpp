// help, echo, wait, windows, addins, connect, save, quit.
#include <algorithm>

#include "host/Session.h"
#include "platform/forms/Rich_Text.h"
#include "platform/office/Workbook_Folder.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Sim.h"
#include "runtime/Vb_Num.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"

namespace host {

namespace {

long Number(const std::wstring& s, const wchar_t* what) {
    if (!vb::IsNumeric(s) || vb::Val(s) < 0 || vb::Val(s) > 86400000.0) throw Usage_Error{std::wstring(what) + L" is a number"};
    return static_cast<long>(vb::Val(s));
}

std::wstring Type_Name(vbe::vbext_WindowType t) {
    switch (t) {
        case vbe::vbext_wt_CodeWindow: return L"code";
        case vbe::vbext_wt_Designer: return L"designer";
        case vbe::vbext_wt_ProjectWindow: return L"project";
        case vbe::vbext_wt_PropertyWindow: return L"properties";
        case vbe::vbext_wt_Immediate: return L"immediate";
        default: return L"tool";
    }
}

// The two panes of a split code window: the lines each shows, and the caret in the lower one.
void Print_Split_Panes(Session& s, const vbe::CodePane& pane) {
    const auto cm = pane.CodeModule();
    const long last = std::max(1L, cm ? cm->CountOfLines() : 1L), n = pane.CountOfVisibleLines();
    auto lines = [&](long top) { return L"lines " + std::to_wstring(top) + L"-" + std::to_wstring(std::min(last, top + n - 1)); };
    long line, col;
    pane.Caret(line, col);
    s.Print(L"    upper pane: " + lines(pane.Upper_TopLine()));
    s.Print(L"    lower pane: " + lines(pane.TopLine()) + L", caret " + std::to_wstring(line) + L":" + std::to_wstring(col));
}

}  // namespace

long Session::Save_All(bool all) {
    long n = 0;
    for (const auto& wb : workbooks) n += office::Save_Workbook_Folder(wb, all);
    return n;
}

std::shared_ptr<vbe::VBProject> Session::Project(const std::wstring& name) {
    if (name.empty()) {
        auto p = vbe->ActiveVBProject();
        if (!p) throw Usage_Error{L"no project is open"};
        return p;
    }
    for (const auto& p : *vbe->VBProjects())
        if (vb::Eq_Txt(p->Name(), name)) return p;
    throw Usage_Error{L"no project \"" + name + L"\""};
}

bool Session::Close() {
    if (closed) return true;
    long n = 0;
    auto save = [&] {
        try {
            n += Save_All(false);
            return true;
        } catch (const vb::Vb_Error& e) {
            for (const auto& line : vb::Split(e.Description, L"\n")) Print(L"error: " + line);
            if (interactive) {
                Print(L"the edited modules were not saved; the edits are still in the editor");
                return false;
            }
            // A script ends here: its edits go beside their files rather than with the editor.
            std::vector<std::wstring> beside;
            for (const auto& wb : workbooks)
                for (auto& line : office::Save_Beside(wb)) beside.push_back(std::move(line));
            if (beside.empty()) {
                // Only files that are no module failed (a form's .frx): every edited module is saved.
                Print(L"every edited module was saved in its file; what the error lines name was not saved");
                return false;
            }
            Print(L"the edited modules were not saved in their files:");
            for (const auto& line : beside) Print(L"  " + line);
            return false;
        }
    };
    // Saved before the add-ins go, so that a failed save leaves everything as it was; saved again
    // after, for what the add-ins changed while disconnecting.
    if (!save()) return false;
    closed = true;
    // An add-in that tells of a failure (a stop box) while it disconnects could not save something.
    const size_t boxes = win32::sim::Shown_Boxes().size();
    vbe->Shutdown();
    Show_Messages();
    const auto& shown = win32::sim::Shown_Boxes();
    const bool add_in_failed = std::any_of(shown.begin() + static_cast<std::ptrdiff_t>(std::min(boxes, shown.size())), shown.end(),
                                           [](const win32::sim::Shown& b) { return (b.style & 0xF0) == win32::MB_ICONERROR; });
    bool ok = save();
    if (n) Print(L"saved " + std::to_wstring(n) + L" module(s)");
    return ok && !add_in_failed;
}

void Add_Session_Commands(Command_Table& t) {
    t.Add({L"help", L"help", L"lists the commands", 0, 0, [](Session& s, const Args&) {
               for (const auto& c : s.commands.All()) s.Print(L"  " + c.usage + std::wstring(c.usage.size() < 34 ? 34 - c.usage.size() : 1, L' ') + c.help);
           }});
    t.Add({L"echo", L"echo <text>", L"prints the text", 0, 99, [](Session& s, const Args& a) { s.Print(a.rest); }});
    // What a copy put on the desktop's clipboard: its text line by line, and whether rich text came too.
    t.Add({L"clipboard", L"clipboard", L"prints the clipboard's text and says when it holds rich text", 0, 0,
           [](Session& s, const Args&) {
               namespace clp = win32::Clipboard;
               const bool rich = clp::GetFormat(clp::vbCFRTF), text = !clp::GetText(clp::vbCFText).empty();
               if (!text && !rich) {
                   s.Print(L"the clipboard holds no text");
                   return;
               }
               // Rich text alone is shown as the text it reads as.
               const std::wstring body = text ? clp::GetText(clp::vbCFText) : forms::Read_Rtf(clp::GetText(clp::vbCFRTF)).Text;
               std::vector<std::wstring> lines = vb::Split(vb::Replace(body, L"\r\n", L"\n"), L"\n");
               if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
               s.Print(L"the clipboard holds " +
                       std::wstring(!text ? L"rich text without plain text, reading as " : rich ? L"rich text and " : L"") +
                       L"text of " + std::to_wstring(lines.size()) + L" line(s):");
               for (const auto& l : lines) s.Print(L"  | " + l);
           }});
    // A command a script runs to show its error: the error is printed as ever but does not make the
    // script fail; a command that does not fail does.
    t.Add({L"expect", L"expect error <command ...>", L"runs a command that must fail (a script does not fail for its error)", 2,
           99, [](Session& s, const Args& a) {
               if (a[0] != L"error") throw Usage_Error{L"usage: expect error <command ...>"};
               const long before = s.errors;
               s.Run_Line(a.rest.substr(a.rest.find_first_not_of(L" \t", 5)));
               if (s.errors == before) throw Usage_Error{L"the command did not fail"};
               s.errors = before;
           }});
    t.Add({L"wait", L"wait <milliseconds>", L"lets time pass (timers fire)", 1, 1, [](Session& s, const Args& a) {
               const auto ms = static_cast<uint32_t>(Number(a[0], L"the time"));
               Screen_Watch watch(s, true);  // a button held meanwhile makes a gesture
               win32::sim::Wait(ms);
               s.Print(L"waited " + a[0] + L" ms");
               watch.Tell();
           }});
    t.Add({L"windows", L"windows", L"prints the editor's captions and windows", 0, 0, [](Session& s, const Args&) {
               s.Print(L"main: " + s.vbe->MainWindow()->Caption());
               auto act = s.vbe->ActiveWindow();
               for (const auto& w : *s.vbe->Windows()) {
                   if (!w->Visible()) continue;
                   std::wstring state = w->WindowState() == vbe::vbext_ws_Maximize   ? L" maximized"
                                        : w->WindowState() == vbe::vbext_ws_Minimize ? L" minimized"
                                                                                     : L"";
                   s.Print((w == act ? L"* " : L"  ") + Type_Name(w->Type()) + L": " + w->Caption() + state);
                   auto pane = w->Type() == vbe::vbext_wt_CodeWindow ? w->Pane() : nullptr;
                   if (pane && pane->Split()) Print_Split_Panes(s, *pane);
               }
           }});
    t.Add({L"desktop", L"desktop", L"prints every window of the desktop (class, caption, state)", 0, 0,
           [](Session& s, const Args&) {
               std::wstring snap = win32::sim::Desktop_Snapshot();
               size_t start = 0;
               while (start < snap.size()) {
                   size_t end = snap.find(L'\n', start);
                   if (end == std::wstring::npos) end = snap.size();
                   s.Print(snap.substr(start, end - start));
                   start = end + 1;
               }
           }});
    t.Add({L"maximize", L"maximize", L"maximizes the active code window", 0, 0, [](Session& s, const Args&) {
               s.Pane()->Window()->Set_WindowState(vbe::vbext_ws_Maximize);
               s.Print(L"main: " + s.vbe->MainWindow()->Caption());
           }});
    t.Add({L"addins", L"addins", L"lists the add-ins and whether they are connected", 0, 0, [](Session& s, const Args&) {
               if (s.vbe->Addins()->Count() == 0) s.Print(L"no add-ins are registered");
               for (const auto& a : *s.vbe->Addins())
                   s.Print(L"  " + a->ProgId() + L"  " + a->Description() + (a->Connect() ? L"  connected" : L"  not connected"));
           }});
    t.Add({L"connect", L"connect <ProgId> on|off", L"connects or disconnects an add-in", 2, 2, [](Session& s, const Args& a) {
               auto addin = s.vbe->Addins()->Find(a[0]);
               if (!addin) throw Usage_Error{L"no add-in \"" + a[0] + L"\""};
               std::wstring v = vb::LCase(a[1]);
               if (v != L"on" && v != L"off") throw Usage_Error{L"usage: connect <ProgId> on|off"};
               addin->Set_Connect(v == L"on");
               s.Print(addin->ProgId() + (addin->Connect() ? L" connected" : L" not connected"));
           }});
    t.Add({L"save", L"save [all]", L"writes the edited modules (all: every module) back to the folder", 0, 1,
           [](Session& s, const Args& a) {
               if (a.Count() == 1 && vb::LCase(a[0]) != L"all") throw Usage_Error{L"usage: save [all]"};
               long n = 0;
               try {
                   n = s.Save_All(a.Count() == 1);
               } catch (const vb::Vb_Error& e) {
                   // One line for each file not saved, as the save at quit tells them: the lines name
                   // the files and their errors, the save's own number says nothing more.
                   for (const auto& line : vb::Split(e.Description, L"\n")) s.Print(L"error: " + line);
                   return;
               }
               s.Print(L"saved " + std::to_wstring(n) + L" module(s)");
           }});
    t.Add({L"quit", L"quit", L"saves edited modules, disconnects the add-ins and ends", 0, 0, [](Session& s, const Args&) {
               if (s.Close()) {
                   s.quit = true;
               } else if (!s.interactive || s.closed) {
                   s.quit = true;  // a script ends here, and says it failed; so does a close that went on
                   s.exit_status = 1;
               }
           }});
    t.Alias(L"exit", L"quit");
}

}  // namespace host
