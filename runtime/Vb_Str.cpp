#include "runtime/Vb_Str.h"

#include <algorithm>

#include "runtime/Code_Page.h"
#include "runtime/Kana_Width.h"
#include "runtime/Simd.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Err.h"

namespace vb {

const std::wstring vbCrLf = L"\r\n";
const std::wstring vbCr = L"\r";
const std::wstring vbLf = L"\n";
const std::wstring vbTab = L"\t";

namespace {

constexpr auto npos = std::wstring_view::npos;

inline std::size_t Sz(long n) {
    return static_cast<std::size_t>(n);
}

// Index (0-based) and length of the first match of find in s at or after `from`, or npos.
struct Hit {
    std::size_t at = npos;
    std::size_t len = 0;
};

Hit Find_Fwd(std::wstring_view s, std::wstring_view find, std::size_t from, Compare_Method cmp) {
    if (cmp == vbBinaryCompare) {
        const std::size_t at = s.find(find, from);
        return {at, find.size()};
    }
    // A search runs line after line for one text: it is made ready once, in the call before.
    static thread_local Txt_Finder last(L"", vbTextCompare);
    if (find != last.Text()) last = Txt_Finder(find, cmp);
    Hit h;
    h.at = last.Find(s, from, &h.len);
    return h;
}

// The first index at or after i whose character is one of the four, or n: four at a time, eight
// while there are eight (with SSE2), then one at a time.
std::size_t Str_Next_Of(const wchar_t* p, std::size_t i, std::size_t n, wchar_t a, wchar_t b, wchar_t c, wchar_t d) {
#if VB_SIMD(SSE2)
    static_assert(sizeof(wchar_t) == 4);
    const __m128i va = _mm_set1_epi32(static_cast<int>(a)), vb = _mm_set1_epi32(static_cast<int>(b));
    const __m128i vc = _mm_set1_epi32(static_cast<int>(c)), vd = _mm_set1_epi32(static_cast<int>(d));
    auto mask = [&](std::size_t at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi32(v, va), _mm_cmpeq_epi32(v, vb)),
                                         _mm_or_si128(_mm_cmpeq_epi32(v, vc), _mm_cmpeq_epi32(v, vd)));
        return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(hit)));
    };
    for (; i + 8 <= n; i += 8)
        if (const unsigned m = mask(i) | mask(i + 4) << 4) return i + static_cast<std::size_t>(__builtin_ctz(m));
    if (i + 4 <= n) {
        if (const unsigned m = mask(i)) return i + static_cast<std::size_t>(__builtin_ctz(m));
        i += 4;
    }
#endif
    for (; i < n; ++i)
        if (p[i] == a || p[i] == b || p[i] == c || p[i] == d) return i;
    return n;
}

// The first index at or after i where a character that may fold to the ASCII `first` is followed by
// one that may fold to the ASCII `second`, or n. Such a character is the letter in either case or a
// character beyond U+FF00 (the full-width forms): one test each, both cases at once by bit 5; eight
// places a step with SSE2, then one at a time.
std::size_t Str_Next_Two(const wchar_t* p, std::size_t i, std::size_t n, wchar_t first, wchar_t second) {
#if VB_SIMD(SSE2)
    const __m128i bit5 = _mm_set1_epi32(0x20), wide = _mm_set1_epi32(0xFF00);
    const __m128i f = _mm_set1_epi32(static_cast<int>(first | 0x20)), s = _mm_set1_epi32(static_cast<int>(second | 0x20));
    auto may = [&](const wchar_t* at, const __m128i& k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return _mm_or_si128(_mm_cmpeq_epi32(_mm_or_si128(v, bit5), k), _mm_cmpgt_epi32(v, wide));
    };
    auto mask = [&](std::size_t at) {
        return static_cast<unsigned>(
            _mm_movemask_ps(_mm_castsi128_ps(_mm_and_si128(may(p + at, f), may(p + at + 1, s)))));
    };
    for (; i + 9 <= n; i += 8)
        if (const unsigned m = mask(i) | mask(i + 4) << 4) return i + static_cast<std::size_t>(__builtin_ctz(m));
#endif
    auto one = [](wchar_t c, wchar_t k) { return (c | 0x20) == (k | 0x20) || c > 0xFF00; };
    for (; i + 1 < n; ++i)
        if (one(p[i], first) && one(p[i + 1], second)) return i;
    return n;
}

