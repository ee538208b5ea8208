// The code search on the generated project of 300 modules and 100,000 lines, from the caret in the
// 1,000-line module: a whole-word search for a name used in 5 modules (to the records), a text search
// that hits about 20,000 lines (its result view included) and the unused-variables search with its
// usage pass; a replacement on the about 10,000 lines a whole word hits, and its undo.
// Targets, per 100,000 lines: a word search of about 2,000 hit lines with its view <= 233 M instructions
// (47 ms) and <= 16 MB above the process before it; a pattern search <= 195 M (39 ms).
#include <benchmark/benchmark.h>

#include "bench/Gen_Prj.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Tol.h"
#include "platform/forms/Controls.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Sim.h"
#include "search/Frm_Search.h"

namespace {

using qb::Project;

// The project with a name used in five modules, analysed, and the search window loaded.
Frm_Search& Prepare(Project& prj) {
    auto comps = Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents();
    for (int m : {10, 70, 130, 190, 250}) {
        auto cm = comps->Item(L"Module" + std::to_wstring(m))->CodeModule();
        cm->InsertLines(cm->CountOfLines() + 1, L"Sub Use_Shared()\r\n    Shared_Nm = Shared_Nm + 1\r\nEnd Sub");
    }
    Mod_Ref::Get_Pgm_Inf(false);
    Mod_Main::Set_Scr_TPP();
    Mod_Main::Set_Min_Frm();
    auto pane = prj.Big()->CodePane();
    pane->Show();
    pane->Set_Char_Selection({50, 1, 50, 1});
    auto& f = forms::Instance<Frm_Search>();
    if (!f.Loaded()) forms::Load(f);
    return f;
}

void Search(benchmark::State& state, long kind, long option, const std::wstring& words, long answers) {
    Project prj;
    Frm_Search& f = Prepare(prj);
    Mod_SysInf::SysInfA.SCMax = 1000000;  // no line-limit question: the figure is the search's own
    std::wstring why;
    long hits = 0, records = 0;
    for (auto _ : state) {
        if (!f.Set_Src_Req(kind, option, 2, words, why)) state.SkipWithError("refused");
        Srch::Src_Slt_Inf.Current().MemDs = 0;
        for (long i = 0; i < answers; ++i) win32::sim::Answer_Message_Box(6);
        f.Src_Main();
        hits = Srch::Src_Slt_Inf.Current().HitCnt;
        records = f.FLs_Result(Srch::Src_Slt_Inf.Cur).ListCount();
    }
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["records"] = static_cast<double>(records);
}

void BM_Whole_Word_In_Five_Modules(benchmark::State& state) { Search(state, 0, 1, L"Shared_Nm", 0); }
// "Calc" stands on four lines of every procedure: about 20,000 lines, past the view's bound.
void BM_Text_Of_20000_Lines_With_The_View(benchmark::State& state) { Search(state, 0, 0, L"Calc", 1); }
void BM_Unused_Variables(benchmark::State& state) { Search(state, 7, 0, L"", 0); }

// "Long" stands whole on two lines of every procedure and two of every module: about 10,300 hit
// lines, each read back from its module before it is written.
Frm_Search& Prepare_Replace(Project& prj, benchmark::State& state) {
    Frm_Search& f = Prepare(prj);
    Mod_SysInf::SysInfA.SCMax = 1000000;
    std::wstring why;
    if (!f.Set_Src_Req(0, 1, 2, L"Long", why)) state.SkipWithError("refused");
    Srch::Src_Slt_Inf.Current().MemDs = 0;
    f.Src_Main();
    state.counters["hits"] = static_cast<double>(Srch::Src_Slt_Inf.Current().HitCnt);
    return f;
}

void BM_Replace_10000_Lines(benchmark::State& state) {
    Project prj;
    Frm_Search& f = Prepare_Replace(prj, state);
    size_t changed = 0;
    for (auto _ : state) {
        Srch::MMn_RepWrd = {L"Text_Value"};
        f.Rep_Word();
        state.PauseTiming();
        changed = f.Rdo_Lst ? f.Rdo_Lst->size() : 0;
        f.Rdo_Word();
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(changed);
}

void BM_Undo_10000_Lines(benchmark::State& state) {
    Project prj;
    Frm_Search& f = Prepare_Replace(prj, state);
    size_t changed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Srch::MMn_RepWrd = {L"Text_Value"};
        f.Rep_Word();
        changed = f.Rdo_Lst ? f.Rdo_Lst->size() : 0;
        state.ResumeTiming();
        f.Rdo_Word();
    }
    state.counters["lines"] = static_cast<double>(changed);
}

BENCHMARK(BM_Whole_Word_In_Five_Modules)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Text_Of_20000_Lines_With_The_View)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unused_Variables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Replace_10000_Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Undo_10000_Lines)->Unit(benchmark::kMillisecond);

}  // namespace
