// Statement text and comments: the trailing-comment cut and the description rules.
#include <algorithm>
#include <array>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"
#include "core/Mod_Main.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_State.h"
#include "runtime/Vb_Str.h"

namespace Mod_Ref {

namespace {

// Trim_In_Place for a text with a blank at one end at least.
void Trim_Ends(std::wstring& t) {
    const size_t b = t.find_last_not_of(L' ');
    if (b == std::wstring::npos) {
        t.clear();
        return;
    }
    if (b + 1 < t.size()) t.resize(b + 1);
    if (t[0] == L' ') t.erase(0, t.find_first_not_of(L' '));
}

// Removes the blanks at both ends of t, keeping its storage. Most texts have no blank to lose, so
// that test is made where the call is.
inline void Trim_In_Place(std::wstring& t) {
    if (!t.empty() && (t.front() == L' ' || t.back() == L' ')) Trim_Ends(t);
}

// t becomes text without its apostrophes: the runs between them are copied whole.
void Cpy_No_Apostrophe(std::wstring_view text, std::wstring& t) {
    t.clear();
    for (size_t from = 0; from < text.size();) {
        const size_t q = std::min(text.find(L'\'', from), text.size());
        t.append(text.substr(from, q - from));
        from = q + 1;
    }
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

void Rev_CTx_Fmt(const std::wstring& text, std::wstring& t) try {
    // The decoration characters the comment holds, folded: each removes every character that
    // equals it as text. The first 12 characters of the setting count, up to a blank.
    std::array<wchar_t, 12> keys;
    size_t n = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        const wchar_t ch = Int::Cfg_DelCH_At(i);
        if (ch == L' ') break;
        if (ch != L'\'' && text.find(ch) != std::wstring::npos) keys[n++] = Int::Fold_Chr(ch);
    }
    if (n > 0 && std::any_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0xFF61 && c <= 0xFF9F; })) {
        // A half-width kana may join the voiced mark after it: one decoration character at a time.
        Cpy_No_Apostrophe(text, t);
        for (size_t i = 0; i < keys.size() && !t.empty(); ++i) {
            const wchar_t ch = Int::Cfg_DelCH_At(i);
            if (ch == L' ') break;
            if (t.find(ch) != std::wstring::npos) Int::Del_Chr_Txt(t, ch);
        }
    } else if (n == 0) {
        Cpy_No_Apostrophe(text, t);
    } else {
        // Every other character folds alone: one sweep drops the apostrophes and the decoration.
        // An ASCII character folds to its lower case, so which of them go is known beforehand.
        std::array<bool, 128> drop_ascii{};
        drop_ascii[L'\''] = true;
        for (size_t k = 0; k < n; ++k) {
            const wchar_t f = keys[k];
            if (f < 0 || f >= 0x80 || (f >= L'A' && f <= L'Z')) continue;
            drop_ascii[static_cast<size_t>(f)] = true;
            if (f >= L'a' && f <= L'z') drop_ascii[static_cast<size_t>(f - 32)] = true;
        }
        t = text;
        wchar_t* out = t.data();
        for (wchar_t c : text) {
            if (c >= 0 && c < 0x80) {
                if (!drop_ascii[static_cast<size_t>(c)]) *out++ = c;
                continue;
            }
            const wchar_t f = Int::Fold_Chr(c);
            bool drop = false;
            for (size_t k = 0; k < n && !drop; ++k) drop = keys[k] == f;
            if (!drop) *out++ = c;
        }
        t.resize(static_cast<size_t>(out - t.data()));
    }
    Trim_In_Place(t);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Rev_CTx_Fmt");
}

std::wstring Rev_CTx_Fmt(const std::wstring& text) {
    std::wstring t;
    Rev_CTx_Fmt(text, t);
    return t;
}

namespace {

// A keyword list folded for the text search, made again only when the list changes.
struct Key_Fld {
    std::vector<std::wstring> src, folded;
};

struct Cmt_State {
    Key_Fld mdl, mem;  // the module's and the members' description keywords
    std::wstring ctx;  // the cleaned comment, its storage kept from one comment to the next
};
Cmt_State g;

void Rst_Cmt_Sta() { g = Cmt_State{}; }
vb::State_Reset reg_(L"Mod_Ref_Cmt", &Rst_Cmt_Sta);

const std::vector<std::wstring>& Folded(Key_Fld& f, const std::vector<std::wstring>& keys) {
    if (f.src != keys) {
        f.src = keys;
        f.folded.clear();
        for (const std::wstring& k : keys) f.folded.push_back(vb::Fold_Txt(k));
    }
    return f.folded;
}

// One set of description state: the module's or the current member's.
struct Dsc_Set {
    std::wstring& dsc;
    bool& fix;
    std::wstring& pnd;
    std::wstring& key;
    const std::wstring& keyTxt;
    const std::vector<std::wstring>& keyLst;
    Key_Fld& keyFld;
};

void Get_CTx(Dsc_Set d) {
    std::wstring& t = g.ctx;
    Rev_CTx_Fmt(MRf_StmTxt, t);
    if (t.empty()) return;
    if (d.pnd.empty()) {
        d.pnd = t;
        d.key.clear();
    }
    const std::wstring* folded = nullptr;  // the keyword matched here, folded
    if (!d.dsc.empty()) {
        d.dsc += t;
        d.fix = true;
    } else if (!d.keyTxt.empty()) {
        const std::vector<std::wstring>& keys = Folded(d.keyFld, d.keyLst);
        for (size_t i = 0; i < keys.size(); ++i) {
            // The description must begin with the keyword, as text.
            const std::wstring& k = d.keyLst[i];
            if (k.empty() || vb::Match_Txt_At(t, 0, keys[i]) == std::wstring::npos) continue;
            folded = &keys[i];
            d.key = k;
            d.fix = vb::Len(t) != vb::Len(k);  // a keyword alone opens the description
            d.dsc = t;
            break;
        }
    } else {
        d.dsc = t;
        d.fix = true;
    }
    if (d.fix && !d.key.empty() && Int::Cfg_WrdCD()) {
        // The description begins with the keyword: it goes from the front. Only when the text
        // joined to it no longer matches there is the keyword searched further on.
        const size_t len = folded ? vb::Match_Txt_At(d.dsc, 0, *folded) : vb::Match_Txt_At(d.dsc, 0, vb::Fold_Txt(d.key));
        if (len == std::wstring::npos) {
            d.dsc = vb::Trim(vb::Replace(d.dsc, d.key, L"", 1, 1, vb::vbTextCompare));
        } else {
            d.dsc.erase(0, len);
            Trim_In_Place(d.dsc);
        }
    }
}

}  // namespace

void Get_Mdl_CTx() try {
    Get_CTx({MRf_MdlDsc, MRf_MDsFix, MRf_MDsPnd, MRf_DscKey[0], MRf_MdlKey, MRf_MdlKeyLst, g.mdl});
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Get_Mdl_CTx Sentence=(" + MRf_StmTxt + L")");
}

void Get_Mem_CTx() try {
    Get_CTx({MRf_MemDsc, MRf_PDsFix, MRf_PDsPnd, MRf_DscKey[1], MRf_MemKey, MRf_MemKeyLst, g.mem});
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Get_Mem_CTx");
}

}  // namespace Mod_Ref
