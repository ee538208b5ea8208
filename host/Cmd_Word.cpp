// wstart, wlist, wprint, wopen, wsaveas, wclose, wsearch, wend: the word processor as a person uses
// it beside the add-in. Instances are numbered in the order this session started or met them; an
// ended one keeps its number, and a command on it reports the word processor's error in one line.
#include <algorithm>
#include <optional>

#include "host/Session.h"
#include "platform/office/Word.h"
#include "platform/office/Word_Sim.h"
#include "platform/win32/Win_Proc.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"

namespace host {

namespace {

using namespace office::word;

// Instances running now that the session has not met yet join its list.
void Meet_Running(Session& s) {
    for (const Application& a : sim::Running())
        if (std::none_of(s.word_apps.begin(), s.word_apps.end(), [&](const Application& x) { return x == a; }))
            s.word_apps.push_back(a);
}

long Word_Number(const std::wstring& w, const wchar_t* what) {
    if (w.empty() || w.find_first_not_of(L"0123456789") != std::wstring::npos) throw Usage_Error{std::wstring(what) + L" must be a number"};
    return std::stol(w);
}

Application App(Session& s, const std::wstring& w) {
    Meet_Running(s);
    long n = Word_Number(w, L"the instance");
    if (n < 1 || n > static_cast<long>(s.word_apps.size())) throw Usage_Error{L"no word processor instance " + w};
    return s.word_apps[static_cast<size_t>(n - 1)];
}

// The text a paste put into the spreadsheet, as the cells it fills: a line a row, a tab between cells.
void Print_Cells(Session& s, const std::wstring& text) {
    std::vector<std::wstring> rows = vb::Split(vb::Replace(vb::Replace(text, L"\r\n", L"\n"), L"\r", L"\n"), L"\n");
    if (!rows.empty() && rows.back().empty()) rows.pop_back();  // the line break that ends the last row
    for (size_t r = 0; r < rows.size(); ++r) {
        std::wstring line;
        for (const std::wstring& cell : vb::Split(rows[r], L"\t")) line += (line.empty() ? L"" : L" | ") + (cell.empty() ? L"." : cell);
        s.Print(L"  " + std::to_wstring(r + 1) + L": " + (line.empty() ? L"." : line));
    }
}

// What the spreadsheet and the word processor hold now: each paste the spreadsheet took, as its
// cells, and each document the word processor has open, as its text.
void Print_Office(Session& s) {
    long pastes = 0;
    for (const win32::sim::Paste_Rec& p : win32::sim::Pastes()) {
        if (p.app != L"EXCEL.EXE") continue;
        const long rows = static_cast<long>(std::count(p.text.begin(), p.text.end(), L'\n'));
        s.Print(L"spreadsheet paste " + std::to_wstring(++pastes) + L" (" + std::to_wstring(rows) + L" rows" +
                (p.rtf.empty() ? L"" : L", rich text too") + L"), cells by row (. empty):");
        Print_Cells(s, p.text);
    }
    if (pastes == 0) s.Print(L"the spreadsheet took no paste");
    Meet_Running(s);
    long docs_seen = 0;
    for (size_t i = 0; i < s.word_apps.size(); ++i) {
        std::optional<Documents> docs;
        if (vb::On_Error_Resume([&] { docs.emplace(s.word_apps[i].Documents()); }) != 0) continue;  // ended
        for (long k = 1; k <= docs->Count(); ++k) {
            Document d = (*docs)(k);
            ++docs_seen;
            s.Print(L"word " + std::to_wstring(i + 1) + L" doc " + std::to_wstring(k) + L" " + d.Name() + L":");
            for (const std::wstring& line : sim::Snapshot(d)) s.Print(L"  " + line);
        }
    }
    if (docs_seen == 0) s.Print(L"the word processor has no document open");
}

}  // namespace

void Add_Word_Commands(Command_Table& t) {
    t.Add({L"office", L"office", L"prints what the spreadsheet (each paste, as cells) and the word processor (each open document, as text) hold",
           0, 0, [](Session& s, const Args&) { Print_Office(s); }});
    t.Add({L"wstart", L"wstart", L"starts the word processor as a user would (WINWORD.EXE)", 0, 0, [](Session& s, const Args&) {
               sim::Install();
               Meet_Running(s);
               if (win32::WinExec(L"WINWORD.EXE", win32::SW_SHOWNORMAL) <= 31) throw Usage_Error{L"the word processor did not start"};
               Meet_Running(s);
               s.Print(L"word processor " + std::to_wstring(s.word_apps.size()) + L" started");
           }});
    t.Add({L"wlist", L"wlist", L"lists the word processor's instances, documents and windows with their flags", 0, 0,
           [](Session& s, const Args&) {
               Meet_Running(s);
               for (size_t i = 0; i < s.word_apps.size(); ++i) {
                   const Application& a = s.word_apps[i];
                   bool visible = false;
                   bool ended = vb::On_Error_Resume([&] { visible = a.Visible(); }) != 0;
                   s.Print(L"word " + std::to_wstring(i + 1) + (ended ? L" ended" : visible ? L" visible" : L" hidden"));
                   if (ended) continue;
                   Documents docs = a.Documents();
                   Document active;
                   if (docs.Count() > 0) active = a.ActiveDocument();
                   for (long k = 1; k <= docs.Count(); ++k) {
                       Document d = docs(k);
                       s.Print(L"  doc " + std::to_wstring(k) + L" " + d.FullName() + (d.Saved() ? L"" : L" changed") +
                               (d == active ? L" active" : L""));
                       Window w = d.Windows(1);
                       static constexpr const wchar_t* states[] = {L"normal", L"maximized", L"minimized"};
                       std::wstring title(256, L'\0');
                       title.resize(static_cast<size_t>(std::max(0, win32::GetWindowTextA(w.Hwnd(), title, 256))));
                       s.Print(L"    window \"" + title + L"\" " + states[w.WindowState()] +
                               (win32::IsWindowVisible(w.Hwnd()) ? L" visible" : L" hidden"));
                   }
               }
           }});
    t.Add({L"wprint", L"wprint <instance> <document>", L"prints a document as text", 2, 2, [](Session& s, const Args& a) {
               Document d = App(s, a[0]).Documents()(Word_Number(a[1], L"the document"));
               for (const std::wstring& line : sim::Snapshot(d)) s.Print(line);
           }});
    t.Add({L"wopen", L"wopen <instance> <path>", L"opens a .docx file", 2, 2, [](Session& s, const Args& a) {
               Application app = App(s, a[0]);
               Document d = app.Documents().Open(a[1]);
               s.Print(L"opened " + d.FullName() + L" as doc " + std::to_wstring(app.Documents().Count()));
           }});
    t.Add({L"wsaveas", L"wsaveas <instance> <document> <path>", L"saves a document as .docx under a new name", 3, 3,
           [](Session& s, const Args& a) {
               Document d = App(s, a[0]).Documents()(Word_Number(a[1], L"the document"));
               d.SaveAs(a[2]);
               s.Print(L"saved " + d.FullName());
           }});
    t.Add({L"wclose", L"wclose <instance> <document>", L"closes a document without saving", 2, 2, [](Session& s, const Args& a) {
               Document d = App(s, a[0]).Documents()(Word_Number(a[1], L"the document"));
               std::wstring name = d.Name();
               d.Close(wdDoNotSaveChanges);
               s.Print(L"closed " + name);
           }});
    t.Add({L"wsearch", L"wsearch <instance> <text>", L"leaves search settings behind as a user of the search dialog does", 2, 2,
           [](Session& s, const Args& a) {
               Application app = App(s, a[0]);
               app.Documents();  // an ended instance answers with its error
               sim::Search_Settings(app).Text = a[1];
               s.Print(L"search settings: \"" + a[1] + L"\"");
           }});
    t.Add({L"wend", L"wend <instance>", L"ends a word processor instance as the user closing it would", 1, 1, [](Session& s, const Args& a) {
               Application app = App(s, a[0]);
               app.Documents();  // an ended instance answers with its error
               sim::End_Instance(app);
               s.Print(L"word processor " + a[0] + L" ended");
           }});
}

}  // namespace host
