#include "runtime/Code_Page.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "runtime/Kana_Width.h"
#include "runtime/Simd.h"

#if VB_SIMD(AVX2)
#include <immintrin.h>
#endif

namespace vb {
namespace {

// One iconv conversion descriptor, closed with its owner.
class Iconv_Cd {
public:
    Iconv_Cd(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Iconv_Cd() { iconv_close(cd_); }
    Iconv_Cd(const Iconv_Cd&) = delete;
    Iconv_Cd& operator=(const Iconv_Cd&) = delete;

    // Converts one unit of input; returns the output bytes, or 0 when iconv refuses it.
    std::size_t One(const void* in, std::size_t in_len, unsigned char* out, std::size_t out_cap) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* ip = const_cast<char*>(static_cast<const char*>(in));
        char* op = reinterpret_cast<char*>(out);
        std::size_t il = in_len, ol = out_cap;
        if (iconv(cd_, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1) || il != 0) return 0;
        if (iconv(cd_, nullptr, nullptr, &op, &ol) == static_cast<std::size_t>(-1)) return 0;
        return out_cap - ol;
    }

    // Converts the whole input, going on after what the converter refuses: a descriptor opened
    // "//IGNORE" skips it itself; otherwise `refused(p)` gives the length of the unit at p to skip.
    // Returns false when the conversion stops short for another reason.
    // `out_cap` bounds the output's length.
    template <class Refused>
    bool All(const std::string& in, std::size_t out_cap, std::string& out, Refused refused) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        out.resize(out_cap);
        char* ip = const_cast<char*>(in.data());
        char* op = out.data();
        std::size_t il = in.size(), ol = out.size();
        while (il != 0) {
            const std::size_t before = il;
            if (iconv(cd_, &ip, &il, &op, &ol) != static_cast<std::size_t>(-1)) continue;
            if (errno != EILSEQ) return false;
            const std::size_t skip = il == 0 ? 0 : refused(ip);
            if (skip > il || (skip == 0 && il == before)) return false;
            ip += skip;
            il -= skip;
        }
        if (iconv(cd_, nullptr, nullptr, &op, &ol) == static_cast<std::size_t>(-1)) return false;
        out.resize(out.size() - ol);
        return true;
    }

private:
    iconv_t cd_;
};

// CP932 both ways as lookup tables, filled once from the C library's "CP932" converter, so that the
// tables hold exactly what iconv does while conversions and byte lengths cost one lookup.
struct Cp932_Tables {
    // BMP character -> code: 0 = not in CP932, < 0x100 one byte, else lead << 8 | trail.
    std::array<uint16_t, 0x10000> enc{};
    // Code (one byte, or lead << 8 | trail) -> character: 0 = unmapped (except code 0).
    std::array<uint16_t, 0x10000> dec{};
    // Characters that more than one code decodes to.
    std::array<bool, 0x10000> dup{};
};

std::unique_ptr<Cp932_Tables> g_cp932;
std::once_flag g_cp932_once;
std::atomic<const Cp932_Tables*> g_cp932_ready{nullptr};

inline bool Is_Lead(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
constexpr std::array<bool, 256> Make_Is_Lead() {
    std::array<bool, 256> t{};
    for (unsigned b = 0; b < 256; ++b) t[b] = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    return t;
}
constexpr std::array<bool, 256> k_is_lead = Make_Is_Lead();
inline bool Is_Trail(unsigned char b) {
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}
inline bool Is_Surrogate(uint32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// The codes CP932 can have: every byte that is no lead byte, then every lead/trail pair.
template <class F>
void For_Codes(F&& f) {
    for (unsigned b = 0; b < 0x100; ++b)
        if (!Is_Lead(static_cast<unsigned char>(b))) f(static_cast<uint16_t>(b));
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!Is_Lead(static_cast<unsigned char>(lead))) continue;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail)
            if (Is_Trail(static_cast<unsigned char>(trail))) f(static_cast<uint16_t>(lead << 8 | trail));
    }
}

void Put_Code(std::string& s, uint16_t code) {
    if (code >= 0x100) s.push_back(static_cast<char>(code >> 8));
    s.push_back(static_cast<char>(code & 0xFF));
}
void Put_Utf32(std::string& s, uint32_t c) {
    const char b[4] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8 & 0xFF), static_cast<char>(c >> 16 & 0xFF),
                       static_cast<char>(c >> 24)};
    s.append(b, 4);
}
uint16_t Bmp_Of_Utf32(const unsigned char* p) { return p[2] || p[3] ? 0 : static_cast<uint16_t>(p[0] | p[1] << 8); }

// One character or code at a time: an iconv call each (about a thousand instructions apiece).
void Build_Each(Cp932_Tables& t) {
    Iconv_Cd enc("CP932", "UTF-32LE");
    Iconv_Cd dec("UTF-32LE", "CP932");
    unsigned char out[8];
    for (uint32_t c = 0; c < 0x10000; ++c) {
        if (Is_Surrogate(c)) continue;
        std::string in;
        Put_Utf32(in, c);
        const std::size_t n = enc.One(in.data(), 4, out, sizeof out);
        if (n == 1)
            t.enc[c] = out[0];
        else if (n == 2)
            t.enc[c] = static_cast<uint16_t>(out[0] << 8 | out[1]);
    }
    For_Codes([&](uint16_t code) {
        std::string in;
        Put_Code(in, code);
        t.dec[code] = dec.One(in.data(), in.size(), out, sizeof out) == 4 ? Bmp_Of_Utf32(out) : 0;
    });
}

