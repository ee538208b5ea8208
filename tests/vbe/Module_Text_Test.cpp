// Line splitting of exported module texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vbe/Module_Text.h"
#include "tests/support/Test_Env.h"

namespace {

struct Module_Text : qt::Test_Env {};

TEST_F(Module_Text, Lines_Break_At_Lf_Cr_Lf_And_Lone_Cr_Alike) {
    struct Case {
        const char* name;
        std::wstring text;
        std::vector<std::wstring> lines;
        bool final_newline;
    };
    const Case cases[] = {
        {"empty", L"", {}, false},
        {"one line without a break", L"Sub A()", {L"Sub A()"}, false},
        {"CR LF", L"a\r\nbb\r\n", {L"a", L"bb"}, true},
        {"LF", L"a\nbb\n", {L"a", L"bb"}, true},
        {"lone CR", L"a\rbb\r", {L"a", L"bb"}, true},
        {"mixed, last line open", L"a\r\nb\nc\rd", {L"a", L"b", L"c", L"d"}, false},
        {"CR CR LF is two breaks", L"a\r\r\nb", {L"a", L"", L"b"}, false},
        {"LF CR is two breaks", L"a\n\rb", {L"a", L"", L"b"}, false},
        {"only breaks", L"\r\n\n\r", {L"", L"", L""}, true},
        {"CR at the very end after LF lines", L"a\nb\nc\r", {L"a", L"b", L"c"}, true},
        {"blank lines kept", L"x\r\n\r\n  \r\ny", {L"x", L"", L"  ", L"y"}, false},
        // Sixteen characters are looked at together: breaks across and at the edges of such a block.
        {"CR LF across the sixteenth character", L"123456789012345\r\nb\n", {L"123456789012345", L"b"}, true},
        {"a long line, then CR at the block's end",
         L"12345678901234567890123456789012345678901234567\r1", {L"12345678901234567890123456789012345678901234567", L"1"}, false},
        {"CR CR LF across blocks", L"12345678901234\r\r\nxy", {L"12345678901234", L"", L"xy"}, false},
        {"characters ending in the bytes of CR and LF are no breaks",
         L"a\u010D\u010A\u0D0D\uFF0A\U0001000D\u0A0Aabcdefghij\r\nb\u200D\u000D\u0C0A",
         {L"a\u010D\u010A\u0D0D\uFF0A\U0001000D\u0A0Aabcdefghij", L"b\u200D", L"\u0C0A"}, false},
        {"several lines in one block", L"a\nb\r\nc\rd\n\ne\r\n\r\nf\n", {L"a", L"b", L"c", L"d", L"", L"e", L"", L"f"}, true},
    };
    for (const auto& c : cases) {
        bool final_newline = !c.final_newline;
        EXPECT_EQ(vbe::Split_Text_Lines(c.text, final_newline), c.lines) << c.name;
        EXPECT_EQ(final_newline, c.final_newline) << c.name;
    }
}

// The breaks are looked for sixteen or thirty-two characters at once: lines of every length from 0 to
// 70 joined by each kind of break put every break at every place of such blocks, with up to 32 lines
// in one block, and enough lines that the working lists grow while the text is cut.
TEST_F(Module_Text, Lines_Of_Every_Length_Split_Back_With_Their_Ends) {
    using Kind = vbe::Line_Ends::Kind;
    const std::pair<const wchar_t*, Kind> breaks[] = {{L"\r\n", Kind::Crlf}, {L"\n", Kind::Lf}, {L"\r", Kind::Cr}};
    std::vector<std::wstring> lines;
    std::vector<Kind> kinds;
    std::wstring text;
    auto add = [&](const std::wstring& line, size_t b) {
        // A lone CR before an empty line that ends in LF would be one CR LF.
        if (line.empty() && !kinds.empty() && kinds.back() == Kind::Cr && breaks[b].second == Kind::Lf) b = 0;
        lines.push_back(line);
        kinds.push_back(breaks[b].second);
        text += line + breaks[b].first;
    };
    for (size_t round = 0; round < 12; ++round)
        for (size_t len = 0; len <= 70; ++len) {
            // Each round has its own run of empty lines, which packs many breaks into one block.
            for (size_t blank = 0; blank < (len == 5 ? round * 3 : 0); ++blank) add(L"", blank % 3);
            std::wstring line(len, static_cast<wchar_t>(L'a' + len % 26));
            if (len % 7 == 3) line[len / 2] = L'\u0D0A';  // no break, though its low bytes are
            add(line, (len + round) % 3);
        }
    ASSERT_GT(lines.size(), 1024u);
    bool final_newline = false;
    std::vector<Kind> ends;
    EXPECT_EQ(vbe::Split_Text_Lines(text, final_newline, &ends), lines);
    EXPECT_TRUE(final_newline);
    EXPECT_EQ(ends, kinds);
    // Without the last break the last line is still cut, up to the text's end.
    text.pop_back();
    if (kinds.back() == Kind::Crlf) text.pop_back();
    ends.clear();
    EXPECT_EQ(vbe::Split_Text_Lines(text, final_newline, &ends), lines);
    EXPECT_FALSE(final_newline);
}

}  // namespace
