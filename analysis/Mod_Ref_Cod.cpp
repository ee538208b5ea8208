// The compact "CCd" text of a module (Cod_Txt in Mod_Ref.h). Characters below U+0080 take a byte;
// the others take the two to four bytes of the UTF-8 pattern for their number (surrogates included,
// so a kept byte reads back), and a value past U+10FFFF takes a byte 0xF8 and its four bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "platform/vbe/Code_Lines.h"
#include "runtime/Contract.h"
#include "runtime/Simd.h"

#if VB_SIMD(AVX2)
#include <immintrin.h>
#endif

namespace Mod_Ref {

namespace {

constexpr unsigned char Cod_Wide = 0xF8;

uint32_t Cod_Num(wchar_t c) { return static_cast<uint32_t>(c); }

// Sixteen characters at `p`, each to its byte at `out` (with SSE2 as the reference pass's line scan).
// Returns a bit a character, set for those below U+0080: only their bytes are right; 0xFFFF when all
// sixteen are.
[[gnu::always_inline]] inline int Narrow_16(char* out, const wchar_t* p) {
#if VB_SIMD(SSE2)
    static_assert(sizeof(wchar_t) == 4);
    const __m128i* q = reinterpret_cast<const __m128i*>(p);
    const __m128i a = _mm_loadu_si128(q), b = _mm_loadu_si128(q + 1), c = _mm_loadu_si128(q + 2),
                  d = _mm_loadu_si128(q + 3);
    // Packed to sixteen bits with saturation, a character keeps its sign (and no other character
    // below U+0080 is one); to bytes, those of U+0080 and more have their top bit set.
    const __m128i ab = _mm_packs_epi32(a, b), cd = _mm_packs_epi32(c, d);
    const __m128i bytes = _mm_packus_epi16(ab, cd);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
    if ((_mm_movemask_epi8(bytes) | _mm_movemask_epi8(_mm_or_si128(ab, cd))) == 0) return 0xFFFF;
    const __m128i high_bits = _mm_set1_epi32(~0x7F), zero = _mm_setzero_si128();
    const auto low = [&](__m128i v) { return _mm_cmpeq_epi32(_mm_and_si128(v, high_bits), zero); };
    return _mm_movemask_epi8(_mm_packs_epi16(_mm_packs_epi32(low(a), low(b)), _mm_packs_epi32(low(c), low(d))));
#else
    int low = 0;
    for (int k = 0; k < 16; ++k) {
        out[k] = static_cast<char>(p[k]);
        if (static_cast<uint32_t>(p[k]) < 0x80) low |= 1 << k;
    }
    return low;
#endif
}
// Sixteen bytes at `p` to characters at `out`. Returns a bit a byte, set for those of 0x80 and
// more: the characters before the first of them are right; 0 when all sixteen are.
[[gnu::always_inline]] inline int Widen_16(wchar_t* out, const unsigned char* p) {
#if VB_SIMD(SSE2)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = _mm_unpacklo_epi8(v, zero), hi = _mm_unpackhi_epi8(v, zero);
    __m128i* o = reinterpret_cast<__m128i*>(out);
    _mm_storeu_si128(o, _mm_unpacklo_epi16(lo, zero));
    _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(lo, zero));
    _mm_storeu_si128(o + 2, _mm_unpacklo_epi16(hi, zero));
    _mm_storeu_si128(o + 3, _mm_unpackhi_epi16(hi, zero));
    return _mm_movemask_epi8(v);
#else
    int high = 0;
    for (int k = 0; k < 16; ++k) {
        out[k] = p[k];
        if (p[k] >= 0x80) high |= 1 << k;
    }
    return high;
#endif
}

char* Cod_Put(char* out, uint32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | c >> 6);
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | c >> 12);
        *out++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        *out++ = static_cast<char>(0xF0 | c >> 18);
        *out++ = static_cast<char>(0x80 | (c >> 12 & 0x3F));
        *out++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(Cod_Wide);
        std::memcpy(out, &c, 4);
        out += 4;
    }
    return out;
}

