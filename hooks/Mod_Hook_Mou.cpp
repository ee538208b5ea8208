// The mouse receivers: clicks in the code window and the active tool window, press-and-hold
// gestures, tool-window cycling with the left button held, the middle button and the wheel. Like the
// keyboard receivers they never consume a message.
#include <cstdlib>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Srq.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_SysInf.h"
#include "hooks/Frm_PopUp.h"
#include "hooks/Mod_Hook.h"
#include "hooks/Mod_Hook_Int.h"
#include "hooks/Mod_Hook_Typ.h"
#include "platform/forms/Form.h"
#include "platform/forms/List_View.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Timer.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Frm_SetHs.h"
#include "toolwin/Mod_FormS_Btn.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_Acp.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_Pos.h"
#include "toolwin/Mod_Form_SFn.h"
#include "toolwin/Mod_Form_Tol.h"
#include "toolwin/Mod_Form_Win.h"

namespace Mod_Hook {

using namespace win32;

namespace Int {

void Stp_PUp_Tmr() {
    Kil_Hok_Tmr(MPs_PUpTmr);
}

// Restarts the press-and-hold timer. The old one is stopped first, since overwriting its id would
// leave it running with nothing to stop it by. The cursor position is kept because Rciv_PUp_Tmr
// drops the gesture when the mouse has moved.
void Str_PUp_Tmr() {
    Stp_PUp_Tmr();
    POINT p{};
    GetCursorPos(&p);
    MPs_DwnPos = p;
    // Without a window the system picks the timer id itself, so the returned value must be kept
    // for Stp_PUp_Tmr.
    MPs_PUpTmr = SetTimer(0, 0, static_cast<UINT>(Mod_SysInf::SysInfA.DTime), &Rciv_PUp_Tmr);
}

void Opn_Tol_Frm(const std::wstring& name) {
    Mod_Form::Set_Dva_Frm(name, false);
}

}  // namespace Int

namespace {

// The editor's "Code Window" context menu bar.
std::shared_ptr<vbe::CommandBar> Cod_Bar() {
    // The stored bar is preferred; otherwise it is looked up by name, and a failed lookup gives
    // null, which the callers test for.
    if (Mod_Main::MMn_CBrCod) return Mod_Main::MMn_CBrCod;
    std::shared_ptr<vbe::CommandBar> bar;
    vb::On_Error_Resume([&] { bar = Mod_Main::MMn_VBE->CommandBars()->Item(L"Code Window"); });
    vb::Err().Clear();
    return bar;
}
void Set_Cod_Bar(bool on) {
    if (auto bar = Cod_Bar()) bar->Set_Enabled(on);
}


bool Is_Tol(const std::wstring& name, std::initializer_list<const wchar_t*> names) {
    for (const wchar_t* n : names)
        if (name == n) return true;
    return false;
}

// The feedback of a gesture that does not apply.
struct Gst_Fbk {
    // Stays here until Disp_MEv_Prc ends, which shows it only for a mouse gesture; the notice
    // number goes to the shared MMn_NtcNo at once.
    long cursor = 0;
    void Set(long notice, long cur) {
        Mod_Main::MMn_NtcNo = notice;
        cursor = cur;
    }
};

// The structure window's member list follows the caret: the row of module "." member is selected
// and shown.
void Sel_Mem_Row(forms::Form& tol) {
    Mod_Sub::Get_ACp_Inf();
    auto& lv = tol.Ctl<forms::ListView>(L"FLv_Membr");
    const std::wstring key = Mod_Ref::MRf_MdlNam + L"." + Mod_Ref::MRf_MemNam;
    forms::ListItem* sel = lv.SelectedItem();
    // The row is already selected, so the list is not scrolled again on each click within the same
    // member.
    if (sel && sel->Key() == key) return;
    lv.SelectedItem(&lv.ListItems().Item(key));
    Mod_Form::Set_Lst_Pos(lv);
}

// Left button alone: goes to the definition of the word at the caret. Kind "M" opens Frm_Control
// on the defining member, other kinds open the pop-up, and a failed lookup or a caret in
// "%Declare" leaves a notice.
void Gst_Def(Gst_Fbk& fb) {
    const bool found = Cal_Sel_Wrd();
    Mod_Sub::Get_ACp_Inf();
    if (Mod_Ref::MRf_MemNam == L"%Declare" || !found) {
        // "%Declare" wins over a failed lookup: when both hold, the notice is 4 and not 1.
        if (Mod_Ref::MRf_MemNam == L"%Declare")
            fb.Set(4, Mod_Main::MMn_CurNo);
        else
            fb.Set(1, Mod_Main::MMn_CurHelp);
        return;
    }
    if (MPs_SelKnd == L"M") {
        auto& req = Mod_Main::Ctl_Dsp_Req;
        req.Req_Flg = true;
        // Must be read before Opn_Tol_Frm, which may change the active tool window.
        req.Req_Act = Mod_Main::MMn_ActTol && Mod_Main::MMn_ActTol->Name() == L"Frm_Control";
        req.Req_Mdl = MPs_DefMdl;
        req.Req_Mem = MPs_DefPrc;
        Int::Opn_Tol_Frm(L"Frm_Control");
        return;
    }
    forms::Instance<Frm_PopUp>().Show(forms::vbModeless);
    // Tells Rciv_PUp_Tmr to leave this pop-up open; without it a tick would unload the window just
    // shown.
    MPs_PopNew = true;
    Mod_Form::Set_Timer(true);
}

// Left and right buttons: opens Frm_Search, either for the references of the member at the caret
// or as a text search, depending on the kind of word, the marks and whether text is selected.
void Gst_Src(Gst_Fbk& fb) {
    Cal_Sel_Wrd();
    Mod_Sub::Get_ACp_Inf();
    const bool none_sel = Mod_Sub::Get_Sel_Chr(L"C").empty();
    if (MPs_SelKnd == L"M" || (MPs_CrtPrc == L"%Declare" && MPs_SelKnd != L"D")) {
        if (Mod_Ref::MRf_MemNam == L"%Declare") Mod_Sub::Chk_Api_Def();
        const std::wstring marks = Mod_Ref::Set_Ref_Mrk(Mod_Ref::MRf_MdlNam, Mod_Ref::MRf_MemNam);
        // Here the last mark alone decides: "↓↑" opens the reference search, while "↓" falls
        // through to the plain search or the notice. Gst_Crt accepts both.
        if (!marks.empty() && marks.back() == L'↑') {
            Mod_Main::MMn_SRfReq = true;
            Int::Opn_Tol_Frm(L"Frm_Search");
        } else if (none_sel) {
            Set_ASR_Cnd(MMn_MusFlg);
            // Set after Set_ASR_Cnd so that this scope is the one in force when the window opens.
            Mod_Main::ASR_Cnd.Scope = 0;
            Int::Opn_Tol_Frm(L"Frm_Search");
        } else {
            fb.Set(2, Mod_Main::MMn_CurNo);
        }
        return;
    }
    // Conditions are filled from the word at the caret only when nothing is selected; with a
    // selection the window opens without this step.
    if (none_sel && !MPs_SelWrd.empty()) {
        Set_ASR_Cnd(MMn_MusFlg);
    }
    if (none_sel && (MPs_SelWrd.empty() || MPs_SelWrd == L"%Declare"))
        fb.Set(4, Mod_Main::MMn_CurHelp);
    else
        Int::Opn_Tol_Frm(L"Frm_Search");
}

// Right and middle buttons, with or without the left: opens Frm_Chart when the member has a
// leading "↓" or a trailing "↑", otherwise leaves notice 3.
void Gst_Crt(Gst_Fbk& fb) {
    Mod_Sub::Get_ACp_Inf();
    if (Mod_Ref::MRf_MemNam == L"%Declare") Mod_Sub::Chk_Api_Def();
    const std::wstring marks = Mod_Ref::Set_Ref_Mrk(Mod_Ref::MRf_MdlNam, Mod_Ref::MRf_MemNam);
    // The emptiness tests must come first, because front and back are undefined on an empty
    // string.
    if ((!marks.empty() && marks.front() == L'↓') || (!marks.empty() && marks.back() == L'↑')) {
        Mod_Main::MMn_CrtReq = true;
        Int::Opn_Tol_Frm(L"Frm_Chart");
    } else {
        fb.Set(3, Mod_Main::MMn_CurNo);
    }
}

}  // namespace

// Left press: blocks the context menu, sets the starting position for tool-window cycling and, in
// a code window, starts the press-and-hold timer if DspGd is 1.
void WRec_Rcv_LBtDown(const MSG&) try {
    if (Mod_Main::MMn_BsyFlg) return;
    Set_Cod_Bar(false);
    auto& tols = Mod_Main::MMn_TolCol;
    if (tols.Count() > 0) {
        // Starts as true so that a missing active window, raised as error 91 below, counts as
        // minimised.
        bool minimised = true;
        vb::On_Error_Resume([&] {
            if (!Mod_Main::MMn_ActTol) vb::Raise(91);
            minimised = Mod_Main::MMn_ActTol->WindowState() == forms::vbMinimized;
        });
        vb::Err().Clear();
        // With three windows and the active one not minimised, successive right clicks use
        // positions 2, 3, 1; with a single window or a minimised one they begin at 1.
        MMn_CycIdx = tols.Count() == 1 || minimised ? 1 : 2;
        MMn_CycFlg = false;
    }
    if (MPs_WinTyp == Win_Cls::Tool && Mod_Main::MMn_ActTol) {
        vb::On_Error_Resume([] {
            forms::Control* bar = Mod_Main::MMn_ActTol->Find_Control(L"FVS_Code");
            // The button is asked again because it may have been released before this message was
            // handled; a release then leaves MPs_LBtDwn as it was.
            if (!bar || !Int::Btn_Dwn(VK_LBUTTON)) return;
            POINT p{};
            GetCursorPos(&p);
            Mod_Main::MPs_LBtDwn = WindowFromPoint(p) == bar->hWnd();
        });
        vb::Err().Clear();
    }
    if (MPs_WinTyp == Win_Cls::Code && !Mod_Main::MMn_BsyFlg && !Mod_Main::MMn_MsgFlg &&
        Mod_SysInf::SysInfA.DspGd == 1)
        Int::Str_PUp_Tmr();
} catch (...) {
    Mod_Main::Err_End(L"Mod_Hook -> WRec_Rcv_LBtDown");
}

// Left release: ends cycling, then brings the active tool window into line with the new caret or
// selection. What is refreshed depends on the window class clicked and on which tool window is
// active.
void WRec_Rcv_LBtUp(const MSG&) try {
    if (Mod_Main::MMn_BsyFlg) return;
    forms::Form* tol = Mod_Main::MMn_ActTol;
    const std::wstring name = tol ? tol->Name() : L"";
    const bool vis = tol && tol->Visible();
    const int state = tol ? tol->WindowState() : forms::vbNormal;
    MMn_CycIdx = 0;
    MMn_CycFlg = false;
    if (MPs_WinTyp == Win_Cls::Tool) {
        Mod_Form::Set_Acp_Inf(false);
        return;
    }
    if (MPs_WinTyp == Win_Cls::Code) {
        if (Mod_Sub::Get_Prj_Nam() != Mod_Ref::MRf_PrjNam) Mod_Ref::Get_Pgm_Inf(false);
        Mod_Sub::Get_ACp_Inf();
        // The add-in's own selection counts only while the selected text is still the recorded
        // word; once the user selects something else the flag falls.
        if (MPs_SelFlg) MPs_SelFlg = Mod_Sub::Get_Sel_Chr(L"C") == MPs_SelLin;
        const long csa = Mod_Sub::Chk_CSA_Key();
        // A release with the right button still held belongs to a combined gesture, so the tool
        // window is not refreshed.
        if (Int::Btn_Dwn(VK_RBUTTON)) {
            if (MPs_DblClk) Mod_Sub::Add_SIf_His();
        } else if ((csa == 0 || csa == 1) && vis && state == forms::vbNormal) {
            if (!Mod_Sub::Get_Sel_Chr(L"C").empty()) {
                if (Is_Tol(name, {L"Frm_Search", L"Frm_Control", L"Frm_Value"})) Mod_Form::Cal_Get_IFm(tol);
            } else if (name == L"Frm_List") {
                vb::On_Error_Resume([&] { Sel_Mem_Row(*tol); });
                vb::Err().Clear();
            } else if (name == L"Frm_Chart") {
                Mod_Main::Cal_Tol(L"Ctl_Cmd_Btn");
            } else if (name == L"Frm_Search") {
                forms::Args none;
                tol->Dispatch(L"FPc_Base_Resize", none);
            } else if (name == L"Frm_Value") {
                Mod_Main::Cal_Tol(L"Get_Inform");
                // The lookup must run before the kind is tested, since MPs_SelKnd would otherwise
                // describe an earlier word.
                if (Cal_Sel_Wrd() && MPs_SelKnd == L"D") Mod_Main::Cal_Tol(L"Get_Inform");
            }
        }
        Mod_Form::Set_Acp_Inf(false);
        if (name == L"Frm_Control") {
            Mod_Main::Cal_Tol(L"Syn_Dsp_Pos", {forms::Arg(true)});
            Mod_Main::Cal_Tol(L"Edt_Dsp_Btn");
        }
        Mod_Sub::Exc_IDE_Cmd(L"Book");
    }
    if (MPs_WinTyp == Win_Cls::Designer && name == L"Frm_Inform" && state != forms::vbMinimized)
        Mod_Main::Cal_Tol(L"Set_Ctl_Lst");
    if (MPs_WinTyp == Win_Cls::Code || MPs_WinTyp == Win_Cls::Designer) {
        if (!Is_Tol(name, {L"Frm_Search", L"Frm_Control"})) {
            Mod_FormS::Set_Obj_Btn(true);
        }
        // Cleared last, because the history step above still needs it.
        MPs_DblClk = false;
    }
} catch (...) {
    Mod_Main::Err_End(L"Mod_Hook -> WRec_Rcv_LBtUp");
}

void WRec_Rcv_LBtDblClk(const MSG&) try {
    // Windows sends press, release, double-click, release, so this flag is read and cleared by the
    // second release in WRec_Rcv_LBtUp.
    if (MPs_WinTyp == Win_Cls::Code) MPs_DblClk = true;
} catch (...) {
    Mod_Main::Err_End(L"Mod_Hook -> WRec_Rcv_LBtDblClk");
}

void WRec_Rcv_MBtDown(const MSG&) try {
    Set_Cod_Bar(false);
    // Unlike the left press, this does not depend on the DspGd setting.
    Int::Str_PUp_Tmr();
} catch (...) {
    Mod_Main::Err_End(L"Mod_Hook -> WRec_Rcv_MBtDown");
}

void WRec_Rcv_MBtUp(const MSG&) try {
    // Disp_MEv_Prc sets MPs_GstDon when a hold with the middle button has run; the release that
    // follows must not also act as a click.
    if (Mod_Sub::Chk_CSA_Key() != 0 || MPs_GstDon) {
        MPs_GstDon = false;
        return;
    }
    if (Int::Pop_Frm()) return;
    if (Int::Btn_Dwn(VK_RBUTTON)) {
        Int::Opn_Tol_Frm(L"Frm_Move");
        return;
    }
    for (forms::Form* f : forms::Forms())
        if (f->Visible()) {
            // Called once however many forms are visible; returning at once also avoids walking on
            // through a list the call may have changed.
            Mod_Form::Ctl_Fnc_Frm(0);
            return;
        }
} catch (...) {
    Mod_Main::Err_End(L"Mod_Hook -> WRec_Rcv_MBtUp");
}

void WRec_Rcv_RBtDown(const MSG&) try {
    // The press that closed a pop-up must not open the editor's menu as well. The flag serves one
    // press only.
    if (MPs_PopRCl) {
        Set_Cod_Bar(false);
        MPs_PopRCl = false;
    } else {
        // The menu stays available for a right press on its own; with another button held the
        // press is part of a gesture.
        Set_Cod_Bar(!Int::Btn_Dwn(VK_LBUTTON) && !Int::Btn_Dwn(VK_MBUTTON));
    }
    Int::Stp_PUp_Tmr();
    // The hold time is counted anew from the second button. Once cycling has begun no timer is
    // started, so holding the right button does not also open the search.
    if (Int::Btn_Dwn(VK_LBUTTON) && !MMn_CycFlg) Int::Str_PUp_Tmr();
} catch (...) {
    Mod_Main::Err_End(L"Mod_Hook -> WRec_Rcv_RBtDown");
}

// Right release: with the left button held it opens the next tool window, and in an editable code
// window it prepares the context menu if the press left the bar enabled.
void WRec_Rcv_RBtUp(const MSG&) try {
    Int::Stp_PUp_Tmr();
    if (Mod_Main::MMn_BsyFlg || (MPs_WinTyp != Win_Cls::Code && MPs_WinTyp != Win_Cls::Tool)) return;
    auto& tols = Mod_Main::MMn_TolCol;
    if (Int::Btn_Dwn(VK_LBUTTON) && MMn_CycIdx > 0 && tols.Count() > 0) {
        // A window closed while the button is held leaves the position past the end: start again.
        if (MMn_CycIdx > tols.Count()) MMn_CycIdx = 1;
        Int::Opn_Tol_Frm(tols.Item(MMn_CycIdx)->Name());
        MMn_CycIdx = MMn_CycIdx < tols.Count() ? MMn_CycIdx + 1 : 1;
        MMn_CycFlg = true;
    }
    auto bar = Cod_Bar();
    if (Mod_Sub::Chk_Edt_Mod() && MPs_WinTyp == Win_Cls::Code && bar && bar->Enabled()) Set_Ctx_Mnu();
} catch (...) {
    Mod_Main::Err_End(L"Mod_Hook -> WRec_Rcv_RBtUp");
}

void WRec_Rcv_MWheel(const MSG& msg) try {
    auto& vbe = Mod_Main::MMn_VBE;
    auto pane = vbe->ActiveCodePane();
    if (!pane || !Mod_Sub::Chk_Edt_Mod() || vbe->CodePanes()->Count() == 0) return;
    // The wheel must be over a window owned by the editor's main window, and the caption test
    // below narrows that to the active code window.
    if (MPs_RotWHd != Mod_Main::MMn_VBIWHd) return;
    auto win = pane->Window();
    if (!win || Mod_ApiDf::Get_Win_Cap(msg.hwnd) != win->Caption()) return;
    if (Mod_SysInf::SysInfA.WScrl == 1) {
        // The high word is signed: 0xFF88 becomes -120 here, whereas without the cast it would be
        // 65416 and scroll the wrong way.
        const auto delta = static_cast<int16_t>((msg.wParam >> 16) & 0xFFFF);
        const long d = delta > 0 ? 1 : delta < 0 ? -1 : 0;
        const long top = pane->TopLine() - static_cast<long>(Mod_SysInf::SysInfA.WMove) * d;
        pane->Set_TopLine(top > 0 ? top : 1);
    }
    Mod_FormS::Set_Scr_Bar();
} catch (...) {
    Mod_Main::Err_End(L"Mod_Hook -> WRec_Rcv_MWheel");
}

// Ends the hold period and starts the gesture if the editor or active tool window is in front, a
// button is still down and the mouse has barely moved.
void Rciv_PUp_Tmr(HWND, UINT, UINT_PTR, DWORD) try {
    // A Windows timer repeats until killed, so it is stopped first to make this a single shot.
    Int::Stp_PUp_Tmr();
    vb::On_Error_Resume([] {
        if (forms::Form* pop = Int::Pop_Frm(); pop && !MPs_PopNew) forms::Unload(*pop);
    });
    vb::Err().Clear();
    const HWND fg = GetForegroundWindow();
    const long tol = Int::Act_Tol_WHd();
    if (fg != Int::VBI_WHd() && !(tol && fg == tol)) return;
    if (!Int::Btn_Dwn(VK_LBUTTON) && !Int::Btn_Dwn(VK_MBUTTON) && !Int::Btn_Dwn(VK_RBUTTON)) return;
    POINT p{};
    GetCursorPos(&p);
    // Up to 2 pixels of drift each way are allowed: a press at x 100 still counts from 98 to 102.
    // Beyond that it is a drag, such as selecting text.
    if (std::abs(p.x - MPs_DwnPos.x) > 2 || std::abs(p.y - MPs_DwnPos.y) > 2) return;
    Disp_MEv_Prc(L"");
} catch (...) {
    Int::Stp_PUp_Tmr();
    Mod_Main::Err_End(L"Mod_Hook -> Rciv_PUp_Tmr");
}

// Runs the gesture for a button combination. An empty pattern reads the buttons now held;
// otherwise the digits stand for left, right and middle, so "110" runs Gst_Src, and "11" does too
// because a missing digit counts as released.
void Disp_MEv_Prc(const std::wstring& pattern) try {
    Mod_Form::Unl_Pop_Frm();
    MMn_MusFlg = pattern.empty();
    auto bit = [&](size_t i, int vk) {
        if (pattern.empty()) return Int::Btn_Dwn(vk);
        return i < pattern.size() && vb::Val(pattern.substr(i, 1)) != 0;
    };
    const bool l = bit(0, VK_LBUTTON), r = bit(1, VK_RBUTTON), m = bit(2, VK_MBUTTON);
    Gst_Fbk fb;
    // Reset before the gesture, so that a notice from an earlier one is not shown again.
    Mod_Main::MMn_NtcNo = -1;
    if (!Mod_Ref::MRf_BsyFlg) Mod_Ref::Get_Pgm_Inf(false);
    if (m) MPs_GstDon = true;
    // All three buttons reach Gst_Crt, left with middle opens the window menu like middle alone,
    // and right alone does nothing.
    if (l && !r && !m)
        Gst_Def(fb);
    else if (l && r && !m)
        Gst_Src(fb);
    else if (r && m)
        Gst_Crt(fb);
    else if (!r && m)
        Mod_Form::Set_Win_Mnu(true);
    if (Mod_Main::MMn_NtcNo > 0) {
        // A mouse gesture answers with a cursor, since its buttons are still held; a pattern call
        // shows the notice in a modal window instead.
        if (MMn_MusFlg)
            SetCursor(fb.cursor);
        else
            forms::Instance<Frm_SetHs>().Show(forms::vbModal);
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Hook -> Disp_MEv_Prc");
}

}  // namespace Mod_Hook
