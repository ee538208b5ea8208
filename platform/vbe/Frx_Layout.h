// How a form's streams are laid out, as the .frx reader finds them: shared by the reader and the
// writer (Frx_Writer.cpp), which re-encodes a site in place of the bytes the reader located.
#pragma once
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbe/Frx_Reader.h"

namespace vbe::frx {

inline constexpr size_t k_None_At = static_cast<size_t>(-1);
inline constexpr size_t k_Header = 24;  // the .frx header in front of the compound file

// Blocks and strings are padded to 4 bytes.
constexpr size_t Pad4(size_t n) { return (n + 3) / 4 * 4; }

// One field of a data block: its bit in the property mask and its size in bytes. A data block
// holds the fields whose bits are set, in this order, each aligned to its size from the block's
// start, the block padded to 4.
struct Field {
    int bit;
    size_t size;
};

// A data block's fields, and the size of the mask in front of it (at offset 4, after the version
// and the byte count of the block and its extra block).
struct Field_Table {
    size_t mask_bytes;
    const Field* fields;
    size_t count;
};

inline constexpr Field k_Form_Fields[] = {{1, 4},  {2, 4},  {3, 4},  {6, 4},  {7, 1},  {8, 1},  {9, 1},
                                          {13, 4}, {15, 2}, {16, 1}, {17, 1}, {18, 4}, {19, 4}, {20, 2},
                                          {21, 2}, {22, 4}, {23, 1}, {25, 1}, {26, 4}, {27, 4}};
inline constexpr Field k_Label_Fields[] = {{0, 4}, {1, 4}, {2, 4},  {3, 4},  {4, 4},  {6, 1},
                                           {7, 4}, {8, 2}, {9, 2}, {10, 2}, {11, 2}, {12, 2}};
inline constexpr Field k_Button_Fields[] = {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {6, 1}, {7, 2}, {8, 2}, {10, 2}};
inline constexpr Field k_Morph_Fields[] = {{0, 4},  {1, 4},  {2, 4},  {3, 4},  {4, 1},  {5, 1},  {6, 1},  {7, 1},
                                           {9, 2},  {10, 4}, {11, 2}, {12, 2}, {13, 2}, {14, 2}, {15, 2}, {16, 1},
                                           {17, 1}, {18, 1}, {20, 1}, {21, 1}, {22, 4}, {23, 4}, {24, 4}, {25, 4},
                                           {26, 4}, {27, 2}, {28, 2}, {29, 2}, {32, 4}};
// Text properties: the face name's count, the effects, the height in twips, the character set,
// pitch and family, paragraph alignment and weight; the face name follows in the extra block.
inline constexpr Field k_Text_Props_Fields[] = {{0, 4}, {1, 4}, {2, 4}, {4, 1}, {5, 1}, {6, 1}, {7, 2}};
inline constexpr Field_Table k_Form_Table{4, k_Form_Fields, std::size(k_Form_Fields)};
inline constexpr Field_Table k_Text_Props_Table{4, k_Text_Props_Fields, std::size(k_Text_Props_Fields)};
inline constexpr Field_Table k_Label_Table{4, k_Label_Fields, std::size(k_Label_Fields)};
inline constexpr Field_Table k_Button_Table{4, k_Button_Fields, std::size(k_Button_Fields)};
inline constexpr Field_Table k_Morph_Table{8, k_Morph_Fields, std::size(k_Morph_Fields)};

// Where a string field is: its count (with the "compressed" flag) in the data block, its
// characters in the extra block and the bytes they take there, padding included.
struct Text_Pos {
    size_t count_at = k_None_At, at = k_None_At, bytes = 0;
};

// One site of a form stream: a control's name, id, position, TabIndex, flags and class.
struct Site {
    std::wstring name, tag, tip, source;  // Name, Tag, ControlTipText, ControlSource
    long id = 0;
    uint32_t flags = 0x33;  // TabStop, Visible, Streamed, AutoSize
    uint32_t object_size = 0;
    long tab_index = 0;
    long help_context = 0;
    uint32_t cls = 0x7FFF;
    long left = 0, top = 0;
    uint32_t mask = 0;        // which fields the site holds
    size_t at = 0, end = 0;  // its bytes in the stream
};

// A form, frame, multi-page or page: the "f" stream of its storage.
struct Form_Stream {
    bool has_font = false;  // its own font (a form's, a frame's)
    Frx_Font font;
    size_t font_at = k_None_At, font_end = k_None_At;  // the font's record, after its class GUID
    bool std_font = false;                             // a standard font (else text properties)
    std::wstring caption;
    bool has_caption = false;
    Text_Pos caption_pos;
    bool enabled = true;               // bit 2 of its flags
    size_t flags_at = k_None_At;       // where the stream holds its flags
    long width = 4000, height = 3000;  // displayed size
    size_t size_at = k_None_At;        // where the stream holds it
    std::vector<std::wstring> classes;  // class ids of the class table
    std::vector<Site> sites;
    size_t sites_at = 0, sites_end = 0;  // the site count and byte count, and the end of the last site
};

// What a streamed control's own data gives: its size and texts.
struct Object_Data {
    long width = 0, height = 0;
    size_t size_at = k_None_At;  // where the data holds the size
    bool has_caption = false, has_text = false, enabled = true;
    std::wstring caption, text;
    Text_Pos caption_pos, text_pos;  // where the data holds them
    size_t flags_at = k_None_At;     // the flags that hold Enabled (its bit 1)
    std::vector<std::wstring> items;  // the tabs of a tab strip
    std::vector<Text_Pos> item_pos;   // where each is (its count stands in front of it)
    size_t items_bytes_at = k_None_At;  // the field that counts their bytes
    bool items_count_chars = false;     // a wide tab's count is its characters, not its bytes
    bool has_font = false;              // its text properties, after its data block
    Frx_Font font;
    size_t font_at = k_None_At, font_end = k_None_At;  // where they are
};

bool Read_Form_Stream(std::string_view data, Form_Stream& out, std::wstring& why);
// The type of a site's class: a number of the forms library or an index into the class table.
std::wstring Type_Of(uint32_t cls, const Form_Stream& form, uint32_t display_style);
// Reads a streamed control's data; `type` decides its layout ("MorphData": a control that takes its
// kind from its display style, given back in `display_style`). An unknown layout gives nothing.
Object_Data Read_Object(std::string_view data, const std::wstring& type, uint32_t& display_style);

// The storage a container with the site id `id` keeps its contents in: "i05", "i12".
std::wstring Storage_Name(long id);

}  // namespace vbe::frx
