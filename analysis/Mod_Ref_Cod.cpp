// The compact "CCd" text of a module (Cod_Txt in Mod_Ref.h). Characters below U+0080 take a byte;
// the others take the two to four bytes of the UTF-8 pattern for their number (surrogates included,
// so a kept byte reads back), and a value past U+10FFFF takes a byte 0xF8 and its four bytes.
#include <emmintrin.h>

#include <cstdint>
#include <cstring>

#include "analysis/Mod_Ref.h"

namespace Mod_Ref {

namespace {

constexpr unsigned char Cod_Wide = 0xF8;
const size_t Inline_Bytes = std::string().capacity();  // a short text's room inside the string

uint32_t Cod_Num(wchar_t c) { return static_cast<uint32_t>(c); }

// Written without branches, so that a loop over a text's characters runs several at a time.
size_t Cod_Len(uint32_t c) {
    return 1 + static_cast<size_t>(c >= 0x80) + static_cast<size_t>(c >= 0x800) + static_cast<size_t>(c >= 0x10000) +
           static_cast<size_t>(c >= 0x110000);
}

// Eight characters below U+0080 at `p`.
bool Ascii_8w(const wchar_t* p) {
    static_assert(sizeof(wchar_t) == 4);
    uint64_t w[4];
    std::memcpy(w, p, sizeof w);
    return ((w[0] | w[1] | w[2] | w[3]) & 0xFFFFFF80FFFFFF80ull) == 0;
}

// Eight characters below U+0080 to their bytes, and eight bytes below 0x80 to their characters
// (SSE2, as the reference pass's line scan).
void Narrow_8(char* out, const wchar_t* p) {
    const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4));
    const __m128i w16 = _mm_packs_epi32(lo, hi);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(w16, w16));
}
void Widen_8(wchar_t* out, const unsigned char* p) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i w16 = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(w16, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), _mm_unpackhi_epi16(w16, zero));
}

// Eight bytes below 0x80 at `p`.
bool Ascii_8(const unsigned char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return (w & 0x8080808080808080ull) == 0;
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

// The character at `p`, and `p` moved past it.
uint32_t Cod_Get(const unsigned char*& p) {
    const uint32_t b = *p++;
    if (b < 0x80) return b;
    if (b == Cod_Wide) {
        uint32_t c;
        std::memcpy(&c, p, 4);
        p += 4;
        return c;
    }
    if (b < 0xE0) return (b & 0x1F) << 6 | (*p++ & 0x3F);
    if (b < 0xF0) {
        uint32_t c = (b & 0x0F) << 12 | (p[0] & 0x3Fu) << 6 | (p[1] & 0x3Fu);
        p += 2;
        return c;
    }
    uint32_t c = (b & 0x07) << 18 | (p[0] & 0x3Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
    p += 3;
    return c;
}

}  // namespace

void Cod_Txt::Assign_Pieces(const std::wstring_view* pieces, size_t count) {
    // The bytes are counted first, so that the storage is sized once: a byte a character, and
    // what the characters from U+0080 on take more.
    size_t chars = 0, bytes = 0;
    for (size_t i = 0; i < count; ++i) {
        const wchar_t* p = pieces[i].data();
        const wchar_t* const end = p + pieces[i].size();
        chars += pieces[i].size();
        for (; end - p >= 8; p += 8)
            if (!Ascii_8w(p))
                for (int k = 0; k < 8; ++k) bytes += Cod_Len(Cod_Num(p[k])) - 1;
        for (; p != end; ++p) bytes += Cod_Len(Cod_Num(*p)) - 1;
    }
    bytes += chars;
    if (bytes_.capacity() == bytes || (bytes <= Inline_Bytes && bytes_.capacity() <= Inline_Bytes)) bytes_.resize(bytes);
    else std::string(bytes, '\0').swap(bytes_);  // not a move: a short text would keep the old storage
    chars_ = chars;
    char* out = bytes_.data();
    for (size_t i = 0; i < count; ++i) {
        const wchar_t* p = pieces[i].data();
        const wchar_t* const end = p + pieces[i].size();
        while (p != end) {
            // Runs of characters below U+0080 eight at a time, each to its byte.
            for (; end - p >= 8 && Ascii_8w(p); out += 8, p += 8) Narrow_8(out, p);
            if (p != end) out = Cod_Put(out, Cod_Num(*p++));
        }
    }
}

std::wstring Cod_Txt::Text() const {
    std::wstring out;
    Text_Into(out);
    return out;
}

void Cod_Txt::Text_Into(std::wstring& out) const {
    out.resize(chars_);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data());
    const auto* const end = p + bytes_.size();
    wchar_t* o = out.data();
    while (p != end) {
        for (; end - p >= 8 && Ascii_8(p); o += 8, p += 8) Widen_8(o, p);
        if (p != end) *o++ = static_cast<wchar_t>(Cod_Get(p));
    }
}

size_t Cod_Txt::Spare() const { return bytes_.capacity() > Inline_Bytes ? bytes_.capacity() - bytes_.size() : 0; }

bool Cod_Txt::operator==(std::wstring_view text) const {
    if (text.size() != chars_) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data());
    const auto* const end = p + bytes_.size();
    const wchar_t* t = text.data();
    while (p != end) {
        while (end - p >= 8 && Ascii_8(p)) {
            uint32_t diff = 0;
            for (int k = 0; k < 8; ++k) diff |= Cod_Num(t[k]) ^ p[k];
            if (diff) return false;
            t += 8, p += 8;
        }
        if (p != end && Cod_Get(p) != Cod_Num(*t++)) return false;
    }
    return true;
}

}  // namespace Mod_Ref
