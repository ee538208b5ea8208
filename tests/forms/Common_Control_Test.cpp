// The common controls: list views, tree views and their owner drawing.
#include <set>

#include "tests/forms/Forms_Fixture.h"

using namespace forms;

namespace {

// Checks list views and trees through their objects and through the window messages a program may
// send them. Each test takes a form from Shown(), fills a control on it, then compares order,
// keys, hits or scroll positions with worked-out values. Where events matter, a handler gathers
// them into a list, so their order is checked as well as their presence. The owner-drawing test
// relies on Chart_Draw, a window procedure that shares Draw_Log and Prev_Proc with it: the log is
// emptied and the procedure installed before the repaint, and the old procedure is put back after
// it.
class Common_Controls : public tf::Form_Kit {};

// A sorted list places each new row among the others by its text (the one collation), and every
// row knows its index at once.
TEST_F(Common_Controls, A_Sorted_List_View_Places_New_Rows_In_Order) {
    tf::Frm_Test& f = Shown();
    ListView& lv = *f.FLv_List;
    lv.Sorted(true);
    // The full-width ｄ must land between c and e; by character code alone it would follow every
    // ASCII letter.
    const wchar_t* texts[] = {L"b", L"ｄ", L"A", L"c", L"B", L"a", L"e"};
    int n = 0;
    for (const wchar_t* t : texts) {
        ListItem& row = lv.Add_Item(0, L"k" + std::to_wstring(n++), t);
        // Comparing addresses shows that the index leads back to this very row, even when it was
        // placed before rows added earlier.
        EXPECT_EQ(&lv.ListItems().Item(row.Index()), &row) << vb::To_Utf8(t);
    }
    std::wstring order;
    for (const ListItem& i : lv.ListItems()) order += i.Text;
    EXPECT_EQ(order, L"AaBbcｄe");  // as text first, then binary: B before b whatever came first
    // k4 is the fifth text, B; indexes count from 1, so A, a, B gives 3.
    EXPECT_EQ(lv.ListItems().Item(L"k4").Index(), 3);
    // Descending turns the binary tie-break round too: b now comes before B, and a before A.
    lv.SortOrder(lvwDescending);
    lv.Add_Item(0, L"k7", L"bb");
    order.clear();
    for (const ListItem& i : lv.ListItems()) order += i.Text + L",";
    EXPECT_EQ(order, L"e,ｄ,c,bb,b,B,a,A,");
}

TEST_F(Common_Controls, List_View_Rows_Are_Keyed_Sorted_Hit_And_Paged_As_The_Control_Does) {
    tf::Frm_Test& f = Shown();
    ListView& lv = *f.FLv_List;
    lv.Add_Column(0, L"", L"Name", 1500);
    lv.Add_Column(0, L"", L"Lines", 900);
    lv.Add_Item(0, L"Mod1", L"b").SubItems(1, L"20");
    lv.Add_Item(0, L"Mod2", L"a").SubItems(1, L"3");
    try {
        lv.Add_Item(0, L"mod1", L"dup");
        FAIL() << "a duplicate key must be refused";
    } catch (const vb::Vb_Error& e) {
        EXPECT_EQ(e.Number, vbErrKeyNotUnique);
    }
    // The refused row leaves nothing behind, and its key differed from Mod1 only in case.
    EXPECT_EQ(lv.ListItems().Count(), 2);
    EXPECT_EQ(lv.ListItems().Item(L"MOD2").Text, L"a");
    // Key 1 sorts by the first sub-item, the Lines column, instead of the row's own text.
    lv.SortKey(1);
    lv.SortOrder(lvwDescending);
    lv.Sorted(true);
    EXPECT_EQ(lv.ListItems().Item(1).Key(), L"Mod2");  // "3" after "20" descending by collation
    EXPECT_EQ(lv.ListItems().Item(L"Mod1").Index(), 2);
    // The control's own hit test finds a row only in the first column.
    const float row2 = To_Twips(2 + lv.Header_Height_Px() + lv.Row_Height_Px() + 2);
    // The first column is 1500 twips wide, so 100 lies inside it and 1600 falls in the second one.
    EXPECT_EQ(lv.HitTest(100, row2), &lv.ListItems().Item(2));
    EXPECT_EQ(lv.HitTest(1600, row2), nullptr);
    lv.FullRowSelect(true);
    EXPECT_EQ(lv.HitTest(1600, row2), &lv.ListItems().Item(2));
    // Forty rows share the empty key without a clash: only keys that hold text must be unique.
    for (int i = 0; i < 40; ++i) lv.Add_Item(0, L"", L"x" + std::to_wstring(i));
    const long page = lv.CountPerPage();
    EXPECT_EQ(win32::SendMessageA(lv.hWnd(), win32::LVM_GETCOUNTPERPAGE, 0, 0), page);
    lv.ListItems().Item(30).EnsureVisible();
    // The message counts rows from 0, Item from 1. Row 30 is scrolled just into view as the last
    // of the page, so with a page of 10 the top index is 20, which is row 21.
    EXPECT_EQ(win32::SendMessageA(lv.hWnd(), win32::LVM_GETTOPINDEX, 0, 0), 30 - page);
}

// Sub-items are made in places kept for them: many rows of many columns (more than one block of
// places), rows removed and added again, and each sub-item keeps its own text, key and colour.
TEST_F(Common_Controls, List_View_Sub_Items_Keep_Their_Own_Values_While_Rows_Come_And_Go) {
    tf::Frm_Test& f = Shown();
    ListView& lv = *f.FLv_List;
    auto cell = [](long row, long col) { return L"r" + std::to_wstring(row) + L"c" + std::to_wstring(col); };
    // Odd rows take their sub-items one by one, even rows all at once, empty, then their texts.
    auto fill = [&](long from, long to) {
        for (long r = from; r < to; ++r) {
            ListItem& it = lv.Add_Item(0, L"row" + std::to_wstring(r), cell(r, 0));
            if (r % 2 == 0) {
                // All twelve are made in one call with the same colour, and the key goes to the
                // third, matching the one-by-one branch below.
                it.Add_Subs(12, vbWindowText, 3, L"key" + std::to_wstring(r));
                for (long c = 1; c <= 12; ++c) {
                    EXPECT_EQ(it.ListSubItems().Item(c).ForeColor, vbWindowText) << "row " << r;
                    it.ListSubItems().Item(c).Text = cell(r, c);
                    // Columns stay below 16, so no two cells get the same colour number: row 5,
                    // column 3 gives 83.
                    it.ListSubItems().Item(c).ForeColor = static_cast<Color>(r * 16 + c);
                }
                continue;
            }
            for (long c = 1; c <= 12; ++c)
                it.Add_Sub(c == 3 ? L"key" + std::to_wstring(r) : std::wstring(), cell(r, c)).ForeColor =
                    static_cast<Color>(r * 16 + c);
        }
    };
    auto check = [&](const char* when) {
        // The set is new for each check, so a place may be used again after a removal; only
        // sub-items alive together must differ in address.
        std::set<const ListSubItem*> seen;
        for (const ListItem& it : lv.ListItems()) {
            // The row number is read back from the key ("row37" gives 37), so the check doesn't
            // depend on where the row now stands.
            const long r = std::stol(it.Key().substr(3));
            ASSERT_EQ(it.ListSubItems().Count(), 12) << when << ", row " << r;
            for (long c = 1; c <= 12; ++c) {
                const ListSubItem& sub = it.ListSubItems().Item(c);
                EXPECT_TRUE(seen.insert(&sub).second) << when << ": a sub-item shares its place, row " << r;
                EXPECT_EQ(sub.Text, cell(r, c)) << when << ", row " << r << ", column " << c;
                EXPECT_EQ(sub.ForeColor, static_cast<Color>(r * 16 + c)) << when << ", row " << r;
            }
            EXPECT_EQ(it.ListSubItems().Item(L"key" + std::to_wstring(r)).Index(), 3) << when << ", row " << r;
        }
    };
    fill(0, 100);
    check("added");
    // Each removal shifts the rows after it, so the index is looked up by key every time. This
    // takes out rows 0, 3, ... 99, which is 34 of them.
    for (long r = 0; r < 100; r += 3) lv.Remove_Item(lv.ListItems().Item(L"row" + std::to_wstring(r)).Index());
    fill(100, 160);
    check("after removals and more rows");
    // 100 rows less 34, plus 60 new ones.
    EXPECT_EQ(lv.ListItems().Count(), 126);
    lv.Clear_Items();
    fill(200, 230);
    check("after clearing");
}

TEST_F(Common_Controls, Tree_View_Nodes_Keep_Their_Family) {
    tf::Frm_Test& f = Shown();
    auto& tv = f.Add<TreeView>(L"FTv_Chart", 0, 0, 3000, 3000);
    Node& root = tv.Add_Node(nullptr, tvwLast, L"M:Mod1", L"Mod1");
    Node& b = tv.Add_Node(&root, tvwChild, L"P:B", L"B");
    // tvwPrevious makes A a sibling just before B, so A takes over as the root's first child.
    Node& a = tv.Add_Node(&b, tvwPrevious, L"P:A", L"A");
    tv.Add_Node(&a, tvwChild, L"P:A1", L"A1");
    EXPECT_EQ(root.Child(), &a);
    EXPECT_EQ(a.Next(), &b);
    EXPECT_EQ(b.FirstSibling(), &a);
    EXPECT_EQ(tv.Nodes().Item(L"P:A1").FullPath(), L"Mod1\\A\\A1");
    EXPECT_THROW(tv.Add_Node(&root, tvwChild, L"p:a", L"again"), vb::Vb_Error);
    root.Expanded(true);
    // Only the root was expanded by hand; showing A1 has to open A as well, which the snapshot
    // below confirms.
    tv.Nodes().Item(L"P:A1").EnsureVisible();
    tv.SelectedItem(&a);
    EXPECT_EQ(Snapshot(tv), L"TreeView FTv_Chart @0,0 200x200\n"
                            L"  - Mod1\n"
                            L"    - A *\n"
                            L"        A1\n"
                            L"      B\n");
    // A takes its child A1 with it: of four nodes, Mod1 and B remain.
    tv.Remove_Node(a);
    EXPECT_EQ(tv.Nodes().Count(), 2);
    EXPECT_EQ(root.Children(), 1);
}

// A press acts between MouseDown and MouseUp, as the control does: the plus/minus box opens the node,
// the picture or label clicks it; only a picture or a label is hit, not the blank right of the text.
TEST_F(Common_Controls, Tree_View_Presses_Open_Or_Click_Before_The_Release) {
    tf::Frm_Test& f = Shown();
    auto& tv = f.Add<TreeView>(L"FTv_Tree", 0, 0, 3000, 3000);
    tv.LineStyle(1);
    tv.Image_List(&f.Add<ImageList>(L"FIm_Tree"));
    Node& root = tv.Add_Node(nullptr, tvwLast, L"R", L"Root");
    Node& kid = tv.Add_Node(&root, tvwChild, L"K", L"Kid");
    tv.Add_Node(&kid, tvwChild, L"G", L"Grand");
    root.Expanded(true);
    std::vector<std::wstring> seen;
    auto cnn = tv.Connect([&](std::wstring_view e, Args& a) {
        std::wstring s(e);
        // Only these two events have their node's key added; the cast to a reference throws if the
        // first argument is not a Node.
        if (e == L"NodeClick" || e == L"Expand") s += L" " + dynamic_cast<Node&>(*a.at(0).Obj()).Key();
        if (e != L"MouseMove" && e != L"GotFocus") seen.push_back(s);
    });
    win32::RECT label{};
    // The row has a rectangle because the root is already expanded; the positions below are all
    // derived from it.
    ASSERT_TRUE(tv.Item_Rect(kid, true, label));
    const int y = (label.top + label.bottom) / 2;
    // The middle of the node's own indentation column: at level 1 with an indentation of 20 this
    // is 30, halfway between 20 and 40.
    const int box = (kid.Level() + 1) * tv.Indentation() - tv.Indentation() / 2;
    win32::sim::Click(tv.hWnd(), box, y);
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"MouseDown", L"Expand K", L"MouseUp", L"Click"}));
    EXPECT_EQ(tv.SelectedItem(), nullptr) << "the plus sign selects nothing";
    seen.clear();
    // The label rectangle still holds after the expansion, since Grand opens below this row.
    win32::sim::Click(tv.hWnd(), label.left + 2, y);
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"MouseDown", L"NodeClick K", L"MouseUp", L"Click"}));
    EXPECT_EQ(tv.SelectedItem(), &kid);
    EXPECT_EQ(tv.HitTest(To_Twips(label.right + 20), To_Twips(y)), nullptr) << "right of the text";
    // Row_Node goes by height alone, so it finds the node where HitTest, given a point beside the
    // text, does not.
    EXPECT_EQ(tv.Row_Node(To_Twips(y)), &kid);
    EXPECT_EQ(tv.HitTest(To_Twips(label.left - 10), To_Twips(y)), &kid) << "the picture's place";
}

