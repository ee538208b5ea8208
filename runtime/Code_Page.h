// Conversions at the edges. "ANSI" is code page 932 (CP932, the Windows Japanese code page, not
// SHIFT_JIS); the settings image is UTF-16LE; terminal and log output is UTF-8.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/Simd.h"

namespace vb {

// Characters CP932 cannot hold become "?" (0x3F), as the editor writes them.
std::string To_Cp932(std::wstring_view s);
std::wstring From_Cp932(std::string_view bytes);
// Byte length of the text in CP932 (LenB of StrConv(s, vbFromUnicode)).
long Len_Cp932(std::wstring_view s);
// Byte length of one character in CP932: 1 or 2.
int Len_Cp932(wchar_t ch);
// The code To_Cp932 writes for one character: 0 when CP932 has none ("?" is written), below 0x100
// its one byte, else lead << 8 | trail.
uint16_t Cp932_Code_Of(wchar_t ch);
// The character From_Cp932 reads a code's bytes back as ("?" for a code CP932 does not map), or 0
// when the bytes would not read back as one character whatever follows them (a lone lead byte).
wchar_t Cp932_Char_Of(uint16_t code);

// Character column <-> CP932 byte column, both 1-based, as the editor's selection reports them.
// Cnv_Chr_Byt(line, c): byte column of character c (c past the end counts one byte per missing char).
// Cnv_Byt_Chr(line, b): character column holding byte b (the second byte of a double-byte character
// maps to that character).
long Cnv_Chr_Byt(std::wstring_view line, long chr_col);
long Cnv_Byt_Chr(std::wstring_view line, long byt_col);

std::string To_Utf8(std::wstring_view s);
// To_Utf8 added to the end of `out`.
void To_Utf8_Append(std::string& out, std::wstring_view s);
std::wstring From_Utf8(std::string_view bytes);  // invalid sequences become U+FFFD; a BOM is dropped
std::string To_Utf16le(std::wstring_view s);
std::wstring From_Utf16le(std::string_view bytes);

// Decodes an exported module or text file: UTF-8 (with or without BOM) when the bytes are valid
// UTF-8 and not plain ASCII-compatible CP932, else CP932.
std::wstring Decode_Text(std::string_view bytes);
bool Is_Valid_Utf8(std::string_view bytes);
// Whether every byte is ASCII (below 0x80).
bool Is_Ascii(std::string_view bytes);
// True when every byte sequence is a character of CP932 (no stray lead byte, no unmapped code).
bool Is_Valid_Cp932(std::string_view bytes);

// The encoding an exported module is read in and written back in.
enum class Text_Enc { Cp932, Utf8, Utf8_Bom };
// What a file's bytes allow, found in one pass over them (Enc_Kind_Of):
enum class Enc_Kind : uint8_t {
    Ascii,      // plain ASCII: reads the same either way
    Either,     // valid as both, and the UTF-8 reading holds nothing CP932 has no code for
    Western,    // valid as both; what the UTF-8 reading holds that CP932 has no code for is all letters or
                // signs of Western text (Latin-1, "€", general punctuation)
    Not_Western,  // valid as both; the UTF-8 reading holds another character CP932 has no code for
    Not_Utf8,   // not valid UTF-8
    Not_Cp932,  // valid UTF-8, not valid CP932
    Bom,        // a UTF-8 byte-order mark
};
Enc_Kind Enc_Kind_Of(std::string_view bytes);
// The encoding a file of that kind is read in. A byte-order mark decides; bytes that are valid UTF-8
// and not valid CP932 are UTF-8; bytes that are not valid UTF-8 are CP932. Of bytes valid as both,
// those whose UTF-8 reading holds characters CP932 has no code for are UTF-8 when each of those is a
// letter or sign of Western text (Western), else CP932 (Not_Western: half-width katakana pairs read as
// Greek or Latin letters). Plain ASCII, and other bytes that read as both, are ambiguous: `*ambiguous`
// is set and `fallback` (the encoding of the project's other files) is returned. In a project whose
// files are CP932 (`cp932_files`, Enc_Evidence), every file valid as both is CP932, as the editor
// reads every file in its code page: it is ambiguous then, Western text too.
Text_Enc Enc_Of_Kind(Enc_Kind kind, Text_Enc fallback, bool cp932_files = false, bool* ambiguous = nullptr);
inline Text_Enc Detect_Text_Enc(std::string_view bytes, Text_Enc fallback, bool* ambiguous = nullptr, bool cp932_files = false) {
    return Enc_Of_Kind(Enc_Kind_Of(bytes), fallback, cp932_files, ambiguous);
}
// Whether a project's files are CP932, for what their kinds say: one of them is not valid UTF-8 and
// none is UTF-8 beyond doubt (a byte-order mark, bytes CP932 cannot read).
class Enc_Evidence {
public:
    void Add(Enc_Kind kind) {
        cp932_ = cp932_ || kind == Enc_Kind::Not_Utf8;
        utf8_ = utf8_ || kind == Enc_Kind::Bom || kind == Enc_Kind::Not_Cp932;
    }
    bool Cp932_Files() const { return cp932_ && !utf8_; }

private:
    bool cp932_ = false, utf8_ = false;
};
// Module text keeps every byte: a byte that is no character of the encoding (a stray 0x92 in a
// CP932 comment, a broken sequence in UTF-8) is read as the kept byte Kept_Byte_Base + byte (a
// lone low surrogate, which no text of either encoding holds; one byte column wide) and written
// back as that byte, so Encode_Enc(Decode_Enc(b, e), e) == b for CP932, UTF-8, and UTF-8 after a
// byte-order mark. CP932 writes "?" for a character it cannot hold; the caller checks with
// Decode_Enc when that matters.
inline constexpr wchar_t Kept_Byte_Base = 0xDC00;
inline bool Is_Kept_Byte(wchar_t c) { return c >= Kept_Byte_Base + 0x80 && c <= Kept_Byte_Base + 0xFF; }
// CP932 has more than one code for some characters (the NEC-selected IBM extensions in rows ED/EE
// and NEC row 13 beside the IBM extensions in FA-FC): reading gives one character, writing its
// standard code. A file's own codes for those characters, in the order they stand, are kept here
// when any of them is not the standard one, so that a text written with them gives the file's bytes
// again: the n-th occurrence of such a character takes the code its n-th occurrence had; those past
// the kept ones (typed new) take the standard code.
struct Cp932_Codes {
    std::unordered_map<wchar_t, std::vector<uint16_t>> by_char;  // character -> its codes in file order
    bool empty() const { return by_char.empty(); }
};
// The codes of the bytes as CP932 that Cp932_Codes keeps (empty when every code is the standard one).
Cp932_Codes Cp932_Codes_Of(std::string_view bytes);
// The same codes held line by line, so that a text edited later keeps them where its lines were not
// edited: the lines (split at CR LF, CR or LF) that hold a character of another code than the
// standard one, each with those characters' places and codes, and the lines of the same texts (with
// no codes), so that lines of one text take their codes in their order.
struct Cp932_Line {
    std::wstring text;
    std::vector<std::pair<uint32_t, uint16_t>> codes;  // character index in the line -> its code
};
using Cp932_Lines = std::vector<Cp932_Line>;
// The lines of `text` (read with `codes`, from Cp932_Codes_Of of its bytes) that keep codes.
Cp932_Lines Cp932_Lines_Of(std::wstring_view text, const Cp932_Codes& codes);
// The codes for Encode_Enc to write `text`, a later form of the text the lines were read from, with:
// a line that stands as it was read (its text unchanged, taken in order) keeps every code; a line
// edited keeps the codes of the characters before and behind the edit (the part it shares with its
// line as read, at its start and at its end); any other character takes the standard code.
Cp932_Codes Cp932_Codes_For(std::wstring_view text, const Cp932_Lines& lines);
std::wstring Decode_Enc(std::string_view bytes, Text_Enc enc);
// `codes` (CP932 only): the codes the text's file used, from Cp932_Codes_Of.
std::string Encode_Enc(std::wstring_view text, Text_Enc enc, const Cp932_Codes* codes = nullptr);
const wchar_t* Enc_Name(Text_Enc enc);  // "CP932", "UTF-8", "UTF-8 with byte-order mark"

// The same conversions for whole files (module texts, the per-project file): results equal to
// To_Cp932, From_Cp932 and Decode_Enc, written in place with ASCII runs copied eight bytes at a time.
std::string To_Cp932_Bulk(std::wstring_view s);
// To_Cp932_Bulk added to the end of `out`, for a file written piece by piece; true when every
// character of `s` was ASCII.
bool To_Cp932_Append(std::string& out, std::wstring_view s);
std::wstring From_Cp932_Bulk(std::string_view bytes);
// From_Cp932_Bulk into `out` (replacing what it held), so that one buffer serves line after line.
void From_Cp932_Into(std::wstring& out, std::string_view bytes);
std::wstring Decode_Enc_Bulk(std::string_view bytes, Text_Enc enc);
// Decode_Enc_Bulk into `out` (replacing what it held), so that one buffer serves file after file.
// With `codes`, what Cp932_Codes_Of gives for the bytes is put there in the same pass (empty for UTF-8).
void Decode_Enc_Into(std::wstring& out, std::string_view bytes, Text_Enc enc, Cp932_Codes* codes = nullptr);

// Narrows eight characters to eight bytes when all of them are ASCII; false, writing nothing, when not.
inline bool Narrow_Ascii_8(const wchar_t* s, char* out) {
#if VB_SIMD(SSE2)
    static_assert(sizeof(wchar_t) == 4);
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4));
    const __m128i high = _mm_and_si128(_mm_or_si128(a, b), _mm_set1_epi32(~0x7F));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(high, _mm_setzero_si128())) != 0xFFFF) return false;
    const __m128i w16 = _mm_packs_epi32(a, b);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(w16, w16));
#else
    for (int k = 0; k < 8; ++k)
        if (static_cast<uint32_t>(s[k]) >= 0x80) return false;
    for (int k = 0; k < 8; ++k) out[k] = static_cast<char>(s[k]);
#endif
    return true;
}

}  // namespace vb
