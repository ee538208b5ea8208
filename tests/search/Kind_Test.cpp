// Every family of statement kinds on a small module of its own: the "R" records a search leaves,
// with their hit words, for the edge cases of each matcher.
#include "tests/search/Src_Fixture.h"

namespace {

// One search and its expected result. Scope is 0 for the procedure at the caret, 1 for its module
// and 2 for the project; kind -1 is a pattern search.
struct Kind_Case {
    const char* name;
    std::vector<std::pair<std::wstring, std::wstring>> modules;  // name, code (a form where the name starts "Frm_")
    long line;                                                   // caret line in the first module
    long kind, option, scope;
    std::wstring text;
    qs::Opt opt;
    // In report order, written as module:line, with the hit words in braces where the kind gives
    // them, such as "M:5{G,m}". The order counts, because the lists are compared as they stand.
    std::vector<std::wstring> hits;
};

const std::wstring Txt = LR"(Option Explicit
Public Total As Long
Sub Main()
    Dim x As Long, y As Long
    x = Total + 1   ' total here
    y = TotalX
    Debug.Print "Total"
    If x = 1 Then y = 2
    Call Foo(x%)
    Let y = 3
End Sub
Sub Foo(n)
End Sub)";

const std::wstring Wth = LR"(Sub W()
    With Sheet.Range("A1")
        .Value = 1
        .Font.Bold = True
        With .Interior
            .Color = 3
        End With
        .Font.Size = 2
    End With
End Sub)";

