// Editor and project state, and the host binding.
#include "core/Mod_Main_Sta.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Code_Page.h"
#include "tests/codewin/Cw_Fixture.h"

namespace {

// Checks what the add-in works out from the editor and its host: whether code can be edited, which
// keys are held, what the document, a module or the product is called, and which application the
// editor belongs to. The tests put the simulated editor and the Mod_Main globals into a state,
// call a Mod_Sub function, and compare its result and the globals it writes. Because those globals
// outlast a loop pass, values that could hide a missing write are set afresh before the call.
class Sta_Test : public qc::Cw_Fixture {};

TEST_F(Sta_Test, Design_Mode_Follows_The_Caption_And_Keeps_The_Toolbar_In_Step) {
    struct Case {
        const char* name;
        vbe::vbext_VBAMode mode;
        // `project` false leaves a bare editor in MMn_VBE. `bar_before` is the toolbar's
        // visibility before the call.
        bool locked, bar_before, project;
        bool design, bar_after;
    };
    // Locking does not change the answer, which stays true, but it keeps a hidden toolbar hidden.
    // Outside design mode, or with no project, a shown toolbar is hidden.
    const Case cases[] = {
        {"design mode shows a hidden toolbar", vbe::vbext_vm_Design, false, false, true, true, true},
        {"a locked project does not show it", vbe::vbext_vm_Design, true, false, true, true, false},
        {"a locked project leaves it shown", vbe::vbext_vm_Design, true, true, true, true, true},
        {"break mode hides it", vbe::vbext_vm_Break, false, true, true, false, false},
        {"run mode hides it", vbe::vbext_vm_Run, false, true, true, false, false},
        {"no project hides it", vbe::vbext_vm_Design, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        qa::Prj_Bld p;
        p.Module(L"Module1", L"Sub A()\nEnd Sub");
        if (c.project)
            p.Open();
        else
            Mod_Main::MMn_VBE = vbe::VBE::Create();
        vbe::sim::Set_Mode(*p.prj, c.mode);
        vbe::sim::Set_Protection(*p.prj, c.locked ? vbe::vbext_pp_locked : vbe::vbext_pp_none);
        auto bar = Mod_Main::MMn_VBE->CommandBars()->Add(L"Quillet", vbe::msoBarTop);
        bar->Set_Visible(c.bar_before);
        // The function takes no toolbar argument and reaches it through this global, so it must be
        // set before the call.
        Mod_Main::MMn_CBrTol = bar;
        EXPECT_EQ(Mod_Sub::Chk_Des_Mod(), c.design) << c.name;
        EXPECT_EQ(bar->Visible(), c.bar_after) << c.name;
    }
}

TEST_F(Sta_Test, Code_Commands_Run_Only_With_A_Code_Window_In_Front) {
    qa::Prj_Bld p;
    p.Module(L"Module1", L"Sub A()\nEnd Sub").Open();
    auto pane = Caret(p, L"Module1", 1);
    EXPECT_TRUE(Mod_Sub::Chk_Edt_Mod()) << "the active window is a code window";
    // The code window is tried in both states because, when maximised, it is recognised by the
    // main window's caption.
    pane->Window()->Set_WindowState(vbe::vbext_ws_Maximize);
    EXPECT_TRUE(Mod_Sub::Chk_Edt_Mod()) << "the main caption names a code window";
    pane->Window()->Set_WindowState(vbe::vbext_ws_Normal);
    p.vbe->Tool_Window(vbe::vbext_wt_Immediate)->SetFocus();
    EXPECT_FALSE(Mod_Sub::Chk_Edt_Mod()) << "the Immediate window is in front";
    // Brings the code window back to the front, so that the refusals that follow come from break
    // mode alone.
    pane->Show();

    vbe::sim::Set_Mode(*p.prj, vbe::vbext_vm_Break);
    EXPECT_FALSE(Mod_Sub::Chk_Edt_Mod());
    // One answer is enough: Chk_Edt_Mod only returns false, while Chk_Run_Fnc also tells the user.
    win32::sim::Answer_Message_Box(win32::IDOK);
    EXPECT_FALSE(Mod_Sub::Chk_Run_Fnc());
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"この機能はコード編集時のみ利用可能です。   "});
    // The mask 0xF0 picks the icon bits out of the message box style, leaving out the buttons.
    EXPECT_EQ(win32::sim::Shown_Boxes().back().style & 0xF0u,
              static_cast<unsigned>(win32::MB_ICONEXCLAMATION));
    vbe::sim::Set_Mode(*p.prj, vbe::vbext_vm_Design);
    EXPECT_TRUE(Mod_Sub::Chk_Run_Fnc());
    // The count includes the box from break mode, so 1 means that the last call added none.
    EXPECT_EQ(win32::sim::Shown_Boxes().size(), 1u) << "no message when code can be edited";
}

