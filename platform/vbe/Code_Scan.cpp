#include "platform/vbe/Code_Scan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <type_traits>

#include "runtime/Simd.h"
#include "runtime/Vb_Str.h"

#if VB_SIMD(AVX2)
#include <immintrin.h>
#endif

namespace vbe {

using namespace std::literals;

namespace {

constexpr wchar_t Fold(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c; }

bool Is_Blank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Where the first character other than a blank stands in s[b, e): an indent of blanks is read four
// characters at a time.
[[gnu::always_inline]] inline size_t Skip_Indent(const wchar_t* s, size_t b, size_t e) {
    static_assert(sizeof(wchar_t) == 4);
    constexpr uint64_t two_blanks = 0x0000002000000020ULL;
    for (uint64_t w[2]; b + 4 <= e; b += 4) {
        std::memcpy(w, s + b, sizeof w);
        if (w[0] != two_blanks || w[1] != two_blanks) break;
    }
    while (b < e && Is_Blank(s[b])) ++b;
    return b;
}

// Same_Name, inlined into the scans that compare each line's words with several keywords.
inline bool Eq_Name(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i])) return false;
    return true;
}

std::wstring_view Trim_View(std::wstring_view s) {
    size_t b = 0, e = s.size();
    while (b < e && Is_Blank(s[b])) ++b;
    while (e > b && Is_Blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// What a character below U+0080 is to the scans: the loader reads every line of a module, so a
// character is classed by one look-up.
enum Chr_Cls : unsigned char { Cls_Oth, Cls_Blk, Cls_Apo, Cls_Quo, Cls_Brk, Cls_Dig, Cls_Idn };
constexpr std::array<Chr_Cls, 128> Make_Chr_Cls() {
    std::array<Chr_Cls, 128> t{};
    for (wchar_t c = L'0'; c <= L'9'; ++c) t[static_cast<size_t>(c)] = Cls_Dig;
    for (wchar_t c = L'A'; c <= L'Z'; ++c) t[static_cast<size_t>(c)] = t[static_cast<size_t>(c + 32)] = Cls_Idn;
    t[L'_'] = Cls_Idn;
    t[L' '] = t[L'\t'] = Cls_Blk;
    t[L'\''] = Cls_Apo;
    t[L'"'] = Cls_Quo;
    t[L'['] = Cls_Brk;
    return t;
}
constexpr std::array<Chr_Cls, 128> k_chr_cls = Make_Chr_Cls();
// Every character from U+0080 on may stand in a name.
inline Chr_Cls Cls_Of(wchar_t c) { return c > 0x7F ? Cls_Idn : k_chr_cls[static_cast<size_t>(c)]; }

inline bool Is_Ident_Char(wchar_t c) { return Cls_Of(c) >= Cls_Dig; }

// A word as the header scan compares it with its keywords: its letters folded to lower case, a byte
// each, the first lowest. A word longer than eight characters or holding one beyond ASCII is all
// ones, which no keyword is; a character that is no letter stays no letter when folded.
constexpr uint64_t k_no_key = ~uint64_t{0};
consteval uint64_t Key_Of(std::string_view keyword) {
    uint64_t k = 0;
    for (size_t i = 0; i < keyword.size(); ++i) k |= uint64_t{static_cast<unsigned char>(keyword[i]) | 0x20u} << (8 * i);
    return k;
}

#if VB_SIMD(SSE2)
// Eight characters (to 16 bits with signed saturation) as a key's bytes: to bytes with unsigned
// saturation, so that a character beyond ASCII becomes 0x80 or more (0 below 0), which folds to no
// letter.
inline uint64_t Fold_8(__m128i v) {
    return static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_packus_epi16(v, v))) | 0x2020202020202020ull;
}
inline __m128i Read_8(const wchar_t* p) {
    static_assert(sizeof(wchar_t) == 4);
    const auto* q = reinterpret_cast<const __m128i*>(p);
    return _mm_packs_epi32(_mm_loadu_si128(q), _mm_loadu_si128(q + 1));
}
#endif

// The key of the word s[0, n) (n <= 8, readable to s + 8 with SSE2).
inline uint64_t Key_At(const wchar_t* s, size_t n, const wchar_t* readable) {
    if (n == 0) return 0;
#if VB_SIMD(SSE2)
    if (readable - s >= 8) return Fold_8(Read_8(s)) & (~uint64_t{0} >> (64 - 8 * n));
#endif
    (void)readable;
    uint64_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t c = static_cast<uint32_t>(s[i]);
        k |= c < 0x80u ? uint64_t{c | 0x20u} << (8 * i) : k_no_key;
    }
    return k;
}

// Takes the next word (up to a blank or "(") and the blanks after it off the front of s; gives its
// key. Eight characters are read at once where they may be read (up to `readable`).
[[gnu::always_inline]] inline uint64_t Next_Key(std::wstring_view& s, const wchar_t* readable) {
    const wchar_t* const p = s.data();
    const size_t n = s.size();
    uint64_t k = 0;
    size_t i = 0;
#if VB_SIMD(SSE2)
    if (readable - p >= 9) {
        const __m128i v = Read_8(p);
        const __m128i end = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16(' ')), _mm_cmpeq_epi16(v, _mm_set1_epi16('\t'))),
                                         _mm_cmpeq_epi16(v, _mm_set1_epi16('(')));
        const unsigned m = static_cast<unsigned>(_mm_movemask_epi8(end));
        const uint64_t bytes = Fold_8(v);
        i = m != 0 ? static_cast<size_t>(__builtin_ctz(m)) / 2 : 8;  // where the word ends, or 8
        if (i > n) i = n;  // s ends first (what was read beyond is not its)
        if (i < 8) {
            k = i == 0 ? 0 : bytes & (~uint64_t{0} >> (64 - 8 * i));
        } else if (n == 8 || p[8] == L' ' || p[8] == L'\t' || p[8] == L'(') {
            k = bytes;
        } else {
            k = k_no_key;
            while (i < n && !Is_Blank(p[i]) && p[i] != L'(') ++i;
        }
    } else
#endif
    {
        (void)readable;
        for (; i < n; ++i) {
            const uint32_t c = static_cast<uint32_t>(p[i]);
            if (c == L' ' || c == L'\t' || c == L'(') break;
            k |= i < 8 && c < 0x80u ? uint64_t{c | 0x20u} << (8 * i) : k_no_key;
        }
    }
    while (i < n && Is_Blank(p[i])) ++i;
    s.remove_prefix(i);
    return k;
}

bool Is_Comment(std::wstring_view trimmed) {
    if (!trimmed.empty() && trimmed.front() == L'\'') return true;
    return trimmed.size() >= 3 && Eq_Name(trimmed.substr(0, 3), L"Rem"sv) &&
           (trimmed.size() == 3 || Is_Blank(trimmed[3]));
}

// Parse_Header on a line without blanks in front, giving the name as a view of the line; characters
// up to `readable` may be read past the line's end.
bool Head_Of(std::wstring_view s, const wchar_t* readable, std::wstring_view& name, vbext_ProcKind& kind) {
    uint64_t w = Next_Key(s, readable);
    if (w == Key_Of("public") || w == Key_Of("private") || w == Key_Of("friend")) w = Next_Key(s, readable);
    if (w == Key_Of("static")) w = Next_Key(s, readable);
    if (w == Key_Of("sub") || w == Key_Of("function")) {
        kind = vbext_pk_Proc;
    } else if (w == Key_Of("property")) {
        const uint64_t k = Next_Key(s, readable);
        if (k == Key_Of("get"))
            kind = vbext_pk_Get;
        else if (k == Key_Of("let"))
            kind = vbext_pk_Let;
        else if (k == Key_Of("set"))
            kind = vbext_pk_Set;
        else
            return false;
    } else {
        return false;
    }
    size_t i = 0;
    while (i < s.size() && Is_Ident_Char(s[i])) ++i;
    if (i == 0) return false;
    if (i < s.size() && !Is_Blank(s[i]) && s[i] != L'(' && s[i] != L'\'' && s[i] != L'$' && s[i] != L'%' &&
        s[i] != L'&' && s[i] != L'!' && s[i] != L'#' && s[i] != L'@')
        return false;
    name = s.substr(0, i);
    return true;
}

