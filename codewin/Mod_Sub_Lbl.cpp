// Line labels: the statement helper the analysis readers use.
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main.h"
#include "runtime/Vb_Num.h"

namespace Mod_Sub {

void Del_Label(std::wstring& statement) try {
    size_t p = statement.find(L':');
    bool colon = p != std::wstring::npos;
    if (!colon) p = statement.find(L' ');
    if (p == std::wstring::npos || p == 0) return;
    if (!vb::IsNumeric(std::wstring_view(statement).substr(0, p))) return;
    // "10: x" loses the label, its ":" and the blank after it; "10 x" the label and its blank.
    size_t from = colon ? p + 2 : p + 1;
    statement.erase(0, std::min(from, statement.size()));
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Del_Label");
}

}  // namespace Mod_Sub
