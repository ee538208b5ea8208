// What the tool-window framework lends the layers below: the custom-button router the core's label
// and picture wrappers call, the selection collapse and the transient notice of the code-window
// services, without them including the framework.
#pragma once

namespace Mod_Form {

// Fills the framework's links of Mod_Main::MMn_UprLnk; called once when the add-in starts.
void Lnk_Tol_Svc();

}  // namespace Mod_Form
