// The word at the caret and its definition: locals, module-level and other modules' public items,
// constants with their comments, declared APIs, members of types and enumerations, procedures with
// their calls, form controls, and nothing for a keyword.
#include "analysis/Mod_Ref_Kind.h"
#include "core/Mod_Main_Srq.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "hooks/Frm_PopUp.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_State.h"
#include "tests/hooks/Typ_Fixture.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_Tol.h"

namespace {

constexpr wchar_t kMod1[] = LR"(Option Explicit
' 上限の件数
Public Const MAX_CNT As Long = 100
Private mTotal As Long
' 時刻を取る
Private Declare PtrSafe Function GetTickCount Lib "kernel32" () As Long
Public Type Pt
    X As Long
    Y As Long
End Type
Public Enum Colour
    Red = 1
    Blue = 2
End Enum

Sub Main()
    Dim cnt As Long
    Dim p As Pt
    cnt = MAX_CNT + mTotal
    p.X = Helper(cnt)
    Call GetTickCount
    Debug.Print Colour.Blue, PubVar, 顧客名
    If cnt > 0 Then cnt = 0
End Sub

Function Helper(ByVal n As Long) As Long
    Helper = n * 2
End Function)";

// Both items are Public, so Module1 can use them without naming the module. The comment after
// PubVar stands on the declaration line itself and is therefore expected in the text found.
constexpr wchar_t kMod2[] = LR"(Option Explicit
Public PubVar As String ' 公開変数
Public 顧客名 As String)";

// Holds a small project with one example of each kind of declaration, and places the caret for the
// look-up. Results are read from the Mod_Hook globals, so each look-up must be checked before the
// next one runs.
class Def_Test : public qh::Typ_Fixture {
protected:
    void SetUp() override {
        qh::Typ_Fixture::SetUp();
        // The analysis is reset first, then the modules are added, and Get_Pgm_Inf runs last,
        // since it can only gather what is already in the project.
        Mod_Ref::Int_Anl_Res(true);
        p.Module(L"Module1", kMod1).Module(L"Module2", kMod2);
        p.Module(L"Module3", L"Public Type Inner\n    V As Long\nEnd Type\nPublic Type Outer\n    Item As Inner\nEnd Type\n"
                             L"Public o As Outer\n\nSub S()\n    o.Item.V = 1\nEnd Sub");
        // Value has a Get and a Set but no Let, which decides what an assignment of a plain value
        // must find.
        p.Class(L"Class1", L"Private mV As Long\nProperty Get Value() As Long\n    Value = mV\nEnd Property\n"
                           L"Property Set Value(ByVal v As Object)\nEnd Property");
        p.Module(L"Module4", L"Sub T()\n    Dim c As Class1\n    c.Value = 1\n    x = c.Value\n    y = Module2.PubVar\nEnd Sub");
        p.Form(L"UserForm1", L"Private Sub FBt_Go_Click()\n    FTx_Name.Text = \"\"\nEnd Sub",
               {{L"CommandButton", L"FBt_Go", L"実行"}, {L"TextBox", L"FTx_Name", L""}});
        Caret(L"Module1", 1);
        // A failed assertion in SetUp keeps the test body from running, so no test works on a
        // project that was not analysed.
        ASSERT_TRUE(Mod_Ref::Get_Pgm_Inf(false));
    }
    // The caret before the n-th character (1-based) of the first occurrence of `at` on the line.
    bool Look_Up(const std::wstring& module, long line, const std::wstring& at, long n = 1) {
        const long col = static_cast<long>(p.Code(module)->Line(line).find(at)) + n;
        Caret(module, line, col);
        return Mod_Hook::Cal_Sel_Wrd();
    }
};

