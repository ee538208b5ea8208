// The editor's Undo and Redo beside what the add-in writes: an edit of the add-in ends the steps the
// pane could replay, so Ctrl+Z never takes typing back from under a completed block, a rewritten
// line or a label, and with nothing left to take back it changes, selects and moves nothing.
#include <functional>

#include "analysis/Mod_SysInf_Upd.h"
#include "core/Mod_SysInf.h"
#include "platform/vbe/Vbe.h"
#include "tests/hooks/Hk_Fixture.h"

namespace {

class Undo_E2E_Test : public qh::Hk_Fixture {
public:
    std::shared_ptr<vbe::CodeModule> Cm() const { return bk->Code(L"Module1"); }
    std::wstring Code() const { return Cm()->Lines(1, Cm()->CountOfLines()); }
    // The caret at the end of a line.
    void End_Of(long line) {
        const long end = static_cast<long>(Cm()->Line(line).size()) + 1;
        pane->Set_Char_Selection({line, end, line, end});
    }
};

bool Same(const vbe::CodePane::Sel& a, const vbe::CodePane::Sel& b) {
    return a.start_line == b.start_line && a.start_col == b.start_col && a.end_line == b.end_line && a.end_col == b.end_col;
}

TEST_F(Undo_E2E_Test, Undo_And_Redo_After_An_Edit_Of_The_Add_In_Change_Select_And_Move_Nothing) {
    struct Case {
        const char* name;
        std::function<void(Undo_E2E_Test&)> typed;  // what the user typed before the add-in's edit
        const wchar_t* chord;                        // the key that makes the add-in edit
    };
    auto line_typed = [](const wchar_t* text) {
        return [text](Undo_E2E_Test& t) {
            t.End_Of(4);
            win32::sim::Press_Chord(L"Enter");
            win32::sim::Type_Text(text);
        };
    };
    const Case cases[] = {
        {"If completed with End If", line_typed(L"If Len(s) > 0 Then"), L"Enter"},
        {"For Each completed with Next", line_typed(L"For Each c In Cells"), L"Enter"},
        {"Select Case completed with End Select", line_typed(L"Select Case Total"), L"Enter"},
        {"shorthand rewritten", line_typed(L"Total++"), L"Enter"},
        {"a template inserted",
         [](Undo_E2E_Test& t) {
             Mod_SysInf::StaCol.Add(L"title#||||#' %PN in %MN");
             t.pane->Set_Char_Selection({4, 1, 4, 1});
             win32::sim::Type_Text(L"' n ");
         },
         L"Ctrl+Shift+1"},
        {"comments aligned",
         [](Undo_E2E_Test& t) {
             t.End_Of(4);
             win32::sim::Type_Text(L" ' a");
             t.End_Of(5);
             win32::sim::Type_Text(L"      ' b");
             t.pane->Set_Char_Selection({4, 1, 5, 20});
         },
         L"Ctrl+8"},
        {"re-indented after Tabs",
         [](Undo_E2E_Test& t) {
             t.pane->Set_Char_Selection({4, 1, 4, 1});
             win32::sim::Press_Chord(L"Tab");
             win32::sim::Press_Chord(L"Tab");
         },
         L"Ctrl+6"},
        {"labels set", line_typed(L"Total = 2"), L"Ctrl+L"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.typed(*this);
        const std::wstring typed = Code();
        win32::sim::Press_Chord(c.chord);
        const std::wstring edited = Code();
        ASSERT_NE(edited, typed) << "the add-in edited the code";
        const vbe::CodePane::Sel sel = pane->Char_Selection();
        const long top = pane->TopLine();
        for (int i = 0; i < 3; ++i) win32::sim::Press_Chord(L"Ctrl+Z");
        EXPECT_EQ(Code(), edited) << "no step is replayed on what the add-in wrote";
        EXPECT_TRUE(Same(pane->Char_Selection(), sel)) << "nothing is selected as if taken back";
        EXPECT_EQ(pane->TopLine(), top);
        bk->vbe->Run_Command(L"Redo");
        EXPECT_EQ(Code(), edited) << "nor made again";
        EXPECT_TRUE(Same(pane->Char_Selection(), sel));
        // Typing goes on as steps of their own.
        End_Of(2);
        win32::sim::Type_Text(L" ' x");
        win32::sim::Press_Chord(L"Ctrl+Z");
        EXPECT_EQ(Code(), edited) << "what was typed after the add-in's edit is taken back";
    }
}

// Ctrl+Y, the editor's key that deletes the caret's line, deletes it as one step Ctrl+Z takes back.
TEST_F(Undo_E2E_Test, Ctrl_Y_Deletes_The_Caret_Line_As_One_Step) {
    const std::wstring before = Code();
    pane->Set_Char_Selection({4, 7, 4, 7});
    win32::sim::Press_Chord(L"Ctrl+Y");
    EXPECT_EQ(Cm()->Line(4), L"    Helper") << "the line below takes its place";
    EXPECT_EQ(Cm()->CountOfLines(), 11);
    EXPECT_EQ(pane->Char_Selection().start_line, 4);
    EXPECT_EQ(pane->Char_Selection().start_col, 1);
    win32::sim::Press_Chord(L"Ctrl+Z");
    EXPECT_EQ(Code(), before);
    bk->vbe->Run_Command(L"Redo");
    EXPECT_EQ(Cm()->Line(4), L"    Helper");
    // The last line goes with the line break above it.
    pane->Set_Char_Selection({11, 3, 11, 3});
    win32::sim::Press_Chord(L"Ctrl+Y");
    EXPECT_EQ(Cm()->CountOfLines(), 10);
    EXPECT_EQ(Cm()->Line(10), L"    Total = 0");
}

}  // namespace
