// The wheel-amount dialog: a slider between "小" and "大" and the button "設定", which stores the
// slider's value as the wheel-amount setting. Closing it any other way stores nothing.
#pragma once
#include "core/Mod_Entry.h"
#include "platform/forms/Form.h"

class Frm_Mouse : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Mouse";
    Frm_Mouse();

    forms::Slider* FSl_WMove = nullptr;
    forms::Label* FLb_Small = nullptr;
    forms::Label* FLb_Large = nullptr;
    forms::CommandButton* FBt_Setup = nullptr;

    void FBt_Setup_Click();

private:
    Mod_Entry::Wrp_Col FCl_Wrp;  // the control wrappers, kept while the dialog is loaded

    void Design() override;
    void Form_Load();
    void FSl_WMove_MouseMove(int button, int shift, float x, float y);
    void Form_Unload(int& cancel);
};
