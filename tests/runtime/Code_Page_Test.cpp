// CP932 conversions, byte lengths and byte columns; UTF-8 and UTF-16LE; decoding of text files.
#include "runtime/Code_Page.h"

#include <iconv.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/Test_Env.h"

namespace {

using namespace vb;

struct Code_Page : qt::Test_Env {};

std::string Hex_Of(const std::string& b) {
    static const char* d = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : b) {
        if (!out.empty()) out += ' ';
        out += d[c >> 4];
        out += d[c & 15];
    }
    return out;
}

TEST_F(Code_Page, Cp932_Round_Trip_Includes_Characters_Where_It_Differs_From_Shift_Jis) {
    struct Case {
        const char* name;
        std::wstring text;
        std::string bytes;
    };
    const Case cases[] = {
        {"ascii", L"Sub A()", "Sub A()"},
        {"hiragana", L"あ", "\x82\xA0"},
        {"kanji", L"漢字", "\x8A\xBF\x8E\x9A"},
        {"half-width katakana", L"ｱｶﾞ", "\xB1\xB6\xDE"},
        {"full-width tilde U+FF5E", L"～", "\x81\x60"},
        {"circled one (NEC row 13)", L"①", "\x87\x40"},
        {"parallel U+2225", L"∥", "\x81\x61"},
        {"full-width minus U+FF0D", L"－", "\x81\x7C"},
        {"full-width not U+FFE2", L"￢", "\x81\xCA"},
        {"roman numeral (NEC row 13)", L"Ⅰ", "\x87\x54"},
        {"IBM extension", L"髙", "\xFB\xFC"},
        {"mixed", L"A=ｶﾅ漢~", "A=\xB6\xC5\x8A\xBF~"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hex_Of(To_Cp932(c.text)), Hex_Of(c.bytes)) << c.name;
        EXPECT_EQ(From_Cp932(c.bytes), c.text) << c.name;
        EXPECT_EQ(Len_Cp932(c.text), static_cast<long>(c.bytes.size())) << c.name;
    }
}

TEST_F(Code_Page, Shift_Jis_Forms_Encode_To_The_Same_Bytes_And_Read_Back_As_Cp932_Forms) {
    EXPECT_EQ(From_Cp932(To_Cp932(L"〜‖−¬")), L"～∥－￢");  // U+301C U+2016 U+2212 U+00AC
    EXPECT_EQ(Len_Cp932(L"〜‖−¬"), 8);
}

// The C library's converter asked about one character or code at a time: what the tables must hold.
// Returns the output bytes, or nothing when the converter refuses the input.
std::string Iconv_One(iconv_t cd, const std::string& in) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char buf[16];
    char* ip = const_cast<char*>(in.data());
    char* op = buf;
    std::size_t il = in.size(), ol = sizeof buf;
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1) || il != 0) return {};
    if (iconv(cd, nullptr, nullptr, &op, &ol) == static_cast<std::size_t>(-1)) return {};
    return std::string(buf, sizeof buf - ol);
}

TEST_F(Code_Page, Every_Character_And_Code_Converts_As_The_C_Library_Converts_It_Alone) {
    iconv_t enc = iconv_open("CP932", "UTF-32LE");
    iconv_t dec = iconv_open("UTF-32LE", "CP932");
    ASSERT_NE(enc, reinterpret_cast<iconv_t>(-1));
    ASSERT_NE(dec, reinterpret_cast<iconv_t>(-1));
    // Encoding: the characters CP932 reads in more than one way (NEC and IBM rows), the forms it
    // only writes (yen sign, wave dash) and those it lacks are all in the BMP sweep.
    int bad = 0;
    for (uint32_t c = 0; c < 0x10000 && bad < 10; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::string in{static_cast<char>(c), static_cast<char>(c >> 8), 0, 0};
        std::string want = Iconv_One(enc, in);
        if (want.empty()) want = "?";
        const std::string got = To_Cp932(std::wstring(1, static_cast<wchar_t>(c)));
        if (got != want) {
            ++bad;
            ADD_FAILURE() << "U+" << std::hex << c << ": " << Hex_Of(got) << " instead of " << Hex_Of(want);
        }
    }
    // Decoding: every byte that is no lead byte and every lead/trail pair.
    auto check_code = [&](const std::string& code) {
        const std::string u = Iconv_One(dec, code);
        wchar_t want = L'?';
        if (u.size() == 4 && !u[2] && !u[3])
            want = static_cast<wchar_t>(static_cast<unsigned char>(u[0]) | static_cast<unsigned char>(u[1]) << 8);
        const std::wstring got = From_Cp932(code);
        if (got != std::wstring(1, want)) {
            ++bad;
            ADD_FAILURE() << "code " << Hex_Of(code) << " reads as " << got.size() << " characters, first U+" << std::hex
                          << (got.empty() ? 0u : static_cast<unsigned>(got[0])) << " instead of U+"
                          << static_cast<unsigned>(want);
        }
    };
    auto is_lead = [](unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); };
    for (unsigned b = 0; b < 0x100 && bad < 10; ++b)
        if (!is_lead(b)) check_code(std::string(1, static_cast<char>(b)));
    for (unsigned lead = 0x81; lead <= 0xFC && bad < 10; ++lead) {
        if (!is_lead(lead)) continue;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail)
            if (trail != 0x7F) check_code(std::string{static_cast<char>(lead), static_cast<char>(trail)});
    }
    iconv_close(enc);
    iconv_close(dec);
}