TEST_F(Common_Controls, Tree_View_Sorted_Children_Follow_The_Collation) {
    tf::Frm_Test& f = Shown();
    auto& tv = f.Add<TreeView>(L"FTv_Tree", 0, 0, 3000, 3000);
    Node& root = tv.Add_Node(nullptr, tvwLast, L"R", L"Root");
    for (const wchar_t* t : {L"b", L"Ｃ", L"a"}) tv.Add_Node(&root, tvwChild, t, t);
    root.Sorted(true);
    // The key is B2 because keys ignore case, and "B" would clash with the child keyed "b".
    tv.Add_Node(&root, tvwChild, L"B2", L"B");
    std::vector<std::wstring> order;
    for (const Node* n : root.Child_List()) order.push_back(n->Text);
    EXPECT_EQ(order, (std::vector<std::wstring>{L"a", L"B", L"b", L"Ｃ"}))
        << "as text first (case and width ignored), then binary; a later child joins in order";
}

// What a subclassed parent window sees while a tree paints (one record per notification).
std::vector<std::wstring> Draw_Log;
win32::LONG Prev_Proc = 0;

// Custom drawing is asked for in steps: the answer to the control's prepaint requests a notice per
// item, and the answer to each item's prepaint requests one after it is painted. Without these
// return values the later records would never arrive.
win32::LRESULT Chart_Draw(win32::HWND h, win32::UINT msg, win32::WPARAM wp, win32::LPARAM lp) {
    if (msg == win32::WM_NOTIFY) {
        // Every WM_NOTIFY structure starts with the same header, so only that part may be read
        // until the code proves to be NM_CUSTOMDRAW.
        auto* cd = reinterpret_cast<win32::NMTVCUSTOMDRAW*>(lp);
        if (cd->nmcd.hdr.code == win32::NM_CUSTOMDRAW) {
            if (cd->nmcd.dwDrawStage == win32::CDDS_PREPAINT) return win32::CDRF_NOTIFYITEMDRAW;
            win32::RECT rc;
            // TVM_GETITEMRECT expects the item's handle in the rectangle's first field and then
            // overwrites it with the result.
            rc.left = static_cast<win32::LONG>(cd->nmcd.dwItemSpec);
            win32::SendMessageA(cd->nmcd.hdr.hwndFrom, win32::TVM_GETITEMRECT, 1, reinterpret_cast<win32::LPARAM>(&rc));
            // The cast is unchecked, so this procedure belongs only on a parent whose custom-draw
            // notices come from tree views.
            Node* n = static_cast<TreeView*>(Control_From_hWnd(cd->nmcd.hdr.hwndFrom))->Node_From_Handle(cd->nmcd.lItemlParam);
            Draw_Log.push_back((cd->nmcd.dwDrawStage == win32::CDDS_ITEMPREPAINT ? L"pre " : L"post ") + n->Text +
                               L" top " + std::to_wstring(rc.top) + (cd->nmcd.uItemState & win32::CDIS_SELECTED ? L" selected" : L""));
            if (cd->nmcd.dwDrawStage == win32::CDDS_ITEMPREPAINT) return win32::CDRF_NOTIFYPOSTPAINT;
            return 0;
        }
    }
    return win32::CallWindowProcA(Prev_Proc, h, msg, wp, lp);
}

