// The driver that clicks a form as a person does: through the control's window, so that the
// control's own click (toggle, row under the pointer, tab) and its events run.
#include "platform/forms/Form_Driver.h"
#include "platform/forms/Tab_Strip.h"
#include "tests/forms/Forms_Fixture.h"

namespace {

using namespace forms;
using namespace tf;

class Driver : public Form_Kit {};

// A tab strip as the designer places one.
struct Tab_Ctl : TabStrip {
    Tab_Ctl(Form& f, std::wstring name, int index) : TabStrip(f, Kind::TabStrip, std::move(name), index) {}
};

TEST_F(Driver, A_Press_Reaches_Each_Kind_Of_Control_And_Its_Entry_Through_Its_Window) {
    Frm_Test& f = Shown();
    for (const wchar_t* item : {L"りんご", L"みかん", L"いちご"}) f.FLs_List->AddItem(item);  // sorted: いちご, みかん, りんご
    for (const wchar_t* item : {L"赤", L"青"}) f.FCx_Kind->AddItem(item);
    for (int i = 1; i <= 30; ++i) f.FLv_List->Add_Item(0, L"k" + std::to_wstring(i), L"行" + std::to_wstring(i));
    auto& tv = f.Add<TreeView>(L"FTv_Tree", 120, 3500, 3000, 600);
    Node& root = tv.Add_Node(nullptr, 0, L"R", L"ルート");
    tv.Add_Node(&root, tvwChild, L"C", L"子");
    auto& ts = f.Add<Tab_Ctl>(L"FTs_Page", 3300, 3100, 2500, 400);
    ts.Add_Tab(L"a", L"一般");
    ts.Add_Tab(L"b", L"詳細設定");
    struct Case {
        const char* name;
        const wchar_t* control;
        const wchar_t* entry;  // nullptr: the control itself
        std::wstring logged;   // what the form's handler noted ("" for controls without one)
    };
    const Case cases[] = {
        {"an element of a button array", L"FBt_Diff(1)", nullptr, L"Diff 1"},
        {"a label, through its container's window", L"FLb_Info", nullptr, L"Label"},
        {"a list row by its text", L"FLs_List", L"みかん", L"List 1"},
        {"a list row by its number", L"FLs_List", L"3", L"List 2"},
        {"a combo row", L"FCx_Kind", L"青", L"Combo 青"},
        {"a list-view row below the visible ones", L"FLv_List", L"行25", L"Item 行25"},
        {"a tree node inside a closed one, by key", L"FTv_Tree", L"C", L""},
        {"a tab by its caption", L"FTs_Page", L"詳細設定", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.log.clear();
        Control& ctl = sim::Find(f, c.control);
        if (c.entry) sim::Press(ctl, c.entry);
        else sim::Press(ctl);
        EXPECT_EQ(f.log, c.logged.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.logged});
    }
    ASSERT_NE(tv.SelectedItem(), nullptr);
    EXPECT_EQ(tv.SelectedItem()->Key(), L"C") << "the click landed on the node the driver opened";
    EXPECT_EQ(ts.Value(), 1) << "the second tab's width follows the first caption's";
    EXPECT_EQ(f.ActiveControl(), &ts) << "a click gives the focus, as a person's does";
}

// A list that scrolls back to its selected row whenever it takes the focus (as the add-in's lists do)
// still acts on the row pressed: on an inactive window, brought to the front first as by its scroll
// bar, and on the active one, where the list takes the row before the focus moves to it.
TEST_F(Driver, A_Pressed_Row_Acts_Though_The_List_Scrolls_Back_As_It_Takes_The_Focus) {
    Frm_Test& f = Shown();
    ListView& lv = *f.FLv_List;
    for (int i = 1; i <= 30; ++i) lv.Add_Item(0, L"k" + std::to_wstring(i), L"行" + std::to_wstring(i));
    lv.SelectedItem(&lv.ListItems().Item(1));
    f.FTx_Find->SetFocus();
    auto cnn = lv.Connect([&](std::wstring_view e, Args&) {
        if (e == L"GotFocus") lv.Ensure_Visible(lv.SelectedItem()->Index() - 1);
    });
    sim::Press(lv, L"行25");
    EXPECT_EQ(f.log, std::vector<std::wstring>{L"Item 行25"}) << "the window was active: the list took the row first";
    lv.TopIndex(0);  // scrolled away from the selected row, which comes back when the list takes the focus
    const win32::HWND other = win32::CreateWindowExA(0, L"ThunderDFrame", L"Other", win32::WS_CAPTION | win32::WS_VISIBLE,
                                                     0, 0, 300, 200, 0, 0, 0, 0);
    win32::SetActiveWindow(other);
    ASSERT_NE(win32::GetFocus(), lv.hWnd());
    f.log.clear();
    sim::Press(lv, L"行28");
    EXPECT_EQ(f.log, std::vector<std::wstring>{L"Item 行28"}) << "the window came to the front before the scroll";
    win32::DestroyWindow(other);
}

TEST_F(Driver, What_A_Person_Cannot_Click_Is_An_Error_Naming_It) {
    Frm_Test& f = Shown();
    f.FLs_List->AddItem(L"一");
    f.FBt_Start->Enabled(false);
    f.FTx_Find->Visible(false);
    struct Case {
        const char* name;
        std::function<void()> act;
        long number;
        std::wstring text;
    };
    const Case cases[] = {
        {"a control array without its index", [&] { sim::Find(f, L"FBt_Diff"); }, 730,
         L"Frm_Test.FBt_Diff is a control array: give the index"},
        {"a misspelt control", [&] { sim::Find(f, L"FBt_Strat"); }, 730, L"Frm_Test has no control FBt_Strat"},
        {"a disabled button", [&] { sim::Press(*f.FBt_Start); }, 5, L"Frm_Test.FBt_Start is hidden or disabled"},
        {"a hidden text box", [&] { sim::Press(*f.FTx_Find); }, 5, L"Frm_Test.FTx_Find is hidden or disabled"},
        {"a row that is not there", [&] { sim::Press(*f.FLs_List, L"二"); }, 5, L"Frm_Test.FLs_List has no entry \"二\""},
        {"a row number past the end", [&] { sim::Press(*f.FLs_List, L"2"); }, 5, L"Frm_Test.FLs_List has no entry \"2\""},
        {"an entry of a button", [&] { sim::Press(sim::Find(f, L"FBt_Diff(0)"), L"1"); }, 5,
         L"Frm_Test.FBt_Diff(0) has no entries to press"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.log.clear();
        try {
            c.act();
            ADD_FAILURE() << "no error";
        } catch (const vb::Vb_Error& e) {
            EXPECT_EQ(e.Number, c.number);
            EXPECT_EQ(e.Description, c.text);
        }
        EXPECT_TRUE(f.log.empty()) << "nothing was clicked";
    }
    f.Hide();
    EXPECT_THROW(sim::Press(sim::Find(f, L"FBt_Diff(0)")), vb::Vb_Error) << "a hidden form takes no click";
}

TEST_F(Driver, A_Form_Counts_Its_Showings_Not_Its_Shows) {
    Frm_Test& f = F();
    const unsigned long before = f.Showings();
    f.Show();
    f.Show();  // already on screen: the same showing
    EXPECT_EQ(f.Showings(), before + 1);
    f.Hide();
    f.Show();
    EXPECT_EQ(f.Showings(), before + 2) << "hidden and shown again: a new showing";
    Unload(f);
    f.Show();
    EXPECT_EQ(f.Showings(), before + 3) << "unloaded and loaded again: a new showing";
}

}  // namespace
