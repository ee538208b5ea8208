// The calling orders document generation drives the word processor with: a format section found
// between its markers, copied into a work document, its keywords replaced, all of it but the final
// paragraph mark copied to the target's caret; rows that join the heading's table; a section break
// in a target that already holds text.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/office/Word.h"
#include "platform/office/Word_Sim.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Gdi.h"
#include "tests/office/Word_Builder.h"
#include "tests/support/Test_Env.h"

namespace {

using namespace office::word;

// Plays the document generator's steps on three documents of one application: sections are cut out
// of the format, filled in inside a work document and appended to the target. Section_Of finds a
// section by its two markers, and Emit carries it across by way of the clipboard, which it
// overwrites twice. The target's caret is the state that links the calls: Emit leaves it behind
// what it pasted, so the next section follows on. The later tests use single steps of this path: a
// section break, a scan for labels and a picture pasted over a keyword.
class Word_Order : public qt::Word_Env {
protected:
    // The base set-up has to run first, because doc_ and app_ come from it; doc_ then serves as
    // the format.
    void SetUp() override {
        Word_Env::SetUp();
        tpl_ = doc_;
        tgt_ = app_.Documents().Add();
        wrk_ = app_.Documents().Add();
    }

    // The section between the paragraphs "#<id>S%" and "#<id>F%", found as the generator finds it.
    Range Section_Of(const std::wstring& id) {
        // One range does both searches: a match becomes the range, and once collapsed it is the
        // caret the next search starts from, so the end marker is looked for behind the start
        // marker.
        Range r = tpl_.Range();
        if (!r.Find().Execute({.FindText = L"#" + id + L"S%"})) return {};
        // Stops before the mark that ends the marker's paragraph; the 1 added below steps over it.
        // With "#R01HS%" at 0..7 the mark is at 7 and the section starts at 8.
        r.MoveUntil(L"\r", wdForward);
        long start = r.Start() + 1;
        if (!r.Find().Execute({.FindText = L"#" + id + L"F%"})) return {};
        // Goes back from the match to just behind the previous paragraph mark, which is where the
        // end marker's own paragraph starts and the section ends.
        r.MoveUntil(L"\r", wdBackward);
        long end = r.Start();
        // Markers with nothing between them give the same empty Range as a missing marker, and
        // callers test for it as false.
        return end > start ? tpl_.Range(start, end) : Range{};
    }

    // One section into the target: copy, empty the work document, paste, replace the keywords, copy
    // all but the final paragraph mark, paste at the target's caret and stand behind it.
    void Emit(const Range& section, const std::vector<std::pair<std::wstring, std::wstring>>& keys) {
        section.Copy();
        // Clears out the section before, which would otherwise be copied to the target again.
        wrk_.Range().Delete();
        wrk_.Range().Paste();
        for (const auto& [key, value] : keys) {
            // A new Find over the whole document for each keyword. Both ClearFormatting calls are
            // needed since criteria stay in the application's settings and would narrow this
            // search or format its replacement.
            Find f = wrk_.Range().Find();
            f.Text(key);
            f.ClearFormatting();
            f.Replacement().Text(value);
            f.Replacement().ClearFormatting();
            f.Execute({.Forward = true, .Replace = wdReplaceAll});
        }
        Selection w = wrk_.Windows(1).Selection();
        // 999999 is clamped to the end of the story, and one step back leaves out the final
        // paragraph mark, which would otherwise add an empty paragraph to the target with each
        // section.
        w.End(999999);
        w.End(w.End() - 1);
        w.Start(0);
        w.Range().Copy();
        Selection t = tgt_.Windows(1).Selection();
        t.Paste();
        // Collapses the selection behind the pasted text, so the next paste adds to it.
        t.Start(t.End());
    }

