#include "platform/vbe/Code_Scan.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cwctype>

#include "runtime/Vb_Str.h"

namespace vbe {

using namespace std::literals;

namespace {

constexpr wchar_t Fold(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c; }

bool Is_Blank(wchar_t c) { return c == L' ' || c == L'\t'; }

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

// The keywords grouped by their first letter (folded) and their length, so that a word is compared
// only with the few keywords of its group: a module's every line is read this way when it loads.
constexpr size_t k_kw_max = 10;  // the longest keyword
struct Kw_Groups {
    std::array<uint8_t, std::size(k_keywords)> order{};  // keyword indexes, one group after the other
    std::array<std::array<uint8_t, k_kw_max + 1>, 26> first{}, count{};
};
constexpr Kw_Groups Make_Kw_Groups() {
    Kw_Groups g;
    auto letter = [](std::wstring_view k) { return static_cast<size_t>(Fold(k[0]) - L'a'); };
    for (std::wstring_view k : k_keywords) ++g.count[letter(k)][k.size()];
    size_t at = 0;
    for (size_t l = 0; l < 26; ++l)
        for (size_t n = 0; n <= k_kw_max; ++n) {
            g.first[l][n] = static_cast<uint8_t>(at);
            at += g.count[l][n];
        }
    std::array<std::array<uint8_t, k_kw_max + 1>, 26> fill = g.first;
    for (size_t i = 0; i < std::size(k_keywords); ++i) {
        const std::wstring_view k = k_keywords[i];
        g.order[fill[letter(k)][k.size()]++] = static_cast<uint8_t>(i);
    }
    return g;
}
constexpr Kw_Groups k_kw_groups = Make_Kw_Groups();

// The proper spelling of a keyword, or an empty view.
std::wstring_view Keyword_Spelling(std::wstring_view w) {
    if (w.size() < 2 || w.size() > k_kw_max) return {};
    const wchar_t c = Fold(w[0]);
    if (c < L'a' || c > L'z') return {};
    const size_t l = static_cast<size_t>(c - L'a');
    for (size_t i = k_kw_groups.first[l][w.size()], e = i + k_kw_groups.count[l][w.size()]; i < e; ++i)
        if (Eq_Name(k_keywords[k_kw_groups.order[i]], w)) return k_keywords[k_kw_groups.order[i]];
    return {};
}

// The proper spelling of a word among `words`, or an empty view.
template <size_t N>
std::wstring_view Spelling(const std::wstring_view (&words)[N], std::wstring_view w) {
    for (auto k : words)
        if (Eq_Name(k, w)) return k;
    return {};
}

}  // namespace

bool Keyword_Case(std::wstring& line, bool& comment, std::wstring* read) {
    return Keyword_Case(std::span<wchar_t>(line.data(), line.size()), comment, read);
}

bool Keyword_Case(std::span<wchar_t> line, bool& comment, std::wstring* read) {
    const bool continued_comment = comment;
    comment = false;
    if (continued_comment) {
        comment = Continues(std::wstring_view(line.data(), line.size()));
        return false;
    }
    const std::wstring_view text(line.data(), line.size());
    bool changed = false;
    std::wstring_view prev, prev2;  // the two words before, in this statement
    bool declare = false;
    wchar_t before = 0;  // the last sign that was not a blank
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        const wchar_t c = line[i];
        const Chr_Cls cls = Cls_Of(c);
        if (cls == Cls_Blk) {
            ++i;
            continue;
        }
        if (cls == Cls_Apo) {
            comment = Continues(text);
            return changed;
        }
        if (cls == Cls_Quo) {
            size_t j = i + 1;
            while (j < n && !(line[j] == L'"' && !(j + 1 < n && line[j + 1] == L'"'))) j += line[j] == L'"' ? 2 : 1;
            i = j + 1;
            before = L'"';
            continue;
        }
        if (cls == Cls_Brk) {
            const size_t j = text.find(L']', i);
            i = j == std::wstring::npos ? n : j + 1;
            before = L']';
            continue;
        }
        if (cls != Cls_Idn) {
            if (c == L':' && !(i + 1 < n && line[i + 1] == L'=')) {
                prev = prev2 = {};
                declare = false;
            }
            size_t j = i + 1;
            if (cls == Cls_Dig)
                while (j < n && Is_Ident_Char(line[j])) ++j;
            before = line[j - 1];
            i = j;
            continue;
        }
        size_t j = i;
        while (j < n && Is_Ident_Char(line[j])) ++j;
        const std::wstring_view w = text.substr(i, j - i);
        size_t k = j;
        while (k < n && Is_Blank(line[k])) ++k;
        const bool member = before == L'.' || before == L'!';
        const bool named = k + 1 < n && line[k] == L':' && line[k + 1] == L'=';
        std::wstring_view proper;
        if (!member && !named) {
            proper = Keyword_Spelling(w);
            if (proper.empty() && Eq_Name(prev, L"Option"sv)) proper = Spelling(k_option_words, w);
            if (proper.empty() && Eq_Name(prev, L"Compare"sv) && Eq_Name(prev2, L"Option"sv))
                proper = Spelling(k_compare_words, w);
            if (proper.empty() && declare) proper = Spelling(k_declare_words, w);
        }
        if (!proper.empty() && w != proper) {
            if (read && !changed) read->assign(text);
            std::copy(proper.begin(), proper.end(), line.begin() + static_cast<std::ptrdiff_t>(i));
            changed = true;
        }
        if (Eq_Name(w, L"Rem"sv) && !member && prev.empty() && (before == 0 || before == L':')) {
            comment = Continues(text);
            return changed;
        }
        if (Eq_Name(w, L"Declare"sv)) declare = true;
        prev2 = prev;
        prev = text.substr(i, j - i);
        before = line[j - 1];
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
        while (b < e && Is_Blank(line[b])) ++b;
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
    for (long s = from; s + len <= to; ++s) {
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
