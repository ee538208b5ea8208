#include "platform/vbe/Code_Scan.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "runtime/Vb_Str.h"

namespace vbe {

using namespace std::literals;

namespace {

constexpr wchar_t Fold(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c; }

bool Is_Blank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Where the first character other than a blank stands in s[b, e): an indent of blanks is read four
// characters at a time.
size_t Skip_Indent(const wchar_t* s, size_t b, size_t e) {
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

// Takes the next word (up to a blank or "(") off the front of s.
std::wstring_view Next_Word(std::wstring_view& s) {
    size_t i = 0;
    while (i < s.size() && !Is_Blank(s[i]) && s[i] != L'(') ++i;
    std::wstring_view w = s.substr(0, i);
    s = s.substr(i);
    while (!s.empty() && Is_Blank(s.front())) s.remove_prefix(1);
    return w;
}

bool Is_Comment(std::wstring_view trimmed) {
    if (!trimmed.empty() && trimmed.front() == L'\'') return true;
    return trimmed.size() >= 3 && Eq_Name(trimmed.substr(0, 3), L"Rem"sv) &&
           (trimmed.size() == 3 || Is_Blank(trimmed[3]));
}

}  // namespace

bool Continues(std::wstring_view line) {
    std::wstring_view t = line;
    while (!t.empty() && Is_Blank(t.back())) t.remove_suffix(1);
    return t.size() >= 2 && t.back() == L'_' && Is_Blank(t[t.size() - 2]);
}

bool Is_Plain_Line(std::wstring_view line) {
    if (Continues(line)) return false;
    std::wstring name;
    vbext_ProcKind kind;
    return !Parse_Header(line, name, kind) && !Is_Proc_End(line);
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

// A word as the keyword table knows it: the low six bits of each letter, the first letter highest
// (six bits hold an ASCII letter and its case: "A" 1, "a" 33); 0 for a word that holds anything but
// ASCII letters or is longer than any keyword. Its folded form clears the case bits, so a word is a
// keyword's when the folded forms match and is in the keyword's case when the whole keys do.
constexpr size_t k_kw_max = 10;  // the longest keyword
constexpr uint64_t Make_Case_Bits() {
    uint64_t bits = 0;
    for (size_t i = 0; i < k_kw_max; ++i) bits |= uint64_t{0x20} << (6 * i);
    return bits;
}
constexpr uint64_t k_case_bits = Make_Case_Bits();
constexpr uint64_t Fold_Key(uint64_t key) { return key & ~k_case_bits; }
constexpr uint64_t Key_Of(std::wstring_view w) {
    uint64_t key = 0;
    if (w.size() > k_kw_max) return 0;
    for (wchar_t c : w) {
        const unsigned low = static_cast<unsigned>(c) | 0x20u;
        if (low - L'a' >= 26u) return 0;
        key = key << 6 | (static_cast<unsigned>(c) & 0x3Fu);
    }
    return key;
}

// Where a keyword is one: anywhere, behind "Option", behind "Option Compare", in a Declare statement.
enum Kw_Where : uint8_t { Kw_Any, Kw_Option, Kw_Compare, Kw_Declare };
struct Kw_Entry {
    uint64_t key = 0;  // the folded key; 0: an empty slot
    uint64_t cased = 0;  // the key of the keyword as written
    uint8_t where = Kw_Any;
    std::wstring_view spelling;
};
// Open addressing, keyed by the folded key: 256 slots for about a hundred words keeps the probes short.
constexpr size_t k_kw_slots = 256;
constexpr size_t Kw_Slot(uint64_t key) { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 56); }
struct Kw_Table {
    std::array<Kw_Entry, k_kw_slots> slot{};
    bool ok = true;  // every word fits a key and none is there twice
};
constexpr Kw_Table Make_Kw_Table() {
    Kw_Table t;
    auto add = [&t](std::wstring_view w, uint8_t where) {
        const uint64_t cased = Key_Of(w), key = Fold_Key(cased);
        if (key == 0) t.ok = false;
        size_t i = Kw_Slot(key);
        while (t.slot[i].key != 0) {
            if (t.slot[i].key == key) t.ok = false;
            i = (i + 1) % k_kw_slots;
        }
        t.slot[i] = Kw_Entry{key, cased, where, w};
    };
    for (std::wstring_view w : k_keywords) add(w, Kw_Any);
    for (std::wstring_view w : k_option_words) add(w, Kw_Option);
    for (std::wstring_view w : k_compare_words) add(w, Kw_Compare);
    for (std::wstring_view w : k_declare_words) add(w, Kw_Declare);
    return t;
}
constexpr Kw_Table k_kw_table = Make_Kw_Table();
static_assert(k_kw_table.ok, "every keyword is ASCII letters, at most k_kw_max long, and listed once");

const Kw_Entry* Find_Keyword(uint64_t key) {
    for (size_t i = Kw_Slot(key);; i = (i + 1) % k_kw_slots) {
        const Kw_Entry& e = k_kw_table.slot[i];
        if (e.key == key) return &e;
        if (e.key == 0) return nullptr;
    }
}

constexpr uint64_t k_key_option = Fold_Key(Key_Of(L"Option"sv)), k_key_compare = Fold_Key(Key_Of(L"Compare"sv)),
                   k_key_declare = Fold_Key(Key_Of(L"Declare"sv)), k_key_rem = Fold_Key(Key_Of(L"Rem"sv));

}  // namespace

bool Keyword_Case(std::wstring& line, bool& comment, std::wstring* read) {
    return Keyword_Case(std::span<wchar_t>(line.data(), line.size()), comment, read);
}

bool Keyword_Case(std::span<wchar_t> line, bool& comment, std::wstring* read) {
    wchar_t* const p = line.data();
    const size_t n = line.size();
    const std::wstring_view text(p, n);
    const bool continued_comment = comment;
    comment = false;
    if (continued_comment) {
        comment = Continues(text);
        return false;
    }
    bool changed = false;
    // The two words before in this statement, by folded key (0 for a word that is no keyword's), and
    // whether there was one.
    uint64_t prev = 0, prev2 = 0;
    bool any_prev = false, declare = false;
    wchar_t before = 0;  // the last sign that was not a blank
    size_t i = 0;
    while (i < n) {
        const wchar_t c = p[i];
        if (c == L' ') {  // most blanks are spaces: passed before the character is classed
            ++i;
            continue;
        }
        const Chr_Cls cls = Cls_Of(c);
        if (cls == Cls_Blk) {
            ++i;
            continue;
        }
        if (cls == Cls_Idn) {
            // A word: its key is built as it is read; a character that no keyword holds spoils it.
            uint64_t cased = 0;
            bool letters = true;
            size_t j = i;
            for (; j < n; ++j) {
                const unsigned d = static_cast<unsigned>(p[j]), low = d | 0x20u;
                if (low - L'a' < 26u) {  // no character from U+0080 on passes
                    cased = cased << 6 | (d & 0x3Fu);
                    continue;
                }
                if (d <= 0x7F && k_chr_cls[d] < Cls_Dig) break;
                letters = false;
            }
            if (!letters || j - i > k_kw_max) cased = 0;
            const uint64_t key = Fold_Key(cased);
            const bool member = before == L'.' || before == L'!';
            if (key != 0 && !member) {
                const Kw_Entry* e = Find_Keyword(key);
                if (e && e->cased != cased &&
                    (e->where == Kw_Any || (e->where == Kw_Option && prev == k_key_option) ||
                     (e->where == Kw_Compare && prev == k_key_compare && prev2 == k_key_option) ||
                     (e->where == Kw_Declare && declare))) {
                    size_t k = j;  // a named argument ("to:=1") is the procedure's word
                    while (k < n && Is_Blank(p[k])) ++k;
                    if (!(k + 1 < n && p[k] == L':' && p[k + 1] == L'=')) {
                        if (read && !changed) read->assign(text);
                        std::copy(e->spelling.begin(), e->spelling.end(), p + i);
                        changed = true;
                    }
                }
            }
            if (key == k_key_rem && !member && !any_prev && (before == 0 || before == L':')) {
                comment = Continues(text);
                return changed;
            }
            if (key == k_key_declare) declare = true;
            prev2 = prev;
            prev = key;
            any_prev = true;
            before = p[j - 1];
            i = j;
            continue;
        }
        if (cls == Cls_Apo) {
            comment = Continues(text);
            return changed;
        }
        if (cls == Cls_Quo) {
            // To the closing quote; a doubled quote stands inside the string.
            size_t j = i + 1;
            for (;;) {
                const wchar_t* q = j < n ? std::wmemchr(p + j, L'"', n - j) : nullptr;
                if (!q) {
                    j = n;
                    break;
                }
                j = static_cast<size_t>(q - p);
                if (j + 1 < n && p[j + 1] == L'"') {
                    j += 2;
                    continue;
                }
                break;
            }
            i = j + 1;
            before = L'"';
            continue;
        }
        if (cls == Cls_Brk) {
            const wchar_t* q = std::wmemchr(p + i, L']', n - i);
            i = q ? static_cast<size_t>(q - p) + 1 : n;
            before = L']';
            continue;
        }
        if (c == L':' && !(i + 1 < n && p[i + 1] == L'=')) {
            prev = prev2 = 0;
            any_prev = declare = false;
        }
        size_t j = i + 1;
        if (cls == Cls_Dig)
            while (j < n && Is_Ident_Char(p[j])) ++j;
        before = p[j - 1];
        i = j;
    }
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
    std::wstring_view s = Trim_View(text);
    std::wstring_view w = Next_Word(s);
    if (Eq_Name(w, L"Public"sv) || Eq_Name(w, L"Private"sv) || Eq_Name(w, L"Friend"sv)) w = Next_Word(s);
    if (Eq_Name(w, L"Static"sv)) w = Next_Word(s);
    if (Eq_Name(w, L"Sub"sv) || Eq_Name(w, L"Function"sv)) {
        kind = vbext_pk_Proc;
    } else if (Eq_Name(w, L"Property"sv)) {
        std::wstring_view k = Next_Word(s);
        if (Eq_Name(k, L"Get"sv))
            kind = vbext_pk_Get;
        else if (Eq_Name(k, L"Let"sv))
            kind = vbext_pk_Let;
        else if (Eq_Name(k, L"Set"sv))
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
    name.assign(s.substr(0, i));
    return true;
}

bool Is_Proc_End(std::wstring_view text) {
    std::wstring_view s = Trim_View(text);
    std::wstring_view w = Next_Word(s);
    if (!Eq_Name(w, L"End"sv)) return false;
    size_t i = 0;
    while (i < s.size() && Is_Ident_Char(s[i])) ++i;
    std::wstring_view k = s.substr(0, i);
    if (!Eq_Name(k, L"Sub"sv) && !Eq_Name(k, L"Function"sv) && !Eq_Name(k, L"Property"sv)) return false;
    std::wstring_view rest = Trim_View(s.substr(i));
    return rest.empty() || rest.front() == L':' || rest.front() == L'\'';
}

Scan_Result Scan_Procs(const Code_Lines& lines) {
    Scan_Result r;
    const long n = static_cast<long>(lines.size());
    long last_code = 0;      // last code line above the first header
    long last_nonblank = 0;  // for a module without procedures
    bool open = false;       // inside a procedure whose End was not seen yet
    long prev_end = 0;       // End line of the previous procedure
    std::wstring joined;
    for (long i = 0; i < n;) {
        const long first = i + 1;
        const std::wstring_view line = lines[static_cast<size_t>(i)];
        // The line without its blanks at either end, found in one pass; a line ending in " _"
        // continues on the next.
        size_t b = 0, e = line.size();
        while (e > 0 && Is_Blank(line[e - 1])) --e;
        b = Skip_Indent(line.data(), b, e);
        std::wstring_view t = line.substr(b, e - b);
        if (e >= 2 && line[e - 1] == L'_' && Is_Blank(line[e - 2])) {
            joined.assign(line);
            while (Continues(joined) && i + 1 < n) {
                while (Is_Blank(joined.back())) joined.pop_back();
                joined.pop_back();  // the "_"
                joined += lines[static_cast<size_t>(++i)];
            }
            t = Trim_View(joined);
        }
        const long last = ++i;  // last physical line of this logical line, 1-based
        if (t.empty()) continue;
        last_nonblank = last;
        if (Is_Comment(t)) continue;
        std::wstring name;
        vbext_ProcKind kind;
        // Headers begin with Public, Private, Friend, Static, Sub, Function or Property, End lines
        // with "End ": any other first two letters settle the line without reading its words.
        const wchar_t first_letter = Fold(t.front());
        const wchar_t second = t.size() > 1 ? Fold(t[1]) : L'\0';
        const bool may_head = ((first_letter == L'p' || first_letter == L'f') && (second == L'u' || second == L'r')) ||
                              (first_letter == L's' && (second == L't' || second == L'u'));
        bool may_end = first_letter == L'e' && t.size() > 4 && second == L'n' && Fold(t[2]) == L'd' && Is_Blank(t[3]);
        if (may_end) {  // "End" then Sub, Function or Property: End If, End With, End Select ... are not
            size_t k = 4;
            while (k < t.size() && Is_Blank(t[k])) ++k;
            const wchar_t a = k < t.size() ? Fold(t[k]) : L'\0', b = k + 1 < t.size() ? Fold(t[k + 1]) : L'\0';
            may_end = ((a == L's' || a == L'f') && b == L'u') || (a == L'p' && b == L'r');
        }
        if (may_head && Parse_Header(t, name, kind)) {
            if (open) {  // no End line: the open procedure ends above this header
                r.procs.back().count = first - r.procs.back().start;
                prev_end = first - 1;
            }
            long start = r.procs.empty() ? last_code + 1 : prev_end + 1;
            r.procs.push_back(Scan_Proc{std::move(name), kind, start, first, 0});
            open = true;
        } else if (open && may_end && Is_Proc_End(t)) {
            open = false;
            prev_end = last;
            r.procs.back().count = last - r.procs.back().start + 1;
        } else if (r.procs.empty()) {
            last_code = last;
        }
    }
    if (r.procs.empty()) {
        r.decl_lines = last_nonblank;
        return r;
    }
    r.decl_lines = last_code;
    r.procs.back().count = n - r.procs.back().start + 1;  // the last takes the lines below it
    return r;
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
    static_assert(sizeof(wchar_t) == 4);
    const __m128i v_b = _mm_set1_epi32(static_cast<int>(b0)), v_l = _mm_set1_epi32(static_cast<int>(l0));
    const __m128i v_u = _mm_set1_epi32(static_cast<int>(u0)), v_127 = _mm_set1_epi32(127);
    for (long s = from; s + len <= to; ++s) {
        if (skip) {
            for (; s + 3 + len <= to; s += 4) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + s));
                const __m128i hit4 = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi32(v, v_b), _mm_cmpeq_epi32(v, v_l)),
                                                  _mm_or_si128(_mm_cmpeq_epi32(v, v_u), _mm_cmpgt_epi32(v, v_127)));
                if (const int m = _mm_movemask_ps(_mm_castsi128_ps(hit4))) {
                    s += __builtin_ctz(static_cast<unsigned>(m));
                    break;
                }
            }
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
