// The SQL assistant's window: its label bar and pop-up menu, geometry, keys, copy and view modes.
#include "assist/Frm_SQLCp.h"

#include "analysis/Mod_Ref.h"
#include "assist/Frm_SniOpt.h"
#include "assist/Frm_Snippet.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "hooks/Mod_Hook.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Save_Restore.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Frm_SetHs.h"
#include "toolwin/Mod_Form_Pos.h"
#include "toolwin/Mod_Form_RTx.h"
#include "toolwin/Mod_Form_Tol.h"

using Mod_SysInf::SysInfA;

namespace {
// Shows the SQL text that Get_Sql_Cod gives for one module and member, and lets the user copy it
// or switch how it is shown. Form_Load prepares captions, fonts, owner window and position; the
// first Form_Activate then fixes the module and member and fills the box through Dsp_Sql_Cod.
// Labels, menu items and shortcut keys end in the same FMn_ click methods, so a command behaves
// alike however it is started. Size and position live in SysInfA: Form_Load reads them, and
// resizing and unloading write them back through Sav_Frm_Inf.
const wchar_t* const Sql_Cap = L" ＳＱＬアシスタント ∞";
// Shown in place of an empty result. The leading "--" makes it an SQL comment, so it stays
// harmless if it is copied into a query.
const wchar_t* const Sql_Non = L"-- SQL関連文は定義されていません";

// A value of zero or less is replaced by 15, so the gaps between the labels cannot collapse.
float Sql_Tpx() { return Mod_Main::MMn_TPPX > 0 ? Mod_Main::MMn_TPPX : 15; }
float Sql_Tpy() { return Mod_Main::MMn_TPPY > 0 ? Mod_Main::MMn_TPPY : 15; }

void Sql_Lbl(forms::Label& l, const std::wstring& caption) {
    l.Caption(caption);
    l.AutoSize(true);
    l.Font().Name = L"Meiryo UI";
}
}  // namespace

// Names are bound to methods here, so a control renamed in Design needs its string changed too.
// The three methods bound with Def finish in Err_Pass, the event handlers in Err_End.
Frm_SQLCp::Frm_SQLCp() : Form(Form_Name) {
    On(L"Form_Load", &Frm_SQLCp::Form_Load);
    On(L"Form_Activate", &Frm_SQLCp::Form_Activate);
    On(L"Form_Resize", &Frm_SQLCp::Form_Resize);
    On(L"Form_Unload", &Frm_SQLCp::Form_Unload);
    On(L"Form_KeyUp", &Frm_SQLCp::Form_KeyUp);
    On(L"FRt_SQLCd_KeyDown", &Frm_SQLCp::FRt_SQLCd_KeyDown);
    On(L"FRt_SQLCd_MouseUp", &Frm_SQLCp::FRt_SQLCd_MouseUp);
    On(L"FLb_Copy_Click", &Frm_SQLCp::FLb_Copy_Click);
    On(L"FLb_CnvCd_Click", &Frm_SQLCp::FLb_CnvCd_Click);
    On(L"FLb_RevVC_Click", &Frm_SQLCp::FLb_RevVC_Click);
    On(L"FMn_Copy_Click", &Frm_SQLCp::FMn_Copy_Click);
    On(L"FMn_CnvCd_Click", &Frm_SQLCp::FMn_CnvCd_Click);
    On(L"FMn_RevVC_Click", &Frm_SQLCp::FMn_RevVC_Click);
    On(L"FMn_ReDis_Click", &Frm_SQLCp::FMn_ReDis_Click);
    Def(L"Dsp_Sql_Cod", &Frm_SQLCp::Dsp_Sql_Cod);
    Def(L"Sav_Frm_Inf", &Frm_SQLCp::Sav_Frm_Inf);
    Def(L"Dsp_PUp_Mnu", &Frm_SQLCp::Dsp_PUp_Mnu);
}

