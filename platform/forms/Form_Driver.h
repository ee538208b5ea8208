// Driving a form as a person does: a click lands on a control's window (a label or image through its
// container's window) with the mouse pressed and let go, so that focus, MouseDown, MouseUp and the
// control's own click (a check box toggles, a list selects the row under the pointer) run as they do
// for a real click. A hidden or disabled control, or one of a hidden or disabled form, takes no click
// (error 5 naming it).
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/win32/Win_Sim.h"

namespace forms {
class Node;
class TreeView;
}  // namespace forms

namespace forms::sim {

using win32::sim::Button;

// The control of a loaded form by "<name>" or "<name>(<index>)"; 730 naming it when there is none.
Control& Find(const Form& f, const std::wstring& name);
// Clicks the control at its middle with the button given. A menu item is chosen from the form's menu
// bar (each menu above it opens first); an item of a pop-up menu is chosen only while that menu is
// open, so pressing one refuses (5).
void Press(Control& c, Button b = Button::Left);
// Clicks one entry of a control: a row of a list box, combo box or list view by its text or its
// number from 1; a node of a tree view by its key, its text or its words (the text without the
// blanks and marks around it: "→集計実行 ▲" reads "集計実行"), a node on screen before one in a
// closed branch; a tab by its caption or its number
// from 1; a line of a rich-text box by its number from 1, its text, or the first line holding the
// text. The entry is scrolled into view first (a tree opens the node's ancestors), as a person
// would; a click after such a scroll is never the second click of a double click. 5 when the control
// has no such entry or no entries at all.
void Press(Control& c, const std::wstring& entry, Button b = Button::Left);

// What a script presses to reach each node on screen of a tree (Press by its entry), in the order
// shown: "" when its words reach it, else its path of words from its root joined by "\\"
// ("集計実行\\レポート出力"), else its row number among the nodes shown.
std::vector<std::wstring> Node_Entries(const TreeView& tv);

// Moves the pointer onto the control as a person's mouse comes to rest on it: in over its edge, then
// to its middle (what opens on a mouse move: a drop-down list, a history list). 5 for a hidden or
// disabled control.
void Hover(Control& c);

// A control as a script names it: "<form>.<control>", with "(index)" for a member of a control array.
std::wstring Full_Name(const Control& c);

}  // namespace forms::sim

namespace forms {

class Menu;

// A host that plays the user (quillet) is asked when a pop-up menu opens with no choice made
// beforehand (Choose_Popup_Item): it returns the item the person chooses, or nullptr when the menu
// closes without one. A hidden or disabled item runs nothing. Kept across resets, like the modal
// answer.
using Popup_Answer = std::function<Menu*(Form&, Menu&)>;
void Set_Popup_Answer(Popup_Answer answer);
// The visible item of a menu, at any depth, whose name (with `index` for a member of a control
// array, -1 for any), caption, or caption without its accelerator marks ("コピー(&C)" read as
// "コピー(C)" or "コピー") is `what`; nullptr when none.
Menu* Find_Menu_Item(Menu& menu, std::wstring_view what, int index = -1);

}  // namespace forms
