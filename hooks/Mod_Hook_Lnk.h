// What the editor hooks lend the tool-window framework below them: the focus timer's tick and the
// hook flags a newly opened tool window clears.
#pragma once

namespace Mod_Hook {

// Fills the hooks' links of Mod_Form::MFm_UprLnk; called once when the add-in starts.
void Lnk_Hok_Svc();

}  // namespace Mod_Hook
