// The script runtime's Dictionary: keys in insertion order, binary or text compare mode; made with
// Key_Fold::Ascii_Case, a binary one whose keys compare as identifiers (Eq_Idn), the key as first given
// kept.
// Item of a missing key on read raises 5 (the original would add it; nothing here relies on that),
// Add of an existing key raises 457, Remove of a missing key raises 32811 as the original does.
// A key given as a view is looked up without a copy, in text mode too (hashed and compared as it is
// folded). The entries lie in one vector in insertion order, their keys one after another in one
// text (an entry holds where its key stands there: no allocation a key); the index is a table of their
// places, probed linearly, so that a look-up reads no other memory than the entry it finds and its key.
// The checked build (runtime/Contract.h) checks that a hash handed in is the key's and that a place
// is used only while the entries stand where they stood when it was given.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/Contract.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"

namespace vb {

template <class V>
class Dictionary {
public:
    Dictionary() : mode_(vbBinaryCompare) {}
    explicit Dictionary(Compare_Method mode) : mode_(mode) {}
    explicit Dictionary(Key_Fold fold)
        : mode_(fold == Key_Fold::Text ? vbTextCompare : vbBinaryCompare), idn_(fold == Key_Fold::Ascii_Case) {}

    // The mode can be set only while the dictionary is empty (error 5 otherwise).
    void Set_CompareMode(Compare_Method mode) {
        if (Live() != 0) Raise(vbErrInvalidCall);
        RemoveAll();  // drops the removed entries kept under the old mode
        mode_ = mode;
        idn_ = false;
    }
    Compare_Method CompareMode() const { return mode_; }

