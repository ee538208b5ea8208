// A tool window of the tests' own: the protocol comes from Tol_Frm, as for every tool window; the
// probe adds only its content (a label saying where the caret is, a list) and counts what the
// framework asked of it.
#pragma once
#include <memory>
#include <string>

#include "analysis/Mod_Ref.h"
#include "core/Mod_Main_Tol.h"
#include "platform/forms/Controls.h"
#include "platform/forms/List_View.h"
#include "toolwin/Mod_Form_Tol.h"
#include "toolwin/Tol_Frm.h"

namespace tw {

class Frm_Probe : public Mod_Form::Tol_Frm {
public:
    explicit Frm_Probe(std::wstring name) : Tol_Frm(std::move(name), {&Geo_Top, &Geo_Lft, &Geo_Wid, &Geo_Hgt}) {}

    float Geo_Top = 0, Geo_Lft = 0, Geo_Wid = 0, Geo_Hgt = 0;  // its geometry settings
    long Ifm_Cnt = 0;         // refreshes (Get_Inform calls)
    long Bld_Cnt = 0;         // rebuilds of what it shows
    long Tck_Cnt = 0;         // focus ticks of the window not minimised
    long Lst_Fcs = -1;        // focus code of its last focus check
    long Pos_Cnt = 0;         // its lists' rows put back in view
    bool Tmr_In_Ifm = false;  // the focus timer ran while it refreshed
    std::wstring Shown;       // "module.member" it shows
    forms::Label* FLb_Where = nullptr;
    forms::ListView* FLv_List = nullptr;

private:
    void Tick_Start() override { ++Tck_Cnt; }
    void Tick_Refused(long) override { Lst_Fcs = Focus_Code(); }
    void Tick_End() override { Lst_Fcs = Focus_Code(); }
    void Design_Own() override {
        BorderStyle(2);
        Move(0, 0, 4800, 3600);
        FLb_Where = &Add<forms::Label>(L"FLb_Where", 60, 60, 4000, 300, &Controls(L"FPc_Base"));
        FLv_List = &Add<forms::ListView>(L"FLv_List", 60, 420, 3000, 1500, &Controls(L"FPc_Base"));
    }
    void Load_Own() override { FLb_Where->Caption(Shown); }
    void Position_Own() override { ++Pos_Cnt; }
    // Rebuilds only when the module or procedure at the caret changed.
    bool Refresh_Own(const vb::Variant&) override {
        ++Ifm_Cnt;
        Tmr_In_Ifm = Mod_Main::MPs_FcsTmr != 0;
        const std::wstring now = Mod_Ref::MRf_MdlNam + L"." + Mod_Ref::MRf_MemNam;
        if (now == Shown) return true;
        ++Bld_Cnt;
        Shown = now;
        FLb_Where->Caption(now);
        return true;
    }
};

// Registers a probe kind (once per name; registration is wiring and survives the state reset).
// `framed`: the standard layout lays out its frame, as it does for every tool window but one.
inline void Reg_Probe(const std::wstring& name, bool keep = false, bool framed = false) {
    Mod_Form::Tol_Knd k{name, L"試験" + name, Mod_Form::Inform_Arg::None, keep,
                        [name] { return std::make_unique<Frm_Probe>(name); }};
    k.Frame = framed;
    Mod_Form::Reg_Tol_Frm(std::move(k));
}
inline Frm_Probe& Probe(const std::wstring& name) { return static_cast<Frm_Probe&>(forms::Instance(name)); }

}  // namespace tw
