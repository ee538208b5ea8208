// The options dialog's link into the layers below: the form registered by its name, which the
// sub-function opener shows.
#pragma once

namespace Option {

// Registers Frm_Option (called from the add-in's start-up).
void Lnk_Opt_Frm();

}  // namespace Option
