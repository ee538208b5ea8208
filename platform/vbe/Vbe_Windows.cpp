// The editor's windows on the stand-in desktop: the main window (class "wndclass_desked_gsk") with
// its MDI client, a "VbaWindow" child per code window and a "DesignerWindow" per open designer.
// Keys that reach a code window edit its module as the editor does.
#include <map>

#include "platform/vbe/Pane_Edit.h"
#include "platform/vbe/Vbe_Desktop.h"
#include "platform/vbe/Vbe.h"
#include "platform/vbe/Vbe_Sim.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_State.h"

namespace vbe {

namespace {

using namespace win32;

struct State {
    std::map<HWND, std::weak_ptr<CodePane>> panes;  // code window -> the pane it shows
    std::map<HWND, std::weak_ptr<const VBE>> frames;  // main window -> its editor
    // Where a typed character was last changed to fit the code page: one warning a line.
    const CodeModule* warned_module = nullptr;
    long warned_line = 0;
};
State g;
std::map<HWND, std::weak_ptr<CodePane>>& g_panes = g.panes;

void Reset_State() { g = State{}; }
vb::State_Reset reg_(L"Vbe_Windows", &Reset_State);

bool Key_Held(int vk) { return GetKeyState(vk) < 0; }

constexpr int Chr_Px = sim::Code_Chr_Px, Lin_Px = sim::Code_Lin_Px;

void Place_Caret(const CodePane& pane) {
    long line = 0, col = 0;
    pane.Caret(line, col);
    SetCaretPos(static_cast<int>((col - 1) * Chr_Px), static_cast<int>((line - pane.TopLine()) * Lin_Px));
}

// The pane shows as many whole lines as the window's client area holds, so that the caret kept in
// view (`CodePane::Set_Char_Selection`) is on screen.
void Fit_Pane(HWND h, CodePane& pane) {
    RECT rc{};
    if (GetClientRect(h, &rc)) pane.Set_Visible_Lines((rc.bottom - rc.top) / Lin_Px);
}

// Ctrl+Tab: the next open code or designer window in the editor's list becomes active (Ctrl+Shift+Tab
// the one before), round to the first.
void Next_Window(CodePane& pane, bool back) {
    auto own = pane.Window();
    auto v = own ? own->VBE() : nullptr;
    if (!v) return;
    std::vector<std::shared_ptr<vbe::Window>> open;
    for (const auto& w : *v->Windows())
        if (w->Open() && w->Visible() && w->HWnd() && (w->Type() == vbext_wt_CodeWindow || w->Type() == vbext_wt_Designer))
            open.push_back(w);
    const auto at = std::find(open.begin(), open.end(), own);
    if (open.size() < 2 || at == open.end()) return;
    const size_t n = open.size(), i = static_cast<size_t>(at - open.begin());
    open[back ? (i + n - 1) % n : (i + 1) % n]->SetFocus();
}

LRESULT Code_Window_Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_SETFOCUS) {
        auto it = g_panes.find(h);
        if (auto pane = it == g_panes.end() ? nullptr : it->second.lock()) Place_Caret(*pane);
        return DefWindowProcA(h, msg, wp, lp);
    }
    if (msg == WM_SIZE) {
        auto it = g_panes.find(h);
        if (auto pane = it == g_panes.end() ? nullptr : it->second.lock()) Fit_Pane(h, *pane);
        return DefWindowProcA(h, msg, wp, lp);
    }
    if (msg == WM_MOUSEWHEEL) {
        // The editor scrolls its code by itself, the system's wheel lines for each notch (away from
        // the user: up); the caret stays where it is.
        auto it = g_panes.find(h);
        if (auto pane = it == g_panes.end() ? nullptr : it->second.lock()) {
            UINT lines = 3;
            SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
            const long notches = GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA;
            if (notches != 0) pane->Set_TopLine(pane->TopLine() - notches * static_cast<long>(lines));
        }
        return 0;
    }
    if (msg != WM_KEYDOWN && msg != WM_CHAR) return DefWindowProcA(h, msg, wp, lp);
    auto it = g_panes.find(h);
    auto pane = it == g_panes.end() ? nullptr : it->second.lock();
    if (!pane) return DefWindowProcA(h, msg, wp, lp);
    auto cm = pane->CodeModule();
    auto comp = cm ? cm->Parent() : nullptr;
    auto comps = comp ? comp->Collection() : nullptr;
    auto proj = comps ? comps->Parent() : nullptr;
    if (!proj || proj->Protection() == vbext_pp_locked) return 0;  // the editor shows no code then
    // A locked project refuses the edit, as the editor beeps; the Err object is not the editor's.
    auto edit = [&] {
        if (msg == WM_CHAR) {
            if (wp < 0x20 || wp == 0x7F) return;
            std::wstring typed(1, static_cast<wchar_t>(wp));
            if (const wchar_t ch = Fit_Code_Page(*cm, typed)) {
                const long line = pane->Char_Selection().start_line;
                if (g.warned_module != cm.get() || g.warned_line != line) {
                    if (auto v = cm->VBE()) v->Messages().push_back(Unheld_Warning(*cm, line, ch));
                    g.warned_module = cm.get();
                    g.warned_line = line;
                }
            }
            Type_Text(*pane, typed);
            pane->Mark_Typed();
            return;
        }
        bool shift = Key_Held(VK_SHIFT), ctrl = Key_Held(VK_CONTROL);
        // Ctrl+C, Ctrl+X and Ctrl+V copy, cut and paste through the desktop clipboard.
        if (ctrl && !shift && (wp == 'C' || wp == 'X' || wp == 'V')) {
            Edit_Clipboard(*pane, wp == 'C' ? Clip_Edit::Copy : wp == 'X' ? Clip_Edit::Cut : Clip_Edit::Paste);
            return;
        }
        // Ctrl+Z takes the last edit back; Redo has no key of its own. Ctrl+Y deletes the line.
        if (ctrl && !shift && wp == 'Z') {
            Undo_Edit(*pane);
            return;
        }
        if (ctrl && !shift && wp == 'Y') {
            Delete_Line(*pane);
            return;
        }
        Edit_Key key;
        switch (wp) {
            // With Ctrl: Enter edits nothing, Tab goes to the next window, Backspace and Delete take a word.
            case VK_RETURN:
                if (ctrl) return;
                key = Edit_Key::Enter;
                break;
            case VK_BACK: key = ctrl ? Edit_Key::Word_Back : Edit_Key::Back; break;
            case VK_TAB:
                if (ctrl) return Next_Window(*pane, shift);
                key = Edit_Key::Tab;
                break;
            case VK_DELETE: key = ctrl ? Edit_Key::Word_Delete : Edit_Key::Delete; break;
            case VK_LEFT: key = Edit_Key::Left; break;
            case VK_RIGHT: key = Edit_Key::Right; break;
            case VK_UP: key = Edit_Key::Up; break;
            case VK_DOWN: key = Edit_Key::Down; break;
            case VK_PRIOR: key = Edit_Key::Page_Up; break;
            case VK_NEXT: key = Edit_Key::Page_Down; break;
            case VK_HOME: key = ctrl ? Edit_Key::Doc_Home : Edit_Key::Home; break;
            case VK_END: key = ctrl ? Edit_Key::Doc_End : Edit_Key::End; break;
            default: return;
        }
        // Enter ends the line typed on; the caret leaving it has the editor read it.
        const bool edits = key == Edit_Key::Enter || key == Edit_Key::Back || key == Edit_Key::Delete || key == Edit_Key::Tab ||
                           key == Edit_Key::Word_Back || key == Edit_Key::Word_Delete;
        if (key == Edit_Key::Enter) pane->Mark_Typed();
        Press_Key(*pane, key, shift);
        if (edits && key != Edit_Key::Enter) pane->Mark_Typed();
    };
    try {
        edit();
    } catch (const vb::Vb_Error&) {
    }
    return 0;
}

