// The chart's three trees as data, from small projects: node roles, keys, texts, marks, tags, the
// jump targets and the limits of the walks.
#include "core/Mod_Main_Sta.h"
#include "tests/chart/Crt_Fixture.h"

namespace {

// Line numbers below are those of the module as written (line 1 "Sub Main()").
constexpr const wchar_t* kCalls = LR"(Sub Main()
    Work
End Sub
Sub Work()
    Stepa
    Stepb
    Stepb
End Sub
Sub Stepa()
    Mid
End Sub
Sub Stepb()
    Mid
End Sub
Sub Mid()
    Leaf
End Sub
Sub Leaf()
End Sub
Sub PingA()
    PingB
End Sub
Sub PingB()
    PingA
End Sub
Sub Lone()
End Sub
Private Sub Guarded()
    On Error GoTo ErrH
    Exit Sub
ErrH:
    Leaf
End Sub
Property Get Size() As Long
End Property
Sub Aaa()
    n = Size + 1
End Sub)";

constexpr const wchar_t* kApi = LR"(Private Declare Function GetTickCount Lib "kernel32" () As Long
Sub Timer1()
    Dim t As Long
    t = GetTickCount()
End Sub)";

// The project shared by the tree tests: Module1 holds a call chain, two procedures calling each
// other, an uncalled one, a call in an error-handling part and a property; Module2 holds an API.
// Inserting a line in either text shifts the caret lines and the key endings that the tests
// expect.
class Crt_Tree : public ct::Crt_Fixture {
protected:
    void SetUp() override {
        Crt_Fixture::SetUp();
        p.Module(L"Module1", kCalls).Module(L"Module2", kApi);
        Open_Prj();
    }
};

// Work both calls and is called, so the request has a choice here, and the callers win. The last
// test but one shows the other branch, where P0 has no caller and its callees are charted.
TEST_F(Crt_Tree, Request_In_A_Called_Procedure_Builds_Its_Caller_Tree) {
    Open_At(L"Module1", 5);  // in Work, which Main calls
    EXPECT_EQ(Mod_Chart::MMn_CrtMdl, L"Module1");
    EXPECT_EQ(Mod_Chart::MMn_CrtMem, L"Work");
    EXPECT_EQ(Mod_SysInf::SysInfA.ChtMod, 2) << "a called procedure gets its callers";
    const std::vector<std::string> want = {"1 Module1 [ Module1] M 0 - C_Module",
                                           "2 Module1.Work [　Work ] PModule1 1 - C_SubP",
                                           "3 K00003:00002 [　Main ] RModule1 2 - C_SubP"};
    EXPECT_EQ(Rows(), want);
    // Rows() shows the root's text without its trailing blanks, so the 600 blanks of padding have
    // to be checked on the node itself.
    EXPECT_EQ(Chart().Tree().Nodes().Item(1).Text, L" Module1 " + std::wstring(600, L' ')) << "the root's text";
}

// A tree built from a caret line by a button (or, with none, by the request of the menu command).
struct Tree_Case {
    const char* name;
    const wchar_t* module;
    long line;
    const wchar_t* button;  // nullptr: the request alone
    // A cmp of 1 is the compact display, 0 expands every occurrence. lvl limits the depth, and 0
    // sets no limit: those cases run down to Leaf.
    long cmp, lvl;
    Mod_SysInf::Byte hide;  // references from error-handling parts hidden
    std::vector<std::string> rows;
    // The key is "P" with the index of the marked node, the value the index of the node to jump
    // to.
    std::vector<std::pair<std::wstring, long>> jumps;  // Crt_JmpCol
    bool found;                                        // a reference found: history written, MMn_CrtRef
};

