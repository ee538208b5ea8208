// The code maintenance tools through quillet on a copy of the sample, as a person uses them: lines
// exported into the disabled-code store and, in a second session on the same copy, imported back; a
// template added through the editor and inserted at the caret.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/Code_Page.h"
#include "runtime/Vb_Str.h"
#include "tests/host/Host_Session.h"

namespace {

namespace fs = std::filesystem;

// Runs scripted sessions on a copy of the sample workbook and checks both the printed output and
// the files left on disk. A test passes commands to Session, cuts the output down with After to
// the step it is interested in, and reads modules or the project's PMH file back with File.
// Sessions within one test share the same copy, so a second session finds what the first one
// saved. The comparison and trace suites further down derive from this class and use the same
// helpers.
class Cdt_Host : public qh::Host_Session {
protected:
    // Reads in binary mode so that CR LF survives and searches for \r\n match, then decodes from
    // code page 932. A file that cannot be opened comes back as empty text, with no failure
    // reported here.
    std::wstring File(const std::string& path) const {
        std::ifstream f(path, std::ios::binary);
        std::ostringstream ss;
        ss << f.rdbuf();
        return vb::From_Cp932(ss.str());
    }
    // The part of the output after the first occurrence of `from`.
    static std::string After(const std::string& out, const std::string& from) {
        // The result begins with `from` itself. When the marker is missing the result is empty, so
        // a later search for expected text fails at its own check. Calls can be nested to reach a
        // step that follows another step.
        const size_t p = out.find(from);
        return p == std::string::npos ? std::string() : out.substr(p);
    }
};

TEST_F(Cdt_Host, Lines_Exported_In_One_Session_Are_Imported_Back_In_The_Next) {
    // Read before the first session, because both sessions change this file in place and the last
    // checks need the original text.
    const std::wstring before = File(book_ + "/共通関数.bas");
    const std::string one = Session(
        "goto 共通関数 7 1\n"
        "select 7 1 13 1\n"
        "click \"Zun Select/無効コード管理...(&A)\"\n"
        "tool Frm_Export\n"
        "key Ctrl+E\n"
        "show 共通関数 5 9\n"
        "press Frm_Export.FLv_Title C0001\n"
        "answer no\n"
        "press Frm_Export.FBt_Delete\n"
        "quit\n");
    const std::string view = After(one, "quillet> tool Frm_Export");
    EXPECT_NE(view.find("{#FF0000|★}{#000080|次のコードが選択されています。}"), std::string::npos) << view;
    EXPECT_NE(view.find("|     {#0000FF i|Do} {#0000FF i|While} Left$(s, 1) = \"　\"\n        |         s = Mid$(s, 2)"),
              std::string::npos)
        << "the six lines with their common indent of eight shown as four: " << view;
    EXPECT_NE(view.find("CommandButton FBt_Export \"エクスポート(&E)\""), std::string::npos) << view;
    EXPECT_NE(view.find("CommandButton FBt_Delete \"取消(&C)\""), std::string::npos) << view;
    EXPECT_NE(one.find("--- 共通関数 (20 lines) ---"), std::string::npos) << one;
    EXPECT_NE(one.find("form: Frm_MsgBox \"\" \"Quillet for Excel VBA / 選択されたエクスポートコードを管理情報から削除しますか。\" -> いいえ(&N)"),
              std::string::npos)
        << "the row shown again and its deletion declined: " << one;
    EXPECT_NE(one.find("    7>     '├─ここに定義されていたコードがエクスポートされています。(C0001：この行は削除しないでください）\n"),
              std::string::npos)
        << one;
    const std::wstring pmh = File(book_ + "/売上管理.PMH");
    // The leading line break ties the match to the start of a line, so h points at that break and
    // not at the header text.
    const size_t h = pmh.find(L"\r\nE%%EH C0001|");
    ASSERT_NE(h, std::wstring::npos) << vb::To_Utf8(pmh);
    // Starts at h + 2 to step over the break found above; from h the search would return that same
    // break and the header would come out empty.
    const size_t e = pmh.find(L"\r\n", h + 2);
    EXPECT_TRUE(pmh.substr(h, e - h).ends_with(L"|共通関数|全角トリム|売上管理")) << vb::To_Utf8(pmh.substr(h, e - h));
    // rfind with position 0 can match only at the very start, so this is a prefix test. The stored
    // code lines carry an E in front of their own text.
    EXPECT_EQ(pmh.substr(e + 2, 80).rfind(L"E    Do While Left$(s, 1) = \"　\"\r\nE        s = Mid$(s, 2)", 0), 0u)
        << "the code lines follow their header";

    // No selection this time: the caret inside the marker line is enough for the window to offer
    // the import instead of the export. The queued yes answers the question about deleting the
    // entry once its code is back.
    const std::string two = Session(
        "goto 共通関数 7 5\n"
        "click \"Zun Select/無効コード管理...(&A)\"\n"
        "tool Frm_Export\n"
        "answer yes\n"
        "key Ctrl+E\n"
        "tool Frm_Export\n"
        "quit\n");
    const std::string listed = After(two, "quillet> tool Frm_Export");
    EXPECT_NE(listed.find("> C0001 | "), std::string::npos) << "the entry listed and selected: " << listed;
    EXPECT_NE(listed.find("CommandButton FBt_Export \"インポート(&I)\""), std::string::npos) << listed;
    EXPECT_NE(two.find("form: Frm_MsgBox \"\" \"Quillet for Excel VBA / インポートしたコードを管理情報から削除しますか。\" -> はい(&Y)"),
              std::string::npos)
        << two;
    // Skips to Ctrl+E first and then to the window listing after it, since the listing before the
    // import still shows C0001.
    const std::string after = After(After(two, "key Ctrl+E"), "quillet> tool Frm_Export");
    EXPECT_NE(after.find("#  管理No  | エクスポート日時 | プロシージャ名 | モジュール名\n"), std::string::npos) << after;
    EXPECT_EQ(after.find("C0001 |"), std::string::npos) << "the list is empty: " << after;
    EXPECT_EQ(File(book_ + "/共通関数.bas"), before) << "the module as it was before the export";
    EXPECT_EQ(File(book_ + "/売上管理.PMH").find(L"\r\nE"), std::wstring::npos) << "the store is empty";
}

// The class's default member disabled in one session and enabled in the next: its hidden attribute
// line leaves with it and comes back under its header, and the file is as it was, byte for byte.
TEST_F(Cdt_Host, A_Default_Member_Disabled_And_Enabled_In_Two_Sessions_Leaves_The_Class_File_As_It_Was) {
    const std::wstring before = File(book_ + "/Cls_Items.cls");
    // Guards the checks below: if the sample had no such attribute line, finding it gone after the
    // export would prove nothing.
    ASSERT_NE(before.find(L"As Variant\r\nAttribute Item.VB_UserMemId = 0\r\n"), std::wstring::npos);
    const std::string one = Session(
        "goto Cls_Items 14 1\n"
        "select 14 1 21 1\n"
        "click \"Zun Select/無効コード管理...(&A)\"\n"
        "tool Frm_Export\n"
        "key Ctrl+E\n"
        "quit\n");
    EXPECT_EQ(File(book_ + "/Cls_Items.cls").find(L"Attribute Item."), std::wstring::npos) << one;
    EXPECT_NE(File(book_ + "/売上管理.PMH").find(L"\r\nEAttribute Item.VB_UserMemId = 0\r\n"), std::wstring::npos)
        << "the attribute line kept in the store";
    const std::string two = Session(
        "goto Cls_Items 14 5\n"
        "click \"Zun Select/無効コード管理...(&A)\"\n"
        "tool Frm_Export\n"
        "answer yes\n"
        "key Ctrl+E\n"
        "quit\n");
    EXPECT_EQ(File(book_ + "/Cls_Items.cls"), before) << two;
}

TEST_F(Cdt_Host, A_Template_Added_Through_The_Editor_Is_Inserted_And_Written_To_The_Phrase_File) {
    const std::string out = Session(
        "goto Main 19 1\n"
        "click \"Zun/Excel/定型文挿入...\"\n"
        "tool Frm_Insert\n"
        "key Ctrl+I\n"
        "show Main 19 20\n"
        "press Frm_Insert.FLv_Title \" 2\"\n"
        "in Frm_State: press Frm_State.FTx_Title\n"
        "in Frm_State: type 新しい定型文\n"
        "in Frm_State: press Frm_State.FTx_State\n"
        "in Frm_State: type ' 追加した行\n"
        "in Frm_State: key Enter\n"
        "in Frm_State: type Debug.Print \"%PN\"\n"
        "in Frm_State: press Frm_State.FBt_OK\n"
        "press Frm_Insert.FBt_Add\n"
        "tool Frm_Insert\n"
        "goto Main 32 1\n"
        "press Frm_Insert.FBt_Insert\n"
        "show Main 32 33\n"
        "quit\n");
    const std::string first = After(out, "quillet> tool Frm_Insert");
    EXPECT_NE(first.find(">  1 | エラートラップ\n           2 | For Each ループ\n"), std::string::npos) << first;
    EXPECT_NE(first.find("|  {#FF0000 i|On} {#FF0000 i|Error} {#FF0000 i|GoTo} Err_Handler"), std::string::npos)
        << "the preview of row 1: " << first;
    EXPECT_NE(out.find("   19  On Error GoTo Err_Handler\n"), std::string::npos) << "Ctrl+I inserted row 1 at the caret: " << out;
    const std::string added = After(After(out, "press Frm_Insert.FBt_Add"), "quillet> tool Frm_Insert");
    EXPECT_NE(added.find("           2 | For Each ループ\n        >  3 | 新しい定型文\n"), std::string::npos)
        << "added after the row clicked, renumbered, selected: " << added;
    // The preview keeps the placeholder %PN as typed; it is replaced only on insertion, where the
    // caret's procedure turns it into 集計実行 in the next check.
    EXPECT_NE(added.find("|  Debug.{#0000FF|Print} \"{#0000FF b|%PN}\""), std::string::npos) << added;
    EXPECT_NE(out.find("   32  ' 追加した行\n   33  Debug.Print \"集計実行\""), std::string::npos) << out;
    const std::wstring phrases = File(Drive() + "/Users/user/AppData/Roaming/Quarn/ZunExl/VQ-Sta.PMR");
    // The template takes one line of the phrase file, with its inner line break written as
    // #vbCrLf#. Select Case following it shows that the entry went between existing ones and not
    // to the end.
    EXPECT_NE(phrases.find(L"\r\n新しい定型文#||||#' 追加した行#vbCrLf#Debug.Print \"%PN\"\r\nSelect Case#||||#"), std::wstring::npos)
        << vb::To_Utf8(phrases);
}

}  // namespace

