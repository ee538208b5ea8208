// Arranging the add-in's windows as a group.
#include <gtest/gtest.h>

#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "platform/forms/Form.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Wnd.h"
#include "tests/support/Test_Env.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_Win.h"

namespace {

// Shows several named forms and checks the procedures that treat them as a group: closing,
// minimising, cascading, rolling up, the window popup and the search for the front window. Those
// procedures tell the windows apart by name, so this template makes one form class for each name.
// The forms are shown directly and not through Set_Dva_Frm, so tests that need an active window
// set MMn_ActTol themselves. Settings in SysInfA choose the mode, and the results are read from
// the forms and from Mod_Main.
template <const wchar_t* N>
class Frm_Named : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = N;
    Frm_Named() : Form(Form_Name) {}

private:
    void Design() override { Mod_FormS::Add_Std_Frm(*this, {.Width = 4000}); }
};
// The names are arrays at namespace scope because a string literal cannot be a template argument.
constexpr wchar_t Search_Nm[] = L"Frm_Search", List_Nm[] = L"Frm_List", Pop_Nm[] = L"Frm_PopUp",
                  Move_Nm[] = L"Frm_Move";
using Search = Frm_Named<Search_Nm>;
using List = Frm_Named<List_Nm>;
using PopUp = Frm_Named<Pop_Nm>;
using Move = Frm_Named<Move_Nm>;

class Win : public qt::Test_Env {
protected:
    void SetUp() override {
        qt::Test_Env::SetUp();
        Mod_SysInf::Int_SysInf(0);
        // Fifteen twips to a pixel in both directions; the distances expected below are pixels
        // times 15.
        Mod_Main::MMn_TPPX = Mod_Main::MMn_TPPY = 15;
    }
};

TEST_F(Win, Close_All_Keeps_The_Search_Window_Hidden_And_Unloads_The_Rest) {
    auto& s = forms::Instance<Search>();
    auto& l = forms::Instance<List>();
    auto& p = forms::Instance<PopUp>();
    s.Show();
    l.Show();
    p.Show();
    Mod_Form::Ctl_Fnc_Frm(3);
    EXPECT_FALSE(p.Loaded());
    EXPECT_FALSE(l.Loaded());
    EXPECT_TRUE(s.Loaded());
    EXPECT_FALSE(s.Visible());
}

TEST_F(Win, Toggle_Minimises_Showing_Windows_And_Then_Restores_Them) {
    auto& s = forms::Instance<Search>();
    auto& l = forms::Instance<List>();
    s.Show();
    l.Show();
    // The argument stays 0 for both calls. The state of the windows decides: the first call finds
    // them showing and minimises them, the second finds them minimised and restores them.
    Mod_Form::Ctl_Fnc_Frm(0);
    EXPECT_EQ(s.WindowState(), forms::vbMinimized);
    EXPECT_EQ(l.WindowState(), forms::vbMinimized);
    Mod_Form::Ctl_Fnc_Frm(0);
    EXPECT_EQ(s.WindowState(), forms::vbNormal);
    EXPECT_EQ(l.WindowState(), forms::vbNormal);
}

