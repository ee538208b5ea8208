// Declaration parser: one declaration statement into the definition fields of the current
// records, the object-variable records and table, and the Type and Enum member lines.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Save_Restore.h"
#include "runtime/Simd.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_State.h"
#include "runtime/Vb_Str.h"

namespace Mod_Ref {

using namespace std::literals;

namespace {

// Words that are never the variable of a declaration or assignment (matched as whole words: "a" or
// "o" is a variable's name, though "Private" and "For" hold the letter).
constexpr std::wstring_view Cls_Kwd =
    L" Public Private Friend Static Function Dim WithEvents As New Event Property Get Let Set Nothing For Each In =";

// Whether two short texts of one length are the same, compared in line (a library call costs more
// than the few characters these names and words have).
[[gnu::always_inline]] inline bool Same_Short(const wchar_t* a, const wchar_t* b, size_t n) {
    static_assert(sizeof(wchar_t) == 4);
    size_t i = 0;
    for (uint64_t x, y; i + 2 <= n; i += 2) {  // two characters a step
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        if (x != y) return false;
    }
    return i == n || a[i] == b[i];
}
[[gnu::always_inline]] inline bool Same_Short(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() && Same_Short(a.data(), b.data(), a.size());
}

// Whether `w` (not empty, without blanks) is one of the words of Cls_Kwd. Most names fail on a pair
// of neighbouring characters that the keyword text never has; the others are compared only where
// their first character begins a word of it.
struct Kwd_Tbl {
    std::array<uint64_t, 128 * 128 / 64> Pairs{};
    std::array<std::array<uint8_t, 20>, 128> At{};  // the places of each character, the count first
};
constexpr Kwd_Tbl k_kwd = [] {
    Kwd_Tbl t;
    for (size_t i = 0; i < Cls_Kwd.size(); ++i) {
        if (i > 0 && Cls_Kwd[i] != L' ' && Cls_Kwd[i - 1] == L' ') {
            auto& at = t.At[static_cast<size_t>(Cls_Kwd[i])];
            at[++at[0]] = static_cast<uint8_t>(i);
        }
        if (i + 1 == Cls_Kwd.size()) break;
        const size_t pair = static_cast<size_t>(Cls_Kwd[i]) * 128 + static_cast<size_t>(Cls_Kwd[i + 1]);
        t.Pairs[pair / 64] |= uint64_t{1} << (pair % 64);
    }
    return t;
}();
// The words of the keyword text of at most eight characters, each packed a byte a character
// (Pck_Kwd), in a table probed from their hashes: a word that short is looked up there.
constexpr size_t k_pck_max = 8;
constexpr uint64_t Pck_Add(uint64_t key, wchar_t c) { return key << 8 | static_cast<uint64_t>(c); }
constexpr size_t Pck_Home(uint64_t key) { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 53); }  // of 2048
struct Pck_Tbl {
    std::array<uint64_t, 2048> Slot{};  // 0 for a free slot: a packed word is never 0
};
constexpr Pck_Tbl k_pck = [] {
    Pck_Tbl t;
    for (size_t i = 1; i < Cls_Kwd.size(); ++i) {
        if (Cls_Kwd[i] == L' ' || Cls_Kwd[i - 1] != L' ') continue;
        uint64_t key = 0;
        size_t j = i;
        for (; j < Cls_Kwd.size() && Cls_Kwd[j] != L' '; ++j) key = Pck_Add(key, Cls_Kwd[j]);
        if (j - i > k_pck_max) continue;
        size_t at = Pck_Home(key);
        while (t.Slot[at] != 0 && t.Slot[at] != key) at = (at + 1) % t.Slot.size();
        t.Slot[at] = key;
    }
    return t;
}();
bool Pck_Kwd(uint64_t key) {
    for (size_t at = Pck_Home(key);; at = (at + 1) % k_pck.Slot.size()) {
        if (k_pck.Slot[at] == key) return true;
        if (k_pck.Slot[at] == 0) return false;
    }
}
// Whether a character can be packed: below U+0080, and not NUL (which the keyword text never has).
constexpr bool Pck_Chr(wchar_t c) { return static_cast<uint32_t>(c) - 1 < 127; }

bool In_Cls_Kwd(std::wstring_view w) {
    for (wchar_t c : w)
        if (static_cast<uint32_t>(c) >= 128) return false;
    for (size_t i = 0; i + 1 < w.size(); ++i) {
        const size_t pair = static_cast<size_t>(w[i]) * 128 + static_cast<size_t>(w[i + 1]);
        if (!(k_kwd.Pairs[pair / 64] >> (pair % 64) & 1)) return false;
    }
    const auto& at = k_kwd.At[static_cast<size_t>(w[0])];
    for (size_t k = 1; k <= at[0]; ++k) {
        const size_t p = at[k];
        if (p + w.size() <= Cls_Kwd.size() && Same_Short(Cls_Kwd.data() + p, w.data(), w.size()) &&
            (p + w.size() == Cls_Kwd.size() || Cls_Kwd[p + w.size()] == L' '))
            return true;
    }
    return false;
}

// The kinds of a variable declaration: "5" (Dim), "7" (Static), "V" (a scope word alone).
bool Is_Var_Knd(std::wstring_view kind) {
    return kind.size() == 1 && (kind[0] == L'5' || kind[0] == L'7' || kind[0] == L'V');
}

// Buffers of the parser, reused from statement to statement: the statement with a blank after it,
// and the one declaration being read with a blank after it.
struct Dcl_Buf {
    std::wstring Stm, Dcl;
    std::vector<size_t> Commas;  // the statement's commas between declarations
    std::wstring Typ;            // a type name the project is asked about
};
Dcl_Buf g_buf;
void Rst_Dcl_Buf() { g_buf = Dcl_Buf{}; }
vb::State_Reset reg_buf_(L"Mod_Ref_Dcl_Buf", &Rst_Dcl_Buf);

// Where " " & `word` first stands in `s` (`word` ends in its blank), as s.find(L" " & word) finds
// it: the word's first letter is looked for, which comes up far less often than a blank.
size_t Find_Word(std::wstring_view s, std::wstring_view word) {
    for (size_t i = s.find(word.front(), 1); i != npos; i = s.find(word.front(), i + 1))
        if (s[i - 1] == L' ' && s.compare(i, word.size(), word) == 0) return i - 1;
    return npos;
}

// The word after the first " As " up to the next blank; empty when there is none.
std::wstring_view As_Type(std::wstring_view s) {
    size_t i = Find_Word(s, L"As "sv);
    if (i == npos) return {};
    size_t start = i + 4;
    size_t end = s.find(L' ', start);
    return s.substr(start, (end == npos ? s.size() : end) - start);
}

// A comment's text as the records keep it, into `out`: without its apostrophes and the blanks at its
// ends (what Trim(Replace(comment, "'", "")) gives), written over what `out` held.
void Cmt_Fld(std::wstring_view comment, std::wstring& out) {
    Int::Cpy_No_Apostrophe(comment, out);
    const size_t last = out.find_last_not_of(L' ');
    if (last == npos) return out.clear();
    out.resize(last + 1);
    out.erase(0, out.find_first_not_of(L' '));
}

void Cut_Final_Colon(std::wstring& s) {
    if (!s.empty() && s.back() == L':') s.pop_back();
}

// Into `out`: the first parenthesised part as the code writes it ("(1 To 10)"); `empty` for "()";
// nothing without one.
void Set_Bounds(std::wstring& out, std::wstring_view s, std::wstring_view empty) {
    out.clear();
    size_t a = s.find(L'(');
    if (a == npos) return;
    size_t b = s.find(L')', a + 1);
    if (b == npos) return;
    if (b == a + 1) {
        out.assign(empty);
        return;
    }
    out.assign(s.substr(a, b - a + 1));
}

// Removes the word "New" after the first blank that has it ("As New X" reads "As X").
void Drop_New(std::wstring& s) {
    size_t i = Find_Word(s, L"New "sv);
    if (i != npos) s.erase(i + 1, 4);
}

// The declared name: from `start` up to the next blank, or up to a "(" that comes first.
std::wstring_view Name_At(std::wstring_view s, size_t start) {
    size_t end = std::min(s.find(L' ', start), s.find(L'(', start));
    return s.substr(start, (end == npos ? s.size() : end) - start);
}

// Where a declaration without a scope word stands, when the caller knows it: -1 not known (the
// caret's member at MRf_StmLin tells), 0 module level, 1 inside a procedure.
int Dcl_Loc = -1;

// Whether the statement's line lies inside a procedure of the current module.
bool In_Procedure() {
    if (Dcl_Loc >= 0) return Dcl_Loc == 1;
    if (MRf_StmLin < 1) return false;
    return Mod_Sub::Get_CML_Inf() && MRf_MemNam != L"%Declare";
}

// The separators of the declarations of `s` from `from` on, outside every parenthesised and
// double-quoted part (a part left open runs to the end): into `commas` the commas before the first
// colon, which ends the declarations (what follows it is another statement); the result is that
// colon's place, or the end of `s`.
// The place of the first colon, comma, "(" or double quote of `s` at or after `i`, the size of `s`
// for none: four characters a step where the processor can (most of a declaration is none of them).
size_t Dcl_Stop(std::wstring_view s, size_t i) {
#if VB_SIMD(SSE2)
    const __m128i colon = _mm_set1_epi32(L':'), comma = _mm_set1_epi32(L','), paren = _mm_set1_epi32(L'('),
                  quote = _mm_set1_epi32(L'"');
    for (; i + 4 <= s.size(); i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi32(v, colon), _mm_cmpeq_epi32(v, comma)),
                                         _mm_or_si128(_mm_cmpeq_epi32(v, paren), _mm_cmpeq_epi32(v, quote)));
        if (const int m = _mm_movemask_epi8(hit)) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(m)) / 4);
    }
