// Reference pass: the member index it resolves words against (MRf_MemIdx), built from a key with one
// part per module and kept from pass to pass; when only the modules read again moved, the kept index
// with their entries moved.
#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"
#include "analysis/Mod_Ref_Ref.h"
#include "platform/win32/Win_Msg.h"
#include "runtime/Simd.h"

#if VB_SIMD(AVX2)
#include <immintrin.h>
#endif

namespace Mod_Ref {

using namespace std::literals;

namespace {

#if VB_SIMD(AVX2)
// Mov_Dwn's steps of thirty-two characters, where the processor has AVX2: how many characters are left.
[[gnu::target("avx2")]] size_t Mov_Dwn_32(wchar_t*& d, const wchar_t*& s, size_t n) {
    for (; n >= 32; n -= 32, d += 32, s += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 8));
        const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 16));
        const __m256i e = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 24));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), a);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + 8), b);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + 16), c);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + 24), e);
    }
    return n;
}
#endif

// The n characters at s moved down to d (d before s): a block of characters a step where the processor
// can, each step reading its characters before it writes any (what it writes over lies before what it
// reads). The library's move of a long text is the processor's string instruction, which instruction
// counts see a byte at a time, and an item of a name that every copy of a class defines is long.
wchar_t* Mov_Dwn(wchar_t* d, const wchar_t* s, size_t n) {
    static_assert(sizeof(wchar_t) == 4);
#if VB_SIMD(AVX2)
    if (vb::Use_Avx2()) n = Mov_Dwn_32(d, s, n);
#endif
#if VB_SIMD(SSE2)
    for (; n >= 16; n -= 16, d += 16, s += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 8));
        const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 12));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4), b);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8), c);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 12), e);
    }
#endif
    for (; n > 0; --n) *d++ = *s++;
    return d;
}

// The name and the scope of a member record (its first and fourth fields), read without going
// through the fields after them; Has_Scp is false for a record of fewer fields.
struct Mem_NmS {
    std::wstring_view Nam, Scp;
    bool Has_Scp = false;
};
Mem_NmS Mem_NmS_Of(std::wstring_view rec) {
    // The first fields are short: a loop here reaches their ends sooner than a library search, four
    // characters a step where the processor can.
    const wchar_t* const b = rec.data();
    const wchar_t* const e = b + rec.size();
    auto tab_from = [e](const wchar_t* p) {
#if VB_SIMD(SSE2)
        static_assert(sizeof(wchar_t) == 4);
        const __m128i tab = _mm_set1_epi32(L'\t');
        for (; e - p >= 4; p += 4)
            if (const int m = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), tab))))
                return p + __builtin_ctz(static_cast<unsigned>(m));
#endif
        while (p != e && *p != L'\t') ++p;
        return p;
    };
    Mem_NmS out;
    const wchar_t* tab = tab_from(b);
    out.Nam = {b, static_cast<size_t>(tab - b)};
    for (int i = 1; i < 3 && tab != e; ++i) tab = tab_from(tab + 1);
    if (tab == e) return out;
    out.Scp = {tab + 1, static_cast<size_t>(tab_from(tab + 1) - tab - 1)};
    out.Has_Scp = true;
    return out;
}

// Whether a module's name is `name` (a name holds no tab): its record read no further than that.
bool Mdl_Nam_Is(const Mdl_Ent& e, const std::wstring& name) {
    const size_t n = name.size();
    const std::wstring_view rec(e.Mdl);
    return rec.size() >= n && (rec.size() == n || rec[n] == L'\t') && rec.compare(0, n, name) == 0;
}

// The hash a kept part is found by: its module's name's, as spelt.
size_t Prt_Hsh(std::wstring_view name) { return std::hash<std::wstring_view>{}(name); }
// The module a part of the key is of: its first field.
std::wstring_view Prt_Nam(std::wstring_view part) { return part.substr(0, part.find(L'\t')); }
// The kept parts sorted by their hashes.
void Srt_Kep_Prt() {
    std::sort(MRf_IdxSet.begin(), MRf_IdxSet.end(), [](const Ref_State::Kep_Prt& a, const Ref_State::Kep_Prt& b) { return a.Hsh < b.Hsh; });
}
// The place among the kept parts of module `name`'s, besides those `taken` (none: null), or npos;
// `same` tells that its text is `now`, else the text is read out into `buf`.
size_t Fnd_Kep_Prt(std::wstring_view name, std::wstring_view now, std::wstring& buf, bool& same,
                   const std::vector<char>* taken = nullptr) {
    const size_t h = Prt_Hsh(name);
    auto at = std::lower_bound(MRf_IdxSet.begin(), MRf_IdxSet.end(), h, [](const Ref_State::Kep_Prt& p, size_t v) { return p.Hsh < v; });
    for (; at != MRf_IdxSet.end() && at->Hsh == h; ++at) {
        const size_t i = static_cast<size_t>(at - MRf_IdxSet.begin());
        if (taken && (*taken)[i]) continue;
        if ((same = !now.empty() && at->Txt == now)) return i;
        at->Txt.Text_Into(buf);
        if (Prt_Nam(buf) == name) return i;
    }
    same = false;
    return npos;
}

