// Where a statement assigns: whether a word stands in the target of an assignment, read by the
// definition look-up (a property's Get or Let) and by the searches (assigned, assigned only).
#include <cwctype>

#include "codewin/Mod_Sub.h"

namespace Mod_Sub {

namespace {

bool Nam_Chr(wchar_t c) { return c == L'_' || c == L'$' || c > 0x7F || iswalnum(static_cast<wint_t>(c)); }

// The blanks from i on, a line continuation (" _" and the line break) counting as one.
size_t Skp_Blk(std::wstring_view s, size_t i) {
    for (;;) {
        while (i < s.size() && (s[i] == L' ' || s[i] == L'\t')) ++i;
        if (i + 2 < s.size() && s[i] == L'_' && s[i + 1] == L'\r' && s[i + 2] == L'\n') {
            i += 3;
            continue;
        }
        if (i + 1 < s.size() && s[i] == L'_' && s[i + 1] == L'\n') {
            i += 2;
            continue;
        }
        return i;
    }
}

bool Wrd_At(std::wstring_view s, size_t i, std::wstring_view w) {
    return s.substr(i, w.size()) == w && (i + w.size() == s.size() || !Nam_Chr(s[i + w.size()]));
}

// After the word at `at`, the brackets and string open there as given: its element or member (no
// blank outside brackets), then the part's " = ".
bool Asg_Aft(std::wstring_view s, size_t at, long depth, bool text) {
    for (size_t i = at; i < s.size(); ++i) {
        const wchar_t c = s[i];
        if (c == L'"') text = !text;
        if (text) continue;
        if (c == L'(' || c == L'[') ++depth;
        else if (c == L')' || c == L']') --depth;
        if (depth > 0) continue;
        if (depth < 0 || c == L':') return false;
        if (c == L' ' || c == L'\t') {
            const size_t j = Skp_Blk(s, i);
            return j > i && j + 1 < s.size() && s[j] == L'=' && s[j + 1] == L' ';
        }
    }
    return false;
}

}  // namespace

Asg_Kind Asg_At(std::wstring_view s, size_t at) {
    if (at >= s.size()) return Asg_Kind::None;
    // What follows the word first: most words a statement names are read, and what follows tells so
    // at once. Where the word is a target, no bracket or string is open at it (the reading up to it
    // below tells so), but for a bracketed name ("[_Last] = 5"): without a "[" in the statement, a
    // word that no " = " follows is no target.
    if (s.find(L'[') == std::wstring_view::npos && !Asg_Aft(s, at, 0, false)) return Asg_Kind::None;
    // The statement part that holds the word: it begins after the last ":" (not ":="), Then or Else
    // before it outside strings and brackets; the word itself stands outside both.
    size_t start = 0;
    long depth = 0;
    bool text = false;
    for (size_t i = 0; i < at; ++i) {
        const wchar_t c = s[i];
        if (c == L'"') text = !text;
        if (text) continue;
        if (c == L'(') ++depth;
        else if (c == L')') depth = depth > 0 ? depth - 1 : 0;
        if (depth > 0) continue;
        if (c == L':' && (i + 1 == s.size() || s[i + 1] != L'=')) start = i + 1;
        else if ((i == 0 || s[i - 1] == L' ' || s[i - 1] == L'\t' || s[i - 1] == L'\n') && i + 4 < at &&
                 (Wrd_At(s, i, L"Then") || Wrd_At(s, i, L"Else")))
            start = i + 4;
    }
    if (text || depth > 0) return Asg_Kind::None;
    // Before the word: at most Let, Set or For, then the word's qualifier ("a.", "x(1).", "." in a
    // With block), which holds no blank outside its brackets.
    size_t i = Skp_Blk(s, start);
    Asg_Kind kind = Asg_Kind::Plain;
    for (const std::wstring_view key : {L"Let", L"Set", L"For"}) {
        if (i < at && Wrd_At(s, i, key) && Skp_Blk(s, i + key.size()) > i + key.size()) {
            if (key != L"Let") kind = Asg_Kind::Keyword;
            i = Skp_Blk(s, i + key.size());
            break;
        }
    }
    if (i < at) {
        // "[" opens a bracketed name ("[_Last] = 5"), which the loop below counts as a bracket.
        if (s[at - 1] != L'.' && s[at - 1] != L'!' && s[at - 1] != L'[') return Asg_Kind::None;
        for (; i < at; ++i) {
            const wchar_t c = s[i];
            if (c == L'"') text = !text;
            if (text) continue;
            if (c == L'(' || c == L'[') ++depth;
            else if (c == L')' || c == L']') --depth;
            else if (depth == 0 && (c == L' ' || c == L'\t')) return Asg_Kind::None;
        }
    }
    return Asg_Aft(s, at, depth, text) ? kind : Asg_Kind::None;
}

}  // namespace Mod_Sub
