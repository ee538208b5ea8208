// Reading VBA code the way the editor does: procedure boundaries, names, and the search of Find.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/vbe/Code_Lines.h"
#include "platform/vbe/Vbe_Types.h"

namespace vbe {

struct Scan_Proc {
    uint32_t name_at = 0, name_len = 0;  // the name's place in Scan_Result::names
    vbext_ProcKind kind = vbext_pk_Proc;
    long start = 0, body = 0, count = 0;
};
struct Scan_Result {
    long decl_lines = 0;
    std::vector<Scan_Proc> procs;
    std::wstring names;  // the procedures' names back to back: one allocation a module
    std::wstring_view Name(const Scan_Proc& p) const { return {names.data() + p.name_at, p.name_len}; }
};
// The declarations part and the procedure ranges of a module (see CodeModule for the rules).
Scan_Result Scan_Procs(const Code_Lines& lines);

// A procedure header in a logical line (continuations joined): "Public Static Function Foo(...)".
bool Parse_Header(std::wstring_view text, std::wstring& name, vbext_ProcKind& kind);
// The members a statement of the declarations part declares, as views of `text` (one logical line,
// its continuations joined): the variables of "Public A As Long, B() As String" (WithEvents ones too,
// after Public, Private, Dim, Global or Static) and the event of "Event Changed(...)"; a bracketed
// name without its brackets, an empty one where a name is missing ("Public  As Long", typed away).
// Empty for any other statement.
std::vector<std::wstring_view> Declared_Names(std::wstring_view text);
// "End Sub", "End Function", "End Property" (followed by nothing, a blank, ":" or "'").
bool Is_Proc_End(std::wstring_view text);

// A physical line that neither continues on the next line nor is a procedure header or End line:
// below the first header such a line leaves the procedure table as it is.
bool Is_Plain_Line(std::wstring_view line);
// Whether a physical line ends in " _" (blanks after it allowed) and so continues on the next.
bool Continues(std::wstring_view line);

// Writes the language's keywords in a physical line in their proper case ("end if" -> "End If"), as the
// editor shows a line once it has read it: not inside strings and comments, not a member after "." or
// "!", not a named argument before ":=". `comment` says whether the line goes on with a comment of the
// line above (" _" at a comment's end) and is set to whether the next line does. Returns whether the
// line changed; only the case of letters ever changes. With `read`, the line as it was is put there
// when it changes.
bool Keyword_Case(std::wstring& line, bool& comment, std::wstring* read = nullptr);
// The same on a line held elsewhere (the characters are rewritten in place).
bool Keyword_Case(std::span<wchar_t> line, bool& comment, std::wstring* read = nullptr);
// Keyword_Case over every line of a module in order, as the editor reads a module it loads: gives the
// lines that changed (1-based) with their text as it was.
std::vector<std::pair<long, std::wstring>> Keyword_Case_Lines(Code_Lines& lines);
// Whether line `line` (1-based) goes on with a comment of the lines above it.
bool In_Comment(const Code_Lines& lines, long line);

// Identifiers compare without regard to the case of ASCII letters.
bool Same_Name(std::wstring_view a, std::wstring_view b);
// The key under which two names are the same name: Same_Name(a, b) == (Name_Key(a) == Name_Key(b)).
std::wstring Name_Key(std::wstring_view name);

struct Find_Hit {
    long pos = 0, len = 0;  // 0-based character position and length
};
// Searches text[from, to) for the target as CodeModule::Find does.
bool Find_In_Line(std::wstring_view text, std::wstring_view target, long from, long to, bool whole_word,
                  bool match_case, bool pattern, Find_Hit& hit);

}  // namespace vbe
