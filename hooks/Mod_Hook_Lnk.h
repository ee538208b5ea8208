// What the hooks lend the layers below: the code-window services tell the hook state when the
// add-in itself selected the word at the caret, without including the hooks.
#pragma once

namespace Mod_Hook {

// Fills the hooks' links of Mod_Main::MMn_UprLnk; called once when the add-in starts.
void Lnk_Hok_Svc();

}  // namespace Mod_Hook
