// Reference pass: the map of a module's statement text (Lin_Map), classified as a whole where the
// processor has AVX2.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"
#include "analysis/Mod_Ref_Map.h"
#include "runtime/Simd.h"

#if VB_SIMD(AVX2)
#include <immintrin.h>
#endif

namespace Mod_Ref {

namespace {

#if VB_SIMD(AVX2)
[[gnu::target("avx2"), gnu::always_inline]] inline uint32_t Map_Mask(__m256i m) {
    return static_cast<uint32_t>(_mm256_movemask_epi8(m));
}
// The kinds of 32 characters, a bit a character; a phrase's pair (")." "Of" "oT") is marked at its
// second character. `prev` holds the 32 before them (narrowed), and then these.
struct Map_Kinds {
    uint32_t Cr, Sep, Quo, Dot, Phr;
};
[[gnu::target("avx2"), gnu::always_inline]] inline Map_Kinds Map_Kinds_Of(__m256i v, __m256i& prev);
// The kinds of 32 characters of four bytes each.
[[gnu::target("avx2"), gnu::always_inline]] inline Map_Kinds Map_Kinds_Of(const wchar_t* p, __m256i& prev) {
    // The four loads are packed within each half of the register: the groups of four bytes stand in
    // the order 0 2 4 6 1 3 5 7 of the characters' groups, put right by one permutation.
    const __m256i* q = reinterpret_cast<const __m256i*>(p);
    const __m256i ab = _mm256_packs_epi32(_mm256_loadu_si256(q), _mm256_loadu_si256(q + 1));
    const __m256i cd = _mm256_packs_epi32(_mm256_loadu_si256(q + 2), _mm256_loadu_si256(q + 3));
    return Map_Kinds_Of(_mm256_permutevar8x32_epi32(_mm256_packs_epi16(ab, cd), _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7)), prev);
}
// The kinds of 32 characters of a byte each (none past U+007F).
[[gnu::target("avx2"), gnu::always_inline]] inline Map_Kinds Map_Kinds_Of(const char* p, __m256i& prev) {
    return Map_Kinds_Of(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), prev);
}
// The kinds of 32 characters narrowed to a byte each (`v`).
[[gnu::target("avx2"), gnu::always_inline]] inline Map_Kinds Map_Kinds_Of(__m256i v, __m256i& prev) {
    // Each character's predecessor: the bytes moved up by one, the last of `prev` coming in.
    const __m256i before = _mm256_alignr_epi8(v, _mm256_permute2x128_si256(prev, v, 0x21), 15);
    prev = v;
    const __m256i dot = _mm256_cmpeq_epi8(v, _mm256_set1_epi8('.'));
    const __m256i sp =
        _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8(' ')), _mm256_cmpeq_epi8(v, _mm256_set1_epi8('('))),
                        _mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8(')')), _mm256_cmpeq_epi8(v, _mm256_set1_epi8(','))));
    const __m256i phr = _mm256_or_si256(
        _mm256_or_si256(_mm256_and_si256(_mm256_cmpeq_epi8(before, _mm256_set1_epi8(')')), dot),
                        _mm256_and_si256(_mm256_cmpeq_epi8(before, _mm256_set1_epi8('O')), _mm256_cmpeq_epi8(v, _mm256_set1_epi8('f')))),
        _mm256_and_si256(_mm256_cmpeq_epi8(before, _mm256_set1_epi8('o')), _mm256_cmpeq_epi8(v, _mm256_set1_epi8('T'))));
    return Map_Kinds{Map_Mask(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('\r'))), Map_Mask(sp),
                     Map_Mask(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('"'))), Map_Mask(dot), Map_Mask(phr)};
}

// Classifies n characters into the map's rows (all their words written): narrowed as Scn_Lin narrows
// them, thirty-two at a time. `C` is wchar_t, or char for a text of characters below U+0080 packed a
// byte each, whose bytes are those the narrowing gives.
template <class C>
[[gnu::target("avx2")]] void Map_Build(const C* text, size_t n, uint64_t* out) {
    const size_t row = Map_Row(n);
    __m256i prev = _mm256_setzero_si256();
    alignas(32) C tail[64];
    for (size_t at = 0; at <= n; at += 64, ++out) {
        const C* p = text + at;
        if (n - at < 64) {  // the text's last characters, then NULs
            std::fill(std::copy(p, text + n, tail), tail + 64, C{0});
            p = tail;
        }
        const Map_Kinds a = Map_Kinds_Of(p, prev), b = Map_Kinds_Of(p + 32, prev);
        out[Map_Cr * row] = uint64_t{a.Cr} | uint64_t{b.Cr} << 32;
        out[Map_Sep * row] = uint64_t{a.Sep} | uint64_t{b.Sep} << 32;
        out[Map_Quo * row] = uint64_t{a.Quo} | uint64_t{b.Quo} << 32;
        out[Map_Dot * row] = uint64_t{a.Dot} | uint64_t{b.Dot} << 32;
        out[Map_Phr * row] = uint64_t{a.Phr} | uint64_t{b.Phr} << 32;
    }
    for (size_t k = 0; k < Map_Cnt; ++k) out[k * row] = 0;  // the word past the text's
}
#endif

}  // namespace

bool Lin_Map::Ok() { return vb::Use_Avx2(); }

Lin_Map::Lin_Map(std::wstring_view text, Map_Buf& buf, std::string_view bytes) : txt_(text), bit_(nullptr) {
    (void)buf;  // no map without AVX2
    (void)bytes;
    VB_CONTRACT(bytes.empty() || std::equal(bytes.begin(), bytes.end(), text.begin(), text.end(),
                                            [](char b, wchar_t c) { return static_cast<wchar_t>(b) == c; }),
                "the packed bytes mapped are the text's");
#if VB_SIMD(AVX2)
    // The storage is the caller's, kept from text to text and written over.
    const size_t need = Map_Row(text.size()) * Map_Cnt;
    if (buf.Bits.size() < need) buf.Bits.resize(need);
    bit_ = buf.Bits.data();
    if (Ok()) {
        if (!bytes.empty()) Map_Build(bytes.data(), bytes.size(), buf.Bits.data());
        else Map_Build(text.data(), text.size(), buf.Bits.data());
    }
#endif
    buf.Built.Move();
#ifdef QUILLET_CONTRACTS
    built_ = &buf.Built;
    stamp_ = buf.Built.Now();
#endif
}

Lin_Scn Lin_Map::Line(size_t pos, Lin_Sep* sep) const { return Line_In(pos, sep); }

}  // namespace Mod_Ref