// Is_Proc_End on a line without blanks in front, read as Head_Of reads.
bool End_Of(std::wstring_view s, const wchar_t* readable) {
#if VB_SIMD(SSE2)
    // The usual End lines, "End Sub", "End Function" and "End Property" with nothing after them, at once.
    if ((s.size() == 7 || s.size() == 12) && readable - s.data() >= 12 && s[3] == L' ') {
        const uint64_t head = Fold_8(Read_8(s.data()));
        if (s.size() == 7) return (head & 0xFFFFFFFFFFFFFFull) == Key_Of("end sub");
        const uint64_t word = Fold_8(Read_8(s.data() + 4));
        if ((head & 0xFFFFFFFFull) == Key_Of("end ") && (word == Key_Of("function") || word == Key_Of("property"))) return true;
    }
#endif
    if (Next_Key(s, readable) != Key_Of("end")) return false;
    size_t i = 0;
    while (i < s.size() && i <= 8 && Is_Ident_Char(s[i])) ++i;
    if (i != 3 && i != 8) return false;
    const uint64_t k = Key_At(s.data(), i, readable);
    if (k != Key_Of("sub") && k != Key_Of("function") && k != Key_Of("property")) return false;
    while (i < s.size() && Is_Blank(s[i])) ++i;
    return i == s.size() || s[i] == L':' || s[i] == L'\'';
}

}  // namespace

bool Continues(std::wstring_view line) {
    std::wstring_view t = line;
    while (!t.empty() && Is_Blank(t.back())) t.remove_suffix(1);
    return t.size() >= 2 && t.back() == L'_' && Is_Blank(t[t.size() - 2]);
}

bool Is_Plain_Line(std::wstring_view line) {
    if (Continues(line)) return false;
    const std::wstring_view t = Trim_View(line);
    const wchar_t* const readable = line.data() + line.size();
    std::wstring_view name;
    vbext_ProcKind kind;
    return !Head_Of(t, readable, name, kind) && !End_Of(t, readable);
}

std::wstring Name_Key(std::wstring_view name) {
    std::wstring key(name);
    for (wchar_t& c : key) c = Fold(c);
    return key;
}

bool Same_Name(std::wstring_view a, std::wstring_view b) { return Eq_Name(a, b); }

namespace {

// The keywords the editor writes in their own case.
constexpr std::wstring_view k_keywords[] = {
    L"AddressOf"sv, L"And"sv, L"Any"sv, L"As"sv, L"Boolean"sv, L"ByRef"sv, L"Byte"sv, L"ByVal"sv, L"Call"sv, L"Case"sv,
    L"CDecl"sv, L"Const"sv, L"Currency"sv, L"Date"sv, L"Decimal"sv, L"Declare"sv, L"Dim"sv, L"Do"sv, L"Double"sv,
    L"Each"sv, L"Else"sv, L"ElseIf"sv, L"Empty"sv, L"End"sv, L"Enum"sv, L"Eqv"sv, L"Erase"sv, L"Error"sv, L"Event"sv,
    L"Exit"sv, L"False"sv, L"For"sv, L"Friend"sv, L"Function"sv, L"Get"sv, L"Global"sv, L"GoSub"sv, L"GoTo"sv, L"If"sv,
    L"Imp"sv, L"Implements"sv, L"In"sv, L"Integer"sv, L"Is"sv, L"Let"sv, L"Like"sv, L"Long"sv, L"LongLong"sv,
    L"LongPtr"sv, L"Loop"sv, L"LSet"sv, L"Me"sv, L"Mod"sv, L"New"sv, L"Next"sv, L"Not"sv, L"Nothing"sv, L"Null"sv,
    L"Object"sv, L"On"sv, L"Option"sv, L"Optional"sv, L"Or"sv, L"ParamArray"sv, L"Preserve"sv, L"Private"sv,
    L"Property"sv, L"PtrSafe"sv, L"Public"sv, L"RaiseEvent"sv, L"ReDim"sv, L"Rem"sv, L"Resume"sv, L"Return"sv,
    L"RSet"sv, L"Select"sv, L"Set"sv, L"Single"sv, L"Static"sv, L"Step"sv, L"Stop"sv, L"String"sv, L"Sub"sv, L"Then"sv,
    L"To"sv, L"True"sv, L"Type"sv, L"TypeOf"sv, L"Until"sv, L"Variant"sv, L"Wend"sv, L"While"sv, L"With"sv,
    L"WithEvents"sv, L"Xor"sv};
// Words that are keywords only where they stand: behind "Option", behind "Option Compare", and in a
// Declare statement.
constexpr std::wstring_view k_option_words[] = {L"Explicit"sv, L"Compare"sv, L"Base"sv, L"Module"sv};
constexpr std::wstring_view k_compare_words[] = {L"Binary"sv, L"Text"sv, L"Database"sv};
constexpr std::wstring_view k_declare_words[] = {L"Lib"sv, L"Alias"sv};

// A word as the keyword table knows it: its characters as bytes, `lo` the first eight (the first
// lowest, 0 past the word's end) and `hi` the ninth and tenth. An ASCII letter's bit 5 is its case: a
// word is a keyword's when its bytes match with those bits cleared (its folded form) and is in the
// keyword's case when the case bits match too.
constexpr size_t k_kw_min = 2, k_kw_max = 10;  // the shortest and the longest keyword
constexpr uint64_t k_case_lo = 0x2020202020202020ull;
constexpr uint32_t k_case_hi = 0x2020u;
constexpr uint64_t Fold_Lo(uint64_t lo) { return lo & ~k_case_lo; }
constexpr uint32_t Fold_Hi(uint32_t hi) { return hi & ~k_case_hi; }
struct Word_Bytes {
    uint64_t lo = 0;
    uint32_t hi = 0;
    bool letters = true;  // ASCII letters only, k_kw_min to k_kw_max of them
};
constexpr Word_Bytes Bytes_Of(std::wstring_view w) {
    Word_Bytes b;
    if (w.size() < k_kw_min || w.size() > k_kw_max) b.letters = false;
    for (size_t i = 0; i < w.size() && b.letters; ++i) {
        const unsigned c = static_cast<unsigned>(w[i]);
        if ((c | 0x20u) - L'a' >= 26u) b.letters = false;
        if (i < 8) b.lo |= uint64_t{c} << (8 * i);
        else b.hi |= c << (8 * (i - 8));
    }
    return b;
}
// Where a keyword is one: anywhere, behind "Option", behind "Option Compare", in a Declare statement.
enum Kw_Where : uint8_t { Kw_Any, Kw_Option, Kw_Compare, Kw_Declare };
// The words before in a statement as the scan remembers them, a byte each: the keywords it looks out
// for, and any other word (0 is no word).
enum Kw_Word : uint8_t { Kw_Other = 1, Kw_Is_Option, Kw_Is_Compare, Kw_Is_Declare, Kw_Is_Rem };
// What the scan reads of a keyword, in 32 bytes (its spelling is kept beside).
struct alignas(32) Kw_Entry {
    uint64_t lo = ~uint64_t{0};  // the folded bytes (all ones in a slot of no keyword, which no word's are)
    uint64_t exact_lo = 0;  // the bytes of the keyword as written
    uint32_t hi = 0;
    uint32_t exact_hi = 0;
    uint8_t where = Kw_Any;
    uint8_t word = Kw_Other;
    uint8_t spelling = 0;  // its place in Kw_Table::spelling
};
// A perfect hash of the first eight folded bytes (no two keywords begin alike over eight letters): no
// two keywords share a slot (the multiplier is one that makes it so), so that a word is looked up with
// one probe. A slot holds its keyword's entry.
constexpr size_t k_kw_count = std::size(k_keywords) + std::size(k_option_words) + std::size(k_compare_words) +
                              std::size(k_declare_words);
constexpr unsigned k_kw_slot_bits = 9;
constexpr size_t Kw_Slot(uint64_t lo) {
    return static_cast<size_t>((lo * 0x7F9892E4995A8CA3ull) >> (64 - k_kw_slot_bits));
}
// The bytes of a run of name characters n long (n <= 64) in `lo` and `hi`, read eight and two at a
// time, are kept by masks: a run shorter or longer than a keyword keeps none, so that its look-up finds
// none.
struct Kw_Table {
    std::array<Kw_Entry, size_t{1} << k_kw_slot_bits> slot{};
    std::array<uint64_t, 65> lo_mask{};
    std::array<uint32_t, 65> hi_mask{};
    std::array<std::wstring_view, k_kw_count> spelling{};
    bool ok = true;  // every word is ASCII letters, k_kw_min to k_kw_max of them, and has a slot of its own
};
constexpr Kw_Table Make_Kw_Table() {
    Kw_Table t;
    size_t count = 0;
    auto add = [&](std::wstring_view w, uint8_t where) {
        const Word_Bytes b = Bytes_Of(w);
        const uint64_t lo = Fold_Lo(b.lo);
        const uint32_t hi = Fold_Hi(b.hi);
        if (!b.letters) t.ok = false;
        Kw_Entry& slot = t.slot[Kw_Slot(lo)];
        if (slot.lo != ~uint64_t{0}) t.ok = false;
        const uint8_t word = w == L"Option"sv    ? Kw_Is_Option
                             : w == L"Compare"sv ? Kw_Is_Compare
                             : w == L"Declare"sv ? Kw_Is_Declare
                             : w == L"Rem"sv     ? Kw_Is_Rem
                                                 : Kw_Other;
        slot = Kw_Entry{lo, b.lo, hi, b.hi, where, word, static_cast<uint8_t>(count)};
        t.spelling[count++] = w;
    };
    for (size_t n = k_kw_min; n <= k_kw_max; ++n) t.lo_mask[n] = n >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * n)) - 1;
    for (size_t n = 9; n <= k_kw_max; ++n) t.hi_mask[n] = (uint32_t{1} << (8 * (n - 8))) - 1;
    for (std::wstring_view w : k_keywords) add(w, Kw_Any);
    for (std::wstring_view w : k_option_words) add(w, Kw_Option);
    for (std::wstring_view w : k_compare_words) add(w, Kw_Compare);
    for (std::wstring_view w : k_declare_words) add(w, Kw_Declare);
    return t;
}
constexpr Kw_Table k_kw_table = Make_Kw_Table();
static_assert(k_kw_count < 256 && k_kw_table.ok,
              "every keyword is ASCII letters, k_kw_min to k_kw_max long, listed once, and has a slot of its own");