// Every character and every code in one conversion each way. Each unit of the input is followed by
// a line feed, the units the converter refuses are skipped, and its output is cut at the line feeds
// again: an empty piece is a refused unit. The encoder skips by itself ("//IGNORE"); the decoder is
// restarted past each refused code, as "//IGNORE" would skip only its lead byte and read the trail
// byte as a character of its own. The line feed itself (the character and the code 0x0A)
// is converted on its own. False when the output does not cut into one piece per unit.
bool Build_Bulk(Cp932_Tables& t) {
    Iconv_Cd enc("CP932//IGNORE", "UTF-32LE");
    Iconv_Cd dec("UTF-32LE", "CP932");
    constexpr uint16_t lf = 0x0A;

    // Cuts `out` into one piece per unit; `len(p)` is the length of the piece that starts at p.
    auto cut = [](std::string_view o, std::string_view sep, std::size_t count, auto len, auto put) {
        for (std::size_t i = 0; i < count; ++i) {
            std::string_view item;
            if (!o.starts_with(sep)) {
                const std::size_t n = len(o);
                if (n > o.size()) return false;
                item = o.substr(0, n);
                o.remove_prefix(n);
            }
            if (!o.starts_with(sep)) return false;
            o.remove_prefix(sep.size());
            put(i, item);
        }
        return o.empty();
    };

    std::vector<uint16_t> units;
    units.reserve(0x10000);
    std::string in, out;
    in.reserve(0x10000 * 8);
    for (uint32_t c = 0; c < 0x10000; ++c) {
        if (Is_Surrogate(c) || c == lf) continue;
        units.push_back(static_cast<uint16_t>(c));
        Put_Utf32(in, c);
        Put_Utf32(in, lf);
    }
    if (!enc.All(in, units.size() * 3, out, [](const char*) -> std::size_t { return 0; })) return false;
    const bool enc_ok = cut(
        out, std::string_view("\n", 1), units.size(),
        [](std::string_view o) -> std::size_t { return Is_Lead(static_cast<unsigned char>(o[0])) ? 2 : 1; },
        [&](std::size_t i, std::string_view item) {
            const auto* p = reinterpret_cast<const unsigned char*>(item.data());
            t.enc[units[i]] = item.empty() ? 0 : item.size() == 1 ? p[0] : static_cast<uint16_t>(p[0] << 8 | p[1]);
        });
    if (!enc_ok) return false;

    units.clear();
    in.clear();
    For_Codes([&](uint16_t code) {
        if (code == lf) return;
        units.push_back(code);
        Put_Code(in, code);
        in.push_back(static_cast<char>(lf));
    });
    auto code_len = [](const char* p) -> std::size_t { return Is_Lead(static_cast<unsigned char>(*p)) ? 2 : 1; };
    if (!dec.All(in, units.size() * 8, out, code_len)) return false;
    const bool dec_ok = cut(
        out, std::string_view("\n\0\0\0", 4), units.size(), [](std::string_view) -> std::size_t { return 4; },
        [&](std::size_t i, std::string_view item) {
            t.dec[units[i]] = item.empty() ? 0 : Bmp_Of_Utf32(reinterpret_cast<const unsigned char*>(item.data()));
        });
    if (!dec_ok) return false;

    unsigned char o[8];
    std::string one;
    Put_Utf32(one, lf);
    const std::size_t n = enc.One(one.data(), 4, o, sizeof o);
    t.enc[lf] = n == 1 ? o[0] : n == 2 ? static_cast<uint16_t>(o[0] << 8 | o[1]) : 0;
    const char code = static_cast<char>(lf);
    t.dec[lf] = dec.One(&code, 1, o, sizeof o) == 4 ? Bmp_Of_Utf32(o) : 0;
    return true;
}

void Build_Cp932() {
    auto t = std::make_unique<Cp932_Tables>();
    if (!Build_Bulk(*t)) {
        *t = Cp932_Tables{};
        Build_Each(*t);
    }
    For_Codes([&](uint16_t code) {
        const uint16_t ch = t->dec[code];
        if (ch && t->enc[ch] != code) t->dup[ch] = true;
    });
    g_cp932 = std::move(t);
    g_cp932_ready.store(g_cp932.get(), std::memory_order_release);
}

inline const Cp932_Tables& Cp932() {
    if (const Cp932_Tables* t = g_cp932_ready.load(std::memory_order_acquire)) return *t;
    std::call_once(g_cp932_once, Build_Cp932);
    return *g_cp932;
}

// CP932 code of a character beyond ASCII: 0 when it has none.
inline uint16_t Cp932_Code(const Cp932_Tables& t, wchar_t c) {
    return static_cast<uint32_t>(c) > 0xFFFF ? 0 : t.enc[static_cast<uint32_t>(c)];
}

// Bytes of one character: ASCII and half-width katakana 1, others 2 when CP932 has them, else 1
// for the "?" that stands in for them.
inline int Byte_Len(const Cp932_Tables& t, wchar_t c) {
    if (static_cast<uint32_t>(c) < 0x80) return 1;
    return Cp932_Code(t, c) >= 0x100 ? 2 : 1;
}

constexpr wchar_t k_replacement = 0xFFFD;

// Decodes the character beyond ASCII at p[i] and advances i past it: a lead byte without its trail
// byte stands alone, and a code CP932 does not map becomes "?". With `Keep`, a code CP932 does not
// map gives its first byte as a kept byte (Kept_Byte) and the next one is read on its own.
template <bool Keep = false>
inline wchar_t Cp932_Next(const Cp932_Tables& t, const unsigned char* p, std::size_t n, std::size_t& i) {
    const unsigned char b = p[i];
    uint16_t ch = 0;
    if (Is_Lead(b) && i + 1 < n && Is_Trail(p[i + 1])) {
        ch = t.dec[b << 8 | p[i + 1]];
        if (Keep && !ch) {
            ++i;
            return static_cast<wchar_t>(Kept_Byte_Base + b);
        }
        i += 2;
    } else {
        ch = t.dec[b];
        ++i;
    }
    if (Keep && !ch) return static_cast<wchar_t>(Kept_Byte_Base + b);
    return ch ? static_cast<wchar_t>(ch) : L'?';
}

// Cp932_Next<true> for whole files, shorter: the table holds no code for a lead byte on its own, nor
// for a lead byte with one that is no trail byte, so a pair is tried on the lead byte alone.
inline wchar_t Cp932_Next_Kept(const Cp932_Tables& t, const unsigned char* p, std::size_t n, std::size_t& i) {
    const unsigned char b = p[i];
    if (k_is_lead[b] && i + 1 < n) {
        if (const uint16_t pair = t.dec[b << 8 | p[i + 1]]) {
            i += 2;
            return static_cast<wchar_t>(pair);
        }
    }
    const uint16_t one = t.dec[b];
    ++i;
    return static_cast<wchar_t>(one ? one : Kept_Byte_Base + b);
}

