// The definition pass on small projects: the records it writes for declarations, procedures,
// comments, continuations, labels, events and metrics.
#include "tests/analysis/Anl_Fixture.h"

namespace {

using namespace Mod_Ref;
using V = std::vector<std::wstring>;

class Pass_Test : public qa::Anl_Fixture {};

TEST_F(Pass_Test, Declarations_Give_Module_API_Definition_And_Object_Records) {
    qa::Prj_Bld p;
    p.Module(L"Module1", LR"(
Option Explicit
'■ 概要：売上の集計
Private Declare PtrSafe Function GetTickCount Lib "kernel32" () As Long
' sleeps
Public Declare Sub Sleep Lib "kernel32" (ByVal ms As Long)
Declare Function Old Lib "x" Alias "y" (ByVal a As Long) As Long
Dim a As Long, b(1 To 3) As String
Public Const MAX_N = 10 ' the most
Private WithEvents App As Application
Public Event Changed(ByVal n As Long)
Public Type Point
    X As Long
End Type
Private m_Obj As Class1

Public Sub Main()
End Sub)")
        .Class(L"Class1", L"")
        .Open();
    ASSERT_TRUE(Get_Pgm_Inf(false));

    const Mdl_Ent& e = Entry(L"Module1");
    EXPECT_EQ(e.Mdl, L"Module1\t1\t売上の集計\t");
    EXPECT_EQ(Items(e.Mem), (V{
                                L"GetTickCount\tModule1\t4\t2\t2\t概要：売上の集計\t3\t0\t0\t0\t0\t0",
                                L"Sleep\tModule1\t4\t1\t1\tsleeps\t5\t0\t0\t0\t0\t0",
                                L"Old\tModule1\t4\t1\t2\tsleeps\t6\t0\t0\t0\t0\t0",
                                L"%Declare\tModule1\t\t\t\t\t1\t12\t2\t0\t0\t0",
                                L"Main\tModule1\t1\t1\t\t\t15\t2\t0\t1\t0\t0",
                            }));
    EXPECT_EQ(Items(e.Def), (V{
                                L"a\t2\t5\tLong\t\t\t\tModule1\t7",
                                L"b\t2\t5\tString\t(1 To 3)\t\t\tModule1\t7",
                                L"MAX_N\t1\t6\t\t\t10\tthe most\tModule1\t8",
                                L"App\t2\t9\tApplication\t\t\t\tModule1\t9",
                                L"Changed\t1\tE\tEvent\t\t(ByVal n As Long)\t\tModule1\t10",
                                L"Point\t1\t8\tType\t\t\t\tModule1\t11",
                                L"m_Obj\t2\tV\tClass1\t\t\t\tModule1\t14",
                            }));
    EXPECT_EQ(Items(e.InV), V{L"m_Obj\tModule1\t2\t1\tV\tClass1"});
    EXPECT_EQ(Items(e.Ctl), V{L"App"});
    EXPECT_EQ(e.RCd, L"#Main\r\n");
    EXPECT_EQ(e.CCd.Text().substr(0, 26), L"Option Explicit'■ 概要：売上の集計");

    // The current-record accessors read the records back.
    ASSERT_TRUE(Set_Mem_Fld(L"Module1", L"Main"));
    EXPECT_EQ(MRf_MemKnd, L"1");
    EXPECT_EQ(MRf_MemLin, 15);
    EXPECT_EQ(MRf_CodCnt, 2);
    EXPECT_EQ(MRf_BlkCnt, 1);
    Set_VCs_Inf(e.Def.Item(2));
    EXPECT_EQ(MRf_DefNam, L"b");
    EXPECT_EQ(MRf_DefBnd, L"(1 To 3)");
    EXPECT_EQ(MRf_StmLin, 7);
    ASSERT_TRUE(Set_Mdl_Fld(L"Module1"));
    EXPECT_EQ(MRf_MdlDsc, L"売上の集計");
    ASSERT_TRUE(MRf_VBComp);
    EXPECT_EQ(MRf_VBComp->Name(), L"Module1");
}

TEST_F(Pass_Test, Procedures_Of_Every_Kind_Give_Their_Kind_Scope_Lines_And_Returned_Class) {
    qa::Prj_Bld p;
    p.Class(L"Class1", LR"(
Private mValue As Long

' 説明：the value
Public Property Get Value() As Long
    Value = mValue
End Property

Public Property Let Value(ByVal v As Long)
    mValue = v
End Property

Public Property Set Obj(ByVal o As Object)
End Property

Friend Function Make() As Class1
End Function

Private Static Function Counter() As Long
    Counter = Counter + 1
End Function

Static Sub Tick()
End Sub

Private Sub Class_Initialize()
End Sub)")
        .Open();
    ASSERT_TRUE(Get_Pgm_Inf(false));

    const Mdl_Ent& e = Entry(L"Class1");
    EXPECT_EQ(e.Mdl, L"Class1\t2\t\t");
    EXPECT_EQ(Items(e.Mem), (V{
                                L"%Declare\tClass1\t\t\t\t\t1\t1\t0\t0\t0\t0",
                                L"Value(Get)\tClass1\t3\t1\t1\tthe value\t2\t3\t1\t1\t0\t0",
                                L"Value(Let)\tClass1\t3\t1\t2\t\t7\t3\t0\t1\t0\t0",
                                L"Obj(Set)\tClass1\t3\t1\t3\t\t11\t2\t0\t1\t0\t0",
                                L"Make\tClass1\t2\t3\t\t\t14\t2\t0\t1\t0\t0",
                                L"Counter\tClass1\t2\t2\t\t\t17\t3\t0\t1\t0\t0",
                                L"Tick\tClass1\t1\t1\t\t\t21\t2\t0\t1\t0\t0",
                                L"Class_Initialize\tClass1\t1\t2\t\t\t24\t2\t0\t1\t0\t0",
                            }));
    EXPECT_EQ(e.RCd, L"#Value(Get)\r\n00004Value = mValue\r\n#Value(Let)\r\n00003mValue = v\r\n#Obj(Set)\r\n#Make\r\n"
                     L"#Counter\r\n00003Counter = Counter + 1\r\n#Tick\r\n#Class_Initialize\r\n");
    // A Function returning a class of the project is an object-variable source.
    EXPECT_EQ(Items(e.InV), V{L"Make\tClass1\t3\t1\tF\tClass1"});
}

TEST_F(Pass_Test, Statements_Are_Recorded_Once_At_Their_First_Line_With_Labels_And_Metrics_Counted) {
    qa::Prj_Bld p;
    p.Module(L"Module2", LR"(
Sub Work()
    Dim n As Long: n = 1
    x = 1 + _
        2 + _
        3
10  If n > 0 Then
        Do While n < 3
            n = n + 1
        Loop
    ElseIf n < 0 Then
        If n = -1 Then n = 0
    Else
        Select Case n
            Case 1
                s = "a: b"
        End Select
    End If
    With Me
    End With
Retry:
    #If VBA7 Then
    #End If
    Rem done
End Sub)")
        .Open();
    ASSERT_TRUE(Get_Pgm_Inf(false));

    const Mdl_Ent& e = Entry(L"Module2");
    EXPECT_EQ(e.Mem.Item(L"Work"), L"Work\tModule2\t1\t1\t\t\t1\t24\t0\t0\t4\t2");
    EXPECT_EQ(e.RCd, L"#Work\r\n"
                     L"00002Dim n As Long\r\n"
                     L"00002n = 1\r\n"
                     L"00003x = 1 + 2 + 3\r\n"
                     L"00006If n > 0 Then\r\n"
                     L"00007Do While n < 3\r\n"
                     L"00008n = n + 1\r\n"
                     L"00009Loop\r\n"
                     L"00010ElseIf n < 0 Then\r\n"
                     L"00011If n = -1 Then n = 0\r\n"
                     L"00013Select Case n\r\n"
                     L"00015s = \"????\"\r\n"
                     L"00018With Me\r\n"
                     L"00019End With\r\n"
                     L"00020Retry:\r\n"
                     L"00021#If VBA7 Then\r\n"
                     L"00022#End If\r\n"
                     L"00023Rem done\r\n");  // "Rem" is code
}

// The statements that may hold a comment, several statements or a numeric label are cut as such;
// the others go to the statement text as they stand.
TEST_F(Pass_Test, Comments_Colons_And_Numeric_Labels_Are_Cut_Other_Statements_Kept_Whole) {
    qa::Prj_Bld p;
    p.Module(L"Module4", L"Sub Mixed()\n    s = \"it's\": t = 1\n    u = \"don't\" ' note\n    .5 x = 1\n"
                         L"    -1 y = 2\n    v = a:b\n\tw = 1\n    .Value = 2\n    If w Then\nEnd Sub")
        .Open();
    ASSERT_TRUE(Get_Pgm_Inf(false));

    const Mdl_Ent& e = Entry(L"Module4");
    EXPECT_EQ(e.RCd, L"#Mixed\r\n"
                     L"00002s = \"????\"\r\n"
                     L"00002t = 1\r\n"
                     L"00003u = \"don't\"\r\n"
                     L"00004x = 1\r\n"
                     L"00005y = 2\r\n"
                     L"00006v = a:b\r\n"
                     L"00007\tw = 1\r\n"
                     L"00008.Value = 2\r\n"
                     L"00009If w Then\r\n");
    EXPECT_EQ(e.Mem.Item(L"Mixed"), L"Mixed\tModule4\t1\t1\t\t\t1\t10\t0\t0\t1\t1");
}

// A line is taken whole unless it holds an apostrophe or a colon: the look for them reads the line in
// blocks, so one sits at each place of statements of every length up to past two blocks.
TEST_F(Pass_Test, Comments_And_Separators_Are_Found_At_Every_Place_In_A_Line) {
    std::wstring code = L"Sub Places()\n", want = L"#Places\r\n";
    long line = 1;
    const auto put = [&](const std::wstring& text, std::initializer_list<std::wstring> kept) {
        code += L"    " + text + L"\n";
        std::wstring at = std::to_wstring(++line);
        at.insert(0, 5 - at.size(), L'0');
        for (const std::wstring& k : kept) want += at + k + L"\r\n";
    };
    for (size_t len = 2; len <= 36; ++len)
        for (size_t at = 1; at < len; ++at) {
            const std::wstring before = L"x" + std::wstring(at - 1, L'y');
            put(before + L"'" + std::wstring(len - at - 1, L'c'), {before});
        }
    for (size_t n = 0; n <= 20; ++n) {  // each part trimmed
        const std::wstring first = n ? L"x = " + std::wstring(n, L'y') : L"x =";
        put(first + L": z = 1", {first, L"z = 1"});
        put(first + L": z = 1 + 2 + 3 + 4 + 5", {first, L"z = 1 + 2 + 3 + 4 + 5"});
    }
    qa::Prj_Bld p;
    p.Module(L"Module5", code + L"End Sub").Open();
    ASSERT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(Entry(L"Module5").RCd->Text(), want);
}

// A line ending in " _" goes on in the next line, however short that line is: a line of a lone "_"
// continues the statement when the text before it ends in a blank, and an empty line ends it.
TEST_F(Pass_Test, Continuations_Hold_Across_Short_And_Empty_Lines) {
    qa::Prj_Bld p;
    p.Module(L"Module3", LR"(
Sub Cont()
    x = 1 + _
_
    2
    y = a_
_
    z = 3 _

    w = 4 _
    _
    + 5
End Sub)")
        .Open();
    ASSERT_TRUE(Get_Pgm_Inf(false));

    const Mdl_Ent& e = Entry(L"Module3");
    EXPECT_EQ(e.RCd, L"#Cont\r\n"
                     L"00002x = 1 + 2\r\n"
                     L"00005y = a_\r\n"
                     L"00006_\r\n"
                     L"00007z = 3\r\n"
                     L"00009w = 4 + 5\r\n");
    EXPECT_EQ(e.Mem.Item(L"Cont"), L"Cont\tModule3\t1\t1\t\t\t1\t12\t0\t0\t0\t0");  // every line is code
}

TEST_F(Pass_Test, Decisions_And_Nesting_Count_Block_Statements_Only) {
    struct Case {
        const char* name;
        V statements;
        long decisions, maxNest;
    } cases[] = {
        {"one-line If", {L"If a Then b = 1"}, 1, 0},
        {"block If", {L"If a Then", L"End If"}, 1, 1},
        {"nested loops", {L"For i = 1 To 2", L"While x", L"Wend", L"Next"}, 2, 2},
        {"Do counts one level", {L"Do", L"Loop"}, 1, 1},
        {"stray ends stay at 0", {L"End If", L"Loop", L"If a Then", L"End If"}, 1, 1},
        {"case counts", {L"select case x", L"end select"}, 0, 0},
        {"Then only as the last word", {L"If aThen", L"If a Then b", L"If a Then", L"End If"}, 3, 1},
    };
    for (const Case& c : cases) {
        MRf_DecCnt = MRf_CurNst = MRf_MaxNst = 0;
        for (const std::wstring& s : c.statements) Chk_Metrics(s);
        EXPECT_EQ(MRf_DecCnt, c.decisions) << c.name;
        EXPECT_EQ(MRf_MaxNst, c.maxNest) << c.name;
    }
}

// In a procedure the statement after a line label is counted as well, whatever blanks stand between.
TEST_F(Pass_Test, Block_Statements_After_Line_Labels_Count_In_The_Procedure) {
    qa::Prj_Bld p;
    p.Module(L"Module6", L"Sub Lbl()\nL1:   For i = 1 To 2\nL2: If i Then\n        x = 1\nL3:    End If\n"
                         L"    Next\n    If i Then\n    End If\nEnd Sub")
        .Open();
    ASSERT_TRUE(Get_Pgm_Inf(false));
    // nine lines of code, three decisions, two deep
    EXPECT_EQ(Entry(L"Module6").Mem.Item(L"Lbl"), L"Lbl\tModule6\t1\t1\t\t\t1\t9\t0\t0\t3\t2");
}

TEST_F(Pass_Test, Event_Procedures_Of_Controls_Sheets_Forms_Shapes_And_Prefixes) {
    qa::Prj_Bld p;
    p.Book(LR"(
Private Sub Workbook_Open()
End Sub)")
        .Sheet(L"Sheet1", L"Sales", LR"(
Private Sub CommandButton1_Click()
End Sub
Private Sub Worksheet_Change(ByVal Target As Range)
End Sub
Sub Evt_Refresh()
End Sub
Sub Refresh_Evt()
End Sub
Sub Macro1()
End Sub
Function Calc_Value() As Long
End Function)",
               {L"CommandButton1"})
        .Sheet(L"Sheet2", L"Sheet2", L"")
        .Shape(L"Sales", L"Book1.xlsm!Sheet1.Macro1")
        .Shape(L"Sales", L"")
        .Module(L"Module1", LR"(
Sub Auto_Open()
End Sub
Sub ShapeMacro()
End Sub
Sub Helper_()
End Sub)")
        .Shape(L"Sheet2", L"ShapeMacro")
        .Form(L"UserForm1", LR"(
Private Sub btnOK_Click()
End Sub
Private Sub UserForm_Initialize()
End Sub)",
              {{L"CommandButton", L"btnOK", L"OK"}})
        .Open();
    ASSERT_TRUE(Get_Pgm_Inf(false));

    auto kinds = [](const std::wstring& module) {
        V out;
        for (const std::wstring& rec : Entry(module).Mem) {
            size_t t1 = rec.find(L'\t'), t2 = rec.find(L'\t', t1 + 1), t3 = rec.find(L'\t', t2 + 1);
            out.push_back(rec.substr(0, t1) + L"=" + rec.substr(t2 + 1, t3 - t2 - 1));
        }
        return out;
    };
    EXPECT_EQ(kinds(L"ThisWorkbook"), (V{L"%Declare=", L"Workbook_Open=0"}));
    EXPECT_EQ(kinds(L"Sheet1"), (V{L"%Declare=", L"CommandButton1_Click=0", L"Worksheet_Change=0", L"Evt_Refresh=0",
                                   L"Refresh_Evt=1", L"Macro1=0", L"Calc_Value=2"}));
    EXPECT_EQ(kinds(L"Module1"), (V{L"%Declare=", L"Auto_Open=0", L"ShapeMacro=0", L"Helper_=1"}));
    EXPECT_EQ(kinds(L"UserForm1"), (V{L"%Declare=", L"btnOK_Click=0", L"UserForm_Initialize=0"}));

    EXPECT_EQ(Entry(L"ThisWorkbook").Mdl, L"ThisWorkbook\t71\tBook1\tBook1");
    EXPECT_EQ(Entry(L"Sheet1").Mdl, L"Sheet1\t72\tSales\tSales");
    EXPECT_EQ(Entry(L"Sheet2").Mdl, L"Sheet2\t72\t\tSheet2");  // tab name = code name: no description
    EXPECT_EQ(Items(Entry(L"Sheet1").Ctl), (V{L"WorkSheet", L"CommandButton1"}));
    EXPECT_EQ(Items(Entry(L"UserForm1").Ctl), (V{L"UserForm", L"btnOK\tCommandButton\t\tOK\t"}));
    EXPECT_EQ(Entry(L"Sheet2").CCd, L"");
}

