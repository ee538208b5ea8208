// The reference pass on small projects: the reference records of each module, the procedure marks,
// AddressOf names, the cursor over the records and the removal of a module while the passes run.
#include <algorithm>
#include <tuple>

#include "analysis/Mod_Ref.h"
#include "core/Mod_Main_Sta.h"
#include "platform/vbe/Vbe_Sim.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Timer.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Clock.h"
#include "tests/analysis/Anl_Fixture.h"

namespace {

using namespace Mod_Ref;

struct Ref_Case;

class Ref_Test : public qa::Anl_Fixture {
protected:
    void SetUp() override {
        qa::Anl_Fixture::SetUp();
        // The keywords the pass rejects before any look-up (the keyword file's words).
        for (const wchar_t* kw : {L"Call", L"Dim", L"As", L"Long", L"String", L"Object", L"Set", L"New", L"If",
                                  L"Then", L"Else", L"End", L"Sub", L"Function", L"Exit", L"On", L"Error", L"GoTo",
                                  L"With", L"For", L"To", L"Next", L"MsgBox", L"Debug", L"Print", L"ByVal"})
            Mod_Main::MMn_KWdDic[1].Add(kw, L"+");
    }
    static std::wstring Ref(const std::wstring& module) {
        const auto t = MRf_RefTbl.Find(module);
        return t ? std::wstring(t->View()) : L"(none)";
    }
    // Analyses "Lib" (its code `lib`), "Module1" and, when the case has one, "Class1", and compares the
    // reference texts of Module1 and Class1 with the case's.
    static void Chk_Ref_Case(const Ref_Case& c, std::wstring_view lib);
};

// A module "Lib" with public members that the cases call.
constexpr std::wstring_view Lib_Code = LR"(
Public Sub Fetch()
End Sub
Public Sub Save(ByVal v As Long)
End Sub
Public Sub Main()
End Sub
Public Sub Log(ByVal s As String)
End Sub)";

struct Ref_Case {
    const char* name;
    std::wstring_view caller;  // the code of module "Module1"
    std::wstring_view cls;     // the code of class "Class1" ("" = no class)
    std::wstring expected;     // Module1's reference text
    std::wstring expectedCls = L"";
};

void Ref_Test::Chk_Ref_Case(const Ref_Case& c, std::wstring_view lib) {
    Int_Anl_Res(true);
    qa::Prj_Bld p;
    p.Module(L"Lib", lib).Module(L"Module1", c.caller);
    if (!c.cls.empty()) p.Class(L"Class1", c.cls);
    p.Open();
    ASSERT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(Ref(L"Module1"), c.expected);
    if (!c.cls.empty()) {
        EXPECT_EQ(Ref(L"Class1"), c.expectedCls);
    }
}

TEST_F(Ref_Test, Reference_Records_Of_Small_Projects) {
    const Ref_Case cases[] = {
        {"qualified and unqualified calls, lines counted from the procedure's first line",
         LR"(
Public Sub Main()
    Dim x As Long
    Call Lib.Save(x)
    Fetch
    Call Fetch: Fetch
    x = Helper(1) + Helper(2)
End Sub
Private Function Helper(ByVal n As Long) As Long
    Helper = n
End Function)",
         L"",
         L"%Module1.Main#Lib.Save|00003N%Module1.Main#Lib.Fetch|00004 00005N%Module1.Main#Module1.Helper|00006N"},
        {"the module's own member goes before a public one elsewhere; a private one elsewhere is never taken",
         LR"(
Public Sub Main()
    Save 1
    Work
End Sub
Private Sub Save(ByVal v As Long)
End Sub)",
         LR"(
Private Sub Work()
End Sub)",
         L"%Module1.Main#Module1.Save|00002N"},
        {"recursion and the own name qualified with the own module are no references; another module's is",
         LR"(
Public Sub Main()
    Main
    Module1.Main
    Lib.Main
End Sub)",
         L"", L"%Module1.Main#Lib.Main|00004N"},
        {"a name that resolved to none in one procedure (its own name, a private member elsewhere) is read "
         "again in the next",
         LR"(
Public Sub Main()
    Main
    Work
    Main: Work
End Sub
Public Sub Other()
    Work
    Main
End Sub)",
         LR"(
Private Sub Work()
End Sub)",
         L"%Module1.Other#Module1.Main|00003N"},
        {"the same callee on lines 3, 3, 5: a line is not written twice in a row",
         LR"(
Public Sub A()
    x = 1
    Call Fetch: Fetch
    x = 2
    Fetch
End Sub)",
         L"", L"%Module1.A#Lib.Fetch|00003 00005N"},
        {"calls in the error-handling part get Y records, the same callee in both parts two records",
         LR"(
Public Sub Main()
    On Error GoTo ErrHandler
    Fetch
    Exit Sub
ErrHandler:
    Fetch
    Save 1
End Sub)",
         L"", L"%Module1.Main#Lib.Fetch|00003N%Module1.Main#Lib.Fetch|00006Y%Module1.Main#Lib.Save|00007Y"},
        {"words in comments and string literals are no references",
         LR"(
Public Sub Main()
    ' Fetch
    MsgBox "Fetch Save Lib.Main"
    Debug.Print "Call Fetch": x = 1 ' Fetch
End Sub)",
         L"", L""},
        {"a literal's blanks, parentheses and commas part no words, doubled quotes included; the words "
         "around it are read",
         LR"code(
Public Sub Main()
    Debug.Print "a(b, ""Save"" Fetch)" & Fetch & "x ""Save"
    Lib.Log "Save, Fetch" + "(" + Lib.Main
End Sub)code",
         L"", L"%Module1.Main#Lib.Fetch|00002N%Module1.Main#Lib.Log|00003N%Module1.Main#Lib.Main|00003N"},
        {"a class member through an object variable, local or module-level; a With block on it",
         LR"(
Private mWork As Class1
Public Sub Main()
    Dim worker As Class1
    Set worker = New Class1
    worker.Run
    mWork.Run
    With worker
        .Run
    End With
End Sub)",
         LR"(
