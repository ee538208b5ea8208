// The message hook: when it is on, which messages reach the receivers, and that it leaves nothing
// behind.
#include "analysis/Mod_Ref.h"
#include "tests/hooks/Hk_Fixture.h"

namespace {

using Mod_Hook::MPs_HokFlg;

class Hook_Test : public qh::Hk_Fixture {};

TEST_F(Hook_Test, The_Hook_Switch_Timer_Puts_The_Hook_On_Within_One_Tick) {
    EXPECT_TRUE(MPs_HokFlg);
    EXPECT_EQ(win32::sim::Hook_Count(win32::WH_GETMESSAGE), 1u);
}

TEST_F(Hook_Test, Typing_Queues_The_Module_Once_Until_The_Next_Run) {
    Mod_Ref::MRf_ChgMdl.Clear();
    win32::sim::Type_Text(L"x");
    ASSERT_TRUE(Mod_Ref::MRf_ChgMdl.Exists(L"Module1"));
    EXPECT_EQ(Mod_Ref::MRf_EdtMdl, L"Module1");
}

}  // namespace