// Where the modules the definition pass read again begin in the table, when the table holds the
// kept key's modules (`order`, as many) in their order but for those, which it moved to its end;
// the table's size when the modules stand otherwise. The first `same` modules are known to stand
// as they stood. `at` receives where those modules stand in `order`.
size_t Mov_Tal(const std::vector<std::wstring>& order, size_t same, std::vector<size_t>& at) {
    const size_t count = order.size();
    size_t j = same, m = same;
    std::vector<std::wstring_view> left;  // the kept key's modules read again
    at.clear();
    auto leave = [&] {
        left.push_back(order[j]);
        at.push_back(j);
    };
    for (; m < count; ++m) {
        const std::wstring_view name = Mdl_Nam_Of(MRf_MdlTbl.Item(static_cast<long>(m) + 1));
        for (; j < count && order[j] != name && MRf_ChgMdl.Exists(order[j]); ++j) leave();
        if (j == count || order[j] != name) break;
        ++j;
    }
    for (; j < count; ++j) {
        if (!MRf_ChgMdl.Exists(order[j])) return count;
        leave();
    }
    if (m == count || left.size() != count - m) return count;
    std::vector<std::wstring_view> moved;
    for (size_t k = m; k < count; ++k) moved.push_back(Mdl_Nam_Of(MRf_MdlTbl.Item(static_cast<long>(k) + 1)));
    std::sort(left.begin(), left.end());
    std::sort(moved.begin(), moved.end());
    return left == moved ? m : count;
}

// The entry item[at, end) moved behind the others of its item, `end` being the "|" after it: "a|E|b"
// becomes "a|b|E" (`buf` holds the entry meanwhile).
void Mov_Ent_End(std::wstring& item, size_t at, size_t end, std::wstring& buf) {
    buf.assign(item, at, end - at);
    wchar_t* d = Mov_Dwn(item.data() + at, item.data() + end + 1, item.size() - end - 1);
    *d++ = L'|';
    std::copy(buf.begin(), buf.end(), d);
}

// Whether a Public entry stands among "|"-separated member-index entries.
bool Has_Pub_Ent(std::wstring_view entries) {
    bool pub = false;
    For_Idx(entries, [&](const Idx_Ent& e) { return pub = e.Scp == L"1"sv; });
    return pub;
}

// Module `mdl`'s entry in the item of `name`, a Public one, moved behind the item's other Public
// entries, as building the index in table order puts it when the module stands last: 1 when it moved,
// 0 when it stood so, -1 when the item lacks the module's entry.
[[gnu::always_inline]] inline long Mov_Pub_Ent(std::wstring_view name, std::wstring_view mdl) {
    std::wstring* item = MRf_MemIdx.Find(name);
    if (!item) return -1;
    size_t at = 0;
    for (;;) {
        // The entry's tab and the name's last character first: most entries are another module's,
        // which they tell apart without a comparison of the whole name.
        const size_t tab = at + mdl.size();
        if (tab < item->size() && (*item)[tab] == L'\t' && (mdl.empty() || (*item)[tab - 1] == mdl.back()) &&
            item->compare(at, mdl.size(), mdl) == 0)
            break;
        at = item->find(L'|', at);
        if (at == npos) return -1;
        ++at;
    }
    const size_t end = item->find(L'|', at);
    // The last entry already, or none Public behind it: the Public entries stand in order.
    if (end == npos || !Has_Pub_Ent(std::wstring_view(*item).substr(end + 1))) return 0;
    Mov_Ent_End(*item, at, end, rs.MRf_IdxBuf);
    Mov_Look(*item, at, end - at);  // its look, if kept, follows the entry
    return 1;
}

// A module's Public entries moved behind the other Public entries of their items: how many moved, or
// -1 when an item lacks the module's entry.
long Mov_Mdl_Ent(const Mdl_Ent& e, std::vector<uint32_t>* names = nullptr) {
    long shifted = 0;
    const std::wstring_view mdl = Mdl_Nam_Of(e);
    for (const std::wstring& rec : e.Mem) {
        // Only the order of the Public entries decides where a name goes (a module's own member and a
        // qualified name are found wherever they stand): the others stay where they are.
        const Mem_NmS nms = Mem_NmS_Of(rec);
        if (nms.Scp != L"1"sv) continue;
        const long moved = Mov_Pub_Ent(nms.Nam, mdl);
        if (moved < 0) return -1;
        if (moved > 0 && names) Nam_Wrd(nms.Nam, *names);
        shifted += moved;
    }
    return shifted;
}

// The length of a member's name as a word names it (a property's without its accessor, which goes
// into the property names, Ref_State::MRf_PrpNms).
long Idx_Nam_Len(std::wstring_view name) {
    const unsigned acc = Prp_Acc(name);
    const size_t len = acc ? name.size() - 5 : name.size();
    if (acc) rs.MRf_PrpNms.Get_Or_Add(name.substr(0, len), [] { return 0u; }) |= acc;
    std::vector<long>& cnt = rs.MRf_LenCnt;
    if (cnt.size() <= len) cnt.resize(len + 1);
    ++cnt[len];
    return static_cast<long>(len);
}

// The shortest and the longest name the index's members have (MRf_LenCnt).
void Set_Len_Rng() {
    const std::vector<long>& cnt = rs.MRf_LenCnt;
    MRf_IdxMin = 9999;
    MRf_IdxMax = 0;
    for (size_t n = 0; n < cnt.size(); ++n)
        if (cnt[n] > 0) {
            MRf_IdxMin = std::min(MRf_IdxMin, static_cast<long>(n));
            MRf_IdxMax = static_cast<long>(n);
        }
}

