// The wheel-amount dialog.
#include "toolwin/Frm_Mouse.h"

#include "core/Mod_Entry.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "core/Mod_Main_Ui.h"
#include "toolwin/Mod_Form_Pos.h"
#include "platform/forms/Controls.h"

Frm_Mouse::Frm_Mouse() : Form(Form_Name) {
    On(L"Form_Load", &Frm_Mouse::Form_Load);
    On(L"FSl_WMove_MouseMove", &Frm_Mouse::FSl_WMove_MouseMove);
    On(L"Form_Unload", &Frm_Mouse::Form_Unload);
    Def(L"FBt_Setup_Click", &Frm_Mouse::FBt_Setup_Click);
}

void Frm_Mouse::Design() {
    BorderStyle(3);
    FLb_Small = &Add<forms::Label>(L"FLb_Small", 120, 180, 300, 240);
    FLb_Small->Caption(L"小");
    FSl_WMove = &Add<forms::Slider>(L"FSl_WMove", 420, 120, 2400, 360);
    // One to ten lines a notch, one a step: the default 5 lies inside and every value fits a byte.
    FSl_WMove->Min(1);
    FSl_WMove->Max(10);
    FSl_WMove->SmallChange(1);
    FSl_WMove->LargeChange(1);
    FLb_Large = &Add<forms::Label>(L"FLb_Large", 2880, 180, 300, 240);
    FLb_Large->Caption(L"大");
    FBt_Setup = &Add<forms::CommandButton>(L"FBt_Setup", 2280, 600, 900, 330);
    FBt_Setup->Caption(L"設定");
}

void Frm_Mouse::Form_Load() try {
    Mod_Main::MMn_BsyFlg = true;
    Mod_Form::Mov_Frm_Ctr(hWnd(), Mod_Main::MMn_VBIWHd);
    Caption(L" スクロールマウス移動量の設定");
    Mod_Entry::Set_Chk_Col(*this, FCl_Wrp);
    FSl_WMove->Value(Mod_SysInf::SysInfA.WMove);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Mouse -> Form_Load");
}

void Frm_Mouse::FSl_WMove_MouseMove(int, int, float, float) try {
    FSl_WMove->ToolTipText(L"");
} catch (...) {
    Mod_Main::Err_End(L"Frm_Mouse -> FSl_WMove_MouseMove");
}

void Frm_Mouse::FBt_Setup_Click() try {
    Mod_SysInf::SysInfA.WMove = static_cast<Mod_SysInf::Byte>(FSl_WMove->Value());
    forms::Unload(*this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Mouse -> FBt_Setup_Click");
}

void Frm_Mouse::Form_Unload(int&) try {
    Mod_Main::MMn_BsyFlg = false;
    FCl_Wrp.clear();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Mouse -> Form_Unload");
}
