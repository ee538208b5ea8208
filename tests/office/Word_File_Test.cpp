// Documents as .docx files: what is saved reads back equal, what other word processors write reads
// as text with the rest carried through, saving is atomic and deterministic, and files that cannot be
// opened raise without adding a document.
#include <gtest/gtest.h>

#include <set>

#include "platform/office/Word.h"
#include "platform/office/Word_File.h"
#include "platform/office/Word_Sim.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "tests/office/Word_Builder.h"
#include "tests/support/Test_Env.h"

namespace {

using namespace office::word;

class Word_File : public qt::Word_Env {
protected:
    void SetUp() override {
        Word_Env::SetUp();
        vb::Fso::CreateFolder(L"C:\\docs");
    }
    // Saves the document under a name, closes it and opens the file again.
    Document Reopen(Document d, const std::wstring& path) {
        d.SaveAs(path);
        d.Close();
        return app_.Documents().Open(path);
    }
};

TEST_F(Word_File, A_Saved_Document_Reads_Back_Equal_As_Data) {
    qt::Fill_Rich(doc_);
    std::wstring text = doc_.Range().Text();
    Story before = sim::Body(doc_);
    Document back = Reopen(doc_, L"C:\\docs\\rt.docx");
    EXPECT_EQ(back.Name(), L"rt.docx");
    EXPECT_EQ(back.Path(), L"C:\\docs");
    EXPECT_TRUE(back.Saved());
    EXPECT_EQ(back.Range().Text(), text);
    const Story& after = sim::Body(back);
    ASSERT_EQ(after.Size(), before.Size());
    for (long i = 0; i < before.Size(); ++i) {
        const Pos& a = before.Chars[static_cast<size_t>(i)];
        const Pos& b = after.Chars[static_cast<size_t>(i)];
        ASSERT_EQ(b.Ch, a.Ch) << "position " << i;
        EXPECT_EQ(*b.Run, *a.Run) << "run properties at " << i;
        if (!a.Mk) continue;
        EXPECT_EQ(b.Mk->Para.Depth, a.Mk->Para.Depth) << i;
        EXPECT_EQ(b.Mk->Para.Style, a.Mk->Para.Style) << i;
        EXPECT_EQ(b.Mk->Cell.Span, a.Mk->Cell.Span) << i;
        if (a.Ch == Chr_Sect) {
            EXPECT_EQ(b.Mk->Sect.Page, a.Mk->Sect.Page) << "the first section's page setup";
        }
        if (a.Ch == Chr_Pict) {
            ASSERT_TRUE(b.Mk->Pict);
            EXPECT_EQ(b.Mk->Pict->Pixels, a.Mk->Pict->Pixels) << "picture pixels";
            EXPECT_EQ(b.Mk->Pict->Width, 12);
            EXPECT_EQ(b.Mk->Pict->Height, 12);
        }
    }
    EXPECT_EQ(after.Last_Sect.Page, before.Last_Sect.Page) << "the last section's page setup";
    PageSetup ps = back.Range().PageSetup();
    EXPECT_EQ(ps.OddAndEvenPagesHeaderFooter(), -1);
    EXPECT_EQ(ps.MirrorMargins(), -1);
    EXPECT_EQ(ps.TwoPagesOnOne(), -1);
    EXPECT_EQ(ps.GutterPos(), 1);
    Table t = back.Range().Tables()(1);
    EXPECT_EQ(t.Rows_Count(), 3);
    EXPECT_EQ(t.Cell(1, 1).Range().Text(), L"結合\r\a");
    EXPECT_EQ(t.Cell(2, 4).Range().Text(), L"d2\r\a");
    EXPECT_EQ(t.Cell(3, 3).Range().Text(), L"c3\r\a");
}

TEST_F(Word_File, Saving_Is_Deterministic_And_A_Failed_Save_Keeps_The_Previous_File) {
    qt::Fill_Rich(doc_);
    doc_.SaveAs(L"C:\\docs\\one.docx");
    std::string first = vb::Read_All_Bytes(L"C:\\docs\\one.docx");
    doc_.Save();
    EXPECT_EQ(vb::Read_All_Bytes(L"C:\\docs\\one.docx"), first) << "equal documents give equal bytes";
    doc_.Range(0, 0).Text(L"追加");
    sim::Lock_File(L"C:\\docs\\one.docx");
    EXPECT_EQ(qt::Err_Of([&] { doc_.Save(); }), Err_File_In_Use);
    EXPECT_FALSE(doc_.Saved());
    EXPECT_EQ(vb::Read_All_Bytes(L"C:\\docs\\one.docx"), first) << "the previous file stays";
    sim::Release_File(L"C:\\docs\\one.docx");
    doc_.Save();
    EXPECT_NE(vb::Read_All_Bytes(L"C:\\docs\\one.docx"), first);
    EXPECT_TRUE(doc_.Saved());
    Document never = app_.Documents().Add();
    EXPECT_EQ(qt::Err_Of([&] { never.Save(); }), Err_Command_Failed)
        << "a document without a file has nothing to save to";
}

TEST_F(Word_File, A_Page_Whose_Margins_Leave_No_Body_Counts_No_Grid_And_Writes_The_Same_Bytes_Again) {
    // Height 1190 twips with 1985 and 1701 of margins, width 1000 with 1701 on each side: no room
    // for lines or characters, though the grid gives pitches for both.
    const std::string doc =
        R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)"
        R"(<w:p><w:r><w:t>x</w:t></w:r></w:p><w:sectPr><w:pgSz w:w="1000" w:h="1190"/>)"
        R"(<w:pgMar w:top="1985" w:right="1701" w:bottom="1701" w:left="1701" w:header="851" w:footer="992" w:gutter="0"/>)"
        R"(<w:docGrid w:type="linesAndChars" w:linePitch="360" w:charSpace="0"/></w:sectPr></w:body></w:document>)";
    Doc_Content first = Read_Docx(Zip({{"word/document.xml", doc}}, 0));
    const Section_Props& s = first.Body.Section(0);
    EXPECT_EQ(s.Page[static_cast<size_t>(Pg::LinesPage)], 0);
    EXPECT_EQ(s.Page[static_cast<size_t>(Pg::CharsLine)], 0);
    const std::string written = Write_Docx(first);
    EXPECT_EQ(Write_Docx(Read_Docx(written)), written);
}

