// Project analysis, inside: reading a line out of a Lin_Map, built into the reference pass's line loop
// (Lin_Map::Line_In); the map itself is built in Mod_Ref_Map.cpp. Each source file that includes it
// has its own copy of the helpers.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "analysis/Mod_Ref_Cut.h"
#include "analysis/Mod_Ref_Int.h"

namespace Mod_Ref {

namespace {

// The bits of a Lin_Map: five rows of a bit a character, of n / 64 + 2 words each, in this order.
enum : size_t { Map_Cr, Map_Sep, Map_Quo, Map_Dot, Map_Phr, Map_Cnt };
// The words of a row for n characters: one more than they fill, read by a line's last window.
constexpr size_t Map_Row(size_t n) { return n / 64 + 2; }
// A window's bits: those of the characters from its first on that are sure to be read.
constexpr size_t Map_Win_Len = 57;

// The marks of the phrases whose second characters the bits `ph` of the text from `at` on stand for.
unsigned Map_Phr_Mrk(std::wstring_view text, size_t at, uint64_t ph) {
    unsigned mrk = 0;
    for (; ph; ph &= ph - 1) {
        const wchar_t c = text[at + static_cast<size_t>(__builtin_ctzll(ph))];
        mrk |= c == L'.' ? Lin_IdxDot : c == L'f' ? Lin_AdrOf : Lin_GoTo;
    }
    return mrk;
}

// The marks of the characters [at, end) of a line past its first window.
[[gnu::noinline]] unsigned Map_Mrk_Rest(std::wstring_view text, const uint64_t* quo, const uint64_t* phr, size_t at,
                                        size_t end) {
    unsigned mrk = 0;
    for (; at < end; at += Map_Win_Len) {
        const uint64_t m = (uint64_t{1} << std::min(end - at, Map_Win_Len)) - 1;
        if (Map_Win(quo, at) & m) mrk |= Lin_Quo;
        if (const uint64_t ph = Map_Win(phr, at) & m) mrk |= Map_Phr_Mrk(text, at, ph);
    }
    return mrk;
}

}  // namespace

[[gnu::always_inline]] inline Lin_Scn Lin_Map::Line_In(size_t pos, Lin_Sep* sep) const {
    VB_CONTRACT(bit_ && built_->Holds(stamp_), "a map is read while its bits stand");
    VB_CONTRACT(pos < txt_.size() && (pos == 0 || txt_[pos - 1] == L'\n'), "a line read begins one in the mapped text");
    const size_t n = txt_.size(), row = Map_Row(n);
    const uint64_t *const cr = bit_ + Map_Cr * row, *const quoRow = bit_ + Map_Quo * row,
                   *const phrRow = bit_ + Map_Phr * row;
    constexpr uint64_t win = (uint64_t{1} << Map_Win_Len) - 1;
    // The line ends at its first CR followed by LF, else at the text's end.
    size_t end = n;
    for (size_t at = pos;;) {
        uint64_t w = Map_Win(cr, at) & win;
        for (; w; w &= w - 1) {
            const size_t eol = at + static_cast<size_t>(__builtin_ctzll(w));
            if (eol + 1 < n && txt_[eol + 1] == L'\n') break;
        }
        if (w) {
            end = at + static_cast<size_t>(__builtin_ctzll(w));
            break;
        }
        if ((at += Map_Win_Len) >= n) break;
    }
    const size_t len = end - pos;
    const uint64_t in = len < Map_Win_Len ? (uint64_t{1} << len) - 1 : win;
    const uint64_t quo = Map_Win(quoRow, pos) & in;
    if (sep) {
        if (len <= Map_Win_Len)
            *sep = Lin_Sep{Map_Win(bit_ + Map_Sep * row, pos) & in, quo, Map_Win(bit_ + Map_Dot * row, pos) & in, true};
        else if (len <= 64)  // a line of a few characters more: its bits a byte further
            *sep = Lin_Sep{Map_Win_64(bit_ + Map_Sep * row, pos) & (~uint64_t{0} >> (64 - len)), Map_Win_64(quoRow, pos) & (~uint64_t{0} >> (64 - len)),
                           Map_Win_64(bit_ + Map_Dot * row, pos) & (~uint64_t{0} >> (64 - len)), true};
        else  // a longer line: where its bits stand in the map, for its words to be read there
            *sep = Lin_Sep{0, 0, 0, false, bit_ + Map_Sep * row, bit_ + Map_Quo * row, pos};
    }
    unsigned mrk = quo ? Lin_Quo : 0u;
    if (const uint64_t ph = Map_Win(phrRow, pos) & in) mrk |= Map_Phr_Mrk(txt_, pos, ph);
    if (len > Map_Win_Len) mrk |= Map_Mrk_Rest(txt_, quoRow, phrRow, pos + Map_Win_Len, end);
    return {end, mrk};
}

}  // namespace Mod_Ref
