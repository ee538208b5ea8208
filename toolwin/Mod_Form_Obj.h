// The objects behind the code: designer controls of a user form, the editor's side windows, and a
// name from a tool window's list written at the caret.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace forms {
class Form;
class ListView;
}
namespace vbe {
class Control;
}

namespace Mod_Form {

// Brings forward the MultiPage page that holds the control and selects the control.
void Set_Con_Obj(const std::shared_ptr<vbe::Control>& ctl);
// The controls of the component's designer that are selected now (none for a missing component).
void Ref_Sel_Ctl(std::vector<std::shared_ptr<vbe::Control>>& out, const std::wstring& component);
// The designer control named by the text (trimmed, cut before its first "("), or nullptr.
std::shared_ptr<vbe::Control> Ref_Control(const std::wstring& text, const std::wstring& component);
// Shows the object of the module at the caret (a form's designer, the workbook or a worksheet) and,
// by option, selects the control or embedded object the code at the caret is about.
void Dsp_Obj_Win();
// The designer part of Dsp_Obj_Win: shows the designer and selects the controls named by the selected
// characters, else by the event procedure at the caret.
void Dsp_Obj_VB();
// The host part of Dsp_Obj_Win: the workbook's object, or the worksheet (asking before a hidden sheet
// is shown) with the embedded object named by the code selected.
void DSp_Obj_Exl();
// Adds the controls of the caret module's designer with that name (whose tab index can be read).
void Set_Frm_Ctl(std::vector<std::shared_ptr<vbe::Control>>& out, const std::wstring& name, long index);
// Switches between the code window and its object: from a code window to the object (minimising the
// tool windows but the form inspector), else back to the code of `module` ("" the current module).
void Chg_Window(forms::Form* caller, const std::wstring& module);
// Shows or hides the editor's immediate, project and properties windows together.
void Chg_Opt_Win();
// Writes the list's selected name at the caret of the code window (and on the clipboard).
void Ins_Obj_Nam(forms::ListView& list, bool focus_code);

}  // namespace Mod_Form
