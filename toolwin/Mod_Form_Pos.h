// Where the add-in's windows appear: the place of a tool window when it loads, pulling it back onto
// the screen, centring dialogs over their owner, keeping a list's selected row in view, and moving
// the mouse cursor into a window.
#pragma once
#include <optional>

namespace forms {
class Form;
class ListView;
}  // namespace forms

namespace Mod_Form {

// Chooses a loading tool window's place and size (twips): its saved place, else cascaded from the
// tool window in front, else the top right corner inside the editor; overwrites the four values.
void Mov_Tol_Frm(const forms::Form& frm, float& left, float& top, float& width, float& height);
// Pulls a tool window in normal state back so that 1500 twips of it lie inside the work area.
void Rev_Tol_Frm(forms::Form& frm);
// Centres a window (pixels) over its owner (0: the editor's main window, else the host's), kept
// inside the work area; size, Z order and activation stay.
void Mov_Frm_Ctr(long hwnd, long owner);
// Keeps a list's selected row in view after a refresh; `top` pins the view at that top row.
void Set_Lst_Pos(forms::ListView& lv, std::optional<long> top = std::nullopt);
// Moves the mouse cursor into a window that is not minimised (17 pixels inside an edge it was beyond).
void Mov_Cur_Tol(const forms::Form& frm);
// Moves the mouse cursor onto the window's active control when it lies beside it in its container.
void Set_Cursor(const forms::Form& frm);

}  // namespace Mod_Form
