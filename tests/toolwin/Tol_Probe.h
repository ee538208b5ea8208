// A tool window of the tests' own. It keeps to the protocol as every tool window does (opened by
// Set_Dva_Frm, placed by Mov_Tol_Frm at load, Activate, Resize and Unload delegated to the standard
// steps, a Get_Inform that rebuilds only when the module or procedure at the caret changed, a
// Run_Focus_Timer that asks the focus check) and counts what the framework asked of it.
#pragma once
#include <string>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/List_View.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_Pos.h"
#include "tests/toolwin/Fnc_Bar.h"
#include "toolwin/Mod_Form_Tol.h"

namespace tw {

class Frm_Probe : public forms::Form {
public:
    // `framed`: it also carries the rest of the standard frame (command strip, content area, code
    // scroll bar, status bar), as a window that the frame layout lays out must.
    explicit Frm_Probe(std::wstring name, bool framed = false) : Form(std::move(name)), framed_(framed) {
        On(L"Form_Load", &Frm_Probe::Form_Load);
        On(L"Form_Activate", &Frm_Probe::Form_Activate);
        On(L"Form_Resize", &Frm_Probe::Form_Resize);
        On(L"Form_QueryUnload", &Frm_Probe::Form_QueryUnload);
        On(L"Form_Unload", &Frm_Probe::Form_Unload);
        Def(L"Get_Inform", &Frm_Probe::Get_Inform);
        Def(L"Run_Focus_Timer", &Frm_Probe::Run_Focus_Timer);
    }

    float Geo_Top = 0, Geo_Lft = 0, Geo_Wid = 0, Geo_Hgt = 0;  // its geometry settings
    long Ifm_Cnt = 0;           // Get_Inform calls
    long Bld_Cnt = 0;           // rebuilds of what it shows
    long Tck_Cnt = 0;           // Run_Focus_Timer calls
    long Lst_Fcs = -1;          // focus code of its last focus check
    bool Tmr_In_Ifm = false;    // the focus timer ran while Get_Inform worked
    std::wstring Shown;         // "module.member" it shows
    forms::Label* FLb_Where = nullptr;
    forms::ListView* FLv_List = nullptr;

private:
    bool framed_ = false;
    Mod_Entry::Wrp_Col wrappers_;
    bool act_ = false;  // activation flag
    bool rsz_ = false;  // Resize re-entry guard

    void Design() override {
        BorderStyle(2);
        Move(0, 0, 4800, 3600);
        if (framed_)
            Add_Std_Frm(*this, 4800);
        else
            Add_Fnc_Bar(*this, 4800);
        FLb_Where = &Add<forms::Label>(L"FLb_Where", 60, 60, 4000, 300);
        FLv_List = &Add<forms::ListView>(L"FLv_List", 60, 420, 3000, 1500);
    }
    void Form_Load() {
        if (framed_) Mod_Entry::Set_Chk_Col(*this, wrappers_);  // the form kit adds the caret pictures
        const Mod_Form::Tol_Knd* k = Mod_Form::Get_Tol_Knd(Name());
        Caption(L" " + Mod_Sub::Get_Prj_Nam() + L" - " + Mod_Main::MMn_PrdNm + L" [" + (k ? k->Title : L"") + L"]");
        Mod_Main::MMn_EvtFlg = true;
        FLb_Where->Caption(Shown);
        Mod_Main::MMn_EvtFlg = false;
        float l = Geo_Lft, t = Geo_Top, w = Geo_Wid, h = Geo_Hgt;
        Mod_Form::Mov_Tol_Frm(*this, l, t, w, h);
        Move(l, t, w, h);
        act_ = false;
    }
    void Form_Activate() { Mod_Form::Std_Act_Prc(*this, act_); }
    void Form_Resize() {
        if (rsz_) return;
        rsz_ = true;
        Refresh();
        Mod_Form::Std_Rsz_Prc(*this, act_);
        rsz_ = false;
    }
    void Form_QueryUnload(int& Cancel, int UnloadMode) {
        const Mod_Form::Tol_Knd* k = Mod_Form::Get_Tol_Knd(Name());
        if (!k || !k->Keep || UnloadMode != forms::vbFormControlMenu) return;
        Hide();
        Mod_Main::MMn_ActTol = nullptr;
        Mod_Main::MMn_ActWHd = 0;
        Cancel = 1;
    }
    void Form_Unload(int&) {
        Mod_Form::Std_Unl_Prc(Name());
        Mod_Form::Sav_Frm_Inf(*this, Geo_Top, Geo_Lft, Geo_Wid, Geo_Hgt);
    }
    void Get_Inform() {
        const bool tmr = Mod_Form::Set_Timer(false);
        ++Ifm_Cnt;
        Tmr_In_Ifm = Mod_Main::MPs_FcsTmr != 0;
        Mod_Ref::Get_Pgm_Inf(false);
        Mod_Sub::Get_ACp_Inf();
        const std::wstring now = Mod_Ref::MRf_MdlNam + L"." + Mod_Ref::MRf_MemNam;
        if (now != Shown) {
            ++Bld_Cnt;
            Shown = now;
            FLb_Where->Caption(now);
        }
        Mod_Main::MMn_UpdFlg = true;
        Mod_Form::Set_Timer(tmr);
    }
    void Run_Focus_Timer() {
        ++Tck_Cnt;
        if (WindowState() == forms::vbMinimized) return;
        long focus = 0, under = 0;
        const bool ok = Mod_Form::Chk_Focus_Timer(focus, under);
        Lst_Fcs = focus;
        if (ok && (!Mod_Main::MMn_UpdFlg || focus == 1)) Get_Inform();
    }
};

// Registers a probe kind (once per name; registration is wiring and survives the state reset).
inline void Reg_Probe(const std::wstring& name, bool keep = false, bool framed = false) {
    Mod_Form::Reg_Tol_Frm(Mod_Form::Tol_Knd{name, L"試験" + name, Mod_Form::Ifm_Arg::None, keep,
                                            [name, framed] { return std::make_unique<Frm_Probe>(name, framed); }});
}
inline Frm_Probe& Probe(const std::wstring& name) { return static_cast<Frm_Probe&>(forms::Instance(name)); }

}  // namespace tw
