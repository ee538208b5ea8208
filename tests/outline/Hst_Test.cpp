// The procedure history list: procedures outlined earlier that no view shows, newest first; choosing,
// deleting from a row, its keyboard toggle and its size.
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/Mod_SysInf_Upd.h"
#include "core/Mod_Main_Sta.h"
#include "hooks/Mod_Hook.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Wnd.h"
#include "platform/forms/Form.h"
#include "platform/draw/Draw.h"
#include "platform/forms/List_View.h"
#include "runtime/Vb_File.h"
#include "tests/outline/Otl_Env.h"
#include "tests/support/addin/Fit_Check.h"

namespace {

using otl::Ctl_Viw_Inf;

// Four procedures pass through two views, which leaves two on view and two for the list. The
// helpers read the list and the history and send keys and mouse releases straight to the form's
// handlers.
class Hst : public otl::Otl_Env {
protected:
    void SetUp() override {
        Otl_Env::SetUp();
        Tbl_Set();
        // Set before the window opens, so that it works with two views.
        Mod_SysInf::SysInfA.ViwCn1 = 2;
        std::wstring code = L"Option Explicit\n";
        for (int i = 1; i <= 4; ++i) code += L"\nSub H" + std::to_wstring(i) + L"()\n    If a Then\n    End If\nEnd Sub\n";
        Start(p.Module(L"H", code));
        Open(p, L"H", 4);
        for (const wchar_t* n : {L"H1", L"H2", L"H3", L"H4"}) Show(L"H", n);  // the views show H4 and H3
    }
    static forms::ListView& List() { return Win().Ctl<forms::ListView>(L"FLv_DDLst"); }
    // A hidden list gives no rows, whatever items it may still hold. The entries are compared by
    // their tags, such as "H.H2", because the visible text is only the padded name.
    static std::vector<std::wstring> Rows() {
        std::vector<std::wstring> out;
        if (!List().Visible()) return out;
        for (long i = 1; i <= List().ListItems().Count(); ++i) out.push_back(List().ListItems().Item(i).Tag);
        return out;
    }
    // Reads the collection from position 1, where the newest entry stands.
    static std::vector<std::wstring> History() {
        std::vector<std::wstring> out;
        for (long i = 1; i <= Mod_Main::Ctl_His_Col.Count(); ++i) out.push_back(Mod_Main::Ctl_His_Col.Item(i));
        return out;
    }
    static void Key(int code) {
        forms::Args a{forms::Arg(code), forms::Arg(static_cast<int>(forms::vbCtrlMask))};
        Win().Dispatch(L"Form_KeyUp", a);
    }
    // Button 1 is the left and 2 the right one. The tests select the row beforehand with Select,
    // and the position passed here is the same for each call.
    static void Up(int button) {
        forms::Args a{forms::Arg(button), forms::Arg(0), forms::Arg(10.0f), forms::Arg(10.0f)};
        Win().Dispatch(L"FLv_DDLst_MouseUp", a);
    }
    // Without a row of that tag the selection stays as it was.
    static void Select(const std::wstring& tag) {
        for (long i = 1; i <= List().ListItems().Count(); ++i)
            if (List().ListItems().Item(i).Tag == tag) List().SelectedItem(&List().ListItems().Item(i));
    }
    qa::Prj_Bld p;
};

TEST_F(Hst, The_List_Holds_Only_Procedures_No_View_Shows_Newest_First_And_The_Key_Toggles_It) {
    EXPECT_EQ(History(), (std::vector<std::wstring>{L"H.H4", L"H.H3", L"H.H2", L"H.H1"}));
    // The key opens and closes the list in turn, so the list is closed once before the setting
    // changes and the next opening can show its effect.
    Mod_SysInf::SysInfA.VDsCm = 1;
    Key('L');
    EXPECT_GT(List().ColumnHeaders().Item(3).Width, 0) << "the comment column with the setting";
    Key('L');
    Mod_SysInf::SysInfA.VDsCm = 0;
    Key('L');
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"H.H2", L"H.H1"})) << "H4 and H3 are shown in the views";
    EXPECT_EQ(List().Tag(), L"Key");
    EXPECT_EQ(List().ListItems().Item(1).Text, L" H2");
    EXPECT_EQ(List().ColumnHeaders().Item(3).Width, 0) << "no comment column unless the setting asks";
    // Row heights come in pixels and the control's sizes in twips, so MMn_TPPY converts them.
    const float row = static_cast<float>(List().Row_Height_Px()) * Mod_Main::MMn_TPPY;
    EXPECT_LE(List().Height(), 3 * row + 0.5f) << "two rows and one more, or less when the room is short";
    // The height may fall below three rows only down to 1000 twips. Half a twip of slack absorbs
    // rounding.
    EXPECT_GE(List().Height(), std::min(3 * row, 1000.0f) - 0.5f);
    const auto& ddl = Win().Controls(L"FPc_DDLIx");
    // The button sits inside FPc_Base and the list does not, so the base's left is added to bring
    // both to the same origin.
    EXPECT_FLOAT_EQ(List().Left() + List().Width(), Win().Controls(L"FPc_Base").Left() + ddl.Left())
        << "the list ends at the button";
    Key('L');
    EXPECT_FALSE(List().Visible());

    Mod_Main::Ctl_His_Col.Clear();
    Key('L');
    EXPECT_FALSE(List().Visible()) << "an empty history shows nothing";
}

