// The collections of the common controls (list items, nodes, panels, buttons, list images, column
// headers, sub-items, tabs): 1-based, optionally keyed, items keep their address while they live.
// Errors as the common controls raise them: an index out of range 35600, a missing key 35601, a key
// that is already used (compared as text) 35602, a key that is a number 35603.
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/forms/Object.h"
#include "runtime/Text_Cmp.h"

namespace forms {

// Items carry their own 1-based index and key: T has members `long Index_` and `std::wstring Key_`.
template <class T>
class Keyed_List {
public:
    long Count() const { return static_cast<long>(items_.size()); }
    bool Empty() const { return items_.empty(); }

    T& Item(long index) const {
        if (index < 1 || index > Count()) vb::Raise(vbErrIndexOutOfBounds);
        return *items_[static_cast<size_t>(index - 1)];
    }
    T& Item(std::wstring_view key) const {
        T* t = Find(key);
        if (!t) vb::Raise(vbErrElementNotFound);
        return *t;
    }
    T* Find(std::wstring_view key) const {
        if (key.empty()) return nullptr;
        auto it = keys_.find(vb::Fold_Txt(key));
        return it == keys_.end() ? nullptr : it->second;
    }
    bool Exists(std::wstring_view key) const { return Find(key) != nullptr; }

    // Inserts before position `index` (1-based; 0 or Count()+1 appends).
    T& Insert(long index, std::wstring_view key, std::unique_ptr<T> item) {
        if (index < 0 || index > Count() + 1) vb::Raise(vbErrIndexOutOfBounds);
        Check_Key(key);
        if (index == 0) index = Count() + 1;
        item->Key_ = std::wstring(key);
        T& ref = *item;
        items_.insert(items_.begin() + (index - 1), std::move(item));
        if (!key.empty()) keys_.emplace(vb::Fold_Txt(key), &ref);
        Renumber(index - 1);
        return ref;
    }
    void Check_Key(std::wstring_view key) const {
        if (key.empty()) return;
        bool digits = std::all_of(key.begin(), key.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
        if (digits) vb::Raise(35603, L"Invalid key");
        if (keys_.count(vb::Fold_Txt(key))) vb::Raise(vbErrKeyNotUnique, L"Key is not unique in collection");
    }
    void Remove(long index) {
        T& t = Item(index);
        if (!t.Key_.empty()) keys_.erase(vb::Fold_Txt(t.Key_));
        items_.erase(items_.begin() + (index - 1));
        Renumber(index - 1);
    }
    void Remove(std::wstring_view key) { Remove(Item(key).Index_); }
    void Clear() {
        items_.clear();
        keys_.clear();
    }
    // Changes an item's key (the Key property), refusing one in use by another item.
    void Rekey(T& t, std::wstring_view key) {
        if (vb::Eq_Txt(key, t.Key_) && !key.empty() && !t.Key_.empty()) {
            keys_.erase(vb::Fold_Txt(t.Key_));
            t.Key_ = std::wstring(key);
            keys_.emplace(vb::Fold_Txt(key), &t);
            return;
        }
        Check_Key(key);
        if (!t.Key_.empty()) keys_.erase(vb::Fold_Txt(t.Key_));
        t.Key_ = std::wstring(key);
        if (!key.empty()) keys_.emplace(vb::Fold_Txt(key), &t);
    }
    // Reorders the items (a stable sort with the given order) and renumbers them.
    template <class Less>
    void Sort(Less less) {
        std::stable_sort(items_.begin(), items_.end(),
                         [&](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) { return less(*a, *b); });
        Renumber(0);
    }

    auto begin() const { return Iter{items_.begin()}; }
    auto end() const { return Iter{items_.end()}; }

private:
    struct Iter {
        typename std::vector<std::unique_ptr<T>>::const_iterator it;
        T& operator*() const { return **it; }
        Iter& operator++() {
            ++it;
            return *this;
        }
        bool operator!=(const Iter& o) const { return it != o.it; }
    };
    void Renumber(long from) {
        for (size_t i = static_cast<size_t>(std::max(0L, from)); i < items_.size(); ++i)
            items_[i]->Index_ = static_cast<long>(i) + 1;
    }
    std::vector<std::unique_ptr<T>> items_;
    std::unordered_map<std::wstring, T*> keys_;
};

}  // namespace forms
