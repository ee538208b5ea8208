// The add-in's pop-ups and the state of their entries; the editor's window toggles.
#include <map>

#include "core/Mod_Main_Sta.h"
#include "platform/forms/Form.h"
#include "runtime/Code_Page.h"
#include "tests/codewin/Cw_Fixture.h"

namespace {

// Checks how the add-in's pop-ups and the editor's side windows follow the state of the editor.
// For the pop-ups, Bars builds the menus and stores them in Mod_Main, where Dsp_Pop_Mnu finds
// them: 1 opens the support pop-up and 2 the window pop-up. So an editor must exist and Bars must
// have run before a pop-up is asked for; the entries' state and the name of the opened bar are
// read afterwards. The window tests need no bars and look at visibility, the command log and the
// selection.
const std::vector<std::wstring> kTags = {L"122", L"123", L"124", L"125", L"126", L"127", L"128",
                                         L"129", L"130", L"138", L"151", L"147", L"134", L"999"};

// The bar pointers are globals, so each test calls Bars again with its own editor before it opens
// anything.
class Pop_Test : public qc::Cw_Fixture {
protected:
    // The add-in's support and window pop-ups with one entry per face number, as the menus build them.
    void Bars(const std::shared_ptr<vbe::VBE>& vbe) {
        auto bars = vbe->CommandBars();
        Mod_Main::MMn_CBrSup = bars->Add(L"Quillet for Excel VBAサポート", vbe::msoBarPopup);
        Mod_Main::MMn_CBrSel = bars->Add(L"Quillet for Excel VBAウィンドウ", vbe::msoBarPopup);
        Mod_Main::MMn_CBrCod = bars->Find(L"Code Window");
        for (const std::wstring& tag : kTags) {
            auto c = Mod_Main::MMn_CBrSup->Controls()->Add(vbe::msoControlButton, 1, 0, true);
            c->Set_Tag(tag);
            // Entry 134 starts hidden, and no case lists it as an exception. It must therefore
            // come back visible, which shows that the refresh also turns entries on.
            c->Set_Visible(tag != L"134");  // shown again by the refresh
        }
    }
    // "tag: visible enabled" of every entry.
    static std::map<std::wstring, std::pair<bool, bool>> States() {
        // Keyed by tag, so two entries with one tag would merge. The tags in kTags are all
        // different.
        std::map<std::wstring, std::pair<bool, bool>> out;
        for (const auto& c : Mod_Main::MMn_CBrSup->Controls()->All())
            out[c->Tag()] = {c->Visible(), c->Enabled()};
        return out;
    }
    // Reading is expected to clear the name: one test below wants "" from a refused pop-up after
    // an earlier one has been read.
    std::wstring Shown_Popup() { return Mod_Main::MMn_VBE->CommandBars()->Take_Popup(); }
};

TEST_F(Pop_Test, Support_Popup_Hides_The_Active_Window_And_Greys_What_Needs_A_Procedure) {
    struct Case {
        const char* name;
        std::wstring tool;  // the active tool window
        std::wstring module;
        long line;
        // Each pair is visible, then enabled: {false, true} is a hidden entry and {true, false} a
        // greyed one.
        std::map<std::wstring, std::pair<bool, bool>> expect;  // entries that differ from shown+enabled
    };
    const Case cases[] = {
        {"in a procedure, no tool window", L"", L"Module1", 2, {{L"128", {true, false}}}},
        {"the chart active", L"Frm_Chart", L"Module1", 2, {{L"123", {false, true}}, {L"128", {true, false}}}},
        {"the search active",
         L"Frm_Search",
         L"Module1",
         2,
         {{L"124", {false, true}}, {L"128", {true, false}}}},
        {"the caret in the declarations part",
         L"",
         L"Module1",
         1,
         {{L"123", {true, false}}, {L"125", {true, false}}, {L"128", {true, false}}}},
        {"a form module makes the inspector available",
         L"Frm_Move",
         L"UserForm1",
         2,
         {{L"151", {false, true}}}},
    };
    for (const Case& c : cases) {
        qa::Prj_Bld p;
        p.Module(L"Module1", L"Option Explicit\nSub A()\nEnd Sub")
            .Form(L"UserForm1", L"Option Explicit\nSub B()\nEnd Sub");
        p.Open();
        Bars(p.vbe);
        Caret(p, c.module, c.line);
        forms::Form tool(c.tool.empty() ? L"None" : c.tool);
        // MMn_ActTol is a plain pointer to a local form. It is set to null after the call, since
        // `tool` is gone at the end of each pass.
        Mod_Main::MMn_ActTol = c.tool.empty() ? nullptr : &tool;
        Mod_Sub::Dsp_Pop_Mnu(1, false);
        Mod_Main::MMn_ActTol = nullptr;
        EXPECT_EQ(Shown_Popup(), L"Quillet for Excel VBAサポート") << c.name;
        // Goes through all the entries and not just the listed ones, so a change to an entry no
        // case mentions fails as well.
        for (const auto& [tag, state] : States()) {
            auto it = c.expect.find(tag);
            auto want = it == c.expect.end() ? std::pair{true, true} : it->second;
            EXPECT_EQ(state, want) << c.name << " tag " << vb::To_Utf8(tag);
        }
        EXPECT_FALSE(Mod_Main::MMn_MnuFlg) << c.name;
        EXPECT_FALSE(Mod_Main::MMn_CBrCod->Enabled()) << "the editor's own context menu does not follow";
    }
}

TEST_F(Pop_Test, Window_Popup_Opens_Only_In_Design_Mode_With_A_Project) {
    qa::Prj_Bld p;
    p.Module(L"Module1", L"Sub A()\nEnd Sub").Open();
    Bars(p.vbe);
    Caret(p, L"Module1", 1);
    // Break mode separates the two menus: the window pop-up is refused without a message, while
    // the support pop-up still opens.
    vbe::sim::Set_Mode(*p.prj, vbe::vbext_vm_Break);
    Mod_Sub::Dsp_Pop_Mnu(2, false);
    EXPECT_EQ(Shown_Popup(), L"") << "break mode";
    Mod_Sub::Dsp_Pop_Mnu(1, false);
    EXPECT_EQ(Shown_Popup(), L"Quillet for Excel VBAサポート") << "the support pop-up opens in break mode";
    vbe::sim::Set_Mode(*p.prj, vbe::vbext_vm_Design);
    Mod_Sub::Dsp_Pop_Mnu(2, false);
    EXPECT_EQ(Shown_Popup(), L"Quillet for Excel VBAウィンドウ");

    // The project is back in design mode by now, so the lock alone accounts for the refusal, which
    // this time comes with a message.
    vbe::sim::Set_Protection(*p.prj, vbe::vbext_pp_locked);
    win32::sim::Answer_Message_Box(win32::IDOK);
    Mod_Sub::Dsp_Pop_Mnu(1, false);
    EXPECT_EQ(Shown_Popup(), L"");
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"保護されたプロジェクトでは実行できません。    "});
}

