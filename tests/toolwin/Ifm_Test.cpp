// The refresh as the base class carries it: the order of its steps and of the window's hooks between
// them, the ways it ends early, the cancelled analysis and the busy guard.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/Win_Timer.h"
#include "runtime/Vb_Clock.h"
#include "tests/toolwin/Tol_Env.h"

namespace {

// A window that writes down every hook of Get_Inform it is asked, with what the base has done by then:
// "t" the focus timer runs, "u" the up-to-date flag is set, "b" the window counts as refreshing.
class Frm_Steps : public Mod_Form::Tol_Frm {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Steps";
    Frm_Steps() : Tol_Frm(Form_Name, {&geo[0], &geo[1], &geo[2], &geo[3]}) {}

    float geo[4] = {0, 0, 0, 0};
    std::vector<std::string> Log;
    bool Pause_Ok = true, Analysis_Ok = true, Own_Ok = true;
    std::function<void()> In_Analysis, In_Own;  // run inside Before_Analysis and Refresh_Own

private:
    void Note(const char* hook) {
        std::string s = hook;
        s += ":";
        if (Mod_Main::MPs_FcsTmr != 0) s += "t";
        if (Mod_Main::MMn_UpdFlg) s += "u";
        if (Refreshing()) s += "b";
        Log.push_back(s);
    }
    void Design_Own() override {
        BorderStyle(2);
        Move(0, 0, 4800, 3600);
    }
    bool Before_Pause(const vb::Variant&) override {
        Note("pause");
        return Pause_Ok;
    }
    bool Before_Analysis(const vb::Variant&) override {
        Note("analysis");
        if (In_Analysis) In_Analysis();
        return Analysis_Ok;
    }
    bool Refresh_Own(const vb::Variant&) override {
        Note("own");
        if (In_Own) In_Own();
        return Own_Ok;
    }
    void After_Tail(const vb::Variant&) override { Note("tail"); }
};

void Press_Cancel(win32::HWND, win32::UINT, win32::UINT_PTR id, win32::DWORD) {
    win32::KillTimer(0, id);
    Mod_Ref::MRf_CanFlg = true;
}

class Ifm : public tw::Tol_Env {
protected:
    void SetUp() override {
        tw::Tol_Env::SetUp();
        Mod_Form::Tol_Knd k;
        k.Name = Frm_Steps::Form_Name;
        k.Title = L"試験";
        k.Make = [] { return std::make_unique<Frm_Steps>(); };
        Mod_Form::Reg_Tol_Frm(std::move(k));
        Mod_Form::Set_Dva_Frm(Frm_Steps::Form_Name, false);
        ASSERT_TRUE(Win().Loaded());
        ASSERT_NE(Mod_Main::MPs_FcsTmr, 0) << "the focus timer runs with a window open";
        Win().Log.clear();
        Mod_Main::MMn_UpdFlg = false;
    }
    static Frm_Steps& Win() { return static_cast<Frm_Steps&>(forms::Instance(Frm_Steps::Form_Name)); }
};

TEST_F(Ifm, Hooks_Sit_Between_The_Steps_And_An_Early_End_Skips_What_Follows) {
    struct Case {
        const char* name;
        bool pause, analysis, own;
        std::vector<std::string> log;
        bool upd;
    } cases[] = {
        {"whole", true, true, true, {"pause:tb", "analysis:ub", "own:ub", "tail:ub"}, true},
        {"ended before the pause", false, true, true, {"pause:tb"}, false},
        {"ended before the analysis", true, false, true, {"pause:tb", "analysis:ub"}, true},
        {"ended by its own refresh", true, true, false, {"pause:tb", "analysis:ub", "own:ub"}, true},
    };
    for (const Case& c : cases) {
        Frm_Steps& f = Win();
        f.Log.clear();
        Mod_Main::MMn_UpdFlg = false;
        f.Pause_Ok = c.pause;
        f.Analysis_Ok = c.analysis;
        f.Own_Ok = c.own;
        f.Get_Inform({});
        EXPECT_EQ(f.Log, c.log) << c.name;
        EXPECT_EQ(Mod_Main::MMn_UpdFlg, c.upd) << c.name;
        EXPECT_FALSE(f.Refreshing()) << c.name;
        EXPECT_NE(Mod_Main::MPs_FcsTmr, 0) << c.name << ": the focus timer runs again";
    }
}

TEST_F(Ifm, A_Refresh_Inside_A_Refresh_Or_An_Analysis_Does_Nothing) {
    Frm_Steps& f = Win();
    f.In_Own = [&] { f.Get_Inform({}); };
    f.Get_Inform({});
    EXPECT_EQ(f.Log, (std::vector<std::string>{"pause:tb", "analysis:ub", "own:ub", "tail:ub"}));
    f.In_Own = nullptr;
    f.Log.clear();
    Mod_Ref::MRf_BsyFlg = true;
    f.Get_Inform({});
    Mod_Ref::MRf_BsyFlg = false;
    EXPECT_TRUE(f.Log.empty());
}

TEST_F(Ifm, Cancelled_Analysis_Unloads_The_Window_And_Gives_The_Timer_Back) {
    Frm_Steps& f = Win();
    f.In_Analysis = [] {
        Mod_Ref::MRf_ChgMdl.Add(L"Module1", L"Module1");
        win32::SetTimer(0, 0, 10, &Press_Cancel);  // the user's click arrives at the pass's first pump
        vb::Clock::Advance(20);
    };
    f.Get_Inform({});
    EXPECT_EQ(f.Log, (std::vector<std::string>{"pause:tb", "analysis:ub"})) << "its own refresh never runs";
    EXPECT_FALSE(f.Loaded());
    EXPECT_FALSE(f.Refreshing()) << "a window loaded again may refresh";
    EXPECT_NE(Mod_Main::MPs_FcsTmr, 0) << "the timer serves the other windows";
}

}  // namespace
