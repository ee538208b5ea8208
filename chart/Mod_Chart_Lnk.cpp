#include "chart/Mod_Chart_Lnk.h"

#include "chart/Frm_Chart.h"
#include "chart/Mod_Chart.h"
#include "core/Mod_Main_Lnk.h"
#include "toolwin/Mod_Form_Tol.h"

namespace Mod_Chart {

void Lnk_Crt_Frm() {
    Mod_Form::Reg_Tol_Frm<Frm_Chart>();
    Mod_Main::MMn_UprLnk.Ini_Crt_Sta = [] {
        MMn_CrtCmp = 1;
        MMn_CrtLvl = 0;
        MMn_CrtInf = 1;
    };
}

}  // namespace Mod_Chart
