// The standard frame of the tool windows (menu bar, tool-bar strip, command strip, content area,
// code scroll bar, status bar) and the code scroll bar, a remote control of the editor's active pane.
#pragma once

namespace forms {
class Form;
}

namespace Mod_FormS {

// Lays out the frame of one of the ten framed tool windows for its current size, then refreshes the
// caret display with its force flag; any other window is left alone. A window shrunk below 260
// pixels (but not rolled up to its title bar) is set back to 260 pixels.
void Dsp_Scr_Bar(forms::Form& frm);

// Brings every visible code scroll bar of every loaded form into step with the active code pane:
// the whole module in full-module view, the procedure at the caret in procedure view.
void Set_Scr_Bar();

}  // namespace Mod_FormS
