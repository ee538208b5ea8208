// The current module, the caret, the member at the caret, the declared API and the selection.
#include <functional>

#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "platform/forms/Form.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Code_Page.h"
#include "tests/codewin/Cw_Fixture.h"

namespace {

// Checks how the editor's state is turned into the shared values of Mod_Ref and Mod_Sub::ACp_Inf:
// the current module, the member at the caret, the API a Declare names and the selected text. A
// test builds a simulated project, arranges windows or the caret, calls the function and reads
// those values back. They outlive a call, so tests often write a marker first to tell what was
// replaced from what was left alone. Chk_Api_Def is called after Get_ACp_Inf, which reads the
// caret first. Expected line numbers refer to this text, so a line added here shifts them.
constexpr wchar_t kCode[] =
    LR"(Option Explicit
Private Declare Function GetTickCount Lib "kernel32" () As Long
Private Declare PtrSafe Function GetFocus Lib "user32" () As LongPtr
Declare Sub Sleep Lib "kernel32" _
    (ByVal ms As Long)
Declare Ansi Function Odd Lib "x" () As Long
Dim m_Value As Long

' Runs the job
Public Sub Main()
    x = 1
End Sub

Public Property Get Value() As Long
    Value = m_Value
End Property
Public Property Let Value(ByVal v As Long)
    m_Value = v
End Property
Function Calc() As Long
End Function)";

class Acp_Test : public qc::Cw_Fixture {};

TEST_F(Acp_Test, Current_Module_Falls_Back_From_Caption_To_Pane_Windows_History_Forms_And_Modules) {
    struct Case {
        const char* name;
        std::function<void(qa::Prj_Bld&)> build;  // adds the modules and arranges the editor
        std::wstring expect;
    };
    // Two modules with one procedure each and a form, with no window shown yet. Each case then
    // arranges just the window or history it is about.
    auto two = [](qa::Prj_Bld& p) {
        p.Module(L"Module1", L"Sub Go()\nEnd Sub")
            .Module(L"Module2", L"Sub Work()\nEnd Sub")
            .Form(L"UserForm1", L"");
    };
    // The sources are tried in the order of the cases, and a case leaves the earlier ones without
    // an answer. For the forms, "Zeta" comes before "aForm" because Z is character 90 and a is 97.
    // The order is by code, not by alphabet.
    const Case cases[] = {
        {"the maximised window named by the main caption",
         [&](qa::Prj_Bld& p) {
             two(p);
             // Module1 has a pane as well, so the result shows that the maximised designer named
             // by the caption goes first.
             p.Code(L"Module1")->CodePane()->Show();
             auto des = p.prj->VBComponents()->Item(L"UserForm1")->DesignerWindow();
             des->SetFocus();
             des->Set_WindowState(vbe::vbext_ws_Maximize);
         },
         L"UserForm1"},
        {"the active pane",
         [&](qa::Prj_Bld& p) {
             two(p);
             p.Code(L"Module2")->CodePane()->Show();
             // Shown last, so Module1 is the active pane although Module2's window is open too.
             p.Code(L"Module1")->CodePane()->Show();
         },
         L"Module1"},
        {"a visible code window when no pane is active",
         [&](qa::Prj_Bld& p) {
             two(p);
             p.Code(L"Module2")->CodePane()->Show();
             // Takes away the active pane but leaves the window of Module2 visible, which brings
             // the next source into play.
             p.vbe->Set_ActiveCodePane(nullptr);
         },
         L"Module2"},
        {"the newest history entry whose procedure exists",
         [&](qa::Prj_Bld& p) {
             two(p);
             // This entry names a procedure the project does not have, so the search must pass
             // over it and go on to Module2.Work.
             Mod_Main::Prc_His_Col.Add(L"00002Gone.Foo", L"Gone.Foo");
             Mod_Main::Prc_His_Col.Add(L"00001Module2.Work", L"Module2.Work");
         },
         L"Module2"},
        {"the form whose name sorts first by character code",
         [](qa::Prj_Bld& p) { p.Module(L"Main", L"").Form(L"aForm", L"").Form(L"Zeta", L""); }, L"Zeta"},
        {"a module named Main before one that sorts first",
         [](qa::Prj_Bld& p) { p.Module(L"Alpha", L"").Module(L"Main", L""); }, L"Main"},
        {"the module whose name sorts first",
         [](qa::Prj_Bld& p) { p.Class(L"Beta", L"").Module(L"Alpha", L""); }, L"Alpha"},
        {"nothing in a project locked for viewing",
         [&](qa::Prj_Bld& p) {
             two(p);
             p.Code(L"Module1")->CodePane()->Show();
             vbe::sim::Set_Protection(*p.prj, vbe::vbext_pp_locked);
         },
         L""},
    };
    for (const Case& c : cases) {
        // The history is shared by the whole program. Entries left by one case would decide the
        // module in those after it.
        Mod_Main::Prc_His_Col.Clear();
        qa::Prj_Bld p;
        c.build(p);
        p.Open();
        // A name no project has, so the locked case passes only if the call really writes an empty
        // name.
        Mod_Ref::MRf_MdlNam = L"stale";
        Mod_Sub::Set_Mdl_Nam();
        EXPECT_EQ(Mod_Ref::MRf_MdlNam, c.expect) << c.name;
    }
}

