// The wrapper of a text box: selects the whole text on arrival, and filters keys by the tag ("N"
#include "core/Cls_TxTBx.h"

#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Dlg.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Str.h"
#include "core/Mod_Main_Ui.h"

Cls_TxTBx& Cls_TxTBx::ISetup(forms::TextBox& ctl) {
    my_TextBox = &ctl;
    my_TextBox_Cnn = ctl.Connect([this](std::wstring_view e, forms::Args& a) {
        if (e == L"GotFocus") return my_TextBox_GotFocus();
        if (e == L"KeyPress") return my_TextBox_KeyPress(a.at(0).Int_Ref());
        if (e == L"LostFocus") return my_TextBox_LostFocus();
    });
    return *this;
}

void Cls_TxTBx::my_TextBox_GotFocus() try {
    if (Mod_Main::MMn_TxtKey) {
        Mod_Main::MMn_TxtKey = false;
        return;
    }
    my_TextBox->SelStart(0);
    my_TextBox->SelLength(my_TextBox->Locked() || my_TextBox->MultiLine() ? 0 : vb::Len(my_TextBox->Text()));
} catch (...) {
    Mod_Main::Err_End(L"Cls_TxTBx -> my_TextBox_GotFocus");
}

void Cls_TxTBx::my_TextBox_KeyPress(int& KeyAscii) try {
    const long mask = Mod_Main::MMn_UprLnk.Chk_CSA_Key ? Mod_Main::MMn_UprLnk.Chk_CSA_Key() : 0;
    if (mask != 0 && mask != 2) return;
    const std::wstring& tag = my_TextBox->Tag();
    if (vb::Left(tag, 2) == L"NR") return;
    std::wstring_view allowed;
    switch (tag.empty() ? L'\0' : tag[0]) {
        case L'N': allowed = L"0123456789"; break;
        case L'P': allowed = L"0123456789.-"; break;
        case L'A': allowed = L"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"; break;
        default: return;
    }
    // Control keys pass, and so do double-byte characters (the input method's; their codes are
    // negative as the key code takes them).
    if (KeyAscii <= 31 || vb::To_Cp932(std::wstring(1, static_cast<wchar_t>(KeyAscii))).size() > 1) return;
    if (allowed.find(static_cast<wchar_t>(KeyAscii)) != std::wstring_view::npos) return;
    win32::MessageBeep(0);
    KeyAscii = 0;
} catch (...) {
    Mod_Main::Err_End(L"Cls_TxTBx -> my_TextBox_KeyPress");
}

void Cls_TxTBx::my_TextBox_LostFocus() try {
    my_TextBox->SelLength(0);
} catch (...) {
    Mod_Main::Err_End(L"Cls_TxTBx -> my_TextBox_LostFocus");
}
