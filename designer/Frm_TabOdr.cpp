// The tab-order correction dialog.
#include "designer/Frm_TabOdr.h"

#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "designer/Frm_Inform.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"

// Confirms with the user and then sends those controls of one form designer that are no tab stop
// and have no accelerator to the back of the tab order. The constructor binds the handlers by name
// and Design builds the controls; the start button or its shortcut leads through FBt_Start_Click
// to Set_Tab_Odr, after which the dialog unloads itself. Mod_Main::MMn_BsyFlg stays raised from
// load to unload. Set_Tab_Odr passes its errors up, while the event handlers end them.
Frm_TabOdr::Frm_TabOdr() : Form(Form_Name) {
    On(L"Form_Load", &Frm_TabOdr::Form_Load);
    On(L"Form_Activate", &Frm_TabOdr::Form_Activate);
    On(L"Form_KeyUp", &Frm_TabOdr::Form_KeyUp);
    On(L"Form_Resize", &Frm_TabOdr::Form_Resize);
    On(L"Form_Unload", &Frm_TabOdr::Form_Unload);
    Def(L"FBt_Start_Click", &Frm_TabOdr::FBt_Start_Click);
    Def(L"FBt_Cancel_Click", &Frm_TabOdr::FBt_Cancel_Click);
}

void Frm_TabOdr::Design() {
    BorderStyle(3);
    Move(0, 0, 6060, 2200);
    KeyPreview(true);
    // The frame is as wide as its boxed caption at the top right; the two rules stand inside it, and
    // the buttons end at its right edge.
    auto& fr = Add<forms::Frame>(L"FFr_TabOp", 120, 60, 5700, 1080);
    fr.Caption(L" 次の条件を満たすコントロールのTabIndexを下位に設定します ");
    Add<forms::Label>(L"Label1", 120, 300, 5460, 255, &fr).Caption(L"(1) アクセラレータの指定がない");
    Add<forms::Label>(L"Label2", 120, 660, 5460, 255, &fr).Caption(L"(2) TabStopプロパティがないかTabStopプロパティがFalse");
    Add<forms::CommandButton>(L"FBt_Start", 3060, 1260, 1300, 360).Caption(L"設定(&S)");
    Add<forms::CommandButton>(L"FBt_Cancel", 4520, 1260, 1300, 360).Caption(L"終了");
}

void Frm_TabOdr::Form_Load() try {
    Mod_Main::MMn_BsyFlg = true;
    // For a top-level window GWL_HWNDPARENT sets the owner, which keeps the dialog above the
    // window MMn_VBIWHd.
    win32::SetWindowLongA(hWnd(), win32::GWL_HWNDPARENT, Mod_Main::MMn_VBIWHd);
    if (Mod_Main::MMn_UprLnk.Mov_Frm_Ctr) Mod_Main::MMn_UprLnk.Mov_Frm_Ctr(hWnd(), Mod_Main::MMn_VBIWHd);
    Caption(L" タブオーダーの一括設定");
    Mod_Entry::Set_Chk_Col(*this, FCl_Wrp);
} catch (...) {
    Mod_Main::Err_End(L"Frm_TabOdr -> Form_Load");
}

void Frm_TabOdr::Form_Activate() try {
    Mod_Entry::Set_Cmd_Img(this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_TabOdr -> Form_Activate");
}

void Frm_TabOdr::Form_KeyUp(int& KeyCode, int Shift) try {
    // 83 is the key code of S. The shift state is compared whole, so Ctrl+S and Alt+S start the
    // correction but Ctrl+Shift+S does not.
    if ((Shift == forms::vbCtrlMask || Shift == forms::vbAltMask) && KeyCode == 83) FBt_Start_Click();
} catch (...) {
    Mod_Main::Err_End(L"Frm_TabOdr -> Form_KeyUp");
}

void Frm_TabOdr::FBt_Start_Click() try {
    const long answer = Mod_Service::Srv_Dsp_Msg(L"タブオーダーを一括補正します。    |実行しますか。\r\n", 2, 4, 0, nullptr);
    // Any answer but 7, the value of vbNo, runs the correction. An error passed up by Set_Tab_Odr
    // jumps over the Unload to the catch below.
    if (answer != 7) Set_Tab_Odr(forms::Instance<Frm_Inform>().FVl_MdlNm);
    forms::Unload(*this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_TabOdr -> FBt_Start_Click");
}

void Frm_TabOdr::FBt_Cancel_Click() try {
    forms::Unload(*this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_TabOdr -> FBt_Cancel_Click");
}

void Frm_TabOdr::Set_Tab_Odr(const std::wstring& module) try {
    const auto des = Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents()->Item(module)->Designer();
    // A component without a designer ends here as an object-missing error, before the loop
    // dereferences it.
    if (!des) vb::Raise(vb::vbErrObjectMissing);
    // Per control every failure is ignored: no TabStop counts as not stopping, no Caption as no
    // accelerator, a TabIndex that cannot be set keeps the control's place.
    for (const auto& c : des->Controls()) {
        bool stop = false, acc = false;
        vb::On_Error_Resume([&] { stop = c->Get(L"TabStop").Str() == L"True"; });
        vb::On_Error_Resume([&] { acc = c->Get(L"Caption").Str().find(L'&') != std::wstring::npos; });
        // A TabIndex past the end is brought back to the last place: among five controls 9999
        // becomes 4. Controls moved later therefore land behind those moved earlier.
        if (!stop && !acc) vb::On_Error_Resume([&] { c->Let(L"TabIndex", vb::Variant(9999L)); });
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_TabOdr -> Set_Tab_Odr");
}

void Frm_TabOdr::Form_Resize() try {
    Refresh();
} catch (...) {
    Mod_Main::Err_End(L"Frm_TabOdr -> Form_Resize");
}

void Frm_TabOdr::Form_Unload(int&) try {
    Mod_Main::MMn_BsyFlg = false;
    FCl_Wrp.clear();
} catch (...) {
    Mod_Main::Err_End(L"Frm_TabOdr -> Form_Unload");
}
