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
    // The assigned-only search leaves out what Set and For assign.
    const Mod_Sub::Asg_Kind k = p < 1 ? Mod_Sub::Asg_Kind::None : Mod_Sub::Asg_At(s, static_cast<size_t>(p - 1));
    return k == Mod_Sub::Asg_Kind::Plain || (k == Mod_Sub::Asg_Kind::Keyword && Src_Slt_Inf.Current().KndCd != 19);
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
