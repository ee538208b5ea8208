// Code snapshots of a small project: the files written, read back equal, and the modules that differ.
#include "codetools/Frm_Diff_Snp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Code_Page.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Str.h"
#include "tests/support/addin/Prj_Bld.h"
#include "tests/support/addin/Tol_Fixture.h"

namespace {

// Each test gets a project of four modules. Start(p) comes after they are built, and the snapshot
// folder is made last, so a test can save into it at once.
class Dif_Snp : public qt::Tol_Fixture {
protected:
    qa::Prj_Bld p{L"Book1.xlsm"};
    void SetUp() override {
        qt::Tol_Fixture::SetUp();
        // Main carries what the save treats differently: a line label "10" that is dropped, and
        // three blanks after the string that stay.
        p.Module(L"Main", L"Option Explicit\n10 Sub Run()\n    MsgBox \"合計\"   \nEnd Sub")
            .Class(L"Cls_売上", L"Public Sub A()\nEnd Sub")
            .Module(L"Empty", L"")
            .Book(L"Private Sub Workbook_Open()\nEnd Sub");
        Start(p);
        vb::Fso::CreateFolder(L"C:\\Snap");
    }
};

TEST_F(Dif_Snp, Saved_Files_Hold_The_Code_And_Read_Back_Equal) {
    std::vector<long> steps;
    // The callback's first argument counts the modules from 1, so four modules give 1, 2, 3, 4.
    // The second argument is ignored here.
    Frm_Diff_Snp::Sav_Snp(L"C:\\Snap", [&](long i, long) { steps.push_back(i); });
    EXPECT_EQ(steps, (std::vector<long>{1, 2, 3, 4}));
    EXPECT_EQ(vb::Read_All_Bytes(L"C:\\Snap\\Main.bas"),
              vb::To_Cp932(L"Option Explicit\r\nSub Run()\r\n    MsgBox \"合計\"   \r\nEnd Sub\r\n"))
        << "the line label goes, the text is CP932";
    EXPECT_EQ(vb::Read_All_Bytes(L"C:\\Snap\\Empty.bas"), "") << "an empty module gives an empty file";
    EXPECT_TRUE(vb::Fso::FileExists(L"C:\\Snap\\Cls_売上.cls"));
    EXPECT_TRUE(vb::Fso::FileExists(L"C:\\Snap\\ThisWorkbook.cls")) << "document modules are saved";
    // The empty module's file counts as found, hence 4. Main is not listed although its file lacks
    // the label, so a label alone never shows as a change.
    const auto none = Frm_Diff_Snp::Get_Snp_Lst(L"C:\\Snap", {});
    EXPECT_EQ(none.Found, 4);
    EXPECT_TRUE(none.Names.empty());
}

// A module CP932 holds is written in CP932; one it cannot hold (a character it lacks, or one it would
// write as another's bytes) in UTF-8 behind a byte-order mark. Either way the snapshot reads back as
// the code: nothing is listed as changed, long texts of several pieces too.
class Dif_Snp_Enc : public qt::Tol_Fixture {
protected:
    struct Case {
        const wchar_t* name;
        std::wstring code;
        bool utf8;
    };
    std::vector<Case> cases;
    qa::Prj_Bld p{L"Book1.xlsm"};
    void SetUp() override {
        qt::Tol_Fixture::SetUp();
        std::wstring long_jp;
        // 200 lines, the last one without a line break, because the expected text gets its closing
        // CRLF in the test.
        for (int i = 0; i < 200; ++i) long_jp += L"    合計 = 合計 + ｶﾅ(" + std::to_wstring(i) + (i < 199 ? L")\n" : L")");
        cases = {
            {L"Ascii", L"Sub A()\n    x = 1\nEnd Sub", false},
            {L"Japanese", L"' 売上の合計\nSub B()\n    MsgBox \"ｶﾀｶﾅ\"\nEnd Sub", false},
            {L"Long_Japanese", long_jp, false},
            {L"Accent", L"' résumé\nSub C()\nEnd Sub", true},
            {L"Emoji", L"Sub D()\n    s = \"\U0001F600\"\nEnd Sub", true},
            {L"Dash", L"' a \u2014 b\nSub E()\nEnd Sub", true},  // CP932 would write the bytes of "―"
            {L"Long_Mixed", long_jp + L"\n' café\n" + long_jp, true},
        };
        for (const Case& c : cases) p.Module(c.name, c.code);
        Start(p);
        vb::Fso::CreateFolder(L"C:\\Snap");
    }
};

TEST_F(Dif_Snp_Enc, Each_Module_Is_Written_In_An_Encoding_That_Reads_Back_As_Its_Code) {
    Frm_Diff_Snp::Sav_Snp(L"C:\\Snap", {});
    for (const Case& c : cases) {
        const std::string bytes = vb::Read_All_Bytes(L"C:\\Snap\\" + std::wstring(c.name) + L".bas");
        // The form every file is expected in: each "\n" becomes CRLF and one CRLF closes the text,
        // so "Sub A()\n    x = 1\nEnd Sub" ends in "End Sub\r\n".
        const std::wstring code = vb::Replace(c.code, L"\n", L"\r\n") + L"\r\n";
        EXPECT_EQ(bytes, c.utf8 ? vb::Encode_Enc(code, vb::Text_Enc::Utf8_Bom) : vb::To_Cp932(code)) << vb::To_Utf8(c.name);
        std::wstring o, n;
        // False means that both sides are equal; the old text is handed out all the same, as the
        // next check shows.
        EXPECT_FALSE(Frm_Diff_Snp::Get_Snp_Pair(L"C:\\Snap", c.name, o, n)) << vb::To_Utf8(c.name);
        EXPECT_EQ(o, code) << vb::To_Utf8(c.name) << " read back";
    }
    const auto l = Frm_Diff_Snp::Get_Snp_Lst(L"C:\\Snap", {});
    EXPECT_EQ(l.Found, static_cast<long>(cases.size()));
    EXPECT_TRUE(l.Names.empty());
}

TEST_F(Dif_Snp, Changed_Modules_Are_Listed_Also_One_Whose_Code_Became_Empty) {
    Frm_Diff_Snp::Sav_Snp(L"C:\\Snap", {});
    p.Set_Code(L"Cls_売上", L"");
    p.Set_Code(L"Main", L"Option Explicit\nSub Run()\nEnd Sub");
    p.Set_Code(L"Empty", L"Sub New1()\nEnd Sub");  // its snapshot is empty: nothing to compare with
    // With this file gone three remain. Found counts files, not modules, and a module without a
    // file is not listed as changed.
    vb::Fso::DeleteFile(L"C:\\Snap\\ThisWorkbook.cls");
    const auto l = Frm_Diff_Snp::Get_Snp_Lst(L"C:\\Snap", {});
    EXPECT_EQ(l.Found, 3);
    // Main stands before Cls_売上, as the modules were added and not by the alphabet. Empty was
    // found, but is not listed.
    EXPECT_EQ(l.Names, (std::vector<std::wstring>{L"Main", L"Cls_売上"}));
    std::wstring o, n;
    EXPECT_TRUE(Frm_Diff_Snp::Get_Snp_Pair(L"C:\\Snap", L"Cls_売上", o, n));
    // The first text is the snapshot and the second the present code. A module emptied since gives
    // "" and not a lone line break, so the pair still differs.
    EXPECT_EQ(o, L"Public Sub A()\r\nEnd Sub\r\n");
    EXPECT_EQ(n, L"");
    // A module whose file is missing gives false rather than an error.
    EXPECT_FALSE(Frm_Diff_Snp::Get_Snp_Pair(L"C:\\Snap", L"ThisWorkbook", o, n));
}

}  // namespace
