// The search window's options: the kind applied to the option controls, the option groups and
// check boxes with their menu twins, and the search that a change starts by itself.
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Timer_Menu.h"
#include "runtime/Vb_Err.h"
#include "search/Frm_Search.h"
#include "toolwin/Mod_Form_Chk.h"

using namespace Srch;

namespace {

// Background colours of the kind list: yellow for entry 77, pale cyan for the other entries past
// the first, white for the first, the text search.
constexpr forms::Color Opt_Sep_Clr = forms::RGB(255, 255, 128);
constexpr forms::Color Opt_Knd_Clr = forms::RGB(224, 255, 255);
constexpr forms::Color Opt_Txt_Clr = forms::RGB(255, 255, 255);

bool Opt_In(long kind, std::initializer_list<long> set) {
    for (long k : set)
        if (k == kind) return true;
    return false;
}

}  // namespace

// A change of the request searches again when the user made it and the setting asks for it.
void Frm_Search::Aut_Src() {
    // MMn_EvtFlg marks changes made by code. Without this test, filling in the controls would
    // start a search for each one set.
    if (!Mod_Main::MMn_EvtFlg && Mod_SysInf::SysInfA.ScOpt[1] == 1) Src_Start_Proc(0);
}

// Works out the kind from the list entry, moves the options to values that kind accepts, enables
// what applies to it and then searches if the user made the change. The order matters, as the
// search must find the options already settled.
void Frm_Search::FCx_Object_Click() try {
    // Read before any guard below is set up, since the flag would then no longer tell who made the
    // change.
    const bool user = !Mod_Main::MMn_EvtFlg;
    auto& kinds = Ctl<forms::ComboBox>(L"FCx_Object");
    const long idx = kinds.ListIndex();
    const long data = idx < 0 ? 0 : kinds.ItemData(idx);
    static const struct {
        const wchar_t* name;
        int count;
    } groups[] = {{L"FOp_SrcOp", 3}, {L"FOp_Scope", 3}, {L"FOp_CCmp", 2}, {L"FOp_Cond", 2}};
    static const wchar_t* const checks[] = {L"FCk_MemDs", L"FCk_ComSc", L"FCk_ComOc", L"FCk_CnsDs"};
    if (data == 77) {
        const Evt_Grd evt;
        for (const auto& g : groups)
            for (int i = 0; i < g.count; ++i) Controls(g.name, i).Enabled(false);
        for (const wchar_t* c : checks) Controls(c).Enabled(false);
        for (const wchar_t* b : {L"FBt_Start", L"FBt_Update", L"FBt_SLine", L"FBt_Replace", L"FBt_Redo"})
            Controls(b).Enabled(false);
        kinds.BackColor(Opt_Sep_Clr);
        return;
    }
    const auto op = [&](const wchar_t* g, int i) -> forms::OptionButton& { return Ctl<forms::OptionButton>(g, i); };
    // The first entry stands for two kinds: 0 with search option 0 chosen, 1 with either of the
    // others. Other entries carry their kind as item data; no selection counts as 0.
    const long kind = idx == 0 ? (op(L"FOp_SrcOp", 0).Value() ? 0 : 1) : data;
    if (user) {
        const Evt_Grd evt;
        if (kind != 1) op(L"FOp_SrcOp", 0).Value(true);
        if (Opt_In(kind, {22, 23, 24, 25}) && op(L"FOp_Scope", 0).Value()) op(L"FOp_Scope", 1).Value(true);
        const long dft = Mod_SysInf::SysInfA.AScSc;
        // A default scope of 3 or more leaves the user's choice alone. Kinds below 1 and kind 18
        // ignore the default.
        if (dft < 3 && kind >= 1 && kind != 18) op(L"FOp_Scope", static_cast<int>(dft)).Value(true);
        // The default may just have put scope 0 back: for kind 22 with default 0 the scope goes to
        // 1, then 0, and here to 1 again. Kinds 9 and 17 are corrected only here.
        if (Opt_In(kind, {9, 17, 22, 23, 24, 25}) && op(L"FOp_Scope", 0).Value()) op(L"FOp_Scope", 1).Value(true);
    }
    {
        const Evt_Grd evt;
        // Kinds that cannot use scope 0 have it disabled; kind 18 has all three disabled. When
        // code made the change, the chosen scope itself is not corrected.
        Controls(L"FOp_Scope", 0).Enabled(!Opt_In(kind, {9, 17, 18, 22, 23, 24, 25}));
        Controls(L"FOp_Scope", 1).Enabled(kind != 18);
        Controls(L"FOp_Scope", 2).Enabled(kind != 18);
        const bool text = kind == 0 || kind == 1;
        for (int i = 0; i < 3; ++i) Controls(L"FOp_SrcOp", i).Enabled(text);
        for (int i = 0; i < 2; ++i) Controls(L"FOp_Cond", i).Enabled(text);
        // Testing for less than 2 also lets in negative kinds, which the text test above leaves
        // out.
        for (int i = 0; i < 2; ++i) Controls(L"FOp_CCmp", i).Enabled(kind < 2);
        Controls(L"FCk_MemDs").Enabled(kind < 2);
        Controls(L"FCk_ComSc").Enabled(kind < 2);
        Controls(L"FCk_ComOc").Enabled(kind < 2 || kind == 5);
        Controls(L"FCk_CnsDs").Enabled(kind == 1);
        kinds.BackColor(idx == 0 ? Opt_Txt_Clr : Opt_Knd_Clr);
    }
    // Kinds above 2 take no search words, so the box is emptied before the search below can read
    // it.
    if (kind > 2) {
        const Evt_Grd evt;
        Ctl<forms::TextBox>(L"FTx_SrcWd").Text(L"");
    }
    if (user) Aut_Src();
    FPc_Base_Resize();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FCx_Object_Click");
}

