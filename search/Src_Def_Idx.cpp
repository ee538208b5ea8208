#include "search/Src_Def_Idx.h"

#include "runtime/Text_Cmp.h"

namespace Srch {

namespace {

// The text up to its first character that folds to "." (the point, or the full-width point).
std::wstring_view Idx_Head(std::wstring_view t) {
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i] == L'.' || t[i] == L'\uFF0E') return t.substr(0, i);
    return t;
}

// The first slot of a hash in a table of mask + 1 slots; the high bits are folded in.
std::size_t Idx_Home(std::size_t hash, std::size_t mask) { return (hash ^ (hash >> 32)) & mask; }

}  // namespace

std::size_t Src_Def_Idx::Hash::operator()(std::wstring_view folded) const { return vb::Hash_Folded(folded); }

bool Src_Def_Idx::Add(std::wstring_view key, long ord) {
    if (key.empty()) return true;
    std::wstring folded = vb::Fold_Txt(key);
    if (keys_.find(std::wstring_view(folded)) != keys_.end()) return false;
    const std::wstring_view head = Idx_Head(folded);
    Add_Head(head, vb::Hash_Folded(head));
    keys_.emplace(std::move(folded), ord);
    return true;
}

void Src_Def_Idx::Add_Head(std::wstring_view folded, std::size_t hash) {
    if (!slots_.empty()) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t s = Idx_Home(hash, mask); slots_[s].at != 0; s = (s + 1) & mask)
            if (slots_[s].hash == hash && heads_[slots_[s].at - 1] == folded) return;
    }
    heads_.emplace_back(folded);
    // At most half the slots taken: grow to four times the heads, and place them all again.
    if (2 * heads_.size() > slots_.size()) {
        std::size_t size = 16;
        while (size < 4 * heads_.size()) size *= 2;
        slots_.assign(size, Slot{});
        for (std::size_t i = 0; i < heads_.size(); ++i) {
            const std::size_t h = i + 1 == heads_.size() ? hash : vb::Hash_Folded(heads_[i]);
            std::size_t s = Idx_Home(h, size - 1);
            while (slots_[s].at != 0) s = (s + 1) & (size - 1);
            slots_[s] = {h, static_cast<std::uint32_t>(i + 1)};
        }
        return;
    }
    const std::size_t mask = slots_.size() - 1;
    std::size_t s = Idx_Home(hash, mask);
    while (slots_[s].at != 0) s = (s + 1) & mask;
    slots_[s] = {hash, static_cast<std::uint32_t>(heads_.size())};
}

bool Src_Def_Idx::Exists(std::wstring_view key) const {
    if (key.empty()) return false;
    key_.clear();
    vb::Fold_Txt_Append(key, key_);
    return keys_.find(std::wstring_view(key_)) != keys_.end();
}

bool Src_Def_Idx::Has_Head(std::wstring_view word) const {
    if (slots_.empty()) return false;
    // The head and its hash in one pass while the word is ASCII (names mostly are), as Hash_Txt
    // folds it: capitals to small letters.
    std::size_t hash = vb::k_Hash_Basis, i = 0;
    for (; i < word.size(); ++i) {
        const wchar_t c = word[i];
        if (c >= 0x80 || c == L'.') break;
        hash = vb::Hash_Folded_Step(hash, c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c);
    }
    std::wstring_view head = word.substr(0, i);
    if (i < word.size() && word[i] != L'.') {
        head = Idx_Head(word);
        hash = vb::Hash_Txt(head);
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = Idx_Home(hash, mask); slots_[s].at != 0; s = (s + 1) & mask)
        if (slots_[s].hash == hash && vb::Folds_To(head, heads_[slots_[s].at - 1])) return true;
    return false;
}

const long* Src_Def_Idx::Find(std::wstring_view a, std::wstring_view b, std::wstring_view c) const {
    key_.assign(a);
    if (!b.empty()) key_.append(1, L'.').append(b);
    if (!c.empty()) key_.append(1, L'.').append(c);
    if (key_.empty()) return nullptr;
    const auto it = keys_.find(std::wstring_view(key_));
    return it == keys_.end() ? nullptr : &it->second;
}

}  // namespace Srch
