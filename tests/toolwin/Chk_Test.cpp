// Small checks and caret helpers.
#include <gtest/gtest.h>

#include <algorithm>

#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "platform/forms/Form.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Wnd.h"
#include "platform/vbe/Vbe.h"
#include "tests/support/addin/Prj_Bld.h"
#include "tests/toolwin/Tw_Fixture.h"
#include "toolwin/Mod_Form_Chk.h"

namespace {

// Calls tool-window helpers on small forms and code panes built for each test, then reads back
// what changed. The two form classes only lay out controls. View shows one of them and fills its
// list, and Row_Y turns a row number into a height that hits that row. Several helpers report
// through globals such as ACp_Inf, MMn_MnuFlg and MMn_CrtX instead of a return value, and the next
// call overwrites them, so a value needed later is copied first.
class Frm_Opt : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Opt";
    Frm_Opt() : Form(Form_Name) {}

private:
    void Design() override {
        // The three buttons share one name and differ only by index, which makes them one control
        // group. The text box stands outside it as the control that must stay untouched.
        for (int i = 0; i < 3; ++i) Add_Element<forms::OptionButton>(L"FOp_Mode", i, 0, i * 300.0f, 1200, 300);
        Add<forms::TextBox>(L"FTx_Word", 0, 1000, 1200, 300);
    }
};

class Chk : public tw::Tw_Test {};

TEST_F(Chk, Tab_Stops_Go_From_The_Whole_Option_Group_And_Nothing_Else) {
    auto& f = forms::Instance<Frm_Opt>();
    f.Show();
    for (int i = 0; i < 3; ++i) f.Controls(L"FOp_Mode", i).TabStop(true);
    f.Controls(L"FTx_Word").TabStop(true);
    // Only index 1 is passed, yet indexes 0 and 2 are expected to lose their tab stop as well, so
    // the helper has to go from one member to its whole group.
    Mod_Form::Clr_Ctl_TSp(f.Controls(L"FOp_Mode", 1));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(f.Controls(L"FOp_Mode", i).TabStop()) << i;
    EXPECT_TRUE(f.Controls(L"FTx_Word").TabStop());
}

TEST_F(Chk, Collapsing_A_Selection_Leaves_The_Caret_At_Its_Start_And_Keeps_The_Old_Selection) {
    qa::Prj_Bld p;
    p.Module(L"Module1", L"Sub A()\n    x = 1\n    y = 2\n    z = 3\n    w = 4\n    v = 5\nEnd Sub").Open();
    auto pane = p.Code(L"Module1")->CodePane();
    pane->Show();
    struct Case {
        const char* name;
        long sl, sc, el, ec;
    } cases[] = {{"lines 5 to 7", 5, 3, 7, 4}, {"on the last line", 7, 2, 7, 5}};
    for (const auto& c : cases) {
        pane->SetSelection(c.sl, c.sc, c.el, c.ec);
        Mod_Form::Can_Sel_Chr(pane);
        long sl, sc, el, ec;
        pane->GetSelection(sl, sc, el, ec);
        EXPECT_EQ((std::vector<long>{sl, sc, el, ec}), (std::vector<long>{c.sl, c.sc, c.sl, c.sc})) << c.name;
        const auto& a = Mod_Sub::ACp_Inf;
        EXPECT_EQ((std::vector<long>{a.Sel_SLn, a.Sel_SCl, a.Sel_ELn, a.Sel_ECl}),
                  (std::vector<long>{c.sl, c.sc, c.el, c.ec}))
            << c.name;
    }
    EXPECT_EQ(Mod_FormS::Cnt_Des_Win(), 1);
}

// A view form: a list with check boxes, a text box, the code scroll bar and the view-list pop-up.
class Frm_Vw : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Vw";
    Frm_Vw() : Form(Form_Name) {}
    forms::ListView* FLv_View = nullptr;

private:
    void Design() override {
        FLv_View = &Add<forms::ListView>(L"FLv_View", 0, 0, 6000, 3000);
        Add<forms::TextBox>(L"FTx_Word", 0, 3100, 2000, 300);
        Add<forms::FlatScrollBar>(L"FVS_Code", 6100, 0, 300, 3000);
        auto& pop = Add<forms::Menu>(L"FMn_PopVw");
        pop.Caption(L"リストポップアップ");
        const wchar_t* caps[] = {L"チェックしたビューをクリア", L"未チェックのビューをクリア", L"すべてのビューをクリア"};
        for (int i = 0; i < 3; ++i) Add_Element<forms::Menu>(L"FMn_LstAl", i).Caption(caps[i]);
        for (int i = 0; i < 3; ++i) Ctl<forms::Menu>(L"FMn_LstAl", i).Parent_Menu(&pop);
    }
};