// The characters from `p` up to the next one below U+0080 (or `end`), written at `out`; returns the
// end of their bytes, with `p` moved past them (a byte past that end may be written over). Most are of
// the basic plane beyond U+07FF (Japanese): three bytes each.
[[gnu::always_inline]] inline char* Put_Run(char* out, const wchar_t*& p, const wchar_t* end) {
#if VB_SIMD(SSE2)
    // Four characters a step while all four take three bytes: their twelve bytes are written as two
    // groups of six (each group's eight-byte write runs two bytes past it, into the next one's).
    while (end - p >= 4) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i top = _mm_srli_epi32(c, 11);  // 1 to 31 for U+0800 to U+FFFF
        const __m128i three = _mm_and_si128(_mm_cmpgt_epi32(top, _mm_setzero_si128()), _mm_cmplt_epi32(top, _mm_set1_epi32(32)));
        if (_mm_movemask_epi8(three) != 0xFFFF) break;
        const __m128i b = _mm_or_si128(
            _mm_or_si128(_mm_set1_epi32(0x8080E0), _mm_srli_epi32(c, 12)),
            _mm_or_si128(_mm_and_si128(_mm_slli_epi32(c, 2), _mm_set1_epi32(0x3F00)),
                         _mm_and_si128(_mm_slli_epi32(c, 16), _mm_set1_epi32(0x3F0000))));
        // Each half's two characters as six bytes: the second one's three moved down next to the first's.
        const __m128i six = _mm_or_si128(_mm_and_si128(b, _mm_set1_epi64x(0xFFFFFF)),
                                         _mm_and_si128(_mm_srli_epi64(b, 8), _mm_set1_epi64x(0xFFFFFF000000)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), six);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 6), _mm_unpackhi_epi64(six, six));
        out += 12, p += 4;
    }
#endif
    for (; p != end; ++p) {
        const uint32_t c = Cod_Num(*p);
        if (c < 0x80) break;
        if (c - 0x800 < 0xF800) {  // its three bytes and one more, which the next character overwrites
            const uint32_t b = 0x8080E0u | c >> 12 | (c >> 6 & 0x3F) << 8 | (c & 0x3F) << 16;
            std::memcpy(out, &b, 4);
            out += 3;
        } else {
            out = Cod_Put(out, c);
        }
    }
    return out;
}

// The character at `p`, and `p` moved past it.
[[gnu::always_inline]] inline uint32_t Cod_Get(const unsigned char*& p) {
    const uint32_t b = *p++;
    if (b < 0x80) return b;
    if ((b & 0xF0) == 0xE0) {  // most others: the basic plane beyond U+07FF (Japanese)
        const uint32_t c = (b & 0x0F) << 12 | (p[0] & 0x3Fu) << 6 | (p[1] & 0x3Fu);
        p += 2;
        return c;
    }
    if (b == Cod_Wide) {
        uint32_t c;
        std::memcpy(&c, p, 4);
        p += 4;
        return c;
    }
    if (b < 0xE0) return (b & 0x1F) << 6 | (*p++ & 0x3F);
    uint32_t c = (b & 0x07) << 18 | (p[0] & 0x3Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
    p += 3;
    return c;
}

}  // namespace

namespace {

// The characters [p, p + n) written as bytes at `out`; returns the end of their bytes. Sixteen
// characters are read at a time while they lie before `readable` (those past the piece's end read
// and dropped), and their sixteen bytes written at once: up to fifteen bytes past the piece's are
// written over, which the next piece's overwrite (the storage has room for them at the end).
[[gnu::always_inline]] inline char* Cod_Pack(char* out, const wchar_t* p, size_t n, const wchar_t* readable) {
    const wchar_t* const end = p + n;
    for (;;) {
        const size_t rest = static_cast<size_t>(end - p);
        int ascii;
        if (rest >= 32) {  // two blocks a step
            ascii = Narrow_16(out, p);
            if (ascii == 0xFFFF) {
                out += 16, p += 16;
                ascii = Narrow_16(out, p);
                if (ascii == 0xFFFF) {
                    out += 16, p += 16;
                    continue;
                }
            }
        } else if (rest >= 16) {
            ascii = Narrow_16(out, p);
            if (ascii == 0xFFFF) {
                out += 16, p += 16;
                continue;
            }
        } else {
            if (rest == 0) return out;
            if (readable - p >= 16) {
                ascii = Narrow_16(out, p);
            } else {  // the end of what may be read: from a copy that zeros fill up
                wchar_t w[16] = {};
                std::copy(p, end, w);
                ascii = Narrow_16(out, w);
            }
            const int want = (1 << rest) - 1;
            if ((ascii & want) == want) return out + rest;
        }
        // The characters below U+0080 before the first other one are written already; the others
        // that follow it go one at a time.
        const int lead = __builtin_ctz(static_cast<unsigned>(~ascii));
        out += lead, p += lead;
        out = Put_Run(out, p, end);
    }
}

}  // namespace