void Frm_SQLCp::Design() {
    Caption(Sql_Cap);
    BorderStyle(5);
    // Lets the form see keys while the text box has the focus; Form_KeyUp depends on it.
    KeyPreview(true);
    Move(0, 0, 10695, 7000);
    // Each picture box must exist before the controls that are given it as their parent.
    FPc_CmdLB = &Add<forms::PictureBox>(L"FPc_CmdLB", 0, 0, 10695, 360);
    FPc_CmdLB->BorderStyle(0);
    FLb_Copy = &Add<forms::Label>(L"FLb_Copy", 15, 15, 1000, 240, FPc_CmdLB);
    Sql_Lbl(*FLb_Copy, L"  Copy(&C)  ");
    for (int i = 0; i < 6; ++i) {
        // Labels and menu items share the index 0 to 5; Form_Load and Form_KeyUp pair them by it.
        // The caption is a placeholder that Form_Load replaces.
        FLb_CnvCd[static_cast<size_t>(i)] = &Add_Element<forms::Label>(L"FLb_CnvCd", i, 15, 15, 1000, 240, FPc_CmdLB);
        Sql_Lbl(*FLb_CnvCd[static_cast<size_t>(i)], L"  Name   ");
    }
    for (int i = 0; i < 2; ++i) {
        FLb_RevVC[static_cast<size_t>(i)] = &Add_Element<forms::Label>(L"FLb_RevVC", i, 15, 15, 1000, 240, FPc_CmdLB);
        Sql_Lbl(*FLb_RevVC[static_cast<size_t>(i)], i ? L"  変数名(&N)  " : L"  変数値(&V)  ");
    }
    FPc_SQLCd = &Add<forms::PictureBox>(L"FPc_SQLCd", 0, 360, 10695, 6000);
    FPc_SQLCd->BorderStyle(0);
    FRt_SQLCd = &Add<forms::RichTextBox>(L"FRt_SQLCd", 60, 0, 10600, 6000, FPc_SQLCd);
    FRt_SQLCd->ScrollBars(3);
    FMn_PopUp = &Add<forms::Menu>(L"FMn_PopUp");
    FMn_PopUp->Caption(L"編集(&E)");
    auto item = [&](forms::Menu& m, const std::wstring& caption) {
        m.Caption(caption);
        m.Parent_Menu(FMn_PopUp);
    };
    item(Add<forms::Menu>(L"FMn_Copy"), L"コピー(&C)");
    item(Add<forms::Menu>(L"FMn_Sep01"), L"-");
    for (int i = 0; i < 6; ++i) {
        FMn_CnvCd[static_cast<size_t>(i)] = &Add_Element<forms::Menu>(L"FMn_CnvCd", i);
        item(*FMn_CnvCd[static_cast<size_t>(i)], Cnv_Cap[static_cast<size_t>(i)]);
    }
    item(Add<forms::Menu>(L"FMn_Sep02"), L"-");
    item(Add_Element<forms::Menu>(L"FMn_RevVC", 0), L"変数値");
    // Element 1 of a separate name, so its click arrives in FMn_ReDis_Click, which passes on mode
    // 1.
    item(Add_Element<forms::Menu>(L"FMn_ReDis", 1), L"変数名");
}

