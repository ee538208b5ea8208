// The statement-class rules: what each class allows of the scope, the nesting limit, the comment
// kinds and the filters, and a re-display only while automatic display is on.
#include <gtest/gtest.h>

#include "core/Mod_Main_Sta.h"
#include "tests/outline/Otl_Env.h"
#include "tests/support/addin/Fit_Check.h"

namespace {

using otl::Ctl_Viw_Inf;

class Opt : public otl::Otl_Env {
protected:
    void SetUp() override {
        Otl_Env::SetUp();
        Tbl_Set();
        Start(p.Module(L"O", L"Option Explicit\n\nSub O1()\n    If a Then\n        If b Then\n        End If\n    End If\nEnd Sub\n"));
        Open(p, L"O", 4);
        Show(L"O", L"O1");
    }
    qa::Prj_Bld p;
};

TEST_F(Opt, Each_Class_Enables_Its_Options_And_Sets_The_Comment_Kinds) {
    struct Case {
        int cls;
        std::vector<int> kinds;  // FCk_DCom(0..3)
        bool scope;              // scope buttons and the level up-down
        std::vector<bool> boxes;  // RefSt, RefCm, ComOS, SLnOS, SelOt
    } cases[] = {
        {0, {1, 0, 1, 1}, true, {true, true, false, true, true}},
        {1, {0, 0, 1, 1}, true, {false, true, false, false, false}},
        {2, {0, 1, 1, 1}, false, {false, false, false, false, false}},  // the rule table: all but 2
        {3, {1, 1, 1, 1}, true, {true, true, true, true, true}},
    };
    const wchar_t* const boxes[] = {L"FCk_RefSt", L"FCk_RefCm", L"FCk_ComOS", L"FCk_SLnOS", L"FCk_SelOt"};
    for (const Case& c : cases) {
        Win().FOp_State_Click(c.cls);
        std::vector<int> kinds;
        for (int k = 0; k < 4; ++k) kinds.push_back(Win().Ctl<forms::CheckBox>(L"FCk_DCom", k).Value());
        EXPECT_EQ(kinds, c.kinds) << "class " << c.cls;
        EXPECT_EQ(Win().Controls(L"FOp_Scope", 1).Enabled(), c.scope) << "class " << c.cls;
        EXPECT_EQ(Win().Controls(L"FUd_DLev").Enabled(), c.scope) << "class " << c.cls;
        std::vector<bool> on;
        for (const wchar_t* b : boxes) on.push_back(Win().Controls(b).Enabled());
        EXPECT_EQ(on, c.boxes) << "class " << c.cls;
    }
}

// The window opened with the kit's font as the start-up picks it.
class Opt_Fit : public Opt {
protected:
    void SetUp() override {
        qa::Use_Start_Font();
        Opt::SetUp();
    }
};

// Every option and filter caption reads whole, and the last row of each panel lies inside the
// command panel, above the view.
TEST_F(Opt_Fit, The_Option_Panels_Show_Their_Whole_Captions_Above_The_View) {
    otl::Frm_Control& f = Win();
    ASSERT_EQ(Mod_Main::MMn_UIFntSz, 9);
    EXPECT_EQ(qa::Cramped(f, {L"FOp_State", L"FOp_Scope", L"FCk_DCom", L"FCk_RefSt", L"FCk_RefCm", L"FCk_SelOt",
                              L"FCk_ComOS", L"FCk_SLnOS"}),
              std::vector<std::string>{});
    const long cmd = f.Controls(L"FPc_CmdBt").hWnd();
    win32::RECT inside{};
    win32::GetClientRect(cmd, &inside);
    win32::POINT o{0, 0};
    win32::ClientToScreen(cmd, &o);
    for (forms::Control* c : {&f.Controls(L"FOp_State", 3), &f.Controls(L"FCk_DCom", 3), &f.Controls(L"FCk_ComOS")}) {
        win32::RECT r{};
        win32::GetWindowRect(c->hWnd(), &r);
        EXPECT_LE(r.bottom, o.y + inside.bottom) << vb::To_Utf8(c->Name());
    }
}

TEST_F(Opt, A_Class_Chosen_Shows_The_View_Again_Only_With_Automatic_Display) {
    auto& A = Mod_SysInf::SysInfA;
    A.CDOpt = 0;
    Win().Ctl<forms::OptionButton>(L"FOp_State", 3).Value(true);
    EXPECT_EQ(Ctl_Viw_Inf.Now().Cls, 0) << "the view keeps what it was shown with";
    A.CDOpt = 1;
    Win().Ctl<forms::OptionButton>(L"FOp_State", 1).Value(true);
    EXPECT_EQ(Ctl_Viw_Inf.Now().Cls, 1);
    Win().Ctl<forms::OptionButton>(L"FOp_Scope", 1).Value(true);
    EXPECT_EQ(Ctl_Viw_Inf.Now().Scp, 1);
}

// Clicking "選択行以降" while it is chosen runs the outline again from the new caret line; clicking the
// chosen "すべて" again does nothing.
TEST_F(Opt, A_Click_On_The_Chosen_Caret_Scope_Runs_It_Again_From_The_Caret) {
    Mod_SysInf::SysInfA.CDOpt = 1;
    const auto click = [&](int k) {
        auto& b = Win().Controls(L"FOp_Scope", k);
        win32::sim::Click_Alone(b.hWnd(), 5, 5);
    };
    click(1);
    ASSERT_EQ(Ctl_Viw_Inf.Now().Scp, 1);
    const long first = Ctl_Viw_Inf.Now().CrtLin;
    Caret(p, L"O", 5);
    click(1);
    EXPECT_NE(Ctl_Viw_Inf.Now().CrtLin, first) << "run again from the caret line";
    EXPECT_EQ(Ctl_Viw_Inf.Now().CrtLin, 5);

    click(0);
    ASSERT_EQ(Ctl_Viw_Inf.Now().Scp, 0);
    Caret(p, L"O", 6);
    click(0);
    EXPECT_EQ(Ctl_Viw_Inf.Now().CrtLin, 5) << "the chosen whole-procedure scope is not run again";
}

}  // namespace