// In compact display Work reaches Mid twice, through Stepa as node 4 and through Stepb as node 7.
// Node 7 is marked ▲, gets no children and jumps to 4. A procedure met again on its own path is
// marked ▼ instead: PingB under PingA is node 4, and its target is 0.
TEST_F(Crt_Tree, Each_Tree_Has_Its_Nodes_Marks_And_Jump_Targets) {
    const std::string root = "1 Module1 [ Module1] M 0 - C_Module";
    // Any line of a procedure selects it, so the carets may stand on its end: 27 closes Lone, 25
    // closes PingB and 35 closes Size, while 30 is the Exit Sub of Guarded.
    const Tree_Case cases[] = {
        {"a procedure calling nothing: itself and the note", L"Module1", 27, L"FBt_Normal_Click", 1, 0, 0,
         {root, "2 Module1.Lone [　Lone ] PModule1 1 - C_SubP",
          "3 %Nothing [呼出しているプロシージャはありません。]  2 - C_Check"}, {}, false},
        {"mutual recursion, backwards", L"Module1", 25, L"FBt_Reverce_Click", 1, 0, 0,
         {root, "2 Module1.PingB [　PingB ] PModule1 1 - C_SubP", "3 K00003:00002 [　PingA ] RModule1 2 - C_SubP",
          "4 K00004:00002 [　PingB ▼] RModule1 3 - C_SubP"},
         {{L"P4", 0}}, true},
        {"compact display marks the second expansion", L"Module1", 5, L"FBt_Normal_Click", 1, 0, 0,
         {root, "2 Module1.Work [　Work ] PModule1 1 - C_SubP", "3 K00003:00002 [　Stepa ] RModule1 2 - C_SubP",
          "4 K00004:00002 [　Mid ] RModule1 3 - C_SubP", "5 K00005:00002 [　Leaf ] RModule1 4 - C_SubP",
          "6 K00006:00003 [　Stepb ] RModule1 2 - C_SubP", "7 K00007:00002 [　Mid ▲] RModule1 6 - C_SubP"},
         {{L"P7", 4}}, true},
        {"without compact display both are expanded", L"Module1", 5, L"FBt_Normal_Click", 0, 0, 0,
         {root, "2 Module1.Work [　Work ] PModule1 1 - C_SubP", "3 K00003:00002 [　Stepa ] RModule1 2 - C_SubP",
          "4 K00004:00002 [　Mid ] RModule1 3 - C_SubP", "5 K00005:00002 [　Leaf ] RModule1 4 - C_SubP",
          "6 K00006:00003 [　Stepb ] RModule1 2 - C_SubP", "7 K00007:00002 [　Mid ] RModule1 6 - C_SubP",
          "8 K00008:00002 [　Leaf ] RModule1 7 - C_SubP"},
         {}, true},
        {"depth 1 marks what calls further", L"Module1", 5, L"FBt_Normal_Click", 1, 1, 0,
         {root, "2 Module1.Work [　Work ] PModule1 1 - C_SubP", "3 K00003:00002 [　Stepa ＋] RModule1 2 - C_SubP",
          "4 K00004:00003 [　Stepb ＋] RModule1 2 - C_SubP"},
         {}, true},
        {"a call only in the error-handling part, hidden", L"Module1", 30, L"FBt_Normal_Click", 1, 0, 1,
         {root, "2 Module1.Guarded [　Guarded ] PModule1 1 - C_Sub",
          "3 %Nothing [呼出しているプロシージャはありません。（エラー処理部のプロシージャは除く）]  2 - C_Check"},
         {}, false},
        {"the same call shown when not hidden", L"Module1", 30, L"FBt_Normal_Click", 1, 0, 0,
         {root, "2 Module1.Guarded [　Guarded ] PModule1 1 - C_Sub", "3 K00003:00005 [　Leaf ] RModule1 2 - C_SubP"},
         {}, true},
        {"a caller calling on two lines is one node keyed by the first", L"Module1", 13, L"FBt_Reverce_Click", 1, 0,
         0,
         {root, "2 Module1.Stepb [　Stepb ] PModule1 1 - C_SubP", "3 K00003:00003 [　Work ] RModule1 2 - C_SubP",
          "4 K00004:00002 [　Main ] RModule1 3 - C_SubP"},
         {}, true},
        {"a property's callers: those that read it", L"Module1", 35, L"FBt_Reverce_Click", 1, 0, 0,
         {root, "2 Module1.Size(Get) [　Size(Get) ] PModule1 1 - C_PGetP", "3 K00003:00002 [　Aaa ] RModule1 2 - C_SubP"},
         {}, true},
        {"a declared API charted from its Declare line", L"Module2", 1, nullptr, 1, 0, 0,
         {"1 Module2 [ Module2] M 0 - C_Module", "2 Module2.GetTickCount [　GetTickCount ] PModule2 1 - C_ApiF",
          "3 K00003:00003 [　Timer1 ] RModule2 2 - C_SubP"},
         {}, true},
    };
    for (const Tree_Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These settings are globals that outlive a case, so each case sets all three, and does so
        // before Open_At, whose request already builds a chart.
        Mod_Chart::MMn_CrtCmp = c.cmp;
        Mod_Chart::MMn_CrtLvl = c.lvl;
        Mod_SysInf::SysInfA.DspEP = c.hide;
        Mod_Main::Crt_His_Col.Clear();
        Open_At(c.module, c.line);
        if (c.button) {
            // The request made by Open_At may have written its own history entry; clearing again
            // leaves the button's entry alone to be counted below.
            Mod_Main::Crt_His_Col.Clear();
            Call(c.button);
        }
        EXPECT_EQ(Rows(), c.rows);
        std::vector<std::pair<std::wstring, long>> jumps;
        const auto& jc = Chart().Jmp_Col();
        for (long i = 1; i <= jc.Count(); ++i) jumps.push_back({jc.Key(i), jc.Item(i)});
        // The jump targets are compared just for the cases that find a reference; for the others
        // the empty list in the table is a filler.
        if (c.found) { EXPECT_EQ(jumps, c.jumps); }
        EXPECT_EQ(Mod_Chart::MMn_CrtRef, c.found);
        EXPECT_EQ(Mod_Main::Crt_His_Col.Count(), c.found ? 1 : 0) << "the history is written only when a reference was found";
        EXPECT_EQ(Chart().Reb_Flg(), !c.found) << "a chart keeps rebuilding until it finds something";
        const forms::Node* sel = Chart().Tree().SelectedItem();
        ASSERT_NE(sel, nullptr);
        // With references found the charted procedure, node 2, is selected; without any the
        // selection stays on the module's root.
        EXPECT_EQ(sel->Index(), c.found ? 2 : 1);
        // The window is unloaded so that the next case loads a new one instead of inheriting this
        // tree and its rebuild flag.
        forms::Unload(Chart());
    }
}

