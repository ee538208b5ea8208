// The one 1-based keyed list: the original language's Collection, the item collections of the common
// controls and the editor's and spreadsheet's collections are all Item_List<T>.
//
// - Items are numbered from 1. A key is optional; keys compare as text (Fold_Txt) and are unique.
// - Errors follow the list's List_Errors: by default the Collection's (9 for an index out of range,
//   5 for a missing key, 457 for a key in use); a library passes its own numbers.
// - Costs: Item(index) is constant; Item(key), Find and Exists hash the key as they read it and build
//   no folded copy; the key index is one open table of hashes and node pointers, so a look-up reads
//   a node only when its hash matches (a list of a few items has no table and compares the hashes
//   kept in its nodes); Add at either end and Remove at either end are constant (amortised), so removing
//   the first item until the list is empty is linear in all; inserting or removing in the middle
//   moves one pointer per later item. The position of an item (Index_Of) is kept lazily: it is worked
//   out again, once, on the first query after a change in the middle.
#pragma once
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Err.h"

namespace vb {

// Keys compare as text (Fold_Txt: case, width and kana type ignored), or as the editor compares
// identifiers (Key_Fold::Ascii_Case, runtime/Text_Cmp.h: the case of ASCII letters ignored, nothing else).

// The errors a list raises (a null text takes the runtime's standard description), and its keys.
struct List_Errors {
    long index = vbErrSubscript;  // index out of range
    const wchar_t* index_text = nullptr;
    long key = vbErrInvalidCall;  // no item has the key
    const wchar_t* key_text = nullptr;
    long key_used = vbErrKeyExists;  // the key belongs to another item
    const wchar_t* key_used_text = nullptr;
    Key_Fold fold = Key_Fold::Text;
};

// What every Item_List shares, whatever its item type: the order of the items, their keys and
// their positions. Node is the place of one item; an item may keep a pointer to its node and ask
// the list for its index.
class List_Core {
public:
    struct Node {
        virtual ~Node() = default;
        // Gives the node up once it has left its list: deletes it, or keeps it for a later item.
        virtual void Release() { delete this; }
        std::wstring key;              // as given; "" when the item has none
        mutable std::size_t slot = 0;  // place in nodes_ (fresh below stale_)
        std::size_t hash = 0;          // of the folded key, while the key is in the index
    };

    long Count() const { return static_cast<long>(nodes_.size() - head_); }
    bool Empty() const { return nodes_.size() == head_; }
    bool Exists(std::wstring_view key) const { return Find_Node(key) != nullptr; }
    // Key stored with the item at index ("" when added without one).
    const std::wstring& Key(long index) const { return At(Pos(index))->key; }
    // 1-based index of a node of this list.
    long Index_Of(const Node& n) const;
    const Node& Node_At(long index) const { return *At(Pos(index)); }
    const Node* Find_Node(std::wstring_view key) const;
    // The hash under which the list indexes `key`: given to Find and Add with that same key, so that a
    // key looked up and then added is hashed once.
    std::size_t Key_Hash(std::wstring_view key) const { return key.empty() ? 0 : Hash_Key(key); }
    const Node* Find_Node(std::wstring_view key, std::size_t hash) const;
    const List_Errors& Errors() const { return err_; }
    // Room for n items in all: adding up to that many grows no storage.
    void Reserve(std::size_t n) { nodes_.reserve(head_ + n); }
    // While the list holds at most n items it finds a key by comparing its keyed items in turn and
    // keeps no index (8 unless told): for lists that stay short but are many, such as the sub-items
    // of a list view's rows.
    void Scan_Keys_Up_To(std::size_t n) { scan_max_ = n; }

    // Raise the list's errors.
    [[noreturn]] void Raise_Index() const;
    [[noreturn]] void Raise_Key() const;
    [[noreturn]] void Raise_Key_Used() const;

protected:
    explicit List_Core(const List_Errors& e) : err_(e) {}
    List_Core(List_Core&& o) noexcept;
    List_Core& operator=(List_Core&& o) noexcept;
    ~List_Core() { Clear_Nodes(); }

