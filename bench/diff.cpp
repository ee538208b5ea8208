// The line-difference component on two 5,000-line module texts that differ in 500 lines (changed,
// inserted and removed in runs), as one module of a code comparison waits for it.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/com/Com_Obj.h"
#include "platform/diff/DiffEngine.h"

namespace {

void BM_Compare_5000_Lines_500_Changed(benchmark::State& state) {
    std::wstring old_txt, new_txt;
    for (int i = 0; i < 5000; ++i) {
        const std::wstring line = L"    Cells(" + std::to_wstring(i) + L", 2).Value = 合計 + " + std::to_wstring(i % 97);
        old_txt += line + L"\r\n";
        if (i % 10 != 3) {
            new_txt += line + L"\r\n";
        } else if (i % 30 == 3) {
            new_txt += line + L" ' 変更\r\n";  // changed
        } else if (i % 30 == 13) {
            new_txt += line + L"\r\n    n = n + 1\r\n";  // one inserted after it
        }  // else removed
    }
    long rows = 0;
    for (auto _ : state) {
        auto eng = com::Create_Instance(diff::k_DiffEngine_Clsid).As<diff::DiffEngine>();
        const diff::Str_Grid r = eng->Get_Dif_Lin(old_txt, new_txt, true, 1, 1, 1, L"Dummy", L"Dummy");
        rows = r.UBound(2);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_Compare_5000_Lines_500_Changed)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