TEST_F(Crt_Tree, The_Callee_Button_Refuses_A_Declare_Line_The_Caller_Button_Charts_It) {
    auto& chart = Open_At(L"Module2", 1);
    ASSERT_EQ(Mod_Chart::MMn_CrtMem, L"GetTickCount");
    // The answer is queued before the click because the message box comes up inside the call.
    win32::sim::Answer_Message_Box(win32::IDOK);
    Call(L"FBt_Normal_Click");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], L"モジュール宣言部にキャレット(カーソル)が設定されているため表示できません。\r\n"
                          L"キャレットの位置を、表示対象プロシージャに移動してから実行してください。   \r\n");
    EXPECT_EQ(Mod_SysInf::SysInfA.ChtMod, 2) << "the refusal leaves the caller tree";
    // The three nodes are Module2, GetTickCount and its caller Timer1, as built by the request.
    EXPECT_EQ(chart.Tree().Nodes().Count(), 3);
}

// PingA and PingB call each other, so each counts as referenced and neither is listed. Main has no
// caller either, but is left out by rule. That leaves Lone, Guarded and Aaa.
TEST_F(Crt_Tree, The_Unreferenced_List_Is_Sorted_Without_Main_Or_Properties_Each_With_Its_Callees) {
    auto& chart = Open_At(L"Module1", 27);
    Call(L"FBt_NoRef_Click");
    // Node indexes follow the module's order, Lone before Guarded before Aaa. The number in a
    // reference's key is a serial of its own here: nodes 4 and 6 carry K00002 and K00003.
    const std::vector<std::string> want = {
        "1 Module1 [ Module1] M 0 - C_Module", "2 Module1.Lone [　Lone ] PModule1 1 - C_SubP",
        "3 Module1.Guarded [　Guarded ] PModule1 1 - C_Sub", "4 K00002:00005 [　Leaf ] RModule1 3 - C_SubP",
        "5 Module1.Aaa [　Aaa ] PModule1 1 - C_SubP", "6 K00003:00002 [　Size(Get) ] RModule1 5 - C_PGetP"};
    EXPECT_EQ(Rows(), want) << "the property Aaa reads is its callee, never listed itself";
    std::vector<std::wstring> order;
    // The sorted order shows in the root's child list, not in the indexes: Aaa is node 5 yet comes
    // first.
    for (const forms::Node* n : chart.Tree().Nodes().Item(1).Child_List()) order.push_back(n->Key());
    EXPECT_EQ(order, (std::vector<std::wstring>{L"Module1.Aaa", L"Module1.Guarded", L"Module1.Lone"}))
        << "the listed procedures stand in the order of their texts";
    EXPECT_EQ(Mod_Chart::MMn_CrtMem, L"Aaa") << "the last one listed";
    EXPECT_EQ(Mod_SysInf::SysInfA.ChtMod, 3);
    EXPECT_NE(chart.Info().Text().find(L"●次のプロシージャは未参照と判定されることがあります。"), std::wstring::npos);
    ASSERT_EQ(Mod_Main::Crt_His_Col.Count(), 1);
    // An entry is module, procedure and chart mode, parted by tabs; mode 3 is the unreferenced
    // list.
    EXPECT_EQ(Mod_Main::Crt_His_Col.Item(1), L"Module1\tAaa\t3");
}

