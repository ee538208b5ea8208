// The definitions a usage search looks for, by key: name "." module "." member, as far as the
// definition's scope reaches, compared as text (case, width and kana type ignored, vb::Fold_Txt).
// A key is folded once, when it is added, at the end of one text that holds them all. The heads of the keys (each key up to its first ".") tell
// first whether a word read in a statement begins any key at all, without folding the word: most
// words of a statement begin none and cost one look-up. A word that does is folded once by its
// reader, which asks for the keys it tries as that name and a tail (".module.member", ".module" ...)
// folded once while it stays. A key's hash is put together from the hashes of its two pieces, so
// that trying a key reads neither piece again.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Srch {

class Src_Def_Idx {
public:
    // The factor of the hashes of the folded texts (odd: every power of it is odd too).
    static constexpr std::uint64_t k_hash_mul = 0x9E3779B97F4A7C15ull;
    // A folded text (vb::Fold_Txt) with its hash, and the factor that carries a hash past it: the
    // hash of a text joined to another is Hash(a) * Step(b) + Hash(b).
    struct Piece {
        std::wstring_view folded;
        std::uint64_t hash = 0, step = 1;
    };
    static Piece Piece_Of(std::wstring_view folded);
    // A word folded (vb::Fold_Txt) into `out`, whose storage serves word after word, with its piece:
    // a word of ASCII in one pass.
    static Piece Fold_Piece(std::wstring_view word, std::wstring& out);

    // Adds the key with its ordinal and returns true; returns false, adding nothing, when an equal key
    // is there (the first one stays). An empty key is no key: it is never found, and adding it is true.
    bool Add(std::wstring_view key, long ord);
    // Whether a key may begin with the text `word` up to its first "." (or a character that folds to
    // one), as text, followed by "." or the key's end. False means that no key does: a word that
    // begins no key is part of none. True may be said of a word that begins none.
    bool Has_Head(std::wstring_view word) const {
        // Most words asked are asked again: their last answer is told here, the rest in Ask_Head.
        const std::size_t n = word.size();
        if (n - 1 < 15 && !memo_.empty()) {
            const Memo& m = memo_[Memo_At(word)];
            if (m.gen == keys_gen_ && m.len == n && Same(word, m.text)) return m.head;
        }
        return Ask_Head(word);
    }
    // A first look at a word of ASCII (no point in it) before Has_Head: false when no key's head is as
    // long as the word and begins and ends with its characters, folded; then Has_Head is false too, or
    // true of a word that begins no key. Some eighty instructions less than Has_Head a word.
    bool May_Head_Ascii(std::wstring_view word) const {
        const std::size_t n = word.size();
        if (n == 0 || n >= k_sketch_len) return true;
        const std::uint32_t at = Sketch_At(n, word[0], n > 1 ? word[1] : 0, word[n - 1]);
        return (sketch_[at >> 6] >> (at & 63)) & 1;
    }
    // Whether a key may go on after its head and "." as the text `word` folds (False: none does).
    bool Has_Tail(std::wstring_view word) const;
    // The ordinal of the key that is the name joined to the tail, both folded; nullptr when no key
    // is equal, or both are empty.
    const long* Find(const Piece& name, const Piece& tail) const;
    std::size_t Count() const { return keys_.size(); }

private:
    // An open-addressed table of hashes: a slot holds a hash and the place of its text + 1.
    struct Slot {
        std::uint64_t hash = 0;
        std::uint32_t at = 0;  // 0: empty
    };
    static void Place(std::vector<Slot>& slots, std::uint64_t hash, std::uint32_t at);
    static void Grow(std::vector<Slot>& slots, std::size_t count, const std::vector<std::uint64_t>& hashes);
    // A hash added to `hashes` and put in its table (its number there: its place in `hashes` + 1).
    static void Insert(std::vector<Slot>& slots, std::vector<std::uint64_t>& hashes, std::uint64_t hash);
    // A set of hashes: Put adds one not there yet, Holds tells whether one is there.
    static void Put(std::vector<Slot>& slots, std::vector<std::uint64_t>& hashes, std::uint64_t hash);
    static bool Holds(const std::vector<Slot>& slots, std::uint64_t hash);
    // The hash of a word folded (a head up to its first "." when `head`), ASCII read straight.
    std::uint64_t Hash_Word(std::wstring_view word, bool head) const;
    // A key: its folded text's place in text_, and its ordinal.
    struct Key {
        std::size_t at = 0, size = 0;
        long ord = 0;
    };
    std::wstring text_;  // the keys' folded texts, one after another
    std::wstring_view Text_Of(const Key& k) const { return std::wstring_view(text_).substr(k.at, k.size); }
    // The last answers of Has_Head for words of 1 to 15 characters, each in the place its length and
    // a few of its characters give: the words of a statement are mostly the same few words again
    // (keywords, the names of a procedure), told by comparing them. An answer is good while the keys
    // stay as they were when it was given (`keys_gen_`).
    struct Memo {
        std::uint32_t gen = 0;
        std::uint8_t len = 0;
        bool head = false;
        wchar_t text[15] = {};
    };
    mutable std::vector<Memo> memo_;
    // The place of a word of 1 to 15 characters among the answers.
    static std::size_t Memo_At(std::wstring_view word) {
        const std::size_t n = word.size();
        return (static_cast<std::uint32_t>(word[0]) * 0x9E3779B1u ^ static_cast<std::uint32_t>(word[n - 1]) * 0x85EBCA77u ^
                static_cast<std::uint32_t>(word[n >> 1]) * 0xC2B2AE3Du ^ static_cast<std::uint32_t>(n)) >> 21;
    }
    bool Ask_Head(std::wstring_view word) const;
    // The heads' sketch: a bit for each length (below k_sketch_len) and first, second and last
    // character of a head of ASCII at the ends, folded as "| 0x20" folds them (which is the same for
    // a character and the small letter Fold_Txt makes of it); a word's bit is clear when no head
    // shares them.
    static constexpr std::size_t k_sketch_len = 48;
    static std::uint32_t Sketch_At(std::size_t n, wchar_t a, wchar_t b, wchar_t z) {
        const std::uint32_t k = (static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b) << 7 |
                                 static_cast<std::uint32_t>(z) << 14 | static_cast<std::uint32_t>(n) << 21 | 0x4081u << 5) *
                                0x9E3779B1u;
        return k >> 16;
    }
    std::vector<std::uint64_t> sketch_ = std::vector<std::uint64_t>(std::size_t{1} << 10);
    // Whether a word of 1 to 15 characters is the text kept for it: compared here, character by
    // character, a short word costs less than a call to compare memory.
    static bool Same(std::wstring_view word, const wchar_t* text) {
        for (std::size_t i = 0; i < word.size(); ++i)
            if (word[i] != text[i]) return false;
        return true;
    }
    std::uint32_t keys_gen_ = 1;
    std::vector<Key> keys_;
    std::vector<std::uint64_t> key_hashes_, head_hashes_, tail_hashes_;
    std::vector<Slot> key_slots_, head_slots_, tail_slots_;
    mutable std::wstring fold_;  // a word beyond ASCII, folded
};

}  // namespace Srch
