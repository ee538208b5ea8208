// The code comparison: the line-difference component on two 5,000-line module texts that differ in 500
// lines (changed, inserted and removed in runs), as one module waits for it; a snapshot of the generated
// project (300 modules, 100,000 lines) saved and its module list built; every module compared after
// 1,000 lines changed in 50 modules, into the difference records the view is drawn from, and the same
// through the comparison window as its module list's " すべてのモジュール" does it: compared, sorted and
// drawn into the code view.
// Target, per 100,000 lines (about 290 modules): a snapshot <= 117 M instructions (23 ms) and <= 0.08 s
// of system time: one listing of the folder and one sync for the batch.
#include <benchmark/benchmark.h>

#include <string>

#include "addin/Addin_Start.h"
#include "bench/Gen_Prj.h"
#include "codetools/Frm_Diff.h"
#include "codetools/Frm_Diff_Lin.h"
#include "codetools/Frm_Diff_Snp.h"
#include "core/Mod_Main_Tol.h"
#include "platform/com/Com_Obj.h"
#include "platform/diff/DiffEngine.h"
#include "platform/forms/List_Box.h"
#include "platform/forms/Form.h"
#include "platform/forms/Rich_Text_Box.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_Form_Tol.h"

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

void BM_Save_Snapshot_And_List_Modules(benchmark::State& state) {
    qb::Project prj;
    vb::Fso::CreateFolder(L"C:\\Snap");
    long listed = 0;
    for (auto _ : state) {
        Frm_Diff_Snp::Sav_Snp(L"C:\\Snap", {});
        listed = static_cast<long>(Frm_Diff_Snp::Get_Snp_Lst(L"C:\\Snap", {}).Names.size());
    }
    state.counters["listed"] = static_cast<double>(listed);
}
BENCHMARK(BM_Save_Snapshot_And_List_Modules)->Unit(benchmark::kMillisecond);

// A snapshot in C:\\Snap, then every tenth line from 10 to 200 of Module1 to Module50 changed.
void Snap_And_Change() {
    vb::Fso::CreateFolder(L"C:\\Snap");
    Frm_Diff_Snp::Sav_Snp(L"C:\\Snap", {});
    auto comps = Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents();
    for (int m = 1; m <= 50; ++m) {
        auto cm = comps->Item(L"Module" + std::to_wstring(m))->CodeModule();
        for (long l = 10; l < 10 + 20 * 10; l += 10) cm->ReplaceLine(l, std::wstring(cm->Line(l)) + L" ' 変更");
    }
}

void BM_Compare_50_Modules_1000_Lines_Changed(benchmark::State& state) {
    qb::Project prj;
    Snap_And_Change();
    auto comps = Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents();
    long recs = 0;
    for (auto _ : state) {
        recs = 0;
        for (long i = 1; i <= comps->Count(); ++i) {
            const std::wstring name = comps->Item(i)->Name();
            std::wstring old_txt, new_txt;
            if (!Frm_Diff_Snp::Get_Snp_Pair(L"C:\\Snap", name, old_txt, new_txt)) continue;
            auto eng = com::Create_Instance(diff::k_DiffEngine_Clsid).As<diff::DiffEngine>();
            const diff::Str_Grid r = eng->Get_Dif_Lin(old_txt, new_txt, true, 1, 1, 1, L"Dummy", L"Dummy");
            std::vector<Frm_Diff_Lin::Eng_Row> rows;
            for (long k = 1; k <= r.UBound(2); ++k) rows.push_back({r(0, k), r(1, k), r(2, k), r(3, k), r(4, k)});
            Frm_Diff_Lin::Old_Scn cur(new_txt);
            recs += static_cast<long>(
                Frm_Diff_Lin::Dif_Mdl_Rec(name, old_txt, rows, [&](long n) { return cur.Prc_Of(n); }, 0).size());
        }
    }
    state.counters["records"] = static_cast<double>(recs);
}
BENCHMARK(BM_Compare_50_Modules_1000_Lines_Changed)->Unit(benchmark::kMillisecond);

void BM_Compare_50_Modules_And_Show_All(benchmark::State& state) {
    qb::Project prj;
    Mod_Main::Set_Scr_TPP();
    Mod_Main::Set_Min_Frm();
    Addin::Lnk_Lyr();
    Snap_And_Change();
    Mod_Ref::Get_Pgm_Inf(false);
    prj.Big()->CodePane()->Show();
    Mod_Main::MMn_DifFdr = L"C:\\Snap";
    Mod_Form::Set_Dva_Frm(Frm_Diff::Form_Name, false);
    auto& f = static_cast<Frm_Diff&>(forms::Instance(Frm_Diff::Form_Name));
    f.Get_Inform({});  // the first activation lists the modules
    const auto all = [&] {
        for (long i = 0; i < f.FCx_MdlNm->ListCount(); ++i)
            if (f.FCx_MdlNm->ItemData(i) == -1) return i;
        return -1L;
    };
    if (all() < 0) state.SkipWithError("the module list offers no comparison of all modules");
    f.FCx_MdlNm->ListIndex(all());  // the prompt row goes with the first choice
    for (auto _ : state) f.FCx_MdlNm->ListIndex(all());
    const long recs = static_cast<long>(f.Records().size());
    const long lines = static_cast<long>(vb::Split(f.FRt_Code->Text(), L"\r\n").size());
    if (recs < 1000 || lines < 1000) state.SkipWithError("the changed lines were not all shown");
    state.counters["records"] = static_cast<double>(recs);
    state.counters["view lines"] = static_cast<double>(lines);
    state.counters["rtf chars"] = static_cast<double>(f.Rtf().size());
    forms::Unload(f);
}
BENCHMARK(BM_Compare_50_Modules_And_Show_All)->Unit(benchmark::kMillisecond);

}  // namespace