template <class Put>
void Cod_Txt::Pack(size_t chars, Put&& put) {
    if (chars == 0) {
        data_.reset();
        size_ = cap_ = chars_ = 0;
        return;
    }
    // Written once into storage of the most the text can take (five bytes a character, and the
    // sixteen a block may write past its end), which then shrinks in place to the text's size:
    // nothing is copied again.
    char* const start = static_cast<char*>(std::malloc(chars * 5 + 16));
    if (!start) throw std::bad_alloc();
    const size_t bytes = static_cast<size_t>(put(start) - start);
    // Shrinking gives the rest back without moving the text; should it move, it is still the text.
    char* const kept = static_cast<char*>(std::realloc(start, bytes));
    data_.reset(kept ? kept : start);
    cap_ = size_ = bytes;
    chars_ = chars;
}

namespace {

#if VB_SIMD(AVX2)
// Cod_Pack thirty-two characters a step (AVX2) while a piece's blocks are all below U+0080; a block
// with another character is written up to it, the run beyond ASCII goes one at a time, and the last
// characters, fewer than thirty-two, go as Cod_Pack writes them.
[[gnu::target("avx2")]] char* Cod_Pack_32(char* out, const wchar_t* p, size_t n, const wchar_t* readable) {
    static_assert(sizeof(wchar_t) == 4);
    const wchar_t* const end = p + n;
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    while (end - p >= 32) {
        const __m256i* q = reinterpret_cast<const __m256i*>(p);
        const __m256i a = _mm256_loadu_si256(q), b = _mm256_loadu_si256(q + 1), c = _mm256_loadu_si256(q + 2),
                      d = _mm256_loadu_si256(q + 3);
        // As Narrow_16, in each half: the halves' four-byte groups then put in order.
        const __m256i ab = _mm256_packs_epi32(a, b), cd = _mm256_packs_epi32(c, d);
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(ab, cd), order);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), bytes);
        if ((_mm256_movemask_epi8(bytes) | _mm256_movemask_epi8(_mm256_or_si256(ab, cd))) == 0) {
            out += 32, p += 32;
            continue;
        }
        // A bit a character, set for those below U+0080.
        const __m256i high_bits = _mm256_set1_epi32(~0x7F), zero = _mm256_setzero_si256();
        const __m256i la = _mm256_cmpeq_epi32(_mm256_and_si256(a, high_bits), zero),
                      lb = _mm256_cmpeq_epi32(_mm256_and_si256(b, high_bits), zero),
                      lc = _mm256_cmpeq_epi32(_mm256_and_si256(c, high_bits), zero),
                      ld = _mm256_cmpeq_epi32(_mm256_and_si256(d, high_bits), zero);
        const unsigned ascii = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(la))) |
                               static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(lb))) << 8 |
                               static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(lc))) << 16 |
                               static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(ld))) << 24;
        const int lead = __builtin_ctz(~ascii);
        out += lead, p += lead;
        out = Put_Run(out, p, end);
    }
    return Cod_Pack(out, p, static_cast<size_t>(end - p), readable);
}

// Cod_Pack out of line, for the lines Lines_Pack_32 does not take: its loop keeps to few registers.
[[gnu::noinline]] char* Cod_Pack_Apart(char* out, const wchar_t* p, size_t n, const wchar_t* readable) {
    return Cod_Pack(out, p, n, readable);
}

// How four characters, each below U+0080 or of three bytes, are gathered from their four-byte
// patterns (the character itself, or its three bytes): for each set of those of three bytes (a bit
// a character), the bytes to pick, and how many bytes the four take.
struct Mix_Ctl {
    unsigned char Pick[16][16];
    unsigned char Len[16];
};
constexpr Mix_Ctl Make_Mix_Ctl() {
    Mix_Ctl t{};
    for (unsigned m = 0; m < 16; ++m) {
        unsigned n = 0;
        for (unsigned j = 0; j < 4; ++j)
            for (unsigned b = 0; b < (m >> j & 1 ? 3u : 1u); ++b) t.Pick[m][n++] = static_cast<unsigned char>(4 * j + b);
        t.Len[m] = static_cast<unsigned char>(n);
        for (; n < 16; ++n) t.Pick[m][n] = 0x80;  // zero
    }
    return t;
}
alignas(16) constexpr Mix_Ctl k_mix = Make_Mix_Ctl();

