// Reference pass: which members of the project each procedure of the queued modules calls, and on
// which of its lines; the reference records, the procedure marks and the broken-reference check.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define MRF_LIN_MAP 1  // Lin_Map, where the processor has AVX2
#endif

#include "analysis/Frm_GetIf.h"
#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Service.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Msg.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_State.h"

namespace Mod_Ref {

using namespace std::literals;

namespace {

constexpr size_t npos = std::wstring::npos;
constexpr wchar_t Nul = L'\0';

// One callee of the procedure being scanned, in one part of it. The words that resolved to it (the
// word cache) are kept with the words themselves, in the pass's word memo (Wrd_Mem::RCa).
struct RCa_Ent {
    std::wstring Key;  // callee module "." member
    std::wstring Lin;  // "|" & first line, then " " & each further line
};

// Reference table of one part (normal or error handling) of the procedure being scanned. Both
// tables are emptied after every procedure, so a word is never attributed to the callee it had in
// another procedure. The entries past Cnt are kept for their buffers. Every emptying, and every
// forgetting of the words (a further copy of the procedure), starts a new generation: a word's
// cached entries count only while they carry the table's present generation.
struct RCa_Tbl {
    std::vector<RCa_Ent> Ent;
    size_t Cnt = 0;
    unsigned long Gen = 1;
    bool Empty() const { return Cnt == 0; }
    RCa_Ent* begin() { return Ent.data(); }
    RCa_Ent* end() { return Ent.data() + Cnt; }
    void Clear() {
        Cnt = 0;
        ++Gen;
    }
    RCa_Ent& Push() {
        if (Cnt == Ent.size()) Ent.emplace_back();
        return Ent[Cnt++];
    }
};

// A word of a statement with its hash in the word memo (Mem_Hsh).
struct Hsh_Wrd {
    std::wstring_view Txt;
    size_t Hsh;
};

// The text hash of the characters as they stand, one step at a time.
constexpr size_t Hsh_Bgn = vb::k_Hash_Basis;
constexpr size_t Hsh_Stp(size_t h, wchar_t c) { return vb::Hash_Folded_Step(h, c); }
constexpr size_t Wrd_Hsh(std::wstring_view w) { return vb::Hash_Folded(w); }

// The hash of a word in the pass's word memo, which nothing else looks it up by: two characters a
// step, the high half folded into the low one (the memo keeps the low half) at the end.
[[gnu::always_inline]] inline size_t Mem_Hsh(std::wstring_view w) {
    static_assert(sizeof(wchar_t) == 4, "two characters make a step of eight bytes");
    constexpr uint64_t k = 0x9E3779B97F4A7C15ull;
    uint64_t h = w.size() * k;
    const wchar_t* p = w.data();
    for (const wchar_t* const end = p + (w.size() & ~size_t{3}); p != end; p += 4) {  // two steps a turn
        uint64_t two[2];
        std::memcpy(two, p, sizeof two);
        h = (h ^ two[0]) * k;
        h = (h ^ two[1]) * k;
    }
    if (w.size() & 2) {
        uint64_t two;
        std::memcpy(&two, p, sizeof two);
        h = (h ^ two) * k;
        p += 2;
    }
    if (w.size() & 1) h = (h ^ static_cast<uint32_t>(*p)) * k;
    return static_cast<size_t>(h ^ (h >> 32));
}

// The entries of one part's reference table that a word resolved to in the procedure being
// scanned, valid while Gen is the table's generation.
struct Wrd_RCa {
    // The entries' places: most words resolve to one or two callees, held in place; more move the
    // whole list into a vector, whose storage is kept when the list is emptied.
    class Lst {
    public:
        const uint32_t* begin() const { return n_ <= In ? in_ : more_.data(); }
        const uint32_t* end() const { return begin() + n_; }
        bool empty() const { return n_ == 0; }
        void clear() {
            n_ = 0;
            more_.clear();
        }
        [[gnu::always_inline]] void push_back(uint32_t at) {
            if (n_ < In) {
                in_[n_++] = at;
                return;
            }
            push_more(at);
        }

    private:
        [[gnu::noinline]] void push_more(uint32_t at) {
            if (n_ == In) more_.assign(in_, in_ + In);
            more_.push_back(at);
            ++n_;
        }
        static constexpr uint32_t In = 2;
        uint32_t in_[In] = {};
        uint32_t n_ = 0;
        std::vector<uint32_t> more_;
    };
    unsigned long Gen = 0;
    Lst Ent;
    // The word resolved to none, as it will again in this generation: it names no member (module
    // qualified or not) that the procedure can call. A word qualified by an object variable is never
    // marked: a declaration further on may change what the variable is.
    bool Non = false;
};

// What the keywords, the member index and the name lists say of a word as written.
struct Wrd_Mem {
    bool Kwd = false;                  // a keyword of the language (compared binary)
    bool Num = false;                  // a number
    bool IdxOk = false;                // Idx was looked up
    const std::wstring* Idx = nullptr; // the member-index item of the word as a name
    size_t Dot = 0;                    // where its first dot stands, npos for none (Kwd false only)
    signed char MdlQul = -1;           // the text before its first dot names a module (-1: not asked)
    bool InVQul = false;               // the text before its first dot names an object variable...
    long InVCnt = -1;                  // ...as asked when the name list had this many names
    Wrd_RCa RCa[2];                    // normal part, error-handling part

