#include "hooks/Mod_Hook_Lnk.h"

#include "core/Mod_Main.h"
#include "hooks/Mod_Hook.h"

namespace Mod_Hook {

void Lnk_Hok_Svc() {
    auto& l = Mod_Main::MMn_UprLnk;
    l.Stop_MHk_Post = &Stop_MHk_Post;
    l.Ctl_MHk_Prc = &Ctl_MHk_Prc;
    l.Kil_MHk_Tmr = [] { Kil_Hok_Tmr(MPs_MHkTmr); };
    l.Kil_PUp_Tmr = [] { Kil_Hok_Tmr(MPs_PUpTmr); };
    l.Start_Unl_Tmr = &Start_Unl_Tmr;
    l.Start_MHk_MBox = &Start_MHk_MBox;
    l.Rst_Cyc_Sta = [] {
        MMn_CycIdx = 0;
        MMn_CycFlg = false;
    };
    l.MPs_RplFlg = &MPs_RepWin;
}

}  // namespace Mod_Hook
