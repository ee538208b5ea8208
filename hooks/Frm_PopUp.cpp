// The definition pop-up.
#include "hooks/Frm_PopUp.h"

#include <algorithm>
#include <cmath>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_SysInf.h"
#include "hooks/Mod_Hook_Int.h"
#include "hooks/Mod_Hook_Typ.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Gdi.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Save_Restore.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_Form_Chk.h"
#include "toolwin/Mod_Form_KWd.h"
#include "toolwin/Mod_Form_RTx.h"

using namespace win32;
using namespace Mod_Hook;

namespace {
const wchar_t* const Cap_DspCS = L" 制御文を表示 ";
const wchar_t* const Cap_Search = L" 要素の検索 ";
const wchar_t* const Cap_ToDef = L" 定義行に移動 ";
const wchar_t* const Cap_Back = L" 元の行に戻る ";

// Falls back to 15 twips a pixel (1440 / 96) while the measured value is not above zero, so the
// divisions in Form_Resize stay defined.
float Tpx() { return Mod_Main::MMn_TPPX > 0 ? Mod_Main::MMn_TPPX : 15; }
float Tpy() { return Mod_Main::MMn_TPPY > 0 ? Mod_Main::MMn_TPPY : 15; }

// Width in pixels of a text in the code font, measured as the screen draws it.
long Txt_Wid_Px(const std::wstring& text, const std::wstring& font, float size) {
    // A memory DC is enough, since the text is measured and not drawn; the window need not be
    // shown for it.
    HDC dc = CreateCompatibleDC(0);
    // The size is in points and is turned into pixels at 96 dpi: 10 points give 13.33, rounded to
    // 13. The negative height asks GDI for the character height without internal leading.
    HFONT f = CreateFontA(-static_cast<int>(std::lround(size * 96 / 72)), 0, 0, 0, 400, 0, 0, 0, 128, 0, 0, 0, 0, font);
    HGDIOBJ old = SelectObject(dc, f);
    SIZE sz{};
    GetTextExtentPoint32A(dc, text, static_cast<int>(text.size()), &sz);
    // The former font goes back first, because GDI does not delete a font while it is selected
    // into a DC.
    SelectObject(dc, old);
    DeleteObject(f);
    DeleteDC(dc);
    return sz.cx;
}
}  // namespace

// Handlers are bound by name, so the part before the event must match the control name given in
// Design(); renaming a control means changing both places.
Frm_PopUp::Frm_PopUp() : Form(Form_Name) {
    On(L"Form_Load", &Frm_PopUp::Form_Load);
    On(L"Form_Activate", &Frm_PopUp::Form_Activate);
    On(L"Form_Resize", &Frm_PopUp::Form_Resize);
    On(L"Form_Unload", &Frm_PopUp::Form_Unload);
    On(L"FRt_Info_Click", &Frm_PopUp::FRt_Info_Click);
    On(L"FRt_Info_KeyDown", &Frm_PopUp::FRt_Info_KeyDown);
    On(L"FRt_Info_MouseMove", &Frm_PopUp::FRt_Info_MouseMove);
    On(L"FLb_SLine_Click", &Frm_PopUp::FLb_SLine_Click);
    On(L"FLb_SLine_DblClick", &Frm_PopUp::FLb_SLine_DblClick);
    On(L"FLb_DspCS_Click", &Frm_PopUp::FLb_DspCS_Click);
    Def(L"Set_Prc_Lin", &Frm_PopUp::Set_Prc_Lin);
    Def(L"Set_Def_Lin", &Frm_PopUp::Set_Def_Lin);
}

