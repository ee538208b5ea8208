// Sub-function dialogs opened by name, the tool windows' button bars, and the faces of the add-in's
// command-bar buttons.
#pragma once
#include <memory>
#include <string>

namespace forms {
class Form;
}
namespace vbe {
class CommandBarControl;
}

namespace Mod_Form {

// Shows the named dialog modally (owned by `owner` when given) and returns when it has closed. The
// floating pop-up is closed first; dialogs that change code are refused, with a message, while code
// cannot be edited; the options dialog closes every window of the add-in first. The focus timer is
// off while the dialog is up; after the line-label and trace dialogs the analysis is refreshed. A
// dialog that cannot be shown is reported to the user. A name that is not a sub-function dialog's
// raises 5.
void Exc_SFn_Frm(const std::wstring& name, forms::Form* owner);

// Which buttons of the tool window's button bar FTb_FncBt show (not the one that opens the window
// itself; separators only between shown buttons), and the bar's width up to its last button.
void Set_Cmd_Bar(forms::Form& frm);

// Pastes the face whose number the button's Tag holds: the 16 by 16 resource bitmap, its pure yellow
// drawn in the button-face colour. The face goes through the clipboard, so what the user had there is
// put back afterwards. Tries up to 17 times while the clipboard is held elsewhere; never raises.
void Set_TBr_Img(const std::shared_ptr<vbe::CommandBarControl>& button);

}  // namespace Mod_Form
