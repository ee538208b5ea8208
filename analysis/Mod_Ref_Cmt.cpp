// Statement text and comments: the trailing-comment cut and the description rules.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_SysInf.h"
#include "runtime/Simd.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_State.h"
#include "runtime/Vb_Str.h"

namespace Mod_Ref {

void Int::Cpy_No_Apostrophe(std::wstring_view text, std::wstring& t) {
    t.clear();
    for (size_t from = 0; from < text.size();) {
        const size_t q = std::min(text.find(L'\'', from), text.size());
        t.append(text.substr(from, q - from));
        from = q + 1;
    }
}

namespace {

// Trim_In_Place for a text with a blank at one end at least.
void Trim_Ends(std::wstring& t) {
    const size_t b = t.find_last_not_of(L' ');
    if (b == std::wstring::npos) {
        t.clear();
        return;
    }
    if (b + 1 < t.size()) t.resize(b + 1);
    if (t[0] == L' ') t.erase(0, t.find_first_not_of(L' '));
}

// Removes the blanks at both ends of t, keeping its storage. Most texts have no blank to lose, so
// that test is made where the call is.
inline void Trim_In_Place(std::wstring& t) {
    if (!t.empty() && (t.front() == L' ' || t.back() == L' ')) Trim_Ends(t);
}

// The cleaning as the decoration characters are listed: each one that the comment holds removes
// every character that equals it as text. Any comment takes this way; Rev_CTx_Fmt sends here only
// those that its one sweep cannot settle.
void Rev_CTx_Gen(std::wstring_view text, std::wstring& t) {
    // The decoration characters the comment holds, folded. The first 12 characters of the
    // setting count, up to a blank.
    std::array<wchar_t, 12> keys;
    size_t n = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        const wchar_t ch = Int::Cfg_DelCH_At(i);
        if (ch == L' ') break;
        if (ch != L'\'' && text.find(ch) != std::wstring::npos) keys[n++] = Int::Fold_Chr(ch);
    }
    if (n > 0 && std::any_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0xFF61 && c <= 0xFF9F; })) {
        // A half-width kana may join the voiced mark after it: one decoration character at a time.
        Int::Cpy_No_Apostrophe(text, t);
        for (size_t i = 0; i < keys.size() && !t.empty(); ++i) {
            const wchar_t ch = Int::Cfg_DelCH_At(i);
            if (ch == L' ') break;
            if (t.find(ch) != std::wstring::npos) Int::Del_Chr_Txt(t, ch);
        }
    } else if (n == 0) {
        Int::Cpy_No_Apostrophe(text, t);
    } else {
        // Every other character folds alone: one sweep drops the apostrophes and the decoration.
        // An ASCII character folds to its lower case, so which of them go is known beforehand.
        std::array<bool, 128> drop_ascii{};
        drop_ascii[L'\''] = true;
        for (size_t k = 0; k < n; ++k) {
            const wchar_t f = keys[k];
            if (f < 0 || f >= 0x80 || (f >= L'A' && f <= L'Z')) continue;
            drop_ascii[static_cast<size_t>(f)] = true;
            if (f >= L'a' && f <= L'z') drop_ascii[static_cast<size_t>(f - 32)] = true;
        }
        t.assign(text);
        wchar_t* out = t.data();
        for (wchar_t c : text) {
            if (c >= 0 && c < 0x80) {
                if (!drop_ascii[static_cast<size_t>(c)]) *out++ = c;
                continue;
            }
            const wchar_t f = Int::Fold_Chr(c);
            bool drop = false;
            for (size_t k = 0; k < n && !drop; ++k) drop = keys[k] == f;
            if (!drop) *out++ = c;
        }
        t.resize(static_cast<size_t>(out - t.data()));
    }
    Trim_In_Place(t);
}

