// Project analysis, inside: the statement and word cutting of the reference pass, built into its loops
// (Scn_Lin_In, Wrd_Cut) and behind Scn_Lin and Cut_Wrds (Mod_Ref_Cut.cpp). Each source file that
// includes it has its own copy.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "analysis/Mod_Ref_Int.h"
#include "runtime/Simd.h"

namespace Mod_Ref {

namespace {

// The bits of a row from character `at` on: the eight bytes from the one that holds its bit,
// shifted to it; the first Map_Win_Len of them are the characters'.
[[gnu::always_inline]] inline uint64_t Map_Win(const uint64_t* row, size_t at) {
    uint64_t w;
    std::memcpy(&w, reinterpret_cast<const unsigned char*>(row) + (at >> 3), sizeof w);
    return w >> (at & 7);
}

// All 64 bits of a row from character `at` on: the byte after the eight brings the last of them.
[[gnu::always_inline]] inline uint64_t Map_Win_64(const uint64_t* row, size_t at) {
    const unsigned char* const p = reinterpret_cast<const unsigned char*>(row) + (at >> 3);
    const size_t s = at & 7;
    return Map_Win(row, at) | ((uint64_t{p[8]} << 1) << (63 - s));
}

// What a line's scan has seen so far (Scn_Lin_In).
struct Scn_Acc {
    uint32_t quoAny = 0, idxDot = 0, of = 0, oT = 0;  // where each was seen, in any block
    uint32_t inClose = 0, inO = 0, inLo = 0;          // the previous block ended with ')', 'O', 'o'
    uint64_t sepBit = 0, quoBit = 0, dotBit = 0;      // the line's first 64 characters (Lin_Sep)
};

#if VB_SIMD(SSE2)
// One block of a line's scan, sixteen characters from `at`: true when the line ends in it (at `end`).
// The first block of a line has nothing carried into it and its bits in place; the next two have
// their bits' places fixed as well (most lines end in them).
template <int Nth>
[[gnu::always_inline]] inline bool Scn_Blk(std::wstring_view text, size_t pos, size_t at, Scn_Acc& a, bool bits,
                                           size_t& end) {
    const __m128i cr = _mm_set1_epi8('\r'), quo = _mm_set1_epi8('"'), close = _mm_set1_epi8(')'),
                  dot = _mm_set1_epi8('.'), bigO = _mm_set1_epi8('O'), f = _mm_set1_epi8('f'),
                  o = _mm_set1_epi8('o'), bigT = _mm_set1_epi8('T'), blank = _mm_set1_epi8(' '),
                  open = _mm_set1_epi8('('), comma = _mm_set1_epi8(',');
    wchar_t tail[16];
    const wchar_t* p = text.data() + at;
    const size_t left = text.size() - at;
    if (left < 16) {  // the end of the text: its last characters and then NULs
        std::fill(std::copy(p, p + left, tail), tail + 16, L'\0');
        p = tail;
    }
    const __m128i* q = reinterpret_cast<const __m128i*>(p);
    const __m128i v = _mm_packs_epi16(_mm_packs_epi32(_mm_loadu_si128(q), _mm_loadu_si128(q + 1)),
                                      _mm_packs_epi32(_mm_loadu_si128(q + 2), _mm_loadu_si128(q + 3)));
    auto is = [&](__m128i c) { return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, c))); };
    const uint32_t qu = is(quo), cl = is(close), bo = is(bigO), lo = is(o);
    a.quoAny |= qu;
    constexpr bool First = Nth == 0;
    const size_t off = Nth >= 0 ? 16 * Nth : at - pos;
    if (bits && (Nth >= 0 || off < 64)) {
        const __m128i sp = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, blank), _mm_cmpeq_epi8(v, open)),
                                        _mm_or_si128(_mm_cmpeq_epi8(v, close), _mm_cmpeq_epi8(v, comma)));
        a.sepBit |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(sp))) << off;
        a.quoBit |= static_cast<uint64_t>(qu) << off;
        a.dotBit |= static_cast<uint64_t>(is(dot)) << off;
    }
    a.idxDot |= ((cl << 1) | (First ? 0 : a.inClose)) & is(dot);
    a.of |= ((bo << 1) | (First ? 0 : a.inO)) & is(f);
    a.oT |= ((lo << 1) | (First ? 0 : a.inLo)) & is(bigT);
    a.inClose = cl >> 15, a.inO = bo >> 15, a.inLo = lo >> 15;
    end = text.size();
    for (uint32_t m = is(cr); m; m &= m - 1) {
        const size_t eol = at + static_cast<size_t>(__builtin_ctz(m));
        if (eol + 1 < text.size() && text[eol + 1] == L'\n') {
            end = eol;
            return true;
        }
    }
    return left <= 16;
}
#endif

