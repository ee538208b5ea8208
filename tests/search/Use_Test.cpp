// What the usage searches (unused variables, constants, arguments, Types and Enums, assigned-only
// variables) and the whole-word runs take for a use, on the shapes real code has: a value passed as a
// named argument, Types and Enums written on one line, a procedure with two headers under "#If" and
// one body, a type used only in a Declare statement. One table per shape, each a small module.
#include "search/Frm_Replace.h"
#include "tests/search/Src_Fixture.h"

namespace {

struct Use_Case {
    const char* name;
    const std::wstring* code;  // module M
    long line;                 // caret line
    long kind, option, scope;
    std::wstring text;
    std::vector<std::wstring> hits;
};

// The values of named arguments are the only reads of Target, EXCEL_PASSWORD, Only and strSQL.
const std::wstring Use_Named = LR"(Option Explicit
Private Const EXCEL_PASSWORD As String = "pw"
Private Const SPARE As Long = 1
Sub Named()
    Dim x As Object, Target As Object, Result As Object, Idle As Long
    Dim Only As Long, Lone As Long, strSQL As String
    Set Result = Bind(x, outTarget:=Target)
    Debug.Print Result.Name
    Workbooks.Open "a.xlsx", Password:=EXCEL_PASSWORD
    Only = 1
    Lone = 2
    Call Show(Value:=Only, Source:=1)
    strSQL = "SELECT 1"
    Run sqlstatement:=strSQL, other:=1
End Sub
Function Bind(a As Object, outTarget As Object) As Object
    Set Bind = a: Set outTarget = a
End Function
Sub Show(Value As Long, Source As Long)
    Debug.Print Value + Source
End Sub)";

// Types and Enums written on one line, each used by the next; Spare4 and Idle are used nowhere.
const std::wstring Use_One_Line = LR"(Option Explicit
Private Type Byte8: l As Long: r As Long: End Type
Private Type Byte16: lo As Byte8: hi As Byte8: End Type
Private Type Spare4: v As Long: End Type ' kept: x
Private Enum Side: sLeft: sRight = 2: End Enum
Private Enum Idle: iA: End Enum
Private Type Pair
    a As Byte16
    b As Side
End Type
Sub S()
    Dim p As Pair
    p.a.lo.l = 1
End Sub)";

// Two headers under "#If" and one body: the body reads both headers' arguments and IID_SIZE.
const std::wstring Use_Twin = LR"(Option Explicit
Private Const IID_SIZE As Long = 16
Private Const SPARE_SIZE As Long = 8
#If VBA7 Then
  Public Function FromPtr(ByVal ptr As LongPtr, Optional ByVal bAddRef As Boolean = True, Optional ByVal spare As Long) As Object
#Else
  Public Function FromPtr(ByVal ptr As Long, Optional ByVal bAddRef As Boolean = True, Optional ByVal spare As Long) As Object
#End If
  Dim size As Long, unread As Long
  size = IID_SIZE
  Set FromPtr = Wrap(ptr, bAddRef, size)
End Function
Function Wrap(ByVal p As Variant, ByVal addRef As Boolean, ByVal n As Long) As Object
    Debug.Print p; addRef; n
End Function)";

// Types used only by Declare statements: as a parameter's type and as a result. The last Declare's
// parameters are named like the unused Type and Enum, which names no use of them.
const std::wstring Use_Api = LR"(Option Explicit
Public Enum ShowMode
    smHide = 0
End Enum
Private Type POINTAPI
    x As Long
    y As Long
End Type
Private Enum Mode_E
    meA
End Enum
Private Type SPARE_T
    z As Long
End Type
Private Enum Spare_E
    seA
End Enum
Private Declare PtrSafe Function ShowWindow Lib "user32" (ByVal hWnd As LongPtr, ByVal nCmdShow As ShowMode) As Long
Private Declare PtrSafe Function GetCursorPos Lib "user32" (lpPoint As POINTAPI) As Long
Private Declare PtrSafe Function GetMode Lib "x" () As Mode_E
Private Declare PtrSafe Function Other Lib "x" (ByVal SPARE_T As Long, ByVal Spare_E As Long) As Long
Sub S()
    Debug.Print ShowWindow(0, 5); GetMode(); Other(1, 2)
