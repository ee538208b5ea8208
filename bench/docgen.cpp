// The document generation window on the generated project of 300 modules: a refresh after the caret
// moved to another module, with the word processor running, the default format-definition document
// open and its format table read (the object list and the kind combo built again, the declarations
// part of the new module scanned); the module list of the project at 16 rows a page, and the
// procedure sheet of a procedure with 30 arguments, 50 local declarations and 40 callees, each into a
// new document.
// Target, per 100,000 lines (about 290 modules): the module list <= 117 M instructions (23 ms),
// growing with the document's length, not its square.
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
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Range_Control.h"
#include "platform/vbe/Code_Module.h"
#include "platform/vbe/Vbe_Sim.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Sim.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_File.h"
#include "toolwin/Mod_Form_Tol.h"

namespace {

// The add-in linked, the word processor installed and the default format-definition document named
// by the settings (in a folder: a document in a drive's root reads back another full name).
void Bm_Setup() {
    Mod_Main::Set_Scr_TPP();
    Mod_Main::Set_Min_Frm();
    Addin::Lnk_Lyr();
    office::word::sim::Install();
    const auto exe = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::wstring doc = L"C:\\Docs\\std.doc";
    std::filesystem::create_directories(std::filesystem::path(vb::Native_Path(L"C:\\Docs")));
    std::filesystem::copy_file(exe / "標準書式.doc", std::filesystem::path(vb::Native_Path(doc)),
                               std::filesystem::copy_options::overwrite_existing);
    Mod_SysInf::SysInfB.TplFL = doc;
}

void BM_Refresh_After_A_Module_Change(benchmark::State& state) {
    qb::Project prj;
    Bm_Setup();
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

// The procedure the sheet is made of, and its 40 callees, in place of Module1's code.
std::vector<std::wstring> Spec_Module() {
    std::vector<std::wstring> v{L"Option Explicit", L""};
    std::wstring args;
    for (int i = 1; i <= 30; ++i) {
        v.push_back(L"' a" + std::to_wstring(i) + L" argument number " + std::to_wstring(i));
        args += (i > 1 ? L", " : L"") + std::wstring(i % 2 ? L"ByVal " : L"Optional ") + L"a" + std::to_wstring(i) + L" As Long" +
                (i % 2 ? L"" : L" = 1");
    }
    v.push_back(L"' ⇒ the sum");
    v.push_back(L"Public Function Big(" + args + L") As Long");
    for (int i = 1; i <= 25; ++i) v.push_back(L"    Dim v" + std::to_wstring(i) + L" As Long ' variable");
    for (int i = 1; i <= 25; ++i) v.push_back(L"    Const c" + std::to_wstring(i) + L" As Long = " + std::to_wstring(i));
    for (int i = 1; i <= 40; ++i) v.push_back(L"    Call Callee" + std::to_wstring(i));
    v.push_back(L"End Function");
    for (int i = 1; i <= 40; ++i) {
        v.push_back(L"");
        v.push_back(L"Public Sub Callee" + std::to_wstring(i) + L"()");
        v.push_back(L"End Sub");
    }
    return v;
}

// One report of the kind at the caret's module and member, into a new document each time.
void Bm_Report(benchmark::State& state, long kind, int line, long rows) {
    qb::Project prj;
    Bm_Setup();
    auto comps = Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents();
    if (kind == 21) vbe::sim::Load_Code(*comps->Item(L"Module1")->CodeModule(), Spec_Module(), {});
    Mod_Ref::Get_Pgm_Inf(false);
    auto pane = comps->Item(L"Module1")->CodeModule()->CodePane();
    pane->Show();
    pane->Set_Char_Selection({line, 1, line, 1});
    Mod_Form::Set_Dva_Frm(Frm_Report::Form_Name, false);
    auto& f = static_cast<Frm_Report&>(forms::Instance(Frm_Report::Form_Name));
    if (!Mod_Main::MMn_TplDoc) state.SkipWithError("no format-definition document open");
    for (long i = 0; i < f.FCx_RepKb->ListCount(); ++i)
        if (f.FCx_RepKb->ItemData(i) == kind) f.FCx_RepKb->ListIndex(i);
    if (f.MRp_KndNo != kind) state.SkipWithError("the kind is not offered");
    f.Ctl<forms::CheckBox>(L"FCk_CPage").Value(rows > 0 ? 1 : 0);
    f.Ctl<forms::TextBox>(L"FTx_CPage").Text(std::to_wstring(rows));
    for (const wchar_t* n : {L"FCk_ArgLs", L"FCk_RtVLs", L"FCk_ValLs", L"FCk_CnsLs", L"FCk_RefLs"})
        f.Ctl<forms::CheckBox>(n).Value(1);
    long paras = 0;
    for (auto _ : state) {
        win32::sim::Answer_Message_Box(win32::IDNO);
        f.FBt_Report_Click();
        state.PauseTiming();
        office::word::Document d = Mod_Main::MMn_WrdApp.ActiveDocument();
        paras = d.Range().End();
        d.Close(office::word::wdDoNotSaveChanges);
        state.ResumeTiming();
    }
    if (paras < 100) state.SkipWithError("nothing was written");
    state.counters["chars"] = static_cast<double>(paras);
    forms::Unload(f);
    for (office::word::Application& a : office::word::sim::Running())
        vb::On_Error_Resume([&] { office::word::sim::End_Instance(a); });
}

void BM_Module_List_Of_300_Modules(benchmark::State& state) { Bm_Report(state, 1, 5, 16); }
BENCHMARK(BM_Module_List_Of_300_Modules)->Unit(benchmark::kMillisecond);

void BM_Sheet_Of_A_Large_Procedure(benchmark::State& state) { Bm_Report(state, 21, 34, 0); }
BENCHMARK(BM_Sheet_Of_A_Large_Procedure)->Unit(benchmark::kMillisecond);

}  // namespace
