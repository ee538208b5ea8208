// A person's paths through the add-in's windows that need more than a left click, through quillet on a
// copy of the sample: the pop-up menus a right press or a button opens, chosen on the script's next
// line and checked by what they did (the clipboard, the lists, the history file); lines of the
// rich-text views pressed to jump; the pointer resting on what opens on a mouse move; tree nodes by
// what is on screen and by their path; the code window's context menu after a left click.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/Code_Page.h"
#include "runtime/Vb_Str.h"
#include "tests/host/Host_Session.h"

namespace {

class Menu_Host : public qh::Host_Session {
protected:
    // What one command printed: from its line to the next command's (n: the n-th such command, from 0).
    static std::string Part(const std::string& out, const std::string& command, int n = 0) {
        size_t at = out.find("quillet> " + command + "\n");
        while (at != std::string::npos && n-- > 0) at = out.find("quillet> " + command + "\n", at + 1);
        if (at == std::string::npos) return {};
        const size_t end = out.find("quillet> ", at + 1);
        return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
    }
    static bool Has(const std::string& part, const std::string& s) { return part.find(s) != std::string::npos; }
};

// The copies of the structure window's lists, the chart's tree and detail pane (rich text) and the
// variables list, the chart's display-edit menu and its switch to the callers, each chosen in the menu
// its right press (or button) opened.
TEST_F(Menu_Host, The_Copy_And_Display_Menus_Of_The_Lists_And_The_Chart_Do_What_Their_Entry_Says) {
    const std::string out = Session(
        "goto Main 19 5\n"
        "in Frm_List: press right FLv_Modul Main\n"
        "click \"Zun/Excel/プロジェクト構成情報...\"\n"
        "choose クリップボードにコピー\n"
        "clipboard\n"
        "press right Frm_List.FLv_Membr 集計実行\n"
        "choose FMn_CCopy(2)\n"
        "clipboard\n"
        "goto Main 19 5\n"
        "click \"Code Window/参照関係...(&4)\"\n"
        "press Frm_Chart.FBt_Normal\n"
        "press right Frm_Chart.FTv_Chart レポート出力\n"
        "choose クリップボードにコピー\n"
        "clipboard\n"
        "press right Frm_Chart.FRt_Info\n"
        "choose クリップボードにコピー\n"
        "clipboard\n"
        "tool Frm_Chart\n"
        "press Frm_Chart.FBt_Node\n"
        "choose 下位のプロシージャをすべて表示する\n"
        "tool Frm_Chart\n"
        "wait 600\n"
        "press Frm_Chart.FBt_Node\n"
        "choose 下位のプロシージャを表示しない\n"
        "tool Frm_Chart\n"
        "press right Frm_Chart.FTv_Chart 集計実行\n"
        "choose ▲ 参照関係を表示\n"
        "tool Frm_Chart\n"
        "goto Main 24 21\n"
        "click \"Zun/Excel/変数・定数定義情報...\"\n"
        "goto Main 24 21\n"
        "wait 500\n"
        "press Frm_Value.FLv_Value 合計\n"
        "press right Frm_Value.FLv_Value 合計\n"
        "choose クリップボードにコピー\n"
        "clipboard\n"
        "quit\n");
    EXPECT_TRUE(Has(out, "in Frm_List: press right Frm_List.FLv_Modul Main\n"
                         "menu: Frm_List.FMn_PopUp: クリップボードにコピー | Excelにエクスポート\n"
                         "quillet> choose クリップボードにコピー\nchose クリップボードにコピー\n"))
        << "the line queued for the window opens the menu, and the script's next line chooses in it\n" << out;
    const std::string modules = Part(out, "clipboard"), members = Part(out, "clipboard", 1);
    EXPECT_TRUE(Has(modules, "the clipboard holds text of 17 line(s):\n  | （売上管理）内のモジュール情報\n")) << modules;
    EXPECT_TRUE(Has(modules, "  | ログ\tModule\t")) << modules;
    EXPECT_TRUE(Has(members, "  | （Main）内のプロシージャ情報\n")) << members;
    EXPECT_TRUE(Has(members, "  | 集計実行\tEvent(Public)\t")) << members;
    EXPECT_FALSE(Has(members, "ログ出力")) << "only Main's procedures\n" << members;

    const std::string tree = Part(out, "clipboard", 2), pane = Part(out, "clipboard", 3);
    EXPECT_TRUE(Has(tree, "the clipboard holds rich text without plain text, reading as text of 12 line(s):")) << tree;
    EXPECT_TRUE(Has(tree, "集計実行 が呼出しているプロシージャ")) << tree;
    EXPECT_TRUE(Has(tree, "レポート出力 (レポート)\n")) << tree;
    const std::string chart = Part(out, "tool Frm_Chart");
    const size_t info = chart.find("RichTextBox FRt_Info");
    ASSERT_NE(info, std::string::npos) << chart;
    const size_t bar = chart.find("| ", info), eol = chart.find('\n', bar);
    std::string shown = chart.substr(bar + 2, eol - bar - 2);  // the pane's first line, in its markup
    for (size_t b; (b = shown.find('{')) != std::string::npos;) shown.erase(b, shown.find('|', b) - b + 1);
    for (size_t e; (e = shown.find('}')) != std::string::npos;) shown.erase(e, 1);
    EXPECT_TRUE(Has(pane, "rich text without plain text") && Has(pane, "  | " + shown + "\n")) << shown << "\n" << pane;

    const std::string opened = Part(out, "tool Frm_Chart", 1), closed = Part(out, "tool Frm_Chart", 2),
                      callers = Part(out, "tool Frm_Chart", 3);
    EXPECT_TRUE(Has(opened, "- 　レポート出力  *\n                  　件数(Get) \n                  　金額表示 \n                  　ログ出力 \n"))
        << "the selected node's branch opened\n" << opened;
    EXPECT_TRUE(Has(opened, "+ 　初期化 \n")) << "and no other\n" << opened;
    EXPECT_TRUE(Has(closed, "+ 　レポート出力  *\n")) << "the selected node's branch closed\n" << closed;
    EXPECT_FALSE(Has(closed, "金額表示")) << closed;
    EXPECT_TRUE(Has(callers, "　CmdGo_Click")) << "the tree of the callers\n" << callers;
    EXPECT_FALSE(Has(callers, "レポート出力")) << callers;

    const std::string values = Part(out, "clipboard", 4);
    EXPECT_TRUE(Has(values, "  | 合計\tValue\t\tCurrency\tMain\tModule\t")) << values;
}

// The search result view's menu copies the view; the view list the pointer opens clears the views;
// the outline's menu copies the outline; the change history's menu deletes the checked entry, which
// the history file then lacks.
TEST_F(Menu_Host, The_Result_Views_Menus_Copy_And_Clear_And_The_History_Menu_Edits_The_History) {
    const std::string out = Session(
        "goto Main 24 21\n"
        "wait 500\n"
        "click \"Zun/Excel/検索...\"\n"
        "press Frm_Search.FTx_SrcWd\n"
        "type 合計\n"
        "press Frm_Search.FBt_Start\n"
        "press Frm_Search.FTx_SrcWd\n"
        "key Ctrl+A\n"
        "type 明細\n"
        "press Frm_Search.FBt_Start\n"
        "press right Frm_Search.FRt_Result(10) 4\n"
        "choose クリップボードにコピー\n"
        "clipboard\n"
        "hover Frm_Search.FPc_Hstry\n"
        "tool Frm_Search\n"
        "press right Frm_Search.FLv_Hstry 合計\n"
        "choose すべてのビューをクリア\n"
        "tool Frm_Search\n"
        "expect error hover Frm_Search.FPc_Hstry\n"
        "goto Main 18 1\n"
        "click \"Code Window/コード制御構造...(&3)\"\n"
        "press right Frm_Control.FRt_Result(1) 2\n"
        "choose クリップボードにコピー\n"
        "clipboard\n"
        "goto Main 19 5\n"
        "click \"Code Window/変更履歴...(&5)\"\n"
        "click \"Code Window/変更履歴登録...(&6)\"\n"
        "goto ログ 8 5\n"
        "click \"Code Window/変更履歴登録...(&6)\"\n"
        "goto 共通関数 6 5\n"
        "click \"Code Window/変更履歴登録...(&6)\"\n"
        "tool Frm_Move\n"
        "press Frm_Move.FLv_Move ログ出力\n"
        "answer yes\n"
        "press right Frm_Move.FLv_Move ログ出力\n"
        "choose チェック行の履歴を削除\n"
        "tool Frm_Move\n"
        "quit\n");
    const std::string copy = Part(out, "clipboard");
    EXPECT_TRUE(Has(copy, "rich text without plain text")) << copy;
    EXPECT_TRUE(Has(copy, "  |            8|    明細.読込 ThisWorkbook.Worksheets(\"売上\")\n")) << copy;
    EXPECT_FALSE(Has(copy, "Dim 合計")) << "the current view, of 明細\n" << copy;
    const std::string views = Part(out, "tool Frm_Search"), cleared = Part(out, "tool Frm_Search", 1);
    const size_t list = views.find("ListView FLv_Hstry");
    ASSERT_NE(list, std::string::npos) << views;
    EXPECT_FALSE(Has(views.substr(list, views.find('\n', list) - list), "[hidden]")) << "the pointer opened the list\n" << views;
    EXPECT_TRUE(Has(views, "   明細 |  Main → 集計実行\n") && Has(views, "   合計 |  Main → 集計実行\n")) << views;
    EXPECT_TRUE(Has(Part(out, "choose すべてのビューをクリア"), "chose すべてのビューをクリア")) << out;
    for (const char* v : {"RichTextBox FRt_Result(1) @0,0 671x474 [hidden]\n    ListBox", "RichTextBox FRt_Result(10) @0,0 671x474\n    ListBox"})
        EXPECT_TRUE(Has(cleared, v)) << "both views hold no lines\n" << cleared;
    EXPECT_TRUE(Has(Part(out, "expect error hover Frm_Search.FPc_Hstry"), "error: 5 Frm_Search.FPc_Hstry is hidden or disabled"))
        << "no view holds a result: the view-count button is gone\n" << out;
    const std::string outline = Part(out, "clipboard", 1);
    EXPECT_TRUE(Has(outline, "  |       |Public Sub 集計実行()\n")) << outline;
    EXPECT_TRUE(Has(outline, "  |     11|    Call レポート出力(明細, 合計)\n")) << outline;

    const std::string before = Part(out, "tool Frm_Move"), after = Part(out, "tool Frm_Move", 1);
    EXPECT_TRUE(Has(before, "ログ出力  |") && Has(before, "全角トリム  |")) << before;
    EXPECT_TRUE(Has(out, "チェックした行の履歴 １ 件を削除します。")) << out;
    EXPECT_FALSE(Has(after, "ログ出力  |")) << "the checked entry is gone\n" << after;
    EXPECT_TRUE(Has(after, "[ ] 全角トリム  |")) << after;
    std::ifstream pmh_file(std::filesystem::path(book_) / u8"売上管理.PMH", std::ios::binary);
    std::stringstream ss;
    ss << pmh_file.rdbuf();
    const std::wstring pmh = vb::From_Cp932(ss.str());
    EXPECT_EQ(pmh.find(L"ログ.ログ出力\r\n"), std::wstring::npos) << "the history file lacks the deleted entry";
    EXPECT_NE(pmh.find(L"共通関数.全角トリム\r\n"), std::wstring::npos);
}

// What a person cannot do with a menu, a script cannot either: an entry of a closed pop-up menu, a
// choice with no menu open, a disabled entry, an entry the menu lacks. Another command after an open
// menu closes it and then runs; `press` names an entry of the open menu too, and runs an entry of the
// window's menu bar.
TEST_F(Menu_Host, A_Menu_Entry_Is_Chosen_Only_While_Its_Menu_Is_Open_And_Only_When_Enabled) {
    const std::string out = Session(
        "goto Main 19 5\n"
        "click \"Code Window/参照関係...(&4)\"\n"
        "press Frm_Chart.FBt_Normal\n"
        "expect error press Frm_Chart.FMn_Open\n"
        "expect error choose 下位のプロシージャをすべて表示する\n"
        "press Frm_Chart.FBt_Node\n"
        "expect error choose すべての上位プロシージャを表示する\n"
        "wait 600\n"
        "press Frm_Chart.FBt_Node\n"
        "expect error choose 削除\n"
        "wait 600\n"
        "press Frm_Chart.FBt_Node\n"
        "echo next\n"
        "wait 600\n"
        "press Frm_Chart.FBt_Node\n"
        "press Frm_Chart.FMn_Open\n"
        "tool Frm_Chart\n"
        "expect error press Frm_Chart.Frm_Chart\n"
        "press Frm_Chart.Frm_List\n"
        "quit\n");
    EXPECT_TRUE(Has(Part(out, "expect error press Frm_Chart.FMn_Open"),
                    "error: 5 Frm_Chart.FMn_Open is an entry of the pop-up menu Frm_Chart.FMn_DspEd, which is not open")) << out;
    EXPECT_TRUE(Has(Part(out, "expect error choose 下位のプロシージャをすべて表示する"), "error: no pop-up menu is open")) << out;
    EXPECT_TRUE(Has(out, "すべての上位プロシージャを表示する (disabled)\n")) << out;
    EXPECT_TRUE(Has(Part(out, "expect error choose すべての上位プロシージャを表示する"),
                    "error: \"すべての上位プロシージャを表示する\" is disabled in the menu Frm_Chart.FMn_DspEd; it closed")) << out;
    EXPECT_TRUE(Has(Part(out, "expect error choose 削除"), "error: the menu Frm_Chart.FMn_DspEd has no entry \"削除\"; it closed")) << out;
    EXPECT_TRUE(Has(out, "menu closed without a choice\npressed Frm_Chart.FBt_Node\nquillet> echo next\nnext\n")) << out;
    EXPECT_TRUE(Has(Part(out, "press Frm_Chart.FMn_Open"), "chose 下位のプロシージャをすべて表示する")) << "press names an entry of the open menu\n" << out;
    EXPECT_TRUE(Has(Part(out, "tool Frm_Chart"), "　IsBlank \n")) << out;
    // The window's menu bar is always open: its entries are pressed, a disabled one refused.
    EXPECT_TRUE(Has(Part(out, "expect error press Frm_Chart.Frm_Chart"), "error: 5 Frm_Chart.Frm_Chart is hidden or disabled")) << out;
    EXPECT_TRUE(Has(Part(out, "press Frm_Chart.Frm_List"), "window shown: Frm_List")) << out;
}

// A press on a line of a result view is a click on that row: the search result, the outline and the
// code comparison move the caret to their line; the comparison's menu copies it.
TEST_F(Menu_Host, A_Pressed_Line_Of_A_Result_View_Jumps_To_Its_Code) {
    std::filesystem::create_directories(Drive() + "/Snap");
    std::ofstream(std::filesystem::path(book_) / u8"売上管理.PMH", std::ios::binary) << vb::To_Cp932(L"Ver7\r\nGC:\\Snap\r\n");
    const std::string out = Session(
        "goto Main 24 21\n"
        "wait 500\n"
        "click \"Zun/Excel/検索...\"\n"
        "press Frm_Search.FTx_SrcWd\n"
        "type 明細\n"
        "press Frm_Search.FBt_Start\n"
        "press Frm_Search.FRt_Result(1) \"明細.読込\"\n"
        "where\n"
        "goto Main 18 1\n"
        "click \"Code Window/コード制御構造...(&3)\"\n"
        "press Frm_Control.FRt_Result(1) \"Call レポート出力\"\n"
        "where\n"
        "expect error press Frm_Control.FRt_Result(1) \"no such line\"\n"
        "click \"Zun/Excel/コード差分...\"\n"
        "tool Frm_Diff\n"
        "key Ctrl+N\n"
        "key Ctrl+D\n"
        "goto Main 12 5\n"
        "type ' 変更\n"
        "goto 共通関数 7 5\n"
        "type ' 変更\n"
        "wait 1000\n"
        "click \"Zun/Excel/コード差分...\"\n"
        "key Ctrl+U\n"
        "press Frm_Diff.FCx_MdlNm \" すべてのモジュール\"\n"
        "press Frm_Diff.FRt_Code \"' 変更m初期化済\"\n"
        "where\n"
        "press right Frm_Diff.FRt_Code 3\n"
        "choose クリップボードにコピー\n"
        "clipboard\n"
        "quit\n");
    EXPECT_TRUE(Has(Part(out, "where"), "caret: line 21,")) << "the search row of line 8 of the member\n" << out;
    EXPECT_TRUE(Has(Part(out, "where", 1), "caret: line 24, byte column 5,")) << out;
    EXPECT_TRUE(Has(out, "error: 5 Frm_Control.FRt_Result(1) has no entry \"no such line\"")) << out;
    const std::string diff = Part(out, "where", 2);
    EXPECT_TRUE(Has(diff, "module: Main\n") && Has(diff, "caret: line 12,")) << "the changed line of 初期化\n" << out;
    const std::string copy = Part(out, "clipboard");
    EXPECT_TRUE(Has(copy, "  |           12|U     ' 変更m初期化済 = True\n")) << copy;
    EXPECT_TRUE(Has(copy, "  |            7|U     ' 変更Do While Left$(s, 1) = \"　\"\n")) << copy;
}

// The pointer resting on the chart's history button opens its procedure history, on the outline's
// view-count button its view list (the search's: above); the history list's menu cuts it.
TEST_F(Menu_Host, The_Pointer_Resting_On_A_History_Button_Opens_Its_List) {
    const std::string out = Session(
        "goto Main 19 5\n"
        "click \"Code Window/参照関係...(&4)\"\n"
        "goto ログ 8 5\n"
        "click \"Code Window/参照関係...(&4)\"\n"
        "hover Frm_Chart.FPc_DDLIx\n"
        "tool Frm_Chart\n"
        "expect error hover Frm_Chart.FLv_DDLst_none\n"
        "press right Frm_Chart.FLv_DDLst \"▲ 集計実行\"\n"
        "choose 指定行以降のリストを削除\n"
        "hover Frm_Chart.FPc_DDLIx\n"
        "tool Frm_Chart\n"
        "goto Main 18 1\n"
        "click \"Code Window/コード制御構造...(&3)\"\n"
        "goto ログ 8 5\n"
        "click \"Code Window/コード制御構造...(&3)\"\n"
        "hover Frm_Control.FPc_Hstry\n"
        "tool Frm_Control\n"
        "quit\n");
    const std::string chart = Part(out, "tool Frm_Chart");
    const size_t list = chart.find("ListView FLv_DDLst");
    ASSERT_NE(list, std::string::npos) << chart;
    EXPECT_FALSE(Has(chart.substr(list, chart.find('\n', list) - list), "[hidden]")) << chart;
    EXPECT_TRUE(Has(chart.substr(list), "   ▲ ログ出力 |  ログ |  | \n       ▲ 集計実行 |  Main | 売上を集計してレポートを作る | \n"))
        << "the procedures charted, newest first\n" << chart;
    EXPECT_TRUE(Has(out, "pointer on Frm_Chart.FPc_DDLIx\n")) << out;
    EXPECT_TRUE(Has(out, "error: 730 Frm_Chart has no control FLv_DDLst_none")) << out;
    const std::string outline = Part(out, "tool Frm_Control");
    const size_t views = outline.find("ListView FLv_Hstry");
    ASSERT_NE(views, std::string::npos) << outline;
    EXPECT_FALSE(Has(outline.substr(views, outline.find('\n', views) - views), "[hidden]")) << outline;
    EXPECT_TRUE(Has(outline.substr(views), "   ログ出力★ |  ログ |  \n       集計実行 |  Main |  売上を集計してレポートを作る\n"))
        << "the two outlines shown, the current one marked\n" << outline;
    // The history list's own menu cuts the history from the row pressed on.
    const std::string cut = Part(out, "tool Frm_Chart", 1);
    const size_t rows = cut.find("ListView FLv_DDLst");
    ASSERT_NE(rows, std::string::npos) << cut;
    EXPECT_TRUE(Has(cut.substr(rows), "       ▲ ログ出力 |  ログ |")) << cut;
    EXPECT_FALSE(Has(cut.substr(rows), "集計実行 |")) << "the row pressed and those after it are gone\n" << cut;
}

// A tree node is pressed as a person sees the tree: of two nodes with the same words, the one on
// screen, not one in a closed branch (which stays closed); a node is reached by its path too, and
// `tool` says what to press for a node whose words an earlier node shares.
TEST_F(Menu_Host, A_Tree_Node_On_Screen_Is_Pressed_Before_One_In_A_Closed_Branch_And_By_Its_Path) {
    const std::string out = Session(
        "goto Main 19 5\n"
        "click \"Code Window/参照関係...(&4)\"\n"
        "press Frm_Chart.FBt_Normal\n"
        "press right Frm_Chart.FTv_Chart レポート出力\n"
        "press Frm_Chart.FBt_Node\n"
        "choose 下位のプロシージャをすべて表示する\n"
        "press Frm_Chart.FTv_Chart ログ出力\n"
        "tool Frm_Chart\n"
        "press Frm_Chart.FTv_Chart \"Main\\集計実行\\初期化\\ログ出力\"\n"
        "tool Frm_Chart\n"
        "press Frm_Chart.FTv_Chart 集計実行\n"
        "tool Frm_Chart\n"
        "press Frm_Chart.FTv_Chart \"Main\\集計実行\\レポート出力\\ログ出力\"\n"
        "tool Frm_Chart\n"
        "quit\n");
    const std::string one = Part(out, "tool Frm_Chart"), two = Part(out, "tool Frm_Chart", 1),
                      three = Part(out, "tool Frm_Chart", 2), four = Part(out, "tool Frm_Chart", 3);
    // Both ログ出力 nodes lie in closed branches until the second one's opens; the first was built first.
    EXPECT_TRUE(Has(one, "+ 　初期化 \n")) << "the closed branch stays closed\n" << one;
    EXPECT_TRUE(Has(one, "- ↓レポート出力 \n                  　件数(Get) \n                  　金額表示 \n                  →ログ出力  *\n")) << one;
    EXPECT_TRUE(Has(two, "- ↓初期化 \n                  →ログ出力  *\n")) << "the path opened its branch\n" << two;
    EXPECT_TRUE(Has(three, "- 　初期化 \n                  　ログ出力 \n")) << three;
    EXPECT_TRUE(Has(three, "                  　ログ出力   [press: Main\\集計実行\\レポート出力\\ログ出力]\n"))
        << "the second node of the same words says how to reach it\n" << three;
    // Read without its mark, the pressed node shares its words with the first ログ出力 on screen again.
    EXPECT_TRUE(Has(four, "- ↓レポート出力 \n                  　件数(Get) \n                  　金額表示 \n                  →ログ出力  *  [press: Main\\集計実行\\レポート出力\\ログ出力]\n"))
        << four;
}

// After a left click in the code window its context menu is off until a right press: a click on an
// entry says so, and after the right press it runs.
TEST_F(Menu_Host, A_Context_Menu_Entry_After_A_Left_Click_Says_That_A_Right_Press_Enables_It) {
    const std::string out = Session(
        "goto Main 19 5\n"
        "wait 500\n"
        "mouse down 50 50\n"
        "mouse up 50 50\n"
        "expect error click \"Code Window/検索...(&1)\"\n"
        "wait 500\n"
        "mouse down 50 50 right\n"
        "mouse up 50 50 right\n"
        "click \"Code Window/検索...(&1)\"\n"
        "quit\n");
    EXPECT_TRUE(Has(out, "error: \"検索...(&1)\" is disabled: the bar \"Code Window\" is disabled until a right press in the code "
                         "window enables it (mouse down <x> <y> right, mouse up <x> <y> right)\n")) << out;
    EXPECT_TRUE(Has(out, "clicked 検索...(&1)\nwindow shown: Frm_Search")) << out;
}

}  // namespace