Public Sub Run()
End Sub)",
         L"%Module1.Main#Class1.Run|00004 00005 00007N"},
        {"a generic object reaches every public member of that name",
         LR"(
Public Sub Main()
    Dim handle As Object
    handle.Log "x"
End Sub)",
         LR"(
Public Sub Log(ByVal s As String)
End Sub)",
         L"%Module1.Main#Lib.Log|00003N%Module1.Main#Class1.Log|00003N"},
        {"a word that reached three members reaches all three again on a later line",
         LR"(
Public Sub Main()
    Dim handle As Object
    handle.Log "x"
    handle.Log "y"
End Sub
Public Sub Log(ByVal s As String)
End Sub)",
         LR"(
Public Sub Log(ByVal s As String)
End Sub)",
         L"%Module1.Main#Lib.Log|00003 00004N%Module1.Main#Module1.Log|00003 00004N%Module1.Main#Class1.Log|00003 00004N"},
        {"a function returning a class: the function and the member are both called",
         LR"(
Public Function Make() As Class1
End Function
Public Sub Main()
    Make.Run
End Sub)",
         LR"(
Public Sub Run()
End Sub)",
         L"%Module1.Main#Module1.Make|00002N%Module1.Main#Class1.Run|00002N"},
        {"inside the function, its own name before a dot is its result, not a call of itself",
         LR"(
Public Function Make() As Class1
    Set Make = New Class1
    Make.Run
End Function)",
         LR"(
Public Sub Run()
End Sub)",
         L"%Module1.Make#Class1.Run|00003N"},
        {"nested With blocks on a module resolve the member in that module",
         LR"(
Public Sub Main()
    With Lib
        With .Item
            .Fetch
        End With
        .Save 1
    End With
End Sub)",
         L"", L"%Module1.Main#Lib.Fetch|00004N%Module1.Main#Lib.Save|00006N"},
        {"With blocks on other objects: once the inner one ends the outer object is in force again; "
         "With New takes the class",
         LR"(
Public Sub Main()
    Dim worker As Class1
    With Lib
        .Fetch
        With worker
            .Run
        End With
        .Save 1
    End With
    With New Class1
        .Run
    End With
End Sub)",
         LR"(
Public Sub Run()
End Sub)",
         L"%Module1.Main#Lib.Fetch|00004N%Module1.Main#Class1.Run|00006 00011N%Module1.Main#Lib.Save|00008N"},
        {"property uses refer to the accessor they call; calls inside a property name it as caller",
         LR"(
Public Sub Main()
    Dim worker As Class1
    worker.Value = 5
    x = worker.Value
End Sub)",
         LR"(
Private mV As Long
Public Property Get Value() As Long
    Fetch
    Value = mV
End Property
Public Property Let Value(ByVal v As Long)
    mV = v
    Lib.Save v
End Property)",
         L"%Module1.Main#Class1.Value(Let)|00003N%Module1.Main#Class1.Value(Get)|00004N",
         L"%Class1.Value(Get)#Lib.Fetch|00002N%Class1.Value(Let)#Lib.Save|00003N"},
        {"AddressOf names are references too",
         LR"(
Public Sub Main()
    h = SetTimer(0, 0, 100, AddressOf Tick)
End Sub
Public Sub Tick()
End Sub)",
         L"", L"%Module1.Main#Module1.Tick|00002N"},
        {"an index in front of a dot: x = a(i).b reads the words x, i and a.b",
         LR"(
Public Sub Main()
    Dim worker As Class1
    x = worker(Fetch).Run
End Sub)",
         LR"(
Public Sub Run()
End Sub)",
         L"%Module1.Main#Lib.Fetch|00003N%Module1.Main#Class1.Run|00003N"},
        {"a further copy of a procedure in another #If branch resolves its words afresh",
         LR"(
#If VBA7 Then
Public Sub Main()
    Dim worker As Class1
    worker.Log "x"
End Sub
#Else
Public Sub Main()
    Dim worker As Object
    worker.Log "x"
End Sub
#End If)",
         LR"(
Public Sub Log(ByVal s As String)
End Sub)",
         L"%Module1.Main#Class1.Log|00003 00008N%Module1.Main#Lib.Log|00008N"},
    };
    for (const Ref_Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chk_Ref_Case(c, Lib_Code);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Ref(L"Lib"), L"");
    }
}

