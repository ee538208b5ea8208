// Reference pass: the words each module writes, and the names that changed between two parts of a
// module's key. A word of a statement resolves only through the member index's item of its own name
// (a module's name, a member's, a project-level object variable's), so when names come, go or change
// their scope, the modules whose answers can change are those that write one of them: the others are
// not scanned again. The words are kept as hashes (letter case ignored): two words of one hash make a
// module scanned that need not be, never one left out.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"
#include "analysis/Mod_Ref_Ref.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Simd.h"
#include "runtime/Vb_Heap.h"

#if VB_SIMD(SSE2)
#include <emmintrin.h>
#endif

namespace Mod_Ref {

namespace {

// Words are read in the packed text (Cod_Txt): a character below U+0080 its byte, the others the bytes
// of their patterns, each of them 0x80 or more. The bytes of a word: letters, digits, "_" and those of
// a character past U+007F (a Japanese name's); the others end it (a type character such as "$" too,
// so "Left$" writes "Left").
constexpr bool Is_Wrd_Byt(unsigned char c) {
    return c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A word of fewer bytes is not kept: a name that short which changed has every module scanned (its
// hash is 0 among the changed words). Most of a statement's words so left out are the language's own
// ("As", "If", "To") or a loop's counter.
constexpr size_t Wrd_Min = 3;

// The hash of the word of n bytes (n >= Wrd_Min) at p, in a text that ends at `end`: its first and its
// last eight bytes (all of them for a word of eight or fewer) with their 0x20 bit set, which makes a
// capital its small letter (and joins a few other bytes, which only makes two words share a hash), and
// its length. Never 0.
inline uint32_t Wrd_Hsh(const char* p, size_t n, const char* end) {
    constexpr uint64_t fold = 0x2020202020202020ull;
    uint64_t a = 0, b = 0;
    if (n >= 8) {
        std::memcpy(&a, p, 8);
        std::memcpy(&b, p + n - 8, 8);
        a |= fold;
        b |= fold;
    } else {
        const uint64_t keep = ~0ull >> (64 - 8 * n);  // the word's bytes, the low ones of a load
        if (end - p >= 8) std::memcpy(&a, p, 8);
        else std::memcpy(&a, p, n);
        a = (a | fold) & keep;
    }
    uint64_t h = (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full) ^ (n * 0x165667B19E3779F9ull);
    h ^= h >> 29;
    const auto r = static_cast<uint32_t>(h ^ (h >> 32));
    return r ? r : 1u;
}

// A bit for each of the 64 bytes from p (fewer, `len`, at a text's end: the others 0), set for a byte
// of a word.
inline uint64_t Wrd_Msk(const char* p, size_t len) {
#if VB_SIMD(SSE2)
    if (len == 64) {
        const __m128i caps = _mm_set1_epi8(0x20), a0 = _mm_set1_epi8('a' - 1), z1 = _mm_set1_epi8('z' + 1),
                      d0 = _mm_set1_epi8('0' - 1), d9 = _mm_set1_epi8('9' + 1), us = _mm_set1_epi8('_');
        uint64_t m = 0;
        for (int i = 0; i < 4; ++i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            const __m128i l = _mm_or_si128(v, caps);
            // Bytes of 0x80 and more compare as negative: neither letters nor digits, but their own
            // bit below.
            const __m128i alpha = _mm_and_si128(_mm_cmpgt_epi8(l, a0), _mm_cmpgt_epi8(z1, l));
            const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(v, d0), _mm_cmpgt_epi8(d9, v));
            const __m128i word = _mm_or_si128(_mm_or_si128(alpha, digit), _mm_cmpeq_epi8(v, us));
            const auto bits = static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(word) | _mm_movemask_epi8(v)));
            m |= bits << (16 * i);
        }
        return m;
    }
#endif
    uint64_t m = 0;
    for (size_t i = 0; i < len; ++i)
        if (Is_Wrd_Byt(static_cast<unsigned char>(p[i]))) m |= 1ull << i;
    return m;
}

// Calls f(hash) for each word of the packed text of Wrd_Min bytes or more, digits at its front left
// out (a number's, or the offset a statement text puts before each statement), and short() for each
// shorter one.
template <class F, class S>
void For_Wrd(std::string_view text, F&& f, S&& short_) {
    const char* const data = text.data();
    const char* const end = data + text.size();
    auto emit = [&](const char* s, const char* e) {
        while (s != e && *s >= '0' && *s <= '9') ++s;
        if (static_cast<size_t>(e - s) >= Wrd_Min) f(Wrd_Hsh(s, static_cast<size_t>(e - s), end));
        else if (s != e) short_();
    };
    // Each block of 64 bytes: where its words begin (a word byte after none) and where they end (one
    // before none), paired in order; a word that runs on into the next block is left pending.
    const char* pending = nullptr;
    uint64_t w = text.empty() ? 0 : Wrd_Msk(data, std::min<size_t>(64, text.size()));
    bool before = false;  // the byte before the block is a word's
    for (size_t off = 0; off < text.size(); off += 64) {
        const size_t next = off + 64;
        const uint64_t nw = next < text.size() ? Wrd_Msk(data + next, std::min<size_t>(64, text.size() - next)) : 0;
        uint64_t starts = w & ~((w << 1) | (before ? 1u : 0u));
        uint64_t ends = w & ~((w >> 1) | ((nw & 1) << 63));
        while (ends) {
            const char* const e = data + off + __builtin_ctzll(ends) + 1;
            ends &= ends - 1;
            const char* s;
            if (pending) {
                s = pending;
                pending = nullptr;
            } else {
                s = data + off + __builtin_ctzll(starts);
                starts &= starts - 1;
            }
            emit(s, e);
        }
        if (starts) pending = data + off + __builtin_ctzll(starts);
        before = (w >> 63) & 1;
        w = nw;
    }
}

// A hash put in the first free slot from its own on (one the slots lack).
[[gnu::always_inline]] inline void Plc_Wrd(uint32_t* slt, size_t mask, uint32_t h) {
    size_t i = h & mask;
    while (slt[i]) i = (i + 1) & mask;
    slt[i] = h;
}

// A hash added to slots that have room for it: true when they lacked it.
[[gnu::always_inline]] inline bool Ins_Wrd(uint32_t* slt, size_t mask, uint32_t h) {
    for (size_t i = h & mask;; i = (i + 1) & mask) {
        if (slt[i] == h) return false;
        if (slt[i] == 0) {
            slt[i] = h;
            return true;
        }
    }
}

// The set grown to twice its slots.
[[gnu::noinline]] void Grw_Set(Wrd_Set& s) {
    const size_t old = s.Mask() + 1;
    std::unique_ptr<uint32_t[]> was(new uint32_t[old]);
    std::copy(s.Slots(), s.Slots() + old, was.get());
    s.Make(old * 2);
    const size_t mask = s.Mask();
    uint32_t* const slt = s.Slots();
    for (size_t k = 0; k < old; ++k)
        if (was[k]) Plc_Wrd(slt, mask, was[k]);
}

// Adds a hash to the set, which grows to keep at most half its slots taken.
[[gnu::always_inline]] inline void Put_Wrd(Wrd_Set& s, size_t& used, uint32_t h) {
    const size_t mask = s.Mask();
    if (Ins_Wrd(s.Slots(), mask, h) && ++used * 2 > mask + 1) Grw_Set(s);
}

bool Has_Wrd(const Wrd_Set& s, uint32_t h) {
    const size_t mask = s.Mask();
    const uint32_t* const slt = s.Slots();
    for (size_t i = h & mask;; i = (i + 1) & mask) {
        if (slt[i] == h) return true;
        if (slt[i] == 0) return false;
    }
}

// A set sized for a text of `chars` characters, which has about a distinct word in forty.
void Bgn_Set(Wrd_Set& s, size_t chars) {
    size_t size = 64;
    while (size * 32 < chars) size *= 2;
    s.Make(size);
}

// A part of the key (Bld_Prt's layout: "name TAB kind LF", then CR and a member's "name TAB scope" for
// each member, then VT and a record for each object variable) read into its head and its items.
struct Prt_Rd {
    std::wstring_view Hdr, Nam;
    std::vector<std::wstring_view> Mem, InV;
    explicit Prt_Rd(std::wstring_view p) {
        const size_t lf = p.find(L'\n');
        Hdr = p.substr(0, lf);
        Nam = Hdr.substr(0, Hdr.find(L'\t'));
        if (lf == std::wstring_view::npos) return;
        size_t at = lf + 1;
        while (at < p.size()) {
            const wchar_t mark = p[at];
            const size_t next = p.find_first_of(L"\r\v", at + 1);
            const std::wstring_view item = p.substr(at + 1, (next == std::wstring_view::npos ? p.size() : next) - at - 1);
            (mark == L'\r' ? Mem : InV).push_back(item);
            at = next == std::wstring_view::npos ? p.size() : next;
        }
    }
};

// The name of an item: a member's or an object variable's, its first field.
std::wstring_view Itm_Nam(std::wstring_view item) { return item.substr(0, item.find(L'\t')); }

// The names of the items of one list that the other lacks (each counted as often as it stands).
void Dif_Wrd(std::vector<std::wstring_view>& a, std::vector<std::wstring_view>& b, std::vector<uint32_t>& out) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if (j == b.size() || (i < a.size() && a[i] < b[j])) Nam_Wrd(Itm_Nam(a[i++]), out);
        else if (i == a.size() || b[j] < a[i]) Nam_Wrd(Itm_Nam(b[j++]), out);
        else ++i, ++j;
    }
}

