// The mouse through the platform's driver: the wheel, press-and-hold gestures, tool-window cycling
// with the left button held, and the code window's context menu.
#include "analysis/Mod_Ref.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "platform/forms/List_View.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Msg.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "tests/hooks/Hk_Fixture.h"
#include "toolwin/Mod_Form_Tol.h"

namespace {

// Sends wheel turns, clicks and held buttons to the code window and checks which tool window comes
// up and what it is asked to do. Small test windows are registered under the names the receivers
// look for, and their calls are logged in this list, which SetUp empties because it outlives a
// single test. Gestures depend on order: which button goes down first, how far the cursor moves,
// and how long the test waits. Opening a tool window or making a gesture may run an analysis that
// takes the hook off, so the tests wait for the next tick before sending more input.
std::vector<std::wstring> g_calls;  // what the receivers asked of the test tool windows

// A tool window with the procedures the receivers call by name.
class Frm_Tst : public forms::Form {
public:
    explicit Frm_Tst(const wchar_t* name) : Form(name) {
        // The refresh procedures exist but do nothing: a receiver calling them by name finds them,
        // and the log stays limited to Ctl_Cmd_Btn.
        Def(L"Get_Inform", &Frm_Tst::Get_Inform);
        Def(L"Run_Focus_Timer", &Frm_Tst::Get_Inform);
        Def(L"Ctl_Cmd_Btn", &Frm_Tst::Ctl_Cmd_Btn);
        On(L"Form_Unload", &Frm_Tst::Form_Unload);
    }
    // Hands the closing to the framework's common unload step, as the cycling test closes one of
    // these windows and expects the collection to shrink.
    void Form_Unload(int&) { Mod_Form::Std_Unl_Prc(Name()); }

private:
    // The button bar whose states the framework keeps in step with the editing context.
    void Design() override {
        Mod_FormS::Add_Fnc_Bar(*this, 4000);
        auto& lv = Add<forms::ListView>(L"FLv_Membr", 0, 600, 4000, 2000);
        for (const wchar_t* key : {L"Module1.Main", L"Module1.Helper", L"Module1.Lonely"}) lv.Add_Item(0, key, key);
        // The first entry, Module1.Main, starts out selected, so a later selection of Lonely can
        // only come from the click being tested.
        lv.SelectedItem(&lv.ListItems().Item(1));
    }
    void Get_Inform() {}
    void Ctl_Cmd_Btn() { g_calls.push_back(Name() + L".Ctl_Cmd_Btn"); }
};

class Mou_Test : public qh::Hk_Fixture {
protected:
    void SetUp() override {
        qh::Hk_Fixture::SetUp();
        g_calls.clear();
        // The lambda keeps a copy of the pointer; the names are string literals and stay valid
        // however late a window is created.
        for (const wchar_t* n : {L"Frm_Chart", L"Frm_Move", L"Frm_List", L"Frm_Control"})
            Mod_Form::Reg_Tol_Frm(n, [n] { return std::make_unique<Frm_Tst>(n); });
        Mod_Main::MMn_CurNo = win32::LoadCursorA(0, win32::IDC_NO);
        Mod_Main::MMn_CurHelp = win32::LoadCursorA(0, 32651);
    }
    // An empty name stands for no active tool window, so the tables can write that case as an
    // empty string.
    std::wstring Act_Tol() const { return Mod_Main::MMn_ActTol ? Mod_Main::MMn_ActTol->Name() : L""; }
};

// The add-in scrolls by its setting as its hook sees the message; the editor then scrolls by itself,
// the system's wheel lines a notch, as the editor of this host version does.
TEST_F(Mou_Test, The_Wheel_Scrolls_The_Code_Pane_By_The_Setting) {
    win32::UINT per = 0;
    ASSERT_TRUE(win32::SystemParametersInfoA(win32::SPI_GETWHEELSCROLLLINES, 0, &per, 0));
    // The module has 12 lines, which is the upper bound for the top line in the check below.
    const long n = static_cast<long>(per), last = pane->CodeModule()->CountOfLines();
    struct Case {
        const char* name;
        uint8_t on, amount;
        int delta;
        long add_in;  // the top line after the add-in's scroll
    };
    // The starting top line is 3: forward by 5 would give -2 and stops at 1, backward by 5 gives
    // 8, and an amount of 2 gives 5 even for a turn of three notches.
    const Case cases[] = {
        {"forward from line 3 by 5 stops at line 1", 1, 5, 120, 1},
        {"backward from line 3 by 5", 1, 5, -120, 8},
        {"one message moves one amount whatever its delta", 1, 2, -360, 5},
        {"switched off only the editor scrolls", 0, 5, -120, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mod_SysInf::SysInfA.WScrl = c.on;
        Mod_SysInf::SysInfA.WMove = c.amount;
        pane->Set_TopLine(3);
        win32::sim::Wheel(Code_WHd(), 40, 40, c.delta);
        // A negative delta scrolls down, hence the minus sign. If the system setting n were 3, the
        // backward case would end at 8 + 1 * 3 = 11, and the three-notch case at 5 + 9 = 14, cut
        // to the last line, 12.
        EXPECT_EQ(pane->TopLine(), std::clamp(c.add_in - c.delta / win32::WHEEL_DELTA * n, 1L, last));
    }
}

TEST_F(Mou_Test, Holding_Right_And_Middle_Still_Opens_The_Chart_Or_Shows_Why_Not) {
    struct Case {
        const char* name;
        long line;
        int move;  // pixels the cursor moves while held
        const wchar_t* tool;
        bool no_entry;
    };
    const Case cases[] = {
        {"a procedure that calls another: the chart opens", 4, 0, L"Frm_Chart", false},
        {"two pixels still count as holding still", 4, 2, L"Frm_Chart", false},
        {"three pixels cancel the gesture", 4, 3, L"", false},
        {"a procedure that neither calls nor is called: the no-entry cursor", 11, 0, L"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        pane->Set_Char_Selection({c.line, 5, c.line, 5});
        // Starts each case from the arrow, so that a no-entry cursor seen afterwards was set by
        // this gesture.
        win32::SetCursor(win32::LoadCursorA(0, win32::IDC_ARROW));
        win32::sim::Mouse_Down(Code_WHd(), 60, 60, win32::sim::Button::Right);
        // The middle button goes down while the right one is held; this order makes the chart
        // gesture. Both presses are at the same point, from which the movement below is measured.
        win32::sim::Mouse_Down(Code_WHd(), 60, 60, win32::sim::Button::Middle);
        if (c.move) win32::sim::Move_Mouse(Code_WHd(), 60 + c.move, 60);
        // Long enough for the hold timer to run out with both buttons still down; the result is
        // checked before either is released.
        win32::sim::Wait(600);
        EXPECT_EQ(Act_Tol(), c.tool);
        // The test on the first character is true for a named tool and false for the empty string,
        // so the request flag has to agree with whether a window is expected.
        EXPECT_EQ(Mod_Main::MMn_CrtReq, *c.tool != 0) << "the chart is asked for a new chart only when it opens";
        EXPECT_EQ(win32::GetCursor() == Mod_Main::MMn_CurNo, c.no_entry);
        win32::sim::Wait(500);  // the gesture's analysis run took the hook off until the next tick
        win32::sim::Mouse_Up(Code_WHd(), 60, 60, win32::sim::Button::Middle);
        win32::sim::Mouse_Up(Code_WHd(), 60, 60, win32::sim::Button::Right);
        EXPECT_FALSE(Mod_Hook::MPs_GstDon) << "the right release ends the gesture";
    }
}

TEST_F(Mou_Test, The_Definition_Gesture_On_The_Members_Own_Name_Asks_The_Outline_For_It) {
    struct Case {
        const char* name;
        const wchar_t* open_first;  // the tool window active before the gesture
        bool act;
    };
    const Case cases[] = {
        {"no tool window open", nullptr, false},
        {"another tool window in front", L"Frm_List", false},
        {"the outline already in front", L"Frm_Control", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.open_first) Mod_Form::Set_Dva_Frm(c.open_first, false);
        // Column 5 is the H of Helper and column 6 the next position, so the caret lies within the
        // name in its own declaration and not on a call.
        pane->Set_Char_Selection({7, 6, 7, 6});  // on the name in "Sub Helper()"
        Mod_Hook::Disp_MEv_Prc(L"100");
        EXPECT_EQ(Mod_Hook::MPs_SelKnd, L"M");
        EXPECT_EQ(Act_Tol(), L"Frm_Control");
        EXPECT_EQ(Mod_Main::MMn_PopFrm, nullptr) << "the outline, not the pop-up";
        const auto& req = Mod_Main::Ctl_Dsp_Req;
        // The outline receives its target through this shared request: the flag, the module and
        // member to show, and whether it was already the active window when asked.
        EXPECT_TRUE(req.Req_Flg);
        EXPECT_EQ(req.Req_Mdl + L"." + req.Req_Mem, L"Module1.Helper");
        EXPECT_EQ(req.Req_Act, c.act);
    }
}

TEST_F(Mou_Test, The_Chart_Gesture_From_The_Keyboard_Shows_Its_Notice) {
    pane->Set_Char_Selection({11, 5, 11, 5});
    win32::sim::Press_Chord(L"Ctrl+@");
    // Lonely neither calls nor is called, so a notice takes the place of the chart, matching the
    // no-entry cursor of the mouse gesture.
    EXPECT_EQ(Mod_Main::MMn_NtcNo, 3);
    EXPECT_EQ(Act_Tol(), L"");
    // Lets the hook come back after the first gesture; the second chord reaches no receiver while
    // it is off.
    win32::sim::Wait(500);
    pane->Set_Char_Selection({4, 5, 4, 5});
    win32::sim::Press_Chord(L"Ctrl+@");
    EXPECT_EQ(Act_Tol(), L"Frm_Chart");
}

TEST_F(Mou_Test, Right_Clicks_With_The_Left_Button_Held_Cycle_The_Tool_Windows) {
    for (const wchar_t* n : {L"Frm_List", L"Frm_Move", L"Frm_Chart"}) Mod_Form::Set_Dva_Frm(n, false);
    pane->Show();
    win32::sim::Wait(500);  // opening ran the analysis, which took the hook off until the next tick
    ASSERT_EQ(Mod_Main::MMn_TolCol.Count(), 3);
    const std::wstring second = Mod_Main::MMn_TolCol.Item(2)->Name();
    // Stays down until the end of the test. The cycle position lives as long as the button is
    // held, so releasing it earlier would start the cycle again.
    win32::sim::Mouse_Down(Code_WHd(), 60, 60, win32::sim::Button::Left);
    win32::sim::Click(Code_WHd(), 60, 60, win32::sim::Button::Right);
    EXPECT_EQ(Act_Tol(), second) << "the first right click takes position 2";
    pane->Show();
    win32::sim::Wait(500);
    // Position 2 has been used, so the index already points at the window for the next right
    // click.
    EXPECT_EQ(Mod_Hook::MMn_CycIdx, 3);
    EXPECT_TRUE(Mod_Hook::MMn_CycFlg);

    // Removes the window the saved index 3 points at; with two left, the next click has to wrap
    // round to position 1.
    forms::Unload(*Mod_Main::MMn_TolCol.Item(3));  // closed while the button is held
    ASSERT_EQ(Mod_Main::MMn_TolCol.Count(), 2);
    const std::wstring first = Mod_Main::MMn_TolCol.Item(1)->Name();
    win32::sim::Click(Code_WHd(), 60, 60, win32::sim::Button::Right);
    win32::sim::Wait(500);
    EXPECT_TRUE(win32::sim::Shown_Boxes().empty()) << "a position past the end starts again at 1";
    EXPECT_EQ(Act_Tol(), first);
    win32::sim::Mouse_Up(Code_WHd(), 60, 60, win32::sim::Button::Left);
    EXPECT_EQ(Mod_Hook::MMn_CycIdx, 0);
}

TEST_F(Mou_Test, A_Left_Click_Brings_The_Chart_In_Step_With_The_Caret) {
    Mod_Form::Set_Dva_Frm(L"Frm_Chart", false);
    pane->Show();
    win32::sim::Wait(500);
    win32::sim::Click(Code_WHd(), 60, 60, win32::sim::Button::Left);
    // The log runs from SetUp, so the one entry also shows that opening the window and waiting
    // made no such call.
    EXPECT_EQ(g_calls, std::vector<std::wstring>{L"Frm_Chart.Ctl_Cmd_Btn"});
}

TEST_F(Mou_Test, A_Left_Click_Selects_The_Caret_Procedure_In_The_Structure_List) {
    Mod_Form::Set_Dva_Frm(L"Frm_List", false);
    pane->Show();
    win32::sim::Wait(500);
    // Moves the caret into Lonely without a key or click, so the list still shows its old
    // selection until the click brings it in step.
    pane->Set_Char_Selection({11, 5, 11, 5});
    win32::sim::Click(Code_WHd(), 60, 60, win32::sim::Button::Left);
    auto& lv = Mod_Main::MMn_ActTol->Ctl<forms::ListView>(L"FLv_Membr");
    ASSERT_NE(lv.SelectedItem(), nullptr);
    EXPECT_EQ(lv.SelectedItem()->Key(), L"Module1.Lonely");
}

TEST_F(Mou_Test, The_Context_Menu_Offers_The_Reference_Search_Only_For_A_Called_Procedure) {
    auto bar = bk->vbe->CommandBars()->Item(L"Code Window");
    // One item serves all the cases without a rebuild, so each right click has to set its state
    // anew: the second case must switch off what the first switched on.
    auto item = bar->Controls()->Add(vbe::msoControlButton, 1, 1, true);
    item->Set_Caption(L"参照文...(&2)");
    struct Case {
        const char* name;
        long line;
        bool enabled;
    };
    const Case cases[] = {
        {"inside a procedure that another calls", 8, true},
        {"inside a procedure nobody calls", 11, false},
        {"inside the caller", 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pane->Set_Char_Selection({c.line, 5, c.line, 5});
        win32::sim::Click(Code_WHd(), 60, 60, win32::sim::Button::Right);
        EXPECT_EQ(item->Enabled(), c.enabled);
    }
}

}  // namespace
