// The message service: every message the add-in shows goes through Srv_Dsp_Msg.
#include "core/Frm_MsgBox.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "platform/forms/Globals.h"
#include "platform/win32/Win_Dlg.h"
#include "runtime/Save_Restore.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"

namespace Mod_Service {

std::wstring Srv_Msg_Txt(const std::wstring& text) {
    std::wstring t = text;
    if (vb::Val(Mod_Main::MMn_OSVer.Major) >= 6) {
        t = vb::Replace(t, L"    |", L"|");
        while (!t.empty() && (t.back() == L'|' || t.back() == L' ')) t.pop_back();
        t = L"  " + vb::Replace(t, L"|", L"|  ");
    }
    return vb::Replace(t, L"|", L"\r\n");
}

unsigned long Srv_Msg_Sty(long icon, long buttons, long defaultButton) {
    static constexpr unsigned long Icn_Sty[] = {0, 16, 32, 48, 64};
    static constexpr unsigned long Def_Sty[] = {0, 0, 256, 512, 768};
    const unsigned long icn = icon >= 0 && icon <= 4 ? Icn_Sty[icon] : 48;
    const unsigned long def = defaultButton >= 0 && defaultButton <= 4 ? Def_Sty[defaultButton] : 0;
    return icn + static_cast<unsigned long>(buttons) + def;
}

long Srv_Dsp_Msg(const std::wstring& text, long icon, long buttons, long defaultButton, forms::Form* owner) try {
    // Busy, a box up and the focus timer paused while it is shown; all three given back however it
    // ends (a box shown over another leaves that one's flags up).
    const vb::Save_Restore bsy(Mod_Main::MMn_BsyFlg, true);
    const vb::Save_Restore msg(Mod_Main::MMn_MsgFlg, true);
    const Mod_Main::Fcs_Tmr_Grd tmr;
    forms::Screen::MousePointer(1);
    const std::wstring shown = Srv_Msg_Txt(text);
    if (Mod_Main::MMn_RdyFlg) {
        Mod_Main::Msg_Prm& prm = Mod_Main::MMn_MsgPrm;
        prm.Text = text;
        prm.Icon = icon;
        prm.Buttons = buttons;
        prm.Owner = owner;
        // A box closed other than by its buttons answers Cancel, or No where it has no Cancel button;
        // never the answer of the message before.
        prm.Result = Frm_MsgBox::Nul_Rsl(buttons);
        Frm_MsgBox& frm = forms::Instance<Frm_MsgBox>();
        frm.Show(forms::vbModal);
        return prm.Result;
    }
    long own = owner ? owner->hWnd() : Mod_Main::MMn_VBIWHd;
    if (Mod_Main::MMn_UprLnk.Start_MHk_MBox) Mod_Main::MMn_UprLnk.Start_MHk_MBox(own);
    return win32::MessageBoxA(own, shown, Mod_Main::MMn_UprLnk.Set_Pro_Nam ? Mod_Main::MMn_UprLnk.Set_Pro_Nam() : Mod_Main::MMn_PrdNm,
                              static_cast<win32::UINT>(Srv_Msg_Sty(icon, buttons, defaultButton)));
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Service -> Srv_Dsp_Msg");
}

}  // namespace Mod_Service