// H1 takes over the view that held H3, while H4 stays. The history then reads H1, H4, H3, H2, and
// without the two on view H3 and H2 are left for the list.
TEST_F(Hst, A_Chosen_Entry_Is_Outlined_Again_And_Leaves_The_List) {
    Key('L');
    Select(L"H.H1");
    Up(1);
    EXPECT_FALSE(List().Visible());
    EXPECT_EQ(Ctl_Viw_Inf.Now().Mem, L"H1");
    EXPECT_FALSE(Win().Viw_Lst(Ctl_Viw_Inf.Cur).ListCount() == 0) << "the display ran";
    EXPECT_EQ(History().front(), L"H.H1");
    Key('L');
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"H.H3", L"H.H2"}));
}

TEST_F(Hst, Deleting_From_A_Row_Removes_It_And_Every_Older_Entry_And_Nothing_For_A_Vanished_Entry) {
    Key('L');
    Select(L"H.H2");
    // The choice is set before the release, because the menu opens and is answered inside that
    // call.
    forms::Choose_Popup_Item(L"FMn_LstDl");
    Up(2);
    EXPECT_FALSE(List().Visible());
    EXPECT_EQ(History(), (std::vector<std::wstring>{L"H.H4", L"H.H3"}));

    // Added at the end, behind H4 and H3, so it is entry 3, the one that Remove(3) takes out below
    // while its row is still listed and selected.
    Mod_Main::Ctl_His_Col.Add(L"H.H1", L"H.H1");
    Key('L');
    Select(L"H.H1");
    Mod_Main::Ctl_His_Col.Remove(3);  // the history changed while the list was shown
    forms::Choose_Popup_Item(L"FMn_LstDl");
    Up(2);
    EXPECT_EQ(History(), (std::vector<std::wstring>{L"H.H4", L"H.H3"}))
        << "an entry no longer in the history removes nothing, not every entry";
}

}  // namespace

