// The line-label dialog: its scopes, set and remove, the progress strip and the re-analysis queue.
#include <functional>

#include "analysis/Mod_SysInf_Upd.h"
#include "codewin/Frm_LinNo.h"
#include "tests/codewin/Cw_Fixture.h"
#include "tests/support/addin/Fit_Check.h"

namespace {

// Runs the line-label dialog on small modules and compares their complete code with the expected
// text, after labels are set and again after they are removed. A test builds a project, puts the
// caret in a procedure and works the dialog inside the lambda given to Open. The queue of edited
// modules, MRf_ChgMdl, is shared state with two moments: it is filled when the start handler
// returns and empty once the modal call is over, so it is checked both inside and after the
// lambda.
class LinNo_Test : public qc::Cw_Fixture {
protected:
    static Frm_LinNo& frm() { return forms::Instance<Frm_LinNo>(); }
    // Opens the dialog as the add-in does and runs `act` while it is up.
    static void Open(const std::function<void(Frm_LinNo&)>& act) {
        Open_Modal(L"Frm_LinNo", [&](forms::Form& f) {
            ASSERT_EQ(&f, &frm());
            act(frm());
        });
    }
};

const wchar_t* const Mod1 = L"Option Explicit\nSub A()\nConst c = 1\nx = 1\nEnd Sub\nSub B()\ny = 1\nEnd Sub";
const wchar_t* const Mod2 = L"Sub C()\nz = 1\nEnd Sub";

// The frames' caption boxes at their top right hold their captions whole, a blank on each side, and
// so do the option buttons in the kit's font; the frames, buttons and status bar lie inside the dialog.
TEST_F(LinNo_Test, The_Frame_Caption_Boxes_And_Options_Read_Whole) {
    qa::Use_Start_Font();
    qa::Prj_Bld p;
    p.Module(L"Module1", Mod1).Open();
    Caret(p, L"Module1", 4);
    Open([&](Frm_LinNo& f) {
        EXPECT_EQ(qa::Cramped(f, {L"LBFFr_Scope", L"LBFFr_Mode", L"FOp_Scope", L"FOp_Mode"}), std::vector<std::string>{});
        // Each frame has a label and a box, named by its own name with LB or PB in front, so one
        // loop can check both frames.
        for (const wchar_t* fr : {L"FFr_Scope", L"FFr_Mode"}) {
            const std::wstring cap = f.Ctl<forms::Label>(std::wstring(L"LB") + fr).Caption();
            EXPECT_TRUE(cap.starts_with(L" ") && cap.ends_with(L" ")) << vb::To_Utf8(cap);
            const forms::Control& pb = f.Controls(std::wstring(L"PB") + fr);
            EXPECT_FLOAT_EQ(pb.Width(), f.Controls(std::wstring(L"LB") + fr).Width()) << "the box is the label's size";
        }
        for (const wchar_t* n : {L"FFr_Scope", L"FFr_Mode", L"FBt_Start", L"FBt_Cancel", L"FSb_Info"}) {
            const forms::Control& c = f.Controls(n);
            EXPECT_LE(c.Left() + c.Width(), f.ScaleWidth()) << vb::To_Utf8(n) << " inside the dialog";
            EXPECT_LE(c.Top() + c.Height(), f.ScaleHeight()) << vb::To_Utf8(n) << " inside the dialog";
        }
        forms::Unload(f);
    });
}

TEST_F(LinNo_Test, Each_Scope_Numbers_Only_Its_Lines_And_Removal_Gives_The_Code_Back) {
    struct Case {
        const char* name;
        // Serves as the index of the option button and as the value expected in SysInfA.LMOpt
        // afterwards.
        int scope;
        const wchar_t* mod1;
        const wchar_t* mod2;
    };
    const Case cases[] = {
        {"the procedure at the caret", 0,
         L"Option Explicit\nSub A()\nConst c = 1\n3: x = 1\nEnd Sub\nSub B()\ny = 1\nEnd Sub", Mod2},
        {"the module at the caret", 1,
         L"Option Explicit\nSub A()\nConst c = 1\n3: x = 1\nEnd Sub\nSub B()\n2: y = 1\nEnd Sub", Mod2},
        {"every module", 2,
         L"Option Explicit\nSub A()\nConst c = 1\n3: x = 1\nEnd Sub\nSub B()\n2: y = 1\nEnd Sub",
         L"Sub C()\n2: z = 1\nEnd Sub"},
    };
    for (const Case& c : cases) {
        // GoogleTest calls SetUp and TearDown once around the whole test. The loop repeats them
        // for each case, and the two calls must stay paired.
        SetUp();
        qa::Prj_Bld p;
        p.Module(L"Module1", Mod1).Module(L"Module2", Mod2).Open();
        Caret(p, L"Module1", 4);
        Open([&](Frm_LinNo& f) {
            EXPECT_TRUE(f.Is_Modal()) << c.name;
            EXPECT_TRUE(f.Find_Control(L"IB_FBt_Start")) << c.name << ": styled by the form kit";
            EXPECT_EQ(f.FSb_Info->Panels().Item(1).Text(), L" A - [Module1]") << c.name;
            EXPECT_TRUE(f.FOp_Scope(2).Value()) << c.name << ": every module comes up chosen";
            f.FOp_Scope(c.scope).Value(true);
            f.FBt_Start_Click();
            EXPECT_FALSE(f.Loaded()) << c.name;
            // The form is unloaded here but Open has not returned, so the edited modules are still
            // queued. Module2 may be among them only in scope 2.
            EXPECT_TRUE(Mod_Ref::MRf_ChgMdl.Exists(L"Module1")) << c.name;
            EXPECT_EQ(Mod_Ref::MRf_ChgMdl.Exists(L"Module2"), c.scope == 2) << c.name;
            EXPECT_EQ(f.FLb_PrgBr->Width(), f.FPc_PrgFr->ScaleWidth()) << c.name << ": the bar ends full";
        });
        EXPECT_EQ(Mod_SysInf::SysInfA.LMOpt, c.scope) << c.name;
        EXPECT_EQ(p.Code(L"Module1")->All_Lines(), qa::Code_Lines(c.mod1)) << c.name;
        EXPECT_EQ(p.Code(L"Module2")->All_Lines(), qa::Code_Lines(c.mod2)) << c.name;
        EXPECT_TRUE(Mod_SysInf::MSI_UpdFlg) << c.name;
        EXPECT_EQ(Mod_Ref::MRf_ChgMdl.Count(), 0) << c.name << ": the edited modules are analysed once it closes";

        // The dialog is opened again on the labelled code without moving the caret, so scopes 0
        // and 1 depend on it still being in procedure A. Mode 1 removes labels.
        Open([&](Frm_LinNo& f) {
            f.FOp_Scope(c.scope).Value(true);
            f.FOp_Mode(1).Value(true);
            f.FBt_Start_Click();
        });
        // The whole text is compared, so a changed blank or a lost line would fail as well as a
        // label left behind.
        EXPECT_EQ(p.Code(L"Module1")->All_Lines(), qa::Code_Lines(Mod1)) << c.name << ": removed";
        EXPECT_EQ(p.Code(L"Module2")->All_Lines(), qa::Code_Lines(Mod2)) << c.name << ": removed";
        TearDown();
    }
}

}  // namespace
