// The definition look-up on code as a developer writes it: a call into another module, a declared
// API, a Property Get of a standard module named without its module, Enum members without their
// Enum's name, the Enum and Type blocks themselves, and a property compared in a condition or
// assigned in a statement; then the pop-up's link to the definition line and back again.
#include "core/Mod_Main_Sta.h"
#include "hooks/Frm_PopUp.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Rich_Text_Box.h"
#include "tests/hooks/Typ_Fixture.h"

namespace {

constexpr wchar_t kKey[] = LR"(Option Explicit
' 動作モード
Public Enum eMode
    D_ = 1
    U_ = 2
End Enum
Public Type Pos
    X As Long
End Type
Public Const C_MAX As Long = 10
Public Declare PtrSafe Sub keybd_event Lib "user32" (ByVal bVk As Byte, ByVal bScan As Byte, ByVal dwFlags As Long, ByVal dwExtraInfo As LongPtr)
Private mWsh As Object
Public gVim As Cls_Vim
Public Property Get Wsh() As Object
    Set Wsh = mWsh
End Property
Public Property Set Wsh(ByVal o As Object)
    Set mWsh = o
End Property
Private Property Get Hidden() As Long
End Property
Public Function KeyStroke(ByVal k As Long) As Long
    KeyStroke = k
End Function
Public Property Get Lvl() As Long
End Property
Public Property Let Lvl(ByVal v As Long)
End Property)";

constexpr wchar_t kRun[] = LR"(Option Explicit
Public Sub Run()
    Dim sh As Object
    Dim n As Long, p As Pos, m As eMode
    n = KeyStroke(D_)
    Set sh = Wsh
    keybd_event 0, 0, 0, 0
    Select Case n
    Case U_
        n = C_MAX
    End Select
    If gVim.Count1 = 1 Then n = 2
    gVim.Count1 = n
    Do While gVim.Count1 = 3: Loop
    n = 1: gVim.Count1 = 4
    If n = 0 Then gVim.Count1 = 5
    Call KeyStroke(gVim.Count1 = 6)
    Set Mod_Key.Wsh = sh
    n = Hidden
    If Lvl = 2 Then n = 3
    Debug.Print Lvl = 2
    Lvl = n
End Sub)";

constexpr wchar_t kVim[] = LR"(Option Explicit
Private mCount As Long
Public Property Get Count1() As Long
    Count1 = mCount
End Property
Public Property Let Count1(ByVal v As Long)
    mCount = v
End Property)";

class Def_Aid_Test : public qh::Typ_Fixture {
protected:
    void SetUp() override {
        qh::Typ_Fixture::SetUp();
        Mod_Ref::Int_Anl_Res(true);
        p.Module(L"Mod_Key", kKey).Module(L"Mod_Run", kRun).Class(L"Cls_Vim", kVim);
        Caret(L"Mod_Run", 1);
        ASSERT_TRUE(Mod_Ref::Get_Pgm_Inf(false));
    }
    // The caret before the n-th character (1-based) of the k-th occurrence of `at` on the line.
    bool Look_Up(const std::wstring& module, long line, const std::wstring& at, long n = 1, int k = 1) {
        const std::wstring text(p.Code(module)->Line(line));
        size_t pos = text.find(at);
        while (--k > 0) pos = text.find(at, pos + 1);
        Caret(module, line, static_cast<long>(pos) + n);
        return Mod_Hook::Cal_Sel_Wrd();
    }
    long Caret_Line() const {
        long l = 0, c = 0;
        Mod_Main::MMn_VBE->ActiveCodePane()->GetSelection(l, c, l, c);
        return l;
    }
    std::wstring Caret_Module() const { return Mod_Main::MMn_VBE->ActiveCodePane()->CodeModule()->Name(); }
};