// Writes the CP932 bytes of a character beyond ASCII ("?" when CP932 has none); gives their count.
inline int Cp932_Put(const Cp932_Tables& t, wchar_t c, char* out) {
    const uint16_t code = Cp932_Code(t, c);
    if (code == 0) {
        out[0] = '?';
        return 1;
    }
    if (code < 0x100) {
        out[0] = static_cast<char>(code);
        return 1;
    }
    out[0] = static_cast<char>(code >> 8);
    out[1] = static_cast<char>(code & 0xFF);
    return 2;
}

}  // namespace

std::string To_Cp932(std::wstring_view s) {
    std::string out;
    out.reserve(s.size() * 2);
    const Cp932_Tables* t = nullptr;
    for (wchar_t c : s) {
        if (static_cast<uint32_t>(c) < 0x80) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        if (!t) t = &Cp932();
        char bytes[2];
        out.append(bytes, static_cast<std::size_t>(Cp932_Put(*t, c, bytes)));
    }
    return out;
}

std::wstring From_Cp932(std::string_view bytes) {
    std::wstring out;
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    const Cp932_Tables* t = nullptr;
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        if (!t) t = &Cp932();
        out.push_back(Cp932_Next(*t, p, n, i));
    }
    return out;
}

int Len_Cp932(wchar_t ch) {
    if (static_cast<uint32_t>(ch) < 0x80 || kana::Is_Half_Kana(ch)) return 1;
    return Byte_Len(Cp932(), ch);
}

uint16_t Cp932_Code_Of(wchar_t ch) {
    if (static_cast<uint32_t>(ch) < 0x80) return static_cast<uint16_t>(ch);
    return Cp932_Code(Cp932(), ch);
}

wchar_t Cp932_Char_Of(uint16_t code) {
    if (code < 0x80) return static_cast<wchar_t>(code);
    const unsigned char hi = static_cast<unsigned char>(code >> 8), lo = static_cast<unsigned char>(code & 0xFF);
    if (code < 0x100 ? Is_Lead(lo) : !(Is_Lead(hi) && Is_Trail(lo))) return 0;
    const uint16_t ch = Cp932().dec[code];
    return ch ? static_cast<wchar_t>(ch) : L'?';
}

long Len_Cp932(std::wstring_view s) {
    const Cp932_Tables& t = Cp932();
    long n = 0;
    for (wchar_t c : s) n += Byte_Len(t, c);
    return n;
}

long Cnv_Chr_Byt(std::wstring_view line, long chr_col) {
    if (chr_col <= 1) return chr_col;
    const Cp932_Tables& t = Cp932();
    const std::size_t inside = std::min<std::size_t>(static_cast<std::size_t>(chr_col - 1), line.size());
    long byt = 1;
    for (std::size_t i = 0; i < inside; ++i) byt += Byte_Len(t, line[i]);
    return byt + (chr_col - 1 - static_cast<long>(inside));
}

long Cnv_Byt_Chr(std::wstring_view line, long byt_col) {
    if (byt_col <= 1) return byt_col;
    const Cp932_Tables& t = Cp932();
    long end = 0;  // last byte column of the characters so far
    for (std::size_t i = 0; i < line.size(); ++i) {
        end += Byte_Len(t, line[i]);
        if (byt_col <= end) return static_cast<long>(i) + 1;
    }
    return static_cast<long>(line.size()) + (byt_col - end);
}

std::string To_Utf8(std::wstring_view s) {
    std::string out;
    To_Utf8_Append(out, s);
    return out;
}

void To_Utf8_Append(std::string& out, std::wstring_view s) {
    // At most four bytes a character: the room is made a piece of the text at a time (as in
    // To_Cp932_Append), ASCII narrowed eight characters at once.
    constexpr std::size_t k_piece = 512;  // characters, a multiple of eight
    out.reserve(out.size() + s.size());
    for (std::size_t from = 0; from < s.size(); from += k_piece) {
        const std::size_t n = std::min(k_piece, s.size() - from), base = out.size();
        const wchar_t* const w = s.data() + from;
        out.resize(base + n * 4);
        auto* o = reinterpret_cast<unsigned char*>(out.data() + base);
        std::size_t k = 0;
        for (std::size_t i = 0; i < n;) {
            if (i + 8 <= n && Narrow_Ascii_8(w + i, reinterpret_cast<char*>(o + k))) {
                i += 8;
                k += 8;
                continue;
            }
            // Eight characters (or the rest) one by one, one at least beyond ASCII.
            for (const std::size_t end = std::min(n, i + 8); i < end; ++i) {
                uint32_t c = static_cast<uint32_t>(w[i]);
                if (c < 0x80) {
                    o[k++] = static_cast<unsigned char>(c);
                    continue;
                }
                if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = k_replacement;
                if (c < 0x800) {
                    o[k] = static_cast<unsigned char>(0xC0 | c >> 6);
                    o[k + 1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
                    k += 2;
                } else if (c < 0x10000) {
                    o[k] = static_cast<unsigned char>(0xE0 | c >> 12);
                    o[k + 1] = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
                    o[k + 2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
                    k += 3;
                } else {
                    o[k] = static_cast<unsigned char>(0xF0 | c >> 18);
                    o[k + 1] = static_cast<unsigned char>(0x80 | (c >> 12 & 0x3F));
                    o[k + 2] = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
                    o[k + 3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
                    k += 4;
                }
            }
        }
        out.resize(base + k);
    }
}

namespace {

// Decodes one UTF-8 sequence at p[i]; advances i past it, or past its longest valid prefix (at least
// one byte) when it is invalid, and then returns U+FFFD.
uint32_t Utf8_Next(const unsigned char* p, std::size_t n, std::size_t& i) {
    const unsigned char b = p[i++];
    if (b < 0x80) return b;
    int more;
    uint32_t c, lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        more = 1;
        c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        more = 2;
        c = b & 0x0F;
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        more = 3;
        c = b & 0x07;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else {
        return k_replacement;
    }
    for (int k = 0; k < more; ++k) {
        if (i >= n || p[i] < lo || p[i] > hi) return k_replacement;
        c = c << 6 | (p[i++] & 0x3F);
        lo = 0x80;
        hi = 0xBF;
    }
    return c;
}

// Utf8_Next for module text: an invalid sequence gives its first byte as a kept byte and the reading
// goes on at the next one (a real U+FFFD, EF BF BD, stays the character it is).
inline wchar_t Utf8_Next_Kept(const unsigned char* p, std::size_t n, std::size_t& i) {
    const std::size_t at = i;
    const uint32_t c = Utf8_Next(p, n, i);
    if (c == k_replacement && !(i - at == 3 && p[at] == 0xEF && p[at + 1] == 0xBF && p[at + 2] == 0xBD)) {
        i = at + 1;
        return static_cast<wchar_t>(Kept_Byte_Base + p[at]);
    }
    return static_cast<wchar_t>(c);
}

// The first position at or after i whose byte is beyond ASCII (n when none is): sixteen bytes a step
// where the processor has SSE2, else eight.
inline std::size_t Ascii_End(const unsigned char* p, std::size_t n, std::size_t i) {
#if VB_SIMD(SSE2)
    for (; i + 16 <= n; i += 16) {
        const int high = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
        if (high) return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(high)));
    }
#endif
    for (uint64_t w; i + 8 <= n; i += 8) {
        std::memcpy(&w, p + i, 8);
        if (const uint64_t high = w & 0x8080808080808080ull) return i + static_cast<std::size_t>(std::countr_zero(high) >> 3);
    }
    while (i < n && p[i] < 0x80) ++i;
    return i;
}

}  // namespace

std::wstring From_Utf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) i = 3;
    std::wstring out;
    out.reserve(n - i);
    while (i < n) out.push_back(static_cast<wchar_t>(Utf8_Next(p, n, i)));
    return out;
}

