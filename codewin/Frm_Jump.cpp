// The go-to-line dialog.
#include "codewin/Frm_Jump.h"

#include <cmath>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "codewin/Mod_Sub_Int.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"

Frm_Jump::Frm_Jump() : Form(Form_Name) {
    // An event name is "Form" or a control's name from Design, followed by the event. A control
    // renamed there has to be renamed here as well, or its handler is no longer reached.
    On(L"Form_Load", &Frm_Jump::Form_Load);
    On(L"Form_Activate", &Frm_Jump::Form_Activate);
    On(L"Form_KeyUp", &Frm_Jump::Form_KeyUp);
    On(L"Form_Resize", &Frm_Jump::Form_Resize);
    On(L"Form_Unload", &Frm_Jump::Form_Unload);
    On(L"FCx_MdlNm_Click", &Frm_Jump::FCx_MdlNm_Click);
    On(L"FTm_Check_Timer", &Frm_Jump::FTm_Check_Timer);
    Def(L"FBt_Jump_Click", &Frm_Jump::FBt_Jump_Click);
}

void Frm_Jump::Design() {
    BorderStyle(3);
    Move(0, 0, 4200, 1500);
    // Lets the form see keys before the focused control, so Form_KeyUp gets Enter and Esc while
    // the text box has the focus.
    KeyPreview(true);
    // The labels take the width of their captions in the kit's font. The combo box stands on the form
    // over its frame: its list is sized by moving its window in the form's coordinates.
    FPc_MdlNm = &Add<forms::PictureBox>(L"FPc_MdlNm", 1470, 120, 2520, 330);
    FPc_LinNo = &Add<forms::PictureBox>(L"FPc_LinNo", 1470, 570, 1080, 330);
    FLb_MdlNm = &Add<forms::Label>(L"FLb_MdlNm", 120, 165, 1290, 255);
    FLb_MdlNm->Caption(L"対象モジュール");
    FCx_MdlNm = &Add<forms::ComboBox>(L"FCx_MdlNm", 1470, 120, 2520, 330);
    FCx_MdlNm->ZOrder(0);
    FLs_MdlNm = &Add<forms::ListBox>(L"FLs_MdlNm", 0, 0, 1200, 300);
    // Never shown: Form_Load fills this list only to have the module names sorted, then copies
    // them to the combo box.
    FLs_MdlNm->Sorted(true);
    FLs_MdlNm->Visible(false);
    FLb_LinNo = &Add<forms::Label>(L"FLb_LinNo", 120, 615, 1290, 255);
    FLb_LinNo->Caption(L"行番号");
    FTx_LinNo = &Add<forms::TextBox>(L"FTx_LinNo", 0, 0, 1080, 330, FPc_LinNo);
    FBt_Jump = &Add<forms::CommandButton>(L"FBt_Jump", 2670, 570, 1320, 360);
    FBt_Jump->Caption(L"ジャンプ(&J)");
    FTm_Check = &Add<forms::Timer>(L"FTm_Check");
    FTm_Check->Interval(300);
}