TEST_F(Win, The_Multiple_Window_Display_Cascades_The_Others_From_The_Active_Window) {
    auto& s = forms::Instance<Search>();
    auto& l = forms::Instance<List>();
    auto& m = forms::Instance<Move>();
    s.Show();
    l.Show();
    m.Show();
    // The cascade starts from the active window, so its place is fixed before the call.
    s.Move(6000, 1500, 4000, 3000);
    Mod_Main::MMn_ActTol = &s;
    Mod_SysInf::SysInfA.WinDs[0] = 0;
    Mod_Form::Set_Win_Dis();
    EXPECT_EQ(Mod_SysInf::SysInfA.WinDs[0], 1);
    // Walked from the last loaded: Frm_Move first, then Frm_List.
    EXPECT_FLOAT_EQ(m.Left(), 6000 - 36 * 15);
    // Each step is 36 pixels, or 540 twips, to the left and down. Frm_Move lands at 5460, 2040 and
    // Frm_List, two steps away, at 4920, 2580.
    EXPECT_FLOAT_EQ(m.Top(), 1500 + 36 * 15);
    EXPECT_FLOAT_EQ(l.Left(), 6000 - 72 * 15);
    EXPECT_FLOAT_EQ(l.Top(), 1500 + 72 * 15);
    // The second call switches the display off again: the other windows are hidden but stay
    // loaded.
    Mod_Form::Set_Win_Dis();
    EXPECT_FALSE(m.Visible());
    EXPECT_FALSE(l.Visible());
    EXPECT_TRUE(s.Visible());
    EXPECT_TRUE(m.Loaded());
}

}  // namespace

#include "platform/vbe/Vbe.h"
#include "tests/support/addin/Prj_Bld.h"

namespace {

TEST_F(Win, The_Window_Popup_Names_What_A_Click_Does_And_Offers_The_Other_Loaded_Windows) {
    qa::Prj_Bld p;
    p.Module(L"Module1", L"Sub A()\nEnd Sub").Open();
    p.Code(L"Module1")->CodePane()->Show();
    auto bars = Mod_Main::MMn_VBE->CommandBars();
    Mod_Main::MMn_CBrSel = bars->Add(L"Quillet for Excel VBAウィンドウ", vbe::msoBarPopup);
    // The menu items are addressed by index, so all sixteen must exist beforehand: 1 to 11 are
    // windows, 12 to 16 the actions checked by caption below.
    for (int i = 1; i <= 16; ++i) Mod_Main::MMn_CBrSel->Controls()->Add(vbe::msoControlButton, 1, 0, true);
    auto& s = forms::Instance<Search>();
    auto& l = forms::Instance<List>();
    auto& m = forms::Instance<Move>();
    s.Show();
    l.Show();
    m.Show();
    // With one window minimised and others showing, both "minimise all" and "restore all" have
    // something to do and must be visible.
    m.WindowState(forms::vbMinimized);
    Mod_Main::MMn_ActTol = &s;
    Mod_SysInf::SysInfA.WinDs[0] = 0;
    // This setting counts the other way round from WinDs[0]: 1 means the size adjustment is off.
    // Both captions therefore offer to switch on, naming the effect of a click and not the current
    // state.
    Mod_SysInf::SysInfA.WinRS = 1;
    Mod_Form::Set_Win_Mnu(false);
    auto item = [](long i) { return Mod_Main::MMn_CBrSel->Controls()->Item(i); };
    EXPECT_EQ(item(12)->Caption(), L"すべて最小化する");
    EXPECT_EQ(item(13)->Caption(), L"元のサイズに戻す");
    EXPECT_EQ(item(14)->Caption(), L"すべて閉じる");
    EXPECT_EQ(item(15)->Caption(), L"複数ウィンドウ表示を「有効」にする");
    EXPECT_EQ(item(16)->Caption(), L"ウィンドウサイズ調整を「有効」にする");
    struct Case {
        const char* name;
        long index;
        bool visible;
    } cases[] = {
        {"the change history (loaded, minimised)", 1, true},
        {"the structure window (loaded)", 2, true},
        {"the chart (not loaded)", 3, false},
        {"the search window in use", 4, false},
        {"the debug-only window", 11, false},
        {"minimise all", 12, true},
        {"restore all", 13, true},
    };
    for (const auto& c : cases) EXPECT_EQ(item(c.index)->Visible(), c.visible) << c.name;
    EXPECT_EQ(bars->Take_Popup(), L"Quillet for Excel VBAウィンドウ");
}

// A structure window that counts its re-layouts, as the real one lays itself out again.
class List_RC : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_List";
    // Binds Rev_Control to its name, so the resizing code can call it on a form it knows only as
    // Frm_List.
    List_RC() : Form(Form_Name) { Def(L"Rev_Control", &List_RC::Rev_Control); }
    void Rev_Control() { ++relaid; }
    int relaid = 0;

private:
    void Design() override { Mod_FormS::Add_Std_Frm(*this, {.Width = 4000}); }
};