// Each word is found, with what the pop-up shows (a line of its text) and the definition's place.
TEST_F(Def_Aid_Test, Words_Of_Real_Code_Find_Their_Definition) {
    struct Case {
        const char* name;
        long line;
        const wchar_t* at;
        int k;  // occurrence of `at` on the line
        const wchar_t* kind;
        const wchar_t* mdl;
        const wchar_t* prc;
        long def_lin;
        const wchar_t* shown;  // the text's first line (the pop-up puts a blank line above it)
    };
    const Case cases[] = {
        {"property get of a standard module", 6, L"Wsh", 1, L"P", L"Mod_Key", L"Wsh(Get)", 14,
         L" Public Property Get Wsh() As Object "},
        {"property set through the module's name", 18, L"Wsh", 1, L"P", L"Mod_Key", L"Wsh(Set)", 17,
         L" Public Property Set Wsh(ByVal o As Object) "},
        {"a private property of another module stays hidden", 19, L"Hidden", 1, L"", L"", L"", 0, L""},
        {"enum member as an argument", 5, L"D_", 1, L"D", L"Mod_Key", L"%Declare", 4, L" ' 動作モード"},
        {"enum member after Case", 9, L"U_", 1, L"D", L"Mod_Key", L"%Declare", 5, L" ' 動作モード"},
        {"the enum's own name shows its block", 4, L"eMode", 1, L"D", L"Mod_Key", L"%Declare", 3, L" ' 動作モード"},
        {"the type's own name shows its block", 4, L"Pos", 1, L"D", L"Mod_Key", L"%Declare", 7, L" Public Type Pos"},
        {"a condition reads the property", 12, L"Count1", 1, L"P", L"Cls_Vim", L"Count1(Get)", 3,
         L" Public Property Get Count1() As Long "},
        {"a statement assigns it", 13, L"Count1", 1, L"P", L"Cls_Vim", L"Count1(Let)", 6,
         L" Public Property Let Count1(ByVal v As Long) "},
        {"Do While compares", 14, L"Count1", 1, L"P", L"Cls_Vim", L"Count1(Get)", 3, L" Public Property Get Count1() As Long "},
        {"after a colon a statement assigns", 15, L"Count1", 1, L"P", L"Cls_Vim", L"Count1(Let)", 6,
         L" Public Property Let Count1(ByVal v As Long) "},
        {"after Then a statement assigns", 16, L"Count1", 1, L"P", L"Cls_Vim", L"Count1(Let)", 6,
         L" Public Property Let Count1(ByVal v As Long) "},
        {"an argument reads", 17, L"Count1", 1, L"P", L"Cls_Vim", L"Count1(Get)", 3, L" Public Property Get Count1() As Long "},
        {"a declared API", 7, L"keybd_event", 1, L"A", L"Mod_Key", L"keybd_event", 11,
         L" Public Declare PtrSafe Sub keybd_event Lib \"user32\" (ByVal bVk As Byte, ByVal bScan As Byte, ByVal dwFlags As Long, ByVal dwExtraInfo As LongPtr)"},
    };
    for (const auto& c : cases) {
        Mod_Hook::MPs_DefMdl.clear(), Mod_Hook::MPs_DefPrc.clear();
        const bool found = Look_Up(L"Mod_Run", c.line, c.at, 2, c.k);
        EXPECT_EQ(found, *c.kind != 0) << c.name;
        EXPECT_EQ(Mod_Hook::MPs_SelKnd, c.kind) << c.name;
        if (!found) continue;
        EXPECT_EQ(Mod_Hook::MPs_DefMdl, c.mdl) << c.name;
        EXPECT_EQ(Mod_Hook::MPs_DefPrc, c.prc) << c.name;
        EXPECT_EQ(Mod_Hook::MPs_DefLin, c.def_lin) << c.name;
        const auto lines = vb::Split(Mod_Hook::MPs_DefTxt, L"\r\n");
        EXPECT_EQ(lines.front(), c.shown) << c.name << "\n" << vb::To_Utf8(Mod_Hook::MPs_DefTxt);
    }
    // The blocks in full: first line to End line, closed by the module.
    Look_Up(L"Mod_Run", 4, L"eMode", 2);
    EXPECT_EQ(Mod_Hook::MPs_DefTxt,
              L" ' 動作モード\r\n Public Enum eMode\r\n     D_ = 1\r\n     U_ = 2\r\n End Enum\r\n  └(Mod_Key)\r\n");
    Look_Up(L"Mod_Run", 5, L"D_", 2);
    EXPECT_EQ(Mod_Hook::MPs_DefTxt, L" ' 動作モード\r\n Public Enum eMode\r\n     D_ = 1\r\n     └(Mod_Key)\r\n")
        << "an element shows the Enum's first line and its own, as when written with the Enum's name";
}