bool Is_Ascii(std::string_view bytes) {
    return Ascii_End(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0) == bytes.size();
}

bool Is_Valid_Utf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n;) {
        if (p[i] < 0x80) {
            i = Ascii_End(p, n, i + 1);
            continue;
        }
        const std::size_t at = i;
        if (Utf8_Next(p, n, i) == k_replacement &&
            !(i - at == 3 && p[at] == 0xEF && p[at + 1] == 0xBF && p[at + 2] == 0xBD))
            return false;
    }
    return true;
}

std::string To_Utf16le(std::wstring_view s) {
    std::string out;
    out.reserve(s.size() * 2);
    auto put = [&](uint32_t u) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8 & 0xFF));
    };
    for (wchar_t wc : s) {
        uint32_t c = static_cast<uint32_t>(wc);
        if (c > 0x10FFFF) c = k_replacement;
        if (c < 0x10000) {
            put(c);
        } else {
            c -= 0x10000;
            put(0xD800 | c >> 10);
            put(0xDC00 | (c & 0x3FF));
        }
    }
    return out;
}

std::wstring From_Utf16le(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size() / 2;  // an odd last byte is no character
    std::wstring out;
    out.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        uint32_t u = p[2 * k] | p[2 * k + 1] << 8;
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < n) {
            const uint32_t lo = p[2 * k + 2] | p[2 * k + 3] << 8;
            if (lo >= 0xDC00 && lo <= 0xDFFF) {
                u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
                ++k;
            }
        }
        out.push_back(static_cast<wchar_t>(u));  // a lone surrogate stays as it is
    }
    return out;
}

bool Is_Valid_Cp932(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    const Cp932_Tables* t = nullptr;
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            i = Ascii_End(p, n, i + 1);
            continue;
        }
        if (!t) t = &Cp932();
        if (Is_Lead(b)) {
            if (i + 1 >= n || !Is_Trail(p[i + 1]) || t->dec[b << 8 | p[i + 1]] == 0) return false;
            i += 2;
        } else {
            if (t->dec[b] == 0) return false;
            ++i;
        }
    }
    return true;
}

namespace {

bool Is_Western(wchar_t c) { return (c >= 0xA0 && c <= 0xFF) || c == 0x20AC || (c >= 0x2000 && c <= 0x206F); }

}  // namespace

Enc_Kind Enc_Kind_Of(std::string_view bytes) {
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return Enc_Kind::Bom;
    if (Is_Ascii(bytes)) return Enc_Kind::Ascii;  // valid UTF-8 then, and told first: one pass over an ASCII file
    if (!Is_Valid_Utf8(bytes)) return Enc_Kind::Not_Utf8;
    if (!Is_Valid_Cp932(bytes)) return Enc_Kind::Not_Cp932;
    // Read as UTF-8, a character that CP932 has no code for did not come from the editor. When each
    // such character is an ordinary letter or sign of Western text (Latin-1, the euro sign, general
    // punctuation: "café", "–", "€"), the file may be UTF-8 written by another tool; any other one
    // means CP932 (half-width katakana pairs read as Greek or Latin letters: "ﾏｲﾅｽ" as "ϲŽ", "ﾃｽﾄｶ"
    // as "½Ķ").
    // Only the characters beyond ASCII are looked at: the runs of ASCII between them are passed over
    // sixteen bytes at a time, not decoded.
    const Cp932_Tables& t = Cp932();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    bool western = false;
    for (std::size_t i = 0; i < n;) {
        if (p[i] < 0x80) {
            i = Ascii_End(p, n, i + 1);
            continue;
        }
        const wchar_t c = static_cast<wchar_t>(Utf8_Next(p, n, i));
        if (c == 0xFEFF || Cp932_Code(t, c) != 0) continue;
        if (!Is_Western(c)) return Enc_Kind::Not_Western;
        western = true;
    }
    return western ? Enc_Kind::Western : Enc_Kind::Either;
}

