// The snippet index: its records and the search that lists the lines of the current folder.
#include "assist/Frm_Snippet.h"
#include "core/Mod_Main_Sta.h"
#include "runtime/Vb_File.h"
#include "tests/support/Test_Env.h"

namespace {

// Checks how index lines are cut into records and which lines a search returns. SetUp joins the
// sample lines into an index file, Find hands folder and words to the form and runs the search
// against that file, and the found lines come back as positions in the sample list. Two tests run
// no search: one looks at how the words are split, one at the fields of a record. The last takes
// away the file that SetUp wrote.
const std::vector<std::wstring> kIndex = {
    L"Snippets|~f~f|k1|~f~f|Select all|~f~f|desc|~f~f|SELECT * FROM T|~f~f|<@?x>",
    L"Snippets\\A|~f~f|k2|~f~f|aaa title|~f~f|d|~f~f|code with bbb|~f~f|",
    L"Snippets\\A\\B|~f~f|k3|~f~f|only aaa|~f~f|d|~f~f|x|~f~f|",
    L"Snippets\\AB|~f~f|k4|~f~f|t|~f~f|d|~f~f|c|~f~f|",
    L"Snippets\\A|~f~f|idword|~f~f|t4|~f~f|d",
    L"Snippets|~f~f|k6|~f~f|title |~n~n| x|~f~f|desc|~n~n|y|~f~f|l1|~n~n|l2|~f~f|promptword",
    L"Snippets\\A|~f~f|k2|~f~f|aaa title|~f~f|d|~f~f|code with bbb|~f~f|",
    L"Snippets|~f~f|k8|~f~f|ｓｅｌｅｃｔ せれくと|~f~f|d|~f~f|c|~f~f|",
    L"Snippets|~f~f|k9|~f~f|cr\rinside|~f~f|d|~f~f|c|~f~f|",
};

class Snp_Idx : public qt::Test_Env {
protected:
    void SetUp() override {
        qt::Test_Env::SetUp();
        Mod_Main::MMn_DatFdr = L"C:\\Data";
        vb::Fso::CreateFolder(Mod_Main::MMn_DatFdr);
        std::wstring text;
        for (const std::wstring& l : kIndex) text += l + L"\r\n";
        vb::Write_Ansi(Mod_Main::MMn_DatFdr + L"\\SnippetInfo.txt", text);
    }
    // The index numbers of the lines a search finds (a line's twin further down counts as the first).
    std::vector<size_t> Find(const std::wstring& words, const std::wstring& folder) {
        // The search takes no arguments, so folder and words must be in the form before it runs.
        f.SNP_CurFdr = folder;
        f.Set_Src_Wrd(words);
        f.Src_Snp_INfo();
        std::vector<size_t> out;
        // The result collection counts from 1. A text missing from the sample list would come out
        // as 9, one past the last position, which no case expects.
        for (long i = 1; i <= f.SNP_LstCol.Count(); ++i)
            out.push_back(static_cast<size_t>(
                std::find(kIndex.begin(), kIndex.end(), f.SNP_LstCol.Item(i)) - kIndex.begin()));
        return out;
    }
    Frm_Snippet f;
};

TEST_F(Snp_Idx, The_Search_Finds_The_Lines_Of_The_Folder_That_Hold_Every_Word) {
    const struct {
        const char* name;
        const wchar_t* words;
        const wchar_t* folder;
        std::vector<size_t> want;
    } cases[] = {
        {"no words: the folder and those below it, twins kept", L"", L"Snippets\\A", {1, 2, 4, 1}},
        {"a word in the code, any case or width", L"select", L"Snippets", {0, 7}},
        {"full-width letters", L"ｓｅｌｅｃｔ", L"Snippets", {0, 7}},
        {"katakana finds hiragana", L"セレクト", L"Snippets", {7}},
        {"a word only in the prompts", L"promptword", L"Snippets", {}},
        {"a word only in the identifier", L"idword", L"Snippets", {}},
        {"every word, each in any field", L"aaa  bbb", L"Snippets", {1, 1}},
        {"a full-width blank splits", L"aaa　bbb", L"Snippets", {1, 1}},
        {"a line of four fields", L"t4", L"Snippets\\A", {4}},
        {"a line break in the code", L"l1", L"Snippets", {5}},
        {"a CR alone stays inside its line", L"inside", L"Snippets", {8}},
        {"a longer folder name is another folder", L"", L"Snippets\\AB", {3}},
    };
    for (const auto& c : cases) EXPECT_EQ(Find(c.words, c.folder), c.want) << c.name;
}

TEST_F(Snp_Idx, Words_Are_Trimmed_And_Split_At_Blanks) {
    f.Set_Src_Wrd(L"  abc   def ");
    ASSERT_EQ(f.SNP_SrcWrd.Count(), 2);
    EXPECT_EQ(f.SNP_SrcWrd.Item(1), L"abc");
    EXPECT_EQ(f.SNP_SrcWrd.Item(2), L"def");
}

TEST_F(Snp_Idx, A_Record_Restores_Line_Breaks_Only_In_Its_Code) {
    const Snp_Dtl d = Frm_Snippet::Set_Snp_Dtl(kIndex[5]);
    EXPECT_EQ(d.Fdr, L"Snippets");
    EXPECT_EQ(d.Key, L"k6");
    EXPECT_EQ(d.Ttl, L"title |~n~n| x");
    EXPECT_EQ(d.Dsc, L"desc|~n~n|y");
    EXPECT_EQ(d.Cod, L"l1\r\nl2");
    EXPECT_EQ(d.Prm, L"promptword");
    // Two fields are enough for a record. The four texts are joined because the sum is empty only
    // if each part is.
    const Snp_Dtl s = Frm_Snippet::Set_Snp_Dtl(L"F|~f~f|K");
    EXPECT_EQ(s.Ttl + s.Dsc + s.Cod + s.Prm, L"") << "missing fields are empty";
}

TEST_F(Snp_Idx, A_Missing_Index_Is_An_Error_For_The_Caller) {
    vb::Fso::DeleteFile(Mod_Main::MMn_DatFdr + L"\\SnippetInfo.txt");
    f.SNP_CurFdr = L"Snippets";
    EXPECT_THROW(f.Src_Snp_INfo(), vb::Vb_Error);
}

}  // namespace
