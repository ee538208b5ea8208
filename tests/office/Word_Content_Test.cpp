// A document's content as the word processor counts it: one position per character and mark, the
// final paragraph mark that stays, tables emptied rather than broken, and ranges that follow their
// text when the document changes before them.
#include <gtest/gtest.h>

#include "platform/office/Word.h"
#include "platform/office/Word_Sim.h"
#include "tests/office/Word_Builder.h"
#include "tests/support/Test_Env.h"

namespace {

using namespace office::word;

class Word_Content : public qt::Word_Env {};

TEST_F(Word_Content, Each_Mark_Is_One_Position_And_Text_Shows_It_As_The_Word_Processor_Does) {
    qt::Doc_Fill(doc_)
        .Para(L"a\x0B" L"b\tc")
        .Table({{L"x", L"y"}})
        .Picture(2, 2, 0xFF)
        .Section_Break(Default_Page())
        .Para(L"z");
    // "a" LF "b" TAB "c" CR | x CELL y CELL ROW | PICT CR | SECT | z CR | final CR
    EXPECT_EQ(doc_.Range().Text(), L"a\x0B" L"b\tc\rx\r\ay\r\a\r\a\x01\r\fz\r\r");
    EXPECT_EQ(doc_.Range().End(), 6 + 5 + 2 + 1 + 2 + 1);
    EXPECT_EQ(doc_.Range(6, 8).Text(), L"x\r\a") << "a cell's text with its end-of-cell mark";
    EXPECT_EQ(doc_.Range(13, 14).Text(), L"\f");
}

TEST_F(Word_Content, The_Final_Paragraph_Mark_Stays_So_A_Document_Holds_Text_Exactly_When_End_Is_Above_1) {
    Range whole = doc_.Range();
    EXPECT_EQ(whole.End(), 1);
    doc_.Range().Text(L"abc");
    EXPECT_EQ(doc_.Range().Text(), L"abc\r");
    EXPECT_GT(doc_.Range().End(), 1);
    doc_.Range().Delete();
    EXPECT_EQ(doc_.Range().Text(), L"\r");
    EXPECT_EQ(doc_.Range().End(), 1);
    doc_.Range().Delete();
    EXPECT_EQ(doc_.Range().Text(), L"\r") << "deleting an empty document changes nothing";
}

TEST_F(Word_Content, Ranges_Follow_Their_Text_When_The_Document_Changes_Before_Them) {
    doc_.Range().Text(L"abc def ghi");
    Range ghi = doc_.Range(8, 11);
    Range caret = doc_.Range(4, 4);
    doc_.Range(0, 0).Text(L"12345");
    EXPECT_EQ(ghi.Text(), L"ghi");
    EXPECT_EQ(caret.Start(), 9);
    doc_.Range(5, 9).Delete();  // "abc "
    EXPECT_EQ(ghi.Text(), L"ghi");
    EXPECT_EQ(caret.Start(), 5) << "a place inside deleted text goes to where the deletion was";
    doc_.Range(ghi.Start() - 1, ghi.Start() + 1).Delete();  // " g"
    EXPECT_EQ(ghi.Text(), L"hi") << "a range losing its start keeps the rest";
    doc_.Range(ghi.End(), ghi.End()).Text(L"!");
    EXPECT_EQ(ghi.Text(), L"hi") << "text typed at a range's end stays outside it";
}

TEST_F(Word_Content, Deleting_Part_Of_A_Table_Empties_Its_Cells_And_Deleting_Whole_Rows_Removes_Them) {
    qt::Doc_Fill(doc_).Para(L"p").Table({{L"a1", L"b1"}, {L"a2", L"b2"}}).Para(L"q");
    std::wstring row1 = L"a1\r\ab1\r\a\r\a", row2 = L"a2\r\ab2\r\a\r\a";
    ASSERT_EQ(doc_.Range().Text(), L"p\r" + row1 + row2 + L"q\r\r");
    doc_.Range(3, 7).Delete();  // "1", cell mark, "b1"
    EXPECT_EQ(doc_.Range().Text(), L"p\ra\r\a\r\a\r\a" + row2 + L"q\r\r");
    Range rows = doc_.Range(2, 2 + 4 + 7);  // the (now short) first row and the whole second row
    rows.Delete();
    EXPECT_EQ(doc_.Range().Text(), L"p\rq\r\r");
    EXPECT_EQ(doc_.Range().Tables().Count(), 0);
}

TEST_F(Word_Content, Setting_Text_Makes_Paragraphs_Like_The_One_It_Stands_In_And_Keeps_The_Format_There) {
    qt::Doc_Fill(doc_).Para(L"bold", qt::Bold(0x0000FF));
    Range r = doc_.Range(2, 2);
    r.Text(L"X\r\nY");
    EXPECT_EQ(doc_.Range().Text(), L"boX\rYld\r\r");
    EXPECT_EQ(r.Start(), 2);
    EXPECT_EQ(r.End(), 5) << "the range covers the new text";
    EXPECT_TRUE(r.Font_At(2).Bold);
    EXPECT_EQ(r.Font_At(4).Color, 0x0000FF);
    EXPECT_FALSE(doc_.Saved());
}

}  // namespace
