// The progress window of the analysis and of the per-project file: phase text, module and step
// count, bar, elapsed time and a cancel button. Dsp_Anl_Res drives it; it never closes by itself.
#pragma once
#include <string>
#include <string_view>

#include "core/Mod_Entry.h"
#include "platform/forms/Form.h"

namespace Mod_Ref {

extern bool& MRf_PrgFlg;  // the progress window is shown

// A call with a phase code ("Lod", "Sav", "Chk", "Mdl", "Ref") starts that phase; a call with an
// empty phase is one more step of the current one. A total above 0 replaces the stored total. The
// window is shown at once for "Lod", "Sav" and "Chk", and otherwise once the lines read in the run
// exceed the measured analysis rate; a call that does not show it still loads it, hidden.
void Dsp_Anl_Res(std::wstring_view phase, std::wstring_view name, long total);

// Unloads the window when it is loaded (errors ignored by the callers).
void Unl_Prg_Frm();

}  // namespace Mod_Ref

class Frm_GetIf : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_GetIf";
    Frm_GetIf();
    ~Frm_GetIf() override;

    forms::PictureBox* FPc_Title = nullptr;
    forms::Label* FLb_ProNm = nullptr;
    forms::Label* FLb_ActMs = nullptr;
    forms::PictureBox* FPc_Prog = nullptr;
    forms::Label* FLb_Prog = nullptr;
    forms::Label* FLb_MdlNm = nullptr;
    forms::Label* FLb_Time = nullptr;
    forms::CommandButton* FBt_CanAn = nullptr;

private:
    void Design() override;
    void Form_Load();
    void Form_Activate();
    void Form_Unload(int& cancel);
    void FBt_CanAn_Click();
    Mod_Entry::Wrp_Col FCl_Wrp;
};
