// The driver's ways to what is more than a control's middle: a tree node as a person sees the tree, a
// line of a rich-text box, the right button, the pointer resting on a control, and menus (a menu bar's
// item, a pop-up menu's choice through the host's answerer).
#include "platform/forms/Form_Driver.h"
#include "platform/forms/Rich_Text_Box.h"
#include "runtime/Vb_Str.h"
#include "tests/forms/Forms_Fixture.h"

namespace {

using namespace forms;
using namespace tf;

class Driver_Entry : public Form_Kit {
protected:
    void TearDown() override {
        Set_Popup_Answer(nullptr);
        Form_Kit::TearDown();
    }
    // Notes each event of a control in the form's log as "<name> <event>".
    Sink_Conn Log_Events(Control& c, Frm_Test& f) {
        return c.Connect([&f, &c](std::wstring_view ev, Args& args) {
            std::wstring line = c.Name() + L" " + std::wstring(ev);
            if ((ev == L"MouseUp" || ev == L"MouseDown") && !args.empty()) line += L" " + std::to_wstring(args[0].Value().Lng());
            f.log.push_back(line);
        });
    }
};

// Two nodes of the same words: the one on screen is pressed and the closed branch stays closed; a path
// reaches the other and opens its branch; a row number reaches a node on screen; the entries the
// snapshot prints say what reaches each node.
TEST_F(Driver_Entry, A_Tree_Node_On_Screen_Comes_Before_One_In_A_Closed_Branch) {
    Frm_Test& f = Shown();
    auto& tv = f.Add<TreeView>(L"FTv_Tree", 120, 3500, 3000, 900);
    Node& a = tv.Add_Node(nullptr, 0, L"A", L"親");
    Node& hidden = tv.Add_Node(&a, tvwChild, L"A1", L"子");  // built first, its text the very entry
    Node& b = tv.Add_Node(nullptr, 0, L"B", L"別");
    Node& shown = tv.Add_Node(&b, tvwChild, L"B1", L"　子 ");
    b.Expanded(true);
    sim::Press(tv, L"子");
    EXPECT_EQ(tv.SelectedItem(), &shown);
    EXPECT_FALSE(a.Expanded()) << "the closed branch was not opened";
    const std::vector<std::wstring> entries = sim::Node_Entries(tv);
    EXPECT_EQ(entries, (std::vector<std::wstring>{L"", L"", L""})) << "each node on screen is reached by its words";
    a.Expanded(true);
    EXPECT_EQ(sim::Node_Entries(tv), (std::vector<std::wstring>{L"", L"", L"", L"別\\子"}))
        << "the second 子 on screen is reached by its path";
    sim::Press(tv, L"親\\子");
    EXPECT_EQ(tv.SelectedItem(), &hidden);
    sim::Press(tv, L"4");
    EXPECT_EQ(tv.SelectedItem(), &shown) << "the fourth row on screen";
    a.Expanded(false);
    b.Expanded(false);
    sim::Press(tv, L"親\\子");
    EXPECT_TRUE(a.Expanded()) << "a node in a closed branch is still pressed, its branch opened";
    EXPECT_THROW(sim::Press(tv, L"別\\親"), vb::Vb_Error);
}

// A node is read by its words without the marks a tree sets beside a name (the chart's arrows before
// it, its triangles, plus and cross behind): each marked node on screen is pressed by its bare name,
// before an unmarked node of that name in a closed branch; a mark inside the words stays part of them.
TEST_F(Driver_Entry, A_Tree_Node_Is_Pressed_By_Its_Name_Without_The_Marks_Beside_It) {
    Frm_Test& f = Shown();
    auto& tv = f.Add<TreeView>(L"FTv_Tree", 120, 3500, 3000, 1800);
    Node& closed = tv.Add_Node(nullptr, 0, L"C", L"閉");
    const struct {
        const wchar_t* text;
        const wchar_t* entry;
    } cases[] = {
        {L"→集計実行 ", L"集計実行"}, {L"↓初期化 ▲", L"初期化"}, {L"↑読込 ▼", L"読込"},
        {L"　合計金額 ＋", L"合計金額"},  {L"　金額 × ", L"金額"},     {L"　A→B ", L"A→B"},
    };
    std::vector<Node*> shown;
    for (const auto& c : cases) {
        tv.Add_Node(&closed, tvwChild, L"", c.entry);  // the bare name, in the closed branch
        shown.push_back(&tv.Add_Node(nullptr, 0, L"", c.text));
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        sim::Press(tv, cases[i].entry);
        EXPECT_EQ(tv.SelectedItem(), shown[i]) << vb::To_Utf8(cases[i].text);
    }
    EXPECT_FALSE(closed.Expanded()) << "no node of the closed branch was pressed";
    EXPECT_THROW(sim::Press(tv, L"A"), vb::Vb_Error) << "a mark inside the words does not split them";
}

// A line of a rich-text box by its number, its text or a part of it; a line below the box's height is
// scrolled into view and the click lands on it.
TEST_F(Driver_Entry, A_Rich_Text_Line_Is_Pressed_By_Number_Or_Text_Scrolled_Into_View) {
    Frm_Test& f = Shown();
    auto& rt = f.Add<RichTextBox>(L"FRt_View", 120, 3500, 3000, 600);
    std::wstring text;
    for (int i = 1; i <= 40; ++i) text += L"  行" + std::to_wstring(i) + L" の内容" + (i < 40 ? L"\r\n" : L"");
    rt.Text(text);
    rt.Locked(true);
    const auto line_of_caret = [&] { return rt.GetLineFromChar(rt.SelStart()) + 1; };
    struct Case {
        const wchar_t* entry;
        long line;
    };
    for (const Case& c : {Case{L"3", 3}, Case{L"行7 の内容", 7}, Case{L"行35", 35}, Case{L"行2 ", 2}}) {
        SCOPED_TRACE(vb::To_Utf8(c.entry));
        sim::Press(rt, c.entry);
        EXPECT_EQ(line_of_caret(), c.line);
    }
    EXPECT_GT(rt.Scroll_Y(), 0) << "line 35 lies below the box";
    EXPECT_THROW(sim::Press(rt, L"行41"), vb::Vb_Error);
}

// The right button reaches the control as a right press; the pointer comes to rest on a picture over
// its edge, so a label in its middle does not hide it.
TEST_F(Driver_Entry, The_Right_Button_And_The_Resting_Pointer_Reach_The_Control) {
    Frm_Test& f = Shown();
    auto lv = Log_Events(*f.FLv_List, f);
    f.FLv_List->Add_Item(0, L"k1", L"行1");
    f.FLv_List->Add_Item(0, L"k2", L"行2");
    f.log.clear();
    sim::Press(*f.FLv_List, L"行2", sim::Button::Right);
    EXPECT_EQ(f.log, (std::vector<std::wstring>{L"FLv_List GotFocus", L"FLv_List MouseDown 2", L"FLv_List MouseUp 2"}))
        << "no click, no item click";
    EXPECT_EQ(f.FLv_List->SelectedItem()->Key(), L"k2") << "the list selects the row under a right press";
    auto pic = Log_Events(*f.FPc_Base, f);
    f.FLb_Info->Move(60, 60, f.FPc_Base->Width() - 120, f.FPc_Base->Height() - 120);
    f.log.clear();
    sim::Hover(*f.FPc_Base);
    ASSERT_FALSE(f.log.empty());
    EXPECT_EQ(f.log.front(), L"FPc_Base MouseMove");
}

// A menu bar's item runs through its menu; an item of a pop-up menu runs only as the answerer's
// choice while its menu is open, never when pressed, and not when disabled.
TEST_F(Driver_Entry, A_Menu_Bar_Item_Is_Pressed_And_A_Popup_Item_Only_Chosen_While_Open) {
    Frm_Test& f = Shown();
    auto& bar = f.Add<Menu>(L"FMn_File");
    bar.Caption(L"ファイル(&F)");
    auto& open = f.Add<Menu>(L"FMn_Open");
    open.Caption(L"開く(&O)");
    open.Parent_Menu(&bar);
    auto& pop = f.Add<Menu>(L"FMn_PopUp");
    pop.Caption(L"ポップアップ");
    pop.Visible(false);
    auto& copy = f.Add_Element<Menu>(L"FMn_Copy", 0);
    copy.Caption(L"コピー(&C)");
    copy.Parent_Menu(&pop);
    auto& cut = f.Add_Element<Menu>(L"FMn_Copy", 1);
    cut.Caption(L"切り取り");
    cut.Parent_Menu(&pop);
    auto c1 = Log_Events(open, f), c2 = Log_Events(copy, f), c3 = Log_Events(cut, f);
    sim::Press(open);
    EXPECT_EQ(f.log, std::vector<std::wstring>{L"FMn_Open Click"});
    f.log.clear();
    EXPECT_THROW(sim::Press(copy), vb::Vb_Error) << "its menu is not open";
    EXPECT_TRUE(f.log.empty());

    std::vector<std::wstring> asked;
    Set_Popup_Answer([&](Form& form, Menu& menu) {
        asked.push_back(form.Name() + L"." + menu.Name());
        return Find_Menu_Item(menu, L"コピー");  // the caption without its accelerator
    });
    f.PopupMenu(pop);
    EXPECT_EQ(asked, std::vector<std::wstring>{L"Frm_Test.FMn_PopUp"});
    EXPECT_EQ(f.log, std::vector<std::wstring>{L"FMn_Copy Click"});
    f.log.clear();
    cut.Enabled(false);
    Set_Popup_Answer([&](Form&, Menu& menu) { return Find_Menu_Item(menu, L"FMn_Copy", 1); });
    f.PopupMenu(pop);
    EXPECT_TRUE(f.log.empty()) << "a disabled item runs nothing";
}

}  // namespace
