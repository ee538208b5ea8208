// The wrapper of a label: notes a right-button press, and passes the mouse events of a custom
#include "core/Cls_Label.h"

#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Ui.h"
#include "runtime/Vb_Str.h"

Cls_Label& Cls_Label::ISetup(forms::Label& ctl) {
    my_Label = &ctl;
    my_Label_Cnn = ctl.Connect([this](std::wstring_view e, forms::Args& a) {
        if (e == L"Click") return my_Label_Click();
        if (e == L"MouseDown") return my_Label_MouseDown(a.at(0).Value().Lng(), a.at(1).Value().Lng(), static_cast<float>(a.at(2).Value().Dbl()), static_cast<float>(a.at(3).Value().Dbl()));
        if (e == L"MouseUp") return my_Label_MouseUp(a.at(0).Value().Lng(), a.at(1).Value().Lng(), static_cast<float>(a.at(2).Value().Dbl()), static_cast<float>(a.at(3).Value().Dbl()));
    });
    return *this;
}

void Cls_Label::my_Label_Click() try {
    if (vb::Left(my_Label->Name(), 3) == L"LB_")
        Mod_Main::Cal_CBt_Evt(dynamic_cast<forms::PictureBox&>(*my_Label->Container()), L"Click");
} catch (...) {
    Mod_Main::Err_End(L"Cls_Label -> my_Label_Click");
}

void Cls_Label::my_Label_MouseDown(int Button, int, float, float) try {
    Mod_Main::MPs_LstRBt = Button == forms::vbRightButton;
    if (vb::Left(my_Label->Name(), 3) == L"LB_")
        Mod_Main::Cal_CBt_Evt(dynamic_cast<forms::PictureBox&>(*my_Label->Container()), L"Down");
} catch (...) {
    Mod_Main::Err_End(L"Cls_Label -> my_Label_MouseDown");
}

void Cls_Label::my_Label_MouseUp(int, int, float, float) try {
    if (vb::Left(my_Label->Name(), 3) == L"LB_")
        Mod_Main::Cal_CBt_Evt(dynamic_cast<forms::PictureBox&>(*my_Label->Container()), L"Up");
} catch (...) {
    Mod_Main::Err_End(L"Cls_Label -> my_Label_MouseUp");
}
