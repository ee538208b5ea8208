// Driving a form as a person does: a click lands on a control's window (a label or image through its
// container's window) with the mouse pressed and let go, so that focus, MouseDown, MouseUp and the
// control's own click (a check box toggles, a list selects the row under the pointer) run as they do
// for a real click. A hidden or disabled control, or one of a hidden or disabled form, takes no click
// (error 5 naming it).
#pragma once
#include <string>

#include "platform/forms/Control.h"

namespace forms::sim {

// The control of a loaded form by "<name>" or "<name>(<index>)"; 730 naming it when there is none.
Control& Find(const Form& f, const std::wstring& name);
// Clicks the control at its middle.
void Press(Control& c);
// Clicks one entry of a control: a row of a list box, combo box or list view by its text or its
// number from 1; a node of a tree view by its key or its text; a tab by its caption or its number
// from 1. The entry is scrolled into view first (a tree opens the node's ancestors), as a person
// would; a click after such a scroll is never the second click of a double click. 5 when the control
// has no such entry or no entries at all.
void Press(Control& c, const std::wstring& entry);

// A control as a script names it: "<form>.<control>", with "(index)" for a member of a control array.
std::wstring Full_Name(const Control& c);

}  // namespace forms::sim
