/*
 * Converts between text and numbers by Visual Basic's rules, and prints numbers, text and dates
 * through Format pictures. Text to number runs in two steps: IsNumeric judges the whole text, then
 * Val reads it, and CDbl joins the two for CLng and CInt. Format picks a path by its picture: a
 * named format is first swapped for its picture, date letters lead to Format_Date, and the rest
 * goes by sign to a section that Format_Number prints. Both kinds of picture are cut into tokens
 * before output, since the meaning of a comma or an "m" depends on what stands around it. The
 * functions share only constant tables, so no order of calls is needed.
 */
#include "runtime/Vb_Num.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/Kana_Width.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"

namespace vb {
namespace {

// ASCII digits only. Full-width digits do not count, so the callers may narrow an accepted
// character to char.
inline bool Is_Digit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}
inline bool Is_Hex(wchar_t c) {
    return Is_Digit(c) || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}
// The caller has already checked that c is a digit of its base. Setting bit 0x20 folds "A" to "a",
// so both give 10.
inline int Hex_Val(wchar_t c) {
    return Is_Digit(c) ? c - L'0' : (c | 0x20) - L'a' + 10;
}
inline wchar_t Up(wchar_t c) {
    return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - 32) : c;
}

// A &H or &O literal's value: up to 16 bits it is an Integer (sign-extended from 16 bits), beyond
// that a Long (sign-extended from 32 bits), as the original reads such literals.
double Radix_Value(unsigned long long v) {
    // &HFFFF gives -1 and &H8000 gives -32768, while &H10000 is past 16 bits and gives 65536.
    // &HFFFFFFFF gives -1 again by way of 32 bits. The caller has refused anything larger.
    if (v <= 0xFFFF) return static_cast<double>(static_cast<int16_t>(v));
    return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
}

}  // namespace

// Reads the longest number at the start of the text and ignores the rest: "12abc" gives 12, "abc"
// gives 0. It raises only for overflow, so a caller that must refuse bad text asks IsNumeric
// first, as CDbl does.
double Val(std::wstring_view s) {
    // Blanks, tabs and line feeds are ignored wherever they are.
    std::wstring t;
    // Dropping the blanks first means "1 2" reads as 12, and the code below needs no further care
    // for them.
    t.reserve(s.size());
    for (wchar_t c : s) {
        if (c != L' ' && c != L'\t' && c != L'\n') t.push_back(c);
    }
    // The "&" must come first. A sign before it sends the text to the decimal reading, which finds
    // no digit and gives 0.
    if (t.size() >= 2 && t[0] == L'&' && (Up(t[1]) == L'H' || Up(t[1]) == L'O')) {
        const bool hex = Up(t[1]) == L'H';
        unsigned long long v = 0;
        for (std::size_t i = 2; i < t.size(); ++i) {
            const wchar_t c = t[i];
            // The first character that is no digit of the base ends the number: "&H1G" gives 1,
            // and "&H" alone gives 0.
            if (hex ? !Is_Hex(c) : !(c >= L'0' && c <= L'7')) break;
            v = v * (hex ? 16 : 8) + static_cast<unsigned>(Hex_Val(c));
            // Tested after each digit, so v is at most 32 bits wide before the next multiplication
            // and cannot wrap in 64 bits.
            if (v > 0xFFFFFFFFull) Raise(vbErrOverflow);
        }
        return Radix_Value(v);
    }
    // Collects only a sign, digits, one point and an exponent, so strtod never sees forms of its
    // own such as "inf" or "0x10".
    std::string num;
    std::size_t i = 0;
    if (i < t.size() && (t[i] == L'+' || t[i] == L'-')) num.push_back(static_cast<char>(t[i++]));
    bool point = false, digits = false;
    for (; i < t.size(); ++i) {
        const wchar_t c = t[i];
        if (Is_Digit(c)) {
            digits = true;
            num.push_back(static_cast<char>(c));
        } else if (c == L'.' && !point) {
            point = true;
            num.push_back('.');
        } else {
            break;
        }
    }
    // A sign or a point without a digit is no number: "-" and "." give 0.
    if (!digits) return 0;
    // "D" marks an exponent as "E" does, but strtod knows only "e", so that is what is written.
    // The exponent is built aside and joined only when it has a digit: "1E+" reads as 1.
    if (i < t.size() && (Up(t[i]) == L'E' || Up(t[i]) == L'D')) {
        std::size_t j = i + 1;
        std::string ex = "e";
        if (j < t.size() && (t[j] == L'+' || t[j] == L'-')) ex.push_back(static_cast<char>(t[j++]));
        if (j < t.size() && Is_Digit(t[j])) {
            while (j < t.size() && Is_Digit(t[j])) ex.push_back(static_cast<char>(t[j++]));
            num += ex;
        }
    }
    // strtod takes its decimal point from the C locale in force, so this relies on that being ".".
    const double v = std::strtod(num.c_str(), nullptr);
    // "1E999" comes back as infinity and raises overflow. A number too small for a Double is let
    // through as zero or nearly zero.
    if (std::isinf(v)) Raise(vbErrOverflow);
    return v;
}

// Stricter than Val: the whole text must be one number, and only blanks at its ends are forgiven,
// so "1 2" and "12abc" fail. Size is not judged: "1E999" passes here and raises overflow in Val.
bool IsNumeric(std::wstring_view s) {
    // Text that is empty or all blanks is refused here, so s has at least one character below and
    // s[0] may be read.
    const std::size_t a = s.find_first_not_of(L' ');
    if (a == std::wstring_view::npos) return false;
    s = s.substr(a, s.find_last_not_of(L' ') - a + 1);
    std::size_t i = 0;
    if (s.size() >= 2 && s[0] == L'&' && (Up(s[1]) == L'H' || Up(s[1]) == L'O')) {
        const bool hex = Up(s[1]) == L'H';
        // A bare "&H" is refused here, though Val would read it as 0.
        if (s.size() == 2) return false;
        for (i = 2; i < s.size(); ++i) {
            if (hex ? !Is_Hex(s[i]) : !(s[i] >= L'0' && s[i] <= L'7')) return false;
        }
        return true;
    }
    if (s[i] == L'+' || s[i] == L'-') ++i;
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        if (Is_Digit(s[i]))
            digits = true;
        else if (s[i] == L'.' && !point)
            point = true;
        else
            break;
    }
    // One digit on either side of the point is enough: "1." and ".5" pass, "." does not.
    if (!digits) return false;
    if (i == s.size()) return true;
    if (Up(s[i]) != L'E' && Up(s[i]) != L'D') return false;
    ++i;
    if (i < s.size() && (s[i] == L'+' || s[i] == L'-')) ++i;
    // An exponent needs a digit of its own, so "1E" and "1E+" fail where Val would read 1.
    if (i == s.size()) return false;
    for (; i < s.size(); ++i) {
        if (!Is_Digit(s[i])) return false;
    }
    return true;
}

