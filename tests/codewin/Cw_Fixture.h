// Fixture of the code-window services' tests: a workbook in the stand-in editor, and helpers that
// put the caret where a user would.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "platform/vbe/Vbe.h"
#include "platform/forms/Form.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Timer.h"
#include "tests/support/addin/Prj_Bld.h"
#include "tests/support/Test_Env.h"

namespace qc {

class Cw_Fixture : public qt::Test_Env {
protected:
    void SetUp() override {
        qt::Test_Env::SetUp();
        Mod_SysInf::Int_SysInf(0);
        Mod_Main::MMn_PrdId = L"ZunExl";
        Mod_Main::MMn_PrdNm = L"Quillet for Excel VBA";
    }

    // The module's code window, shown and active, with the caret at a character column.
    static std::shared_ptr<vbe::CodePane> Caret(qa::Prj_Bld& p, const std::wstring& module, long line,
                                                long col = 1) {
        auto pane = p.Code(module)->CodePane();
        pane->Show();
        pane->Set_Char_Selection({line, col, line, col});
        return pane;
    }
    // Opens the sub-function dialog `name` as the add-in does, modally through the opener the tool-window
    // framework links in, and runs `act` on it once it is up, from a one-shot timer inside its modal loop.
    // `act` closes the dialog (or lets it close itself); one still open afterwards is a failure.
    static void Open_Modal(const std::wstring& name, std::function<void(forms::Form&)> act) {
        ASSERT_NE(Mod_Main::MMn_UprLnk.Exc_SFn_Frm, nullptr) << "the opener is linked";
        Modal_Act() = std::move(act);
        win32::SetTimer(0, 0, 10, &Run_Modal_Act);
        Mod_Main::MMn_UprLnk.Exc_SFn_Frm(name, nullptr);
        EXPECT_FALSE(Modal_Act()) << "the dialog came up";
        Modal_Act() = nullptr;
    }
    // The text of the message boxes shown so far.
    static std::vector<std::wstring> Boxes() {
        std::vector<std::wstring> out;
        for (const auto& b : win32::sim::Shown_Boxes()) out.push_back(b.text);
        return out;
    }

private:
    static std::function<void(forms::Form&)>& Modal_Act() {
        static std::function<void(forms::Form&)> act;
        return act;
    }
    static void Run_Modal_Act(win32::HWND, win32::UINT, win32::UINT_PTR id, win32::DWORD) {
        win32::KillTimer(0, id);
        forms::Form* dlg = nullptr;
        for (forms::Form* f : forms::Forms())
            if (f->Is_Modal()) dlg = f;
        auto act = std::move(Modal_Act());
        Modal_Act() = nullptr;
        if (!act) return;  // the opener refused; the failure is the caller's
        if (!dlg) {
            ADD_FAILURE() << "no modal dialog is up";
            return;
        }
        act(*dlg);
        if (dlg->Loaded()) {
            ADD_FAILURE() << "the dialog stayed open";
            forms::Unload(*dlg);
        }
    }
};

}  // namespace qc