Text_Enc Enc_Of_Kind(Enc_Kind kind, Text_Enc fallback, bool cp932_files, bool* ambiguous) {
    const bool both = kind == Enc_Kind::Ascii || kind == Enc_Kind::Either || kind == Enc_Kind::Western;
    const bool follows = kind == Enc_Kind::Ascii || kind == Enc_Kind::Either || (kind == Enc_Kind::Western && cp932_files);
    if (ambiguous) *ambiguous = follows;
    if (both && cp932_files) return Text_Enc::Cp932;
    switch (kind) {
        case Enc_Kind::Bom: return Text_Enc::Utf8_Bom;
        case Enc_Kind::Not_Cp932:
        case Enc_Kind::Western: return Text_Enc::Utf8;
        case Enc_Kind::Not_Utf8:
        case Enc_Kind::Not_Western: return Text_Enc::Cp932;
        case Enc_Kind::Ascii:
        case Enc_Kind::Either: break;
    }
    return fallback == Text_Enc::Utf8_Bom ? Text_Enc::Utf8 : fallback;
}

std::wstring Decode_Enc(std::string_view bytes, Text_Enc enc) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::wstring out;
    out.reserve(n);
    std::size_t i = 0;
    if (enc == Text_Enc::Cp932) {
        const Cp932_Tables* t = nullptr;
        while (i < n) {
            if (p[i] < 0x80) {
                out.push_back(p[i++]);
                continue;
            }
            if (!t) t = &Cp932();
            out.push_back(Cp932_Next<true>(*t, p, n, i));
        }
        return out;
    }
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) i = 3;
    while (i < n) out.push_back(Utf8_Next_Kept(p, n, i));
    return out;
}

namespace {

// Gathers the codes of the characters that CP932 has more than one code for, as a file's bytes are read.
class Codes_Gather {
public:
    explicit Codes_Gather(Cp932_Codes& out) : out_(out) {}
    void Add(const Cp932_Tables& t, const unsigned char* p, std::size_t at, std::size_t next, wchar_t ch) {
        if (Is_Kept_Byte(ch) || !t.dup[static_cast<uint32_t>(ch)]) return;
        Add_Code(t, next - at == 2 ? static_cast<uint16_t>(p[at] << 8 | p[at + 1]) : p[at], ch);
    }
    // The code of a character that has more than one.
    void Add_Code(const Cp932_Tables& t, uint16_t code, wchar_t ch) {
        odd_ = odd_ || code != t.enc[static_cast<uint32_t>(ch)];
        out_.by_char[ch].push_back(code);
    }
    // Characters whose every code was the standard one need no keeping.
    void Finish() {
        if (!odd_) {
            out_.by_char.clear();
            return;
        }
        const Cp932_Tables& t = Cp932();  // built already: a code was gathered
        std::erase_if(out_.by_char, [&](const auto& kv) {
            const uint16_t std_code = t.enc[static_cast<uint32_t>(kv.first)];
            return std::all_of(kv.second.begin(), kv.second.end(), [&](uint16_t c) { return c == std_code; });
        });
    }

private:
    Cp932_Codes& out_;
    bool odd_ = false;  // some code is not the standard one
};

}  // namespace

Cp932_Codes Cp932_Codes_Of(std::string_view bytes) {
    Cp932_Codes out;
    Codes_Gather gather(out);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    const Cp932_Tables* t = nullptr;
    for (std::size_t i = 0; i < n;) {
        if (p[i] < 0x80) {
            i = Ascii_End(p, n, i + 1);
            continue;
        }
        if (!t) t = &Cp932();
        const std::size_t at = i;
        const wchar_t ch = Cp932_Next<true>(*t, p, n, i);
        gather.Add(*t, p, at, i, ch);
    }
    gather.Finish();
    return out;
}

namespace {

// The lines of a text: where each starts and how long it is, without its line end.
std::vector<std::pair<std::size_t, std::size_t>> Line_Spans(std::wstring_view text) {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find_first_of(L"\r\n", from);
        if (at == std::wstring_view::npos) {
            out.emplace_back(from, text.size() - from);
            return out;
        }
        out.emplace_back(from, at - from);
        from = at + (text.compare(at, 2, L"\r\n") == 0 ? 2 : 1);
    }
}

// The codes of `read` carried to `now`, its line as edited: those in the part both share at the start
// stay where they are (with `head`), those in the part they share at the end move with it (with
// `tail`). `took_head` and `took_tail` tell which part gave a code; `shared` is how many characters
// the parts that may give codes hold.
std::vector<std::pair<uint32_t, uint16_t>> Carry_Codes(std::wstring_view now, const Cp932_Line& read, bool head_ok, bool tail_ok,
                                                       bool& took_head, bool& took_tail, std::size_t& shared) {
    const std::wstring_view was = read.text;
    std::size_t head = 0;
    while (head < now.size() && head < was.size() && now[head] == was[head]) ++head;
    std::size_t tail = 0;
    while (tail < now.size() - head && tail < was.size() - head && now[now.size() - 1 - tail] == was[was.size() - 1 - tail]) ++tail;
    shared = (head_ok ? head : 0) + (tail_ok ? tail : 0);
    std::vector<std::pair<uint32_t, uint16_t>> out;
    took_head = took_tail = false;
    for (const auto& [at, code] : read.codes) {
        if (at < head && head_ok) {
            out.emplace_back(at, code);
            took_head = true;
        } else if (at >= was.size() - tail && tail_ok) {
            out.emplace_back(static_cast<uint32_t>(at + now.size() - was.size()), code);
            took_tail = true;
        }
    }
    return out;
}

}  // namespace

Cp932_Lines Cp932_Lines_Of(std::wstring_view text, const Cp932_Codes& codes) {
    Cp932_Lines out;
    if (codes.empty()) return out;
    const Cp932_Tables& t = Cp932();
    std::unordered_map<wchar_t, std::size_t> used;
    const auto spans = Line_Spans(text);
    std::vector<std::vector<std::pair<uint32_t, uint16_t>>> line_codes(spans.size());
    std::vector<bool> holds(spans.size(), false);
    std::unordered_map<std::wstring_view, bool> kept_texts;
    for (std::size_t n = 0; n < spans.size(); ++n) {
        const auto [from, len] = spans[n];
        for (std::size_t i = from; i < from + len; ++i) {
            const auto it = codes.by_char.find(text[i]);
            if (it == codes.by_char.end()) continue;
            std::size_t& k = used[text[i]];
            if (k >= it->second.size()) continue;
            const uint16_t code = it->second[k++];
            holds[n] = true;
            if (code != t.enc[static_cast<uint32_t>(text[i])]) line_codes[n].emplace_back(static_cast<uint32_t>(i - from), code);
        }
        if (!line_codes[n].empty()) kept_texts[text.substr(from, len)] = true;
    }
    // A line holding such a character only with its standard code is kept too, with no codes, so that
    // it stands for itself while lines beside it are edited (and no edited line takes its place); so is
    // a line of the same text as a kept one, so that the lines of one text take their codes in their
    // order.
    for (std::size_t n = 0; n < spans.size(); ++n) {
        const std::wstring_view l = text.substr(spans[n].first, spans[n].second);
        if (!holds[n] && !kept_texts.contains(l)) continue;
        out.push_back(Cp932_Line{std::wstring(l), std::move(line_codes[n])});
    }
    return out;
}