End Sub)";

// The same declaring statement written again: in the declarations part and in procedures (where
// it declares a module variable and locals), and a constant in two procedures. Only B uses the
// module's nCount; each statement's names are keyed where that statement lies.
const std::wstring Use_Again = LR"(Option Explicit
Dim nCount As Long, nSpare As Long
Sub A()
    Dim nCount As Long, nSpare As Long
    nSpare = 1
End Sub
Sub B()
    nCount = nCount + 1
End Sub
Sub C()
    Dim nCount As Long, nSpare As Long
    Debug.Print nCount + nSpare
    Const LIMIT As Long = 5
    Debug.Print LIMIT
End Sub
Sub D()
    Const LIMIT As Long = 5
End Sub)";

// Lines of several statements: a declaration after the first one declares its name there, which is
// no use of the module's variable of that name; the other statements' names are uses.
const std::wstring Use_Parts = LR"(Option Explicit
Private mSpare As Long
Private mUsed As Long
Private Const STEP_SIZE As Long = 1
Sub S()
    Dim i As Long
    i = 1: Dim mSpare As Long
    Do While i < 3: i = i + mUsed: Loop
    Select Case i: Case STEP_SIZE: i = 0: End Select
End Sub)";

// Names of every length around the longest the search's first look at a word reads, type-declaration
// characters, capitals, numbers and signs before a name: each use below is one; Spare is used nowhere.
const std::wstring Use_Long = LR"(Option Explicit
Private Const LONG_NAME_OF_FORTY_SEVEN_CHARACTERS_IN_ALL_XXXX As Long = 1
Private Const LONG_NAME_OF_FORTY_EIGHT_CHARACTERS_IN_ALL_XXXXX As Long = 2
Private Const LONG_NAME_OF_FORTY_NINE_CHARACTERS_IN_ALL_XXXXXXX As Long = 3
Private Const K As Long = 4
Sub S()
    Dim n%, Total As Long, Spare As Long, t$
    n% = 1: t$ = "a"
    TOTAL = n + 2 + Long_Name_Of_Forty_Eight_Characters_In_All_Xxxxx
    Debug.Print LONG_NAME_OF_FORTY_SEVEN_CHARACTERS_IN_ALL_XXXX; t
    Debug.Print 1E3, -LONG_NAME_OF_FORTY_NINE_CHARACTERS_IN_ALL_XXXXXXX, Total; Format(1, x:=k)
End Sub)";

// The same names used again and again, in members of their own: a use read after the name was
// assigned in the same member is a read of it, and a name of another member is another definition
// (B's x is read, A's y and the module's mCount are only assigned, C's y only read, z unused).
const std::wstring Use_Repeat = LR"(Option Explicit
Private mCount As Long
Sub A()
    Dim x As Long, y As Long
    x = 1
    y = 2
    y = 3
    Debug.Print x
End Sub
Sub B()
    Dim x As Long
    x = 5
    x = 6
    mCount = x
End Sub
Sub C()
    Dim y As Long, z As Long
    Debug.Print y
    mCount = 1
End Sub)";

void PrintTo(const Use_Case& c, std::ostream* os) { *os << c.name; }

class Use_Kind : public qs::Src_Fixture, public ::testing::WithParamInterface<Use_Case> {};

TEST_P(Use_Kind, Reports_The_Expected_Hit_Lines) {
    const Use_Case& c = GetParam();
    p.Module(L"M", *c.code);
    Run(L"M", c.line, c.kind, c.option, c.scope, c.text);
    EXPECT_EQ(Hits(), c.hits) << View();
}

std::string Use_Name(const ::testing::TestParamInfo<Use_Case>& i) { return i.param.name; }

