// Placement: where a tool window opens, pulling it back onto the work area, centring dialogs over
// their owner, keeping a list's selected row in view and moving the mouse cursor into a window.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Mod_Main_Sta.h"
#include "platform/forms/List_View.h"
#include "platform/win32/Win_Input.h"
#include "tests/toolwin/Tol_Env.h"

namespace {

// Checks the geometry of tool windows and dialogs on a simulated screen: the place taken on
// loading, the pull back onto the work area, centring over an owner, list scrolling and cursor
// moves. Stand() puts a probe form where a user might have left it, while New_Wnd() and Rect()
// work on plain windows by handle. Forms are placed in twips and plain windows in pixels, 15 twips
// to the pixel, so expected values have to be read in the right unit. Placement also depends on
// shared state, namely the settings, the editor window and the last closed position in Mod_Main.
class Pos : public tw::Tol_Env {
protected:
    // A shown probe standing at a place (twips), as a tool window the user left there.
    tw::Frm_Probe& Stand(const std::wstring& name, float l, float t, float w = 5000, float h = 3000) {
        Mod_Ref::Get_Pgm_Inf(false);  // the project is analysed before a window opens
        auto& f = tw::Probe(name);
        f.Show();
        f.Move(l, t, w, h);
        return f;
    }
    // Makes a window without a form behind it, as centring works on bare handles. The owner is not
    // given to the window itself but passed to the function under test.
    static long New_Wnd(int x, int y, int w, int h) {
        return win32::CreateWindowExA(0, L"Dialog", L"dlg", win32::WS_OVERLAPPEDWINDOW | win32::WS_VISIBLE, x, y, w,
                                      h, 0, 0, 0, 0);
    }
    // Gives screen pixels with right and bottom exclusive, so right - left is the width.
    static win32::RECT Rect(long h) {
        win32::RECT r{};
        win32::GetWindowRect(h, &r);
        return r;
    }
};

// Screen 1600 x 960 pixels of work area (24000 x 14400 twips); the editor stands at 1500..19500 x
// 750..12750 twips; the probe's design size is 4800 x 3600.
TEST_F(Pos, Tool_Window_Opens_Beside_The_Editor_Cascaded_And_Clamped) {
    // The same amount serves as the cascade step, to the left and down, and as the least height of
    // a window.
    const float T = Mod_Main::MMn_MinFrmH;
    // A saved value of 0 or less counts as not saved. The first window ends at the editor's right
    // edge: 19500 - 4800 = 14700. A saved left of 40000 is cut to 24000 - 600 = 23400, and the
    // least width is 260 pixels, 260 * 15 = 3900. In single-window mode the right edge of the
    // window before is kept: 15000 - 4800 = 10200, while a right edge of -4000 would give -8800
    // and becomes 0.
    struct Case {
        const char* name;
        std::function<void()> world;
        float l, t, w, h;              // saved settings
        std::vector<float> want;       // left, top, width, height
    } cases[] = {
        {"first window: top right inside the editor", [] {}, 0, 0, 0, 0, {14700, 750, 4800, 3600}},
        {"editor maximised: top right of the work area",
         [this] { p->vbe->MainWindow()->Set_WindowState(vbe::vbext_ws_Maximize); }, 0, 0, 0, 0, {19200, 0, 4800, 3600}},
        {"another window in front: cascaded from it", [this] { Stand(L"Frm_Probe2", 6000, 3000); }, 0, 0, 0, 0,
         {6000 - T, 3000 + T, 4800, 3600}},
        {"cascade pulled left at the work area's edge", [this] { Stand(L"Frm_Probe2", 21000, 3000); }, 0, 0, 0, 0,
         {24000 - 4800, 3000 + T, 4800, 3600}},
        {"saved place and size", [] {}, 2000, 1000, 6000, 5000, {2000, 1000, 6000, 5000}},
        {"saved place far to the right comes back", [] {}, 40000, 1000, 0, 0, {24000 - 600, 1000, 4800, 3600}},
        {"negative saved place counts as 0", [] {}, -3000, -10, 0, 0, {14700, 750, 4800, 3600}},
        {"size larger than the work area is cut", [] {}, 100, 100, 30000, 20000, {100, 100, 24000, 14400}},
        {"width below 260 pixels is raised", [] {}, 100, 100, 1000, 100, {100, 100, 3900, T}},
        {"single window: right edge and top of the window in front",
         [this] {
             Mod_SysInf::SysInfA.WinDs[0] = 0;
             Stand(L"Frm_Probe2", 6000, 3000);
         },
         2000, 1000, 0, 0, {11000 - 4800, 3000, 4800, 3600}},
        {"single window: where the last one was closed",
         [] {
             Mod_SysInf::SysInfA.WinDs[0] = 0;
             Mod_Main::MMn_LstTop = 2000;
             Mod_Main::MMn_LstRgt = 15000;
         },
         0, 0, 0, 0, {10200, 2000, 4800, 3600}},
        {"single window beside a window off the screen to the left",
         [this] {
             Mod_SysInf::SysInfA.WinDs[0] = 0;
             Stand(L"Frm_Probe2", -9000, 3000);
         },
         0, 0, 0, 0, {0, 3000, 4800, 3600}},
    };
    for (const auto& c : cases) {
        // Each case needs a fresh world, as a window left by Stand() would be the one in front for
        // the next. The first case is skipped because the test framework has already run SetUp.
        if (&c != &cases[0]) TearDown(), SetUp();
        // Set before world() runs, so that a single-window case can turn it to 0.
        Mod_SysInf::SysInfA.WinDs[0] = 1;
        c.world();
        auto& f = tw::Probe(L"Frm_Probe");
        // The saved geometry has to be in place before Load, because the form is positioned while
        // it loads.
        f.Geo_Lft = c.l, f.Geo_Top = c.t, f.Geo_Wid = c.w, f.Geo_Hgt = c.h;
        forms::Load(f);
        EXPECT_EQ((std::vector<float>{f.Left(), f.Top(), f.Width(), f.Height()}), c.want) << c.name;
        // The place is remembered as top and right edge, not left, so that windows of different
        // widths can line up on the right: 750 and 19500 in the first case.
        EXPECT_EQ(Mod_Main::MMn_LstTop, c.want[1]) << c.name;
        EXPECT_EQ(Mod_Main::MMn_LstRgt, c.want[0] + c.want[2]) << c.name;
    }
}

TEST_F(Pos, Minimised_Window_Keeps_Its_Settings) {
    auto& f = tw::Probe(L"Frm_Probe");
    f.Show();
    f.WindowState(forms::vbMinimized);
    // The four values are passed by reference and can be written to. The odd starting numbers show
    // that a minimised window leaves them alone.
    float l = 123, t = 456, w = 0, h = 0;
    Mod_Form::Mov_Tol_Frm(f, l, t, w, h);
    EXPECT_EQ((std::vector<float>{l, t, w, h}), (std::vector<float>{123, 456, 0, 0}));
}

// The work area begins at (100, 40) pixels (1500, 600 twips), as with a task bar at the left and
// the top: a window is pulled back against the work area's own edges, not against 0.
TEST_F(Pos, Window_Off_The_Work_Area_Is_Pulled_Back_So_That_1500_Twips_Show) {
    // In twips the work area now runs from 1500 to 25500 across and from 600 to 15600 down.
    win32::sim::Set_Screen(1700, 1040, {100, 40, 1700, 1040});
    // A window too far left has its right edge brought to 1500 + 1500 = 3000, which puts its left
    // at -1800. At the right and the bottom, 1500 twips stay visible: 25500 - 1500 = 24000 and
    // 15600 - 1500 = 14100. A top above the area comes down to its edge, 600.
    struct Case {
        const char* name;
        float l, t;
        std::vector<float> want;  // left, top
    } cases[] = {
        {"inside stays", 6000, 3000, {6000, 3000}},
        {"right edge left of the work area", -3500, 3000, {1500 + 1500 - 4800, 3000}},
        {"top above the work area", 6000, 0, {6000, 600}},
        {"top near the bottom edge", 6000, 15000, {6000, 15600 - 1500}},
        {"left near the right edge", 25000, 3000, {25500 - 1500, 3000}},
    };
    auto& f = Stand(L"Frm_Probe", 0, 0, 4800, 3600);
    for (const auto& c : cases) {
        f.Move(c.l, c.t);
        Mod_Form::Rev_Tol_Frm(f);
        EXPECT_EQ((std::vector<float>{f.Left(), f.Top()}), c.want) << c.name;
    }
}

TEST_F(Pos, Dialog_Is_Centred_Over_Its_Owner_And_Kept_Inside_The_Work_Area) {
    // Inside the owner the offset is half the spare room: 200 + (600 - 300) / 2 = 350 across and
    // 100 + (400 - 200) / 2 = 200 down. Near the bottom right, the centred place 1350, 800 is
    // pulled back to 1300, 760, so that the dialog ends at the edges of the work area.
    struct Case {
        const char* name;
        win32::RECT owner;  // none when empty
        int want_x, want_y;
    } cases[] = {
        {"inside the owner", {200, 100, 800, 500}, 350, 200},
        {"owner partly off the screen to the left", {-400, 100, 200, 500}, 0, 200},
        {"owner near the bottom right", {1300, 700, 1700, 1100}, 1600 - 300, 960 - 200},
        {"no owner: the editor", {0, 0, 0, 0}, 100 + (1200 - 300) / 2, 50 + (800 - 200) / 2},
    };
    for (const auto& c : cases) {
        const long dlg = New_Wnd(0, 0, 300, 200);
        long owner = 0;
        // An empty rectangle leaves the owner handle at 0, and the dialog is then centred over the
        // editor.
        if (c.owner.right > c.owner.left)
            owner = New_Wnd(c.owner.left, c.owner.top, c.owner.right - c.owner.left, c.owner.bottom - c.owner.top);
        Mod_Form::Mov_Frm_Ctr(dlg, owner);
        const win32::RECT r = Rect(dlg);
        EXPECT_EQ((std::vector<long>{r.left, r.top, r.right - r.left, r.bottom - r.top}),
                  (std::vector<long>{c.want_x, c.want_y, 300, 200}))
            << c.name;
    }
}

TEST_F(Pos, Selected_Row_Comes_Back_Into_View_And_A_Given_Top_Row_Is_Kept) {
    auto& f = Stand(L"Frm_Probe", 1000, 1000, 4800, 3600);
    auto& lv = *f.FLv_List;
    for (int i = 1; i <= 40; ++i) lv.Add_Item(0, {}, L"row" + std::to_wstring(i));
    const long page = lv.CountPerPage();
    // These limits keep the cases meaningful: row 3 has to be visible from the top, row 30 must
    // not be, and with 40 rows the list must be able to scroll to a top index of 20.
    ASSERT_GT(page, 2);
    ASSERT_LT(page, 20);
    // Rows count from 1 but the top index from 0. Row 30 comes back as the last visible row: with
    // a page of 10 the top index is 20, showing rows 21 to 30. Row 2 comes back as the first
    // visible one, at top index 1.
    struct Case {
        const char* name;
        long selected, top_before;
        std::optional<long> given;
        bool menu;
        long top_after;
    } cases[] = {
        {"selected row visible: view stays", 3, 0, std::nullopt, false, 0},
        {"selected row scrolled away below", 30, 0, std::nullopt, false, 30 - page},
        {"selected row scrolled away above", 2, 20, std::nullopt, false, 1},
        {"given top row pins the view", 12, 0, 10, false, 10},
        {"pop-up menu open: nothing moves", 30, 0, std::nullopt, true, 0},
    };
    for (const auto& c : cases) {
        lv.SelectedItem(&lv.ListItems().Item(c.selected));
        lv.TopIndex(c.top_before);
        // The flag is global, so it is set in each case, to false as well as to true.
        Mod_Main::MMn_MnuFlg = c.menu;
        Mod_Form::Set_Lst_Pos(lv, c.given);
        EXPECT_EQ(lv.TopIndex(), c.top_after) << c.name;
    }
}

TEST_F(Pos, Cursor_Is_Brought_Inside_A_Window_Only_Where_It_Lies_Outside) {
    auto& f = Stand(L"Frm_Probe", 3000, 1500, 4800, 3600);  // 200..520 x 100..340 pixels
    const win32::RECT r = Rect(f.hWnd());
    // Each axis is corrected only if the cursor lies outside on it. From 10, 900 both change, to
    // 200 + 17 = 217 and 340 - 17 = 323; from 900, 200 the height is already inside and stays.
    struct Case {
        const char* name;
        long x, y, want_x, want_y;
    } cases[] = {
        {"inside stays", 300, 200, 300, 200},
        {"left and below", 10, 900, r.left + 17, r.bottom - 17},
        {"right, same height", 900, 200, r.left + 17, 200},
    };
    for (const auto& c : cases) {
        win32::SetCursorPos(c.x, c.y);
        Mod_Form::Mov_Cur_Tol(f);
        win32::POINT pt{};
        win32::GetCursorPos(&pt);
        EXPECT_EQ((std::vector<long>{pt.x, pt.y}), (std::vector<long>{c.want_x, c.want_y})) << c.name;
    }
}

}  // namespace
