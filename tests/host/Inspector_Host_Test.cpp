// The control information window in quillet, as a person uses it on a copy of the sample workbook
// with a user form of frames, pages and event procedures added.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/Test_Env.h"

namespace {

namespace fs = std::filesystem;

class Inspector_Host : public qt::Test_Env {
protected:
    // quillet on the folder with the script: its output (stdout and stderr) and exit status.
    std::string Play(const std::string& folder, const std::string& script, int& status) {
        const std::string path = Drive() + "/inspector.txt";
        std::ofstream(path, std::ios::binary) << script;
        const std::string cmd = "'" + Bin_Path("quillet") + "' open '" + folder + "' --script '" + path + "' --drive '" +
                                Drive() + "' 2>&1";
        std::string out;
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return "(popen failed)";
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        status = pclose(p);
        return out;
    }
    // A copy of the sample with the real DemoForm beside its modules.
    std::string Sample_With_Demo_Form() {
        const std::string forms = qt::Fixture_Forms();
        const std::string book = Drive() + "/Sample";
        fs::copy(Src_Path("examples/Sample"), book, fs::copy_options::recursive);
        for (const char* ext : {".frm", ".frx"}) {
            fs::copy_file(forms + "/mousescroll/DemoForm" + ext, book + "/DemoForm" + ext);
            fs::permissions(book + "/DemoForm" + ext, fs::perms::owner_write, fs::perm_options::add);
        }
        return book;
    }
};

TEST_F(Inspector_Host, The_Window_Follows_The_Designer_And_Corrects_The_Tab_Order) {
    const std::string book = Sample_With_Demo_Form();
    const auto read = [](const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    const std::string frx = read(book + "/DemoForm.frx");
    int status = -1;
    const std::string out = Play(book,
                                 "goto DemoForm 20 1\n"
                                 "click \"Code Window/その他の機能...(&7)/コントロール情報...(&2)\"\n"
                                 "tools\n"
                                 "tool Frm_Inform\n"
                                 "press Frm_Inform.FLv_Cntrl \" CommandButton1\"\n"
                                 "design DemoForm\n"
                                 "press Frm_Inform.FCx_Cntrl \" CheckBox\"\n"
                                 "pick ComboBox1\n"
                                 "tool Frm_Inform\n"
                                 "in Frm_TabOdr: key Ctrl+S\n"
                                 "press Frm_Inform.FBt_TabOdr\n"
                                 "tool Frm_Inform\n"
                                 "goto Main 10 1\n"
                                 "wait 1000\n"
                                 "tools\n"
                                 "click \"Code Window/その他の機能...(&7)/コントロール情報...(&2)\"\n"
                                 "quit\n",
                                 status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("システム障害"), std::string::npos) << out;
    const auto after = [&](const std::string& from, const std::string& what) {
        const size_t at = out.find(from);
        return at != std::string::npos && out.find(what, at) != std::string::npos;
    };
    EXPECT_TRUE(after("quillet> tools", "* Frm_Inform  shown")) << out;
    EXPECT_TRUE(after("quillet> tool Frm_Inform", "ComboBox FCx_ProSb \" Caption\"")) << out;
    EXPECT_TRUE(after("quillet> tool Frm_Inform", "   btnClose |   3* | Close | 003 |")) << out;
    EXPECT_TRUE(after("quillet> tool Frm_Inform", "   ComboBox1 |   1 |  | 000001 |")) << "inside Frame2\n" << out;
    EXPECT_TRUE(after("quillet> tool Frm_Inform", "   Page1 |  | Page1 | 002000 |")) << out;
    EXPECT_TRUE(after("quillet> design DemoForm", "designer: DemoForm, selected: CommandButton1")) << out;
    EXPECT_TRUE(after("quillet> pick ComboBox1", ">  ComboBox1 |")) << "the row follows, the filter reset\n" << out;
    EXPECT_TRUE(after("quillet> press Frm_Inform.FBt_TabOdr", "   btnClose |  11* |")) << "moved last\n" << out;
    EXPECT_TRUE(after("quillet> wait 1000", "no tool window is open")) << out;
    EXPECT_TRUE(after("quillet> wait 1000", "form: Frm_MsgBox \"\" \"Quillet for Excel VBA / "
                                            "この機能はフォームモジュール以外では利用できません。\" -> Ｏｋ"))
        << out;
    // Quitting saved the corrected order into the form's .frx: a second run reads it from there.
    EXPECT_NE(read(book + "/DemoForm.frx"), frx);
    const std::string again = Play(book,
                                   "goto DemoForm 20 1\n"
                                   "click \"Code Window/その他の機能...(&7)/コントロール情報...(&2)\"\n"
                                   "tool Frm_Inform\n"
                                   "quit\n",
                                   status);
    ASSERT_EQ(status, 0) << again;
    const size_t listed = again.find("quillet> tool Frm_Inform");
    ASSERT_NE(listed, std::string::npos) << again;
    EXPECT_NE(again.find("   btnClose |  11* |", listed), std::string::npos) << "read from the rewritten file\n" << again;
    EXPECT_NE(again.find("   CommandButton1 |", listed), std::string::npos) << again;
}

TEST_F(Inspector_Host, A_Multi_Page_Form_Keeps_Every_Edit_The_Dialog_Accepts) {
    const std::string book = Sample_With_Demo_Form();
    const std::string open_list = "goto DemoForm 20 1\n"
                                  "click \"Code Window/その他の機能...(&7)/コントロール情報...(&2)\"\n";
    // In the dialog of a row: the box emptied and the text typed, then 適用.
    const auto edit = [](const std::string& row, const std::string& box, const std::string& text) {
        return "press Frm_Inform.FLv_Cntrl \" " + row + "\"\n"
               "in Frm_CtlInfo: press " + box + "\n"
               "in Frm_CtlInfo: key Ctrl+A\n"
               "in Frm_CtlInfo: type " + text + "\n"
               "in Frm_CtlInfo: press FBt_Update\n"
               "press Frm_Inform.FBt_Propr\n";
    };
    int status = -1;
    // A caption and a font in one dialog, both written; then a font the frame's record cannot hold
    // (a Japanese face in its Western character set), refused at 適用 with the reason, the dialog
    // left open and cancelled: the other edits stay.
    const std::string font = "press Frm_Inform.FLv_Cntrl \" CommandButton1\"\n"
                             "in Frm_CtlInfo: press FTx_CapTx\n"
                             "in Frm_CtlInfo: key Ctrl+A\n"
                             "in Frm_CtlInfo: type 実行\n"
                             "answer font \"ＭＳ ゴシック\" 9\n"
                             "in Frm_CtlInfo: press FBt_FontS\n"
                             "in Frm_CtlInfo: press FBt_Update\n"
                             "press Frm_Inform.FBt_Propr\n"
                             "press Frm_Inform.FLv_Cntrl \" Frame2\"\n"
                             "answer font \"ＭＳ ゴシック\" 12\n"
                             "in Frm_CtlInfo: press FBt_FontS\n"
                             "in Frm_CtlInfo: press FBt_Update\n"
                             "in Frm_CtlInfo: press FBt_Cancel\n"
                             "press Frm_Inform.FBt_Propr\n";
    const std::string out = Play(book, open_list + "tool Frm_Inform\n" + edit("Page1", "FTx_CapTx", "ブック比較") +
                                           edit("MultiPage1", "FTx_Width", "250") + font + "tool Frm_Inform\nquit\n",
                                 status);
    ASSERT_EQ(status, 0) << out;
    const auto after = [](const std::string& text, const std::string& from, const std::string& what) {
        const size_t at = text.find(from);
        return at != std::string::npos && text.find(what, at) != std::string::npos;
    };
    EXPECT_TRUE(after(out, "quillet> tool Frm_Inform", "   Page2 |  | Page2 | 002001 |")) << "the page captions shown\n" << out;
    EXPECT_TRUE(after(out, "quillet> tool Frm_Inform", "   CommandButton1 |   5 | MessageBox | 005 |")) << out;
    EXPECT_TRUE(after(out, "in Frm_CtlInfo: press Frm_CtlInfo.FBt_Update",
                      "Font.Nameの値が不正です。")) << "the font refused at 適用\n" << out;
    EXPECT_TRUE(after(out, "in Frm_CtlInfo: press Frm_CtlInfo.FBt_Update",
                      "the font of \"Frame2\" cannot be written into the file")) << out;
    EXPECT_EQ(out.find("the font of \"CommandButton1\""), std::string::npos) << out;
    EXPECT_EQ(out.find("error:"), std::string::npos) << "the save lost nothing\n" << out;
    // Opened again: both edits come from the rewritten file.
    const std::string again = Play(book, open_list + "tool Frm_Inform\n" + "press Frm_Inform.FLv_Cntrl \" MultiPage1\"\n" +
                                             "in Frm_CtlInfo: press FTx_Width\n" + "in Frm_CtlInfo: key Ctrl+A\n" +
                                             "in Frm_CtlInfo: press FBt_Cancel\n" + "press Frm_Inform.FBt_Propr\n" +
                                             "press Frm_Inform.FCx_ProSb \" Font\"\ntool Frm_Inform\nquit\n",
                                   status);
    ASSERT_EQ(status, 0) << again;
    EXPECT_TRUE(after(again, "quillet> tool Frm_Inform", "   Page1 |  | ブック比較 | 002000 |")) << again;
    EXPECT_TRUE(after(again, "quillet> tool Frm_Inform", "   Page2 |  | Page2 | 002001 |")) << again;
    EXPECT_TRUE(after(again, "quillet> tool Frm_Inform", "   CommandButton1 |   5 | 実行 | 005 |")) << again;
    EXPECT_TRUE(after(again, "quillet> press Frm_Inform.FBt_Propr", "typed into Frm_CtlInfo.FTx_Width: \"250\"")) << again;
    EXPECT_TRUE(after(again, "quillet> press Frm_Inform.FCx_ProSb", "   CommandButton1 |   5 | ＭＳ ゴシック (9pt) |")) << again;
    EXPECT_TRUE(after(again, "quillet> press Frm_Inform.FCx_ProSb", "   Frame2 |   0 | Tahoma (9pt) |")) << again;
}

// The sample's form holds controls with Japanese names: their dialog takes a new caption and a new
// Japanese name, where it refused every edit as a bad object name before.
TEST_F(Inspector_Host, A_Control_With_A_Japanese_Name_Takes_A_New_Caption_And_A_New_Name) {
    const std::string book = Drive() + "/Sample";
    fs::copy(Src_Path("examples/Sample"), book, fs::copy_options::recursive);
    int status = -1;
    const std::string out = Play(book,
                                 "goto Frm_入力 5 1\n"
                                 "click \"Code Window/その他の機能...(&7)/コントロール情報...(&2)\"\n"
                                 "press Frm_Inform.FLv_Cntrl \" Cmd_登録\"\n"
                                 "in Frm_CtlInfo: press FTx_CapTx\n"
                                 "in Frm_CtlInfo: key Ctrl+A\n"
                                 "in Frm_CtlInfo: type 保存(&S)\n"
                                 "in Frm_CtlInfo: press FTx_CtlNm\n"
                                 "in Frm_CtlInfo: key Ctrl+A\n"
                                 "in Frm_CtlInfo: type Cmd_保存\n"
                                 "in Frm_CtlInfo: press FBt_Update\n"
                                 "press Frm_Inform.FBt_Propr\n"
                                 "tool Frm_Inform\n"
                                 "quit\n",
                                 status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("オブジェクト名が不正です"), std::string::npos) << out;
    const size_t listed = out.find("quillet> tool Frm_Inform");
    ASSERT_NE(listed, std::string::npos) << out;
    EXPECT_NE(out.find("  Cmd_保存 | ", listed), std::string::npos) << "renamed\n" << out;
    EXPECT_NE(out.find("| 保存(&S) |", listed), std::string::npos) << "the new caption\n" << out;
    EXPECT_EQ(out.find("  Cmd_登録 | ", listed), std::string::npos) << out;
}

TEST_F(Inspector_Host, A_Form_That_Cannot_Be_Written_Says_So_Without_An_Empty_List_Of_Modules) {
    const std::string forms = qt::Fixture_Forms();
    const std::string book = Drive() + "/Sample";
    fs::copy(Src_Path("examples/Sample"), book, fs::copy_options::recursive);
    fs::copy_file(forms + "/mousescroll/DemoForm.frm", book + "/DemoForm.frm");
    fs::copy_file(forms + "/mousescroll/DemoForm.frx", book + "/DemoForm.frx");
    fs::permissions(book + "/DemoForm.frm", fs::perms::owner_write, fs::perm_options::add);
    fs::permissions(book + "/DemoForm.frx", fs::perms::owner_write, fs::perm_options::remove);
    int status = -1;
    const std::string out = Play(book,
                                 "goto DemoForm 20 1\n"
                                 "click \"Code Window/その他の機能...(&7)/コントロール情報...(&2)\"\n"
                                 "in Frm_TabOdr: key Ctrl+S\n"
                                 "press Frm_Inform.FBt_TabOdr\n"
                                 "quit\n",
                                 status);
    fs::permissions(book + "/DemoForm.frx", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_NE(status, 0) << out;
    EXPECT_NE(out.find("error: C:\\Sample\\DemoForm.frx: Permission denied"), std::string::npos) << out;
    EXPECT_EQ(out.find("the edited modules were not saved in their files:"), std::string::npos) << out;
    EXPECT_NE(out.find("every edited module was saved in its file; what the error lines name was not saved"), std::string::npos)
        << out;
}

}  // namespace