const Use_Case Use_Named_Cases[] = {
    {"Unused_Variables", &Use_Named, 7, 7, 0, 2, L"", {L"M:5{Idle}"}},
    {"Unused_Constants", &Use_Named, 7, 10, 0, 2, L"", {L"M:3{SPARE}"}},
    {"Assigned_Only_Variables", &Use_Named, 7, 19, 0, 2, L"", {L"M:6{Lone}"}},
    {"Whole_Word_After_The_Colon_Equals", &Use_Named, 7, 0, 1, 0, L"strSQL", {L"M:6", L"M:13", L"M:14"}},
    {"Whole_Word_In_The_Module", &Use_Named, 7, 0, 1, 1, L"EXCEL_PASSWORD", {L"M:9", L"M:2"}},
};
INSTANTIATE_TEST_SUITE_P(Named_Arguments, Use_Kind, ::testing::ValuesIn(Use_Named_Cases), Use_Name);

const Use_Case Use_One_Line_Cases[] = {
    {"Unused_Types", &Use_One_Line, 12, 22, 0, 2, L"", {L"M:4{Spare4}"}},
    {"Unused_Enums", &Use_One_Line, 12, 23, 0, 2, L"", {L"M:6{Idle}"}},
    {"Type_Blocks", &Use_One_Line, 12, 9, 0, 1, L"",
     {L"M:2{Byte8}", L"M:3{Byte16}", L"M:4{Spare4}", L"M:7{Pair}", L"M:8", L"M:9", L"M:10"}},
    {"Enum_Blocks", &Use_One_Line, 12, 17, 0, 1, L"", {L"M:5{Side}", L"M:6{Idle}"}},
};
INSTANTIATE_TEST_SUITE_P(One_Line_Blocks, Use_Kind, ::testing::ValuesIn(Use_One_Line_Cases), Use_Name);

const Use_Case Use_Twin_Cases[] = {
    {"Unused_Arguments", &Use_Twin, 10, 21, 0, 2, L"", {L"M:5{spare}"}},
    {"Unused_Constants", &Use_Twin, 10, 10, 0, 2, L"", {L"M:3{SPARE_SIZE}"}},
    {"Unused_Variables", &Use_Twin, 10, 7, 0, 2, L"", {L"M:9{unread}"}},
};
INSTANTIATE_TEST_SUITE_P(Twin_Headers, Use_Kind, ::testing::ValuesIn(Use_Twin_Cases), Use_Name);

const Use_Case Use_Api_Cases[] = {
    {"Unused_Enums", &Use_Api, 22, 23, 0, 2, L"", {L"M:15{Spare_E}"}},
    {"Unused_Types", &Use_Api, 22, 22, 0, 2, L"", {L"M:12{SPARE_T}"}},
};
INSTANTIATE_TEST_SUITE_P(Declare_Types, Use_Kind, ::testing::ValuesIn(Use_Api_Cases), Use_Name);

const Use_Case Use_Again_Cases[] = {
    {"Unused_Variables", &Use_Again, 8, 7, 0, 2, L"", {L"M:2{nSpare}", L"M:4{nCount}"}},
    {"Unused_Variables_Of_The_Module", &Use_Again, 8, 7, 0, 1, L"", {L"M:2{nSpare}", L"M:4{nCount}"}},
    {"Assigned_Only_Variables", &Use_Again, 8, 19, 0, 2, L"", {L"M:4{nSpare}"}},
    {"Unused_Constants", &Use_Again, 8, 10, 0, 2, L"", {L"M:17{LIMIT}"}},
};
const Use_Case Use_Parts_Cases[] = {
    {"Unused_Variables", &Use_Parts, 7, 7, 0, 2, L"", {L"M:2{mSpare}"}},
    {"Unused_Constants", &Use_Parts, 7, 10, 0, 2, L"", {}},
};
INSTANTIATE_TEST_SUITE_P(Statements_Of_One_Line, Use_Kind, ::testing::ValuesIn(Use_Parts_Cases), Use_Name);

INSTANTIATE_TEST_SUITE_P(Statements_Written_Again, Use_Kind, ::testing::ValuesIn(Use_Again_Cases), Use_Name);

