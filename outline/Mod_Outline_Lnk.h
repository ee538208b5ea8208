// The outline window's link into the layers below: its registration with the tool-window framework.
#pragma once

namespace Outline {

// Registers Frm_Control as the outline's tool window (called from the add-in's start-up).
void Lnk_Otl_Svc();

}  // namespace Outline