// Sep_Comment for a statement with an apostrophe at `at`, the first one: it cuts at the first
// apostrophe outside strings. Kept apart, so that the common statement without an apostrophe takes
// a short way.
[[gnu::noinline]] bool Cut_Comment(std::wstring& s, size_t at) {
    // The quotes are taken in pairs: an apostrophe between the two of a pair lies in a string, and
    // the next one after the pair is tried.
    const std::wstring_view v(s);
    size_t cut = at;
    for (size_t from = 0;;) {
        const size_t open = v.find(L'"', from);
        if (open == std::wstring_view::npos || open > cut) break;
        const size_t close = v.find(L'"', open + 1);
        if (close == std::wstring_view::npos) {
            cut = std::wstring::npos;  // the string runs to the end
            break;
        }
        if (cut < close && (cut = v.find(L'\'', close + 1)) == std::wstring_view::npos) break;
        from = close + 1;
    }
    if (cut == std::wstring::npos) {
        Trim_In_Place(s);
        return false;
    }
    MRf_CmtTxt.append(s, cut);  // emptied by Sep_Comment
    s.resize(cut);
    Trim_In_Place(s);
    return true;
}

}  // namespace

bool Sep_Comment() try {
    MRf_CmtTxt.clear();
    std::wstring& s = MRf_StmTxt;
    if (s.empty()) return false;
    if (s[0] == L' ') {
        const size_t first = s.find_first_not_of(L' ');
        if (first != std::wstring::npos && s[first] == L'\'') return false;  // whole-line comment
    } else if (s[0] == L'\'') {
        return false;
    }
    // Most statements hold no apostrophe.
    const size_t at = s.find(L'\'');
    if (at != std::wstring::npos) return Cut_Comment(s, at);
    Trim_In_Place(s);
    return false;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Sep_Comment Sentence=(" + MRf_StmTxt + L")");
}

namespace {

// What the sweep of Rev_CTx_Fmt knows of one character.
enum : uint8_t {
    Chr_Keep = 1,  // it stays, unless it equals a decoration character the comment holds
    Chr_Key = 2,   // it is a decoration character: the comment holds it, so it goes
    Chr_Like = 4,  // it equals some other decoration character as text
    Chr_Kana = 8,  // a half-width kana, which may join the voiced mark after it
};

// The decoration characters of the setting, read again only when the setting changes, and what
// each character of a comment is to them: ASCII from a table, the others remembered as they come.
struct Dec_Set {
    Mod_SysInf::Fix_Str<24> src;
    bool read = false;
    std::array<wchar_t, 12> key{}, fold{};  // the characters, and each folded
    size_t n = 0;
    std::array<uint8_t, 128> ascii{};
    struct Seen {
        wchar_t c = 0;  // 0: none yet (no character outside ASCII is 0)
        uint8_t what = 0;
    };
    std::array<Seen, 512> wide{};
};

// The first characters of a keyword list's folded keywords (of those that are not empty), made again
// whenever a folded list is made (`gen`, against Cmt_State::fldGen).
struct Key_Heads {
    uint64_t gen = ~uint64_t{0};
    uint64_t dec = ~uint64_t{0};  // the decoration characters' reading it was made with (Cmt_State::decGen)
    size_t n = 0;      // past the array's size: too many to hold
    bool any = false;  // a keyword folds to nothing: every character may begin it
    std::array<wchar_t, 8> c{};
    // For each ASCII character, whether a comment whose first character after its apostrophes and
    // blanks it is leaves a pending text as it stands: it stays however the comment is cleaned and
    // begins no keyword.
    std::array<bool, 128> stay{};
};

struct Cmt_State {
    Dec_Set dec;
    uint64_t decGen = 0;  // counts the readings of the decoration characters
    bool held = false;  // while a Dec_Hold is alive: dec stands as it was read
    std::vector<std::wstring> mdlFld, memFld;  // the description keyword lists folded for the text search
    uint64_t fldGen = 0;                       // counts the folded lists made
    Key_Heads mdlHds, memHds;
    std::wstring ctx;  // the cleaned comment, its storage kept from one comment to the next
};
Cmt_State g;

void Rst_Cmt_Sta() { g = Cmt_State{}; }
vb::State_Reset reg_(L"Mod_Ref_Cmt", &Rst_Cmt_Sta);

void Fld_Key_Lst(const std::vector<std::wstring>& keys, std::vector<std::wstring>& folded) {
    ++g.fldGen;
    folded.clear();
    for (const std::wstring& k : keys) folded.push_back(vb::Fold_Txt(k));
}

// One setting's keyword text without blanks, and its list (kept when the text is empty) with the
// list's folded form.
void Set_Key_Lst(const std::wstring& setting, std::wstring& key, std::vector<std::wstring>& list,
                 std::vector<std::wstring>& folded) {
    key = vb::Replace(setting, L" ", L"");
    if (key.empty()) return;
    list = vb::Split(key, L"|");
    Fld_Key_Lst(list, folded);
}

uint8_t Chr_What(const Dec_Set& d, wchar_t c) {
    if (c == L'\'') return 0;
    uint8_t what = Chr_Keep;
    const wchar_t f = Int::Fold_Chr(c);
    for (size_t k = 0; k < d.n; ++k) {
        if (d.key[k] == c) what = Chr_Key;
        else if (d.fold[k] == f) what |= Chr_Like;
    }
    if (what & Chr_Key) what = Chr_Key;
    if (c >= 0xFF61 && c <= 0xFF9F) what |= Chr_Kana;
    return what;
}

const Dec_Set& Dec_Chrs() {
    Dec_Set& d = g.dec;
    if (d.read && d.src == Mod_SysInf::SysInfA.DelCH) return d;
    d = Dec_Set{};
    ++g.decGen;
    d.src = Mod_SysInf::SysInfA.DelCH;
    d.read = true;
    for (size_t i = 0; i < d.key.size(); ++i) {
        const wchar_t ch = Int::Cfg_DelCH_At(i);
        if (ch == L' ') break;
        if (ch == L'\'') continue;
        d.key[d.n] = ch;
        d.fold[d.n++] = Int::Fold_Chr(ch);
    }
    for (wchar_t c = 0; c < 0x80; ++c) d.ascii[static_cast<size_t>(c)] = Chr_What(d, c);
    return d;
}

// Dec_Chrs, unless a hold says the setting was read already and cannot have changed since.
const Dec_Set& Dec_Now() { return g.held ? g.dec : Dec_Chrs(); }

}  // namespace