namespace {

// Adds no members; it gives the comparison window's tests a suite name of their own while File and
// After stay available.
class Dif_Host : public Cdt_Host {};

TEST_F(Dif_Host, Snapshot_Saved_Then_Edits_Listed_And_Shown_And_The_Folder_Kept) {
    fs::create_directories(Drive() + "/Snap");
    // Written before the session starts, so that the window finds its folder on opening: the line
    // starting with G holds the path, and C:\Snap is the Snap directory created under Drive().
    std::ofstream(book_ + "/売上管理.PMH", std::ios::binary) << vb::To_Cp932(L"Ver7\r\nGC:\\Snap\r\n");
    const std::string one = Session(
        "click \"Zun/Excel/コード差分...\"\n"
        "tool Frm_Diff\n"
        "key Ctrl+N\n"
        "tool Frm_Diff\n"
        "key Ctrl+D\n"
        "goto Main 12 5\n"
        "type ' 変更\n"
        "goto 共通関数 7 5\n"
        "type ' 変更\n"
        "wait 1000\n"
        "click \"Zun/Excel/コード差分...\"\n"
        "key Ctrl+U\n"
        "tool Frm_Diff\n"
        "press Frm_Diff.FCx_MdlNm \" すべてのモジュール\"\n"
        "tool Frm_Diff\n"
        // An edit while the comparison is shown, at a person's pace: the message hook is off while a
        // refresh analyses and back at its timer's next tick, so the keys wait for it; then the
        // pointer comes back to the window and its focus timer refreshes it.
        "goto Main 14 5\n"
        "wait 1500\n"
        "type ' 変更2\n"
        "key Down\n"
        "wait 1000\n"
        "hover Frm_Diff.FRt_Code\n"
        "wait 1000\n"
        "tool Frm_Diff\n"
        "quit\n");
    EXPECT_NE(After(one, "quillet> tool Frm_Diff").find("Label FLb_ValFl \"C:\\Snap\""), std::string::npos) << one;
    const std::string prop = After(After(one, "key Ctrl+N"), "Label FLb_ValFl");
    // Takes the text between the first two quotes after the label's name, which is the full path
    // of the snapshot folder just saved.
    const size_t q = prop.find('"');
    const std::string name = prop.substr(q + 1, prop.find('"', q + 1) - q - 1);
    ASSERT_EQ(name.rfind("C:\\Snap\\売上管理-", 0), 0u) << name;
    const std::string folder = name.substr(std::string("C:\\Snap\\").size());
    // The date and time differ from run to run, so only the length is compared with the pattern.
    // Both strings are UTF-8, so the Japanese characters count the same number of bytes on both
    // sides.
    EXPECT_EQ(folder.size(), std::string("売上管理-YYMMDD-HHMM").size()) << folder;
    EXPECT_NE(one.find("form: Frm_MsgBox \"\" \"Quillet for Excel VBA / 照合用コードを保存しました。"), std::string::npos) << one;
    const std::string snap = Drive() + "/Snap/" + folder;
    for (const char* f : {"Main.bas", "Cls_売上明細.cls", "Frm_入力.frm", "ThisWorkbook.cls", "Sheet1.cls", "共通関数.bas"})
        EXPECT_TRUE(fs::exists(snap + "/" + f)) << f;
    for (const char* f : {"Main.bas", "Sheet1.cls"}) {
        // Compares with the sample's source, because the copy in book_ has been edited by now. The
        // snapshot holds only the code part, hence ends_with, and the check for empty text is
        // needed because an empty string is a suffix of any text.
        const std::wstring code = File(snap + "/" + f), src = File(Src_Path(std::string("examples/Sample/") + f));
        EXPECT_TRUE(!code.empty() && src.ends_with(code)) << f << ": the code part of the exported module as it was";
    }
    const std::string listed = After(After(one, "key Ctrl+U"), "quillet> tool Frm_Diff");
    // Two files, because the script edited exactly Main and 共通関数 after the snapshot; the second
    // had the caret last and is therefore marked as the current module.
    EXPECT_NE(listed.find("（このフォルダの2個のファイルに差分があります）"), std::string::npos) << listed;
    EXPECT_NE(listed.find("|  すべてのモジュール\n"), std::string::npos) << listed;
    EXPECT_NE(listed.find("|  Main\n"), std::string::npos) << listed;
    EXPECT_NE(listed.find("|  共通関数←カレントモジュール\n"), std::string::npos) << listed;
    const std::string shown = After(After(one, "press Frm_Diff.FCx_MdlNm"), "quillet> tool Frm_Diff");
    EXPECT_NE(shown.find("{#0080C0 i|初期化}{#804040 i| (Main)}"), std::string::npos) << shown;
    EXPECT_NE(shown.find("|          12|}{#FF0000|U }"), std::string::npos) << "the changed line by its number: " << shown;
    // The refresh button and the change notice, as the two snapshots of the window show them.
    const auto states = [](const std::string& snap) {
        // Cuts out one control's line, from its name to the end of the line. A control that is not
        // listed gives "(none)", which keeps it apart from a control listed without a state flag.
        const auto line = [&](const char* what) {
            const size_t at = snap.find(what);
            return at == std::string::npos ? std::string("(none)") : snap.substr(at, snap.find('\n', at) - at);
        };
        return line("FBt_Diff(2) ") + " / " + line("FPc_ChgMM ");
    };
    const std::string edited = After(one, "quillet> hover Frm_Diff.FRt_Code");
    EXPECT_NE(states(shown).find("[disabled] / "), std::string::npos) << states(shown);
    EXPECT_NE(states(shown).find("[hidden]"), std::string::npos) << states(shown);
    EXPECT_EQ(states(edited).find('['), std::string::npos) << "an edit after the comparison enables the refresh and "
                                                              "shows the notice: " << states(edited);
    // Needed beside the check for '[': "(none)" contains no bracket either, so a missing control
    // would pass that one.
    EXPECT_EQ(states(edited).find("(none)"), std::string::npos) << states(edited);
    const std::wstring pmh = File(book_ + "/売上管理.PMH");
    // The G line now names the new snapshot folder instead of C:\Snap, so the project keeps the
    // folder it was last compared with.
    EXPECT_NE(pmh.find(L"\r\nGC:\\Snap\\" + vb::From_Utf8(folder) + L"\r\n"), std::wstring::npos) << vb::To_Utf8(pmh);
}

}  // namespace

