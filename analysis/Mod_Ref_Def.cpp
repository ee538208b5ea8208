// Definition pass: reads each queued module line by line and rebuilds its entry of the store.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "analysis/Frm_GetIf.h"
#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Service.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Msg.h"
#include "runtime/Simd.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_State.h"
#include "runtime/Vb_Str.h"

namespace Mod_Ref {

using namespace std::literals;

namespace {

enum class Stm_Knd { Blank, Comment, Code };

// Where the first character other than a blank is in `s` (its size when there is none). Indents
// are runs of blanks: they are read four characters at a time where the processor can.
[[gnu::always_inline]] inline size_t Lead_Blanks(std::wstring_view s) {
    const wchar_t* const p = s.data();
    size_t i = 0;
#if VB_SIMD(SSE2)
    static_assert(sizeof(wchar_t) == 4);
    const __m128i blanks = _mm_set1_epi32(L' ');
    for (; i + 8 <= s.size(); i += 8) {  // eight a step, the two fours' answers packed to one mask
        const __m128i a = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), blanks);
        const __m128i b = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 4)), blanks);
        const int same = _mm_movemask_epi8(_mm_packs_epi32(a, b));
        if (same != 0xFFFF) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(~same))) / 2;
    }
    if (i + 4 <= s.size()) {
        const int same = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), blanks));
        if (same != 0xFFFF) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(~same))) / 4;
        i += 4;
    }
#endif
    while (i < s.size() && p[i] == L' ') ++i;
    return i;
}

// Whether `s` holds an apostrophe or a colon, read sixteen characters at a time (eight or four in a
// shorter one) where the processor can, the last block ending at its end (some characters read
// twice): a statement without either has no comment to cut and holds one statement.
[[gnu::always_inline]] inline bool Has_Apo_Or_Colon(std::wstring_view s) {
#if VB_SIMD(SSE2)
    const __m128i apo = _mm_set1_epi32(L'\''), colon = _mm_set1_epi32(L':');
    const wchar_t* const p = s.data();
    const size_t n = s.size();
    if (n >= 16) {
        // As bytes: a character past U+00FF becomes 0 or 0xFF, neither an apostrophe nor a colon.
        const auto any16 = [p](size_t at) {
            const __m128i* q = reinterpret_cast<const __m128i*>(p + at);
            const __m128i v = _mm_packus_epi16(_mm_packs_epi32(_mm_loadu_si128(q), _mm_loadu_si128(q + 1)),
                                               _mm_packs_epi32(_mm_loadu_si128(q + 2), _mm_loadu_si128(q + 3)));
            return _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\'')), _mm_cmpeq_epi8(v, _mm_set1_epi8(':')))) != 0;
        };
        for (size_t i = 0; i + 16 < n; i += 16)
            if (any16(i)) return true;
        return any16(n - 16);
    }
    const auto any = [&](size_t at) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        return _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi32(four, apo), _mm_cmpeq_epi32(four, colon))) != 0;
    };
    if (n >= 8) {  // the first eight and the last eight, each packed to sixteen bits with saturation
        const auto eight = [p](size_t at) {
            const __m128i* q = reinterpret_cast<const __m128i*>(p + at);
            return _mm_packs_epi32(_mm_loadu_si128(q), _mm_loadu_si128(q + 1));
        };
        const __m128i a = eight(0), b = eight(n - 8);
        const __m128i apo16 = _mm_set1_epi16('\''), colon16 = _mm_set1_epi16(':');
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(a, apo16), _mm_cmpeq_epi16(a, colon16)),
                                         _mm_or_si128(_mm_cmpeq_epi16(b, apo16), _mm_cmpeq_epi16(b, colon16)));
        return _mm_movemask_epi8(hit) != 0;
    }
    if (n >= 4) return any(0) || any(n - 4);
#endif
    return s.find_first_of(L"':") != std::wstring_view::npos;
}

// The lines Gat_Stm read since the count was last started: their characters, and their lengths
// hashed one after another.
struct Lin_Cnt {
    size_t Chr = 0;
    uint64_t Hsh = 0;
};
Lin_Cnt g_lin;

// Gathers the statements of lines first..last: each physical line is trimmed and appended to
// MRf_StmTxt; a text ending in " _" loses the underscore and takes the next line. For each complete
// statement on_stm(kind, physical lines) runs with MRf_StmTxt and MRf_StmLin set. A line that is a
// statement by itself (and begins with Lead, when that is not 0) is first offered to on_line(text)
// with MRf_StmLin set: when that takes it, MRf_StmTxt is not filled and on_stm does not run.
template <wchar_t Lead = 0, class F, class G>
void Gat_Stm(const vbe::CodeModule& cm, long first, long last, F&& on_stm, G&& on_line) {
    MRf_StmTxt.clear();
    if (first > last) return;
    (void)cm.Line(first), (void)cm.Line(last);  // raises for a range outside the module
    const vbe::Code_Lines& lines = cm.All_Lines();  // lines[ln - 1] is line ln
    long count = 0;
    Lin_Cnt counted = g_lin;  // counted here, and left in g_lin at the end
    for (long ln = first; ln <= last; ++ln) {
        const bool alone = MRf_StmTxt.empty();
        if (alone) MRf_StmLin = ln;
        const std::wstring_view line = lines[static_cast<size_t>(ln - 1)];
        counted.Chr += line.size();
        counted.Hsh = (counted.Hsh ^ line.size()) * 0x100000001b3ULL;
        const size_t b = Lead_Blanks(line);
        // Most lines end in a character other than a blank.
        const size_t e = b == line.size() || line.back() != L' ' ? line.size() : line.find_last_not_of(L' ') + 1;
        ++count;
        // The continuation is seen on the line itself; only a line of one character (or none)
        // needs the text gathered before it.
        if (alone && (Lead == 0 || (b < e && line[b] == Lead)) && e - b >= 2 && !(line[e - 1] == L'_' && line[e - 2] == L' ') &&
            on_line(line.substr(b, e - b))) {
            count = 0;
            continue;
        }
        if (e > b) MRf_StmTxt.append(line.data() + b, e - b);
        const bool more = e - b >= 2 ? line[e - 1] == L'_' && line[e - 2] == L' '
                                     : MRf_StmTxt.ends_with(L" _"sv);
        if (more) {
            MRf_StmTxt.pop_back();
            continue;
        }
        Stm_Knd kind = MRf_StmTxt.empty()          ? Stm_Knd::Blank
                       : MRf_StmTxt[0] == L'\'' ? Stm_Knd::Comment
                                                : Stm_Knd::Code;
        on_stm(kind, count);
        MRf_StmTxt.clear();
        count = 0;
    }
    g_lin = counted;
    MRf_StmTxt.clear();
}
template <class F>
void Gat_Stm(const vbe::CodeModule& cm, long first, long last, F&& on_stm) {
    Gat_Stm(cm, first, last, on_stm, [](std::wstring_view) { return false; });
}

void Rst_Counts() {
    MRf_CodCnt = MRf_CmtCnt = MRf_BlkCnt = 0;
    MRf_DecCnt = MRf_CurNst = MRf_MaxNst = 0;
}

void Count(Stm_Knd kind, long lines) {
    if (kind == Stm_Knd::Blank) MRf_BlkCnt += lines;
    else if (kind == Stm_Knd::Comment) MRf_CmtCnt += lines;
    else MRf_CodCnt += lines;
}

// How many characters Int::Put_Num writes for n.
size_t Num_Len(long n) {
    unsigned long u = n < 0 ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    size_t len = n < 0 ? 2 : 1;
    for (; u >= 10; u /= 10) ++len;
    return len;
}

// Copies `t` to `out` and returns the end of the copy.
wchar_t* Put_Txt(wchar_t* out, std::wstring_view t) { return std::copy(t.begin(), t.end(), out); }

std::wstring Mem_Rec(std::wstring_view kind, std::wstring_view scope, std::wstring_view sub, std::wstring_view dsc,
                     long line) {
    // The figures are written first, so that the record is made at its size and filled in one go.
    wchar_t nums[6 * 24];
    wchar_t* const nums_end = nums + 6 * 24;
    wchar_t* p = nums_end;
    const long figs[] = {MRf_MaxNst, MRf_DecCnt, MRf_BlkCnt, MRf_CmtCnt, MRf_CodCnt, line};  // from the last
    for (size_t i = 0; i < 6; ++i) {
        const long n = figs[i];
        if (i > 0) *--p = L'\t';
        if (n >= 0 && n < 10) *--p = static_cast<wchar_t>(L'0' + n);  // most counts
        else p = Int::Put_Num(p, n);
    }
    const std::wstring_view figures(p, static_cast<size_t>(nums_end - p));
    const std::wstring_view fields[] = {MRf_MemNam, MRf_MdlNam, kind, scope, sub, dsc};
    size_t len = figures.size();
    for (std::wstring_view f : fields) len += f.size() + 1;
    std::wstring rec(len, L'\t');
    wchar_t* out = rec.data();
    for (std::wstring_view f : fields) out = Put_Txt(out, f) + 1;  // the TAB is there already
    Put_Txt(out, figures);
    return rec;
}

void Add_Ctl(const std::wstring& key, std::wstring item = {}) { Mod_Service::Add_Col_Itm(MRf_CurCtl, key, std::move(item)); }