Cp932_Codes Cp932_Codes_For(std::wstring_view text, const Cp932_Lines& lines) {
    Cp932_Codes out;
    if (lines.empty()) return out;
    const auto spans = Line_Spans(text);
    // Each line of the text that takes codes: the codes, by character index in the text.
    std::vector<std::pair<std::size_t, uint16_t>> placed;
    std::vector<bool> used(lines.size(), false), done(spans.size(), false);
    auto take = [&](std::size_t n, std::size_t k) {
        used[k] = done[n] = true;
        for (const auto& [at, code] : lines[k].codes) placed.emplace_back(spans[n].first + at, code);
    };
    auto line = [&](std::size_t n) { return text.substr(spans[n].first, spans[n].second); };
    // Lines that stand as they were read, in their order: the lines of the text and the lines as read are
    // walked together, a pair of one text taken as it comes; where they differ, the side whose line
    // comes again sooner on the other is passed over (the lines edited, deleted or inserted there), so
    // that a line left as it was is never paired with an edited one of the same text further on.
    std::unordered_map<std::wstring_view, std::vector<std::size_t>> read_at, text_at;  // places of each text
    for (std::size_t k = 0; k < lines.size(); ++k) read_at[lines[k].text].push_back(k);
    std::vector<std::size_t> text_lines;  // the lines of the text that a line as read may stand for
    for (std::size_t n = 0; n < spans.size(); ++n)
        if (read_at.contains(line(n))) {
            text_at[line(n)].push_back(text_lines.size());
            text_lines.push_back(n);
        }
    auto next_of = [](const std::vector<std::size_t>& at, std::size_t from) {
        const auto it = std::lower_bound(at.begin(), at.end(), from);
        return it == at.end() ? SIZE_MAX : *it - from;
    };
    for (std::size_t i = 0, k = 0; i < text_lines.size() && k < lines.size();) {
        const std::wstring_view now = line(text_lines[i]);
        if (now == lines[k].text) {
            take(text_lines[i++], k++);
            continue;
        }
        const std::size_t read_in = next_of(read_at[now], k);
        const auto again = text_at.find(lines[k].text);
        const std::size_t text_in = again == text_at.end() ? SIZE_MAX : next_of(again->second, i);
        if (read_in == SIZE_MAX && text_in == SIZE_MAX) {
            ++i;
            ++k;
        } else if (read_in <= text_in) {
            k += read_in;
        } else {
            i += text_in;
        }
    }
    // Lines moved elsewhere: each takes the first line as read of its text not yet taken.
    for (auto& [t, at] : read_at) std::erase_if(at, [&](std::size_t k) { return used[k]; });
    for (std::size_t n : text_lines) {
        if (done[n]) continue;
        auto& at = read_at[line(n)];
        if (at.empty()) continue;
        take(n, at.front());
        at.erase(at.begin());
    }
    // Lines edited: each of the others, in order, pairs with the line as read among the next few not
    // taken that shares the most characters with it at its start and end (of two alike, the one that
    // gives more codes), and takes the codes of those characters. A line split in two gives its start
    // to one piece and its end to another.
    constexpr std::size_t k_look = 8;
    std::vector<bool> head_used(used), tail_used(used);
    std::size_t next = 0;
    for (std::size_t n = 0; n < spans.size(); ++n) {
        if (done[n]) continue;
        const std::wstring_view now = line(n);
        std::size_t best = lines.size(), seen = 0, best_shared = 0;
        bool best_head = false, best_tail = false;
        std::vector<std::pair<uint32_t, uint16_t>> best_codes;
        for (std::size_t k = next; k < lines.size() && seen < k_look; ++k) {
            if (head_used[k] && tail_used[k]) continue;
            ++seen;
            bool took_head = false, took_tail = false;
            std::size_t shared = 0;
            auto carried = Carry_Codes(now, lines[k], !head_used[k], !tail_used[k], took_head, took_tail, shared);
            if (shared > best_shared || (shared == best_shared && carried.size() > best_codes.size())) {
                best = k;
                best_shared = shared;
                best_codes = std::move(carried);
                best_head = took_head;
                best_tail = took_tail;
            }
        }
        if (best == lines.size()) continue;
        head_used[best] = head_used[best] || best_head;
        tail_used[best] = tail_used[best] || best_tail;
        next = tail_used[best] ? best + 1 : best;
        for (const auto& [at, code] : best_codes) placed.emplace_back(spans[n].first + at, code);
    }
    if (placed.empty()) return out;
    std::sort(placed.begin(), placed.end());
    // Encode_Enc gives the n-th occurrence of a character the n-th code: every occurrence of a character
    // with a kept code takes one, the standard code where none was kept.
    const Cp932_Tables& t = Cp932();
    for (const auto& [at, code] : placed) out.by_char.try_emplace(text[at]);
    std::size_t p = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto it = out.by_char.find(text[i]);
        if (it == out.by_char.end()) continue;
        while (p < placed.size() && placed[p].first < i) ++p;
        it->second.push_back(p < placed.size() && placed[p].first == i ? placed[p].second : t.enc[static_cast<uint32_t>(text[i])]);
    }
    // Past a character's last kept code, the standard codes need no entry.
    for (auto& [ch, v] : out.by_char) {
        const uint16_t std_code = t.enc[static_cast<uint32_t>(ch)];
        while (!v.empty() && v.back() == std_code) v.pop_back();
    }
    std::erase_if(out.by_char, [](const auto& kv) { return kv.second.empty(); });
    return out;
}