// The language reads a name whatever the case of its letters, and an imported module may spell a
// call otherwise than the definition: such a call is a call of it, recorded under the definition's
// own spelling (that module's, where several modules spell the name apart), so that the records name
// the callee as its member record does.
TEST_F(Ref_Test, Calls_Spelt_In_Another_Case_Are_Calls_Of_The_Definition_As_It_Is_Spelt) {
    constexpr std::wstring_view lib = LR"(
Public Sub DoThing(Optional ByVal x As Long)
End Sub)";
    const Ref_Case cases[] = {
        {"a Call statement, a call with an argument, a call in parentheses",
         LR"(
Public Sub Main()
    Call doThing
    DOTHING 1
    x = IIf(dothing(), 1, 2)
End Sub)",
         L"", L"%Module1.Main#Lib.DoThing|00002 00003 00004N"},
        {"the module that qualifies the call spelt otherwise too",
         LR"(
Public Sub Main()
    lib.dothing 3
    LIB.DoThing
    Call lIB.doTHING(4)
End Sub)",
         L"", L"%Module1.Main#Lib.DoThing|00002 00003 00004N"},
        {"the caller's own member goes first whatever either spells it, recorded as the module spells it",
         LR"(
Public Sub Main()
    doThing
    DoThing
End Sub
Private Sub dothing()
End Sub)",
         L"", L"%Module1.Main#Module1.dothing|00002 00003N"},
        {"its own name in another case is no call of itself, qualified or not",
         LR"(
Public Sub Main()
    MAIN
    module1.main
    Lib.doThing
End Sub)",
         L"", L"%Module1.Main#Lib.DoThing|00004N"},
        {"through an object variable of the class, and through a generic object every Public member so "
         "named, each module's as it spells it",
         LR"(
Public Sub Main()
    Dim worker As Class1
    Dim handle As Object
    worker.DOTHING
    handle.doThing
End Sub)",
         LR"(
Public Sub dothing()
    Lib.DOTHING
End Sub)",
         L"%Module1.Main#Class1.dothing|00004 00005N%Module1.Main#Lib.DoThing|00005N",
         L"%Class1.dothing#Lib.DoThing|00002N"},
        {"an object variable, its class and a With block on it spelt otherwise than declared and defined",
         LR"(
Private mWork As class1
Public Sub Main()
    Dim worker As CLASS1
    WORKER.dothing
    mwork.DoThing
    With Worker
        .DOTHING
    End With
End Sub)",
         LR"(
Public Sub dothing()
End Sub)",
         L"%Module1.Main#Class1.dothing|00003 00004 00006N"},
    };
    for (const Ref_Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chk_Ref_Case(c, lib);
        ASSERT_FALSE(HasFatalFailure());
        // The marks follow the records: the definition is called, whoever spelt the call.
        const bool called = c.expected.find(L"#Lib.DoThing|") != std::wstring::npos;
        EXPECT_EQ(Set_Ref_Mrk(L"Lib", L"DoThing"), called ? L"\u3000↑" : L"");
        // A caller's records read back with a callee named as the caret's word spells it.
        Ref_Fld f;
        f.CalMdl = L"Module1";
        f.CalPrc = L"Main";
        f.CeeMem = L"dOtHiNg";
        const bool found = Set_Ref_Fld(Ref(L"Module1"), f);
        EXPECT_TRUE(found) << "the filter compares the name as the language does";
        const size_t hash = c.expected.find(L'#');
        if (found) {
            EXPECT_EQ(f.CeeMdl + L"." + f.CeeMem, c.expected.substr(hash + 1, c.expected.find(L'|') - hash - 1))
                << "the record read back keeps the definition's spelling";
        }
    }
}

TEST_F(Ref_Test, Unqualified_Call_Prefers_Own_Module_Then_First_Public_In_Table_Order) {
    qa::Prj_Bld p;
    const wchar_t* log = LR"(
Public Sub Log()
End Sub
Public Sub Run()
    On Error GoTo Fail
    Exit Sub
Fail:
    Log
End Sub)";
    p.Module(L"A", log).Module(L"B", log).Module(L"C", LR"(
Public Sub Main()
    Log
End Sub)").Open();
    ASSERT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(Ref(L"C"), L"%C.Main#A.Log|00002N");
    // The word cache of the error-handling part belongs to one procedure: B's handler calls B.Log,
    // though A's handler resolved the same word to A.Log before.
    EXPECT_EQ(Ref(L"A"), L"%A.Run#A.Log|00005Y");
    EXPECT_EQ(Ref(L"B"), L"%B.Run#B.Log|00005Y");
    EXPECT_TRUE(MRf_RefTxt().find(L"%B.Run#B.Log|00005Y") != std::wstring::npos);
}

