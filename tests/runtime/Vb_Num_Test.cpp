// Numbers: Val, the IsNumeric rule, banker's rounding with overflow, CStr/Hex, Format, dates.
#include "runtime/Vb_Num.h"

#include <string>

#include "runtime/Code_Page.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Err.h"
#include "tests/support/Test_Env.h"

namespace {

using namespace vb;

struct Vb_Num : qt::Test_Env {};

TEST_F(Vb_Num, Val_Reads_The_Leading_Number) {
    struct Case {
        const wchar_t* s;
        double want;
    };
    const Case cases[] = {
        {L"123abc", 123},    {L" 1 2 3", 123}, {L"&HFF", 255},     {L"&hffff", -1}, {L"&H10000", 65536},
        {L"&HFFFFFFFF", -1}, {L"&O17", 15},    {L"-1.5e2x", -150}, {L"1.2.3", 1.2}, {L"", 0},
        {L"abc", 0},         {L"1e", 1},       {L".5", 0.5},       {L" - 3", -3},   {L"1D2", 100},
        {L"12,345", 12},     {L"\t7\n8", 78},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Val(c.s), c.want) << testing::PrintToString(std::wstring(c.s));
}

TEST_F(Vb_Num, IsNumeric_Follows_One_Rule) {
    struct Case {
        const wchar_t* s;
        bool want;
    };
    const Case cases[] = {
        {L"12", true},    {L" -1.5 ", true}, {L"1e5", true},  {L"1E+05", true},  {L"2D-3", true},
        {L"&HFF", true},  {L"&o7", true},    {L".5", true},   {L"5.", true},     {L"&O8", false},
        {L"&H", false},   {L"", false},      {L" ", false},   {L"1,000", false}, {L"$1", false},
        {L"１２", false}, {L".", false},     {L"1e", false},  {L"+-1", false},   {L"1 2", false},
        {L"0x1F", false}, {L"1.2.3", false}, {L"\t1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNumeric(c.s), c.want) << testing::PrintToString(std::wstring(c.s));
}

TEST_F(Vb_Num, CLng_And_CInt_Round_Half_To_Even_And_Overflow_With_6) {
    struct Case {
        double v;
        long want;
    };
    const Case lng[] = {{0.5, 0},
                        {1.5, 2},
                        {2.5, 2},
                        {3.5, 4},
                        {-0.5, 0},
                        {-1.5, -2},
                        {-2.5, -2},
                        {2.5000001, 3},
                        {2.4999, 2},
                        {2147483647.4, 2147483647},
                        {-2147483648.5, -2147483648L}};
    for (const auto& c : lng) EXPECT_EQ(CLng(c.v), c.want) << "CLng(" << c.v << ")";
    EXPECT_EQ(qt::Err_Of([] { CLng(2147483647.5); }), 6);
    EXPECT_EQ(qt::Err_Of([] { CLng(-2147483649.0); }), 6);
    EXPECT_EQ(CInt(32766.5), 32766);
    EXPECT_EQ(CInt(-32768.5), -32768);
    EXPECT_EQ(qt::Err_Of([] { CInt(32767.5); }), 6);
    EXPECT_EQ(qt::Err_Of([] { CInt(-32769.0); }), 6);
    EXPECT_EQ(CLng(L" 12.5 "), 12);
    EXPECT_EQ(CInt(L"&HFFFF"), -1);
    EXPECT_EQ(qt::Err_Of([] { CLng(L"12abc"); }), 13);
    EXPECT_EQ(qt::Err_Of([] { CDbl(L""); }), 13);
    EXPECT_EQ(Fix(-2.7), -2);
    EXPECT_EQ(Int(-2.7), -3);
}

TEST_F(Vb_Num, CStr_Keeps_15_Significant_Digits_And_Hex_Shows_Negatives_In_32_Bits) {
    EXPECT_EQ(CStr(1.5), L"1.5");
    EXPECT_EQ(CStr(-3.0), L"-3");
    EXPECT_EQ(CStr(-0.0), L"0");
    EXPECT_EQ(CStr(1e15), L"1E+15");
    EXPECT_EQ(CStr(123456789012345.0), L"123456789012345");
    EXPECT_EQ(CStr(1.0 / 3), L"0.333333333333333");
    EXPECT_EQ(CStr(0.1 + 0.2), L"0.3");
    EXPECT_EQ(CStr(-42L), L"-42");
    EXPECT_EQ(Hex(255), L"FF");
    EXPECT_EQ(Hex(-1), L"FFFFFFFF");
    EXPECT_EQ(Hex(0), L"0");
    EXPECT_EQ(Hex(0xFF, 6), L"0000FF") << "a colour, zero-padded";
    EXPECT_EQ(Hex(0x1234567, 6), L"1234567") << "padding never cuts";
    EXPECT_EQ(Hex(-1, 6), L"FFFFFFFF");
}

TEST_F(Vb_Num, Format_Of_Numbers_Follows_The_Picture) {
    struct Case {
        double v;
        const wchar_t* fmt;
        const wchar_t* want;
    };
    const Case cases[] = {
        {5, L"00000", L"00005"},
        {123456, L"00000", L"123456"},
        {0, L"#####", L""},
        {42, L"#####", L"42"},
        {1234567, L"#,##0", L"1,234,567"},
        {0, L"#,##0", L"0"},
        {-1234.5, L"#,##0.00", L"-1,234.50"},
        {2.5, L"0", L"3"},  // Format rounds half away from zero
        {-2.5, L"0", L"-3"},
        {0.125, L"0.00", L"0.13"},
        {1.005, L"0.00", L"1.01"},  // from the 15 digits the value shows, not its binary tail
        {9.996, L"0.00", L"10.00"},
        {0.5, L"0%", L"50%"},
        {0.123, L"0.0%", L"12.3%"},
        {1234567, L"000-0000", L"123-4567"},
        {7, L"\"No.\"000", L"No.007"},
        {7, L"(000)", L"(007)"},
        {1.5, L"#.##", L"1.5"},
        {3, L"0.0", L"3.0"},
        {-0.001, L"0.00", L"0.00"},
        {0.5, L".00", L".50"},
        {-5, L"0;(0)", L"(5)"},
        {0, L"0;(0);\"zero\"", L"zero"},
        {12, L"\"Line \"00", L"Line 12"},
        {12, L"\\#0", L"#12"},
        {1234.5, L"Standard", L"1,234.50"},
        {1234567, L"#,##0,", L"1,235"},  // a comma after the digits scales by 1000
        {0.25, L"", L"0.25"},
        {1234.5, L"0.00E+00", L"1.23E+03"},  // scientific: one integer digit, the exponent's own picture
        {-0.000123, L"0.00E+00", L"-1.23E-04"},
        {0.000123, L"0.0E-0", L"1.2E-4"},
        {45000, L"0.0E-0", L"4.5E4"},  // "E-" shows only a negative sign
        {9.996, L"0.00E+00", L"1.00E+01"},  // rounding carries into the exponent
        {0, L"0.00E+00", L"0.00E+00"},
        {123456, L"##0.0E+0", L"123.5E+3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.v, c.fmt), c.want)
            << "Format(" << c.v << ", " << testing::PrintToString(std::wstring(c.fmt)) << ")";
    }
    EXPECT_EQ(Format(42L, L"00000"), L"00042");
    EXPECT_EQ(Format(7, L"00"), L"07");
    EXPECT_EQ(Format(12345L, L""), L"12345");
}

// Whole numbers with a picture of "#" or "0" only are printed as integers; the result is the one the
// picture's general reading gives for the same value as a double, for every sign, size and width.
TEST_F(Vb_Num, Format_Of_Whole_Numbers_With_Digit_Pictures_Matches_The_General_Reading) {
    const long numbers[] = {0, 1, -1, 7, -7, 42, 99999, 100000, -100000, 999999, 1000000, -1234567,
                            2147483647L, -2147483647L - 1, 123456789012345L, -999999999999999L, 1000000000000000L};
    const wchar_t* pictures[] = {L"#", L"##", L"######", L"0", L"00", L"000000", L"0000000000",
                                 L"#,##0", L"0.00", L"#0", L"0#", L"000-0000", L"##;(##)"};
    for (const wchar_t* pic : pictures)
        for (long n : numbers)
            EXPECT_EQ(vb::Format(n, pic), vb::Format(static_cast<double>(n), pic)) << "Format(" << n << ", " << vb::To_Utf8(pic) << ")";
    EXPECT_EQ(vb::Format(12L, L"######"), L"12");
    EXPECT_EQ(vb::Format(0L, L"######"), L"");
    EXPECT_EQ(vb::Format(-12L, L"0000"), L"-0012");
    EXPECT_EQ(vb::Format(1234567L, L"000"), L"1234567");
}

TEST_F(Vb_Num, Format_Of_Dates_And_Texts_Follows_The_Picture) {
    const Date_T d = DateSerial(2026, 1, 5) + TimeSerial(9, 7, 3);  // a Monday
    struct Case {
        const wchar_t* fmt;
        const wchar_t* want;
    };
    const Case cases[] = {
        {L"YYMMDDHHMMSS", L"260105090703"},
        {L"YYYY/MM/DD HH:NN:SS", L"2026/01/05 09:07:03"},
        {L"HH時MM分SS秒", L"09時07分03秒"},
        {L"YYYY/MM/DD HH:MM", L"2026/01/05 09:07"},
        {L"HHMM", L"0907"},
        {L"HH:MM:SS", L"09:07:03"},
        {L"YYMMDD-", L"260105-"},
        {L"HHMMSS ", L"090703 "},
        {L"YYYYMMDD HHMMSS", L"20260105 090703"},
        {L"yyyy/m/d", L"2026/1/5"},
        {L"aaa", L"月"},
        {L"aaaa", L"月曜日"},
        {L"ddd dddd", L"Mon Monday"},
        {L"mmm mmmm", L"Jan January"},
        {L"h:nn AM/PM", L"9:07 AM"},
        {L"ggge年m月d日", L"令和8年1月5日"},
        {L"gee", L"R08"},
        {L"q ww w y", L"1 2 2 5"},
        {L"\"at\" hh", L"at 09"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format_Date(d, c.fmt), c.want) << testing::PrintToString(std::wstring(c.fmt));
    EXPECT_EQ(Format_Date(DateSerial(2026, 1, 5) + TimeSerial(21, 0, 0), L"hh a/p"), L"09 p");
    EXPECT_EQ(Format_Date(DateSerial(2019, 4, 30), L"ggge"), L"平成31");
    // A date held as a Double formats as a date when the picture asks for one.
    EXPECT_EQ(Format(Now(), L"YYMMDDHHMMSS"), L"260105090000");

    EXPECT_EQ(Format(std::wstring(L"260105090703"), L"@@/@@/@@ @@:@@:@@"), L"26/01/05 09:07:03");
    EXPECT_EQ(Format(std::wstring(L"ab"), L"@@@@"), L"  ab");
    EXPECT_EQ(Format(std::wstring(L"ab"), L"!@@@@"), L"ab  ");
    EXPECT_EQ(Format(std::wstring(L"abcdef"), L"@@@"), L"abcdef");
    EXPECT_EQ(Format(std::wstring(L"12"), L"00000"), L"00012");
    EXPECT_EQ(Format(std::wstring(L"2026/01/05"), L"YYMMDD"), L"260105");
    EXPECT_EQ(Format(std::wstring(L"text"), L"000"), L"text");
    // Case and literals in text pictures.
    EXPECT_EQ(Format(std::wstring(L"Mod_Ref"), L">"), L"MOD_REF");
    EXPECT_EQ(Format(std::wstring(L"Mod_Ref"), L"<"), L"mod_ref");
    EXPECT_EQ(Format(std::wstring(L"ab12"), L">@@-@@"), L"AB-12");
    EXPECT_EQ(Format(std::wstring(L"abc"), L"\\@@@@@\\@"), L"@ abc@");  // a literal, four slots, a literal
    EXPECT_EQ(Format(std::wstring(L"abc"), L"!<\\>@@@@"), L">abc ");
}

TEST_F(Vb_Num, Parse_Date_Accepts_Dates_And_Refuses_The_Rest) {
    Date_T d = 0;
    ASSERT_TRUE(Parse_Date(L"2026/01/05", d));
    EXPECT_EQ(d, DateSerial(2026, 1, 5));
    ASSERT_TRUE(Parse_Date(L" 2026-1-5 9:07 ", d));
    EXPECT_EQ(Format_Date(d, L"YYYY/MM/DD HH:NN:SS"), L"2026/01/05 09:07:00");
    ASSERT_TRUE(Parse_Date(L"2024/02/29 23:59:59", d));
    EXPECT_EQ(Second(d), 59);
    for (const wchar_t* bad : {L"2026/02/30", L"2026/13/01", L"26/01/05", L"2026/01/05 24:00", L"2026/01/05x",
                               L"2026/01-05", L"", L"2026/01/05 9", L"abcd/01/05"}) {
        EXPECT_FALSE(Parse_Date(bad, d)) << testing::PrintToString(std::wstring(bad));
    }
}

}  // namespace
