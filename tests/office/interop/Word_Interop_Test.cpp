// The stand-in's .docx files and LibreOffice: its headless converter reads the default
// format-definition document and a document with every property a file keeps as the stand-in's own
// paragraph text, and a document LibreOffice writes back as .docx opens in the stand-in with the same
// text, tables and page setups. Skipped with a message when soffice is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/office/Word.h"
#include "platform/office/Word_Sim.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_File.h"
#include "tests/office/Word_Builder.h"
#include "tests/support/Test_Env.h"

namespace {

namespace fs = std::filesystem;
using namespace office::word;

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream os;
    os << in.rdbuf();
    return os.str();
}

bool Have_Soffice() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

// The document's paragraphs, one per line, as a plain-text export shows them: cells are paragraphs,
// a line break starts a line, pictures and row ends show nothing, and neither does an empty paragraph
// that only ends a section.
std::vector<std::wstring> Para_Lines(const Story& s) {
    std::vector<std::wstring> out(1);
    for (size_t i = 0; i < s.Chars.size(); ++i) {
        const Pos& p = s.Chars[i];
        if (p.Ch == Chr_Sect && out.back().empty() && (i == 0 || Is_Para_End(s.Chars[i - 1].Ch))) continue;
        if (p.Ch == Chr_Par || p.Ch == Chr_Cell || p.Ch == Chr_Sect || p.Ch == Chr_Line) out.emplace_back();
        else if (p.Ch == Chr_Row || p.Ch == Chr_Pict || p.Ch == Chr_Page) continue;
        else out.back() += p.Ch;
    }
    out.pop_back();  // after the final paragraph mark
    return out;
}

std::vector<std::wstring> Lines_Of(const std::string& utf8) {
    std::wstring t = vb::From_Utf8(utf8);
    std::vector<std::wstring> out(1);
    for (wchar_t c : t) {
        if (c == L'\n') out.emplace_back();
        else if (c != L'\r') out.back() += c;
    }
    if (out.back().empty()) out.pop_back();
    return out;
}

// Equal lines; the first that differs is reported.
void Expect_Same_Lines(const std::vector<std::wstring>& got, const std::vector<std::wstring>& want) {
    for (size_t i = 0; i < std::min(got.size(), want.size()); ++i)
        if (got[i] != want[i]) {
            ADD_FAILURE() << "line " << i + 1 << ": " << vb::To_Utf8(got[i]) << " instead of " << vb::To_Utf8(want[i]);
            return;
        }
    EXPECT_EQ(got.size(), want.size()) << "lines";
}

class Word_Interop : public qt::Word_Env {
protected:
    void SetUp() override {
        Word_Env::SetUp();
        if (!Have_Soffice()) GTEST_SKIP() << "soffice is not installed: LibreOffice interoperability not tested";
        vb::Fso::CreateFolder(L"C:\\docs");
    }
    // Converts native files with one run of LibreOffice's headless converter (each run costs seconds
    // of its start-up); returns the converted files, in the same order.
    std::vector<std::string> Convert(const std::vector<std::string>& files, const std::string& to, const std::string& ext) {
        std::string out = Drive() + "/out";
        fs::create_directories(out);
        std::string cmd = "timeout 180 soffice --headless -env:UserInstallation=file://" + Drive() +
                          "/lo-profile --convert-to '" + to + "' --outdir '" + out + "'";
        for (const auto& f : files) cmd += " '" + f + "'";
        cmd += " >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::vector<std::string> made;
        for (const auto& f : files) made.push_back(out + "/" + fs::path(f).stem().string() + "." + ext);
        return made;
    }
    std::string Convert(const std::string& file, const std::string& to, const std::string& ext) {
        return Convert(std::vector<std::string>{file}, to, ext).front();
    }
    static constexpr const char* k_Text = "txt:Text (encoded):UTF8";
    std::vector<std::wstring> As_Text(const std::string& file) { return Lines_Of(Slurp(Convert(file, k_Text, "txt"))); }
};

