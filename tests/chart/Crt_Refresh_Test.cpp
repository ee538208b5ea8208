// The chart's refresh: what a refresh builds for a request, for a chart that found nothing, for
// changed references and for a charted procedure that is gone.
#include "core/Mod_Main_Sta.h"
#include "tests/chart/Crt_Fixture.h"

namespace {

constexpr const wchar_t* kRefresh = LR"(Sub Main()
    Both
End Sub
Sub Both()
    Leaf
End Sub
Sub Leaf()
End Sub
Sub Lone()
End Sub)";

constexpr const wchar_t* kRefresh_Other = LR"(Option Explicit
Dim Count As Long
Sub Other()
End Sub)";

class Crt_Refresh : public ct::Crt_Fixture {
protected:
    void SetUp() override {
        Crt_Fixture::SetUp();
        p.Module(L"Module1", kRefresh).Module(L"Module2", kRefresh_Other);
        Open_Prj();
    }
    static void Refresh() { forms::CallByName(Chart(), L"Get_Inform"); }
    void Edit(const std::wstring& module) {
        Mod_Ref::MRf_ChgMdl.Add(module, module);
    }
    std::shared_ptr<vbe::CodeModule> Code(const std::wstring& module) { return p.Code(module); }
};

// What the chart shows: module "." procedure, the mode and the number of nodes.
std::string Shown() {
    auto& t = ct::Crt_Fixture::Chart_Tree();
    return vb::To_Utf8(Mod_Chart::MMn_CrtMdl + L"." + Mod_Chart::MMn_CrtMem + L" mode " +
                       std::to_wstring(Mod_SysInf::SysInfA.ChtMod) + L" nodes " +
                       std::to_wstring(t.Nodes().Count()));
}

TEST_F(Crt_Refresh, A_Refresh_Builds_By_The_Request_And_What_Is_Charted) {
    struct Case {
        const char* name;
        long line;         // caret line in Module1 before the refresh
        bool request;      // a new-chart request waits
        bool unload;       // the chart is closed and opened again first (nothing charted)
        std::string shown;
        bool rebuilt;      // the tree was built again
    } cases[] = {
        {"a request in the charted procedure rebuilds nothing", 2, true, false, "Module1.Main mode 1 nodes 4", false},
        {"a request for a procedure neither called nor calling changes nothing", 9, true, false,
         "Module1.Main mode 1 nodes 4", false},
        {"a request for a procedure both called and calling draws its callers", 5, true, false,
         "Module1.Both mode 2 nodes 3", true},
        {"nothing charted and no request: the same procedure gets its callees", 5, false, true,
         "Module1.Both mode 1 nodes 3", true},
        {"no request, something charted, caret elsewhere: the chart stays", 9, false, false,
         "Module1.Main mode 1 nodes 4", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open_At(L"Module1", 2);  // Main calls and is not called: its callee tree
        ASSERT_EQ(Shown(), "Module1.Main mode 1 nodes 4");
        if (c.unload) {
            forms::Unload(Chart());
            Caret(p, L"Module1", c.line);
            Mod_Form::Set_Dva_Frm(L"Frm_Chart", false);
        } else {
            const forms::Node* before = &Chart().Tree().Nodes().Item(1);
            Caret(p, L"Module1", c.line);
            Mod_Main::MMn_CrtReq = c.request;
            Refresh();
            EXPECT_EQ(&Chart().Tree().Nodes().Item(1) != before, c.rebuilt);
        }
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_FALSE(Mod_Main::MMn_CrtReq) << "the request is consumed, also when nothing was built";
        forms::Unload(Chart());
    }
}

TEST_F(Crt_Refresh, Changed_References_Rebuild_The_Charted_Procedure_With_Its_Expansion) {
    auto& chart = Open_At(L"Module1", 2);
    auto& nodes = chart.Tree().Nodes();
    ASSERT_EQ(Shown(), "Module1.Main mode 1 nodes 4");
    nodes.Item(3).Expanded(true);  // Both, with Leaf under it
    nodes.Item(4).Selected(true);
    Caret(p, L"Module1", 9);
    Code(L"Module1")->InsertLines(10, L"    Leaf");  // Lone now calls Leaf
    Edit(L"Module1");
    Refresh();
    EXPECT_EQ(Shown(), "Module1.Main mode 1 nodes 4") << "the charted procedure, not the caret's";
    EXPECT_TRUE(nodes.Item(3).Expanded()) << "the expansion comes back by position";
    ASSERT_NE(chart.Tree().SelectedItem(), nullptr);
    EXPECT_EQ(chart.Tree().SelectedItem()->Index(), 4);
}

TEST_F(Crt_Refresh, A_Deleted_Charted_Procedure_Is_Dropped_And_The_Caret_Charted) {
    Open_At(L"Module1", 2);
    Code(L"Module1")->DeleteLines(1, 3);  // Main goes
    Edit(L"Module1");
    Caret(p, L"Module1", 2);  // in Both, which calls Leaf and is no longer called
    Refresh();
    EXPECT_EQ(Shown(), "Module1.Both mode 1 nodes 3");
}

// A chart that found nothing follows the caret; with the caret in a declarations section there is no
// procedure node, and the note hangs under the module instead of ending in the failure report.
TEST_F(Crt_Refresh, A_Chart_That_Found_Nothing_Follows_The_Caret_Into_A_Declarations_Section) {
    auto& chart = Open_At(L"Module1", 9);
    Call(L"FBt_Normal_Click");  // Lone: nothing found
    ASSERT_TRUE(chart.Reb_Flg());
    Caret(p, L"Module2", 2);
    Refresh();
    EXPECT_TRUE(Boxes().empty()) << "no failure report";
    const std::vector<std::string> want = {"1 Module2 [ Module2] M 0 - C_Module",
                                           "2 %Nothing [呼出しているプロシージャはありません。]  1 - C_Check"};
    EXPECT_EQ(Rows(), want);
    EXPECT_EQ(chart.Tree().SelectedItem(), &chart.Tree().Nodes().Item(1));
    EXPECT_TRUE(chart.Tree().Nodes().Item(1).Expanded());
    EXPECT_FALSE(Mod_Chart::MMn_CrtRef);
}

TEST_F(Crt_Refresh, Closing_Hides_The_Chart_And_Opening_Again_Shows_The_Same_Chart_And_Options) {
    auto& chart = Open_At(L"Module1", 5);
    const auto rows = Rows();
    chart.Close_By_User();
    EXPECT_TRUE(chart.Loaded());
    EXPECT_FALSE(chart.Visible());
    Caret(p, L"Module1", 9);
    Mod_Form::Set_Dva_Frm(L"Frm_Chart", false);
    EXPECT_EQ(Rows(), rows);
    forms::Unload(chart);
    EXPECT_TRUE(Mod_Chart::MMn_CrtMdl.empty()) << "unloading forgets the chart";
}

}  // namespace
