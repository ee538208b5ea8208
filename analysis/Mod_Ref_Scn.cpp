// Reference pass: the scan of one module's statement text, procedure by procedure (or the records of
// its last scan taken over for a procedure that stands as it stood), into the module's reference
// text: which members each procedure calls, and on which of its lines.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <memory>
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

#if VB_SIMD(AVX2)
#include <immintrin.h>
#endif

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

// How a statement begins, where that asks for more than the word scan: "Dim " or "Static " (a local
// declaration), "Set ", "With ", "End With". Masking literals never changes these beginnings.
enum class Stm_Hed { None, Dim, Set, With, End_With };
// Whether s begins with the N - 1 characters of p: a comparison of a fixed size, which the compiler
// makes a few loads.
template <size_t N>
bool Hed_Is(std::wstring_view s, const wchar_t (&p)[N]) {
    return s.size() >= N - 1 && std::memcmp(s.data(), p, (N - 1) * sizeof(wchar_t)) == 0;
}
Stm_Hed Stm_Hed_Of(std::wstring_view s) {
    switch (s.empty() ? L'\0' : s[0]) {
        case L'D': return Hed_Is(s, L"Dim ") ? Stm_Hed::Dim : Stm_Hed::None;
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

// The arguments of the procedure that are objects of a project module or of a generic type become
// local object variables.
void Reg_Arg_InV() {
    if (MRf_MdlNam != MRf_RefMdl) MRf_MdlNam = MRf_RefMdl;  // most often the module's name already
    MRf_MemNam = MRf_RefPrc;
    if (MRf_ArgTbl.Count() != 0) MRf_ArgTbl.Clear();  // emptied after every procedure that fills it
    const long n = Reg_Arg_NmT(rs.MRf_ArgNmT, MRf_RefMdl);  // only the names and types are read
    rs.MRf_ArgHsh = 0;
    if (n >= 0) {
        rs.MRf_ArgHsh = Hdr_Txt_Hsh();
        return;
    }
    Set_Arg_Inf(false);
    for (const std::wstring& rec : MRf_ArgTbl) {
        Set_VCs_Inf(rec);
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
        if (at >= cnt.size()) {
            cnt.resize(at + 1);
            rs.MRf_MrkMdl.resize(at + 1);
            rs.MRf_MrkLst.resize(at + 1);
        }
        ++cnt[at];
        // The module's first record of the callee: the module joins the callee's list.
        if (rs.MRf_MrkLst[at] != rs.MRf_RefNum + 1) {
            rs.MRf_MrkLst[at] = rs.MRf_RefNum + 1;
            rs.MRf_MrkMdl[at] = MRf_CeeCnt.New_Nod(rs.MRf_RefNum, rs.MRf_MrkMdl[at]);
        }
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



// The generic runs of the procedure just scanned, by its records (its normal part's, then those of
// its error-handling part that hold a line), put in the module's list: their place there plus one,
// or 0 for none, each with where it begins and ends among the records, by the sizes they are written
// in, and its member's key.
constexpr size_t Run_Per = Ref_State::Run_Per;
uint32_t Put_Run() {
    std::vector<uint32_t>& cur = rs.MRf_RunCur;
    if (cur.empty()) return 0;
    std::vector<uint32_t>& out = rs.MRf_RunNew;
    const auto at = static_cast<uint32_t>(out.size());
    out.push_back(static_cast<uint32_t>(cur.size() / 3));
    const auto normal = static_cast<uint32_t>(MRf_RCaTbl.Cnt);
    for (size_t i = 0; i < cur.size(); i += 3) {
        uint32_t first = cur[i + 1];
        const RCa_Ent& lead = (cur[i] == 1 ? MRf_RCaErr : MRf_RCaTbl).Ent[first];
        const uint32_t key = Mem_Key(std::wstring_view(lead.Key).substr(std::min<size_t>(lead.Dot + 1, lead.Key.size())));
        if (cur[i] == 1) {  // an error-handling part's entry without a line writes no record
            uint32_t written = 0;
            for (uint32_t e = 0; e < first; ++e)
                if (!MRf_RCaErr.Ent[e].Lin.empty()) ++written;
            first = normal + written;
        }
        out.insert(out.end(), {first, cur[i + 2], 0, 0, key});
    }
    // Where each run begins and ends among the records, by the sizes they are written in
    // (Upd_Ref_Inf): each record's place up to the last run's end.
    uint32_t last = 0;
    for (size_t r = at + 1; r < out.size(); r += Run_Per) last = std::max(last, out[r] + out[r + 1]);
    std::vector<size_t>& ofs = rs.MRf_RecOfs;
    ofs.clear();
    const size_t fixed = MRf_RefMdl.size() + MRf_RefPrc.size() + 4;  // "%", the caller, "#", the part
    size_t o = 0;
    for (size_t e = 0; e < MRf_RCaTbl.Cnt && ofs.size() <= last; ++e) {
        ofs.push_back(o);
        o += fixed + MRf_RCaTbl.Ent[e].Key.size() + MRf_RCaTbl.Ent[e].Lin.size();
    }
    for (size_t e = 0; e < MRf_RCaErr.Cnt && ofs.size() <= last; ++e)
        if (const RCa_Ent& x = MRf_RCaErr.Ent[e]; !x.Lin.empty()) {
            ofs.push_back(o);
            o += fixed + x.Key.size() + x.Lin.size();
        }
    if (ofs.size() <= last) ofs.push_back(o);
    for (size_t r = at + 1; r < out.size(); r += Run_Per) {
        out[r + 2] = static_cast<uint32_t>(ofs[out[r]]);
        out[r + 3] = static_cast<uint32_t>(ofs[out[r] + out[r + 1]]);
    }
    cur.clear();
    return at + 1;
}


// The records of first Public entries of the procedure just written (MRf_FstCur, by their places in
// the module's text), the procedure's records beginning at `base`, put in the module's list by their
// places among the procedure's: their place there plus one, or 0 for none.
uint32_t Put_Fst(size_t base) {
    std::vector<uint32_t>& cur = rs.MRf_FstCur;
    if (cur.empty()) return 0;
    std::vector<uint32_t>& out = rs.MRf_FstNew;
    const auto at = static_cast<uint32_t>(out.size());
    out.push_back(static_cast<uint32_t>(cur.size()));
    for (const uint32_t v : cur) out.push_back(v - static_cast<uint32_t>(2 * base));
    cur.clear();
    return at + 1;
}

// A procedure's part of a module's list (`at`: a count, then `per` numbers for each) copied into the
// list `out` of the module being scanned: its new place plus one. Its generic runs (MRf_RunNew, Run_Per
// numbers each) and its records of first Public entries (MRf_FstNew, one each) are so taken over.
uint32_t Cpy_Lst(const std::vector<uint32_t>& list, uint32_t at, size_t per, std::vector<uint32_t>& out) {
    if (at == 0 || at > list.size()) return 0;
    const size_t from = at - 1, size = 1 + per * size_t{list[from]};
    if (from + size > list.size()) return 0;
    const auto to = static_cast<uint32_t>(out.size());
    out.insert(out.end(), list.begin() + static_cast<std::ptrdiff_t>(from), list.begin() + static_cast<std::ptrdiff_t>(from + size));
    return to + 1;
}

}  // namespace

void Rot_Txt(wchar_t* t, size_t len, const Mov_Rot* r, size_t n) {
    static_cast<void>(len);
    // A record is mostly short: it is held on the stack while the others move up over it.
    constexpr size_t Shrt = 256;
    wchar_t shrt[Shrt];
    for (const Mov_Rot* const end = r + n; r != end; ++r) {
        VB_CONTRACT(r->B <= r->M && r->M <= r->E && r->E <= len, "a move lies in its text");
        const size_t size = r->M - r->B;
        wchar_t* rec = shrt;
        if (size > Shrt) {
            rs.MRf_RunBuf.assign(t + r->B, size);
            rec = rs.MRf_RunBuf.data();
        } else {
            std::wmemcpy(rec, t + r->B, size);
        }
        // The library moves up to 8,192 bytes by vector steps of its own, as few as Mov_Dwn's; a longer
        // text (a generic run of a name many classes define) by the string instruction Mov_Dwn stands in for.
        const size_t after = r->E - r->M;  // the run's records behind the moved one
        if (after <= 2048) std::wmemmove(t + r->B, t + r->M, after);
        else Mov_Dwn(t + r->B, t + r->M, after);
        std::wmemcpy(t + r->B + after, rec, size);
    }
}

namespace {

#if VB_SIMD(AVX2)
// A bit for each of the eight characters at p that is "%".
[[gnu::target("avx2"), gnu::always_inline]] inline uint32_t Pct_Mask(const wchar_t* p) {
    const __m256i v = _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), _mm256_set1_epi32(L'%'));
    return static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(v)));
}
// The places of "%" in p[i, n), thirty-two characters a step, written from out[k] on (k moves on),
// until more than `stop` are written: where the steps stopped.
[[gnu::target("avx2")]] size_t Pct_At_32(const wchar_t* p, size_t i, size_t n, size_t* out, size_t& k, size_t stop) {
    for (; i + 32 <= n && k <= stop; i += 32)
        for (uint32_t m = Pct_Mask(p + i) | Pct_Mask(p + i + 8) << 8 | Pct_Mask(p + i + 16) << 16 | Pct_Mask(p + i + 24) << 24;
             m != 0; m &= m - 1)
            out[k++] = i + static_cast<unsigned>(__builtin_ctz(m));
    return i;
}
#endif

