// Definition queries: type-suffix characters and the masking of string literals.
#include "analysis/Mod_Ref.h"
#include "core/Mod_Main_Err.h"
#include "runtime/Code_Page.h"

namespace Mod_Ref {

std::wstring Rev_Pic_Val(std::wstring& name) try {
    if (name.size() <= 1) return {};
    const wchar_t* type = nullptr;
    switch (name.back()) {
        case L'%': type = L"Integer"; break;
        case L'&': type = L"Long"; break;
        case L'@': type = L"Currency"; break;
        case L'!': type = L"Single"; break;
        case L'#': type = L"Double"; break;
        case L'$': type = L"String"; break;
        default: return {};
    }
    name.pop_back();
    return type;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Rev_Pic_Val");
}

void Rev_Cst_Val(std::wstring& text) { Rev_Cst_Val(text, text.find(L'"')); }

void Rev_Cst_Val(std::wstring& text, size_t open) try {
    // From each opening quote to its closing one (or the end); the text between is masked as it is
    // read, up to the closing quote.
    const size_t size = text.size();
    while (open < size) {
        size_t i = open + 1;
        for (; i < size && text[i] != L'"'; ++i) {
            wchar_t& ch = text[i];
            // ASCII is one byte in the code page; only other characters need the table.
            ch = static_cast<unsigned long>(ch) < 0x80 || vb::Len_Cp932(ch) == 1 ? L'?' : L'？';
        }
        if (i >= size) break;
        open = text.find(L'"', i + 1);
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Rev_Cst_Val");
}

}  // namespace Mod_Ref