// The keyword a word's first eight folded bytes may be; a slot whose folded bytes no word has for none.
inline const Kw_Entry& Find_Keyword(uint64_t lo) { return k_kw_table.slot[Kw_Slot(lo)]; }

// Up to 64 characters of a line as the keyword scan reads them: one bit a character for what it is.
// Beside them each character is kept as a byte (ASCII as it is, any other character 0x80 or more), so
// that a word of letters is read eight at a time.
struct Kw_Bits {
    uint64_t name = 0;  // a character that may stand in a name: letters, digits, "_", all from U+0080 on
    uint64_t sign = 0;  // a character that changes how what follows is read: ' " [ :
};

#if VB_SIMD(AVX2)
#define VB_KW_WIDE "avx2,bmi,bmi2"
// Whether the wide paths run: the processor has AVX2 and the bit instructions that come with it
// (asked once: a line typed is cased alone).
inline bool Kw_Wide() {
    static const bool wide = vb::Use_Avx2() && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
    return wide;
}
// Thirty-two characters into bytes and bits. The four loads are packed within each half of the
// register: the groups of four bytes stand in the order 0 2 4 6 1 3 5 7 of the characters' groups,
// put right by one permutation. A byte is classed by two look-ups, of its low and of its high four
// bits, each giving the groups of name characters that half may belong to: letters A-O and a-o,
// P-Z and p-z, digits, "_" and any byte from 0x80 on; a sign is the one byte its low four bits
// may be (' " : [ differ there).
[[gnu::target(VB_KW_WIDE)]] inline Kw_Bits Kw_Classify_32(const wchar_t* s, unsigned char* bytes) {
    static_assert(sizeof(wchar_t) == 4);
    const auto* q = reinterpret_cast<const __m256i*>(s);
    // To 16 bits with signed saturation, then to 8 without: every character above U+007F is 0x80 or
    // more then (one below 0, never a character, is 0).
    const __m256i ab = _mm256_packs_epi32(_mm256_loadu_si256(q), _mm256_loadu_si256(q + 1));
    const __m256i cd = _mm256_packs_epi32(_mm256_loadu_si256(q + 2), _mm256_loadu_si256(q + 3));
    const __m256i v = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(ab, cd), _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(bytes), v);
    // Groups: 1 digits (high 3, low 0-9), 2 letters A-O a-o (high 4 or 6, low 1-F), 4 letters P-Z p-z
    // (high 5 or 7, low 0-A), 8 "_" (high 5, low F), 16 beyond ASCII (high 8-F).
    const __m256i by_low = _mm256_setr_epi8(0x15, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x16, 0x12, 0x12, 0x12, 0x12,
                                            0x1A, 0x15, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x16, 0x12, 0x12, 0x12,
                                            0x12, 0x1A);
    const __m256i by_high = _mm256_setr_epi8(0, 0, 0, 1, 2, 12, 2, 4, 16, 16, 16, 16, 16, 16, 16, 16, 0, 0, 0, 1, 2, 12, 2, 4, 16, 16,
                                             16, 16, 16, 16, 16, 16);
    const __m256i low4 = _mm256_set1_epi8(0x0F);
    const __m256i groups = _mm256_and_si256(_mm256_shuffle_epi8(by_low, _mm256_and_si256(v, low4)),
                                            _mm256_shuffle_epi8(by_high, _mm256_and_si256(_mm256_srli_epi16(v, 4), low4)));
    const __m256i not_name = _mm256_cmpeq_epi8(groups, _mm256_setzero_si256());
    // The sign each low four bits may be; elsewhere a byte whose low four bits differ from the index,
    // and a byte from 0x80 on looks up 0.
    const __m256i signs = _mm256_setr_epi8(1, 0, '"', 2, 5, 4, 7, '\'', 9, 8, ':', '[', 13, 12, 15, 14, 1, 0, '"', 2, 5, 4, 7, '\'', 9,
                                           8, ':', '[', 13, 12, 15, 14);
    const __m256i sign = _mm256_cmpeq_epi8(v, _mm256_shuffle_epi8(signs, v));
    return {~uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(not_name))} & 0xFFFFFFFFu,
            uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(sign))}};
}