    // Back to the values of a word not yet looked up; the cached entries' storage is kept.
    void Reset() {
        Kwd = Num = IdxOk = InVQul = false;
        Idx = nullptr;
        Dot = 0;
        MdlQul = -1;
        InVCnt = -1;
        for (Wrd_RCa& r : RCa) {
            r.Gen = 0;
            r.Ent.clear();
            r.Non = false;
        }
    }
};

// A word of the memo: its text as written and what is known of it.
struct Wrd_Ent {
    std::wstring_view Txt;  // in the memo's own storage (Wrd_Tbl), which stays put for the pass
    Wrd_Mem Mem;
};

// The pass's word memo. Its entries stay put, so that what refers to them lasts the pass; they are
// found through a linearly probed table of their hashes and lengths, so that a key's text is read
// only for the entry that is almost surely the word; their texts lie one after another in blocks.
// Emptying it keeps the entries, the blocks, the cached entries' storage and the probe table for the
// next pass: a pass over the same project meets the same words again and allocates nothing for them.
class Wrd_Tbl {
public:
    // The entry of a word met before in this pass, or null.
    Wrd_Ent* Find(Hsh_Wrd w) const {
        if (slots_.empty()) return nullptr;
        const size_t mask = slots_.size() - 1;
        for (size_t at = Home(w.Hsh, mask);; at = (at + 1) & mask) {
            const Slot& sl = slots_[at];
            if (!sl.Ent) return nullptr;
            if (sl.Hsh == static_cast<uint32_t>(w.Hsh) && sl.Len == w.Txt.size() &&
                Same(sl.Ent->Txt.data(), w.Txt.data(), sl.Len))
                return sl.Ent;
        }
    }
    // The entry of a word not met before in this pass, its memo fields at their defaults.
    Wrd_Ent& Add(Hsh_Wrd w) {
        if ((cnt_ + 1) * 2 > slots_.size()) Grow();
        const size_t mask = slots_.size() - 1;
        size_t at = Home(w.Hsh, mask);
        while (slots_[at].Ent) at = (at + 1) & mask;
        if (cnt_ == ents_.size() * Ent_Blk) ents_.push_back(std::make_unique<Wrd_Ent[]>(Ent_Blk));
        Wrd_Ent& e = ents_[cnt_ / Ent_Blk][cnt_ % Ent_Blk];
        ++cnt_;
        e.Txt = Keep(w.Txt);
        e.Mem.Reset();
        slots_[at] = Slot{static_cast<uint32_t>(w.Hsh), static_cast<uint32_t>(w.Txt.size()), &e};
        used_.push_back(static_cast<uint32_t>(at));
        return e;
    }
    // The entry a word of the same quick key last found, when it is this word; null else. Tried
    // before the word is hashed: most words of a procedure are met again soon.
    // The quick key of a word, which Quick and Put_Quick take.
    static size_t Quick_Key(std::wstring_view w) { return Qck(w); }
    Wrd_Ent* Quick(std::wstring_view w, size_t qk) const {
        Wrd_Ent* e = quick_[qk];
        return e && e->Txt.size() == w.size() && Same(e->Txt.data(), w.data(), w.size()) ? e : nullptr;
    }
    void Put_Quick(size_t qk, Wrd_Ent& e) { quick_[qk] = &e; }
    // Emptied, and its storage given back after a pass over most of the project (the next such
    // pass builds it again at a small cost beside the analysis it serves); kept after a pass over
    // the module being edited, run again and again.
    void Done(bool bulk) {
        if (!bulk) return clear();
        quick_.fill(nullptr);
        std::vector<std::unique_ptr<Wrd_Ent[]>>().swap(ents_);
        std::vector<Slot>().swap(slots_);
        std::vector<uint32_t>().swap(used_);
        std::vector<Blk>().swap(blks_);
        cnt_ = cur_ = pos_ = 0;
    }
    // Emptied slot by slot when few were used (a pass over one module), else as a whole.
    void clear() {
        quick_.fill(nullptr);
        if (used_.size() * 8 < slots_.size())
            for (const uint32_t at : used_) slots_[at] = Slot{};
        else
            std::fill(slots_.begin(), slots_.end(), Slot{});
        used_.clear();
        cnt_ = cur_ = pos_ = 0;
    }

private:
    // A block of the words' texts: most words share one, a word longer than a block has its own.
    struct Blk {
        std::unique_ptr<wchar_t[]> Chr;
        size_t Size;
    };
    static constexpr size_t Blk_Chr = 16384;
    // A copy of a word's text in the blocks, where it stays until the memo is emptied.
    std::wstring_view Keep(std::wstring_view w) {
        if (cur_ >= blks_.size() || blks_[cur_].Size - pos_ < w.size()) {
            if (cur_ < blks_.size() && pos_ > 0) ++cur_;
            pos_ = 0;
            const size_t size = std::max(Blk_Chr, w.size());
            if (cur_ == blks_.size())
                blks_.push_back(Blk{std::make_unique_for_overwrite<wchar_t[]>(size), size});
            else if (blks_[cur_].Size < w.size())
                blks_[cur_] = Blk{std::make_unique_for_overwrite<wchar_t[]>(size), size};
        }
        wchar_t* const at = blks_[cur_].Chr.get() + pos_;
        std::copy(w.begin(), w.end(), at);
        pos_ += w.size();
        return {at, w.size()};
    }
    // Whether n characters are the same: the words are short, four and then two characters are
    // compared at a time in place of a library call.
    static bool Same(const wchar_t* a, const wchar_t* b, size_t n) {
#if defined(__SSE2__)
        for (; n >= 4; n -= 4, a += 4, b += 4) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
            const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(x, y)) != 0xFFFF) return false;
        }
#endif
        for (; n >= 2; n -= 2, a += 2, b += 2) {
            uint64_t x, y;
            std::memcpy(&x, a, sizeof x);
            std::memcpy(&y, b, sizeof y);
            if (x != y) return false;
        }
        return n == 0 || *a == *b;
    }
    struct Slot {  // the low half of the hash and the length: sixteen bytes a slot
        uint32_t Hsh = 0;
        uint32_t Len = 0;
        Wrd_Ent* Ent = nullptr;
    };
    // The slot a hash starts from: the low half of its bits (all a slot keeps) mixed by a
    // multiplication, of which the top ones are taken (the low bits of the text hash see only the
    // low bits of the characters).
    static size_t Home(size_t h, size_t mask) {
        return static_cast<size_t>((static_cast<uint64_t>(static_cast<uint32_t>(h)) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
        const size_t mask = slots_.size() - 1;
        used_.clear();
        for (const Slot& o : old) {
            if (!o.Ent) continue;
            size_t at = Home(o.Hsh, mask);
            while (slots_[at].Ent) at = (at + 1) & mask;
            slots_[at] = o;
            used_.push_back(static_cast<uint32_t>(at));
        }
    }
    // The quick key: the length and the first, middle and last characters, mixed.
    static size_t Qck(std::wstring_view w) {
        const size_t n = w.size();
        if (n == 0) return 0;
        const uint64_t k = static_cast<uint32_t>(w[0]) ^ static_cast<uint64_t>(static_cast<uint32_t>(w[n / 2])) << 21 ^
                           static_cast<uint64_t>(static_cast<uint32_t>(w[n - 1])) << 42 ^ n;
        return static_cast<size_t>((k * 0x9E3779B97F4A7C15ull) >> 54);
    }
    std::array<Wrd_Ent*, 1024> quick_{};  // by the quick key: entries in use only
    // The entries, in blocks of Ent_Blk that stay put: the first cnt_ are in use, the rest wait to be
    // used again.
    static constexpr size_t Ent_Blk = 256;
    std::vector<std::unique_ptr<Wrd_Ent[]>> ents_;
    std::vector<Slot> slots_;   // size a power of two, at most half full
    std::vector<uint32_t> used_;  // the slots in use
    size_t cnt_ = 0;
    std::vector<Blk> blks_;  // the words' texts: blocks before cur_ are full, cur_ is filled to pos_
    size_t cur_ = 0, pos_ = 0;
};

// A linearly probed table of the places (index + 1) of keys kept elsewhere, found through their
// hashes; a power of two in size and at most half full. Emptying it keeps its storage.
class Key_Idx {
public:
    // The slot holding the key that same(place) recognises, or the free slot where it would go; only
    // once Room was made.
    template <class Same>
    size_t Slot(size_t h, Same&& same) const {
        const size_t mask = slots_.size() - 1;
        size_t at = Home(h, mask);
        while (slots_[at] && !same(slots_[at] - 1)) at = (at + 1) & mask;
        return at;
    }
    bool Used(size_t slot) const { return slots_[slot] != 0; }
    size_t Place(size_t slot) const { return slots_[slot] - 1; }
    void Put(size_t slot, size_t place) { slots_[slot] = static_cast<uint32_t>(place + 1); }
    // Room for one key more than `count`; hash_of(place) gives the hash of a key already in.
    template <class Hash>
    void Room(size_t count, Hash&& hash_of) {
        if ((count + 1) * 2 <= slots_.size()) return;
        slots_.assign(slots_.empty() ? 1024 : slots_.size() * 2, 0u);
        const size_t mask = slots_.size() - 1;
        for (size_t i = 0; i < count; ++i) {
            size_t at = Home(hash_of(i), mask);
            while (slots_[at]) at = (at + 1) & mask;
            Put(at, i);
        }
    }
    void clear() { std::fill(slots_.begin(), slots_.end(), 0u); }
    void Free() { std::vector<uint32_t>().swap(slots_); }
    // Room for `count` keys in all, made while it holds none.
    void Reserve(size_t count) {
        size_t size = slots_.empty() ? 1024 : slots_.size();
        while (count * 2 > size) size *= 2;
        if (size != slots_.size()) slots_.assign(size, 0u);
    }

private:
    // The high half is folded in: the low bits of the hash see only the low bits of the characters.
    static size_t Home(size_t h, size_t mask) { return (h ^ (h >> 32)) & mask; }
    std::vector<uint32_t> slots_;
};

// A caller or callee that the marking meets, with the hashes it is looked up by (Wrd_Hsh; the mark
// dictionary compares binary, so it hashes the same) and what the marking found for it.
struct Mrk_Key {
    std::wstring_view Key;  // a view into an old or a present reference text
    size_t Hsh = 0;         // of Key
    size_t MdlHsh = 0;      // of its module: the text before its first dot, or all of it
    uint32_t MdlLen = 0;
    int32_t Stp = 0;        // how far the records met move its number of records
    wchar_t Calls = L'-', Called = L'-';
    bool Cal = false;       // a caller in the present text of a changed module
    bool New = false;       // marked, but not in the dictionary: entered after the others
};

Mrk_Key Mrk_Key_Of(std::wstring_view key) {
    Mrk_Key k{key};
    size_t h = Hsh_Bgn, i = 0;
    for (; i < key.size() && key[i] != L'.'; ++i) h = Hsh_Stp(h, key[i]);
    k.MdlHsh = h;
    k.MdlLen = static_cast<uint32_t>(i);
    for (; i < key.size(); ++i) h = Hsh_Stp(h, key[i]);
    k.Hsh = h;
    return k;
}

// The keys a marking run meets, each once, in the order first met.
class Mrk_Set {
public:
    // The entry of the key, made now when the key is new.
    Mrk_Key& Add(const Mrk_Key& k) {
        idx_.Room(keys_.size(), [&](size_t i) { return keys_[i].Hsh; });
        const size_t at = Slot(k.Key, k.Hsh);
        if (idx_.Used(at)) return keys_[idx_.Place(at)];
        idx_.Put(at, keys_.size());
        return keys_.emplace_back(k);
    }
    Mrk_Key* Find(std::wstring_view key, size_t h) {
        if (keys_.empty()) return nullptr;
        const size_t at = Slot(key, h);
        return idx_.Used(at) ? &keys_[idx_.Place(at)] : nullptr;
    }
    std::vector<Mrk_Key>& Keys() { return keys_; }
    void clear() {
        keys_.clear();
        idx_.clear();
    }
    // Emptied, its storage given back after a run that changed most modules' texts, as the word
    // memo's is.
    void Done(bool bulk) {
        if (!bulk) return clear();
        std::vector<Mrk_Key>().swap(keys_);
        idx_.Free();
    }

private:
    size_t Slot(std::wstring_view key, size_t h) const {
        return idx_.Slot(h, [&](size_t i) { return keys_[i].Hsh == h && keys_[i].Key == key; });
    }
    std::vector<Mrk_Key> keys_;
    Key_Idx idx_;
};

// For every callee, the number of records that name it. The callees' names lie one after another in
// one buffer, and emptying the table keeps its storage. A callee that no record names any more
// keeps its entry at 0, which reads as no entry at all, until the table is emptied.
class Cee_Tbl {
public:
    long* Find(std::wstring_view key, size_t h) {
        if (ents_.empty()) return nullptr;
        const size_t at = Slot(key, h);
        return idx_.Used(at) ? &ents_[idx_.Place(at)].Cnt : nullptr;
    }
    long& Get_Or_Add(std::wstring_view key, size_t h) {
        idx_.Room(ents_.size(), [&](size_t i) { return ents_[i].Hsh; });
        const size_t at = Slot(key, h);
        if (idx_.Used(at)) return ents_[idx_.Place(at)].Cnt;
        idx_.Put(at, ents_.size());
        ents_.push_back(Ent{static_cast<uint32_t>(txt_.size()), static_cast<uint32_t>(key.size()), h, 0});
        txt_.append(key);
        return ents_.back().Cnt;
    }
    void clear() {
        txt_.clear();
        ents_.clear();
        idx_.clear();
    }
    // Emptied, with room for `count` callees.
    void Clear_For(size_t count) {
        clear();
        ents_.reserve(count);
        idx_.Reserve(count);
    }
    // The names and entries in storage of their size, after a run that entered most of them (their
    // storage grew by doubling); later runs add few.
    void Fit() {
        txt_.shrink_to_fit();
        ents_.shrink_to_fit();
    }

private:
    struct Ent {
        uint32_t Off, Len;  // of the name in txt_
        size_t Hsh;
        long Cnt;
    };
    size_t Slot(std::wstring_view key, size_t h) const {
        return idx_.Slot(h, [&](size_t i) {
            const Ent& e = ents_[i];
            return e.Hsh == h && e.Len == key.size() && std::wmemcmp(txt_.data() + e.Off, key.data(), e.Len) == 0;
        });
    }
    std::wstring txt_;
    std::vector<Ent> ents_;
    Key_Idx idx_;
};

// A callee one word of a statement resolved to. The texts are views into what stays put for the
// whole pass: the word memo's keys, the member index and the module's name.
struct Hit {
    Wrd_Mem* Wrd;
    std::wstring_view Mdl, Nam;
};

// The reference pass's own state, at its load-time values.
struct Ref_State {
    RCa_Tbl MRf_RCaTbl, MRf_RCaErr;
    bool MRf_ErrFlg = false;
    std::wstring MRf_RefMdl, MRf_RefPrc, MRf_ErrLbl;
    bool MRf_ErrPrt = false;  // the statements read are the procedure's error-handling part
    std::vector<Hit> MRf_HitCol;
    std::wstring MRf_WthTxt;
    std::vector<std::wstring> MRf_WthStk;  // saved With objects; unbounded, so deep nesting never stops the pass
    long MRf_WthLvl = 0;

    // The member index of the last completed pass, kept with what it was built from (each module's
    // name and kind, its members' names and scopes and its object variables, in table order) and its
    // shortest and longest name. A pass whose table gives the same key reuses it in place of building
    // it again: typing inside a procedure changes no member.
    vb::Dictionary<std::wstring> MRf_IdxKep;
    std::vector<std::wstring> MRf_IdxOrd;  // the modules of the kept key, in table order
    bool MRf_IdxOk = false;                // MRf_IdxKep and MRf_IdxOrd belong to a completed pass
    std::wstring MRf_PrtBuf;               // a changed module's part, built before it is compared
    long MRf_IdxMin = 0, MRf_IdxMax = 0;
    std::vector<Cod_Txt> MRf_IdxSet;  // the key's parts, sorted: what the last scan resolved against
    // Each module's part of the key, kept until the module is read again or the store is replaced.
    // Both kept as compact texts (Cod_Txt), a byte a character for most of them.
    std::unordered_map<std::wstring, Cod_Txt> MRf_IdxPrt;
    bool MRf_PrtOld = false;  // the store was replaced: every module's part is built again

    // The marks follow the reference texts: the modules whose text changed in this run with the text
    // they had before, and for every callee the number of records that name it (valid when MRf_CntOk).
    std::vector<std::pair<std::wstring, std::wstring>> MRf_RefOld;
    Key_Idx MRf_RefOldIdx;  // the modules of MRf_RefOld, by their hashes (Wrd_Hsh)
    Cee_Tbl MRf_CeeCnt;
    Mrk_Set MRf_MrkKey;  // the callers and callees the marking meets
    bool MRf_CntOk = true;
    // No mark and no record stood when this run's scan began: the marks it sets are the marks, and
    // it counts the records of each callee as it writes them; the marking then reads no text.
    bool MRf_MrkNew = false;
    std::vector<long> MRf_MrkCnt;  // meanwhile the records of each callee, by its mark's place
    bool MRf_RefCut = false;  // a module's text left the table in this run
    std::wstring MRf_RefBuf;  // the reference text of the module being scanned

    // Within one pass the keywords and the member index stay as they are: what a word's look-up in
    // them gave is kept under the word as written, found by its hash, so a word met again is
    // neither copied nor looked up again. Emptied at the start and the end of every pass (its
    // storage stays for the next one).
    Wrd_Tbl MRf_WrdMem;

    // Buffers reused from statement to statement: the statement without its line number, a word
    // with its With object in front.
    std::wstring MRf_StmBuf, MRf_WrdBuf;
    size_t MRf_WrdPfx = npos;  // the With objects' text at MRf_WrdBuf's front, npos once they changed
    std::wstring MRf_WthBuf;  // the object of a With statement being read
    std::wstring MRf_CalBuf;  // the caller "module.procedure" of the records being written
    std::wstring MRf_IdxBuf;  // an index and its name being moved behind each other
    std::vector<std::wstring> MRf_ArgNmT;  // the procedure's parameters: name and type
    std::wstring MRf_RCdTxt;  // the statement text of the module being scanned, read out of the store
    std::vector<uint64_t> MRf_MapBuf;  // its Lin_Map

    // What the last scan of each module gave per procedure, so that a module read again by the
    // definition pass takes the records of every procedure whose statements and parameters stand as
    // they stood, while what its words resolve against is the same: the member index's generation
    // (MRf_IdxGen, moved on whenever the index is built or its entries move) is the one the scan
    // used, or the one before a move of the module's own entries alone, which changes the callee of
    // no word but one resolved through the generic fallback (Prc_Mem::Gen).
    struct Prc_Mem {
        size_t ArgHsh;      // of the procedure's header (Hdr_Hsh; 0: none to compare)
        uint32_t Off, Len;  // its records in the module's reference text
        bool Flush;         // its records were written (the caller is marked even without any)
        bool Gen;           // a word of it resolved through the generic fallback
    };
    struct Mdl_Mem {
        unsigned long Gen = 0;
        bool Fresh = true;  // the statement text scanned is still the store's
        std::vector<Prc_Mem> Prc;  // in the order of the procedures in that text
    };
    std::unordered_map<std::wstring, Mdl_Mem> MRf_PrcMem;
    std::unordered_map<std::wstring, Cod_Txt> MRf_RCdOld;  // Kep_RCd_Old's texts, for this run
    struct Prc_Sam {
        std::vector<long> Old;  // Kep_Prc_Sam's procedures taken over
        std::vector<size_t> At;  // where the procedures begin in the new text, and its size
        size_t Count = 0;
    };
    std::unordered_map<std::wstring, Prc_Sam> MRf_PrcSam;  // for this run
    unsigned long MRf_IdxGen = 1, MRf_GenPrv = 0;
    std::wstring MRf_MovMdl;  // the module whose entries alone moved to MRf_IdxGen from MRf_GenPrv
    // The callees ("module.member") whose entries moved behind a Public entry of their item: the
    // modules not read again that name one resolved through the order the move changed.
    std::vector<std::wstring> MRf_MovCee;
    long MRf_MrkLft = 0;  // the marks the last marking left: fewer now, and some were taken away
    std::vector<Prc_Mem> MRf_PrcNew;  // the module being scanned
    size_t MRf_ArgHsh = 0;    // Hdr_Hsh of the procedure being scanned
    bool MRf_PrcGen = false;  // a word of the procedure being scanned took the generic fallback
    std::wstring MRf_OldTxt;  // the old statement text being compared
};
Ref_State rs;

RCa_Tbl &MRf_RCaTbl = rs.MRf_RCaTbl, &MRf_RCaErr = rs.MRf_RCaErr;
bool& MRf_ErrFlg = rs.MRf_ErrFlg;
std::wstring &MRf_RefMdl = rs.MRf_RefMdl, &MRf_RefPrc = rs.MRf_RefPrc, &MRf_ErrLbl = rs.MRf_ErrLbl;
bool& MRf_ErrPrt = rs.MRf_ErrPrt;
std::vector<Hit>& MRf_HitCol = rs.MRf_HitCol;
std::wstring& MRf_WthTxt = rs.MRf_WthTxt;
std::vector<std::wstring>& MRf_WthStk = rs.MRf_WthStk;
long& MRf_WthLvl = rs.MRf_WthLvl;
vb::Dictionary<std::wstring>& MRf_IdxKep = rs.MRf_IdxKep;
long &MRf_IdxMin = rs.MRf_IdxMin, &MRf_IdxMax = rs.MRf_IdxMax;
std::vector<Cod_Txt>& MRf_IdxSet = rs.MRf_IdxSet;
std::unordered_map<std::wstring, Cod_Txt>& MRf_IdxPrt = rs.MRf_IdxPrt;
std::vector<std::pair<std::wstring, std::wstring>>& MRf_RefOld = rs.MRf_RefOld;
auto& MRf_CeeCnt = rs.MRf_CeeCnt;
bool &MRf_CntOk = rs.MRf_CntOk, &MRf_RefCut = rs.MRf_RefCut;
auto& MRf_WrdMem = rs.MRf_WrdMem;

void Chk_Ref_Inf(std::wstring_view statement, unsigned mrk, const Lin_Sep& sep);

// A module's name: the first field of its module record.
std::wstring_view Mdl_Nam_Of(const Mdl_Ent& e) {
    const std::wstring_view rec(e.Mdl);
    return rec.substr(0, rec.find(L'\t'));
}

// The name and the scope of a member record (its first and fourth fields), read without going
// through the fields after them; Has_Scp is false for a record of fewer fields.
struct Mem_NmS {
    std::wstring_view Nam, Scp;
    bool Has_Scp = false;
};
Mem_NmS Mem_NmS_Of(std::wstring_view rec) {
    // The first fields are short: a plain loop reaches their ends sooner than a library search.
    const wchar_t* const b = rec.data();
    const wchar_t* const e = b + rec.size();
    auto tab_from = [e](const wchar_t* p) {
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

bool Is_Numeric(std::wstring_view w) {
    size_t i = (!w.empty() && (w[0] == L'-' || w[0] == L'+')) ? 1 : 0;
    if (i < w.size() && w[i] == L'.') ++i;
    return i < w.size() && w[i] >= L'0' && w[i] <= L'9';
}

// The pass's memo entry of a word, its key the word as written; a word met for the first time is
// looked up among the keywords.
[[gnu::noinline]] Wrd_Ent& New_Wrd(Hsh_Wrd w) {
    Wrd_Ent& e = MRf_WrdMem.Add(w);
    e.Mem.Kwd = Mod_Main::MMn_KWdDic[1].Exists(w.Txt);
    e.Mem.Num = Is_Numeric(w.Txt);
    e.Mem.Dot = w.Txt.find(L'.');
    return e;
}
// A word met again soon is found by its quick key; else it is hashed and found in one call, out
// of the statement loop.
[[gnu::noinline]] Wrd_Ent& Wrd_Mem_Fnd(std::wstring_view w, size_t qk) {
    const Hsh_Wrd h{w, Mem_Hsh(w)};
    Wrd_Ent* e = MRf_WrdMem.Find(h);
    Wrd_Ent& got = e ? *e : New_Wrd(h);
    MRf_WrdMem.Put_Quick(qk, got);
    return got;
}
[[gnu::always_inline]] inline Wrd_Ent& Wrd_Mem_Of(std::wstring_view w) {
    const size_t qk = Wrd_Tbl::Quick_Key(w);
    Wrd_Ent* q = MRf_WrdMem.Quick(w, qk);
    return q ? *q : Wrd_Mem_Fnd(w, qk);
}

// The member-index item of a name, through the pass's memo.
[[gnu::always_inline]] inline const std::wstring* Idx_Item(Wrd_Ent& m) {
    if (!m.Mem.IdxOk) {
        m.Mem.Idx = MRf_MemIdx.Find(m.Txt);
        m.Mem.IdxOk = true;
    }
    return m.Mem.Idx;
}

// Whether the text before the first dot of a word names a module or an object variable, through the
// pass's memo. The modules stay as they are for the pass; object variables are only added.
bool Mdl_Qul(Wrd_Ent& m, std::wstring_view first) {
    if (m.Mem.MdlQul < 0) m.Mem.MdlQul = MRf_MdlNms.Exists(first) ? 1 : 0;
    return m.Mem.MdlQul == 1;
}
bool InV_Qul(Wrd_Ent& m, std::wstring_view first) {
    Wrd_Mem& w = m.Mem;
    if (!w.InVQul && w.InVCnt != Int::InV_Nam_Cnt()) {
        w.InVQul = Int::Is_InV_Nam(first);
        w.InVCnt = Int::InV_Nam_Cnt();
    }
    return w.InVQul;
}

void Rst_Ref_Sta() { rs = Ref_State{}; }
vb::State_Reset reg_(L"Mod_Ref_Ref", &Rst_Ref_Sta);

long Ms_Now() { return static_cast<long>(vb::Clock::Ms()); }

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

// The first " AddressOf " of a statement, found through its rarer part.
size_t Fnd_Adr_Of(std::wstring_view s) {
    for (size_t p = s.find(L"AddressOf "sv, 1); p != npos; p = s.find(L"AddressOf "sv, p + 1))
        if (s[p - 1] == L' ') return p - 1;
    return npos;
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
#if defined(__SSE2__)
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

// One entry "module TAB kind TAB scope" of a member-index item: its module and its scope (an entry
// of fewer fields gives its module for both).
struct Idx_Ent {
    std::wstring_view Mdl, Scp;
};

// The end of the member-index entry that begins at p (its "|", or `end`), with the first three tabs
// before it put in `tab`: four characters a step where the processor can.
[[gnu::always_inline]] inline const wchar_t* Idx_Ent_End(const wchar_t* p, const wchar_t* const end,
                                                       const wchar_t* (&tab)[3], int& tabs) {
#if defined(__SSE2__)
    static_assert(sizeof(wchar_t) == 4);
    const __m128i bar = _mm_set1_epi32(L'|'), tb = _mm_set1_epi32(L'\t');
    for (; end - p >= 4; p += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto lanes = [](__m128i m) { return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(m))); };
        const unsigned b = lanes(_mm_cmpeq_epi32(v, bar));
        unsigned t = lanes(_mm_cmpeq_epi32(v, tb));
        if (b) t &= (1u << __builtin_ctz(b)) - 1;  // the tabs before the bar
        for (; t && tabs < 3; t &= t - 1) tab[tabs++] = p + __builtin_ctz(t);
        if (b) return p + __builtin_ctz(b);
    }
#endif
    for (; p != end && *p != L'|'; ++p)
        if (*p == L'\t' && tabs < 3) tab[tabs++] = p;
    return p;
}

// Calls f(entry) for each "|"-separated entry of a member-index item, in order, until f returns
// true. The item is read once.
template <class F>
void For_Idx(std::wstring_view item, F&& f) {
    const wchar_t* p = item.data();
    const wchar_t* const end = p + item.size();
    for (;;) {
        const wchar_t* const from = p;
        const wchar_t* tab[3] = {};  // the entry's first three tabs
        int tabs = 0;
        p = Idx_Ent_End(p, end, tab, tabs);
        const std::wstring_view mdl(from, static_cast<size_t>((tabs > 0 ? tab[0] : p) - from));
        const std::wstring_view scp =
            tabs < 2 ? mdl : std::wstring_view(tab[1] + 1, static_cast<size_t>((tabs > 2 ? tab[2] : p) - tab[1] - 1));
        if (f(Idx_Ent{mdl, scp}) || p == end) return;
        ++p;
    }
}

void Add_Hit(Wrd_Mem& word, std::wstring_view module, std::wstring_view name) {
    MRf_HitCol.push_back(Hit{&word, module, name});
}

// Resolves one target (name, qualifier) through the name's member-index item into hits of the word.
// `name` stays put for the pass (a key of the word memo).
void Res_Tgt(Wrd_Mem& word, const std::wstring* item, std::wstring_view name, std::wstring_view qualifier,
             bool generic) {
    if (name.empty() || !item) return;
    bool chosen = false;
    if (!qualifier.empty()) {
        For_Idx(*item, [&](const Idx_Ent& e) {
            if (e.Mdl != qualifier) return false;
            Add_Hit(word, e.Mdl, name);
            return chosen = true;
        });
    } else {
        // The member of the scanned module itself, else the first Public one, in one reading.
        bool own = false, pub = false;
        std::wstring_view pubMdl;
        For_Idx(*item, [&](const Idx_Ent& e) {
            if (e.Mdl == MRf_RefMdl) return own = true;
            if (!pub && e.Scp == L"1"sv) {
                pub = true;
                pubMdl = e.Mdl;
            }
            return false;
        });
        if (own) Add_Hit(word, MRf_RefMdl, name);
        else if (pub) Add_Hit(word, pubMdl, name);
        chosen = own || pub;
    }
    if (chosen || !generic) return;
    rs.MRf_PrcGen = true;
    For_Idx(*item, [&](const Idx_Ent& e) {
        if (e.Scp == L"1"sv) Add_Hit(word, e.Mdl, name);
        return false;
    });
}

// The arguments of the procedure that are objects of a project module or of a generic type become
// local object variables.
void Reg_Arg_InV() {
    if (MRf_MdlNam != MRf_RefMdl) MRf_MdlNam = MRf_RefMdl;  // most often the module's name already
    MRf_MemNam = MRf_RefPrc;
    if (MRf_ArgTbl.Count() != 0) MRf_ArgTbl.Clear();  // emptied after every procedure that fills it
    std::vector<std::wstring>& args = rs.MRf_ArgNmT;
    const long n = Get_Arg_NmT(args);  // only the names and types are read
    rs.MRf_ArgHsh = 0;
    if (n >= 0) {
        for (long i = 0; i < n; ++i) Chk_Cls_Inf(args[static_cast<size_t>(i)], 1, MRf_RefMdl);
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

// A new mark entry: the key, then "-" for calls and "-" for called.
std::wstring New_RIf(std::wstring_view key) {
    std::wstring v(key.size() + 2, L'-');
    key.copy(v.data(), key.size());
    return v;
}

// Sets the mark at `position` (1 calls, 2 called) of a key; a callee's record is counted when the
// scan's marks are the run's (MRf_MrkNew). The mark dictionary compares binary: it hashes as Wrd_Hsh.
void Upd_RIf_Dic(std::wstring_view key, long position) {
    const size_t at = MRf_RIfDic.Place_Or_Add(key, Wrd_Hsh(key), [&] { return New_RIf(key); });
    std::wstring& item = MRf_RIfDic.At_Place(at);
    item[item.size() - 3 + static_cast<size_t>(position)] = L'1';
    if (position == 2 && rs.MRf_MrkNew) {
        std::vector<long>& cnt = rs.MRf_MrkCnt;
        if (at >= cnt.size()) cnt.resize(at + 1);
        ++cnt[at];
    }
}

// Calls f(caller, callee) for each record of a reference text.
template <class F>
void For_Ref(std::wstring_view text, F&& f) {
    size_t p = text.find(L'%');
    while (p != npos) {
        const size_t hash = text.find(L'#', p + 1), bar = hash == npos ? npos : text.find(L'|', hash + 1);
        if (bar == npos) return;
        f(text.substr(p + 1, hash - p - 1), text.substr(hash + 1, bar - hash - 1));
        p = text.find(L'%', bar + 1);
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

// The slot of a module among the modules whose texts changed in this run (MRf_RefOld), or the free
// slot where it would go; h is its hash (Wrd_Hsh).
size_t Old_Slot(std::wstring_view module, size_t h) {
    return rs.MRf_RefOldIdx.Slot(h, [&](size_t i) { return MRf_RefOld[i].first == module; });
}

// Whether no mark and no reference record stands: the mark dictionary is empty, and neither the
// table's texts nor the texts this run cut from it hold a record.
bool Mrk_Non() {
    if (MRf_RIfDic.Count() != 0) return false;
    for (std::wstring_view t : MRf_RefTbl)
        if (t.find(L'%') != npos) return false;
    for (const auto& [m, old] : MRf_RefOld)
        if (old.find(L'%') != npos) return false;
    return true;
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

// Whether a Public entry stands among "|"-separated member-index entries.
bool Has_Pub_Ent(std::wstring_view entries) {
    bool pub = false;
    For_Idx(entries, [&](const Idx_Ent& e) { return pub = e.Scp == L"1"sv; });
    return pub;
}

// The Public entries of the modules from table position `tail` on moved behind the other Public
// entries of their member-index items, module by module, as building the index in table order puts
// them: how many moved, or -1 when an item lacks a module's entry. Such a move changes where an
// unqualified name of a module not read again goes, and the order of a generic object's callees:
// its callee is noted in MRf_MovCee.
long Mov_Idx_Ent(size_t tail) {
    long shifted = 0;
    rs.MRf_MovCee.clear();
    for (long m = static_cast<long>(tail) + 1; m <= MRf_MdlTbl.Count(); ++m) {
        const Mdl_Ent& e = MRf_MdlTbl.Item(m);
        const std::wstring_view mdl = Mdl_Nam_Of(e);
        for (const std::wstring& rec : e.Mem) {
            // Only the order of the Public entries decides where a name goes (a module's own member
            // and a qualified name are found wherever they stand): the others stay where they are.
            const Mem_NmS nms = Mem_NmS_Of(rec);
            if (nms.Scp != L"1"sv) continue;
            std::wstring* item = MRf_MemIdx.Find(nms.Nam);
            if (!item) return -1;
            size_t at = 0;
            for (;;) {
                if (item->compare(at, mdl.size(), mdl) == 0 && at + mdl.size() < item->size() &&
                    (*item)[at + mdl.size()] == L'\t')
                    break;
                at = item->find(L'|', at);
                if (at == npos) return -1;
                ++at;
            }
            const size_t end = item->find(L'|', at);
            // The last entry already, or none Public behind it: the Public entries stand in order.
            if (end == npos || !Has_Pub_Ent(std::wstring_view(*item).substr(end + 1))) continue;
            rs.MRf_MovCee.emplace_back(mdl).append(1, L'.').append(nms.Nam);
            std::wstring& ent = rs.MRf_IdxBuf;
            ent.assign(*item, at, end - at);
            item->erase(at, end + 1 - at);
            item->append(1, L'|').append(ent);
            ++shifted;
        }
    }
    return shifted;
}

// Whether `pat` stands in `text`: searched as bytes, a match counting where it begins on a character.
bool Has_Txt(std::wstring_view text, std::wstring_view pat) {
    const char* const base = reinterpret_cast<const char*>(text.data());
    const size_t size = text.size() * sizeof(wchar_t), len = pat.size() * sizeof(wchar_t);
    for (size_t from = 0; from + len <= size;) {
        const void* hit = memmem(base + from, size - from, pat.data(), len);
        if (!hit) return false;
        const auto off = static_cast<size_t>(static_cast<const char*>(hit) - base);
        if (off % sizeof(wchar_t) == 0) return true;
        from = off + 1;
    }
    return false;
}

// Queues the modules not read again whose reference texts name a callee of MRf_MovCee: their
// unqualified calls of it may now go to another module's entry, and their generic object's calls
// come in another order. A callee no record names (while the counts hold) is not looked for.
void Que_Mov_Cee(std::vector<std::wstring>& queue) {
    std::vector<std::wstring> pats;
    for (const std::wstring& cee : rs.MRf_MovCee) {
        const long* n = MRf_CntOk ? MRf_CeeCnt.Find(cee, Wrd_Hsh(cee)) : nullptr;
        if (MRf_CntOk && (!n || *n <= 0)) continue;
        pats.emplace_back(1, L'#').append(cee).append(1, L'|');
    }
    rs.MRf_MovCee.clear();
    if (pats.empty()) return;
    for (long i = 1; i <= MRf_RefTbl.Count(); ++i) {
        const std::wstring_view text = MRf_RefTbl.Item(i);
        if (std::none_of(pats.begin(), pats.end(), [&](const std::wstring& p) { return Has_Txt(text, p); })) continue;
        const std::wstring& name = MRf_RefTbl.Key(i);
        if (!MRf_ChgMdl.Exists(name)) queue.push_back(name);
    }
}

}  // namespace

namespace Int {

void Kep_Ref_Old(const std::wstring& module, std::optional<std::wstring_view> old) {
    Key_Idx& idx = rs.MRf_RefOldIdx;
    idx.Room(MRf_RefOld.size(), [](size_t i) { return Wrd_Hsh(MRf_RefOld[i].first); });
    const size_t at = Old_Slot(module, Wrd_Hsh(module));
    if (idx.Used(at)) return;
    idx.Put(at, MRf_RefOld.size());
    MRf_RefOld.emplace_back(module, old ? std::wstring(*old) : std::wstring());
}

const Cod_Txt* Kep_RCd_Old(const std::wstring& module, Cod_Txt& old) {
    const auto m = rs.MRf_PrcMem.find(module);
    if (m == rs.MRf_PrcMem.end()) return nullptr;
    if (!m->second.Fresh) {  // read again before: the records kept are of an older text
        rs.MRf_PrcMem.erase(m);
        return nullptr;
    }
    m->second.Fresh = false;
    Cod_Txt& kept = rs.MRf_RCdOld[module];
    kept = std::move(old);
    return &kept;
}

void Kep_Prc_Sam(const std::wstring& module, const std::vector<long>& same, size_t count, std::vector<size_t>&& chars) {
    if (!rs.MRf_RCdOld.count(module)) return;
    Ref_State::Prc_Sam& s = rs.MRf_PrcSam[module];
    s.Old.assign(same.begin(), same.end());
    s.Count = count;
    s.At = std::move(chars);
}

void Cut_Ref_Txt(const std::wstring& module) {
    rs.MRf_PrcMem.erase(module);
    const auto old = MRf_RefTbl.Find(module);
    if (!old) return;
    Kep_Ref_Old(module, old);
    MRf_RefTbl.Remove(module);
    MRf_RefCut = true;
}

void Set_Ref_Txt() { MRf_RefTbl.Compact(); }

void Clr_Ref_Mrk() {
    rs.MRf_PrtOld = true;  // the store was emptied or is filled from elsewhere
    rs.MRf_MrkNew = false;
    rs.MRf_PrcMem.clear();
    rs.MRf_RCdOld.clear();
    rs.MRf_PrcSam.clear();
    MRf_RefOld.clear();
    rs.MRf_RefOldIdx.clear();
    MRf_CeeCnt.clear();
    MRf_CntOk = true;
    MRf_RefCut = false;
}

void New_Ref_Tbl() {
    Clr_Ref_Mrk();
    MRf_CntOk = false;  // the texts come from elsewhere: count them when one of them next changes
    Set_Ref_Txt();
}

// The number of records that name a callee, moved by `step`.
void Add_Cee_Cnt(std::wstring_view callee, long step) {
    MRf_CeeCnt.Get_Or_Add(callee, Wrd_Hsh(callee)) += step;
}

// The length of the text two texts begin with alike, looked for a block at a time.
size_t Cmn_Hed(const wchar_t* a, const wchar_t* b, size_t n) {
    size_t i = 0;
    for (size_t step : {256, 16})
        while (i + step <= n && std::wmemcmp(a + i, b + i, step) == 0) i += step;
    while (i < n && a[i] == b[i]) ++i;
    return i;
}
// The length of the text two texts end with alike, no longer than n.
size_t Cmn_Tal(std::wstring_view a, std::wstring_view b, size_t n) {
    const wchar_t* ea = a.data() + a.size();
    const wchar_t* eb = b.data() + b.size();
    size_t i = 0;
    for (size_t step : {256, 16})
        while (i + step <= n && std::wmemcmp(ea - i - step, eb - i - step, step) == 0) i += step;
    while (i < n && ea[-1 - static_cast<ptrdiff_t>(i)] == eb[-1 - static_cast<ptrdiff_t>(i)]) ++i;
    return i;
}

// The records of two reference texts of a module between the whole records both begin with and
// those both end with.
std::pair<std::wstring_view, std::wstring_view> Mid_Ref(std::wstring_view a, std::wstring_view b) {
    const size_t n = std::min(a.size(), b.size());
    const size_t head = Cmn_Hed(a.data(), b.data(), n);
    if (head == a.size() && head == b.size()) return {};
    // The record the first difference stands in begins at the last "%" before it.
    size_t from = head == 0 ? 0 : a.rfind(L'%', head - 1);
    if (from == npos) from = 0;
    // The records both end with begin at the first "%" of the text they end with alike.
    const size_t tail = Cmn_Tal(a, b, n - from);
    size_t to = a.find(L'%', a.size() - tail);
    if (to == npos) to = a.size();
    const size_t cut = a.size() - to;
    return {a.substr(from, a.size() - cut - from), b.substr(from, b.size() - cut - from)};
}

void Upd_Ref_Mrk() {
    Set_Ref_Txt();
    MRf_RefCut = false;
    const bool scanned = std::exchange(rs.MRf_MrkNew, false);
    if (MRf_RefOld.empty()) {
        rs.MRf_MrkLft = MRf_RIfDic.Count();
        return;
    }
    const bool bulk = MRf_RefOld.size() * 4 > static_cast<size_t>(MRf_RefTbl.Count());
    if (scanned) {
        // The scan set every mark from nothing and counted every record it wrote, by the place of
        // the callee's mark: the dictionary holds no removed entry then.
        size_t at = 0;
        const std::vector<long>& cnt = rs.MRf_MrkCnt;
        MRf_RIfDic.For_Each([&](std::wstring_view key, const std::wstring&) {
            if (at < cnt.size() && cnt[at] > 0) MRf_CeeCnt.Get_Or_Add(key, Wrd_Hsh(key)) = cnt[at];
            ++at;
        });
        std::vector<long>().swap(rs.MRf_MrkCnt);
        MRf_CntOk = true;
        rs.MRf_MrkLft = MRf_RIfDic.Count();
        if (bulk) MRf_CeeCnt.Fit();
        MRf_RefOld.clear();
        rs.MRf_RefOldIdx.clear();
        return;
    }
    // Views into the old and the present texts, which stay put until the marks are set.
    Mrk_Set& keys = rs.MRf_MrkKey;  // callers and callees whose marks may have changed
    keys.clear();
    // A procedure's records stand together: its name is entered once for them all.
    auto count = [&](std::wstring_view text, long step, bool now = false) {
        std::wstring_view last;
        bool any = false;
        For_Ref(text, [&](std::wstring_view caller, std::wstring_view callee) {
            if (!any || caller != last) {
                Mrk_Key& k = keys.Add(Mrk_Key_Of(caller));
                if (now) k.Cal = true;
                last = caller;
                any = true;
            }
            keys.Add(Mrk_Key_Of(callee)).Stp += step;
        });
    };
    // The records a module's old and present texts begin and end with alike leave their marks as
    // they were: only the records between are counted. A key of a changed module not met as a
    // caller there may still be one in the rest of its module's present text. A key new to the
    // dictionary is entered in the order all the keys met give (below): then every record is
    // counted (false).
    auto count_mid = [&] {
        for (const auto& [m, old] : MRf_RefOld) {
            const auto now = MRf_RefTbl.Find(m);
            if (!now) {
                count(old, -1);
                continue;
            }
            const auto [was, is] = Mid_Ref(old, *now);
            count(was, -1);
            count(is, 1, true);
        }
        for (Mrk_Key& k : keys.Keys()) {
            if (!MRf_RIfDic.Find(k.Key, k.Hsh)) return false;
            const std::wstring_view mdl = k.Key.substr(0, k.MdlLen);
            if (k.Cal || !rs.MRf_RefOldIdx.Used(Old_Slot(mdl, k.MdlHsh))) continue;
            const auto now = MRf_RefTbl.Find(mdl);
            std::wstring& pat = rs.MRf_CalBuf;
            pat.assign(1, L'%').append(k.Key).append(1, L'#');
            k.Cal = now && now->find(pat) != npos;
        }
        return true;
    };
    // A run over most modules, or one after marks were taken away, counts every record.
    if (!MRf_CntOk) {
        MRf_CeeCnt.clear();
        for (std::wstring_view t : MRf_RefTbl)
            For_Ref(t, [&](std::wstring_view, std::wstring_view callee) { Add_Cee_Cnt(callee, 1); });
        MRf_CntOk = true;
        for (const auto& [m, old] : MRf_RefOld) count(old, 0);
        for (const auto& [m, old] : MRf_RefOld)
            if (const auto now = MRf_RefTbl.Find(m)) count(*now, 0, true);
    } else if (bulk || MRf_RIfDic.Count() < rs.MRf_MrkLft || !count_mid()) {
        keys.clear();
        for (const auto& [m, old] : MRf_RefOld) count(old, -1);
        for (const auto& [m, old] : MRf_RefOld)
            if (const auto now = MRf_RefTbl.Find(m)) count(*now, 1, true);
    }
    bool added = false;
    for (Mrk_Key& k : keys.Keys()) {
        std::wstring* item = MRf_RIfDic.Find(k.Key, k.Hsh);
        k.Calls = item && item->size() >= 2 ? (*item)[item->size() - 2] : L'-';
        if (rs.MRf_RefOldIdx.Used(Old_Slot(k.Key.substr(0, k.MdlLen), k.MdlHsh)))
            k.Calls = k.Cal ? L'1' : L'-';  // a key of a changed module
        long* n = k.Stp ? &MRf_CeeCnt.Get_Or_Add(k.Key, k.Hsh) : MRf_CeeCnt.Find(k.Key, k.Hsh);
        if (n) *n = std::max(*n + k.Stp, 0L);  // a callee no record names reads as none
        k.Called = n && *n > 0 ? L'1' : L'-';
        if (k.Calls == L'-' && k.Called == L'-') {
            if (item) MRf_RIfDic.Remove(k.Key);
            continue;
        }
        if (!item) {
            k.New = added = true;
            continue;
        }
        (*item)[item->size() - 2] = k.Calls;
        (*item)[item->size() - 1] = k.Called;
    }
    // A mark not in the dictionary yet is entered at its end. The per-project file writes the marks
    // in the dictionary's order, and that order has always been the one of a hash set of the keys
    // met, filled in the order they were met: the new marks are entered in that set's order.
    if (added) {
        std::unordered_set<std::wstring_view> order;
        for (const Mrk_Key& k : keys.Keys()) order.insert(k.Key);
        for (std::wstring_view key : order) {
            const Mrk_Key& k = *keys.Find(key, Wrd_Hsh(key));
            if (!k.New) continue;
            std::wstring& item = MRf_RIfDic.Get_Or_Add(key, k.Hsh, [&] { return New_RIf(key); });
            item[item.size() - 2] = k.Calls;
            item[item.size() - 1] = k.Called;
        }
    }
    rs.MRf_MrkLft = MRf_RIfDic.Count();
    keys.Done(bulk);
    if (bulk) MRf_CeeCnt.Fit();
    MRf_RefOld.clear();
    rs.MRf_RefOldIdx.clear();
}

}  // namespace Int

// ---- The pass -----------------------------------------------------------------------------------

void Get_Ref_Man() try {
    if (MRf_CanFlg) return;
    const long start = Ms_Now();
    MRf_RefChg = false;
    MRf_WrdMem.clear();
    MRf_MemIdx.RemoveAll();
    MRf_CurInV.Clear();

    // Member index over every module of the store, built from a key with one part per module (its
    // name and kind, its members' names and scopes, its object variables). The key is the same as the
    // last completed pass's when the modules stand in the same order and no module read again has a
    // different part; only then is the kept index used again.
    const bool keptOk = rs.MRf_IdxOk;
    rs.MRf_IdxOk = false;
    std::vector<std::wstring>& order = rs.MRf_IdxOrd;
    const size_t count = static_cast<size_t>(MRf_MdlTbl.Count());
    bool same = keptOk && order.size() == count;
    size_t first = 0;  // the modules before it stand where the kept key has them
    // Messages are pumped (for the cancel button) every few modules of the project-wide loops.
    constexpr size_t pump = 32;
    for (size_t m = 0; m < count; ++m) {
        const Mdl_Ent& e = MRf_MdlTbl.Item(static_cast<long>(m) + 1);
        if (m % pump == 0) win32::DoEvents();
        if (MRf_CanFlg) return;
        if (same && order[m] != Mdl_Nam_Of(e)) same = false;
        if (same) first = m + 1;
    }
    // The definition pass moves every module it reads again to the table's end: the kept key's
    // modules then stand as before but for those, which follow in the order they were read.
    size_t tail = count;  // where the moved modules begin in the table, when they alone moved
    std::vector<size_t> left;  // where the modules read again stood in the kept order
    if (!same && keptOk && order.size() == count) tail = Mov_Tal(order, first, left);
    // A module's part stays as it was while the module is not read again. It is appended to `out`.
    auto build_part = [](const Mdl_Ent& e, std::wstring& out) {
        Set_Mdl_Inf(e.Mdl);
        out.append(MRf_MdlNam);
        out += L'\t';
        out.append(MRf_MdlKnd);
        out += L'\n';
        for (const std::wstring& rec : e.Mem) {
            const Mem_NmS m = Mem_NmS_Of(rec);
            out += L'\r';
            out.append(m.Nam);
            if (m.Has_Scp) {
                out += L'\t';
                out.append(m.Scp);
            }
        }
        for (const std::wstring& rec : e.InV) {
            out += L'\v';
            out.append(rec);
        }
    };
    // Each module's part in table order: where it stands in `all` and its kept compact text.
    struct Idx_Prt {
        size_t Off, Len;
        const Cod_Txt* Txt;
    };
    std::vector<Idx_Prt> parts;
    std::wstring all;
    // The part of a module read again, or of every module once the store was replaced, built onto
    // the end of `out` and kept; true when it is not the same as before.
    auto renew = [&](const Mdl_Ent& e, std::wstring& out) {
        const size_t from = out.size();
        build_part(e, out);
        const std::wstring_view part = std::wstring_view(out).substr(from);
        auto [at, added] = MRf_IdxPrt.try_emplace(MRf_MdlNam);
        const bool renewed = added || !(at->second == part);
        if (renewed) at->second = part;
        return std::pair{renewed, &at->second};
    };
    bool changed = false;  // a module's part is not the one it had
    if (rs.MRf_PrtOld) {
        // Every part is built here: they are kept joined for the comparison below, in room for a
        // name and scope of about thirty characters a member.
        parts.reserve(count);
        size_t room = 0;
        for (const Mdl_Ent& e : MRf_MdlTbl) room += 64 + 32 * static_cast<size_t>(e.Mem.Count());
        all.reserve(room);
        for (const Mdl_Ent& e : MRf_MdlTbl) {
            const size_t from = all.size();
            const auto [renewed, txt] = renew(e, all);
            if (renewed) changed = true;
            parts.push_back({from, all.size() - from, txt});
        }
    } else {
        std::wstring& part = rs.MRf_PrtBuf;
        for (const std::wstring& name : MRf_ChgMdl) {
            const Mdl_Ent* e = MRf_MdlTbl.Find(name);
            if (!e) continue;
            part.clear();
            if (renew(*e, part).first) changed = true;
        }
    }
    if (changed) same = false;
    rs.MRf_PrtOld = false;
    // Only moved, with no part changed: the kept index holds every entry, and each moved module's
    // entries go to the end of their items, as building the index in table order puts them.
    bool moved = !same && tail < count && !changed;
    if (moved) {
        MRf_MemIdx = std::move(MRf_IdxKep);
        const long shifted = Mov_Idx_Ent(tail);
        moved = shifted >= 0;
        if (moved) {
            // The other modules move up over those read again, which follow in the table's order.
            size_t to = first;
            for (size_t j = first, k = 0; j < count; ++j) {
                if (k < left.size() && left[k] == j) {
                    ++k;
                    continue;
                }
                if (to != j) order[to] = std::move(order[j]);
                ++to;
            }
            for (size_t m = tail; m < count; ++m) order[m] = Mdl_Nam_Of(MRf_MdlTbl.Item(static_cast<long>(m) + 1));
            same = true;
            if (shifted > 0) {
                rs.MRf_GenPrv = count - tail == 1 ? rs.MRf_IdxGen : 0;
                rs.MRf_MovMdl.assign(count - tail == 1 ? std::wstring_view(order[tail]) : std::wstring_view());
                ++rs.MRf_IdxGen;
            }
        } else {
            MRf_MemIdx.RemoveAll();
        }
    }
    // What any module's words may resolve to changed (a member, module or object variable came, went
    // or changed its scope): every module with statement text is scanned again, so that no text keeps
    // a call of what is gone or misses one of what is new. The order of the modules alone changes
    // nothing here.
    bool wide = false;
    if (!same && !moved) {
        order.clear();
        for (const Mdl_Ent& e : MRf_MdlTbl) order.emplace_back(Mdl_Nam_Of(e));
        if (parts.size() != count) {
            // The parts read back one after another into one text, then viewed there.
            parts.clear();
            parts.reserve(count);
            all.clear();
            for (size_t m = 0; m < count; ++m) {
                const size_t from = all.size();
                auto [at, added] = MRf_IdxPrt.try_emplace(order[m]);
                if (added) {
                    const Mdl_Ent& e = MRf_MdlTbl.Item(static_cast<long>(m) + 1);
                    build_part(e, all);
                    at->second = std::wstring_view(all).substr(from);
                } else {
                    at->second.Text_Into(rs.MRf_PrtBuf);
                    all += rs.MRf_PrtBuf;
                }
                parts.push_back({from, all.size() - from, &at->second});
            }
        }
        auto view = [&](const Idx_Prt& p) { return std::wstring_view(all).substr(p.Off, p.Len); };
        std::sort(parts.begin(), parts.end(), [&](const Idx_Prt& a, const Idx_Prt& b) { return view(a) < view(b); });
        wide = !std::equal(parts.begin(), parts.end(), MRf_IdxSet.begin(), MRf_IdxSet.end(),
                           [&](const Idx_Prt& a, const Cod_Txt& b) { return b == view(a); });
        if (wide) {
            // The kept parts are the packed texts of these views.
            MRf_IdxSet.clear();
            MRf_IdxSet.reserve(count);
            for (const Idx_Prt& p : parts) MRf_IdxSet.push_back(*p.Txt);
        }
    }
    // The module fields are left as reading the table through would leave them.
    if (count > 0) Set_Mdl_Inf(MRf_MdlTbl.Item(static_cast<long>(count)).Mdl);
    if (same) {
        if (!moved) MRf_MemIdx = std::move(MRf_IdxKep);
    } else {
        ++rs.MRf_IdxGen;
        rs.MRf_GenPrv = 0;
        rs.MRf_MovMdl.clear();
        MRf_IdxMin = 9999;
        MRf_IdxMax = 0;
        size_t members = 0;
        for (const Mdl_Ent& e : MRf_MdlTbl) members += static_cast<size_t>(e.Mem.Count());
        MRf_MemIdx.Reserve(members);
        for (long m = 1; m <= MRf_MdlTbl.Count(); ++m) {
            const Mdl_Ent& e = MRf_MdlTbl.Item(m);
            Set_Mdl_Inf(e.Mdl);
            for (const std::wstring& rec : e.Mem) {
                const Mem_NmS ns = Mem_NmS_Of(rec);
                const std::wstring_view name = ns.Nam, scope = ns.Scp;
                // An entry "module TAB kind TAB scope", behind the name's others after a "|".
                bool added = false;
                std::wstring& item = MRf_MemIdx.Get_Or_Add(name, [&] {
                    added = true;
                    return Int::Str_Txt({MRf_MdlNam, MRf_MdlKnd, scope});
                });
                if (!added)
                    item.append(1, L'|').append(MRf_MdlNam).append(1, L'\t').append(MRf_MdlKnd).append(1, L'\t').append(scope);
                const long len = static_cast<long>(name.size());
                if (len < MRf_IdxMin) MRf_IdxMin = len;
                if (len > MRf_IdxMax) MRf_IdxMax = len;
            }
        }
    }
    // The lengths are those of the members the project has now, as a full analysis finds them: a
    // member that went away must not keep a word of its length in or out of the scan.
    MRf_MemMinLen = MRf_IdxMin;
    MRf_MemMaxLen = MRf_IdxMax;
    if (MRf_CanFlg) return;

    // Project-level object variables: only the modules whose records changed are read again.
    Int::Bgn_InV_Prj();
    struct Pas_End {  // the pass's answers end with it, also when it stops early
        ~Pas_End() { Int::End_InV_Pas(); }
    } pas_end;
    size_t seen = 0;
    for (const Mdl_Ent& e : MRf_MdlTbl) {
        if (seen++ % pump == 0) win32::DoEvents();
        if (MRf_CanFlg) break;
        Int::Put_InV_Mdl(Mdl_Nam_Of(e), e.InV);
    }
    Int::End_InV_Prj();
    if (MRf_CanFlg) return;
    if (Mod_Main::MMn_MsrFlg) Int::Put_Tim_Rec(L"参照関係取得時の初期処理", L"", std::to_wstring(Ms_Now() - start));

    MRf_RCaErr.Clear();
    MRf_ErrFlg = false;
    auto comps = Int::Act_Cmps();
    std::vector<std::wstring> queue;
    queue.reserve(static_cast<size_t>(MRf_ChgMdl.Count()));
    for (const std::wstring& name : MRf_ChgMdl) queue.push_back(name);
    if (wide) {
        for (const Mdl_Ent& e : MRf_MdlTbl) {
            std::wstring name(Mdl_Nam_Of(e));
            if (e.RCd && !MRf_ChgMdl.Exists(name)) queue.push_back(std::move(name));
        }
    } else if (moved) {
        Que_Mov_Cee(queue);
    }
    // With no mark and no record standing (the first analysis), the scan's marks are the run's.
    rs.MRf_MrkNew = Mrk_Non();
    if (rs.MRf_MrkNew) {
        // Every caller and callee is a member: room for them all.
        size_t members = 0;
        for (const Mdl_Ent& e : MRf_MdlTbl) members += static_cast<size_t>(e.Mem.Count());
        MRf_RIfDic.RemoveAll();  // empty already, but perhaps of removed entries, which keep places
        MRf_RIfDic.Reserve(members);
        MRf_CeeCnt.Clear_For(members);
        rs.MRf_MrkCnt.assign(members, 0);
        MRf_CntOk = false;  // counted by the scan, so only once it ran to its end
    }
    // A pass that reads most modules joins the texts once at its end.
    const bool bulk = queue.size() * 4 > count;
    if (bulk) MRf_RefTbl.Defer();
    Dsp_Anl_Res(L"Ref", L"", static_cast<long>(queue.size()));
    for (const std::wstring& name : queue) {
        win32::DoEvents();
        if (MRf_CanFlg) break;
        // A module removed while messages were pumped, or one the definition pass did not read, is
        // skipped here as there.
        auto comp = comps->Find(name);
        const Mdl_Ent* entry = MRf_MdlTbl.Find(name);
        if (!comp || !entry || !entry->RCd) continue;
        MRf_PhsTim = Ms_Now();
        MRf_VBComp = comp;
        MRf_RCaTbl.Clear();
        Get_Ref_Lop();
        const long ms = Ms_Now() - MRf_PhsTim;
        MRf_PasTim += ms;
        Dsp_Anl_Res(L"", comp->Name(), 0);
        if (Mod_Main::MMn_MsrFlg) Int::Put_Tim_Rec(L"モジュール別参照情報取得", comp->Name(), std::to_wstring(ms));
    }

    MRf_RCaTbl.Clear();
    MRf_RCaErr.Clear();
    Int::End_InV_Pas();  // again at the guard's end: it only empties what is empty then
    Int::Set_Ref_Txt();
    // The index is kept for the next pass only when this one ran to its end.
    if (!MRf_CanFlg) {
        MRf_IdxKep = std::move(MRf_MemIdx);
        rs.MRf_IdxOk = true;
    }
    MRf_MemIdx.RemoveAll();
    MRf_WrdMem.Done(bulk);
    Int::Clr_Hdr_Lin();
    rs.MRf_RCdOld.clear();
    rs.MRf_PrcSam.clear();
    if (MRf_CanFlg) rs.MRf_MrkNew = false;  // the marking, when it runs, reads the texts
} catch (...) {
    rs.MRf_MrkNew = false;
    rs.MRf_RCdOld.clear();
    rs.MRf_PrcSam.clear();
    MRf_WrdMem.clear();
    Int::Clr_Hdr_Lin();
    MRf_RefTbl.Compact();  // the joined text without the gaps of a pass cut short
    Mod_Main::Err_Pass(L"Mod_Ref -> Get_Ref_Man");
}

namespace {

// What a line's scan has seen so far (Scn_Lin_In).
struct Scn_Acc {
    uint32_t quoAny = 0, idxDot = 0, of = 0, oT = 0;  // where each was seen, in any block
    uint32_t inClose = 0, inO = 0, inLo = 0;          // the previous block ended with ')', 'O', 'o'
    uint64_t sepBit = 0, quoBit = 0, dotBit = 0;      // the line's first 64 characters (Lin_Sep)
};

#if defined(__SSE2__)
// One block of a line's scan, sixteen characters from `at`: true when the line ends in it (at `end`).
// The first block of a line has nothing carried into it and its bits in place; the next two have
// their bits' places fixed as well (most lines end in them).
template <int Nth>
[[gnu::always_inline]] inline bool Scn_Blk(std::wstring_view text, size_t pos, size_t at, Scn_Acc& a, bool bits,
                                           size_t& end) {
    const __m128i cr = _mm_set1_epi8('\r'), quo = _mm_set1_epi8('"'), close = _mm_set1_epi8(')'),
                  dot = _mm_set1_epi8('.'), bigO = _mm_set1_epi8('O'), f = _mm_set1_epi8('f'),
                  o = _mm_set1_epi8('o'), bigT = _mm_set1_epi8('T'), blank = _mm_set1_epi8(' '),
                  open = _mm_set1_epi8('('), comma = _mm_set1_epi8(',');
    wchar_t tail[16];
    const wchar_t* p = text.data() + at;
    const size_t left = text.size() - at;
    if (left < 16) {  // the end of the text: its last characters and then NULs
        std::fill(std::copy(p, p + left, tail), tail + 16, L'\0');
        p = tail;
    }
    const __m128i* q = reinterpret_cast<const __m128i*>(p);
    const __m128i v = _mm_packs_epi16(_mm_packs_epi32(_mm_loadu_si128(q), _mm_loadu_si128(q + 1)),
                                      _mm_packs_epi32(_mm_loadu_si128(q + 2), _mm_loadu_si128(q + 3)));
    auto is = [&](__m128i c) { return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, c))); };
    const uint32_t qu = is(quo), cl = is(close), bo = is(bigO), lo = is(o);
    a.quoAny |= qu;
    constexpr bool First = Nth == 0;
    const size_t off = Nth >= 0 ? 16 * Nth : at - pos;
    if (bits && (Nth >= 0 || off < 64)) {
        const __m128i sp = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, blank), _mm_cmpeq_epi8(v, open)),
                                        _mm_or_si128(_mm_cmpeq_epi8(v, close), _mm_cmpeq_epi8(v, comma)));
        a.sepBit |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(sp))) << off;
        a.quoBit |= static_cast<uint64_t>(qu) << off;
        a.dotBit |= static_cast<uint64_t>(is(dot)) << off;
    }
    a.idxDot |= ((cl << 1) | (First ? 0 : a.inClose)) & is(dot);
    a.of |= ((bo << 1) | (First ? 0 : a.inO)) & is(f);
    a.oT |= ((lo << 1) | (First ? 0 : a.inLo)) & is(bigT);
    a.inClose = cl >> 15, a.inO = bo >> 15, a.inLo = lo >> 15;
    end = text.size();
    for (uint32_t m = is(cr); m; m &= m - 1) {
        const size_t eol = at + static_cast<size_t>(__builtin_ctz(m));
        if (eol + 1 < text.size() && text[eol + 1] == L'\n') {
            end = eol;
            return true;
        }
    }
    return left <= 16;
}
#endif