// The word of `s` that starts at `from` (up to the next blank or the end).
// Words are short: the blank is looked for here.
[[gnu::always_inline]] inline std::wstring_view Word_At(std::wstring_view s, size_t from, size_t* end = nullptr) {
    const size_t n = s.size();
    if (from > n) from = n;
    size_t e = from;
    while (e < n && s[e] != L' ') ++e;
    if (end) *end = e < n ? e : npos;
    return {s.data() + from, e - from};
}

// True when the first word of s (up to a blank or the end) is kw.
[[gnu::always_inline]] inline bool First_Is(std::wstring_view s, std::wstring_view kw) {
    if (s.size() < kw.size()) return false;
    size_t i = 0;
    if (kw.size() >= 2) {  // the first two characters at once: most words differ there
        uint64_t a, b;
        std::memcpy(&a, s.data(), sizeof a);
        std::memcpy(&b, kw.data(), sizeof b);
        if (a != b) return false;
        i = 2;
    }
    if (s.size() > kw.size() && s[kw.size()] != L' ') return false;
    for (; i < kw.size(); ++i)  // compared here: the words are short
        if (s[i] != kw[i]) return false;
    return true;
}

// True when the one-character code of a field is `c`.
bool Is_Cd(const std::wstring& field, wchar_t c) { return field.size() == 1 && field[0] == c; }

// Sets a field to a code: a one-character code over one is written in place.
[[gnu::always_inline]] inline void Put_Cd(std::wstring& field, std::wstring_view code) {
    if (field.size() == 1 && code.size() == 1) field[0] = code[0];
    else field.assign(code);
}

// Scope code of a first word; empty when the word is none of the scope words.
std::wstring_view Scope_Of(std::wstring_view w) {
    if (w == L"Private"sv) return L"2"sv;
    if (w == L"Public"sv || w == L"Global"sv) return L"1"sv;
    if (w == L"Friend"sv) return L"3"sv;
    return {};
}

// A keyword of a procedure header, whatever the case of its letters: the editor takes "function" and
// "property get" of a hand-written file for what they are.
[[gnu::always_inline]] inline bool Is_Kwd(std::wstring_view w, std::wstring_view kw) {
    if (w.size() != kw.size()) return false;
    for (size_t i = 0; i < w.size(); ++i) {
        wchar_t c = w[i];
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - 32);
        wchar_t k = kw[i];
        if (k >= L'a' && k <= L'z') k = static_cast<wchar_t>(k - 32);
        if (c != k) return false;
    }
    return true;
}

std::wstring_view Hdr_Scope_Of(std::wstring_view w) {
    if (Is_Kwd(w, L"Private"sv)) return L"2"sv;
    if (Is_Kwd(w, L"Public"sv) || Is_Kwd(w, L"Global"sv) || Is_Kwd(w, L"Static"sv)) return L"1"sv;
    if (Is_Kwd(w, L"Friend"sv)) return L"3"sv;
    return {};
}


// What an ASCII character may be in a name: 1 begin it, 2 only go on with it, 0 neither.
constexpr auto k_name_chr = [] {
    std::array<unsigned char, 128> t{};
    for (int c = 'A'; c <= 'Z'; ++c) t[c] = t[c + 32] = 1;
    t['_'] = 1;
    for (int c = '0'; c <= '9'; ++c) t[c] = 2;
    return t;
}();

// Length of the line label that begins the statement ("ErrH" of "ErrH: MsgBox x"), 0 when there is
// none: a name followed by ":" and a blank, where the name is not one of the statement words that
// stand alone before a colon.
size_t Lbl_Len(const std::wstring& s) {
    // The name runs up to the first character that cannot be part of it; a label when that is the
    // colon of the first ": ". A name begins with a letter (any character beyond ASCII counts as
    // one), and goes on with letters, digits and "_".
    const auto kind = [](wchar_t c) -> unsigned {
        if (c < 0) return 0;
        return c > 0x7F ? 1U : k_name_chr[static_cast<size_t>(c)];
    };
    if (s.empty() || kind(s[0]) != 1) return 0;
    size_t colon = 1;
    while (colon < s.size() && kind(s[colon]) != 0) ++colon;
    if (colon + 1 >= s.size() || s[colon] != L':' || s[colon + 1] != L' ') return 0;
    const std::wstring_view w = std::wstring_view(s).substr(0, colon);
    for (std::wstring_view kw : {L"Else"sv, L"End"sv, L"EndIf"sv, L"Loop"sv, L"Next"sv, L"Wend"sv, L"Do"sv, L"Stop"sv,
                                 L"Resume"sv, L"Return"sv, L"Close"sv})
        if (Is_Kwd(w, kw)) return 0;
    return colon;
}

// Where a statement first holds ": " (npos when nowhere) and the length of its line label: a label
// needs that ": ", so most statements are spared the look for one.
struct Stm_Sep {
    size_t sep;
    size_t label;
};

Stm_Sep Sep_Of(const std::wstring& s) {
    const size_t sep = s.find(L": "sv);
    return {sep, sep == npos ? 0 : Lbl_Len(s)};
}

void Chk_Mem_Prt(Stm_Sep at);
void Chk_Mem_Hdr();

// True when the procedure `name` of the module is a macro assigned to a shape: MRf_MacNms holds its
// name or "module.name" between blanks. Neither holds a blank, so each word is compared whole.
bool Is_Shp_Mac(std::wstring_view name) {
    const std::wstring_view mdl = MRf_MdlNam;
    const std::wstring_view all = MRf_MacNms;
    for (size_t blank = all.find(L' '); blank != npos;) {
        const size_t end = all.find(L' ', blank + 1);
        if (end == npos) break;  // a word counts only with a blank on each side
        const std::wstring_view w = all.substr(blank + 1, end - blank - 1);
        if (w == name) return true;
        if (w.size() == mdl.size() + 1 + name.size() && w[mdl.size()] == L'.' && w.starts_with(mdl) &&
            w.ends_with(name))
            return true;
        blank = end;
    }
    return false;
}

// The decisions and the nesting depth of the statements read, and the deepest nesting: kept apart
// from the fields of the member while a procedure's lines are read. The depth stays between 0 and the
// deepest.
struct Nst_Cnt {
    long dec, cur, max;
};

// Chk_Metrics: the decisions and the nesting of a statement, trimmed.
[[gnu::always_inline]] inline void Cnt_Blk(std::wstring_view sv, Nst_Cnt& n) {
    // The words that open or close a block are told apart by their first letter.
    const auto open = [&n] {
        if (++n.cur > n.max) n.max = n.cur;
    };
    const auto close = [&n] {
        if (--n.cur < 0) n.cur = 0;
    };
    switch (sv.empty() ? L'\0' : sv[0]) {
    case L'I':
        if (First_Is(sv, L"If"sv)) {
            ++n.dec;
            // Not a one-line If: its last word is Then.
            const size_t z = sv.size();
            if (z >= 4 && sv[z - 4] == L'T' && sv[z - 3] == L'h' && sv[z - 2] == L'e' && sv[z - 1] == L'n' &&
                (z == 4 || sv[z - 5] == L' '))
                open();
        }
        break;
    case L'W':
        if (First_Is(sv, L"While"sv)) ++n.dec, open();
        else if (First_Is(sv, L"Wend"sv)) close();
        break;
    case L'D':
        if (First_Is(sv, L"Do"sv)) ++n.dec, open();
        break;
    case L'F':
        if (First_Is(sv, L"For"sv)) ++n.dec, open();
        break;
    case L'S':
        if (First_Is(sv, L"Select"sv)) ++n.dec, open();
        break;
    case L'E':
        if (First_Is(sv, L"End"sv) && sv.size() > 4) {
            const std::wstring_view rest(sv.data() + 4, sv.size() - 4);
            if (First_Is(rest, L"Select"sv) || First_Is(rest, L"If"sv)) close();
        }
        break;
    case L'L':
        if (First_Is(sv, L"Loop"sv)) close();
        break;
    case L'N':
        if (First_Is(sv, L"Next"sv)) close();
        break;
    default:
        break;
    }
}

// The statement trimmed where it is not: only the text after a line label may begin with a blank.
[[gnu::always_inline]] inline std::wstring_view Trm_Stm(std::wstring_view s) {
    return s.empty() || (s.front() != L' ' && s.back() != L' ') ? s : Int::Trim_View(s);
}

// The numbers below a hundred as two digits.
constexpr auto k_two_digits = [] {
    std::array<std::array<wchar_t, 2>, 100> t{};
    for (size_t n = 0; n < 100; ++n) t[n] = {static_cast<wchar_t>(L'0' + n / 10), static_cast<wchar_t>(L'0' + n % 10)};
    return t;
}();

// Whether a Case clause may call a function, so that the reference pass must read it: a name with
// an opening parenthesis right after it, outside string literals ("Case Objects.InstanceOfIList(v)",
// "Case Is > Limit(1)", "Case 1 To Count()"). A clause of literals and names alone says nothing the
// pass records, and stays out of the statement text.
bool Cas_Cal(std::wstring_view statement) {
    const auto name_chr = [](wchar_t p) {
        return p == L'_' || (p >= L'0' && p <= L'9') || (p >= L'A' && p <= L'Z') || (p >= L'a' && p <= L'z') ||
               p >= 0x80;
    };
    bool quoted = false;
    for (size_t i = 5; i < statement.size(); ++i) {
        const wchar_t c = statement[i];
        if (c == L'"') quoted = !quoted;
        else if (c == L'(' && !quoted) {
            // The name may end in its type character ("Left$(s, 1)").
            const wchar_t p = statement[i - 1];
            if (name_chr(p) || (std::wstring_view(L"$%&!#@^").find(p) != npos && name_chr(statement[i - 2])))
                return true;
        }
    }
    return false;
}

