// Messages, the queue, hooks and timers.
#include "platform/win32/Win_Msg.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win32/Win_Hook.h"
#include "platform/win32/Win_Raii.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Timer.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Clock.h"
#include "tests/support/Test_Env.h"

using namespace win32;

namespace {

// Hooks, window procedures and timer callbacks all append here, so the log shows how their calls
// interleave.
std::vector<std::wstring> msg_log_;
// Get_Msg_Hook needs its own handle to pass a message on, and a plain callback can get it only
// from a variable like this.
HHOOK hook_ = 0;
HWND wnd_ = 0;

std::wstring Name(UINT msg, WPARAM wp) {
    switch (msg) {
        case WM_TIMER:
            return L"timer " + std::to_wstring(wp);
        case WM_USER:
            return L"user " + std::to_wstring(wp);
        case WM_KEYDOWN:
            return L"keydown " + std::to_wstring(wp);
        default:
            return L"msg " + std::to_wstring(msg);
    }
}

// For this hook type lp points to the message just fetched, and wp says whether it was removed.
// Peeks aren't logged, so a message peeked at and then taken appears once.
LRESULT Get_Msg_Hook(int code, WPARAM wp, LPARAM lp) {
    auto* m = reinterpret_cast<MSG*>(lp);
    if (code == HC_ACTION && wp == PM_REMOVE) msg_log_.push_back(L"hook " + Name(m->message, m->wParam));
    return CallNextHookEx(hook_, code, wp, lp);
}

// Handles user message 1 by posting 2 and 3 and pumping them in a nested DoEvents.
LRESULT Nesting_Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_USER) {
        // Logged before the nested pump starts, so the entry for message 1 comes ahead of
        // everything handled inside it.
        msg_log_.push_back(L"proc " + Name(msg, wp));
        // Messages other than 1 are logged and answered straight away, so the nesting goes one
        // level deep and ends.
        if (wp == 1) {
            PostMessageA(h, WM_USER, 2, 0);
            PostMessageA(h, WM_USER, 3, 0);
            // Returns when the queue is empty. It handles not only 2 and 3 but also anything that
            // was already waiting.
            DoEvents();
            msg_log_.push_back(L"nested pump done");
        }
        return 0;
    }
    return DefWindowProcA(h, msg, wp, lp);
}

class Win_Msg : public qt::Test_Env {
protected:
    void SetUp() override {
        Test_Env::SetUp();
        msg_log_.clear();
        hook_ = 0;
        WNDCLASSA wc;
        wc.lpfnWndProc = &Nesting_Proc;
        wc.lpszClassName = L"Quillet_Msg";
        RegisterClassA(wc);
        wnd_ = CreateWindowExA(0, L"Quillet_Msg", L"M", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0,
                               0, 0, 0);
    }
};

TEST_F(Win_Msg, Get_Message_Hook_Sees_Messages_In_Order_Inside_A_Nested_Pump) {
    hook_ = SetWindowsHookExA(WH_GETMESSAGE, &Get_Msg_Hook, 0, GetCurrentThreadId());
    ASSERT_NE(hook_, 0);
    PostMessageA(wnd_, WM_USER, 1, 0);
    // Posted before message 1 is handled, so 4 stands ahead of 2 and 3 in the queue and is taken
    // first by the nested pump.
    PostMessageA(wnd_, WM_USER, 4, 0);
    DoEvents();
    EXPECT_EQ(msg_log_,
              (std::vector<std::wstring>{
                  L"hook user 1", L"proc user 1",  // outer pump
                  L"hook user 4", L"proc user 4",  // the nested pump takes what waits first
                  L"hook user 2", L"proc user 2", L"hook user 3", L"proc user 3", L"nested pump done"}));
    // The nested pump took everything, so the outer one finds nothing more to do when message 1
    // returns.
    EXPECT_EQ(sim::Queue_Length(), 0u);
}

