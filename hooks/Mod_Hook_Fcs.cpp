// One tick of the focus timer.
#include "hooks/Mod_Hook_Fcs.h"

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_SysInf.h"
#include "hooks/Mod_Hook.h"
#include "platform/forms/Form.h"
#include "platform/forms/Globals.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "toolwin/Mod_FormS_Btn.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_Prj.h"
#include "toolwin/Mod_Form_Tol.h"
#include "toolwin/Mod_Form_Win.h"

namespace Mod_Hook {

namespace {

// GetKeyState gives a negative value while a button is down. Run_Tck leaves early on that, so a
// drag or a selection is not interrupted by a focus change, and Rciv_Fcs_Tmr leaves the pointer
// shape as it is.
bool Any_Btn_Dwn() {
    return win32::GetKeyState(win32::VK_LBUTTON) < 0 || win32::GetKeyState(win32::VK_RBUTTON) < 0 ||
           win32::GetKeyState(win32::VK_MBUTTON) < 0;
}

// Asked again after the tick's work, so a loaded pop-up alone is enough for Rciv_Fcs_Tmr to
// restart the timer.
bool Pop_Lod() { return Mod_Main::MMn_PopFrm != nullptr; }

// The floating pop-up, while one is loaded: it is unloaded once another program or window comes to
// the front; the definition pop-up opened by the mouse, and the SQL assistant, take the focus while
// the cursor rests on them and give it back to the editor when the cursor leaves. True when a
// pop-up was loaded: the tick looks after nothing else.
bool Ctl_Pop_Frm() {
    using namespace Mod_Main;
    forms::Form* pop = MMn_PopFrm;
    if (!pop) return false;
    const long h = pop->hWnd();
    const long fore = win32::GetForegroundWindow();
    // The pop-up itself and the editor's main window may be in front; any other foreground window,
    // or none (0), closes it.
    if (fore != h && fore != MMn_VBIWHd) {
        forms::Unload(*pop);
        return true;
    }
    if ((pop->Name() == L"Frm_PopUp" && MMn_MusFlg) || pop->Name() == L"Frm_SQLCp") {
        win32::POINT p{};
        win32::GetCursorPos(&p);
        win32::RECT rc{};
        win32::GetWindowRect(h, &rc);
        // All four edges count as inside: with left 100 and right 300, x = 300 still holds the
        // focus in the pop-up. The focus moves only when it is on the wrong side, so a resting
        // cursor causes no repeated SetFocus.
        const bool inside = p.x >= rc.left && p.x <= rc.right && p.y >= rc.top && p.y <= rc.bottom;
        if (inside && fore != h)
            pop->SetFocus();
        else if (!inside && fore == h && MMn_VBE && MMn_VBE->MainWindow())
            MMn_VBE->MainWindow()->SetFocus();
    }
    return true;
}

// The steps between stopping the timer and the finishing steps; returns when the tick is done.
void Run_Tck() {
    using namespace Mod_Main;
    // Each early return here skips only the rest of Run_Tck; the finishing steps in Rciv_Fcs_Tmr
    // still run and decide about the timer.
    if (MMn_BsyFlg) return;
    if (Mod_Form::Chk_Protect(false)) return;
    if (forms::Forms_Count() == 0) return;
    if (Any_Btn_Dwn()) return;
    if (Ctl_Pop_Frm()) return;
    const long edt = MMn_VBIWHd, hst = MMn_HstWHd;
    const long top = win32::GetTopWindow(0);
    // The window highest in the Z order is looked at: if it is a visible WS_POPUP window owned by
    // the editor, the active window or the host, such as an open dialog, the tick must not pull
    // the focus away from it.
    if (top) {
        const long root = win32::GetAncestor(top, win32::GA_ROOTOWNER);
        const long style = win32::GetWindowLongA(top, win32::GWL_STYLE);
        if ((root == edt || root == MMn_ActWHd || root == hst) && (style & win32::WS_POPUP) &&
            (style & win32::WS_VISIBLE))
            return;
    }
    const long fore = win32::GetForegroundWindow();
    for (forms::Form* f : forms::Forms())
        if (f->hWnd() == fore) {
            Mod_Form::Set_Act_Tol(f);
            break;
        }
    if (fore == 0 || (fore != edt && fore != MMn_ActWHd && fore != hst)) {
        MMn_LstFcs = 0;
        return;
    }
    if (MMn_VBE && MMn_VBE->MainWindow() && MMn_VBE->MainWindow()->WindowState() == vbe::vbext_ws_Minimize) return;
    // A control inspector whose module is no longer the current one closes (under Access: any).
    Mod_Sub::Set_Mdl_Nam();
    const std::wstring cur = MMn_HstNm == L"Access" ? std::wstring() : Mod_Ref::MRf_MdlNam;
    // A copy of the list is walked, because unloading a form inside the loop may change the live
    // one.
    const std::vector<forms::Form*> loaded = forms::Forms();
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
        if ((*it)->Name() == L"Frm_Inform" && forms::CallByName(**it, L"FVl_MdlNm", forms::VbGet).Str() != cur) {
            forms::Unload(**it);
            Mod_FormS::Set_Obj_Btn(true);
        }
    // Counted again, since the loop above may have unloaded the last form.
    if (forms::Forms_Count() == 0) return;
    if (Mod_Form::Chk_Prj_Chg(false)) return;
    Mod_Form::Get_For_Tol();
    forms::Form* act = MMn_ActTol;
    if (!act) return;
    const long h = act->hWnd();
    if (act->Visible() && act->WindowState() == forms::vbNormal && Mod_SysInf::SysInfA.DTask == 0) {
        const long ex = win32::GetWindowLongA(h, win32::GWL_EXSTYLE);
        // WS_EX_APPWINDOW forces a taskbar button. The taskbar takes up a change of this style
        // only when the window is hidden and shown again, hence the order hide, change, show. Once
        // the bit is gone, later ticks skip the block.
        if (ex & win32::WS_EX_APPWINDOW) {
            const unsigned keep = win32::SWP_NOACTIVATE | win32::SWP_NOMOVE | win32::SWP_NOSIZE;
            win32::SetWindowPos(h, 0, 0, 0, 0, 0, win32::SWP_HIDEWINDOW | keep);
            win32::SetWindowLongA(h, win32::GWL_EXSTYLE, ex & ~win32::WS_EX_APPWINDOW);
            win32::SetWindowPos(h, 0, 0, 0, 0, 0, win32::SWP_SHOWWINDOW | keep);
        }
    }
    // A tool window is in front while the editor is not in a code window: the current module's
    // window is brought forward, and the closing SetFocus leaves the focus with the tool window.
    if ((win32::GetWindowLongA(h, win32::GWL_STYLE) & win32::WS_VISIBLE) && act->WindowState() == forms::vbNormal &&
        act->Name() != L"Frm_Inform" && win32::GetForegroundWindow() == h && !Mod_Sub::Chk_Edt_Mod()) {
        if (Mod_Sub::Get_ACp_Inf() && MMn_VBE) {
            auto prj = MMn_VBE->ActiveVBProject();
            if (prj) Mod_Sub::Set_Window(prj->VBComponents()->Item(Mod_Ref::MRf_MdlNam), true);
        }
        act->SetFocus();
    }
    bool listed = false;
    // An error during the lookup leaves listed false, so the tick ends as it does for a form that
    // is not registered.
    vb::On_Error_Resume([&] { listed = MMn_TolCol.Exists(act->Name()) && MMn_TolCol.Item(act->Name()) != nullptr; });
    if (!listed || !act->Visible()) return;
    if (Mod_Form::Get_Tol_Knd(act->Name())) forms::CallByName(*act, L"Run_Focus_Timer");
    Ctl_DDL_Viw();
    long mode = 2;
    Ctl_RVw_Rsz(mode);
}

}  // namespace

void Rciv_Fcs_Tmr(long, unsigned msg, unsigned long, unsigned long) try {
    if (msg != win32::WM_TIMER) return;
    if (!Mod_Sub::Chk_Des_Mod()) {
        Mod_Form::All_Unl_Prc(true);
        return;
    }
    // Stopped for the length of the tick: calls in Run_Tck can pump messages, and a second
    // WM_TIMER would otherwise enter this procedure again.
    Mod_Form::Set_Timer(false);
    Run_Tck();
    if (forms::Forms_Count() == 0) Mod_Main::MMn_LstFcs = 0;
    if (!Any_Btn_Dwn()) forms::Screen::MousePointer(0);
    // Decided afresh, because Run_Tck may have unloaded the last window; without forms and pop-up,
    // or outside design mode, the timer stays off.
    Mod_Form::Set_Timer(Mod_Sub::Chk_Des_Mod() && (forms::Forms_Count() > 0 || Pop_Lod()));
} catch (...) {
    Mod_Main::Err_End(L"Mod_Hook -> Rciv_Fcs_Tmr");
}

}  // namespace Mod_Hook
