// The message service: the add-in's own message window once start-up is complete (layout, buttons,
// keys, answers, position, sound), and the system box before.
#include <string>

#include "core/Frm_MsgBox.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Service.h"
#include "platform/forms/Globals.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Input.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Err.h"
#include "tests/support/addin/Ui_Env.h"

namespace {

namespace sim = win32::sim;

// Each test drives one box through Ask, whose handler runs while the box is up and has to end it,
// for instance with Click_Face. Ask returns the answer and leaves what it observed in seen, which
// the next Ask replaces.
class MsgBox_Test : public qt::Ui_Env {};

TEST_F(MsgBox_Test, Lines_Stack_Below_Each_Other_And_Trailing_Blanks_Do_Not_Widen_The_Window) {
    Ask(L"一行目のメッセージです。    |二行目です。  ", 4, 0, [](Frm_MsgBox& f) { Click_Face(f, 0); });
    // Copied because the second Ask below overwrites seen, and the two widths are compared
    // afterwards.
    const Msg_Seen blanks = seen;
    ASSERT_EQ(blanks.lines, (std::vector<std::wstring>{L"一行目のメッセージです。", L"二行目です。"}));
    const float line_h = blanks.tops.size() == 2 ? blanks.tops[1] - blanks.tops[0] : 0;
    EXPECT_FLOAT_EQ(blanks.tops[0], 540);
    EXPECT_GT(line_h, 0);
    // 1.25 times the height of the first label.
    EXPECT_FLOAT_EQ(line_h, 1.25f * forms::To_Twips(forms::Text_Height_Px(forms::Std_Font{L"Meiryo UI", 9})));

    Ask(L"一行目のメッセージです。|二行目です。", 4, 0, [](Frm_MsgBox& f) { Click_Face(f, 0); });
    EXPECT_EQ(seen.client_w, blanks.client_w) << "trailing blanks widened the window";

    // A short line gives the design size; a long one widens the window to the line plus margins.
    Ask(L"短い。", 4, 0, [](Frm_MsgBox& f) { Click_Face(f, 0); });
    // Sizes are in twips, 15 to a pixel here: 5880 x 1950 is the 392 x 130 pixel box of the
    // position test.
    EXPECT_FLOAT_EQ(seen.client_w, 5880);
    EXPECT_FLOAT_EQ(seen.client_h, 1950);
    const std::wstring wide(40, L'長');
    Ask(wide + L"|" + wide + L"|" + wide, 4, 0, [](Frm_MsgBox& f) { Click_Face(f, 0); });
    // The two margins add up to 1500 twips around the widest label. The height is the last line's
    // top plus 1410, which also gives the design height for a single line: 540 + 1410 = 1950.
    EXPECT_FLOAT_EQ(seen.client_w, 1200 + seen.widths[0] + 300);
    EXPECT_FLOAT_EQ(seen.client_h, seen.tops[2] + 1410);
    // Never wider than the editor's main window (800 pixels).
    const std::wstring wider(200, L'長');
    Ask(wider, 4, 0, [](Frm_MsgBox& f) { Click_Face(f, 0); });
    // This is the outer window in pixels, not the client area in twips, so the limit compares
    // directly with the editor's 800.
    EXPECT_EQ(seen.rect.right - seen.rect.left, 800);
}

TEST_F(MsgBox_Test, Every_Button_Set_Shows_Its_Buttons_And_Answers_By_Each) {
    struct Case {
        const char* name;
        long set;
        std::vector<std::wstring> captions;  // left to right
        std::vector<long> results;           // of the buttons left to right
    };
    const Case cases[] = {
        {"OK", 0, {L"Ｏｋ"}, {1}},
        {"OK/Cancel", 1, {L"Ｏｋ", L"キャンセル"}, {1, 2}},
        {"Yes/No/Cancel", 3, {L"はい(&Y)", L"いいえ(&N)", L"キャンセル"}, {6, 7, 2}},
        {"Yes/No", 4, {L"はい(&Y)", L"いいえ(&N)"}, {6, 7}},
    };
    for (const Case& c : cases) {
        // A box ends with its first answer, so every button needs a box of its own: 1 + 2 + 3 + 2
        // = 8 boxes in all.
        for (size_t pos = 0; pos < c.results.size(); ++pos) {
            const long r = Ask(L"質問です。", 2, c.set, [&](Frm_MsgBox& f) {
                // The pos-th visible face from the left.
                std::vector<std::pair<float, forms::PictureBox*>> faces;
                for (int i = 0; i < 3; ++i)
                    if (Face(f, i).Visible()) faces.emplace_back(Face(f, i).Left(), &Face(f, i));
                // The index of a face is not taken as its place on screen. Sorting the pairs
                // orders them by Left, so pos matches the left-to-right captions and results of
                // the case.
                std::sort(faces.begin(), faces.end());
                sim::Click(faces.at(pos).second->hWnd(), 3, 3);
            });
            EXPECT_EQ(r, c.results[pos]) << c.name << " button " << pos;
            EXPECT_EQ(seen.buttons, c.captions) << c.name;
            ASSERT_FALSE(seen.lefts.empty());
            // The row is anchored at its right end: the last button sits at 4290 however many
            // there are, and the others go leftwards in steps of 1470. Three buttons therefore
            // stand at 1350, 2820 and 4290.
            EXPECT_FLOAT_EQ(seen.lefts.back(), 5880 - 1590) << c.name;
            for (size_t i = 1; i < seen.lefts.size(); ++i)
                EXPECT_FLOAT_EQ(seen.lefts[i] - seen.lefts[i - 1], 1470) << c.name;
            EXPECT_TRUE(seen.flags) << c.name << ": the busy and message flags are up while the box is";
            EXPECT_FALSE(Mod_Main::MMn_BsyFlg || Mod_Main::MMn_MsgFlg) << c.name;
        }
    }
}

// A chord maps to what the set offers: Y gives Yes, or OK where there is no Yes; N gives No, else
// Cancel, else the only button, OK.
TEST_F(MsgBox_Test, Ctrl_Or_Alt_With_Y_Or_N_Answer_With_The_Boxs_Own_Buttons) {
    struct Case {
        const char* name;
        long set;
        const wchar_t* chord;
        long result;
    };
    const Case cases[] = {
        {"Ctrl+Y in Yes/No", 4, L"Ctrl+Y", 6},
        {"Alt+Y in Yes/No/Cancel", 3, L"Alt+Y", 6},
        {"Ctrl+Y in OK", 0, L"Ctrl+Y", 1},
        {"Ctrl+N in Yes/No", 4, L"Ctrl+N", 7},
        {"Alt+N in Yes/No/Cancel", 3, L"Alt+N", 7},
        {"Ctrl+N in OK/Cancel gives Cancel", 1, L"Ctrl+N", 2},
        {"Alt+N in OK gives OK", 0, L"Alt+N", 1},
    };
    // The handler only presses the chord and clicks nothing, so the chord alone has to end the
    // box.
    for (const Case& c : cases)
        EXPECT_EQ(Ask(L"質問です。", 2, c.set, [&](Frm_MsgBox&) { sim::Press_Chord(c.chord); }), c.result) << c.name;

    // Ctrl+Shift+Y and the window's own close command (Alt+F4) leave the box up: the click that
    // follows gives the answer.
    EXPECT_EQ(Ask(L"質問です。", 2, 4, [](Frm_MsgBox& f) {
                  // Face 1 is No, so the expected 7 differs from the 6 that an accepted Y chord
                  // would have given.
                  sim::Press_Chord(L"Ctrl+Shift+Y");
                  f.Close_By_User();
                  Click_Face(f, 1);
              }),
              7);
}

// Without a button the answer falls back to the set's negative one: No (7) for Yes/No, Cancel (2)
// for Yes/No/Cancel. Each check first answers Yes, so a left-over result would show up as 6.
TEST_F(MsgBox_Test, A_Box_Closed_Without_A_Button_Never_Gives_The_Previous_Answer) {
    ASSERT_EQ(Ask(L"続けますか。", 2, 4, [](Frm_MsgBox& f) { Click_Face(f, 0); }), 6);
    // The failure report unloads every form, the message window too.
    EXPECT_EQ(Ask(L"続けますか。", 2, 4, [](Frm_MsgBox& f) { forms::Unload(f); }), 7);
    ASSERT_EQ(Ask(L"続けますか。", 2, 3, [](Frm_MsgBox& f) { Click_Face(f, 0); }), 6);
    EXPECT_EQ(Ask(L"続けますか。", 2, 3, [](Frm_MsgBox& f) { forms::Unload(f); }), 2);
}

TEST_F(MsgBox_Test, The_Flags_Are_Put_Back_When_The_Box_Fails) {
    // Routes the message to the add-in's own window; the start-up test at the end does not set
    // this flag and gets the system box.
    Mod_Main::MMn_RdyFlg = true;
    // Nobody answers: the modal window refuses to wait for ever, and the error goes to the caller.
    EXPECT_NE(qt::Err_Of([] { Mod_Service::Srv_Dsp_Msg(L"誰も答えない。", 4, 0, 0, nullptr); }), 0);
    EXPECT_FALSE(Mod_Main::MMn_BsyFlg);
    EXPECT_FALSE(Mod_Main::MMn_MsgFlg);
    Mod_Main::MMn_BsyFlg = true;  // a dialog is up around it: the flag stays up
    EXPECT_NE(qt::Err_Of([] { Mod_Service::Srv_Dsp_Msg(L"誰も答えない。", 4, 0, 0, nullptr); }), 0);
    // The flag must return to its value on entry. Simply clearing it would pass the first half of
    // this test and fail here, taking the busy state away from the surrounding dialog.
    EXPECT_TRUE(Mod_Main::MMn_BsyFlg);
}

TEST_F(MsgBox_Test, The_Window_Is_Centred_Over_Its_Owner_Inside_The_Work_Area) {
    struct Case {
        const char* name;
        win32::RECT owner;  // the editor's main window
        int x, y;           // where the box goes (pixels)
    };
    // The box is 392 x 130 pixels.
    const Case cases[] = {
        {"centred", {100, 100, 900, 700}, 100 + (800 - 392) / 2, 100 + (600 - 130) / 2},
        {"pushed back from the right and bottom", {1000, 900, 1400, 1100}, 1280 - 392, 984 - 130},
        {"never left of or above the screen", {-600, -400, -100, -300}, 0, 0},
    };
    for (const Case& c : cases) {
        // MoveWindow takes a width and height, while the case holds edges, hence the subtractions.
        win32::MoveWindow(Mod_Main::MMn_VBIWHd, c.owner.left, c.owner.top, c.owner.right - c.owner.left,
                          c.owner.bottom - c.owner.top, win32::TRUE);
        Ask(L"位置", 4, 0, [](Frm_MsgBox& f) { Click_Face(f, 0); });
        EXPECT_EQ(seen.rect.right - seen.rect.left, 392) << c.name;
        EXPECT_EQ(seen.rect.left, c.x) << c.name;
        EXPECT_EQ(seen.rect.top, c.y) << c.name;
    }
}

TEST_F(MsgBox_Test, The_Icon_Chooses_Sound_And_Picture_On_The_Windows_Colour) {
    // Corner and back start out different, so the equality check below fails if the handler stops
    // before reading the colours.
    forms::Color corner = 0, centre = 0, back = 1;
    Ask(L"確認", 2, 4, [&](Frm_MsgBox& f) {
        const forms::Picture& pic = f.Ctl<forms::PictureBox>(L"FPc_Icon").Picture_();
        // ASSERT_TRUE leaves only this handler, not the test, and the click that answers the box
        // is then skipped.
        ASSERT_TRUE(pic);
        corner = pic->Get(0, 0);
        centre = pic->Get(10, 24);
        back = f.BackColor();
        Click_Face(f, 0);
    });
    EXPECT_EQ(corner, back) << "white parts take the window's colour";
    EXPECT_NE(centre, back);
    EXPECT_EQ(back, static_cast<forms::Color>(Mod_SysInf::SysInfA.WinBC));
    ASSERT_FALSE(sim::Sounds().empty());
    EXPECT_EQ(sim::Sounds().back(), L"PlaySoundA SystemQuestion 1");
}

TEST_F(MsgBox_Test, Before_Start_Up_The_System_Box_Shows_The_Message) {
    struct Case {
        const char* name;
        const wchar_t* os;
        long icon, set, def;
        const wchar_t* text;
        unsigned style;
    };
    const Case cases[] = {
        {"Windows 6: lines led by two blanks, no trailing blanks or empty line", L"6", 2, 4, 2,
         L"  一行目\r\n  二行目", 292},
        {"Windows 5: the text as it is", L"5", 4, 0, 0, L"一行目    \r\n二行目  \r\n", 64},
        {"an unknown icon counts as exclamation, an unknown default button as the first", L"10", 9, 1, 7,
         L"  一行目\r\n  二行目", 49},
    };
    // The expected style is the sum of icon, button set and default button: 32 + 4 + 256 = 292 for
    // question, Yes/No, second button; 64 for information with OK; 48 + 1 = 49 for exclamation
    // with OK/Cancel. Version "10" must get the same layout as "6", although as text it sorts
    // before it.
    for (const Case& c : cases) {
        Mod_Main::MMn_OSVer.Major = c.os;
        sim::Clear_Shown();
        // The reply has to be set before the call, because the call returns only once the box is
        // answered.
        sim::Answer_Message_Box(c.set == 4 ? win32::IDNO : win32::IDOK);
        const long r = Mod_Service::Srv_Dsp_Msg(L"一行目    |二行目  |", c.icon, c.set, c.def, nullptr);
        ASSERT_EQ(sim::Shown_Boxes().size(), 1u) << c.name;
        const auto& box = sim::Shown_Boxes()[0];
        EXPECT_EQ(box.text, c.text) << c.name;
        EXPECT_EQ(box.style, c.style) << c.name;
        EXPECT_EQ(box.caption, L" Quillet for Excel VBA ") << c.name;
        // The owner is the top-level window above the editor's handle, not necessarily the handle
        // itself.
        EXPECT_EQ(box.owner, win32::GetAncestor(Mod_Main::MMn_VBIWHd, win32::GA_ROOT)) << c.name;
        EXPECT_EQ(r, c.set == 4 ? 7 : 1) << c.name;
        EXPECT_EQ(forms::Forms_Count(), 0) << c.name << ": the own window is not used before start-up";
    }
}

}  // namespace