TEST_F(Win_Msg, Hook_Can_Change_A_Message_And_Peek_Without_Removal_Is_Shown_As_Such) {
    struct Local {
        static LRESULT Hook(int code, WPARAM wp, LPARAM lp) {
            auto* m = reinterpret_cast<MSG*>(lp);
            msg_log_.push_back(wp == PM_REMOVE ? L"remove" : L"peek");
            // lp points to the message the caller is about to receive, so a write here changes
            // what PeekMessageA hands back: 5 goes in and 6 comes out.
            if (m->message == WM_USER && m->wParam == 5) m->wParam = 6;  // the hook rewrites the message
            return CallNextHookEx(0, code, wp, lp);
        }
    };
    hook_ = SetWindowsHookExA(WH_GETMESSAGE, &Local::Hook, 0, 0);
    PostMessageA(wnd_, WM_USER, 5, 0);
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, 0, 0, 0, PM_NOREMOVE));
    // A peek without removal leaves the message waiting, and the hook runs again when it's really
    // taken.
    EXPECT_EQ(sim::Queue_Length(), 1u);
    ASSERT_TRUE(PeekMessageA(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, 6u);
    EXPECT_EQ(msg_log_, (std::vector<std::wstring>{L"peek", L"remove"}));
    EXPECT_FALSE(PeekMessageA(&m, 0, 0, 0, PM_REMOVE));
}

// Each hook keeps its own handle, because CallNextHookEx uses it to find where the chain
// continues.
HHOOK first_ = 0;
HHOOK second_ = 0;

LRESULT Self_Removing_Hook(int code, WPARAM wp, LPARAM lp) {
    msg_log_.push_back(L"second");
    UnhookWindowsHookEx(second_);  // removes itself, then still passes the message on
    // The handle has just been removed, yet the chain must still go on to Staying_Hook for this
    // same message.
    return CallNextHookEx(second_, code, wp, lp);
}

LRESULT Staying_Hook(int code, WPARAM wp, LPARAM lp) {
    msg_log_.push_back(L"first");
    return CallNextHookEx(first_, code, wp, lp);
}

TEST_F(Win_Msg, Hook_Removes_Itself_In_Its_Callback_And_The_Chain_Goes_On) {
    first_ = SetWindowsHookExA(WH_GETMESSAGE, &Staying_Hook, 0, 0);
    second_ = SetWindowsHookExA(WH_GETMESSAGE, &Self_Removing_Hook, 0, 0);  // latest is called first
    PostMessageA(wnd_, WM_USER, 7, 0);
    PostMessageA(wnd_, WM_USER, 8, 0);
    DoEvents();
    // Message 7 passes both hooks, the newer one first. By message 8 the newer one is gone, so
    // only the older one logs before the procedure.
    EXPECT_EQ(msg_log_,
              (std::vector<std::wstring>{L"second", L"first", L"proc user 7", L"first", L"proc user 8"}));
    EXPECT_EQ(sim::Hook_Count(WH_GETMESSAGE), 1u);
    // Removing a hook a second time fails, while the older hook is still installed and can be
    // removed normally.
    EXPECT_FALSE(UnhookWindowsHookEx(second_));
    EXPECT_TRUE(UnhookWindowsHookEx(first_));
    // The count covers one installation, so the next attempt returns 0 and the one after it
    // succeeds.
    sim::Refuse_Hooks(1);
    EXPECT_EQ(SetWindowsHookExA(WH_GETMESSAGE, &Staying_Hook, 0, 0), 0);
    EXPECT_NE(SetWindowsHookExA(WH_GETMESSAGE, &Staying_Hook, 0, 0), 0);
}

HHOOK msg_cbt_ = 0;
// The window to centre on. It must be set before the hook is installed, since the hook gets only
// the box being activated.
HWND msg_centre_on_ = 0;