TEST_F(Code_Page, Characters_Outside_Cp932_Become_Question_Marks) {
    struct Case {
        const char* name;
        std::wstring text;
        std::string bytes;
    };
    const Case cases[] = {
        {"hangul", L"a한b", "a?b"},
        {"emoji beyond the BMP", L"x\U0001F600y", "x?y"},
        {"euro sign", L"€", "?"},
        {"two in a row", L"ŐŰ", "??"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hex_Of(To_Cp932(c.text)), Hex_Of(c.bytes)) << c.name;
        EXPECT_EQ(Len_Cp932(c.text), static_cast<long>(c.bytes.size())) << c.name;
    }
}

TEST_F(Code_Page, Byte_Length_Agrees_With_Encoding_For_Every_Bmp_Character) {
    for (wchar_t c = 1; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::wstring s(1, c);
        ASSERT_EQ(Len_Cp932(c), static_cast<int>(To_Cp932(s).size()))
            << "U+" << std::hex << static_cast<unsigned>(c);
    }
}

// A character's code is the bytes To_Cp932 writes for it, and the code reads back as From_Cp932 reads
// those bytes; a lone lead byte, which would join the byte after it, reads back as no one character.
TEST_F(Code_Page, A_Characters_Code_Is_What_To_Cp932_Writes_And_Reads_Back_As_From_Cp932_Reads_It) {
    for (wchar_t c = 1; c < 0x10000; ++c) {
        const std::string b = To_Cp932(std::wstring(1, c));
        const uint16_t want = b == "?" && c != L'?' ? 0
                              : b.size() == 1     ? static_cast<unsigned char>(b[0])
                                                  : static_cast<uint16_t>(static_cast<unsigned char>(b[0]) << 8 | static_cast<unsigned char>(b[1]));
        const uint16_t code = Cp932_Code_Of(c);
        ASSERT_EQ(code, want) << "U+" << std::hex << static_cast<unsigned>(c);
        if (code == 0) continue;
        const std::wstring back = From_Cp932(b);
        ASSERT_EQ(back.size(), 1u) << "U+" << std::hex << static_cast<unsigned>(c);
        ASSERT_EQ(Cp932_Char_Of(code), back[0]) << "U+" << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_EQ(Cp932_Char_Of(0x81), 0) << "a lead byte alone";
    EXPECT_EQ(From_Cp932("\x81\x40").size(), 1u) << "joins the byte after it";
    EXPECT_EQ(Cp932_Char_Of(0x8120), 0) << "a lead byte before no trail byte";
    EXPECT_EQ(Cp932_Char_Of(0x85A0), L'?') << "a pair CP932 does not map";
    EXPECT_EQ(Cp932_Char_Of(0xA0), From_Cp932("\xA0")[0]);
}

TEST_F(Code_Page, Invalid_Cp932_Bytes_Decode_To_Question_Marks) {
    EXPECT_EQ(From_Cp932("a\x82"), L"a?");    // lead byte at the end
    EXPECT_EQ(From_Cp932("\x82 a"), L"? a");  // lead byte without a trail byte
    EXPECT_EQ(From_Cp932("\x82"
                         "a"),
              L"Ｂ");  // "a" is a trail byte here
    EXPECT_EQ(From_Cp932("\x80"
                         "b"),
              L"?b");  // no character
    EXPECT_EQ(From_Cp932(std::string("\0z", 2)), std::wstring(L"\0z", 2));
}

TEST_F(Code_Page, Character_And_Byte_Columns_Convert_Both_Ways) {
    // Line: ｱ(1) 漢(2) A(1) あ(2) ﾞ(1) b(1); byte columns 1, 2-3, 4, 5-6, 7, 8.
    const std::wstring line = L"ｱ漢Aあﾞb";
    struct Case {
        long chr, byt;
    };
    const Case to_byte[] = {{1, 1}, {2, 2}, {3, 4}, {4, 5}, {5, 7}, {6, 8}, {7, 9}, {9, 11}, {0, 0}};
    for (const auto& c : to_byte) EXPECT_EQ(Cnv_Chr_Byt(line, c.chr), c.byt) << "character column " << c.chr;
    // Both bytes of a double-byte character map to it; past the end one character per byte.
    const Case to_chr[] = {{1, 1}, {2, 2}, {2, 3}, {3, 4}, {4, 5}, {4, 6}, {5, 7}, {6, 8}, {7, 9}, {9, 11}};
    for (const auto& c : to_chr) EXPECT_EQ(Cnv_Byt_Chr(line, c.byt), c.chr) << "byte column " << c.byt;
    EXPECT_EQ(Cnv_Chr_Byt(L"", 3), 3);
    EXPECT_EQ(Cnv_Byt_Chr(L"", 3), 3);
}

TEST_F(Code_Page, Utf8_And_Utf16le_Round_Trip_And_Reject_Bad_Input) {
    const std::wstring text = L"aé漢\U0001F600";
    EXPECT_EQ(To_Utf8(text), "a\xC3\xA9\xE6\xBC\xA2\xF0\x9F\x98\x80");
    EXPECT_EQ(From_Utf8(To_Utf8(text)), text);
    // All of one byte, none, and a character of more bytes before one of one.
    EXPECT_EQ(To_Utf8(L"Sub Main()"), "Sub Main()");
    EXPECT_EQ(To_Utf8(L""), "");
    EXPECT_EQ(To_Utf8(L"漢a\x7F"), "\xE6\xBC\xA2" "a\x7F");
    EXPECT_EQ(To_Utf16le(text), std::string("a\0\xE9\0\x22\x6F\x3D\xD8\x00\xDE", 10));
    EXPECT_EQ(From_Utf16le(To_Utf16le(text)), text);
    EXPECT_EQ(From_Utf16le(std::string("a\0b", 3)), L"a");  // an odd last byte is dropped

    struct Case {
        const char* name;
        std::string bytes;
        std::wstring text;
    };
    const Case bad[] = {
        {"BOM dropped", "\xEF\xBB\xBFok", L"ok"},
        {"lone continuation", "a\x80z", L"a\uFFFDz"},
        {"truncated sequence", "a\xE6\xBC", L"a\uFFFD"},
        {"overlong slash", "\xC0\xAF", L"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : bad) EXPECT_EQ(From_Utf8(c.bytes), c.text) << c.name;
    EXPECT_FALSE(Is_Valid_Utf8("a\x80z"));
    EXPECT_TRUE(Is_Valid_Utf8("\xEF\xBF\xBD"));  // U+FFFD itself is valid
}

TEST_F(Code_Page, Decode_Text_Tells_Utf8_From_Cp932) {
    EXPECT_EQ(Decode_Text("\xEF\xBB\xBF"
                          "Dim あ"),
              L"Dim あ");
    EXPECT_EQ(Decode_Text("Dim \xE3\x81\x82"), L"Dim あ");          // UTF-8 without BOM
    EXPECT_EQ(Decode_Text("Dim \x82\xA0 \x8A\xBF"), L"Dim あ 漢");  // CP932
    EXPECT_EQ(Decode_Text("\xB1\xB2"), L"ｱｲ");                      // half-width katakana only
    EXPECT_EQ(Decode_Text("plain"), L"plain");
}

// A module file's encoding: what only one encoding reads decides; what reads either way (or is plain
// ASCII) follows the project's other files, and is CP932 in a project whose files are CP932.
TEST_F(Code_Page, A_Module_File_Is_Read_In_The_Encoding_Its_Bytes_Allow) {
    struct Case {
        const char* what;
        std::string bytes;
        Text_Enc fallback, want;
        bool ambiguous;
        bool cp932_files = false;
    };
    const Case cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF" "Dim x", Text_Enc::Cp932, Text_Enc::Utf8_Bom, false},
        {"CP932 kanji", "Dim \x8A\xBF", Text_Enc::Utf8, Text_Enc::Cp932, false},
        {"UTF-8 hiragana", "' \xE3\x81\x82\"", Text_Enc::Cp932, Text_Enc::Utf8, false},
        {"UTF-8 hiragana that CP932 reads too", "' \xE3\x81\x82\xE3\x81\x84", Text_Enc::Cp932, Text_Enc::Cp932, true},
        {"the same beside UTF-8 files", "' \xE3\x81\x82\xE3\x81\x84", Text_Enc::Utf8, Text_Enc::Utf8, true},
        {"plain ASCII", "Option Explicit", Text_Enc::Utf8, Text_Enc::Utf8, true},
        {"CP932 katakana that read as Greek and Latin in UTF-8", "\"\xCF\xB2\xC5\xBD\"", Text_Enc::Utf8, Text_Enc::Cp932,
         false},
        {"a mark is not passed on", "x", Text_Enc::Utf8_Bom, Text_Enc::Utf8, true},
        {"a stray lead byte", "\x82", Text_Enc::Utf8, Text_Enc::Cp932, false},
        // "ﾃｽ" in CP932 (C3 BD) is also the UTF-8 "ý": Western text, unless the project's files are CP932.
        {"half-width katakana that read as a Latin letter", "' \xC3\xBD", Text_Enc::Cp932, Text_Enc::Utf8, false},
        {"the same in a project of CP932 files", "' \xC3\xBD", Text_Enc::Utf8, Text_Enc::Cp932, true, true},
        {"Western text in a project of CP932 files", "' caf\xC3\xA9 \xE2\x82\xAC", Text_Enc::Utf8, Text_Enc::Cp932, true, true},
        {"hiragana both read in a project of CP932 files", "' \xE3\x81\x82\xE3\x81\x84", Text_Enc::Utf8, Text_Enc::Cp932,
         true, true},
        {"plain ASCII in a project of CP932 files", "Option Explicit", Text_Enc::Utf8, Text_Enc::Cp932, true, true},
        {"a byte-order mark in a project of CP932 files", "\xEF\xBB\xBF' \xC3\xBD", Text_Enc::Cp932, Text_Enc::Utf8_Bom, false,
         true},
        {"UTF-8 hiragana in a project of CP932 files", "' \xE3\x81\x82\"", Text_Enc::Cp932, Text_Enc::Utf8, false, true},
        {"Greek-reading katakana in a project of CP932 files", "\"\xCF\xB2\xC5\xBD\"", Text_Enc::Utf8, Text_Enc::Cp932, false,
         true},
    };
    for (const auto& c : cases) {
        bool ambiguous = !c.ambiguous;
        EXPECT_EQ(Detect_Text_Enc(c.bytes, c.fallback, &ambiguous, c.cp932_files), c.want) << c.what;
        EXPECT_EQ(ambiguous, c.ambiguous) << c.what;
    }
    EXPECT_EQ(Decode_Enc("\xCF\xB2\xC5\xBD", Text_Enc::Cp932), L"ﾏｲﾅｽ");
    EXPECT_EQ(Decode_Enc("\xCF\xB2\xC5\xBD", Text_Enc::Utf8), L"ϲŽ");
    EXPECT_EQ(Encode_Enc(L"あ", Text_Enc::Utf8_Bom), "\xEF\xBB\xBF\xE3\x81\x82");
    EXPECT_FALSE(Is_Valid_Cp932("\x81"));      // a lead byte without its trail
    EXPECT_FALSE(Is_Valid_Cp932("\xA0"));      // no character of CP932
    EXPECT_TRUE(Is_Valid_Cp932("\x82\xA0\xB1"));  // あ ｱ
}

// A project's files are CP932 when one of them is not valid UTF-8 and none is UTF-8 beyond doubt.
TEST_F(Code_Page, A_Project_Is_Of_Cp932_Files_When_One_Is_No_Utf8_And_None_Is_Surely_Utf8) {
    const std::string kanji = "' \x8A\xBF\x8E\x9A", ascii = "Option Explicit", cafe = "' caf\xC3\xA9",
                      kana = "\"\xCF\xB2\xC5\xBD\"", both = "' \xE3\x81\x82\xE3\x81\x84", bom = "\xEF\xBB\xBFx",
                      utf8 = "' \xE3\x81\x82\"", stray = "' \x82";
    struct Case {
        const char* what;
        std::vector<std::string> files;
        bool cp932_files;
    };
    const Case cases[] = {
        {"no files", {}, false},
        {"CP932 kanji", {kanji}, true},
        {"a stray lead byte", {ascii, stray}, true},
        {"kanji beside ASCII, Western and either-way text", {ascii, cafe, kanji, both}, true},
        {"kanji beside a byte-order mark", {kanji, bom}, false},
        {"kanji beside UTF-8 that CP932 cannot read", {utf8, kanji}, false},
        {"katakana and Western text, all valid UTF-8", {kana, cafe, both, ascii}, false},
    };
    for (const auto& c : cases) {
        Enc_Evidence evidence;
        for (const auto& f : c.files) evidence.Add(Enc_Kind_Of(f));
        EXPECT_EQ(evidence.Cp932_Files(), c.cp932_files) << c.what;
    }
    const std::pair<std::string, Enc_Kind> kinds[] = {
        {ascii, Enc_Kind::Ascii},   {both, Enc_Kind::Either}, {cafe, Enc_Kind::Western}, {kana, Enc_Kind::Not_Western},
        {kanji, Enc_Kind::Not_Utf8}, {utf8, Enc_Kind::Not_Cp932}, {bom, Enc_Kind::Bom},
    };
    for (const auto& [bytes, kind] : kinds) EXPECT_EQ(Enc_Kind_Of(bytes), kind) << bytes;
}

// The checks pass over runs of ASCII in blocks: a byte beyond ASCII is found wherever it stands in a
// block or across two, before, inside and after the blocks a run of that length takes.
TEST_F(Code_Page, The_Byte_Checks_Find_What_Follows_A_Run_Of_Ascii_Of_Any_Length) {
    struct Case {
        const char* what;
        std::string odd;
        bool utf8, cp932;
        Text_Enc want;
    };
    const Case cases[] = {
        {"UTF-8 e with acute", "\xC3\xA9", true, true, Text_Enc::Utf8},
        {"CP932 hiragana", "\x82\xA0", false, true, Text_Enc::Cp932},
        {"UTF-8 hiragana past CP932", "\xE3\x81\x82\"", true, false, Text_Enc::Utf8},
        {"no character of CP932 nor UTF-8", "\xA0\xFF", false, false, Text_Enc::Cp932},
    };
    for (const auto& c : cases)
        for (size_t before = 0; before <= 40; ++before)
            for (size_t after : {size_t{0}, size_t{1}, size_t{23}}) {
                const std::string bytes = std::string(before, 'a') + c.odd + std::string(after, 'z');
                const std::string at = std::string(c.what) + " after " + std::to_string(before) + " bytes";
                EXPECT_FALSE(Is_Ascii(bytes)) << at;
                EXPECT_EQ(Is_Valid_Utf8(bytes), c.utf8) << at;
                EXPECT_EQ(Is_Valid_Cp932(bytes), c.cp932) << at;
                bool ambiguous = true;
                EXPECT_EQ(Detect_Text_Enc(bytes, Text_Enc::Utf8, &ambiguous), c.want) << at;
                EXPECT_FALSE(ambiguous) << at;
                EXPECT_TRUE(Cp932_Codes_Of(bytes).empty()) << at;
                const std::string ascii(before + after, 'a');
                EXPECT_TRUE(Is_Ascii(ascii) && Is_Valid_Utf8(ascii) && Is_Valid_Cp932(ascii)) << at;
                EXPECT_EQ(Detect_Text_Enc(ascii, Text_Enc::Utf8, &ambiguous), Text_Enc::Utf8) << at;
                EXPECT_TRUE(ambiguous) << at;
            }
    // A character with two codes after a long run still has its code kept.
    const std::string odd = std::string(37, ' ') + "\xEE\xBB";
    EXPECT_FALSE(Cp932_Codes_Of(odd).empty());
}

TEST_F(Code_Page, A_Cp932_File_Writes_Back_Its_Own_Codes_For_Characters_With_Two) {
    // EE BB and FB D7 both read as U+9325; 87 90 (NEC row 13) and 81 E0 both as U+2252.
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"NEC-selected IBM extension", "' \xEE\xBB"},
        {"NEC row 13", "' \x87\x90 x"},
        {"both codes of one character in one file", "\xFB\xD7 \xEE\xBB \xFB\xD7 \xEE\xBB"},
        {"beside a kept byte", "\xA0\xEE\xBB\x82\xA0"},
    };
    for (const auto& c : cases) {
        const std::wstring text = Decode_Enc(c.bytes, Text_Enc::Cp932);
        EXPECT_NE(Encode_Enc(text, Text_Enc::Cp932), c.bytes) << c.what << ": the standard codes differ from the file's";
        const Cp932_Codes codes = Cp932_Codes_Of(c.bytes);
        EXPECT_FALSE(codes.empty()) << c.what;
        EXPECT_EQ(Encode_Enc(text, Text_Enc::Cp932, &codes), c.bytes) << c.what;
        // The loader decodes and gathers the codes in one pass.
        std::wstring read = L"left over";
        Cp932_Codes gathered;
        Decode_Enc_Into(read, c.bytes, Text_Enc::Cp932, &gathered);
        EXPECT_EQ(read, text) << c.what;
        EXPECT_EQ(gathered.by_char, codes.by_char) << c.what;
    }
    // Characters typed new take the standard code, also where the file had another for them.
    const std::string file = "\xEE\xBB";
    const Cp932_Codes codes = Cp932_Codes_Of(file);
    EXPECT_EQ(Encode_Enc(L"\u9325\u9325\u2252", Text_Enc::Cp932, &codes), "\xEE\xBB\xFB\xD7\x81\xE0");
    EXPECT_EQ(Encode_Enc(L"\u9325", Text_Enc::Utf8, &codes), "\xE9\x8C\xA5") << "only CP932 writes the codes";
    EXPECT_TRUE(Cp932_Codes_Of("\xFB\xD7\x81\xE0\x82\xA0").empty()) << "standard codes need no keeping";
}

