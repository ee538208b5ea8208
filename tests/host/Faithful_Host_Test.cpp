// The windows show and write what the workbook holds, each through quillet on a copy of the sample
// as a person's script: names that meet in one tree or list, page captions kept as UTF-16, a
// snapshot of characters CP932 writes as look-alikes, properties emptied again, the disabled-code
// preview of a default member, and a tool window's own key against the add-in's global one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/vbe/Cfb_File.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Str.h"
#include "tests/host/Host_Session.h"
#include "tests/vbe/Frx_Fixtures.h"

namespace {

namespace fs = std::filesystem;
using qh::Value_Part;

class Faithful : public qh::Host_Session {
protected:
    static std::string Read(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        std::ostringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    // The streams of the compare form's .frx by their paths.
    static std::map<std::wstring, std::string> Streams(const std::string& frx) {
        vbe::Cfb_File cfb;
        std::wstring why;
        EXPECT_TRUE(cfb.Open(std::string_view(frx).substr(24), why)) << vb::To_Utf8(why);
        std::map<std::wstring, std::string> out;
        for (const std::wstring key : {L"f", L"o", L"i03/f", L"i03/o", L"i03/i05/f", L"i03/i05/o", L"i03/i06/f"})
            out[key] = cfb.Stream(vb::Split(key, L"/")).value_or("(missing)");
        return out;
    }
    // A text as UTF-16LE bytes, as a form's file holds a wide one.
    static std::string Utf16(const std::wstring& t) {
        std::string s;
        for (wchar_t c : t) s += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8 & 0xFF)};
        return s;
    }
    // A user form "Frm_比較" whose multi-page keeps its tabs' captions as UTF-16 counted by characters.
    void Add_Compare_Form() {
        std::ofstream(book_ + "/Frm_比較.frx", std::ios::binary) << qt::Multi_Page_Frx(qt::Tabs_At::Counted_In_Chars);
        std::ofstream(book_ + "/Frm_比較.frm", std::ios::binary)
            << vb::To_Cp932(L"VERSION 5.00\r\n"
                            L"Begin {C62A69F0-16DC-11CE-9E98-00AA00470846} Frm_比較 \r\n"
                            L"   Caption         =   \"比較\"\r\n"
                            L"   ClientHeight    =   3180\r\n"
                            L"   ClientLeft      =   45\r\n"
                            L"   ClientTop       =   375\r\n"
                            L"   ClientWidth     =   4710\r\n"
                            L"   OleObjectBlob   =   \"Frm_比較.frx\":0000\r\n"
                            L"End\r\n"
                            L"Attribute VB_Name = \"Frm_比較\"\r\n"
                            L"Attribute VB_GlobalNameSpace = False\r\n"
                            L"Attribute VB_Creatable = False\r\n"
                            L"Attribute VB_PredeclaredId = True\r\n"
                            L"Attribute VB_Exposed = False\r\n"
                            L"Option Explicit\r\n"
                            L"\r\n"
                            L"Private Sub Cmd_実行_Click()\r\n"
                            L"    Me.Hide\r\n"
                            L"End Sub\r\n");
    }
};

// Sub Main of module Main: the chart's no-chart tree and the document window's object list hold the
// module and the procedure of one name, and the workbook's project is named like a module too.
TEST_F(Faithful, A_Procedure_Named_Like_Its_Module_Is_Charted_And_Listed) {
    const std::string out = Session(
        "goto Main 1 1\n"
        "click \"Zun/Excel/プロシージャ参照関係...\"\n"
        "goto Main 28 5\n"
        "wait 1000\n"
        "key Down\n"
        "key Up\n"
        "wait 1000\n"
        "tool Frm_Chart\n"
        "click \"Zun Select/すべて閉じる(&C)\"\n"
        "goto Main 28 5\n"
        "click \"Zun/Excel/ドキュメント生成...\"\n"
        "tool Frm_Report\n"
        "quit\n");
    const std::string chart = Value_Part(out, "tool Frm_Chart");
    EXPECT_NE(chart.find("[disabled]\n          -  Main\n              　Main   [press: Main\\Main]\n"),
              std::string::npos)
        << "the procedure under its module: " << chart;
    const std::string report = Value_Part(out, "tool Frm_Report");
    EXPECT_NE(report.find(" 売上管理"), std::string::npos) << report;
    EXPECT_NE(report.find(" Main"), std::string::npos) << report;
    EXPECT_EQ(out.find("35602"), std::string::npos) << out;
}