TEST_F(Pop_Test, Without_A_Project_Only_The_Support_Popup_Opens_And_Hides_The_Reset_Entry) {
    // A bare editor without a project. Bars must use this same object, because Shown_Popup reads
    // from MMn_VBE.
    Mod_Main::MMn_VBE = vbe::VBE::Create();
    Bars(Mod_Main::MMn_VBE);
    Mod_Sub::Dsp_Pop_Mnu(2, false);
    EXPECT_EQ(Shown_Popup(), L"");
    Mod_Sub::Dsp_Pop_Mnu(1, false);
    EXPECT_EQ(Shown_Popup(), L"Quillet for Excel VBAサポート");
    // operator[] on a map adds {false, false} for a missing tag, which would satisfy these checks.
    // They mean something because all three tags are in kTags.
    auto st = States();
    EXPECT_FALSE(st[L"147"].first) << "更新情報の初期化 needs a project";
    EXPECT_FALSE(st[L"123"].first) << "the chart needs a code pane";
    // Entry 128 is checked for being greyed, the two above for being hidden.
    EXPECT_FALSE(st[L"128"].second);
}

// Adds nothing to the shared fixture; the separate name groups the window tests in the results.
class Win_Test : public qc::Cw_Fixture {};

TEST_F(Win_Test, Side_Windows_Hide_Together) {
    qa::Prj_Bld p;
    p.Module(L"Module1", L"Sub A()\nEnd Sub").Open();
    auto imd = p.vbe->Tool_Window(vbe::vbext_wt_Immediate);
    // Made visible first, so that hiding it is a real change.
    imd->Set_Visible(true);
    // The argument 1 hides the side windows and 0 shows them.
    Mod_Sub::Set_Opt_Win(1);
    for (auto t : {vbe::vbext_wt_Immediate, vbe::vbext_wt_ProjectWindow, vbe::vbext_wt_PropertyWindow})
        EXPECT_FALSE(p.vbe->Tool_Window(t)->Visible()) << t;
}

