// The tests the engine makes besides its matchers: whether a module can hold hits at all (the
// editor's own find over the whole module), whether a word of a statement is assigned, and the
// statement that begins at a line.
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"
#include "search/Frm_Search.h"

using namespace Srch;

namespace {

std::shared_ptr<vbe::CodeModule> Tst_Cod_Mdl(const std::wstring& module) {
    return Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents()->Item(module)->CodeModule();
}

}  // namespace

bool Frm_Search::Tes_CMd_Fnd(const std::wstring& module) try {
    std::wstring name;
    vb::On_Error_Resume([&] { name = Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents()->Item(module)->Name(); });
    if (name.empty()) return false;
    auto cm = Tst_Cod_Mdl(module);
    auto& a = Mod_Sub::ACp_Inf;
    // The editor's find writes the range it found into the four range fields of the caret record.
    auto find = [&](const std::wstring& w) {
        a.Sel_SLn = 1, a.Sel_SCl = 1, a.Sel_ELn = -1, a.Sel_ECl = -1;
        return cm->Find(w, a.Sel_SLn, a.Sel_SCl, a.Sel_ELn, a.Sel_ECl, false, false, false);
    };
    const Slt_Rec& s = Src_Slt_Inf.Current();
    if (s.KndCd < 0) return true;
    if (s.KndCd == 0 || s.KndCd == 1) {
        const bool any = s.Cond == 1;
        for (const std::wstring& w : MMn_SrcWrd) {
            if (w.empty()) continue;
            const bool found = find(w);
            if (any && found) return true;
            if (!any && !found) return false;
        }
        return !any;
    }
    if (s.KndCd == 2) return find(L"With");
    if (s.KndCd == 8) return find(L"#If");
    return true;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Tes_CMd_Fnd ModuleName=" + module);
}

bool Frm_Search::Chk_Let_Sta(const std::wstring& s, long p) const try {
    if (p < 1) vb::Raise(vb::vbErrInvalidCall);
    // Read where the statement lies, as InStr, InStrRev, Left, Mid and Trim read it (1-based places,
    // 0 for none).
    const std::wstring_view v(s);
    const size_t at = static_cast<size_t>(p);
    // The place of the first x from the 1-based place `from` on.
    auto fwd = [&](size_t from, std::wstring_view x) -> long {
        const size_t f = from > v.size() ? std::wstring_view::npos : v.find(x, from - 1);
        return f == std::wstring_view::npos ? 0 : static_cast<long>(f) + 1;
    };
    // The place of the last x wholly within t.
    auto rev = [](std::wstring_view t, std::wstring_view x) -> long {
        const size_t f = t.rfind(x);
        return f == std::wstring_view::npos ? 0 : static_cast<long>(f) + 1;
    };
    auto trim = [](std::wstring_view t) {
        const size_t b = t.find_first_not_of(L' ');
        return b == std::wstring_view::npos ? std::wstring_view() : t.substr(b, t.find_last_not_of(L' ') + 1 - b);
    };
    if (fwd(at, L" = ") == 0) return false;
    const std::wstring_view head = v.substr(0, at);  // occurrences wholly within the first p characters
    long q = rev(head, L": ");
    if (q == 0) q = rev(head, L" Else ");
    if (q == 0) q = rev(head, L" Then ");
    const long e = rev(head, L" = ");
    if (e != 0 && e >= q) return false;
    if (fwd(at, L" Then ") != 0 || fwd(at, L" Then\r\n") != 0) return false;
    const long th = rev(head, L" Then "), d = rev(head, L"."), r = rev(head, L"(");
    if (!(r == 0 || r < th || r < d)) return false;
    std::wstring_view w;
    const long sp = rev(head, L" ");
    if (sp > 1) {
        const long sp2 = rev(v.substr(0, static_cast<size_t>(sp - 1)), L" ");
        w = sp2 == 0 ? trim(v.substr(0, at - 1))
                     : trim(v.substr(std::min(static_cast<size_t>(sp2 - 1), v.size()), static_cast<size_t>(p - sp2)));
    }
    // "Let" is the assignment's own keyword: the word after it is assigned, as at a statement's start.
    const bool loop = w == L"For" || w == L"Set";
    if (!(w.empty() || w == L"Let" || w == L"Else:" || w == L"Else" || w == L"Then" || loop || w.back() == L':'))
        return false;
    if (fwd(at + 1, L" = ") == 0) return false;
    return !(Src_Slt_Inf.Current().KndCd == 19 && loop);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Chk_Let_Sta");
}

// The statement beginning at the line, continued while a line ends with "_", but never past the
// module's last line (the editor keeps a last line that ends with "_").
std::wstring Frm_Search::Get_Def_Lin(const std::wstring& module, long line) const try {
    auto cm = Tst_Cod_Mdl(module);
    const long last = cm->CountOfLines();
    std::wstring text(cm->Line(line));
    for (long n = line + 1; !text.empty() && text.back() == L'_' && n <= last; ++n) {
        text += L"\r\n";
        text += cm->Line(n);
    }
    Mod_Sub::Del_Label(text);
    return text;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Get_Def_Lin");
}
