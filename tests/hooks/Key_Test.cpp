// Keys typed into the code window, through the platform's driver: the shortcuts they reach and the
// edit recorder.
#include <functional>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_SysInf_Upd.h"
#include "core/Mod_Main_Sta.h"
#include "platform/vbe/Vbe_Sim.h"
#include "platform/win32/Win_Clip.h"
#include "tests/hooks/Hk_Fixture.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_Tol.h"

namespace {

class Key_Test : public qh::Hk_Fixture {
public:
    std::shared_ptr<vbe::CodeModule> Cm() const { return bk->Code(L"Module1"); }
    std::wstring Line(long n) const { return Cm()->Lines(n, 1); }
    long Caret_Line() const { return pane->Char_Selection().start_line; }
};

TEST_F(Key_Test, Key_Chords_In_The_Code_Window_Reach_Their_Commands) {
    struct Case {
        // The caret is placed first, then before runs if there is one, then the chord, then check.
        // A before that moved the caret would therefore override line and col.
        const char* name;
        long line, col;
        std::function<void(Key_Test&)> before;
        const wchar_t* chord;
        std::function<void(Key_Test&)> check;
    };
    const Case cases[] = {
        {"Ctrl+9 reverses the assignment on the caret line", 4, 5, nullptr, L"Ctrl+9",
         [](Key_Test& t) { EXPECT_EQ(t.Line(4), L"    Limit = Total"); }},
        {"Ctrl+Alt+9 matches no command: the mask is compared whole", 4, 5, nullptr, L"Ctrl+Alt+9",
         [](Key_Test& t) { EXPECT_EQ(t.Line(4), L"    Total = Limit"); }},
        {"Ctrl+6 indents the procedure again", 4, 1,
         [](Key_Test& t) { t.Cm()->ReplaceLine(4, L"Total = Limit"); }, L"Ctrl+6",
         [](Key_Test& t) { EXPECT_EQ(t.Line(4), L"    Total = Limit"); }},
        {"Ctrl+M registers the caret position in the procedure history", 4, 5, nullptr, L"Ctrl+M",
         [](Key_Test&) {
             ASSERT_EQ(Mod_Main::Prc_His_Col.Count(), 1);
             EXPECT_EQ(Mod_Main::Prc_His_Col.Item(1), L"00002Module1.Main");
         }},
        {"Ctrl+B walks back to the newest history entry", 4, 5,
         [](Key_Test&) { Mod_Main::Prc_His_Col.Add(L"00002Module1.Lonely", L"Module1.Lonely"); }, L"Ctrl+B",
         [](Key_Test& t) {
             EXPECT_EQ(t.Caret_Line(), 11);
             EXPECT_EQ(Mod_Hook::MPs_HisIdx, 1);
         }},
        {"Ctrl+Shift+C appends the selected line to the clipboard", 4, 5,
         [](Key_Test&) { win32::Clipboard::SetText(L"before\r\n"); }, L"Ctrl+Shift+C",
         [](Key_Test&) { EXPECT_EQ(win32::sim::Clipboard_Text(), L"before\r\n    Total = Limit\r\n"); }},
        {"Ctrl+Shift+D runs the editor's own definition command", 5, 6,
         [](Key_Test& t) { t.bk->vbe->Clear_Command_Log(); }, L"Ctrl+Shift+D",
         [](Key_Test& t) {
             EXPECT_EQ(t.bk->vbe->Command_Log(), std::vector<std::wstring>{L"Define Helper"});
         }},
        {"Ctrl+Q hides the Project window", 4, 5, nullptr, L"Ctrl+Q",
         [](Key_Test& t) { EXPECT_FALSE(t.bk->vbe->Tool_Window(vbe::vbext_wt_ProjectWindow)->Visible()); }},
        {"Down follows the caret with the caret-line bookmark", 4, 5, nullptr, L"Down",
         [](Key_Test& t) { EXPECT_EQ(vbe::sim::Bookmarks(*t.Cm()), std::set<long>{5}); }},
        {"the caret-line bookmark leaves the user's own", 4, 5,
         [](Key_Test& t) { vbe::sim::Bookmarks(*t.Cm()) = {1, 9}; }, L"Down",
         [](Key_Test& t) {
             win32::sim::Press_Chord(L"Down");
             EXPECT_EQ(vbe::sim::Bookmarks(*t.Cm()), (std::set<long>{1, 6, 9}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so each case tears that state down before
        // building its own; the last one is left to the framework's own TearDown.
        TearDown();
        SetUp();
        pane->Set_Char_Selection({c.line, c.col, c.line, c.col});
        if (c.before) c.before(*this);
        win32::sim::Press_Chord(c.chord);
        c.check(*this);
    }
}

TEST_F(Key_Test, Keys_Without_A_Code_Window_In_Front_End_Neither_The_Host_Nor_In_The_Failure_Report) {
    // The hook asks the editor for its active window and pane on every key. With no window open, or
    // a tool window in front, they are Nothing: reaching through Nothing is error 91, which the hook
    // ignores there, never a null dereference.
    struct Case {
        const char* name;
        std::function<void(Key_Test&)> before;
        std::vector<const wchar_t*> chords;
    };
    auto close_all = [](Key_Test& t) {
        // The windows are gathered first and closed afterwards, so that closing one cannot disturb
        // the walk over the editor's collection.
        std::vector<std::shared_ptr<vbe::Window>> open;
        for (const auto& w : *t.bk->vbe->Windows())
            if (w->Type() == vbe::vbext_wt_CodeWindow || w->Type() == vbe::vbext_wt_Designer) open.push_back(w);
        for (const auto& w : open) w->Close();
        ASSERT_FALSE(t.bk->vbe->ActiveWindow()) << "no window is active";
    };
    auto focus = [](vbe::vbext_WindowType type) {
        // The type is captured by value because the returned function runs later, when the
        // parameter of the outer one is gone.
        return [type](Key_Test& t) { t.bk->vbe->Tool_Window(type)->SetFocus(); };
    };
    const Case cases[] = {
        {"every code window closed", close_all, {L"Ctrl+Space", L"X", L"Ctrl+Q", L"Home", L"Ctrl+Shift+Q"}},
        {"the Immediate window in front", focus(vbe::vbext_wt_Immediate), {L"Ctrl+Q", L"Ctrl+Space"}},
        {"the Project window in front", focus(vbe::vbext_wt_ProjectWindow), {L"Ctrl+Q", L"Ctrl+Space"}},
        {"Ctrl+Shift+Q, then Ctrl+Q", nullptr, {L"Ctrl+Shift+Q", L"Ctrl+Q", L"Ctrl+Q"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.before) c.before(*this);
        for (const wchar_t* chord : c.chords) {
            win32::sim::Press_Chord(chord);
            // Gives timers started by the chord time to run, so that a failure raised there still
            // shows up in the checks below.
            win32::sim::Wait(100);
        }
        EXPECT_TRUE(Boxes().empty()) << (Boxes().empty() ? std::string() : vb::To_Utf8(Boxes()[0]));
        // Looks for a recorded error as well as a box, so an error that was noted without being
        // shown fails the test too.
        EXPECT_EQ(Mod_Main::MMn_ErrInf.Number, 0);
    }
}

// The variables window as the caret-follow sees it: the module and member its list was built for are
// public variables, read by name.
class Frm_Vlu : public forms::Form {
public:
    Frm_Vlu() : Form(L"Frm_Value") {
        Def(L"Get_Inform", &Frm_Vlu::Get_Inform);
        Def(L"Run_Focus_Timer", &Frm_Vlu::Nothing);
        // Binds the member under the name the caret-follow reads; the test changes these same
        // strings to make the list look outdated.
        Var(L"Bas_Mdl_Nam", mdl);
        Var(L"Bas_Mem_Nam", mem);
        On(L"Form_Unload", &Frm_Vlu::Form_Unload);
    }
    std::wstring mdl, mem;
    std::vector<std::wstring> built;  // the member of each refresh

private:
    void Get_Inform(bool) {
        // Takes over the module and member the analysis holds at that moment. Without this the
        // names would go on differing from the caret's place and the next key would refresh again.
        mdl = Mod_Ref::MRf_MdlNam;
        mem = Mod_Ref::MRf_MemNam;
        built.push_back(mem);
    }
    void Nothing() {}
    void Form_Unload(int&) { Mod_Form::Std_Unl_Prc(Name()); }
    void Design() override { Mod_FormS::Add_Fnc_Bar(*this, 4000); }
};

TEST_F(Key_Test, Up_And_Down_Refresh_The_Variables_Window_Once_The_Caret_Leaves_Its_Member) {
    Mod_Form::Reg_Tol_Frm(L"Frm_Value", [] { return std::make_unique<Frm_Vlu>(); });
    Mod_Form::Set_Dva_Frm(L"Frm_Value", false);
    auto& f = dynamic_cast<Frm_Vlu&>(forms::Instance(L"Frm_Value"));
    pane->Show();
    win32::sim::Wait(500);
    // Drops refreshes made while the window was opening, so that the list holds just those caused
    // by the keys below.
    f.built.clear();
    f.mdl = L"Module2";  // the list was built for another module's member
    f.mem = L"Other";
    pane->Set_Char_Selection({4, 5, 4, 5});
    win32::sim::Press_Chord(L"Down");
    EXPECT_EQ(f.built, std::vector<std::wstring>{L"Main"}) << "the caret is in Module1.Main";
    win32::sim::Press_Chord(L"Down");
    EXPECT_EQ(f.built, std::vector<std::wstring>{L"Main"}) << "still in the member the list was built for";
    EXPECT_TRUE(Boxes().empty()) << (Boxes().empty() ? std::string() : vb::To_Utf8(Boxes()[0]));
    EXPECT_EQ(Mod_Main::MMn_ErrInf.Number, 0);
}

TEST_F(Key_Test, Typing_Records_The_Edit_Once_Per_Line_And_Again_After_A_Run) {
    Mod_Ref::MRf_ChgMdl.Clear();
    // Two keys on one line: the second finds the place already recorded, which is why a single
    // module entry is expected.
    win32::sim::Type_Text(L"ab");
    EXPECT_TRUE(Mod_Ref::MRf_ChgMdl.Exists(L"Module1"));
    EXPECT_TRUE(Mod_SysInf::MSI_UpdFlg);
    const std::wstring stamp = Mod_Ref::MRf_AnlStm;
    ASSERT_EQ(Mod_Main::Mdl_Upd_Col.Count(), 1);
    EXPECT_EQ(Mod_Main::Mdl_Upd_Col.Item(L"Module1"), stamp + L"00004Module1");
    EXPECT_EQ(Mod_Main::Prc_Upd_Col.Item(L"Module1.Main"), stamp + L"00002Module1.Main");
    EXPECT_FALSE(Mod_Hook::Upd_Edt_Inf()) << "the same place again records nothing";

    win32::sim::Press_Chord(L"Down");
    win32::sim::Type_Text(L"c");
    EXPECT_EQ(Mod_Main::Prc_Upd_Col.Item(L"Module1.Main").substr(12), L"00003Module1.Main")
        << "another line of the procedure: a new procedure entry";

    Mod_Ref::Get_Pgm_Inf(true);
    EXPECT_FALSE(Mod_Ref::MRf_ChgMdl.Exists(L"Module1")) << "the run consumed the queue";
    pane->Show();  // the progress window gave the focus back to the main window
    win32::sim::Type_Text(L"d");
    EXPECT_TRUE(Mod_Ref::MRf_ChgMdl.Exists(L"Module1")) << "the first key after the run queues again";
    const std::wstring before = Mod_Ref::Dmp_Sto_Txt();
    EXPECT_TRUE(Mod_Ref::Get_Pgm_Inf(true));
    EXPECT_NE(Mod_Ref::Dmp_Sto_Txt(), before) << "the queued module was read again";
}

TEST_F(Key_Test, Typing_In_The_Declarations_Writes_The_Entry_Under_Declare) {
    pane->Set_Char_Selection({2, 1, 2, 1});
    win32::sim::Type_Text(L"x");
    EXPECT_EQ(Mod_Main::Prc_Upd_Col.Item(L"Module1.%Declare").substr(12), L"00002Module1.%Declare");
}

TEST_F(Key_Test, Ctrl_Shift_Q_Switches_A_Form_Module_From_Its_Code_To_Its_Designer) {
    // Replaces the fixture's workbook with one that has a form; the pane is then taken from the
    // new workbook, since the old one belongs to the project just dropped.
    bk = std::make_unique<qa::Prj_Bld>();
    bk->Module(L"Module1", qh::kCode).Form(L"UserForm1", L"Private Sub UserForm_Click()\nEnd Sub").Open();
    Mod_Ref::Get_Pgm_Inf(true);
    pane = Caret(*bk, L"UserForm1", 1, 1);
    ASSERT_TRUE(Mod_Sub::Chk_Edt_Mod());
    win32::sim::Press_Chord(L"Ctrl+Shift+Q");
    EXPECT_FALSE(Mod_Sub::Chk_Edt_Mod()) << "the designer is in front";
}

TEST_F(Key_Test, Keys_Pass_By_While_A_Message_Box_Or_Menu_Is_Up) {
    for (bool* flag : {&Mod_Main::MMn_BsyFlg, &Mod_Main::MMn_MnuFlg}) {
        *flag = true;
        win32::sim::Press_Chord(L"Ctrl+9");
        EXPECT_EQ(Line(4), L"    Total = Limit");
        *flag = false;
    }
}

}  // namespace