void Frm_SQLCp::Form_Load() try {
    Mod_Main::MMn_PopFrm = this;
    Caption(Sql_Cap);
    Mod_Entry::Set_Chk_Col(*this, SQC_CtlCol);
    SQC_VarCol = {};
    for (forms::Menu* m : FMn_CnvCd) {
        const std::wstring cap = vb::Trim(m->Caption());
        // An empty caption marks an unused slot: its menu item and label are hidden, and
        // Form_KeyUp then ignores its digit.
        m->Visible(!cap.empty());
        if (!cap.empty()) Mod_Service::Add_Col_Itm(SQC_VarCol, cap, cap);
    }
    FRt_SQLCd->Font().Name = vb::Trim(SysInfA.FntNm2.Str());
    FRt_SQLCd->Font().Charset = static_cast<int>(Mod_Main::MMn_UIChrSet);
    if (SysInfA.FntSz2 > 0) FRt_SQLCd->Font().Size = SysInfA.FntSz2;
    FRt_SQLCd->BackColor(SysInfA.CtlBC);
    FPc_SQLCd->BackColor(SysInfA.CtlBC);
    // The main window's handle is fetched only while none is stored, then kept in the shared
    // variable.
    if (Mod_Main::MMn_VBIWHd == 0 && Mod_Main::MMn_VBE && Mod_Main::MMn_VBE->MainWindow())
        Mod_Main::MMn_VBIWHd = Mod_Main::MMn_VBE->MainWindow()->HWnd();
    // For a top-level window this index sets the owner, so the form stays above the main window
    // and is hidden when that is minimized.
    if (Mod_Main::MMn_VBIWHd) win32::SetWindowLongA(hWnd(), win32::GWL_HWNDPARENT, Mod_Main::MMn_VBIWHd);
    const float tpx = Sql_Tpx(), tpy = Sql_Tpy();
    FLb_Copy->Move(tpx, tpy);
    float x = FLb_Copy->Left() + FLb_Copy->Width() + tpx;
    for (size_t i = 0; i < 6; ++i) {
        forms::Label& l = *FLb_CnvCd[i];
        const std::wstring cap = vb::Trim(FMn_CnvCd[i]->Caption());
        l.Visible(!cap.empty());
        if (cap.empty()) continue;
        // The digit follows the slot, not the place on the bar: with slot 2 empty, slot 3 still
        // shows "&3" and matches key 3. The caption is set before the move because AutoSize
        // changes the width that the next x is computed from.
        l.Caption(L"  " + cap + L"(&" + std::to_wstring(i + 1) + L")  ");
        l.Move(x, tpy);
        x = l.Left() + l.Width() + tpx;
    }
    for (forms::Label* l : FLb_RevVC) {
        l->Move(x, tpy);
        x = l->Left() + l->Width() + tpx;
    }
    Move(SysInfA.SqlLft, SysInfA.SqlTop, SysInfA.SqlWid, SysInfA.SqlHgt);
    // A stored left or top of zero or less counts as no usable position, and the form is centred
    // instead.
    if (Left() <= 0 || Top() <= 0) Mod_Form::Mov_Frm_Ctr(hWnd(), Mod_Main::MMn_VBIWHd);
    FMn_PopUp->Visible(false);
    SQC_ActFlg = false;
} catch (...) {
    Mod_Main::Err_End(L"Frm_SQLCp -> Form_Load");
}

void Frm_SQLCp::Tak_Fcs() {
    vb::On_Error_Resume([&] { SetFocus(); });
}

void Frm_SQLCp::Form_Activate() try {
    Tak_Fcs();
    FPc_CmdLB->Refresh();
    FPc_SQLCd->Refresh();
    FRt_SQLCd->Refresh();
    // The part below runs once per load; later activations only take the focus and repaint. The
    // flag is set before Dsp_Sql_Cod, which moves the focus itself.
    if (SQC_ActFlg) return;
    SQC_ActFlg = true;
    Mod_Sub::Get_ACp_Inf();
    SQC_MdlNm = Mod_Ref::MRf_MdlNam;
    SQC_MemNm = Mod_Ref::MRf_MemNam;
    SQC_VNmFlg = 0;
    Dsp_Sql_Cod();
} catch (...) {
    Mod_Main::Err_End(L"Frm_SQLCp -> Form_Activate");
}