// Kw_Classify (below) thirty-two characters a step.
[[gnu::target(VB_KW_WIDE)]] inline Kw_Bits Kw_Classify_Wide(const wchar_t* s, size_t w, const wchar_t* readable, unsigned char* bytes) {
    wchar_t copy[64];
    if (readable - s < 64) {  // near the end of what may be read: from a copy that zeros fill up
        std::fill(std::copy(s, s + w, copy), copy + 64, L'\0');
        s = copy;
    }
    Kw_Bits r = Kw_Classify_32(s, bytes);
    if (w > 32) {
        const Kw_Bits b = Kw_Classify_32(s + 32, bytes + 32);
        r.name |= b.name << 32;
        r.sign |= b.sign << 32;
    }
    return {_bzhi_u64(r.name, static_cast<unsigned>(w)), _bzhi_u64(r.sign, static_cast<unsigned>(w))};
}
#else
constexpr bool Kw_Wide() { return false; }
#endif

#if VB_SIMD(SSE2)
// Sixteen characters into bytes and bits.
[[gnu::always_inline]] inline Kw_Bits Kw_Classify_16(const wchar_t* s, unsigned char* bytes) {
    static_assert(sizeof(wchar_t) == 4);
    const auto* q = reinterpret_cast<const __m128i*>(s);
    // To 16 bits with signed saturation, then to 8 without: every character above U+007F is 0x80 or
    // more then (one below 0, never a character, is 0).
    const __m128i v = _mm_packus_epi16(_mm_packs_epi32(_mm_loadu_si128(q), _mm_loadu_si128(q + 1)),
                                       _mm_packs_epi32(_mm_loadu_si128(q + 2), _mm_loadu_si128(q + 3)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), v);
    auto in_range = [](__m128i x, char first, char count) {  // first <= x < first + count, as unsigned bytes
        const __m128i shifted = _mm_add_epi8(x, _mm_set1_epi8(static_cast<char>(-128 - first)));
        return _mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(-128 + count)));
    };
    auto is = [&v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    const __m128i letter = in_range(_mm_or_si128(v, _mm_set1_epi8(0x20)), 'a', 26);
    const __m128i name = _mm_or_si128(_mm_or_si128(letter, in_range(v, '0', 10)),
                                      _mm_or_si128(is('_'), _mm_cmplt_epi8(v, _mm_setzero_si128())));
    const __m128i sign = _mm_or_si128(_mm_or_si128(is('\''), is('"')), _mm_or_si128(is('['), is(':')));
    auto bits = [](__m128i m) { return uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(m))}; };
    return {bits(name), bits(sign)};
}
#else
enum : uint8_t { Kw_Name = 1, Kw_Sign = 2 };
constexpr std::array<uint8_t, 256> Make_Kw_Cls() {
    std::array<uint8_t, 256> t{};
    for (size_t c = 0x80; c < 256; ++c) t[c] = Kw_Name;
    for (size_t c = '0'; c <= '9'; ++c) t[c] = Kw_Name;
    for (size_t c = 'A'; c <= 'Z'; ++c) t[c] = t[c + 32] = Kw_Name;
    t['_'] = Kw_Name;
    t['\''] = t['"'] = t['['] = t[':'] = Kw_Sign;
    return t;
}
constexpr std::array<uint8_t, 256> k_kw_cls = Make_Kw_Cls();
#endif

// Reads s[0, w) (1 <= w <= 64) into bytes and bits; characters up to `readable` may be read past
// s + w (their bits are dropped). Wide: thirty-two characters a step (Kw_Wide), in a caller compiled
// for it.
template <bool Wide>
[[gnu::always_inline]] inline Kw_Bits Kw_Classify(const wchar_t* s, size_t w, const wchar_t* readable, unsigned char* bytes) {
#if VB_SIMD(AVX2)
    if constexpr (Wide) return Kw_Classify_Wide(s, w, readable, bytes);
#endif
    Kw_Bits r;
#if VB_SIMD(SSE2)
    auto put = [&r](const Kw_Bits& b, size_t at) {
        r.name |= b.name << at;
        r.sign |= b.sign << at;
    };
    const size_t whole = (w + 15) & ~size_t{15};
    if (static_cast<size_t>(readable - s) >= whole) {  // sixteen at a time, the last ones past the end dropped
        for (size_t at = 0; at < whole; at += 16) put(Kw_Classify_16(s + at, bytes + at), at);
        if (w < 64) {
            const uint64_t in = (uint64_t{1} << w) - 1;
            r.name &= in;
            r.sign &= in;
        }
        return r;
    }
    if (w < 16) {  // a short line at the end of what may be read: read from a copy that zeros fill up
        wchar_t c[16] = {};
        std::copy(s, s + w, c);
        return Kw_Classify_16(c, bytes);
    }
    size_t at = 0;
    for (; at + 16 <= w; at += 16) put(Kw_Classify_16(s + at, bytes + at), at);
    if (at < w) put(Kw_Classify_16(s + w - 16, bytes + w - 16), w - 16);  // the last sixteen, over some read already
#else
    (void)readable;
    for (size_t j = 0; j < w; ++j) {
        const wchar_t c = s[j];
        const unsigned char b = c < 0 ? 0 : c > 0x7F ? 0xFF : static_cast<unsigned char>(c);
        bytes[j] = b;
        const uint64_t f = k_kw_cls[b], bit = uint64_t{1} << j;
        if (f & Kw_Name) r.name |= bit;
        if (f & Kw_Sign) r.sign |= bit;
    }
#endif
    return r;
}

// Where the string that opens at `at` ends: the character past its closing quote (a doubled quote
// stands inside it), or n.
size_t Kw_String_End(const wchar_t* p, size_t at, size_t n) {
    size_t j = at + 1;
    for (;;) {
        const wchar_t* q = j < n ? std::wmemchr(p + j, L'"', n - j) : nullptr;
        if (!q) return n;
        j = static_cast<size_t>(q - p);
        if (j + 1 < n && p[j + 1] == L'"') {
            j += 2;
            continue;
        }
        return j + 1;
    }
}

// The line as it was, kept before it changes; and a changed line put in the list (0-based i). Not
// inlined into the flattened wide scans: rarely called, and larger than the scan.
[[gnu::noinline]] void Kw_Keep_Read(std::wstring& read, const wchar_t* p, size_t n) { read.assign(std::wstring_view(p, n)); }
[[gnu::noinline]] void Kw_Put_Changed(std::vector<std::pair<long, std::wstring>>& changed, size_t i, std::wstring& read) {
    changed.emplace_back(static_cast<long>(i) + 1, std::move(read));
}

// Continues, asked first of the line's last character: most lines end in neither a blank nor "_".
[[gnu::always_inline]] inline bool Kw_Continues(const wchar_t* p, size_t n) {
    if (n == 0 || (p[n - 1] != L'_' && !Is_Blank(p[n - 1]))) return false;
    return Continues(std::wstring_view(p, n));
}