// Scn_Lin, built into the pass's line loop: the loop keeps what the scan sets up once.
[[gnu::always_inline]] inline Lin_Scn Scn_Lin_In(std::wstring_view text, size_t pos, Lin_Sep* sep) {
#if defined(__SSE2__)
    static_assert(sizeof(wchar_t) == 4, "a block of four 16-byte loads is sixteen characters");
    // Sixteen characters at a time, narrowed to one byte each: a character outside ASCII saturates
    // to a byte that none of the characters looked for has, so a byte equals one of them only where
    // the character itself does. Bit i of a mask stands for character i of the block; a pair of
    // characters is marked at its second one, with the first one's state at the end of the block
    // carried into the next. The blocks run on past the line's end, which only sets more bits.
    Scn_Acc a;
    size_t end = 0;
    if (!Scn_Blk<0>(text, pos, pos, a, sep != nullptr, end) && !Scn_Blk<1>(text, pos, pos + 16, a, sep != nullptr, end) &&
        !Scn_Blk<2>(text, pos, pos + 32, a, sep != nullptr, end))
        for (size_t at = pos + 48; !Scn_Blk<-1>(text, pos, at, a, sep != nullptr, end); at += 16) {
        }
    if (sep) {
        const size_t len = end - pos;
        // The bits of the blocks past the line's end go.
        const uint64_t in = len < 64 ? (uint64_t{1} << len) - 1 : ~uint64_t{0};
        *sep = Lin_Sep{a.sepBit & in, a.quoBit & in, a.dotBit & in, len <= 64};
    }
    return {end, (a.quoAny ? Lin_Quo : 0u) | (a.idxDot ? Lin_IdxDot : 0u) | (a.of ? Lin_AdrOf : 0u) |
                     (a.oT ? Lin_GoTo : 0u)};
#else
    if (sep) *sep = Lin_Sep{};
    size_t eol = text.find(L'\r', pos);
    while (eol != npos && (eol + 1 == text.size() || text[eol + 1] != L'\n')) eol = text.find(L'\r', eol + 1);
    return {eol == npos ? text.size() : eol, Lin_Quo | Lin_IdxDot | Lin_AdrOf | Lin_GoTo};
#endif
}