// A whole file is decoded a run at a time, its pairs of lead and trail byte first: it reads as the
// byte-by-byte decoder reads it, and gathers the codes that reading finds, wherever a run starts.
TEST_F(Code_Page, A_Whole_Cp932_File_Reads_As_Byte_By_Byte) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"pairs running together", "\x82\xA0\x82\xA2\x8A\xBF\x8E\x9A"},
        {"half-width katakana between pairs", "\x82\xA0\xB1\xB2\x82\xA2\xDF"},
        {"a lead byte at the end", "\x82\xA0\x82"},
        {"a lead byte before a byte that is no trail byte", "\x82\xA0\x82\x20x\x82\x7F"},
        {"a pair CP932 does not map", "\x85\x40\x82\xA0\xA0\xFD"},
        {"characters with two codes inside a run", "\x82\xA0\xEE\xBB\x87\x90\xFB\xD7\x81\xE0"},
    };
    for (const auto& c : cases)
        for (size_t before : {size_t{0}, size_t{1}, size_t{15}, size_t{16}, size_t{17}, size_t{33}}) {
            const std::string bytes = std::string(before, 'a') + c.bytes + std::string(before % 3, 'z');
            std::wstring read = L"left over";
            Cp932_Codes gathered;
            Decode_Enc_Into(read, bytes, Text_Enc::Cp932, &gathered);
            EXPECT_EQ(read, Decode_Enc(bytes, Text_Enc::Cp932)) << c.what << " after " << before << " bytes";
            EXPECT_EQ(gathered.by_char, Cp932_Codes_Of(bytes).by_char) << c.what << " after " << before << " bytes";
        }
}