struct Def_Case {
    const char* name;
    long line;
    const wchar_t* at;
    long n;
    // D is an item found by its declaration line, A a Declare statement, P a procedure or property
    // used at the caret, M the procedure holding the caret, and C a control or a module.
    const wchar_t* kind;
    // Compared whole. Each source line gets one blank in front, so a Dim indented by four shows
    // five, and a closing line names the module. A member of a Type or Enum shows the block's
    // first line and its own, leaving out its neighbours.
    std::wstring text;
    const wchar_t* mdl;
    // A local names its procedure. Items declared above the first procedure have %Declare instead,
    // except a Declare statement, which has its own name.
    const wchar_t* prc;
    // def_lin is the 1-based line in the defining module. The scope is 0 for a local, 1 for a
    // private item and 2 for a public one; Helper, written without a scope word, counts as public.
    long def_lin, scope;
};

TEST_F(Def_Test, Each_Kind_Of_Word_Finds_Its_Declaration) {
    const Def_Case cases[] = {
        {"local", 19, L"cnt", 2, L"D", L"     Dim cnt As Long\r\n  └(Module1)\r\n", L"Module1", L"Main", 17, 0},
        {"module_level", 19, L"mTotal", 1, L"D", L" Private mTotal As Long\r\n  └(Module1)\r\n", L"Module1", L"%Declare", 4, 1},
        {"other_module_public", 22, L"PubVar", 3, L"D", L" Public PubVar As String ' 公開変数\r\n  └(Module2)\r\n", L"Module2",
         L"%Declare", 2, 2},
        {"japanese_identifier", 22, L"顧客名", 2, L"D", L" Public 顧客名 As String\r\n  └(Module2)\r\n", L"Module2", L"%Declare", 3, 2},
        {"constant_with_comment_above", 19, L"MAX_CNT", 4, L"D",
         L" ' 上限の件数\r\n Public Const MAX_CNT As Long = 100\r\n  └(Module1)\r\n", L"Module1", L"%Declare", 3, 2},
        {"declare", 21, L"GetTickCount", 1, L"A",
         L" ' 時刻を取る\r\n Private Declare PtrSafe Function GetTickCount Lib \"kernel32\" () As Long\r\n  └(Module1)\r\n",
         L"Module1", L"GetTickCount", 6, 1},
        {"type_member", 20, L"X", 1, L"D", L" Public Type Pt\r\n     X As Long\r\n     └(Module1)\r\n", L"Module1", L"%Declare", 8, 2},
        {"enum_element", 22, L"Blue", 2, L"D", L" Public Enum Colour\r\n     Blue = 2\r\n     └(Module1)\r\n", L"Module1",
         L"%Declare", 13, 2},
        {"called_procedure", 20, L"Helper", 2, L"P",
         L" \r\n Function Helper(ByVal n As Long) As Long \r\n     Helper = n * 2 \r\n End Function \r\n  └(Module1)\r\n", L"Module1",
         L"Helper", 25, 2},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Look_Up(L"Module1", c.line, c.at, c.n)) << c.name;
        EXPECT_EQ(Mod_Hook::MPs_SelKnd, c.kind) << c.name;
        EXPECT_EQ(Mod_Hook::MPs_DefTxt, c.text) << c.name;
        EXPECT_EQ(Mod_Hook::MPs_DefMdl, c.mdl) << c.name;
        EXPECT_EQ(Mod_Hook::MPs_DefPrc, c.prc) << c.name;
        EXPECT_EQ(Mod_Hook::MPs_DefLin, c.def_lin) << c.name;
        EXPECT_EQ(Mod_Hook::MPs_DefScp, c.scope) << c.name;
    }
}

TEST_F(Def_Test, A_Keyword_Finds_Nothing) {
    for (const wchar_t* kw : {L"If", L"Then", L"Dim"}) {
        // The comparison goes through std::wstring because comparing the two pointers would
        // compare addresses, not text.
        const long line = std::wstring(kw) == L"Dim" ? 17 : 23;
        EXPECT_FALSE(Look_Up(L"Module1", line, kw, 1)) << kw;
        // A look-up that finds nothing must also empty the kind and the text, or the result of an
        // earlier word would seem to belong to the keyword.
        EXPECT_EQ(Mod_Hook::MPs_SelKnd, L"") << kw;
        EXPECT_EQ(Mod_Hook::MPs_DefTxt, L"") << kw;
    }
}

