// The tool windows arranged as the user works: the focus timer rolls the window in use up to its
// title bar when the mouse goes back to the code and gives it its height back when the mouse comes
// onto it again; in single-window mode a newly opened window takes the place of the one in front.
#include <gtest/gtest.h>

#include "core/Mod_Main_Sta.h"
#include "platform/forms/Form.h"
#include "tests/toolwin/Tol_Env.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_Prj.h"
#include "toolwin/Mod_Form_Tol.h"

namespace {

// Two of the eleven windows played by framed probes, so that they have saved heights to return to.
class Arr : public tw::Tol_Env {
protected:
    static constexpr float Val_Hgt = 4500, Dif_Hgt = 5400;

    void SetUp() override {
        tw::Tol_Env::SetUp();
        for (const wchar_t* n : {L"Frm_Value", L"Frm_Diff"}) {
            const Mod_Form::Tol_Knd k = *Mod_Form::Get_Tol_Knd(n);
            saved_.push_back(k);
            const std::wstring name = n;
            Mod_Form::Reg_Tol_Frm(Mod_Form::Tol_Knd{name, k.Title, k.Arg, k.Keep,
                                                    [name] { return std::make_unique<tw::Frm_Probe>(name); }});
        }
        Mod_SysInf::SysInfA.ValHgt = Val_Hgt;
        Mod_SysInf::SysInfA.DifHgt = Dif_Hgt;
    }
    void TearDown() override {
        Mod_Form::All_Unl_Prc(false);
        for (auto& k : saved_) Mod_Form::Reg_Tol_Frm(k);  // the registry is wiring: put the real kinds back
        tw::Tol_Env::TearDown();
    }
    // Opens a window and lets the first tick pass with it in front, as the user sees it.
    static tw::Frm_Probe& Open(const std::wstring& name) {
        Mod_Form::Set_Dva_Frm(name, false);
        Tick(tw::Probe(name).hWnd(), tw::Probe(name).hWnd());
        return tw::Probe(name);
    }
    // One focus-timer tick with `front` in front and the mouse over `under`.
    static void Tick(long front, long under) {
        win32::sim::Set_Foreground(front);
        Mouse_Over(under);
        win32::sim::Wait(static_cast<uint32_t>(Mod_Form::Get_Fcs_Ivl()));
    }
    // Over the code pane, clear of the tool windows in the editor's top right corner.
    static void Code() {
        win32::RECT r{};
        win32::GetWindowRect(Mod_Main::MMn_VBIWHd, &r);
        win32::SetCursorPos(r.left + 20, r.bottom - 20);
    }
    static bool Rolled(const forms::Form& f) { return f.Height() == Mod_Main::MMn_MinFrmH; }