// An entry "module TAB kind TAB scope" added behind the others of the name's item after a "|"; the
// names compare as identifiers, and a module that spells one otherwise than the item's key adds "TAB
// name". True when the item is new.
bool Add_Idx_Ent(std::wstring_view module, std::wstring_view kind, std::wstring_view name, std::wstring_view scope) {
    const auto at = MRf_MemIdx.Place_Or_Add(name, MRf_MemIdx.Hash_Of(name), [] { return std::wstring(); });
    std::wstring& item = MRf_MemIdx.At_Place(at);
    const bool added = item.empty();
    if (!added) item += L'|';
    item.append(module).append(1, L'\t').append(kind).append(1, L'\t').append(scope);
    if (const std::wstring_view key = MRf_MemIdx.Key_At(at); key != name) item.append(1, L'\t').append(name);
    const long len = Idx_Nam_Len(name);
    if (len < MRf_IdxMin) MRf_IdxMin = len;
    if (len > MRf_IdxMax) MRf_IdxMax = len;
    return added;
}

// Module `mdl`'s entries taken out of the item of `name`, which goes when none is left: 1 then, else
// 0 (-1 when there is no such item). The item's kept look goes with what it saw.
int Cut_Idx_Ent(std::wstring_view name, std::wstring_view mdl) {
    std::wstring* item = MRf_MemIdx.Find(name);
    if (!item) return -1;
    std::wstring& kept = rs.MRf_IdxBuf;
    kept.clear();
    For_Idx(*item, [&](const Idx_Ent& e) {
        if (e.Mdl != mdl) {
            if (!kept.empty()) kept += L'|';
            // The entry's text: from its module to its end.
            const wchar_t* const from = e.Mdl.data();
            const wchar_t* const to = (e.Nam.empty() ? e.Scp : e.Nam).data() + (e.Nam.empty() ? e.Scp : e.Nam).size();
            kept.append(from, static_cast<size_t>(to - from));
        }
        return false;
    });
    rs.MRf_LookKep.erase(item);
    if (kept.empty()) {
        MRf_MemIdx.Remove(name);
        return 1;
    }
    item->swap(kept);
    return 0;
}

// A module's part of the key: its name and kind, its members' names and scopes, its object variables.
// It stays as it was while the module is not read again. It is appended to `out`; with `note`, where
// it holds the names, kinds and scopes is noted there (Idx_Bld::Mdls, Mems).
void Bld_Prt(const Mdl_Ent& e, std::wstring& out, Idx_Bld* note = nullptr) {
    using At = Idx_Bld::Txt_At;
    auto at = [&](size_t from) { return At{static_cast<uint32_t>(from), static_cast<uint32_t>(out.size() - from)}; };
    Set_Mdl_Inf(e.Mdl);
    const size_t nam = out.size();
    out.append(MRf_MdlNam);
    const At namAt = at(nam);
    out += L'\t';
    const size_t knd = out.size();
    out.append(MRf_MdlKnd);
    const At kndAt = at(knd);
    out += L'\n';
    for (const std::wstring& rec : e.Mem) {
        const Mem_NmS m = Mem_NmS_Of(rec);
        out += L'\r';
        const size_t mem = out.size();
        out.append(m.Nam);
        const At memAt = at(mem);
        At scpAt{static_cast<uint32_t>(out.size()), 0};
        if (m.Has_Scp) {
            out += L'\t';
            const size_t scp = out.size();
            out.append(m.Scp);
            scpAt = at(scp);
        }
        if (note) note->Mems.push_back({memAt, scpAt});
    }
    if (note) note->Mdls.push_back({namAt, kndAt, note->Mems.size()});
    for (const std::wstring& rec : e.InV) {
        out += L'\v';
        out.append(rec);
    }
}

// The part of a module read again, or of every module once the store was replaced, built onto the end
// of `out` and kept; true when it is not the same as before.
// With `old`, a part renewed is noted there with the part it had.
std::pair<bool, const Cod_Txt*> Rnw_Prt(const Mdl_Ent& e, std::wstring& out, Idx_Bld* note = nullptr,
                                        std::vector<Idx_Bld::Old_Prt>* old = nullptr) {
    const size_t from = out.size();
    Bld_Prt(e, out, note);
    const std::wstring_view part = std::wstring_view(out).substr(from);
    auto [at, added] = MRf_IdxPrt.try_emplace(MRf_MdlNam);
    const bool renewed = added || !(at->second == part);
    if (renewed) {
        if (old) old->push_back({MRf_MdlNam, std::move(at->second), !added});
        at->second = part;
    }
    return std::pair{renewed, &at->second};
}

// Chk_Idx_Ord when the definition pass read one module again, `name`, which it took out of the table
// and added back at its end, and changed the table in nothing else: the table is the kept order with
// that module, which stood at `at`, moved to its end. Messages are pumped as for a walk over every
// module.
bool Chk_One_Mov(Idx_Bld& b, const std::wstring& name, size_t at) {
    const size_t count = b.Count;
    for (size_t m = 0; m < count; m += Msg_Pmp) {
        win32::DoEvents();
        if (MRf_CanFlg) return false;
    }
    if (MRf_CanFlg) return false;
    b.Tail = count;
    if (at + 1 == count) {  // it stood last already
        b.First = count;
        return true;
    }
    b.Same = false;
    b.First = at;
    // The modules behind it moved up by one and stand as before; it alone is read again, or the
    // modules do not stand as the kept order with those read again at the end has them.
    b.Left.assign(1, at);
    if (MRf_ChgMdl.Exists(name)) b.Tail = count - 1;
    return true;
}

}  // namespace

