// The intrinsic controls: list and combo boxes, flat scroll bars, and input reaching controls as events.
#include "runtime/Code_Page.h"
#include "tests/forms/Forms_Fixture.h"

using namespace forms;

namespace {

class Controls : public tf::Form_Kit {};

// A control is found by its name in any case of its ASCII letters, and only so: full-width and accented
// letters keep their case, and a longer or shorter name is another name.
TEST_F(Controls, A_Name_Finds_Its_Control_Whatever_The_Case_Of_Its_ASCII_Letters) {
    tf::Frm_Test& f = Shown();
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        bool same;
    } cases[] = {
        {L"FLs_List", L"fls_LIST", true},     {L"FLs_List", L"FLs_Lis", false}, {L"FLs_List", L"FLs_Lists", false},
        {L"Ａｂ", L"ａｂ", false},            {L"Éa", L"éa", false},           {L"Éa", L"ÉA", true},
        {L"", L"", true},
    };
    for (const auto& c : cases) EXPECT_EQ(Same_Name(c.a, c.b), c.same) << vb::To_Utf8(c.a) << " / " << vb::To_Utf8(c.b);
    EXPECT_EQ(f.Find_Control(L"fls_list"), f.FLs_List);
    EXPECT_EQ(f.Find_Control(L"FLs_Lis"), nullptr);
}

TEST_F(Controls, Choosing_An_Option_Clears_Only_The_Others_Of_Its_Container) {
    tf::Frm_Test& f = Shown();
    auto& frame = f.Add<Frame>(L"FFr_Group", 0, 0, 2000, 1000);
    auto& a = f.Add<OptionButton>(L"FOp_A", 60, 60, 600, 240, &frame);
    auto& b = f.Add<OptionButton>(L"FOp_B", 60, 360, 600, 240, &frame);
    auto& c = f.Add<OptionButton>(L"FOp_C", 2100, 60, 600, 240);
    auto& d = f.Add<CheckBox>(L"FCh_D", 2100, 360, 600, 240, &frame);
    d.Value(1);
    a.Value(true);
    c.Value(true);
    b.Value(true);
    EXPECT_FALSE(a.Value());
    EXPECT_TRUE(b.Value());
    EXPECT_TRUE(c.Value()) << "an option of another container stays";
    EXPECT_EQ(d.Value(), 1) << "a check box of the same frame stays";
    c.Value(true);
    EXPECT_TRUE(b.Value());
}

TEST_F(Controls, Setting_ListIndex_Raises_Click_But_The_Select_Message_Does_Not) {
    tf::Frm_Test& f = Shown();
    for (auto s : {L"b", L"a", L"c"}) f.FLs_List->AddItem(s);
    for (auto s : {L"Sub", L"Function"}) f.FCx_Kind->AddItem(s);
    f.FLs_List->ListIndex(2);
    f.FCx_Kind->ListIndex(1);
    win32::SendMessageA(f.FCx_Kind->hWnd(), win32::CB_SETCURSEL, 0, 0);
    EXPECT_EQ(f.log, (std::vector<std::wstring>{L"List 2", L"Combo Function"}));
    EXPECT_EQ(f.FCx_Kind->Text(), L"Sub");
    EXPECT_EQ(win32::SendMessageA(f.FCx_Kind->hWnd(), win32::CB_GETCURSEL, 0, 0), 0);
    try {
        f.FLs_List->ListIndex(3);
        FAIL() << "ListIndex past the end must be refused";
    } catch (const vb::Vb_Error& e) {
        EXPECT_EQ(e.Number, vbErrBadPropValue);
    }
}

// A label added to the form, sized to its caption in a 9-point font.
Label& Auto_Label(tf::Frm_Test& f, const wchar_t* name) {
    auto& lb = static_cast<Label&>(f.Controls_Add(L"VB.Label", name));
    lb.Font().Size = 9;
    lb.AutoSize(true);
    return lb;
}

// An auto-sized label fits its caption in its font, and a single border around it, set before or after
// the caption, makes it a pixel larger on each side: the caption keeps its room inside the border.
TEST_F(Controls, An_Auto_Sized_Label_Takes_Its_Border_Into_Its_Size) {
    Label& lb = Auto_Label(Shown(), L"FLb_Fit");
    lb.Caption(L" 対象 ");
    const int text_w = Text_Width_Px(L" 対象 ", lb.Font()), text_h = Text_Height_Px(lb.Font());
    EXPECT_EQ(To_Px(lb.Width()), text_w);
    EXPECT_EQ(To_Px(lb.Height()), text_h);
    lb.BorderStyle(1);
    EXPECT_EQ(To_Px(lb.Width()), text_w + 2);
    EXPECT_EQ(To_Px(lb.Height()), text_h + 2);
    lb.Caption(L" 処理内容 ");
    EXPECT_EQ(To_Px(lb.Width()), Text_Width_Px(L" 処理内容 ", lb.Font()) + 2);
    lb.BorderStyle(0);
    EXPECT_EQ(To_Px(lb.Width()), Text_Width_Px(L" 処理内容 ", lb.Font()));
}