// Rounds halves to the even neighbour. 2.5 first becomes 3, which is odd, so 1 is taken back and 2
// results; 3.5 becomes 4 and stays. copysign makes the step back work below zero too: -2.5 goes to
// -3, then -2.
double Round_Bank(double v) {
    const double r = std::round(v);  // halves away from zero
    if (std::fabs(v - std::trunc(v)) == 0.5 && std::fmod(r, 2.0) != 0) return r - std::copysign(1.0, v);
    return r;
}

long CLng(double v) {
    const double r = Round_Bank(v);
    // The range is tested after rounding: 2147483647.5 rounds up to 2147483648 and raises, while
    // -2147483648.5 rounds to -2147483648 and passes. Written as a negated test so that NaN, which
    // fails every comparison, raises as well.
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) Raise(vbErrOverflow);
    return static_cast<long>(r);
}

// Text that is no number raises a type mismatch, and one out of range raises overflow. Hex text
// keeps the sign Val gives it: "&HFFFF" is -1.
long CLng(std::wstring_view s) {
    return CLng(CDbl(s));
}

int CInt(double v) {
    const double r = Round_Bank(v);
    // As in CLng, rounding comes first: 32767.4 fits, but 32767.5 becomes 32768 and raises.
    if (!(r >= -32768.0 && r <= 32767.0)) Raise(vbErrOverflow);
    return static_cast<int>(r);
}

int CInt(std::wstring_view s) {
    return CInt(CDbl(s));
}

double CDbl(std::wstring_view s) {
    // Must come before Val, which would turn "abc" into 0 and "12abc" into 12 without a word.
    if (!IsNumeric(s)) Raise(vbErrTypeMismatch);
    return Val(s);
}

// Cuts toward zero, so -2.7 gives -2 where Int gives -3. The range is tested on the cut value:
// 2147483647.9 still fits.
long Fix(double v) {
    const double r = std::trunc(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) Raise(vbErrOverflow);
    return static_cast<long>(r);
}

// Goes down to the next whole number. -2147483648.5 therefore raises here, while Fix accepts it.
long Int(double v) {
    const double r = std::floor(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) Raise(vbErrOverflow);
    return static_cast<long>(r);
}

std::wstring CStr(long v) {
    return std::to_wstring(v);
}

std::wstring CStr(double v) {
    // Catches negative zero too, which would otherwise print as "-0".
    if (v == 0) return L"0";
    char buf[40];
    // Fifteen significant digits hide the binary remainder: 0.1 + 0.2 prints as "0.3". %G drops
    // trailing zeros and changes to an exponent from 1E+15 up and below 0.0001.
    std::snprintf(buf, sizeof buf, "%.15G", v);
    std::wstring out;
    for (const char* p = buf; *p; ++p) out.push_back(static_cast<wchar_t>(*p));
    return out;
}

std::wstring CStr_Sng(double v) {
    // Narrowing comes before the test for zero, so a value too small for a float prints as "0" and
    // not as an exponent form.
    const float f = static_cast<float>(v);
    if (f == 0) return L"0";
    char buf[40];
    // Seven significant digits are what a Single shows: 16777216 prints as "1.677722E+07".
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(f));
    std::wstring out;
    for (const char* p = buf; *p; ++p) out.push_back(static_cast<wchar_t>(*p));
    return out;
}

std::wstring Hex(long v, int digits) {
    wchar_t buf[12];
    // digits is a least width, held to 0..8, and longer values are not cut: Hex(255, 4) gives
    // "00FF". Only the low 32 bits are printed, so -1 gives "FFFFFFFF" and the text always fits
    // the buffer.
    std::swprintf(buf, 12, L"%0*X", std::clamp(digits, 0, 8), static_cast<unsigned>(static_cast<uint32_t>(v)));
    return buf;
}

// ---- Format of numbers --------------------------------------------------------------------------

namespace {

// |v| as decimal digits rounded half away from zero at `dec` decimals, from its 15 significant
// digits as the original sees a Double. int_part has no leading zeros ("" for zero).
void To_Fixed(double av, int dec, std::string& int_part, std::string& frac_part) {
    // 1234.567 at two decimals prints as 1.23456700000000e+03, so exp10 is 3 and keep is 6. The
    // seventh digit, 7, rounds "123456" up to "123457", which is then split into "1234" and "57".
    int_part.clear();
    frac_part.assign(static_cast<std::size_t>(dec), '0');
    if (av == 0) return;
    char buf[40];
    // One digit before the point and 14 after make the 15. This step settles values just under a
    // half: 1.005 is stored slightly low, but its 15 digits end in zeros after the 5, so two
    // decimals give 1.01.
    std::snprintf(buf, sizeof buf, "%.14e", av);
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p) {
        if (*p != '.') digits.push_back(*p);
    }
    int exp10 = std::atoi(p + 1);  // value = d.ddd x 10^exp10
    long keep = exp10 + 1 + dec;   // digits kept
    // The first digit lies more than one place beyond the last decimal, so the result is zero:
    // 0.004 at one decimal gives keep = -1. With keep = 0 the first digit still decides: 0.06
    // rounds up to 0.1.
    if (keep < 0) return;
    if (keep < static_cast<long>(digits.size())) {
        const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        if (up) {
            long k = keep - 1;
            // The carry runs left through the nines. 9.99 at one decimal keeps "99", which turns
            // to "00"; no digit is left to raise, so a "1" goes in front and exp10 grows by one,
            // giving 10.0.
            for (; k >= 0 && digits[static_cast<std::size_t>(k)] == '9'; --k)
                digits[static_cast<std::size_t>(k)] = '0';
            if (k >= 0)
                ++digits[static_cast<std::size_t>(k)];
            else {
                digits.insert(digits.begin(), '1');
                ++exp10;
            }
        }
    }
    // Place the digits: position 0 has weight 10^exp10.
    const long n_int = exp10 + 1;
    // Places beyond the 15 known digits are filled with zeros, so a very large number ends in
    // zeros.
    for (long k = 0; k < n_int; ++k)
        int_part.push_back(k < static_cast<long>(digits.size()) ? digits[static_cast<std::size_t>(k)] : '0');
    for (long k = 0; k < dec; ++k) {
        // src is negative for the zeros right after the point. With 0.05 at two decimals n_int is
        // -1, so the first decimal keeps its "0" and the second takes the 5.
        const long src = n_int + k;
        if (src >= 0 && src < static_cast<long>(digits.size()))
            frac_part[static_cast<std::size_t>(k)] = digits[static_cast<std::size_t>(src)];
    }
    const std::size_t nz = int_part.find_first_not_of('0');
    int_part = nz == std::string::npos ? std::string() : int_part.substr(nz);
}

