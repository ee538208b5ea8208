// The outline views and the display run: which view a procedure takes, what a re-display keeps, a
// switch that reads no code, a procedure that no longer exists, the lock, and the re-indenter's run.
#include <gtest/gtest.h>

#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Sta.h"
#include "tests/outline/Otl_Env.h"

namespace {

using otl::Ctl_Viw_Inf;

const wchar_t* const Viw_Code = LR"(Option Explicit
Dim g As Long

Sub P1()
    If a Then
        x = 1
    End If
End Sub

Sub P2()
    For i = 1 To 2
    Next
End Sub

Sub P3()
    Do
    Loop
End Sub

Sub P4()
    While a
    Wend
End Sub

Sub P5()
  If a Then
  x = 1
      End If
End Sub
)";

// Three views serve five procedures, so a test can fill every view and then force one to be
// reused.
class Viw : public otl::Otl_Env {
protected:
    void SetUp() override {
        Otl_Env::SetUp();
        Tbl_Set();
        // Set before Open, because the window is expected to come up with this number of views.
        Mod_SysInf::SysInfA.ViwCn1 = 3;
        Start(p.Module(L"V", Viw_Code));
        Open(p, L"V", 5);
    }
    static long Cur() { return Ctl_Viw_Inf.Cur; }
    qa::Prj_Bld p;
};

// Viw_Ord lists view numbers with the latest shown first. After P1, P2, P1 it is 1, 2, 3. P3 takes
// the free view 3, giving 3, 1, 2, so P4 takes view 2 from the end of the list and leaves 2, 3, 1.
TEST_F(Viw, Free_Views_Are_Taken_In_Order_Then_The_Least_Recently_Shown_And_A_Procedure_Keeps_Its_View) {
    EXPECT_EQ(Ctl_Viw_Inf.Cnt, 3);
    Show(L"V", L"P1");
    EXPECT_EQ(Cur(), 1);
    Show(L"V", L"P2");
    EXPECT_EQ(Cur(), 2);
    Show(L"V", L"P1");
    EXPECT_EQ(Cur(), 1) << "a procedure shown again rebuilds its own view";
    EXPECT_EQ(Win().Viw_Ord, (std::vector<long>{1, 2, 3}));
    Show(L"V", L"P3");
    EXPECT_EQ(Cur(), 3) << "the free view before any reuse";
    Show(L"V", L"P4");
    EXPECT_EQ(Cur(), 2) << "every view in use: the least recently shown (P2) is taken";
    EXPECT_EQ(Win().Viw_Ord, (std::vector<long>{2, 3, 1}));
    EXPECT_EQ(Ctl_Viw_Inf.Viw[1].Mem, L"P1") << "the others keep their outlines";
    EXPECT_FALSE(Win().Viw_Lst(1).ListCount() == 0);
}

TEST_F(Viw, A_Redisplay_Keeps_Procedure_Origin_And_Words_And_Takes_The_Options_From_The_Controls) {
    Caret(p, L"V", 6);
    Show(L"V", L"P1", L"\tx\t");
    // The reference stays good for the whole test, since P1 shown again goes back to the same
    // view.
    auto& v = Ctl_Viw_Inf.Now();
    const std::wstring org = v.Org;
    EXPECT_EQ(org, L"V\tP1\t4") << "the caret's line within its procedure, which starts at the blank line 3";
    Win().Ctl<forms::CheckBox>(L"FCk_RefSt").Value(0);
    // Automatic display is off in this fixture, so the changed box reaches the view only through
    // this re-display.
    Win().Dsp_Start_Proc(1);
    EXPECT_EQ(v.Mdl, L"V");
    EXPECT_EQ(v.Mem, L"P1");
    EXPECT_EQ(v.Org, org);
    EXPECT_EQ(v.Words, L"\tx\t");
    EXPECT_EQ(v.RefSt, 0) << "the box's value went into the view";
    Show(L"V", L"P1");
    EXPECT_EQ(v.RefSt, 1) << "a new run starts from the defaults";
    EXPECT_EQ(v.Words, L"\t");
}

TEST_F(Viw, Switching_Views_Brings_An_Outline_Forward_Without_Reading_Code) {
    Show(L"V", L"P1");
    const auto before = Texts();
    Show(L"V", L"P2");
    p.Code(L"V")->ReplaceLine(6, L"        x = 2");  // P1's body changes; no analysis runs
    // Texts reads the view that Cur names, so Cur has to point at view 1 before the lines are
    // compared.
    Ctl_Viw_Inf.Cur = 1;
    Win().Chg_Res_Viw(1);
    EXPECT_EQ(Texts(), before) << "view 1 shows what its run outlined";
    EXPECT_EQ(Win().Viw_Box(1).Z_Pos(), 0) << "in front";
    EXPECT_TRUE(Win().Viw_Box(1).TabStop());
    EXPECT_FALSE(Win().Viw_Box(2).TabStop());
}

