// The tool-window protocol: opening through Set_Dva_Frm, its refusals, registration, activation,
// resize, closing and the kind registry.
#include <gtest/gtest.h>

#include "core/Mod_Main_Sta.h"
#include "platform/vbe/Vbe_Sim.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/vbe/Vbe_Sim.h"
#include "platform/win32/Win_Timer.h"
#include "tests/toolwin/Tol_Env.h"
#include "toolwin/Mod_Form_Prj.h"

namespace {

// Opens tool windows by name through Mod_Form::Set_Dva_Frm and checks the state the protocol
// leaves behind in Mod_Main: the ordered list MMn_TolCol, the active window MMn_ActTol, the focus
// timer MPs_FcsTmr and the roll-up flag MMn_RszSkp. The windows are Frm_Probe forms; tw::Probe
// hands back the instance of a name, whose counters and text tell what the framework asked of it.
// Tests that need a second window beside the first set WinDs[0] to 1 before opening any. The two
// refusal tests queue the message box answer before the call that raises the box.
class Tol : public tw::Tol_Env {
protected:
    // The collection counts from 1 and its keys are the window names, so the result keeps the list
    // order, with the window opened last in front.
    static std::vector<std::wstring> Open_Names() {
        std::vector<std::wstring> out;
        for (long i = 1; i <= Mod_Main::MMn_TolCol.Count(); ++i) out.push_back(Mod_Main::MMn_TolCol.Key(i));
        return out;
    }
};

TEST_F(Tol, Opening_Loads_Places_Registers_Refreshes_And_Activates_The_Window) {
    Mod_Form::Set_Dva_Frm(L"Frm_Probe", false);
    auto& f = tw::Probe(L"Frm_Probe");
    ASSERT_TRUE(f.Loaded());
    EXPECT_TRUE(f.Visible());
    // The bracketed part is the title Reg_Probe builds, 試験 followed by the window name; the part
    // before it carries the project name.
    EXPECT_EQ(f.Caption(), L" Book1 - Zun/Excel [試験Frm_Probe]");
    EXPECT_EQ(Mod_Ref::MRf_PrjNam, L"Book1") << "the analysis ran before the window opened";
    EXPECT_EQ(Mod_Main::MMn_ActTol, &f);
    // The active window is held twice, as a form pointer and as a handle. They part on closing,
    // which clears the pointer and leaves the handle.
    EXPECT_EQ(Mod_Main::MMn_ActWHd, f.hWnd());
    EXPECT_EQ(Mod_Main::MMn_LstFcs, f.hWnd());
    EXPECT_EQ(win32::GetWindowLongA(f.hWnd(), win32::GWL_HWNDPARENT), Mod_Main::MMn_VBIWHd)
        << "the editor's main window owns it";
    EXPECT_EQ(Open_Names(), std::vector<std::wstring>{L"Frm_Probe"});
    // Refresh_Own counts each call, even one that finds nothing new to show, so a second refresh
    // during opening would give 2 here.
    EXPECT_EQ(f.Ifm_Cnt, 1) << "the first activation refreshes it once";
    EXPECT_EQ(f.Shown, L"Module1.A1");
    // The probe samples the timer inside Refresh_Own, so this is its state during the refresh,
    // while the next check reads it after the opening has finished.
    EXPECT_FALSE(f.Tmr_In_Ifm) << "the focus timer pauses while the window refreshes";
    EXPECT_NE(Mod_Main::MPs_FcsTmr, 0) << "the focus timer runs once a window is open";
    EXPECT_FALSE(Mod_Main::MMn_RszFlg);
    EXPECT_TRUE(Mod_Main::MMn_RszSkp) << "a window just opened is not rolled up at once";
    // Top right corner inside the editor (its right edge 19500 twips, its top 750), design size.
    EXPECT_EQ(f.Left(), 19500 - 4800);
    EXPECT_EQ(f.Top(), 750);
    EXPECT_EQ(f.Width(), 4800);
}

TEST_F(Tol, Reopening_Moves_The_Window_To_The_Front_Of_The_List_Without_Loading_It_Again) {
    // With 1, opening a window leaves the others on screen; the last check of this test depends on
    // it.
    Mod_SysInf::SysInfA.WinDs[0] = 1;
    Mod_Form::Set_Dva_Frm(L"Frm_Probe", false);
    Mod_Form::Set_Dva_Frm(L"Frm_Probe2", false);
    EXPECT_EQ(Open_Names(), (std::vector<std::wstring>{L"Frm_Probe2", L"Frm_Probe"}));
    // Read only after the second window has opened, so that the comparison below covers nothing
    // but the reopening.
    const long first = tw::Probe(L"Frm_Probe").Ifm_Cnt;
    Mod_Form::Set_Dva_Frm(L"Frm_Probe", false);
    EXPECT_EQ(Open_Names(), (std::vector<std::wstring>{L"Frm_Probe", L"Frm_Probe2"}));
    EXPECT_EQ(tw::Probe(L"Frm_Probe").Ifm_Cnt, first) << "activated once per load: no second refresh";
    EXPECT_EQ(Mod_Main::MMn_ActTol, &tw::Probe(L"Frm_Probe"));
    EXPECT_TRUE(tw::Probe(L"Frm_Probe2").Visible()) << "several windows at once keep the other one";
}

TEST_F(Tol, State_Keeping_Window_Refreshes_Every_Time_It_Is_Opened) {
    Mod_Form::Set_Dva_Frm(L"Frm_Keep", false);
    auto& k = tw::Probe(L"Frm_Keep");
    // A tick with the window in front has passed, as always before the user asks for it again.
    win32::sim::Set_Foreground(k.hWnd());
    win32::sim::Wait(static_cast<uint32_t>(Mod_Form::Get_Fcs_Ivl()));
    // Read after the wait, so a refresh made by the tick itself is not mistaken for the one the
    // reopening must add.
    const long first = k.Ifm_Cnt;
    Mod_Form::Set_Dva_Frm(L"Frm_Keep", false);
    EXPECT_EQ(k.Ifm_Cnt, first + 1);
}

TEST_F(Tol, Refusals_Tell_Why_Open_Nothing_And_Leave_The_Timer_As_The_Open_Windows_Need) {
    struct Case {
        const char* name;
        std::function<void(qa::Prj_Bld&)> make;
        std::wstring text;
    } cases[] = {
        {"no project", [](qa::Prj_Bld& b) { b.vbe->VBProjects()->Remove(b.prj); }, L"有効なプロジェクトがありません。    "},
        {"locked project", [](qa::Prj_Bld& b) { vbe::sim::Set_Protection(*b.prj, vbe::vbext_pp_locked); },
         L"保護されたプロジェクトでは実行できません。    "},
    };
    for (const auto& c : cases) {
        // The first case runs in the environment the framework has set up. Each later one needs a
        // fresh one, because the case before it has removed or locked the project.
        if (&c != &cases[0]) TearDown(), SetUp();
        Mod_SysInf::SysInfA.WinDs[0] = 1;
        Mod_Form::Set_Dva_Frm(L"Frm_Probe2", false);  // an open window keeps the timer going
        ASSERT_NE(Mod_Main::MPs_FcsTmr, 0) << c.name;
        // The project is spoiled only after Frm_Probe2 is open, since that opening would otherwise
        // be refused as well.
        c.make(*p);
        // Empties the record of boxes, so that the count of exactly one below belongs to the
        // refused opening.
        win32::sim::Clear_Shown();
        win32::sim::Answer_Message_Box(win32::IDOK);
        Mod_Form::Set_Dva_Frm(L"Frm_Probe", false);
        ASSERT_EQ(win32::sim::Shown_Boxes().size(), 1u) << c.name;
        EXPECT_EQ(win32::sim::Shown_Boxes()[0].text, c.text) << c.name;
        EXPECT_FALSE(tw::Probe(L"Frm_Probe").Loaded()) << c.name;
        // Compares two conditions instead of naming a value: the timer must run exactly when a
        // form is loaded, whether or not the refusal left Frm_Probe2 open.
        EXPECT_EQ(Mod_Main::MPs_FcsTmr != 0, forms::Forms_Count() > 0) << c.name;
    }
}

TEST_F(Tol, Unsaved_Workbook_Is_Refused_With_The_Two_Line_Message) {
    // The fixture's project is replaced by one named Book2 before anything is opened, so the
    // refusal meets no open tool window.
    p.emplace(L"Book2");
    p->Module(L"Module1", tw::Two_Mod_A).Open();
    win32::sim::Answer_Message_Box(win32::IDOK);
    Mod_Form::Set_Dva_Frm(L"Frm_Probe", false);
    ASSERT_EQ(win32::sim::Shown_Boxes().size(), 1u);
    // Looks for one sentence inside the text, because the message has a second line that is not
    // compared here.
    EXPECT_NE(win32::sim::Shown_Boxes()[0].text.find(L"ワークブックを一度保存してから実行してください。"), std::wstring::npos);
    EXPECT_FALSE(tw::Probe(L"Frm_Probe").Loaded());
}

// Restoring the timer on every way out: before, a cancelled analysis, an empty name or a window that
// could not be made left it stopped although windows were still open.
TEST_F(Tol, Every_Way_Out_Restarts_The_Timer_While_A_Window_Is_Open) {
    Mod_SysInf::SysInfA.WinDs[0] = 1;
    Mod_Form::Set_Dva_Frm(L"Frm_Probe2", false);
    // A kind of the registry whose window is not built yet, while there is one.
    std::wstring unbuilt;
    // The loop runs to the end of the table, but the empty() test makes it keep the first kind
    // without a factory.
    for (const Mod_Form::Tol_Knd& k : Mod_Form::Tol_Knd_Tbl())
        if (!k.Make && unbuilt.empty()) unbuilt = k.Name;
    struct Case {
        const char* name;
        std::wstring form;
    } cases[] = {{"empty name, nothing in front", L""}, {"unknown window", L"Frm_Nowhere"},
                 {"window without factory", unbuilt}};
    for (const auto& c : cases) {
        Mod_Form::Set_Dva_Frm(c.form, false);
        EXPECT_NE(Mod_Main::MPs_FcsTmr, 0) << c.name;
        // Exactly one form means two things: the failed opening loaded nothing, and Frm_Probe2 was
        // not closed on the way out.
        EXPECT_EQ(forms::Forms_Count(), 1) << c.name;
    }
}

TEST_F(Tol, Another_Active_Project_Closes_Every_Form_Before_Opening) {
    Mod_SysInf::SysInfA.WinDs[0] = 1;
    Mod_Form::Set_Dva_Frm(L"Frm_Probe2", false);
    // The reference is taken before the form is unloaded and is still used afterwards, because
    // unloading ends the window and not the form object.
    auto& old = tw::Probe(L"Frm_Probe2");
    // The recorded name no longer matches the active project Book1, which is how the opening sees
    // that the project has changed. The opening then has to record Book1 again.
    Mod_Ref::MRf_PrjNam = L"Elsewhere";
    Mod_Form::Set_Dva_Frm(L"Frm_Probe", false);
    EXPECT_FALSE(old.Loaded());
    EXPECT_TRUE(tw::Probe(L"Frm_Probe").Loaded());
    EXPECT_EQ(Mod_Ref::MRf_PrjNam, L"Book1");
    EXPECT_EQ(Open_Names(), std::vector<std::wstring>{L"Frm_Probe"});
}

TEST_F(Tol, Closing_Unregisters_And_Remembers_Where_The_Window_Stood) {
    Mod_Form::Set_Dva_Frm(L"Frm_Probe", false);
    auto& f = tw::Probe(L"Frm_Probe");
    // Move takes left, top, width and height. The remembered right edge is therefore 3000 + 5000 =
    // 8000 and the remembered top 1200.
    f.Move(3000, 1200, 5000, 4000);
    forms::Unload(f);
    EXPECT_EQ(Mod_Main::MMn_TolCol.Count(), 0);
    EXPECT_EQ(Mod_Main::MMn_ActTol, nullptr);
    EXPECT_NE(Mod_Main::MMn_ActWHd, 0) << "the handle copy keeps its value";
    EXPECT_EQ(Mod_Main::MMn_LstTop, 1200);
    EXPECT_EQ(Mod_Main::MMn_LstRgt, 8000);
    // The settings are listed as top, left, width, height, so the first two numbers are swapped
    // against the Move call above.
    EXPECT_EQ((std::vector<float>{f.Geo_Top, f.Geo_Lft, f.Geo_Wid, f.Geo_Hgt}), (std::vector<float>{1200, 3000, 5000, 4000}));
    // The saved place is where it opens next time.
    Mod_Form::Set_Dva_Frm(L"Frm_Probe", false);
    // Without the saved place the window would open in the default corner, at left 19500 - 4800 =
    // 14700 and top 750.
    EXPECT_EQ((std::vector<float>{f.Top(), f.Left(), f.Width(), f.Height()}), (std::vector<float>{1200, 3000, 5000, 4000}));
}

TEST_F(Tol, Rolled_Up_Window_Stores_No_Geometry) {
    Mod_Form::Set_Dva_Frm(L"Frm_Probe", false);
    auto& f = tw::Probe(L"Frm_Probe");
    f.Move(3000, 1200, 5000, 4000);
    // The window had its full height of 4000 just before. Storing depends on the height at the
    // moment of unloading, so Geo_Hgt keeps its initial 0.
    f.Move(3000, 1200, 5000, Mod_Main::MMn_MinFrmH);
    forms::Unload(f);
    EXPECT_EQ(f.Geo_Hgt, 0) << "rolled up: nothing stored";
}

TEST_F(Tol, Title_Bar_Close_Hides_A_State_Keeping_Window_And_Unloads_The_Others) {
    Mod_SysInf::SysInfA.WinDs[0] = 1;
    Mod_Form::Set_Dva_Frm(L"Frm_Keep", false);
    Mod_Form::Set_Dva_Frm(L"Frm_Probe", false);
    win32::sim::Close_Window(tw::Probe(L"Frm_Keep").hWnd());
    win32::sim::Close_Window(tw::Probe(L"Frm_Probe").hWnd());
    EXPECT_TRUE(tw::Probe(L"Frm_Keep").Loaded());
    EXPECT_FALSE(tw::Probe(L"Frm_Keep").Visible());
    EXPECT_FALSE(tw::Probe(L"Frm_Probe").Loaded());
    EXPECT_EQ(Open_Names(), std::vector<std::wstring>{L"Frm_Keep"}) << "the hidden one stays registered";
    // Read while the window is hidden, so the comparison after the reopening shows that hiding did
    // not clear the content.
    const std::wstring shown = tw::Probe(L"Frm_Keep").Shown;
    Mod_Form::Set_Dva_Frm(L"Frm_Keep", false);
    EXPECT_TRUE(tw::Probe(L"Frm_Keep").Visible());
    EXPECT_EQ(tw::Probe(L"Frm_Keep").Shown, shown) << "it keeps its content between openings";
}

TEST_F(Tol, Restore_From_Minimised_Refreshes_And_Skips_The_Next_Roll_Up) {
    Mod_Form::Set_Dva_Frm(L"Frm_Probe", false);
    auto& f = tw::Probe(L"Frm_Probe");
    f.WindowState(forms::vbMinimized);
    EXPECT_EQ(Mod_Main::MMn_LstStt, forms::vbMinimized);
    // Opening has already set this flag. It is cleared here so that finding it set below proves
    // that the restore did it.
    Mod_Main::MMn_RszSkp = false;
    // Moves the caret into another procedure, so the refresh has something new to show and Shown
    // must change to Module2.B1.
    Caret(L"Module2", 4);
    const long before = f.Ifm_Cnt;
    f.WindowState(forms::vbNormal);
    EXPECT_EQ(f.Ifm_Cnt, before + 1) << "restored from minimised: refreshed";
    EXPECT_EQ(f.Shown, L"Module2.B1");
    EXPECT_TRUE(Mod_Main::MMn_RszSkp);
    EXPECT_EQ(Mod_Main::MMn_LstStt, forms::vbNormal);
}

TEST_F(Tol, Rolled_Up_Window_Loses_Its_Sizing_Frame_And_Gets_It_Back) {
    Mod_Form::Set_Dva_Frm(L"Frm_Probe", false);
    auto& f = tw::Probe(L"Frm_Probe");
    // The bits of this mask go and come back together: none may be left while rolled up, and all
    // must be set again at height 3600.
    const long sizing = 0x70000;
    f.Move(f.Left(), f.Top(), f.Width(), Mod_Main::MMn_MinFrmH);
    EXPECT_EQ(win32::GetWindowLongA(f.hWnd(), win32::GWL_STYLE) & sizing, 0);
    f.Move(f.Left(), f.Top(), f.Width(), 3600);
    EXPECT_EQ(win32::GetWindowLongA(f.hWnd(), win32::GWL_STYLE) & sizing, sizing);
}

TEST_F(Tol, Refresh_Dispatch_Skips_Hidden_Minimised_And_Rolled_Up_Windows) {
    Mod_Form::Set_Dva_Frm(L"Frm_Probe", false);
    auto& f = tw::Probe(L"Frm_Probe");
    // The cases run on one window and build on each other. The minimised case first gives back the
    // full height and the hidden case first restores the window, so that only the named condition
    // can stop the refresh.
    struct Case {
        const char* name;
        std::function<void()> set;
        long added;
    } cases[] = {
        {"normal", [&] { f.Move(f.Left(), f.Top(), 4800, 3600); }, 1},
        {"rolled up", [&] { f.Move(f.Left(), f.Top(), 4800, Mod_Main::MMn_MinFrmH); }, 0},
        {"minimised", [&] { f.Move(f.Left(), f.Top(), 4800, 3600), f.WindowState(forms::vbMinimized); }, 0},
        {"hidden", [&] { f.WindowState(forms::vbNormal), f.Hide(); }, 0},
    };
    for (const auto& c : cases) {
        c.set();
        // Taken after set(), because restoring a minimised window refreshes it by itself and would
        // otherwise be counted for the dispatch.
        const long before = f.Ifm_Cnt;
        Mod_Form::Cal_Get_IFm(&f);
        EXPECT_EQ(f.Ifm_Cnt - before, c.added) << c.name;
    }
    Mod_Form::Cal_Get_IFm(nullptr);  // nothing to refresh: no error
}

TEST_F(Tol, Registry_Lists_The_Eleven_Windows_In_Matching_Order_And_Refuses_Unknown_Names) {
    const std::vector<std::wstring> eleven = {L"Frm_List",   L"Frm_Chart",  L"Frm_Search", L"Frm_Control",
                                              L"Frm_Inform", L"Frm_Report", L"Frm_Insert", L"Frm_Export",
                                              L"Frm_Value",  L"Frm_Diff",   L"Frm_Move"};
    const auto& tbl = Mod_Form::Tol_Knd_Tbl();
    // The table may hold more kinds than the eleven; only its leading entries have a fixed order.
    // ASSERT stops the test here, as the loop below would index past the end of a shorter table.
    ASSERT_GE(tbl.size(), eleven.size());
    for (size_t i = 0; i < eleven.size(); ++i) EXPECT_EQ(tbl[i].Name, eleven[i]) << i;
    for (const wchar_t* keep : {L"Frm_Chart", L"Frm_Control", L"Frm_Search"}) EXPECT_TRUE(Mod_Form::Get_Tol_Knd(keep)->Keep);
    EXPECT_EQ(Mod_Form::Get_Tol_Knd(L"Frm_List")->Arg, Mod_Form::Inform_Arg::Bool_False);
    EXPECT_EQ(Mod_Form::Get_Tol_Knd(L"Frm_Inform")->Arg, Mod_Form::Inform_Arg::Long_Zero);
    EXPECT_EQ(qt::Err_Of([] { Mod_Form::Reg_Tol_Frm(L"Frm_Unknown", [] { return std::unique_ptr<forms::Form>(); }); }), 5);
}

TEST_F(Tol, Loaded_Form_Check_Is_Exact_About_The_Name) {
    Mod_Form::Set_Dva_Frm(L"Frm_Probe", false);
    EXPECT_TRUE(Mod_Form::Chk_Lod_Frm(L"Frm_Probe"));
    EXPECT_TRUE(Mod_Form::Chk_Frm_Lod(L"Frm_Probe"));
    EXPECT_FALSE(Mod_Form::Chk_Lod_Frm(L"frm_probe"));
    // Frm_Probe2 begins with the name of the loaded window, so a check that compared only the
    // beginning would fail here.
    EXPECT_FALSE(Mod_Form::Chk_Lod_Frm(L"Frm_Probe2"));
}

}  // namespace
