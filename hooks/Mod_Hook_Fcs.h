// The focus timer's tick: keeps the add-in's windows in step with the editor and hands the tick to
// the active tool window's Run_Focus_Timer. The framework (toolwin/) starts and stops the timer.
#pragma once

namespace Mod_Hook {

// The timer procedure of Fcs_Tmr; acts on WM_TIMER only. Never raises.
void Rciv_Fcs_Tmr(long hwnd, unsigned msg, unsigned long id, unsigned long time);

}  // namespace Mod_Hook
