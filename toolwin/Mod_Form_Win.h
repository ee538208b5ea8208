// Arrangement of the add-in's open windows as a group: minimise, restore or close them all, and the
// multiple-window display.
#pragma once

namespace forms {
class Form;
}

namespace Mod_Form {

// 0 toggle, 1 minimise all, 2 restore all, 3 close all; any mode first closes one floating pop-up.
void Ctl_Fnc_Frm(short mode);
// Flips the multiple-window display: on, every other window is shown and cascaded from the active
// one; off, only the active tool window stays visible.
void Set_Win_Dis();
// Captions and visibility of the window-selection pop-up, then shows it at the mouse. `shown` is the
// items' default visibility (True from the middle-button gesture, False from the tool-bar button).
void Set_Win_Mnu(bool shown);
// Unloads the floating pop-up forms.
void Unl_Pop_Frm();
// The window-size adjustment: while it is on, every loaded form but `frm` is rolled up to its title
// bar; mode 1 gives `frm` its saved height back, mode 2 rolls it up too (unless the skip-once flag
// MMn_RszSkp is set, or the left button is down). While it is off, every rolled-up form is restored.
void Rev_Win_Siz(forms::Form* frm, short mode);
// Finds the add-in form in front (MMn_ActTol, refreshed when it changed) and the one under the mouse
// cursor (MMn_CurTol); False when no loaded form is visible.
bool Get_For_Tol();
// Finds the editor's main window (MMn_VBIWHd; 0 when not found), also while its caption names a
// maximised code window.
void Get_VBI_WHd();

void Rst_Win_Sta();

}  // namespace Mod_Form