#endif
    for (; i < s.size(); ++i)
        if (const wchar_t c = s[i]; c == L':' || c == L',' || c == L'(' || c == L'"') return i;
    return s.size();
}

size_t Dcl_Seps(std::wstring_view s, size_t from, std::vector<size_t>& commas) {
    commas.clear();
    for (size_t i = Dcl_Stop(s, from); i < s.size(); i = Dcl_Stop(s, i + 1)) {
        const wchar_t c = s[i];
        if (c == L':') return i;
        if (c == L',') {
            commas.push_back(i);
        } else {  // "(" or a double quote: passed over to its end
            i = s.find(c == L'(' ? L')' : L'"', i + 1);
            if (i == npos) break;
        }
    }
    return s.size();
}

void Add_Def_Rec() {
    wchar_t num[24];
    MRf_CurDef.Add(Int::Str_Txt({MRf_DefNam, MRf_DefScp, MRf_DefKnd, MRf_DefTyp, MRf_DefBnd, MRf_DefVal, MRf_DefCmt,
                                 MRf_MdlNam, Int::Num_View(num, MRf_StmLin)}));
}

// One further declaration after a comma.
void Set_DSc_Inf(std::wstring_view part, const std::wstring& module, long mode) try {
    MRf_DefTyp.clear();
    MRf_DefBnd.clear();
    MRf_DefVal.clear();
    const std::wstring_view kind = MRf_DefKnd;
    const wchar_t k = kind.empty() ? L'\0' : kind[0];  // the kind is one letter
    std::wstring& e = g_buf.Dcl;
    e.assign(Int::Trim_View(part));
    e += L' ';
    Drop_New(e);
    if (Is_Var_Knd(kind)) Set_Bounds(MRf_DefBnd, e, L"()");
    if (k == L'8') MRf_DefTyp = L"Type";
    else if (k == L'N') MRf_DefTyp = L"Enum";
    else if (k == L'E') MRf_DefTyp = L"Event";
    else MRf_DefTyp = As_Type(e);
    if (k == L'6') {
        size_t i = e.find(L" = ");
        if (i != npos) MRf_DefVal = vb::RTrim(std::wstring_view(e).substr(i + 3));
    }
    MRf_DefNam = Name_At(e, 0);
    if (MRf_DefTyp.empty()) {
        MRf_DefTyp = Rev_Pic_Val(MRf_DefNam);
        if (MRf_DefTyp.empty() && k != L'6') MRf_DefTyp = L"Variant";
    }
    if (mode == 1 || mode == 2) {
        Add_Def_Rec();
        if (mode == 1) Set_RCk_Inf(L"V");
    } else if (mode == 3 && Is_Var_Knd(kind)) {
        Chk_Cls_Inf(e, 1, module);
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Set_DSc_Inf Sentence=(" + std::wstring(part) + L")");
}

}  // namespace

