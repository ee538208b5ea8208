// Windows and their captions, command bars and their click events, built-in commands.
#include <gtest/gtest.h>

#include <functional>

#include "platform/vbe/Code_Scan.h"
#include "platform/vbe/Pane_Edit.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Err.h"
#include "tests/support/Test_Env.h"
#include "tests/support/Editor_Bld.h"

namespace {

using namespace vbe;

// Adds nothing to the environment; each test builds its own Editor_Bld, so no windows, modules or
// clicks are carried from one test's editor into another's.
class Editor : public qt::Test_Env {};

TEST_F(Editor, Captions_Are_Written_As_The_Editor_Writes_Them) {
    qt::Editor_Bld ed;
    ed.Module(L"Module1", L"Sub A()\nEnd Sub").Form(L"UserForm1", L"");
    auto v = ed.vbe;
    auto main = v->MainWindow();
    // With no window maximised, the frame names the application and the project's file.
    EXPECT_EQ(main->Caption(), L"Microsoft Visual Basic for Applications - Book1.xlsm");
    auto pane = ed.Code(L"Module1")->CodePane();
    auto win = pane->Window();
    EXPECT_EQ(win->Type(), vbext_wt_CodeWindow);
    EXPECT_EQ(win->Caption(), L"Book1.xlsm - Module1 (コード)");
    pane->Show();
    EXPECT_EQ(v->ActiveCodePane(), pane);
    // A maximised child is named in the frame's caption in brackets, without the file name that
    // its own caption starts with, since the frame already shows it.
    win->Set_WindowState(vbext_ws_Maximize);
    EXPECT_EQ(main->Caption(), L"Microsoft Visual Basic for Applications - Book1.xlsm - [Module1 (コード)]");
    // The mode mark belongs to the project, so it stands right behind the file name and before the
    // bracketed window.
    vbe::sim::Set_Mode(*ed.prj, vbext_vm_Break);
    EXPECT_EQ(main->Caption(), L"Microsoft Visual Basic for Applications - Book1.xlsm [中断] - [Module1 (コード)]");
    // Run mode is checked with the window back to normal, which shows that the mark does not
    // depend on the bracketed part.
    vbe::sim::Set_Mode(*ed.prj, vbext_vm_Run);
    win->Set_WindowState(vbext_ws_Normal);
    EXPECT_EQ(main->Caption(), L"Microsoft Visual Basic for Applications - Book1.xlsm [実行中]");
    auto form = vbe::sim::Components(*ed.prj)->Item(L"UserForm1");
    // This has to be asked first: DesignerWindow() opens the designer when there is none, so the
    // answer changes from false to true across the next line.
    EXPECT_FALSE(form->HasOpenDesigner());
    EXPECT_EQ(form->DesignerWindow()->Caption(), L"Book1.xlsm - UserForm1 (UserForm)");
    EXPECT_TRUE(form->HasOpenDesigner());
    EXPECT_EQ(v->Tool_Window(vbext_wt_ProjectWindow)->Caption(), L"プロジェクト - VBAProject");
}

TEST_F(Editor, A_Maximised_Code_Window_Hands_Its_State_To_The_Window_Activated_Next) {
    qt::Editor_Bld ed;
    ed.Module(L"A", L"x").Module(L"B", L"y").Form(L"UserForm1", L"");
    auto v = ed.vbe;
    auto pa = ed.Code(L"A")->CodePane();
    auto pb = ed.Code(L"B")->CodePane();
    // Asking for B's pane does not bring it forward; A is shown and maximised first, and B takes
    // the state over when Show activates it.
    pa->Show();
    pa->Window()->Set_WindowState(vbext_ws_Maximize);
    pb->Show();
    EXPECT_EQ(pb->Window()->WindowState(), vbext_ws_Maximize);
    // The state moves rather than being copied: at most one window holds the frame, so A falls
    // back to normal as B is maximised.
    EXPECT_EQ(pa->Window()->WindowState(), vbext_ws_Normal);
    EXPECT_EQ(v->MainWindow()->Caption(), L"Microsoft Visual Basic for Applications - Book1.xlsm - [B (コード)]");
    v->Tool_Window(vbext_wt_Immediate)->SetFocus();  // a docked tool window leaves the code windows as they are
    EXPECT_EQ(pb->Window()->WindowState(), vbext_ws_Maximize);
    // A designer window shares the frame with the code windows, so unlike the docked Immediate
    // window it takes the maximised state away from B.
    vbe::sim::Components(*ed.prj)->Item(L"UserForm1")->DesignerWindow()->SetFocus();
    EXPECT_EQ(pb->Window()->WindowState(), vbext_ws_Normal);
    EXPECT_EQ(v->MainWindow()->Caption(), L"Microsoft Visual Basic for Applications - Book1.xlsm - [UserForm1 (UserForm)]");
    vbe::sim::Components(*ed.prj)->Item(L"UserForm1")->DesignerWindow()->Close();  // the next one takes the frame
    EXPECT_EQ(v->MainWindow()->Caption(), L"Microsoft Visual Basic for Applications - Book1.xlsm - [B (コード)]");
}

TEST_F(Editor, Closing_Windows_Updates_Panes_And_The_Active_Window) {
    qt::Editor_Bld ed;
    ed.Module(L"A", L"x").Module(L"B", L"y");
    auto v = ed.vbe;
    auto pa = ed.Code(L"A")->CodePane();
    auto pb = ed.Code(L"B")->CodePane();
    pa->Show();
    // B is shown last, so it is the active pane, and the selected component follows it.
    pb->Show();
    EXPECT_EQ(v->CodePanes()->Count(), 2);
    EXPECT_EQ(v->SelectedVBComponent()->Name(), L"B");
    pb->Window()->Close();
    EXPECT_EQ(v->CodePanes()->Count(), 1);
    EXPECT_EQ(v->ActiveCodePane(), pa);  // the next code window becomes active
    long code_windows = 0;
    // The collection also holds windows of other types, so the code windows are counted by type
    // instead of by the size of the list.
    for (const auto& w : *v->Windows())
        if (w->Type() == vbext_wt_CodeWindow) ++code_windows;
    EXPECT_EQ(code_windows, 1);
    // pb is still held by the test, so the new pane cannot turn up at the old one's address and
    // pass for it.
    EXPECT_NE(ed.Code(L"B")->CodePane(), pb);  // asking again opens a new window
    EXPECT_EQ(v->CodePanes()->Count(), 2);
    // Stays 0 when Close raises nothing, so the check after the catch fails both for a missing
    // error and for a wrong number.
    long raised = 0;
    try {
        v->MainWindow()->Close();
    } catch (const vb::Vb_Error& e) {
        raised = e.Number;
    }
    EXPECT_EQ(raised, 5);
}

TEST_F(Editor, Builtin_Bars_Hold_The_Captions_The_Add_In_Looks_Up) {
    qt::Editor_Bld ed;
    auto bars = ed.vbe->CommandBars();
    // The first part of a path is a bar's name, the rest are captions from menu to entry. The
    // built-in captions mix half-width and full-width kana, and the paths have to spell them the
    // same way.
    const wchar_t* paths[] = {
        L"Code Window/定義(&D)", L"Code Window/切り取り(&T)", L"Code Window/貼り付け(&P)",
        L"Code Window/元の位置へ移動(&N)", L"ﾒﾆｭｰ ﾊﾞｰ/ﾂｰﾙ(&T)", L"ﾒﾆｭｰ ﾊﾞｰ/編集(&E)/切り取り(&T)",
        L"ﾒﾆｭｰ ﾊﾞｰ/編集(&E)/ﾌﾞｯｸﾏｰｸ(&B)/すべてのﾌﾞｯｸﾏｰｸの解除(&C)",
        L"ﾒﾆｭｰ ﾊﾞｰ/表示(&V)/ｺｰﾄﾞ(&C)",
        L"ﾒﾆｭｰ ﾊﾞｰ/表示(&V)/ｵﾌﾞｼﾞｪｸﾄ(&B)", L"ﾒﾆｭｰ ﾊﾞｰ/表示(&V)/ﾌﾟﾛｼﾞｪｸﾄ ｴｸｽﾌﾟﾛｰﾗｰ(&P)",
        L"ﾒﾆｭｰ ﾊﾞｰ/表示(&V)/ﾌﾟﾛﾊﾟﾃｨ ｳｨﾝﾄﾞｳ(&W)", L"ﾒﾆｭｰ ﾊﾞｰ/表示(&V)/ﾌｫｰﾑ ﾚｲｱｳﾄ ｳｨﾝﾄﾞｳ(&F)",
        L"ﾒﾆｭｰ ﾊﾞｰ/表示(&V)/ﾂｰﾙﾎﾞｯｸｽ(&X)", L"ﾒﾆｭｰ ﾊﾞｰ/表示(&V)/ｲﾐﾃﾞｨｴｲﾄ ｳｨﾝﾄﾞｳ(&I)",
        L"ﾒﾆｭｰ ﾊﾞｰ/ｳｨﾝﾄﾞｳ(&W)/分割(&P)", L"ﾒﾆｭｰ ﾊﾞｰ/ｳｨﾝﾄﾞｳ(&W)/重ねて表示(&C)", L"編集/ｺﾒﾝﾄ ﾌﾞﾛｯｸ",
        L"編集/非ｺﾒﾝﾄ ﾌﾞﾛｯｸ"};
    for (const wchar_t* p : paths) EXPECT_NE(bars->Find_Path(p), nullptr) << vb::To_Utf8(p);
    // A caption or bar name may hold "/" itself: the path takes the longest one it goes on with.
    auto book = bars->Item(L"ﾒﾆｭｰ ﾊﾞｰ")->Controls()->Item(L"編集(&E)")->Controls()->Item(L"ﾌﾞｯｸﾏｰｸ(&B)");
    // The slash belongs to this caption. Item takes the caption whole and has no path to split, so
    // it gives a sure reference for the path lookup that follows.
    EXPECT_EQ(book->Controls()->Item(L"ﾌﾞｯｸﾏｰｸの設定/解除(&T)")->Command(), L"BookToggle");
    // Find_Path also accepts captions without their access key, so 編集 finds 編集(&E); Item, as the
    // last check shows, does not.
    EXPECT_EQ(bars->Find_Path(L"ﾒﾆｭｰ ﾊﾞｰ/編集/ﾌﾞｯｸﾏｰｸ/ﾌﾞｯｸﾏｰｸの設定/解除"), book->Controls()->Item(L"ﾌﾞｯｸﾏｰｸの設定/解除(&T)"));
    auto own = bars->Add(L"Zun/Excel", vbe::msoBarTop);
    auto pop = own->Controls()->Add(vbe::msoControlPopup);
    pop->Set_Caption(L"a/b");
    auto btn = pop->Controls()->Add();
    btn->Set_Caption(L"c");
    // The five pieces between slashes are three names: the bar takes the first two, the popup a/b
    // the next two, and c is the button. Splitting at every slash would find nothing.
    EXPECT_EQ(bars->Find_Path(L"Zun/Excel/a/b/c"), btn);
    EXPECT_EQ(bars->Find_Path(L"Zun/Excel/a/b"), pop);
    // An unknown path gives null, whereas Item raises an error for an unknown name; callers have
    // to test the one and catch the other.
    EXPECT_EQ(bars->Find_Path(L"Zun/Excel/a/b/d"), nullptr);
    EXPECT_EQ(bars->Find_Path(L"Zun/Excel"), nullptr) << "a bar alone names no control";
    EXPECT_THROW(bars->Item(L"Nope"), vb::Vb_Error);
    EXPECT_THROW(bars->Item(L"Code Window")->Controls()->Item(L"定義"), vb::Vb_Error);  // exact captions
}

TEST_F(Editor, Temporary_Controls_Are_Added_Found_And_Deleted) {
    qt::Editor_Bld ed;
    auto bars = ed.vbe->CommandBars();
    auto code = bars->Item(L"Code Window");
    // The count is remembered instead of written down, so the check at the end does not depend on
    // how many built-in entries the bar has.
    long before = code->Controls()->Count();
    // The third argument is the place, counted from 1: this button goes first and the popup below
    // second, which moves the built-in 切り取り from first to third.
    auto a = code->Controls()->Add(msoControlButton, 1, 1, true);
    a->Set_Caption(L"検索...(&1)");
    a->Set_Tag(L"124");
    auto pop = code->Controls()->Add(msoControlPopup, 1, 2, true);
    pop->Set_Caption(L"その他の機能...(&7)");
    auto sub = pop->Controls()->Add(msoControlButton);
    sub->Set_Caption(L"コード整形(&N)");
    sub->Set_Tag(L"278");
    EXPECT_EQ(code->Controls()->Item(1), a);
    EXPECT_EQ(code->Controls()->Item(3)->Caption(), L"切り取り(&T)");
    EXPECT_EQ(pop->Index(), 2);
    // The search over the bars goes down into popups and finds the button by its tag; the search
    // on a single bar stays at its top level unless told otherwise.
    EXPECT_EQ(bars->FindControl(0, 0, L"278"), sub);
    EXPECT_EQ(code->FindControl(0, 0, L"278"), nullptr);  // not without recursion
    EXPECT_THROW(a->Controls(), vb::Vb_Error);           // a button has no controls
    auto tol = bars->Add(L"Zun/Excel", msoBarTop, false, true);
    // Bar names are unique, so a second bar of the same name is refused instead of being returned
    // or replaced.
    EXPECT_THROW(bars->Add(L"Zun/Excel"), vb::Vb_Error);
    EXPECT_FALSE(tol->Visible());
    auto help = bars->Add(L"Zun Help", msoBarPopup, false, true);
    // Nothing is drawn for the test to look at: the name of the popup shown is noted, and
    // Take_Popup hands it out. A bar that is not of the popup type refuses ShowPopup.
    help->ShowPopup();
    EXPECT_EQ(bars->Take_Popup(), L"Zun Help");
    EXPECT_THROW(tol->ShowPopup(), vb::Vb_Error);
    // Deleting the popup deletes what it holds. The test still has its own pointer to sub, so the
    // object can be asked afterwards: it reports itself deleted and refuses to run.
    pop->Delete();
    a->Delete();
    EXPECT_EQ(code->Controls()->Count(), before);
    EXPECT_TRUE(sub->Deleted());
    EXPECT_THROW(sub->Execute(), vb::Vb_Error);
    tol->Delete();
    EXPECT_EQ(bars->Find(L"Zun/Excel"), nullptr);
    EXPECT_THROW(code->Delete(), vb::Vb_Error);  // built-in bars stay
}

TEST_F(Editor, Click_Reaches_Every_Handler_Then_The_Builtin_Command_Unless_Cancelled) {
    qt::Editor_Bld ed;
    ed.Module(L"M", L"Dim a\nDim b");
    auto v = ed.vbe;
    auto pane = ed.Code(L"M")->CodePane();
    pane->Show();
    auto cut = v->CommandBars()->Find_Path(L"Code Window/切り取り(&T)");
    std::vector<std::wstring> calls;
    // The event source has to be kept in a variable: the handler is heard only while the source
    // lives, as the reset further down shows.
    auto first = v->Events()->CommandBarEvents(cut);
    // Marking the click as handled stops neither the next handler nor the built-in command. The
    // second handler receives the flag as the first one left it, and that is what it records.
    first->Set_Click([&](const std::shared_ptr<CommandBarControl>& c, bool& handled, bool&) {
        calls.push_back(L"first " + c->Caption());
        handled = true;
    });
    auto second = v->Events()->CommandBarEvents(cut);
    bool cancel_next = false;
    // cancel_next is captured by reference, so the same handler lets the first click through and
    // cancels the later ones.
    second->Set_Click([&](const std::shared_ptr<CommandBarControl>&, bool& handled, bool& cancel) {
        calls.push_back(handled ? L"second sees handled" : L"second");
        cancel = cancel_next;
    });
    // Columns count from 1 and the end is exclusive: 1 to 4 covers "Dim", so the Cut leaves " a"
    // and puts "Dim" on the clipboard.
    pane->SetSelection(1, 1, 1, 4);
    cut->Execute();
    EXPECT_EQ(calls, (std::vector<std::wstring>{L"first 切り取り(&T)", L"second sees handled"}));
    EXPECT_EQ(ed.Code(L"M")->Line(1), L" a");  // the built-in Cut ran after the handlers
    EXPECT_EQ(win32::sim::Clipboard_Text(), L"Dim");
    cancel_next = true;
    calls.clear();
    pane->SetSelection(2, 1, 2, 4);
    cut->Execute();
    // Cancelling holds back the built-in command but not the handlers: both are still called.
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(ed.Code(L"M")->Line(2), L"Dim b");  // cancelled
    // cancel_next is still true here, so the third click reaches the second handler and cuts
    // nothing.
    first.reset();  // a released event source hears nothing more
    calls.clear();
    cut->Execute();
    EXPECT_EQ(calls, (std::vector<std::wstring>{L"second"}));
    // Three clicks leave one entry, because a cancelled command is not logged.
    EXPECT_EQ(v->Command_Log(), (std::vector<std::wstring>{L"Cut"}));
}

TEST_F(Editor, Builtin_Commands_Act_On_The_Active_Pane) {
    qt::Editor_Bld ed;
    ed.Module(L"Main", L"Sub Start()\n    Call 集計\nEnd Sub").Module(L"Calc", L"' 集計する\nSub 集計()\nEnd Sub");
    auto v = ed.vbe;
    auto pane = ed.Code(L"Main")->CodePane();
    pane->Show();
    // Four blanks, Call and another blank fill columns 1 to 9, so 集計 begins at column 10 and the
    // caret at 11 stands within it.
    pane->SetSelection(2, 11, 2, 11);  // inside 集計
    v->CommandBars()->Find_Path(L"Code Window/定義(&D)")->Execute();
    auto jumped = v->ActiveCodePane();
    EXPECT_EQ(jumped->CodeModule()->Name(), L"Calc");
    long sl, sc, el, ec;
    jumped->GetSelection(sl, sc, el, ec);
    EXPECT_EQ(sl, 2);  // the header, not the comment above it
    // Resume goes back to where Define jumped from, which makes Main the active pane again for the
    // block commands below.
    v->Run_Command(L"Resume");
    EXPECT_EQ(v->ActiveCodePane(), pane);
    pane->SetSelection(1, 1, 3, 1);  // ends at column 1: two lines
    v->CommandBars()->Find_Path(L"編集/ｺﾒﾝﾄ ﾌﾞﾛｯｸ")->Execute();
    // The mark goes in at column 1, before the indent, so the second line reads "'    Call 集計" and
    // its blanks survive the way back.
    EXPECT_EQ(ed.Code(L"Main")->Lines(1, 3), L"'Sub Start()\r\n'    Call 集計\r\nEnd Sub");
    v->CommandBars()->Find_Path(L"編集/非ｺﾒﾝﾄ ﾌﾞﾛｯｸ")->Execute();
    EXPECT_EQ(ed.Code(L"Main")->Line(1), L"Sub Start()");
    // An odd number of toggles: set, cleared, set again. A command that could only set, or that
    // cleared everything, would not be told apart by a single call.
    v->Run_Command(L"BookToggle");
    v->Run_Command(L"BookToggle");
    v->Run_Command(L"BookToggle");
    EXPECT_EQ(vbe::sim::Bookmarks(*ed.Code(L"Main")), (std::set<long>{1}));
    v->Run_Command(L"BookClearAll");
    EXPECT_TRUE(vbe::sim::Bookmarks(*ed.Code(L"Main")).empty());
    pane->Set_Visible_Lines(30);
    v->Run_Command(L"WindowSplit");
    EXPECT_TRUE(pane->Split());
    EXPECT_EQ(pane->CountOfVisibleLines(), 15) << "the pane at the caret is half the window";
    v->Run_Command(L"ViewImmediate");
    EXPECT_TRUE(v->Tool_Window(vbext_wt_Immediate)->Visible());
    // The log is oldest first, and Define is entered together with the word it was asked for.
    EXPECT_EQ(v->Command_Log().front(), L"Define 集計");

    // Failures on demand: a damaged menu command, an unreadable window list.
    auto split = v->CommandBars()->Find_Path(L"ﾒﾆｭｰ ﾊﾞｰ/ｳｨﾝﾄﾞｳ(&W)/分割(&P)");
    // The error is planted on this one control, and Execute raises it instead of running the
    // command; the split made above is still there afterwards.
    split->Set_Fail_Execute(-2147467259);
    EXPECT_THROW(split->Execute(), vb::Vb_Error);
    EXPECT_TRUE(pane->Split());  // nothing ran
    // From here on reading the window list raises, so nothing that needs Windows() may follow in
    // this test.
    v->Set_Fail_Windows(440);
    EXPECT_THROW(v->Windows(), vb::Vb_Error);
}

TEST_F(Editor, Copy_Cut_And_Paste_Share_The_Desktop_Clipboard) {
    qt::Editor_Bld ed;
    ed.Module(L"M", L"Dim a\nDim b");
    auto v = ed.vbe;
    auto cm = ed.Code(L"M");
    auto pane = cm->CodePane();
    pane->Show();
    win32::Clipboard::SetText(L"Property Get P()");  // written by another program (or the add-in)
    // Columns 5 to 6 hold the single letter a, so the paste replaces it and keeps "Dim " in front.
    pane->SetSelection(1, 5, 1, 6);
    v->Run_Command(L"Paste");
    EXPECT_EQ(cm->Line(1), L"Dim Property Get P()") << "Paste reads what another program put there";
    pane->SetSelection(2, 5, 2, 6);
    v->Run_Command(L"Copy");
    EXPECT_EQ(win32::sim::Clipboard_Text(), L"b") << "Copy is seen by every program";
    EXPECT_EQ(win32::Clipboard::GetText(), L"b");

    // Makes the next use of the clipboard fail; it is armed again before the Paste below because
    // the Cut has used it up.
    win32::sim::Fail_Clipboard(1);  // another program holds it
    pane->SetSelection(2, 1, 2, 4);
    v->Run_Command(L"Cut");
    // A Cut has to copy first and delete only after the copy succeeded; in the other order the
    // text would be lost here.
    EXPECT_EQ(cm->Line(2), L"Dim b") << "a Cut that could not copy keeps its text";
    EXPECT_EQ(win32::sim::Clipboard_Text(), L"b");
    win32::sim::Fail_Clipboard(1);
    v->Run_Command(L"Paste");
    // "Dim" is still selected, so a Paste that removed the selection before it had read the
    // clipboard would leave " b".
    EXPECT_EQ(cm->Line(2), L"Dim b");
}

// The module every definition case starts in; line numbers matter to the cases below.
constexpr std::wstring_view k_def_main = LR"(
Option Explicit
Private Const LIMIT As Long = 10
Public Total As Long, Grand
Dim hidden_ As String
Public Type Point
    X As Long
End Type
Public Enum Color
    Red = 1
    Blue
End Enum
Declare PtrSafe Function GetTickCount Lib "kernel32" () As Long

Sub Start(ByVal count As Long, Optional label As String = "a, b", _
          ParamArray rest())
    Dim i As Long, p As Point, c As Color
    Const STEP_ = 2
    For i = 1 To count: Total = Total + LIMIT + STEP_: Next
    x = Helper(Red) + Blue + SHARED + 他 + GetTickCount + Grand + kA + label + rest(0)
    y = Private_Value + Local_Elsewhere + Undefined_Word + Helper2 + hidden_
End Sub
Sub Other()
    Dim Local_Elsewhere
End Sub
#If VBA7 Then
Sub Twice()
    Dim a As Long
    a = 1
End Sub
#Else
Sub Twice()
    Dim a As Integer
    a = 2
End Sub
#End If)";

// Each case puts the caret on a word of Main and runs Define. A name is looked for in the
// procedure around the caret, then in its module, then among what other modules offer publicly;
// the cases at the end have no visible declaration and must leave everything in place.
TEST_F(Editor, Definition_Follows_The_Scope_Rules_And_Moves_Nothing_For_An_Unknown_Word) {
    struct Case {
        const char* name;
        const wchar_t* word;
        long from;            // line of Main the caret stands on
        const wchar_t* to;    // module reached ("" when nothing moves)
        long line;
    } cases[] = {
        {"local variable", L"i", 18, L"Main", 16},
        {"second variable of a Dim", L"p", 16, L"Main", 16},
        {"local constant", L"STEP_", 18, L"Main", 17},
        {"parameter", L"count", 18, L"Main", 14},
        {"parameter behind a string with a comma, on a continued header", L"label", 19, L"Main", 14},
        {"parameter on the header's continuation line", L"rest", 19, L"Main", 15},
        {"module constant", L"LIMIT", 18, L"Main", 2},
        {"module variable", L"Total", 18, L"Main", 3},
        {"second module variable", L"Grand", 19, L"Main", 3},
        {"private module variable from its own module", L"hidden_", 20, L"Main", 4},
        {"type", L"Point", 16, L"Main", 5},
        {"enum", L"Color", 16, L"Main", 8},
        {"enum member", L"Red", 19, L"Main", 9},
        {"second enum member", L"Blue", 19, L"Main", 10},
        {"Declare", L"GetTickCount", 19, L"Main", 12},
        {"public function of another module", L"Helper", 19, L"Lib", 4},
        {"public constant of another module", L"SHARED", 19, L"Lib", 1},
        {"public variable with a Japanese name", L"他", 19, L"Lib", 3},
        {"member of a class's public enum", L"kA", 19, L"Cls", 2},
        {"the copy of a procedure that holds the caret", L"a", 33, L"Main", 32},
        {"private constant of another module", L"Private_Value", 20, L"", 0},
        {"local of another procedure", L"Local_Elsewhere", 20, L"", 0},
        {"undeclared word", L"Undefined_Word", 20, L"", 0},
        {"public method of a class", L"Helper2", 20, L"", 0},
    };
    // A new editor for each case, so that an earlier jump cannot leave another pane active or a
    // caret where the next case expects it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qt::Editor_Bld ed;
        ed.Module(L"Main", k_def_main)
            .Module(L"Lib", L"Public Const SHARED = 1\nPrivate Const Private_Value = 2\nPublic 他 As Variant\nFunction Helper(c As Color) As Long\nEnd Function")
            .Class(L"Cls", L"Public Enum Kind\n    kA\nEnd Enum\nPublic Sub Helper2()\nEnd Sub");
        auto pane = ed.Code(L"Main")->CodePane();
        pane->Show();
        const std::wstring text(ed.Code(L"Main")->Line(c.from));
        vbe::Find_Hit hit;
        // Finding the word in the line, instead of listing columns, keeps the cases right when a
        // line of Main is edited; the assertion stops a case whose line no longer holds its word.
        ASSERT_TRUE(vbe::Find_In_Line(text, c.word, 0, static_cast<long>(text.size()), true, false, false, hit));
        const CodePane::Sel at{c.from, hit.pos + 2, c.from, hit.pos + 2};  // inside the word
        pane->Set_Char_Selection(at);
        ed.vbe->Run_Command(L"Define");
        auto now = ed.vbe->ActiveCodePane();
        // An empty target means the word must not resolve: the same pane stays active with its
        // caret unmoved, and the checks for a jump are skipped.
        if (!*c.to) {
            EXPECT_EQ(now, pane) << "nothing moves for a word the project does not declare there";
            EXPECT_EQ(pane->Char_Selection().start_col, at.start_col);
            EXPECT_EQ(pane->Char_Selection().start_line, at.start_line);
            continue;
        }
        EXPECT_EQ(now->CodeModule()->Name(), c.to);
        EXPECT_EQ(now->Char_Selection().start_line, c.line);
        EXPECT_EQ(vbe::Selected_Text(*now), c.word) << "the name in its declaration is selected";
    }
}

}  // namespace

