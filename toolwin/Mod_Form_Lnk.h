// What the tool-window framework lends the layers below it: the custom-button router, the caret
// display, the code scroll bars, the button states, the sub-function dialogs, the command-bar faces,
// the focus timer, closing every form, the project guard, centring and opening tool windows.
#pragma once

namespace Mod_Form {

// Fills the framework's links of Mod_Main::MMn_UprLnk; called once when the add-in starts.
void Lnk_Tol_Svc();

}  // namespace Mod_Form