// A name that many modules define (a long member-index item, which the pass reads once for all its
// look-ups) resolves as a name of a few modules does: the caller's own member, else the first Public
// one; the member of the module that qualifies it; every Public one through a generic object. The
// procedure that calls all of them keeps one record for each, whatever other words name it again.
TEST_F(Ref_Test, A_Name_Many_Modules_Define_Resolves_As_One_Of_Few_Modules_Does) {
    constexpr int n = 70;
    auto name = [](int i) { return std::wstring(L"Factory_Module_") + (i < 10 ? L"0" : L"") + std::to_wstring(i); };
    qa::Prj_Bld p;
    p.Module(name(1), LR"(
Private Sub Create()
End Sub
Public Sub Own()
    Create
End Sub)");
    for (int i = 2; i <= n; ++i) p.Module(name(i), i == 4 ? L"\nPrivate Sub Create()\nEnd Sub" : L"\nPublic Sub Create()\nEnd Sub");
    p.Module(L"User", LR"(
Public g As Object
Public Sub Main()
    Create
    Factory_Module_07.Create
    g.Create
    Factory_Module_04.Create
    Nowhere.Create
    g.Create
    Factory_Module_70.Create
    Factory_Module_02.Create
End Sub)").Open();
    ASSERT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(Ref(L"Factory_Module_01"), L"%Factory_Module_01.Own#Factory_Module_01.Create|00002N");
    // Lines 2 to 9 of Main: the first Public member (01's and 04's are Private), 07's, every Public
    // one through the generic object (in the order of first mention), 04's by its module's name.
    auto rec = [&](int i, const wchar_t* lines) { return L"%User.Main#" + name(i) + L".Create|" + lines + L"N"; };
    std::wstring user = rec(2, L"00002 00004 00007 00009") + rec(7, L"00003 00004 00007");
    for (int i = 3; i <= n; ++i)
        if (i != 4 && i != 7) user += rec(i, i == n ? L"00004 00007 00008" : L"00004 00007");
    user += rec(4, L"00005");
    EXPECT_EQ(Ref(L"User"), user);
}

// Callees whose keys are alike: modules of one name length that differ in one letter only, at their
// end or further in, each defining the member, few (searched through) and many (through the slots).
// Every module keeps its own record, and a call through its own name adds to it alone.
TEST_F(Ref_Test, Callees_Whose_Module_Names_Differ_In_One_Letter_Keep_Their_Own_Records) {
    struct Case {
        const char* name;
        int count;
        std::wstring (*module)(int i);
    } cases[] = {
        {"last letter, few", 6, [](int i) { return std::wstring(L"Shape_") + static_cast<wchar_t>(L'a' + i); }},
        {"first letters, few", 6, [](int i) { return std::wstring(L"S") + static_cast<wchar_t>(L'a' + i) + L"_Shape"; }},
        {"last letter, many", 34,
         [](int i) { return std::wstring(L"Shape_") + static_cast<wchar_t>(i < 26 ? L'A' + i : L'0' + i - 26); }},
        {"first letters, many", 40,
         [](int i) {
             return std::wstring(L"S") + static_cast<wchar_t>(L'a' + i / 8) + static_cast<wchar_t>(L'a' + i % 8) +
                    L"_Shape";
         }},
        {"a letter in the middle, many", 40,
         [](int i) {
             return std::wstring(L"Shape") + static_cast<wchar_t>(L'a' + i / 8) + static_cast<wchar_t>(L'a' + i % 8) +
                    L"Kind_1";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Int_Anl_Res(true);
        qa::Prj_Bld p;
        for (int i = 0; i < c.count; ++i) p.Module(c.module(i), L"\nPublic Sub Create()\nEnd Sub\nPublic Sub Creat()\nEnd Sub");
        const int own = c.count / 2;
        p.Module(L"User", L"\nPublic g As Object\nPublic Sub Main()\n    g.Create\n    " + c.module(own) +
                              L".Create\n    g.Creat\n    " + c.module(own) + L".Create\n    g.Create\nEnd Sub")
            .Open();
        ASSERT_TRUE(Get_Pgm_Inf(false));
        std::wstring user;
        for (int i = 0; i < c.count; ++i)
            user += L"%User.Main#" + c.module(i) + L".Create|00002 " + (i == own ? L"00003 00005 " : L"") + L"00006N";
        for (int i = 0; i < c.count; ++i) user += L"%User.Main#" + c.module(i) + L".Creat|00004N";
        EXPECT_EQ(Ref(L"User"), user);
    }
}

// The pass keeps the words it met one after another in blocks of its own: a word longer than a block
// takes one of its own, and the words after it still read as they stand, in this pass and the next.
TEST_F(Ref_Test, A_Word_Longer_Than_The_Word_Memo_Block_Leaves_The_Words_Around_It_Whole) {
    const std::wstring code = L"\nPublic Sub Main()\n    Fetch\n    x = " + std::wstring(20000, L'w') +
                              L" + Lib.Save\n    Fetch\nEnd Sub";
    qa::Prj_Bld p;
    p.Module(L"Lib", Lib_Code).Module(L"Module1", code).Open();
    const std::wstring want = L"%Module1.Main#Lib.Fetch|00002 00004N%Module1.Main#Lib.Save|00003N";
    ASSERT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(Ref(L"Module1"), want);
    Int_Anl_Res(true);  // the store emptied: the next pass reads every module again
    ASSERT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(Ref(L"Module1"), want);
}

TEST_F(Ref_Test, Shape_Macro_Is_A_Caller_And_Marks_Follow_The_Records) {
    qa::Prj_Bld p;
    p.Sheet(L"Sheet1", L"Sales", L"")
        .Shape(L"Sales", L"Book1.xlsm!Module1.Btn_Click")
        .Module(L"Lib", Lib_Code)
        .Module(L"Module1", LR"(
Public Sub Btn_Click()
    Work
End Sub
Private Sub Work()
    h = SetTimer(0, 0, 100, AddressOf Lib.Log)
    SetTimer 0, 0, 100, AddressOf Fetch
End Sub
Public Sub Idle()
End Sub)")
        .Open();
    ASSERT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(Ref(L"Module1"),
              L"%Module1.Btn_Click#Module1.Work|00002N%Module1.Work#Lib.Log|00002N%Module1.Work#Lib.Fetch|00003N");
    ASSERT_TRUE(Set_Mem_Fld(L"Module1", L"Btn_Click"));
    EXPECT_EQ(MRf_MemKnd, L"0");  // the macro counts as an event procedure

    // AddressOf: only a name followed by "," or ")" is collected.
    EXPECT_TRUE(MRf_AdrNms.Exists(L"Lib.Log"));
    EXPECT_FALSE(MRf_AdrNms.Exists(L"Fetch"));

    EXPECT_EQ(Set_Ref_Mrk(L"Module1", L"Btn_Click"), L"↓");
    EXPECT_EQ(Set_Ref_Mrk(L"Module1.Work", L""), L"↓↑");
    EXPECT_EQ(Set_Ref_Mrk(L"Lib", L"Fetch"), L"\u3000↑");
    EXPECT_EQ(Set_Ref_Mrk(L"Module1", L"Idle"), L"");
    EXPECT_EQ(MRf_RIfDic.Item(L"Module1.Work"), L"Module1.Work11");
}

TEST_F(Ref_Test, Phrases_Inside_String_Literals_Neither_Name_Callbacks_Nor_Move_Indexes) {
    qa::Prj_Bld p;
    p.Module(L"Lib", Lib_Code)
        .Module(L"Module1", LR"(
Public Sub Main()
    MsgBox "see AddressOf Main, x(Fetch).Save"
    x = Lib.Save("a).b", AddressOf Tick)
    With Lib
        .Log "With Fetch"
        y = .Fetch$
    End With
End Sub
Public Sub Tick()
End Sub)")
        .Open();
    ASSERT_TRUE(Get_Pgm_Inf(false));
    // Nothing inside the quotes is a word; .Fetch$ is Lib.Fetch with its type suffix dropped.
    EXPECT_EQ(Ref(L"Module1"),
              L"%Module1.Main#Lib.Save|00003N%Module1.Main#Module1.Tick|00003N%Module1.Main#Lib.Log|00005N"
              L"%Module1.Main#Lib.Fetch|00006N");
    EXPECT_TRUE(MRf_AdrNms.Exists(L"Tick"));
    EXPECT_FALSE(MRf_AdrNms.Exists(L"Main"));
}

TEST_F(Ref_Test, Cursor_Walks_The_Records_Of_A_Caller_With_And_Without_Filter) {
    const std::wstring text =
        L"%M.Main#A.Load|00004 00012N%M.Main#B.Save|00020Y%M.Other#A.Load|00001N%M.Main#A.Save|00030N";
    Ref_Fld cur;
    cur.CalMdl = L"M";
    cur.CalPrc = L"Main";
    std::vector<std::wstring> seen;
    while (Set_Ref_Fld(text, cur)) {
        seen.push_back(cur.CeeMdl + L"." + cur.CeeMem + L"|" + cur.LinLst + L"|" + cur.ErrPrt);
        cur.StrPos = cur.NxtPos;
        cur.CeeMdl.clear();
        cur.CeeMem.clear();
    }
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"A.Load|00004 00012|N", L"B.Save|00020|Y", L"A.Save|00030|N"}));

    Ref_Fld f;
    f.CalMdl = L"M";
    f.CalPrc = L"Main";
    f.CeeMem = L"Save";
    ASSERT_TRUE(Set_Ref_Fld(text, f));
    EXPECT_EQ(f.CeeMdl, L"B");
    EXPECT_EQ(f.StrPos, static_cast<long>(text.find(L"%M.Main#B.Save")) + 1);
    f.StrPos = f.NxtPos;
    f.CeeMdl.clear();
    ASSERT_TRUE(Set_Ref_Fld(text, f));
    EXPECT_EQ(f.CeeMdl, L"A");
    EXPECT_EQ(f.NxtPos, static_cast<long>(text.size()) + 1);

    Ref_Fld m;  // a filter that names only a module accepts nothing
    m.CalMdl = L"M";
    m.CalPrc = L"Main";
    m.CeeMdl = L"A";
    EXPECT_FALSE(Set_Ref_Fld(text, m));
}

