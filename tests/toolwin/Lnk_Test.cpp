// The framework reached from the layers below it: the tool-bar opener, the failure report that stops
// the focus timer and closes the windows, and the caption check that asks the project guard.
#include <gtest/gtest.h>

#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "platform/vbe/Vbe_Sim.h"
#include "platform/vbe/Vbe_Sim.h"
#include "hooks/Mod_Hook.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Timer.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Err.h"
#include "tests/toolwin/Tol_Env.h"
#include "toolwin/Mod_Form_Prj.h"

namespace {

class Lnk : public tw::Tol_Env {};

TEST_F(Lnk, Tool_Bar_Numbers_Open_Nothing_Outside_The_Table_And_Refuse_The_Inspector_On_A_Module) {
    struct Case {
        const char* name;
        short index;
        bool message;
    } cases[] = {{"0", 0, false}, {"10", 10, false}, {"the inspector on a standard module", 5, true}};
    for (const auto& c : cases) {
        win32::sim::Clear_Shown();
        if (c.message) win32::sim::Answer_Message_Box(win32::IDOK);
        Mod_Main::MMn_UprLnk.Dsp_Sel_Frm(c.index);
        EXPECT_EQ(forms::Forms_Count(), 0) << c.name;
        EXPECT_EQ(win32::sim::Shown_Boxes().size(), c.message ? 1u : 0u) << c.name;
        if (c.message) {
            EXPECT_EQ(win32::sim::Shown_Boxes()[0].text, L"この機能はフォームモジュールでのみ利用可能です。    ") << c.name;
        }
        EXPECT_TRUE(Mod_Main::MMn_EdtMod) << c.name << ": a code window was in edit mode";
    }
}

TEST_F(Lnk, Tool_Bar_Opens_Its_Window_And_Marks_A_First_Outline) {
    const Mod_Form::Tol_Knd saved = *Mod_Form::Get_Tol_Knd(L"Frm_Control");
    Mod_Form::Reg_Tol_Frm(Mod_Form::Tol_Knd{L"Frm_Control", saved.Title, saved.Arg, saved.Keep,
                                            [] { return std::make_unique<tw::Frm_Probe>(L"Frm_Control"); }});
    Mod_Main::MMn_UprLnk.Dsp_Sel_Frm(4);
    const bool opened = Mod_Form::Chk_Lod_Frm(L"Frm_Control");
    const bool first = Mod_Main::MMn_CtlNew;
    Mod_Form::All_Unl_Prc(false);
    Mod_Form::Reg_Tol_Frm(saved);  // the registry is wiring: put the real kind back
    EXPECT_TRUE(opened);
    EXPECT_TRUE(first) << "the outline was not loaded: its first refresh is a first display";
}

TEST_F(Lnk, Failure_Report_Kills_The_Focus_Timer_And_Closes_The_Windows) {
    Mod_Form::Set_Dva_Frm(L"Frm_Probe", false);
    ASSERT_NE(Mod_Main::MPs_FcsTmr, 0);
    win32::sim::Answer_Message_Box(win32::IDOK);
    try {
        vb::Raise(5);
    } catch (...) {
        Mod_Main::Err_End(L"Lnk_Test -> Tick");
    }
    EXPECT_EQ(Mod_Main::MPs_FcsTmr, 0);
    EXPECT_FALSE(tw::Probe(L"Frm_Probe").Loaded());
    win32::sim::Wait(2000);
    EXPECT_EQ(Mod_Main::MPs_FcsTmr, 0) << "it stays stopped until a window starts it again";
}

void Lnk_Press_Cancel(win32::HWND, win32::UINT, win32::UINT_PTR id, win32::DWORD) {
    win32::KillTimer(0, id);
    Mod_Ref::MRf_CanFlg = true;
}

TEST_F(Lnk, Cancelled_Analysis_Closes_The_Tool_Windows) {
    Mod_Form::Set_Dva_Frm(L"Frm_Probe", false);
    Mod_Ref::MRf_ChgMdl.Add(L"Module1", L"Module1");
    win32::SetTimer(0, 0, 10, &Lnk_Press_Cancel);  // the user's click arrives at the pass's first pump
    vb::Clock::Advance(20);
    Mod_Ref::Get_Pgm_Inf(false);
    EXPECT_FALSE(tw::Probe(L"Frm_Probe").Loaded());
    EXPECT_EQ(Mod_Main::MMn_TolCol.Count(), 0);
}

TEST_F(Lnk, Opening_With_The_Cursor_Switch_Brings_The_Mouse_Into_The_Window) {
    win32::SetCursorPos(5, 900);
    Mod_Form::Set_Dva_Frm(L"Frm_Probe", true);
    win32::RECT r{};
    win32::GetWindowRect(tw::Probe(L"Frm_Probe").hWnd(), &r);
    win32::POINT pt{};
    win32::GetCursorPos(&pt);
    EXPECT_EQ((std::vector<long>{pt.x, pt.y}), (std::vector<long>{r.left + 17, r.bottom - 17}));
}

TEST_F(Lnk, Opening_Clears_The_Hook_Flags_And_The_Window_Flags) {
    Mod_Hook::MPs_SelFlg = true;
    Mod_Main::MMn_TreFlg = Mod_Main::MMn_EvtFlg = Mod_Main::MMn_MnuFlg = true;
    Mod_Form::Set_Dva_Frm(L"Frm_Probe", false);
    EXPECT_FALSE(Mod_Hook::MPs_SelFlg);
    EXPECT_FALSE(Mod_Main::MMn_TreFlg);
    EXPECT_FALSE(Mod_Main::MMn_EvtFlg);
    EXPECT_FALSE(Mod_Main::MMn_MnuFlg);
}

TEST_F(Lnk, Caption_Check_Of_A_Locked_Project_Goes_Through_The_Guard) {
    Mod_Form::Set_Dva_Frm(L"Frm_Probe", false);
    vbe::sim::Set_Protection(*p->prj, vbe::vbext_pp_locked);
    EXPECT_EQ(Mod_Sub::Chk_Win_Cap(L"Book1.xlsm - Module1 (コード)"), L"");
    EXPECT_FALSE(tw::Probe(L"Frm_Probe").Loaded()) << "the guard closed the forms";
}

}  // namespace
