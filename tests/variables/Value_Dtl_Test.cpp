// The variables window's detail list and actions on a small workbook: the value details of each kind
// of definition as rows of text, the members of a Type and of an Enum read from the code, the wanted
// member, the usage search's request, the declaration jump and the return, name insertion and the
// copy titles.
#include <gtest/gtest.h>

#include "analysis/Mod_Ref.h"
#include "core/Mod_Main_Srq.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Val.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Form_Driver.h"
#include "platform/forms/List_View.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Str.h"
#include "tests/support/addin/Tol_Fixture.h"
#include "tests/variables/Val_Fixture.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_Tol.h"
#include "variables/Frm_Value.h"

namespace {

using V = std::vector<std::wstring>;

constexpr const wchar_t* Dtl_Mod_A = LR"(Option Explicit
Public Const Rate = 0.1 ' the tax
Private mTotal As Long
Public gName As String, _
    gOther As Long
Public Type Rec ' a record
    Field As Long
    x(1 To 10) As Long ' it's ten
    y() As String
    n%
    s As String * 20
    ' a comment-only line

    w As _
        Double
End Type
Public Enum Color
    A
    B = 5
#If Win64 Then
    C
#End If
    D = &H10
    E
End Enum
Private mColor As Color
Public Const Msg As String = "a  b"

Public Sub Calc(ByVal qty As Long, Optional ByRef k As Long = 3, Optional z)
    Dim r As Rec
    Dim t  As Long ' local
    r.Field = qty
    t = mColor
End Sub

Private Sub Other()
    Dim o As Long
End Sub)";

constexpr const wchar_t* Dtl_Cls = LR"(Option Explicit
Public Event Changed(ByVal v As Long)
Public Sub Fire()
End Sub)";

constexpr const wchar_t* Dtl_Mod_B = LR"(Option Explicit
Public Const Limit As Long = 9
Private mHidden As Long
Public Sub Use()
    Dim u As Long
    u = Limit
End Sub)";

// A window that only notes that it was opened, under the search window's name.
class Frm_Probe : public forms::Form {
public:
    // The form takes the search window's name, so the code that opens "Frm_Search" gets this one.
    // The two methods are registered under their names with empty bodies, so a call to them
    // changes nothing in the request the test reads afterwards.
    Frm_Probe() : Form(L"Frm_Search") {
        Def(L"Get_Inform", &Frm_Probe::Get_Inform);
        Def(L"Run_Focus_Timer", &Frm_Probe::Run_Focus_Timer);
    }
    void Get_Inform(bool) {}
    void Run_Focus_Timer() {}

private:
    // The function bar gets the same width as the form, 4000.
    void Design() override {
        Move(0, 0, 4000, 3000);
        Mod_FormS::Add_Fnc_Bar(*this, 4000);
    }
};

class Value_Dtl : public qt::Val_Fixture {
protected:
    void SetUp() override {
        qt::Tol_Fixture::SetUp();
        // All three modules go into p before Start, because the tests read the definitions of
        // Mod_B and Cls_A from a window opened on Mod_A or on the class.
        p.Module(L"Mod_A", Dtl_Mod_A).Class(L"Cls_A", Dtl_Cls).Module(L"Mod_B", Dtl_Mod_B);
        Start(p);
    }
    void TearDown() override {
        // The probe is registered through a static call and not held by the fixture, so it has to
        // be withdrawn here, before the base class tears down. The flag keeps tests that never
        // registered it from touching the entry.
        if (probe_) Mod_Form::Reg_Tol_Frm(L"Frm_Search", forms::Form_Factory{});
        qt::Tol_Fixture::TearDown();
    }
    // Call this before the search window is first opened in a test. The flag is set along with the
    // registration so that TearDown knows there is something to undo.
    void Probe_Search() {
        probe_ = true;
        Mod_Form::Reg_Tol_Frm(L"Frm_Search", [] { return std::make_unique<Frm_Probe>(); });
    }
    // The column-2 line tags of a member list.
    static V Lines(const forms::ListView& lv) {
        V out;
        for (const forms::ListItem& it : lv.ListItems()) out.push_back(it.ListSubItems().Item(1).Tag);
        return out;
    }
    // Reads one physical line of the module as it stands now, so an insertion shows at once.
    std::wstring Line(const std::wstring& module, long line) { return p.Code(module)->Lines(line, 1); }
    bool probe_ = false;
};

