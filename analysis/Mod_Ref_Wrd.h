// Project analysis, inside: the reference pass's word memo, which keeps what the keywords, the member
// index and the name lists say of each word as written, and which callees it resolved to in the
// procedure being scanned (Mod_Ref_Ref.h holds the pass's state).
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "runtime/Contract.h"
#include "runtime/Simd.h"

namespace Mod_Ref {

// A word of a statement with its hash in the word memo (Mem_Hsh).
struct Hsh_Wrd {
    std::wstring_view Txt;
    size_t Hsh;
};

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

// A long member-index item read once for the look-ups made in it (Res_Tgt): a name that many modules
// define is resolved in each procedure that names it, in the time of a look-up. It is kept from pass
// to pass with the index (Ref_State::MRf_LookKep) while its item stays as it was.
struct Idx_Look {
    std::unordered_set<std::wstring_view> Mdl;  // each module's first entry, its text in the item
    std::vector<std::wstring_view> Pub;         // the modules of the Public entries, in order
    std::vector<std::wstring_view> Std;         // those of them that are standard modules
    std::wstring_view Itm;                      // the item's text it was read from
    bool Mix = false;  // an entry spells the name otherwise than the key: the item is read where asked
};

struct Wrd_Ent;

// What the keywords, the member index and the name lists say of a word as written.
struct Wrd_Mem {
    bool Kwd = false;                  // a keyword of the language (compared binary) that names no member
    bool Num = false;                  // a number
    bool IdxOk = false;                // Idx was looked up
    const std::wstring* Idx = nullptr; // the member-index item of the word as a name
    std::wstring_view IdxKey;          // the name as that item's key spells it
    size_t Dot = 0;                    // where its first dot stands, npos for none (Kwd false only)
    signed char MdlQul = -1;           // the text before its first dot names a module (-1: not asked)
    std::wstring_view QulMdl;          // that module's name as the project spells it
    bool InVQul = false;               // the text before its first dot names an object variable...
    bool Nmd = false;                  // a named argument and its value ("value:=NamedOnly")
    long InVCnt = -1;                  // ...as asked when the name list had this many names
    Wrd_RCa RCa[2];                    // normal part, error-handling part
    bool LookOk = false;               // Look was asked for in this pass
    const Idx_Look* Look = nullptr;    // Idx read once, when it is long (kept in Ref_State)
    // What the word as an unqualified target resolved to in the module being scanned (while ResStm is
    // Ref_State::MRf_MdlStm): the module of its one hit (the scanned one itself when ResOwn), or no
    // hit (ResHit false).
    uint64_t ResStm = 0;
    std::wstring_view ResMdl, ResNam;  // ResNam: the name as the module of the hit spells it
    bool ResHit = false, ResOwn = false;
    // The procedure being scanned declares the word (a parameter, a local variable or constant) while
    // LocGen is Ref_State::MRf_LocGen: it calls nothing.
    unsigned long LocGen = 0;
    // The accessors of the properties the word names as a name (Prp_Of; -1: not asked), and those
    // its last part names (-1: not asked).
    signed char Prp = -1, PrpLst = -1;
    // The text before its first dot names a member or a property (-1: not asked).
    signed char FstNam = -1;
    // The memo entries of the word with each accessor appended ("Value(Get)", "(Let)", "(Set)"),
    // once asked for (Acc_Ent).
    Wrd_Ent* Acc[3] = {};


    // Back to the values of a word not yet looked up; the cached entries' storage is kept.
    void Reset() {
        Kwd = Num = IdxOk = InVQul = LookOk = Nmd = false;
        ResStm = 0;
        LocGen = 0;
        Prp = PrpLst = FstNam = -1;
        Acc[0] = Acc[1] = Acc[2] = nullptr;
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
        VB_CONTRACT(w.Hsh == Mem_Hsh(w.Txt), "the hash given is the word's");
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
        VB_CONTRACT(w.Hsh == Mem_Hsh(w.Txt), "the hash given is the word's");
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
#if VB_SIMD(SSE2)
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

}  // namespace Mod_Ref
