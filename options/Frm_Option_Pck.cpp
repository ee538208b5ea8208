// The options dialog's pickers: fonts, colours and folders through the system dialogs, and the
// controls that follow others (the scroll bars of page 16, "Windows標準").
#include <array>

#include "core/Mod_ApiDf.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "options/Frm_Option.h"
#include "platform/win32/Win_Gdi.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"

namespace {

// Lets the user pick fonts, colours and folders in system dialogs and shows the result in the
// dialog's own controls, whose fonts, back colours and texts hold the choice. The custom colours
// are the exception: Pck_Color writes them into SysInfA at once, and its callers copy them to
// OPT_CusClr. The mouse-down handlers run before the click handlers and leave the button used in
// MPs_LstRBt. Swatch 0 and FCk_WinBC are kept in step in both directions, by comparing with the
// button face colour that Windows reports at that moment.
forms::Color Pck_BtnFace() {
    return static_cast<forms::Color>(win32::GetSysColor(15));
}

const wchar_t* const Msg_WinBC = L"ウィンドウの背景色はこのフォームを閉じた後に反映されます";

// The longest font name the settings hold.
constexpr long Fnt_Nam_Max = 12;

// The colour dialog on the swatch's colour, with the custom colours of the settings edited in place:
// the chosen colour, or -1.
long Pck_Color(forms::Form& frm, forms::Label& swatch) {
    auto& cus = Mod_SysInf::SysInfA.CusClr;
    // Get_Color works on an array of long while the settings use their own Long type, hence the
    // copy there and back.
    std::array<long, 16> tbl{};
    for (size_t i = 0; i < tbl.size(); ++i) tbl[i] = cus[i];
    const long r =
        Mod_ApiDf::Get_Color(static_cast<long>(frm.hWnd()), static_cast<long>(swatch.BackColor()), tbl);
    // Copied back even when no colour was chosen, so edits to the custom colours survive a
    // cancelled dialog.
    for (size_t i = 0; i < tbl.size(); ++i) cus[i] = static_cast<Mod_SysInf::Long>(tbl[i]);
    return r;
}

}  // namespace

void Frm_Option::FBt_Font_Click(int Index) try {
    auto& bt = Ctl<forms::CommandButton>(L"FBt_Font", Index);
    auto& lb = Ctl<forms::Label>(L"FLb_Font", Index);
    // Disabled while the font dialog is open, and enabled again on each way out, including the
    // handler below.
    bt.Enabled(false);
    Mod_ApiDf::Fnt_Inf f;
    f.Name = lb.Font().Name;
    // The dialog takes whole sizes; halves round to the even number, so 10.5 becomes 10 and 11.5
    // becomes 12.
    f.Size = static_cast<long>(vb::Round_Bank(lb.Font().Size));
    f.Bold = lb.Font().Bold;
    f.Italic = lb.Font().Italic;
    f.Strike = lb.Font().Strikethrough;
    f.Under = lb.Font().Underline;
    if (Mod_ApiDf::Sel_Fnt_Inf(f, true, 16)) {
        // Twelve characters pass, thirteen are refused and the label keeps its font.
        if (vb::Len(f.Name) > Fnt_Nam_Max) {
            // Its name would be stored cut, naming no font.
            Mod_Service::Srv_Dsp_Msg(L"フォント名が長すぎるため指定できません。    |" + f.Name, 3, 0, 0,
                                     this);
        } else {
            lb.Font().Name = f.Name;
            lb.Font().Size = static_cast<float>(f.Size);
            lb.Font().Bold = f.Bold;
            lb.Font().Italic = f.Italic;
            lb.Font().Underline = f.Under;
            lb.Font().Strikethrough = f.Strike;
            Set_Fnt_Cap(Index);
        }
    }
    bt.Enabled(true);
    Mod_Entry::Set_Cmd_Img(this);
} catch (...) {
    // bt is out of scope here, so the button is looked up again; a failure in that must not keep
    // Err_End from being called.
    vb::On_Error_Resume([&] { Ctl<forms::CommandButton>(L"FBt_Font", Index).Enabled(true); });
    Mod_Main::Err_End(L"Frm_Option -> FBt_Font_Click");
}

void Frm_Option::FLb_Font_Click(int Index) try { FBt_Font_Click(Index); } catch (...) {
    Mod_Main::Err_End(L"Frm_Option -> FLb_Font_Click");
}

// A click handler isn't told which button was used, so it is noted here for FLb_FntCl_Click to
// ignore the right one.
void Frm_Option::FLb_FntCl_MouseDown(int, int Button, int, float, float) {
    Mod_Main::MPs_LstRBt = Button == forms::vbRightButton;
}

void Frm_Option::FLb_FBClr_MouseDown(int, int Button, int, float, float) {
    Mod_Main::MPs_LstRBt = Button == forms::vbRightButton;
}

