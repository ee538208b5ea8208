// The control wrappers: text boxes filter keys and select on arrival, list views and labels note right
// presses, the close button closes, the shared menus switch options, and result views open their menu.
#include <string>

#include "analysis/Mod_Ref.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Entry.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Input.h"
#include "runtime/Code_Page.h"
#include "tests/support/addin/Ui_Env.h"
#include "tests/support/Editor_Bld.h"

namespace {

namespace sim = win32::sim;

// Carries one or more controls of each wrapped kind but handles none of their events itself.
// Form_Load hands the form to Set_Chk_Col, and the tests then check what happens to the controls.
// The control names matter: FVS_Code and FVS_Other are the same kind of bar, yet only the first
// scrolls code.
class Frm_Wrap : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Wrap";
    // The name is a parameter so that a derived form can reuse the same controls under another
    // name.
    explicit Frm_Wrap(const wchar_t* name = Form_Name) : Form(name) {
        On(L"Form_Load", &Frm_Wrap::Form_Load);
        Def(L"Dsp_PUp_Mnu", &Frm_Wrap::Dsp_PUp_Mnu);
    }
    Mod_Entry::Wrp_Col wrappers;
    // Counts the calls of Dsp_PUp_Mnu, which stands in for a window's own popup menu.
    int menus = 0;

private:
    void Design() override {
        BorderStyle(3);
        Move(0, 0, 8000, 6000);
        Add<forms::TextBox>(L"FTx_Word", 120, 120, 3000, 300);
        auto& ro = Add<forms::TextBox>(L"FTx_Read", 120, 480, 3000, 300);
        // The locked box is the read-only case in the test of selecting on arrival.
        ro.Locked(true);
        auto& lv = Add<forms::ListView>(L"FLv_List", 120, 900, 3000, 1500);
        for (const wchar_t* t : {L"Module1", L"Module2", L"Module3"}) lv.Add_Item(0, {}, t);
        Add<forms::ListView>(L"FLv_DDLst", 3300, 900, 3000, 1500);
        Add<forms::Label>(L"FLb_Name", 120, 2500, 2000, 300).Caption(L"名前");
        Add<forms::RichTextBox>(L"FRt_Result", 120, 2900, 6000, 1500);
        Add<forms::CommandButton>(L"FBt_Erase", 120, 4500, 1200, 360).Caption(L"閉じる");
        auto& vs = Add<forms::FlatScrollBar>(L"FVS_Code", 7500, 0, 255, 4000);
        // A range up to 100 leaves room for the positions 30 and 40 that the scroll test sets.
        vs.Max(100);
        Add<forms::FlatScrollBar>(L"FVS_Other", 7200, 0, 255, 4000).Max(100);
        auto& win = Add<forms::Menu>(L"FMn_Window");
        win.Caption(L"ウィンドウ(&W)");
        Add<forms::Menu>(L"FMn_WinMD").Parent_Menu(&win);
        Add<forms::Menu>(L"FMn_WinRS").Parent_Menu(&win);
        Add<forms::Menu>(L"FMn_GetIf").Parent_Menu(&win);
    }
    void Form_Load() { Mod_Entry::Set_Chk_Col(*this, wrappers); }
    void Dsp_PUp_Mnu() { ++menus; }
};

// Differs from Frm_Wrap only in its type and form name, and its own Form_Name hides the inherited
// one. The same close button therefore has to tell the two forms apart by one of these.
class Frm_Search : public Frm_Wrap {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Search";
    Frm_Search() : Frm_Wrap(Form_Name) {}
};

class Wrap_Test : public qt::Ui_Env {
protected:
    // Without a template argument this shows Frm_Wrap. It returns a reference to the form held by
    // forms::Instance, not a copy, so tests can still ask the form for its state after it closes.
    template <class F = Frm_Wrap>
    F& Shown() {
        F& f = forms::Instance<F>();
        f.Show();
        return f;
    }
    // Counts all beeps in the sound list so far, so a test must compare the counts before and
    // after its step.
    static long Beeps() {
        long n = 0;
        for (const auto& s : sim::Sounds()) n += s.starts_with(L"MessageBeep");
        return n;
    }
};