TEST_F(Pass_Test, Control_Texts_With_Tabs_Keep_Five_Fields_In_Place) {
    struct Case {
        const wchar_t* control;
        const wchar_t* property;
        std::wstring value, expected;  // the control's record
    } cases[] = {
        {L"c1", L"Text", L"a\tb", L"c1\tTextBox\ta b\t\t"},
        {L"c2", L"Caption", L"\tOK\t", L"c2\tTextBox\t\t OK \t"},
        {L"c3", L"Tag", L"x\ty\tz", L"c3\tTextBox\t\t\tx y z"},
    };
    qa::Prj_Bld p;
    p.Form(L"UserForm1", L"", {{L"TextBox", L"c1", L""}, {L"TextBox", L"c2", L""}, {L"TextBox", L"c3", L""}}).Open();
    auto designer = p.prj->VBComponents()->Find(L"UserForm1")->Designer();
    for (const Case& c : cases) designer->Item(c.control)->Set_Property(c.property, c.value);
    ASSERT_TRUE(Get_Pgm_Inf(false));
    for (const Case& c : cases)
        EXPECT_EQ(Entry(L"UserForm1").Ctl.Item(c.control), c.expected) << "case " << (&c - cases);
}

// A module record read into the module fields: its first four fields, whatever their lengths and
// whatever the fields held; a record of fewer fields leaves the fields after its last as they were,
// and what follows a fourth is not a field.
TEST_F(Pass_Test, A_Module_Record_Sets_Its_Four_Fields_And_Leaves_The_Ones_It_Lacks) {
    struct Case {
        std::wstring record;
        V fields;  // name, kind, description, display name
    } cases[] = {
        {L"Module_With_A_Long_Name\t1\tSome description\tDisplay", {L"Module_With_A_Long_Name", L"1", L"Some description", L"Display"}},
        {L"M\t2\t\t", {L"M", L"2", L"", L""}},  // shorter than before: nothing of the last is left
        {L"Sheet1\t100\tDesc\tSheet (1)\textra\tmore", {L"Sheet1", L"100", L"Desc", L"Sheet (1)"}},
        {L"Class1\t2", {L"Class1", L"2", L"Desc", L"Sheet (1)"}},
        {L"", {L"", L"2", L"Desc", L"Sheet (1)"}},
        {L"\t\t\t", {L"", L"", L"", L""}},
    };
    for (const Case& c : cases) {
        Set_Mdl_Inf(c.record);
        EXPECT_EQ((V{MRf_MdlNam, MRf_MdlKnd, MRf_MdlDsc, MRf_DspNam}), c.fields) << "case " << (&c - cases);
    }
}

