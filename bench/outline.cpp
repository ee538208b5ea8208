// The outline of one generated 5,000-line procedure with every statement shown: the scan, the
// classifier, the outline lines and the coloured rich text, as one display run of the window.
#include <benchmark/benchmark.h>

#include "addin/Addin_Start.h"
#include "bench/Gen_Prj.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Ctl.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "outline/Frm_Control.h"
#include "platform/forms/List_Box.h"
#include "platform/vbe/Vbe_Sim.h"

namespace {

// Nested blocks, calls of the module's functions, comments and continuations, indented by level.
std::vector<std::wstring> Otl_Module() {
    std::vector<std::wstring> v{L"Option Explicit", L"", L"' 説明：the big one", L"Public Sub Big(ByVal n As Long)",
                                L"    Dim i As Long, s As String"};
    while (v.size() < 4990) {
        const std::wstring k = std::to_wstring(v.size());
        for (const wchar_t* l :
             {L"    ' step", L"    If n > 0 Then", L"        For i = 1 To n", L"            Select Case i",
              L"                Case 1", L"                    s = s & Calc300_0(i) ' trailing",
              L"                Case Else", L"                    Call Calc300_1(i, _", L"                        2)",
              L"            End Select", L"        Next", L"    Else", L"", L"        s = \"k\" & s", L"    End If"})
            v.push_back(l);
    }
    v.push_back(L"End Sub");
    // The generated module follows the big procedure. Its Option Explicit becomes a blank line
    // because the statement already stands at the top and may not come after a procedure.
    for (const std::wstring& l : qb::Gen_Module(300, 100)) v.push_back(l == L"Option Explicit" ? L"" : l);
    return v;
}

void BM_Outline_5000_Lines(benchmark::State& state) {
    qb::Project prj;
    auto cm = prj.Big();
    // The code must be replaced before Get_Pgm_Inf below, so that the analysis sees the big
    // procedure.
    vbe::sim::Load_Code(*cm, Otl_Module(), {});
    Mod_Main::Set_Scr_TPP();
    Mod_Main::MMn_TxtLinHt = 240;
    Mod_SysInf::SysInfA.DspSt = 3;  // every statement
    Addin::Lnk_Lyr();
    Mod_Ref::Get_Pgm_Inf(false);
    auto& frm = forms::Instance<Outline::Frm_Control>();
    forms::Load(frm);
    auto& req = Mod_Main::Ctl_Dsp_Req;
    long lines = 0;
    for (auto _ : state) {
        // The request lives in shared state and is filled anew for each pass, so no pass depends
        // on what the one before left there.
        req.Req_Flg = true;
        req.Req_Mdl = prj.Big_Name();
        req.Req_Mem = L"Big";
        frm.Dsp_Start_Proc(0);
        lines = frm.Viw_Lst(Mod_Main::Ctl_Viw_Inf.Cur).ListCount();
    }
    // Lowered so that no request stays pending in the shared state after the benchmark.
    req.Req_Flg = false;
    if (lines < 4900) state.SkipWithError("the procedure was not outlined whole");
    state.counters["outline lines"] = static_cast<double>(lines);
    state.counters["rtf chars"] = static_cast<double>(Mod_Main::Ctl_Viw_Inf.Now().RTx.size());
    forms::Unload(frm);
}
BENCHMARK(BM_Outline_5000_Lines)->Unit(benchmark::kMillisecond);

}  // namespace
