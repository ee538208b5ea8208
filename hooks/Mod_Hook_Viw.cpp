// The active tool window follows the cursor without a click: the search and outline windows'
// result view grows over the command panel while the user works in it, and a drop-down or history
// list that the cursor has visited closes once the cursor has left it.
#include "core/Mod_Main_Ctl.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_SysInf.h"
#include "hooks/Mod_Hook.h"
#include "platform/forms/Form.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"

namespace Mod_Hook {

using namespace win32;

namespace {

constexpr int Viw_Mrg = 20;  // pixels around the window within which the layout stays
constexpr int Lst_Mrg = 24;  // pixels around a list within which the cursor counts as near it

RECT Scr_Rct(const forms::Control& c) {
    RECT r{};
    GetWindowRect(c.hWnd(), &r);
    return r;
}
bool In_Rct(const POINT& p, long l, long t, long r, long b) {
    return p.x >= l && p.x <= r && p.y >= t && p.y <= b;
}
bool Is_Rsl_Win(const std::wstring& n) {
    return n == L"Frm_Control" || n == L"Frm_Search";
}
// The windows' list mode, their public variable FVl_LstMd, reached by name.
long Get_Lst_Md(forms::Form& f) {
    return forms::CallByName(f, L"FVl_LstMd", forms::VbGet).Lng();
}

// The result view's container below the command panel (list mode 1) or over it (0).
void Lay_Rsl_Viw(forms::Form& f, long mode) {
    forms::Control& cmd = f.Controls(L"FPc_CmdBt");
    forms::Control& base = f.Controls(L"FPc_Base");
    const float top = cmd.Top() + (mode == 0 ? 0 : cmd.Height() + 2 * Mod_Main::MMn_TPPY);
    const float height = f.ScaleHeight() - top - f.Controls(L"FSb_Info").Height();
    if (height > 0) base.Move(base.Left(), top, base.Width(), height);
}
void Set_Lst_Md(forms::Form& f, long mode) {
    forms::CallByName(f, L"FVl_LstMd", forms::VbLet, {forms::Arg(mode)});
    Lay_Rsl_Viw(f, mode);
}

}  // namespace

void Ctl_RVw_Rsz(long& mode) try {
    forms::Form* f = Mod_Main::MMn_ActTol;
    if (!f || !Is_Rsl_Win(f->Name())) return;
    bool shown = false;
    Mod_Main::MMn_LstErr = vb::On_Error_Resume(
        [&] { shown = f->Controls(L"FLv_Hstry").Visible() || f->Controls(L"FLv_DDLst").Visible(); });
    vb::Err().Clear();
    if (shown || Mod_Main::MMn_LstErr != 0) return;
    const bool search = f->Name() == L"Frm_Search";
    if (search && SendMessageA(f->Controls(L"FCx_Object").hWnd(), CB_GETDROPPEDSTATE, 0, 0) != 0) return;
    const long sw = search ? Mod_SysInf::SysInfA.SrcRH : Mod_SysInf::SysInfA.CtlRH;
    if (mode == 1) return Lay_Rsl_Viw(*f, Get_Lst_Md(*f));
    if (sw == 1) return;
    POINT p{};
    GetCursorPos(&p);
    if (mode == 2) {
        RECT w{};
        GetWindowRect(f->hWnd(), &w);
        if (In_Rct(p, w.left - Viw_Mrg, w.top - Viw_Mrg, w.right + Viw_Mrg, w.bottom + Viw_Mrg)) return;
        if (Get_Lst_Md(*f) != sw) Set_Lst_Md(*f, sw);
        return;
    }
    RECT frm{};
    GetWindowRect(f->hWnd(), &frm);
    const RECT cmd = Scr_Rct(f->Controls(L"FPc_CmdBt")), base = Scr_Rct(f->Controls(L"FPc_Base"));
    const RECT rev = Scr_Rct(f->Controls(L"FBt_RevRH")), fnc = Scr_Rct(f->Controls(L"FTb_FncBt"));
    if (In_Rct(p, base.left, base.top + Viw_Mrg, base.right, base.bottom) && base.top > cmd.bottom) {
        Set_Lst_Md(*f, 0);
        return;
    }
    const bool by_btn = p.x >= rev.right + 5 && p.x <= cmd.right && p.y >= rev.top && p.y < rev.bottom;
    const bool by_bar = p.x >= fnc.left && p.x <= cmd.right && p.y >= frm.top && p.y < rev.top;
    if ((by_btn || by_bar) && base.top < cmd.bottom) Set_Lst_Md(*f, 1);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Hook -> Ctl_RVw_Rsz");
}

void Ctl_DDL_Viw() try {
    forms::Form* f = Mod_Main::MMn_ActTol;
    if (!f || Mod_Main::MMn_MsgFlg || !f->Visible()) return;
    const std::wstring& n = f->Name();
    forms::Control* lst = nullptr;
    auto shown = [&](const wchar_t* name) {
        forms::Control* c = f->Find_Control(name);
        return c && c->Visible() ? c : nullptr;
    };
    if (Is_Rsl_Win(n)) {
        lst = shown(L"FLv_Hstry");
        if (!lst) lst = shown(L"FLv_DDLst");
    } else if (n == L"Frm_Move" || n == L"Frm_Value" || n == L"Frm_Chart") {
        lst = shown(L"FLv_DDLst");
    }
    if (lst) {
        POINT p{};
        GetCursorPos(&p);
        const RECT r = Scr_Rct(*lst);
        if (In_Rct(p, r.left - Lst_Mrg, r.top - Lst_Mrg, r.right + Lst_Mrg, r.bottom + Lst_Mrg)) {
            lst->Tag(L"Mouse");
        } else if (lst->Tag() == L"Mouse") {
            if (lst->Name() == L"FLv_Hstry") forms::CallByName(*f, L"Alg_Res_Viw");
            lst->Visible(false);
        }
    }
    if (!Is_Rsl_Win(n)) return;
    if (GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0 || GetKeyState(VK_MBUTTON) < 0) return;
    if (shown(L"FLv_Hstry") || !shown(L"FPc_Hstry")) return;
    // The outline's current view, or the search's view on show (its current slot's), opens the view list.
    auto shown_view = [&](int i) {
        forms::Control* c = f->Find_Control(L"FRt_Result", i);
        return c && c->Visible() ? c : nullptr;
    };
    if (n == L"Frm_Control" || n == L"Frm_Search") {
        forms::Control* box = nullptr;
        if (n == L"Frm_Control") {
            box = f->Find_Control(L"FRt_Result", static_cast<int>(Mod_Main::Ctl_Viw_Inf.Cur));
        } else {
            for (int i = 1; i <= 30 && !box; ++i) box = shown_view(i);  // only the current slot's view is shown
        }
        if (!box) return;
        POINT p{};
        GetCursorPos(&p);
        const RECT r = Scr_Rct(*box);
        if (In_Rct(p, r.left, r.bottom - 40, r.right - 16, r.bottom - 16)) forms::CallByName(*f, L"Dsp_Hst_Viw");
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Hook -> Ctl_DDL_Viw");
}

}  // namespace Mod_Hook