// Where each record of `recs` begins (its "%"), then the text's end, in the pass's buffer for them
// (MRf_RecAt, grown to hold a place for every character): how many records. Thirty-two or eight
// characters a step where the processor can. With `stop`, the steps end once more than `stop` records
// are found: the first `stop` records are then found with where each ends (the text's end is written
// only when it was reached).
size_t Rec_At(std::wstring_view recs, size_t stop = npos) {
    const wchar_t* const p = recs.data();
    const size_t n = recs.size();
    if (rs.MRf_RecCap < n + 1) {
        rs.MRf_RecCap = std::max(n + 1, 2 * rs.MRf_RecCap);
        rs.MRf_RecAt = std::make_unique_for_overwrite<size_t[]>(rs.MRf_RecCap);
    }
    size_t* const out = rs.MRf_RecAt.get();
    size_t i = 0, k = 0;
#if VB_SIMD(AVX2)
    if (vb::Use_Avx2()) i = Pct_At_32(p, i, n, out, k, stop);
#endif
#if VB_SIMD(SSE2)
    const __m128i pct = _mm_set1_epi32(L'%');
    for (; i + 8 <= n && k <= stop; i += 8) {
        const __m128i a = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), pct);
        const __m128i b = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 4)), pct);
        auto m = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(a))) |
                 static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(b))) << 4;
        for (; m != 0; m &= m - 1) out[k++] = i + static_cast<unsigned>(__builtin_ctz(m));
    }
#endif
    for (; i < n && k <= stop; ++i)
        if (p[i] == L'%') out[k++] = i;
    if (i < n) return k;  // stopped past `stop` records
    out[k] = n;
    return k;
}

// Whether `s` begins with `p`, compared from p's end: the callees of a generic run are mostly copies
// of one module, which differ in the last characters of its name.
[[gnu::always_inline]] inline bool Has_Pfx(std::wstring_view s, std::wstring_view p) {
    if (s.size() < p.size()) return false;
    size_t i = p.size();
#if VB_SIMD(SSE2)
    // Four characters a step from the end, where the processor can.
    for (; i >= 4; i -= 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i - 4));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.data() + i - 4));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, b)) != 0xFFFF) return false;
    }
#endif
    while (i-- > 0)
        if (s[i] != p[i]) return false;
    return true;
}

// Where `c` stands in recs[from, to), else `to`: records are short, so a plain loop.
[[gnu::always_inline]] inline size_t Fnd_Ch(std::wstring_view recs, size_t from, size_t to, wchar_t c) {
    while (from < to && recs[from] != c) ++from;
    return from;
}

// Where the "#" of the record [b, e) of `recs` stands (`cal` characters after its "%" when the caller
// is the one looked for), else `e`.
[[gnu::always_inline]] inline size_t Hsh_Of(std::wstring_view recs, size_t b, size_t e, size_t cal) {
    return b + cal < e && recs[b + cal] == L'#' ? b + cal : Fnd_Ch(recs, b, e, L'#');
}

// The pattern of MRf_MovPat that the record [b, e) of `recs` names, or null. Its callee follows its
// "#" (Hsh_Of).
[[gnu::always_inline]] inline const std::wstring* Rec_Pat(std::wstring_view recs, size_t b, size_t e, size_t cal) {
    const size_t h = Hsh_Of(recs, b, e, cal);
    if (h >= e) return nullptr;
    const std::wstring_view cee = recs.substr(h, e - h);
    if (!rs.MRf_MovPfx.empty() && !Has_Pfx(cee, rs.MRf_MovPfx)) return nullptr;
    for (const std::wstring& p : rs.MRf_MovPat)
        if (Has_Pfx(cee, p)) return &p;
    return nullptr;
}

// Where the callee of the record [b, e) of `recs` begins (after its "#"), which stands `cal`
// characters after its "%" when the caller is the one looked for; npos for none.
[[gnu::always_inline]] inline size_t Rec_Cee(std::wstring_view recs, size_t b, size_t e, size_t cal) {
    const size_t h = Hsh_Of(recs, b, e, cal);
    return h < e ? h + 1 : npos;
}

// A record whose callee a move hands to another module: the callee's module name at `At` in the
// procedure's records, `Len` long, is to read `To`.
struct Mov_Ren {
    size_t At, Len;
    const std::wstring* To;
};


// A procedure's records (`recs`, their generic runs at `run` in `list`, its records of first Public
// entries at `fst` in `fsts`; the caller's "#" `cal` characters after each record's "%") as a scan
// against the index after a move gives them: a record that names a callee whose entry moved behind
// the other Public entries of its item (MRf_MovPat) and that a generic run holds goes to the end of
// its run, as the fallback now adds it last; a record that only words resolved through the first
// Public entry gave, of a callee that stood first, names the module whose entry stands first now
// (MRf_MovNew; added to `ren`); every other record stays where it stood. Mov_Ord::Same when none
// changes, Turned when the moves that give the records their new order were added to `out` (in the
// records' places) or a callee is renamed, Scan when the records are not as the runs say, or a record
// of a callee that stood first came from both kinds of words, or its new callee is named already
// (its lines would join that record): the procedure is to be scanned. When every moved callee is of
// MRf_MovRun, only the records of the runs are read.
enum class Mov_Ord { Same, Turned, Scan };

// The bit (Cee_Bit) of the module whose entries alone moved (every pattern begins with its name,
// MRf_MovPfx), else every bit.
uint32_t Mov_Bit() {
    const std::wstring& pfx = rs.MRf_MovPfx;
    return pfx.size() < 3 ? ~0u : Cee_Bit(std::wstring_view(pfx).substr(1, pfx.size() - 2));
}

// The moved members (MRf_MovMem) in slots by their keys (Mem_Key), once for the index generation that
// moved them: each slot holds a key and the place of its pattern in MRf_MovPat, or Pat_Sev when
// several members have that key.
constexpr uint32_t Pat_Sev = ~uint32_t{0};
void Put_Mov_Key() {
    if (rs.MRf_KeyGen == rs.MRf_IdxGen && !rs.MRf_MovKey.empty()) return;
    size_t size = 16;
    while (size < 4 * rs.MRf_MovMem.size()) size *= 2;
    auto& slots = rs.MRf_MovKey;
    slots.assign(size, {0, 0});
    for (const auto& [member, p] : rs.MRf_MovMem) {
        const uint32_t key = Mem_Key(member);
        size_t i = key & (size - 1);
        while (slots[i].first != 0 && slots[i].first != key) i = (i + 1) & (size - 1);
        slots[i].second = slots[i].first == key ? Pat_Sev : p;
        slots[i].first = key;
    }
    rs.MRf_PatAt.assign(rs.MRf_MovPat.size(), {});
    rs.MRf_KeyGen = rs.MRf_IdxGen;
}

// The pattern whose member may have the key `key` (Put_Mov_Key): its place in MRf_MovPat, Pat_Sev
// when several may, npos when none of MRf_MovMem has it.
[[gnu::always_inline]] inline size_t Key_Pat(uint32_t key) {
    const auto& slots = rs.MRf_MovKey;
    const size_t mask = slots.size() - 1;
    for (size_t i = key & mask; slots[i].first != 0; i = (i + 1) & mask)
        if (slots[i].first == key) return slots[i].second;
    return npos;
}

// The pattern of MRf_MovPat (its place) whose member is `member` as an identifier, or npos: MRf_MovMem
// asked through the key's slot, the member compared with the one pattern of its key.
size_t Mem_Pat(std::wstring_view member) {
    const size_t p = Key_Pat(Mem_Key(member));
    if (p == Pat_Sev) {
        const auto it = rs.MRf_MovMem.find(member);
        return it == rs.MRf_MovMem.end() ? npos : it->second;
    }
    if (p == npos) return npos;
    const std::wstring_view pat = rs.MRf_MovPat[p];
    const size_t pfx = rs.MRf_MovPfx.size();
    return vb::Eq_Idn(member, pat.substr(pfx, pat.size() - pfx - 1)) ? p : npos;
}

// The pattern of MRf_MovPat (its place) that the record [b, e) of `recs` names, found by its member
// (Mem_Pat), or npos.
size_t Pat_Of(std::wstring_view recs, size_t b, size_t e, size_t cal) {
    const size_t h = Hsh_Of(recs, b, e, cal);
    if (h >= e) return npos;
    const std::wstring_view cee = recs.substr(h, e - h);
    const std::wstring& pfx = rs.MRf_MovPfx;
    if (!Has_Pfx(cee, pfx)) return npos;
    const size_t bar = Fnd_Ch(cee, pfx.size(), cee.size(), L'|');
    if (bar == cee.size()) return npos;
    return Mem_Pat(cee.substr(pfx.size(), bar - pfx.size()));
}

// The entries that stood before the moved entry of pattern p in its item, counted once asked: as
// many as the "|" after them (the item before the entry stands as it stood).
size_t Pat_Rnk(size_t p) {
    uint32_t& rank = rs.MRf_PatRnk[p];
    if (rank == Ref_State::Rnk_Lzy) {
        const auto [item, at] = rs.MRf_PatItm[p];
        rank = static_cast<uint32_t>(std::count(item->data(), item->data() + std::min(at, item->size()), L'|'));
    }
    return rank;
}

