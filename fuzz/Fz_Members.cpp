// The variables window's member lists read from any module text. Input: one byte (odd: an Enum, even:
// a Type), the block's name, NUL, the module's code (UTF-8). Only an Enum value past the 32-bit range
// may raise (overflow); the header comes first with the wanted name, every row's first line lies in the
// module at or after the previous row's (a line of statements, `Type T: a As Long: End Type`, gives
// several rows), and a member's name starts with neither a blank nor the mark of a comment or of a
// conditional-compilation line.
#include <algorithm>

#include "analysis/Mod_Ref.h"
#include "fuzz/Fuzz.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Str.h"
#include "variables/Frm_Value.h"

namespace qf {

void Fz_Members(std::string_view data) {
    if (data.empty()) return;
    const bool enm = (static_cast<unsigned char>(data[0]) & 1) != 0;
    auto parts = Split_Nul(data.substr(1), 2);
    const std::wstring name = vb::From_Utf8(parts[0]).substr(0, 100);
    std::wstring text = parts.size() > 1 ? vb::From_Utf8(parts[1]) : L"";
    text = vb::Replace(vb::Replace(text, L"\r\n", L"\n"), L"\r", L"\n");
    const std::vector<std::wstring> lines = vb::Split(text, L"\n");
    const long count = static_cast<long>(lines.size());
    std::vector<Frm_Value_Lst::Mem_Row> rows;
    Expect_Err([&] { rows = Frm_Value_Lst::Scn_Mem_Blk(count, [&](long l) { return lines[l - 1]; }, enm, name); },
               {6});
    if (rows.empty()) return;
    Check(rows[0].name == name, "the header is not the wanted block: " + Show(rows[0].name));
    long last = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Frm_Value_Lst::Mem_Row& r = rows[i];
        Check(r.line >= std::max(last, 1L) && r.line <= count,
              "a row's line is out of order or outside the module: " + std::to_string(r.line));
        last = r.line;
        if (i == 0) continue;
        // A Type member's name is what stands before its "(": invalid code may put blanks inside it.
        Check(!r.name.empty() && r.name[0] != L' ', "a member name is empty or starts with a blank: " + Show(r.name));
        Check(r.name[0] != L'#' && r.name[0] != L'\'', "a member from a directive or comment: " + Show(r.name));
    }
}

}  // namespace qf
