// Trace statements on the generated project (300 modules, 100,000 lines): a trace line set in every
// procedure of every module, and every trace line removed again, as the dialog's run does it over the
// analysis store.
#include <benchmark/benchmark.h>

#include <string>

#include "addin/Addin_Start.h"
#include "bench/Gen_Prj.h"
#include "codetools/Frm_Trace_Txt.h"

namespace {

Frm_Trace_Run::Tra_Opt Trc_Opt(long mode) {
    Frm_Trace_Run::Tra_Opt o;
    o.Mode = mode;
    o.Stm = L"Debug.Print \"%MN.%PN\"";
    o.Rng = 2;
    o.Evt = o.Std = o.Prp = true;
    return o;
}

// Sets (mode 1) or removes (mode 2) the trace lines; the other half of the round trip runs untimed.
void Trc_Round(benchmark::State& state, long timed) {
    qb::Project prj;
    Addin::Lnk_Lyr();
    Mod_Ref::Get_Pgm_Inf(false);
    prj.Big()->CodePane()->Show();
    long procs = 0;
    for (auto _ : state) {
        if (timed == 2) {
            state.PauseTiming();
            procs = Frm_Trace_Run::Set_Trace(Trc_Opt(1));
            state.ResumeTiming();
            Frm_Trace_Run::Set_Trace(Trc_Opt(2));
        } else {
            procs = Frm_Trace_Run::Set_Trace(Trc_Opt(1));
            state.PauseTiming();
            Frm_Trace_Run::Set_Trace(Trc_Opt(2));
            state.ResumeTiming();
        }
    }
    if (procs < 4000) state.SkipWithError("not every procedure got its trace line");
    if (prj.Big()->CountOfLines() != qb::Big_Lines) state.SkipWithError("the removal left lines behind");
    state.counters["procedures"] = static_cast<double>(procs);
}

void BM_Set_Trace_Lines_In_Every_Procedure(benchmark::State& state) { Trc_Round(state, 1); }
BENCHMARK(BM_Set_Trace_Lines_In_Every_Procedure)->Unit(benchmark::kMillisecond);

void BM_Remove_Trace_Lines_From_Every_Procedure(benchmark::State& state) { Trc_Round(state, 2); }
BENCHMARK(BM_Remove_Trace_Lines_From_Every_Procedure)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