// The lines [from, to) packed one after another (AVX2). Most lines are shorter than thirty-two
// characters and all below U+0080: such a line is one block, read on past its end into the buffer
// the lines lie in and written whole, the bytes past its own left for the next line to overwrite.
// A line with other characters goes on from the first of them eight characters a step while each is
// below U+0080 or of three bytes (Japanese and its punctuation); a line whose blocks would read past
// `readable`, or the rest of one with a character of another width, goes as Cod_Pack writes it.
// Lines lent out wide from their packed buffer (`From_Packed`) have their blocks read from that buffer.
template <bool From_Packed>
[[gnu::target("avx2")]] char* Lines_Pack_32(char* out, const vbe::Code_Lines& lines, size_t from, size_t to,
                                            const wchar_t* readable) {
    static_assert(sizeof(wchar_t) == 4);
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    const __m256i high_bits = _mm256_set1_epi32(~0x7F), zero = _mm256_setzero_si256();
    // Where the lines are held packed as well (lent out to be read), their blocks are checked and
    // written from the packed bytes: fewer to load and none to narrow.
    const unsigned width = lines.Packed_Width();
    const unsigned char* const packed = lines.Packed_Data();
    const size_t packed_chars = lines.Packed_Chars();
    const __m256i byte_max = _mm256_set1_epi16(0xFF);
    const vbe::Code_Lines::Span* const spans = lines.Spans();
    for (size_t i = from; i < to; ++i) {
        const wchar_t* p;
        size_t n, k = 0;
        if (const vbe::Code_Lines::Span s = From_Packed ? spans[i] : vbe::Code_Lines::Span{};
            From_Packed && s.at + s.len + 32 <= packed_chars) {
            // The wide lines lie where the packed ones do, in storage no smaller: their blocks may be
            // read as far.
            n = s.len;
            if (width == 1) {
                for (const unsigned char* const b = packed + s.at; k < n; k += 32) {
                    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + k));
                    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), v);
                    const unsigned other = static_cast<unsigned>(_mm256_movemask_epi8(v));
                    if (other == 0) continue;
                    k += static_cast<size_t>(__builtin_ctz(other));
                    break;
                }
            } else {
                for (const unsigned char* const b = packed + 2 * size_t{s.at}; k < n; k += 32) {
                    const __m256i* q = reinterpret_cast<const __m256i*>(b + 2 * k);
                    // Each character at most 0xFF, so that packing keeps it: a byte's top bit is then
                    // set for those of U+0080 and more.
                    const __m256i x = _mm256_min_epu16(_mm256_loadu_si256(q), byte_max),
                                  y = _mm256_min_epu16(_mm256_loadu_si256(q + 1), byte_max);
                    const __m256i v = _mm256_permute4x64_epi64(_mm256_packus_epi16(x, y), 0xD8);
                    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), v);
                    const unsigned other = static_cast<unsigned>(_mm256_movemask_epi8(v));
                    if (other == 0) continue;
                    k += static_cast<size_t>(__builtin_ctz(other));
                    break;
                }
            }
            if (k >= n) {
                out += n;
                continue;
            }
            p = lines[i].data();
        } else {
            const std::wstring_view l = lines[i];
            p = l.data();
            n = l.size();
            if (readable - p < static_cast<std::ptrdiff_t>(n + 32)) {
                out = Cod_Pack_Apart(out, p, n, readable);
                continue;
            }
            for (; k < n; k += 32) {
                const __m256i* q = reinterpret_cast<const __m256i*>(p + k);
                const __m256i a = _mm256_loadu_si256(q), b = _mm256_loadu_si256(q + 1), c = _mm256_loadu_si256(q + 2),
                              d = _mm256_loadu_si256(q + 3);
                const __m256i ab = _mm256_packs_epi32(a, b), cd = _mm256_packs_epi32(c, d);
                const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(ab, cd), order);
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), bytes);
                if ((_mm256_movemask_epi8(bytes) | _mm256_movemask_epi8(_mm256_or_si256(ab, cd))) == 0) continue;
                // Another character among the block's: where the first is past the line's end, the
                // line is written.
                const unsigned other =
                    ~(static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(_mm256_and_si256(a, high_bits), zero)))) |
                      static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(_mm256_and_si256(b, high_bits), zero)))) << 8 |
                      static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(_mm256_and_si256(c, high_bits), zero)))) << 16 |
                      static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(_mm256_and_si256(d, high_bits), zero)))) << 24);
                k += static_cast<size_t>(__builtin_ctz(other));  // the characters before it are written
                break;
            }
            if (k >= n) {
                out += n;
                continue;
            }
        }
        // Eight characters a step from the first other one: each one's four-byte pattern (itself
        // below U+0080), the patterns' bytes gathered four characters to a half, each half's
        // written where the one before it ends. Those past the line's end are read (the block
        // check allowed for them) as characters of one byte, and their bytes dropped.
        char* o = out + k;
        const wchar_t* q = p + k;
        const wchar_t* const e = p + n;
        const __m256i lim = _mm256_set1_epi32(32);
        while (q < e) {
            const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
            const __m256i ascii = _mm256_cmpeq_epi32(_mm256_srli_epi32(c, 7), zero);
            const __m256i top = _mm256_srli_epi32(c, 11);  // 1 to 31 for U+0800 to U+FFFF
            const __m256i three = _mm256_and_si256(_mm256_cmpgt_epi32(top, zero), _mm256_cmpgt_epi32(lim, top));
            const size_t take = e - q < 8 ? static_cast<size_t>(e - q) : 8;
            const unsigned valid = (1u << take) - 1;
            const unsigned ok = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_or_si256(ascii, three))));
            if ((ok & valid) != valid) break;
            const unsigned m = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(three))) & valid;
            const __m256i b3 = _mm256_or_si256(
                _mm256_or_si256(_mm256_set1_epi32(0x8080E0), _mm256_srli_epi32(c, 12)),
                _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi32(c, 2), _mm256_set1_epi32(0x3F00)),
                                _mm256_and_si256(_mm256_slli_epi32(c, 16), _mm256_set1_epi32(0x3F0000))));
            const __m256i pat = _mm256_blendv_epi8(c, b3, three);
            const unsigned lo = m & 15, hi = m >> 4;
            const __m256i pick = _mm256_inserti128_si256(
                _mm256_castsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(k_mix.Pick[lo]))),
                _mm_load_si128(reinterpret_cast<const __m128i*>(k_mix.Pick[hi])), 1);
            const __m256i gathered = _mm256_shuffle_epi8(pat, pick);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm256_castsi256_si128(gathered));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + k_mix.Len[lo]), _mm256_extracti128_si256(gathered, 1));
            o += k_mix.Len[lo] + k_mix.Len[hi] - (8 - take);
            q += take;
        }
        out = q >= e ? o : Cod_Pack_Apart(o, q, static_cast<size_t>(e - q), readable);
    }
    return out;
}
#endif

}  // namespace

