// Small checks and caret helpers the tool windows share, and row selection on a list's line.
#pragma once
#include <memory>
#include <string>

namespace forms {
class Form;
class Control;
class ListView;
}
namespace vbe {
class CodePane;
}

namespace Mod_Form {

// The control of the window the user works with: the active control, or the code scroll bar while
// the left button is held on it; "" when none.
std::wstring Get_Act_Nam(forms::Form& frm);
// Takes the tab stop from the control and the other members of its control array.
void Clr_Ctl_TSp(forms::Control& ctl);
// Collapses the pane's selection (nullptr: the active code pane) to its start point; the selection
// as it was stays in ACp_Inf's Sel_ fields.
void Can_Sel_Chr(const std::shared_ptr<vbe::CodePane>& pane);
// A left press on a row's line selects that row, also off the first column: probes leftwards in
// steps of 88 twips; true when it selected a row.
bool Sel_Lst_Hit(forms::ListView& list, float x, float y);
// Shows the view-list pop-up of the list's form with the entries that fit the check marks.
void Dsp_PUp_Lst(forms::ListView& list);

}  // namespace Mod_Form

namespace Mod_FormS {
// Number of the editor's open code and designer windows (0 when they cannot be read).
long Cnt_Des_Win();
// The caret of the current module's code window in screen pixels, into MMn_CrtX and MMn_CrtY (both 0
// when none is found). The pane's selection is collapsed meanwhile and set again afterwards.
void Get_Crt_pos();
// One child window of the editor's main window for Get_Crt_pos: a code window of the current module
// stores the caret; 0 ends the walk once a caret was found, 1 goes on.
long Chk_Cod_Win(long hwnd, long app);
}  // namespace Mod_FormS
