// The progress window of the analysis and of the per-project file: phase text, module and step
// count, bar, elapsed time and a cancel button. Dsp_Anl_Res drives it.
#pragma once
#include <string>

namespace Mod_Ref {

extern bool MRf_PrgFlg;  // the progress window is shown

// A call with a phase code ("Lod", "Sav", "Chk", "Mdl", "Ref") starts that phase; a call with an
// empty phase is one more step of the current one. A total above 0 replaces the stored total.
void Dsp_Anl_Res(const std::wstring& phase, const std::wstring& name, long total);

// Unloads the window when it is loaded (it stays loaded, hidden, after a call that did not show it).
void Unl_Prg_Frm();

// The display state kept between calls.
struct Prg_Sta {
    std::wstring Phase;
    long Total = 0, Step = 0;
};
const Prg_Sta& Get_Prg_Sta();

}  // namespace Mod_Ref