void Frm_Jump::Form_Load() try {
    using namespace Mod_Ref;
    // Stays set as long as the dialog is loaded; Form_Unload clears it.
    Mod_Main::MMn_BsyFlg = true;
    // Makes the main window the dialog's owner, which keeps the dialog above it.
    win32::SetWindowLongA(hWnd(), win32::GWL_HWNDPARENT, Mod_Main::MMn_VBIWHd);
    if (Mod_Main::MMn_UprLnk.Mov_Frm_Ctr) Mod_Main::MMn_UprLnk.Mov_Frm_Ctr(hWnd(), Mod_Main::MMn_VBIWHd);
    Caption(L" 行ジャンプ");
    Mod_Entry::Set_Chk_Col(*this, FCl_Wrp);
    // The label column as wide as its longer caption in the dialog's font; the fields, the button
    // and the dialog's width follow it.
    if (const float col = Mod_Entry::Fit_Column(*this, {FLb_MdlNm, FLb_LinNo}); col > 0) {
        Mod_Entry::Shift_Row(*this, {FPc_MdlNm, FCx_MdlNm, FPc_LinNo, FBt_Jump}, col);
        Width(Width() + col);
    }
    auto prj = Mod_Sub::Int::Act_Prj();
    if (prj)
        for (const auto& c : *prj->VBComponents())
            if (Mod_Sub::Chk_Mdl_Typ(c->Name()) && c->CodeModule()->CountOfLines() > 0)
                FLs_MdlNm->AddItem(c->Name());
    for (long i = 0; i < FLs_MdlNm->ListCount(); ++i) FCx_MdlNm->AddItem(FLs_MdlNm->List(i));

    std::wstring clip;
    // Reading the clipboard can fail, for instance while another program holds it open; clip then
    // stays empty and the dialog loads all the same.
    vb::On_Error_Resume([&] { clip = win32::Clipboard::GetText(); });
    // Reduces a copied path to a module name: "C:\Src\Mod_A.bas" becomes "Mod_A.bas", then
    // "Mod_A". The test p > 1 keeps a text such as ".bas" from becoming empty.
    if (const long p = vb::InStrRev(clip, L"\\")) clip = vb::Mid(clip, p + 1);
    if (const long p = vb::InStrRev(clip, L"."); p > 1) clip = vb::Left(clip, p - 1);
    // Clears the choice, so that an index still below 0 further down means the clipboard named no
    // module of the list.
    FCx_MdlNm->ListIndex(-1);
    auto select = [&](const std::wstring& name) {
        for (long i = 0; i < FCx_MdlNm->ListCount(); ++i)
            if (vb::Trim(FCx_MdlNm->List(i)) == name) {
                FCx_MdlNm->ListIndex(i);
                return;
            }
    };
    if (!clip.empty()) select(clip);
    // The module at the caret otherwise; one that is not offered (no code) leaves nothing chosen.
    if (FCx_MdlNm->ListIndex() < 0 && Mod_Sub::Get_ACp_Inf()) select(MRf_MdlNam);
    FTx_LinNo->Text(L"");
    Mod_Entry::Drw_Frame(*FCx_MdlNm, 0, false);
    Mod_ApiDf::MAp_CbLst_Set(*FCx_MdlNm, *this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Jump -> Form_Load");
}

void Frm_Jump::Form_Activate() try {
    Mod_Entry::Set_Cmd_Img(this);
    FTx_LinNo->SetFocus();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Jump -> Form_Activate");
}

void Frm_Jump::FCx_MdlNm_Click() try {
    const long i = FCx_MdlNm->ListIndex();
    if (i < 0) return;
    auto comp = Mod_Sub::Int::Fnd_Cmp(vb::Trim(FCx_MdlNm->List(i)));
    if (!comp) return;  // removed while the dialog was up
    Mod_Sub::Set_Window(comp, false);
    FTx_LinNo->Text(L"");
    // A failed focus change is ignored, since the module is already chosen by then.
    vb::On_Error_Resume([&] { FTx_LinNo->SetFocus(); });
} catch (...) {
    Mod_Main::Err_End(L"Frm_Jump -> FCx_MdlNm_Click");
}

void Frm_Jump::Form_KeyUp(int& KeyCode, int Shift) try {
    // Enter, or J with either Ctrl or Alt. Shift is compared as a whole, so Ctrl and Alt held
    // together do not jump.
    if (KeyCode == 13 || (KeyCode == 74 && (Shift == forms::vbCtrlMask || Shift == forms::vbAltMask))) {
        FBt_Jump_Click();
    } else if (KeyCode == 27) {
        forms::Unload(*this);  // Esc closes without jumping
    }
} catch (...) {
    Mod_Main::Err_End(L"Frm_Jump -> Form_KeyUp");
}

void Frm_Jump::FBt_Jump_Click() try {
    using namespace Mod_Ref;
    Mod_Sub::Get_ACp_Inf();
    // Val reads the number at the start of the text: "12abc" gives 12, and a text without one
    // gives 0, which the range test below turns away. 2.5 becomes 2 and 3.5 becomes 4.
    const double v = std::nearbyint(vb::Val(FTx_LinNo->Text()));  // halves to the even neighbour
    // Tested while still a double, because converting a value outside the range of long is
    // undefined.
    if (v > 2147483647.0 || v < -2147483648.0) {
        Mod_Sub::Int::Dsp_Wrn(L"行番号が大きすぎます。    ");
    } else {
        const long n = static_cast<long>(v);
        auto cm = Mod_Sub::Int::Cur_Cod();
        // A number outside the module's lines moves nothing, yet the dialog still closes, as it
        // does after the warning.
        if (cm->CountOfLines() >= 1 && n >= 1 && n <= cm->CountOfLines()) {
            auto pane = cm->CodePane();
            // Puts the caret at the start of the line first; the second call then extends the
            // selection to its end.
            pane->SetSelection(n, 1, n, 1);
            // The end column counts bytes of code page 932, not characters: a line of one kanji
            // and one Latin letter has 3 bytes, so the selection ends at column 4.
            pane->SetSelection(n, 1, n, vb::Len_Cp932(cm->Line(n)) + 1);
            Mod_Sub::Exc_IDE_Cmd(L"Book");
        }
    }
    forms::Unload(*this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Jump -> FBt_Jump_Click");
}

void Frm_Jump::FTm_Check_Timer() try {
    // Checked at every tick of the 300 ms timer, so the dialog closes a moment after losing the
    // front, not at once.
    if (win32::GetForegroundWindow() != hWnd()) forms::Unload(*this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Jump -> FTm_Check_Timer");
}

void Frm_Jump::Form_Resize() try { Refresh(); } catch (...) {
    Mod_Main::Err_End(L"Frm_Jump -> Form_Resize");
}

void Frm_Jump::Form_Unload(int&) try {
    Mod_Main::MMn_BsyFlg = false;
    // Drops the wrappers that Set_Chk_Col put here; the next load fills the collection again.
    FCl_Wrp.clear();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Jump -> Form_Unload");
}