namespace Int {

void Tbl_Out(std::wstring_view module) {
    if (!rs.MRf_TblOut.empty()) rs.MRf_TblOk = false;  // one taken out before was not added back
    rs.MRf_TblOut.assign(module);
}

void Tbl_In(std::wstring_view module) {
    if (rs.MRf_TblOut != module) rs.MRf_TblOk = false;  // a module that was not in the table
    rs.MRf_TblOut.clear();
    rs.MRf_TblMov.emplace_back(module);
}

void Tbl_Chg() { rs.MRf_TblOk = false; }

void Set_Idx_Lod(bool whole) {
    // Each module's part, kept as a pass that built every part keeps them; the kept index, of no pass
    // over this store, is not used again.
    rs.MRf_IdxOk = false;
    rs.MRf_IdxOrd.clear();
    MRf_IdxPrt.clear();
    std::wstring all;
    std::vector<std::pair<size_t, size_t>> at;
    at.reserve(static_cast<size_t>(MRf_MdlTbl.Count()));
    for (const Mdl_Ent& e : MRf_MdlTbl) {
        const size_t from = all.size();
        Bld_Prt(e, all);
        at.emplace_back(from, all.size() - from);
    }
    auto view = [&](const std::pair<size_t, size_t>& p) { return std::wstring_view(all).substr(p.first, p.second); };
    for (const auto& p : at) {
        const std::wstring_view part = view(p);
        MRf_IdxPrt.insert_or_assign(std::wstring(part.substr(0, part.find(L'\t'))), Cod_Txt(part));
    }
    MRf_IdxSet.clear();
    MRf_IdxSet.reserve(at.size());
    for (const auto& p : at) MRf_IdxSet.push_back({Prt_Hsh(Prt_Nam(view(p))), Cod_Txt(view(p))});
    Srt_Kep_Prt();
    // A module left out may be gone or come back as another: what words resolve to is not known, and
    // the next check runs the reference pass (MRf_DelPnd), which then scans every module.
    if (!whole) {
        MRf_IdxSet.clear();
        MRf_DelPnd = true;
    }
}

}  // namespace Int

// The member index is built from a key with one part per module (its name and kind, its members'
// names and scopes, its object variables). The key is the same as the last completed pass's when the
// modules stand in the same order and no module read again has a different part; only then is the
// kept index used again.
bool Chk_Idx_Ord(Idx_Bld& b) {
    b.KeptOk = rs.MRf_IdxOk;
    rs.MRf_IdxOk = false;
    const std::vector<std::wstring>& order = rs.MRf_IdxOrd;
    const size_t count = b.Count = static_cast<size_t>(MRf_MdlTbl.Count());
    b.Same = b.KeptOk && order.size() == count;
    // The table's changes since then, looked at once: this order stands as the table does when the
    // pass ends, or is not kept.
    const bool logged = rs.MRf_TblOk && rs.MRf_TblOut.empty();
    std::vector<std::wstring> moved = std::move(rs.MRf_TblMov);
    rs.MRf_TblMov.clear();
    rs.MRf_TblOut.clear();
    rs.MRf_TblOk = true;
    if (b.Same && logged && moved.size() == 1 && Mdl_Nam_Is(MRf_MdlTbl.Item(static_cast<long>(count)), moved[0])) {
        const size_t at = static_cast<size_t>(std::find(order.begin(), order.end(), moved[0]) - order.begin());
        if (at < count) return Chk_One_Mov(b, moved[0], at);
    }
    size_t m = 0;
    for (const Mdl_Ent& e : MRf_MdlTbl) {
        if (m % Msg_Pmp == 0) win32::DoEvents();
        if (MRf_CanFlg) return false;
        if (!b.Same || !Mdl_Nam_Is(e, order[m])) break;
        b.First = ++m;
    }
    b.Same = b.Same && m == count;
    // The modules after the first that stands elsewhere are not compared: messages pumped as for them.
    for (++m; m < count; ++m) {
        if (m % Msg_Pmp != 0) continue;
        win32::DoEvents();
        if (MRf_CanFlg) return false;
    }
    // The definition pass moves every module it reads again to the table's end: the kept key's
    // modules then stand as before but for those, which follow in the order they were read.
    b.Tail = count;
    if (!b.Same && b.KeptOk && order.size() == count) b.Tail = Mov_Tal(order, b.First, b.Left);
    return true;
}

void Upd_Idx_Prt(Idx_Bld& b) {
    if (rs.MRf_PrtOld) {
        // Every part is built here: they are kept joined for the comparison below, in room for a
        // name and scope of about thirty characters a member.
        b.Parts.reserve(b.Count);
        size_t room = 0;
        for (const Mdl_Ent& e : MRf_MdlTbl) room += 64 + 32 * static_cast<size_t>(e.Mem.Count());
        b.All.reserve(room);
        b.Mdls.clear();
        b.Mems.clear();
        b.Mdls.reserve(b.Count);
        size_t members = 0;
        for (const Mdl_Ent& e : MRf_MdlTbl) members += static_cast<size_t>(e.Mem.Count());
        b.Mems.reserve(members);
        for (const Mdl_Ent& e : MRf_MdlTbl) {
            const size_t from = b.All.size();
            const auto [renewed, txt] = Rnw_Prt(e, b.All, &b);
            if (renewed) b.Changed = true;
            b.Parts.push_back({from, b.All.size() - from, txt});
        }
    } else {
        std::wstring& part = rs.MRf_PrtBuf;
        for (const std::wstring& name : MRf_ChgMdl) {
            const Mdl_Ent* e = MRf_MdlTbl.Find(name);
            if (!e) continue;
            part.clear();
            if (Rnw_Prt(*e, part, nullptr, &b.Old).first) b.Changed = true;
        }
    }
    if (b.Changed) b.Same = false;
    rs.MRf_PrtOld = false;
}