TEST_F(Acp_Test, Caption_Names_A_Module_Only_Where_Its_Last_Place_Reads_The_Name_Exactly) {
    qa::Prj_Bld p;
    // The names overlap on purpose of the cases: Mod begins both Module1 and ModZed, and Zed ends
    // ModZed, so a plain search for a name inside the caption would find the wrong module.
    p.Module(L"Module1", L"").Module(L"Zed", L"").Module(L"Mod", L"").Module(L"ModZed", L"").Form(L"UserForm1", L"").Open();
    const struct {
        const char* name;
        std::wstring caption;
        std::wstring expect;
    } cases[] = {
        {"bracket form", L"Book1.xlsm - [Module1 (Code)]", L"Module1"},
        {"bracket form spelled as the editor does", L"Book1.xlsm - [ module1 (Code)]", L"Module1"},
        {"unknown bracket name falls to the name search", L"[Nope (Code)] Zed", L"Zed"},
        {"name at the end of a longer word", L"Book1 - OldZed", L""},
        {"a module whose name ends the shown one's", L"Book1 - ModZed (Code)", L"ModZed"},
        {"first in the collection, not in the caption", L"Zed Module1", L"Module1"},
        {"case differs", L"module1 (Code)", L""},
        {"last place runs on into a longer word", L"Module1 Module1x", L""},
        {"the bracketed place decides over a later one", L"[Module1x Module1", L""},
        {"a name inside a longer word only", L"Modulex", L""},
        {"form by its name", L"Book1 - UserForm1 (UserForm)", L"UserForm1"},
        {"empty caption", L"", L""},
    };
    // The bracket form ignores case, so "[ module1 (Code)]" gives Module1, while the plain search
    // needs exact spelling and "module1 (Code)" gives nothing. In "Module1 Module1x" the last
    // place of the name is followed by x, so the earlier, whole one does not count.
    for (const auto& c : cases) EXPECT_EQ(Mod_Sub::Chk_Win_Cap(c.caption), c.expect) << c.name;
}

TEST_F(Acp_Test, Chosen_Module_Comes_Forward_Only_When_The_Window_List_Cannot_Be_Read) {
    // Both rounds choose Main by its name; the difference is whether its window is brought forward
    // as well.
    for (bool fail : {false, true}) {
        Mod_Main::Prc_His_Col.Clear();
        qa::Prj_Bld p;
        p.Module(L"Alpha", L"Sub A()\nEnd Sub").Module(L"Main", L"Sub B()\nEnd Sub").Open();
        // Makes reading the window list raise an error, which is the condition under which the
        // chosen module's pane is shown.
        if (fail) p.vbe->Set_Fail_Windows(vb::vbErrInvalidCall);
        Mod_Sub::Set_Mdl_Nam();
        EXPECT_EQ(Mod_Ref::MRf_MdlNam, L"Main");
        auto pane = p.vbe->ActiveCodePane();
        if (!fail) {
            EXPECT_EQ(p.vbe->CodePanes()->Count(), 0) << "a readable window list brings nothing forward";
            continue;
        }
        // Checked with ASSERT because the lines below use the pane.
        ASSERT_TRUE(pane) << "the chosen module's window comes forward";
        EXPECT_EQ(pane->CodeModule()->Name(), L"Main");
        EXPECT_EQ(pane->Window()->WindowState(), vbe::vbext_ws_Maximize);
    }
}