// The inspector shows the pages' UTF-16 captions; typed at the end of one, the caption grows, and
// the next session reads the new caption from the tab, where the tab strip keeps it.
TEST_F(Faithful, Unicode_Page_Captions_Are_Shown_Edited_And_Saved_Where_The_Tab_Reads_Them) {
    Add_Compare_Form();
    const std::string open = "goto Frm_比較 4 1\n"
                             "click \"Code Window/その他の機能...(&7)/コントロール情報...(&2)\"\n"
                             "tool Frm_Inform\n";
    const std::string one = Session(open +
                                    "press Frm_Inform.FLv_Cntrl \" pgeBook\"\n"
                                    "in Frm_CtlInfo: press FTx_CapTx\n"
                                    "in Frm_CtlInfo: key End\n"
                                    "in Frm_CtlInfo: type 2\n"
                                    "in Frm_CtlInfo: press FBt_Update\n"
                                    "press Frm_Inform.FBt_Propr\n"
                                    "tool Frm_Inform\n"
                                    "quit\n");
    const std::string listed = Value_Part(one, "tool Frm_Inform");
    EXPECT_NE(listed.find("pgeBook |  | ブック比較 |"), std::string::npos) << listed;
    EXPECT_NE(listed.find("pgeSheet |  | シート比較 |"), std::string::npos) << listed;
    EXPECT_NE(Value_Part(one, "tool Frm_Inform", 1).find("pgeBook |  | ブック比較2 |"), std::string::npos)
        << "typed at the end of the caption: " << one;
    const auto streams = Streams(Read(book_ + "/Frm_比較.frx"));
    const auto before = Streams(qt::Multi_Page_Frx(qt::Tabs_At::Counted_In_Chars));
    EXPECT_NE(streams.at(L"i03/o"), before.at(L"i03/o")) << "the tab strip holds the new caption";
    EXPECT_EQ(streams.at(L"i03/i05/f"), before.at(L"i03/i05/f")) << "the page's own stream is left alone";
    const std::string two = Session(open + "quit\n");
    const std::string again = Value_Part(two, "tool Frm_Inform");
    EXPECT_NE(again.find("pgeBook |  | ブック比較2 |"), std::string::npos) << again;
    EXPECT_NE(again.find("pgeSheet |  | シート比較 |"), std::string::npos) << again;
}

// A module of comments with characters CP932 writes as look-alikes: right after the snapshot the
// window finds no difference, and the snapshot file keeps each character.
TEST_F(Faithful, A_Snapshot_Reads_Back_Equal_And_The_Window_Finds_No_Difference) {
    const std::wstring code = L"Attribute VB_Name = \"Mod_記号\"\r\nOption Explicit\r\n\r\n"
                              L"' 区切り — 波 〜 負 − 並 ‖ 価 ¢\r\nPublic Sub 記号()\r\nEnd Sub\r\n";
    std::ofstream(book_ + "/Mod_記号.bas", std::ios::binary) << "\xEF\xBB\xBF" << vb::To_Utf8(code);
    fs::create_directories(Drive() + "/Snap");
    std::ofstream(book_ + "/売上管理.PMH", std::ios::binary) << vb::To_Cp932(L"Ver7\r\nGC:\\Snap\r\n");
    const std::string out = Session(
        "goto Mod_記号 4 1\n"
        "click \"Zun/Excel/コード差分...\"\n"
        "key Ctrl+N\n"
        "key Ctrl+D\n"
        "tool Frm_Diff\n"
        "quit\n");
    EXPECT_NE(Value_Part(out, "tool Frm_Diff").find("（このフォルダには差分のあるファイルはありません）"), std::string::npos) << out;
    std::string snap;
    for (const auto& e : fs::recursive_directory_iterator(Drive() + "/Snap"))
        if (e.path().filename() == "Mod_記号.bas") snap = Read(e.path().string());
    ASSERT_FALSE(snap.empty()) << out;
    EXPECT_TRUE(snap.starts_with("\xEF\xBB\xBF")) << "UTF-8 where CP932 would write look-alikes";
    EXPECT_NE(snap.find(vb::To_Utf8(L"区切り — 波 〜 負 − 並 ‖ 価 ¢")), std::string::npos) << snap;
}

