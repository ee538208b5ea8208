/*
 * Enters six form classes in Mod_Form's registries, three through Reg_Tol_Frm and three through
 * Reg_Own_Frm; a new form of these tools needs its own line here.
 */
#include "codetools/Mod_Codetools_Lnk.h"

#include "codetools/Frm_Diff.h"
#include "codetools/Frm_ExpSrc.h"
#include "codetools/Frm_Export.h"
#include "codetools/Frm_Insert.h"
#include "codetools/Frm_State.h"
#include "codetools/Frm_Trace.h"
#include "toolwin/Mod_Form_Tol.h"

namespace Mod_Codetools {

void Lnk_Cdt_Svc() {
    Mod_Form::Reg_Tol_Frm<Frm_Export>();
    Mod_Form::Reg_Tol_Frm<Frm_Diff>();
    Mod_Form::Reg_Tol_Frm<Frm_Insert>();
    Mod_Form::Reg_Own_Frm<Frm_State>();
    Mod_Form::Reg_Own_Frm<Frm_Trace>();
    Mod_Form::Reg_Own_Frm<Frm_ExpSrc>();
}

}  // namespace Mod_Codetools
