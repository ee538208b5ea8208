// Timers on the virtual clock (runtime/Vb_Clock.h). A timer is due when its interval has passed
// since it was set or last fired; the thread's queue then yields one WM_TIMER for it (never more than
// one at a time, however late it is), when nothing else is waiting. Dispatching that message calls the
// timer's callback, or the window procedure of a window timer without one. Timers fire only when the
// queue is pumped: in DoEvents, GetMessageA, a modal loop, or the driver's Wait.
#pragma once
#include "platform/win32/Win_Types.h"

namespace win32 {

inline constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;  // shorter intervals are raised to this

// With no window: a thread timer. An id of 0 (or one that is not a running thread timer) makes a new
// timer and returns its new id; the id of a running one resets it. With a window: the timer (window,
// id) is made or reset and the id is returned (1 for an id of 0). 0 when refused (see Win_Sim.h).
UINT_PTR SetTimer(HWND h, UINT_PTR id, UINT elapse_ms, TIMERPROC proc);
BOOL KillTimer(HWND h, UINT_PTR id);

// Sleep moves the virtual clock; it delivers nothing (no messages are pumped while a thread sleeps).
void Sleep(DWORD ms);
DWORD timeGetTime();
DWORD GetTickCount();

}  // namespace win32