// The words of a statement that may name something (Cut_Wrds), one at a time. `sep`, when it holds
// the bits of the line the statement ends (from the statement's fifth character before it on), cuts
// it without reading the characters: the separators inside literals are those behind an odd number
// of quotes, and a word too short to be a name is passed over with the blanks around it.
class Wrd_Cut {
    // The shifts that take the bits of the characters to the bits of the places where `min` of them
    // stand in a row: each doubles the run the bits stand for, the last one tops it up. The same for
    // a whole pass: kept for the last length asked.
    struct Run_Stp {
        long Min = -1;
        unsigned N = 0;
        unsigned Stp[8] = {};
        static const Run_Stp& Of(long min) {
            static Run_Stp last;
            if (last.Min == min) return last;
            last = Run_Stp{};
            last.Min = min;
            // Past 64 no run is long enough: the doubling stops there, and the bits are gone.
            for (long have = 1; have < std::min(min, 65L);) {
                const long step = std::min(have, min - have);
                last.Stp[last.N++] = static_cast<unsigned>(std::min(step, 63L));
                have += step;
            }
            return last;
        }
    };

public:
    [[gnu::always_inline]] Wrd_Cut(std::wstring_view s, const Lin_Sep* sep, long min)
        : text_(s.data()), size_(s.size()), min_(min) {
        if (!sep || !sep->Ok) return;
        bits_ = true;
        m_ = sep->Sep >> 5;
        if (uint64_t q = sep->Quo >> 5) {
            // Bit i of q becomes the parity of the quotes up to i: set inside a literal.
            q ^= q << 1, q ^= q << 2, q ^= q << 4, q ^= q << 8, q ^= q << 16, q ^= q << 32;
            m_ &= ~q;
        }
        // The statement is at most 59 characters (64 less the digits): a word starts at a character
        // that is no separator after one that is (or at the start); it is long enough when the
        // characters from its start on are no separators for `min` places.
        const uint64_t in = (uint64_t{1} << size_) - 1;
        const uint64_t chr = ~m_ & in;
        uint64_t run = min > 1 ? chr : in;
        const Run_Stp& stp = Run_Stp::Of(min);
        // Three steps take a run to eight (a step past N shifts by none); a longer one takes more.
        run &= run >> stp.Stp[0], run &= run >> stp.Stp[1], run &= run >> stp.Stp[2];
        for (unsigned i = 3; i < stp.N; ++i) run &= run >> stp.Stp[i];
        cand_ = chr & ((m_ << 1) | 1) & (run | (sep->Dot >> 5));
    }
    // The next word, false after the last one.
    [[gnu::always_inline]] bool Next(std::wstring_view& word) {
        if (bits_) {
            if (!cand_) return false;
            const size_t from = static_cast<size_t>(__builtin_ctzll(cand_));
            cand_ &= cand_ - 1;
            const uint64_t after = m_ >> from;
            const size_t end = after ? from + static_cast<size_t>(__builtin_ctzll(after)) : size_;
            word = std::wstring_view(text_ + from, end - from);
            return true;
        }
        while (from_ < size_) {
            size_t end = from_;
            for (bool quoted = false; end < size_; ++end) {
                const wchar_t c = text_[end];
                if (c > L',') continue;  // none of the characters looked for: most of the text
                if (c == L'"') quoted = !quoted;
                else if (!quoted && (c == L' ' || c == L'(' || c == L')' || c == L',')) break;
            }
            const size_t from = from_;
            from_ = end + 1;
            if (end > from && (static_cast<long>(end - from) >= min_ || text_[from] == L'.')) {
                word = std::wstring_view(text_ + from, end - from);
                return true;
            }
        }
        return false;
    }

private:
    const wchar_t* text_;
    size_t size_, from_ = 0;
    long min_;
    uint64_t m_ = 0, cand_ = 0;
    bool bits_ = false;
};

}  // namespace

