#include "analysis/Mod_Ref_Lnk.h"

#include "analysis/Mod_Ref.h"
#include "core/Mod_Main_Lnk.h"

namespace Mod_Ref {

void Lnk_Anl_Svc() {
    Mod_Main::MMn_UprLnk.Rst_Anl = [] { Int_Anl_Res(true); };
    Mod_Main::MMn_UprLnk.Get_Anl_Prj = [] { return MRf_PrjNam; };
    Mod_Main::MMn_UprLnk.Exc_Ful_Anl = [] {
        MRf_FulChk = true;
        Get_Pgm_Inf(false);
    };
}

}  // namespace Mod_Ref
