// Fixture of the command-bar tests: a small workbook in the stand-in editor, the core state a
// start-up sets before the bars are built, and the add-in class whose bars and handlers are tested.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin/Connect.h"
#include "core/Frm_BitMap.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Form.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Dlg.h"
#include "runtime/Code_Page.h"
#include "tests/support/addin/Tol_Fixture.h"

namespace qm {

class Mnu_Fixture : public qt::Tol_Fixture {
protected:
    void SetUp() override {
        qt::Tol_Fixture::SetUp();
        // Bound as the connection binds the add-in: edition caption "Zun/Excel".
        Start(p.Module(L"Module1", LR"(Sub A()
x = y
End Sub

Sub B()
A
End Sub)")
                  .Form(L"UserForm1", L"Private Sub UserForm_Click()\nEnd Sub"));
        forms::Load(forms::Instance<Frm_BitMap>());
    }

    std::shared_ptr<vbe::CommandBars> Bars() const { return p.vbe->CommandBars(); }
    // The control at a path of a bar name and captions ("Zun/Excel/検索..."); fails the test when it
    // is missing.
    std::shared_ptr<vbe::CommandBarControl> Ctl(const std::wstring& path) const {
        auto c = Bars()->Find_Path(path);
        EXPECT_TRUE(c) << "no control " << vb::To_Utf8(path);
        return c;
    }

    qa::Prj_Bld p;
    Connect con;
};

}  // namespace qm
