// Numbers, conversions and Format.
#pragma once
#include <string>
#include <string_view>

#include "runtime/Vb_Clock.h"

namespace vb {

// Val: leading blanks skipped, blanks inside digits ignored, &H/&O prefixes, stops at the first
// character that cannot continue a number; "" gives 0.
double Val(std::wstring_view s);

// The one IsNumeric rule used everywhere: after trimming blanks, an optional sign, digits with at
// most one decimal point (at least one digit), an optional exponent (E or D, optional sign, digits),
// or &H hex / &O octal digits. Thousands separators, currency signs and full-width digits are not
// numeric. "" is not numeric.
bool IsNumeric(std::wstring_view s);

// Banker's rounding to the nearest integer (0.5 -> 0, 1.5 -> 2, 2.5 -> 2).
double Round_Bank(double v);
long CLng(double v);             // rounds half to even; error 6 outside the Long range
long CLng(std::wstring_view s);  // IsNumeric text, else error 13
// One to nine plain digits ("0" to "9", nothing else) read as a number into v: the quick path of
// fields the program wrote itself; false for any other text, which the caller reads its own way.
inline bool Plain_Digits(std::wstring_view s, long& v) {
    if (s.empty() || s.size() > 9) return false;
    long n = 0;
    for (wchar_t c : s) {
        if (c < L'0' || c > L'9') return false;
        n = n * 10 + (c - L'0');
    }
    v = n;
    return true;
}
int CInt(double v);              // error 6 outside -32768..32767
int CInt(std::wstring_view s);
double CDbl(std::wstring_view s);  // error 13 on non-numeric text
long Fix(double v);
long Int(double v);

std::wstring CStr(long v);
std::wstring CStr(double v);  // shortest form, as the original prints numbers (15 significant digits)
std::wstring CStr_Sng(double v);  // a Single's form: the value as a Single, 7 significant digits
// Upper-case hexadecimal, negative values as 32-bit two's complement; zero-padded to `digits` when
// shorter (a colour as Right("00000" & Hex(c), 6) writes it: Hex(c, 6)).
std::wstring Hex(long v, int digits = 0);

// Format of a number with the picture forms the program uses: "0", "00000", "#####", "#,##0",
// "0.0", "0.00", "#,##0.00", "0%" and literal text around them (also between digits, "000-0000";
// quoted "..." and \x literals; sections "pos;neg;zero"; "Fixed", "Standard", "Percent").
// Thousands separator ",", decimal ".". Decimals round half away from zero, as Format does; a
// picture of "#" only shows nothing for 0. Scientific pictures ("0.00E+00", "0.0E-0") show the
// mantissa with as many integer digits as the picture has and the exponent with its own picture
// ("E+" always signed, "E-" only when negative). An empty picture gives CStr. A picture with date or time
// letters (y m d h n s) formats the number as a date, as the original does (Format(Now, "YYMMDD")).
std::wstring Format(double v, std::wstring_view fmt);
std::wstring Format(long v, std::wstring_view fmt);
inline std::wstring Format(int v, std::wstring_view fmt) {
    return Format(static_cast<long>(v), fmt);
}
// Format of a text: "@" / "&" character placeholders ("@@/@@/@@" on "260105" gives "26/01/05"),
// filled from the right ("!" first: from the left), "<" / ">" anywhere for lower / upper case, "\x"
// for a literal x; a picture of only "<" or ">" gives the whole text in that case. Otherwise numeric
// text formats as its number,
// date text ("YYYY/MM/DD ...") as its date, and anything else comes back unchanged.
std::wstring Format(std::wstring_view s, std::wstring_view fmt);
// Format of a date/time: YYYY YY MM DD HH (00-23) NN or MM after HH (minutes) SS, "/" ":" and any
// other character kept; "YYMMDDHHMMSS" gives a 12-digit stamp. Letters are case-insensitive.
// Also: M D H N S without leading zero, Y day of year, MMM/MMMM and DDD/DDDD English names,
// AAA/AAAA Japanese weekday ("月", "月曜日"), W weekday number, WW week (Sunday first, week 1 holds
// 1 January), Q quarter, AM/PM and A/P (12-hour clock), G/GG/GGG era ("R", "令", "令和"), E/EE era
// year; "MM" is minutes right after an hour or right before a second.
std::wstring Format_Date(Date_T d, std::wstring_view fmt);

// Parses "YYYY/MM/DD[ HH:MM[:SS]]" or "YYYY-MM-DD..."; returns false when it is no date.
bool Parse_Date(std::wstring_view s, Date_T& out);

}  // namespace vb
