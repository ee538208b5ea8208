// The trace statements dialog as the toolbar entry opens it: what it shows, its refusals, runs by the
// button and by Ctrl/Alt+R with the choices stored first, removal, the statistics statement and the
// statistics copy through the open-file dialog and the clipboard.
#include "codetools/Frm_Trace.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_SysInf_Upd.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Status_Bar.h"
#include "platform/win32/Win_Clip.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Str.h"
#include "tests/support/addin/Tol_Fixture.h"
#include "toolwin/Mod_Form_SFn.h"

namespace {

using V = std::vector<std::wstring>;

// Opens the trace dialog the way the toolbar does, works in it while it is up, then checks the
// stored settings, the module text, the message boxes and the clipboard. SetUp analyses a project
// with modules M and N. Run places the caret, installs a modal answer that hands the form to the
// test's callback, and closes the form. Because the dialog is modal, work on the form belongs in
// the callback, and checks of code and settings follow once Run returns. Settings, shown boxes and
// clipboard are shared state, so a test sets or clears what it relies on first. The derived
// fixture adds the statistics copy.
constexpr const wchar_t* Dlg_M_Code = LR"(Option Explicit
Private mSize As Long

'サイズ
Public Property Get Size() As Long
    Size = mSize
End Property

Public Sub Grow(ByVal n As Long)
    mSize = mSize + n
End Sub)";

class Trace_Dlg : public qt::Tol_Fixture {
protected:
    void SetUp() override {
        qt::Tol_Fixture::SetUp();
        p.Module(L"M", Dlg_M_Code).Module(L"N", L"Sub Other()\nEnd Sub");
        Start(p);
        // A fatal failure here also keeps the test body from running, so no test opens the dialog
        // over a project that was not analysed.
        ASSERT_TRUE(Mod_Ref::Get_Pgm_Inf(false));
        // Emptied after the analysis, so that a later count of the queue reflects the dialog's
        // work alone.
        Mod_Ref::MRf_ChgMdl.Clear();
        Mod_SysInf::MSI_UpdFlg = false;
        win32::sim::Clear_Shown();
    }
    void TearDown() override {
        // The answer installed by Run captures that call's locals by reference. Left in place, it
        // could be called for a later modal form after those locals are gone.
        forms::Set_Modal_Answer(nullptr);
        qt::Tol_Fixture::TearDown();
    }
    // Opens the dialog as the toolbar entry does, with the caret on a line of M; `act` works in it
    // while it is up, then it is closed with 閉じる.
    void Run(long line, const std::function<void(Frm_Trace&)>& act) {
        Caret(p, L"M", line);
        bool done = false;
        forms::Set_Modal_Answer([&](forms::Form& f) {
            // Other forms are declined, and so is a second call for the same form: `done` makes
            // `act` run once per opening.
            if (f.Name() != L"Frm_Trace" || done) return false;
            done = true;
            act(static_cast<Frm_Trace&>(f));
            // The close has to follow `act`, which needs the loaded form. It is also what lets the
            // modal call below return.
            static_cast<Frm_Trace&>(f).FBt_Cancel_Click();
            return true;
        });
        Mod_Form::Exc_SFn_Frm(L"Frm_Trace", nullptr);
        EXPECT_TRUE(done) << "the dialog came up";
        EXPECT_FALSE(Mod_Main::MMn_BsyFlg) << "the busy flag is given back on unload";
    }
    // Reads the module's present lines, so a copy taken before Run can be compared with one taken
    // after it.
    V Code(const std::wstring& m) { return p.Code(m)->All_Lines(); }
    qa::Prj_Bld p;
};