// The main window is an MDI frame: the focus it gets goes on to the active code or designer
// window, so closing a dialog over the editor leaves the caret where it was.
LRESULT Main_Window_Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCDESTROY) g.frames.erase(h);
    if (msg != WM_SETFOCUS) return DefWindowProcA(h, msg, wp, lp);
    auto it = g.frames.find(h);
    auto vbe = it == g.frames.end() ? nullptr : it->second.lock();
    auto act = vbe ? vbe->ActiveWindow() : nullptr;
    if (act && Is_Mdi_Child(*act) && IsWindow(act->HWnd()) && IsWindowVisible(act->HWnd())) SetFocus(act->HWnd());
    return 0;
}

void Ensure_Class(const wchar_t* name, WNDPROC proc) {
    WNDCLASSA wc;
    if (GetClassInfoA(0, name, wc)) return;
    wc = WNDCLASSA{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClassA(wc);
}

}  // namespace

void Window::Sync() const {
    if (!hwnd_ || !IsWindow(hwnd_)) return;
    auto vbe = VBE();
    Sync(vbe ? vbe->Document_Name() : std::wstring());
}

void Window::Sync(const std::wstring& doc) const {
    if (!hwnd_ || !IsWindow(hwnd_)) return;
    std::wstring text = Caption(doc);
    std::wstring now(static_cast<size_t>(GetWindowTextLengthA(hwnd_)) + 1, L'\0');
    now.resize(static_cast<size_t>(GetWindowTextA(hwnd_, now, static_cast<int>(now.size()))));
    if (now != text) SetWindowTextA(hwnd_, text);
    int cmd = !visible_                         ? SW_HIDE
              : state_ == vbext_ws_Maximize     ? SW_MAXIMIZE
              : state_ == vbext_ws_Minimize     ? SW_MINIMIZE
                                                : SW_SHOWNA;
    bool shown = IsWindowVisible(hwnd_) != 0;
    bool zoomed = IsZoomed(hwnd_) != 0, iconic = IsIconic(hwnd_) != 0;
    bool same = (cmd == SW_HIDE && !shown) || (cmd == SW_MAXIMIZE && zoomed) || (cmd == SW_MINIMIZE && iconic) ||
                (cmd == SW_SHOWNA && shown && !zoomed && !iconic);
    if (!same) ShowWindow(hwnd_, cmd == SW_SHOWNA && (zoomed || iconic) ? SW_RESTORE : cmd);
}

