/*
 * Ties the toolkit's controls to their windows: it creates and changes the windows, maps handles
 * back to controls, and pumps messages. Create passes the control's address as the creation
 * parameter and Tk_Wnd_Proc stores it on WM_CREATE, while Create_Part enters its window in a
 * second table itself. Pump_One and Wait_One dispatch messages, which Tk_Wnd_Proc hands to the
 * control or to the part's owner. The tables hold plain pointers and own nothing, so a control's
 * windows must be destroyed before the control goes.
 */
#include "platform/forms/Win_Link.h"

#include <unordered_map>

#include "platform/forms/Form.h"
#include "platform/forms/Toolkit.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Timer.h"
#include "runtime/Vb_State.h"

namespace forms::link {

struct Link_State {
    // The control behind each window the toolkit made.
    std::unordered_map<long, Control*> controls;
    // The part windows of controls (inner tool bars, list headers), by handle.
    std::unordered_map<long, Control*> parts;
    // The window classes registered with the platform (registrations go with the platform's reset).
    std::unordered_map<std::wstring, bool> classes;
};
Link_State Lnk_State;
std::unordered_map<long, Control*>& Lnk_Controls = Lnk_State.controls;
std::unordered_map<long, Control*>& Lnk_Parts = Lnk_State.parts;
std::unordered_map<std::wstring, bool>& Lnk_Classes = Lnk_State.classes;

// Assigning a fresh state empties the tables in place, so the references above stay bound to live
// members.
void Rst_Link_State() { Lnk_State = Link_State{}; }
static vb::State_Reset Lnk_Reset_Reg(L"forms.link", &Rst_Link_State);

namespace {

// For these messages Tk_Wnd_Proc returns the routed result even when nothing handled them, so they
// do not reach DefWindowProcA from a control's own window. Part windows do not pass this test.
bool Toolkit_Only(UINT msg) {
    switch (msg) {
        case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR: case WM_SYSKEYDOWN: case WM_SYSKEYUP:
        case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN: case WM_RBUTTONUP:
        case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MOUSEMOVE: case WM_TIMER:
            return true;
        default:
            return false;
    }
}

LRESULT Tk_Wnd_Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CREATE && lp) {
        auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lp);
        // A part window is created with parameter 0 and gets no entry here; until Create_Part has
        // its handle and adds it to the other table, its messages take the default handling.
        if (cs->lpCreateParams) Lnk_Controls[h] = reinterpret_cast<Control*>(cs->lpCreateParams);
        return 0;
    }
    if (auto part = Lnk_Parts.find(h); part != Lnk_Parts.end()) {
        if (msg == WM_NCDESTROY) {
            Lnk_Parts.erase(part);
            return 0;
        }
        intptr_t result = 0;
        if (part->second->On_Part_Message(h, msg, wp, lp, result)) return result;
        return DefWindowProcA(h, msg, wp, lp);
    }
    auto it = Lnk_Controls.find(h);
    if (it == Lnk_Controls.end()) return DefWindowProcA(h, msg, wp, lp);
    Control& c = *it->second;
    if (msg == WM_NCDESTROY) {
        Lnk_Controls.erase(it);
        return 0;
    }
    bool handled = false;
    // A handler can destroy the window, which erases the entry, so neither the iterator nor c is
    // used after this call.
    LRESULT r = Route_Message(c, msg, wp, lp, handled);
    if (handled || Toolkit_Only(msg)) return r;
    if (msg == WM_CLOSE) return 0;  // closing a form is its unload
    return DefWindowProcA(h, msg, wp, lp);
}

void Ensure_Class(const wchar_t* cls) {
    if (Lnk_Classes.count(cls)) return;
    WNDCLASSA wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &Tk_Wnd_Proc;
    wc.lpszClassName = cls;
    RegisterClassA(wc);
    Lnk_Classes[cls] = true;
}

// Returns the style and sets ex, which starts at 0 so that a plain frame asks for no extended
// bits. Numbers not listed, 2 among them, get the sizable frame with the minimize and maximize
// boxes the form allows.
LONG Form_Style(const Form& f, LONG& ex) {
    ex = 0;
    switch (f.BorderStyle()) {
        case 0: return WS_POPUP | WS_CLIPCHILDREN;
        case 1: return WS_CAPTION | WS_SYSMENU | (f.MinButton() ? WS_MINIMIZEBOX : 0) | WS_CLIPCHILDREN;
        case 3: ex = WS_EX_DLGMODALFRAME; return WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
        case 4: ex = WS_EX_TOOLWINDOW; return WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
        case 5: ex = WS_EX_TOOLWINDOW; return WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
        default:
            return WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | (f.MinButton() ? WS_MINIMIZEBOX : 0) |
                   (f.MaxButton() ? WS_MAXIMIZEBOX : 0) | WS_CLIPCHILDREN;
    }
}

}  // namespace

long Create(Control& c, const wchar_t* cls, long parent, const std::wstring& text, int x, int y, int w, int h,
            bool visible, bool child) {
    Ensure_Class(cls);
    LONG ex = 0;
    LONG style = child ? WS_CHILD | WS_CLIPSIBLINGS : Form_Style(static_cast<Form&>(c), ex);
    if (child && c.Kind_Of() == Kind::PictureBox && c.BorderStyle() != 0) ex |= WS_EX_CLIENTEDGE;
    if (child && c.TabStop()) style |= WS_TABSTOP;
    if (visible) style |= WS_VISIBLE;
    return CreateWindowExA(static_cast<DWORD>(ex), cls, text, style, x, y, w, h, parent, 0, 0,
                           reinterpret_cast<LPARAM>(&c));
}