const Use_Case Use_Long_Cases[] = {
    {"Unused_Variables", &Use_Long, 8, 7, 0, 2, L"", {L"M:7{Spare}"}},
    {"Unused_Constants", &Use_Long, 8, 10, 0, 2, L"", {}},
    {"Assigned_Only_Variables", &Use_Long, 8, 19, 0, 2, L"", {}},
    {"Local_Variable_Uses", &Use_Long, 8, 16, 0, 2, L"",
     {L"M:8{n,t}", L"M:9{TOTAL,n}", L"M:10{t}", L"M:11{Total}"}},
};
INSTANTIATE_TEST_SUITE_P(Names_Long_And_Marked, Use_Kind, ::testing::ValuesIn(Use_Long_Cases), Use_Name);

const Use_Case Use_Repeat_Cases[] = {
    {"Unused_Variables", &Use_Repeat, 5, 7, 0, 2, L"", {L"M:17{z}"}},
    {"Assigned_Only_Variables", &Use_Repeat, 5, 19, 0, 2, L"", {L"M:4{y}", L"M:2{mCount}"}},
};
INSTANTIATE_TEST_SUITE_P(Names_Used_Again, Use_Kind, ::testing::ValuesIn(Use_Repeat_Cases), Use_Name);

// A use finds its definition under the key the definition's scope gives, as text: a name written
// in other letters' case or width, a public variable named through its module, a module variable, a
// local; the uses of one procedure's local are no uses of another's of the same name.
const std::wstring Use_Keys_N = LR"(Option Explicit
Public Shared As Long
Public Spare As Long
Private Hidden As Long
Private Kept As Long
Sub T()
    Dim ｗｉｄｅ As Long, i As Long
    WIDE = Kept
    Dim local1 As Long
End Sub
Sub U()
    Dim i As Long, j As Long
    Debug.Print j
End Sub)";
const std::wstring Use_Keys_M = LR"(Option Explicit
Sub S()
    N.Shared = 2
    Debug.Print n.sHARED; N.Kept
End Sub)";

class Use_Keys : public qs::Src_Fixture {};

TEST_F(Use_Keys, A_Use_Finds_Its_Definition_As_Text_Under_The_Scope_Of_The_Definition) {
    p.Module(L"M", Use_Keys_M);
    p.Module(L"N", Use_Keys_N);
    Run(L"M", 3, 7, 0, 2, L"");
    EXPECT_EQ(Hits(), (std::vector<std::wstring>{L"N:3{Spare}", L"N:4{Hidden}", L"N:7{i}", L"N:9{local1}", L"N:12{i}"}))
        << View();
}

// The usage pass reads each member over the lines the definition pass found for it: members of the
// same name in two modules, a property's Get and Let apart, and a module that only the usage pass
// reads (a Public definition searched from its own module is looked for in every module).
const std::wstring Use_Lines_M = LR"(Option Explicit
Public Shared As Long
Property Get Value() As Long
    Dim g As Long
    Value = g + FromN
End Property
Property Let Value(ByVal v As Long)
    Dim l As Long
    Shared = v
End Property
Sub S()
    Dim unusedM As Long
End Sub)";
const std::wstring Use_Lines_N = LR"(Option Explicit
Public FromN As Long
Public Spare As Long
Sub T()
    Debug.Print 1
    Debug.Print 2
    Debug.Print 3
    Debug.Print 4
    Debug.Print 5
    Debug.Print 6
    Debug.Print 7
    Debug.Print 8
End Sub
Sub S()
    Dim a As Long, unusedN As Long
    a = M.Shared
End Sub)";

struct Use_Lines_Case {
    const char* name;
    const wchar_t* module;  // the caret's
    long line, kind, scope;
    std::vector<std::wstring> hits;
};
void PrintTo(const Use_Lines_Case& c, std::ostream* os) { *os << c.name; }

class Use_Lines : public qs::Src_Fixture, public ::testing::WithParamInterface<Use_Lines_Case> {};

