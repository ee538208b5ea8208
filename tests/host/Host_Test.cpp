// The host program end to end: a script drives quillet on a copy of a workbook folder; the add-in
// library registers itself for the editor.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <map>
#include <set>
#include <vector>

#include "platform/draw/Draw.h"
#include "platform/vbe/Addin.h"
#include "platform/win32/Registry.h"
#include "platform/win32/Win_Gdi.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Str.h"
#include "tests/host/Host_Session.h"
#include "tests/support/Test_Env.h"

namespace {

namespace fs = std::filesystem;

// Drives quillet as a separate process and judges it by two things: the text it printed and the
// files it left in the copied workbook folder. Every path lies under the Drive() of the running
// test, so two Run calls in one test share saved modules, registration and settings, which the
// restart tests build on. Expected status is checked by the caller, because a failing session is
// the point of several tests.
class Host : public qt::Test_Env {
protected:
    // Runs quillet on the folder with the script; returns its output (stdout and stderr).
    // With `interactive`, the script is typed at the prompt instead (standard input).
    // `shell` runs before quillet in the same shell ("ulimit -f 8; ").
    std::string Run(const std::string& folder, const std::string& script, int* status = nullptr, bool interactive = false,
                    const std::string& shell = "", const std::string& args = "") {
        // Each Run writes its script to the same path, replacing the one before. The stream is a
        // temporary that is destroyed at the end of the statement on the next line, so the script
        // is flushed and closed before the shell starts quillet.
        std::string script_path = Drive() + "/script.txt";
        std::ofstream(script_path, std::ios::binary) << script;
        // The single quotes let folders with blanks or Japanese names reach the program as one
        // argument, so no path may itself hold a single quote. `shell` goes in front unquoted:
        // "HOME='...' " becomes an assignment for this one command, while "ulimit -f 8; " is a
        // command of its own whose limit the child inherits. `args` must come before 2>&1 to stay
        // an argument list of quillet.
        std::string cmd = shell + "'" + Bin_Path("quillet") + "' open '" + folder + "' " +
                          (interactive ? "--interactive < '" : "--script '") + script_path + "' --drive '" + Drive() + "' " +
                          args + " 2>&1";
        std::string out;
        FILE* p = popen(cmd.c_str(), "r");
        // `*status` is left untouched here. Callers that expect success therefore start it at -1
        // and callers that expect a failure start it at 0, so a session that could not be started
        // fails either kind of test instead of passing by accident.
        if (!p) return "(popen failed)";
        // The output is drained to its end before pclose. Closing the pipe earlier could end the
        // child on a write to a pipe nobody reads, and the status would then tell about that write
        // and not about the script.
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        // This is the raw wait status, not the exit code: a program that exits with 1 gives 256
        // here. Tests compare it with 0 directly and go through WEXITSTATUS when the exact code
        // matters.
        int st = pclose(p);
        if (status) *status = st;
        return out;
    }
    // The target folder has one fixed name and fs::copy without an overwrite option fails on files
    // that are already there, so a test that calls this in a loop must remove the copy at the end
    // of each round, as the case loops do.
    std::string Copy_Sample() {
        std::string dst = Drive() + "/Sample";
        fs::copy(Src_Path("examples/Sample"), dst, fs::copy_options::recursive);
        return dst;
    }
    // Runs the script on a copy of the sample, which must end with status 0 and without the failure
    // report; returns the copy's folder.
    std::string Run_Sample_Clean(const std::string& script) {
        // The checks are EXPECT and not ASSERT because an ASSERT returns without a value and does
        // not compile in a function that returns a string. The caller goes on after a failed
        // session, and its own checks of the files then add to the report.
        std::string book = Copy_Sample();
        int status = -1;
        std::string out = Run(book, script, &status);
        EXPECT_EQ(status, 0) << out;
        EXPECT_EQ(out.find("システム障害"), std::string::npos) << out;
        return book;
    }
    // Binary mode keeps CR LF and CP932 bytes as they are on disk, which the byte comparisons
    // need. A file that does not exist reads as an empty string, so a search in it finds nothing
    // and the loop that polls a log file may call this before the log has been created.
    static std::string Read(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        std::ostringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
};

// Edits one module and provokes four errors on purpose, each behind "expect error", so the session
// must still end with status 0. The proof of the title is at the end: one file holds the new line
// and the other files of the folder are compared byte for byte with what they were.
TEST_F(Host, A_Script_Edits_And_Quit_Saves_Only_The_Edited_Module) {
    std::string book = Copy_Sample();
    // The bytes are taken before quillet sees the folder. The same map later serves as the list of
    // files to compare, so a file that quillet removed would read as empty and fail the
    // comparison, while an extra new file is not looked for.
    std::map<std::string, std::string> before;
    for (const auto& e : fs::directory_iterator(book)) before[e.path().filename().string()] = Read(e.path());
    int status = -1;
    std::string out = Run(book,
                          "modules\n"
                          "goto 共通関数 3 1\n"
                          "type ' 追加した行\n"
                          "key Enter\n"
                          "show 共通関数 3 4\n"
                          "click \"Code Window/ｺﾋﾟｰ\"\n"
                          "expect error click \"Nope/Nothing\"\n"
                          "expect error select 9 9 1 1\n"
                          "expect error wait soon\n"
                          "expect error show\n"
                          "quit\n",
                          &status);
    EXPECT_EQ(status, 0) << out;
    // Takes `out` by reference and turns a search into a yes or no, so each check below prints the
    // whole session when its text is missing.
    auto has = [&](const std::string& s) { return out.find(s) != std::string::npos; };
    EXPECT_TRUE(has("opened ")) << out;
    EXPECT_TRUE(has("  共通関数             standard  25 lines")) << out;
    EXPECT_TRUE(has("    3  ' 追加した行\n    4> ' 文字列の前後の空白（全角を含む）を取り除く\n")) << out;
    // The script names the control without its access key, and the answer shows its full caption
    // "ｺﾋﾟｰ(&C)", so this also covers the lookup that ignores "(&C)".
    EXPECT_TRUE(has("clicked ｺﾋﾟｰ(&C) [Copy]")) << out;
    EXPECT_TRUE(has("error: no control \"Nope/Nothing\"")) << out;
    EXPECT_TRUE(has("error: the end lies before the start")) << out;
    EXPECT_TRUE(has("error: the time is a number")) << out;
    EXPECT_TRUE(has("error: usage: show <[project.]module> [from [to]]")) << out;
    EXPECT_TRUE(has("saved 1 module(s)")) << out;
    for (const auto& [name, bytes] : before) {
        std::string now = Read(fs::path(book) / name);
        if (name == "共通関数.bas") {
            EXPECT_NE(now.find(vb::To_Cp932(L"Option Explicit\r\n\r\n' 追加した行\r\n' 文字列の")), std::string::npos);
            // rfind with position 0 can match at the very start alone, so this is a "starts with"
            // test: the name line that the editor hides must have been written back as the first
            // line.
            EXPECT_EQ(now.rfind(vb::To_Cp932(L"Attribute VB_Name = \"共通関数\"\r\n"), 0), 0u);
        } else {
            EXPECT_EQ(now, bytes) << name;
        }
    }
}

TEST_F(Host, Where_Prints_The_Caret_And_The_Member_At_It_After_Each_Move) {
    std::string book = Copy_Sample();
    int status = -1;
    std::string out = Run(book, "goto Main 24 12\nwhere\ngoto Win32Api 19 1\nwhere\nquit\n", &status);
    EXPECT_EQ(status, 0) << out;
    auto has = [&](const std::string& s) { return out.find(s) != std::string::npos; };
    EXPECT_TRUE(has("quillet> where\nmodule: Main\nmember: 集計実行 (lines 14 to 25, header line 16, kind 0)\n"
                    "caret: line 24, byte column 14, line 11 of the member\n"))
        << out;
    EXPECT_TRUE(has("module: Win32Api\nmember: %Declare (lines 1 to 27, header line 1, kind 0)\n")) << out;
    EXPECT_TRUE(has("declared API: FindWindow\n")) << out;
}

// A click in the code window and select (a person's drag) bring the add-in's button states in step
// with the caret at once; goto alone, the editor's navigation, does not reach the add-in.
// "最終変更行に移動" is on only in a member of the procedure history, where the edit put 初期化.
TEST_F(Host, A_Click_And_Select_Bring_The_Add_Ins_Button_States_In_Step_With_The_Caret) {
    std::string book = Copy_Sample();
    int status = -1;
    const std::string out = Run(book,
                                "goto Main 10 1\nmouse click 40 40\nwait 1000\ntype x\nkey Backspace\n"
                                "goto Main 24 1\nmouse click 40 40\nbars Zun/Excel\ngoto Main 11 1\nmouse click 40 40\n"
                                "bars Zun/Excel\nselect 24 1 24 3\nbars Zun/Excel\ngoto Main 11 1\nbars Zun/Excel\nquit\n",
                                &status);
    EXPECT_EQ(status, 0) << out;
    std::vector<std::string> states;  // the button's line at each listing
    // Collects each line that starts at the button's caption, up to its line end, in the order
    // printed. Comparing the whole vector checks the number of listings and the state in each of
    // them at once, so a listing that misses the button fails as well as a wrong state.
    for (size_t at = 0; (at = out.find("最終変更行に移動", at)) != std::string::npos; ++at)
        states.push_back(out.substr(at, out.find('\n', at) - at));
    EXPECT_EQ(states, (std::vector<std::string>{"最終変更行に移動 disabled tag=154", "最終変更行に移動 tag=154",
                                                "最終変更行に移動 disabled tag=154", "最終変更行に移動 disabled tag=154"}))
        << out;
}

// A script fails (status 1) when a command printed an error it did not expect; "expect error" runs a
// command that must fail. show says what is wrong with its lines.
TEST_F(Host, A_Script_Ends_With_Status_1_After_An_Error_It_Did_Not_Expect) {
    // `status` is the exit code a shell would see and `shows` a piece of output that must appear
    // unbroken. Where it spans several prompts it also proves that nothing was printed between
    // them.
    struct Case {
        const char* name;
        const char* script;
        int status;
        const char* shows;
    };
    const Case cases[] = {
        {"the end before the start", "show Main 5 2\nquit\n", 1,
         "quillet> show Main 5 2\nerror: the end lies before the start\nquillet> quit\n"
         "the script ended after 1 error line(s)\n"},
        {"a line past the end", "show Main 99999\n", 1, "error: Main has 29 lines\n"},
        {"an error the script expects", "expect error show Main 99999\necho done\n", 0,
         "quillet> expect error show Main 99999\nerror: Main has 29 lines\nquillet> echo done\ndone\n"},
        {"an expected error that does not come", "expect error show Main 29 29\n", 1,
         "   29  End Sub\nerror: the command did not fail\n"},
        {"lines in range", "show Main 28 99\n", 0, "--- Main (29 lines) ---\n   28      Frm_入力.Show\n   29  End Sub\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string book = Copy_Sample();
        int status = -1;
        const std::string out = Run(book, c.script, &status);
        // The raw status of a script that ends with 1 is 256, so it has to be reduced to the exit
        // code before it can be compared with the table.
        EXPECT_EQ(WEXITSTATUS(status), c.status) << out;
        EXPECT_NE(out.find(c.shows), std::string::npos) << out;
        // Clears the way for Copy_Sample in the next round, which copies to the same folder and
        // fails on files that exist.
        fs::remove_all(book);
    }
}

// The help entries: what each asked the help viewer to open is printed, and without the help file
// the viewer's own message says it cannot open it.
TEST_F(Host, Help_Entries_Print_What_They_Open_And_The_Viewer_Tells_A_Missing_File) {
    // Three menu entries ask for help while the help file is absent. The session must still
    // succeed: a missing help file is told by a message and does not count as an error of the
    // script.
    std::string book = Copy_Sample();
    int status = -1;
    const std::string out = Run(book,
                                "click \"Zun Help/目次...(&C)\"\nclick \"Zun Help/キーワード...(&I)\"\n"
                                "click \"Zun/Excel/ヘルプの表示\"\nquit\n",
                                &status);
    EXPECT_EQ(status, 0) << out;
    // Beside the program's folder when it holds none: "Build", a sibling of the library's folder.
    const std::string file =
        vb::To_Utf8(vb::Win_Path(fs::path(Bin_Path()).lexically_normal().parent_path().string())) + "\\Build\\Zun-Help.chm";
    // The expected pieces cross line ends deliberately. In the first one the viewer's message
    // comes before "clicked", which shows that the message was raised while the click was still
    // being handled, and the "help:" line follows as the record of what was asked for.
    for (const std::string& line : {
             "\"HTML ヘルプ\" \"ファイルを開けません: mk:@MSITStore:" + file + "。\"\nclicked 目次...(&C)\n"
             "help: contents of " + file + " (no such file)\n",
             "clicked キーワード...(&I)\nhelp: keyword index of " + file + " (no such file)\n",
             "clicked ヘルプの表示\nhelp: contents of " + file + " (no such file)\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
}

// The whole output is compared, not a part of it. That proves both that the message names the
// folder to use instead and that the script was not started, since the echo of "modules" would
// have been a second line. `status` starts at 0 because a failure is expected.
TEST_F(Host, Open_Given_A_File_Names_The_Workbook_Folder_It_Takes) {
    const std::string book = Copy_Sample();
    int status = 0;
    const std::string out = Run(book + "/Main.bas", "modules\n", &status);
    EXPECT_NE(status, 0);
    EXPECT_EQ(out, "quillet: " + book + "/Main.bas is a file; open takes the workbook's folder, such as " + book + "\n");
}

// Ctrl held while B is pressed three times walks three entries back through the procedure history;
// three separate Ctrl+B each start the walk again at the newest entry.
TEST_F(Host, Ctrl_Held_Through_Several_B_Walks_Back_Through_The_History) {
    const std::string marks = "goto Main 10 1\nmouse click 40 40\nwait 1000\nkey Ctrl+M\ngoto Main 24 1\nkey Ctrl+M\n"
                              "goto ログ 12 1\nkey Ctrl+M\ngoto 共通関数 5 1\n";
    struct Case {
        const char* name;
        const char* keys;
        const char* lands;
    } cases[] = {
        {"held", "key Ctrl+B 3\n", "quillet> key Ctrl+B 3\nMain line 10, column 5 (byte column 5) in 初期化\n"},
        {"let go between", "key Ctrl+B\nkey Ctrl+B\nkey Ctrl+B\n",
         "quillet> key Ctrl+B\nログ line 12, column 1 (byte column 1) in ログ出力\nquillet> quit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string book = Copy_Sample();
        int status = -1;
        const std::string out = Run(book, marks + c.keys + "quit\n", &status);
        EXPECT_EQ(status, 0) << out;
        EXPECT_NE(out.find(c.lands), std::string::npos) << out;
        fs::remove_all(book);
    }
}

// An empty list is an ordinary answer of `tools`, whereas asking `tool` for a window that is not
// shown is an error, hence the "expect error" in the script.
TEST_F(Host, Tools_Lists_No_Window_Before_One_Opens_And_Tool_Names_What_Is_Not_Open) {
    std::string book = Copy_Sample();
    int status = -1;
    std::string out = Run(book, "tools\nexpect error tool Frm_Chart\nquit\n", &status);
    EXPECT_EQ(status, 0) << out;
    auto has = [&](const std::string& s) { return out.find(s) != std::string::npos; };
    EXPECT_TRUE(has("quillet> tools\nno tool window is open\n")) << out;
    EXPECT_TRUE(has("quillet> expect error tool Frm_Chart\nerror: no window Frm_Chart of the add-in is shown\n")) << out;
}

// The file's lines (CR LF), with leading blanks removed from lines first..last (1-based file lines).
std::vector<std::string> Lines_Of(const std::string& text) {
    // Splits at CR LF without keeping it. A last line without CR LF is still returned, and a text
    // that ends with CR LF gives no empty line after it: "a\r\nb" gives two lines, "a\r\n" one. An
    // empty text gives none.
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find("\r\n", at);
        // For a last line without CR LF the end is the end of the text. `at` then becomes size +
        // 2, which is past the text and ends the loop.
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

// Works by removing what the command should restore. The blanks are stripped from lines on disk
// first, then `indent` runs on both procedures, and the saved file must equal the original byte
// for byte. That holds as long as the sample itself is indented in the way the command does it.
TEST_F(Host, Indent_Restores_The_Indentation_Of_A_Procedure_And_Saving_Changes_Only_Blanks) {
    std::string book = Copy_Sample();
    struct Edit {
        std::string file;
        size_t first, last;  // file lines whose leading blanks are removed
    };
    const Edit edits[] = {{"Main.bas", 11, 13}, {"レポート.bas", 6, 13}};
    std::map<std::string, std::string> original, flat;
    for (const Edit& e : edits) {
        original[e.file] = Read(fs::path(book) / e.file);
        std::vector<std::string> lines = Lines_Of(original[e.file]);
        std::string text;
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string l = lines[i];
            // i counts from 0 and the bounds from 1, hence i + 1. For a line of nothing but blanks
            // find_first_not_of gives npos, and erase(0, npos) empties the line, which is the
            // wanted result.
            if (i + 1 >= e.first && i + 1 <= e.last) l.erase(0, l.find_first_not_of(' '));
            text += l + "\r\n";
        }
        flat[e.file] = text;
        std::ofstream(fs::path(book) / e.file, std::ios::binary) << text;
    }
    int status = -1;
    std::string out = Run(book, "goto Main 11 1\nindent\ngoto レポート 6 1\nindent\nquit\n", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("re-indented Main.初期化"), std::string::npos) << out;
    EXPECT_NE(out.find("re-indented レポート.レポート出力"), std::string::npos) << out;
    for (const Edit& e : edits) {
        const std::string saved = Read(fs::path(book) / e.file);
        EXPECT_EQ(saved, original[e.file]) << e.file << ": the blocks' indentation comes back";
        // The saved file is compared with the flattened text and not with the original, to show
        // what the command did. ASSERT on the sizes is needed because the loop reads b at the
        // indexes of a.
        std::vector<std::string> a = Lines_Of(flat[e.file]), b = Lines_Of(saved);
        ASSERT_EQ(a.size(), b.size()) << e.file;
        size_t changed = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            // The min guards a line without a character other than a blank: find_first_not_of then
            // gives npos and substr(npos) would throw, while substr(size) gives an empty string.
            auto strip = [](const std::string& l) { return l.substr(std::min(l.size(), l.find_first_not_of(' '))); };
            EXPECT_EQ(strip(a[i]), strip(b[i])) << e.file << " line " << i + 1 << ": only blanks differ";
            changed += a[i] != b[i];
        }
        // Each line of the stripped range must have changed and no other: 3 lines for 11 to 13 in
        // Main.bas and 8 for 6 to 13 in レポート.bas. This needs every line of the range to be
        // indented in the sample, so an empty line moved into it would break the count.
        EXPECT_EQ(changed, e.last - e.first + 1) << e.file;
    }
}

// Plays the whole of examples/tour.txt, so a change to that script must keep the texts looked for
// here, its two deliberate errors and the windows it opens. It also has to undo what it edits,
// since the sample's files are compared with their first state at the end.
TEST_F(Host, The_Tour_Runs_And_Leaves_The_Sample_As_It_Was) {
    std::string book = Copy_Sample();
    std::map<std::string, std::string> before;
    for (const auto& e : fs::directory_iterator(book)) before[e.path().filename().string()] = Read(e.path());
    std::string tour = Read(Src_Path("examples/tour.txt"));
    // The drive as ./run.sh prepares it: the snippet folder the tour chooses, a folder for snapshots.
    fs::copy(Src_Path("examples/Snippets"), Drive() + "/Snippets", fs::copy_options::recursive);
    fs::create_directories(Drive() + "/Snapshots");
    const std::string shots = Drive() + "/shots";
    int status = -1;
    // Passes --shots through `args`, so the session writes its pictures into a folder of the drive
    // that the loop further down reads.
    std::string out = Run(book, tour, &status, false, "", "--shots '" + shots + "'");
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("main: Microsoft Visual Basic for Applications - 売上管理.xlsm - [Main (コード)]"), std::string::npos) << out;
    EXPECT_NE(out.find("clicked 定義(&D) [Define レポート出力]"), std::string::npos) << out;
    EXPECT_NE(out.find("RCd | 00008Debug.Print fn\n"), std::string::npos) << "the typed line reached the analysis: " << out;
    EXPECT_NE(out.find("form: Frm_MsgBox \"\" \"Quillet for Excel VBA / プロジェクトの全情報を再取得します。"), std::string::npos) << out;
    // Counts the text "error:" wherever it appears in the session. An unexpected third error fails
    // here even if the tour as a whole still ends with status 0.
    size_t errors = 0;
    for (size_t p = out.find("error:"); p != std::string::npos; p = out.find("error:", p + 1)) ++errors;
    EXPECT_EQ(errors, 2u) << out;  // the two the tour makes on purpose
    for (const auto& [name, bytes] : before) EXPECT_EQ(Read(fs::path(book) / name), bytes) << name;
    // A picture of every window of the add-in the tour opens, each at work.
    std::set<std::string> pictured;
    // The name of a picture is what follows its first hyphen. Without a hyphen find gives npos,
    // npos + 1 is 0, and the whole name is taken. The set merges several pictures of one window,
    // which is why count is compared with 1 below.
    for (const auto& e : fs::directory_iterator(shots)) {
        const std::string n = e.path().stem().string();
        pictured.insert(n.substr(n.find('-') + 1));
    }
    for (const char* w : {"Frm_Chart", "Frm_Search", "Frm_Control", "Frm_List", "Frm_Move", "Frm_Value", "Frm_Insert",
                          "Frm_Inform", "Frm_Diff", "Frm_Report", "Frm_SQLCp", "Frm_Export", "Frm_SniOpt", "Frm_Snippet",
                          "Frm_Option"})
        EXPECT_EQ(pictured.count(w), 1u) << w << " has no picture: " << out;
    EXPECT_NE(out.find("row | 13 | Module | 共通関数 |"), std::string::npos) << "the module list written: " << out;
    EXPECT_NE(out.find("{#0000FF|WHERE} 区分 = 0 {#0000A0|--> 指定区分}"), std::string::npos) << "the SQL shown: " << out;
}

TEST_F(Host, Typing_Goes_Through_The_Add_Ins_Hook_And_The_Next_Records_Read_The_Module_Again) {
    // Reads the records of one module three times around two typed lines. The first line is typed
    // right after an analysis and does not reach the second listing. After a wait of 500 ms the
    // next keys are recorded, the module is read again as a whole, and the third listing therefore
    // shows both lines, the earlier one included.
    std::string book = Copy_Sample();
    int status = -1;
    // Each analysis takes the message hook off until the hook-switch timer's next tick: keys typed
    // before it pass unrecorded, as in the editor, and the module is not read again.
    std::string out = Run(book,
                          "records ログ\n"
                          "goto ログ 11 16\n"
                          "key Enter\n"
                          "type Debug.Print fn\n"
                          "records ログ\n"
                          "wait 500\n"
                          "key Enter\n"
                          "type Debug.Print 内容\n"
                          "records ログ\n"
                          "records *\n"
                          "quit\n",
                          &status);
    EXPECT_EQ(status, 0) << out;
    // The whole store: every module's records, the reference texts and the marks, the edit in them.
    const size_t store = out.find("quillet> records *");
    // ASSERT, because the next statement takes a substring from this position and npos would
    // throw.
    ASSERT_NE(store, std::string::npos) << out;
    const std::string whole = out.substr(store);
    for (const char* part : {"Mdl | ログ |", "RCd | 00009Debug.Print 内容\n", "\nRef | ログ | ", "\nRefTxt | ", "\nRIf | "})
        EXPECT_NE(whole.find(part), std::string::npos) << part << " in " << whole.substr(0, 2000);
    // Cuts "records *" and what follows off the output. Otherwise the loop below, which looks for
    // "quillet> records", would count that command as a fourth run.
    out.erase(store);
    std::vector<std::string> runs;  // the output of each records command
    // A run reaches from its own prompt to the next prompt of any command, while the step goes to
    // the next records prompt. The two differ because other commands stand between the listings.
    for (size_t at = out.find("quillet> records"); at != std::string::npos;) {
        const size_t next = out.find("quillet> ", at + 1);
        runs.push_back(out.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = out.find("quillet> records", at + 1);
    }
    ASSERT_EQ(runs.size(), 3u) << out;
    // The procedure ended its statements at 00007 with Close #fn, so the two typed lines become
    // 00008 and 00009. That 00008 is absent from the first listing shows that the sample does not
    // already hold such a record.
    const std::string first = "RCd | 00008Debug.Print fn\n", second = "RCd | 00009Debug.Print 内容\n";
    EXPECT_NE(runs[0].find("RCd | 00007Close #fn\n"), std::string::npos) << runs[0];
    EXPECT_EQ(runs[0].find("RCd | 00008"), std::string::npos) << runs[0];
    EXPECT_EQ(runs[1].find(first), std::string::npos) << "typed while the hook was off: " << runs[1];
    EXPECT_NE(runs[2].find(first), std::string::npos) << "the recorded edit queued the module: " << runs[2];
    EXPECT_NE(runs[2].find(second), std::string::npos) << runs[2];
}

// Runs five searches in one session, each with its own numbers for kind and scope, and then checks
// the printed pieces one by one. The last two look for unused arguments and unused variables, of
// which the sample has none, so they must show the "nothing found" sentence together with the name
// of what was searched.
TEST_F(Host, Search_Prints_The_Hit_Records_And_The_Result_View_Of_Each_Kind) {
    std::string book = Copy_Sample();
    int status = -1;
    std::string out = Run(book,
                          "goto Main 19 5\n"
                          "search 1 2 ログ出力\n"
                          "search 0 1 合計\n"
                          "search -1 2 ログ出力\\(\".*\"\\)\n"
                          "search 21 2\n"
                          "search 7 2\n"
                          "quit\n",
                          &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("システム障害"), std::string::npos) << out;
    std::vector<std::string> runs;  // the output of each search command
    // Each piece ends at the next prompt. The last search is followed by quit, so it too ends at a
    // prompt and does not take the end of the session with it.
    for (size_t at = out.find("quillet> search"); at != std::string::npos; at = out.find("quillet> search", at + 1))
        runs.push_back(out.substr(at, out.find("quillet> ", at + 1) - at));
    ASSERT_EQ(runs.size(), 5u) << out;
    for (const char* r : {"Y | Main | Z0000 | 初期化 | 0001100 |     Call ログ出力(\"初期化: \" & アプリ名) | 5 |  |  R\n",
                          "Z | レポート | Z0000 | レポート出力 | 0001200 |", "Z | Sheet1 | Z0000 | Worksheet_Change | 0000600 |",
                          "Z | ログ | Z0000 | ログ出力 | 0000600 | Public Sub ログ出力(", "    ￼ 初期化 起動時の初期化\n"})
        EXPECT_NE(runs[0].find(r), std::string::npos) << r << "\n" << runs[0];
    for (const char* r : {"| 0001800 |     Dim 合計 As Currency | 5 |", "| 0002200 |     合計 = 明細.合計金額(", "| 0002201 |",
                          "| 0002400 |     Call レポート出力(明細, 合計) | 11 |"})
        EXPECT_NE(runs[1].find(r), std::string::npos) << r << "\n" << runs[1];
    EXPECT_EQ(runs[1].find("| Sheet1 |"), std::string::npos) << "module scope: " << runs[1];
    // The pattern needs a quote directly before the closing bracket. Call ログ出力(\"終了\") has one and
    // is found. Main's call ends with \"初期化: \" & アプリ名), where a name stands before the bracket,
    // so Main must be absent from this result.
    EXPECT_NE(runs[2].find("| 0000900 |     Call ログ出力(\"終了\") |"), std::string::npos) << runs[2];
    EXPECT_EQ(runs[2].find("Main |"), std::string::npos) << "a call without a literal argument: " << runs[2];
    // ログ出力 prints レベル between semicolons ("...; レベル; vbTab; 内容"): every argument of the
    // sample is used.
    EXPECT_NE(runs[3].find("●検索条件に該当する文はありません。"), std::string::npos) << runs[3];
    EXPECT_NE(runs[3].find("［検索対象］ 未使用引数"), std::string::npos) << runs[3];
    EXPECT_NE(runs[4].find("●検索条件に該当する文はありません。"), std::string::npos) << runs[4];
    EXPECT_NE(runs[4].find("［検索対象］ 未使用変数定義文"), std::string::npos) << runs[4];
}

// Prints one result view down to its runs and its RTF. Three wrong uses are tried as well: a
// control that is no rich-text box, a window that is not loaded, and an unknown word in the place
// of "rtf".
TEST_F(Host, Richtext_Prints_A_Views_Runs_With_Their_Looks_Its_Pictures_And_Its_RTF) {
    std::string book = Copy_Sample();
    int status = -1;
    std::string out = Run(book,
                          "goto Main 19 5\n"
                          "search 1 2 ログ出力\n"
                          "richtext Frm_Search.FRt_Result(1) rtf\n"
                          "expect error richtext Frm_Search.FLs_Result(1)\n"
                          "expect error richtext Frm_Nowhere.FRt_Result(1)\n"
                          "expect error richtext Frm_Search.FRt_Result(1) runs\n"
                          "quit\n",
                          &status);
    EXPECT_EQ(status, 0) << out;
    // The heading ends with a colon, which the echo of the command does not have, so the search
    // goes past the echo to the printed view itself.
    const size_t at = out.find("richtext Frm_Search.FRt_Result(1): ");
    ASSERT_NE(at, std::string::npos) << out;
    const std::string view = out.substr(at, out.find("quillet> ", at) - at);
    // A line of the view: its number, a keyword, the hit word marked, the rest plain, each a run of its own;
    // a header row is spaced apart from a code line.
    for (const char* r : {"font \"ＭＳ ゴシック\" 10", "  run 808040 \"           5|\"\n",
                          "  run FF0000 \"Call\"\n", "  run A00000 italic underline \"ログ出力\"\n",
                          "  run 000000 \"(\"終了\")\\r\\n\"\n", "  rtf {\\\\rtf1"})
        EXPECT_NE(view.find(r), std::string::npos) << r << "\n" << view;
    EXPECT_NE(view.find("  paragraph 0 spacing -375\n"), std::string::npos) << view;
    EXPECT_NE(view.find(" spacing -255\n"), std::string::npos) << view;
    // Each module's and member's header carries its picture, 16 x 16.
    EXPECT_NE(view.find("  picture "), std::string::npos) << view;
    EXPECT_NE(view.find(" 16x16 "), std::string::npos) << view;
    EXPECT_NE(out.find("FLs_Result(1) is no rich-text box"), std::string::npos) << out;
    EXPECT_NE(out.find("no window Frm_Nowhere of the add-in is loaded"), std::string::npos) << out;
}

// Both menu entries ask for confirmation, and no answer is queued for either. The session can go
// on only because the forms are answered by their default button. In the printed text " / " stands
// where the message has a line break.
TEST_F(Host, The_Add_Ins_Own_Message_Forms_Are_Printed_And_Answered_With_Their_Default_Button) {
    std::string book = Copy_Sample();
    int status = -1;
    std::string out = Run(book,
                          "goto Main 24 12\n"
                          "click \"Zun/Excel/プロジェクト情報取得\"\n"
                          "click \"Zun/Excelサポート/更新情報の初期化(&D)\"\n"
                          "quit\n",
                          &status);
    EXPECT_EQ(status, 0) << out;
    for (const char* line : {"form: Frm_MsgBox \"\" \"Quillet for Excel VBA / プロジェクトの全情報を再取得します。 / 実行しますか。\" -> はい(&Y)\n",
                             "form: Frm_MsgBox \"\" \"Quillet for Excel VBA / 現在までの更新履歴をクリアします。 / 実行しますか。\" -> はい(&Y)\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    EXPECT_EQ(out.find("システム障害"), std::string::npos) << "answered, not failed: " << out;
}

// The editor hides the Attribute lines, but each belongs directly below the declaration of its
// member. The first edit lengthens the declaration itself. The second puts a comment line above
// the Function, and the third an empty line below it, which must end up after the two attributes
// and not between them and the declaration. The wait lets the add-in's hook come on before the
// keys.
TEST_F(Host, A_Class_Edited_On_Its_Declaration_Lines_Keeps_Its_Member_Attributes) {
    // Cls_Items: code line 14 is the default member's Property Get, 26 the enumerator's Function.
    const std::string book = Run_Sample_Clean(
        "wait 600\n"
        "goto Cls_Items 14 1\n"
        "key End\n"
        "type ' the default member\n"
        "goto Cls_Items 26 1\n"
        "key Enter\n"
        "key Up\n"
        "type ' For Each walks it\n"
        "goto Cls_Items 27 1\n"
        "key End\n"
        "key Enter\n"
        "quit\n");
    const std::string saved = Read(book + "/Cls_Items.cls");
    for (const char* kept : {"Public Property Get Item(ByVal Index As Variant) As Variant' the default member\r\n"
                             "Attribute Item.VB_UserMemId = 0\r\n",
                             "' For Each walks it\r\n"
                             "Public Function NewEnum() As IUnknown\r\n"
                             "Attribute NewEnum.VB_UserMemId = -4\r\n"
                             "Attribute NewEnum.VB_MemberFlags = \"40\"\r\n"
                             "\r\n"
                             "    Set NewEnum = mItems.[_NewEnum]\r\n"})
        EXPECT_NE(saved.find(kept), std::string::npos) << kept << "\n" << saved;
}

// After the click no code window is left to receive keys, yet four key commands follow. They must
// neither end the session nor report a failure, and the x typed before the windows were closed
// must still be in the file after quit.
TEST_F(Host, Keys_After_Closing_Every_Code_Window_Leave_The_Host_Running_And_The_Edits_Saved) {
    const std::string book = Run_Sample_Clean(
        "wait 600\n"
        "goto Main 24 1\n"
        "type x\n"
        "click \"Zun/Excel/すべてのコード・デザイナウィンドウを閉じる\"\n"
        "key Ctrl+Space\n"
        "key Ctrl+Q\n"
        "key Ctrl+Shift+Q\n"
        "key Ctrl+Q\n"
        "quit\n");
    EXPECT_NE(Read(book + "/Main.bas").find("\r\nx"), std::string::npos) << "the typed edit is saved";
}

// Half-width "ﾃｽ" typed into the sample's one ASCII-only class is written in CP932 as C3 BD, which is
// also the UTF-8 "ý": beside the sample's CP932 modules the file reads back as CP932, so quitting saves
// it in place, and the next session shows what was typed.
TEST_F(Host, Half_Width_Katakana_Typed_Into_The_Ascii_Class_Are_Saved_In_Place) {
    // Two sessions on one copy. The first proves the bytes on disk, the second that the same bytes
    // are read as the text that was typed. The second half matters because the bytes are valid in
    // both encodings and nothing in this file alone tells which one is meant.
    const std::string book = Copy_Sample();
    int status = -1;
    std::string out = Run(book, "wait 600\ngoto Cls_Items 2 1\ntype ' ﾃｽ\nquit\n", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("saved 1 module(s)"), std::string::npos) << out;
    const std::string saved = Read(book + "/Cls_Items.cls");
    EXPECT_NE(saved.find("Option Explicit\r\n' \xC3\xBD\r\n"), std::string::npos) << saved;
    // A file with the ending .quillet is what a session writes when it cannot save a module in its
    // own file. Its absence shows that the save went into the class file.
    EXPECT_FALSE(fs::exists(book + "/Cls_Items.cls.quillet"));
    out = Run(book, "show Cls_Items 1 3\nquit\n", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("    2  ' ﾃｽ\n"), std::string::npos) << out;
}

// Sheet3 has no code at all, so a command that reads "the line at the caret" meets a module
// without lines. Caret keys, layout commands and dialogs are each run on it once, and
// Run_Sample_Clean checks that none of them ends in a failure report.
TEST_F(Host, An_Empty_Sheet_Module_Takes_Keys_And_The_Code_Commands_Without_A_Failure_Report) {
    const std::string book = Run_Sample_Clean(
        "wait 600\n"
        "goto Sheet3\n"
        "key Home\n"
        "key Up\n"
        "key End\n"
        "key Down\n"
        "key Ctrl+6\n"
        "click \"Zun/Excel/コード整形\"\n"
        "click \"Zun/Excel/As句の整列\"\n"
        "click \"Zun/Excel/行内コメントの整列\"\n"
        "click \"Zun/Excel/代入文の反転\"\n"
        "click \"Zun/Excel/ドキュメント生成...\"\n"
        "click \"Zun/Excel/定型文挿入...\"\n"
        "click \"Zun/Excel/プロジェクト情報取得\"\n"
        "where\n"
        "quit\n");
    EXPECT_FALSE(fs::exists(book + "/Sheet3.cls")) << "nothing was written for the untouched module";
}

// An answer is used up by the next message window. "いいえ" goes to the first confirmation, the three
// resets that follow get the default, "yes" goes to the second re-analysis, and "maybe" matches no
// button, which is told before the default is used. That makes 3 + 1 = 4 resets answered with はい.
TEST_F(Host, A_Queued_Answer_Goes_To_The_Next_Message_Window_And_Each_Showing_Is_Answered_Afresh) {
    std::string book = Copy_Sample();
    int status = -1;
    // The typed line passes the message hook unrecorded (the analysis took it off), so only the full
    // re-analysis behind the confirmation reads it.
    std::string out = Run(book,
                          "records ログ\n"
                          "goto ログ 11 16\n"
                          "key Enter\n"
                          "type Debug.Print fn\n"
                          "answer いいえ(&N)\n"
                          "click \"Zun/Excel/プロジェクト情報取得\"\n"
                          "records ログ\n"
                          "click \"Zun/Excelサポート/更新情報の初期化(&D)\"\n"
                          "click \"Zun/Excelサポート/更新情報の初期化(&D)\"\n"
                          "click \"Zun/Excelサポート/更新情報の初期化(&D)\"\n"
                          "answer yes\n"
                          "click \"Zun/Excel/プロジェクト情報取得\"\n"
                          "records ログ\n"
                          "answer maybe\n"
                          "click \"Zun/Excelサポート/更新情報の初期化(&D)\"\n"
                          "expect error answer colour 12345\n"
                          "goto ログ 12 19\nkey Shift+Home\nkey Shift+Home\nkey Backspace\nkey Backspace\n"
                          "quit\n",
                          &status);
    EXPECT_EQ(status, 0) << out;
    std::vector<std::string> runs;  // the output of each records command
    // Three listings: before the typed line, after the refused re-analysis and after the accepted
    // one. The typed line may appear in the last alone, which separates "the question was shown"
    // from "the answer was obeyed".
    for (size_t at = out.find("quillet> records"); at != std::string::npos; at = out.find("quillet> records", at + 1))
        runs.push_back(out.substr(at, out.find("quillet> ", at + 1) - at));
    ASSERT_EQ(runs.size(), 3u) << out;
    const std::string typed = "RCd | 00008Debug.Print fn\n";
    EXPECT_EQ(runs[1].find(typed), std::string::npos) << "answered No: the project was not read again\n" << out;
    EXPECT_NE(runs[2].find(typed), std::string::npos) << "answered Yes: the project was read again\n" << out;
    const std::string ask = "form: Frm_MsgBox \"\" \"Quillet for Excel VBA / プロジェクトの全情報を再取得します。 / 実行しますか。\" -> ";
    EXPECT_NE(out.find(ask + "いいえ(&N)\n"), std::string::npos) << out;
    EXPECT_NE(out.find(ask + "はい(&Y)\n"), std::string::npos) << out;
    const std::string clear = "form: Frm_MsgBox \"\" \"Quillet for Excel VBA / 現在までの更新履歴をクリアします。 / 実行しますか。\" -> はい(&Y)\n";
    // Counts whole confirmation lines including the answer, so a reset answered in another way
    // lowers the count.
    size_t cleared = 0;
    for (size_t at = out.find(clear); at != std::string::npos; at = out.find(clear, at + 1)) ++cleared;
    EXPECT_EQ(cleared, 4u) << "the fourth message window in a row is answered too\n" << out;
    EXPECT_NE(out.find("form: Frm_MsgBox has no button \"maybe\"\n"), std::string::npos) << out;
    EXPECT_NE(out.find("error: a colour is six hex digits RRGGBB\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("システム障害"), std::string::npos) << "answered, not failed: " << out;
}

// One quoting rule for every text typed: between a first and a last double quote the text stands as it
// is, quotes and blanks inside included; a text not so wrapped is itself. Each case is typed on the
// empty second line of Main and printed before it is taken back.
TEST_F(Host, Type_Takes_A_Quoted_Text_Whole_With_Its_Quotes_And_Blanks) {
    // `arg` is what the script line holds behind "type " and `typed` what must then stand in the
    // editor. Keeping both in one row lets the script be built and its output be checked from the
    // same table.
    struct Case {
        const char* name;
        const char* arg;    // behind "type "
        const char* typed;  // what the line holds afterwards
    };
    // The outer quotes are the first and the last one of the text. Three quotes in a row therefore
    // leave one, and \"\"quoted\"\" leaves \"quoted\". \"She said \"hi\" does not begin with a
    // quote, so nothing is taken off, and a backslash has no meaning of its own.
    const Case cases[] = {
        {"quotes inside a quoted text", "\"If s = \"\" Then Exit Sub\"", "If s = \"\" Then Exit Sub"},
        {"leading and trailing blanks", "\"  x = 1  \"", "  x = 1  "},
        {"a text that is quoted itself", "\"\"quoted\"\"", "\"quoted\""},
        {"a quote that opens nothing", "She said \"hi", "She said \"hi"},
        {"a lone quote", "\"\"\"", "\""},
        {"an unquoted text with quotes inside", "Debug.Print \"a\",  \"b\"", "Debug.Print \"a\",  \"b\""},
        {"a backslash stays a backslash", "\"C:\\x\\\"\"", "C:\\x\\\""},
    };
    std::string script = "wait 600\n";
    for (const Case& c : cases)
        script += std::string("goto Main 2 1\ntype ") + c.arg + "\nshow Main 2 2\nkey Backspace " +
                  std::to_string(vb::Len(vb::From_Utf8(c.typed))) + "\n";
    script += "show Main 2 2\nquit\n";
    const std::string book = Copy_Sample();
    int status = -1;
    const std::string out = Run(book, script, &status);
    EXPECT_EQ(status, 0) << out;
    size_t at = 0;
    // `at` moves forward from case to case, so a case cannot be satisfied by the line an earlier
    // one printed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t typed = out.find(std::string("quillet> type ") + c.arg + "\n", at);
        ASSERT_NE(typed, std::string::npos) << out;
        const size_t shown = out.find("\n    2> ", typed);
        ASSERT_NE(shown, std::string::npos) << out;
        // The marker searched for is a line end, four blanks, \"2>\" and one blank, 8 characters
        // in all. What follows up to the line end is the typed text, leading and trailing blanks
        // included.
        const size_t start = shown + 8;
        EXPECT_EQ(out.substr(start, out.find('\n', start) - start), c.typed) << out;
        at = start;
    }
    EXPECT_NE(out.find("    2> \nquillet> quit"), std::string::npos) << "every text was taken back whole\n" << out;
}

// A line queued for a modal window may print it (its controls, as `tool` prints a tool window), and
// `front` brings a window to the front as a click on it does: from the word processor's document,
// which the document window left in front, back to the code window, whose caret stayed where it was.
TEST_F(Host, A_Modal_Window_Is_Printed_From_A_Queued_Line_And_Front_Returns_From_The_Word_Processor) {
    const std::string book = Copy_Sample();
    int status = -1;
    const std::string out = Run(book,
                                "goto Main 16 1\n"
                                "click \"Zun/Excel/ドキュメント生成...\"\n"
                                "press Frm_Report.FCx_RepKb \"モジュール一覧\"\n"
                                "in Frm_MsgBox: tool Frm_MsgBox\n"
                                "answer no\n"
                                "press Frm_Report.FBt_Report\n"
                                "desktop\n"
                                "front code\n"
                                "type \"' back \"\n"
                                "show Main 16 16\n"
                                "front \"文書1 - Microsoft Word\"\n"
                                "expect error front 文書9\n"
                                "quit\n",
                                &status);
    EXPECT_EQ(status, 0) << out;
    const size_t printed = out.find("in Frm_MsgBox: tool Frm_MsgBox\nForm Frm_MsgBox \"\"");
    ASSERT_NE(printed, std::string::npos) << "the modal window is printed while it is up\n" << out;
    const size_t answered = out.find("form: Frm_MsgBox \"\"", printed);
    ASSERT_NE(answered, std::string::npos) << "and answered after that\n" << out;
    // The piece between the printing and the answer is the window's own list of controls, so the
    // button is looked for there and not in the answer line.
    const std::string buttons = out.substr(printed, answered - printed);
    EXPECT_NE(buttons.find("CommandButton FBt_Buttun(1) \"いいえ(&N)\""), std::string::npos) << buttons;
    EXPECT_NE(out.find("\"OpusApp\" \"文書1 - Microsoft Word\" [0,0 1024x768] visible active focus foreground"), std::string::npos)
        << "the new document is in front after the report\n" << out;
    EXPECT_NE(out.find("quillet> front code\nin front: Microsoft Visual Basic for Applications - 売上管理.xlsm - [Main (コード)]\n"),
              std::string::npos) << out;
    EXPECT_NE(out.find("   16> ' back Public Sub 集計実行()\n"), std::string::npos) << "the keys reach the code window again\n" << out;
    EXPECT_NE(out.find("in front: 文書1 - Microsoft Word\n"), std::string::npos) << out;
    EXPECT_NE(out.find("error: no window \"文書9\" is shown"), std::string::npos) << out;
}

// Uses the dialog in two ways. Lines queued with \"in Frm_Jump:\" run when the click opens it. On
// the second opening the script goes on while it is shown and presses its controls directly. After
// the jump the dialog is closed, so one more press is an error, and \"in Frm_Jump press x\" fails
// because the colon is missing.
TEST_F(Host, The_Go_To_Line_Dialog_Takes_Lines_Queued_For_It_And_Presses_From_The_Script) {
    std::string book = Copy_Sample();
    int status = -1;
    std::string out = Run(book,
                          "goto Main 3 1\n"
                          "in Frm_Jump: type 12\n"
                          "in Frm_Jump: press FBt_Jump\n"
                          "click \"Zun/Excel/行ジャンプ...\"\n"
                          "caret\n"
                          "click \"Zun/Excel/行ジャンプ...\"\n"
                          "type 24\n"
                          "expect error press Frm_Jump.FBt_Jmp\n"
                          "press Frm_Jump.FCx_MdlNm ログ\n"
                          "type 5\n"
                          "press Frm_Jump.FBt_Jump\n"
                          "caret\n"
                          "expect error press Frm_Jump.FBt_Jump\n"
                          "expect error in Frm_Jump press x\n"
                          "quit\n",
                          &status);
    EXPECT_EQ(status, 0) << out;
    for (const char* line : {
             "window shown: Frm_Jump \" 行ジャンプ\"\nin Frm_Jump: type 12\ntyped into Frm_Jump.FTx_LinNo: \"12\"\n"
             "in Frm_Jump: press Frm_Jump.FBt_Jump\npressed Frm_Jump.FBt_Jump\n",
             "quillet> caret\nMain line 12, column 1 (byte column 1) to line 12, column 17 in 初期化\n",
             "quillet> type 24\ntyped into Frm_Jump.FTx_LinNo: \"24\"\n",
             "error: 730 Frm_Jump has no control FBt_Jmp\n",
             "quillet> type 5\ntyped into Frm_Jump.FTx_LinNo: \"5\"\nquillet> press Frm_Jump.FBt_Jump\npressed Frm_Jump.FBt_Jump\n"
             "quillet> caret\nログ line 5, column 1 (byte column 1) in ログ出力\n",
             "quillet> expect error press Frm_Jump.FBt_Jump\nerror: no window Frm_Jump of the add-in is shown\n",
             "error: usage: in <form>: press|type|key|shot|tool ...\n",
         })
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
}

// The button goes down at 60, 60 and the window is looked for while it is still held, since the
// release comes after `tool`. What differs between the cases is the caret's place and what happens
// during the hold.
TEST_F(Host, A_Button_Held_Still_In_The_Code_Window_Reaches_The_Add_Ins_Gestures) {
    struct Case {
        const char* name;
        const char* where;  // the caret
        const char* held;   // what happens while the button is down
        const char* shows;  // in the output
        bool pop_up;
    };
    // 600 ms without a move are enough for a gesture, 300 ms are not. In the two cases without one
    // the expected text lets the next prompt follow directly on \"waited\", so neither a pointer
    // change nor a window was reported in that time.
    const Case cases[] = {
        {"in the declarations: the no-entry notice", "goto Main 3 1\n", "wait 600\n", "waited 600 ms\npointer: no-entry\n", false},
        {"on a call: the definition pop-up", "goto Main 24 12\n", "wait 600\n",
         "waited 600 ms\nwindow shown: Frm_PopUp \" レポート出力の定義情報\"\n", true},
        {"moved while held: no gesture", "goto Main 24 12\n", "mouse move 70 60\nwait 600\n", "waited 600 ms\nquillet> expect error tool", false},
        {"let go early: no gesture", "goto Main 24 12\n", "wait 300\nmouse up 60 60\nwait 300\n", "waited 300 ms\nquillet> expect error tool", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string book = Copy_Sample();
        int status = -1;
        // The add-in tells the code window from the others on its focus tick: a person's second passes first.
        // Without a pop-up, tool says so, as the script expects.
        std::string out = Run(book, std::string(c.where) + "wait 1000\nmouse down 60 60\n" + c.held +
                                        (c.pop_up ? "" : "expect error ") + "tool Frm_PopUp\nmouse up 60 60\nwheel -2\nquit\n",
                              &status);
        EXPECT_EQ(status, 0) << out;
        EXPECT_NE(out.find(c.shows), std::string::npos) << out;
        // Compares two truth values, so the pop-up's marked name must be present where one is
        // expected and absent where it is not.
        EXPECT_EQ(out.find("{#0000A0 b i u|レポート出力}(") != std::string::npos, c.pop_up) << "tool prints the pop-up\n" << out;
        EXPECT_NE(out.find("quillet> wheel -2\nwheel -2: top line "), std::string::npos) << out;
        fs::remove_all(book);
    }
}

// Without a name line the file's own name would become the module's, and \"A-1\" cannot serve
// because of the hyphen. The output is compared as a whole: one line, no prompt, and the script is
// not run.
TEST_F(Host, A_Folder_That_Cannot_Open_Is_One_Line_And_A_Failure) {
    fs::create_directories(Drive() + "/Bad");
    std::ofstream(Drive() + "/Bad/A-1.bas") << "Sub A()\nEnd Sub\n";
    int status = 0;
    std::string out = Run(Drive() + "/Bad", "modules\n", &status);
    EXPECT_NE(status, 0);
    EXPECT_EQ(out, "quillet: cannot open " + Drive() + "/Bad: A-1.bas(1): no Attribute VB_Name line, and \"A-1\" is no name a "
                   "module can take\n");
}

TEST_F(Host, A_Tree_Of_Add_Ins_Opens_As_Projects_And_Commands_Name_The_Project) {
    // Builds two folders that each hold a module Common, so that the plain name is ambiguous.
    // `show Common` takes the active project, marked with *, which is Report at first, and
    // \"Tools.Common\" names the other. The last error shows that an unknown project is not
    // quietly replaced by the active one.
    const std::string root = Drive() + "/Repo";
    // Creates the parent folders first, because an ofstream does not create them and would fail
    // without a sound.
    auto write = [&](const std::string& rel, const std::string& text) {
        fs::create_directories(fs::path(root + "/" + rel).parent_path());
        std::ofstream(root + "/" + rel, std::ios::binary) << text;
    };
    write("src/Tools.xlam/Common.bas", "Attribute VB_Name = \"Common\"\nSub FromTools()\nEnd Sub\n");
    write("src/Report.xlam/Common.bas", "Attribute VB_Name = \"Common\"\nSub FromReport()\nEnd Sub\n");
    // This class has no name line, but \"Helper\" is a usable name. It is therefore loaded under
    // it with a warning, unlike a file whose name cannot be a module's.
    write("src/Report.xlam/Helper.cls", "Public Total As Long\n");
    int status = -1;
    std::string out = Run(root,
                          "projects\n"
                          "show Common\n"
                          "show Tools.Common\n"
                          "project Tools\n"
                          "modules\n"
                          "expect error show Nope.Common\n"
                          "quit\n",
                          &status);
    EXPECT_EQ(status, 0) << out;
    auto has = [&](const std::string& s) { return out.find(s) != std::string::npos; };
    EXPECT_TRUE(has("warning: src\\Report.xlam\\Helper.cls: no Attribute VB_Name line; loaded as module \"Helper\"\n")) << out;
    // The counts are two higher than the files written here: two files give 4 modules in Report,
    // and one gives 3 in Tools.
    EXPECT_TRUE(has("* Report (Report.xlam), 4 modules\n  Tools (Tools.xlam), 3 modules\n")) << out;
    EXPECT_TRUE(has("    1  Sub FromReport()\n")) << out;
    EXPECT_TRUE(has("    1  Sub FromTools()\n")) << out;
    EXPECT_TRUE(has("active project: Tools\nquillet> modules\nTools (Tools.xlam)\n")) << out;
    EXPECT_TRUE(has("error: no project \"Nope\"")) << out;
}

// A module file that cannot be written (read-only here) fails the save at quit: at the prompt the
// editor stays open with the edits; a script ends and writes each edited module beside its file.
TEST_F(Host, A_Failed_Save_At_Quit_Is_Told_And_Keeps_The_Edits) {
    std::string book = Copy_Sample();
    const fs::path file = fs::path(book) / "共通関数.bas";
    const std::string before = Read(file);
    // Takes the write permission away from everybody. The save then fails for an ordinary user,
    // whereas root may write in spite of the mode, so the test has to run without root rights.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string edit = "goto 共通関数 3 1\ntype \"' 😀 kept\"\nquit\n";
    // The message shows the path in its Windows form, while the checks of the file itself use the
    // real path with the same ending.
    const std::string beside = vb::To_Utf8(vb::Win_Path(file.string())) + ".quillet";
    struct Case {
        const char* what;
        bool interactive;
        std::string after_quit;  // typed after the failed quit
        std::string expect;      // what the output then shows
    };
    // The command after quit tells the two modes apart. In a script it must not run, because the
    // script stops at the failed quit. At the prompt it must run and show the edit. The status is
    // a failure in both.
    const Case cases[] = {
        {"a script ends and writes the edits beside the file", false, "show 共通関数 3 3\n",
         "nothing was saved\nthe edited modules were not saved in their files:\n  共通関数: written to " + beside + "\n"},
        {"at the prompt the editor stays open", true, "show 共通関数 3 3\n",
         "the edits are still in the editor\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what the case before may have written, so that the check for the absence of the
        // file in the interactive case is about this round.
        fs::remove(file.string() + ".quillet");
        int status = 0;
        std::string out = Run(book, edit + c.after_quit, &status, c.interactive);
        EXPECT_NE(status, 0) << out;
        EXPECT_NE(out.find(c.expect), std::string::npos) << out;
        EXPECT_EQ(out.find("saved 1"), std::string::npos) << out;
        EXPECT_EQ(Read(file), before);
        if (c.interactive) {
            // The typed emoji has no place in CP932 and became one \"?\" on typing, so this is the
            // text both in the editor and in the file written beside the module.
            EXPECT_NE(out.find("    3> ' ? kept"), std::string::npos) << "the edit is still in the editor: " << out;
            EXPECT_FALSE(fs::exists(file.string() + ".quillet"));
        } else {
            EXPECT_EQ(out.find("quillet> show"), std::string::npos) << out;  // the script stopped at quit
            const std::string kept = Read(file.string() + ".quillet");
            // The edits are written with the module's usual form: its code page, its CR LF line
            // ends and, checked on the next line, its name line at the very start. The file could
            // take the module's place as it is.
            EXPECT_NE(kept.find(vb::To_Cp932(L"Option Explicit\r\n\r\n' ? kept")), std::string::npos) << "written in the file's CP932";
            EXPECT_EQ(kept.rfind(vb::To_Cp932(L"Attribute VB_Name = \"共通関数\"\r\n"), 0), 0u);
        }
    }
}

// `save` into a folder whose module files cannot be written names every edited module's file that
// was not saved, one line each, as the save at quit does, without the save's own error number.
TEST_F(Host, Save_Names_Every_File_It_Cannot_Write) {
    // Two modules are edited and both files are read-only, so a save that stopped at the first
    // failure would name one of them. The remark \"nothing was saved\" stands once, at the end of
    // the last line.
    std::string book = Copy_Sample();
    for (const char* f : {"共通関数.bas", "Main.bas"})
        fs::permissions(fs::path(book) / f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string win = vb::To_Utf8(vb::Win_Path(book));
    std::string out = Run(book, "goto 共通関数 3 1\ntype \"' a\"\ngoto Main 3 1\ntype \"' b\"\nsave\n");
    // Looks at what follows the save command alone, so that nothing from the opening or the edits
    // can satisfy or spoil the checks.
    const std::string said = out.substr(out.find("quillet> save"));
    EXPECT_NE(said.find("\nerror: " + win + "\\Main.bas: Permission denied (error 70)\n"), std::string::npos) << said;
    EXPECT_NE(said.find("\nerror: " + win + "\\共通関数.bas: Permission denied (error 70); nothing was saved\n"), std::string::npos)
        << "every file not saved is named: " << said;
    EXPECT_EQ(said.find("1004"), std::string::npos) << "no number of the save's own: " << said;
    EXPECT_EQ(said.find("saved 2"), std::string::npos) << said;
}

// A character CP932 cannot hold, typed into a CP932 module, is "?" at once, with one warning naming
// the line, and the module saves.
TEST_F(Host, A_Character_Outside_The_Code_Page_Is_Typed_As_Its_Replacement_And_The_Module_Saves) {
    // The same character is typed twice in one line, which makes the count of warnings meaningful:
    // both places become \"?\" but the line is reported once.
    std::string book = Copy_Sample();
    int status = -1;
    std::string out = Run(book, "goto 共通関数 3 1\ntype \"' 〜 and 〜\"\nshow 共通関数 3 3\nquit\n", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("! 共通関数(3): \"〜\" is no character of CP932 and became \"?\"\n"), std::string::npos) << out;
    // The first and the last place of the text are the same, so it appears one time. The check
    // before this one has already made sure that it appears at all.
    EXPECT_EQ(out.find("! 共通関数(3)"), out.rfind("! 共通関数(3)")) << "one warning for the line: " << out;
    EXPECT_NE(out.find("    3> ' ? and ?"), std::string::npos) << out;
    EXPECT_NE(out.find("saved 1 module(s)"), std::string::npos) << out;
    EXPECT_NE(Read(fs::path(book) / "共通関数.bas").find("' ? and ?"), std::string::npos);
}

TEST_F(Host, The_Word_Processor_Starts_Opens_Prints_Saves_And_Ends_And_An_Ended_One_Answers_In_One_Line) {
    // Takes one document through a full life: start, open, list, print, save under another format,
    // end. A print after the end must give one error line and not disturb the session.
    std::string book = Copy_Sample();
    fs::copy_file(Bin_Path("標準書式.doc"), Drive() + "/std.doc");
    // The commands take Windows paths. The real path is given the letter Z: and its slashes become
    // backslashes, the trailing one included, so a file name can simply be appended.
    std::string win = "Z:" + Drive() + "/";
    std::replace(win.begin(), win.end(), '/', '\\');
    int status = -1;
    std::string out = Run(book,
                          "wstart\n"
                          "wopen 1 " + win + "std.doc\n"
                          "wlist\n"
                          "wprint 1 2\n"
                          "wsaveas 1 2 " + win + "copy.docx\n"
                          "wend 1\n"
                          "expect error wprint 1 2\n"
                          "quit\n",
                          &status);
    EXPECT_NE(out.find("word processor 1 started"), std::string::npos) << out;
    EXPECT_NE(out.find("    window \"std.doc - Microsoft Word\" normal visible"), std::string::npos) << out;
    EXPECT_NE(out.find("row | 【書式No】 | R01 | 書式名 | モジュール一覧 |"), std::string::npos) << out;
    EXPECT_NE(out.find("¶ #R01HS%"), std::string::npos) << out;
    EXPECT_NE(out.find("=== section 2: landscape"), std::string::npos) << out;
    // A .docx is a zip archive and starts with PK. This proves that the format was converted and
    // not just the name.
    EXPECT_EQ(Read(Drive() + "/copy.docx").substr(0, 2), "PK") << out;
    auto ended = out.find("word processor 1 ended\n");
    ASSERT_NE(ended, std::string::npos) << out;
    std::string after = out.substr(ended);
    EXPECT_NE(after.find("\nerror: 462 "), std::string::npos) << out;
    // `after` begins with the line that reports the end, so its own line break is among the four.
    // An error told on two lines would raise the count.
    EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 4) << "the echo, one error line, the quit and its end: " << after;
}

TEST_F(Host, The_Add_In_Registers_On_The_First_Run_Connects_With_Its_Splash_And_Saves_On_Quit) {
    // Two sessions on one drive. What the first leaves there makes the second differ: the add-in
    // is already registered and must not say so again, while its splash is shown at each start.
    std::string book = Copy_Sample();
    int status = -1;
    std::string first = Run(book, "addins\nquit\n", &status);
    EXPECT_EQ(status, 0) << first;
    EXPECT_NE(first.find("registered the add-in ZunExl.Connect\n"), std::string::npos) << first;
    EXPECT_NE(first.find("the add-in showed Frm_Start for 1200 ms\n"), std::string::npos) << first;
    EXPECT_NE(first.find("ZunExl.Connect  Quillet for Excel VBA  connected"), std::string::npos) << first;
    EXPECT_EQ(first.find("could not"), std::string::npos) << first;
    const fs::path data = fs::path(Drive()) / "Users/user/AppData/Roaming/Quarn/ZunExl";
    for (const char* f : {"VQ-Sys.PMR", "VQ-Sta.PMR"}) EXPECT_TRUE(fs::exists(data / f)) << f;

    std::string second = Run(book, "quit\n", &status);
    EXPECT_EQ(status, 0) << second;
    EXPECT_EQ(second.find("registered"), std::string::npos) << "registered once: " << second;
    EXPECT_NE(second.find("the add-in showed Frm_Start for 1200 ms\n"), std::string::npos) << second;
}

// Calls the two exported functions inside the test's own process, without the host, and reads the
// registry in between. The value LoadBehavior is checked as a number and Description as a text,
// because Reg_Value carries both.
TEST_F(Host, The_Add_In_Library_Registers_And_Unregisters_Itself) {
    // RTLD_NOW resolves the library's symbols while loading, so a missing one is reported here by
    // dlerror and not as a crash at the first call. RTLD_LOCAL keeps its symbols out of the
    // lookups of libraries loaded later.
    void* lib = dlopen(Bin_Path("ZunExl.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    // dlsym gives an untyped address, so the cast states the signature and nothing checks it. A
    // name that is not exported gives null, which the ASSERT below catches before the call.
    auto reg = reinterpret_cast<long (*)()>(dlsym(lib, "DllRegisterServer"));
    auto unreg = reinterpret_cast<long (*)()>(dlsym(lib, "DllUnregisterServer"));
    ASSERT_TRUE(reg && unreg);
    ASSERT_EQ(reg(), vbe::hr::S_OK);
    using namespace win32;
    HKEY k;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\VBA\\VBE\\6.0\\Addins\\ZunExl.Connect", &k), ERROR_SUCCESS);
    Reg_Value v;
    ASSERT_EQ(RegQueryValueExW(k, L"Description", &v), ERROR_SUCCESS);
    EXPECT_EQ(v.text, L"Quillet for Excel VBA");
    ASSERT_EQ(RegQueryValueExW(k, L"LoadBehavior", &v), ERROR_SUCCESS);
    EXPECT_EQ(v.number, 3u);
    RegCloseKey(k);
    ASSERT_EQ(unreg(), vbe::hr::S_OK);
    // After unregistering both the add-in's key and its class must be gone. These opens fail as
    // expected and yield no handle, so there is nothing to close.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\VBA\\VBE\\6.0\\Addins\\ZunExl.Connect", &k),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L"ZunExl.Connect", &k), ERROR_FILE_NOT_FOUND);
    // The library is unloaded last, when neither function pointer is needed any more.
    dlclose(lib);
}

// On a copy of the sample kept in version control: a module checked out with LF line ends stays LF
// with only the edited line changed, and a work-in-progress copy of a module beside the original
// opens held under the next free name, is named once, and is written only when edited, keeping
// its own name line.
TEST_F(Host, A_Saved_Module_Keeps_Its_Line_Ends_And_A_Copy_Of_A_Module_Is_Held_Beside_It) {
    std::string book = Copy_Sample();
    const fs::path main = fs::path(book) / "Main.bas";
    std::string lf = Read(main);
    // Erases one character at the place of each CR LF, the CR, and leaves the LF. This turns the
    // sample's module into what a checkout with LF line ends would give.
    for (size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
    std::ofstream(main, std::ios::binary) << lf;
    const std::string tools = Read(fs::path(book) / "共通関数.bas");
    std::string wip = tools;
    // The comment goes directly behind the line break that ends the name line, hence the + 2. The
    // copy then differs from the original in content while it claims the same module name.
    wip.insert(wip.find("\r\n", wip.find("Attribute VB_Name")) + 2, "' \x8D\xEC\x8B\xC6\x92\x86\r\n");  // ' 作業中
    fs::create_directories(fs::path(book) / "wip");
    std::ofstream(fs::path(book) / "wip/共通関数.bas", std::ios::binary) << wip;

    int status = -1;
    std::string out = Run(book, "modules\ngoto Main 3 1\ntype \"' 入口\"\nquit\n", &status);
    EXPECT_EQ(status, 0) << out;
    const std::string warning = "warning: wip\\共通関数.bas: module \"共通関数\" is in 共通関数.bas too; this file's module is held as "
                                "\"共通関数1\", and neither file is written unless its module is edited\n";
    EXPECT_NE(out.find(warning), std::string::npos) << out;
    // The search starts one character behind the expected warning, so a second warning of any
    // wording would be found.
    EXPECT_EQ(out.find("warning:", out.find(warning) + 1), std::string::npos) << "one warning: " << out;
    // Splits at LF and keeps a CR at the end of its line, so a line whose CR came back would count
    // as changed. The text has to end with an LF: for an unfinished last line find gives npos, and
    // npos + 1 would set `at` back to 0.
    auto lines = [](const std::string& t) {
        std::vector<std::string> v;
        for (size_t at = 0, nl; at < t.size(); at = nl + 1) v.push_back(t.substr(at, (nl = t.find('\n', at)) - at));
        return v;
    };
    const auto was = lines(lf), now = lines(Read(main));
    ASSERT_EQ(now.size(), was.size()) << Read(main);
    size_t changed = 0;
    for (size_t i = 0; i < was.size(); ++i) changed += now[i] != was[i];
    EXPECT_EQ(changed, 1u) << "only the edited line differs, LF stays LF: " << Read(main);
    EXPECT_NE(Read(main).find(vb::To_Cp932(L"' 入口")), std::string::npos);
    EXPECT_EQ(Read(fs::path(book) / "共通関数.bas"), tools);
    EXPECT_EQ(Read(fs::path(book) / "wip/共通関数.bas"), wip) << "not edited, not written";

    // Now the copy is edited under the name it is held by. 共通関数1 exists in the editor alone: the
    // file must keep the name it had, as the next checks show.
    out = Run(book, "goto 共通関数1 1 1\ntype \"' \"\nquit\n", &status);
    EXPECT_EQ(status, 0) << out;
    const std::string saved = Read(fs::path(book) / "wip/共通関数.bas");
    // In the expected bytes the closing quote follows the name directly, so a name line written
    // with the added \"1\" would not match.
    EXPECT_NE(saved.find("Attribute VB_Name = \"\x8B\xA4\x92\xCA\x8A\xD6\x90\x94\""), std::string::npos)
        << "the copy keeps its own name line";
    // Two typed characters make the file exactly two bytes longer. A rewritten name line, changed
    // line ends or a lost comment would show in the size.
    EXPECT_EQ(saved.size(), wip.size() + 2) << "only the two typed characters are new";
    EXPECT_EQ(Read(fs::path(book) / "共通関数.bas"), tools);
}

// A module file another program changes while quillet has it open is not overwritten at quit: the
// other version stays, the edit goes beside it, and the end says so.
TEST_F(Host, A_Module_Changed_By_Another_Program_Is_Kept_And_The_Edit_Written_Beside_It) {
    // The change has to fall between reading and saving, so the session runs beside the test: the
    // test writes commands into its input, waits for an edit to be done, replaces the file and
    // then lets it quit. The output goes to a log file, since a pipe opened for writing cannot
    // also be read.
    std::string book = Copy_Sample();
    const fs::path main = fs::path(book) / "Main.bas";
    const std::string log = Drive() + "/out.txt";
    const std::string cmd = "'" + Bin_Path("quillet") + "' open '" + book + "' --interactive --drive '" + Drive() + "' > '" + log + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "w");
    ASSERT_NE(p, nullptr);
    std::fputs("goto Main 3 1\ntype \"' mine\"\n", p);
    // The commands sit in a buffer of this process until they are flushed. Without this the
    // session would wait for input and the loop below would wait for its answer.
    std::fflush(p);
    // Polls for at most 200 * 50 ms = 10 seconds. Column 7 is the place behind the six characters
    // \"' mine\", so the text proves that the module has been read and edited before the file is
    // replaced.
    for (int i = 0; i < 200 && Read(log).find("Main line 3, column 7") == std::string::npos; ++i) usleep(50000);
    ASSERT_NE(Read(log).find("Main line 3, column 7"), std::string::npos) << Read(log);
    const std::string theirs = Read(main) + "' added by another editor\r\n";
    std::ofstream(main, std::ios::binary) << theirs;
    std::fputs("quit\n", p);
    // Waits for the session to end. Only then is the log complete and the files in their last
    // state.
    const int status = pclose(p);
    const std::string out = Read(log);
    EXPECT_NE(status, 0) << out;
    EXPECT_NE(out.find("error: " + vb::To_Utf8(vb::Win_Path(main.string())) + ": changed by another program since it was read; that "
                       "version is kept, the edited module was written to " + vb::To_Utf8(vb::Win_Path(main.string())) + ".quillet\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(Read(main), theirs);
    EXPECT_NE(Read(main.string() + ".quillet").find("' mine"), std::string::npos);
}

// Past the file-size limit (ulimit -f) the host is not killed: a module that does not fit is refused
// before any file is written, a settings file that does not fit is told at the end, the script ends
// with status 1 and no temporary file is left.
TEST_F(Host, A_Save_Past_The_File_Size_Limit_Is_Told_And_Leaves_No_Temporary_File) {
    std::string book = Copy_Sample();
    int status = -1;
    // This run has no limit. It creates the data folder, which the loop at the end lists, and
    // leaves the settings in place before the limited runs start.
    std::string out = Run(book, "quit\n", &status);  // registers the add-in and makes its data folder
    ASSERT_EQ(status, 0) << out;
    const fs::path data = fs::path(Drive()) / "Users/user/AppData/Roaming/Quarn/ZunExl";
    const std::string before = Read(fs::path(book) / "Main.bas");
    struct Case {
        const char* what;
        int blocks;       // ulimit -f, in the shell's blocks (512 or 1024 bytes)
        size_t typed;     // characters typed into Main
        std::string told;  // a line of the output
        bool main_saved;
    };
    // A block is 512 or 1024 bytes, depending on the shell, and the numbers hold for both. 8
    // blocks are at most 8192 bytes, fewer than the 9680 of the module with 9000 characters added.
    // 4 blocks are at least 2048 bytes: Main with two more characters, about 680 bytes, fits,
    // while the settings file, 7168 bytes, does not.
    const Case cases[] = {
        {"a module past the limit", 8, 9000, "Main.bas: Device I/O error: 9680 bytes, past the file-size limit of ", false},
        {"the settings past the limit", 4, 2, "VQ-Sys.PMR : Device I/O error (57)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the module back to its first state, so that `before` is the right measure in each
        // round.
        std::ofstream(fs::path(book) / "Main.bas", std::ios::binary) << before;
        out = Run(book, "goto Main 3 1\ntype \"" + std::string(c.typed, 'x') + "\"\nquit\n", &status, false,
                  "ulimit -f " + std::to_string(c.blocks) + "; ");
        // Passing a file-size limit normally ends a process by a signal. Asking for a normal exit
        // with the code 1 shows that the host outlived it and reported the failure itself.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status << ": " << out;
        EXPECT_NE(out.find(c.told), std::string::npos) << out;
        EXPECT_EQ(Read(fs::path(book) / "Main.bas") != before, c.main_saved) << out;
        // Looks in the workbook's folder and in the settings folder, because each case fails in a
        // different one of them.
        for (const fs::path& dir : {fs::path(book), data})
            for (const auto& e : fs::directory_iterator(dir))
                EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
    }
}

}  // namespace

namespace {

// A workbook folder whose module writes procedure A twice, in the branches of an #If.
std::string Two_Copy_Book(const std::string& drive) {
    const std::string book = drive + "/Copies";
    fs::create_directories(book);
    std::ofstream(book + "/workbook.txt", std::ios::binary) << "workbook\tCopies.xlsm\nproject\tCopies\nsheet\tSheet1\tSheet1\n";
    std::ofstream(book + "/Module1.bas", std::ios::binary)
        << "Attribute VB_Name = \"Module1\"\r\nOption Explicit\r\n#If VBA7 Then\r\nSub A()\r\nx = 1\r\nEnd Sub\r\n"
           "#Else\r\nSub A()\r\ny = 1\r\nEnd Sub\r\n#End If\r\nSub B()\r\nz = 1\r\nEnd Sub\r\n";
    return book;
}

TEST_F(Host, Where_Indent_And_Line_Labels_Act_On_The_Copy_At_The_Caret_And_The_Label_Dialog_Returns) {
    const std::string book = Two_Copy_Book(Drive());
    int status = -1;
    // The hook takes keys from the hook-switch timer's first tick on, and again from its next tick
    // after the click of the first goto has read the project.
    std::string out = Run(book,
                          "wait 500\n"
                          "goto Module1 8 1\n"
                          "wait 500\n"
                          "where\n"
                          "indent\n"
                          "key Ctrl+L\n"
                          "show Module1 3 9\n"
                          "click \"Zun/Excel/エラー処理用行ラベルの設定...\"\n"
                          "show Module1 11 13\n"
                          "quit\n",
                          &status);
    EXPECT_EQ(status, 0) << out;
    auto has = [&](const std::string& s) { return out.find(s) != std::string::npos; };
    EXPECT_TRUE(has("member: A (lines 6 to 9, header line 7, kind 0)")) << out;
    EXPECT_TRUE(has("    3  Sub A()\n    4  x = 1\n    5  End Sub\n    6  #Else\n    7  Sub A()\n    8> 3:     y = 1\n"))
        << "indented and numbered in the second copy only: " << out;
    EXPECT_TRUE(has("clicked エラー処理用行ラベルの設定...")) << "the dialog's run came back: " << out;
    EXPECT_TRUE(has("   12  3: z = 1\n")) << "the walk went on past both copies: " << out;
}

// Ctrl+9 turns \"m初期化済 = True\" round. The statement keeps its number 00006, and the second
// listing must show the new text, which requires that a change made by the add-in itself, like a
// typed one, has the module read again.
TEST_F(Host, Records_After_Reversing_An_Assignment_Show_The_New_Statement) {
    std::string book = Copy_Sample();
    int status = -1;
    std::string out = Run(book, "records Main\nwait 500\ngoto Main 12 1\nkey Ctrl+9\nrecords Main\nquit\n", &status);
    EXPECT_EQ(status, 0) << out;
    // Finds the second listing by starting one character behind the first, so that the new text is
    // not looked for in the old records.
    const size_t second = out.find("quillet> records", out.find("quillet> records") + 1);
    ASSERT_NE(second, std::string::npos) << out;
    EXPECT_NE(out.find("RCd | 00006m初期化済 = True\n"), std::string::npos) << out;
    EXPECT_NE(out.find("RCd | 00006True = m初期化済\n", second), std::string::npos) << out;
}

// The control-statement outline as a person uses it: opened from the code window's menu on 集計実行,
// listed and printed; an edit of the shown procedure brings the change notice, which a refresh with
// "表示更新(&U)" takes away again.
TEST_F(Host, The_Outline_Shows_The_Procedure_At_The_Caret_And_Tells_When_It_Was_Edited) {
    std::string book = Copy_Sample();
    int status = -1;
    std::string out = Run(book,
                          "goto Main 18 1\n"
                          "click \"Code Window/コード制御構造...(&3)\"\n"
                          "tools\n"
                          "tool Frm_Control\n"
                          "wait 1500\n"
                          "goto Main 20 1\n"
                          "key End\n"
                          "type \" ' 確認\"\n"
                          "wait 1000\n"
                          "key F11\n"
                          "tool Frm_Control\n"
                          "press Frm_Control.FBt_Start(1)\n"
                          "tool Frm_Control\n"
                          "quit\n",
                          &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("システム障害"), std::string::npos) << out;
    auto at = [&](const std::string& s, size_t from = 0) { return out.find(s, from); };
    EXPECT_NE(at("* Frm_Control  shown   売上管理 - Zun/Excel [コード制御文]\n"), std::string::npos) << out;
    const size_t first = at("quillet> tool Frm_Control");
    const size_t second = at("quillet> tool Frm_Control", first + 1);
    const size_t third = at("quillet> tool Frm_Control", second + 1);
    ASSERT_NE(third, std::string::npos) << out;
    // Each piece runs to the next printing, so it also holds the output of the commands between
    // them. The checks look for controls of the window, which those commands do not print.
    const std::string one = out.substr(first, second - first), two = out.substr(second, third - second),
                      three = out.substr(third);
    auto has = [](const std::string& part, const std::string& s) { return part.find(s) != std::string::npos; };
    EXPECT_TRUE(has(one, "RichTextBox FRt_Result(1)")) << one;
    EXPECT_TRUE(has(one, "{#0000FF|Public} {#0000FF|Sub} 集計実行()")) << "the header line: " << one;
    EXPECT_TRUE(has(one, "    {#0000FF|Call} {#FF0000 u|初期化}")) << one;
    EXPECT_TRUE(has(one, "'→起動時の初期化}")) << "the callee's comment under its call: " << one;
    EXPECT_TRUE(has(one, "    {#0000FF|Call} {#FF0000 u|レポート出力}(明細, 合計)")) << one;
    EXPECT_TRUE(has(one, "Label FLb_MemNm(1) \"集計実行\"")) << "the editing strip: " << one;
    EXPECT_TRUE(has(one, "Label FLb_MdlNm(1) \"（Main）\"")) << one;
    EXPECT_TRUE(has(one, "Label FLb_MemNm(0) \"↑\"")) << "the view shows the caret's procedure: " << one;
    EXPECT_TRUE(has(one, "PictureBox FPc_ChgMM @6,0 523x24 [hidden]")) << one;
    // The notice is a picture box at a fixed place, and hidden controls are printed with [hidden].
    // The same line without that mark means it is visible, and the next check reads its text.
    EXPECT_FALSE(has(two, "FPc_ChgMM @6,0 523x24 [hidden]")) << "edited after the outline: " << two;
    EXPECT_TRUE(has(two, "コードが変更されました。最新の内容を表示するには「表示更新(&U)」をクリックしてください。")) << two;
    EXPECT_TRUE(has(three, "[hidden]\n      PictureBox FPc_DspMs")) << "shown again, the notice is gone: " << three;
    // The workbook's .PMH file is CP932 and is decoded before the search. A line that starts with
    // V names an outlined procedure as module.procedure.
    const std::wstring pmh = vb::From_Cp932(Read(fs::path(book) / u8"売上管理.PMH"));
    EXPECT_NE(pmh.find(L"\r\nVMain.集計実行\r\n"), std::wstring::npos) << "the outlined procedure in the history";
}

}  // namespace

namespace {

// The change history window on the sample: opened from the code window's menu, then three positions
// recorded from that menu; each recording rebuilds the open window's list, newest first. Typed into
// (F11 brings the window forward, a click puts the caret in the box), the filter box searches
// procedure names; emptied again, it brings the history back; a row of the search moves the pane
// and records the word.
TEST_F(Host, The_Change_History_Window_Lists_The_History_Searches_Names_And_Moves_The_Pane_By_Its_Rows) {
    // Three procedures are registered in the order 集計実行, ログ出力, 全角トリム. The window is then printed
    // with the full list, with the filter 合計, and with the filter emptied by two Backspaces, one
    // for each character. The last click is on a search row, so that moving the caret and
    // recording the word are tested together.
    std::string book = Copy_Sample();
    int status = -1;
    std::string out = Run(book,
                          "goto Main 19 5\n"
                          "click \"Code Window/変更履歴...(&5)\"\n"
                          "tools\n"
                          "click \"Code Window/変更履歴登録...(&6)\"\n"
                          "goto ログ 8 5\n"
                          "click \"Code Window/変更履歴登録...(&6)\"\n"
                          "goto 共通関数 6 5\n"
                          "click \"Code Window/変更履歴登録...(&6)\"\n"
                          "tool Frm_Move\n"
                          "goto 共通関数 6 5\n"
                          "wait 1000\n"
                          "key F11\n"
                          "press Frm_Move.FTx_SelCh\n"
                          "type 合計\n"
                          "tool Frm_Move\n"
                          "key Backspace\n"
                          "key Backspace\n"
                          "tool Frm_Move\n"
                          "type 合計\n"
                          "press Frm_Move.FLv_Move 合計金額\n"
                          "where\n"
                          "quit\n",
                          &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("システム障害"), std::string::npos) << out;
    EXPECT_NE(out.find("* Frm_Move  shown   売上管理 - Zun/Excel [プロシージャ変更履歴]\n"), std::string::npos) << out;
    const size_t first = out.find("quillet> tool Frm_Move"), second = out.find("quillet> tool Frm_Move", first + 1),
                 third = out.find("quillet> tool Frm_Move", second + 1);
    ASSERT_NE(third, std::string::npos) << out;
    const std::string one = out.substr(first, second - first), two = out.substr(second, third - second),
                      three = out.substr(third);
    // The first and the third printing must hold the same list, which proves that emptying the
    // filter brings it back. Each search starts where the one before ended, so finding all three
    // also proves their order.
    for (const std::string* part : {&one, &three}) {
        const size_t a = part->find("[ ] 全角トリム  |  | 　↑ | 共通関数 |"), b = part->find("[ ] ログ出力  |  | 　↑ | ログ |", a),
                     c = part->find("[ ] 集計実行  |  | ↓↑ | Main |", b);
        EXPECT_TRUE(a != std::string::npos && b != std::string::npos && c != std::string::npos)
            << "the newest first, each with its check box\n" << *part;
    }
    EXPECT_NE(two.find("合計金額  |"), std::string::npos) << "the name search's row\n" << two;
    EXPECT_NE(two.find("| Cls_売上明細 |"), std::string::npos) << two;
    EXPECT_EQ(two.find("[ ] 合計金額"), std::string::npos) << "a search has no check boxes\n" << two;
    EXPECT_EQ(two.find("集計実行"), std::string::npos) << two;
    // `three` is a piece of `out` that begins at `third`, so the sum is the place of the where
    // command in the whole output.
    EXPECT_NE(out.find("Cls_売上明細", third + three.find("quillet> where")), std::string::npos) << "the row moved the pane\n" << three;
    const std::wstring pmh = vb::From_Cp932(Read(fs::path(book) / u8"売上管理.PMH"));
    const size_t s1 = pmh.find(L"共通関数.全角トリム\r\n"), s2 = pmh.find(L"ログ.ログ出力\r\n"), s3 = pmh.find(L"Main.集計実行\r\n");
    // npos is the largest value there is. With s1 < s2 < s3 and s3 found, the other two are found
    // as well.
    EXPECT_TRUE(s1 != std::wstring::npos && s1 < s2 && s2 < s3 && s3 != std::wstring::npos) << "the history in its order";
    EXPECT_NE(pmh.find(L"\r\nT1合計\r\n"), std::wstring::npos) << "the word the row click recorded";
}

// The structure window as a person uses it on the sample: opened from the tool bar, its lists follow
// the caret, Ctrl+L switches to every procedure with its module column and back, its pane buttons,
// rows and filters are clicked, and the history reset it hears of is answered.
TEST_F(Host, The_Structure_Window_Lists_The_Sample_Switches_Modes_And_Moves_The_Caret_By_Its_Rows) {
    // Goes through the window from its opening to a message it must survive. Ctrl+L switches the
    // list to all procedures and back, and the class filter is chosen before Cls_Items is clicked
    // so that the row is in the list. The reset at the end runs while the window is open.
    std::string book = Copy_Sample();
    int status = -1;
    std::string out = Run(book,
                          "goto Main 19 5\n"
                          "click \"Zun/Excel/プロジェクト構成情報...\"\n"
                          "tools\n"
                          "tool Frm_List\n"
                          "goto Main 19 5\n"
                          "wait 1000\n"
                          "key F11\n"
                          "key Ctrl+L\n"
                          "tool Frm_List\n"
                          "key Ctrl+L\n"
                          "press Frm_List.FBt_LSize(0)\n"
                          "press Frm_List.FLv_Modul ログ\n"
                          "where\n"
                          "press Frm_List.FCx_Modul クラスモジュール\n"
                          "press Frm_List.FLv_Modul Cls_Items\n"
                          "press Frm_List.FLv_Membr Count(Get)\n"
                          "where\n"
                          "answer yes\n"
                          "click \"Zun/Excelサポート/更新情報の初期化\"\n"
                          "quit\n",
                          &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("システム障害"), std::string::npos) << out;
    const auto at = [&](const std::string& s, size_t from = 0) { return out.find(s, from); };
    EXPECT_NE(at("* Frm_List  shown   売上管理 - Zun/Excel [プロジェクト構成情報]\n"), std::string::npos) << out;
    // The module list: fourteen modules, the one without a line marked; Main's procedures by name, the
    // caret's selected.
    const size_t first = at("ListView FLv_Modul"), second = at("ListView FLv_Membr", first);
    ASSERT_NE(second, std::string::npos) << out;
    // The module list is printed between its own heading and that of the procedure list, so
    // cutting there keeps the rows of the two apart.
    const std::string modules = out.substr(first, second - first);
    // Adds 1 for each line with a cell separator, the heading among them, which gives 15 for 14
    // modules.
    long rows = 0;  // the lines of the list: its cells are joined by " | "
    std::istringstream lines(modules);
    for (std::string line; std::getline(lines, line);) rows += line.find(" | ") != std::string::npos;
    EXPECT_EQ(rows, 15) << "a header and fourteen modules\n" << modules;
    EXPECT_NE(modules.find("   Sheet3 | － | レポート |"), std::string::npos) << modules;
    EXPECT_NE(modules.find(">  Main |  |  |    2 |    1 |"), std::string::npos) << modules;
    // p moves on from row to row, so the rows must stand in this order. Once one is missing p is
    // npos and the ones after it fail as well. The \">\" marks the selected row, the procedure the
    // caret is in.
    size_t p = second;
    for (const char* row : {"   【宣言部】 |", "   Main |", "   初期化 |", ">  集計実行 |"}) {
        p = at(row, p);
        EXPECT_NE(p, std::string::npos) << row << "\n" << out;
    }
    // Ctrl+L in the window: every procedure of the project with its module column.
    EXPECT_NE(at("typed into Frm_List.FLv_Membr"), std::string::npos) << "F11 gave the focus to the window\n" << out;
    EXPECT_NE(at("# プロシージャ名 ▲ | Ｓ | 参照 | モジュール名 | コメント |"), std::string::npos) << out;
    EXPECT_NE(at("   ログ出力 |  | 　↑ | ログ |"), std::string::npos) << out;
    EXPECT_NE(at("CommandButton FBt_List \"モジュール単位(&L)\""), std::string::npos) << out;
    // Row clicks move the caret.
    EXPECT_NE(at("module: ログ\n"), std::string::npos) << out;
    EXPECT_NE(at("module: Cls_Items\nmember: Count(Get)"), std::string::npos) << out;
    EXPECT_NE(at("現在までの更新履歴をクリアします。 / 実行しますか。\" -> はい(&Y)"), std::string::npos) << out;
}

TEST_F(Host, Properties_Generated_To_The_Clipboard_Are_Pasted_By_The_Editors_Paste) {
    std::string book = Copy_Sample();
    int status = -1;
    std::string out = Run(book,
                          "goto Cls_売上明細 5 3\nwait 500\nkey Ctrl+Shift+P\n"
                          "goto Cls_売上明細 7 1\nclick \"ﾒﾆｭｰ ﾊﾞｰ/編集(&E)/貼り付け(&P)\"\nshow Cls_売上明細 8 10\nquit\n",
                          &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("クリップボードに生成しました"), std::string::npos) << out;
    EXPECT_NE(out.find("    8  ' m件数を通知\n    9  Public Property Get pm件数() As Long\n   10      pm件数 = m件数\n"), std::string::npos)
        << "the editor's Paste reads the clipboard the add-in wrote: " << out;
}

// The same menu entry splits the window and joins it again. 28 visible lines make 14 for each
// half: the upper keeps 1 to 14, the lower shows 27 to 40 with the caret in its last line.
TEST_F(Host, Windows_Shows_Both_Panes_Of_A_Split_Code_Window) {
    std::string book = Copy_Sample();
    int status = -1;
    std::string out = Run(book,
                          "goto Cls_売上明細 3 1\nwindows\nclick \"ﾒﾆｭｰ ﾊﾞｰ/ｳｨﾝﾄﾞｳ(&W)/分割(&P)\"\ngoto Cls_売上明細 40 2\nwindows\n"
                          "click \"ﾒﾆｭｰ ﾊﾞｰ/ｳｨﾝﾄﾞｳ(&W)/分割(&P)\"\nwindows\nquit\n",
                          &status);
    EXPECT_EQ(status, 0) << out;
    const size_t split = out.find("[WindowSplit]");
    ASSERT_NE(split, std::string::npos) << out;
    // Searches backwards from the split, so any pane line printed by the first listing would be
    // found.
    EXPECT_EQ(out.rfind("pane:", split), std::string::npos) << "one pane before the split: " << out;
    EXPECT_NE(out.find("(コード)\n    upper pane: lines 1-14\n    lower pane: lines 27-40, caret 40:2\n", split), std::string::npos)
        << "the upper pane stays where the window was; the lower one follows the caret, each half of the 28 lines the window holds: "
        << out;
    EXPECT_EQ(out.find("pane:", out.find("[WindowSplit]", split + 1)), std::string::npos) << "one pane again: " << out;
}

// The editor shows lines it has read with their keywords in case: a lower-case module reads as
// proper code to the add-in, yet counts as unedited, and a typed opener gets its end word.
TEST_F(Host, Keywords_Show_In_Their_Case_And_A_Typed_Lower_Case_Opener_Gets_Its_End) {
    // The module is written in lower case on disk and must stay so. Being shown in proper case is
    // no edit. In Main, \"if b then\" is typed with Enter, which corrects the case, adds End If
    // below and leaves the caret between the two.
    std::string book = Copy_Sample();
    const std::string low = "Attribute VB_Name = \"Low\"\r\noption explicit\r\n\r\nsub go(byval n as long)\r\n"
                            "    if n > 0 then\r\n        n = 0\r\n    end if\r\nend sub\r\n";
    std::ofstream(fs::path(book) / "Low.bas", std::ios::binary) << low;
    int status = -1;
    std::string out = Run(book,
                          "show Low\nwait 500\ngoto Main 10 1\nwait 500\nkey End\nkey Enter\ntype if b then\nkey Enter\nshow Main 10 14\nquit\n",
                          &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("    1  Option Explicit\n    2  \n    3  Sub go(ByVal n As Long)\n    4      If n > 0 Then\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("   11      If b Then\n   12>         \n   13      End If\n"), std::string::npos) << "the block was completed: " << out;
    EXPECT_EQ(Read(fs::path(book) / "Low.bas"), low) << "read in but never edited: not written";
}

// The outline's view list from the keyboard: three procedures outlined, Ctrl+P in the outline window
// lists their views with the caret's procedure starred, a second Ctrl+P hides it; the per-project
// file keeps the three in its history.
TEST_F(Host, Ctrl_P_Lists_The_Outline_Views_And_The_History_Is_Kept) {
    // Three procedures are outlined one after another, which leaves three views. Both printings
    // show the same list control, once visible and once hidden, since a hidden control is still
    // printed.
    std::string book = Copy_Sample();
    int status = -1;
    const std::string open = "click \"Code Window/コード制御構造...(&3)\"\n";
    std::string out = Run(book,
                          "goto Main 18 1\n" + open + "goto ログ 7 1\n" + open + "goto 共通関数 5 1\n" + open +
                              "goto 共通関数 5 1\nwait 500\nkey F11\nkey Ctrl+P\ntool Frm_Control\nkey Ctrl+P\n"
                              "tool Frm_Control\nquit\n",
                          &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("システム障害"), std::string::npos) << out;
    const size_t first = out.find("quillet> tool Frm_Control");
    const size_t second = out.find("quillet> tool Frm_Control", first + 1);
    ASSERT_NE(second, std::string::npos) << out;
    const std::string one = out.substr(first, second - first), two = out.substr(second);
    const size_t lv = one.find("ListView FLv_Hstry");
    ASSERT_NE(lv, std::string::npos) << one;
    // The mark [hidden] is looked for on the control's own line. Other controls of the window are
    // hidden as well, and their marks must not count.
    EXPECT_EQ(one.substr(lv, one.find('\n', lv) - lv).find("[hidden]"), std::string::npos) << one;
    EXPECT_NE(one.find("★"), std::string::npos) << "the caret's procedure starred: " << one;
    const size_t lv2 = two.find("ListView FLv_Hstry");
    ASSERT_NE(lv2, std::string::npos) << two;
    EXPECT_NE(two.substr(lv2, two.find('\n', lv2) - lv2).find("[hidden]"), std::string::npos) << two;
    const std::wstring pmh = vb::From_Cp932(Read(fs::path(book) / u8"売上管理.PMH"));
    size_t v = 0;
    // Counts the lines of the project file that begin with V, found by the line break in front of
    // them. Each outlined procedure has one.
    for (size_t at = pmh.find(L"\r\nV"); at != std::wstring::npos; at = pmh.find(L"\r\nV", at + 1)) ++v;
    EXPECT_EQ(v, 3u) << "three procedures outlined";
}

// A module whose procedure builds an SQL statement, added to the copy of the sample.
void Add_SQL_Module(const std::string& book) {
    std::ofstream(book + "/SQL例.bas", std::ios::binary)
        << vb::To_Cp932(L"Attribute VB_Name = \"SQL例\"\r\nOption Explicit\r\nPrivate strSQL As String\r\n\r\n"
                        L"Sub MakeSQL(lngA As Long, strB As String)\r\n    strSQL = \"SELECT * FROM T \"\r\n"
                        L"    If lngA > 0 Then\r\n"
                        L"        strSQL = strSQL & \"WHERE A = \" & lngA & \" AND B = '\" & strB & \"'\"\r\n"
                        L"    End If\r\nEnd Sub\r\n");
}

TEST_F(Host, The_SQL_Assistant_Shows_Copies_And_Switches_The_SQL_A_Procedure_Builds_And_Keeps_Its_Place) {
    std::string book = Copy_Sample();
    Add_SQL_Module(book);
    fs::create_directories(Drive() + "/home");
    int status = -1;
    // The cursor rests on the window (the focus tick gives the focus back to the editor otherwise).
    const std::string out = Run(book,
                                "goto SQL例 6 5\nwait 1500\nkey Ctrl+Shift+O\ntools\ntool Frm_SQLCp\ndesktop\n"
                                "mouse move 400 200\nwait 500\nkey Ctrl+N\ntool Frm_SQLCp\nkey Ctrl+V\nkey Ctrl+C\n"
                                "wait 1500\ngoto SQL例 3 1\nclick \"ﾒﾆｭｰ ﾊﾞｰ/編集(&E)/貼り付け(&P)\"\nshow SQL例 3 7\n"
                                "goto SQL例 2 1\nmouse click 40 40\nwait 500\nkey Ctrl+Shift+O\ntool Frm_SQLCp\nquit\n",
                                &status, false, "HOME='" + Drive() + "/home' ");
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("システム障害"), std::string::npos) << out;
    EXPECT_NE(out.find("  Frm_SQLCp  floating   ＳＱＬアシスタント ∞\n"), std::string::npos) << out;
    EXPECT_NE(out.find("      |     {#0000FF|SELECT} * {#0000FF|FROM} T \n"
                       "      | {#008000|--- If lngA > 0 Then}\n"
                       "      |         {#0000FF|WHERE} A = 0 {#0000FF|AND} B = '' {#0000A0|--> lngA, strB}\n"
                       "      | {#008000|--- End If}\n"),
              std::string::npos)
        << "view mode 0, the note in its colour: " << out;
    // The window of 713 x 467 pixels sits within a pixel of the middle: (1024 - 713) / 2 is 155.5
    // and (768 - 467) / 2 is 150.5.
    EXPECT_NE(out.find("\" ＳＱＬアシスタント ∞\" owner=10012 [156,150 713x467]"), std::string::npos)
        << "centred over the editor's 1024 x 768 window the first time: " << out;
    EXPECT_NE(out.find("{#0000FF|WHERE} A = {#0000A0 i u|lngA} {#0000FF|AND} B = '{#0000A0 i u|strB}'"),
              std::string::npos)
        << "view mode 1: " << out;
    EXPECT_NE(out.find("    3      SELECT * FROM T \n    4  --- If lngA > 0 Then\n"
                       "    5          WHERE A = 0 AND B = '' --> lngA, strB\n    6  --- End If\n"),
              std::string::npos)
        << "the copy pasted without a leading empty line: " << out;
    EXPECT_NE(out.find("      | {#008000|-- SQL関連文は定義されていません}\n"), std::string::npos) << out;
    // The place it had, in twips, at +0x594 (top) and +0x598 (left) of the settings.
    const std::string sys = Read(fs::path(Drive()) / "Users/user/AppData/Roaming/Quarn/ZunExl/VQ-Sys.PMR");
    // Four values of 4 bytes from 0x594 end at 0x5A4, so the file must be at least that long
    // before it is read there.
    ASSERT_GE(sys.size(), 0x5A4u);
    float geo[4];
    // Copies the bytes instead of casting a pointer into the string, since nothing promises that
    // this place is aligned for a float.
    std::memcpy(geo, sys.data() + 0x594, sizeof geo);
    // A pixel is 15 twips, so 150 and 156 pixels are stored as 2250 and 2340. The width 10695 is
    // 713 * 15. The height 7000 is no multiple of 15 and appears on the screen as 467 pixels.
    EXPECT_FLOAT_EQ(geo[0], 150 * 15);
    EXPECT_FLOAT_EQ(geo[1], 156 * 15);
    EXPECT_FLOAT_EQ(geo[2], 10695) << "the size it was given";
    EXPECT_FLOAT_EQ(geo[3], 7000);
}

TEST_F(Host, A_Pop_Up_Opened_By_Keys_Queued_Behind_A_Press_Stays_Open) {
    // The whole chord is queued at once soon after start, once the hook is on but before the toolbar
    // shows: handling the Ctrl press shows it, and its refresh pumps the rest of the chord, which opens
    // the window before that press is done.
    std::string book = Copy_Sample();
    Add_SQL_Module(book);
    fs::create_directories(Drive() + "/home");
    int status = -1;
    // The wait of 600 ms is the point here: it puts the chord between the start of the hook and
    // the first showing of the toolbar. The SQL assistant test before this one waits 1500 ms and
    // so meets a different order of events. A longer wait would let this test pass without testing
    // anything.
    const std::string out = Run(book, "goto SQL例 6 5\nwait 600\nkey Ctrl+Shift+O\ntools\nquit\n", &status, false,
                                "HOME='" + Drive() + "/home' ");
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("システム障害"), std::string::npos) << out;
    EXPECT_NE(out.find("  Frm_SQLCp  floating   ＳＱＬアシスタント ∞\n"), std::string::npos)
        << "the press that was being handled must not close the window its own chord opened: " << out;
}

// The files are written before the first session, so what appears in the editor must have been
// read at start-up. The template of VQ-Sta.PMR holds %UN and %CN, and the inserted line shows 山田
// and 売上システム there, the first and second field of VQ-Snp.txt.
TEST_F(Host, The_Snippet_Options_Are_Read_At_Start_Up_And_Stored_By_Their_Dialog) {
    std::string book = Copy_Sample();
    const fs::path data = fs::path(Drive()) / "Users/user/AppData/Roaming/Quarn/ZunExl";
    fs::create_directories(data);
    fs::create_directories(fs::path(Drive()) / "Snippets");
    fs::create_directories(Drive() + "/home");
    std::ofstream(fs::path(Drive()) / "Snippets/SnippetInfo.txt", std::ios::binary) << "";
    // The fields are separated by tabs: the two names, the snippet folder and a last number. The
    // bytes are kept in `opts` because pressing the setup button without a change has to write
    // exactly the same again.
    const std::string opts = vb::To_Cp932(L"山田\t売上システム\tC:\\Snippets\t0\r\n");
    std::ofstream(data / "VQ-Snp.txt", std::ios::binary) << opts;
    std::ofstream(data / "VQ-Sta.PMR", std::ios::binary) << vb::To_Cp932(L"署名#||||#' 作成者 %UN (%CN)\r\n");
    const std::string home = "HOME='" + Drive() + "/home' ";
    int status = -1;
    std::string out = Run(book,
                          "goto Main 19 1\nwait 500\nkey Ctrl+Shift+1\nshow Main 19 20\n"
                          "in Frm_SniOpt: press Frm_SniOpt.FBt_Setup\nkey Ctrl+Shift+I\nquit\n",
                          &status, false, home);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("   19  ' 作成者 山田 (売上システム)\n"), std::string::npos) << "the options were read at start-up: " << out;
    EXPECT_NE(out.find("pressed Frm_SniOpt.FBt_Setup\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("画面を表示できませんでした"), std::string::npos) << out;
    EXPECT_EQ(Read(data / "VQ-Snp.txt"), opts) << "stored again as it was read";

    // The same line with an empty folder. The dialog then asks for one and stays open, so the
    // script closes it with Escape, and the file must be as it was written here.
    std::ofstream(data / "VQ-Snp.txt", std::ios::binary) << vb::To_Cp932(L"山田\t売上システム\t\t0\r\n");
    out = Run(book,
              "goto Main 5 1\nwait 500\nin Frm_SniOpt: press Frm_SniOpt.FBt_Setup\nin Frm_SniOpt: key Escape\n"
              "key Ctrl+Shift+I\nquit\n",
              &status, false, home);
    EXPECT_NE(out.find("スニペットフォルダを選択してください。"), std::string::npos) << out;
    EXPECT_EQ(Read(data / "VQ-Snp.txt"), vb::To_Cp932(L"山田\t売上システム\t\t0\r\n")) << "nothing stored";
}

// The snippet assistant as a person uses it: Ctrl+K beside the caret, a folder opened and left, a
// search, the preview, a prompt filled and the snippet inserted; then the history by Ctrl+Shift+K and
// its hot key 3.
TEST_F(Host, The_Snippet_Assistant_Browses_Searches_Previews_And_Inserts_And_Its_History_Inserts_By_Hot_Key) {
    // Follows one snippet from the tree to the text and then a second one through the history. The
    // snippet files are prepared in the drive, and the expected history at the end is built from
    // the same three records, so their bytes must pass through the add-in unchanged.
    std::string book = Copy_Sample();
    const fs::path data = fs::path(Drive()) / "Users/user/AppData/Roaming/Quarn/ZunExl";
    fs::create_directories(data);
    fs::create_directories(fs::path(Drive()) / "Snippets");
    fs::create_directories(Drive() + "/home");
    // A record has six fields divided by |~f~f|: folder, key, title, comment, code and prompts;
    // |~n~n| stands for a line break in the code. A prompt such as <@?文言:開始> has a name and a
    // default. In the script End, two Backspaces and 終了 replace that default, and the inserted
    // line reads \"終了\".
    const std::wstring k1 = L"Snippets|~f~f|k1|~f~f|ログ出力|~f~f|ログを書く|~f~f|    Debug.Print \"<@?文言:開始>\" ' 記録|~f~f|<@?文言:開始>";
    const std::wstring k2 =
        L"Snippets\\Excel|~f~f|k2|~f~f|ループ|~f~f|繰り返し|~f~f|For i = 1 To <@?回数:10>|~n~n|Next i|~f~f|<@?回数:10>";
    // The mark in the middle divides this code in two. \"x = 1\" goes into the module, and what
    // follows goes to the clipboard, which the add-in reports in a message. The script queues
    // \"answer OK\" for it before the hot key. The prompts field is empty.
    const std::wstring k3 = L"Snippets\\Excel\\Range|~f~f|k3|~f~f|範囲コピー|~f~f||~f~f|    x = 1|~n~n|<@SET CLIPBOARD>|~n~n|clip|~f~f|";
    const fs::path master = fs::path(Drive()) / "Snippets/SnippetInfo.txt";
    std::ofstream(master, std::ios::binary) << vb::To_Cp932(k1 + L"\r\n" + k2 + L"\r\n" + k3 + L"\r\n");
    const auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(50);
    fs::last_write_time(master, stamp);
    std::ofstream(data / "VQ-Snp.txt", std::ios::binary) << vb::To_Cp932(L"山田\t売上システム\tC:\\Snippets\t0\r\n");
    // The history starts with k2 and k3. Inserting k1 puts it in front, so k3 is entry 3 when the
    // hot key is pressed. Using it moves it to the front in turn, which leaves k3, k1, k2.
    std::ofstream(data / "SnippetHist.txt", std::ios::binary) << vb::To_Cp932(k2 + L"\r\n" + k3 + L"\r\n");
    int status = -1;
    const std::string out = Run(book,
                                "goto Main 19 1\nwait 500\nkey Ctrl+K\ntools\ntool Frm_Snippet\ndesktop\n"
                                "key Down\nkey Enter\ntool Frm_Snippet\nkey Left\ntool Frm_Snippet\n"
                                "key Ctrl+K\ntype ログ\nkey Enter\nkey Down\nkey Ctrl+L\ntool Frm_Snippet\n"
                                "key Right\nkey End\nkey Backspace\nkey Backspace\ntype 終了\nkey Ctrl+Enter\n"
                                "show Main 19 21\ntools\n"
                                "key Ctrl+Shift+K\ntool Frm_Snippet\nanswer OK\nkey 3\nshow Main 19 23\n"
                                "click \"Code Window/スニペットアシスタント ∞ ...\"\ntool Frm_Snippet\nkey Escape\nquit\n",
                                &status, false, "HOME='" + Drive() + "/home' ");
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("システム障害"), std::string::npos) << out;
    EXPECT_NE(out.find("  Frm_Snippet  floating"), std::string::npos) << out;
    EXPECT_NE(out.find("  PictureBox FPc_Title(0) @0,28 206x19 [disabled]\n    Label FLb_Title(0) \"Snippets\""),
              std::string::npos)
        << "the root's title, not clickable: " << out;
    EXPECT_NE(out.find("          ログ出力 *\n          Excel\n"), std::string::npos) << "the root's tree: " << out;
    // The caret of line 19 stands at (28, 399) of the screen: the window 18 and 48 pixels off it.
    EXPECT_NE(out.find("\"VbFormWnd\" \"\" owner=10012 [46,447 540x93] visible popup layered key=FFFF00"), std::string::npos)
        << out;
    EXPECT_NE(out.find("    Label FLb_Title(1) \"Excel\" @8,2 30x15\n"), std::string::npos) << "one step down: " << out;
    EXPECT_NE(out.find("          ループ *\n          Range\n"), std::string::npos) << out;
    EXPECT_NE(out.find("          ログ出力\n          Excel *\n"), std::string::npos) << "Left: back, the folder selected: " << out;
    EXPECT_NE(out.find("        | {#FF0000|※ログを書く}\n"
                       "        |     Debug.Print \"{#0080C0|<@?文言:開始>}\" {#008000|' 記録}\n"),
              std::string::npos)
        << "the coloured preview of the one snippet found: " << out;
    EXPECT_NE(out.find("   19>     Call 初期化\n   20      Debug.Print \"終了\" ' 記録\n   21      Set 明細 = New Cls_売上明細\n"),
              std::string::npos)
        << "inserted below the caret line, the prompt filled: " << out;
    EXPECT_NE(out.find("          1 ログ出力 *\n          2 ループ\n          3 範囲コピー ★\n"), std::string::npos)
        << "the history, the snippet first: " << out;
    EXPECT_NE(out.find("クリップボードにコードをコピーしました。"), std::string::npos) << out;
    EXPECT_NE(out.find("   19>     Call 初期化\n   20      x = 1\n   21      Debug.Print \"終了\" ' 記録\n"), std::string::npos)
        << "entry 3 inserted by its hot key: " << out;
    EXPECT_NE(out.find("          1 範囲コピー ★ *\n          2 ログ出力\n"), std::string::npos)
        << "the context menu opens the window in the mode the keys left: " << out;
    const std::string hist = Read(data / "SnippetHist.txt");
    // Compares the whole file, so a doubled entry fails as well as a wrong order: an entry that is
    // used again has to move and not be added.
    EXPECT_EQ(hist, vb::To_Cp932(k3 + L"\r\n" + k1 + L"\r\n" + k2 + L"\r\n")) << "entry 3 first, then the snippet before";
}

// The search window as a person uses it: a word selected in the code window searched from the menu,
// the module scope chosen (the option searches again by itself), then the references of the
// procedure at the caret from the menu.
TEST_F(Host, The_Search_Window_Searches_A_Selection_A_Scope_Change_And_A_Procedures_References) {
    // The selection from column 10 to 14 covers the four characters of ログ出力 behind \"    Call \".
    // The first search runs over the project and counts 6 hits; with the module scope Main's one
    // call remains. The third listing comes from another menu entry, which takes the procedure at
    // the caret and needs no selection.
    std::string book = Copy_Sample();
    int status = -1;
    std::string out = Run(book,
                          "goto Main 11 1\n"
                          "select 11 10 11 14\n"
                          "mouse click 40 40 right\n"
                          "click \"Code Window/検索...(&1)\"\n"
                          "wait 500\n"
                          "tools\n"
                          "tool Frm_Search\n"
                          "press Frm_Search.FOp_Scope(1)\n"
                          "tool Frm_Search\n"
                          "goto ログ 6 12\n"
                          "click \"Code Window/参照文...(&2)\"\n"
                          "wait 500\n"
                          "tool Frm_Search\n"
                          "quit\n",
                          &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("システム障害"), std::string::npos) << out;
    EXPECT_NE(out.find("* Frm_Search  shown   売上管理 - Zun/Excel [情報検索]\n"), std::string::npos) << out;
    const size_t first = out.find("quillet> tool Frm_Search");
    const size_t second = out.find("quillet> tool Frm_Search", first + 1);
    const size_t third = out.find("quillet> tool Frm_Search", second + 1);
    ASSERT_NE(third, std::string::npos) << out;
    const std::string one = out.substr(first, second - first), two = out.substr(second, third - second),
                      three = out.substr(third);
    auto has = [](const std::string& part, const std::string& s) { return part.find(s) != std::string::npos; };
    EXPECT_TRUE(has(one, "TextBox FTx_SrcWd \"ログ出力\"")) << one;
    EXPECT_TRUE(has(one, "OptionButton FOp_SrcOp(1) (o)")) << "a procedure's name is searched whole: " << one;
    EXPECT_TRUE(has(one, "[pic] {#0080C0 i|初期化} {#008000 i|起動時の初期化}")) << one;
    EXPECT_TRUE(has(one, "[pic] {#804040 i|レポート}")) << "a public procedure is searched over the project: " << one;
    EXPECT_TRUE(has(one, "Label FLb_HitCn \"( 6 ) \"")) << one;
    EXPECT_TRUE(has(two, "OptionButton FOp_Scope(1) (o)")) << two;
    EXPECT_TRUE(has(two, "Label FLb_HitCn \"( 1 ) \"")) << "Main's call alone: " << two;
    // A new request goes into the last slot; the first keeps its result behind it.
    const size_t view = two.find("RichTextBox FRt_Result(10) @");
    ASSERT_NE(view, std::string::npos) << two;
    // Cuts the text of view 10 out of the listing, from its own heading to the next control. The
    // other views are printed as well, and view 1 still holds the project's hits, which would
    // spoil the check that no other module is shown.
    const std::string ten = two.substr(view, two.find("ListBox FLs_Result(10)") - view);
    EXPECT_TRUE(has(ten, "{#0080C0 i|初期化}")) << ten;
    EXPECT_FALSE(has(ten, "{#804040 i|レポート}")) << "module scope: " << ten;
    EXPECT_TRUE(has(two, "RichTextBox FRt_Result(1) @0,0 671x474 [hidden]")) << two;
    EXPECT_TRUE(has(three, "ComboBox FCx_Object \" プロシージャ参照文\"")) << three;
    for (const char* h : {"{#0080C0 i|初期化}", "{#0080C0 i|レポート出力}", "{#0080C0 i|Worksheet_Change}",
                          "{#0000A0 i u|ログ出力}(\"初期化: \" & アプリ名)"})
        EXPECT_TRUE(has(three, h)) << h << "\n" << three;
}

// Replace and undo as a person does them: a word searched, "文字列置換(&H)" with the replacement typed
// into the dialog and "実 行 (&S)", saved; then "置換の取消(&R)", saved: the folder is as it was.
TEST_F(Host, A_Replacement_Is_Saved_And_Its_Undo_Gives_The_Workbook_Back) {
    // The files are compared at the end with what they were before the session, so the undo has to
    // restore each of the six modules and save them again. The lines for Frm_Replace are queued
    // before the press that opens it, since the script waits while it is shown.
    std::string book = Copy_Sample();
    std::map<std::string, std::string> before;
    for (const auto& e : fs::directory_iterator(book)) before[e.path().filename().string()] = Read(e.path());
    int status = -1;
    std::string out = Run(book,
                          "goto Main 11 1\n"
                          "select 11 10 11 14\n"
                          "mouse click 40 40 right\n"
                          "click \"Code Window/検索...(&1)\"\n"
                          "wait 500\n"
                          "in Frm_Replace: press FTx_RepWd(0)\n"
                          "in Frm_Replace: type ログ記録\n"
                          "in Frm_Replace: press FBt_Start\n"
                          "press Frm_Search.FBt_Replace\n"
                          "save\n"
                          "show Main 11 11\n"
                          "press Frm_Search.FBt_Redo\n"
                          "save\n"
                          "show Main 11 11\n"
                          "quit\n",
                          &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("システム障害"), std::string::npos) << out;
    const size_t replaced = out.find("typed into Frm_Replace.FTx_RepWd(0): \"ログ記録\"");
    ASSERT_NE(replaced, std::string::npos) << out;
    EXPECT_NE(out.find("saved 6 module(s)", replaced), std::string::npos) << "the six modules that call it: " << out;
    // The position of the replaced line is used as the start of the next search, so the old text
    // must appear again after it and cannot be the one from the beginning of the session.
    const size_t first = out.find("   11>     Call ログ記録(\"初期化: \" & アプリ名)\n", replaced);
    EXPECT_NE(first, std::string::npos) << out;
    EXPECT_NE(out.find("   11>     Call ログ出力(\"初期化: \" & アプリ名)\n", first), std::string::npos) << out;
    for (const auto& [name, bytes] : before)
        EXPECT_EQ(Read(fs::path(book) / name), bytes) << name << ": undone and saved, the file is as it was";
}

// Undo without undo data only repeats the search: the window is shown as before, replace offered.
TEST_F(Host, Undo_Without_Undo_Data_Only_Repeats_The_Search) {
    // The undo button is disabled when there is nothing to undo, so the script uses its key,
    // Ctrl+R, which still arrives. The whole printed window must be the same before and after.
    std::string book = Copy_Sample();
    int status = -1;
    std::string out = Run(book,
                          "goto Main 11 1\n"
                          "select 11 10 11 14\n"
                          "mouse click 40 40 right\n"
                          "click \"Code Window/検索...(&1)\"\n"
                          "tool Frm_Search\n"
                          "wait 1000\n"
                          "key Ctrl+R\n"
                          "tool Frm_Search\n"
                          "quit\n",
                          &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("システム障害"), std::string::npos) << out;
    // The second listing is searched from the wait command on, which stands between the two. Each
    // piece ends at the next command, so the two can be compared as complete texts.
    const size_t a = out.find("quillet> tool Frm_Search\n"), w = out.find("quillet> wait 1000\n"),
                 b = out.find("quillet> tool Frm_Search\n", w), q = out.find("quillet> quit");
    ASSERT_TRUE(a != std::string::npos && w != std::string::npos && b != std::string::npos && q != std::string::npos)
        << out;
    const std::string before = out.substr(a, w - a), after = out.substr(b, q - b);
    EXPECT_NE(before.find("CommandButton FBt_Replace \"文字列置換(&H)\" @468,117 104x20\n"), std::string::npos) << before;
    EXPECT_NE(before.find("CommandButton FBt_Redo \"置換の取消(&R)\" @468,95 104x20 [disabled]\n"), std::string::npos)
        << before;
    EXPECT_NE(before.find("{#0000A0 i u|ログ出力}"), std::string::npos) << before;
    EXPECT_EQ(after, before) << "the view is unchanged";
}

TEST_F(Host, A_Font_And_Colour_Chosen_In_The_Options_Dialog_Are_Saved_And_Shown_Again_After_A_Restart) {
    // The dialog is opened twice in the first session. The first time nothing is queued and it
    // ends by its default button; the second time the queued lines pick a font and a colour and
    // save them. The second session proves that the values come from the file, because it shares
    // nothing else with the first.
    std::string book = Copy_Sample();
    const std::string home = "HOME='" + Drive() + "/home' ";
    fs::create_directories(Drive() + "/home");
    int status = -1;
    std::string first = Run(book,
                            "click \"Zun/Excelサポート/オプション設定...(&O)\"\n"
                            "answer font Consolas 12\n"
                            "answer colour 000080\n"
                            "in Frm_Option: press Frm_Option.FLx_Menu \"フォント指定\"\n"
                            "in Frm_Option: press Frm_Option.FLb_Font(2)\n"
                            "in Frm_Option: press Frm_Option.FLx_Menu \"共通の表示色\"\n"
                            "in Frm_Option: press Frm_Option.FLb_FntCl(7)\n"
                            "in Frm_Option: key Ctrl+S\n"
                            "click \"Zun/Excelサポート/オプション設定...(&O)\"\n"
                            "quit\n",
                            &status, false, home);
    EXPECT_EQ(status, 0) << first;
    EXPECT_EQ(first.find("システム障害"), std::string::npos) << first;
    // Without input the dialog shows its first page and ends by its default button.
    EXPECT_NE(first.find("form: Frm_Option \" Zun/Excel - オプション設定\" \"ウィンドウの背景色 / コードリストの行番号表示種別 /  全般 \" "
                         "-> 設定(&S)\n"),
              std::string::npos)
        << first;
    EXPECT_NE(first.find("pressed Frm_Option.FLb_FntCl(7)\n"), std::string::npos) << first;
    const std::string img = Read(fs::path(Drive()) / "Users/user/AppData/Roaming/Quarn/ZunExl/VQ-Sys.PMR");
    // The checks below read fixed places, so the size is checked first.
    ASSERT_EQ(img.size(), 7168u);
    // The colour 000080 was given as RRGGBB and is stored as red, green, blue and a zero byte. The
    // length 4 has to be passed because the text contains zero bytes, at which a plain literal
    // would end.
    EXPECT_EQ(img.substr(0x21C, 4), std::string("\x00\x00\x80\x00", 4)) << "the keyword colour";
    // The name takes 24 bytes, 12 characters in UTF-16, and is filled with blanks: the 8 of
    // Consolas and 4 more.
    EXPECT_EQ(vb::From_Utf16le(img.substr(0x1E8, 24)), L"Consolas    ") << "the code font";
    // The size is a 4-byte float with its lowest byte first: 0x41400000 is 12.0.
    EXPECT_EQ(img.substr(0x200, 4), std::string("\x00\x00\x40\x41", 4)) << "12 points";

    std::string second = Run(book,
                             "in Frm_Option: press Frm_Option.FLx_Menu \"共通の表示色\"\n"
                             "in Frm_Option: press Frm_Option.FLb_FntCl(7)\n"
                             "click \"Zun/Excelサポート/オプション設定...(&O)\"\n"
                             "quit\n",
                             &status, false, home);
    EXPECT_EQ(status, 0) << second;
    // No colour is queued this time, so the session tells that the dialog was shown and with which
    // colour it began. It is printed with blue first, so the saved 000080 appears as 800000.
    EXPECT_NE(second.find("box: colour dialog shown with no answer queued: initial colour 800000\n"), std::string::npos)
        << "the swatch shows the saved colour: " << second;
    EXPECT_NE(second.find("form: Frm_Option \" Zun/Excel - オプション設定\" \"対象"), std::string::npos) << second;
    EXPECT_NE(second.find(" / キーワード / "), std::string::npos) << "the labels of page 4: " << second;
}

}  // namespace

namespace {

// The reference chart as a person uses it on the sample: charted from two procedures, the second
// one's callers printed, a caller's node pressed (the code window goes to its calling line) and the
// origin button pressed; the per-project file keeps both charts in the history, newest first.
TEST_F(Host, The_Chart_Shows_The_Callers_Jumps_To_A_Call_And_Keeps_Its_History) {
    std::string book = Copy_Sample();
    int status = -1;
    const std::string open = "click \"Code Window/参照関係...(&4)\"\n";
    std::string out = Run(book,
                          "goto Main 19 5\n" + open + "goto 共通関数 18 5\n" + open +
                              "tool Frm_Chart\npress Frm_Chart.FTv_Chart \"　レポート出力 \"\nwhere\n"
                              "press Frm_Chart.FBt_SLine\nwhere\nquit\n",
                          &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("システム障害"), std::string::npos) << out;
    const size_t tree = out.find("TreeView FTv_Chart");
    ASSERT_NE(tree, std::string::npos) << out;
    const size_t charted = out.find("- 　金額表示", tree), caller = out.find("　レポート出力", tree);
    // The charted procedure must come before its caller in the tree. Both searches start at the
    // tree's heading, so the same names earlier in the session are not taken.
    EXPECT_TRUE(charted != std::string::npos && caller != std::string::npos && charted < caller)
        << "the callers of 金額表示: " << out;
    const size_t jump = out.find("quillet> where");
    ASSERT_NE(jump, std::string::npos) << out;
    EXPECT_NE(out.find("member: レポート出力", jump), std::string::npos) << "the caller's calling line: " << out;
    EXPECT_NE(out.find("caret: line 18, byte column 5", out.find("quillet> where", jump + 1)), std::string::npos)
        << "back at the origin: " << out;
    const std::wstring pmh = vb::From_Cp932(Read(fs::path(book) / u8"売上管理.PMH"));
    std::vector<std::wstring> h;
    // A match is a line break and the H, three characters, so the entry starts at at + 3. Its end
    // is looked for from at + 2, behind the line break the match begins with; searching from `at`
    // would find that one and give a negative length.
    for (size_t at = pmh.find(L"\r\nH"); at != std::wstring::npos; at = pmh.find(L"\r\nH", at + 1))
        h.push_back(pmh.substr(at + 3, pmh.find(L"\r\n", at + 2) - at - 3));
    // The whole list is compared: two entries, the later chart first.
    EXPECT_EQ(h, (std::vector<std::wstring>{L"共通関数\t金額表示\t2", L"Main\t集計実行\t2"}));
}

// The outline's procedure history across a restart: a second run on the same copy outlines one
// procedure, and Ctrl+L in the outline window lists the two procedures of the first run that no view
// shows now, newest first. The second wait outlasts the hook-switch timer the refresh restarts, so
// that F11 reaches the add-in.
TEST_F(Host, Ctrl_L_After_A_Restart_Lists_The_Earlier_Outlined_Procedures) {
    // The first session leaves three outlined procedures. The second outlines 集計実行 again, so it
    // has a view and is left out of the list, while 全角トリム, outlined last, must stand before ログ出力.
    std::string book = Copy_Sample();
    int status = -1;
    const std::string open = "click \"Code Window/コード制御構造...(&3)\"\n";
    std::string out = Run(book, "goto Main 18 1\n" + open + "goto ログ 7 1\n" + open + "goto 共通関数 5 1\n" + open + "quit\n",
                          &status);
    ASSERT_EQ(status, 0) << out;
    out = Run(book, "goto Main 18 1\n" + open + "goto Main 18 1\nwait 1000\nkey F11\nkey Ctrl+L\ntool Frm_Control\nquit\n",
              &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("システム障害"), std::string::npos) << out;
    const size_t lv = out.find("ListView FLv_DDLst");
    ASSERT_NE(lv, std::string::npos) << out;
    EXPECT_EQ(out.substr(lv, out.find('\n', lv) - lv).find("[hidden]"), std::string::npos) << out;
    const size_t first = out.find("全角トリム", lv), second = out.find("ログ出力", lv);
    EXPECT_TRUE(first != std::string::npos && second != std::string::npos && first < second) << out;
}

// Two searches, first for ログ出力 and then for 初期化, fill the view list and the word list. The echo
// lines put marks into the output, because the same window is printed three times and the marks
// are what the pieces are cut by.
TEST_F(Host, The_Search_Windows_Keys_Open_The_View_List_And_The_Word_List_And_Quit_Keeps_The_History) {
    std::string book = Copy_Sample();
    int status = -1;
    const std::string out = Run(book,
                                "goto Main 11 1\nselect 11 10 11 14\nmouse click 40 40 right\nclick \"Code Window/検索...(&1)\"\n"
                                "goto Main 19 1\nselect 19 10 19 13\nmouse click 40 40 right\nclick \"Code Window/検索...(&1)\"\n"
                                "wait 1000\npress Frm_Search.FTx_SrcWd\n"
                                "key Ctrl+P\ntool Frm_Search\necho ---hide\nkey Ctrl+P\ntool Frm_Search\n"
                                "echo ---words\nkey Ctrl+L\ntool Frm_Search\nquit\n",
                                &status);
    EXPECT_EQ(status, 0) << out;
    // Gives the text from the first `from` up to the next `to` behind it, or to the end when `to`
    // is missing. A missing `from` gives an empty text, so searches in it find nothing.
    const auto part = [&](const std::string& from, const std::string& to) {
        const size_t a = out.find(from);
        const size_t b = out.find(to, a == std::string::npos ? 0 : a);
        return a == std::string::npos ? std::string() : out.substr(a, b == std::string::npos ? std::string::npos : b - a);
    };
    const std::string shown = part("ListView FLv_Hstry", "ListView FLv_DDLst");
    EXPECT_EQ(shown.find("[hidden]"), std::string::npos) << out;
    EXPECT_LT(shown.find("初期化"), shown.find("ログ出力")) << "the newest search first\n" << shown;
    const std::string hidden = part("---hide", "---words");
    // 60 characters reach over the control's name and its place on the same line, where [hidden]
    // would stand, and leave out what is printed further down.
    EXPECT_NE(hidden.substr(hidden.find("ListView FLv_Hstry"), 60).find("[hidden]"), std::string::npos) << hidden;
    const std::string words = part("---words", "quillet> quit");
    const std::string ddl = words.substr(words.find("ListView FLv_DDLst"), 400);
    EXPECT_EQ(ddl.substr(0, ddl.find('\n')).find("[hidden]"), std::string::npos) << ddl;
    EXPECT_NE(ddl.find("初期化"), std::string::npos) << ddl;
    EXPECT_NE(ddl.find("ログ出力"), std::string::npos) << ddl;
    const std::wstring pmh = vb::From_Cp932(Read(fs::path(book) / u8"売上管理.PMH"));
    // In the project file a searched word is kept in a line that begins with T and a digit, closed
    // by a tab. Both words must be there after quit.
    EXPECT_NE(pmh.find(L"T0初期化\t"), std::wstring::npos) << "the history's entries are saved";
    EXPECT_NE(pmh.find(L"T0ログ出力\t"), std::wstring::npos);
}

// How many pixels of the picture have the colour.
long Count_Colour(const draw::Shot& s, win32::COLORREF c) {
    // Exact equality: a pixel blended at the edge of a letter does not count. That suits flat
    // areas such as a title bar or a selection.
    long n = 0;
    for (win32::COLORREF p : s.Px) n += p == c;
    return n;
}

// How many pixels are darker than mid grey: the ink of the texts.
long Count_Dark(const draw::Shot& s) {
    long n = 0;
    for (win32::COLORREF p : s.Px) n += (p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF) < 3 * 128;
    return n;
}

// Pictures of windows written by quillet on a copy of the sample: the editor's main window with its
// code window maximized, the add-in's message window while it waits for its answer, the reference
// chart and the outline, each read back and compared with what the session printed.
TEST_F(Host, The_Main_Window_The_Message_Window_The_Chart_And_The_Outline_Are_Written_As_Pictures) {
    const std::string d = Drive() + "/";
    const std::string book = Copy_Sample();
    int status = -1;
    const std::string out = Run(book,
        "goto Main 19 5\nmaximize\nselect 19 5 19 9\nshot main " + d + "main.png\n"
        "mouse down 40 40 right\nmouse up 40 40 right\n"
        "click \"Code Window/参照関係...(&4)\"\nshot Frm_Chart " + d + "chart.png\n"
        "click \"Code Window/コード制御構造...(&3)\"\nshot Frm_Control " + d + "outline.png\n"
        "in Frm_MsgBox: shot Frm_MsgBox " + d + "message.png\nanswer いいえ(&N)\nclick \"Zun/Excel/プロジェクト情報取得\"\n"
        "expect error shot Frm_Nothing " + d + "none.png\nquit\n", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("システム障害"), std::string::npos) << out;
    struct Case {
        const char* printed;  // the file and the size the session printed
        bool titled;          // the window has a title bar (the message window has none: border style 0)
    };
    // `printed` serves twice: as the text to find in the output and, cut at its blank, as the
    // file's name. The two entries without a size still need the trailing blank for that cut.
    for (const Case& c : {Case{"main.png 1024x768", true}, Case{"chart.png ", true}, Case{"outline.png ", true},
                          Case{"message.png 392x149", false}}) {
        EXPECT_NE(out.find("shot: " + d + c.printed), std::string::npos) << c.printed << "\n" << out;
        const std::string name = std::string(c.printed).substr(0, std::string(c.printed).find(' '));
        const draw::Shot s = draw::Read_Png(d + name);
        ASSERT_GT(s.Width, 100) << name << " opens as a PNG picture";
        EXPECT_GT(Count_Dark(s), 200) << name << " shows text";
        // Both caption colours are added because a window may have been active or not when its
        // picture was taken. More than 1000 such pixels are asked for, far more than stray ones
        // would give, and none at all for the window without a title bar.
        const long caption = Count_Colour(s, win32::GetSysColor(win32::COLOR_ACTIVECAPTION)) +
                             Count_Colour(s, win32::GetSysColor(win32::COLOR_INACTIVECAPTION));
        if (c.titled) EXPECT_GT(caption, 1000) << name << " has its title bar";
        else EXPECT_EQ(caption, 0) << name << " has no title bar";
    }
    const draw::Shot main = draw::Read_Png(d + "main.png");
    EXPECT_GT(Count_Colour(main, win32::GetSysColor(win32::COLOR_HIGHLIGHT)), 40) << "the selection in the code window";
    EXPECT_NE(out.find("error: no window \"Frm_Nothing\" is shown"), std::string::npos) << out;
    // A picture of an unknown window is refused before a file is created.
    EXPECT_FALSE(fs::exists(d + "none.png"));
}

}  // namespace

// The variables and constants window on a copy of the sample: the list follows the caret and the
// filter box, the details of the row at the caret, the declaration jump and the return, the usage
// search handed to the search window.
namespace {

using qh::Value_Part;

// Prints the window four times: for 集計実行, after the caret went to ログ出力, with the filter 税率, and
// with the filter emptied by two Backspaces. Key Down follows the goto so that the caret also
// moves by a key before the list is read.
TEST_F(Host, The_Variables_Window_List_Follows_The_Caret_And_The_Filter_Box) {
    int status = -1;
    const std::string out = Run(Copy_Sample(),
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
        "quit\n", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("システム障害"), std::string::npos) << out;
    EXPECT_NE(out.find("* Frm_Value  shown   売上管理 - Zun/Excel [変数・定数定義]\n"), std::string::npos) << out;
    // The third argument of Value_Part counts the runs of the command from 0, so adding another
    // `tool Frm_Value` to the script shifts the numbers behind it.
    const std::string first = Value_Part(out, "tool Frm_Value"), moved = Value_Part(out, "tool Frm_Value", 1),
                      filtered = Value_Part(out, "tool Frm_Value", 2), back = Value_Part(out, "tool Frm_Value", 3);
    for (const char* row : {">  明細 | Value |  | Cls_売上明細 | Main |", "   合計 | Value |  | Currency |",
                            "   アプリ名 | Const | ◎ |", "   m初期化済 | Value | ○ | Boolean |",
                            "   税率 | Const | ◎ | Double=0.1 |", "   開始行 | Const | ◎ | Long=2 |"})
        EXPECT_NE(first.find(row), std::string::npos) << row << "\n" << first;
    EXPECT_EQ(out.find("Error 438"), std::string::npos) << "the caret follow reads the base by name";
    // The list after the move and the one after the filter was emptied must hold the same rows.
    // The local variable 明細 belongs to 集計実行, so its absence shows that the list was made anew and
    // not added to.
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

TEST_F(Host, The_Variables_Window_Shows_The_Caret_Words_Details_Jumps_To_Its_Declaration_Returns_And_Searches_Its_Uses) {
    int status = -1;
    const std::string out = Run(Copy_Sample(),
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
        "quit\n", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("システム障害"), std::string::npos) << out;
    const std::string shown = Value_Part(out, "tool Frm_Value");
    EXPECT_NE(shown.find(">  合計 | Value |  | Currency |"), std::string::npos) << shown;
    for (const char* row : {"  名称 | 合計\n", "  型 | Currency\n", "  スコープ | Local\n", "  定義文 | Dim 合計 As Currency\n",
                            "  定義モジュール | Main\n"})
        EXPECT_NE(shown.find(row), std::string::npos) << row << "\n" << shown;
    EXPECT_NE(Value_Part(out, "where").find("caret: line 18,"), std::string::npos) << out;
    EXPECT_NE(Value_Part(out, "where", 1).find("caret: line 24,"), std::string::npos) << "back where the list was made\n" << out;
    EXPECT_NE(Value_Part(out, "tools").find("* Frm_Search  shown"), std::string::npos) << out;
    const std::string search = Value_Part(out, "tool Frm_Search");
    EXPECT_NE(search.find("TextBox FTx_SrcWd \"合計\""), std::string::npos) << search;
    for (const char* hit : {"集計実行\t0001800\t    Dim 合計 As Currency", "集計実行\t0002200\t    合計 = 明細.合計金額(",
                            "集計実行\t0002400\t    Call レポート出力(明細, 合計)"})
        EXPECT_NE(search.find(hit), std::string::npos) << hit << "\n" << search;
    // For a user-defined type the lower list has other columns, its members with their types, so
    // the headings are checked along with the rows.
    const std::string type = Value_Part(out, "tool Frm_Value", 1);
    EXPECT_NE(type.find("# 名称 | 型 | コメント"), std::string::npos) << "the members of a Type\n" << type;
    for (const char* row : {">  売上行 | Type |  | \n", "   数量 | Long |  | \n", "   区分 | 売上区分 |  | \n"})
        EXPECT_NE(type.find(row), std::string::npos) << row << "\n" << type;
}

// The project scope chosen again after a kind put the scope back on the procedure: the second click
// chooses the project, and the search that follows runs over it.
TEST_F(Host, A_Scope_Chosen_Again_After_The_Kind_Put_It_Back_Searches_The_Project) {
    // The project scope is pressed, then the second kind puts the scope back on the procedure, and
    // the project is pressed once more. The button had been the last one pressed, so a window that
    // ignored a repeated choice would leave the procedure scope in place.
    int status = -1;
    const std::string out = Run(Copy_Sample(),
        "goto Main 11 1\n"
        "click \"Code Window/検索...(&1)\"\n"
        "wait 500\n"
        "press Frm_Search.FCx_Object 未使用変数定義文\n"
        "press Frm_Search.FOp_Scope(2)\n"
        "press Frm_Search.FCx_Object 未使用引数\n"
        "tool Frm_Search\n"
        "press Frm_Search.FOp_Scope(2)\n"
        "tool Frm_Search\n"
        "quit\n", &status);
    EXPECT_EQ(status, 0) << out;
    const std::string back = Value_Part(out, "tool Frm_Search"), again = Value_Part(out, "tool Frm_Search", 1);
    EXPECT_NE(back.find("OptionButton FOp_Scope(0) (o)"), std::string::npos) << "the kind's default scope\n" << back;
    EXPECT_NE(again.find("OptionButton FOp_Scope(2) (o)"), std::string::npos) << again;
    // The option button alone could be right while the search ran with the old scope. The heading
    // of the result says what was really searched, so both its old and its new wording are
    // checked.
    EXPECT_EQ(again.find("［検索範囲］ プロシージャ"), std::string::npos) << again;
    EXPECT_NE(again.find("［検索範囲］ プロジェクト"), std::string::npos) << "the search ran over the project\n" << again;
}

// The first registration after the workbook opens counts: both procedures are in the history.
TEST_F(Host, The_First_Registration_After_The_Workbook_Opens_Is_Kept) {
    // 集計実行 is registered before anything else has been recorded, then ログ出力, and the history window
    // is opened after both. `first` and `last` name the order in time, so `last` must have the
    // smaller position.
    int status = -1;
    const std::string out = Run(Copy_Sample(),
        "goto Main 19 5\n"
        "wait 500\n"
        "click \"Zun/Excel/変更履歴登録\"\n"
        "goto ログ 8 5\n"
        "wait 500\n"
        "click \"Zun/Excel/変更履歴登録\"\n"
        "click \"Zun/Excel/プロシージャ変更履歴...\"\n"
        "tool Frm_Move\n"
        "quit\n", &status);
    EXPECT_EQ(status, 0) << out;
    const std::string his = Value_Part(out, "tool Frm_Move");
    const size_t last = his.find("ログ出力  |"), first = his.find("集計実行  |");
    EXPECT_NE(last, std::string::npos) << his;
    EXPECT_NE(first, std::string::npos) << "the first registration\n" << his;
    EXPECT_LT(last, first) << "the newest first\n" << his;
}

// `clipboard` shows what a copy of the add-in put on the clipboard, line by line.
TEST_F(Host, The_Clipboard_Command_Prints_What_The_Add_In_Copied) {
    // The clipboard is printed before and after the copy. The first answer is compared whole,
    // which proves that what is seen later comes from the add-in and was not there at the start.
    int status = -1;
    const std::string out = Run(Copy_Sample(),
        "clipboard\n"
        "goto Cls_売上明細 5 3\n"
        "wait 500\n"
        "key Ctrl+Shift+P\n"
        "clipboard\n"
        "quit\n", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(Value_Part(out, "clipboard"), "quillet> clipboard\nthe clipboard holds no text\n") << out;
    const std::string copied = Value_Part(out, "clipboard", 1);
    // The text is printed with a bar before each line, which makes its empty first line visible.
    // The number of lines in the heading counts that one as well.
    EXPECT_NE(copied.find("the clipboard holds text of 10 line(s):\n  | \n  | ' m件数を通知\n"
                          "  | Public Property Get pm件数() As Long\n  |     pm件数 = m件数\n"),
              std::string::npos) << copied;
    EXPECT_EQ(copied.find("rich text"), std::string::npos) << copied;
}

}  // namespace
