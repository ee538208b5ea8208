// Input: the driver's keys, chords, clicks, double clicks, drags and wheel, and the key state the
// receiving code sees.
#include "platform/win32/Win_Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Timer.h"
#include "platform/win32/Win_Wnd.h"
#include "tests/support/Test_Env.h"

using namespace win32;

namespace {

// Lives at namespace scope because window procedures are plain function pointers and can't reach
// the fixture. Recording_Proc and App::Proc both append here, so one vector keeps the order across
// windows.
std::vector<std::wstring> input_log_;

// Turns a message into one log entry. An empty result means the message isn't of interest, and
// Recording_Proc then logs nothing.
std::wstring Describe(UINT msg, WPARAM wp, LPARAM lp) {
    // Worked out for keyboard messages too, where lp holds no position. Only the mouse cases
    // append it.
    std::wstring pt = L" " + std::to_wstring(GET_X_LPARAM(lp)) + L"," + std::to_wstring(GET_Y_LPARAM(lp));
    switch (msg) {
        case WM_LBUTTONDOWN:
            return L"ldown" + pt;
        case WM_LBUTTONUP:
            return L"lup" + pt;
        case WM_LBUTTONDBLCLK:
            return L"ldbl" + pt;
        case WM_RBUTTONDOWN:
            return L"rdown" + pt;
        case WM_RBUTTONUP:
            return L"rup" + pt;
        case WM_MOUSEMOVE:
            // The trailing L tells a move with the left button held from a plain pointer move, so
            // a drag and SetCursorPos give different entries.
            return L"move" + pt + ((wp & MK_LBUTTON) ? L" L" : L"");
        case WM_MOUSEWHEEL:
            return L"wheel " + std::to_wstring(GET_WHEEL_DELTA_WPARAM(wp)) + pt;
        case WM_KEYDOWN:
            return L"down " + std::to_wstring(wp);
        case WM_KEYUP:
            return L"up " + std::to_wstring(wp);
        case WM_SYSKEYDOWN:
            return L"sysdown " + std::to_wstring(wp);
        case WM_SYSKEYUP:
            return L"sysup " + std::to_wstring(wp);
        case WM_CHAR:
            return std::wstring(L"char ") + static_cast<wchar_t>(wp);
        default:
            return {};
    }
}

// Logs before handing on to the default procedure, so anything that procedure passes to a parent
// window appears after this entry.
LRESULT Recording_Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    std::wstring d = Describe(msg, wp, lp);
    if (!d.empty()) {
        // The key state already counts the message being handled.
        if (msg == WM_LBUTTONDBLCLK && GetKeyState(VK_LBUTTON) >= 0) d += L" (button not down!)";
        // The modifier is looked up while the message is handled, so the Ctrl press itself already
        // carries the suffix. Key up entries don't get it.
        if (msg == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0) d += L" +ctrl";
        input_log_.push_back(d);
    }
    return DefWindowProcA(h, msg, wp, lp);
}

class Win_Input : public qt::Test_Env {
protected:
    HWND plain_ = 0;  // class without CS_DBLCLKS
    HWND code_ = 0;   // class with it

    void SetUp() override {
        Test_Env::SetUp();
        input_log_.clear();
        WNDCLASSA dbl;
        // The two classes differ in this style but share the procedure, so a difference between
        // their logs comes from the style.
        dbl.style = CS_DBLCLKS;
        dbl.lpfnWndProc = &Recording_Proc;
        dbl.lpszClassName = L"Quillet_Dbl";
        RegisterClassA(dbl);
        WNDCLASSA single;
        single.lpfnWndProc = &Recording_Proc;
        single.lpszClassName = L"Quillet_Single";
        RegisterClassA(single);
        // The parent also uses Recording_Proc. A wheel message that a child passes up is therefore
        // logged a second time.
        HWND main =
            CreateWindowExA(0, L"Quillet_Single", L"Main", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, 0, 0, 0, 0);
        plain_ =
            CreateWindowExA(0, L"Quillet_Single", L"", WS_CHILD | WS_VISIBLE, 0, 0, 400, 600, main, 1, 0, 0);
        // The children lie side by side, each 400 wide, so client x 5 in this one is screen x 405.
        code_ =
            CreateWindowExA(0, L"Quillet_Dbl", L"", WS_CHILD | WS_VISIBLE, 400, 0, 400, 600, main, 2, 0, 0);
        // Drops whatever creating the windows may have logged, so each test starts from an empty
        // log.
        input_log_.clear();
    }
};