class Chk_View : public Chk {
protected:
    // Shows the form and fills its list: View(3) gives rows v1, v2 and v3, each with t in the
    // second column. It only appends columns and rows, so a test calls it once.
    Frm_Vw& View(int rows) {
        auto& f = forms::Instance<Frm_Vw>();
        f.Show();
        f.Move(0, 0, 7000, 4500);
        forms::ListView& l = *f.FLv_View;
        l.View(forms::lvwReport);
        l.Checkboxes(true);
        l.Add_Column(0, {}, L"ビュー", 1500);
        l.Add_Column(0, {}, L"時刻", 2500);
        for (int i = 1; i <= rows; ++i) l.Add_Item(0, {}, L"v" + std::to_wstring(i)).Add_Sub({}, L"t");
        return f;
    }
    // A height inside the row's line, twips.
    static float Row_Y(forms::ListView& l, long row) {
        // Probes downwards in steps of 15 twips at x = 30, inside the first column, and returns
        // the first height that hits the row. Tests therefore need not know the height of the
        // header or of a row.
        for (float y = 0; y < l.Height(); y += 15)
            if (l.HitTest(30, y) == &l.ListItems().Item(row)) return y;
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and 0 is returned.
        ADD_FAILURE() << "row " << row << " not found";
        return 0;
    }
};

TEST_F(Chk_View, A_Press_Beside_The_First_Column_Selects_The_Row_Of_Its_Line) {
    forms::ListView& l = *View(3).FLv_View;
    const float y2 = Row_Y(l, 2);
    // The columns are 1500 and 2500 wide, so x = 30 lies in the first and x = 3000 in the second.
    // A y of 2900 is still inside the list, which is 3000 high, but under its three rows.
    struct Case {
        const char* name;
        float x, y;
        bool result;
        const wchar_t* selected;  // nullptr: none
    } cases[] = {
        {"on the first column the list selects by itself", 30, y2, false, nullptr},
        {"in the second column the row of that line", 3000, y2, true, L"v2"},
        {"below the rows nothing", 3000, 2900, false, nullptr},
    };
    for (const auto& c : cases) {
        // The cases share one list. Without this reset the last case would still find v2 selected
        // by the case before it.
        l.SelectedItem(nullptr);
        EXPECT_EQ(Mod_Form::Sel_Lst_Hit(l, c.x, c.y), c.result) << c.name;
        forms::ListItem* sel = l.SelectedItem();
        // The dash stands for no selection, so a null item is never read and both sides compare as
        // strings.
        EXPECT_EQ(sel ? sel->Text : std::wstring(L"-"), c.selected ? c.selected : L"-") << c.name;
    }
}

TEST_F(Chk_View, The_View_Popup_Offers_What_Fits_The_Check_Marks_And_Holds_The_Menu_Flag_Only_While_Open) {
    auto& f = View(3);
    forms::ListView& l = *f.FLv_View;
    using V = std::vector<std::wstring>;
    struct Case {
        const char* name;
        std::vector<long> checked;
        V items;
    } cases[] = {
        {"none checked", {}, V{L"すべてのビューをクリア"}},
        {"some checked", {2}, V{L"チェックしたビューをクリア", L"未チェックのビューをクリア"}},
        {"all checked", {1, 2, 3}, V{L"チェックしたビューをクリア"}},
    };
    // The entries follow the marks: with row 2 of 3 checked, both the checked and the unchecked
    // entry apply. With no row or every row checked, just one entry remains.
    for (const auto& c : cases) {
        // Every row is written, not just the checked ones, because marks from the previous case
        // are still on the list.
        for (long i = 1; i <= 3; ++i)
            l.ListItems().Item(i).Checked(std::find(c.checked.begin(), c.checked.end(), i) != c.checked.end());
        // The record of shown pop-ups grows from case to case, so the test compares with the count
        // taken just before the call.
        const size_t before = forms::Popups_Shown().size();
        Mod_Form::Dsp_PUp_Lst(l);
        ASSERT_EQ(forms::Popups_Shown().size(), before + 1) << c.name;
        EXPECT_EQ(forms::Popups_Shown().back().Menu_Name, L"FMn_PopVw") << c.name;
        EXPECT_EQ(forms::Popups_Shown().back().Items, c.items) << c.name;
        EXPECT_FALSE(Mod_Main::MMn_MnuFlg) << c.name;
    }
    // A form without the entries shows nothing.
    auto& v = forms::Instance<tw::Frm_View>();
    v.Show();
    const size_t before = forms::Popups_Shown().size();
    // The flag starts as true so that the last check means something: the call must clear it even
    // when it shows no pop-up.
    Mod_Main::MMn_MnuFlg = true;
    Mod_Form::Dsp_PUp_Lst(*v.FLv_Modul);
    EXPECT_EQ(forms::Popups_Shown().size(), before);
    EXPECT_FALSE(Mod_Main::MMn_MnuFlg);
}