// A procedure's generic runs in `list` (at `run`: a count, then Run_Per numbers a run): the first
// run's numbers, and the count; null when the list is too short to hold them.
const uint32_t* Run_Ent(const std::vector<uint32_t>& list, uint32_t run, size_t& count) {
    count = 0;
    if (run == 0 || run > list.size()) return nullptr;
    const size_t from = run - 1;
    if (from + 1 + Run_Per * size_t{list[from]} > list.size()) return nullptr;
    count = list[from];
    return list.data() + run;
}

// Whether a run's characters [b, e) of `recs` begin and end where a record does.
bool Run_At_Rec(std::wstring_view recs, size_t b, size_t e) {
    const size_t n = recs.size();
    return b < e && e <= n && recs[b] == L'%' && (e == n || recs[e] == L'%');
}

// The generic runs of a procedure (at `run` in `list`, its records `recs`): where each begins and ends
// (rs.MRf_QckRun), and each one's member's key, Run_Per numbers apart from `keys` on; false when the
// list does not agree with the records (a run that does not begin and end where a record does).
bool Run_Lst(std::wstring_view recs, const std::vector<uint32_t>& list, uint32_t run, const uint32_t*& keys) {
    auto& runs = rs.MRf_QckRun;
    runs.clear();
    keys = nullptr;
    if (run == 0) return true;
    size_t count = 0;
    const uint32_t* const ent = Run_Ent(list, run, count);
    if (!ent) return false;
    keys = ent + 4;
    for (const uint32_t *r = ent, *end = r + Run_Per * count; r != end; r += Run_Per) {
        if (!Run_At_Rec(recs, r[2], r[3])) return false;
        runs.push_back({r[2], r[3]});
    }
    return true;
}

// Whether every generic run of a procedure (at `run` in `list`, its records `recs`) is of a member none
// moved, by its key, while the list agrees with the records as Run_Lst reads it.
bool Run_Non(std::wstring_view recs, const std::vector<uint32_t>& list, uint32_t run) {
    size_t count = 0;
    const uint32_t* const ent = Run_Ent(list, run, count);
    if (!ent) return run == 0;
    for (const uint32_t *r = ent, *end = r + Run_Per * count; r != end; r += Run_Per)
        if (!Run_At_Rec(recs, r[2], r[3]) || Key_Pat(r[4]) != npos) return false;
    return true;
}

// Mov_Run without reading every record, when one module's entries moved and the patterns are known
// by member (MRf_MovQck): a run adds one record a Public entry in their order, so the moved entry's
// record stands among its run's first records (as many as the Public entries before it, and one);
// the records of first Public entries are read where they stand; the other records are read only
// to see that a renamed record's new callee is named by none of them, unless the bits of the modules
// they name (`cee`, Prc_Mem::Cee) lack its module. False when the procedure's lists do not agree with
// its records, or a record is of a kind this does not follow: then the records are read one by one
// (Mov_Run).
bool Mov_Run_Qck(std::wstring_view recs, const std::vector<uint32_t>& list, uint32_t run, const uint32_t* fp,
                 const uint32_t* fe, size_t cal, uint32_t cee, std::vector<Mov_Rot>& out, std::vector<Mov_Ren>& ren,
                 Mov_Ord& ord) {
    const size_t n = recs.size();
    auto rec_end = [&](size_t b) { return std::min(recs.find(L'%', b + 1), n); };  // records are long enough for wmemchr
    const size_t pfx = rs.MRf_MovPfx.size();
    // The renamed records: where each begins and ends, and its member.
    auto& rens = rs.MRf_QckRen;
    rens.clear();
    const size_t first_ren = ren.size();
    for (const uint32_t* f = fp; f != fe; ++f) {
        const size_t b = *f / 2;
        if (b >= n || recs[b] != L'%') return false;
        const size_t e = rec_end(b), p = Pat_Of(recs, b, e, cal);
        if (p == npos) continue;
        if (rs.MRf_PatRnk[p] != 0) return false;  // a record of a first entry whose entry did not stand first
        if (*f % 2 != 0) {  // other words named its callee too
            ord = Mov_Ord::Scan;
            return true;
        }
        const std::wstring& pat = rs.MRf_MovPat[p];
        const size_t h = Hsh_Of(recs, b, e, cal);
        ren.push_back({h + 1, pfx - 2, &rs.MRf_MovNew[p]});
        rens.push_back({b, e, std::wstring_view(pat).substr(pfx, pat.size() - pfx - 1)});
    }
    // The runs: where each begins and ends, and each one's member's key.
    auto& runs = rs.MRf_QckRun;
    const uint32_t* keys = nullptr;
    if (!Run_Lst(recs, list, run, keys)) return false;
    const size_t first_out = out.size();
    for (size_t r = 0; r < runs.size(); ++r) {
        const auto [rb, re] = runs[r];
        // (A renamed record's new callee stands in no run of its part: such a run's generic object
        // named the renamed callee too, which its flag tells.)
        for (const auto& x : rens)
            if (x.B >= rb && x.B < re) {  // a renamed record stands in no run
                ord = Mov_Ord::Scan;
                return true;
            }
        // The pattern of the run's member, if one moved, by its key: a run of a member none moved is
        // not read, and one of a member the key tells is not read for it (its moved record, if it
        // holds one, names that member, as every record of the run does).
        size_t p = Key_Pat(keys[Run_Per * r]);
        if (p == npos) continue;
        const size_t e0 = rec_end(rb);
        if (p == Pat_Sev) {  // several members have its key: its first record's is looked up
            const size_t h0 = Hsh_Of(recs, rb, e0, cal);
            if (h0 >= e0) return false;
            const size_t dot = Fnd_Ch(recs, h0, e0, L'.'), bar = Fnd_Ch(recs, dot, e0, L'|');
            if (bar >= e0) return false;
            const auto it = rs.MRf_MovMem.find(recs.substr(dot + 1, bar - dot - 1));
            if (it == rs.MRf_MovMem.end()) continue;
            p = it->second;
        }
        const std::wstring_view pat = rs.MRf_MovPat[p];
        // The moved entry's record: no further in than the entries before it. A few are read one by
        // one; from further in, the run's records are found by their "%" (Rec_At) first.
        size_t k = npos, ke = 0;
        auto is_moved = [&](size_t b, size_t e) __attribute__((always_inline)) {
            const size_t h = Hsh_Of(recs, b, e, cal);
            if (h >= e || !Has_Pfx(recs.substr(h, e - h), pat)) return false;
            k = b, ke = e;
            return true;
        };
        const size_t rank = Pat_Rnk(p);
        if (rank < 4) {
            for (size_t b = rb, e = e0, i = 0; b < re && i <= rank; ++i, b = e, e = b < re ? rec_end(b) : b)
                if (is_moved(b, e)) break;
        } else {
            // The records of a run are mostly as long as its first one but for their callees' module
            // names: the moved record is looked for first where it stood in the last run of its
            // member whose records were found (its place among them, and the module names' characters
            // before it). A run holds one record of each callee, that of the moved entry no further in
            // than the entries before it: found there, it is the one the records read one by one give.
            Ref_State::Pat_At& last = rs.MRf_PatAt[p];
            const size_t h0 = Hsh_Of(recs, rb, e0, cal), dot0 = Fnd_Ch(recs, h0, e0, L'.');
            const size_t fixed = dot0 < e0 ? (e0 - rb) - (dot0 - h0 - 1) : 0;  // a record but its module's name
            if (last.Idx != 0 && fixed != 0) {
                const size_t at = rb + (last.Idx - 1) * fixed + last.Mdl;
                if (at < re && recs[at] == L'%') is_moved(at, rec_end(at));
            }
            if (k == npos) {
                const size_t count = std::min(Rec_At(recs.substr(rb, re - rb), rank + 1), rank + 1);
                const size_t* const at = rs.MRf_RecAt.get();
                for (size_t i = 0; i < count; ++i)
                    if (is_moved(rb + at[i], rb + at[i + 1])) {
                        if (fixed != 0 && at[i] >= i * fixed) last = {static_cast<uint32_t>(i + 1), static_cast<uint32_t>(at[i] - i * fixed)};
                        break;
                    }
            }
        }
        if (k == npos || ke == re) continue;
        // The record goes behind the run's last: a record of a first Public entry among those that
        // move up would leave the place it is known by: scanned instead.
        for (const uint32_t* f = fp; f != fe; ++f)
            if (*f / 2 >= k && *f / 2 < re) {
                ord = Mov_Ord::Scan;
                return true;
            }
        out.push_back({k, ke, re});
    }
    // A renamed record's new callee is named by no other record of its part: those outside the runs
    // are read (the runs were looked at above).
    uint32_t named = 0;  // the modules of the renamed records' new callees
    for (size_t i = first_ren; i < ren.size(); ++i) named |= Cee_Bit(*ren[i].To);
    if (!rens.empty() && (cee & named) != 0) {
        std::sort(runs.begin(), runs.end());
        auto run_it = runs.begin();
        for (size_t b = 0; b < n;) {
            while (run_it != runs.end() && run_it->second <= b) ++run_it;
            if (run_it != runs.end() && run_it->first <= b) {
                b = run_it->second;
                continue;
            }
            const size_t e = rec_end(b), h = Hsh_Of(recs, b, e, cal);
            if (h < e) {
                const std::wstring_view cee = recs.substr(h + 1, e - h - 1);
                for (size_t i = 0; i < rens.size(); ++i) {
                    const auto& x = rens[i];
                    if (recs[x.E - 1] != recs[e - 1]) continue;
                    const std::wstring& to = *ren[first_ren + i].To;
                    if (cee.size() > to.size() + x.Mem.size() + 1 && cee[to.size()] == L'.' && cee.starts_with(to) &&
                        cee[to.size() + 1 + x.Mem.size()] == L'|' && cee.substr(to.size() + 1, x.Mem.size()) == x.Mem) {
                        ord = Mov_Ord::Scan;
                        return true;
                    }
                }
            }
            b = e;
        }
    }
    ord = out.size() > first_out || ren.size() > first_ren ? Mov_Ord::Turned : Mov_Ord::Same;
    return true;
}

