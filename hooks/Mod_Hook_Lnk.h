// What the editor hooks lend the layers below them: the message hook's stop, the add-in's thread
// timers, the message-box centring and the Replace-window flag, without those layers including this one.
#pragma once

namespace Mod_Hook {

// Fills the hooks' links of Mod_Main::MMn_UprLnk; called once when the add-in starts.
void Lnk_Hok_Svc();

}  // namespace Mod_Hook