namespace {

// Takes over the history fixture with its two filled views and adds access to the other list, the
// one of the views.
class Vws : public Hst {
protected:
    static forms::ListView& Views() { return Win().Ctl<forms::ListView>(L"FLv_Hstry"); }
};

TEST_F(Vws, The_View_List_Stars_The_Caret_Procedure_Switches_On_A_Click_And_Clears_By_Its_Menu) {
    Caret(p, L"H", 14);  // inside H3
    Key('P');
    ASSERT_TRUE(Views().Visible());
    EXPECT_EQ(Views().Tag(), L"Key");
    ASSERT_EQ(Views().ListItems().Count(), 2);
    EXPECT_EQ(Views().ListItems().Item(1).Text, L" H4");
    EXPECT_EQ(Views().ListItems().Item(2).Text, L" H3★");
    const float row = static_cast<float>(Views().Row_Height_Px()) * Mod_Main::MMn_TPPY;
    EXPECT_FLOAT_EQ(Views().Height(), 3 * row) << "two views and one row more";
    EXPECT_FLOAT_EQ(Views().Top() + Views().Height(), Win().Controls(L"FPc_Hstry").Top()) << "it opens upwards";
    EXPECT_LE(Views().Left() + Views().Width(), Win().Controls(L"FPc_Base").Width() + 0.5f);
    // H4, shown last, is the current view until this click, so Mem becoming H3 comes from the
    // click.
    Views().Click_Item(Views().ListItems().Item(2));
    EXPECT_EQ(Ctl_Viw_Inf.Now().Mem, L"H3");
    EXPECT_TRUE(Views().Visible()) << "the list stays open";

    // The menu's wording follows the check marks: one item for all views when none is checked, one
    // for each group when both groups exist, and only the checked group when no view is left
    // unchecked.
    struct Case {
        const char* name;
        std::vector<bool> checks;
        std::vector<std::wstring> items;
    } cases[] = {
        {"none checked", {false, false}, {L"すべてのビューをクリア"}},
        {"some checked", {true, false}, {L"チェックしたビューをクリア", L"未チェックのビューをクリア"}},
        {"all checked", {true, true}, {L"チェックしたビューをクリア"}},
    };
    // No item is chosen in these rounds, so both views stay filled for the next one; only the
    // captions of the latest popup are compared.
    for (const Case& c : cases) {
        for (long i = 1; i <= 2; ++i) Views().ListItems().Item(i).Checked(c.checks[static_cast<size_t>(i - 1)]);
        Mod_Main::MPs_LstRBt = true;  // as the list's wrapper notes the right press
        forms::Args a{forms::Arg(2), forms::Arg(0), forms::Arg(10.0f), forms::Arg(10.0f)};
        Win().Dispatch(L"FLv_Hstry_MouseUp", a);
        EXPECT_EQ(forms::Popups_Shown().back().Items, c.items) << c.name;
        EXPECT_FALSE(Mod_Main::MPs_LstRBt) << "the menu's release takes back the right press";
    }
    // The last case left both rows checked. They are cleared so that the menu offers to empty all
    // views, which is the state the final checks expect.
    Views().ListItems().Item(1).Checked(false);
    Views().ListItems().Item(2).Checked(false);
    forms::Choose_Popup_Item(L"FMn_LstAl", 2);
    forms::Args a{forms::Arg(2), forms::Arg(0), forms::Arg(10.0f), forms::Arg(10.0f)};
    Win().Dispatch(L"FLv_Hstry_MouseUp", a);
    EXPECT_FALSE(Views().Visible());
    EXPECT_EQ(Ctl_Viw_Inf.Cur, Win().Viw_Ord.front()) << "the first view of the new order is current";
    EXPECT_TRUE(Ctl_Viw_Inf.Now().DspTim.empty());
    Key('P');
    EXPECT_FALSE(Views().Visible()) << "no view in use: no list";
}

}  // namespace

namespace {

// Calls the hook's routine directly after placing the pointer. The two positions, 60 and 30 pixels
// above the view's bottom edge, lie on either side of the 40 pixel limit.
TEST_F(Vws, Resting_Just_Above_The_Bottom_Edge_Of_The_View_Opens_The_View_List) {
    Mod_Main::MMn_ActTol = &Win();
    win32::RECT r{};
    win32::GetWindowRect(Win().Viw_Box(Ctl_Viw_Inf.Cur).hWnd(), &r);
    win32::SetCursorPos(static_cast<int>(r.left + 5), static_cast<int>(r.bottom - 60));
    Mod_Hook::Ctl_DDL_Viw();
    EXPECT_FALSE(Views().Visible()) << "higher than 40 pixels above the edge";
    win32::SetCursorPos(static_cast<int>(r.left + 5), static_cast<int>(r.bottom - 30));
    Mod_Hook::Ctl_DDL_Viw();
    EXPECT_TRUE(Views().Visible());
}

}  // namespace

