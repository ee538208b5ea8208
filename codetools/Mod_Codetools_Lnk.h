// The code maintenance tools' place in the add-in: the link function the start-up calls
// (Addin::Lnk_Lyr) registers the disabled-code manager and the statement templates window with the
// tool-window registry, and the template editor with the forms' registry, so that the menus, the tool
// bar, the focus timer and the sub-function dialogs reach them by name.
#pragma once

namespace Mod_Codetools {

void Lnk_Cdt_Svc();

}  // namespace Mod_Codetools