void Frm_SQLCp::Form_Resize() try {
    // Moving controls can raise another resize, so a nested call returns at once. The guard puts
    // the flag back on every way out, exceptions included.
    if (rsz_) return;
    const vb::Save_Restore busy(rsz_, true);
    if (WindowState() == forms::vbMinimized) return;
    // Across the inner width: the window's outer width would run the bar under its border.
    FPc_CmdLB->Move(0, 0, ScaleWidth(), FLb_Copy->Height() + 120);
    const float bar = FPc_CmdLB->Top() + FPc_CmdLB->Height();
    // The clamp keeps the height from going negative: an inner height of 300 under a bar of 360
    // gives 0, not -60.
    FPc_SQLCd->Move(0, bar, ScaleWidth(), std::max(0.0f, ScaleHeight() - bar));
    FRt_SQLCd->Move(60, 0, std::max(0.0f, FPc_SQLCd->ScaleWidth() - 60), FPc_SQLCd->ScaleHeight());
    Sav_Frm_Inf();
} catch (...) {
    Mod_Main::Err_End(L"Frm_SQLCp -> Form_Resize");
}

void Frm_SQLCp::Form_Unload(int&) try {
    // The timer is stopped first, so that it cannot fire for a window that is going away.
    Mod_Hook::Kil_Hok_Tmr(Mod_Hook::MPs_PUpTmr);
    Sav_Frm_Inf();
    SQC_CtlCol.clear();
    SQC_RefSql = {};
    SQC_VCsCol = {};
    // Cleared only if it still points here; another form may have registered itself since.
    if (Mod_Main::MMn_PopFrm == this) Mod_Main::MMn_PopFrm = nullptr;
} catch (...) {
    Mod_Main::Err_End(L"Frm_SQLCp -> Form_Unload");
}

