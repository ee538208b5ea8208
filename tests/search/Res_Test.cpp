// The result view read back as data: its lines in the three number modes, the progress display of a
// long result, the bound of 20,001 records and its question, the line-limit question, the no-hit
// message; and the caret placement that takes the search window's words.
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/win32/Win_Dlg.h"
#include "toolwin/Mod_Form_KWd.h"
#include "tests/search/Src_Fixture.h"

namespace {

using Srch::Src_Slt_Inf;

const std::wstring Res_Code = LR"(Private Total As Long
Sub Main()
    Total = 1
    x = Total
End Sub)";

// Tests reach the view in two ways: Run carries out a real search on Module1, while Build fills
// the hidden list by hand where the number of records matters more than what they say.
class Res : public qs::Src_Fixture {
protected:
    void SetUp() override {
        Src_Fixture::SetUp();
        p.Module(L"Module1", Res_Code);
    }
    static std::vector<std::wstring> Lines() { return vb::Split(View(), L"\r\n"); }
    // The view built from a hidden list of one module's records: "L", "M" and n - 2 "R" records.
    static void Build(Frm_Search& f, long n) {
        Mod_Ref::Get_Pgm_Inf(false);
        auto& list = f.FLs_Result(Src_Slt_Inf.Cur);
        list.Clear();
        list.AddItem(L"Z\tModule1\t L");
        list.AddItem(L"Z\tModule1\t M");
        for (long i = 0; i < n - 2; ++i)
            list.AddItem(L"Z\tModule1\tZ0000\tMain\t" + vb::Format(300 + i, L"0000000") + L"\t    x = 1\t" +
                         std::to_wstring(i + 1) + L"\t\t R");
        f.Set_Res_Lin();
    }
    static std::wstring Status(Frm_Search& f) { return f.Ctl<forms::Label>(L"FLb_Status").Caption(); }
};

TEST_F(Res, Hit_Lines_Carry_The_Number_Column_Of_Each_Mode) {
    struct Case {
        long mode;
        std::vector<std::wstring> tail;  // the lines after the module and procedure headers
    };
    const Case cases[] = {
        {0, {L"           3|    Total = 1", L"           4|    x = Total", L"           1|Private Total As Long"}},
        {1, {L"           2|    Total = 1", L"           3|    x = Total", L"           1|Private Total As Long"}},
        {2, {L"            Total = 1", L"            x = Total", L"        Private Total As Long"}},
    };
    for (const Case& c : cases) {
        // The mode has to be set before Run, because the view's text is written during the search.
        Mod_SysInf::SysInfA.DspLN = c.mode;
        Run(L"Module1", 3, 0, 1, 1, L"Total");
        const auto l = Lines();
        // Stops the test before the fixed indexes below could read past the end of a short view.
        ASSERT_GE(l.size(), 7u) << View();
        EXPECT_NE(l[0].find(L"Module1"), std::wstring::npos) << "the module header";
        EXPECT_NE(l[1].find(L"Main"), std::wstring::npos) << "the caret's procedure comes first";
        EXPECT_EQ(l[2], c.tail[0]) << c.mode;
        EXPECT_EQ(l[3], c.tail[1]) << c.mode;
        EXPECT_NE(l[4].find(L"【宣言部】"), std::wstring::npos) << "the declarations part's header";
        EXPECT_EQ(l[5], c.tail[2]) << c.mode << ": the declarations part counts from the module's first line";
    }
}

