// Conversions at the edges. "ANSI" is code page 932 (CP932, the Windows Japanese code page, not
// SHIFT_JIS); the settings image is UTF-16LE; terminal and log output is UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace vb {

// Characters CP932 cannot hold become "?" (0x3F), as the editor writes them.
std::string To_Cp932(std::wstring_view s);
std::wstring From_Cp932(std::string_view bytes);
// Byte length of the text in CP932 (LenB of StrConv(s, vbFromUnicode)).
long Len_Cp932(std::wstring_view s);
// Byte length of one character in CP932: 1 or 2.
int Len_Cp932(wchar_t ch);

// Character column <-> CP932 byte column, both 1-based, as the editor's selection reports them.
// Cnv_Chr_Byt(line, c): byte column of character c (c past the end counts one byte per missing char).
// Cnv_Byt_Chr(line, b): character column holding byte b (the second byte of a double-byte character
// maps to that character).
long Cnv_Chr_Byt(std::wstring_view line, long chr_col);
long Cnv_Byt_Chr(std::wstring_view line, long byt_col);

std::string To_Utf8(std::wstring_view s);
std::wstring From_Utf8(std::string_view bytes);  // invalid sequences become U+FFFD; a BOM is dropped
std::string To_Utf16le(std::wstring_view s);
std::wstring From_Utf16le(std::string_view bytes);

// Decodes an exported module or text file: UTF-8 (with or without BOM) when the bytes are valid
// UTF-8 and not plain ASCII-compatible CP932, else CP932.
std::wstring Decode_Text(std::string_view bytes);
bool Is_Valid_Utf8(std::string_view bytes);

}  // namespace vb