namespace {

// A module's place in the table (0 for the first), or the table's size when it is not there.
size_t Mdl_Pos(std::wstring_view name) {
    const vb::List_Core::Node* node = MRf_MdlTbl.Find_Node(name, MRf_MdlTbl.Key_Hash(name));
    return node ? static_cast<size_t>(MRf_MdlTbl.Index_Of(*node) - 1) : static_cast<size_t>(MRf_MdlTbl.Count());
}

// Where the patch of the kept index begins: the modules read again whose part changed stand from there
// on, and so does every module that moved; the table's size when the kept index cannot be patched (a
// module came or went, the kept order is not the table's, or every part was built anew).
size_t Pat_Tail(Idx_Bld& b) {
    const size_t count = b.Count;
    if (!b.KeptOk || count == 0 || rs.MRf_IdxOrd.size() != count || b.Old.empty()) return count;
    size_t tail = b.Tail;
    if (tail == count) {
        // The modules stand as they stood: those read again stood last already.
        if (b.First != count) return count;
        for (const Idx_Bld::Old_Prt& o : b.Old) tail = std::min(tail, Mdl_Pos(o.Nam));
        b.First = tail;
        b.Left.clear();
        for (size_t j = tail; j < count; ++j) b.Left.push_back(j);
    }
    for (const Idx_Bld::Old_Prt& o : b.Old)
        if (!o.Had || Mdl_Pos(o.Nam) < tail || Mdl_Pos(o.Nam) >= count) return count;
    return tail;
}

// A module read again whose part changed (`had`, the part it had): the entries of the names whose
// scopes it holds otherwise (a name that came, went, changed its scope or its spelling) taken out of
// their items and added behind the others, as building the index in table order puts them when the
// module stands last; where it stood last already (`last`) the entries of the other names stay, else
// their Public ones move behind (Mov_Pub_Ent; the names of those that moved go to `names`). The
// lengths and the properties' accessors follow; the kept look of an item whose entries changed goes.
// `keys` is set when an item came or went (the items may have moved). -1 when the index lacks an entry.
long Rnw_Mdl_Ent(const Mdl_Ent& e, const Cod_Txt& had, bool last, bool& keys, std::vector<uint32_t>& names) {
    const std::wstring_view mdl = Mdl_Nam_Of(e);
    had.Text_Into(rs.MRf_PrtBuf);
    const std::wstring_view old(rs.MRf_PrtBuf);
    // Each member's name and scope, as it had them and as it has them, sorted by name.
    using Mem = std::pair<std::wstring_view, std::wstring_view>;
    std::vector<Mem> was, now;
    for (size_t at = old.find(L'\r'); at != npos;) {
        const size_t next = old.find_first_of(L"\r\v", at + 1);
        const std::wstring_view item = old.substr(at + 1, (next == npos ? old.size() : next) - at - 1);
        const size_t tab = item.find(L'\t');
        was.emplace_back(item.substr(0, tab), tab == npos ? std::wstring_view() : item.substr(tab + 1));
        at = next == npos || old[next] == L'\v' ? npos : next;
    }
    for (const std::wstring& rec : e.Mem) {
        const Mem_NmS m = Mem_NmS_Of(rec);
        now.emplace_back(m.Nam, m.Scp);
    }
    // By name as the index compares names (as identifiers: the spellings of one name share its item,
    // and change together), then as spelt, then by scope.
    auto fold_less = [](std::wstring_view x, std::wstring_view y) {
        const size_t n = std::min(x.size(), y.size());
        for (size_t k = 0; k < n; ++k)
            if (const wchar_t cx = vb::Lower_Ascii(x[k]), cy = vb::Lower_Ascii(y[k]); cx != cy) return cx < cy;
        return x.size() < y.size();
    };
    auto less = [&](const Mem& x, const Mem& y) {
        if (fold_less(x.first, y.first)) return true;
        if (fold_less(y.first, x.first)) return false;
        return x < y;
    };
    std::sort(was.begin(), was.end(), less);
    std::sort(now.begin(), now.end(), less);
    Set_Mdl_Inf(e.Mdl);
    long shifted = 0;
    auto len_of = [](std::wstring_view name) { return Prp_Acc(name) ? name.size() - 5 : name.size(); };
    // The names that changed: first all their entries taken out (two spellings of one name share an
    // item), then the new ones added.
    std::vector<std::pair<size_t, size_t>> gone, came;  // ranges of `was` and of `now`
    size_t i = 0, j = 0;
    while (i < was.size() || j < now.size()) {
        // The next name, and its scopes as it had them and as it has them.
        const std::wstring_view name =
            j == now.size() || (i < was.size() && fold_less(was[i].first, now[j].first)) ? was[i].first : now[j].first;
        const size_t i0 = i, j0 = j;
        while (i < was.size() && vb::Eq_Idn(was[i].first, name)) ++i;
        while (j < now.size() && vb::Eq_Idn(now[j].first, name)) ++j;
        const bool same = i - i0 == j - j0 && std::equal(was.begin() + i0, was.begin() + i, now.begin() + j0);
        if (!same) {
            if (i > i0) gone.emplace_back(i0, i);
            if (j > j0) came.emplace_back(j0, j);
            continue;
        }
        if (last) continue;
        for (size_t k = j0; k < j; ++k) {
            if (now[k].second != L"1"sv) continue;
            const long moved = Mov_Pub_Ent(now[k].first, mdl);
            if (moved < 0) return -1;
            if (moved > 0) Nam_Wrd(now[k].first, names);
            shifted += moved;
        }
    }
    for (const auto& [i0, i1] : gone) {
        if (Cut_Idx_Ent(was[i0].first, mdl) > 0) keys = true;  // every spelling's entry
        for (size_t k = i0; k < i1; ++k)
            if (const size_t len = len_of(was[k].first); len < rs.MRf_LenCnt.size() && rs.MRf_LenCnt[len] > 0) --rs.MRf_LenCnt[len];
    }
    for (const auto& [j0, j1] : came)
        for (size_t k = j0; k < j1; ++k) {
            if (Add_Idx_Ent(MRf_MdlNam, MRf_MdlKnd, now[k].first, now[k].second)) keys = true;
            else rs.MRf_LookKep.erase(MRf_MemIdx.Find(now[k].first));
        }
    // The accessors of the properties it had, as the items left say.
    for (const auto& [i0, i1] : gone) {
        const std::wstring_view name = was[i0].first;  // its spellings share their accessors
        if (!Prp_Acc(name)) continue;
        const std::wstring_view base = Prp_Bas(name);
        unsigned bits = 0;
        std::wstring& key = rs.MRf_PrpBuf;
        for (const auto& [acc, bit] : {std::pair{L"(Get)", Prp_Get}, std::pair{L"(Let)", Prp_Let}, std::pair{L"(Set)", Prp_Set}}) {
            key.assign(base).append(acc);
            if (MRf_MemIdx.Find(key)) bits |= bit;
        }
        if (bits) rs.MRf_PrpNms.Get_Or_Add(base, [] { return 0u; }) = bits;
        else if (rs.MRf_PrpNms.Find(base)) rs.MRf_PrpNms.Remove(base);
    }
    return shifted;
}

// The kept order: the other modules move up over those read again, which follow in the table's order.
[[gnu::noinline]] void Mov_Ord(std::vector<std::wstring>& order, const Idx_Bld& b, size_t tail) {
    const size_t count = b.Count;
    size_t to = b.First;
    for (size_t j = b.First, k = 0; j < count; ++j) {
        if (k < b.Left.size() && b.Left[k] == j) {
            ++k;
            continue;
        }
        if (to != j) order[to] = std::move(order[j]);
        ++to;
    }
    for (size_t m = tail; m < count; ++m) order[m] = Mdl_Nam_Of(MRf_MdlTbl.Item(static_cast<long>(m) + 1));
}

}  // namespace