void Chk_Def_Inf(long mode, const std::wstring& module) try {
    MRf_DefNam.clear();
    MRf_DefScp.clear();
    MRf_DefKnd.clear();
    MRf_DefTyp.clear();
    MRf_DefBnd.clear();
    MRf_DefVal.clear();
    MRf_DefCmt.clear();
    MRf_MltDef = false;
    Mod_Sub::Del_Label(MRf_StmTxt);
    Sep_Comment();
    std::wstring& s = g_buf.Stm;
    s.assign(MRf_StmTxt);
    s += L' ';
    if (!MRf_CmtTxt.empty()) Cmt_Fld(MRf_CmtTxt, MRf_DefCmt);

    size_t p = s.find(L' ');
    if (p < 3) return;  // first word shorter than three characters

    const std::wstring_view first = std::wstring_view(s).substr(0, p);
    std::wstring_view scope;
    if (Same_Short(first, L"Private"sv)) scope = L"2"sv;
    else if (Same_Short(first, L"Public"sv) || Same_Short(first, L"Global"sv)) scope = L"1"sv;
    else if (Same_Short(first, L"Friend"sv)) scope = L"3"sv;
    size_t kwStart = scope.empty() ? 0 : p + 1;
    size_t q = s.find(L' ', kwStart);
    if (q == npos) return;
    const std::wstring_view kw = std::wstring_view(s).substr(kwStart, q - kwStart);

    std::wstring_view kind;
    if (Same_Short(kw, L"Dim"sv)) kind = L"5"sv;
    else if (Same_Short(kw, L"Const"sv)) kind = L"6"sv;
    else if (Same_Short(kw, L"Static"sv)) kind = L"7"sv;
    else if (Same_Short(kw, L"Type"sv)) kind = L"8"sv;
    else if (Same_Short(kw, L"Enum"sv)) kind = L"N"sv;
    else if (Same_Short(kw, L"WithEvents"sv)) kind = L"9"sv;
    else if (Same_Short(kw, L"Event"sv) || Same_Short(kw, L"Events"sv)) kind = L"E"sv;
    else if (Same_Short(kw, L"Sub"sv) || Same_Short(kw, L"Function"sv) || Same_Short(kw, L"Property"sv) ||
             Same_Short(kw, L"Declare"sv))
        return;
    else if (!scope.empty()) kind = L"V"sv;
    else return;
    const wchar_t k = kind[0];  // the kind is one letter

    size_t nameStart = k == L'V' ? kwStart : q + 1;
    if (nameStart >= s.size()) return;
    // Mode 3 parses the local declarations of a procedure: no need to ask where the line lies.
    if (scope.empty()) scope = mode == 3 || In_Procedure() ? L"4"sv : L"2"sv;
    MRf_DefScp = scope;
    MRf_DefKnd = kind;

    // A variable or constant statement may declare further names after commas, up to a colon.
    std::vector<size_t>& commas = g_buf.Commas;
    commas.clear();
    size_t end = s.size();
    if (Is_Var_Knd(kind) || k == L'6') {
        end = Dcl_Seps(s, nameStart, commas);
        MRf_MltDef = !commas.empty();
    }
    // The first declaration, with a blank after it.
    std::wstring& d = g_buf.Dcl;
    const size_t cut = commas.empty() ? end : commas.front();
    d.assign(s, 0, cut);
    if (cut < s.size()) d += L' ';
    if (Is_Var_Knd(kind)) Set_Bounds(MRf_DefBnd, d, L"()");
    Drop_New(d);

    if (k == L'8') MRf_DefTyp = L"Type";
    else if (k == L'N') MRf_DefTyp = L"Enum";
    else if (k == L'E') MRf_DefTyp = L"Event";
    else {
        MRf_DefTyp = As_Type(d);
        Cut_Final_Colon(MRf_DefTyp);
    }

    if (k == L'6') {
        size_t i = d.find(L" = ");
        if (i != npos) {
            MRf_DefVal = vb::RTrim(std::wstring_view(d).substr(i + 3));
            Cut_Final_Colon(MRf_DefVal);
        }
    } else if (k == L'E') {
        size_t a = d.find(L'(');
        size_t b = a == npos ? npos : d.find(L')', a + 1);
        if (b != npos) MRf_DefVal.assign(d, a, b - a + 1);
    }

    MRf_DefNam = Name_At(d, nameStart);
    if (k == L'8' || k == L'N') Cut_Final_Colon(MRf_DefNam);  // "Type P: x As Long: End Type"
    if (MRf_DefTyp.empty()) {
        MRf_DefTyp = Rev_Pic_Val(MRf_DefNam);
        if (MRf_DefTyp.empty() && k != L'6') MRf_DefTyp = L"Variant";
    }

    if (mode == 3) {
        if (Is_Var_Knd(kind)) Chk_Cls_Inf(d, 1, module);
    } else if (mode == 1 || mode == 2) {
        Add_Def_Rec();
        if (mode == 1) Set_RCk_Inf(L"V");
    } else {
        return;
    }

    if (!MRf_MltDef) return;
    // The further names: the statement's own text and its commas are not touched while they are read.
    for (size_t i = 0; i < commas.size(); ++i) {
        const size_t from = commas[i] + 1, to = i + 1 < commas.size() ? commas[i + 1] : end;
        Set_DSc_Inf(std::wstring_view(s).substr(from, to - from), module, mode);
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Chk_Def_Inf Sentence=(" + MRf_StmTxt + L")");
}

void Get_Def_Lst(const std::wstring& statement, const std::wstring& module, bool local,
                 std::vector<std::wstring>& defs, bool& multiple) try {
    const vb::Save_Restore cur(MRf_CurDef, vb::Collection<std::wstring>{});
    const vb::Save_Restore loc(Dcl_Loc, local ? 1 : 0);
    MRf_StmTxt = statement;
    MRf_MltDef = false;
    Chk_Def_Inf(2, module);
    multiple = MRf_MltDef;
    defs.clear();
    for (long i = 1; i <= MRf_CurDef.Count(); ++i) defs.push_back(MRf_CurDef.Item(i));
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Get_Def_Lst");
}

namespace {

// The kind of object a type name can hold: "1" a module of the project, "2" a generic object, "" none.
// The name is copied, into a buffer kept for it, only to ask the project about a type that is not
// the language's.
std::wstring_view Chk_InV_Typ(std::wstring_view typeName) try {
    if (!Int::Is_Vb_Type(typeName) && Mod_Sub::Chk_Mdl_Typ(g_buf.Typ.assign(typeName))) return L"1"sv;
    if (typeName == L"UserForm"sv || typeName == L"Form"sv || typeName == L"Object"sv) return L"2"sv;
    return {};
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Chk_InV_Typ");
}

}  // namespace

namespace {
[[gnu::always_inline]] inline std::wstring_view Kep_InV_Typ(std::wstring_view typeName);
bool g_typ_def = false;  // Typ_Memo_Def is on
// What a type name can hold (Chk_InV_Typ), through the memo while the definition pass keeps it.
std::wstring_view Def_InV_Typ(std::wstring_view typeName) {
    return g_typ_def ? Kep_InV_Typ(typeName) : Chk_InV_Typ(typeName);
}
}  // namespace

namespace {
// The type without the project's own name in front of it: "As VBAProject.Account" names the module
// Account. Another qualifier ("Scripting.Dictionary") names a library's type, kept as it is.
std::wstring_view Prj_Typ(std::wstring_view t) {
    const size_t dot = t.find(L'.');
    if (dot == npos || dot == 0) return t;
    std::wstring prj;
    vb::On_Error_Resume([&] {
        if (Mod_Main::MMn_VBE) prj = Mod_Main::MMn_VBE->ActiveVBProject()->Name();
    });
    return !prj.empty() && vb::Eq_Idn(t.substr(0, dot), prj) ? t.substr(dot + 1) : t;
}
}  // namespace

void Set_RCk_Inf(std::wstring_view kindLetter) try {
    const std::wstring_view typ = Prj_Typ(MRf_DefTyp);
    const std::wstring_view holder = kindLetter != L"V"sv ? L"1"sv : Def_InV_Typ(typ);
    if (holder.empty()) return;
    MRf_CurInV.Add(Int::Str_Txt({MRf_DefNam, MRf_MdlNam, MRf_DefScp, holder, kindLetter,
                                 holder == L"1"sv ? typ : std::wstring_view()}));
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Set_RCk_Inf");
}

namespace {
bool Set_CsI(std::wstring_view name, std::wstring_view module, std::wstring_view holderKind, std::wstring_view className,
             long tableMode);
void Reg_Cls_Var(std::wstring_view t, std::wstring_view cls, std::wstring_view holder, long tableMode,
                 const std::wstring& module);
}  // namespace

void Chk_Cls_Inf(std::wstring_view statement, long tableMode, const std::wstring& module) try {
    // The class is the last word: most statements name none, and go before the words are read.
    const std::wstring_view t = Int::Trim_View(statement);
    if (t.empty()) return;
    const size_t b = Int::Last_Of(t, L' ');
    const std::wstring_view cls = Prj_Typ(t.substr(b == npos ? 0 : b + 1));
    // A word ending in ")" (a With statement's object, most often) names no type.
    if (cls.empty() || cls.back() == L')') return;
    const std::wstring_view holder = Kep_InV_Typ(cls);
    if (!holder.empty()) Reg_Cls_Var(t, cls, holder, tableMode, module);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Chk_Cls_Inf Sentence=(" + vb::Trim(statement) + L")");
}

bool Int::Cls_None(std::wstring_view statement) {
    const std::wstring_view t = Int::Trim_View(statement);
    if (t.empty()) return true;
    const size_t b = Int::Last_Of(t, L' ');
    const std::wstring_view cls = t.substr(b == npos ? 0 : b + 1);
    // As Chk_InV_Typ answers: a type of the language is no module of the project.
    return cls.back() == L')' || (Is_Vb_Type(cls) && cls != L"UserForm"sv && cls != L"Form"sv && cls != L"Object"sv);
}

namespace {

// The object variable of the trimmed statement `t`, whose last word `cls` is of the kind `holder`
// of object: the first word that is none of the keywords, up to a "(" after its first letter.
void Reg_Cls_Var(std::wstring_view t, std::wstring_view cls, std::wstring_view holder, long tableMode,
                 const std::wstring& module) {
    std::wstring_view var;
    for (size_t from = 0; from <= t.size();) {
        // Words are short: read to the blank rather than searched, and packed as they are read.
        size_t end = from;
        uint64_t key = 0;
        bool pck = true;
        for (; end < t.size() && t[end] != L' '; ++end) {
            pck = pck && Pck_Chr(t[end]);
            key = Pck_Add(key, t[end]);
        }
        const std::wstring_view w = t.substr(from, end - from);
        from = end + 1;
        if (w.empty() || (w.size() <= k_pck_max ? pck && Pck_Kwd(key) : In_Cls_Kwd(w))) continue;
        const size_t paren = w.find(L'(');
        var = paren != npos && paren >= 1 ? w.substr(0, paren) : w;
        break;
    }
    Set_CsI(var, module, holder, cls, tableMode);
}

// One declaration of a local statement, trimmed. It is registered as Chk_Cls_Inf registers it once
// "New" is dropped: dropping takes a whole word, which the variable's search skips anyway, so the
// text is rebuilt only when "New" is the last word, the one that names the class.
void Reg_Loc_Var(std::wstring_view d, const std::wstring& module) {
    if (d.empty()) return;
    const size_t b = Int::Last_Of(d, L' ');
    const std::wstring_view cls = Prj_Typ(d.substr(b == npos ? 0 : b + 1));
    if (cls == L"New"sv) {
        std::wstring& e = g_buf.Dcl;
        e.assign(d);
        e += L' ';
        Drop_New(e);
        Chk_Cls_Inf(e, 1, module);
        return;
    }
    const std::wstring_view holder = Kep_InV_Typ(cls);
    if (!holder.empty()) Reg_Cls_Var(d, cls, holder, 1, module);
}

}  // namespace

void Chk_Loc_Dcl(std::wstring_view statement, const std::wstring& module, void (*on_name)(std::wstring_view)) try {
    std::wstring_view s = statement;
    if (s.empty() || Mod_Sub::May_Num_Label(s[0]) || s.find(L'\'') != npos) {
        MRf_StmTxt.assign(statement);
        Mod_Sub::Del_Label(MRf_StmTxt);
        Sep_Comment();
        s = MRf_StmTxt;
    } else {
        // No label to drop, no comment to cut and no blank in front: read where it stands.
        s.remove_suffix(s.size() - (s.find_last_not_of(L' ') + 1));
    }
    // The keyword and the blank after it: the first word must be the one or the other.
    const size_t p = s.starts_with(L"Dim "sv) ? 3 : s.starts_with(L"Static "sv) ? 6 : npos;
    if (p == npos) return;
    // The declarations run from the keyword up to the first colon, separated by the commas outside
    // parentheses and quotes; the first one keeps the keyword, as Chk_Def_Inf hands it on.
    std::vector<size_t>& commas = g_buf.Commas;
    const size_t end = Dcl_Seps(s, p + 1, commas);
    size_t from = 0;
    for (size_t i = 0; i <= commas.size(); ++i) {
        const size_t to = i < commas.size() ? commas[i] : end;
        const std::wstring_view d = Int::Trim_View(s.substr(from, to - from));
        Reg_Loc_Var(d, module);
        if (on_name) {
            // The name: the first declaration's after the keyword, up to a blank or its bounds.
            size_t b = i == 0 ? std::min(d.size(), p + 1) : 0, e;
            while (b < d.size() && d[b] == L' ') ++b;
            for (e = b; e < d.size() && d[e] != L' ' && d[e] != L'('; ++e) {}
            on_name(d.substr(b, e - b));
        }
        from = to + 1;
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Chk_Loc_Dcl Sentence=(" + std::wstring(statement) + L")");
}

namespace {

// A map by name (compared as written) that a view looks up without a copy. Names are short: they
// are hashed a character at a time, in line.
struct View_Hash {
    using is_transparent = void;
    size_t operator()(std::wstring_view s) const {
        const size_t h = vb::Hash_Folded(s);
        return h ^ (h >> 32);
    }
};
template <class T>
using By_Name = std::unordered_map<std::wstring, T, View_Hash, std::equal_to<>>;
// A map by a name of the code, compared as the language compares names: the case of ASCII letters
// ignored.
struct Idn_Hash {
    using is_transparent = void;
    size_t operator()(std::wstring_view s) const {
        const size_t h = vb::Hash_Idn(s);
        return h ^ (h >> 32);
    }
};
struct Idn_Eq {
    using is_transparent = void;
    bool operator()(std::wstring_view a, std::wstring_view b) const { return vb::Eq_Idn(a, b); }
};
template <class T>
using By_Idn = std::unordered_map<std::wstring, T, Idn_Hash, Idn_Eq>;

// The object-variable table. Its project-level part is the module-level object variables of every
// module, in MRf_MdlTbl's order, kept from pass to pass a block a module: a pass hands each module's
// records over (Int::Put_InV_Mdl), and only a module whose records changed, or which moved behind
// modules it stood before, has its entries read and indexed again. A block's place in the table is
// its order number: numbers only grow, so a module that moved takes a new one, and the others keep
// theirs. The procedure's locals come after every project-level entry: a look-up takes the last
// local of a name before any project-level entry of it.
// The index by name holds the project-level entries of the name in table order: all of them, those
// seen from every module (not Private), and each module's own (whatever their scope); and its last
// local of the procedure being scanned (a local of another procedure has an older generation). Nms says that the
// name was put in MRf_InVNms under the current stamp, so that a name the procedures declare again is
// not looked up there again. A name index that shrank was cleared: the stamp moves on and every name
// is put in anew.
struct InV_Ref {
    uint64_t Ord;  // the block's order number, then the entry's place in the block
    size_t At;
    InV_Ent* Ent;
    bool operator<(const InV_Ref& o) const { return Ord != o.Ord ? Ord < o.Ord : At < o.At; }
};
struct Nam_Pos {
    std::vector<InV_Ref> All, Opn;
    By_Name<std::vector<InV_Ref>> Own;
    long Nms = 0;
    uint64_t LocGen = 0;  // the generation of the locals its last local belongs to
    size_t Loc = 0;       // that local's place
};
struct InV_Blk {
    uint64_t Ord = 0;
    uint64_t Seen = 0;             // the pass that last handed it over (Hnd_Now)
    std::vector<std::wstring> Rec;  // the records its entries were read from
    std::vector<InV_Ent> Ent;
};
// Answers of Chk_InV_Typ while the reference pass reads one module (the component of Cmp): the
// project's modules cannot change then, as no messages are pumped within a module. Another module,
// or a new pass, starts afresh. A name has one slot, chosen by its length and its first and last
// characters; a name that takes the slot of another puts it out.
struct Typ_Memo {
    struct Slot {
        std::wstring Nam;
        std::wstring_view Ans;  // a view of the answer's literal
        bool Set = false;
    };
    static constexpr size_t Slots = 64;
    const void* Cmp = nullptr;
    // From Bgn_InV_Prj to End_InV_Pas (the reference pass) the answers stand for every module: what
    // a type name holds depends on the project's components alone, which the pass reads as they stood
    // at its start, as it does their members.
    bool Pas = false;
    std::array<Slot, Slots> Ans;
};
struct InV_Idx_State {
    Typ_Memo Typ;
    By_Idn<Nam_Pos> Pos;  // a variable is named whatever the case of its letters
    By_Name<InV_Blk> Blk;
    uint64_t Pass = 0, Prev = 0, MaxOrd = 0;  // the pass; the last block's number in it; the highest
    // A block handed over in a pass from Base on counts as handed over in this one: Base is the pass
    // itself, or, once Put_InV_Kep kept the blocks of the pass before, that pass's Base. Done is the
    // last pass whose project-level part was handed over whole, DoneBase its Base.
    uint64_t Base = 0, Done = 0, DoneBase = 0;
    bool Busy = false;                        // a block half read: the next pass starts from nothing
    std::vector<InV_Ent*> Gen;                // the project-level entries of generic objects
    bool GenOk = true;
    // Those of them that may have changed since the last cut (each marked Drt): all of them once
    // listed, then those a procedure's statements set or looked up.
    std::vector<InV_Ent*> Drt;
    std::vector<InV_Ent> Loc;  // the locals [0, LocN) of the procedure, their storage kept
    size_t LocN = 0;
    uint64_t LocGen = 1;
    long NmsStm = 1, NmsCnt = 0;  // the stamp, and the size of MRf_InVNms when last seen
    // The name index: MRf_InVNms the project-level names (PrjNms of them, once NmsOk), kept from pass
    // to pass; LocNms the names the locals of the pass added, none of them a project-level one.
    bool Chg = false, NmsOk = false;  // Chg: a module's records changed, or a module went
    long PrjNms = 0;
    vb::Collection<std::wstring> LocNms;
    // The blocks in the order the last pass handed them over (the keys are the map's), and the place
    // in it that the next module handed over is looked for first.
    std::vector<std::pair<const std::wstring*, InV_Blk*>> Walk, Next;
    size_t WalkAt = 0;
};
InV_Idx_State g_inv;

// Whether the block was handed over in this pass (or kept from the one before by Put_InV_Kep).
bool Hnd_Now(const InV_Blk& b) { return b.Seen >= g_inv.Base; }

// A project-level generic entry that a statement sets or looks up: the next cut puts it back.
// Entries are listed only while the list of generic entries stands (GenOk); listing them anew
// marks them all.
[[gnu::always_inline]] inline void Mrk_Gen_Drt(InV_Ent& e) {
    if (e.Drt || !g_inv.GenOk) return;
    const std::less<const InV_Ent*> before;
    const InV_Ent* const loc = g_inv.Loc.data();
    if (!before(&e, loc) && before(&e, loc + g_inv.Loc.size())) return;  // a local of the procedure
    e.Drt = true;
    g_inv.Drt.push_back(&e);
}

void Rst_InV_Idx() { g_inv = InV_Idx_State{}; }
vb::State_Reset reg_inv_(L"Mod_Ref_Dcl", &Rst_InV_Idx);

Nam_Pos& Pos_Of(std::wstring_view name) {
    auto it = g_inv.Pos.find(name);
    if (it == g_inv.Pos.end()) it = g_inv.Pos.emplace(std::wstring(name), Nam_Pos{}).first;
    return it->second;
}

// The lists of the index that take a project-level entry: all, its module's own, and those seen from
// every module unless it is Private (null then).
std::array<std::vector<InV_Ref>*, 3> Lsts_Of(Nam_Pos& at, const InV_Ent& e) {
    return {&at.All, &at.Own[e.Mdl], e.Scp == L"2"sv ? nullptr : &at.Opn};
}

void Idx_Blk(InV_Blk& b) {
    for (size_t i = 0; i < b.Ent.size(); ++i) {
        InV_Ent& e = b.Ent[i];
        const InV_Ref r{b.Ord, i, &e};
        Nam_Pos& at = Pos_Of(e.Nam);
        for (std::vector<InV_Ref>* l : Lsts_Of(at, e)) {
            if (!l) continue;
            if (l->empty() || l->back() < r) l->push_back(r);
            else l->insert(std::upper_bound(l->begin(), l->end(), r), r);
        }
    }
}

void Unidx_Blk(InV_Blk& b) {
    for (InV_Ent& e : b.Ent) {
        Nam_Pos& at = Pos_Of(e.Nam);
        for (std::vector<InV_Ref>* l : Lsts_Of(at, e)) {
            if (!l) continue;
            const auto it = std::find_if(l->rbegin(), l->rend(), [&](const InV_Ref& r) { return r.Ent == &e; });
            if (it != l->rend()) l->erase(std::next(it).base());
        }
    }
}

// A block's entries read from its records.
void Rea_Blk(InV_Blk& b, const vb::Collection<std::wstring>& records) {
    b.Rec.clear();
    for (const std::wstring& rec : records) b.Rec.push_back(rec);
    b.Ent.resize(b.Rec.size());
    for (size_t i = 0; i < b.Rec.size(); ++i) {
        InV_Ent& v = b.Ent[i];
        v = InV_Ent{};
        Int::Sep_Txt(b.Rec[i], [&](size_t f, std::wstring_view t) {
            switch (f) {
                case 0: v.Nam = t; break;
                case 1: v.Mdl = t; break;
                case 2: v.Scp = t; break;
                case 3: v.Hld = t; break;
                case 4: v.Knd = t; break;
                case 5: v.Cls.resize(1), v.Cls[0].assign(t); break;
            }
        });
        if (v.Cls.empty()) v.Cls.resize(1);
    }
}

bool Same_Rec(const std::vector<std::wstring>& kept, const vb::Collection<std::wstring>& records) {
    if (static_cast<long>(kept.size()) != records.Count()) return false;
    size_t i = 0;
    for (const std::wstring& rec : records)
        if (kept[i++] != rec) return false;
    return true;
}

// Chk_InV_Typ through the answers kept for the module being read (or the pass), in line where it
// is asked.
[[gnu::always_inline]] inline std::wstring_view Kep_InV_Typ(std::wstring_view typeName) {
    Typ_Memo& m = g_inv.Typ;
    if (m.Cmp != MRf_VBComp.get() && !m.Pas) {
        for (Typ_Memo::Slot& slot : m.Ans) slot.Set = false;
        m.Cmp = MRf_VBComp.get();
    }
    if (typeName.empty()) return Chk_InV_Typ(typeName);
    const size_t at = (static_cast<size_t>(typeName.front()) * 31 + static_cast<size_t>(typeName.back()) * 7 +
                       typeName.size()) % Typ_Memo::Slots;
    Typ_Memo::Slot& slot = m.Ans[at];
    if (slot.Set && Same_Short(slot.Nam, typeName)) return slot.Ans;
    slot.Ans = Chk_InV_Typ(typeName);
    slot.Nam.assign(typeName);
    slot.Set = true;
    return slot.Ans;
}

}  // namespace

// The memo starts afresh at each end, and stands for every module in between (as from Bgn_InV_Prj to
// End_InV_Pas): a reader outside the pass asks anew.
void Int::Typ_Memo_Def(bool on) {
    if (on == g_typ_def) return;
    for (Typ_Memo::Slot& slot : g_inv.Typ.Ans) slot.Set = false;
    g_inv.Typ.Cmp = nullptr;
    g_inv.Typ.Pas = on;
    g_typ_def = on;
}

bool Int::Mdl_Typ_Def(std::wstring_view type) { return Def_InV_Typ(type) == L"1"sv; }

namespace {

// The last entry of a name, whatever its scope: its current local, else the last project-level entry
// of the module, else the last one of the project; null for none.
InV_Ent* Lst_InV(std::wstring_view name, std::wstring_view module) {
    const auto it = g_inv.Pos.find(name);
    if (it == g_inv.Pos.end()) return nullptr;
    const Nam_Pos& at = it->second;
    if (at.LocGen == g_inv.LocGen) return &g_inv.Loc[at.Loc];
    if (const auto own = at.Own.find(module); own != at.Own.end() && !own->second.empty()) return own->second.back().Ent;
    return at.All.empty() ? nullptr : at.All.back().Ent;
}

// place: Set_CsI_Tbl, whose body it is
// Set_CsI_Tbl on views: the texts are copied only into an entry.
bool Set_CsI(std::wstring_view name, std::wstring_view module, std::wstring_view holderKind, std::wstring_view className,
             long tableMode) try {
    if (tableMode == 1) {
        if (g_inv.LocN == g_inv.Loc.size()) {
            InV_Ent& e = g_inv.Loc.emplace_back();
            e.Scp = L"4";  // every local's, kept by its slot
            e.Knd = L"V";
        }
        const size_t n = g_inv.LocN++;
        InV_Ent& e = g_inv.Loc[n];
        e.Nam.assign(name);
        if (e.Mdl != module) e.Mdl.assign(module);  // most slots hold a local of the same module
        if (e.Hld != holderKind) e.Hld.assign(holderKind);
        e.Cls.resize(1);
        e.Cls.front().assign(holderKind == L"1"sv ? className : std::wstring_view());
        e.Usd = false;
        Nam_Pos& at = Pos_Of(name);
        at.LocGen = g_inv.LocGen;
        at.Loc = n;
        if (Int::InV_Nam_Cnt() < g_inv.NmsCnt) ++g_inv.NmsStm;
        if (at.Nms != g_inv.NmsStm) {
            if (!Int::Is_InV_Nam(name)) vb::On_Error_Resume([&] { g_inv.LocNms.Add(L"*", name); });
            at.Nms = g_inv.NmsStm;
        }
        g_inv.NmsCnt = Int::InV_Nam_Cnt();
        return true;
    }
    if (tableMode != 2) return true;
    if (InV_Ent* found = Lst_InV(name, module)) {
        InV_Ent& e = *found;
        if ((e.Scp == L"2"sv && e.Mdl != module) || e.Hld != L"2"sv) return true;
        Mrk_Gen_Drt(e);
        if (e.Cls.empty() || e.Cls.front().empty()) {
            e.Cls.resize(1);
            e.Cls.front().assign(className);
        } else if (e.Usd) {
            e.Cls.resize(1);
            e.Cls.front().assign(className);
            e.Usd = false;
        } else if (std::find(e.Cls.begin(), e.Cls.end(), className) == e.Cls.end()) {
            e.Cls.emplace_back(className);
        }
        return true;
    }
    return false;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Set_CsI_Tbl");
}

}  // namespace

void Int::Clr_InV_Idx() { Rst_InV_Idx(); }

// From the end, where a statement's last word (often long: an object's path, a class name) or a
// name's last part is looked for.
size_t Int::Last_Of(std::wstring_view s, wchar_t c) {
    size_t n = s.size();
#if VB_SIMD(SSE2)
    static_assert(sizeof(wchar_t) == 4);
    const __m128i want = _mm_set1_epi32(static_cast<int>(c));
    for (; n >= 4; n -= 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + n - 4));
        if (const int m = _mm_movemask_epi8(_mm_cmpeq_epi32(v, want)))
            return n - 4 + static_cast<size_t>((31 - __builtin_clz(static_cast<unsigned>(m))) / 4);
    }
#endif
    while (n-- > 0)
        if (s[n] == c) return n;
    return npos;
}