    // The list owns its nodes; plain pointers, so that inserting in the middle is one memmove.
    using Node_Vec = std::vector<Node*>;
    struct Node_Release {
        void operator()(Node* n) const { n->Release(); }
    };
    using Node_Ptr = std::unique_ptr<Node, Node_Release>;
    // Places of text items that lists gave up, kept with their key storage so that the next text
    // items take them without allocating: a whole analysis store is dropped and built again at once.
    // The item's own text is freed first. A text item's place is never deleted: it is cut from a
    // block of places (New_Place), many records to one allocation, and is a spare once given up.
    static void Keep_Spare(Node* n);
    static Node* Take_Spare();
    // Storage for one place of `size` bytes (a text item's), never given back.
    static void* New_Place(std::size_t size);
    // The place of an item of a list whose items are made and dropped in great numbers
    // (k_pooled_entries): cut from blocks, a place given back taken by the next item of its size.
    static void* Take_Pooled(std::size_t size);
    static void Give_Pooled(void* p, std::size_t size) noexcept;
    // 0-based position of a 1-based index; raises the index error.
    std::size_t Pos(long index) const {
        if (index < 1 || index > Count()) Raise_Index();
        return static_cast<std::size_t>(index - 1);
    }
    Node* At(std::size_t pos) const { return nodes_[head_ + pos]; }
    std::size_t Key_Pos(std::wstring_view key) const;  // raises the key error
    // Places a node at a 0-based position (0..Count()) under a key; raises when the key is in use.
    void Insert_Node(std::size_t pos, Node_Ptr n, std::wstring_view key);
    // The same, with the key's Key_Hash.
    void Insert_Node(std::size_t pos, Node_Ptr n, std::wstring_view key, std::size_t hash);
    Node_Ptr Take_Node(std::size_t pos);
    void Rekey_Node(Node& n, std::wstring_view key);
    void Clear_Nodes();
    // The live nodes, first to last.
    Node_Vec::const_iterator First() const { return nodes_.begin() + static_cast<std::ptrdiff_t>(head_); }
    Node_Vec::const_iterator Last() const { return nodes_.end(); }
    // After reordering the live nodes in place.
    void Reordered() { stale_ = std::min(stale_, head_); }
    // An order of nodes (a sorts before b), kept apart from the item type.
    struct Node_Less {
        bool (*less)(const void* ctx, const Node* a, const Node* b);
        const void* ctx;
        bool operator()(const Node* a, const Node* b) const { return less(ctx, a, b); }
    };
    // Places the last `count` nodes among the others, both runs in that order already: see Merge_Last.
    void Merge_Tail(std::size_t count, Node_Less less);
    // Arranges the last order.size() nodes so that the i-th of them is the order[i]-th before.
    void Permute_Tail(const std::vector<std::size_t>& order);
    Node_Vec::iterator First_Mut() { return nodes_.begin() + static_cast<std::ptrdiff_t>(head_); }

private:
    struct Key_Slot {  // one place of the key index: empty while node is null
        std::size_t hash;
        Node* node;
    };
    std::size_t Hash_Key(std::wstring_view key) const;
    const Node* Find_Hashed(std::wstring_view key, std::size_t hash) const;
    void Refresh() const;
    void Index_Key(Node& n, std::size_t hash);
    void Unindex_Key(Node& n);
    void Place_Key(const Key_Slot& k);
    void Clear_Keys();
    void Build_Keys();  // the index of every keyed node, sized for them
    void Insert_Slot(std::size_t at, Node_Ptr n);
    void Open_Front();  // empty places before the first item, as many as there are items

    Node_Vec nodes_;
    std::size_t head_ = 0;           // nodes_[0, head_) are places left empty by removals at the front
    mutable std::size_t stale_ = 0;  // slots of nodes_[stale_, end) may be out of date
    // The nodes with a key, by linear probing from the hash; a power-of-two size, at most half full.
    // Empty while the list is short.
    std::vector<Key_Slot> keys_;
    std::size_t keyed_ = 0;  // nodes in keys_
    std::size_t scan_max_ = 8;  // no index while the list holds at most this many items
    List_Errors err_;
};

// Whether the places of a list's items of type T are pooled (List_Core::Take_Pooled) rather than
// each allocated: for the items a program makes and drops by the hundred thousand.
template <class T>
inline constexpr bool k_pooled_entries = false;

template <class T>
class Item_List : public List_Core {
public:
    // The place of one item.
    struct Entry final : Node {
        explicit Entry(T&& v) : item(std::move(v)) {}
        static void* operator new(std::size_t size) {
            if constexpr (k_pooled_entries<T>) return Take_Pooled(size);
            else return ::operator new(size);
        }
        static void operator delete(void* p, std::size_t size) noexcept {
            if constexpr (k_pooled_entries<T>) Give_Pooled(p, size);
            else ::operator delete(p);
        }
        T item;
        void Release() override {
            if constexpr (std::is_same_v<T, std::wstring>) {
                std::wstring().swap(item);
                Keep_Spare(this);
            } else {
                delete this;
            }
        }
    };

private:
    static T& Of(Node* n) { return static_cast<Entry*>(n)->item; }
    static const T& Of(const Node* n) { return static_cast<const Entry*>(n)->item; }

