// Reference pass: the scan of one module's statement text, procedure by procedure (or the records of
// its last scan taken over for a procedure that stands as it stood), into the module's reference
// text: which members each procedure calls, and on which of its lines.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Cut.h"
#include "analysis/Mod_Ref_Int.h"
#include "analysis/Mod_Ref_Map.h"
#include "analysis/Mod_Ref_Ref.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Simd.h"
#include "runtime/Vb_Str.h"

namespace Mod_Ref {

using namespace std::literals;

namespace {

// Whether the text before the first dot of a word names an object variable, through the pass's memo
// (a module: Mdl_Qul). Object variables are only added.
bool InV_Qul(Wrd_Ent& m, std::wstring_view first) {
    Wrd_Mem& w = m.Mem;
    if (!w.InVQul && w.InVCnt != Int::InV_Nam_Cnt()) {
        w.InVQul = Int::Is_InV_Nam(first);
        w.InVCnt = Int::InV_Nam_Cnt();
    }
    return w.InVQul;
}

[[gnu::always_inline]] inline bool In_Err_Prt() { return MRf_ErrPrt; }
RCa_Tbl& Cur_Tbl() { return In_Err_Prt() ? MRf_RCaErr : MRf_RCaTbl; }
// What a word resolved to in the current part of this procedure.
[[gnu::always_inline]] inline Wrd_RCa& Cur_RCa(Wrd_Mem& w) {
    const bool err = In_Err_Prt();
    Wrd_RCa& r = w.RCa[err ? 1 : 0];
    const unsigned long gen = (err ? MRf_RCaErr : MRf_RCaTbl).Gen;
    if (r.Gen != gen) {
        r.Gen = gen;
        r.Ent.clear();
        r.Non = false;
    }
    return r;
}

// An entry's first line: "|" and the line.
void Set_Fst_Lin(RCa_Ent& e, std::wstring_view line) {
    e.Lin.resize(line.size() + 1);  // written over at once, as the key is
    e.Lin[0] = L'|';
    std::copy(line.begin(), line.end(), e.Lin.data() + 1);
}

// Records line L on an entry of the current part.
void Add_Lin(RCa_Ent& e, std::wstring_view line) {
    if (In_Err_Prt()) {
        MRf_ErrFlg = true;
        if (e.Lin.empty()) {
            Set_Fst_Lin(e, line);
            return;
        }
    }
    if (std::wstring_view(e.Lin).ends_with(line)) return;
    e.Lin.push_back(L' ');
    e.Lin.append(line);
}

// Records the line on every entry of the current part that the word resolved to before in this
// procedure (the word cache); false when it resolved to none, unless it will resolve to none again
// (Wrd_RCa::Non).
bool Chk_RCa_Mem(Wrd_Mem& word, std::wstring_view line) {
    const Wrd_RCa& r = Cur_RCa(word);
    if (r.Non) return true;
    RCa_Tbl& tbl = Cur_Tbl();
    for (uint32_t i : r.Ent) Add_Lin(tbl.Ent[i], line);
    return !r.Ent.empty();
}

// A word naming a property: the accessor `acc` it calls, resolved and cached under the word with that
// accessor (the memo entry "word(Let)", a text no statement cuts out), as a plain word is under itself.
void Res_Prp(Wrd_Ent& ent, size_t dot1, bool mdlQul, size_t pfx, unsigned acc, std::wstring_view line) {
    Wrd_Ent& as = Acc_Ent(ent, acc);
    if (Chk_RCa_Mem(as.Mem, line)) return;
    const size_t hits = MRf_HitCol.size();
    Res_Wrd(ent, dot1, mdlQul, pfx, &as.Mem, acc);
    if (MRf_HitCol.size() == hits && (dot1 == npos || mdlQul)) Cur_RCa(as.Mem).Non = true;
}

// How a statement begins, where that asks for more than the word scan: "Dim " or "Static " (a local
// declaration), "Const " (a local constant), "Set ", "With ", "End With". Masking literals never
// changes these beginnings.
enum class Stm_Hed { None, Dim, Const, Set, With, End_With };
// Whether s begins with the N - 1 characters of p: a comparison of a fixed size, which the compiler
// makes a few loads.
template <size_t N>
bool Hed_Is(std::wstring_view s, const wchar_t (&p)[N]) {
    return s.size() >= N - 1 && std::memcmp(s.data(), p, (N - 1) * sizeof(wchar_t)) == 0;
}
Stm_Hed Stm_Hed_Of(std::wstring_view s) {
    switch (s.empty() ? L'\0' : s[0]) {
        case L'D': return Hed_Is(s, L"Dim ") ? Stm_Hed::Dim : Stm_Hed::None;
        case L'C': return Hed_Is(s, L"Const ") ? Stm_Hed::Const : Stm_Hed::None;
        case L'S': return Hed_Is(s, L"Static ") ? Stm_Hed::Dim : Hed_Is(s, L"Set ") ? Stm_Hed::Set : Stm_Hed::None;
        case L'W': return Hed_Is(s, L"With ") ? Stm_Hed::With : Stm_Hed::None;
        case L'E': return Hed_Is(s, L"End With") ? Stm_Hed::End_With : Stm_Hed::None;
        default: return Stm_Hed::None;
    }
}

// The first word "AddressOf" of a statement from `from` on, found through its rarer part: after a
// blank, an opening parenthesis or a comma ("FncPtr(AddressOf X)", "f(0,AddressOf X)"). Where the
// name after it begins.
size_t Fnd_Adr_Of(std::wstring_view s, size_t from) {
    for (size_t p = s.find(L"AddressOf "sv, std::max<size_t>(from, 1)); p != npos; p = s.find(L"AddressOf "sv, p + 1))
        if (s[p - 1] == L' ' || s[p - 1] == L'(' || s[p - 1] == L',') return p + 10;
    return npos;
}

// A word "Me.Name": the module's own member, as the word "Module.Name" names it, in the pass's buffer.
[[gnu::noinline]] std::wstring_view Me_Wrd(std::wstring_view word) {
    static std::wstring buf;
    buf.assign(MRf_RefMdl).append(word.substr(2));
    return buf;
}

// Whether a statement holds ")." (an index in front of a dot): its ")" looked for alone.
bool Has_Idx_Dot(std::wstring_view s) {
    const wchar_t* p = s.data();
    for (const wchar_t* const end = p + s.size(); (p = std::wmemchr(p, L')', static_cast<size_t>(end - p))); ++p)
        if (p + 1 < end && p[1] == L'.') return true;
    return false;
}

// Where the last ")." stands whose ")" is at or before `close` and after the text's first character
// (t[close + 1] is in the text); 0 for none. Four places a step from the end where the processor can.
size_t Prv_Idx_Dot(const std::wstring& t, size_t close) {
#if VB_SIMD(SSE2)
    const __m128i par = _mm_set1_epi32(L')'), dot = _mm_set1_epi32(L'.');
    for (; close >= 4; close -= 4) {  // the places close - 3 to close, none the first
        const wchar_t* const p = t.data() + close - 3;
        const __m128i at = _mm_and_si128(_mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), par),
                                         _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1)), dot));
        if (const int m = _mm_movemask_ps(_mm_castsi128_ps(at))) return close - 3 + static_cast<size_t>(31 - __builtin_clz(static_cast<unsigned>(m)));
    }