void Cod_Txt::Assign_Pieces(const std::wstring_view* pieces, size_t count) {
    size_t chars = 0;
    for (size_t i = 0; i < count; ++i) chars += pieces[i].size();
#if VB_SIMD(AVX2)
    if (vb::Use_Avx2()) {
        Pack(chars, [&](char* out) {
            for (size_t i = 0; i < count; ++i)
                out = Cod_Pack_32(out, pieces[i].data(), pieces[i].size(), pieces[i].data() + pieces[i].size());
            return out;
        });
        return;
    }
#endif
    Pack(chars, [&](char* out) {
        for (size_t i = 0; i < count; ++i) out = Cod_Pack(out, pieces[i].data(), pieces[i].size(), pieces[i].data() + pieces[i].size());
        return out;
    });
}

void Cod_Txt::Assign_Lines(const vbe::Code_Lines& lines, size_t first, size_t head, size_t last, size_t tail) {
    VB_CONTRACT(first <= last && last < lines.size() && head <= lines[first].size() && tail <= lines[last].size() &&
                    (first < last || head <= tail),
                "the columns packed lie in their lines");
    // A line's blocks read on into the buffer the lines lie in, up to its end.
    const auto piece = [&](size_t i) {
        std::wstring_view l = lines[i];
        if (i == last) l = l.substr(0, tail);
        if (i == first) l.remove_prefix(head);
        return l;
    };
    size_t chars = 0;
    for (size_t i = first; i <= last; ++i) chars += lines[i].size();
    chars = chars - head - (lines[last].size() - tail);
    const wchar_t* const readable = lines.Held_End();
    Pack(chars, [&](char* out) {
        std::wstring_view l = piece(first);
        out = Cod_Pack(out, l.data(), l.size(), readable);
        if (last == first) return out;
        size_t i = first + 1;
#if VB_SIMD(AVX2)
        if (vb::Use_Avx2()) {
            // A line's last block writes up to thirty-one bytes past its own: the lines before the
            // last three characters of the text go thirty-two at a time, the storage's room beyond
            // them being five bytes a character and sixteen.
            size_t stop = last, after = piece(last).size();
            while (after < 3 && stop > i) after += lines[--stop].size();
            out = lines.Packed_Width() != 0 ? Lines_Pack_32<true>(out, lines, i, stop, readable)
                                            : Lines_Pack_32<false>(out, lines, i, stop, readable);
            i = stop;
        }
#endif
        for (; i < last; ++i) {
            l = lines[i];
            out = Cod_Pack(out, l.data(), l.size(), readable);
        }
        l = piece(last);
        return Cod_Pack(out, l.data(), l.size(), readable);
    });
}

void Cod_Txt::Free::operator()(char* p) const { std::free(p); }

void Cod_Txt::Take(Cod_Txt& other) noexcept {
    data_ = std::move(other.data_);
    size_ = std::exchange(other.size_, 0);
    cap_ = std::exchange(other.cap_, 0);
    chars_ = std::exchange(other.chars_, 0);
}

