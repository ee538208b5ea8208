// The project structure window on the generated project of 300 modules and 100,000 lines: the list of
// every procedure built and sorted, a refresh that only moves the selection, and the step-count report.
// Target, per 100,000 lines: the list of every procedure <= 117 M instructions (23 ms).
#include <benchmark/benchmark.h>

#include "addin/Addin_Start.h"
#include "bench/Gen_Prj.h"
#include "core/Mod_Main_Tol.h"
#include "platform/forms/Form.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Wnd.h"
#include "structure/Frm_List.h"
#include "toolwin/Mod_Form_Tol.h"

namespace {

using qb::Project;

// The window opened as the menu opens it, the caret in the big module's third procedure.
Frm_List& Open_List(Project& prj, Mod_SysInf::Byte mode) {
    static const bool linked = (Addin::Lnk_Lyr(), true);
    (void)linked;
    win32::sim::Set_Screen(1600, 1000, {0, 0, 1600, 960});
    Mod_Main::Set_Scr_TPP();
    Mod_Main::Set_Min_Frm();
    Mod_SysInf::SysInfA.LstMod = mode;
    auto pane = prj.Big()->CodePane();
    pane->Show();
    pane->Set_Char_Selection({50, 5, 50, 5});
    Mod_Form::Set_Dva_Frm(L"Frm_List", false);
    return static_cast<Frm_List&>(forms::Instance(L"Frm_List"));
}

void BM_All_Procedures_Built_And_Sorted(benchmark::State& state) {
    Project prj;
    Frm_List& f = Open_List(prj, 2);
    for (auto _ : state) {
        f.Int_List();
        f.Set_MemAl();
    }
    state.counters["rows"] = static_cast<double>(f.FLv_Membr->ListItems().Count());
    if (!f.FLv_Membr->SelectedItem()) state.SkipWithError("the caret's procedure is not selected");
}

void BM_Refresh_That_Only_Reselects(benchmark::State& state) {
    Project prj;
    Frm_List& f = Open_List(prj, 1);
    auto pane = prj.Big()->CodePane();
    const long a = 50, b = 90;  // lines of two procedures
    long n = 0;
    for (auto _ : state) {
        const long line = ++n % 2 ? b : a;
        pane->Set_Char_Selection({line, 5, line, 5});
        f.Get_Inform(vb::Variant(false));
    }
    if (f.FLv_Membr->ListItems().Item(1).Text.empty()) state.SkipWithError("the list was emptied");
}

void BM_Step_Count_Report(benchmark::State& state) {
    Project prj;
    Open_List(prj, 1);
    size_t lines = 0;
    for (auto _ : state) lines = Frm_List::Get_Stp_Cnt().size();
    state.counters["lines"] = static_cast<double>(lines);
}

BENCHMARK(BM_All_Procedures_Built_And_Sorted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refresh_That_Only_Reselects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step_Count_Report)->Unit(benchmark::kMillisecond);

}  // namespace
