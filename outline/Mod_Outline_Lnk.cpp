#include "outline/Mod_Outline_Lnk.h"

#include "outline/Frm_Control.h"
#include "toolwin/Mod_Form_Tol.h"

namespace Outline {

void Lnk_Otl_Svc() { Mod_Form::Reg_Tol_Frm<Frm_Control>(); }

}  // namespace Outline
