// The matchers of the statement kinds: each decides whether the statement in Cur is a hit, sets the
// hit words and reports it with Set_Hit_Lst.
#include <algorithm>
#include <cwctype>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "platform/vbe/Vbe.h"
#include "runtime/RegExp.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_State.h"
#include "runtime/Vb_Str.h"
#include "search/Frm_Search.h"

using namespace Srch;
using namespace std::literals;

namespace {

const std::wstring Chk_Bef = L" ()[]!.:,'\"";         // fixed before-set of kinds 2 and 6
const std::wstring Chk_Aft = Chk_Bef + L"%&!#$@";      // and its after-set
constexpr long Err_Wth = 9999;
const wchar_t* const Msg_Wth = L"修飾の制限数(10)を超過しました。";

bool Chk_In(std::wstring_view set, wchar_t c) { return set.find(c) != std::wstring_view::npos; }
// Whether a character can be part of a name: a letter or digit (any character beyond ASCII counts as
// one, as in Japanese names) or "_".
bool Chk_Nam_Chr(wchar_t c) { return c == L'_' || c > 0x7F || std::iswalnum(static_cast<wint_t>(c)); }
// Whether the word that begins at the 0-based place `at` of s is another object's member, a name the
// object resolves and no variable or argument of the procedure: the place of the "." or "!" before
// it ("m.Value", ".Value" in a With block, "rs!Value"), past blanks and line continuations ("m. _"
// and the next line, as read or flattened), or npos.
// The place before `at` past the blanks and line continuations (" _" before a line end) in front of it.
size_t Chk_Skp_Blk(std::wstring_view s, size_t at) {
    size_t i = at;
    while (i > 0) {
        const wchar_t c = s[i - 1];
        if (c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' ||
            (c == L'_' && i < at && i >= 2 && (s[i - 2] == L' ' || s[i - 2] == L'\t')))
            --i;
        else
            break;
    }
    return i;
}
size_t Chk_Mbr_Mrk(std::wstring_view s, size_t at) {
    const size_t i = Chk_Skp_Blk(s, at);
    return i > 0 && (s[i - 1] == L'.' || s[i - 1] == L'!') ? i - 1 : std::wstring_view::npos;
}
// The name right before the mark at `mark` (past blanks and line continuations): "m" of "m.Value",
// empty where none stands there (".Value" in a With block, "f(x).Value").
std::wstring_view Chk_Mbr_Qlf(std::wstring_view s, size_t mark) {
    const size_t e = Chk_Skp_Blk(s, mark);
    size_t b = e;
    while (b > 0 && Chk_Nam_Chr(s[b - 1])) --b;
    return s.substr(b, e - b);
}
// Whether the module is a class module (its kind "2"), whose Public variables every object of the
// class holds.
bool Chk_Cls_Mdl(const std::wstring& mdl) {
    const Mod_Ref::Mdl_Ent* e = Mod_Ref::MRf_MdlTbl.Find(mdl);
    if (!e) return false;
    const size_t tab = e->Mdl.find(L'\t');
    return tab != std::wstring::npos && e->Mdl.compare(tab + 1, 2, L"2\t") == 0;
}
// The character at a 1-based position, a blank outside the text.
wchar_t Chk_At(const std::wstring& s, long p) {
    return p >= 1 && p <= static_cast<long>(s.size()) ? s[static_cast<size_t>(p - 1)] : L' ';
}

// The statement of a text: up to its first apostrophe outside quotes, trimmed; `cmt` the cut comment.
std::wstring Chk_Stm_Txt(const std::wstring& text, std::wstring& cmt) {
    Mod_Ref::MRf_StmTxt = text;
    Mod_Ref::Sep_Comment();
    cmt = Mod_Ref::MRf_CmtTxt;
    return vb::Trim(Mod_Ref::MRf_StmTxt);
}
// A text without the blanks at its ends, as Trim gives it, where it lies.
std::wstring_view Chk_Trim_View(std::wstring_view t) {
    const size_t b = t.find_first_not_of(L' ');
    if (b == std::wstring_view::npos) return {};
    return std::wstring_view(t.data() + b, t.find_last_not_of(L' ') + 1 - b);
}
// Appends a trimmed text to out with each line end ("\r\n") made a blank.
void Chk_Flat_Append(std::wstring_view t, std::wstring& out) {
    for (size_t at = 0;;) {
        const size_t cr = t.find(L"\r\n"sv, at);
        if (cr == std::wstring_view::npos) {
            out.append(t.substr(at));
            return;
        }
        out.append(t.substr(at, cr - at)).append(1, L' ');
        at = cr + 2;
    }
}
// Chk_Flat into `out`, whose storage serves statement after statement.
void Chk_Flat_Into(std::wstring_view text, std::wstring& out) {
    out.clear();
    Chk_Flat_Append(Chk_Trim_View(text), out);
}
std::wstring Chk_Flat(const std::wstring& text) {
    std::wstring out;
    Chk_Flat_Into(text, out);
    return out;
}

// Whether two texts are the same, compared where they lie (the short words of the statement checks).
inline bool Chk_Same(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}
bool Chk_Beg(std::wstring_view s, std::wstring_view head) {
    return s.size() >= head.size() && Chk_Same(std::wstring_view(s).substr(0, head.size()), head);
}

// Whether w is one of the words (none of them empty); the length and the first letter first, which
// part most words from the keywords asked for.
bool Chk_Is_Any(std::wstring_view w, std::initializer_list<std::wstring_view> words) {
    if (w.empty()) return false;
    for (std::wstring_view x : words)
        if (x[0] == w[0] && Chk_Same(x, w)) return true;
    return false;
}

// Whether w is a scope (Public, Private, Global, Friend: 1) or begins a list of declarations (Dim,
// Static, Const: 2); 0 for any other word.
int Chk_Scp_Wrd(std::wstring_view w) {
    switch (w.size()) {
        case 3: return Chk_Same(w, L"Dim"sv) ? 2 : 0;
        case 5: return Chk_Same(w, L"Const"sv) ? 2 : 0;
        case 6:
            if (Chk_Same(w, L"Public"sv) || Chk_Same(w, L"Global"sv) || Chk_Same(w, L"Friend"sv)) return 1;
            return Chk_Same(w, L"Static"sv) ? 2 : 0;
        case 7: return Chk_Same(w, L"Private"sv) ? 1 : 0;
        default: return 0;
    }
}

// Whether c is one of the characters a list of declarations is parted by: a quote, a parenthesis, a
// comma or a colon. A bit each.
constexpr std::uint64_t k_lst_mrk =
    std::uint64_t{1} << '"' | std::uint64_t{1} << '(' | std::uint64_t{1} << ')' | std::uint64_t{1} << ',' | std::uint64_t{1} << ':';
bool Chk_Lst_Mrk(wchar_t c) { return static_cast<std::uint32_t>(c) < 64 && ((k_lst_mrk >> c) & 1) != 0; }

// Whether a statement's first word is End, Else, Exit or On: none of these statements uses a name
// the usage search looks for.
bool Chk_Ends_Use(std::wstring_view w) {
    switch (w.size()) {
        case 2: return Chk_Same(w, L"On"sv);
        case 3: return Chk_Same(w, L"End"sv);
        case 4: return Chk_Same(w, L"Else"sv) || Chk_Same(w, L"Exit"sv);
        default: return false;
    }
}

// Whether c ends a token of the usage search: a blank or a mark that parts words ("." too when
// `dots`), an operator among them, which needs no blank on either side ("iub-ilb+1", "a&b", "i<=n").
// "&" ends a name as its type-declaration character does, and so parts it from what follows.
constexpr bool Chk_Tok_Sep(wchar_t c, bool dots) {
    switch (c) {
        case L' ':
        case L'(':
        case L')':
        case L',':
        case L'!':
        case L':':
        case L';':
        case L'+':
        case L'-':
        case L'*':
        case L'/':
        case L'\\':
        case L'^':
        case L'&':
        case L'=':
        case L'<':
        case L'>': return true;
        case L'.': return dots;
        default: return false;
    }
}

// Whether c is a type-declaration character that may end a name: "%", "&", "!", "#", "$", "@".
bool Chk_Typ_Sfx(wchar_t c) {
    switch (c) {
        case L'%':
        case L'&':
        case L'!':
        case L'#':
        case L'$':
        case L'@': return true;
        default: return false;
    }
}

// How the use search's scan reads a character of ASCII: it ends a token (Chk_Tok_Sep; a point too
// for the Type and Enum searches, `[1]`), or is a point inside one; a character beyond ASCII is
// neither and is told apart by the scan.
enum : std::uint8_t { Chk_Scn_End = 1, Chk_Scn_Dot = 2, Chk_Scn_Wide = 4 };
struct Chk_Scn_Tbl {
    std::uint8_t cls[2][0x80] = {};
    constexpr Chk_Scn_Tbl() {
        for (int d = 0; d < 2; ++d)
            for (int c = 0; c < 0x80; ++c)
                cls[d][c] = Chk_Tok_Sep(static_cast<wchar_t>(c), d == 1) ? Chk_Scn_End : c == '.' ? Chk_Scn_Dot : 0;
    }
};
constexpr Chk_Scn_Tbl k_scn{};

// How a token is read by its first character of ASCII: passed over whatever follows (a mark, ASCII
// 33 to 47, 58 to 64, 91 to 96 or 123 to 126), read by `token` (the "#" of a file number, which a name
// may stand behind), or first looked at as a name.
enum : std::uint8_t { Chk_Ini_Nam, Chk_Ini_Mrk, Chk_Ini_Sgn };
struct Chk_Ini_Tbl {
    std::uint8_t cls[0x80] = {};
    constexpr Chk_Ini_Tbl() {
        for (int c = 0; c < 0x80; ++c) {
            const bool mark = (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 126);
            cls[c] = c == '#' ? Chk_Ini_Sgn : mark ? Chk_Ini_Mrk : Chk_Ini_Nam;
        }
    }
};
constexpr Chk_Ini_Tbl k_ini{};

// Whether c begins one of the words that begin a declaration: Public, Private, Global, Friend, Dim,
// Static, Const, Type, Enum, Event (and WithEvents, which begins with "W").
bool Chk_Dcl_Ini(wchar_t c) {
    switch (c) {
        case L'P':
        case L'G':
        case L'F':
        case L'D':
        case L'S':
        case L'C':
        case L'T':
        case L'E': return true;
        default: return false;
    }
}

// How a statement's first word begins a declaration: 1 a scope (Private, Public, Global, Friend), 2
// another declaring keyword (Dim, Const, Static, Type, Enum, WithEvents, Event, Events), 0 not.
int Chk_Dcl_Wrd(std::wstring_view w) {
    switch (w.size()) {
        case 3: return Chk_Same(w, L"Dim"sv) ? 2 : 0;
        case 4: return Chk_Same(w, L"Type"sv) || Chk_Same(w, L"Enum"sv) ? 2 : 0;
        case 5: return Chk_Same(w, L"Const"sv) || Chk_Same(w, L"Event"sv) ? 2 : 0;
        case 6:
            if (Chk_Same(w, L"Public"sv) || Chk_Same(w, L"Global"sv) || Chk_Same(w, L"Friend"sv)) return 1;
            return Chk_Same(w, L"Static"sv) || Chk_Same(w, L"Events"sv) ? 2 : 0;
        case 7: return Chk_Same(w, L"Private"sv) ? 1 : 0;
        case 10: return Chk_Same(w, L"WithEvents"sv) ? 2 : 0;
        default: return 0;
    }
}

// Whether c stops the reading of a statement's first words: a blank or a line end ends a word, and a
// quote or an apostrophe in one leaves the statement to the full reading. A bit each.
constexpr std::uint64_t k_wrd_stop = std::uint64_t{1} << ' ' | std::uint64_t{1} << '\r' | std::uint64_t{1} << '\'' |
                                     std::uint64_t{1} << '"';
bool Chk_Wrd_Stop(wchar_t c) { return static_cast<std::uint32_t>(c) < 64 && ((k_wrd_stop >> c) & 1) != 0; }

// Whether a word is the rest of a hexadecimal or octal number after its "&": "H1F", "O17".
bool Chk_Hex_Oct(std::wstring_view w) {
    if (w.size() < 2) return false;
    const bool hex = w[0] == L'H' || w[0] == L'h';
    if (!hex && w[0] != L'O' && w[0] != L'o') return false;
    for (size_t i = 1; i < w.size(); ++i)
        if (!(hex ? std::iswxdigit(w[i]) : w[i] >= L'0' && w[i] <= L'7')) return false;
    return true;
}

// Whether a word (no blank in it) that begins with c may be a number as vb::IsNumeric reads one.
bool Chk_May_Num(wchar_t c) { return (c >= L'0' && c <= L'9') || c == L'&' || c == L'+' || c == L'-' || c == L'.'; }

vb::Compare_Method Chk_Cmp(const Slt_Rec& s) { return s.CCmp == 1 ? vb::vbTextCompare : vb::vbBinaryCompare; }

// The comment rules: false when the statement is skipped; `text` the line text with the trailing
// comment removed when comments are excluded.
bool Chk_Cmt_Rul(const Slt_Rec& s, const std::wstring& line, std::wstring& text) {
    // The line from its first non-blank: where it starts is all that is asked of it.
    const size_t b = line.find_first_not_of(L' ');
    const std::wstring_view t = b == std::wstring::npos ? std::wstring_view() : std::wstring_view(line).substr(b);
    const bool cmt = !t.empty() && t[0] == L'\'';
    if (cmt && s.ComSc == 0) return false;
    if (t.substr(0, 3) == L"'''" && s.ComOc == 0) return false;
    text = line;
    if (!cmt && s.ComSc == 0) {
        // The comment cut as Chk_Stm_Txt cuts it, read where the cut leaves it.
        Mod_Ref::MRf_StmTxt = line;
        Mod_Ref::Sep_Comment();
        const std::wstring& c = Mod_Ref::MRf_CmtTxt;
        if (!c.empty()) {
            const size_t at = text.rfind(c);
            if (at != std::wstring::npos) text.erase(at, c.size());
        }
    }
    return true;
}

// Every word (combination 0) or any word (1) passes the test; empty words are skipped.
template <class F>
bool Chk_Cmb(const Slt_Rec& s, F&& found) {
    bool any = false;
    for (const std::wstring& w : MMn_SrcWrd) {
        if (w.empty()) continue;
        const bool f = found(w);
        if (s.Cond == 1 && f) return true;
        if (s.Cond == 0 && !f) return false;
        any = true;
    }
    return s.Cond == 0 && any;
}

// Room kept from statement to statement, so that testing one allocates nothing.
// The tail of a key the use search tries after a name: "." and each of its texts that is not empty,
// folded (vb::Fold_Txt), made again only when the texts change.
struct Chk_Tail {
    std::wstring a, b, folded;
    std::uint64_t hash = 0, step = 1;
    bool made = false;
    // "." and a part folded, after what folded holds. ASCII folds to itself with capitals made small
    // (as Fold_Txt folds it), in one pass.
    void Put_Part(std::wstring_view t) {
        folded += L'.';
        if (std::all_of(t.begin(), t.end(), [](wchar_t c) { return static_cast<std::uint32_t>(c) < 0x80; })) {
            for (const wchar_t c : t) folded += c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c;
        } else {
            vb::Fold_Txt_Append(t, folded);
        }
    }
    void Set(std::wstring_view x, std::wstring_view y = {}) {
        if (made && x == a && y == b) return;
        a.assign(x);
        b.assign(y);
        folded.clear();
        for (const std::wstring* t : {&a, &b}) {
            if (t->empty()) continue;
            Put_Part(*t);
        }
        const Src_Def_Idx::Piece p = Src_Def_Idx::Piece_Of(folded);
        hash = p.hash;
        step = p.step;
        made = true;
    }
    // The tail of `head`'s texts and y: head's folded text, and "." and y folded after it, its hash
    // carried on from head's (only y is folded).
    void Set_After(const Chk_Tail& head, std::wstring_view y) {
        if (made && y == b && head.a == a && head.b.empty()) return;
        a = head.a;
        b.assign(y);
        folded = head.folded;
        hash = head.hash;
        step = head.step;
        if (!b.empty()) {
            const size_t at = folded.size();
            Put_Part(b);
            const Src_Def_Idx::Piece p = Src_Def_Idx::Piece_Of(std::wstring_view(folded).substr(at));
            hash = hash * p.step + p.hash;
            step *= p.step;
        }
        made = true;
    }
    Src_Def_Idx::Piece Get() const { return {folded, hash, step}; }
};
struct Chk_Room {
    std::wstring text;  // the statement as the comment rules leave it (pattern search)
    std::wstring flat;  // the statement flattened (Chk_Flat_Into)
    std::wstring stm;   // the use search: the statement between blanks
    std::wstring line;  // the same for a statement of one line: its first characters, the rest left over
    std::wstring let;   // the statement between blanks as the assigned-only search asks about it
    std::wstring key;   // the definition pass: a definition's key
    std::wstring part, whole;  // the use search's folded names: a part of a token, the token
    // and the tails of the keys it tries: ".module.member", ".module", ".With target", ".token before",
    // ".module" of a member's module named before it
    Chk_Tail mdl_mem, mdl, trg, prev, qlf;
    std::vector<long> declared;
    // The names of one part found in the member being read under its module's keys (".module.member",
    // ".module"), with the ordinal found: each in the place its length and a few of its characters
    // give, good for the member it was found in (`gen`, counted by Chk_Use_Mem).
    struct Found {
        std::uint32_t gen = 0;
        std::uint8_t len = 0;
        wchar_t text[15] = {};
        long ord = 0;
    };
    std::vector<Found> found;
    std::uint32_t gen = 0;
    Found& Found_Of(std::wstring_view w) {
        if (found.empty()) found.resize(std::size_t{1} << 10);
        const std::size_t n = w.size();
        const std::uint32_t h = static_cast<std::uint32_t>(w[0]) * 0x9E3779B1u ^ static_cast<std::uint32_t>(w[n - 1]) * 0x85EBCA77u ^
                                static_cast<std::uint32_t>(w[n >> 1]) * 0xC2B2AE3Du ^ static_cast<std::uint32_t>(n);
        return found[h >> 22];
    }
    bool Is(const Found& f, std::wstring_view w) const {
        if (f.gen != gen || f.len != w.size()) return false;
        for (std::size_t i = 0; i < w.size(); ++i)
            if (w[i] != f.text[i]) return false;
        return true;
    }
};
Chk_Room g_chk;
void Rst_Chk_Room() { g_chk = Chk_Room{}; }
vb::State_Reset reg_chk_(L"Frm_Search_Chk", &Rst_Chk_Room);

}  // namespace

