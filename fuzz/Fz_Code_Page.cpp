// The whole-file conversions against the character-by-character ones: any bytes, read as CP932 or
// UTF-8, give the same text both ways; the text, written as CP932, gives the same bytes both ways.
// Module text keeps every byte: read and written again in its encoding (CP932 with the file's own
// codes for characters that have two), any bytes come back as they were; the codes gathered while
// decoding are those gathered apart, and held line by line they give the same bytes. UTF-8 written
// as a whole is each character's UTF-8 in turn.
#include <algorithm>

#include "fuzz/Fuzz.h"
#include "runtime/Code_Page.h"

namespace qf {

void Fz_Code_Page(std::string_view data) {
    Check(vb::From_Cp932_Bulk(data) == vb::From_Cp932(data), "CP932 decoded as a whole differs");
    for (vb::Text_Enc enc : {vb::Text_Enc::Cp932, vb::Text_Enc::Utf8, vb::Text_Enc::Utf8_Bom})
        Check(vb::Decode_Enc_Bulk(data, enc) == vb::Decode_Enc(data, enc),
              std::string("decoded as a whole differs in ") + vb::To_Utf8(vb::Enc_Name(enc)));
    const vb::Text_Enc own = vb::Detect_Text_Enc(data, vb::Text_Enc::Cp932);
    const vb::Cp932_Codes codes = own == vb::Text_Enc::Cp932 ? vb::Cp932_Codes_Of(data) : vb::Cp932_Codes{};
    Check(vb::Encode_Enc(vb::Decode_Enc(data, own), own, &codes) == data,
          std::string("bytes lost when read and written in ") + vb::To_Utf8(vb::Enc_Name(own)));
    // Held line by line, the codes give the same bytes for the text unchanged.
    const std::wstring text0 = vb::Decode_Enc(data, own);
    const vb::Cp932_Codes by_line = vb::Cp932_Codes_For(text0, vb::Cp932_Lines_Of(text0, codes));
    Check(vb::Encode_Enc(text0, own, &by_line) == data, "bytes lost when the codes are held line by line");
    std::wstring read;
    vb::Cp932_Codes gathered;
    vb::Decode_Enc_Into(read, data, own, &gathered);
    Check(read == vb::Decode_Enc(data, own) && gathered.by_char == codes.by_char,
          "decoding with the codes gathered differs from decoding and gathering apart");
    for (const std::wstring& text : {vb::From_Cp932(data), vb::From_Utf8(data), text0}) {
        std::string cp932;
        const bool ascii = vb::To_Cp932_Append(cp932, text);
        Check(cp932 == vb::To_Cp932(text), "CP932 encoded as a whole differs: " + Show(text));
        Check(ascii == std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0 && c < 0x80; }),
              "CP932 appending tells ASCII wrongly: " + Show(text));
        // UTF-8 is written a piece at a time with ASCII runs at once: the same as each character alone.
        std::string one_by_one;
        for (wchar_t c : text) one_by_one += vb::To_Utf8(std::wstring_view(&c, 1));
        Check(vb::To_Utf8(text) == one_by_one, "UTF-8 encoded as a whole differs: " + Show(text));
    }
}

}  // namespace qf
