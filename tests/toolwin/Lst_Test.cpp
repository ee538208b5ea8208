// List copy to the clipboard and the search-word histories.
#include <gtest/gtest.h>

#include "core/Mod_Main_Sta.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Proc.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Str.h"
#include "core/Mod_Service.h"
#include "tests/support/addin/Tol_Fixture.h"
#include "tests/toolwin/Tw_Fixture.h"
#include "toolwin/Mod_FormS.h"
#include "toolwin/Mod_Form_His.h"
#include "runtime/Code_Page.h"

namespace {

// Runs the list copy, tool-tip, search-history and view-order functions of Mod_FormS and Mod_Form
// against the list of a shown Frm_View, with simulated clipboard, message boxes and paste target.
// List() prepares the columns and Row() fills them; a copy test then sets options in the shared
// SysInfA, queues an answer if a message box is due, calls Cpy_Lst_Inf and reads what the
// simulation recorded. The history test works on the global Src_Wrd_His, while the view-order test
// builds its own order and time lists and passes them in.
class Lst : public tw::Tw_Test {
protected:
    // The second column has width 0 and no title, which makes it the hidden one the copies have to
    // leave out. The columns are added on each call, so a test calls this once; the list returned
    // still belongs to the form.
    forms::ListView& List() {
        auto& f = forms::Instance<tw::Frm_View>();
        f.Show();
        forms::ListView& l = *f.FLv_Modul;
        l.Add_Column(0, {}, L"名前", 1500);
        l.Add_Column(0, {}, L"", 0);
        l.Add_Column(0, {}, L"行数", 800);
        return l;
    }
    // The sub-items go in column order: the first lands under the zero-width column, the second
    // under 行数. The tag is set on the 行数 cell, because a copy can take that cell's tag in place of
    // its text.
    void Row(forms::ListView& l, const std::wstring& name, const std::wstring& icon, const std::wstring& hidden,
             const std::wstring& lines, const std::wstring& tag = {}) {
        forms::ListItem& r = l.Add_Item(0, {}, name, {}, icon);
        r.Add_Sub({}, hidden);
        r.Add_Sub({}, lines).Tag = tag;
    }
};

// The 種別 column has no list column behind it: its value comes from the row's icon, so C_Class
// gives Class. The blanks around Module1 are trimmed. The tag abc is copied in place of the text
// 3, but the numeric tag 123 leaves the text 7 as it is.
TEST_F(Lst, The_Copy_Holds_Title_Header_And_Rows_Without_The_Hidden_Column) {
    forms::ListView& l = List();
    Row(l, L" Module1 ", L"C_Module", L"x", L"120");
    Row(l, L"Class1", L"C_Class", L"y", L"3", L"abc");
    Row(l, L"Sheet1", L"C_Module", L"z", L"7", L"123");
    Mod_SysInf::SysInfA.CClMs = 1;
    // With CClMs at 1 the copy ends in a message box, so the answer has to be queued before the
    // call.
    win32::sim::Answer_Message_Box(win32::IDOK);
    Mod_FormS::Cpy_Lst_Inf(l, L"（Book1）内のモジュール情報", false);
    EXPECT_EQ(win32::sim::Clipboard_Text(),
              L"（Book1）内のモジュール情報\r\n\r\n名前\t種別\t行数\r\nModule1\tModule\t120\r\n"
              L"Class1\tClass\tabc\r\nSheet1\tModule\t7\r\n");
    ASSERT_EQ(win32::sim::Shown_Boxes().size(), 1u);
    EXPECT_EQ(win32::sim::Shown_Boxes()[0].text, Mod_Service::Srv_Msg_Txt(L"コピーしました。    "));
    EXPECT_EQ(win32::sim::Shown_Boxes()[0].style, Mod_Service::Srv_Msg_Sty(4, 0, 0));
}

TEST_F(Lst, The_Comma_Copy_Quotes_Fields_Holding_Commas_And_Drops_Line_Breaks) {
    forms::ListView& l = List();
    Row(l, L"a,b", L"", L"", L"1\r\n2");
    // SepCh at 1 makes the comma the separator instead of the TAB. The field a,b is then put in
    // quotes, and the line break inside 1 and 2 is dropped, which joins them to 12.
    Mod_SysInf::SysInfA.SepCh = 1;
    // CClMs at 0 turns the completion message off, so no answer is queued and the list of shown
    // boxes has to stay empty.
    Mod_SysInf::SysInfA.CClMs = 0;
    Mod_FormS::Cpy_Lst_Inf(l, L"T", false);
    EXPECT_EQ(win32::sim::Clipboard_Text(), L"T\r\n\r\n名前,行数\r\n\"a,b\",,12\r\n");
    EXPECT_TRUE(win32::sim::Shown_Boxes().empty());
}

// Without rows there is no icon to take a kind from, so the header is just 名前 and 行数; the title
// and the blank line after it are still written.
TEST_F(Lst, A_List_Without_Rows_Copies_Its_Title_And_Header) {
    forms::ListView& l = List();
    Mod_SysInf::SysInfA.CClMs = 0;
    Mod_FormS::Cpy_Lst_Inf(l, L"T", false);
    EXPECT_EQ(win32::sim::Clipboard_Text(), L"T\r\n\r\n名前\t行数\r\n");
}

TEST_F(Lst, A_Clipboard_That_Cannot_Be_Opened_Is_Reported) {
    forms::ListView& l = List();
    Row(l, L"M", L"", L"", L"1");
    win32::sim::Fail_Clipboard(-1);
    win32::sim::Answer_Message_Box(win32::IDOK);
    // The last argument asks for the copy meant for the spreadsheet. The failure is reported on
    // this path too, and it has to end the work before a process is started.
    Mod_FormS::Cpy_Lst_Inf(l, L"T", true);
    ASSERT_EQ(win32::sim::Shown_Boxes().size(), 1u);
    EXPECT_EQ(win32::sim::Shown_Boxes()[0].text, Mod_Service::Srv_Msg_Txt(L"コピーに失敗しました。    "));
    EXPECT_TRUE(win32::sim::Processes().empty()) << "nothing is started to paste a copy that failed";
    // Puts the simulated clipboard back in working order, as the failure was switched on by this
    // test.
    win32::sim::Fail_Clipboard(0);
}

TEST_F(Lst, The_Copy_For_The_Spreadsheet_Is_Pasted_Into_One_Started_For_It_Without_A_Message) {
    forms::ListView& l = List();
    Row(l, L"Module1", L"C_Module", L"x", L"12");
    qt::Put_Excel();
    // The paste needs both this option and the true passed as the last argument.
    Mod_SysInf::SysInfA.CCpSc = 1;
    // The completion message is switched on deliberately: that no box appears then shows that the
    // paste suppresses it, not the option.
    Mod_SysInf::SysInfA.CClMs = 1;
    Mod_FormS::Cpy_Lst_Inf(l, L"T", true);
    ASSERT_EQ(win32::sim::Pastes().size(), 1u);
    EXPECT_EQ(win32::sim::Pastes()[0].app, L"EXCEL.EXE");
    EXPECT_EQ(win32::sim::Pastes()[0].text, L"T\r\n\r\n名前\t種別\t行数\r\nModule1\tModule\t12\r\n");
    EXPECT_TRUE(win32::sim::Shown_Boxes().empty()) << "the copy message is not shown for a paste";
}

// The arrow mark counts only together with the full-width blank before it; a bare arrow is not
// recognised and the old tip stays. With the setting off, the tip is cleared even where the text
// is a known mark.
TEST_F(Lst, Tool_Tips_Explain_The_Marks) {
    forms::ListSubItem s;
    struct Case {
        const char* name;
        const wchar_t *text, *before, *want;
        unsigned char setting;
    } cases[] = {
        {"changed now", L"★", L"", L"今回の変更があります", 1},
        {"referenced", L"　↑", L"", L"参照プロシージャがあります", 1},
        {"arrow without its blank", L"↑", L"old", L"old", 1},
        {"setting off clears", L"★", L"old", L"", 0},
    };
    for (const auto& c : cases) {
        Mod_SysInf::SysInfA.TlTip = c.setting;
        s.Text = c.text;
        s.ToolTipText = c.before;
        Mod_FormS::Set_TTp_Txt(s);
        EXPECT_EQ(s.ToolTipText, c.want) << c.name;
    }
}

// The names are compared with case, so Main is accepted and main is not. Auto_Open is on the list
// but Auto_Close is not, and an empty name is refused.
TEST_F(Lst, Only_The_Editor_Entry_Points_Are_Never_Unreferenced) {
    for (const wchar_t* n : {L"Main", L"Class_Initialize", L"Class_Terminate", L"Auto_Open"})
        EXPECT_TRUE(Mod_FormS::Chk_NRf_Mem(n)) << vb::To_Utf8(n);
    for (const wchar_t* n : {L"main", L"Auto_Close", L""}) EXPECT_FALSE(Mod_FormS::Chk_NRf_Mem(n)) << vb::To_Utf8(n);
}

// Copies one history into a vector so that order and content can be compared in a single check.
// The index is used as it comes, so it has to be a valid history number.
std::vector<std::wstring> His(long i) {
    std::vector<std::wstring> v;
    for (const auto& e : Mod_Main::Src_Wrd_His[static_cast<size_t>(i)]) v.push_back(e);
    return v;
}

TEST_F(Lst, A_New_History_Entry_Replaces_Only_Entries_Equal_To_Its_Key) {
    using V = std::vector<std::wstring>;
    // An empty key means that the whole entry is compared. A given key has to match complete
    // leading fields: one ending in the field 2 replaces the entry with 2 there but not the one
    // with 20, and one ending in M1 and a TAB replaces M1 but not M12.
    struct Case {
        const char* name;
        V before;
        const wchar_t *entry, *key;
        V after;
    } cases[] = {
        {"same word moves to the front", {L"x", L"abc"}, L"abc", L"", {L"abc", L"x"}},
        {"a longer word stays", {L"abcd", L"abc", L"x", L"abcde"}, L"abc", L"", {L"abc", L"abcd", L"x", L"abcde"}},
        {"a shorter word stays", {L"ab"}, L"abc", L"", {L"abc", L"ab"}},
        {"blanks only change nothing", {L"a"}, L"   ", L"", {L"a"}},
        {"key of leading fields", {L"w\t0\t0\t2\tM1\tP1\tc", L"w\t0\t0\t20\tM\tP\tc", L"x"}, L"w\t0\t0\t2\tM2\tP2\tc",
         L"w\t0\t0\t2", {L"w\t0\t0\t2\tM2\tP2\tc", L"w\t0\t0\t20\tM\tP\tc", L"x"}},
        {"key ending in a TAB", {L"w\t0\t0\t1\tM1\t\tc", L"w\t0\t0\t1\tM12\t\tc"}, L"w\t0\t0\t1\tM1\t\td",
         L"w\t0\t0\t1\tM1\t", {L"w\t0\t0\t1\tM1\t\td", L"w\t0\t0\t1\tM12\t\tc"}},
    };
    for (const auto& c : cases) {
        auto& h = Mod_Main::Src_Wrd_His[1];
        // The history is global and keeps its entries between cases, so each case empties it
        // before adding its own.
        h.Clear();
        for (const auto& e : c.before) h.Add(e);
        Mod_Form::Set_Src_Wrd(c.entry, 1, c.key);
        EXPECT_EQ(His(1), c.after) << c.name;
    }
    // A history number out of range raises error 9, the runtime's subscript error, instead of
    // being ignored.
    EXPECT_EQ(qt::Err_Of([] { Mod_Form::Set_Src_Wrd(L"a", 3, L""); }), 9);
}

TEST_F(Lst, Views_In_Use_Move_To_The_Front_Of_The_View_Order) {
    auto& f = forms::Instance<tw::Frm_View>();
    f.Show();
    forms::ListView& l = *f.FLv_Modul;
    vb::Collection<long> order;
    for (long s : {3, 1, 2}) order.Add(s);
    // Indexed by slot number, so element 0 only fills the place before slot 1. An empty time marks
    // a slot that is not in use.
    std::vector<std::wstring> times = {L"", L"t1", L"t2", L"t3"};
    for (int i = 1; i <= 3; ++i) {
        forms::ListItem& r = l.Add_Item(0, {}, L"v" + std::to_wstring(i));
        // The tag is the position in the order, not the slot: row 2 stands for the second entry of
        // 3, 1, 2, which is slot 1.
        r.Tag = std::to_wstring(i);
        r.Checked(i == 2);  // the row of slot 1
    }
    std::vector<long> cleared;
    // The callback has to empty the slot's time, as the order is arranged by which slots are still
    // in use. Slots 3 and 2 keep their times and come first in their old sequence, and the cleared
    // slot 1 goes to the end, giving 3, 2, 1.
    Mod_Form::Alg_Hst_Vew(0, l, order, times, [&](long slot) {
        cleared.push_back(slot);
        times[static_cast<size_t>(slot)].clear();
    });
    EXPECT_EQ(cleared, std::vector<long>{1});
    std::vector<long> got;
    for (long s : order) got.push_back(s);
    EXPECT_EQ(got, (std::vector<long>{3, 2, 1}));
    EXPECT_FALSE(l.Visible());
}

}  // namespace
