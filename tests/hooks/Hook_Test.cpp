// The message hook and the hook module's timers: when the hook is on, the one-shot hook that
// centres a message box, and that nothing is left behind.
#include "analysis/Mod_Ref.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Timer.h"
#include "platform/win32/Win_Wnd.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "tests/hooks/Hk_Fixture.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_Tol.h"

namespace {

// Drives the hook switch through simulated windows and time, then counts the hooks and timers that
// remain. A test changes which window is in front or starts an analysis run, waits 500 ms for the
// hook-switch timer to tick, and reads MPs_HokFlg together with the simulator's own hook count.
// The flags and hooks are global state, so the tests put back or reset what they set. The last two
// tests cover the one-shot centring hook and the complete shutdown.
class Hook_Test : public qh::Hk_Fixture {
protected:
    // An editor window of a type that the stand-in keeps no tool window for (Find, Replace).
    void Activate(vbe::vbext_WindowType type) {
        // The code window belongs to the fixture's pane and not to the editor's tool windows, so
        // it has a path of its own.
        if (type == vbe::vbext_wt_CodeWindow) return pane->Show();
        if (type == vbe::vbext_wt_Find || type == vbe::vbext_wt_FindReplace) {
            dialog = std::make_shared<vbe::Window>(bk->vbe, type);
            bk->vbe->Set_ActiveWindow(dialog);
            return dialog->Set_Visible(true);
        }
        bk->vbe->Tool_Window(type)->SetFocus();
    }
    // Kept as a member so that the window made for Find or Replace outlives the call that
    // activates it.
    std::shared_ptr<vbe::Window> dialog;
};

TEST_F(Hook_Test, The_Hook_Is_Off_While_Properties_Find_Or_Replace_Is_Active_And_Back_Afterwards) {
    struct Case {
        const char* name;
        vbe::vbext_WindowType type;
        bool on, replace;
    };
    const Case cases[] = {
        {"Properties window", vbe::vbext_wt_PropertyWindow, false, false},
        {"Find", vbe::vbext_wt_Find, false, false},
        {"Replace", vbe::vbext_wt_FindReplace, false, true},
        {"Project window", vbe::vbext_wt_ProjectWindow, true, false},
        {"Immediate window", vbe::vbext_wt_Immediate, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag outlasts the Replace window, as the last check of the loop shows, so a case
        // that expects false must not inherit it from the one before.
        Mod_Hook::MPs_RepWin = false;
        ASSERT_TRUE(Mod_Hook::MPs_HokFlg);
        Activate(c.type);
        win32::sim::Wait(500);
        EXPECT_EQ(Mod_Hook::MPs_HokFlg, c.on);
        EXPECT_EQ(win32::sim::Hook_Count(win32::WH_GETMESSAGE), c.on ? 1u : 0u);
        EXPECT_EQ(Mod_Hook::MPs_RepWin, c.replace);
        Activate(vbe::vbext_wt_CodeWindow);
        win32::sim::Wait(500);
        EXPECT_TRUE(Mod_Hook::MPs_HokFlg) << "back on within a tick";
        EXPECT_EQ(Mod_Hook::MPs_RepWin, c.replace) << "kept for the next analysis";
    }
}

TEST_F(Hook_Test, While_A_Modal_Box_Is_Up_The_Tick_Changes_Nothing) {
    Mod_Main::MMn_BsyFlg = true;
    Activate(vbe::vbext_wt_FindReplace);
    // Three tick lengths pass with the Replace window in front, so the hook stays on because of
    // the busy flag and not for want of a tick.
    win32::sim::Wait(1500);
    EXPECT_TRUE(Mod_Hook::MPs_HokFlg);
    Mod_Main::MMn_BsyFlg = false;
    win32::sim::Wait(500);
    EXPECT_FALSE(Mod_Hook::MPs_HokFlg);
}

TEST_F(Hook_Test, The_Replace_Window_Makes_The_Next_Run_Compare_Every_Module) {
    bk->Code(L"Module2")->InsertLines(2, L"    x = 1");  // changed behind the edit recorder's back
    // This run is the counter-check: the line was inserted without a key, so the module was not
    // queued and its stored text stays old.
    Mod_Ref::Get_Pgm_Inf(true);
    EXPECT_EQ(Mod_Ref::Dmp_Sto_Txt().find(L"x = 1"), std::wstring::npos) << "nothing told the analysis";
    Activate(vbe::vbext_wt_FindReplace);
    win32::sim::Wait(500);
    Mod_Ref::Get_Pgm_Inf(true);
    EXPECT_NE(Mod_Ref::Dmp_Sto_Txt().find(L"x = 1"), std::wstring::npos);
    EXPECT_FALSE(Mod_Hook::MPs_RepWin) << "the comparison consumed the flag";
}

TEST_F(Hook_Test, An_Analysis_Run_Removes_The_Hook_And_One_Timer_Puts_It_Back) {
    // Taken while the fixture's hook-switch timer is already running, so an equal count after two
    // more starts means that the timers replace each other and do not pile up.
    const size_t timers = win32::sim::Timer_Count();
    Mod_Hook::Ctl_MHk_Prc();
    Mod_Hook::Ctl_MHk_Prc();
    EXPECT_EQ(win32::sim::Timer_Count(), timers) << "a new start kills the running hook-switch timer";
    Mod_Ref::Get_Pgm_Inf(false);
    EXPECT_FALSE(Mod_Hook::MPs_HokFlg);
    EXPECT_EQ(win32::sim::Timer_Count(), timers);
    win32::sim::Wait(500);
    EXPECT_TRUE(Mod_Hook::MPs_HokFlg);
}

// A second WH_CBT hook on the thread, installed before the centring hook, that records activations.
std::vector<win32::HWND> g_seen;
win32::HHOOK g_obs = 0;
// Passing the call on matters: a nonzero result for HCBT_ACTIVATE would stop the window from being
// activated.
win32::LRESULT Obs_Cbt(int code, win32::WPARAM wp, win32::LPARAM lp) {
    if (code == win32::HCBT_ACTIVATE) g_seen.push_back(static_cast<win32::HWND>(wp));
    return win32::CallNextHookEx(g_obs, code, wp, lp);
}

TEST_F(Hook_Test, A_Message_Box_Is_Centred_Over_Its_Owner_And_Other_Hooks_See_It_Too) {
    g_seen.clear();
    // Windows calls the hook installed last first, so this observer sees an activation only if the
    // centring hook, installed after it, hands the message on.
    g_obs = win32::SetWindowsHookExA(win32::WH_CBT, &Obs_Cbt, 0, 0);
    long owner = bk->vbe->MainWindow()->HWnd();
    win32::MoveWindow(owner, 100, 50, 800, 600, win32::TRUE);
    Mod_Hook::Start_MHk_MBox(owner);
    win32::sim::Answer_Message_Box(win32::IDOK);
    win32::MessageBoxA(owner, L"text", L"title", win32::MB_OK);
    ASSERT_EQ(win32::sim::Shown_Boxes().size(), 1u);
    const win32::RECT r = win32::sim::Shown_Boxes()[0].rect;
    // The owner spans 800 by 600 from (100, 50), so the centre of the box has to lie at (500,
    // 350).
    EXPECT_EQ((r.left + r.right) / 2, 100 + 400);
    EXPECT_EQ((r.top + r.bottom) / 2, 50 + 300);
    ASSERT_FALSE(g_seen.empty()) << "the centring hook passes the activation on";
    EXPECT_EQ(win32::sim::Hook_Count(win32::WH_CBT), 1u) << "and removes itself after one box";
    win32::UnhookWindowsHookEx(g_obs);
}

// A tool window with the refresh the focus timer calls but without the procedures the caret-follow
// calls by name: an error in a receiver.
struct Frm_Bare : forms::Form {
    Frm_Bare() : Form(L"Frm_Control") { Def(L"Run_Focus_Timer", &Frm_Bare::Nothing); }
    void Design() override { Mod_FormS::Add_Fnc_Bar(*this, 4000); }
    void Nothing() {}
};

TEST_F(Hook_Test, Disconnection_Leaves_No_Hook_And_No_Timer_Also_After_A_Failure_Report) {
    Mod_Form::Reg_Tol_Frm(L"Frm_Control", [] { return std::make_unique<Frm_Bare>(); });
    Mod_Form::Set_Dva_Frm(L"Frm_Control", false);
    ASSERT_NE(Mod_Main::MMn_ActTol, nullptr);
    pane->Show();
    win32::sim::Wait(500);
    ASSERT_TRUE(Mod_Hook::MPs_HokFlg);
    // The answer is prepared before the key because the report's box is modal and comes up while
    // the key is still being handled.
    win32::sim::Answer_Message_Box(win32::IDOK);
    win32::sim::Press_Chord(L"Down");  // the caret-follow fails: the failure report runs
    EXPECT_FALSE(win32::sim::Shown_Boxes().empty());
    EXPECT_FALSE(Mod_Hook::MPs_HokFlg) << "the report removes the hook";
    win32::sim::Wait(500);
    EXPECT_TRUE(Mod_Hook::MPs_HokFlg) << "and restarts the hook-switch timer";

    win32::sim::Mouse_Down(Code_WHd(), 50, 50, win32::sim::Button::Middle);  // the hold timer runs
    Mod_Hook::Start_Unl_Tmr();
    long owner = bk->vbe->MainWindow()->HWnd();
    // By now the hold timer, the unload timer and the centring hook are pending besides the
    // message hook and its timer, so the zero counts below cover each kind.
    Mod_Hook::Start_MHk_MBox(owner);
    Mod_Hook::Stp_All_Hok();
    // The focus timer belongs to the tool windows and is stopped by its own call; the timer count
    // is taken after both.
    Mod_Form::Set_Timer(false);
    EXPECT_EQ(win32::sim::Hook_Count(win32::WH_GETMESSAGE), 0u);
    EXPECT_EQ(win32::sim::Hook_Count(win32::WH_CBT), 0u);
    EXPECT_EQ(win32::sim::Timer_Count(), 0u);
}

}  // namespace
