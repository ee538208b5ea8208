/*
 * Registers the assistants' three window classes with Mod_Form; a further assistant window needs
 * its own line here.
 */
#include "assist/Mod_Assist_Lnk.h"

#include "assist/Frm_SQLCp.h"
#include "assist/Frm_SniOpt.h"
#include "assist/Frm_Snippet.h"
#include "toolwin/Mod_Form_Tol.h"

namespace Assist {

void Lnk_Ast_Svc() {
    Mod_Form::Reg_Own_Frm<Frm_SQLCp>();
    Mod_Form::Reg_Own_Frm<Frm_SniOpt>();
    Mod_Form::Reg_Own_Frm<Frm_Snippet>();
}

}  // namespace Assist