TEST_F(Word_File, A_Page_Measure_Past_Any_Page_Reads_As_The_Bound_And_Writes_The_Same_Bytes_Again) {
    const std::string doc =
        R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)"
        R"(<w:p><w:r><w:t>x</w:t></w:r></w:p><w:sectPr><w:pgSz w:w="16838" w:h="11906"/>)"
        R"(<w:pgMar w:top="1985" w:right="-99999999999999999999" w:bottom="1701" w:left="1701" w:header="851" )"
        R"(w:footer="992" w:gutter="0777777777777777777777777777777777777777777777777777777777777777"/>)"
        R"(</w:sectPr></w:body></w:document>)";
    Doc_Content first = Read_Docx(Zip({{"word/document.xml", doc}}, 0));
    const Section_Props& s = first.Body.Section(0);
    EXPECT_EQ(s.Page[static_cast<size_t>(Pg::Gutter)], 1584);
    EXPECT_EQ(s.Page[static_cast<size_t>(Pg::RightMargin)], -1584);
    const std::string written = Write_Docx(first);
    EXPECT_EQ(Write_Docx(Read_Docx(written)), written);
}

// A package of one-letter paragraphs packs a hundred thousand of them into a few kilobytes: equal
// properties are held once, and a package that unpacks to far more than its size is refused.
TEST_F(Word_File, What_A_Package_Builds_Stays_In_Proportion_To_Its_Size) {
    auto package = [](size_t paragraphs) {
        std::string doc = R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)";
        for (size_t i = 0; i < paragraphs; ++i) doc += "<w:p><w:r><w:t>a</w:t></w:r></w:p>";
        return Zip({{"word/document.xml", doc + "</w:body></w:document>"}}, 0);
    };
    const std::string small = package(100000);
    ASSERT_LT(small.size(), 64u * 1024) << "the case is a small file";
    Doc_Content c = Read_Docx(small);
    ASSERT_EQ(c.Body.Size(), 200000);
    std::set<const void*> marks, runs;
    for (const Pos& p : c.Body.Chars) {
        runs.insert(p.Run.get());
        if (p.Mk) marks.insert(p.Mk.get());
    }
    EXPECT_EQ(marks.size(), 1u) << "equal paragraph marks are one object, not one each";
    EXPECT_EQ(runs.size(), 1u) << "equal character properties are one object, not one each";

    const std::string bomb = package(400000);
    EXPECT_GT(400000u * 35, Unpacked_Limit(bomb.size())) << "the case unpacks past the limit";
    try {
        Read_Docx(bomb);
        ADD_FAILURE() << "a package that unpacks to far more than its size reads";
    } catch (const vb::Vb_Error& e) {
        EXPECT_EQ(e.Number, Err_Bad_File);
        EXPECT_EQ(e.Description, L"The file appears to be corrupted: it unpacks to more than 100 times its size.");
    }
}

