// The toolkit's link to the Win32 stand-in: windows for forms and windowed controls, their messages,
// focus and activation, timers, the message pump and the clipboard. Internal to platform/forms.
#pragma once
#include <cstdint>
#include <string>

#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Types.h"
#include "platform/win32/Win_Wnd.h"

namespace forms {
class Control;
class Form;
struct Bitmap;

namespace link {

// Creates the window of a control; its messages go to Control::On_Message and the toolkit's own
// handling. parent 0 makes a top-level window.
long Create(Control& c, const wchar_t* cls, long parent, const std::wstring& text, int x, int y, int w, int h,
            bool visible, bool child);
// A child window that is part of a control (the tool bar's inner window, a list view's header):
// its messages go to the control's On_Part_Message.
long Create_Part(Control& owner, const wchar_t* cls, long parent, int x, int y, int w, int h, bool visible);
// Gives a form's window the frame its border style and menus ask for now (the designer sets the
// style after the window exists; a menu bar has its band while a top-level menu shows).
void Restyle(Form& f);
void Destroy(long hwnd);
void Move(long hwnd, int x, int y, int w, int h);
void Show(long hwnd, bool visible);
void Enable(long hwnd, bool enabled);
void Set_Text(long hwnd, const std::wstring& text);
void Z_Top(long hwnd, bool top);
void Set_Owner(long hwnd, long owner);
void Focus(long hwnd);
long Focus();
void Activate(long hwnd);
long Foreground();
Control* Control_Of(long hwnd);
// The control a part window belongs to, or nullptr.
Control* Part_Owner(long hwnd);

uintptr_t Set_Timer(long hwnd, uintptr_t id, unsigned ms);
void Kill_Timer(long hwnd, uintptr_t id);

// Dispatches one waiting message; false when none waits.
bool Pump_One();
// Waits for the next message as a modal loop does (the clock moves to the next due timer, or the
// platform's idle handler acts) and dispatches it; false when the thread would wait for ever.
bool Wait_One();
int Shift_State();  // vbShiftMask | vbCtrlMask | vbAltMask of the keys held now
bool Button_Down(int vk);
void Cursor_Pos(int& x, int& y);  // screen pixels
void Screen_To_Client(long hwnd, int& x, int& y);
intptr_t Send(long hwnd, unsigned msg, uintptr_t wp, intptr_t lp);

// The platform's message, key and style names, as link::WM_KEYDOWN ...
using namespace win32;
inline constexpr UINT SB_SETBKCOLOR = 0x2001;  // status bar: background colour in lParam

}  // namespace link
}  // namespace forms
