// The analysis on any module text. Input: module M1's code before the edit, NUL, its code after
// it, NUL, the code of a second module M2 that stays as it is (UTF-8). The records after the edit
// and a re-analysis must be exactly those of a full analysis of the edited project.
#include <map>

#include "analysis/Mod_Ref.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "fuzz/Fuzz.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_State.h"
#include "tests/support/addin/Prj_Bld.h"

namespace qf {

void Anl_Fresh() {
    const std::string drive = vb::System_Drive();
    vb::Reset_All_State();
    vb::Set_System_Drive(drive);
    vb::Clock::Reset();
    Mod_SysInf::Int_SysInf(0);
    Mod_Ref::Int_Anl_Res(true);
    for (const wchar_t* kw : {L"Call", L"Dim", L"As", L"Long", L"String", L"Object", L"Sub", L"Function", L"Property",
                              L"Get", L"Let", L"Set", L"New", L"End", L"ByVal", L"ByRef", L"Optional", L"If", L"Then",
                              L"Else", L"For", L"Next", L"Do", L"Loop", L"With", L"Exit", L"Public", L"Private",
                              L"Const", L"Select", L"Case"})
        Mod_Main::MMn_KWdDic[1].Add(kw, L"+");
}

void Anl_Run() {
    Expect_Err([] { Mod_Ref::Get_Pgm_Inf(false); }, {});
}

void Check_Same_Records(const Anl_Records_T& inc, const Anl_Records_T& full, const std::string& when) {
    for (const auto& [k, v] : full) {
        auto it = inc.find(k);
        Check(it != inc.end(), when + "missing after re-analysis: " + Show(k));
        Check(it->second == v, when + "re-analysis differs at " + Show(k) + ":\n" + Show(it->second) + "\n--- full:\n" + Show(v));
    }
    for (const auto& [k, v] : inc) Check(full.count(k) != 0, when + "only after re-analysis: " + Show(k) + " " + Show(v));
}

namespace {

using namespace Mod_Ref;

std::wstring Code(std::string_view bytes) {
    std::wstring t = vb::From_Utf8(bytes), out;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == L'\r' && i + 1 < t.size() && t[i + 1] == L'\n') continue;
        out += t[i] == L'\r' ? L'\n' : t[i];
    }
    return out;
}

}  // namespace

void Fz_Analysis(std::string_view data) {
    const Fresh_After fresh;  // the project, the analysis's forms and their windows go with the input
    auto parts = Split_Nul(data, 3);
    const std::wstring before = Code(parts[0]);
    const std::wstring after = parts.size() > 1 ? Code(parts[1]) : before;
    const std::wstring other = parts.size() > 2 ? Code(parts[2]) : L"Public Sub Other()\nEnd Sub";

    Anl_Fresh();
    Anl_Records_T full;
    {
        // The text is written as the re-analysis below writes it: a module the editor loads shows its
        // keywords in their case, one written through the object model keeps its text as written.
        qa::Prj_Bld p;
        p.Module(L"M1", before).Module(L"M2", other).Open();
        p.Set_Code(L"M1", after);
        Anl_Run();
        full = qa::Anl_Records();
    }
    Anl_Fresh();
    qa::Prj_Bld p;
    p.Module(L"M1", before).Module(L"M2", other).Open();
    Anl_Run();
    p.Set_Code(L"M1", after);
    MRf_ChgMdl.Add(L"M1", L"M1");
    Anl_Run();
    Check_Same_Records(qa::Anl_Records(), full, "");
}

}  // namespace qf
