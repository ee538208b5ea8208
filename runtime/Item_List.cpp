#include "runtime/Item_List.h"

namespace vb {

namespace {

inline wchar_t Lower_Ascii(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c; }

bool Same_Key(Key_Fold fold, std::wstring_view a, std::wstring_view b) {
    if (a == b) return true;  // the usual case: the key as it was given
    if (fold == Key_Fold::Text) return Cmp_Txt(a, b) == 0;
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower_Ascii(a[i]) != Lower_Ascii(b[i])) return false;
    return true;
}

}  // namespace

std::size_t List_Core::Key_Hash::operator()(const Raw_Key& k) const {
    if (fold == Key_Fold::Text) return Hash_Txt(k.text);
    std::wstring_view s = k.text;
    // Hash_Folded of the lowered text, a character at a time.
    std::size_t h = Hash_Folded({});
    for (wchar_t c : s) h = Hash_Folded_Step(h, Lower_Ascii(c));
    return h;
}
bool List_Core::Key_Eq::operator()(const Raw_Key& k, const Node* n) const { return Same_Key(fold, k.text, n->key); }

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
    if (key.empty() || keys_.empty()) return nullptr;
    auto it = keys_.find(Raw_Key{key});
    return it == keys_.end() ? nullptr : *it;
}

std::size_t List_Core::Key_Pos(std::wstring_view key) const {
    const Node* n = Find_Node(key);
    if (!n) Raise_Key();
    return static_cast<std::size_t>(Index_Of(*n) - 1);
}

void List_Core::Check_New_Key(std::wstring_view key) const {
    if (!key.empty() && keys_.find(Raw_Key{key}) != keys_.end()) Raise_Key_Used();
}

void List_Core::Insert_Node(std::size_t pos, std::unique_ptr<Node> n, std::wstring_view key) {
    n->key = std::wstring(key);
    Node* raw = n.get();
    if (pos == 0 && head_ > 0) {
        // Into the place the last removal at the front left: the others keep their slots.
        --head_;
        raw->slot = head_;
        nodes_[head_] = n.release();
    } else {
        Insert_Slot(head_ + pos, std::move(n));
    }
    Index_Key(*raw);
}

void List_Core::Index_Key(Node& n) {
    if (n.key.empty()) return;
    n.hash = keys_.hash_function()(Raw_Key{n.key});
    keys_.insert(&n);
}

void List_Core::Unindex_Key(Node& n) {
    if (!n.key.empty()) keys_.erase(&n);
}

void List_Core::Insert_Slot(std::size_t at, std::unique_ptr<Node> n) {
    n->slot = at;
    const bool at_end = at == nodes_.size();
    nodes_.insert(nodes_.begin() + static_cast<std::ptrdiff_t>(at), n.get());
    n.release();
    if (at_end) {
        if (stale_ == at) stale_ = at + 1;
    } else {
        stale_ = std::min(stale_, at + 1);
    }
}

std::unique_ptr<List_Core::Node> List_Core::Take_Node(std::size_t pos) {
    const std::size_t at = head_ + pos;
    std::unique_ptr<Node> n(nodes_[at]);
    nodes_[at] = nullptr;
    Unindex_Key(*n);
    if (pos == 0) {
        // The first item leaves an empty place; the places are given back once they are half the
        // vector, so that removing from the front costs nothing per item.
        ++head_;
        if (head_ == nodes_.size()) {
            nodes_.clear();
            head_ = stale_ = 0;
        } else if (head_ >= 16 && head_ * 2 >= nodes_.size()) {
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
    if (!same) Check_New_Key(key);
    Unindex_Key(n);
    n.key = std::wstring(key);
    Index_Key(n);
}

List_Core::List_Core(List_Core&& o) noexcept
    : nodes_(std::move(o.nodes_)), head_(o.head_), stale_(o.stale_), keys_(std::move(o.keys_)), err_(o.err_) {
    o.nodes_.clear();
    o.keys_.clear();
    o.head_ = o.stale_ = 0;
}

List_Core& List_Core::operator=(List_Core&& o) noexcept {
    if (this == &o) return *this;
    Clear_Nodes();
    nodes_.swap(o.nodes_);
    keys_.swap(o.keys_);
    std::swap(head_, o.head_);
    std::swap(stale_, o.stale_);
    err_ = o.err_;
    return *this;
}

void List_Core::Clear_Nodes() {
    for (std::size_t i = head_; i < nodes_.size(); ++i) delete nodes_[i];
    nodes_.clear();
    keys_.clear();
    head_ = stale_ = 0;
}

}  // namespace vb
