#include "toolwin/Mod_Form_Lnk.h"

#include "core/Mod_Main.h"
#include "toolwin/Mod_Form_CBt.h"
#include "toolwin/Mod_Form_Prj.h"

namespace Mod_Form {

void Lnk_Tol_Svc() {
    Mod_Main::MMn_UprLnk.Exc_CBt_Evt = &Exc_CBt_Evt;
    Mod_Main::MMn_UprLnk.Chk_Prj_Chg = &Chk_Prj_Chg;
}

}  // namespace Mod_Form
