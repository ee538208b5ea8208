#include "hooks/Mod_Hook_Lnk.h"

#include <string>

#include "core/Mod_Main.h"
#include "hooks/Mod_Hook.h"
#include "hooks/Mod_Hook_Fcs.h"
#include "toolwin/Mod_Form_Fcs.h"

namespace Mod_Hook {

void Lnk_Hok_Svc() {
    Mod_Main::MMn_UprLnk.Set_Sel_Wrd = [](bool selected, const std::wstring& word) {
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
