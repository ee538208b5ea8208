// The transient notice: its text and size, its fading and that it closes by itself.
#include <gtest/gtest.h>

#include "core/Mod_Main_Sta.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Clock.h"
#include "tests/support/Test_Env.h"
#include "toolwin/Frm_SetHs.h"

namespace {

// Follows the small notice window Frm_SetHs through its life: the number in MMn_NtcNo selects its
// text, the window is sized around that text, and timer ticks then show it, fade it and unload it.
// The simulated clock is moved on with Wait, so the fading is checked at exact times by reading
// the window's alpha. A second test compares the text table directly, without a window.
class Notice : public qt::Test_Env {
protected:
    void SetUp() override {
        qt::Test_Env::SetUp();
        Mod_Main::MMn_UIFntNm = L"Meiryo UI";
        // 15 twips per pixel is the scale at 96 dpi, since an inch has 1440 twips.
        Mod_Main::MMn_TPPX = Mod_Main::MMn_TPPY = 15;
    }
    // The colour key and the flags are not wanted, so null is passed for them. The result stays 0
    // if the call fails, so a 0 alone does not prove that an alpha value was set.
    static int Alpha(const forms::Form& f) {
        win32::BYTE a = 0;
        win32::GetLayeredWindowAttributes(f.hWnd(), nullptr, &a, nullptr);
        return a;
    }
};

TEST_F(Notice, The_Notice_Fits_Its_Text_Shows_On_The_First_Tick_Fades_And_Closes_Itself) {
    // Has to be set before Show, as the form picks its text while it is being shown. Number 4 is
    // 識別できません.
    Mod_Main::MMn_NtcNo = 4;
    auto& f = forms::Instance<Frm_SetHs>();
    f.Show();
    EXPECT_TRUE(Mod_Main::MMn_BsyFlg);
    EXPECT_EQ(f.FLb_SteHs->Caption(), L"識別できません");
    // The margins are fixed amounts around the label: 360 twips are 24 pixels and 120 twips are 8
    // pixels at this scale.
    EXPECT_FLOAT_EQ(f.Width(), f.FLb_SteHs->Width() + 360);
    EXPECT_FLOAT_EQ(f.Height(), f.FLb_SteHs->Height() + 120);
    // Compared for equality, so the window may carry no other extended style bit.
    EXPECT_EQ(win32::GetWindowLongA(f.hWnd(), win32::GWL_EXSTYLE), win32::WS_EX_LAYERED);
    EXPECT_EQ(Alpha(f), 0);
    // The waits add up to 40, 440, 480, 520 and 880 ms. The notice stands at 200 until 440 ms and
    // then loses 17 at each 40 ms tick: 183, 166, and after nine more ticks 166 - 153 = 13.
    struct Step {
        uint32_t wait_ms;
        int alpha;
    } steps[] = {{40, 200}, {400, 200}, {40, 183}, {40, 166}, {360, 13}};
    uint32_t at = 0;
    for (const auto& s : steps) {
        win32::sim::Wait(s.wait_ms);
        at += s.wait_ms;
        // Stops the test if the notice has closed too early, as its window handle would no longer
        // be good for reading the alpha.
        ASSERT_TRUE(f.Loaded()) << at << " ms";
        EXPECT_EQ(Alpha(f), s.alpha) << at << " ms";
    }
    // One more tick would take the alpha from 13 to -4, and at that point the notice unloads
    // itself and clears the busy flag.
    win32::sim::Wait(40);
    EXPECT_FALSE(f.Loaded());
    EXPECT_FALSE(Mod_Main::MMn_BsyFlg);
}

TEST_F(Notice, Every_Notice_Number_Has_Its_Text) {
    const wchar_t* texts[] = {L"変更履歴を登録しました", L"表示対象外の要素です", L"参照プロシージャはありません",
                              L"呼出・参照プロシージャはありません", L"識別できません", L"ビューのコードをコピーしました"};
    for (long i = 0; i < 6; ++i) EXPECT_EQ(Frm_SetHs::Ntc_Txt(i), texts[i]) << i;
    // A number outside the table gives an empty text, not an error.
    EXPECT_EQ(Frm_SetHs::Ntc_Txt(-1), L"");
}

}  // namespace