#endif
    while (close > 0 && !(t[close] == L')' && t[close + 1] == L'.')) --close;
    return close;
}

// Moves the index in parentheses in front of a dot behind the name it follows ("a(i).b" becomes
// "i a.b"), from the last such dot backwards, in place; the scratch buffer is reused.
void Del_Mod_Idx_In(std::wstring& t) {
    std::wstring& name = rs.MRf_IdxBuf;
    for (size_t close = t.size() < 2 ? 0 : t.size() - 2;;) {
        close = Prv_Idx_Dot(t, close);
        if (close == 0) return;
        long depth = 0;
        size_t open = npos;
        for (size_t i = close; i-- > 1;) {
            if (t[i] == L')') ++depth;
            else if (t[i] == L'(') {
                if (depth == 0) {
                    open = i;
                    break;
                }
                --depth;
            }
        }
        if (open == npos || open == 0) return;
        size_t nameStart = open;
        while (nameStart > 0 && t[nameStart - 1] != L' ' && t[nameStart - 1] != L',') --nameStart;
        if (nameStart == open) return;
        // The name and its index in parentheses become the index, a blank and the name, in place.
        name.assign(t, nameStart, open - nameStart);
        wchar_t* const d = t.data();
        const size_t idx = close - open - 1;
        std::wmemmove(d + nameStart, d + open + 1, idx);
        d[nameStart + idx] = L' ';
        std::wmemcpy(d + nameStart + idx + 1, name.data(), name.size());
        t.erase(close, 1);  // the text after it moves down by one: its dot now stands at `close`
        // Nothing after the dot changed, so the next ")." to move stands before it.
        --close;
    }
}

// A name the procedure being scanned declares (a parameter, a local variable or constant): no word
// of it calls anything in the procedure. A name no member's length allows is never resolved anyway.
void Put_Loc(std::wstring_view name) {
    if (!name.empty())
        if (const wchar_t c = name.back(); c == L'%' || c == L'&' || c == L'!' || c == L'#' || c == L'$' || c == L'@')
            name.remove_suffix(1);
    const auto len = static_cast<long>(name.size());
    if (len < MRf_MemMinLen || len > MRf_MemMaxLen) return;
    Wrd_Mem_Of(name).Mem.LocGen = rs.MRf_LocGen;
}

// The names of a local "Const" statement's constants ("Const A As Long = 1, B = 2").
void Put_Con_Loc(std::wstring_view s) {
    bool quote = false;
    long depth = 0;
    size_t from = 6;  // after "Const "
    for (size_t i = from; i <= s.size(); ++i) {
        const wchar_t c = i < s.size() ? s[i] : L',';
        if (c == L'"') quote = !quote;
        if (quote) continue;
        if (c == L'(') ++depth;
        else if (c == L')') --depth;
        if (c != L',' || depth > 0) continue;
        std::wstring_view d = Int::Trim_View(s.substr(from, i - from));
        d = d.substr(0, std::min({d.find(L' '), d.find(L'='), d.size()}));
        Put_Loc(d);
        from = i + 1;
    }
}

// The arguments of the procedure that are objects of a project module or of a generic type become
// local object variables; every argument's name is the procedure's own (Put_Loc).
void Reg_Arg_InV() {
    if (MRf_MdlNam != MRf_RefMdl) MRf_MdlNam = MRf_RefMdl;  // most often the module's name already
    MRf_MemNam = MRf_RefPrc;
    if (MRf_ArgTbl.Count() != 0) MRf_ArgTbl.Clear();  // emptied after every procedure that fills it
    const std::vector<std::wstring>* list = nullptr;
    const long n = Reg_Arg_NmT(rs.MRf_ArgNmT, MRf_RefMdl, &list);  // only the names and types are read
    rs.MRf_ArgHsh = 0;
    if (n >= 0) {
        for (long i = 0; list && i < n; ++i) {
            const std::wstring_view nt = (*list)[static_cast<size_t>(i)];
            Put_Loc(nt.substr(0, nt.find(L' ')));
        }
        rs.MRf_ArgHsh = Hdr_Txt_Hsh();
        return;
    }
    Set_Arg_Inf(false);
    for (const std::wstring& rec : MRf_ArgTbl) {
        Set_VCs_Inf(rec);
        Put_Loc(MRf_DefNam);
        Chk_Cls_Inf(MRf_DefNam + L" " + MRf_DefTyp, 1, MRf_RefMdl);
    }
    MRf_ArgTbl.Clear();
}

void Bgn_Prc(std::wstring_view name) {
    // What the words resolved to is forgotten: the tables are emptied only once written, and a
    // word's "none" holds for one procedure alone.
    ++MRf_RCaTbl.Gen;
    ++MRf_RCaErr.Gen;
    MRf_RefPrc = name;
    ++rs.MRf_LocGen;  // the last procedure's locals are forgotten
    Int::Cut_Loc_InV();  // the object-variable table back to its project-level part
    Reg_Arg_InV();
    MRf_ErrLbl.clear();
    MRf_WthTxt.clear();
    rs.MRf_WrdPfx = npos;
    MRf_ErrPrt = false;
    MRf_WthLvl = 0;  // the places of the stack keep their storage for the next With blocks
}

// A further copy of the procedure being scanned (from another branch of an #If): the copy's own
// locals, With blocks and error handler count, and its words are resolved afresh; the callees found
// so far keep their lines.
void Bgn_Cpy() {
    Bgn_Prc(std::wstring(MRf_RefPrc));  // the words cached so far are forgotten
}

// The slot of a callee "module.member" (the dot at `dot`) among the places the pass met: its length
// and a few characters, the module name's last among them (copies of a module differ there).
inline size_t Mrk_Qck(std::wstring_view key, size_t dot) {
    const size_t n = key.size();
    uint64_t h = n << 8 ^ dot;
    h = (h ^ static_cast<uint32_t>(key[0])) * 0x100000001b3ULL;
    h = (h ^ static_cast<uint32_t>(key[dot > 0 ? dot - 1 : 0])) * 0x100000001b3ULL;
    h = (h ^ static_cast<uint32_t>(key[dot + 1 < n ? dot + 1 : n - 1])) * 0x100000001b3ULL;
    h = (h ^ static_cast<uint32_t>(key[n / 2])) * 0x100000001b3ULL;
    h = (h ^ static_cast<uint32_t>(key[n - 1])) * 0x9E3779B97F4A7C15ULL;
    return static_cast<size_t>(h >> 40);
}