TEST_F(Res, The_View_Colours_Headers_Numbers_And_The_Hits_And_Keeps_Its_Rich_Text) {
    const auto& A = Mod_SysInf::SysInfA;
    Run(L"Module1", 3, 0, 1, 1, L"Total");
    const forms::Rich_Doc& d = forms::Instance<Frm_Search>().FRt_Result(Src_Slt_Inf.Cur).Doc();
    // Gives the colour of the first character of the text found, cut to its 24 RGB bits. Text that
    // is not found fails the check and gives -1, which cannot equal an expected value masked the
    // same way.
    auto colour_at = [&](const std::wstring& what, size_t from = 0) {
        const size_t at = d.Text.find(what, from);
        EXPECT_NE(at, std::wstring::npos) << std::string(what.begin(), what.end());
        return at == std::wstring::npos ? forms::Color(-1) : d.Fmt[at].Color_ & 0xFFFFFF;
    };
    EXPECT_EQ(colour_at(L"Module1"), static_cast<forms::Color>(A.ClrMdl & 0xFFFFFF)) << "the module name";
    EXPECT_TRUE(d.Fmt[d.Text.find(L"Module1")].Italic) << "module names are italic by default";
    EXPECT_EQ(colour_at(L"Main"), static_cast<forms::Color>(A.ClrPrc & 0xFFFFFF)) << "the procedure name";
    // Finding "2|" relies on numbering within the procedure; with module numbering the same hit
    // would read "3|".
    EXPECT_EQ(colour_at(L"2|"), static_cast<forms::Color>(A.ClrLNo & 0xFFFFFF)) << "the number column";
    const size_t line = d.Text.find(L"2|    Total = 1");
    EXPECT_EQ(colour_at(L"Total", line), static_cast<forms::Color>(A.SrcClr & 0xFFFFFF)) << "the hit word";
    EXPECT_EQ(Src_Slt_Inf.Current().ResTxt.Str().rfind(L"{\\rtf1", 0), 0u) << "the slot keeps the view's document";
    EXPECT_TRUE(Src_Slt_Inf.Current().HitCol.Exists(L"Total")) << "the colourer names the hit texts it marked";
    EXPECT_EQ(Mod_Form::MFm_SrcHit, nullptr) << "the colourer's search state is let go once the view is built";
}

TEST_F(Res, More_Than_300_Records_Show_The_Progress_Display) {
    auto& f = Open();
    // The limit is tested from both sides, 300 before 301. The order matters because the caption
    // stays in the label after the display is hidden, so a longer build run first would leave its
    // text for the 300 check.
    Build(f, 300);
    EXPECT_NE(Status(f), L"検索結果を編集しています");
    Build(f, 301);
    EXPECT_EQ(Status(f), L"検索結果を編集しています");
    EXPECT_FALSE(f.Controls(L"FPc_Status").Visible()) << "hidden again once the view is built";
}

TEST_F(Res, Past_20000_Records_The_View_Asks_And_Writes_At_Most_20001) {
    auto& f = Open();
    Build(f, 20000);
    EXPECT_TRUE(Boxes().empty()) << "20,000 records are written without asking";
    for (long n : {20001L, 20002L}) {
        // The answer, 6 for Yes, must be queued before Build, since the question opens while the
        // view is being written.
        win32::sim::Answer_Message_Box(6);
        Build(f, n);
        EXPECT_EQ(Boxes().back(), L"検索結果の表示可能行数は最大９９９９行です。    \r\n処理を続行しますか。");
        // Both sizes give the same count: 20,001 records fit exactly, and of 20,002 the last is
        // dropped. The extra 1 is the closing line.
        EXPECT_EQ(static_cast<long>(Lines().size()), 20001 + 1)
            << n << ": line n shows record n + 1, then the closing line; a 20,002nd record is not written";
    }
    EXPECT_EQ(Boxes().size(), 2u);
}

TEST_F(Res, Declining_The_Line_Limit_Leaves_An_Empty_Slot) {
    // A limit of 1 against the three hits of Total makes the question appear; the 7 queued next
    // answers No.
    Mod_SysInf::SysInfA.SCMax = 1;
    win32::sim::Answer_Message_Box(7);
    Run(L"Module1", 3, 0, 1, 1, L"Total");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0],
              L"条件に該当する文の行数が、オプションで指定された制限行数を    \r\n超えています。    \r\n該当文の行数 = 3 ＞ "
              L"オプション設定行数 = 1    \r\n処理を続行しますか。");
    // The question still reports 3 hits, but declining discards them, so the list and the slot's
    // count are both back to nothing.
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(Src_Slt_Inf.Current().HitCnt, 0);
    EXPECT_EQ(View(), L"●検索処理を中止しました。");
    EXPECT_FALSE(Src_Slt_Inf.Current().RepAlw);
}

