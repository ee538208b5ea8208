// The project guard of the tool-window framework: notices that another project became active and
// switches the per-project state (save the old project's file, reset the analysis, load the new one).
#pragma once

namespace Mod_Form {

// True when the active project is not the one whose analysis is held; it has then saved the old
// project's per-project file (unless a full check is pending), reset the analysis and loaded the new
// project's file. keepProgress: the analysis run that called it keeps the progress window open.
bool Chk_Prj_Chg(bool keepProgress);

}  // namespace Mod_Form