// Chk_Mem_Lin's work, inline for the statement loop: the statement goes to the module's statement
// text under its offset from the member's start line, unless it is one of those left out.
inline void Put_Stm_Lin(std::wstring_view statement) {
    // The statements left out, told apart by their first letter.
    switch (statement.empty() ? L'\0' : statement[0]) {
    case L'E':
        if (First_Is(statement, L"Else"sv) || First_Is(statement, L"Exit"sv)) return;
        if (First_Is(statement, L"End"sv) && !statement.starts_with(L"End With"sv)) return;
        break;
    case L'N':
        if (First_Is(statement, L"Next"sv)) return;
        break;
    case L'C':
        if (First_Is(statement, L"Case"sv) && !Cas_Cal(statement)) return;
        break;
    case L'#':
        if (First_Is(statement, L"#"sv)) return;
        break;
    default:
        break;
    }
    // The offset as "00000" (more digits when it needs them), then the statement and CR LF, written
    // in place at the end of the buffer, in room that is not filled first. The offset's digits go
    // straight to their place over the zeros.
    const long offset = MRf_StmLin - Mod_Sub::ACp_Inf.Mem_SLn + 1;
    const size_t width = offset >= 0 && offset < 100000 ? 5 : std::max<size_t>(Num_Len(offset), 5);
    const size_t size = width + statement.size() + 2;
    wchar_t* out = MRf_RCdBuf.Room(size);
    std::memcpy(out, L"00000", 5 * sizeof(wchar_t));  // a fixed size: a few moves, no loop
    out += width;
    if (offset >= 0 && offset < 100) {  // most statements: within a hundred lines of the member's start
        std::memcpy(out - 2, k_two_digits[static_cast<size_t>(offset)].data(), 2 * sizeof(wchar_t));
    } else if (offset >= 0 && offset < 100000) {  // five digits, two at a time
        const auto n = static_cast<size_t>(offset);
        std::memcpy(out - 2, k_two_digits[n % 100].data(), 2 * sizeof(wchar_t));
        std::memcpy(out - 4, k_two_digits[n / 100 % 100].data(), 2 * sizeof(wchar_t));
        out[-5] = static_cast<wchar_t>(L'0' + n / 10000);
    } else {
        Int::Put_Num(out, offset);
    }
    out = Put_Txt(out, statement);
    out[0] = L'\r';
    out[1] = L'\n';
    MRf_RCdBuf.Added(size);
}

// Chk_Mem_Inf with the separator and the label of MRf_StmTxt already found.
inline void Chk_Mem_Stm(Stm_Sep at) {
    if (MRf_StmLin == Mod_Sub::ACp_Inf.Mem_BLn) Chk_Mem_Hdr();
    else if (at.sep != npos) Chk_Mem_Prt(at);
    else Put_Stm_Lin(MRf_StmTxt);
}

void Rd_Designer() {
    auto fail = [](long err) {
        vb::Raise(vb::vbErrUserMessage,
                  vb::Replace(L"プロジェクト情報を正しく参照できません。    |次の操作で回避できないときは開発元にお問い合せください。   "
                              L"|(1)ＩＤＥを一旦閉じて再起動します。    |(2)ＩＤＥの「ツール(T)」＞「★★ 機能メニュー(F)」から"
                              L"「プロジェクト情報取得」を実行します。    ",
                              L"★★", Mod_Main::MMn_PrdNm) +
                      L"|(Code=" + std::to_wstring(err) + L")");
    };
    long err = vb::On_Error_Resume([] {
        if (!MRf_VBComp->HasOpenDesigner()) MRf_VBComp->DesignerWindow();
    });
    if (err) fail(err);
    if (MRf_MdlKnd == L"5") Add_Ctl(L"Form"), Add_Ctl(L"MDIForm");
    else if (MRf_MdlKnd == L"3") Add_Ctl(L"UserForm");
    else if (MRf_MdlKnd == L"8") Add_Ctl(L"UserControl");
    else Add_Ctl(L"UserDocument");
    std::shared_ptr<vbe::Designer> designer;
    err = vb::On_Error_Resume([&] {
        designer = MRf_VBComp->Designer();
        if (!designer) vb::Raise(vb::vbErrObjectMissing);
    });
    if (err) fail(err);
    for (const auto& c : designer->Controls()) {
        std::wstring name = c->Name(), text, caption, tag;
        vb::On_Error_Resume([&] { text = c->Property(L"Text").Str(); });
        vb::On_Error_Resume([&] { caption = c->Caption(); });
        vb::On_Error_Resume([&] { tag = c->Tag(); });
        // A TAB typed into a control's text would split the field and shift the ones after it.
        for (std::wstring* f : {&text, &caption, &tag}) std::replace(f->begin(), f->end(), L'\t', L' ');
        Add_Ctl(name, Int::Str_Txt({name, c->TypeName(), text, caption, tag}));
    }
}

// Where the statement text of a member ends in the statement buffer; the member's name is
// Nms[Nam, Nam + Len) of the state below.
struct Blk_End {
    size_t Nam, Len;
    size_t End;
};

// The definition pass's own state: the members read so far in the module (kept from module to module
// for their storage) and the event-procedure affix of the settings, read once a module when a header
// needs it.
// What the last read of a module gave per procedure, so that reading it again takes over the record
// and the statement text of every procedure whose lines stand as they stood, where the module reads
// its procedures alike (Mdl_Def::Ctx). A procedure's lines are compared with the code snapshot of that
// read, where they lay at Ccd, Chr characters long, with Lns lines of lengths hashed to LHs. One is kept
// for every procedure of every module read, so its figures take 32 bits: a read whose texts or lines
// outgrow them (Prc_Max) is not kept. Its name is not kept: the old procedure is found where the new
// one's lines lie, and is taken over only where those lines, its header among them, are its own.
struct Prc_Def {
    uint64_t LHs;
    uint64_t In;                        // the member fields before it was read (In_Key)
    uint32_t Ccd, Chr;
    uint32_t Off, Txt;                  // its statement text: where it began, its length
    int32_t Lns, SOf, BOf;              // lines read; its start and body line from the first one read
    bool Ok;                            // taken over, or read alone: its lines and fields decide all
    // Its text holds statements above its header (an #If line, what is left of a copy whose header
    // went), which the reference pass reads as the procedure before's: their hash is in Mdl_Def::Pre.
    bool Pre;
};
constexpr size_t Prc_Max = 0x7FFFFFFF;
// Where two code snapshots of a module agree: the characters they have in common at their
// beginnings and at their ends, and their sizes.
struct Cod_End {
    size_t Head = 0, Tail = 0;
    size_t Old = 0, New = 0;
};

struct Mdl_Def {
    uint64_t Ctx = 0;  // Put_Ctx
    std::vector<Prc_Def> Prc;
    std::vector<std::pair<size_t, uint64_t>> Pre;  // by procedure, in order: Prc_Def::Pre's hash
    size_t RCd = 0, CCd = 0;  // the sizes of the texts the read gave
};

// The hash of the statements above procedure `i`'s header in a read, or 0 (none, or no procedure).
uint64_t Pre_Hsh(const Mdl_Def& d, size_t i) {
    if (i >= d.Prc.size() || !d.Prc[i].Pre) return 0;
    const auto at = std::lower_bound(d.Pre.begin(), d.Pre.end(), std::pair<size_t, uint64_t>{i, 0});
    return at != d.Pre.end() && at->first == i ? at->second : 0;
}

struct Def_State {
    std::vector<Blk_End> Blocks;
    std::wstring Nms;
    std::wstring EvtPx;
    bool EvtPx_Rd = false;
    bool In_Blk = false;  // inside a Type or Enum block of the declarations section
    std::unordered_map<std::wstring, Mdl_Def> Mem;  // by module
    Mdl_Def Cur;                 // the module being read
    const Mdl_Def* Old = nullptr;  // its last read, while it can be taken over
    std::wstring OldRCd;         // the statement text of that read
    // Or that text as it stays packed (Spl, OldPck): the procedures taken over are read out of it
    // where they stand (PckChr, PckByt: where the last one ended) and keep their bytes in the new
    // text (Byt: per procedure noted, the bytes of OldPck it was taken from, or npos).
    bool Spl = false;
    const Cod_Txt* OldPck = nullptr;
    size_t PckChr = 0, PckByt = 0;
    std::vector<std::pair<size_t, size_t>> Byt;
    Cod_End Ends;                // the code snapshots of that read and of this one compared
    std::vector<long> Same;      // for each procedure read, the one of the last read taken over (or -1)
    size_t Tak = 0;              // the procedures taken over
    // Nothing of this read is kept: a procedure's further copies went in before texts read after
    // it, or its texts or lines outgrew a Prc_Def's figures.
    bool Drp = false;
    Stm_Buf CpyBuf;              // their statements gathered (Get_Cpy_Inf), its storage kept
    bool Typ = false;            // a header's type was looked up among the project's modules
    size_t Hdr = 0;              // where the last header's line was put in the statement text
    vb::Collection<std::wstring> OldMem;  // the member records of the last read
    uint64_t RunCtx = 0;         // the part of Put_Ctx that stays for the run (Get_Mdl_Man)
    Stm_Buf Pas;                 // the statement text of the module last read, for the reference pass
    std::wstring PasNam;
    bool PasLst = false;         // the module being read is the last of the queue
    // The last comment of the declarations section as written, not yet cleaned into MRf_MemDsc: a
    // Declare statement takes it as its description, and most comments are followed by none. A
    // comment read where it stands is held as a view of its line (the module's lines stay as they are
    // while it is read), and copied only when it is cleaned.
    std::wstring DecCmt;
    std::wstring_view DecVw;
    bool DecCmtNew = false;
};
Def_State g_def;