TEST_F(Value_Dtl, Value_Details_Of_Each_Kind_Of_Definition) {
    Frm_Value& f = Open(L"Mod_A", 32);
    struct Case {
        const wchar_t* row;
        V want;
    } cases[] = {
        {L"Rate",  // a constant without type: no type row
         {L"名称|Rate", L"定数|0.1", L"スコープ|Global ◎", L"コメント|the tax", L"定義文|Public Const Rate = 0.1",
          L"定義モジュール|Mod_A"}},
        {L"t",  // a local: its line read from the base module, blanks collapsed, the comment cut
         {L"名称|t", L"型|Long", L"スコープ|Local", L"コメント|local", L"定義文|Dim t As Long", L"定義モジュール|Mod_A"}},
        {L"qty",  // an argument without default
         {L"名称|qty", L"型|Long", L"引数情報|値渡し", L"定義文|ByVal qty As Long", L"定義モジュール|Mod_A"}},
        {L"k",  // an optional argument with its default
         {L"名称|k", L"型|Long", L"規定値|3", L"引数情報|参照渡し（省略可）", L"定義文|Optional ByRef k As Long = 3",
          L"定義モジュール|Mod_A"}},
        {L"z",  // no type of its own: a Variant
         {L"名称|z", L"型|Variant", L"引数情報|参照渡し（省略可）", L"定義文|Optional z", L"定義モジュール|Mod_A"}},
        {L"mTotal",
         {L"名称|mTotal", L"型|Long", L"スコープ|Module ○", L"定義文|Private mTotal As Long", L"定義モジュール|Mod_A"}},
        {L"gName",  // continued: only the first physical line, its mark included
         {L"名称|gName", L"型|String", L"スコープ|Global ◎", L"定義文|Public gName As String, _", L"定義モジュール|Mod_A"}},
        {L"mColor",  // of an Enum type: value details
         {L"名称|mColor", L"型|Color", L"スコープ|Module ○", L"定義文|Private mColor As Color", L"定義モジュール|Mod_A"}},
        {L"Msg",  // doubled blanks collapse inside the literal too
         {L"名称|Msg", L"型|String", L"定数|\"a  b\"", L"スコープ|Global ◎", L"定義文|Public Const Msg As String = \"a b\"",
          L"定義モジュール|Mod_A"}},
        {L"Limit",  // another module's public constant
         {L"名称|Limit", L"型|Long", L"定数|9", L"スコープ|Global ◎", L"定義文|Public Const Limit As Long = 9",
          L"定義モジュール|Mod_B"}},
    };
    // Each press replaces the details of the row before it. The selection is asserted first, since
    // details compared for the wrong row would only mislead. The list's row tags hold the plain
    // names, which is why Sel can be compared with the case's row.
    for (const Case& c : cases) {
        forms::sim::Press(*f.FLv_Value, c.row);
        ASSERT_EQ(Sel(*f.FLv_Value), c.row);
        EXPECT_EQ(Rows(*f.FLv_Item), c.want) << vb::To_Utf8(c.row);
        // The letter tells what the detail list holds: V for value details, T for a Type's
        // members, N for an Enum's.
        EXPECT_EQ(Mod_Main::MMn_ValLtr, L"V");
        EXPECT_EQ(f.FLv_Item->SelectedItem(), nullptr) << "no value row stays selected";
        EXPECT_FALSE(f.FLv_Item->TabStop()) << "value details are skipped by Tab";
    }
    // The cells' looks: the name as the row, the module cell with the module's image.
    forms::sim::Press(*f.FLv_Value, L"mTotal");
    // The row is taken after the press on mTotal. It has no constant and no comment, so its
    // details are five rows: name, type, scope, statement and module. That is why the module cell
    // is item 5 here; a definition with a comment would have it one further down.
    const forms::ListItem& row = *f.FLv_Value->SelectedItem();
    const auto& items = f.FLv_Item->ListItems();
    EXPECT_EQ(items.Item(1).ListSubItems().Item(1).ReportIcon, row.SmallIcon);
    EXPECT_EQ(items.Item(1).ListSubItems().Item(1).ForeColor, row.ForeColor);
    EXPECT_EQ(items.Item(2).ListSubItems().Item(1).ReportIcon, L"C_NoDef");
    // The key of the row's module cell carries six characters before the image name, which substr
    // drops.
    EXPECT_EQ(items.Item(5).ListSubItems().Item(1).ReportIcon, row.ListSubItems().Item(4).Key().substr(6));
    // Without this, two empty strings would satisfy the comparison above.
    EXPECT_FALSE(items.Item(5).ListSubItems().Item(1).ReportIcon.empty());

    // An event, in its class.
    Frm_Value& g = Open(L"Cls_A", 4);
    // An event has its parameter list in a row of its own, under a caption with a leading blank,
    // and the same list again inside the statement.
    forms::sim::Press(*g.FLv_Value, L"Changed");
    EXPECT_EQ(Rows(*g.FLv_Item), (V{L"名称|Changed", L"型|Event", L" 引数|(ByVal v As Long)", L"スコープ|Global ◎",
                                    L"定義文|Public Event Changed(ByVal v As Long)", L"定義モジュール|Cls_A"}));
}