#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Wnd.h"

namespace {

// Reads a window's text from the desktop side, independently of what the editor's objects report.
// The buffer is cut to the length the call returns, so a return of 0 gives an empty string; a text
// longer than the buffer does not come back whole.
std::wstring Text_Of(long h) {
    std::wstring buf(512, L'\0');
    buf.resize(static_cast<size_t>(win32::GetWindowTextA(h, buf, 512)));
    return buf;
}

// The same for a window's class name, with a smaller buffer.
std::wstring Class_Of(long h) {
    std::wstring buf(64, L'\0');
    buf.resize(static_cast<size_t>(win32::GetClassNameA(h, buf, 64)));
    return buf;
}

// Each close brings the desktop up to date: every window shown as its caption and state say, the
// frame naming the window that took it over, whichever window is closed.
TEST_F(Editor, After_Each_Close_The_Desktop_Shows_Every_Window_As_It_Stands) {
    qt::Editor_Bld ed;
    ed.Module(L"A", L"x").Module(L"B", L"y").Module(L"C", L"z").Form(L"UserForm1", L"");
    auto v = ed.vbe;
    auto form = vbe::sim::Components(*ed.prj)->Item(L"UserForm1");
    // Index 0 is A, 1 is B and 2 is C, shown in that order, so C was active last before the
    // designer and is next in line when it closes.
    std::vector<std::shared_ptr<CodePane>> panes;
    for (const wchar_t* m : {L"A", L"B", L"C"}) {
        panes.push_back(ed.Code(m)->CodePane());
        panes.back()->Show();
    }
    form->DesignerWindow()->SetFocus();
    form->DesignerWindow()->Set_WindowState(vbext_ws_Maximize);
    // Compares the editor's own account with the desktop's: the frame's text, then the text,
    // maximised state and visibility of each window. Run after each step, it catches a close that
    // updates one side and forgets the other.
    const auto agree = [&](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(Text_Of(v->MainWindow()->HWnd()), v->MainWindow()->Caption());
        for (const auto& w : *v->Windows()) {
            // A window in the list may have no desktop window yet; there is nothing to compare it
            // with.
            if (!w->HWnd()) continue;
            EXPECT_EQ(Text_Of(w->HWnd()), w->Caption());
            EXPECT_EQ(win32::IsZoomed(w->HWnd()) != 0, w->WindowState() == vbext_ws_Maximize) << w->Caption();
            EXPECT_EQ(win32::IsWindowVisible(w->HWnd()) != 0, w->Visible()) << w->Caption();
        }
    };
    agree("maximised designer");
    form->DesignerWindow()->Close();  // the active, maximised one: C takes the frame
    // The maximised state passes on with the activation, so the frame goes on naming a window.
    EXPECT_EQ(panes[2]->Window()->WindowState(), vbext_ws_Maximize);
    EXPECT_EQ(Text_Of(v->MainWindow()->HWnd()), L"Microsoft Visual Basic for Applications - Book1.xlsm - [C (コード)]");
    agree("designer closed");
    // A stands in the background, so closing it must not change which window holds the frame.
    panes[0]->Window()->Close();  // not the active one
    agree("A closed");
    panes[2]->Window()->Close();
    // With A gone, B is the one window left to take over from C.
    EXPECT_EQ(Text_Of(v->MainWindow()->HWnd()), L"Microsoft Visual Basic for Applications - Book1.xlsm - [B (コード)]");
    agree("C closed");
    panes[1]->Window()->Close();
    // Nothing is left to be maximised, so the bracketed part disappears altogether.
    EXPECT_EQ(Text_Of(v->MainWindow()->HWnd()), L"Microsoft Visual Basic for Applications - Book1.xlsm");
    agree("all closed");
}

TEST_F(Editor, Windows_Live_On_The_Desktop_And_Keys_Typed_There_Edit_The_Code) {
    qt::Editor_Bld ed;
    ed.Module(L"Module1", L"Sub A()\nEnd Sub");
    auto v = ed.vbe;
    long main = v->MainWindow()->HWnd();
    // These are the class names of the VBA editor's real windows, by which other programs look
    // them up, so they are part of what must not change.
    EXPECT_EQ(Class_Of(main), L"wndclass_desked_gsk");
    EXPECT_EQ(win32::FindWindowA(nullptr, L"Microsoft Visual Basic for Applications - Book1.xlsm"), main);
    auto pane = ed.Code(L"Module1")->CodePane();
    pane->Show();
    long code = pane->Window()->HWnd();
    EXPECT_EQ(Class_Of(code), L"VbaWindow");
    EXPECT_EQ(Text_Of(code), L"Book1.xlsm - Module1 (コード)");
    // The code window is a child inside the frame, so its topmost ancestor is the main window and
    // it is not found among the top-level windows.
    EXPECT_EQ(win32::GetAncestor(code, win32::GA_ROOT), main);
    // Show also gives the window the keyboard focus; without it the keys sent below would not
    // reach this pane.
    EXPECT_EQ(win32::GetFocus(), code);
    pane->Window()->Set_WindowState(vbext_ws_Maximize);
    EXPECT_EQ(Text_Of(main), L"Microsoft Visual Basic for Applications - Book1.xlsm - [Module1 (コード)]");

    // "Sub A()" has seven characters, so column 8 is its end and Enter opens an empty second line
    // without splitting the header.
    pane->SetSelection(1, 8, 1, 8);
    win32::sim::Press_Chord(L"Enter");
    win32::sim::Type_Text(L"x = \"合計\"");
    win32::sim::Press_Chord(L"Shift+Home");
    EXPECT_EQ(ed.Code(L"Module1")->Lines(1, 3), L"Sub A()\r\nx = \"合計\"\r\nEnd Sub");
    EXPECT_EQ(vbe::Selected_Text(*pane), L"x = \"合計\"");
    win32::sim::Press_Chord(L"Delete");
    win32::sim::Press_Chord(L"Back");
    EXPECT_EQ(ed.Code(L"Module1")->Lines(1, 2), L"Sub A()\r\nEnd Sub");

    pane->Window()->Close();
    // The handle was read before the close, so this asks about the very window that was destroyed.
    EXPECT_FALSE(win32::IsWindow(code));
}

// The editor's navigation brings the window it activates in front of the frame's others: the
// window on top, and the one a point of the frame reaches, is the active one.
TEST_F(Editor, The_Window_Navigated_To_Comes_In_Front_Of_The_Others) {
    qt::Editor_Bld ed;
    ed.Module(L"A", L"x").Module(L"B", L"y").Module(L"C", L"z");
    auto v = ed.vbe;
    for (const wchar_t* m : {L"A", L"B", L"C"}) ed.Code(m)->CodePane()->Show();
    // Looks the window up by module name at each call, so the steps and the checks ask the editor
    // afresh instead of holding windows.
    auto win = [&](const wchar_t* m) { return ed.Code(m)->CodePane()->Window(); };
    // The code windows are siblings inside this window, the frame's client area, and their
    // front-to-back order is kept among its children.
    const long client = win32::GetParent(win(L"A")->HWnd());
    struct Step {
        const char* name;
        std::function<void()> go;
        const wchar_t* front;
    };
    // C is in front at the start, having been shown last. Each step picks a window that is not in
    // front at that moment, so a step that did nothing would fail.
    const Step steps[] = {
        {"a pane shown", [&] { ed.Code(L"A")->CodePane()->Show(); }, L"A"},
        {"a window focused", [&] { win(L"B")->SetFocus(); }, L"B"},
        {"the window shown before the last", [&] { ed.Code(L"C")->CodePane()->Show(); }, L"C"},
        {"back to the first", [&] { ed.Code(L"A")->CodePane()->Show(); }, L"A"},
    };
    for (const auto& st : steps) {
        st.go();
        EXPECT_EQ(v->ActiveCodePane()->CodeModule()->Name(), st.front) << st.name;
        EXPECT_EQ(win32::GetTopWindow(client), win(st.front)->HWnd()) << st.name << ": the window on top";
        // GetWindowRect answers in screen coordinates, which WindowFromPoint also expects. The
        // point lies a little inside the front window, where the others also reach, so a window
        // wrongly left on top would be the one hit.
        win32::RECT r{};
        win32::GetWindowRect(win(st.front)->HWnd(), &r);
        EXPECT_EQ(win32::WindowFromPoint(win32::POINT{r.left + 40, r.top + 60}), win(st.front)->HWnd())
            << st.name << ": a point where the windows overlap reaches the active one";
    }
}

// The wheel over a code window scrolls its code by the system's wheel lines a notch, away from the
// user upwards, within the module's lines; the caret stays where it was.
// The pane shows as many whole lines as its window holds, so that the line the caret is put on is on
// screen: at the window's first size, maximised, restored and made smaller.
TEST_F(Editor, The_Line_The_Caret_Is_Put_On_Stands_Inside_The_Code_Window_Whatever_Its_Size) {
    qt::Editor_Bld ed;
    std::wstring code;
    // More lines than a window of any size tried here shows, so the caret cannot be reached
    // without scrolling.
    for (int i = 1; i <= 150; ++i) code += L"x = " + std::to_wstring(i) + L"\n";
    ed.Module(L"Module1", code);
    auto pane = ed.Code(L"Module1")->CodePane();
    pane->Show();
    auto w = pane->Window();
    const win32::HWND h = w->HWnd();
    struct Size {
        const char* name;
        std::function<void()> make;
    };
    // The sizes build on each other: restoring needs the maximised state before it, and the last
    // one shrinks a window that is back to normal.
    const Size sizes[] = {
        {"as opened", [] {}},
        {"maximised", [&] { w->Set_WindowState(vbext_ws_Maximize); }},
        {"restored", [&] { w->Set_WindowState(vbext_ws_Normal); }},
        {"made smaller", [&] { win32::MoveWindow(h, 20, 20, 500, 200, 1); }},
    };
    for (const auto& s : sizes) {
        s.make();
        win32::RECT rc{};
        ASSERT_TRUE(win32::GetClientRect(h, &rc)) << s.name;
        // Whole-number division drops a line cut off at the bottom edge: room for ten and a half
        // lines counts as 10. A caret on the half line would not be fully visible.
        const long rows = (rc.bottom - rc.top) / sim::Code_Lin_Px;  // lines shown whole
        // The order makes the pane jump far down, come back up, step to the neighbouring line and
        // go up near the start, so scrolling is checked in both directions.
        for (long line : {1L, 120L, 60L, 61L, 3L}) {
            pane->SetSelection(line, 1, line, 1);
            EXPECT_GE(line, pane->TopLine()) << s.name << ", line " << line;
            EXPECT_LT(line, pane->TopLine() + rows) << s.name << ", line " << line << ": below the window's last whole line";
        }
        // The pane's own count must match the window's real height; a fixed count would pass at
        // one size and fail at the others.
        EXPECT_EQ(pane->CountOfVisibleLines(), rows) << s.name;
    }
}

TEST_F(Editor, The_Wheel_Scrolls_The_Code_Window_And_Leaves_The_Caret) {
    qt::Editor_Bld ed;
    std::wstring code;
    for (int i = 1; i <= 40; ++i) code += L"x = " + std::to_wstring(i) + L"\n";
    ed.Module(L"Module1", code);
    auto pane = ed.Code(L"Module1")->CodePane();
    pane->Show();
    pane->SetSelection(2, 1, 2, 1);
    // The lines for one notch are a user setting, so the test asks the system and computes its
    // expectations from the answer. With 0 the wheel would move nothing and the test would prove
    // nothing.
    win32::UINT per = 0;
    ASSERT_TRUE(win32::SystemParametersInfoA(win32::SPI_GETWHEELSCROLLLINES, 0, &per, 0));
    ASSERT_GT(per, 0u);
    // The last line is asked from the module because the code ends with a line break, and the test
    // does not assume how that is counted.
    const long n = static_cast<long>(per), last = ed.Code(L"Module1")->CountOfLines();
    struct Turn {
        const char* name;
        int notches;  // positive: away from the user
        long top;
    };
    const Turn turns[] = {
        {"one notch towards the user", -1, 1 + n},
        {"two more", -2, 1 + 3 * n},
        {"one back", 1, 1 + 2 * n},
        {"past the first line", 100, 1},
        {"past the last line", -100, last},
    };
    for (const auto& t : turns) {
        // A positive delta turns away from the user and scrolls up. The message waits in the queue
        // until Pump handles it, so TopLine may be read only afterwards.
        win32::sim::Wheel(pane->Window()->HWnd(), 50, 50, t.notches * win32::WHEEL_DELTA);
        win32::sim::Pump();
        EXPECT_EQ(pane->TopLine(), t.top) << t.name;
        long l = 0, c = 0;
        // Start and end are written to the same two variables; that is enough here, since the
        // selection is empty and both ends are the same place.
        pane->GetSelection(l, c, l, c);
        EXPECT_EQ(l, 2) << t.name << ": the caret stays";
    }
}

// The editor's Undo and Redo of what was edited in the code pane: each kind of edit is one step
// (characters typed one after another are one), taken back in turn by Ctrl+Z and the menu's 元に戻す
// and made again by やり直し.
TEST_F(Editor, Undo_And_Redo_Take_Back_And_Make_Again_Each_Edit_Of_The_Pane) {
    qt::Editor_Bld ed;
    ed.Module(L"Module1", L"Sub A()\nEnd Sub");
    auto v = ed.vbe;
    auto cm = ed.Code(L"Module1");
    auto pane = cm->CodePane();
    pane->Show();
    pane->SetSelection(1, 8, 1, 8);
    struct Step {
        const char* edit;
        std::function<void()> make;
        std::wstring_view code;  // the code after it
    };
    // Each entry starts from the code the one before it left, and its text is the state after it,
    // so the order cannot be changed without rewriting the texts. Pressing Home before Tab moves
    // the caret but is no edit, so the pair still counts as one step.
    const Step steps[] = {
        {"Enter", [] { win32::sim::Press_Chord(L"Enter"); }, L"Sub A()\r\n\r\nEnd Sub"},
        {"typing", [] { win32::sim::Type_Text(L"x = 1"); }, L"Sub A()\r\nx = 1\r\nEnd Sub"},
        {"Tab (indent)", [] { win32::sim::Press_Chord(L"Home"), win32::sim::Press_Chord(L"Tab"); }, L"Sub A()\r\n    x = 1\r\nEnd Sub"},
        {"Backspace", [] { win32::sim::Press_Chord(L"Back"); }, L"Sub A()\r\n   x = 1\r\nEnd Sub"},
        {"paste over a selection",
         [&] {
             win32::Clipboard::SetText(L"Total");
             // Three blanks and "x = " fill columns 1 to 7, so 8 to 9 selects the 1 that the paste
             // replaces.
             pane->SetSelection(2, 8, 2, 9);
             win32::sim::Press_Chord(L"Ctrl+V");
         },
         L"Sub A()\r\n   x = Total\r\nEnd Sub"},
        {"Delete joining lines", [] { win32::sim::Press_Chord(L"Delete"); }, L"Sub A()\r\n   x = TotalEnd Sub"},
        {"cut", [&] { pane->SetSelection(1, 1, 2, 4), win32::sim::Press_Chord(L"Ctrl+X"); }, L"x = TotalEnd Sub"},
    };
    std::vector<std::wstring> before;
    for (const Step& s : steps) {
        // Taken before the edit, before[i] is what undoing step i has to bring back.
        before.push_back(cm->Lines(1, cm->CountOfLines()));
        s.make();
        // An assertion and not an expectation, because the later steps and the whole way back
        // would be meaningless after a wrong edit.
        ASSERT_EQ(cm->Lines(1, cm->CountOfLines()), s.code) << s.edit;
    }
    // The index is unsigned, so it is tested before it is lowered: the body runs from the last
    // step down to 0 without wrapping round.
    for (size_t i = std::size(steps); i-- > 0;) {
        win32::sim::Press_Chord(L"Ctrl+Z");
        EXPECT_EQ(cm->Lines(1, cm->CountOfLines()), before[i]) << "Ctrl+Z takes back " << steps[i].edit;
    }
    EXPECT_EQ(pane->Char_Selection().start_line, 1);
    EXPECT_EQ(pane->Char_Selection().start_col, 8) << "the caret where the first edit was made";
    // One Ctrl+Z more than there were steps must do nothing.
    win32::sim::Press_Chord(L"Ctrl+Z");
    EXPECT_EQ(cm->Lines(1, cm->CountOfLines()), L"Sub A()\r\nEnd Sub") << "nothing more to take back";
    for (const Step& s : steps) {
        v->Run_Command(L"Redo");
        EXPECT_EQ(cm->Lines(1, cm->CountOfLines()), s.code) << "やり直し makes again " << s.edit;
    }
    // The menu's entry is the same command; a new edit leaves nothing to make again.
    v->CommandBars()->Find_Path(L"ﾒﾆｭｰ ﾊﾞｰ/編集(&E)/元に戻す(&U)")->Execute();
    // The menu's undo took back the cut, the last entry, so the code is that of entry 5, the
    // Delete that joined the lines.
    EXPECT_EQ(cm->Lines(1, cm->CountOfLines()), steps[5].code);
    EXPECT_EQ(vbe::Selected_Text(*pane), L"Sub A()\r\n   ") << "what the cut took, selected again";
    // "   x = Total" is twelve characters long, so column 13 is its end. The y typed there
    // replaces the cut as the latest edit, and the Redo that follows finds nothing: the cut is not
    // made again.
    pane->SetSelection(2, 13, 2, 13);
    win32::sim::Type_Text(L"y");
    v->Run_Command(L"Redo");
    EXPECT_EQ(cm->Lines(1, cm->CountOfLines()), L"Sub A()\r\n   x = TotalyEnd Sub");
}

// Edits made through the object model (what an add-in writes: a block end, a rewritten line, labels,
// a replace and its undo) are none of the pane's: each ends the steps the pane could replay, wherever
// it wrote, so no step is replayed on code it was not made on, and Undo and Redo then change, select
// and move nothing. The pane keeps twenty steps.
TEST_F(Editor, An_Edit_Through_The_Object_Model_Ends_The_Steps_And_Twenty_Are_Kept) {
    struct Case {
        const char* name;
        std::function<void(CodeModule&)> write;
    };
    // When these run, the module holds the header, "If x Then", an empty line and End Sub. The
    // writes fall before, on and after the lines typed in the pane, to show that the place makes
    // no difference.
    const Case cases[] = {
        {"a line replaced elsewhere", [](CodeModule& cm) { cm.ReplaceLine(1, L"Sub B()"); }},
        {"a line replaced over the typing", [](CodeModule& cm) { cm.ReplaceLine(2, L"x = 2"); }},
        {"a block end inserted below", [](CodeModule& cm) { cm.InsertLines(3, L"End If"); }},
        {"lines deleted", [](CodeModule& cm) { cm.DeleteLines(4, 1); }},
        {"code added to the declarations", [](CodeModule& cm) { cm.AddFromString(L"Dim v"); }},
    };
    // Module1 holding the code, shown in its code window with the caret at the line's column.
    auto shown = [](qt::Editor_Bld& ed, const wchar_t* code, long line, long col) {
        ed.Module(L"Module1", code);
        auto pane = ed.Code(L"Module1")->CodePane();
        pane->Show();
        pane->SetSelection(line, col, line, col);
        return pane;
    };
    for (const Case& c : cases) {
        qt::Editor_Bld ed;
        auto pane = shown(ed, L"Sub A()\nEnd Sub\n", 1, 8);
        auto cm = ed.Code(L"Module1");
        // These keys make three steps, Enter, the typing and Enter again, and the loop below tries
        // to take back exactly that many.
        win32::sim::Press_Chord(L"Enter");
        win32::sim::Type_Text(L"If x Then");
        win32::sim::Press_Chord(L"Enter");
        c.write(*cm);
        const std::wstring written = cm->Lines(1, cm->CountOfLines());
        pane->SetSelection(1, 2, 1, 4);
        for (int i = 0; i < 3; ++i) win32::sim::Press_Chord(L"Ctrl+Z");
        EXPECT_EQ(cm->Lines(1, cm->CountOfLines()), written) << c.name << ": nothing taken back";
        EXPECT_EQ(vbe::Selected_Text(*pane), cm->Line(1).substr(1, 2)) << c.name << ": the selection stays";
        ed.vbe->Run_Command(L"Redo");
        EXPECT_EQ(cm->Lines(1, cm->CountOfLines()), written) << c.name << ": nothing made again";
        // The pane must not stay without undo: the two characters typed here form a new step, and
        // taking it back leads to the code as the object model wrote it.
        pane->SetSelection(1, 1, 1, 1);
        win32::sim::Type_Text(L"' ");
        win32::sim::Press_Chord(L"Ctrl+Z");
        EXPECT_EQ(cm->Lines(1, cm->CountOfLines()), written) << c.name << ": typing afterwards is a step again";
    }

    // Redo makes a line again as the editor showed it, its keywords in their case.
    qt::Editor_Bld ed;
    // "End Sub ' gone" has fourteen characters, so column 15 is its end and Enter starts a third
    // line.
    auto pane = shown(ed, L"Sub B()\nEnd Sub ' gone\n", 2, 15);
    auto cm = ed.Code(L"Module1");
    win32::sim::Press_Chord(L"Enter");
    win32::sim::Type_Text(L"dim x");
    // Moving off the line makes the editor set its keywords in their case; until then the line
    // holds what was typed.
    win32::sim::Press_Chord(L"Up");
    EXPECT_EQ(cm->Line(3), L"Dim x");
    // One Ctrl+Z takes back the typing together with the change of case, and leaves the line that
    // Enter had opened. The change of case is therefore no step of its own.
    win32::sim::Press_Chord(L"Ctrl+Z");
    EXPECT_EQ(cm->Line(3), L"");
    ed.vbe->Run_Command(L"Redo");
    EXPECT_EQ(cm->Line(3), L"Dim x");

    pane->SetSelection(1, 1, 1, 1);
    // Each Tab is one step of four blanks, so 25 make 100. The oldest five steps have dropped out
    // by then, and the 25 undos take back 20 times 4, leaving 20 blanks.
    for (int i = 0; i < 25; ++i) win32::sim::Press_Chord(L"Tab");
    EXPECT_EQ(cm->Line(1), std::wstring(100, L' ') + L"Sub B()");
    for (int i = 0; i < 25; ++i) win32::sim::Press_Chord(L"Ctrl+Z");
    EXPECT_EQ(cm->Line(1), std::wstring(20, L' ') + L"Sub B()") << "twenty of the twenty-five taken back";
}

TEST_F(Editor, A_Character_The_Code_Page_Cannot_Hold_Becomes_Its_Replacement_As_It_Is_Typed) {
    qt::Editor_Bld ed;
    ed.Module(L"Sjis", L"Sub A()\nEnd Sub").Module(L"Wide", L"Sub B()\nEnd Sub");
    // The encoding belongs to the module's source, so the two modules of one project can differ;
    // Sjis keeps its default, which the messages below name as CP932.
    vbe::sim::Source(*vbe::sim::Components(*ed.prj)->Item(L"Wide")).encoding = vb::Text_Enc::Utf8;
    auto v = ed.vbe;
    auto pane = ed.Code(L"Sjis")->CodePane();
    pane->Show();
    pane->SetSelection(1, 8, 1, 8);
    win32::sim::Press_Chord(L"Enter");
    // Two of the three characters between the quotes cannot be held, and the emoji becomes a
    // single question mark. The one warning names the first of them.
    win32::sim::Type_Text(L"s = \"〜～😀\"");
    EXPECT_EQ(ed.Code(L"Sjis")->Line(2), L"s = \"?～?\"") << "the full-width tilde is CP932's, the wave dash is not";
    ASSERT_EQ(v->Messages().size(), 1u) << "one warning for the line";
    EXPECT_EQ(v->Messages()[0], L"Sjis(2): \"〜\" is no character of CP932 and became \"?\"");
    win32::sim::Press_Chord(L"Enter");
    win32::sim::Type_Text(L"'〜");
    ASSERT_EQ(v->Messages().size(), 2u) << "another line, another warning";
    EXPECT_EQ(v->Messages()[1], L"Sjis(3): \"〜\" is no character of CP932 and became \"?\"");

    win32::Clipboard::SetText(L"' 〜 pasted");
    v->Run_Command(L"Paste");
    // The pasted text is put in behind the "'?" already on the line and goes through the same
    // replacement as typing.
    EXPECT_EQ(ed.Code(L"Sjis")->Line(3), L"'?' ? pasted");
    EXPECT_EQ(v->Messages().size(), 3u);

    auto wide = ed.Code(L"Wide")->CodePane();
    wide->Show();
    wide->SetSelection(1, 8, 1, 8);
    win32::sim::Press_Chord(L"Enter");
    win32::sim::Type_Text(L"s = \"〜\"");
    EXPECT_EQ(ed.Code(L"Wide")->Line(2), L"s = \"〜\"") << "a UTF-8 module holds every character";
    // The count is the same as before, so typing in the UTF-8 module gave no warning.
    EXPECT_EQ(v->Messages().size(), 3u);
}

// The main window is an MDI frame: when it gets the focus back, from a dialog closed over it or
// from its own SetFocus, the focus goes on to the active code or designer window.
TEST_F(Editor, The_Focus_Given_Back_To_The_Main_Window_Goes_On_To_The_Active_Child) {
    qt::Editor_Bld ed;
    ed.Module(L"Module1", L"Sub A()\nEnd Sub").Form(L"UserForm1", L"");
    auto v = ed.vbe;
    const long main = v->MainWindow()->HWnd();
    auto pane = ed.Code(L"Module1")->CodePane();
    pane->Show();
    auto designer = vbe::sim::Components(*ed.prj)->Item(L"UserForm1")->DesignerWindow();
    struct Case {
        const char* name;
        std::function<void()> front;  // brings the child that should end with the focus forward
        std::function<long()> child;
    };
    // The handle is asked for when it is needed rather than stored, and each case first brings its
    // own window forward, so the result does not depend on which one was opened last.
    const Case cases[] = {
        {"the code window", [&] { pane->Window()->SetFocus(); }, [&] { return pane->Window()->HWnd(); }},
        {"the designer", [&] { designer->SetFocus(); }, [&] { return designer->HWnd(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.front();
        const long dialog = win32::CreateWindowExA(0, L"#32770", L"notice", win32::WS_POPUP | win32::WS_VISIBLE, 10, 10,
                                                   200, 100, main, 0, 0, 0);
        win32::SetFocus(dialog);
        // If the dialog had not really held the focus, the child would have it all along and the
        // check after closing would pass without showing anything.
        ASSERT_EQ(win32::GetFocus(), dialog);
        win32::DestroyWindow(dialog);
        EXPECT_EQ(win32::GetFocus(), c.child()) << "closing the dialog";
        // Takes the focus away from the child, which has just got it back, so that the next check
        // sees the work of the main window's SetFocus.
        win32::SetFocus(0);
        v->MainWindow()->SetFocus();
        EXPECT_EQ(win32::GetFocus(), c.child()) << "the main window's SetFocus";
    }
    // Both children are closed, so there is no active one to pass the focus to.
    designer->Close();
    pane->Window()->Close();
    v->MainWindow()->SetFocus();
    EXPECT_EQ(win32::GetFocus(), main) << "with no child open the frame keeps the focus";
}

TEST_F(Editor, Renaming_A_Component_Renames_Its_Windows_On_The_Desktop) {
    qt::Editor_Bld ed;
    ed.Module(L"Module1", L"Sub A()\nEnd Sub").Form(L"UserForm1", L"");
    auto v = ed.vbe;
    auto form = vbe::sim::Components(*ed.prj)->Item(L"UserForm1");
    // The handle is read before the rename: the existing window must get the new text, not a new
    // window opened under the new name.
    long designer = form->DesignerWindow()->HWnd();
    auto pane = ed.Code(L"Module1")->CodePane();
    pane->Show();
    // Maximised, so that the module's name also stands in the frame's caption and the rename has
    // to reach both windows.
    pane->Window()->Set_WindowState(vbext_ws_Maximize);
    vbe::sim::Components(*ed.prj)->Item(L"Module1")->Set_Name(L"Mod_Tool");
    form->Set_Name(L"Frm_Tool");
    EXPECT_EQ(Text_Of(v->MainWindow()->HWnd()), L"Microsoft Visual Basic for Applications - Book1.xlsm - [Mod_Tool (コード)]");
    EXPECT_EQ(Text_Of(pane->Window()->HWnd()), L"Book1.xlsm - Mod_Tool (コード)");
    EXPECT_EQ(Text_Of(designer), L"Book1.xlsm - Frm_Tool (UserForm)");
}

// The main window's text is its caption: whatever changes the caption changes the window text at
// once, so that a search for the window by its caption finds it.
TEST_F(Editor, The_Main_Windows_Text_Is_Its_Caption_Through_Every_Change) {
    qt::Editor_Bld ed;
    ed.Module(L"Module1", L"Sub A()\nEnd Sub").Form(L"UserForm1", L"");
    auto v = ed.vbe;
    auto main = v->MainWindow();
    // Created but not yet among the editor's projects; a step below adds it. It has no file name
    // at first, so the caption falls back on the project's name until one is set.
    auto other = vbe::VBProject::Create(v, L"Other");
    const std::wstring app = L"Microsoft Visual Basic for Applications";
    struct Step {
        const char* name;
        std::function<void()> act;
        std::wstring caption;
    } steps[] = {
        {"no project", [&] { v->VBProjects()->Remove(ed.prj); }, app},
        {"a project opened", [&] { v->VBProjects()->Add(other); }, app + L" - Other"},
        {"renamed while never saved", [&] { other->Set_Name(L"Renamed"); }, app + L" - Renamed"},
        {"saved under a file name", [&] { vbe::sim::Set_FileName(*other, L"C:\\Work\\Book2.xlsm"); },
         app + L" - Book2.xlsm"},
        {"the first project back and active",
         [&] {
             // The other project is still open, and the caption names the active one, so adding
             // the first project back is followed by making it active.
             v->VBProjects()->Add(ed.prj);
             v->Set_ActiveVBProject(ed.prj);
         },
         app + L" - Book1.xlsm"},
        {"a code window maximised",
         [&] {
             ed.Code(L"Module1")->CodePane()->Show();
             ed.Code(L"Module1")->CodePane()->Window()->Set_WindowState(vbext_ws_Maximize);
         },
         app + L" - Book1.xlsm - [Module1 (コード)]"},
        {"its module renamed", [&] { vbe::sim::Components(*ed.prj)->Item(L"Module1")->Set_Name(L"Mod_A"); },
         app + L" - Book1.xlsm - [Mod_A (コード)]"},
        {"break mode", [&] { vbe::sim::Set_Mode(*ed.prj, vbext_vm_Break); },
         app + L" - Book1.xlsm [中断] - [Mod_A (コード)]"},
        {"a designer takes the frame",
         [&] {
             // Back to design mode first, which removes the break mark; the designer then takes
             // the maximised state over from the code window.
             vbe::sim::Set_Mode(*ed.prj, vbext_vm_Design);
             vbe::sim::Components(*ed.prj)->Item(L"UserForm1")->DesignerWindow()->SetFocus();
         },
         app + L" - Book1.xlsm - [UserForm1 (UserForm)]"},
        {"every code and designer window closed",
         [&] {
             // The module goes by its new name here, since an earlier step renamed it.
             vbe::sim::Components(*ed.prj)->Item(L"UserForm1")->DesignerWindow()->Close();
             ed.Code(L"Mod_A")->CodePane()->Window()->Close();
         },
         app + L" - Book1.xlsm"},
    };
    for (const auto& s : steps) {
        s.act();
        // Three views of one text: what the object reports, what the window holds, and what a
        // search by caption finds. A window text brought up to date late would pass the first
        // check and fail the other two.
        EXPECT_EQ(main->Caption(), s.caption) << s.name;
        EXPECT_EQ(Text_Of(main->HWnd()), s.caption) << s.name;
        EXPECT_EQ(win32::FindWindowA(nullptr, s.caption.c_str()), main->HWnd()) << s.name;
    }
}

// Components are found by name whatever the case of its ASCII letters, through adds, renames and
// removals; a removed component renamed afterwards is found no more.
TEST_F(Editor, Components_Are_Found_By_Name_Through_Adds_Renames_And_Removals) {
    qt::Editor_Bld ed;
    ed.Module(L"Module1", L"").Class(L"Class1", L"").Module(L"Ｍｏｄ", L"");
    auto comps = vbe::sim::Components(*ed.prj);
    auto mod = comps->Item(L"Module1"), cls = comps->Item(L"Class1");
    EXPECT_EQ(comps->Find(L"MODULE1"), mod);
    EXPECT_EQ(comps->Find(L"ｍｏｄ"), nullptr);  // full-width letters are other letters to the editor
    EXPECT_NE(comps->Find(L"Ｍｏｄ"), nullptr);

    mod->Set_Name(L"Mod_Tool");
    // The old name must leave the lookup together with the rename, or a later component of that
    // name would be taken for this one.
    EXPECT_EQ(comps->Find(L"Module1"), nullptr);
    EXPECT_EQ(comps->Find(L"mod_tool"), mod);
    // A component does not stand in its own way: the conflict check has to leave out the one being
    // renamed.
    mod->Set_Name(L"MOD_TOOL");  // its own name in another case
    EXPECT_EQ(comps->Find(L"Mod_Tool"), mod);
    EXPECT_EQ(comps->Add(vbext_ct_StdModule)->Name(), L"Module1");  // the freed name is taken again

    try {
        // Names that differ only in letter case are the same name, so this is a conflict.
        // ADD_FAILURE catches a rename that goes through without an error.
        cls->Set_Name(L"mod_tool");
        ADD_FAILURE() << "a second component took the name";
    } catch (const vb::Vb_Error& e) {
        EXPECT_EQ(e.Number, vbeErrNameConflict);
    }
    // The refused rename changed nothing, and the class is still found under its old name.
    EXPECT_EQ(comps->Find(L"Class1"), cls);

    comps->Remove(cls);
    EXPECT_EQ(comps->Find(L"Class1"), nullptr);
    // Removal freed the name, so a new component can take it in another letter case; cls still
    // points at the removed one, and both now bear the same name.
    auto again = vbe::sim::Add_Named(*comps, vbext_ct_ClassModule, L"CLASS1");
    // The removed component can still be renamed, but this must neither enter the new name in the
    // lookup nor take out the entry that now belongs to its successor.
    cls->Set_Name(L"Gone");
    EXPECT_EQ(comps->Find(L"Gone"), nullptr);
    EXPECT_EQ(comps->Find(L"Class1"), again);
    // Left are the renamed module, the one with the full-width name, the added Module1 and the
    // second class.
    EXPECT_EQ(comps->Count(), 4);

    // Looked for first at a place, each name gives what Find gives, from any place, and the place
    // is left at the component found.
    for (const wchar_t* name : {L"MOD_TOOL", L"mod_tool", L"Class1", L"CLASS1", L"Module1", L"Ｍｏｄ", L"ｍｏｄ", L"Gone", L""}) {
        // The starting places run from -1 to one past the count, so places outside the list are
        // tried too: a wrong hint may cost a search but never change the result.
        for (long first = -1; first <= comps->Count() + 1; ++first) {
            // The argument goes in as the place to look at first and comes out as the place found,
            // so each round works on a copy; when nothing is found it must come back unchanged.
            long at = first;
            const auto found = comps->Find(name);
            EXPECT_EQ(comps->Find_Near(name, at), found) << name << " from " << first;
            if (found) EXPECT_EQ(comps->Item(at), found) << name << " from " << first;
            else EXPECT_EQ(at, first) << name << " from " << first;
        }
    }
}

}  // namespace