TEST_F(Def_Test, No_Word_Or_The_Members_Own_Name_Shows_The_Member_With_Its_Calls) {
    ASSERT_TRUE(Look_Up(L"Module1", 19, L"cnt", 4));  // just after the word
    EXPECT_EQ(Mod_Hook::MPs_SelKnd, L"M");
    EXPECT_EQ(Mod_Hook::MPs_SelWrd, L"Main");
    EXPECT_EQ(Mod_Hook::MPs_DefTxt.substr(0, 17), L" \r\n Sub Main() \r\n");
    std::vector<std::wstring> calls;
    for (const auto& s : Mod_Hook::MPs_DefCol) calls.push_back(s.substr(0, s.find(L'\t')));
    EXPECT_EQ(calls, (std::vector<std::wstring>{L"Helper", L"GetTickCount"}));
    ASSERT_TRUE(Look_Up(L"Module1", 16, L"Main", 2));
    EXPECT_EQ(Mod_Hook::MPs_SelKnd, L"M");
}

TEST_F(Def_Test, Words_Are_Cut_With_Their_Tail_And_Qualifier) {
    // Module2 is replaced after the analysis ran, so the test checks only how the word, its tail
    // and its qualifier are cut from the line, not whether a definition is found.
    p.Set_Code(L"Module2", L"Sub S()\n    x = Worksheets(1).Name\n    With ws\n        With .Cells\n        End With\n        .Range(\"A1\").Value = 1\n    End With\nEnd Sub");
    Look_Up(L"Module2", 2, L"Worksheets", 3);
    EXPECT_EQ(Mod_Hook::MPs_SelWrd, L"Worksheets");
    EXPECT_EQ(Mod_Hook::MPs_SelTal, L"(1)");
    Look_Up(L"Module2", 2, L"Name", 2);
    EXPECT_EQ(Mod_Hook::MPs_SelWrd, L"Name");
    // The qualifier of Name is what stands between the opening parenthesis and the dot, so
    // Worksheets(1).Name gives "1)" and not the whole expression.
    EXPECT_EQ(Mod_Hook::MPs_SelQua, L"1)");
    Look_Up(L"Module2", 6, L"Range", 2);
    EXPECT_EQ(Mod_Hook::MPs_SelQua, L"ws") << "the With object, past the nested block";
}

TEST_F(Def_Test, Controls_Are_Found_By_Name_And_By_Their_Event_Procedure) {
    ASSERT_TRUE(Look_Up(L"UserForm1", 2, L"FTx_Name", 3));
    EXPECT_EQ(Mod_Hook::MPs_SelKnd, L"C");
    EXPECT_EQ(Mod_Hook::MPs_DefTxt, L"  FTx_Name\r\n          Type=TextBox\r\n  └(UserForm1)\r\n");
    ASSERT_TRUE(Look_Up(L"UserForm1", 1, L"FBt_Go_Click", 2));
    EXPECT_EQ(Mod_Hook::MPs_SelKnd, L"C");
    // On the header of an event procedure the word is cut down to the control's name, without
    // _Click, and the control is shown in place of the procedure.
    EXPECT_EQ(Mod_Hook::MPs_SelWrd, L"FBt_Go");
    EXPECT_EQ(Mod_Hook::MPs_DefTxt,
              L"  FBt_Go\r\n          Type=CommandButton\r\n          Caption=\"実行\"\r\n  └(UserForm1)\r\n");
    EXPECT_EQ(Mod_Hook::MPs_DefScp, 1);
}