// The details read the code as it is now: a definition whose line an edit has removed since the last
// analysis shows without its statement instead of failing.
TEST_F(Value_Dtl, A_Definition_Whose_Line_An_Edit_Removed_Shows_Without_Its_Statement) {
    Frm_Value& f = Open(L"Mod_A", 32);
    auto cm = p.Code(L"Mod_B");
    cm->DeleteLines(1, cm->CountOfLines());
    forms::sim::Press(*f.FLv_Value, L"Limit");
    ASSERT_EQ(Sel(*f.FLv_Value), L"Limit");
    // Type, value and scope are still shown without the code; just the statement is read from it,
    // and its row stays with an empty cell.
    EXPECT_EQ(Rows(*f.FLv_Item), (V{L"名称|Limit", L"型|Long", L"定数|9", L"スコープ|Global ◎", L"定義文|", L"定義モジュール|Mod_B"}));
    // The conditional keeps the failure text from indexing an empty list of message boxes.
    EXPECT_TRUE(Boxes().empty()) << vb::To_Utf8(Boxes().empty() ? L"" : Boxes()[0]);
}

TEST_F(Value_Dtl, A_Types_Members_Are_Read_From_The_Code_With_Their_Bounds_Types_And_First_Lines) {
    Frm_Value& f = Open(L"Mod_A", 32);
    forms::sim::Press(*f.FLv_Value, L"Rec");
    EXPECT_EQ(Mod_Main::MMn_ValLtr, L"T");
    EXPECT_EQ(f.Dtl_Mdl, L"Mod_A");
    // The first row is the Type itself and the members follow in code order. An apostrophe inside
    // a comment is dropped ("it's ten" gives "its ten"), an array without bounds shows as y(?),
    // the suffix of n% becomes Integer and the length of String * 20 is left out. The comment-only
    // line and the blank line give no row.
    EXPECT_EQ(Rows(*f.FLv_Item), (V{L" Rec|Type|a record|", L" Field|Long||", L" x(1 To 10)|Long|its ten|", L" y(?)|String||",
                                    L" n|Integer||", L" s|String||", L" w|Double||"}));
    EXPECT_EQ(Lines(*f.FLv_Item), (V{L"6", L"7", L"8", L"9", L"10", L"11", L"14"}))
        << "the continued member has the line of its first line";
    EXPECT_TRUE(f.FLv_Item->TabStop());
    // An empty tag differs from the "-" that Sel gives for no selection: the header row is
    // selected, and its tag is empty.
    EXPECT_EQ(Sel(*f.FLv_Item), L"") << "nothing wanted: the header row";

    // A variable of the Type: the variable in the header with its kind word, the Type's comment.
    forms::sim::Press(*f.FLv_Value, L"r");
    // One header and six members. This is an assertion because the next check takes the first row
    // without looking whether there is one.
    ASSERT_EQ(f.FLv_Item->ListItems().Count(), 7);
    EXPECT_EQ(Rows(*f.FLv_Item)[0], L" r|UserType|a record|");
    // A member clicked is remembered for the list mode and selected again for another definition
    // while no word at the caret names one.
    f.Sel_Wrd.clear();
    forms::sim::Press(*f.FLv_Item, L"n");
    // The remembered member is shared state outside the form, so it survives the change to another
    // definition.
    EXPECT_EQ(Mod_Main::MMn_ValItm[0], L"n");
    forms::sim::Press(*f.FLv_Value, L"Rec");
    EXPECT_EQ(Sel(*f.FLv_Item), L"n");
}