class Win_Size : public Win {
protected:
    void SetUp() override {
        Win::SetUp();
        // Measured as at start-up: a form given a height of 10 pixels keeps its title bar.
        auto& probe = forms::Instance<Move>();
        // Asks for 150 twips, less than the form can have. The height read back is the smallest
        // one possible and serves as the rolled-up height.
        probe.Height(10 * 15);
        Mod_Main::MMn_MinFrmH = probe.Height();
        // Unloaded again so that the measuring form is not among the windows the tests arrange.
        forms::Unload(probe);
        Mod_SysInf::SysInfA.SrcHgt = 5000;
        Mod_SysInf::SysInfA.LstHgt = 6000;
        // 0 switches the adjustment on. The two heights above are the saved ones for the search
        // and structure windows.
        Mod_SysInf::SysInfA.WinRS = 0;
    }
};

TEST_F(Win_Size, With_The_Adjustment_On_Only_The_Window_In_Use_Keeps_Its_Height) {
    auto& s = forms::Instance<Search>();
    auto& l = forms::Instance<List_RC>();
    auto& p = forms::Instance<PopUp>();
    s.Show();
    l.Show();
    p.Show();
    s.Move(0, 0, 4000, 5000);
    l.Move(0, 0, 4000, 6000);
    // Mode 1 keeps the given window open and rolls up the others.
    Mod_Form::Rev_Win_Siz(&s, 1);
    EXPECT_FALSE(p.Loaded()) << "the floating pop-up is closed";
    EXPECT_FLOAT_EQ(l.Height(), Mod_Main::MMn_MinFrmH) << "the other window is rolled up";
    EXPECT_FLOAT_EQ(s.Height(), 5000);

    // The structure window comes into use: it gets its saved height back and lays itself out again.
    Mod_Form::Rev_Win_Siz(&l, 1);
    // The call before had rolled this window up, so 6000 can only come from the saved LstHgt.
    EXPECT_FLOAT_EQ(l.Height(), 6000);
    EXPECT_EQ(l.relaid, 1);
    EXPECT_FLOAT_EQ(s.Height(), Mod_Main::MMn_MinFrmH);

    // A height of 0 stands for the rolled-up height, which is measured at run time in SetUp.
    struct Case {
        const char* name;
        bool skip, button;
        float height;
    } cases[] = {
        {"mode 2 rolls the given window up too", false, false, 0},
        {"the skip-once flag keeps it, once", true, false, 6000},
        {"a held left button keeps it", false, true, 6000},
    };
    for (const auto& c : cases) {
        // Gives the full height back first, since the first case leaves the window rolled up.
        l.Move(0, 0, 4000, 6000);
        Mod_Main::MMn_RszSkp = c.skip;
        if (c.button) win32::sim::Mouse_Down(l.hWnd(), 5, 5);
        Mod_Form::Rev_Win_Siz(&l, 2);
        // Releases the button before the checks, so that it is not held in anything that follows.
        if (c.button) win32::sim::Mouse_Up(l.hWnd(), 5, 5);
        EXPECT_FLOAT_EQ(l.Height(), c.height ? c.height : Mod_Main::MMn_MinFrmH) << c.name;
        // The flag must be down after every case; where it was set, the call has used it up.
        EXPECT_FALSE(Mod_Main::MMn_RszSkp) << c.name;
    }
}

