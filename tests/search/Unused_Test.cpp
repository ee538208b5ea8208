// What the unused and assigned-only searches, the procedure references and the unused APIs take for a
// use, on shapes real code writes: an Enum used through its members, a call inside a named argument
// or through Me, an interface's members, AddressOf inside parentheses, "On x GoTo", a Type member
// named like a keyword. One table per shape, each a small project.
#include "tests/search/Src_Fixture.h"

namespace {

struct Mod_Src {
    const wchar_t* name;
    bool cls;
    const std::wstring* code;
};

struct Unused_Case {
    const char* name;
    std::vector<Mod_Src> modules;
    const wchar_t* module;  // the caret's
    long line, kind, scope;
    std::vector<std::wstring> hits;
};
void PrintTo(const Unused_Case& c, std::ostream* os) { *os << c.name; }

class Unused : public qs::Src_Fixture, public ::testing::WithParamInterface<Unused_Case> {};

TEST_P(Unused, Reports_Only_What_The_Code_Never_Uses) {
    const Unused_Case& c = GetParam();
    for (const Mod_Src& m : c.modules) m.cls ? p.Class(m.name, *m.code) : p.Module(m.name, *m.code);
    Run(c.module, c.line, c.kind, 0, c.scope, L"");
    EXPECT_EQ(Hits(), c.hits) << View();
}

std::string Unused_Name(const ::testing::TestParamInfo<Unused_Case>& i) { return i.param.name; }

// Enums used only through their members: bare, in a Case, as arguments, through another module, one
// written on one line. Self_E's and Lone's members are used only inside their own blocks, and
// Dot_E only as Dot_E.deA (used, as before).
const std::wstring Enm_M = LR"(Option Explicit
Private Enum Era
    eraGitHubDesktop
    eraOther
End Enum
Private Enum Key_E
    Space_ = 32
    BackSpace_ = 8
End Enum
Private Enum Self_E
    seA = 1
    seB = seA * 2
End Enum
Private Enum Lone: loA = 1: loB = loA + 1: End Enum
Private Enum One_E: oeA = 1: oeB = 2: End Enum
Private Enum Dot_E
    deA
End Enum
Sub S()
    Dim d As Object, e As Long
    d("status") = etsPending
    Select Case e
    Case eraGitHubDesktop
    End Select
    KeyStroke Space_, BackSpace_
    e = oeB
    e = Dot_E.deA
End Sub
Sub KeyStroke(ByVal a As Long, ByVal b As Long)
    Debug.Print a + b
End Sub)";
const std::wstring Enm_N = LR"(Option Explicit
Public Enum Status
    etsPending = 1
    etsDone = etsPending + 1
End Enum
Public Enum Spare_E
    spA
End Enum)";

const Unused_Case Enm_Cases[] = {
    {"Unused_Enums", {{L"M", false, &Enm_M}, {L"N", false, &Enm_N}}, L"M", 20, 23, 2,
     {L"M:10{Self_E}", L"M:14{Lone}", L"N:6{Spare_E}"}},
    {"Unused_Enums_Of_The_Module", {{L"M", false, &Enm_M}, {L"N", false, &Enm_N}}, L"M", 20, 23, 1,
     {L"M:10{Self_E}", L"M:14{Lone}"}},
};
INSTANTIATE_TEST_SUITE_P(Enum_Members, Unused, ::testing::ValuesIn(Enm_Cases), Unused_Name);

// Calls made only inside a named argument's value: a procedure, a function and an API.
const std::wstring Nmd_M = LR"(Option Explicit
Private Declare PtrSafe Function NamedApi Lib "x" (ByVal n As Long) As Long
Private Declare PtrSafe Function SpareApi Lib "x" () As Long
Sub Main()
    Helper value:=NamedOnly()
    Debug.Print T("{0}", var0:=NamedApi(1))
End Sub
Sub Helper(Optional ByVal value As Long)
End Sub
Function NamedOnly() As Long
End Function
Function T(ByVal s As String, Optional ByVal var0 As Variant) As String
End Function)";

// A class calling its own members through Me.
const std::wstring Me_C = LR"(Option Explicit
Public Value As Long
Public Sub Run()
    Dim x As Long
    Me.Reset
    Call Me.Finish
    x = Me.Total
End Sub
Private Sub Reset()
End Sub
Public Sub Finish()
End Sub
Private Function Total() As Long
End Function)";