enum class Tk { Zero, Hash, Point, Comma, Percent, Lit };
// Percent carries its sign as text as well, so the output code appends it just as it does a
// literal.
struct Pic_Tok {
    Tk kind;
    std::wstring text;  // for Lit
};

// Turns a picture into tokens without judging them. Whether a comma groups or scales, and which
// point counts, is settled in Format_Number once the whole row is known.
std::vector<Pic_Tok> Parse_Picture(std::wstring_view f) {
    std::vector<Pic_Tok> out;
    for (std::size_t i = 0; i < f.size(); ++i) {
        const wchar_t c = f[i];
        switch (c) {
            case L'0':
                out.push_back({Tk::Zero, {}});
                break;
            case L'#':
                out.push_back({Tk::Hash, {}});
                break;
            case L'.':
                out.push_back({Tk::Point, {}});
                break;
            case L',':
                out.push_back({Tk::Comma, {}});
                break;
            case L'%':
                out.push_back({Tk::Percent, L"%"});
                break;
            case L'\\':
                // Takes the next character as it stands, whatever it is. A backslash at the very
                // end shows nothing.
                if (i + 1 < f.size()) out.push_back({Tk::Lit, std::wstring(1, f[++i])});
                break;
            case L'"': {
                const std::size_t end = f.find(L'"', i + 1);
                // A quote that is never closed runs to the end of the picture. Setting i to the
                // closing quote lets the loop's own step pass over it.
                const std::size_t stop = end == std::wstring_view::npos ? f.size() : end;
                out.push_back({Tk::Lit, std::wstring(f.substr(i + 1, stop - i - 1))});
                i = stop;
                break;
            }
            default:
                out.push_back({Tk::Lit, std::wstring(1, c)});
        }
    }
    return out;
}

inline bool Is_Digit_Tok(Tk k) {
    return k == Tk::Zero || k == Tk::Hash;
}

// Declared ahead because Format_Number and Format_Scientific call each other. The recursion ends
// since each call back gets a shorter piece of the picture.
std::wstring Format_Number(double v, std::wstring_view pic);

// Where a scientific picture's "E+" / "E-" (or "e+" / "e-") starts, npos when none; escaped and
// quoted characters do not count.
std::size_t Exponent_At(std::wstring_view pic) {
    // Inside quotes a backslash is an ordinary character, which is why quoted is tested before it.
    bool quoted = false;
    for (std::size_t i = 0; i + 1 < pic.size(); ++i) {
        const wchar_t c = pic[i];
        if (c == L'"') quoted = !quoted;
        if (quoted) continue;
        if (c == L'\\') {
            ++i;
            continue;
        }
        if ((c == L'E' || c == L'e') && (pic[i + 1] == L'+' || pic[i + 1] == L'-')) return i;
    }
    return std::wstring_view::npos;
}

// "0.00E+00": the mantissa takes as many integer digits as its picture has, the exponent is
// written with its own picture; "E+" shows the exponent's sign always, "E-" only when negative.
std::wstring Format_Scientific(double v, std::wstring_view pic, std::size_t at) {
    // 12345 with "0.00E+00" has one integer digit and two decimals, so exp is 4 and mant 1.2345.
    // The parts "1.23", "E", "+" and "04" join to "1.23E+04".
    const std::wstring_view mant_pic = pic.substr(0, at), exp_pic = pic.substr(at + 2);
    const bool always_sign = pic[at + 1] == L'+';
    int n_int = 0, dec = 0;
    bool after_point = false;
    for (wchar_t c : mant_pic) {
        if (c == L'.') after_point = true;
        if (c == L'0' || c == L'#') ++(after_point ? dec : n_int);
    }
    // A mantissa picture without integer placeholders, such as ".00", still scales to one digit
    // before the point.
    n_int = std::max(n_int, 1);
    int exp = 0;
    double mant = v;
    if (v != 0 && std::isfinite(v)) {
        // More integer digits lower the exponent to match: 12345 with "00.0E+0" gets exp 3 and
        // mantissa 12.345, shown as "12.3E+3".
        exp = static_cast<int>(std::floor(std::log10(std::fabs(v)))) - (n_int - 1);
        mant = v / std::pow(10.0, exp);
        // Rounding to the picture's decimals may carry into one more integer digit: 9.996 -> 10.00.
        const double limit = std::pow(10.0, n_int) - 0.5 * std::pow(10.0, -dec);
        // For "0.00" the limit is 10 - 0.005 = 9.995. A mantissa of 9.996 is past it, so it
        // becomes 0.9996 with the exponent one higher, and prints as "1.00E+01".
        if (std::fabs(mant) >= limit) {
            ++exp;
            mant = v / std::pow(10.0, exp);
        }
    }
    // The mantissa brings the number's own minus. The exponent's sign is written by hand below, so
    // its magnitude alone is formatted.
    std::wstring out = Format_Number(mant, mant_pic);
    out += pic[at];
    if (exp < 0)
        out += L'-';
    else if (always_sign)
        out += L'+';
    return out + Format_Number(std::fabs(static_cast<double>(exp)), exp_pic);
}