// ASCII runs are widened sixteen or thirty-two bytes a step: whatever stands where a step ends or
// begins, a whole file reads as the byte-by-byte decoder reads it, in either encoding.
TEST_F(Code_Page, A_Whole_File_Reads_Alike_Wherever_A_Step_Of_Its_Ascii_Ends) {
    struct Case {
        const char* what;
        Text_Enc enc;
        std::string bytes;  // placed after `before` ASCII bytes
    };
    const Case cases[] = {
        {"a CP932 pair", Text_Enc::Cp932, "\x82\xA0 x"},
        {"a CP932 pair last in the file", Text_Enc::Cp932, "\x8A\xBF"},
        {"a CP932 lead byte last in the file", Text_Enc::Cp932, "\x82"},
        {"a CP932 lead byte before ASCII", Text_Enc::Cp932, "\x82" "A\x82\xA0"},
        {"a byte CP932 has no character for", Text_Enc::Cp932, "\xA0\x80\xFD\r\n"},
        {"half-width katakana", Text_Enc::Cp932, "\xB1\xDF\xA1"},
        {"CR LF", Text_Enc::Cp932, "\r\n\x82\xA0\r\n"},
        {"a UTF-8 character of three bytes", Text_Enc::Utf8, "\xE3\x81\x82 x"},
        {"a UTF-8 character beyond the BMP", Text_Enc::Utf8, "\xF0\x9F\x98\x80"},
        {"a UTF-8 sequence cut short", Text_Enc::Utf8, "\xE3\x81" "A\xE3"},
        {"bytes UTF-8 has no character for", Text_Enc::Utf8, "\xFF\x80\xC0\xAF\r\n"},
        {"a byte-order mark, not at the start", Text_Enc::Utf8_Bom, "\xEF\xBB\xBF" "a"},
        {"CR LF in UTF-8", Text_Enc::Utf8, "\r\n\xC3\xA9\r\n"},
    };
    for (const auto& c : cases)
        for (size_t before : {0, 1, 14, 15, 16, 17, 30, 31, 32, 33, 47, 63, 64, 65, 95}) {
            const std::string bytes = std::string(before, 'a') + c.bytes + std::string(before % 5, 'z');
            const std::string at = std::string(c.what) + " after " + std::to_string(before) + " bytes";
            std::wstring read = L"left over";
            Decode_Enc_Into(read, bytes, c.enc);
            EXPECT_EQ(read, Decode_Enc(bytes, c.enc)) << at;
            // After a byte-order mark, which is no character, the steps start three bytes later.
            if (c.enc == Text_Enc::Cp932) continue;
            const std::string marked = "\xEF\xBB\xBF" + bytes;
            Decode_Enc_Into(read, marked, Text_Enc::Utf8_Bom);
            EXPECT_EQ(read, Decode_Enc(marked, Text_Enc::Utf8_Bom)) << at << ", after a byte-order mark";
            if (c.enc == Text_Enc::Utf8) {
                EXPECT_EQ(read, Decode_Enc(bytes, Text_Enc::Utf8)) << at << ": the mark is read as no character";
            }
        }
    // Plain ASCII of every length up to three steps and one, widened whole.
    for (size_t n = 0; n <= 97; ++n) {
        std::string bytes;
        for (size_t i = 0; i < n; ++i) bytes.push_back(static_cast<char>(i % 2 ? '\r' + i % 3 : 0x20 + (i * 7) % 0x5F));
        std::wstring read = L"left over";
        Decode_Enc_Into(read, bytes, Text_Enc::Cp932);
        EXPECT_EQ(read, std::wstring(bytes.begin(), bytes.end())) << n << " ASCII bytes";
    }
}

