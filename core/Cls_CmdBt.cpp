// The wrapper of a command button: a window's close button "FBt_Erase" calls the form's public
#include "core/Cls_CmdBt.h"

#include "core/Mod_Main_Err.h"
#include "runtime/Vb_Err.h"
#include "platform/forms/Form.h"

Cls_CmdBt& Cls_CmdBt::ISetup(forms::CommandButton& ctl) {
    my_CmdBtn = &ctl;
    my_CmdBtn_Cnn = ctl.Connect([this](std::wstring_view e, forms::Args&) {
        if (e == L"Click") return my_CmdBtn_Click();
    });
    return *this;
}

void Cls_CmdBt::my_CmdBtn_Click() try {
    if (my_CmdBtn->Name() != L"FBt_Erase") return;
    forms::Form& frm = my_CmdBtn->Parent();
    const long err = vb::On_Error_Resume([&] { forms::CallByName(frm, L"FBt_Erase_Click"); });
    vb::Err().Clear();
    if (err == 0) return;
    if (frm.Name() == L"Frm_Search") frm.Hide();
    else forms::Unload(frm);
} catch (...) {
    Mod_Main::Err_End(L"Cls_CmdBt -> my_CmdBtn_Click");
}
