// The progress window: its display state and the rule that shows it.
#include "analysis/Frm_GetIf.h"

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"
#include "core/Mod_Main.h"
#include "runtime/Vb_State.h"

namespace Mod_Ref {

bool MRf_PrgFlg;

namespace {

Prg_Sta Prg;

void Rst_Prg_Sta() {
    MRf_PrgFlg = false;
    Prg = {};
}
vb::State_Reset reg_(L"Frm_GetIf", &Rst_Prg_Sta);

}  // namespace

const Prg_Sta& Get_Prg_Sta() { return Prg; }

void Unl_Prg_Frm() try {
    MRf_PrgFlg = false;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_GetIf -> Unl_Prg_Frm");
}

void Dsp_Anl_Res(const std::wstring& phase, const std::wstring& name, long total) try {
    (void)name;
    if (!MRf_PrgFlg && (phase == L"Lod" || phase == L"Sav" || phase == L"Chk" || MRf_TotLin > Int::Cfg_AnlTim()))
        MRf_PrgFlg = true;
    if (phase.empty()) {
        ++Prg.Step;
    } else {
        Prg.Phase = phase;
        Prg.Step = 0;
    }
    if (total > 0) Prg.Total = total;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_GetIf -> Dsp_Anl_Res");
}

}  // namespace Mod_Ref
