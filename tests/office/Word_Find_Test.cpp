// Find and replace: one and all, the "^" codes, case, width, whole words, wildcards and formatting,
// settings a user left behind, where a search runs and wraps, and the length limit.
#include <gtest/gtest.h>

#include <functional>

#include "platform/office/Word.h"
#include "platform/office/Word_Sim.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Dlg.h"
#include "tests/office/Word_Builder.h"
#include "tests/support/Test_Env.h"

namespace {

using namespace office::word;

// Runs searches in documents of a simulated Word and checks what they find, replace, raise and
// leave behind. The fixture installs the simulation first and then creates the application that
// each test opens its documents in. The search settings belong to that application, not to one
// Find object, so they outlive a search and reach the next document. The long table test therefore
// resets them before a case, lets the case change them as a user would, and only then runs
// Execute; the later tests rely on the settings staying.
class Word_Find : public qt::Test_Env {
protected:
    void SetUp() override {
        Test_Env::SetUp();
        sim::Install();
        app_ = Crt_Wrd_App();
    }
    Application app_;
};

using Fill = std::function<void(const Document&)>;
// The string is captured by value because the returned function runs later, in the loop over the
// cases, when the parameter is long gone.
Fill Text(std::wstring t) {
    return [t](const Document& d) { d.Range().Text(t); };
}
using User = std::function<void(Find_Settings&)>;
// For cases where no user touched the search dialog: the settings stay at the plain Find_Settings
// the loop has just assigned.
const User Nothing = [](Find_Settings&) {};

// A row gives the text, the settings left behind, the range and the arguments; the loop plays it
// on a new document and compares the error, the result, the whole text and, where given, the
// range's end position.
TEST_F(Word_Find, Codes_Case_And_Width_Decide_What_Is_Found_And_What_Replaces_It) {
    struct Case {
        const char* name;
        Fill fill;
        User user;         // what a user left in the search dialog
        long start, end;   // the range searched; -1: the whole document
        Find_Args args;
        // The error number Execute has to raise, 0 for none. A row with an error also expects
        // found to be false, because the raise skips the assignment of the result.
        long err;
        bool found;
        std::wstring after;  // the document's text without the final paragraph mark
        long at_start, at_end;  // where the range ends up (-1: not looked at)
    };
    // One string on each side of the length limit: 255 characters are searched for and simply not
    // found in "x", while 256 raise 5854, as search text and as replacement alike.
    const std::wstring s255(255, L'x'), s256(256, L'x');
    // Arguments a row leaves out fall back on the settings, which is how a user's choice gets into
    // the search; one it names wins, as .Format = false does over the bold criterion. In "abc abc"
    // a caret at 5 stands inside the second word, so no whole match lies ahead: the search fails,
    // or with wdFindContinue wraps to 0..3. The range 1..6 holds just "bc ab" and fails even with
    // wdFindContinue, since a range that is not collapsed is not left. The rows filled by Runs
    // expect an extra "\r", the mark of the paragraph Runs makes.
    const Case cases[] = {
        {"replace all", Text(L"a-b-a"), Nothing, -1, -1, {.FindText = L"a", .ReplaceWith = L"x", .Replace = wdReplaceAll}, 0, true, L"x-b-x", -1, -1},
        {"replace one leaves the range on the replacement", Text(L"ab ab"), Nothing, -1, -1,
         {.FindText = L"ab", .ReplaceWith = L"Z", .Replace = wdReplaceOne}, 0, true, L"Z ab", 0, 1},
        {"an empty replacement leaves the range collapsed where it was", Text(L"a%MNb"), Nothing, -1, -1,
         {.FindText = L"%MN", .ReplaceWith = L"", .Replace = wdReplaceOne}, 0, true, L"ab", 1, 1},
        {"find only makes the match the range", Text(L"xx%PNyy"), Nothing, -1, -1, {.FindText = L"%PN"}, 0, true, L"xx%PNyy", 2, 5},
        {"not found leaves everything", Text(L"abc"), Nothing, 0, 2, {.FindText = L"c"}, 0, false, L"abc", 0, 2},
        {"^p in the replacement", Text(L"a;b"), Nothing, -1, -1, {.FindText = L";", .ReplaceWith = L"^p", .Replace = wdReplaceAll}, 0, true, L"a\rb", -1, -1},
        {"^t ^l ^^", Text(L"a;b"), Nothing, -1, -1, {.FindText = L";", .ReplaceWith = L"^t^l^^", .Replace = wdReplaceAll}, 0, true, L"a\t\x0B^b", -1, -1},
        {"^& is the found text", Text(L"ab"), Nothing, -1, -1, {.FindText = L"b", .ReplaceWith = L"[^&]", .Replace = wdReplaceAll}, 0, true, L"a[b]", -1, -1},
        {"^0nnn is a character by number", Text(L"a;b"), Nothing, -1, -1, {.FindText = L";", .ReplaceWith = L"^065", .Replace = wdReplaceAll}, 0, true, L"aAb", -1, -1},
        {"^c is the clipboard", Text(L"a;b"), Nothing, -1, -1, {.FindText = L";", .ReplaceWith = L"^c", .Replace = wdReplaceAll}, 0, true, L"aCLIPb", -1, -1},
        {"^p ^t ^^ in the search text", Text(L"a\rb\tc^"), Nothing, -1, -1, {.FindText = L"^p", .ReplaceWith = L"/", .Replace = wdReplaceAll}, 0, true, L"a/b\tc^", -1, -1},
        {"a bad code in the replacement raises", Text(L"a;b"), Nothing, -1, -1, {.FindText = L";", .ReplaceWith = L"^q", .Replace = wdReplaceAll}, 5692, false, L"a;b", -1, -1},
        {"a code the search text does not know raises", Text(L"a;b"), Nothing, -1, -1, {.FindText = L"^l"}, 5692, false, L"a;b", -1, -1},
        {"case is ignored by default", Text(L"ABC abc"), Nothing, -1, -1, {.FindText = L"abc", .ReplaceWith = L"x", .Replace = wdReplaceAll}, 0, true, L"x x", -1, -1},
        {"case left on by a user", Text(L"ABC abc"), [](Find_Settings& f) { f.MatchCase = true; }, -1, -1,
         {.FindText = L"abc", .ReplaceWith = L"x", .Replace = wdReplaceAll}, 0, true, L"ABC x", -1, -1},
        {"full-width letters match half-width ones", Text(L"ＡＢＣ abc ｶﾀ"), Nothing, -1, -1, {.FindText = L"abc", .ReplaceWith = L"x", .Replace = wdReplaceAll}, 0, true, L"x x ｶﾀ", -1, -1},
        {"half-width kana match full-width ones", Text(L"ｶﾀ カタ"), Nothing, -1, -1, {.FindText = L"カタ", .ReplaceWith = L"x", .Replace = wdReplaceAll}, 0, true, L"x x", -1, -1},
        {"width left on by a user", Text(L"ＡＢＣ abc"), [](Find_Settings& f) { f.MatchByte = true; }, -1, -1,
         {.FindText = L"abc", .ReplaceWith = L"x", .Replace = wdReplaceAll}, 0, true, L"ＡＢＣ x", -1, -1},
        {"whole words left on by a user", Text(L"cat concat cats cat"), [](Find_Settings& f) { f.MatchWholeWord = true; }, -1, -1,
         {.FindText = L"cat", .ReplaceWith = L"x", .Replace = wdReplaceAll}, 0, true, L"x concat cats x", -1, -1},
        {"wildcard ?", Text(L"a1b a22b"), [](Find_Settings& f) { f.MatchWildcards = true; }, -1, -1,
         {.FindText = L"a?b", .ReplaceWith = L"x", .Replace = wdReplaceAll}, 0, true, L"x a22b", -1, -1},
        {"wildcard * matches as little as it can", Text(L"a1b a22b"), [](Find_Settings& f) { f.MatchWildcards = true; }, -1, -1,
         {.FindText = L"a*b", .ReplaceWith = L"x", .Replace = wdReplaceAll}, 0, true, L"x x", -1, -1},
        {"wildcards match case", Text(L"A1b"), [](Find_Settings& f) { f.MatchWildcards = true; }, -1, -1, {.FindText = L"a?b"}, 0, false, L"A1b", -1, -1},
        {"another pattern character raises", Text(L"a"), [](Find_Settings& f) { f.MatchWildcards = true; }, -1, -1, {.FindText = L"[a]"}, 5560, false, L"a", -1, -1},
        {"without wildcards ? is a character", Text(L"a?b a1b"), Nothing, -1, -1, {.FindText = L"a?b", .ReplaceWith = L"x", .Replace = wdReplaceAll}, 0, true, L"x a1b", -1, -1},
        {"bold left as a criterion by a user", [](const Document& d) { qt::Doc_Fill(d).Runs({{L"bold", qt::Bold()}, {L" too", {}}}); },
         [](Find_Settings& f) { f.Format = true; f.Bold = -1; }, -1, -1, {.FindText = L"o", .ReplaceWith = L"0", .Replace = wdReplaceAll}, 0, true, L"b0ld too\r", -1, -1},
        {"format switched off by the search", [](const Document& d) { qt::Doc_Fill(d).Runs({{L"bold", qt::Bold()}, {L" too", {}}}); },
         [](Find_Settings& f) { f.Format = true; f.Bold = -1; }, -1, -1, {.FindText = L"o", .Format = false, .ReplaceWith = L"0", .Replace = wdReplaceAll}, 0, true, L"b0ld t00\r", -1, -1},
        {"a caret near the end stops at the end", Text(L"abc abc"), Nothing, 5, 5, {.FindText = L"abc"}, 0, false, L"abc abc", 5, 5},
        {"a caret near the end wraps round", Text(L"abc abc"), [](Find_Settings& f) { f.Wrap = wdFindContinue; }, 5, 5, {.FindText = L"abc"}, 0, true, L"abc abc", 0, 3},
        {"searching backward from a caret", Text(L"abc abc"), [](Find_Settings& f) { f.Forward = false; }, 7, 7, {.FindText = L"abc"}, 0, true, L"abc abc", 4, 7},
        {"a range is searched within itself", Text(L"abc abc"), [](Find_Settings& f) { f.Wrap = wdFindContinue; }, 1, 6, {.FindText = L"abc"}, 0, false, L"abc abc", 1, 6},
        {"255 characters are searched", Text(L"x"), Nothing, -1, -1, {.FindText = s255}, 0, false, L"x", -1, -1},
        {"256 characters raise", Text(L"x"), Nothing, -1, -1, {.FindText = s256}, 5854, false, L"x", -1, -1},
        {"a replacement of 256 characters raises", Text(L"x"), Nothing, -1, -1, {.FindText = L"x", .ReplaceWith = s256, .Replace = wdReplaceAll}, 5854, false, L"x", -1, -1},
    };
    for (const Case& c : cases) {
        // Set again for each row, so that the "^c" row gets "CLIP" whatever ran before it.
        win32::Clipboard::SetText(L"CLIP");
        // All rows share app_, so without this reset a MatchCase or a bold criterion left by one
        // row would change the result of the rows after it. It has to come before c.user, which
        // would otherwise be undone.
        sim::Search_Settings(app_) = Find_Settings{};
        c.user(sim::Search_Settings(app_));
        Document d = app_.Documents().Add();
        c.fill(d);
        // A negative start stands for the whole document; equal start and end give a caret, which
        // searches on through the document instead of within itself.
        Range r = c.start < 0 ? d.Range() : d.Range(c.start, c.end);
        // Has to start as false: when Execute raises, nothing is assigned and this value is what
        // the next check sees.
        bool found = false;
        EXPECT_EQ(qt::Err_Of([&] { found = r.Find().Execute(c.args); }), c.err) << c.name;
        EXPECT_EQ(found, c.found) << c.name;
        // Compared after an error too, which shows that a refused search or replacement has
        // changed nothing. The "\r" added is the document's final paragraph mark.
        EXPECT_EQ(d.Range().Text(), c.after + L"\r") << c.name;
        if (c.at_start >= 0) {
            EXPECT_EQ(r.Start(), c.at_start) << c.name;
            EXPECT_EQ(r.End(), c.at_end) << c.name;
        }
        // The checks above are EXPECT and not ASSERT, so a failing row still gets here and its
        // document does not stay open for the rest of the loop.
        d.Close(wdDoNotSaveChanges);
    }
}

// Reads the settings through several Find objects from different ranges and documents; they agree
// because they share the application's one set.
TEST_F(Word_Find, Settings_Start_Plain_And_What_A_Search_Sets_Stays_For_The_Next) {
    Document d = app_.Documents().Add();
    d.Range().Text(L"Abc abc");
    Find f = d.Range().Find();
    EXPECT_TRUE(f.Forward());
    EXPECT_EQ(f.Wrap(), wdFindStop);
    EXPECT_FALSE(f.MatchCase() || f.MatchByte() || f.MatchWildcards() || f.MatchWholeWord() || f.Format());
    // wdUndefined means that bold is no criterion, which differs from 0, a search for text that is
    // not bold.
    EXPECT_EQ(f.Font().Bold(), wdUndefined);
    d.Range().Find().Execute({.FindText = L"abc", .MatchCase = true, .Wrap = wdFindContinue});
    // A new Find on another range: nothing was set on this object, so what it reads back can only
    // come from the Execute above.
    Find next = d.Range(0, 0).Find();
    EXPECT_EQ(next.Text(), L"abc");
    EXPECT_TRUE(next.MatchCase()) << "an argument of Execute stays";
    EXPECT_EQ(next.Wrap(), wdFindContinue);
    Document other = app_.Documents().Add();
    EXPECT_TRUE(other.Range().Find().MatchCase()) << "for every document of the instance";
    // Set through the Find object, a criterion turns Format on by itself. The table test writes
    // the settings directly and so has to set Format along with Bold.
    next.Font().Italic(-1);
    EXPECT_TRUE(next.Format()) << "a formatting criterion switches Format on";
    next.ClearFormatting();
    EXPECT_EQ(next.Font().Italic(), wdUndefined);
    EXPECT_FALSE(next.Format());
}

// In "key one key two" the matches are 0..3 and 8..11. Each successful search makes the match the
// selection, and that is where the next one starts from.
TEST_F(Word_Find, The_Selection_Searches_From_Its_Place_Becomes_The_Match_And_Asks_Before_Wrapping) {
    Document d = app_.Documents().Add();
    d.Range().Text(L"key one key two");
    Selection s = d.Windows(1).Selection();
    s.End(0);
    ASSERT_TRUE(s.Find().Execute({.FindText = L"key"}));
    EXPECT_EQ(s.Start(), 0);
    EXPECT_EQ(s.End(), 3);
    // Without arguments the search text "key" comes from the settings the first call left.
    ASSERT_TRUE(s.Find().Execute()) << "searching again goes on behind the match";
    EXPECT_EQ(s.Start(), 8);
    win32::sim::Clear_Shown();
    // Position 9 is inside the second "key", so no whole match lies between the caret and the end,
    // and the search can succeed only by wrapping.
    s.Start(9);
    s.End(9);
    // The answer has to be laid ready before Execute, which asks while it runs.
    win32::sim::Answer_Message_Box(win32::IDNO);
    EXPECT_FALSE(s.Find().Execute({.Wrap = wdFindAsk}));
    EXPECT_EQ(win32::sim::Shown_Boxes().size(), 1u) << "the user is asked before the search wraps";
    win32::sim::Answer_Message_Box(win32::IDYES);
    // wdFindAsk is still set from the call before; this time the answer is yes and the search goes
    // on from the start to the match at 0.
    EXPECT_TRUE(s.Find().Execute());
    EXPECT_EQ(s.Start(), 0);
}

// The keyword's own bold and colour carry over to the new text, and the replacement's italic is
// added on top.
TEST_F(Word_Find, A_Replacement_Takes_The_Format_Of_The_Match_And_The_Replacement_Criteria) {
    Document d = app_.Documents().Add();
    qt::Doc_Fill(d).Runs({{L"a", {}}, {L"%MN", qt::Bold(0x00FF00)}, {L"b", {}}});
    Find f = d.Range().Find();
    f.Replacement().Font().Italic(-1);
    // "%MN" at 1..4 becomes "Module1" at 1..8, so position 1 is its first character, 7 its last,
    // and 8 the plain "b" that must not turn bold.
    f.Execute({.FindText = L"%MN", .ReplaceWith = L"Module1", .Replace = wdReplaceAll});
    Range r = d.Range();
    EXPECT_EQ(r.Text(), L"aModule1b\r\r");
    EXPECT_TRUE(r.Font_At(1).Bold);
    EXPECT_TRUE(r.Font_At(7).Italic);
    EXPECT_EQ(r.Font_At(7).Color, 0x00FF00);
    EXPECT_FALSE(r.Font_At(8).Bold);
}

}  // namespace