TEST_F(Chk_View, The_Control_In_Use_Is_The_Focused_One_Or_The_Code_Scroll_Bar_While_It_Is_Held) {
    auto& f = View(1);
    f.Ctl<forms::TextBox>(L"FTx_Word").SetFocus();
    EXPECT_EQ(Mod_Form::Get_Act_Nam(f), L"FTx_Word");
    const long bar = f.Ctl<forms::FlatScrollBar>(L"FVS_Code").hWnd();
    ASSERT_NE(bar, 0);
    // The text box had the focus before this press. While the button is held on the bar, the bar's
    // name has to win over it.
    win32::sim::Mouse_Down(bar, 3, 3);
    win32::sim::Pump();
    EXPECT_EQ(Mod_Form::Get_Act_Nam(f), L"FVS_Code");
    win32::sim::Mouse_Up(bar, 3, 3);
    win32::sim::Pump();
    EXPECT_NE(Mod_Form::Get_Act_Nam(f), L"FVS_Code") << "the button is up";
}

TEST_F(Chk, The_Caret_Is_Found_In_The_Code_Window_Of_The_Current_Module_And_The_Selection_Stays) {
    qa::Prj_Bld p;
    p.Module(L"Module1", L"Sub A()\n    x = 1\nEnd Sub").Module(L"Module2", L"Sub B()\n    y = 2\n    z = 3\nEnd Sub").Open();
    // The editor's handle is in place before the first call, so the 0,0 result comes from having
    // no code window and not from a missing main window.
    Mod_Main::MMn_VBIWHd = p.vbe->MainWindow()->HWnd();
    Mod_FormS::Get_Crt_pos();
    EXPECT_EQ(Mod_Main::MMn_CrtX, 0) << "no code window open";
    EXPECT_EQ(Mod_Main::MMn_CrtY, 0);

    auto p1 = p.Code(L"Module1")->CodePane(), p2 = p.Code(L"Module2")->CodePane();
    p1->Show();
    p2->Show();
    const long w1 = p1->Window()->HWnd(), w2 = p2->Window()->HWnd();
    // Module2's window spans x 100 to 500 and Module1's starts at 700. As they do not overlap, a
    // caret measured in the wrong window would fail the last check.
    win32::MoveWindow(w1, 700, 10, 300, 300, 1);
    win32::MoveWindow(w2, 100, 150, 400, 300, 1);
    p2->SetSelection(3, 5, 3, 7);
    Mod_FormS::Get_Crt_pos();
    win32::RECT rc{};
    win32::GetWindowRect(w2, &rc);
    EXPECT_GT(Mod_Main::MMn_CrtX, rc.left) << "the caret stands inside the line, right of its start";
    EXPECT_LT(Mod_Main::MMn_CrtX, rc.right);
    EXPECT_GT(Mod_Main::MMn_CrtY, rc.top) << "the caret is on the third line";
    EXPECT_LT(Mod_Main::MMn_CrtY, rc.bottom);
    long sl, sc, el, ec;
    p2->GetSelection(sl, sc, el, ec);
    EXPECT_EQ((std::vector<long>{sl, sc, el, ec}), (std::vector<long>{3, 5, 3, 7}));

    // The caret further right gives a point further right.
    const long x_before = Mod_Main::MMn_CrtX;
    // The line stays the same and only the column moves, from 5 to 9, so x must grow. The earlier
    // x was copied because the call overwrites the global.
    p2->SetSelection(3, 9, 3, 9);
    Mod_FormS::Get_Crt_pos();
    EXPECT_GT(Mod_Main::MMn_CrtX, x_before);
    win32::RECT r1{};
    win32::GetWindowRect(w1, &r1);
    EXPECT_LT(Mod_Main::MMn_CrtX, r1.left) << "Module1's window is not the one measured";
}

}  // namespace
