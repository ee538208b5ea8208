#include <algorithm>

#include "platform/win32/Win_Impl.h"

namespace win32 {

using namespace impl;

namespace {

int Slot(int type) {
    return type + 1;
}
bool Valid_Type(int type) {
    return type >= -1 && type < Hook_Types - 1;
}

// The next live hook of the chain for the current thread, from position `pos` downwards (the chain
// is kept oldest first; the latest hook is called first).
bool Next_Live(const std::vector<Hook>& chain, size_t& pos) {
    while (pos > 0) {
        --pos;
        const Hook& hk = chain[pos];
        if (!hk.dead && hk.tid == g.cur_tid) return true;
    }
    return false;
}

// Drops removed hooks once no call on the chain is in progress.
void Compact(int type) {
    for (const Hook_Frame& f : g.hook_frames)
        if (f.type == type) return;
    auto& chain = g.hooks[Slot(type)];
    chain.erase(std::remove_if(chain.begin(), chain.end(), [](const Hook& h) { return h.dead; }),
                chain.end());
}

LRESULT Call_From(int type, size_t pos, int code, WPARAM wp, LPARAM lp) {
    auto& chain = g.hooks[Slot(type)];
    if (!Next_Live(chain, pos)) return 0;
    HOOKPROC proc = chain[pos].proc;
    g.hook_frames.push_back({type, pos});
    struct Pop {
        int type;
        ~Pop() {
            g.hook_frames.pop_back();
            Compact(type);
        }
    } pop{type};
    return proc(code, wp, lp);
}

}  // namespace

namespace impl {

bool Has_Hooks(int type) {
    if (!Valid_Type(type)) return false;
    for (const Hook& h : g.hooks[Slot(type)])
        if (!h.dead && h.tid == g.cur_tid) return true;
    return false;
}

LRESULT Call_Hooks(int type, int code, WPARAM wp, LPARAM lp) {
    if (!Valid_Type(type)) return 0;
    return Call_From(type, g.hooks[Slot(type)].size(), code, wp, lp);
}

}  // namespace impl

HHOOK SetWindowsHookExA(int id_hook, HOOKPROC proc, HINSTANCE module, DWORD thread_id) {
    (void)module;
    if (!Valid_Type(id_hook) || !proc) return 0;
    if (g.refuse_hooks != 0) {
        if (g.refuse_hooks > 0) --g.refuse_hooks;
        return 0;
    }
    DWORD tid = thread_id ? thread_id : g.cur_tid;
    if (!g.threads.count(tid)) return 0;
    Hook hk;
    hk.h = g.next_hook;
    g.next_hook += 2;
    hk.proc = proc;
    hk.tid = tid;
    g.hooks[Slot(id_hook)].push_back(hk);
    return hk.h;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    for (int s = 0; s < Hook_Types; ++s) {
        for (Hook& h : g.hooks[s]) {
            if (h.h == hook && !h.dead) {
                h.dead = true;
                Compact(s - 1);
                return TRUE;
            }
        }
    }
    return FALSE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wp, LPARAM lp) {
    (void)hook;
    if (g.hook_frames.empty()) return 0;
    Hook_Frame f = g.hook_frames.back();
    return Call_From(f.type, f.pos, code, wp, lp);
}

}  // namespace win32
