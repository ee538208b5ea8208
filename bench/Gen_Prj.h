// The generated project of the analysis benchmarks: 300 modules and 100,000 lines of code in the
// stand-in editor, one module of 1,000 lines among them, held as the project whose analysis is kept.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "analysis/Mod_Ref.h"
#include "bench/Gen_Real.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "platform/office/Excel.h"
#include "platform/office/Workbook_Folder.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_State.h"

namespace qb {

constexpr int Mdl_Cnt = 300;
constexpr int Big_Lines = 1000;
constexpr int Tot_Lines = 100000;

// One module of about `lines` lines: declarations, then procedures of 20 lines with comments,
// blocks, a continuation, colons, a line number and string literals.
inline std::vector<std::wstring> Gen_Module(int m, int lines) {
    std::vector<std::wstring> v;
    std::wstring n = std::to_wstring(m);
    v.push_back(L"Option Explicit");
    v.push_back(L"' 概要：generated module " + n);
    v.push_back(L"Private Const MAX_N As Long = 100 ' limit");
    v.push_back(L"Dim mCount As Long, mNames(1 To 10) As String");
    v.push_back(L"Public Total" + n + L" As Currency");
    for (int p = 0; static_cast<int>(v.size()) + 20 <= lines; ++p) {
        std::wstring name = L"Calc" + n + L"_" + std::to_wstring(p);
        v.push_back(L"");
        v.push_back(L"' 説明：procedure " + std::to_wstring(p));
        v.push_back(L"Public Function " + name + L"(ByVal a As Long, Optional b As String = \"x\") As Long");
        v.push_back(L"    Dim i As Long, s As String");
        v.push_back(L"    For i = 1 To a");
        v.push_back(L"        If i Mod 2 = 0 Then");
        v.push_back(L"            s = s & \"even: \" & CStr(i) ' note");
        v.push_back(L"        ElseIf i > MAX_N Then");
        v.push_back(L"            Exit For");
        v.push_back(L"        Else");
        v.push_back(L"            mCount = mCount + _");
        v.push_back(L"                1");
        v.push_back(L"        End If");
        v.push_back(L"    Next");
        v.push_back(L"    Select Case a");
        v.push_back(L"        Case 1: " + name + L" = 1");
        v.push_back(L"        Case Else: " + name + L" = Calc" + n + L"_0(a - 1)");
        v.push_back(L"    End Select");
        v.push_back(L"10  Debug.Print s: " + name + L" = " + name + L" + a");
        v.push_back(L"End Function");
    }
    while (static_cast<int>(v.size()) < lines) v.push_back(L"' end");
    return v;
}

class Project {
public:
    // The project of Gen_Module, or, given one, the modules of the realistic generator (the largest
    // of them then plays the edited module).
    explicit Project(const std::vector<Real_Mdl>* real = nullptr) {
        Start();
        auto wb = std::make_shared<office::Workbook>(app_, L"C:\\Work\\Bench.xlsm");
        auto prj = vbe::VBProject::Create(vbe_, L"VBAProject");
        vbe::sim::Set_FileName(*prj, L"C:\\Work\\Bench.xlsm");
        office::sim::Set_VBProject(*wb, prj);
        app_->Workbooks()->Add_Open(wb);
        vbe_->VBProjects()->Add(prj);
        vbe_->Set_ActiveVBProject(prj);
        if (real) {
            total_ = Load_Real(prj, *real);
            size_t big = 0;
            for (const Real_Mdl& d : *real)
                if (d.lines.size() > big && d.type == vbe::vbext_ct_StdModule) big = d.lines.size(), big_ = d.name;
        } else {
            // 299 modules share the lines the 1,000-line module leaves.
            const int rest = Tot_Lines - Big_Lines, each = rest / (Mdl_Cnt - 1), extra = rest % (Mdl_Cnt - 1);
            for (int m = 1; m <= Mdl_Cnt; ++m) {
                int lines = m == Mdl_Cnt ? Big_Lines : each + (m <= extra ? 1 : 0);
                auto comp = vbe::sim::Add_Named(*prj->VBComponents(), vbe::vbext_ct_StdModule, L"Module" + std::to_wstring(m));
                vbe::sim::Load_Code(*comp->CodeModule(), Gen_Module(m, lines), {});
                total_ += lines;
            }
            big_ = L"Module" + std::to_wstring(Mdl_Cnt);
        }
        Bind(L"Bench");
    }
    // The workbook folder opened from disk as quillet opens it (the module files read, decoded and
    // split into the editor's lines), its project bound to the add-in.
    explicit Project(const std::filesystem::path& folder) {
        Start();
        office::Open_Workbook_Folder(app_, vb::From_Utf8(folder.string()));
        Bind(L"Real");
    }
    ~Project() {
        Mod_Ref::Int_Anl_Res(false);
        Mod_Main::MMn_VBE.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    std::shared_ptr<vbe::CodeModule> Big() const {
        return vbe_->ActiveVBProject()->VBComponents()->Item(big_)->CodeModule();
    }
    const std::wstring& Big_Name() const { return big_; }
    long Total() const { return total_; }

private:
    void Start() {
        vb::Reset_All_State();
        // One drive per process: benchmarks run side by side must not remove each other's files.
        root_ = std::filesystem::temp_directory_path() / ("quillet-bench-analysis-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_);
        vb::Set_System_Drive(root_.string());
        Mod_SysInf::Int_SysInf(0);
        vbe_ = vbe::VBE::Create();
        app_ = office::Application::Create(vbe_);
    }
    void Bind(const std::wstring& name) {
        Mod_Main::Bnd_Edt(vbe_);
        Mod_Ref::MRf_HstFil = name + L".xlsm";
        Mod_Ref::MRf_PrjNam = name;
        Mod_Ref::Int_Anl_Res(true);
    }

    std::filesystem::path root_;
    std::shared_ptr<vbe::VBE> vbe_;
    std::shared_ptr<office::Application> app_;
    std::wstring big_;
    long total_ = 0;
};

}  // namespace qb
