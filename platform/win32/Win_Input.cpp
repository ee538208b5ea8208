#include "platform/win32/Win_Input.h"

#include <algorithm>

#include "platform/win32/Win_Impl.h"

namespace win32 {

using namespace impl;

namespace {

struct Key_Char {
    BYTE vk;
    wchar_t plain;
    wchar_t shifted;
};

// Character keys of the Japanese (JIS) layout.
constexpr Key_Char Layout[] = {
    {'1', L'1', L'!'},           {'2', L'2', L'"'},
    {'3', L'3', L'#'},           {'4', L'4', L'$'},
    {'5', L'5', L'%'},           {'6', L'6', L'&'},
    {'7', L'7', L'\''},          {'8', L'8', L'('},
    {'9', L'9', L')'},           {'0', L'0', 0},
    {VK_OEM_1, L':', L'*'},      {VK_OEM_PLUS, L';', L'+'},
    {VK_OEM_COMMA, L',', L'<'},  {VK_OEM_MINUS, L'-', L'='},
    {VK_OEM_PERIOD, L'.', L'>'}, {VK_OEM_2, L'/', L'?'},
    {VK_OEM_3, L'@', L'`'},      {VK_OEM_4, L'[', L'{'},
    {VK_OEM_5, L'\\', L'|'},     {VK_OEM_6, L']', L'}'},
    {VK_OEM_7, L'^', L'~'},      {VK_OEM_102, 0, L'_'},
    {VK_SPACE, L' ', L' '},      {VK_RETURN, L'\r', L'\r'},
    {VK_TAB, L'\t', L'\t'},      {VK_BACK, L'\b', L'\b'},
    {VK_ESCAPE, 0x1B, 0x1B},
};

void Set_Key(std::array<BYTE, 256>& keys, BYTE vk, bool down) {
    if (down) {
        if (!(keys[vk] & 0x80)) keys[vk] ^= 0x01;
        keys[vk] |= 0x80;
    } else {
        keys[vk] &= static_cast<BYTE>(~0x80);
    }
    // The generic modifier follows its left-hand key, and the other way round.
    switch (vk) {
        case VK_SHIFT:
            Set_Key(keys, VK_LSHIFT, down);
            break;
        case VK_CONTROL:
            Set_Key(keys, VK_LCONTROL, down);
            break;
        case VK_MENU:
            Set_Key(keys, VK_LMENU, down);
            break;
        default:
            break;
    }
}

SHORT State_Of(const std::array<BYTE, 256>& keys, int vk) {
    if (vk < 0 || vk > 255) return 0;
    BYTE b = keys[static_cast<size_t>(vk)];
    return static_cast<SHORT>(((b & 0x80) ? 0xFF80 : 0) | (b & 0x01));
}

}  // namespace

namespace impl {

wchar_t Char_Of(WPARAM vk, bool shift) {
    if (vk >= 'A' && vk <= 'Z') return static_cast<wchar_t>(shift ? vk : vk + 32);
    for (const Key_Char& k : Layout)
        if (k.vk == vk) return shift ? k.shifted : k.plain;
    return 0;
}

bool Vk_Of(wchar_t ch, BYTE& vk, bool& shift) {
    if (ch >= L'a' && ch <= L'z') {
        vk = static_cast<BYTE>(ch - 32);
        shift = false;
        return true;
    }
    if (ch >= L'A' && ch <= L'Z') {
        vk = static_cast<BYTE>(ch);
        shift = true;
        return true;
    }
    if (ch == L'\\') {  // the yen-sign key types it unshifted
        vk = VK_OEM_5;
        shift = false;
        return true;
    }
    for (const Key_Char& k : Layout) {
        if (k.plain && k.plain == ch) {
            vk = k.vk;
            shift = false;
            return true;
        }
        if (k.shifted && k.shifted == ch) {
            vk = k.vk;
            shift = true;
            return true;
        }
    }
    return false;
}

void Count_Input(Thread& t, const MSG& m) {
    switch (m.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            Set_Key(t.keys, static_cast<BYTE>(m.wParam), true);
            t.key_msg = m;
            t.key_shift = (t.keys[VK_SHIFT] & 0x80) != 0;
            t.key_ctrl = (t.keys[VK_CONTROL] & 0x80) != 0;
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            Set_Key(t.keys, static_cast<BYTE>(m.wParam), false);
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            Set_Key(t.keys, VK_LBUTTON, true);
            break;
        case WM_LBUTTONUP:
            Set_Key(t.keys, VK_LBUTTON, false);
            break;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            Set_Key(t.keys, VK_RBUTTON, true);
            break;
        case WM_RBUTTONUP:
            Set_Key(t.keys, VK_RBUTTON, false);
            break;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            Set_Key(t.keys, VK_MBUTTON, true);
            break;
        case WM_MBUTTONUP:
            Set_Key(t.keys, VK_MBUTTON, false);
            break;
        default:
            break;
    }
}

void Inject_Key(BYTE vk, bool up) {
    bool was_down = (g.async_keys[vk] & 0x80) != 0;
    Set_Key(g.async_keys, vk, !up);
    HWND target = 0;
    if (Wnd* fg = Find(g.foreground)) {
        Thread& t = Thread_Of(fg->tid);
        target = t.focus ? t.focus : t.active;
        if (!target) target = g.foreground;
    } else {
        Thread& t = Thread_Of(Ui_Tid);
        target = t.focus ? t.focus : t.active;
    }
    if (!target) return;
    bool alt = (g.async_keys[VK_MENU] & 0x80) != 0;
    bool ctrl = (g.async_keys[VK_CONTROL] & 0x80) != 0;
    bool sys = (vk == VK_MENU || vk == VK_F10 || alt) && !ctrl;
    UINT msg = up ? (sys ? WM_SYSKEYUP : WM_KEYUP) : (sys ? WM_SYSKEYDOWN : WM_KEYDOWN);
    uint32_t lp = 1u | (static_cast<uint32_t>(vk) << 16);
    if (up)
        lp |= 0xC0000000u;
    else if (was_down)
        lp |= 0x40000000u;
    PostMessageA(target, msg, vk, static_cast<LPARAM>(lp));
}

}  // namespace impl

SHORT GetKeyState(int vk) {
    return State_Of(Cur_Thread().keys, vk);
}
SHORT GetAsyncKeyState(int vk) {
    return State_Of(g.async_keys, vk);
}

BOOL GetKeyboardState(BYTE* keys256) {
    if (!keys256) return FALSE;
    std::copy(Cur_Thread().keys.begin(), Cur_Thread().keys.end(), keys256);
    return TRUE;
}

void keybd_event(BYTE vk, BYTE scan, DWORD flags, uintptr_t extra_info) {
    (void)scan;
    (void)extra_info;
    Inject_Key(vk, (flags & KEYEVENTF_KEYUP) != 0);
}

BOOL GetCursorPos(POINT* pt) {
    if (!pt) return FALSE;
    *pt = g.cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    x = std::clamp(x, 0, g.screen_cx - 1);
    y = std::clamp(y, 0, g.screen_cy - 1);
    if (g.cursor == POINT{x, y}) return TRUE;
    g.cursor = {x, y};
    Thread& ui = Thread_Of(Ui_Tid);
    HWND target = ui.capture ? ui.capture : WindowFromPoint(g.cursor);
    if (target) {
        POINT c = g.cursor;
        ScreenToClient(target, &c);
        WPARAM mk = 0;
        if (g.async_keys[VK_LBUTTON] & 0x80) mk |= MK_LBUTTON;
        if (g.async_keys[VK_RBUTTON] & 0x80) mk |= MK_RBUTTON;
        if (g.async_keys[VK_MBUTTON] & 0x80) mk |= MK_MBUTTON;
        if (g.async_keys[VK_SHIFT] & 0x80) mk |= MK_SHIFT;
        if (g.async_keys[VK_CONTROL] & 0x80) mk |= MK_CONTROL;
        PostMessageA(target, WM_MOUSEMOVE, mk, MAKELPARAM(c.x, c.y));
    }
    return TRUE;
}

UINT GetDoubleClickTime() {
    return 500;
}

HCURSOR LoadCursorA(HINSTANCE inst, long cursor_id) {
    if (inst == 0) return cursor_id;
    return 0x00060000 + cursor_id;
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR old = g.cursor_shape;
    g.cursor_shape = cursor;
    return old;
}

HCURSOR GetCursor() {
    return g.cursor_shape;
}

}  // namespace win32
