// The reference chart's link into the layers below: its registration with the tool-window framework.
#pragma once

namespace Mod_Chart {

// Registers Frm_Chart as the chart's tool window (called from the add-in's start-up).
void Lnk_Crt_Frm();

}  // namespace Mod_Chart
