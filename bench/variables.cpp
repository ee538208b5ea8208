// The variables window on the generated project of 300 modules and 100,000 lines, the caret in a
// procedure of the 1,000-line module: the normal list built for the whole project (the definition
// table made and every visible definition's row), and one keystroke of the name filter (the
// project-wide table kept, the rows made anew).
#include <benchmark/benchmark.h>

#include "addin/Addin_Start.h"
#include "bench/Gen_Prj.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Val.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Form_Driver.h"
#include "platform/forms/List_View.h"
#include "platform/vbe/Vbe_Sim.h"
#include "toolwin/Mod_Form_Tol.h"
#include "variables/Frm_Value.h"

namespace {

// The window opened as its menu entry opens it, the caret on line 30 of the big module (inside its
// second procedure), all kinds in project scope.
Frm_Value& Open_Value(const qb::Project& prj) {
    Mod_Main::Set_Scr_TPP();
    Mod_Main::Set_Min_Frm();
    Addin::Lnk_Lyr();
    Mod_Ref::Get_Pgm_Inf(false);
    auto pane = prj.Big()->CodePane();
    pane->Show();
    pane->Set_Char_Selection({30, 5, 30, 5});
    Mod_Form::Set_Dva_Frm(Frm_Value::Form_Name, false);
    auto& f = static_cast<Frm_Value&>(forms::Instance(Frm_Value::Form_Name));
    {
        const Mod_Main::Evt_Grd evt;
        f.Ctl<forms::OptionButton>(L"FOp_DspOb", 0).Value(true);
        f.Ctl<forms::OptionButton>(L"FOp_Scope", 2).Value(true);
    }
    return f;
}

void BM_Normal_List_Project_Scope(benchmark::State& state) {
    qb::Project prj;
    Frm_Value& f = Open_Value(prj);
    for (auto _ : state) f.Set_Value(true, false);
    const long rows = f.FLv_Value->ListItems().Count();
    if (Mod_Main::MMn_ValScp != 2 || rows < 300) state.SkipWithError("the list is not the project's");
    state.counters["rows"] = static_cast<double>(rows);
    forms::Unload(f);
}
BENCHMARK(BM_Normal_List_Project_Scope)->Unit(benchmark::kMillisecond);

// "Tota" to "Total" and back: each keystroke filters the whole project's table by name (the 300
// public Total variables).
void BM_Name_Filter_Keystroke(benchmark::State& state) {
    qb::Project prj;
    Frm_Value& f = Open_Value(prj);
    auto& box = f.Ctl<forms::TextBox>(L"FTx_SelCh");
    box.Text(L"Tot");  // the first filtered word makes the project-wide table
    bool longer = true;
    for (auto _ : state) {
        box.Text(longer ? L"Total" : L"Tota");
        longer = !longer;
    }
    const long rows = f.FLv_Value->ListItems().Count();
    if (Mod_Main::MMn_ValMod != 1 || rows < 300) state.SkipWithError("the name filter did not list the project's rows");
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["table"] = static_cast<double>(Mod_Ref::MRf_ValTbl.Count());
    forms::Unload(f);
}
BENCHMARK(BM_Name_Filter_Keystroke)->Unit(benchmark::kMillisecond);

// The big module made 5,000 lines long, a declarations section of continued, commented and plain
// declarations with a Type of 20 members at its end, then one procedure: a click on the Type's row
// reads the module from line 1 to the Type's end for its member list.
void BM_Type_Members_At_The_End_Of_5000_Lines(benchmark::State& state) {
    qb::Project prj;
    std::vector<std::wstring> code = {L"Option Explicit"};
    for (int i = 0; code.size() < 4975; ++i) {
        const std::wstring n = std::to_wstring(i);
        if (i % 10 == 0) code.push_back(L"' 概要：group " + n);
        if (i % 7 == 0) {
            code.push_back(L"Private mPair" + n + L" As Long, _");
            code.push_back(L"    mOther" + n + L" As String");
        } else {
            code.push_back(L"Private mVar" + n + L" As Long ' note " + n);
        }
    }
    code.push_back(L"Public Type BigRec ' the record");
    for (int i = 0; i < 20; ++i) code.push_back(L"    Field" + std::to_wstring(i) + L"(1 To 5) As Long ' member");
    code.push_back(L"End Type");
    code.push_back(L"");
    code.push_back(L"Public Sub Calc()");
    for (int i = 0; i < 30; ++i) code.push_back(L"    mVar1 = mVar1 + " + std::to_wstring(i));
    code.push_back(L"End Sub");
    vbe::sim::Load_Code(*prj.Big(), code, {});
    Frm_Value& f = Open_Value(prj);
    for (auto _ : state) forms::sim::Press(*f.FLv_Value, L"BigRec");
    const long rows = f.FLv_Item->ListItems().Count();
    state.counters["module_lines"] = static_cast<double>(prj.Big()->CountOfLines());
    if (rows != 21) state.SkipWithError("the Type's members are not listed");
    state.counters["rows"] = static_cast<double>(rows);
    forms::Unload(f);
}
BENCHMARK(BM_Type_Members_At_The_End_Of_5000_Lines)->Unit(benchmark::kMillisecond);

}  // namespace
