// The desktop's renderer: pictures of small forms read as data (pixel colours at given places, ink
// counts, the boxes where text was drawn), the custom drawing painted through the drawing functions,
// text drawn as wide as it is measured, and the same bytes on every drawing.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

#include "platform/draw/Draw.h"
#include "platform/draw/Draw_Canvas.h"
#include "platform/forms/Form.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Image_List.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/forms/Tree_View.h"
#include "platform/win32/Win_Gdi.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Code_Page.h"
#include "tests/support/Test_Env.h"

namespace {

using namespace forms;
using win32::COLORREF;

constexpr COLORREF Yellow = 0xA0FFFF;  // RGB(255, 255, 160)

// A form of the kinds a tool window shows: a header strip, a list, a tree with a bold node, a status
// bar, and two captions (one too long for its label).
class Frm_Pic : public Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Pic";
    Frm_Pic() : Form(Form_Name) {}
    Label* FLb_Head = nullptr;
    Label* FLb_Fits = nullptr;
    Label* FLb_Long = nullptr;
    ListBox* FLs_List = nullptr;
    TreeView* FTv_Tree = nullptr;
    StatusBar* FSb_Info = nullptr;

private:
    void Design() override {
        Caption(L"絵");
        BorderStyle(2);
        Move(0, 0, 6000, 5400);
        FLb_Head = &Add<Label>(L"FLb_Head", 0, 0, 5700, 300);
        FLb_Head->BackStyle(1);
        FLb_Head->BackColor(RGB(255, 255, 160));
        FLb_Head->Caption(L"参照関係");
        FLs_List = &Add<ListBox>(L"FLs_List", 120, 450, 2400, 1200);
        for (const wchar_t* s : {L"Main", L"共通関数", L"ﾛｸﾞ"}) FLs_List->AddItem(s);
        FLs_List->ListIndex(1);
        FTv_Tree = &Add<TreeView>(L"FTv_Tree", 2700, 450, 3000, 1500);
        FTv_Tree->LineStyle(1);
        FTv_Tree->BorderStyle(1);  // with its sunken edge, as a tool window's tree
        Node& root = FTv_Tree->Add_Node(nullptr, tvwLast, L"R", L"Module1");
        FTv_Tree->Add_Node(&root, tvwChild, L"A", L"Proc_Name").Bold = true;
        FTv_Tree->Add_Node(&root, tvwChild, L"B", L"Proc_Name");
        root.Expanded(true);
        FLb_Fits = &Add<Label>(L"FLb_Fits", 120, 2100, 2400, 300);
        FLb_Fits->Caption(L"行ジャンプ");
        FLb_Long = &Add<Label>(L"FLb_Long", 120, 2550, 600, 300);
        FLb_Long->Caption(L"プロジェクト情報取得");
        FSb_Info = &Add<StatusBar>(L"FSb_Info", 0, 3900, 5700, 345);
        FSb_Info->Add_Panel(0, L"P1", L"準備完了").Width(2400);
        FSb_Info->Add_Panel(0, L"P2", L"12 行").Width(1500);
    }
};

// A borderless window in a see-through colour over the corner of the form above, with an opaque box.
constexpr COLORREF Cyan = 0xFFFF00;  // RGB(0, 255, 255)
class Frm_Key : public Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Key";
    Frm_Key() : Form(Form_Name) {}
    PictureBox* FPc_Box = nullptr;

private:
    void Design() override {
        BorderStyle(0);
        BackColor(RGB(0, 255, 255));
        FPc_Box = &Add<PictureBox>(L"FPc_Box", 1500, 1500, 1500, 600);
        FPc_Box->BackColor(RGB(192, 192, 192));
        Add<Label>(L"FLb_Box", 0, 0, 900, 300, FPc_Box).Caption(L"箱");
    }
};

class Draw : public qt::Test_Env {
protected:
    Frm_Pic& Show_Form() {
        auto& f = Instance<Frm_Pic>();
        f.Show();
        return f;
    }
    // A report list of the form at (120, 2900) in twips, with its columns (caption, width).
    static ListView& Report_List(Frm_Pic& f, const wchar_t* name, float w, float h,
                                 std::initializer_list<std::pair<const wchar_t*, float>> columns) {
        auto& lv = static_cast<ListView&>(f.Controls_Add(L"MSComctlLib.ListViewCtrl", name));
        lv.Move(120, 2900, w, h);
        lv.Visible(true);
        lv.View(lvwReport);
        for (const auto& [caption, width] : columns) lv.Add_Column(0, {}, caption, width);
        return lv;
    }
    // The picture's point of a control's client pixel (x, y).
    static win32::POINT At(const draw::Shot&, const Form& f, const Control& c, int x, int y) {
        win32::POINT o{x, y};
        win32::ClientToScreen(c.hWnd(), &o);
        win32::RECT wr{};
        win32::GetWindowRect(f.hWnd(), &wr);
        return {o.x - wr.left, o.y - wr.top};
    }
    // The height of the form's client area, in pixels, as its window has it.
    static int Client_Height(const Form& f) {
        win32::RECT r{};
        win32::GetClientRect(f.hWnd(), &r);
        return static_cast<int>(r.bottom - r.top);
    }
    // Pixels in the box that are darker than mid grey: the ink of the text drawn there.
    static int Ink(const draw::Shot& s, const win32::RECT& r) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const COLORREF c = s.At(x, y);
                if (c != win32::CLR_INVALID && (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 128) ++n;
            }
        return n;
    }
};

