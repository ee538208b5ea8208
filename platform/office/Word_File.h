// Word-processing documents as files: the Office Open XML package (WordprocessingML, transitional)
// that the common word processors read and write. A package is read into a document's content and
// written back from it; what the model does not use (properties, headers, footers, numbering,
// theme, fonts ...) is carried through unchanged. Writing is deterministic: a fixed part order, zip
// times and document dates from the virtual clock, so equal documents give equal bytes.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/office/Word_Story.h"

namespace office::word {

// What a document's file holds.
struct Doc_Content {
    Story Body;
    std::vector<Style> Styles;
    Page_Values Doc_Page = Default_Page();
    std::wstring Settings_Extra;
    std::wstring Styles_Extra;
    std::map<std::wstring, std::vector<uint8_t>> Other_Parts;
};

// The package's bytes. Pictures without bytes of their own are written as PNG from their pixels.
std::string Write_Docx(const Doc_Content& c);
// Reads a package; any bytes are safe. Raises Err_Bad_File when they are not a zip of a
// word-processing document, or when they unpack to more than Unpacked_Limit of their size (a
// package built to exhaust the reader): the bytes unpacked, and the positions, runs and cells read,
// each stay within that limit.
Doc_Content Read_Docx(std::string_view bytes);
size_t Unpacked_Limit(size_t package_bytes);

// A zip of the parts in the order given, each dated `when` (seconds since 1970), compressed.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& parts, long long when);

// PNG through libpng: pixels (0x00BBGGRR) to bytes and back; an empty bitmap when they are no PNG.
std::string Png_Of(const forms::Bitmap& b);
forms::Bitmap Pixels_Of_Png(std::string_view bytes);

}  // namespace office::word