// Centres a window as it's activated and then removes itself, so it acts on one window. Other hook
// codes are passed on without using up the hook.
LRESULT Cbt_Centre_Hook(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_ACTIVATE) {
        HWND box = static_cast<HWND>(wp);
        RECT o, r;
        GetWindowRect(msg_centre_on_, &o);
        GetWindowRect(box, &r);
        int w = r.right - r.left, h = r.bottom - r.top;
        // Adding both edges before halving gives the centre with one division: (0 + 300 - 100) / 2
        // is 100 and (0 + 200 - 50) / 2 is 75. The flags keep the size, so the zero width and
        // height are ignored, and no further activation starts from inside the hook.
        SetWindowPos(box, 0, (o.left + o.right - w) / 2, (o.top + o.bottom - h) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        UnhookWindowsHookEx(msg_cbt_);
        // For this hook code zero lets the activation proceed, and a nonzero result would prevent
        // it.
        return 0;
    }
    return CallNextHookEx(msg_cbt_, code, wp, lp);
}

TEST_F(Win_Msg, Cbt_Hook_Sees_The_Activation_Of_A_New_Window_Once) {
    msg_centre_on_ = wnd_;  // 0,0 300x200
    msg_cbt_ = SetWindowsHookExA(WH_CBT, &Cbt_Centre_Hook, 0, GetCurrentThreadId());
    // Activation happens during creation, so the box asked for at 500,500 has already been moved
    // when this call returns.
    HWND box = CreateWindowExA(0, L"#32770", L"Box", WS_POPUP | WS_CAPTION | WS_VISIBLE, 500, 500, 100, 50,
                               wnd_, 0, 0, 0);
    RECT r;
    GetWindowRect(box, &r);
    EXPECT_EQ(r, (RECT{100, 75, 200, 125}));
    EXPECT_EQ(sim::Hook_Count(WH_CBT), 0u);
    EXPECT_EQ(GetActiveWindow(), box);
}

// The id of the running timer, or 0 once the third tick has ended the series.
UINT_PTR restart_id_ = 0;
int ticks_ = 0;

void Restarting_Timer(HWND, UINT msg, UINT_PTR id, DWORD time) {
    ASSERT_EQ(msg, WM_TIMER);
    ++ticks_;
    msg_log_.push_back(L"tick " + std::to_wstring(time));
    // Timers repeat until killed. Without this the old timer would go on ticking beside the new
    // one.
    KillTimer(0, id);
    // Each new interval counts from the tick that starts it, so ticks come at 100, 350 and 600 ms,
    // and the third starts no more.
    restart_id_ = ticks_ < 3 ? SetTimer(0, 0, 250, &Restarting_Timer) : 0;
}

TEST_F(Win_Msg, Timer_Callback_Kills_And_Restarts_Itself) {
    restart_id_ = SetTimer(0, 0, 100, &Restarting_Timer);
    ASSERT_NE(restart_id_, 0u);
    UINT_PTR first = restart_id_;
    sim::Wait(99);
    EXPECT_TRUE(msg_log_.empty());
    sim::Wait(1);
    EXPECT_EQ(msg_log_, (std::vector<std::wstring>{L"tick 100"}));
    EXPECT_NE(restart_id_, first);  // every start with id 0 is a new timer
    // Runs the clock to 1100 ms. A fourth tick would have come at 850, so its absence shows that
    // the series ended.
    sim::Wait(1000);
    EXPECT_EQ(msg_log_, (std::vector<std::wstring>{L"tick 100", L"tick 350", L"tick 600"}));
    EXPECT_EQ(sim::Timer_Count(), 0u);
    // This timer was killed in its own first tick, so killing it again must fail.
    EXPECT_FALSE(KillTimer(0, first));
}

// Leaves the timer running, so repeats and intervals can be observed. The id and time in the entry
// show which timer fired and when it was delivered.
void Counting_Timer(HWND, UINT, UINT_PTR id, DWORD time) {
    msg_log_.push_back(L"t" + std::to_wstring(id) + L"@" + std::to_wstring(time));
}