Mov_Ord Mov_Run(std::wstring_view recs, const std::vector<uint32_t>& list, uint32_t run, const std::vector<uint32_t>& fsts,
                uint32_t fst, size_t cal, uint32_t cee, std::vector<Mov_Rot>& out, std::vector<Mov_Ren>& ren) {
    // The procedure's records of first Public entries: a count, then each one's place twice, plus
    // one when other words named its callee too.
    const uint32_t* fp = nullptr;
    const uint32_t* fe = nullptr;
    if (fst > 0 && fst <= fsts.size() && fst + size_t{fsts[fst - 1]} <= fsts.size()) {
        fp = fsts.data() + fst;
        fe = fp + fsts[fst - 1];
    }
    const uint32_t* const fp0 = fp;
    if (rs.MRf_MovQck) {
        const size_t rots = out.size(), rens = ren.size();
        Mov_Ord ord = Mov_Ord::Scan;
        if (Mov_Run_Qck(recs, list, run, fp, fe, cal, cee, out, ren, ord)) return ord;
        out.resize(rots);
        ren.resize(rens);
    }
    const size_t count = Rec_At(recs);
    const size_t* const at = rs.MRf_RecAt.get();  // where each record begins, and the end
    std::vector<size_t>& moved = rs.MRf_MovRec;  // the records that name a moved entry
    moved.clear();
    std::vector<size_t> renamed;  // the records of `ren`
    auto any = [&] {  // every record that names a moved entry, false for one to be scanned for
        for (size_t r = 0; r < count; ++r) {
            const std::wstring* pat = Rec_Pat(recs, at[r], at[r + 1], cal);
            if (!pat) continue;
            if (std::find(rs.MRf_MovRun.begin(), rs.MRf_MovRun.end(), *pat) != rs.MRf_MovRun.end()) {
                moved.push_back(r);
                continue;
            }
            // A callee that stood first: its records from the first Public entry go to the next one.
            const auto p = static_cast<size_t>(pat - rs.MRf_MovPat.data());
            if (p >= rs.MRf_MovNew.size() || rs.MRf_MovNew[p].empty()) return false;
            while (fp != fe && *fp / 2 < at[r]) ++fp;
            if (fp == fe || *fp / 2 != at[r]) {
                moved.push_back(r);  // named by a generic object or a qualified call alone
                continue;
            }
            if (*fp % 2 != 0) return false;
            const size_t cee = Rec_Cee(recs, at[r], at[r + 1], cal);
            ren.push_back({cee, pat->find(L'.') - 1, &rs.MRf_MovNew[p]});
            renamed.push_back(r);
        }
        return true;
    };
    const size_t first_ren = ren.size();
    const bool all = rs.MRf_MovAll;
    if (!all && !any()) return Mov_Ord::Scan;
    // The renamed records' new callees are named by no other record of their part, nor by each other.
    for (size_t i = 0; i < renamed.size(); ++i) {
        const Mov_Ren& n = ren[first_ren + i];
        const size_t r = renamed[i], end = recs.find(L'|', n.At);
        const std::wstring_view member = recs.substr(n.At + n.Len + 1, end - n.At - n.Len - 1);
        const wchar_t part = recs[at[r + 1] - 1];
        for (size_t o = 0; o < count; ++o) {
            if (recs[at[o + 1] - 1] != part) continue;
            const size_t c = Rec_Cee(recs, at[o], at[o + 1], cal);
            if (c == npos) continue;
            const std::wstring_view cee = recs.substr(c, at[o + 1] - c);
            if (cee.starts_with(*n.To) && cee.size() > n.To->size() + member.size() + 1 && cee[n.To->size()] == L'.' &&
                cee.substr(n.To->size() + 1, member.size()) == member && cee[n.To->size() + 1 + member.size()] == L'|')
                return Mov_Ord::Scan;
            if (o != r && std::find(renamed.begin(), renamed.end(), o) != renamed.end() &&
                cee.substr(0, n.Len + 1 + member.size() + 1) == recs.substr(n.At, n.Len + 1 + member.size() + 1))
                return Mov_Ord::Scan;
        }
    }
    const Mov_Ord some = ren.size() > first_ren ? Mov_Ord::Turned : Mov_Ord::Same;
    if (run == 0 || (!all && moved.empty())) return some;  // no run: each record stands where its own word put it
    // Runs not as the records stand: the procedure is scanned when one of its records moves.
    auto bad = [&] { return all && any() && moved.empty() ? Mov_Ord::Same : Mov_Ord::Scan; };
    size_t runs = 0;
    const uint32_t* const ent = Run_Ent(list, run, runs);
    if (!ent) return bad();
    for (size_t r = 0; r < runs; ++r)
        if (size_t{ent[Run_Per * r]} + ent[Run_Per * r + 1] > count) return bad();
    const size_t first_out = out.size();
    for (size_t r = 0; r < runs; ++r) {
        const size_t first = ent[Run_Per * r], size = ent[Run_Per * r + 1];
        // A record renamed stands in no run: a run's records came from a generic object.
        for (const size_t n : renamed)
            if (n >= first && n < first + size) return Mov_Ord::Scan;
        size_t k = npos;
        if (all) {
            for (size_t m = first; m < first + size; ++m)
                if (Rec_Pat(recs, at[m], at[m + 1], cal)) {
                    if (k != npos) return Mov_Ord::Scan;
                    k = m;
                }
        } else {
            for (const size_t m : moved) {
                if (m < first || m >= first + size) continue;
                if (k != npos && k != m) return Mov_Ord::Scan;
                k = m;
            }
        }
        if (k == npos || k + 1 == first + size) continue;
        // The record goes behind the run's last: the records between move up over it. A record of a
        // first Public entry among them would leave the place it is known by: scanned instead.
        for (const uint32_t* f = fp0; f != fe; ++f)
            if (*f / 2 >= at[k] && *f / 2 < at[first + size]) return Mov_Ord::Scan;
        out.push_back({at[k], at[k + 1], at[first + size]});
    }
    return out.size() > first_out ? Mov_Ord::Turned : some;
}

void Chk_Ref_Inf(std::wstring_view statement, unsigned mrk, const Lin_Sep& sep);

// Whether the statement text of the module being scanned was read out (Lod_RCd_Txt).
bool rcdIn = false;
// The hash of the module being scanned (MRf_RefMdl) in the module tables (Ref_Tbl::Key_Hash).
size_t refHsh = 0;

// The statement text of the module being scanned read out into the pass's buffer, once: the one the
// definition pass handed over, else the store's. The buffer holds the last module's text until then:
// read out over it, only the characters beyond it are cleared first.
void Lod_RCd_Txt() {
    if (std::exchange(rcdIn, true)) return;
    const Mdl_Ent* entry = MRf_MdlTbl.Find(MRf_RefMdl, refHsh);
    std::wstring& rcd = rs.MRf_RCdTxt;
    if (Int::Tak_RCd_Txt(MRf_RefMdl, rcd)) return;
    if (entry && entry->RCd) entry->RCd->Text_Into(rcd);
    else rcd.clear();
}

// The module being scanned (MRf_VBComp): its fields loaded from its entry, as Set_Mdl_Fld loads them
// (the component is the one being read already, and is not looked up again; nor is the entry `found`
// under the component's name by the caller), and the scan's lists emptied; false when it has no
// statement text. The text is read out when it is walked (Lod_RCd_Txt).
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
    rcdIn = false;
    rs.MRf_RefBuf.clear();
    rs.MRf_PrcNew.clear();
    rs.MRf_RunNew.clear();
    rs.MRf_FstNew.clear();
    rs.MRf_ActNew.clear();
    if (rs.MRf_MrkNew) rs.MRf_RefNum = MRf_CeeMdl.Of(MRf_RefMdl, Wrd_Hsh(MRf_RefMdl));
    return true;
}

// The scan of one module's statement text (rs.MRf_RCdTxt) into its reference text, in one of three
// modes, by what its last scan left (Fnd_Old):
// - read again (Old_Of_Red): the definition pass read the module again and the statement text its
//   last scan read was kept, while what words resolve against is as it was (`part_`: but for this
//   module's own entries, moved since); a procedure that stands as it stood takes its records over
//   (Take), and sets the marks writing them sets;
// - moved entries alone (Old_Of_Mov): the module was not read again, but its records name an entry
//   that moved; its statement text is the one its last scan read, and a procedure whose records only
//   move takes them in the order the move gives them (Reorder); when every one is so taken, in order
//   (Tak_Mov_All), the text is not walked and the records are moved where they stand in the table;
// - whole: nothing of the last scan is taken.
// Then its lines are walked (Walk), each procedure taken over or scanned, and its records stored
// with what the next scan may take of them (Sto_Ref).
class Mdl_Scn {
public:
    Mdl_Scn() = default;
    ~Mdl_Scn() {  // renamed records noted for a module whose marking does not count them are dropped
        if (!renKep_) rs.MRf_RenCnt = std::min(rs.MRf_RenCnt, renBgn_);
    }
    Mdl_Scn(const Mdl_Scn&) = delete;
    Mdl_Scn& operator=(const Mdl_Scn&) = delete;