// The line is read in windows of up to 64 characters, each classed at once into bits. The scan goes
// from one sign to the next by those bits, and looks up the words that start before each sign: a
// word's bytes are read from where the window put them, eight at a time, and looked up with one probe.
// A string or bracketed name that ends in the window drops the words in it; one that goes beyond it
// starts the next window behind it, as does a run of name characters that may go on past the window
// (a run longer than a window is no keyword). Characters up to `readable` may be read past the line's
// end (a module's lines lie in one buffer). `bytes` is the working room of Kw_Classify, 80 bytes, set
// when the scan starts: a word is read from it eight bytes at a time, also past what the window wrote.
// Wide: classed thirty-two characters a step, in a caller compiled for it (Kw_Wide).
using Kw_Bytes = std::array<unsigned char, 64 + 16>;
template <bool Wide>
[[gnu::always_inline]] inline bool Kw_Case_Line(wchar_t* const p, const size_t n, const wchar_t* readable, Kw_Bytes& room,
                                                bool& comment, std::wstring* read) {
    unsigned char* const bytes = room.data();
    const bool continued_comment = comment;
    comment = false;
    // A comment line (most stand in the first column) is not classed at all.
    if (continued_comment || (n != 0 && p[0] == L'\'')) {
        comment = Kw_Continues(p, n);
        return false;
    }
    bool changed = false, declare = false;
    // The words before in this statement, the last in the lowest byte (Kw_Word; 0: none yet).
    uint32_t before_words = 0;
    for (size_t i = 0; i < n;) {
        const size_t w = std::min<size_t>(64, n - i);
        const Kw_Bits win = Kw_Classify<Wide>(p + i, w, readable, bytes);
        size_t next = i + w;  // where the next window starts
        // The first character of each run of name characters.
        uint64_t words = win.name & ~(win.name << 1);
        if (i + w < n && (win.name >> (w - 1) & 1)) {  // a run reaches the window's end: it may go on
            const unsigned last = 63u - static_cast<unsigned>(std::countl_zero(words));
            if (last == 0) {  // longer than the window: no keyword, and no number once it starts with a letter
                size_t j = i + w;
                while (j < n && Is_Ident_Char(p[j])) ++j;
                if (!(p[i] >= L'0' && p[i] <= L'9')) before_words = before_words << 8 | Kw_Other;
                i = j;
                continue;
            }
            next = i + last;
            words &= (uint64_t{1} << last) - 1;
        }
        uint64_t signs = win.sign;
        for (;;) {
            // The words before the next sign, in order.
            const uint64_t ahead = signs != 0 ? (signs & (0 - signs)) - 1 : ~uint64_t{0};
            for (uint64_t due = words & ahead; due != 0; due &= due - 1) {
                const unsigned k = static_cast<unsigned>(std::countr_zero(due));
                const size_t len = static_cast<size_t>(std::countr_zero(~(win.name >> k)));
                if (len - k_kw_min > k_kw_max - k_kw_min) {  // as long as no keyword
                    if (bytes[k] - unsigned{'0'} >= 10u) before_words = before_words << 8 | Kw_Other;
                    continue;
                }
                uint64_t lo;
                uint16_t h;
                std::memcpy(&lo, bytes + k, sizeof lo);
                std::memcpy(&h, bytes + k + 8, sizeof h);
                lo &= k_kw_table.lo_mask[len];
                const uint32_t hi = h & k_kw_table.hi_mask[len];
                const Kw_Entry& e = Find_Keyword(Fold_Lo(lo));
                if (((e.lo ^ Fold_Lo(lo)) | (e.hi ^ Fold_Hi(hi))) != 0) {  // no keyword (a number is no word either)
                    if (bytes[k] - unsigned{'0'} >= 10u) before_words = before_words << 8 | Kw_Other;
                    continue;
                }
                const bool other_case = lo != e.exact_lo || hi != e.exact_hi;
                if (other_case || e.word != Kw_Other) [[unlikely]] {
                    const size_t at = i + k;
                    // The last character other than a blank before the word: a member name follows "." or "!".
                    auto before = [&] {
                        size_t b = at;
                        while (b > 0 && Is_Blank(p[b - 1])) --b;
                        return b > 0 ? p[b - 1] : wchar_t{0};
                    };
                    if (other_case && (e.where == Kw_Any || (e.where == Kw_Option && (before_words & 0xFF) == Kw_Is_Option) ||
                                       (e.where == Kw_Compare && (before_words & 0xFFFF) == (Kw_Is_Option << 8 | Kw_Is_Compare)) ||
                                       (e.where == Kw_Declare && declare))) {
                        const wchar_t b = before();
                        size_t j = at + len;  // a named argument ("to:=1") is the procedure's word
                        while (j < n && Is_Blank(p[j])) ++j;
                        if (b != L'.' && b != L'!' && !(j + 1 < n && p[j] == L':' && p[j + 1] == L'=')) {
                            if (read && !changed) Kw_Keep_Read(*read, p, n);
                            const std::wstring_view spelling = k_kw_table.spelling[e.spelling];
                            std::copy(spelling.begin(), spelling.end(), p + at);
                            changed = true;
                        }
                    }
                    if (e.word == Kw_Is_Rem && before_words == 0) {
                        const wchar_t b = before();
                        if (b == 0 || b == L':') {
                            comment = Kw_Continues(p, n);
                            return changed;
                        }
                    }
                    if (e.word == Kw_Is_Declare) declare = true;
                }
                before_words = before_words << 8 | e.word;
            }
            if (signs == 0) break;
            words &= ~ahead;
            const unsigned k = static_cast<unsigned>(std::countr_zero(signs));
            signs &= signs - 1;
            const size_t at = i + k;
            const wchar_t c = p[at];
            if (c == L'\'') {
                comment = Kw_Continues(p, n);
                return changed;
            }
            if (c == L':') {
                if (!(at + 1 < n && p[at + 1] == L'=')) {
                    before_words = 0;
                    declare = false;
                }
                continue;
            }
            size_t end = n;  // past the string or the bracketed name
            if (c == L'"') {
                // Its closing quote among the signs of the window, a doubled one passed; else read on
                // beyond the window.
                for (uint64_t rest = signs;;) {
                    if (rest == 0) {
                        end = Kw_String_End(p, at, n);
                        break;
                    }
                    const size_t q = i + static_cast<size_t>(std::countr_zero(rest));
                    rest &= rest - 1;
                    if (p[q] != L'"') continue;
                    if (q + 1 < n && p[q + 1] == L'"') {
                        rest &= rest - 1;
                        continue;
                    }
                    end = q + 1;
                    break;
                }
            } else if (const wchar_t* q = std::wmemchr(p + at, L']', n - at)) {
                end = static_cast<size_t>(q - p) + 1;
            }
            if (end >= i + w) {
                next = end;
                break;
            }
            const uint64_t past = ~uint64_t{0} << (end - i);
            words &= past;
            signs &= past;
        }
        i = next;
    }
    return changed;
}

// Keyword_Case_Lines into `changed`, Wide as Kw_Case_Line.
template <bool Wide>
[[gnu::always_inline]] inline void Kw_Case_Lines(Code_Lines& lines, std::vector<std::pair<long, std::wstring>>& changed) {
    const wchar_t* const readable = lines.Held_End();
    bool comment = false;
    std::wstring read;
    Kw_Bytes room{};
    for (size_t i = 0, n = lines.size(); i < n; ++i) {
        const std::span<wchar_t> line = lines.Chars(i);
        if (Kw_Case_Line<Wide>(line.data(), line.size(), readable, room, comment, &read)) Kw_Put_Changed(changed, i, read);
    }
}

#if VB_SIMD(AVX2)
// The wide scans, each compiled whole for the processor's wide instructions (flattened: every call in
// it inlined, the classing of thirty-two characters too, but for the few that are not inlined anywhere).
[[gnu::target(VB_KW_WIDE), gnu::flatten]] bool Kw_Case_One_Wide(std::span<wchar_t> line, bool& comment, std::wstring* read) {
    Kw_Bytes room{};
    return Kw_Case_Line<true>(line.data(), line.size(), line.data() + line.size(), room, comment, read);
}
[[gnu::target(VB_KW_WIDE), gnu::flatten]] void Kw_Case_Lines_Wide(Code_Lines& lines,
                                                                  std::vector<std::pair<long, std::wstring>>& changed) {
    Kw_Case_Lines<true>(lines, changed);
}
#endif

}  // namespace

bool Keyword_Case(std::wstring& line, bool& comment, std::wstring* read) {
    return Keyword_Case(std::span<wchar_t>(line.data(), line.size()), comment, read);
}