void Frm_Search::Opt_Click(const wchar_t* group, const wchar_t* twin, int count, int index) {
    Mod_Form::Clr_Ctl_TSp(Controls(group, 0));
    // All twins are set again from the buttons, so the tick of the option just left goes away too.
    for (int i = 0; i < count; ++i) Ctl<forms::Menu>(twin, i).Checked(Ctl<forms::OptionButton>(group, i).Value());
    (void)index;
}

void Frm_Search::FOp_SrcOp_Click(int Index) try {
    Opt_Click(L"FOp_SrcOp", L"FMn_SrcOp", 3, Index);
    Controls(L"FCk_CnsDs").Enabled(Index == 1);
    Controls(L"FMn_CnsDs").Enabled(Index == 1);
    Aut_Src();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FOp_SrcOp_Click");
}

void Frm_Search::FOp_Scope_Click(int Index) try {
    Opt_Click(L"FOp_Scope", L"FMn_Scope", 3, Index);
    // Scope 0, the procedure, forces FCk_MemDs on. The guard keeps that change from starting its
    // own search, so the one below runs once with both settings in place.
    if (Index == 0) {
        const Evt_Grd evt;
        Ctl<forms::CheckBox>(L"FCk_MemDs").Value(1);
        Ctl<forms::Menu>(L"FMn_MemDs").Checked(true);
    }
    Aut_Src();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FOp_Scope_Click");
}

void Frm_Search::FOp_CCmp_Click(int Index) try {
    Opt_Click(L"FOp_CCmp", L"FMn_CCmp", 2, Index);
    Aut_Src();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FOp_CCmp_Click");
}

void Frm_Search::FOp_Cond_Click(int Index) try {
    Opt_Click(L"FOp_Cond", L"FMn_Cond", 2, Index);
    Aut_Src();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FOp_Cond_Click");
}

