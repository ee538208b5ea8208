// One million messages through the user-interface thread's pump with one WH_GETMESSAGE hook
// installed, as the add-in's message hook sees them in the editor.
#include <benchmark/benchmark.h>

#include "platform/win32/Win_Hook.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_State.h"

using namespace win32;

namespace {

constexpr int Messages = 1'000'000;
// Both counts live at file scope because the hook and the window procedure are plain callbacks
// with no parameter for the benchmark's own data.
long hooked_ = 0;
long handled_ = 0;

// Counts a key message only when it is being removed from the queue, so a peek that leaves it
// there would not count it twice. Every call is passed on to the next hook.
LRESULT Hook(int code, WPARAM wp, LPARAM lp) {
    auto* m = reinterpret_cast<MSG*>(lp);
    if (code == HC_ACTION && wp == PM_REMOVE && m->message == WM_KEYDOWN) ++hooked_;
    return CallNextHookEx(0, code, wp, lp);
}

LRESULT Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_KEYDOWN) {
        ++handled_;
        return 0;
    }
    return DefWindowProcA(h, msg, wp, lp);
}

// Returns the child window, not the top-level one, so the posted keys are dispatched to a child.
HWND Setup() {
    vb::Reset_All_State();
    WNDCLASSA wc;
    wc.lpfnWndProc = &Proc;
    wc.lpszClassName = L"Bench_Pump";
    RegisterClassA(wc);
    HWND top = CreateWindowExA(0, L"Bench_Pump", L"Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600,
                               0, 0, 0, 0);
    return CreateWindowExA(0, L"Bench_Pump", L"", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, top, 1, 0, 0);
}

// Messages posted in bursts of 1000 and drained by DoEvents, as typing and mouse moves arrive.
void BM_Pump_Bursts_With_Hook(benchmark::State& state) {
    HWND h = Setup();
    HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, &Hook, 0, GetCurrentThreadId());
    for (auto _ : state) {
        hooked_ = handled_ = 0;
        for (int burst = 0; burst < Messages / 1000; ++burst) {
            // The last argument packs a repeat count of 1 in its low word and scan code 0x1E above
            // it.
            for (int i = 0; i < 1000; ++i) PostMessageA(h, WM_KEYDOWN, 0x41, 0x001E0001);
            // Draining after each burst keeps at most 1,000 of these keys waiting; 1,000 bursts
            // make the million.
            DoEvents();
        }
        if (hooked_ != Messages || handled_ != Messages) state.SkipWithError("messages lost");
    }
    // A hook left installed beside the next benchmark's would count each key twice.
    UnhookWindowsHookEx(hook);
    state.SetItemsProcessed(state.iterations() * Messages);
}
BENCHMARK(BM_Pump_Bursts_With_Hook)->Unit(benchmark::kMillisecond);

// One message at a time through PeekMessage and DispatchMessage.
void BM_Pump_One_By_One_With_Hook(benchmark::State& state) {
    HWND h = Setup();
    HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, &Hook, 0, GetCurrentThreadId());
    for (auto _ : state) {
        hooked_ = handled_ = 0;
        MSG m;
        for (int i = 0; i < Messages; ++i) {
            PostMessageA(h, WM_KEYDOWN, 0x41, 0x001E0001);
            // Loops until the queue is empty, so other messages, such as a character message from
            // TranslateMessage, don't pile up between keys.
            while (PeekMessageA(&m, 0, 0, 0, PM_REMOVE)) {
                TranslateMessage(&m);
                DispatchMessageA(&m);
            }
        }
        if (hooked_ != Messages) state.SkipWithError("messages lost");
    }
    UnhookWindowsHookEx(hook);
    state.SetItemsProcessed(state.iterations() * Messages);
}
BENCHMARK(BM_Pump_One_By_One_With_Hook)->Unit(benchmark::kMillisecond);

}  // namespace
