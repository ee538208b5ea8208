// What the editor hooks lend the layers below them: the focus timer's tick and the hook flags a
// newly opened tool window clears (the tool-window framework), and the word the add-in itself just
// selected at the caret (the code-window services).
#pragma once

namespace Mod_Hook {

// Fills the hooks' links of Mod_Form::MFm_UprLnk and Mod_Main::MMn_UprLnk; called once when the
// add-in starts.
void Lnk_Hok_Svc();

}  // namespace Mod_Hook