const std::wstring Cmt = LR"('=========
' real comment
'''' old code
Sub C()
    x = 1 ' trailing
End Sub)";

const std::wstring Cal = LR"(Sub A()
    B
    Call C(1)
    x = 1
End Sub
Sub B()
End Sub
Sub C(n)
End Sub)";

const std::wstring Ref = LR"(Function Calc(a)
    Calc = a * 2
    y = Calc
End Function
Sub User()
    y = Calc(1)
End Sub)";

const std::wstring Use = LR"(Public G As Long
Private m As Long
Sub S()
    Dim l As Long
    l = G + m
    G = 1
End Sub)";

const std::wstring Def = LR"(Public a As Long, b As Long
Private c As Long
Const K = 1
Private Const K1 = 1, K2 = 2
Sub S()
    Dim d As Long
End Sub)";

// A block is reported from its opening line to its End line, and only the opening line carries the
// name.
const std::wstring Blk = LR"(Private Type TP
    a As Long
End Type
Public Enum EN
    e1
End Enum
Sub S()
End Sub)";

// Only j and C2 are never used. u1 and u2 are assigned but not read, one with Let and one without.
// The Set of s1 and the For counter i count as reads, and fn is read by Print and Close, so these
// are not listed as assigned only.
const std::wstring Unu = LR"(Private u1 As Long
Private u2 As Long
Private s1 As Collection
Private Const C1 = 1, C2 = 2
Sub S()
    Dim i As Long, j As Long
    u2 = 5
    Set s1 = New Collection
    For i = 1 To C1
    Next
    Let u1 = 3
    Dim fn As Integer
    fn = FreeFile
    Print #fn, "x"
    Close #fn
End Sub)";

// Every place a declaration uses a name: only U, the variable s and the local a are used nowhere.
const std::wstring Dcl_Use = LR"(Private Const MAX_PATH = 260
Private Const N1 = 3, N2 = 4, L = 8, E1 = 5, D1 = 6, U = 7, SL = 9
Private Const A = 1
Private Const B = A * 2
Private Type SHFILEINFO
    hIcon As Long
    szDisplayName(0 To MAX_PATH) As Byte
End Type
Public Enum EV
    ev1 = E1
End Enum
Private s As String * SL
Sub S1(Optional ByVal d As Long = D1)
    Dim a(1 To N1) As Long
    ReDim v(N2)
    Debug.Print B; d; -L
End Sub)";

// Types and Enums used by members, by declarations and by locals; members named like keywords.
const std::wstring Blk_Use = LR"(Private Type TokenDefinition
    Name As String
End Type
Private Type token
    Type As TokenDefinition
    Enum As Long
End Type
Private Enum Unused_E
    a1
End Enum
Public Enum Used_E
    b1
End Enum
Private Used_V As Used_E
Sub S()
    Dim t As token
    Debug.Print Used_V
End Sub)";

const std::wstring Frm = LR"(Sub Go()
    Frm_A.Show
    Frm_A.Hide
    Load Frm_A
    Unload Frm_A
    Dim f As Object
    Set f = New Frm_A
    Debug.Print "Frm_A.Show"
    Other.Show
End Sub)";

// Added as a form because its name starts with "Frm_". Inside it Unload Me refers to the form
// itself and is reported with the word Me.
const std::wstring Frm_A = LR"(Private Sub UserForm_Click()
    Unload Me
End Sub)";

const std::wstring Arg = LR"(Sub P(ByVal a As Long, b As Long, c As Long, d As Long)
    b = a
    Q x:=c
End Sub
Sub Q(x)
End Sub
Function CB(ByVal h As Long) As Long
End Function
Sub R()
    SetTimer(0, 0, 10, AddressOf CB)
End Sub)";

// Arguments named like the members of the object they fill, as constructors write them: only the
// statement that assigns Cnt itself assigns an argument.
const std::wstring Arg_Mem = LR"(Public Function Make(Value As String, Optional ByRef Parent As Object = Nothing, Cnt As Long) As Object
    Dim m As Object
    m.Value = Value
    Set m.Parent = Parent
    With m
        .Cnt = Cnt
    End With
    Cnt = 2
End Function)";

// Parameter lists and uses as real code writes them: only "rest" is unused.
const std::wstring Arg_Lst = LR"vb(Public Function GetBytes() As Byte()
End Function
Function Join2(ByVal Text As String, Optional ByVal Delimiter As String = ",") As String
    Join2 = Text & Delimiter
End Function
Sub Many(ByVal n As Long, _
         Optional ByVal s As String = "(a, b)", ParamArray rest() As Variant)
    Debug.Print n; s
End Sub
Function Neg(ByVal v As Long, ByVal w As Long) As Long
    Neg = -v
    Print #1, w; vbTab
End Function)vb";

const std::wstring Api = LR"(Private Declare PtrSafe Function GetTickCount Lib "kernel32" () As Long
Private Declare PtrSafe Sub Sleep Lib "kernel32" (ByVal ms As Long)
Sub T()
    x = GetTickCount()
End Sub)";

const std::wstring Api_Ref = LR"(Private Declare PtrSafe Function GetTickCount Lib "kernel32" () As Long
Private Const Tick As String = "GetTickCount"
Sub T()
    x = GetTickCount()
End Sub)";

const std::wstring Dir = LR"(#If VBA7 Then
Private x As Long
#Else
Private y As Long
#End If
Private z As Long
Sub S()
End Sub)";

const std::wstring Err = LR"(Sub Good()
    Call Error_Dis("S", ECs_MDlNm & " -> Good", Err)
End Sub
Sub Bad()
    Call Error_Dis("S", ECs_MDlNm & " -> Other", Err)
    Call Error_Dis("X", ECs_MDlNm & " -> Bad", Err)
End Sub)";

// Case is regarded with CCmp at 0; the other options keep their defaults.
qs::Opt Bin() {
    qs::Opt o;
    o.CCmp = 0;
    return o;
}
// With Cond at 1 a line needs only one of the words: "x y" then finds seven lines instead of two.
qs::Opt Any_Bin() {
    qs::Opt o = Bin();
    o.Cond = 1;
    return o;
}
qs::Opt No_Quote() {
    qs::Opt o;
    o.CnsDs = 0;
    return o;
}
qs::Opt No_Old() {
    qs::Opt o;
    o.ComOc = 0;
    return o;
}
qs::Opt No_Cmt() {
    qs::Opt o;
    o.ComSc = 0;
    return o;
}

// The code texts must stand above this table: objects of one source file are initialised in the
// order of their definitions, and the rows copy the strings.
const Kind_Case Kind_Cases[] = {
    {"Text_Any_Case_Caret_Procedure_First", {{L"M", Txt}}, 4, 0, 0, 1, L"Total", {}, {L"M:5", L"M:6", L"M:7", L"M:2"}},
    {"Text_All_Words", {{L"M", Txt}}, 4, 0, 0, 1, L"x y", Bin(), {L"M:4", L"M:8"}},
    {"Text_Any_Word", {{L"M", Txt}}, 4, 0, 0, 1, L"x y", Any_Bin(),
     {L"M:4", L"M:5", L"M:6", L"M:8", L"M:9", L"M:10", L"M:1"}},
    {"Text_Comment_Left_Out", {{L"M", Txt}}, 4, 0, 0, 1, L"here", No_Cmt(), {}},
    {"Whole_Word_Quote_Bounds", {{L"M", Txt}}, 4, 0, 1, 1, L"Total", {}, {L"M:5", L"M:7", L"M:2"}},
    {"Whole_Word_Quote_Not_Bounds", {{L"M", Txt}}, 4, 0, 1, 1, L"Total", No_Quote(), {L"M:5", L"M:2"}},
    {"Whole_Word_Suffix_And_Parentheses", {{L"M", Txt}}, 4, 0, 1, 0, L"x", Bin(), {L"M:4", L"M:5", L"M:8", L"M:9"}},
    {"Assignment_Let_Then_And_Plain", {{L"M", Txt}}, 4, 0, 2, 0, L"y", {}, {L"M:6", L"M:8", L"M:10"}},
    {"Pattern", {{L"M", Txt}}, 4, -1, 0, 1, L"Total\\s*\\+", {}, {L"M:5"}},
    {"With_Reports_The_With_Line_Once", {{L"M", Wth}}, 2, 2, 0, 0, L"Font", {}, {L"M:2", L"M:4", L"M:8"}},
    {"With_Nested_Relative_Target", {{L"M", Wth}}, 2, 2, 0, 0, L"Interior", {}, {L"M:2", L"M:5", L"M:6"}},
    {"Comments_Not_A_Separator_Line", {{L"M", Cmt}}, 5, 5, 0, 1, L"", {}, {L"M:2", L"M:3"}},
    {"Comments_Without_Old_Code", {{L"M", Cmt}}, 5, 5, 0, 1, L"", No_Old(), {L"M:2"}},
    {"Call_Statements", {{L"M", Cal}}, 2, 13, 0, 1, L"", {}, {L"M:2{B}", L"M:3{C}"}},
    {"Procedure_References", {{L"M", Ref}}, 2, 18, 0, 1, L"", {}, {L"M:1", L"M:2", L"M:6"}},
    {"Global_Variable_Uses", {{L"M", Use}}, 5, 14, 0, 2, L"", {}, {L"M:5{G}", L"M:6{G}"}},
    {"Module_Variable_Uses", {{L"M", Use}}, 5, 15, 0, 1, L"", {}, {L"M:5{G,m}", L"M:6{G}"}},
    {"Local_Variable_Uses", {{L"M", Use}}, 5, 16, 0, 0, L"", {}, {L"M:5{l}"}},
    {"Form_Control_Statements", {{L"M", Frm}, {L"Frm_A", Frm_A}}, 2, 6, 0, 2, L"", {},
     {L"M:2{Frm_A}", L"M:3{Frm_A}", L"M:4{Frm_A}", L"M:5{Frm_A}", L"M:7{Frm_A}", L"Frm_A:2{Me}"}},
    {"Variable_Definitions_In_Procedure_Scope", {{L"M", Def}}, 6, 3, 0, 0, L"", {}, {L"M:6{d}"}},
    {"Variable_Definitions_In_Module_Scope", {{L"M", Def}}, 6, 3, 0, 1, L"", {}, {L"M:1{b}", L"M:2{c}"}},
    {"Multiple_Variable_Definitions", {{L"M", Def}}, 6, 11, 0, 1, L"", {}, {L"M:1{b}"}},
    {"Constant_Definitions", {{L"M", Def}}, 6, 4, 0, 1, L"", {}, {L"M:3{K}", L"M:4{K2}"}},
    {"Multiple_Constant_Definitions", {{L"M", Def}}, 6, 12, 0, 1, L"", {}, {L"M:4{K2}"}},
    {"Type_Block", {{L"M", Blk}}, 7, 9, 0, 1, L"", {}, {L"M:1{TP}", L"M:2", L"M:3"}},
    {"Enum_Block", {{L"M", Blk}}, 7, 17, 0, 1, L"", {}, {L"M:4{EN}", L"M:5", L"M:6"}},
    {"Unused_Variables", {{L"M", Unu}}, 6, 7, 0, 2, L"", {}, {L"M:6{j}"}},
    {"Unused_Constants", {{L"M", Unu}}, 6, 10, 0, 2, L"", {}, {L"M:4{C2}"}},
    // Names that join alike: "ab" of module "Mod" and "a" of module "bMod"; a local "a" of Mo.XFrm_B
    // and the form's "aMoX" of Frm_B. Each definition is its own.
    {"Unused_Variables_Whose_Names_Join_Alike_With_Their_Modules",
     {{L"Mod", L"Private ab As Long\r\nSub S()\r\nEnd Sub"}, {L"bMod", L"Private a As Long\r\nSub T()\r\nEnd Sub"}}, 2, 7, 0, 2,
     L"", {}, {L"Mod:1{ab}", L"bMod:1{a}"}},
    {"Unused_Variables_Local_And_Form_Level_Joining_Alike",
     {{L"Mo", L"Sub XFrm_B()\r\n    Dim a As Long\r\nEnd Sub"}, {L"Frm_B", L"Private aMoX As Long\r\nSub S()\r\nEnd Sub"}}, 1, 7, 0, 2,
     L"", {}, {L"Mo:2{a}", L"Frm_B:1{aMoX}"}},
    {"Unused_Constants_Used_In_Declarations", {{L"M", Dcl_Use}}, 14, 10, 0, 2, L"", {}, {L"M:2{U}"}},
    {"Unused_Variables_Used_Only_In_Declarations", {{L"M", Dcl_Use}}, 14, 7, 0, 2, L"", {}, {L"M:14{a}", L"M:12{s}"}},
    {"Unused_Types_Members_Named_Like_Keywords", {{L"M", Blk_Use}}, 16, 22, 0, 2, L"", {}, {}},
    {"Unused_Enums_Used_In_Declarations", {{L"M", Blk_Use}}, 16, 23, 0, 2, L"", {}, {L"M:8{Unused_E}"}},
    {"Assigned_Only_Set_And_For_Are_Reads_Let_Assigns", {{L"M", Unu}}, 6, 19, 0, 2, L"", {}, {L"M:1{u1}", L"M:2{u2}"}},
    {"Unused_Arguments", {{L"M", Arg}}, 2, 21, 0, 2, L"", {}, {L"M:1{d}", L"M:5{x}"}},
    {"Unused_Arguments_Read_As_The_Language_Reads_Them", {{L"M", Arg_Lst}}, 2, 21, 0, 2, L"", {}, {L"M:6{rest}", L"M:7{rest}"}},  // one row per line of the header
    {"ByRef_Arguments_Assigned", {{L"M", Arg}}, 2, 20, 0, 2, L"", {}, {L"M:1{b}", L"M:2{b}"}},
    {"ByRef_Arguments_Assigned_Not_Members_Named_Alike", {{L"M", Arg_Mem}}, 2, 20, 0, 2, L"", {}, {L"M:1{Cnt}", L"M:8{Cnt}"}},
    {"Apis", {{L"M", Api}}, 4, 24, 0, 1, L"", {}, {L"M:1{GetTickCount}", L"M:2{Sleep}"}},
    {"Procedure_References_To_An_Api_From_Its_Declare_Line", {{L"M", Api_Ref}}, 1, 18, 0, 1, L"", {}, {L"M:1", L"M:4"}},
    {"Unused_Apis", {{L"M", Api}}, 4, 25, 0, 1, L"", {}, {L"M:2{Sleep}"}},
    {"Directives", {{L"M", Dir}}, 7, 8, 0, 1, L"", {}, {L"M:1", L"M:2", L"M:3", L"M:4", L"M:5"}},
    {"Error_Call_Convention", {{L"M", Err}}, 2, 71, 0, 1, L"", {}, {L"M:5", L"M:6"}},
};

class Kind : public qs::Src_Fixture, public ::testing::WithParamInterface<Kind_Case> {};

TEST_P(Kind, Reports_The_Expected_Hit_Lines) {
    const Kind_Case& c = GetParam();
    // All modules are added before the search runs, since a project-wide case also needs hits from
    // the later ones. The prefix of the name decides between a form and a plain module.
    for (const auto& [name, code] : c.modules) name.starts_with(L"Frm_") ? p.Form(name, code) : p.Module(name, code);
    // The caret goes into the first module listed, so the order of the modules in a case matters.
    Run(c.modules.front().first, c.line, c.kind, c.option, c.scope, c.text, c.opt);
    EXPECT_EQ(Hits(), c.hits) << View();
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Families, Kind, ::testing::ValuesIn(Kind_Cases),
                         [](const ::testing::TestParamInfo<Kind_Case>& i) { return std::string(i.param.name); });

}  // namespace
