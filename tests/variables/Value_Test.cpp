// The variables window: the row rules as tables (filter words, kind choice, icon key, kind word,
// column 4, caret word), and the window on a small workbook: the normal list for the caret's
// procedure, the caret word's definition found and the choices widened for it, the caret follow and
// the name filter.
#include <gtest/gtest.h>

#include "analysis/Mod_Ref.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Val.h"
#include "core/Mod_SysInf.h"
#include "hooks/Mod_Hook.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/List_View.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Str.h"
#include "tests/support/addin/Tol_Fixture.h"
#include "tests/support/addin/Fit_Check.h"
#include "tests/support/addin/Lst_Rows.h"
#include "tests/variables/Val_Fixture.h"
#include "toolwin/Mod_Form_Tol.h"
#include "variables/Frm_Value.h"

namespace {

using V = std::vector<std::wstring>;

// The tested definition is the same for all cases: name Total, module Mod_B, comment "the sum",
// type Long. For "." the comment is followed by a blank and the name, so ".sum tot" matches across
// the two. "t*a" fails although "Tota" would fit, because a pattern has to cover the whole name.
// In the case of two words, "total" hits but "/a" does not occur in Mod_B, so the row is out.
TEST(Val_Row, Filter_Words_Test_Name_Module_Comment_Or_Type_By_Their_First_Character) {
    struct Case {
        const char* name;
        V words;
        bool hit;
    } cases[] = {
        {"no words", {}, true},
        {"a plain word in the name, any case", {L"TOT"}, true},
        {"a plain word not in the name", {L"Mod"}, false},
        {"\"/\" the module", {L"/b"}, true},
        {"\",\" the type", {L",lon"}, true},
        {"\",\" another type", {L",str"}, false},
        {"\".\" the comment", {L".sum"}, true},
        {"\".\" reaches the name behind the comment", {L".sum tot"}, true},
        {"a pattern matches the whole name", {L"t*l"}, true},
        {"a pattern does not match part of it", {L"t*a"}, false},
        {"bare prefixes add nothing", {L"/", L",", L"."}, true},
        {"every word must match", {L"total", L"/a"}, false},
        {"a pattern Like refuses matches nothing", {L"[a*"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Frm_Value_Lst::Chk_Val_Wrd(c.words, L"Total", L"Mod_B", L"the sum", L"Long"), c.hit) << c.name;
}

TEST(Val_Row, Kind_Choice_Icon_Key_And_Kind_Word) {
    // choice 1 is everything but constants, Types and Enums
    EXPECT_TRUE(Frm_Value_Lst::Chk_Val_Knd(1, L"A"));
    // E, an event, counts among the variables, while 6, a constant, has choice 2 to itself.
    EXPECT_TRUE(Frm_Value_Lst::Chk_Val_Knd(1, L"E"));
    EXPECT_FALSE(Frm_Value_Lst::Chk_Val_Knd(1, L"6"));
    EXPECT_TRUE(Frm_Value_Lst::Chk_Val_Knd(2, L"6"));
    EXPECT_FALSE(Frm_Value_Lst::Chk_Val_Knd(3, L"N"));
    EXPECT_TRUE(Frm_Value_Lst::Chk_Val_Knd(4, L"N"));
    // Choice 0 lets every kind through, here a Type.
    EXPECT_TRUE(Frm_Value_Lst::Chk_Val_Knd(0, L"8"));
    struct Case {
        const wchar_t *scope, *kind;
        bool user;
        const wchar_t *icon, *word;
    } cases[] = {
        {L"1", L"6", false, L"V_PublicC", L"Const"},  {L"2", L"8", false, L"V_ModulT", L"Type"},
        {L"4", L"N", false, L"V_LocalN", L"Enum"},    {L"1", L"E", false, L"V_PublicE", L"Event"},
        {L"2", L"9", false, L"V_ModulE", L"Event"},   {L"4", L"5", true, L"V_LocalU", L"UserType"},
        {L"4", L"7", false, L"V_Local", L"Value"},    {L"x", L"A", false, L"V_ArgVl", L"Argument"},
        {L"1", L"A", false, L"V_ArgVl", L"Argument"}, {L"3", L"6", false, L"", L"Value"},
        // the key's last character is compared exactly: the lower-case "c" of V_Public is no constant
        {L"1", L"5", false, L"V_Public", L"Value"},
    };
    // The two functions are checked as a chain, since the kind word is made from the icon key and
    // not from the kind. Scope 1 with kind 6 gives V_PublicC, whose final C gives "Const". Scope 3
    // has no key, and the empty key falls back to "Value". An argument gets V_ArgVl whatever its
    // scope.
    for (const Case& c : cases) {
        const std::wstring icon = Frm_Value_Lst::Val_Icn_Key(c.scope, c.kind, c.user);
        EXPECT_EQ(icon, c.icon) << vb::To_Utf8(std::wstring(c.scope) + L"/" + c.kind);
        EXPECT_EQ(Frm_Value_Lst::Val_Knd_Wrd(icon), c.word) << vb::To_Utf8(icon);
    }
}

TEST(Val_Row, Column_Four_And_The_Caret_Word) {
    // Type and value are joined by "=" only when both are there.
    EXPECT_EQ(Frm_Value_Lst::Val_Typ_Txt(L"Long", L"2", L"6"), L"Long=2");
    EXPECT_EQ(Frm_Value_Lst::Val_Typ_Txt(L"", L"2", L"6"), L"2");
    EXPECT_EQ(Frm_Value_Lst::Val_Typ_Txt(L"Long", L"", L"5"), L"Long");
    EXPECT_EQ(Frm_Value_Lst::Val_Typ_Txt(L"Event", L"(ByVal x As Long)", L"E"), L"Event")
        << "an event's value holds its parameter list, which column 4 leaves out";
    struct Case {
        const wchar_t *in, *word, *qlf;
    } cases[] = {{L"rec.Field", L"Field", L"rec"}, {L".Field", L"Field", L""}, {L"a.b.c", L"b.c", L"a"}, {L"x", L"x", L""}};
    for (const Case& c : cases) {
        // The qualifier starts as "?" so that a call leaving it untouched would fail for words
        // without one. The cut is at the first dot: "a.b.c" gives "a" and "b.c".
        std::wstring w = c.in, q = L"?";
        Frm_Value_Lst::Sep_Val_Wrd(w, q);
        EXPECT_EQ(w, c.word) << vb::To_Utf8(c.in);
        EXPECT_EQ(q, c.qlf) << vb::To_Utf8(c.in);
    }
}

constexpr const wchar_t* Val_Mod_A = LR"(Option Explicit
Public Const Rate As Double = 0.1 ' the tax
Private mTotal As Long
Public Type Rec
    Field As Long
End Type

Public Sub Calc(ByVal qty As Long)
    Dim r As Rec
    Dim s$
    r.Field = qty
    mTotal = mTotal + Rate
    Total = s
End Sub

Private Sub Other()
    Dim z As Long
End Sub)";

// One public and one private variable: Total belongs in Mod_A's normal list, Hidden only in a
// filtered one.
constexpr const wchar_t* Val_Mod_B = LR"(Option Explicit
Public Total As Long
Private Hidden As Long
Public Sub Use()
    Total = Mod_B.Total
End Sub)";

// Rows in this class hides the one of Val_Fixture and reads chosen columns, so an expected row
// here has a different form from those of the detail list tests.
class Value : public qt::Val_Fixture {
protected:
    void SetUp() override {
        qt::Tol_Fixture::SetUp();
        p.Module(L"Mod_A", Val_Mod_A).Module(L"Mod_B", Val_Mod_B);
        Start(p);
    }
    // Each row: its name, kind word, scope mark, column 4 and module cell, joined by "|".
    // The rows with the kind, scope mark, type and module columns.
    static V Rows(const forms::ListView& lv) { return qt::Lst_Rows(lv, {1, 2, 3, 4}); }
};

TEST_F(Value, The_Normal_List_Shows_Arguments_Locals_The_Module_And_Other_Public_Definitions) {
    Frm_Value& f = Open(L"Mod_A", 11);
    // The scope mark is ◎ for public, ○ for module-private and empty for arguments and locals. The
    // module cell is filled at qty and at Total, where the module changes; the rows between belong
    // to Mod_A as well.
    EXPECT_EQ(Rows(*f.FLv_Value), (V{L"qty|Argument||Long|Mod_A", L"r|UserType||Rec||", L"s|Value||String||",
                                     L"Rate|Const|◎|Double=0.1||", L"mTotal|Value|○|Long||", L"Rec|Type|◎|Type||",
                                     L"Total|Value|◎|Long|Mod_B"}))
        << "definition order: the base module first, a module's name only where its run starts; Hidden is private";
    EXPECT_EQ(f.Bas_Mdl_Nam, L"Mod_A");
    EXPECT_EQ(forms::CallByName(f, L"Bas_Mem_Nam", forms::VbGet).Str(), L"Calc") << "the hooks read it by name";
    EXPECT_EQ(Mod_Main::MMn_ValOrg, L"Mod_A\tCalc\t5");
    // The setting is written directly, so the list has to be put in order by the call that
    // follows.
    Mod_SysInf::SysInfA.ValSq[1] = 1;
    f.Set_Value_Seq();
    EXPECT_EQ(f.FLv_Value->ColumnHeaders().Item(1).Text, L"変数・定数名[名前順]");
    EXPECT_EQ(vb::Trim(f.FLv_Value->ListItems().Item(1).Text), L"qty") << "arguments sort before every other row";
    EXPECT_EQ(vb::Trim(f.FLv_Value->ListItems().Item(2).Text), L"r") << "then locals, module-private and public ones";
    // Names are sorted within their group: qty, then r and s, then mTotal, then Rate, Rec and
    // Total, which makes Total the seventh.
    EXPECT_EQ(vb::Trim(f.FLv_Value->ListItems().Item(7).Text), L"Total");
}

// In the kit's font the option captions read whole, the filter row stands above the option rows, not
// under them, and the rows and the buttons end inside the command strip.
TEST_F(Value, The_Filter_Row_Option_Rows_And_Buttons_Show_Whole_In_The_Command_Strip) {
    // The font must be set before the window opens, as the captions are measured in it.
    qa::Use_Start_Font();
    Frm_Value& f = Open(L"Mod_A", 3);
    // The result names the controls whose text does not fit, so an empty list is the pass.
    EXPECT_EQ(qa::Cramped(f, {L"FLb_Scope", L"FOp_Scope", L"FLb_DspOb", L"FOp_DspOb", L"FLb_SelCh", L"FCk_Item"}), std::vector<std::string>{});
    // Window rectangles are in screen coordinates, so controls with different parents can be
    // compared.
    const auto rect = [](const forms::Control& c) {
        win32::RECT r{};
        win32::GetWindowRect(c.hWnd(), &r);
        return r;
    };
    const win32::RECT scope = rect(f.Controls(L"FPc_Scope"));
    for (const wchar_t* n : {L"FPc_SelCh", L"FPc_DDLIx", L"FBt_ClrCh"})
        EXPECT_LE(rect(f.Controls(n)).bottom, scope.top) << vb::To_Utf8(n) << " above the scope row";
    EXPECT_LE(rect(f.Controls(L"FPc_Scope")).bottom, rect(f.Controls(L"FPc_DspOb")).top);
    const long cmd = f.Controls(L"FPc_CmdBt").hWnd();
    win32::RECT inside{};
    win32::GetClientRect(cmd, &inside);
    win32::POINT o{0, 0};
    // A client rectangle starts at 0, 0, so its bottom has to be moved by the strip's place on the
    // screen before it is compared with the buttons' screen rectangle. The form's right edge below
    // is handled in the same way.
    win32::ClientToScreen(cmd, &o);
    EXPECT_LE(rect(f.Controls(L"FPc_DspOb")).top, rect(f.Controls(L"FPc_CmdBF")).top);
    EXPECT_LE(rect(f.Controls(L"FPc_CmdBF")).bottom, o.y + inside.bottom) << "the buttons inside the strip";
    const win32::RECT dsp = rect(f.Controls(L"FPc_DspOb"));
    win32::RECT form{};
    win32::GetClientRect(f.hWnd(), &form);
    win32::POINT fo{0, 0};
    win32::ClientToScreen(f.hWnd(), &fo);
    EXPECT_LE(dsp.right, fo.x + form.right) << "the kind row fits the window's width";
}

TEST_F(Value, The_Caret_Word_Selects_Its_Definition_And_Widens_The_Choices) {
    Frm_Value& f = Open(L"Mod_A", 11);
    // Field is no row of this list; the name before the dot is.
    f.Sel_Wrd = L"r.Field";
    f.Set_Value(false, false);
    EXPECT_EQ(Sel(*f.FLv_Value), L"r") << "the qualifier of rec.Field names a local";
    // Only constants, procedure scope: the caret on a module-level variable widens both.
    Mod_Main::MMn_EvtFlg = true;
    f.Ctl<forms::OptionButton>(L"FOp_DspOb", 2).Value(true);
    f.Ctl<forms::OptionButton>(L"FOp_Scope", 0).Value(true);
    Mod_Main::MMn_EvtFlg = false;
    // The widening below proves something only from this start, constants and procedure scope, so
    // both are asserted.
    ASSERT_EQ(Mod_Main::MMn_ValKnd, 2);
    ASSERT_EQ(Mod_Main::MMn_ValScp, 0);
    f.Sel_Wrd = L"mTotal";
    f.Set_Value(false, false);
    // The choice goes to the kind that fits, 1, and not to everything, 0.
    EXPECT_EQ(Mod_Main::MMn_ValKnd, 1) << "a variable under the constants choice gives the variables choice";
    // The scope goes straight to 2, although mTotal would be listed under 1 as well.
    EXPECT_EQ(Mod_Main::MMn_ValScp, 2) << "a module-level definition under procedure scope gives the project";
    EXPECT_EQ(Sel(*f.FLv_Value), L"mTotal");
    // With all kinds the choice stays; a type character is dropped; a module qualifier finds Total.
    f.Ctl<forms::OptionButton>(L"FOp_DspOb", 0).Value(true);
    // The code declares the local as s$, while the list's row is named s.
    f.Sel_Wrd = L"s$";
    f.Set_Value(false, false);
    EXPECT_EQ(Mod_Main::MMn_ValKnd, 0);
    EXPECT_EQ(Sel(*f.FLv_Value), L"s");
    f.Sel_Wrd = L"Mod_B.Total";
    f.Set_Value(false, false);
    EXPECT_EQ(Sel(*f.FLv_Value), L"Total");
    // The form's word is rewritten by the search, so code that reads it after Set_Value gets the
    // bare name.
    EXPECT_EQ(f.Sel_Wrd, L"Total") << "the word keeps no qualifier";
}

TEST_F(Value, The_Refresh_Rebuilds_For_Another_Procedure_But_Keeps_The_List_In_Declarations) {
    Frm_Value& f = Open(L"Mod_A", 11);
    Caret(p, L"Mod_A", 17);
    f.Get_Inform({});
    EXPECT_EQ(f.Bas_Mem_Nam, L"Other");
    EXPECT_EQ(vb::Trim(f.FLv_Value->ListItems().Item(1).Text), L"z");
    Caret(p, L"Mod_A", 3);
    f.Get_Inform({});
    EXPECT_EQ(f.Bas_Mem_Nam, L"Other") << "a declarations section keeps the procedure the list was made for";
    EXPECT_EQ(vb::Trim(f.FLv_Value->ListItems().Item(1).Text), L"z");
    EXPECT_EQ(Mod_Main::MMn_ValOrg, L"Mod_A\tOther\t3")
        << "the return position stays where it was, not a line counted outside the procedure";
}

TEST_F(Value, The_Name_Filter_Lists_Matching_Definitions_Of_The_Whole_Project) {
    Frm_Value& f = Open(L"Mod_A", 11);
    auto& box = f.Ctl<forms::TextBox>(L"FTx_SelCh");
    // Setting the text is enough to run the filter; no key or button is needed.
    box.Text(L"to");
    EXPECT_EQ(Mod_Main::MMn_ValMod, 1);
    // Both rows show their module because each starts a new run. Only names are searched by a
    // plain word.
    EXPECT_EQ(Rows(*f.FLv_Value), (V{L"mTotal|Value|○|Long|Mod_A", L"Total|Value|◎|Long|Mod_B"}))
        << "name order over the whole project";
    EXPECT_FALSE(f.Ctl<forms::OptionButton>(L"FOp_Scope", 0).Enabled()) << "the choices are off while filtering";
    box.Text(L"/mod_b");
    // Total has an empty module cell here, as Hidden above it already opened the run of Mod_B.
    EXPECT_EQ(Rows(*f.FLv_Value), (V{L"Hidden|Value|○|Long|Mod_B", L"Total|Value|◎|Long||"}))
        << "another module's private definitions too";
    box.Text(L"");
    EXPECT_EQ(Mod_Main::MMn_ValMod, 0);
    // An empty box brings back the normal list with its seven rows.
    EXPECT_EQ(f.FLv_Value->ListItems().Count(), 7);
}

TEST_F(Value, The_Focus_Key_Gives_The_List_The_Focus_So_Typing_Reaches_The_Filter_Box) {
    Frm_Value& f = Open(L"Mod_A", 11);
    Mod_Hook::Ctl_MHk_Prc();
    win32::sim::Wait(500);
    // The list stays as built (a rebuild would focus it): the key only brings the window back.
    f.Bld_Stm = L"~";
    // The focus is moved to the code window first, so that the key has to bring it back.
    win32::SetFocus(Caret(p, L"Mod_A", 11)->Window()->HWnd());
    win32::sim::Wait(500);
    win32::sim::Press_Chord(L"F11");
    // An assertion, since the text typed below would otherwise go to another window.
    ASSERT_EQ(win32::GetForegroundWindow(), f.hWnd());
    EXPECT_EQ(win32::GetFocus(), f.FLv_Value->hWnd()) << "a control, not the bare window, holds the focus";
    win32::sim::Type_Text(L"Rate");
    EXPECT_EQ(f.Flt.Box().Text(), L"Rate") << "the list's type-ahead moves the keys into the filter box";
    // One row is left of the seven, which shows that the typed text was also applied as a filter.
    EXPECT_EQ(Rows(*f.FLv_Value), (V{L"Rate|Const|◎|Double=0.1|Mod_A"}));
}

// Looks for an existing instance and does not make one. The null test comes first because there
// may be none yet.
bool Move_Loaded() {
    const forms::Form* m = forms::Find_Instance(L"Frm_Move");
    return m && m->Loaded();
}

// The window's own keys win over the add-in's global ones while it is active: Ctrl+U refreshes the
// list (the history window's global key would open in its place); in the code window the global key
// stands.
TEST_F(Value, Ctrl_U_In_The_Window_Refreshes_It_And_Opens_No_History_Window) {
    Frm_Value& f = Open(L"Mod_A", 11);
    Mod_Hook::Ctl_MHk_Prc();
    win32::sim::Wait(500);
    // A marker no definition has: it can disappear only if the rows are made again.
    f.FLv_Value->ListItems().Item(1).Tag = L"stale";
    win32::SetFocus(f.FLv_Value->hWnd());
    // A refresh caused by the focus alone must be over before the key is pressed. This order
    // matters to the check that the key does not open another window.
    win32::sim::Wait(1000);  // past the refresh the focus brings, as a person's hand is
    win32::sim::Press_Chord(L"Ctrl+U");
    // The pointer is asserted before its name is read.
    ASSERT_NE(Mod_Main::MMn_ActTol, nullptr);
    EXPECT_EQ(Mod_Main::MMn_ActTol->Name(), L"Frm_Value") << "no other window in its place";
    EXPECT_FALSE(Move_Loaded()) << "the history window stays closed";
    for (const forms::ListItem& it : f.FLv_Value->ListItems())
        EXPECT_NE(it.Tag, L"stale") << "the window's own refresh made the rows anew";
    win32::SetFocus(Caret(p, L"Mod_A", 11)->Window()->HWnd());
    win32::sim::Wait(500);
    // The same chord from the code window is the counter-check: it shows that the global key works
    // at all, so the closed history window above is not just a dead key.
    win32::sim::Press_Chord(L"Ctrl+U");
    EXPECT_TRUE(Move_Loaded()) << "in the code window the key opens the history";
}

}  // namespace

