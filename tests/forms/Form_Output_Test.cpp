// What a form shows: its text snapshot, menus and pop-up menus, and pictures on the platform's surface.
#include "tests/forms/Forms_Fixture.h"

using namespace forms;

namespace {

// The fixture adds nothing of its own: `Shown()` comes from the shared kit, and the separate class
// gives these tests their own suite name.
class Form_Output : public tf::Form_Kit {};

TEST_F(Form_Output, A_Form_Prints_As_A_Readable_Snapshot) {
    tf::Frm_Test& f = Shown();
    f.FLs_List->AddItem(L"beta");
    // Added second but listed first, because the list sorts its rows; row 1, selected next, is
    // therefore "beta", the one the snapshot marks with ">".
    f.FLs_List->AddItem(L"alpha");
    f.FLs_List->ListIndex(1);
    f.FBt_Start->Enabled(false);
    f.FLv_List->Checkboxes(true);
    f.FLv_List->Add_Column(0, L"", L"名前", 1500);
    f.FLv_List->Add_Column(0, L"", L"種別", 900);
    ListItem& it = f.FLv_List->Add_Item(0, L"", L"Mod1");
    // Sub-item 1 fills the second column, since the item's own text takes the first; the row
    // prints as "Mod1 | Module".
    it.SubItems(1, L"Module");
    it.Checked(true);
    f.FCx_Kind->AddItem(L"Sub");
    f.FTx_Find->Text(L"abc");
    // The whole text is compared, so a change to a control's place, state or order in the fixture
    // breaks this test. Sizes print in pixels at 15 twips each: the form's height of 4500 gives
    // 300. A control inside a container is indented below it and placed relative to it, as the
    // label at 10,10 in the picture box.
    EXPECT_EQ(Snapshot(f),
              L"Form Frm_Test \"テスト\" 400x300 px [visible active]\n"
              L"  CommandButton FBt_Start \"開始(&S)\" @8,8 80x24 [disabled default]\n"
              L"  CommandButton FBt_Diff(0) \"差分0\" @96,8 80x24\n"
              L"  CommandButton FBt_Diff(1) \"差分1\" @183,8 80x24\n"
              L"  PictureBox FPc_Base @8,40 200x100\n"
              L"    Label FLb_Info \"情報\" @10,10 80x20\n"
              L"  ListBox FLs_List @220,40 100x100\n"
              L"    | alpha\n"
              L"    > beta\n"
              L"  ComboBox FCx_Kind \"\" @220,147 100x21\n"
              L"    | Sub\n"
              L"  FlatScrollBar FVS_Code 0..32767 = 0 @333,40 19x100\n"
              L"  Timer FTm_Tick [disabled]\n"
              L"  ListView FLv_List @8,147 200x80\n"
              L"    # 名前 | 種別\n"
              L"      [x] Mod1 | Module\n"
              L"  TextBox FTx_Find \"abc\" @220,180 100x21\n"
              L"  StatusBar FSb_Info @0,253 387x20\n"
              L"    [準備完了 | 1 行]\n");
}

TEST_F(Form_Output, A_Menu_Item_Click_Opens_Its_Menus_First) {
    tf::Frm_Test& f = Shown();
    auto& top = f.Add<Menu>(L"FMn_Window");
    auto& item = f.Add<Menu>(L"FMn_WinRS");
    item.Parent_Menu(&top);
    std::vector<std::wstring> seen;
    // The parent's handler rewrites the item's caption, and the item's handler records the caption
    // it finds; the new text in `seen` thus proves that the parent ran first.
    f.Def_Fn(L"FMn_Window_Click", [&](Args&) { seen.push_back(L"FMn_Window"); item.Caption(L"ウィンドウサイズ調整を「有効」にする"); return vb::Variant(); }, false);
    f.Def_Fn(L"FMn_WinRS_Click", [&](Args&) { seen.push_back(item.Caption()); return vb::Variant(); }, false);
    item.Click();
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"FMn_Window", L"ウィンドウサイズ調整を「有効」にする"}));
    seen.clear();
    item.Enabled(false);
    // Clicking a disabled item stops before the parent's handler too, so `seen` stays wholly
    // empty.
    item.Click();
    EXPECT_TRUE(seen.empty());
    // A shown menu bar takes its height from the client area.
    EXPECT_EQ(f.ScaleHeight(), f.Height() - To_Twips(2 * f.Frame_Px() + f.Title_Px() + 20));
}

