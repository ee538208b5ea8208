// The snippet options: read at start-up and by the dialog from "VQ-Snp.txt", checked, and stored by
// the dialog " スニペットオプション".
#include <functional>

#include "assist/Frm_SniOpt.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "tests/assist/Ast_Fixture.h"
#include "toolwin/Mod_FormS.h"

namespace {

// Starts the tests with a data folder for the option file and a snippet folder that has an index,
// so a test spoils just the condition it is about.
class Snp_Opt : public qs::Ast_Fixture {
protected:
    void SetUp() override {
        qs::Ast_Fixture::SetUp();
        Open(L"Sub Main()\nEnd Sub\n");
        Caret(*bk, L"Module1", 1);
        Mod_Main::MMn_DatFdr = L"C:\\Data";
        if (!vb::Fso::FolderExists(L"C:\\Data")) vb::Fso::CreateFolder(L"C:\\Data");
        vb::Fso::CreateFolder(L"C:\\Snippets");
        // An empty index will do, since completeness asks whether the file is there and not what
        // it holds.
        vb::Write_Ansi(L"C:\\Snippets\\SnippetInfo.txt", L"");
    }
    static void Opt_File(const std::wstring& text) { vb::Write_Ansi(L"C:\\Data\\VQ-Snp.txt", text); }
    // Raw bytes, so that the encoding and the line end are compared along with the text.
    static std::string Opt_Bytes() { return vb::Read_All_Bytes(L"C:\\Data\\VQ-Snp.txt"); }
    static std::vector<std::wstring> Globals() {
        using namespace Mod_Main;
        // In the order of the file's tab-separated fields, so an expected list reads like the
        // stored line.
        return {MMn_UsrNm, MMn_CmpNm, MMn_SnpFdr, MMn_SnpIdt};
    }
    // Opens the dialog as Ctrl+Shift+I does and runs `act` on it inside its modal loop.
    static void Dialog(std::function<void(Frm_SniOpt&)> act) {
        // The call that opens the dialog returns after the dialog has closed, so the action is
        // parked first and run by a timer inside the modal loop. The action must close the dialog
        // itself, by a successful store or by Escape.
        Act() = std::move(act);
        win32::SetTimer(0, 0, 10, [](win32::HWND, win32::UINT, win32::UINT_PTR id, win32::DWORD) {
            // The timer would repeat every 10 ms, also while the action waits in a message box, so
            // it is stopped before the action runs.
            win32::KillTimer(0, id);
            auto a = std::move(Act());
            // A moved-from function has no specified state; clearing it lets the check after the
            // loop tell that the action was taken.
            Act() = nullptr;
            if (a) a(forms::Instance<Frm_SniOpt>());
        });
        Mod_Main::MMn_UprLnk.Exc_SFn_Frm(L"Frm_SniOpt", nullptr);
        EXPECT_FALSE(Act()) << "the dialog came up";
        EXPECT_FALSE(forms::Instance<Frm_SniOpt>().Loaded()) << "and closed";
    }
    // A timer callback cannot carry captures, so the action travels through this static.
    static std::function<void(Frm_SniOpt&)>& Act() {
        static std::function<void(Frm_SniOpt&)> a;
        return a;
    }
};

TEST_F(Snp_Opt, The_File_Sets_The_Options_And_Completeness_Needs_Names_And_An_Index) {
    struct C {
        const char* name;
        const wchar_t* file;  // nullptr: no file
        std::vector<std::wstring> want;
        bool complete;
    } cases[] = {
        {"four fields", L"山田\t売上システム\tC:\\Snippets\t1\r\n", {L"山田", L"売上システム", L"C:\\Snippets", L"1"}, true},
        {"two fields keep the others", L"A\tB\r\n", {L"A", L"B", L"before", L"0"}, false},
        {"lines joined before the split", L"A\tB\r\n\tC:\\Snippets\r\n\t1\r\n", {L"A", L"B", L"C:\\Snippets", L"1"}, true},
        {"blank names are empty", L"   \t B \tC:\\Snippets\t1", {L"", L"B", L"C:\\Snippets", L"1"}, false},
        {"an empty folder has no index", L"A\tB\t\t1", {L"A", L"B", L"", L"1"}, false},
        {"no file changes nothing", nullptr, {L"u", L"c", L"before", L"0"}, false},
    };
    // Without it, the empty-folder case would also pass if the path were built as a bare
    // "\\SnippetInfo.txt".
    vb::Write_Ansi(L"C:\\SnippetInfo.txt", L"");  // a stray index at the root of the drive
    for (const C& c : cases) {
        // Known values before each case show which fields the file left alone: "A\tB" must end as
        // A, B, before, 0.
        Mod_Main::MMn_UsrNm = L"u";
        Mod_Main::MMn_CmpNm = L"c";
        Mod_Main::MMn_SnpFdr = L"before";
        Mod_Main::MMn_SnpIdt = L"0";
        // The previous case's file is still there, so the case without a file has to delete it.
        if (c.file) Opt_File(c.file);
        else vb::Fso::DeleteFile(L"C:\\Data\\VQ-Snp.txt");
        EXPECT_EQ(Mod_FormS::Lod_Snp_Opt(), c.complete) << c.name;
        EXPECT_EQ(Globals(), c.want) << c.name;
    }
    // The options are complete from here on, so the two refusals below come from the index alone,
    // which is looked up again at each call.
    Opt_File(L"A\tB\tC:\\Snippets\t1\r\n");
    vb::Fso::SetAttributes(L"C:\\Snippets\\SnippetInfo.txt", vb::Fso::Hidden);
    EXPECT_FALSE(Mod_FormS::Lod_Snp_Opt()) << "a hidden index does not count";
    vb::Fso::DeleteFile(L"C:\\Snippets\\SnippetInfo.txt");
    EXPECT_FALSE(Mod_FormS::Lod_Snp_Opt()) << "the index was deleted since";
}

TEST_F(Snp_Opt, The_Dialog_Shows_The_Options_And_Stores_Them_As_One_Line) {
    Opt_File(L"山田\t売上システム\tC:\\Snippets\t0\r\n");
    Dialog([](Frm_SniOpt& f) {
        EXPECT_EQ(f.Caption(), L" スニペットオプション");
        EXPECT_TRUE(Mod_Main::MMn_BsyFlg);
        EXPECT_EQ(f.FTx_UsrNm->Text(), L"山田");
        EXPECT_EQ(f.FLb_FldPt->Caption(), L"C:\\Snippets");
        EXPECT_EQ(f.FCk_RevId->Value(), 0);
        // The spaces around the name must be gone from both the file and the globals; company and
        // folder are not touched and must come through as loaded.
        f.FTx_UsrNm->Text(L" 鈴木 ");
        f.FCk_RevId->Value(1);
        f.FBt_Setup_Click();
    });
    EXPECT_EQ(Opt_Bytes(), vb::To_Cp932(L"鈴木\t売上システム\tC:\\Snippets\t1\r\n"));
    EXPECT_EQ(Globals(), (std::vector<std::wstring>{L"鈴木", L"売上システム", L"C:\\Snippets", L"1"}));
    EXPECT_FALSE(Mod_Main::MMn_BsyFlg);
}

TEST_F(Snp_Opt, Storing_Refuses_In_Order_And_Esc_Discards) {
    Opt_File(L"山田\t売上システム\tC:\\Snippets\t0\r\n");
    const std::string before = Opt_Bytes();
    Dialog([](Frm_SniOpt& f) {
        vb::Fso::CreateFolder(L"C:\\Empty");
        const struct {
            // Each step mends one more field, so the first fault left decides the message. The
            // first step has all three fields blank and still gets just the user name's message;
            // the last names a folder that exists but has no index.
            const wchar_t *usr, *cmp, *fdr;
        } steps[] = {{L"  ", L"", L""}, {L"u", L" ", L""}, {L"u", L"c", L""}, {L"u", L"c", L"C:\\Empty"}};
        for (const auto& s : steps) {
            f.FTx_UsrNm->Text(s.usr);
            f.FTx_CamNm->Text(s.cmp);
            f.FLb_FldPt->Caption(s.fdr);
            // The answer is queued before the click, because the message box is modal and the
            // click does not return until it is answered.
            win32::sim::Answer_Message_Box(win32::IDOK);
            f.FBt_Setup_Click();
            EXPECT_TRUE(f.Loaded()) << "the dialog stays open";
        }
        win32::sim::Press_Chord(L"Escape");
    });
    EXPECT_EQ(Boxes(), (std::vector<std::wstring>{L"ユーザ名を指定してください。", L"会社名を指定してください。",
                                                  L"スニペットフォルダを選択してください。",
                                                  L"指定フォルダにはスニペット索引ファイルがありません｡ "}));
    EXPECT_EQ(Opt_Bytes(), before) << "nothing stored";
    // The entries of the refused steps, such as "u" and "c", must not have reached the globals.
    EXPECT_EQ(Globals(), (std::vector<std::wstring>{L"山田", L"売上システム", L"C:\\Snippets", L"0"}))
        << "the globals as loaded";
}

}  // namespace
