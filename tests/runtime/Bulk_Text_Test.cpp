// Whole-file conversions give exactly what the character-by-character ones give.
#include <cstdint>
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

// UTF-8 of one character, the plain way: what the piece-by-piece encoder must give.
std::string Utf8_Of(wchar_t wc) {
    uint32_t c = static_cast<uint32_t>(wc);
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    std::string b;
    if (c < 0x80) {
        b += static_cast<char>(c);
    } else if (c < 0x800) {
        b += static_cast<char>(0xC0 | c >> 6);
        b += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        b += static_cast<char>(0xE0 | c >> 12);
        b += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        b += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        b += static_cast<char>(0xF0 | c >> 18);
        b += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        b += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        b += static_cast<char>(0x80 | (c & 0x3F));
    }
    return b;
}

// UTF-8 is written eight ASCII characters at once and a piece of the text at a time: each width of
// character (and what has none: a lone surrogate, a kept byte, a code past U+10FFFF) on every place
// of an eight-character run and on each side of a piece's end comes out as the plain encoding.
TEST_F(Bulk_Text, Utf8_Encoding_Matches_The_Plain_Encoding_At_Every_Alignment_And_Across_Pieces) {
    struct Case {
        const char* name;
        std::wstring text;
        bool round_trip;  // reads back as itself
    };
    const Case cases[] = {
        {"ascii", L"Option Explicit\r\n", true},
        {"two bytes", L"caf\u00E9 \u00FC", true},
        {"three bytes", L"' 合計を計算する\r\n", true},
        {"four bytes", L"\U0001F600x\U0010FFFF", true},
        {"every width in a row", L"a\u00E9漢\U0001F600b\u07FF\u0800\uFFFF", true},
        {"lone surrogates", L"a\xD800b\xDFFF", false},
        {"kept byte", std::wstring(L"x") + static_cast<wchar_t>(vb::Kept_Byte_Base + 0x92), false},
        {"past the last code", std::wstring(L"y") + static_cast<wchar_t>(0x110000), false},
    };
    for (const auto& c : cases) {
        std::string plain;
        for (wchar_t ch : c.text) plain += Utf8_Of(ch);
        for (const int lead : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 500, 505, 510, 511, 512, 513, 1023, 1024}) {
            const std::wstring w = std::wstring(static_cast<size_t>(lead), L'a') + c.text + L" and ASCII after it";
            const std::string expected = std::string(static_cast<size_t>(lead), 'a') + plain + " and ASCII after it";
            EXPECT_EQ(To_Utf8(w), expected) << c.name << " after " << lead;
            std::string out = "head";
            To_Utf8_Append(out, w);
            EXPECT_EQ(out, "head" + expected) << c.name << " appended, after " << lead;
            if (c.round_trip) {
                EXPECT_EQ(From_Utf8(To_Utf8(w)), w) << c.name << " after " << lead;
            }
        }
    }
    // A long text of characters beyond ASCII only, several pieces of it.
    std::wstring w;
    std::string expected;
    for (int i = 0; i < 700; ++i) {
        const wchar_t ch = i % 3 == 0 ? L'漢' : i % 3 == 1 ? L'\u00E9' : static_cast<wchar_t>(0x1F600 + i);
        w += ch;
        expected += Utf8_Of(ch);
    }
    EXPECT_EQ(To_Utf8(w), expected);
    EXPECT_EQ(Encode_Enc(w, Text_Enc::Utf8_Bom), "\xEF\xBB\xBF" + expected);
}

// Appending CP932 tells whether every character was ASCII, wherever the first other one stands.
TEST_F(Bulk_Text, Cp932_Append_Tells_Whether_The_Text_Was_All_Ascii) {
    for (const size_t n : {0, 1, 7, 8, 9, 511, 512, 513, 1030}) {
        const std::wstring ascii(n, L'\x7F');
        std::string out;
        EXPECT_TRUE(To_Cp932_Append(out, ascii)) << n << " ASCII characters";
        for (size_t at = 0; at < n; at += (at < 20 ? 1 : 97)) {
            for (const wchar_t other : {L'\x80', L'ｶ', L'漢', L'\u00E9', L'\U0001F600', static_cast<wchar_t>(-1)}) {
                std::wstring w = ascii;
                w[at] = other;
                out = "x";
                EXPECT_FALSE(To_Cp932_Append(out, w)) << n << " characters, " << static_cast<long>(other) << " at " << at;
                EXPECT_EQ(out, "x" + To_Cp932(w));
            }
        }
    }
}

}  // namespace
