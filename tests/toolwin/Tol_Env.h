// Fixture of the tool-window framework's tests: a workbook with two modules open in the stand-in
// editor, its code pane in front, the editor's main window placed on a known screen, the minimum
// tool-window size measured as start-up measures it, and the tests' own tool windows registered.
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "analysis/Mod_Ref.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_SysInf.h"
#include "platform/vbe/Code_Module.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Wnd.h"
#include "tests/analysis/Prj_Bld.h"
#include "tests/support/Test_Env.h"
#include "tests/toolwin/Tol_Probe.h"

namespace tw {

inline constexpr const wchar_t* Two_Mod_A = LR"(
Sub A1()
    x = 1
    y = 2
End Sub

Sub A2()
    z = 3
End Sub)";
inline constexpr const wchar_t* Two_Mod_B = LR"(
Option Explicit

Sub B1()
    w = 4
End Sub)";

class Tol_Env : public qt::Test_Env {
protected:
    void SetUp() override {
        qt::Test_Env::SetUp();
        Mod_SysInf::Int_SysInf(0);
        Mod_Ref::Int_Anl_Res(true);
        Mod_Main::MMn_TPPX = Mod_Main::MMn_TPPY = 15;
        win32::sim::Set_Screen(1600, 1000, {0, 0, 1600, 960});
        p.emplace(L"Book1.xlsm");
        p->Module(L"Module1", Two_Mod_A).Module(L"Module2", Two_Mod_B).Open();
        Mod_Ref::MRf_PrjNam.clear();  // nothing analysed yet: the first analysis loads the project
        pane = p->Code(L"Module1")->CodePane();
        pane->Show();
        pane->SetSelection(2, 1, 2, 1);
        Mod_Main::MMn_VBIWHd = p->vbe->MainWindow()->HWnd();
        win32::MoveWindow(Mod_Main::MMn_VBIWHd, 100, 50, 1200, 800, 1);  // 1500..19500 x 750..12750 twips
        win32::sim::Set_Foreground(Mod_Main::MMn_VBIWHd);
        Mod_Main::MMn_MinFrmW = 260 * 15.0f;
        {
            Frm_Probe measure(L"Frm_Measure");
            measure.BorderStyle(2);
            measure.Move(0, 0, 4800, 10 * 15.0f);
            Mod_Main::MMn_MinFrmH = measure.Height();
        }
        Mod_Main::MMn_PrdNm = L"Quillet for Excel VBA";
        for (const wchar_t* n : {L"Frm_Probe", L"Frm_Probe2"}) Reg_Probe(n);
        Reg_Probe(L"Frm_Keep", true);
    }
    void TearDown() override {
        Mod_Form::Set_Timer(false);
        qt::Test_Env::TearDown();
    }
    // The caret moves to a line of a module, as a click in its code pane would.
    void Caret(const std::wstring& module, long line) {
        pane = p->Code(module)->CodePane();
        pane->Show();
        pane->SetSelection(line, 1, line, 1);
    }
    // Puts the mouse cursor over the middle of a window.
    static void Mouse_Over(long hwnd) {
        win32::RECT r{};
        win32::GetWindowRect(hwnd, &r);
        win32::SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // The focus check reads the tool window under the cursor as the front-window search records it.
    static void Cur_Tol(Frm_Probe* f) {
        Mod_Main::MMn_CurTol = f ? Mod_Main::Cur_Tol{f, f->hWnd(), f->Name()} : Mod_Main::Cur_Tol{};
    }
    static long Twp(long px) { return px * 15; }

    std::optional<qa::Prj_Bld> p;  // built after the fixture has reset the platform
    std::shared_ptr<vbe::CodePane> pane;
};

}  // namespace tw
