// Statement text and comments: the trailing-comment cut and the description rules.
#include <algorithm>
#include <array>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"
#include "core/Mod_Main.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Str.h"

namespace Mod_Ref {

namespace {

// Removes the blanks at both ends of t, keeping its storage.
void Trim_In_Place(std::wstring& t) {
    const size_t b = t.find_last_not_of(L' ');
    if (b == std::wstring::npos) {
        t.clear();
        return;
    }
    if (b + 1 < t.size()) t.resize(b + 1);
    if (t[0] == L' ') t.erase(0, t.find_first_not_of(L' '));
}

}  // namespace

bool Sep_Comment() try {
    MRf_CmtTxt.clear();
    const std::wstring& s = MRf_StmTxt;
    size_t first = s.find_first_not_of(L' ');
    if (first != std::wstring::npos && s[first] == L'\'') return false;  // whole-line comment

    // Most statements hold no apostrophe; the quotes are counted only when one comes before the
    // first apostrophe, which may then lie inside a string.
    size_t cut = s.find(L'\'');
    if (cut != std::wstring::npos && std::wstring_view(s).substr(0, cut).find(L'"') != std::wstring_view::npos) {
        cut = std::wstring::npos;
        bool even = true;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == L'"') {
                even = !even;
            } else if (s[i] == L'\'' && even) {
                cut = i;
                break;
            }
        }
    }
    if (cut == std::wstring::npos) {
        Trim_In_Place(MRf_StmTxt);
        return false;
    }
    MRf_CmtTxt.assign(s, cut);
    MRf_StmTxt.resize(cut);
    Trim_In_Place(MRf_StmTxt);
    return true;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Sep_Comment Sentence=(" + MRf_StmTxt + L")");
}

std::wstring Rev_CTx_Fmt(const std::wstring& text) try {
    // The decoration characters the comment holds, folded: each removes every character that
    // equals it as text. The first 12 characters of the setting count, up to a blank.
    std::array<wchar_t, 12> keys;
    size_t n = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        const wchar_t ch = Int::Cfg_DelCH_At(i);
        if (ch == L' ') break;
        if (ch != L'\'' && text.find(ch) != std::wstring::npos) keys[n++] = Int::Fold_Chr(ch);
    }
    std::wstring t;
    if (n > 0 && std::any_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0xFF61 && c <= 0xFF9F; })) {
        // A half-width kana may join the voiced mark after it: one decoration character at a time.
        t = text;
        std::erase(t, L'\'');
        for (size_t i = 0; i < keys.size() && !t.empty(); ++i) {
            const wchar_t ch = Int::Cfg_DelCH_At(i);
            if (ch == L' ') break;
            if (t.find(ch) != std::wstring::npos) Int::Del_Chr_Txt(t, ch);
        }
    } else if (n == 0) {
        t = text;
        std::erase(t, L'\'');
    } else {
        // Every other character folds alone: one sweep drops the apostrophes and the decoration.
        t = text;
        wchar_t* out = t.data();
        for (wchar_t c : text) {
            if (c == L'\'') continue;
            const wchar_t f = Int::Fold_Chr(c);
            bool drop = false;
            for (size_t k = 0; k < n && !drop; ++k) drop = keys[k] == f;
            if (!drop) *out++ = c;
        }
        t.resize(static_cast<size_t>(out - t.data()));
    }
    Trim_In_Place(t);
    return t;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Rev_CTx_Fmt");
}

namespace {

// One set of description state: the module's or the current member's.
struct Dsc_Set {
    std::wstring& dsc;
    bool& fix;
    std::wstring& pnd;
    std::wstring& key;
    const std::wstring& keyTxt;
    const std::vector<std::wstring>& keyLst;
};

void Get_CTx(Dsc_Set d) {
    std::wstring t = Rev_CTx_Fmt(MRf_StmTxt);
    if (t.empty()) return;
    if (d.pnd.empty()) {
        d.pnd = t;
        d.key.clear();
    }
    if (!d.dsc.empty()) {
        d.dsc += t;
        d.fix = true;
    } else if (!d.keyTxt.empty()) {
        for (const std::wstring& k : d.keyLst) {
            // The description must begin with the keyword, as text.
            if (k.empty() || vb::Match_Txt_At(t, 0, vb::Fold_Txt(k)) == std::wstring::npos) continue;
            d.key = k;
            d.dsc = t;
            d.fix = vb::Len(t) != vb::Len(k);  // a keyword alone opens the description
            break;
        }
    } else {
        d.dsc = t;
        d.fix = true;
    }
    if (d.fix && !d.key.empty() && Int::Cfg_WrdCD())
        d.dsc = vb::Trim(vb::Replace(d.dsc, d.key, L"", 1, 1, vb::vbTextCompare));
}

}  // namespace

void Get_Mdl_CTx() try {
    Get_CTx({MRf_MdlDsc, MRf_MDsFix, MRf_MDsPnd, MRf_DscKey[0], MRf_MdlKey, MRf_MdlKeyLst});
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Get_Mdl_CTx Sentence=(" + MRf_StmTxt + L")");
}

void Get_Mem_CTx() try {
    Get_CTx({MRf_MemDsc, MRf_PDsFix, MRf_PDsPnd, MRf_DscKey[1], MRf_MemKey, MRf_MemKeyLst});
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Get_Mem_CTx");
}

}  // namespace Mod_Ref
