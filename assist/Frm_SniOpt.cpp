// The snippet options dialog.
#include "assist/Frm_SniOpt.h"

#include "core/Mod_ApiDf.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_FormS.h"
#include "toolwin/Mod_Form_Pos.h"

// Lets the user edit four snippet settings that live in Mod_Main globals and a text file.
// Form_Load reads them into the controls, and until FBt_Setup_Click accepts the input, changes
// stay in the controls alone. That handler checks the input, updates the globals, writes the file
// and unloads the form. MMn_BsyFlg is raised on loading and lowered on unloading, so it spans the
// dialog's life.
Frm_SniOpt::Frm_SniOpt() : Form(Form_Name) {
    On(L"Form_Load", &Frm_SniOpt::Form_Load);
    On(L"Form_Activate", &Frm_SniOpt::Form_Activate);
    On(L"Form_KeyDown", &Frm_SniOpt::Form_KeyDown);
    On(L"Form_Resize", &Frm_SniOpt::Form_Resize);
    On(L"Form_Unload", &Frm_SniOpt::Form_Unload);
    Def(L"FBt_Foldr_Click", &Frm_SniOpt::FBt_Foldr_Click);
    Def(L"FBt_Setup_Click", &Frm_SniOpt::FBt_Setup_Click);
}

void Frm_SniOpt::Design() {
    BorderStyle(3);
    // Lets Form_KeyDown see Escape even while a text box has the focus.
    KeyPreview(true);
    Move(0, 0, 6000, 2700);
    // The captions' column as wide as its longest caption in the kit's font; the values beside it.
    Add<forms::Label>(L"FLb_UsrNm", 120, 150, 1620, 255).Caption(L"ユーザ名");
    FTx_UsrNm = &Add<forms::TextBox>(L"FTx_UsrNm", 1800, 120, 3880, 300);
    Add<forms::Label>(L"FLb_CamNm", 120, 540, 1620, 255).Caption(L"会社名");
    FTx_CamNm = &Add<forms::TextBox>(L"FTx_CamNm", 1800, 510, 3880, 300);
    Add<forms::Label>(L"FLb_FldPX", 120, 930, 1620, 255).Caption(L"スニペットフォルダ");
    FLb_FldPt = &Add<forms::Label>(L"FLb_FldPt", 1800, 930, 2500, 255);
    Add<forms::CommandButton>(L"FBt_Foldr", 1800, 1260, 2400, 360).Caption(L"スニペットフォルダ選択");
    FCk_RevId = &Add<forms::CheckBox>(L"FCk_RevId", 120, 1740, 4000, 270);
    FCk_RevId->Caption(L"OUTSIDE構文のインデントを補正");
    Add<forms::CommandButton>(L"FBt_Setup", 4680, 1740, 1000, 360).Caption(L"登録");
}

void Frm_SniOpt::Form_Load() try {
    using namespace Mod_Main;
    MMn_BsyFlg = true;
    if (MMn_VBIWHd) {
        // Makes the editor window the owner, which keeps the dialog above it.
        win32::SetWindowLongA(hWnd(), win32::GWL_HWNDPARENT, MMn_VBIWHd);
        Mod_Form::Mov_Frm_Ctr(hWnd(), MMn_VBIWHd);
    }
    Caption(L" スニペットオプション");
    Mod_Entry::Set_Chk_Col(*this, FCl_Wrp);
    // The label column as wide as its longest caption in the dialog's font: the fields and the
    // buttons move right with it and the dialog widens by as much.
    if (const float col = Mod_Entry::Fit_Column(*this, {&Controls(L"FLb_UsrNm"), &Controls(L"FLb_CamNm"), &Controls(L"FLb_FldPX")});
        col > 0) {
        Mod_Entry::Shift_Row(*this, {FTx_UsrNm, FTx_CamNm, FLb_FldPt, &Controls(L"FBt_Foldr"), &Controls(L"FBt_Setup")}, col);
        Width(Width() + col);
    }
    // Has to come before the fields are filled, since they take their values from the globals it
    // loads.
    Mod_FormS::Lod_Snp_Opt();
    FTx_UsrNm->Text(MMn_UsrNm);
    FTx_CamNm->Text(MMn_CmpNm);
    FLb_FldPt->Caption(MMn_SnpFdr);
    // Stretches the folder label to the right edge of the company box. With the positions from
    // Design that is 1800 + 3880 - 1800 = 3880 instead of 2500; it runs after Shift_Row so that
    // both left edges are final.
    FLb_FldPt->Width(FTx_CamNm->Left() + FTx_CamNm->Width() - FLb_FldPt->Left());
    // Any stored value other than "1" leaves the box unticked.
    FCk_RevId->Value(MMn_SnpIdt == L"1" ? 1 : 0);
} catch (...) {
    Mod_Main::Err_End(L"Frm_SniOpt -> Form_Load");
}

