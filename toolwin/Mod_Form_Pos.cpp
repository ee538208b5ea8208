// Placement of the add-in's windows.
#include "toolwin/Mod_Form_Pos.h"

#include <algorithm>
#include <cmath>

#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Form.h"
#include "platform/forms/List_View.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"

namespace Mod_Form {

namespace {

// A rectangle in twips.
struct Twp_Rct {
    float L = 0, T = 0, R = 0, B = 0;
};

win32::RECT Get_Wrk_Px() {
    win32::RECT wa{};
    win32::SystemParametersInfoA(win32::SPI_GETWORKAREA, 0, &wa, 0);
    return wa;
}

Twp_Rct To_Twp(const win32::RECT& r) {
    using Mod_Main::MMn_TPPX, Mod_Main::MMn_TPPY;
    return {r.left * MMn_TPPX, r.top * MMn_TPPY, r.right * MMn_TPPX, r.bottom * MMn_TPPY};
}

// The topmost loaded form of the add-in (by the root owner of each top-level window, in Z order) that
// is neither `self` nor the progress window and lies in normal state.
const forms::Form* Fnd_Ref_Frm(const forms::Form& self) {
    for (long h = win32::GetTopWindow(0); h; h = win32::GetWindow(h, win32::GW_HWNDNEXT)) {
        const long root = win32::GetAncestor(h, win32::GA_ROOTOWNER);
        for (const forms::Form* f : forms::Forms()) {
            if (f->hWnd() != root) continue;
            if (f->Name() != self.Name() && f->Name() != L"Frm_GetIf" && f->WindowState() == forms::vbNormal) return f;
            break;
        }
    }
    return nullptr;
}

bool Edt_Maximised() {
    bool max = false;
    vb::On_Error_Resume([&] {
        max = Mod_Main::MMn_VBE->MainWindow()->WindowState() == vbe::vbext_ws_Maximize;
    });
    return max;
}

}  // namespace

void Mov_Tol_Frm(const forms::Form& frm, float& left, float& top, float& width, float& height) try {
    using namespace Mod_Main;
    if (frm.WindowState() != forms::vbNormal) return;
    const forms::Form* ref = Fnd_Ref_Frm(frm);
    const float refLft = ref ? ref->Left() : 0, refTop = ref ? ref->Top() : 0;
    const float refRgt = ref ? ref->Left() + ref->Width() : 0;
    const Twp_Rct wa = To_Twp(Get_Wrk_Px());
    Twp_Rct edt = wa;
    if (!Edt_Maximised()) {
        win32::RECT r{};
        win32::GetWindowRect(MMn_VBIWHd, &r);
        edt = To_Twp(r);
    }
    float w = width > 0 ? width : frm.Width();
    float h = height > 0 ? height : frm.Height();
    w = std::max(std::min(w, wa.R - wa.L), MMn_MinFrmW);
    h = std::max(std::min(h, wa.B - wa.T), MMn_MinFrmH);
    float l = std::max(left, 0.0f), t = std::max(top, 0.0f);
    if (l == 0 && t == 0) {
        if (!ref) {
            l = edt.R - w;
            t = edt.T;
        } else {
            l = refLft - MMn_MinFrmH;
            if (l + w > wa.R) l = wa.R - w;
            t = refTop + MMn_MinFrmH;
        }
    }
    if (Mod_SysInf::SysInfA.WinDs[0] == 0) {
        if (refTop > 0) {
            l = refRgt - w;
            t = refTop;
        } else if (MMn_LstTop > 0) {
            l = MMn_LstRgt - w;
            t = MMn_LstTop;
        }
    }
    if (l + w < 0)
        l = 600 - w;
    else if (l > wa.R)
        l = wa.R - 600;
    l = std::max(l, 0.0f);
    t = std::max(t, 0.0f);
    MMn_LstTop = t;
    MMn_LstRgt = l + w;
    top = t;
    left = l;
    width = w;
    height = h;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Mov_Tol_Frm");
}

// Measured against the work area's own edges, so that a work area that does not begin at 0 (a task
// bar at the top or left) still keeps the window reachable.
void Rev_Tol_Frm(forms::Form& frm) try {
    if (frm.WindowState() != forms::vbNormal) return;
    const Twp_Rct wa = To_Twp(Get_Wrk_Px());
    win32::RECT r{};
    win32::GetWindowRect(frm.hWnd(), &r);
    const Twp_Rct wr = To_Twp(r);
    const float w = wr.R - wr.L;
    if (wr.R < wa.L + 1500) frm.Left(wa.L + 1500 - w);
    if (wa.B - wr.T < 1500) frm.Top(wa.B - 1500);
    if (wr.T < wa.T) frm.Top(wa.T);
    if (wa.R - wr.L < 1500) frm.Left(wa.R - 1500);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Rev_Tol_Frm");
}

void Mov_Frm_Ctr(long hwnd, long owner) try {
    using namespace Mod_Main;
    const long refWnd = owner ? owner : (MMn_VBIWHd ? MMn_VBIWHd : MMn_HstWHd);
    const win32::RECT wa = Get_Wrk_Px();
    win32::RECT rc{}, rr = wa;
    win32::GetWindowRect(hwnd, &rc);
    if (refWnd) win32::GetWindowRect(refWnd, &rr);
    const long w = rc.right - rc.left, h = rc.bottom - rc.top;
    long l = std::lrint((static_cast<double>(rr.right - rr.left) - w) / 2 + rr.left);
    long t = std::lrint((static_cast<double>(rr.bottom - rr.top) - h) / 2 + rr.top);
    if (l < 0)
        l = 0;
    else if (l + w > wa.right)
        l = wa.right - w;
    if (t < 0)
        t = 0;
    else if (t + h > wa.bottom)
        t = wa.bottom - h;
    win32::SetWindowPos(hwnd, 0, static_cast<int>(l), static_cast<int>(t), 0, 0, 0x15);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Mov_Frm_Ctr");
}

void Set_Lst_Pos(forms::ListView& lv, std::optional<long> top) try {
    if (Mod_Main::MMn_MnuFlg || lv.ListItems().Count() == 0) return;
    Mod_Sub::Get_ACp_Inf();
    forms::ListItem* sel = lv.SelectedItem();
    if (!sel) return;
    const long topRow = top ? *top : static_cast<long>(win32::SendMessageA(lv.hWnd(), win32::LVM_GETTOPINDEX, 0, 0));
    const long page = static_cast<long>(win32::SendMessageA(lv.hWnd(), win32::LVM_GETCOUNTPERPAGE, 0, 0));
    const long idx = sel->Index();
    const long count = lv.ListItems().Count();
    if (idx <= topRow || idx >= topRow + page)
        sel->EnsureVisible();
    else if (topRow + page < count)
        lv.ListItems().Item(topRow + page).EnsureVisible();
    else
        lv.ListItems().Item(count).EnsureVisible();
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Set_Lst_Pos");
}

void Mov_Cur_Tol(const forms::Form& frm) try {
    if (frm.WindowState() == forms::vbMinimized) return;
    win32::POINT pt{};
    if (!win32::GetCursorPos(&pt)) return;
    win32::RECT r{};
    win32::GetWindowRect(frm.hWnd(), &r);
    const long x = (pt.x >= r.left && pt.x <= r.right) ? pt.x : r.left + 17;
    const long y = (pt.y >= r.top && pt.y <= r.bottom) ? pt.y : r.bottom - 17;
    win32::SetCursorPos(static_cast<int>(x), static_cast<int>(y));
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Mov_Cur_Tol");
}

void Set_Cursor(const forms::Form& frm) try {
    const forms::Control* ctl = frm.ActiveControl();
    if (!ctl || !ctl->hWnd()) return;
    win32::POINT pt{};
    if (!win32::GetCursorPos(&pt)) return;
    win32::RECT pr{}, cr{};
    win32::GetWindowRect(win32::GetParent(ctl->hWnd()), &pr);
    win32::GetWindowRect(ctl->hWnd(), &cr);
    auto inside = [&](const win32::RECT& r) {
        return pt.x >= r.left && pt.x <= r.right && pt.y >= r.top && pt.y <= r.bottom;
    };
    if (inside(pr) && !inside(cr)) win32::SetCursorPos(static_cast<int>(cr.left + 27), static_cast<int>(cr.top + 27));
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Set_Cursor");
}

}  // namespace Mod_Form
