// The two layouts of a tool window's status bar and the progress overlay over its first panel.
#pragma once
#include <string>

#include "platform/forms/Control.h"

namespace forms {
class Form;
class StatusBar;
}  // namespace forms

namespace Mod_Form {

// Layout 1: panel 1 alone spans the bar and carries a message. Any other value: the caret layout
// (member, reference mark, module, caret position), panel 4 taking the rest of the bar. A property is
// written only when it differs.
void Set_SBr_Fmt(forms::StatusBar& bar, short layout);

// The message layout with an empty panel 1, and over it the overlay FPc_Status showing the message
// and a progress bar 4 pixels wide in the given colour; the caller widens FLb_Prog as it goes and
// hides FPc_Status when done.
void Set_Sts_Bar(forms::Form& frm, const std::wstring& message, forms::Color color);

}  // namespace Mod_Form
