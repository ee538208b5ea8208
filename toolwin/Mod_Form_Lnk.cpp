#include "toolwin/Mod_Form_Lnk.h"

#include "core/Mod_Main_Lnk.h"
#include "toolwin/Mod_FormS.h"
#include "toolwin/Mod_FormS_Btn.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_Acp.h"
#include "toolwin/Frm_SetHs.h"
#include "toolwin/Mod_Form_CBt.h"
#include "toolwin/Mod_Form_Chk.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_Obj.h"
#include "toolwin/Mod_Form_Pos.h"
#include "toolwin/Mod_Form_Prj.h"
#include "toolwin/Mod_Form_RTx.h"
#include "toolwin/Mod_Form_SFn.h"
#include "toolwin/Mod_Form_Tol.h"
#include "toolwin/Mod_Form_Win.h"

namespace Mod_Form {

void Lnk_Tol_Svc() {
    auto& l = Mod_Main::MMn_UprLnk;
    l.Exc_CBt_Evt = &Exc_CBt_Evt;
    l.Chk_Prj_Chg = &Chk_Prj_Chg;
    l.Unl_All_Frm = [] { All_Unl_Prc(false); };
    l.Set_Timer = &Set_Timer;
    l.All_Unl_Prc = &All_Unl_Prc;
    l.Chk_Protect = &Chk_Protect;
    l.Mov_Frm_Ctr = &Mov_Frm_Ctr;
    l.Set_Dva_Frm = &Set_Dva_Frm;
    l.Dsp_Sel_Frm = &Dsp_Sel_Frm;
    l.Set_Acp_Inf = &Set_Acp_Inf;
    l.Set_Scr_Bar = &Mod_FormS::Set_Scr_Bar;
    l.Set_Obj_Btn = &Mod_FormS::Set_Obj_Btn;
    l.Exc_SFn_Frm = &Exc_SFn_Frm;
    l.Set_TBr_Img = &Set_TBr_Img;
    l.Can_Sel_Chr = &Can_Sel_Chr;
    l.Dsp_Ntc_Frm = [] { forms::Instance<Frm_SetHs>().Show(forms::vbModal); };
    l.Chg_Window = &Chg_Window;
    l.Set_Win_Dis = &Set_Win_Dis;
    l.Set_Win_Mnu = &Set_Win_Mnu;
    l.Rev_Win_Siz = &Rev_Win_Siz;
    l.Get_VBI_WHd = &Get_VBI_WHd;
    l.Lod_Snp_Opt = &Mod_FormS::Lod_Snp_Opt;
    l.Bld_RTx_Doc = [](long spacing, const std::vector<Mod_Main::Upr_Lnk::RTx_Run>& runs) {
        Int_RTx_Inf();
        Set_RTx_Txt(L"", spacing, 0, 0, 0, 0, 0);
        for (const auto& r : runs) {
            int32_t c = static_cast<int32_t>(r.color);
            Set_RTx_Txt(r.text, 0, Set_RTx_CIx(c), r.underline, r.bold, r.italic, 0);
        }
        RTx_Inf.Buf = Get_RTx_Txt();
        Add_RTx_Hed();
        std::wstring doc = std::move(RTx_Inf.Buf);
        Rls_RTx_Inf();
        return doc;
    };
}

}  // namespace Mod_Form
