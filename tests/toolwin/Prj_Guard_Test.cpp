// The project guards: a locked or missing project stops the work, a switch to another project closes
// the windows and trades the per-project files, and closing every form hides the state-keeping ones.
#include <gtest/gtest.h>

#include "core/Mod_Main_Sta.h"
#include "platform/vbe/Vbe_Sim.h"
#include "analysis/Frm_GetIf.h"
#include "platform/vbe/Vbe_Sim.h"
#include "analysis/Mod_SysInf_Upd.h"
#include "platform/office/Excel.h"
#include "platform/win32/Win_Dlg.h"
#include "runtime/Vb_File.h"
#include "tests/toolwin/Tol_Env.h"
#include "toolwin/Mod_Form_Prj.h"

namespace {

// Checks how the add-in lets go of its tool windows when the project under them is switched,
// renamed, locked or gone. The fixture adds a second project to the one Tol_Env builds, and
// Activate moves the editor from one to the other. Tests open windows first, alter the editor or a
// flag, then run the guard by a direct call or through the timer tick, and read the outcome from
// the globals of Mod_Main and Mod_Ref. Those globals outlive a loop pass, so tests needing a fresh
// start rebuild the fixture between cases.
class Guard : public tw::Tol_Env {
protected:
    void SetUp() override {
        // The base class resets the platform and then builds p, so the folders and the data path
        // have to be set after it.
        tw::Tol_Env::SetUp();
        for (const wchar_t* f : {L"C:\\Work", L"C:\\Data"}) vb::Fso::CreateFolder(f);
        Mod_Main::MMn_DatFdr = L"C:\\Data";
    }
    // A second workbook "Other.xlsm" in the same editor, with one module.
    std::shared_ptr<vbe::VBProject> Other(std::wstring_view code = L"Sub B()\r\n    a = 1\r\n    b = 2\r\nEnd Sub") {
        // Workbook and project are separate objects tied by Set_VBProject, and the Excel and
        // editor collections each need their entry. The new project is not made active here; the
        // caller does that with Activate and so decides when the switch happens.
        auto wb = std::make_shared<office::Workbook>(p->app, L"C:\\Work\\Other.xlsm");
        auto prj = vbe::VBProject::Create(p->vbe, L"VBAProject");
        vbe::sim::Set_FileName(*prj, L"C:\\Work\\Other.xlsm");
        office::sim::Set_VBProject(*wb, prj);
        p->app->Workbooks()->Add_Open(wb);
        p->vbe->VBProjects()->Add(prj);
        vbe::sim::Add_Named(*prj->VBComponents(), vbe::vbext_ct_StdModule, L"Module1")->CodeModule()->InsertLines(1, std::wstring(code));
        return prj;
    }
    void Activate(const std::shared_ptr<vbe::VBProject>& prj, const std::wstring& module = L"Module1") {
        p->vbe->Set_ActiveVBProject(prj);
        prj->VBComponents()->Item(module)->CodeModule()->CodePane()->Show();
        p->vbe->Sync_Windows();
    }
};

TEST_F(Guard, Switch_To_Another_Project_On_A_Tick_Closes_Everything_And_Trades_The_Files) {
    struct Case {
        const char* name;
        bool full_check;
        bool saved;
    } cases[] = {{"old project saved", false, true}, {"full check pending: nothing saved", true, false}};
    for (const auto& c : cases) {
        // gtest has run SetUp for the first case and will run TearDown after the last, so later
        // passes do one pair by hand. Comparing addresses works because c is a reference into
        // cases.
        if (&c != &cases[0]) TearDown(), SetUp();
        Mod_SysInf::SysInfA.WinDs[0] = 1;
        Mod_Form::Set_Dva_Frm(L"Frm_Probe", false);
        Mod_Form::Set_Dva_Frm(L"Frm_Keep", false);
        // Tol_Env cleared this name, so opening the windows has loaded the project. Without a
        // loaded name there would be no old project to switch away from.
        ASSERT_EQ(Mod_Ref::MRf_PrjNam, L"Book1");
        Mod_SysInf::MSI_UpdFlg = true;  // something changed since the load
        Mod_Ref::MRf_FulChk = c.full_check;
        Activate(Other());
        // One focus interval passes, so the timer's tick finds the switch; the test makes no
        // direct call to Chk_Prj_Chg.
        win32::sim::Wait(static_cast<uint32_t>(Mod_Form::Get_Fcs_Ivl()));
        EXPECT_FALSE(tw::Probe(L"Frm_Probe").Loaded()) << c.name;
        EXPECT_FALSE(tw::Probe(L"Frm_Keep").Loaded()) << c.name << ": a switch unloads the kept windows too";
        EXPECT_EQ(Mod_Main::MMn_TolCol.Count(), 0) << c.name;
        EXPECT_EQ(Mod_Main::MPs_FcsTmr, 0) << c.name << ": nothing left to keep in step";
        EXPECT_EQ(Mod_Ref::MRf_PrjNam, L"Other") << c.name;
        EXPECT_EQ(Mod_Ref::MRf_HstFil, L"Other.xlsm") << c.name;
        EXPECT_EQ(Mod_Ref::MRf_MdlTbl.Count(), 0) << c.name << ": the analysis starts again";
        // The change flag is set in both cases, so the file's presence depends on MRf_FulChk
        // alone: a pending full check suppresses the save.
        EXPECT_EQ(vb::Fso::FileExists(L"C:\\Work\\Book1.PMH"), c.saved) << c.name;
        // The next window opens against the new project.
        Mod_Form::Set_Dva_Frm(L"Frm_Probe", false);
        // Seven characters cover the blank, the five letters of Other and the blank after it.
        EXPECT_EQ(tw::Probe(L"Frm_Probe").Caption().substr(0, 7), L" Other ") << c.name;
    }
}

TEST_F(Guard, Workbook_Saved_Under_A_New_Name_Counts_As_A_Switch) {
    Mod_Form::Set_Dva_Frm(L"Frm_Probe", false);
    p->wb->Set_FullName(L"C:\\Work\\Renamed.xlsm");
    // Workbook and project each carry a file name, so both are changed before the project name is
    // read again.
    vbe::sim::Set_FileName(*p->prj, L"C:\\Work\\Renamed.xlsm");
    p->vbe->Sync_Windows();
    ASSERT_EQ(Mod_Sub::Get_Prj_Nam(), L"Renamed");
    EXPECT_TRUE(Mod_Form::Chk_Prj_Chg(false));
    EXPECT_FALSE(tw::Probe(L"Frm_Probe").Loaded());
    EXPECT_FALSE(Mod_Form::Chk_Prj_Chg(false)) << "once taken up, the same project is no switch";
}

// The analysis asks with the keep switch: its progress window stays open. Before, the check closed
// it at once although the switch promised to keep it.
TEST_F(Guard, Progress_Window_Stays_Only_For_The_Analysis_That_Keeps_It) {
    struct Case {
        const char* name;
        bool keep;
    } cases[] = {{"asked by the analysis", true}, {"asked by the tick", false}};
    for (const auto& c : cases) {
        // Opens Frm_GetIf anew in each pass, since the pass before has ended with it unloaded.
        Mod_Ref::Dsp_Anl_Res(L"Chk", L"", 0);
        ASSERT_TRUE(Mod_Form::Chk_Lod_Frm(L"Frm_GetIf")) << c.name;
        Mod_Form::Chk_Prj_Chg(c.keep);
        EXPECT_EQ(Mod_Form::Chk_Lod_Frm(L"Frm_GetIf"), c.keep) << c.name;
        EXPECT_EQ(Mod_Ref::MRf_PrgFlg, c.keep) << c.name;
        // After the tick case the window is already closed; an error from unloading it again must
        // not end the test.
        vb::On_Error_Resume([] { Mod_Ref::Unl_Prg_Frm(); });
    }
}

TEST_F(Guard, After_A_Switch_The_Caret_Returns_To_The_Newest_Procedure_That_Still_Exists) {
    auto other = Other(L"Sub Gone()\r\nEnd Sub\r\nSub B()\r\n    a = 1\r\n    b = 2\r\nEnd Sub");
    Activate(other);
    ASSERT_TRUE(Mod_Form::Chk_Prj_Chg(false));
    Mod_Main::Prc_His_Col.Add(L"00003Module1.B", L"Module1.B");
    // Inserting before item 1 makes Gone the newest entry and leaves B second. The five leading
    // digits hold the line within the procedure: 00003 is the third line of B.
    Mod_Main::Prc_His_Col.Add_Before(L"00001Module1.Gone", L"Module1.Gone", 1L);
    Mod_SysInf::MSI_UpdFlg = true;
    Activate(p->prj);
    ASSERT_TRUE(Mod_Form::Chk_Prj_Chg(false));  // Other.PMH written with its history
    auto cm = other->VBComponents()->Item(L"Module1")->CodeModule();
    cm->DeleteLines(1, 2);  // the newest procedure of the history is deleted meanwhile
    Mod_SysInf::SysInfA.JmpHs = 1;
    Activate(other);
    ASSERT_TRUE(Mod_Form::Chk_Prj_Chg(false));
    long sl = 0, sc = 0, el = 0, ec = 0;
    auto pane = p->vbe->ActiveCodePane();
    ASSERT_TRUE(pane);
    pane->GetSelection(sl, sc, el, ec);
    EXPECT_EQ(pane->CodeModule()->Parent()->Collection()->Parent(), other);
    EXPECT_EQ(sl, 3) << "the third line of B";
    EXPECT_EQ(pane->Window()->WindowState(), vbe::vbext_ws_Maximize);
}

TEST_F(Guard, Missing_Or_Locked_Project_Stops_The_Work_And_Closes_Every_Form) {
    struct Case {
        const char* name;
        std::function<void(qa::Prj_Bld&)> make;
        bool stop;
        std::wstring text;
    } cases[] = {
        {"usable project", [](qa::Prj_Bld&) {}, false, L""},
        {"locked project", [](qa::Prj_Bld& b) { vbe::sim::Set_Protection(*b.prj, vbe::vbext_pp_locked); }, true,
         L"保護されたプロジェクトでは実行できません。    "},
        {"no active project", [](qa::Prj_Bld& b) { b.vbe->VBProjects()->Remove(b.prj), b.vbe->Set_ActiveVBProject(nullptr); }, true,
         L"有効なプロジェクトがありません。    "},
    };
    for (const auto& c : cases) {
        if (&c != &cases[0]) TearDown(), SetUp();
        // The window opens while the project is still usable; only then does the case spoil it, so
        // a closed window afterwards is the guard's doing.
        Mod_Form::Set_Dva_Frm(L"Frm_Probe", false);
        c.make(*p);
        win32::sim::Clear_Shown();
        EXPECT_EQ(Mod_Form::Chk_Protect(false), c.stop) << c.name;
        EXPECT_TRUE(win32::sim::Shown_Boxes().empty()) << c.name << ": quiet without the message switch";
        EXPECT_EQ(tw::Probe(L"Frm_Probe").Loaded(), !c.stop) << c.name;
        if (!c.stop) continue;
        // The answer is queued before the call that shows the box. This second check runs with the
        // windows already closed and must still report the stop, with exactly one message.
        win32::sim::Answer_Message_Box(win32::IDOK);
        EXPECT_TRUE(Mod_Form::Chk_Protect(true)) << c.name;
        ASSERT_EQ(win32::sim::Shown_Boxes().size(), 1u) << c.name;
        EXPECT_EQ(win32::sim::Shown_Boxes()[0].text, c.text) << c.name;
    }
}

TEST_F(Guard, Closing_Everything_Stops_The_Timer_And_Hides_Only_The_Kept_Windows_When_Asked) {
    struct Case {
        const char* name;
        bool hide;
    } cases[] = {{"hide only", true}, {"unload all", false}};
    for (const auto& c : cases) {
        if (&c != &cases[0]) TearDown(), SetUp();
        Mod_SysInf::SysInfA.WinDs[0] = 1;
        Mod_Form::Set_Dva_Frm(L"Frm_Keep", false);
        Mod_Form::Set_Dva_Frm(L"Frm_Probe", false);
        Mod_Ref::Dsp_Anl_Res(L"Chk", L"", 0);  // another form of the add-in
        // Both cases open the same three forms, so only the argument decides whether Frm_Keep
        // survives, hidden and registered, or is unloaded like the others.
        Mod_Form::All_Unl_Prc(c.hide);
        EXPECT_EQ(Mod_Main::MPs_FcsTmr, 0) << c.name;
        EXPECT_EQ(Mod_Main::MMn_ActTol, nullptr) << c.name;
        EXPECT_FALSE(tw::Probe(L"Frm_Probe").Loaded()) << c.name;
        EXPECT_FALSE(Mod_Form::Chk_Lod_Frm(L"Frm_GetIf")) << c.name;
        EXPECT_EQ(tw::Probe(L"Frm_Keep").Loaded(), c.hide) << c.name;
        EXPECT_FALSE(tw::Probe(L"Frm_Keep").Visible()) << c.name;
        EXPECT_EQ(Mod_Main::MMn_TolCol.Exists(L"Frm_Keep"), c.hide) << c.name << ": a hidden window stays registered";
    }
}

}  // namespace