// A page's tag and tip set in one session and emptied in the next leave the form's file as it was.
TEST_F(Faithful, A_Tag_And_A_Tip_Set_And_Emptied_Again_Leave_The_Form_As_It_Was) {
    Add_Compare_Form();
    const std::string original = Read(book_ + "/Frm_比較.frx");
    const std::string open = "goto Frm_比較 4 1\n"
                             "click \"Code Window/その他の機能...(&7)/コントロール情報...(&2)\"\n"
                             "press Frm_Inform.FLv_Cntrl \" pgeSheet\"\n";
    const auto put = [](const std::string& box, const std::string& text) {
        return "in Frm_CtlInfo: press " + box + "\nin Frm_CtlInfo: key Ctrl+A\n" +
               (text.empty() ? "in Frm_CtlInfo: key Delete\n" : "in Frm_CtlInfo: type " + text + "\n");
    };
    const std::string one = Session(open + put("FTx_Tag", "一時") + put("FTx_TolTp", "閉じます") +
                                    "in Frm_CtlInfo: press FBt_Update\npress Frm_Inform.FBt_Propr\nquit\n");
    const std::string set = Read(book_ + "/Frm_比較.frx");
    ASSERT_NE(set, original) << one;
    EXPECT_NE(Streams(set).at(L"i03/f").find(Utf16(L"一時")), std::string::npos) << "the tag is in the multi-page's sites";
    EXPECT_NE(Streams(set).at(L"i03/f").find(Utf16(L"閉じます")), std::string::npos) << "the tip too";
    const std::string two = Session(open + put("FTx_Tag", "") + put("FTx_TolTp", "") +
                                    "in Frm_CtlInfo: press FBt_Update\npress Frm_Inform.FBt_Propr\nquit\n");
    EXPECT_EQ(Streams(Read(book_ + "/Frm_比較.frx")), Streams(original)) << "every stream as before the first session\n" << two;
}

// The preview of a default member disabled in an earlier session shows its code, not its attribute
// line, which the store keeps for the import.
TEST_F(Faithful, The_Disabled_Code_Preview_Shows_The_Code_The_Editor_Shows) {
    Session(
        "goto Cls_Items 14 1\n"
        "select 14 1 21 1\n"
        "click \"Zun Select/無効コード管理...(&A)\"\n"
        "key Ctrl+E\n"
        "quit\n");
    const std::string out = Session(
        "goto Cls_Items 14 5\n"
        "click \"Zun Select/無効コード管理...(&A)\"\n"
        "tool Frm_Export\n"
        "quit\n");
    const std::string view = Value_Part(out, "tool Frm_Export");
    EXPECT_NE(view.find("Property"), std::string::npos) << view;
    EXPECT_NE(view.find("mItems(Index)"), std::string::npos) << view;
    EXPECT_EQ(view.find("Attribute"), std::string::npos) << view;
}

// Ctrl+U while the comparison window is active refreshes it; in the code window it opens the
// change history, as the add-in's global key.
TEST_F(Faithful, Ctrl_U_Is_The_Comparison_Windows_Own_Key_While_It_Is_Active) {
    fs::create_directories(Drive() + "/Snap");
    std::ofstream(book_ + "/売上管理.PMH", std::ios::binary) << vb::To_Cp932(L"Ver7\r\nGC:\\Snap\r\n");
    const std::string out = Session(
        "goto Main 12 5\n"
        "click \"Zun/Excel/コード差分...\"\n"
        "key Ctrl+N\n"
        "key Ctrl+D\n"
        "goto Main 12 5\n"
        "type ' 変更\n"
        "wait 1000\n"
        "click \"Zun/Excel/コード差分...\"\n"
        "wait 1000\n"
        "press Frm_Diff.FRt_Code\n"
        "key Ctrl+U\n"
        "wait 1000\n"
        "tools\n"
        "tool Frm_Diff\n"
        "click \"Zun Select/すべて閉じる(&C)\"\n"
        "goto Main 12 5\n"
        "wait 1000\n"
        "key Ctrl+U\n"
        "wait 1000\n"
        "tools\n"
        "quit\n");
    const std::string in_window = Value_Part(out, "tools");
    EXPECT_NE(in_window.find("Frm_Diff"), std::string::npos) << in_window;
    EXPECT_EQ(in_window.find("Frm_Move"), std::string::npos) << "no other window in its place: " << in_window;
    EXPECT_NE(Value_Part(out, "tool Frm_Diff").find("（このフォルダの1個のファイルに差分があります）"), std::string::npos)
        << "refreshed by its own key: " << out;
    EXPECT_NE(Value_Part(out, "tools", 1).find("Frm_Move"), std::string::npos) << "in the code window the global key: " << out;
}

}  // namespace
