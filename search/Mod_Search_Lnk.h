// The search's link into the layers below: its windows registered and the links they reach it through.
#pragma once

namespace Srch {

// Registers Frm_Search and Frm_Replace and fills the links the layers below reach the search through
// (called from the add-in's start-up).
void Lnk_Src_Svc();

}  // namespace Srch
