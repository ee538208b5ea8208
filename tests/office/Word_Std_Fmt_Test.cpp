// The default format-definition document the build composes and puts beside the add-in library:
// the same bytes every build, a format table per report kind, every section between its markers,
// each holding exactly the report keywords replaced in it (tests/office/data/format_keywords.txt).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/office/Word.h"
#include "platform/office/Word_Sim.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_File.h"
#include "tests/office/Word_Builder.h"
#include "tests/support/Rx.h"
#include "tests/support/Test_Env.h"

namespace {

using namespace office::word;

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream os;
    os << in.rdbuf();
    return os.str();
}

// Section id -> the keywords it must hold, read from the data file.
std::map<std::wstring, std::set<std::wstring>> Keyword_Table(const std::string& path) {
    std::map<std::wstring, std::set<std::wstring>> out;
    std::istringstream in(Slurp(path));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        auto bar = line.find('|');
        std::istringstream ids(line.substr(0, bar)), keys(line.substr(bar + 1));
        std::set<std::wstring> ks;
        for (std::string k; keys >> k;) ks.insert(vb::From_Utf8(k));
        for (std::string id; ids >> id;) out[vb::From_Utf8(id)] = ks;
    }
    return out;
}

class Word_Std_Fmt : public qt::Word_Env {
protected:
    std::string Installed() const { return Bin_Path("標準書式.doc"); }
    Document Open_Installed() {
        vb::Write_All_Bytes(L"C:\\標準書式.doc", Slurp(Installed()));
        return app_.Documents().Open(L"C:\\標準書式.doc");
    }
};

TEST_F(Word_Std_Fmt, Two_Builds_Give_The_Same_Bytes) {
    std::string bytes = Slurp(Installed());
    ASSERT_FALSE(bytes.empty()) << "the build installs " << Installed();
    for (const char* name : {"/one.doc", "/two.doc"}) {
        std::string cmd = "'" + Bin_Path("gen_std_fmt") + "' '" + Drive() + name + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        EXPECT_EQ(Slurp(Drive() + name), bytes) << name;
    }
}

TEST_F(Word_Std_Fmt, Every_Report_Kind_Has_A_Format_Table_With_Its_Id_And_Name) {
    Document d = Open_Installed();
    EXPECT_NE(d.Range().Text().find(L"#R01HS%"), std::wstring::npos);
    std::map<std::wstring, std::wstring> names;
    Tables ts = d.Range().Tables();
    for (long i = 1; i <= ts.Count(); ++i) {
        Table t = ts(i);
        auto cell = [&](long c) {
            std::wstring s = t.Cell(1, c).Range().Text();
            return s.substr(0, s.size() - 2);  // without the end-of-cell mark
        };
        if (cell(1) == L"【書式No】") names[cell(2)] = cell(4);
    }
    for (const wchar_t* id : {L"R01", L"R02", L"R03", L"R04", L"R05", L"R11", L"R21", L"R70"}) {
        ASSERT_TRUE(names.count(id)) << vb::To_Utf8(id);
        EXPECT_FALSE(names[id].empty()) << vb::To_Utf8(id);
        EXPECT_NE(names[id], L"(書式を指定した場合はここに書式名を指定して下さい)") << vb::To_Utf8(id);
    }
    for (int n = 71; n <= 77; ++n)
        EXPECT_EQ(names[L"R" + std::to_wstring(n)], L"(書式を指定した場合はここに書式名を指定して下さい)") << n;
}

TEST_F(Word_Std_Fmt, Each_Section_Stands_Between_Its_Markers_With_Exactly_Its_Keywords) {
    auto table = Keyword_Table(Src_Path("tests/office/data/format_keywords.txt"));
    ASSERT_EQ(table.size(), 25u) << "the data file names every section";
    Document d = Open_Installed();
    const Story& s = sim::Body(d);
    std::wstring chars;  // one character per position, so that positions match the story's
    for (const Pos& p : s.Chars) chars += Is_Para_End(p.Ch) ? L'\r' : p.Ch;
    const qt::Rx key(L"%[A-Z]{2}");
    for (const auto& [id, want] : table) {
        std::wstring start = L"\r#" + id + L"S%\r", end = L"\r#" + id + L"F%\r";
        auto a = chars.find(start);
        ASSERT_NE(a, std::wstring::npos) << "start marker of " << vb::To_Utf8(id) << " in a paragraph of its own";
        auto b = chars.find(end, a);
        ASSERT_NE(b, std::wstring::npos) << "end marker of " << vb::To_Utf8(id);
        std::wstring body = chars.substr(a + start.size(), b + 1 - a - start.size());
        ASSERT_FALSE(body.empty()) << vb::To_Utf8(id);
        std::set<std::wstring> got;
        for (const qt::Rx_Match& m : key.All(body)) got.insert(m[0]);
        EXPECT_EQ(got, want) << "keywords of " << vb::To_Utf8(id);
    }
}