// 1234.5 with "#,##0.00" has four integer placeholders, a grouping comma and two decimals.
// To_Fixed gives "1234" and "50", grouping makes "1,234", and the placeholders take its characters
// from the right, the leftmost taking "1,". With the decimals the result is "1,234.50".
std::wstring Format_Number(double v, std::wstring_view pic) {
    if (const std::size_t at = Exponent_At(pic); at != std::wstring_view::npos) return Format_Scientific(v, pic, at);
    const std::vector<Pic_Tok> toks = Parse_Picture(pic);
    // toks.size() stands for "none" here and in first_int, last_int and first_zero. Only the first
    // point counts; later ones print nothing.
    std::size_t point = toks.size();
    for (std::size_t i = 0; i < toks.size(); ++i) {
        if (toks[i].kind == Tk::Point) {
            point = i;
            break;
        }
    }
    // Integer placeholders, grouping and scaling commas; decimal placeholders.
    std::size_t first_int = toks.size(), last_int = toks.size(), first_zero = toks.size();
    int n_int = 0, dec = 0;
    for (std::size_t i = 0; i < point; ++i) {
        if (!Is_Digit_Tok(toks[i].kind)) continue;
        if (first_int == toks.size()) first_int = i;
        if (toks[i].kind == Tk::Zero && first_zero == toks.size()) first_zero = i;
        last_int = i;
        ++n_int;
    }
    bool group = false;
    int scale = 0;
    for (std::size_t i = 0; i < point; ++i) {
        if (toks[i].kind != Tk::Comma) continue;
        // A comma between two integer placeholders asks for grouping, and each one after the last
        // divides by 1000: 1234567 with "#,##0," gives "1,235". A comma before the first
        // placeholder has no effect.
        if (first_int != toks.size() && i > first_int && i < last_int)
            group = true;
        else if (first_int != toks.size() && i > last_int)
            ++scale;
    }
    for (std::size_t i = point + 1; i < toks.size(); ++i) {
        if (Is_Digit_Tok(toks[i].kind)) ++dec;
    }
    double av = std::fabs(v);
    // Each percent sign multiplies by 100, wherever it stands: 0.125 with "0.0%" gives "12.5%".
    // This and the scaling must come before To_Fixed, which rounds.
    for (const auto& t : toks) {
        if (t.kind == Tk::Percent) av *= 100;
    }
    for (int k = 0; k < scale; ++k) av /= 1000;

    std::string ip, fp;
    To_Fixed(av, dec, ip, fp);
    // Digits the '0' placeholders ask for.
    int min_int = 0;
    // From the first "0" on, a "#" counts as a required digit too: 5 with "0##" gives "005".
    // Without a "0" nothing is required, so zero with "#" gives no digits.
    for (std::size_t i = first_zero; i < point && i < toks.size(); ++i) {
        if (Is_Digit_Tok(toks[i].kind)) ++min_int;
    }
    // Zeros go in before the grouping so that they are grouped as well: 5 with "0,000" gives
    // "0,005".
    if (static_cast<int>(ip.size()) < min_int)
        ip.insert(0, static_cast<std::size_t>(min_int) - ip.size(), '0');
    std::wstring digits(ip.begin(), ip.end());
    if (group) {
        // Going from right to left keeps the positions still to come valid, since an insertion
        // moves only what stands to its right.
        for (long k = static_cast<long>(digits.size()) - 3; k > 0; k -= 3)
            digits.insert(static_cast<std::size_t>(k), 1, L',');
    }

    // Integer section, filled from the right; the leftmost placeholder takes what is left.
    std::wstring int_out;  // reversed
    std::size_t left = digits.size();
    int seen = 0;
    for (std::size_t i = point; i-- > 0;) {
        const Pic_Tok& t = toks[i];
        if (Is_Digit_Tok(t.kind)) {
            ++seen;
            // The leftmost placeholder takes every digit not yet placed, so a short picture never
            // cuts a number. Literals keep their places between the digits: 1234567 with
            // "000-0000" gives "123-4567".
            const std::size_t take = seen == n_int ? left : std::min<std::size_t>(1, left);
            for (std::size_t k = 0; k < take; ++k) int_out.push_back(digits[--left]);
        } else if (t.kind == Tk::Lit || t.kind == Tk::Percent) {
            int_out.append(t.text.rbegin(), t.text.rend());
        }
    }
    std::wstring out(int_out.rbegin(), int_out.rend());
    // 12.5 with ".00" gives "12.50" this way.
    if (n_int == 0) out.append(digits);  // no integer placeholder: the digits stand before the point

    if (point < toks.size()) {
        // Trailing '#' decimals drop their zeros.
        std::vector<bool> shown(fp.size(), true);
        {
            std::size_t k = fp.size();
            // Walks back from the last decimal and stops at the first "0" placeholder or nonzero
            // digit: 1.5 with "0.0##" keeps only "5".
            for (std::size_t i = toks.size(); i-- > point + 1;) {
                if (!Is_Digit_Tok(toks[i].kind)) continue;
                --k;
                if (toks[i].kind == Tk::Hash && fp[k] == '0')
                    shown[k] = false;
                else
                    break;
            }
        }
        // The point is shown even when all decimals are dropped: 5 with "0.##" gives "5.".
        out.push_back(L'.');
        std::size_t k = 0;
        for (std::size_t i = point + 1; i < toks.size(); ++i) {
            const Pic_Tok& t = toks[i];
            if (Is_Digit_Tok(t.kind)) {
                if (shown[k]) out.push_back(static_cast<wchar_t>(fp[k]));
                // k moves for a hidden decimal too, to stay in step with the placeholders.
                ++k;
            } else if (t.kind == Tk::Lit || t.kind == Tk::Percent) {
                out.append(t.text);
            }
        }
    }
    // The sign is judged on the rounded digits, so -0.001 with "0.00" gives "0.00" and not
    // "-0.00". The minus goes before any leading literal.
    const bool nonzero =
        ip.find_first_not_of('0') != std::string::npos || fp.find_first_not_of('0') != std::string::npos;
    if (v < 0 && nonzero) out.insert(0, 1, L'-');
    return out;
}