void All_Wrd(const Prt_Rd& p, std::vector<uint32_t>& out) {
    Nam_Wrd(p.Nam, out);
    for (const std::wstring_view m : p.Mem) Nam_Wrd(Itm_Nam(m), out);
    for (const std::wstring_view v : p.InV) Nam_Wrd(Itm_Nam(v), out);
}

}  // namespace

void Nam_Wrd(std::wstring_view name, std::vector<uint32_t>& out) {
    const Cod_Txt packed(Prp_Bas(name));
    const std::string_view bytes = packed.Packed();
    // A word too short to be kept: 0, which every module is taken to write.
    For_Wrd(bytes, [&](uint32_t h) { out.push_back(h); }, [&] { out.push_back(0); });
}

void Prt_Wrd(std::wstring_view old, std::wstring_view now, std::vector<uint32_t>& out) {
    if (old == now) return;
    Prt_Rd a(old), b(now);
    // A module that came or went, or changed its name's spelling or its kind: every name it holds
    // resolves otherwise (a standard module's Public members are reached unqualified, a class's not).
    if (old.empty() || now.empty() || a.Hdr != b.Hdr) {
        if (!old.empty()) All_Wrd(a, out);
        if (!now.empty()) All_Wrd(b, out);
        return;
    }
    Dif_Wrd(a.Mem, b.Mem, out);
    Dif_Wrd(a.InV, b.InV, out);
}