Cod_Txt::Cod_Txt(const Cod_Txt& other) { *this = other; }

Cod_Txt& Cod_Txt::operator=(const Cod_Txt& other) {
    if (this == &other) return *this;
    if (cap_ != other.size_) {
        data_.reset(other.size_ ? static_cast<char*>(std::malloc(other.size_)) : nullptr);
        if (other.size_ && !data_) throw std::bad_alloc();
        cap_ = other.size_;
    }
    if (other.size_) std::memcpy(data_.get(), other.data_.get(), other.size_);
    size_ = other.size_;
    chars_ = other.chars_;
    return *this;
}

std::wstring Cod_Txt::Text() const {
    std::wstring out;
    Text_Into(out);
    return out;
}

namespace {

// The characters of the bytes [p, end) written at `o`, up to the bytes' end or, where `Upto`, to
// `chars` characters. Sixteen bytes are widened at a time into the room of sixteen characters `o`
// has beyond those. Returns where the bytes read end.
template <bool Upto>
const unsigned char* Cod_Widen_At(const unsigned char* p, const unsigned char* const end, size_t chars, wchar_t* o) {
    wchar_t* const stop = o + chars;
    // A block's bytes of 0x80 and more go one character at a time from the first of them.
    const auto other = [&](int high) {
        const int lead = __builtin_ctz(static_cast<unsigned>(high));
        o += lead, p += lead;
        for (; (!Upto || o != stop) && p != end && *p >= 0x80;) *o++ = static_cast<wchar_t>(Cod_Get(p));
    };
    while ((!Upto || stop - o >= 32) && end - p >= 32) {  // two blocks a step
        int high = Widen_16(o, p);
        if (high == 0) {
            o += 16, p += 16;
            high = Widen_16(o, p);
            if (high == 0) {
                o += 16, p += 16;
                continue;
            }
        }
        other(high);
    }
    while ((!Upto || stop - o >= 16) && end - p >= 16) {
        const int high = Widen_16(o, p);
        if (high == 0) {
            o += 16, p += 16;
            continue;
        }
        other(high);
    }
    while ((!Upto || o != stop) && p != end) *o++ = static_cast<wchar_t>(Cod_Get(p));
    return p;
}

}  // namespace

namespace {

#if VB_SIMD(AVX2)
// Cod_Widen_At<false> from character 0, thirty-two bytes at a time (AVX2).
[[gnu::target("avx2")]] void Cod_Widen_32(const unsigned char* p, const unsigned char* const end, size_t chars,
                                          std::wstring& out) {
    out.resize(chars + 32);
    wchar_t* o = out.data();
    while (end - p >= 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m128i lo = _mm256_castsi256_si128(v), hi = _mm256_extracti128_si256(v, 1);
        __m256i* const w = reinterpret_cast<__m256i*>(o);
        _mm256_storeu_si256(w, _mm256_cvtepu8_epi32(lo));
        _mm256_storeu_si256(w + 1, _mm256_cvtepu8_epi32(_mm_srli_si128(lo, 8)));
        _mm256_storeu_si256(w + 2, _mm256_cvtepu8_epi32(hi));
        _mm256_storeu_si256(w + 3, _mm256_cvtepu8_epi32(_mm_srli_si128(hi, 8)));
        const unsigned high = static_cast<unsigned>(_mm256_movemask_epi8(v));
        if (high == 0) {
            o += 32, p += 32;
            continue;
        }
        // The characters before the block's first byte of 0x80 or more are right; the others that
        // follow it go one at a time.
        const int lead = __builtin_ctz(high);
        o += lead, p += lead;
        // Characters of three bytes (most of the others), four a step: each one's bytes gathered to
        // a 32-bit lane, its lead byte checked and its bits put together as Cod_Get does.
        const __m128i gather = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
        while (end - p >= 16) {
            const __m128i g = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), gather);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(g, _mm_set1_epi32(0xF0)), _mm_set1_epi32(0xE0))) != 0xFFFF) break;
            const __m128i c = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(_mm_and_si128(g, _mm_set1_epi32(0x0F)), 12),
                                                        _mm_srli_epi32(_mm_and_si128(g, _mm_set1_epi32(0x3F00)), 2)),
                                           _mm_srli_epi32(_mm_and_si128(g, _mm_set1_epi32(0x3F0000)), 16));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o), c);
            o += 4, p += 12;
        }
        while (p != end && *p >= 0x80) *o++ = static_cast<wchar_t>(Cod_Get(p));
    }
    while (p != end) *o++ = static_cast<wchar_t>(Cod_Get(p));
    out.resize(chars);
}
#endif

}  // namespace