// Last match of find in s that ends at or before index `end` (exclusive).
Hit Find_Rev(std::wstring_view s, std::wstring_view find, std::size_t end, Compare_Method cmp) {
    if (cmp == vbBinaryCompare) {
        if (find.size() > end) return {};
        const std::size_t at = s.substr(0, end).rfind(find);
        return {at, find.size()};
    }
    const std::wstring key = Fold_Txt(find);
    for (std::size_t i = end; i-- > 0;) {
        const std::size_t len = Match_Txt_At(s.substr(0, end), i, key);
        if (len != npos) return {i, len};
    }
    return {};
}

void Check_Count(long n) {
    if (n < 0) Raise(vbErrInvalidCall);
}

bool Is_Proper_Break(wchar_t c) {
    return c == 0 || (c >= 9 && c <= 13) || c == L' ';
}

}  // namespace

Txt_Finder::Txt_Finder(std::wstring_view find, Compare_Method cmp) : find_(find), cmp_(cmp) {
    if (cmp != vbTextCompare) return;
    key_ = Fold_Txt(find);
    // Where the key starts with an ASCII character, a match starts with that character, its capital
    // or the full-width form of either (no other character folds to ASCII).
    ascii_ = !key_.empty() && static_cast<unsigned long>(key_[0]) < 0x80;
    lo_ = ascii_ ? key_[0] : 0;
    up_ = lo_ >= L'a' && lo_ <= L'z' ? static_cast<wchar_t>(lo_ - 32) : lo_;
    wide_lo_ = kana::Ascii_To_Wide(lo_);
    wide_up_ = kana::Ascii_To_Wide(up_);
    // With a second ASCII character, a start needs both: letters differ from their capitals in bit
    // 5 alone, and another character is taken with its bit 5 twin too. A blank also stands for the
    // ideographic space, which lies below U+FF00: a key with one is left to the test above.
    two_ = ascii_ && key_.size() >= 2 && static_cast<unsigned long>(key_[1]) < 0x80 && key_[0] != L' ' &&
           key_[1] != L' ';
}

std::size_t Txt_Finder::Find(std::wstring_view s, std::size_t from, std::size_t* len) const {
    if (cmp_ != vbTextCompare) {
        if (len) *len = find_.size();
        return s.find(find_, from);
    }
    const std::size_t n = s.size();
    for (std::size_t i = from; i < n; ++i) {
        if (two_) {
            i = Str_Next_Two(s.data(), i, n, lo_, key_[1]);
            if (i >= n) break;
        } else if (ascii_) {
            i = Str_Next_Of(s.data(), i, n, lo_, up_, wide_lo_, wide_up_);
            if (i >= n) break;
        }
        const std::size_t l = Match_Txt_At(s, i, key_);
        if (l != npos) {
            if (len) *len = l;
            return i;
        }
    }
    return npos;
}

long Len(std::wstring_view s) {
    return static_cast<long>(s.size());
}

std::wstring Left(std::wstring_view s, long n) {
    Check_Count(n);
    return std::wstring(s.substr(0, Sz(n)));
}

std::wstring Right(std::wstring_view s, long n) {
    Check_Count(n);
    return std::wstring(s.substr(s.size() - std::min(s.size(), Sz(n))));
}

std::wstring Mid(std::wstring_view s, long start) {
    if (start < 1) Raise(vbErrInvalidCall);
    if (Sz(start) > s.size()) return {};
    return std::wstring(s.substr(Sz(start) - 1));
}