void Int::Bgn_InV_Prj() {
    if (g_inv.Busy) Rst_InV_Idx();
    ++g_inv.Pass;
    g_inv.Base = g_inv.Pass;
    g_inv.Prev = 0;
    // The answers kept for type names are forgotten, and the name stamp moves on, so that every name
    // counts as not yet put in MRf_InVNms.
    g_inv.Typ.Cmp = nullptr;
    for (Typ_Memo::Slot& slot : g_inv.Typ.Ans) slot.Set = false;
    g_inv.Typ.Pas = true;
    ++g_inv.NmsStm;
    g_inv.NmsCnt = 0;
    g_inv.LocNms.Clear();
    g_inv.Chg = false;
    g_inv.Next.clear();
    g_inv.WalkAt = 0;
    Cut_Loc_InV();
}

void Int::Put_InV_Mdl(std::wstring_view module, const vb::Collection<std::wstring>& records) {
    // The modules come in the order of the last pass but for those read since, which moved to the
    // end: the block is looked for at its place in that order, or one further, before it is hashed.
    InV_Blk* found = nullptr;
    const std::wstring* key = nullptr;
    std::vector<std::pair<const std::wstring*, InV_Blk*>>& walk = g_inv.Walk;
    for (size_t at = g_inv.WalkAt; at < walk.size() && at <= g_inv.WalkAt + 1; ++at)
        if (*walk[at].first == module) {
            key = walk[at].first;
            found = walk[at].second;
            g_inv.WalkAt = at + 1;
            break;
        }
    const bool fresh = !found && g_inv.Blk.find(module) == g_inv.Blk.end();
    if (!found) {
        auto it = fresh ? g_inv.Blk.emplace(std::wstring(module), InV_Blk{}).first : g_inv.Blk.find(module);
        key = &it->first;
        found = &it->second;
    }
    InV_Blk& b = *found;
    if (!fresh && Hnd_Now(b)) return;  // handed over twice: its first place stands
    b.Seen = g_inv.Pass;
    g_inv.Next.emplace_back(key, &b);
    const bool same = !fresh && Same_Rec(b.Rec, records), place = !fresh && b.Ord > g_inv.Prev;
    if (same && place) {
        g_inv.Prev = b.Ord;
        return;
    }
    g_inv.Busy = true;
    if (!same) {  // the names and the entries (their places too) change only with the records
        g_inv.Chg = true;
        g_inv.GenOk = false;
    }
    Unidx_Blk(b);
    if (!same) Rea_Blk(b, records);
    if (!place) b.Ord = ++g_inv.MaxOrd;
    g_inv.Prev = b.Ord;
    Idx_Blk(b);
    g_inv.Busy = false;
}