TEST_F(Word_File, Files_That_Cannot_Be_Opened_Raise_And_Add_No_Document) {
    vb::Write_All_Bytes(L"C:\\docs\\text.docx", "not a zip at all");
    vb::Write_All_Bytes(L"C:\\docs\\other.docx", Zip({{"content.xml", "<a/>"}, {"mimetype", "x"}}, 0));
    vb::Write_All_Bytes(L"C:\\docs\\broken.docx", Zip({{"word/document.xml", "<w:document><w:body><w:p>"}}, 0));
    doc_.SaveAs(L"C:\\docs\\locked.docx");
    sim::Lock_File(L"C:\\docs\\locked.docx");
    doc_.Close();
    vb::Fso::CreateFolder(L"C:\\other");
    Document open = app_.Documents().Add();
    open.SaveAs(L"C:\\docs\\same.docx");
    open.Close();
    app_.Documents().Open(L"C:\\docs\\same.docx");
    vb::Fso::CopyFile(L"C:\\docs\\same.docx", L"C:\\other\\SAME.docx");
    struct Case {
        const char* name;
        const wchar_t* path;
        long err;
    };
    const Case cases[] = {
        {"missing file", L"C:\\docs\\none.docx", Err_File_Missing},
        {"locked file", L"C:\\docs\\locked.docx", Err_File_In_Use},
        {"not a zip", L"C:\\docs\\text.docx", Err_Bad_File},
        {"a zip of no word-processing document", L"C:\\docs\\other.docx", Err_Bad_File},
        {"a document part that is no XML", L"C:\\docs\\broken.docx", Err_Bad_File},
        {"a file of an open document's name", L"C:\\other\\SAME.docx", Err_Same_Name},
    };
    for (const Case& c : cases) {
        long count = app_.Documents().Count();
        EXPECT_EQ(qt::Err_Of([&] { app_.Documents().Open(c.path); }), c.err) << c.name;
        EXPECT_EQ(app_.Documents().Count(), count) << c.name << ": no document added";
    }
    Document other = app_.Documents().Add();
    EXPECT_EQ(qt::Err_Of([&] { other.SaveAs(L"C:\\other\\same.docx"); }), Err_Same_Name)
        << "Save As to an open document's name";
}

