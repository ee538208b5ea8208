#include "search/Src_Def_Idx.h"

#include <algorithm>

#include "runtime/Text_Cmp.h"

namespace Srch {

namespace {

constexpr std::uint64_t k_mul = Src_Def_Idx::k_hash_mul;

// The text up to its first character that folds to "." (the point, or the full-width point).
std::wstring_view Idx_Head(std::wstring_view t) {
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i] == L'.' || t[i] == L'\uFF0E') return t.substr(0, i);
    return t;
}

// The first slot of a hash in a table of mask + 1 slots: the hash's bits mixed, so that hashes alike
// in their low bits spread.
std::size_t Idx_Home(std::uint64_t hash, std::size_t mask) {
    const std::uint64_t m = (hash ^ (hash >> 31)) * 0xD6E8FEB86659FD93ull;
    return static_cast<std::size_t>(m ^ (m >> 32)) & mask;
}

// The fold of each ASCII character as a word's hash reads it: capitals to small letters, the rest
// unchanged; 0 where the pass stops (NUL, and in a head the point).
struct Idx_Fold {
    std::uint8_t head[0x80], tail[0x80];
    constexpr Idx_Fold() : head(), tail() {
        for (int i = 0; i < 0x80; ++i) {
            tail[i] = static_cast<std::uint8_t>(i >= 'A' && i <= 'Z' ? i + 32 : i);
            head[i] = i == '.' ? 0 : tail[i];
        }
    }
};
constexpr Idx_Fold k_fold{};

}  // namespace

Src_Def_Idx::Piece Src_Def_Idx::Piece_Of(std::wstring_view folded) {
    Piece p{folded};
    for (const wchar_t c : folded) {
        p.hash = p.hash * k_mul + static_cast<std::uint64_t>(c);
        p.step *= k_mul;
    }
    return p;
}

Src_Def_Idx::Piece Src_Def_Idx::Fold_Piece(std::wstring_view word, std::wstring& out) {
    out.resize(word.size());
    Piece p;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const wchar_t c = word[i];
        if (static_cast<std::uint32_t>(c) >= 0x80) {
            out.clear();
            vb::Fold_Txt_Append(word, out);
            return Piece_Of(out);
        }
        out[i] = static_cast<wchar_t>(k_fold.tail[c]);
        p.hash = p.hash * k_mul + k_fold.tail[c];
        p.step *= k_mul;
    }
    p.folded = out;
    return p;
}

void Src_Def_Idx::Place(std::vector<Slot>& slots, std::uint64_t hash, std::uint32_t at) {
    const std::size_t mask = slots.size() - 1;
    std::size_t s = Idx_Home(hash, mask);
    while (slots[s].at != 0) s = (s + 1) & mask;
    slots[s] = {hash, at};
}

// At most half the slots taken: a table that `count` entries would fill further grows to four times
// their number, and places them all again.
void Src_Def_Idx::Grow(std::vector<Slot>& slots, std::size_t count, const std::vector<std::uint64_t>& hashes) {
    if (2 * count <= slots.size()) return;
    std::size_t size = 16;
    while (size < 4 * count) size *= 2;
    slots.assign(size, Slot{});
    for (std::size_t i = 0; i < hashes.size(); ++i) Place(slots, hashes[i], static_cast<std::uint32_t>(i + 1));
}

bool Src_Def_Idx::Add(std::wstring_view key, long ord) {
    if (key.empty()) return true;
    // The key folded at the end of the keys' text, where it stays if it is new. A key of ASCII (names
    // mostly are) folds by the table, capitals to small letters, in one pass over its head and one
    // over the rest that hash it as they go (the key's hash goes on from its head's); else as
    // Fold_Txt folds it.
    const std::size_t at = text_.size();
    std::uint64_t hash = 0, head_hash = 0, tail_hash = 0;
    std::size_t head = key.size();  // the head's length: up to the first point
    bool tail = false;              // whether there is a point, and what follows it
    const bool ascii = std::all_of(key.begin(), key.end(), [](wchar_t c) { return static_cast<std::uint32_t>(c) < 0x80; });
    if (ascii) {
        text_.resize(at + key.size());
        wchar_t* const out = text_.data() + at;
        std::size_t i = 0;
        for (; i < key.size() && key[i] != L'.'; ++i) {
            const wchar_t c = out[i] = static_cast<wchar_t>(k_fold.tail[key[i]]);
            hash = hash * k_mul + static_cast<std::uint64_t>(c);
        }
        head_hash = hash;
        head = i;
        tail = i < key.size();
        if (tail) {  // the point is the key's, not its tail's
            out[i++] = L'.';
            hash = hash * k_mul + static_cast<std::uint64_t>(L'.');
        }
        for (; i < key.size(); ++i) {
            const wchar_t c = out[i] = static_cast<wchar_t>(k_fold.tail[key[i]]);
            const std::uint64_t f = static_cast<std::uint64_t>(c);
            hash = hash * k_mul + f;
            tail_hash = tail_hash * k_mul + f;
        }
    } else {
        vb::Fold_Txt_Append(key, text_);
        const std::wstring_view folded = std::wstring_view(text_).substr(at);
        hash = Piece_Of(folded).hash;
        head = Idx_Head(folded).size();
        head_hash = Piece_Of(folded.substr(0, head)).hash;
        tail = head < folded.size();
        if (tail) tail_hash = Piece_Of(folded.substr(head + 1)).hash;
    }
    const std::wstring_view folded = std::wstring_view(text_).substr(at);
    if (!key_slots_.empty()) {
        const std::size_t mask = key_slots_.size() - 1;
        for (std::size_t s = Idx_Home(hash, mask); key_slots_[s].at != 0; s = (s + 1) & mask)
            if (key_slots_[s].hash == hash && Text_Of(keys_[key_slots_[s].at - 1]) == folded) {
                text_.resize(at);
                return false;
            }
    }
    Put(head_slots_, head_hashes_, head_hash);
    // The sketch reads the head's ends: a character beyond ASCII there is one no word of ASCII folds to.
    if (head != 0 && head < k_sketch_len) {
        const wchar_t a = folded[0], b = head > 1 ? folded[1] : 0, z = folded[head - 1];
        if (a < 0x80 && b < 0x80 && z < 0x80) {
            const std::uint32_t sk = Sketch_At(head, a, b, z);
            sketch_[sk >> 6] |= std::uint64_t{1} << (sk & 63);
        }
    }
    if (tail) Put(tail_slots_, tail_hashes_, tail_hash);
    keys_.push_back({at, folded.size(), ord});
    ++keys_gen_;  // the answers given so far may have changed
    Insert(key_slots_, key_hashes_, hash);
    return true;
}

