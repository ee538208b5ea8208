// The script runtime's Dictionary: keys in insertion order, binary or text compare mode.
// Item of a missing key on read raises 5 (the original would add it; nothing here relies on that),
// Add of an existing key raises 457, Remove of a missing key raises 32811 as the original does.
// In binary mode a key given as a view is looked up as it stands, without a copy.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"

namespace vb {

template <class V>
class Dictionary {
public:
    Dictionary() : mode_(vbBinaryCompare) {}
    explicit Dictionary(Compare_Method mode) : mode_(mode) {}

    // The mode can be set only while the dictionary is empty (error 5 otherwise).
    void Set_CompareMode(Compare_Method mode) {
        if (Live() != 0) Raise(vbErrInvalidCall);
        RemoveAll();  // drops the removed entries kept under the old mode
        mode_ = mode;
    }
    Compare_Method CompareMode() const { return mode_; }

    long Count() const { return static_cast<long>(Live()); }
    bool Exists(std::wstring_view key) const { return Look(key) != index_.end(); }
    void Add(std::wstring_view key, V item) {
        if (!index_.try_emplace(Norm(key), keys_.size()).second) Raise(vbErrKeyExists);
        keys_.emplace_back(key);
        items_.push_back(std::move(item));
        alive_.push_back(true);
    }
    V& Item(std::wstring_view key) {
        auto it = Look(key);
        if (it == index_.end()) Raise(vbErrInvalidCall);
        return items_[it->second];
    }
    const V& Item(std::wstring_view key) const {
        auto it = Look(key);
        if (it == index_.end()) Raise(vbErrInvalidCall);
        return items_[it->second];
    }
    // Assignment form dict(key) = v: adds when missing.
    void Set_Item(std::wstring_view key, V item) {
        auto it = Look(key);
        if (it == index_.end())
            Add(key, std::move(item));
        else
            items_[it->second] = std::move(item);
    }
    V* Find(std::wstring_view key) {
        auto it = Look(key);
        return it == index_.end() ? nullptr : &items_[it->second];
    }
    const V* Find(std::wstring_view key) const {
        auto it = Look(key);
        return it == index_.end() ? nullptr : &items_[it->second];
    }
    void Remove(std::wstring_view key) {
        auto it = Look(key);
        if (it == index_.end()) Raise(32811, L"Method 'Remove' of object 'IDictionary' failed");
        alive_[it->second] = false;
        items_[it->second] = V{};
        index_.erase(it);
        ++dead_;
        if (dead_ > 32 && dead_ * 2 > keys_.size()) Compact();
    }
    void RemoveAll() {
        keys_.clear();
        items_.clear();
        alive_.clear();
        index_.clear();
        dead_ = 0;
    }
    // Keys and items in insertion order (as stored: the first spelling of each key).
    std::vector<std::wstring> Keys() const {
        std::vector<std::wstring> out;
        out.reserve(Live());
        for (size_t i = 0; i < keys_.size(); ++i)
            if (alive_[i]) out.push_back(keys_[i]);
        return out;
    }
    std::vector<V> Items() const {
        std::vector<V> out;
        out.reserve(Live());
        for (size_t i = 0; i < items_.size(); ++i)
            if (alive_[i]) out.push_back(items_[i]);
        return out;
    }
    // Visits key and item in insertion order without copying.
    template <class F>
    void For_Each(F&& f) const {
        for (size_t i = 0; i < keys_.size(); ++i)
            if (alive_[i]) f(keys_[i], items_[i]);
    }

private:
    // Hashes a stored key and a view alike, so that a view finds its key without being copied.
    struct Key_Hash {
        using is_transparent = void;
        size_t operator()(std::wstring_view k) const { return std::hash<std::wstring_view>{}(k); }
    };
    using Index = std::unordered_map<std::wstring, size_t, Key_Hash, std::equal_to<>>;

    size_t Live() const { return keys_.size() - dead_; }
    typename Index::const_iterator Look(std::wstring_view key) const {
        return mode_ == vbTextCompare ? index_.find(Fold_Txt(key)) : index_.find(key);
    }
    typename Index::iterator Look(std::wstring_view key) {
        return mode_ == vbTextCompare ? index_.find(Fold_Txt(key)) : index_.find(key);
    }
    std::wstring Norm(std::wstring_view key) const {
        return mode_ == vbTextCompare ? Fold_Txt(key) : std::wstring(key);
    }
    void Compact() {
        std::vector<std::wstring> k;
        std::vector<V> it;
        std::vector<bool> a;
        index_.clear();
        for (size_t i = 0; i < keys_.size(); ++i) {
            if (!alive_[i]) continue;
            index_.emplace(Norm(keys_[i]), k.size());
            k.push_back(std::move(keys_[i]));
            it.push_back(std::move(items_[i]));
            a.push_back(true);
        }
        keys_ = std::move(k);
        items_ = std::move(it);
        alive_ = std::move(a);
        dead_ = 0;
    }

    Compare_Method mode_;
    std::vector<std::wstring> keys_;
    std::vector<V> items_;
    std::vector<bool> alive_;
    Index index_;
    size_t dead_ = 0;
};

}  // namespace vb
