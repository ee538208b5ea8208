#include "runtime/Item_List.h"

#include "runtime/Contract.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <vector>

namespace vb {

namespace {

bool Same_Key(Key_Fold fold, std::wstring_view a, std::wstring_view b) {
    if (a == b) return true;  // the usual case: the key as it was given
    return fold == Key_Fold::Text ? Cmp_Txt(a, b) == 0 : Eq_Idn(a, b);
}

}  // namespace

namespace {
// The spare places of text items and the blocks they are cut from, made on first use (lists live in
// static storage too, so nothing here waits for dynamic initialisation). Never freed: at exit they
// are still reachable.
constinit std::vector<List_Core::Node*>* spares_ = nullptr;
constinit std::vector<void*>* blocks_ = nullptr;
constinit char* block_next_ = nullptr;  // the unused rest of the last block
constinit std::size_t block_left_ = 0;
// Places a block holds: a module's records come from a few allocations. A sanitizer build gives each
// place its own, so that its checks still see one record's place apart from the next.
#if defined(__SANITIZE_ADDRESS__)
#define ITEM_LIST_ONE_PLACE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ITEM_LIST_ONE_PLACE 1
#endif
#endif
#ifdef ITEM_LIST_ONE_PLACE
constexpr std::size_t k_block_places = 1;
// Pooled places are each allocated and freed too, so that the checks see a freed one.
#define ITEM_LIST_OWN_PLACES 1
#else
constexpr std::size_t k_block_places = 64;
#endif
#undef ITEM_LIST_ONE_PLACE
}  // namespace

void List_Core::Keep_Spare(Node* n) {
    if (!spares_) spares_ = new std::vector<Node*>();
    spares_->push_back(n);
}

void* List_Core::New_Place(std::size_t size) {
    constexpr std::size_t align = alignof(std::max_align_t);
    size = (size + align - 1) / align * align;
    if (block_left_ < size) {
        if (!blocks_) blocks_ = new std::vector<void*>();
        const std::size_t bytes = size * k_block_places;
        blocks_->push_back(::operator new(bytes));
        block_next_ = static_cast<char*>(blocks_->back());
        block_left_ = bytes;
    }
    void* p = block_next_;
    block_next_ += size;
    block_left_ -= size;
    return p;
}

namespace {
// The pooled places given back, by size in steps of 16 bytes (up to 256), each list linked through
// its places' first bytes.
constexpr std::size_t k_pool_step = 16, k_pool_sizes = 16;
constinit void* pool_free_[k_pool_sizes] = {};
}  // namespace

void* List_Core::Take_Pooled(std::size_t size) {
#ifndef ITEM_LIST_OWN_PLACES
    const std::size_t c = (size + k_pool_step - 1) / k_pool_step;
    if (c != 0 && c <= k_pool_sizes) {
        if (void* p = pool_free_[c - 1]) {
            pool_free_[c - 1] = *static_cast<void**>(p);
            return p;
        }
        return New_Place(c * k_pool_step);
    }
#endif
    return ::operator new(size);
}

void List_Core::Give_Pooled(void* p, [[maybe_unused]] std::size_t size) noexcept {
#ifndef ITEM_LIST_OWN_PLACES
    const std::size_t c = (size + k_pool_step - 1) / k_pool_step;
    if (c != 0 && c <= k_pool_sizes) {
        *static_cast<void**>(p) = pool_free_[c - 1];
        pool_free_[c - 1] = p;
        return;
    }
#endif
    ::operator delete(p);  // the unsized form: a compiler without sized deallocation declares no other
}

List_Core::Node* List_Core::Take_Spare() {
    if (!spares_ || spares_->empty()) return nullptr;
    Node* n = spares_->back();
    spares_->pop_back();
    return n;
}

std::size_t List_Core::Hash_Key(std::wstring_view key) const {
    return err_.fold == Key_Fold::Text ? Hash_Txt(key) : Hash_Idn(key);
}

namespace {
// Lists of fewer items than this that add at the front move their items up by one; longer ones open
// empty places before their first item (and give them back only when removing from the front left
// many).
constexpr std::size_t k_front_min = 16;
// The first place of a hash in an index of `mask` + 1 places; the high bits are folded in so that
// keys alike in their last characters spread.
inline std::size_t Home(std::size_t hash, std::size_t mask) { return (hash ^ (hash >> 32)) & mask; }
}  // namespace

const List_Core::Node* List_Core::Find_Hashed(std::wstring_view key, std::size_t hash) const {
    if (keys_.empty()) {  // a short list: its keyed nodes are compared in turn
        for (auto it = First(); it != Last(); ++it)
            if ((*it)->hash == hash && !(*it)->key.empty() && Same_Key(err_.fold, key, (*it)->key)) return *it;
        return nullptr;
    }
    const std::size_t mask = keys_.size() - 1;
    for (std::size_t s = Home(hash, mask);; s = (s + 1) & mask) {
        const Key_Slot& k = keys_[s];
        if (!k.node) return nullptr;
        if (k.hash == hash && Same_Key(err_.fold, key, k.node->key)) return k.node;
    }
}

void List_Core::Raise_Index() const { Raise(err_.index, err_.index_text ? err_.index_text : L""); }
void List_Core::Raise_Key() const { Raise(err_.key, err_.key_text ? err_.key_text : L""); }
void List_Core::Raise_Key_Used() const { Raise(err_.key_used, err_.key_used_text ? err_.key_used_text : L""); }

void List_Core::Refresh() const {
    for (std::size_t i = std::max(stale_, head_); i < nodes_.size(); ++i) nodes_[i]->slot = i;
    stale_ = nodes_.size();
}

long List_Core::Index_Of(const Node& n) const {
    if (stale_ < nodes_.size()) Refresh();
    return static_cast<long>(n.slot - head_) + 1;
}

const List_Core::Node* List_Core::Find_Node(std::wstring_view key) const {
    if (key.empty() || keyed_ == 0) return nullptr;
    return Find_Hashed(key, Hash_Key(key));
}

const List_Core::Node* List_Core::Find_Node(std::wstring_view key, std::size_t hash) const {
    if (key.empty() || keyed_ == 0) return nullptr;
    VB_CONTRACT(hash == Hash_Key(key), "the hash given is the key's");
    return Find_Hashed(key, hash);
}

std::size_t List_Core::Key_Pos(std::wstring_view key) const {
    const Node* n = Find_Node(key);
    if (!n) Raise_Key();
    return static_cast<std::size_t>(Index_Of(*n) - 1);
}

void List_Core::Insert_Node(std::size_t pos, Node_Ptr n, std::wstring_view key) {
    Insert_Node(pos, std::move(n), key, key.empty() ? 0 : Hash_Key(key));
}

void List_Core::Insert_Node(std::size_t pos, Node_Ptr n, std::wstring_view key, std::size_t hash) {
    if (!key.empty() && keyed_ > 0 && Find_Hashed(key, hash)) Raise_Key_Used();
    if (!key.empty() || !n->key.empty()) n->key.assign(key);  // most items have no key
    Node* raw = n.get();
    if (pos == 0 && head_ == 0 && nodes_.size() >= k_front_min) Open_Front();
    if (pos == 0 && head_ > 0) {
        // Into an empty place before the first item: the others keep their slots.
        --head_;
        raw->slot = head_;
        nodes_[head_] = n.release();
    } else {
        Insert_Slot(head_ + pos, std::move(n));
    }
    if (!key.empty())
        Index_Key(*raw, hash);
    else if (keyed_ > 0 && keys_.empty() && static_cast<std::size_t>(Count()) > scan_max_)
        Build_Keys();
}

void List_Core::Open_Front() {
    // As many empty places as there are items: the next that many additions at the front each take
    // one, so that adding at the front costs the copying of each item once (amortised).
    const std::size_t gap = nodes_.size();
    Node_Vec grown;
    grown.reserve(gap + nodes_.size());
    grown.assign(gap, nullptr);
    grown.insert(grown.end(), nodes_.begin(), nodes_.end());
    nodes_.swap(grown);
    head_ = gap;
    stale_ = 0;  // every item moved
}

void List_Core::Place_Key(const Key_Slot& k) {
    const std::size_t mask = keys_.size() - 1;
    std::size_t s = Home(k.hash, mask);
    while (keys_[s].node) s = (s + 1) & mask;
    keys_[s] = k;
}

void List_Core::Build_Keys() {
    std::size_t size = 16;
    while (size < keyed_ * 2) size *= 2;
    keys_.assign(size, Key_Slot{0, nullptr});
    for (auto it = First(); it != Last(); ++it)
        if (!(*it)->key.empty()) Place_Key(Key_Slot{(*it)->hash, *it});
}

void List_Core::Index_Key(Node& n, std::size_t hash) {
    n.hash = hash;
    ++keyed_;
    if (keys_.empty() ? static_cast<std::size_t>(Count()) > scan_max_ : keyed_ * 2 > keys_.size())
        Build_Keys();  // n is among the nodes it places
    else if (!keys_.empty())
        Place_Key(Key_Slot{hash, &n});
}

void List_Core::Unindex_Key(Node& n) {
    if (n.key.empty()) return;
    if (keys_.empty()) {
        --keyed_;
        return;
    }
    const std::size_t mask = keys_.size() - 1;
    std::size_t hole = Home(n.hash, mask);
    while (keys_[hole].node != &n) hole = (hole + 1) & mask;
    // The keys after the hole that would no longer be found move back into it.
    for (std::size_t t = (hole + 1) & mask; keys_[t].node; t = (t + 1) & mask) {
        const std::size_t home = Home(keys_[t].hash, mask);
        if (((t - home) & mask) >= ((t - hole) & mask)) {
            keys_[hole] = keys_[t];
            hole = t;
        }
    }
    keys_[hole] = Key_Slot{0, nullptr};
    --keyed_;
}

void List_Core::Clear_Keys() {
    // A small index keeps its storage for the next keys; a large one is given back.
    if (keys_.size() <= 64)
        std::fill(keys_.begin(), keys_.end(), Key_Slot{0, nullptr});
    else
        std::vector<Key_Slot>().swap(keys_);
    keyed_ = 0;
}

void List_Core::Insert_Slot(std::size_t at, Node_Ptr n) {
    n->slot = at;
    const bool at_end = at == nodes_.size();
    if (nodes_.capacity() == 0) nodes_.reserve(8);  // most lists hold a few items: one allocation
    nodes_.insert(nodes_.begin() + static_cast<std::ptrdiff_t>(at), n.get());
    n.release();
    if (at_end) {
        if (stale_ == at) stale_ = at + 1;
    } else {
        stale_ = std::min(stale_, at + 1);
    }
}

List_Core::Node_Ptr List_Core::Take_Node(std::size_t pos) {
    const std::size_t at = head_ + pos;
    Node_Ptr n(nodes_[at]);
    nodes_[at] = nullptr;
    Unindex_Key(*n);
    if (pos == 0) {
        // The first item leaves an empty place; the places are given back once they are twice the
        // items left, so that removing from the front costs nothing per item, and removing and
        // adding at the front in turn does not give back and open the places each time.
        ++head_;
        if (head_ == nodes_.size()) {
            nodes_.clear();
            head_ = stale_ = 0;
        } else if (head_ >= k_front_min && head_ >= 2 * (nodes_.size() - head_)) {
            nodes_.erase(nodes_.begin(), nodes_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = stale_ = 0;
        }
    } else {
        nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(at));
        stale_ = std::min(stale_, at);
    }
    return n;
}

void List_Core::Rekey_Node(Node& n, std::wstring_view key) {
    const bool same = !key.empty() && !n.key.empty() && Same_Key(err_.fold, key, n.key);
    const std::size_t hash = key.empty() ? 0 : Hash_Key(key);
    if (!same && !key.empty() && keyed_ > 0 && Find_Hashed(key, hash)) Raise_Key_Used();
    Unindex_Key(n);
    n.key.assign(key);
    if (!key.empty()) Index_Key(n, hash);
}

void List_Core::Merge_Tail(std::size_t count, Node_Less less) {
    if (count == 0) return;
    const auto first = nodes_.begin() + static_cast<std::ptrdiff_t>(head_);
    const auto mid = nodes_.end() - static_cast<std::ptrdiff_t>(count);
    const std::size_t before = static_cast<std::size_t>(mid - first);
    if (before == 0) return;
    if (before <= 4 * count) {
        // Many to place among few: one merge, the earlier items first among equal ones.
        const auto from = std::upper_bound(first, mid, *mid, less);
        std::inplace_merge(from, mid, nodes_.end(), less);
        stale_ = std::min(stale_, static_cast<std::size_t>(from - nodes_.begin()));
        return;
    }
    // Few among many: where each goes, found by halving from the last one down; nothing moves until
    // every place is known.
    std::vector<Node*> tail(mid, nodes_.end());
    std::vector<std::size_t> at(count);
    std::size_t bound = before;
    for (std::size_t j = count; j-- > 0;) {
        bound = static_cast<std::size_t>(std::upper_bound(first, first + static_cast<std::ptrdiff_t>(bound), tail[j], less) - first);
        at[j] = bound;
    }
    // From the back: the earlier items after each place move up past the ones placed after them.
    auto out = nodes_.end();
    auto in = mid;
    for (std::size_t j = count; j-- > 0;) {
        const auto place = first + static_cast<std::ptrdiff_t>(at[j]);
        out = std::move_backward(place, in, out);
        *--out = tail[j];
        in = place;
    }
    stale_ = std::min(stale_, static_cast<std::size_t>(in - nodes_.begin()));
}

void List_Core::Permute_Tail(const std::vector<std::size_t>& order) {
    const std::size_t count = order.size();
    if (count > static_cast<std::size_t>(Count())) Raise_Index();
    std::vector<bool> seen(count);
    for (std::size_t k : order) {
        if (k >= count || seen[k]) Raise_Index();
        seen[k] = true;
    }
    // In place, a cycle at a time: each place takes its node from the place it names, and the first
    // place of a cycle takes its node last (seen goes back to false as places are filled).
    const auto mid = nodes_.end() - static_cast<std::ptrdiff_t>(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (!seen[i]) continue;
        Node* const start = mid[static_cast<std::ptrdiff_t>(i)];
        for (std::size_t j = i;;) {
            seen[j] = false;
            const std::size_t k = order[j];
            if (k == i) {
                mid[static_cast<std::ptrdiff_t>(j)] = start;
                break;
            }
            mid[static_cast<std::ptrdiff_t>(j)] = mid[static_cast<std::ptrdiff_t>(k)];
            j = k;
        }
    }
    stale_ = std::min(stale_, static_cast<std::size_t>(mid - nodes_.begin()));
}

List_Core::List_Core(List_Core&& o) noexcept
    : nodes_(std::move(o.nodes_)),
      head_(o.head_),
      stale_(o.stale_),
      keys_(std::move(o.keys_)),
      keyed_(o.keyed_),
      scan_max_(o.scan_max_),
      err_(o.err_) {
    o.nodes_.clear();
    o.keys_.clear();
    o.head_ = o.stale_ = o.keyed_ = 0;
}

List_Core& List_Core::operator=(List_Core&& o) noexcept {
    if (this == &o) return *this;
    Clear_Nodes();
    nodes_.swap(o.nodes_);
    keys_.swap(o.keys_);
    std::swap(keyed_, o.keyed_);
    std::swap(head_, o.head_);
    std::swap(stale_, o.stale_);
    std::swap(scan_max_, o.scan_max_);
    err_ = o.err_;
    return *this;
}

void List_Core::Clear_Nodes() {
    for (std::size_t i = head_; i < nodes_.size(); ++i) nodes_[i]->Release();
    nodes_.clear();
    if (keyed_ > 0) Clear_Keys();
    head_ = stale_ = 0;
}

}  // namespace vb

#undef ITEM_LIST_OWN_PLACES