std::wstring Mid(std::wstring_view s, long start, long length) {
    if (start < 1) Raise(vbErrInvalidCall);
    Check_Count(length);
    if (Sz(start) > s.size()) return {};
    return std::wstring(s.substr(Sz(start) - 1, Sz(length)));
}

void Mid_Set(std::wstring& target, long start, std::wstring_view text) {
    Mid_Set(target, start, static_cast<long>(text.size()), text);
}

void Mid_Set(std::wstring& target, long start, long length, std::wstring_view text) {
    if (start < 1 || Sz(start) > target.size()) Raise(vbErrInvalidCall);
    Check_Count(length);
    const std::size_t at = Sz(start) - 1;
    const std::size_t n = std::min({Sz(length), text.size(), target.size() - at});
    target.replace(at, n, text.substr(0, n));
}

long InStr(std::wstring_view s, std::wstring_view find, Compare_Method cmp) {
    return InStr(1, s, find, cmp);
}

long InStr(long start, std::wstring_view s, std::wstring_view find, Compare_Method cmp) {
    if (start < 1) Raise(vbErrInvalidCall);
    if (s.empty()) return 0;
    if (Sz(start) > s.size()) return 0;
    if (find.empty()) return start;
    const Hit h = Find_Fwd(s, find, Sz(start) - 1, cmp);
    return h.at == npos ? 0 : static_cast<long>(h.at) + 1;
}

long InStrRev(std::wstring_view s, std::wstring_view find, long start, Compare_Method cmp) {
    if (start == 0 || start < -1) Raise(vbErrInvalidCall);
    if (s.empty()) return 0;
    if (start == -1) start = static_cast<long>(s.size());
    if (Sz(start) > s.size()) return 0;
    if (find.empty()) return start;
    const Hit h = Find_Rev(s, find, Sz(start), cmp);
    return h.at == npos ? 0 : static_cast<long>(h.at) + 1;
}

std::wstring LTrim(std::wstring_view s) {
    const std::size_t a = s.find_first_not_of(L' ');
    return a == npos ? std::wstring() : std::wstring(s.substr(a));
}

std::wstring RTrim(std::wstring_view s) {
    const std::size_t b = s.find_last_not_of(L' ');
    return b == npos ? std::wstring() : std::wstring(s.substr(0, b + 1));
}

std::wstring Trim(std::wstring_view s) {
    const std::size_t a = s.find_first_not_of(L' ');
    if (a == npos) return {};
    return std::wstring(s.substr(a, s.find_last_not_of(L' ') - a + 1));
}

std::wstring UCase(std::wstring_view s) {
    std::wstring out(s);
    for (auto& c : out) c = kana::To_Upper(c);
    return out;
}

std::wstring LCase(std::wstring_view s) {
    std::wstring out(s);
    for (auto& c : out) c = kana::To_Lower(c);
    return out;
}

std::wstring Replace(std::wstring_view s, std::wstring_view find, std::wstring_view with, long start,
                     long count, Compare_Method cmp) {
    if (start < 1 || count < -1) Raise(vbErrInvalidCall);
    // The result starts at `start`: what comes before it is dropped, as in the original.
    if (Sz(start) > s.size()) return {};
    const std::wstring_view rest = s.substr(Sz(start) - 1);
    if (find.empty() || count == 0) return std::wstring(rest);
    std::wstring out;
    out.reserve(rest.size());
    std::size_t pos = 0;
    for (long done = 0; count < 0 || done < count; ++done) {
        const Hit h = Find_Fwd(rest, find, pos, cmp);
        if (h.at == npos) break;
        out.append(rest.substr(pos, h.at - pos));
        out.append(with);
        pos = h.at + h.len;
    }
    out.append(rest.substr(pos));
    return out;
}

