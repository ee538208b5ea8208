/*
 * Passes the Frm_Value class to the tool-window framework's form registration.
 */
#include "variables/Mod_Variables_Lnk.h"

#include "toolwin/Mod_Form_Tol.h"
#include "variables/Frm_Value.h"

namespace Mod_Variables {

void Lnk_Var_Svc() { Mod_Form::Reg_Tol_Frm<Frm_Value>(); }

}  // namespace Mod_Variables
