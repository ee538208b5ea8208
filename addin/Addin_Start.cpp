#include "addin/Addin_Start.h"

#include "analysis/Mod_Ref_Lnk.h"
#include "codewin/Mod_Sub_Lnk.h"
#include "hooks/Mod_Hook_Lnk.h"
#include "toolwin/Mod_Form_Lnk.h"

namespace Addin {

void Lnk_Lyr() {
    Mod_Ref::Lnk_Anl_Svc();
    Mod_Sub::Lnk_Cws_Svc();
    Mod_Form::Lnk_Tol_Svc();
    Mod_Hook::Lnk_Hok_Svc();
}

}  // namespace Addin