void Cod_Txt::Text_Into(std::wstring& out) const {
    const auto* p = reinterpret_cast<const unsigned char*>(data_.get());
#if VB_SIMD(AVX2)
    if (vb::Use_Avx2()) return Cod_Widen_32(p, p + size_, chars_, out);
#endif
    out.resize(chars_ + 16);
    Cod_Widen_At<false>(p, p + size_, chars_, out.data());
    out.resize(chars_);
}

size_t Cod_Txt::Put_Chars(size_t from, size_t chars, wchar_t* out) const {
    const auto* const base = reinterpret_cast<const unsigned char*>(data_.get());
    return static_cast<size_t>(Cod_Widen_At<true>(base + from, base + size_, chars, out) - base);
}

bool Cod_Txt::Has_Wide() const { return size_ && std::memchr(data_.get(), Cod_Wide, size_); }

size_t Cod_Txt::Bytes_Of(size_t at, size_t chars) const {
    // Sixteen bytes at a time (where the processor can) while the characters they begin are wanted,
    // counted by the bytes that do not continue a character; then the bytes that continue the last one
    // counted, and the rest character by character.
    const auto* const start = reinterpret_cast<const unsigned char*>(data_.get()) + at;
    const auto* p = start;
    const auto* const end = reinterpret_cast<const unsigned char*>(data_.get()) + size_;
#if VB_SIMD(SSE2)
    const __m128i below = _mm_set1_epi8(-64);
    while (end - p >= 16) {
        if (chars >= 64 && end - p >= 64) {  // sixty-four characters below U+0080 at once
            const __m128i* q = reinterpret_cast<const __m128i*>(p);
            const __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(q), _mm_loadu_si128(q + 1)),
                                             _mm_or_si128(_mm_loadu_si128(q + 2), _mm_loadu_si128(q + 3)));
            if (_mm_movemask_epi8(any) == 0) {
                p += 64, chars -= 64;
                continue;
            }
        }
        unsigned cont = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), below)));
        cont -= cont >> 1 & 0x5555u;
        cont = (cont & 0x3333u) + (cont >> 2 & 0x3333u);
        cont = (cont + (cont >> 4)) & 0x0F0Fu;
        const size_t begun = 16 - ((cont + (cont >> 8)) & 0x1Fu);
        if (begun > chars) break;
        p += 16, chars -= begun;
    }
#endif
    while (p != end && (*p & 0xC0) == 0x80) ++p;
    for (; chars > 0 && p < end; --chars) {
        const unsigned b = *p;
        p += b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    }
    return static_cast<size_t>(std::min(p, end) - start);
}

void Cod_Txt::Assign_Parts(const Part* parts, size_t count) {
    // The parts of characters packed apart, then every part's bytes written once.
    std::vector<Cod_Txt> packed;
    size_t bytes = 0, chars = 0;
    for (size_t i = 0; i < count; ++i) {
        const Part& t = parts[i];
        if (t.Src) {
            bytes += t.To - t.From;
            chars += t.Chars;
        } else {
            const Cod_Txt& c = packed.emplace_back(t.Txt);
            bytes += c.size_;
            chars += c.chars_;
        }
    }
    if (bytes == 0) {
        data_.reset();
        size_ = cap_ = chars_ = 0;
        return;
    }
    char* const start = static_cast<char*>(std::malloc(bytes));
    if (!start) throw std::bad_alloc();
    char* out = start;
    size_t k = 0;
    for (size_t i = 0; i < count; ++i) {
        const Part& t = parts[i];
        const char* from = t.Src ? t.Src->data_.get() + t.From : packed[k].data_.get();
        const size_t n = t.Src ? t.To - t.From : packed[k++].size_;
        if (n) std::memcpy(out, from, n);
        out += n;
    }
    data_.reset(start);
    cap_ = size_ = bytes;
    chars_ = chars;
}

namespace {

// How many bytes of [p, p + n) continue a character (10xxxxxx, below -64 as a signed byte), sixteen
// at a time where the processor can: each block adds one to a byte counter per such byte, and the
// counters are summed before any of them can pass 255.
size_t Cod_Cont(const unsigned char* p, size_t n) {
    size_t count = 0, i = 0;
#if VB_SIMD(SSE2)
    const __m128i below = _mm_set1_epi8(-64), zero = _mm_setzero_si128();
    auto cont = [&](size_t at) { return _mm_cmplt_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)), below); };
    while (i + 16 <= n) {
        __m128i sums = zero;
        // Sixty-four bytes a step, each step adding at most four to a counter: 63 steps stay below 256.
        for (size_t run = 0; run < 63 && i + 64 <= n; ++run, i += 64)
            sums = _mm_sub_epi8(sums, _mm_add_epi8(_mm_add_epi8(cont(i), cont(i + 16)), _mm_add_epi8(cont(i + 32), cont(i + 48))));
        if (i + 64 > n)
            for (; i + 16 <= n; i += 16) sums = _mm_sub_epi8(sums, cont(i));
        const __m128i wide = _mm_sad_epu8(sums, zero);
        count += static_cast<size_t>(_mm_cvtsi128_si32(wide)) + static_cast<size_t>(_mm_extract_epi16(wide, 4));
    }