// MRf_MemDsc the cleaned text of the declarations section's last comment, once one came since.
void Cln_Dec_Cmt() {
    if (!g_def.DecCmtNew) return;
    g_def.DecCmtNew = false;
    if (g_def.DecVw.data() != g_def.DecCmt.data()) g_def.DecCmt.assign(g_def.DecVw);
    Rev_CTx_Fmt(g_def.DecCmt, MRf_MemDsc);
}
void Rst_Def_Sta() { g_def = Def_State{}; }
vb::State_Reset reg_def_(L"Mod_Ref_Def", &Rst_Def_Sta);

void Add_Blk(const std::wstring& name, size_t end) {
    g_def.Blocks.push_back(Blk_End{g_def.Nms.size(), name.size(), end});
    g_def.Nms.append(name);
}

std::wstring_view Blk_Nam(const Blk_End& b) { return std::wstring_view(g_def.Nms).substr(b.Nam, b.Len); }

// A hash of texts, each ended by a character no text holds, so that no two lists of texts share one.
uint64_t Ctx_Hsh(uint64_t h, std::wstring_view t) {
    for (wchar_t c : t) h = (h ^ static_cast<uint32_t>(c)) * 0x100000001b3ULL;
    return (h ^ 0x110000) * 0x100000001b3ULL;
}

// The module's context as far as it decides how a procedure reads, hashed: the host, the shape
// macros and the settings of event procedures and of descriptions, which stay for the run
// (RunCtx), then the module's kind, its controls and WithEvents variables.
uint64_t Run_Ctx() {
    uint64_t h = 0xcbf29ce484222325ULL;
    for (std::wstring_view t : {std::wstring_view(Mod_Main::MMn_HstNm), std::wstring_view(MRf_MacNms), std::wstring_view(MRf_MemKey)})
        h = Ctx_Hsh(h, t);
    h = Ctx_Hsh(h, Int::Cfg_EvtPx());
    h = Ctx_Hsh(h, Int::Cfg_DelCH());
    return Ctx_Hsh(h, Int::Cfg_WrdCD() ? L"1" : L"0");
}
uint64_t Put_Ctx() {
    uint64_t h = Ctx_Hsh(g_def.RunCtx, MRf_MdlKnd);
    for (long i = 1; i <= MRf_CurCtl.Count(); ++i) h = Ctx_Hsh(Ctx_Hsh(h, MRf_CurCtl.Key(i)), MRf_CurCtl.Item(i));
    return h;
}

// The procedures of the module being read (g_def.Cur), each taken over from its last read
// (g_def.Old) when it can be. A procedure is taken over when its lines are those of that read, in
// the code snapshot of that read, where the module's context and the member fields it is read with
// are the same, and reading it looked at nothing beyond its lines: a header whose type could name
// a module of the project, or further copies of a procedure, are read again every time. The
// snapshot holds the lines joined, trimmed at the ends of the module: the first and the last line
// with text are compared with it only as part of the text between.
class Prc_Ctx {
public:
    explicit Prc_Ctx(const vbe::CodeModule& cm) : lines_(cm.All_Lines()) {
        const long total = static_cast<long>(lines_.size());
        if (lines_.size() >= Prc_Max) g_def.Drp = true;
        g_def.Cur.Ctx = Put_Ctx();
        while (fst_ <= total && Line(fst_).find_first_not_of(L' ') == npos) ++fst_;
        lst_ = total;
        while (lst_ >= 1 && Line(lst_).find_last_not_of(L' ') == npos) --lst_;
        if (fst_ <= total) base_ = Sum_To(fst_) + Line(fst_).find_first_not_of(L' ');
        old_ = g_def.Old && g_def.Old->Ctx == g_def.Cur.Ctx ? g_def.Old : nullptr;
    }

    // Notes the procedure MRf_MemNam of lines ln..end and takes it over when it can: its record's
    // fields and counts are loaded and its statement text appended. (Take and Read stay out of
    // Get_Mem_Inf, whose statement loop is the first analysis's.)
    [[gnu::noinline]] bool Take(long ln, long end, long start) {
        Mdl_Def& cur = g_def.Cur;
        Prc_Def& p = cur.Prc.emplace_back();
        p.Lns = static_cast<int32_t>(end - ln + 1);
        p.SOf = static_cast<int32_t>(start - ln);
        p.BOf = static_cast<int32_t>(Mod_Sub::ACp_Inf.Mem_BLn - ln);
        p.In = In_Key();
        before_ = Sum_To(ln);
        // The figures of a read are kept only while they fit.
        const bool fits = MRf_RCdBuf.size() < Prc_Max && before_ < Prc_Max;
        if (!fits) g_def.Drp = true;
        p.Off = static_cast<uint32_t>(MRf_RCdBuf.size());
        p.Txt = 0;
        ahead_ = at_ <= ln;  // Sum_To has not gone past the procedure's first line
        p.Ok = ahead_ && ln > fst_ && end < lst_ && p.In != 0 && fits;
        p.Ccd = p.Ok ? static_cast<uint32_t>(before_ - base_) : 0;
        // The lengths of the lines are counted as they are compared here, or as Gat_Stm reads them.
        g_lin.Chr = 0;
        g_lin.Hsh = 0xcbf29ce484222325ULL;
        g_def.Same.push_back(-1);
        g_def.Byt.emplace_back(npos, npos);
        const long j = old_ && p.Ok ? Fnd_Old(p.Ccd) : -1;
        if (j < 0) return false;
        const Prc_Def& q = old_->Prc[static_cast<size_t>(j)];
        if (!p.Ok || !q.Ok || q.Lns != p.Lns || q.SOf != p.SOf || q.BOf != p.BOf || q.In != p.In ||
            size_t{q.Off} + q.Txt > (g_def.Spl ? g_def.OldPck->size() : g_def.OldRCd.size()))
            return false;
        size_t chr = 0;
        uint64_t lhs = 0xcbf29ce484222325ULL;
        for (long i = ln; i <= end; ++i) {
            const size_t n = Line(i).size();
            chr += n;
            lhs = (lhs ^ n) * 0x100000001b3ULL;
        }
        // Its lines, joined, lie in the part the two snapshots have in common at their beginnings
        // or at their ends, where they stood; and they are cut where they were cut.
        const Cod_End& c = g_def.Ends;
        const bool head = size_t{q.Ccd} + q.Chr <= c.Head && p.Ccd == q.Ccd;
        const bool tail = q.Ccd >= c.Old - c.Tail && p.Ccd + c.Old == q.Ccd + c.New;
        if (chr != q.Chr || lhs != q.LHs || !(head || tail)) return false;
        const std::wstring* rec = g_def.OldMem.Find(MRf_MemNam);
        if (!rec || std::count(rec->begin(), rec->end(), L'\t') != 11) return false;
        Int::Sep_Txt(*rec, [](size_t i, std::wstring_view f) {
            switch (i) {
                case 2: MRf_MemKnd = f; break;
                case 3: MRf_MemScp = f; break;
                case 4: MRf_MemSub = f; break;
                case 5: MRf_MemDsc = f; break;
                case 7: MRf_CodCnt = Int::Fld_Num(f); break;
                case 8: MRf_CmtCnt = Int::Fld_Num(f); break;
                case 9: MRf_BlkCnt = Int::Fld_Num(f); break;
                case 10: MRf_DecCnt = Int::Fld_Num(f); break;
                case 11: MRf_MaxNst = Int::Fld_Num(f); break;
                default: break;
            }
        });
        if (g_def.Spl) {
            const Cod_Txt& o = *g_def.OldPck;
            if (q.Off < g_def.PckChr) g_def.PckChr = g_def.PckByt = 0;  // one before: found from the start
            g_def.PckByt += o.Bytes_Of(g_def.PckByt, q.Off - g_def.PckChr);
            const size_t from = g_def.PckByt, to = o.Put_Chars(from, q.Txt, MRf_RCdBuf.Room(q.Txt + 16));
            MRf_RCdBuf.Added(q.Txt);
            g_def.Byt.back() = {from, to};
            g_def.PckChr = size_t{q.Off} + q.Txt;
            g_def.PckByt = to;
        } else {
            MRf_RCdBuf.append(std::wstring_view(g_def.OldRCd).substr(q.Off, q.Txt));
        }
        p.Txt = q.Txt;
        Counted(p, chr, lhs);
        g_def.Same.back() = j;
        ++g_def.Tak;
        return true;
    }

