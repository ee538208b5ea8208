// The go-to-line dialog: a module (preselected from the clipboard or the caret) and a line number;
// the jump selects that line whole. It closes after every jump, on Esc and as soon as another
// window comes to the front.
#pragma once
#include "core/Mod_Entry.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

class Frm_Jump : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Jump";
    Frm_Jump();

    forms::PictureBox* FPc_MdlNm = nullptr;
    forms::PictureBox* FPc_LinNo = nullptr;
    forms::Label* FLb_MdlNm = nullptr;
    forms::ComboBox* FCx_MdlNm = nullptr;
    forms::ListBox* FLs_MdlNm = nullptr;
    forms::Label* FLb_LinNo = nullptr;
    forms::TextBox* FTx_LinNo = nullptr;
    forms::CommandButton* FBt_Jump = nullptr;
    forms::Timer* FTm_Check = nullptr;

    void FBt_Jump_Click();  // public: the image buttons reach it by name

private:
    Mod_Entry::Wrp_Col FCl_Wrp;  // the control wrappers, kept while the dialog is loaded

    void Design() override;
    void Form_Load();
    void Form_Activate();
    void Form_KeyUp(int& KeyCode, int Shift);
    void Form_Resize();
    void Form_Unload(int& Cancel);
    void FCx_MdlNm_Click();
    void FTm_Check_Timer();
};