// Splits a picture at unquoted ';' into its sections.
std::vector<std::wstring_view> Sections(std::wstring_view f) {
    // The views point into f, which must outlive them. There is at least one section, even for an
    // empty picture, so a caller may read the first without asking.
    std::vector<std::wstring_view> out;
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] == L'"')
            quoted = !quoted;
        else if (f[i] == L'\\')
            ++i;
        else if (f[i] == L';' && !quoted) {
            out.push_back(f.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(f.substr(std::min(start, f.size())));
    return out;
}

// A picture with date or time letters outside quotes formats its value as a date, as in the
// original (Format(Now, "YYMMDD") on a Double).
bool Is_Date_Picture(std::wstring_view f) {
    // Only these six letters make a date. "E", as in "0.00E+00", is not among them, nor are the
    // era, week or quarter letters, so a picture made of those alone is read as a number's.
    for (std::size_t i = 0; i < f.size(); ++i) {
        const wchar_t c = f[i];
        if (c == L'\\') {
            ++i;
        } else if (c == L'"') {
            const std::size_t end = f.find(L'"', i + 1);
            // An unclosed quote hides the rest of the picture, as it does in Parse_Picture.
            if (end == std::wstring_view::npos) break;
            i = end;
        } else {
            switch (c | 0x20) {
                case L'y':
                case L'm':
                case L'd':
                case L'h':
                case L'n':
                case L's':
                    return true;
                default:
                    break;
            }
        }
    }
    return false;
}

// Names are kept in lower case, because Named_Format lowers only the caller's text. An empty
// picture means the plain CStr form.
struct Named_Pic {
    const wchar_t* name;
    const wchar_t* pic;
};
constexpr Named_Pic k_named[] = {
    {L"general number", L""}, {L"fixed", L"0.00"}, {L"standard", L"#,##0.00"}, {L"percent", L"0.00%"}};

// The picture a named format stands for ("Standard" is "#,##0.00"), else the picture itself.
std::wstring_view Named_Format(std::wstring_view f) {
    for (const auto& n : k_named) {
        const std::wstring_view name = n.name;
        if (f.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < f.size() && same; ++i) same = kana::To_Lower(f[i]) == name[i];
        if (same) return n.pic;
    }
    return f;
}

}  // namespace

std::wstring Format(double v, std::wstring_view fmt) {
    // The order matters: named formats first, as their letters would pass for a date picture
    // ("Standard" has an "s" and a "d"), then the date test on the whole picture, before it is
    // split into sections.
    fmt = Named_Format(fmt);
    if (fmt.empty()) return CStr(v);
    if (Is_Date_Picture(fmt)) return Format_Date(v, fmt);
    const auto sec = Sections(fmt);
    // The negative section gets the value without its sign, because its own text shows it: -5 with
    // "0;(0)" gives "(5)". An empty section falls back to the first, which adds the minus.
    if (v < 0 && sec.size() >= 2 && !sec[1].empty()) return Format_Number(-v, sec[1]);
    // Only an exact zero takes the third section. A value that merely rounds to zero stays with
    // the first or second.
    if (v == 0 && sec.size() >= 3 && !sec[2].empty()) return Format_Number(v, sec[2]);
    return Format_Number(v, sec[0]);
}

std::wstring Format(long v, std::wstring_view fmt) {
    // A picture of "#" only or "0" only (line numbers, counts, "000000") is integer printing: the
    // digits, a "-" before them, zeros in front up to the picture's length for "0", nothing for 0
    // with "#". Numbers of up to 15 digits (those the general reading prints exactly) take this way;
    // every other picture is parsed.
    constexpr long exact = 1000000000000000L;
    if (!fmt.empty() && (fmt[0] == L'#' || fmt[0] == L'0') && v > -exact && v < exact &&
        fmt.find_first_not_of(fmt[0]) == std::wstring_view::npos) {
        if (v == 0 && fmt[0] == L'#') return {};
        wchar_t buf[24];
        wchar_t* end = buf + 24;
        wchar_t* p = end;
        unsigned long long u = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        // Writes the digits backwards from the end of the buffer. Testing after the step gives
        // zero its one digit.
        do *--p = static_cast<wchar_t>(L'0' + u % 10), u /= 10;
        while (u != 0);
        std::wstring out;
        // The width counts digits and not the sign: -5 with "000" gives "-005".
        const size_t digits = static_cast<size_t>(end - p), width = fmt[0] == L'0' ? fmt.size() : 0;
        out.reserve(std::max(digits, width) + 1);
        if (v < 0) out += L'-';
        if (width > digits) out.append(width - digits, L'0');
        out.append(p, end);
        return out;
    }
    fmt = Named_Format(fmt);
    if (fmt.empty()) return CStr(v);
    return Format(static_cast<double>(v), fmt);
}

namespace {

// A text picture: '@' / '&' placeholders, '<' (lower case) and '>' (upper case) anywhere, '!' at the
// start (fill from the left), '\' before a character shown as it is. False for any other picture.
struct Text_Picture {
    std::wstring items;  // the picture without its flags; a literal is kept as '\' + character
    bool from_left = false;
    int letter_case = 0;  // -1 lower, 1 upper
};

// When both case flags appear the last one holds. On false the caller goes back to the picture as
// it was given, so what t holds then does not matter.
bool Parse_Text_Picture(std::wstring_view fmt, Text_Picture& t) {
    bool any = false;
    if (!fmt.empty() && fmt[0] == L'!') {
        t.from_left = any = true;
        fmt.remove_prefix(1);
    }
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        const wchar_t c = fmt[i];
        if (c == L'<' || c == L'>') {
            t.letter_case = c == L'<' ? -1 : 1;
            any = true;
        } else if (c == L'\\' && i + 1 < fmt.size()) {
            // The backslash stays with its character so that an escaped "@" is not taken for a
            // slot later.
            t.items += fmt.substr(i, 2);
            ++i;
        } else {
            if (c == L'@' || c == L'&') any = true;
            t.items.push_back(c);
        }
    }
    return any;
}

}  // namespace

