#include "platform/win32/Win_Sim.h"

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <sstream>

#include "platform/win32/Win_Impl.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Timer.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_State.h"

namespace win32 {

using namespace impl;

namespace {

// The driver's own state: whether calls pump the queue, and the ids given to the next thread and process.
struct Drv_State {
    bool auto_pump = true;
    DWORD next_tid = 0x2000;
    DWORD next_pid = 0x3000;
};
Drv_State drv;

void Reset_Sim() { drv = Drv_State{}; }
vb::State_Reset reg_sim(L"win32::sim", &Reset_Sim);

}  // namespace

namespace impl {
void Auto_Pump() {
    if (drv.auto_pump) sim::Pump();
}
}  // namespace impl

namespace sim {

// ---- Time ---------------------------------------------------------------------------------------

void Pump() {
    Thread_Scope scope(Ui_Tid);
    DoEvents();
}

void Wait(uint32_t ms) {
    Thread_Scope scope(Ui_Tid);
    uint64_t end = vb::Clock::Ms64() + ms;
    DoEvents();
    for (;;) {
        uint64_t due = Next_Due();
        uint64_t now = vb::Clock::Ms64();
        if (due > end) break;
        if (due > now) vb::Clock::Advance(due - now);
        Start_Due_Apps();
        DoEvents();
        if (vb::Clock::Ms64() > end) return;  // a callback moved the clock past the end (Sleep)
    }
    uint64_t now = vb::Clock::Ms64();
    if (end > now) vb::Clock::Advance(end - now);
    Start_Due_Apps();
    DoEvents();
}

void Set_Idle_Handler(std::function<bool()> handler) {
    g.idle = std::move(handler);
}
void Set_Auto_Pump(bool on) {
    drv.auto_pump = on;
}
size_t Queue_Length() {
    return Thread_Of(Ui_Tid).queue.size();
}

// ---- Keyboard -----------------------------------------------------------------------------------

void Key_Down(BYTE vk) {
    Inject_Key(vk, false);
    Auto_Pump();
}

void Key_Up(BYTE vk) {
    Inject_Key(vk, true);
    Auto_Pump();
}

void Press(BYTE vk) {
    Inject_Key(vk, false);
    Inject_Key(vk, true);
    Auto_Pump();
}

namespace {

struct Key_Name {
    const wchar_t* name;
    BYTE vk;
};
constexpr Key_Name Key_Names[] = {
    {L"ENTER", VK_RETURN},  {L"RETURN", VK_RETURN}, {L"TAB", VK_TAB},       {L"ESC", VK_ESCAPE},
    {L"ESCAPE", VK_ESCAPE}, {L"SPACE", VK_SPACE},   {L"BACK", VK_BACK},     {L"BACKSPACE", VK_BACK},
    {L"DELETE", VK_DELETE}, {L"DEL", VK_DELETE},    {L"INSERT", VK_INSERT}, {L"HOME", VK_HOME},
    {L"END", VK_END},       {L"PGUP", VK_PRIOR},    {L"PGDN", VK_NEXT},     {L"LEFT", VK_LEFT},
    {L"RIGHT", VK_RIGHT},   {L"UP", VK_UP},         {L"DOWN", VK_DOWN},     {L"APPS", VK_APPS},
    {L"CTRL", VK_CONTROL},  {L"SHIFT", VK_SHIFT},   {L"ALT", VK_MENU},
};

BYTE Parse_Key(const std::wstring& part) {
    std::wstring up = Fold(part);
    for (const Key_Name& k : Key_Names)
        if (up == k.name) return k.vk;
    if (up.size() >= 2 && up[0] == L'F' && std::all_of(up.begin() + 1, up.end(), iswdigit)) {
        int n = std::stoi(up.substr(1));
        if (n >= 1 && n <= 24) return static_cast<BYTE>(VK_F1 + n - 1);
    }
    // The numeric pad's digits: NUMPAD0 to NUMPAD9.
    if (up.size() == 7 && up.compare(0, 6, L"NUMPAD") == 0 && iswdigit(up[6]))
        return static_cast<BYTE>(VK_NUMPAD0 + (up[6] - L'0'));
    if (part.size() == 1) {
        BYTE vk = 0;
        bool shift = false;
        wchar_t c = part[0];
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - 32);
        if (Vk_Of(c, vk, shift)) return vk;
    }
    vb::Raise(vb::vbErrInvalidCall, L"Unknown key name \"" + part + L"\"", L"win32::sim::Press_Chord");
}

}  // namespace

void Press_Chord(std::wstring_view chord) { Press_Chord(chord, 1); }

void Press_Chord(std::wstring_view chord, long count) {
    std::vector<BYTE> keys;
    std::wstring part;
    std::wstring text(chord);
    // "+" on its own (or at the end, "Ctrl++") names the key itself.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'+' && !part.empty()) {
            keys.push_back(Parse_Key(part));
            part.clear();
        } else {
            part += text[i];
        }
    }
    if (part.empty()) vb::Raise(vb::vbErrInvalidCall, L"Empty key chord", L"win32::sim::Press_Chord");
    keys.push_back(Parse_Key(part));
    for (size_t i = 0; i + 1 < keys.size(); ++i) Inject_Key(keys[i], false);
    for (long n = 0; n < count; ++n) {
        Inject_Key(keys.back(), false);
        Inject_Key(keys.back(), true);
        if (n + 1 < count) Auto_Pump();
    }
    for (size_t i = keys.size() - 1; i-- > 0;) Inject_Key(keys[i], true);
    Auto_Pump();
}

