// The collections of the common controls (list items, nodes, panels, buttons, list images, column
// headers, sub-items, tabs): the runtime's Item_List with the controls' errors. An index out of range
// raises 35600, a missing key 35601, a key that is already used (compared as text) 35602, a key that
// is a number 35603. Items keep their address while they live and know their own index and key.
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Object.h"
#include "runtime/Item_List.h"

namespace forms {

inline constexpr vb::List_Errors k_control_list_errors{
    vbErrIndexOutOfBounds, nullptr, vbErrElementNotFound, nullptr, vbErrKeyNotUnique, L"Key is not unique in collection"};

// Base of every item of such a collection: its index and key, read from the list it is in.
class Keyed_Item {
public:
    long Index() const { return list_ ? list_->Index_Of(*node_) : 0; }
    const std::wstring& Key() const { return node_ ? node_->key : no_key_; }

private:
    template <class T>
    friend class Keyed_List;
    const vb::List_Core* list_ = nullptr;
    const vb::List_Core::Node* node_ = nullptr;
    static inline const std::wstring no_key_;
};

// An owner that puts its list in order only when the order is read (a sorted list view places the
// rows added since the last read all at once). The list asks it first whenever its order is read or
// changed: an item by index, a walk, an insert or removal, a new key.
class List_Order {
public:
    virtual void Settle_Order() = 0;

protected:
    ~List_Order() = default;
};

// T derives from Keyed_Item.
template <class T>
class Keyed_List {
    using Items = vb::Item_List<std::unique_ptr<T>>;

public:
    Keyed_List() = default;
    Keyed_List(const Keyed_List&) = delete;  // items point back at their list
    Keyed_List& operator=(const Keyed_List&) = delete;

    long Count() const { return items_.Count(); }
    bool Empty() const { return items_.Empty(); }
    T& Item(long index) const {
        Settle();
        return *items_.Item(index);
    }
    T& Item(std::wstring_view key) const { return *items_.Item(key); }
    T* Find(std::wstring_view key) const {
        const std::unique_ptr<T>* p = items_.Find(key);
        return p ? p->get() : nullptr;
    }
    bool Exists(std::wstring_view key) const { return items_.Exists(key); }

    // Inserts before position `index` (1-based; 0 or Count()+1 appends).
    T& Insert(long index, std::wstring_view key, std::unique_ptr<T> item) {
        if (index < 0 || index > Count() + 1) items_.Raise_Index();
        Check_Number(key);  // a key in use is refused where the item is placed
        Settle();
        if (index == 0) index = Count() + 1;
        return Bind(items_.Put(static_cast<std::size_t>(index - 1), std::move(item), key));
    }
    // Adds at the end without asking the owner to put the list in order: for the owner's own rows,
    // which it places later (Merge_Last).
    T& Append_Unordered(std::wstring_view key, std::unique_ptr<T> item) {
        Check_Number(key);
        return Bind(items_.Put(static_cast<std::size_t>(Count()), std::move(item), key));
    }
    // Places the last `count` items among the others, each run in order already (Item_List::Merge_Last).
    template <class Less>
    void Merge_Last(long count, Less less) {
        items_.Merge_Last(count, [&](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) { return less(*a, *b); });
    }
    // Arranges the last order.size() items: the i-th of them becomes the one that was the order[i]-th.
    void Reorder_Last(const std::vector<std::size_t>& order) { items_.Reorder_Last(order); }
    void Check_Key(std::wstring_view key) const {
        Check_Number(key);
        if (!key.empty() && items_.Exists(key)) items_.Raise_Key_Used();
    }
    // A key that is a number is refused (35603).
    static void Check_Number(std::wstring_view key) {
        if (key.empty()) return;
        bool digits = std::all_of(key.begin(), key.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
        if (digits) vb::Raise(35603, L"Invalid key");
    }
    void Remove(long index) {
        Settle();
        items_.Remove(index);
    }
    void Remove(std::wstring_view key) {
        Settle();
        items_.Remove(key);
    }
    void Clear() {
        Settle();
        items_.Clear();
    }
    // Changes an item's key (the Key property), refusing one in use by another item.
    void Rekey(T& t, std::wstring_view key) {
        if (!(vb::Eq_Txt(key, t.Key()) && !key.empty())) Check_Key(key);
        Settle();
        items_.Rekey(t.Index(), key);
    }
    // Room for n items in all (Item_List::Reserve); no key index while it holds at most n items
    // (Item_List::Scan_Keys_Up_To).
    void Reserve(long n) { items_.Reserve(static_cast<std::size_t>(std::max(n, 0L))); }
    void Scan_Keys_Up_To(std::size_t n) { items_.Scan_Keys_Up_To(n); }
    // The owner asked before the order is read (none by default).
    void Order_By(List_Order* owner) { order_ = owner; }

    struct Iter {
        typename Items::const_iterator it;
        T& operator*() const { return **it; }
        T* operator->() const { return it->get(); }
        Iter& operator++() {
            ++it;
            return *this;
        }
        bool operator!=(const Iter& o) const { return it != o.it; }
        bool operator==(const Iter& o) const { return it == o.it; }
    };
    Iter begin() const {
        Settle();
        return Iter{items_.begin()};
    }
    Iter end() const {
        Settle();
        return Iter{items_.end()};
    }

private:
    void Settle() const {
        if (order_) order_->Settle_Order();
    }
    T& Bind(typename Items::Entry& e) {
        e.item->list_ = &items_;
        e.item->node_ = &e;
        return *e.item;
    }
    Items items_{k_control_list_errors};
    List_Order* order_ = nullptr;
};

}  // namespace forms