TEST_F(Acp_Test, A_Module_The_Editor_Already_Shows_Is_Left_As_It_Is_Even_Without_A_Window_List) {
    struct Case {
        const char* name;
        bool maximised;  // the window in front fills the frame, so the main caption names it
        bool designer;   // the form's designer is in front of its code
    };
    const Case cases[] = {
        {"a code window left at its size, found from the active pane", false, false},
        {"the designer in front, found from the main caption", true, true},
        {"the designer at its size, found from the active pane", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qa::Prj_Bld p;
        p.Module(L"Main", L"Sub B()\nEnd Sub").Form(L"UserForm1", L"Sub A()\nEnd Sub").Open();
        auto code = p.Code(L"UserForm1")->CodePane()->Window();
        p.Code(L"UserForm1")->CodePane()->Show();
        // Set after Show, so the window starts from a known normal size and a later maximising
        // would be seen.
        code->Set_WindowState(vbe::vbext_ws_Normal);
        // The window expected to stay in front: the code window, unless the case puts the designer
        // over it.
        auto front = code;
        if (c.designer) {
            front = p.prj->VBComponents()->Item(L"UserForm1")->DesignerWindow();
            front->SetFocus();
        }
        front->Set_WindowState(c.maximised ? vbe::vbext_ws_Maximize : vbe::vbext_ws_Normal);
        // The list fails only after the windows are arranged. Set_Mdl_Nam must then recognise the
        // shown form without it and must not bring a window forward.
        p.vbe->Set_Fail_Windows(vb::vbErrInvalidCall);
        Mod_Sub::Set_Mdl_Nam();
        EXPECT_EQ(Mod_Ref::MRf_MdlNam, L"UserForm1");
        // Compares the window itself, not its module, because designer and code window both belong
        // to UserForm1.
        EXPECT_EQ(p.vbe->ActiveWindow(), front) << "the window in front stays in front";
        EXPECT_EQ(front->WindowState(), c.maximised ? vbe::vbext_ws_Maximize : vbe::vbext_ws_Normal);
        if (!c.designer) { EXPECT_EQ(code->WindowState(), vbe::vbext_ws_Normal) << "nothing maximised it"; }
    }
}

TEST_F(Acp_Test, Analysed_Kinds_Are_Modules_Classes_Forms_And_Documents) {
    qa::Prj_Bld p;
    p.Book(L"").Module(L"Module1", L"").Class(L"Class1", L"").Form(L"UserForm1", L"").Open();
    // The name is matched without regard to case, and a missing or empty name answers false
    // instead of raising an error.
    const std::pair<std::wstring, bool> cases[] = {
        {L"ThisWorkbook", true}, {L"Module1", true},  {L"Class1", true}, {L"UserForm1", true},
        {L"module1", true},      {L"Missing", false}, {L"", false}};
    for (const auto& [name, ok] : cases) EXPECT_EQ(Mod_Sub::Chk_Mdl_Typ(name), ok) << vb::To_Utf8(name);
    // Module1 answered true a moment ago, so the lock alone causes the change.
    vbe::sim::Set_Protection(*p.prj, vbe::vbext_pp_locked);
    EXPECT_FALSE(Mod_Sub::Chk_Mdl_Typ(L"Module1")) << "a locked project shows no component";
}

TEST_F(Acp_Test, Member_At_The_Caret_For_Every_Kind) {
    struct Case {
        const char* name;
        long line;
        std::wstring mem, knd, sub;
        long prc_knd, sln, bln, cnt;
    };
    const Case cases[] = {
        {"declarations part", 3, L"%Declare", L"", L"-", 0, 1, 1, 7},
        {"comment above a Sub", 9, L"Main", L"1", L"-", 0, 8, 10, 5},
        {"body of a Sub", 11, L"Main", L"1", L"-", 0, 8, 10, 5},
        {"Property Get", 15, L"Value(Get)", L"3", L"1", 3, 13, 14, 4},
        {"Property Let", 18, L"Value(Let)", L"3", L"2", 1, 17, 17, 3},
        {"last Function", 21, L"Calc", L"1", L"-", 0, 20, 20, 2},
    };
    qa::Prj_Bld p;
    p.Module(L"Module1", kCode).Open();
    for (const Case& c : cases) {
        Caret(p, L"Module1", c.line, 3);
        // Reset for each case, so a "1" or "2" from a property in an earlier round cannot be
        // mistaken for this round's result.
        Mod_Ref::MRf_MemSub = L"-";
        ASSERT_TRUE(Mod_Sub::Get_ACp_Inf()) << c.name;
        EXPECT_EQ(Mod_Ref::MRf_MdlNam, L"Module1") << c.name;
        EXPECT_EQ(Mod_Ref::MRf_MemNam, c.mem) << c.name;
        EXPECT_EQ(Mod_Ref::MRf_MemKnd, c.knd) << c.name;
        EXPECT_EQ(Mod_Ref::MRf_MemSub, c.sub) << c.name;
        EXPECT_EQ(Mod_Sub::ACp_Inf.Prc_Knd, c.prc_knd) << c.name;
        EXPECT_EQ(Mod_Sub::ACp_Inf.Mem_SLn, c.sln) << c.name;
        EXPECT_EQ(Mod_Sub::ACp_Inf.Mem_BLn, c.bln) << c.name;
        EXPECT_EQ(Mod_Sub::ACp_Inf.Mem_Cnt, c.cnt) << c.name;
        EXPECT_EQ(Mod_Sub::ACp_Inf.Crt_Lin, c.line) << c.name;
        EXPECT_EQ(Mod_Sub::ACp_Inf.Crt_Col, 3) << c.name;
        // The statement line is the caret's own line, not the start of the member.
        EXPECT_EQ(Mod_Ref::MRf_StmLin, c.line) << c.name;
    }
}

TEST_F(Acp_Test, Member_By_Name_Takes_The_Property_Suffix_And_Fails_For_A_Missing_Kind) {
    qa::Prj_Bld p;
    p.Module(L"Module1", kCode).Open();
    Mod_Ref::MRf_MdlNam = L"Module1";
    // Here the two names are the input, and the caret plays no part. The suffix picks the Get,
    // which the plain name "Value" could not tell from the Let.
    Mod_Ref::MRf_MemNam = L"Value(Get)";
    ASSERT_TRUE(Mod_Sub::Get_CMm_Inf());
    EXPECT_EQ(Mod_Sub::ACp_Inf.Prc_Knd, 3);
    EXPECT_EQ(Mod_Sub::ACp_Inf.Mem_SLn, 13);
    EXPECT_EQ(Mod_Sub::ACp_Inf.Mem_BLn, 14);
    EXPECT_EQ(Mod_Sub::ACp_Inf.Mem_Cnt, 4);
    EXPECT_EQ(Mod_Main::MMn_LstErr, 0);

    Mod_Ref::MRf_MemNam = L"Value(Set)";
    EXPECT_FALSE(Mod_Sub::Get_CMm_Inf()) << "the property has no Set";
    EXPECT_NE(Mod_Main::MMn_LstErr, 0);
    // Still the 13 from the Get above, so a caller has to look at the result before using the
    // lines.
    EXPECT_EQ(Mod_Sub::ACp_Inf.Mem_SLn, 13) << "a failed look-up leaves the lines";

    Mod_Ref::MRf_MemNam = L"%Declare";
    // A marker that no line of this module could give, to show that the declarations branch does
    // not write the body line.
    Mod_Sub::ACp_Inf.Mem_BLn = 99;
    ASSERT_TRUE(Mod_Sub::Get_CMm_Inf());
    EXPECT_EQ(Mod_Sub::ACp_Inf.Mem_SLn, 1);
    EXPECT_EQ(Mod_Sub::ACp_Inf.Prc_Pnt, 1);
    EXPECT_EQ(Mod_Sub::ACp_Inf.Mem_Cnt, 7);
    EXPECT_EQ(Mod_Sub::ACp_Inf.Mem_BLn, 99) << "the declarations part leaves the body line";

    // An unknown module makes the look-up answer false, just as a missing procedure kind does.
    Mod_Ref::MRf_MdlNam = L"Nowhere";
    Mod_Ref::MRf_MemNam = L"Main";
    EXPECT_FALSE(Mod_Sub::Get_CMm_Inf());
}

TEST_F(Acp_Test, Declared_Api_At_The_Caret) {
    struct Case {
        const char* name;
        long line;
        std::wstring api, member;
    };
    const Case cases[] = {
        {"one-line Private Declare Function", 2, L"GetTickCount", L"GetTickCount"},
        {"the 64-bit PtrSafe form", 3, L"GetFocus", L"GetFocus"},
        {"a Declare Sub continued over two lines", 4, L"Sleep", L"Sleep"},
        {"the continuation line of that Declare", 5, L"Sleep", L"Sleep"},
        {"a keyword between Declare and Function", 6, L"", L"%Declare"},
        {"a statement that declares nothing", 7, L"", L"%Declare"},
    };
    qa::Prj_Bld p;
    p.Module(L"Module1", kCode).Open();
    for (const Case& c : cases) {
        Caret(p, L"Module1", c.line);
        ASSERT_TRUE(Mod_Sub::Get_ACp_Inf()) << c.name;
        // Overwritten for each case, so the two cases without an API show that the name is emptied
        // and not just left unset.
        Mod_Sub::ACp_Inf.Api_Nam = L"stale";
        Mod_Sub::Chk_Api_Def();
        EXPECT_EQ(Mod_Sub::ACp_Inf.Api_Nam, c.api) << c.name;
        // Get_ACp_Inf by itself answers "%Declare" for these lines. When a Declare is recognised,
        // Chk_Api_Def puts the API's name in its place; otherwise the member name stays.
        EXPECT_EQ(Mod_Ref::MRf_MemNam, c.member) << c.name;
    }
    Caret(p, L"Module1", 4);
    Mod_Sub::Get_ACp_Inf();
    Mod_Sub::Chk_Api_Def();
    EXPECT_EQ(Mod_Ref::MRf_StmTxt, L"Declare Sub Sleep Lib \"kernel32\"     (ByVal ms As Long)")
        << "continued lines are joined after the blank";
    Caret(p, L"Module1", 5);
    Mod_Sub::Get_ACp_Inf();
    Mod_Sub::Chk_Api_Def();
    EXPECT_EQ(Mod_Ref::MRf_StmTxt, L"Declare Sub Sleep Lib \"kernel32\"     (ByVal ms As Long)")
        << "the statement is read from its first line wherever the caret stands in it";
}

TEST_F(Acp_Test, An_Empty_Module_Answers_No_Procedure_Line_1_Column_1) {
    // A document module without code is common; the caret stands on the one empty line the pane shows.
    qa::Prj_Bld p;
    p.Module(L"Module1", kCode).Sheet(L"Sheet3", L"レポート", L"").Open();
    auto pane = Caret(p, L"Sheet3", 1);
    // Must succeed even though the module has no line to read, since the caret still has a place
    // in the pane.
    ASSERT_TRUE(Mod_Sub::Get_ACp_Inf());
    EXPECT_EQ(Mod_Ref::MRf_MdlNam, L"Sheet3");
    EXPECT_EQ(Mod_Ref::MRf_MemNam, L"%Declare");
    EXPECT_EQ(Mod_Sub::ACp_Inf.Crt_Lin, 1);
    EXPECT_EQ(Mod_Sub::ACp_Inf.Crt_Col, 1);
    EXPECT_EQ(Mod_Sub::ACp_Inf.Mem_SLn, 1);
    EXPECT_EQ(Mod_Sub::ACp_Inf.Mem_Cnt, 0);
    EXPECT_EQ(Mod_Sub::Get_Sel_Chr(L"L"), L"");
    EXPECT_EQ(Mod_Sub::ACp_Inf.Sel_SLn, 1);
    // The selection counts 1 line while the member counts 0, because it is measured from the
    // caret's line and not from the module's text.
    EXPECT_EQ(Mod_Sub::ACp_Inf.Sel_Cnt, 1);
    EXPECT_EQ(Mod_Sub::Get_Sel_Chr(L"C"), L"");
    // There is no statement here to take apart. The call has to end with an empty name and without
    // a message box.
    Mod_Sub::Chk_Api_Def();
    EXPECT_EQ(Mod_Sub::ACp_Inf.Api_Nam, L"");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Acp_Test, Selection_Is_Read_In_Byte_Columns_And_Ends_Before_A_Line_Start) {
    qa::Prj_Bld p;
    p.Module(L"Module1", L"Sub A()\n    x = \"日本語\" & y\n    z = 1\n    w = 2\nEnd Sub").Open();
    auto pane = Caret(p, L"Module1", 1);

    pane->SetSelection(3, 5, 5, 1);
    EXPECT_EQ(Mod_Sub::Get_Sel_Chr(L"L"), L"    z = 1\r\n    w = 2");
    EXPECT_EQ(Mod_Sub::ACp_Inf.Sel_ELn, 4);
    EXPECT_EQ(Mod_Sub::ACp_Inf.Sel_Cnt, 2);
    EXPECT_EQ(Mod_Sub::Get_Sel_Chr(L"C"), L"") << "mode C takes one line only";

    pane->SetSelection(3, 1, 3, 1);
    Mod_Sub::Get_Sel_Chr(L"C");
    EXPECT_EQ(Mod_Sub::ACp_Inf.Sel_ELn, 3);
    EXPECT_EQ(Mod_Sub::ACp_Inf.Sel_Cnt, 1);

    // "    x = \"" is 9 bytes: 日 takes bytes 10 and 11, 本 12 and 13.
    pane->SetSelection(2, 10, 2, 14);
    // The end column 14 is the first byte not selected, so bytes 10 to 13 are read, two for each
    // character. Counting characters instead of bytes would start too far to the right.
    EXPECT_EQ(Mod_Sub::Get_Sel_Chr(L"C"), L"日本");
    EXPECT_EQ(Mod_Sub::ACp_Inf.Sel_SCl, 10);
    EXPECT_EQ(Mod_Sub::ACp_Inf.Sel_ECl, 14);
}

TEST_F(Acp_Test, Caret_Is_Not_Read_Without_A_Project_Or_In_A_Locked_One) {
    // A marker line number. It must survive both refusals, which shows that a refused call leaves
    // the caret values alone.
    Mod_Sub::ACp_Inf.Crt_Lin = 77;
    // A fresh editor without any project takes the place of the connected one.
    Mod_Main::MMn_VBE = vbe::VBE::Create();
    EXPECT_FALSE(Mod_Sub::Get_ACp_Inf()) << "no project";
    EXPECT_EQ(Mod_Sub::ACp_Inf.Crt_Lin, 77);

    qa::Prj_Bld p;
    p.Module(L"Module1", kCode).Open();
    Caret(p, L"Module1", 11);
    vbe::sim::Set_Protection(*p.prj, vbe::vbext_pp_locked);
    EXPECT_FALSE(Mod_Sub::Get_ACp_Inf()) << "locked project";
    // In the locked project the module name is emptied, while the caret line keeps its old value.
    EXPECT_EQ(Mod_Ref::MRf_MdlNam, L"");
    EXPECT_EQ(Mod_Sub::ACp_Inf.Crt_Lin, 77);
}

TEST_F(Acp_Test, Caret_Is_Not_Read_While_The_Inspector_Is_Active_And_The_Host_Lies_Above_The_Editor) {
    qa::Prj_Bld p;
    p.Module(L"Module1", kCode).Open();
    Caret(p, L"Module1", 11);
    // The module is found through the window list, so reading the caret brings nothing forward.
    p.vbe->Set_ActiveCodePane(nullptr);
    Mod_Sub::Ref_Hst_App(1);
    // Without a host the comparison of windows further down would have nothing to test, so the
    // test stops here.
    ASSERT_TRUE(Mod_Main::MMn_HstFlg);
    Mod_Main::MMn_VBIWHd = p.vbe->MainWindow()->HWnd();  // kept at connection
    forms::Form inspector(L"Frm_Inform");
    inspector.Show();
    // Points at a form local to this test, so it has to be null again before the test ends.
    Mod_Main::MMn_ActTol = &inspector;
    // Puts a window, then the inspector, at the top of the Z-order.
    auto below = [&](long h) {
        // The window placed last lies on top. Placing `h` first and the inspector second leaves
        // `h` directly below the inspector.
        for (long w : {h, inspector.hWnd()})
            win32::SetWindowPos(w, win32::HWND_TOP, 0, 0, 0, 0,
                                win32::SWP_NOMOVE | win32::SWP_NOSIZE | win32::SWP_NOACTIVATE);
    };
    below(Mod_Main::MMn_HstWHd);
    EXPECT_FALSE(Mod_Sub::Get_ACp_Inf()) << "the host's window comes first below the inspector";
    below(p.vbe->MainWindow()->HWnd());
    EXPECT_TRUE(Mod_Sub::Get_ACp_Inf()) << "the editor's window comes first below the inspector";
    EXPECT_EQ(Mod_Sub::ACp_Inf.Crt_Lin, 11);
    Mod_Main::MMn_ActTol = nullptr;
    // The same window order as in the refused call above. The only difference is that the
    // inspector is no longer the active tool, so the caret is read.
    below(Mod_Main::MMn_HstWHd);
    EXPECT_TRUE(Mod_Sub::Get_ACp_Inf()) << "another tool window does not look at the host";
    inspector.Hide();
}

}  // namespace