void Set_Txt_Wrd(Wrd_Set& set, std::string_view packed) {
    Bgn_Set(set, packed.size());
    size_t used = 0;
    For_Wrd(packed, [&](uint32_t h) { Put_Wrd(set, used, h); }, [] {});
}

void Set_Blk_Wrd() {
    // Each module's words gathered in a table of its own, then written into one block at their size
    // (twice their number, a power of two). The tables, the words gathered and the block are taken
    // straight from the system (vb::Sys_Blk): a pass's worth of tables taken from the heap and given
    // back would leave it in pieces, and every later edit's allocations slower.
    size_t bytes = 0, most = 0, modules = 0;
    for (const Mdl_Ent& e : MRf_MdlTbl) {
        if (e.Wrd.Ok() || !e.RCd) continue;
        ++modules;
        bytes += e.RCd->Packed().size();
        most = std::max(most, e.RCd->Packed().size());
    }
    if (bytes == 0) return;
    // A kept word holds three bytes and a separator at least: a module has at most a quarter of its
    // bytes' words, and a table of half its bytes' slots stays at most half full.
    auto slots_for = [](size_t n) {
        size_t size = 64;
        while (size < n) size *= 2;
        return size;
    };
    const vb::Sys_Blk scratch(slots_for(most / 2) * sizeof(uint32_t));
    const vb::Sys_Blk gathered((bytes / 4 + 1) * sizeof(uint32_t));
    auto* const tbl = static_cast<uint32_t*>(scratch.Data());
    auto* const got = static_cast<uint32_t*>(gathered.Data());
    size_t count = 0, total = 0;
    std::vector<std::pair<const Mdl_Ent*, size_t>> at;  // each module's words' end among those gathered
    at.reserve(modules);
    for (const Mdl_Ent& e : MRf_MdlTbl) {
        if (e.Wrd.Ok() || !e.RCd) continue;
        const std::string_view packed = e.RCd->Packed();
        const size_t size = slots_for(packed.size() / 2), mask = size - 1;
        std::fill(tbl, tbl + size, 0u);
        For_Wrd(packed, [&](uint32_t h) {
            if (Ins_Wrd(tbl, mask, h)) got[count++] = h;
        }, [] {});
        at.emplace_back(&e, count);
        total += 1 + slots_for(2 * (count - (at.size() > 1 ? at[at.size() - 2].second : 0)));
    }
    // The block, its slots free as the system gives it: each module's count less one, then its slots.
    auto block = std::make_shared<vb::Sys_Blk>(total * sizeof(uint32_t));
    auto* const out = static_cast<uint32_t*>(block->Data());
    size_t off = 0, from = 0;
    for (const auto& [e, to] : at) {
        const size_t size = slots_for(2 * (to - from)), mask = size - 1;
        out[off] = static_cast<uint32_t>(mask);
        uint32_t* const slt = out + off + 1;
        for (size_t k = from; k < to; ++k) Plc_Wrd(slt, mask, got[k]);
        e->Wrd.Share(std::shared_ptr<uint32_t>(block, out + off));
        off += 1 + size;
        from = to;
    }
}

