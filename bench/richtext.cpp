// Colouring 10,000 code lines (Japanese names, comments, keywords, control statements, highlight
// words) and building the whole rich-text document, as the reference chart's detail pane does.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "runtime/Vb_State.h"
#include "toolwin/Mod_Form_KWd.h"
#include "toolwin/Mod_Form_RTx.h"

namespace {

// Repeats the 11-line block, numbering each pass, until at least n lines exist, then cuts the
// surplus, since the outer loop tests the size only between passes. For n = 10000, 909 passes give
// 9,999 lines, so a 910th runs and only its opening Function line is kept.
std::vector<std::wstring> Lines(int n) {
    const wchar_t* body[] = {
        L"Public Function 集計_{n}(ByVal 行 As Long) As Long ' 合計を返す",
        L"    Dim i As Long, 値 As String",
        L"    On Error GoTo ErrHandler",
        L"    For i = 1 To 行",
        L"        If 値 = \"{x}\" Then Exit For",
        L"        値 = 値 & Chr$(i) ' ループ\\本体",
        L"    Next i",
        L"    With Application: .StatusBar = 値: End With",
        L"",
        L"    集計_{n} = Len(値)",
        L"End Function",
    };
    std::vector<std::wstring> v;
    for (int i = 0; static_cast<int>(v.size()) < n; ++i)
        for (const wchar_t* l : body) {
            std::wstring s = l;
            size_t p = s.find(L"{n}");
            while (p != std::wstring::npos) {
                // The digits put in can't form a new marker, so searching again from the start of
                // the line ends. The 3 is the marker's length.
                s.replace(p, 3, std::to_wstring(i));
                p = s.find(L"{n}");
            }
            v.push_back(s);
        }
    v.resize(static_cast<size_t>(n));
    return v;
}

void BM_Colour_And_Build_10000_Lines(benchmark::State& state) {
    // The reset comes before the line height and the keywords are set, so it can't undo them.
    vb::Reset_All_State();
    Mod_SysInf::Int_SysInf(0);
    Mod_Main::MMn_TxtLinHt = 240;
    for (const wchar_t* k : {L"Public", L"Function", L"ByVal", L"As", L"Long", L"Dim", L"String", L"End",
                             L"Len", L"Chr$", L"GoTo", L"Error"})
        Mod_Main::MMn_KWdDic[1].Add(k, k);
    // Generated before the loop, so the timing covers no string building of the input.
    const auto lines = Lines(10000);
    size_t size = 0;
    for (auto _ : state) {
        Mod_Form::Int_RTx_Inf();
        for (const auto& l : lines) Mod_Form::Set_KWd_Lin(L"Frm_Chart", l, L"集計_1\t値");
        // Buf takes the text first and Add_RTx_Hed runs after it; the size is read last, so the
        // counter reflects both steps.
        Mod_Form::RTx_Inf.Buf = Mod_Form::Get_RTx_Txt();
        Mod_Form::Add_RTx_Hed();
        size = Mod_Form::RTx_Inf.Buf.size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["rtf_chars"] = static_cast<double>(size);
}
BENCHMARK(BM_Colour_And_Build_10000_Lines)->Unit(benchmark::kMillisecond);

}  // namespace