namespace {

class Acp_Anl_Test : public qc::Cw_Fixture {};

TEST_F(Acp_Anl_Test, Analysis_Reads_A_Header_Under_The_Caret_And_Leaves_The_Selection_As_It_Was) {
    struct Case {
        const char* name;
        long sl, sc, el, ec;  // byte columns
    };
    const Case cases[] = {
        {"caret on the first line of a continued header", 3, 5, 3, 5},
        {"selection inside the header's continuation", 4, 3, 4, 9},
        {"caret on the last line's header", 7, 1, 7, 1},
        {"caret in a body", 5, 4, 5, 4},
    };
    for (const Case& c : cases) {
        Mod_Ref::Int_Anl_Res(true);
        qa::Prj_Bld p;
        p.Module(
             L"Module1",
             L"Option Explicit\n\nFunction Sum(ByVal a As Long, _\n             ByVal b As Long) As Long\n"
             L"    Sum = a + b\nEnd Function\nSub Last()")
            .Open();
        auto pane = Caret(p, L"Module1", 1);
        // The selection is made before the analysis, which then has to read the very header it
        // stands in.
        pane->SetSelection(c.sl, c.sc, c.el, c.ec);
        ASSERT_TRUE(Mod_Ref::Get_Pgm_Inf(false)) << c.name;
        long sl = 0, sc = 0, el = 0, ec = 0;
        pane->GetSelection(sl, sc, el, ec);
        // All four positions are compared at once, so a selection that shrank to a caret is
        // noticed as well as one that moved.
        EXPECT_EQ(std::vector<long>({sl, sc, el, ec}), std::vector<long>({c.sl, c.sc, c.el, c.ec})) << c.name;
        EXPECT_TRUE(Mod_Ref::Set_Mem_Fld(L"Module1", L"Sum")) << c.name;
        // Last is found although its header is the final line of the module and no End Sub
        // follows.
        EXPECT_TRUE(Mod_Ref::Set_Mem_Fld(L"Module1", L"Last")) << c.name;
    }
}

}  // namespace
