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
    // From the p-th character on, in one pass: the first " = " (`eq`), the first after the p-th
    // character (`eq_after`), and whether " Then " or " Then" and a line end stands there.
    long eq = 0, eq_after = 0;
    bool then = false;
    for (size_t i = at - 1; i + 1 < v.size(); ++i) {
        if (v[i] != L' ') continue;
        const wchar_t c = v[i + 1];
        if (c == L'=' && i + 2 < v.size() && v[i + 2] == L' ') {
            if (eq == 0) eq = static_cast<long>(i) + 1;
            if (eq_after == 0 && i >= at) eq_after = static_cast<long>(i) + 1;
        } else if (c == L'T' && !then) {
            const std::wstring_view rest = v.substr(i);
            then = rest.starts_with(L" Then ") || rest.starts_with(L" Then\r\n");
        }
    }
    auto trim = [](std::wstring_view t) {
        const size_t b = t.find_first_not_of(L' ');
        return b == std::wstring_view::npos ? std::wstring_view() : t.substr(b, t.find_last_not_of(L' ') + 1 - b);
    };
    if (eq == 0) return false;
    // The last place of each text asked for wholly within the first p characters, found in one pass
    // from the end: ": ", " Else ", " Then ", " = ", ".", "(", " ".
    const std::wstring_view head = v.substr(0, at);
    const size_t hn = head.size();
    auto is = [&](size_t i, std::wstring_view x) { return i + x.size() <= hn && head.substr(i, x.size()) == x; };
    long col = 0, els = 0, th = 0, e = 0, d = 0, r = 0, sp = 0;
    for (size_t i = hn; i-- > 0;) {
        const long here = static_cast<long>(i) + 1;
        switch (head[i]) {
            case L' ':
                if (sp == 0) sp = here;
                if (i + 1 < hn) {
                    const wchar_t c = head[i + 1];
                    if (c == L'=' && e == 0 && is(i, L" = ")) e = here;
                    else if (c == L'E' && els == 0 && is(i, L" Else ")) els = here;
                    else if (c == L'T' && th == 0 && is(i, L" Then ")) th = here;
                }
                break;
            case L':':
                if (col == 0 && is(i, L": ")) col = here;
                break;
            case L'.':
                if (d == 0) d = here;
                break;
            case L'(':
                if (r == 0) r = here;
                break;
            default: break;
        }
    }
    const long q = col != 0 ? col : els != 0 ? els : th;
    if (e != 0 && e >= q) return false;
    if (then) return false;
    if (!(r == 0 || r < th || r < d)) return false;
    std::wstring_view w;
    if (sp > 1) {
        // The last blank before the one at sp.
        const size_t sp2 = v.substr(0, static_cast<size_t>(sp - 1)).rfind(L' ') + 1;  // 0: none
        w = sp2 == 0 ? trim(v.substr(0, at - 1)) : trim(v.substr(std::min(sp2 - 1, v.size()), at - sp2));
    }
    // "Let" is the assignment's own keyword: the word after it is assigned, as at a statement's start.
    const bool loop = w == L"For" || w == L"Set";
    if (!(w.empty() || w == L"Let" || w == L"Else:" || w == L"Else" || w == L"Then" || loop || w.back() == L':'))
        return false;
    if (eq_after == 0) return false;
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
