// Windows: classes, creation, text, owner and parent, Z-order, styles, rectangles, visibility,
// activation and focus, and the queries the add-in makes of them.
//
// Geometry: every window has a window rectangle in screen pixels; its client area is the window
// rectangle less a non-client frame that follows from the style (see GetSystemMetrics). Coordinates
// given for a child window (CreateWindowExA, MoveWindow, SetWindowPos) are relative to its parent's
// client area, as on the platform.
//
// Z-order: the desktop's children are the top-level windows, topmost first; WS_EX_TOPMOST windows
// stay above the others; owned windows stay above their owner when it is brought to the top.
// GetParent gives the parent of a child window and the owner of a WS_POPUP window (0 otherwise);
// GetAncestor(GA_ROOTOWNER) follows GetParent from the root window as far as it goes.
#pragma once
#include <string>

#include "platform/win32/Win_Types.h"

namespace win32 {

// ---- Styles -------------------------------------------------------------------------------------
inline constexpr LONG WS_OVERLAPPED = 0x00000000L;
inline constexpr LONG WS_POPUP = static_cast<LONG>(0x80000000UL);
inline constexpr LONG WS_CHILD = 0x40000000L;
inline constexpr LONG WS_MINIMIZE = 0x20000000L;
inline constexpr LONG WS_VISIBLE = 0x10000000L;
inline constexpr LONG WS_DISABLED = 0x08000000L;
inline constexpr LONG WS_CLIPSIBLINGS = 0x04000000L;
inline constexpr LONG WS_CLIPCHILDREN = 0x02000000L;
inline constexpr LONG WS_MAXIMIZE = 0x01000000L;
inline constexpr LONG WS_BORDER = 0x00800000L;
inline constexpr LONG WS_DLGFRAME = 0x00400000L;
inline constexpr LONG WS_CAPTION = 0x00C00000L;
inline constexpr LONG WS_VSCROLL = 0x00200000L;
inline constexpr LONG WS_HSCROLL = 0x00100000L;
inline constexpr LONG WS_SYSMENU = 0x00080000L;
inline constexpr LONG WS_THICKFRAME = 0x00040000L;
inline constexpr LONG WS_MINIMIZEBOX = 0x00020000L;
inline constexpr LONG WS_MAXIMIZEBOX = 0x00010000L;
inline constexpr LONG WS_TABSTOP = 0x00010000L;
inline constexpr LONG WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

inline constexpr LONG WS_EX_DLGMODALFRAME = 0x00000001L;
inline constexpr LONG WS_EX_TOPMOST = 0x00000008L;
inline constexpr LONG WS_EX_TRANSPARENT = 0x00000020L;
inline constexpr LONG WS_EX_TOOLWINDOW = 0x00000080L;
inline constexpr LONG WS_EX_WINDOWEDGE = 0x00000100L;
inline constexpr LONG WS_EX_CLIENTEDGE = 0x00000200L;
inline constexpr LONG WS_EX_CONTROLPARENT = 0x00010000L;
inline constexpr LONG WS_EX_APPWINDOW = 0x00040000L;
inline constexpr LONG WS_EX_LAYERED = 0x00080000L;
inline constexpr LONG WS_EX_NOACTIVATE = 0x08000000L;

// Class styles.
inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;

// ---- Window longs -------------------------------------------------------------------------------
inline constexpr int GWL_WNDPROC = -4;
inline constexpr int GWL_HINSTANCE = -6;
inline constexpr int GWL_HWNDPARENT = -8;
inline constexpr int GWL_ID = -12;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int GWL_USERDATA = -21;

// ---- GetWindow, GetAncestor ---------------------------------------------------------------------
inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;
inline constexpr UINT GW_ENABLEDPOPUP = 6;

inline constexpr UINT GA_PARENT = 1;
inline constexpr UINT GA_ROOT = 2;
inline constexpr UINT GA_ROOTOWNER = 3;

// ---- SetWindowPos -------------------------------------------------------------------------------
inline constexpr HWND HWND_TOP = 0;
inline constexpr HWND HWND_BOTTOM = 1;
inline constexpr HWND HWND_TOPMOST = -1;
inline constexpr HWND HWND_NOTOPMOST = -2;

inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_FRAMECHANGED = 0x0020;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline constexpr UINT SWP_NOOWNERZORDER = 0x0200;

// ---- ShowWindow ---------------------------------------------------------------------------------
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_NORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_MAXIMIZE = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;

// ---- Layered windows ----------------------------------------------------------------------------
inline constexpr DWORD LWA_COLORKEY = 0x00000001;
inline constexpr DWORD LWA_ALPHA = 0x00000002;

// ---- System metrics and parameters --------------------------------------------------------------
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXDLGFRAME = 7;
inline constexpr int SM_CYDLGFRAME = 8;
inline constexpr int SM_CYMENU = 15;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;
inline constexpr int SM_CXFIXEDFRAME = 7;
inline constexpr int SM_CYFIXEDFRAME = 8;
inline constexpr int SM_CXSIZEFRAME = 32;
inline constexpr int SM_CYSIZEFRAME = 33;
inline constexpr int SM_CYSMCAPTION = 51;
inline constexpr int SM_CXPADDEDBORDER = 92;

inline constexpr UINT SPI_GETNONCLIENTMETRICS = 0x0029;
inline constexpr UINT SPI_GETWORKAREA = 0x0030;
inline constexpr UINT SPI_GETWHEELSCROLLLINES = 0x0068;
inline constexpr UINT SPI_GETFOREGROUNDLOCKTIMEOUT = 0x2000;
inline constexpr UINT SPI_SETFOREGROUNDLOCKTIMEOUT = 0x2001;
inline constexpr UINT SPIF_UPDATEINIFILE = 0x01;
inline constexpr UINT SPIF_SENDCHANGE = 0x02;

// ---- Classes and creation -----------------------------------------------------------------------
struct WNDCLASSA {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = 0;
    HICON hIcon = 0;
    HCURSOR hCursor = 0;
    HBRUSH hbrBackground = 0;
    const wchar_t* lpszMenuName = nullptr;
    std::wstring lpszClassName;
};

// What WM_CREATE carries in its lParam.
struct CREATESTRUCTA {
    LPARAM lpCreateParams = 0;
    HINSTANCE hInstance = 0;
    HMENU hMenu = 0;
    HWND hwndParent = 0;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    std::wstring lpszName;
    std::wstring lpszClass;
    DWORD dwExStyle = 0;
};

// A class need not be registered: windows of an unregistered class name (the editor's and the
// host's own windows) use DefWindowProcA and the class style CS_DBLCLKS.
ATOM RegisterClassA(const WNDCLASSA& wc);
BOOL UnregisterClassA(const std::wstring& class_name, HINSTANCE inst);
BOOL GetClassInfoA(HINSTANCE inst, const std::wstring& class_name, WNDCLASSA& out);

// `parent` is the parent of a WS_CHILD window and the owner of any other; `menu` is a child's id.
// Sends WM_CREATE; a window procedure answering -1 fails the creation (0 is returned).
HWND CreateWindowExA(DWORD ex_style, const std::wstring& class_name, const std::wstring& window_name,
                     LONG style, int x, int y, int cx, int cy, HWND parent, HMENU menu, HINSTANCE inst,
                     LPARAM param);
// Destroys the window, its children and the windows it owns (WM_DESTROY, then WM_NCDESTROY).
BOOL DestroyWindow(HWND h);
BOOL IsWindow(HWND h);

LRESULT DefWindowProcA(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CallWindowProcA(WNDPROC proc, HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CallWindowProcA(LONG proc, HWND h, UINT msg, WPARAM wp, LPARAM lp);

// ---- Longs: styles, owner, id, window procedure, user data ---------------------------------------
LONG GetWindowLongA(HWND h, int index);
LONG SetWindowLongA(HWND h, int index, LONG value);
LONG SetWindowLongA(HWND h, int index, WNDPROC proc);
// A top-level window's menu bar (0: none) takes SM_CYMENU pixels between the title bar and the
// client area, which moves down with the child windows in it. FALSE for a child window.
BOOL SetMenu(HWND h, HMENU menu);
HMENU GetMenu(HWND h);
LONG SetWindowLongW(HWND h, int index, LONG value);
LONG_PTR GetWindowLongPtrA(HWND h, int index);
LONG_PTR SetWindowLongPtrA(HWND h, int index, LONG_PTR value);

// ---- Text and class -----------------------------------------------------------------------------
// Copy into `buf` (at most max_count - 1 characters and a NUL); the count copied is returned.
int GetWindowTextA(HWND h, std::wstring& buf, int max_count);
int GetWindowTextLengthA(HWND h);
BOOL SetWindowTextA(HWND h, const std::wstring& text);
int GetClassNameA(HWND h, std::wstring& buf, int max_count);

// ---- Finding and walking ------------------------------------------------------------------------
// Top-level windows in Z-order; nullptr matches any class or title.
HWND FindWindowA(const wchar_t* class_name, const wchar_t* window_name);
// Children of `parent` (the desktop when 0) after `child_after` (from the first when 0).
HWND FindWindowExA(HWND parent, HWND child_after, const wchar_t* class_name, const wchar_t* window_name);
HWND GetDesktopWindow();
HWND GetWindow(HWND h, UINT cmd);
HWND GetTopWindow(HWND h);  // 0 = the desktop: the top-level window at the top of the Z-order
HWND GetNextWindow(HWND h, UINT cmd);
HWND GetParent(HWND h);
HWND SetParent(HWND child, HWND new_parent);
HWND GetAncestor(HWND h, UINT flags);
BOOL IsChild(HWND parent, HWND h);
// Every descendant of `parent`, depth first in Z-order; stops when the callback returns FALSE.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lp);
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lp);
// The deepest visible, enabled window under the point (screen pixels), 0 over the bare desktop.
HWND WindowFromPoint(POINT pt);
// The child of `parent` (hidden and disabled ones included) under a point of its client area; the
// parent itself when no child is there, 0 when the point lies outside the parent.
HWND ChildWindowFromPoint(HWND parent, POINT pt);
DWORD GetWindowThreadProcessId(HWND h, DWORD* process_id);
DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();

// ---- Geometry -----------------------------------------------------------------------------------
BOOL GetWindowRect(HWND h, RECT* rc);
BOOL GetClientRect(HWND h, RECT* rc);
BOOL ClientToScreen(HWND h, POINT* pt);
BOOL ScreenToClient(HWND h, POINT* pt);
int MapWindowPoints(HWND from, HWND to, POINT* pts, UINT count);
BOOL MoveWindow(HWND h, int x, int y, int cx, int cy, BOOL repaint);
BOOL SetWindowPos(HWND h, HWND insert_after, int x, int y, int cx, int cy, UINT flags);
BOOL BringWindowToTop(HWND h);
int GetSystemMetrics(int index);
// SPI_GETWORKAREA (pv: RECT*), SPI_GETWHEELSCROLLLINES (pv: UINT*), SPI_GET/SETFOREGROUNDLOCKTIMEOUT
// (get: pv DWORD*; set: the value in pv as an integer, as the platform takes it), SPI_GETNONCLIENTMETRICS
// (pv: NONCLIENTMETRICSA*, declared with the drawing functions).
BOOL SystemParametersInfoA(UINT action, UINT ui_param, void* pv_param, UINT win_ini);
BOOL SystemParametersInfoA(UINT action, UINT ui_param, intptr_t pv_value, UINT win_ini);

// ---- State --------------------------------------------------------------------------------------
BOOL ShowWindow(HWND h, int cmd);
BOOL IsWindowVisible(HWND h);            // its own WS_VISIBLE and every ancestor's
BOOL EnableWindow(HWND h, BOOL enable);  // returns TRUE when the window was disabled before
BOOL IsWindowEnabled(HWND h);
BOOL IsIconic(HWND h);
BOOL IsZoomed(HWND h);
BOOL SetLayeredWindowAttributes(HWND h, COLORREF key, BYTE alpha, DWORD flags);
BOOL GetLayeredWindowAttributes(HWND h, COLORREF* key, BYTE* alpha, DWORD* flags);
BOOL DrawMenuBar(HWND h);
BOOL InvalidateRect(HWND h, const RECT* rc, BOOL erase);
BOOL UpdateWindow(HWND h);

// ---- Activation and focus -----------------------------------------------------------------------
HWND GetForegroundWindow();
// Succeeds when the calling thread owns the foreground window, is attached to its thread, or the
// foreground lock time-out is 0; otherwise the window is left where it is and FALSE is returned.
BOOL SetForegroundWindow(HWND h);
HWND GetActiveWindow();
HWND SetActiveWindow(HWND h);
HWND GetFocus();
HWND SetFocus(HWND h);
HWND GetCapture();
HWND SetCapture(HWND h);
BOOL ReleaseCapture();
BOOL AttachThreadInput(DWORD attach, DWORD attach_to, BOOL do_attach);
BOOL GetCaretPos(POINT* pt);
BOOL SetCaretPos(int x, int y);

}  // namespace win32