TEST_F(Win_Msg, Timers_Fire_Only_When_Pumped_And_Never_Pile_Up) {
    UINT_PTR a = SetTimer(0, 0, 100, &Counting_Timer);
    // Sleep moves time without pumping: one late tick, not five.
    Sleep(500);
    EXPECT_TRUE(msg_log_.empty());
    DoEvents();
    // The tick carries the time of delivery, 500, and not the time it first fell due, 100.
    EXPECT_EQ(msg_log_, (std::vector<std::wstring>{L"t" + std::to_wstring(a) + L"@500"}));
    msg_log_.clear();
    // Resetting a running thread timer by its id keeps the id and starts the interval again.
    sim::Wait(50);
    // The clock stands at 550 here, so the new interval ends at 850. Had the old schedule
    // survived, a tick would have come during the next wait.
    EXPECT_EQ(SetTimer(0, a, 300, &Counting_Timer), a);
    sim::Wait(299);
    EXPECT_TRUE(msg_log_.empty());
    EXPECT_EQ(sim::Timer_Due_In(0, a), 1);
    sim::Wait(1);
    EXPECT_EQ(msg_log_.size(), 1u);
    EXPECT_EQ(sim::Timer_Due_In(0, a), 300) << "the next tick is one interval after the last";
    // A window timer without a callback goes to the window procedure; the window takes it along.
    struct Local {
        static LRESULT Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
            if (msg == WM_TIMER) msg_log_.push_back(L"wm_timer " + std::to_wstring(wp));
            return DefWindowProcA(h, msg, wp, lp);
        }
    };
    HWND w = CreateWindowExA(0, L"Static", L"", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, 0);
    SetWindowLongA(w, GWL_WNDPROC, &Local::Proc);
    // For a window timer the caller picks the id and gets it back, unlike thread timers started
    // with id 0.
    EXPECT_EQ(SetTimer(w, 42, 5, nullptr), 42u);  // raised to the 10 ms minimum
    KillTimer(0, a);
    // -1 stands for a timer that doesn't exist, which keeps it distinct from 0 ms left.
    EXPECT_EQ(sim::Timer_Due_In(0, a), -1);
    msg_log_.clear();
    sim::Wait(25);
    // In 25 ms a 10 ms timer fires at 10 and 20. With the requested 5 ms there would have been
    // five ticks.
    EXPECT_EQ(msg_log_, (std::vector<std::wstring>{L"wm_timer 42", L"wm_timer 42"}));
    // No KillTimer is called for timer 42. Destroying its window must remove it, and the count of
    // 0 checks that.
    DestroyWindow(w);
    EXPECT_EQ(sim::Timer_Count(), 0u);
}

TEST_F(Win_Msg, SetTimer_Refuses_When_Told) {
    sim::Refuse_Timers(1);
    EXPECT_EQ(SetTimer(0, 0, 100, &Counting_Timer), 0u);
    EXPECT_NE(SetTimer(0, 0, 100, &Counting_Timer), 0u);
    // A negative count goes on refusing, for thread timers and window timers alike, until it's set
    // back to 0.
    sim::Refuse_Timers(-1);
    EXPECT_EQ(SetTimer(0, 0, 100, &Counting_Timer), 0u);
    EXPECT_EQ(SetTimer(wnd_, 1, 100, nullptr), 0u);
    sim::Refuse_Timers(0);
    EXPECT_NE(SetTimer(wnd_, 1, 100, nullptr), 0u);
}

