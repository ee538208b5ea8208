// The snippet options dialog: user name, company name, the snippet folder holding the snippet index
// and the indent correction of OUTSIDE snippets, stored in "VQ-Snp.txt" of the data folder.
#pragma once
#include "core/Mod_Entry.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

class Frm_SniOpt : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_SniOpt";
    Frm_SniOpt();

    forms::TextBox* FTx_UsrNm = nullptr;
    forms::TextBox* FTx_CamNm = nullptr;
    forms::Label* FLb_FldPt = nullptr;
    forms::CheckBox* FCk_RevId = nullptr;

    // Public: the image buttons reach them by name.
    void FBt_Foldr_Click();
    void FBt_Setup_Click();

private:
    Mod_Entry::Wrp_Col FCl_Wrp;

    void Design() override;
    void Form_Load();
    void Form_Activate();
    void Form_KeyDown(int& KeyCode, int Shift);
    void Form_Resize();
    void Form_Unload(int& Cancel);
};