#endif
    for (; i < n; ++i) count += (p[i] & 0xC0) == 0x80;
    return count;
}

#if VB_SIMD(SSE2)
// A bit a byte of the sixteen at `a` and at `b`, set where they differ.
inline unsigned Cod_Dif_16(const unsigned char* a, const unsigned char* b) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
    return ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y))) & 0xFFFF;
}

// Whether the sixty-four bytes at `a` and at `b` are the same.
inline bool Cod_Same_64(const unsigned char* a, const unsigned char* b) {
    auto eq = [&](int k) {
        return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a) + k),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(b) + k));
    };
    return _mm_movemask_epi8(_mm_and_si128(_mm_and_si128(eq(0), eq(1)), _mm_and_si128(eq(2), eq(3)))) == 0xFFFF;
}
#endif

// The bytes two texts of at least `n` bytes have in common at their beginnings (at `a` and `b`), or
// at their ends (ending before `a` and `b`), up to `n`: sixty-four and sixteen at a time where the
// processor can, then one at a time.
size_t Cod_Same_Head(const unsigned char* a, const unsigned char* b, size_t n) {
    size_t i = 0;
#if VB_SIMD(SSE2)
    for (; i + 64 <= n && Cod_Same_64(a + i, b + i); i += 64) {
    }
    for (; i + 16 <= n; i += 16)
        if (const unsigned d = Cod_Dif_16(a + i, b + i)) return i + static_cast<size_t>(__builtin_ctz(d));
#endif
    while (i < n && a[i] == b[i]) ++i;
    return i;
}
size_t Cod_Same_Tail(const unsigned char* a, const unsigned char* b, size_t n) {
    size_t i = 0;
#if VB_SIMD(SSE2)
    for (; i + 64 <= n && Cod_Same_64(a - i - 64, b - i - 64); i += 64) {
    }
    for (; i + 16 <= n; i += 16)
        if (const unsigned d = Cod_Dif_16(a - i - 16, b - i - 16)) return i + static_cast<size_t>(__builtin_clz(d)) - 16;
#endif
    while (i < n && a[-1 - static_cast<ptrdiff_t>(i)] == b[-1 - static_cast<ptrdiff_t>(i)]) ++i;
    return i;
}

}  // namespace

std::pair<size_t, size_t> Cod_Txt::Same_Ends(const Cod_Txt& other) const {
    const auto* a = reinterpret_cast<const unsigned char*>(data_.get());
    const auto* b = reinterpret_cast<const unsigned char*>(other.data_.get());
    const size_t n = std::min(size_, other.size_);
    // A value past U+10FFFF takes four bytes of any value: its bytes would not tell where a
    // character begins.
    if (n == 0 || Has_Wide() || other.Has_Wide()) return {0, 0};
    size_t head = Cod_Same_Head(a, b, n);
    // Bytes in common up to one that continues a character hold that character only in part: it
    // is left out. (A character's first byte tells its length, so the other text's is cut alike.)
    while (head > 0 && head < size_ && (a[head] & 0xC0) == 0x80) --head;
    const unsigned char* ae = a + size_;
    size_t tail = Cod_Same_Tail(ae, b + other.size_, n - head);
    while (tail > 0 && (ae[-static_cast<ptrdiff_t>(tail)] & 0xC0) == 0x80) --tail;
    return {head - Cod_Cont(a, head), tail - Cod_Cont(ae - tail, tail)};
}

bool Cod_Txt::Same(const Cod_Txt& other) const {
    return chars_ == other.chars_ && size_ == other.size_ && (size_ == 0 || std::memcmp(data_.get(), other.data_.get(), size_) == 0);
}

bool Cod_Txt::operator==(std::wstring_view text) const {
    if (text.size() != chars_) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(data_.get());
    const auto* const end = p + size_;
    const wchar_t* t = text.data();
    wchar_t w[16];
    while (p != end) {
        for (; end - p >= 16 && Widen_16(w, p) == 0; t += 16, p += 16)
            if (std::wmemcmp(w, t, 16) != 0) return false;
        if (p != end && Cod_Get(p) != Cod_Num(*t++)) return false;
    }
    return true;
}

}  // namespace Mod_Ref
