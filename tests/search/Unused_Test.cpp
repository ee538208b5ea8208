// What the unused and assigned-only searches, the procedure references and the unused APIs take for a
// use, on shapes real code writes: an Enum used through its members, a call inside a named argument
// or through Me, an interface's members, AddressOf inside parentheses, "On x GoTo", a Type member
// named like a keyword, names read between operators without blanks. One table per shape, each a small
// project.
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

// Declares continued over two lines, the name on the first: one called, one never.
const std::wstring Cnt_M = LR"(Option Explicit
Private Declare PtrSafe Function ContApi Lib "x" _
    (ByVal n As Long) As Long
Private Declare PtrSafe Function SpareCont Lib "x" _
    () As Long
Sub Main()
    Debug.Print ContApi(1)
End Sub)";

// A function named like an API's alias, a parameter of the Declare and another module's Declare.
const std::wstring Als_M = LR"(Option Explicit
Private Declare PtrSafe Sub SleepLocal Lib "kernel32" Alias "Sleep" (ByVal Length As LongPtr)
Public Function Sleep(ByVal Length As Long)
    SleepLocal Length
End Function
Public Function Length() As Long
End Function
Sub Main()
    Sleep Length
End Sub)";
const std::wstring Als_N = LR"(Option Explicit
Private Declare PtrSafe Sub Sleep Lib "kernel32" (ByVal Length As LongPtr)
Private Declare PtrSafe Function CopyMem Lib "kernel32" Alias "RtlMoveMemory" (ByVal Length As Long) As Long
Sub Other()
    Sleep 1
End Sub)";

// The target's header comes first, as the list sorts it, then its callers' lines.
const Unused_Case Call_Cases[] = {
    {"References_Of_A_Function_Called_In_A_Named_Argument", {{L"M", false, &Nmd_M}}, L"M", 11, 18, 2,
     {L"M:10", L"M:5"}},
    {"Unused_Apis", {{L"M", false, &Nmd_M}}, L"M", 5, 25, 1, {L"M:3{SpareApi}"}},
    {"References_Through_Me", {{L"C", true, &Me_C}}, L"C", 10, 18, 2, {L"C:9", L"C:5"}},
    {"References_Through_Call_Me", {{L"C", true, &Me_C}}, L"C", 12, 18, 2, {L"C:11", L"C:6"}},
    {"References_Of_A_Function_Read_Through_Me", {{L"C", true, &Me_C}}, L"C", 14, 18, 2, {L"C:13", L"C:7"}},
    // A Declare is listed where it declares the target: not for its alias, its parameters or
    // another module's Declare of the name.
    {"References_Of_A_Function_Named_Like_An_Alias", {{L"M", false, &Als_M}, {L"N", false, &Als_N}}, L"M", 3, 18, 2,
     {L"M:3", L"M:9"}},
    {"References_Of_A_Function_Named_Like_Declare_Parameters", {{L"M", false, &Als_M}, {L"N", false, &Als_N}}, L"M", 6,
     18, 2, {L"M:6", L"M:9"}},
    // The caret on either line of a continued Declare searches for its callers.
    {"References_Of_A_Continued_Api_From_Its_First_Line", {{L"M", false, &Cnt_M}}, L"M", 2, 18, 2,
     {L"M:2", L"M:3", L"M:7"}},
    {"References_Of_A_Continued_Api_From_Its_Continuation", {{L"M", false, &Cnt_M}}, L"M", 3, 18, 2,
     {L"M:2", L"M:3", L"M:7"}},
    // The list shows the line that names the API, not the line that ends its statement.
    {"Unused_Continued_Api_On_The_Line_Of_Its_Name", {{L"M", false, &Cnt_M}}, L"M", 7, 25, 1, {L"M:4{SpareCont}"}},
};
INSTANTIATE_TEST_SUITE_P(Calls, Unused, ::testing::ValuesIn(Call_Cases), Unused_Name);

// Calls spelt in another letter case than the definition, as a module imported from elsewhere may
// spell them: the language reads them as calls of it, qualified by the module spelt otherwise too.
const std::wstring Cas_M = LR"(Option Explicit
Sub Main()
    Call doThing
    DOTHING 1
    m.dothing 2
End Sub
Public Sub DoThing(Optional ByVal x As Long)
End Sub)";
const std::wstring Cas_N = LR"(Option Explicit
Sub Other()
    M.DOthing
End Sub)";

const Unused_Case Cas_Cases[] = {
    {"References_Spelt_In_Another_Case", {{L"M", false, &Cas_M}, {L"N", false, &Cas_N}}, L"M", 7, 18, 2,
     {L"M:7", L"M:3", L"M:4", L"M:5", L"N:3"}},
};
INSTANTIATE_TEST_SUITE_P(Letter_Case, Unused, ::testing::ValuesIn(Cas_Cases), Unused_Name);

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


// A word after "." or "!" is a member of what stands before it (after blanks and a line continuation
// too, and ".x" in a With block), never an argument or a variable of that name; a word that stands
// before a "." is one. A module-level or Public variable is used through its module's name or "Me",
// and a class's Public variable through any object.
const std::wstring Mbr_Arg = LR"(Option Explicit
Sub S(ByVal Value As Long, ByVal Other As Object)
    Dim m As Object
    m.Value = Other.Count
End Sub
Sub W(ByVal Value As Long, ByVal Item As Long)
    With Item
        .Value = 1
    End With
End Sub
Sub C(ByVal Value As Long, ByVal Key As Long)
    Debug.Print Key. _
        Value
End Sub
Sub B(ByVal Value As Long, ByVal rs As Object)
    Debug.Print rs!Value
