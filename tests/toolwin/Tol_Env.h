// Fixture of the tool-window framework's tests: the shared tool-window fixture on a workbook with two
// modules, the caret in the first, and the tests' own tool windows registered.
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_SysInf.h"
#include "platform/vbe/Code_Module.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Wnd.h"
#include "tests/support/addin/Tol_Fixture.h"
#include "tests/toolwin/Tol_Probe.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_Pos.h"
#include "toolwin/Mod_Form_Tol.h"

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

class Tol_Env : public qt::Tol_Fixture {
protected:
    void SetUp() override {
        qt::Tol_Fixture::SetUp();
        p.emplace(L"Book1.xlsm");
        Start(p->Module(L"Module1", Two_Mod_A).Module(L"Module2", Two_Mod_B));
        Mod_Ref::MRf_PrjNam.clear();  // nothing analysed yet: the first analysis loads the project
        Caret(L"Module1", 2);
        for (const wchar_t* n : {L"Frm_Probe", L"Frm_Probe2"}) Reg_Probe(n);
        Reg_Probe(L"Frm_Keep", true);
    }
    // The caret moves to a line of a module, as a click in its code pane would.
    void Caret(const std::wstring& module, long line) { pane = Tol_Fixture::Caret(*p, module, line); }
    // The focus check reads the tool window under the cursor as the front-window search records it.
    static void Cur_Tol(Frm_Probe* f) {
        Mod_Main::MMn_CurTol = f ? Mod_Main::Cur_Tol{f, f->hWnd(), f->Name()} : Mod_Main::Cur_Tol{};
    }
    static long Twp(long px) { return px * 15; }

    std::optional<qa::Prj_Bld> p;  // built after the fixture has reset the platform
    std::shared_ptr<vbe::CodePane> pane;
};

}  // namespace tw
