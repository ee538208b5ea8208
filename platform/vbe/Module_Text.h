// The export format of a component: what the editor hides and what it shows.
//
// Above the code stand the export headers: a "VERSION" line, a "BEGIN ... END" block (class
// modules) or "Begin {guid} Name ... End" with nested Begin/End and BeginProperty/EndProperty
// blocks (forms), then the module's "Attribute" lines. The editor hides all of them, and also the
// Attribute lines further down (procedure attributes), so line 1 of the code pane is the first line
// after the headers.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbe/Code_Module.h"
#include "platform/vbe/Vbe_Types.h"

namespace vbe {

// The part of a module file a line belongs to: the export headers, the code shown, or a hidden
// attribute line among the code.
enum class Line_Part : char { Head, Code, Hidden };

// How the lines of a file ended (CR LF, LF, CR), so that saving writes each line's end again and a
// file kept in version control shows only the lines that changed.
struct Line_Ends {
    enum Kind : char { Crlf, Lf, Cr };
    Kind usual = Crlf;  // the most common end (CR LF on a tie): every line's when `each` is empty, and new lines'
    // Only for a file that mixes ends: each line's text digest, its end and its part, in file order (the
    // last line's end stands there even when the file had no final line break).
    struct Line {
        uint64_t digest;
        Kind end;
        Line_Part part = Line_Part::Code;
    };
    std::vector<Line> each;
};

struct Module_Text {
    std::vector<std::wstring> head;
    Code_Lines code;  // spans of the file's own text
    std::vector<CodeModule::Hidden_Line> hidden;
    bool final_newline = true;
    std::wstring name;     // from Attribute VB_Name ("" when the file has none)
    long name_line = 0;    // the file's line (1-based) of Attribute VB_Name, 0 without one (its value may be empty)
    std::wstring vb_base;  // from Attribute VB_Base ("" when none)
    bool predeclared = false;    // Attribute VB_PredeclaredId = True
    bool document_head = false;  // VB_TemplateDerived or VB_Customizable: written by a document module
    Line_Ends ends;
};

struct Text_Error {
    long line = 0;  // 1-based line of the file
    std::wstring what;
};

// Splits text (any of CR LF, LF, CR) into lines; final_newline tells whether it ended with one.
// `ends`, when given, gets each line's end (the last line's is CR LF when there was none).
std::vector<std::wstring> Split_Text_Lines(std::wstring_view text, bool& final_newline,
                                           std::vector<Line_Ends::Kind>* ends = nullptr);
// The same as spans of the text, without copying.
std::vector<Code_Lines::Span> Split_Text_Spans(std::wstring_view text, bool& final_newline,
                                               std::vector<Line_Ends::Kind>* ends = nullptr);

// Splits an exported module. Blank lines above the headers stay with them. False with `err` set
// when the headers are malformed (two Attribute VB_Name lines that give two names among them); a
// file without Attribute VB_Name is no error here (its name is left empty for the caller to give). The code keeps `text` as its lines' buffer.
bool Parse_Module_Text(std::wstring text, Module_Text& out, Text_Error& err);

// The export text again: headers (VB_Name set to `name`; a line that names it already stays as it
// was written), code with its hidden lines, CR LF.
std::wstring Compose_Module_Text(const std::vector<std::wstring>& head, const std::vector<std::wstring>& code,
                                 const std::vector<CodeModule::Hidden_Line>& hidden, bool final_newline,
                                 std::wstring_view name);
// The same as lines, without their ends; `parts`, when given, gets each line's part.
std::vector<std::wstring> Compose_Module_Lines(const std::vector<std::wstring>& head, const std::vector<std::wstring>& code,
                                               const std::vector<CodeModule::Hidden_Line>& hidden, std::wstring_view name,
                                               std::vector<Line_Part>* parts = nullptr);
// Joins lines (each of the part `parts` gives) with the ends a file had: a line that the file held
// keeps its own end, other lines take the file's usual end. The file's lines are found again in
// order within each part on its own (headers among headers, code among code, hidden lines among
// hidden lines), so that a hidden line placed again below its member never takes the place of a
// code line it passed. An empty line that would end in LF right after a lone CR ends in CR LF
// instead: the two breaks would read as one.
std::wstring Join_Lines(const std::vector<std::wstring>& lines, const std::vector<Line_Part>& parts, const Line_Ends& ends,
                        bool final_newline);

// Default headers of a new component of the type.
std::vector<std::wstring> Default_Head(vbext_ComponentType type, std::wstring_view name);

// The file extension of a component type: "bas", "cls", "frm".
std::wstring Export_Extension(vbext_ComponentType type);

}  // namespace vbe
