// The chart's pop-up menus: the context menu a right click opens in the tree or the pane, the
// display-edit menu of the button, and its commands (open or close a subtree, cut to a path, restore).
#include "core/Mod_Main_Sta.h"
#include "platform/forms/Form_Driver.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/win32/Win_Clip.h"
#include "tests/chart/Crt_Fixture.h"

namespace {

// Top calls A and D; A calls B and E; B calls C and G; C calls F.
constexpr const wchar_t* kMnu = LR"(Sub Top()
    A
    D
End Sub
Sub A()
    B
    E
End Sub
Sub B()
    C
    G
End Sub
Sub C()
    F
End Sub
Sub D()
End Sub
Sub E()
End Sub
Sub F()
End Sub
Sub G()
End Sub
Sub Lone()
End Sub)";

class Crt_Menu : public ct::Crt_Fixture {
protected:
    void SetUp() override {
        Crt_Fixture::SetUp();
        p.Module(L"Module1", kMnu);
        Open_Prj();
    }
    static forms::Menu& Mnu(const wchar_t* name, int index = -1) {
        return index < 0 ? Chart().Ctl<forms::Menu>(name) : Chart().Ctl<forms::Menu>(name, index);
    }
    static forms::Node& Node_Of(const std::wstring& name) {
        auto& nodes = Chart_Tree().Nodes();
        for (long i = 2; i <= nodes.Count(); ++i)
            if (Chart().Ext_Obj_Nam(nodes.Item(i).Text) == name) return nodes.Item(i);
        throw std::runtime_error("no node");
    }
    // The names of the procedure nodes, in index order.
    static std::vector<std::wstring> Names() {
        std::vector<std::wstring> out;
        auto& nodes = Chart_Tree().Nodes();
        for (long i = 2; i <= nodes.Count(); ++i) out.push_back(Chart().Ext_Obj_Nam(nodes.Item(i).Text));
        return out;
    }
    // A right click on a node's label; returns the visible items of the menu it showed ("" for none).
    static std::vector<std::wstring> Right_Click(forms::Control& ctl, int x, int y) {
        const size_t before = forms::Popups_Shown().size();
        win32::sim::Click(ctl.hWnd(), x, y, win32::sim::Button::Right);
        if (forms::Popups_Shown().size() == before) return {};
        return forms::Popups_Shown().back().Items;
    }
    static std::vector<std::wstring> Right_Click_Node(forms::Node& n) {
        win32::RECT r{};
        EXPECT_TRUE(Chart_Tree().Item_Rect(n, true, r));
        return Right_Click(Chart_Tree(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
};

// The context menu by where the click is, the copy format and whether the chart shows a reference.
TEST_F(Crt_Menu, A_Right_Click_Shows_The_Context_Menu_Of_The_Tree_Or_The_Pane) {
    using V = std::vector<std::wstring>;
    const V tree_rtf{L"▼ 呼出関係を表示", L"▲ 参照関係を表示", L"-", L"クリップボードにコピー", L"Wordにエクスポート"};
    const V tree_txt{L"▼ 呼出関係を表示", L"▲ 参照関係を表示", L"-", L"クリップボードにコピー"};
    const V pane_rtf{L"クリップボードにコピー", L"Wordにエクスポート"};
    const V pane_txt{L"クリップボードにコピー"};
    auto& chart = Open_At(L"Module1", 2);  // Top: its callees
    ASSERT_TRUE(Mod_Chart::MMn_CrtRef);
    for (int fmt : {1, 0}) {
        Mod_SysInf::SysInfA.CCpSc = static_cast<Mod_SysInf::Byte>(fmt);
        EXPECT_EQ(Right_Click_Node(Node_Of(L"A")), fmt ? tree_rtf : tree_txt) << fmt;
        EXPECT_EQ(Chart_Tree().SelectedItem(), &Node_Of(L"A")) << "the right click selects its node";
        EXPECT_EQ(forms::Popups_Shown().back().Menu_Name, L"FMn_Popup");
        EXPECT_EQ(Right_Click(chart.Info(), 20, 5), fmt ? pane_rtf : pane_txt) << fmt;
    }
    EXPECT_TRUE(Mnu(L"FMn_Normal").Enabled() == chart.Controls(L"FBt_Normal").Enabled() &&
                Mnu(L"FMn_Reverce").Enabled() == chart.Controls(L"FBt_Reverce").Enabled())
        << "the switch items follow their buttons";
    EXPECT_FALSE(Mod_Main::MMn_MnuFlg) << "cleared once the menu closes";

    // Choosing the caller item charts the callers of the procedure at the caret.
    Caret(p, L"Module1", 14);  // in C
    forms::Args none;
    Chart().Dispatch(L"FMn_Reverce_Click", none);
    EXPECT_EQ(Mod_SysInf::SysInfA.ChtMod, 2);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"C", L"B", L"A", L"Top"}));

