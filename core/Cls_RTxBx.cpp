// The wrapper of a rich-text box: the menu key in a result view "FRt_Result" opens its window's
#include "core/Cls_RTxBx.h"

#include "core/Mod_Main_Err.h"
#include "platform/forms/Form.h"

Cls_RTxBx& Cls_RTxBx::ISetup(forms::RichTextBox& ctl) {
    my_RTxtBox = &ctl;
    my_RTxtBox_Cnn = ctl.Connect([this](std::wstring_view e, forms::Args& a) {
        if (e == L"KeyDown") return my_RTxtBox_KeyDown(a.at(0).Int_Ref(), a.at(1).Value().Lng());
    });
    return *this;
}

void Cls_RTxBx::my_RTxtBox_KeyDown(int& KeyCode, int) try {
    if (KeyCode != 93 || my_RTxtBox->Name() != L"FRt_Result" || my_RTxtBox->Text().empty()) return;
    forms::Form& frm = my_RTxtBox->Parent();
    if (frm.Methods().Find(L"Dsp_PUp_Mnu", true)) forms::CallByName(frm, L"Dsp_PUp_Mnu");
} catch (...) {
    Mod_Main::Err_End(L"Cls_RTxBx -> my_RTxtBox_KeyDown");
}