// A character picture wins over all else. Otherwise the text is tried as a number, then as a date,
// and text that is neither comes back unchanged whatever the picture: "abc" with "0.00" gives
// "abc".
std::wstring Format(std::wstring_view s_in, std::wstring_view fmt_in) {
    Text_Picture pic;
    if (Parse_Text_Picture(fmt_in, pic)) {
        // Character placeholders: '@' shows a character or a blank, '&' a character or nothing;
        // filled from the right unless the picture starts with '!'. A picture without placeholders
        // shows the whole text after its literals.
        const std::wstring cased = pic.letter_case < 0 ? LCase(s_in) : pic.letter_case > 0 ? UCase(s_in) : std::wstring(s_in);
        const std::wstring_view s = cased;
        const bool from_left = pic.from_left;
        std::wstring_view fmt = pic.items;
        std::size_t slots = 0;
        for (std::size_t i = 0; i < fmt.size(); ++i) {
            if (fmt[i] == L'\\') ++i;
            else slots += (fmt[i] == L'@' || fmt[i] == L'&');
        }
        std::wstring out;
        if (slots == 0) {
            for (std::size_t i = 0; i < fmt.size(); ++i) out.push_back(fmt[i] == L'\\' ? fmt[++i] : fmt[i]);
            return out + std::wstring(s);
        }
        // "ab" with "@@@@" has two slots missing and gives two blanks and "ab"; with "!@@@@" the
        // blanks follow. "abcd" with "@-@" has two extra characters, which go with the first slot:
        // "abc-d". With "!@-@" it is cut to "a-b".
        std::size_t pos = 0;
        // Characters beyond the slots go with the first slot (right fill) or are cut (left fill).
        const std::size_t extra = s.size() > slots ? s.size() - slots : 0;
        const std::size_t missing = s.size() < slots ? slots - s.size() : 0;
        std::size_t slot = 0;
        for (std::size_t i = 0; i < fmt.size(); ++i) {
            const wchar_t c = fmt[i];
            if (c == L'\\') {
                out.push_back(fmt[++i]);
                continue;
            }
            if (c != L'@' && c != L'&') {
                out.push_back(c);
                continue;
            }
            // Filling from the right leaves the first slots empty, filling from the left the last
            // ones.
            const bool empty_slot = from_left ? pos >= s.size() : slot < missing;
            if (empty_slot) {
                if (c == L'@') out.push_back(L' ');
            } else {
                // True only at the first filled slot. The surplus goes out there, and the slot
                // then takes its own character as usual.
                if (!from_left && pos == 0 && extra) {
                    out.append(s.substr(0, extra));
                    pos = extra;
                }
                out.push_back(s[pos++]);
            }
            ++slot;
        }
        return out;
    }
    if (fmt_in.empty()) return std::wstring(s_in);
    // The number test comes first, so a number held as text still works with a date picture
    // through the Format for a Double.
    if (IsNumeric(s_in)) return Format(CDbl(s_in), fmt_in);
    Date_T d;
    if (Parse_Date(s_in, d)) return Format_Date(d, fmt_in);
    return std::wstring(s_in);
}

// ---- Format of dates ----------------------------------------------------------------------------

