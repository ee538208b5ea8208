// The document generation window through quillet on a copy of the sample, as a person uses it: the
// word processor started and ended by the user, the window opened from the menu, a kind chosen, a new
// target document refused and then added through its button, the window following the caret, every
// window closed; and the window's entry without a word processor.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/host/Host_Session.h"

namespace {

namespace fs = std::filesystem;

class Doc_Host : public qh::Host_Session {
protected:
    // A session that also ends without an error line.
    std::string Session(const std::string& script) {
        const std::string out = Host_Session::Session(script);
        EXPECT_EQ(out.find("error:"), std::string::npos) << out;
        return out;
    }
    // The part of the output from the n-th occurrence of `from` to the next prompt after it.
    static std::string Step(const std::string& out, const std::string& from, int n = 1) {
        size_t p = std::string::npos, at = 0;
        for (int i = 0; i < n; ++i, at = p + 1)
            if ((p = out.find(from, at)) == std::string::npos) return {};
        const size_t end = out.find("quillet> ", p + from.size());
        return out.substr(p, end == std::string::npos ? std::string::npos : end - p);
    }
};

TEST_F(Doc_Host, The_Window_Starts_Its_Word_Processor_Lists_The_Kinds_And_Ends_It_When_Closed) {
    const std::string out = Session(
        "wstart\n"
        "wend 1\n"
        "goto Main 16 1\n"
        "click \"Zun/Excel/ドキュメント生成...\"\n"
        "tools\n"
        "tool Frm_Report\n"
        "wlist\n"
        "press Frm_Report.FCx_RepKb \"プロシージャ仕様書\"\n"
        "tool Frm_Report\n"
        "answer no\n"
        "press Frm_Report.FBt_OpenDc(1)\n"
        "wlist\n"
        "goto ログ 5 1\n"
        "click \"Zun/Excel/ドキュメント生成...\"\n"
        "press Frm_Report.FLv_Object\n"
        "wait 1000\n"
        "tool Frm_Report\n"
        "click \"Zun Select/すべて閉じる(&C)\"\n"
        "wlist\n"
        "quit\n");
    EXPECT_NE(Step(out, "quillet> tools").find("Frm_Report"), std::string::npos) << out;
    const std::string first = Step(out, "quillet> tool Frm_Report");
    for (const char* row : {"         売上管理 | ", "         Main | ", "         集計実行 | "})
        EXPECT_NE(first.find(row), std::string::npos) << row << "\n" << first;
    EXPECT_NE(first.find("> モジュール一覧\n"), std::string::npos) << first;
    for (const char* kind : {"変数一覧", "定数一覧", "メンバー一覧", "プロシージャ仕様書", "ユーザー書式"})
        EXPECT_NE(first.find(std::string("| ") + kind + "\n"), std::string::npos) << kind << "\n" << first;
    EXPECT_NE(first.find("Label FLb_TplDn \"標準書式\""), std::string::npos) << first;
    const std::string list = Step(out, "quillet> wlist");
    EXPECT_NE(list.find("word 1 ended\nword 2 "), std::string::npos) << list;
    EXPECT_NE(list.find("標準書式.doc active"), std::string::npos) << list;
    EXPECT_NE(list.find("\"標準書式.doc - Microsoft Word\" minimized"), std::string::npos) << list;
    // The procedure sheet's switches show for kind 21.
    const std::string sheet = Step(out, "quillet> tool Frm_Report", 2);
    EXPECT_NE(sheet.find("ComboBox FCx_RepKb \"プロシージャ仕様書\""), std::string::npos) << sheet;
    EXPECT_EQ(sheet.find("Frame FFr_SpcIf \" 生成対象 \" @0,0 400x64 [hidden]"), std::string::npos) << sheet;
    // No to "新規文書を開きますか。": no document is added.
    EXPECT_NE(Step(out, "quillet> press Frm_Report.FBt_OpenDc(1)").find("新規文書を開きますか。"), std::string::npos) << out;
    EXPECT_EQ(Step(out, "quillet> wlist", 2), list) << out;
    EXPECT_NE(Step(out, "quillet> tool Frm_Report", 3).find("         ログ | "), std::string::npos) << out;
    EXPECT_NE(Step(out, "quillet> wlist", 3).find("word 2 ended"), std::string::npos) << out;
}

TEST_F(Doc_Host, Without_A_Word_Processor_The_Entry_Tells_So_And_Opens_Nothing) {
    // A machine that has run before without one: quillet installs the word processor on a fresh
    // drive only.
    fs::create_directories(Drive() + "/Windows/System32/config");
    std::ofstream(Drive() + "/Windows/System32/config/registry.txt");
    const std::string out = Session(
        "goto Main 16 1\n"
        "click \"Zun/Excel/ドキュメント生成...\"\n"
        "tools\n"
        "quit\n");
    EXPECT_NE(out.find("form: Frm_MsgBox \"\" \"Quillet for Excel VBA / Wordを起動できません。 / "
                       "ドキュメント生成機能の実行には、Microsoft Word 2000以降が必要です。\""),
              std::string::npos)
        << out;
    EXPECT_NE(Step(out, "quillet> tools").find("no tool window is open"), std::string::npos) << out;
}

// A module list and a procedure sheet generated as a person does it: the kind chosen, the
// question answered with a new document, Ctrl+R or the button; the documents read back and saved.
TEST_F(Doc_Host, Reports_Are_Generated_Into_New_Documents_And_Saved) {
    fs::create_directories(Drive() + "/out");
    const std::string out = Session(
        "wstart\n"
        "wend 1\n"
        "goto Main 16 1\n"
        "click \"Zun/Excel/ドキュメント生成...\"\n"
        "press Frm_Report.FCx_RepKb \"モジュール一覧\"\n"
        "answer no\n"
        "key Ctrl+R\n"
        "wlist\n"
        "wprint 2 2\n"
        "wsaveas 2 2 C:\\out\\modules.docx\n"
        "wclose 2 2\n"
        "press Frm_Report.FCx_RepKb \"プロシージャ仕様書\"\n"
        "press Frm_Report.FCk_CmHed\n"
        "answer no\n"
        "press Frm_Report.FBt_Report\n"
        "wprint 2 2\n"
        "wsaveas 2 2 C:\\out\\procedure.docx\n"
        "quit\n");
    const std::string list = Step(out, "quillet> wlist");
    EXPECT_NE(list.find("word 2 visible\n"), std::string::npos) << list;
    EXPECT_NE(list.find("doc 2 文書1 changed active\n"), std::string::npos) << list;
    EXPECT_NE(Step(out, "quillet> key Ctrl+R").find("生成対象の文書を選択しますか。"), std::string::npos) << out;
    // The module list: its heading, a row per module in the runtime's collation, empty rows up to
    // the page's 16.
    const std::string mods = Step(out, "quillet> wprint 2 2");
    EXPECT_NE(mods.find("¶ {b:モジュール一覧}\n"), std::string::npos) << mods;
    EXPECT_NE(mods.find("] 売上管理 \n"), std::string::npos) << "the heading names the project\n" << mods;
    size_t at = 0;
    int n = 0;
    for (const char* m : {"Cls_Items", "Cls_売上明細", "Frm_入力", "Frm_検索", "Main", "Sheet1", "Sheet2", "Sheet3",
                          "ThisWorkbook", "Win32Api", "レポート", "ログ", "共通関数", "定数定義"}) {
        const std::string row = "row | " + std::to_string(++n) + " | ";
        at = mods.find(row, at);
        ASSERT_NE(at, std::string::npos) << row << "\n" << mods;
        EXPECT_EQ(mods.compare(mods.find(" | ", at + row.size()) + 3, std::strlen(m), m), 0) << m << "\n" << mods;
    }
    size_t empty = 0;
    for (size_t p = 0; (p = mods.find("row |  |  |  |  |  |\n", p)) != std::string::npos; ++p) ++empty;
    EXPECT_EQ(empty, 2u) << mods;
    // The procedure sheet of 集計実行 without the common header: the sheet's landscape section, its
    // variables and the procedures it calls.
    const std::string sheet = Step(out, "quillet> wprint 2 2", 2);
    EXPECT_NE(sheet.find("=== section 1: landscape 841.9x595.3"), std::string::npos) << sheet;
    // No common header (the project's icon and name); the heading names the procedure.
    EXPECT_EQ(sheet.find("] 売上管理 "), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("] Main.集計実行 "), std::string::npos) << sheet;
    for (const char* row : {"row | 1 | 明細 | Cls_売上明細 |", "row | 2 | 合計 | Currency |", "| 初期化 | Sub | 起動時の初期化 |",
                            "| 合計金額 | Function | 区分ごとの合計金額 |", "| レポート出力 | Sub | 集計結果をシートへ書き出す |"})
        EXPECT_NE(sheet.find(row), std::string::npos) << row << "\n" << sheet;
    EXPECT_TRUE(fs::exists(Drive() + "/out/modules.docx"));
    EXPECT_TRUE(fs::exists(Drive() + "/out/procedure.docx"));
}

// The procedure sheet with the common header, as the window writes it unless told otherwise, is
// one landscape section from the common header on: the header takes the sheet's page, not the
// portrait page of the format document's common part.
TEST_F(Doc_Host, A_Procedure_Sheet_Under_The_Common_Header_Is_Landscape) {
    const std::string out = Session(
        "goto Main 16 1\n"
        "click \"Zun/Excel/ドキュメント生成...\"\n"
        "press Frm_Report.FCx_RepKb \"プロシージャ仕様書\"\n"
        "answer no\n"
        "press Frm_Report.FBt_Report\n"
        "wprint 1 2\n"
        "quit\n");
    const std::string sheet = Step(out, "quillet> wprint 1 2");
    EXPECT_NE(sheet.find("] 売上管理 "), std::string::npos) << "the common header names the project\n" << sheet;
    EXPECT_NE(sheet.find("] Main.集計実行 "), std::string::npos) << sheet;
    size_t sections = 0;
    for (size_t p = 0; (p = sheet.find("=== section ", p)) != std::string::npos; ++p) ++sections;
    EXPECT_EQ(sections, 1u) << sheet;
    EXPECT_NE(sheet.find("=== section 1: landscape 841.9x595.3"), std::string::npos) << sheet;
}

}  // namespace
