/*
 * Registers three forms with Mod_Form and fills the Ini_Dsg_Sta link, through which a caller can
 * set two designer values to 0 and 1.
 */
#include "designer/Mod_Designer_Lnk.h"

#include "designer/Frm_CtlInfo.h"
#include "designer/Frm_Inform.h"
#include "designer/Frm_TabOdr.h"
#include "designer/Mod_Designer.h"
#include "core/Mod_Main_Lnk.h"
#include "toolwin/Mod_Form_Tol.h"

namespace Mod_Designer {

void Lnk_Dsg_Svc() {
    Mod_Form::Reg_Tol_Frm<Frm_Inform>();
    Mod_Form::Reg_Own_Frm<Frm_TabOdr>();
    Mod_Form::Reg_Own_Frm<Frm_CtlInfo>();
    Mod_Main::MMn_UprLnk.Ini_Dsg_Sta = [] {
        MMn_ProSel = 0;
        MMn_EvtViw = 1;
    };
}

}  // namespace Mod_Designer