TEST_F(Sta_Test, Modifier_Keys_Count_Left_And_Right_Keys) {
    struct Case {
        const char* name;
        std::vector<win32::BYTE> keys;
        long mask;
    };
    // Alt adds 4, and Ctrl with Shift makes 3, so all three give 7. Generic and right-hand key
    // codes are mixed because both must count.
    const Case cases[] = {
        {"none", {}, 0},
        {"Ctrl and right Shift", {win32::VK_CONTROL, win32::VK_RSHIFT}, 3},
        {"right Alt alone", {win32::VK_RMENU}, 4},
        {"all three", {win32::VK_RCONTROL, win32::VK_SHIFT, win32::VK_MENU}, 7},
    };
    qa::Prj_Bld p;
    p.Module(L"Module1", L"").Open();
    Caret(p, L"Module1", 1);
    for (const Case& c : cases) {
        for (auto k : c.keys) win32::sim::Key_Down(k);
        EXPECT_EQ(Mod_Sub::Chk_CSA_Key(), c.mask) << c.name;
        // Released within the pass, or the keys would still be held in the next case.
        for (auto k : c.keys) win32::sim::Key_Up(k);
    }
}

// The caption changes with the mode and with a maximised code window, so the cases mix both.
// My.Sales.xlsm must give My.Sales: only the text after the last point is dropped.
TEST_F(Sta_Test, Host_Document_Name_Is_Read_From_The_Main_Caption) {
    struct Case {
        const char* name;
        std::wstring book;
        vbe::vbext_VBAMode mode;
        bool maximised;
        std::wstring file, project;
    };
    const Case cases[] = {
        {"design mode", L"Book1.xlsm", vbe::vbext_vm_Design, false, L"Book1.xlsm", L"Book1"},
        {"break mode with a maximised code window", L"Book1.xlsm", vbe::vbext_vm_Break, true, L"Book1.xlsm",
         L"Book1"},
        {"run mode", L"Sales.xlsm", vbe::vbext_vm_Run, false, L"Sales.xlsm", L"Sales"},
        {"only the last extension goes", L"My.Sales.xlsm", vbe::vbext_vm_Design, true, L"My.Sales.xlsm",
         L"My.Sales"},
    };
    for (const Case& c : cases) {
        qa::Prj_Bld p(c.book);
        p.Module(L"Module1", L"Sub A()\nEnd Sub").Open();
        auto pane = Caret(p, L"Module1", 1);
        if (c.maximised) pane->Window()->Set_WindowState(vbe::vbext_ws_Maximize);
        vbe::sim::Set_Mode(*p.prj, c.mode);
        EXPECT_EQ(Mod_Sub::Get_HFl_Nam(), c.file)
            << c.name << " / " << vb::To_Utf8(p.vbe->MainWindow()->Caption());
        EXPECT_EQ(Mod_Sub::Get_Prj_Nam(), c.project) << c.name;
    }
    // The document name is read only for a host the add-in knows how to read, and this one gives
    // "".
    Mod_Main::MMn_HstNm = L"VB6";
    EXPECT_EQ(Mod_Sub::Get_HFl_Nam(), L"");
    Mod_Main::MMn_VBE = vbe::VBE::Create();
    // Excel is set again, so that the empty project name comes from the editor without a project
    // and not from the host's name.
    Mod_Main::MMn_HstNm = L"Excel";
    EXPECT_EQ(Mod_Sub::Get_Prj_Nam(), L"") << "no project";
}

TEST_F(Sta_Test, Module_Kind_Refines_Document_Modules_By_Their_Code_Names) {
    qa::Prj_Bld p;
    p.Book(L"")
        .Sheet(L"Sheet1", L"売上", L"")
        .Module(L"Module1", L"")
        .Class(L"Class1", L"")
        .Form(L"UserForm1", L"");
    // Adds a document component that no workbook or sheet stands behind, so its kind cannot be
    // refined.
    vbe::sim::Add_Named(*p.prj->VBComponents(), vbe::vbext_ct_Document, L"Chart1");
    p.Open();
    struct Case {
        std::wstring component;
        long kind;
        std::wstring display;
    };
    // A plain component keeps its VBIDE type: 1 module, 2 class, 3 form, 100 document. The
    // workbook becomes 71 and a sheet 72, and these two also get a display name. An unknown name
    // gives 0.
    const Case cases[] = {
        {L"ThisWorkbook", 71, L"Book1"},
        {L"Sheet1", 72, L"売上"},
        {L"Chart1", 100, L""},
        {L"Module1", 1, L""},
        {L"Class1", 2, L""},
        {L"UserForm1", 3, L""},
        {L"Missing", 0, L""},
    };
    for (const Case& c : cases) {
        // The old text must be replaced, with "" where there is no display name, so a leftover
        // name would fail.
        Mod_Ref::MRf_DspNam = L"stale";
        EXPECT_EQ(Mod_Sub::Rev_Mdl_Typ(c.component), c.kind) << vb::To_Utf8(c.component);
        EXPECT_EQ(Mod_Ref::MRf_DspNam, c.display) << vb::To_Utf8(c.component);
    }
}