TEST_F(Ref_Test, Index_In_Front_Of_A_Dot_Moves_Behind_It) {
    struct {
        const wchar_t *in, *out;
    } cases[] = {
        {L"x = a(i).b", L"x = i a.b"},
        {L"x = a(i).b(j).c", L"x = j i a.b.c"},
        {L"x = a(f(i)).b", L"x = f(i) a.b"},
        {L"x = (i).b", L"x = (i).b"},  // no name in front of the parenthesis
        {L"x = a(i)", L"x = a(i)"},
        {L"x = a(b(1).c).d", L"x = 1 b.c a.d"},  // the index moved holds a dot after a parenthesis of its own
        {L"x = q(z)(1).b", L"x = 1 z q.b"},  // a name that ends in an index of its own
        {L"f a(1).b, c(2).d", L"f 1 a.b, 2 c.d"},
        {L"a(1).b", L"1 a.b"},  // the index at the statement's start
        {L"x = a(1).b(2).c(3).d", L"x = 3 2 1 a.b.c.d"},
    };
    for (auto& c : cases) EXPECT_EQ(Del_Mod_Idx(c.in), c.out) << std::wstring(c.in);
}

TEST_F(Ref_Test, Line_Scan_Ends_Each_Line_At_Its_CR_LF_And_Marks_Every_Phrase_The_Line_Holds) {
    // Each phrase, as the statements hold it, with the mark it needs.
    struct Phr {
        const char* name;
        std::wstring_view text;
        unsigned mrk;
    } const phrases[] = {
        {"quote", L"x = \"a\"", Lin_Quo},
        {"index before a dot", L"v = a(1).b", Lin_IdxDot},
        {"AddressOf", L"Hook AddressOf Proc", Lin_AdrOf},
        {"On Error GoTo", L"On Error GoTo Trap", Lin_GoTo},
        {"all four", L"If a(1).b Then On Error GoTo E: Hook \"s\", AddressOf P", Lin_Quo | Lin_IdxDot | Lin_AdrOf | Lin_GoTo},
    };
    // Characters in front of a phrase move it across the scan's blocks; characters outside ASCII
    // must never be taken for one of the phrase's characters nor hide one.
    const std::wstring_view fillers[] = {L"x", L"語", L"\x0122", L"\x8022"};
    for (const Phr& ph : phrases)
        for (std::wstring_view fill : fillers)
            for (size_t pad = 0; pad <= 40; ++pad) {
                // A line before, the phrase's line (with a lone CR, which ends no line, before the
                // padding when the padding is even), a line after; the text ends with or without CR LF.
                std::wstring mid = pad % 2 ? L"" : L"a\rb ";
                for (size_t i = 0; i < pad; ++i) mid.append(fill);
                mid.append(ph.text);
                for (bool crlfAtEnd : {true, false}) {
                    const std::vector<std::wstring> lines = {L"00001Fetch", mid, std::wstring(pad + 1, L'y')};
                    std::wstring text;
                    for (size_t i = 0; i < lines.size(); ++i) {
                        text.append(lines[i]);
                        if (i + 1 < lines.size() || crlfAtEnd) text.append(L"\r\n");
                    }
                    const std::string where = std::string(ph.name) + ", pad " + std::to_string(pad) +
                                              ", filler " + vb::To_Utf8(fill) + (crlfAtEnd ? "" : ", no CR LF at the end");
                    size_t pos = 0;
                    for (const std::wstring& want : lines) {
                        ASSERT_LT(pos, text.size()) << where;
                        const Lin_Scn scn = Scn_Lin(text, pos);
                        ASSERT_EQ(text.substr(pos, scn.End - pos), want) << where;
                        if (&want == &lines[1]) {
                            EXPECT_EQ(scn.Mrk & ph.mrk, ph.mrk) << where;
                        }
                        pos = scn.End == text.size() ? scn.End : scn.End + 2;
                    }
                    EXPECT_EQ(pos, text.size()) << where;
                }
            }
}

