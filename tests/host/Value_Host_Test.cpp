// The variables and constants window in quillet, as a person uses it on a copy of the sample workbook:
// the list follows the caret and the filter box, the details of the row at the caret, the declaration
// jump and the return, the usage search handed to the search window.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/Test_Env.h"

namespace {

namespace fs = std::filesystem;

// Runs the quillet program on a scripted session and judges it by the text it prints. A test hands
// its whole script to Play, which gives back the complete output, then cuts out the answer to a
// single command with Part and searches it for rows. Commands repeat within a script, and Part
// picks them by position from 0, so the script and the indices in the checks must be changed
// together.
class Value_Host : public qt::Test_Env {
protected:
    // quillet on a copy of the sample with the script; the output must end with status 0 and without
    // the failure report.
    std::string Play(const std::string& script) {
        const std::string book = Drive() + "/Sample", path = Drive() + "/value.txt";
        // The copy has no overwrite option, so a second call with the same drive folder would
        // throw on the files already there. One script per test is the rule.
        fs::copy(Src_Path("examples/Sample"), book, fs::copy_options::recursive);
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the script before quillet opens it.
        std::ofstream(path, std::ios::binary) << script;
        // The quotes keep spaces in the paths together for the shell, so no path may hold a single
        // quote. Error output is merged in so that the checks see it too.
        const std::string cmd = "'" + Bin_Path("quillet") + "' open '" + book + "' --script '" + path + "' --drive '" +
                                Drive() + "' 2>&1";
        std::string out;
        FILE* p = popen(cmd.c_str(), "r");
        // This text holds no prompt, so Part finds nothing in it and the row checks fail.
        if (!p) return "(popen failed)";
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        // Read to the end comes first, then pclose waits for the exit status. EXPECT is used
        // because the fatal ASSERT forms need a function returning void.
        EXPECT_EQ(pclose(p), 0) << out;
        EXPECT_EQ(out.find("システム障害"), std::string::npos) << out;
        return out;
    }
    // The output of the n-th (from 0) run of a command, up to the next prompt.
    static std::string Part(const std::string& out, const std::string& command, int n = 0) {
        // The newline is part of the search, so a command is matched as a whole and not as the
        // start of a longer one.
        size_t at = out.find("quillet> " + command + "\n");
        while (at != std::string::npos && n-- > 0) at = out.find("quillet> " + command + "\n", at + 1);
        // With fewer than n + 1 runs the result is empty. Checks that a row is absent would then
        // pass, so they need a check for a present row beside them.
        if (at == std::string::npos) return {};
        const size_t end = out.find("quillet> ", at + 1);
        return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
    }
};

TEST_F(Value_Host, The_List_Follows_The_Caret_And_The_Filter_Box) {
    // The four dumps show the list at Main, after the move to ログ, with the filter typed, and with
    // it removed. Two Backspaces undo the two characters of 税率.
    const std::string out = Play(
        "goto Main 19 5\n"
        "click \"Zun/Excel/変数・定数定義情報...\"\n"
        "tools\n"
        "tool Frm_Value\n"
        "goto ログ 8 5\n"
        "wait 500\n"
        "key Down\n"
        "tool Frm_Value\n"
        "wait 500\n"
        "key F11\n"
        "type 税率\n"
        "tool Frm_Value\n"
        "key Backspace\n"
        "key Backspace\n"
        "tool Frm_Value\n"
        "quit\n");
    EXPECT_NE(out.find("* Frm_Value  shown   売上管理 - Zun/Excel [変数・定数定義]\n"), std::string::npos) << out;
    const std::string first = Part(out, "tool Frm_Value"), moved = Part(out, "tool Frm_Value", 1),
                      filtered = Part(out, "tool Frm_Value", 2), back = Part(out, "tool Frm_Value", 3);
    // The > marks the row at the caret, here 明細; the other rows start with a blank.
    for (const char* row : {">  明細 | Value |  | Cls_売上明細 | Main |", "   合計 | Value |  | Currency |",
                            "   アプリ名 | Const | ◎ |", "   m初期化済 | Value | ○ | Boolean |",
                            "   税率 | Const | ◎ | Double=0.1 |", "   開始行 | Const | ◎ | Long=2 |"})
        EXPECT_NE(first.find(row), std::string::npos) << row << "\n" << first;
    // The whole session is searched, since the error could come up at any step.
    EXPECT_EQ(out.find("Error 438"), std::string::npos) << "the caret follow reads the base by name";
    // Emptying the filter must bring back the same list as before it, so both dumps get the same
    // checks.
    for (const std::string* part : {&moved, &back}) {
        for (const char* row : {" 内容 | Argument |", " レベル | Argument |", " fn | Value |", " ログファイル名 | Const | ○ |"})
            EXPECT_NE(part->find(row), std::string::npos) << row << "\n" << *part;
        EXPECT_EQ(part->find(" 明細 |"), std::string::npos) << "the list was made for ログ出力\n" << *part;
    }
    EXPECT_NE(out.find("typed into Frm_Value.FTx_SelCh: \"税率\""), std::string::npos) << out;
    EXPECT_NE(filtered.find(">  税率 | Const | ◎ | Double=0.1 | 定数定義 |"), std::string::npos) << filtered;
    EXPECT_EQ(filtered.find(" fn |"), std::string::npos) << "only the rows named 税率\n" << filtered;
    EXPECT_NE(filtered.find("定義文 | Public Const 税率 As Double = 0.1"), std::string::npos) << filtered;
}

TEST_F(Value_Host, The_Caret_Words_Details_The_Declaration_Jump_The_Return_And_The_Usage_Search) {
    // Dump, jump and return are checked by position: the first where reports the place after
    // Ctrl+D, the second the place after Ctrl+E.
    const std::string out = Play(
        "goto Main 24 21\n"
        "click \"Zun/Excel/変数・定数定義情報...\"\n"
        "tool Frm_Value\n"
        "goto Main 24 21\n"
        "wait 500\n"
        "press Frm_Value.FLv_Value 合計\n"
        "key Ctrl+D\n"
        "where\n"
        "wait 500\n"
        "key F11\n"
        "key Ctrl+E\n"
        "where\n"
        "wait 500\n"
        "key F11\n"
        "key Ctrl+S\n"
        "tools\n"
        "tool Frm_Search\n"
        "click \"Zun/Excel/変数・定数定義情報...\"\n"
        "press Frm_Value.FLv_Value 売上行\n"
        "tool Frm_Value\n"
        "quit\n");
    const std::string shown = Part(out, "tool Frm_Value");
    EXPECT_NE(shown.find(">  合計 | Value |  | Currency |"), std::string::npos) << shown;
    for (const char* row : {"  名称 | 合計\n", "  型 | Currency\n", "  スコープ | Local\n", "  定義文 | Dim 合計 As Currency\n",
                            "  定義モジュール | Main\n"})
        EXPECT_NE(shown.find(row), std::string::npos) << row << "\n" << shown;
    EXPECT_NE(Part(out, "where").find("caret: line 18,"), std::string::npos) << out;
    EXPECT_NE(Part(out, "where", 1).find("caret: line 24,"), std::string::npos) << "back where the list was made\n" << out;
    EXPECT_NE(Part(out, "tools").find("* Frm_Search  shown"), std::string::npos) << out;
    const std::string search = Part(out, "tool Frm_Search");
    EXPECT_NE(search.find("TextBox FTx_SrcWd \"合計\""), std::string::npos) << search;
    for (const char* hit : {"集計実行\t0001800\t    Dim 合計 As Currency", "集計実行\t0002200\t    合計 = 明細.合計金額(",
                            "集計実行\t0002400\t    Call レポート出力(明細, 合計)"})
        EXPECT_NE(search.find(hit), std::string::npos) << hit << "\n" << search;
    // The second dump, taken after the row 売上行 was pressed; for a Type the details are a table of
    // members.
    const std::string type = Part(out, "tool Frm_Value", 1);
    EXPECT_NE(type.find("# 名称 | 型 | コメント"), std::string::npos) << "the members of a Type\n" << type;
    for (const char* row : {">  売上行 | Type |  | \n", "   数量 | Long |  | \n", "   区分 | 売上区分 |  | \n"})
        EXPECT_NE(type.find(row), std::string::npos) << row << "\n" << type;
}

}  // namespace