std::vector<std::wstring> Split(std::wstring_view s, std::wstring_view delim, long limit,
                                Compare_Method cmp) {
    if (limit < -1) Raise(vbErrInvalidCall);
    std::vector<std::wstring> parts;
    if (s.empty() || limit == 0) return parts;
    if (delim.empty()) {
        parts.emplace_back(s);
        return parts;
    }
    std::size_t pos = 0;
    while (limit < 0 || static_cast<long>(parts.size()) < limit - 1) {
        const Hit h = Find_Fwd(s, delim, pos, cmp);
        if (h.at == npos) break;
        parts.emplace_back(s.substr(pos, h.at - pos));
        pos = h.at + h.len;
    }
    parts.emplace_back(s.substr(pos));
    return parts;
}

std::wstring Join(const std::vector<std::wstring>& parts, std::wstring_view delim) {
    std::wstring out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out.append(delim);
        out.append(parts[i]);
    }
    return out;
}

std::wstring Space(long n) {
    Check_Count(n);
    return std::wstring(Sz(n), L' ');
}

std::wstring String(long n, wchar_t ch) {
    Check_Count(n);
    return std::wstring(Sz(n), ch);
}

int StrComp(std::wstring_view a, std::wstring_view b, Compare_Method cmp) {
    if (cmp == vbTextCompare) return Cmp_Txt(a, b);
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::wstring StrConv(std::wstring_view s, int mode) {
    constexpr int k_known = vbProperCase | vbWide | vbNarrow | vbKatakana | vbHiragana;
    if ((mode & ~k_known) || (mode & vbWide && mode & vbNarrow) || (mode & vbKatakana && mode & vbHiragana))
        Raise(vbErrInvalidCall);
    std::wstring out;
    switch (mode & vbProperCase) {
        case vbUpperCase:
            out = UCase(s);
            break;
        case vbLowerCase:
            out = LCase(s);
            break;
        case vbProperCase: {
            out.reserve(s.size());
            bool start = true;
            for (wchar_t c : s) {
                out.push_back(start ? kana::To_Upper(c) : kana::To_Lower(c));
                start = Is_Proper_Break(c);
            }
            break;
        }
        default:
            out = s;
    }
    // Widen first so that half-width katakana can become hiragana; narrow last so that hiragana
    // made katakana can become half-width.
    if (mode & vbWide) {
        std::wstring w;
        w.reserve(out.size());
        for (std::size_t i = 0; i < out.size();) {
            const wchar_t c = out[i];
            if (kana::Is_Half_Kana(c)) {
                w.push_back(kana::Take_Half_Kana(out, i));
                continue;
            }
            w.push_back(c >= 0x20 && c <= 0x7E ? kana::Ascii_To_Wide(c) : c);
            ++i;
        }
        out = std::move(w);
    }
    if (mode & vbKatakana) {
        for (auto& c : out) c = kana::Hira_To_Kata(c);
    }
    if (mode & vbHiragana) {
        // ヴ ヵ ヶ stay katakana: their hiragana forms lie outside CP932.
        for (auto& c : out) {
            if (c != 0x30F4 && c != 0x30F5 && c != 0x30F6) c = kana::Kata_To_Hira(c);
        }
    }
    if (mode & vbNarrow) {
        std::wstring n;
        n.reserve(out.size());
        for (wchar_t c : out) {
            wchar_t half[2];
            if (kana::Is_Wide_Ascii(c))
                n.push_back(kana::Wide_Ascii_To_Ascii(c));
            else if (const int k = kana::Full_Kana_To_Half(c, half))
                n.append(half, Sz(k));
            else
                n.push_back(c);
        }
        out = std::move(n);
    }
    return out;
}

long Asc(std::wstring_view s) {
    if (s.empty()) Raise(vbErrInvalidCall);
    const std::string b = To_Cp932(s.substr(0, 1));
    const auto b0 = static_cast<unsigned char>(b[0]);
    if (b.size() == 1) return b0;
    const long code = b0 << 8 | static_cast<unsigned char>(b[1]);
    return code - 0x10000;  // a double-byte code is a negative 16-bit value
}

long AscW(std::wstring_view s) {
    if (s.empty()) Raise(vbErrInvalidCall);
    long c = static_cast<long>(s[0]);
    if (c > 0xFFFF) c = 0xD800 + ((c - 0x10000) >> 10);  // the first unit of a surrogate pair
    return c >= 0x8000 ? c - 0x10000 : c;
}

std::wstring Chr(long code) {
    if (code < -32768 || code > 65535) Raise(vbErrInvalidCall);
    if (code < 0) code += 0x10000;
    if (code < 0x80) return std::wstring(1, static_cast<wchar_t>(code));
    std::string bytes;
    if (code > 0xFF) bytes.push_back(static_cast<char>(code >> 8));
    bytes.push_back(static_cast<char>(code & 0xFF));
    std::wstring out = From_Cp932(bytes);
    if (out.size() != 1) return L"?";
    return out;
}

std::wstring ChrW(long code) {
    if (code < -32768 || code > 65535) Raise(vbErrInvalidCall);
    if (code < 0) code += 0x10000;
    return std::wstring(1, static_cast<wchar_t>(code));
}

namespace {

// Matches c against the bracket list p[i] (just after "[") up to "]"; sets `end` to the index after
// "]". Raises 93 when the list is not closed.
bool Match_Bracket(wchar_t c, std::wstring_view p, std::size_t i, std::size_t& end) {
    bool negate = false;
    if (i < p.size() && p[i] == L'!') {
        negate = true;
        ++i;
    }
    bool hit = false;
    for (;;) {
        if (i >= p.size()) Raise(93);
        const wchar_t lo = p[i];
        if (lo == L']') break;
        if (i + 2 < p.size() && p[i + 1] == L'-' && p[i + 2] != L']') {
            const wchar_t hi = p[i + 2];
            if (hi < lo) Raise(93);
            if (c >= lo && c <= hi) hit = true;
            i += 3;
        } else {
            if (c == lo) hit = true;
            ++i;
        }
    }
    end = i + 1;
    return hit != negate;
}

// Matches one pattern element at p[pi] against c; sets `next` to the element after it.
bool Match_One(wchar_t c, std::wstring_view p, std::size_t pi, std::size_t& next) {
    const wchar_t e = p[pi];
    if (e == L'[') return Match_Bracket(c, p, pi + 1, next);
    next = pi + 1;
    if (e == L'?') return true;
    if (e == L'#') return c >= L'0' && c <= L'9';
    return c == e;
}

// An unclosed "[" is a bad pattern even where matching never reaches it.
void Check_Pattern(std::wstring_view p) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i] != L'[') continue;
        const std::size_t close = p.find(L']', i + 1);
        if (close == npos) Raise(93);
        i = close;
    }
}

}  // namespace

bool Like(std::wstring_view s, std::wstring_view p) {
    Check_Pattern(p);
    // Greedy match with one backtrack point: the last "*" seen and where its run ended in s.
    std::size_t si = 0, pi = 0;
    std::size_t star_p = npos, star_s = 0;
    // An empty set "[]" matches the empty string: it is passed over without taking a character.
    auto skip_empty_sets = [&] {
        while (pi + 1 < p.size() && p[pi] == L'[' && p[pi + 1] == L']') pi += 2;
    };
    while (si < s.size()) {
        std::size_t next = 0;
        skip_empty_sets();
        if (pi < p.size() && p[pi] == L'*') {
            star_p = ++pi;
            star_s = si;
        } else if (pi < p.size() && Match_One(s[si], p, pi, next)) {
            pi = next;
            ++si;
        } else if (star_p != npos) {
            pi = star_p;
            si = ++star_s;
        } else {
            return false;
        }
    }
    for (skip_empty_sets(); pi < p.size() && p[pi] == L'*'; skip_empty_sets()) ++pi;
    return pi == p.size();
}

}  // namespace vb