TEST_F(Value_Dtl, An_Enums_Values_Count_On_And_Conditional_Lines_Are_No_Members) {
    Frm_Value& f = Open(L"Mod_A", 32);
    forms::sim::Press(*f.FLv_Value, L"Color");
    EXPECT_EQ(Mod_Main::MMn_ValLtr, L"N");
    // A value without its own number is the one before plus one: A starts at 0, B is set to 5, so
    // C is 6; &H10 is shown as 16 and E follows with 17. Had the #If line taken a value, C would
    // be 7.
    EXPECT_EQ(Rows(*f.FLv_Item), (V{L" Color|||", L" A|0||", L" B|5||", L" C|6||", L" D|16||", L" E|17||"}))
        << "#If and #End If inside the block neither get a row nor take a value";
    EXPECT_EQ(Lines(*f.FLv_Item), (V{L"17", L"18", L"19", L"21", L"23", L"24"}));
    // The second column's heading changes with the kind of block, as an Enum's members have values
    // where a Type's have types.
    EXPECT_EQ(f.FLv_Item->ColumnHeaders().Item(2).Text, L"定数");
}

TEST_F(Value_Dtl, The_Caret_On_A_Member_Selects_It_In_The_Types_List) {
    Frm_Value& f = Open(L"Mod_A", 32);
    // The word is put in directly, in place of a caret move. The part before the dot picks the row
    // in the definition list, the part after it the row in the member list.
    f.Sel_Wrd = L"r.Field";
    f.Set_Value(false, false);
    EXPECT_EQ(Sel(*f.FLv_Value), L"r");
    EXPECT_EQ(Sel(*f.FLv_Item), L"Field");
    EXPECT_EQ(Mod_Main::MMn_ValItm[0], L"Field");
    f.Sel_Wrd = L"r.Nothing";
    f.Set_Value(false, false);
    EXPECT_EQ(Sel(*f.FLv_Item), L"") << "no such member: the header row";
    // The remembered member is emptied too, so Field from the step before is not selected again.
    EXPECT_EQ(Mod_Main::MMn_ValItm[0], L"");
}

