#include "hooks/Mod_Hook_Lnk.h"

#include <string>

#include "core/Mod_Main.h"
#include "hooks/Mod_Hook.h"
#include "hooks/Mod_Hook_Fcs.h"
#include "toolwin/Mod_Form_Fcs.h"

namespace Mod_Hook {

void Lnk_Hok_Svc() {
    auto& m = Mod_Main::MMn_UprLnk;
    m.Stop_MHk_Post = &Stop_MHk_Post;
    m.Start_MHk_Post = &Start_MHk_Post;
    m.Ctl_MHk_Prc = &Ctl_MHk_Prc;
    m.Kil_MHk_Tmr = [] { Kil_Hok_Tmr(MPs_MHkTmr); };
    m.Kil_PUp_Tmr = [] { Kil_Hok_Tmr(MPs_PUpTmr); };
    m.Start_Unl_Tmr = &Start_Unl_Tmr;
    m.Start_MHk_MBox = &Start_MHk_MBox;
    m.Rst_Cyc_Sta = [] {
        MMn_CycIdx = 0;
        MMn_CycFlg = false;
    };
    m.MPs_RplFlg = &MPs_RepWin;
    m.Set_Sel_Wrd = [](bool selected, const std::wstring& word) {
        MPs_SelFlg = selected;
        MPs_SelLin = selected ? word : std::wstring();
    };
    auto& l = Mod_Form::MFm_UprLnk;
    l.Rciv_Fcs_Tmr = &Rciv_Fcs_Tmr;
    l.Rst_Hok_Sel = [] {
        // PENDING(MPs_TrgMsg): the hook's record of the message that last refreshed a tool window is cleared here.
        MPs_SelFlg = false;
    };
    l.Clr_Dbl_Clk = [] {
        // PENDING(MPs_DblClk): the hook's pending double-click in the code window is cleared here.
    };
}

}  // namespace Mod_Hook