bool Int::Put_InV_Kep(const std::vector<size_t>& left, size_t count) {
    std::vector<std::pair<const std::wstring*, InV_Blk*>>& walk = g_inv.Walk;
    if (walk.size() != count || g_inv.Blk.size() != count || !g_inv.Next.empty() || g_inv.Busy) return false;
    for (size_t k = 0; k < left.size(); ++k)
        if (left[k] >= count || (k > 0 && left[k] <= left[k - 1])) return false;
    // The others keep their places and their order numbers, which grow along the walk: the last of
    // them is where the modules handed over next are placed behind.
    std::vector<std::pair<const std::wstring*, InV_Blk*>>& next = g_inv.Next;
    if (g_inv.Done + 1 == g_inv.Pass) {
        // The pass before handed every block over: they count as handed over in this one, the walk
        // taken as it stands, but for the modules read again, which are handed over next.
        g_inv.Base = g_inv.DoneBase;
        std::swap(next, walk);
        size_t to = left.empty() ? count : left.front();
        for (size_t j = to, k = 0; j < count; ++j) {
            if (k < left.size() && left[k] == j) {
                next[j].second->Seen = 0;
                ++k;
                continue;
            }
            next[to++] = next[j];
        }
        next.resize(to);
    } else {
        next.reserve(count);
        for (size_t j = 0, k = 0; j < count; ++j) {
            if (k < left.size() && left[k] == j) {
                ++k;
                continue;
            }
            walk[j].second->Seen = g_inv.Pass;
            next.push_back(walk[j]);
        }
    }
    g_inv.Prev = next.empty() ? 0 : next.back().second->Ord;
    g_inv.WalkAt = count;  // the modules handed over next are looked for by their names
    return true;
}

