// Sections and page setup: a section break keeps the page setup on both sides, the properties a
// document keeps for all its sections apply everywhere, a selection's page setup covers every
// section it touches, and a property can be made to refuse assignment.
#include <gtest/gtest.h>

#include "platform/office/Word.h"
#include "platform/office/Word_Sim.h"
#include "runtime/Vb_Err.h"
#include "tests/office/Word_Builder.h"
#include "tests/support/Test_Env.h"

namespace {

using namespace office::word;

// Checks which section a position belongs to and which page setup it reads and writes, first on a
// bare Story and then through ranges and selections of a document. A section break character
// carries the page setup of the section it ends, so inserting or removing one splits or joins
// sections. The later tests build on this: they write through one section and read through its
// neighbour, let a selection span two, and make a property refuse its value.
class Word_Page : public qt::Word_Env {};

// The story's section lookups follow every insertion and removal: after each step a position's
// section, the count and each section's page setup are what a count over the characters gives.
TEST_F(Word_Page, Section_Lookups_Follow_Insertions_And_Removals) {
    Story s;
    auto run = std::make_shared<const Char_Props>();
    // Puts the tag in Page[0], so that each break can be told apart by the page setup it carries.
    auto item = [&](wchar_t c, int tag) {
        auto m = std::make_shared<Mark>();
        m->Sect.Page[0] = tag;
        return Pos{c, run, m};
    };
    // Recounts from the characters: a break still belongs to the section it ends, and the number
    // goes up behind it. For a, break, b, break, c the positions 0 to 5 give 0, 0, 1, 1, 2, 2, so
    // there are three sections. The ASSERT leaves just this lambda, and the steps after it still
    // run.
    auto check = [&](const char* step) {
        int k = 0;
        for (long p = 0; p <= s.Size(); ++p) {
            ASSERT_EQ(s.Section_Of(p), k) << step << ", position " << p;
            if (p < s.Size() && s.Chars[static_cast<size_t>(p)].Ch == Chr_Sect) {
                EXPECT_EQ(s.Section(k).Page[0], s.Chars[static_cast<size_t>(p)].Mk->Sect.Page[0]) << step;
                ++k;
            }
        }
        EXPECT_EQ(s.Section_Count(), k + 1) << step;
    };
    // A story without characters still has one section.
    check("empty");
    s.Insert(0, {item(L'a', 0), item(Chr_Sect, 1), item(L'b', 0), item(Chr_Sect, 2), item(L'c', 0)});
    check("two breaks");
    s.Insert(2, {item(Chr_Sect, 3), item(L'd', 0)});  // a break between the first two
    check("a break inserted between");
    s.Insert(0, {item(L'e', 0), item(L'f', 0)});  // plain text before them all
    check("text in front");
    // The story is now e, f, a, break 1, break 3, d, b, break 2, c; taking out 3 to 5 leaves break
    // 2 as the only one.
    s.Erase(3, 6);  // the first break and the one after it go
    check("two breaks removed");
    s.Erase(0, 1);
    check("text removed in front");
    Section_Props p = s.Section(0);
    p.Page[0] = 9;
    // Has to reach the break's own mark: the next check compares the section's page setup with the
    // one the break carries.
    s.Set_Section(0, p);
    EXPECT_EQ(s.Section(0).Page[0], 9);
    s.Insert(s.Size() - 1, {item(Chr_Sect, 4)});
    check("a break at the end");
    // Replaces all characters at once, so an answer remembered from the old ones would show up
    // here.
    s.Assign(std::vector<Pos>{item(Chr_Sect, 5), item(Chr_Par, 0)});
    check("assigned");
    EXPECT_EQ(s.Section(0).Page[0], 5);
}

TEST_F(Word_Page, A_Next_Page_Break_At_The_Caret_Starts_A_Section_With_The_Same_Page_Setup) {
    doc_.Range().Text(L"abc");
    PageSetup ps = doc_.Range().PageSetup();
    ps.Orientation(1);
    ps.PageWidth(841.9);
    ps.PageHeight(595.3);
    ps.LeftMargin(50);
    // Given a value other than the new section's 2, so the checks below can tell that the break
    // sets the start of the new section and leaves the old one alone.
    ps.SectionStart(0);
    Selection s = doc_.Windows(1).Selection();
    s.Start(3);
    s.End(3);
    s.InsertBreak(wdSectionBreakNextPage);
    EXPECT_EQ(doc_.Range().Text(), L"abc\f\r");
    EXPECT_EQ(s.Start(), 4) << "the caret follows the break";
    // The break is at 3, so 0 and 4 lie on either side of it.
    for (long at : {0L, 4L}) {
        PageSetup p = doc_.Range(at, at).PageSetup();
        EXPECT_EQ(p.Orientation(), 1) << at;
        EXPECT_EQ(p.PageWidth(), 841.9) << at;
        EXPECT_EQ(p.LeftMargin(), 50) << at;
    }
    EXPECT_EQ(doc_.Range(4, 4).PageSetup().SectionStart(), 2) << "the new section starts on a new page";
    EXPECT_EQ(doc_.Range(0, 0).PageSetup().SectionStart(), 0);
    s.InsertBreak(wdPageBreak);
    EXPECT_EQ(doc_.Range().Text(), L"abc\f\f\r") << "a page break shows as Chr(12) too";
    EXPECT_EQ(qt::Err_Of([&] { s.InsertBreak(99); }), 4608);
}

TEST_F(Word_Page, Every_Property_Reads_Back_And_Whole_Document_Ones_Apply_To_Every_Section) {
    qt::Doc_Fill(doc_).Para(L"one").Section_Break(Default_Page()).Para(L"two");
    // "one" and its mark take 0 to 3 and the break is at 4, so 5 is the first position of the
    // second section.
    Range first = doc_.Range(0, 0), second = doc_.Range(5, 5);
    const Page_Values initial = Default_Page();
    for (int i = 0; i < Pg_Count; ++i) {
        Pg p = static_cast<Pg>(i);
        // A different value for each property, so one stored under another's name would be
        // noticed.
        double v = 1000 + i;
        first.PageSetup().Let(Pg_Name(p), v);
        EXPECT_EQ(first.PageSetup().Get(Pg_Name(p)), v) << Pg_Name(p);
        double other = second.PageSetup().Get(Pg_Name(p));
        if (Pg_Doc_Wide(p)) {
            EXPECT_EQ(other, v) << Pg_Name(p) << " belongs to the whole document";
        } else {
            EXPECT_EQ(other, initial[static_cast<size_t>(i)]) << Pg_Name(p) << " belongs to its section";
        }
    }
    EXPECT_EQ(qt::Err_Of([&] { first.PageSetup().Get(L"Columns"); }), 438);
    EXPECT_EQ(qt::Err_Of([&] { first.PageSetup().PageWidth(0); }), 4608);
}

// The break carries the narrow setup for the first section, and the second keeps the default. The
// selection 1..8 covers both: TopMargin differs and reads as undefined, LeftMargin agrees and
// reads as 85.05.
TEST_F(Word_Page, A_Selection_Reads_Undefined_Where_Its_Sections_Differ_And_Writes_Them_All) {
    Page_Values narrow = Default_Page();
    narrow[static_cast<size_t>(Pg::TopMargin)] = 20;
    qt::Doc_Fill(doc_).Para(L"one").Section_Break(narrow).Para(L"two");
    Selection s = doc_.Windows(1).Selection();
    s.End(8);
    s.Start(1);
    EXPECT_EQ(s.PageSetup().TopMargin(), wdUndefined);
    EXPECT_EQ(s.PageSetup().LeftMargin(), 85.05);
    s.PageSetup().TopMargin(30);
    EXPECT_EQ(doc_.Range(0, 0).PageSetup().TopMargin(), 30);
    EXPECT_EQ(doc_.Range(6, 6).PageSetup().TopMargin(), 30);
}

TEST_F(Word_Page, A_Refusing_Property_Raises_And_A_Copy_With_Errors_Ignored_Takes_The_Rest) {
    Document src = app_.Documents().Add();
    PageSetup from = src.Range().PageSetup();
    from.TopMargin(10);
    from.Gutter(20);
    from.LinesPage(30);
    // Comes after the source is filled, since the refusal is set for the application and the
    // source's own Gutter would be refused as well.
    sim::Refuse_Page_Setup(app_, L"Gutter");
    PageSetup to = doc_.Windows(1).Selection().PageSetup();
    for (int i = 0; i < Pg_Count; ++i) {
        const wchar_t* name = Pg_Name(static_cast<Pg>(i));
        // Wrapped property by property, so an error costs that one assignment and the loop goes
        // on; around the whole loop it would drop all that follow Gutter.
        vb::On_Error_Resume([&] { to.Let(name, from.Get(name)); });
    }
    EXPECT_EQ(to.TopMargin(), 10);
    EXPECT_EQ(to.LinesPage(), 30);
    EXPECT_EQ(to.Gutter(), 0) << "the refused property stays";
    EXPECT_EQ(qt::Err_Of([&] { to.Gutter(5); }), 4608);
    sim::Refuse_Page_Setup(app_, L"");
    to.Gutter(5);
    EXPECT_EQ(to.Gutter(), 5);
}

}  // namespace