// Sets the mark at `position` (1 calls, 2 called) of a key; a callee's record is counted when the
// scan's marks are the run's (MRf_MrkNew). The mark dictionary compares binary: it hashes as Wrd_Hsh.
// A callee's key (its dot at `dot`) met before in the pass is found at the place it had, by a few of
// its characters and a compare with the key its item begins with, not hashed and looked up again.
void Upd_RIf_Dic(std::wstring_view key, long position, size_t dot = npos) {
    uint32_t* qck = nullptr;
    size_t at = npos;
    if (dot < key.size() && !rs.MRf_MrkQck.empty()) {
        qck = &rs.MRf_MrkQck[Mrk_Qck(key, dot) & (rs.MRf_MrkQck.size() - 1)];
        if (*qck != 0) {
            const std::wstring& it = MRf_RIfDic.At_Place(size_t{*qck - 1});
            if (it.size() == key.size() + 2 && std::wmemcmp(it.data(), key.data(), key.size()) == 0) at = *qck - 1;
        }
    }
    if (at == npos) {
        at = MRf_RIfDic.Place_Or_Add(key, Wrd_Hsh(key), [&] { return New_RIf(key); });
        if (qck) *qck = static_cast<uint32_t>(at + 1);
    }
    std::wstring& item = MRf_RIfDic.At_Place(at);
    item[item.size() - 3 + static_cast<size_t>(position)] = L'1';
    if (position == 2 && rs.MRf_MrkNew) {
        std::vector<long>& cnt = rs.MRf_MrkCnt;
        if (at >= cnt.size()) cnt.resize(at + 1);
        ++cnt[at];
    }
}

// Where the first procedure line ("#" and its name) of a module's statement text stands at or
// after `from`, which is a line's start; the text's size for none. A statement line begins with its
// offset's digits, never with "#".
size_t Nxt_Prc(std::wstring_view text, size_t from) {
    // "#" stands in few statements: it is looked for alone.
    for (size_t at = from; (at = text.find(L'#', at)) != npos; ++at)
        if (at == from || text[at - 1] == L'\n') return at;
    return text.size();
}
// The name on the procedure line at `at`.
std::wstring_view Prc_Nam(std::wstring_view text, size_t at) {
    const size_t cr = std::min(text.find(L'\r', at), text.size());
    return text.substr(at + 1, cr - at - 1);
}
// Where the lines of the procedure `name` whose line is at `at` end: at the next procedure line of
// another name (those of the same name are its further copies), or at the text's end.
size_t Prc_End(std::wstring_view text, size_t at, std::wstring_view name) {
    for (size_t next = Nxt_Prc(text, at + 1);; next = Nxt_Prc(text, next + 1))
        if (next == text.size() || Prc_Nam(text, next) != name) return next;
}

void Chk_Ref_Inf(std::wstring_view statement, unsigned mrk, const Lin_Sep& sep);

// Whether statement s, from `from` on (past "Set " or "Let "), assigns: its target, a word with its
// arguments, holds no blank outside parentheses and literals, and " = " follows it.
bool Is_Asg(std::wstring_view s, size_t from) {
    long depth = 0;
    bool quote = false;
    for (size_t i = from; i < s.size(); ++i) {
        const wchar_t c = s[i];
        if (c == L'"') quote = !quote;
        if (quote) continue;
        if (c == L'(') ++depth;
        else if (c == L')') --depth;
        else if (c == L' ' && depth <= 0) return i > from && i + 2 < s.size() && s[i + 1] == L'=' && s[i + 2] == L' ';
    }
    return false;
}

// The statements a statement holds, by where each begins, at most k_stm of them: itself, or for a
// one-line If those after its " Then " and each " Else " outside literals and parentheses ("If a > 0
// Then Wait = a Else Wait = 0"; the line is cut into statements at each ": " before); none for a
// block If.
constexpr size_t k_stm = 8;
size_t Sub_Stm(std::wstring_view s, size_t (&at)[k_stm]) {
    if (!Hed_Is(s, L"If ")) {
        at[0] = 0;
        return 1;
    }
    size_t n = 0;
    long depth = 0;
    bool quote = false;
    for (size_t i = 3; i + 2 < s.size() && n < k_stm; ++i) {
        const wchar_t c = s[i];
        if (c == L'"') quote = !quote;
        if (quote) continue;
        if (c == L'(') ++depth;
        else if (c == L')') --depth;
        else if (depth > 0) continue;
        else if (c != L' ' || (s[i + 1] != L'T' && s[i + 1] != L'E')) continue;
        else if (s.compare(i, 6, L" Then "sv) == 0 || s.compare(i, 6, L" Else "sv) == 0) {
            at[n++] = i + 6;
            // Most have no Else: the rest is not walked.
            if (s.find(L" Else "sv, i + 6) == npos) break;
        }
    }
    return n;
}

// How many characters of a statement that begins at `at` its "Set " or "Let " takes.
size_t Set_Let(std::wstring_view s, size_t at) {
    const std::wstring_view r = s.substr(at);
    return Hed_Is(r, L"Set ") || Hed_Is(r, L"Let ") ? 4 : 0;
}

// Where the word an assignment's target names ends: at the first " = " outside parentheses and
// literals, or before the arguments in front of it ("obj.Item(1) = 3": after "obj.Item").
size_t Asg_Wrd_End(std::wstring_view s, size_t from) {
    long depth = 0;
    bool quote = false;
    size_t eq = s.size();
    for (size_t i = from; i + 2 < s.size(); ++i) {
        const wchar_t c = s[i];
        if (c == L'"') quote = !quote;
        if (quote) continue;
        if (c == L'(') ++depth;
        else if (c == L')') --depth;
        else if (depth <= 0 && c == L' ' && s[i + 1] == L'=' && s[i + 2] == L' ') {
            eq = i;
            break;
        }
    }
    if (eq == s.size() || eq == 0 || s[eq - 1] != L')') return eq;
    // Back over the arguments to their "(".
    depth = 0;
    for (size_t i = eq; i-- > from;) {
        if (s[i] == L')') ++depth;
        else if (s[i] == L'(' && --depth == 0) return i;
    }
    return eq;
}


// The hash of the module being scanned (MRf_RefMdl) in the module tables (Ref_Tbl::Key_Hash).
size_t refHsh = 0;

// The statement text of the module being scanned read out into the pass's buffer: the one the
// definition pass handed over, else the store's. The buffer holds the last module's text until then:
// read out over it, only the characters beyond it are cleared first.
void Lod_RCd_Txt() {
    const Mdl_Ent* entry = MRf_MdlTbl.Find(MRf_RefMdl, refHsh);
    std::wstring& rcd = rs.MRf_RCdTxt;
    if (Int::Tak_RCd_Txt(MRf_RefMdl, rcd)) return;
    if (entry && entry->RCd) entry->RCd->Text_Into(rcd);
    else rcd.clear();
}

// The module being scanned (MRf_VBComp): its fields loaded from its entry, as Set_Mdl_Fld loads them
// (the component is the one being read already, and is not looked up again; nor is the entry `found`
// under the component's name by the caller), and the scan's lists emptied; false when it has no
// statement text. The text is read out before it is walked (Lod_RCd_Txt).
bool Lod_Ref_Mdl(const Mdl_Ent* found, size_t hash) {
    const std::wstring_view name = MRf_VBComp->Name_View();
    const Mdl_Ent* const e = found ? found : MRf_MdlTbl.Find(name);
    if (e) {
        Set_Mdl_Inf(e->Mdl);
        Mod_Main::MMn_LstErr = 0;
    } else {
        Mod_Main::MMn_LstErr = vb::vbErrInvalidCall;
    }
    MRf_RefMdl = MRf_MdlNam;
    // The queue's hash is the component's name's, which the record's name is when the entry was found.
    refHsh = found && MRf_RefMdl == name ? hash : MRf_RefTbl.Key_Hash(MRf_RefMdl);
    ++rs.MRf_MdlStm;  // what the words resolved to in the module before is forgotten
    // The entry found by the component's name, when its record names the module so (else looked up).
    const Mdl_Ent* entry = e && MRf_RefMdl == name ? e : MRf_MdlTbl.Find(MRf_RefMdl, refHsh);
    if (!entry || !entry->RCd) return false;
    rs.MRf_RefBuf.clear();
    rs.MRf_PrcNew.clear();
    return true;
}