TEST_F(Wrap_Test, Text_Boxes_Take_Only_The_Characters_Their_Tag_Allows) {
    // The field beeps is the number of characters refused. With tag N, typing a7 drops the a with
    // one beep and keeps the 7.
    struct Case {
        const char* name;
        const wchar_t* tag;
        const wchar_t* typed;
        const wchar_t* text;
        long beeps;
    };
    const Case cases[] = {
        {"N: digits", L"N", L"a7", L"7", 1},
        {"NR: anything", L"NR", L"a7", L"a7", 0},
        {"P: signs and decimal point, no plus", L"P", L"-1.5+", L"-1.5", 1},
        {"A: letters and digits", L"A", L"aZ9-", L"aZ9", 1},
        {"no tag: anything", L"", L"a-+", L"a-+", 0},
        {"double-byte characters pass N", L"N", L"日本7", L"日本7", 0},
    };
    Frm_Wrap& f = Shown();
    auto& tx = f.Ctl<forms::TextBox>(L"FTx_Word");
    for (const Case& c : cases) {
        tx.Text(L"");
        tx.Tag(c.tag);
        tx.SetFocus();
        // Read after the text, tag and focus are set, so that only the typing counts towards the
        // difference.
        const long before = Beeps();
        sim::Type_Text(c.typed);
        EXPECT_EQ(tx.Text(), c.text) << c.name;
        EXPECT_EQ(Beeps() - before, c.beeps) << c.name;
    }
    tx.Tag(L"N");
    // The box still holds 日本7 from the last row of the table, so one Backspace leaves 日本. A row
    // added after it would change this result.
    sim::Press(win32::VK_BACK);
    EXPECT_EQ(tx.Text(), L"日本") << "Backspace passes a digit box";
}

TEST_F(Wrap_Test, Arriving_In_A_Text_Box_Selects_Its_Text_Unless_It_Is_Read_Only_Or_The_Focus_Was_Moved_On_Purpose) {
    Frm_Wrap& f = Shown();
    auto& tx = f.Ctl<forms::TextBox>(L"FTx_Word");
    auto& ro = f.Ctl<forms::TextBox>(L"FTx_Read");
    tx.Text(L"abc");
    ro.Text(L"xyz");
    ro.SetFocus();
    EXPECT_EQ(ro.SelLength(), 0);
    tx.SetFocus();
    EXPECT_EQ(tx.SelStart(), 0);
    EXPECT_EQ(tx.SelLength(), 3);
    ro.SetFocus();
    EXPECT_EQ(tx.SelLength(), 0) << "leaving clears the selection";
    // The caret is placed while the focus is elsewhere. With the flag up, arriving must leave it
    // at 1 instead of selecting from 0, and the flag is lowered by that one arrival.
    tx.SelStart(1);
    Mod_Main::MMn_TxtKey = true;
    tx.SetFocus();
    EXPECT_EQ(tx.SelStart(), 1);
    EXPECT_FALSE(Mod_Main::MMn_TxtKey);
}

TEST_F(Wrap_Test, A_Right_Press_On_A_List_Or_Label_Is_Noted_With_The_Selected_Item) {
    Frm_Wrap& f = Shown();
    auto& lv = f.Ctl<forms::ListView>(L"FLv_List");
    // The event is raised directly with button, shift, x and y, so the selected item is the one
    // the test has set and not one picked by a click.
    auto press = [&](int button) { lv.Raise_Event(L"MouseDown", {button, 0, 300.0, 300.0}); };
    lv.SelectedItem(nullptr);
    press(forms::vbRightButton);
    EXPECT_TRUE(Mod_Main::MPs_LstRBt);
    // Items count from 1, so 0 is free to mean that none is selected.
    EXPECT_EQ(Mod_Main::MPs_LstRIx, 0) << "no item selected";
    lv.SelectedItem(&lv.ListItems().Item(2));
    press(forms::vbRightButton);
    EXPECT_EQ(Mod_Main::MPs_LstRIx, 2);
    lv.SelectedItem(&lv.ListItems().Item(3));
    // Item 3 is selected now, yet the index stays at 2 from the earlier right press. The index is
    // current only while MPs_LstRBt is true.
    press(forms::vbLeftButton);
    EXPECT_FALSE(Mod_Main::MPs_LstRBt);
    EXPECT_EQ(Mod_Main::MPs_LstRIx, 2) << "a left press leaves the index";
    auto& lb = f.Controls(L"FLb_Name");
    // The press goes to the form's window at the label's position, turned into pixels and moved 3
    // inwards to land on the label. The left press above lowered the flag, so only this press can
    // raise it again.
    sim::Click(f.hWnd(), forms::To_Px(lb.Left()) + 3, forms::To_Px(lb.Top()) + 3, sim::Button::Right);
    EXPECT_TRUE(Mod_Main::MPs_LstRBt);
    EXPECT_TRUE(forms::Unhandled_Errors().empty()) << "a label outside a custom button reaches no router";

    auto& dd = f.Ctl<forms::ListView>(L"FLv_DDLst");
    dd.SetFocus();
    f.Ctl<forms::TextBox>(L"FTx_Word").SetFocus();
    EXPECT_FALSE(dd.Visible()) << "the drop-down list hides when it loses the focus";
}

