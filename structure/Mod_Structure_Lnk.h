// The structure windows' place in the add-in: the link function the start-up calls (Addin::Lnk_Lyr)
// registers them with the tool-window registry, so that the menus, the tool bar and the focus timer
// reach them by name.
#pragma once

namespace Mod_Structure {

void Lnk_Str_Svc();

}  // namespace Mod_Structure
