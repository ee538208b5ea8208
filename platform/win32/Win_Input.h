// Keyboard and mouse state, cursors and synthetic key input. The thread's key state (GetKeyState)
// follows the input messages the thread has removed from its queue, the message being dispatched
// included; the physical state (GetAsyncKeyState) follows the input as it happens. Input is made by
// keybd_event and by the driver (Win_Sim.h); it goes to the focus window of the foreground thread.
#pragma once
#include "platform/win32/Win_Types.h"

namespace win32 {

// ---- Virtual keys -------------------------------------------------------------------------------
inline constexpr BYTE VK_LBUTTON = 0x01;
inline constexpr BYTE VK_RBUTTON = 0x02;
inline constexpr BYTE VK_CANCEL = 0x03;
inline constexpr BYTE VK_MBUTTON = 0x04;
inline constexpr BYTE VK_BACK = 0x08;
inline constexpr BYTE VK_TAB = 0x09;
inline constexpr BYTE VK_RETURN = 0x0D;
inline constexpr BYTE VK_SHIFT = 0x10;
inline constexpr BYTE VK_CONTROL = 0x11;
inline constexpr BYTE VK_MENU = 0x12;
inline constexpr BYTE VK_PAUSE = 0x13;
inline constexpr BYTE VK_CAPITAL = 0x14;
inline constexpr BYTE VK_KANA = 0x15;
inline constexpr BYTE VK_KANJI = 0x19;
inline constexpr BYTE VK_ESCAPE = 0x1B;
inline constexpr BYTE VK_CONVERT = 0x1C;
inline constexpr BYTE VK_NONCONVERT = 0x1D;
inline constexpr BYTE VK_SPACE = 0x20;
inline constexpr BYTE VK_PRIOR = 0x21;
inline constexpr BYTE VK_NEXT = 0x22;
inline constexpr BYTE VK_END = 0x23;
inline constexpr BYTE VK_HOME = 0x24;
inline constexpr BYTE VK_LEFT = 0x25;
inline constexpr BYTE VK_UP = 0x26;
inline constexpr BYTE VK_RIGHT = 0x27;
inline constexpr BYTE VK_DOWN = 0x28;
inline constexpr BYTE VK_SNAPSHOT = 0x2C;
inline constexpr BYTE VK_INSERT = 0x2D;
inline constexpr BYTE VK_DELETE = 0x2E;
inline constexpr BYTE VK_HELP = 0x2F;
inline constexpr BYTE VK_LWIN = 0x5B;
inline constexpr BYTE VK_RWIN = 0x5C;
inline constexpr BYTE VK_APPS = 0x5D;
inline constexpr BYTE VK_NUMPAD0 = 0x60;
inline constexpr BYTE VK_MULTIPLY = 0x6A;
inline constexpr BYTE VK_ADD = 0x6B;
inline constexpr BYTE VK_SEPARATOR = 0x6C;
inline constexpr BYTE VK_SUBTRACT = 0x6D;
inline constexpr BYTE VK_DECIMAL = 0x6E;
inline constexpr BYTE VK_DIVIDE = 0x6F;
inline constexpr BYTE VK_F1 = 0x70;  // VK_F1 + n - 1 is Fn, up to F24
inline constexpr BYTE VK_F2 = 0x71;
inline constexpr BYTE VK_F3 = 0x72;
inline constexpr BYTE VK_F4 = 0x73;
inline constexpr BYTE VK_F5 = 0x74;
inline constexpr BYTE VK_F6 = 0x75;
inline constexpr BYTE VK_F7 = 0x76;
inline constexpr BYTE VK_F8 = 0x77;
inline constexpr BYTE VK_F9 = 0x78;
inline constexpr BYTE VK_F10 = 0x79;
inline constexpr BYTE VK_F11 = 0x7A;
inline constexpr BYTE VK_F12 = 0x7B;
inline constexpr BYTE VK_NUMLOCK = 0x90;
inline constexpr BYTE VK_SCROLL = 0x91;
inline constexpr BYTE VK_LSHIFT = 0xA0;
inline constexpr BYTE VK_RSHIFT = 0xA1;
inline constexpr BYTE VK_LCONTROL = 0xA2;
inline constexpr BYTE VK_RCONTROL = 0xA3;
inline constexpr BYTE VK_LMENU = 0xA4;
inline constexpr BYTE VK_RMENU = 0xA5;
// Character keys of the Japanese keyboard layout (unshifted / shifted).
inline constexpr BYTE VK_OEM_1 = 0xBA;       // : *
inline constexpr BYTE VK_OEM_PLUS = 0xBB;    // ; +
inline constexpr BYTE VK_OEM_COMMA = 0xBC;   // , <
inline constexpr BYTE VK_OEM_MINUS = 0xBD;   // - =
inline constexpr BYTE VK_OEM_PERIOD = 0xBE;  // . >
inline constexpr BYTE VK_OEM_2 = 0xBF;       // / ?
inline constexpr BYTE VK_OEM_3 = 0xC0;       // @ `
inline constexpr BYTE VK_OEM_4 = 0xDB;       // [ {
inline constexpr BYTE VK_OEM_5 = 0xDC;       // \ |
inline constexpr BYTE VK_OEM_6 = 0xDD;       // ] }
inline constexpr BYTE VK_OEM_7 = 0xDE;       // ^ ~
inline constexpr BYTE VK_OEM_102 = 0xE2;     // \ _
inline constexpr BYTE VK_PROCESSKEY = 0xE5;  // a character that came through the input method

// Negative while the key is down; bit 0 is the toggle state (Caps Lock, Num Lock ...).
SHORT GetKeyState(int vk);
SHORT GetAsyncKeyState(int vk);
BOOL GetKeyboardState(BYTE* keys256);

inline constexpr DWORD KEYEVENTF_EXTENDEDKEY = 0x0001;
inline constexpr DWORD KEYEVENTF_KEYUP = 0x0002;
void keybd_event(BYTE vk, BYTE scan, DWORD flags, uintptr_t extra_info);

// ---- Mouse and cursor ---------------------------------------------------------------------------
BOOL GetCursorPos(POINT* pt);
// Moves the pointer; the window under it gets a WM_MOUSEMOVE, as after a real move.
BOOL SetCursorPos(int x, int y);
UINT GetDoubleClickTime();  // 500 ms on the virtual clock

inline constexpr long IDC_ARROW = 32512;
inline constexpr long IDC_IBEAM = 32513;
inline constexpr long IDC_WAIT = 32514;
inline constexpr long IDC_CROSS = 32515;
inline constexpr long IDC_UPARROW = 32516;
inline constexpr long IDC_SIZENWSE = 32642;
inline constexpr long IDC_SIZENESW = 32643;
inline constexpr long IDC_SIZEWE = 32644;
inline constexpr long IDC_SIZENS = 32645;
inline constexpr long IDC_SIZEALL = 32646;
inline constexpr long IDC_NO = 32648;
inline constexpr long IDC_HAND = 32649;
inline constexpr long IDC_APPSTARTING = 32650;

// A system cursor's handle is its IDC_ number; other resources get a handle of their own.
HCURSOR LoadCursorA(HINSTANCE inst, long cursor_id);
inline HCURSOR LoadCursor(HINSTANCE inst, long cursor_id) {
    return LoadCursorA(inst, cursor_id);
}
HCURSOR SetCursor(HCURSOR cursor);  // returns the previous one
HCURSOR GetCursor();

}  // namespace win32