namespace {

class Trc_Host : public Cdt_Host {};

TEST_F(Trc_Host, Trace_Lines_Set_From_The_Toolbar_Are_Saved_And_Removed_Again_Line_For_Line) {
    const std::wstring before = File(book_ + "/Main.bas");
    const std::string one = Session(
        "goto Main 10 1\n"
        "in Frm_Trace: type Debug.Print \"%MN.%PN\"\n"
        "in Frm_Trace: press Frm_Trace.FCk_TPOpt(1)\n"
        "in Frm_Trace: key Ctrl+R\n"
        "in Frm_Trace: press Frm_Trace.FBt_Cancel\n"
        "click \"Zun/Excel/トレース用命令文の設定・解除...\"\n"
        "show Main 9 14\n"
        "records Main\n"
        "quit\n");
    EXPECT_NE(one.find("   10  Debug.Print \"Main.初期化\"    ' %%TraceLine\n"), std::string::npos) << one;
    EXPECT_NE(After(one, "quillet> records Main").find("Mem | 初期化 | Main | 1 | 1 |  | 起動時の初期化 | 7 | 6 |"),
              std::string::npos)
        << "the analysis read the procedure again, one line longer: " << one;
    const std::wstring traced = File(book_ + "/Main.bas");
    EXPECT_NE(traced.find(L"Public Sub 初期化()\r\nDebug.Print \"Main.初期化\"    ' %%TraceLine\r\n    If "), std::wstring::npos)
        << vb::To_Utf8(traced);
    // Exactly one more line than before also shows that no other procedure of the module received
    // a trace line.
    EXPECT_EQ(vb::Split(traced, L"\r\n").size(), vb::Split(before, L"\r\n").size() + 1) << "one line, in the caret's procedure";

    // Choosing FOp_SyrKb(1) before Ctrl+R makes this run remove the trace lines. The command's
    // message is answered with 閉じる, so the script needs no press on the cancel button here.
    const std::string two = Session(
        "goto Main 10 1\n"
        "in Frm_Trace: press Frm_Trace.FOp_SyrKb(1)\n"
        "in Frm_Trace: key Ctrl+R\n"
        "answer 閉じる\n"
        "click \"Zun/Excel/トレース用命令文の設定・解除...\"\n"
        "show Main 9 11\n"
        "quit\n");
    EXPECT_NE(two.find("form: Frm_Trace \" 実行トレース文の設定・解除\""), std::string::npos) << two;
    EXPECT_NE(two.find("-> 閉じる"), std::string::npos) << two;
    EXPECT_EQ(File(book_ + "/Main.bas"), before) << "Main back line for line";
}

// Unanswered, the window's default button runs with no trace line typed; the message saying so closes
// and the window is pressed again. The presses of the one showing are counted across the messages, so
// the session goes on after three of them instead of the two windows answering each other for ever;
// a line queued for the window and played first (a message shown before the window's own presses)
// does not start the count again.
TEST_F(Trc_Host, A_Window_Whose_Default_Button_Only_Shows_A_Message_Is_Given_Up_After_Three_Presses) {
    const std::wstring before = File(book_ + "/Main.bas");
    // notes is the expected number of messages. The queued press on the start button brings its
    // own message without using up one of the three counted presses, so that case gives 1 + 3 = 4
    // messages while the window is still listed three times.
    const struct {
        const char* name;
        const char* queued;
        size_t notes;
    } cases[] = {
        {"nothing queued", "", 3},
        {"the start button queued: its message comes first", "in Frm_Trace: press FBt_Start\n", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = Session(std::string("goto Main 10 1\n") + c.queued +
                                        "click \"Zun/Excel/トレース用命令文の設定・解除...\"\n"
                                        "click \"Zun/Excel/定型文挿入...\"\n"
                                        "tools\n"
                                        "quit\n");
        const std::string click = After(out, "quillet> click");
        size_t presses = 0, notes = 0;
        // Counts how often the window was shown. The ++at moves past the start of each match,
        // without which the search would find the same place for ever.
        for (size_t at = 0; (at = click.find("form: Frm_Trace \"", at)) != std::string::npos; ++at) ++presses;
        for (size_t at = 0; (at = click.find("設定文が指定されていません。", at)) != std::string::npos; ++at) ++notes;
        EXPECT_EQ(presses, 3u) << out.substr(0, 4000);
        EXPECT_EQ(notes, c.notes) << out.substr(0, 4000);
        EXPECT_NE(out.find("quillet> quit"), std::string::npos) << "the script went on: " << out.substr(0, 4000);
        EXPECT_NE(click.find("form: Frm_Trace given up after three presses: closed"), std::string::npos) << click.substr(0, 4000);
        EXPECT_EQ(out.find("画面を表示できませんでした"), std::string::npos) << "no failure report: " << out.substr(0, 4000);
        // The window given up is closed: the next tool window opens as the only window shown.
        const std::string next = After(out, "quillet> click \"Zun/Excel/定型文挿入...\"");
        EXPECT_NE(next.find("window shown: Frm_Insert"), std::string::npos) << next.substr(0, 2000);
        EXPECT_EQ(next.find("Frm_Trace"), std::string::npos) << next.substr(0, 2000);
        EXPECT_EQ(next.find("Error"), std::string::npos) << next.substr(0, 2000);
        EXPECT_EQ(File(book_ + "/Main.bas"), before) << "nothing was set";
    }
}

TEST_F(Trc_Host, The_External_Command_Starts_From_The_Comparison_Window_And_Is_Kept_For_The_Project) {
    fs::create_directories(Drive() + "/Snap");
    std::ofstream(book_ + "/売上管理.PMH", std::ios::binary) << vb::To_Cp932(L"Ver7\r\nGC:\\Snap\r\n");
    // The click opens the comparison window, and Ctrl+S there opens Frm_ExpSrc, so the lines
    // queued for Frm_ExpSrc stand before that key.
    const std::string out = Session(
        "click \"Zun/Excel/コード差分...\"\n"
        "in Frm_ExpSrc: key Alt+R\n"
        "in Frm_ExpSrc: press Frm_ExpSrc.FTx_Shell\n"
        "in Frm_ExpSrc: type difftool.exe \"%1\" /x\n"
        "in Frm_ExpSrc: press Frm_ExpSrc.FBt_Start\n"
        "in Frm_ExpSrc: press Frm_ExpSrc.FBt_Cancel\n"
        "key Ctrl+S\n"
        "quit\n");
    // %1 in the command is replaced by the first folder, which comes from the G line written
    // above; the quotes and the /x pass through unchanged.
    EXPECT_NE(out.find("program: CreateProcessA show 1 difftool.exe \"C:\\Snap\" /x\n"), std::string::npos) << out;
    const std::wstring pmh = File(book_ + "/売上管理.PMH");
    // The F line holds the first folder, the second folder and the command, separated by tabs. No
    // second folder was chosen, so two tabs meet, and the command is stored with %1 unexpanded.
    EXPECT_NE(pmh.find(L"\r\nFC:\\Snap\t\tdifftool.exe \"%1\" /x\r\n"), std::wstring::npos) << vb::To_Utf8(pmh);
}

TEST_F(Trc_Host, Folders_Picked_And_Compared_Give_The_File_The_Command_Runs_On) {
    fs::create_directories(Drive() + "/Snap");
    std::ofstream(book_ + "/売上管理.PMH", std::ios::binary) << vb::To_Cp932(L"Ver7\r\nGC:\\Snap\r\n");
    for (const char* d : {"/A", "/B"}) fs::create_directories(Drive() + d);
    // Covers three situations: Main.bas differs between the folders, Same.bas is equal in both,
    // and Only.bas exists in A alone. The command is expected to run on Main.bas.
    for (const auto& [path, text] : std::vector<std::pair<std::string, std::string>>{
             {"/A/Main.bas", "x\r\n"}, {"/B/Main.bas", "y\r\n"}, {"/A/Same.bas", "s"}, {"/B/Same.bas", "s"}, {"/A/Only.bas", "o"}})
        std::ofstream(Drive() + path, std::ios::binary) << text;
    // The folder answers are used up in order, C:\A for FBt_SelCf(0) and C:\B for FBt_SelCf(1).
    // FBt_Check has to come before the start, because the comparison supplies the file name that
    // replaces %F.
    const std::string out = Session(
        "click \"Zun/Excel/コード差分...\"\n"
        "answer folder C:\\A\n"
        "answer folder C:\\B\n"
        "in Frm_ExpSrc: press Frm_ExpSrc.FBt_SelCf(0)\n"
        "in Frm_ExpSrc: press Frm_ExpSrc.FBt_SelCf(1)\n"
        "in Frm_ExpSrc: press Frm_ExpSrc.FBt_Check\n"
        "in Frm_ExpSrc: press Frm_ExpSrc.FTx_Shell\n"
        "in Frm_ExpSrc: type difftool.exe \"%1\\%F\" \"%2\\%F\"\n"
        "in Frm_ExpSrc: press Frm_ExpSrc.FBt_Start\n"
        "in Frm_ExpSrc: press Frm_ExpSrc.FBt_Cancel\n"
        "key Ctrl+S\n"
        "quit\n");
    EXPECT_NE(out.find("program: CreateProcessA show 1 difftool.exe \"C:\\A\\Main.bas\" \"C:\\B\\Main.bas\"\n"), std::string::npos)
        << "the one differing file of folder 1: " << out;
    const std::wstring pmh = File(book_ + "/売上管理.PMH");
    EXPECT_NE(pmh.find(L"\r\nFC:\\A\tC:\\B\tdifftool.exe \"%1\\%F\" \"%2\\%F\"\r\n"), std::wstring::npos) << vb::To_Utf8(pmh);
}

}  // namespace

namespace {

// A line typed at any time after コード保存 enables 表示更新 once the window has refreshed: also in the
// half second after the refresh's analysis, while the message hook is off and the keys reach no
// receiver (the hook-switch tick then queues the module, with no caret move to refresh the window).
TEST_F(Dif_Host, A_Line_Typed_At_Any_Time_After_The_Snapshot_Enables_The_Refresh) {
    // An untouched copy kept beside the book; the sessions below edit book_ in place, and each
    // pass restores it from here.
    const std::string sample = book_ + ".orig";
    fs::copy(book_, sample, fs::copy_options::recursive);
    // Delays on both sides of the half second during which the hook is off, so the line is typed
    // once while keys reach no receiver and once after they do again.
    for (const int wait : {0, 300, 500, 600, 800, 1000}) {
        SCOPED_TRACE("typed " + std::to_string(wait) + " ms after the snapshot");
        fs::remove_all(book_);
        fs::copy(sample, book_, fs::copy_options::recursive);
        // Folder names carry the time only to the minute, so two passes within one minute could
        // produce the same name; clearing the directory keeps an earlier snapshot out of this
        // pass.
        fs::remove_all(Drive() + "/Snapshots");
        fs::create_directories(Drive() + "/Snapshots");
        // The folder answer is queued for the picker that Ctrl+F opens. A delay of 0 adds no wait
        // command at all, so the typing follows the press directly.
        const std::string out = Session(
            "answer folder C:\\Snapshots\n"
            "click \"Zun/Excel/コード差分...\"\n"
            "key Ctrl+F\n"
            "key Ctrl+N\n"
            "press Frm_Diff.FBt_Diff(0)\n" +
            (wait ? "wait " + std::to_string(wait) + "\n" : std::string()) +
            "goto Main 12 1\n"
            "key End\n"
            "type \" ' 変更\"\n"
            "wait 1000\n"
            "hover Frm_Diff.FRt_Code\n"
            "wait 1000\n"
            "tool Frm_Diff\n"
            "quit\n");
        ASSERT_NE(out.find("照合用コードを保存しました。"), std::string::npos) << out;
        const std::string shown = After(out, "quillet> tool Frm_Diff");
        const auto line = [&](const char* what) {
            const size_t at = shown.find(what);
            return at == std::string::npos ? std::string("(none)") : shown.substr(at, shown.find('\n', at) - at);
        };
        // Compares the whole line, so a flag such as [disabled] after the size would make it fail.
        EXPECT_EQ(line("CommandButton FBt_Diff(2) "), "CommandButton FBt_Diff(2) \"表示更新(&U)\" @408,0 100x24") << out;
        EXPECT_EQ(line("PictureBox IB_FBt_Diff_2 "), "PictureBox IB_FBt_Diff_2 @408,0 100x24") << "its face as the person sees it";
        EXPECT_NE(File(book_ + "/Main.bas").find(L"' 変更"), std::wstring::npos) << "the line reached the module";
    }
}

}  // namespace