TEST_F(Common_Controls, Owner_Drawing_Reaches_A_Subclassed_Parent_Window) {
    tf::Frm_Test& f = Shown();
    auto& tv = f.Add<TreeView>(L"FTv_Chart", 0, 0, 2000, 1000, f.FPc_Base);
    Node& root = tv.Add_Node(nullptr, tvwLast, L"M:Mod1", L"Mod1");
    tv.Add_Node(&root, tvwChild, L"P:Main", L"→Main");
    root.Expanded(true);
    tv.SelectedItem(&tv.Nodes().Item(2));
    // A fixed height of 20 pixels makes the expected tops 0 and 20, whatever the font.
    win32::SendMessageA(tv.hWnd(), win32::TVM_SETITEMHEIGHT, 20, 0);
    Draw_Log.clear();
    Prev_Proc = win32::SetWindowLongA(f.FPc_Base->hWnd(), win32::GWL_WNDPROC, &Chart_Draw);
    // The painting happens within this call, so the log is complete before the old procedure
    // returns.
    tv.Refresh();
    win32::SetWindowLongA(f.FPc_Base->hWnd(), win32::GWL_WNDPROC, Prev_Proc);
    EXPECT_EQ(Draw_Log, (std::vector<std::wstring>{L"pre Mod1 top 0", L"post Mod1 top 0", L"pre →Main top 20 selected",
                                                   L"post →Main top 20 selected"}));
    // The list's header answers the header messages the drawing code sends.
    f.FLv_List->Add_Column(0, L"", L"名前", 1500);
    auto header = win32::SendMessageA(f.FLv_List->hWnd(), win32::LVM_GETHEADER, 0, 0);
    ASSERT_NE(header, 0);
    std::wstring buf(255, L'\0');
    win32::HDITEMA item;
    item.mask = win32::HDI_TEXT;
    item.pszText = buf.data();
    item.cchTextMax = 255;
    EXPECT_EQ(win32::SendMessageA(header, win32::HDM_GETITEMA, 0, reinterpret_cast<win32::LPARAM>(&item)), 1);
    // The buffer keeps its 255 characters, so it is cut at the first null before comparing.
    EXPECT_EQ(std::wstring(buf.c_str()), L"名前");
}

}  // namespace