void Int::End_InV_Prj() {
    // Every block handed over (each once, in Next): none to drop.
    for (auto it = g_inv.Blk.begin(); g_inv.Next.size() != g_inv.Blk.size() && it != g_inv.Blk.end();) {
        if (Hnd_Now(it->second)) {
            ++it;
            continue;
        }
        g_inv.GenOk = false;
        g_inv.Chg = true;
        Unidx_Blk(it->second);
        it = g_inv.Blk.erase(it);
    }
    std::swap(g_inv.Walk, g_inv.Next);
    g_inv.Done = g_inv.Pass;
    g_inv.DoneBase = g_inv.Base;
    // Every project-level name goes in the name index, unless it holds them as the last pass left
    // it; the entries of generic objects are listed.
    const bool names = g_inv.Chg || !g_inv.NmsOk || MRf_InVNms.Count() != g_inv.PrjNms;
    std::vector<InV_Ent*>& gen = g_inv.Gen;
    if (names) MRf_InVNms.Clear();
    if (!g_inv.GenOk) gen.clear();
    if (names || !g_inv.GenOk)
        for (auto& [module, b] : g_inv.Blk)
            for (InV_Ent& v : b.Ent) {
                if (!g_inv.GenOk && v.Hld == L"2"sv) gen.push_back(&v);
                if (names && !MRf_InVNms.Exists(v.Nam)) MRf_InVNms.Add(L"*", v.Nam);
            }
    if (!g_inv.GenOk) {
        g_inv.Drt = gen;
        for (InV_Ent* e : gen) e->Drt = true;
    }
    g_inv.GenOk = true;
    g_inv.PrjNms = MRf_InVNms.Count();
    g_inv.NmsOk = true;
}