void Frm_Search::Chk_Stm() {
    switch (Src_Slt_Inf.Current().KndCd) {
        case -1: return Chk_RegEx();
        case 0: return Chk_Char();
        case 1:
        case 18: return Chk_Word();
        case 2: return Chk_With();
        case 5: return Chk_Comm();
        case 13: return Chk_Call();
        case 6: return Chk_Form();
        case 3:
        case 11: return Chk_Value();
        case 4:
        case 12: return Chk_Const();
        case 9: return Chk_Type();
        case 17: return Chk_Enum();
        case 8: return Chk_Delec();
        case 20:
        case 21: return Chk_RfArg();
        case 71: return Chk_EErSt();
        default: return;
    }
}

bool Frm_Search::Chr_Lin_Tst() const {
    bool words = false;
    for (const std::wstring& w : MMn_SrcWrd) {
        if (w.empty()) continue;
        words = true;
        for (wchar_t c : w)
            if (c == L' ' || c == L'\u3000' || c == L'\r' || c == L'\n') return false;
    }
    return words;
}

std::vector<vb::Txt_Finder> Frm_Search::Chr_Wrd_Fnd() const {
    const vb::Compare_Method cmp = Chk_Cmp(Src_Slt_Inf.Current());
    std::vector<vb::Txt_Finder> out;
    for (const std::wstring& w : MMn_SrcWrd)
        if (!w.empty()) out.emplace_back(w, cmp);
    return out;
}