void Mov_Kep_Idx(Idx_Bld& b) {
    // Only moved, with no part changed: the kept index holds every entry, and each moved module's
    // entries go to the end of their items, as building the index in table order puts them. With the
    // parts of some of the modules read again changed (a name came, went or changed its scope): their
    // entries renewed in the kept index, and the names that differ noted for the scan (MRf_ChgWrd).
    b.Moved = false;
    if (b.Same) return;
    const size_t count = b.Count;
    const bool same = b.Changed && b.Tail == count;
    const size_t tail = b.Changed ? Pat_Tail(b) : b.Tail;
    if (tail >= count) return;
    // The modules read again, each of whose parts changed, stood last already, in the order they
    // stand now: the entries of their names that did not change stand where the index puts them.
    const bool last = same && count - tail == b.Old.size();
    std::vector<std::wstring>& order = rs.MRf_IdxOrd;
    MRf_MemIdx = std::move(MRf_IdxKep);
    const void* const storage = MRf_MemIdx.Storage();
    long shifted = 0;
    bool keys = false;
    std::vector<uint32_t> moved_names;  // of the Public entries that moved behind others (a patch's)
    for (size_t m = tail; m < count && shifted >= 0; ++m) {
        const Mdl_Ent& e = MRf_MdlTbl.Item(static_cast<long>(m) + 1);
        const std::wstring_view name = Mdl_Nam_Of(e);
        const auto o = std::find_if(b.Old.begin(), b.Old.end(), [&](const Idx_Bld::Old_Prt& p) { return p.Nam == name; });
        const long moved = o == b.Old.end() ? (last ? 0 : Mov_Mdl_Ent(e, b.Changed ? &moved_names : nullptr))
                                            : Rnw_Mdl_Ent(e, o->Txt, last, keys, moved_names);
        shifted = moved < 0 ? -1 : shifted + moved;
    }
    b.Moved = shifted >= 0;
    if (!b.Moved) {
        MRf_MemIdx.RemoveAll();
        return;
    }
    Mov_Ord(order, b, tail);
    b.Same = true;
    if (b.Changed) {
        // Items that came or went may have moved the others: no kept look holds then.
        if (keys && MRf_MemIdx.Storage() != storage) rs.MRf_LookKep.clear();
        Set_Len_Rng();
        std::vector<uint32_t>& words = rs.MRf_ChgWrd;
        for (const Idx_Bld::Old_Prt& o : b.Old) {
            const Cod_Txt& now = MRf_IdxPrt.at(o.Nam);
            now.Text_Into(rs.MRf_PrtBuf);
            std::wstring had = o.Txt.Text();
            Prt_Wrd(had, rs.MRf_PrtBuf, words);
            bool same = false;
            if (const size_t k = Fnd_Kep_Prt(o.Nam, {}, had, same); k != npos) {
                MRf_IdxSet[k].Txt = now;
            } else {
                MRf_IdxSet.push_back({Prt_Hsh(o.Nam), now});
                Srt_Kep_Prt();
            }
        }
        std::sort(words.begin(), words.end());
        words.erase(std::unique(words.begin(), words.end()), words.end());
        b.Wide = true;
        const unsigned long was = rs.MRf_IdxGen++;
        rs.MRf_GenPrv = 0;
        rs.MRf_MovMdl.clear();
        // A procedure that writes none of the names that changed, nor of those whose Public entries
        // moved behind others, resolves as it did.
        moved_names.insert(moved_names.end(), words.begin(), words.end());
        std::sort(moved_names.begin(), moved_names.end());
        moved_names.erase(std::unique(moved_names.begin(), moved_names.end()), moved_names.end());
        std::vector<Ref_State::Wrd_Gen>& log = rs.MRf_WrdLog;
        if (log.size() >= 16) log.erase(log.begin());
        log.push_back({was, rs.MRf_IdxGen, std::move(moved_names)});
    } else if (shifted > 0) {
        rs.MRf_GenPrv = count - tail == 1 ? rs.MRf_IdxGen : 0;
        rs.MRf_MovMdl.assign(count - tail == 1 ? std::wstring_view(order[tail]) : std::wstring_view());
        ++rs.MRf_IdxGen;
    }
}

