// The focus timer Fcs_Tmr and the refresh dispatch: one windowless thread timer, started and stopped
// by Set_Timer, whose callback (in the editor hooks) hands each tick to the active tool window's
// Run_Focus_Timer; that asks Chk_Focus_Timer whether the editor state allows a refresh.
#pragma once
#include <string>

namespace forms {
class Form;
}

namespace Mod_Form {

// What the framework reaches in the layer above it (the editor hooks), filled when the add-in starts.
// Wiring, not state; an empty one is skipped.
struct Tol_Upr_Lnk {
    void (*Rciv_Fcs_Tmr)(long hwnd, unsigned msg, unsigned long id, unsigned long time) = nullptr;
    void (*Rst_Hok_Sel)() = nullptr;  // the hook's last-message record and selection flag cleared
    void (*Clr_Dbl_Clk)() = nullptr;  // the hook's pending double-click in the code window cleared
    // Window arrangement: the focus switched between the code window and the active tool window.
    void (*Chg_Focus)() = nullptr;
};
extern Tol_Upr_Lnk MFm_UprLnk;

// Focus-timer interval in ms: the setting (tenths of a second) * 100 + 50; -1 when that overflows.
long Get_Fcs_Ivl();
// on: starts the timer when it is stopped (a running one keeps its interval); off: stops it.
// Returns whether it was running before. Never raises.
bool Set_Timer(bool on);
// Whether the editor state allows the active tool window to refresh now. focus: 0 nothing done,
// 1 the active tool window has just been given the focus, 2 the focus went back to the editor.
// under: the window under the mouse cursor.
bool Chk_Focus_Timer(long& focus, long& under);
// Opens a tool window by the number of its tool-bar button (1 to 9).
void Dsp_Sel_Frm(short index);

}  // namespace Mod_Form