// A package as another word processor writes it: content controls, fields, bookmarks, proofing
// marks, properties the model does not use, and parts it does not read.
TEST_F(Word_File, What_Other_Word_Processors_Write_Reads_As_Text_And_The_Rest_Goes_Through_A_Save) {
    std::string ns =
        " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
        " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    std::string doc =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document" + ns + "><w:body>"
        "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:bookmarkStart w:id=\"0\" w:name=\"b\"/>"
        "<w:r><w:t xml:space=\"preserve\">見出し </w:t></w:r><w:proofErr w:type=\"spellStart\"/>"
        "<w:r><w:rPr><w:b/><w:highlight w:val=\"yellow\"/></w:rPr><w:t>A</w:t></w:r><w:bookmarkEnd w:id=\"0\"/></w:p>"
        "<w:sdt><w:sdtPr/><w:sdtContent><w:p><w:r><w:t>内容</w:t></w:r>"
        "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>PAGE</w:instrText></w:r>"
        "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>7</w:t></w:r>"
        "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p></w:sdtContent></w:sdt>"
        "<w:p><w:hyperlink r:id=\"rId9\"><w:r><w:t>リンク</w:t></w:r></w:hyperlink><w:r><w:tab/><w:br/><w:t>x</w:t></w:r></w:p>"
        "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId8\"/><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
        "<w:cols w:space=\"425\"/></w:sectPr></w:body></w:document>";
    std::string rels =
        "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId8\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/header\" Target=\"header1.xml\"/>"
        "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink\" Target=\"http://example.com/\" TargetMode=\"External\"/>"
        "</Relationships>";
    std::string root_rels =
        "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"word/document.xml\"/>"
        "</Relationships>";
    std::string header = "<?xml version=\"1.0\"?><w:hdr" + ns + "><w:p><w:r><w:t>頁頭</w:t></w:r></w:p></w:hdr>";
    std::string types =
        "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Override PartName=\"/word/header1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/></Types>";
    vb::Write_All_Bytes(L"C:\\docs\\other.docx", Zip({{"[Content_Types].xml", types},
                                                      {"_rels/.rels", root_rels},
                                                      {"word/document.xml", doc},
                                                      {"word/_rels/document.xml.rels", rels},
                                                      {"word/header1.xml", header}},
                                                     0));
    Document d = app_.Documents().Open(L"C:\\docs\\other.docx");
    EXPECT_EQ(d.Range().Text(), L"見出し A\r内容7\rリンク\t\x0Bx\r");
    EXPECT_TRUE(d.Range().Font_At(4).Bold);
    EXPECT_NE(d.Range().Font_At(4).Extra.find(L"w:highlight"), std::wstring::npos) << "an unknown run property is kept";
    d.SaveAs(L"C:\\docs\\again.docx");
    d.Close();
    Doc_Content again = Read_Docx(vb::Read_All_Bytes(L"C:\\docs\\again.docx"));
    ASSERT_TRUE(again.Other_Parts.count(L"word/header1.xml"));
    EXPECT_EQ(std::string(again.Other_Parts[L"word/header1.xml"].begin(), again.Other_Parts[L"word/header1.xml"].end()), header);
    const Mark& first = *again.Body.Chars[static_cast<size_t>(again.Body.Para_End(0))].Mk;
    EXPECT_NE(first.Para.Extra.find(L"w:jc"), std::wstring::npos) << "an unknown paragraph property is kept";
    EXPECT_NE(again.Body.Last_Sect.Extra.find(L"w:headerReference"), std::wstring::npos);
    EXPECT_NE(again.Body.Last_Sect.Extra.find(L"w:cols"), std::wstring::npos);
    std::string kept_rels(again.Other_Parts[L"word/_rels/document.xml.rels"].begin(), again.Other_Parts[L"word/_rels/document.xml.rels"].end());
    EXPECT_NE(kept_rels.find("rId8"), std::string::npos) << "the header keeps its relationship";
    EXPECT_NE(kept_rels.find("rId9"), std::string::npos) << "the hyperlink keeps its relationship";
}

TEST_F(Word_File, A_Snapshot_Prints_Runs_Tables_Sections_And_Pictures_And_Survives_A_Save) {
    qt::Fill_Rich(doc_);
    auto snap = sim::Snapshot(doc_);
    ASSERT_GE(snap.size(), 9u);
    EXPECT_EQ(snap[0], L"¶ {b:太字}{i:斜体}{u:下線}{#FF0000:赤色}");
    EXPECT_EQ(snap[1], L"¶ {#996633:前→中↵後}");
    EXPECT_EQ(snap[2], L"row | 結合 | b1 | c1 |");
    EXPECT_EQ(snap[4], L"row | a3 | b3 | c3 | d3 |");
    EXPECT_EQ(snap[6], L"=== section 1: landscape 841.9x595.3 margins 70/60/50/55 start 0 grid 30x20");
    EXPECT_EQ(snap[7].substr(0, 27), L"¶ [picture 12x12pt 16x16px ") << vb::To_Utf8(snap[7]);
    EXPECT_EQ(snap[7].substr(35), L"]第二節") << "an 8-digit digest of the pixels: " << vb::To_Utf8(snap[7]);
    EXPECT_EQ(snap.back(), L"=== section 2: landscape 600x400 margins 40/45/35/36 start 4 grid 25x15");
    Document back = Reopen(doc_, L"C:\\docs\\snap.docx");
    EXPECT_EQ(sim::Snapshot(back), snap);
}

}  // namespace
