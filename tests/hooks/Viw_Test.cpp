// The search window's result view follows the cursor: over the command panel while the cursor is
// in the results, below it again when the cursor goes up to the buttons.
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "platform/forms/List_View.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "tests/hooks/Hk_Fixture.h"
#include "toolwin/Mod_Form_Tol.h"

namespace {

// Opens a small search form as the add-in's active tool window and checks, after simulated mouse
// moves, where FPc_Base stands against FPc_CmdBt. The form offers its procedures, its variable and
// its controls under names, and the registered factory builds it when Set_Dva_Frm opens it.
// MMn_ActTol then points to it, and the test reads lst_md and the two controls from there. The
// moves build on each other, since each starts from the layout the previous one left.
class Frm_Rsl : public forms::Form {
public:
    Frm_Rsl() : Form(L"Frm_Search") {
        Def(L"Get_Inform", &Frm_Rsl::Nothing);
        Def(L"Run_Focus_Timer", &Frm_Rsl::Nothing);
        Var(L"FVl_LstMd", lst_md);
        On(L"Form_Unload", &Frm_Rsl::Form_Unload);
    }
    void Nothing() {}
    void Form_Unload(int&) { Mod_Form::Std_Unl_Prc(Name()); }
    // Starts at 1, the value that goes with the view below the panel, and Design agrees: the panel
    // ends at 450 + 900 = 1350 and FPc_Base starts at 1380.
    long lst_md = 1;

private:
    void Design() override {
        Mod_FormS::Add_Fnc_Bar(*this, 6000);
        Add<forms::PictureBox>(L"FPc_CmdBt", 0, 450, 6000, 900);
        Add<forms::CommandButton>(L"FBt_RevRH", 0, 450, 600, 300);
        Add<forms::ComboBox>(L"FCx_Object", 1200, 450, 1500, 300);
        Add<forms::PictureBox>(L"FPc_Base", 0, 1380, 6000, 3000);
        Add<forms::StatusBar>(L"FSb_Info", 0, 4400, 6000, 300);
        Add<forms::ListView>(L"FLv_Hstry", 0, 1500, 3000, 1500).Visible(false);
        Add<forms::ListView>(L"FLv_DDLst", 0, 1500, 3000, 1500).Visible(false);
    }
};

class Viw_Test : public qh::Hk_Fixture {};

TEST_F(Viw_Test, The_Result_View_Covers_The_Panel_While_The_Cursor_Works_In_It) {
    Mod_Form::Reg_Tol_Frm(L"Frm_Search", [] { return std::make_unique<Frm_Rsl>(); });
    Mod_Form::Set_Dva_Frm(L"Frm_Search", false);
    auto* f = dynamic_cast<Frm_Rsl*>(Mod_Main::MMn_ActTol);
    ASSERT_NE(f, nullptr);
    win32::sim::Wait(500);
    forms::Control& base = f->Controls(L"FPc_Base");
    forms::Control& cmd = f->Controls(L"FPc_CmdBt");
    // 0 lets the layout follow the cursor; the last step sets 1 and repeats this same move, which
    // must then leave lst_md at 1.
    Mod_SysInf::SysInfA.SrcRH = 0;
    win32::sim::Move_Mouse(base.hWnd(), 40, 60);
    EXPECT_EQ(f->lst_md, 0);
    EXPECT_EQ(base.Top(), cmd.Top()) << "the view starts at the panel's top";
    win32::sim::Move_Mouse(f->Controls(L"FTb_FncBt").hWnd(), 100, 5);
    EXPECT_EQ(f->lst_md, 1);
    EXPECT_GT(base.Top(), cmd.Top() + cmd.Height()) << "the view lies below the panel again";

    Mod_SysInf::SysInfA.SrcRH = 1;
    win32::sim::Move_Mouse(base.hWnd(), 40, 60);
    EXPECT_EQ(f->lst_md, 1) << "with the switch off the layout stays";
}

}  // namespace