void Src_Def_Idx::Insert(std::vector<Slot>& slots, std::vector<std::uint64_t>& hashes, std::uint64_t hash) {
    hashes.push_back(hash);
    if (2 * hashes.size() > slots.size())
        Grow(slots, hashes.size(), hashes);
    else
        Place(slots, hash, static_cast<std::uint32_t>(hashes.size()));
}

void Src_Def_Idx::Put(std::vector<Slot>& slots, std::vector<std::uint64_t>& hashes, std::uint64_t hash) {
    if (!Holds(slots, hash)) Insert(slots, hashes, hash);
}

bool Src_Def_Idx::Holds(const std::vector<Slot>& slots, std::uint64_t hash) {
    if (slots.empty()) return false;
    const std::size_t mask = slots.size() - 1;
    for (std::size_t s = Idx_Home(hash, mask); slots[s].at != 0; s = (s + 1) & mask)
        if (slots[s].hash == hash) return true;
    return false;
}

std::uint64_t Src_Def_Idx::Hash_Word(std::wstring_view word, bool head) const {
    // In one pass while the word is ASCII (names mostly are): capitals fold to small letters, nothing
    // else changes; else the word folded first. The fold of each ASCII character is looked up, and
    // a head's point stops the pass as a character beyond ASCII does (a tail reads it as itself).
    const std::uint8_t* const f = head ? k_fold.head : k_fold.tail;
    std::uint64_t hash = 0;
    std::size_t i = 0;
    for (; i < word.size(); ++i) {
        const wchar_t c = word[i];
        if (c >= 0x80 || f[c] == 0) break;
        hash = hash * k_mul + f[c];
    }
    if (i == word.size() || word[i] == L'.') return hash;
    fold_.clear();
    vb::Fold_Txt_Append(head ? Idx_Head(word) : word, fold_);
    return Piece_Of(fold_).hash;
}

bool Src_Def_Idx::Ask_Head(std::wstring_view word) const {
    const std::size_t n = word.size();
    if (n == 0 || n > 15) return Holds(head_slots_, Hash_Word(word, true));
    if (memo_.empty()) memo_.resize(std::size_t{1} << 11);
    Memo& m = memo_[Memo_At(word)];
    if (m.gen == keys_gen_ && m.len == n && Same(word, m.text)) return m.head;
    m.head = Holds(head_slots_, Hash_Word(word, true));
    m.gen = keys_gen_;
    m.len = static_cast<std::uint8_t>(n);
    std::copy(word.begin(), word.end(), m.text);
    return m.head;
}

bool Src_Def_Idx::Has_Tail(std::wstring_view word) const { return Holds(tail_slots_, Hash_Word(word, false)); }

const long* Src_Def_Idx::Find(const Piece& name, const Piece& tail) const {
    if ((name.folded.empty() && tail.folded.empty()) || key_slots_.empty()) return nullptr;
    const std::uint64_t hash = name.hash * tail.step + tail.hash;
    const std::size_t size = name.folded.size() + tail.folded.size(), mask = key_slots_.size() - 1;
    for (std::size_t s = Idx_Home(hash, mask); key_slots_[s].at != 0; s = (s + 1) & mask) {
        if (key_slots_[s].hash != hash) continue;
        const Key& k = keys_[key_slots_[s].at - 1];
        const std::wstring_view f = Text_Of(k);
        if (f.size() == size && f.starts_with(name.folded) && f.ends_with(tail.folded)) return &k.ord;
    }
    return nullptr;
}

}  // namespace Srch