    template <class V, class It>
    struct Iter {
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = V*;
        using reference = V&;
        It it;
        V& operator*() const { return static_cast<Entry&>(**it).item; }
        V* operator->() const { return &**this; }
        Iter& operator++() {
            ++it;
            return *this;
        }
        Iter operator++(int) {
            Iter r = *this;
            ++it;
            return r;
        }
        Iter& operator--() {
            --it;
            return *this;
        }
        bool operator==(const Iter& o) const { return it == o.it; }
        bool operator!=(const Iter& o) const { return it != o.it; }
    };

public:
    using iterator = Iter<T, Node_Vec::const_iterator>;
    using const_iterator = Iter<const T, Node_Vec::const_iterator>;

    Item_List() : List_Core(List_Errors{}) {}
    explicit Item_List(const List_Errors& e) : List_Core(e) {}

    // Adds at the end, or before / after an item given by index or key.
    T& Add(T item, std::wstring_view key = {}) { return Place(static_cast<std::size_t>(Count()), std::move(item), key); }
    // Adds at the end under a key whose Key_Hash is `hash`.
    T& Add(T item, std::wstring_view key, std::size_t hash) {
        Node_Ptr e = New_Entry(std::move(item));
        T& ref = static_cast<Entry&>(*e).item;
        Insert_Node(static_cast<std::size_t>(Count()), std::move(e), key, hash);
        return ref;
    }
    T& Add_Before(T item, std::wstring_view key, long before) { return Place(Pos(before), std::move(item), key); }
    T& Add_Before(T item, std::wstring_view key, std::wstring_view before) {
        return Place(Key_Pos(before), std::move(item), key);
    }
    T& Add_After(T item, std::wstring_view key, long after) { return Place(Pos(after) + 1, std::move(item), key); }
    T& Add_After(T item, std::wstring_view key, std::wstring_view after) {
        return Place(Key_Pos(after) + 1, std::move(item), key);
    }
    // Inserts so that the item becomes number `index` (1..Count()+1); raises the index error.
    T& Insert(long index, T item, std::wstring_view key = {}) {
        if (index < 1 || index > Count() + 1) Raise_Index();
        return Place(static_cast<std::size_t>(index - 1), std::move(item), key);
    }
    // Places an item at a 0-based position (0..Count()); raises when the key is in use.
    Entry& Put(std::size_t pos, T item, std::wstring_view key) {
        Node_Ptr e = New_Entry(std::move(item));
        Entry& ref = static_cast<Entry&>(*e);
        Insert_Node(pos, std::move(e), key);
        return ref;
    }