    // The procedure last noted was read: what it gave.
    [[gnu::noinline]] void Read() {
        Prc_Def& p = g_def.Cur.Prc.back();
        if (MRf_RCdBuf.size() >= Prc_Max || g_lin.Chr >= Prc_Max) g_def.Drp = true;
        Counted(p, g_lin.Chr, g_lin.Hsh);
        p.Txt = static_cast<uint32_t>(MRf_RCdBuf.size() - p.Off);
        p.Ok = p.Ok && !g_def.Typ && g_def.Hdr == p.Off;  // its text begins with its header's line
        const std::wstring_view txt = MRf_RCdBuf;
        const size_t hdr = std::min(g_def.Hdr, txt.size());
        if (hdr > p.Off) {
            p.Pre = true;
            const uint64_t h = Ctx_Hsh(0xcbf29ce484222325ULL, txt.substr(p.Off, hdr - p.Off));
            g_def.Cur.Pre.emplace_back(g_def.Cur.Prc.size() - 1, h);
        }
    }

private:
    // The member's kind, scope and sub-kind codes packed, a byte a character, with their lengths;
    // 0 for codes too long or of other characters, which are not compared.
    static uint64_t In_Key() {
        uint64_t k = 1;
        for (const std::wstring* f : {&MRf_MemKnd, &MRf_MemScp, &MRf_MemSub}) {
            if (f->size() > 2) return 0;
            k = k << 2 | f->size();
            for (wchar_t c : *f) {
                if (c < 1 || c > 0x7F) return 0;
                k = k << 7 | static_cast<uint64_t>(c);
            }
        }
        return k;
    }
    std::wstring_view Line(long line) const { return lines_[static_cast<size_t>(line - 1)]; }
    // The procedure's lines counted: Sum_To goes on behind them.
    void Counted(Prc_Def& p, size_t chr, uint64_t lhs) {
        p.Chr = static_cast<uint32_t>(chr);
        p.LHs = lhs;
        if (ahead_ && p.Lns > 0) at_ += p.Lns, sum_ = before_ + chr;
    }
    // The characters of the lines before `line`, which only grows from call to call.
    size_t Sum_To(long line) {
        while (at_ < line) sum_ += Line(at_++).size();
        return sum_;
    }
    // The old procedure whose lines lay where lines from `at` of this snapshot lie: at the same place
    // in the part the two snapshots have in common at their beginnings, or as far from their ends.
    long Fnd_Old(size_t at) {
        const Cod_End& c = g_def.Ends;
        const auto here = [&](const Prc_Def& q) {
            return q.Ok && ((q.Ccd == at && size_t{q.Ccd} + q.Chr <= c.Head) ||
                            (q.Ccd >= c.Old - c.Tail && at + c.Old == size_t{q.Ccd} + c.New));
        };
        // Looked for from the one after the last found on: the procedures stand in their order.
        const std::vector<Prc_Def>& v = old_->Prc;
        for (size_t n = 0, i = next_ < v.size() ? next_ : 0; n < v.size(); ++n, i = i + 1 < v.size() ? i + 1 : 0)
            if (here(v[i])) {
                next_ = i + 1;
                return static_cast<long>(i);
            }
        return -1;
    }

    const vbe::Code_Lines& lines_;
    const Mdl_Def* old_ = nullptr;
    long fst_ = 1, lst_ = 0, at_ = 1;  // the first and the last line with text; Sum_To's line
    size_t sum_ = 0, base_ = 0, next_ = 0;  // next_: the old procedure looked at first
    size_t before_ = 0;  // Sum_To of the procedure's first line
    bool ahead_ = false;
};

// The statement text read (MRf_RCdBuf) packed into `out` from the procedures taken over, whose bytes
// stand in the last read's packed text, and the rest; false where it is to be packed whole: nothing
// was taken over so, or a procedure's further copies moved the texts after them.
bool Spl_RCd(Cod_Txt& out) {
    if (!g_def.Spl || g_def.Drp) return false;
    std::vector<Cod_Txt::Part> parts;
    const std::wstring_view buf(MRf_RCdBuf);
    size_t at = 0;
    for (size_t i = 0; i < g_def.Byt.size() && i < g_def.Cur.Prc.size(); ++i) {
        const auto [from, to] = g_def.Byt[i];
        if (from == npos) continue;
        const Prc_Def& p = g_def.Cur.Prc[i];
        if (p.Off < at || size_t{p.Off} + p.Txt > buf.size()) return false;
        if (p.Off > at) parts.push_back({buf.substr(at, p.Off - at)});
        parts.push_back({{}, g_def.OldPck, from, to, p.Txt});
        at = size_t{p.Off} + p.Txt;
    }
    if (parts.empty()) return false;
    if (at < buf.size()) parts.push_back({buf.substr(at)});
    out.Assign_Parts(parts.data(), parts.size());
    return true;
}

// Is_Prc_Hdr of a statement's text.
bool Is_Hdr_Txt(std::wstring_view s) {
    // Each word it may begin with begins with P, F or S: most statements are told by that.
    const wchar_t c0 = s.empty() ? L'\0' : static_cast<wchar_t>(s[0] | 0x20);
    if (c0 != L'p' && c0 != L'f' && c0 != L's') return false;
    size_t end;
    std::wstring_view w = Word_At(s, 0, &end);
    if (end != npos && (Is_Kwd(w, L"Public"sv) || Is_Kwd(w, L"Private"sv) || Is_Kwd(w, L"Friend"sv)))
        w = Word_At(s, end + 1, &end);
    if (end != npos && Is_Kwd(w, L"Static"sv)) w = Word_At(s, end + 1, &end);
    return Is_Kwd(w, L"Sub"sv) || Is_Kwd(w, L"Function"sv) || Is_Kwd(w, L"Property"sv);
}

// Whether a line of a procedure (its blanks trimmed, a statement by itself, no comment line) is one
// that the statement handlers would leave as it is: no line label (Del_Label looks at its first
// character), no comment, no ": ", not the line of the header (`body`). Such a line is read where it
// stands.
[[gnu::always_inline]] inline bool Stands_As_Is(std::wstring_view t, long body) {
    const wchar_t c0 = t[0];
    if ((c0 >= L'0' && c0 <= L'9') || c0 == L'&' || c0 == L'+' || c0 == L'-' ||
        (c0 == L'.' && t[1] >= L'0' && t[1] <= L'9'))
        return false;
    return MRf_StmLin != body && !Has_Apo_Or_Colon(t);
}

// The member record `rec` with the code, comment and blank lines counted now (MRf_CodCnt, MRf_CmtCnt,
// MRf_BlkCnt) added to its own.
void Add_Rec_Cnt(std::wstring& rec) {
    std::wstring out;
    out.reserve(rec.size() + 8);
    Int::Sep_Txt(rec, [&out](size_t i, std::wstring_view f) {
        if (i > 0) out += L'\t';
        const long more = i == 7 ? MRf_CodCnt : i == 8 ? MRf_CmtCnt : i == 9 ? MRf_BlkCnt : 0;
        if (i < 7 || i > 9) out += f;
        else out += std::to_wstring(Int::Fld_Num(f) + more);
    });
    rec.swap(out);
}

// Reads the lines from `ln` on that the editor gives to the procedure MRf_MemNam whose record exists
// already: further copies of it in other branches of an #If. Their statements join the member's
// statement text, each copy after a repeated "#" line of the member, at offsets from the member's
// start line; the member's record counts their code, comment and blank lines with its own and keeps
// the first copy's other figures. Returns the line after them.
long Get_Cpy_Inf(const vbe::CodeModule& cm, long ln, long total) {
    vbe::vbext_ProcKind pk = vbe::vbext_pk_Proc, k = vbe::vbext_pk_Proc;
    const std::wstring name(cm.ProcOfLine(ln, pk).View());
    long last = ln;
    while (last < total && cm.ProcOfLine(last + 1, k) == name && k == pk) ++last;

    Stm_Buf& copies = g_def.CpyBuf;
    copies.clear();
    std::swap(copies, MRf_RCdBuf);  // the copies' statements are gathered apart, then put in place
    bool cmt = false;  // as in Get_Mem_Inf: MRf_CmtTxt emptied once for the lines read where they stand
    const auto on_stm = [&cmt](Stm_Knd kind, long lines) {
        Count(kind, lines);
        if (kind != Stm_Knd::Code) return;
        cmt = false;
        Mod_Sub::Del_Label(MRf_StmTxt);
        Sep_Comment();
        if (Is_Prc_Hdr(MRf_StmTxt)) {
            MRf_RCdBuf.append(L"#"sv).append(MRf_MemNam).append(L"\r\n"sv);
            return;
        }
        if (MRf_RCdBuf.empty()) return;  // nothing of a copy comes before its header
        Chk_Mem_Inf();
    };
    // A copy's comment lines are only counted, and most of its other lines are read where they
    // stand, as a body's are; its header is left to on_stm.
    const long body = Mod_Sub::ACp_Inf.Mem_BLn;
    long taken = 0, notes = 0;
    const auto on_line = [body, &taken, &notes, &cmt](std::wstring_view t) {
        if (t[0] == L'\'') {
            ++notes;
            return true;
        }
        if (!Stands_As_Is(t, body) || Is_Hdr_Txt(t)) return false;
        ++taken;
        cmt = true;
        if (!MRf_RCdBuf.empty()) Put_Stm_Lin(t);
        return true;
    };
    Gat_Stm(cm, ln, last, on_stm, on_line);
    MRf_CodCnt += taken;
    MRf_CmtCnt += notes;
    if (cmt) MRf_CmtTxt.clear();
    std::swap(copies, MRf_RCdBuf);
    std::vector<Blk_End>& blocks = g_def.Blocks;
    // The first copy's block: its name as the member records compare it (a copy may spell it otherwise).
    auto at = std::find_if(blocks.begin(), blocks.end(), [](const Blk_End& b) { return vb::Eq_Txt(Blk_Nam(b), MRf_MemNam); });
    if (at != blocks.end() && !copies.empty()) {
        // Most copies follow their first one: they join its text at the end of what was read. Copies
        // put in before the texts of procedures read since move those, and nothing of the module is
        // kept for its next read.
        if (at->End != MRf_RCdBuf.size()) g_def.Drp = true;
        MRf_RCdBuf.insert(at->End, copies);
        for (auto b = at; b != blocks.end(); ++b) b->End += copies.size();
        // The procedure's text is more than its first copy's lines give: it is read every time, and
        // its records are never taken over as they stood.
        const size_t i = static_cast<size_t>(at - blocks.begin());
        if (i < g_def.Cur.Prc.size()) {
            g_def.Cur.Prc[i].Ok = false;
            g_def.Same[i] = -1;
        } else {
            g_def.Drp = true;
        }
    }
    // A procedure's copies are its lines; lines below the declarations outside every procedure
    // count for the module's total only.
    if (std::wstring* rec = MRf_MemNam != L"%Declare"sv ? MRf_CurMem.Find(MRf_MemNam) : nullptr) Add_Rec_Cnt(*rec);
    MRf_TotLin += MRf_CodCnt + MRf_CmtCnt + MRf_BlkCnt;
    MRf_CodLin += MRf_CodCnt + MRf_CmtCnt;
    Rst_Counts();
    return last + 1;
}