TEST_F(Def_Test, The_Search_Request_Takes_The_Look_Up_And_The_Keys_Held) {
    struct Case {
        const char* name;
        long line;
        const wchar_t* at;
        // Says whether Set_ASR_Cnd may look at the keys. When false, a held Ctrl changes nothing
        // and PubVar keeps scope 2 from its look-up.
        bool use_keys;
        std::vector<win32::BYTE> keys;
        Mod_Main::Srq_Rec want;
    };
    using K = std::vector<win32::BYTE>;
    // Without keys the scope is the one the look-up found. Ctrl alone forces 0, Shift alone 1 and
    // both together 2, whatever was found. A word without a definition is still handed over, with
    // scope -1 and no origin.
    const Case cases[] = {
        {"local_default_scope", 19, L"cnt", true, K{}, {L"cnt", 0, 1, L"Module1", L"Main"}},
        {"public_default_scope", 22, L"PubVar", false, K{win32::VK_CONTROL}, {L"PubVar", 2, 1, L"Module2", L"%Declare"}},
        {"ctrl_only_procedure", 22, L"PubVar", true, K{win32::VK_CONTROL}, {L"PubVar", 0, 1, L"Module2", L"%Declare"}},
        {"shift_only_module", 22, L"PubVar", true, K{win32::VK_SHIFT}, {L"PubVar", 1, 1, L"Module2", L"%Declare"}},
        {"ctrl_shift_project", 19, L"cnt", true, K{win32::VK_CONTROL, win32::VK_SHIFT}, {L"cnt", 2, 1, L"Module1", L"Main"}},
        {"nothing_found_no_scope", 23, L"If", true, K{}, {L"If", -1, 1, L"", L""}},
    };
    // The editor's window in front, so that the keys held reach its thread.
    win32::sim::Set_Foreground(win32::CreateWindowExA(0, L"wndclass_desked_gsk", L"Microsoft Visual Basic",
                                                      win32::WS_CAPTION | win32::WS_VISIBLE, 0, 0, 800, 600, 0, 0, 0, 0));
    for (const auto& c : cases) {
        // Cleared so that the origin checked below comes from this look-up; the keyword case
        // expects both to be empty after cases that filled them.
        Mod_Hook::MPs_DefMdl.clear();
        Mod_Hook::MPs_DefPrc.clear();
        Look_Up(L"Module1", c.line, c.at, 1);
        for (auto k : c.keys) win32::sim::Key_Down(k);
        Mod_Hook::Set_ASR_Cnd(c.use_keys);
        // Released before the next case, or the keys would add up: Ctrl left down from one case
        // would turn the following Shift case from scope 1 into scope 2.
        for (auto k : c.keys) win32::sim::Key_Up(k);
        const auto got = Mod_Main::Tak_ASR_Cnd(false);
        EXPECT_EQ(got.Words, c.want.Words) << c.name;
        EXPECT_EQ(got.Scope, c.want.Scope) << c.name;
        EXPECT_EQ(got.Option, c.want.Option) << c.name;
        EXPECT_EQ(got.OrgMdl, c.want.OrgMdl) << c.name;
        EXPECT_EQ(got.OrgMem, c.want.OrgMem) << c.name;
        EXPECT_EQ(Mod_Main::ASR_Cnd.Words, L"") << c.name << ": the request is taken once";
    }

    // A control: option 0, scope 1, the origin is the caret's module and member.
    Look_Up(L"UserForm1", 2, L"FTx_Name", 2);
    Mod_Hook::Set_ASR_Cnd(false);
    const auto ctl = Mod_Main::Tak_ASR_Cnd(false);
    EXPECT_EQ(ctl.Option, 0);
    EXPECT_EQ(ctl.Scope, 1);
    EXPECT_EQ(ctl.OrgMdl, L"UserForm1");
    // For a control the origin is where the caret stood, unlike PubVar above, whose origin is the
    // module that declares it.
    EXPECT_EQ(ctl.OrgMem, L"FBt_Go_Click");
}