// The menu only sets the button and relies on the button's own click to update the ticks and
// search, so both ways take one path.
void Frm_Search::FMn_SrcOp_Click(int Index) { Ctl<forms::OptionButton>(L"FOp_SrcOp", Index).Value(true); }
void Frm_Search::FMn_Scope_Click(int Index) { Ctl<forms::OptionButton>(L"FOp_Scope", Index).Value(true); }
void Frm_Search::FMn_CCmp_Click(int Index) { Ctl<forms::OptionButton>(L"FOp_CCmp", Index).Value(true); }
void Frm_Search::FMn_Cond_Click(int Index) { Ctl<forms::OptionButton>(L"FOp_Cond", Index).Value(true); }

// The member pointer picks the slot's flag to store. Only the value 1 counts as on, so a greyed
// box (2) is stored as 0. The slot and the menu are updated even when code made the change.
void Frm_Search::Chk_Click(const wchar_t* box, const wchar_t* twin, uint8_t Slt_Rec::*field) {
    const long v = Ctl<forms::CheckBox>(box).Value();
    Src_Slt_Inf.Current().*field = static_cast<uint8_t>(v == 1);
    Ctl<forms::Menu>(twin).Checked(v == 1);
}

void Frm_Search::FCk_MemDs_Click() try {
    Chk_Click(L"FCk_MemDs", L"FMn_MemDs", &Slt_Rec::MemDs);
    if (Src_Slt_Inf.Current().KndCd == 18) {
        // Kind 18 goes through the update, which first returns to the search's starting position.
        // This bypasses Aut_Src, so its two conditions are repeated here.
        if (!Mod_Main::MMn_EvtFlg && Mod_SysInf::SysInfA.ScOpt[1] == 1) FBt_Update_Click();
    } else {
        Aut_Src();
    }
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FCk_MemDs_Click");
}

void Frm_Search::FCk_ComSc_Click() try {
    Chk_Click(L"FCk_ComSc", L"FMn_ComSc", &Slt_Rec::ComSc);
    const Slt_Rec& s = Src_Slt_Inf.Current();
    // FCk_ComOc depends on FCk_ComSc being on, and this handler always turns it off for kind 5.
    const bool on = s.KndCd != 5 && s.ComSc == 1;
    Controls(L"FCk_ComOc").Enabled(on);
    Controls(L"FMn_ComOc").Enabled(on);
    Aut_Src();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FCk_ComSc_Click");
}

void Frm_Search::FCk_ComOc_Click() try {
    Chk_Click(L"FCk_ComOc", L"FMn_ComOc", &Slt_Rec::ComOc);
    Aut_Src();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FCk_ComOc_Click");
}

void Frm_Search::FCk_CnsDs_Click() try {
    Chk_Click(L"FCk_CnsDs", L"FMn_CnsDs", &Slt_Rec::CnsDs);
    Aut_Src();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FCk_CnsDs_Click");
}

namespace {
// The new value comes from the menu's tick, which Chk_Click keeps equal to the box. The tick is
// not changed here: the box's click does that, so a ticked entry sets the box to 0 and then loses
// its tick.
void Opt_Toggle(Frm_Search& f, const wchar_t* box, const wchar_t* twin) {
    f.Ctl<forms::CheckBox>(box).Value(f.Ctl<forms::Menu>(twin).Checked() ? 0 : 1);
}
}  // namespace

void Frm_Search::FMn_MemDs_Click() { Opt_Toggle(*this, L"FCk_MemDs", L"FMn_MemDs"); }
void Frm_Search::FMn_ComSc_Click() { Opt_Toggle(*this, L"FCk_ComSc", L"FMn_ComSc"); }
void Frm_Search::FMn_ComOc_Click() { Opt_Toggle(*this, L"FCk_ComOc", L"FMn_ComOc"); }
void Frm_Search::FMn_CnsDs_Click() { Opt_Toggle(*this, L"FCk_CnsDs", L"FMn_CnsDs"); }
// These entries call the buttons' handlers directly; Dsp_PUp_Mnu has already given them the
// buttons' enabled state.
void Frm_Search::FMn_Start_Click() { FBt_Start_Click(); }
void Frm_Search::FMn_Update_Click() { FBt_Update_Click(); }
void Frm_Search::FMn_SLine_Click() { FBt_SLine_Click(); }
