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
#include "runtime/Vb_Err.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_Pos.h"
#include "toolwin/Mod_Form_Tol.h"
#include "toolwin/Mod_Form_Win.h"
#include "toolwin/Mod_LvWndProc.h"
#include "toolwin/Mod_TBWndProc.h"
#include "toolwin/Mod_TvWndProc.h"

namespace Mod_Form {

namespace {

using namespace Mod_Main;

// Set while a window fills its own controls, down again however the filling ends.
struct Evt_Grd {
    Evt_Grd() { MMn_EvtFlg = true; }
    ~Evt_Grd() { MMn_EvtFlg = false; }
};

}  // namespace

Tol_Frm::Tol_Frm(std::wstring name, Geo_Set geo) : Form(std::move(name)), geo_(geo) {
    On(L"Form_Load", &Tol_Frm::Form_Load);
    On(L"Form_Activate", &Tol_Frm::Form_Activate);
    On(L"Form_Resize", &Tol_Frm::Form_Resize);
    On(L"Form_QueryUnload", &Tol_Frm::Form_QueryUnload);
    On(L"Form_Unload", &Tol_Frm::Form_Unload);
    Def(L"Get_Inform", &Tol_Frm::Get_Inform);
    Def(L"Run_Focus_Timer", &Tol_Frm::Run_Focus_Timer);
}

void Tol_Frm::Add_Frm() { Mod_FormS::Add_Std_Frm(*this, Frm_Opt()); }

// The frame, the window's own controls, and the check that the window is complete: a window that
// lacks a frame control or a procedure called by name does not load.
void Tol_Frm::Design() {
    try {
        Add_Frm();
        Design_Own();
        Chk_Tol_Frm(*this);
    } catch (...) {
        Destroy();
        throw;
    }
}

void Tol_Frm::Get_Inform(vb::Variant arg) try {
    Mod_Main::Fcs_Tmr_Grd tmr;
    Mod_Ref::Get_Pgm_Inf(false);
    if (Crt_Dep()) Mod_Sub::Get_ACp_Inf();
    Rfr_Own(arg);
    const Tol_Knd* k = Get_Tol_Knd(Name());
    if (!k || k->Upd) MMn_UpdFlg = true;
} catch (...) {
    Err_Pass(Name() + L" -> Get_Inform");
}

void Tol_Frm::Run_Focus_Timer() try {
    if (WindowState() == forms::vbMinimized) return;
    long focus = 0, under = 0;
    const bool ok = Chk_Focus_Timer(focus, under);
    fcs_cod_ = focus;
    const Tol_Knd* k = Get_Tol_Knd(Name());
    const Tck_Rul tck = k ? k->Tck : Tck_Rul::Flag_Or_Focus;
    const Lst_Rul lst = k ? k->Lst : Lst_Rul::Never;
    if (ok) {
        switch (tck) {
            case Tck_Rul::Flag_Or_Focus:
                if (!MMn_UpdFlg || focus == 1) Get_Inform({});
                break;
            case Tck_Rul::Focus_Only:
                if (focus == 1) Get_Inform({});
                break;
            case Tck_Rul::Any_Focus:
                if (focus != 0) Get_Inform({});
                break;
            case Tck_Rul::Own: Tck_Own(focus); break;
        }
        if (Mod_Sub::Chk_CSA_Key() == 0) Fcs_Own(under);
    } else if (lst == Lst_Rul::Always || (lst == Lst_Rul::Focus_Back && focus == 2 && !Mod_Ref::MRf_PrjNam.empty())) {
        Pos_Own();
    }
} catch (...) {
    Err_Pass(Name() + L" -> Run_Focus_Timer");
}

void Tol_Frm::Form_Load() try {
    const Tol_Knd* k = Get_Tol_Knd(Name());
    Caption(L" " + Mod_Sub::Get_Prj_Nam() + L" - " + MMn_PrdNm + L" [" + (k ? k->Title : L"") + L"]");
    Mod_Entry::Set_Chk_Col(*this, wrappers_);
    {
        Evt_Grd evt;
        Lod_Own();
    }
    float l = *geo_.Left, t = *geo_.Top, w = *geo_.Width, h = *geo_.Height;
    Mov_Tol_Frm(*this, l, t, w, h);
    Move(l, t, w, h);
    Sub_Cls(true);
    act_ = false;
} catch (...) {
    Err_End(Name() + L" -> Form_Load");
}

void Tol_Frm::Form_Activate() try {
    Mod_Entry::Set_Cmd_Img(this);
    Std_Act_Prc(*this, act_);
} catch (...) {
    Err_End(Name() + L" -> Form_Activate");
}

void Tol_Frm::Form_Resize() try {
    // Laying the frame out may change the height, which raises Resize again.
    if (rsz_) return;
    rsz_ = true;
    struct Grd {
        bool& on;
        ~Grd() { on = false; }
    } grd{rsz_};
    // The status bar keeps to the bottom of the window, as its alignment does.
    if (forms::Control* sb = Find_Control(Mod_FormS::Frm::FSb_Info);
        sb && WindowState() != forms::vbMinimized && ScaleHeight() > sb->Height())
        sb->Move(0, ScaleHeight() - sb->Height(), ScaleWidth(), sb->Height());
    Mod_FormS::Dsp_Scr_Bar(*this);
    Lay_Own();
    Refresh();
    Std_Rsz_Prc(*this, act_);
} catch (...) {
    Err_End(Name() + L" -> Form_Resize");
}

// The state-keeping kinds hide when the user closes them from the title bar, and keep their content.
void Tol_Frm::Form_QueryUnload(int& Cancel, int UnloadMode) try {
    const Tol_Knd* k = Get_Tol_Knd(Name());
    if (!k || !k->Keep || UnloadMode != forms::vbFormControlMenu) return;
    Hide();
    MMn_ActTol = nullptr;
    MMn_ActWHd = 0;
    Cancel = 1;
    if (Get_For_Tol() && MMn_ActTol) win32::SetForegroundWindow(MMn_ActTol->hWnd());
} catch (...) {
    Err_End(Name() + L" -> Form_QueryUnload");
}

void Tol_Frm::Form_Unload(int&) try {
    Std_Unl_Prc(Name());
    Sub_Cls(false);
    Sav_Frm_Inf(*this, *geo_.Top, *geo_.Left, *geo_.Width, *geo_.Height);
    Unl_Own();
} catch (...) {
    Err_End(Name() + L" -> Form_Unload");
}

void Tol_Frm::Sub_Cls(bool on) {
    for (const std::wstring& n : Drw_Lst()) {
        auto& lv = Ctl<forms::ListView>(n);
        on ? Mod_LvWndProc::LVw_SubClass(lv) : Mod_LvWndProc::LVw_UnSubClass(lv);
    }
    auto& bar = Ctl<forms::Toolbar>(Mod_FormS::Frm::FTb_FncBt);
    on ? Mod_TBWndProc::TBW_SubClass(bar) : Mod_TBWndProc::TBW_UnSubClass(bar);
    if (const std::wstring tre = Drw_Tre(); !tre.empty()) {
        const long h = Controls(tre).hWnd();
        on ? Mod_TvWndProc::TVw_SubClass(h) : Mod_TvWndProc::TVw_UnSubClass(h);
    }
}

}  // namespace Mod_Form