TEST_F(Win_Size, With_The_Adjustment_Off_Rolled_Up_Windows_Get_Their_Saved_Height_Back) {
    auto& s = forms::Instance<Search>();
    auto& l = forms::Instance<List_RC>();
    auto& m = forms::Instance<Move>();
    s.Show();
    l.Show();
    m.Show();
    for (forms::Form* f : std::vector<forms::Form*>{&s, &l, &m}) f->Move(0, 0, 4000, Mod_Main::MMn_MinFrmH);
    Mod_SysInf::SysInfA.MovHgt = 0;  // never saved
    Mod_SysInf::SysInfA.WinRS = 1;
    // Mode 2 would roll the given window up with the adjustment on. With it off, the same call
    // only gives heights back, to the given window as well.
    Mod_Form::Rev_Win_Siz(&s, 2);
    EXPECT_FLOAT_EQ(s.Height(), 5000);
    EXPECT_FLOAT_EQ(l.Height(), 6000);
    EXPECT_EQ(l.relaid, 1);
    EXPECT_FLOAT_EQ(m.Height(), Mod_Main::MMn_MinFrmH) << "a window without a saved height stays as it is";
}

TEST_F(Win, The_Front_Window_Becomes_The_Active_One_And_The_One_Under_The_Cursor_Is_Recorded) {
    EXPECT_FALSE(Mod_Form::Get_For_Tol()) << "no form loaded";
    auto& s = forms::Instance<Search>();
    auto& l = forms::Instance<List>();
    s.Show();
    s.Move(0, 0, 3000, 3000);
    l.Show();
    l.Move(6000, 0, 3000, 3000);
    // Hidden while MMn_ActTol is made to point at it, so the call has to replace a pointer that is
    // no longer valid as the active window.
    s.Hide();
    Mod_Main::MMn_ActTol = &s;
    win32::sim::Move_Mouse(l.hWnd(), 10, 10);
    EXPECT_TRUE(Mod_Form::Get_For_Tol());
    EXPECT_EQ(Mod_Main::MMn_ActTol, &l) << "the hidden window is skipped";
    EXPECT_EQ(Mod_Main::MMn_CurTol.Frm, &l);
    EXPECT_EQ(Mod_Main::MMn_CurTol.WHd, l.hWnd());
    EXPECT_EQ(Mod_Main::MMn_CurTol.Nam, L"Frm_List");

    s.Show();
    win32::SetForegroundWindow(s.hWnd());
    // Cursor positions are pixels. The windows are 3000 / 15 = 200 pixels high and start at the
    // top, so y = 700 lies below both.
    win32::SetCursorPos(300, 700);
    EXPECT_TRUE(Mod_Form::Get_For_Tol());
    EXPECT_EQ(Mod_Main::MMn_ActTol, &s);
    EXPECT_EQ(Mod_Main::MMn_CurTol.Frm, nullptr) << "no add-in form under the cursor";

    s.Hide();
    l.Hide();
    EXPECT_FALSE(Mod_Form::Get_For_Tol());
    // With every window hidden the pointer is cleared, not left on the last active window.
    EXPECT_EQ(Mod_Main::MMn_ActTol, nullptr);
}

TEST_F(Win, The_Editor_Window_Is_Found_Also_When_Its_Caption_Names_A_Maximised_Code_Window) {
    qa::Prj_Bld p;
    p.Module(L"Module1", L"Sub A()\nEnd Sub").Open();
    const long main = p.vbe->MainWindow()->HWnd();
    Mod_Form::Get_VBI_WHd();
    EXPECT_EQ(Mod_Main::MMn_VBIWHd, main);
    win32::SetWindowTextA(main, p.vbe->MainWindow()->Caption() + L" - [Module1 (コード)]");
    win32::SetForegroundWindow(main);
    // Forgets the handle found by the first call, so the second has to find the window under its
    // longer caption.
    Mod_Main::MMn_VBIWHd = 0;
    Mod_Form::Get_VBI_WHd();
    EXPECT_EQ(Mod_Main::MMn_VBIWHd, main);
}

}  // namespace
