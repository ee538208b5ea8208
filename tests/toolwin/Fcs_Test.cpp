// The focus timer: its interval and start/stop idiom, the tick that hands the active tool window
// its turn, the focus check that decides whether and how the window refreshes, and the pauses of
// long and modal work.
#include <gtest/gtest.h>

#include "core/Mod_Main_Sta.h"
#include "hooks/Mod_Hook.h"
#include "platform/vbe/Vbe_Sim.h"
#include "analysis/Mod_Ref.h"
#include "platform/vbe/Vbe_Sim.h"
#include "core/Mod_Service.h"
#include "platform/vbe/Vbe_Sim.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Timer.h"
#include "runtime/Vb_Clock.h"
#include "tests/toolwin/Tol_Env.h"
#include "toolwin/Mod_Form_Prj.h"

namespace {

// Opens probe tool windows, lets simulated time run for one timer interval and reads the probes'
// counters to see what the focus tick did. Open leaves the window in front with its first tick
// already spent, so a following wait of Ivl() covers one more tick. Before that wait a test stages
// its scene through the foreground window, the mouse position and flags in Mod_Main. Tck_Cnt,
// Ifm_Cnt, Bld_Cnt and Pos_Cnt are compared with values taken just before, and Lst_Fcs gives the
// focus code of the tick. Several case loops call TearDown and SetUp themselves so that no case
// inherits timers or flags from the one before.
class Fcs : public tw::Tol_Env {
protected:
    // Opens a probe window and waits until the first tick has passed, as a user would see it.
    tw::Frm_Probe& Open(const std::wstring& name) {
        Mod_Form::Set_Dva_Frm(name, false);
        win32::sim::Set_Foreground(tw::Probe(name).hWnd());
        // Waiting here ends exactly on a tick, which the tests that count milliseconds rely on.
        // The interval is worked out at this point, so a test that changes FTime does it before
        // calling Open.
        win32::sim::Wait(static_cast<uint32_t>(Ivl()));
        return tw::Probe(name);
    }
    static long Ivl() { return Mod_Form::Get_Fcs_Ivl(); }
};

TEST_F(Fcs, Interval_Comes_From_The_Setting_Times_100_Plus_50) {
    struct Case {
        const char* name;
        long setting, ms;
    } cases[] = {{"default", 3, 350}, {"shortest", 1, 150}, {"one second", 10, 1050}};
    for (const auto& c : cases) {
        // The comma joins both calls into the body of the if. The first case uses the fixture that
        // was already set up for the test.
        if (&c != &cases[0]) TearDown(), SetUp();
        // A running timer keeps the interval it was started with, so each case needs a stopped
        // timer and its setting written before the window opens.
        Mod_SysInf::SysInfA.FTime = c.setting;
        auto& f = Open(L"Frm_Probe");
        const long ticks = f.Tck_Cnt;
        // Open ended on a tick, so the count starts from there: with setting 3, 349 ms bring no
        // tick and the 350th brings it.
        win32::sim::Wait(static_cast<uint32_t>(c.ms - 1));
        EXPECT_EQ(f.Tck_Cnt, ticks) << c.name << ": not yet";
        win32::sim::Wait(1);
        EXPECT_EQ(f.Tck_Cnt, ticks + 1) << c.name << ": the first tick";
        win32::sim::Wait(static_cast<uint32_t>(c.ms));
        EXPECT_EQ(f.Tck_Cnt, ticks + 2) << c.name << ": and every interval after it";
    }
}

TEST_F(Fcs, Start_And_Stop_Report_The_Previous_State_And_Never_Make_A_Second_Timer) {
    EXPECT_FALSE(Mod_Form::Set_Timer(false)) << "stopping a stopped timer";
    EXPECT_EQ(Mod_Main::MPs_FcsTmr, 0);
    EXPECT_FALSE(Mod_Form::Set_Timer(true));
    const long id = Mod_Main::MPs_FcsTmr;
    ASSERT_NE(id, 0);
    const size_t timers = win32::sim::Timer_Count();
    // The changed setting would give a second start a reason to build a new timer. The unchanged
    // id and timer count show that the running one is left alone.
    Mod_SysInf::SysInfA.FTime = 10;
    EXPECT_TRUE(Mod_Form::Set_Timer(true)) << "starting a running timer";
    EXPECT_EQ(Mod_Main::MPs_FcsTmr, id) << "it keeps its id and interval";
    EXPECT_EQ(win32::sim::Timer_Count(), timers);
    EXPECT_TRUE(Mod_Form::Set_Timer(false));
    EXPECT_EQ(Mod_Main::MPs_FcsTmr, 0);
    EXPECT_EQ(win32::sim::Timer_Count(), timers - 1);
}

TEST_F(Fcs, Interval_That_Overflows_Or_A_Refused_Timer_Leaves_It_Stopped_And_A_Later_Start_Works) {
    Mod_SysInf::SysInfA.FTime = 30000000;  // 3,000,000,050 ms does not fit a Long
    // 30,000,000 * 100 + 50 is above the Long limit of 2,147,483,647. The caller sees no error,
    // just a timer id that stays 0.
    EXPECT_FALSE(Mod_Form::Set_Timer(true));
    EXPECT_EQ(Mod_Main::MPs_FcsTmr, 0);
    Mod_SysInf::SysInfA.FTime = 3;
    // Only one creation is refused, so the later start can succeed without any reset.
    win32::sim::Refuse_Timers(1);
    EXPECT_FALSE(Mod_Form::Set_Timer(true));
    EXPECT_EQ(Mod_Main::MPs_FcsTmr, 0) << "refused by the system: counts as stopped";
    // False is the state before the call, stopped, and not a sign of failure. Whether the start
    // worked shows only in the timer id.
    EXPECT_FALSE(Mod_Form::Set_Timer(true));
    EXPECT_NE(Mod_Main::MPs_FcsTmr, 0) << "the next start tries again";
}

// With the editor in front and the mouse moved onto the tool window, the focus check gives it the
// focus (code 1) and the window refreshes: it rebuilds only when the module or procedure differs.
TEST_F(Fcs, Tick_Rebuilds_Only_When_The_Caret_Reaches_Another_Procedure_Or_Module) {
    auto& f = Open(L"Frm_Probe");
    ASSERT_EQ(f.Shown, L"Module1.A1");
    struct Case {
        const char* name;
        const wchar_t* module;
        long line;
        long rebuilt;
        const wchar_t* shown;
    } cases[] = {{"same procedure", L"Module1", 3, 0, L"Module1.A1"},
                 {"another procedure", L"Module1", 7, 1, L"Module1.A2"},
                 {"another module", L"Module2", 4, 1, L"Module2.B1"},
                 {"back to the declarations", L"Module2", 1, 1, L"Module2.%Declare"}};
    for (const auto& c : cases) {
        Caret(c.module, c.line);
        // Code 1 needs both conditions together: the editor in front and the mouse over the tool
        // window.
        win32::sim::Set_Foreground(Mod_Main::MMn_VBIWHd);
        Mouse_Over(f.hWnd());
        Cur_Tol(&f);
        const long ifm = f.Ifm_Cnt, bld = f.Bld_Cnt;
        win32::sim::Wait(static_cast<uint32_t>(Ivl()));
        EXPECT_EQ(f.Lst_Fcs, 1) << c.name;
        // A refresh and a rebuild are counted apart. Every case refreshes once, including the
        // first, which rebuilds nothing.
        EXPECT_EQ(f.Ifm_Cnt, ifm + 1) << c.name;
        EXPECT_EQ(f.Bld_Cnt - bld, c.rebuilt) << c.name;
        EXPECT_EQ(f.Shown, c.shown) << c.name;
    }
}

TEST_F(Fcs, Tick_Refreshes_The_Window_In_Front_Only_After_The_Code_Was_Edited) {
    auto& f = Open(L"Frm_Probe");
    win32::sim::Set_Foreground(f.hWnd());
    Mouse_Over(f.hWnd());
    const long ifm = f.Ifm_Cnt;
    win32::sim::Wait(static_cast<uint32_t>(Ivl()));
    EXPECT_EQ(f.Lst_Fcs, 0);
    EXPECT_EQ(f.Ifm_Cnt, ifm) << "up to date: nothing to do";
    p->Set_Code(L"Module1", L"Sub A1()\n    x = 10\nEnd Sub");
    Mod_Ref::MRf_ChgMdl.Add(L"Module1", L"Module1");  // what the edit recorder does after an edit
    // The tool window is already in front, so the focus code stays 0 and gives no reason to
    // refresh. The flag being off is what makes this tick do it.
    Mod_Main::MMn_UpdFlg = false;
    win32::sim::Set_Foreground(f.hWnd());
    win32::sim::Wait(static_cast<uint32_t>(Ivl()));
    EXPECT_EQ(f.Ifm_Cnt, ifm + 1);
    EXPECT_TRUE(Mod_Main::MMn_UpdFlg);
    EXPECT_EQ(Mod_Ref::MRf_MdlTbl.Item(L"Module1").Mem.Count(), 2) << "the refresh analysed the edit";
}

TEST_F(Fcs, Mouse_Back_Over_The_Code_Hands_The_Focus_To_The_Editor_And_Refreshes_Nothing) {
    auto& f = Open(L"Frm_Probe");
    win32::sim::Set_Foreground(f.hWnd());
    Mouse_Over(Mod_Main::MMn_VBIWHd);
    win32::RECT r{};
    win32::GetWindowRect(Mod_Main::MMn_VBIWHd, &r);
    // This replaces the position set by Mouse_Over with a point 20 pixels in from the editor's
    // left and bottom edges, which the tool window does not cover.
    win32::SetCursorPos(r.left + 20, r.bottom - 20);  // beside the tool window, over the code
    // With the flag off a refresh is due, so an unchanged Ifm_Cnt shows that focus code 2 holds it
    // back.
    Mod_Main::MMn_UpdFlg = false;
    const long ifm = f.Ifm_Cnt;
    win32::sim::Wait(static_cast<uint32_t>(Ivl()));
    EXPECT_EQ(f.Lst_Fcs, 2);
    EXPECT_EQ(f.Ifm_Cnt, ifm);
    EXPECT_EQ(win32::GetForegroundWindow(), Mod_Main::MMn_VBIWHd);
}

// A tick acts by the window's kind: the structure list refreshes only when it has just been given
// the focus and keeps its rows in view on every other tick, the comparison refreshes on any focus code
// but 0 and never sets the up-to-date flag, the others refresh when the flag is off or on focus code
// 1 and, like the variables view, keep their rows in view when the focus went back to the editor.
// Code the analysis has not read (queued by the hook-switch tick after keys typed while the message
// hook was off, which no focus code follows) refreshes the structure list and the comparison too.
TEST_F(Fcs, Each_Kind_Refreshes_And_Keeps_Its_Rows_In_View_By_Its_Own_Rule) {
    // The scene values index codes, refreshed and kept, so all of them must keep the same order.
    // The structure list's {1, 0, 0, 0, 1}, for example, means a refresh when given the focus and
    // when unread code is queued.
    enum Scene { Given_Focus, In_Front_Flag_Off, In_Front_Up_To_Date, Back_To_The_Code, In_Front_Code_Unread };
    const long codes[] = {1, 0, 0, 2, 0};
    struct Case {
        const char* name;
        Mod_Form::Tick_Rule tck;
        Mod_Form::List_Rule lst;
        long refreshed[5];
        long kept[5];
    } cases[] = {
        {"refresh when the flag is off or on code 1", Mod_Form::Tick_Rule::Flag_Or_Focus, Mod_Form::List_Rule::Never,
         {1, 1, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {"structure list: code 1 only, rows every other tick", Mod_Form::Tick_Rule::Focus_Only,
         Mod_Form::List_Rule::Always, {1, 0, 0, 0, 1}, {0, 0, 0, 1, 0}},
        {"comparison: any code but 0", Mod_Form::Tick_Rule::Any_Focus, Mod_Form::List_Rule::Never, {1, 0, 0, 0, 1},
         {0, 0, 0, 0, 0}},
        {"variables view: rows when the focus went back", Mod_Form::Tick_Rule::Flag_Or_Focus,
         Mod_Form::List_Rule::Focus_Back, {1, 1, 0, 0, 0}, {0, 0, 0, 1, 0}},
    };
    for (const auto& c : cases) {
        if (&c != &cases[0]) TearDown(), SetUp();
        // Takes a copy of the registered kind, changes its rules and registers it again under the
        // same name. This comes before Open so that the window is opened with the changed rules.
        Mod_Form::Tol_Knd k = *Mod_Form::Get_Tol_Knd(L"Frm_Probe");
        k.Tick = c.tck;
        k.List = c.lst;
        // The comparison is the one kind that leaves the flag alone after a refresh, and the flag
        // check further down uses this value.
        k.Up_To_Date = c.tck != Mod_Form::Tick_Rule::Any_Focus;
        Mod_Form::Reg_Tol_Frm(k);
        auto& f = Open(L"Frm_Probe");
        for (int s = Given_Focus; s <= In_Front_Code_Unread; ++s) {
            win32::sim::Set_Foreground(s == Given_Focus ? Mod_Main::MMn_VBIWHd : f.hWnd());
            Mouse_Over(f.hWnd());
            if (s == Given_Focus) Cur_Tol(&f);
            if (s == Back_To_The_Code) {
                win32::RECT r{};
                win32::GetWindowRect(Mod_Main::MMn_VBIWHd, &r);
                win32::SetCursorPos(r.left + 20, r.bottom - 20);  // beside the tool window, over the code
            }
            // The flag starts on for the up-to-date scene and for the unread-code scene. In the
            // latter the queued module is then the only reason to refresh, so a kind that goes by
            // the flag stays idle.
            Mod_Main::MMn_UpdFlg = s == In_Front_Up_To_Date || s == In_Front_Code_Unread;
            // This scene comes last because it changes the module, and a kind that does not
            // refresh leaves the entry in the queue.
            if (s == In_Front_Code_Unread) {
                p->Set_Code(L"Module1", L"Sub A1()\n    x = 10\nEnd Sub");
                Mod_Ref::MRf_ChgMdl.Add(L"Module1", L"Module1");
            }
            const long ifm = f.Ifm_Cnt, pos = f.Pos_Cnt;
            win32::sim::Wait(static_cast<uint32_t>(Ivl()));
            ASSERT_EQ(f.Lst_Fcs, codes[s]) << c.name << " scene " << s;
            EXPECT_EQ(f.Ifm_Cnt - ifm, c.refreshed[s]) << c.name << " scene " << s;
            EXPECT_EQ(f.Pos_Cnt - pos, c.kept[s]) << c.name << " scene " << s;
            // The unread-code scene is left out because it starts with the flag on, so the flag
            // could not show whether the refresh had set it.
            if (c.refreshed[s] && s != In_Front_Code_Unread) { EXPECT_EQ(Mod_Main::MMn_UpdFlg, k.Up_To_Date) << c.name << " scene " << s; }
            if (s == In_Front_Code_Unread) {
                // A refresh must empty the queue. For the kinds that do not refresh in this scene,
                // the one queued module has to be waiting still.
                EXPECT_EQ(Mod_Ref::MRf_ChgMdl.Count(), c.refreshed[s] ? 0 : 1) << c.name << ": the refresh read the queued code";
            }
        }
    }
}

TEST_F(Fcs, Focus_Check_Switches_To_The_Tool_Window_Under_The_Mouse_Only_With_The_Size_Adjustment) {
    struct Case {
        const char* name;
        uint8_t adjust_off;
        bool switched;
    } cases[] = {{"adjustment on", 0, true}, {"adjustment off", 1, false}};
    for (const auto& c : cases) {
        if (&c != &cases[0]) TearDown(), SetUp();
        Mod_SysInf::SysInfA.WinDs[0] = 1;
        // The setting is inverted: 0 means the adjustment is on and 1 turns it off.
        Mod_SysInf::SysInfA.WinRS = c.adjust_off;
        auto& a = Open(L"Frm_Probe");
        // Opened second, so this window is the active one while the mouse will be over the first.
        auto& b = Open(L"Frm_Probe2");
        ASSERT_EQ(Mod_Main::MMn_ActTol, &b) << c.name;
        win32::sim::Set_Foreground(Mod_Main::MMn_VBIWHd);
        Mouse_Over(a.hWnd());
        Cur_Tol(&a);
        const long a_ifm = a.Ifm_Cnt, b_tck = b.Tck_Cnt;
        win32::sim::Wait(static_cast<uint32_t>(Ivl()));
        // The tick is counted for the window that was active when it began, even in the case that
        // switches. The switch and the refresh of the other window happen within that same tick.
        EXPECT_EQ(b.Tck_Cnt, b_tck + 1) << c.name << ": the active window had the tick";
        EXPECT_EQ(Mod_Main::MMn_ActTol == &a, c.switched) << c.name;
        EXPECT_EQ(a.Ifm_Cnt - a_ifm, c.switched ? 1 : 0) << c.name;
    }
}

TEST_F(Fcs, Tick_Does_Nothing_But_Restart_While_Busy_Dragging_Or_A_Menu_Is_Open) {
    long menu = 0;
    // Each case pairs a blocking state with its undoing. A state left in place would also block
    // the free tick that follows and all later cases.
    struct Case {
        const char* name;
        std::function<void()> set, unset;
    } cases[] = {
        {"a modal box is up", [] { Mod_Main::MMn_BsyFlg = true; }, [] { Mod_Main::MMn_BsyFlg = false; }},
        {"a mouse button is held", [] { win32::sim::Key_Down(win32::VK_LBUTTON); },
         [] { win32::sim::Key_Up(win32::VK_LBUTTON); }},
        {"a pop-up menu is open", [] { Mod_Main::MMn_MnuFlg = true; }, [] { Mod_Main::MMn_MnuFlg = false; }},
        {"a menu of the editor is open at the top",
         [&menu] {
             // #32768 is the window class Windows uses for menus, so a visible topmost window of
             // that class looks like an open menu. The handle is captured by reference so that the
             // undo step can destroy this same window.
             menu = win32::CreateWindowExA(win32::WS_EX_TOPMOST, L"#32768", L"", win32::WS_POPUP | win32::WS_VISIBLE, 300, 300, 120, 200,
                                           Mod_Main::MMn_VBIWHd, 0, 0, 0);
         },
         [&menu] { win32::DestroyWindow(menu); }},
    };
    auto& f = Open(L"Frm_Probe");
    // The refresh brings the code window forward behind the tool window: the user looks at the
    // tool window again before each tick.
    auto tick = [&] {
        win32::sim::Set_Foreground(f.hWnd());
        Mouse_Over(f.hWnd());
        win32::sim::Wait(static_cast<uint32_t>(Ivl()));
    };
    for (const auto& c : cases) {
        // The flag is off, so a refresh is due and only the blocking state can explain an
        // unchanged count.
        Mod_Main::MMn_UpdFlg = false;
        const long ifm = f.Ifm_Cnt;
        c.set();
        win32::sim::Set_Foreground(f.hWnd());
        Mouse_Over(f.hWnd());
        win32::sim::Wait(static_cast<uint32_t>(Ivl()));
        EXPECT_EQ(f.Ifm_Cnt, ifm) << c.name;
        EXPECT_NE(Mod_Main::MPs_FcsTmr, 0) << c.name << ": the timer runs on";
        c.unset();
        tick();
        // The blocked refresh is postponed and not lost: the flag is still off, so the first free
        // tick makes up for it.
        EXPECT_EQ(f.Ifm_Cnt, ifm + 1) << c.name << ": the next free tick refreshes";
    }
}

TEST_F(Fcs, Tick_Takes_A_Tool_Window_Off_The_Task_Bar_Unless_The_Option_Allows_It) {
    struct Case {
        const char* name;
        uint8_t option;
        bool button;
    } cases[] = {{"option off", 0, false}, {"option on", 1, true}};
    for (const auto& c : cases) {
        if (&c != &cases[0]) TearDown(), SetUp();
        Mod_SysInf::SysInfA.DTask = c.option;
        auto& f = Open(L"Frm_Probe");
        const long h = f.hWnd();
        // WS_EX_APPWINDOW forces a task-bar button for a visible top-level window. It is set by
        // hand here so that the tick has something to remove, or to leave when the option is 1.
        win32::SetWindowLongA(h, win32::GWL_EXSTYLE, win32::GetWindowLongA(h, win32::GWL_EXSTYLE) | win32::WS_EX_APPWINDOW);
        win32::sim::Set_Foreground(h);
        win32::sim::Wait(static_cast<uint32_t>(Ivl()));
        EXPECT_EQ((win32::GetWindowLongA(h, win32::GWL_EXSTYLE) & win32::WS_EX_APPWINDOW) != 0, c.button) << c.name;
        // Changing this style usually goes with hiding the window and showing it again, so the
        // test makes sure it ends up visible.
        EXPECT_TRUE(win32::IsWindowVisible(h)) << c.name;
    }
}

TEST_F(Fcs, Another_Program_In_Front_Clears_The_Last_Focus_And_Refreshes_Nothing) {
    auto& f = Open(L"Frm_Probe");
    const long other = win32::CreateWindowExA(0, L"Notepad", L"メモ帳", win32::WS_OVERLAPPEDWINDOW | win32::WS_VISIBLE,
                                              10, 10, 300, 200, 0, 0, 0, 0);
    win32::sim::Set_Foreground(other);
    Mod_Main::MMn_UpdFlg = false;
    const long tck = f.Tck_Cnt;
    win32::sim::Wait(static_cast<uint32_t>(Ivl()));
    // The tool window does not even get its turn, although the flag is off. The timer keeps
    // running, so the tick can resume when the user comes back.
    EXPECT_EQ(f.Tck_Cnt, tck);
    EXPECT_EQ(Mod_Main::MMn_LstFcs, 0);
    EXPECT_NE(Mod_Main::MPs_FcsTmr, 0);
}

TEST_F(Fcs, Leaving_Design_Mode_Hides_The_Kept_Windows_Unloads_The_Others_And_Stops_The_Timer) {
    Mod_SysInf::SysInfA.WinDs[0] = 1;
    auto& keep = Open(L"Frm_Keep");
    auto& other = Open(L"Frm_Probe");
    vbe::sim::Set_Mode(*p->prj, vbe::vbext_vm_Run);
    p->vbe->Sync_Windows();
    win32::sim::Wait(static_cast<uint32_t>(Ivl()));
    // One tick treats the two windows differently: the kept one stays loaded and is merely hidden,
    // the other is unloaded. With no active tool window left, the timer is not started again.
    EXPECT_TRUE(keep.Loaded());
    EXPECT_FALSE(keep.Visible());
    EXPECT_FALSE(other.Loaded());
    EXPECT_EQ(Mod_Main::MMn_ActTol, nullptr);
    EXPECT_EQ(Mod_Main::MPs_FcsTmr, 0);
    // Only the hooks' hook-switch timer may still run: it lives as long as the connection.
    EXPECT_EQ(win32::sim::Timer_Count(), Mod_Hook::MPs_MHkTmr != 0 ? 1u : 0u);
}

TEST_F(Fcs, Last_Window_Closed_Leaves_The_Timer_Stopped_After_The_Next_Tick) {
    auto& f = Open(L"Frm_Probe");
    forms::Unload(f);
    // The test lets one tick pass after the unload, since the stop is only promised once that tick
    // has found no window left.
    win32::sim::Wait(static_cast<uint32_t>(Ivl()));
    EXPECT_EQ(Mod_Main::MPs_FcsTmr, 0);
    EXPECT_EQ(Mod_Main::MMn_LstFcs, 0);
}

TEST_F(Fcs, Locked_Project_Closes_Every_Form_Without_A_Message) {
    auto& f = Open(L"Frm_Probe");
    vbe::sim::Set_Protection(*p->prj, vbe::vbext_pp_locked);
    // Forgets boxes recorded earlier, so the empty list below speaks for this tick alone.
    win32::sim::Clear_Shown();
    win32::sim::Wait(static_cast<uint32_t>(Ivl()));
    EXPECT_FALSE(f.Loaded());
    EXPECT_TRUE(win32::sim::Shown_Boxes().empty());
    EXPECT_EQ(Mod_Main::MPs_FcsTmr, 0);
}

TEST_F(Fcs, A_Message_Box_Pauses_The_Timer_And_Gives_It_Back) {
    Open(L"Frm_Probe");
    ASSERT_NE(Mod_Main::MPs_FcsTmr, 0);
    long during = -1;
    win32::sim::Set_Idle_Handler([&] {
        during = Mod_Main::MPs_FcsTmr;
        return false;
    });
    // The answer is arranged before the call because the box is modal: the call does not return
    // until someone has answered it.
    win32::sim::Answer_Message_Box(win32::IDOK, 1000);
    Mod_Service::Srv_Dsp_Msg(L"確認", 4, 0, 0, nullptr);
    // The handler refers to a local variable of this test, so it has to be removed before the test
    // ends.
    win32::sim::Set_Idle_Handler(nullptr);
    ASSERT_FALSE(win32::sim::Shown_Boxes().empty());
    EXPECT_NE(Mod_Main::MPs_FcsTmr, 0) << "running again afterwards";
    const long tck = tw::Probe(L"Frm_Probe").Tck_Cnt;
    // A nonzero id alone would not prove that the timer fires. One interval with exactly one more
    // tick does.
    win32::sim::Wait(static_cast<uint32_t>(Ivl()));
    EXPECT_EQ(tw::Probe(L"Frm_Probe").Tck_Cnt, tck + 1);
}

// The timer callback below stands for the user: it looks at the focus timer while the analysis
// pumps messages and, in the failing run, locks the project so that the run's next read fails.
struct Run_Spy {
    // Minus one means the callback never ran. The test expects 0, the value of a stopped timer, so
    // a callback that did not fire cannot pass for a paused timer.
    long seen = -1;
    bool lock = false;
    std::shared_ptr<vbe::VBProject> prj;
};
// Held at namespace level because a Win32 timer callback is a plain function and gets no pointer
// to the test's own data.
Run_Spy spy;
void Spy_Tick(win32::HWND, win32::UINT, win32::UINT_PTR id, win32::DWORD) {
    // Windows timers repeat, so this one removes itself first and observes the run once.
    win32::KillTimer(0, id);
    spy.seen = Mod_Main::MPs_FcsTmr;
    if (spy.lock) vbe::sim::Set_Protection(*spy.prj, vbe::vbext_pp_locked);
}

TEST_F(Fcs, Analysis_Run_Pauses_The_Timer_And_Restores_It_Also_When_The_Run_Fails) {
    struct Case {
        const char* name;
        bool fail;
    } cases[] = {{"run that succeeds", false}, {"run that fails", true}};
    for (const auto& c : cases) {
        if (&c != &cases[0]) TearDown(), SetUp();
        auto& f = Open(L"Frm_Probe");
        ASSERT_NE(Mod_Main::MPs_FcsTmr, 0);
        // Clears what the previous case saw and hands over the current project. It must come after
        // SetUp, which builds a new project, and before the spy's timer can fire.
        spy = Run_Spy{-1, c.fail, p->prj};
        Mod_Ref::MRf_ChgMdl.Add(L"Module1", L"Module1");
        Mod_Ref::MRf_ChgMdl.Add(L"Module2", L"Module2");
        // Without a window the system picks the timer id and passes it to the callback, which
        // needs it to remove the timer.
        win32::SetTimer(0, 0, 10, &Spy_Tick);
        // The spy is due after 10 ms, so moving the clock by 20 makes it overdue. It then fires
        // when the analysis first pumps messages, in the middle of the run.
        vb::Clock::Advance(20);
        // The failure is caught and returned as a number, with 0 for success, so the state after a
        // failed run can still be checked.
        const long err = qt::Err_Of([] { Mod_Ref::Get_Pgm_Inf(false); });
        EXPECT_EQ(err != 0, c.fail) << c.name;
        EXPECT_EQ(spy.seen, 0) << c.name << ": stopped while the passes ran";
        EXPECT_NE(Mod_Main::MPs_FcsTmr, 0) << c.name << ": running again after the run";
        // After the failing run the project is locked, which closes the forms at the next tick. No
        // interval is waited out here, so the window must still be loaded: the failure itself does
        // not close it.
        EXPECT_TRUE(f.Loaded()) << c.name;
    }
}

}  // namespace