TEST_F(Value_Dtl, The_Usage_Search_Hands_Word_Scope_And_Origin_To_The_Search_Window) {
    Probe_Search();
    Frm_Value& f = Open(L"Mod_A", 32);
    // A reference to the shared request, so each read below sees what the button click has just
    // written.
    auto& r = Mod_Main::ASR_Cnd;
    struct Case {
        const wchar_t* row;
        const wchar_t* member;  // a detail row to select first, or nullptr
        const wchar_t* words;
        // 0 is the procedure, 1 the module and 2 the project. Arguments and locals give 0, the
        // private mTotal gives 1 and public definitions give 2.
        long scope;
    } cases[] = {
        {L"qty", nullptr, L"qty", 0},         {L"t", nullptr, L"t", 0},
        {L"mTotal", nullptr, L"mTotal", 1},   {L"Rate", nullptr, L"Rate", 2},
        {L"Color", L"D", L"Color D", 2},      {L"Rec", L"x(1 To 10)", L"x", 2},
        {L"r", L"Field", L"r Field", 0},      {L"Rec", L"Rec", L"Rec", 2},
    };
    for (const Case& c : cases) {
        // The click of the round before has opened the search window, so the variables window is
        // brought back before its rows are pressed.
        Mod_Form::Set_Dva_Frm(L"Frm_Value", false);
        forms::sim::Press(*f.FLv_Value, c.row);
        // The member pressed shapes the words: an Enum's member goes with the Enum's name ("Color
        // D"), a variable's member with the variable ("r Field"), but a Type's member goes alone
        // and without its bounds ("x"). The header row gives the Type's own name.
        if (c.member) forms::sim::Press(*f.FLv_Item, c.member);
        // Cleared each time, or the request of the previous case could pass for this one.
        r = {};
        f.FBt_Code_Click();
        EXPECT_EQ(r.Words, c.words) << vb::To_Utf8(c.row);
        EXPECT_EQ(r.Scope, c.scope) << vb::To_Utf8(c.row);
        EXPECT_EQ(r.Option, 1);
        EXPECT_EQ(r.OrgMdl, L"Mod_A");
        EXPECT_EQ(r.OrgMem, L"%Declare");
        EXPECT_TRUE(Mod_Form::Chk_Lod_Frm(L"Frm_Search")) << "the search window opens";
    }
    // In the name filter a module-private definition of another module than the base one searches
    // the project.
    Mod_Form::Set_Dva_Frm(L"Frm_Value", false);
    // Setting the text switches the window to the name filter, the one way to see mHidden from
    // Mod_A. As it is private to Mod_B, the module scope of the base module would miss it, so the
    // scope becomes 2 and the origin Mod_B.
    f.Ctl<forms::TextBox>(L"FTx_SelCh").Text(L"mHidden");
    forms::sim::Press(*f.FLv_Value, L"mHidden");
    f.FBt_Code_Click();
    EXPECT_EQ(r.Words, L"mHidden");
    EXPECT_EQ(r.Scope, 2);
    EXPECT_EQ(r.OrgMdl, L"Mod_B");
    EXPECT_EQ(Mod_Main::Src_Wrd_His[2].Item(1), L"mHidden") << "the row click records the filter words";
}

TEST_F(Value_Dtl, The_Declaration_Jump_Keeps_The_Return_Position_And_Counts_Locals_From_The_Base_Procedure) {
    Frm_Value& f = Open(L"Mod_A", 32, 5);
    ASSERT_EQ(Mod_Main::MMn_ValOrg, L"Mod_A\tCalc\t5");
    auto pane = p.Code(L"Mod_A")->CodePane();
    // Asks for the active pane on each call, since a jump may have changed the module.
    const auto caret = [&] {
        long sl, sc, el, ec;
        Mod_Main::MMn_VBE->ActiveCodePane()->GetSelection(sl, sc, el, ec);
        return sl;
    };
    forms::sim::Press(*f.FLv_Value, L"Limit");
    f.FBt_Decla_Click();
    EXPECT_EQ(Mod_Main::MMn_VBE->ActiveCodePane()->CodeModule()->Parent()->Name(), L"Mod_B");
    EXPECT_EQ(caret(), 2) << "another module's constant: its line in that module's declarations";
    EXPECT_TRUE(f.Controls(L"FBt_Back").Enabled());
    // The caret now stands in a declarations section; the list still shows Calc's definitions.
    f.Get_Inform({});
    // The locals below depend on this: with an empty procedure name there would be no t or qty to
    // press.
    ASSERT_EQ(f.Bas_Mem_Nam, L"Calc");
    forms::sim::Press(*f.FLv_Value, L"t");
    f.FBt_Decla_Click();
    EXPECT_EQ(Mod_Main::MMn_VBE->ActiveCodePane()->CodeModule()->Parent()->Name(), L"Mod_A");
    EXPECT_EQ(caret(), 31) << "a local: its own line, counted from the procedure the jump goes to";
    forms::sim::Press(*f.FLv_Value, L"qty");
    f.FBt_Decla_Click();
    // An argument has no line of its own, so the jump goes to the Sub line.
    EXPECT_EQ(caret(), 29);
    EXPECT_EQ(Mod_Main::MMn_ValOrg, L"Mod_A\tCalc\t5") << "the jumps leave the return position alone";
    f.FBt_Back_Click();
    EXPECT_EQ(caret(), 32);
    EXPECT_FALSE(f.Controls(L"FBt_Back").Enabled()) << "back where it was";

    // A member row's double click goes to the member's first line in the declaring module.
    forms::sim::Press(*f.FLv_Value, L"r");
    forms::sim::Press(*f.FLv_Item, L"w");
    f.FLv_Item->Raise_Event(L"DblClick");
    EXPECT_EQ(caret(), 14);
    forms::sim::Press(*f.FLv_Value, L"mTotal");
    Caret(p, L"Mod_A", 32);
    f.FLv_Item->Raise_Event(L"DblClick");
    EXPECT_EQ(caret(), 32) << "value details: a double click does nothing";
    (void)pane;
}