// Scn_Lin, built into the pass's line loop: the loop keeps what the scan sets up once.
[[gnu::always_inline]] inline Lin_Scn Scn_Lin_In(std::wstring_view text, size_t pos, Lin_Sep* sep) {
#if VB_SIMD(SSE2)
    static_assert(sizeof(wchar_t) == 4, "a block of four 16-byte loads is sixteen characters");
    // Sixteen characters at a time, narrowed to one byte each: a character outside ASCII saturates
    // to a byte that none of the characters looked for has, so a byte equals one of them only where
    // the character itself does. Bit i of a mask stands for character i of the block; a pair of
    // characters is marked at its second one, with the first one's state at the end of the block
    // carried into the next. The blocks run on past the line's end, which only sets more bits.
    Scn_Acc a;
    size_t end = 0;
    if (!Scn_Blk<0>(text, pos, pos, a, sep != nullptr, end) && !Scn_Blk<1>(text, pos, pos + 16, a, sep != nullptr, end) &&
        !Scn_Blk<2>(text, pos, pos + 32, a, sep != nullptr, end))
        for (size_t at = pos + 48; !Scn_Blk<-1>(text, pos, at, a, sep != nullptr, end); at += 16) {
        }
    if (sep) {
        const size_t len = end - pos;
        // The bits of the blocks past the line's end go.
        const uint64_t in = len < 64 ? (uint64_t{1} << len) - 1 : ~uint64_t{0};
        *sep = Lin_Sep{a.sepBit & in, a.quoBit & in, a.dotBit & in, len <= 64};
    }
    return {end, (a.quoAny ? Lin_Quo : 0u) | (a.idxDot ? Lin_IdxDot : 0u) | (a.of ? Lin_AdrOf : 0u) |
                     (a.oT ? Lin_GoTo : 0u)};
#else
    // One character at a time: the same end and bits, and the marks of the phrases the line holds.
    uint64_t sepBit = 0, quoBit = 0, dotBit = 0;
    unsigned mrk = 0;
    size_t end = text.size();
    for (size_t i = pos; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
            end = i;
            break;
        }
        if (const size_t off = i - pos; off < 64) {
            sepBit |= uint64_t{c == L' ' || c == L'(' || c == L')' || c == L','} << off;
            quoBit |= uint64_t{c == L'"'} << off;
            dotBit |= uint64_t{c == L'.'} << off;
        }
        if (c == L'"') mrk |= Lin_Quo;
        if (i == pos) continue;
        const wchar_t b = text[i - 1];
        if (b == L')' && c == L'.') mrk |= Lin_IdxDot;
        if (b == L'O' && c == L'f') mrk |= Lin_AdrOf;
        if (b == L'o' && c == L'T') mrk |= Lin_GoTo;
    }
    if (sep) *sep = Lin_Sep{sepBit, quoBit, dotBit, end - pos <= 64};
    return {end, mrk};
#endif
}

// The words of a statement that may name something (Cut_Wrds), one at a time. `sep`, when it holds
// the bits of the line the statement ends (from the statement's fifth character before it on), cuts
// it without reading the characters: the separators inside literals are those behind an odd number
// of quotes, and a word too short to be a name is passed over with the blanks around it. A `sep`
// without them (a longer line, or a statement changed before its words are cut) has the statement's
// characters classed here, sixteen a step where the processor can, into the same bits, a word of 64
// characters at a time; null cuts it character by character.
class Wrd_Cut {
    // The shifts that take the bits of the characters to the bits of the places where `min` of them
    // stand in a row: each doubles the run the bits stand for, the last one tops it up. The same for
    // a whole pass: kept for the last length asked.
    struct Run_Stp {
        long Min = -1;
        unsigned N = 0;
        unsigned Stp[8] = {};
        [[gnu::always_inline]] static const Run_Stp& Of(long min) {
            static Run_Stp last;
            if (last.Min == min) return last;
            last = Run_Stp{};
            last.Min = min;
            // Past 64 no run is long enough: the doubling stops there, and the bits are gone.
            for (long have = 1; have < std::min(min, 65L);) {
                const long step = std::min(have, min - have);
                last.Stp[last.N++] = static_cast<unsigned>(std::min(step, 63L));
                have += step;
            }
            return last;
        }
    };
    // The longest statement classed here, in words of 64 characters; a longer one is cut character
    // by character.
    static constexpr size_t k_wins = 8;

