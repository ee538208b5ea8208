// Keyboard conveniences for the add-in's windows: Ctrl+arrow moves a window, F11 switches the focus.
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/List_View.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Wnd.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "tests/hooks/Hk_Fixture.h"
#include "toolwin/Mod_Form_Tol.h"

namespace {

// Opens a minimal tool window through the add-in's own registration and checks how it reacts to
// simulated keys and mouse moves. SetUp registers the factory, opens Frm_Move, keeps the active
// window in tol and waits until the hook is back, because keys sent earlier would not reach it.
// The tests then act on tol and compare rectangles, the foreground window, the cursor position or
// a control's state. The roll-up test opens the same class under a second name and points tol at
// that window.
class Frm_Win : public forms::Form {
public:
    explicit Frm_Win(std::wstring name = L"Frm_Move") : Form(std::move(name)) {
        Def(L"Get_Inform", &Frm_Win::Get_Inform);
        Def(L"Run_Focus_Timer", &Frm_Win::Get_Inform);
        On(L"Form_Unload", &Frm_Win::Form_Unload);
    }
    void Get_Inform() {}

    void Form_Unload(int&) { Mod_Form::Std_Unl_Prc(Name()); }

private:
    void Design() override {
        Mod_FormS::Add_Fnc_Bar(*this, 4000);
        Add<forms::ListView>(L"FLv_DDLst", 600, 600, 1500, 1500).Visible(false);
    }
};

class Win_Test : public qh::Hk_Fixture {
protected:
    void SetUp() override {
        qh::Hk_Fixture::SetUp();
        Mod_Form::Reg_Tol_Frm(L"Frm_Move", [] { return std::make_unique<Frm_Win>(); });
        Mod_Form::Set_Dva_Frm(L"Frm_Move", false);
        tol = Mod_Main::MMn_ActTol;
        win32::sim::Wait(500);  // opening ran the analysis, which took the hook off until the next tick
    }
    // Screen rectangle of whatever tol points to at the time of the call, so a test that reassigns
    // tol measures its own window.
    win32::RECT Rect() const {
        win32::RECT r{};
        win32::GetWindowRect(tol->hWnd(), &r);
        return r;
    }
    forms::Form* tol = nullptr;
};

TEST_F(Win_Test, Ctrl_Arrows_Move_The_Add_In_Window_By_Ten_Pixels_Inside_The_Work_Area) {
    ASSERT_NE(tol, nullptr);
    tol->SetFocus();
    struct Case {
        const char* name;
        int x, y;
        const wchar_t* chord;
        int dx, dy;
    };
    // Start position, chord and expected shift in pixels. From 10, Ctrl+Left gives 10 - 10 = 0,
    // which is still allowed; from 5, Ctrl+Up would give -5, and the window then stays at 5
    // instead of being cut to 0.
    const Case cases[] = {
        {"Ctrl+Right", 100, 100, L"Ctrl+Right", 10, 0},
        {"Ctrl+Down", 100, 100, L"Ctrl+Down", 0, 10},
        {"Ctrl+Up with the top edge at 5 stays", 100, 5, L"Ctrl+Up", 0, 0},
        {"Ctrl+Left with the left edge at 10 reaches 0", 10, 100, L"Ctrl+Left", -10, 0},
        {"Ctrl+Shift+Right is no move", 100, 100, L"Ctrl+Shift+Right", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const win32::RECT r0 = Rect();
        // Puts the window at the case's own start, so no case depends on where the one before left
        // it; the size is carried over from r0.
        win32::MoveWindow(tol->hWnd(), c.x, c.y, r0.right - r0.left, r0.bottom - r0.top, win32::TRUE);
        win32::sim::Press_Chord(c.chord);
        const win32::RECT r = Rect();
        EXPECT_EQ(r.left, c.x + c.dx);
        EXPECT_EQ(r.top, c.y + c.dy);
        EXPECT_EQ(r.right - r.left, r0.right - r0.left) << "the size stays";
    }
}

TEST_F(Win_Test, F11_Moves_The_Focus_Between_The_Code_Window_And_The_Tool_Window) {
    ASSERT_NE(tol, nullptr);
    pane->Show();
    win32::sim::Press_Chord(L"F11");
    EXPECT_EQ(win32::GetForegroundWindow(), tol->hWnd());
    // The pointer travels with the focus, to 17 pixels right of and below the top left corner of
    // the window that receives it.
    win32::POINT p{};
    win32::GetCursorPos(&p);
    const win32::RECT r = Rect();
    EXPECT_EQ(p.x, r.left + 17);
    EXPECT_EQ(p.y, r.top + 17);

    win32::sim::Press_Chord(L"F11");
    EXPECT_EQ(win32::GetForegroundWindow(), bk->vbe->MainWindow()->HWnd());
    win32::RECT m{};
    win32::GetWindowRect(bk->vbe->MainWindow()->HWnd(), &m);
    win32::GetCursorPos(&p);
    EXPECT_EQ(p.x, m.left + 17);
    EXPECT_EQ(p.y, m.top + 17);
}

// With the window-size adjustment on, the window rolls up to its title bar as F11 takes the focus
// back to the code and gets its saved height back as F11 gives it the focus again.
TEST_F(Win_Test, F11_Rolls_The_Tool_Window_Up_Towards_The_Code_And_Expands_It_Coming_Back) {
    // The document generator: a tool window with a saved height and without the standard frame.
    Mod_Form::Reg_Tol_Frm(L"Frm_Report", [] { return std::make_unique<Frm_Win>(L"Frm_Report"); });
    Mod_Form::Set_Dva_Frm(L"Frm_Report", false);
    tol = Mod_Main::MMn_ActTol;
    win32::sim::Wait(500);
    ASSERT_NE(tol, nullptr);
    // The cast holds because the factory registered above for Frm_Report makes a Frm_Win.
    auto& win = static_cast<Frm_Win&>(*tol);
    win.Height(150);  // measured as at start-up: a window shrunk to 10 pixels keeps its title bar
    // Must be set before the steps array below, which copies this value as the expected height of
    // the rolled-up window.
    Mod_Main::MMn_MinFrmH = win.Height();
    Mod_SysInf::SysInfA.WinRS = 0;
    // The saved height equals the height set on the next line, so the first and third steps both
    // expect 5000.
    Mod_SysInf::SysInfA.RepHgt = 5000;
    win.Height(5000);
    Mod_Main::MMn_RszSkp = false;
    pane->Show();
    struct Step {
        const char* name;
        long front;
        float height;
    } steps[] = {
        {"into the tool window", tol->hWnd(), 5000},
        {"back to the code", bk->vbe->MainWindow()->HWnd(), Mod_Main::MMn_MinFrmH},
        {"into the tool window again", tol->hWnd(), 5000},
    };
    // The steps form one sequence: the third F11 can only prove the expansion because the second
    // one rolled the window up.
    for (const auto& s : steps) {
        win32::sim::Press_Chord(L"F11");
        EXPECT_EQ(win32::GetForegroundWindow(), s.front) << s.name;
        EXPECT_EQ(win.Height(), s.height) << s.name;
    }
}

TEST_F(Win_Test, A_Drop_Down_List_Closes_Once_The_Cursor_Has_Come_Near_And_Left) {
    ASSERT_NE(tol, nullptr);
    forms::Control& lst = tol->Controls(L"FLv_DDLst");
    // Design adds the list hidden, so it is shown by hand here. The moves below are relative to
    // its window, and a negative x lies to its left.
    lst.Visible(true);
    const long h = lst.hWnd();
    win32::sim::Move_Mouse(h, -200, 10);
    EXPECT_TRUE(lst.Visible()) << "a list the cursor never came near stays open";
    win32::sim::Move_Mouse(h, -24, 10);
    EXPECT_EQ(lst.Tag(), L"Mouse") << "24 pixels away counts as near";
    // One pixel beyond the near range. The list closes now, though it stayed open at -200, because
    // the step at -24 had set its Tag to Mouse; swapping the moves would change the outcome.
    win32::sim::Move_Mouse(h, -25, 10);
    EXPECT_FALSE(lst.Visible()) << "and leaving closes it";
}

}  // namespace