TEST_F(Value_Dtl, Ctrl_I_Inserts_A_Members_Name_At_The_Caret_And_Puts_It_On_The_Clipboard) {
    Frm_Value& f = Open(L"Mod_A", 32);
    forms::sim::Press(*f.FLv_Value, L"r");
    forms::sim::Press(*f.FLv_Item, L"r");
    Caret(p, L"Mod_A", 33, 5);
    // The chord goes to the control that has the focus, so the list must get it after the caret is
    // placed.
    f.FLv_Item->SetFocus();
    win32::sim::Press_Chord(L"Ctrl+I");
    EXPECT_EQ(Line(L"Mod_A", 33), L"    t = mColor") << "the header row inserts nothing";
    forms::sim::Press(*f.FLv_Item, L"x(1 To 10)");
    Caret(p, L"Mod_A", 33, 5);
    f.FLv_Item->SetFocus();
    win32::sim::Press_Chord(L"Ctrl+I");
    // Column 5 is just before the t, as the line is indented by four blanks.
    EXPECT_EQ(Line(L"Mod_A", 33), L"    xt = mColor") << "the member's name, without its bounds";
    EXPECT_EQ(win32::sim::Clipboard_Text(), L"x");
    EXPECT_EQ(Line(L"Mod_A", 32), L"    r.Field = qty");
    EXPECT_NE(win32::GetFocus(), f.FLv_Item->hWnd()) << "the key hands the focus to the code window";
    // Ctrl+click: the name inserted, the list keeps the focus.
    forms::sim::Press(*f.FLv_Value, L"r");
    Caret(p, L"Mod_A", 33, 5);
    f.FLv_Item->SetFocus();
    // The key has to be down while the row is pressed and up again afterwards, or later input
    // would count as Ctrl input.
    win32::sim::Key_Down(win32::VK_CONTROL);
    forms::sim::Press(*f.FLv_Item, L"n");
    win32::sim::Key_Up(win32::VK_CONTROL);
    // This goes in front of the x left by the chord above, hence "nxt".
    EXPECT_EQ(Line(L"Mod_A", 33), L"    nxt = mColor");
    EXPECT_EQ(win32::GetFocus(), f.FLv_Item->hWnd());
}

TEST_F(Value_Dtl, A_Row_Click_Keeps_A_Code_Selection_Of_Its_Name_And_Collapses_Any_Other) {
    Frm_Value& f = Open(L"Mod_A", 32);
    auto pane = p.Code(L"Mod_A")->CodePane();
    // A selection is collapsed when its start and end are the same line and column.
    const auto selected = [&] {
        long sl, sc, el, ec;
        pane->GetSelection(sl, sc, el, ec);
        return sl != el || sc != ec;
    };
    // The end column is the one after the last character: q is at 15 and y at 17.
    pane->SetSelection(32, 15, 32, 18);  // "qty"
    forms::sim::Press(*f.FLv_Value, L"qty");
    EXPECT_TRUE(selected()) << "the selection is the row's name";
    forms::sim::Press(*f.FLv_Value, L"t");
    EXPECT_FALSE(selected()) << "another name: the selection collapses";
}

