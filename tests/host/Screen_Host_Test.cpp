// quillet says what the screen shows: the add-in's fading notice as a notice that fades with the
// script's clock, chart nodes pressed by the names a person reads on them, the code window's
// clipboard keys, a press where a tool window covers the code window, and what the spreadsheet and
// the word processor hold after an export; each through quillet on a copy of the sample, as a
// person's script.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/host/Host_Session.h"

namespace {

using qh::Value_Part;

class Screen : public qh::Host_Session {};

bool Has(const std::string& out, const std::string& what) { return out.find(what) != std::string::npos; }

std::string File(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The notice of a recorded position is read, not answered: quillet prints its text and lets the
// clock run while it fades, as a person watching it waits, and the script goes on without it.
TEST_F(Screen, The_Fading_Notice_Is_Told_By_Its_Text_And_Fades_With_The_Clock) {
    const std::string out = Session(
        "goto Main 19 5\n"
        "click \"Code Window/変更履歴登録...(&6)\"\n"
        "tools\n"
        "quit\n");
    const std::string click = Value_Part(out, "click \"Code Window/変更履歴登録...(&6)\"");
    EXPECT_TRUE(Has(click, "notice: 変更履歴を登録しました\n")) << out;
    EXPECT_FALSE(Has(out, "given up")) << out;
    // The notice faded by its own timer, which takes the clock along: about a second.
    const size_t at = click.find("the notice faded after ");
    ASSERT_NE(at, std::string::npos) << click;
    const long ms = std::stol(click.substr(at + 23));
    EXPECT_GE(ms, 500) << click;
    EXPECT_LE(ms, 3000) << click;
    EXPECT_FALSE(Has(Value_Part(out, "tools"), "Frm_SetHs")) << out;
}

// A chart node is pressed by the procedure name a person reads on it, whatever mark the chart set
// beside it ("↓" on the caller of the shown procedure, "→" on the shown one, "▲" on one expanded
// elsewhere), and a bare name takes the node on screen before one inside a closed branch.
TEST_F(Screen, A_Chart_Node_Is_Pressed_By_Its_Name_Whatever_Mark_It_Carries) {
    // Top calls Mid1 and Mid2, which both call Leaf: shown compact, the second Leaf is marked "▲".
    std::ofstream(book_ + "/Mod_Tree.bas", std::ios::binary)
        << "Attribute VB_Name = \"Mod_Tree\"\r\nOption Explicit\r\n\r\nPublic Sub Top()\r\n    Mid1\r\n    Mid2\r\nEnd Sub\r\n\r\n"
           "Public Sub Mid1()\r\n    Leaf\r\nEnd Sub\r\n\r\nPublic Sub Mid2()\r\n    Leaf\r\nEnd Sub\r\n\r\n"
           "Public Sub Leaf()\r\n    Deep\r\nEnd Sub\r\n\r\nPublic Sub Deep()\r\nEnd Sub\r\n";
    const std::string out = Session(
        "goto Mod_Tree 4 5\n"
        "click \"Code Window/参照関係...(&4)\"\n"
        "press Frm_Chart.FTv_Chart Mid2\n"
        "press Frm_Chart.FBt_Node\n"
        "choose 下位のプロシージャをすべて表示する\n"
        "tool Frm_Chart\n"
        "press Frm_Chart.FTv_Chart Leaf\n"
        "tool Frm_Chart\n"
        "press Frm_Chart.FTv_Chart Top\n"
        "where\n"
        "quit\n");
    const std::string opened = Value_Part(out, "tool Frm_Chart"), pressed = Value_Part(out, "tool Frm_Chart", 1);
    ASSERT_TRUE(Has(opened, "- ↓Top \n              + 　Mid1 \n              - →Mid2  *\n                  　Leaf ▲\n")) << opened;
    EXPECT_TRUE(Has(pressed, "              + 　Mid1 \n              - ↓Mid2 \n                  →Leaf ▲ *\n"))
        << "the Leaf on screen, marked, not the one in Mid1's closed branch\n" << pressed;
    EXPECT_FALSE(Has(out, "error:")) << out;
    EXPECT_TRUE(Has(Value_Part(out, "where"), "member: Top ")) << "the marked root pressed by its name\n" << out;
}

// Ctrl+C, Ctrl+X and Ctrl+V in the code window act on the desktop clipboard as the editor does: a
// line copied, pasted into another procedure and cut out again leaves the module as it was, and
// the clipboard holding the line.
TEST_F(Screen, The_Clipboard_Keys_In_The_Code_Window_Copy_Cut_And_Paste) {
    const std::string before = File(book_ + "/Main.bas");
    const std::string out = Session(
        "goto Main 19 1\n"
        "select 19 1 20 1\n"
        "key Ctrl+C\n"
        "clipboard\n"
        "goto Main 28 1\n"
        "key Ctrl+V\n"
        "show Main 27 30\n"
        "select 28 1 29 1\n"
        "key Ctrl+X\n"
        "clipboard\n"
        "show Main 27 29\n"
        "quit\n");
    for (int n : {0, 1})
        EXPECT_TRUE(Has(Value_Part(out, "clipboard", n), "the clipboard holds text of 1 line(s):\n  |     Call 初期化\n")) << n << "\n" << out;
    EXPECT_TRUE(Has(Value_Part(out, "show Main 27 30"),
                    "   27  Public Sub Main()\n   28      Call 初期化\n   29>     Frm_入力.Show\n   30  End Sub\n"))
        << out;
    EXPECT_TRUE(Has(Value_Part(out, "show Main 27 29"), "   27  Public Sub Main()\n   28>     Frm_入力.Show\n   29  End Sub\n")) << out;
    EXPECT_EQ(File(book_ + "/Main.bas"), before) << "the line cut out again";
}

// A press in the code window where a tool window lies in front lands on the tool window, and the
// line says which window it reached; elsewhere the code window takes it without a word. A button
// pressed on the tool window is let go there too.
TEST_F(Screen, A_Press_Where_A_Tool_Window_Covers_The_Code_Says_Which_Window_It_Reached) {
    const std::string out = Session(
        "goto Main 19 5\n"
        "click \"Code Window/参照関係...(&4)\"\n"
        "mouse click 500 300\n"
        "mouse click 40 40\n"
        "mouse down 500 200\n"
        "mouse up 40 40\n"
        "quit\n");
    const struct {
        const char* command;
        const char* said;
    } presses[] = {
        {"mouse click 500 300", "mouse click at 500,300 (left) reached Frm_Chart.FTv_Chart, in front of the code window there\n"},
        {"mouse click 40 40", "mouse click at 40,40 (left)\n"},
        {"mouse down 500 200", "mouse down at 500,200 (left) reached Frm_Chart.FTv_Chart, in front of the code window there\n"},
        {"mouse up 40 40", "mouse up at 40,40 (left) reached Frm_Chart.FTv_Chart, in front of the code window there\n"},
    };
    for (const auto& p : presses) EXPECT_TRUE(Has(Value_Part(out, p.command), p.said)) << p.command << "\n" << out;
}

// After the exports `office` shows what the spreadsheet and the word processor hold: the module
// list's cells row by row, and the outline's text in the new document.
TEST_F(Screen, What_The_Spreadsheet_And_The_Word_Processor_Hold_After_The_Exports_Is_Shown) {
    const std::string out = Session(
        "office\n"
        "goto Main 16 1\n"
        "click \"Zun/Excel/プロジェクト構成情報...\"\n"
        "press right Frm_List.FLv_Modul Main\n"
        "choose Excelにエクスポート\n"
        "click \"Zun/Excel/コード制御構造...\"\n"
        "wait 1500\n"
        "press right Frm_Control.FRt_Result(1) 1\n"
        "choose Wordにエクスポート\n"
        "office\n"
        "quit\n");
    const std::string none = Value_Part(out, "office"), both = Value_Part(out, "office", 1);
    EXPECT_TRUE(Has(none, "the spreadsheet took no paste\nthe word processor has no document open\n")) << none;
    EXPECT_TRUE(Has(both, "spreadsheet paste 1 (17 rows), cells by row (. empty):\n  1: （売上管理）内のモジュール情報\n  2: .\n")) << both;
    EXPECT_TRUE(Has(both, "\n  8: Main | Module | . | . | 2 | 1 | . | . | . | 21 | 3 | 5 | .\n")) << both;
    const size_t doc = both.find("word 1 doc 1 文書1:\n");
    ASSERT_NE(doc, std::string::npos) << both;
    EXPECT_NE(both.find("' 売上を集計してレポートを作る", doc), std::string::npos) << both;
    EXPECT_NE(both.find("集計実行()", doc), std::string::npos) << both;
}

}  // namespace
