// The transient notice.
#include "toolwin/Frm_SetHs.h"

#include <cmath>

#include "core/Mod_Main.h"
#include "core/Mod_Main_Ui.h"
#include "platform/forms/Controls.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Save_Restore.h"
#include "toolwin/Mod_Form_Win.h"

using namespace win32;

Frm_SetHs::Frm_SetHs() : Form(Form_Name) {
    On(L"Form_Load", &Frm_SetHs::Form_Load);
    On(L"Form_Resize", &Frm_SetHs::Form_Resize);
    On(L"Form_Activate", &Frm_SetHs::Form_Activate);
    On(L"FTm_Disp_Timer", &Frm_SetHs::FTm_Disp_Timer);
    On(L"Form_Unload", &Frm_SetHs::Form_Unload);
}

void Frm_SetHs::Design() {
    Caption(L"ご案内");
    BorderStyle(0);
    Font().Bold = true;
    FLb_SteHs = &Add<forms::Label>(L"FLb_SteHs", 0, 0, 1500, 240);
    FLb_SteHs->BackStyle(0);
    FLb_SteHs->Alignment(2);
    FLb_SteHs->ForeColor(RGB(255, 255, 255));
    FLb_SteHs->Font().Bold = true;
    FLb_SteHs->AutoSize(true);
    FTm_Disp = &Add<forms::Timer>(L"FTm_Disp");
    FTm_Disp->Interval(40);
    FTm_Disp->Enabled(false);
}

std::wstring Frm_SetHs::Ntc_Txt(long number) {
    switch (number) {
        case 0: return L"変更履歴を登録しました";
        case 1: return L"表示対象外の要素です";
        case 2: return L"参照プロシージャはありません";
        case 3: return L"呼出・参照プロシージャはありません";
        case 4: return L"識別できません";
        case 5: return L"ビューのコードをコピーしました";
        default: return L"";
    }
}

void Frm_SetHs::Form_Load() try {
    Mod_Main::MMn_BsyFlg = true;
} catch (...) {
    Mod_Main::Err_End(L"Frm_SetHs -> Form_Load");
}

void Frm_SetHs::Form_Resize() try {
    if (guard_) return;
    const vb::Save_Restore busy(guard_, true);
    FLb_SteHs->Font().Name = Mod_Main::MMn_UIFntNm;
    FLb_SteHs->Font().Size = 10;
    FLb_SteHs->Caption(Ntc_Txt(Mod_Main::MMn_NtcNo));
    BackColor(RGB(0, 0, 255));
    const float tpx = Mod_Main::MMn_TPPX > 0 ? Mod_Main::MMn_TPPX : 15, tpy = Mod_Main::MMn_TPPY > 0 ? Mod_Main::MMn_TPPY : 15;
    Move(Left(), Top(), FLb_SteHs->Width() + 360, FLb_SteHs->Height() + 120);
    FLb_SteHs->Move((ScaleWidth() - FLb_SteHs->Width()) / 2, (ScaleHeight() - FLb_SteHs->Height()) / 2);
    SetWindowLongA(hWnd(), GWL_EXSTYLE, WS_EX_LAYERED);
    alpha_ = 0;
    SetLayeredWindowAttributes(hWnd(), 0, 0, LWA_ALPHA);
    // The notice of the SQL assistant's copy stands over the assistant, every other over the editor.
    HWND ref = 0;
    if (Mod_Main::MMn_NtcNo == 5) {
        if (forms::Form* f = Mod_Main::MMn_PopFrm) ref = f->hWnd();
    } else if (Mod_Main::MMn_VBE && Mod_Main::MMn_VBE->MainWindow()) {
        Mod_Form::Get_VBI_WHd();
        ref = Mod_Main::MMn_VBIWHd;
    }
    RECT rc{};
    if (ref) GetWindowRect(ref, &rc);
    const long w = std::lround(Width() / tpx), h = std::lround(Height() / tpy);
    const long left = (rc.right - rc.left - w) / 2 + rc.left, top = (rc.bottom - rc.top - h) / 2 + rc.top;
    Move(static_cast<float>(left) * tpx, static_cast<float>(top) * tpy);
    Refresh();
} catch (...) {
    Mod_Main::Err_End(L"Frm_SetHs -> Form_Resize");
}

void Frm_SetHs::Form_Activate() try {
    tick_ = 0;
    FTm_Disp->Enabled(true);
} catch (...) {
    Mod_Main::Err_End(L"Frm_SetHs -> Form_Activate");
}

void Frm_SetHs::FTm_Disp_Timer() try {
    if (tick_ == 0) alpha_ = 200;
    ++tick_;
    if (tick_ * 17 >= 200) alpha_ = std::max(0.0f, alpha_ - 17);
    SetWindowLongA(hWnd(), GWL_EXSTYLE, WS_EX_LAYERED);
    SetLayeredWindowAttributes(hWnd(), 0, static_cast<BYTE>(alpha_), LWA_ALPHA);
    Refresh();
    if (alpha_ == 0) forms::Unload(*this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_SetHs -> FTm_Disp_Timer");
}

void Frm_SetHs::Form_Unload(int&) try {
    FTm_Disp->Enabled(false);
    Mod_Main::MMn_BsyFlg = false;
} catch (...) {
    Mod_Main::Err_End(L"Frm_SetHs -> Form_Unload");
}
