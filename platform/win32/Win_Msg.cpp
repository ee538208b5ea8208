#include <algorithm>

#include "platform/win32/Win_Impl.h"
#include "platform/win32/Win_Timer.h"
#include "runtime/Vb_Clock.h"

namespace win32 {

using namespace impl;

namespace {

bool In_Range(UINT msg, UINT lo, UINT hi) {
    return (lo == 0 && hi == 0) || (msg >= lo && msg <= hi);
}

// The window filter of PeekMessage: 0 any, -1 thread messages only, else the window or its children.
bool Window_Passes(HWND msg_wnd, HWND filter) {
    if (filter == 0) return true;
    if (filter == -1) return msg_wnd == 0;
    return msg_wnd == filter || IsChild(filter, msg_wnd);
}

MSG Make(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    MSG m;
    m.hwnd = h;
    m.message = msg;
    m.wParam = wp;
    m.lParam = lp;
    m.time = vb::Clock::Ms();
    m.pt = g.cursor;
    return m;
}

// Takes the next message for the filter from the thread's queue, or makes a WM_TIMER for a due
// timer. Nothing is removed with PM_NOREMOVE.
bool Take(Thread& t, MSG& out, HWND h, UINT lo, UINT hi, bool remove) {
    auto& q = t.queue;
    if (!q.empty() && h == 0 && lo == 0 && hi == 0) {
        out = q.front();
        if (remove) q.pop_front();
        return true;
    }
    for (auto it = q.begin(); it != q.end(); ++it) {
        if (Window_Passes(it->hwnd, h) && In_Range(it->message, lo, hi)) {
            out = *it;
            if (remove) q.erase(it);
            return true;
        }
    }
    if (t.quit && In_Range(WM_QUIT, lo, hi) && h == 0) {
        out = Make(0, WM_QUIT, static_cast<WPARAM>(t.quit_code), 0);
        if (remove) t.quit = false;
        return true;
    }
    if (!In_Range(WM_TIMER, lo, hi)) return false;
    Timer* tm = Due_Timer(t.tid, h);
    if (!tm) return false;
    out = Make(tm->h, WM_TIMER, tm->id, reinterpret_cast<LPARAM>(tm->proc));
    if (remove) tm->due = vb::Clock::Ms64() + tm->ms;
    return true;
}

}  // namespace

LRESULT SendMessageA(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (h == HWND_BROADCAST) {
        std::vector<HWND> tops = Desktop().kids;
        for (HWND k : tops) Call_Wnd(k, msg, wp, lp);
        return 0;
    }
    return Call_Wnd(h, msg, wp, lp);
}

LRESULT SendMessageW(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    return SendMessageA(h, msg, wp, lp);
}

BOOL PostMessageA(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (h == 0) return PostThreadMessageA(g.cur_tid, msg, wp, lp);
    Wnd* w = Find(h);
    if (!w) return FALSE;
    MSG m = Make(h, msg, wp, lp);
    if (w->tid != Ui_Tid) {
        // A stand-in application's thread is always waiting for input: it handles the message now.
        Thread_Scope scope(w->tid);
        Count_Input(Cur_Thread(), m);
        DispatchMessageA(&m);
        return TRUE;
    }
    Thread_Of(w->tid).queue.push_back(m);
    return TRUE;
}

BOOL PostThreadMessageA(DWORD thread_id, UINT msg, WPARAM wp, LPARAM lp) {
    if (!g.threads.count(thread_id)) return FALSE;
    Thread_Of(thread_id).queue.push_back(Make(0, msg, wp, lp));
    return TRUE;
}

void PostQuitMessage(int exit_code) {
    Thread& t = Cur_Thread();
    t.quit = true;
    t.quit_code = exit_code;
}

BOOL PeekMessageA(MSG* out, HWND h, UINT msg_min, UINT msg_max, UINT remove) {
    Thread& t = Cur_Thread();
    MSG m;
    bool rem = (remove & PM_REMOVE) != 0;
    if (!Take(t, m, h, msg_min, msg_max, rem)) return FALSE;
    if (rem) {
        Count_Input(t, m);
        t.last = m;
    }
    if (Has_Hooks(WH_GETMESSAGE))
        Call_Hooks(WH_GETMESSAGE, HC_ACTION, rem ? PM_REMOVE : PM_NOREMOVE, reinterpret_cast<LPARAM>(&m));
    if (out) *out = m;
    return TRUE;
}

BOOL GetMessageA(MSG* out, HWND h, UINT msg_min, UINT msg_max) {
    for (;;) {
        MSG m;
        if (PeekMessageA(&m, h, msg_min, msg_max, PM_REMOVE)) {
            if (out) *out = m;
            return m.message == WM_QUIT ? FALSE : TRUE;
        }
        uint64_t due = Next_Due();
        if (due != UINT64_MAX) {
            uint64_t now = vb::Clock::Ms64();
            if (due > now) vb::Clock::Advance(due - now);
            Start_Due_Apps();
            continue;
        }
        if (g.idle && g.idle()) continue;
        return -1;
    }
}

BOOL TranslateMessage(const MSG* m) {
    if (!m || (m->message != WM_KEYDOWN && m->message != WM_SYSKEYDOWN)) return FALSE;
    WPARAM vk = m->wParam;
    Thread& t = Cur_Thread();
    bool shift = (t.keys[0x10] & 0x80) != 0;
    bool ctrl = (t.keys[0x11] & 0x80) != 0;
    const MSG& k = t.key_msg;
    if (k.hwnd == m->hwnd && k.message == m->message && k.wParam == m->wParam && k.lParam == m->lParam && k.time == m->time) {
        shift = t.key_shift;
        ctrl = t.key_ctrl;
    }
    wchar_t ch = 0;
    if (ctrl)
        ch = (vk >= 'A' && vk <= 'Z') ? static_cast<wchar_t>(vk - 'A' + 1) : 0;  // Ctrl+A is 1 ...
    else
        ch = Char_Of(vk, shift);
    if (!ch) return FALSE;
    UINT msg = m->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    MSG c = *m;
    c.message = msg;
    c.wParam = ch;
    // The character comes out before anything posted later.
    t.queue.push_front(c);
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* m) {
    if (!m || !m->hwnd) {
        if (m && m->message == WM_TIMER && m->lParam) {
            auto proc = reinterpret_cast<TIMERPROC>(m->lParam);
            bool live = std::any_of(g.timers.begin(), g.timers.end(),
                                    [&](const Timer& t) { return t.proc == proc && t.tid == g.cur_tid; });
            if (live) proc(0, WM_TIMER, m->wParam, m->time);
        }
        return 0;
    }
    if (m->message == WM_TIMER && m->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(m->lParam);
        bool live =
            std::any_of(g.timers.begin(), g.timers.end(), [&](const Timer& t) { return t.proc == proc; });
        if (live) proc(m->hwnd, WM_TIMER, m->wParam, m->time);
        return 0;
    }
    return Call_Wnd(m->hwnd, m->message, m->wParam, m->lParam);
}

DWORD GetQueueStatus(UINT) {
    Thread& t = Cur_Thread();
    return t.queue.empty() ? 0 : 1;
}

BOOL InSendMessage() {
    return FALSE;
}

DWORD GetMessageTime() {
    return Cur_Thread().last.time;
}

LONG GetMessagePos() {
    const MSG& m = Cur_Thread().last;
    return static_cast<LONG>(MAKELPARAM(m.pt.x, m.pt.y));
}

void DoEvents() {
    MSG m;
    while (PeekMessageA(&m, 0, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            // Leave the quit request for the thread's own loop.
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

}  // namespace win32