void Chk_Idx_Wid(Idx_Bld& b) {
    // What any module's words may resolve to changed (a member, module or object variable came, went
    // or changed its scope): every module with statement text is scanned again, so that no text keeps
    // a call of what is gone or misses one of what is new. The order of the modules alone changes
    // nothing here.
    if (b.Same || b.Moved) return;
    const size_t count = b.Count;
    std::vector<std::wstring>& order = rs.MRf_IdxOrd;
    std::vector<Idx_Prt>& parts = b.Parts;
    std::wstring& all = b.All;
    order.clear();
    for (const Mdl_Ent& e : MRf_MdlTbl) order.emplace_back(Mdl_Nam_Of(e));
    if (parts.size() != count) {
        // The parts read back one after another into one text, then viewed there.
        b.Mdls.clear();
        b.Mems.clear();
        parts.clear();
        parts.reserve(count);
        all.clear();
        for (size_t m = 0; m < count; ++m) {
            const size_t from = all.size();
            auto [at, added] = MRf_IdxPrt.try_emplace(order[m]);
            if (added) {
                const Mdl_Ent& e = MRf_MdlTbl.Item(static_cast<long>(m) + 1);
                Bld_Prt(e, all);
                at->second = std::wstring_view(all).substr(from);
            } else {
                at->second.Text_Into(rs.MRf_PrtBuf);
                all += rs.MRf_PrtBuf;
            }
            parts.push_back({from, all.size() - from, &at->second});
        }
    }
    auto view = [&](const Idx_Prt& p) { return std::wstring_view(all).substr(p.Off, p.Len); };
    // Each module's part against the one the last scan resolved against: the names that differ are
    // noted for the scan (MRf_ChgWrd), which reads again only the modules that write one of them.
    std::vector<uint32_t>& words = rs.MRf_ChgWrd;
    size_t had = 0;
    bool wide = false;
    // Nothing resolved against yet (the first analysis, a file read without its key): every module.
    if (MRf_IdxSet.empty()) {
        rs.MRf_ChgAll = true;
        wide = true;
        had = count;
    }
    std::wstring& buf = rs.MRf_PrtBuf;
    std::vector<char> taken(MRf_IdxSet.size(), 0);
    for (size_t m = 0; m < count && !rs.MRf_ChgAll; ++m) {
        const std::wstring_view part = view(parts[m]);
        bool same = false;
        const size_t k = Fnd_Kep_Prt(order[m], part, buf, same, &taken);
        if (k == npos) {
            Prt_Wrd({}, part, words);
            wide = true;
            continue;
        }
        taken[k] = 1;
        ++had;
        if (same) continue;
        Prt_Wrd(buf, part, words);
        wide = true;
    }
    if (had != MRf_IdxSet.size() && !rs.MRf_ChgAll) {
        // Modules gone (or renamed): every name they held.
        for (size_t k = 0; k < MRf_IdxSet.size(); ++k) {
            if (taken[k]) continue;
            MRf_IdxSet[k].Txt.Text_Into(buf);
            Prt_Wrd(buf, {}, words);
        }
        wide = true;
    }
    b.Wide = wide;
    if (b.Wide) {
        std::sort(words.begin(), words.end());
        words.erase(std::unique(words.begin(), words.end()), words.end());
        // The kept parts are the packed texts of these views.
        MRf_IdxSet.clear();
        MRf_IdxSet.reserve(count);
        for (size_t m = 0; m < count; ++m) MRf_IdxSet.push_back({Prt_Hsh(order[m]), *parts[m].Txt});
        Srt_Kep_Prt();
    }
}