    long Count() const { return static_cast<long>(Live()); }
    bool Exists(std::wstring_view key) const { return Look(key) != k_none; }
    void Add(std::wstring_view key, V item) {
        const std::size_t h = Hash(key);
        if (Look(key, h) != k_none) Raise(vbErrKeyExists);
        Insert(key, h, std::move(item));
    }
    // The item of a key; a missing key is added first, with the item make() gives.
    template <class Make>
    V& Get_Or_Add(std::wstring_view key, Make&& make) {
        return ents_[Place_Or_Add(key, Hash(key), make).at].item;
    }
    // The hash a key is looked up by; a caller that meets one key several times takes it once and
    // hands it to the look-ups below, which take it in place of hashing the key again (and must give
    // that very hash: another one finds nothing, or adds the key a second time).
    std::size_t Hash_Of(std::wstring_view key) const { return Hash(key); }
    V* Find(std::wstring_view key, std::size_t h) {
        VB_CONTRACT(h == Hash(key), "the hash given is the key's");
        const std::size_t i = Look(key, h);
        return i == k_none ? nullptr : &ents_[i].item;
    }
    template <class Make>
    V& Get_Or_Add(std::wstring_view key, std::size_t h, Make&& make) {
        return ents_[Place_Or_Add(key, h, make).at].item;
    }
    // An entry's place among the entries in insertion order (removed ones included), which reads as
    // its number. It holds until the entries move: RemoveAll, a change of the compare mode, the
    // compaction after many removals.
    struct Place {
        std::size_t at;
        [[no_unique_address]] Epoch::Stamp stamp;
        operator std::size_t() const { return at; }  // NOLINT: reads as the number
    };
    // Get_Or_Add that gives the entry's place; At_Place gives its item.
    template <class Make>
    Place Place_Or_Add(std::wstring_view key, std::size_t h, Make&& make) {
        VB_CONTRACT(h == Hash(key), "the hash given is the key's");
        const std::size_t i = Look(key, h);
        if (i != k_none) return {i, moved_.Now()};
        Insert(key, h, make());
        return {ents_.size() - 1, moved_.Now()};
    }
    // Place_Or_Add of a dictionary that is not in text mode, which also tells whether the key found is
    // spelt as given (`exact`; true for a key it adds): the key is compared once for both.
    template <class Make>
    Place Place_Or_Add(std::wstring_view key, std::size_t h, Make&& make, bool& exact) {
        VB_CONTRACT(h == Hash(key), "the hash given is the key's");
        VB_CONTRACT(mode_ != vbTextCompare, "a key compared as it is spelt");
        const std::size_t s = Probe(h, [&](const Ent& e) {
            if (e.hash != h) return false;
            const std::wstring_view stored = Key_Of(e);
            return (exact = stored == key) || (idn_ && Eq_Idn(stored, key));
        });
        if (s != k_none) return {slots_[s] - std::size_t{1}, moved_.Now()};
        exact = true;
        Insert(key, h, make());
        return {ents_.size() - 1, moved_.Now()};
    }
    V& At_Place(Place place) {
        VB_CONTRACT(moved_.Holds(place.stamp), "a place used after the entries moved");
        return At_Place(place.at);
    }
    // A place kept as its bare number: checked only for naming an entry that is still there.
    V& At_Place(std::size_t place) {
        VB_CONTRACT(place < ents_.size() && ents_[place].alive, "a place of an entry that is there");
        return ents_[place].item;
    }
    V& Item(std::wstring_view key) {
        const std::size_t i = Look(key);
        if (i == k_none) Raise(vbErrInvalidCall);
        return ents_[i].item;
    }
    const V& Item(std::wstring_view key) const {
        const std::size_t i = Look(key);
        if (i == k_none) Raise(vbErrInvalidCall);
        return ents_[i].item;
    }
    // Assignment form dict(key) = v: adds when missing.
    void Set_Item(std::wstring_view key, V item) {
        const std::size_t i = Look(key);
        if (i == k_none)
            Add(key, std::move(item));
        else
            ents_[i].item = std::move(item);
    }
    V* Find(std::wstring_view key) {
        const std::size_t i = Look(key);
        return i == k_none ? nullptr : &ents_[i].item;
    }
    const V* Find(std::wstring_view key) const {
        const std::size_t i = Look(key);
        return i == k_none ? nullptr : &ents_[i].item;
    }
    // Find that also gives the key as it was first given (`stored`, untouched when the key is missing),
    // a view that holds until the dictionary next changes.
    V* Find_Stored(std::wstring_view key, std::wstring_view& stored) {
        const std::size_t i = Look(key);
        if (i == k_none) return nullptr;
        stored = Key_Of(ents_[i]);
        return &ents_[i].item;
    }
    // The key of a place as it was first given; the view holds until the dictionary next changes.
    std::wstring_view Key_At(Place place) const {
        VB_CONTRACT(moved_.Holds(place.stamp) && ents_[place.at].alive, "a place of an entry that is there");
        return Key_Of(ents_[place.at]);
    }
    void Remove(std::wstring_view key) {
        const std::size_t h = Hash(key);
        const std::size_t s = Slot_Of(key, h);
        if (s == k_none) Raise(32811, L"Method 'Remove' of object 'IDictionary' failed");
        Ent& e = ents_[slots_[s] - 1];
        e.alive = false;
        e.item = V{};
        Unplace(s);
        ++dead_;
        if (dead_ > 32 && dead_ * 2 > ents_.size()) Compact();
    }
    // Room for `count` keys in all, of `chars` characters in all (unless told, sixteen a key): adding
    // up to that many moves no entry and indexes none again.
    void Reserve(std::size_t count, std::size_t chars = 0) {
        ents_.reserve(count);
        keys_.reserve(chars ? chars : count * 16);
        std::size_t size = slots_.empty() ? 16 : slots_.size();
        while (count * 2 > size) size *= 2;
        if (size != slots_.size()) Reindex(size);
    }
    void RemoveAll() {
        moved_.Move();
        ents_.clear();
        slots_.clear();
        keys_.clear();
        dead_ = 0;
    }
    // Where the entries lie: an item's address holds while this does (an entry added beyond the room
    // reserved, or the compaction after many removals, moves them all).
    const void* Storage() const { return ents_.data(); }
    // Keys and items in insertion order (as stored: the first spelling of each key).
    std::vector<std::wstring> Keys() const {
        std::vector<std::wstring> out;
        out.reserve(Live());
        for (const Ent& e : ents_)
            if (e.alive) out.emplace_back(Key_Of(e));
        return out;
    }
    std::vector<V> Items() const {
        std::vector<V> out;
        out.reserve(Live());
        for (const Ent& e : ents_)
            if (e.alive) out.push_back(e.item);
        return out;
    }
    // Visits key and item in insertion order without copying: f(std::wstring_view key, const V& item);
    // the key's view holds until the dictionary next changes.
    template <class F>
    void For_Each(F&& f) const {
        for (const Ent& e : ents_)
            if (e.alive) f(Key_Of(e), e.item);
    }

private:
    struct Ent {
        // Made where it is stored (no entry is built beside the vector and moved in).
        Ent(std::size_t at, bool text, std::wstring_view k, std::size_t h, V&& v)
            : key_at(at), key_len(k.size()), fold(text ? Fold_Txt(k) : std::wstring()), hash(h), item(std::move(v)),
              alive(true) {}
        std::size_t key_at, key_len;  // the key as first given: its place in keys_
        std::wstring fold;            // the key folded (text mode only)
        std::size_t hash;   // of the key as the mode compares it
        V item;
        bool alive;
    };
    static constexpr std::size_t k_none = static_cast<std::size_t>(-1);