TEST_F(Pass_Test, Descriptions_Follow_The_Comment_Keywords) {
    qa::Prj_Bld p;
    p.Module(L"Module1", LR"(
' module note
Dim x As Long
' 説明：later note
Dim y As Long

' 概要：
' the text
Sub A()
End Sub

' first
' second
Sub B()
End Sub

' first
Sub C()
    ' 処理内容：the work
    ' more
End Sub

Sub D()
    ' 概要：
End Sub)")
        .Module(L"Module2", LR"(
'*** Module two ***
Option Explicit
Sub E()
End Sub)")
        .Open();
    ASSERT_TRUE(Get_Pgm_Inf(false));

    auto dsc = [](const std::wstring& module, const std::wstring& member) {
        EXPECT_TRUE(Set_Mem_Fld(module, member)) << std::string(member.begin(), member.end());
        return MRf_MemDsc;
    };
    EXPECT_EQ(dsc(L"Module1", L"A"), L"the text");
    EXPECT_EQ(dsc(L"Module1", L"B"), L"first");
    EXPECT_EQ(dsc(L"Module1", L"C"), L"the work");
    EXPECT_EQ(dsc(L"Module1", L"D"), L"概要：");  // a keyword line left open falls back to the first comment
    // A Dim after the first comment drops it; the later keyword comment sets the description.
    EXPECT_EQ(Entry(L"Module1").Mdl, L"Module1\t1\tlater note\t");
    // "Option" fixes the comment above it.
    EXPECT_EQ(Entry(L"Module2").Mdl, L"Module2\t1\tModule two\t");

    // Without keywords the first comment line is the description.
    Mod_SysInf::SysInfA.MemCC = L"";
    MRf_FulChk = true;
    ASSERT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(dsc(L"Module1", L"A"), L"概要：");
    EXPECT_EQ(dsc(L"Module1", L"C"), L"first");
}

