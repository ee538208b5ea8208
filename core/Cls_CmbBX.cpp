// The wrapper of a combo box: receives its MouseDown and does nothing with it.
#include "core/Cls_CmbBX.h"

#include "core/Mod_Main_Err.h"

Cls_CmbBX& Cls_CmbBX::ISetup(forms::ComboBox& ctl) {
    my_ComboBox = &ctl;
    my_ComboBox_Cnn = ctl.Connect([this](std::wstring_view e, forms::Args& a) {
        if (e == L"MouseDown") return my_ComboBox_MouseDown(a.at(0).Value().Lng(), a.at(1).Value().Lng(), static_cast<float>(a.at(2).Value().Dbl()), static_cast<float>(a.at(3).Value().Dbl()));
    });
    return *this;
}

void Cls_CmbBX::my_ComboBox_MouseDown(int, int, float, float) try {
} catch (...) {
    Mod_Main::Err_End(L"Cls_CmbBX -> my_ComboBox_MouseDown");
}