TEST_F(Code_Page, An_Edit_Keeps_The_Codes_Of_Every_Character_It_Did_Not_Touch) {
    // Ⅰ reads from 87 54 (its standard code) and from FA 4A; Ⅱ from 87 55 and FA 4B.
    const std::string std1 = "\x87\x54", ibm1 = "\xFA\x4A", ibm2 = "\xFA\x4B";
    const std::string l1 = "' " + std1 + " note", l2 = "x = \"" + ibm1 + "\" ' " + ibm2,
                      l3 = "Attribute X.VB_Description = \"" + ibm1 + "\"";
    const std::string file = l1 + "\r\n" + l2 + "\r\n" + l3 + "\r\n";
    const std::wstring w1 = Decode_Enc(l1, Text_Enc::Cp932), w2 = Decode_Enc(l2, Text_Enc::Cp932),
                       w3 = Decode_Enc(l3, Text_Enc::Cp932);
    struct Case {
        const char* what;
        std::wstring text;   // the file's text as edited
        std::string bytes;   // what it is written as
    };
    const Case cases[] = {
        {"nothing edited", w1 + L"\r\n" + w2 + L"\r\n" + w3 + L"\r\n", file},
        {"the first line deleted: the others keep their codes", w2 + L"\r\n" + w3 + L"\r\n", l2 + "\r\n" + l3 + "\r\n"},
        {"the comment behind a string deleted: the string keeps its code, the line below its own",
         w1 + L"\r\nx = \"Ⅰ\"\r\n" + w3 + L"\r\n", l1 + "\r\nx = \"" + ibm1 + "\"\r\n" + l3 + "\r\n"},
        {"a character typed in front takes the standard code and moves no other's",
         w1 + L"\r\nⅠ" + w2 + L"\r\n" + w3 + L"\r\n", l1 + "\r\n" + std1 + l2 + "\r\n" + l3 + "\r\n"},
        {"lines moved keep their codes where they go", w3 + L"\r\n" + w1 + L"\r\n" + w2 + L"\r\n",
         l3 + "\r\n" + l1 + "\r\n" + l2 + "\r\n"},
        {"a line split in two: each part keeps its codes", w1 + L"\r\nx = \"Ⅰ\"\r\n ' Ⅱ\r\n" + w3,
         l1 + "\r\nx = \"" + ibm1 + "\"\r\n ' " + ibm2 + "\r\n" + l3},
    };
    const Cp932_Lines lines = Cp932_Lines_Of(Decode_Enc(file, Text_Enc::Cp932), Cp932_Codes_Of(file));
    EXPECT_EQ(lines.size(), 3u) << "only the lines holding a character the file wrote with another code than the standard one are kept";
    for (const auto& c : cases) {
        const Cp932_Codes codes = Cp932_Codes_For(c.text, lines);
        EXPECT_EQ(Encode_Enc(c.text, Text_Enc::Cp932, &codes), c.bytes) << c.what;
    }
    EXPECT_TRUE(Cp932_Codes_For(w1, lines).empty()) << "a text holding no kept line needs no codes";
}