// A caption given in two parts is the two texts one after the other, whatever the caption held
// before (longer, shorter, empty), and an auto-sized label fits it as it fits one text.
TEST_F(Controls, A_Caption_Given_In_Two_Parts_Is_Both_Texts_And_Fits_As_One) {
    Label& lb = Auto_Label(Shown(), L"FLb_Two");
    lb.Caption(L"Module_With_A_Long_Name ( 12 / 345 )");
    struct {
        const wchar_t *head, *tail, *whole;
    } cases[] = {
        {L"Sheet1", L" ( 1 / 8 )", L"Sheet1 ( 1 / 8 )"},  // shorter than before: no rest of the old one
        {L"", L"", L""},
        {L"参照", L"", L"参照"},
        {L"", L" ( 2 / 8 )", L" ( 2 / 8 )"},
        {L"Module_With_A_Longer_Name_Than_Before", L" ( 1234567 / 1234567 )",
         L"Module_With_A_Longer_Name_Than_Before ( 1234567 / 1234567 )"},
    };
    for (const auto& c : cases) {
        lb.Caption(c.head, c.tail);
        EXPECT_EQ(lb.Caption(), c.whole);
        EXPECT_EQ(To_Px(lb.Width()), Text_Width_Px(c.whole, lb.Font())) << std::wstring(c.whole);
    }
}

// A picture box made larger shows its back colour where it grew, and keeps what was drawn before.
TEST_F(Controls, A_Picture_Box_That_Grows_Shows_Its_Back_Colour_In_The_New_Part) {
    tf::Frm_Test& f = Shown();
    PictureBox& pb = *f.FPc_Base;
    pb.BorderStyle(0);
    pb.BackColor(RGB(128, 128, 255));
    win32::SetPixel(pb.hDC(), 5, 5, RGB(255, 0, 0));
    const int w = To_Px(pb.Width()), h = To_Px(pb.Height());
    pb.Move(pb.Left(), pb.Top(), pb.Width() + To_Twips(40), pb.Height() + To_Twips(10));
    const Bitmap b = pb.Surface();
    ASSERT_EQ(b.Width, w + 40);
    EXPECT_EQ(b.Get(5, 5), RGB(255, 0, 0)) << "the drawing stays";
    for (const auto& [x, y] : {std::pair{w - 6, 1}, {w, 1}, {w + 30, h + 4}, {1, h + 4}})
        EXPECT_EQ(b.Get(x, y), RGB(128, 128, 255)) << x << "," << y;
}

TEST_F(Controls, Sorted_List_Boxes_Keep_The_Runtime_Collation) {
    tf::Frm_Test& f = Shown();
    std::vector<std::wstring> in = {L"b", L"ｂ", L"A", L"Ａ", L"a", L"あ", L"ア", L"10", L"9", L"_x"};
    for (auto& s : in) f.FLs_List->AddItem(s);
    std::vector<std::wstring> want = in;
    std::stable_sort(want.begin(), want.end(), vb::Collate_Less{});
    std::vector<std::wstring> got;
    for (long i = 0; i < f.FLs_List->ListCount(); ++i) got.push_back(f.FLs_List->List(i));
    EXPECT_EQ(got, want);
    // Case and width do not separate: the variants of a letter sit together.
    auto pos = [&](const wchar_t* s) { return std::find(got.begin(), got.end(), s) - got.begin(); };
    EXPECT_EQ(std::abs(pos(L"a") - pos(L"A")), 1);
    EXPECT_LT(std::max({pos(L"a"), pos(L"A"), pos(L"Ａ")}), pos(L"b"));
}

TEST_F(Controls, Flat_Scroll_Bar_Writes_Raise_Change_Even_When_The_Value_Stays) {
    tf::Frm_Test& f = Shown();
    struct Case {
        const char* name;
        std::function<void(FlatScrollBar&)> write;
        std::vector<std::wstring> log;
    } cases[] = {
        {"Value", [](FlatScrollBar& b) { b.Value(5); }, {L"Change 5"}},
        {"same Value", [](FlatScrollBar& b) { b.Value(0); }, {L"Change 0"}},
        {"Max below Value clamps", [](FlatScrollBar& b) { b.Max(50); b.Value(40); b.Max(30); },
         {L"Change 0", L"Change 40", L"Change 30"}},
        {"Min", [](FlatScrollBar& b) { b.Min(1); }, {L"Change 1"}},
    };
    for (auto& c : cases) {
        f.FVS_Code->Min(0);
        f.FVS_Code->Max(100);
        f.FVS_Code->Value(0);
        f.log.clear();
        c.write(*f.FVS_Code);
        EXPECT_EQ(f.log, c.log) << c.name;
    }
    f.log.clear();
    auto& slider = f.Add<Slider>(L"FSl_Size");
    slider.Value(0);  // other range controls raise Change only on a change
    EXPECT_TRUE(f.log.empty());
}

