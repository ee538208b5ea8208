/*
 * Fills two link tables with function pointers and small lambdas, so that other layers can reach
 * the hook functions and flags through the tables. The lambdas read or write this layer's
 * variables at call time, not at start-up.
 */
#include "hooks/Mod_Hook_Lnk.h"

#include <string>

#include "core/Mod_Main_Lnk.h"
#include "hooks/Mod_Hook.h"
#include "hooks/Mod_Hook_Fcs.h"
#include "toolwin/Mod_Form_Fcs.h"

namespace Mod_Hook {

void Lnk_Hok_Svc() {
    auto& l = Mod_Main::MMn_UprLnk;
    // Clearing the flag also empties the word, so no old text is left to compare with.
    l.Set_Sel_Wrd = [](bool selected, const std::wstring& word) {
        MPs_SelFlg = selected;
        MPs_SelLin = selected ? word : std::wstring();
    };
    l.Stop_MHk_Post = &Stop_MHk_Post;
    l.Start_MHk_Post = &Start_MHk_Post;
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
    auto& f = Mod_Form::MFm_UprLnk;
    f.Rciv_Fcs_Tmr = &Rciv_Fcs_Tmr;
    f.Rst_Hok_Sel = [] {
        MPs_TrgMsg = 0;
        MPs_SelFlg = false;
    };
    f.Clr_Dbl_Clk = [] { MPs_DblClk = false; };
    f.Chg_Focus = &Chg_Focus;
}

}  // namespace Mod_Hook
