// Entries of the add-in library for the host program: the caret position as the add-in reads it
// ("where") and re-indenting the procedure at the caret ("indent").
#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Hst_Ent.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Vb_Err.h"

namespace {

std::wstring N(long v) {
    return std::to_wstring(v);
}

// Runs one host request: takes the caller's editor when the add-in has not been connected (no
// editor in the core state) and reads the caret first. Returns 0, or the error number with its
// description in `out`.
template <class F>
long Run_Hst_Req(const std::shared_ptr<vbe::VBE>& editor, std::wstring& out, F&& request) noexcept {
    return Hst_Ent::Run(out, [&]() -> long {
        if (!Mod_Main::MMn_VBE) Mod_Main::Bnd_Edt(editor);  // the add-in is not connected
        if (!Mod_Sub::Get_ACp_Inf()) {
            out = L"no caret: no module with a code pane";
            return vb::vbErrInvalidCall;
        }
        return request();
    });
}

}  // namespace

long Dmp_Acp_Inf(const std::shared_ptr<vbe::VBE>& editor, std::wstring& out) noexcept {
    using namespace Mod_Ref;
    using Mod_Sub::ACp_Inf;
    return Run_Hst_Req(editor, out, [&]() -> long {
        const long first = ACp_Inf.Mem_SLn, last = ACp_Inf.Mem_SLn + ACp_Inf.Mem_Cnt - 1;
        out = L"module: " + MRf_MdlNam + L"\n";
        if (ACp_Inf.Mem_Cnt <= 0)
            out += L"member: " + MRf_MemNam + L" (no copy of it holds the caret)\n";
        else
            out += L"member: " + MRf_MemNam + L" (lines " + N(first) + L" to " + N(last) + L", header line " +
                   N(ACp_Inf.Mem_BLn) + L", kind " + N(ACp_Inf.Prc_Knd) + L")\n";
        out += L"caret: line " + N(ACp_Inf.Crt_Lin) + L", byte column " + N(ACp_Inf.Crt_Col) + L", line " +
               N(ACp_Inf.Crt_Lin - first + 1) + L" of the member\n";
        out += L"selection: " + N(ACp_Inf.Sel_SLn) + L"," + N(ACp_Inf.Sel_SCl) + L" to " +
               N(ACp_Inf.Sel_ELn) + L"," + N(ACp_Inf.Sel_ECl) + L"; top line " + N(ACp_Inf.Top_Lin) + L"\n";
        if (MRf_MemNam == L"%Declare") {
            Mod_Sub::Chk_Api_Def();
            if (!ACp_Inf.Api_Nam.empty()) out += L"declared API: " + ACp_Inf.Api_Nam + L"\n";
        }
        return 0;
    });
}

// As the code-window menu's command does.
long Run_Rev_Idt(const std::shared_ptr<vbe::VBE>& editor, std::wstring& out) noexcept {
    return Run_Hst_Req(editor, out, [&]() -> long {
        if (Mod_Ref::MRf_MemNam == L"%Declare") {
            out = L"the caret is not inside a procedure";
            return vb::vbErrInvalidCall;
        }
        // Settings never loaded (the start-up has not read them): the defaults.
        if (Mod_SysInf::SysInfA.IdtCn == 0) Mod_SysInf::Int_SysInf(0);
        if (Mod_Sub::ACp_Inf.Mem_Cnt <= 0) {
            out = L"no copy of " + Mod_Ref::MRf_MemNam + L" holds the caret: nothing re-indented";
            return vb::vbErrInvalidCall;
        }
        const std::wstring member = Mod_Ref::MRf_MdlNam + L"." + Mod_Ref::MRf_MemNam;
        Mod_Sub::Rev_Indent();
        out = L"re-indented " + member;
        return 0;
    });
}