TEST_F(Win_Input, Double_Click_Second_Press_Arrives_As_Dblclk) {
    struct Case {
        const char* name;
        bool dbl_class;
        // The gap between the two clicks. The cases straddle the limit: 500 ms still gives a
        // double click, 501 ms doesn't.
        uint32_t pause_ms;
        // How far the second click moves to the right. A dx of 3 turns 5,6 into 8,6, and the
        // second press arrives as an ordinary one.
        int dx;
        std::vector<std::wstring> expect;
    } cases[] = {
        {"class with CS_DBLCLKS", true, 0, 0, {L"ldown 5,6", L"lup 5,6", L"ldbl 5,6", L"lup 5,6"}},
        {"class without CS_DBLCLKS", false, 0, 0, {L"ldown 5,6", L"lup 5,6", L"ldown 5,6", L"lup 5,6"}},
        {"second click too late", true, 501, 0, {L"ldown 5,6", L"lup 5,6", L"ldown 5,6", L"lup 5,6"}},
        {"second click in time", true, 500, 0, {L"ldown 5,6", L"lup 5,6", L"ldbl 5,6", L"lup 5,6"}},
        {"second click too far away", true, 0, 3, {L"ldown 5,6", L"lup 5,6", L"ldown 8,6", L"lup 8,6"}},
    };
    for (const Case& c : cases) {
        input_log_.clear();
        HWND h = c.dbl_class ? code_ : plain_;
        // The wait is longer than the 500 ms limit. Without it the first press of a case could
        // pair with the last click of the case before.
        sim::Wait(1000);  // forget earlier clicks
        // With no pause and no shift the driver's own double click is used. The other cases build
        // it from two clicks, so both routes are tested.
        if (c.pause_ms == 0 && c.dx == 0) {
            sim::Double_Click(h, 5, 6);
        } else {
            sim::Click(h, 5, 6);
            sim::Wait(c.pause_ms);
            sim::Click(h, 5 + c.dx, 6);
        }
        EXPECT_EQ(input_log_, c.expect) << c.name;
    }
    // A third press after a double click starts a new click.
    input_log_.clear();
    sim::Wait(1000);
    sim::Double_Click(code_, 1, 1);
    sim::Click(code_, 1, 1);
    EXPECT_EQ(input_log_.back(), L"lup 1,1");
    // The full sequence is down, up, double, up, down, up. The entry before last is the third
    // press, which must be ldown and not ldbl.
    EXPECT_EQ(input_log_[input_log_.size() - 2], L"ldown 1,1");
}

TEST_F(Win_Input, Typing_And_Chords_Reach_The_Focus_Window_With_Key_State) {
    // Keystrokes go to the window with the focus, and neither Type_Text nor Press_Chord takes a
    // window.
    SetFocus(code_);
    sim::Type_Text(L"aB;");
    EXPECT_EQ(input_log_, (std::vector<std::wstring>{L"down 65", L"char a", L"up 65",  // a
                                               L"down 16", L"down 66", L"char B", L"up 66",
                                               L"up 16",                              // B with shift
                                               L"down 187", L"char ;", L"up 187"}));  // ; is VK_OEM_PLUS
    input_log_.clear();
    // This character has no key of its own in the simulation, so it travels under key code 229,
    // which Windows uses for input method keys.
    sim::Type_Text(L"表");
    EXPECT_EQ(input_log_, (std::vector<std::wstring>{L"down 229", L"char 表", L"up 229"}));
    input_log_.clear();
    // V is the 22nd letter, so with Ctrl held its character is control code 22, or \x16. The V is
    // pressed and released inside the Ctrl press.
    sim::Press_Chord(L"Ctrl+V");
    EXPECT_EQ(input_log_, (std::vector<std::wstring>{L"down 17 +ctrl", L"down 86 +ctrl", L"char \x16", L"up 86",
                                               L"up 17"}));
    // A chord must release its modifier, or keys typed later would be taken as Ctrl combinations.
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    input_log_.clear();
    // Keys pressed while Alt is down arrive as system key messages, so the entries read sysdown
    // and sysup, and no character follows.
    sim::Press_Chord(L"Alt+F11");
    EXPECT_EQ(input_log_, (std::vector<std::wstring>{L"sysdown 18", L"sysdown 122", L"sysup 122", L"sysup 18"}));
    EXPECT_THROW(sim::Press_Chord(L"Ctrl+Nope"), std::exception);
}