namespace {

TEST_F(Value, An_Analysis_In_The_Same_Second_As_The_Last_Build_Makes_The_Rows_Anew) {
    Frm_Value& f = Open(L"Mod_A", 11);
    f.FLv_Value->ListItems().Item(1).Tag = L"stale";
    // The two stamps are made equal, as they are when an analysis ends in the second of the last
    // build. Equal stamps must therefore still lead to a rebuild; a test for "newer" alone would
    // keep the marked row.
    f.Bld_Stm = Mod_Ref::MRf_AnlStm;
    f.Set_Value(false, false);
    for (const forms::ListItem& it : f.FLv_Value->ListItems())
        EXPECT_NE(it.Tag, L"stale") << "an edit in the second of the last build must not leave the list stale";
}

// Members of a Type or Enum may carry names that open declarations elsewhere: they stay members.
class Value_Kwd_Member : public qt::Val_Fixture {
protected:
    void SetUp() override {
        qt::Tol_Fixture::SetUp();
        // The members of token and Part are named after words that start a declaration. "Type As
        // TokenDefinition" could be taken for the start of a nested Type and "Private = 1" for a
        // variable. The caret line used by the test, 19, is the Dim in Run.
        p.Module(L"Mod_T", LR"(Option Explicit
Private Type TokenDefinition
    Name As String
    Pattern As String
End Type
Private Type token
    Type As TokenDefinition
    Property As String
    Enum As Long
    Const As Long
    Dim As Long
    Static As Long
End Type
Private Enum Part
    Private = 1
    Public
End Enum
Public Sub Run()
    Dim t As token
End Sub)");
        Start(p);
    }
};

TEST_F(Value_Kwd_Member, Type_And_Enum_Members_Named_Like_Keywords_Declare_Nothing) {
    Frm_Value& f = Open(L"Mod_T", 19);
    V names;
    for (const forms::ListItem& it : f.FLv_Value->ListItems())
        names.push_back(vb::Trim(it.Text) + L"|" + it.ListSubItems().Item(1).Text);
    // The whole list is compared, so one member read as a declaration would add a row and fail. A
    // block ended too early by such a member would show in the same way.
    EXPECT_EQ(names, (V{L"t|UserType", L"TokenDefinition|Type", L"token|Type", L"Part|Enum"}));
}

}  // namespace
