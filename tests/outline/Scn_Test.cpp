// The outline scan and the statement classifier, as tables of small procedures: what each statement
// class shows, at which depth, with which comments, and the lines and fields each record carries.
#include <gtest/gtest.h>

#include "tests/outline/Otl_Env.h"

namespace {

using otl::Ctl_Viw_Inf;

// Every body line is indented by 12 blanks, so a line at depth d (up to 3) carries d guides.
const wchar_t* const Dep_Code = LR"(Option Explicit

Sub D_If()
            If a Then
            x = 1
            End If
            y = 2
End Sub

Sub D_One()
            If a Then x = 1
            y = 2
End Sub

Sub D_Cmt()
            If a Then ' note
            End If
End Sub

Sub D_Sel()
            Select Case k
            Case 1
            x = 1
            Case 2
            End Select
            y = 2
End Sub

Sub D_Lop()
            For i = 1 To 3
            Do
            Loop
            Next
            y = 2
End Sub

Sub D_End()
            End If
            y = 2
End Sub

Sub D_Nxt()
            For i = 1 To 3
            For j = 1 To 3
            x = 1
            Next j, i
            y = 2
End Sub

Sub D_Lab()
            If a Then
            x = 1: End If
            y = 2
End Sub
)";

// Each test loads the same module M and outlines one of its procedures through Show. The lines are
// then read back with Depths, which drops the Sub and End Sub lines and counts the guides of the
// others.
class Scn : public otl::Otl_Env {
protected:
    void SetUp() override {
        Otl_Env::SetUp();
        Tbl_Set();
        // Show is called without a class in these tests, so no button is pressed to choose one.
        // The setting has to be in place before the window opens and the first run starts.
        Mod_SysInf::SysInfA.DspSt = 3;  // all statements
        Start(p.Module(L"M", Dep_Code));
        Open(p, L"M", 1);
    }
    qa::Prj_Bld p;
};

// An opener and its closer both carry the depth of their block, so the level rises before the
// opener is written and falls only after the closer. In D_Sel, Case 2 stays at 2 rather than going
// to 3, and the End Select written at 2 is followed by y = 2 at 0, a drop of two levels.
TEST_F(Scn, Blocks_Raise_The_Depth_At_Their_Opener_And_Lower_It_After_Their_Closer) {
    struct Case {
        const wchar_t* proc;
        std::vector<std::wstring> want;
        const char* why;
    } cases[] = {
        {L"D_If", {L"If a Then@1", L"x = 1@1", L"End If@1", L"y = 2@0"}, "a block's lines share its depth"},
        {L"D_One", {L"If a Then x = 1@0", L"y = 2@0"}, "a one-line If opens nothing"},
        {L"D_Cmt", {L"If a Then ' note@1", L"End If@1"}, "the trailing comment is cut before the test"},
        {L"D_Sel", {L"Select Case k@1", L"Case 1@2", L"x = 1@2", L"Case 2@2", L"End Select@2", L"y = 2@0"},
         "the first Case opens a level, End Select closes both"},
        {L"D_Lop", {L"For i = 1 To 3@1", L"Do@2", L"Loop@2", L"Next@1", L"y = 2@0"}, "nested loops"},
        {L"D_End", {L"End If@0", L"y = 2@0"}, "a closer without an opener stays at 0"},
        {L"D_Nxt", {L"For i = 1 To 3@1", L"For j = 1 To 3@2", L"x = 1@2", L"Next j, i@2", L"y = 2@0"},
         "Next j, i closes both loops: the statement after them is at depth 0"},
        {L"D_Lab", {L"If a Then@1", L"x = 1: End If@1", L"y = 2@1"},
         "statements joined by a colon are classified by their first words"},
    };
    // Every case starts a new run, so a depth left open by one procedure, as in D_Lab, must not
    // carry over into the next.
    for (const Case& c : cases) {
        Show(L"M", c.proc);
        EXPECT_EQ(Depths(), c.want) << vb::To_Utf8(c.proc) << ": " << c.why;
    }
}

TEST_F(Scn, A_Next_Of_Two_Counters_Leaves_The_Deepest_Level_At_Two) {
    Show(L"M", L"D_Nxt");
    // For i reaches 1 and For j reaches 2. The single Next that closes both must not change this
    // maximum.
    EXPECT_EQ(Ctl_Viw_Inf.Now().DepFnd, 2);
    EXPECT_EQ(Ctl_Viw_Inf.Now().LvlLim, 2) << "no limit (77) becomes the depth found";
}

}  // namespace
