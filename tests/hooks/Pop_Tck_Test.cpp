// The focus timer and the definition pop-up: while the pop-up is loaded, a tick looks after it
// alone. It follows the cursor when the mouse opened it, and closes once something else is in front.
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "hooks/Frm_PopUp.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Wnd.h"
#include "tests/hooks/Hk_Fixture.h"
#include "toolwin/Mod_Form_Fcs.h"

namespace {

class Pop_Tck_Test : public qh::Hk_Fixture {
protected:
    // Opens the pop-up on "Total" of line 4: by holding the left button (the mouse), or by the
    // gesture's own pattern (as the keyboard does).
    Frm_PopUp& Open(bool by_mouse) {
        pane->Set_Char_Selection({4, 6, 4, 6});
        if (by_mouse) {
            win32::sim::Mouse_Down(Code_WHd(), 60, 60, win32::sim::Button::Left);
            win32::sim::Wait(600);
            win32::sim::Mouse_Up(Code_WHd(), 60, 60, win32::sim::Button::Left);
        } else {
            Mod_Hook::Disp_MEv_Prc(L"100");
        }
        auto* pop = dynamic_cast<Frm_PopUp*>(Mod_Main::MMn_PopFrm);
        EXPECT_NE(pop, nullptr) << "the pop-up opened";
        EXPECT_EQ(Mod_Hook::MMn_MusFlg, by_mouse);
        return *pop;
    }
    static void Tick() { win32::sim::Wait(static_cast<uint32_t>(Mod_Form::Get_Fcs_Ivl())); }
    // The cursor over the middle of the pop-up, or over the code window.
    static void Cursor_On(long hwnd) {
        win32::RECT rc{};
        win32::GetWindowRect(hwnd, &rc);
        win32::sim::Move_Mouse(hwnd, (rc.right - rc.left) / 2, (rc.bottom - rc.top) / 2);
    }
    long Fore() const { return win32::GetForegroundWindow(); }
};

TEST_F(Pop_Tck_Test, Opened_By_The_Mouse_It_Takes_The_Focus_Under_The_Cursor_And_Gives_It_Back_Off_It) {
    Frm_PopUp& pop = Open(true);
    const long main = Mod_Main::MMn_VBIWHd;
    ASSERT_NE(main, 0);
    Cursor_On(Code_WHd());
    Tick();
    EXPECT_EQ(Fore(), main) << "the cursor is off the pop-up: the editor has the focus";
    EXPECT_TRUE(pop.Loaded()) << "the editor in front keeps the pop-up";
    Cursor_On(pop.hWnd());
    Tick();
    EXPECT_EQ(Fore(), pop.hWnd()) << "the cursor rests on the pop-up";
    Tick();
    EXPECT_EQ(Fore(), pop.hWnd()) << "and it keeps the focus while it does";
    Cursor_On(Code_WHd());
    Tick();
    EXPECT_EQ(Fore(), main);
    EXPECT_NE(Mod_Main::MPs_FcsTmr, 0) << "the timer runs on while the pop-up is loaded";
}

TEST_F(Pop_Tck_Test, Opened_From_The_Keyboard_It_Ignores_The_Cursor) {
    Frm_PopUp& pop = Open(false);
    const long before = Fore();
    Cursor_On(pop.hWnd());
    Tick();
    EXPECT_EQ(Fore(), before);
    Cursor_On(Code_WHd());
    Tick();
    EXPECT_EQ(Fore(), before);
    EXPECT_TRUE(pop.Loaded());
}

// Whichever way it was opened, the pop-up closes on the first tick that finds a window in front that
// is neither the pop-up nor the editor's main window, and the tick refreshes nothing else.
TEST_F(Pop_Tck_Test, Another_Window_In_Front_Closes_It_On_The_Next_Tick) {
    for (bool by_mouse : {true, false}) {
        SCOPED_TRACE(by_mouse ? "opened by the mouse" : "opened from the keyboard");
        TearDown();
        SetUp();
        Open(by_mouse);
        const long other = win32::CreateWindowExA(0, L"Notepad", L"メモ帳", win32::WS_OVERLAPPEDWINDOW | win32::WS_VISIBLE,
                                                  10, 10, 300, 200, 0, 0, 0, 0);
        win32::sim::Set_Foreground(other);
        Tick();
        EXPECT_EQ(Mod_Main::MMn_PopFrm, nullptr);
        EXPECT_EQ(Fore(), other) << "the other window keeps the front";
    }
}

}  // namespace
