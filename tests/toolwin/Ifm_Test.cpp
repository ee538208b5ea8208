// The refresh as the base class carries it: the order of its steps and of the window's hooks between
// them, the ways it ends early, the cancelled analysis and the busy guard.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Mod_Main.h"
#include "core/Mod_Main_Sta.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Timer.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Err.h"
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
    bool Pass_Errors = false;  // its refresh passes an error on to the caller
    std::function<void()> In_Pause, In_Analysis, In_Own, In_Tail;  // run inside those hooks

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
        if (In_Pause) In_Pause();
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
    void After_Tail(const vb::Variant&) override {
        Note("tail");
        if (In_Tail) In_Tail();
    }
    bool Refresh_Passes_Errors() const override { return Pass_Errors; }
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

// An error raised inside any hook of the refresh leaves the busy flag down and the focus timer as the
// failure report wants it: the report (which closes the windows and stops the timer) names the
// refresh as its entry procedure; where the window passes its errors on, the caller gets the error,
// the window stays, and the timer runs again.
TEST_F(Ifm, An_Error_In_A_Hook_Ends_In_The_Report_Or_Reaches_The_Caller_With_The_Flag_And_Timer_Given_Back) {
    using Hook = std::function<void()> Frm_Steps::*;
    struct Case {
        const char* name;
        Hook hook;
        bool passes;
    } cases[] = {
        {"before the pause", &Frm_Steps::In_Pause, false},
        {"before the analysis", &Frm_Steps::In_Analysis, false},
        {"its own refresh", &Frm_Steps::In_Own, false},
        {"after the tail", &Frm_Steps::In_Tail, false},
        {"its own refresh, passing errors on", &Frm_Steps::In_Own, true},
        {"before the pause, passing errors on", &Frm_Steps::In_Pause, true},
    };
    for (const Case& c : cases) {
        if (&c != &cases[0]) TearDown(), SetUp();
        Frm_Steps& f = Win();
        f.Pass_Errors = c.passes;
        f.*c.hook = [] { vb::Raise(vb::vbErrOverflow); };
        win32::sim::Answer_Message_Box(win32::IDOK);  // the report's warning
        const long err = qt::Err_Of([&] { f.Get_Inform({}); });
        std::wstring log;
        const bool reported = Mod_Main::Srv_Fil_Ctl(1, L"Logfile.txt", log);
        EXPECT_FALSE(f.Refreshing()) << c.name;
        if (c.passes) {
            EXPECT_EQ(err, vb::vbErrOverflow) << c.name << ": the caller gets the error";
            EXPECT_FALSE(reported) << c.name << ": the caller's trap reports it";
            EXPECT_TRUE(f.Loaded()) << c.name;
            EXPECT_NE(Mod_Main::MPs_FcsTmr, 0) << c.name << ": the timer runs again";
            ASSERT_EQ(Mod_Main::MMn_ErrCol.Count(), 1) << c.name;
            EXPECT_EQ(Mod_Main::MMn_ErrCol.Item(1), L"Frm_Steps -> Get_Inform") << c.name;
        } else {
            EXPECT_EQ(err, 0) << c.name << ": nothing leaves an entry procedure";
            ASSERT_TRUE(reported) << c.name;
            EXPECT_NE(log.find(L"Code = Frm_Steps -> Get_Inform"), std::wstring::npos) << c.name << vb::To_Utf8(log);
            EXPECT_NE(log.find(L"ErrorCode = 6"), std::wstring::npos) << c.name;
            EXPECT_FALSE(f.Loaded()) << c.name << ": the report closes the windows";
            EXPECT_EQ(Mod_Main::MPs_FcsTmr, 0) << c.name << ": and stops the timer, which no window needs now";
        }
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