void Frm_Option::FLb_FntCl_Click(int Index) try {
    if (Mod_Main::MPs_LstRBt) return;
    auto& sw = Ctl<forms::Label>(L"FLb_FntCl", Index);
    const long c = Pck_Color(*this, sw);
    // Has to come before the return below: the custom colours may have changed even if no colour
    // was chosen, and Form_Unload puts back what is kept here.
    OPT_CusClr = Mod_SysInf::SysInfA.CusClr;
    if (c < 0 || static_cast<forms::Color>(c) == sw.BackColor()) return;
    sw.BackColor(static_cast<forms::Color>(c));
    if (Index == 0) {
        // The swatch already has its new colour, so should setting the value raise
        // FCk_WinBC_Click, that handler finds nothing to change and the message appears once.
        Ctl<forms::CheckBox>(L"FCk_WinBC").Value(sw.BackColor() == Pck_BtnFace() ? 1 : 0);
        Mod_Service::Srv_Dsp_Msg(Msg_WinBC, 4, 0, 0, this);
    } else if (Index == 1) {
        // The text box shows its characters in the colour of swatch 1.
        Ctl<forms::TextBox>(L"FTx_SLChr").ForeColor(sw.BackColor());
    }
} catch (...) {
    Mod_Main::Err_End(L"Frm_Option -> FLb_FntCl_Click");
}

void Frm_Option::FLb_FBClr_Click(int Index) try {
    if (Mod_Main::MPs_LstRBt) return;
    auto& sw = Ctl<forms::Label>(L"FLb_FBClr", Index);
    const long c = Pck_Color(*this, sw);
    OPT_CusClr = Mod_SysInf::SysInfA.CusClr;
    // A negative result means no choice, and the swatch stays as it was.
    if (c >= 0) sw.BackColor(static_cast<forms::Color>(c));
} catch (...) {
    Mod_Main::Err_End(L"Frm_Option -> FLb_FBClr_Click");
}

void Frm_Option::FCk_WinBC_Click() try {
    auto& sw = Ctl<forms::Label>(L"FLb_FntCl", 0);
    // Clearing the tick leaves the colour alone. If the swatch already has the button face colour,
    // there is no change to announce.
    if (Ctl<forms::CheckBox>(L"FCk_WinBC").Value() != 1 || sw.BackColor() == Pck_BtnFace()) return;
    sw.BackColor(Pck_BtnFace());
    Mod_Service::Srv_Dsp_Msg(Msg_WinBC, 4, 0, 0, this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Option -> FCk_WinBC_Click");
}

namespace {
// A scroll bar of page 16 and its three labels follow their check box.
void Ena_Scr_Bar(forms::Form& f, const wchar_t* check, const std::wstring& sfx) {
    // With sfx DTime this reaches FSl_DTime, FLb_DTime, FLb_DTimL and FLb_DTimR, the names Pag_Bld
    // gave them.
    const bool on = f.Ctl<forms::CheckBox>(check).Value() == 1;
    f.Controls(L"FSl_" + sfx).Enabled(on);
    f.Controls(L"FLb_" + sfx).Enabled(on);
    f.Controls(L"FLb_" + sfx.substr(0, 4) + L"L").Enabled(on);
    f.Controls(L"FLb_" + sfx.substr(0, 4) + L"R").Enabled(on);
}
}  // namespace

void Frm_Option::FCk_DspGd_Click() try { Ena_Scr_Bar(*this, L"FCk_DspGd", L"DTime"); } catch (...) {
    Mod_Main::Err_End(L"Frm_Option -> FCk_DspGd_Click");
}

void Frm_Option::FCk_WScrl_Click() try { Ena_Scr_Bar(*this, L"FCk_WScrl", L"WMove"); } catch (...) {
    Mod_Main::Err_End(L"Frm_Option -> FCk_WScrl_Click");
}

void Frm_Option::FBt_StaDf_Click() try {
    // Fills just the text box; the settings are not touched here.
    Ctl<forms::TextBox>(L"FTx_StaFL").Text(Mod_Main::MMn_DatFdr + L"\\");
} catch (...) {
    Mod_Main::Err_End(L"Frm_Option -> FBt_StaDf_Click");
}

void Frm_Option::FBt_StaRf_Click(int Index) try {
    const std::wstring title =
        std::wstring(L"参照対象 = ") +
        (Index == 0 ? L"[ 定型文管理フォルダ ]" : L"[ Excel､Wordインストールフォルダ ]");
    std::wstring path = Mod_ApiDf::Get_Folder(this, title, vb::Variant(0L), false);
    // An empty path means no folder was chosen, so the box keeps its text.
    if (path.empty()) return;
    if (path.back() != L'\\') path += L"\\";
    Ctl<forms::TextBox>(Index == 1 ? L"FTx_OffPt" : L"FTx_StaFL").Text(path);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Option -> FBt_StaRf_Click");
}
