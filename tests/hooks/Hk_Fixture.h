// Fixture of the editor hooks' tests: a small workbook analysed in the stand-in editor, its code
// window in front with the caret placed, and the hook switched on by its timer, so that keys and
// clicks made through the platform's driver reach the receivers the way a person's do.
#pragma once
#include <memory>
#include <string>

#include "hooks/Mod_Hook.h"
#include "platform/win32/Win_Hook.h"
#include "platform/win32/Win_Sim.h"
#include "tests/support/addin/Tol_Fixture.h"

namespace qh {

inline constexpr wchar_t kCode[] =
    LR"(Option Explicit
Dim Total As Long, Limit As Long
Sub Main()
    Total = Limit
    Helper
End Sub
Sub Helper()
    Total = Total + 1
End Sub
Sub Lonely()
    Total = 0
End Sub)";

class Hk_Fixture : public qt::Tol_Fixture {
protected:
    void SetUp() override {
        qt::Tol_Fixture::SetUp();
        // Made after the state reset, so that the editor's windows live on the fresh desktop.
        bk = std::make_unique<qa::Prj_Bld>();
        Start(bk->Module(L"Module1", kCode).Module(L"Module2", L"Sub Other()\nEnd Sub"));
        Mod_Ref::Get_Pgm_Inf(true);
        pane = Caret(*bk, L"Module1", 4, 5);
        Mod_Hook::Ctl_MHk_Prc();
        win32::sim::Wait(500);
    }

public:
    // The code window's desktop window.
    long Code_WHd() const { return pane->Window()->HWnd(); }
    std::unique_ptr<qa::Prj_Bld> bk;
    std::shared_ptr<vbe::CodePane> pane;
};

}  // namespace qh
