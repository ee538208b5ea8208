// Owner drawing of the tool bars.
#include "toolwin/Mod_TBWndProc.h"

#include <array>
#include <string>
#include <utility>

#include "core/Mod_Main_Err.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/win32/Win_Gdi.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_State.h"

namespace Mod_TBWndProc {

using namespace win32;

namespace {

constexpr size_t Slots = 11;
constexpr std::array<const wchar_t*, Slots> Slot_Frm = {L"Frm_Chart",  L"Frm_Control", L"Frm_Export", L"Frm_Inform",
                                                       L"Frm_Insert", L"Frm_List",    L"Frm_Move",   L"Frm_Search",
                                                       L"Frm_Value",  L"Frm_Report",  L"Frm_Diff"};
struct Slot {
    HWND Bar = 0;       // the tool bar's inner window
    LONG Prv_Prc = 0;   // previous procedure of the control's window; 0: not installed
};
struct State {
    std::array<Slot, Slots> Slt{};
};
State g;
vb::State_Reset reg_(L"Mod_TBWndProc", &Rst_Mod_Sta);

// The tool-bar colour of the settings.
COLORREF Bar_Clr() { return static_cast<COLORREF>(Mod_SysInf::SysInfA.WinBC); }

template <size_t N>
LRESULT Bar_Prc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    auto* cd = reinterpret_cast<NMTBCUSTOMDRAW*>(lp);
    if (msg == WM_NOTIFY && cd && cd->nmcd.hdr.hwndFrom == g.Slt[N].Bar && cd->nmcd.hdr.code == NM_CUSTOMDRAW) {
        if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
        if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
            cd->clrBtnFace = Bar_Clr();
            const HBRUSH br = CreateSolidBrush(Bar_Clr());
            FillRect(cd->nmcd.hdc, &cd->nmcd.rc, br);
            DeleteObject(br);
            return CDRF_NOTIFYPOSTPAINT;
        }
    }
    return CallWindowProcA(g.Slt[N].Prv_Prc, h, msg, wp, lp);
}

template <size_t... I>
constexpr std::array<WNDPROC, Slots> Make_Prcs(std::index_sequence<I...>) {
    return {&Bar_Prc<I>...};
}
constexpr std::array<WNDPROC, Slots> Bar_Prcs = Make_Prcs(std::make_index_sequence<Slots>{});

long Fnd_Slt(const forms::Toolbar& bar) {
    const std::wstring& form = bar.Parent().Name();
    for (size_t i = 0; i < Slots; ++i)
        if (form == Slot_Frm[i]) return static_cast<long>(i);
    return -1;
}

}  // namespace

void TBW_SubClass(forms::Toolbar& bar) try {
    const long s = Fnd_Slt(bar);
    if (s < 0) return;
    Slot& slot = g.Slt[static_cast<size_t>(s)];
    if (slot.Prv_Prc) return;
    slot.Bar = FindWindowExA(bar.hWnd(), 0, L"msvb_lib_toolbar", nullptr);
    if (slot.Bar) slot.Prv_Prc = SetWindowLongA(bar.hWnd(), GWL_WNDPROC, Bar_Prcs[static_cast<size_t>(s)]);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_TBWndProc -> TBW_SubClass");
}

void TBW_UnSubClass(forms::Toolbar& bar) try {
    const long s = Fnd_Slt(bar);
    if (s < 0) return;
    Slot& slot = g.Slt[static_cast<size_t>(s)];
    if (!slot.Prv_Prc) return;
    SetWindowLongA(bar.hWnd(), GWL_WNDPROC, slot.Prv_Prc);
    slot.Prv_Prc = 0;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_TBWndProc -> TBW_UnSubClass");
}

void Rst_Mod_Sta() { g = State{}; }

}  // namespace Mod_TBWndProc