TEST_F(Form_Output, Pop_Up_Menus_Show_Visible_Items_And_Click_The_Chosen_One) {
    tf::Frm_Test& f = Shown();
    auto& pop = f.Add<Menu>(L"FMn_PopVw");
    pop.Visible(false);
    std::vector<Menu*> items;
    for (int i = 0; i < 3; ++i) {
        Menu& m = f.Add_Element<Menu>(L"FMn_LstAl", i);
        m.Parent_Menu(&pop);
        m.Caption(i == 0 ? L"チェックしたビューをクリア" : i == 1 ? L"未チェックのビューをクリア" : L"すべてのビューをクリア");
        items.push_back(&m);
    }
    // Hiding the middle element makes position and index differ: the last item is second in the
    // menu shown but keeps index 2, which its handler must receive.
    items[1]->Visible(false);
    // No element has index -1, so this value means that no click arrived.
    int clicked = -1;
    f.Def_Fn(L"FMn_LstAl_Click", [&](Args& a) { clicked = a[0].Value().Lng(); return vb::Variant(); }, false);
    // The choice is set beforehand because `PopupMenu` returns only after the click has run. It
    // serves one menu: the second `PopupMenu` below finds none.
    Choose_Popup_Item(L"FMn_LstAl", 2);
    f.PopupMenu(pop);
    ASSERT_EQ(Popups_Shown().size(), 1u);
    EXPECT_EQ(Popups_Shown()[0].Items,
              (std::vector<std::wstring>{L"チェックしたビューをクリア", L"すべてのビューをクリア"}));
    EXPECT_EQ(clicked, 2);
    clicked = -1;
    f.PopupMenu(pop);  // nothing chosen: the menu closes without a click
    EXPECT_EQ(clicked, -1);
}

TEST_F(Form_Output, Pictures_Draw_On_The_Platform_Surface_And_Travel_Through_The_Clipboard) {
    tf::Frm_Test& f = Shown();
    Bitmap face(4, 3, RGB(98, 255, 255));
    face.Set(1, 1, RGB(255, 255, 0));
    Register_Res_Picture(701, face);
    PictureBox& pb = *f.FPc_Base;
    pb.BackColor(RGB(1, 2, 3));
    pb.Set_Picture(LoadResPicture(701));
    // What the program reads back through the device context is what was drawn.
    EXPECT_EQ(win32::GetPixel(pb.hDC(), 1, 1), RGB(255, 255, 0));
    EXPECT_EQ(win32::GetPixel(pb.hDC(), 0, 0), RGB(98, 255, 255));
    // This point lies outside the 4 by 3 picture, so the back colour shows there.
    EXPECT_EQ(win32::GetPixel(pb.hDC(), 10, 10), RGB(1, 2, 3));
    // Mode 3 counts in pixels, so `PSet` and `Point` address the same grid as `GetPixel` above.
    pb.ScaleMode(3);
    pb.PSet(1, 1, RGB(9, 9, 9));
    EXPECT_EQ(pb.Point(1, 1), RGB(9, 9, 9));
    Screen::MousePointer(11);
    EXPECT_EQ(win32::GetCursor(), win32::IDC_WAIT);
    Clipboard_SetData(LoadResPicture(701));
    // The pictures are compared by content, not by address.
    EXPECT_EQ(*Clipboard_GetData(), face);
    try {
        LoadResPicture(999);
        FAIL() << "a missing resource must raise";
    } catch (const vb::Vb_Error& e) {
        EXPECT_EQ(e.Number, vbErrResNotFound);
    }
}

// A picture box whose border goes after its window was made (as the form kit's work picture does)
// loses its sunken edge: a picture it sizes itself to fits its surface whole.
TEST_F(Form_Output, A_Picture_Box_Without_Its_Border_Shows_Its_Picture_Whole) {
    tf::Frm_Test& f = Shown();
    PictureBox& pb = *f.FPc_Base;
    // Without a border to begin with, taking it away would prove nothing.
    ASSERT_NE(pb.BorderStyle(), 0);
    pb.BorderStyle(0);
    // Set before the picture, so that assigning the 16 by 16 bitmap resizes the box.
    pb.AutoSize(true);
    Bitmap face(16, 16, RGB(40, 90, 220));
    pb.Set_Picture(Make_Picture(face));
    EXPECT_EQ(pb.Surface(), face);
    pb.BorderStyle(1);
    win32::RECT rc;
    win32::GetClientRect(pb.hWnd(), &rc);
    // The outer width stays 16 when the border returns, leaving 16 - 2 * 2 = 12 for the client
    // area.
    EXPECT_EQ(rc.right, 12) << "the edge takes two pixels on each side again";
}

}  // namespace