TEST_F(Def_Test, A_Reference_Request_Becomes_The_Reference_Search_Once) {
    Mod_Main::MMn_SRfReq = true;
    EXPECT_EQ(Mod_Main::Tak_ASR_Cnd(false).Words, L"%%SRef");
    EXPECT_FALSE(Mod_Main::MMn_SRfReq);
    EXPECT_EQ(Mod_Main::Tak_ASR_Cnd(false).Words, L"");
    Mod_Main::MMn_SRfReq = true;
    // With true the request yields no words, yet the flag is still dropped, so it cannot start the
    // search at a later call.
    EXPECT_EQ(Mod_Main::Tak_ASR_Cnd(true).Words, L"") << "the window already shows that search";
    EXPECT_FALSE(Mod_Main::MMn_SRfReq);
}

TEST_F(Def_Test, A_Member_Of_A_Type_Inside_Another_Type_Is_Found_Through_The_Outer_Member) {
    ASSERT_TRUE(Look_Up(L"Module3", 10, L"V =", 1));
    // Only the nearest qualifier is kept here. Item alone does not tell its type, so the look-up
    // has to go on to o and Outer to reach Inner.
    EXPECT_EQ(Mod_Hook::MPs_SelQua, L"Item");
    EXPECT_EQ(Mod_Hook::MPs_SelKnd, L"D");
    EXPECT_EQ(Mod_Hook::MPs_DefTxt, L" Public Type Inner\r\n     V As Long\r\n     └(Module3)\r\n");
    EXPECT_EQ(Mod_Hook::MPs_DefLin, 2);
}

TEST_F(Def_Test, A_Property_Of_An_Object_Variable_Is_Its_Class_Member_Read_Or_Assigned) {
    ASSERT_TRUE(Look_Up(L"Module4", 4, L"Value", 2));
    EXPECT_EQ(Mod_Hook::MPs_SelKnd, L"P");
    EXPECT_EQ(Mod_Hook::MPs_DefMdl, L"Class1");
    EXPECT_EQ(Mod_Hook::MPs_DefPrc, L"Value(Get)") << "a read";
    ASSERT_TRUE(Look_Up(L"Module4", 3, L"Value", 2));
    // An assignment looks for a Let first; Class1 has none, so the Set is taken rather than the
    // Get that a read finds.
    EXPECT_EQ(Mod_Hook::MPs_DefPrc, L"Value(Set)") << "an assignment without a Let member";
    EXPECT_NE(Mod_Hook::MPs_DefTxt.find(L"Property Set Value(ByVal v As Object)"), std::wstring::npos);
}

TEST_F(Def_Test, A_Module_Name_Shows_The_Module_And_Qualifies_Its_Public_Items) {
    ASSERT_TRUE(Look_Up(L"Module4", 5, L"PubVar", 2));
    EXPECT_EQ(Mod_Hook::MPs_SelQua, L"Module2");
    EXPECT_EQ(Mod_Hook::MPs_SelKnd, L"D");
    EXPECT_EQ(Mod_Hook::MPs_DefLin, 2);
    ASSERT_TRUE(Look_Up(L"Module4", 5, L"Module2", 2));
    EXPECT_EQ(Mod_Hook::MPs_SelKnd, L"C");
    // The type's label is taken from Set_Mdl_Typ, so the test follows its wording. A module's text
    // has no closing line with a module name.
    EXPECT_EQ(Mod_Hook::MPs_DefTxt, L"  Module2\r\n          Type=" + Mod_Ref::Set_Mdl_Typ(L"1") + L"\r\n");
    EXPECT_EQ(Mod_Hook::MPs_DefScp, 2);
}

// A stand-in outline window for the pop-up's link to open.
class Frm_Outline : public forms::Form {
public:
    // The form's name must equal the one registered for it, since the test recognises the active
    // tool window by that name.
    Frm_Outline() : Form(L"Frm_Control") {
        Def(L"Get_Inform", &Frm_Outline::Nothing);
        Def(L"Run_Focus_Timer", &Frm_Outline::Nothing);
    }

private:
    void Design() override { Mod_FormS::Add_Fnc_Bar(*this, 4000); }
    void Nothing() {}
};

