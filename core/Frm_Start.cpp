// The splash window.
#include "core/Frm_Start.h"

#include "core/Mod_ApiDf.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "platform/forms/Globals.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Wnd.h"
#include "platform/win32/Win_Timer.h"

namespace {

constexpr unsigned long Min_Shw_Ms = 1200;  // the splash stays at least this long after activation

// The splash picture of an edition: a plain panel in the edition's colour, 400 x 240 pixels. Only
// the edition's own is made, when the splash loads, and it goes when the splash unloads: the
// picture holds 384 KB, which the analysis that follows would otherwise find taken.
forms::Picture Bld_Spl_Pic(forms::Color c) { return std::make_shared<const forms::Bitmap>(400, 240, c); }

}  // namespace

Frm_Start::Frm_Start() : Form(Form_Name) {
    On(L"Form_Load", &Frm_Start::Form_Load);
    On(L"Form_Activate", &Frm_Start::Form_Activate);
    On(L"FTm_Wait_Timer", &Frm_Start::FTm_Wait_Timer);
    On(L"Form_Unload", &Frm_Start::Form_Unload);
}

void Frm_Start::Design() {
    BorderStyle(0);
    act_flg_ = false;
    str_tim_ = 0;
    const struct {
        const wchar_t* name;
        forms::Image** slot;
    } pics[] = {{L"FIm_VB6", &FIm_VB6}, {L"FIm_Exl", &FIm_Exl}, {L"FIm_Acs", &FIm_Acs}, {L"FIm_Wrd", &FIm_Wrd}};
    for (const auto& p : pics) {
        *p.slot = &Add<forms::Image>(p.name, 0, 0, 6000, 3600);
        (*p.slot)->Visible(false);
    }
    FTm_Wait = &Add<forms::Timer>(L"FTm_Wait");
    FTm_Wait->Interval(200);
    FTm_Wait->Enabled(false);
}

void Frm_Start::Form_Load() try {
    using namespace Mod_Main;
    Mod_Entry::Set_Chk_Col(*this, FCl_Wrp);
    Move(Left(), Top(), FIm_VB6->Width(), FIm_VB6->Height());
    // The edition's picture is what the splash shows; the others stay empty.
    const struct {
        const wchar_t* id;
        forms::Image* image;
        forms::Color colour;
    } editions[] = {{L"ZunVB6", FIm_VB6, 0x00804000},
                    {L"ZunExl", FIm_Exl, 0x00407020},
                    {L"ZunAcs", FIm_Acs, 0x00202080},
                    {L"ZunWrd", FIm_Wrd, 0x00804020}};
    for (const auto& e : editions)
        if (MMn_PrdId == e.id) {
            e.image->Set_Picture(Bld_Spl_Pic(e.colour));
            e.image->Visible(true);
        }
    // The owner: the editor's main window unless the host's main window is in front.
    const long owner = win32::GetForegroundWindow() != MMn_HstWHd || MMn_HstWHd == 0 ? MMn_VBIWHd : MMn_HstWHd;
    win32::SetWindowLongA(hWnd(), win32::GWL_HWNDPARENT, owner);
    if (MMn_UprLnk.Mov_Frm_Ctr) MMn_UprLnk.Mov_Frm_Ctr(hWnd(), owner);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Start -> Form_Load");
}

void Frm_Start::Form_Activate() try {
    if (act_flg_) return;
    act_flg_ = true;
    str_tim_ = win32::timeGetTime();
    Refresh();
    win32::DoEvents();
    Mod_Main::MMn_StaErr = Mod_Main::Chk_Ctl_Fdr();
    if (!Mod_Main::MMn_StaErr.empty()) {
        forms::Unload(*this);
        return;
    }
    FTm_Wait->Enabled(true);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Start -> Form_Activate");
}

void Frm_Start::FTm_Wait_Timer() try {
    if (win32::timeGetTime() - str_tim_ >= Min_Shw_Ms) forms::Unload(*this);
    win32::DoEvents();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Start -> FTm_Wait_Timer");
}

void Frm_Start::Form_Unload(int&) try {
    Mod_ApiDf::Rel_Win_Top(hWnd());
    FCl_Wrp.clear();
    for (forms::Image* im : {FIm_VB6, FIm_Exl, FIm_Acs, FIm_Wrd}) im->Set_Picture(nullptr);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Start -> Form_Unload");
}
