#include "hooks/Mod_Hook_Lnk.h"

#include <string>

#include "core/Mod_Main.h"
#include "hooks/Mod_Hook.h"

namespace Mod_Hook {

void Lnk_Hok_Svc() {
    Mod_Main::MMn_UprLnk.Set_Sel_Wrd = [](bool selected, const std::wstring& word) {
        MPs_SelFlg = selected;
        MPs_SelLin = selected ? word : std::wstring();
    };
}

}  // namespace Mod_Hook
