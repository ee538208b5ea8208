// The fixture of the add-in's window tests: the add-in started on a workbook built through the project
// builder, as the connection starts it, with the screen and the editor's main window placed. A test
// folder of a new tool window derives its fixture from this one and needs nothing from another test
// folder (and no build-file line: every folder of tests/ is a test program).
//   class Chart_Test : public qt::Tol_Fixture {
//       void SetUp() override { Tol_Fixture::SetUp(); Start(p.Module(L"Module1", kCode)); }
//       qa::Prj_Bld p;   // a member: made after the state reset, so its windows are on the fresh desktop
//   };
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Form.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Timer.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Str.h"
#include "tests/support/Test_Env.h"
#include "tests/support/addin/Prj_Bld.h"

namespace qt {

// A spreadsheet program in the Office folder the add-in searches, to paste copies into.
inline void Put_Excel() {
    const std::wstring folder = L"C:\\Program Files\\Microsoft Office 15\\root\\Office15\\";
    std::wstring path;
    for (const std::wstring& part : vb::Split(vb::Left(folder, vb::Len(folder) - 1), L"\\")) {
        path += part;
        if (!vb::Fso::FolderExists(path + L"\\")) vb::Fso::CreateFolder(path);
        path += L"\\";
    }
    vb::Write_Ansi(folder + L"EXCEL.EXE", L"program");
}

class Tol_Fixture : public Test_Env {
protected:
    // Settings at their defaults and a 1600 x 1000 pixel screen (work area 960 high).
    void SetUp() override {
        Test_Env::SetUp();
        Mod_SysInf::Int_SysInf(0);
        win32::sim::Set_Screen(1600, 1000, {0, 0, 1600, 960});
    }
    void TearDown() override {
        Mod_Main::Cal_Set_Tmr(false);  // no focus tick outlives the test
        Test_Env::TearDown();
    }

    // Starts the add-in on the built workbook as the connection does: bound to its editor (Bnd_Edt,
    // through the builder's Open), the screen measured, the analysis emptied, the least tool-window
    // size measured; the editor's main window placed at (100, 50), 1200 x 800 pixels (1500..19500 x
    // 750..12750 twips), in front.
    static void Start(qa::Prj_Bld& b) {
        b.Open();
        Mod_Main::Set_Scr_TPP();
        Mod_Ref::Int_Anl_Res(true);
        Mod_Main::Set_Min_Frm();
        win32::MoveWindow(Mod_Main::MMn_VBIWHd, 100, 50, 1200, 800, 1);
        win32::sim::Set_Foreground(Mod_Main::MMn_VBIWHd);
    }

    // The module's code window, shown and active, with the caret at a character column.
    static std::shared_ptr<vbe::CodePane> Caret(qa::Prj_Bld& b, const std::wstring& module, long line, long col = 1) {
        auto pane = b.Code(module)->CodePane();
        pane->Show();
        pane->Set_Char_Selection({line, col, line, col});
        return pane;
    }
    // Puts the mouse cursor over the middle of a window.
    static void Mouse_Over(long hwnd) {
        win32::RECT r{};
        win32::GetWindowRect(hwnd, &r);
        win32::SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // The text of the message boxes shown so far.
    static std::vector<std::wstring> Boxes() {
        std::vector<std::wstring> out;
        for (const auto& b : win32::sim::Shown_Boxes()) out.push_back(b.text);
        return out;
    }
};

}  // namespace qt