TEST_F(Wrap_Test, The_Close_Button_Unloads_Its_Form_But_Only_Hides_The_Search_Window) {
    Frm_Wrap& f = Shown();
    // Setting Value to true presses the button just as a click does.
    f.Ctl<forms::CommandButton>(L"FBt_Erase").Value(true);
    EXPECT_FALSE(f.Loaded());
    Frm_Search& s = Shown<Frm_Search>();
    s.Ctl<forms::CommandButton>(L"FBt_Erase").Value(true);
    EXPECT_TRUE(s.Loaded());
    EXPECT_FALSE(s.Visible());
}

TEST_F(Wrap_Test, The_Window_Menu_Offers_The_Opposite_Of_Each_Option_And_Switches_The_Size_Adjustment) {
    Frm_Wrap& f = Shown();
    auto& sys = Mod_SysInf::SysInfA;
    // The two settings run opposite ways. In WinDs[0] 0 means off, so the menu offers 有効, while in
    // WinRS 0 means on, so the menu offers 無効.
    sys.WinDs[0] = 0;
    sys.WinRS = 0;
    auto& rs = f.Ctl<forms::Menu>(L"FMn_WinRS");
    auto open = [&] { f.Ctl<forms::Menu>(L"FMn_Window").Raise_Event(L"Click"); };  // opening writes the captions
    open();
    EXPECT_EQ(f.Ctl<forms::Menu>(L"FMn_WinMD").Caption(), L"複数ウィンドウ表示を「有効」にする");
    EXPECT_EQ(rs.Caption(), L"ウィンドウサイズ調整を「無効」にする");
    rs.Click();
    EXPECT_EQ(sys.WinRS, 1);
    EXPECT_FALSE(Mod_Main::MMn_RszSkp);
    // The captions are written when the parent menu opens, so it must be opened again before the
    // new state can be read from them.
    open();
    EXPECT_EQ(rs.Caption(), L"ウィンドウサイズ調整を「有効」にする");
    sys.WinDs[0] = 1;
    open();
    EXPECT_EQ(f.Ctl<forms::Menu>(L"FMn_WinMD").Caption(), L"複数ウィンドウ表示を「無効」にする");
    // Going from 1 back to 0 turns the adjustment on and raises MMn_RszSkp, whereas turning it off
    // above left the flag down.
    rs.Click();
    EXPECT_EQ(sys.WinRS, 0);
    EXPECT_TRUE(Mod_Main::MMn_RszSkp);
}