    std::vector<Mod_Form::Tol_Knd> saved_;
};

TEST_F(Arr, Focus_Moving_Between_Code_And_Tool_Windows_Rolls_Them_Up_And_Expands_Them) {
    Mod_SysInf::SysInfA.WinDs[0] = 1;  // several windows at once
    Mod_SysInf::SysInfA.WinRS = 0;     // size adjustment on
    auto& val = Open(L"Frm_Value");
    auto& dif = Open(L"Frm_Diff");
    val.Move(1500, 750, 4800, Val_Hgt);
    dif.Move(9000, 750, 4800, Dif_Hgt);
    Mod_Form::Set_Dva_Frm(L"Frm_Diff", false);
    EXPECT_TRUE(Rolled(val)) << "opening a window rolls the others up";
    EXPECT_EQ(dif.Height(), Dif_Hgt);

    // The user works in the window just opened, then moves the mouse back over the code.
    Tick(dif.hWnd(), dif.hWnd());
    EXPECT_EQ(dif.Height(), Dif_Hgt);
    win32::sim::Set_Foreground(dif.hWnd());
    Code();
    win32::sim::Wait(static_cast<uint32_t>(Mod_Form::Get_Fcs_Ivl()));
    EXPECT_EQ(dif.Lst_Fcs, 2) << "the focus went back to the editor";
    EXPECT_TRUE(Rolled(dif)) << "the window in use rolled up as the focus left it";
    EXPECT_EQ(win32::GetForegroundWindow(), Mod_Main::MMn_VBIWHd);

    // The mouse comes back onto it from the code: it takes the focus and its saved height.
    const long ifm = dif.Ifm_Cnt;
    Tick(Mod_Main::MMn_VBIWHd, dif.hWnd());
    EXPECT_EQ(dif.Lst_Fcs, 1);
    EXPECT_EQ(dif.Height(), Dif_Hgt);
    EXPECT_TRUE(Rolled(val));
    EXPECT_EQ(dif.Ifm_Cnt, ifm + 1) << "given the focus from the editor: it refreshes";

    // From the code onto the other, rolled-up window: it becomes the window in use.
    Tick(Mod_Main::MMn_VBIWHd, val.hWnd());
    EXPECT_EQ(Mod_Main::MMn_ActTol, &val);
    EXPECT_EQ(val.Height(), Val_Hgt);
    EXPECT_TRUE(Rolled(dif));
}

TEST_F(Arr, Without_The_Size_Adjustment_The_Focus_Check_Gives_Rolled_Up_Windows_Their_Height_Back) {
    Mod_SysInf::SysInfA.WinDs[0] = 1;
    Mod_SysInf::SysInfA.WinRS = 1;
    auto& val = Open(L"Frm_Value");
    auto& dif = Open(L"Frm_Diff");
    struct Case {
        const char* name;
        bool over_code;
    } cases[] = {{"mouse over the code", true}, {"mouse over the window", false}};
    for (const auto& c : cases) {
        val.Move(1500, 750, 4800, Mod_Main::MMn_MinFrmH);
        dif.Move(9000, 750, 4800, Mod_Main::MMn_MinFrmH);
        win32::sim::Set_Foreground(dif.hWnd());
        if (c.over_code)
            Code();
        else
            Mouse_Over(dif.hWnd());
        win32::sim::Wait(static_cast<uint32_t>(Mod_Form::Get_Fcs_Ivl()));
        EXPECT_EQ(val.Height(), Val_Hgt) << c.name;
        EXPECT_EQ(dif.Height(), Dif_Hgt) << c.name;
    }
}

TEST_F(Arr, Single_Window_Mode_Hides_The_Window_In_Front_And_Opens_The_New_One_In_Its_Place) {
    Mod_SysInf::SysInfA.WinDs[0] = 0;
    auto& val = Open(L"Frm_Value");
    val.Move(3000, 1500, 4800, 3600);
    auto& dif = Open(L"Frm_Diff");
    EXPECT_TRUE(val.Loaded());
    EXPECT_FALSE(val.Visible()) << "the window in front gave way";
    EXPECT_EQ(Mod_Main::MMn_LstTop, 1500);
    EXPECT_EQ(Mod_Main::MMn_ActTol, &dif);
    EXPECT_EQ(dif.Top(), 1500) << "the new window takes the top edge";
    EXPECT_EQ(dif.Left() + dif.Width(), 3000 + 4800) << "and the right edge of the one it replaced";

    // Back to the first, already loaded window: it comes back where the second one stands now.
    dif.Move(6000, 2400, 5400, 3600);
    Open(L"Frm_Value");
    EXPECT_FALSE(dif.Visible());
    EXPECT_TRUE(val.Visible());
    EXPECT_EQ(val.Top(), 2400);
    EXPECT_EQ(val.Left() + val.Width(), 6000 + 5400);
    EXPECT_EQ(val.Width(), 4800) << "its size stays its own";

    // Asking for the window already in front hides nothing.
    Open(L"Frm_Value");
    EXPECT_TRUE(val.Visible());
}

TEST_F(Arr, Opening_Without_A_Name_Takes_The_Window_In_Front_Or_Opens_Nothing) {
    Mod_SysInf::SysInfA.WinDs[0] = 1;
    Mod_Form::Set_Dva_Frm(L"", false);
    EXPECT_EQ(forms::Forms_Count(), 0u) << "no window in front: nothing opens";
    EXPECT_EQ(Mod_Main::MMn_ActTol, nullptr);

    auto& val = Open(L"Frm_Value");
    auto& dif = Open(L"Frm_Diff");
    dif.Hide();
    win32::sim::Set_Foreground(val.hWnd());
    Mod_Form::Set_Dva_Frm(L"", false);
    EXPECT_EQ(Mod_Main::MMn_ActTol, &val);
    EXPECT_EQ(Mod_Main::MMn_TolCol.Key(1), L"Frm_Value") << "registered as the most recent window";
    EXPECT_FALSE(dif.Visible());
}

}  // namespace