Dec_Hold::Dec_Hold() : prev_(g.held) {
    Dec_Chrs();
    g.held = true;
}
Dec_Hold::~Dec_Hold() { g.held = prev_; }

namespace {

// Where the run of c that begins at p ends (end at the latest). Eight characters are compared at a
// time where the processor can, then four.
const wchar_t* Run_End(const wchar_t* p, const wchar_t* end, wchar_t c) {
#if VB_SIMD(SSE2)
    static_assert(sizeof(wchar_t) == 4);
    const __m128i cc = _mm_set1_epi32(c);
    for (; end - p >= 8; p += 8) {
        const __m128i a = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), cc);
        const __m128i b = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4)), cc);
        const int same = _mm_movemask_epi8(_mm_packs_epi32(a, b));
        if (same != 0xFFFF) return p + __builtin_ctz(static_cast<unsigned>(~same)) / 2;
    }
#endif
    const uint64_t two = static_cast<uint32_t>(c) * 0x0000000100000001ULL;
    for (uint64_t a, b; end - p >= 4; p += 4) {
        std::memcpy(&a, p, sizeof a);
        std::memcpy(&b, p + 2, sizeof b);
        if ((a ^ two) | (b ^ two)) break;
    }
    while (p < end && *p == c) ++p;
    return p;
}

uint8_t Wide_What(wchar_t c) {
    Dec_Set::Seen& s = g.dec.wide[static_cast<size_t>(c) & 511];
    if (s.c != c) s = {c, Chr_What(g.dec, c)};
    return s.what;
}