// The decoration characters as the setting stands at each analysis, and for a comment read apart
// from one after it.
TEST_F(Pass_Test, Descriptions_Lose_The_Decoration_Characters_The_Setting_Names_When_They_Are_Read) {
    qa::Prj_Bld p;
    p.Module(L"Module1", L"'*** Module one ***\nOption Explicit\n' == first ==\nSub A()\nEnd Sub").Open();
    Mod_SysInf::SysInfA.DelCH = L"*";
    ASSERT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(Entry(L"Module1").Mdl, L"Module1\t1\tModule one\t");
    EXPECT_TRUE(Set_Mem_Fld(L"Module1", L"A"));
    EXPECT_EQ(MRf_MemDsc, L"== first ==");

    Mod_SysInf::SysInfA.DelCH = L"=";
    MRf_FulChk = true;
    ASSERT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(Entry(L"Module1").Mdl, L"Module1\t1\t*** Module one ***\t");
    EXPECT_TRUE(Set_Mem_Fld(L"Module1", L"A"));
    EXPECT_EQ(MRf_MemDsc, L"first");

    // A comment read on its own after the analysis takes the setting as it stands then.
    Mod_SysInf::SysInfA.DelCH = L"#";
    MRf_MemDsc.clear();
    MRf_PDsPnd.clear();
    MRf_PDsFix = false;
    MRf_StmTxt = L"' ## note ## = kept";
    Get_Mem_CTx();
    EXPECT_EQ(MRf_PDsPnd, L"note  = kept");
}