    void Fnd_Old(bool again);
    bool Tak_Mov_All();
    void Walk();
    void Sto_Ref();

private:
    using Prc_Mem = Ref_State::Prc_Mem;

    void Old_Of_Red(const Cod_Txt& old);
    void Old_Of_Mov();
    void Flush();
    void Copy();
    void Put(const Prc_Mem& pm, size_t rots);
    bool Reorder(const Prc_Mem& pm, size_t cal);
    bool Take(size_t hdr, std::wstring_view name, size_t& end);
    // Whether the records of procedure `pm` may name a moved entry: when one module's entries moved,
    // not unless they name a member of that module (Mov_Bit, `movBit_`).
    bool Nam_Mov(const Prc_Mem& pm) const { return movBit_ == ~0u || (pm.Cee & movBit_) != 0; }
    uint32_t movBit_ = ~0u;
    // A procedure put in the module's list (rs.MRf_PrcNew), noted among those a move reads
    // (rs.MRf_ActNew) when it has a generic run or a record of a first Public entry.
    void Put_Prc(const Prc_Mem& pm) {
        seq_ = seq_ && pm.ArgHsh != 0 && pm.Off == seqEnd_;
        seqEnd_ = pm.Off + pm.Len;
        if (pm.Run || pm.Fst) rs.MRf_ActNew.push_back(static_cast<uint32_t>(rs.MRf_PrcNew.size()));
        rs.MRf_PrcNew.push_back(pm);
    }
    // Whether every procedure put so far has a header hash and its records follow the one before's.
    bool seq_ = true;
    uint32_t seqEnd_ = 0;

    const std::wstring& text_ = rs.MRf_RCdTxt;  // read out by Lod_RCd_Txt once it is needed
    std::wstring last_;  // the name on the last procedure line met
    bool lastOk_ = false;
    bool lastKep_ = false;  // it is the one the kept records hold (Tak_Mov_All): last_ was not set
    size_t lastAt_ = npos;  // where the walk met it
    // The records of the last scan, when they may be taken.
    const Ref_State::Mdl_Mem* memo_ = nullptr;
    Ref_State::Mdl_Mem* own_ = nullptr;  // this module's in the store (Old_Of_Mov found it), else null
    bool part_ = false;
    std::wstring_view oldRef_;
    std::vector<std::pair<size_t, size_t>> oldBlk_;  // each procedure's lines in the old text
    std::unordered_map<std::wstring_view, size_t> oldIdx_;
    const Ref_State::Prc_Sam* sam_ = nullptr;  // the procedures whose text the definition pass took over
    Ref_State::Prc_Sam same_;  // or, in a text that stands as it stood, every procedure (its count alone:
                               // the n-th procedure is the n-th of the last scan)
    bool mov_ = false;         // only the procedures whose records name a moved entry are scanned
    bool inOld_ = false;       // its statement text was kept for this run (Old_Of_Red)
    // The procedure being scanned: where its records begin; its header's hash.
    size_t prcOff_ = 0, prcArg_ = 0;
    size_t blk_ = 0;  // the procedures of the text met
    bool scanned_ = false, turned_ = false;  // a procedure was scanned; records were taken in another order
    bool renamed_ = false;  // a record taken names another callee (Mov_Run): the marks change
    // The lists of a scan, their storage kept from module to module (one module is scanned at a time):
    // the procedure's records that do, by Reorder, for Put.
    static std::vector<Mov_Ren>& Ren_Buf() {
        static std::vector<Mov_Ren> buf;
        return buf;
    }
    static std::vector<Mov_Ren>& All_Buf() {
        static std::vector<Mov_Ren> buf;
        return buf;
    }
    std::vector<Mov_Ren>& ren_ = Ren_Buf();
    // The module's renamed callees, noted for the marking (Add_Ren_Mrk) from renBgn_ on; renKep_ once
    // the marking takes them (Put_Ren_Mrk).
    size_t renBgn_ = rs.MRf_RenCnt;
    bool renKep_ = false;
    void Ren_Rec(std::wstring_view was, size_t len, const std::wstring& to);
    // A module scanned for moved entries alone whose procedures' records stand one after another and
    // are all taken (Tak_Mov_All): its text is patched where it stands, the moves `rot_` and the renames
    // `renAll_` at their places in it, and its procedures' places moved, without their being copied.
    bool patched_ = false;
    std::vector<Mov_Ren>& renAll_ = All_Buf();
    void Patch();
    // While a module scanned for moved entries alone has every procedure taken, in order, its records
    // are the first `held_` characters of its last text with the moves `rot_` applied: they are not
    // copied, and once every procedure is taken the moves are made where the text stands.
    bool lazy_ = false;
    size_t held_ = 0;
    std::vector<Mov_Rot>& rot_ = rs.MRf_MovRot;
};

// The records of the last scan, when the statement text it scanned was kept, or when the module is
// scanned for moved entries alone (never one the definition pass read `again`): the mode of the scan.
void Mdl_Scn::Fnd_Old(bool again) {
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
    if (old)
        Old_Of_Red(*old);
    else if (!rs.MRf_MovPat.empty() && !again)
        Old_Of_Mov();
    lazy_ = mov_;
    movBit_ = Mov_Bit();
    rot_.clear();
    ren_.clear();
    renAll_.clear();
}

// A module the definition pass read again, whose last scanned statement text `old` was kept: the
// records of its last scan, each procedure's found by the definition pass's list of those it took
// over, else by its name in the old text.
void Mdl_Scn::Old_Of_Red(const Cod_Txt& old) {
    const auto m = rs.MRf_PrcMem.find(Ref_State::Mdl_Key{MRf_RefMdl, refHsh});
    if (m != rs.MRf_PrcMem.end() && !m->second.Fresh) {
        if (m->second.Gen == rs.MRf_IdxGen) memo_ = &m->second;
        else if (m->second.Gen == rs.MRf_GenPrv && rs.MRf_MovMdl == MRf_RefMdl) memo_ = &m->second, part_ = true;
    }
    const auto ref = MRf_RefTbl.Find(MRf_RefMdl, refHsh);
    const auto ps = rs.MRf_PrcSam.find(MRf_RefMdl);
    if (memo_ && ref && ps != rs.MRf_PrcSam.end() && ps->second.Count == memo_->Prc.size()) {
        sam_ = &ps->second;
        oldRef_ = *ref;
    } else if (memo_ && ref) {
        oldRef_ = *ref;
        old.Text_Into(rs.MRf_OldTxt);
        const std::wstring_view ot(rs.MRf_OldTxt);
        for (size_t at = Nxt_Prc(ot, 0); at < ot.size();) {
            const std::wstring_view name = Prc_Nam(ot, at);
            const size_t to = Prc_End(ot, at, name);
            oldIdx_.emplace(name, oldBlk_.size());
            oldBlk_.emplace_back(at, to);
            at = to;
        }
    }
    if (!ref || (!sam_ && oldBlk_.size() != (memo_ ? memo_->Prc.size() : 0))) memo_ = nullptr;
}

// A module not read again, scanned because its records name an entry that moved: its statement text
// is the one its last scan read, which resolved against the index as it stood before the move. A
// procedure whose records name no moved entry resolves as it did.
void Mdl_Scn::Old_Of_Mov() {
    const auto m = rs.MRf_PrcMem.find(Ref_State::Mdl_Key{MRf_RefMdl, refHsh});
    const auto ref = MRf_RefTbl.Find(MRf_RefMdl, refHsh);
    if (m == rs.MRf_PrcMem.end() || !m->second.Fresh || m->second.Gen != rs.MRf_GenPrv || !ref) return;
    memo_ = own_ = &m->second;
    mov_ = true;
    oldRef_ = *ref;
    same_.Count = memo_->Prc.size();
    sam_ = &same_;
}

// The procedure just scanned: its records written, with its generic runs, and what the next scan may
// take of it noted.
void Mdl_Scn::Flush() {
    const bool written = !MRf_RCaTbl.Empty() || MRf_ErrFlg;
    const uint32_t run = written ? Put_Run() : 0;
    rs.MRf_RunCur.clear();
    rs.MRf_FstCur.clear();
    rs.MRf_CeeCur = 0;
    if (written) Upd_Ref_Inf();
    const size_t cal = 2 + MRf_RefMdl.size() + MRf_RefPrc.size();  // "%", the module, ".", the procedure
    Put_Prc(Prc_Mem{prcArg_, static_cast<uint32_t>(prcOff_), static_cast<uint32_t>(rs.MRf_RefBuf.size() - prcOff_), written,
                    rs.MRf_PrcGen, static_cast<uint16_t>(cal <= UINT16_MAX ? cal : 0), run, Put_Fst(prcOff_), rs.MRf_CeeCur});
}