// Rev_CTx_Fmt with the decoration characters as Dec_Chrs gave them.
void Rev_CTx_Fmt(const Dec_Set& d, std::wstring_view text, std::wstring& t) try {
    // One sweep drops the apostrophes and the decoration characters themselves. That is the whole
    // cleaning unless a decoration character is present and some other character equals one as
    // text (or is a half-width kana): then the general way decides.
    t.clear();
    unsigned seen = 0;
    const wchar_t* p = text.data();
    const wchar_t* const end = p + text.size();
    // The apostrophe and the blanks in front go whatever the rest holds; most comments need no
    // trimming after that.
    while (p < end && (*p == L'\'' || *p == L' ')) ++p;
    if (p != text.data()) seen |= d.ascii[L' '];
    // The kept characters are copied a stretch at a time; a character that goes takes the run of
    // its like after it along (decoration lines are runs of one character).
    const wchar_t* kept = p;
    while (p < end) {
        const wchar_t c = *p;
        const unsigned what = c >= 0 && c < 0x80 ? d.ascii[static_cast<size_t>(c)] : Wide_What(c);
        seen |= what;
        if (what & Chr_Keep) {
            ++p;
            continue;
        }
        t.append(kept, static_cast<size_t>(p - kept));
        p = kept = Run_End(p + 1, end, c);
    }
    if ((seen & Chr_Key) && (seen & (Chr_Like | Chr_Kana))) {
        Rev_CTx_Gen(text, t);
        return;
    }
    t.append(kept, static_cast<size_t>(end - kept));
    Trim_In_Place(t);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Rev_CTx_Fmt");
}

}  // namespace

void Rev_CTx_Fmt(const std::wstring& text, std::wstring& t) { Rev_CTx_Fmt(Dec_Chrs(), text, t); }

std::wstring Rev_CTx_Fmt(const std::wstring& text) {
    std::wstring t;
    Rev_CTx_Fmt(text, t);
    return t;
}

