// Fixture of the command-bar tests: a small workbook in the stand-in editor, the core state a
// start-up sets before the bars are built, and the add-in class whose bars and handlers are tested.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin/Connect.h"
#include "core/Frm_BitMap.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Form.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Dlg.h"
#include "runtime/Code_Page.h"
#include "tests/analysis/Prj_Bld.h"
#include "tests/support/Test_Env.h"

namespace qm {

class Mnu_Fixture : public qt::Test_Env {
protected:
    void SetUp() override {
        qt::Test_Env::SetUp();
        Mod_SysInf::Int_SysInf(0);
        Mod_Main::Set_Scr_TPP();
        p.Module(L"Module1", LR"(Sub A()
x = y
End Sub

Sub B()
A
End Sub)")
            .Form(L"UserForm1", L"Private Sub UserForm_Click()\nEnd Sub")
            .Open();
        Mod_Main::Bnd_Edt(p.vbe);  // as the connection binds the add-in: edition caption "Zun/Excel"
        forms::Load(forms::Instance<Frm_BitMap>());
    }

    std::shared_ptr<vbe::CommandBars> Bars() const { return p.vbe->CommandBars(); }
    // The control at a path of a bar name and captions ("Code Window/その他の機能...(&7)/コード整形(&N)");
    // fails the test when it is missing. Names and captions may hold "/" themselves ("Zun/Excel"):
    // at each level the name or caption that the path continues with is taken.
    std::shared_ptr<vbe::CommandBarControl> Ctl(const std::wstring& path) const {
        auto starts = [&](const std::wstring& rest, const std::wstring& name) {
            return rest.size() > name.size() && rest.compare(0, name.size(), name) == 0 && rest[name.size()] == L'/';
        };
        std::shared_ptr<vbe::CommandBar> bar;
        for (const auto& b : *Bars())
            if (starts(path, b->Name()) && (!bar || b->Name().size() > bar->Name().size())) bar = b;
        std::wstring rest = bar ? path.substr(bar->Name().size() + 1) : L"";
        std::shared_ptr<vbe::CommandBarControl> found;
        while (bar && !found) {
            std::shared_ptr<vbe::CommandBar> next;
            for (const auto& c : bar->Controls()->All()) {
                if (rest == c->Caption()) {
                    found = c;
                    break;
                }
                if (c->Type() == vbe::msoControlPopup && starts(rest, c->Caption())) {
                    rest = rest.substr(c->Caption().size() + 1);
                    next = c->CommandBar();
                    break;
                }
            }
            bar = next;
        }
        EXPECT_TRUE(found) << "no control " << vb::To_Utf8(path);
        return found;
    }
    // The text of the message boxes shown so far.
    static std::vector<std::wstring> Boxes() {
        std::vector<std::wstring> out;
        for (const auto& b : win32::sim::Shown_Boxes()) out.push_back(b.text);
        return out;
    }

    qa::Prj_Bld p;
    Connect con;
};

}  // namespace qm