bool Frm_Search::Chr_Any_Wrd(std::wstring_view text, const std::vector<vb::Txt_Finder>& words) {
    for (const vb::Txt_Finder& w : words)
        if (w.Find(text) != std::wstring_view::npos) return true;
    return false;
}

void Frm_Search::Chk_Char() try {
    const Slt_Rec& s = Src_Slt_Inf.Current();
    const vb::Compare_Method cmp = Chk_Cmp(s);
    // A line that holds none of the words holds none once its trailing comment is cut: the cut
    // leaves the code and at most blanks behind it, and a word without a blank cannot join them.
    if (Chr_Lin_Tst() && std::none_of(MMn_SrcWrd.begin(), MMn_SrcWrd.end(), [&](const std::wstring& w) {
            return !w.empty() && vb::InStr(Cur.LinTxt, w, cmp) != 0;
        }))
        return;
    std::wstring text;
    if (!Chk_Cmt_Rul(s, Cur.LinTxt, text)) return;
    if (Chk_Cmb(s, [&](const std::wstring& w) { return vb::InStr(text, w, cmp) != 0; })) Set_Hit_Lst();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Chk_Char");
}

void Frm_Search::Chk_RegEx() try {
    const Slt_Rec& s = Src_Slt_Inf.Current();
    std::wstring& text = g_chk.text;
    if (!Chk_Cmt_Rul(s, Cur.LinTxt, text)) return;
    vb::RegExp* rgx = Src_RegExp();
    if (!rgx || MMn_SrcWrd.empty()) return;
    if (rgx->Pattern != MMn_SrcWrd[0]) rgx->Pattern = MMn_SrcWrd[0];
    rgx->IgnoreCase = s.CCmp == 1;
    rgx->Global = false;
    // The statement without the blanks at its ends (as Trim gives it), tested where it lies.
    if (rgx->Test(Chk_Trim_View(text))) Set_Hit_Lst();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Chk_RegEx");
}

namespace {
// Whether the word at the 1-based place `at` of the padded statement `p` is the name its Declare
// statement declares ("Declare PtrSafe Function Name"): not a parameter, nor the words of a string.
bool Chk_Api_Nam_At(std::wstring_view p, long at) {
    std::wstring_view h = p.substr(0, static_cast<size_t>(at - 1));
    auto word = [&](std::wstring_view w) {
        while (!h.empty() && h.back() == L' ') h.remove_suffix(1);
        if (!h.ends_with(w) || (h.size() > w.size() && h[h.size() - w.size() - 1] != L' ')) return false;
        h.remove_suffix(w.size());
        return true;
    };
    if (!word(L"Sub"sv) && !word(L"Function"sv)) return false;
    return word(L"Declare"sv) || (word(L"PtrSafe"sv) && word(L"Declare"sv));
}
}  // namespace

void Frm_Search::Chk_Word() try {
    const Slt_Rec& s = Src_Slt_Inf.Current();
    const std::wstring t = vb::Trim(Cur.LinTxt);
    const bool ref = s.KndCd == 18;
    if (ref && !t.empty() && t[0] == L'\'') return;
    std::wstring text;
    if (!Chk_Cmt_Rul(s, Cur.LinTxt, text)) return;
    std::wstring cmt;
    const bool cmt_in = !t.empty() && t[0] == L'\'';
    const std::wstring body = s.ComSc == 1 && s.SrcOp != 2 ? t : cmt_in ? t : Chk_Stm_Txt(t, cmt);
    const std::wstring p = L" " + body + L" ";
    const std::wstring after = MMn_WrdSep + L"%&!#$@";
    const vb::Compare_Method cmp = Chk_Cmp(s);
    const bool decl = Cur.LinTxt.find(L"Declare ") != std::wstring::npos;
    auto whole = [&](const std::wstring& w) {
        const long n = static_cast<long>(w.size());
        for (long at = vb::InStr(1, p, w, cmp); at != 0; at = vb::InStr(at + 1, p, w, cmp)) {
            if (!Chk_In(MMn_WrdSep, Chk_At(p, at - 1)) || !Chk_In(after, Chk_At(p, at + n))) continue;
            // A Declare statement is listed where it declares the target, an API of this module.
            if (ref ? decl ? Cur.Mdl == s.RefMdl && Chk_Api_Nam_At(p, at)
                           : Cur.StmLin == Cur.BdyLin || Chk_Let_Sta(p, at)
                    : s.SrcOp != 2 || Chk_Let_Sta(p, at))
                return true;
        }
        return false;
    };
    if (Chk_Cmb(s, whole)) Set_Hit_Lst();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Chk_Word");
}

void Frm_Search::Psh_Wth(const std::wstring& target) {
    if (run_.WthDep >= 10) vb::Raise(Err_Wth, Msg_Wth);
    ++run_.WthDep;
    run_.WthTrg[static_cast<size_t>(run_.WthDep)] = target;
}

