#include "runtime/Text_Cmp.h"

#include <algorithm>

#include "runtime/Kana_Width.h"

namespace vb {
namespace {

// Width forms of Latin-1 and other signs (U+FFE0..U+FFE6): ￠ ￡ ￢ ￣ ￤ ￥ ￦.
constexpr wchar_t k_wide_signs[] = {0x00A2, 0x00A3, 0x00AC, 0x00AF, 0x00A6, 0x00A5, 0x20A9};

// The character of s at i as text comparison sees it; advances i. Width goes first (full-width
// ASCII and the ideographic space to ASCII, half-width katakana to full-width with a following
// voiced mark joined), then hiragana to katakana, then case (to lower).
inline wchar_t Fold_Next(std::wstring_view s, std::size_t& i) {
    wchar_t c = s[i];
    if (c < 0x80) {
        ++i;
        return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c;
    }
    if (kana::Is_Half_Kana(c)) {
        c = kana::Take_Half_Kana(s, i);
    } else {
        ++i;
        if (kana::Is_Wide_Ascii(c))
            c = kana::Wide_Ascii_To_Ascii(c);
        else if (c >= 0xFFE0 && c <= 0xFFE6)
            c = k_wide_signs[c - 0xFFE0];
    }
    return kana::To_Lower(kana::Hira_To_Kata(c));
}

}  // namespace

std::wstring Fold_Txt(std::wstring_view s) {
    std::wstring out;
    out.reserve(s.size());
    Fold_Txt_Append(s, out);
    return out;
}

void Fold_Txt_Append(std::wstring_view s, std::wstring& out) {
    // A folded text is never longer than its text: room for all of it, then cut to what was made.
    const std::size_t from = out.size();
    out.resize(from + s.size());
    wchar_t* const start = out.data() + from;
    wchar_t* d = start;
    for (std::size_t i = 0; i < s.size();) *d++ = Fold_Next(s, i);
    out.resize(from + static_cast<std::size_t>(d - start));
}

bool Eq_Txt(std::wstring_view a, std::wstring_view b) {
    return Cmp_Txt(a, b) == 0;
}

int Cmp_Txt(std::wstring_view a, std::wstring_view b) {
    // A run of equal ASCII characters at the start folds alike, and an ASCII character joins with
    // nothing: the run is passed over without folding (sorted names share long prefixes).
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < n && a[i] == b[i] && static_cast<unsigned long>(a[i]) < 0x80) ++i;
    std::size_t j = i;
    while (i < a.size() && j < b.size()) {
        const wchar_t ca = Fold_Next(a, i);
        const wchar_t cb = Fold_Next(b, j);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

std::size_t Match_Txt_At(std::wstring_view s, std::size_t at, std::wstring_view folded) {
    std::size_t i = at;
    for (wchar_t f : folded) {
        if (i >= s.size() || Fold_Next(s, i) != f) return std::wstring_view::npos;
    }
    return i - at;
}

namespace {
// ASCII as text comparison folds it: capitals to small letters, everything else unchanged.
struct Ascii_Fold {
    wchar_t c[0x80];
    constexpr Ascii_Fold() : c() {
        for (int i = 0; i < 0x80; ++i) c[i] = static_cast<wchar_t>(i >= 'A' && i <= 'Z' ? i + 32 : i);
    }
};
constexpr Ascii_Fold k_ascii_fold;
inline bool Is_Ascii(wchar_t c) { return (static_cast<unsigned long>(c) & ~0x7FUL) == 0; }
}  // namespace

std::size_t Hash_Txt(std::wstring_view s) {
    std::size_t h = k_Hash_Basis;
    const wchar_t* const p = s.data();
    const std::size_t n = s.size();
    std::size_t i = 0;
    // Keys are mostly ASCII: four characters are tested at once and folded by the table, until the
    // first character that needs the whole fold.
    for (; i + 4 <= n; i += 4) {
        const wchar_t a = p[i], b = p[i + 1], c = p[i + 2], d = p[i + 3];
        if (!Is_Ascii(a | b | c | d)) break;
        h = Hash_Folded_Step(h, k_ascii_fold.c[a]);
        h = Hash_Folded_Step(h, k_ascii_fold.c[b]);
        h = Hash_Folded_Step(h, k_ascii_fold.c[c]);
        h = Hash_Folded_Step(h, k_ascii_fold.c[d]);
    }
    for (; i < n && Is_Ascii(p[i]); ++i) h = Hash_Folded_Step(h, k_ascii_fold.c[p[i]]);
    while (i < n) h = Hash_Folded_Step(h, Fold_Next(s, i));
    return h;
}

bool Folds_To(std::wstring_view s, std::wstring_view folded) {
    return Match_Txt_At(s, 0, folded) == s.size();
}

namespace {
int Sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }
}  // namespace

// Cmp_Txt compares the folded characters in turn, then the lengths: the order of the folded texts.
int Collate(std::wstring_view a, std::wstring_view b) {
    if (const int c = Cmp_Txt(a, b)) return c;
    return Sign(a.compare(b));
}

int Collate_Folded(std::wstring_view a, std::wstring_view a_folded, std::wstring_view b, std::wstring_view b_folded) {
    if (const int c = a_folded.compare(b_folded)) return Sign(c);
    return Sign(a.compare(b));
}

}  // namespace vb
