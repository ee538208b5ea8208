// The splash window of the start-up: its owner and its place.
#include <gtest/gtest.h>

#include "core/Frm_Start.h"
#include "core/Mod_Main_Sta.h"
#include "platform/forms/Form.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Wnd.h"
#include "tests/support/addin/Ui_Env.h"

namespace {

class Start_Test : public qt::Ui_Env {};

// The splash (400 x 240 pixels) belongs to the editor unless the host is in front, and stands
// centred over the window it belongs to.
TEST_F(Start_Test, The_Splash_Is_Centred_Over_The_Editor_Or_Over_The_Host_In_Front) {
    struct Case {
        const char* name;
        bool host_in_front;
        long left, top;
    } cases[] = {
        {"the editor in front", false, 100 + (800 - 400) / 2, 100 + (600 - 240) / 2},
        {"the host in front", true, 20 + (1000 - 400) / 2, 30 + (900 - 240) / 2},
    };
    for (const auto& c : cases) {
        if (&c != &cases[0]) TearDown(), SetUp();
        Mod_Main::MMn_HstWHd = win32::CreateWindowExA(0, L"XLMAIN", L"Book1.xlsm - Excel",
                                                      win32::WS_OVERLAPPEDWINDOW | win32::WS_VISIBLE, 20, 30, 1000,
                                                      900, 0, 0, 0, 0);
        win32::sim::Set_Foreground(c.host_in_front ? Mod_Main::MMn_HstWHd : Mod_Main::MMn_VBIWHd);
        auto& f = forms::Instance<Frm_Start>();
        forms::Load(f);
        win32::RECT r{};
        win32::GetWindowRect(f.hWnd(), &r);
        EXPECT_EQ(win32::GetWindowLongA(f.hWnd(), win32::GWL_HWNDPARENT),
                  c.host_in_front ? Mod_Main::MMn_HstWHd : Mod_Main::MMn_VBIWHd)
            << c.name;
        EXPECT_EQ(r.right - r.left, 400) << c.name;
        EXPECT_EQ(r.left, c.left) << c.name;
        EXPECT_EQ(r.top, c.top) << c.name;
        forms::Unload(f);
    }
}

}  // namespace
