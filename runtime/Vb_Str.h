// The original language's string functions on std::wstring, one wchar_t per character as the editor
// counts them. Positions are 1-based as in the original; out-of-range arguments behave as there
// (Mid past the end gives "", a start below 1 raises error 5).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vb {

enum Compare_Method { vbBinaryCompare = 0, vbTextCompare = 1 };

long Len(std::wstring_view s);
std::wstring Left(std::wstring_view s, long n);
std::wstring Right(std::wstring_view s, long n);
std::wstring Mid(std::wstring_view s, long start);
std::wstring Mid(std::wstring_view s, long start, long length);
// Statement form: Mid(target, start[, length]) = text; replaces in place, never grows target.
void Mid_Set(std::wstring& target, long start, std::wstring_view text);
void Mid_Set(std::wstring& target, long start, long length, std::wstring_view text);

long InStr(std::wstring_view s, std::wstring_view find, Compare_Method cmp = vbBinaryCompare);
long InStr(long start, std::wstring_view s, std::wstring_view find, Compare_Method cmp = vbBinaryCompare);
// One text looked for in many texts, made ready once (under text comparison its folded form and the
// characters a match can start with): Find(s, from) is InStr(from + 1, s, find, cmp) - 1, npos for 0.
class Txt_Finder {
public:
    Txt_Finder(std::wstring_view find, Compare_Method cmp);
    // The 0-based start of the first match at or after `from`, npos when there is none; `len` gets
    // the match's length in s (width folding may make it differ from the text's).
    std::size_t Find(std::wstring_view s, std::size_t from = 0, std::size_t* len = nullptr) const;
    const std::wstring& Text() const { return find_; }

private:
    std::wstring find_, key_;
    Compare_Method cmp_;
    bool ascii_ = false;  // the key starts with an ASCII character: a match starts with one of these four
    wchar_t lo_ = 0, up_ = 0, wide_lo_ = 0, wide_up_ = 0;
};

// start -1 = from the end.
long InStrRev(std::wstring_view s, std::wstring_view find, long start = -1, Compare_Method cmp = vbBinaryCompare);

std::wstring Trim(std::wstring_view s);   // blanks (U+0020) only
std::wstring LTrim(std::wstring_view s);
std::wstring RTrim(std::wstring_view s);
std::wstring UCase(std::wstring_view s);  // Latin (ASCII, Latin-1, full-width), Greek, Cyrillic letters
std::wstring LCase(std::wstring_view s);

std::wstring Replace(std::wstring_view s, std::wstring_view find, std::wstring_view with, long start = 1,
                     long count = -1, Compare_Method cmp = vbBinaryCompare);
// Split of "" gives an empty array; limit -1 = all.
std::vector<std::wstring> Split(std::wstring_view s, std::wstring_view delim = L" ", long limit = -1,
                                Compare_Method cmp = vbBinaryCompare);
std::wstring Join(const std::vector<std::wstring>& parts, std::wstring_view delim = L" ");
std::wstring Space(long n);
std::wstring String(long n, wchar_t ch);

// -1, 0, 1; text compare ignores case and character width (Cmp_Txt).
int StrComp(std::wstring_view a, std::wstring_view b, Compare_Method cmp = vbBinaryCompare);

enum StrConv_Mode {
    vbUpperCase = 1,
    vbLowerCase = 2,
    vbProperCase = 3,
    vbWide = 4,       // half-width to full-width (ASCII, katakana with voiced marks joined)
    vbNarrow = 8,     // full-width to half-width
    vbKatakana = 16,  // hiragana to katakana
    vbHiragana = 32,  // katakana to hiragana
};
std::wstring StrConv(std::wstring_view s, int mode);  // modes may be or-ed (vbNarrow | vbKatakana)

// Asc/Chr on CP932 codes: Asc("あ") = -32096 (0x82A0 as a signed 16-bit value), Chr(&H82A0) = "あ".
long Asc(std::wstring_view s);   // error 5 on ""
long AscW(std::wstring_view s);
std::wstring Chr(long code);
std::wstring ChrW(long code);

// Like operator with *, ?, #, [abc], [a-z], [!abc] and [] (the empty set, which matches the empty
// string); binary compare (Option Compare Binary).
bool Like(std::wstring_view s, std::wstring_view pattern);

// Constants.
inline constexpr wchar_t vbTab_c = L'\t';
extern const std::wstring vbCrLf;
extern const std::wstring vbCr;
extern const std::wstring vbLf;
extern const std::wstring vbTab;

}  // namespace vb
