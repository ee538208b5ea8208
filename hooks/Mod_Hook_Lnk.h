// What the editor hooks lend the layers below them: the message hook's stop and start, the add-in's
// thread timers, the message-box centring and the Replace-window flag to the core and the analysis;
// the word the add-in itself just selected at the caret to the code-window services; the focus
// timer's tick and the hook flags a newly opened tool window clears to the framework.
#pragma once

namespace Mod_Hook {

// Fills the hooks' links of Mod_Main::MMn_UprLnk and Mod_Form::MFm_UprLnk; called once at start-up.
void Lnk_Hok_Svc();

}  // namespace Mod_Hook
