// Re-indentation of one 5,000-line procedure written flush left: the whole command through the
// editor (labels removed, body rebuilt, one delete and one insert), and the rebuild alone.
#include "platform/vbe/Vbe_Sim.h"
#include <benchmark/benchmark.h>

#include "bench/Gen_Prj.h"
#include "codewin/Mod_Sub.h"
#include "platform/vbe/Vbe.h"

namespace {

// A procedure of 5,000 lines: nested If, For, Select Case and With blocks, comments and
// continuations, none of them indented.
std::vector<std::wstring> Flat_Module() {
    std::vector<std::wstring> v{L"Option Explicit", L"Public Sub Big(ByVal n As Long)",
                                L"Dim i As Long, s As String"};
    while (v.size() < 4990) {
        const std::wstring k = std::to_wstring(v.size());
        for (const wchar_t* l :
             {L"' step", L"If n > 0 Then", L"For i = 1 To n", L"Select Case i", L"Case 1",
              L"s = s & \"a\" ' trailing", L"Case Else", L"With ThisWorkbook", L".Save", L"End With",
              L"End Select", L"Next", L"Else", L"s = Foo(1, _", L"        2)", L"End If"})
            v.push_back(std::wstring(l) + (l[0] == L's' && l[1] == L' ' ? L" & \"" + k + L"\"" : L""));
    }
    v.push_back(L"End Sub");
    return v;
}

void BM_Rev_Indent_5000_Lines(benchmark::State& state) {
    qb::Project prj;
    auto cm = prj.Big();
    const auto flat = Flat_Module();
    auto pane = cm->CodePane();
    pane->Show();
    for (auto _ : state) {
        state.PauseTiming();
        vbe::sim::Load_Code(*cm, flat, {});
        pane->SetSelection(3, 1, 3, 1);
        state.ResumeTiming();
        Mod_Sub::Rev_Indent();
    }
    if (cm->Line(4) != L"    ' step") state.SkipWithError("the procedure was not re-indented");
    state.counters["lines"] = cm->CountOfLines();
}
BENCHMARK(BM_Rev_Indent_5000_Lines)->Unit(benchmark::kMillisecond);

void BM_Rev_Idt_Txt_5000_Lines(benchmark::State& state) {
    qb::Project prj;
    auto flat = Flat_Module();
    std::vector<std::wstring> body(flat.begin() + 2, flat.end() - 1);
    size_t size = 0;
    for (auto _ : state) size = Mod_Sub::Rev_Idt_Txt(body, 0).size();
    state.counters["chars"] = static_cast<double>(size);
}
BENCHMARK(BM_Rev_Idt_Txt_5000_Lines)->Unit(benchmark::kMillisecond);

}  // namespace