TEST_F(Draw, Colours_At_Given_Places_Show_Fills_Selection_And_Borders) {
    Frm_Pic& f = Show_Form();
    const draw::Shot s = draw::Draw_Window(f.hWnd());
    ASSERT_GT(s.Width, 0);
    struct Case {
        const char* name;
        const Control* ctl;  // the point is in its client area
        int x, y;
        COLORREF want;
    };
    const int row_h = f.FLs_List->Row_Height_Px();
    const int panel_x = To_Px(f.FSb_Info->Panels().Item(2).Left());
    const Case cases[] = {
        {"the header strip's fill", &f, 200, 5, Yellow},
        {"the selected row's background", f.FLs_List, 150, row_h + row_h / 2, win32::GetSysColor(win32::COLOR_HIGHLIGHT)},
        {"an unselected row's background", f.FLs_List, 150, row_h / 2, 0xFFFFFF},
        {"the status bar panel's sunken border (left, shadow)", f.FSb_Info, panel_x, 10, 0xA0A0A0},
        {"the status bar panel's sunken border (right, light)", f.FSb_Info, panel_x + To_Px(1500) - 3, 10, 0xFFFFFF},
        {"the title bar of the active form", &f, 30, -10, win32::GetSysColor(win32::COLOR_ACTIVECAPTION)},
    };
    for (const Case& c : cases) {
        const win32::POINT p = At(s, f, *c.ctl, c.x, c.y);
        EXPECT_EQ(s.At(p.x, p.y), c.want) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST_F(Draw, A_Bold_Node_Has_More_Ink_Than_The_Same_Text_Plain_And_A_Cut_Caption_Shows_In_Its_Box) {
    Frm_Pic& f = Show_Form();
    const draw::Shot s = draw::Draw_Window(f.hWnd());
    auto nodes = s.Find(L"Proc_Name");
    ASSERT_EQ(nodes.size(), 2u) << "both child rows are drawn";
    const int bold = Ink(s, nodes[0].Ink), plain = Ink(s, nodes[1].Ink);
    EXPECT_GT(bold, plain + plain / 5) << "the bold node (first) is drawn heavier";
    EXPECT_GT(plain, 20) << "the plain node is drawn at all";
    struct Case {
        const wchar_t* text;
        bool cut;
    };
    for (const Case& c : {Case{L"行ジャンプ", false}, Case{L"プロジェクト情報取得", true}, Case{L"準備完了", false}}) {
        auto found = s.Find(c.text);
        ASSERT_EQ(found.size(), 1u) << "drawn once: " << vb::To_Utf8(c.text);
        EXPECT_EQ(found[0].Cut(), c.cut) << vb::To_Utf8(c.text);
    }
}

// A text drawn by the renderer takes the width the stand-in measures for it, for Latin, full-width
// and half-width katakana text, at three sizes (one with an odd em) and in bold.
TEST_F(Draw, Text_Is_Drawn_As_Wide_As_GetTextExtentPoint32_Measures_It) {
    Frm_Pic& f = Show_Form();
    for (float size : {9.0f, 10.0f, 12.0f}) {  // 10 pt: an odd em of 13 pixels
        for (const wchar_t* text : {L"Sub Main() ' done", L"参照関係の一覧", L"ｺﾒﾝﾄ ﾌﾞﾛｯｸ"}) {
            f.FLb_Fits->Font().Size = size;
            f.FLb_Fits->Font().Bold = size > 10;  // a synthesised bold takes the same width
            f.FLb_Fits->Width(6000);
            f.FLb_Fits->Caption(text);
            const draw::Shot s = draw::Draw_Window(f.hWnd());
            auto found = s.Find(text);
            ASSERT_EQ(found.size(), 1u);
            const win32::HDC dc = win32::GetDC(f.hWnd());
            const int em = static_cast<int>(std::lround(size * 96 / 72));
            const win32::HFONT font = win32::CreateFontA(-em, 0, 0, 0, size > 10 ? win32::FW_BOLD : win32::FW_NORMAL, 0, 0, 0, 128, 0, 0, 0, 0,
                                                         f.FLb_Fits->Font().Name);
            const win32::HGDIOBJ was = win32::SelectObject(dc, font);
            win32::SIZE sz{};
            win32::GetTextExtentPoint32A(dc, text, -1, &sz);
            win32::SelectObject(dc, was);
            win32::DeleteObject(font);
            win32::ReleaseDC(f.hWnd(), dc);
            EXPECT_EQ(found[0].Ink.right - found[0].Ink.left, sz.cx) << vb::To_Utf8(text) << " at " << size << " pt";
            EXPECT_EQ(forms::Text_Width_Px(text, f.FLb_Fits->Font()), sz.cx) << "the forms' own measure agrees";
        }
    }
}

// Every character of the code page is drawn as wide as the stand-in measures it, at an odd em (the
// strictest rounding), but for the few whose glyph in the font is of the other width.
TEST_F(Draw, Every_Code_Page_Character_But_A_Few_Is_Drawn_As_Wide_As_It_Is_Measured) {
    constexpr int em = 13;
    const win32::HDC dc = win32::GetDC(0);
    const win32::HFONT font = win32::CreateFontA(-em, 0, 0, 0, win32::FW_NORMAL, 0, 0, 0, 128, 0, 0, 0, 0, L"ＭＳ ゴシック");
    const win32::HGDIOBJ was = win32::SelectObject(dc, font);
    draw::Canvas cv(1, 1, 0xFFFFFF);
    draw::Font_Spec f;
    f.Face = L"ＭＳ ゴシック";
    f.Px = em;
    std::wstring differ;
    long checked = 0;
    for (wchar_t c = 0x20; c < 0xFFFF; ++c) {
        if ((c >= 0xD800 && c < 0xF900) || (vb::To_Cp932(std::wstring(1, c)) == "?" && c != L'?')) continue;
        win32::SIZE sz{};
        win32::GetTextExtentPoint32A(dc, std::wstring(1, c), 1, &sz);
        int w = 0, h = 0;
        cv.Measure(std::wstring(1, c), f, w, h);
        ++checked;
        if (w != sz.cx) differ += c;
    }
    win32::SelectObject(dc, was);
    win32::DeleteObject(font);
    win32::ReleaseDC(0, dc);
    EXPECT_GT(checked, 7000) << "the code page's characters";
    // DEL, the yen sign and the overline (one byte in the code page, a full-width glyph), the minus
    // sign (two bytes, a half-width glyph).
    EXPECT_EQ(differ, L"\x7F\xA5\x203E\x2212") << vb::To_Utf8(differ);
}

// What the add-in paints in a tree's custom drawing lands in the picture: the label colour it answers
// in the item pre-paint and a mark it fills in the post-paint.
win32::LONG Prv_Proc = 0;
win32::LRESULT Custom_Parent(win32::HWND h, win32::UINT msg, win32::WPARAM wp, win32::LPARAM lp) {
    using namespace win32;
    if (msg == WM_NOTIFY) {
        auto& cd = *reinterpret_cast<NMTVCUSTOMDRAW*>(lp);
        if (cd.nmcd.hdr.code == NM_CUSTOMDRAW) {
            if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
            if (cd.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
                cd.clrTextBk = Yellow;
                return CDRF_NOTIFYPOSTPAINT;
            }
            if (cd.nmcd.dwDrawStage == CDDS_ITEMPOSTPAINT) {
                const HBRUSH red = CreateSolidBrush(0x0000FF);
                RECT mark{cd.nmcd.rc.right - 12, cd.nmcd.rc.top + 2, cd.nmcd.rc.right - 4, cd.nmcd.rc.top + 10};
                FillRect(cd.nmcd.hdc, &mark, red);
                DeleteObject(red);
                return 0;
            }
        }
    }
    return CallWindowProcA(Prv_Proc, h, msg, wp, lp);
}

TEST_F(Draw, The_Add_Ins_Custom_Drawing_Of_A_Tree_Is_Painted_Into_The_Picture) {
    Frm_Pic& f = Show_Form();
    Prv_Proc = win32::SetWindowLongA(f.hWnd(), win32::GWL_WNDPROC, &Custom_Parent);
    const draw::Shot s = draw::Draw_Window(f.hWnd());
    win32::SetWindowLongA(f.hWnd(), win32::GWL_WNDPROC, Prv_Proc);
    win32::RECT row{}, label{};
    Node& root = f.FTv_Tree->Nodes().Item(1);
    f.FTv_Tree->Item_Rect(root, false, row);
    f.FTv_Tree->Item_Rect(root, true, label);
    // The rows' coordinates start inside the tree's two-pixel border.
    const win32::POINT mark = At(s, f, *f.FTv_Tree, row.right - 8 + 2, row.top + 6 + 2);
    EXPECT_EQ(s.At(mark.x, mark.y), COLORREF{0x0000FF}) << "the post-paint's fill";
    const win32::POINT back = At(s, f, *f.FTv_Tree, label.left + 1 + 2, label.top + 1 + 2);
    EXPECT_EQ(s.At(back.x, back.y), Yellow) << "the label's background answered in the pre-paint";
    EXPECT_EQ(win32::sim::Set_Paint_Listener(nullptr), nullptr) << "the renderer stops listening";
}

// A list header the add-in paints itself, as its header procedures do: each column's face filled
// yellow after the item is drawn, and its caption drawn on it.
win32::LONG Prv_List_Proc = 0;
win32::LRESULT Header_Parent(win32::HWND h, win32::UINT msg, win32::WPARAM wp, win32::LPARAM lp) {
    using namespace win32;
    if (msg == WM_NOTIFY) {
        auto& cd = *reinterpret_cast<NMCUSTOMDRAW*>(lp);
        if (cd.hdr.code == NM_CUSTOMDRAW) {
            if (cd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
            if (cd.dwDrawStage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYPOSTPAINT;
            if (cd.dwDrawStage == CDDS_ITEMPOSTPAINT) {
                const HBRUSH yellow = CreateSolidBrush(Yellow);
                RECT rc = cd.rc;
                FillRect(cd.hdc, &rc, yellow);
                DeleteObject(yellow);
                SetBkColor(cd.hdc, Yellow);
                rc.left += 5;
                const std::wstring caption = cd.dwItemSpec == 0 ? L"プロシージャ名" : L"コメント";
                DrawTextA(cd.hdc, caption, -1, &rc, DT_SINGLELINE | DT_VCENTER);
                return 0;
            }
        }
    }
    return CallWindowProcA(Prv_List_Proc, h, msg, wp, lp);
}

// The header the add-in paints lands in the picture across the whole list, also after the list was
// made wider than it was created, and no plain face is painted over it afterwards.
TEST_F(Draw, The_Add_Ins_Painted_List_Header_Shows_Its_Captions_Across_A_Widened_List) {
    Frm_Pic& f = Show_Form();
    auto& lv = Report_List(f, L"FLv_Hdr", 1500, 900, {{L"プロシージャ名", 1500}, {L"コメント", 2400}});
    lv.Move(120, 2900, 5400, 900);  // as a tool window's resize widens its list
    Prv_List_Proc = win32::SetWindowLongA(lv.hWnd(), win32::GWL_WNDPROC, &Header_Parent);
    const draw::Shot s = draw::Draw_Window(f.hWnd());
    win32::SetWindowLongA(lv.hWnd(), win32::GWL_WNDPROC, Prv_List_Proc);
    // The header's coordinates start inside the list's two-pixel border.
    const int second = 2 + To_Px(1500);
    for (const int x : {2 + 3, second + 3, second + To_Px(2400) - 4}) {
        const win32::POINT pt = At(s, f, lv, x, 2 + 2);
        EXPECT_EQ(s.At(pt.x, pt.y), Yellow) << "the add-in's face of the header at x " << x;
    }
    const int hh = lv.Header_Height_Px();
    const win32::POINT a = At(s, f, lv, 2 + 5, 2), b = At(s, f, lv, second, 2 + hh);
    EXPECT_GT(Ink(s, {a.x, a.y, b.x, b.y}), 20) << "the first caption is seen";
    const win32::POINT c = At(s, f, lv, second + 5, 2), d = At(s, f, lv, second + To_Px(2400), 2 + hh);
    EXPECT_GT(Ink(s, {c.x, c.y, d.x, d.y}), 20) << "the second caption is seen";
    // The add-in paints its captions in the list's font, which the list gives its header (over the
    // plain header's own caption, drawn first).
    const auto caption = s.Find(L"プロシージャ名");
    ASSERT_EQ(caption.size(), 2u);
    for (const draw::Text_Box& t : caption) EXPECT_EQ(t.Ink.right - t.Ink.left, Text_Width_Px(L"プロシージャ名", lv.Font()));
}

// Columns wider than a report list take a horizontal scroll bar along its bottom, and scrolling
// (LVM_SCROLL, the Right key) brings the last column into the list, its header with it; the scroll
// stops where the last column ends.
TEST_F(Draw, Columns_Past_A_Lists_Width_Are_Reached_Through_Its_Horizontal_Scroll_Bar) {
    Frm_Pic& f = Show_Form();
    auto& lv = Report_List(f, L"FLv_Wide", 3000, 900, {{L"名前", 1500}, {L"コメント", 2400}, {L"行数", 900}});
    lv.Add_Item(0, L"A", L"Main").SubItems(1, L"注");
    const auto shown = [&](const std::wstring& text) {
        const draw::Shot s = draw::Draw_Window(f.hWnd());
        const win32::POINT a = At(s, f, lv, 0, 0), b = At(s, f, lv, To_Px(lv.Width()) - 4, To_Px(lv.Height()) - 4);
        for (const draw::Text_Box& t : s.Find(text))
            if (t.Room.left >= a.x && t.Room.right <= b.x && t.Room.right > t.Room.left && !t.Cut()) return true;
        return false;
    };
    const draw::Shot s = draw::Draw_Window(f.hWnd());
    const int wide = lv.Columns_Px() - lv.Row_Width_Px();
    ASSERT_GT(wide, 0);
    const win32::POINT bar = At(s, f, lv, 2 + 1, To_Px(lv.Height()) - 4 - 2);
    EXPECT_EQ(s.At(bar.x, bar.y), 0xF0F0F0u) << "the horizontal bar's track along the bottom";
    EXPECT_FALSE(shown(L"行数")) << "the last column lies past the list";
    EXPECT_EQ(win32::SendMessageA(lv.hWnd(), win32::LVM_SCROLL, 10000, 0), 1);
    EXPECT_EQ(lv.Scroll_X(), wide) << "no further than the last column's end";
    EXPECT_TRUE(shown(L"行数"));
    EXPECT_FALSE(shown(L"名前"));
    lv.SetFocus();
    for (int i = 0; i < 40; ++i) win32::sim::Key_Down(win32::VK_LEFT), win32::sim::Key_Up(win32::VK_LEFT);
    EXPECT_EQ(lv.Scroll_X(), 0);
    EXPECT_TRUE(shown(L"名前"));
}

// A list cell too narrow for its text shows the start of it and "…", as list views draw their cells;
// a text that fits is drawn whole.
TEST_F(Draw, A_List_Cell_Too_Narrow_For_Its_Text_Ends_With_An_Ellipsis) {
    Frm_Pic& f = Show_Form();
    auto& lv = Report_List(f, L"FLv_Names", 3000, 1500, {{L"名前", 1200}, {L"コメント", 1500}});
    lv.Add_Item(0, L"A", L"CoreWebView2_Environment_Options").SubItems(1, L"注");
    lv.Add_Item(0, L"B", L"Main").SubItems(1, L"とても長い説明の文がこの列には入り切らない");
    const draw::Shot s = draw::Draw_Window(f.hWnd());
    const auto drawn = [&](const std::wstring& start) {
        for (const draw::Text_Box& t : s.Find(start))
            if (t.Text.starts_with(start)) return t;
        return draw::Text_Box{};
    };
    for (const wchar_t* start : {L"Core", L"とても"}) {
        const draw::Text_Box t = drawn(start);
        ASSERT_FALSE(t.Text.empty()) << vb::To_Utf8(start);
        EXPECT_TRUE(t.Text.ends_with(L"…")) << vb::To_Utf8(t.Text);
        EXPECT_GT(t.Text.size(), std::wstring_view(start).size() + 1) << "as much of the text as fits";
        EXPECT_FALSE(t.Cut()) << vb::To_Utf8(t.Text) << ": the text and its ellipsis lie inside the cell";
    }
    EXPECT_EQ(drawn(L"Main").Text, L"Main") << "a text that fits is drawn as it is";
    EXPECT_EQ(drawn(L"注").Text, L"注");
}

// A page of a list whose columns run past it holds the rows above its horizontal bar: the last row
// brought into view is drawn whole, and the vertical bar its rows then need narrows the rows.
TEST_F(Draw, A_Lists_Page_Ends_Above_Its_Horizontal_Scroll_Bar) {
    Frm_Pic& f = Show_Form();
    auto& lv = static_cast<ListView&>(f.Controls_Add(L"MSComctlLib.ListViewCtrl", L"FLv_Wide"));
    lv.Visible(true);
    lv.View(lvwReport);
    lv.Add_Column(0, {}, L"名前", 1500);
    lv.Add_Column(0, {}, L"コメント", 2400);
    for (const wchar_t* t : {L"R1", L"R2", L"R3", L"R4"}) lv.Add_Item(0, t, t);
    lv.Move(120, 2900, 3000, static_cast<float>(To_Twips(4 + lv.Header_Height_Px() + 4 * lv.Row_Height_Px())));
    EXPECT_EQ(lv.CountPerPage(), 3) << "the fourth row's place lies under the bar";
    EXPECT_EQ(lv.Row_Width_Px(), To_Px(3000) - 4 - ListView::Scroll_Bar_Px);
    lv.ListItems().Item(4).EnsureVisible();
    const draw::Shot s = draw::Draw_Window(f.hWnd());
    const auto found = s.Find(L"R4");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0].Cut());
}

// A row's small icon and a cell's report icon are drawn from the list's image list, its mask colour
// showing the row through; a cell with a report icon writes its text after the icon, and every row's
// first text stands after the small icon's place, whether the row has an icon or not.
TEST_F(Draw, A_List_Draws_The_Row_Icon_And_The_Cell_Icon_Over_Their_Mask) {
    Frm_Pic& f = Show_Form();
    auto& il = static_cast<ImageList&>(f.Controls_Add(L"MSComctlLib.ImageListCtrl", L"FIm_Kind"));
    il.MaskColor(RGB(255, 255, 0));
    Bitmap face(16, 16, RGB(255, 255, 0));
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x) face.Set(x, y, RGB(200, 0, 0));
    il.Add(L"K", Make_Picture(face));
    auto& lv = static_cast<ListView&>(f.Controls_Add(L"MSComctlLib.ListViewCtrl", L"FLv_Icn"));
    lv.Move(120, 2900, 5400, 900);
    lv.Visible(true);
    lv.View(lvwReport);
    lv.SmallIcons(&il);
    lv.Add_Column(0, {}, L"名前", 1500);
    lv.Add_Column(0, {}, L"モジュール", 2400);
    ListItem& it = lv.Add_Item(0, {}, L"Alpha", {}, L"K");
    it.Add_Sub({}, L"Module1", L"K");
    lv.Add_Item(0, {}, L"Beta").Add_Sub({}, L"Module1");
    const draw::Shot s = draw::Draw_Window(f.hWnd());
    const int hh = lv.Header_Height_Px(), rh = lv.Row_Height_Px();
    const int col2 = 2 + To_Px(1500);
    struct Case {
        const char* name;
        int x, y;
        COLORREF want;
    } const cases[] = {
        {"the row's icon", 2 + 2 + 8, 2 + hh + rh / 2, RGB(200, 0, 0)},
        {"the cell's icon", col2 + 2 + 8, 2 + hh + rh / 2, RGB(200, 0, 0)},
        {"the cell icon's mask shows the row", col2 + 2 + 1, 2 + hh + rh / 2, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        const win32::POINT pt = At(s, f, lv, c.x, c.y);
        EXPECT_EQ(s.At(pt.x, pt.y), c.want) << c.name;
    }
    const win32::POINT none = At(s, f, lv, col2 + 2 + 8, 2 + hh + rh + rh / 2);
    EXPECT_NE(s.At(none.x, none.y), RGB(200, 0, 0)) << "no icon in a cell without one";
    // Right of the icon's red square, up to where the text of a cell with an icon starts.
    const win32::POINT a = At(s, f, lv, col2 + 14, 2 + hh), b = At(s, f, lv, col2 + 20, 2 + hh + rh);
    const win32::POINT c = At(s, f, lv, col2 + 14, 2 + hh + rh), d = At(s, f, lv, col2 + 20, 2 + hh + 2 * rh);
    EXPECT_EQ(Ink(s, {a.x, a.y, b.x, b.y}), 0) << "the text of a cell with an icon starts after it";
    EXPECT_GT(Ink(s, {c.x, c.y, d.x, d.y}), 0) << "the text of a cell without one starts at the cell's left";
    // The first column keeps the small icon's place on every row, as the platform's list does.
    const auto alpha = s.Find(L"Alpha"), beta = s.Find(L"Beta");
    ASSERT_EQ(alpha.size(), 1u);
    ASSERT_EQ(beta.size(), 1u);
    EXPECT_EQ(beta[0].Ink.left, alpha[0].Ink.left) << "a row without its icon writes its text where a row with one does";
}

// A combo box's window also holds its closed drop-down list (the add-in sizes the list by making the
// window taller): the box with its text is drawn at the control's height, and below it the form shows.
TEST_F(Draw, A_Combo_Box_Whose_Window_Holds_Its_List_Is_Drawn_At_Its_Own_Height) {
    Frm_Pic& f = Show_Form();
    auto& cbo = static_cast<ComboBox&>(f.Controls_Add(L"VB.ComboBox", L"FCx_Drop"));
    cbo.Move(3000, 2100, 2400, 330);
    cbo.AddItem(L"Sheet9");
    cbo.Text(L"Sheet9");
    cbo.Visible(true);  // a control added at run time starts hidden
    win32::RECT r{};
    win32::GetWindowRect(cbo.hWnd(), &r);
    win32::POINT o{r.left, r.top};
    win32::ScreenToClient(f.hWnd(), &o);
    win32::MoveWindow(cbo.hWnd(), o.x, o.y, r.right - r.left, 120, true);
    const draw::Shot s = draw::Draw_Window(f.hWnd());
    auto found = s.Find(L"Sheet9");
    ASSERT_EQ(found.size(), 1u);
    const win32::POINT top = At(s, f, cbo, 0, 0);
    EXPECT_LE(found[0].Ink.bottom, top.y + To_Px(330)) << "the text in the box";
    EXPECT_EQ(s.At(top.x + 20, top.y + 60), win32::GetSysColor(win32::COLOR_BTNFACE)) << "no box below it";
}

// A form's menu bar has its band between the title bar and the client area, its top-level menus
// drawn there; with no top-level menu shown the band goes and the client area moves up into it.
TEST_F(Draw, A_Forms_Menu_Bar_Is_Drawn_In_Its_Band_Above_The_Client_Area) {
    Frm_Pic& f = Show_Form();
    const auto client_top = [&] {
        win32::POINT o{0, 0};
        win32::ClientToScreen(f.hWnd(), &o);
        win32::RECT wr{};
        win32::GetWindowRect(f.hWnd(), &wr);
        return o.y - wr.top;
    };
    const int bare = client_top();
    auto& func = f.Add<Menu>(L"FMn_Func");
    func.Caption(L"機能(&F)");
    auto& item = f.Add<Menu>(L"FMn_Item");
    item.Caption(L"検索(&3)...");
    item.Parent_Menu(&func);
    auto& help = f.Add<Menu>(L"FMn_Help");
    help.Caption(L"ヘルプ(&H)");
    EXPECT_EQ(client_top(), bare + win32::GetSystemMetrics(win32::SM_CYMENU)) << "the band lies above the client area";
    EXPECT_EQ(f.ScaleHeight(), static_cast<float>(To_Twips(Client_Height(f)))) << "the form's client size is its window's";
    draw::Shot s = draw::Draw_Window(f.hWnd());
    for (const wchar_t* cap : {L"機能(F)", L"ヘルプ(H)"}) {
        const auto found = s.Find(cap);
        ASSERT_EQ(found.size(), 1u) << vb::To_Utf8(cap);
        EXPECT_GE(found[0].Ink.top, bare) << "below the title bar";
        EXPECT_LE(found[0].Ink.bottom, client_top()) << "above the client area";
    }
    EXPECT_TRUE(s.Find(L"検索(3)...").empty()) << "a menu's items show only when it opens";
    EXPECT_EQ(s.At(10, bare + 2), win32::GetSysColor(win32::COLOR_MENU));
    func.Visible(false);
    help.Visible(false);
    EXPECT_EQ(client_top(), bare);
    s = draw::Draw_Window(f.hWnd());
    EXPECT_TRUE(s.Find(L"機能(F)").empty());
}

// A disabled button's or label's caption is drawn etched as the platform draws it: dark grey ink over
// a white relief, readable on a grey face whatever colour the label was given, and one text.
TEST_F(Draw, A_Disabled_Caption_Is_Drawn_Etched_And_Readable) {
    Frm_Pic& f = Show_Form();
    auto& b = static_cast<CommandButton&>(f.Controls_Add(L"VB.CommandButton", L"FBt_Off"));
    b.Move(3000, 2100, 1500, 360);
    b.Caption(L"元の位置(&L)");
    auto& face = static_cast<PictureBox&>(f.Controls_Add(L"VB.PictureBox", L"FPc_Face"));
    face.Move(3000, 2700, 1500, 360);
    face.BackColor(RGB(160, 160, 160));
    auto& l = static_cast<Label&>(f.Controls_Add(L"VB.Label", L"FLb_Off", &face));
    l.Move(0, 0, 1400, 300);
    l.Caption(L"呼出");
    l.ForeColor(RGB(242, 242, 242));  // as the form kit colours a disabled face's caption
    for (Control* c : std::initializer_list<Control*>{&b, &face, &l}) c->Visible(true);
    for (Control* c : std::initializer_list<Control*>{&b, &l}) c->Enabled(false);
    const draw::Shot s = draw::Draw_Window(f.hWnd());
    for (const wchar_t* cap : {L"元の位置(L)", L"呼出"}) {
        const auto found = s.Find(cap);
        ASSERT_EQ(found.size(), 1u) << "one text, its relief none: " << vb::To_Utf8(cap);
        EXPECT_GT(Ink(s, found[0].Ink), 10) << "dark ink: " << vb::To_Utf8(cap);
    }
    // On the grey face the relief stands out white.
    int relief = 0;
    const win32::RECT r = s.Find(L"呼出")[0].Ink;
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x) {
            const COLORREF c = s.At(x, y);
            relief += (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) > 3 * 210;
        }
    EXPECT_GT(relief, 10) << "white relief";
}

// A text box draws its sunken edge; without its border (its container framing it, as the search
// box's) it is its face alone, its text starting at its corner.
TEST_F(Draw, A_Text_Box_Without_Its_Border_Draws_No_Edge) {
    Frm_Pic& f = Show_Form();
    auto& t = static_cast<TextBox&>(f.Controls_Add(L"VB.TextBox", L"FTx_Word"));
    t.Move(3000, 2100, 2400, 330);
    t.BackColor(RGB(255, 255, 160));
    t.Text(L"合計");
    t.Visible(true);
    for (const int border : {1, 0}) {
        t.BorderStyle(border);
        const draw::Shot s = draw::Draw_Window(f.hWnd());
        const win32::POINT corner = At(s, f, t, 0, 0);
        EXPECT_EQ(s.At(corner.x, corner.y) == Yellow, border == 0) << "border style " << border;
        const auto found = s.Find(L"合計");
        ASSERT_EQ(found.size(), 1u);
        EXPECT_LT(found[0].Ink.left - corner.x, border == 0 ? 3 : 5) << "border style " << border;
    }
}

// A frame shows its caption on its border; once its border is taken away (the add-in draws its own
// outline and caption box instead) neither is drawn.
TEST_F(Draw, A_Frame_Without_Its_Border_Shows_No_Caption) {
    Frm_Pic& f = Show_Form();
    auto& fr = static_cast<Frame&>(f.Controls_Add(L"VB.Frame", L"FFr_Box"));
    fr.Move(3000, 2100, 2400, 900);
    fr.Caption(L"処理範囲");
    fr.Visible(true);  // a control added at run time starts hidden
    EXPECT_EQ(draw::Draw_Window(f.hWnd()).Find(L"処理範囲").size(), 1u) << "a new frame has its border";
    fr.BorderStyle(0);
    EXPECT_EQ(draw::Draw_Window(f.hWnd()).Find(L"処理範囲").size(), 0u);
}

// A tree without its border shows no edge and as many whole rows as its height holds.
TEST_F(Draw, A_Tree_Without_Its_Border_Shows_Every_Row_Its_Height_Holds) {
    Frm_Pic& f = Show_Form();
    TreeView& tv = *f.FTv_Tree;
    tv.BorderStyle(0);
    tv.Height(static_cast<float>(To_Twips(3 * tv.Item_Height_Px())));
    const draw::Shot s = draw::Draw_Window(f.hWnd());
    const win32::POINT corner = At(s, f, tv, 0, 0);
    EXPECT_EQ(s.At(corner.x, corner.y), 0xFFFFFFu) << "no edge at the corner";
    for (const wchar_t* text : {L"Module1", L"Proc_Name"})
        for (const draw::Text_Box& t : s.Find(text)) EXPECT_FALSE(t.Cut()) << vb::To_Utf8(text);
    EXPECT_EQ(s.Find(L"Proc_Name").size(), 2u);
}

// A window whose colour key makes part of it see-through shows, there, what lies beneath it.
TEST_F(Draw, A_Colour_Keyed_Window_Shows_What_Lies_Beneath_Where_It_Has_Its_Key) {
    Frm_Pic& under = Show_Form();
    auto& top = Instance<Frm_Key>();
    win32::POINT o{0, 0};
    win32::ClientToScreen(under.hWnd(), &o);
    top.Move(static_cast<float>(To_Twips(o.x)), static_cast<float>(To_Twips(o.y)), 4500, 3000);
    top.Show();
    win32::SetWindowPos(top.hWnd(), 0, 0, 0, 0, 0, win32::SWP_NOSIZE | win32::SWP_NOMOVE);  // in front
    const long h = top.hWnd();
    win32::SetWindowLongA(h, win32::GWL_EXSTYLE, win32::GetWindowLongA(h, win32::GWL_EXSTYLE) | win32::WS_EX_LAYERED);
    win32::SetLayeredWindowAttributes(h, Cyan, 0, win32::LWA_COLORKEY);
    const draw::Shot s = draw::Draw_Window(h);
    // The form's cyan corner shows the header strip of the window beneath; its box shows itself.
    const win32::POINT strip = At(s, top, top, 200, 5), box = At(s, top, *top.FPc_Box, 80, 30);
    EXPECT_EQ(s.At(strip.x, strip.y), Yellow);
    EXPECT_EQ(s.At(box.x, box.y), 0xC0C0C0u);
    EXPECT_EQ(s.Find(L"参照関係").size(), 0u) << "the texts beneath are not the window's own";
    EXPECT_EQ(s.Find(L"箱").size(), 1u);
}

TEST_F(Draw, The_Same_Window_Gives_The_Same_Png_Bytes_Without_A_Time_Stamp) {
    Frm_Pic& f = Show_Form();
    const std::string a = Drive() + "/a.png", b = Drive() + "/b.png";
    ASSERT_TRUE(draw::Write_Png(draw::Draw_Window(f.hWnd()), a));
    ASSERT_TRUE(draw::Write_Png(draw::Draw_Window(f.hWnd()), b));
    auto read = [](const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string pa = read(a), pb = read(b);
    ASSERT_GT(pa.size(), 8u);
    EXPECT_EQ(pa.substr(1, 3), "PNG");
    EXPECT_EQ(pa, pb);
    EXPECT_EQ(pa.find("tIME"), std::string::npos);
    EXPECT_FALSE(draw::Write_Png(draw::Draw_Window(f.hWnd()), Drive() + "/no/such/folder/c.png"));
}

}  // namespace
