// Owner drawing of the list headers.
#include "toolwin/Mod_LvWndProc.h"

#include <array>
#include <utility>

#include "core/Mod_Main_Err.h"
#include "platform/forms/Form.h"
#include "platform/forms/List_View.h"
#include "platform/win32/Win_Gdi.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_State.h"

namespace Mod_LvWndProc {

using namespace win32;

namespace {

constexpr size_t Slots = 17;
// The form and list of each slot, in the order the slots are chosen.
constexpr std::array<std::pair<const wchar_t*, const wchar_t*>, Slots> Slot_Tbl = {{
    {L"Frm_Control", L"FLv_DDLst"}, {L"Frm_Control", L"FLv_Hstry"}, {L"Frm_Export", L"FLv_Title"},
    {L"Frm_Inform", L"FLv_Event"},  {L"Frm_Inform", L"FLv_Cntrl"},  {L"Frm_Insert", L"FLv_Title"},
    {L"Frm_List", L"FLv_Membr"},    {L"Frm_List", L"FLv_Modul"},    {L"Frm_Move", L"FLv_Move"},
    {L"Frm_Move", L"FLv_DDLst"},    {L"Frm_Report", L"FLv_Object"}, {L"Frm_Search", L"FLv_Hstry"},
    {L"Frm_Search", L"FLv_DDLst"},  {L"Frm_Value", L"FLv_Item"},    {L"Frm_Value", L"FLv_Value"},
    {L"Frm_Value", L"FLv_DDLst"},   {L"Frm_Diff", L"FLv_Modul"},
}};

struct Slot {
    LONG Prv_Prc = 0;
    COLORREF Bak_Clr = 0;
};
struct State {
    std::array<Slot, Slots> Slt{};
    COLORREF Txt_Clr = 0;  // the header text colour, one for every slot
};
State g;
vb::State_Reset reg_(L"Mod_LvWndProc", &Rst_Mod_Sta);

void Pnt_Itm(size_t slot, NMCUSTOMDRAW& cd) {
    const HBRUSH br = CreateSolidBrush(g.Slt[slot].Bak_Clr);
    SetBkColor(cd.hdc, g.Slt[slot].Bak_Clr);
    RECT rc = cd.rc;
    FillRect(cd.hdc, &rc, br);
    rc.bottom -= 1;
    DrawEdge(cd.hdc, &rc, BDR_RAISEDOUTER, cd.uItemState == 1 ? 0x500F : 0x100F);
    rc.left += 5;
    SetTextColor(cd.hdc, g.Txt_Clr);
    DrawTextA(cd.hdc, FLv_GetHeaderText(cd.hdr.hwndFrom, static_cast<long>(cd.dwItemSpec)), -1, &rc,
              DT_SINGLELINE | DT_VCENTER);
    DeleteObject(br);
}

// The header procedure of one slot: the seventeen differ only in their slot.
template <size_t N>
LRESULT Hdr_Prc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    auto* cd = reinterpret_cast<NMCUSTOMDRAW*>(lp);
    if (msg == WM_NOTIFY && cd && cd->hdr.code == NM_CUSTOMDRAW) {
        switch (cd->dwDrawStage) {
            case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
            case CDDS_ITEMPREPAINT: return CDRF_NOTIFYPOSTPAINT;
            case CDDS_ITEMPOSTPAINT: Pnt_Itm(N, *cd); break;
            default: break;
        }
    }
    return CallWindowProcA(g.Slt[N].Prv_Prc, h, msg, wp, lp);
}

template <size_t... I>
constexpr std::array<WNDPROC, Slots> Make_Prcs(std::index_sequence<I...>) {
    return {&Hdr_Prc<I>...};
}
constexpr std::array<WNDPROC, Slots> Hdr_Prcs = Make_Prcs(std::make_index_sequence<Slots>{});

long Fnd_Slt(const forms::ListView& list) {
    const std::wstring& form = list.Parent().Name();
    for (size_t i = 0; i < Slots; ++i)
        if (form == Slot_Tbl[i].first && list.Name() == Slot_Tbl[i].second) return static_cast<long>(i);
    return -1;
}

}  // namespace

void LVw_SubClass(forms::ListView& list) try {
    if (list.HideColumnHeaders()) return;
    g.Txt_Clr = GetSysColor(COLOR_WINDOWTEXT);
    const long s = Fnd_Slt(list);
    if (s < 0) return;
    Slot& slot = g.Slt[static_cast<size_t>(s)];
    slot.Bak_Clr = RGB(252, 252, 252);
    slot.Prv_Prc = SetWindowLongA(list.hWnd(), GWL_WNDPROC, Hdr_Prcs[static_cast<size_t>(s)]);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_LvWndProc -> LVw_SubClass");
}

void LVw_UnSubClass(forms::ListView& list) try {
    if (list.HideColumnHeaders()) return;
    const long s = Fnd_Slt(list);
    if (s < 0) return;
    const Slot& slot = g.Slt[static_cast<size_t>(s)];
    if (slot.Prv_Prc) SetWindowLongA(list.hWnd(), GWL_WNDPROC, slot.Prv_Prc);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_LvWndProc -> LVw_UnSubClass");
}

LRESULT FLv_GetHeaderItem(HWND header, long column, void* item) {
    return SendMessageA(header, HDM_GETITEMA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(item));
}

std::wstring FLv_GetHeaderText(HWND header, long column) {
    wchar_t buf[256] = {};
    HDITEMA it;
    it.mask = HDI_TEXT;
    it.pszText = buf;
    it.cchTextMax = 255;
    if (!FLv_GetHeaderItem(header, column, &it)) return L"";
    return std::wstring(buf);
}

void Rst_Mod_Sta() { g = State{}; }

}  // namespace Mod_LvWndProc