// No fixture is needed, as the titles come from static functions of plain arguments. "%Declare"
// stands for no procedure, so scope 0 leaves the brackets empty; with Calc, scopes 1 and 2 join
// the procedure to the module's name or to the words for all modules.
TEST(Val_Copy, Titles_By_Base_Member_Scope_And_Kind) {
    struct Case {
        const wchar_t *member, *module;
        long scope, kind;
        const wchar_t* title;
    } cases[] = {
        {L"%Declare", L"Mod_A", 2, 0, L"（すべのモジュール）のすべての定義情報"},
        {L"%Declare", L"Mod_A", 0, 2, L"（）の定数の定義情報"},
        {L"%Declare", L"Mod_A", 1, 3, L"（Mod_A）の構造体の定義情報"},
        {L"Calc", L"Mod_A", 1, 1, L"（CalcおよびMod_A）の変数(引数)の定義情報"},
        {L"Calc", L"Mod_A", 2, 4, L"（Calcおよびすべのモジュール）の列挙型の定義情報"},
        {L"Calc", L"Mod_A", 0, 0, L"（Calc）のすべての定義情報"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Frm_Value_Lst::Val_Cpy_Ttl(c.member, c.module, c.scope, c.kind), c.title) << vb::To_Utf8(c.title);
    // The first argument picks the word in front: "Type" and "Enum" have their own, and another
    // text, such as the type name Rec, means a variable of a user type. The leading blank of the
    // header row's name is dropped.
    EXPECT_EQ(Frm_Value_Lst::Dtl_Cpy_Ttl(L"Type", L" Rec"), L"構造体：Recの詳細定義情報");
    EXPECT_EQ(Frm_Value_Lst::Dtl_Cpy_Ttl(L"Enum", L" Color"), L"列挙型：Colorの詳細定義情報");
    EXPECT_EQ(Frm_Value_Lst::Dtl_Cpy_Ttl(L"Rec", L" r"), L"ユーザ定義変数：rの詳細定義情報");
}

TEST_F(Value_Dtl, The_Copies_Put_The_Titled_Lists_On_The_Clipboard) {
    Frm_Value& f = Open(L"Mod_A", 32);
    const auto copy = [&](int index, forms::ListView* list) {
        // The answer and the menu choice are both set up before the menu is shown, because the
        // call that shows it runs the copy through to its message box.
        win32::sim::Answer_Message_Box(win32::IDOK);
        forms::Choose_Popup_Item(L"FMn_VCopy", index);
        f.Dsp_PUp_Mnu(list);
        return win32::sim::Clipboard_Text();
    };
    forms::sim::Press(*f.FLv_Value, L"Color");
    const std::wstring dtl = copy(2, f.FLv_Item);
    // Searching backwards from position 0 makes this a test for how the text begins.
    EXPECT_EQ(dtl.rfind(L"列挙型：Colorの詳細定義情報\r\n", 0), 0u) << vb::To_Utf8(dtl);
    // With line ends turned into "/", the pattern ties D to the start of a row. Its value is the
    // counted 16, not the &H10 of the code.
    EXPECT_NE(vb::Replace(dtl, L"\r\n", L"/").find(L"/D\t16\t"), std::wstring::npos) << vb::To_Utf8(vb::Replace(dtl, L"\r\n", L"/"));
    const std::wstring all = copy(0, f.FLv_Value);
    EXPECT_EQ(all.rfind(L"（Calcおよびすべのモジュール）のすべての定義情報\r\n", 0), 0u) << vb::To_Utf8(all);
    EXPECT_NE(all.find(L"mTotal"), std::wstring::npos);
}

TEST_F(Value_Dtl, Header_One_Toggles_The_Order_And_The_Others_Do_Nothing) {
    Frm_Value& f = Open(L"Mod_A", 32);
    // A reference to the shared setting, while the next line keeps a copy to compare with.
    auto& sq = Mod_SysInf::SysInfA.ValSq[1];
    const auto was = sq;
    for (long col = 2; col <= 8; ++col) f.FLv_Value->Click_Column(f.FLv_Value->ColumnHeaders().Item(col));
    EXPECT_EQ(sq, was);
    f.FLv_Value->Click_Column(f.FLv_Value->ColumnHeaders().Item(1));
    EXPECT_NE(sq, was);
    EXPECT_EQ(f.FLv_Value->ColumnHeaders().Item(1).Text, sq == 1 ? L"変数・定数名[名前順]" : L"変数・定数名[定義順]");
    // The second click checks the way back and also leaves the shared setting as it was found.
    f.FLv_Value->Click_Column(f.FLv_Value->ColumnHeaders().Item(1));
    EXPECT_EQ(sq, was);
}
}  // namespace