std::string Encode_Enc(std::wstring_view text, Text_Enc enc, const Cp932_Codes* codes) {
    std::string out = enc == Text_Enc::Utf8_Bom ? "\xEF\xBB\xBF" : "";
    out.reserve(out.size() + text.size() * 2);
    if (enc == Text_Enc::Cp932 && codes && !codes->empty()) {
        // One character at a time: those the file had other codes for take them in turn.
        std::unordered_map<wchar_t, std::size_t> used;
        for (std::size_t i = 0; i < text.size();) {
            const auto it = codes->by_char.find(text[i]);
            if (it != codes->by_char.end()) {
                std::size_t& k = used[text[i]];
                if (k < it->second.size()) {
                    Put_Code(out, it->second[k++]);
                    ++i;
                    continue;
                }
            }
            std::size_t j = i + 1;
            while (j < text.size() && !codes->by_char.contains(text[j])) ++j;
            out += Encode_Enc(text.substr(i, j - i), enc);
            i = j;
        }
        return out;
    }
    // Runs of characters between kept bytes are converted whole; each kept byte is put back as it was.
    while (!text.empty()) {
        const auto kept = std::find_if(text.begin(), text.end(), Is_Kept_Byte);
        const std::wstring_view run = text.substr(0, static_cast<std::size_t>(kept - text.begin()));
        if (enc == Text_Enc::Cp932) To_Cp932_Append(out, run);
        else To_Utf8_Append(out, run);
        if (kept == text.end()) break;
        out.push_back(static_cast<char>(*kept - Kept_Byte_Base));
        text.remove_prefix(run.size() + 1);
    }
    return out;
}

const wchar_t* Enc_Name(Text_Enc enc) {
    switch (enc) {
        case Text_Enc::Cp932: return L"CP932";
        case Text_Enc::Utf8: return L"UTF-8";
        case Text_Enc::Utf8_Bom: return L"UTF-8 with byte-order mark";
    }
    return L"CP932";
}

std::wstring Decode_Text(std::string_view bytes) {
    // Plain ASCII reads the same either way; CP932 text with any Japanese in it is almost never
    // valid UTF-8, so valid UTF-8 beyond ASCII is taken as UTF-8.
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return From_Utf8(bytes);
    if (Is_Valid_Utf8(bytes)) return From_Utf8(bytes);
    return From_Cp932(bytes);
}


// ---- Whole files ------------------------------------------------------------------------------

namespace {

// Widens eight bytes to eight characters.
inline void Widen_8(const unsigned char* p, wchar_t* out) {
#if VB_SIMD(SSE2)
    static_assert(sizeof(wchar_t) == 4);
    const __m128i zero = _mm_setzero_si128();
    const __m128i w16 = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(w16, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), _mm_unpackhi_epi16(w16, zero));
#else
    for (int k = 0; k < 8; ++k) out[k] = p[k];
#endif
}

// Widens the ASCII run at p[i] into out[o], advancing both, up to the first byte beyond ASCII.
// Sixteen or eight bytes are widened at a time, also those past the run's end, which the caller overwrites:
// the output never runs ahead of the input (o <= i), so they stay inside its n characters.
inline void Widen_Ascii(const unsigned char* p, std::size_t n, std::size_t& i, wchar_t* out, std::size_t& o) {
    static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
#if VB_SIMD(SSE2)
    // Sixteen at a time while the run lasts.
    const __m128i zero = _mm_setzero_si128();
    while (i + 16 <= n) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i lo = _mm_unpacklo_epi8(v, zero), hi = _mm_unpackhi_epi8(v, zero);
        auto* w = reinterpret_cast<__m128i*>(out + o);
        _mm_storeu_si128(w, _mm_unpacklo_epi16(lo, zero));
        _mm_storeu_si128(w + 1, _mm_unpackhi_epi16(lo, zero));
        _mm_storeu_si128(w + 2, _mm_unpacklo_epi16(hi, zero));
        _mm_storeu_si128(w + 3, _mm_unpackhi_epi16(hi, zero));
        if (const int high = _mm_movemask_epi8(v)) {
            const auto run = static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(high)));
            i += run;
            o += run;
            return;
        }
        i += 16;
        o += 16;
    }
#endif
    while (i + 8 <= n) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        Widen_8(p + i, out + o);
        if (const uint64_t high = w & 0x8080808080808080ull) {
            const auto run = static_cast<std::size_t>(std::countr_zero(high) >> 3);
            i += run;
            o += run;
            return;
        }
        i += 8;
        o += 8;
    }
    while (i < n && p[i] < 0x80) out[o++] = p[i++];
}

#if VB_SIMD(AVX2)
// Widen_Ascii thirty-two bytes a step, the rest as Widen_Ascii does; the same bounds.
[[gnu::target("avx2")]] inline void Widen_Ascii_32(const unsigned char* p, std::size_t n, std::size_t& i, wchar_t* out,
                                                    std::size_t& o) {
    while (i + 32 <= n) {
        const unsigned char* const q = p + i;
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
        auto* w = reinterpret_cast<__m256i*>(out + o);
        _mm256_storeu_si256(w, _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q))));
        _mm256_storeu_si256(w + 1, _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + 8))));
        _mm256_storeu_si256(w + 2, _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + 16))));
        _mm256_storeu_si256(w + 3, _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + 24))));
        if (const auto high = static_cast<unsigned>(_mm256_movemask_epi8(v))) {
            const auto run = static_cast<std::size_t>(std::countr_zero(high));
            i += run;
            o += run;
            return;
        }
        i += 32;
        o += 32;
    }
    Widen_Ascii(p, n, i, out, o);
}
#endif

// The ASCII run at p[i] widened, thirty-two bytes a step where `Wide` (in code compiled for AVX2).
template <bool Wide>
inline void Widen_Run(const unsigned char* p, std::size_t n, std::size_t& i, wchar_t* out, std::size_t& o) {
#if VB_SIMD(AVX2)
    if constexpr (Wide) return Widen_Ascii_32(p, n, i, out, o);
#endif
    Widen_Ascii(p, n, i, out, o);
}

}  // namespace