// The positions and sizes here are provisional; Form_Resize lays out the text box, the strip and
// its two links. The links are children of FPc_SLine and move with it.
void Frm_PopUp::Design() {
    Caption(L"");
    BorderStyle(5);  // a sizable tool window: a thin caption and a frame
    FRt_Info = &Add<forms::RichTextBox>(L"FRt_Info", 0, 0, 4500, 1200);
    FRt_Info->Locked(true);
    FRt_Info->ScrollBars(3);
    FPc_SLine = &Add<forms::PictureBox>(L"FPc_SLine", 0, 0, 3600, 300);
    FPc_SLine->BorderStyle(0);
    FLb_DspCS = &Add<forms::Label>(L"FLb_DspCS", 15, 15, 1300, 240, FPc_SLine);
    FLb_DspCS->Caption(Cap_DspCS);
    FLb_DspCS->AutoSize(true);
    FLb_DspCS->Font().Name = L"Meiryo UI";
    FLb_SLine = &Add<forms::Label>(L"FLb_SLine", 1400, 15, 1300, 240, FPc_SLine);
    FLb_SLine->Caption(Cap_ToDef);
    FLb_SLine->AutoSize(true);
    FLb_SLine->Font().Name = L"Meiryo UI";
    FPc_LenCp = &Add<forms::PictureBox>(L"FPc_LenCp", 0, 0, 100, 100);
    FPc_LenCp->Visible(false);
}

void Frm_PopUp::Form_Load() try {
    // Form_Unload takes this pointer back.
    Mod_Main::MMn_PopFrm = this;
    Mod_Entry::Set_Chk_Col(*this, FCl_Wrp);
    const auto& A = Mod_SysInf::SysInfA;
    FRt_Info->Font().Name = vb::Trim(A.FntNm2.Str());
    FRt_Info->Font().Charset = static_cast<int>(Mod_Main::MMn_UIChrSet);
    FRt_Info->Font().Size = A.FntSz2;
    FRt_Info->BackColor(A.WinBC);
    // The owner is the stored window handle if there is one, else the editor's main window, else
    // 0, which leaves the form without an owner.
    const long owner = Mod_Main::MMn_VBIWHd ? Mod_Main::MMn_VBIWHd
                       : Mod_Main::MMn_VBE && Mod_Main::MMn_VBE->MainWindow() ? Mod_Main::MMn_VBE->MainWindow()->HWnd()
                                                                             : 0;
    // On a top-level window this index sets the owner, not a parent: the pop-up stays above its
    // owner but is not clipped to it.
    if (owner) SetWindowLongA(hWnd(), GWL_HWNDPARENT, owner);
} catch (...) {
    Mod_Main::Err_End(L"Frm_PopUp -> Form_Load");
}

