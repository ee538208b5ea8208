// The tool-window protocol as a base class.
#include "toolwin/Tol_Frm.h"

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "platform/forms/Controls.h"
#include "platform/forms/List_View.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Save_Restore.h"
#include "runtime/Vb_Err.h"
#include "toolwin/Mod_FormS_Btn.h"
#include "toolwin/Mod_Form_Acp.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_Pos.h"
#include "toolwin/Mod_Form_Tol.h"
#include "toolwin/Mod_Form_Win.h"
#include "toolwin/Mod_LvWndProc.h"
#include "toolwin/Mod_TBWndProc.h"
#include "toolwin/Mod_TvWndProc.h"

namespace Mod_Form {

namespace {

}  // namespace

Tol_Frm::Tol_Frm(std::wstring name, Geometry geo) : Form(std::move(name)), geo_(geo) {
    On(L"Form_Load", &Tol_Frm::Form_Load);
    On(L"Form_Activate", &Tol_Frm::Form_Activate);
    On(L"Form_GotFocus", &Tol_Frm::Form_GotFocus);
    On(L"Form_Resize", &Tol_Frm::Form_Resize);
    On(L"Form_QueryUnload", &Tol_Frm::Form_QueryUnload);
    On(L"Form_Unload", &Tol_Frm::Form_Unload);
    Def(L"Get_Inform", &Tol_Frm::Get_Inform);
    Def(L"Run_Focus_Timer", &Tol_Frm::Run_Focus_Timer);
}

void Tol_Frm::Add_Frame() { Mod_FormS::Add_Std_Frm(*this, Frame_Options()); }

// The frame, the window's own controls, and the check that the window is complete: a window that
// lacks a frame control or a procedure called by name does not load.
void Tol_Frm::Design() {
    try {
        Add_Frame();
        Design_Own();
        Chk_Tol_Frm(*this);
    } catch (...) {
        Destroy();
        throw;
    }
}

void Tol_Frm::Read_Caret(Caret_Read read) {
    if (read == Caret_Read::None) return;
    Mod_Sub::Get_ACp_Inf();
    if (read == Caret_Read::With_Declare && Mod_Ref::MRf_MemNam == L"%Declare") Mod_Sub::Chk_Api_Def();
}

// The refresh. The busy flag and the paused focus timer are given back on every way out, the
// unload after a cancelled analysis included: the timer then serves the other tool windows.
void Tol_Frm::Get_Inform(vb::Variant arg) try {
    if (ifm_bsy_ || Mod_Ref::MRf_BsyFlg || !Refresh_Ready()) return;
    const vb::Save_Restore busy(ifm_bsy_, true);
    if (!Before_Pause(arg)) return;
    const Mod_Main::Fcs_Tmr_Grd tmr;
    if (const Tol_Knd* k = Get_Tol_Knd(Name()); !k || k->Up_To_Date) Mod_Main::MMn_UpdFlg = true;
    if (!Before_Analysis(arg)) return;
    if (Analysis_Due()) {
        Mod_Ref::Get_Pgm_Inf(false);
        if (Mod_Ref::MRf_CanFlg) {
            forms::Unload(*this);
            return;
        }
        Read_Caret(Reads_Caret());
    }
    if (!Refresh_Own(arg)) return;
    if (Tail_Writes_Caret()) Set_Acp_Inf(false);
    Mod_FormS::Set_Obj_Btn(true);
    After_Tail(arg);
} catch (...) {
    const std::wstring place = Name() + L" -> Get_Inform";
    if (Refresh_Passes_Errors()) Mod_Main::Err_Pass(place);
    Mod_Main::Err_End(place);
}

bool Tol_Frm::Rule_Refreshes(long focus) const {
    const Tol_Knd* k = Get_Tol_Knd(Name());
    // Code the analysis has not read yet (typed while the message hook was off, and queued by the
    // hook-switch tick that found it) comes with no focus of its own: a window that follows edits
    // refreshes for it all the same, and its analysis empties the queue.
    const bool unread = !Mod_Ref::MRf_BsyFlg && Mod_Ref::MRf_ChgMdl.Count() > 0 && Analysis_Due();
    switch (k ? k->Tick : Tick_Rule::Flag_Or_Focus) {
        case Tick_Rule::Flag_Or_Focus:
            return !Mod_Main::MMn_UpdFlg || focus == 1;
        case Tick_Rule::Focus_Only: return focus == 1 || unread;
        case Tick_Rule::Any_Focus: return focus != 0 || unread;
        case Tick_Rule::Own: break;
    }
    return false;
}

void Tol_Frm::Tick_Refresh(long focus) {
    if (Rule_Refreshes(focus)) Get_Inform({});
}

void Tol_Frm::Run_Focus_Timer() try {
    if (WindowState() == forms::vbMinimized) return;
    Tick_Start();
    long focus = 0, under = 0;
    const bool ok = Chk_Focus_Timer(focus, under);
    fcs_cod_ = focus;
    if (!ok) {
        const Tol_Knd* k = Get_Tol_Knd(Name());
        const List_Rule lst = k ? k->List : List_Rule::Never;
        if (lst == List_Rule::Always || (lst == List_Rule::Focus_Back && focus == 2 && !Mod_Ref::MRf_PrjNam.empty()))
            Position_Own();
        Tick_Refused(focus);
        return;
    }
    if (Mod_Sub::Chk_CSA_Key() == 0) Focus_First(under);
    Tick_Refresh(focus);
    if (Mod_Sub::Chk_CSA_Key() == 0) Focus_Own(under);
    Tick_End();
} catch (...) {
    Mod_Main::Err_Pass(Name() + L" -> Run_Focus_Timer");
}

vb::Variant Tol_Frm::Kind_Arg() const {
    const Tol_Knd* k = Get_Tol_Knd(Name());
    if (k && k->Arg == Inform_Arg::Bool_False) return vb::Variant(false);
    if (k && k->Arg == Inform_Arg::Long_Zero) return vb::Variant(0L);
    return {};
}

// The window itself takes the focus only without a control that can: it refreshes then, with what
// the refresh dispatcher passes.
void Tol_Frm::Form_GotFocus() try {
    const Focus_Lock lock = Got_Focus_Lock();
    if (lock == Focus_Lock::None) {
        Get_Inform(Kind_Arg());
        return;
    }
    if (!Mod_Main::MMn_EvtFlg) {
        Get_Inform(Kind_Arg());
        Mod_Main::MMn_EvtFlg = false;
    } else if (lock == Focus_Lock::Unlock_Always) {
        Mod_Main::MMn_EvtFlg = false;
    }
} catch (...) {
    Mod_Main::Err_End(Name() + L" -> Form_GotFocus");
}

void Tol_Frm::Form_Load() try {
    const Tol_Knd* k = Get_Tol_Knd(Name());
    Caption(L" " + Mod_Sub::Get_Prj_Nam() + L" - " + Mod_Main::MMn_PrdNm + L" [" + (k ? k->Title : L"") +
            L"]");
    Mod_Entry::Set_Chk_Col(*this, wrappers_);
    ifm_bsy_ = false;
    {
        Mod_Main::Evt_Grd evt;
        Load_Own();
    }
    float l = *geo_.Left, t = *geo_.Top, w = *geo_.Width, h = *geo_.Height;
    Mov_Tol_Frm(*this, l, t, w, h);
    Move(l, t, w, h);
    Subclass_Drawn(true);
    act_ = false;
} catch (...) {
    Mod_Main::Err_End(Name() + L" -> Form_Load");
}

void Tol_Frm::Form_Activate() try {
    Mod_Entry::Set_Cmd_Img(this);
    Std_Act_Prc(*this, act_);
} catch (...) {
    Mod_Main::Err_End(Name() + L" -> Form_Activate");
}

void Tol_Frm::Form_Resize() try {
    // Laying the frame out may change the height, which raises Resize again.
    if (rsz_) return;
    const vb::Save_Restore busy(rsz_, true);
    // The status bar keeps to the bottom of the window, as its alignment does.
    if (forms::Control* sb = Find_Control(Mod_FormS::Frm::FSb_Info);
        sb && WindowState() != forms::vbMinimized && ScaleHeight() > sb->Height())
        sb->Move(0, ScaleHeight() - sb->Height(), ScaleWidth(), sb->Height());
    Mod_FormS::Dsp_Scr_Bar(*this);
    Layout_Own();
    Refresh();
    Std_Rsz_Prc(*this, act_);
} catch (...) {
    Mod_Main::Err_End(Name() + L" -> Form_Resize");
}

// The state-keeping kinds hide when the user closes them from the title bar, and keep their content;
// any other close is the window's own to allow or refuse.
void Tol_Frm::Form_QueryUnload(int& Cancel, int UnloadMode) try {
    const Tol_Knd* k = Get_Tol_Knd(Name());
    if (!k || !k->Keep || UnloadMode != forms::vbFormControlMenu) {
        Query_Unload_Own(Cancel, UnloadMode);
        return;
    }
    Hide();
    Mod_Main::MMn_ActTol = nullptr;
    Mod_Main::MMn_ActWHd = 0;
    Cancel = 1;
    if (Get_For_Tol() && Mod_Main::MMn_ActTol) win32::SetForegroundWindow(Mod_Main::MMn_ActTol->hWnd());
} catch (...) {
    Mod_Main::Err_End(Name() + L" -> Form_QueryUnload");
}

void Tol_Frm::Form_Unload(int&) try {
    Std_Unl_Prc(Name());
    Subclass_Drawn(false);
    Sav_Frm_Inf(*this, *geo_.Top, *geo_.Left, *geo_.Width, *geo_.Height);
    Unload_Own();
} catch (...) {
    Mod_Main::Err_End(Name() + L" -> Form_Unload");
}

void Tol_Frm::Subclass_Drawn(bool on) {
    for (const std::wstring& n : Drawn_Lists()) {
        auto& lv = Ctl<forms::ListView>(n);
        on ? Mod_LvWndProc::LVw_SubClass(lv) : Mod_LvWndProc::LVw_UnSubClass(lv);
    }
    auto& bar = Ctl<forms::Toolbar>(Mod_FormS::Frm::FTb_FncBt);
    on ? Mod_TBWndProc::TBW_SubClass(bar) : Mod_TBWndProc::TBW_UnSubClass(bar);
    if (const std::wstring tre = Drawn_Tree(); !tre.empty()) {
        const long h = Controls(tre).hWnd();
        on ? Mod_TvWndProc::TVw_SubClass(h) : Mod_TvWndProc::TVw_UnSubClass(h);
    }
}

}  // namespace Mod_Form