// The editor hands an edited line to the code module only when the caret leaves it: a procedure
// header being typed is committed by moving the caret off its statement and back.
void Cmt_Edt_Hdr() {
    using Mod_Sub::ACp_Inf;
    if (!Mod_Sub::Get_ACp_Inf()) return;
    auto comp = Int::Act_Cmps()->Find(MRf_MdlNam);
    auto cm = comp ? comp->CodeModule() : nullptr;
    if (!cm || ACp_Inf.Mem_BLn <= cm->CountOfDeclarationLines()) return;
    long last = ACp_Inf.Mem_BLn;
    while (last < cm->CountOfLines() && vb::Right(cm->Line(last), 2) == L" _") ++last;
    vb::On_Error_Resume([&] {
        auto pane = Mod_Main::MMn_VBE->ActiveCodePane();
        long sl = 0, sc = 0, el = 0, ec = 0;
        pane->GetSelection(sl, sc, el, ec);
        if (sl < ACp_Inf.Mem_BLn || sl > last) return;
        pane->SetSelection(last + 1, sc, last + 1, sc);
        pane->SetSelection(sl, sc, el, ec);
    });
}

}  // namespace

namespace Int {

bool Tak_RCd_Txt(const std::wstring& module, std::wstring& out) {
    if (g_def.PasNam.empty() || g_def.PasNam != module) return false;
    g_def.Pas.Give(out);
    g_def.PasNam.clear();
    return true;
}

size_t Def_Tak_Cnt() { return g_def.Tak; }

void Clr_Def_Mem() {
    g_def.Mem.clear();
    g_def.PasNam.clear();
}

std::shared_ptr<void> Let_Go_Def_Mem() {
    auto held = std::make_shared<decltype(g_def.Mem)>(std::move(g_def.Mem));
    Clr_Def_Mem();
    return held;
}

}  // namespace Int

// True when the statement is a procedure header: an optional scope word, an optional "Static", then
// "Sub", "Function" or "Property".
bool Is_Prc_Hdr(const std::wstring& s) { return Is_Hdr_Txt(s); }

void Get_Mdl_Man(long, long) {
    std::vector<std::wstring> queue;
    const std::wstring* cur = nullptr;  // the queued module being handled, for the error trail
    // What a type name holds asked once a name for the pass, as the reference pass asks it.
    struct Typ_Memo_On {
        Typ_Memo_On() { Int::Typ_Memo_Def(true); }
        ~Typ_Memo_On() { Int::Typ_Memo_Def(false); }
    } const memo;
    try {
        if (MRf_ChgMdl.Count() == 0 || MRf_CanFlg) return;
        Cmt_Edt_Hdr();
        g_def.RunCtx = Run_Ctx();
        Dsp_Anl_Res(L"Mdl", L"", MRf_ChgMdl.Count());
        auto comps = Int::Act_Cmps();
        queue.reserve(static_cast<size_t>(MRf_ChgMdl.Count()));
        for (const std::wstring& name : MRf_ChgMdl) queue.push_back(name);
        for (const std::wstring& name : queue) {
            cur = &name;
            win32::DoEvents();
            if (MRf_CanFlg) break;
            auto comp = comps->Find(name);
            if (!comp) continue;
            MRf_VBComp = comp;
            MRf_PhsTim = static_cast<long>(vb::Clock::Ms());
            g_def.PasLst = &name == &queue.back();
            Get_Mdl_Lop();
            g_def.PasLst = false;
            long ms = static_cast<long>(vb::Clock::Ms()) - MRf_PhsTim;
            MRf_PasTim += ms;
            Dsp_Anl_Res(L"", comp->Name(), 0);
            if (Mod_Main::MMn_MsrFlg) Int::Put_Tim_Rec(L"モジュール別定義情報取得", name, std::to_wstring(ms));
        }
    } catch (...) {
        Mod_Main::Err_Pass(L"Mod_Ref -> Get_Mdl_Man " + (cur ? *cur : std::wstring()) + L" " +
                           std::to_wstring(MRf_ChgMdl.Count()));
    }
}

void Get_Mdl_Lop() try {
    if (MRf_CanFlg) return;
    MRf_MdlNam = MRf_VBComp->Name();
    MRf_MdlDsc.clear();  // a module without code must not keep the previous module's description
    MRf_MdlKnd.clear();
    Int::App_Num(MRf_MdlKnd, Mod_Sub::Rev_Mdl_Typ(MRf_MdlNam));
    // The old entry goes; the reference pass may keep its statement text (Kep_RCd_Old).
    Cod_Txt ccd, rcd, oldCcd;
    g_def.Old = nullptr;
    g_def.Cur.Prc.clear();
    g_def.Cur.Pre.clear();
    g_def.Same.clear();
    g_def.Tak = 0;
    g_def.Byt.clear();
    g_def.Spl = false;
    g_def.Drp = false;
    g_def.OldMem.Clear();
    bool kept = false;  // the reference pass keeps the records of the last scan per procedure
    if (Mdl_Ent* old = MRf_MdlTbl.Find(MRf_MdlNam)) {
        // The last read is taken over in part only where its texts are the entry's.
        if (const auto m = g_def.Mem.find(MRf_MdlNam);
            m != g_def.Mem.end() && old->RCd && m->second.RCd == old->RCd->size() && m->second.CCd == old->CCd.size()) {
            g_def.Old = &m->second;
            g_def.Spl = !old->RCd->Has_Wide();
            if (!g_def.Spl) old->RCd->Text_Into(g_def.OldRCd);
            g_def.PckChr = g_def.PckByt = 0;
            oldCcd = std::move(old->CCd);
            g_def.OldMem = std::move(old->Mem);
            MRf_RCdBuf.reserve(old->RCd->size() + old->RCd->size() / 8 + 256);  // room for lines typed
        } else {
            ccd = std::move(old->CCd);  // its storage is taken for the new one
        }
        // The old text stays where it goes, kept for the reference pass or as the storage of the new
        // one, while procedures are taken out of it.
        const Cod_Txt* keptTxt = old->RCd ? Int::Kep_RCd_Old(MRf_MdlNam, *old->RCd) : nullptr;
        kept = keptTxt != nullptr;
        if (old->RCd && !kept) rcd = std::move(*old->RCd);
        g_def.OldPck = kept ? keptTxt : &rcd;
        MRf_MdlTbl.Remove(MRf_MdlNam);
        Int::Tbl_Out(MRf_MdlNam);
    }
    MRf_CurMem.Clear();
    MRf_CurDef.Clear();
    MRf_CurCtl.Clear();
    MRf_CurInV.Clear();

    if (MRf_MdlKnd == L"5" || MRf_MdlKnd == L"3" || MRf_MdlKnd == L"8" || MRf_MdlKnd == L"9") {
        Rd_Designer();
    } else if (MRf_MdlKnd == L"11") {
        Add_Ctl(L"AddinInstance");
        Add_Ctl(L"DataReport");
    } else if (MRf_MdlKnd == L"71") {
        Add_Ctl(L"WorkBook");
    } else if (MRf_MdlKnd == L"72") {
        Add_Ctl(L"WorkSheet");
        if (Int::Add_Sht_Ctl() != 0 && !MRf_RtyMdl.Exists(MRf_MdlNam)) MRf_RtyMdl.Add(MRf_MdlNam, MRf_MdlNam);
    }

    // The statement text is gathered in MRf_RCdBuf, which keeps its storage from module to module,
    // and the entry keeps it compactly.
    MRf_RCdBuf.clear();
    auto cm = MRf_VBComp->CodeModule();
    // The module's lines are read unpacked into storage that goes from module to module, so that
    // each stays packed as it was loaded.
    static std::wstring lines;
    const vbe::CodeModule::Reading reading(*cm, lines);
    // The code snapshot first: where it agrees with the last read's, procedures are taken over.
    Int::Get_Cod_Txt(*cm, ccd);
    if (g_def.Old) {
        const auto [head, tail] = ccd.Same_Ends(oldCcd);
        g_def.Ends = Cod_End{head, tail, oldCcd.size(), ccd.size()};
    }
    if (cm->CountOfLines() > 0) Get_Mem_Inf();

    if ((MRf_MdlKnd == L"71" || MRf_MdlKnd == L"72" || MRf_MdlKnd == L"88") && MRf_MdlDsc.empty() &&
        MRf_DspNam != MRf_MdlNam)
        MRf_MdlDsc = MRf_DspNam;

    Mdl_Ent e;
    Set_Mdl_Rec(e, Int::Str_Txt({MRf_MdlNam, MRf_MdlKnd, MRf_MdlDsc, MRf_DspNam}));
    e.Mem = std::move(MRf_CurMem);
    e.InV = std::move(MRf_CurInV);
    e.Def = std::move(MRf_CurDef);
    e.Ctl = std::move(MRf_CurCtl);
    if (!Spl_RCd(rcd)) rcd.Assign(MRf_RCdBuf);
    g_def.OldPck = nullptr;
    e.RCd.emplace(std::move(rcd));
    e.CCd = std::move(ccd);
    e.Lns = cm->CountOfLines();
    // What this read gave per procedure, for the next one; the reference pass learns which
    // procedures were taken over, so that it need not compare their texts.
    if (g_def.Drp) {
        g_def.Mem.erase(MRf_MdlNam);
    } else {
        if (kept && g_def.Old) {
            // A procedure taken over is scanned when the statements above the next one's header,
            // which the scan reads as its own, are not those that followed it in the last read.
            const std::vector<Prc_Def>& now = g_def.Cur.Prc;
            const std::vector<Prc_Def>& was = g_def.Old->Prc;
            for (size_t i = 0; i < g_def.Same.size(); ++i) {
                if (g_def.Same[i] < 0) continue;
                const size_t j = static_cast<size_t>(g_def.Same[i]) + 1;
                if ((i + 1 < now.size() && now[i + 1].Pre) || (j < was.size() && was[j].Pre))
                    if (Pre_Hsh(g_def.Cur, i + 1) != Pre_Hsh(*g_def.Old, j)) g_def.Same[i] = -1;
            }
            std::vector<size_t> at;
            at.reserve(g_def.Cur.Prc.size() + 1);
            for (const Prc_Def& p : g_def.Cur.Prc) at.push_back(p.Off);
            at.push_back(MRf_RCdBuf.size());
            Int::Kep_Prc_Sam(MRf_MdlNam, g_def.Same, g_def.Old->Prc.size(), std::move(at));
        }
        g_def.Cur.RCd = MRf_RCdBuf.size();
        g_def.Cur.CCd = e.CCd.size();
        // Copied the first time, so that the next module is read into storage grown already; a
        // module read before gives its storage for it.
        Mdl_Def& kept = g_def.Mem[MRf_MdlNam];
        if (kept.Prc.capacity() == 0) kept = g_def.Cur;
        else std::swap(kept, g_def.Cur);
    }
    g_def.Old = nullptr;
    g_def.OldMem.Clear();
    if (g_def.PasLst) {  // the first the reference pass reads when the queue holds one module
        g_def.PasNam = MRf_MdlNam;
        std::swap(g_def.Pas, MRf_RCdBuf);
    }
    MRf_MdlTbl.Add(std::move(e), MRf_MdlNam);
    Int::Tbl_In(MRf_MdlNam);

    MRf_CurMem.Clear();
    MRf_CurInV.Clear();
    MRf_CurDef.Clear();
    MRf_CurCtl.Clear();
    MRf_RCdBuf.clear();
    MRf_MdlNam.clear();
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Get_Mdl_Lop " + (MRf_VBComp ? MRf_VBComp->Name() : std::wstring()));
}