TEST_F(Win_Test, Showing_Side_Windows_Runs_The_Editor_View_Commands_In_Order) {
    qa::Prj_Bld p;
    p.Module(L"Module1", L"Sub A()\n    x = 1\nEnd Sub").Open();
    Caret(p, L"Module1", 2);
    // Hidden first, so that all three have to be shown again. The log is then cleared to leave
    // only the commands of the second call.
    Mod_Sub::Set_Opt_Win(1);
    p.vbe->Clear_Command_Log();
    Mod_Sub::Set_Opt_Win(0);
    // Compared as a list, so the order counts and an extra command fails.
    EXPECT_EQ(p.vbe->Command_Log(),
              (std::vector<std::wstring>{L"ViewProperties", L"ViewProject", L"ViewImmediate"}));
    for (auto t : {vbe::vbext_wt_PropertyWindow, vbe::vbext_wt_ProjectWindow, vbe::vbext_wt_Immediate})
        EXPECT_TRUE(p.vbe->Tool_Window(t)->Visible()) << "window type " << t;
}

TEST_F(Win_Test, Showing_Side_Windows_Collapses_The_Selection_While_Code_Is_Edited) {
    qa::Prj_Bld p;
    p.Module(L"Module1", L"Sub A()\n    x = 1\nEnd Sub").Open();
    auto pane = Caret(p, L"Module1", 2);
    // The editor's view commands are missing: the side windows stay where they are and the code
    // window keeps the keyboard.
    for (auto& c : p.vbe->CommandBars()->Item(L"ﾒﾆｭｰ ﾊﾞｰ")->Controls()->Item(L"表示(&V)")->Controls()->All())
        c->Set_Caption(L"x" + c->Caption());
    // Selects `x = 1`, columns 5 to 9 with the end at 10. The collapse goes to the start, so the
    // caret is expected at 5.
    pane->SetSelection(2, 5, 2, 10);
    Mod_Sub::Set_Opt_Win(0);
    long sl = 0, sc = 0, el = 0, ec = 0;
    pane->GetSelection(sl, sc, el, ec);
    EXPECT_EQ(std::vector<long>({sl, sc, el, ec}), std::vector<long>({2, 5, 2, 5}));
    // ACp_Inf still holds the end column 10 from before the collapse, so it must not be taken for
    // the pane's current selection.
    const auto& a = Mod_Sub::ACp_Inf;
    EXPECT_EQ(std::vector<long>({a.Sel_SLn, a.Sel_SCl, a.Sel_ELn, a.Sel_ECl}), std::vector<long>({2, 5, 2, 10}))
        << "the framework's collapse keeps the selection it found";
    EXPECT_EQ(p.vbe->ActiveCodePane(), pane);
}

TEST_F(Win_Test, A_Module_Open_In_One_Pane_Is_Not_Split) {
    qa::Prj_Bld p;
    p.Module(L"Module1", L"Sub A()\nEnd Sub").Module(L"Module2", L"Sub B()\nEnd Sub").Open();
    // Both modules get a pane and Module1 ends up active. Two panes are open, but they show
    // different modules, so neither call may report a split.
    Caret(p, L"Module2", 1);
    Caret(p, L"Module1", 1);
    EXPECT_EQ(Mod_Sub::Chk_Window(1), 0);
    EXPECT_EQ(Mod_Sub::Chk_Window(2), 0);
    p.vbe->Set_ActiveCodePane(nullptr);
    EXPECT_EQ(Mod_Sub::Chk_Window(1), 0) << "no active pane";
}

TEST_F(Win_Test, Split_Is_Refused_Outside_Code_Editing) {
    qa::Prj_Bld p;
    p.Module(L"Module1", L"Sub A()\nEnd Sub").Open();
    Caret(p, L"Module1", 1);
    // Run mode takes away code editing, so the split is refused with one message.
    vbe::sim::Set_Mode(*p.prj, vbe::vbext_vm_Run);
    win32::sim::Answer_Message_Box(win32::IDOK);
    Mod_Sub::Spl_Cod_Win();
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"この機能はコード編集時のみ利用可能です。   "});
}

}  // namespace