// A property named alone is read or assigned wherever the caret stands in its name: on its first
// character as on any other.
TEST_F(Def_Aid_Test, A_Property_Is_Read_Or_Assigned_Wherever_The_Caret_Stands_In_Its_Name) {
    struct Case {
        const char* name;
        long line;
        const wchar_t* prc;
    };
    const Case cases[] = {
        {"an If compares", 20, L"Lvl(Get)"},
        {"a printed comparison reads", 21, L"Lvl(Get)"},
        {"a statement assigns", 22, L"Lvl(Let)"},
    };
    for (const auto& c : cases) {
        for (long n : {1L, 2L, 3L}) {
            Mod_Hook::MPs_DefMdl.clear(), Mod_Hook::MPs_DefPrc.clear();
            ASSERT_TRUE(Look_Up(L"Mod_Run", c.line, L"Lvl", n)) << c.name;
            EXPECT_EQ(Mod_Hook::MPs_DefMdl, L"Mod_Key") << c.name << ", caret before character " << n;
            EXPECT_EQ(Mod_Hook::MPs_DefPrc, c.prc) << c.name << ", caret before character " << n;
        }
    }
}

// The pop-up as the gestures open it, for the look-up at a word of Mod_Run.
class Aid_Pop_Test : public Def_Aid_Test {
protected:
    Frm_PopUp* Pop_Up(long line, const std::wstring& at, int k = 1) {
        if (!Look_Up(L"Mod_Run", line, at, 2, k)) return nullptr;
        auto& f = forms::Instance<Frm_PopUp>();
        f.Show();
        return &f;
    }
};

// " 定義行に移動 " goes to the definition and " 元の行に戻る " comes back, each pressed as a person
// presses it: the second press comes at once, so the label takes it as a double click.
TEST_F(Aid_Pop_Test, The_Line_Link_Goes_To_The_Definition_And_Back_However_Quickly_Pressed) {
    struct Case {
        const char* name;
        long line;
        const wchar_t* at;
        const wchar_t* def_mdl;
        long def_line;
    };
    const Case cases[] = {
        {"a function of another module", 5, L"KeyStroke", L"Mod_Key", 22},
        {"a constant", 10, L"C_MAX", L"Mod_Key", 10},
        {"an enum member", 5, L"D_", L"Mod_Key", 4},
        {"a declared API", 7, L"keybd_event", L"Mod_Key", 11},
        {"a property get", 6, L"Wsh", L"Mod_Key", 14},
    };
    for (const auto& c : cases) {
        Frm_PopUp* f = Pop_Up(c.line, c.at);
        ASSERT_NE(f, nullptr) << c.name;
        f->FLb_SLine->Raise_Event(L"Click");
        EXPECT_EQ(Caret_Module(), c.def_mdl) << c.name;
        EXPECT_EQ(Caret_Line(), c.def_line) << c.name << ": the definition";
        EXPECT_EQ(f->FLb_SLine->Caption(), L" 元の行に戻る ") << c.name;
        f->FLb_SLine->Raise_Event(L"DblClick");
        EXPECT_EQ(Caret_Module(), L"Mod_Run") << c.name;
        EXPECT_EQ(Caret_Line(), c.line) << c.name << ": back where the look-up began";
        EXPECT_EQ(f->FLb_SLine->Caption(), L" 定義行に移動 ") << c.name;
        forms::Unload(*f);
    }
}

// A member whose first line follows the one before it without a blank line: the pop-up's first code
// line stands one blank in and its keywords are coloured like those of the lines below.
TEST_F(Aid_Pop_Test, A_Member_Right_After_Another_Shows_Its_First_Line_Indented_And_Coloured) {
    Frm_PopUp* f = Pop_Up(13, L"Count1");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(Mod_Hook::MPs_DefPrc, L"Count1(Let)");
    const auto lines = vb::Split(f->FRt_Info->Text(), L"\r\n");
    const auto code = std::find_if(lines.begin(), lines.end(), [](const std::wstring& l) { return !vb::Trim(l).empty(); });
    ASSERT_NE(code, lines.end());
    EXPECT_NE(code, lines.begin()) << "a blank line under the links";
    EXPECT_EQ(code->substr(0, 8), L" Public ");
    const long at = static_cast<long>(f->FRt_Info->Text().find(L"Public"));
    f->FRt_Info->SelStart(at);
    f->FRt_Info->SelLength(6);
    const auto pub = f->FRt_Info->SelColor();
    f->FRt_Info->SelStart(at + 7);
    f->FRt_Info->SelLength(8);
    ASSERT_EQ(f->FRt_Info->SelText(), L"Property");
    EXPECT_EQ(pub, f->FRt_Info->SelColor()) << "Public takes the keyword colour, as Property does";
    forms::Unload(*f);
}

}  // namespace