namespace {

// The folded form of a keyword list, made with the list (Set_Key_Lst); made again only when its
// size differs from the list's (a list set some other way).
const std::vector<std::wstring>& Folded(std::vector<std::wstring>& folded, const std::vector<std::wstring>& keys) {
    if (folded.size() != keys.size()) Fld_Key_Lst(keys, folded);
    return folded;
}

// The length of the front of t that equals `folded` as text (npos when none does). ASCII and the
// ideographs fold alone, so they are compared here; from the first other character on the general
// match decides (a half-width kana may join the voiced mark after it).
size_t Key_Len(std::wstring_view t, std::wstring_view folded) {
    for (size_t i = 0; i < folded.size(); ++i) {
        if (i >= t.size()) return std::wstring_view::npos;
        const wchar_t c = t[i];
        if (c >= 0x80 && (c < 0x3400 || c > 0x9FFF)) {
            const size_t rest = vb::Match_Txt_At(t, i, folded.substr(i));
            return rest == std::wstring_view::npos ? rest : i + rest;
        }
        if (Int::Fold_Chr(c) != folded[i]) return std::wstring_view::npos;
    }
    return folded.size();
}

// One set of description state: the module's or the current member's.
struct Dsc_Set {
    std::wstring& dsc;
    bool& fix;
    std::wstring& pnd;
    std::wstring& key;
    const std::wstring& keyTxt;
    const std::vector<std::wstring>& keyLst;
    std::vector<std::wstring>& keyFld;
    Key_Heads& keyHds;
};

// Key_Heads made again from the set's folded list.
[[gnu::noinline]] void Set_Heads(const Dsc_Set& d) {
    Key_Heads& h = d.keyHds;
    h = Key_Heads{};
    h.gen = g.fldGen;
    h.dec = g.decGen;
    for (size_t i = 0; i < d.keyFld.size(); ++i) {
        if (d.keyLst[i].empty()) continue;
        if (d.keyFld[i].empty()) h.any = true;
        else if (h.n < h.c.size()) h.c[h.n++] = d.keyFld[i][0];
        else h.n = h.c.size() + 1;
    }
    // Each character that stays, but those that fold to a keyword's first character (an ASCII one
    // folds to ASCII, a capital to its small letter), and none where a keyword folds to nothing.
    for (size_t c = 0; c < 0x80; ++c) h.stay[c] = g.dec.ascii[c] == Chr_Keep;
    h.stay[L' '] = false;
    for (size_t i = 0; i < d.keyFld.size(); ++i) {
        if (d.keyLst[i].empty()) continue;
        if (d.keyFld[i].empty()) {
            h.stay.fill(false);
            break;
        }
        const wchar_t f = d.keyFld[i][0];
        if (f < 0 || f >= 0x80) continue;
        h.stay[static_cast<size_t>(f)] = false;
        if (f >= L'a' && f <= L'z') h.stay[static_cast<size_t>(f - 32)] = false;
    }
}

// Where the run of apostrophes and blanks that begins at p ends (end at the latest): four characters
// are looked at a time where the processor can (commented-out code keeps its indent).
const wchar_t* Apo_Blank_End(const wchar_t* p, const wchar_t* end) {
#if VB_SIMD(SSE2)
    static_assert(sizeof(wchar_t) == 4);
    const __m128i apo = _mm_set1_epi32(L'\''), blank = _mm_set1_epi32(L' ');
    for (; end - p >= 4; p += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int same = _mm_movemask_ps(_mm_castsi128_ps(_mm_or_si128(_mm_cmpeq_epi32(v, apo), _mm_cmpeq_epi32(v, blank))));
        if (same != 0xF) return p + __builtin_ctz(static_cast<unsigned>(~same));
    }
#endif
    while (p < end && (*p == L'\'' || *p == L' ')) ++p;
    return p;
}

// Whether no keyword of the set may begin with the folded character f (Kep_Dsc's last look), by
// the first characters of the folded keywords.
bool No_Key_Head(const Dsc_Set& d, wchar_t f) {
    const std::vector<std::wstring>& keys = Folded(d.keyFld, d.keyLst);
    if (d.keyHds.gen != g.fldGen || d.keyHds.dec != g.decGen) Set_Heads(d);
    const Key_Heads& h = d.keyHds;
    if (h.n > h.c.size()) {
        for (size_t i = 0; i < keys.size(); ++i)
            if (!d.keyLst[i].empty() && (keys[i].empty() || keys[i][0] == f)) return false;
        return true;
    }
    if (h.any) return false;
    for (size_t i = 0; i < h.n; ++i)
        if (h.c[i] == f) return false;
    return true;
}

// Whether the comment `text` would leave the description state as it stands: when nothing of
// it stays (apostrophes, blanks and decoration characters only), or when a text is pending, no
// description is begun, and the cleaned comment cannot begin with a keyword. Its first character
// decides, when it is an ASCII character or an ideograph (each folds alone and joins no other) that
// is neither a decoration character nor equal to one as text: the apostrophes, the blanks and the
// decoration characters in front of it go, and it stays, whichever way the comment is cleaned. Most
// comments of a procedure are such. The runs of apostrophes and blanks are passed over a block at
// a time, and the keywords' first characters are compared from a list.
bool Kep_Dsc(const Dsc_Set& d, std::wstring_view text) {
    const Dec_Set& dec = Dec_Now();
    const wchar_t* const end = text.data() + text.size();
    for (const wchar_t* p = Apo_Blank_End(text.data(), end); p < end; p = Apo_Blank_End(p, end)) {
        const wchar_t c = *p;
        const bool ascii = c >= 0 && c < 0x80;
        const uint8_t what = ascii ? dec.ascii[static_cast<size_t>(c)] : Wide_What(c);
        if (what == Chr_Key) {  // a decoration line is a run of one character
            p = Run_End(p + 1, end, c);
            continue;
        }
        if (!ascii && (c < 0x3400 || c > 0x9FFF)) return false;
        if (what != Chr_Keep || d.pnd.empty() || !d.dsc.empty() || d.keyTxt.empty()) return false;
        return No_Key_Head(d, Int::Fold_Chr(c));
    }
    return true;
}

// Key_Heads::stay where it answers for the set as it stands (Mem_CTx_Stay), made by the last Kep_Dsc
// that looked at the keywords' first characters; null where it does not.
[[gnu::always_inline]] inline const bool* Stay_Of(const Dsc_Set& d) {
    const Key_Heads& h = d.keyHds;
    if (d.pnd.empty() || !d.dsc.empty() || d.keyTxt.empty()) return nullptr;
    (void)Dec_Now();  // the decoration characters read again where the setting changed
    if (h.gen != g.fldGen || h.dec != g.decGen || d.keyFld.size() != d.keyLst.size()) return nullptr;
    return h.stay.data();
}

// Kep_Dsc's answer where it is quick to give (false where it is not): a text is pending, no
// description is begun, the keywords are set, and the comment's first character after its
// apostrophes and blanks is an ASCII one that Kep_Dsc lets stand, as most comment lines of a long
// block are.
[[gnu::always_inline]] inline bool Kep_Dsc_Quick(const Dsc_Set& d, std::wstring_view text) {
    const bool* const stay = Stay_Of(d);
    return stay && CTx_Stays(stay, text);
}

// The description state after the comment `text` (a whole statement, its blanks trimmed).
void Get_CTx(const Dsc_Set& d, std::wstring_view text) {
    if (Kep_Dsc(d, text)) return;
    std::wstring& t = g.ctx;
    Rev_CTx_Fmt(Dec_Now(), text, t);
    if (t.empty()) return;
    if (d.pnd.empty()) {
        d.pnd = t;
        d.key.clear();
    }
    if (!d.dsc.empty()) {
        d.dsc += t;
        d.fix = true;
    } else if (!d.keyTxt.empty()) {
        const std::vector<std::wstring>& keys = Folded(d.keyFld, d.keyLst);
        for (size_t i = 0; i < keys.size(); ++i) {
            // The description must begin with the keyword, as text.
            const std::wstring& k = d.keyLst[i];
            if (k.empty()) continue;
            const size_t matched = Key_Len(t, keys[i]);
            if (matched == std::wstring::npos) continue;
            d.key = k;
            d.fix = t.size() != k.size();  // a keyword alone opens the description
            if (d.fix && Int::Cfg_WrdCD()) {
                // The keyword goes from the front of the description.
                d.dsc.clear();
                d.dsc.append(t, matched);
                Trim_In_Place(d.dsc);
                return;
            }
            d.dsc = t;
            break;
        }
    } else {
        d.dsc = t;
        d.fix = true;
    }
    if (d.fix && !d.key.empty() && Int::Cfg_WrdCD()) {
        // The description begins with the keyword: it goes from the front. Only when the text
        // joined to it no longer matches there is the keyword searched further on.
        const size_t len = vb::Match_Txt_At(d.dsc, 0, vb::Fold_Txt(d.key));
        if (len == std::wstring::npos) {
            d.dsc = vb::Trim(vb::Replace(d.dsc, d.key, L"", 1, 1, vb::vbTextCompare));
        } else {
            d.dsc.erase(0, len);
            Trim_In_Place(d.dsc);
        }
    }
}

}  // namespace