void Frm_SQLCp::FRt_SQLCd_KeyDown(int& KeyCode, int) try {
    if (KeyCode == 27) forms::Unload(*this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_SQLCp -> FRt_SQLCd_KeyDown");
}

void Frm_SQLCp::Form_KeyUp(int& KeyCode, int Shift) try {
    // Exactly Ctrl or exactly Alt is accepted; combinations such as Ctrl+Shift are ignored.
    if (Shift != forms::vbCtrlMask && Shift != forms::vbAltMask) return;
    const int k = KeyCode;
    if (k == 67) return FMn_Copy_Click();
    if (k == 86) return FLb_RevVC_Click(0);
    if (k == 78) return FLb_RevVC_Click(1);
    int n = 0;
    // Digits of the main row and the number pad give the same n: 51 and 99 both give 3, which is
    // element 2.
    if (k >= 49 && k <= 54) n = k - 48;
    else if (k >= 97 && k <= 102) n = k - 96;
    if (n > 0 && FMn_CnvCd[static_cast<size_t>(n - 1)]->Visible()) FMn_CnvCd_Click(n - 1);
} catch (...) {
    Mod_Main::Err_End(L"Frm_SQLCp -> Form_KeyUp");
}

void Frm_SQLCp::FRt_SQLCd_MouseUp(int Button, int, float, float) try {
    if (Button == forms::vbRightButton) Dsp_PUp_Mnu();
} catch (...) {
    Mod_Main::Err_End(L"Frm_SQLCp -> FRt_SQLCd_MouseUp");
}

void Frm_SQLCp::Dsp_PUp_Mnu() try {
    Mod_Form::Pop_Frm_Mnu(*this, *FMn_PopUp);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_SQLCp -> Dsp_PUp_Mnu");
}

void Frm_SQLCp::FLb_Copy_Click() try {
    FMn_Copy_Click();
} catch (...) {
    Mod_Main::Err_End(L"Frm_SQLCp -> FLb_Copy_Click");
}

void Frm_SQLCp::FLb_CnvCd_Click(int Index) try {
    FMn_CnvCd_Click(Index);
} catch (...) {
    Mod_Main::Err_End(L"Frm_SQLCp -> FLb_CnvCd_Click");
}

void Frm_SQLCp::FLb_RevVC_Click(int Index) try {
    FMn_RevVC_Click(Index);
} catch (...) {
    Mod_Main::Err_End(L"Frm_SQLCp -> FLb_RevVC_Click");
}

void Frm_SQLCp::FMn_ReDis_Click(int) try {
    FMn_RevVC_Click(1);
} catch (...) {
    Mod_Main::Err_End(L"Frm_SQLCp -> FMn_ReDis_Click");
}

void Frm_SQLCp::FMn_Copy_Click() try {
    std::wstring t = FRt_SQLCd->SelLength() != 0 ? FRt_SQLCd->SelText() : FRt_SQLCd->Text();
    // Drops one leading line break only. Comparing at position 0 is valid for an empty string too.
    if (t.compare(0, 2, L"\r\n") == 0) t.erase(0, 2);
    Mod_Main::MMn_LstErr = vb::On_Error_Resume([&] {
        win32::Clipboard::Clear();
        win32::Clipboard::SetText(t);
    });
    if (Mod_Main::MMn_LstErr != 0) {
        Mod_Service::Srv_Dsp_Msg(L"コピーに失敗しました。    ", 4, 0, 0, this);
        return;  // nothing was copied: no notice says it was
    }
    // Must be set before Show, which is modal and returns only when that window closes.
    Mod_Main::MMn_NtcNo = 5;
    forms::Instance<Frm_SetHs>().Show(forms::vbModal, this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_SQLCp -> FMn_Copy_Click");
}

void Frm_SQLCp::FMn_RevVC_Click(int Index) try {
    // The mode, 0 for values and 1 for names, is stored before the text is rebuilt.
    SQC_VNmFlg = Index;
    Dsp_Sql_Cod();
    Tak_Fcs();
    vb::On_Error_Resume([&] { FRt_SQLCd->SetFocus(); });
} catch (...) {
    Mod_Main::Err_End(L"Frm_SQLCp -> FMn_RevVC_Click");
}

void Frm_SQLCp::Dsp_Sql_Cod() try {
    forms::Screen::MousePointer(11);
    // The destructor resets the pointer on an exception as well, before the handler below runs.
    struct Ptr {
        ~Ptr() { forms::Screen::MousePointer(0); }
    } ptr;
    forms::RichTextBox& box = *FRt_SQLCd;
    // Both the check and the scroll position must be taken before the text is replaced, since they
    // describe the old content.
    const bool keep = !Chk_Str_Cod(box.Text());
    win32::POINT sp{};
    win32::SendMessageA(box.hWnd(), win32::EM_GETSCROLLPOS, 0, reinterpret_cast<win32::LPARAM>(&sp));
    Mod_Form::Int_RTx_Inf();
    SQC_SqlTxt = Get_Sql_Cod(SQC_MdlNm, SQC_MemNm);
    box.Visible(false);
    // SQC_SqlTxt stays empty when nothing is found; only the box receives the note. The box is
    // hidden while text and colouring change, which avoids flicker.
    box.Text((SQC_SqlTxt.empty() ? std::wstring(Sql_Non) : SQC_SqlTxt) + L"\r\n");
    Set_KWd_SQL(box);
    if (keep) win32::SendMessageA(box.hWnd(), win32::EM_SETSCROLLPOS, 0, reinterpret_cast<win32::LPARAM>(&sp));
    box.Visible(true);
    vb::On_Error_Resume([&] { box.SetFocus(); });
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_SQLCp -> Dsp_Sql_Cod");
}

void Frm_SQLCp::Sav_Frm_Inf() try {
    // Minimized and maximized sizes are not stored, so the next load gets the normal window size.
    if (WindowState() != forms::vbNormal) return;
    // With a left edge of zero or less the last position is kept, but the size is still stored: at
    // left -200 and width 9000, only SqlWid and SqlHgt change.
    if (Left() > 0) {
        SysInfA.SqlTop = Top();
        SysInfA.SqlLft = Left();
    }
    SysInfA.SqlWid = Width();
    SysInfA.SqlHgt = Height();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_SQLCp -> Sav_Frm_Inf");
}