// The pop-up as the gestures open it: after a successful look-up only.
class Pop_Test : public Def_Test {
protected:
    Frm_PopUp* Pop_Up(long line, const std::wstring& at, long n = 1) {
        // Show displays what the look-up left in Mod_Hook, so the look-up must come first and
        // succeed. The form is one shared instance, so a test closes it before opening it for
        // another word.
        if (!Look_Up(L"Module1", line, at, n)) return nullptr;
        auto& f = forms::Instance<Frm_PopUp>();
        f.Show();
        return &f;
    }
};

TEST_F(Pop_Test, The_Pop_Up_Shows_Each_Kind_Of_Declaration_And_Nothing_For_A_Keyword) {
    struct Case {
        const char* name;
        long line;
        const wchar_t* at;
        const wchar_t* shown;  // a line the view holds
        const wchar_t* link;   // the first link's caption
    };
    // The first link depends on the kind found: a procedure offers its outline, the other
    // declarations a search for the word.
    const Case cases[] = {
        {"local", 19, L"cnt", L"     Dim cnt As Long", L" 要素の検索 "},
        {"module_level", 19, L"mTotal", L" Private mTotal As Long", L" 要素の検索 "},
        {"other_module_public", 22, L"PubVar", L" Public PubVar As String ' 公開変数", L" 要素の検索 "},
        {"declare", 21, L"GetTickCount", L" Private Declare PtrSafe Function GetTickCount Lib \"kernel32\" () As Long", L" 要素の検索 "},
        {"type_member", 20, L"X", L"     X As Long", L" 要素の検索 "},
        {"procedure", 20, L"Helper", L" Function Helper(ByVal n As Long) As Long ", L" 制御文を表示 "},
    };
    for (const auto& c : cases) {
        Frm_PopUp* f = Pop_Up(c.line, c.at);
        ASSERT_NE(f, nullptr) << c.name;
        ASSERT_TRUE(f->Loaded()) << c.name;
        const auto lines = vb::Split(f->FRt_Info->Text(), L"\r\n");
        EXPECT_EQ(vb::Trim(lines.front()), L"") << c.name << ": the first line lies under the links";
        // The look-up's text for a local starts directly with the Dim line, so opening the pop-up
        // has put the blank line into MPs_DefTxt itself. Code that reads the text afterwards must
        // count that line.
        EXPECT_EQ(Mod_Hook::MPs_DefTxt.substr(0, 3), L" \r\n") << c.name;
        // The whole line must match. Procedure lines end in a blank in the look-up's text but not
        // in the view, hence the trim of the expected line.
        EXPECT_NE(std::find(lines.begin(), lines.end(), vb::RTrim(c.shown)), lines.end()) << c.name << "\n" << f->FRt_Info->Text();
        EXPECT_EQ(f->Caption(), L" " + Mod_Hook::MPs_SelWrd + L"の定義情報") << c.name;
        EXPECT_EQ(f->FLb_DspCS->Caption(), c.link) << c.name;
        EXPECT_TRUE(f->FLb_SLine->Visible()) << c.name;
        EXPECT_GE(f->FRt_Info->Width(), 4500.0f) << c.name;
        int esc = 27;
        // KeyDown passes its key code by reference, so it needs a variable; the 0 says that no
        // Shift, Ctrl or Alt is held.
        f->FRt_Info->Raise_Event(L"KeyDown", {forms::Arg::Ref(esc), 0});
        EXPECT_FALSE(f->Loaded()) << c.name << ": Esc closes the pop-up";
    }
    EXPECT_EQ(Pop_Up(23, L"If"), nullptr) << "a keyword opens no pop-up";
    EXPECT_EQ(Pop_Up(23, L"Then"), nullptr);
}