TEST_F(Win_Msg, Get_Message_Waits_For_The_Next_Timer_And_Ends_On_Quit) {
    struct Local {
        static void Quit_Tick(HWND, UINT, UINT_PTR id, DWORD) {
            KillTimer(0, id);
            PostQuitMessage(3);
        }
    };
    SetTimer(0, 0, 700, &Local::Quit_Tick);
    MSG m;
    int loops = 0;
    BOOL r;
    // The result is compared with 0 because GetMessageA returns -1 on failure, which a plain truth
    // test would take for a message.
    while ((r = GetMessageA(&m, 0, 0, 0)) > 0) {
        DispatchMessageA(&m);
        ++loops;
    }
    EXPECT_EQ(r, 0);
    EXPECT_EQ(m.wParam, 3u);
    // Only the timer message passes through the loop. The quit message makes GetMessageA return 0,
    // and its code 3 is left in wParam.
    EXPECT_EQ(loops, 1);
    // Waiting moved the simulated clock straight to the time the timer was due.
    EXPECT_EQ(vb::Clock::Ms(), 700u);
    // Nothing left to wait for and no idle handler: the loop would hang, so GetMessage fails.
    EXPECT_EQ(GetMessageA(&m, 0, 0, 0), -1);
    // With an idle handler (the host reading its next command) the loop goes on with what it makes.
    int asked = 0;
    // Asked when nothing is left to wait for. The first call posts a message and the second posts
    // the quit that ends the loop, and returning true says there is something to fetch.
    sim::Set_Idle_Handler([&] {
        if (++asked == 1) {
            PostMessageA(wnd_, WM_USER, 5, 0);
            return true;
        }
        PostQuitMessage(0);
        return true;
    });
    while (GetMessageA(&m, 0, 0, 0) > 0) DispatchMessageA(&m);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(msg_log_, (std::vector<std::wstring>{L"proc user 5"}));
    // The handler refers to the local counter, so it must be taken out before the test returns.
    sim::Set_Idle_Handler(nullptr);
}

TEST_F(Win_Msg, Posting_To_A_Missing_Window_Fails_And_Its_Messages_Go_With_It) {
    // No window has this handle, so posting reports failure, while sending gives 0 as its result.
    EXPECT_FALSE(PostMessageA(0x12345, WM_USER, 0, 0));
    EXPECT_EQ(SendMessageA(0x12345, WM_USER, 0, 0), 0);
    PostMessageA(wnd_, WM_USER, 9, 0);
    // The message is still queued when its window goes. It must be dropped with the window and not
    // handed to a procedure later.
    DestroyWindow(wnd_);
    EXPECT_EQ(sim::Queue_Length(), 0u);
}

}  // namespace

namespace {

// Changes no behaviour. The tests need only its address, to see which procedure is installed.
LRESULT Raii_Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    return DefWindowProcA(h, msg, wp, lp);
}

TEST_F(Win_Msg, Owners_Free_Hooks_Timers_Subclassing_And_Gdi_Objects) {
    LONG original = GetWindowLongA(wnd_, GWL_WNDPROC);
    try {
        // The owners are declared inside the try block, so the throw destroys them before the
        // handler runs, and the counts after it show what they released.
        Unique_Hook hook(SetWindowsHookExA(WH_GETMESSAGE, &Get_Msg_Hook, 0, 0));
        Unique_Timer timer(0, SetTimer(0, 0, 100, &Counting_Timer));
        Subclass sub(wnd_, &Raii_Proc);
        Unique_Gdi_Object brush(CreateSolidBrush(RGB(1, 2, 3)));
        EXPECT_EQ(sim::Hook_Count(WH_GETMESSAGE), 1u);
        EXPECT_EQ(sim::Timer_Count(), 1u);
        EXPECT_EQ(sim::Gdi_Object_Count(), 1u);
        // The subclass has to remember the procedure it replaced, because that is what it puts
        // back at the end.
        EXPECT_EQ(sub.Prev(), original);
        throw std::runtime_error("error path");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(sim::Hook_Count(WH_GETMESSAGE), 0u);
    EXPECT_EQ(sim::Timer_Count(), 0u);
    EXPECT_EQ(sim::Gdi_Object_Count(), 0u);
    EXPECT_EQ(GetWindowLongA(wnd_, GWL_WNDPROC), original);
    // A later subclassing keeps its place when an earlier one ends first.
    {
        // Held by pointer so it can end before the inner one. Ordinary scope order would always
        // end the inner one first.
        auto outer = std::make_unique<Subclass>(wnd_, &Raii_Proc);
        Subclass inner(wnd_, &Nesting_Proc);
        // Putting the original procedure back here would cut out the inner subclass, so the outer
        // one must leave the window's current procedure alone.
        outer.reset();
        EXPECT_EQ(GetWindowLongA(wnd_, GWL_WNDPROC), AddressOf(&Nesting_Proc));
    }
}

}  // namespace