TEST_F(Trace_Dlg, Opens_With_The_Stored_Statement_The_Range_Preset_And_The_Caret_In_The_Status_Panel) {
    auto& s = Mod_SysInf::SysInfA;
    s.TraSt = L"Log \"%MN\"";
    // The stored range 2 differs from the preset 0, so the option check below shows that the
    // stored range is not taken over, while statement and kinds are.
    s.TMOpt = 2;
    s.TPOpt = {0, 1, 0};
    std::wstring panel, decl;
    Run(10, [&](Frm_Trace& f) {
        EXPECT_EQ(f.Caption(), L" 実行トレース文の設定・解除");
        EXPECT_EQ(f.FTx_State->Text(), L"Log \"%MN\"") << "trailing blanks of the stored field removed";
        EXPECT_TRUE(f.FOp_TMOpt(0).Value()) << "whatever range was stored";
        EXPECT_TRUE(f.FOp_SyrKb(0).Value());
        // The three check values are turned into text and compared as one list, so a failure
        // prints all of them together.
        EXPECT_EQ((V{std::to_wstring(f.FCk_TPOpt(0).Value()), std::to_wstring(f.FCk_TPOpt(1).Value()),
                     std::to_wstring(f.FCk_TPOpt(2).Value())}),
                  (V{L"0", L"1", L"0"}));
        EXPECT_EQ(f.FLb_Status->Caption(), L"情報取得中");
        EXPECT_TRUE(Mod_Main::MMn_BsyFlg);
        // Copied out while the form is up, because the panel belongs to the form and Run closes it
        // before returning.
        panel = f.FSb_Info->Panels().Item(1).Text();
    });
    EXPECT_EQ(panel, L" Grow - [M]");
    Run(2, [&](Frm_Trace& f) { decl = f.FSb_Info->Panels().Item(1).Text(); });
    EXPECT_EQ(decl, L" 【宣言部】 - [M]");
}

TEST_F(Trace_Dlg, A_Missing_Statement_Or_Kind_Is_Refused_Before_Anything_Is_Stored_Or_Changed) {
    auto& s = Mod_SysInf::SysInfA;
    // Stored as 1 while the callback picks range 2. If the value is still 1 afterwards, the
    // refusal came before the choices were stored.
    s.TMOpt = 1;
    const V m0 = Code(L"M");
    struct Case {
        const char* name;
        const wchar_t* stm;
        bool kinds;
        const wchar_t* box;
    } cases[] = {
        {"no statement", L"", true, L"設定文が指定されていません。    "},
        {"no kind", L"Log 1", false, L"対象プロシージャが指定されていません。    "},
    };
    for (const Case& c : cases) {
        // Cleared for each case, since Boxes() is compared as a whole list and must hold this
        // round's box alone.
        win32::sim::Clear_Shown();
        // The answer has to be waiting before the click, because the refusal box opens inside
        // FBt_Start_Click.
        win32::sim::Answer_Message_Box(win32::IDOK);
        Run(10, [&](Frm_Trace& f) {
            f.FTx_State->Text(c.stm);
            for (int i = 0; i < 3; ++i) f.FCk_TPOpt(i).Value(c.kinds ? 1 : 0);
            f.FOp_TMOpt(2).Value(true);
            f.FBt_Start_Click();
        });
        EXPECT_EQ(Boxes(), V{c.box}) << c.name;
        EXPECT_EQ(s.TMOpt, 1) << c.name << ": nothing stored";
        EXPECT_EQ(Code(L"M"), m0) << c.name;
    }
}

