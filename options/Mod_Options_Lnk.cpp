/*
 * Registers Frm_Option as a template argument, so callers of Lnk_Opt_Frm need no form header.
 */
#include "options/Mod_Options_Lnk.h"

#include <memory>

#include "options/Frm_Option.h"
#include "toolwin/Mod_Form_Tol.h"

namespace Option {

void Lnk_Opt_Frm() {
    Mod_Form::Reg_Own_Frm<Frm_Option>();
}

}  // namespace Option
