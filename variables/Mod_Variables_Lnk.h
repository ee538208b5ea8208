#pragma once

namespace Mod_Variables {

// Registers the variables window with the tool-window framework.
void Lnk_Var_Svc();

}  // namespace Mod_Variables