// The scan of one module's statement text (rs.MRf_RCdTxt) into its reference text, in one of two
// modes, by what its last scan left (Fnd_Old):
// - read again (Old_Of_Red): the definition pass read the module again and the statement text its
//   last scan read was kept, while what words resolve against is as it was (`part_`: but for this
//   module's own entries, moved since); a procedure that stands as it stood takes its records over
//   (Take), and sets the marks writing them sets;
// - whole: nothing of the last scan is taken.
// Then its lines are walked (Walk), each procedure taken over or scanned, and its records stored
// with what the next scan may take of them (Sto_Ref).
class Mdl_Scn {
public:
    void Fnd_Old();
    void Walk();
    void Sto_Ref();

private:
    using Prc_Mem = Ref_State::Prc_Mem;

    void Old_Of_Red(const Cod_Txt& old);
    void Old_Blk();
    void Flush();
    bool Take(size_t hdr, std::wstring_view name, size_t& end);

    const std::wstring& text_ = rs.MRf_RCdTxt;  // read out by Lod_RCd_Txt before the walk
    // The records of the last scan, when they may be taken.
    const Ref_State::Mdl_Mem* memo_ = nullptr;
    bool part_ = false;  // the module's own entries moved since its last scan
    // The names that came, went or changed their scope since its last scan (Chn_Wrd): a procedure
    // that writes one of them is scanned.
    const std::vector<uint32_t>* wrd_ = nullptr;
    std::wstring_view oldRef_;
    std::vector<std::pair<size_t, size_t>> oldBlk_;  // each procedure's lines in the old text
    std::unordered_map<std::wstring_view, size_t> oldIdx_;
    const Ref_State::Prc_Sam* sam_ = nullptr;  // the procedures whose text the definition pass took over
    bool inOld_ = false;  // its statement text was kept for this run (Old_Of_Red)
    // The procedure being scanned: where its records begin; its header's hash.
    size_t prcOff_ = 0, prcArg_ = 0;
    size_t blk_ = 0;  // the procedures of the text met
};

// The records of the last scan, when the statement text it scanned was kept: the mode of the scan.
void Mdl_Scn::Fnd_Old() {
    // The texts kept are those of the modules the definition pass read again, mostly a few: looked for
    // by name among so few, not hashed.
    std::unordered_map<std::wstring, Cod_Txt>& kept = rs.MRf_RCdOld;
    const Cod_Txt* old = nullptr;
    VB_CONTRACT(refHsh == MRf_RefTbl.Key_Hash(MRf_RefMdl), "the module's hash is the one the module tables take");
    if (kept.size() > 4) {
        if (const auto st = kept.find(MRf_RefMdl); st != kept.end()) old = &st->second;
    } else {
        for (const auto& [name, text] : kept)
            if (name == MRf_RefMdl) old = &text;
    }
    inOld_ = old != nullptr;
    if (old) {
        Old_Of_Red(*old);
        return;
    }
    // A module not read again, scanned for a name it writes that came, went or changed its scope: its
    // statement text is the one its last scan read.
    const auto m = rs.MRf_PrcMem.find(Ref_State::Mdl_Key{MRf_RefMdl, refHsh});
    if (m == rs.MRf_PrcMem.end() || !m->second.Fresh || m->second.Val != Own_Val_Hsh()) return;
    const std::vector<uint32_t>* words = Chn_Wrd(m->second.Gen);
    const Mdl_Ent* entry = MRf_MdlTbl.Find(MRf_RefMdl, refHsh);
    const auto ref = MRf_RefTbl.Find(MRf_RefMdl, refHsh);
    if (!words || !entry || !entry->RCd || !ref) return;
    memo_ = &m->second;
    wrd_ = words;
    oldRef_ = ref->View();
    entry->RCd->Text_Into(rs.MRf_OldTxt);
    Old_Blk();
    if (oldBlk_.size() != memo_->Prc.size()) memo_ = nullptr;
}

// The procedures of the text its last scan read (rs.MRf_OldTxt), each found by its name.
void Mdl_Scn::Old_Blk() {
    const std::wstring_view ot(rs.MRf_OldTxt);
    for (size_t at = Nxt_Prc(ot, 0); at < ot.size();) {
        const std::wstring_view name = Prc_Nam(ot, at);
        const size_t to = Prc_End(ot, at, name);
        oldIdx_.emplace(name, oldBlk_.size());
        oldBlk_.emplace_back(at, to);
        at = to;
    }
}

// A module the definition pass read again, whose last scanned statement text `old` was kept: the
// records of its last scan, each procedure's found by the definition pass's list of those it took
// over, else by its name in the old text.
void Mdl_Scn::Old_Of_Red(const Cod_Txt& old) {
    const auto m = rs.MRf_PrcMem.find(Ref_State::Mdl_Key{MRf_RefMdl, refHsh});
    if (m != rs.MRf_PrcMem.end() && !m->second.Fresh && m->second.Val == Own_Val_Hsh()) {
        if (m->second.Gen == rs.MRf_IdxGen) memo_ = &m->second;
        else if (m->second.Gen == rs.MRf_GenPrv && rs.MRf_MovMdl == MRf_RefMdl) memo_ = &m->second, part_ = true;
        else if ((wrd_ = Chn_Wrd(m->second.Gen))) memo_ = &m->second;
    }
    const auto ref = MRf_RefTbl.Find(MRf_RefMdl, refHsh);
    const auto ps = rs.MRf_PrcSam.find(MRf_RefMdl);
    if (memo_ && ref && ps != rs.MRf_PrcSam.end() && ps->second.Count == memo_->Prc.size()) {
        sam_ = &ps->second;
        oldRef_ = ref->View();
    } else if (memo_ && ref) {
        oldRef_ = ref->View();
        old.Text_Into(rs.MRf_OldTxt);
        Old_Blk();
    }
    if (!ref || (!sam_ && oldBlk_.size() != (memo_ ? memo_->Prc.size() : 0))) memo_ = nullptr;
}

// The procedure just scanned: its records written, and what the next scan may take of it noted.
void Mdl_Scn::Flush() {
    const bool written = !MRf_RCaTbl.Empty() || MRf_ErrFlg;
    if (written) Upd_Ref_Inf();
    rs.MRf_PrcNew.push_back(Prc_Mem{prcArg_, static_cast<uint32_t>(prcOff_), static_cast<uint32_t>(rs.MRf_RefBuf.size() - prcOff_),
                                    written, rs.MRf_PrcGen});
}

