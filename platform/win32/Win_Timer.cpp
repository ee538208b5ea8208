#include "platform/win32/Win_Timer.h"

#include <algorithm>
#include <climits>

#include "platform/win32/Win_Impl.h"
#include "runtime/Vb_Clock.h"

namespace win32 {

using namespace impl;

namespace impl {

Timer* Due_Timer(DWORD tid, HWND filter) {
    uint64_t now = vb::Clock::Ms64();
    Timer* best = nullptr;
    for (Timer& t : g.timers) {
        if (t.tid != tid || t.due > now) continue;
        bool passes = filter == 0 || (filter == -1 ? t.h == 0 : (t.h == filter || IsChild(filter, t.h)));
        if (!passes) continue;
        if (!best || t.due < best->due || (t.due == best->due && t.seq < best->seq)) best = &t;
    }
    return best;
}

void Kill_Window_Timers(HWND h) {
    auto& ts = g.timers;
    ts.erase(std::remove_if(ts.begin(), ts.end(), [h](const Timer& t) { return t.h == h; }), ts.end());
}

uint64_t Next_Due() {
    uint64_t best = UINT64_MAX;
    for (const Timer& t : g.timers)
        if (t.tid == g.cur_tid) best = std::min(best, t.due);
    return best;
}

}  // namespace impl

UINT_PTR SetTimer(HWND h, UINT_PTR id, UINT elapse_ms, TIMERPROC proc) {
    if (h && !Find(h)) return 0;
    if (g.refuse_timers != 0) {
        if (g.refuse_timers > 0) --g.refuse_timers;
        return 0;
    }
    UINT ms = std::max(elapse_ms, USER_TIMER_MINIMUM);
    uint64_t due = vb::Clock::Ms64() + ms;
    auto it = std::find_if(g.timers.begin(), g.timers.end(),
                           [&](const Timer& t) { return t.h == h && t.id == id && (h != 0 || id != 0); });
    if (it != g.timers.end()) {
        it->ms = ms;
        it->proc = proc;
        it->due = due;
        return h ? (id ? id : 1) : id;
    }
    Timer t;
    t.h = h;
    t.id = h ? id : g.next_timer_id++;
    t.ms = ms;
    t.proc = proc;
    t.due = due;
    t.seq = g.timer_seq++;
    t.tid = h ? Find(h)->tid : g.cur_tid;
    g.timers.push_back(t);
    return h ? (id ? id : 1) : t.id;
}

BOOL KillTimer(HWND h, UINT_PTR id) {
    auto it = std::find_if(g.timers.begin(), g.timers.end(),
                           [&](const Timer& t) { return t.h == h && t.id == id; });
    if (it == g.timers.end()) return FALSE;
    g.timers.erase(it);
    // A WM_TIMER of this timer that is still waiting in the queue goes with it.
    auto& q = Cur_Thread().queue;
    q.erase(
        std::remove_if(q.begin(), q.end(),
                       [&](const MSG& m) { return m.message == WM_TIMER && m.hwnd == h && m.wParam == id; }),
        q.end());
    return TRUE;
}

void Sleep(DWORD ms) {
    vb::Clock::Advance(ms);
    Start_Due_Apps();
}
DWORD timeGetTime() {
    return vb::Clock::Ms();
}
DWORD GetTickCount() {
    return vb::Clock::Ms();
}

}  // namespace win32
