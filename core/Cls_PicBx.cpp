// The wrapper of a picture box: passes its mouse events to the custom-button router.
#include "core/Cls_PicBx.h"

#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"

Cls_PicBx& Cls_PicBx::ISetup(forms::PictureBox& ctl) {
    my_PictureBox = &ctl;
    my_PictureBox_Cnn = ctl.Connect([this](std::wstring_view e, forms::Args& a) {
        if (e == L"Click") return my_PictureBox_Click();
        if (e == L"MouseDown") return my_PictureBox_MouseDown(a.at(0).Value().Lng(), a.at(1).Value().Lng(), static_cast<float>(a.at(2).Value().Dbl()), static_cast<float>(a.at(3).Value().Dbl()));
        if (e == L"MouseUp") return my_PictureBox_MouseUp(a.at(0).Value().Lng(), a.at(1).Value().Lng(), static_cast<float>(a.at(2).Value().Dbl()), static_cast<float>(a.at(3).Value().Dbl()));
    });
    return *this;
}

void Cls_PicBx::my_PictureBox_Click() try {
    Mod_Main::Cal_CBt_Evt(*my_PictureBox, L"Click");
} catch (...) {
    Mod_Main::Err_End(L"Cls_PicBx -> my_PictureBox_Click");
}

void Cls_PicBx::my_PictureBox_MouseDown(int, int, float, float) try {
    Mod_Main::Cal_CBt_Evt(*my_PictureBox, L"Down");
} catch (...) {
    Mod_Main::Err_End(L"Cls_PicBx -> my_PictureBox_MouseDown");
}

void Cls_PicBx::my_PictureBox_MouseUp(int, int, float, float) try {
    Mod_Main::Cal_CBt_Evt(*my_PictureBox, L"Up");
} catch (...) {
    Mod_Main::Err_End(L"Cls_PicBx -> my_PictureBox_MouseUp");
}