TEST_F(Ref_Test, Words_Cut_Through_The_Line_Scan_Are_Those_Read_Character_By_Character) {
    // The words a statement gives: separators inside literals (an unclosed one runs to the end) cut
    // nothing, a word beginning with a dot counts at any length.
    struct Cut {
        std::wstring_view stmt;
        long min;
        std::vector<std::wstring_view> want;
    } const cuts[] = {
        {L"Call Fetch(a, Rows.Count)", 4, {L"Call", L"Fetch", L"Rows.Count"}},
        {L"x = \"a (b), c\" & Trim$(name)", 4, {L"\"a (b), c\"", L"Trim$", L"name"}},
        {L".Range(\"A1\").Value = n", 5, {L".Range", L".Value"}},
        {L"Log \"open (x, y", 3, {L"Log", L"\"open (x, y"}},
        {L"((a))  ,b", 1, {L"a", L"b"}},
        {L"Fetch", 6, {}},
    };
    std::vector<std::wstring_view> bits, chars;
    for (const Cut& c : cuts) {
        const std::wstring line = L"00012" + std::wstring(c.stmt), text = line + L"\r\nnext";
        Lin_Sep sep;
        Scn_Lin(text, 0, &sep);
        ASSERT_TRUE(sep.Ok);
        Cut_Wrds(line, &sep, c.min, bits);
        Cut_Wrds(line, nullptr, c.min, chars);
        EXPECT_EQ(bits, c.want) << vb::To_Utf8(c.stmt);
        EXPECT_EQ(chars, c.want) << vb::To_Utf8(c.stmt);
    }
    // Both cuts agree wherever the statement's words fall among the bits, on lines up to the 64
    // characters the bits hold and past them (the cut classes such a line 64 characters at a time,
    // a literal or a word running across from one 64 to the next, up to 512 characters), for every
    // shortest name length.
    const std::wstring_view stmts[] = {
        L"Set o = Api.Open(\"a,b\", c)",  L"If Lib.Fetch(i) Then x = \"(\" & y",
        L".Cells(i, 2).Value = msg",      L"MsgBox \"語 ,\" & Err.Description, vbExclamation",
        L"a\x0122b (c\x8022d) \"e f",      L"Save  ,,  Fetch(Save(1))",
        L"Log \"a (b, c) d, e (f) g, h (i) j, k (l) m, n (o) p, q (r) s, t (u) v, w\" & Name.Full(x, \"y\")",
    };
    for (std::wstring_view st : stmts)
        for (size_t pad = 0; pad <= 600; pad += pad < 140 ? 1 : 37) {
            // Past 64 characters the padding is words of a few characters, so that words and
            // literals of the statement meet the edges of the 64 in every way.
            std::wstring fill(pad, L'w');
            for (size_t i = 3; i < fill.size() && pad > 20; i += 7 + i % 5) fill[i] = i % 3 ? L' ' : L'(';
            const std::wstring line = L"00012" + fill + L" " + std::wstring(st);
            const std::wstring text = L"00001a\r\n" + line + L"\r\n00003(b c)";
            Lin_Sep sep;
            const Lin_Scn scn = Scn_Lin(text, 8, &sep);
            ASSERT_EQ(scn.End, 8 + line.size());
            EXPECT_EQ(sep.Ok, line.size() <= 64) << pad;
            for (long min : {0L, 1L, 2L, 3L, 4L, 5L, 6L, 7L, 8L, 9L, 12L, 17L, 33L, 59L, 60L, 64L, 65L, 9999L}) {
                Cut_Wrds(line, &sep, min, bits);
                Cut_Wrds(line, nullptr, min, chars);
                EXPECT_EQ(bits, chars) << vb::To_Utf8(line) << ", shortest " << min;
            }
        }
}