TEST_F(Controls, A_Form_Taking_The_Focus_Gives_It_Back_To_The_Control_That_Last_Had_It) {
    tf::Frm_Test& f = Shown();
    const win32::HWND other = win32::CreateWindowExA(0, L"ThunderDFrame", L"Other", win32::WS_CAPTION | win32::WS_VISIBLE,
                                                     0, 0, 300, 200, 0, 0, 0, 0);
    struct Case {
        const char* name;
        std::function<void()> come_back;
    } cases[] = {
        {"SetFocus on the form", [&] { f.SetFocus(); }},
        {"a click on its frame", [&] { win32::sim::Click(f.hWnd(), 2, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.FTx_Find->SetFocus();
        win32::SetActiveWindow(other);
        ASSERT_NE(win32::GetFocus(), f.FTx_Find->hWnd());
        win32::sim::Type_Text(L"x");  // typed elsewhere
        c.come_back();
        EXPECT_EQ(win32::GetFocus(), f.FTx_Find->hWnd());
        f.FTx_Find->Text(L"");
        win32::sim::Type_Text(L"ab");
        EXPECT_EQ(f.FTx_Find->Text(), L"ab") << "keys reach the box without a click on it";
    }
    // A control hidden meanwhile is not given the focus.
    f.FTx_Find->SetFocus();
    win32::SetActiveWindow(other);
    f.FTx_Find->Visible(false);
    f.SetFocus();
    EXPECT_EQ(win32::GetFocus(), f.hWnd());
    f.FTx_Find->Visible(true);
    win32::DestroyWindow(other);
}

TEST_F(Controls, Input_Reaches_Controls_As_Events) {
    tf::Frm_Test& f = Shown();
    // A click on a label (no window of its own) inside a picture reaches the label.
    win32::sim::Click(f.FPc_Base->hWnd(), To_Px(f.FLb_Info->Left()) + 3, To_Px(f.FLb_Info->Top()) + 3);
    EXPECT_EQ(f.log, std::vector<std::wstring>{L"Label"});
    // Keys go to the focused text box; the form sees them first with KeyPreview.
    f.KeyPreview(true);
    f.swallow_digits = true;
    f.FTx_Find->SetFocus();
    win32::sim::Type_Text(L"ab12c");
    EXPECT_EQ(f.FTx_Find->Text(), L"abc");
    // Enter presses the default button.
    f.log.clear();
    bool clicked = false;
    auto conn = f.FBt_Start->Connect([&](std::wstring_view ev, Args&) { clicked |= ev == L"Click"; });
    win32::sim::Press_Chord(L"Enter");
    EXPECT_TRUE(clicked);
    // A click on a list-view row selects it and raises ItemClick.
    f.FLv_List->Add_Column(0, L"", L"名前", 1500);
    f.FLv_List->Add_Item(0, L"k1", L"Mod1");
    f.FLv_List->Add_Item(0, L"k2", L"Mod2");
    int row_y = 2 + f.FLv_List->Header_Height_Px() + f.FLv_List->Row_Height_Px() + 3;
    win32::sim::Click(f.FLv_List->hWnd(), 10, row_y);
    EXPECT_EQ(f.log.back(), L"Item Mod2");
    EXPECT_EQ(f.FLv_List->SelectedItem()->Key(), L"k2");
    EXPECT_TRUE(Unhandled_Errors().empty());
}

}  // namespace

namespace {

// A command button has no double click: two presses in quick succession click it twice, as a check
// box toggles twice.
TEST_F(Controls, A_Command_Button_Pressed_Twice_In_Quick_Succession_Is_Clicked_Twice) {
    tf::Frm_Test& f = Shown();
    int clicks = 0;
    auto conn = f.FBt_Start->Connect([&](std::wstring_view ev, Args&) { clicks += ev == L"Click"; });
    win32::sim::Double_Click(f.FBt_Start->hWnd(), 3, 3);
    EXPECT_EQ(clicks, 2);
    win32::sim::Click(f.FBt_Start->hWnd(), 3, 3);
    win32::sim::Click(f.FBt_Start->hWnd(), 3, 3);
    EXPECT_EQ(clicks, 4);
}

}  // namespace