bool Keyword_Case(std::span<wchar_t> line, bool& comment, std::wstring* read) {
#if VB_SIMD(AVX2)
    if (Kw_Wide()) return Kw_Case_One_Wide(line, comment, read);
#endif
    Kw_Bytes room{};
    return Kw_Case_Line<false>(line.data(), line.size(), line.data() + line.size(), room, comment, read);
}

std::vector<std::pair<long, std::wstring>> Keyword_Case_Lines(Code_Lines& lines) {
    std::vector<std::pair<long, std::wstring>> changed;
#if VB_SIMD(AVX2)
    if (Kw_Wide()) {
        Kw_Case_Lines_Wide(lines, changed);
        return changed;
    }
#endif
    Kw_Case_Lines<false>(lines, changed);
    return changed;
}

bool In_Comment(const Code_Lines& lines, long line) {
    long first = line;
    while (first > 1 && Continues(lines[static_cast<size_t>(first - 2)])) --first;
    bool comment = false;
    for (long l = first; l < line; ++l) {
        std::wstring copy(lines[static_cast<size_t>(l - 1)]);
        Keyword_Case(copy, comment);
    }
    return comment;
}

bool Parse_Header(std::wstring_view text, std::wstring& name, vbext_ProcKind& kind) {
    std::wstring_view v;
    if (!Head_Of(Trim_View(text), text.data() + text.size(), v, kind)) return false;
    name.assign(v);
    return true;
}

std::vector<std::wstring_view> Declared_Names(std::wstring_view text) {
    std::vector<std::wstring_view> out;
    size_t i = 0;
    auto blanks = [&] {
        while (i < text.size() && Is_Blank(text[i])) ++i;
    };
    // The next word (a name, or a keyword) and the blanks after it; a bracketed name without its brackets.
    auto word = [&]() -> std::wstring_view {
        blanks();
        size_t b = i;
        if (i < text.size() && text[i] == L'[') {
            const size_t e = text.find(L']', i);
            if (e == std::wstring_view::npos) return {};
            i = e + 1;
            blanks();
            return text.substr(b + 1, e - b - 1);
        }
        while (i < text.size() && Is_Ident_Char(text[i])) ++i;
        const std::wstring_view w = text.substr(b, i - b);
        blanks();
        return w;
    };
    auto is = [](std::wstring_view w, std::wstring_view key) { return Eq_Name(w, key); };
    std::wstring_view w = word();
    bool event = false;
    if (is(w, L"Public"sv) || is(w, L"Private"sv) || is(w, L"Global"sv)) {
        const size_t after = i;
        w = word();
        event = is(w, L"Event"sv);
        if (!event && !is(w, L"WithEvents"sv)) i = after;  // a variable's name
    } else if (is(w, L"Dim"sv) || is(w, L"Static"sv)) {
    } else if (is(w, L"Event"sv)) {
        event = true;
    } else {
        return out;
    }
    for (;;) {
        w = word();
        if (!event && is(w, L"WithEvents"sv)) w = word();
        if (w.empty() || is(w, L"As"sv)) {
            out.emplace_back();  // a name typed away: its place stays, empty
        } else {
            // A keyword where a name stands (Declare, Type, Enum, Const, Sub ...) begins another
            // statement: a name is followed by nothing, "As", a type character, a bound list or a comma.
            if (out.empty()) {
                size_t e = i;
                while (e < text.size() && Is_Ident_Char(text[e])) ++e;
                if (e > i && !Eq_Name(text.substr(i, e - i), L"As"sv)) return {};
            }
            out.push_back(w);
        }
        if (event) return out;
        // On to the comma of the next name, past a type, a bound list and strings.
        int depth = 0;
        bool in_string = false;
        for (; i < text.size(); ++i) {
            const wchar_t c = text[i];
            if (in_string) {
                in_string = c != L'"';
            } else if (c == L'"') {
                in_string = true;
            } else if (c == L'(') {
                ++depth;
            } else if (c == L')') {
                --depth;
            } else if ((c == L',' && depth == 0) || c == L'\'' || c == L':') {
                break;
            }
        }
        if (i >= text.size() || text[i] != L',') return out;
        ++i;
    }
}

bool Is_Proc_End(std::wstring_view text) { return End_Of(Trim_View(text), text.data() + text.size()); }