void Set_Key_Lst() {
    Set_Key_Lst(Int::Cfg_ModCC(), MRf_MdlKey, MRf_MdlKeyLst, g.mdlFld);
    Set_Key_Lst(Int::Cfg_MemCC(), MRf_MemKey, MRf_MemKeyLst, g.memFld);
}

namespace {
// The two sets name state that stays where it is for the program's life (a reset assigns it in place).
const Dsc_Set& Mdl_Set() {
    static const Dsc_Set mdl{MRf_MdlDsc, MRf_MDsFix, MRf_MDsPnd, MRf_DscKey[0], MRf_MdlKey, MRf_MdlKeyLst, g.mdlFld, g.mdlHds};
    return mdl;
}
const Dsc_Set& Mem_Set() {
    static const Dsc_Set mem{MRf_MemDsc, MRf_PDsFix, MRf_PDsPnd, MRf_DscKey[1], MRf_MemKey, MRf_MemKeyLst, g.memFld, g.memHds};
    return mem;
}
}  // namespace

void Get_Mdl_CTx(std::wstring_view text) try {
    if (Kep_Dsc_Quick(Mdl_Set(), text)) return;
    Get_CTx(Mdl_Set(), text);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Get_Mdl_CTx Sentence=(" + std::wstring(text) + L")");
}
void Get_Mdl_CTx() { Get_Mdl_CTx(MRf_StmTxt); }

void Get_Mem_CTx(std::wstring_view text) try {
    if (Kep_Dsc_Quick(Mem_Set(), text)) return;
    Get_CTx(Mem_Set(), text);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Get_Mem_CTx");
}
void Get_Mem_CTx() { Get_Mem_CTx(MRf_StmTxt); }

const bool* Mem_CTx_Stay() { return g.held ? Stay_Of(Mem_Set()) : nullptr; }

}  // namespace Mod_Ref
