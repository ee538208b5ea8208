// The form designer inspector's link into the layers below: the window and its two dialogs registered.
#pragma once

namespace Mod_Designer {

// Registers Frm_Inform as the inspector's tool window and its dialogs Frm_TabOdr and Frm_CtlInfo
// (called from the add-in's start-up).
void Lnk_Dsg_Svc();

}  // namespace Mod_Designer