    // A chart that found no reference shows no menu.
    Caret(p, L"Module1", 24);  // Lone: neither called nor calling
    Call(L"FBt_Normal_Click");
    ASSERT_FALSE(Mod_Chart::MMn_CrtRef);
    EXPECT_EQ(Right_Click(Chart_Tree(), 20, 5), V{});
    EXPECT_EQ(Right_Click(chart.Info(), 20, 5), V{});
}

// The display-edit items' states by target node, its children and whether the tree is cut.
TEST_F(Crt_Menu, The_Display_Edit_Items_Follow_The_Target_Node_And_The_Cut) {
    Open_At(L"Module1", 2);
    struct Case {
        const char* name;
        const wchar_t* select;  // nullptr: the root; L"": none
        bool open, cut, expand;
    } cases[] = {
        {"no selection: the charted procedure", L"", true, false, false},
        {"the root", nullptr, true, false, false},
        {"the charted procedure", L"Top", true, false, false},
        {"a callee with callees", L"B", true, true, false},
        {"a callee without", L"D", false, true, false},
    };
    auto& tree = Chart_Tree();
    for (const Case& c : cases) {
        if (!c.select) tree.SelectedItem(&tree.Nodes().Item(1));
        else tree.SelectedItem(*c.select ? &Node_Of(c.select) : nullptr);
        const size_t before = forms::Popups_Shown().size();
        Call(L"FBt_Node_Click");
        ASSERT_EQ(forms::Popups_Shown().size(), before + 1) << c.name;
        EXPECT_EQ(forms::Popups_Shown().back().Menu_Name, L"FMn_DspEd") << c.name;
        EXPECT_EQ(Mnu(L"FMn_Open").Enabled(), c.open) << c.name;
        EXPECT_EQ(Mnu(L"FMn_Close").Enabled(), c.open) << c.name;
        EXPECT_EQ(Mnu(L"FMn_Select").Enabled(), c.cut) << c.name;
        EXPECT_EQ(Mnu(L"FMn_Expand").Enabled(), c.expand) << c.name;
    }
    tree.SelectedItem(&Node_Of(L"B"));
    forms::Choose_Popup_Item(L"FMn_Select");
    Call(L"FBt_Node_Click");
    Call(L"FBt_Node_Click");
    EXPECT_FALSE(Mnu(L"FMn_Select").Enabled()) << "a cut tree is not cut again";
    EXPECT_TRUE(Mnu(L"FMn_Expand").Enabled());
}

