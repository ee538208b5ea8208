// The command buttons of the outline: start and refresh, clearing the highlight, back to the origin,
// the list-size switch, and their shortcuts with Ctrl or Alt.
#include <gtest/gtest.h>

#include "core/Mod_Main_Sta.h"
#include "hooks/Mod_Hook.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Wnd.h"
#include "tests/outline/Otl_Env.h"

namespace {

using otl::Ctl_Viw_Inf;

const wchar_t* const Btn_Code = LR"(Option Explicit

Sub B1()
    If abc Then
        abc = 1
    End If
End Sub

Sub B2()
    Do
    Loop
End Sub
)";

class Btn : public otl::Otl_Env {
protected:
    void SetUp() override {
        Otl_Env::SetUp();
        Tbl_Set();
        Start(p.Module(L"B", Btn_Code));
        Open(p, L"B", 4);
    }
    // Hands the key code and the shift mask straight to the form's KeyUp handler, so no real key
    // press is involved.
    static void Key(int code, int shift) {
        forms::Args a{forms::Arg(code), forms::Arg(shift)};
        Win().Dispatch(L"Form_KeyUp", a);
    }
    qa::Prj_Bld p;
};

TEST_F(Btn, Start_Refresh_Clear_And_Back_To_The_Origin_By_Button_Or_Shortcut) {
    // Columns count from 1 and the end lies past the last character: in "    If abc Then" columns
    // 8 to 11 cover "abc", which the run takes as its highlight word.
    p.Code(L"B")->CodePane()->Set_Char_Selection({4, 8, 4, 11});
    Key('D', forms::vbCtrlMask);
    EXPECT_EQ(Ctl_Viw_Inf.Now().Mem, L"B1");
    EXPECT_EQ(Ctl_Viw_Inf.Now().Words, L"\tabc\t");
    EXPECT_TRUE(Win().Controls(L"FBt_CanBd").Enabled());
    Key('D', forms::vbCtrlMask | forms::vbShiftMask);
    // Only the check box holds the new value until Alt+U runs, so RefSt turning 0 shows that the
    // refresh read the box.
    Win().Ctl<forms::CheckBox>(L"FCk_RefSt").Value(0);
    Key('U', forms::vbAltMask);
    EXPECT_EQ(Ctl_Viw_Inf.Now().RefSt, 0) << "the refresh applies the controls";
    EXPECT_EQ(Ctl_Viw_Inf.Now().Words, L"\tabc\t") << "and keeps the words";
    Key('C', forms::vbAltMask);
    // Tabs bound the words on both sides: "\tabc\t" holds one word, a lone tab holds none.
    EXPECT_EQ(Ctl_Viw_Inf.Now().Words, L"\t");
    EXPECT_FALSE(Win().Controls(L"FBt_CanBd").Enabled());
    const auto s = p.Code(L"B")->CodePane()->Char_Selection();
    EXPECT_EQ(s.start_col, s.end_col) << "the code selection collapsed";

    Caret(p, L"B", 11);
    Win().Edt_Dsp_Btn();
    EXPECT_TRUE(Win().Controls(L"FBt_SLine").Enabled()) << "the caret left the origin";
    Key('E', forms::vbCtrlMask);
    EXPECT_EQ(p.Code(L"B")->CodePane()->Char_Selection().start_line, 4) << "back where the run began";
    EXPECT_FALSE(Win().Controls(L"FBt_SLine").Enabled());
}

TEST_F(Btn, The_List_Size_Switch_Twice_Restores_Caption_Tip_And_Setting) {
    auto& rh = Win().Ctl<forms::CommandButton>(L"FBt_RevRH");
    const auto cap = rh.Caption();
    EXPECT_EQ(cap, L"▲") << "setting 1 at load";
    Win().FBt_RevRH_Click();
    EXPECT_EQ(rh.Caption(), L"▼");
    EXPECT_EQ(rh.ToolTipText(), L"リストサイズ調整を無効にします");
    EXPECT_EQ(Mod_SysInf::SysInfA.CtlRH, 0);
    Win().FBt_RevRH_Click();
    EXPECT_EQ(rh.Caption(), cap);
    EXPECT_EQ(rh.ToolTipText(), L"リストサイズ調整を有効にします");
    EXPECT_EQ(Mod_SysInf::SysInfA.CtlRH, 1);
}

// The window's own keys win over the add-in's global ones while it is active: Ctrl+U re-displays the
// outline (the history window's global key would open in its place).
TEST_F(Btn, Ctrl_U_Typed_In_The_Window_Re_Displays_It_And_Opens_No_History_Window) {
    p.Code(L"B")->CodePane()->Set_Char_Selection({4, 8, 4, 11});
    Key('D', forms::vbCtrlMask);
    ASSERT_EQ(Ctl_Viw_Inf.Now().Words, L"\tabc\t");
    Mod_Hook::Ctl_MHk_Prc();
    win32::sim::Wait(500);
    // Changed after the first display, so RefSt can reach 0 only by another run, which the last
    // check looks for.
    Win().Ctl<forms::CheckBox>(L"FCk_RefSt").Value(0);
    win32::SetFocus(Win().Controls(L"FBt_Start", 1).hWnd());
    win32::sim::Wait(1000);  // past the refresh the focus brings, as a person's hand is
    win32::sim::Press_Chord(L"Ctrl+U");
    ASSERT_NE(Mod_Main::MMn_ActTol, nullptr);
    EXPECT_EQ(Mod_Main::MMn_ActTol->Name(), L"Frm_Control") << "no other window in its place";
    // No instance at all and an instance not loaded both count as closed.
    const forms::Form* move = forms::Find_Instance(L"Frm_Move");
    EXPECT_FALSE(move && move->Loaded()) << "the history window stays closed";
    EXPECT_EQ(Ctl_Viw_Inf.Now().RefSt, 0) << "the window's own re-display applied the controls";
}

}  // namespace
