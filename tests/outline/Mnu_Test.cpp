// The outline's pop-up menu and option twins, the filter boxes, the nesting-limit label, and the copy
// of a view to the clipboard or into the word processor.
#include <gtest/gtest.h>

#include "core/Mod_Main_Sta.h"
#include "core/Mod_Service.h"
#include "platform/forms/Form.h"
#include "platform/forms/Range_Control.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/office/Word_Sim.h"
#include "platform/win32/Win_Clip.h"
#include "runtime/Vb_File.h"
#include "platform/win32/Win_Proc.h"
#include "platform/win32/Win_Sim.h"
#include "tests/outline/Otl_Env.h"

namespace {

using otl::Ctl_Viw_Inf;

// Fixture on module M: M1 nests one If in another, which gives two levels to limit, and M2 has no
// nesting at all.
class Mnu : public otl::Otl_Env {
protected:
    void SetUp() override {
        Otl_Env::SetUp();
        Tbl_Set();
        Start(p.Module(L"M", L"Option Explicit\n\nSub M1()\n    If a Then\n        If b Then\n            c = 1\n"
                             L"        End If\n    End If\nEnd Sub\n\nSub M2()\n    c = 1\nEnd Sub\n"));
        Open(p, L"M", 4);
    }
    static std::wstring DLev() { return Win().Ctl<forms::Label>(L"FLb_DLev").Caption(); }
    static forms::Color DLev_Clr() { return Win().Ctl<forms::PictureBox>(L"FPc_DLev").BackColor(); }
    static forms::UpDown& Ud() { return Win().Ctl<forms::UpDown>(L"FUd_DLev"); }
    // A negative index fetches a menu item that stands alone; 0 and up fetch an element of a
    // control array, so index 0 must be passed explicitly.
    static forms::Menu& Mn(const wchar_t* name, int index = -1) {
        return index < 0 ? Win().Ctl<forms::Menu>(name) : Win().Ctl<forms::Menu>(name, index);
    }
    // The user chooses a menu item from the view's pop-up menu.
    static void Pick(const wchar_t* name, int index = -1) {
        // The choice is set up before the menu opens because Dsp_PUp_Mnu both shows the menu and
        // acts on the choice; one made after the call would come too late.
        forms::Choose_Popup_Item(name, index);
        Win().Dsp_PUp_Mnu();
    }
    qa::Prj_Bld p;
};

// The label's two backgrounds: yellow while the limit is below the depth found, as in 1 of 2, and
// white once it reaches it, as in 2 of 2.
constexpr forms::Color Yellow = forms::RGB(255, 255, 128), White = forms::RGB(255, 255, 255);

// The label reads limit, then depth. Setting 1 on M1 must shorten the outline and store the limit
// in the view; setting 1 again must leave Lvl_Chg clear, and setting 2 must bring back the full
// line count.
TEST_F(Mnu, The_Nesting_Label_Reads_Limit_Of_Depth_And_A_User_Change_Redisplays_Once) {
    Show(L"M", L"M1");
    Mod_SysInf::SysInfA.CDOpt = 1;
    // The unlimited line count, kept as the measure for both the cut at limit 1 and the return at
    // limit 2.
    const size_t all = Lines().size();
    Ud().Value(1);
    EXPECT_EQ(DLev(), L"1／2");
    EXPECT_EQ(DLev_Clr(), Yellow) << "a limit below the deepest level";
    EXPECT_LT(Lines().size(), all) << "the inner If is cut off by the re-display";
    EXPECT_EQ(Ctl_Viw_Inf.Now().LvlLim, 1);
    EXPECT_FALSE(Win().Lvl_Chg) << "the display run took the change";
    Ud().Value(1);
    EXPECT_FALSE(Win().Lvl_Chg) << "the view's own limit again: no run";
    Ud().Value(2);
    EXPECT_EQ(DLev(), L"2／2");
    EXPECT_EQ(DLev_Clr(), White);
    EXPECT_EQ(Lines().size(), all);

    // From here only the label and its colour are checked. M2 has depth 0, shown as 1, so a limit
    // of 1 is not below it and the background stays white.
    Mod_SysInf::SysInfA.CDOpt = 0;
    Show(L"M", L"M2");
    Ud().Value(1);
    EXPECT_EQ(DLev(), L"1／1") << "a depth found of 0 counts as 1";
    EXPECT_EQ(DLev_Clr(), White);
}

TEST_F(Mnu, The_Filter_Boxes_Write_The_View_Mirror_Their_Twins_And_Call_Boxes_Gate_Callee_Comments) {
    Show(L"M", L"M1");
    auto& rs = Win().Ctl<forms::CheckBox>(L"FCk_RefSt");
    auto& rc = Win().Ctl<forms::CheckBox>(L"FCk_RefCm");
    // Both boxes start switched on, so the later loss of the call box shows that the comment box
    // is disabled without being cleared.
    rs.Value(1);
    rc.Value(1);
    EXPECT_EQ(Ctl_Viw_Inf.Now().RefCm, 1);
    EXPECT_TRUE(Mn(L"FMn_RefCm").Checked());
    Pick(L"FMn_RefSt");
    EXPECT_EQ(rs.Value(), 0) << "the twin toggles its box";
    EXPECT_EQ(Ctl_Viw_Inf.Now().RefSt, 0);
    EXPECT_FALSE(Mn(L"FMn_RefSt").Checked());
    EXPECT_FALSE(rc.Enabled()) << "callee comments need call statements";
    EXPECT_EQ(rc.Value(), 1) << "and keep their value";
    Pick(L"FMn_SLnOS");
    // Compares box and twin with each other instead of with a fixed value, so the test does not
    // depend on how the option started.
    EXPECT_EQ(Win().Ctl<forms::CheckBox>(L"FCk_SLnOS").Value() == 1, Mn(L"FMn_SLnOS").Checked());
    Pick(L"FMn_DCom", 1);
    EXPECT_FALSE(Mn(L"FMn_DCom", 1).Enabled()) << "no other comment found: the box and its twin are off";
    // Module M has no comments, so the box is enabled by hand; the twin can then be chosen and its
    // toggling tested.
    Win().Controls(L"FCk_DCom", 1).Enabled(true);
    const int k1 = Win().Ctl<forms::CheckBox>(L"FCk_DCom", 1).Value();
    Pick(L"FMn_DCom", 1);
    EXPECT_NE(Win().Ctl<forms::CheckBox>(L"FCk_DCom", 1).Value(), k1) << "the comment twins toggle their box too";
    // The check mark must be the opposite of the box's old value: 0 before gives a checked item, 1
    // an unchecked one.
    EXPECT_EQ(Mn(L"FMn_DCom", 1).Checked(), k1 == 0);
    Pick(L"FMn_State", 2);
    EXPECT_TRUE(Win().Ctl<forms::OptionButton>(L"FOp_State", 2).Value());
    EXPECT_FALSE(Win().Controls(L"FOp_Scope", 0).Enabled()) << "the class rules ran";
}

TEST_F(Mnu, The_Menu_Mirrors_The_Controls_And_Offers_The_Copy_Only_For_A_Shown_Procedure) {
    // Opened before any Show, while the view is still empty, so neither copy item may appear.
    Win().Dsp_PUp_Mnu();
    ASSERT_FALSE(forms::Popups_Shown().empty());
    // A copy of the item list, since later menus add further entries to the record of shown
    // popups.
    auto items = forms::Popups_Shown().back().Items;
    EXPECT_EQ(std::count(items.begin(), items.end(), L"クリップボードにコピー"), 0) << "an empty view";
    EXPECT_EQ(std::count(items.begin(), items.end(), L"Wordにエクスポート"), 0);
    EXPECT_FALSE(Mod_Main::MMn_MnuFlg);

    Show(L"M", L"M1", L"\t", 1);
    Mod_SysInf::SysInfA.CCpSc = 1;
    Win().Dsp_PUp_Mnu();
    items = forms::Popups_Shown().back().Items;
    EXPECT_EQ(items.front(), L"制御文(&0)");
    EXPECT_EQ(items.back(), L"Wordにエクスポート");
    EXPECT_TRUE(Mn(L"FMn_State", 1).Checked());
    EXPECT_FALSE(Mn(L"FMn_State", 0).Checked());
    EXPECT_FALSE(Mn(L"FMn_RefSt").Enabled()) << "class 1 disables the call box and so its twin";
    EXPECT_EQ(Mn(L"FMn_CanBd").Enabled(), Win().Controls(L"FBt_CanBd").Enabled());
    Mod_SysInf::SysInfA.CCpSc = 2;
    Win().Dsp_PUp_Mnu();
    items = forms::Popups_Shown().back().Items;
    EXPECT_EQ(items.back(), L"クリップボードにコピー") << "the export only with rich text set to 1";
}

// The copy message follows CClMs on success, but a failure is told even with CClMs at 0. CCpSc
// chooses the format: 0 copies plain text, 1 and 2 copy rich text.
TEST_F(Mnu, The_Copy_Puts_Rich_Or_Plain_Text_And_Tells_By_The_Setting_Or_On_Failure) {
    auto& A = Mod_SysInf::SysInfA;
    Show(L"M", L"M1");
    const auto& box = Win().Viw_Box(Ctl_Viw_Inf.Cur);
    struct Case {
        const char* name;
        int rtf, msg, fail;
        const wchar_t* shown;  // the message, "" none
    } cases[] = {
        {"rich text, no message", 1, 0, 0, L""},
        {"rich text of another value", 2, 1, 0, L"コピーしました。    "},
        {"plain text", 0, 1, 0, L"コピーしました。    "},
        {"a refusing clipboard", 0, 0, 1, L"コピーに失敗しました。    "},
    };
    for (const Case& c : cases) {
        A.CCpSc = static_cast<uint8_t>(c.rtf);
        A.CClMs = static_cast<uint8_t>(c.msg);
        // Emptied before the copy, so that text left by the previous case cannot pass for this
        // one's result.
        win32::Clipboard::Clear();
        win32::sim::Fail_Clipboard(c.fail ? 9 : 0);
        const size_t boxes = win32::sim::Shown_Boxes().size();
        // The answer is given in advance, because a message box would open and wait inside Pick.
        win32::sim::Answer_Message_Box(win32::IDOK);
        Pick(L"FMn_Clip", 0);
        // Refusal is lifted before the clipboard is read, and so that it does not carry over into
        // the next case.
        win32::sim::Fail_Clipboard(0);
        if (c.fail) {
            EXPECT_TRUE(win32::sim::Clipboard_Text().empty()) << c.name;
        } else if (c.rtf) {
            EXPECT_EQ(win32::sim::Clipboard_Rtf(), box.TextRTF()) << c.name;
            // Guards the comparison above, which two empty strings would also satisfy.
            EXPECT_NE(box.TextRTF().find(L"{\\rtf"), std::wstring::npos) << c.name;
        } else {
            EXPECT_EQ(win32::sim::Clipboard_Text(), box.Text()) << c.name;
            EXPECT_TRUE(win32::sim::Clipboard_Rtf().empty()) << c.name;
        }
        if (*c.shown) {
            ASSERT_EQ(win32::sim::Shown_Boxes().size(), boxes + 1) << c.name;
            EXPECT_EQ(win32::sim::Shown_Boxes().back().text, Mod_Service::Srv_Msg_Txt(c.shown)) << c.name;
        } else {
            EXPECT_EQ(win32::sim::Shown_Boxes().size(), boxes) << c.name;
        }
    }
    // Item 1 is the export. CClMs is on as well, yet exactly one box may appear, and it must be
    // the one that names Word.
    A.CCpSc = 1;
    A.CClMs = 1;
    const size_t boxes = win32::sim::Shown_Boxes().size();
    win32::Clipboard::Clear();
    win32::sim::Answer_Message_Box(win32::IDOK);
    Pick(L"FMn_Clip", 1);
    EXPECT_EQ(win32::sim::Clipboard_Rtf(), box.TextRTF()) << "the export copies the rich text first";
    ASSERT_EQ(win32::sim::Shown_Boxes().size(), boxes + 1);
    EXPECT_NE(win32::sim::Shown_Boxes().back().text.find(L"Word"), std::wstring::npos)
        << "the paste into the word processor is attempted (none is installed here), not the copy message";

    // With the word processor in its folder: started, and the view's document pasted into it.
    vb::Fso::CreateFolder(L"C:\\Office");
    vb::Write_Ansi(L"C:\\Office\\WINWORD.EXE", L"program");
    // The folder, the program file and the path setting must all be in place before Pick, as the
    // export looks for the program while it runs.
    Mod_SysInf::SysInfB.OffPt = L"C:\\Office\\";
    office::word::sim::Install();
    const size_t told = win32::sim::Shown_Boxes().size();
    Pick(L"FMn_Clip", 1);
    EXPECT_EQ(win32::sim::Shown_Boxes().size(), told) << "no message after a paste";
    const auto running = office::word::sim::Running();
    ASSERT_EQ(running.size(), 1u);
    std::wstring first;  // the view's first line with text
    // The view's text opens with an empty line, so the search goes on to the first line that still
    // has text after trimming.
    for (const std::wstring& l : vb::Split(box.Text(), L"\r\n"))
        if (first.empty()) first = vb::Trim(l);
    // An empty string is found in any text, so without this check the search below would prove
    // nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_NE(running[0].ActiveDocument().Range().Text().find(first), std::wstring::npos) << vb::To_Utf8(first);
    // The export leaves the word processor running; ending it here keeps it from staying on after
    // the test.
    office::word::sim::End_Instance(running[0]);
}

TEST_F(Mnu, A_Right_Button_Release_In_The_View_Shows_The_Menu) {
    Show(L"M", L"M1");
    auto& box = Win().Viw_Box(Ctl_Viw_Inf.Cur);
    const size_t n = forms::Popups_Shown().size();
    // Control index, button 2 for the right one, no shift keys, and the position. The same
    // arguments serve press and release.
    forms::Args down{forms::Arg(static_cast<int>(Ctl_Viw_Inf.Cur)), forms::Arg(2), forms::Arg(0), forms::Arg(10.0f),
                     forms::Arg(10.0f)};
    Win().Dispatch(L"FRt_Result_MouseDown", down);
    Win().Dispatch(L"FRt_Result_MouseUp", down);
    // One more menu than before, after both events: press and release together must open it once,
    // not twice.
    EXPECT_EQ(forms::Popups_Shown().size(), n + 1);
    EXPECT_EQ(forms::Popups_Shown().back().Menu_Name, L"FMn_PopUp");
    (void)box;
}

}  // namespace
