// The focus timer, the focus check of the tool windows and the tool-bar opener.
#include "toolwin/Mod_Form_Fcs.h"

#include <cstdint>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Form.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Timer.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "toolwin/Mod_Form_Prj.h"
#include "toolwin/Mod_Form_Tol.h"
#include "toolwin/Mod_Form_Win.h"

namespace Mod_Form {

// Decides on each timer tick which window should have the focus, and opens tool windows by number.
// Set_Timer starts and stops the one timer whose id is kept in MPs_FcsTmr; its callback only
// passes the tick on through the link MFm_UprLnk, and does nothing while that link is empty.
// Chk_Focus_Timer compares the foreground window, the window under the pointer and the current
// tool window, and leaves MMn_LstFcs behind for its next call.
Tol_Upr_Lnk MFm_UprLnk;

namespace {

void Fcs_Tmr_Prc(win32::HWND h, win32::UINT msg, win32::UINT_PTR id, win32::DWORD time) {
    if (MFm_UprLnk.Rciv_Fcs_Tmr)
        MFm_UprLnk.Rciv_Fcs_Tmr(h, msg, static_cast<unsigned long>(id), static_cast<unsigned long>(time));
}

}  // namespace

long Get_Fcs_Ivl() {
    // Computed in 64 bits so that a large setting cannot overflow before the range check. A
    // setting of 3 gives 350 ms and 0 gives 50 ms; a negative one gives a negative interval, which
    // Set_Timer refuses just like the -1.
    const std::int64_t ms = static_cast<std::int64_t>(Mod_SysInf::SysInfA.FTime) * 100 + 50;
    if (ms > INT32_MAX || ms < INT32_MIN) return -1;
    return static_cast<long>(ms);
}

// Returns whether the timer ran before the call, so a caller can stop it and later put the old
// state back.
bool Set_Timer(bool on) {
    long& id = Mod_Main::MPs_FcsTmr;
    const bool was = id != 0;
    vb::On_Error_Resume([&] {
        if (on) {
            // A running timer keeps its interval; a changed setting takes effect only after the
            // timer was switched off and on again.
            if (id != 0) return;
            const long ms = Get_Fcs_Ivl();
            if (ms < 0) return;
            // Without a window, SetTimer chooses the id itself, and KillTimer needs exactly that
            // id. A failure returns 0, which reads as not running.
            id = static_cast<long>(win32::SetTimer(0, 0, static_cast<win32::UINT>(ms), &Fcs_Tmr_Prc));
        } else if (id != 0) {
            win32::KillTimer(0, static_cast<win32::UINT_PTR>(id));
            id = 0;
        }
    });
    return was;
}

// `focus` ends as 1 when the tool window that was already active gets the focus again, as 2 when
// the editor's main window gets it, and otherwise as 0. `under` stays 0 when the check ends before
// the pointer is read.
bool Chk_Focus_Timer(long& focus, long& under) try {
    using namespace Mod_Main;
    focus = 0;
    under = 0;
    // The analysis belongs to another project than the one now active, so the tool windows are
    // dealt with first and nothing else is checked in this round.
    if (!Mod_Ref::MRf_PrjNam.empty() && Mod_Ref::MRf_PrjNam != Mod_Sub::Get_Prj_Nam()) {
        All_Unl_Prc(false);
        return false;
    }
    if (MMn_VBIWHd == 0) Get_VBI_WHd();
    const long fore = win32::GetForegroundWindow();
    if (fore == 0) return false;
    const long edt = MMn_VBIWHd, hst = MMn_HstWHd;
    long front = win32::GetAncestor(fore, win32::GA_ROOTOWNER);
    if (front != MMn_ActWHd) {
        // Unless the root owner is the window in MMn_ActWHd, the parents are climbed up to the
        // editor or the host; `front` becomes 0 when neither is among them.
        front = fore;
        while (front != 0 && front != edt && front != hst) front = win32::GetParent(front);
    }
    // Frm_Inform is the one tool window that goes on without an open code pane.
    const bool isInform = MMn_ActTol && MMn_ActTol->Name() == L"Frm_Inform";
    if (!isInform && (!MMn_VBE || MMn_VBE->CodePanes()->Count() == 0 || !MMn_VBE->ActiveCodePane()))
        return false;
    if (MMn_ActTol && MMn_ActTol->WindowState() == forms::vbMinimized) return false;
    if (MMn_MnuFlg) return false;

    win32::POINT pt{};
    win32::GetCursorPos(&pt);
    under = win32::WindowFromPoint(pt);
    const long underRoot = win32::GetAncestor(under, win32::GA_ROOTOWNER);
    // With the pointer over the editor or the host no tool window is activated; the editor gets
    // the focus back only if the tool window had it and the pointer is over the editor itself.
    if (underRoot != 0 && (underRoot == edt || underRoot == hst)) {
        if (front == MMn_ActWHd && front != 0 && underRoot == edt && MMn_VBE && MMn_VBE->MainWindow()) {
            MMn_VBE->MainWindow()->SetFocus();
            focus = 2;
        }
        if (!MMn_RszSkp) Rev_Win_Siz(MMn_ActTol, 2);
        return false;
    }
    if (Mod_ApiDf::Get_Win_Cap(fore) == MMn_HlpTtl) return false;
    if (Mod_ApiDf::Get_Win_Cap(front) != MMn_HlpTtl && !MMn_CurTol.Frm &&
        (!MMn_ActTol || front != MMn_ActTol->hWnd())) {
        Rev_Win_Siz(MMn_ActTol, 2);
        return false;
    }
    // The skip lasts only while the pointer stays over the editor or the host; it ends once a
    // round gets this far.
    MMn_RszSkp = false;
    if (!isInform && !Mod_Sub::Chk_Edt_Mod() && Mod_Sub::Get_ACp_Inf() && MMn_VBE) {
        auto prj = MMn_VBE->ActiveVBProject();
        if (prj) Mod_Sub::Set_Window(prj->VBComponents()->Item(Mod_Ref::MRf_MdlNam), true);
    }
    const bool frontIsEdt = front != 0 && (front == edt || front == hst);
    forms::Form* cur = MMn_CurTol.Frm;
    auto activate = [&](forms::Form* f) {
        Set_Act_Tol(f);
        f->SetFocus();
        Rev_Win_Siz(f, 1);
        // Called by name, so a form that can become the current tool window needs a public
        // Get_Inform.
        forms::CallByName(*f, L"Get_Inform");
    };
    if (Mod_SysInf::SysInfA.WinRS == 0) {
        if (!frontIsEdt) {
            // The active tool window is left alone if it is not rolled up and the last completed
            // round recorded a window; otherwise each tick would activate it anew.
            if (cur && !(cur == MMn_ActTol && cur->Height() > MMn_MinFrmH && MMn_LstFcs != 0)) activate(cur);
        } else if (cur) {
            if (MMn_ActTol && cur->hWnd() == MMn_ActTol->hWnd()) {
                cur->SetFocus();
                focus = 1;
                Rev_Win_Siz(cur, 1);
            } else {
                activate(cur);
            }
        }
    } else {
        // In this mode the pointer never makes another tool window active; only the one already
        // active is resized or focused.
        if (!frontIsEdt) {
            Rev_Win_Siz(MMn_ActTol, 1);
        } else if (cur && MMn_ActTol && cur->hWnd() == MMn_ActTol->hWnd()) {
            cur->SetFocus();
            focus = 1;
            Rev_Win_Siz(cur, 1);
        }
    }
    MMn_LstFcs = MMn_ActTol ? MMn_ActTol->hWnd() : 0;
    return true;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Chk_Focus_Timer");
}

void Dsp_Sel_Frm(short index) try {
    using namespace Mod_Main;
    MMn_EdtMod = Mod_Sub::Chk_Edt_Mod();
    // Frm_Inform opens only for the four module kinds listed; for others a message is shown and
    // nothing opens.
    if (index == 5) {
        Mod_Sub::Get_ACp_Inf();
        const long kind = Mod_Sub::Rev_Mdl_Typ(Mod_Ref::MRf_MdlNam);
        if (kind != 3 && kind != 5 && kind != 81 && kind != 82) {
            Mod_Service::Srv_Dsp_Msg(std::wstring(L"この機能はフォーム") + L"モジュールでのみ利用可能です。    ", 3, 0, 0,
                                     nullptr);
            return;
        }
    }
    // The empty first entry lets the index, which starts at 1, be used directly.
    static constexpr const wchar_t* Names[] = {L"",          L"Frm_List",   L"Frm_Chart",  L"Frm_Search", L"Frm_Control",
                                               L"Frm_Inform", L"Frm_Report", L"Frm_Value", L"Frm_Move",   L"Frm_Diff"};
    if (index < 1 || index > 9) return;
    // Set before the window is opened, and only when it is not loaded yet.
    if (index == 4 && !Chk_Lod_Frm(L"Frm_Control")) MMn_CtlNew = true;
    Set_Dva_Frm(Names[index], false);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Dsp_Sel_Frm");
}

}  // namespace Mod_Form
