#include "toolwin/Mod_Form_Lnk.h"

#include "core/Mod_Main.h"
#include "toolwin/Frm_SetHs.h"
#include "toolwin/Mod_Form_CBt.h"
#include "toolwin/Mod_Form_Chk.h"
#include "toolwin/Mod_Form_Obj.h"
#include "toolwin/Mod_Form_Win.h"

namespace Mod_Form {

void Lnk_Tol_Svc() {
    Mod_Main::Upr_Lnk& lnk = Mod_Main::MMn_UprLnk;
    lnk.Exc_CBt_Evt = &Exc_CBt_Evt;
    lnk.Can_Sel_Chr = &Can_Sel_Chr;
    lnk.Dsp_Ntc_Frm = [] { forms::Instance<Frm_SetHs>().Show(forms::vbModal); };
    lnk.Chg_Window = &Chg_Window;
    lnk.Set_Win_Dis = &Set_Win_Dis;
    lnk.Set_Win_Mnu = &Set_Win_Mnu;
    lnk.Rev_Win_Siz = &Rev_Win_Siz;
}

}  // namespace Mod_Form
