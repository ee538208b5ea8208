// The driver of the stand-in platform: what a test or the host program uses to move time, make
// input the way a person would, switch failures on, and look at the desktop. Each area keeps its
// own observations next to its functions (the clipboard in Win_Clip.h, message boxes and dialogs in
// Win_Dlg.h, drawing in Win_Gdi.h, programs in Win_Proc.h), all in namespace win32::sim.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/win32/Win_Types.h"

namespace win32::sim {

// ---- Time and the message loop ------------------------------------------------------------------
// Runs the user-interface thread's queue until it is empty (DoEvents).
void Pump();
// Lets `ms` pass: the clock moves from one due timer to the next, and the queue is pumped at each
// step and at the end, so every timer fires as often as it would have.
void Wait(uint32_t ms);
// Asked when GetMessageA would wait for ever (no message, no timer); returns true when it made
// something happen. The host uses it to read its next command.
void Set_Idle_Handler(std::function<bool()> handler);
// Input functions below pump the queue after they inject, as the editor's own loop would; switch
// that off to look at the queue before it runs.
void Set_Auto_Pump(bool on);
size_t Queue_Length();

// ---- Keyboard -----------------------------------------------------------------------------------
// Keys go to the focus window of the foreground thread (the active window when nothing has it).
void Key_Down(BYTE vk);
void Key_Up(BYTE vk);
void Press(BYTE vk);  // down and up
// A chord such as L"Ctrl+Shift+F5", L"Alt+F11", L"Ctrl+V", L"Enter", L"Shift+Tab": modifiers are
// held in order, the key pressed, the modifiers let go in reverse order. Key names: a letter or
// digit, a character of the keyboard (";", "@", "[" ...), F1..F24, Enter, Tab, Esc, Space, Back,
// Delete, Insert, Home, End, PgUp, PgDn, Left, Right, Up, Down, Apps. Unknown names raise error 5.
void Press_Chord(std::wstring_view chord);
// The chord's key pressed `count` times with its modifiers held down throughout (Ctrl held while B
// is pressed three times), the queue pumped after each press.
void Press_Chord(std::wstring_view chord, long count);
// Types text as key presses (shift held where the keyboard needs it); characters without a key
// (Japanese text) arrive as WM_CHAR behind VK_PROCESSKEY, as from the input method. CR or LF is Enter.
void Type_Text(std::wstring_view text);

// ---- Mouse (client coordinates of the window given) ---------------------------------------------
enum class Button { Left, Right, Middle };
void Move_Mouse(HWND h, int x, int y);
void Mouse_Down(HWND h, int x, int y, Button b = Button::Left);
void Mouse_Up(HWND h, int x, int y, Button b = Button::Left);
void Click(HWND h, int x, int y, Button b = Button::Left);
// A click that never makes a double click with the one before it, however soon after it comes (a
// person who clicked somewhere else in between).
void Click_Alone(HWND h, int x, int y, Button b = Button::Left);
// A press and release on the window's scroll bar that moves nothing: an inactive window is activated
// as under any press, with no mouse message to the window, and the next click stands alone.
void Press_Scroll_Bar(HWND h);
// Two clicks with no time between: the second press arrives as WM_xBUTTONDBLCLK when the window's
// class has CS_DBLCLKS (as a plain press otherwise), followed by its release.
void Double_Click(HWND h, int x, int y, Button b = Button::Left);
// Press at the start, moves in `steps` even steps, release at the end.
void Drag(HWND h, int x1, int y1, int x2, int y2, int steps = 4, Button b = Button::Left);
// WM_MOUSEWHEEL to the window with the pointer at the point; delta in WHEEL_DELTA units (120 = one
// notch away from the user).
void Wheel(HWND h, int x, int y, int delta);
// The user clicks the title bar's close button (WM_SYSCOMMAND SC_CLOSE: the window gets WM_CLOSE,
// which destroys it unless its procedure keeps it).
void Close_Window(HWND h);
// The user brings a window (of any thread) to the front, as with a click on its task-bar button.
void Set_Foreground(HWND h);

// ---- Failures -----------------------------------------------------------------------------------
// SetTimer (SetWindowsHookExA) returns 0 for the next `count` calls; -1 refuses until switched off
// with 0.
void Refuse_Timers(int count);
void Refuse_Hooks(int count);

// ---- The world ----------------------------------------------------------------------------------
// A new thread of a new process (a stand-in application); windows it creates belong to it.
DWORD New_Thread();
// Runs fn as that thread (windows created inside belong to it).
void Run_As_Thread(DWORD tid, const std::function<void()>& fn);
void Set_Screen(int cx, int cy, RECT work_area);
size_t Timer_Count();  // running timers of the user-interface thread
// Milliseconds until the timer (window and id; 0 and the id for a thread timer) is next due, 0 when
// it is due now, -1 when no such timer runs.
long Timer_Due_In(HWND h, UINT_PTR id);
size_t Hook_Count(int id_hook);

// Text snapshot of the desktop: every top-level window in Z-order, its children indented below it.
// One line each: handle, class, caption, owner, rectangle, the flags visible / disabled / topmost /
// active / focus / foreground, and the thread when it is not the user-interface thread.
std::wstring Desktop_Snapshot();
std::wstring Window_Line(HWND h);

}  // namespace win32::sim