TEST_F(Win_Input, Key_State_Follows_Removed_Messages_And_Async_State_The_Input) {
    SetFocus(code_);
    // With automatic pumping the message would be handled at once, and the moment when the two key
    // states differ couldn't be observed.
    sim::Set_Auto_Pump(false);
    sim::Key_Down(VK_SHIFT);
    EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);  // physically down
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);       // not yet seen by the thread
    sim::Pump();
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    // The general Shift key counts as the left one here, so code that asks for a particular side
    // sees it too.
    EXPECT_LT(GetKeyState(VK_LSHIFT), 0);
    sim::Key_Up(VK_SHIFT);
    sim::Pump();
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    // Caps Lock toggles on each press.
    sim::Press(VK_CAPITAL);
    sim::Pump();
    // The low bit is the toggle and the high bit means held down. A value of exactly 1 says the
    // lock is on and the key is up again.
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 1);
    sim::Press(VK_CAPITAL);
    sim::Pump();
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
}

TEST_F(Win_Input, Drag_Wheel_And_Right_Click) {
    // Two steps split the way of 20,40 into moves of 10,20 each, so the pointer passes 20,30 and
    // ends at 30,50, where the button is released.
    sim::Drag(code_, 10, 10, 30, 50, 2);
    EXPECT_EQ(input_log_,
              (std::vector<std::wstring>{L"ldown 10,10", L"move 20,30 L", L"move 30,50 L", L"lup 30,50"}));
    input_log_.clear();
    sim::Wheel(code_, 5, 5, -WHEEL_DELTA);
    // Wheel positions are on the screen; the default procedure hands the wheel on to the parent.
    EXPECT_EQ(input_log_, (std::vector<std::wstring>{L"wheel -120 405,5", L"wheel -120 405,5"}));
    input_log_.clear();
    // This child sits at the screen origin, so client 1,2 is also screen 1,2, and GetCursorPos can
    // be compared with the clicked point.
    sim::Click(plain_, 1, 2, sim::Button::Right);
    EXPECT_EQ(input_log_, (std::vector<std::wstring>{L"rdown 1,2", L"rup 1,2"}));
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p, (POINT{1, 2}));
    // Moving the pointer shows up as a mouse move in the window under it.
    input_log_.clear();
    // Screen x 450 lies in the right child, which starts at 400, so the move arrives there as
    // 50,20.
    SetCursorPos(450, 20);
    DoEvents();
    EXPECT_EQ(input_log_, (std::vector<std::wstring>{L"move 50,20"}));
}

TEST_F(Win_Input, Keybd_Event_Goes_To_The_Foreground_Program) {
    struct App {
        static LRESULT Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
            // The prefix sets these entries apart from those of Recording_Proc. Logging key
            // presses alone keeps releases and characters out of the expected list.
            if (msg == WM_KEYDOWN) input_log_.push_back(L"app " + Describe(msg, wp, lp));
            return DefWindowProcA(h, msg, wp, lp);
        }
    };
    DWORD tid = sim::New_Thread();
    HWND app = 0;
    // A window belongs to the thread that creates it, so creating it here makes it part of the
    // other program and not of the test's thread.
    sim::Run_As_Thread(tid, [&] {
        app = CreateWindowExA(0, L"XLMAIN", L"Book2", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400, 0, 0,
                              0, 0);
        SetWindowLongA(app, GWL_WNDPROC, &App::Proc);
    });
    sim::Set_Foreground(app);
    keybd_event(VK_CONTROL, 0, 0, 0);
    keybd_event('V', 0, 0, 0);
    keybd_event('V', 0, KEYEVENTF_KEYUP, 0);
    keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
    // The list has app entries alone, which also shows that none of the fixture's own windows
    // received the keys.
    EXPECT_EQ(input_log_, (std::vector<std::wstring>{L"app down 17", L"app down 86"}));
}

}  // namespace
