#include "chart/Mod_Chart_Lnk.h"

#include "chart/Frm_Chart.h"
#include "toolwin/Mod_Form_Tol.h"

namespace Mod_Chart {

void Lnk_Crt_Frm() { Mod_Form::Reg_Tol_Frm<Frm_Chart>(); }

}  // namespace Mod_Chart
