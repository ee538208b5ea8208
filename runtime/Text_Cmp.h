// Text comparison "as text", as the Japanese system compares: case, character width (full-width and
// half-width Latin letters, digits and signs, the ideographic space and the blank, half-width and
// full-width katakana, a half-width kana with its voiced mark and the voiced kana) and kana type
// (hiragana and katakana) are ignored. Binary comparison compares characters. One collation orders
// every sorted list.
#pragma once
#include <string>
#include <string_view>

namespace vb {

std::wstring Fold_Txt(std::wstring_view s);  // key under which two texts compare equal
void Fold_Txt_Append(std::wstring_view s, std::wstring& out);  // appends Fold_Txt(s) to out
bool Eq_Txt(std::wstring_view a, std::wstring_view b);
int Cmp_Txt(std::wstring_view a, std::wstring_view b);  // -1, 0, 1 on the folded texts
// Hash of a text as Fold_Txt folds it, computed without building the folded text:
// Hash_Txt(s) == Hash_Folded(Fold_Txt(s)).
std::size_t Hash_Txt(std::wstring_view s);
// FNV-1a over the characters.
inline constexpr std::size_t k_Hash_Basis = 14695981039346656037ull;
constexpr std::size_t Hash_Folded_Step(std::size_t h, wchar_t c) {  // Hash_Folded one character further
    return (h ^ static_cast<std::size_t>(c)) * 1099511628211ull;
}
// Four characters a turn, which spares most of the loop's own instructions; the steps are the same.
constexpr std::size_t Hash_Folded(std::wstring_view folded) {
    std::size_t h = k_Hash_Basis;
    const wchar_t* p = folded.data();
    for (const wchar_t* const end = p + (folded.size() & ~std::size_t{3}); p != end; p += 4)
        h = Hash_Folded_Step(Hash_Folded_Step(Hash_Folded_Step(Hash_Folded_Step(h, p[0]), p[1]), p[2]), p[3]);
    for (const wchar_t* const end = folded.data() + folded.size(); p != end; ++p) h = Hash_Folded_Step(h, *p);
    return h;
}
// True when s folds to `folded` (a Fold_Txt key); allocates nothing.
bool Folds_To(std::wstring_view s, std::wstring_view folded);
// Number of characters of s from index `at` that equal `folded` (a Fold_Txt key) as text, or npos
// when they do not; a match never ends inside a kana and its joined voiced mark.
std::size_t Match_Txt_At(std::wstring_view s, std::size_t at, std::wstring_view folded);
// Identifiers compare as the editor compares them: the case of ASCII letters ignored, nothing else
// (a full-width letter is another character). Lengths never change, so a text compared so is its
// own key: nothing is folded beforehand.
constexpr wchar_t Lower_Ascii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c; }
constexpr bool Eq_Idn(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    if (a == b) return true;  // mostly spelt alike
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && Lower_Ascii(a[i]) != Lower_Ascii(b[i])) return false;
    return true;
}
// A hash that every spelling of an identifier shares: Hash_Folded's steps over the characters with
// their 0x20 bit set (which makes a capital its small letter; the other characters it joins are told
// apart by Eq_Idn), four characters a turn.
constexpr std::size_t Hash_Idn(std::wstring_view s) {
    std::size_t h = k_Hash_Basis;
    const wchar_t* p = s.data();
    constexpr auto bit = [](wchar_t c) { return static_cast<wchar_t>(c | 0x20); };
    for (const wchar_t* const end = p + (s.size() & ~std::size_t{3}); p != end; p += 4)
        h = Hash_Folded_Step(Hash_Folded_Step(Hash_Folded_Step(Hash_Folded_Step(h, bit(p[0])), bit(p[1])), bit(p[2])), bit(p[3]));
    for (const wchar_t* const end = s.data() + s.size(); p != end; ++p) h = Hash_Folded_Step(h, bit(*p));
    return h;
}
// How a list's or a dictionary's keys compare, beside the binary comparison: as text (Fold_Txt), or
// as identifiers (Eq_Idn).
enum class Key_Fold { Text, Ascii_Case };
// The collation of sorted list boxes and list views: compares as text first, then binary, so the
// order is total and stable.
int Collate(std::wstring_view a, std::wstring_view b);
// Collate for texts whose folded forms (Fold_Txt) were made beforehand, as a sort of many texts
// makes them once: the same result, Collate(a, b) == Collate_Folded(a, Fold_Txt(a), b, Fold_Txt(b)).
int Collate_Folded(std::wstring_view a, std::wstring_view a_folded, std::wstring_view b, std::wstring_view b_folded);
struct Collate_Less {
    bool operator()(std::wstring_view a, std::wstring_view b) const { return Collate(a, b) < 0; }
};

}  // namespace vb
