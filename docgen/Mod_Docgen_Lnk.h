// The document generation's place in the add-in: the link function the start-up calls
// (Addin::Lnk_Lyr) registers the document window with the tool-window registry, so that the menus, the
// tool bar and the focus timer reach it by name.
#pragma once

namespace Mod_Docgen {

void Lnk_Doc_Svc();

}  // namespace Mod_Docgen
