// The project guards.
#include "toolwin/Mod_Form_Prj.h"

#include "analysis/Frm_GetIf.h"
#include "analysis/Mod_Ref.h"
#include "analysis/Mod_SysInf_Upd.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Form.h"
#include "platform/vbe/Code_Module.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_Tol.h"

namespace Mod_Form {

namespace {

void Cls_Prg_Frm() { vb::On_Error_Resume([] { Mod_Ref::Unl_Prg_Frm(); }); }

// After a switch the caret goes back to the newest procedure of the history that still exists.
void Mov_Lst_Prc() {
    using namespace Mod_Main;
    for (long i = 1; i <= Prc_His_Col.Count(); ++i) {
        const std::wstring& item = Prc_His_Col.Item(i);
        const std::wstring key = item.size() > 5 ? item.substr(5) : std::wstring();
        if (!Mod_Sub::Chk_Prc_Exs(key, 0)) continue;
        Mod_Ref::MRf_MdlNam.clear();
        Mod_Ref::MRf_MemNam.clear();
        Mod_Service::Srv_Sep_TSp(key, L".", {Mod_Ref::MRf_MdlNam, Mod_Ref::MRf_MemNam});
        Mod_Sub::Set_Prc_Pos(static_cast<long>(vb::Val(item.substr(0, 5))), L"");
        vb::On_Error_Resume([] {
            auto prj = MMn_VBE->ActiveVBProject();
            prj->VBComponents()->Item(Mod_Ref::MRf_MdlNam)->CodeModule()->CodePane()->Window()->Set_WindowState(
                vbe::vbext_ws_Maximize);
        });
        return;
    }
}

}  // namespace

bool Chk_Protect(bool showMsg) try {
    bool stop = false;
    auto prj = Mod_Main::MMn_VBE ? Mod_Main::MMn_VBE->ActiveVBProject() : nullptr;
    if (!prj) {
        stop = true;
        if (showMsg) Mod_Service::Srv_Dsp_Msg(L"有効なプロジェクトがありません。    ", 3, 0, 0, nullptr);
    } else if (prj->Protection() == vbe::vbext_pp_locked) {
        stop = true;
        if (showMsg) Mod_Service::Srv_Dsp_Msg(L"保護されたプロジェクトでは実行できません。    ", 3, 0, 0, nullptr);
    }
    if (stop) All_Unl_Prc(false);
    return stop;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Chk_Protect");
}

bool Chk_Prj_Chg(bool keepProgress) try {
    using namespace Mod_Ref;
    // The analysis that asks keeps its progress window; everyone else closes a leftover one.
    if (!keepProgress) Cls_Prg_Frm();
    const std::wstring name = Mod_Sub::Get_Prj_Nam();
    if (name == MRf_PrjNam) return false;
    All_Unl_Prc(false);
    if (keepProgress && Mod_Main::MMn_PrgFrm && !Mod_Main::MMn_PrgFrm->Loaded()) {
        // Closing every form took the progress window too: the next phase shows it again.
        MRf_PrgFlg = false;
        Mod_Main::MMn_PrgFrm = nullptr;
    }
    if (!MRf_PrjNam.empty() && !MRf_FulChk) Mod_SysInf::Sav_UpdInf();
    MRf_PrjNam = name;
    MRf_HstFil = Mod_Sub::Get_HFl_Nam();
    Int_Anl_Res(true);
    try {
        Mod_SysInf::Lod_UpdInf();
    } catch (...) {
        if (!keepProgress) Cls_Prg_Frm();
        throw;
    }
    if (!keepProgress) Cls_Prg_Frm();
    if (Mod_SysInf::SysInfA.JmpHs == 1) Mov_Lst_Prc();
    return true;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Chk_Prj_Chg");
}

void All_Unl_Prc(bool hideOnly) try {
    Set_Timer(false);
    Mod_Main::MMn_ActTol = nullptr;
    const auto all = forms::Forms();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        forms::Form* f = *it;
        vb::On_Error_Resume([&] {
            const Tol_Knd* k = Get_Tol_Knd(f->Name());
            if (hideOnly && k && k->Keep)
                f->Hide();
            else
                forms::Unload(*f);
        });
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> All_Unl_Prc");
}

}  // namespace Mod_Form
