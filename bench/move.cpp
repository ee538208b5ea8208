// The change history window on the generated project of 300 modules and 100,000 lines: a name search
// over every member record, and the history list of 1,000 entries rebuilt.
#include <benchmark/benchmark.h>

#include "addin/Addin_Start.h"
#include "analysis/Mod_Ref.h"
#include "bench/Gen_Prj.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Mov.h"
#include "core/Mod_Main_Tol.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Form.h"
#include "platform/win32/Win_Sim.h"
#include "structure/Frm_Move.h"
#include "toolwin/Mod_Form_Tol.h"

namespace {

using qb::Project;

// The window opened as the menu opens it (which analyses the project), the caret in the big module.
Frm_Move& Open_Move(Project& prj) {
    static const bool linked = (Addin::Lnk_Lyr(), true);
    (void)linked;
    win32::sim::Set_Screen(1600, 1000, {0, 0, 1600, 960});
    Mod_Main::Set_Scr_TPP();
    Mod_Main::Set_Min_Frm();
    auto pane = prj.Big()->CodePane();
    pane->Show();
    pane->Set_Char_Selection({50, 5, 50, 5});
    Mod_Form::Set_Dva_Frm(L"Frm_Move", false);
    return static_cast<Frm_Move&>(forms::Instance(L"Frm_Move"));
}

// The filter text put in the box as the window's own code puts it (its change handler waits).
void Put_Filter(Frm_Move& f, const std::wstring& text) {
    const Mod_Main::Evt_Grd evt;
    f.Flt.Box().Text(text);
}

// Arg 0: a narrow word (the procedures of module 12); 1: a broad one (those of the modules 1, 10 to
// 19 and 100 to 199, a third of the project).
void BM_Name_Search_Over_Every_Member(benchmark::State& state) {
    Project prj;
    Frm_Move& f = Open_Move(prj);
    Mod_Main::MMn_MovMod = L"1";
    Put_Filter(f, state.range(0) ? L"calc1" : L"calc12_");
    for (auto _ : state) f.Set_MovLs();
    state.counters["rows"] = static_cast<double>(f.FLv_Move->ListItems().Count());
    if (f.FLv_Move->ListItems().Count() == 0) state.SkipWithError("the search found nothing");
}

void BM_History_Of_1000_Entries_Rebuilt(benchmark::State& state) {
    Project prj;
    Frm_Move& f = Open_Move(prj);
    auto& his = Mod_Main::Prc_His_Col;
    his.Clear();
    for (const Mod_Ref::Mdl_Ent& e : Mod_Ref::MRf_MdlTbl)
        for (long m = 1; m <= e.Mem.Count() && his.Count() < 1000; ++m) {
            Mod_Ref::Set_Mem_Inf(e.Mem.Item(m));
            const std::wstring key = Mod_Ref::MRf_MdlNam + L"." + Mod_Ref::MRf_MemNam;
            if (!his.Find(key)) his.Add(L"00001" + key, key);
        }
    Mod_Main::MMn_MovMod = L"0";
    Put_Filter(f, L"");
    for (auto _ : state) f.Set_MovLs();
    state.counters["rows"] = static_cast<double>(f.FLv_Move->ListItems().Count());
    if (f.FLv_Move->ListItems().Count() != 1000) state.SkipWithError("the history has not 1,000 rows");
}

BENCHMARK(BM_Name_Search_Over_Every_Member)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_History_Of_1000_Entries_Rebuilt)->Unit(benchmark::kMillisecond);

}  // namespace
