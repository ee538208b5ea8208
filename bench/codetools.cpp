// Showing a 2,000-line entry of the disabled-code store, as a click on its row does: the marker found
// in its module, the display re-indentation and the coloured code view.
#include <benchmark/benchmark.h>

#include "addin/Addin_Start.h"
#include "bench/Gen_Prj.h"
#include "bench/Gen_Real.h"
#include "codetools/Frm_Export.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Rich_Text_Box.h"

namespace {

// The marker carries the key C0001, the same as the header line of the stored entry, and stands
// four spaces deep inside Kept.
std::vector<qb::Real_Mdl> Bcd_Module() {
    std::vector<std::wstring> v{L"Option Explicit", L"", L"Public Sub Kept()", L"    Dim n As Long"};
    v.push_back(L"    " + Frm_Export_Sto::Mrk_Lin(0, L"C0001"));
    v.push_back(L"End Sub");
    return {{L"Module1", vbe::vbext_ct_StdModule, v, {}}};
}

void BM_Show_Entry_2000_Lines(benchmark::State& state) {
    // The project is given a pointer to this list; declared first, the list is destroyed after the
    // project.
    const auto mods = Bcd_Module();
    qb::Project prj(&mods);
    Mod_Main::Set_Scr_TPP();
    Mod_Main::MMn_TxtLinHt = 240;
    Addin::Lnk_Lyr();
    auto& s = Mod_Main::ExpCol;
    s.Clear();
    // Key, module and procedure in the header match the generated module.
    s.Add(L"%%EH C0001|2026/01/05|09:00:00|Module1|Kept|VBAProject");
    const wchar_t* body[] = {L"            If n > 0 Then ' count down", L"                n = n - 1",
                             L"                Call Kept", L"            Else", L"                Debug.Print \"done\"",
                             L"            End If", L"", L"            For n = 1 To 10: Next n"};
    // The header already counts as one, so the loop adds 2,000 body lines, the eight samples 250
    // times over.
    for (int i = 0; s.Count() < 2001; ++i) s.Add(body[i % 8]);
    prj.Big()->CodePane()->Show();
    Mod_Ref::Get_Pgm_Inf(false);
    auto& frm = forms::Instance<Frm_Export>();
    forms::Load(frm);
    frm.Get_Inform({});
    // One header in the store must give one row, and that row is then clicked in every pass.
    if (frm.FLv_Title->ListItems().Count() != 1) state.SkipWithError("the entry is not listed");
    forms::ListItem& row = frm.FLv_Title->ListItems().Item(1);
    for (auto _ : state) frm.FLv_Title->Click_Item(row);
    const long lines = static_cast<long>(vb::Split(frm.FRt_Code->Text(), L"\r\n").size());
    if (lines < 2000) state.SkipWithError("the entry was not shown whole");
    state.counters["view lines"] = static_cast<double>(lines);
    forms::Unload(frm);
    // The store is shared state outside this function, so it is emptied here as it was at the
    // start, and the entry does not stay behind for later code.
    s.Clear();
}
BENCHMARK(BM_Show_Entry_2000_Lines)->Unit(benchmark::kMillisecond);

}  // namespace