// Once the description is settled, the comment lines after it are only counted; a comment line going
// on in the next one counts both.
TEST_F(Pass_Test, Comment_Lines_After_The_Description_Count_As_Comments) {
    qa::Prj_Bld p;
    p.Module(L"Module7", L"Sub Notes()\n    ' 処理内容：the work\n    x = 1\n    ' more\n    ' again _\n"
                         L"      continued\n    '\nEnd Sub")
        .Open();
    ASSERT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(Entry(L"Module7").Mem.Item(L"Notes"), L"Notes\tModule7\t1\t1\t\tthe work\t1\t3\t5\t0\t0\t0");
    EXPECT_EQ(Entry(L"Module7").RCd, L"#Notes\r\n00003x = 1\r\n");
}

TEST_F(Pass_Test, Lines_Outside_Every_Procedure_And_Modules_Without_Code) {
    qa::Prj_Bld p;
    p.Module(L"Module1", LR"(
Sub A()
    ' 概要：a note
End Sub)")
        .Module(L"Module2", L"Declare Sub Beep Lib \"k\" ()\nDim x As Long\n\n\n")  // blank lines below the declarations
        .Module(L"Module3", L"\n\n\n\n")                                             // blank lines only
        .Open();
    ASSERT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(Items(Entry(L"Module2").Mem), (V{L"Beep\tModule2\t4\t1\t1\t\t1\t0\t0\t0\t0\t0",
                                            L"%Declare\tModule2\t\t\t\t\t1\t2\t0\t0\t0\t0"}));
    // Descriptions of one module never reach the next one.
    EXPECT_EQ(Entry(L"Module1").Mem.Item(L"A"), L"A\tModule1\t1\t1\t\ta note\t1\t2\t1\t0\t0\t0");
    EXPECT_EQ(Entry(L"Module3").Mdl, L"Module3\t1\t\t");
    EXPECT_EQ(Items(Entry(L"Module3").Mem), V{L"%Declare\tModule3\t\t\t\t\t1\t0\t0\t0\t0\t0"});
}

}  // namespace