Lin_Scn Scn_Lin(std::wstring_view text, size_t pos, Lin_Sep* sep) {
    return Scn_Lin_In(text, pos, sep);
}

namespace {

// The bits of a Lin_Map: five rows of a bit a character, of n / 64 + 2 words each, in this order.
enum : size_t { Map_Cr, Map_Sep, Map_Quo, Map_Dot, Map_Phr, Map_Cnt };
// The words of a row for n characters: one more than they fill, read by a line's last window.
constexpr size_t Map_Row(size_t n) { return n / 64 + 2; }
// A window's bits: those of the characters from its first on that are sure to be read.
constexpr size_t Map_Win_Len = 57;

#if defined(MRF_LIN_MAP)
[[gnu::target("avx2"), gnu::always_inline]] inline uint32_t Map_Mask(__m256i m) {
    return static_cast<uint32_t>(_mm256_movemask_epi8(m));
}
// The kinds of 32 characters, a bit a character; a phrase's pair (")." "Of" "oT") is marked at its
// second character. `prev` holds the 32 before them (narrowed), and then these.
struct Map_Kinds {
    uint32_t Cr, Sep, Quo, Dot, Phr;
};
[[gnu::target("avx2"), gnu::always_inline]] inline Map_Kinds Map_Kinds_Of(const wchar_t* p, __m256i& prev) {
    // The four loads are packed within each half of the register: the groups of four bytes stand in
    // the order 0 2 4 6 1 3 5 7 of the characters' groups, put right by one permutation.
    const __m256i* q = reinterpret_cast<const __m256i*>(p);
    const __m256i ab = _mm256_packs_epi32(_mm256_loadu_si256(q), _mm256_loadu_si256(q + 1));
    const __m256i cd = _mm256_packs_epi32(_mm256_loadu_si256(q + 2), _mm256_loadu_si256(q + 3));
    const __m256i v = _mm256_permutevar8x32_epi32(_mm256_packs_epi16(ab, cd), _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
    // Each character's predecessor: the bytes moved up by one, the last of `prev` coming in.
    const __m256i before = _mm256_alignr_epi8(v, _mm256_permute2x128_si256(prev, v, 0x21), 15);
    prev = v;
    const __m256i dot = _mm256_cmpeq_epi8(v, _mm256_set1_epi8('.'));
    const __m256i sp =
        _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8(' ')), _mm256_cmpeq_epi8(v, _mm256_set1_epi8('('))),
                        _mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8(')')), _mm256_cmpeq_epi8(v, _mm256_set1_epi8(','))));
    const __m256i phr = _mm256_or_si256(
        _mm256_or_si256(_mm256_and_si256(_mm256_cmpeq_epi8(before, _mm256_set1_epi8(')')), dot),
                        _mm256_and_si256(_mm256_cmpeq_epi8(before, _mm256_set1_epi8('O')), _mm256_cmpeq_epi8(v, _mm256_set1_epi8('f')))),
        _mm256_and_si256(_mm256_cmpeq_epi8(before, _mm256_set1_epi8('o')), _mm256_cmpeq_epi8(v, _mm256_set1_epi8('T'))));
    return Map_Kinds{Map_Mask(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('\r'))), Map_Mask(sp),
                     Map_Mask(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('"'))), Map_Mask(dot), Map_Mask(phr)};
}

