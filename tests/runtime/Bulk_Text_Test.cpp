// Whole-file conversions give exactly what the character-by-character ones give.
#include <string>

#include "runtime/Code_Page.h"
#include "tests/support/Test_Env.h"

namespace {

using namespace vb;

struct Bulk_Text : qt::Test_Env {};

// Puts the case's bytes at every offset from 0 to 17 behind ASCII, so that each byte falls on every
// position of the eight- and sixteen-byte runs once.
std::string Shifted(const std::string& bytes, int lead) { return std::string(static_cast<size_t>(lead), 'a') + bytes; }

TEST_F(Bulk_Text, Decoding_Matches_The_Plain_Decoders_At_Every_Alignment) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"ascii longer than a run", "Option Explicit\r\nPrivate m As Long\r\n"},
        {"Japanese between runs of ASCII", "Private Function Calc(ByVal n As Long) ' \x8C\x76\x8E\x5A then more ASCII text \x96\xBE"},
        {"double-byte Japanese", "\x8C\x76\x8E\x5A \x96\xBE\x8D\xD7\r\n"},      // 計算 明細
        {"half-width katakana", "\xB6\xC0\xB6\xC5 x"},                          // ｶﾀｶﾅ
        {"lead byte at the end", "abc\x88"},
        {"lead byte before a non-trail", "\x88\x0D\x0A" "x"},
        {"unmapped double-byte code", "\x85\x40z"},
        {"NUL inside", std::string("ab\0cd", 5)},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" "Sub \xE8\xA8\x88\xE7\xAE\x97()"},
        {"invalid UTF-8", "a\xE8\xA8zz\xC0\xAF\xF4\x90\x80\x80 end"},
        {"CP932 read as UTF-8", "\x8C\x76\x8E\x5A"},
    };
    for (const auto& c : cases) {
        for (int lead = 0; lead < 18; ++lead) {
            const std::string b = Shifted(c.bytes, lead);
            EXPECT_EQ(From_Cp932_Bulk(b), From_Cp932(b)) << c.name << " after " << lead;
            for (Text_Enc e : {Text_Enc::Cp932, Text_Enc::Utf8, Text_Enc::Utf8_Bom})
                EXPECT_EQ(Decode_Enc_Bulk(b, e), Decode_Enc(b, e)) << c.name << " after " << lead << " as " << To_Utf8(Enc_Name(e));
        }
    }
}

TEST_F(Bulk_Text, Encoding_Matches_The_Plain_Encoder_At_Every_Alignment) {
    struct Case {
        const char* name;
        std::wstring text;
    };
    const Case cases[] = {
        {"empty", L""},
        {"ascii", L"Public Function F(ByVal a As Long) As Long\r\n"},
        {"Japanese and ASCII", L"' 手続き 0 の説明\r\nm合計 = m合計 + 1"},
        {"half-width katakana", L"ｶﾀｶﾅ"},
        {"characters CP932 lacks", L"a\u00E9b\U0001F600c\u20AC"},
        {"characters where CP932 differs", L"\uFF5E\u2225\uFFE2\u2116"},
        {"only double-byte", L"全角だけ"},
    };
    for (const auto& c : cases)
        for (int lead = 0; lead < 10; ++lead) {
            const std::wstring w = std::wstring(static_cast<size_t>(lead), L'a') + c.text + L"tail of ascii";
            EXPECT_EQ(To_Cp932_Bulk(w), To_Cp932(w)) << c.name << " after " << lead;
        }
}

// A long text is encoded a piece at a time: characters on each side of a piece's end, and a text
// appended to bytes already there, come out as the plain encoder gives them.
TEST_F(Bulk_Text, Encoding_A_Long_Text_Matches_The_Plain_Encoder_Across_Its_Pieces) {
    for (int lead = 500; lead < 530; ++lead) {
        std::wstring w(static_cast<size_t>(lead), L'x');
        for (int i = 0; i < 300; ++i) w += L"全ｶﾞa\u20AC\r\n";
        EXPECT_EQ(To_Cp932_Bulk(w), To_Cp932(w)) << "after " << lead;
        std::string out = "head";
        To_Cp932_Append(out, w);
        EXPECT_EQ(out, "head" + To_Cp932(w)) << "appended, after " << lead;
    }
}

}  // namespace