// Every table's columns are as wide as what they hold: a grid of fixed widths on each row, one
// column a cell, within the body of the page it is on (the procedure sheets' landscape one wider than
// the default page's, and used); a list's header row and its row table share the
// grid, so the rows written below join the header's table; a name column is wider than the number.
TEST_F(Word_Std_Fmt, Each_Tables_Columns_Are_Sized_To_What_They_Hold_Within_The_Page) {
    Document d = Open_Installed();
    const Story& s = sim::Body(d);
    const qt::Rx col(L"<w:gridCol w:w=\"(\\d+)\"");
    std::vector<std::pair<std::wstring, std::wstring>> rows;  // each row's first cell and its grid
    long cells = 0;
    std::wstring first, cell;
    long at = -1;
    long widest = 0;
    for (const Pos& p : s.Chars) {
        ++at;
        if (p.Ch == Chr_Cell) {
            if (cells++ == 0) first = cell;
            cell.clear();
            continue;
        }
        if (p.Ch != Chr_Row) {
            if (Is_Para_End(p.Ch)) cell.clear();  // a paragraph outside the tables
            else cell += p.Ch;
            continue;
        }
        cell.clear();
        const std::wstring& grid = p.Mk->Row.Table_Extra;
        const std::string who = vb::To_Utf8(first);
        EXPECT_NE(grid.find(L"<w:tblLayout w:type=\"fixed\"/>"), std::wstring::npos) << who;
        std::vector<long> widths;
        for (const qt::Rx_Match& m : col.All(grid)) widths.push_back(std::stol(m[1]));
        EXPECT_EQ(static_cast<long>(widths.size()), cells) << "a column a cell: " << who;
        long sum = 0;
        for (long w : widths) sum += w;
        const PageSetup page = d.Range(at, at).PageSetup();
        const long body = std::lround((page.PageWidth() - page.LeftMargin() - page.RightMargin() - page.Gutter()) * 20);
        EXPECT_LE(sum, body) << "within the body: " << who;
        widest = std::max(widest, sum);
        if ((first == L"No" || first == L"%NO") && widths.size() >= 3) {
            EXPECT_GT(*std::max_element(widths.begin() + 1, widths.end()), 2 * widths[0]) << who;
        }
        rows.emplace_back(first, grid);
        cells = 0;
    }
    ASSERT_GT(rows.size(), 20u);
    long lists = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].first != L"No") continue;
        ++lists;
        ASSERT_TRUE(i + 1 < rows.size() && rows[i + 1].first == L"%NO") << "the list's row table follows its header";
        EXPECT_EQ(rows[i].second, rows[i + 1].second) << "the header's grid is the rows' grid (list " << lists << ")";
    }
    EXPECT_EQ(lists, 10) << "R01 to R05, R11 and the four lists of the procedure sheet";
    EXPECT_GT(widest, 8504) << "the landscape sheets' tables take their wider body";
}

TEST_F(Word_Std_Fmt, The_Procedure_Sheets_Have_A_Landscape_Page_Setup_Of_Their_Own) {
    Document d = Open_Installed();
    Range r1 = d.Range();
    ASSERT_TRUE(r1.Find().Execute({.FindText = L"#R01HS%"}));
    Range r21 = d.Range();
    ASSERT_TRUE(r21.Find().Execute({.FindText = L"#R21HS%"}));
    Range r70 = d.Range();
    ASSERT_TRUE(r70.Find().Execute({.FindText = L"#R70US%"}));
    EXPECT_EQ(r1.PageSetup().Orientation(), 0);
    EXPECT_EQ(r21.PageSetup().Orientation(), 1);
    EXPECT_EQ(r21.PageSetup().PageWidth(), 841.9);
    EXPECT_NE(r21.PageSetup().LinesPage(), r1.PageSetup().LinesPage());
    EXPECT_EQ(r70.PageSetup().Orientation(), 0);
}

}  // namespace
