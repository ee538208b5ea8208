// The result view's pop-up menu and the copy of a result.
#include "core/Mod_ApiDf.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Input.h"
#include "runtime/Vb_Err.h"
#include "search/Frm_Search.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_Tol.h"

using namespace Srch;

// Brings the menu into line with the window just before showing it. An empty view gets no menu,
// nor does a call made while the left button is still down, which GetKeyState reports as a
// negative value.
void Frm_Search::Dsp_PUp_Mnu() try {
    using forms::Menu;
    const long cur = Src_Slt_Inf.Cur;
    if (FRt_Result(cur).Text().empty() || win32::GetKeyState(win32::VK_LBUTTON) < 0) return;
    // The suffix pairs each entry with its button: "Start" copies the state of FBt_Start to
    // FMn_Start.
    for (const wchar_t* c : {L"Start", L"Update", L"Replace", L"Redo", L"SLine"})
        Ctl<Menu>(std::wstring(L"FMn_") + c).Enabled(Controls(std::wstring(L"FBt_") + c).Enabled());
    const long hits = Src_Slt_Inf[cur].HitCnt;
    Ctl<Menu>(L"FMn_Clip", 0).Visible(hits > 0);
    Ctl<Menu>(L"FMn_Clip", 1).Visible(Mod_SysInf::SysInfA.CCpSc == 1 && hits >= 1);
    Ctl<Menu>(L"FMn_SepPC").Visible(hits > 0);
    Mod_Entry::Set_Cmd_Img(this);
    Mod_Form::Pop_Frm_Mnu(*this, Ctl<Menu>(L"FMn_PopUp"));
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Dsp_PUp_Mnu");
}

void Frm_Search::FMn_Clip_Click(int Index) try {
    const Mod_Main::Fcs_Tmr_Grd tmr;
    const Slt_Rec& s = Src_Slt_Inf.Current();
    const std::wstring plain = FRt_Result(Src_Slt_Inf.Cur).Text();
    // Another program may hold the clipboard, so a failure is caught here and becomes a message
    // instead of reaching the handler below.
    const long failed = vb::On_Error_Resume([&] {
        win32::Clipboard::Clear();
        // Every non-zero setting copies RTF, while the second menu entry is shown for the value 1
        // alone.
        if (Mod_SysInf::SysInfA.CCpSc != 0)
            win32::Clipboard::SetText(s.ResTxt.Str(), win32::Clipboard::vbCFRTF);
        else
            win32::Clipboard::SetText(plain);
    });
    vb::Err().Clear();
    // A failed copy must not go on to Word. The success message belongs to entry 0 and appears
    // only when CClMs is 1.
    if (failed) {
        Dsp_Src_Msg(L"コピーに失敗しました。    ", 4, 0, 0);
    } else if (Index != 0) {
        Mod_ApiDf::Exc_Cpy_App(L"Word");
    } else if (Mod_SysInf::SysInfA.CClMs == 1) {
        Dsp_Src_Msg(L"コピーしました。    ", 4, 0, 0);
    }
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FMn_Clip_Click");
}

void Frm_Search::FMn_Replace_Click() { FBt_Replace_Click(); }
void Frm_Search::FMn_Redo_Click() { FBt_Redo_Click(); }
