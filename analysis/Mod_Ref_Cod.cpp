// The compact "CCd" text of a module (Cod_Txt in Mod_Ref.h). Characters below U+0080 take a byte;
// the others take the two to four bytes of the UTF-8 pattern for their number (surrogates included,
// so a kept byte reads back), and a value past U+10FFFF takes a byte 0xF8 and its four bytes.
#include <cstdint>
#include <cstring>

#include "analysis/Mod_Ref.h"

namespace Mod_Ref {

namespace {

constexpr unsigned char Cod_Wide = 0xF8;
const size_t Inline_Bytes = std::string().capacity();  // a short text's room inside the string

uint32_t Cod_Num(wchar_t c) { return static_cast<uint32_t>(c); }

size_t Cod_Len(uint32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : c < 0x110000 ? 4 : 5; }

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
    size_t chars = 0, bytes = 0;
    for (size_t i = 0; i < count; ++i) {
        chars += pieces[i].size();
        for (wchar_t c : pieces[i]) bytes += Cod_Len(Cod_Num(c));
    }
    if (bytes_.capacity() == bytes || (bytes <= Inline_Bytes && bytes_.capacity() <= Inline_Bytes)) bytes_.resize(bytes);
    else std::string(bytes, '\0').swap(bytes_);  // not a move: a short text would keep the old storage
    chars_ = chars;
    char* out = bytes_.data();
    for (size_t i = 0; i < count; ++i)
        for (wchar_t c : pieces[i]) out = Cod_Put(out, Cod_Num(c));
}

std::wstring Cod_Txt::Text() const {
    std::wstring out;
    Text_Into(out);
    return out;
}

void Cod_Txt::Text_Into(std::wstring& out) const {
    out.resize(chars_);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data());
    for (wchar_t& c : out) c = static_cast<wchar_t>(Cod_Get(p));
}

size_t Cod_Txt::Spare() const { return bytes_.capacity() > Inline_Bytes ? bytes_.capacity() - bytes_.size() : 0; }

bool Cod_Txt::operator==(std::wstring_view text) const {
    if (text.size() != chars_) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data());
    for (wchar_t c : text)
        if (Cod_Get(p) != Cod_Num(c)) return false;
    return true;
}

}  // namespace Mod_Ref
