// The project guards of the tool-window framework: refuse work without a usable project, notice that
// another project became active (save the old project's per-project file, reset the analysis, load
// the new one), and close the add-in's forms.
#pragma once

namespace Mod_Form {

// True when the work must stop: the editor has no active project, or it is locked for viewing. Every
// form is then closed; with showMsg the user is told why.
bool Chk_Protect(bool showMsg);
// True when the active project is not the one whose analysis is held; it has then closed every form,
// saved the old project's per-project file (unless a full check is pending), reset the analysis and
// loaded the new project's file. keepProgress: the analysis run that called it keeps its progress
// window open.
bool Chk_Prj_Chg(bool keepProgress);
// Stops the focus timer (it stays stopped), clears the active tool window and closes every loaded
// form, the last first; with hideOnly the state-keeping tool windows are hidden instead. An error on
// one form does not stop the others.
void All_Unl_Prc(bool hideOnly);

}  // namespace Mod_Form
