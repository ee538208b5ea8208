// The add-in's thread timers of the hook module and the one-shot hook that centres a message box.
// Each timer runs without a window: every start makes a new timer, so a start kills a running one
// of the same kind first and only one of each ever runs.
#include "core/Hst_Ent.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "hooks/Mod_Hook.h"
#include "hooks/Mod_Hook_Int.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Hook.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Timer.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "toolwin/Mod_Form_Pos.h"

namespace Mod_Hook {

using namespace win32;

namespace {
constexpr UINT MHk_Ms = 500;   // hook-switch tick
constexpr UINT Unl_Ms = 1000;  // self-unload delay
}  // namespace

void Kil_Hok_Tmr(UINT_PTR& id) {
    if (id == 0) return;
    KillTimer(0, id);
    id = 0;
}

void Ctl_MHk_Prc() try {
    // Started again at the end of every analysis that removed the hook: the older timer goes first.
    Kil_Hok_Tmr(MPs_MHkTmr);
    MPs_MHkTmr = SetTimer(0, 0, MHk_Ms, &Rciv_MHk_Tmr);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Hook -> Ctl_MHk_Prc");
}

void Rciv_MHk_Tmr(HWND, UINT msg, UINT_PTR, DWORD) try {
    if (Mod_Main::MMn_BsyFlg) return;
    if (msg != WM_TIMER) return;
    if (!Mod_Main::MMn_VBE) return;
    bool off = false;
    if (auto act = Mod_Main::MMn_VBE->ActiveWindow()) {
        const long typ = act->Type();
        off = typ == Win_Cls::Properties || typ == Win_Cls::Find || typ == Win_Cls::Replace;
        // Only set here: the analysis clears it once it has compared every module.
        if (typ == Win_Cls::Replace) MPs_RepWin = true;
    }
    if (off) {
        Stop_MHk_Post();
    } else {
        Start_MHk_Post();
        if (MPs_HokFlg && MPs_OffFlg) Rec_Off_Edt();
    }
} catch (...) {
    Kil_Hok_Tmr(MPs_MHkTmr);
    Mod_Main::Err_End(L"Mod_Hook -> Rciv_MHk_Tmr");
}

void Start_Unl_Tmr() try {
    Kil_Hok_Tmr(MPs_UnlTmr);
    MPs_UnlTmr = SetTimer(0, 0, Unl_Ms, &Rciv_Unl_Tmr);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Hook -> Start_Unl_Tmr");
}

void Rciv_Unl_Tmr(HWND, UINT, UINT_PTR, DWORD) try {
    // The timer goes first: disconnecting unloads this add-in's state, and it must not fire again.
    Kil_Hok_Tmr(MPs_UnlTmr);
    vb::On_Error_Resume([] {
        Mod_Main::MMn_VBE->Addins()->Item(Mod_Main::MMn_ProgId)->Set_Connect(false);
    });
    vb::Err().Clear();
} catch (...) {
    Kil_Hok_Tmr(MPs_UnlTmr);
    Mod_Main::Err_End(L"Mod_Hook -> Rciv_Unl_Tmr");
}

void Start_MHk_MBox(long& owner) try {
    // One centring hook waits at a time: an earlier one that saw no activation goes first.
    if (MPs_CbtHok != 0) UnhookWindowsHookEx(MPs_CbtHok);
    MPs_OwnWHd = owner;
    MPs_CbtHok = SetWindowsHookExA(WH_CBT, &Rciv_MHk_Mbox, 0, GetCurrentThreadId());
} catch (...) {
    Mod_Main::Err_End(L"Mod_Hook -> Start_MHk_MBox");
}

LRESULT Rciv_MHk_Mbox(int code, WPARAM wp, LPARAM lp) {
    try {
        if (code == HCBT_ACTIVATE) {
            Mod_Form::Mov_Frm_Ctr(static_cast<long>(wp), MPs_OwnWHd);
            const HHOOK self = MPs_CbtHok;
            MPs_CbtHok = 0;
            UnhookWindowsHookEx(self);
        }
    } catch (...) {
        Mod_Main::Err_End(L"Mod_Hook -> Rciv_MHk_Mbox");
    }
    // Other hooks on the thread see the notification too; the activation itself always goes ahead.
    CallNextHookEx(MPs_CbtHok, code, wp, lp);
    return 0;
}

void Stp_All_Hok() try {
    Stop_MHk_Post();
    Kil_Hok_Tmr(MPs_MHkTmr);
    Kil_Hok_Tmr(MPs_PUpTmr);
    Kil_Hok_Tmr(MPs_UnlTmr);
    if (MPs_CbtHok != 0) {
        UnhookWindowsHookEx(MPs_CbtHok);
        MPs_CbtHok = 0;
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Hook -> Stp_All_Hok");
}

}  // namespace Mod_Hook

long Get_MHk_Tmr(uintptr_t& timer, std::wstring& out) noexcept {
    return Hst_Ent::Run(out, [&]() -> long {
        timer = Mod_Hook::MPs_HokFlg ? 0 : Mod_Hook::MPs_MHkTmr;
        return 0;
    });
}