const Wrd_Set& Mdl_Wrd(const Mdl_Ent& e, const std::shared_ptr<vbe::VBComponents>& comps) {
    if (e.Wrd.Ok()) return e.Wrd;
    if (e.RCd) {
        Set_Txt_Wrd(e.Wrd, e.RCd->Packed());
        return e.Wrd;
    }
    // A module loaded from the per-project file and not read since: the lines of its code, a superset
    // of the words its statement text would hold (its comments' too), each packed as the text is.
    const auto comp = comps ? comps->Find(Mdl_Nam_Of(e)) : nullptr;
    const auto cm = comp ? comp->CodeModule() : nullptr;
    if (!cm) {
        // No code to read: the module is taken to write every word.
        e.Wrd.Clear();
        return e.Wrd;
    }
    static std::wstring room;
    const vbe::CodeModule::Reading reading(*cm, room);
    const vbe::Code_Lines& lines = cm->All_Lines();
    size_t chars = 0;
    for (size_t i = 0; i < lines.size(); ++i) chars += lines[i].size();
    Bgn_Set(e.Wrd, chars);
    size_t used = 0;
    Cod_Txt line;
    for (size_t i = 0; i < lines.size(); ++i) {
        line.Assign(lines[i]);
        For_Wrd(line.Packed(), [&](uint32_t h) { Put_Wrd(e.Wrd, used, h); }, [] {});
    }
    return e.Wrd;
}

bool Wrt_Any(const Wrd_Set& s, const std::vector<uint32_t>& words) {
    if (!s.Ok() || (!words.empty() && words.front() == 0)) return true;
    for (const uint32_t w : words)
        if (Has_Wrd(s, w)) return true;
    return false;
}

bool Txt_Wrt_Any(std::wstring_view text, const std::vector<uint32_t>& words) {
    if (words.empty()) return false;
    if (words.front() == 0) return true;
    thread_local Cod_Txt packed;
    packed.Assign(text);
    bool any = false;
    For_Wrd(packed.Packed(), [&](uint32_t h) { any = any || std::binary_search(words.begin(), words.end(), h); }, [] {});
    return any;
}

// The most names a procedure is looked at for before its records are taken over.
constexpr size_t Chn_Max = 16;

const std::vector<uint32_t>* Chn_Wrd(unsigned long gen) {
    if (const auto m = rs.MRf_ChnWrd.find(gen); m != rs.MRf_ChnWrd.end()) return &m->second;
    std::vector<uint32_t> words;
    unsigned long at = rs.MRf_IdxGen;
    for (size_t i = rs.MRf_WrdLog.size(); i-- > 0 && at != gen;) {
        const Ref_State::Wrd_Gen& g = rs.MRf_WrdLog[i];
        if (g.Aft != at) break;
        words.insert(words.end(), g.Wrd.begin(), g.Wrd.end());
        at = g.Bfr;
    }
    if (at != gen || gen == rs.MRf_IdxGen) return nullptr;
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    // Many names (a module that moved behind the copies of its names): most procedures would write
    // one, and reading each for them costs more than it saves.
    if (words.size() > Chn_Max) return nullptr;
    return &(rs.MRf_ChnWrd[gen] = std::move(words));
}

}  // namespace Mod_Ref
