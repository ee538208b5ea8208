// The standard frame of the tool windows, the code scroll bar, the status-bar layouts and the caret
// display, read back from the stand-in windows.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Kind.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Err.h"
#include "tests/toolwin/Frame_Fixture.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_Acp.h"
#include "toolwin/Mod_Form_Sbr.h"
#include "toolwin/Mod_Form_Tol.h"

namespace {

class Frame : public tf::Frame_Env {};

// Builds a module body of exactly n comment lines. The last line gets no line break, so Lines(100)
// gives 100 lines and not an empty 101st, which the bar's expected maximum depends on. For n = 0
// the result is empty.
std::wstring Lines(int n) {
    std::wstring s;
    for (int i = 1; i <= n; ++i) s += L"' line " + std::to_wstring(i) + (i < n ? L"\n" : L"");
    return s;
}

// Covers the three bar positions in a normal window and then a maximised one. The last case asks
// for the left edge again, so it shows that the window state overrides the setting.
TEST_F(Frame, The_Scroll_Bar_Setting_And_The_Window_State_Place_The_Bar_And_The_Content_Area) {
    struct Case {
        const char* name;
        int pos, state;
        bool bar_shown, fight_shown;
        float bar_left, base_left, base_w;  // base_w: inner width minus this
    } cases[] = {
        {"left edge", 1, forms::vbNormal, true, false, -15, 300, 270 + 60},
        {"right edge", 2, forms::vbNormal, true, false, -1, 30, 270 + 60},
        {"no bar", 0, forms::vbNormal, false, false, 0, 30, 60},
        {"maximised: never a bar", 1, forms::vbMaximized, false, true, 0, 30, 60},
    };
    for (const auto& c : cases) {
        // The setting is written before the window opens, so the layouts run while loading already
        // use this case's position.
        Mod_SysInf::SysInfA.ScrBr = static_cast<Mod_SysInf::Byte>(c.pos);
        auto& f = Open();
        f.WindowState(c.state);
        Mod_FormS::Dsp_Scr_Bar(f);
        auto& bar = f.Controls(L"FVS_Code");
        auto& base = f.Controls(L"FPc_Base");
        EXPECT_EQ(bar.Visible(), c.bar_shown) << c.name;
        if (c.bar_shown) {
            // For the right edge the -1 in the table is only a marker: the real position depends
            // on the inner width, so it is worked out here as ScaleWidth minus the bar's 285
            // twips. The left edge is negative as well (-15), which is why the position is tested
            // along with the sign.
            EXPECT_FLOAT_EQ(bar.Left(), c.bar_left < 0 && c.pos == 2 ? f.ScaleWidth() - 285 : c.bar_left) << c.name;
            EXPECT_FLOAT_EQ(bar.Top(), 30) << c.name;
            EXPECT_FLOAT_EQ(bar.Height(), f.ScaleHeight() - f.Controls(L"FSb_Info").Height() - 60) << c.name;
        }
        EXPECT_FLOAT_EQ(base.Left(), c.base_left) << c.name;
        EXPECT_FLOAT_EQ(base.Width(), f.ScaleWidth() - c.base_w) << c.name;
        // The content area starts below the tool-bar strip (420) and the command strip (400) with
        // a gap of 30, so at 850 twips whatever the bar position.
        EXPECT_FLOAT_EQ(base.Top(), 420 + 400 + 30) << c.name;
        EXPECT_FLOAT_EQ(f.Controls(L"FPc_FncBt").Left(), base.Left()) << c.name;
        EXPECT_FLOAT_EQ(f.Controls(L"FPc_CmdBt").Width(), base.Width()) << c.name;
        EXPECT_FLOAT_EQ(f.Controls(L"FPc_CmdBt").Top(), 420) << c.name;
        EXPECT_EQ(f.Controls(L"FPc_Fight").Visible(), c.fight_shown) << c.name;
        auto& coner = f.Controls(L"FPc_Coner");
        EXPECT_FLOAT_EQ(coner.Left(), f.ScaleWidth() - 300) << c.name;
        EXPECT_FLOAT_EQ(coner.Top(), f.Controls(L"FSb_Info").Top() + 30) << c.name;
        EXPECT_FLOAT_EQ(f.Controls(L"FPc_Coner2").Top(), coner.Height() - 15) << c.name;
        // Unloading makes the next case's Open build a new window instead of returning this one
        // with its window state and layout.
        forms::Unload(f);
    }
}

// Two limits work separately. Bars are hidden up to and including 1500 twips, while any height
// below 260 pixels is raised to 3900 twips (260 × 15). At 1501 the bars are therefore shown and
// the height is still raised.
TEST_F(Frame, A_Low_Window_Loses_Its_Bars_And_Is_Set_Back_To_260_Pixels) {
    struct Case {
        const char* name;
        float height;
        bool bars;
        float after;
    } cases[] = {
        {"1500 twips: bars hidden, height set back", 1500, false, 3900},
        {"1501 twips: bars back, height set back", 1501, true, 3900},
        {"exactly 260 pixels", 3900, true, 3900},
        {"one pixel more is left alone", 3915, true, 3915},
    };
    for (const auto& c : cases) {
        auto& f = Open();
        f.Height(c.height);  // the resize handler lays the frame out
        EXPECT_FLOAT_EQ(f.Height(), c.after) << c.name;
        // At 1500 twips the bars must still be hidden after the height has gone back to 3900:
        // Frm_Twin ignores a resize raised while it is laying out, so the correction does not
        // start a second layout that would judge the new height.
        for (const wchar_t* n : {L"FMn_Func", L"FMn_Window", L"FMn_Help", L"FTb_FncBt", L"FSb_Info"})
            EXPECT_EQ(f.Controls(n).Visible(), c.bars) << c.name << " " << vb::To_Utf8(n);
        forms::Unload(f);
    }
    // Rolled up to its title bar: the bars go, nothing is moved or resized.
    auto& f = Open();
    const float base_top = f.Controls(L"FPc_Base").Top();
    // With the minimum height equal to the height set next, 1200 counts as rolled up. Without it
    // the window would fall under the rule above, where a height of 1500 or less is put back to
    // 3900.
    Mod_Main::MMn_MinFrmH = 1200;
    f.Height(1200);
    EXPECT_FLOAT_EQ(f.Height(), 1200);
    EXPECT_FALSE(f.Controls(L"FSb_Info").Visible());
    EXPECT_FLOAT_EQ(f.Controls(L"FPc_Base").Top(), base_top);
}

// The layout used to pass over a menu or tool bar the window lacked and report success; a framed
// window without one is now an error (the check at load keeps such a window from loading at all).
TEST_F(Frame, The_Layout_Fails_On_A_Frame_Control_The_Window_Lacks) {
    // A window with the whole frame except the menus. It connects no load or resize handler, so
    // neither the check nor the layout runs while it opens, and the test can call both itself and
    // catch their errors.
    class Frm_NoMnu : public forms::Form {
    public:
        Frm_NoMnu() : Form(L"Frm_Control") {}

    private:
        void Design() override {
            BorderStyle(2);
            Move(0, 0, 9000, 6000);
            Mod_FormS::Add_Fnc_Bar(*this, 9000);  // the whole frame but the menu bar
            Mod_FormS::Add_Frm_Bas(*this, 9000, 4000, true);
            Mod_FormS::Add_Sts_Bar(*this, {.Width = 9000, .Status_Top = 5400});
        }
    };
    // The class takes the registered name Frm_Control because Open finds windows by name;
    // Frame_Env does not register a twin under that name.
    forms::Register_Form(L"Frm_Control", [] { return std::make_unique<Frm_NoMnu>(); });
    auto& f = Open(L"Frm_Control");
    // The layout and the load check report the same gap with different error numbers: control not
    // found from the layout, invalid call from the check.
    EXPECT_EQ(qt::Err_Of([&] { Mod_FormS::Dsp_Scr_Bar(f); }), forms::vbErrCtlNotFound)
        << "a missing menu is not skipped";
    EXPECT_EQ(qt::Err_Of([&] { Mod_Form::Chk_Tol_Frm(f); }), vb::vbErrInvalidCall) << "nor passed at load";
}

// Follows the link in both directions: Set_Scr_Bar carries the pane's top line to the bar, and a
// change of the bar's value carries it back to the pane.
TEST_F(Frame, The_Code_Scroll_Bar_Follows_The_Pane_And_Moves_It) {
    qa::Prj_Bld p;
    p.Module(L"Module1", Lines(100)).Open();
    auto pane = Caret(p, L"Module1", 1);
    pane->Set_Visible_Lines(30);
    pane->Set_TopLine(40);
    auto& f = Open();
    auto& bar = f.Ctl<forms::FlatScrollBar>(L"FVS_Code");
    Mod_FormS::Set_Scr_Bar();
    EXPECT_EQ(bar.Min(), 1);
    // The maximum is the last top line that still fills the pane: 100 lines with 30 visible give
    // 100 - 30 + 1 = 71.
    EXPECT_EQ(bar.Max(), 71);
    EXPECT_EQ(bar.Value(), 40);
    EXPECT_EQ(bar.LargeChange(), Mod_SysInf::SysInfA.WMove);
    EXPECT_TRUE(bar.Enabled());

    // The user moves the bar: the pane follows, and the bar stays where the user put it.
    bar.Value(12);
    EXPECT_EQ(pane->TopLine(), 12);
    EXPECT_EQ(bar.Value(), 12);
    // The update flag has to be down again once the move is finished, so that it does not outlast
    // the change that raised it.
    EXPECT_FALSE(Mod_Main::MMn_ScrUpd);

    // A window without a code scroll bar (a dialog) is passed over.
    forms::Form dlg(L"Frm_Plain");
    dlg.Show();
    pane->Set_TopLine(30);
    EXPECT_EQ(qt::Err_Of([] { Mod_FormS::Set_Scr_Bar(); }), 0);
    EXPECT_EQ(bar.Value(), 30);
    // The form is a local object, so it is unloaded here before it goes out of scope.
    forms::Unload(dlg);

    // A top at or past the last position shows the bar at its end.
    pane->Set_TopLine(90);
    Mod_FormS::Set_Scr_Bar();
    EXPECT_EQ(bar.Value(), 71);
    EXPECT_EQ(pane->TopLine(), 90) << "bringing the bar into step never scrolls the pane";
}

// In procedure view the bar counts lines within the procedure at the caret, not within the module.
// Both directions need the procedure's start line, so the project is analysed first.
TEST_F(Frame, The_Bar_Covers_The_Procedure_At_The_Caret_In_Procedure_View) {
    qa::Prj_Bld p;
    std::wstring code = L"Sub A()\n" + Lines(10) + L"\nEnd Sub\nSub B()\n" + Lines(60) + L"\nEnd Sub";
    p.Module(L"Module1", code).Open();
    ASSERT_TRUE(Mod_Ref::Get_Pgm_Inf(false));
    auto pane = Caret(p, L"Module1", 20);  // inside B, which starts on line 13 and has 62 lines
    pane->Set_CodePaneView(vbe::vbext_cv_ProcedureView);
    pane->Set_Visible_Lines(30);
    auto& f = Open();
    auto& bar = f.Ctl<forms::FlatScrollBar>(L"FVS_Code");
    struct Case {
        const char* name;
        // The value is top - 13 + 1, as in 30 - 13 + 1 = 18 and 15 - 13 + 1 = 3. The second line
        // is the exception: top 14 would give 2, but the bar is expected to stay at 1.
        long top, value;
    } cases[] = {{"first line of B", 13, 1}, {"its second line", 14, 1}, {"third", 15, 3}, {"further", 30, 18}};
    for (const auto& c : cases) {
        pane->Set_TopLine(c.top);
        Mod_FormS::Set_Scr_Bar();
        EXPECT_EQ(bar.Max(), 62 - 30 + 1) << c.name;
        EXPECT_EQ(bar.Value(), c.value) << c.name;
    }
    // Moving the bar puts the pane's top at the value within the procedure.
    bar.Value(10);
    EXPECT_EQ(pane->TopLine(), 10 + 13 - 1);
}

// Checks both sides of the 32000-line limit and a module shorter than the pane. One line over the
// limit disables the bar and leaves its maximum at 1; a short module also has a maximum of 1 but
// keeps the bar enabled.
TEST_F(Frame, Very_Long_And_Short_Modules_Give_A_Bar_Without_Travel) {
    struct Case {
        const char* name;
        int lines;
        bool enabled;
        long max, large;
    } cases[] = {
        {"32001 lines: disabled", 32001, false, 1, -1},
        {"32000 lines still work", 32000, true, 32000 - 30 + 1, 5},
        {"fits the pane", 20, true, 1, 1},
    };
    for (const auto& c : cases) {
        qa::Prj_Bld p;
        p.Module(L"Module1", Lines(c.lines)).Open();
        Caret(p, L"Module1", 1)->Set_Visible_Lines(30);
        auto& f = Open();
        auto& bar = f.Ctl<forms::FlatScrollBar>(L"FVS_Code");
        Mod_FormS::Set_Scr_Bar();
        EXPECT_EQ(bar.Enabled(), c.enabled) << c.name;
        EXPECT_EQ(bar.Max(), c.max) << c.name;
        EXPECT_EQ(bar.Value(), 1) << c.name;
        // A large change of -1 in the table means the value is not checked, as for the disabled
        // bar.
        if (c.large > 0) { EXPECT_EQ(bar.LargeChange(), c.large) << c.name; }
        forms::Unload(f);
    }
}

// An update that fails halfway must leave the update flag down, since the flag is shared state
// that would otherwise outlive the error.
TEST_F(Frame, A_Failed_Bar_Update_Does_Not_Cut_The_Bar_Off_From_The_Pane) {
    qa::Prj_Bld p;
    p.Module(L"Module1", Lines(100)).Open();
    auto pane = Caret(p, L"Module1", 1);
    auto& f = Open();
    // The pane is taken away only after the window is open, so that the explicit Set_Scr_Bar call
    // is the one that fails and not the window's own layout.
    p.vbe->Set_ActiveCodePane(nullptr);
    EXPECT_NE(qt::Err_Of([] { Mod_FormS::Set_Scr_Bar(); }), 0);
    EXPECT_FALSE(Mod_Main::MMn_ScrUpd);
    // Clears the recorded error so that the failure provoked above does not carry over into the
    // following steps.
    Mod_Main::MMn_ErrInf = {};
    // The user's next move of the bar still scrolls the pane.
    pane->Show();
    f.Ctl<forms::FlatScrollBar>(L"FVS_Code").Value(7);
    EXPECT_EQ(pane->TopLine(), 7);
}

TEST_F(Frame, Status_Bar_Layouts_Switch_The_Panels_And_Share_The_Rest_Width) {
    auto& f = Open();
    auto& sb = f.Ctl<forms::StatusBar>(L"FSb_Info");
    auto& pnl = sb.Panels();
    // Every round goes back to layout 1 first, the message layout with one springing panel. Each
    // of the layouts 0, 2 and 3 therefore has to bring panels 2 to 4 back itself and cannot pass
    // on what the round before left.
    for (short layout : {0, 2, 3}) {
        Mod_Form::Set_SBr_Fmt(sb, 1);
        EXPECT_EQ(pnl.Item(1).AutoSize(), forms::sbrSpring);
        for (long i = 2; i <= 4; ++i) EXPECT_FALSE(pnl.Item(i).Visible()) << i;
        Mod_Form::Set_SBr_Fmt(sb, layout);
        EXPECT_EQ(pnl.Item(1).AutoSize(), forms::sbrContents) << layout;
        for (long i = 2; i <= 4; ++i) EXPECT_TRUE(pnl.Item(i).Visible()) << layout << " " << i;
    }
    // Panel 4 takes what the first three leave: its minimum width is the bar's width minus the sum
    // of theirs.
    const float rest = sb.Width() - (pnl.Item(1).Width() + pnl.Item(2).Width() + pnl.Item(3).Width());
    EXPECT_FLOAT_EQ(pnl.Item(4).MinWidth(), rest);

    // The remembered width is shared: a second bar with the same rest is not touched.
    auto& g = Open(L"Frm_Chart");
    auto& sb2 = g.Ctl<forms::StatusBar>(L"FSb_Info");
    // 100 is a value the layout would not compute here, so finding it unchanged shows that panel 4
    // was not written. The remembered width belongs to no single bar, so a bar whose own panel was
    // changed by hand is not corrected while the rest stays the same.
    sb2.Panels().Item(4).MinWidth(100);
    Mod_Form::Set_SBr_Fmt(sb2, 2);
    EXPECT_FLOAT_EQ(sb2.Panels().Item(4).MinWidth(), 100);
    // A bar narrower than its first three panels keeps panel 4 as it was.
    sb2.Width(1000);
    Mod_Form::Set_SBr_Fmt(sb2, 2);
    EXPECT_FLOAT_EQ(sb2.Panels().Item(4).MinWidth(), 100);

    // The message layout hides the kind pictures.
    f.Controls(L"FPc_SbMdl").Visible(true);
    Mod_Form::Set_SBr_Fmt(sb, 1);
    EXPECT_FALSE(f.Controls(L"FPc_SbMdl").Visible());
}

// Gathers the image keys from the analysis kinds, a fixed list and the tool bar's buttons, then
// loads each picture and compares them pixel by pixel.
TEST_F(Frame, Every_Image_Key_The_Windows_Show_Has_A_Face_Of_Its_Own) {
    auto& f = Open();
    auto& bar = f.Ctl<forms::Toolbar>(L"FTb_FncBt");
    const forms::ImageList* faces = bar.Image_List();
    ASSERT_NE(faces, nullptr) << "the tool bar's buttons take their faces from FIm_Menu2";
    EXPECT_EQ(faces, &f.Ctl<forms::ImageList>(L"FIm_Menu2"));
    const forms::Color yellow = forms::RGB(255, 255, 0);
    EXPECT_EQ(faces->MaskColor(), yellow) << "the faces' yellow shows the bar through";
    EXPECT_EQ(f.Ctl<forms::ImageList>(L"FIm_Menu1").MaskColor(), yellow);

    std::vector<std::wstring> keys;
    for (std::wstring_view k : Mod_Ref::Icn_Key_Lst()) keys.emplace_back(k);
    for (const wchar_t* k : {L"C_Check", L"C_NoDef", L"C_FrmEv", L"C_Prj", L"S_Normal", L"S_Hit", L"S_Let", L"S_Expt",
                             L"S_With", L"S_Refer", L"I_Fdr", L"I_Doc"})
        keys.emplace_back(k);
    int buttons = 0;
    for (const forms::Button& b : bar.Buttons()) {
        // Separators are buttons in the same collection but carry no face, so they are left out of
        // the checks and of the count of 15.
        if (b.Style == forms::tbrSeparator) continue;
        ++buttons;
        EXPECT_NE(faces->ListImages().Find(b.Image), nullptr) << vb::To_Utf8(b.Key()) << " has no face in the bar's list";
        keys.push_back(b.Image);
    }
    EXPECT_EQ(buttons, 15);

    // Two kinds of one name ("Document") share a face; every other face differs from every other.
    std::map<std::vector<forms::Color>, std::wstring> seen;
    for (const std::wstring& key : keys) {
        const forms::Picture pic = Mod_Main::Lod_Key_Pic(key);
        // An empty picture ends the test here, because the lines below dereference it.
        ASSERT_TRUE(pic) << vb::To_Utf8(key);
        EXPECT_EQ(pic->Width, 16) << vb::To_Utf8(key);
        EXPECT_EQ(pic->Height, 16) << vb::To_Utf8(key);
        long back = 0;
        for (forms::Color c : pic->Pixels) back += c == yellow;
        EXPECT_GT(back, 0) << vb::To_Utf8(key) << ": no background";
        if (key != L"C_NoDef") {
            // A 16 × 16 face has 256 pixels, so more than 30 must differ from the yellow
            // background. C_NoDef is exempt from this but must still have some background.
            EXPECT_GT(256 - back, 30) << vb::To_Utf8(key) << ": hardly drawn";
        }
        // The map is keyed by the whole pixel list, so emplace refuses an identical picture and
        // returns the entry that came first. The one permitted pair depends on order: C_Word has
        // to come before C_Document in the key list. A key such as C_Check gathered twice would be
        // reported as well.
        const auto [at, fresh] = seen.emplace(pic->Pixels, key);
        if (!fresh && !(at->second == L"C_Word" && key == L"C_Document"))
            ADD_FAILURE() << vb::To_Utf8(key) << " looks the same as " << vb::To_Utf8(at->second);
    }
    // Starts at 0 so that a call which throws nothing also fails the comparison with 326.
    long num = 0;
    try {
        Mod_Main::Lod_Key_Pic(L"N_Nothing");
    } catch (const vb::Vb_Error& e) {
        num = e.Number;
    }
    EXPECT_EQ(num, 326) << "a key without a face is a missing resource";
}

// Set_Sts_Bar switches to the one-panel message layout, empties panel 1 and lays FPc_Status over
// it. The bar starts at 60 twips, which is four pixels of 15 twips.
TEST_F(Frame, The_Progress_Overlay_Covers_Panel_1_With_A_Bar_Four_Pixels_Wide) {
    auto& f = Open();
    auto& sb = f.Ctl<forms::StatusBar>(L"FSb_Info");
    sb.Panels().Item(1).Text(L"old");
    Mod_Form::Set_Sts_Bar(f, L"リストを設定しています", forms::RGB(0, 255, 0));
    auto& st = f.Controls(L"FPc_Status");
    EXPECT_TRUE(st.Visible());
    EXPECT_EQ(sb.Panels().Item(1).Text(), L"");
    for (long i = 2; i <= 4; ++i) EXPECT_FALSE(sb.Panels().Item(i).Visible()) << i;
    EXPECT_FLOAT_EQ(st.Left(), sb.Left() + 90);
    EXPECT_FLOAT_EQ(st.Top(), sb.Top() + 90);
    EXPECT_FLOAT_EQ(st.Width(), sb.Panels().Item(1).Width() - 120);
    EXPECT_EQ(f.Ctl<forms::Label>(L"FLb_Status").Caption(), L"リストを設定しています");
    auto& prog = f.Controls(L"FLb_Prog");
    EXPECT_FLOAT_EQ(prog.Width(), 60);
    EXPECT_EQ(prog.BackColor(), forms::RGB(0, 255, 0));
    EXPECT_FLOAT_EQ(f.Controls(L"FPc_Prog").Left(), f.Controls(L"FLb_Status").Width() + 90);
}

// A module of two procedures behind a declarations part.
constexpr const wchar_t* Frame_Two_Prc =
    L"Option Explicit\nSub Alpha()\n    Beta\nEnd Sub\nFunction Beta()\n    Beta = 2\nEnd Function";

// Follows the caret through both procedures and the declarations, then checks the pictures and
// what is rewritten when the caret stays within one member.
TEST_F(Frame, The_Caret_Display_Shows_Member_Mark_Module_And_Position) {
    qa::Prj_Bld p;
    p.Module(L"Module1", Frame_Two_Prc).Open();
    ASSERT_TRUE(Mod_Ref::Get_Pgm_Inf(false));
    auto pane = Caret(p, L"Module1", 1);
    auto& f = Open();
    auto& pnl = f.Ctl<forms::StatusBar>(L"FSb_Info").Panels();
    struct Case {
        const char* name;
        long sl, sc, el, ec;  // character columns
        std::wstring member, mark, position;
    } cases[] = {
        {"inside Beta", 6, 5, 6, 5, L"Beta", L"　↑", L" 6 (2／3) 行 5 桁 "},
        {"inside Alpha, which refers", 3, 1, 3, 1, L"Alpha", L"↓", L" 3 (2／3) 行 1 桁 "},
        {"declarations part", 1, 3, 1, 3, L"【宣言部】", L"　　", L" 1 (1／1) 行 3 桁 "},
        {"a selection ending at column 1 ends a line earlier", 5, 1, 7, 1, L"Beta", L"　↑", L" 6 (2／3) 行 1 桁 "},
    };
    for (const auto& c : cases) {
        pane->Set_Char_Selection({c.sl, c.sc, c.el, c.ec});
        Mod_Form::Set_Acp_Inf(false);
        EXPECT_EQ(pnl.Item(1).Text(), L"    " + c.member + L"  ") << c.name;
        EXPECT_EQ(pnl.Item(2).Text(), c.mark) << c.name;
        EXPECT_EQ(pnl.Item(3).Text(), L"    Module1  ") << c.name;
        EXPECT_EQ(pnl.Item(4).Text(), c.position) << c.name;
        EXPECT_TRUE(pnl.Item(4).Visible()) << c.name;
    }
    // The document generator's window never shows the caret.
    auto& rep = Open(L"Frm_Report");
    Mod_Form::Set_Acp_Inf(false);
    EXPECT_EQ(rep.Ctl<forms::StatusBar>(L"FSb_Info").Panels().Item(1).Text(), L"");
    forms::Unload(rep);

    // The pictures carry the kinds, their yellow in the window's colour, over the status bar.
    auto& sb = f.Ctl<forms::StatusBar>(L"FSb_Info");
    // The control names run crosswise to the variables: FPc_SbMdl lies over panel 1, which shows
    // the member, and FPc_SbMem over panel 3, which shows the module. The positions checked below
    // confirm this.
    auto& mem = f.Ctl<forms::PictureBox>(L"FPc_SbMdl");
    auto& mdl = f.Ctl<forms::PictureBox>(L"FPc_SbMem");
    Mod_Form::Set_Acp_Inf(true);
    EXPECT_TRUE(mem.Visible());
    EXPECT_TRUE(mdl.Visible());
    EXPECT_FLOAT_EQ(mem.Top(), sb.Top() + 75);
    EXPECT_FLOAT_EQ(mem.Left(), sb.Left() + pnl.Item(1).Left() + 15);
    EXPECT_FLOAT_EQ(mdl.Left(), sb.Left() + pnl.Item(3).Left() + 45);
    const forms::Bitmap img = mdl.Surface();
    // Knd_Pic draws the kind's colour only from pixel 4 to 11 in both directions. Pixel (0, 0) is
    // therefore background, where yellow must have become the window's colour, and (8, 8) lies
    // inside the square.
    EXPECT_EQ(img.Get(0, 0), f.BackColor());
    EXPECT_EQ(img.Get(8, 8), forms::RGB(0, 128, 0)) << "the standard module's picture";

    // Within the same member only the position is written; the pictures are only lined up again.
    pnl.Item(2).Text(L"x");
    mem.Move(100, 200);
    mdl.Move(300, 400);
    pane->Set_Char_Selection({6, 9, 6, 9});
    Mod_Form::Set_Acp_Inf(false);
    EXPECT_EQ(pnl.Item(2).Text(), L"x");
    EXPECT_EQ(pnl.Item(4).Text(), L" 6 (2／3) 行 9 桁 ");
    EXPECT_FLOAT_EQ(mem.Top(), sb.Top() + 75);
    EXPECT_FLOAT_EQ(mdl.Top(), sb.Top() + 75);
    EXPECT_FLOAT_EQ(mem.Left(), 100);
    EXPECT_FLOAT_EQ(mdl.Left(), 300);
}

TEST_F(Frame, The_Caret_Display_Leaves_Every_Status_Bar_Alone_For_A_Module_Not_Yet_Analysed) {
    qa::Prj_Bld p;
    p.Module(L"Module1", Frame_Two_Prc).Module(L"Module2", L"Sub Later()\nEnd Sub").Open();
    ASSERT_TRUE(Mod_Ref::Get_Pgm_Inf(false));
    // Module3 is added after the analysis, so the project contains it but the analysed data does
    // not.
    p.prj->VBComponents()->Add(vbe::vbext_ct_StdModule)->Set_Name(L"Module3");
    p.Code(L"Module3")->AddFromString(L"Sub Fresh()\nEnd Sub");
    auto& f = Open();
    auto& g = Open(L"Frm_Chart");
    // First fills both windows from the analysed module, so that there is a display to keep. After
    // the caret moves to Module3, the old texts must remain in all the panels checked, the
    // position included.
    Caret(p, L"Module1", 6);
    Mod_Form::Set_Acp_Inf(false);
    Caret(p, L"Module3", 1);
    Mod_Form::Set_Acp_Inf(false);
    for (forms::Form* w : {&f, &g}) {
        const auto& pnl = w->Ctl<forms::StatusBar>(L"FSb_Info").Panels();
        EXPECT_EQ(pnl.Item(1).Text(), L"    Beta  ") << vb::To_Utf8(w->Name());
        EXPECT_EQ(pnl.Item(3).Text(), L"    Module1  ") << vb::To_Utf8(w->Name());
        EXPECT_EQ(pnl.Item(4).Text(), L" 6 (2／3) 行 1 桁 ") << vb::To_Utf8(w->Name());
    }
}

TEST_F(Frame, The_Caret_Display_Shows_A_Long_Module_Name_Whole) {
    qa::Prj_Bld p;
    const std::wstring name = L"Cls_売上明細と請求書の集計";
    p.Module(L"Module1", Frame_Two_Prc).Module(name, Frame_Two_Prc).Open();
    ASSERT_TRUE(Mod_Ref::Get_Pgm_Inf(false));
    auto& f = Open();
    auto& sb = f.Ctl<forms::StatusBar>(L"FSb_Info");
    // A reference to the live panel, so the text and width read in the loop are those of the
    // current module.
    const forms::Panel& mdl = sb.Panels().Item(3);
    // The short name comes first, so the panel has to grow for the long one. Widths are compared
    // in pixels in the bar's own font, and panel 4 must begin no earlier than panel 3 ends, or it
    // would cover the name.
    for (const std::wstring& m : {std::wstring(L"Module1"), name}) {
        Caret(p, m, 6);
        Mod_Form::Set_Acp_Inf(false);
        ASSERT_EQ(mdl.Text(), L"    " + m + L"  ");
        EXPECT_GE(forms::To_Px(mdl.Width()), forms::Text_Width_Px(mdl.Text(), sb.Font()))
            << vb::To_Utf8(m) << ": the panel cuts the name";
        EXPECT_GE(sb.Panels().Item(4).Left(), mdl.Left() + mdl.Width()) << vb::To_Utf8(m);
    }
}

// The test does not call Set_Acp_Inf itself: the member's text and the picture's place have to
// come from the window's own handlers. Move changes the size, Form_Resize puts the status bar at
// the bottom and then runs the layout, and the picture must follow the bar's new top.
TEST_F(Frame, A_Resize_Redraws_The_Caret_Display_At_The_New_Layout) {
    qa::Prj_Bld p;
    p.Module(L"Module1", Frame_Two_Prc).Open();
    ASSERT_TRUE(Mod_Ref::Get_Pgm_Inf(false));
    Caret(p, L"Module1", 6);
    auto& f = Open();
    f.Move(0, 0, 7000, 5000);
    auto& sb = f.Ctl<forms::StatusBar>(L"FSb_Info");
    EXPECT_FLOAT_EQ(sb.Top(), f.ScaleHeight() - sb.Height());
    EXPECT_FLOAT_EQ(f.Controls(L"FPc_SbMdl").Top(), sb.Top() + 75);
    EXPECT_EQ(sb.Panels().Item(1).Text(), L"    Beta  ");
}

}  // namespace
