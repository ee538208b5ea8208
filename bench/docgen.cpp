// The document generation window on the generated project of 300 modules: a refresh after the caret
// moved to another module, with the word processor running, the default format-definition document
// open and its format table read (the object list and the kind combo built again, the declarations
// part of the new module scanned).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "addin/Addin_Start.h"
#include "bench/Gen_Prj.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Wrd.h"
#include "docgen/Frm_Report.h"
#include "platform/forms/List_Box.h"
#include "platform/forms/List_View.h"
#include "platform/office/Word_Sim.h"
#include "platform/win32/Win_Sim.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_File.h"
#include "toolwin/Mod_Form_Tol.h"

namespace {

void BM_Refresh_After_A_Module_Change(benchmark::State& state) {
    qb::Project prj;
    Mod_Main::Set_Scr_TPP();
    Mod_Main::Set_Min_Frm();
    Addin::Lnk_Lyr();
    office::word::sim::Install();
    const auto exe = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::wstring doc = L"C:\\std.doc";
    std::filesystem::copy_file(exe / "標準書式.doc", std::filesystem::path(vb::Native_Path(doc)),
                               std::filesystem::copy_options::overwrite_existing);
    Mod_SysInf::SysInfB.TplFL = doc;
    Mod_Ref::Get_Pgm_Inf(false);
    auto caret = [&](int module) {
        auto pane = prj.Big()->VBE()->ActiveVBProject()->VBComponents()->Item(L"Module" + std::to_wstring(module))->CodeModule()->CodePane();
        pane->Show();
        pane->Set_Char_Selection({5, 1, 5, 1});
    };
    caret(1);
    Mod_Form::Set_Dva_Frm(Frm_Report::Form_Name, false);
    auto& f = static_cast<Frm_Report&>(forms::Instance(Frm_Report::Form_Name));
    if (!Mod_Main::MMn_TplDoc || !Mod_Main::MMn_FmtCol) state.SkipWithError("no format-definition document open");
    int module = 1;
    for (auto _ : state) {
        module = module == 1 ? 2 : 1;
        caret(module);
        win32::sim::Set_Foreground(f.hWnd());
        f.Get_Inform({});
    }
    if (f.MRp_MdlNm != L"Module" + std::to_wstring(module) || f.FCx_RepKb->ListCount() < 3)
        state.SkipWithError("the window does not show the caret's module");
    state.counters["kinds"] = static_cast<double>(f.FCx_RepKb->ListCount());
    forms::Unload(f);
    for (office::word::Application& a : office::word::sim::Running())
        vb::On_Error_Resume([&] { office::word::sim::End_Instance(a); });
}
BENCHMARK(BM_Refresh_After_A_Module_Change)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
