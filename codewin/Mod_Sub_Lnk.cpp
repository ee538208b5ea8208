#include "codewin/Mod_Sub_Lnk.h"

#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Lnk.h"

namespace Mod_Sub {

void Lnk_Cws_Svc() {
    Mod_Main::Upr_Lnk& lnk = Mod_Main::MMn_UprLnk;
    lnk.Set_Pro_Nam = [] { return Set_Pro_Nam(); };
    lnk.Chk_CSA_Key = [] { return Chk_CSA_Key(); };
    lnk.Add_SIf_His = &Add_SIf_His;
    lnk.Get_Mem_SLn = [] {
        Get_ACp_Inf();
        return ACp_Inf.Mem_SLn;
    };
}

}  // namespace Mod_Sub
