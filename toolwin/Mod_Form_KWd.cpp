// Keyword colouring of single lines: the chart's detail pane, the search results and the code
// comparison.
#include "toolwin/Mod_Form_KWd.h"

#include <algorithm>
#include <array>
#include <bit>

#include "analysis/Mod_Ref.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "runtime/RegExp.h"
#include "runtime/Save_Restore.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_State.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_Form_RTx.h"

namespace Mod_Form {

// Colours one line of code at a time by giving each character an attribute byte and then sending
// runs of equal bytes to the rich text box as pieces. Positions in the byte array count from 1, as
// in the string functions used here. The byte holds the colour index in its low four bits, then 16
// for underline, 32 for bold, 64 for italic and 128 for strike-through. Comments, search hits and
// given words are marked first; keywords come last and take only words whose first character still
// has the default byte. The search state is reached through a pointer set elsewhere, and the
// comparison remembers for each side whether a comment runs on.
Src_Hit_Inf* MFm_SrcHit = nullptr;
// For each side of the comparison, the last two characters of the preceding whole-line comment; "
// _" there means that the next line continues it. A code line empties it.
std::array<std::wstring, 2> MFm_DifCnt;
std::wstring PUp_Knd;

namespace {

vb::State_Reset reg_kwd_(L"Mod_Form_KWd", &Rst_KWd_Sta);

using Atr = std::vector<RTx_Chr_Atr>;

bool Is_Kwd(std::wstring_view w) { return Mod_Main::MMn_KWdDic[1].Exists(w); }

// The words of the code part: the pieces between blanks and delimiters, empty ones kept, so that
// every word has its index and its place.
void Spl_Wrd(std::wstring_view code, std::vector<std::wstring_view>& out) {
    // "If (a" gives "If", an empty word and "a". The words are views into the code text, so they
    // hold only as long as that text is unchanged.
    out.clear();
    if (code.empty()) return;
    // The signs that cut: "@" and " (),.:%&!#$", these a bit each by their code (all below U+0040).
    constexpr uint64_t cuts = 1ull << ' ' | 1ull << '(' | 1ull << ')' | 1ull << ',' | 1ull << '.' | 1ull << ':' |
                              1ull << '%' | 1ull << '&' | 1ull << '!' | 1ull << '#' | 1ull << '$';
    size_t from = 0;
    for (size_t i = 0; i < code.size(); ++i) {
        const auto c = static_cast<uint32_t>(code[i]);
        // "@" has code 64 and does not fit into the 64-bit mask, so it is tested by itself; the
        // test for c < 64 also keeps the shift within range.
        if (c == '@' || (c < 64 && (cuts >> c & 1))) {
            out.push_back(code.substr(from, i - from));
            from = i + 1;
        }
    }
    // The rest after the last sign is a word too, even when empty, so non-empty code gives one
    // word more than it has signs.
    out.push_back(code.substr(from));
}

// Gives keyword and control-statement styles to the words of the code part; a position that no
// longer holds d keeps its attribute.
void Set_Kwd_Atr(Atr& a, long lead, const std::wstring& code, RTx_Chr_Atr d, RTx_Chr_Atr kwd, bool eff,
                 RTx_Chr_Atr kind = 0) {
    static std::vector<std::wstring_view> w;  // kept from line to line
    Spl_Wrd(code, w);
    // Place of the current word within the code, from 1; lead + q is its place in the line.
    long q = 1;
    for (size_t n = 0; n < w.size(); ++n) {
        const long len = static_cast<long>(w[n].size());
        // Only the word's first character is tested: a word that begins inside a hit or another
        // marked stretch is passed over whole.
        if (len > 0 && a[static_cast<size_t>(lead + q)] == d) {
            RTx_Chr_Atr s = 0;
            // n counts empty words as well, so only a word at the very start of the code has index
            // 0.
            if (eff) s = Set_Eff_Cwd(w[n], static_cast<long>(n), w[0], n + 1 < w.size() ? w[n + 1] : std::wstring_view());
            // The control-statement style goes before the keyword style, which is used only when
            // the rule gives 0.
            if (!s && Is_Kwd(w[n])) s = kwd;
            // With kind flags set, words without a style of their own are written too, as the
            // default byte plus the flags.
            if (kind || s)
                KWd::Fil(a, lead + q, lead + q + len - 1, static_cast<RTx_Chr_Atr>((s ? s : d) | kind));
        }
        // One more for the sign that ended the word; empty words advance by just that one.
        q += len + 1;
    }
}

bool Is_Bnd(std::wstring_view chars, std::wstring_view s, long pos) {
    // A place before the start or after the end counts as a blank, so the ends of a line are
    // boundaries when the set contains a blank.
    const wchar_t c = pos < 1 || pos > static_cast<long>(s.size()) ? L' ' : s[static_cast<size_t>(pos - 1)];
    return chars.find(c) != std::wstring::npos;
}

void Add_Hit(vb::Collection<std::wstring>* col, const std::wstring& text) {
    // A text met before is the common case: looked up first, it raises no error to be ignored.
    if (col && !col->Exists(text)) vb::On_Error_Resume([&] { col->Add(text, text); });
}

// Search hits of the current slot.
void Set_Src_Hit(Atr& a, std::wstring_view line, const std::wstring& t, const std::wstring& code, long lead,
                 long h) {
    Src_Hit_Inf& s = *MFm_SrcHit;
    const auto& A = Mod_SysInf::SysInfA;
    // White as the hit colour means that the text keeps its colour and only the style flags are
    // added.
    const bool white = (A.SrcClr & 0xFFFFFF) == 0xFFFFFF || A.SrcClr >= 16777215;
    const RTx_Chr_Atr hit = KWd::Sty(A.SrcClr, A.SrcBd[0], A.SrcBd[1], A.SrcBd[2]);
    const RTx_Chr_Atr flags = static_cast<RTx_Chr_Atr>(hit & 0xF0);
    auto mark = [&](long from, long len) {
        // In the white case the byte of the first character is the base for the whole hit, so a
        // hit across two colours takes on the first.
        const RTx_Chr_Atr v = white ? static_cast<RTx_Chr_Atr>(a[static_cast<size_t>(from)] | flags) : hit;
        KWd::Fil(a, from, from + len - 1, v);
    };
    const vb::Compare_Method cmp = s.Cmp ? vb::vbTextCompare : vb::vbBinaryCompare;
    // Plain word search: kind 0 accepts a match anywhere, while 1 and 18 also ask for boundaries
    // on both sides.
    if (s.Knd == 0 || s.Knd == 1 || s.Knd == 18) {
        for (size_t k = 0; k < s.Wrd.size(); ++k) {
            const std::wstring& w = s.Wrd[k];
            // A blank word is skipped, as it would mark the gaps between words.
            if (vb::Trim(w).empty()) continue;
            const std::wstring folded = vb::Fold_Txt(w);
            long p = vb::InStr(1, line, w, cmp);
            // h is the first position no longer searched: one past the line, or the start of the
            // comment when comments are left out.
            while (p != 0 && p <= h) {
                // Under text comparison the matched stretch may differ in length from the word, so
                // it is measured at the place found.
                long len = static_cast<long>(w.size());
                if (s.Cmp) {
                    const size_t m = vb::Match_Txt_At(line, static_cast<size_t>(p - 1), folded);
                    if (m != std::wstring::npos) len = static_cast<long>(m);
                }
                bool ok = true;
                // One of the signs %&!#$@ directly behind the word also ends it, even when the
                // boundary set lacks that sign: "cnt" is then found in "cnt%".
                if (s.Knd != 0)
                    ok = Is_Bnd(s.Bnd, line, p - 1) &&
                         (Is_Bnd(s.Bnd, line, p + len) ||
                          (p + len <= static_cast<long>(line.size()) &&
                           std::wstring(L"%&!#$@").find(line[static_cast<size_t>(p + len - 1)]) != std::wstring::npos));
                if (ok) {
                    mark(p, len);
                    // Records that word k has been found at least once; kind 18 leaves the record
                    // alone.
                    if (s.Knd != 18 && k < s.Fnd.size()) s.Fnd[k] = 1;
                    // Under text comparison the spelling found in the line is collected, otherwise
                    // the search word itself.
                    Add_Hit(s.HitCol, s.Cmp ? std::wstring(line.substr(static_cast<size_t>(p - 1), static_cast<size_t>(len))) : w);
                }
                // Goes on behind the word, so hits do not overlap: "aa" in "aaaa" is found at 1
                // and 3. Past the end of the line, 0 ends the loop.
                const long next = p + static_cast<long>(w.size());
                p = next > static_cast<long>(line.size()) ? 0 : vb::InStr(next, line, w, cmp);
            }
        }
    } else if (s.Knd == -1 && s.Rgx) {
        // Pattern search over the text without its leading blanks. The word list is replaced by
        // this line's matches, or by a single empty word when there are none.
        s.Rgx->Pattern = s.Ptn;
        s.Rgx->IgnoreCase = s.Cmp != 0;
        s.Rgx->Global = true;
        const auto ms = s.Rgx->Execute(t);
        if (ms.empty()) {
            s.Wrd = {L""};
            return;
        }
        s.Wrd.clear();
        for (const auto& m : ms) {
            s.Wrd.push_back(m.Value);
            Add_Hit(s.MchCol, m.Value);
            Add_Hit(s.HitCol, m.Value);
            // FirstIndex counts from 0: behind 4 leading blanks, a match at index 0 is marked from
            // position 5. An empty match is collected but marks nothing.
            if (m.Length > 0) mark(lead + m.FirstIndex + 1, m.Length);
        }
    } else if (s.Knd == 2) {
        // Member search, token by token between blanks. From "Foo(.Bar)," the part from the dot is
        // taken with shift 4, the comma is cut off, then the closing bracket, which leaves ".Bar".
        const auto tokens = vb::Split(code, L" ");
        long q = 1;
        std::wstring prev;
        for (const std::wstring& raw : tokens) {
            std::wstring tk = raw;
            long shift = 0;
            // A dot directly behind an opening bracket starts a member, unless a digit follows, as
            // in "(.5".
            const size_t dot = tk.find(L'.');
            if (dot != std::wstring::npos && dot > 0 && tk[dot - 1] == L'(' &&
                !(dot + 1 < tk.size() && iswdigit(tk[dot + 1]))) {
                shift = static_cast<long>(dot);
                tk = tk.substr(dot);
            }
            // A comma or bracket in first place is not cut at, since that would leave an empty
            // token.
            size_t cut = tk.find(L',');
            if (cut != std::wstring::npos && cut > 0) tk = tk.substr(0, cut);
            cut = tk.find(L'(');
            if (cut != std::wstring::npos && cut > 0) tk = tk.substr(0, cut);
            while (tk.size() >= 2 && tk.back() == L')' && tk[tk.size() - 2] == L')') tk.pop_back();
            if (tk.size() > 1 && tk.back() == L')' && tk.find(L'(') == std::wstring::npos) tk.pop_back();
            // A token starting with a dot, or one following "With", is a hit without being
            // compared with the search words.
            bool is_hit = !tk.empty() && (tk[0] == L'.' || prev == L"With");
            for (const auto& w : s.Wrd)
                if (!is_hit && !tk.empty() && (s.Cmp ? vb::Eq_Txt(tk, w) : tk == w)) is_hit = true;
            if (is_hit) {
                mark(lead + q + shift, static_cast<long>(tk.size()));
                Add_Hit(s.HitCol, tk);
            }
            // Advances by the uncut token and its blank, whatever was trimmed above, so that later
            // marks stay in place.
            q += static_cast<long>(raw.size()) + 1;
            // The trimmed token is kept, so the test for "With" sees it without commas or
            // brackets.
            prev = tk;
        }
    }
}

}  // namespace

namespace {

// The words the control-statement rule looks at, by the row of the rule that decides for them.
enum Cwd_Row { Cwd_Non = 0, Cwd_Cnd, Cwd_Lop, Cwd_Nxt, Cwd_ToIn, Cwd_Wth, Cwd_Err, Cwd_Ext, Cwd_End };
struct Cwd_Ent {
    std::wstring_view Word;
    Cwd_Row Row;
};
// A word's place in this table is its bit number in a 32-bit mask, so the table can hold at most
// 32 words. Words are at most 8 letters long and begin with a capital, which the key needs.
constexpr Cwd_Ent Cwd_Tbl[] = {
    {L"If", Cwd_Cnd},     {L"Then", Cwd_Cnd},   {L"Else", Cwd_Cnd},     {L"ElseIf", Cwd_Cnd},
    {L"Select", Cwd_Cnd}, {L"Case", Cwd_Cnd},   {L"For", Cwd_Lop},      {L"Each", Cwd_Lop},
    {L"Do", Cwd_Lop},     {L"Loop", Cwd_Lop},   {L"While", Cwd_Lop},    {L"Wend", Cwd_Lop},
    {L"Next", Cwd_Nxt},   {L"To", Cwd_ToIn},    {L"In", Cwd_ToIn},      {L"With", Cwd_Wth},
    {L"On", Cwd_Err},     {L"Error", Cwd_Err},  {L"Resume", Cwd_Err},   {L"GoTo", Cwd_Err},
    {L"Exit", Cwd_Ext},   {L"Sub", Cwd_Ext},    {L"Function", Cwd_Ext}, {L"Property", Cwd_Ext},
    {L"End", Cwd_End},
};
// The words of the table by their first letter and length, a bit a word: most words of a line start
// or end otherwise and are passed over without a comparison.
constexpr uint32_t Cwd_Key(wchar_t first, size_t len) { return static_cast<uint32_t>(first - L'A') * 9 + static_cast<uint32_t>(len); }
// Built at compile time. "If" and "In" share the key 8 * 9 + 2 = 74, so that place has bits 0 and
// 14 set.
constexpr std::array<uint32_t, 26 * 9> Cwd_Bits = [] {
    std::array<uint32_t, 26 * 9> t{};
    for (uint32_t i = 0; i < std::size(Cwd_Tbl); ++i) t[Cwd_Key(Cwd_Tbl[i].Word[0], Cwd_Tbl[i].Word.size())] |= 1u << i;
    return t;
}();

Cwd_Row Cwd_Of(std::wstring_view w) {
    // These limits keep the key inside the array; a longer word in the table would need both this
    // test and the factor 9 changed.
    if (w.size() < 2 || w.size() > 8 || w[0] < L'A' || w[0] > L'Z') return Cwd_Non;
    // Goes through the set bits from the lowest, b & (b - 1) clearing the one just tried. The
    // comparison is exact, so "if" is not found.
    for (uint32_t b = Cwd_Bits[Cwd_Key(w[0], w.size())]; b != 0; b &= b - 1) {
        const Cwd_Ent& e = Cwd_Tbl[std::countr_zero(b)];
        if (e.Word == w) return e.Row;
    }
    return Cwd_Non;
}

}  // namespace

// Takes the word, its index, the first word of the code and the word that follows. A result of 0
// means no control-statement style, and the caller then tries the keyword style.
RTx_Chr_Atr Set_Eff_Cwd(std::wstring_view w, long n, std::wstring_view f, std::wstring_view x) try {
    const Cwd_Row row = Cwd_Of(w);
    if (row == Cwd_Non) return 0;
    const auto& A = Mod_SysInf::SysInfA;
    // The styles are wrapped in functions so that a colour is looked up only for the row that
    // applies.
    auto cnd = [&] { return KWd::Sty(A.ClrIf, 0, A.BldIf, A.ItlIf); };
    auto lop = [&] { return KWd::Sty(A.ClrLop, 0, A.BldLop, A.ItlLop); };
    auto wth = [&] { return KWd::Sty(A.ClrWth, 0, A.BldWth, A.ItlWth); };
    auto err = [&] { return KWd::Sty(A.ClrErr, 0, A.BldErr, A.ItlErr); };
    switch (row) {
        case Cwd_Non: return 0;
        case Cwd_Cnd: return cnd();
        case Cwd_Lop: return lop();
        // "Next" by itself closes a loop; in "Resume Next" and "On Error Resume Next" it belongs
        // to the error handling.
        case Cwd_Nxt:
            if (n == 0) return lop();
            return f == L"Resume" || f == L"On" ? err() : 0;
        // Coloured in "For i = 1 To 10", but not in "Case 1 To 5", whose first word is not "For".
        case Cwd_ToIn: return f == L"For" ? lop() : 0;
        case Cwd_Wth: return wth();
        // Covers a statement that starts with one of these words, and the later ones in "On Error
        // GoTo"; a "GoTo" behind "Then" gets 0.
        case Cwd_Err: return f == L"On" || n == 0 ? err() : 0;
        case Cwd_Ext:
            // In "Exit Sub" both words get the error style: "Exit" through the word after it,
            // "Sub" through the first word. "Sub" as the start of a declaration gets 0.
            if ((f == L"Exit" && n > 0) || (n == 0 && (x == L"Function" || x == L"Sub" || x == L"Property"))) return err();
            // In "Exit Do" the first word takes the loop style here, and "Do" gets the same from
            // its own row.
            if (n == 0 && (x == L"Do" || x == L"For")) return lop();
            return 0;
        // "End" takes the style of the block it closes; "End Sub" gets 0 and is left to the
        // keyword style.
        case Cwd_End:
            if (x == L"If" || x == L"Select") return cnd();
            if (x == L"With") return wth();
            return 0;
    }
    return 0;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Set_Eff_Cwd");
}

namespace {

// The pieces of the line's runs of equal attribute bytes, after those already in `out`.
void Run_Pcs(std::wstring_view line, const Atr& a, bool with_strike, bool with_break, std::vector<RTx_Pce>& out) {
    const size_t n = line.size();
    for (size_t start = 1, i = 1; i <= n; ++i) {
        // A run ends at the last character or where the next byte differs: with "If" styled, "If
        // x" gives the pieces "If" and " x".
        if (i < n && a[i + 1] == a[i]) continue;
        const RTx_Chr_Atr b = a[i];
        // The pieces point into the line, so it must stay alive until they have been handed on.
        // Only the last one can carry the break; an empty line gives no piece at all.
        out.push_back({line.substr(start - 1, i - start + 1), 0, b & 15, b & 16, b & 32, b & 64, with_strike ? b & 128 : 0,
                       with_break && i == n});
        start = i + 1;
    }
}

// The pieces of one line, kept from line to line.
std::vector<RTx_Pce>& Lin_Pcs() {
    // One list shared by the callers and emptied at each call, so pieces must be passed on before
    // it is asked for again.
    static std::vector<RTx_Pce> p;
    p.clear();
    return p;
}

}  // namespace

void Put_RTx_Run(const std::wstring& line, const Atr& a, bool with_strike, bool with_break) {
    std::vector<RTx_Pce>& p = Lin_Pcs();
    Run_Pcs(line, a, with_strike, with_break, p);
    Set_RTx_Pcs(p.data(), p.size());
}

void Set_KWd_Lin(const std::wstring& form, std::wstring_view line, const std::wstring& words, const RTx_Pce* head) try {
    const auto& A = Mod_SysInf::SysInfA;
    int32_t txt = A.ClrTxt;
    // The default byte also serves as the sign that a character has not been styled yet.
    const RTx_Chr_Atr d = static_cast<RTx_Chr_Atr>(Set_RTx_CIx(txt));
    const bool search = MFm_SrcHit && form == L"Frm_Search";
    long m = -1;
    const long L0 = static_cast<long>(line.size());
    // A line may end in a mark of "'~~~" and one character, which is cut off before display.
    // "Foo'~~~1" becomes "Foo" with style 1; a character that is not a digit counts as 0, and
    // digits above 2 raise an error.
    if (L0 >= 5 && line.compare(static_cast<size_t>(L0 - 5), 4, L"'~~~") == 0) {
        const wchar_t c = line.back();
        m = c >= L'0' && c <= L'9' ? c - L'0' : 0;
        if (m > 2) vb::Raise(vb::vbErrSubscript);
        line = line.substr(0, static_cast<size_t>(L0 - 5));
    }
    const long len = static_cast<long>(line.size());
    // The line's attribute bytes and texts, their storage kept from line to line.
    static Atr a;
    // Two more than the characters: index 0 is unused because positions start at 1, and one place
    // is spare behind the end.
    a.assign(static_cast<size_t>(len + 2), d);
    const size_t nb = line.find_first_not_of(L' ');
    // A line of blanks only has lead equal to its length, which leaves the text empty.
    const long lead = nb == std::wstring::npos ? len : static_cast<long>(nb);
    static std::wstring t, code, cmt;
    t.assign(line.substr(static_cast<size_t>(lead)));
    long h = len + 1;
    code.clear();
    if (m >= 0) {
        const RTx_Chr_Atr s = m == 0   ? KWd::Sty(A.ClrCmt, 0, A.BldCmt, A.ItlCmt)
                              : m == 1 ? KWd::Sty(A.ClrEm1, A.UndEm1, A.BldEm1, A.ItlEm1)
                                       : KWd::Sty(A.ClrEm2, A.UndEm2, A.BldEm2, A.ItlEm2);
        // A marked line takes one style throughout; its code stays empty, so no keywords are
        // coloured in it.
        KWd::Fil(a, lead + 1, lead + static_cast<long>(t.size()), s);
    } else {
        // A comment starts at an apostrophe: a line without one is looked at no further.
        const bool has = t.find(L'\'') != std::wstring::npos && KWd::Get_Cmt(t, cmt);
        code = t;
        if (has) {
            const long p = vb::InStr(t, cmt);
            KWd::Fil(a, lead + p, len, KWd::Sty(A.ClrCmt, 0, A.BldCmt, A.ItlCmt));
            // The code before the comment, without the blanks at its end.
            const size_t end = std::wstring_view(t).substr(0, static_cast<size_t>(p - 1)).find_last_not_of(L' ');
            code.resize(end == std::wstring::npos ? 0 : end + 1);
            // With comments left out of the search, the plain word search stops where the comment
            // starts.
            if (search && !MFm_SrcHit->CmtInc) h = lead + p;
        }
    }
    if (search) Set_Src_Hit(a, line, t, code, lead, h);
    if (!words.empty()) {
        static constexpr std::wstring_view bnd = L" ()[]!.:,'\"";
        const RTx_Chr_Atr hs = KWd::Sty(A.SrcClr, A.SrcBd[0], A.SrcBd[1], A.SrcBd[2]);
        const RTx_Chr_Atr star = KWd::Sty(0x0000FF, 0, A.SrcBd[1], A.SrcBd[2]);
        const RTx_Chr_Atr ref = KWd::Sty(A.ClrRef, A.UndRef, A.BldRef, A.ItlRef);
        // The last word has no TAB behind it and runs to the end of the list. For "a", TAB, "b"
        // the start goes 0, 2, 4, and 4 is past the size of 3.
        for (size_t at = 0; at <= words.size();) {  // the TAB-separated words
            const size_t tab = std::min(words.find(L'\t', at), words.size());
            const std::wstring_view w = std::wstring_view(words).substr(at, tab - at);
            at = tab + 1;
            if (w.empty()) continue;
            const long wl = static_cast<long>(w.size());
            for (long p = vb::InStr(1, t, w); p != 0;
                 p = p + wl > static_cast<long>(t.size()) ? 0 : vb::InStr(p + wl, t, w)) {
                if (!Is_Bnd(bnd, t, p - 1) || !Is_Bnd(bnd, t, p + wl)) continue;
                if (search) {
                    const bool quoted = (p > 1 && t[static_cast<size_t>(p - 2)] == L'"') ||
                                        (p + wl <= static_cast<long>(t.size()) && t[static_cast<size_t>(p + wl - 1)] == L'"');
                    // For kind 6 outside Access, a word next to a quotation mark is not coloured,
                    // yet it is still collected as a hit below.
                    if (!(MFm_SrcHit->Knd == 6 && Mod_Main::MMn_HstNm != L"Access" && quoted))
                        KWd::Fil(a, lead + p, lead + p + wl - 1, p == 1 && t.rfind(L"★", 0) == 0 ? star : hs);
                    Add_Hit(MFm_SrcHit->HitCol, std::wstring(w));
                } else if (form == L"Frm_Chart") {
                    KWd::Fil(a, lead + p, lead + p + wl - 1, ref);
                }
            }
        }
    }
    // Must come after the marking above, because it tells untouched words by the default byte.
    Set_Kwd_Atr(a, lead, code, d, KWd::Sty(A.ClrKwd, 0, A.BldKwd, A.ItlKwd), true);
    // Every line ends in its line break, an empty one too: the view keeps one line per code line.
    std::vector<RTx_Pce>& p = Lin_Pcs();
    // The caller's piece goes ahead of the line's own, within the same list, so that both are sent
    // in one call.
    if (head) p.push_back(*head);
    Run_Pcs(line, a, false, false, p);
    p.push_back({L"\r\n"});
    Set_RTx_Pcs(p.data(), p.size());
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Set_KWd_Lin");
}

void Set_KWd_Dif(const std::wstring& line, long side, long first, long kind) try {
    if (side < 0 || side > 1 || kind < 0 || kind > 3) vb::Raise(vb::vbErrSubscript);
    const auto& A = Mod_SysInf::SysInfA;
    const size_t ki = static_cast<size_t>(kind);
    // The kind of difference adds strike-through, italic and underline; bold is not among its
    // flags.
    const RTx_Chr_Atr k = static_cast<RTx_Chr_Atr>((A.CodEl[ki] ? 128 : 0) + (A.CodIt[ki] ? 64 : 0) +
                                                   (A.CodUl[ki] ? 16 : 0));
    int32_t txt = A.ClrTxt;
    const RTx_Chr_Atr d = static_cast<RTx_Chr_Atr>(Set_RTx_CIx(txt));
    const long len = static_cast<long>(line.size());
    Atr a(static_cast<size_t>(len + 2), d);
    const size_t nb = line.find_first_not_of(L' ');
    const long lead = nb == std::wstring::npos ? len : static_cast<long>(nb);
    const std::wstring t = line.substr(static_cast<size_t>(lead));
    const long tl = static_cast<long>(t.size());
    // The first line of a comparison forgets continued comments on both sides, not just on the
    // side given.
    if (first == 1) MFm_DifCnt = {};
    std::wstring& cnt = MFm_DifCnt[static_cast<size_t>(side)];
    const RTx_Chr_Atr cmt = static_cast<RTx_Chr_Atr>(KWd::Sty(A.ClrCmt, 0, A.BldCmt, A.ItlCmt) | k);
    std::wstring code;
    // A line is wholly comment when it starts with an apostrophe, or when the comment line before
    // it on this side ended in " _".
    if (t.rfind(L"'", 0) == 0 || cnt == L" _") {
        KWd::Fil(a, lead + 1, lead + tl, cmt);
        // Only the last two characters matter for the next line; a shorter text is kept whole and
        // cannot equal " _".
        cnt = tl >= 2 ? t.substr(static_cast<size_t>(tl - 2)) : t;
    } else {
        cnt.clear();
        std::wstring c;
        const bool has = KWd::Get_Cmt(t, c);
        code = t;
        if (has) {
            const long p = vb::InStr(t, c);
            KWd::Fil(a, lead + p, len, cmt);
            code = vb::RTrim(t.substr(0, static_cast<size_t>(p - 1)));
        }
    }
    // Here the control-statement rule is off, so such words get the plain keyword style if they
    // are keywords.
    Set_Kwd_Atr(a, lead, code, d, KWd::Sty(A.ClrKwd, 0, A.BldKwd, A.ItlKwd), false, k);
    const RTx_Chr_Atr su = static_cast<RTx_Chr_Atr>(k & (128 | 16));
    // Strike-through and underline also cover the blanks and signs between words, so the line
    // drawn has no gaps. The leading blanks stay free of it, and italic is not spread this way.
    for (long i = lead + 1; i <= lead + tl; ++i) a[static_cast<size_t>(i)] |= su;
    // The marker text is 7 characters long, hence o to o + 6. It takes its own colour and keeps
    // the kind's flags except strike-through.
    const long o = vb::InStr(code, L"↓以下表示省略");
    if (o > 0) {
        const RTx_Chr_Atr idn = static_cast<RTx_Chr_Atr>(KWd::Sty(A.SMkClr, 0, 0, 0) | (k & ~128));
        KWd::Fil(a, lead + o, lead + o + 6, idn);
    }
    Put_RTx_Run(line, a, true);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Set_KWd_Dif");
}

RTx_Chr_Atr KWd::Sty(int32_t colour, long und, long bld, long itl) {
    // The styles of a line are asked again line after line: while the colour table stands as it
    // stood, an answer given is given again without a look through the table. A system colour is
    // looked up every time (the system may change it).
    struct Memo {
        int32_t Colour;
        bool Und, Bld, Itl;
        RTx_Chr_Atr Atr;
    };
    static std::array<int32_t, 17> table{};
    static long count = -1;
    static std::array<Memo, 8> memo;
    static size_t n = 0;
    // The table is compared in full, not just by its count, because a remembered index is only
    // right while the same colours stand in it.
    const bool same = count == RTx_Inf.Cnt && table == RTx_Inf.Clr;
    const bool sys = static_cast<uint32_t>(colour) & 0x80000000u;
    if (same && !sys)
        for (size_t i = 0; i < n; ++i)
            if (memo[i].Colour == colour && memo[i].Und == (und != 0) && memo[i].Bld == (bld != 0) && memo[i].Itl == (itl != 0))
                return memo[i].Atr;
    // Colour index and flags add up without overlapping: index 3 with underline and bold is 3 + 16
    // + 32 = 51.
    const auto a = static_cast<RTx_Chr_Atr>(Set_RTx_CIx_Lim(colour, RTx_Max_Clr - 1) + (und ? 16 : 0) + (bld ? 32 : 0) +
                                            (itl ? 64 : 0));
    // Compared again after the lookup: if the table is no longer as remembered, the old answers
    // are dropped before the new one is stored.
    if (!same || count != RTx_Inf.Cnt || table != RTx_Inf.Clr) {
        n = 0;
        count = RTx_Inf.Cnt;
        table = RTx_Inf.Clr;
    }
    // Once 8 styles are held, further ones are looked up each time until the table changes.
    if (!sys && n < memo.size()) memo[n++] = {colour, und != 0, bld != 0, itl != 0, a};
    return a;
}

void KWd::Fil(std::vector<RTx_Chr_Atr>& a, long from, long to, RTx_Chr_Atr v) {
    // Limits the range to the line's characters: an array of 12 for a line of 10 is written at 1
    // to 10 only. A range that ends before it starts writes nothing.
    for (long i = std::max(1L, from); i <= to && i < static_cast<long>(a.size()) - 1; ++i)
        a[static_cast<size_t>(i)] = v;
}

bool KWd::Get_Cmt(const std::wstring& text, std::wstring& comment) {
    // The analysis's statement and comment are set aside and given back by exchange, into storage
    // kept from call to call.
    static std::wstring stm, cmt;
    // The separation works on the analysis's shared texts, so this text is put in their place for
    // the length of the call.
    stm.assign(text);
    std::swap(stm, Mod_Ref::MRf_StmTxt);
    std::swap(cmt, Mod_Ref::MRf_CmtTxt);
    // Restoring in a destructor gives the analysis its texts back even when the separation raises
    // an error.
    struct Back {
        ~Back() {
            std::swap(stm, Mod_Ref::MRf_StmTxt);
            std::swap(cmt, Mod_Ref::MRf_CmtTxt);
        }
    } back;
    const bool has = Mod_Ref::Sep_Comment();
    // Copied out before the function ends, since the exchange back then takes the shared comment
    // away.
    comment.assign(Mod_Ref::MRf_CmtTxt);
    return has;
}

void Rst_KWd_Sta() {
    // The search state is only let go of, not deleted; without it, lines are coloured with no
    // search hits.
    MFm_SrcHit = nullptr;
    MFm_DifCnt = {};
    PUp_Knd.clear();
}

}  // namespace Mod_Form
