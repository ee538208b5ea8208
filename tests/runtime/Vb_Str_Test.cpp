// The string functions with the original's positions, edge cases and errors.
#include "runtime/Vb_Str.h"

#include <cwchar>
#include <string>
#include <vector>

#include "runtime/Vb_Err.h"
#include "tests/support/Test_Env.h"

namespace {

using namespace vb;

struct Vb_Str : qt::Test_Env {};

TEST_F(Vb_Str, Left_Right_Mid_Cut_At_The_Ends_And_Raise_5_On_Bad_Arguments) {
    EXPECT_EQ(Left(L"abc", 5), L"abc");
    EXPECT_EQ(Right(L"abc", 2), L"bc");
    EXPECT_EQ(Right(L"abc", 9), L"abc");
    EXPECT_EQ(Mid(L"abcdef", 3), L"cdef");
    EXPECT_EQ(Mid(L"abc", 2, 5), L"bc");
    EXPECT_EQ(Mid(L"abc", 4), L"");
    EXPECT_EQ(Mid(L"abc", 9, 1), L"");
    EXPECT_EQ(Mid(L"漢字ｶﾅ", 2, 2), L"字ｶ");
    EXPECT_EQ(qt::Err_Of([] { Mid(L"abc", 0); }), 5);
    EXPECT_EQ(qt::Err_Of([] { Mid(L"abc", 1, -1); }), 5);
    EXPECT_EQ(qt::Err_Of([] { Left(L"abc", -1); }), 5);
    EXPECT_EQ(qt::Err_Of([] { Space(-1); }), 5);
    EXPECT_EQ(Err().Number, 5);  // Raise fills the Err object too
}

TEST_F(Vb_Str, Mid_Statement_Replaces_In_Place_Without_Growing) {
    struct Case {
        const char* name;
        long start, length;  // length -1: the form without a length
        const wchar_t* text;
        const wchar_t* want;
    };
    const Case cases[] = {
        {"inside", 2, -1, L"XY", L"aXYdef"},
        {"cut at the end", 6, -1, L"XYZ", L"abcdeX"},
        {"length limits", 2, 1, L"XYZ", L"aXcdef"},
        {"text limits", 2, 4, L"X", L"aXcdef"},
    };
    for (const auto& c : cases) {
        std::wstring s = L"abcdef";
        if (c.length < 0)
            Mid_Set(s, c.start, c.text);
        else
            Mid_Set(s, c.start, c.length, c.text);
        EXPECT_EQ(s, c.want) << c.name;
    }
    std::wstring s = L"abc";
    EXPECT_EQ(qt::Err_Of([&] { Mid_Set(s, 4, L"X"); }), 5);
    EXPECT_EQ(qt::Err_Of([&] { Mid_Set(s, 0, L"X"); }), 5);
}

TEST_F(Vb_Str, InStr_And_InStrRev_Find_From_Their_Start) {
    struct Case {
        const char* name;
        long got, want;
    };
    const Case cases[] = {
        {"first", InStr(L"abcabc", L"c"), 3},
        {"from start", InStr(4, L"abcabc", L"c"), 6},
        {"empty find gives start", InStr(3, L"abc", L""), 3},
        {"empty text", InStr(L"", L""), 0},
        {"start past end", InStr(4, L"abc", L"c"), 0},
        {"binary is case-sensitive", InStr(L"ABC", L"b"), 0},
        {"text ignores case", InStr(L"ABC", L"b", vbTextCompare), 2},
        {"text ignores width", InStr(L"ＡＢＣ", L"bc", vbTextCompare), 2},
        {"text joins voiced kana", InStr(L"xｶﾞy", L"が", vbTextCompare), 2},
        {"text passes over ASCII to a wide start", InStr(L"xVaＶALue", L"value", vbTextCompare), 4},
        {"text key starting wide", InStr(L"aａbＡB", L"ａb", vbTextCompare), 2},
        {"text past whole steps of four", InStr(L"Dim x As Long: x = rng.VALUE + ｖalue", L"value", vbTextCompare), 24},
        {"text in the last characters", InStr(L"abcdefgh ｖalue", L"VALUE", vbTextCompare), 10},
        {"text not there", InStr(L"abcdefghijklmnop", L"Value", vbTextCompare), 0},
        {"text with a wide blank", InStr(L"あいうえおかきくけこ　x", L" X", vbTextCompare), 11},
        {"text with a wide capital", InStr(L"あいうえおかきくけこＶalue", L"value", vbTextCompare), 11},
        {"rev last", InStrRev(L"abcabc", L"c"), 6},
        {"rev from start", InStrRev(L"abcabc", L"c", 5), 3},
        {"rev path separator", InStrRev(L"C:\\a\\b.txt", L"\\"), 5},
        {"rev match must end by start", InStrRev(L"abc", L"bc", 2), 0},
        {"rev empty find", InStrRev(L"abc", L""), 3},
        {"rev start past end", InStrRev(L"abc", L"a", 4), 0},
        {"rev text", InStrRev(L"aXbx", L"X", -1, vbTextCompare), 4},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
    EXPECT_EQ(qt::Err_Of([] { InStr(0, L"abc", L"a"); }), 5);
    EXPECT_EQ(qt::Err_Of([] { InStrRev(L"abc", L"a", 0); }), 5);
}

// A finder made ready once finds what InStr finds, at every place of a text (the first eight, the
// next four and the last few characters are looked at in different ways) and from any start.
TEST_F(Vb_Str, A_Ready_Finder_Finds_What_InStr_Finds_Wherever_The_Match_Stands) {
    const Txt_Finder text(L"val", vbTextCompare), binary(L"val", vbBinaryCompare);
    for (size_t at = 0; at < 20; ++at) {
        for (const wchar_t* m : {L"VAL", L"ｖaL", L"val"}) {
            std::wstring s(23, L'x');
            s.replace(at, 3, m);
            s[22] = L'v';  // a start that is no match, after every place
            size_t len = 0;
            EXPECT_EQ(text.Find(s, 0, &len), at) << at;
            EXPECT_EQ(len, 3u);
            EXPECT_EQ(text.Find(s, at + 1), std::wstring_view::npos) << at;
            EXPECT_EQ(binary.Find(s), std::wcscmp(m, L"val") == 0 ? at : std::wstring_view::npos) << at;
            EXPECT_EQ(static_cast<long>(text.Find(s)) + 1, InStr(s, L"VAL", vbTextCompare)) << at;
        }
    }
    EXPECT_EQ(Txt_Finder(L"が", vbTextCompare).Find(L"xｶﾞy"), 1u) << "a key that starts beyond ASCII";
}

TEST_F(Vb_Str, Replace_Split_Join_Trim_And_StrComp_Handle_Empty_Parts_And_Text_Mode) {
    EXPECT_EQ(Replace(L"aXbxc", L"x", L"-"), L"aXb-c");
    EXPECT_EQ(Replace(L"aXbxc", L"x", L"-", 1, -1, vbTextCompare), L"a-b-c");
    EXPECT_EQ(Replace(L"abcabc", L"b", L"", 3), L"cac");  // the part before start is dropped
    EXPECT_EQ(Replace(L"aaa", L"a", L"bb", 1, 2), L"bbbba");
    EXPECT_EQ(Replace(L"abc", L"", L"x"), L"abc");
    EXPECT_EQ(Replace(L"ｶﾞｶ", L"が", L"G", 1, -1, vbTextCompare), L"Gｶ");
    EXPECT_EQ(qt::Err_Of([] { Replace(L"a", L"a", L"b", 0); }), 5);

    using V = std::vector<std::wstring>;
    EXPECT_EQ(Split(L"a,b,,c", L","), (V{L"a", L"b", L"", L"c"}));
    EXPECT_EQ(Split(L"", L","), V{});
    EXPECT_EQ(Split(L"a b", L""), V{L"a b"});
    EXPECT_EQ(Split(L"a,b,c", L",", 2), (V{L"a", L"b,c"}));
    EXPECT_EQ(Split(L"aXbxc", L"x", -1, vbTextCompare), (V{L"a", L"b", L"c"}));
    EXPECT_EQ(Join(V{L"a", L"", L"c"}, L"\t"), L"a\t\tc");

    EXPECT_EQ(Trim(L"  a b  "), L"a b");
    EXPECT_EQ(Trim(L"\u3000a\t "), L"\u3000a\t");  // blanks only
    EXPECT_EQ(LTrim(L"  x "), L"x ");
    EXPECT_EQ(RTrim(L"  x "), L"  x");
    EXPECT_EQ(Trim(L"   "), L"");
    EXPECT_EQ(UCase(L"abcｘ"), L"ABCＸ");
    EXPECT_EQ(StrComp(L"a", L"B"), 1);
    EXPECT_EQ(StrComp(L"a", L"B", vbTextCompare), -1);
    EXPECT_EQ(StrComp(L"ａ", L"A", vbTextCompare), 0);
}

TEST_F(Vb_Str, StrConv_Modes_Combine_And_Half_Width_Katakana_Round_Trips) {
    struct Case {
        const char* name;
        std::wstring in;
        int mode;
        std::wstring want;
    };
    const Case cases[] = {
        {"wide", L"abc 1!ｱｶﾞﾊﾟｰ", vbWide, L"ａｂｃ　１！アガパー"},
        {"narrow", L"ａｂｃ　１！アガパー", vbNarrow, L"abc 1!ｱｶﾞﾊﾟｰ"},
        {"narrow keeps hiragana and kanji", L"あ漢", vbNarrow, L"あ漢"},
        {"katakana", L"あいうゔ", vbKatakana, L"アイウヴ"},
        {"hiragana", L"アイウガ", vbHiragana, L"あいうが"},
        {"hiragana keeps what CP932 lacks", L"ヴヵヶ", vbHiragana, L"ヴヵヶ"},
        {"wide then hiragana", L"ｱｲｶﾞ", vbWide | vbHiragana, L"あいが"},
        {"katakana then narrow", L"あが", vbNarrow | vbKatakana, L"ｱｶﾞ"},
        {"upper and wide", L"abc", vbUpperCase | vbWide, L"ＡＢＣ"},
        {"proper", L"hello WORLD\tfoo", vbProperCase, L"Hello World\tFoo"},
        {"lower", L"ÀBC", vbLowerCase, L"àbc"},
    };
    for (const auto& c : cases) EXPECT_EQ(StrConv(c.in, c.mode), c.want) << c.name;
    // Every half-width katakana, alone and with each mark, comes back from wide and narrow again.
    for (wchar_t h = 0xFF61; h <= 0xFF9F; ++h) {
        for (const std::wstring tail : {L"", L"ﾞ", L"ﾟ"}) {
            const std::wstring half = std::wstring(1, h) + tail;
            EXPECT_EQ(StrConv(StrConv(half, vbWide), vbNarrow), half) << testing::PrintToString(half);
        }
    }
    EXPECT_EQ(qt::Err_Of([] { StrConv(L"a", vbWide | vbNarrow); }), 5);
    EXPECT_EQ(qt::Err_Of([] { StrConv(L"a", vbKatakana | vbHiragana); }), 5);
}

TEST_F(Vb_Str, Asc_And_Chr_Use_Cp932_Codes) {
    EXPECT_EQ(Asc(L"A"), 65);
    EXPECT_EQ(Asc(L"あいう"), -32096);  // 0x82A0 as a signed 16-bit value
    EXPECT_EQ(Asc(L"ｱ"), 177);
    EXPECT_EQ(Asc(L"한"), 63);  // unmappable: "?"
    EXPECT_EQ(Chr(-32096), L"あ");
    EXPECT_EQ(Chr(0x82A0), L"あ");
    EXPECT_EQ(Chr(0x8160), L"～");
    EXPECT_EQ(Chr(177), L"ｱ");
    EXPECT_EQ(Chr(9), L"\t");
    EXPECT_EQ(AscW(L"あ"), 12354);
    EXPECT_EQ(AscW(L"～"), -162);  // U+FF5E as a signed 16-bit value
    EXPECT_EQ(ChrW(-162), L"～");
    EXPECT_EQ(qt::Err_Of([] { Asc(L""); }), 5);
    EXPECT_EQ(qt::Err_Of([] { AscW(L""); }), 5);
    EXPECT_EQ(qt::Err_Of([] { Chr(70000); }), 5);
}

TEST_F(Vb_Str, Like_Matches_Wildcards_Digits_And_Sets_Case_Sensitively) {
    struct Case {
        const wchar_t* s;
        const wchar_t* pattern;
        bool want;
    };
    const Case cases[] = {
        {L"abc", L"a*", true},     {L"abc", L"a?c", true},
        {L"a1c", L"a#c", true},    {L"abc", L"a#c", false},
        {L"b", L"[a-c]", true},    {L"d", L"[!a-c]", true},
        {L"b", L"[!a-c]", false},  {L"a*b", L"a[*]b", true},
        {L"axb", L"a[*]b", false}, {L"", L"*", true},
        {L"", L"?", false},        {L"aXbXc", L"*X*X*", true},
        {L"abc", L"ABC", false},   {L"-", L"[-a]", true},
        {L"abcd", L"a*d", true},   {L"abce", L"a*d", false},
        {L"aaa", L"*aa", true},    {L"[", L"[[]", true},
        {L"ab", L"a", false},      {L"a", L"ab", false},
        {L"abc", L"a**c", true},   {L"Mod_Ref", L"Mod_*", true},
        {L"漢字", L"?字", true},   {L"x9", L"[a-z]#", true},
        {L"ab", L"a[]b", true},    {L"axb", L"a[]b", false},  // an empty set matches the empty string
        {L"a", L"a[]", true},      {L"", L"[]*[]", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Like(c.s, c.pattern), c.want)
            << "\"" << testing::PrintToString(std::wstring(c.s)) << "\" Like \""
            << testing::PrintToString(std::wstring(c.pattern)) << "\"";
    }
    EXPECT_EQ(qt::Err_Of([] { Like(L"a", L"[z-a]"); }), 93);
    EXPECT_EQ(qt::Err_Of([] { Like(L"x", L"a[bc"); }), 93);  // even where matching stops earlier
}

}  // namespace