    Document tpl_, tgt_, wrk_;
};

// One copy is 19 characters: "Module Mod1" and its mark make 12, "second" and its mark 7. The
// value thus starts at 7 and the italic line at 12 within a copy, and the caret ends at 3 * 19 =
// 57.
TEST_F(Word_Order, A_Section_Emitted_Three_Times_Gives_Three_Copies_In_Order_With_Their_Formatting) {
    Char_Props italic;
    italic.Italic = true;
    qt::Doc_Fill(tpl_)
        .Para(L"#R01HS%")
        .Runs({{L"Module ", qt::Bold(0x0000FF)}, {L"%MN", qt::Bold(0x0000FF)}})
        .Para(L"second", italic)
        .Para(L"#R01HF%");
    Range section = Section_Of(L"R01H");
    ASSERT_TRUE(section);
    EXPECT_EQ(section.Text(), L"Module %MN\rsecond\r");

    // Tries the trimming steps of Emit by themselves: on "abc" the end goes to 4, then to 3, and
    // the selection is 0..3.
    Selection w = wrk_.Windows(1).Selection();
    wrk_.Range().Text(L"abc");
    w.End(999999);
    w.End(w.End() - 1);
    w.Start(0);
    EXPECT_EQ(w.Text(), L"abc") << "everything but the final paragraph mark";

    for (const wchar_t* name : {L"Mod1", L"Mod2", L"Mod3"}) Emit(section, {{L"%MN", name}});
    Range all = tgt_.Range();
    EXPECT_EQ(all.Text(), L"Module Mod1\rsecond\rModule Mod2\rsecond\rModule Mod3\rsecond\r\r");
    for (long copy = 0; copy < 3; ++copy) {
        long at = copy * 19;
        EXPECT_TRUE(all.Font_At(at).Bold) << copy;
        EXPECT_EQ(all.Font_At(at + 7).Color, 0x0000FF) << "the value takes the keyword's format, copy " << copy;
        EXPECT_TRUE(all.Font_At(at + 12).Italic) << copy;
        EXPECT_FALSE(all.Font_At(at + 12).Bold) << copy;
    }
    EXPECT_EQ(tgt_.Windows(1).Selection().Start(), 57) << "the caret stands behind the last copy";
    EXPECT_EQ(tpl_.Range().Text(), L"#R01HS%\rModule %MN\rsecond\r#R01HF%\r\r") << "the format is never touched";
}

// Emit leaves the caret directly below the heading's table, so a pasted row joins it: one heading
// row and five rows make six, and row 6 holds the fifth value.
TEST_F(Word_Order, A_One_Row_Section_Pasted_Five_Times_Below_A_Heading_Table_Gives_One_Table_Of_Six_Rows) {
    qt::Doc_Fill(tpl_)
        .Para(L"#R01HS%")
        .Table({{L"No", L"Name"}})
        .Para(L"#R01HF%")
        .Para(L"#R01DS%")
        .Table({{L"%NO", L"%MN"}})
        .Para(L"#R01DF%");
    Range head = Section_Of(L"R01H"), row = Section_Of(L"R01D");
    ASSERT_TRUE(head && row);
    Emit(head, {});
    for (int i = 1; i <= 5; ++i) Emit(row, {{L"%NO", std::to_wstring(i)}, {L"%MN", L"M" + std::to_wstring(i)}});
    Tables tables = tgt_.Range().Tables();
    ASSERT_EQ(tables.Count(), 1);
    Table t = tables(1);
    EXPECT_EQ(t.Rows_Count(), 6);
    EXPECT_EQ(t.Cell(1, 1).Range().Text(), L"No\r\a");
    EXPECT_EQ(t.Cell(6, 1).Range().Text(), L"5\r\a");
    EXPECT_EQ(t.Cell(6, 2).Range().Text(), L"M5\r\a");
    Selection caret = tgt_.Windows(1).Selection();
    EXPECT_EQ(caret.Tables().Count(), 0) << "the caret stands below the table";
}

TEST_F(Word_Order, A_Break_In_A_Target_That_Holds_Text_Starts_A_Section_With_The_Same_Page_Setup) {
    tgt_.Range().Text(L"earlier text");
    tgt_.Range().PageSetup().TopMargin(40);
    Selection t = tgt_.Windows(1).Selection();
    // The story's end is 13, but a caret stands before the final paragraph mark at the latest, so
    // this puts it at 12, right behind the text.
    t.Start(tgt_.Range().End());
    // A document without text has an end of 1, its final paragraph mark alone.
    ASSERT_GT(tgt_.Range().End(), 1);
    t.InsertBreak(wdSectionBreakNextPage);
    EXPECT_EQ(tgt_.Range().Text(), L"earlier text\f\r");
    EXPECT_EQ(t.PageSetup().TopMargin(), 40);
    EXPECT_EQ(tgt_.Range(0, 0).PageSetup().TopMargin(), 40);
    // The format's page setup then goes to the new section only.
    qt::Doc_Fill(tpl_).Para(L"#R01HS%").Para(L"body").Para(L"#R01HF%");
    tpl_.Range().PageSetup().TopMargin(72);
    Range section = Section_Of(L"R01H");
    // The caret stands behind the break, so the margin goes to the new section and the first one
    // keeps 40.
    t.PageSetup().TopMargin(section.PageSetup().TopMargin());
    t.End(t.Start());
    Emit(section, {});
    EXPECT_EQ(tgt_.Range(0, 0).PageSetup().TopMargin(), 40);
    // The break is at 12 and "body" starts at 13, so 14 lies in the new section.
    EXPECT_EQ(tgt_.Range(14, 14).PageSetup().TopMargin(), 72);
    EXPECT_EQ(tgt_.Range().Text(), L"earlier text\fbody\r\r");
}

TEST_F(Word_Order, The_Format_Table_Scan_Finds_Each_Label_Once_And_Stops_At_The_End) {
    qt::Doc_Fill(tpl_)
        .Para(L"#R01HS%")
        .Table({{L"【書式No】", L"R01", L"書式名", L"モジュール一覧"}})
        .Para(L"text")
        .Table({{L"【書式No】", L"R11", L"書式名", L"メンバ一覧"}, {L"【書式No】", L"", L"", L""}});
    Selection s = tpl_.Windows(1).Selection();
    s.End(0);
    std::vector<std::wstring> ids;
    int guard = 0;
    // Counts matches and gives up at the tenth, so a scan that keeps finding the same label fails
    // the test instead of hanging it. Here three labels are found and the fourth search ends the
    // loop.
    while (s.Find().Execute({.FindText = L"【書式No】"}) && ++guard < 10) {
        if (s.Tables().Count() == 1) ids.push_back(s.Tables()(1).Cell(1, 2).Range().Text());
        // Moves from the label to the next cell, so the next search starts beyond it.
        s.MoveStart(wdLine, 1);
    }
    EXPECT_EQ(ids, (std::vector<std::wstring>{L"R01\r\a", L"R11\r\a", L"R11\r\a"}))
        << "the label in the second row reads the same table's first row";
    EXPECT_LT(guard, 10) << "the scan ends at the end of the document";
}

TEST_F(Word_Order, A_Picture_Keyword_Gives_Way_To_The_Bitmap_Pasted_In_Its_Place) {
    wrk_.Range().Text(L"icon: %MP, %MP");
    Range target = wrk_.Range();
    Find f = target.Find();
    f.Text(L"%MP");
    f.ClearFormatting();
    f.Replacement().Text(L"");
    f.Replacement().ClearFormatting();
    // wdReplaceOne with an empty replacement removes the first "%MP" at 6..9 and leaves the range
    // collapsed at 6, ready for the paste.
    ASSERT_TRUE(f.Execute({.Forward = true, .Replace = wdReplaceOne}));
    EXPECT_EQ(target.Start(), 6);
    EXPECT_EQ(target.End(), 6) << "the range marks the keyword's place";
    win32::COLORREF px[6] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x0000FF, 0x0000FF, 0x0000FF};
    win32::HBITMAP b = win32::CreateBitmap(3, 2, 1, 32, px);
    win32::Clipboard::Clear();
    win32::Clipboard::SetData(b);
    // Deleted before the paste, which therefore has to work from what the clipboard holds.
    win32::DeleteObject(b);
    target.Paste();
    win32::Clipboard::Clear();
    target.Select();
    EXPECT_EQ(wrk_.Range().Text(), L"icon: \x01, %MP\r") << "the second keyword stays as text";
    const Picture& p = *sim::Body(wrk_).Chars[6].Mk->Pict;
    EXPECT_EQ(p.Pixels.Width, 3);
    EXPECT_EQ(p.Pixels.Get(0, 1), 0x0000FFu);
    // 3 pixels at 96 to the inch are 3 * 72 / 96 = 2.25 points.
    EXPECT_EQ(p.Width, 2.25);
    EXPECT_EQ(wrk_.Windows(1).Selection().Text(), L"\x01");
}

}  // namespace