void Get_Mem_Inf() try {
    const Dec_Hold dec;  // the decoration characters are read once for the module
    auto cm = MRf_VBComp->CodeModule();
    const long decl = cm->CountOfDeclarationLines();
    const long total = cm->CountOfLines();

    // Declarations section.
    MRf_MdlDsc.clear();
    MRf_MDsPnd.clear();
    MRf_MDsFix = false;
    MRf_MemDsc.clear();  // an API's description comes from this module's comments only
    g_def.DecCmtNew = false;
    g_def.EvtPx_Rd = false;
    g_def.In_Blk = false;
    Rst_Counts();
    // A comment of one line is read where it stands.
    Gat_Stm<L'\''>(
        *cm, 1, decl,
        [](Stm_Knd kind, long lines) {
            Count(kind, lines);
            if (kind == Stm_Knd::Comment) {
                if (!MRf_MDsFix) Get_Mdl_CTx();
                g_def.DecCmt.assign(MRf_StmTxt);
                g_def.DecVw = g_def.DecCmt;
                g_def.DecCmtNew = true;
            } else if (kind == Stm_Knd::Code) {
                Chk_Dec_Inf();
            }
        },
        [](std::wstring_view t) {
            if (!MRf_MDsFix) Get_Mdl_CTx(t);
            Count(Stm_Knd::Comment, 1);
            g_def.DecVw = t;
            g_def.DecCmtNew = true;
            return true;
        });
    Cln_Dec_Cmt();
    if (!MRf_MDsFix) MRf_MdlDsc = MRf_MDsPnd;
    MRf_MemNam = L"%Declare";
    MRf_CurMem.Add(Mem_Rec(L"", L"", L"", L"", 1), MRf_MemNam);
    Rst_Counts();

    // Procedures: the editor's ranges tile the rest of the module; the loop advances at least one
    // line per step whatever ranges it is given.
    g_def.Blocks.clear();
    g_def.Nms.clear();
    Prc_Ctx ctx(*cm);
    Int::Bgn_Hdr_Lin(MRf_MdlNam, cm);  // where the headers stand, for the reference pass
    long ln = decl + 1;
    while (ln <= total) {
        MRf_StmLin = ln;
        MRf_MemSub.clear();
        Mod_Sub::Get_CML_Inf(*cm);
        Int::Put_Hdr_Lin();
        const long start = Mod_Sub::ACp_Inf.Mem_SLn;
        const long last = start + Mod_Sub::ACp_Inf.Mem_Cnt - 1;
        const long next = std::max(ln + 1, last + 1);
        // The member's name is hashed once, for the look-up and for adding its record.
        const size_t memHash = MRf_CurMem.Key_Hash(MRf_MemNam);
        if (const std::wstring* rec = MRf_CurMem.Find(MRf_MemNam, memHash)) {
            if (Int::Fld_At(*rec, 2) == L"4") {
                // A declared API of the same name in another branch of an #If: the procedure's
                // record takes the API's place, and its body is read.
                MRf_CurMem.Remove(MRf_MemNam);
            } else if (start < ln) {
                // A further copy of a procedure in another branch of an #If.
                ln = Get_Cpy_Inf(*cm, ln, total);
                continue;
            } else {
                ln = next;
                continue;
            }
        }
        MRf_MemDsc.clear();
        MRf_PDsPnd.clear();
        MRf_PDsFix = false;
        // The member's record and counts, once its lines are read or taken over.
        const auto add_member = [&] {
            MRf_CurMem.Add(Mem_Rec(MRf_MemKnd, MRf_MemScp, MRf_MemSub, MRf_MemDsc, start), MRf_MemNam, memHash);
            Add_Blk(MRf_MemNam, MRf_RCdBuf.size());
            MRf_TotLin += MRf_CodCnt + MRf_CmtCnt + MRf_BlkCnt;
            MRf_CodLin += MRf_CodCnt + MRf_CmtCnt;
            Rst_Counts();
            ln = next;
        };
        if (ctx.Take(ln, std::min(last, total), start)) {
            add_member();
            continue;
        }
        g_def.Typ = false;
        g_def.Hdr = npos;
        Nst_Cnt nst{MRf_DecCnt, MRf_CurNst, MRf_MaxNst};
        // A statement read where it stands has no comment: MRf_CmtTxt, which nothing here reads
        // but Sep_Comment sets, is emptied once for the last of them (cmt).
        bool cmt = false;
        // While a description is pending, most comments leave it so by their first character.
        const bool* stay = nullptr;
        const long body = Mod_Sub::ACp_Inf.Mem_BLn;
        const auto on_stm = [body, &nst, &cmt, &stay](Stm_Knd kind, long lines) {
            Count(kind, lines);
            if (kind == Stm_Knd::Comment) {
                if (!MRf_PDsFix) Get_Mem_CTx();
                stay = Mem_CTx_Stay();
            } else if (kind == Stm_Knd::Code) {
                // The header, joined as the reference pass joins it, before its label or comment
                // is taken off.
                if (MRf_StmLin == body) Int::Put_Hdr_Txt(MRf_StmTxt);
                cmt = false;
                Mod_Sub::Del_Label(MRf_StmTxt);
                Sep_Comment();
                const Stm_Sep at = Sep_Of(MRf_StmTxt);
                Chk_Mem_Stm(at);
                const std::wstring_view t = MRf_StmTxt;
                Cnt_Blk(Trm_Stm(at.label ? t.substr(at.label + 2) : t), nst);
            }
        };
        // Most lines of a body are one statement that on_stm would leave as it is: no comment, no
        // line label (Del_Label looks at its first character), no ": ", not the header. They are
        // read where they stand.
        long taken = 0;  // added to the code lines at the end
        // So are the comments of one line, which are only counted once the description is settled.
        long notes = 0;  // added to the comment lines at the end
        const auto on_line = [body, &taken, &notes, &nst, &cmt, &stay](std::wstring_view t) {
            const wchar_t c0 = t[0];
            if (c0 == L'\'') {
                if (!MRf_PDsFix && !(stay && CTx_Stays(stay, t))) {
                    Get_Mem_CTx(t);
                    stay = Mem_CTx_Stay();
                }
                ++notes;
                return true;
            }
            if (!Stands_As_Is(t, body)) return false;
            ++taken;
            cmt = true;
            Put_Stm_Lin(t);
            Cnt_Blk(t, nst);
            return true;
        };
        Gat_Stm(*cm, ln, std::min(last, total), on_stm, on_line);
        MRf_CodCnt += taken;
        MRf_CmtCnt += notes;
        if (cmt) MRf_CmtTxt.clear();
        MRf_DecCnt = nst.dec, MRf_CurNst = nst.cur, MRf_MaxNst = nst.max;
        if (!MRf_PDsFix) MRf_MemDsc = MRf_PDsPnd;
        ctx.Read();
        add_member();
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Get_Mem_Inf");
}

void Chk_Dec_Inf() try {
    const std::wstring& s = MRf_StmTxt;
    if (s.starts_with(L"Option "sv)) {
        if (!MRf_MDsPnd.empty() && !MRf_MDsFix) {
            MRf_MdlDsc = MRf_MDsPnd;
            MRf_MDsFix = true;
        }
        return;
    }
    MRf_MDsPnd.clear();
    // A member of a Type or Enum block declares nothing of its own, whatever its name: "Type As
    // TokenDefinition" is a member named Type.
    if (g_def.In_Blk) {
        if (Has_Blk_End(s)) g_def.In_Blk = false;
        return;
    }
    size_t p = s.find(L' ');
    if (p == npos) return;
    std::wstring_view scope = Scope_Of(std::wstring_view(s.data(), p));
    size_t from = p + 1;
    if (scope.empty()) {
        scope = L"1"sv;
        from = 0;
    }
    Put_Cd(MRf_MemScp, scope);
    size_t end;
    std::wstring_view word = Word_At(s, from, &end);
    if (end == npos) return;

    if (word != L"Declare"sv) {
        const bool with_events = word == L"WithEvents"sv;  // the statement changes below
        static const std::wstring no_module;
        Chk_Def_Inf(1, no_module);
        if (with_events) Add_Ctl(MRf_DefNam);
        // A block written on one line ("Private Type P: x As Long: End Type") ends on it.
        if (MRf_DefKnd == L"8" || MRf_DefKnd == L"N") g_def.In_Blk = !Has_Blk_End(MRf_StmTxt);
        return;
    }
    // Declare [PtrSafe] Sub|Function name ...
    word = Word_At(s, end + 1, &end);
    if (word == L"PtrSafe"sv && end != npos) word = Word_At(s, end + 1, &end);
    if (word == L"Sub"sv) Put_Cd(MRf_MemSub, L"1"sv);
    else if (word == L"Function"sv) Put_Cd(MRf_MemSub, L"2"sv);
    else return;
    if (end == npos) return;
    Put_Cd(MRf_MemKnd, L"4"sv);
    const std::wstring_view api = Word_At(s, end + 1);
    // "|" ends a callee in a reference record and separates the member index's entries: a name
    // holding it (which never compiles) is no member, as the editor reads no procedure so named.
    if (api.empty() || api.find(L'|') != npos) return;
    const size_t apiHash = MRf_CurMem.Key_Hash(api);  // for the look-up and the record added
    if (MRf_CurMem.Find_Node(api, apiHash)) return;
    Cln_Dec_Cmt();
    // Made at its size in one go, the line's digits among the fields.
    wchar_t digits[24];
    wchar_t* const digits_end = digits + 24;
    const wchar_t* const digits_at = Int::Put_Num(digits_end, MRf_StmLin);
    const std::wstring_view line(digits_at, static_cast<size_t>(digits_end - digits_at));
    MRf_CurMem.Add(Int::Str_Txt({api, MRf_MdlNam, MRf_MemKnd, MRf_MemScp, MRf_MemSub, MRf_MemDsc, line, L"0", L"0", L"0", L"0", L"0"}), api, apiHash);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Chk_Dec_Inf Sentence=(" + MRf_StmTxt + L")");
}

void Chk_Mem_Inf() {
    const Stm_Sep at = Sep_Of(MRf_StmTxt);
    Chk_Mem_Stm(at);
}

namespace {

// A statement of the body holding ": ": each of its statements is written on its own line. A label
// in front of them keeps its colon, so that it is read as a label.
// place: Chk_Mem_Inf, whose step it is
void Chk_Mem_Prt(Stm_Sep at) try {
    std::wstring& s = MRf_StmTxt;
    Rev_Cst_Val(s);
    // The masking changes no length and makes no ": ", so none comes before the first that Sep_Of
    // found in the text as it was.
    const std::wstring_view v(s);
    size_t from = 0, sep = v.find(L": "sv, at.sep);
    for (;;) {
        const std::wstring_view part = Int::Trim_View(v.substr(from, (sep == npos ? v.size() : sep) - from));
        // The label is the text before the first ": " (masking the quoted text leaves it as it is).
        if (from == 0 && at.label > 0) Put_Stm_Lin(v.substr(0, at.label + 1));
        else if (!part.empty()) Put_Stm_Lin(part);
        if (sep == npos) break;
        from = sep + 2;
        sep = v.find(L": "sv, from);
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Chk_Mem_Inf Sentence=(" + MRf_StmTxt + L")");
}

// The header statement of the member: scope, kind, event procedures.
// place: Chk_Mem_Inf, whose step it is
void Chk_Mem_Hdr() try {
    const std::wstring& s = MRf_StmTxt;
    size_t p = s.find(L' ');
    std::wstring_view scope = Hdr_Scope_Of(std::wstring_view(s).substr(0, p));
    size_t from = p == npos ? s.size() : p + 1;
    if (scope.empty()) {
        scope = L"1"sv;
        from = 0;
    }
    Put_Cd(MRf_MemScp, scope);
    size_t end;
    std::wstring_view word = Word_At(s, from, &end);
    if (Is_Kwd(word, L"Static"sv) && end != npos) word = Word_At(s, end + 1, &end);  // Private Static Function
    if (Is_Kwd(word, L"Sub"sv)) Put_Cd(MRf_MemKnd, L"1"sv);
    else if (Is_Kwd(word, L"Function"sv)) Put_Cd(MRf_MemKnd, L"2"sv);

    if (Is_Cd(MRf_MemKnd, L'1')) {
        const std::wstring& name = MRf_MemNam;
        bool event = false;
        size_t us = name.rfind(L'_');
        if (us != npos && name.find(L'_', 1) != npos) {
            const std::wstring_view owner = std::wstring_view(name).substr(0, us);
            event = MRf_CurCtl.Exists(owner);
            for (const std::wstring& rec : MRf_CurCtl) {
                if (event) break;
                event = vb::Eq_Txt(std::wstring_view(rec).substr(0, rec.find(L'\t')), owner);
            }
        }
        if (!event && MRf_MacNms.size() > 1) event = Is_Shp_Mac(name);
        if (!event) event = Mod_Main::MMn_HstNm == L"Excel"sv && name == L"Auto_Open"sv;
        if (!event) {
            if (!g_def.EvtPx_Rd) {
                g_def.EvtPx = Int::Cfg_EvtPx();
                g_def.EvtPx_Rd = true;
            }
            const std::wstring_view px = Int::Trim_View(g_def.EvtPx);
            size_t at = px.empty() ? npos : name.find(px);
            event = at != npos && (at == 0 || at + px.size() == name.size());
        }
        if (event) Put_Cd(MRf_MemKnd, L"0"sv);
    }

    g_def.Hdr = MRf_RCdBuf.size();
    MRf_RCdBuf.append(L"#"sv).append(MRf_MemNam).append(L"\r\n"sv);

    if (Is_Cd(MRf_MemKnd, L'2')) {
        size_t close = s.rfind(L')');
        if (close != npos && close + 4 < s.size() && s[close + 1] == L' ' &&
            Is_Kwd(std::wstring_view(s.data() + close + 2, 2), L"As"sv) && s[close + 4] == L' ') {
            const std::wstring_view type = Word_At(s, close + 5);
            const bool vb_type = Int::Is_Vb_Type(type);
            g_def.Typ = g_def.Typ || !vb_type;
            if (!vb_type && Int::Mdl_Typ_Def(type)) {
                MRf_DefNam = MRf_MemNam;
                MRf_DefScp = MRf_MemScp;
                MRf_DefTyp = type;
                Set_RCk_Inf(L"F");
            }
        }
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Chk_Mem_Inf Sentence=(" + MRf_StmTxt + L")");
}

}  // namespace

void Chk_Mem_Lin(std::wstring_view statement) try {
    Put_Stm_Lin(statement);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Chk_Mem_Lin");
}

void Chk_Metrics(std::wstring_view statement) try {
    Nst_Cnt n{MRf_DecCnt, MRf_CurNst, MRf_MaxNst};
    Cnt_Blk(Trm_Stm(statement), n);
    if (n.cur < 0) n.cur = 0;  // where the counts were set from outside
    if (n.cur > n.max) n.max = n.cur;
    MRf_DecCnt = n.dec, MRf_CurNst = n.cur, MRf_MaxNst = n.max;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Chk_Metrics");
}

}  // namespace Mod_Ref