End Sub)";
const std::wstring Mbr_Var = LR"(Option Explicit
Private Total As Long
Private Count As Long
Private Const Limit As Long = 3
Sub S()
    Dim Value As Long, m As Object, Field As Long, Kept As Long
    m.Value = m.Total + m.Limit
    Debug.Print m!Field, Vars.Count
    Debug.Print m. _
        Kept
End Sub)";
const std::wstring Mbr_Asg = LR"(Option Explicit
Sub S()
    Dim n As Long, k As Long, m As Object
    n = 1
    k = 2
    m.k = m.n + k
End Sub)";
const std::wstring Mbr_Pub = LR"(Option Explicit
Public Size As Long
Public Width As Long
Sub S()
    Dim o As Object, c As New Shape
    o.Size = P.Width + c.Area
    Debug.Print Me_Free.Height
End Sub)";
const std::wstring Mbr_Me_Free = LR"(Option Explicit
Public Height As Long)";
const std::wstring Mbr_Shape = LR"(Option Explicit
Public Area As Long
Public Depth As Long
Private Edge As Long
Public Sub Grow(ByVal o As Object)
    o.Edge = Me.Depth
End Sub)";
const std::wstring Mbr_Enm = LR"(Option Explicit
Private Enum Tone
    Red
End Enum
Private Enum Kept_E
    Blue
End Enum
Sub S()
    Dim o As Object
    o.Red = Kept_E.Blue
End Sub)";

const Unused_Case Mbr_Cases[] = {
    // An argument named only as another object's member: "m.Value", ".Value" in a With block, after a
    // continued ". _", after "!". The argument before a "." ("Other.Count", "Key. _") is used.
    {"Arguments_Named_Only_As_Members", {{L"M", false, &Mbr_Arg}}, L"M", 3, 21, 1,
     {L"M:2{Value}", L"M:15{Value}", L"M:11{Value}", L"M:6{Value}"}},
    // Locals, module-level variables and a constant named only as members: Value, Total, Limit, Field
    // and Kept are unused; m is used, and Count through the module's own name.
    {"Variables_Named_Only_As_Members", {{L"Vars", false, &Mbr_Var}}, L"Vars", 7, 7, 1,
     {L"Vars:6{Value,Field,Kept}", L"Vars:2{Total}"}},
    {"Constants_Named_Only_As_Members", {{L"Vars", false, &Mbr_Var}}, L"Vars", 7, 10, 1, {L"Vars:4{Limit}"}},
    // n is read only as "m.n": assigned, never read; k is read bare, and m is read where its member
    // is assigned.
    {"Variables_Assigned_And_Named_Only_As_Members", {{L"Vars", false, &Mbr_Asg}}, L"Vars", 4, 19, 1,
     {L"Vars:3{n}"}},
    // Public variables: P.Width and Me_Free.Height name their modules, c.Area reaches a class's
    // Public variable through an object and Me.Depth in its own class; o.Size names no module's Size,
    // and a class's Private Edge is no object's member.
    {"Public_Variables_Named_As_Members", {{L"P", false, &Mbr_Pub}, {L"Me_Free", false, &Mbr_Me_Free},
                                            {L"Shape", true, &Mbr_Shape}}, L"P", 6, 7, 2,
     {L"P:2{Size}", L"Shape:4{Edge}"}},
    // An Enum whose member's name is only another object's member is unused; one reached through its
    // own name is used.
    {"Enums_Named_Only_As_Members", {{L"Vars", false, &Mbr_Enm}}, L"Vars", 9, 23, 1, {L"Vars:2{Tone}"}},
};
INSTANTIATE_TEST_SUITE_P(Members, Unused, ::testing::ValuesIn(Mbr_Cases), Unused_Name);


// Names read inside an expression written without blanks ("iub-ilb+1"): an operator parts words as a
// blank does, whichever it is. "&HFF" is a number, no read of HFF.
const std::wstring Opr_M = LR"(Option Explicit
Private Const LO As Long = 1, HI As Long = 2, SPARE_C As Long = 3
Sub S()
    Dim a As Long, b As Long, c As Long, d As Long, e As Long, f As Long, g As Long, h As Long
    Dim i As Long, j As Long, k As Long, l As Long, m As String, n As Long, o As Long, q As Long
    Dim r As Long, t As Long, u As Long, v As Long, w As Long, x As Long, spare As Long, HFF As Long
    a = 1: b = 2: c = 3: d = 4: e = 5: f = 6: g = 7: h = 8: i = 9: j = 10: k = 11: l = 12
    m = "m": n = 13: o = 14: q = 15: r = 16: t = 17: u = 18: v = 19: w = 20: x = 21: spare = 22: HFF = 23
    Debug.Print a-1, 1+b, c*2, 2/d, e\3, f^2, "s"&m, 4-g+h, &HFF&
    If i=j Or k<l Or n>o Or q<=r Or t>=u Or v<>w Then Debug.Print x Mod(2)
    Debug.Print Format(LO+1, s:=-HI)
End Sub)";

const Unused_Case Opr_Cases[] = {
    // Every variable is read in an expression without blanks; spare and HFF alone are only assigned.
    {"Assigned_Only_Variables_Read_Between_Operators", {{L"M", false, &Opr_M}}, L"M", 5, 19, 1,
     {L"M:6{spare,HFF}"}},
    // LO is read before an operator, HI after a sign in a named argument's value: SPARE_C alone is unused.
    {"Unused_Constants_Read_Beside_Operators", {{L"M", false, &Opr_M}}, L"M", 5, 10, 1, {L"M:2{SPARE_C}"}},
};
INSTANTIATE_TEST_SUITE_P(Operators, Unused, ::testing::ValuesIn(Opr_Cases), Unused_Name);

}  // namespace