// The records so far written out, where they were only held.
void Mdl_Scn::Copy() {
    lazy_ = false;
    rs.MRf_RefBuf.assign(oldRef_.substr(0, held_));
    Rot_Txt(rs.MRf_RefBuf.data(), rs.MRf_RefBuf.size(), rot_.data(), rot_.size());
    rot_.clear();
}

// A renamed record noted for the marking: its callee `was`, whose module's name (its first `len`
// characters) now reads `to`.
void Mdl_Scn::Ren_Rec(std::wstring_view was, size_t len, const std::wstring& to) {
    Add_Ren_Mrk(MRf_RefMdl, was, to, was.substr(len));
}

// The records of procedure `pm` of the last scan taken as they stand, the moves from `rots` on in
// `rot_` applied to them, then the callees of `ren_` renamed (they stand in no generic run, so the
// moves leave their places).
void Mdl_Scn::Put(const Prc_Mem& pm, size_t rots) {
    if (lazy_ && (pm.Off != held_ || !ren_.empty())) {
        // The records held so far written out with their moves; this procedure's moves kept for it.
        std::vector<Mov_Rot> own(rot_.begin() + static_cast<std::ptrdiff_t>(rots), rot_.end());
        rot_.resize(rots);
        Copy();
        rot_.swap(own);
        rots = 0;
    }
    const size_t off = lazy_ ? held_ : rs.MRf_RefBuf.size();
    const uint32_t run = Cpy_Lst(memo_->Run, pm.Run, Run_Per, rs.MRf_RunNew), fst = Cpy_Lst(memo_->Fst, pm.Fst, 1, rs.MRf_FstNew);
    if (lazy_) {
        Put_Prc(Prc_Mem{pm.ArgHsh, static_cast<uint32_t>(off), pm.Len, pm.Flush, pm.Gen, pm.Cal, run, fst, pm.Cee});
        for (size_t i = rots; i < rot_.size(); ++i) rot_[i].B += off, rot_[i].M += off, rot_[i].E += off;
        held_ += pm.Len;
        return;
    }
    std::wstring& buf = rs.MRf_RefBuf;
    buf.append(oldRef_.substr(pm.Off, pm.Len));
    Rot_Txt(buf.data() + off, buf.size() - off, rot_.data() + rots, rot_.size() - rots);
    rot_.resize(rots);
    // The records of first Public entries and the runs behind a renamed callee move by what it added.
    auto added = [&](size_t place) {
        long d = 0;
        for (const Mov_Ren& r : ren_)
            if (r.At < place) d += static_cast<long>(r.To->size()) - static_cast<long>(r.Len);
        return d;
    };
    if (fst && !ren_.empty())
        for (size_t j = fst, e = fst + size_t{rs.MRf_FstNew[fst - 1]}; j < e; ++j)
            rs.MRf_FstNew[j] = static_cast<uint32_t>(static_cast<long>(rs.MRf_FstNew[j]) + 2 * added(rs.MRf_FstNew[j] / 2));
    if (run && !ren_.empty())
        for (size_t r = 0, n = rs.MRf_RunNew[run - 1]; r < n; ++r)
            for (uint32_t* x = rs.MRf_RunNew.data() + run + Run_Per * r + 2, *y = x + 2; x != y; ++x)
                *x = static_cast<uint32_t>(static_cast<long>(*x) + added(*x));
    uint32_t cee = pm.Cee;  // and the modules its renamed records name now
    for (size_t i = ren_.size(); i-- > 0;) {
        cee |= Cee_Bit(*ren_[i].To);
        const size_t at = off + ren_[i].At, bar = buf.find(L'|', at);
        Ren_Rec(std::wstring_view(buf).substr(at, bar - at), ren_[i].Len, *ren_[i].To);
        buf.replace(at, ren_[i].Len, *ren_[i].To);
    }
    renamed_ = renamed_ || !ren_.empty();
    ren_.clear();
    Put_Prc(Prc_Mem{pm.ArgHsh, static_cast<uint32_t>(off), static_cast<uint32_t>(buf.size() - off), pm.Flush,
                                    pm.Gen, pm.Cal, run, fst, cee});
}

// In a module scanned for moved entries alone, the order a move gives the records of procedure `pm`
// (the caller's "#" `cal` characters after each record's "%"), its moves added to `rot_`: false when
// the procedure is to be scanned.
bool Mdl_Scn::Reorder(const Prc_Mem& pm, size_t cal) {
    ren_.clear();
    // A procedure with neither a generic run nor a record of a first Public entry keeps its records:
    // the others of a moved callee came from qualified calls, which go where they went.
    if (!pm.Run && (rs.MRf_MovAll || !pm.Fst)) return true;
    if (!Nam_Mov(pm)) return true;
    if (rs.MRf_MovQck) Put_Mov_Key();
    const std::wstring_view recs = oldRef_.substr(pm.Off, pm.Len);
    // A procedure whose runs are all of members none moved (by their keys), with no record of a first
    // Public entry, keeps its records: Mov_Run would read none of them to tell.
    if (pm.Run && !pm.Fst && rs.MRf_MovQck && Run_Non(recs, memo_->Run, pm.Run)) return true;
    if (!pm.Run && !rs.MRf_MovQck) {
        // No generic run: only a record of a first Public entry can change, each read where it stands
        // (Mov_Run_Qck reads only those: it is not asked first).
        const std::vector<uint32_t>& f = memo_->Fst;
        bool some = pm.Fst > f.size() || pm.Fst + size_t{f[pm.Fst - 1]} > f.size();
        for (size_t j = pm.Fst, e = some ? j : pm.Fst + size_t{f[pm.Fst - 1]}; j < e && !some; ++j) {
            const size_t at = f[j] / 2;
            if (at >= recs.size()) {
                some = true;
            } else {
                const std::wstring* pat = Rec_Pat(recs, at, recs.size(), cal);
                some = pat && std::find(rs.MRf_MovRun.begin(), rs.MRf_MovRun.end(), *pat) == rs.MRf_MovRun.end();
            }
        }
        if (!some) return true;
    }
    const size_t rots = rot_.size();
    const Mov_Ord ord = Mov_Run(recs, memo_->Run, pm.Run, memo_->Fst, pm.Fst, cal, pm.Cee, rot_, ren_);
    if (ord == Mov_Ord::Scan) {
        rot_.resize(rots);
        ren_.clear();
        return false;
    }
    turned_ = turned_ || ord == Mov_Ord::Turned;
    return true;
}

