// The filter words of the change history window against a procedure: the user types the words, the
// project gives the names. Input: module NUL member NUL comment NUL words (blank-separated), as UTF-8.
// A word refused as a pattern finds nothing and raises nothing; a plain word finds what InStr finds;
// the words hold together exactly when each holds alone.
#include "fuzz/Fuzz.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Str.h"
#include "structure/Frm_Move.h"

namespace qf {

void Fz_Mov_Wrd(std::string_view data) {
    auto parts = Split_Nul(data, 4);
    const auto part = [&](size_t i) { return i < parts.size() ? vb::From_Utf8(parts[i]).substr(0, 200) : L""; };
    const std::wstring mdl = part(0), mem = part(1), cmt = part(2);
    const std::vector<std::wstring> words = vb::Split(part(3), L" ");
    bool all = false;
    Expect_Err([&] { all = Frm_Move_Lst::Chk_Mov_Wrd(words, mdl, mem, cmt); }, {});  // no error may come
    bool each = true;
    for (const std::wstring& w : words) {
        const bool one = Frm_Move_Lst::Chk_Mov_Wrd({w}, mdl, mem, cmt);
        each = each && one;
        const bool plain = !w.empty() && w[0] != L'/' && w[0] != L'.' && w.find(L'*') == std::wstring::npos;
        if (plain) Check(one == (vb::InStr(mem, w, vb::vbTextCompare) > 0), "a plain word differs from InStr: " + Show(w));
    }
    Check(all == each, "the words together differ from each alone: " + Show(part(3)));
}

}  // namespace qf