// The procedure `name` at `hdr` (its "#" line) as the last scan left it: its records are taken over
// and its marks set as writing them sets them, without its parameters being read, and `end` is where
// its lines end; false when it does not stand as it stood.
bool Mdl_Scn::Take(size_t hdr, std::wstring_view name, size_t& end) {
    const std::wstring_view text = text_;
    size_t at = 0;  // its place in the last scan
    if (sam_) {
        const long j = blk_ - 1 < sam_->Old.size() ? sam_->Old[blk_ - 1] : -1;
        if (j < 0) return false;
        at = static_cast<size_t>(j);
    } else {
        const auto it = oldIdx_.find(name);
        if (it == oldIdx_.end()) return false;
        at = it->second;
    }
    const Prc_Mem& pm = memo_->Prc[at];
    // A procedure taken over has no further copies: its lines end where the next procedure's begin
    // in the text the definition pass gathered, when that is the text read here.
    const size_t next = sam_ && blk_ < sam_->At.size() && sam_->At[blk_ - 1] == hdr ? sam_->At[blk_] : npos;
    end = next <= text.size() && next > hdr && (next == text.size() || (text[next] == L'#' && text[next - 1] == L'\n'))
              ? next
              : Prc_End(text, hdr, name);
    // A procedure that took the generic fallback, in a module whose own entries moved since its last
    // scan, is scanned: its generic calls of those entries now come behind the other modules'.
    if (!pm.ArgHsh || ((part_ || wrd_) && pm.Gen) || size_t{pm.Off} + pm.Len > oldRef_.size()) return false;
    // A procedure that writes a name that came, went or changed its scope since is scanned.
    if (wrd_ && Txt_Wrt_Any(text.substr(hdr, end - hdr), *wrd_)) return false;
    if (!sam_ && text.substr(hdr, end - hdr) !=
                     std::wstring_view(rs.MRf_OldTxt).substr(oldBlk_[at].first, oldBlk_[at].second - oldBlk_[at].first))
        return false;
    MRf_MdlNam = MRf_RefMdl;
    MRf_MemNam = name;
    // A procedure whose lines the definition pass found as they stood has its header too.
    if (!sam_ && Hdr_Hsh() != pm.ArgHsh) return false;
    MRf_RefPrc = name;
    const std::wstring_view recs = oldRef_.substr(pm.Off, pm.Len);
    if (pm.Flush) {
        std::wstring& caller = rs.MRf_CalBuf;
        caller.assign(MRf_RefMdl).append(1, L'.').append(MRf_RefPrc);
        Upd_RIf_Dic(caller, 1);
    }
    For_Ref(recs, [](std::wstring_view, std::wstring_view callee) { Upd_RIf_Dic(callee, 2); });
    rs.MRf_PrcNew.push_back(Prc_Mem{pm.ArgHsh, static_cast<uint32_t>(rs.MRf_RefBuf.size()), pm.Len, pm.Flush, pm.Gen});
    rs.MRf_RefBuf.append(recs);
    return true;
}

// The statement text walked line by line: each procedure taken over when it can be, else scanned,
// statement by statement (Chk_Ref_Inf), into the module's records.
void Mdl_Scn::Walk() {
    bool inPrc = false;
    const std::wstring_view text = text_;
    size_t pos = 0;
    Lin_Sep sep;  // each line's, set by its scan
    // The text classified as a whole where the processor can and every line is to be read, else
    // each line scanned (most of a module's procedures are then taken over, their lines unread).
    // A text packed a byte a character is classified from those bytes (the store's text is the one
    // read out).
    const bool mapped = !memo_ && Lin_Map::Ok();
    std::string_view bytes;
    if (mapped)
        if (const Mdl_Ent* e = MRf_MdlTbl.Find(MRf_RefMdl, refHsh); e && e->RCd && e->RCd->size() == text.size()) bytes = e->RCd->Ascii();
    const Lin_Map built(mapped ? text : std::wstring_view(), rs.MRf_MapBuf, bytes);
    const Lin_Map map = built;  // a copy that stays here: what each line reads of it is read once
    while (pos < text.size()) {
        const Lin_Scn scn = mapped ? map.Line_In(pos, &sep) : Scn_Lin_In(text, pos, &sep);
        const std::wstring_view line(text.data() + pos, scn.End - pos);
        const size_t at = pos;
        pos = scn.End == text.size() ? scn.End : scn.End + 2;
        if (!line.empty() && line[0] == L'#') {
            const std::wstring_view name(line.data() + 1, line.size() - 1);
            if (inPrc && name == MRf_RefPrc) {
                Bgn_Cpy();  // a further copy of the same procedure: its calls join the same records
                continue;
            }
            if (inPrc) Flush();
            inPrc = false;
            ++blk_;
            if (size_t end = 0; memo_ && Take(at, name, end)) {
                pos = end;
                continue;
            }
            inPrc = true;
            Bgn_Prc(name);
            prcOff_ = rs.MRf_RefBuf.size();
            prcArg_ = rs.MRf_ArgHsh;
            rs.MRf_PrcGen = false;
            continue;
        }
        if (!inPrc) continue;
        Chk_Ref_Inf(line, scn.Mrk, sep);
    }
    if (inPrc) Flush();
}

// The module's records stored in the reference texts, its old text kept for the marking, and what
// its next scan may take of them noted.
void Mdl_Scn::Sto_Ref() {
    const std::wstring& now = rs.MRf_RefBuf;
    const auto old = MRf_RefTbl.Find(MRf_RefMdl, refHsh);
    Int::Kep_Ref_Old(MRf_RefMdl, vb::View_Of(old), std::wstring_view(now));
    if (!old || *old != now) MRf_RefChg = true;
    if (old) MRf_RefTbl.Replace(now, MRf_RefMdl);
    else MRf_RefTbl.Add(now, MRf_RefMdl);
    Ref_State::Mdl_Mem& kept = rs.MRf_PrcMem[MRf_RefMdl];
    kept.Gen = rs.MRf_IdxGen;
    kept.Val = Own_Val_Hsh();
    kept.Fresh = true;
    kept.Prc.assign(rs.MRf_PrcNew.begin(), rs.MRf_PrcNew.end());  // the scan's list keeps its storage
    if (inOld_) rs.MRf_RCdOld.erase(MRf_RefMdl);
}

}  // namespace

void Get_Ref_Lop(const Mdl_Ent* entry, size_t hash) try {
    if (MRf_CanFlg || !Lod_Ref_Mdl(entry, hash)) return;
    // A module whose lines the scan reads (beyond the header lines, read one by one) stays packed.
    static std::wstring lines;
    const auto cm = MRf_VBComp->CodeModule();
    const vbe::CodeModule::Reading reading(*cm, lines);
    Mdl_Scn scn;
    scn.Fnd_Old();
    Lod_RCd_Txt();
    scn.Walk();
    scn.Sto_Ref();
} catch (...) {
    rs.MRf_PrcMem.erase(MRf_RefMdl);
    Mod_Main::Err_Pass(L"Mod_Ref -> Get_Ref_Lop " + MRf_RefMdl);
}