TEST_F(Word_Interop, LibreOffice_Reads_The_Default_Format_Definition_Document_As_Its_Paragraphs) {
    std::string std_fmt = Drive() + "/std_fmt.docx";
    fs::copy_file(Bin_Path("標準書式.doc"), std_fmt);
    vb::Write_All_Bytes(L"C:\\std_fmt.docx", Slurp(std_fmt));
    Document d = app_.Documents().Open(L"C:\\std_fmt.docx");
    auto lo = As_Text(std_fmt);
    if (!lo.empty() && !lo[0].empty() && lo[0][0] == 0xFEFF) lo[0].erase(0, 1);
    Expect_Same_Lines(lo, Para_Lines(sim::Body(d)));
}

TEST_F(Word_Interop, A_Rich_Document_Reads_Alike_And_Comes_Back_From_LibreOffice_With_Its_Text_Tables_And_Pages) {
    qt::Fill_Rich(doc_);
    doc_.SaveAs(L"C:\\docs\\rich.docx");
    std::string rich = vb::Native_Path(L"C:\\docs\\rich.docx");
    auto lo = As_Text(rich);
    if (!lo.empty() && !lo[0].empty() && lo[0][0] == 0xFEFF) lo[0].erase(0, 1);
    Expect_Same_Lines(lo, Para_Lines(sim::Body(doc_)));

    fs::create_directories(Drive() + "/back");
    std::string back = Convert(rich, "docx:MS Word 2007 XML", "docx");
    fs::rename(back, Drive() + "/back/rich_back.docx");
    Document again = app_.Documents().Open(vb::Win_Path(Drive() + "/back/rich_back.docx"));
    Expect_Same_Lines(Para_Lines(sim::Body(again)), Para_Lines(sim::Body(doc_)));
    Table a = doc_.Range().Tables()(1), b = again.Range().Tables()(1);
    ASSERT_EQ(b.Rows_Count(), a.Rows_Count());
    for (long r = 1; r <= a.Rows_Count(); ++r)
        for (long c = 1; c <= (r == 1 ? 3 : 4); ++c)
            EXPECT_EQ(b.Cell(r, c).Range().Text(), a.Cell(r, c).Range().Text()) << r << "," << c;
    const Story &sa = sim::Body(doc_), &sb = sim::Body(again);
    ASSERT_EQ(sb.Section_Count(), sa.Section_Count());
    // The page itself; LibreOffice keeps no header or footer distance, gutter or first-page switch
    // for a section without headers and footers.
    for (int sec = 0; sec < sa.Section_Count(); ++sec)
        for (Pg p : {Pg::Orientation, Pg::PageWidth, Pg::PageHeight, Pg::TopMargin, Pg::BottomMargin, Pg::LeftMargin,
                     Pg::RightMargin})
            EXPECT_NEAR(sb.Section(sec).Page[static_cast<size_t>(p)], sa.Section(sec).Page[static_cast<size_t>(p)], 0.1)
                << "section " << sec << " " << vb::To_Utf8(Pg_Name(p));
}

// The documents the document generation writes (examples/docgen: quillet on a copy of the sample)
// read in LibreOffice as the paragraphs the stand-in holds.
TEST_F(Word_Interop, Generated_Reports_Read_Alike_In_LibreOffice) {
    const std::string out = Drive() + "/generated";
    const std::string cmd = "QUILLET='" + Bin_Path("quillet") + "' '" + Src_Path("examples/docgen") + "' '" + out +
                            "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const std::vector<std::string> names = {"modules", "procedure"};
    std::vector<std::string> files;
    for (const auto& name : names) files.push_back(out + "/" + name + ".docx");
    const std::vector<std::string> texts = Convert(files, k_Text, "txt");
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        const std::wstring win = L"C:\\docs\\" + vb::From_Utf8(name) + L".docx";
        vb::Write_All_Bytes(win, Slurp(files[i]));
        Document d = app_.Documents().Open(win);
        auto lo = Lines_Of(Slurp(texts[i]));
        if (!lo.empty() && !lo[0].empty() && lo[0][0] == 0xFEFF) lo[0].erase(0, 1);
        SCOPED_TRACE(name);
        Expect_Same_Lines(lo, Para_Lines(sim::Body(d)));
    }
}

}  // namespace
