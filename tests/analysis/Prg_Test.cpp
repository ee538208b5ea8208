// The progress window: when it is shown, what it shows in each phase, the elapsed time and the
// cancel button.
#include <functional>
#include <utility>
#include <vector>

#include "analysis/Frm_GetIf.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "platform/draw/Draw.h"
#include "platform/forms/Snapshot.h"
#include "platform/win32/Win_Dlg.h"
#include "runtime/Vb_Clock.h"
#include "tests/analysis/Anl_Fixture.h"

namespace {

using namespace Mod_Ref;

class Prg_Test : public qa::Anl_Fixture {
protected:
    static Frm_GetIf& Frm() { return forms::Instance<Frm_GetIf>(); }
    static void Rate(long linesPerSecond) { Mod_SysInf::SysInfA.AnlTim = static_cast<Mod_SysInf::Long>(linesPerSecond); }
};

TEST_F(Prg_Test, Analysis_Phases_Show_The_Window_Only_Past_The_Measured_Rate) {
    Rate(5000);
    Mod_Main::MMn_PrdId = L"ZunExl";
    MRf_TotLin = 4000;
    Dsp_Anl_Res(L"Mdl", L"", 3);
    Dsp_Anl_Res(L"", L"Module1", 0);
    EXPECT_TRUE(Frm().Loaded());  // loaded by the first call, hidden
    EXPECT_EQ(Frm().FLb_ProNm->Caption(), L"Quillet for Excel VBA") << "the product title";
    EXPECT_FALSE(Frm().Visible());
    EXPECT_FALSE(MRf_PrgFlg);
    EXPECT_EQ(Frm().FLb_MdlNm->Caption(), L"Module1 ( 1 / 3 )");  // kept up to date all the same

    MRf_TotLin = 5001;
    Dsp_Anl_Res(L"", L"Module2", 0);
    EXPECT_TRUE(Frm().Visible());
    EXPECT_TRUE(MRf_PrgFlg);
    EXPECT_EQ(Mod_Main::MMn_PrgFrm, &Frm());

    forms::Unload(Frm());
    EXPECT_FALSE(MRf_PrgFlg);
    EXPECT_EQ(Mod_Main::MMn_PrgFrm, nullptr);
    Rate(0);  // a reset rate shows the window from the first step
    MRf_TotLin = 1;
    Dsp_Anl_Res(L"Ref", L"", 2);
    EXPECT_TRUE(MRf_PrgFlg);
    EXPECT_EQ(Frm().FLb_ActMs->Caption(), L"参照関係を解析しています。(3／3)");
}

TEST_F(Prg_Test, Each_Phase_Has_Its_Text_Bar_Colour_And_Step_Count) {
    Rate(1000000);
    struct {
        const wchar_t* phase;
        const wchar_t* text;
        forms::Color color;
        bool shown;
    } cases[] = {
        {L"Lod", L"解析情報を取得しています。", forms::RGB(208, 160, 255), true},
        {L"Sav", L"解析情報を保存しています。", forms::RGB(208, 160, 255), true},
        {L"Chk", L"変更内容を調査しています。(1／3)", forms::RGB(208, 160, 255), true},
        {L"Mdl", L"定義情報を解析しています。(2／3)", forms::RGB(0, 255, 255), false},
        {L"Ref", L"参照関係を解析しています。(3／3)", forms::RGB(0, 255, 0), false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::wstring(c.phase));
        Unl_Prg_Frm();
        Dsp_Anl_Res(c.phase, L"", 12);
        EXPECT_EQ(MRf_PrgFlg, c.shown);
        EXPECT_EQ(Frm().FLb_ActMs->Caption(), c.text);
        EXPECT_EQ(Frm().FLb_MdlNm->Caption(), L"");  // a phase call: no module, no bar
        EXPECT_FALSE(Frm().FLb_Prog->Visible());
        for (const wchar_t* m : {L"Module1", L"Module2", L"Module3"}) Dsp_Anl_Res(L"", m, 0);
        EXPECT_EQ(Frm().FLb_MdlNm->Caption(), L"Module3 ( 3 / 12 )");
        EXPECT_TRUE(Frm().FLb_Prog->Visible());
        EXPECT_EQ(Frm().FLb_Prog->BackColor(), c.color);
        EXPECT_FLOAT_EQ(Frm().FLb_Prog->Width(), Frm().FPc_Prog->ScaleWidth() / 4);
    }
    // A step with a total of 0 keeps the stored total.
    Dsp_Anl_Res(L"Chk", L"", 8);
    Dsp_Anl_Res(L"", L"Sheet1", 0);
    EXPECT_EQ(Frm().FLb_MdlNm->Caption(), L"Sheet1 ( 1 / 8 )");
    // A phase of no known code clears the text and the bar colour of the phase before it; counts of
    // many digits are written whole.
    Dsp_Anl_Res(L"Xyz", L"", 1234567);
    for (int i = 0; i < 10; ++i) Dsp_Anl_Res(L"", L"Class1", 0);
    EXPECT_EQ(Frm().FLb_ActMs->Caption(), L"");
    EXPECT_EQ(Frm().FLb_Prog->BackColor(), forms::Color{0});
    EXPECT_EQ(Frm().FLb_MdlNm->Caption(), L"Class1 ( 10 / 1234567 )");
}

TEST_F(Prg_Test, Elapsed_Time_Counts_From_The_Run_Start) {
    MRf_RunTim = static_cast<long>(vb::Clock::Ms());
    vb::Clock::Advance(400);
    Dsp_Anl_Res(L"Lod", L"", 10);
    EXPECT_EQ(Frm().FLb_Time->Caption(), L"");  // before the first second: unchanged
    vb::Clock::Advance(101);
    Dsp_Anl_Res(L"", L"", 0);
    EXPECT_EQ(Frm().FLb_Time->Caption(), L"( 1s )");  // 0.501 s rounds to a second
    vb::Clock::Advance(41499);
    Dsp_Anl_Res(L"", L"", 0);
    EXPECT_EQ(Frm().FLb_Time->Caption(), L"( 42s )");
    vb::Clock::Advance(33000);
    Dsp_Anl_Res(L"", L"", 0);
    EXPECT_EQ(Frm().FLb_Time->Caption(), L"( 1m 15s )");
}

// The window dropped (its instance released) and asked for again is a new window: the next call
// loads and fills that one.
TEST_F(Prg_Test, A_Released_Window_Is_Made_Again_By_The_Next_Call) {
    Rate(1000000);
    Dsp_Anl_Res(L"Mdl", L"", 2);
    Dsp_Anl_Res(L"", L"Module1", 0);
    EXPECT_EQ(Frm().FLb_MdlNm->Caption(), L"Module1 ( 1 / 2 )");
    forms::Release_Instance(Frm_GetIf::Form_Name);
    Dsp_Anl_Res(L"", L"Module2", 0);
    EXPECT_TRUE(Frm().Loaded());
    EXPECT_EQ(Frm().FLb_MdlNm->Caption(), L"Module2 ( 2 / 2 )");
    EXPECT_EQ(Frm().FLb_ActMs->Caption(), L"定義情報を解析しています。(2／3)");
}

// What the window shows depends on the phase, the step, the total and the module alone: a window
// that went through other phases, totals and a reload on its way looks, in a picture, as one that
// showed only that phase up to that step.
TEST_F(Prg_Test, The_Picture_Of_A_Step_Is_The_Same_Whatever_Went_Before) {
    Rate(0);
    MRf_TotLin = 1;
    MRf_RunTim = static_cast<long>(vb::Clock::Ms());
    auto picture = [] {
        const draw::Shot s = draw::Draw_Window(Frm().hWnd());
        std::wstring texts;
        for (const draw::Text_Box& t : s.Texts) texts += t.Text + L"|";
        return std::make_pair(s.Px, texts);
    };
    struct Way {
        const char* name;
        std::function<void()> go;
    };
    const Way ways[] = {
        {"a phase, then another with a total changed on its way and the window unloaded",
         [] {
             Dsp_Anl_Res(L"Mdl", L"", 7);
             for (const wchar_t* m : {L"Module1", L"Module22", L"M3"}) Dsp_Anl_Res(L"", m, 0);
             Dsp_Anl_Res(L"Ref", L"", 98);
             Dsp_Anl_Res(L"", L"Class1", 0);
             Dsp_Anl_Res(L"", L"Class2", 12);
             forms::Unload(Frm());
             Dsp_Anl_Res(L"", L"Class3", 0);
         }},
        {"the window released in its phase",
         [] {
             Dsp_Anl_Res(L"Ref", L"", 12);
             Dsp_Anl_Res(L"", L"Class1", 0);
             forms::Release_Instance(Frm_GetIf::Form_Name);
             Dsp_Anl_Res(L"", L"Class2", 0);
             Dsp_Anl_Res(L"", L"Class3", 0);
         }},
        {"that phase alone",
         [] {
             Dsp_Anl_Res(L"Ref", L"", 12);
             for (const wchar_t* m : {L"Class1", L"Class2", L"Class3"}) Dsp_Anl_Res(L"", m, 0);
         }},
    };
    std::vector<std::pair<std::vector<win32::COLORREF>, std::wstring>> got;
    for (const Way& w : ways) {
        Unl_Prg_Frm();
        w.go();
        ASSERT_TRUE(Frm().Loaded()) << w.name;  // drawn whether shown or not
        EXPECT_EQ(Frm().FLb_MdlNm->Caption(), L"Class3 ( 3 / 12 )") << w.name;
        EXPECT_EQ(Frm().FLb_ActMs->Caption(), L"参照関係を解析しています。(3／3)") << w.name;
        got.push_back(picture());
    }
    for (size_t i = 0; i + 1 < got.size(); ++i) {
        EXPECT_EQ(got[i].second, got.back().second) << ways[i].name << ": the texts drawn";
        EXPECT_TRUE(got[i].first == got.back().first) << ways[i].name << ": the pixels";
    }
}

TEST_F(Prg_Test, Cancel_Asks_First_And_Only_Yes_Cancels) {
    Dsp_Anl_Res(L"Lod", L"", 10);
    win32::sim::Answer_Message_Box(win32::IDNO);
    Frm().FBt_CanAn->Value(true);
    EXPECT_FALSE(MRf_CanFlg);
    EXPECT_TRUE(Frm().Loaded());
    ASSERT_EQ(win32::sim::Shown_Boxes().size(), 1u);
    EXPECT_NE(win32::sim::Shown_Boxes()[0].text.find(L"中止しますか。"), std::wstring::npos);

    win32::sim::Answer_Message_Box(win32::IDYES);
    Frm().FBt_CanAn->Value(true);
    EXPECT_TRUE(MRf_CanFlg);
    EXPECT_FALSE(Frm().Loaded());
    EXPECT_FALSE(MRf_PrgFlg);
}

TEST_F(Prg_Test, Run_Closes_The_Window_It_Showed) {
    Rate(0);
    qa::Prj_Bld p;
    p.Module(L"Module1", L"Public Sub Main()\nEnd Sub").Open();
    ASSERT_TRUE(Get_Pgm_Inf(false));
    EXPECT_FALSE(Frm().Loaded());
    EXPECT_FALSE(MRf_PrgFlg);
}

}  // namespace