void Set_Mem_Idx(const Idx_Bld& b) {
    const size_t count = b.Count;
    // The module fields are left as reading the table through would leave them.
    if (count > 0) Set_Mdl_Inf(MRf_MdlTbl.Item(static_cast<long>(count)).Mdl);
    if (b.Same) {
        if (!b.Moved) MRf_MemIdx = std::move(MRf_IdxKep);
    } else {
        rs.MRf_LookKep.clear();  // of items that are no more, whose places the new ones may take
        rs.MRf_PrpNms.RemoveAll();
        ++rs.MRf_IdxGen;
        rs.MRf_GenPrv = 0;
        rs.MRf_MovMdl.clear();
        MRf_IdxMin = 9999;
        MRf_IdxMax = 0;
        size_t members = 0;
        for (const Mdl_Ent& e : MRf_MdlTbl) members += static_cast<size_t>(e.Mem.Count());
        MRf_MemIdx.Reserve(members);
        rs.MRf_LenCnt.clear();
        if (b.Mdls.size() == count && b.Mems.size() == members) {
            // The names, kinds and scopes where the parts built from the records hold them, in two
            // rounds: each name's item found or added and its size counted, then each item given its
            // size once and written, entry by entry in the same order (not grown entry by entry).
            const std::wstring_view all = b.All;
            // A part's text where it lies (the parts lie within the text: not checked again for each).
            auto txt = [&](Idx_Bld::Txt_At t) {
                VB_CONTRACT(size_t{t.Off} + t.Len <= all.size(), "a part lies within the key's text");
                return std::wstring_view(all.data() + t.Off, t.Len);
            };
            std::vector<size_t> place(members), size;
            std::vector<bool> own(members);
            size_t k = 0;
            for (size_t m = 0; m < count; ++m) {
                const Idx_Bld::Idx_Mdl& d = b.Mdls[m];
                VB_CONTRACT(txt(d.Nam) == Mdl_Nam_Of(MRf_MdlTbl.Item(static_cast<long>(m) + 1)), "the parts are noted in table order");
                const size_t entry = size_t{d.Nam.Len} + d.Knd.Len + 3;  // "|" module TAB kind TAB scope
                for (; k < d.End; ++k) {
                    const std::wstring_view name = txt(b.Mems[k].Nam);
                    bool spelt = true;  // as the item's key spells it (a name it adds does)
                    const auto at = MRf_MemIdx.Place_Or_Add(name, MRf_MemIdx.Hash_Of(name), [] { return std::wstring(); }, spelt);
                    if (at >= size.size()) size.resize(at + 1);
                    size[at] += entry + b.Mems[k].Scp.Len;
                    // A name spelt otherwise than the item's key: "TAB name" behind its entry.
                    if (!spelt) size[at] += 1 + name.size(), own[k] = true;
                    place[k] = at;
                    const long len = Idx_Nam_Len(name);
                    if (len < MRf_IdxMin) MRf_IdxMin = len;
                    if (len > MRf_IdxMax) MRf_IdxMax = len;
                }
            }
            // Each item made its size at its first entry, its entries then written where they go
            // (`size` turns into where the next entry of the item goes).
            const auto put = [](wchar_t* o, std::wstring_view t) {
                if (t.size() == 1) *o++ = t[0];  // a kind's and a scope's one figure, mostly
                else o = std::copy(t.begin(), t.end(), o);
                return o;
            };
            k = 0;
            for (size_t m = 0; m < count; ++m) {
                const Idx_Bld::Idx_Mdl& d = b.Mdls[m];
                const std::wstring_view module = txt(d.Nam), kind = txt(d.Knd);
                for (; k < d.End; ++k) {
                    std::wstring& item = MRf_MemIdx.At_Place(place[k]);
                    size_t& at = size[place[k]];
                    wchar_t* o;
                    if (item.empty()) {
                        item.resize(at - 1);  // the first entry has no "|"
                        o = item.data();
                    } else {
                        o = item.data() + at;
                        *o++ = L'|';
                    }
                    o = put(o, module);
                    *o++ = L'\t';
                    o = put(o, kind);
                    *o++ = L'\t';
                    o = put(o, txt(b.Mems[k].Scp));
                    if (own[k]) *o++ = L'\t', o = put(o, txt(b.Mems[k].Nam));
                    at = static_cast<size_t>(o - item.data());
                }
            }
        } else {
            for (long m = 1; m <= MRf_MdlTbl.Count(); ++m) {
                const Mdl_Ent& e = MRf_MdlTbl.Item(m);
                Set_Mdl_Inf(e.Mdl);
                for (const std::wstring& rec : e.Mem) {
                    const Mem_NmS ns = Mem_NmS_Of(rec);
                    Add_Idx_Ent(MRf_MdlNam, MRf_MdlKnd, ns.Nam, ns.Scp);
                }
            }
            if (count > 0) Set_Mdl_Inf(MRf_MdlTbl.Item(static_cast<long>(count)).Mdl);
        }
    }
    // The lengths are those of the members the project has now, as a full analysis finds them: a
    // member that went away must not keep a word of its length in or out of the scan.
    MRf_MemMinLen = MRf_IdxMin;
    MRf_MemMaxLen = MRf_IdxMax;
}

}  // namespace Mod_Ref