void Frm_Search::Chk_With() try {
    const std::wstring t = vb::Trim(Cur.LinTxt) + L" ";
    if (t[0] == L'\'') return;
    const size_t dep = static_cast<size_t>(run_.WthDep);
    const std::wstring line_key = vb::Format(Cur.StmLin, L"00000") + Cur.LinTxt + L'\0';
    if (Chk_Beg(t, L"With ")) {
        const long b = vb::InStr(6, t, L" ");
        if (b < 7) return;
        const std::wstring target = vb::Mid(t, 6, b - 6);
        if (target[0] == L'.') {
            run_.WthTrg[dep] += L'\0' + target;
            run_.WthPnd[dep] += line_key;
        } else {
            Psh_Wth(target);
            run_.WthPnd[static_cast<size_t>(run_.WthDep)] = line_key;
        }
        return;
    }
    if (Chk_Beg(t, L"End With ")) {
        if (dep == 0) return;
        std::wstring& trg = run_.WthTrg[dep];
        std::wstring& pnd = run_.WthPnd[dep];
        const size_t nul = trg.rfind(L'\0');
        if (nul == std::wstring::npos) {
            trg.clear();
            pnd.clear();
            --run_.WthDep;
        } else {
            trg.erase(nul);
            if (!pnd.empty()) {
                const size_t before = pnd.size() >= 2 ? pnd.rfind(L'\0', pnd.size() - 2) : std::wstring::npos;
                pnd.erase(before == std::wstring::npos ? 0 : before + 1);
            }
        }
        return;
    }
    if (dep == 0 || t.find(L'.') == std::wstring::npos || MMn_SrcWrd.empty()) return;
    const std::wstring& word = MMn_SrcWrd[0];
    std::wstring base = run_.WthTrg[dep];
    base.erase(std::remove(base.begin(), base.end(), L'\0'), base.end());
    bool hit = false;
    for (std::wstring tk : vb::Split(t, L" ")) {
        const size_t dot = tk.find(L'.');
        if (dot != std::wstring::npos && dot >= 1 && tk[dot - 1] == L'(' && !(dot + 1 < tk.size() && iswdigit(tk[dot + 1])))
            tk.erase(0, dot);
        if (const size_t c = tk.find(L','); c != std::wstring::npos && c >= 1) tk.erase(c);
        if (const size_t c = tk.find(L'('); c != std::wstring::npos && c >= 1) tk.erase(c);
        while (tk.size() > 1 && tk.back() == L')') {
            if (tk[tk.size() - 2] != L')') {
                if (tk.find(L'(') == std::wstring::npos) tk.pop_back();
                break;
            }
            tk.pop_back();
        }
        if (tk.size() < 2 || tk[0] != L'.') continue;
        const std::wstring expr = base + tk;
        const long q = vb::InStr(expr, word, vb::vbTextCompare);
        if (q == 0) continue;
        const long end = q + static_cast<long>(word.size());
        if (Chk_In(Chk_Bef, Chk_At(expr, q - 1)) && Chk_In(Chk_Aft, Chk_At(expr, end)) &&
            (end > static_cast<long>(expr.size()) || expr[static_cast<size_t>(end - 1)] == L'.')) {
            hit = true;
            break;
        }
    }
    if (!hit) return;
    const long stm = Cur.StmLin;
    const std::wstring txt = Cur.LinTxt;
    for (const std::wstring& e : vb::Split(run_.WthPnd[dep], std::wstring(1, L'\0'))) {
        if (e.size() < 5) continue;
        Cur.StmLin = vb::CLng(e.substr(0, 5));
        Cur.LinTxt = e.substr(5);
        Cur.HitWrd.clear();
        Set_Hit_Lst();
    }
    run_.WthPnd[dep].clear();
    Cur.StmLin = stm;
    Cur.LinTxt = txt;
    Cur.HitWrd.clear();
    Set_Hit_Lst();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Chk_With");
}

void Frm_Search::Chk_Comm() try {
    const Slt_Rec& s = Src_Slt_Inf.Current();
    const std::wstring t = vb::Trim(Cur.LinTxt);
    if (t.empty() || t[0] != L'\'') return;
    if (Chk_Beg(t, L"'''") && s.ComOc != 1) return;
    std::wstring r = vb::Replace(vb::Replace(t, L"'", L""), L" ", L"");
    const std::wstring deco = Mod_SysInf::SysInfA.DelCH.Str();
    for (const wchar_t c : deco) {
        if (c == L' ' || r.empty()) break;
        r = vb::Replace(r, std::wstring(1, c), L"", 1, -1, vb::vbTextCompare);
    }
    if (!r.empty()) Set_Hit_Lst();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Chk_Comm");
}

