// The SQL assistant on a generated 2,000-line procedure with 500 SQL statements in 40 nested blocks
// and calls of 20 procedures that build SQL of their own: the text built (the analysis current), and
// that text coloured into the window's rich text.
#include <benchmark/benchmark.h>

#include "addin/Addin_Start.h"
#include "assist/Frm_SQLCp.h"
#include "bench/Gen_Prj.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/vbe/Vbe_Sim.h"
#include "toolwin/Mod_Form_RTx.h"

namespace {

// The module's 62 lines of declarations and Where functions come first, then Big with exactly
// 2,000 lines. Each of its ten blocks nests four deep and adds 4 opening lines, 2 calls, 48 groups
// of three lines and 7 closing lines, 157 in all. The ten blocks therefore hold 480 direct SQL
// statements and 20 calls.
std::vector<std::wstring> Sql_Module() {
    std::vector<std::wstring> v{L"Option Explicit", L"Private strSQL As String, lngK As Long, x As Long"};
    for (int c = 0; c < 20; ++c) {
        v.push_back(L"Function Where" + std::to_wstring(c) + L"(ByVal k As Long) As String");
        // The functions append to the module-level strSQL that Big builds too, so the SQL of a
        // call belongs to the same string.
        v.push_back(L"    strSQL = strSQL & \"WHERE K" + std::to_wstring(c) + L" = \" & lngK & \" AND k = \" & k");
        v.push_back(L"End Function");
    }
    // Remembered so that the filling at the end counts the lines of Big alone.
    const size_t head = v.size();
    v.push_back(L"Public Sub Big(ByVal n As Long, ByVal s As String)");
    v.push_back(L"    Dim i As Long");
    int sql = 0, calls = 0;
    for (int b = 0; b < 10; ++b) {
        const std::wstring k = std::to_wstring(b);
        for (const wchar_t* l : {L"    If n > {k} Then", L"        Select Case i", L"            Case {k}",
                                 L"                If s = \"{k}\" Then"}) {
            std::wstring t = l;
            // Only the first {k} is replaced, which is enough as no template has two; the Select
            // Case line has none and passes unchanged.
            if (const size_t at = t.find(L"{k}"); at != std::wstring::npos) t.replace(at, 3, k);
            v.push_back(t);
        }
        for (int j = 0; j < 50; ++j, ++sql) {
            // True for j = 0 and j = 25, so block b calls Where2b and Where2b+1, and the ten
            // blocks use up all 20 functions once each.
            if (j % 25 == 0 && calls < 20) {
                v.push_back(L"                    strSQL = strSQL & Where" + std::to_wstring(calls++) + L"(i)");
                continue;
            }
            v.push_back(L"                    strSQL = strSQL & \"AND C" + std::to_wstring(j) + L" = \" & i & \" AND N = '\" & s & \"'\"");
            v.push_back(L"                    x = x + 1 ' counts");
            v.push_back(L"                    i = i + " + std::to_wstring(j));
        }
        for (const wchar_t* l : {L"                Else", L"                    x = 0", L"                End If",
                                 L"            Case Else", L"                x = 1", L"        End Select", L"    End If"})
            v.push_back(l);
    }
    while (v.size() - head < 1999) v.push_back(L"    x = x + 2");
    // The filling stops at 1,999 lines, which makes this the 2,000th line of Big.
    v.push_back(L"End Sub");
    return v;
}

// Loads the module and has it analysed before the form is loaded. The destructor's body runs
// before the members are destroyed, so the form is unloaded while the project still exists.
struct Sql_Prj {
    qb::Project prj;
    Frm_SQLCp* f = nullptr;
    Sql_Prj() {
        vbe::sim::Load_Code(*prj.Big(), Sql_Module(), {});
        Mod_Main::Set_Scr_TPP();
        Mod_Main::MMn_TxtLinHt = 240;
        Addin::Lnk_Lyr();
        Mod_Ref::Get_Pgm_Inf(false);
        f = &forms::Instance<Frm_SQLCp>();
        forms::Load(*f);
    }
    ~Sql_Prj() { forms::Unload(*f); }
};

void BM_Sql_Text_Of_2000_Lines(benchmark::State& state) {
    Sql_Prj p;
    std::wstring text;
    for (auto _ : state) text = p.f->Get_Sql_Cod(p.prj.Big_Name(), L"Big");
    const long lines = static_cast<long>(vb::Split(text, L"\r\n").size());
    // Twenty is one entry for each Where function called.
    if (lines < 500 || p.f->SQC_RefSql.Count() != 20) state.SkipWithError("the SQL was not built whole");
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_Sql_Text_Of_2000_Lines)->Unit(benchmark::kMillisecond);

void BM_Sql_Colour_Of_2000_Lines(benchmark::State& state) {
    Sql_Prj p;
    // Built once ahead of the loop, so the timing leaves the text building out.
    const std::wstring text = p.f->Get_Sql_Cod(p.prj.Big_Name(), L"Big");
    forms::RichTextBox& box = *p.f->FRt_SQLCd;
    for (auto _ : state) {
        // The plain text is set again in every pass, so each one colours the same input; the
        // setting is part of the measured time.
        box.Text(text + L"\r\n");
        Mod_Form::Int_RTx_Inf();
        p.f->Set_KWd_SQL(box);
    }
    state.counters["rtf chars"] = static_cast<double>(box.TextRTF().size());
}
BENCHMARK(BM_Sql_Colour_Of_2000_Lines)->Unit(benchmark::kMillisecond);

}  // namespace
