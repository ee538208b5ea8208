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

}  // namespace