void Int::End_InV_Pas() {
    g_inv.LocNms.Clear();
    // The definition pass asks again for each module.
    if (g_inv.Typ.Pas) {
        g_inv.Typ.Pas = false;
        g_inv.Typ.Cmp = nullptr;
        for (Typ_Memo::Slot& slot : g_inv.Typ.Ans) slot.Set = false;
    }
}

bool Int::Is_InV_Nam(std::wstring_view name) {
    // Both lists compare their keys as text: the name is hashed once for the two.
    const size_t h = MRf_InVNms.Key_Hash(name);
    return MRf_InVNms.Find_Node(name, h) || g_inv.LocNms.Find_Node(name, h);
}

long Int::InV_Nam_Cnt() { return MRf_InVNms.Count() + g_inv.LocNms.Count(); }

void Int::Cut_Loc_InV() {
    ++g_inv.LocGen;
    g_inv.LocN = 0;
    if (!g_inv.GenOk) return;  // listed, and so reset, when the project-level part is next handed over
    // Every generic entry back to no class: those that may have changed since the last cut.
    for (InV_Ent* e : g_inv.Drt) {
        e->Cls.assign(1, std::wstring());
        e->Usd = false;
        e->Drt = false;
    }
    g_inv.Drt.clear();
}

std::span<const InV_Ent> Int::Loc_InV() { return {g_inv.Loc.data(), g_inv.LocN}; }

