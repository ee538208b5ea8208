/*
 * One call registers Frm_List and Frm_Move, by type, as tool windows of the add-in.
 */
#include "structure/Mod_Structure_Lnk.h"

#include "structure/Frm_List.h"
#include "structure/Frm_Move.h"
#include "toolwin/Mod_Form_Tol.h"

namespace Mod_Structure {

void Lnk_Str_Svc() {
    Mod_Form::Reg_Tol_Frm<Frm_List>();
    Mod_Form::Reg_Tol_Frm<Frm_Move>();
}

}  // namespace Mod_Structure