// The target's header comes first, as the list sorts it, then its callers' lines.
const Unused_Case Call_Cases[] = {
    {"References_Of_A_Function_Called_In_A_Named_Argument", {{L"M", false, &Nmd_M}}, L"M", 11, 18, 2,
     {L"M:10", L"M:5"}},
    {"Unused_Apis", {{L"M", false, &Nmd_M}}, L"M", 5, 25, 1, {L"M:3{SpareApi}"}},
    {"References_Through_Me", {{L"C", true, &Me_C}}, L"C", 10, 18, 2, {L"C:9", L"C:5"}},
    {"References_Through_Call_Me", {{L"C", true, &Me_C}}, L"C", 12, 18, 2, {L"C:11", L"C:6"}},
    {"References_Of_A_Function_Read_Through_Me", {{L"C", true, &Me_C}}, L"C", 14, 18, 2, {L"C:13", L"C:7"}},
};
INSTANTIATE_TEST_SUITE_P(Calls, Unused, ::testing::ValuesIn(Call_Cases), Unused_Name);

// Members that implement an interface keep the arguments the interface fixes; the interface's own
// empty members and a plain procedure do not.
const std::wstring Ifc_Shape = LR"(Option Explicit
Public Sub Draw(ByVal scaleFactor As Double)
End Sub
Public Function Area(ByVal unit As Long) As Double
End Function)";
const std::wstring Ifc_Circle = LR"(Option Explicit
Implements IShape
Private Sub IShape_Draw(ByVal scaleFactor As Double)
End Sub
Private Function IShape_Area(ByVal unit As Long) As Double
    IShape_Area = 1
End Function
Private Sub Resize(ByVal factor As Double)
End Sub)";

// AddressOf targets: after a comma, right after a parenthesis, and without parentheses.
const std::wstring Adr_M = LR"(Option Explicit
Sub Start()
    Dim h As Long, p As Long
    h = SetTimer(0, 0, 100, AddressOf TimerProc)
    p = FncPtr(AddressOf CallBack)
    ApiCallback AddressOf Other, 0
End Sub
Sub TimerProc(ByVal hwnd As Long, ByVal msg As Long)
End Sub
Sub CallBack(ByVal arg As Long)
End Sub
Sub Other(ByVal arg As Long)
End Sub
Sub Plain(ByVal unusedArg As Long)
End Sub)";

const Unused_Case Arg_Cases[] = {
    {"Interface_Members", {{L"IShape", true, &Ifc_Shape}, {L"Circle", true, &Ifc_Circle}}, L"Circle", 4, 21, 2,
     {L"Circle:8{factor}", L"IShape:4{unit}", L"IShape:2{scaleFactor}"}},
    {"AddressOf_Targets", {{L"M", false, &Adr_M}}, L"M", 3, 21, 2, {L"M:14{unusedArg}"}},
};
INSTANTIATE_TEST_SUITE_P(Fixed_Signatures, Unused, ::testing::ValuesIn(Arg_Cases), Unused_Name);

// "On x GoTo" and "On x GoSub" read x; "On Error GoTo" reads nothing.
const std::wstring On_M = LR"(Option Explicit
Sub S()
    Dim n As Long, k As Long, spare As Long
    n = 2: k = 1: spare = 3
    On Error GoTo 0
    On n GoTo L1, L2
    On k GoSub L1
L1:
L2:
End Sub)";

// Type members named like a keyword, aligned with blanks: members, never Types of their own.
const std::wstring Typ_M = LR"(Option Explicit
Private Type PICTDESC_BMP
    Size    As Long
    Type    As Long
    hBmp As Long
End Type
Private Type PICTDESC_ICO
    Size As Long
    Type     As Long
End Type
Private Type Spare_T
    Type As Long
End Type
Sub S()
    Dim p As PICTDESC_BMP, q As PICTDESC_ICO
    p.Type = 1
    q.Size = 2
End Sub)";

const Unused_Case Stm_Cases[] = {
    {"Assigned_Only_Variables_Read_By_On_GoTo", {{L"M", false, &On_M}}, L"M", 4, 19, 1, {L"M:3{spare}"}},
    {"Unused_Types_With_Keyword_Members", {{L"M", false, &Typ_M}}, L"M", 16, 22, 1, {L"M:11{Spare_T}"}},
};
INSTANTIATE_TEST_SUITE_P(Statements, Unused, ::testing::ValuesIn(Stm_Cases), Unused_Name);

}  // namespace
