// The control information window on a form of 300 controls (30 frames of 9 controls each, event
// procedures for every third): the list built from the designer, and a refresh while the designer has
// not changed, which walks the rows once.
#include <benchmark/benchmark.h>

#include "addin/Addin_Start.h"
#include "bench/Gen_Prj.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "designer/Frm_Inform.h"
#include "platform/forms/Form.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/win32/Win_Sim.h"
#include "toolwin/Mod_Form_Tol.h"

namespace {

// One form module: 30 frames, each holding nine controls; every third control has a Click procedure.
std::vector<qb::Real_Mdl> Big_Form() {
    qb::Real_Mdl f{L"BigForm", vbe::vbext_ct_MSForm, {L"Option Explicit"}, {}};
    for (int i = 1; i <= 30; ++i) {
        f.controls.emplace_back(L"Frame", L"Fra" + std::to_wstring(i));
        for (int j = 1; j <= 9; ++j) {
            const std::wstring n = L"Ctl" + std::to_wstring(i) + L"_" + std::to_wstring(j);
            f.controls.emplace_back(j % 2 ? L"CommandButton" : L"TextBox", n);
            if (j % 3 == 0) {
                f.lines.push_back(L"Private Sub " + n + L"_Click()");
                f.lines.push_back(L"End Sub");
            }
        }
    }
    return {f};
}

Frm_Inform& Open_Inform(qb::Project&) {
    static const bool linked = (Addin::Lnk_Lyr(), true);
    (void)linked;
    win32::sim::Set_Screen(1600, 1000, {0, 0, 1600, 960});
    Mod_Main::Set_Scr_TPP();
    Mod_Main::Set_Min_Frm();
    auto des = Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents()->Item(L"BigForm")->Designer();
    // Each frame's controls inside it, tab indexes in designer order per container.
    std::shared_ptr<vbe::Control> frame;
    long top = 0, in = 0;
    for (const auto& c : des->Controls()) {
        if (c->TypeName() == L"Frame") {
            frame = c;
            c->Set_Property(L"TabIndex", vb::Variant(top++));
            in = 0;
        } else {
            c->Set_Parent(frame);
            c->Set_Property(L"TabIndex", vb::Variant(in++));
        }
    }
    auto pane = Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents()->Item(L"BigForm")->CodeModule()->CodePane();
    pane->Show();
    pane->Set_Char_Selection({1, 1, 1, 1});
    Mod_Form::Set_Dva_Frm(L"Frm_Inform", false);
    return static_cast<Frm_Inform&>(forms::Instance(L"Frm_Inform"));
}

void BM_List_Built(benchmark::State& state) {
    const auto real = Big_Form();
    qb::Project prj(&real);
    Frm_Inform& f = Open_Inform(prj);
    for (auto _ : state) f.Get_Inform(vb::Variant(true));
    state.counters["rows"] = static_cast<double>(f.FLv_Cntrl->ListItems().Count());
    if (f.FLv_Cntrl->ListItems().Count() != 300) state.SkipWithError("not every control has its row");
}

void BM_Refresh_Without_Designer_Changes(benchmark::State& state) {
    const auto real = Big_Form();
    qb::Project prj(&real);
    Frm_Inform& f = Open_Inform(prj);
    for (auto _ : state) f.Get_Inform(vb::Variant(false));
    if (f.FLv_Cntrl->ListItems().Count() != 300) state.SkipWithError("the list was emptied");
}

}  // namespace

BENCHMARK(BM_List_Built)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refresh_Without_Designer_Changes)->Unit(benchmark::kMillisecond);
