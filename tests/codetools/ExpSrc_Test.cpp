// The external command dialog: the stored value, the input checks, the placeholders filled in and the
// program start recorded (never a shell), failed starts, the folder comparison's outcomes, the folder
// pickers and the copy of the comparison window's folder.
#include "codetools/Frm_ExpSrc.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "codetools/Frm_Diff.h"
#include "core/Mod_Main_Sta.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/List_Box.h"
#include "platform/win32/Win_Proc.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Str.h"
#include "tests/codetools/Cdt_Env.h"
#include "toolwin/Mod_Form_SFn.h"

namespace {

using V = std::vector<std::wstring>;

// Runs the modal dialog from a test: a handler plays the user while the opening call waits.
// Program starts are only recorded and can be counted.
class ExpSrc : public ct::Cdt_Env {
protected:
    void SetUp() override {
        ct::Cdt_Env::SetUp();
        // The stored command is global and fills the dialog at opening, so a value left by another
        // test would change what this one sees.
        Mod_Main::MMn_ExpCmd.clear();
        win32::sim::Clear_Shown();
        vb::Fso::CreateFolder(L"C:\\A");
        vb::Fso::CreateFolder(L"C:\\B");
    }
    void TearDown() override {
        // Cleared here as well, since a test that stops early leaves its handler set, and that
        // handler refers to locals that are gone. A forced start failure is lifted for the same
        // reason.
        forms::Set_Modal_Answer(nullptr);
        win32::sim::Fail_Process_Start(0);
        ct::Cdt_Env::TearDown();
    }
    // Opens the dialog as the comparison window's button does; `act` works in it, then 閉じる.
    void Run(const std::function<void(Frm_ExpSrc&)>& act) {
        bool done = false;
        forms::Set_Modal_Answer([&](forms::Form& f) {
            // Declines other forms, and this one a second time, so act runs at most once per call.
            if (f.Name() != L"Frm_ExpSrc" || done) return false;
            done = true;
            act(static_cast<Frm_ExpSrc&>(f));
            // Closes the dialog after the work; the call that opened it can only return then.
            static_cast<Frm_ExpSrc&>(f).FBt_Cancel_Click();
            return true;
        });
        Mod_Form::Exc_SFn_Frm(L"Frm_ExpSrc", nullptr);
        EXPECT_TRUE(done) << "the dialog came up";
        EXPECT_FALSE(Mod_Main::MMn_BsyFlg);
    }
    // Writes straight into the labels, past the folder picker and its checks. This allows paths
    // such as C:\A"x that no picker would return.
    static void Fill(Frm_ExpSrc& f, const std::wstring& fd1, const std::wstring& fd2, const std::wstring& cmd) {
        f.FLb_ExPFl(0).Caption(fd1);
        f.FLb_ExPFl(1).Caption(fd2);
        f.FTx_Shell->Text(cmd);
    }
    static V List(const Frm_ExpSrc& f) {
        V out;
        for (long i = 0; i < f.FCx_MdlNm->ListCount(); ++i) out.push_back(f.FCx_MdlNm->List(i));
        return out;
    }
    static size_t Starts() { return win32::sim::Processes().size(); }
};

TEST_F(ExpSrc, The_Stored_Value_Fills_The_Dialog_Only_With_Three_Fields) {
    struct Case {
        // The value is folder 1, folder 2 and the command, separated by tabs. Exactly two tabs
        // make it valid: the first case is taken with the blanks around each field trimmed, while
        // one tab or three leave the whole dialog empty.
        const wchar_t *stored, *fd1, *fd2, *cmd;
    } cases[] = {
        {L" C:\\A \t C:\\B\t tool.exe %1 %2 ", L"C:\\A", L"C:\\B", L"tool.exe %1 %2"},
        {L"C:\\A\ttool.exe", L"", L"", L""},
        {L"C:\\A\tC:\\B\tx\ty", L"", L"", L""},
    };
    for (const Case& c : cases) {
        Mod_Main::MMn_ExpCmd = c.stored;
        V got;
        Run([&](Frm_ExpSrc& f) {
            got = {f.FLb_ExPFl(0).Caption(), f.FLb_ExPFl(1).Caption(), f.FTx_Shell->Text(), f.FLb_Guide->Caption()};
            EXPECT_EQ(f.Caption(), L" コマンド実行");
            EXPECT_FALSE(f.FCx_MdlNm->Enabled());
        });
        EXPECT_EQ(got, (V{c.fd1, c.fd2, c.cmd, L""})) << vb::To_Utf8(c.stored);
        EXPECT_EQ(Starts(), 0u) << "a stored command only waits in the box";
    }
}

TEST_F(ExpSrc, Input_Checks_Refuse_Before_Anything_Starts) {
    struct Case {
        // A folder is asked for only if its placeholder occurs in the command: %1 needs folder 1,
        // %2 folder 2 and %F a chosen file. The last case is refused because a quote inside the
        // folder name would end the quoted argument too early.
        const wchar_t *fd1, *fd2, *cmd, *box;
    } cases[] = {
        {L"C:\\A", L"C:\\B", L"   ", L"コマンドを指定してください。    "},
        {L"", L"C:\\B", L"tool %1", L"フォルダ１を指定してください。    "},
        {L"C:\\A", L"", L"tool %1 %2", L"フォルダ２を指定してください。    "},
        {L"C:\\A", L"C:\\B", L"tool %F", L"ファイル名を選択してください。    "},
        {L"C:\\A\"x", L"C:\\B", L"tool \"%1\"",
         L"フォルダ名またはファイル名に「\"」が含まれているため、コマンドを実行できません。    "},
    };
    for (const Case& c : cases) {
        win32::sim::Clear_Shown();
        win32::sim::Answer_Message_Box(win32::IDOK);
        Run([&](Frm_ExpSrc& f) {
            Fill(f, c.fd1, c.fd2, c.cmd);
            f.FBt_Start_Click();
        });
        EXPECT_EQ(Boxes(), V{c.box}) << vb::To_Utf8(c.cmd);
        EXPECT_EQ(Starts(), 0u) << vb::To_Utf8(c.cmd);
        // A refused command is not remembered either.
        EXPECT_EQ(Mod_Main::MMn_ExpCmd, L"");
    }
}

TEST_F(ExpSrc, The_Filled_Line_Starts_As_A_Program_In_A_Focused_Normal_Window_And_Is_Kept) {
    struct Case {
        // The first case starts without folders because no placeholder needs one. In the third,
        // folder 1 itself contains "%2" and must stay as it is: filled-in text is not searched
        // again, or C:\x%2 would turn into C:\xC:\y%F. In the fourth, "& del" is just further
        // arguments, as no shell reads the line.
        const wchar_t *fd1, *fd2, *cmd, *line;
    } cases[] = {
        {L"", L"", L"tool.exe /x", L"tool.exe /x"},
        {L"C:\\A B", L"C:\\B", L"tool.exe \"%1\" %2 %1", L"tool.exe \"C:\\A B\" C:\\B C:\\A B"},
        {L"C:\\x%2", L"C:\\y%F", L"tool.exe %1 %2", L"tool.exe C:\\x%2 C:\\y%F"},
        {L"C:\\A", L"C:\\B", L"tool.exe %1 & del %2", L"tool.exe C:\\A & del C:\\B"},
    };
    for (const Case& c : cases) {
        // The records add up over the cases, so each case compares with the count before it.
        const size_t before = Starts();
        Run([&](Frm_ExpSrc& f) {
            Fill(f, c.fd1, c.fd2, c.cmd);
            f.FBt_Start_Click();
        });
        ASSERT_EQ(Starts(), before + 1) << vb::To_Utf8(c.cmd);
        const auto& rec = win32::sim::Processes().back();
        EXPECT_EQ(rec.how, L"CreateProcessA") << "a program of its own, no command shell";
        EXPECT_EQ(rec.command, c.line);
        EXPECT_EQ(rec.program, L"tool.exe");
        EXPECT_EQ(rec.show, 1) << "a normal window";
        EXPECT_TRUE(rec.started);
        // The command is kept as typed, with its placeholders, and not as the filled line. It can
        // then be used again with other folders.
        EXPECT_EQ(Mod_Main::MMn_ExpCmd, std::wstring(c.fd1) + L"\t" + c.fd2 + L"\t" + c.cmd);
        EXPECT_TRUE(Boxes().empty());
    }
}

TEST_F(ExpSrc, A_Failed_Start_Says_Why_And_Keeps_The_Stored_Command) {
    // A recognisable value, so that the check after each failure would notice both an overwritten
    // and an emptied one.
    Mod_Main::MMn_ExpCmd = L"C:\\A\tC:\\B\tkept.exe";
    // The box shows each "|" as a line break.
    const std::wstring tail = L"プログラムがインストールされているか、またパラメータが正しいか確認してください。    \r\n";
    // Two kinds of failure that must look the same to the user: a program path that does not
    // exist, and an existing program name whose start is made to fail. Folder 1 for the "%1" comes
    // from the stored value.
    for (int how = 0; how < 2; ++how) {
        win32::sim::Clear_Shown();
        win32::sim::Answer_Message_Box(win32::IDOK);
        if (how == 1) win32::sim::Fail_Process_Start(1);
        Run([&](Frm_ExpSrc& f) {
            f.FTx_Shell->Text(how == 0 ? L"C:\\Tools\\missing.exe %1" : L"tool.exe");
            f.FBt_Start_Click();
        });
        EXPECT_EQ(Boxes(), V{L"シェルの実行に失敗しました。(Code=2)    \r\n" + tail}) << how;
        EXPECT_EQ(Mod_Main::MMn_ExpCmd, L"C:\\A\tC:\\B\tkept.exe");
    }
}

TEST_F(ExpSrc, The_Folder_Comparison_Lists_The_Ordinary_Files_That_Differ) {
    const auto put = [](const std::wstring& path, const std::wstring& text) { vb::Write_Ansi(path, text); };
    // Both folders are deleted and made again before each case, so files and attributes of one
    // case cannot reach the next.
    const auto reset = [] {
        for (const wchar_t* d : {L"C:\\A", L"C:\\B"}) {
            vb::Fso::DeleteFolder(d);
            vb::Fso::CreateFolder(d);
        }
    };
    // A null box means that no message is expected and no reply is prepared. The list is then the
    // result.
    struct Case {
        const char* name;
        std::function<void()> make;
        const wchar_t* box;
        V list;
    } cases[] = {
        {"folder 1 holds only a sub-folder", [] { vb::Fso::CreateFolder(L"C:\\A\\Sub"); },
         L"フォルダ１にファイルが登録されていません。    ", {}},
        {"a file in folder 1 only", [&] { put(L"C:\\A\\a.bas", L"1"); }, L"フォルダ２に名前が一致するファイルがありません。    ", {}},
        {"equal files", [&] { put(L"C:\\A\\a.bas", L"1"); put(L"C:\\B\\a.bas", L"1"); },
         L"指定されたフォルダ内に差異のあるファイルはありませんでした。    ", {}},
        {"hidden and system files are left out",
         [&] {
             put(L"C:\\A\\h.bas", L"1");
             put(L"C:\\B\\h.bas", L"2");
             // Hidden in folder 1 here, and a system file in folder 2 below: the attribute on
             // either side is enough to leave the pair out.
             vb::Fso::SetAttributes(L"C:\\A\\h.bas", vb::Fso::Hidden);
             put(L"C:\\A\\s.bas", L"1");
             put(L"C:\\B\\s.bas", L"2");
             vb::Fso::SetAttributes(L"C:\\B\\s.bas", vb::Fso::System);
             // An equal pair of ordinary files. With it something remains to compare, so the
             // message is the one for no differences and not the one for no matching names.
             put(L"C:\\A\\e.bas", L"1");
             put(L"C:\\B\\e.bas", L"1");
         },
         L"指定されたフォルダ内に差異のあるファイルはありませんでした。    ", {}},
        {"differing files in the listing's order",
         [&] {
             // b.cls is written before a.bas but listed after it, so the order is not that of
             // creation. c.frm is equal and d.bas exists only in folder 2, so neither appears.
             put(L"C:\\A\\b.cls", L"x\r\n");
             put(L"C:\\B\\b.cls", L"x\r\ny\r\n");
             put(L"C:\\A\\a.bas", L"1");
             put(L"C:\\B\\a.bas", L"2");
             put(L"C:\\A\\c.frm", L"same");
             put(L"C:\\B\\c.frm", L"same");
             put(L"C:\\B\\d.bas", L"only 2");
         },
         nullptr, {L"a.bas", L"b.cls"}},
    };
    for (const Case& c : cases) {
        reset();
        c.make();
        win32::sim::Clear_Shown();
        if (c.box) win32::sim::Answer_Message_Box(win32::IDOK);
        V list;
        bool enabled = false;
        std::wstring chosen, guide;
        Run([&](Frm_ExpSrc& f) {
            // Left over from an earlier comparison, as it were. It must be gone in every case,
            // also where nothing is found.
            f.FCx_MdlNm->AddItem(L"old");
            Fill(f, L"C:\\A", L"C:\\B", L"tool");
            f.FBt_Check_Click();
            list = List(f);
            enabled = f.FCx_MdlNm->Enabled();
            chosen = f.FCx_MdlNm->Text();
            guide = f.FLb_Guide->Caption();
        });
        EXPECT_EQ(Boxes(), c.box ? V{c.box} : V{}) << c.name;
        EXPECT_EQ(list, c.list) << c.name;
        EXPECT_EQ(enabled, !c.list.empty()) << c.name;
        // The first differing file is chosen at once, so a command with %F can be run without a
        // further step.
        EXPECT_EQ(chosen, c.list.empty() ? L"" : c.list[0]) << c.name;
        EXPECT_EQ(guide, L"") << c.name;
    }
}

TEST_F(ExpSrc, The_Comparison_Checks_Its_Folders_First) {
    struct Case {
        const wchar_t *fd1, *fd2, *box;
    } cases[] = {
        {L"", L"", L"フォルダを指定してください。。    "},
        {L"C:\\A", L"C:\\A", L"同じフォルダが選択されています。    "},
        {L"C:\\Gone", L"C:\\B", L"フォルダ１が見つかりません。    "},
        {L"C:\\A", L"C:\\Gone", L"フォルダ２が見つかりません。    "},
    };
    for (const Case& c : cases) {
        win32::sim::Clear_Shown();
        win32::sim::Answer_Message_Box(win32::IDOK);
        V list;
        Run([&](Frm_ExpSrc& f) {
            // Unlike a comparison that runs, a check that fails here leaves the list as it was,
            // which this entry shows.
            f.FCx_MdlNm->AddItem(L"kept");
            Fill(f, c.fd1, c.fd2, L"");
            f.FBt_Check_Click();
            list = List(f);
        });
        EXPECT_EQ(Boxes(), V{c.box});
        EXPECT_EQ(list, V{L"kept"}) << "nothing else happens";
    }
}

TEST_F(ExpSrc, Pickers_Refuse_The_Other_Folder_And_Every_Change_Empties_And_Disables_The_List) {
    vb::Write_Ansi(L"C:\\A\\a.bas", L"1");
    vb::Write_Ansi(L"C:\\B\\a.bas", L"2");
    vb::Fso::CreateFolder(L"C:\\C");
    V seen;
    Run([&](Frm_ExpSrc& f) {
        Fill(f, L"C:\\A", L"C:\\B", L"tool %F");
        f.FBt_Check_Click();
        // A failed ASSERT leaves only this lambda. Run() still closes the dialog, so the test does
        // not hang in it.
        ASSERT_EQ(List(f), V{L"a.bas"});
        win32::sim::Answer_Folder(L"C:\\A");
        win32::sim::Answer_Message_Box(win32::IDOK);
        // The folder picked for side 2 is already folder 1. It is refused: C:\B stays and the one
        // entry remains, but the list is disabled, giving "C:\B|1|off".
        f.FBt_SelCf_Click(1);
        seen.push_back(f.FLb_ExPFl(1).Caption() + L"|" + std::to_wstring(f.FCx_MdlNm->ListCount()) + L"|" +
                       (f.FCx_MdlNm->Enabled() ? L"on" : L"off"));
        // Compares again to enable the list, so that the next pick has an enabled, filled list to
        // clear.
        f.FBt_Check_Click();
        win32::sim::Answer_Folder(L"C:\\C");
        f.FBt_SelCf_Click(1);
        // A folder that is accepted makes the listed names out of date, so the list is both
        // emptied and disabled.
        seen.push_back(f.FLb_ExPFl(1).Caption() + L"|" + std::to_wstring(f.FCx_MdlNm->ListCount()) + L"|" +
                       (f.FCx_MdlNm->Enabled() ? L"on" : L"off"));
    });
    EXPECT_EQ(seen, (V{L"C:\\B|1|off", L"C:\\C|0|off"}));
    V titles;
    // Message boxes are recorded in the same list, so only the folder pickers are kept here.
    for (const auto& b : win32::sim::Shown_Boxes())
        if (b.kind == win32::sim::Dlg::Folder) titles.push_back(b.text);
    EXPECT_EQ(titles, (V{L"選択対象 ： フォルダ2", L"選択対象 ： フォルダ2"}));
    EXPECT_NE(std::find(Boxes().begin(), Boxes().end(), L"同一のフォルダが選択されました。    "), Boxes().end());
}

TEST_F(ExpSrc, Ctrl_R_Copies_The_Comparison_Folder_Empties_The_List_And_Starts_Nothing) {
    vb::Write_Ansi(L"C:\\A\\a.bas", L"1");
    vb::Write_Ansi(L"C:\\B\\a.bas", L"2");
    // The comparison window has to be open, since the folder is copied from its label. The path
    // need not exist.
    Frm_Diff& d = Open<Frm_Diff>();
    d.FLb_ValFl->Caption(L"C:\\Snap\\x");
    V seen;
    bool done = false;
    // A handler of its own instead of Run(), because the dialog is to be opened by the comparison
    // window's key. It must be set beforehand, as the dialog runs and closes within that key
    // press.
    forms::Set_Modal_Answer([&](forms::Form& f) {
        if (f.Name() != L"Frm_ExpSrc" || done) return false;
        done = true;
        auto& e = static_cast<Frm_ExpSrc&>(f);
        // A command with %F and a filled list, so all is ready to run and a stray press of the run
        // button would be recorded as a start.
        Fill(e, L"C:\\A", L"C:\\B", L"tool %F");
        e.FBt_Check_Click();
        win32::sim::Press_Chord(L"Alt+R");
        seen = {e.FLb_ExPFl(0).Caption(), std::to_wstring(e.FCx_MdlNm->ListCount()), e.FCx_MdlNm->Enabled() ? L"on" : L"off"};
        e.FBt_Cancel_Click();
        return true;
    });
    win32::sim::Press_Chord(L"Ctrl+S");  // the comparison window's external-command key
    EXPECT_TRUE(done);
    EXPECT_EQ(seen, (V{L"C:\\Snap\\x", L"0", L"off"}));
    EXPECT_EQ(Starts(), 0u) << "Alt+R does not also press the run button";
}

}  // namespace