std::wstring From_Cp932_Bulk(std::string_view bytes) {
    std::wstring out;
    From_Cp932_Into(out, bytes);
    return out;
}

namespace {

template <bool Keep, bool Wide = false>
void Cp932_Into(std::wstring& out, std::string_view bytes, Cp932_Codes* codes = nullptr) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    out.resize(n);  // never more characters than bytes
    wchar_t* o = out.data();
    std::size_t i = 0, k = 0;
    const Cp932_Tables* t = nullptr;
    std::optional<Codes_Gather> gather;
    if (codes) gather.emplace(*codes);
    while (true) {
        Widen_Run<Wide>(p, n, i, o, k);
        if (i >= n) break;
        if (!t) t = &Cp932();
        if (gather) {
            do {  // the run of characters beyond ASCII, their codes gathered
                // Most are a lead byte with its trail byte, which decode to no kept byte: taken first,
                // as many as follow each other. The table holds no pair for a byte that is no lead
                // byte (Cp932_Next_Kept), so the pair is looked up without asking.
                if constexpr (Keep) {
                    const unsigned char* q = p + i;
                    const unsigned char* const last = p + n - 1;  // a pair starts before it
                    wchar_t* w = o + k;
                    while (q < last && *q >= 0x80) {
                        const auto code = static_cast<uint16_t>(q[0] << 8 | q[1]);
                        const uint16_t pair = t->dec[code];
                        if (!pair) break;
                        *w++ = static_cast<wchar_t>(pair);
                        if (t->dup[pair]) [[unlikely]] gather->Add_Code(*t, code, static_cast<wchar_t>(pair));
                        q += 2;
                    }
                    i = static_cast<std::size_t>(q - p);
                    k = static_cast<std::size_t>(w - o);
                    if (i >= n || p[i] < 0x80) break;
                }
                const std::size_t at = i;
                const wchar_t ch = Keep ? Cp932_Next_Kept(*t, p, n, i) : Cp932_Next<Keep>(*t, p, n, i);
                o[k++] = ch;
                // Only a character with more than one code has its code gathered.
                if (!Is_Kept_Byte(ch) && t->dup[static_cast<uint32_t>(ch)]) gather->Add(*t, p, at, i, ch);
            } while (i < n && p[i] >= 0x80);
        } else {
            do o[k++] = Keep ? Cp932_Next_Kept(*t, p, n, i) : Cp932_Next<Keep>(*t, p, n, i);  // the run beyond ASCII
            while (i < n && p[i] >= 0x80);
        }
    }
    out.resize(k);
    if (gather) gather->Finish();
}

// A UTF-8 file's characters (past a byte-order mark), each invalid byte kept (Kept_Byte).
template <bool Wide = false>
void Utf8_Into(std::wstring& out, std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF ? 3 : 0;
    out.resize(n - i);
    wchar_t* o = out.data();
    std::size_t k = 0;
    while (true) {
        Widen_Run<Wide>(p, n, i, o, k);
        while (i < n && p[i] >= 0x80) o[k++] = Utf8_Next_Kept(p, n, i);
        if (i >= n) break;
    }
    out.resize(k);
}

#if VB_SIMD(AVX2)
// The whole-file decoders compiled for AVX2, every call in them inlined (the ASCII runs' steps too).
[[gnu::target("avx2"), gnu::flatten]] void Cp932_Into_32(std::wstring& out, std::string_view bytes, Cp932_Codes* codes) {
    Cp932_Into<true, true>(out, bytes, codes);
}
[[gnu::target("avx2"), gnu::flatten]] void Utf8_Into_32(std::wstring& out, std::string_view bytes) {
    Utf8_Into<true>(out, bytes);
}
#endif

}  // namespace

void From_Cp932_Into(std::wstring& out, std::string_view bytes) { Cp932_Into<false>(out, bytes); }

std::string To_Cp932_Bulk(std::wstring_view s) {
    std::string out;
    To_Cp932_Append(out, s);
    return out;
}

bool To_Cp932_Append(std::string& out, std::wstring_view s) {
    // At most two bytes a character. The room is made a piece of the text at a time, in storage
    // reserved for all of it: growing a string clears the room it adds, and a short room is cleared
    // with a few wide stores, where room for a whole module would be cleared byte by byte.
    constexpr std::size_t k_piece = 512;  // characters, a multiple of eight
    out.reserve(out.size() + s.size() * 2);
    const Cp932_Tables* t = nullptr;  // looked up at the first character beyond ASCII
    for (std::size_t from = 0; from < s.size(); from += k_piece) {
        const std::size_t n = std::min(k_piece, s.size() - from), base = out.size();
        const wchar_t* const w = s.data() + from;
        out.resize(base + n * 2);
        char* o = out.data() + base;
        std::size_t k = 0;
        for (std::size_t i = 0; i < n;) {
            if (i + 8 <= n && Narrow_Ascii_8(w + i, o + k)) {
                i += 8;
                k += 8;
                continue;
            }
            // Eight characters (or the rest) one by one, one at least beyond ASCII.
            for (const std::size_t end = std::min(n, i + 8); i < end; ++i) {
                const uint32_t c = static_cast<uint32_t>(w[i]);
                if (c < 0x80) {
                    o[k++] = static_cast<char>(c);
                    continue;
                }
                if (!t) t = &Cp932();
                k += static_cast<std::size_t>(Cp932_Put(*t, w[i], o + k));
            }
        }
        out.resize(base + k);
    }
    return t == nullptr;
}

std::wstring Decode_Enc_Bulk(std::string_view bytes, Text_Enc enc) {
    std::wstring out;
    Decode_Enc_Into(out, bytes, enc);
    return out;
}

void Decode_Enc_Into(std::wstring& out, std::string_view bytes, Text_Enc enc, Cp932_Codes* codes) {
    if (codes) *codes = Cp932_Codes{};
#if VB_SIMD(AVX2)
    if (Use_Avx2()) return enc == Text_Enc::Cp932 ? Cp932_Into_32(out, bytes, codes) : Utf8_Into_32(out, bytes);
#endif
    if (enc == Text_Enc::Cp932) return Cp932_Into<true>(out, bytes, codes);
    Utf8_Into(out, bytes);
}

}  // namespace vb
