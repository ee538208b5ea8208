// The structure window as a person uses it: the refresh that only reselects unless something asks
// for a rebuild, the pane sizes, the list-mode switch with its own column widths, row clicks that
// move the code pane, Enter, the pop-up copies, and the maintenance menu.
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "hooks/Mod_Hook.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Form_Driver.h"
#include "platform/forms/Picture_Box.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/vbe/Code_Module.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Proc.h"
#include "platform/win32/Win_Sim.h"
#include "runtime/Vb_File.h"
#include "tests/structure/Str_Env.h"

namespace {

// Fixture for the window tests. Mark and Rebuilt work as a pair: a text is planted in the list,
// and its survival or loss after a refresh tells whether the rows were kept or made again.
// Workbook, settings and opening come from Str_Env.
class Win : public st::Str_Env {
protected:
    // A mark on a row that only a rebuild removes.
    static void Mark(Frm_List& f) { f.FLv_Membr->ListItems().Item(1).Text = L"marked"; }
    // Looks through every row, not just the first, because the marked row need not stay in place.
    // An empty list also counts as rebuilt, so callers that need rows check the selection as well.
    static bool Rebuilt(Frm_List& f) {
        for (const forms::ListItem& r : f.FLv_Membr->ListItems())
            if (r.Text == L"marked") return false;
        return true;
    }
    // The two size buttons form a control array: index 0 carries the first character of the pane
    // state, index 1 the second.
    static forms::CommandButton& Siz(Frm_List& f, int i) { return f.Ctl<forms::CommandButton>(L"FBt_LSize", i); }
};

TEST_F(Win, The_Window_Opens_From_The_Menu_With_Its_Caption_And_The_Caret_Rows_Selected) {
    Frm_List& f = Open(L"Mod_A", 6);
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(Mod_Main::MMn_ActTol, &f);
    EXPECT_EQ(f.Caption(), L" Book1 - " + Mod_Main::MMn_PrdNm + L" [プロジェクト構成情報]");
    EXPECT_EQ(f.FLv_Modul->SelectedItem()->Key(), L"Mod_A");
    EXPECT_EQ(f.FLv_Membr->SelectedItem()->Key(), L"Mod_A.Main");
    EXPECT_EQ(f.Lst_Siz(), L"▼▲");
    // The caption names the mode the button switches to, not the current one: in the per-module
    // mode it offers all procedures, and in the other mode it offers the per-module view.
    EXPECT_EQ(f.Ctl<forms::CommandButton>(L"FBt_List").Caption(), L"すべてのプロシージャ(&L)");
    EXPECT_TRUE(forms::Unhandled_Errors().empty());
}

// Both bounds are inclusive: 10 and 90 are kept, while 9.9, 90.5 and 0 are replaced by 37. The
// replacement is written back to the settings, which is where the test reads it.
TEST_F(Win, A_Stored_Split_Outside_10_To_90_Becomes_37) {
    struct Case {
        float stored, kept;
    } cases[] = {{9.9f, 37}, {10, 10}, {90, 90}, {90.5f, 37}, {0, 37}};
    for (const auto& c : cases) {
        Mod_SysInf::SysInfA.LstSpl = c.stored;
        Frm_List& f = Open(L"Mod_A", 6);
        EXPECT_FLOAT_EQ(Mod_SysInf::SysInfA.LstSpl, c.kept) << c.stored;
        // Unloading makes the next case open the window anew, with its own stored value in place.
        forms::Unload(f);
    }
}

// Each condition of the reuse rule on its own: a refresh that finds them all only reselects.
TEST_F(Win, A_Refresh_Reuses_The_Lists_Unless_One_Condition_Of_The_Rule_Fails) {
    // Each case opens the window, marks a row, lets make break one condition, then refreshes with
    // arg. An omitted argument has to behave like false.
    struct Case {
        const char* name;
        std::function<void(Frm_List&, qa::Prj_Bld&)> make;
        vb::Variant arg;
        bool rebuilt;
    } cases[] = {
        {"nothing changed", [](Frm_List&, qa::Prj_Bld&) {}, vb::Variant(false), false},
        {"argument omitted", [](Frm_List&, qa::Prj_Bld&) {}, vb::Variant(), false},
        {"forced", [](Frm_List&, qa::Prj_Bld&) {}, vb::Variant(true), true},
        {"the analysis changed something",
         [](Frm_List&, qa::Prj_Bld& b) {
             // The inserted line stays in the workbook for the cases after this one. That is
             // harmless because it goes into Cls_B, while the carets and row keys used here all
             // belong to Mod_A.
             b.Code(L"Cls_B")->InsertLines(1, L"' new comment");
             Mod_Ref::MRf_ChgMdl.Add(L"Cls_B", L"Cls_B");  // as the edit recorder queues an edited module
         }, vb::Variant(false), true},
        {"no selected procedure row", [](Frm_List& f, qa::Prj_Bld&) { f.FLv_Membr->SelectedItem(nullptr); },
         vb::Variant(false), true},
        {"fewer than two columns", [](Frm_List& f, qa::Prj_Bld&) {
             while (f.FLv_Membr->ColumnHeaders().Count() > 1) f.FLv_Membr->ColumnHeaders().Remove(2L);
         }, vb::Variant(false), true},
        {"the caret procedure missing from the unfiltered list",
         [](Frm_List& f, qa::Prj_Bld& b) {
             Caret(b, L"Mod_A", 10);
             f.FLv_Membr->Remove_Item(f.FLv_Membr->ListItems().Item(L"Mod_A.Helper").Index());
         }, vb::Variant(false), true},
    };
    for (const auto& c : cases) {
        Frm_List& f = Open(L"Mod_A", 6);
        Mark(f);
        c.make(f, p);
        f.Get_Inform(c.arg);
        EXPECT_EQ(Rebuilt(f), c.rebuilt) << c.name;
        // Holds for both outcomes: whether the rows were reused or rebuilt, the refresh must leave
        // a procedure selected.
        EXPECT_TRUE(f.FLv_Membr->SelectedItem()) << c.name;
        forms::Unload(f);
        Caret(p, L"Mod_A", 6);
    }
}

TEST_F(Win, A_Refresh_That_Reuses_Only_Moves_The_Selection_To_The_Caret) {
    Frm_List& f = Open(L"Mod_A", 6);
    Mark(f);
    Caret(p, L"Mod_A", 10);
    f.Get_Inform(vb::Variant(false));
    EXPECT_FALSE(Rebuilt(f));
    EXPECT_EQ(f.FLv_Membr->SelectedItem()->Key(), L"Mod_A.Helper");
    // With a filter entry the caret's row counts as found: a caret in a procedure the filter leaves
    // out only loses the selection, and the next refresh rebuilds.
    f.FCx_Membr->ListIndex(1);  // Subs only
    Mark(f);
    Caret(p, L"Mod_A", 15);     // in Unused, a Function
    f.Get_Inform(vb::Variant(false));
    EXPECT_FALSE(Rebuilt(f));
    EXPECT_EQ(f.FLv_Membr->SelectedItem(), nullptr);
    // The refresh before this one left no row selected. That alone fails the reuse rule, so the
    // same call with the same argument now rebuilds.
    f.Get_Inform(vb::Variant(false));
    EXPECT_TRUE(Rebuilt(f));
}

// A procedure the analysis does not know yet (typed after the last run) is queued once with a new
// analysis stamp, and only while the list is unfiltered.
TEST_F(Win, The_Caret_Procedure_Missing_From_An_Unfiltered_List_Queues_Its_Module_Once) {
    Frm_List& f = Open(L"Mod_A", 6);
    p.Code(L"Mod_A")->InsertLines(p.Code(L"Mod_A")->CountOfLines() + 1, L"Sub Typed()\r\nEnd Sub");
    const long line = p.Code(L"Mod_A")->CountOfLines();
    Caret(p, L"Mod_A", line);
    // Queue and stamp are emptied after the edit and the caret move, so whatever the checks below
    // find was put there by the list filling itself.
    Mod_Ref::MRf_ChgMdl = vb::Collection<std::wstring>{};
    Mod_Ref::MRf_AnlStm = L"";
    f.FCx_Membr->ListIndex(1);  // Subs only
    EXPECT_EQ(Mod_Ref::MRf_ChgMdl.Count(), 0) << "a filtered list misses rows by design";
    f.FCx_Membr->ListIndex(0);
    // The list is filled again on top of the switch back to the unfiltered entry. The queue must
    // still hold a single entry for Mod_A however often the gap is noticed.
    f.Set_Membr();
    ASSERT_EQ(Mod_Ref::MRf_ChgMdl.Count(), 1);
    EXPECT_EQ(Mod_Ref::MRf_ChgMdl.Item(1), L"Mod_A");
    // The stamp was blank before, so a length of 12 shows that queuing the module also wrote a new
    // one.
    EXPECT_EQ(Mod_Ref::MRf_AnlStm.size(), 12u);
    EXPECT_EQ(f.FLv_Membr->SelectedItem(), nullptr);
}

// From each state each button, as the table of states says; then the panes lie where the state puts
// them, also on the way back from an enlarged pane to the saved split.
TEST_F(Win, The_Pane_Size_Buttons_Cycle_The_Three_States_And_Lay_The_Panes_Out_For_Each) {
    struct Case {
        const wchar_t* from;
        int button;
        const wchar_t* to;
    } cases[] = {
        {L"▼▲", 0, L"▲▲"}, {L"▼▲", 1, L"▼▼"}, {L"▲▲", 0, L"▼▲"},
        {L"▲▲", 1, L"▼▲"}, {L"▼▼", 0, L"▼▲"}, {L"▼▼", 1, L"▼▲"},
    };
    // The split is a percentage of the base pane's height. 40 lies within the accepted 10 to 90,
    // so opening the window keeps it.
    Mod_SysInf::SysInfA.LstSpl = 40;
    Frm_List& f = Open(L"Mod_A", 6);
    auto& base = f.Controls(L"FPc_Base");
    auto& item1 = f.Controls(L"FPc_Item1");
    auto& item2 = f.Controls(L"FPc_Item2");
    for (const auto& c : cases) {
        const std::wstring from = c.from;
        // The start state is forced through the captions alone, and the panes still lie as the
        // previous case left them. The click therefore has to compute the whole layout from the
        // new state, not adjust the old one.
        Siz(f, 0).Caption(from.substr(0, 1));
        Siz(f, 1).Caption(from.substr(1, 1));
        f.FBt_LSize_Click(c.button);
        const std::wstring to = c.to;
        const std::string name = vb::To_Utf8(from) + " button " + std::to_string(c.button);
        EXPECT_EQ(f.Lst_Siz(), to) << name;
        // The splitter bar can be dragged only in the split state; with either pane enlarged it is
        // disabled.
        EXPECT_EQ(f.Controls(L"FPc_Split").Enabled(), to == L"▼▲") << name;
        const float H = base.ScaleHeight();
        if (to == L"▼▲") {
            // With a base height of 6000, the module pane should be 6000 * 0.40 - 15 = 2385 high,
            // give or take 20.
            EXPECT_NEAR(item1.Height(), H * 0.40f - 15, 20) << name << ": the saved split";
        } else if (to == L"▲▲") {
            EXPECT_LT(item2.Height(), 700) << name << ": the procedure pane keeps its top strip";
            EXPECT_GT(item1.Height(), H - 800) << name;
        } else {
            EXPECT_LT(item1.Height(), 700) << name << ": the module pane keeps its top strip";
            EXPECT_GT(item2.Height(), H - 800) << name;
        }
        EXPECT_EQ(f.Ctl<forms::Label>(L"LB_FBt_LSize_0").Caption(), to.substr(0, 1)) << name << ": the face shows it";
    }
    EXPECT_FLOAT_EQ(Mod_SysInf::SysInfA.LstSpl, 40) << "the enlarged states do not move the saved split";
}

// The chord cases run in order and share the mode. Ctrl+Alt+L and Shift+L leave it at 1, Ctrl+L
// switches to 2, and Alt+L switches back to 1, so exactly one of Ctrl and Alt has to be held.
TEST_F(Win, Ctrl_Or_Alt_L_Switches_The_List_Mode_And_Each_Mode_Keeps_Its_Own_Widths) {
    Frm_List& f = Open(L"Mod_A", 6);
    struct Case {
        const wchar_t* chord;
        Mod_SysInf::Byte mode;
    } cases[] = {{L"Ctrl+Alt+L", 1}, {L"Shift+L", 1}, {L"Ctrl+L", 2}, {L"Alt+L", 1}};
    for (const auto& c : cases) {
        f.FLv_Membr->SetFocus();
        win32::sim::Press_Chord(c.chord);
        EXPECT_EQ(Mod_SysInf::SysInfA.LstMod, c.mode) << vb::To_Utf8(c.chord);
    }
    f.FLv_Membr->ColumnHeaders().Item(1).Width = 1234;  // mode 1: the procedure name
    f.FBt_List_Click();
    ASSERT_EQ(Mod_SysInf::SysInfA.LstMod, 2);
    // Columns count from 1 and the settings array from 0, so column 1 is stored at index 0.
    EXPECT_FLOAT_EQ(Mod_SysInf::SysInfA.LstCW1[0], 1234)
        << "the switch stores the widths of the mode it leaves";
    EXPECT_EQ(f.FLv_Membr->ColumnHeaders().Count(), 14);
    EXPECT_TRUE(f.FLv_Membr->AllowColumnReorder());
    EXPECT_FLOAT_EQ(f.FLv_Membr->ColumnHeaders().Item(1).Width, 2880) << "mode 2 has its own width";
    EXPECT_FALSE(f.Controls(L"FPc_Item1").Visible());
    EXPECT_FALSE(f.FCx_Modul->Visible());
    EXPECT_FALSE(f.Controls(L"FBt_LSize", 1).Visible());
    EXPECT_EQ(f.Ctl<forms::CommandButton>(L"FBt_List").Caption(), L"モジュール単位(&L)");
    // The 15 rows are 5 for Mod_A (declarations part and four procedures), 4 for Cls_B and 6 for
    // Frm_C. The empty sheet module adds none.
    EXPECT_EQ(f.FLv_Membr->ListItems().Count(), 15);
    // Column position and settings index are not one apart here: the fourth column is stored at
    // index 4, unlike the other two width arrays checked in this test.
    f.FLv_Membr->ColumnHeaders().Item(4).Width = 999;  // mode 2: the module column
    f.FBt_List_Click();
    EXPECT_FLOAT_EQ(Mod_SysInf::SysInfA.LstCW2[4], 999)
        << "the module column's width is the fifth of the settings";
    EXPECT_FLOAT_EQ(f.FLv_Membr->ColumnHeaders().Item(1).Width, 1234) << "mode 1 is back with its width";
    EXPECT_EQ(f.FLv_Membr->ColumnHeaders().Count(), 12);
    EXPECT_FALSE(f.FLv_Membr->AllowColumnReorder());
    f.FLv_Modul->ColumnHeaders().Item(3).Width = 4321;  // the module comment
    forms::Unload(f);
    EXPECT_FLOAT_EQ(Mod_SysInf::SysInfA.LstCW0[2], 4321) << "closing the window stores its widths";
}

TEST_F(Win, A_Module_Row_Click_Opens_That_Module_And_Lists_Its_Procedures) {
    Frm_List& f = Open(L"Mod_A", 6);
    f.FBt_LSize_Click(0);  // "▲▲"
    f.FLv_Modul->Click_Item(f.FLv_Modul->ListItems().Item(L"Mod_A"));
    EXPECT_EQ(f.Lst_Siz(), L"▲▲") << "a click on the caret's module does nothing";
    f.FLv_Modul->Click_Item(f.FLv_Modul->ListItems().Item(L"Cls_B"));
    // The caret's module, procedure and line are read afresh before they are compared, here and
    // after the clicks in the tests below, so the checks see where the click left the code pane.
    Mod_Sub::Get_ACp_Inf();
    EXPECT_EQ(Mod_Ref::MRf_MdlNam, L"Cls_B");
    EXPECT_EQ(Rows(*f.FLv_Membr), (std::vector<std::wstring>{L"【宣言部】", L"Class_Initialize", L"Lonely2", L"Value(Get)"}));
    // The enlarged module pane had squeezed the procedure list, so opening another module goes
    // back to the split state where its procedures can be seen.
    EXPECT_EQ(f.Lst_Siz(), L"▼▲");
}

TEST_F(Win, A_Module_Click_In_Change_Order_Puts_The_Caret_On_The_Latest_Change) {
    Mod_SysInf::SysInfA.LstSq0 = 2;
    Frm_List& f = Open(L"Mod_A", 6);
    Mod_Main::Mdl_Upd_Col.Add(L"24051712000000005Cls_B", L"Cls_B");
    f.FLv_Modul->Click_Item(f.FLv_Modul->ListItems().Item(L"Cls_B"));
    Mod_Sub::Get_ACp_Inf();
    EXPECT_EQ(Mod_Ref::MRf_MdlNam, L"Cls_B");
    EXPECT_EQ(Mod_Sub::ACp_Inf.Crt_Lin, 5);
}

TEST_F(Win, A_Procedure_Row_Click_Moves_The_Caret_And_In_Change_Order_To_The_Changed_Line) {
    Frm_List& f = Open(L"Mod_A", 6);
    struct Case {
        Mod_SysInf::Byte sort;
        long line;  // the caret's line in the module afterwards
    } cases[] = {{0, 8}, {2, 9}};
    Mod_Main::Prc_Upd_Col.Add(L"24051712000000003Mod_A.Helper", L"Mod_A.Helper");
    for (const auto& c : cases) {
        // Puts the caret back in Main, so that each click starts from another procedure than the
        // one clicked.
        Caret(p, L"Mod_A", 6);
        Mod_SysInf::SysInfA.LstSq1 = c.sort;
        // The sort setting changes while the window is open, so the rebuild is forced.
        f.Get_Inform(vb::Variant(true));
        f.FLv_Membr->Click_Item(f.FLv_Membr->ListItems().Item(L"Mod_A.Helper"));
        Mod_Sub::Get_ACp_Inf();
        EXPECT_EQ(Mod_Ref::MRf_MemNam, L"Helper") << int(c.sort);
        EXPECT_EQ(Mod_Sub::ACp_Inf.Crt_Lin, c.line) << int(c.sort);
    }
}

TEST_F(Win, A_Click_With_A_Modifier_Or_After_An_Arrow_Key_Or_A_Right_Press_Moves_Nothing) {
    Frm_List& f = Open(L"Mod_A", 6);
    struct Case {
        const char* name;
        std::function<void()> set, reset;
    } cases[] = {
        {"Ctrl held", [] { win32::sim::Key_Down(win32::VK_CONTROL); }, [] { win32::sim::Key_Up(win32::VK_CONTROL); }},
        {"after Down", [] { Mod_Hook::MPs_KeyCod = 40; }, [] { Mod_Hook::MPs_KeyCod = 0; }},
        {"after End", [] { Mod_Hook::MPs_KeyCod = 35; }, [] { Mod_Hook::MPs_KeyCod = 0; }},
        {"after a right press", [] { Mod_Main::MPs_LstRBt = true; Mod_Main::MPs_LstRIx = 4; },
         [] { Mod_Main::MPs_LstRBt = false; }},
    };
    for (const auto& c : cases) {
        c.set();
        f.FLv_Membr->Click_Item(f.FLv_Membr->ListItems().Item(L"Mod_A.Unused"));
        c.reset();
        Mod_Sub::Get_ACp_Inf();
        EXPECT_EQ(Mod_Ref::MRf_MemNam, L"Main") << c.name;
    }
    // Only the last case sets a remembered row, so this is checked once after the loop. In name
    // order the rows are the declarations part, Helper, Lonely, Main, Unused: row 4 is Main, the
    // caret's procedure, while the click was on row 5.
    EXPECT_EQ(f.FLv_Membr->SelectedItem()->Index(), 4) << "a right press puts the remembered row back";
}

// Enter acts on the selected row; with none selected it does nothing (no failure report).
TEST_F(Win, Enter_Acts_As_A_Click_And_Does_Nothing_Without_A_Selected_Row) {
    Frm_List& f = Open(L"Mod_A", 6);
    f.FLv_Membr->SetFocus();
    win32::sim::Pump();
    // Selecting a row from code is not a click. The caret moves to Lonely only through the Enter
    // key that follows.
    f.FLv_Membr->SelectedItem(&f.FLv_Membr->ListItems().Item(L"Mod_A.Lonely"));
    win32::sim::Press(win32::VK_RETURN);
    Mod_Sub::Get_ACp_Inf();
    EXPECT_EQ(Mod_Ref::MRf_MemNam, L"Lonely");
    for (forms::ListView* lv : {f.FLv_Modul, f.FLv_Membr}) {
        lv->SelectedItem(nullptr);
        lv->SetFocus();
        win32::sim::Press(win32::VK_RETURN);
    }
    EXPECT_TRUE(Boxes().empty()) << "no failure report";
    EXPECT_TRUE(forms::Unhandled_Errors().empty());
    EXPECT_TRUE(f.Loaded());
}

TEST_F(Win, Each_Copy_Item_Copies_Its_List_With_Its_Title_And_The_Odd_Ones_Paste_Into_The_Spreadsheet) {
    qt::Put_Excel();
    Mod_SysInf::SysInfA.CClMs = 0;
    Frm_List& f = Open(L"Mod_A", 6);
    struct Case {
        int index;
        bool all_mode;
        const wchar_t* title;
        const wchar_t* header;
    } cases[] = {
        {0, false, L"（Book1）内のモジュール情報", L"モジュール名 ▲\t種別\t"},
        {1, false, L"（Book1）内のモジュール情報", L"モジュール名 ▲\t種別\t"},
        {2, false, L"（Mod_A）内のプロシージャ情報", L"プロシージャ名 ▲\t種別\t"},
        {3, false, L"（Book1）プロシージャ情報", L"プロシージャ名 ▲\t種別\t"},
    };
    for (const auto& c : cases) {
        if (c.index == 3) f.FBt_List_Click();
        // The choice is registered before the menu is shown, because Dsp_PUp_Mnu returns only once
        // the pop-up has closed.
        forms::Choose_Popup_Item(L"FMn_CCopy", c.index);
        f.Dsp_PUp_Mnu(c.index < 2 ? f.FLv_Modul : f.FLv_Membr);
        const std::wstring text =
            c.index % 2 ? win32::sim::Pastes().back().text : win32::Clipboard::GetText();
        EXPECT_EQ(text.substr(0, text.find(L"\r\n")), c.title) << c.index;
        EXPECT_NE(text.find(c.header), std::wstring::npos) << c.index;
    }
    EXPECT_EQ(win32::sim::Pastes().size(), 2u);
    EXPECT_FALSE(Mod_Main::MMn_MnuFlg) << "the menu flag is down once the menu has closed";
    Mod_SysInf::SysInfA.SepCh = 1;
    f.Dsp_PUp_Mnu(f.FLv_Membr);
    EXPECT_EQ(forms::Popups_Shown().back().Items, std::vector<std::wstring>{L"クリップボードにコピー"})
        << "with the comma separator only the clipboard item";
}

// A right press selects another module's row but lists none of its procedures: the copy of the
// procedure list names the module whose procedures it holds.
TEST_F(Win, The_Procedure_Copy_Names_The_Listed_Module_After_A_Right_Press_On_Another) {
    Mod_SysInf::SysInfA.CClMs = 0;
    Frm_List& f = Open(L"Mod_A", 6);
    // Afterwards the module list has Cls_B selected while the procedure list still holds Mod_A's
    // rows, so a title taken from the selected module row would be wrong.
    forms::sim::Press(*f.FLv_Modul, L"Cls_B", forms::sim::Button::Right);
    ASSERT_TRUE(f.FLv_Modul->SelectedItem());
    ASSERT_EQ(vb::Trim(f.FLv_Modul->SelectedItem()->Text), L"Cls_B");
    forms::Choose_Popup_Item(L"FMn_CCopy", 2);
    f.Dsp_PUp_Mnu(f.FLv_Membr);
    const std::wstring text = win32::Clipboard::GetText();
    EXPECT_EQ(text.substr(0, text.find(L"\r\n")), L"（Mod_A）内のプロシージャ情報") << text;
    // The tab matters: Cls_B has a procedure Lonely2, which a search for the bare name would match
    // too.
    EXPECT_NE(text.find(L"Lonely\t"), std::wstring::npos) << text;
}

TEST_F(Win, The_Settings_Reset_Closes_The_Window_Without_Storing_Its_Geometry_Into_Them) {
    Mod_Main::MMn_DbgFlg = true;
    Mod_SysInf::SysInfA.WinDs[1] = 1;
    // Three different widths tell the sources apart: 9000 is the stored one, 8000 the window's
    // when it closes, and 10695 the default that must remain after the reset.
    Mod_SysInf::SysInfA.LstWid = 9000;
    Frm_List& f = Open(L"Mod_A", 6);
    ASSERT_TRUE(f.Ctl<forms::Menu>(L"FMn_PackM").Visible());
    f.Move(f.Left(), f.Top(), 8000, f.Height());
    f.Ctl<forms::Menu>(L"FMn_PackF", 0).Click();
    EXPECT_FALSE(f.Loaded());
    EXPECT_FLOAT_EQ(Mod_SysInf::SysInfA.LstWid, 10695) << "the default, not the closing window's width";
    // The default split is 30, not the 37 that replaces an out-of-range value on opening.
    EXPECT_FLOAT_EQ(Mod_SysInf::SysInfA.LstSpl, 30);
}

TEST_F(Win, The_Maintenance_Menu_Needs_The_Menu_Bars_And_The_Developer_Switch) {
    struct Case {
        bool dbg;
        Mod_SysInf::Byte bars;
        bool shown;
    } cases[] = {{true, 1, true}, {false, 1, false}, {true, 0, false}};
    // Switch and bars are set before each opening and the window is unloaded after it, so each
    // case sees a menu set up from its own values. Either one missing is enough to hide it.
    for (const auto& c : cases) {
        Mod_Main::MMn_DbgFlg = c.dbg;
        Mod_SysInf::SysInfA.WinDs[1] = c.bars;
        Frm_List& f = Open(L"Mod_A", 6);
        EXPECT_EQ(f.Ctl<forms::Menu>(L"FMn_PackM").Visible(), c.shown) << c.dbg << int(c.bars);
        forms::Unload(f);
    }
}

}  // namespace
