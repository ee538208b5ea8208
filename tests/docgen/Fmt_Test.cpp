// The format-definition document as read: the format table and the sections, on the default document
// and on documents changed or built here through the word processor's object model.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "docgen/Mod_Docgen.h"
#include "platform/office/Word.h"
#include "platform/office/Word_Sim.h"
#include "runtime/Code_Page.h"
#include "tests/support/Test_Env.h"

namespace {

namespace w = office::word;
using V = std::vector<std::wstring>;

// Gives each test a simulated word processor and its own copy of the default format document. Std
// opens that copy, Built makes a document from plain text, and Cell alters a format table before
// it is read.
class Fmt : public qt::Test_Env {
protected:
    void SetUp() override {
        // The base environment comes first because the copy below goes to Drive(); in TearDown it
        // goes last, after the running instances are ended.
        qt::Test_Env::SetUp();
        w::sim::Install();
        std::filesystem::copy_file(Bin_Path("標準書式.doc"), Drive() + "/std.doc");
        app = w::Crt_Wrd_App();
    }
    void TearDown() override {
        for (w::Application& a : w::sim::Running()) vb::On_Error_Resume([&] { w::sim::End_Instance(a); });
        qt::Test_Env::TearDown();
    }
    w::Document Std() {
        // The word processor is given a Windows path: /tmp/t/std.doc becomes Z:\tmp\t\std.doc.
        std::wstring path = L"Z:" + vb::From_Utf8(Drive() + "/std.doc");
        for (wchar_t& c : path)
            if (c == L'/') c = L'\\';
        return app.Documents().Open(path);
    }
    // Each \r in the text ends a paragraph, which is how the section markers get paragraphs of
    // their own.
    w::Document Built(const std::wstring& text) {
        w::Document d = app.Documents().Add();
        d.Range().Text(text);
        return d;
    }
    static V Table(const vb::Collection<std::wstring>& c) {
        V out;
        for (long i = 1; i <= c.Count(); ++i) out.push_back(c.Item(i));
        return out;
    }
    // Asks for a fixed list of ids, so the result follows that list's order and not the
    // collection's. An id outside the list goes unseen here; only Table shows every entry.
    static V Keys(const vb::Collection<std::wstring>& c) {
        V out;
        for (const wchar_t* k : {L"R01", L"R02", L"R03", L"R04", L"R05", L"R11", L"R21", L"R70", L"R71", L"R001"})
            if (c.Exists(k)) out.push_back(k);
        return out;
    }
    // Writes a format table's cell (row 1) without its end-of-cell mark.
    static void Cell(const w::Document& d, const std::wstring& id, long col, const std::wstring& text) {
        w::Range r = d.Range();
        w::Find_Args a = Mod_Docgen::Fnd_Arg(id);
        // Whole words only, so that R01 is found in its table cell and not inside a longer label
        // such as R01HS.
        a.MatchWholeWord = true;
        a.MatchCase = true;
        // A failed ASSERT leaves only this function; the test that called it goes on with the
        // table unchanged.
        ASSERT_TRUE(r.Find().Execute(a)) << vb::To_Utf8(id);
        w::Table t = r.Tables().Item(1);
        w::Range c = t.Cell(1, col).Range();
        c.End(c.End() - 1);
        c.Text(text);
    }
    w::Application app;
};

TEST_F(Fmt, The_Default_Table_Names_Every_Kind_And_Passes_Over_The_Placeholders) {
    const auto col = Mod_Docgen::Rd_Fmt_Tbl(Std());
    EXPECT_EQ(Keys(col), (V{L"R01", L"R02", L"R03", L"R04", L"R05", L"R11", L"R21", L"R70"}));
    EXPECT_EQ(Table(col), (V{L"モジュール一覧", L"変数一覧", L"定数一覧", L"宣言一覧", L"ユーザー定義型メンバー一覧",
                             L"メンバー一覧", L"プロシージャ仕様書", L"ユーザー書式"}));
}

TEST_F(Fmt, The_Scan_Ends_And_Finds_Every_Label_Whatever_Search_Settings_The_User_Left) {
    w::Document d = Std();
    // The reference reaches the application's own search settings, which a search that does not
    // set its own would take over. With wrapping on, such a scan could start again at the top and
    // never end; backwards or bold-only, it would miss labels.
    w::Find_Settings& f = w::sim::Search_Settings(app);
    f.Wrap = w::wdFindContinue;
    f.MatchWildcards = true;
    f.MatchWholeWord = true;
    f.Format = true;
    f.Bold = -1;
    f.Forward = false;
    EXPECT_EQ(Table(Mod_Docgen::Rd_Fmt_Tbl(d)).size(), 8u);
    EXPECT_TRUE(static_cast<bool>(Mod_Docgen::Fnd_Fmt_Rng(d, L"R01H")));
}

TEST_F(Fmt, Malformed_Ids_Empty_Names_And_Repeated_Ids_Are_Passed_Over_The_First_Table_Winning) {
    w::Document d = Std();
    // Column 2 holds the id, column 4 the name. R1 is too short to count, R001 is accepted, and
    // the table that was R03 now repeats the id of the R04 table after it. R05 keeps its id but
    // loses its name.
    Cell(d, L"R01", 2, L"R1");
    Cell(d, L"R02", 2, L"R001");
    Cell(d, L"R03", 2, L"R04");
    Cell(d, L"R05", 4, L"");
    const auto col = Mod_Docgen::Rd_Fmt_Tbl(d);
    EXPECT_EQ(Keys(col), (V{L"R04", L"R11", L"R21", L"R70", L"R001"}));
    // 定数一覧 is the name of the former R03 table, so the later table with the id has not replaced
    // it.
    EXPECT_EQ(col.Item(L"R04"), L"定数一覧") << "the first table with the id";
    EXPECT_EQ(col.Item(L"R001"), L"変数一覧");
}

TEST_F(Fmt, A_Section_Is_The_Paragraphs_Between_Its_Markers) {
    // Three sections: R98 with two paragraphs, R97 with nothing between its markers, and R96 that
    // is never closed.
    w::Document d = Built(L"#R98HS% more\rbody 1\rbody 2\r#R98HF%\r#R97HS%\r#R97HF%\r#R96HS%\rno end\r");
    EXPECT_EQ(Mod_Docgen::Fnd_Fmt_Rng(d, L"R98H").Text(), L"body 1\rbody 2\r")
        << "text after the start marker is not part of it";
    // An empty section, an unclosed one and an absent one all give a range that tests false, so a
    // caller cannot tell them apart.
    EXPECT_FALSE(Mod_Docgen::Fnd_Fmt_Rng(d, L"R97H")) << "an empty section";
    EXPECT_FALSE(Mod_Docgen::Fnd_Fmt_Rng(d, L"R96H")) << "a start without its end";
    EXPECT_FALSE(Mod_Docgen::Fnd_Fmt_Rng(d, L"R95H")) << "no start";
    w::Document s = Std();
    EXPECT_TRUE(static_cast<bool>(Mod_Docgen::Fnd_Fmt_Rng(s, L"RCMH")));
    EXPECT_TRUE(static_cast<bool>(Mod_Docgen::Fnd_Fmt_Rng(s, L"RCMF")));
    EXPECT_NE(Mod_Docgen::Fnd_Fmt_Rng(s, L"R01D").Text().find(L"%MN"), std::wstring::npos);
}

}  // namespace
