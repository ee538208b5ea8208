// The wheel-amount dialog.
#include <gtest/gtest.h>

#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Controls.h"
#include "platform/win32/Win_Sim.h"
#include "tests/support/Test_Env.h"
#include "toolwin/Frm_Mouse.h"

namespace {

// Checks that Frm_Mouse takes its slider position from SysInfA.WMove when shown, writes it back
// only through the setup button, and keeps the global busy flag set while it is open. Each case
// starts from a setting of 5, shows the form, may move the slider and then leaves by the button's
// handler, by a simulated click on the button's face or by unloading. The setting and the flag are
// compared after the form has gone.
class Mouse : public qt::Test_Env {
protected:
    void SetUp() override {
        qt::Test_Env::SetUp();
        // Initialises the settings once the base environment is up; the test then overrides only
        // the wheel amount.
        Mod_SysInf::Int_SysInf(0);
    }
};

TEST_F(Mouse, The_Slider_Shows_The_Setting_And_Only_The_Setup_Button_Stores_It) {
    // Because 0 stands for an unmoved slider, it cannot be used as a position to move to. The
    // on_face choice has an effect only together with setup.
    struct Case {
        const char* name;
        long moved_to;  // 0: the slider is not moved
        bool setup;
        long want;
        bool on_face = false;  // the user clicks the button's custom face, which the form kit made
    } cases[] = {
        {"moved and set", 8, true, 8},
        {"set without moving", 0, true, 5},
        {"moved and closed", 2, false, 5},
        {"moved and set on the face", 3, true, 3, true},
    };
    for (const auto& c : cases) {
        // The setting outlives the form: the first case leaves 8 behind. Starting each case at 5
        // also makes 5 the proof that closing stored nothing.
        Mod_SysInf::SysInfA.WMove = 5;
        auto& f = forms::Instance<Frm_Mouse>();
        f.Show();
        EXPECT_EQ(f.Caption(), L" スクロールマウス移動量の設定") << c.name;
        EXPECT_EQ(f.FSl_WMove->Value(), 5) << c.name;
        EXPECT_TRUE(Mod_Main::MMn_BsyFlg) << c.name;
        if (c.moved_to) f.FSl_WMove->Value(c.moved_to);
        if (c.setup && c.on_face) {
            auto* face = f.Find_Control(L"IB_FBt_Setup");
            ASSERT_TRUE(face) << c.name << ": the form kit styled the dialog";
            // The click goes to the face's own window, at a point just inside its corner, so it
            // takes the route of a real mouse click instead of calling the handler directly.
            win32::sim::Click(face->hWnd(), 3, 3);
            // Lets waiting messages be handled, so that the click has taken effect before the form
            // is checked for being unloaded.
            win32::sim::Pump();
        } else if (c.setup)
            f.FBt_Setup_Click();
        else
            forms::Unload(f);
        EXPECT_FALSE(f.Loaded()) << c.name;
        EXPECT_FALSE(Mod_Main::MMn_BsyFlg) << c.name;
        EXPECT_EQ(Mod_SysInf::SysInfA.WMove, c.want) << c.name;
    }
}

}  // namespace