// Classifies n characters into the map's rows (all their words written): narrowed as Scn_Lin narrows
// them, thirty-two at a time.
[[gnu::target("avx2")]] void Map_Build(const wchar_t* text, size_t n, uint64_t* out) {
    const size_t row = Map_Row(n);
    __m256i prev = _mm256_setzero_si256();
    alignas(32) wchar_t tail[64];
    for (size_t at = 0; at <= n; at += 64, ++out) {
        const wchar_t* p = text + at;
        if (n - at < 64) {  // the text's last characters, then NULs
            std::fill(std::copy(p, text + n, tail), tail + 64, L'\0');
            p = tail;
        }
        const Map_Kinds a = Map_Kinds_Of(p, prev), b = Map_Kinds_Of(p + 32, prev);
        out[Map_Cr * row] = uint64_t{a.Cr} | uint64_t{b.Cr} << 32;
        out[Map_Sep * row] = uint64_t{a.Sep} | uint64_t{b.Sep} << 32;
        out[Map_Quo * row] = uint64_t{a.Quo} | uint64_t{b.Quo} << 32;
        out[Map_Dot * row] = uint64_t{a.Dot} | uint64_t{b.Dot} << 32;
        out[Map_Phr * row] = uint64_t{a.Phr} | uint64_t{b.Phr} << 32;
    }
    for (size_t k = 0; k < Map_Cnt; ++k) out[k * row] = 0;  // the word past the text's
}
#endif

}  // namespace

