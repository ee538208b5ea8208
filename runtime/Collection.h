// The original language's Collection: 1-based, optionally keyed, keys compared as text.
// Item(n) out of range raises 9, a missing key raises 5, Add with a key that exists raises 457,
// Add with before/after a missing key or index raises 5 (or 9 for an index).
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Err.h"

namespace vb {

template <class T>
class Collection {
public:
    long Count() const { return static_cast<long>(items_.size()); }

    void Add(T item, std::wstring_view key = {}) { Insert_At(items_.size(), std::move(item), key); }
    void Add_Before(T item, std::wstring_view key, long before) { Insert_At(Pos(before), std::move(item), key); }
    void Add_Before(T item, std::wstring_view key, std::wstring_view before) {
        Insert_At(Key_Pos(before), std::move(item), key);
    }
    void Add_After(T item, std::wstring_view key, long after) { Insert_At(Pos(after) + 1, std::move(item), key); }
    void Add_After(T item, std::wstring_view key, std::wstring_view after) {
        Insert_At(Key_Pos(after) + 1, std::move(item), key);
    }

    T& Item(long index) { return items_[Pos(index)].item; }
    const T& Item(long index) const { return items_[Pos(index)].item; }
    T& Item(std::wstring_view key) { return items_[Key_Pos(key)].item; }
    const T& Item(std::wstring_view key) const { return items_[Key_Pos(key)].item; }
    T& operator()(long index) { return Item(index); }
    T& operator()(std::wstring_view key) { return Item(key); }

    bool Exists(std::wstring_view key) const { return index_.count(Fold_Txt(key)) != 0; }
    // Item or nullptr, without raising.
    T* Find(std::wstring_view key) {
        auto it = index_.find(Fold_Txt(key));
        return it == index_.end() ? nullptr : &items_[it->second].item;
    }
    const T* Find(std::wstring_view key) const {
        auto it = index_.find(Fold_Txt(key));
        return it == index_.end() ? nullptr : &items_[it->second].item;
    }
    // Key stored with the item at index ("" when added without one).
    const std::wstring& Key(long index) const { return items_[Pos(index)].key; }

    void Remove(long index) { Erase(Pos(index)); }
    void Remove(std::wstring_view key) { Erase(Key_Pos(key)); }
    void Clear() {
        items_.clear();
        index_.clear();
    }

    // Range-for over the items, first to last.
    auto begin() { return Item_Iter{items_.begin()}; }
    auto end() { return Item_Iter{items_.end()}; }
    auto begin() const { return CItem_Iter{items_.begin()}; }
    auto end() const { return CItem_Iter{items_.end()}; }

private:
    struct Entry {
        T item;
        std::wstring key;
    };
    struct Item_Iter {
        typename std::vector<Entry>::iterator it;
        T& operator*() const { return it->item; }
        Item_Iter& operator++() {
            ++it;
            return *this;
        }
        bool operator!=(const Item_Iter& o) const { return it != o.it; }
    };
    struct CItem_Iter {
        typename std::vector<Entry>::const_iterator it;
        const T& operator*() const { return it->item; }
        CItem_Iter& operator++() {
            ++it;
            return *this;
        }
        bool operator!=(const CItem_Iter& o) const { return it != o.it; }
    };

    size_t Pos(long index) const {
        if (index < 1 || index > Count()) Raise(vbErrSubscript);
        return static_cast<size_t>(index - 1);
    }
    size_t Key_Pos(std::wstring_view key) const {
        auto it = index_.find(Fold_Txt(key));
        if (it == index_.end()) Raise(vbErrInvalidCall);
        return it->second;
    }
    void Insert_At(size_t pos, T item, std::wstring_view key) {
        std::wstring folded;
        if (!key.empty()) {
            folded = Fold_Txt(key);
            if (index_.count(folded)) Raise(vbErrKeyExists);
        }
        if (pos < items_.size()) {
            for (auto& kv : index_)
                if (kv.second >= pos) ++kv.second;
        }
        items_.insert(items_.begin() + static_cast<long>(pos), Entry{std::move(item), std::wstring(key)});
        if (!key.empty()) index_.emplace(std::move(folded), pos);
    }
    void Erase(size_t pos) {
        if (!items_[pos].key.empty()) index_.erase(Fold_Txt(items_[pos].key));
        items_.erase(items_.begin() + static_cast<long>(pos));
        if (pos < items_.size()) {
            for (auto& kv : index_)
                if (kv.second > pos) --kv.second;
        }
    }

    std::vector<Entry> items_;
    std::unordered_map<std::wstring, size_t> index_;
};

}  // namespace vb
