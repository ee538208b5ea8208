// The controls of a user form, read from its .frx: a small header, then an OLE compound file in
// which the form's stream "f" lists a site per control (name, id, position, TabIndex, flags, class)
// and the stream "o" holds the streamed controls' own data (size, caption, text) one after the
// other. A frame, a multi-page and each of its pages keep their contents in a storage "i<id>" of
// their own, laid out the same way.
//
// Positions and sizes are stored in HIMETRIC (1/100 mm) and given here in points, to the nearest
// 0.05 pt. Whatever the bytes, reading never reads outside them and stops after a bounded amount
// of work; a file that cannot be followed gives false and the reason.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vbe {

// A control's font as the file holds it.
struct Frx_Font {
    std::wstring name;
    double size = 0;  // points
    bool bold = false, italic = false, underline = false, strikethrough = false;
};

struct Frx_Control {
    std::wstring name;
    std::wstring type_name;  // "CommandButton", "Frame", "Page" ...; another control: its class id "{...}"
    long id = 0;
    double left = 0, top = 0, width = 0, height = 0;  // points
    long tab_index = 0;
    bool tab_stop = true, visible = true, enabled = true;
    bool has_caption = false, has_text = false;  // whether the control has the property at all
    std::wstring caption, text, tag;
    int parent = -1;  // index of the frame or page that holds it; -1: the form
    long help_context_id = 0;
    std::wstring tip_text, control_source;  // ControlTipText, ControlSource
    bool has_font = false;  // whether the file gave its font
    Frx_Font font;
    // Where the file holds it: the storage of its container ("" the form's own, "i05/i07" a page
    // of a multi-page) and its place among that storage's sites.
    std::wstring storage;
    size_t site = 0;
};

// Appends the form's controls, containers before what they hold. False with `why` set when the
// bytes are no form this reader can follow (then `out` is left empty). `work`, when given, receives
// the bytes copied out of the compound file: at most twice the input and some 128 KB.
bool Read_Frx(std::string_view bytes, std::vector<Frx_Control>& out, std::wstring& why, uint64_t* work = nullptr);

// HIMETRIC to points as the reader gives them.
double Himetric_To_Points(long himetric);

}  // namespace vbe