TEST_F(Pop_Test, The_Line_Link_Goes_To_The_Definition_And_Back) {
    Frm_PopUp* f = Pop_Up(19, L"mTotal", 2);
    ASSERT_NE(f, nullptr);
    long l = 0, c = 0;
    f->FLb_SLine->Raise_Event(L"Click");
    // Both ends of the selection are read into the same two variables, which serves here because
    // only the caret's line matters.
    pane->GetSelection(l, c, l, c);
    EXPECT_EQ(l, 4) << "the declaration line";
    EXPECT_EQ(f->FLb_SLine->Caption(), L" 元の行に戻る ");
    f->FLb_SLine->Raise_Event(L"Click");
    pane = p.Code(L"Module1")->CodePane();
    pane->GetSelection(l, c, l, c);
    EXPECT_EQ(l, 19) << "back where the look-up started";
    EXPECT_EQ(f->FLb_SLine->Caption(), L" 定義行に移動 ");
    forms::Unload(*f);
}

TEST_F(Pop_Test, A_Click_On_A_Line_Of_The_Shown_Procedure_Goes_There) {
    Frm_PopUp* f = Pop_Up(20, L"Helper", 2);
    ASSERT_NE(f, nullptr);
    const std::wstring& text = f->FRt_Info->Text();
    // Searching for "Helper = n" skips the header, where a parenthesis follows the name. The click
    // handler works from the selection, so it is set before the event is raised.
    f->FRt_Info->SelStart(static_cast<long>(text.find(L"Helper = n")));
    f->FRt_Info->Raise_Event(L"Click");
    long l = 0, c = 0;
    Mod_Main::MMn_VBE->ActiveCodePane()->GetSelection(l, c, l, c);
    EXPECT_EQ(l, 27) << "the line of the body that was clicked";
    EXPECT_EQ(f->FLb_SLine->Caption(), L" 元の行に戻る ");
    forms::Unload(*f);
}

TEST_F(Pop_Test, The_Outline_Link_Asks_The_Outline_For_The_Procedure_Shown) {
    // Registered before the click, because the link opens the outline window by this name.
    Mod_Form::Reg_Tol_Frm(L"Frm_Control", [] { return std::make_unique<Frm_Outline>(); });
    Frm_PopUp* f = Pop_Up(20, L"Helper", 2);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->FLb_DspCS->Caption(), L" 制御文を表示 ");
    f->FLb_DspCS->Raise_Event(L"Click");
    EXPECT_FALSE(f->Loaded());
    const auto& req = Mod_Main::Ctl_Dsp_Req;
    // The request still stands after the window has opened, since the handlers of Frm_Outline do
    // nothing and leave it untouched.
    EXPECT_TRUE(req.Req_Flg);
    EXPECT_EQ(req.Req_Mdl + L"." + req.Req_Mem, L"Module1.Helper");
    EXPECT_TRUE(Mod_Main::MMn_ActTol && Mod_Main::MMn_ActTol->Name() == L"Frm_Control");
    // The registration outlives the test, so an empty factory takes its place and later tests do
    // not open Frm_Outline.
    Mod_Form::Reg_Tol_Frm(L"Frm_Control", forms::Form_Factory{});
}

TEST_F(Pop_Test, The_Search_Link_Hands_Its_Word_To_The_Search_Window_And_Closes) {
    Frm_PopUp* f = Pop_Up(22, L"PubVar");
    ASSERT_NE(f, nullptr);
    f->FLb_DspCS->Raise_Event(L"Click");
    EXPECT_FALSE(f->Loaded());
    // The search window opens and its refresh takes the request: the word, whole, over the project.
    forms::Form* s = forms::Find_Instance(L"Frm_Search");
    ASSERT_TRUE(s && s->Loaded()) << "the link opens the search window";
    EXPECT_EQ(s->Ctl<forms::TextBox>(L"FTx_SrcWd").Text(), L"PubVar");
    // The buttons are numbered like the request's fields: PubVar yields Option 1 and Scope 2, so
    // button 1 of FOp_SrcOp and button 2 of FOp_Scope must be on.
    EXPECT_TRUE(s->Ctl<forms::OptionButton>(L"FOp_SrcOp", 1).Value());
    EXPECT_TRUE(s->Ctl<forms::OptionButton>(L"FOp_Scope", 2).Value());
    EXPECT_TRUE(Mod_Main::ASR_Cnd.Words.empty()) << "the request is taken once";
}

}  // namespace
