// shot: a window of the desktop written as a PNG picture; with --shots, each window the session
// opens is written as it comes on screen.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "host/Session.h"
#include "platform/draw/Draw.h"
#include "platform/forms/Form.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Code_Page.h"
#include "runtime/Text_Cmp.h"

namespace host {

long Window_Named(Session& s, const std::wstring& name) {
    if (vb::Eq_Txt(name, L"main")) return s.vbe->MainWindow()->HWnd();
    if (vb::Eq_Txt(name, L"code")) return s.Pane()->Window()->HWnd();
    for (forms::Form* f : forms::Forms())
        if (vb::Eq_Txt(f->Name(), name) && f->Visible() && f->hWnd()) return f->hWnd();
    if (const win32::HWND h = win32::FindWindowA(nullptr, name.c_str()); h && win32::IsWindowVisible(h)) return h;
    throw Usage_Error{L"no window \"" + name + L"\" is shown (main, code, a form's name or a window's caption)"};
}

namespace {

void Write(Session& s, const draw::Shot& shot, const std::string& path) {
    if (!draw::Write_Png(shot, path)) throw Usage_Error{L"cannot write " + vb::From_Utf8(path)};
    s.Print(L"shot: " + vb::From_Utf8(path) + L" " + std::to_wstring(shot.Width) + L"x" + std::to_wstring(shot.Height));
}

}  // namespace

std::string Session::Next_Shot(const std::wstring& name) {
    std::error_code ec;
    std::filesystem::create_directories(shots_dir, ec);
    wchar_t num[8];
    std::swprintf(num, 8, L"%02d", static_cast<int>(++shots_taken));
    return shots_dir + "/" + vb::To_Utf8(std::wstring(num) + L"-" + name) + ".png";
}

void Session::Take_Shots() {
    if (shots_dir.empty()) return;
    auto next = [&](const std::wstring& name) { return Next_Shot(name); };
    // The main window at the start and whenever its caption changes (a code window maximized or
    // another one active).
    const std::wstring caption = vbe->MainWindow()->Caption();
    if (caption != main_caption) {
        main_caption = caption;
        Write(*this, draw::Draw_Window(vbe->MainWindow()->HWnd()), next(L"main"));
    }
    for (forms::Form* f : forms::Forms()) {
        if (!f->Visible() || !f->hWnd()) continue;
        auto it = std::find_if(shots_seen.begin(), shots_seen.end(), [&](const auto& p) { return p.first == f; });
        if (it != shots_seen.end() && it->second == f->Showings()) continue;
        if (it == shots_seen.end()) shots_seen.emplace_back(f, f->Showings());
        else it->second = f->Showings();
        Write(*this, draw::Draw_Window(f->hWnd()), next(f->Name()));
    }
}

void Add_Shot_Commands(Command_Table& t) {
    t.Add({L"shot", L"shot <window> [file.png]",
           L"writes a picture of a window: main, code, a form's name, a window's caption, or screen (default file: <window>.png, or the "
           L"next picture of the --shots folder)",
           1, 2, [](Session& s, const Args& a) {
               const draw::Shot shot = vb::Eq_Txt(a[0], L"screen") ? draw::Draw_Screen() : draw::Draw_Window(Window_Named(s, a[0]));
               const std::string path = a.Count() > 1       ? vb::To_Utf8(a[1])
                                        : s.shots_dir.empty() ? vb::To_Utf8(a[0]) + ".png"
                                                              : s.Next_Shot(a[0]);
               Write(s, shot, path);
           }});
}

}  // namespace host