    T& Item(long index) { return Of(At(Pos(index))); }
    const T& Item(long index) const { return Of(At(Pos(index))); }
    T& Item(std::wstring_view key) { return Of(At(Key_Pos(key))); }
    const T& Item(std::wstring_view key) const { return Of(At(Key_Pos(key))); }
    T& operator()(long index) { return Item(index); }
    T& operator()(std::wstring_view key) { return Item(key); }
    // Item or nullptr, without raising.
    T* Find(std::wstring_view key) {
        const Node* n = Find_Node(key);
        return n ? &Of(const_cast<Node*>(n)) : nullptr;
    }
    const T* Find(std::wstring_view key) const {
        const Node* n = Find_Node(key);
        return n ? &Of(n) : nullptr;
    }
    // Find with the key's Key_Hash.
    T* Find(std::wstring_view key, std::size_t hash) {
        const Node* n = Find_Node(key, hash);
        return n ? &Of(const_cast<Node*>(n)) : nullptr;
    }
    // Find, trying the items at index `at` and after it first, for look-ups that go through a list
    // about in its order: a key stored there exactly as given is the item's (keys are unique), and
    // nothing is hashed. `at` is left at the item's index (as it was when no item has the key).
    const T* Find_Near(std::wstring_view key, long& at) const {
        if (key.empty()) return nullptr;
        for (long i : {at, at + 1})
            if (i >= 1 && i <= Count() && Key(i) == key) return &Item(at = i);
        const Node* n = Find_Node(key);
        if (!n) return nullptr;
        at = Index_Of(*n);
        return &Of(n);
    }
    // 1-based index of the first item for which pred holds, 0 when none.
    template <class Pred>
    long Index_Where(Pred pred) const {
        long i = 1;
        for (auto it = First(); it != Last(); ++it, ++i)
            if (pred(Of(*it))) return i;
        return 0;
    }

    void Remove(long index) { Take_Node(Pos(index)); }
    // Removes the first item for which pred holds; false when none does.
    template <class Pred>
    bool Remove_Where(Pred pred) {
        const long i = Index_Where(pred);
        if (i) Remove(i);
        return i != 0;
    }
    void Remove(std::wstring_view key) { Take_Node(Key_Pos(key)); }
    // Removes the item and gives it back.
    T Take(long index) {
        Node_Ptr n = Take_Node(Pos(index));
        return std::move(static_cast<Entry&>(*n).item);
    }
    void Clear() { Clear_Nodes(); }
    // Gives the item at index a new key ("" for none); raises when another item has it.
    void Rekey(long index, std::wstring_view key) { Rekey_Node(*At(Pos(index)), key); }
    // Reorders the items by a stable sort.
    template <class Less>
    void Sort(Less less) {
        std::stable_sort(First_Mut(), nodes_end(), [&](const Node* a, const Node* b) { return less(Of(a), Of(b)); });
        Reordered();
    }

    // Places the last `count` items among the items before them; each run must be in order already
    // (less(a, b): a sorts before b). Each goes after every earlier item that does not sort after
    // it, and the placed ones keep their order: the order that inserting each in turn after every
    // item that does not sort after it gives, for one halving per placed item (or one pass, when
    // they are many) and one pass over the items after the first place.
    template <class Less>
    void Merge_Last(long count, Less less) {
        if (count < 0 || count > Count()) Raise_Index();
        auto cmp = [&less](const Node* a, const Node* b) { return less(Of(a), Of(b)); };
        using Cmp = decltype(cmp);
        Merge_Tail(static_cast<std::size_t>(count),
                   Node_Less{[](const void* c, const Node* a, const Node* b) { return (*static_cast<const Cmp*>(c))(a, b); },
                             &cmp});
    }
    // Arranges the last order.size() items so that the i-th of them is the one that was the
    // order[i]-th (from 0); raises the index error unless order is a permutation of them.
    void Reorder_Last(const std::vector<std::size_t>& order) { Permute_Tail(order); }

    iterator begin() { return iterator{First()}; }
    iterator end() { return iterator{Last()}; }
    const_iterator begin() const { return const_iterator{First()}; }
    const_iterator end() const { return const_iterator{Last()}; }

private:
    static Node_Ptr New_Entry(T&& item) {
        if constexpr (std::is_same_v<T, std::wstring>) {
            if (Node* n = Take_Spare()) {
                // A spare may have been made by a library loaded apart and unloaded since: it is made
                // again here, keeping only its key's storage, and never called through its own table.
                Entry* old = static_cast<Entry*>(n);
                std::wstring key = std::move(old->key);
                old->Entry::~Entry();
                Entry* e = ::new (static_cast<void*>(old)) Entry(std::move(item));
                e->key = std::move(key);
                return Node_Ptr(e);
            }
            return Node_Ptr(::new (New_Place(sizeof(Entry))) Entry(std::move(item)));
        }
        return Node_Ptr(new Entry(std::move(item)));
    }
    Node_Vec::iterator nodes_end() { return First_Mut() + Count(); }
    T& Place(std::size_t pos, T item, std::wstring_view key) { return Put(pos, std::move(item), key).item; }
};

}  // namespace vb
