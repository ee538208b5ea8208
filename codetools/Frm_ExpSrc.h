// The external command dialog of the code comparison window: the files of folder 1 whose text differs
// from the same-named file of folder 2, and a command line with "%1", "%2" and "%F" filled in started
// as a program of its own (never through a command shell). The last command that started is kept
// with its two folders for the project.
#pragma once
#include "core/Mod_Entry.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

class Frm_ExpSrc : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_ExpSrc";
    Frm_ExpSrc();

    forms::ComboBox* FCx_MdlNm = nullptr;
    forms::TextBox* FTx_Shell = nullptr;
    forms::Label* FLb_Guide = nullptr;
    forms::CommandButton* FBt_Start = nullptr;
    forms::CommandButton* FBt_Cancel = nullptr;
    forms::Label& FLb_ExPFl(int index);  // the paths of folder 1 (0) and folder 2 (1)

    void FBt_Start_Click();
    void FBt_Check_Click();
    void FBt_FCopy_Click();
    void FBt_SelCf_Click(int Index);
    void FBt_Cancel_Click();

private:
    Mod_Entry::Wrp_Col FCl_Wrp;

    void Design() override;
    void Form_Load();
    void Form_Activate();
    void Form_KeyUp(int& KeyCode, int Shift);
    void Form_Resize();
    void Form_Unload(int& Cancel);
    bool Chk_Inp_Fld();
    void Clr_Fil_Lst();
};
