// Project analysis, inside: the keyed tables of the procedure marking (the callers and callees a marking
// run meets, the number of records that name each callee) and the probe table they find keys through.
// Each table is handed the key's hash (Wrd_Hsh) with the key: the checked build checks that it is.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Contract.h"
#include "runtime/Text_Cmp.h"

namespace Mod_Ref {

// The text hash of the characters as they stand, one step at a time.
constexpr size_t Hsh_Bgn = vb::k_Hash_Basis;
constexpr size_t Hsh_Stp(size_t h, wchar_t c) { return vb::Hash_Folded_Step(h, c); }
constexpr size_t Wrd_Hsh(std::wstring_view w) { return vb::Hash_Folded(w); }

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
    // Emptied of the `count` keys it holds, hash_of(place) giving the hash of each: slot by slot when
    // they are few beside its size (a table grown by a run over the project, used for one module), and
    // whole when a key is not where its hash leads.
    template <class Hash>
    void Clear_Used(size_t count, Hash&& hash_of) {
        if (count * 8 >= slots_.size()) return clear();
        const size_t mask = slots_.size() - 1;
        for (size_t i = 0; i < count; ++i) {
            size_t at = Home(hash_of(i), mask);
            for (size_t n = 0; slots_[at] != i + 1; at = (at + 1) & mask)
                if (++n == slots_.size()) return clear();
            slots_[at] = 0;
        }
    }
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

// The keys a marking run meets, each once, in the order first met.
class Mrk_Set {
public:
    // The entry of the key, made now when the key is new.
    Mrk_Key& Add(const Mrk_Key& k) {
        VB_CONTRACT(k.MdlHsh == Wrd_Hsh(k.Key.substr(0, k.MdlLen)), "the hash given is the key's");
        idx_.Room(keys_.size(), [&](size_t i) { return keys_[i].Hsh; });
        const size_t at = Slot(k.Key, k.Hsh);
        if (idx_.Used(at)) return keys_[idx_.Place(at)];
        keys_.push_back(k);
        idx_.Put(at, keys_.size() - 1);
        return keys_.back();
    }
    Mrk_Key* Find(std::wstring_view key, size_t h) {
        if (keys_.empty()) return nullptr;
        const size_t at = Slot(key, h);
        return idx_.Used(at) ? &keys_[idx_.Place(at)] : nullptr;
    }
    std::vector<Mrk_Key>& Keys() { return keys_; }
    void clear() {
        idx_.Clear_Used(keys_.size(), [&](size_t i) { return keys_[i].Hsh; });
        keys_.clear();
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
        VB_CONTRACT(h == Wrd_Hsh(key), "the hash given is the key's");
        return idx_.Slot(h, [&](size_t i) { return keys_[i].Hsh == h && keys_[i].Key == key; });
    }
    std::vector<Mrk_Key> keys_;
    Key_Idx idx_;
};

// For every callee, the number of records that name it. The callees' names lie one after another in
// one buffer, and emptying the table keeps its storage. A callee that no record names any more keeps
// its entry at 0, which reads as no entry at all, until the table is emptied.
class Cee_Tbl {
public:
    static constexpr size_t npos = ~size_t{0};  // no place (Find_At)
    long* Find(std::wstring_view key, size_t h) {
        const size_t i = Find_At(key, h);
        return i == npos ? nullptr : &ents_[i].Cnt;
    }
    long& Get_Or_Add(std::wstring_view key, size_t h) { return ents_[Place_Or_Add(key, h)].Cnt; }
    long& Cnt(size_t place) { return ents_[place].Cnt; }
    // The place of a callee's entry (made now when it is new), or of none (Find_At: npos).
    size_t Place_Or_Add(std::wstring_view key, size_t h) {
        idx_.Room(ents_.size(), [&](size_t i) { return ents_[i].Hsh; });
        const size_t at = Slot(key, h);
        if (idx_.Used(at)) return idx_.Place(at);
        idx_.Put(at, ents_.size());
        ents_.push_back(Ent{static_cast<uint32_t>(txt_.size()), static_cast<uint32_t>(key.size()), h, 0});
        txt_.append(key);
        return ents_.size() - 1;
    }
    size_t Find_At(std::wstring_view key, size_t h) const {
        if (ents_.empty()) return npos;
        const size_t at = Slot(key, h);
        return idx_.Used(at) ? idx_.Place(at) : npos;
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
    // Room for `count` callees, of `chars` characters in all, in storage of the size Fit gives (not of
    // what Clear_For guessed), which Fit then keeps; only while it holds none.
    void Room_For(size_t count, size_t chars) {
        if (!ents_.empty()) return;
        std::vector<Ent>().swap(ents_);
        ents_.reserve(Fit_Size(count));
        txt_.reserve(Fit_Size(chars));
        idx_.Reserve(count);
    }
    // The names and entries in storage of their size and an eighth more, after a run that
    // entered most of them (their storage grew by doubling): later runs add few, and the edits
    // after it add to that room instead of each first one copying the whole table to grow it.
    void Fit() {
        Fit_To(txt_);
        Fit_To(ents_);
    }

private:
    // The storage Fit gives a table of `n`: an eighth more, for the edits after the run.
    static size_t Fit_Size(size_t n) { return n + n / 8 + 16; }
    template <class V>
    static void Fit_To(V& v) {
        const size_t want = Fit_Size(v.size());
        if (v.capacity() <= want + want / 4) return;  // near that already: not copied for it
        V fit;
        fit.reserve(want);
        fit.assign(v.begin(), v.end());
        v.swap(fit);
    }
    struct Ent {
        uint32_t Off, Len;  // of the name in txt_
        size_t Hsh;
        long Cnt;
    };
    size_t Slot(std::wstring_view key, size_t h) const {
        VB_CONTRACT(h == Wrd_Hsh(key), "the hash given is the key's");
        return idx_.Slot(h, [&](size_t i) {
            const Ent& e = ents_[i];
            return e.Hsh == h && e.Len == key.size() && std::wmemcmp(txt_.data() + e.Off, key.data(), e.Len) == 0;
        });
    }
    std::wstring txt_;
    std::vector<Ent> ents_;
    Key_Idx idx_;
};

}  // namespace Mod_Ref