// Sizes the window from the text, places it within the work area and lays out the link strip.
// Controls and the form are measured in twips, the Win32 calls in pixels, hence the conversions by
// tpx and tpy.
void Frm_PopUp::Form_Resize() try {
    // The moves below can raise a resize again; the flag ends such a nested call at once and is
    // restored on leaving, after an error too.
    if (rsz_) return;
    const vb::Save_Restore busy(rsz_, true);
    const float tpx = Tpx(), tpy = Tpy();
    const float bx = Width() - ScaleWidth(), by = Height() - ScaleHeight();
    const long br = vb::InStr(MPs_DefTxt, L"\r\n");
    if (br > 1 && !vb::Trim(vb::Left(MPs_DefTxt, br - 1)).empty()) MPs_DefTxt = L" \r\n" + MPs_DefTxt;
    const auto lines = vb::Split(MPs_DefTxt, L"\r\n");
    const auto& A = Mod_SysInf::SysInfA;
    const std::wstring font = vb::Trim(A.FntNm2.Str());
    long widest = 0;
    // The loop variable is a copy, so what Del_Label changes for the measuring does not reach the
    // text that is shown.
    for (std::wstring line : lines) {
        Mod_Sub::Del_Label(line);
        // Bold and italic runs measure as plain ones with the screen's fixed-pitch metric.
        widest = std::max(widest, Txt_Wid_Px(L" " + line + L" ", font, A.FntSz2 > 0 ? A.FntSz2 : 10));
    }
    const float text_w = static_cast<float>(widest) * tpx;
    // The margin takes the full text width even when the window is narrower, so long lines scroll
    // sideways instead of wrapping.
    FRt_Info->RightMargin(text_w);
    RECT work{}, edt{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    if (Mod_Main::MMn_VBE && Mod_Main::MMn_VBE->MainWindow()) GetWindowRect(Mod_Main::MMn_VBE->MainWindow()->HWnd(), &edt);
    // Text counts up to 640 pixels, plus 20, with a floor of 4500 twips. At 15 twips a pixel, 1000
    // pixels of text give 9600 + 300 = 9900, while 200 pixels give 3300 and are raised to 4500.
    float W = std::min(text_w, 640 * tpx) + 20 * tpx;
    W = std::max(W, 4500.0f);
    const float line_h = Mod_Main::MMn_TxtLinHt > 0 ? Mod_Main::MMn_TxtLinHt : 240;
    float H = static_cast<float>(lines.size()) * line_h + 24 * tpy;
    const float edt_h = static_cast<float>(edt.bottom - edt.top);
    // Without an editor window the rectangle stays zero and the height is not limited; otherwise
    // it ends at 80% of that window's height.
    if (edt_h > 0) H = std::min(H, 0.8f * edt_h * tpy);
    FRt_Info->Move(0, 0, W, H + 135);
    const float outer_w = W + bx, outer_h = H + 135 + by;
    Mod_FormS::Get_Crt_pos();
    long x = Mod_Main::MMn_CrtX + 18, y = Mod_Main::MMn_CrtY + 48;
    const long w_px = std::lround(outer_w / tpx), h_px = std::lround(outer_h / tpy);
    // A window that would pass the right edge is shifted left: with an edge of 1920, x = 1500 and
    // a width of 660, x becomes 1260. One wider than the work area starts at 0.
    if (x + w_px > work.right) x = std::max<long>(0, work.right - w_px);
    if (y + h_px > work.bottom) y = std::max<long>(0, work.bottom - h_px);

    FPc_SLine->BackColor(FRt_Info->BackColor());
    FLb_DspCS->Font().Size = 9;
    FLb_SLine->Font().Size = 9;
    const std::wstring& k = MPs_SelKnd;
    // The caption is also the state FLb_DspCS_Click branches on. A kind not listed gets an empty
    // caption, which hides the link.
    FLb_DspCS->Caption(k == L"P" || k == L"M" ? Cap_DspCS : k == L"D" || k == L"C" || k == L"A" ? Cap_Search : L"");
    FLb_DspCS->Visible(!FLb_DspCS->Caption().empty());
    FLb_SLine->Visible(k != L"C");
    FLb_DspCS->Move(15, 15);
    // Caption and font size are set before this, because the label sizes itself and its width
    // decides where the second link starts. With the first link hidden, the second takes its
    // place.
    FLb_SLine->Move(FLb_DspCS->Visible() ? FLb_DspCS->Left() + FLb_DspCS->Width() + 15 : 15, 15);
    FPc_SLine->Move(0, 0);
    FPc_SLine->ZOrder(0);

    // A refused MoveWindow is raised as an error, so it and a failing Move end in the same check
    // below, which closes the pop-up instead of leaving it misplaced.
    const long err = vb::On_Error_Resume([&] {
        if (!MoveWindow(hWnd(), static_cast<int>(x), static_cast<int>(y), static_cast<int>(w_px), static_cast<int>(h_px), TRUE))
            vb::Raise(vb::vbErrInvalidCall);
        Move(static_cast<float>(x) * tpx, static_cast<float>(y) * tpy);
    });
    if (err != 0) forms::Unload(*this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_PopUp -> Form_Resize");
}

void Frm_PopUp::Form_Activate() try {
    Caption(L" " + MPs_SelWrd + L"の定義情報");
    Refresh();
    // The box is hidden while its text is set and formatted, and shown again before Set_Fcs, as a
    // hidden control cannot take the focus.
    FRt_Info->Visible(false);
    FRt_Info->Text(MPs_DefTxt);
    Mod_Form::Int_RTx_Inf();
    Mod_Form::PUp_Knd = MPs_SelKnd;
    Mod_Form::Set_KWd_Txt(*FRt_Info, &MPs_DefCol, MPs_SelWrd + L"\t" + MPs_SelQua);
    FRt_Info->Visible(true);
    Set_Fcs();
} catch (...) {
    Mod_Main::Err_End(L"Frm_PopUp -> Form_Activate");
}

// An error while setting the focus is dropped, so a jump that has already been made is not
// reported as failed.
void Frm_PopUp::Set_Fcs() {
    vb::On_Error_Resume([&] {
        SetFocus();
        FRt_Info->SetFocus();
    });
}

void Frm_PopUp::FLb_DspCS_Click() try {
    // The caption is copied before the unload, as the branch below still needs it once the form is
    // closed.
    const std::wstring cap = FLb_DspCS->Caption();
    forms::Unload(*this);
    if (cap == Cap_DspCS) {
        auto& req = Mod_Main::Ctl_Dsp_Req;
        // The request is filled in before the window is opened, so it is complete when Frm_Control
        // starts.
        req.Req_Flg = true;
        req.Req_Mdl = MPs_DefMdl;
        req.Req_Mem = MPs_DefPrc;
        Int::Opn_Tol_Frm(L"Frm_Control");
    } else {
        Set_ASR_Cnd(false);
        Int::Opn_Tol_Frm(L"Frm_Search");
    }
} catch (...) {
    Mod_Main::Err_End(L"Frm_PopUp -> FLb_DspCS_Click");
}

// The link is a toggle whose state is its own caption: one press goes to the definition, the next
// returns to the position held in MPs_CrtMdl, MPs_CrtPrc and MPs_CrtLin.
void Frm_PopUp::FLb_SLine_Click() try {
    using namespace Mod_Ref;
    if (FLb_SLine->Caption() == Cap_ToDef) {
        if (MPs_SelKnd == L"P" || MPs_SelKnd == L"M" || MPs_SelKnd == L"A") Set_Prc_Lin();
        else if (MPs_SelKnd == L"D") Set_Def_Lin();
        FLb_SLine->Caption(Cap_Back);
        return;
    }
    MRf_MdlNam = MPs_CrtMdl;
    MRf_MemNam = MPs_CrtPrc;
    Mod_Sub::Get_CMm_Inf();
    Mod_Sub::Set_Prc_Pos(MPs_CrtLin - Mod_Sub::ACp_Inf.Mem_SLn + 1, MPs_SelWrd);
    FLb_SLine->Caption(Cap_ToDef);
    DoEvents();
    Set_Fcs();
} catch (...) {
    Mod_Main::Err_End(L"Frm_PopUp -> FLb_SLine_Click");
}

// A label takes the second press of a double click as a double click, not a click: the link was
// pressed again, back after a jump or on to the definition after a return.
void Frm_PopUp::FLb_SLine_DblClick() { FLb_SLine_Click(); }

void Frm_PopUp::Set_Prc_Lin() try {
    // A declared API stands in the declarations, whose lines count from the module's first.
    const bool api = MPs_SelKnd == L"A";
    Mod_Ref::MRf_MdlNam = MPs_DefMdl;
    Mod_Ref::MRf_MemNam = api ? std::wstring(L"%Declare") : MPs_DefPrc;
    Mod_Sub::Set_Prc_Pos(api ? MPs_DefLin : 0, MPs_SelWrd);
    DoEvents();
    Set_Fcs();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_PopUp -> Set_Prc_Lin");
}

void Frm_PopUp::Set_Def_Lin() try {
    // A line of 0 means there is no definition line to go to, and the code window stays where it
    // is.
    if (MPs_DefLin == 0) return;
    Mod_Ref::MRf_MdlNam = MPs_DefMdl;
    Mod_Ref::MRf_MemNam = MPs_DefPrc;
    Mod_Sub::Get_CMm_Inf();
    Mod_Sub::Set_Prc_Pos(MPs_DefLin - Mod_Sub::ACp_Inf.Mem_SLn + 1, MPs_SelWrd);
    DoEvents();
    Set_Fcs();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_PopUp -> Set_Def_Lin");
}

// Jumps to the code line that was clicked in the listing of a procedure. A click that leaves text
// selected does nothing, so text can be marked without moving the code window.
void Frm_PopUp::FRt_Info_Click() try {
    using namespace Mod_Ref;
    if ((MPs_SelKnd != L"M" && MPs_SelKnd != L"P") || MPs_DefPrc.empty()) return;
    MRf_MdlNam = MPs_DefMdl;
    MRf_MemNam = MPs_DefPrc;
    if (!Mod_Sub::Get_CMm_Inf() || FRt_Info->SelLength() > 0) return;
    const long count = Mod_Sub::ACp_Inf.Mem_Cnt;
    const std::wstring& text = FRt_Info->Text();
    // The caret position is held between 0 and the text length before it is compared with the line
    // breaks.
    const size_t upto = std::min<size_t>(static_cast<size_t>(std::max(0L, FRt_Info->SelStart())), text.size());
    long index = 0;
    // Counts the line breaks before the caret. In " \r\nSub A()\r\n" a caret at 5 has the break at
    // 1 before it and the one at 10 after it, which gives 1, the procedure's first line.
    for (size_t at = text.find(L"\r\n"); at != std::wstring::npos && at < upto; at = text.find(L"\r\n", at + 2)) ++index;
    if (index >= 1 && index <= count) {
        if (Mod_Sub::Chk_Prc_Exs(MPs_DefMdl + L"." + MPs_DefPrc, 1)) {
            Mod_Sub::Get_ACp_Inf();
            // Both names were set above, so a difference here means a call in between changed
            // them. They are set once more before Set_Prc_Pos for the same reason.
            if (MRf_MdlNam != MPs_DefMdl || MRf_MemNam != MPs_DefPrc) Mod_Sub::Set_Sif_Inf();
            Set_Mem_Fld(MPs_DefMdl, MPs_DefPrc);
            MRf_MdlNam = MPs_DefMdl;
            MRf_MemNam = MPs_DefPrc;
            Mod_Sub::Set_Prc_Pos(index, L"");
            DoEvents();
            Set_Fcs();
        }
        // With this caption the next press of the link takes the return path in FLb_SLine_Click.
        FLb_SLine->Caption(Cap_Back);
    }
} catch (...) {
    Mod_Main::Err_End(L"Frm_PopUp -> FRt_Info_Click");
}

void Frm_PopUp::FRt_Info_KeyDown(int& KeyCode, int) try {
    if (KeyCode == 27) forms::Unload(*this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_PopUp -> FRt_Info_KeyDown");
}

void Frm_PopUp::FRt_Info_MouseMove(int, int, float, float) try {
    Mod_Entry::Set_Cmd_Img(this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_PopUp -> FRt_Info_MouseMove");
}

void Frm_PopUp::Form_Unload(int&) try {
    Kil_Hok_Tmr(MPs_PUpTmr);
    FCl_Wrp.clear();
    // Another pop-up may have registered itself in the meantime; its pointer must survive the
    // unloading of this one.
    if (Mod_Main::MMn_PopFrm == this) Mod_Main::MMn_PopFrm = nullptr;
    MPs_PopNew = false;
} catch (...) {
    Mod_Main::Err_End(L"Frm_PopUp -> Form_Unload");
}
