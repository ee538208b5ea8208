// The definitions a usage search looks for, by key: name "." module "." member, as far as the
// definition's scope reaches, compared as text (case, width and kana type ignored, vb::Fold_Txt).
// A key is folded once, when it is added. The heads of the keys (each key up to its first ".") tell
// first whether a word read in a statement begins any key at all, without folding the word: most
// words of a statement begin none and cost one look-up. A word that does is folded once by its
// reader, which then asks with folded parts for every key it tries.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Srch {

class Src_Def_Idx {
public:
    // Adds the key with its ordinal and returns true; returns false, adding nothing, when an equal key
    // is there (the first one stays). An empty key is no key: it is never found, and adding it is true.
    bool Add(std::wstring_view key, long ord);
    bool Exists(std::wstring_view key) const;
    // Whether some key begins with the text `word` up to its first "." (or a character that folds to
    // one), as text, followed by "." or the key's end. A word that begins no key is part of none.
    bool Has_Head(std::wstring_view word) const;
    // The ordinal of the key a "." b "." c, its parts folded (vb::Fold_Txt_Append), an empty b or c
    // left out with its "."; nullptr when no key is equal, or the key is empty.
    const long* Find(std::wstring_view a, std::wstring_view b = {}, std::wstring_view c = {}) const;
    std::size_t Count() const { return keys_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::wstring_view folded) const;
    };
    struct Same {
        using is_transparent = void;
        bool operator()(std::wstring_view a, std::wstring_view b) const { return a == b; }
    };
    void Add_Head(std::wstring_view folded, std::size_t hash);
    std::unordered_map<std::wstring, long, Hash, Same> keys_;  // folded key -> ordinal
    // The folded heads, in an open-addressed table of their hashes (vb::Hash_Txt of the text, which
    // is the hash of the folded text): a slot holds the hash and the head's place in heads_ + 1.
    struct Slot {
        std::size_t hash = 0;
        std::uint32_t at = 0;  // 0: empty
    };
    std::vector<std::wstring> heads_;
    std::vector<Slot> slots_;
    mutable std::wstring key_;  // the key asked for, built here
};

}  // namespace Srch