namespace {

// A word beginning with a dot: the With objects in force in front of it, in the pass's buffer.
[[gnu::noinline]] std::wstring_view Wth_Wrd(std::wstring_view word) {
    // The objects' text stays at the buffer's front while they stand.
    std::wstring& buf = rs.MRf_WrdBuf;
    if (rs.MRf_WrdPfx == npos) {
        buf.assign(MRf_WthTxt);
        // Most With objects are not nested behind a dot: their text holds no NUL to be turned into one.
        if (std::wmemchr(buf.data(), Nul, buf.size())) std::replace(buf.begin(), buf.end(), Nul, L'.');
        rs.MRf_WrdPfx = buf.size();
    } else {
        buf.resize(rs.MRf_WrdPfx);
    }
    buf.append(word);
    return buf;
}

// Whether the word at `at` of the statement `s` names a class ("New Dictionary", "As Collection"),
// which is no call.
// Most words follow a blank after no such keyword: told by the character before the blank, read in
// place (a library compare costs more than the word's whole test).
bool Typ_Wrd_At(std::wstring_view s, size_t at) {
    if (at < 3 || s[at - 1] != L' ') return false;
    size_t kw;  // where the keyword begins
    if (s[at - 2] == L's' && s[at - 3] == L'A') kw = at - 3;
    else if (at >= 4 && s[at - 2] == L'w' && s[at - 3] == L'e' && s[at - 4] == L'N') kw = at - 4;
    else return false;
    return kw == 0 || s[kw - 1] == L' ' || s[kw - 1] == L'(';
}

// A With statement (its literals masked): its object becomes the one in force.
[[gnu::noinline]] void Bgn_Wth(std::wstring_view s) {
    // The object after "With", without a " New " in it and without the blanks around it: read where
    // it stands, copied only to take the " New " out.
    std::wstring_view obj = s.substr(4);
    if (const size_t n = obj.find(L" New "sv); n != npos) {
        std::wstring& wth = rs.MRf_WthBuf;
        wth.assign(obj);
        wth.erase(n, 4);
        obj = wth;
    }
    obj = Int::Trim_View(obj);
    if (!obj.empty() && obj[0] == L'.') {
        MRf_WthTxt.append(1, Nul).append(obj.substr(1));
    } else {
        // The object in force goes on the stack as it is; its place there keeps its storage.
        if (static_cast<size_t>(MRf_WthLvl) >= MRf_WthStk.size()) MRf_WthStk.resize(static_cast<size_t>(MRf_WthLvl) + 1);
        MRf_WthStk[static_cast<size_t>(MRf_WthLvl++)].swap(MRf_WthTxt);
        MRf_WthTxt.assign(obj);
    }
    rs.MRf_WrdPfx = npos;
}

// One statement of the procedure being scanned: its line number in five characters, then its text,
// with the phrases it may hold (Lin_Scn::Mrk) and where its words may end (`sep`, of the line). The
// text must stay put while the statement is read.
[[gnu::noinline]] void Chk_Ref_Inf(std::wstring_view statement, unsigned mrk, const Lin_Sep& sep) try {
    if (statement.size() < 5) return;
    const std::wstring_view lin(statement.data(), 5);  // the text stays put: its digits are read there
    // The statement is read where it stands; it is copied into the buffer only to be changed (its
    // literals masked, its indexes moved) or handed on as a string.
    std::wstring& buf = rs.MRf_StmBuf;
    std::wstring_view s(statement.data() + 5, statement.size() - 5);
    auto own = [&]() -> std::wstring& {
        if (s.data() != buf.data()) {
            buf.assign(s);
            s = buf;
        }
        return buf;
    };
    // The shortest name stays as it is for the pass: read once here, not again for every word.
    const long minLen = MRf_MemMinLen;
    if (s.empty() || static_cast<long>(s.size()) < minLen) return;

    const Stm_Hed hed = Stm_Hed_Of(s);
    if (hed == Stm_Hed::Dim) {
        MRf_StmLin = 0;  // local declarations: the scope is not needed to register them
        Chk_Loc_Dcl(s, MRf_RefMdl, Put_Loc);
        return;
    }
    if (hed == Stm_Hed::Const) return Put_Con_Loc(s);
    if (hed == Stm_Hed::Set || hed == Stm_Hed::With) Chk_Cls_Inf(s, 2, MRf_RefMdl);

    // "On Error GoTo" counts wherever it stands; the other phrases only outside string literals, and
    // those are what the statement holds once its literals are masked (no phrase has a quote or a
    // character that masking writes).
    if ((mrk & Lin_GoTo) && s.find(L"On Error GoTo"sv) != npos) {
        const std::wstring_view label = s.substr(s.rfind(L' ') + 1);
        if (Is_Numeric(label)) MRf_ErrLbl.clear();
        else if (!label.empty() && label.back() == L':') MRf_ErrLbl.assign(label);
        else MRf_ErrLbl.assign(label).append(1, L':');
    }

    if (s.back() == L':') {
        if (!MRf_ErrLbl.empty() && s.starts_with(MRf_ErrLbl)) MRf_ErrPrt = true;
        return;
    }

    // The literals are masked where the With object or a phrase is read out of the text; the word
    // scan itself reads no separator inside a literal, which is all that masking changes for it (a
    // word holding a quote names nothing either way).
    if ((mrk & Lin_Quo) && (hed == Stm_Hed::With || (mrk & (Lin_IdxDot | Lin_AdrOf))))
        if (const size_t quote = s.find(L'"'); quote != npos) Rev_Cst_Val(own(), quote);

    if (mrk & Lin_AdrOf)
        for (size_t from = Fnd_Adr_Of(s, 0); from != npos; from = Fnd_Adr_Of(s, from)) {
            size_t end = s.find(L',', from);
            if (end == npos) end = s.find(L')', from);
            if (end == npos) continue;
            std::wstring name = vb::Trim(s.substr(from, end - from));
            if (!name.empty() && !MRf_AdrNms.Exists(name)) MRf_AdrNms.Add(name, name);
        }

    // A With statement's object is read for the calls it makes ("With Registry.NewInstance(ai)"),
    // against the objects in force before it, then becomes the one in force.
    std::wstring& wth = rs.MRf_WthObj;
    if (hed == Stm_Hed::With) wth.assign(s);
    if (hed == Stm_Hed::End_With) {
        if (size_t n = MRf_WthTxt.rfind(Nul); n != npos) MRf_WthTxt.resize(n);
        else if (MRf_WthLvl > 0) MRf_WthTxt.swap(MRf_WthStk[static_cast<size_t>(--MRf_WthLvl)]);
        else MRf_WthTxt.clear();
        rs.MRf_WrdPfx = npos;
        return;
    }

    // Which of the statements it holds assign (bit k: its statement k, Sub_Stm; -1: not asked yet;
    // asked only once a property is named), read in the text as written: the target's blanks are
    // those of the text as written. Where their targets end is found in the text the scan reads (its
    // indexes moved) when the first word naming a property is met.
    size_t at[k_stm];
    auto asg_bits = [&] {
        const size_t n = Sub_Stm(s, at);
        long bits = 0;
        for (size_t k = 0; k < n; ++k)
            if (Is_Asg(s, at[k] + Set_Let(s, at[k]))) bits |= 1L << k;
        return bits;
    };
    long asg = -1;
    const wchar_t* tgt[k_stm];  // where each assigning statement's target ends
    bool tgtSet[k_stm];         // it is a Set statement's
    size_t tgtCnt = 0;
    bool tgtOk = false;
    if ((mrk & Lin_IdxDot) && Has_Idx_Dot(s)) {
        asg = asg_bits();
        Del_Mod_Idx_In(own());
        s = buf;  // moving the indexes shortens it
    }
    MRf_HitCol.clear();

    // Words run between blanks, parentheses and commas outside literals (a quote opens one and the
    // next quote closes it). Most are too short to be a name, and go before they are hashed. The
    // line scan's bits cut them while the statement is the line's own text; a longer line, or a
    // statement changed, has its characters classed into such bits by the cut.
    static constexpr Lin_Sep none{};
    std::wstring_view word;
    // A named argument's value ("Helper value:=NamedOnly()") is read as the next word: where its memo
    // entry, made once a pass, says the word holds ":=".
    std::wstring_view value;
    // Where the word read ends in the statement (null for a word the scan made), and that of the
    // value to be read next: whether it is the assignment's target.
    const wchar_t* valEnd = nullptr;
    for (Wrd_Cut cut(s, s.data() == statement.data() + 5 ? &sep : &none, minLen); !value.empty() || cut.Next(word);) {
        const wchar_t* wEnd = word.data() + word.size();
        // Where a word the cut made begins in the statement (null for a word read in its place).
        const wchar_t* wBeg = value.empty() ? word.data() : nullptr;
        if (!value.empty()) {
            word = value;
            value = {};
            wEnd = valEnd;
            valEnd = nullptr;
        }
        // How many of the word's characters the With objects in force wrote: their calls were read
        // at their With statements.
        size_t pfx = 0;
        if (word[0] == L'.') {
            word = Wth_Wrd(word);
            pfx = rs.MRf_WrdPfx;
        } else if (static_cast<long>(word.size()) < minLen || word[0] == L'"') {
            continue;  // too short even with its type character, or a literal
        }
        if (const wchar_t c = word.back();
            c == L'%' || c == L'&' || c == L'!' || c == L'#' || c == L'$' || c == L'@')
            word.remove_suffix(1);
        if (word.empty() || static_cast<long>(word.size()) < minLen || word[0] == L'"') continue;
        Wrd_Ent& ent = Wrd_Mem_Of(word);
        Wrd_Mem& mem = ent.Mem;
        if (mem.Nmd) {
            // The memo's key stays put for the pass; a literal holds no value.
            if (ent.Txt[0] != L'"') value = std::wstring_view(ent.Txt).substr(ent.Txt.find(L":="sv) + 2);
            continue;
        }
        if (mem.Kwd || mem.Num) continue;
        word = ent.Txt;  // the memo's key: stays put for the pass
        if (mem.LocGen == rs.MRf_LocGen) continue;  // the procedure's own parameter, variable or constant
        if (wBeg && pfx == 0 && Typ_Wrd_At(s, static_cast<size_t>(wBeg - s.data()))) continue;

        const size_t dot1 = mem.Dot;
        // A plain word that names no member never resolves, and so was never cached either.
        if (dot1 == npos && !Idx_Item(ent) && !Prp_Of(ent)) continue;
        const std::wstring_view first(word.data(), dot1 == npos ? word.size() : dot1);
        const bool mdlQul = dot1 != npos && Mdl_Qul(ent, first);
        if (dot1 != npos && !mdlQul && !InV_Qul(ent, first)) {
            if (first == L"Me"sv) {
                // "Me" names the module itself: Me.Reset is read next as the module's own Reset, and
                // Me.Child.Count (Me.Child(1).Count as the index moved) as its Child, where the With
                // object in force did not write Child.
                const size_t dot2 = word.find(L'.', 3);
                if (pfx <= 2) {
                    value = Me_Wrd(dot2 == npos ? word : word.substr(0, dot2));
                    valEnd = dot2 == npos ? wEnd : nullptr;
                }
            } else if (pfx == 0) {
                // The first part names no object: a function whose result the word uses (F.Count,
                // F(1).Count as the index moved) is read next, as a word of its own, where it names
                // a member (asked once a pass).
                if (mem.FstNam < 0) {
                    Wrd_Ent& f = Wrd_Mem_Of(first);
                    mem.FstNam = Idx_Item(f) || Prp_Of(f) ? 1 : 0;
                }
                if (mem.FstNam > 0) value = first;
            }
            continue;
        }

        // A property its last part names: the accessor the use calls, Let (Set in a Set statement)
        // where the word is the assignment's target, else Get.
        if (mem.PrpLst < 0)
            mem.PrpLst = static_cast<signed char>(dot1 == npos ? Prp_Of(ent) : Prp_Of(Wrd_Mem_Of(word.substr(Int::Last_Of(word, L'.') + 1))));
        if (const auto bits = static_cast<unsigned>(mem.PrpLst); bits != 0) {
            if (asg < 0) asg = asg_bits();
            if (asg > 0 && !tgtOk) {
                tgtOk = true;
                const size_t n = Sub_Stm(s, at);  // found again: the indexes may have moved
                for (size_t k = 0; k < n; ++k) {
                    if (!(asg >> k & 1)) continue;
                    const size_t sl = Set_Let(s, at[k]);
                    tgt[tgtCnt] = s.data() + Asg_Wrd_End(s, at[k] + sl);
                    tgtSet[tgtCnt++] = sl > 0 && s[at[k]] == L'S';
                }
            }
            unsigned acc = Prp_Get;
            for (size_t k = 0; k < tgtCnt; ++k)
                if (wEnd && wEnd == tgt[k]) acc = tgtSet[k] ? Prp_Set : Prp_Let;
            if (!(bits & acc)) acc = Prp_Get;  // no such accessor: the object read, as the language reads it
            if (bits & acc) Res_Prp(ent, dot1, mdlQul, pfx, acc, lin);
        }

        if (Chk_RCa_Mem(mem, lin)) continue;

        const size_t hits = MRf_HitCol.size();
        Res_Wrd(ent, dot1, mdlQul, pfx);
        if (MRf_HitCol.size() == hits && (dot1 == npos || mdlQul)) Cur_RCa(mem).Non = true;
    }
    if (!MRf_HitCol.empty()) Add_RCa_Tbl(lin);
    MRf_HitCol.clear();
    if (hed == Stm_Hed::With) Bgn_Wth(wth);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Chk_Ref_Inf Sentence=(" + std::wstring(statement) + L")");
}

}  // namespace