TEST_P(Use_Lines, The_Usage_Pass_Reads_Each_Member_Over_Its_Own_Lines) {
    const Use_Lines_Case& c = GetParam();
    p.Module(L"M", Use_Lines_M);
    p.Module(L"N", Use_Lines_N);
    Run(c.module, c.line, c.kind, 0, c.scope, L"");
    EXPECT_EQ(Hits(), c.hits) << View();
    // Each row shows the text of its line.
    for (const std::wstring& r : Records()) {
        if (r.back() != L'R') continue;
        const auto f = vb::Split(r, L"\t");
        const long key = vb::CLng(f[4]);
        EXPECT_EQ(f[5], std::wstring(p.Code(f[1])->Lines(key / 100 + key % 100, 1))) << vb::To_Utf8(r);
    }
}

const Use_Lines_Case Use_Lines_Cases[] = {
    {"Project", L"M", 12, 7, 2, {L"M:12{unusedM}", L"M:8{l}", L"N:3{Spare}", L"N:15{unusedN}"}},
    {"Module_Whose_Publics_Are_Used_Elsewhere", L"N", 15, 7, 1, {L"N:15{unusedN}", L"N:3{Spare}"}},
    {"Module_With_Properties", L"M", 12, 7, 1, {L"M:12{unusedM}", L"M:8{l}"}},
    {"Assigned_Only", L"M", 12, 19, 2, {L"N:15{a}"}},
    {"Public_Variable_Uses", L"N", 15, 14, 2, {L"N:16{M.Shared}", L"M:5{FromN}", L"M:9{Shared}"}},
};
INSTANTIATE_TEST_SUITE_P(Member_Lines, Use_Lines, ::testing::ValuesIn(Use_Lines_Cases),
                         [](const ::testing::TestParamInfo<Use_Lines_Case>& i) { return std::string(i.param.name); });

// A statement of one line is reported with its text as the search reads it: a numeric line label
// is cut off, a line label that is a name (which no statement loses) and a named argument stay.
const std::wstring Use_Label = LR"(Option Explicit
Private nRows As Long
Sub L()
10: nRows = nRows + 1
Again: nRows = 2
    Debug.Print Format(nRows, format:="0")
End Sub)";

class Use_Label_Text : public qs::Src_Fixture {};

TEST_F(Use_Label_Text, A_Reported_Line_Loses_Only_A_Numeric_Label) {
    p.Module(L"M", Use_Label);
    Run(L"M", 4, 15, 0, 1, L"");
    std::vector<std::wstring> texts;
    for (const std::wstring& r : Records())
        if (r.back() == L'R') texts.push_back(vb::Split(r, L"\t")[5]);
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"nRows = nRows + 1", L"Again: nRows = 2",
                                                L"    Debug.Print Format(nRows, format:=\"0\")"}))
        << View();
}

// A whole-word replace rewrites the value of a named argument with the other uses of the name, and
// leaves a name that only ends in it ("sqlstatement") and the argument's own name alone.
class Use_Rep : public qs::Src_Fixture {};

TEST_F(Use_Rep, Whole_Word_Replace_Rewrites_A_Named_Arguments_Value) {
    p.Module(L"M", Use_Named);
    Frm_Search& f = Run(L"M", 7, 0, 1, 0, L"strSQL");
    ASSERT_EQ(Srch::Src_Slt_Inf.Current().HitCnt, 3) << View();
    Srch::MMn_RepWrd = {L"sqlText"};
    Srch::MMn_RepAcc = true;
    f.Rep_Word();
    auto cm = p.Code(L"M");
    EXPECT_EQ(std::wstring(cm->Lines(6, 1)), L"    Dim Only As Long, Lone As Long, sqlText As String");
    EXPECT_EQ(std::wstring(cm->Lines(13, 1)), L"    sqlText = \"SELECT 1\"");
    EXPECT_EQ(std::wstring(cm->Lines(14, 1)), L"    Run sqlstatement:=sqlText, other:=1");
}

}  // namespace
