// Internal state of the stand-in platform, shared by its source files only (not for callers).
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/Win_Hook.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Wnd.h"

namespace win32::impl {

inline constexpr HWND Desktop_Hwnd = 0x10010;
inline constexpr HWND Hwnd_Step = 2;
inline constexpr DWORD Ui_Tid = 0x1A2C;
inline constexpr DWORD Ui_Pid = 0x0F10;

struct Wnd {
    HWND h = 0;
    std::wstring cls;
    std::wstring text;
    LONG style = 0;
    LONG ex_style = 0;
    HWND parent = 0;  // the desktop for a top-level window
    HWND owner = 0;
    LONG id = 0;
    WNDPROC proc = nullptr;
    LONG_PTR user = 0;
    HINSTANCE inst = 0;
    UINT cls_style = 0;
    RECT rc;  // window rectangle in screen pixels
    DWORD tid = Ui_Tid;
    DWORD pid = Ui_Pid;
    std::vector<HWND> kids;  // Z-order, top first
    COLORREF lwa_key = 0;
    BYTE lwa_alpha = 255;
    DWORD lwa_flags = 0;
    HMENU menu = 0;  // a top-level window's menu bar (SetMenu)
    bool dying = false;
};

struct Timer {
    HWND h = 0;
    UINT_PTR id = 0;
    UINT ms = 0;
    TIMERPROC proc = nullptr;
    uint64_t due = 0;
    uint64_t seq = 0;  // creation order, for timers due at the same moment
    DWORD tid = Ui_Tid;
};

struct Hook {
    HHOOK h = 0;
    HOOKPROC proc = nullptr;
    DWORD tid = Ui_Tid;
    bool dead = false;
};

// One call in progress on a hook chain: CallNextHookEx goes on from `pos`.
struct Hook_Frame {
    int type = 0;
    size_t pos = 0;
};

struct Thread {
    DWORD tid = 0;
    DWORD pid = 0;
    std::deque<MSG> queue;
    bool quit = false;
    int quit_code = 0;
    std::array<BYTE, 256> keys{};  // key state as of the messages removed so far
    HWND active = 0;
    HWND focus = 0;
    HWND capture = 0;
    POINT caret;
    MSG last;  // the message last removed (GetMessageTime, GetMessagePos)
    // The key last pressed, with Shift and Ctrl as they were then: TranslateMessage makes its character
    // from them, though a hook may have pumped the keys let go since.
    MSG key_msg{};
    bool key_shift = false, key_ctrl = false;
    int send_depth = 0;
};

inline constexpr int Hook_Types = 16;  // WH_MSGFILTER (-1) .. 14

struct World {
    std::vector<std::unique_ptr<Wnd>> wnds;     // by (handle - desktop) / step; empty once destroyed
    std::map<std::wstring, WNDCLASSA> classes;  // key: class name folded to upper case
    std::map<DWORD, Thread> threads;
    DWORD cur_tid = Ui_Tid;
    HWND foreground = 0;
    std::vector<std::pair<DWORD, DWORD>> attached;  // AttachThreadInput pairs
    DWORD fg_lock_ms = 200000;
    std::vector<Timer> timers;
    uint64_t timer_seq = 0;
    UINT_PTR next_timer_id = 0x7FF0;
    std::array<std::vector<Hook>, Hook_Types> hooks;
    std::vector<Hook_Frame> hook_frames;
    HHOOK next_hook = 0x00050001;
    std::array<BYTE, 256> async_keys{};  // physical key state
    POINT cursor;
    HCURSOR cursor_shape = 0;
    int screen_cx = 1920;
    int screen_cy = 1080;
    RECT work_area{0, 0, 1920, 1040};
    UINT wheel_lines = 3;
    // Double-click tracking of the mouse driver.
    UINT last_click_msg = 0;
    HWND last_click_wnd = 0;
    uint64_t last_click_ms = 0;
    POINT last_click_pt;
    bool last_click_was_dbl = false;
    // Failure switches.
    int refuse_timers = 0;  // SetTimer refuses this many calls (-1: all)
    int refuse_hooks = 0;
    std::function<bool()> idle;
};

extern World g;

Wnd* Find(HWND h);  // live window or nullptr
Wnd& Desktop();
Thread& Cur_Thread();
Thread& Thread_Of(DWORD tid);
HWND Root_Of(HWND h);                      // GA_ROOT
std::wstring Fold(const std::wstring& s);  // upper-case ASCII, for class names and titles

// Calls the window procedure chain of h (DefWindowProcA when it has none), on the window's thread.
LRESULT Call_Wnd(HWND h, UINT msg, WPARAM wp, LPARAM lp);
// Calls the hooks of a type for the current thread; returns the first hook's answer (0 with none).
LRESULT Call_Hooks(int type, int code, WPARAM wp, LPARAM lp);
bool Has_Hooks(int type);

// Key state bookkeeping when an input message is removed from the queue.
void Count_Input(Thread& t, const MSG& m);
// The Japanese keyboard layout: the character of a key, and the key (with shift) of a character.
wchar_t Char_Of(WPARAM vk, bool shift);
bool Vk_Of(wchar_t ch, BYTE& vk, bool& shift);
// Key input as the system makes it: physical state, then a message to the keyboard's target.
void Inject_Key(BYTE vk, bool up);
// Pumps after driver input unless switched off.
void Auto_Pump();

// Timers: the first due timer of the thread matching the window filter, or nullptr.
Timer* Due_Timer(DWORD tid, HWND filter);
void Kill_Window_Timers(HWND h);
uint64_t Next_Due();  // the earliest due time of any timer of the UI thread; UINT64_MAX with none

// Activation helpers shared by windows and the driver.
void Activate(HWND h, bool mouse);
void On_Window_Gone(HWND h);

// Drawing state of a window that is gone: its pixel surface and device contexts.
void Drop_Window_Surface(HWND h);

// Started applications whose main window is due by now get it (called whenever time moves).
void Start_Due_Apps();

// An item list standing for a folder path (shell functions, folder dialog).
long New_Pidl(const std::wstring& path);

// Runs fn with `tid` as the current thread.
class Thread_Scope {
public:
    explicit Thread_Scope(DWORD tid) : saved_(g.cur_tid) { g.cur_tid = tid; }
    ~Thread_Scope() { g.cur_tid = saved_; }
    Thread_Scope(const Thread_Scope&) = delete;
    Thread_Scope& operator=(const Thread_Scope&) = delete;

private:
    DWORD saved_;
};

}  // namespace win32::impl