namespace {

// What the first character of a line (after its indent) tells the procedure scan: most lines are
// settled by it.
enum Lead_Cls : unsigned char {
    Lead_Code,     // a statement that neither begins nor ends a procedure
    Lead_Comment,  // ' or R: may be a comment ("Rem"), which leaves the declarations part where it was
    Lead_Head,     // P, F or S: may begin a header (Public, Private, Friend, Static, Sub, Function, Property)
    Lead_End,      // E: may be "End Sub", "End Function" or "End Property"
};
constexpr std::array<Lead_Cls, 128> Make_Lead_Cls() {
    std::array<Lead_Cls, 128> t{};
    for (const char c : {'P', 'F', 'S'}) t[static_cast<size_t>(c)] = t[static_cast<size_t>(c + 32)] = Lead_Head;
    t['E'] = t['e'] = Lead_End;
    t['R'] = t['r'] = t['\''] = Lead_Comment;
    return t;
}
constexpr std::array<Lead_Cls, 128> k_lead_cls = Make_Lead_Cls();
inline Lead_Cls Lead_Of(wchar_t c) { return static_cast<unsigned>(c) < 128u ? k_lead_cls[static_cast<size_t>(c)] : Lead_Code; }

// Where the first character other than a blank stands in a line whose last character is no blank
// (so that one does): sixteen characters a step where they may be read (up to `readable`).
[[gnu::always_inline]] inline size_t Indent_Of(const wchar_t* s, const wchar_t* readable) {
    if (!Is_Blank(s[0])) return 0;
#if VB_SIMD(SSE2)
    static_assert(sizeof(wchar_t) == 4);
    if (readable - s >= 16) {
        // To 16 bits with signed saturation, then to 8 with signed saturation: only a blank or a
        // tab stays 0x20 or 0x09.
        const auto* q = reinterpret_cast<const __m128i*>(s);
        const __m128i v = _mm_packs_epi16(_mm_packs_epi32(_mm_loadu_si128(q), _mm_loadu_si128(q + 1)),
                                          _mm_packs_epi32(_mm_loadu_si128(q + 2), _mm_loadu_si128(q + 3)));
        const unsigned m = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\t')))));
        if (m != 0xFFFFu) return static_cast<size_t>(__builtin_ctz(~m));
    }
#else
    (void)readable;
#endif
    size_t b = 1;
    while (Is_Blank(s[b])) ++b;
    return b;
}

// Whether the line from `from` on (line `from` continuing) joins lines of at least two characters
// each up to its last: then a line continues the logical line exactly when it ends in " _" itself,
// and `last` is set to the index of the last line (0-based). False when a shorter line is met, whose
// continuing depends on the lines before it.
bool Skip_Continued(const Code_Lines& lines, size_t from, size_t n, size_t& last) {
    size_t i = from;
    while (i + 1 < n) {
        const std::wstring_view next = lines[i + 1];
        size_t e = next.size();
        while (e > 0 && Is_Blank(next[e - 1])) --e;
        if (e < 2) return false;
        ++i;
        if (next[e - 1] != L'_' || !Is_Blank(next[e - 2])) break;
    }
    last = i;
    return true;
}

// The logical line that begins at line i - 1, whose last character is a blank or "_", without its
// blanks at either end (empty when blank); i is set past its last line. A line ending in " _"
// continues on the next: its lines are joined in `joined`, up to whose end `readable` is then set.
[[gnu::noinline]] std::wstring_view Trimmed_Line(const Code_Lines& lines, size_t& i, std::wstring& joined, const wchar_t*& readable) {
    const size_t n = lines.size();
    const std::wstring_view line = lines[i - 1];
    size_t e = line.size();
    while (e > 0 && Is_Blank(line[e - 1])) --e;
    const size_t b = Skip_Indent(line.data(), 0, e);
    if (e < 2 || line[e - 1] != L'_' || !Is_Blank(line[e - 2])) return line.substr(b, e - b);
    // A statement whose first character settles it is passed over without joining its lines (that
    // character stays first in the joined line unless it is the "_").
    size_t last = 0;
    if (b + 1 < e && Lead_Of(line[b]) == Lead_Code && Skip_Continued(lines, i - 1, n, last)) {
        i = last + 1;
        return line.substr(b, 1);
    }
    joined.assign(line);
    while (Continues(joined) && i < n) {
        while (Is_Blank(joined.back())) joined.pop_back();
        joined.pop_back();  // the "_"
        joined += lines[i++];
    }
    readable = joined.data() + joined.size();
    return Trim_View(joined);
}

// May_Head on the key of a line's first eight characters.
[[gnu::always_inline]] inline bool May_Head_Key(uint64_t k, bool& may_end) {
    may_end = false;
    if (const uint64_t four = k & 0xFFFFFFFFu; four == Key_Of("end ") || four == Key_Of("end\t")) {
        const uint64_t next = k >> 32 & 0xFFFFu;  // the next word's first two letters, or a blank first
        may_end = next == Key_Of("su") || next == Key_Of("fu") || next == Key_Of("pr") || (next & 0xFFu) == Key_Of(" ") ||
                  (next & 0xFFu) == Key_Of("\t");
    }
    const uint64_t two = k & 0xFFFFu;
    return two == Key_Of("pu") || two == Key_Of("pr") || two == Key_Of("fu") || two == Key_Of("fr") || two == Key_Of("st") ||
           two == Key_Of("su");
}

// Whether the logical line t may be a header (Public, Private, Friend, Static, Sub, Function,
// Property), and in may_end whether it may be an End line (End then Sub, Function or Property: End
// If, End With ... are not), by its first letters folded as keys are: eight characters read at once
// where they may be read (up to `readable`), those past t's end too (Head_Of and End_Of read t).
[[gnu::always_inline]] inline bool May_Head(std::wstring_view t, const wchar_t* readable, bool& may_end) {
    uint64_t k = 0;
#if VB_SIMD(SSE2)
    if (readable - t.data() >= 8) {
        k = Fold_8(Read_8(t.data()));
    } else
#endif
    {
        (void)readable;
        for (size_t i = 0; i < 8 && i < t.size(); ++i) {
            const uint32_t c = static_cast<uint32_t>(t[i]);
            k |= uint64_t{c < 0x80u ? (c | 0x20u) : 0xFFu} << (8 * i);
        }
    }
    return May_Head_Key(k, may_end);
}

// The logical line that begins at line i, from its first character other than a blank (empty when
// blank); i is set past its last line. `readable` is set to where what holds it may be read up to:
// `held`, the end of the module's text, or the end of `joined`.
[[gnu::always_inline]] inline std::wstring_view Proc_Scan_Line(const Code_Lines& lines, size_t& i, const wchar_t* held,
                                                               const wchar_t*& readable, std::wstring& joined) {
    const std::wstring_view line = lines[i++];
    readable = held;
    // Most lines end in a character that is neither a blank nor "_": they have no blanks to trim at
    // their end and do not continue.
    const wchar_t* const p = line.data();
    const size_t len = line.size();
    if (len == 0) return {};
    if (!Is_Blank(p[len - 1]) && p[len - 1] != L'_') [[likely]] {
        const size_t b = Indent_Of(p, held);
        return {p + b, len - b};
    }
    return Trimmed_Line(lines, i, joined, readable);
}

// The last characters that have a line read whole: a blank or "_" (it may go on on the next line, or
// have blanks to trim).
constexpr std::array<bool, 128> Make_Tail_Cls() {
    std::array<bool, 128> t{};
    t[' '] = t['\t'] = t['_'] = true;
    return t;
}
constexpr std::array<bool, 128> k_tail_cls = Make_Tail_Cls();

// The packed characters (U: a byte or two each) of a module whose lines are lent out wide: below the
// first header, most lines are passed over by their last character and their first letters after
// the indent, read there (the indent sixteen bytes a step) without the wide text.
template <class U>
struct Packed_Lines {
    const U* data = nullptr;
    const U* end = nullptr;  // where the packed buffer ends: a step may read up to it
    const Code_Lines::Span* spans = nullptr;

    // The first line from i on (n when none) that the procedure scan below the first header reads:
    // one whose last character is a blank or "_", or whose first letters after its indent may begin a
    // header or an End line (as May_Head reads them). Any other is a statement or comment of one line
    // that leaves the procedure table as it is.
    size_t Next_Read(size_t i, size_t n) const {
        for (; i < n; ++i) {
            const Code_Lines::Span s = spans[i];
            if (s.len == 0) continue;
            const U* const p = data + s.at;
            const unsigned last = p[s.len - 1];
            if (last < 128u && k_tail_cls[last]) return i;
            const size_t b = p[0] == ' ' || p[0] == '\t' ? Indent(p) : 0;
            const unsigned c = p[b];
            if (c >= 128u || k_lead_cls[c] < Lead_Head) continue;
            bool may_end;
            if (May_Head_Key(Key_8(p + b, s.len - b), may_end) || may_end) return i;
        }
        return n;
    }
    // Where the first character other than a blank stands in a line that begins with a blank and
    // whose last character is none.
    [[gnu::always_inline]] size_t Indent(const U* p) const {
        size_t b = 1;
#if VB_SIMD(SSE2)
        constexpr size_t step = 16 / sizeof(U);
        for (b = 0; static_cast<size_t>(end - p) - b >= step; b += step) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + b));
            __m128i blank;
            if constexpr (sizeof(U) == 1) blank = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\t')));
            else blank = _mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16(' ')), _mm_cmpeq_epi16(v, _mm_set1_epi16('\t')));
            const unsigned m = static_cast<unsigned>(_mm_movemask_epi8(blank));
            if (m != 0xFFFFu) return b + static_cast<size_t>(__builtin_ctz(~m)) / sizeof(U);
        }
#endif
        while (p[b] == ' ' || p[b] == '\t') ++b;
        return b;
    }
    // The key of the eight characters at p (n of them in the line) as May_Head folds them: a
    // character from U+0080 on folds to no letter. Those past the line's end are read where they may
    // be (up to `end`), as May_Head reads them: it only passes a line on to the reading of the line.
    [[gnu::always_inline]] uint64_t Key_8(const U* p, size_t n) const {
#if VB_SIMD(SSE2)
        if (end - p >= 8) {
            if constexpr (sizeof(U) == 1) {
                uint64_t k;
                std::memcpy(&k, p, sizeof k);
                return k | 0x2020202020202020ull;
            } else {
                // To bytes with signed saturation: a character from U+0080 on becomes 0x80 or more,
                // or 0 from U+8000 on, which folds to a blank: a line is then passed on, never held back.
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                return static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_packus_epi16(v, v))) | 0x2020202020202020ull;
            }
        }
#endif
        uint64_t k = 0;
        for (size_t i = 0; i < 8 && i < n; ++i) {
            const unsigned c = p[i];
            k |= uint64_t{c < 0x80u ? (c | 0x20u) : 0xFFu} << (8 * i);
        }
        return k;
    }
};

