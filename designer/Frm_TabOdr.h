// The tab-order correction dialog: in one pass over the form shown in the control information
// window it moves every control that the Tab key cannot stop at and that has no accelerator key to
// the end of its container's tab order.
#pragma once
#include "core/Mod_Entry.h"
#include "platform/forms/Form.h"

class Frm_TabOdr : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_TabOdr";
    Frm_TabOdr();

    void FBt_Start_Click();   // public: the image buttons reach them by name
    void FBt_Cancel_Click();
    // The correction itself, on the designer of the form module `module`.
    static void Set_Tab_Odr(const std::wstring& module);

private:
    Mod_Entry::Wrp_Col FCl_Wrp;

    void Design() override;
    void Form_Load();
    void Form_Activate();
    void Form_KeyUp(int& KeyCode, int Shift);
    void Form_Resize();
    void Form_Unload(int& Cancel);
};
