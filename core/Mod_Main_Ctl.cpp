/*
 * Owns the shared outline view state and registers its reset.
 */
#include "core/Mod_Main_Ctl.h"

#include "runtime/Vb_State.h"

namespace Mod_Main {

namespace {
Ctl_Viw_Inf_T g_ctl;
vb::State_Reset reg_ctl(L"Mod_Main_Ctl", &Rst_Ctl_Sta);
}  // namespace

Ctl_Viw_Inf_T& Ctl_Viw_Inf = g_ctl;

// Assigns in place, so references through Ctl_Viw_Inf stay valid.
void Rst_Ctl_Sta() { g_ctl = Ctl_Viw_Inf_T{}; }

}  // namespace Mod_Main