TEST_F(Trace_Dlg, Ctrl_R_Sets_The_Cut_Statement_And_Remove_Ignores_Statement_And_Kinds) {
    auto& s = Mod_SysInf::SysInfA;
    const V m0 = Code(L"M"), n0 = Code(L"N");
    // The text before the x's has 16 characters, so the whole is 136 long and the cut at 100 keeps
    // 84 of the x's.
    const std::wstring long_stm = L"Log \"%mn.%PN\" & " + std::wstring(120, L'x');
    bool kinds_enabled = true;
    Run(6, [&](Frm_Trace& f) {
        f.FTx_State->Text(long_stm);
        f.FOp_TMOpt(1).Value(true);
        for (int i = 0; i < 3; ++i) f.FCk_TPOpt(i).Value(1);
        win32::sim::Press_Chord(L"Ctrl+R");
    });
    EXPECT_EQ(s.TraSt.Str(), vb::Left(long_stm, 100));
    EXPECT_EQ(s.TMOpt, 1);
    EXPECT_EQ(s.TPOpt, (std::array<Mod_SysInf::Byte, 3>{1, 1, 1}));
    const V m1 = Code(L"M");
    // M holds two procedures, Size(Get) and Grow, and each gains one line.
    ASSERT_EQ(m1.size(), m0.size() + 2);
    const std::wstring cut = vb::Left(long_stm, 100);
    EXPECT_EQ(m1[5], vb::Replace(vb::Replace(cut, L"%mn", L"M"), L"%PN", L"Size(Get)") + L"    ' %%TraceLine")
        << "cut to 100 characters, the placeholders in any case";
    EXPECT_EQ(m1[10], vb::Replace(vb::Replace(cut, L"%mn", L"M"), L"%PN", L"Grow") + L"    ' %%TraceLine");
    EXPECT_EQ(Code(L"N"), n0) << "the caret's module only";
    EXPECT_EQ(Mod_Ref::MRf_ChgMdl.Count(), 0) << "the dialog's opener read the changed module again";

    Run(6, [&](Frm_Trace& f) {
        f.FOp_SyrKb(1).Value(true);
        // Joined with "or", so the value is false only when both the frame and its first check box
        // are disabled.
        kinds_enabled = f.FFr_TPOpt->Enabled() || f.FCk_TPOpt(0).Enabled();
        // An empty statement and no kinds would each be refused when setting. Here they show that
        // removal checks neither.
        f.FTx_State->Text(L"");
        for (int i = 0; i < 3; ++i) f.FCk_TPOpt(i).Value(0);
        f.FOp_TMOpt(2).Value(true);
        win32::sim::Press_Chord(L"Alt+R");
    });
    EXPECT_FALSE(kinds_enabled) << "解除 disables the kinds";
    EXPECT_TRUE(Boxes().empty()) << "nothing refused in 解除";
    EXPECT_EQ(Code(L"M"), m0) << "removed line for line";
    EXPECT_EQ(s.TMOpt, 2);

    Run(6, [&](Frm_Trace& f) {
        f.FOp_SyrKb(1).Value(true);
        // Going to 解除 and back makes the form disable the kinds first, so the check proves that
        // they are switched on again and not merely left on.
        f.FOp_SyrKb(0).Value(true);
        kinds_enabled = f.FFr_TPOpt->Enabled() && f.FCk_TPOpt(2).Enabled();
        win32::sim::Press_Chord(L"Ctrl+Shift+R");
    });
    EXPECT_TRUE(kinds_enabled) << "設定 enables them again";
    EXPECT_EQ(Code(L"M"), m0) << "only Ctrl or Alt alone runs";
}

class Trace_Sta : public Trace_Dlg {
protected:
    // Chooses the statistics file in the open-file dialog and copies; the clipboard text afterwards.
    std::wstring Copy(const std::wstring& file_text, int clip_fail = 0) {
        vb::Write_Ansi(L"C:\\Stat.csv", file_text);
        win32::Clipboard::Clear();
        // A marker text: if it is still on the clipboard afterwards, the copy wrote nothing.
        win32::Clipboard::SetText(L"before");
        // Both answers are queued ahead, since the file dialog and the closing message open inside
        // the menu click.
        win32::sim::Answer_File(L"C:\\Stat.csv");
        win32::sim::Answer_Message_Box(win32::IDOK);
        Run(6, [&](Frm_Trace& f) {
            // The failure covers the copy alone and is lifted right after it, so that GetText
            // below reads a working clipboard.
            win32::sim::Fail_Clipboard(clip_fail);
            f.FMn_CpyIf_Click();
            win32::sim::Fail_Clipboard(0);
        });
        return win32::Clipboard::GetText();
    }
};

TEST_F(Trace_Sta, The_Statistics_Statement_Fills_The_Dialog_And_Changes_Nothing) {
    const V m0 = Code(L"M");
    bool all = false;
    std::wstring stm;
    Run(6, [&](Frm_Trace& f) {
        // Starts in 解除, so the later check of option 0 shows that the menu entry switched back to
        // 設定.
        f.FOp_SyrKb(1).Value(true);
        f.FMn_SetIf_Click();
        stm = f.FTx_State->Text();
        all = f.FOp_SyrKb(0).Value() && f.FOp_TMOpt(2).Value() && f.FCk_TPOpt(0).Value() == 1 &&
              f.FCk_TPOpt(1).Value() == 1 && f.FCk_TPOpt(2).Value() == 1;
    });
    EXPECT_EQ(stm, L"Set_Trace_Info \"%MN\", \"%PN\"");
    EXPECT_TRUE(all);
    EXPECT_EQ(Code(L"M"), m0);
}

