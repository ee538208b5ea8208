// The detail pane and the tree's mouse: what a reference shows, where a click on a pane line or on a
// node puts the caret.
#include "platform/forms/Form_Driver.h"
#include "tests/chart/Crt_Fixture.h"

namespace {

// Each test charts one small module, where Top calls Caller and Caller calls Target three times,
// the last call running over two lines. A node click is either dispatched to the form's handler or
// sent through the tree's window, and the pane text, its per-line table Lin_Col and the editor's
// caret are then compared. The expected numbers are line positions in this literal, such as 8 for
// Target's header, so adding or moving a line shifts them. Later checks start from the caret and
// marks that earlier clicks left, so the order of steps matters.
constexpr const wchar_t* kPane = LR"(Sub Caller()
    Target
    x = 1
    Target
    Call Target(1, _
        2)
End Sub
Sub Target(Optional a As Long, Optional b As Long)
End Sub
Sub Top()
    Caller
End Sub)";

class Crt_Pane : public ct::Crt_Fixture {
protected:
    void SetUp() override {
        Crt_Fixture::SetUp();
        p.Module(L"Module1", kPane);
        Open_Prj();
    }
    // Get_ACp_Inf runs first because the line is read from the shared ACp_Inf record, not from a
    // return value.
    long Caret_Line() {
        Mod_Sub::Get_ACp_Inf();
        return Mod_Sub::ACp_Inf.Sel_SLn;
    }
    // The result is 0-based while Click_Pane_Line counts from 1: lines[2] is the line that
    // Click_Pane_Line(3) clicks.
    static std::vector<std::string> Pane_Lines() {
        std::vector<std::string> out;
        for (const std::wstring& l : vb::Split(Chart().Info().Text(), L"\r\n")) out.push_back(vb::To_Utf8(l));
        return out;
    }
    // The start of a pane line (0-based character position, CR LF counting two).
    static long Line_Start(long line) {
        const std::wstring& t = Chart().Info().Text();
        size_t at = 0;
        for (long i = 1; i < line; ++i) at = t.find(L"\r\n", at) + 2;
        return static_cast<long>(at);
    }
    static void Click_Pane_Line(long line) {
        auto& box = Chart().Info();
        // Three characters in is inside a filled line, but on an empty one it would pass the CR LF
        // and land in the next line.
        box.SelStart(Line_Start(line) + 3);
        forms::Args none;
        Chart().Dispatch(L"FRt_Info_Click", none);
    }
};

TEST_F(Crt_Pane, A_Caller_Calling_On_Three_Lines_Shows_Each_With_Its_Continuation) {
    auto& chart = Open_At(L"Module1", 3);  // Caller: calls Target, called by Top: its callers
    Call(L"FBt_Normal_Click");
    auto& nodes = chart.Tree().Nodes();
    // The module root, Caller and Target: three calls to the same procedure give one node.
    ASSERT_EQ(nodes.Count(), 3);
    // The handler is dispatched directly here, so the test sets this flag itself and clears it
    // afterwards; the clicks through the window further down do without.
    Mod_Main::MMn_TreFlg = true;
    forms::Args arg{forms::Arg(nodes.Item(3))};
    chart.Dispatch(L"FTv_Chart_NodeClick", arg);
    Mod_Main::MMn_TreFlg = false;
    EXPECT_EQ(nodes.Item(2).Text, L"↓Caller ") << "the caller's mark";
    EXPECT_EQ(nodes.Item(3).Text, L"→Target ") << "the callee's mark";
    // One entry stands for each pane line, in order: R and P fall on the two titles, S on the
    // blank line between them, and 0 on the declaration.
    EXPECT_EQ(chart.Lin_Col(),
              (std::vector<std::wstring>{L"R", L"200002", L"400004", L"500005", L"500005", L"S", L"P", L"0"}));
    const std::vector<std::string> lines = Pane_Lines();
    ASSERT_GE(lines.size(), 8u);
    EXPECT_NE(lines[0].find("Caller"), std::string::npos);
    EXPECT_EQ(lines[1], " ↓    2|    Target");
    EXPECT_EQ(lines[2], " ↓    4|    Target");
    EXPECT_EQ(lines[3], " ↓    5|    Call Target(1, _");
    EXPECT_EQ(lines[4], " □    6|        2)") << "the continuation repeats the call's item";
    EXPECT_EQ(lines[5], "");
    EXPECT_NE(lines[6].find("Target"), std::string::npos);
    EXPECT_EQ(lines[7], " →  Sub Target(Optional a As Long, Optional b As Long)");
    EXPECT_EQ(Caret_Line(), 8) << "a callee is shown at its declaration";

    Click_Pane_Line(3);
    EXPECT_EQ(Caret_Line(), 4) << "a click on a calling line puts the caret there";
    EXPECT_EQ(chart.Info().SelLength(), 1);
    EXPECT_EQ(chart.Info().Text().substr(static_cast<size_t>(chart.Info().SelStart()), 1), L"↓");
    Click_Pane_Line(5);
    EXPECT_EQ(Caret_Line(), 5) << "a continuation line gives its call's place";
    // The caret is still on 5 from the click before, which is what shows that the title did
    // nothing.
    Click_Pane_Line(1);
    EXPECT_EQ(Caret_Line(), 5) << "a title line moves nothing";
    Click_Pane_Line(8);
    EXPECT_EQ(Caret_Line(), 8) << "the declaration line gives the callee's header";

    // A later reference takes the marks off the earlier pair.
    Mod_Main::MMn_TreFlg = true;
    forms::Args arg2{forms::Arg(nodes.Item(2))};
    chart.Dispatch(L"FTv_Chart_NodeClick", arg2);
    Mod_Main::MMn_TreFlg = false;
    EXPECT_EQ(nodes.Item(2).Text, L"　Caller ");
    EXPECT_EQ(nodes.Item(3).Text, L"　Target ");
}