bool Lin_Map::Ok() {
#if defined(MRF_LIN_MAP)
    static const bool ok = __builtin_cpu_supports("avx2");
    return ok;
#else
    return false;
#endif
}

Lin_Map::Lin_Map(std::wstring_view text, std::vector<uint64_t>& buf) : txt_(text), bit_(nullptr) {
#if defined(MRF_LIN_MAP)
    // The storage is the caller's, kept from text to text and written over.
    const size_t need = Map_Row(text.size()) * Map_Cnt;
    if (buf.size() < need) buf.resize(need);
    bit_ = buf.data();
    if (Ok()) Map_Build(text.data(), text.size(), buf.data());
#endif
}

namespace {

// The bits of a row from character `at` on: the eight bytes from the one that holds its bit,
// shifted to it; the first Map_Win_Len of them are the characters'.
[[gnu::always_inline]] inline uint64_t Map_Win(const uint64_t* row, size_t at) {
    uint64_t w;
    std::memcpy(&w, reinterpret_cast<const unsigned char*>(row) + (at >> 3), sizeof w);
    return w >> (at & 7);
}

// All 64 bits of a row from character `at` on: the byte after the eight brings the last of them.
[[gnu::always_inline]] inline uint64_t Map_Win_64(const uint64_t* row, size_t at) {
    const unsigned char* const p = reinterpret_cast<const unsigned char*>(row) + (at >> 3);
    const size_t s = at & 7;
    return Map_Win(row, at) | ((uint64_t{p[8]} << 1) << (63 - s));
}

// The marks of the phrases whose second characters the bits `ph` of the text from `at` on stand for.
unsigned Map_Phr_Mrk(std::wstring_view text, size_t at, uint64_t ph) {
    unsigned mrk = 0;
    for (; ph; ph &= ph - 1) {
        const wchar_t c = text[at + static_cast<size_t>(__builtin_ctzll(ph))];
        mrk |= c == L'.' ? Lin_IdxDot : c == L'f' ? Lin_AdrOf : Lin_GoTo;
    }
    return mrk;
}

// The marks of the characters [at, end) of a line past its first window.
[[gnu::noinline]] unsigned Map_Mrk_Rest(std::wstring_view text, const uint64_t* quo, const uint64_t* phr, size_t at,
                                        size_t end) {
    unsigned mrk = 0;
    for (; at < end; at += Map_Win_Len) {
        const uint64_t m = (uint64_t{1} << std::min(end - at, Map_Win_Len)) - 1;
        if (Map_Win(quo, at) & m) mrk |= Lin_Quo;
        if (const uint64_t ph = Map_Win(phr, at) & m) mrk |= Map_Phr_Mrk(text, at, ph);
    }
    return mrk;
}

}  // namespace

Lin_Scn Lin_Map::Line(size_t pos, Lin_Sep* sep) const { return Line_In(pos, sep); }

[[gnu::always_inline]] inline Lin_Scn Lin_Map::Line_In(size_t pos, Lin_Sep* sep) const {
    const size_t n = txt_.size(), row = Map_Row(n);
    const uint64_t *const cr = bit_ + Map_Cr * row, *const quoRow = bit_ + Map_Quo * row,
                   *const phrRow = bit_ + Map_Phr * row;
    constexpr uint64_t win = (uint64_t{1} << Map_Win_Len) - 1;
    // The line ends at its first CR followed by LF, else at the text's end.
    size_t end = n;
    for (size_t at = pos;;) {
        uint64_t w = Map_Win(cr, at) & win;
        for (; w; w &= w - 1) {
            const size_t eol = at + static_cast<size_t>(__builtin_ctzll(w));
            if (eol + 1 < n && txt_[eol + 1] == L'\n') break;
        }
        if (w) {
            end = at + static_cast<size_t>(__builtin_ctzll(w));
            break;
        }
        if ((at += Map_Win_Len) >= n) break;
    }
    const size_t len = end - pos;
    const uint64_t in = len < Map_Win_Len ? (uint64_t{1} << len) - 1 : win;
    const uint64_t quo = Map_Win(quoRow, pos) & in;
    if (sep) {
        if (len <= Map_Win_Len)
            *sep = Lin_Sep{Map_Win(bit_ + Map_Sep * row, pos) & in, quo, Map_Win(bit_ + Map_Dot * row, pos) & in, true};
        else if (len <= 64)  // a line of a few characters more: its bits a byte further
            *sep = Lin_Sep{Map_Win_64(bit_ + Map_Sep * row, pos) & (~uint64_t{0} >> (64 - len)), Map_Win_64(quoRow, pos) & (~uint64_t{0} >> (64 - len)),
                           Map_Win_64(bit_ + Map_Dot * row, pos) & (~uint64_t{0} >> (64 - len)), true};
        else
            *sep = Lin_Sep{};
    }
    unsigned mrk = quo ? Lin_Quo : 0u;
    if (const uint64_t ph = Map_Win(phrRow, pos) & in) mrk |= Map_Phr_Mrk(txt_, pos, ph);
    if (len > Map_Win_Len) mrk |= Map_Mrk_Rest(txt_, quoRow, phrRow, pos + Map_Win_Len, end);
    return {end, mrk};
}

void Cut_Wrds(std::wstring_view statement, const Lin_Sep* sep, long min, std::vector<std::wstring_view>& out) {
    out.clear();
    if (statement.size() < 5) return;
    std::wstring_view w;
    for (Wrd_Cut cut(statement.substr(5), sep, min); cut.Next(w);) out.push_back(w);
}

void Get_Ref_Lop() try {
    if (MRf_CanFlg) return;
    Set_Mdl_Fld(MRf_VBComp->Name());
    MRf_RefMdl = MRf_MdlNam;
    const Mdl_Ent* entry = MRf_MdlTbl.Find(MRf_RefMdl);
    if (!entry || !entry->RCd) return;
    std::wstring& rcd = rs.MRf_RCdTxt;
    if (!Int::Tak_RCd_Txt(MRf_RefMdl, rcd)) entry->RCd->Text_Into(rcd);
    rs.MRf_RefBuf.clear();
    rs.MRf_PrcNew.clear();

    // The records of the last scan, when the statement text it scanned was kept and what words
    // resolve against is as it was (`part`: but for this module's own entries, moved since).
    using Prc_Mem = Ref_State::Prc_Mem;
    const Ref_State::Mdl_Mem* memo = nullptr;
    bool part = false;
    std::wstring_view oldRef;
    std::vector<std::pair<size_t, size_t>> oldBlk;  // each procedure's lines in the old text
    std::unordered_map<std::wstring_view, size_t> oldIdx;
    const Ref_State::Prc_Sam* sam = nullptr;  // the procedures whose text the definition pass took over
    if (const auto st = rs.MRf_RCdOld.find(MRf_RefMdl); st != rs.MRf_RCdOld.end()) {
        const auto m = rs.MRf_PrcMem.find(MRf_RefMdl);
        if (m != rs.MRf_PrcMem.end() && !m->second.Fresh) {
            if (m->second.Gen == rs.MRf_IdxGen) memo = &m->second;
            else if (m->second.Gen == rs.MRf_GenPrv && rs.MRf_MovMdl == MRf_RefMdl) memo = &m->second, part = true;
        }
        const auto ref = MRf_RefTbl.Find(MRf_RefMdl);
        const auto ps = rs.MRf_PrcSam.find(MRf_RefMdl);
        if (memo && ref && ps != rs.MRf_PrcSam.end() && ps->second.Count == memo->Prc.size()) {
            sam = &ps->second;
            oldRef = *ref;
        } else if (memo && ref) {
            oldRef = *ref;
            st->second.Text_Into(rs.MRf_OldTxt);
            const std::wstring_view ot(rs.MRf_OldTxt);
            for (size_t at = Nxt_Prc(ot, 0); at < ot.size();) {
                const std::wstring_view name = Prc_Nam(ot, at);
                const size_t to = Prc_End(ot, at, name);
                oldIdx.emplace(name, oldBlk.size());
                oldBlk.emplace_back(at, to);
                at = to;
            }
        }
        if (!ref || (!sam && oldBlk.size() != (memo ? memo->Prc.size() : 0))) memo = nullptr;
    }

    size_t prcOff = 0, prcArg = 0;  // where the procedure's records begin; its header's hash
    auto flush = [&] {
        const bool written = !MRf_RCaTbl.Empty() || MRf_ErrFlg;
        if (written) Upd_Ref_Inf();
        rs.MRf_PrcNew.push_back(Prc_Mem{prcArg, static_cast<uint32_t>(prcOff),
                                        static_cast<uint32_t>(rs.MRf_RefBuf.size() - prcOff), written, rs.MRf_PrcGen});
    };
    // The procedure at `hdr` (its "#" line) as the last scan left it: its records are taken over and
    // its marks set as writing them sets them, without its parameters being read; false when it
    // does not stand as it stood.
    size_t blk = 0;  // the procedures of the text met
    auto take = [&](std::wstring_view text, size_t hdr, std::wstring_view name, size_t& end) {
        size_t at = 0;  // its place in the last scan
        if (sam) {
            const long j = blk - 1 < sam->Old.size() ? sam->Old[blk - 1] : -1;
            if (j < 0) return false;
            at = static_cast<size_t>(j);
        } else {
            const auto it = oldIdx.find(name);
            if (it == oldIdx.end()) return false;
            at = it->second;
        }
        const Prc_Mem& pm = memo->Prc[at];
        // A procedure taken over has no further copies: its lines end where the next procedure's
        // begin in the text the definition pass gathered, when that is the text read here.
        const size_t next = sam && blk < sam->At.size() && sam->At[blk - 1] == hdr ? sam->At[blk] : npos;
        end = next <= text.size() && next > hdr && (next == text.size() || (text[next] == L'#' && text[next - 1] == L'\n'))
                  ? next
                  : Prc_End(text, hdr, name);
        if (!pm.ArgHsh || (part && pm.Gen) || size_t{pm.Off} + pm.Len > oldRef.size()) return false;
        if (!sam && text.substr(hdr, end - hdr) != std::wstring_view(rs.MRf_OldTxt).substr(oldBlk[at].first, oldBlk[at].second - oldBlk[at].first))
            return false;
        MRf_MdlNam = MRf_RefMdl;
        MRf_MemNam = name;
        // A procedure whose lines the definition pass found as they stood has its header too.
        if (!sam && Hdr_Hsh() != pm.ArgHsh) return false;
        MRf_RefPrc = name;
        const std::wstring_view recs = oldRef.substr(pm.Off, pm.Len);
        if (pm.Flush) {
            std::wstring& caller = rs.MRf_CalBuf;
            caller.assign(MRf_RefMdl).append(1, L'.').append(MRf_RefPrc);
            Upd_RIf_Dic(caller, 1);
        }
        For_Ref(recs, [](std::wstring_view, std::wstring_view callee) { Upd_RIf_Dic(callee, 2); });
        rs.MRf_PrcNew.push_back(Prc_Mem{pm.ArgHsh, static_cast<uint32_t>(rs.MRf_RefBuf.size()), pm.Len, pm.Flush, pm.Gen});
        rs.MRf_RefBuf.append(recs);
        return true;
    };
    bool inPrc = false;
    const std::wstring_view text(rcd);
    size_t pos = 0;
    Lin_Sep sep;  // each line's, set by its scan
    // The text classified as a whole where the processor can and every line is to be read, else
    // each line scanned (most of a module's procedures are then taken over, their lines unread).
    const bool mapped = !memo && Lin_Map::Ok();
    const Lin_Map built(mapped ? text : std::wstring_view(), rs.MRf_MapBuf);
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
            if (inPrc) flush();
            inPrc = false;
            ++blk;
            if (size_t end = 0; memo && take(text, at, name, end)) {
                pos = end;
                continue;
            }
            inPrc = true;
            Bgn_Prc(name);
            prcOff = rs.MRf_RefBuf.size();
            prcArg = rs.MRf_ArgHsh;
            rs.MRf_PrcGen = false;
            continue;
        }
        if (!inPrc) continue;
        Chk_Ref_Inf(line, scn.Mrk, sep);
    }
    if (inPrc) flush();

    const std::wstring& now = rs.MRf_RefBuf;
    const auto old = MRf_RefTbl.Find(MRf_RefMdl);
    Int::Kep_Ref_Old(MRf_RefMdl, old);
    if (!old || *old != now) MRf_RefChg = true;
    if (old) MRf_RefTbl.Remove(MRf_RefMdl);
    MRf_RefTbl.Add(now, MRf_RefMdl);
    Ref_State::Mdl_Mem& kept = rs.MRf_PrcMem[MRf_RefMdl];
    kept.Gen = rs.MRf_IdxGen;
    kept.Fresh = true;
    kept.Prc.assign(rs.MRf_PrcNew.begin(), rs.MRf_PrcNew.end());  // the scan's list keeps its storage
    rs.MRf_RCdOld.erase(MRf_RefMdl);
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