TEST_F(Sta_Test, Product_Title_Follows_The_Last_Character_Of_The_Edition) {
    // The endings l, s, d, 6 and 5 choose the title, and the case of the letter counts: ZunExL
    // gives "". The blanks at both ends belong to the title.
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"ZunExl", L" Quillet for Excel VBA "},
        {L"ZunAcs", L" Quillet for Access VBA "},
        {L"ZunWrd", L" Quillet for Word VBA "},
        {L"ZunVB6", L" Quillet for Visual Basic 6.0 "},
        {L"ZunVB5", L" Quillet for Visual Basic 5.0 "},
        {L"ZunExL", L""},
        {L"", L""},
    };
    for (const auto& [id, title] : cases) {
        Mod_Main::MMn_PrdId = id;
        EXPECT_EQ(Mod_Sub::Set_Pro_Nam(), title) << vb::To_Utf8(id);
    }
}

// Binding tests share the Mod_Main globals for the host's flag, application, window and thread, so
// they clear the flag or build on it explicitly.
class Hst_Test : public qc::Cw_Fixture {};

TEST_F(Hst_Test, Host_Is_Bound_Through_The_Workbook_Or_The_Running_Application) {
    for (bool saved : {true, false}) {
        qa::Prj_Bld p;
        p.Module(L"Module1", L"").Open();
        // Without a file name the workbook offers no way to its application, so the second pass
        // has to find the running one.
        if (!saved) vbe::sim::Set_FileName(*p.prj, L"");
        // Another program's window in front of the host's.
        win32::CreateWindowExA(0, L"Notepad", L"memo", win32::WS_OVERLAPPEDWINDOW | win32::WS_VISIBLE, 0, 0,
                               100, 100, 0, 0, 0, 0);
        // Binding is skipped while the flag is set, so it is cleared. The application is dropped
        // as well, to show that the call fills it in.
        Mod_Main::MMn_HstFlg = false;
        Mod_Main::MMn_HstApp.reset();
        Mod_Sub::Ref_Hst_App(0);
        EXPECT_TRUE(Mod_Main::MMn_HstFlg) << saved;
        EXPECT_EQ(Mod_Main::MMn_HstApp, p.app) << saved;
        // The other program's window was created later and is visible, so taking the frontmost
        // window would give the wrong handle here.
        EXPECT_EQ(Mod_Main::MMn_HstWHd, p.app->Hwnd()) << saved;
        EXPECT_EQ(Mod_Main::MMn_HstTid, win32::GetWindowThreadProcessId(p.app->Hwnd(), nullptr)) << saved;
        EXPECT_TRUE(win32::sim::Shown_Boxes().empty());
    }
}

TEST_F(Hst_Test, Second_Call_After_Binding_Changes_Nothing) {
    qa::Prj_Bld p;
    p.Module(L"Module1", L"").Open();
    Mod_Sub::Ref_Hst_App(1);
    ASSERT_TRUE(Mod_Main::MMn_HstFlg);
    // 4242 is a marker that a new binding would overwrite. The application stays null too, so the
    // flag alone decides whether the call does anything.
    Mod_Main::MMn_HstWHd = 4242;
    Mod_Main::MMn_HstApp.reset();
    Mod_Sub::Ref_Hst_App(1);
    EXPECT_EQ(Mod_Main::MMn_HstWHd, 4242);
    EXPECT_EQ(Mod_Main::MMn_HstApp, nullptr);
}

TEST_F(Hst_Test, Another_Host_Is_Refused_Aloud_Only_In_Connect_Mode_0) {
    struct Case {
        const char* name;
        bool excel;  // the editor belongs to a running spreadsheet application
        std::wstring edition;
        long mode;
        bool told;
    };
    const Case cases[] = {
        {"no spreadsheet application, connected after start-up", false, L"ZunExl", 0, true},
        {"no spreadsheet application, loaded at start-up", false, L"ZunExl", 1, false},
        {"no window of the edition's host class", true, L"ZunWrd", 0, true},
        {"no window of the edition's host class, at start-up", true, L"ZunWrd", 1, false},
    };
    for (const Case& c : cases) {
        win32::sim::Clear_Shown();
        // Holds the application beyond the inner block, at whose end `p` is destroyed. It stays
        // null in the cases without a spreadsheet application.
        std::shared_ptr<office::Application> keep;
        {
            qa::Prj_Bld p;
            p.Module(L"Module1", L"");
            if (c.excel) keep = p.app;
            p.Open();
        }
        if (c.told) win32::sim::Answer_Message_Box(win32::IDOK);
        Mod_Main::MMn_PrdId = c.edition;
        // Cleared in each pass, so that false afterwards means refused and the call is not
        // skipped.
        Mod_Main::MMn_HstFlg = false;
        Mod_Sub::Ref_Hst_App(c.mode);
        EXPECT_FALSE(Mod_Main::MMn_HstFlg) << c.name;
        // Mode 0 tells the user and mode 1 refuses silently. The text names Excel even for the
        // Word edition.
        EXPECT_EQ(Boxes(),
                  c.told
                      ? std::vector<
                            std::wstring>{L"このアドインはExcel以外のアプリケーションでは使用できません。   "}
                      : std::vector<std::wstring>{})
            << c.name;
    }
}

}  // namespace
