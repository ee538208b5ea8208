// Fixture of the document generation's tests: the shared tool-window fixture on a small workbook, the
// word processor installed (none running), the default format-definition document copied into the
// test's drive and named by the settings; the window opened as the menus open it.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Wrd.h"
#include "runtime/Code_Page.h"
#include "core/Mod_SysInf.h"
#include "docgen/Frm_Report.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/List_Box.h"
#include "platform/forms/List_View.h"
#include "platform/office/Word.h"
#include "platform/office/Word_Sim.h"
#include "tests/support/addin/Tol_Fixture.h"
#include "toolwin/Mod_Form_Tol.h"

namespace dg {

// Main: a declarations part with a variable, a constant and two types, a Sub and a Function.
inline constexpr const wchar_t* Main_Code = LR"(Option Explicit
Private mCount As Long
Public Const LIMIT = 10
Private Type T1
    a As Long
End Type
Public Type T2
    b As String
    ' a comment line
    c(3) As Integer
End Type

' 集計する
' n  件数
' ⇒ 合計
Public Function Total(ByVal n As Long, Optional s As String = "a,b") As Long
    Dim i As Long, j As Long
    Const K = 2
    Total = Helper(n) + K
End Function

Public Sub Run()
    Call Helper(1)
End Sub)";

// Plain: nothing declared.
inline constexpr const wchar_t* Plain_Code = LR"(Option Explicit

Public Function Helper(ByVal v As Long) As Long
    Helper = v
End Function)";

class Rpt_Env : public qt::Tol_Fixture {
protected:
    void SetUp() override {
        qt::Tol_Fixture::SetUp();
        office::word::sim::Install();
        std::filesystem::copy_file(Bin_Path("標準書式.doc"), Drive() + "/std.doc");
        Mod_SysInf::SysInfB.TplFL = Win(Drive() + "/std.doc");
        // The add-in's own, as it comes with it: reports from it are fitted to their content.
        std::filesystem::create_directories(Drive() + "/pgm");
        std::filesystem::copy_file(Bin_Path("標準書式.doc"), Drive() + "/pgm/標準書式.doc");
        Mod_Main::MMn_PgmFdr = Win(Drive() + "/pgm");
        Build(p);
        Start(p);
    }
    void TearDown() override {
        for (office::word::Application& a : office::word::sim::Running())
            vb::On_Error_Resume([&] { office::word::sim::End_Instance(a); });
        qt::Tol_Fixture::TearDown();
    }
    // The workbook's modules: Main and Plain, unless a test builds its own.
    virtual void Build(qa::Prj_Bld& b) { b.Module(L"Main", Main_Code).Module(L"Plain", Plain_Code); }
    // A path of the test's drive as the add-in sees it.
    static std::wstring Win(const std::string& posix) {
        std::wstring s = L"Z:" + vb::From_Utf8(posix);
        std::replace(s.begin(), s.end(), L'/', L'\\');
        return s;
    }
    Frm_Report& Open(const std::wstring& module = L"Main", long line = 1) {
        Caret(p, module, line);
        Mod_Form::Set_Dva_Frm(Frm_Report::Form_Name, false);
        auto& f = static_cast<Frm_Report&>(forms::Instance(Frm_Report::Form_Name));
        return f;
    }
    // Refreshes the window for the caret at a place, as its focus tick would.
    static void Refresh(Frm_Report& f) {
        win32::sim::Set_Foreground(f.hWnd());
        f.Get_Inform({});
    }
    // The kind combo as "text=kind" entries.
    static std::vector<std::wstring> Kinds(const Frm_Report& f) {
        std::vector<std::wstring> out;
        for (long i = 0; i < f.FCx_RepKb->ListCount(); ++i)
            out.push_back(f.FCx_RepKb->List(i) + L"=" + std::to_wstring(f.FCx_RepKb->ItemData(i)));
        return out;
    }
    // Picks the entry of a kind as the user does.
    static void Pick(Frm_Report& f, long kind) {
        for (long i = 0; i < f.FCx_RepKb->ListCount(); ++i)
            if (f.FCx_RepKb->ItemData(i) == kind) {
                f.FCx_RepKb->ListIndex(i);
                return;
            }
        FAIL() << "kind " << kind << " not offered";
    }
    static std::vector<std::wstring> Items(const vb::Collection<std::wstring>& c) {
        std::vector<std::wstring> out;
        for (const std::wstring& s : c) out.push_back(s);
        return out;
    }
    qa::Prj_Bld p;
};

}  // namespace dg
