// What a person does in the add-in's windows lands where they meant: a row clicked after it scrolled
// into view, keys in the read-only result views, the menu states after the first click, the files
// quillet writes and the word processor on a fresh drive; each through quillet on a copy of the
// sample, as a person's script.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/host/Host_Session.h"

namespace {

namespace fs = std::filesystem;
using qh::Value_Part;

class Person : public qh::Host_Session {
protected:
    // Adds standard modules Mod_01 .. Mod_<count> of one procedure each, so that the module list is
    // longer than its window.
    void Add_Modules(int count) {
        for (int i = 1; i <= count; ++i) {
            const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
            std::ofstream(book_ + "/Mod_" + n + ".bas", std::ios::binary)
                << "Attribute VB_Name = \"Mod_" << n << "\"\r\nOption Explicit\r\n\r\nPublic Sub Proc_" << n
                << "()\r\n    Debug.Print " << i << "\r\nEnd Sub\r\n";
        }
    }
};

// The row a script presses is the row that acts, also when it had to scroll into view and the list
// scrolls back to the caret's row as it takes the focus.
TEST_F(Person, A_Row_Pressed_After_It_Scrolled_Into_View_Is_The_Row_That_Acts) {
    Add_Modules(80);
    std::ofstream(book_ + "/Mod_Many.bas", std::ios::binary) << [] {
        std::string code = "Attribute VB_Name = \"Mod_Many\"\r\nOption Explicit\r\n\r\nPublic Sub Many()\r\n";
        for (int i = 1; i <= 40; ++i) code += "    Dim v" + std::string(i < 10 ? "0" : "") + std::to_string(i) + " As Long\r\n";
        return code + "    v40 = v01\r\nEnd Sub\r\n";
    }();
    const std::string out = Session(
        "goto Mod_78 5 5\n"
        "wait 500\n"
        "click \"Zun/Excel/プロジェクト構成情報...\"\n"
        "press Frm_List.FLv_Modul Mod_70\n"
        "where\n"
        "press Frm_List.FLv_Modul Cls_Items\n"
        "where\n"
        "goto Mod_Many 45 5\n"
        "click \"Zun/Excel/変数・定数定義情報...\"\n"
        "goto Mod_Many 45 5\n"
        "wait 500\n"
        "press Frm_Value.FLv_Value v38\n"
        "tool Frm_Value\n"
        "quit\n");
    EXPECT_NE(Value_Part(out, "where").find("module: Mod_70\n"), std::string::npos) << out;
    EXPECT_NE(Value_Part(out, "where", 1).find("module: Cls_Items\n"), std::string::npos)
        << "the list scrolled to its top, the click right after the last one\n" << out;
    const std::string value = Value_Part(out, "tool Frm_Value");
    EXPECT_NE(value.find(">  v38 | Value |"), std::string::npos) << value;
    EXPECT_NE(value.find("  名称 | v38\n"), std::string::npos) << "the details of the pressed row\n" << value;
}

// A rich-text view's rows as `tool` prints them (the lines marked "| " under its header).
std::string View_Rows(const std::string& part, const std::string& view) {
    size_t at = part.find(view + " @");
    if (at == std::string::npos) return {};
    std::string rows;
    for (at = part.find('\n', at) + 1; at < part.size();) {
        const size_t end = part.find('\n', at);
        const std::string line = part.substr(at, end - at);
        if (line.find_first_not_of(' ') == std::string::npos || line[line.find_first_not_of(' ')] != '|') break;
        rows += line + "\n";
        at = end + 1;
    }
    return rows;
}

// Keys in the read-only result views: they move the caret as the control does, Enter jumps from the
// row the caret stands on, and no key changes the text.
TEST_F(Person, Keys_In_A_Result_View_Move_Through_It_And_Change_No_Text) {
    const std::string out = Session(
        "goto ログ 6 12\n"
        "click \"Code Window/参照文...(&2)\"\n"
        "wait 1000\n"
        "tool Frm_Search\n"
        "key F11\n"
        "key Tab\n"
        "key Delete\n"
        "key Down 5\n"
        "key Enter\n"
        "key Enter\n"
        "where\n"
        "tool Frm_Search\n"
        "goto Main 18 1\n"
        "click \"Zun/Excel/コード制御構造...\"\n"
        "wait 1500\n"
        "goto Main 21 1\n"
        "wait 1000\n"
        "tool Frm_Control\n"
        "key F11\n"
        "key Enter\n"
        "where\n"
        "key Down\n"
        "key Enter\n"
        "where\n"
        "key Ctrl+Home\n"
        "key Down 3\n"
        "key Enter\n"
        "where\n"
        "key Tab\n"
        "key Delete\n"
        "type x\n"
        "tool Frm_Control\n"
        "quit\n");
    // The caret's outline row is the comment under line 8 (relative) of 集計実行, which begins at line 14.
    const struct {
        int run;
        const char* line;
    } jumps[] = {{1, "caret: line 21,"}, {2, "caret: line 22,"}, {3, "caret: line 19,"}};
    for (const auto& j : jumps)
        EXPECT_NE(Value_Part(out, "where", j.run).find(j.line), std::string::npos) << "jump " << j.run << "\n" << out;
    const std::string outline = View_Rows(Value_Part(out, "tool Frm_Control"), "RichTextBox FRt_Result(1)");
    ASSERT_NE(outline.find("集計実行()"), std::string::npos) << out;
    EXPECT_EQ(View_Rows(Value_Part(out, "tool Frm_Control", 1), "RichTextBox FRt_Result(1)"), outline);
    const std::string search = View_Rows(Value_Part(out, "tool Frm_Search"), "RichTextBox FRt_Result(1)");
    ASSERT_NE(search.find("Cmd_登録_Click"), std::string::npos) << out;
    EXPECT_EQ(View_Rows(Value_Part(out, "tool Frm_Search", 1), "RichTextBox FRt_Result(1)"), search);
    EXPECT_NE(Value_Part(out, "where").find("module: Frm_入力\n"), std::string::npos)
        << "Down moved the caret to the fifth row\n" << out;
}

// The first click after an analysis reads the caret where it is: the person's hand reaches the code
// window no sooner than the hook-switch tick that puts the add-in's message hook back. And the module
// a caption names is the one whose whole name it shows, not one whose name ends it.
TEST_F(Person, The_First_Click_After_An_Analysis_Brings_The_Menu_States_To_The_Caret) {
    for (const char* name : {"Assert", "modTestAssert"})
        std::ofstream(book_ + "/" + name + ".bas", std::ios::binary)
            << "Attribute VB_Name = \"" << name << "\"\r\nOption Explicit\r\n\r\nPublic Sub Test" << name
            << "()\r\n    Debug.Print 1\r\nEnd Sub\r\n";
    const std::string out = Session(
        "goto modTestAssert 5 5\n"
        "where\n"
        "goto Main 2 1\n"
        "mouse click 40 40\n"
        "bars Zun/Excel\n"
        "records Main\n"
        "goto Main 19 5\n"
        "mouse click 40 40\n"
        "bars Zun/Excel\n"
        "where\n"
        "quit\n");
    EXPECT_NE(Value_Part(out, "where").find("module: modTestAssert\nmember: TestmodTestAssert "), std::string::npos) << out;
    const std::string before = Value_Part(out, "bars Zun/Excel"), after = Value_Part(out, "bars Zun/Excel", 1);
    for (const char* entry : {"プロシージャ参照関係...", "コード制御構造..."}) {
        EXPECT_NE(before.find(std::string(entry) + " disabled tag="), std::string::npos) << "in the declarations\n" << before;
        EXPECT_NE(after.find(std::string(entry) + " tag="), std::string::npos) << "one click in 集計実行\n" << out;
    }
    EXPECT_NE(Value_Part(out, "where", 1).find("module: Main\nmember: 集計実行 "), std::string::npos) << out;
}

// Characters typed right as the hook-switch tick puts the message hook back land in the order they
// were typed: the hook's first key brings the add-in's toolbar back, and the button refresh that goes
// with it must not run the keys queued behind that key before it. Typed again once the tick has long
// passed, the keys come in order as well.
TEST_F(Person, Characters_Typed_As_The_Message_Hook_Comes_Back_Stay_In_Order) {
    const std::string out = Session(
        "goto Main 5 1\n"
        "wait 500\n"
        "type abc\n"
        "show Main 5 5\n"
        "goto Main 7 1\n"
        "wait 1000\n"
        "type xyz\n"
        "show Main 7 7\n"
        "quit\n");
    EXPECT_NE(Value_Part(out, "show Main 5 5").find("    5> abc"), std::string::npos)
        << "the first key typed after the tick came last\n" << out;
    EXPECT_NE(Value_Part(out, "show Main 7 7").find("    7> xyz"), std::string::npos) << "the hook already back\n" << out;
}

// On a fresh drive the machine has the spreadsheet and the word processor, as a person's has: the
// document window opens on the first try, and the exports to either program paste into it.
TEST_F(Person, The_Document_Window_And_The_Exports_Work_On_A_Fresh_Drive) {
    const std::string out = Session(
        "goto Main 16 1\n"
        "click \"Zun/Excel/ドキュメント生成...\"\n"
        "tools\n"
        "click \"Zun Select/すべて閉じる(&C)\"\n"
        "click \"Zun/Excel/プロジェクト構成情報...\"\n"
        "press right Frm_List.FLv_Modul Main\n"
        "choose Excelにエクスポート\n"
        "desktop\n"
        "click \"Zun/Excel/コード制御構造...\"\n"
        "wait 1500\n"
        "press right Frm_Control.FRt_Result(1) 1\n"
        "choose Wordにエクスポート\n"
        "wlist\n"
        "wprint 1 1\n"
        "quit\n");
    EXPECT_EQ(out.find("Wordを起動できません"), std::string::npos) << out;
    EXPECT_EQ(out.find("のパスを取得できません"), std::string::npos) << out;
    EXPECT_NE(Value_Part(out, "tools").find("* Frm_Report "), std::string::npos) << out;
    EXPECT_NE(Value_Part(out, "desktop").find("\"XLMAIN\" \"Microsoft Excel - Book1\""), std::string::npos)
        << "the spreadsheet started for the export\n" << out;
    EXPECT_NE(Value_Part(out, "wlist").find("doc 1 文書1 changed active"), std::string::npos) << out;
    EXPECT_NE(Value_Part(out, "wprint 1 1").find("売上を集計してレポートを作る"), std::string::npos) << "the outline pasted\n" << out;
}

// A module quillet saves carries the machine's time, as every file another program writes does.
TEST_F(Person, A_Saved_Module_Carries_The_Machines_Time) {
    Session("goto ログ 8 5\n"
            "type ' x\n"
            "save\n"
            "quit\n");
    const auto age = std::chrono::abs(fs::file_time_type::clock::now() - fs::last_write_time(fs::u8path(book_ + "/ログ.bas")));
    EXPECT_LT(age, std::chrono::minutes(10));
}

}  // namespace