namespace {

// The row under the resting pointer: selected in the view list while the setting asks (read at
// load), never in the history list.
TEST_F(Vws, The_View_List_Selects_The_Row_Under_The_Pointer_By_Its_Setting_And_The_History_List_Does_Not) {
    // Aims two pixels below the top of the row. With a header of 20 and rows of 16 pixels, row 2
    // would be met at 20 + 16 + 2 = 38.
    const auto rest_on_row = [](forms::ListView& lv, long row) {
        const int y = lv.Header_Height_Px() + lv.Row_Height_Px() * static_cast<int>(row - 1) + 2;
        win32::sim::Move_Mouse(lv.hWnd(), 8, y);
    };
    ASSERT_EQ(Mod_SysInf::SysInfA.AutVS, 1) << "on by default";
    Key('P');
    ASSERT_TRUE(Views().Visible());
    // The list opens without a selection, so the one found after the move is the pointer's doing.
    ASSERT_EQ(Views().SelectedItem(), nullptr);
    rest_on_row(Views(), 2);
    EXPECT_EQ(Views().SelectedItem(), &Views().ListItems().Item(2));

    Key('L');
    ASSERT_TRUE(List().Visible());
    rest_on_row(List(), 1);
    EXPECT_EQ(List().SelectedItem(), nullptr) << "the history list keeps to clicks";

    // The setting is read when the form loads, so the form is unloaded, the setting changed and
    // the window opened again. Two procedures are then shown, because without a view in use the
    // list would not open.
    forms::Unload(Win());
    Mod_SysInf::SysInfA.AutVS = 0;
    Open(p, L"H", 4);
    for (const wchar_t* n : {L"H1", L"H2"}) Show(L"H", n);
    Key('P');
    ASSERT_TRUE(Views().Visible());
    rest_on_row(Views(), 2);
    EXPECT_EQ(Views().SelectedItem(), nullptr) << "the setting off at load";
}

}  // namespace