TEST_F(Crt_Pane, Without_Line_Numbers_The_Number_Column_Is_Six_Blanks) {
    Mod_SysInf::SysInfA.DspLN = 2;
    auto& chart = Open_At(L"Module1", 3);
    Call(L"FBt_Normal_Click");
    Mod_Main::MMn_TreFlg = true;
    forms::Args arg{forms::Arg(chart.Tree().Nodes().Item(3))};
    chart.Dispatch(L"FTv_Chart_NodeClick", arg);
    Mod_Main::MMn_TreFlg = false;
    const std::vector<std::string> lines = Pane_Lines();
    ASSERT_GE(lines.size(), 2u);
    // The blanks replace a five-wide number and its bar; the other four before Target are the
    // code's own indentation.
    EXPECT_EQ(lines[1], " ↓          Target");
}

// Clicks through the tree's window: the plus sign opens a node and moves nothing; a label and the
// blank right of a node's text show that node and move the caret to it.
TEST_F(Crt_Pane, Tree_Clicks_On_The_Plus_Sign_The_Label_And_Right_Of_The_Text) {
    auto& chart = Open_At(L"Module1", 11);  // Top: calls Caller, not called: its callees
    auto& tree = chart.Tree();
    auto& nodes = tree.Nodes();
    ASSERT_EQ(nodes.Count(), 4);
    forms::Node& caller = nodes.Item(3);
    ASSERT_FALSE(caller.Expanded());
    const long before = Caret_Line();
    win32::RECT label{};
    ASSERT_TRUE(tree.Item_Rect(caller, true, label));
    const int mid = (label.top + label.bottom) / 2;
    // The middle of the indentation column left of the node, one column further right when the
    // line style is not 0. At level 2 with such a style and an indentation of 20 this is 3 * 20 -
    // 10 = 50.
    const int box = (caller.Level() + (tree.LineStyle() ? 1 : 0)) * tree.Indentation() - tree.Indentation() / 2;
    win32::sim::Click(tree.hWnd(), box, mid);
    EXPECT_TRUE(caller.Expanded()) << "the plus sign opens the node";
    EXPECT_EQ(Caret_Line(), before) << "and moves nothing";
    EXPECT_EQ(chart.Lin_Col(), std::vector<std::wstring>{}) << "the pane still shows the charted procedure";

    // The key joins the node's index, 4, and the line of the first call, 2.
    forms::sim::Press(tree, L"K00004:00002");  // Target, under Caller
    EXPECT_EQ(tree.SelectedItem(), &nodes.Item(4));
    EXPECT_EQ(Caret_Line(), 8) << "a callee's label: its declaration";

    // The rectangle measured before the node was opened still serves, as Target's row appears
    // below Caller's.
    win32::sim::Click(tree.hWnd(), label.right + 40, mid);
    EXPECT_EQ(nodes.Item(3).Text.substr(0, 1), L"→") << "right of the text acts on the row's node";
    EXPECT_EQ(Caret_Line(), 1) << "Caller's header";
}

}  // namespace