TEST_F(Res, No_Hits_Show_The_Conditions) {
    struct Case {
        const char* name;
        long kind, option, scope;
        std::wstring text;
        std::wstring view;
    };
    // The cases differ in which condition lines appear: a statement kind lists neither text nor
    // comparison, and the all-words line comes only with two words. Scopes 0, 1 and 2 read as
    // procedure, module and project.
    const Case cases[] = {
        {"statement_kind", 7, 0, 1, L"",
         L"●検索条件に該当する文はありません。指定した条件が正しいか確認してください。\r\n　　［検索対象］ 未使用変数定義文\r\n"
         L"　　［検索範囲］ モジュール\r\n"},
        {"one_word", 0, 0, 2, L"Nowhere",
         L"●検索条件に該当する文はありません。指定した条件が正しいか確認してください。\r\n　　［検索対象］ 文字列\r\n"
         L"　　［検索文字］ Nowhere\r\n　　［検索範囲］ プロジェクト\r\n"
         L"　　［文字比較］ 大文字・小文字、全角・半角を区別しない\r\n"},
        {"two_words", 0, 1, 0, L"Nowhere Never",
         L"●検索条件に該当する文はありません。指定した条件が正しいか確認してください。\r\n　　［検索対象］ 完全一致文字列\r\n"
         L"　　［検索文字］ Nowhere Never\r\n　　［検索範囲］ プロシージャ\r\n　　［合致条件］ すべてを含む\r\n"
         L"　　［文字比較］ 大文字・小文字、全角・半角を区別しない\r\n"},
        {"pattern", -1, 0, 1, L"No+where",
         L"●検索条件に該当する文はありません。指定した条件が正しいか確認してください。\r\n　　［検索対象］ パターン文字列\r\n"
         L"　　［検索文字］ No+where\r\n　　［検索範囲］ モジュール\r\n"
         L"　　［文字比較］ 大文字・小文字、全角・半角を区別しない\r\n"},
    };
    for (const Case& c : cases) {
        Run(L"Module1", 3, c.kind, c.option, c.scope, c.text);
        EXPECT_TRUE(Records().empty()) << c.name;
        EXPECT_EQ(View(), c.view) << c.name;
    }
}

TEST_F(Res, The_Caret_Placement_Selects_The_Search_Windows_Word) {
    p.Module(L"Sum", L"Sub Calc()\r\n    合計 = 1\r\n    y = 合計 + 1\r\nEnd Sub");
    auto& f = Run(L"Sum", 2, 0, 0, 1, L"合計");
    ASSERT_EQ(Hits(), (std::vector<std::wstring>{L"Sum:2", L"Sum:3"}));
    Caret(p, L"Sum", 1);
    Mod_Main::MMn_ActTol = &f;
    Mod_Sub::Sel_Acp_AcL(3, L"");
    long sl = 0, sc = 0, el = 0, ec = 0;
    Mod_Main::MMn_VBE->ActiveCodePane()->GetSelection(sl, sc, el, ec);
    // Four spaces and "y = " take 8 bytes, so the word starts at column 9; its two characters take
    // 4 bytes, which puts the end at 13, just past the word.
    EXPECT_EQ((std::vector<long>{sl, sc, el, ec}), (std::vector<long>{3, 9, 3, 13}))
        << "the word after \"y = \" (byte columns: two double-byte characters)";
    Mod_Main::MMn_ActTol = nullptr;
    Mod_Sub::Sel_Acp_AcL(3, L"");
    Mod_Main::MMn_VBE->ActiveCodePane()->GetSelection(sl, sc, el, ec);
    // Start and end are equal, so nothing is selected: the caret stands at column 5, after the
    // four spaces of indent.
    EXPECT_EQ((std::vector<long>{sl, sc, el, ec}), (std::vector<long>{3, 5, 3, 5})) << "no window: the text column";
}

}  // namespace