// The packed lines where the module's are lent out (held packed, a byte or two a character, and wide
// at once); none (data null) otherwise.
template <class U>
Packed_Lines<U> Packed_Of(const Code_Lines& lines) {
    Packed_Lines<U> q;
    if (lines.Packed() || lines.Packed_Width() != sizeof(U) || lines.Packed_Data() == nullptr) return q;
    q.data = reinterpret_cast<const U*>(lines.Packed_Data());
    q.end = q.data + lines.Packed_Chars();
    q.spans = lines.Spans();
    return q;
}

void Add_Proc(Scan_Result& r, std::wstring_view name, vbext_ProcKind kind, long start, long body) {
    r.procs.push_back(Scan_Proc{static_cast<uint32_t>(r.names.size()), static_cast<uint32_t>(name.size()), kind, start, body, 0});
    r.names += name;
}

}  // namespace

namespace {

// Scan_Procs, below the first header with the lines' packed characters where they are lent out
// (U a byte or two; wchar_t: none).
template <class U>
Scan_Result Scan_Procs_Of(const Code_Lines& lines, const Packed_Lines<U>& packed) {
    Scan_Result r;
    r.procs.reserve(16);  // most modules hold a few procedures: one allocation each for them and their names
    r.names.reserve(256);
    const size_t n = lines.size();
    const wchar_t* const held = lines.Held_End();
    const wchar_t* readable = held;
    std::wstring joined;

    // The declarations part: up to the last code line above the first header (comments and blank
    // lines above a header belong to its procedure).
    long last_code = 0, last_nonblank = 0;
    size_t i = 0;
    while (i < n) {
        const long first = static_cast<long>(i) + 1;
        const std::wstring_view t = Proc_Scan_Line(lines, i, held, readable, joined);
        if (t.empty()) continue;
        const long last = static_cast<long>(i);
        last_nonblank = last;
        const Lead_Cls lead = Lead_Of(t.front());
        if (lead == Lead_Code) {
            last_code = last;
        } else if (lead == Lead_Comment) {
            if (!Is_Comment(t)) last_code = last;
        } else {
            bool may_end;
            std::wstring_view name;
            vbext_ProcKind kind;
            if (May_Head(t, readable, may_end) && Head_Of(t, readable, name, kind)) {
                Add_Proc(r, name, kind, last_code + 1, first);
                break;
            }
            last_code = last;
        }
    }
    if (r.procs.empty()) {
        r.decl_lines = last_nonblank;
        return r;
    }
    r.decl_lines = last_code;

    // The procedures: each from the line below the End line of the one before it (or, where that has
    // none, from its own header) to its End line; the last takes the lines below it.
    bool open = true;  // inside a procedure whose End was not seen yet
    long prev_end = 0;
    while (i < n) {
        if constexpr (!std::is_same_v<U, wchar_t>) {
            i = packed.Next_Read(i, n);
            if (i == n) break;
        }
        const long first = static_cast<long>(i) + 1;
        const std::wstring_view t = Proc_Scan_Line(lines, i, held, readable, joined);
        if (t.empty() || Lead_Of(t.front()) < Lead_Head) [[likely]]
            continue;
        bool may_end;
        std::wstring_view name;
        vbext_ProcKind kind;
        if (May_Head(t, readable, may_end) && Head_Of(t, readable, name, kind)) {
            if (open) {  // no End line: the open procedure ends above this header
                r.procs.back().count = first - r.procs.back().start;
                prev_end = first - 1;
            }
            Add_Proc(r, name, kind, prev_end + 1, first);
            open = true;
        } else if (open && may_end && End_Of(t, readable)) {
            open = false;
            prev_end = static_cast<long>(i);
            r.procs.back().count = prev_end - r.procs.back().start + 1;
        }
    }
    r.procs.back().count = static_cast<long>(n) - r.procs.back().start + 1;
    return r;
}

}  // namespace

Scan_Result Scan_Procs(const Code_Lines& lines) {
    if (const auto q = Packed_Of<uint8_t>(lines); q.data) return Scan_Procs_Of(lines, q);
    if (const auto q = Packed_Of<uint16_t>(lines); q.data) return Scan_Procs_Of(lines, q);
    return Scan_Procs_Of(lines, Packed_Lines<wchar_t>{});
}

// towlower with ASCII answered in place: nearly every character of code is ASCII.
inline wchar_t Low_Chr(wchar_t c) {
    if (c < 128) return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c;
    return static_cast<wchar_t>(std::towlower(c));
}

bool Find_In_Line(std::wstring_view text, std::wstring_view target, long from, long to, bool whole_word,
                  bool match_case, bool pattern, Find_Hit& hit) {
    if (from < 0) from = 0;
    if (to > static_cast<long>(text.size())) to = static_cast<long>(text.size());
    auto word_ok = [&](long pos, long len) {
        if (!whole_word) return true;
        bool before = pos == 0 || !Is_Ident_Char(text[static_cast<size_t>(pos - 1)]);
        bool after = pos + len >= static_cast<long>(text.size()) || !Is_Ident_Char(text[static_cast<size_t>(pos + len)]);
        return before && after;
    };
    if (pattern) {
        std::wstring pat = match_case ? std::wstring(target) : vb::UCase(target);
        for (long s = from; s < to; ++s) {
            for (long e = s + 1; e <= to; ++e) {
                std::wstring part(text.substr(static_cast<size_t>(s), static_cast<size_t>(e - s)));
                if (!match_case) part = vb::UCase(part);
                if (vb::Like(part, pat) && word_ok(s, e - s)) {
                    hit = Find_Hit{s, e - s};
                    return true;
                }
            }
        }
        return false;
    }
    const long len = static_cast<long>(target.size());
    // Where the target starts with an ASCII character, a start is that character, its other case
    // or a character beyond ASCII (which may lower to it): the rest are passed over four at a time.
    const wchar_t b0 = len > 0 ? target[0] : 0, l0 = match_case ? b0 : Low_Chr(b0);
    const wchar_t u0 = !match_case && l0 >= L'a' && l0 <= L'z' ? static_cast<wchar_t>(l0 - 32) : l0;
    const bool skip = len > 0 && b0 < 128 && l0 < 128;
#if VB_SIMD(SSE2)
    static_assert(sizeof(wchar_t) == 4);
    const __m128i v_b = _mm_set1_epi32(static_cast<int>(b0)), v_l = _mm_set1_epi32(static_cast<int>(l0));
    const __m128i v_u = _mm_set1_epi32(static_cast<int>(u0)), v_127 = _mm_set1_epi32(127);
#endif
    for (long s = from; s + len <= to; ++s) {
        if (skip) {
#if VB_SIMD(SSE2)
            for (; s + 3 + len <= to; s += 4) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + s));
                const __m128i hit4 = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi32(v, v_b), _mm_cmpeq_epi32(v, v_l)),
                                                  _mm_or_si128(_mm_cmpeq_epi32(v, v_u), _mm_cmpgt_epi32(v, v_127)));
                if (const int m = _mm_movemask_ps(_mm_castsi128_ps(hit4))) {
                    s += __builtin_ctz(static_cast<unsigned>(m));
                    break;
                }
            }
#else
            for (; s + len <= to; ++s) {
                const wchar_t c = text[static_cast<size_t>(s)];
                if (c == b0 || c == l0 || c == u0 || c > 127) break;
            }
#endif
            if (s + len > to) break;
        }
        bool eq = true;
        for (long k = 0; k < len && eq; ++k) {
            wchar_t a = text[static_cast<size_t>(s + k)], b = target[static_cast<size_t>(k)];
            eq = a == b || (!match_case && Low_Chr(a) == Low_Chr(b));
        }
        if (eq && word_ok(s, len)) {
            hit = Find_Hit{s, len};
            return true;
        }
    }
    return false;
}

}  // namespace vbe