void VBE::Sync_Windows() const {
    const std::wstring doc = Document_Name();
    main_window_->Sync(doc);
    for (const auto& w : *windows_) w->Sync(doc);
}

long VBE::Make_Window(const std::shared_ptr<Window>& w, const wchar_t* cls) {
    if (w->Type() == vbext_wt_MainWindow) {
        Ensure_Class(cls, &Main_Window_Proc);
        HWND h = CreateWindowExA(0, cls, w->Caption(), WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 1024, 768, 0,
                                 0, 0, 0);
        mdi_client_ = CreateWindowExA(0, L"MDIClient", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 60, 1000, 680, h, 0, 0, 0);
        g.frames[h] = weak_from_this();
        return h;
    }
    if (std::wstring(cls) == L"VbaWindow") Ensure_Class(cls, &Code_Window_Proc);
    HWND h = CreateWindowExA(0, cls, w->Caption(), WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, 20, 20, 700, 500,
                             mdi_client_, 0, 0, 0);
    if (h && w->Type() == vbext_wt_CodeWindow) {
        g_panes[h] = w->Pane();
        if (auto pane = w->Pane()) Fit_Pane(h, *pane);
    }
    return h;
}

// Called by Close_Window and SetFocus.
void Destroy_Desktop_Window(long h) {
    if (!h) return;
    g_panes.erase(h);
    if (IsWindow(h)) DestroyWindow(h);
}

void Sync_Desktop_Caret(const CodePane& pane) {
    const HWND f = GetFocus();
    auto it = g_panes.find(f);
    if (it != g_panes.end() && it->second.lock().get() == &pane) Place_Caret(pane);
}

void Focus_Desktop_Window(long main, long h) {
    if (main && IsWindow(main)) SetForegroundWindow(main);
    // The window the editor activates comes in front of the frame's other windows, so that what a
    // person sees, and where a click lands, is the window the caret is in.
    if (h && h != main && IsWindow(h)) BringWindowToTop(h);
    if (!h) h = main;  // the frame passes the focus on to its active child
    if (h && IsWindow(h)) SetFocus(h);
}

std::shared_ptr<CodePane> sim::Pane_Of_Window(long hwnd) {
    auto it = g_panes.find(hwnd);
    return it == g_panes.end() ? nullptr : it->second.lock();
}

}  // namespace vbe
