// The reference chart on the generated project of 300 modules and 100,000 lines, with a utility
// called from 3,000 procedures, a driver calling those 3,000 (the most-calling procedure; the utility
// is the most-called), a chain of 60 procedures (deeper than the 41 levels a walk holds), a cycle, and
// a procedure whose callee tree without compact display passes 20,000 nodes. Each build is what the
// user waits for after pressing a button of the chart.
#include <benchmark/benchmark.h>

#include "bench/Gen_Prj.h"
#include "chart/Frm_Chart.h"
#include "chart/Mod_Chart.h"
#include "chart/Mod_Chart_Lnk.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "platform/forms/Form.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/win32/Win_Dlg.h"
#include "toolwin/Mod_Form_Tol.h"

namespace {

using qb::Project;

constexpr int Util_Callers = 3000;

void Add_Module(const std::wstring& name, const std::vector<std::wstring>& lines) {
    auto prj = Mod_Main::MMn_VBE->ActiveVBProject();
    auto comp = vbe::sim::Add_Named(*prj->VBComponents(), vbe::vbext_ct_StdModule, name);
    vbe::sim::Load_Code(*comp->CodeModule(), lines, {});
}

// The extra modules: ChtUtil (Util, the chain, the cycle, the drivers) and ChtCal1.. (the callers).
void Add_Chart_Code() {
    std::vector<std::wstring> u = {L"Option Explicit", L"Public Sub Util()", L"End Sub", L"Public Sub Driver()"};
    for (int i = 0; i < Util_Callers; ++i) u.push_back(L"    Cal" + std::to_wstring(i));
    u.push_back(L"End Sub");
    for (const wchar_t* d : {L"DrvA", L"DrvB", L"DrvC", L"DrvD"}) {
        u.push_back(std::wstring(L"Public Sub ") + d + L"()");
        u.push_back(L"    Driver");
        u.push_back(L"End Sub");
    }
    u.push_back(L"Public Sub Mega()");
    for (const wchar_t* d : {L"DrvA", L"DrvB", L"DrvC", L"DrvD"}) u.push_back(std::wstring(L"    ") + d);
    u.push_back(L"End Sub");
    for (int i = 0; i < 60; ++i) {
        u.push_back(L"Public Sub Chain" + std::to_wstring(i) + L"()");
        if (i < 59) u.push_back(L"    Chain" + std::to_wstring(i + 1));
        u.push_back(L"End Sub");
    }
    u.insert(u.end(), {L"Public Sub CycA()", L"    CycB", L"End Sub", L"Public Sub CycB()", L"    CycA", L"End Sub"});
    Add_Module(L"ChtUtil", u);
    for (int m = 0; m < Util_Callers / 100; ++m) {
        std::vector<std::wstring> c = {L"Option Explicit"};
        for (int i = m * 100; i < (m + 1) * 100; ++i) {
            c.push_back(L"Public Sub Cal" + std::to_wstring(i) + L"()");
            c.push_back(L"    Util");
            c.push_back(L"End Sub");
        }
        Add_Module(L"ChtCal" + std::to_wstring(m), c);
    }
}

// The chart, open on the generated project with the caret in `proc` of ChtUtil.
class Chart_Env {
public:
    Chart_Env() {
        Add_Chart_Code();
        Mod_Main::Set_Scr_TPP();
        Mod_Main::Set_Min_Frm();
        Mod_Ref::Get_Pgm_Inf(false);
        Mod_Chart::Lnk_Crt_Frm();
    }
    Mod_Chart::Frm_Chart& Open(const std::wstring& proc) {
        auto cm = Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents()->Item(L"ChtUtil")->CodeModule();
        long line = 0;
        for (long l = 1; l <= cm->CountOfLines() && line == 0; ++l)
            if (cm->Line(l) == L"Public Sub " + proc + L"()") line = l + 1;
        auto pane = cm->CodePane();
        pane->Show();
        pane->Set_Char_Selection({line, 1, line, 1});
        Mod_Form::Set_Dva_Frm(L"Frm_Chart", false);
        return static_cast<Mod_Chart::Frm_Chart&>(forms::Instance(L"Frm_Chart"));
    }
};

void Build(benchmark::State& state, const wchar_t* proc, const wchar_t* button, long compact, long min_nodes) {
    Project prj;
    Chart_Env env;
    Mod_Chart::MMn_CrtCmp = compact;
    win32::sim::Answer_Message_Box(win32::IDOK);  // the first refresh charts the caret's procedure too
    auto& chart = env.Open(proc);
    for (auto _ : state) {
        state.PauseTiming();
        win32::sim::Answer_Message_Box(win32::IDOK);  // a walk that stops says so
        state.ResumeTiming();
        forms::CallByName(chart, button);
    }
    const long nodes = chart.Tree().Nodes().Count();
    if (nodes < min_nodes) state.SkipWithError("the tree is smaller than expected");
    state.counters["nodes"] = static_cast<double>(nodes);
}

void BM_Callees_Of_The_Most_Calling(benchmark::State& s) { Build(s, L"Driver", L"FBt_Normal_Click", 1, 3000); }
void BM_Callees_Of_The_Most_Calling_Full(benchmark::State& s) { Build(s, L"Driver", L"FBt_Normal_Click", 0, 6000); }
void BM_Callers_Of_The_Most_Called(benchmark::State& s) { Build(s, L"Util", L"FBt_Reverce_Click", 1, 3000); }
void BM_Callers_Of_The_Most_Called_Full(benchmark::State& s) { Build(s, L"Util", L"FBt_Reverce_Click", 0, 6000); }
void BM_Callees_Of_The_Most_Called(benchmark::State& s) { Build(s, L"Util", L"FBt_Normal_Click", 1, 3); }
void BM_Callers_Of_The_Most_Calling(benchmark::State& s) { Build(s, L"Driver", L"FBt_Reverce_Click", 1, 7); }
void BM_Chain_Past_41_Levels(benchmark::State& s) { Build(s, L"Chain0", L"FBt_Normal_Click", 1, 43); }
void BM_Cycle(benchmark::State& s) { Build(s, L"CycA", L"FBt_Normal_Click", 1, 4); }
void BM_Stop_At_20000_Nodes(benchmark::State& s) { Build(s, L"Mega", L"FBt_Normal_Click", 0, 20002); }

BENCHMARK(BM_Callees_Of_The_Most_Calling)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Callees_Of_The_Most_Calling_Full)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Callers_Of_The_Most_Called)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Callers_Of_The_Most_Called_Full)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Callees_Of_The_Most_Called)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Callers_Of_The_Most_Calling)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Chain_Past_41_Levels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cycle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stop_At_20000_Nodes)->Unit(benchmark::kMillisecond);

}  // namespace
