// The records of one module as text, for the host program's "records" command.
#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main.h"
#include "core/Mod_SysInf.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Vb_Err.h"

namespace Mod_Ref {

namespace {

void Put_Lst(std::wstring& out, const wchar_t* kind, const vb::Collection<std::wstring>& records) {
    for (const std::wstring& r : records) out += std::wstring(kind) + L"\t" + r + L"\n";
}

// Every record of the module's entry, one line each: the record kind, TAB, the record. The
// statement text gives one line per line of it.
std::wstring Dmp_Mdl_Txt(const std::wstring& module) {
    const Mdl_Ent* e = MRf_MdlTbl.Find(module);
    if (!e) return {};
    std::wstring out = L"Mdl\t" + e->Mdl + L"\n";
    Put_Lst(out, L"Mem", e->Mem);
    Put_Lst(out, L"InV", e->InV);
    Put_Lst(out, L"Def", e->Def);
    Put_Lst(out, L"Ctl", e->Ctl);
    if (e->RCd) {
        size_t from = 0;
        while (from < e->RCd->size()) {
            size_t crlf = e->RCd->find(L"\r\n", from);
            if (crlf == std::wstring::npos) crlf = e->RCd->size();
            out += L"RCd\t" + e->RCd->substr(from, crlf - from) + L"\n";
            from = crlf + 2;
        }
    }
    out += L"CCd\t" + e->CCd + L"\n";
    return out;
}

}  // namespace

}  // namespace Mod_Ref

// Runs the analysis on the editor's active project and writes the records of `module` into `out`.
// Returns 0, or the error number with its description in `out`. When the add-in has not been
// connected (no editor in the core state), the editor is taken from the caller and the settings and
// the store start from their defaults, as start-up would leave them.
extern "C" __attribute__((visibility("default"))) long Dmp_Mdl_Rec(const std::shared_ptr<vbe::VBE>& editor,
                                                                   const std::wstring& module,
                                                                   std::wstring& out) noexcept {
    using namespace Mod_Ref;
    try {
        if (!Mod_Main::MMn_VBE) {
            Mod_Main::MMn_VBE = editor;
            Mod_Main::MMn_HstNm = L"Excel";
            Mod_SysInf::Int_SysInf(0);
            Int_Anl_Res(true);
        }
        if (MRf_PrjNam.empty()) {  // what the project-change check sets
            MRf_HstFil = Mod_Sub::Get_HFl_Nam();
            MRf_PrjNam = Mod_Sub::Get_Prj_Nam();
        }
        Get_Pgm_Inf(false);
        out = Dmp_Mdl_Txt(module);
        if (out.empty()) {
            out = L"no records of " + module;
            return vb::vbErrInvalidCall;
        }
        return 0;
    } catch (const vb::Vb_Error& e) {
        out = e.Description;
        return e.Number ? e.Number : vb::vbErrInternal;
    } catch (...) {
        out = L"internal error";
        return vb::vbErrInternal;
    }
}
