// The message hook on the editor's thread: which messages it passes over, the class of the window a
// message is for, and the receivers it hands keys and mouse buttons to. It never consumes or alters
// a message: each one goes on to the next hook.
#include <algorithm>

#include "codewin/Mod_Sub.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "hooks/Mod_Hook.h"
#include "hooks/Mod_Hook_Int.h"
#include "platform/forms/Form.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Hook.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Save_Restore.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_Form_Win.h"
#include "toolwin/Mod_FormS_Btn.h"

namespace Mod_Hook {

using namespace win32;

namespace Int {

forms::Form* Pop_Frm() {
    for (const wchar_t* n : {L"Frm_PopUp", L"Frm_SQLCp", L"Frm_Snippet"})
        if (forms::Form* f = forms::Find_Instance(n); f && f->Loaded()) return f;
    return nullptr;
}

long Act_Tol_WHd() {
    return Mod_Main::MMn_ActTol ? Mod_Main::MMn_ActTol->hWnd() : 0;
}

long VBI_WHd() {
    if (Mod_Main::MMn_VBIWHd == 0) Mod_Form::Get_VBI_WHd();
    return Mod_Main::MMn_VBIWHd;
}

bool Btn_Dwn(int vk) {
    return GetKeyState(vk) < 0;
}

std::wstring Act_Pan_Mdl() {
    if (!Mod_Main::MMn_VBE) return {};
    const auto pane = Mod_Main::MMn_VBE->ActiveCodePane();
    const auto cm = pane ? pane->CodeModule() : nullptr;
    return cm ? cm->Name() : std::wstring();
}

}  // namespace Int

namespace {

// The active project is locked for viewing, or there is none (an error counts as locked).
bool Prj_Lck() {
    bool locked = true;
    vb::On_Error_Resume([&] {
        auto prj = Mod_Main::MMn_VBE->ActiveVBProject();
        if (!prj) vb::Raise(91);
        locked = prj->Protection() == vbe::vbext_pp_locked;
    });
    vb::Err().Clear();
    return locked;
}

// Some component of the active project is of a kind the analysis reads.
bool Has_Anl_Cmp() {
    auto prj = Mod_Main::MMn_VBE->ActiveVBProject();
    if (!prj) return false;
    for (const auto& c : *prj->VBComponents())
        if (Mod_Sub::Chk_Mdl_Typ(c->Name())) return true;
    return false;
}

// A menu, list or other pop-up window is open at the top of the desktop.
bool Top_Pop() {
    const HWND top = GetTopWindow(0);
    if (!top) return false;
    const LONG st = GetWindowLongA(top, GWL_STYLE);
    return (st & WS_POPUP) && (st & WS_VISIBLE) && !(st & WS_DISABLED);
}

bool Is_Btn_Dwn(UINT m) {
    return m == WM_LBUTTONDOWN || m == WM_MBUTTONDOWN || m == WM_RBUTTONDOWN;
}

// The receivers by the window class, for the editor's main window and the active tool window.
void Dsp_By_Cls(const MSG& m) {
    const UINT msg = m.message;
    switch (MPs_WinTyp) {
        case Win_Cls::Code:
        case Win_Cls::Designer:
            if (msg == WM_KEYDOWN) WRec_Rcv_KeyDown(m);
            else if (msg == WM_KEYUP) {
                if (!MPs_PopKdn) WRec_Rcv_KeyUp(m);
            } else if (msg == WM_LBUTTONUP) {
                if (Mod_Sub::Chk_Edt_Mod() && MPs_RotWHd == Int::VBI_WHd()) MPs_TrgMsg = WM_LBUTTONUP;
                WRec_Rcv_LBtUp(m);
            } else if (msg == WM_LBUTTONDOWN) WRec_Rcv_LBtDown(m);
            else if (msg == WM_LBUTTONDBLCLK) WRec_Rcv_LBtDblClk(m);
            else if (msg == WM_RBUTTONUP) WRec_Rcv_RBtUp(m);
            else if (msg == WM_RBUTTONDOWN) WRec_Rcv_RBtDown(m);
            break;
        case Win_Cls::Tool:
            if (msg == WM_KEYUP) WRec_Rcv_KeyUp(m);
            else if (msg == WM_MOUSEMOVE) {
                if (Mod_Sub::Chk_Edt_Mod()) MPs_TrgMsg = WM_MOUSEMOVE;
            } else if (msg == WM_LBUTTONDOWN) WRec_Rcv_LBtDown(m);
            else if (msg == WM_LBUTTONUP) WRec_Rcv_LBtUp(m);
            else if (msg == WM_RBUTTONUP) WRec_Rcv_RBtUp(m);
            break;
        case Win_Cls::Replace:
            MPs_RepWin = true;
            break;
        case Win_Cls::Project:
            if (msg == WM_KEYUP || msg == WM_LBUTTONUP) MPs_PrjReq = true;
            break;
        default:
            break;
    }
}

// Steps for the editor's main window, the active tool window and the floating pop-up.
void Dsp_Own_Win(const MSG& m) {
    const UINT msg = m.message;
    forms::Form* pop = Int::Pop_Frm();
    if (Is_Btn_Dwn(msg) && !(pop && MPs_RotWHd == pop->hWnd())) {
        vb::On_Error_Resume([&] {
            if (forms::Form* p = Int::Pop_Frm()) {
                forms::Unload(*p);
                MPs_PopRCl = MPs_WinTyp == Win_Cls::Code && msg == WM_RBUTTONDOWN;
            }
        });
        vb::Err().Clear();
    }
    if (MPs_PrjReq) {
        MPs_PrjReq = false;
        if (msg != WM_KEYDOWN && msg != WM_KEYUP) {
            Mod_FormS::Set_Obj_Btn(true);  // the buttons follow the Project window's selection
        }
    }
    if (msg == WM_KEYDOWN) MPs_PopKdn = Int::Pop_Frm() != nullptr;
    switch (msg) {
        case WM_KEYUP:
            if (!MPs_PopKdn) WRec_Com_KeyUp(m);
            break;
        case WM_LBUTTONUP:
            Int::Stp_PUp_Tmr();
            if (MPs_WinTyp == Win_Cls::Code) {
                const HCURSOR cur = GetCursor();
                if (cur != 0 && (cur == Mod_Main::MMn_CurHelp || cur == Mod_Main::MMn_CurWait))
                    SetCursor(Mod_Main::MMn_CurRst);
            }
            MPs_GstDon = false;
            break;
        case WM_RBUTTONUP:
            MPs_GstDon = false;
            break;
        case WM_MBUTTONUP:
            WRec_Rcv_MBtUp(m);
            break;
        case WM_MBUTTONDOWN:
            WRec_Rcv_MBtDown(m);
            break;
        case WM_MOUSEWHEEL:
            WRec_Rcv_MWheel(m);
            break;
        default:
            break;
    }
    Dsp_By_Cls(m);
}

void Run_MHk_Msg(int code, WPARAM wp, LPARAM lp) {
    if (code != HC_ACTION) return;
    const MSG m = *reinterpret_cast<const MSG*>(lp);
    if (wp != PM_REMOVE) return;
    // Taken before the mode check: the toolbar refresh it may run pumps the messages queued behind
    // this one, and a pop-up they open is not this message's to close.
    const forms::Form* pop_at_take = Int::Pop_Frm();
    const long pop_whd = pop_at_take ? pop_at_take->hWnd() : 0;
    // A typed key is not yet translated into its character: nothing here may pump the keys behind it.
    const vb::Save_Restore held(Mod_Main::MMn_KeyHld, m.message == WM_KEYDOWN || m.message == WM_CHAR);
    if (!Mod_Sub::Chk_Des_Mod()) return;
    Int::VBI_WHd();
    MPs_PopWHd = pop_whd;
    MPs_RotWHd = GetAncestor(m.hwnd, GA_ROOTOWNER);
    MPs_KeyCod = static_cast<long>(m.wParam);
    MPs_WinTyp = Chk_Win_Typ(m);
    if (Prj_Lck() || MPs_WinTyp == Win_Cls::Properties || !Has_Anl_Cmp()) return;
    const bool top_pop = Top_Pop();
    MPs_TrgMsg = 0;
    if (top_pop) return;

    const UINT msg = m.message;
    if (msg == WM_MOUSEMOVE) WRec_Rcv_MMove(m);
    else if (msg == WM_LBUTTONUP) Mod_Main::MPs_LBtDwn = false;
    else if (msg == WM_LBUTTONDOWN) MPs_BtnDwn = 1;
    else if (msg == WM_RBUTTONDOWN) MPs_BtnDwn = 2;
    else if (msg == WM_MBUTTONDOWN) MPs_BtnDwn = 4;
    else if (msg == WM_KEYDOWN) Mov_Window();

    const long tol = Int::Act_Tol_WHd();
    const forms::Form* pop = Int::Pop_Frm();
    if (MPs_RotWHd == Mod_Main::MMn_VBIWHd || (tol && MPs_RotWHd == tol) || (pop && MPs_RotWHd == pop->hWnd()))
        Dsp_Own_Win(m);
    else if (MPs_RotWHd == Mod_Main::MMn_HstWHd && msg != WM_KEYDOWN)
        MPs_PopKdn = false;
}

}  // namespace

void Start_MHk_Post() try {
    if (MPs_HokFlg) return;
    MPs_HokHnd = SetWindowsHookExA(WH_GETMESSAGE, &Rciv_MHk_WMsg, 0, GetCurrentThreadId());
    // A refused hook stays off; the hook-switch timer asks again at its next tick.
    MPs_HokFlg = MPs_HokHnd != 0;
} catch (...) {
    Mod_Main::Err_End(L"Mod_Hook -> Start_MHk_Post");
}

void Stop_MHk_Post() try {
    if (!MPs_HokFlg) return;
    UnhookWindowsHookEx(MPs_HokHnd);
    MPs_HokFlg = false;
    // Keys typed until the hook is back go to this pane unrecorded (Rec_Off_Edt).
    MPs_OffFlg = true;
    MPs_OffMdl = Int::Act_Pan_Mdl();
} catch (...) {
    Mod_Main::Err_End(L"Mod_Hook -> Stop_MHk_Post");
}

LRESULT Rciv_MHk_WMsg(int code, WPARAM wp, LPARAM lp) {
    try {
        Run_MHk_Msg(code, wp, lp);
    } catch (...) {
        Mod_Main::Err_End(L"Mod_Hook -> Rciv_MHk_WMsg");
    }
    // After a failure report the hook is already removed; the message still goes on.
    return CallNextHookEx(MPs_HokHnd, code, wp, lp);
}

long Chk_Win_Typ(const MSG& msg) try {
    long typ = Win_Cls::Other;
    const long tol = Int::Act_Tol_WHd();
    const forms::Form* pop = Int::Pop_Frm();
    if (tol && MPs_RotWHd == tol) return Win_Cls::Tool;
    if (pop && MPs_RotWHd == pop->hWnd()) return Win_Cls::Popup;
    if (MPs_RotWHd != Mod_Main::MMn_VBIWHd || MPs_RotWHd == 0) return typ;
    vb::On_Error_Resume([&] { typ = Mod_Main::MMn_VBE->ActiveWindow()->Type(); });
    vb::Err().Clear();
    if (typ == Win_Cls::Code &&
        vb::InStr(1, Mod_ApiDf::Get_Win_Cap(msg.hwnd), L"(コード)", vb::vbTextCompare) == 0)
        typ = Win_Cls::Other;
    return typ;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Hook -> Chk_Win_Typ");
}

void WRec_Rcv_MMove(const MSG&) try {
    if (Mod_Main::MMn_BsyFlg) {
        Mod_Entry::Set_Cmd_Img(nullptr);
        return;
    }
    if (!Mod_Main::MMn_ActTol) return;
    long mode = 0;
    Ctl_RVw_Rsz(mode);
    Ctl_DDL_Viw();
    Mod_Entry::Set_Cmd_Img(Mod_Main::MMn_ActTol);
} catch (...) {
    Mod_Main::Err_End(L"Mod_Hook -> WRec_Rcv_MMove");
}

}  // namespace Mod_Hook
