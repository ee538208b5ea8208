// Ctrl+5, the control window's key: it brings the form's designer or its code to the front by where
// the key was pressed, whatever an earlier request found.
#include <memory>

#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Tol.h"
#include "hooks/Mod_Hook.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/win32/Win_Sim.h"
#include "runtime/Code_Page.h"
#include "tests/support/addin/Tol_Fixture.h"

namespace {

class Inf_Key_Test : public qt::Tol_Fixture {
protected:
    void SetUp() override {
        Tol_Fixture::SetUp();
        bk = std::make_unique<qa::Prj_Bld>();
        bk->Module(L"Module1", L"Sub Main()\nEnd Sub")
            .Form(L"UserForm1", L"Private Sub FBt_Ok_Click()\nEnd Sub", {{L"CommandButton", L"FBt_Ok", L"OK"}});
        Start(*bk);
        Mod_Ref::Get_Pgm_Inf(true);
        code = Caret(*bk, L"UserForm1", 2);
        Mod_Hook::Ctl_MHk_Prc();
        win32::sim::Wait(500);
    }
    std::shared_ptr<vbe::Window> Designer() { return bk->prj->VBComponents()->Item(L"UserForm1")->DesignerWindow(); }
    std::unique_ptr<qa::Prj_Bld> bk;
    std::shared_ptr<vbe::CodePane> code;
};

TEST_F(Inf_Key_Test, The_Window_Brought_Forward_Is_That_Of_Where_The_Key_Was_Pressed) {
    struct Case {
        const char* name;
        bool asked_in_code;  // where the tool bar asked for the control window before
        bool key_in_code;    // where Ctrl+5 is pressed
    };
    const Case cases[] = {
        {"asked in the code, then the key in the designer", true, false},
        {"asked in the designer, then the key in the code", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto front = [&](bool in_code) {
            if (in_code) code->Show();
            else Designer()->SetFocus();
            // The control window refreshes on the change of front window; its analysis run takes the
            // message hook off until the hook-switch timer (500 ms) puts it back.
            win32::sim::Wait(1500);
        };
        front(c.asked_in_code);
        Mod_Main::MMn_UprLnk.Dsp_Sel_Frm(5);
        ASSERT_EQ(Mod_Main::MMn_EdtMod, c.asked_in_code) << "the earlier request recorded where it was made";
        front(c.key_in_code);
        win32::sim::Press_Chord(L"Ctrl+5");
        EXPECT_EQ(Mod_Main::MMn_EdtMod, c.key_in_code) << "the key records where it was pressed";
        const auto act = bk->vbe->ActiveWindow();
        ASSERT_NE(act, nullptr);
        EXPECT_EQ(act.get(), (c.key_in_code ? code->Window() : Designer()).get()) << vb::To_Utf8(act->Caption());
    }
}

}  // namespace
