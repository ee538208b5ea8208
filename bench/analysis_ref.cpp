// Reference pass and per-project file on the generated project of 300 modules and 100,000 lines: the
// reference pass alone over every module, the per-project file saved and loaded, and what the
// reference texts copy when a module's records grow edit after edit. (The full analysis, reference
// pass included, is bench_analysis.)
#include <benchmark/benchmark.h>

#include "analysis/Mod_SysInf_Upd.h"
#include "analysis/Mod_Ref_Int.h"
#include "bench/Gen_Prj.h"
#include "core/Mod_Main_Sta.h"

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

// A line typed into each of the first forty modules loaded, one after another, each a call that
// adds to the module's records, so that its reference text outgrows its place and leaves a gap in
// front of most others: what the reference table writes or moves over the edits (Ref_Tbl::Moved)
// is to be in proportion to the texts the edits write (each module's new text), not to the whole
// joined text. Fails when an edit copies the joined text whole, every edit or every few (more than
// eight times what the edits write; the texts are each about a hundredth of the joined text).
void BM_Edit_Ref_Text_Moved(benchmark::State& state) {
    constexpr int Edits = 40;
    Project prj;
    Mod_Ref::Get_Pgm_Inf(false);
    const auto comps = Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents();
    double moved = 0, written = 0;
    for (auto _ : state) {
        const size_t moved0 = Mod_Ref::MRf_RefTbl.Moved();
        written = 0;
        for (int e = 1; e <= Edits; ++e) {
            const std::wstring name = L"Module" + std::to_wstring(e);
            auto cm = comps->Item(name)->CodeModule();
            long line = 1;
            while (line < cm->CountOfLines() && cm->Lines(line, 1).rfind(L"    Dim i As Long", 0) != 0) ++line;
            cm->InsertLines(line + 1, L"    mCount = mCount + Calc" + std::to_wstring(e + 1) + L"_0(1)");
            Mod_Ref::MRf_ChgMdl.Add(name, name);
            if (!Mod_Ref::Get_Pgm_Inf(false)) state.SkipWithError("nothing analysed");
            written += static_cast<double>(Mod_Ref::MRf_RefTbl.Item(name).size());
        }
        moved = static_cast<double>(Mod_Ref::MRf_RefTbl.Moved() - moved0);
        if (moved > 8 * written) state.SkipWithError("an edit copies the joined reference text whole");
    }
    state.counters["moved_per_edit"] = moved / Edits;
    state.counters["written_per_edit"] = written / Edits;
    state.counters["joined_chars"] = static_cast<double>(Mod_Ref::MRf_RefTxt().size());
}
BENCHMARK(BM_Edit_Ref_Text_Moved)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