void Frm_Search::Chk_Delec() try {
    const std::wstring t = vb::Trim(Cur.LinTxt);
    if (Chk_Beg(t, L"#") || run_.BlkFlg) Set_Hit_Lst();
    if (Chk_Beg(t, L"#If ")) {
        run_.BlkFlg = true;
        ++Dir_Dep;
    } else if (Chk_Beg(t, L"#End ")) {
        if (--Dir_Dep < 1) {
            run_.BlkFlg = false;
            Dir_Dep = 0;
        }
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Chk_Delec");
}

void Frm_Search::Chk_Call() try {
    const std::wstring t = vb::Trim(Cur.LinTxt);
    if (run_.MemRef.empty() || (!t.empty() && t[0] == L'\'')) return;
    std::wstring cmt;
    const std::wstring stm = Chk_Stm_Txt(L" " + t + L" ", cmt);
    if (Cur.StmLin == Cur.BdyLin || Chk_Beg(stm, L"On ") || Chk_Beg(stm, L"End ") || Chk_Beg(stm, L"Exit ")) return;
    if (static_cast<long>(stm.size()) < Mod_Ref::MRf_MemMinLen) return;
    const std::wstring off = vb::Format(Cur.StmLin - Cur.MemLin + 1, L"00000");
    Mod_Ref::Ref_Fld cur;
    cur.CalMdl = Cur.Mdl;
    cur.CalPrc = Cur.Mem;
    cur.StrPos = 1;
    bool hit = false;
    for (;;) {
        cur.CeeMdl.clear();
        cur.CeeMem.clear();
        if (!Mod_Ref::Set_Ref_Fld(run_.MemRef, cur)) break;
        if ((L" " + cur.LinLst + L" ").find(L" " + off + L" ") != std::wstring::npos) {
            Cur.HitWrd += cur.CeeMem + L"\t";
            hit = true;
        }
        cur.StrPos = cur.NxtPos;
    }
    if (hit) Set_Hit_Lst();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Chk_Call");
}

// Variable (kinds 3, 11) and constant (4, 12) definitions.
void Frm_Search::Chk_Def(bool constant) {
    const Slt_Rec& s = Src_Slt_Inf.Current();
    std::vector<std::wstring> defs;
    bool multi = false;
    Mod_Ref::Get_Def_Lst(Chk_Flat(Cur.LinTxt), Cur.Mdl, Cur.Mem != L"%Declare", defs, multi);
    if (defs.empty()) return;
    const std::wstring& k = Mod_Ref::MRf_DefKnd;
    if (constant ? k != L"6" : !(k == L"5" || k == L"7" || k == L"V")) return;
    const std::wstring& sc = Mod_Ref::MRf_DefScp;
    const bool in_mdl = s.ScpMdl == Cur.Mdl;
    const bool several = s.KndCd == 11 || s.KndCd == 12;
    bool ok = sc == L"1" || ((sc == L"2" || (!constant && sc == L"3")) && in_mdl) ||
              (sc == L"4" && (several || (in_mdl && s.ScpMem == Cur.Mem)));
    if (!ok || (several && !multi)) return;
    Cur.HitWrd = Mod_Ref::MRf_DefNam;
    Set_Hit_Lst();
}

void Frm_Search::Chk_Value() try {
    Chk_Def(false);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Chk_Value");
}

void Frm_Search::Chk_Const() try {
    Chk_Def(true);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Chk_Const");
}

// Type (kind "8") and Enum ("N") blocks, every line from the header to its End line.
void Frm_Search::Chk_Blk(const wchar_t* kind) {
    const std::wstring flat = Chk_Flat(Cur.LinTxt);
    if (!run_.BlkFlg) {
        std::vector<std::wstring> defs;
        bool multi = false;
        Mod_Ref::Get_Def_Lst(flat, Cur.Mdl, Cur.Mem != L"%Declare", defs, multi);
        const std::wstring& sc = Mod_Ref::MRf_DefScp;
        if (!defs.empty() && Mod_Ref::MRf_DefKnd == kind && (sc == L"1" || sc == L"2")) {
            Cur.HitWrd = Mod_Ref::MRf_DefNam;
            Set_Hit_Lst();
            run_.BlkFlg = true;
        }
    } else {
        Set_Hit_Lst();
    }
    if (Mod_Ref::Has_Blk_End(flat)) run_.BlkFlg = false;  // on its own line or after the members on one
}

void Frm_Search::Chk_Type() try {
    Chk_Blk(L"8");
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Chk_Type");
}

void Frm_Search::Chk_Enum() try {
    Chk_Blk(L"N");
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Chk_Enum");
}

void Frm_Search::Chk_Form() try {
    const std::wstring t = vb::Trim(Cur.LinTxt);
    if (t.empty() || t[0] == L'\'') return;
    std::wstring cmt;
    const std::wstring stm = Chk_Stm_Txt(t, cmt);
    if (stm.empty()) return;
    const std::wstring s = L" " + stm + L" ";
    bool hit = false;
    for (const wchar_t* verb : {L".Show ", L".Hide "}) {
        const long p = vb::InStr(s, verb);
        if (hit || p == 0) continue;
        const long b = vb::InStrRev(vb::Left(s, p - 1), L" ");
        const std::wstring name = vb::Mid(s, b + 1, p - b - 1);
        if (name.empty() || Chk_In(Chk_Aft, name[0])) continue;
        Cur.HitWrd = name;
        hit = verb[1] == L'H' || Mod_Sub::Chk_Mdl_Typ(name);
    }
    for (const wchar_t* verb : {L" Load ", L" Unload "}) {
        const long p = vb::InStr(s, verb);
        if (hit || p == 0) continue;
        Cur.HitWrd = vb::Trim(vb::Mid(s, p + static_cast<long>(wcslen(verb))));
        hit = !Cur.HitWrd.empty() && Cur.HitWrd.find(L'"') == std::wstring::npos;
    }
    if (const long p = vb::InStr(s, L" Set "); !hit && p != 0) {
        for (const std::wstring& w : MMn_SrcWrd) {
            if (w.empty()) continue;
            const long q = vb::InStr(p, s, L" " + w + L" ");
            if (q == 0) continue;
            Cur.HitWrd = vb::Trim(vb::Mid(s, q + 1));
            hit = true;
            break;
        }
    }
    if (hit) Set_Hit_Lst();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Chk_Form");
}

// As Mod_Ref::Get_Def_Lst reads a statement: names are declared only where its first word, up to a
// blank, is a scope or a declaring keyword, and the second is not a procedure's. A statement that may
// begin with a numeric line label, or whose first words hold a quote or an apostrophe (a comment cut
// there would leave other words), is left to Get_Def_Lst. The first two words lie on the first line
// and end at a blank or the line's end, since a line goes on in the next only after a blank and "_".
bool Frm_Search::Chk_Dcl_Lin(std::wstring_view flat) {
    if (flat.empty() || flat[0] == L'\'') return false;  // a comment
    // A point begins a number only with a digit after it; else it begins a With member.
    const bool member = flat[0] == L'.' && !(flat.size() > 1 && flat[1] >= L'0' && flat[1] <= L'9');
    if ((Mod_Sub::May_Num_Label(flat[0]) && !member) || flat[0] == L'\r') return true;
    // Each word that begins a declaration begins with one of these letters, and a comment cut after
    // the first character leaves it the first (most statements end here).
    if (!Chk_Dcl_Ini(flat[0]) && flat[0] != L'W') return false;
    // The word from `at` up to a blank or a line end; nullopt when it holds a quote or an apostrophe.
    auto word = [&](size_t at) -> std::optional<std::wstring_view> {
        size_t e = at;
        while (e < flat.size() && !Chk_Wrd_Stop(flat[e])) ++e;
        if (e < flat.size() && (flat[e] == L'\'' || flat[e] == L'"')) return std::nullopt;
        return std::wstring_view(flat.data() + at, e - at);
    };
    const std::optional<std::wstring_view> w = word(0);
    if (!w) return true;
    const int k = Chk_Dcl_Wrd(*w);
    // A procedure or API header declares nothing here: "Private Sub", "Public Declare".
    if (k == 1 && w->size() < flat.size()) {
        const std::optional<std::wstring_view> w2 = word(w->size() + 1);
        if (!w2) return true;
        switch (w2->size()) {
            case 3: return !Chk_Same(*w2, L"Sub"sv);
            case 7: return !Chk_Same(*w2, L"Declare"sv);
            case 8: return !Chk_Same(*w2, L"Function"sv) && !Chk_Same(*w2, L"Property"sv);
            default: return true;
        }
    }
    return k != 0;
}

void Frm_Search::Chk_ValCs() try {
    const Slt_Rec& s = Src_Slt_Inf.Current();
    const long kind = s.KndCd;
    if (!Chk_Dcl_Lin(Chk_Trim_View(Cur.LinTxt))) return;
    std::wstring& flat = g_chk.flat;
    Chk_Flat_Into(Cur.LinTxt, flat);
    const bool local = Cur.Mem != L"%Declare"sv;
    flat.push_back(local ? L'1' : L'0');
    auto it = run_.DefLst.find(flat);
    if (it == run_.DefLst.end()) {
        Run_Sta::Def_Lst read;
        std::vector<std::wstring> defs;
        bool multi = false;
        Mod_Ref::Get_Def_Lst(flat.substr(0, flat.size() - 1), Cur.Mdl, local, defs, multi);
        if (!defs.empty()) {
            read.Knd = Mod_Ref::MRf_DefKnd;  // read before the records below set it again
            for (const std::wstring& rec : defs) {
                Mod_Ref::Set_VCs_Inf(rec);
                read.Nms.push_back({Mod_Ref::MRf_DefScp, Mod_Ref::MRf_DefNam});
            }
        }
        it = run_.DefLst.emplace(flat, std::move(read)).first;
    }
    const Run_Sta::Def_Lst& read = it->second;
    if (read.Nms.empty()) return;
    const std::wstring& k = read.Knd;
    // A Type or Enum block opens here unless it ends on this line; its lines are members.
    const std::wstring_view stm(flat.data(), flat.size() - 1);  // without the mark of where it lies
    const bool blk = k == L"8"sv || k == L"N"sv;
    const bool one_line = blk && Mod_Ref::Has_Blk_End(stm);
    if (blk && !one_line) run_.BlkFlg = true;
    const bool fits = kind == 10 ? k == L"6"sv
                      : kind == 22 ? k == L"8"sv
                      : kind == 23 ? k == L"N"sv
                                   : k == L"5"sv || k == L"7"sv || k == L"9"sv || k == L"V"sv;
    if (!fits) return;
    const size_t at = run_.DefStm.size();  // the statement's place once one of its names is kept
    for (const Run_Sta::Def_Lst::Nam& def : read.Nms) {
        const std::wstring& sc = def.Scp;
        const std::wstring& nam = def.Nam;
        std::wstring& key = g_chk.key;
        key.clear();
        bool take = false;
        // Keyed name "." module "." member as far as the scope reaches: "." keeps ab,c and a,bc apart.
        if (sc == L"1"sv) {
            take = kind == 7 || kind == 10 || kind == 19 || kind == 14 || kind == 22 || kind == 23 ||
                   (kind == 15 && Cur.Mdl == s.ScpMdl);
            if (take && (kind == 7 || kind == 10)) run_.PubFlg = true;
            key.assign(nam);
            if (run_.MdlKnd != L"1"sv && run_.MdlKnd != L"2"sv) key.append(1, L'.').append(Cur.Mdl);
        } else if (sc == L"2"sv || sc == L"3"sv) {
            take = kind == 7 || kind == 10 || kind == 19 || kind == 15 || kind == 22 || kind == 23;
            key.assign(nam).append(1, L'.').append(Cur.Mdl);
        } else if (sc == L"4"sv) {
            take = kind == 7 || kind == 10 || kind == 19 || kind == 16;
            key.assign(nam).append(1, L'.').append(Cur.Mdl).append(1, L'.').append(Cur.Mem);
        }
        if (!take || !run_.DefIdx->Add(key, static_cast<long>(run_.DefRec.size()) + 1)) continue;
        if (run_.DefStm.size() == at) {
            std::vector<Run_Sta::Def_Mem>& mems = run_.DefMem;
            if (mems.empty() || mems.back().Mem != Cur.Mem || mems.back().Mdl != Cur.Mdl) mems.push_back({Cur.Mdl, Cur.Mem});
            run_.DefStm.push_back({mems.size() - 1, Cur.MemLin, Cur.StmLin, Cur.LinTxt});
        }
        run_.DefRec.push_back({at, nam});
        // An Enum is used through its members too: each is keyed as the Enum is, with its ordinal.
        if (kind == 23 && blk) {
            run_.BlkOrd = static_cast<long>(run_.DefRec.size());
            run_.BlkSfx.assign(key, nam.size());
            const long last = Cur.StmLin + static_cast<long>(std::count(Cur.LinTxt.begin(), Cur.LinTxt.end(), L'\n'));
            run_.EnmBlk[run_.BlkOrd] = {Cur.Mdl, Cur.StmLin, last};
            if (one_line) {
                std::vector<std::pair<size_t, size_t>> parts;
                Mod_Ref::Spl_Stm_Prt(stm, parts);
                for (size_t i = 1; i < parts.size(); ++i) Chk_Enm_Mem(Chk_Trim_View(stm.substr(parts[i].first, parts[i].second)));
                run_.BlkOrd = 0;
            }
        }
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Chk_ValCs");
}

void Frm_Search::Chk_Blk_Mem(std::wstring_view t, long line) {
    if (t.size() >= 3 && Chk_Same(t.substr(0, 3), L"End"sv) && (t.size() == 3 || t[3] == L' ')) {
        run_.BlkFlg = false;
        if (run_.BlkOrd != 0) run_.EnmBlk[run_.BlkOrd].To = line;
        run_.BlkOrd = 0;
    } else if (run_.BlkOrd != 0) {
        Chk_Enm_Mem(t);
    }
}

// A member of the Enum being read ("name", "name = value", a comment or a directive: none).
void Frm_Search::Chk_Enm_Mem(std::wstring_view t) {
    if (t.empty() || t[0] == L'\'' || t[0] == L'#' || Chk_Same(t.substr(0, std::min<size_t>(t.size(), 3)), L"End"sv)) return;
    const size_t end = t.find_first_of(L" =('");
    std::wstring key(t.substr(0, end));
    key.append(run_.BlkSfx);
    run_.DefIdx->Add(key, run_.BlkOrd);
}

namespace {

// The word of `s` that starts at the 0-based position `at`, up to the next blank or "(".
std::wstring_view Chk_Wrd_At(std::wstring_view s, size_t at) {
    if (at >= s.size()) return {};
    size_t e = at;
    while (e < s.size() && s[e] != L' ' && s[e] != L'(') ++e;
    return std::wstring_view(s.data() + at, e - at);
}

// How a statement of the usage pass declares names, read as the language reads it. `names` gets the
// 1-based positions in `s` (a blank, the statement, a blank) of the names the statement declares:
// those are no uses, while everything else in a declaration is (bounds "a(1 To N)", "String * N",
// "Const B = A * 2", default values, Enum values, member types). `block` is the Type or Enum block
// the statement lies in, opened and closed here.
enum class Chk_Dcl { None, List, Block_Head, Member, Header, Api };
// One statement of the line: the one that starts at `from` and ends where `s` does.
Chk_Dcl Chk_Dcl_Nms(std::wstring_view s, size_t from, bool& block, std::vector<long>& names) {
    size_t at = s.find_first_not_of(L' ', from);
    if (at == std::wstring_view::npos) return Chk_Dcl::None;
    // Outside a block, a statement whose first character begins no declaring word (most statements)
    // is no declaration: its first word is not read.
    if (!block && !Chk_Dcl_Ini(s[at])) return Chk_Dcl::None;
    std::wstring_view w = Chk_Wrd_At(s, at);
    if (block) {
        if (Chk_Same(w, L"End"sv)) {
            block = false;
            return Chk_Dcl::None;
        }
        if (w.empty() || w[0] == L'#') return Chk_Dcl::None;
        names.push_back(static_cast<long>(at) + 1);  // a member: "name(bounds) As Type", "name = value"
        return Chk_Dcl::Member;
    }
    // None of the words below: a statement that is no declaration costs its first word's length and
    // a compare or two.
    if (w.empty() || Chk_Dcl_Wrd(w) == 0) return Chk_Dcl::None;
    bool scoped = false, list = false;
    for (int k; (k = Chk_Scp_Wrd(w)) != 0;) {
        scoped = true;
        list = list || k == 2;
        at = s.find_first_not_of(L' ', at + w.size());
        if (at == std::wstring_view::npos) return Chk_Dcl::None;
        w = Chk_Wrd_At(s, at);
    }
    if (!scoped && !Chk_Same(w, L"Type"sv) && !Chk_Same(w, L"Enum"sv)) return Chk_Dcl::None;
    if (Chk_Same(w, L"Type"sv) || Chk_Same(w, L"Enum"sv)) {
        const size_t n = s.find_first_not_of(L' ', at + w.size());
        if (n == std::wstring_view::npos) return Chk_Dcl::None;
        names.push_back(static_cast<long>(n) + 1);
        block = true;
        return Chk_Dcl::Block_Head;
    }
    if (!list && Chk_Is_Any(w, {L"Sub"sv, L"Function"sv, L"Property"sv})) return Chk_Dcl::Header;
    if (!list && Chk_Is_Any(w, {L"Declare"sv, L"Event"sv})) return Chk_Dcl::Api;
    // A list of declarations: each item's first word (after "WithEvents") is the name it declares;
    // commas inside parentheses and quotes do not part items.
    bool item = true, quoted = false;
    long depth = 0;
    for (size_t i = at; i < s.size(); ++i) {
        const wchar_t c = s[i];
        if (item && c != L' ') {
            const std::wstring_view iw = Chk_Wrd_At(s, i);
            if (Chk_Same(iw, L"WithEvents"sv)) {
                i += iw.size();
                continue;
            }
            names.push_back(static_cast<long>(i) + 1);
            item = false;
        }
        // Most characters are none of those below: one test passes them.
        if (!Chk_Lst_Mrk(c)) continue;
        if (c == L'"') quoted = !quoted;
        else if (quoted) continue;
        else if (c == L'(') ++depth;
        else if (c == L')') --depth;
        else if (c == L',' && depth == 0) item = true;
        else if (c == L':' && depth == 0) break;  // the next statement of the line
    }
    return Chk_Dcl::List;
}
// Whether a statement that begins "On" reads what follows ("On x GoTo a, b", "On x GoSub a"): all
// but "On Error" and "On Local Error" do. `sv` holds it between blanks, its first word up to `end`.
bool Chk_On_Jmp(std::wstring_view sv, size_t end) {
    if (end != 3) return false;
    const size_t at = sv.find_first_not_of(L' ', end);
    if (at == std::wstring_view::npos) return false;
    const std::wstring_view w = Chk_Wrd_At(sv, at);
    return !w.empty() && !Chk_Same(w, L"Error"sv) && !Chk_Same(w, L"Local"sv);
}
// Every statement of the line ("Private Type P: x As Long: End Type" is three): how the first one
// declares names.
// Whether the word at `from` (after blanks, up to a blank, "(" or ":") may begin a declaration. A
// statement's first word ends at a blank or "(", or at the ": " that ends the statement: it is this
// word, or this word is a part of it and the statement's word holds a ":", and so declares nothing.
bool Chk_May_Dcl(std::wstring_view s, size_t from) {
    const size_t at = s.find_first_not_of(L' ', from);
    if (at == std::wstring_view::npos || !Chk_Dcl_Ini(s[at])) return false;
    size_t e = at;
    while (e < s.size() && s[e] != L' ' && s[e] != L'(' && s[e] != L':') ++e;
    return Chk_Dcl_Wrd(s.substr(at, e - at)) != 0;
}
Chk_Dcl Chk_Dcl_Nms(std::wstring_view s, bool& block, std::vector<long>& names) {
    size_t sep = s.find(L": ");
    if (sep == std::wstring_view::npos) return Chk_Dcl_Nms(s, 0, block, names);  // most lines
    // Outside a Type or Enum block, a line none of whose statements begins with a declaring word
    // declares nothing. Each statement begins after a ": " (those in quotes are asked about too).
    if (!block) {
        bool may = Chk_May_Dcl(s, 0);
        for (; !may && sep != std::wstring_view::npos; sep = s.find(L": ", sep + 2)) may = Chk_May_Dcl(s, sep + 2);
        if (!may) return Chk_Dcl::None;
    }
    std::vector<std::pair<size_t, size_t>> parts;
    Mod_Ref::Spl_Stm_Prt(s, parts);
    Chk_Dcl first = Chk_Dcl::None;
    for (size_t i = 0; i < parts.size(); ++i) {
        const Chk_Dcl d = Chk_Dcl_Nms(s.substr(0, parts[i].first + parts[i].second), parts[i].first, block, names);
        if (i == 0) first = d;
    }
    return first;
}

}  // namespace

void Frm_Search::Chk_Use_Mem() {
    g_chk.mdl.Set(Cur.Mdl);
    g_chk.mdl_mem.Set_After(g_chk.mdl, Cur.Mem);
    ++g_chk.gen;  // the names found so far were found under another member's keys
}

namespace {

// The statement as Chk_Stm_Txt cuts it, flattened, between blanks, in storage kept from statement to
// statement (g_chk); empty when there is nothing to read (an empty line, a comment). Most statements
// hold no apostrophe, and so no comment to cut: they are flattened straight into place, and a
// statement of one line (`line`, `bare` its text without the blanks at its ends when the reader has
// it) is copied where the storage of the longest one so far has room for it.
std::wstring_view Chk_Ref_Txt(std::wstring_view text, bool line, std::wstring_view bare) {
    const std::wstring_view t = line && !bare.empty() ? bare : Chk_Trim_View(text);
    if (t.find(L'\'') == std::wstring_view::npos) {
        if (t.empty()) return {};
        if (line) {
            std::wstring& room = g_chk.line;
            const size_t n = t.size() + 2;
            if (room.size() < n) room.resize(n);
            wchar_t* const d = room.data();
            d[0] = L' ';
            t.copy(d + 1, t.size());  // one line holds no line end to flatten
            d[n - 1] = L' ';
            return std::wstring_view(d, n);
        }
        std::wstring& s = g_chk.stm;
        s.assign(1, L' ');
        Chk_Flat_Append(t, s);
        // A line end at either end leaves a blank there, which goes as a comment cut would take it.
        const size_t last = s.find_last_not_of(L' ');
        s.resize(last == std::wstring::npos ? 1 : last + 1);
        if (s.size() > 1 && s[1] == L' ') s.erase(1, s.find_first_not_of(L' ', 1) - 1);
        s.push_back(L' ');
        return s;
    }
    std::wstring& flat = g_chk.flat;
    Chk_Flat_Into(text, flat);
    if (flat.empty() || flat[0] == L'\'') return {};
    Mod_Ref::MRf_StmTxt = flat;
    Mod_Ref::Sep_Comment();
    std::wstring& s = g_chk.stm;
    s.assign(1, L' ').append(Chk_Trim_View(Mod_Ref::MRf_StmTxt)).append(1, L' ');
    return s;
}

// The end of the statement's first word: the blank after it (sv ends in one, and holds no blank after
// its first).
size_t Chk_Ref_First_End(std::wstring_view sv) {
    size_t end = 1;
    while (sv[end] != L' ') ++end;
    return end;
}

// What the statement declares, and the places of the names it declares (no uses of them) put into
// `declared`. Outside a Type or Enum block (`block`), a statement whose first word (up to a blank or
// "(") is no declaring word, and that is the line's only one (no ":" in it), declares nothing (most
// statements).
Chk_Dcl Chk_Ref_Dcl(std::wstring_view sv, std::wstring_view first, bool& block, std::vector<long>& declared) {
    declared.clear();
    const bool plain_stm = !block && sv[1] != L' ' &&
                           (!Chk_Dcl_Ini(sv[1]) || Chk_Dcl_Wrd(first.substr(0, first.find(L'('))) == 0) &&
                           sv.find(L':') == std::wstring_view::npos;
    return plain_stm ? Chk_Dcl::None : Chk_Dcl_Nms(sv, block, declared);
}

}  // namespace

// One statement as the use search reads it: its text between blanks, what the search asks of it, and
// the steps that read its tokens against the definitions' keys.
struct Frm_Search::Ref_Stm {
    Frm_Search& f;
    const std::wstring_view sv;  // the statement, flattened, between blanks
    const long kind;
    // A Declare or Event statement uses only the types of its parameters and result, the words after
    // "As": a Type or an Enum.
    const bool types_only;
    const bool hits;  // the search reports the statements of uses (14, 15, 16)
    const std::vector<long>& declared;  // the places of the names the statement declares
    const std::wstring& trg;             // the target of the With block the statement stands in
    const Src_Def_Idx& idx;
    bool hit = false;       // a use of the statement was reported
    bool let_made = false;  // g_chk.let holds the statement, for Chk_Let_Sta

    // Keeps the With blocks' targets: whether the statement ends one ("End With"), and is read no
    // further.
    static bool With_Blk(Frm_Search& f, std::wstring_view sv) {
        if (sv[1] == L'W' && Chk_Beg(sv, L" With "sv)) {
            const long b = vb::InStr(7, sv, L" ");
            if (b > 7) f.Psh_Wth(vb::Mid(sv, 7, b - 7));
        } else if (sv[1] == L'E' && Chk_Beg(sv, L" End With "sv)) {
            if (f.run_.WthDep > 0) f.run_.WthTrg[static_cast<size_t>(f.run_.WthDep--)].clear();
            return true;
        }
        return false;
    }

    // The keys tried are name "." module "." member, as Chk_ValCs keys them, asked for with their
    // parts folded: each name once, the module, member and With target once while they stay.
    static Src_Def_Idx::Piece Name(std::wstring_view t, std::wstring& out) { return Src_Def_Idx::Fold_Piece(t, out); }

    // The definition a member names (`part`, after the name `q` and a point). Through a module's name
    // or "Me" ("Module1.x", "Me.x"): that module's own (its key's tail the module) or a Public one;
    // through the project's name, a Public one. Through any other object: a class's Public variable,
    // which every object of the class holds; never a local or a module's Private one.
    const long* Member_Of(const Src_Def_Idx::Piece& part, std::wstring_view q) const {
        const bool me = q.size() == 2 && (q[0] | 0x20) == L'm' && (q[1] | 0x20) == L'e';
        if (me || (!q.empty() && Mod_Ref::MRf_MdlTbl.Find(std::wstring(q)))) {
            g_chk.qlf.Set(me ? std::wstring_view(f.Cur.Mdl) : q);
            if (const long* o = idx.Find(part, g_chk.qlf.Get())) return o;
            return idx.Find(part, {});
        }
        const long* o = idx.Find(part, {});
        if (!o) return nullptr;
        const Run_Sta& run = f.run_;
        const Run_Sta::Def_Mem& m = run.DefMem[run.DefStm[run.DefRec[static_cast<size_t>(*o) - 1].Stm].Mbr];
        if (Chk_Cls_Mdl(m.Mdl)) return o;
        if (q.empty()) return nullptr;
        std::wstring prj;
        vb::On_Error_Resume([&] { prj = Mod_Main::MMn_VBE->ActiveVBProject()->Name(); });
        return vb::Fold_Txt(prj) == vb::Fold_Txt(q) ? o : nullptr;
    }

    // Marks the definition `ord` a token names as the search asks (`last`: the token's last part, what
    // an assignment assigns; the parts before it are read, "m.n = 1" reads m; `at` the token's place).
    // Whether it counts as a use: an Enum's members used inside its own block do not use it.
    bool Use(long ord, bool last, long at) {
        Run_Sta& run = f.run_;
        if (kind == 23)
            if (const auto b = run.EnmBlk.find(ord); b != run.EnmBlk.end() && b->second.Mdl == f.Cur.Mdl &&
                                                     f.Cur.StmLin >= b->second.From && f.Cur.StmLin <= b->second.To)
                return false;
        if (hits) return true;
        // Only the assigned-only search (19) asks how a definition was used; the others, whether.
        uint8_t& flg = run.UseFlg[static_cast<size_t>(ord)];
        if (kind == 19 && last) {
            if (!let_made) g_chk.let.assign(sv);
            let_made = true;
            flg |= f.Chk_Let_Sta(g_chk.let, at) ? 2 : 1;
        } else {
            flg |= 1;
        }
        return true;
    }

    // The definition a token's first part names when it is no member (`word` that part, the token
    // `tk` up to `end`, the n-th of the statement after `before`): under the keys of the member and
    // then the module being read (remembered in `found`), of the token before it, of the With
    // target, and then any.
    const long* Bare_Def(std::wstring_view tk, std::wstring_view word, size_t end, size_t n, std::wstring_view before,
                         Chk_Room::Found* found) const {
        const bool head = idx.Has_Head(word);
        const Src_Def_Idx::Piece part = head ? Name(word, g_chk.part) : Src_Def_Idx::Piece{};
        const long* ord = nullptr;
        if (head) {
            ord = idx.Find(part, g_chk.mdl_mem.Get());
            if (!ord) ord = idx.Find(part, g_chk.mdl.Get());
            if (ord && found) {
                *found = {g_chk.gen, static_cast<std::uint8_t>(tk.size()), {}, *ord};
                std::copy(tk.begin(), tk.end(), found->text);
            }
        }
        if (!ord && n > 0) {
            // The whole token keyed by the token before it. A token of one part begins the keys its
            // part begins; and unless it folds to more than one, what goes on after its "." in such a
            // key is the token before.
            const bool one = end == tk.size();
            if ((one ? head : idx.Has_Head(tk)) &&
                (before.empty() || !one || tk.find(L'\uFF0E') != std::wstring_view::npos || idx.Has_Tail(before))) {
                g_chk.prev.Set(before);
                ord = idx.Find(Name(tk, g_chk.whole), g_chk.prev.Get());
            }
        }
        if (head && !ord && f.run_.WthDep > 0 && !trg.empty()) {
            g_chk.trg.Set(trg);
            ord = idx.Find(part, g_chk.trg.Get());
        }
        if (head && !ord) ord = idx.Find(part, {});
        return ord;
    }

    // The definitions the parts of a token name, from the last part to the first: the first names
    // what the procedure sees (unless the token is a member, after `mark`), each after a point a
    // member of the part before it. Whether one of them was used.
    bool Parts(std::wstring_view tk, long at, size_t n, std::wstring_view before, bool dotted, size_t mark,
               Chk_Room::Found* found) {
        const bool member = mark != std::wstring_view::npos;
        bool used = false;
        for (size_t end = tk.size();;) {
            const size_t dot = !dotted || end == 0 ? std::wstring_view::npos : tk.rfind(L'.', end - 1);
            const size_t from = dot == std::wstring_view::npos ? 0 : dot + 1;
            // A part that begins no key is found under none of them (most words of a statement),
            // and is not folded.
            const std::wstring_view word(tk.data() + from, end - from);
            const long* ord = nullptr;
            if (from > 0 || member) {
                if (idx.Has_Head(word)) {
                    const Src_Def_Idx::Piece part = Name(word, g_chk.part);
                    if (from > 0) {
                        // The part before the point, between the point before it (if any) and this one.
                        const size_t q = dot == 0 ? std::wstring_view::npos : tk.rfind(L'.', dot - 1);
                        const size_t qb = q == std::wstring_view::npos ? 0 : q + 1;
                        ord = Member_Of(part, tk.substr(qb, dot - qb));
                    } else {
                        ord = Member_Of(part, Chk_Mbr_Qlf(sv, mark));
                    }
                }
            } else {
                ord = Bare_Def(tk, word, end, n, before, found);
            }
            if (ord && Use(*ord, end == tk.size(), at)) used = true;
            if (dot == std::wstring_view::npos) break;
            end = dot;
        }
        return used;
    }

    // The token `tk` at the 1-based position `at`, the n-th of the statement, after the token `before`.
    // `dotted` tells whether the token holds a point.
    void Token(std::wstring_view tk, long at, size_t n, std::wstring_view before, bool dotted) {
        // A file number ("Print #fn, ...", "Close #fn") reads the variable; a directive's own "#" opens
        // its statement and stays a mark. (A sign, "x = -MAX_X", and the "=" of a named argument,
        // "f(a:=Target)", part words as the operators do.)
        if (n > 0 && tk.size() > 1 && tk[0] == L'#' && (std::iswalpha(tk[1]) || tk[1] == L'_' || tk[1] > 127)) {
            tk.remove_prefix(1);
            ++at;
        }
        if (tk.empty() || Chk_Same(tk, L"\""sv) || (Chk_May_Num(tk[0]) && vb::IsNumeric(tk))) return;
        // "&H1F" and "&O17" are numbers, whose "&" parted them from their digits.
        if (at >= 2 && sv[static_cast<size_t>(at) - 2] == L'&' && Chk_Hex_Oct(tk)) return;
        if (types_only && (n == 0 || !Chk_Same(before, L"As"sv))) return;
        if (!declared.empty() && std::find(declared.begin(), declared.end(), at) != declared.end()) return;
        const wchar_t c0 = tk[0];
        if ((c0 >= 33 && c0 <= 47) || (c0 >= 58 && c0 <= 64) || (c0 >= 91 && c0 <= 96) || (c0 >= 123 && c0 <= 126))
            return;
        if (Chk_Typ_Sfx(tk.back())) tk.remove_suffix(1);
        // A token after "!" names a member by its text ("rs!Field"); after "." (past blanks and a
        // line continuation) its first part is the member of the name before the ".".
        // Most tokens follow a blank that follows a name, a bracket or a sign: told here at once.
        const size_t b = static_cast<size_t>(at) - 2;
        const wchar_t pc = sv[b], ppc = b > 0 ? sv[b - 1] : L' ';
        const size_t mark = pc != L' ' && pc != L'.' && pc != L'!' && pc != L'\t' ? std::wstring_view::npos
                            : pc == L' ' && ppc != L' ' && ppc != L'.' && ppc != L'!' && ppc != L'_' && ppc != L'\t'
                                ? std::wstring_view::npos
                                : Chk_Mbr_Mrk(sv, b + 1);
        if (mark != std::wstring_view::npos && sv[mark] == L'!') return;
        const bool member = mark != std::wstring_view::npos;
        // A name of one part found before in this member under its module's keys, tried first, is
        // found there again: once its definition is marked as the search asks (read, or both read
        // and assigned for the assigned-only search), it is passed over. The searches that report
        // the statements of uses read every one.
        Chk_Room::Found* found = nullptr;
        if (!dotted && !member && !hits && tk.size() <= 15) {
            found = &g_chk.Found_Of(tk);
            if (g_chk.Is(*found, tk)) {
                const uint8_t flg = f.run_.UseFlg[static_cast<size_t>(found->ord)];
                if (flg == 3 || (kind != 19 && (flg & 1))) return;
            }
        }
        // A token of one part that begins no key is found under none of the keys tried below.
        if (!dotted && !idx.Has_Head(tk)) return;
        if (Parts(tk, at, n, before, dotted, mark, found) && hits) {
            f.Cur.HitWrd.append(tk).append(L"\t");
            hit = true;
        }
    }

    // The tokens with their 1-based positions in sv: the runs between blanks and the marks that part
    // words, "(", ")", ",", "!", ":", ";" (which parts the items of Print as "," does), the operators
    // (Chk_Tok_Sep) and, for the Type and Enum searches, ".". Two marks in a row give an empty token
    // between them, which names nothing; so do the one before sv's first blank and the one after its
    // last. Most tokens are passed over on what the scan tells of them: one that begins with a mark,
    // and a name of ASCII (without its type-declaration character) that the index's first look finds
    // no head for; the rest are read whole by Token.
    void Scan() {
        const bool dots = kind == 22 || kind == 23;
        const std::uint8_t* const cls = k_scn.cls[dots ? 1 : 0];
        const wchar_t* const p = sv.data();
        const size_t n = sv.size();
        std::wstring_view before;
        for (size_t i = 1, j = 1; j < n; i = ++j) {
            // The token's characters up to the mark that ends it (sv ends in a blank), and what they
            // are: Chk_Scn_Dot and Chk_Scn_Wide.
            std::uint8_t seen = 0;
            for (;; ++j) {
                const wchar_t c = p[j];
                const std::uint8_t k = static_cast<std::uint32_t>(c) < 0x80 ? cls[c] : std::uint8_t{Chk_Scn_Wide};
                if (k & Chk_Scn_End) break;
                seen |= k;
            }
            const std::wstring_view tk(p + i, j - i);
            // The first look is for a name all of whose characters are ASCII.
            const std::uint8_t ini = j == i                                    ? std::uint8_t{Chk_Ini_Mrk}
                                     : static_cast<std::uint32_t>(p[i]) < 0x80 ? k_ini.cls[p[i]]
                                                                               : std::uint8_t{Chk_Ini_Sgn};
            if (ini == Chk_Ini_Sgn ||
                (ini == Chk_Ini_Nam &&
                 (seen != 0 || idx.May_Head_Ascii(Chk_Typ_Sfx(p[j - 1]) ? tk.substr(0, tk.size() - 1) : tk))))
                Token(tk, static_cast<long>(i) + 1, 1, before, (seen & Chk_Scn_Dot) != 0);
            before = tk;
        }
    }
};

void Frm_Search::Chk_Refer(std::wstring_view text, bool line, std::wstring_view bare) try {
    const long kind = Src_Slt_Inf.Current().KndCd;
    const std::wstring_view sv = Chk_Ref_Txt(text, line, bare);
    if (sv.empty() || Ref_Stm::With_Blk(*this, sv)) return;
    const size_t first_end = Chk_Ref_First_End(sv);
    const std::wstring_view first = sv.substr(1, first_end - 1);
    const Chk_Dcl dcl = Chk_Ref_Dcl(sv, first, run_.BlkFlg, g_chk.declared);
    if (Chk_Ends_Use(first) && !Chk_On_Jmp(sv, first_end)) return;
    const bool types_only = dcl == Chk_Dcl::Api;
    if (types_only && kind != 22 && kind != 23) return;
    Ref_Stm stm{*this,       sv,  kind, types_only, kind == 14 || kind == 15 || kind == 16, g_chk.declared,
                run_.WthTrg[static_cast<size_t>(run_.WthDep)], *run_.DefIdx};
    stm.Scan();
    if (stm.hit) {
        if (text.data() != Cur.LinTxt.data()) Cur.LinTxt.assign(text);
        Set_Hit_Lst();
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Chk_Refer");
}

void Frm_Search::Chk_RfArg() try {
    const long kind = Src_Slt_Inf.Current().KndCd;
    if (run_.ArgNms.Count() == 0 || Cur.MemKnd == L"0" || Cur.StmLin == Cur.BdyLin) return;
    const std::wstring_view t = Chk_Trim_View(Cur.LinTxt);
    if (!t.empty() && t[0] == L'\'') return;
    // The statement as Chk_Stm_Txt cuts it, in storage kept from statement to statement: most hold
    // no apostrophe, and so no comment to cut, and stand as they are.
    std::wstring& stm = g_chk.text;
    if (t.find(L'\'') == std::wstring_view::npos) {
        stm.assign(t);
    } else {
        std::wstring cmt;
        stm = Chk_Stm_Txt(std::wstring(t), cmt);
    }
    if (Mod_Ref::Is_Prc_Hdr(stm)) return;  // the header of a further copy (under "#If") declares them again
    std::wstring& s = g_chk.let;
    s.assign(1, L' ').append(stm).append(1, L' ');
    bool hit = false;
    for (long i = 1; i <= run_.ArgNms.Count(); ++i) {
        const std::wstring& name = run_.ArgNms.Item(i);
        const long n = static_cast<long>(name.size());
        for (size_t at = s.find(name); at != std::wstring::npos; at = s.find(name, at + 1)) {
            const long p = static_cast<long>(at) + 1;
            // The name stands alone where no name character touches it: "Print #1, n; m", "-n" and
            // "x:=n" are uses as much as "(n)".
            if (Chk_Nam_Chr(Chk_At(s, p + n)) || Chk_Nam_Chr(Chk_At(s, p - 1))) continue;
            // "m.Value = Value", ".Value = 1" in a With block, "rs!Value": another object's member, not
            // the argument.
            if (Chk_Mbr_Mrk(s, at) != std::wstring::npos) continue;
            if (kind == 20 && Chk_Let_Sta(s, p)) {
                Cur.HitWrd += name + L"\t";
                if (run_.ArgAsg.find(L"\t" + name + L"\t") == std::wstring::npos) run_.ArgAsg += name + L"\t";
                hit = true;
            } else {
                run_.ArgFlg[static_cast<size_t>(i)] = 1;
            }
            break;
        }
    }
    if (hit) Set_Hit_Lst();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Chk_RfArg");
}

void Frm_Search::Chk_EErSt() try {
    const Slt_Rec& s = Src_Slt_Inf.Current();
    std::wstring text;
    if (!Chk_Cmt_Rul(s, Cur.LinTxt, text)) return;
    if (text.find(L"Call Error_Dis(") == std::wstring::npos) return;
    const std::wstring& m = Cur.Mem;
    auto has = [&](const std::wstring& x) { return text.find(x) != std::wstring::npos; };
    const bool named = has(L" " + m + L")") || has(L" " + m + L"\"") || has(L" " + m + L" ");
    const bool kind = has(L"\"S\"") || has(L"\"E\"");
    if (!named || !kind || !has(L" ECs_MDlNm ")) Set_Hit_Lst();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Chk_EErSt");
}
