// The trace statements dialog: one statement written by the user set as the first line of the chosen
// procedures (the caret's procedure, the caret's module or every module) with a marker comment, a
// marked line replaced, or every marked line removed; the statistics statement filled in, and a
// statistics file copied to the clipboard with every procedure of the project.
#pragma once
#include "core/Mod_Entry.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

class Frm_Trace : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Trace";
    Frm_Trace();

    forms::TextBox* FTx_State = nullptr;
    forms::Frame* FFr_TPOpt = nullptr;
    forms::CommandButton* FBt_Start = nullptr;
    forms::CommandButton* FBt_Cancel = nullptr;
    forms::StatusBar* FSb_Info = nullptr;
    forms::PictureBox* FPc_Status = nullptr;  // the progress area laid over the status bar
    forms::Label* FLb_Status = nullptr;       // its text
    forms::PictureBox* FPc_Prog = nullptr;    // the progress bar's frame
    forms::Label* FLb_Prog = nullptr;         // the bar

    forms::OptionButton& FOp_SyrKb(int index);  // 0 set, 1 remove
    forms::OptionButton& FOp_TMOpt(int index);  // 0 the caret's procedure, 1 its module, 2 every module
    forms::CheckBox& FCk_TPOpt(int index);      // 0 event, 1 standard, 2 property procedures

    // Public: the image buttons reach them by name.
    void FBt_Cancel_Click();
    void FBt_Start_Click();

    void FOp_SyrKb_Click(int Index);
    void FMn_SetIf_Click();
    void FMn_CpyIf_Click();

private:
    Mod_Entry::Wrp_Col FCl_Wrp;
    bool Fst_Act = false;  // the first activation after load has passed

    void Design() override;
    void Form_Load();
    void Fit_Captions();
    void Form_Activate();
    void Form_KeyUp(int& KeyCode, int Shift);
    void Form_Resize();
    void Form_Unload(int& Cancel);
    void Set_Trace(long mode);
};