// Ⅰ is 87 54 (its standard code) or FA 4A, Ⅱ 87 55 or FA 4B: a line whose text the edits left as it was
// keeps the code of every character, whichever it is and wherever it stands beside the lines edited; an
// edited line keeps the codes of the characters the edit did not touch.
TEST_F(Code_Page, A_Line_Whose_Text_Is_Unchanged_Keeps_Every_Byte_Beside_Edited_Lines) {
    const std::string nec1 = "\x87\x54", ibm1 = "\xFA\x4A", nec2 = "\x87\x55", ibm2 = "\xFA\x4B";
    // The lines as read: text with Ⅰ and Ⅱ, and their codes in order.
    struct Line {
        std::wstring text;
        std::vector<std::string> codes;
    };
    const Line read[] = {
        {L"' 第1章Ⅰ", {nec1}},
        {L"' 項目Ⅰ", {ibm1}},
        {L"' 第2章Ⅱ", {nec2}},
        {L"x = \"Ⅱ\" ' Ⅰ", {ibm2, nec1}},
        {L"' 項目Ⅰ", {nec1}},
    };
    auto bytes_of = [](const Line& l) {
        std::string out;
        size_t k = 0;
        for (wchar_t c : l.text)
            out += c == L'Ⅰ' || c == L'Ⅱ' ? l.codes[k++] : Encode_Enc(std::wstring(1, c), Text_Enc::Cp932);
        return out;
    };
    std::string file;
    for (const Line& l : read) file += bytes_of(l) + "\r\n";
    const Cp932_Lines lines = Cp932_Lines_Of(Decode_Enc(file, Text_Enc::Cp932), Cp932_Codes_Of(file));
    struct Case {
        const char* what;
        std::vector<Line> now;  // the text as edited, with the codes each line is to be written with
    };
    const Case cases[] = {
        {"a quote typed at the start of the second line: the first keeps 87 54 above it",
         {read[0], {L"'' 項目Ⅰ", {ibm1}}, read[2], read[3], read[4]}},
        {"the first line edited: the unedited ones below keep theirs", {{L"' 第1章Ⅰ.", {nec1}}, read[1], read[2], read[3], read[4]}},
        {"an unedited line between two edited ones", {read[0], {L"'' 項目Ⅰ", {ibm1}}, read[2], {L"x = \"Ⅱ\"", {ibm2}}, read[4]}},
        {"the last line edited: the one of the same text above keeps FA 4A",
         {read[0], read[1], read[2], read[3], {L"'' 項目Ⅰ", {nec1}}}},
        {"a line deleted between unedited ones", {read[0], read[2], read[3], read[4]}},
        {"a line inserted above unedited ones, with a character typed new", {{L"' Ⅰ", {nec1}}, read[0], read[1], read[2], read[3], read[4]}},
        {"every line edited but one", {{L"'' 第1章Ⅰ", {nec1}}, {L"'' 項目Ⅰ", {ibm1}}, read[2], {L"x = \"Ⅱ\" '' Ⅰ", {ibm2, nec1}},
                                        {L"'' 項目Ⅰ", {nec1}}}},
    };
    for (const Case& c : cases) {
        std::wstring text;
        std::string expected;
        for (const Line& l : c.now) {
            text += l.text + L"\r\n";
            expected += bytes_of(l) + "\r\n";
        }
        const Cp932_Codes codes = Cp932_Codes_For(text, lines);
        EXPECT_EQ(Encode_Enc(text, Text_Enc::Cp932, &codes), expected) << c.what;
    }
}

}  // namespace
