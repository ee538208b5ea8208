// The wrapper of a list view: hides the drop-down lists when they lose the focus and notes a
#include "core/Cls_LstVw.h"

#include "core/Mod_Main_Err.h"
#include "platform/forms/Form.h"
#include "core/Mod_Main_Ui.h"

Cls_LstVw& Cls_LstVw::ISetup(forms::ListView& ctl) {
    my_ListView = &ctl;
    my_ListView_Cnn = ctl.Connect([this](std::wstring_view e, forms::Args& a) {
        if (e == L"LostFocus") return my_ListView_LostFocus();
        if (e == L"MouseDown") return my_ListView_MouseDown(a.at(0).Value().Lng(), a.at(1).Value().Lng(), static_cast<float>(a.at(2).Value().Dbl()), static_cast<float>(a.at(3).Value().Dbl()));
    });
    return *this;
}

void Cls_LstVw::my_ListView_LostFocus() try {
    if (my_ListView->Name() == L"FLv_DDLst" || my_ListView->Name() == L"FLv_Hstry") my_ListView->Visible(false);
} catch (...) {
    Mod_Main::Err_End(L"Cls_LstVw -> my_ListView_LostFocus");
}

void Cls_LstVw::my_ListView_MouseDown(int Button, int, float, float) try {
    Mod_Main::MPs_LstRBt = Button == forms::vbRightButton;
    if (!Mod_Main::MPs_LstRBt) return;
    const forms::ListItem* sel = my_ListView->SelectedItem();
    Mod_Main::MPs_LstRIx = sel ? sel->Index() : 0;
} catch (...) {
    Mod_Main::Err_End(L"Cls_LstVw -> my_ListView_MouseDown");
}