void Type_Text(std::wstring_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c == L'\n' && i > 0 && text[i - 1] == L'\r') continue;
        if (c == L'\n') c = L'\r';
        BYTE vk = 0;
        bool shift = false;
        if (Vk_Of(c, vk, shift)) {
            bool held = (g.async_keys[VK_SHIFT] & 0x80) != 0;
            if (shift && !held) Inject_Key(VK_SHIFT, false);
            Inject_Key(vk, false);
            Inject_Key(vk, true);
            if (shift && !held) Inject_Key(VK_SHIFT, true);
        } else {
            // Through the input method: the key reads VK_PROCESSKEY and the character follows.
            Inject_Key(VK_PROCESSKEY, false);
            if (Wnd* fg = Find(g.foreground)) {
                Thread& t = Thread_Of(fg->tid);
                HWND target = t.focus ? t.focus : t.active;
                if (target) PostMessageA(target, WM_CHAR, c, 1);
            }
            Inject_Key(VK_PROCESSKEY, true);
        }
    }
    Auto_Pump();
}

// ---- Mouse --------------------------------------------------------------------------------------

namespace {

struct Button_Msgs {
    UINT down, up, dbl;
    BYTE vk;
};

Button_Msgs Msgs_Of(Button b) {
    switch (b) {
        case Button::Right:
            return {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, VK_RBUTTON};
        case Button::Middle:
            return {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, VK_MBUTTON};
        default:
            return {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, VK_LBUTTON};
    }
}

WPARAM Mk_Flags() {
    WPARAM mk = 0;
    if (g.async_keys[VK_LBUTTON] & 0x80) mk |= MK_LBUTTON;
    if (g.async_keys[VK_RBUTTON] & 0x80) mk |= MK_RBUTTON;
    if (g.async_keys[VK_MBUTTON] & 0x80) mk |= MK_MBUTTON;
    if (g.async_keys[VK_SHIFT] & 0x80) mk |= MK_SHIFT;
    if (g.async_keys[VK_CONTROL] & 0x80) mk |= MK_CONTROL;
    return mk;
}

// Moves the pointer to the client point of h and gives back the window that gets mouse messages
// there (the capture window when there is one) with the point in its client coordinates.
HWND Point_At(HWND h, int x, int y, POINT& client) {
    POINT s{x, y};
    ClientToScreen(h, &s);
    g.cursor = s;
    Thread& t = Thread_Of(Find(h) ? Find(h)->tid : Ui_Tid);
    HWND target = t.capture ? t.capture : h;
    client = s;
    ScreenToClient(target, &client);
    return target;
}

void Post_Mouse(HWND target, UINT msg, POINT client) {
    PostMessageA(target, msg, Mk_Flags(), MAKELPARAM(client.x, client.y));
}

// A press on an inactive window activates it first.
void Activate_Under_Press(HWND target) {
    const Wnd* w = Find(target);
    HWND root = Root_Of(target);
    if (w && w->tid == Ui_Tid && Thread_Of(Ui_Tid).active != root &&
        !(Find(root)->ex_style & WS_EX_NOACTIVATE) && !(Find(root)->style & WS_DISABLED)) {
        Thread_Scope scope(Ui_Tid);
        Activate(root, true);
    }
}

void Inject_Down(HWND h, int x, int y, Button b) {
    if (!Find(h)) vb::Raise(vb::vbErrInvalidCall, L"No such window", L"win32::sim::Mouse_Down");
    Button_Msgs bm = Msgs_Of(b);
    POINT c;
    HWND target = Point_At(h, x, y, c);
    Wnd* w = Find(target);
    Activate_Under_Press(target);
    uint64_t now = vb::Clock::Ms64();
    bool dbl = g.last_click_msg == bm.down && g.last_click_wnd == target && !g.last_click_was_dbl &&
               now - g.last_click_ms <= GetDoubleClickTime() &&
               std::abs(g.cursor.x - g.last_click_pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
               std::abs(g.cursor.y - g.last_click_pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2 && w &&
               (w->cls_style & CS_DBLCLKS);
    g.last_click_msg = bm.down;
    g.last_click_wnd = target;
    g.last_click_ms = now;
    g.last_click_pt = g.cursor;
    g.last_click_was_dbl = dbl;
    BYTE vk = bm.vk;
    g.async_keys[vk] |= 0x80;
    Post_Mouse(target, dbl ? bm.dbl : bm.down, c);
}

void Inject_Up(HWND h, int x, int y, Button b) {
    if (!Find(h)) vb::Raise(vb::vbErrInvalidCall, L"No such window", L"win32::sim::Mouse_Up");
    Button_Msgs bm = Msgs_Of(b);
    POINT c;
    HWND target = Point_At(h, x, y, c);
    g.async_keys[bm.vk] &= static_cast<BYTE>(~0x80);
    Post_Mouse(target, bm.up, c);
}

void Inject_Move(HWND h, int x, int y) {
    if (!Find(h)) vb::Raise(vb::vbErrInvalidCall, L"No such window", L"win32::sim::Move_Mouse");
    POINT c;
    HWND target = Point_At(h, x, y, c);
    Post_Mouse(target, WM_MOUSEMOVE, c);
}

}  // namespace

void Move_Mouse(HWND h, int x, int y) {
    Inject_Move(h, x, y);
    Auto_Pump();
}

void Mouse_Down(HWND h, int x, int y, Button b) {
    Inject_Down(h, x, y, b);
    Auto_Pump();
}

void Mouse_Up(HWND h, int x, int y, Button b) {
    Inject_Up(h, x, y, b);
    Auto_Pump();
}

void Click(HWND h, int x, int y, Button b) {
    Inject_Down(h, x, y, b);
    Inject_Up(h, x, y, b);
    Auto_Pump();
}

void Press_Scroll_Bar(HWND h) {
    if (!Find(h)) vb::Raise(vb::vbErrInvalidCall, L"No such window", L"win32::sim::Press_Scroll_Bar");
    Activate_Under_Press(h);
    g.last_click_msg = 0;
    Auto_Pump();
}

void Click_Alone(HWND h, int x, int y, Button b) {
    g.last_click_msg = 0;
    Click(h, x, y, b);
}

void Double_Click(HWND h, int x, int y, Button b) {
    // Each click stands alone as far as an earlier click is concerned.
    g.last_click_msg = 0;
    Inject_Down(h, x, y, b);
    Inject_Up(h, x, y, b);
    Inject_Down(h, x, y, b);
    Inject_Up(h, x, y, b);
    Auto_Pump();
}

void Drag(HWND h, int x1, int y1, int x2, int y2, int steps, Button b) {
    if (steps < 1) steps = 1;
    Inject_Down(h, x1, y1, b);
    Auto_Pump();
    for (int i = 1; i <= steps; ++i) {
        if (!Find(h)) return;
        Inject_Move(h, x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
        Auto_Pump();
    }
    if (!Find(h)) return;
    Inject_Up(h, x2, y2, b);
    Auto_Pump();
}

void Wheel(HWND h, int x, int y, int delta) {
    if (!Find(h)) vb::Raise(vb::vbErrInvalidCall, L"No such window", L"win32::sim::Wheel");
    POINT s{x, y};
    ClientToScreen(h, &s);
    g.cursor = s;
    PostMessageA(h, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(Mk_Flags()), delta), MAKELPARAM(s.x, s.y));
    Auto_Pump();
}

void Close_Window(HWND h) {
    if (!Find(h)) vb::Raise(vb::vbErrInvalidCall, L"No such window", L"win32::sim::Close_Window");
    PostMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    Auto_Pump();
}

void Set_Foreground(HWND h) {
    HWND root = Root_Of(h);
    if (!root) vb::Raise(vb::vbErrInvalidCall, L"No such window", L"win32::sim::Set_Foreground");
    g.foreground = root;
    Activate(root, false);
    g.foreground = root;
    Auto_Pump();
}

// ---- Failures and the world ---------------------------------------------------------------------

void Refuse_Timers(int count) {
    g.refuse_timers = count;
}
void Refuse_Hooks(int count) {
    g.refuse_hooks = count;
}

DWORD New_Thread() {
    DWORD tid = drv.next_tid;
    drv.next_tid += 4;
    Thread& t = Thread_Of(tid);
    t.pid = drv.next_pid;
    drv.next_pid += 4;
    return tid;
}

void Run_As_Thread(DWORD tid, const std::function<void()>& fn) {
    Thread_Of(tid);
    Thread_Scope scope(tid);
    fn();
}

void Set_Screen(int cx, int cy, RECT work_area) {
    g.screen_cx = cx;
    g.screen_cy = cy;
    g.work_area = work_area;
    Desktop().rc = {0, 0, cx, cy};
}

size_t Timer_Count() {
    return static_cast<size_t>(
        std::count_if(g.timers.begin(), g.timers.end(), [](const Timer& t) { return t.tid == Ui_Tid; }));
}

long Timer_Due_In(HWND h, UINT_PTR id) {
    auto it = std::find_if(g.timers.begin(), g.timers.end(), [&](const Timer& t) { return t.h == h && t.id == id; });
    if (it == g.timers.end()) return -1;
    const uint64_t now = vb::Clock::Ms64();
    return it->due > now ? static_cast<long>(it->due - now) : 0;
}

size_t Hook_Count(int id_hook) {
    if (id_hook < -1 || id_hook >= Hook_Types - 1) return 0;
    const auto& chain = g.hooks[static_cast<size_t>(id_hook + 1)];
    return static_cast<size_t>(
        std::count_if(chain.begin(), chain.end(), [](const Hook& h) { return !h.dead; }));
}

// ---- Snapshot -----------------------------------------------------------------------------------

namespace {

void Snap(HWND h, int depth, std::wstring& out) {
    out += std::wstring(static_cast<size_t>(depth) * 2, L' ');
    out += Window_Line(h);
    out += L'\n';
    if (Wnd* w = Find(h))
        for (HWND k : w->kids) Snap(k, depth + 1, out);
}

}  // namespace

std::wstring Window_Line(HWND h) {
    Wnd* w = Find(h);
    if (!w) return vb::Hex(h) + L" (no window)";
    std::wostringstream os;
    os << vb::Hex(h) << L" \"" << w->cls << L"\" \"" << w->text << L"\"";
    if (w->owner) os << L" owner=" << vb::Hex(w->owner);
    if ((w->style & WS_CHILD) && w->id) os << L" id=" << w->id;
    os << L" [" << w->rc.left << L"," << w->rc.top << L" " << (w->rc.right - w->rc.left) << L"x"
       << (w->rc.bottom - w->rc.top) << L"]";
    os << ((w->style & WS_VISIBLE) ? L" visible" : L" hidden");
    if (w->style & WS_DISABLED) os << L" disabled";
    if (w->style & WS_POPUP) os << L" popup";
    if (w->ex_style & WS_EX_TOPMOST) os << L" topmost";
    if (w->style & WS_MINIMIZE) os << L" minimized";
    if (w->style & WS_MAXIMIZE) os << L" maximized";
    if ((w->ex_style & WS_EX_LAYERED) && w->lwa_flags) {
        os << L" layered";
        if (w->lwa_flags & LWA_ALPHA) os << L" alpha=" << static_cast<int>(w->lwa_alpha);
        if (w->lwa_flags & LWA_COLORKEY) os << L" key=" << vb::Hex(static_cast<long>(w->lwa_key));
    }
    Thread& t = Thread_Of(w->tid);
    if (t.active == h) os << L" active";
    if (t.focus == h) os << L" focus";
    if (g.foreground == h) os << L" foreground";
    if (w->tid != Ui_Tid) os << L" thread=" << vb::Hex(static_cast<long>(w->tid));
    return os.str();
}

std::wstring Desktop_Snapshot() {
    std::wstring out;
    for (HWND k : Desktop().kids) Snap(k, 0, out);
    return out;
}

}  // namespace sim
}  // namespace win32