// The hits of a word of the procedure being scanned that its memo left to be resolved: a name the
// member index holds (no dot), or one qualified by a module or an object variable. Out of the
// statement loop, which most words leave before.
[[gnu::noinline]] void Res_Wrd(Wrd_Ent& ent, size_t dot1, bool mdlQul) {
    Wrd_Mem& mem = ent.Mem;
    const std::wstring_view word = ent.Txt;
    const std::wstring_view first(word.data(), dot1 == npos ? word.size() : dot1);
    std::wstring_view name0, qual1;
    const std::wstring_view name1 = dot1 == npos ? word : word.substr(Int::Last_Of(word, L'.') + 1);
    bool generic = false;
    if (dot1 != npos) {
        qual1 = first;
        if (!mdlQul) {
            // The entry stays put while this word is resolved: nothing below adds to the table.
            const InV_Ent* v = Chk_CsI_Ent(first, MRf_RefMdl);
            if (!v || v->Nam.empty()) return;
            generic = v->Hld == L"2"sv;
            qual1 = v->Cls.empty() || v->Cls.front().empty() ? L"?"sv : std::wstring_view(v->Cls.front());
            // The function that returns the object is called too; inside that function its
            // own name is its result, as an unqualified own name always is.
            if (v->Knd == L"F"sv && v->Nam != MRf_RefPrc) name0 = v->Nam;
        }
    }
    const long len1 = static_cast<long>(name1.size());
    if (len1 < MRf_MemMinLen || len1 > MRf_MemMaxLen) return;
    if ((qual1.empty() || qual1 == MRf_RefMdl) && name1 == MRf_RefPrc) return;

    if (!name0.empty()) {
        Wrd_Ent& fn = Wrd_Mem_Of(name0);
        Res_Tgt(mem, Idx_Item(fn), fn.Txt, {}, false);
    }
    if (dot1 == npos) Res_Tgt(mem, Idx_Item(ent), ent.Txt, qual1, generic);
    else {
        Wrd_Ent& nm = Wrd_Mem_Of(name1);
        Res_Tgt(mem, Idx_Item(nm), nm.Txt, qual1, generic);
    }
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

    if (const size_t adr = (mrk & Lin_AdrOf) ? Fnd_Adr_Of(s) : npos; adr != npos) {
        const size_t from = adr + 11;
        size_t end = s.find(L',', from);
        if (end == npos) end = s.find(L')', from);
        if (end != npos) {
            std::wstring name = vb::Trim(s.substr(from, end - from));
            if (!name.empty() && !MRf_AdrNms.Exists(name)) MRf_AdrNms.Add(name, name);
        }
    }

    if (hed == Stm_Hed::With) return Bgn_Wth(s);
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

    // Words run between blanks, parentheses and commas outside literals (a quote opens one and the
    // next quote closes it). Most are too short to be a name, and go before they are hashed. The
    // line scan's bits cut them while the statement is the line's own text.
    std::wstring_view word;
    for (Wrd_Cut cut(s, s.data() == statement.data() + 5 ? &sep : nullptr, minLen); cut.Next(word);) {
        if (word[0] == L'.') {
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
        if (mem.Kwd || mem.Num) continue;
        word = ent.Txt;  // the memo's key: stays put for the pass

        const size_t dot1 = mem.Dot;
        // A plain word that names no member never resolves, and so was never cached either.
        if (dot1 == npos && !Idx_Item(ent)) continue;
        const std::wstring_view first(word.data(), dot1 == npos ? word.size() : dot1);
        const bool mdlQul = dot1 != npos && Mdl_Qul(ent, first);
        if (dot1 != npos && !mdlQul && !InV_Qul(ent, first)) continue;

        if (Chk_RCa_Mem(mem, lin)) continue;

        const size_t hits = MRf_HitCol.size();
        Res_Wrd(ent, dot1, mdlQul);
        if (MRf_HitCol.size() == hits && (dot1 == npos || mdlQul)) Cur_RCa(mem).Non = true;
    }
    if (!MRf_HitCol.empty()) Add_RCa_Tbl(lin);
    MRf_HitCol.clear();
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Chk_Ref_Inf Sentence=(" + std::wstring(statement) + L")");
}

}  // namespace

void Add_RCa_Tbl(std::wstring_view line) try {
    RCa_Tbl& tbl = Cur_Tbl();
    for (const Hit& hit : MRf_HitCol) {
        // A procedure calls few members: its table is searched through, the length first.
        const size_t len = hit.Mdl.size() + 1 + hit.Nam.size();
        auto same = [&](const RCa_Ent& e) {
            const std::wstring_view k = e.Key;
            return k.size() == len && k[hit.Mdl.size()] == L'.' && k.ends_with(hit.Nam) && k.starts_with(hit.Mdl);
        };
        Wrd_RCa::Lst& cached = Cur_RCa(*hit.Wrd).Ent;
        auto it = std::find_if(tbl.begin(), tbl.end(), same);
        if (it != tbl.end()) {
            const auto at = static_cast<uint32_t>(it - tbl.begin());
            if (std::find(cached.begin(), cached.end(), at) == cached.end()) cached.push_back(at);
            Add_Lin(*it, line);
            continue;
        }
        cached.push_back(static_cast<uint32_t>(tbl.Cnt));
        RCa_Ent& e = tbl.Push();
        e.Key.resize(len);  // written over at once: an entry used before keeps its room
        std::copy(hit.Nam.begin(), hit.Nam.end(), std::copy(hit.Mdl.begin(), hit.Mdl.end(), e.Key.data()) + 1);
        e.Key[hit.Mdl.size()] = L'.';
        Set_Fst_Lin(e, line);
        if (In_Err_Prt()) MRf_ErrFlg = true;
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Add_RCa_Tbl");
}

void Upd_Ref_Inf() try {
    std::wstring& caller = rs.MRf_CalBuf;
    caller.assign(MRf_RefMdl).append(1, L'.').append(MRf_RefPrc);
    Upd_RIf_Dic(caller, 1);
    auto write = [&](const RCa_Ent& e, wchar_t part) {
        std::wstring& t = rs.MRf_RefBuf;
        t.push_back(L'%');
        t.append(caller);
        t.push_back(L'#');
        t.append(e.Key).append(e.Lin);
        t.push_back(part);
    };
    for (const RCa_Ent& e : MRf_RCaTbl) {
        Upd_RIf_Dic(e.Key, 2);
        write(e, L'N');
    }
    MRf_RCaTbl.Clear();
    for (const RCa_Ent& e : MRf_RCaErr) {
        if (e.Lin.empty()) continue;
        Upd_RIf_Dic(e.Key, 2);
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

// ---- Broken references, marks and the cursor -----------------------------------------------------

bool Chk_Ref_Err() try {
    auto prj = Mod_Main::MMn_VBE ? Mod_Main::MMn_VBE->ActiveVBProject() : nullptr;
    if (!prj) return true;
    for (const auto& ref : prj->References()->All()) {
        if (!ref->IsBroken) continue;
        MRf_RefErr = true;
        Mod_Service::Srv_Put_Log(L"参照不可のコンポーネントがあります。\r\n", 1);
        return Int::Ask_Yes_No(L"参照不可のコンポーネントがあるため機能が正常に動作しないことがあります。    |"
                               L"処理を続行しますか。",
                               1, Mod_Main::MMn_PrgFrm);
    }
    return true;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Chk_Ref_Err");
}

std::wstring Set_Ref_Mrk(const std::wstring& module, const std::wstring& procedure) try {
    const std::wstring* item = MRf_RIfDic.Find(procedure.empty() ? module : module + L"." + procedure);
    if (!item || item->size() < 2) return {};
    std::wstring_view flags = std::wstring_view(*item).substr(item->size() - 2);
    if (flags == L"1-") return L"↓";
    if (flags == L"-1") return L"\u3000↑";
    if (flags == L"11") return L"↓↑";
    return {};
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Set_Ref_Mrk");
}

bool Set_Ref_Fld(std::wstring_view text, Ref_Fld& cursor) try {
    const std::wstring fltMdl = cursor.CeeMdl, fltMem = cursor.CeeMem;
    if (cursor.StrPos < 1) cursor.StrPos = 1;
    const std::wstring pattern = L"%" + cursor.CalMdl + L"." + cursor.CalPrc + L"#";
    size_t from = static_cast<size_t>(cursor.StrPos - 1);
    for (;;) {
        const size_t p = text.find(pattern, from);
        if (p == npos) return false;
        cursor.StrPos = static_cast<long>(p) + 1;
        const size_t cee = p + pattern.size();
        size_t bar = text.find(L'|', cee);
        if (bar == npos) bar = text.size();
        const std::wstring_view callee = text.substr(cee, bar - cee);
        const size_t dot = callee.find(L'.');
        cursor.CeeMdl = std::wstring(callee.substr(0, dot));
        cursor.CeeMem = dot == npos ? std::wstring() : std::wstring(callee.substr(dot + 1));
        size_t next = bar < text.size() ? text.find(L'%', bar) : npos;
        if (next == npos) next = text.size();
        if (next > bar + 1) {
            cursor.LinLst = std::wstring(text.substr(bar + 1, next - bar - 2));
            cursor.ErrPrt = std::wstring(text.substr(next - 1, 1));
        } else {
            cursor.LinLst.clear();
            cursor.ErrPrt.clear();
        }
        cursor.NxtPos = static_cast<long>(next) + 1;
        if ((fltMdl.empty() && fltMem.empty()) ||
            (cursor.CeeMem == fltMem && (fltMdl.empty() || cursor.CeeMdl == fltMdl)))
            return true;
        from = next;
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Set_Ref_Fld");
}

// Outside a pass that replaces most texts the joined text grows by a sixteenth beyond what it needs,
// so that the next module's text usually fits; within one it grows as strings do (doubling), and
// Compact gives back what is left over at its end.
void Ref_Tbl::Add(std::wstring_view text, std::wstring_view module) {
    if (dfr_) {
        spn_.Add(Spn{Pnd | pnd_.size(), text.size()}, module);
        pnd_.emplace_back(text);
        return;
    }
    const size_t need = txt_.size() + text.size();
    if (need > txt_.capacity()) {
        if (txt_.empty())
            txt_.reserve(need);
        else
            Rsv_Txt(need + need / 16);
    }
    spn_.Add(Spn{txt_.size(), text.size()}, module);
    txt_.append(text);
}

// The joined text's storage made exactly `size` long (a string's reserve would double it).
void Ref_Tbl::Rsv_Txt(size_t size) {
    std::wstring t;
    t.reserve(size);
    t.append(txt_);
    txt_.swap(t);
}

void Ref_Tbl::Remove(std::wstring_view module) {
    const Spn gone = spn_.Item(module);
    spn_.Remove(module);
    if (gone.Off & Pnd) {  // added in this deferring pass
        std::wstring().swap(pnd_[gone.Off & ~Pnd]);
        return;
    }
    if (dfr_) {
        ded_ += gone.Len;
        return;
    }
    txt_.erase(gone.Off, gone.Len);
    for (Spn& s : spn_)
        if (s.Off > gone.Off) s.Off -= gone.Len;
}

void Ref_Tbl::Clear() {
    spn_.Clear();
    txt_.clear();
    pnd_.clear();
    ded_ = 0;
    dfr_ = false;
}

// The spans stand in the joined text in table order (texts are only added at the end of both), so
// each moves down over the gaps before it.
void Ref_Tbl::Compact() {
    dfr_ = false;
    if (!pnd_.empty()) {
        // The texts kept apart join the others in table order, in a text of their size and the
        // room an edit's growth takes (as below), gaps closed.
        size_t size = 0;
        for (const Spn& s : spn_) size += s.Len;
        std::wstring all;
        all.reserve(size + size / 64);
        for (Spn& s : spn_) {
            const std::wstring_view t = View(s);
            s.Off = all.size();
            all.append(t);
        }
        txt_.swap(all);
        std::vector<std::wstring>().swap(pnd_);
        ded_ = 0;
    }
    if (ded_) {
        size_t at = 0;
        for (Spn& s : spn_) {
            if (s.Off != at) std::wmemmove(txt_.data() + at, txt_.data() + s.Off, s.Len);
            s.Off = at;
            at += s.Len;
        }
        txt_.resize(at);
        ded_ = 0;
    }
    // Left over from a pass that doubled the storage: kept to a little more than the text (an edit's
    // growth takes a sixteenth more when it comes).
    const size_t fit = txt_.size() + txt_.size() / 64;
    if (txt_.capacity() > fit + fit / 8 + 64) Rsv_Txt(fit);
}

}  // namespace Mod_Ref
