/*
 * Passes Frm_Report to the tool-window registry as a type, so callers need only the link header.
 */
#include "docgen/Mod_Docgen_Lnk.h"

#include "docgen/Frm_Report.h"
#include "toolwin/Mod_Form_Tol.h"

namespace Mod_Docgen {

void Lnk_Doc_Svc() { Mod_Form::Reg_Tol_Frm<Frm_Report>(); }

}  // namespace Mod_Docgen