namespace {

// A table this long is searched through its slots (RCa_Tbl::Slt).
constexpr size_t k_rca_slt = 24;

// A hash of a callee's key from a few of its characters: the lengths of its parts, the module name's
// last three characters and its middle one (copies of a module differ there), and the member name's
// first, middle and last. Keys it cannot tell apart are compared in full.
inline uint64_t Hit_Hsh(std::wstring_view module, std::wstring_view member) {
    const auto at = [](std::wstring_view s, size_t back) -> uint64_t {
        return back < s.size() ? static_cast<uint32_t>(s[s.size() - 1 - back]) : 0;
    };
    uint64_t h = module.size() << 32 | member.size();
    h = (h ^ at(module, 0)) * 0x100000001b3ULL;
    h = (h ^ at(module, 1)) * 0x100000001b3ULL;
    h = (h ^ at(module, 2)) * 0x100000001b3ULL;
    h = (h ^ at(module, module.size() / 2)) * 0x100000001b3ULL;
    h = (h ^ at(member, 0)) * 0x100000001b3ULL;
    h = (h ^ at(member, member.size() / 2)) * 0x100000001b3ULL;
    h = (h ^ at(member, member.size() - 1)) * 0x9E3779B97F4A7C15ULL;
    return h ^ h >> 32;
}

// Puts entry `at` (its key's hash h) in a free slot.
void Put_RCa_Slt(RCa_Tbl& tbl, uint64_t h, size_t at) {
    VB_CONTRACT(h == Hit_Hsh(std::wstring_view(tbl.Ent[at].Key).substr(0, tbl.Ent[at].Dot),
                             std::wstring_view(tbl.Ent[at].Key).substr(tbl.Ent[at].Dot + 1)),
                "the hash given is the key's");
    const size_t mask = tbl.Slt.size() - 1;
    size_t i = static_cast<size_t>(h) & mask;
    while (tbl.Slt[i] != 0) i = (i + 1) & mask;
    tbl.Slt[i] = static_cast<uint32_t>(at + 1);
    ++tbl.SltCnt;
}

// Whether entry e is the callee of the hit (its key `len` long, the module name's last character
// `last`, or "." for none). The copies of a module mostly differ in that character: it is compared
// before the texts.
[[gnu::always_inline]] inline bool Same_Hit(const RCa_Ent& e, const Hit& hit, size_t len, wchar_t last) {
    const std::wstring_view k = e.Key;
    const size_t dot = hit.Mdl.size();
    return k.size() == len && e.Dot == dot && k[dot - (dot > 0)] == last && k.ends_with(hit.Nam) &&
           k.starts_with(hit.Mdl);
}

// The slots made anew for the entries, at most a quarter of them taken. The entries' hashes are
// worked out when the table is given its first slots, and kept from then on.
void Bld_RCa_Slt(RCa_Tbl& tbl) {
    if (tbl.Slt.empty())
        for (size_t at = 0; at < tbl.Cnt; ++at) {
            RCa_Ent& e = tbl.Ent[at];
            const std::wstring_view k = e.Key;
            e.Hsh = Hit_Hsh(k.substr(0, e.Dot), k.substr(e.Dot + 1));
        }
    size_t size = 64;
    while (size < tbl.Cnt * 4) size *= 2;
    tbl.Slt.assign(size, 0);
    tbl.SltCnt = 0;
    for (size_t at = 0; at < tbl.Cnt; ++at) Put_RCa_Slt(tbl, tbl.Ent[at].Hsh, at);
}

}  // namespace