TEST_F(Ref_Test, Lines_Read_Through_The_Map_Of_The_Whole_Text_Are_Those_Each_Line_Scan_Gives) {
    if (!Lin_Map::Ok()) GTEST_SKIP() << "the processor has no AVX2";
    // Lines of every length around the map's halves and words (32, 64 characters), characters outside
    // ASCII, a lone CR, empty lines, phrases and quotes at the edges, the text ending with or without
    // CR LF: each line, its bits and its marks as Scn_Lin gives them; so too through a map of the
    // text's packed bytes, where every character is below U+0080 (those past it then read "y").
    const std::wstring_view bodies[] = {
        L"Call Fetch(a, Rows.Count)", L"x = \"a (b), c\" & Trim$(name)", L".Cells(i, 2).Value = msg",
        L"MsgBox \"語 ,\" & Err.Description", L"a\x0122b (c\x8022d) \"e f", L"On Error GoTo Trap",
        L"Hook AddressOf Proc, x", L"a\rb = c", L"", L"#Main", L")", L".", L"\"",
        L"Log \"a (b, c) d, e (f) g, h (i) j, k (l) m, n (o) p, q (r) s\" & Name.Full(x, \"y\")",
    };
    const auto truth = [](std::wstring_view l) {
        return (l.find(L'"') != l.npos ? Lin_Quo : 0u) | (l.find(L").") != l.npos ? Lin_IdxDot : 0u) |
               (l.find(L"Of") != l.npos ? Lin_AdrOf : 0u) | (l.find(L"oT") != l.npos ? Lin_GoTo : 0u);
    };
    Map_Buf buf;
    for (size_t pad = 0; pad <= 140; pad += pad < 70 ? 1 : 7)
        for (const auto& [crlfAtEnd, packed] : {std::pair{true, false}, {false, false}, {true, true}, {false, true}}) {
            std::wstring text;
            for (size_t i = 0; i < std::size(bodies); ++i) {
                // The padding moves each body across the words; every third line pads after it too.
                std::wstring line = L"000" + std::to_wstring(10 + i) + std::wstring(pad % (i + 2) * 5, L'w');
                line.append(bodies[i]);
                if (i % 3 == 0) line.append(pad, L'z');
                text.append(line).append(i + 1 < std::size(bodies) || crlfAtEnd ? L"\r\n" : L"");
            }
            if (packed) std::replace_if(text.begin(), text.end(), [](wchar_t c) { return c >= 0x80; }, L'y');
            const Cod_Txt bytes(packed ? std::wstring_view(text) : std::wstring_view());
            ASSERT_EQ(bytes.Ascii().size(), packed ? text.size() : 0u) << "a text of ASCII alone is packed a byte a character";
            const std::string where = "pad " + std::to_string(pad) + (crlfAtEnd ? "" : ", no CR LF at the end") +
                                      (packed ? ", mapped from its bytes" : "");
            const Lin_Map map(text, buf, bytes.Ascii());
            size_t lines = 0;
            for (size_t pos = 0; pos < text.size(); ++lines) {
                Lin_Sep got, want;
                const Lin_Scn scn = map.Line(pos, &got), each = Scn_Lin(text, pos, &want);
                const std::wstring_view line(text.data() + pos, each.End - pos);
                const std::string at = where + ", line " + vb::To_Utf8(line);
                ASSERT_EQ(scn.End, each.End) << at;
                EXPECT_EQ(got.Ok, want.Ok) << at;
                if (want.Ok) {
                    EXPECT_EQ(std::tie(got.Sep, got.Quo, got.Dot), std::tie(want.Sep, want.Quo, want.Dot)) << at;
                } else {
                    // A longer line's words, read where its bits stand in the map (a quote left open
                    // in one 64 characters and closed in the next among them), are those cut
                    // character by character.
                    std::vector<std::wstring_view> bits, chars;
                    for (long min : {1L, 3L, 6L}) {
                        Cut_Wrds(line, &got, min, bits);
                        Cut_Wrds(line, nullptr, min, chars);
                        EXPECT_EQ(bits, chars) << at << ", shortest " << min;
                    }
                }
                // Every phrase the line holds is marked, and none that the line's own scan leaves out.
                EXPECT_EQ(scn.Mrk & truth(line), truth(line)) << at;
                EXPECT_EQ(scn.Mrk & ~each.Mrk, 0u) << at;
                pos = each.End == text.size() ? each.End : each.End + 2;
            }
            EXPECT_EQ(lines, std::size(bodies)) << where;
        }
}