// Cutting at a node three levels below the charted procedure keeps the path and the node's subtree;
// the restore brings back the full tree with its expansion and selection.
TEST_F(Crt_Menu, Cut_To_A_Path_And_Restore_With_The_Expansion_And_Selection) {
    Open_At(L"Module1", 2);
    auto& tree = Chart_Tree();
    const std::vector<std::wstring> full = Names();
    ASSERT_EQ(full, (std::vector<std::wstring>{L"Top", L"A", L"B", L"C", L"F", L"G", L"E", L"D"}));
    tree.SelectedItem(&Node_Of(L"A"));
    forms::Choose_Popup_Item(L"FMn_Open");
    Call(L"FBt_Node_Click");
    EXPECT_TRUE(Node_Of(L"C").Expanded()) << "open reaches every level below";
    Node_Of(L"B").Expanded(false);
    Node_Of(L"B").Expanded(true);  // B open, C still open
    Node_Of(L"C").Expanded(false);
    std::vector<bool> exp;
    for (long i = 1; i <= tree.Nodes().Count(); ++i) exp.push_back(tree.Nodes().Item(i).Expanded());

    tree.SelectedItem(&Node_Of(L"C"));
    forms::Choose_Popup_Item(L"FMn_Select");
    Call(L"FBt_Node_Click");
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Top", L"A", L"B", L"C", L"F"}))
        << "the root, the charted procedure, the path and C with its subtree";
    EXPECT_EQ(tree.Nodes().Count(), 6) << "with the module root";

    tree.SelectedItem(&Node_Of(L"B"));  // the restore re-selects what was selected at the cut
    forms::Choose_Popup_Item(L"FMn_Expand");
    Call(L"FBt_Node_Click");
    EXPECT_EQ(Names(), full);
    std::vector<bool> back;
    for (long i = 1; i <= tree.Nodes().Count(); ++i) back.push_back(tree.Nodes().Item(i).Expanded());
    EXPECT_EQ(back, exp);
    EXPECT_EQ(tree.SelectedItem(), &Node_Of(L"C"));

    tree.SelectedItem(&Node_Of(L"A"));
    forms::Choose_Popup_Item(L"FMn_Close");
    Call(L"FBt_Node_Click");
    EXPECT_FALSE(Node_Of(L"B").Expanded()) << "close shuts every level below";
}

// The pane's copy: rich text or plain text by the copy format, the message after it, and the message
// of a clipboard that refuses.
TEST_F(Crt_Menu, The_Pane_Copies_Its_Document_Or_Its_Text_From_Its_Menu) {
    namespace clp = win32::Clipboard;
    auto& chart = Open_At(L"Module1", 2);
    forms::sim::Press(Chart_Tree(), Node_Of(L"A").Key());  // the pane shows A's reference
    const std::wstring text = chart.Info().Text();
    ASSERT_NE(text, L"");
    Mod_SysInf::SysInfA.CClMs = 1;
    Mod_SysInf::SysInfA.CCpSc = 1;
    win32::sim::Answer_Message_Box(win32::IDOK);
    forms::Choose_Popup_Item(L"FMn_LCopy", 0);
    Right_Click(chart.Info(), 20, 5);
    const std::wstring rtf = clp::GetText(clp::vbCFRTF);
    EXPECT_EQ(rtf.substr(0, 5), L"{\\rtf") << "the pane's document";
    EXPECT_NE(rtf.find(L"Top"), std::wstring::npos);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back(), L"コピーしました。    ");

    Mod_SysInf::SysInfA.CCpSc = 0;
    Mod_SysInf::SysInfA.CClMs = 0;
    const size_t boxes = Boxes().size();
    forms::Choose_Popup_Item(L"FMn_LCopy", 0);
    Right_Click(chart.Info(), 20, 5);
    EXPECT_EQ(clp::GetText(), text);
    EXPECT_EQ(clp::GetText(clp::vbCFRTF), L"") << "the rich text of the last copy is cleared";
    EXPECT_EQ(Boxes().size(), boxes) << "no message with the setting off";

    win32::sim::Fail_Clipboard(1);
    win32::sim::Answer_Message_Box(win32::IDOK);
    forms::Choose_Popup_Item(L"FMn_LCopy", 0);
    Right_Click(chart.Info(), 20, 5);
    ASSERT_EQ(Boxes().size(), boxes + 1);
    EXPECT_EQ(Boxes().back(), L"コピーに失敗しました。    ");
}

}  // namespace
