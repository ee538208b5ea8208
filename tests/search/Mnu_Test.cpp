// The result view's pop-up menu and the copy of a result: the menu only over a view with text, the
// copy items only with hits, the command items following their buttons, a choice running its item,
// and the copy as rich or plain text with its messages.
#include <algorithm>

#include "core/Mod_Main_Sta.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Form.h"
#include "platform/office/Word_Sim.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Sim.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "tests/search/Src_Fixture.h"

namespace {

using Srch::Src_Slt_Inf;

// Total stands on two of the module's four lines, so a search for it has hits while "nowhere" has
// none; the tests switch between these two states.
class Mnu : public qs::Src_Fixture {
protected:
    // The base fixture comes first because p is used right after it. The module is added before
    // the start and the caret, which name it, and the search form is brought up last.
    void SetUp() override {
        Src_Fixture::SetUp();
        p.Module(L"M", L"Sub Main()\r\n    Total = 1\r\n    x = Total\r\nEnd Sub");
        Start(p);
        Mod_SysInf::SysInfA.ScOpt[1] = 0;
        Caret(p, L"M", 2);
        Mod_Form::Dsp_Sel_Frm(3);
    }
    static Frm_Search& W() { return forms::Instance<Frm_Search>(); }
    // Setting the button's Value to true acts as a click, as in VB, so the object and the text
    // must be set before it. The search has run when this returns, and callers read the result at
    // once.
    static void Search(const std::wstring& text) {
        W().Ctl<forms::ComboBox>(L"FCx_Object").ListIndex(0);
        W().Ctl<forms::TextBox>(L"FTx_SrcWd").Text(text);
        W().Ctl<forms::CommandButton>(L"FBt_Start").Value(true);
    }
    // The menu the right button shows over the current view; empty when none is shown.
    static std::vector<std::wstring> Menu_Items() {
        // The list keeps the menus of earlier calls too, so the count from before the event tells
        // whether this very event added one.
        const size_t n = forms::Popups_Shown().size();
        // These are the arguments of a VB MouseUp on a control array: the view's index, the button
        // (2 is the right one), no shift keys, and the position.
        forms::Args a{forms::Arg(static_cast<int>(Src_Slt_Inf.Cur)), forms::Arg(2), forms::Arg(0), forms::Arg(0.0f),
                      forms::Arg(0.0f)};
        W().Dispatch(L"FRt_Result_MouseUp", a);
        if (forms::Popups_Shown().size() == n) return {};
        EXPECT_EQ(forms::Popups_Shown().back().Menu_Name, L"FMn_PopUp");
        return forms::Popups_Shown().back().Items;
    }
    static long Count(const std::vector<std::wstring>& items, const std::wstring& s) {
        return static_cast<long>(std::count(items.begin(), items.end(), s));
    }
};

TEST_F(Mnu, The_Menu_Shows_Over_A_View_With_Text_And_The_Copy_Items_Only_With_Hits) {
    EXPECT_TRUE(Menu_Items().empty()) << "an empty view shows no menu";
    // 93 is the Windows key code of the menu key. It is passed by reference, as VB passes KeyCode,
    // so the variable must live until the dispatch is over.
    int key = 93;
    forms::Args k{forms::Arg(static_cast<int>(Src_Slt_Inf.Cur)), forms::Arg::Ref(key), forms::Arg(0)};
    const size_t n = forms::Popups_Shown().size();
    W().Dispatch(L"FRt_Result_KeyDown", k);
    EXPECT_EQ(forms::Popups_Shown().size(), n) << "nor does the menu key";

    Search(L"nowhere");
    auto items = Menu_Items();
    ASSERT_FALSE(items.empty()) << "the no-hit message is text";
    EXPECT_EQ(items.front(), L"指定なし(&0)");
    EXPECT_EQ(items.back(), L"元の位置(&E)") << "no copy items and no separator before them without hits";
    EXPECT_FALSE(Mod_Main::MMn_MnuFlg);

    Search(L"Total");
    Mod_SysInf::SysInfA.CCpSc = 1;
    items = Menu_Items();
    EXPECT_EQ(Count(items, L"クリップボードにコピー"), 1);
    EXPECT_EQ(items.back(), L"Wordにエクスポート");
    // With the export on, the separator is expected third from the end, before the two copy items.
    // The subtraction is unsigned and relies on at least three items.
    EXPECT_EQ(items[items.size() - 3], L"-");
    EXPECT_EQ(W().Ctl<forms::Menu>(L"FMn_Start").Enabled(), W().Controls(L"FBt_Start").Enabled());
    EXPECT_FALSE(W().Ctl<forms::Menu>(L"FMn_Start").Enabled()) << "the same search again is not worth starting";
    EXPECT_TRUE(W().Ctl<forms::Menu>(L"FMn_Update").Enabled());
    Mod_SysInf::SysInfA.CCpSc = 0;
    EXPECT_EQ(Menu_Items().back(), L"クリップボードにコピー") << "no export without rich text";

    // A choice runs its item: the compare twin selects its button.
    forms::Choose_Popup_Item(L"FMn_CCmp", 1);
    // The choice above is armed beforehand and taken when the next menu comes up, so the menu is
    // opened once more just to run it; the returned items don't matter.
    Menu_Items();
    EXPECT_TRUE(W().Ctl<forms::OptionButton>(L"FOp_CCmp", 1).Value());
}

TEST_F(Mnu, The_Copy_Puts_The_Results_Rich_Or_Plain_Text_And_Tells_By_The_Setting_Or_On_Failure) {
    auto& A = Mod_SysInf::SysInfA;
    Search(L"Total");
    const auto& s = Src_Slt_Inf.Current();
    ASSERT_NE(s.ResTxt.Str().find(L"{\\rtf"), std::wstring::npos);
    // In the last row msg is 0 and a message is still expected: the failure message does not
    // depend on the setting, while the success message does.
    struct Case {
        const char* name;
        int rtf, msg, fail;
        const wchar_t* shown;  // the message, "" none
    } cases[] = {
        {"rich text, no message", 1, 0, 0, L""},
        {"plain text with the message", 0, 1, 0, L"コピーしました。    "},
        {"a refusing clipboard", 0, 0, 1, L"コピーに失敗しました。    "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        A.CCpSc = static_cast<uint8_t>(c.rtf);
        A.CClMs = static_cast<uint8_t>(c.msg);
        // Emptied while the clipboard still works, so that text from an earlier case can't pass
        // for this one's and the refused copy can be checked by an empty clipboard.
        win32::Clipboard::Clear();
        win32::sim::Fail_Clipboard(c.fail ? 9 : 0);
        const size_t boxes = win32::sim::Shown_Boxes().size();
        // The box would come up inside the dispatch, so its answer has to be waiting before that.
        win32::sim::Answer_Message_Box(win32::IDOK);
        forms::Args a{forms::Arg(0)};
        W().Dispatch(L"FMn_Clip_Click", a);
        // The refusal is lifted before the clipboard is read back and before the next case starts.
        win32::sim::Fail_Clipboard(0);
        if (c.fail) {
            EXPECT_TRUE(win32::sim::Clipboard_Text().empty());
        } else if (c.rtf) {
            EXPECT_EQ(win32::sim::Clipboard_Rtf(), s.ResTxt.Str()) << "the slot's result text";
        } else {
            EXPECT_EQ(win32::sim::Clipboard_Text(), W().FRt_Result(Src_Slt_Inf.Cur).Text());
            EXPECT_TRUE(win32::sim::Clipboard_Rtf().empty());
        }
        // An empty text stands for no message, so its first character decides which check runs.
        if (*c.shown) {
            ASSERT_EQ(win32::sim::Shown_Boxes().size(), boxes + 1);
            EXPECT_EQ(win32::sim::Shown_Boxes().back().text, Mod_Service::Srv_Msg_Txt(c.shown));
        } else {
            EXPECT_EQ(win32::sim::Shown_Boxes().size(), boxes);
        }
    }
    // The export copies the rich text first, then starts the word processor instead of telling.
    A.CCpSc = 1;
    A.CClMs = 1;
    win32::Clipboard::Clear();
    const size_t boxes = win32::sim::Shown_Boxes().size();
    win32::sim::Answer_Message_Box(win32::IDOK);
    forms::Args one{forms::Arg(1)};
    W().Dispatch(L"FMn_Clip_Click", one);
    EXPECT_EQ(win32::sim::Clipboard_Rtf(), s.ResTxt.Str());
    ASSERT_EQ(win32::sim::Shown_Boxes().size(), boxes + 1);
    EXPECT_NE(win32::sim::Shown_Boxes().back().text.find(L"Word"), std::wstring::npos)
        << "the paste into the word processor is attempted (none is installed here), not the copy message";

    // With the word processor installed, it is started and given the result's rich text.
    const std::wstring folder = L"C:\\Office\\";
    vb::Fso::CreateFolder(L"C:\\Office");
    // A placeholder under the program's file name in the folder that OffPt is given; the program
    // itself is played by the simulation installed below. All of this must be in place before the
    // menu item is dispatched again.
    vb::Write_Ansi(folder + L"WINWORD.EXE", L"program");
    Mod_SysInf::SysInfB.OffPt = folder;
    office::word::sim::Install();
    const size_t shown = win32::sim::Shown_Boxes().size();
    W().Dispatch(L"FMn_Clip_Click", one);
    EXPECT_EQ(win32::sim::Shown_Boxes().size(), shown) << "no message after a paste";
    auto running = office::word::sim::Running();
    // An assertion that stops the test, since running[0] is used next.
    ASSERT_EQ(running.size(), 1u);
    const std::wstring pasted = running[0].ActiveDocument().Range().Text();
    EXPECT_NE(pasted.find(L"Total"), std::wstring::npos) << vb::To_Utf8(pasted);
    // Ended here so that the simulated instance does not outlast the test.
    office::word::sim::End_Instance(running[0]);
}

}  // namespace
