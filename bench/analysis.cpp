// Analysis run on a generated project of 300 modules and 100,000 lines: a full analysis (both passes)
// and the re-analysis after an edit of one 1,000-line module.
#include <benchmark/benchmark.h>

#include "bench/Gen_Prj.h"

namespace {

using qb::Project;

void BM_Full_Analysis(benchmark::State& state) {
    Project prj;
    for (auto _ : state) {
        Mod_Ref::MRf_FulChk = true;
        if (!Mod_Ref::Get_Pgm_Inf(false)) state.SkipWithError("nothing analysed");
    }
    state.counters["modules"] = Mod_Ref::MRf_MdlTbl.Count();
    state.counters["lines"] = static_cast<double>(prj.Total());
    state.counters["ref_chars"] = static_cast<double>(Mod_Ref::MRf_RefTxt().size());
}
BENCHMARK(BM_Full_Analysis)->Unit(benchmark::kMillisecond);

void BM_Reanalysis_After_Edit(benchmark::State& state) {
    Project prj;
    Mod_Ref::Get_Pgm_Inf(false);
    auto cm = prj.Big();
    long n = 0;
    for (auto _ : state) {
        // Typing in the 1,000-line module: the edit recorder queues it.
        cm->ReplaceLine(9, L"    Dim i As Long, s As String, k" + std::to_wstring(++n) + L" As Long");
        Mod_Ref::MRf_ChgMdl.Add(prj.Big_Name(), prj.Big_Name());
        if (!Mod_Ref::Get_Pgm_Inf(false)) state.SkipWithError("nothing analysed");
    }
    state.counters["lines"] = cm->CountOfLines();
}
BENCHMARK(BM_Reanalysis_After_Edit)->Unit(benchmark::kMillisecond);

}  // namespace