void Restyle(Form& f) {
    if (!f.hWnd()) return;
    LONG ex = 0;
    const LONG style = Form_Style(f, ex);
    // SetWindowLongA replaces the whole style, so the bits that record the window's present state
    // are carried over; Form_Style knows nothing of them.
    const LONG kept = GetWindowLongA(f.hWnd(), GWL_STYLE) & (WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE);
    SetWindowLongA(f.hWnd(), GWL_STYLE, style | kept);
    // Clears just the two bits Form_Style can set: going from border style 3 to 1 drops
    // WS_EX_DLGMODALFRAME and leaves other extended bits, such as WS_EX_CLIENTEDGE, alone.
    SetWindowLongA(f.hWnd(), GWL_EXSTYLE, (GetWindowLongA(f.hWnd(), GWL_EXSTYLE) & ~(WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW)) | ex);
    // The menu bar has its band in the frame while a top-level menu shows.
    SetMenu(f.hWnd(), f.Menu_Bar_Px() > 0 ? 1 : 0);
}

long Create_Part(Control& owner, const wchar_t* cls, long parent, int x, int y, int w, int h, bool visible) {
    Ensure_Class(cls);
    long hwnd = CreateWindowExA(0, cls, L"", WS_CHILD | (visible ? WS_VISIBLE : 0), x, y, w, h, parent, 0, 0, 0);
    if (hwnd) Lnk_Parts[hwnd] = &owner;
    return hwnd;
}

// DestroyWindow normally clears the entry through WM_NCDESTROY; erasing again does no harm and
// covers a handle whose window was already gone.
void Destroy(long hwnd) {
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
    Lnk_Controls.erase(hwnd);
    Lnk_Parts.erase(hwnd);
}

void Move(long hwnd, int x, int y, int w, int h) { MoveWindow(hwnd, x, y, w, h, TRUE); }
void Show(long hwnd, bool visible) { ShowWindow(hwnd, visible ? SW_SHOW : SW_HIDE); }
void Enable(long hwnd, bool enabled) { EnableWindow(hwnd, enabled ? TRUE : FALSE); }
void Set_Text(long hwnd, const std::wstring& text) { SetWindowTextA(hwnd, text); }
void Z_Top(long hwnd, bool top) {
    SetWindowPos(hwnd, top ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
void Set_Owner(long hwnd, long owner) { SetWindowLongA(hwnd, GWL_HWNDPARENT, owner); }
void Focus(long hwnd) { SetFocus(hwnd); }
long Focus() { return GetFocus(); }
void Activate(long hwnd) {
    if (!hwnd) return;
    SetForegroundWindow(hwnd);
    SetActiveWindow(hwnd);
}
long Foreground() { return GetForegroundWindow(); }
Control* Control_Of(long hwnd) {
    auto it = Lnk_Controls.find(hwnd);
    return it == Lnk_Controls.end() ? nullptr : it->second;
}

Control* Part_Owner(long hwnd) {
    auto it = Lnk_Parts.find(hwnd);
    return it == Lnk_Parts.end() ? nullptr : it->second;
}

// With no callback the timer arrives as a WM_TIMER message, so it is noticed only while messages
// are being pumped.
uintptr_t Set_Timer(long hwnd, uintptr_t id, unsigned ms) { return SetTimer(hwnd, id, ms, nullptr); }
void Kill_Timer(long hwnd, uintptr_t id) { KillTimer(hwnd, id); }

bool Pump_One() {
    MSG m;
    if (!PeekMessageA(&m, 0, 0, 0, PM_REMOVE)) return false;
    if (m.message == WM_QUIT) {
        // PM_REMOVE has taken WM_QUIT off the queue; posting it again with the same exit code lets
        // the enclosing loops end too.
        PostQuitMessage(static_cast<int>(m.wParam));
        return false;
    }
    TranslateMessage(&m);
    DispatchMessageA(&m);
    return true;
}

bool Wait_One() {
    MSG m;
    BOOL r = GetMessageA(&m, 0, 0, 0);
    // GetMessageA gives -1 on failure and 0 for WM_QUIT, so a plain truth test would dispatch a
    // message that was not filled in.
    if (r == -1) return false;
    if (r == 0) {
        PostQuitMessage(static_cast<int>(m.wParam));
        return false;
    }
    TranslateMessage(&m);
    DispatchMessageA(&m);
    return true;
}

int Shift_State() {
    int s = 0;
    // GetKeyState is negative while the key is down. Shift and Ctrl held together give 1 | 2 = 3.
    if (GetKeyState(VK_SHIFT) < 0) s |= vbShiftMask;
    if (GetKeyState(VK_CONTROL) < 0) s |= vbCtrlMask;
    if (GetKeyState(VK_MENU) < 0) s |= vbAltMask;
    return s;
}

bool Button_Down(int vk) { return GetKeyState(vk) < 0; }

void Cursor_Pos(int& x, int& y) {
    POINT p;
    GetCursorPos(&p);
    x = static_cast<int>(p.x);
    y = static_cast<int>(p.y);
}

void Screen_To_Client(long hwnd, int& x, int& y) {
    POINT p{x, y};
    ScreenToClient(hwnd, &p);
    x = static_cast<int>(p.x);
    y = static_cast<int>(p.y);
}

intptr_t Send(long hwnd, unsigned msg, uintptr_t wp, intptr_t lp) { return SendMessageA(hwnd, msg, wp, lp); }

}  // namespace forms::link