// The procedure `name` at `hdr` (its "#" line) as the last scan left it: its records are taken over
// and its marks set as writing them sets them, without its parameters being read, and `end` is where
// its lines end; false when it does not stand as it stood.
bool Mdl_Scn::Take(size_t hdr, std::wstring_view name, size_t& end) {
    const std::wstring_view text = text_;
    size_t at = 0;  // its place in the last scan
    if (sam_ == &same_) {
        if (blk_ - 1 >= same_.Count) return false;
        at = blk_ - 1;
    } else if (sam_) {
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
    // A procedure of the module read again that took the generic fallback: its runs' records of the
    // module's own entries, moved behind the others of their items, go to their runs' ends as a
    // caller's do (Reorder), when the moves are known (else it is scanned).
    const bool own = part_ && pm.Gen;
    if (!pm.ArgHsh || (own && rs.MRf_MovPat.empty()) || size_t{pm.Off} + pm.Len > oldRef_.size()) return false;
    // Its records name a moved entry: they are taken in the order the move gives them. When no moved
    // entry stood first among the Public ones, only a generic run's records can move.
    const size_t rots = rot_.size();
    if (mov_ && !Reorder(pm, MRf_RefMdl.size() + name.size() + 2)) return false;
    if (!sam_ && text.substr(hdr, end - hdr) !=
                     std::wstring_view(rs.MRf_OldTxt).substr(oldBlk_[at].first, oldBlk_[at].second - oldBlk_[at].first))
        return false;
    MRf_MdlNam = MRf_RefMdl;
    MRf_MemNam = name;
    // A procedure whose lines the definition pass found as they stood has its header too.
    if (!sam_ && Hdr_Hsh() != pm.ArgHsh) return false;
    if (own && !Reorder(pm, MRf_RefMdl.size() + name.size() + 2)) return false;  // once nothing else fails
    MRf_RefPrc = name;
    const std::wstring_view recs = oldRef_.substr(pm.Off, pm.Len);
    // In a module scanned for moved entries alone, the records are those its last scan wrote, whose
    // marks stand.
    if (pm.Flush && !mov_) {
        std::wstring& caller = rs.MRf_CalBuf;
        caller.assign(MRf_RefMdl).append(1, L'.').append(MRf_RefPrc);
        Upd_RIf_Dic(caller, 1);
    }
    if (!mov_) For_Ref(recs, [](std::wstring_view, std::wstring_view callee) { Upd_RIf_Dic(callee, 2); });
    Put(pm, rots);
    return true;
}

// A module scanned for moved entries alone has the statement text its last scan read, one procedure
// of it for each of that scan's: when every one is taken, in order, its text is not walked, and the
// fields are left as taking the last one leaves them (false). Else nothing is taken, and the text is
// to be walked (true).
bool Mdl_Scn::Tak_Mov_All() {
    if (!mov_) return true;
    // Only the procedures with a generic run or a record of a first Public entry are read (the others
    // keep their records, Reorder), when the records stand one after another over the whole text.
    const std::vector<Prc_Mem>& prc = memo_->Prc;
    const bool whole = memo_->Seq && !prc.empty() && size_t{prc.back().Off} + prc.back().Len == oldRef_.size();
    bool taken = whole;
    for (size_t a = 0; a < memo_->Act.size() && taken; ++a) {
        const Prc_Mem& pm = prc[memo_->Act[a]];
        if ((!pm.Run && (rs.MRf_MovAll || !pm.Fst)) || !Nam_Mov(pm)) continue;  // keeps its records (Reorder)
        // Each record's "#" stands where the procedure's first record has it (noted as it was written).
        const size_t rots = rot_.size(), cal = pm.Cal ? size_t{pm.Cal} : oldRef_.substr(pm.Off, pm.Len).find(L'#');
        taken = Reorder(pm, cal == npos ? 0 : cal);
        if (!taken) break;
        for (size_t k = rots; k < rot_.size(); ++k) rot_[k].B += pm.Off, rot_[k].M += pm.Off, rot_[k].E += pm.Off;
        for (const Mov_Ren& r : ren_) renAll_.push_back({pm.Off + r.At, r.Len, r.To});
        ren_.clear();
    }
    auto restart = [&] {  // the walk starts from nothing taken
        rs.MRf_PrcNew.clear();
        rs.MRf_RunNew.clear();
        rs.MRf_FstNew.clear();
        rs.MRf_ActNew.clear();
        seq_ = true;
        seqEnd_ = 0;
        rs.MRf_RefBuf.clear();
        rot_.clear();
        ren_.clear();
        renAll_.clear();
        lazy_ = true;
        held_ = 0;
        turned_ = renamed_ = patched_ = false;
        rs.MRf_RenCnt = std::min(rs.MRf_RenCnt, renBgn_);
        return true;
    };
    if (!taken) return restart();
    patched_ = true;
    // The last procedure line: a "#" that begins the text or a line; its name as the last scan
    // noted it, else read out of the text.
    if (memo_->LstOk) {
        lastKep_ = lastOk_ = true;
        MRf_MdlNam = MRf_RefMdl;
        MRf_MemNam = memo_->Lst;
        MRf_RefPrc = MRf_MemNam;
        return false;
    }
    Lod_RCd_Txt();
    const std::wstring_view t = text_;
    size_t last = npos;
    for (size_t at = t.rfind(L'#'); at != npos; at = at > 0 ? t.rfind(L'#', at - 1) : npos)
        if (at == 0 || t[at - 1] == L'\n') {
            last = at;
            break;
        }
    if (last == npos) return restart();
    const size_t cr = std::min(t.find(L'\r', last), t.size());
    MRf_MdlNam = MRf_RefMdl;
    MRf_MemNam = t.substr(last + 1, cr - last - 1);
    last_ = MRf_MemNam;
    lastOk_ = true;
    MRf_RefPrc = MRf_MemNam;
    return false;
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
            lastAt_ = at;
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
            if (lazy_) Copy();
            inPrc = true;
            scanned_ = true;
            Bgn_Prc(name);
            prcOff_ = rs.MRf_RefBuf.size();
            prcArg_ = rs.MRf_ArgHsh;
            rs.MRf_PrcGen = false;
            rs.MRf_RunCur.clear();
            continue;
        }
        if (!inPrc) continue;
        Chk_Ref_Inf(line, scn.Mrk, sep);
    }
    if (inPrc) Flush();
    if (lastAt_ != npos) {  // the name on the last procedure line, for the next scan
        const size_t cr = std::min(text.find(L'\r', lastAt_), text.size());
        last_.assign(text.substr(lastAt_ + 1, cr - lastAt_ - 1));
        lastOk_ = true;
    }
}

// The module's records stored in the reference texts (written where they stand when they only
// moved), its old text kept for the marking, and what its next scan may take of them noted.
// A module whose procedures all took their records (Tak_Mov_All): its text patched where it stands, or
// written anew with the renamed callees, and its procedures' places in it moved by what the renames
// before them added; its generic runs and records of first Public entries are numbered as they were.
void Mdl_Scn::Patch() {
    Ref_State::Mdl_Mem& kept = *own_;  // a patched module was scanned for moved entries alone
    if (renAll_.empty()) {
        if (!rot_.empty()) MRf_RefChg = true;
        const vb::Held_Chars text = MRf_RefTbl.Rewrite(MRf_RefMdl, refHsh);
        Rot_Txt(text.Data(), text.size(), rot_.data(), rot_.size());
    } else {
        // What the renames before a place add to it (they stand in order, in no generic run, so a move
        // of a run's records lies between two of them).
        // Each rename's place, and what it and those before add (its storage kept from module to module).
        static std::vector<std::pair<size_t, long>> add;
        add.clear();
        long sum = 0;
        for (const Mov_Ren& r : renAll_) add.emplace_back(r.At, sum += static_cast<long>(r.To->size()) - static_cast<long>(r.Len));
        auto shift = [&](size_t at) {
            const auto it = std::lower_bound(add.begin(), add.end(), at, [](const auto& a, size_t x) { return a.first < x; });
            return it == add.begin() ? 0L : std::prev(it)->second;
        };
        for (const Mov_Ren& r : renAll_) {
            const size_t bar = oldRef_.find(L'|', r.At);
            Ren_Rec(oldRef_.substr(r.At, bar - r.At), r.Len, *r.To);
        }
        // The marking counts the renamed records alone, unless the module's old text is kept for it
        // already: then it compares that with the new one.
        const bool marked = renKep_ = Put_Ren_Mrk(MRf_RefMdl, renBgn_);
        const size_t len = static_cast<size_t>(static_cast<long>(oldRef_.size()) + sum);
        // The new text: the old one's parts between the renamed callees, each followed by its new name.
        static std::vector<Ref_Tbl::Txt_Prt> parts;  // its storage kept from module to module
        parts.clear();
        size_t from = 0;
        for (const Mov_Ren& r : renAll_) {
            parts.push_back({from, r.At, *r.To});
            from = r.At + r.Len;
        }
        parts.push_back({from, oldRef_.size(), {}});
        if (marked && rot_.empty()) {
            // Written where it goes straight from the old text, which is not copied out first.
            MRf_RefChg = true;
            MRf_RefTbl.Renew(MRf_RefMdl, refHsh, parts, len);
        } else {
            std::wstring& buf = rs.MRf_RefBuf;
            buf.clear();
            buf.reserve(len);
            for (const Ref_Tbl::Txt_Prt& p : parts) buf.append(oldRef_.substr(p.B, p.E - p.B)).append(p.Add);
            for (Mov_Rot& m : rot_) {
                const long d = shift(m.B);
                m.B += d, m.M += d, m.E += d;
            }
            Rot_Txt(buf.data(), buf.size(), rot_.data(), rot_.size());
            if (!marked) Int::Kep_Ref_Old(MRf_RefMdl, oldRef_, std::wstring_view(buf));
            MRf_RefChg = true;
            MRf_RefTbl.Replace(buf, MRf_RefMdl);
        }
        // The procedures stand one after another (a patched module's records do): those before the
        // first rename keep their places, and from the first one behind the last rename on they move
        // by what every rename adds. Between, the renames before each are counted on from the last
        // one's, and one whose records hold none moves as a whole; one that holds some may name the
        // renamed callees' modules.
        uint32_t cee = 0;
        for (const Mov_Ren& r : renAll_) cee |= Cee_Bit(*r.To);
        const size_t first = add.front().first;
        auto at = std::partition_point(kept.Prc.begin(), kept.Prc.end(),
                                       [&](const Prc_Mem& pm) { return size_t{pm.Off} + pm.Len <= first; });
        for (size_t before = 0; at != kept.Prc.end() && before < add.size(); ++at) {
            Prc_Mem& pm = *at;
            while (before < add.size() && add[before].first < pm.Off) ++before;
            if (before == add.size() || add[before].first >= size_t{pm.Off} + pm.Len) {
                pm.Off = static_cast<uint32_t>(static_cast<long>(pm.Off) + (before == 0 ? 0L : add[before - 1].second));
                continue;
            }
            pm.Cee |= cee;
            const long base = static_cast<long>(pm.Off) + shift(pm.Off);
            if (pm.Fst && pm.Fst + size_t{kept.Fst[pm.Fst - 1]} <= kept.Fst.size()) {
                // Its records of first Public entries, by their places among its records.
                for (size_t j = pm.Fst, e = pm.Fst + size_t{kept.Fst[pm.Fst - 1]}; j < e; ++j) {
                    const size_t rec = pm.Off + kept.Fst[j] / 2;
                    kept.Fst[j] = static_cast<uint32_t>(2 * (static_cast<long>(rec) + shift(rec) - base)) + kept.Fst[j] % 2;
                }
            }
            // Its generic runs, where they begin and end (a rename behind a run's last record moves
            // its end but for the renamed record itself, which no run holds).
            if (pm.Run && pm.Run + Run_Per * size_t{kept.Run[pm.Run - 1]} <= kept.Run.size())
                for (size_t r = 0, n = kept.Run[pm.Run - 1]; r < n; ++r)
                    for (uint32_t* x = kept.Run.data() + pm.Run + Run_Per * r + 2, *y = x + 2; x != y; ++x) {
                        const size_t at = pm.Off + *x;
                        *x = static_cast<uint32_t>(static_cast<long>(at) + shift(at) - base);
                    }
            const size_t end = size_t{pm.Off} + pm.Len;
            pm.Off = static_cast<uint32_t>(static_cast<long>(pm.Off) + shift(pm.Off));
            pm.Len = static_cast<uint32_t>(static_cast<long>(end) + shift(end) - static_cast<long>(pm.Off));
        }
        for (; at != kept.Prc.end(); ++at) at->Off = static_cast<uint32_t>(static_cast<long>(at->Off) + sum);
    }
    kept.Gen = rs.MRf_IdxGen;
    kept.Fresh = true;
    if (!lastKep_) kept.Lst.swap(last_);
    kept.LstOk = lastOk_;
    if (inOld_) rs.MRf_RCdOld.erase(MRf_RefMdl);
}