bool Set_CsI_Tbl(const std::wstring& name, const std::wstring& module, const std::wstring& holderKind,
                 const std::wstring& className, long tableMode) {
    return Set_CsI(name, module, holderKind, className, tableMode);
}

// place: Chk_CsI_Tbl, whose look-up it is
const InV_Ent* Chk_CsI_Ent(std::wstring_view name, std::wstring_view module) try {
    // The entry of the name that the module sees: its local, else its own last project-level entry
    // (a module's own name hides another module's, as a function's name inside it is its result),
    // else the last project-level entry not Private.
    const auto it = g_inv.Pos.find(name);
    if (it == g_inv.Pos.end()) return nullptr;
    const Nam_Pos& at = it->second;
    InV_Ent* e = nullptr;
    if (at.LocGen == g_inv.LocGen) {
        e = &g_inv.Loc[at.Loc];
    } else {
        if (auto p = at.Own.find(module); p != at.Own.end() && !p->second.empty()) e = p->second.back().Ent;
        else if (!at.Opn.empty()) e = at.Opn.back().Ent;
        else return nullptr;
    }
    if (e->Hld == L"2"sv) {
        e->Usd = true;
        Mrk_Gen_Drt(*e);
    }
    return e;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Chk_CsI_Tbl");
}

InV_Ent Chk_CsI_Tbl(const std::wstring& name, const std::wstring& module) {
    const InV_Ent* e = Chk_CsI_Ent(name, module);
    return e ? *e : InV_Ent{};
}

void Spl_Stm_Prt(std::wstring_view s, std::vector<std::pair<size_t, size_t>>& parts) {
    parts.clear();
    size_t from = 0;
    bool quoted = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const wchar_t c = s[i];
        if (c == L'"') quoted = !quoted;
        else if (quoted) continue;
        else if (c == L'\'') break;  // the comment: the rest of the line belongs to the last statement
        else if (c == L':' && i + 1 < s.size() && s[i + 1] == L' ') {
            parts.emplace_back(from, i - from);
            from = i + 2;
        }
    }
    parts.emplace_back(from, s.size() - from);
}

bool Has_Blk_End(std::wstring_view s) {
    if (s.find(L"End "sv) == npos) return false;  // most lines
    std::vector<std::pair<size_t, size_t>> parts;
    Spl_Stm_Prt(s, parts);
    for (const auto& [from, len] : parts) {
        const std::wstring_view t = Int::Trim_View(s.substr(from, len));
        if (t.starts_with(L"End Type"sv) || t.starts_with(L"End Enum"sv)) return true;
    }
    return false;
}

void Chk_Typ_Inf() try {
    MRf_TypNam.clear();
    MRf_TypTyp.clear();
    MRf_TypBnd.clear();
    MRf_TypCmt.clear();
    size_t first = MRf_StmTxt.find_first_not_of(L' ');
    if (first != npos && MRf_StmTxt[first] == L'\'') return;
    Sep_Comment();
    if (MRf_StmTxt.empty()) return;
    Cmt_Fld(MRf_CmtTxt, MRf_TypCmt);
    std::wstring s = MRf_StmTxt + L" ";
    Set_Bounds(MRf_TypBnd, s, L"(?)");
    MRf_TypTyp = As_Type(s);
    size_t paren = s.find(L'(');
    MRf_TypNam = s.substr(0, paren != npos ? paren : s.find(L' '));
    if (MRf_TypTyp.empty()) MRf_TypTyp = Rev_Pic_Val(MRf_TypNam);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Chk_Typ_Inf Sentence=(" + MRf_StmTxt + L")");
}

void Chk_Enm_Inf() try {
    MRf_EnmNam.clear();
    MRf_EnmCmt.clear();
    MRf_EnmVal = 0;
    size_t first = MRf_StmTxt.find_first_not_of(L' ');
    if (first != npos && MRf_StmTxt[first] == L'\'') return;
    Sep_Comment();
    if (MRf_StmTxt.empty()) return;
    Cmt_Fld(MRf_CmtTxt, MRf_EnmCmt);
    std::wstring s = MRf_StmTxt + L" ";
    size_t eq = s.find(L" = ");
    if (eq != npos) {
        MRf_EnmVal = vb::CLng(vb::Val(vb::RTrim(std::wstring_view(s).substr(eq + 3))));
        MRf_EnmCnt = MRf_EnmVal;
    } else {
        MRf_EnmVal = ++MRf_EnmCnt;
    }
    MRf_EnmNam = s.substr(0, s.find(L' '));
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Chk_Enm_Inf Sentence=(" + MRf_StmTxt + L")");
}

}  // namespace Mod_Ref
