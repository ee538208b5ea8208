// The look-up reads code, not text: a word in a comment or a string declares nothing, Me reaches the
// class's properties and variables, a Type's members are found whatever its scope, and a word qualified
// by an object is that object's member even inside a procedure of the same name.
#include "analysis/Mod_Ref_Kind.h"
#include "tests/hooks/Typ_Fixture.h"

namespace {

constexpr wchar_t kCodMod[] = LR"(Option Explicit
Public Enum eColor
    ecRed = 1 ' made by GetThing
    ecBlue = 2 ' not ecRed
End Enum
Type TRec
    Code As Long ' not Name
    Name As String
End Type
Private Type TPair
    Lft As Long
End Type

Function GetThing() As Long
    GetThing = ecRed
End Function

Sub UseIt()
    Dim r As TRec, q As TPair, o As TOther
    x = GetThing()
    r.Name = "x"
    q.Lft = ecBlue
    o.Wide = 1
End Sub)";

constexpr wchar_t kCodTyp[] = LR"(Option Explicit
Type TOther
    Wide As Long
End Type)";

constexpr wchar_t kCodCls[] = LR"(Option Explicit
Private Type TFields
    Label As String
End Type
Private this As TFields
Public V As Long
Private mP As Long
Property Get P() As Long
    P = mP
End Property
Property Let P(ByVal n As Long)
    mP = n
End Property
Sub Show()
    Debug.Print Me.P, Me.V
    Me.P = 2
    Me.Run
    this.Label = "x"
End Sub
Sub Run()
End Sub)";

constexpr wchar_t kCodDrv[] = LR"(Option Explicit
Public Sub UploadFile(element As WebElement, ByVal filePath As String)
End Sub)";

constexpr wchar_t kCodElm[] = LR"(Option Explicit
Private driver_ As WebDriver
Public Sub UploadFile(ByVal filePath As String)
    driver_.UploadFile Me, filePath
    Me.UploadFile filePath
End Sub)";

class Def_Cod_Test : public qh::Typ_Fixture {
protected:
    void SetUp() override {
        qh::Typ_Fixture::SetUp();
        Mod_Ref::Int_Anl_Res(true);
        p.Module(L"Module1", kCodMod).Module(L"Module2", kCodTyp).Class(L"Class1", kCodCls).Class(L"WebElement", kCodElm).Class(L"WebDriver", kCodDrv);
        Caret(L"Module1", 1);
        ASSERT_TRUE(Mod_Ref::Get_Pgm_Inf(false));
    }
    // The caret before the n-th character (1-based) of the first occurrence of `at` on the line.
    bool Look_Up(const std::wstring& module, long line, const std::wstring& at, long n) {
        const long col = static_cast<long>(p.Code(module)->Line(line).find(at)) + n;
        Caret(module, line, col);
        return Mod_Hook::Cal_Sel_Wrd();
    }
};

TEST_F(Def_Cod_Test, Each_Word_Finds_The_Code_That_Declares_It) {
    struct Case {
        const char* name;
        const wchar_t* module;
        long line;
        const wchar_t* at;
        long n;
        const wchar_t* kind;
        const wchar_t* def_mdl;
        const wchar_t* def_prc;
        long def_lin;
        const wchar_t* shown;  // a line of the text shown
    };
    const Case cases[] = {
        // An enumeration's comment that names a function is no element of it.
        {"function_named_in_an_enum_comment", L"Module1", 20, L"GetThing", 2, L"P", L"Module1", L"GetThing", 13,
         L" Function GetThing() As Long \r\n"},
        {"function_header_named_in_an_enum_comment", L"Module1", 14, L"GetThing", 2, L"M", L"Module1", L"GetThing", 13,
         L" Function GetThing() As Long \r\n"},
        {"enum_element_named_in_another_elements_comment", L"Module1", 22, L"ecBlue", 2, L"D", L"Module1", L"%Declare", 4,
         L"     ecBlue = 2 ' not ecRed\r\n"},
        {"enum_element", L"Module1", 15, L"ecRed", 2, L"D", L"Module1", L"%Declare", 3, L"     ecRed = 1 ' made by GetThing\r\n"},
        // A Type's member named in another member's comment: the member's own line.
        {"type_member_named_in_a_comment", L"Module1", 21, L"Name", 2, L"D", L"Module1", L"%Declare", 8,
         L"     Name As String\r\n"},
        {"member_of_a_private_type", L"Module1", 22, L"Lft", 2, L"D", L"Module1", L"%Declare", 11, L"     Lft As Long\r\n"},
        {"member_of_a_type_without_scope_in_another_module", L"Module1", 23, L"Wide", 2, L"D", L"Module2", L"%Declare", 3,
         L"     Wide As Long\r\n"},
        {"member_of_a_private_type_in_a_class", L"Class1", 18, L"Label", 2, L"D", L"Class1", L"%Declare", 3,
         L"     Label As String\r\n"},
        // Me reaches the class's own members of every kind.
        {"me_property_read", L"Class1", 15, L"Me.P", 4, L"P", L"Class1", L"P(Get)", 8, L" Property Get P() As Long \r\n"},
        {"me_property_assigned", L"Class1", 16, L"Me.P", 4, L"P", L"Class1", L"P(Let)", 11,
         L" Property Let P(ByVal n As Long) \r\n"},
        {"me_public_variable", L"Class1", 15, L"Me.V", 4, L"D", L"Class1", L"%Declare", 6, L" Public V As Long\r\n"},
        {"me_procedure", L"Class1", 17, L"Run", 2, L"P", L"Class1", L"Run", 20, L" Sub Run() \r\n"},
        // An object's member named as the procedure at the caret: the object's member.
        {"object_member_named_as_the_caret_procedure", L"WebElement", 4, L"UploadFile", 2, L"P", L"WebDriver", L"UploadFile", 2,
         L" Public Sub UploadFile(element As WebElement, ByVal filePath As String) \r\n"},
        {"me_member_named_as_the_caret_procedure", L"WebElement", 5, L"UploadFile", 2, L"M", L"WebElement", L"UploadFile", 3,
         L" Public Sub UploadFile(ByVal filePath As String) \r\n"},
    };
    for (const auto& c : cases) {
        Mod_Hook::MPs_DefMdl.clear();
        Mod_Hook::MPs_DefPrc.clear();
        EXPECT_TRUE(Look_Up(c.module, c.line, c.at, c.n)) << c.name;
        EXPECT_EQ(Mod_Hook::MPs_SelKnd, c.kind) << c.name;
        EXPECT_EQ(Mod_Hook::MPs_DefMdl, c.def_mdl) << c.name;
        EXPECT_EQ(Mod_Hook::MPs_DefPrc, c.def_prc) << c.name;
        EXPECT_EQ(Mod_Hook::MPs_DefLin, c.def_lin) << c.name;
        EXPECT_NE(Mod_Hook::MPs_DefTxt.find(c.shown), std::wstring::npos) << c.name << ":\n" << vb::To_Utf8(Mod_Hook::MPs_DefTxt);
    }
}

}  // namespace