    // The bits of a statement of at most 64 characters (`in` those of its characters): its
    // separators, quotes and dots.
    [[gnu::always_inline]] void Set_Bits(uint64_t sep, uint64_t quo, uint64_t dot, uint64_t in) {
        bits_ = true;
        m_ = sep;
        if (uint64_t q = quo) {
            // Bit i of q becomes the parity of the quotes up to i: set inside a literal.
            q ^= q << 1, q ^= q << 2, q ^= q << 4, q ^= q << 8, q ^= q << 16, q ^= q << 32;
            m_ &= ~q;
        }
        // A word starts at a character that is no separator after one that is (or at the start); it
        // is long enough when the characters from its start on are no separators for `min` places.
        const uint64_t chr = ~m_ & in;
        uint64_t run = min_ > 1 ? chr : in;
        const Run_Stp& stp = Run_Stp::Of(min_);
        // Three steps take a run to eight (a step past N shifts by none); a longer one takes more.
        run &= run >> stp.Stp[0], run &= run >> stp.Stp[1], run &= run >> stp.Stp[2];
        for (unsigned i = 3; i < stp.N; ++i) run &= run >> stp.Stp[i];
        cand_ = chr & ((m_ << 1) | 1) & (run | dot);
    }

#if VB_SIMD(SSE2)
    // The separators (blank, parentheses, comma), quotes and dots of the sixteen characters from p on,
    // a bit each: narrowed to a byte, as the line scan does.
    struct Cls16 {
        uint32_t Sep, Quo, Dot;
    };
    [[gnu::always_inline]] static Cls16 Cls_16(const wchar_t* p) {
        const __m128i* q = reinterpret_cast<const __m128i*>(p);
        const __m128i v = _mm_packs_epi16(_mm_packs_epi32(_mm_loadu_si128(q), _mm_loadu_si128(q + 1)),
                                          _mm_packs_epi32(_mm_loadu_si128(q + 2), _mm_loadu_si128(q + 3)));
        auto eq = [&](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
        const __m128i sp = _mm_or_si128(_mm_or_si128(eq(' '), eq('(')), _mm_or_si128(eq(')'), eq(',')));
        return {static_cast<uint32_t>(_mm_movemask_epi8(sp)), static_cast<uint32_t>(_mm_movemask_epi8(eq('"'))),
                static_cast<uint32_t>(_mm_movemask_epi8(eq('.')))};
    }
    // The bits of the 64 characters from `at` on (fewer at the statement's end).
    [[gnu::always_inline]] void Cls_64(size_t at, uint64_t& sep, uint64_t& quo, uint64_t& dot) const {
        sep = quo = dot = 0;
        const size_t end = std::min(size_, at + 64);
        size_t b = at;
        for (; end - b >= 16; b += 16) {
            const Cls16 c = Cls_16(text_ + b);
            sep |= uint64_t{c.Sep} << (b - at), quo |= uint64_t{c.Quo} << (b - at), dot |= uint64_t{c.Dot} << (b - at);
        }
        if (b < end) {  // the statement's last characters, then NULs
            wchar_t tail[16] = {};
            for (size_t i = b; i < end; ++i) tail[i - b] = text_[i];
            const Cls16 c = Cls_16(tail);
            sep |= uint64_t{c.Sep} << (b - at), quo |= uint64_t{c.Quo} << (b - at), dot |= uint64_t{c.Dot} << (b - at);
        }
    }
    // A statement without the line's bits classed here: one of at most 64 characters cut as through
    // them; a longer one's words found at once, 64 characters at a time (each word's end at the next
    // separator, in its own 64 or a later one), and handed out one by one.
    [[gnu::noinline]] void Cls_Stm() {
        if (size_ <= 64) {
            uint64_t sep, quo, dot;
            Cls_64(0, sep, quo, dot);
            Set_Bits(sep, quo, dot, size_ == 64 ? ~uint64_t{0} : (uint64_t{1} << size_) - 1);
            return;
        }
        Set_Wins([&](size_t at, uint64_t& sep, uint64_t& quo) {
            uint64_t dot;
            Cls_64(at, sep, quo, dot);
        });
    }
    // The same for a line of more than 64 characters whose bits stand in the map of its text (from
    // the statement's fifth character before it on).
    [[gnu::noinline]] void Map_Stm(const Lin_Sep& sep) {
        const size_t base = sep.At + 5;
        Set_Wins([&](size_t at, uint64_t& sp, uint64_t& qu) {
            const size_t left = size_ - at;
            const uint64_t in = left >= 64 ? ~uint64_t{0} : (uint64_t{1} << left) - 1;
            sp = Map_Win_64(sep.SepRow, base + at) & in;
            qu = Map_Win_64(sep.QuoRow, base + at) & in;
        });
    }
    // The words of a statement of more than 64 characters from the bits of each 64 of them, which
    // bits(at, sep, quo) gives (none past the statement's end), handed out one by one.
    template <class Bits>
    [[gnu::always_inline]] void Set_Wins(Bits&& bits) {
        const size_t wins = (size_ + 63) / 64;
        uint64_t win[k_wins];  // the separators outside literals of each 64
        uint64_t odd = 0;      // all ones behind an odd number of quotes
        for (size_t k = 0; k < wins; ++k) {
            uint64_t sep, quo;
            bits(64 * k, sep, quo);
            uint64_t q = quo;
            q ^= q << 1, q ^= q << 2, q ^= q << 4, q ^= q << 8, q ^= q << 16, q ^= q << 32;
            q ^= odd;
            odd = q >> 63 ? ~uint64_t{0} : 0;
            win[k] = sep & ~q;
        }
        size_t n = 0;
        for (size_t k = 0; k < wins; ++k) {
            const uint64_t m = win[k];
            const size_t left = size_ - 64 * k;
            const uint64_t in = left >= 64 ? ~uint64_t{0} : (uint64_t{1} << left) - 1;
            for (uint64_t cand = ~m & ((m << 1) | (k == 0 ? 1 : win[k - 1] >> 63)) & in; cand; cand &= cand - 1) {
                const size_t bit = static_cast<size_t>(__builtin_ctzll(cand)), from = 64 * k + bit;
                size_t end = size_;
                if (const uint64_t after = m >> bit) {
                    end = from + static_cast<size_t>(__builtin_ctzll(after));
                } else {
                    for (size_t j = k + 1; j < wins; ++j)
                        if (win[j]) {
                            end = 64 * j + static_cast<size_t>(__builtin_ctzll(win[j]));
                            break;
                        }
                }
                if (static_cast<long>(end - from) >= min_ || text_[from] == L'.')
                    lst_[n++] = {static_cast<uint16_t>(from), static_cast<uint16_t>(end - from)};
            }
        }
        lstAt_ = 0;
        lstEnd_ = n;
        from_ = size_;  // nothing left for the characters
    }
#endif

public:
    [[gnu::always_inline]] Wrd_Cut(std::wstring_view s, const Lin_Sep* sep, long min)
        : text_(s.data()), size_(s.size()), min_(min) {
        if (!sep) return;
        if (sep->Ok) {
            // The statement is at most 59 characters (64 less the digits).
            Set_Bits(sep->Sep >> 5, sep->Quo >> 5, sep->Dot >> 5, (uint64_t{1} << size_) - 1);
            return;
        }
#if VB_SIMD(SSE2)
        if (sep->SepRow && size_ > 64 && size_ <= 64 * k_wins) Map_Stm(*sep);
        else if (size_ <= 64 * k_wins) Cls_Stm();
#endif
    }
    // The next word, false after the last one.
    [[gnu::always_inline]] bool Next(std::wstring_view& word) {
        if (bits_) {
            if (!cand_) return false;
            const size_t from = static_cast<size_t>(__builtin_ctzll(cand_));
            cand_ &= cand_ - 1;
            const uint64_t after = m_ >> from;
            const size_t end = after ? from + static_cast<size_t>(__builtin_ctzll(after)) : size_;
            word = std::wstring_view(text_ + from, end - from);
            return true;
        }
#if VB_SIMD(SSE2)
        // Only the vector cut fills the list of words.
        if (lstAt_ != lstEnd_) {
            const Wrd_At w = lst_[lstAt_++];
            word = std::wstring_view(text_ + w.From, w.Len);
            return true;
        }
#endif
        while (from_ < size_) {
            size_t end = from_;
            for (bool quoted = false; end < size_; ++end) {
                const wchar_t c = text_[end];
                if (c > L',') continue;  // none of the characters looked for: most of the text
                if (c == L'"') quoted = !quoted;
                else if (!quoted && (c == L' ' || c == L'(' || c == L')' || c == L',')) break;
            }
            const size_t from = from_;
            from_ = end + 1;
            if (end > from && (static_cast<long>(end - from) >= min_ || text_[from] == L'.')) {
                word = std::wstring_view(text_ + from, end - from);
                return true;
            }
        }
        return false;
    }

private:
    const wchar_t* text_;
    size_t size_, from_ = 0;
    long min_;
    uint64_t m_ = 0, cand_ = 0;
    bool bits_ = false;
    // A long statement's words (Cls_Stm), and the next one to hand out.
    struct Wrd_At {
        uint16_t From, Len;
    };
    uint32_t lstAt_ = 0, lstEnd_ = 0;
    Wrd_At lst_[32 * k_wins];  // a word and a separator take two characters at least
};

}  // namespace

}  // namespace Mod_Ref
