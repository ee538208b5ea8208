// The snippet window on a generated index of 5,000 snippets in 200 folders: opened (loaded, the
// options and the index checked, the history read, the tree built and placed, shown) and closed; and
// a snippet inserted around a selection of a 5,000-line module, the window closing after it.
#include <benchmark/benchmark.h>

#include "addin/Addin_Start.h"
#include "assist/Frm_Snippet.h"
#include "bench/Gen_Prj.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "platform/forms/Tree_View.h"
#include "platform/vbe/Vbe_Sim.h"
#include "runtime/Vb_File.h"

namespace {

std::wstring Gen_Win_Index() {
    std::wstring text;
    for (int i = 0; i < 5000; ++i) {
        const int f = i % 200;
        // The first ten folder numbers collapse into the root, which puts 10 x 25 = 250 snippets
        // directly under Snippets. The other 190 spread over 分類0 to 分類9, as f = 10 gives 0 and f =
        // 199 gives 9.
        std::wstring fdr = f < 10 ? L"Snippets" : L"Snippets\\分類" + std::to_wstring(f / 20) + L"\\Folder" + std::to_wstring(f);
        std::wstring code;
        while (code.size() < 900) code += L"    Dim 値" + std::to_wstring(i) + L" As Long ' 取得|~n~n|    x = <@?ID:1>|~n~n|";
        text += fdr + L"|~f~f|K" + std::to_wstring(i) + L"|~f~f|スニペット " + std::to_wstring(i) + L" の表題|~f~f|説明 " +
                std::to_wstring(i) + L"|~f~f|If <@?ID:1> Then|~n~n|<@INSERT OUTSIDE>|~n~n|End If|~n~n|" + code + L"|~f~f|<@?ID:1>\r\n";
    }
    return text;
}

// The fixture both benchmarks start from. The code is loaded before the analysis runs over it, and
// the index and history files are written before a window is opened. The lines are kept in a
// member because the insert benchmark loads them again for every pass.
struct Snp_Prj {
    qb::Project prj;
    std::vector<std::wstring> code{L"Option Explicit"};
    Snp_Prj() {
        // One opening line plus 100 procedures of 50 lines each (Sub, 48 statements, End Sub)
        // makes 5,001 lines.
        for (int p = 0; p < 100; ++p) {
            code.push_back(L"Sub P" + std::to_wstring(p) + L"()");
            for (int j = 0; j < 48; ++j) code.push_back(L"    x = x + " + std::to_wstring(j));
            code.push_back(L"End Sub");
        }
        vbe::sim::Load_Code(*prj.Big(), code, {});
        Mod_Main::Set_Scr_TPP();
        Mod_Main::MMn_TxtLinHt = 240;
        Addin::Lnk_Lyr();
        Mod_Ref::Get_Pgm_Inf(false);
        Mod_Main::MMn_DatFdr = L"C:\\Data";
        vb::Fso::CreateFolder(L"C:\\Data");
        vb::Fso::CreateFolder(L"C:\\Snippets");
        vb::Write_Ansi(L"C:\\Snippets\\SnippetInfo.txt", Gen_Win_Index());
        // The row's third field is the folder the index was just written to.
        vb::Write_Ansi(L"C:\\Data\\VQ-Snp.txt", L"山田\t売上システム\tC:\\Snippets\t1\r\n");
        auto pane = prj.Big()->CodePane();
        pane->Show();
        Caret();
    }
    void Caret() { prj.Big()->CodePane()->SetSelection(2500, 1, 2503, 1); }
};

void BM_Snippet_Window_Open_5000(benchmark::State& state) {
    Snp_Prj p;
    Mod_Main::MMn_SnpMod = L"S";
    Frm_Snippet& f = forms::Instance<Frm_Snippet>();
    long nodes = 0;
    for (auto _ : state) {
        // Shown modeless, the call returns at once and the loop can go on to count and unload.
        f.Show(forms::vbModeless);
        // The count has to be read before the unload; a window that did not stay loaded counts as
        // 0 and so fails the check below.
        nodes = f.Loaded() ? f.FTv_List->Nodes().Count() : 0;
        forms::Unload(f);
    }
    // 250 snippets lying directly in the root and its 10 subfolders make 260.
    if (nodes != 260) state.SkipWithError("the root folder was not shown whole");
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_Snippet_Window_Open_5000)->Unit(benchmark::kMillisecond);

void BM_Snippet_Insert_5000_Lines(benchmark::State& state) {
    Snp_Prj p;
    Mod_Main::MMn_SnpMod = L"S";
    Frm_Snippet& f = forms::Instance<Frm_Snippet>();
    for (auto _ : state) {
        state.PauseTiming();
        // Without the reload each pass would insert into a module already grown by the passes
        // before it. The selection and the window are set up again as well, all outside the
        // timing, so that only the insertion is measured.
        vbe::sim::Load_Code(*p.prj.Big(), p.code, {});  // 5,001 lines each time
        p.Caret();
        f.Show(forms::vbModeless);
        state.ResumeTiming();
        f.Ins_Code();
    }
    if (p.prj.Big()->CountOfLines() <= 5001) state.SkipWithError("nothing was inserted");
    state.counters["lines"] = static_cast<double>(p.prj.Big()->CountOfLines());
}
BENCHMARK(BM_Snippet_Insert_5000_Lines)->Unit(benchmark::kMillisecond);

}  // namespace
