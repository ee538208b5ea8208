// Character width and kana mappings shared by text comparison and StrConv (runtime-internal).
#pragma once
#include <cstddef>
#include <string_view>

namespace vb::kana {

inline bool Is_Half_Kana(wchar_t c) {
    return c >= 0xFF61 && c <= 0xFF9F;
}
inline bool Is_Half_Voice_Mark(wchar_t c) {
    return c == 0xFF9E || c == 0xFF9F;
}

// Full-width form of a half-width katakana or sign (U+FF61..U+FF9F).
wchar_t Half_Kana_To_Full(wchar_t c);
// The voiced (U+FF9E) or semi-voiced (U+FF9F) form of a full-width katakana, or 0 when it has none
// ("カ" + "ﾞ" = "ガ", "ハ" + "ﾟ" = "パ", "ウ" + "ﾞ" = "ヴ").
wchar_t Join_Voice_Mark(wchar_t full_kana, wchar_t half_mark);

// Half-width katakana at s[i], joined with a following half-width voiced mark where one combines;
// advances i past what it used.
inline wchar_t Take_Half_Kana(std::wstring_view s, std::size_t& i) {
    const wchar_t full = Half_Kana_To_Full(s[i++]);
    if (i < s.size() && Is_Half_Voice_Mark(s[i])) {
        if (const wchar_t joined = Join_Voice_Mark(full, s[i])) {
            ++i;
            return joined;
        }
    }
    return full;
}

// Half-width form of a full-width katakana or sign, as one or two characters (a voiced kana splits
// into the base and U+FF9E/U+FF9F); returns the count written, 0 when the character has none.
int Full_Kana_To_Half(wchar_t c, wchar_t out[2]);

// Full-width ASCII (U+FF01..U+FF5E) and the ideographic space.
inline bool Is_Wide_Ascii(wchar_t c) {
    return (c >= 0xFF01 && c <= 0xFF5E) || c == 0x3000;
}
inline wchar_t Wide_Ascii_To_Ascii(wchar_t c) {
    return c == 0x3000 ? L' ' : static_cast<wchar_t>(c - 0xFEE0);
}
inline wchar_t Ascii_To_Wide(wchar_t c) {
    return c == L' ' ? wchar_t(0x3000) : static_cast<wchar_t>(c + 0xFEE0);
}

inline bool Is_Hiragana(wchar_t c) {
    return (c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E;
}
inline bool Is_Katakana(wchar_t c) {
    return (c >= 0x30A1 && c <= 0x30F6) || c == 0x30FD || c == 0x30FE;
}
inline wchar_t Hira_To_Kata(wchar_t c) {
    return Is_Hiragana(c) ? static_cast<wchar_t>(c + 0x60) : c;
}
inline wchar_t Kata_To_Hira(wchar_t c) {
    return Is_Katakana(c) ? static_cast<wchar_t>(c - 0x60) : c;
}

// Simple one-to-one case mappings: ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic and
// full-width Latin letters.
wchar_t To_Lower(wchar_t c);
wchar_t To_Upper(wchar_t c);

}  // namespace vb::kana