// A timer that removes a module at the first message pump of the run.
std::shared_ptr<vbe::VBProject> Tmr_Prj;
void Rmv_Module2(win32::HWND, win32::UINT, win32::UINT_PTR id, win32::DWORD) {
    win32::KillTimer(0, id);
    Tmr_Prj->VBComponents()->Remove(Tmr_Prj->VBComponents()->Item(L"Module2"));
}

TEST_F(Ref_Test, Module_Removed_While_The_Passes_Pump_Messages_Is_Skipped_By_Both) {
    qa::Prj_Bld p;
    p.Module(L"Lib", Lib_Code)
        .Module(L"Module1", L"Public Sub Main()\n    Fetch\nEnd Sub")
        .Module(L"Module2", L"Public Sub Other()\n    Fetch\nEnd Sub")
        .Open();
    ASSERT_TRUE(Get_Pgm_Inf(false));
    p.Set_Code(L"Module1", L"Public Sub Main()\n    Save 1\nEnd Sub");
    MRf_ChgMdl.Add(L"Module1", L"Module1");
    MRf_ChgMdl.Add(L"Module2", L"Module2");
    Tmr_Prj = p.prj;
    win32::SetTimer(0, 0, 10, &Rmv_Module2);
    vb::Clock::Advance(20);

    EXPECT_NO_THROW(Get_Pgm_Inf(false));
    Tmr_Prj.reset();
    EXPECT_FALSE(p.prj->VBComponents()->Find(L"Module2"));
    EXPECT_EQ(Ref(L"Module1"), L"%Module1.Main#Lib.Save|00002N");
    EXPECT_FALSE(MRf_CanFlg);
}

}  // namespace

namespace {

TEST_F(Ref_Test, Broken_Reference_Asks_Whether_To_Go_On) {
    qa::Prj_Bld p;
    p.Module(L"Lib", Lib_Code).Open();
    auto ref = std::make_shared<vbe::Reference>();
    ref->Name = L"Gone";
    ref->IsBroken = true;
    p.prj->References()->Add(ref);

    win32::sim::Answer_Message_Box(win32::IDNO);
    EXPECT_TRUE(Get_Pgm_Inf(false));
    EXPECT_TRUE(MRf_RefErr);
    EXPECT_EQ(MRf_MdlTbl.Count(), 0);  // cancelled: everything discarded
    ASSERT_EQ(win32::sim::Shown_Boxes().size(), 1u);
    EXPECT_NE(win32::sim::Shown_Boxes()[0].text.find(L"処理を続行しますか。"), std::wstring::npos);

    win32::sim::Answer_Message_Box(win32::IDYES);
    EXPECT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(MRf_MdlTbl.Count(), 1);
}

TEST_F(Ref_Test, A_Class_Added_Between_Analyses_Types_The_Locals_Of_A_Module_Read_Before) {
    // The types a module's locals name are asked about once while the module is read: the next
    // pass must ask again, though it starts with the module the last one ended with, since the
    // project may have gained the class meanwhile.
    qa::Prj_Bld p;
    p.Module(L"Module1", LR"(
Public Sub Main()
    Dim worker As Class2
    worker.Log "x"
End Sub)").Open();
    ASSERT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(Ref(L"Module1"), L"");  // no class of that name: the call resolves to nothing

    vbe::sim::Load_Code(*vbe::sim::Add_Named(*p.prj->VBComponents(), vbe::vbext_ct_ClassModule, L"Class2")->CodeModule(),
                        qa::Code_Lines(L"Public Sub Log(ByVal s As String)\nEnd Sub"), {});
    MRf_ChgMdl.Add(L"Module1", L"Module1");
    ASSERT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(Ref(L"Module1"), L"%Module1.Main#Class2.Log|00003N");
}

TEST_F(Ref_Test, A_Full_Reanalysis_Resets_The_Generic_Project_Variables_Between_Procedures_As_The_First_Did) {
    // Two project-level generic object variables, and local object variables that make the table
    // longer than its project-level part when the last procedure ends. The first analysis fills the
    // table from empty; the full one fills the same table again over the entries it had, and must still
    // forget, at each procedure, the class a generic variable was given in the one before.
    qa::Prj_Bld p;
    p.Module(L"Module1", LR"(
Public gA As Object
Public gB As Object
Public Sub First()
    Dim one As Class1
    Dim two As Class2
    Set gA = New Class1
    Set gB = New Class2
End Sub
Public Sub Second()
    Dim three As Class1
    gA.Run
    gB.Run
    three.Run
End Sub)")
        .Class(L"Class1", L"Public Sub Run()\nEnd Sub")
        .Class(L"Class2", L"Public Sub Run()\nEnd Sub")
        .Open();
    ASSERT_TRUE(Get_Pgm_Inf(false));
    // In Second both generic variables name either class again.
    const std::wstring first = Ref(L"Module1");
    EXPECT_EQ(first, L"%Module1.Second#Class1.Run|00003 00004 00005N%Module1.Second#Class2.Run|00003 00004N");

    for (int pass = 0; pass < 2; ++pass) {
        MRf_FulChk = true;
        vb::Clock::Advance(1000);
        ASSERT_TRUE(Get_Pgm_Inf(false));
        EXPECT_EQ(Ref(L"Module1"), first) << "full analysis " << pass + 1;
    }
}

}  // namespace