    std::size_t Live() const { return ents_.size() - dead_; }
    std::wstring_view Key_Of(const Ent& e) const { return std::wstring_view(keys_.data() + e.key_at, e.key_len); }
    // Binary keys hash as folded texts do.
    std::size_t Hash(std::wstring_view key) const {
        return mode_ == vbTextCompare ? Hash_Txt(key) : idn_ ? Hash_Idn(key) : Hash_Folded(key);
    }
    bool Same(const Ent& e, std::wstring_view key, std::size_t h) const {
        if (e.hash != h) return false;
        return mode_ == vbTextCompare ? Folds_To(key, e.fold) : idn_ ? Eq_Idn(Key_Of(e), key) : Key_Of(e) == key;
    }
    // The first slot from hash h whose entry `same` takes, k_none when none does.
    template <class Same_As>
    [[gnu::always_inline]] std::size_t Probe(std::size_t h, Same_As&& same) const {
        if (slots_.empty()) return k_none;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t s = h & mask;; s = (s + 1) & mask) {
            const std::uint32_t at = slots_[s];
            if (at == 0) return k_none;
            if (same(ents_[at - 1])) return s;
        }
    }
    // The slot holding the key's entry, k_none when none does.
    std::size_t Slot_Of(std::wstring_view key, std::size_t h) const {
        return Probe(h, [&](const Ent& e) { return Same(e, key, h); });
    }
    std::size_t Look(std::wstring_view key, std::size_t h) const {
        const std::size_t s = Slot_Of(key, h);
        return s == k_none ? k_none : slots_[s] - 1;
    }
    std::size_t Look(std::wstring_view key) const { return Look(key, Hash(key)); }
    void Insert(std::wstring_view key, std::size_t h, V item) {
        if ((Live() + 1) * 2 > slots_.size()) Grow();
        // The entry (and its fold) is made before the key is appended: a key may be a view of keys_.
        ents_.emplace_back(keys_.size(), mode_ == vbTextCompare, key, h, std::move(item));
        try {
            keys_.append(key);
        } catch (...) {
            ents_.pop_back();
            throw;
        }
        Place(ents_.size() - 1);
    }
    // Enters entry i in the first free slot from its hash.
    void Place(std::size_t i) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t s = ents_[i].hash & mask;
        while (slots_[s] != 0) s = (s + 1) & mask;
        slots_[s] = static_cast<std::uint32_t>(i + 1);
    }
    // Empties slot s, moving back the entries after it that would no longer be found.
    void Unplace(std::size_t s) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t hole = s;
        for (std::size_t t = (s + 1) & mask; slots_[t] != 0; t = (t + 1) & mask) {
            const std::size_t home = ents_[slots_[t] - 1].hash & mask;
            // The entry at t may fill the hole when its home is not within (hole, t].
            if (((t - home) & mask) >= ((t - hole) & mask)) {
                slots_[hole] = slots_[t];
                hole = t;
            }
        }
        slots_[hole] = 0;
    }
    void Reindex(std::size_t size) {
        slots_.assign(size, 0);
        for (std::size_t i = 0; i < ents_.size(); ++i)
            if (ents_[i].alive) Place(i);
    }
    void Grow() { Reindex(slots_.empty() ? 16 : slots_.size() * 2); }
    void Compact() {
        std::vector<Ent> kept;
        kept.reserve(Live());
        std::wstring keys;
        for (Ent& e : ents_) {
            if (!e.alive) continue;
            const std::size_t at = keys.size();
            keys.append(Key_Of(e));
            e.key_at = at;
            kept.push_back(std::move(e));
        }
        ents_ = std::move(kept);
        moved_.Move();
        keys_ = std::move(keys);
        dead_ = 0;
        Reindex(slots_.size());
    }

    Compare_Method mode_;
    bool idn_ = false;  // binary keys compared as identifiers
    std::vector<Ent> ents_;
    std::vector<std::uint32_t> slots_;  // place of an entry + 1; 0 for a free slot; size a power of two
    std::wstring keys_;                 // the entries' keys, removed ones too until Compact
    std::size_t dead_ = 0;
    [[no_unique_address]] Epoch moved_;  // moves when the entries move (the places given go stale)
};

}  // namespace vb