namespace {

enum class Dt {
    Lit,
    Year4,
    Year2,
    YearDay,
    Month,
    Month2,
    MonName,
    MonAbbr,
    Day,
    Day2,
    WdName,
    WdAbbr,
    WdJa,
    WdJaAbbr,
    Hour,
    Hour2,
    Min,
    Min2,
    Sec,
    Sec2,
    Weekday,
    Week,
    Quarter,
    AmPm,
    Ap,
    Era,
    EraAbbr,
    EraLetter,
    EraYear,
    EraYear2,
    // These two exist only while a picture is parsed; the second pass of Parse_Date_Picture
    // replaces them by a month or a minute.
    MonthOrMin,
    MonthOrMin2
};

struct Dt_Tok {
    Dt kind;
    std::wstring text;  // literal text, or the AM/PM form as written
};

// Counts how often the letter repeats from i on, in either case. lower must already have bit 0x20
// set, or nothing matches.
std::size_t Run(std::wstring_view f, std::size_t i, wchar_t lower) {
    std::size_t n = 0;
    while (i + n < f.size() && (f[i + n] | 0x20) == lower) ++n;
    return n;
}

bool Starts_Ci(std::wstring_view f, std::size_t i, std::wstring_view w) {
    if (i + w.size() > f.size()) return false;
    for (std::size_t k = 0; k < w.size(); ++k) {
        if ((f[i + k] | 0x20) != (w[k] | 0x20)) return false;
    }
    return true;
}

// Works in two passes: the first cuts the picture into tokens, taking the longest form each letter
// has, and the second decides what each "m" means from its neighbours.
std::vector<Dt_Tok> Parse_Date_Picture(std::wstring_view f) {
    std::vector<Dt_Tok> out;
    auto lit = [&](std::wstring_view t) {
        if (!out.empty() && out.back().kind == Dt::Lit)
            out.back().text.append(t);
        else
            out.push_back({Dt::Lit, std::wstring(t)});
    };
    for (std::size_t i = 0; i < f.size();) {
        const wchar_t c = f[i];
        // Only ASCII is folded, since setting the bit in a Japanese character could make it
        // another one. Such characters get n = 0 and fall to the literal case.
        const wchar_t lc = c < 0x80 ? static_cast<wchar_t>(c | 0x20) : c;
        if (c == L'\\') {
            if (i + 1 < f.size()) lit(f.substr(i + 1, 1));
            i += 2;
            continue;
        }
        if (c == L'"') {
            const std::size_t end = f.find(L'"', i + 1);
            const std::size_t stop = end == std::wstring_view::npos ? f.size() : end;
            lit(f.substr(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        // Both AM/PM forms are tested before the single letters; otherwise their "a" would be a
        // literal and their "m" a month.
        if (Starts_Ci(f, i, L"am/pm")) {
            out.push_back({Dt::AmPm, std::wstring(f.substr(i, 5))});
            i += 5;
            continue;
        }
        if (Starts_Ci(f, i, L"a/p")) {
            out.push_back({Dt::Ap, std::wstring(f.substr(i, 3))});
            i += 3;
            continue;
        }
        std::size_t n = lc < 0x80 ? Run(f, i, lc) : 0;
        // Takes only as many letters as the form uses and leaves the rest of a longer run for the
        // next round: "yyyyy" gives a four-digit year and then the day of the year.
        auto take = [&](std::size_t used, Dt kind) {
            out.push_back({kind, {}});
            i += used;
        };
        switch (lc) {
            case L'y':
                if (n >= 4)
                    take(4, Dt::Year4);
                else if (n >= 2)
                    take(2, Dt::Year2);
                else
                    take(1, Dt::YearDay);
                break;
            case L'm':
                if (n >= 4)
                    take(4, Dt::MonName);
                else if (n == 3)
                    take(3, Dt::MonAbbr);
                else if (n == 2)
                    take(2, Dt::MonthOrMin2);
                else
                    take(1, Dt::MonthOrMin);
                break;
            case L'd':
                if (n >= 4)
                    take(4, Dt::WdName);
                else if (n == 3)
                    take(3, Dt::WdAbbr);
                else if (n == 2)
                    take(2, Dt::Day2);
                else
                    take(1, Dt::Day);
                break;
            case L'a':
                if (n >= 4)
                    take(4, Dt::WdJa);
                else if (n == 3)
                    take(3, Dt::WdJaAbbr);
                else {
                    // One or two "a" have no meaning as a date part and are shown as written.
                    lit(f.substr(i, n));
                    i += n;
                }
                break;
            case L'h':
                take(std::min<std::size_t>(n, 2), n >= 2 ? Dt::Hour2 : Dt::Hour);
                break;
            case L'n':
                take(std::min<std::size_t>(n, 2), n >= 2 ? Dt::Min2 : Dt::Min);
                break;
            case L's':
                take(std::min<std::size_t>(n, 2), n >= 2 ? Dt::Sec2 : Dt::Sec);
                break;
            case L'w':
                take(std::min<std::size_t>(n, 2), n >= 2 ? Dt::Week : Dt::Weekday);
                break;
            case L'q':
                take(1, Dt::Quarter);
                break;
            case L'g':
                if (n >= 3)
                    take(3, Dt::Era);
                else if (n == 2)
                    take(2, Dt::EraAbbr);
                else
                    take(1, Dt::EraLetter);
                break;
            case L'e':
                take(std::min<std::size_t>(n, 2), n >= 2 ? Dt::EraYear2 : Dt::EraYear);
                break;
            default:
                lit(f.substr(i, 1));
                ++i;
        }
    }
    // "m" is minutes right after an hour or right before a second (literals between do not count).
    for (std::size_t i = 0; i < out.size(); ++i) {
        // In "mm/dd hh:mm" the first "mm" has a day after it and stays a month, while the second
        // follows an hour and becomes minutes. In "mm:ss" the seconds after it decide.
        if (out[i].kind != Dt::MonthOrMin && out[i].kind != Dt::MonthOrMin2) continue;
        std::size_t p = i, q = i + 1;
        while (p > 0 && out[p - 1].kind == Dt::Lit) --p;
        while (q < out.size() && out[q].kind == Dt::Lit) ++q;
        const bool after_hour = p > 0 && (out[p - 1].kind == Dt::Hour || out[p - 1].kind == Dt::Hour2);
        const bool before_sec = q < out.size() && (out[q].kind == Dt::Sec || out[q].kind == Dt::Sec2);
        const bool two = out[i].kind == Dt::MonthOrMin2;
        out[i].kind =
            (after_hour || before_sec) ? (two ? Dt::Min2 : Dt::Min) : (two ? Dt::Month2 : Dt::Month);
    }
    return out;
}

struct Era_Info {
    int y, m, d;  // first day
    wchar_t letter;
    const wchar_t* abbr;
    const wchar_t* name;
};
// Must stay in order from newest to oldest, because Format_Date takes the first era that began on
// or before the date.
constexpr Era_Info k_eras[] = {
    {2019, 5, 1, L'R', L"令", L"令和"},   {1989, 1, 8, L'H', L"平", L"平成"},
    {1926, 12, 25, L'S', L"昭", L"昭和"}, {1912, 7, 30, L'T', L"大", L"大正"},
    {1868, 10, 23, L'M', L"明", L"明治"},
};

constexpr const wchar_t* k_mon[] = {L"January",   L"February", L"March",    L"April",
                                    L"May",       L"June",     L"July",     L"August",
                                    L"September", L"October",  L"November", L"December"};
constexpr const wchar_t* k_wd[] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                   L"Thursday", L"Friday", L"Saturday"};
constexpr const wchar_t* k_wd_ja = L"日月火水木金土";

// Writes the last two digits with a leading zero, for values of zero or more.
void Put2(std::wstring& out, int v) {
    out.push_back(static_cast<wchar_t>(L'0' + v / 10 % 10));
    out.push_back(static_cast<wchar_t>(L'0' + v % 10));
}

}  // namespace

std::wstring Format_Date(Date_T d, std::wstring_view fmt) {
    const int y = Year(d), mo = Month(d), dy = Day(d), h = Hour(d), mi = Minute(d), se = Second(d),
              wd = Weekday(d);
    const auto toks = Parse_Date_Picture(fmt);
    bool twelve = false;
    // One AM/PM token anywhere puts every hour in the picture on the twelve-hour clock, even an
    // hour that stands before it.
    for (const auto& t : toks) twelve |= t.kind == Dt::AmPm || t.kind == Dt::Ap;
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hh = twelve ? (h % 12 == 0 ? 12 : h % 12) : h;
    const Date_T day0 = DateSerial(y, 1, 1);
    // January 1 is day 1.
    const int yday = static_cast<int>(std::floor(DateSerial(y, mo, dy) - day0)) + 1;
    const Era_Info* era = nullptr;
    for (const auto& e : k_eras) {
        // Tuples compare year, then month, then day, so 2019/4/30 is still in the second era of
        // the table and 2019/5/1 in the first.
        if (std::make_tuple(y, mo, dy) >= std::make_tuple(e.y, e.m, e.d)) {
            era = &e;
            break;
        }
    }
    // The year an era begins is its year 1, however late in the year it started. Before the oldest
    // era the calendar year itself is shown, and the era names print nothing.
    const int era_year = era ? y - era->y + 1 : y;

    std::wstring out;
    for (const auto& t : toks) {
        switch (t.kind) {
            case Dt::Lit:
                out += t.text;
                break;
            case Dt::Year4: {
                wchar_t b[8];
                std::swprintf(b, 8, L"%04d", y);
                out += b;
                break;
            }
            case Dt::Year2:
                Put2(out, y % 100);
                break;
            case Dt::YearDay:
                out += std::to_wstring(yday);
                break;
            case Dt::Month:
                out += std::to_wstring(mo);
                break;
            case Dt::Month2:
                Put2(out, mo);
                break;
            case Dt::MonName:
                out += k_mon[mo - 1];
                break;
            case Dt::MonAbbr:
                out.append(k_mon[mo - 1], 3);
                break;
            case Dt::Day:
                out += std::to_wstring(dy);
                break;
            case Dt::Day2:
                Put2(out, dy);
                break;
            case Dt::WdName:
                out += k_wd[wd - 1];
                break;
            case Dt::WdAbbr:
                out.append(k_wd[wd - 1], 3);
                break;
            case Dt::WdJa:
                out.push_back(k_wd_ja[wd - 1]);
                out += L"曜日";
                break;
            case Dt::WdJaAbbr:
                out.push_back(k_wd_ja[wd - 1]);
                break;
            case Dt::Hour:
                out += std::to_wstring(hh);
                break;
            case Dt::Hour2:
                Put2(out, hh);
                break;
            case Dt::Min:
                out += std::to_wstring(mi);
                break;
            case Dt::Min2:
                Put2(out, mi);
                break;
            case Dt::Sec:
                out += std::to_wstring(se);
                break;
            case Dt::Sec2:
                Put2(out, se);
                break;
            case Dt::Weekday:
                out += std::to_wstring(wd);
                break;
            case Dt::Week:
                // Weeks start on Sunday and January 1 lies in week 1. In 2026 that day is a
                // Thursday, weekday 5: January 3 gives (3 + 5 - 2) / 7 + 1 = 1, and Sunday January
                // 4 gives 7 / 7 + 1 = 2.
                out += std::to_wstring((yday + Weekday(day0) - 2) / 7 + 1);
                break;
            case Dt::Quarter:
                out += std::to_wstring((mo - 1) / 3 + 1);
                break;
            case Dt::AmPm: {
                // The case of the picture's letters is kept ("am/pm" gives "am").
                const bool lower = t.text[0] == L'a';
                out += h < 12 ? (lower ? L"am" : L"AM") : (lower ? L"pm" : L"PM");
                break;
            }
            case Dt::Ap: {
                const bool lower = t.text[0] == L'a';
                out.push_back(h < 12 ? (lower ? L'a' : L'A') : (lower ? L'p' : L'P'));
                break;
            }
            case Dt::Era:
                out += era ? era->name : L"";
                break;
            case Dt::EraAbbr:
                out += era ? era->abbr : L"";
                break;
            case Dt::EraLetter:
                if (era) out.push_back(era->letter);
                break;
            case Dt::EraYear:
                out += std::to_wstring(era_year);
                break;
            case Dt::EraYear2:
                Put2(out, era_year);
                break;
            case Dt::MonthOrMin:
            case Dt::MonthOrMin2:
                break;  // resolved while parsing
        }
    }
    return out;
}

// Accepts only year, month, day in that order, with an optional time of hours and minutes and
// perhaps seconds. out is written only on success.
bool Parse_Date(std::wstring_view s, Date_T& out) {
    const std::size_t a = s.find_first_not_of(L' ');
    if (a == std::wstring_view::npos) return false;
    s = s.substr(a, s.find_last_not_of(L' ') - a + 1);
    std::size_t i = 0;
    // Reads up to max_d digits at i and moves i past them, even when there are too few. That does
    // no harm, as each caller gives up on false.
    auto num = [&](std::size_t min_d, std::size_t max_d, int& v) {
        std::size_t n = 0;
        v = 0;
        while (i < s.size() && n < max_d && Is_Digit(s[i])) {
            v = v * 10 + (s[i++] - L'0');
            ++n;
        }
        return n >= min_d;
    };
    int y, mo, dy, h = 0, mi = 0, se = 0;
    if (!num(4, 4, y) || i >= s.size()) return false;
    const wchar_t sep = s[i];
    if (sep != L'/' && sep != L'-') return false;
    ++i;
    // The second separator must be the same as the first: "2026/1-2" is refused.
    if (!num(1, 2, mo) || i >= s.size() || s[i++] != sep || !num(1, 2, dy)) return false;
    if (i < s.size()) {
        // Blanks, a "T" or both may part date and time. Trailing blanks are already trimmed, so
        // once a separator is seen a time must follow.
        if (s[i] != L' ' && s[i] != L'T') return false;
        while (i < s.size() && s[i] == L' ') ++i;
        if (i < s.size() && s[i] == L'T') ++i;
        if (!num(1, 2, h) || i >= s.size() || s[i++] != L':' || !num(1, 2, mi)) return false;
        if (i < s.size()) {
            if (s[i++] != L':' || !num(1, 2, se)) return false;
        }
        // Anything after the seconds, such as a fraction or a zone, makes the whole text no date.
        if (i != s.size()) return false;
    }
    // The day is tested only from below here. Its upper end depends on the month and is caught by
    // the month comparison that follows.
    if (mo < 1 || mo > 12 || dy < 1 || h > 23 || mi > 59 || se > 59) return false;
    const Date_T day = DateSerial(y, mo, dy);
    if (Month(day) != mo) return false;  // 2026/02/30 is no date
    out = day + TimeSerial(h, mi, se);
    return true;
}

}  // namespace vb
