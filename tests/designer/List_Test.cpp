// The control list and the event list as data: rows, Tab texts, tab-order keys, the nine property
// kinds, sorting, the type filter, the event marks and the event procedures of a control.
#include "tests/designer/Dsg_Env.h"

#include "platform/draw/Draw.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Form_Driver.h"

namespace dg {
namespace {

// Checks the control list, the event list and the type filter of the inspector window as data, on
// the controls and the form code that Dsg_Env sets up. Most tests prepare the designer, open the
// window, act by a column click, a press on a row or a direct call, and compare the rows with
// literal texts. Changes made in the designer after the window is open reach the list through
// Get_Inform or Set_Ctl_Lst, which the tests call themselves. Row texts start with a blank, so
// presses name a row with it, while keys go without.
class List : public Dsg_Env {};

TEST_F(List, Rows_Carry_Tab_Text_And_A_Key_Of_Every_Container_Level) {
    auto& f = Open();
    EXPECT_EQ(f.FVl_MdlNm, L"Frm_A");
    // Each row gives the name, the Tab text and the sort key, which has three digits for each
    // level. CmdIn gets 005 from Mp1, 001 from Pg2 and 000 from its own TabIndex, together
    // 005001000.
    const std::vector<std::wstring> want = {
        L"CmdIn|  0|005001000", L"CmdOk|  4*|004",  L"Fra1|  0|000",     L"Lbl1|  2*|002",  L"Lbl2|  3*|003",
        L"Mp1|  5|005",         L"Pg1||005000",     L"Pg2||005001",      L"Text10|  1|001", L"Txt1|  0*|000000",
    };
    EXPECT_EQ(Rows(*f.FLv_Cntrl, {1, 3}), want) << "a page has no Tab text and takes its Index as its key part; "
                                                     "a control without tab stop, or without TabStop, is marked";
    for (const forms::ListItem& it : f.FLv_Cntrl->ListItems()) {
        EXPECT_EQ(it.Key(), vb::Trim(it.Text));
        const bool evt = it.Key() == L"CmdOk" || it.Key() == L"Text10";
        EXPECT_EQ(it.SmallIcon, evt ? L"C_Event" : L"") << it.Key() << ": Txt1 is not claimed by Text10_Change";
    }
}

// The list keeps a place for the event icon on every row: the names of the controls with event
// procedures (CmdOk, Text10) and of those without stand in one column, as the list draws them.
TEST_F(List, The_Names_Stand_In_One_Column_With_Or_Without_An_Event_Icon) {
    auto& f = Open();
    const draw::Shot shot = draw::Draw_Window(f.hWnd());
    std::vector<std::pair<std::wstring, long>> at;
    for (const wchar_t* name : {L"CmdOk", L"Text10", L"CmdIn", L"Fra1", L"Lbl1", L"Txt1"}) {
        // The value -1 stays when the name was not drawn, and the assertion below then stops the
        // test. The trimmed comparison passes over texts that merely contain the name.
        long left = -1;
        for (const draw::Text_Box& t : shot.Find(name))
            if (vb::Trim(t.Text) == name) left = t.Ink.left;
        ASSERT_GE(left, 0) << vb::To_Utf8(name) << " drawn";
        at.emplace_back(name, left);
    }
    for (const auto& [name, left] : at) EXPECT_EQ(left, at.front().second) << vb::To_Utf8(name) << " starts where CmdOk does";
}

TEST_F(List, Sorting_By_Tab_Orders_Keys_As_Text_After_Padding) {
    auto& f = Open();
    // The rows compare by the key as text. A container's key is the start of its children's keys,
    // so it sorts directly before them, and the padding keeps a two-digit index behind a one-digit
    // one: 010 comes after 002, but 10 would come before 2.
    f.FLv_Cntrl_ColumnClick(f.FLv_Cntrl->ColumnHeaders().Item(2));
    EXPECT_EQ(Rows(*f.FLv_Cntrl), (std::vector<std::wstring>{L"Fra1", L"Txt1", L"Text10", L"Lbl1", L"Lbl2", L"CmdOk", L"Mp1",
                                                              L"Pg1", L"Pg2", L"CmdIn"}))
        << "000 < 000000 < 001 and 005 < 005000 < 005001 < 005001000";
    EXPECT_EQ(Mod_SysInf::SysInfA.InfSq, 1);
    f.FLv_Cntrl_ColumnClick(f.FLv_Cntrl->ColumnHeaders().Item(1));
    EXPECT_EQ(Rows(*f.FLv_Cntrl).front(), L"CmdIn");
}

TEST_F(List, Each_Property_Kind_Gives_Its_Column_Text) {
    Ctl(L"Text10")->Set_Property(L"ControlSource", std::wstring(L"Sheet1!A1"));
    Ctl(L"CmdOk")->Set_Property(L"HelpContextID", vb::Variant(1234L));
    Ctl(L"CmdOk")->Set_Property(L"Font.Size", 10.5);
    Ctl(L"CmdOk")->Set_Property(L"Top", 7.25);
    Ctl(L"CmdOk")->Set_Property(L"Visible", false);
    auto& f = Open();
    // The codes run from 1 for the caption to 9 for the position. In the position text each value
    // fills seven places, 12 with five blanks and 7.25 with three, so the bars stand under those
    // of the column header.
    struct Case {
        const wchar_t* what;
        const wchar_t* control;
        long code;
        const wchar_t* text;
    } cases[] = {
        {L"caption", L"CmdOk", 1, L"OK"},
        {L"a text box shows its ControlSource", L"Text10", 1, L"Sheet1!A1"},
        {L"type", L"Pg1", 2, L"Page"},
        {L"Enabled padded to seven", L"CmdOk", 3, L"True    | False"},
        {L"a page has both", L"Pg1", 3, L"True    | True"},
        {L"font with its size rounded", L"CmdOk", 4, L"MS UI Gothic (10pt)"},
        {L"a page has no font", L"Pg1", 4, L""},
        {L"tool tip", L"CmdOk", 5, L""},
        {L"tag", L"CmdOk", 6, L""},
        {L"help id", L"CmdOk", 7, L"1234"},
        {L"help id 0 shows nothing", L"Text10", 7, L""},
        {L"container", L"CmdIn", 8, L"Pg2"},
        {L"on the form: empty", L"CmdOk", 8, L""},
        {L"position", L"CmdOk", 9, L" 12     | 7.25   | 0      | 0      "},
        {L"a page has no position", L"Pg1", 9, L""},
    };
    for (const Case& c : cases) EXPECT_EQ(f.Get_Pro_Fld(Ctl(c.control), c.code), c.text) << c.what;
    // A null control is allowed and gives an empty text.
    EXPECT_EQ(f.Get_Pro_Fld(nullptr, 1), L"");
}

TEST_F(List, The_Property_Header_Cycles_Through_The_Kinds) {
    auto& f = Open();
    auto& col3 = f.FLv_Cntrl->ColumnHeaders().Item(3);
    EXPECT_EQ(col3.Text, L"Caption");
    // The kind counts from 0 here, so eight clicks lead from Caption at 0 to the position at 8.
    // Get_Pro_Fld takes the same kinds from 1, where the position is 9.
    for (int i = 0; i < 8; ++i) f.FLv_Cntrl_ColumnClick(col3);
    EXPECT_EQ(col3.Text, L" Left   | Top    | Width  | Height");
    EXPECT_EQ(Mod_Designer::MMn_ProSel, 8);
    f.FLv_Cntrl_ColumnClick(col3);
    EXPECT_EQ(col3.Text, L"Caption") << "after the last kind the first again";
    EXPECT_EQ(f.FLv_Cntrl->ListItems().Item(L"CmdOk").ToolTipText, L"CmdOk｜CommandButton（イベント定義あり）");
}

TEST_F(List, The_Type_Filter_Lists_Event_Controls_And_Types_In_Order) {
    auto& f = Open();
    std::vector<std::wstring> entries;
    for (long i = 0; i < f.FCx_Cntrl->ListCount(); ++i) entries.push_back(f.FCx_Cntrl->List(i));
    // The two fixed entries come first, then each type present in the designer once, by name,
    // although the fixture holds several labels and buttons.
    EXPECT_EQ(entries, (std::vector<std::wstring>{L" すべてのコントロール", L" イベントコントロール", L" CommandButton",
                                                   L" Frame", L" Label", L" MultiPage", L" Page", L" TextBox"}));
    forms::sim::Press(*f.FCx_Cntrl, L" イベントコントロール");
    EXPECT_EQ(Rows(*f.FLv_Cntrl), (std::vector<std::wstring>{L"CmdOk", L"Text10"}));
    forms::sim::Press(*f.FCx_Cntrl, L" TextBox");
    EXPECT_EQ(Rows(*f.FLv_Cntrl), (std::vector<std::wstring>{L"Text10", L"Txt1"}));
}

TEST_F(List, A_Control_Removed_Or_Renamed_In_The_Designer_Rebuilds_The_List) {
    auto& f = Open();
    Ctl(L"Lbl2")->Set_Name(L"Lbl9");
    // Renaming leaves ten controls, so a comparison of the counts alone would keep the old row.
    // The refresh has to compare the names as well.
    f.Get_Inform(vb::Variant(false));
    EXPECT_TRUE(f.FLv_Cntrl->ListItems().Find(L"Lbl9")) << "the count is the same, a row's name is not";
}

TEST_F(List, The_Event_List_Shows_The_Controls_Events_Then_The_Forms) {
    auto& f = Open();
    forms::sim::Press(*f.FLv_Cntrl, L" CmdOk");
    // The third value starts with C for an event of the control and F for one of the form. As text
    // C sorts before F, so the form's Click comes after the control's MouseDown.
    EXPECT_EQ(Rows(*f.FLv_Event, {2}), (std::vector<std::wstring>{L"Click|C Click", L"MouseDown|C MouseDown",
                                                                   L"Click|F Click", L"Initialize|F Initialize"}))
        << "a procedure in other letter case belongs to the control; form events after the control's, each by name";
    // Two rows can both read Click, so the key holds the module and the full procedure name to
    // tell them apart.
    EXPECT_EQ(f.FLv_Event->ListItems().Item(1).Key(), L"Frm_A.CmdOk_Click");
    EXPECT_EQ(f.FLv_Event->ListItems().Item(3).SmallIcon, L"C_FrmEv");
    forms::sim::Press(*f.FLv_Cntrl, L" Txt1");
    EXPECT_EQ(Rows(*f.FLv_Event), (std::vector<std::wstring>{L"Click", L"Initialize"})) << "Text10_Change is not Txt1's";
}

TEST_F(List, A_Row_Click_Makes_Its_Control_The_Designers_Only_Selection) {
    // Two controls are selected beforehand, so the test fails if the click merely adds CmdIn to
    // the selection.
    Ctl(L"Lbl1")->Set_InSelection(true);
    Ctl(L"Fra1")->Set_InSelection(true);
    auto& f = Open();
    forms::sim::Press(*f.FLv_Cntrl, L" CmdIn");
    EXPECT_EQ(Selected(), std::vector<std::wstring>{L"CmdIn"});
}

TEST_F(List, The_Designers_Last_Selected_Control_Selects_Its_Row_And_Resets_A_Filter_That_Hid_It) {
    auto& f = Open();
    // Neither Txt1 nor Lbl2 has an event procedure, so this filter hides both rows. To select Lbl2
    // the list must go back to the first entry and show all ten controls.
    forms::sim::Press(*f.FCx_Cntrl, L" イベントコントロール");
    for (const auto* n : {L"Txt1", L"Lbl2"}) Ctl(n)->Set_InSelection(true);
    f.Set_Ctl_Lst();
    ASSERT_TRUE(f.FLv_Cntrl->SelectedItem());
    EXPECT_EQ(f.FLv_Cntrl->SelectedItem()->Key(), L"Lbl2") << "the last in designer order";
    EXPECT_EQ(f.FCx_Cntrl->ListIndex(), 0);
    EXPECT_EQ(f.FLv_Cntrl->ListItems().Count(), 10);
}

TEST_F(List, The_Code_Panes_Selected_Word_Selects_A_Row_By_Name_Or_Prefix) {
    auto& f = Open();
    struct Case {
        const wchar_t* line;
        const wchar_t* row;
    } cases[] = {{L"    Lbl1.Caption = 1", L"Lbl1"}, {L"    Mp(2).Value = 1", L"Mp1"}};
    for (const Case& c : cases) {
        p.Code(L"Frm_A")->ReplaceLine(3, c.line);
        auto pane = Caret(p, L"Frm_A", 3, 5);
        // Columns count from 1 and find counts from 0, so the sum is the column of the dot, where
        // the selection ends without including it. For the first line find gives 8 and the end is
        // 9, so columns 5 to 8 hold Lbl1.
        const long end = static_cast<long>(std::wstring(c.line).find(L'.')) + 1;
        pane->Set_Char_Selection({3, 5, 3, end});
        // Cleared so that a row found below was selected by this refresh and is not left from
        // before. In the second case Mp(2) is no control's name, and the row is found because Mp1
        // starts with Mp.
        f.FLv_Cntrl->SelectedItem(nullptr);
        f.Get_Inform(vb::Variant(false));
        ASSERT_TRUE(f.FLv_Cntrl->SelectedItem()) << c.line;
        EXPECT_EQ(f.FLv_Cntrl->SelectedItem()->Key(), c.row) << c.line;
    }
}

}  // namespace
}  // namespace dg