class Crt_Sheet : public ct::Crt_Fixture {};

TEST_F(Crt_Sheet, Event_Procedures_Are_Never_Listed_As_Unreferenced) {
    p.Sheet(L"Sheet1", L"売上", LR"(Private Sub Worksheet_Change(ByVal Target As Range)
End Sub
Private Sub CmdGo_Click()
End Sub
Sub Helper()
End Sub)",
            {L"CmdGo"});
    Open_Prj();
    Open_At(L"Sheet1", 6);
    Call(L"FBt_NoRef_Click");
    std::vector<std::wstring> keys;
    for (const forms::Node* n : Chart().Tree().Nodes().Item(1).Child_List()) keys.push_back(n->Key());
    EXPECT_EQ(keys, std::vector<std::wstring>{L"Sheet1.Helper"}) << "the sheet's and the button's events are left out";
}

// Generated code: a chain of 46 procedures, each calling the next.
class Crt_Limit : public ct::Crt_Fixture {};

// The procedures are P0 to P45. The tree holds P1 to P41 below P0, and the step to P42 raises the
// message; what was built until then stays and is shown.
TEST_F(Crt_Limit, A_Chain_Deeper_Than_41_Levels_Stops_With_Its_Message_And_Keeps_The_Tree) {
    std::wstring code;
    for (int i = 0; i < 46; ++i)
        code += L"Sub P" + std::to_wstring(i) + L"()\n" + (i < 45 ? L"    P" + std::to_wstring(i + 1) + L"\n" : L"") +
                L"End Sub\n";
    p.Module(L"Module1", code);
    Open_Prj();
    win32::sim::Answer_Message_Box(win32::IDOK);
    Open_At(L"Module1", 2);  // P0 calls and is not called: the request charts its callees
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.back(), L"参照ツリーの階層が上限を超えました。処理を中断します。    ");
    EXPECT_EQ(Chart().Tree().Nodes().Count(), 43) << "the root, P0 and 41 levels of callees";
    EXPECT_TRUE(Chart().Tree().Visible());
}

// The tree is just three levels deep below A, so the depth limit cannot be what stops it.
TEST_F(Crt_Limit, Twenty_Thousand_Nodes_Stop_With_Their_Message_And_A_Partial_Tree) {
    // A calls B0..B29, each B calls C0..C29, each C calls D0..D29: 27,930 callees without compact display.
    std::wstring code = L"Sub A()\n";
    for (int i = 0; i < 30; ++i) code += L"    B" + std::to_wstring(i) + L"\n";
    code += L"End Sub\n";
    for (const wchar_t* lv : {L"B", L"C"})
        for (int i = 0; i < 30; ++i) {
            code += L"Sub " + std::wstring(lv) + std::to_wstring(i) + L"()\n";
            // Each B calls all the Cs and each C all the Ds, so 30 + 900 + 27,000 callees arise
            // from 91 procedures.
            for (int j = 0; j < 30; ++j) code += L"    " + std::wstring(lv[0] == L'B' ? L"C" : L"D") + std::to_wstring(j) + L"\n";
            code += L"End Sub\n";
        }
    for (int i = 0; i < 30; ++i) code += L"Sub D" + std::to_wstring(i) + L"()\nEnd Sub\n";
    p.Module(L"Module1", code);
    Open_Prj();
    // Compact display would expand each C once: 30 + 900 + 900 = 1,830 nodes, far below the limit.
    // It has to be off before the request builds the tree.
    Mod_Chart::MMn_CrtCmp = 0;
    win32::sim::Answer_Message_Box(win32::IDOK);
    Open_At(L"Module1", 2);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // Twenty characters reach up to the first digit of the limit, so the wording after that is not
    // compared.
    EXPECT_EQ(boxes.back().substr(0, 20), std::wstring(L"参照プロシージャツリー設定件数が上限（20,000件）").substr(0, 20));
    EXPECT_EQ(Chart().Tree().Nodes().Count(), 20002) << "the root, A and the 20,000 nodes added before the stop";
    // A stopped walk still counts as having found references.
    EXPECT_TRUE(Mod_Chart::MMn_CrtRef);
}

}  // namespace