void Mdl_Scn::Sto_Ref() {
    if (patched_) return Patch();
    if (lazy_ && held_ != oldRef_.size()) Copy();
    const std::wstring& now = rs.MRf_RefBuf;
    const auto old = MRf_RefTbl.Find(MRf_RefMdl, refHsh);
    // A module scanned for moved entries alone whose every procedure was taken holds the records it
    // held, some in another order: no mark changes, and the marking need not count them.
    const bool permuted = mov_ && !scanned_ && !renamed_ && old;
    // One whose records only changed their callees too: the marking counts those records alone.
    const bool renamed = renKep_ = mov_ && !scanned_ && renamed_ && old && Put_Ren_Mrk(MRf_RefMdl, renBgn_);
    if (!permuted && !renamed) Int::Kep_Ref_Old(MRf_RefMdl, old, std::wstring_view(now));
    if (permuted ? turned_ : !old || *old != now) MRf_RefChg = true;
    if (lazy_) {
        const vb::Held_Chars text = MRf_RefTbl.Rewrite(MRf_RefMdl, refHsh);
        Rot_Txt(text.Data(), text.size(), rot_.data(), rot_.size());
    } else if (old)
        MRf_RefTbl.Replace(now, MRf_RefMdl);
    else
        MRf_RefTbl.Add(now, MRf_RefMdl);
    Ref_State::Mdl_Mem& kept = own_ ? *own_ : rs.MRf_PrcMem[MRf_RefMdl];
    kept.Gen = rs.MRf_IdxGen;
    kept.Fresh = true;
    kept.Prc.assign(rs.MRf_PrcNew.begin(), rs.MRf_PrcNew.end());  // the scan's list keeps its storage
    kept.Run.assign(rs.MRf_RunNew.begin(), rs.MRf_RunNew.end());
    kept.Fst.assign(rs.MRf_FstNew.begin(), rs.MRf_FstNew.end());
    kept.Act.assign(rs.MRf_ActNew.begin(), rs.MRf_ActNew.end());
    kept.Seq = seq_;
    kept.Lst.swap(last_);
    kept.LstOk = lastOk_;
    if (inOld_) rs.MRf_RCdOld.erase(MRf_RefMdl);
}

}  // namespace

void Get_Ref_Lop(const Mdl_Ent* entry, bool again, size_t hash) try {
    if (MRf_CanFlg || !Lod_Ref_Mdl(entry, hash)) return;
    // A module whose lines the scan reads (beyond the header lines, read one by one) stays packed.
    static std::wstring lines;
    const auto cm = MRf_VBComp->CodeModule();
    const vbe::CodeModule::Reading reading(*cm, lines);
    Mdl_Scn scn;
    scn.Fnd_Old(again);
    if (scn.Tak_Mov_All()) {
        Lod_RCd_Txt();
        scn.Walk();
    }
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
        Chk_Loc_Dcl(s, MRf_RefMdl);
        return;
    }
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

    if ((mrk & Lin_IdxDot) && Has_Idx_Dot(s)) {
        Del_Mod_Idx_In(own());
        s = buf;  // moving the indexes shortens it
    }
    MRf_HitCol.clear();
    rs.MRf_GenHit.clear();

    // Words run between blanks, parentheses and commas outside literals (a quote opens one and the
    // next quote closes it). Most are too short to be a name, and go before they are hashed. The
    // line scan's bits cut them while the statement is the line's own text; a longer line, or a
    // statement changed, has its characters classed into such bits by the cut.
    static constexpr Lin_Sep none{};
    std::wstring_view word;
    // A named argument's value ("Helper value:=NamedOnly()") is read as the next word: where its memo
    // entry, made once a pass, says the word holds ":=".
    std::wstring_view value;
    for (Wrd_Cut cut(s, s.data() == statement.data() + 5 ? &sep : &none, minLen); !value.empty() || cut.Next(word);) {
        if (!value.empty()) {
            word = value;
            value = {};
        }
        const bool inner = word[0] != L'.';
        if (!inner) {
            word = Wth_Wrd(word);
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

        const size_t dot1 = mem.Dot;
        // A plain word that names no member never resolves, and so was never cached either.
        if (dot1 == npos && !Idx_Item(ent)) continue;
        const std::wstring_view first(word.data(), dot1 == npos ? word.size() : dot1);
        const bool mdlQul = dot1 != npos && Mdl_Qul(ent, first);
        if (dot1 != npos && !mdlQul && !InV_Qul(ent, first)) {
            // "Me" names the module itself: Me.Reset is read next as the module's own Reset.
            if (first == L"Me"sv && word.find(L'.', 3) == npos) value = Me_Wrd(word);
            continue;
        }

        if (Chk_RCa_Mem(mem, lin)) continue;

        const size_t hits = MRf_HitCol.size();
        Res_Wrd(ent, dot1, mdlQul, inner);
        if (MRf_HitCol.size() == hits && (dot1 == npos || mdlQul)) Cur_RCa(mem).Non = true;
    }
    if (!MRf_HitCol.empty()) Add_RCa_Tbl(lin);
    MRf_HitCol.clear();
    rs.MRf_GenHit.clear();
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
    // The entries the hits of one generic fallback add stand one after another: a generic run.
    const std::vector<std::pair<uint32_t, uint32_t>>& gen = rs.MRf_GenHit;
    size_t g = 0;
    uint32_t runAt = 0, runCnt = 0;
    auto end_run = [&] {
        if (runCnt >= 2) rs.MRf_RunCur.insert(rs.MRf_RunCur.end(), {In_Err_Prt() ? 1u : 0u, runAt, runCnt});
        runCnt = 0;
    };
    for (size_t i = 0; i < MRf_HitCol.size(); ++i) {
        for (; g < gen.size() && i >= gen[g].second; ++g) end_run();
        const Hit& hit = MRf_HitCol[i];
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
            found->Fbk |= hit.Fst ? Fbk_Fst : Fbk_Oth;
            continue;
        }
        if (g < gen.size() && i >= gen[g].first && runCnt++ == 0) runAt = static_cast<uint32_t>(tbl.Cnt);
        cached.push_back(static_cast<uint32_t>(tbl.Cnt));
        RCa_Ent& e = tbl.Push();
        e.Key.resize(len);  // written over at once: an entry used before keeps its room
        std::copy(hit.Nam.begin(), hit.Nam.end(), std::copy(hit.Mdl.begin(), hit.Mdl.end(), e.Key.data()) + 1);
        e.Key[hit.Mdl.size()] = L'.';
        e.Dot = static_cast<uint32_t>(dot);
        e.Hsh = h;  // 0 while the table has no slots: worked out when it is given them
        e.Fbk = hit.Fst ? Fbk_Fst : Fbk_Oth;
        Set_Fst_Lin(e, line);
        if (In_Err_Prt()) MRf_ErrFlg = true;
        if (!tbl.Slt.empty()) {
            if ((tbl.SltCnt + 1) * 2 > tbl.Slt.size()) Bld_RCa_Slt(tbl);
            else Put_RCa_Slt(tbl, h, tbl.Cnt - 1);
        }
    }
    end_run();
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Add_RCa_Tbl");
}

void Upd_Ref_Inf() try {
    std::wstring& caller = rs.MRf_CalBuf;
    caller.assign(MRf_RefMdl).append(1, L'.').append(MRf_RefPrc);
    Upd_RIf_Dic(caller, 1);
    // The records are written into room made for all of them at once: "%", the caller, "#", the
    // callee, its lines and the part's letter. The records of first Public entries are noted by their
    // places (MRf_FstCur, for Mdl_Scn::Flush).
    std::wstring& t = rs.MRf_RefBuf;
    size_t size = t.size();
    for (const RCa_Ent& e : MRf_RCaTbl) size += caller.size() + e.Key.size() + e.Lin.size() + 3;
    for (const RCa_Ent& e : MRf_RCaErr)
        if (!e.Lin.empty()) size += caller.size() + e.Key.size() + e.Lin.size() + 3;
    size_t at = t.size();
    t.resize(size);
    uint32_t cee = 0;
    auto write = [&](const RCa_Ent& e, wchar_t part) {
        cee |= Cee_Bit(std::wstring_view(e.Key.data(), e.Dot <= e.Key.size() ? e.Dot : 0));  // the callee's module
        if (e.Fbk & Fbk_Fst) rs.MRf_FstCur.push_back(static_cast<uint32_t>(2 * at + ((e.Fbk & Fbk_Oth) ? 1 : 0)));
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
    rs.MRf_CeeCur = cee;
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
