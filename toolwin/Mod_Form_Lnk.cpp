#include "toolwin/Mod_Form_Lnk.h"

#include "core/Mod_Main.h"
#include "toolwin/Mod_FormS_Btn.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_Acp.h"
#include "toolwin/Mod_Form_CBt.h"
#include "toolwin/Mod_Form_SFn.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_Pos.h"
#include "toolwin/Mod_Form_Prj.h"
#include "toolwin/Mod_Form_Tol.h"

namespace Mod_Form {

void Lnk_Tol_Svc() {
    Mod_Main::Upr_Lnk& lnk = Mod_Main::MMn_UprLnk;
    lnk.Exc_CBt_Evt = &Exc_CBt_Evt;
    lnk.Chk_Prj_Chg = &Chk_Prj_Chg;
    lnk.Set_Acp_Inf = &Set_Acp_Inf;
    lnk.Set_Scr_Bar = &Mod_FormS::Set_Scr_Bar;
    lnk.Set_Obj_Btn = &Mod_FormS::Set_Obj_Btn;
    lnk.Exc_SFn_Frm = &Exc_SFn_Frm;
    lnk.Set_TBr_Img = &Set_TBr_Img;
    lnk.Unl_All_Frm = [] { All_Unl_Prc(false); };
    lnk.Set_Timer = &Set_Timer;
    lnk.All_Unl_Prc = &All_Unl_Prc;
    lnk.Chk_Protect = &Chk_Protect;
    lnk.Mov_Frm_Ctr = &Mov_Frm_Ctr;
    lnk.Set_Dva_Frm = &Set_Dva_Frm;
    lnk.Dsp_Sel_Frm = &Dsp_Sel_Frm;
}

}  // namespace Mod_Form