namespace {

// A module of 100 procedures, 25 views.
class Hst_Big : public otl::Otl_Env {
protected:
    void SetUp() override {
        Otl_Env::SetUp();
        Tbl_Set();
        Mod_SysInf::SysInfA.ViwCn1 = 25;
        std::wstring code = L"Option Explicit\n";
        for (int i = 1; i <= 100; ++i) code += L"\nSub Q" + std::to_wstring(i) + L"()\n    If a Then\n    End If\nEnd Sub\n";
        Start(p.Module(L"H", code));
        Open(p, L"H", 4);
    }
    static forms::ListView& Lst(const wchar_t* name) { return Win().Ctl<forms::ListView>(name); }
    static void Key(int code) {
        forms::Args a{forms::Arg(code), forms::Arg(static_cast<int>(forms::vbCtrlMask))};
        Win().Dispatch(L"Form_KeyUp", a);
    }
    static std::vector<std::wstring> History() {
        std::vector<std::wstring> out;
        for (long i = 1; i <= Mod_Main::Ctl_His_Col.Count(); ++i) out.push_back(Mod_Main::Ctl_His_Col.Item(i));
        return out;
    }
    qa::Prj_Bld p;
};

// 25 views list as 11 row heights; 40 listable history entries as 31 row heights or the room below.
TEST_F(Hst_Big, Long_Lists_Are_Cut_To_Their_Row_Counts) {
    Win().Move(0, 0, 12000, 15000);
    // 65 procedures run through 25 views, which leaves Q1 to Q40, 40 entries, for the history
    // list.
    for (int i = 1; i <= 65; ++i) Show(L"H", L"Q" + std::to_wstring(i));  // Q41 to Q65 stay in the views
    Key('P');
    auto& views = Lst(L"FLv_Hstry");
    ASSERT_EQ(views.ListItems().Count(), 25);
    EXPECT_FLOAT_EQ(views.Height(), 11 * views.Row_Height_Px() * Mod_Main::MMn_TPPY) << "ten rows and one more";
    Key('P');

    Key('L');
    auto& hist = Lst(L"FLv_DDLst");
    ASSERT_EQ(hist.ListItems().Count(), 40);
    const float row = hist.Row_Height_Px() * Mod_Main::MMn_TPPY;
    auto& base = Win().Controls(L"FPc_Base");
    // The space from the list's top to 550 twips above the bottom of the view area. It must exceed
    // 31 rows, or the row limit would not be what cuts the list.
    const float room = base.Top() + base.Height() - hist.Top() - 550;
    ASSERT_GT(room, 31 * row) << "a window tall enough for every row";
    EXPECT_FLOAT_EQ(hist.Height(), 31 * row);
    Key('L');

    // The window shrinks while the list is closed, and the next opening fits the height to the
    // smaller room, though to no less than 1000 twips.
    Win().Move(0, 0, 12000, 9000);
    Key('L');
    EXPECT_FLOAT_EQ(hist.Top() + hist.Height(), std::max(base.Top() + base.Height() - 550, hist.Top() + 1000))
        << "down to 550 above the bottom of the view area";
    EXPECT_LT(hist.Height(), 31 * row);
}

// One entry per procedure whatever the letter case, the newer text in front; the file keeps the 77
// newest entries of a history of 100, and of those the ones whose procedure still exists.
TEST_F(Hst_Big, The_History_Keeps_One_Entry_Per_Procedure_And_The_File_Its_77_Newest) {
    Show(L"H", L"Q1");
    // The same procedure in other letters, placed behind Q1. Showing Q2 must replace this entry
    // instead of adding a second one, and bring it to the front in the spelling of the code.
    Mod_Main::Ctl_His_Col.Add(L"h.q2", L"h.q2");
    Show(L"H", L"Q2");
    EXPECT_EQ(History(), (std::vector<std::wstring>{L"H.Q2", L"H.Q1"}));

    Mod_Main::Ctl_His_Col.Clear();
    std::vector<std::wstring> want;
    // Position 1 is the newest, so the file keeps the first 77. Entry 5 names a procedure the
    // module does not have: it is written, which makes 77 saved lines, but dropped on reading,
    // which leaves 76 entries in want.
    for (int i = 1; i <= 100; ++i) {
        const std::wstring e = i == 5 ? L"H.Gone" : L"H.Q" + std::to_wstring(i);
        Mod_Main::Ctl_His_Col.Add(e, e);
        if (i <= 77 && i != 5) want.push_back(e);
    }
    // The history's part of the text a save writes, read back as a load reads it.
    const std::vector<std::wstring> lines = vb::Split(Mod_SysInf::Put_UpdInf_Txt(), L"\r\n");
    // The version line stays in front, and of the rest only the lines that begin with V, the
    // history's, are passed on.
    std::wstring file = lines.at(0) + L"\r\n";
    long saved = 0;
    for (size_t i = 1; i < lines.size(); ++i)  // after the version line
        if (!lines[i].empty() && lines[i][0] == L'V') {
            file += lines[i] + L"\r\n";
            ++saved;
        }
    EXPECT_EQ(saved, 77);
    // Emptied first, so that what the history holds afterwards comes from the text alone.
    Mod_Main::Ctl_His_Col.Clear();
    EXPECT_EQ(Mod_SysInf::Rea_UpdInf_Txt(file), 0);
    EXPECT_EQ(History(), want);
}

// A long outline scrolled to its end, as Ctrl+End in the view scrolls it, shows its last row above
// the view-count button, and the button lies over no row's text; a row clicked still takes the
// caret to its line.
class Cnt_Btn : public otl::Otl_Env {
protected:
    void SetUp() override {
        Otl_Env::SetUp();
        Tbl_Set();
        std::wstring code = L"Option Explicit\n\nSub Long_One()\n";
        for (int i = 1; i <= 40; ++i) code += L"    If a = " + std::to_wstring(i) + L" Then\n        a = 0\n    End If\n";
        Start(p.Module(L"L", code + L"End Sub\n"));
        Mod_Main::MMn_TxtLinHt = 240;  // as the start-up measures a code line: 16 pixels
        Open(p, L"L", 4);
        Show(L"L", L"Long_One");
    }
    qa::Prj_Bld p;
};

TEST_F(Cnt_Btn, The_Last_Row_Scrolled_To_Shows_Above_The_View_Count_Button) {
    otl::Frm_Control& f = Win();
    forms::RichTextBox& box = f.Viw_Box(Ctl_Viw_Inf.Cur);
    auto& hst = f.Controls(L"FPc_Hstry");
    ASSERT_TRUE(hst.Visible());
    ASSERT_GT(box.Content_Height_Px(), forms::To_Px(box.Height())) << "more rows than the view holds";
    box.On_Key(win32::VK_END, forms::vbCtrlMask);
    const draw::Shot shot = draw::Draw_Window(f.hWnd());
    const win32::RECT btn = qa::fit_detail::Pic_Rect(f, hst), view = qa::fit_detail::Pic_Rect(f, box);
    size_t rows = 0;
    for (const draw::Text_Box& t : shot.Texts) {
        // Rows are the texts whose room lies within the view. Texts inside the button and rooms
        // without height are passed over.
        if (!qa::fit_detail::Inside(t.Room, view, 0) || qa::fit_detail::Inside(t.Room, btn, 0) || t.Room.bottom <= t.Room.top)
            continue;  // the button's own number is no row
        ++rows;
        const win32::RECT& r = t.Ink;
        // Two rectangles overlap only if they cross in both directions; edges that merely touch do
        // not count. The check after it asks for more: a row beside the button must end above its
        // top as well.
        const bool under = r.left < btn.right && r.right > btn.left && r.top < btn.bottom && r.bottom > btn.top;
        EXPECT_FALSE(under) << "under the button: " << vb::To_Utf8(t.Text);
        EXPECT_LE(r.bottom, btn.top) << vb::To_Utf8(t.Text);
    }
    // Guards against a loop that found no rows and so checked nothing.
    EXPECT_GT(rows, 10u);
    // The last row, "End Sub", drawn whole, the lowest text of the view.
    const draw::Text_Box* low = nullptr;
    // Picks the row drawn lowest by its ink, under the same filter as above, instead of relying on
    // the order of the texts.
    for (const draw::Text_Box& t : shot.Texts)
        if (qa::fit_detail::Inside(t.Room, view, 0) && !qa::fit_detail::Inside(t.Room, btn, 0) && (!low || t.Ink.top > low->Ink.top))
            low = &t;
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(vb::Trim(low->Text), L"End Sub") << "the last row is drawn";
    EXPECT_FALSE(low->Cut());
    EXPECT_LE(low->Ink.bottom, btn.top);
    // The caret in the code near the end: the view follows it to a row above the button.
    box.Scroll_To(0, 0);
    // The scroll position has just been put back to the top, so the scrolling found below comes
    // from following the caret. The line is 3 + 114 + 1 = 118.
    Caret(p, L"L", 3 + 3 * 38 + 1);  // the 39th If
    f.Syn_Dsp_Pos(0);
    // The heights of the rows above the caret's row add up to its top within the content. Adding
    // its own height and subtracting the scroll position gives its lower edge in the view, which
    // must not pass the bottom of the text area.
    const long para = box.GetLineFromChar(box.SelStart());
    int top = 0;
    for (long i = 0; i < para; ++i) top += box.Line_Height_Px(i);
    EXPECT_GT(box.Scroll_Y(), 0) << "scrolled to the caret's row";
    EXPECT_LE(top + box.Line_Height_Px(para) - box.Scroll_Y(), box.Format_Rect().bottom) << "the row above the button";
}

}  // namespace
