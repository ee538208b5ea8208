// The definition look-up of the word at the caret on the generated project of 300 modules and
// 100,000 lines: a local variable, a module-level variable and a called procedure, each looked up
// from a procedure of the 1,000-line module.
#include <benchmark/benchmark.h>

#include "bench/Gen_Prj.h"
#include "hooks/Mod_Hook_Typ.h"

namespace {

using qb::Project;

// The caret before the word on the line of the big module's third procedure that holds it.
void Look_Up(benchmark::State& state, const std::wstring& line_part, const std::wstring& word, const wchar_t* kind) {
    Project prj;
    Mod_Ref::Get_Pgm_Inf(false);
    auto cm = prj.Big();
    long line = 0, col = 0;
    for (long ln = 46; ln <= cm->CountOfLines() && line == 0; ++ln) {
        const size_t at = cm->Line(ln).find(line_part);
        if (at == std::wstring::npos) continue;
        line = ln;
        col = static_cast<long>(cm->Line(ln).find(word, at)) + 1;  // on the word's first character
    }
    auto pane = cm->CodePane();
    pane->Show();
    pane->Set_Char_Selection({line, col, line, col});
    for (auto _ : state) {
        if (!Mod_Hook::Cal_Sel_Wrd() || Mod_Hook::MPs_SelKnd != kind) state.SkipWithError("the word was not found");
    }
    state.counters["text_chars"] = static_cast<double>(Mod_Hook::MPs_DefTxt.size());
}

void BM_Look_Up_Local(benchmark::State& state) { Look_Up(state, L"s = s & ", L"s", L"D"); }
void BM_Look_Up_Module_Variable(benchmark::State& state) { Look_Up(state, L"mCount = mCount", L"mCount", L"D"); }
void BM_Look_Up_Called_Procedure(benchmark::State& state) { Look_Up(state, L"Case Else:", L"Calc300_0", L"P"); }

BENCHMARK(BM_Look_Up_Local)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Look_Up_Module_Variable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Look_Up_Called_Procedure)->Unit(benchmark::kMicrosecond);

}  // namespace