void Frm_SniOpt::Form_Activate() try {
    Mod_Entry::Set_Cmd_Img(this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_SniOpt -> Form_Activate");
}

// Escape (27) closes the dialog without storing anything.
void Frm_SniOpt::Form_KeyDown(int& KeyCode, int) try {
    if (KeyCode == 27) forms::Unload(*this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_SniOpt -> Form_KeyDown");
}

void Frm_SniOpt::Form_Resize() try {
    Refresh();
} catch (...) {
    Mod_Main::Err_End(L"Frm_SniOpt -> Form_Resize");
}

// Both Escape and a successful FBt_Setup_Click end here, so the busy flag is cleared in one place.
void Frm_SniOpt::Form_Unload(int&) try {
    Mod_Main::MMn_BsyFlg = false;
    FCl_Wrp.clear();
} catch (...) {
    Mod_Main::Err_End(L"Frm_SniOpt -> Form_Unload");
}

void Frm_SniOpt::FBt_Foldr_Click() try {
    // The first three characters of a drive path are its root: "C:\Users" gives "C:\".
    const std::wstring root = vb::Left(Mod_ApiDf::Get_Spe_Fdr(0), 3);
    const std::wstring folder =
        Mod_ApiDf::Get_Folder(this, L"選択対象 ： スニペット索引ファイル管理フォルダ", vb::Variant(root), false);
    if (folder.empty()) return;
    // A folder without a snippet index is refused before the caption changes, so the earlier
    // choice stays in place.
    if (!Mod_FormS::Chk_Snp_Idx(folder)) {
        Mod_Service::Srv_Dsp_Msg(L"「" + folder + L"」には、|スニペット索引ファイルがありません｡ ", 3, 0, 0, this);
        return;
    }
    // Only the caption changes here; MMn_SnpFdr follows when FBt_Setup_Click accepts it.
    FLb_FldPt->Caption(folder);
} catch (...) {
    Mod_Main::Err_End(L"Frm_SniOpt -> FBt_Foldr_Click");
}

void Frm_SniOpt::FBt_Setup_Click() try {
    using namespace Mod_Main;
    // Holds the message of the first check that fails; null means that all four passed.
    const wchar_t* refusal = nullptr;
    if (vb::Trim(FTx_UsrNm->Text()).empty()) refusal = L"ユーザ名を指定してください。";
    else if (vb::Trim(FTx_CamNm->Text()).empty()) refusal = L"会社名を指定してください。";
    else if (FLb_FldPt->Caption().empty()) refusal = L"スニペットフォルダを選択してください。";
    else if (!Mod_FormS::Chk_Snp_Idx(FLb_FldPt->Caption())) refusal = L"指定フォルダにはスニペット索引ファイルがありません｡ ";
    if (refusal) {
        Mod_Service::Srv_Dsp_Msg(refusal, 3, 0, 0, this);
        return;
    }
    // The globals are set first because the file line is put together from them.
    MMn_UsrNm = vb::Trim(FTx_UsrNm->Text());
    MMn_CmpNm = vb::Trim(FTx_CamNm->Text());
    MMn_SnpFdr = vb::Trim(FLb_FldPt->Caption());
    MMn_SnpIdt = FCk_RevId->Value() == 1 ? L"1" : L"0";
    vb::Write_Ansi(MMn_DatFdr + L"\\VQ-Snp.txt",
                   Mod_Service::Srv_Str_Txt({MMn_UsrNm, MMn_CmpNm, MMn_SnpFdr, MMn_SnpIdt}) + L"\r\n");
    forms::Unload(*this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_SniOpt -> FBt_Setup_Click");
}