void Add_RCa_Tbl(std::wstring_view line) try {
    RCa_Tbl& tbl = Cur_Tbl();
    for (const Hit& hit : MRf_HitCol) {
        // A procedure calls few members: its table is searched through, the length first; a long
        // one through its slots.
        const size_t dot = hit.Mdl.size(), len = dot + 1 + hit.Nam.size();
        const wchar_t last = dot > 0 ? hit.Mdl.back() : L'.';
        Wrd_RCa::Lst& cached = Cur_RCa(*hit.Wrd).Ent;
        RCa_Ent* found = nullptr;
        uint64_t h = 0;
        if (tbl.Cnt >= k_rca_slt) {
            if (tbl.Slt.empty()) Bld_RCa_Slt(tbl);
            h = Hit_Hsh(hit.Mdl, hit.Nam);
            const size_t mask = tbl.Slt.size() - 1;
            for (size_t i = static_cast<size_t>(h) & mask; tbl.Slt[i] != 0; i = (i + 1) & mask)
                if (RCa_Ent& e = tbl.Ent[tbl.Slt[i] - 1]; e.Hsh == h && Same_Hit(e, hit, len, last)) {
                    found = &e;
                    break;
                }
        } else {
            for (RCa_Ent& e : tbl)
                if (Same_Hit(e, hit, len, last)) {
                    found = &e;
                    break;
                }
        }
        if (found) {
            const auto at = static_cast<uint32_t>(found - tbl.begin());
            if (std::find(cached.begin(), cached.end(), at) == cached.end()) cached.push_back(at);
            Add_Lin(*found, line);
            continue;
        }
        cached.push_back(static_cast<uint32_t>(tbl.Cnt));
        RCa_Ent& e = tbl.Push();
        e.Key.resize(len);  // written over at once: an entry used before keeps its room
        std::copy(hit.Nam.begin(), hit.Nam.end(), std::copy(hit.Mdl.begin(), hit.Mdl.end(), e.Key.data()) + 1);
        e.Key[hit.Mdl.size()] = L'.';
        e.Dot = static_cast<uint32_t>(dot);
        e.Hsh = h;  // 0 while the table has no slots: worked out when it is given them
        Set_Fst_Lin(e, line);
        if (In_Err_Prt()) MRf_ErrFlg = true;
        if (!tbl.Slt.empty()) {
            if ((tbl.SltCnt + 1) * 2 > tbl.Slt.size()) Bld_RCa_Slt(tbl);
            else Put_RCa_Slt(tbl, h, tbl.Cnt - 1);
        }
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Add_RCa_Tbl");
}

void Upd_Ref_Inf() try {
    std::wstring& caller = rs.MRf_CalBuf;
    caller.assign(MRf_RefMdl).append(1, L'.').append(MRf_RefPrc);
    Upd_RIf_Dic(caller, 1);
    // The records are written into room made for all of them at once: "%", the caller, "#", the
    // callee, its lines and the part's letter.
    std::wstring& t = rs.MRf_RefBuf;
    size_t size = t.size();
    for (const RCa_Ent& e : MRf_RCaTbl) size += caller.size() + e.Key.size() + e.Lin.size() + 3;
    for (const RCa_Ent& e : MRf_RCaErr)
        if (!e.Lin.empty()) size += caller.size() + e.Key.size() + e.Lin.size() + 3;
    size_t at = t.size();
    t.resize(size);
    auto write = [&](const RCa_Ent& e, wchar_t part) {
        wchar_t* p = t.data() + at;
        *p++ = L'%';
        p = std::wmemcpy(p, caller.data(), caller.size()) + caller.size();
        *p++ = L'#';
        p = std::wmemcpy(p, e.Key.data(), e.Key.size()) + e.Key.size();
        p = std::wmemcpy(p, e.Lin.data(), e.Lin.size()) + e.Lin.size();
        *p++ = part;
        at = static_cast<size_t>(p - t.data());
    };
    for (const RCa_Ent& e : MRf_RCaTbl) {
        Upd_RIf_Dic(e.Key, 2, e.Dot);
        write(e, L'N');
    }
    MRf_RCaTbl.Clear();
    for (const RCa_Ent& e : MRf_RCaErr) {
        if (e.Lin.empty()) continue;
        Upd_RIf_Dic(e.Key, 2, e.Dot);
        write(e, L'Y');
    }
    MRf_RCaErr.Clear();
    MRf_ErrFlg = false;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Upd_Ref_Inf");
}

std::wstring Del_Mod_Idx(const std::wstring& text) try {
    std::wstring t = text;
    Del_Mod_Idx_In(t);
    return t;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Del_Mod_Idx");
}

}  // namespace Mod_Ref