TEST_F(Wrap_Test, The_Window_Menu_Rolls_Up_The_Other_Windows_And_Switches_The_Multiple_Window_Display) {
    Frm_Wrap& f = Shown();
    Frm_Search& s = Shown<Frm_Search>();
    Mod_Main::MMn_TPPX = Mod_Main::MMn_TPPY = 15;
    s.Height(10 * Mod_Main::MMn_TPPY);  // a form shrunk as far as it goes keeps its title bar
    // The smallest height is read back from the form rather than taken as the 150 asked for, since
    // the form may stay taller. The full size is then restored so that the later rolling up shows.
    Mod_Main::MMn_MinFrmH = s.Height();
    s.Move(0, 0, 8000, 6000);
    auto& sys = Mod_SysInf::SysInfA;
    sys.WinRS = 1;
    // Marks f as the window in use, which is spared the first rolling up. The pointer is shared
    // state and is cleared at the end of the test.
    Mod_Main::MMn_ActTol = &f;
    f.Ctl<forms::Menu>(L"FMn_WinRS").Click();
    EXPECT_EQ(sys.WinRS, 0);
    EXPECT_FLOAT_EQ(s.Height(), Mod_Main::MMn_MinFrmH) << "the other window is rolled up";
    EXPECT_FLOAT_EQ(f.Height(), 6000) << "the window in use keeps its height once";
    EXPECT_FALSE(Mod_Main::MMn_RszSkp) << "the skip-once flag is used up";

    sys.WinDs[0] = 0;
    f.Ctl<forms::Menu>(L"FMn_WinMD").Click();
    EXPECT_EQ(sys.WinDs[0], 1);
    // At 15 units a pixel the other window stands 36 * 15 = 540 to the left of f.
    EXPECT_FLOAT_EQ(s.Left(), f.Left() - 36 * Mod_Main::MMn_TPPX) << "the other window is cascaded";
    Mod_Main::MMn_ActTol = nullptr;
}

TEST_F(Wrap_Test, Refusing_The_Full_Re_Analysis_Leaves_Everything_As_It_Was) {
    Frm_Wrap& f = Shown();
    // A value other than zero, so that a reset of the analysis time would show.
    Mod_SysInf::SysInfA.AnlTim = 1234;
    // The answer must be set before the click, because the box opens and closes inside it. This
    // question uses the system box, not the own window.
    sim::Answer_Message_Box(win32::IDNO);
    f.Ctl<forms::Menu>(L"FMn_GetIf").Click();
    ASSERT_EQ(sim::Shown_Boxes().size(), 1u);
    EXPECT_EQ(sim::Shown_Boxes()[0].style, 292u);
    EXPECT_EQ(Mod_SysInf::SysInfA.AnlTim, 1234);
    EXPECT_FALSE(Mod_Ref::MRf_FulChk);
}

TEST_F(Wrap_Test, The_Menu_Key_In_A_Result_View_With_Text_Opens_The_Windows_Menu) {
    Frm_Wrap& f = Shown();
    auto& rt = f.Ctl<forms::RichTextBox>(L"FRt_Result");
    // The key goes to the control with the focus, so the view needs it before either press.
    rt.SetFocus();
    sim::Press(win32::VK_APPS);
    EXPECT_EQ(f.menus, 0) << "an empty view opens nothing";
    rt.Text(L"Module1.Main");
    sim::Press(win32::VK_APPS);
    EXPECT_EQ(f.menus, 1);
}

TEST_F(Wrap_Test, The_Code_Scroll_Bar_Scrolls_The_Active_Code_Pane_Unless_The_Program_Sets_It) {
    std::wstring code;
    // Eighty lines let the pane take 40 as its top line, and the full module view set below makes
    // them all reachable.
    for (int i = 1; i <= 80; ++i) code += L"' line " + std::to_wstring(i) + L"\n";
    auto ed = qt::Editor_Bld().Module(L"Module1", code);
    Mod_Main::MMn_VBE = ed.vbe;
    auto pane = ed.Code(L"Module1")->CodePane();
    ed.vbe->Set_ActiveCodePane(pane);
    pane->Set_CodePaneView(vbe::vbext_cv_FullModuleView);
    Frm_Wrap& f = Shown();
    auto& vs = f.Ctl<forms::FlatScrollBar>(L"FVS_Code");
    vs.Scroll_To(30, true);  // the thumb is dragged: the pane follows at once
    EXPECT_EQ(pane->TopLine(), 30);
    // The second argument false stands for the finished move, which must scroll the pane as the
    // drag did.
    vs.Scroll_To(40, false);
    EXPECT_EQ(pane->TopLine(), 40);
    Mod_Main::MMn_ScrUpd = true;  // the program writes the bar: no second scroll
    vs.Value(10);
    EXPECT_EQ(pane->TopLine(), 40);
    // Lowered before the other bar is moved, so that the pane staying at 40 is due to which bar it
    // is and not to the flag.
    Mod_Main::MMn_ScrUpd = false;
    f.Ctl<forms::FlatScrollBar>(L"FVS_Other").Value(5);
    EXPECT_EQ(pane->TopLine(), 40) << "another scroll bar scrolls nothing";
}

}  // namespace
