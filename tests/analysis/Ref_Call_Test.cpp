// Calls the reference pass finds where real code writes them: inside the value of a named argument,
// through "Me", in a With statement's object, a module's function whose result is used through a dot,
// and procedures named after "AddressOf" wherever it stands in the statement.
#include "analysis/Mod_Ref.h"
#include "tests/analysis/Anl_Fixture.h"

namespace {

using namespace Mod_Ref;
using namespace std::literals;

// No keyword is known: the language's words in the cases name no member either, so they resolve to
// nothing as keywords would.
class Ref_Call : public qa::Anl_Fixture {
protected:
    static std::wstring Ref(const std::wstring& module) {
        const auto t = MRf_RefTbl.Find(module);
        return t ? std::wstring(t->View()) : L"(none)";
    }
};

struct Call_Case {
    const char* name;
    std::wstring_view code;  // of the class "Shape"
    std::wstring expected;   // its reference text
};

// A standard module whose public members the cases call.
constexpr std::wstring_view Call_Lib = LR"(
Public Function NamedOnly() As Long
End Function
Public Function Fmt(ByVal s As String, Optional ByVal var0 As Variant) As String
End Function
Public Function Scale2(ByVal v As Double) As Double
End Function
Public Sub Helper(Optional ByVal value As Long)
End Sub)";

TEST_F(Ref_Call, Calls_Inside_Named_Arguments_And_Through_Me_Are_References) {
    const Call_Case cases[] = {
        {"the value of a named argument is a call",
         LR"(
Public Sub Main()
    Helper value:=NamedOnly()
    Debug.Print Fmt("{0}", var0:=Scale2(2))
End Sub)",
         L"%Shape.Main#Lib.Helper|00002N%Shape.Main#Lib.NamedOnly|00002N%Shape.Main#Lib.Fmt|00003N"
         L"%Shape.Main#Lib.Scale2|00003N"},
        {"a With member as a named argument's value",
         LR"(
Public Sub Main()
    With Lib
        Helper value:=.NamedOnly
    End With
End Sub)",
         L"%Shape.Main#Lib.Helper|00003N%Shape.Main#Lib.NamedOnly|00003N"},
        {"Me names the module itself: a call, a Call statement, a function read, inside With Me",
         LR"(
Public Sub Main()
    Dim x As Double
    Me.Reset
    Call Me.Finish
    x = Me.Value(1)
    With Me
        .Reset
    End With
End Sub
Private Sub Reset()
End Sub
Public Sub Finish()
End Sub
Private Function Value(ByVal n As Long) As Double
End Function)",
         L"%Shape.Main#Shape.Reset|00003 00007N%Shape.Main#Shape.Finish|00004N%Shape.Main#Shape.Value|00005N"},
        {"Me with the procedure's own name is no call, as its bare name is not",
         LR"(
Public Sub Main()
    Me.Main
End Sub)",
         L""},
        {"a With statement's object calls what it names, read before the block's object is in force",
         LR"(
Public Sub Main()
    With Lib.Fmt("a")
        With .Scale2(1)
        End With
    End With
End Sub)",
         L"%Shape.Main#Lib.Fmt|00002N%Shape.Main#Lib.Scale2|00003N"},
        {"a module's function whose result is used through a dot is called, not again by the block it opens",
         LR"(
Public Sub Main()
    Debug.Print Lib.Fmt("a").Length
    Debug.Print Lib.Scale2(2).Value.Size
    With Lib.NamedOnly
        .Helper
    End With
End Sub)",
         L"%Shape.Main#Lib.Fmt|00002N%Shape.Main#Lib.Scale2|00003N%Shape.Main#Lib.NamedOnly|00004N"
         L"%Shape.Main#Lib.Helper|00005N"},
        {"a Case clause calls what it names with arguments: alone, after Is, in a range, in a list",
         LR"(
Public Sub Main(ByVal v As Variant)
    Select Case True
    Case Lib.Fmt(v)
    Case Is > Scale2(1), 3
    Case 1 To NamedOnly()
    Case "Helper(", 4
    Case Else
    End Select
End Sub)",
         L"%Shape.Main#Lib.Fmt|00003N%Shape.Main#Lib.Scale2|00004N%Shape.Main#Lib.NamedOnly|00005N"},
        {"Me names no member of another module that has one of that name",
         LR"(
Public Sub Main()
    Me.Helper
End Sub)",
         L""},
    };
    for (const Call_Case& c : cases) {
        SCOPED_TRACE(c.name);
        Int_Anl_Res(true);
        qa::Prj_Bld p;
        p.Module(L"Lib", Call_Lib).Class(L"Shape", c.code);
        p.Open();
        ASSERT_TRUE(Get_Pgm_Inf(false));
        EXPECT_EQ(Ref(L"Shape"), c.expected);
    }
}

struct Adr_Case {
    const char* name;
    std::wstring_view statement;  // in Main of Module1
    std::vector<std::wstring> named;
};

TEST_F(Ref_Call, AddressOf_Names_Its_Procedure_Wherever_It_Stands) {
    const Adr_Case cases[] = {
        {"after a blank, the name ended by a parenthesis", L"h = SetTimer(0, 0, 100, AddressOf TimerProc)",
         {L"TimerProc"}},
        {"right after an opening parenthesis", L"p = FncPtr(AddressOf TimerProc)", {L"TimerProc"}},
        {"after a comma with no blank", L"p = Pair(0,AddressOf TimerProc)", {L"TimerProc"}},
        {"every AddressOf of the statement", L"p = Pair(AddressOf TimerProc, AddressOf Other)",
         {L"TimerProc", L"Other"}},
        {"a name that nothing ends is none", L"ApiCallback AddressOf TimerProc", {}},
        {"a word that only ends in AddressOf is none", L"p = Pair(NoAddressOf TimerProc, 0)", {}},
    };
    for (const Adr_Case& c : cases) {
        SCOPED_TRACE(c.name);
        Int_Anl_Res(true);
        qa::Prj_Bld p;
        p.Module(L"Module1", L"\nPublic Sub Main()\n    " + std::wstring(c.statement) +
                                 L"\nEnd Sub\nPublic Sub TimerProc()\nEnd Sub\nPublic Sub Other()\nEnd Sub");
        p.Open();
        ASSERT_TRUE(Get_Pgm_Inf(false));
        std::vector<std::wstring> named;
        for (const std::wstring& a : MRf_AdrNms) named.push_back(a);
        EXPECT_EQ(named, c.named);
    }
}

}  // namespace