// A view whose procedure has gone: the scan writes no lines rather than another procedure's.
TEST_F(Viw, A_Procedure_That_No_Longer_Exists_Is_Outlined_Empty) {
    Show(L"V", L"P2");
    Show(L"V", L"P1");
    ASSERT_FALSE(Lines().empty());
    auto cm = p.Code(L"V");
    cm->DeleteLines(4, 5);  // P1 and the blank after it
    Win().Dsp_Start_Proc(1);
    EXPECT_TRUE(Lines().empty()) << "lines of P2 were outlined under P1's name";
    // Line breaks are removed first, so a box holding nothing but breaks also counts as empty.
    EXPECT_EQ(vb::Replace(Win().Viw_Box(Cur()).Text(), L"\r\n", L""), L"") << "the empty outline's text";
}

// An empty DspTim shows that view 1 has not been displayed yet, so nothing may call Show earlier
// in this test. The last run, with the caret in P1 and the lock off, proves that the first two
// were stopped by their conditions.
TEST_F(Viw, Nothing_Changes_In_The_Declarations_Without_A_Request_Or_Under_The_Lock) {
    Caret(p, L"V", 2);
    Win().Dsp_Start_Proc(0);
    EXPECT_TRUE(Ctl_Viw_Inf.Viw[1].DspTim.empty());
    Caret(p, L"V", 5);
    Mod_Main::MMn_EvtFlg = true;
    Win().Dsp_Start_Proc(0);
    Mod_Main::MMn_EvtFlg = false;
    EXPECT_TRUE(Ctl_Viw_Inf.Viw[1].DspTim.empty()) << "locked";
    Win().Dsp_Start_Proc(0);
    EXPECT_EQ(Ctl_Viw_Inf.Viw[1].Mem, L"P1") << "the caret's procedure";
}

// The test starts no run after Rev_Indent, so the new outline must come from the re-indenting
// itself. The statement x = 1 is missing from the expected lines because the class in force here
// leaves it out.
TEST_F(Viw, Re_Indenting_The_Shown_Procedure_Outlines_It_Again) {
    Caret(p, L"V", 27);
    Win().Dsp_Start_Proc(0);
    ASSERT_EQ(Ctl_Viw_Inf.Now().Mem, L"P5");
    const auto before = Texts();
    Mod_Sub::Rev_Indent();
    EXPECT_EQ(p.Code(L"V")->Line(26), L"    If a Then") << "re-indented";
    EXPECT_NE(Texts(), before) << "the outline shows the re-indented code";
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L" Sub P5()", L"     If a Then", L"     End If", L" End Sub"}));
}

}  // namespace

namespace {

// Three runs of two procedures leave two entries: the second run of P1 moves its entry to the
// front instead of adding another.
TEST_F(Viw, Each_Run_Puts_Its_Procedure_First_In_The_History_Once_Whatever_Its_Case) {
    Show(L"V", L"P1");
    Show(L"V", L"P2");
    Show(L"V", L"P1");
    auto& h = Mod_Main::Ctl_His_Col;
    ASSERT_EQ(h.Count(), 2);
    EXPECT_EQ(h.Item(1L), L"V.P1");
    EXPECT_EQ(h.Item(2L), L"V.P2");
    EXPECT_TRUE(h.Exists(L"v.p2")) << "keys compare as text";
}

TEST_F(Viw, Closing_By_The_Close_Box_Hides_The_Window_And_Keeps_Its_Views) {
    Show(L"V", L"P1");
    Show(L"V", L"P2");
    const auto texts = Texts();
    Win().Close_By_User();
    EXPECT_TRUE(Win().Loaded());
    EXPECT_FALSE(Win().Visible());
    // No display run follows the reopening, so the lines compared below are those P2 left in its
    // view before the close.
    Mod_Form::Set_Dva_Frm(otl::Frm_Control::Form_Name, false);
    EXPECT_TRUE(Win().Visible());
    EXPECT_EQ(Ctl_Viw_Inf.Viw[1].Mem, L"P1");
    EXPECT_EQ(Texts(), texts) << "the current view as it was";
}

}  // namespace
