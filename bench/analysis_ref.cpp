// Reference pass and per-project file on the generated project of 300 modules and 100,000 lines: the
// reference pass alone over every module, and the per-project file saved and loaded. (The full
// analysis, reference pass included, is bench_analysis.)
#include <benchmark/benchmark.h>

#include "analysis/Mod_SysInf_Upd.h"
#include "analysis/Mod_Ref_Int.h"
#include "bench/Gen_Prj.h"

namespace {

using qb::Project;

void BM_Reference_Pass(benchmark::State& state) {
    Project prj;
    Mod_Ref::Get_Pgm_Inf(false);
    for (auto _ : state) {
        state.PauseTiming();
        for (const Mod_Ref::Mdl_Ent& e : Mod_Ref::MRf_MdlTbl) {
            std::wstring name = e.Mdl.substr(0, e.Mdl.find(L'\t'));
            Mod_Ref::MRf_ChgMdl.Add(name, name);
        }
        state.ResumeTiming();
        Mod_Ref::Get_Ref_Man();
        state.PauseTiming();
        Mod_Ref::MRf_ChgMdl.Clear();
        state.ResumeTiming();
    }
    state.counters["ref_chars"] = static_cast<double>(Mod_Ref::MRf_RefTxt().size());
}
BENCHMARK(BM_Reference_Pass)->Unit(benchmark::kMillisecond);

// Save and load together, as a project change does; the file lies beside the workbook.
void BM_Project_File_Save_Load(benchmark::State& state) {
    using namespace Mod_SysInf;
    Project prj;
    vb::On_Error_Resume([] { vb::Fso::CreateFolder(L"C:\\Work"); });
    Lod_UpdInf();  // takes the project up: no file yet
    Mod_Ref::Get_Pgm_Inf(false);
    const long modules = Mod_Ref::MRf_MdlTbl.Count();
    for (auto _ : state) {
        MSI_UpdFlg = true;
        Sav_UpdInf();
        Mod_Ref::Int_Anl_Res(true);
        Lod_UpdInf();
        if (Mod_Ref::MRf_MdlTbl.Count() != modules) state.SkipWithError("the file did not read back");
    }
    state.counters["bytes"] = static_cast<double>(vb::Fso::FileSize(L"C:\\Work\\Bench.PMH"));
}
BENCHMARK(BM_Project_File_Save_Load)->Unit(benchmark::kMillisecond);

}  // namespace