TEST_F(Trace_Sta, The_Copy_Completes_The_File_With_Every_Procedure_And_Refuses_A_Bad_Header) {
    // A row is module, procedure and comment, each followed by a tab, then the file's figures.
    // Without figures it ends at the tab after the comment. The row of M's declarations carries no
    // line break, so the cases add it.
    const std::wstring rows_m = L"M\t%Declare\t\t", rows_tail = L"N\t%Declare\t\t\r\nN\tOther\t\t\r\n";
    struct Case {
        const char* name;
        std::wstring file, clip, box;
    } cases[] = {
        {"header only", L"モジュール名,プロシージャ名,回数,時間\r\n",
         L"モジュール名\tプロシージャ名\tコメント\t回数\t時間\r\n" + rows_m + L"\r\nM\tSize(Get)\tサイズ\t\r\nM\tGrow\t\t\r\n" + rows_tail,
         L"プロシージャ実行統計をクリップボードにコピーしました。    "},
        {"empty file: rows without a header", L"",
         rows_m + L"\r\nM\tSize(Get)\tサイズ\t\r\nM\tGrow\t\t\r\n" + rows_tail,
         L"プロシージャ実行統計をクリップボードにコピーしました。    "},
        {"the first of two lines counts; a line of no procedure is dropped",
         L"モジュール名,プロシージャ名,回数\r\nM,Grow,3\r\nM,Grow,9\r\nM,Gone,1\r\nN,Other,2,5\r\n",
         L"モジュール名\tプロシージャ名\tコメント\t回数\r\n" + rows_m + L"\r\nM\tSize(Get)\tサイズ\t\r\nM\tGrow\t\t3\r\n" +
             L"N\t%Declare\t\t\r\nN\tOther\t\t2\t5\r\n",
         L"プロシージャ実行統計をクリップボードにコピーしました。    "},
        {"a malformed first line", L"Module,Procedure,Count\r\n", L"before", L"実行統計ファイルの構成が不正です。    "},
    };
    // In the third case "M,Grow,3" gives Grow its 3, "M,Grow,9" is ignored as a repeat and
    // "M,Gone,1" matches no procedure. "N,Other,2,5" keeps both figures although the header names
    // just one figure column. The サイズ in Size's row is the comment above that property in M.
    for (const Case& c : cases) {
        win32::sim::Clear_Shown();
        EXPECT_EQ(Copy(c.file), c.clip) << c.name;
        // Stops before front() is called on an empty list.
        ASSERT_FALSE(win32::sim::Shown_Boxes().empty()) << c.name;
        // The file dialog is recorded first and the outcome message last, hence front() here and
        // back() below.
        const auto& dlg = win32::sim::Shown_Boxes().front();
        EXPECT_EQ(dlg.text, Mod_Main::MMn_PrdNm + L" - [プロシージャ実行統計ファイルの選択]") << c.name;
        EXPECT_EQ(Boxes().back(), c.box) << c.name;
    }
}

TEST_F(Trace_Sta, A_Failing_Clipboard_Is_Reported_As_A_Failure) {
    win32::sim::Clear_Shown();
    // The header is valid, so the copy gets as far as the clipboard, where the simulated failure
    // stops it.
    Copy(L"モジュール名,プロシージャ名,回数\r\n", -1);
    EXPECT_EQ(Boxes().back(), L"コピーに失敗しました。    ");
}

TEST_F(Trace_Sta, No_File_Chosen_Copies_Nothing) {
    win32::Clipboard::Clear();
    win32::Clipboard::SetText(L"before");
    // Copy is not used here because it queues a chosen file; this test needs the dialog to be
    // cancelled.
    win32::sim::Cancel_Dialog(win32::sim::Dlg::Open_File);
    win32::sim::Clear_Shown();
    Run(6, [&](Frm_Trace& f) { f.FMn_CpyIf_Click(); });
    EXPECT_EQ(win32::Clipboard::GetText(), L"before");
    EXPECT_EQ(win32::sim::Shown_Boxes().size(), 1u) << "only the file dialog";
}

}  // namespace
