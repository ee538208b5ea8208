// Windows hooks on the user-interface thread. Each hook type keeps a chain, the latest hook first.
// CallNextHookEx passes on to the next hook after the one being called (the handle argument is not
// needed to find it, as on the platform), so a hook may remove itself, or another, inside its own
// callback. Hooks run again inside nested pumps (a DoEvents inside a window procedure): a
// WH_GETMESSAGE hook sees every message removed from the queue, in order, at any depth.
#pragma once
#include "platform/win32/Win_Types.h"

namespace win32 {

inline constexpr int WH_MSGFILTER = -1;
inline constexpr int WH_KEYBOARD = 2;
inline constexpr int WH_GETMESSAGE = 3;  // code HC_ACTION, wParam PM_REMOVE or PM_NOREMOVE, lParam MSG*
inline constexpr int WH_CALLWNDPROC = 4;
inline constexpr int WH_CBT = 5;  // codes HCBT_*, see below
inline constexpr int WH_MOUSE = 7;

inline constexpr int HC_ACTION = 0;
inline constexpr int HC_NOREMOVE = 3;

inline constexpr int HCBT_MOVESIZE = 0;
inline constexpr int HCBT_MINMAX = 1;
inline constexpr int HCBT_CREATEWND = 3;   // wParam the new window; a non-zero answer refuses it
inline constexpr int HCBT_DESTROYWND = 4;  // wParam the window
inline constexpr int HCBT_ACTIVATE = 5;    // wParam the window; lParam CBTACTIVATESTRUCT*; non-zero refuses
inline constexpr int HCBT_SETFOCUS = 9;    // wParam the window gaining the focus, lParam the one losing it

struct CBTACTIVATESTRUCT {
    BOOL fMouse = FALSE;
    HWND hWndActive = 0;
};

// `thread_id` 0 or the calling thread's id hooks the user-interface thread; `module` is recorded only.
// Returns 0 for an unknown hook type or, when the driver says so, to refuse.
HHOOK SetWindowsHookExA(int id_hook, HOOKPROC proc, HINSTANCE module, DWORD thread_id);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wp, LPARAM lp);

}  // namespace win32
