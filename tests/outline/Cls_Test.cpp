// The statement classifier as tables: which statements each class shows under the settings, the
// comment kinds and their presence flags, the level limit, the scope from the caret line on, the
// callee comments and the whole-word test of the highlight words.
#include <gtest/gtest.h>

#include "platform/forms/Range_Control.h"
#include "tests/outline/Otl_Env.h"

namespace {

using otl::Ctl_Viw_Inf;

// Each Sub is the input of one test, or of one half of it, and the expected lists repeat its lines
// in their order. Fn1 and Sb2 carry the comments that the call test expects under their callers.
const wchar_t* const Cls_Code = LR"(Option Explicit

Sub C_Kw()
    Exit For
    Exit Sub
    On Error GoTo Eh
    On Error Resume Next
    Resume Next
    GoTo Eh
#If Win64 Then
#End If
    Call C_Lv
Eh:
    x = 1
End Sub

Sub C_Cm()
    ' first
    ' second
    If a Then
    ' other
    x = 1
    ' hot①
    ' warm②
    '''x = 2
    End If
End Sub

Sub C_Lv()
    If a Then
        If b Then
            x = 1
        End If
        y = 2
    End If
End Sub

Sub C_Sc()
    a = 1
    If a Then
        b = 2
        c = 3
    End If
    d = 4
    If d Then
        e = 5
    End If
    f = 6
End Sub

Sub C_Ca()
    x = Fn1(1)
    Call Sb2
    Call Sb2
    y = "全" & Fn1(2)
    Call Sb2
End Sub

Sub W_X()
    x = 1
    ax = 1
    x_y = 1
    Me.x = 1
    s = "x"
    Call x(1)
    ax = x
End Sub

Sub W_Cnt()
    count% = 1
    count1 = 1
    Count = 1
End Sub

' 関数の説明
Function Fn1(v)
End Function

' 手続の説明
Sub Sb2()
End Sub
)";

class Cls : public otl::Otl_Env {
protected:
    // The tables and the project are set up before the window opens on module C, and each test
    // then picks its procedure with Show.
    void SetUp() override {
        Otl_Env::SetUp();
        Tbl_Set();
        Start(p.Module(L"C", Cls_Code));
        Open(p, L"C", 1);
    }
    // The trimmed texts of the source lines shown (header lines left out).
    static std::vector<std::wstring> Shown() {
        // Header lines carry the statement number "00000" and are dropped. The bars drawn in the
        // indentation become blanks before the trim, so a nested row compares equal to its bare
        // source text.
        std::vector<std::wstring> out;
        for (const otl::Otl_Lin& o : Lines())
            if (o.stm != L"00000") out.push_back(vb::Trim(vb::Replace(o.text, L"|", L" ")));
        return out;
    }
    // Runs the display again for the procedure on view, with the controls as the test has just set
    // them.
    static void Redisplay() { Win().Dsp_Start_Proc(1); }
    qa::Prj_Bld p;
};

// StOpt[0] governs the On and GoTo lines, StOpt[1] the # directives. "Exit For" and "Resume Next"
// turn up only in class 3, whatever the two settings are, and the label Eh: is listed with the
// control statements of class 0 but not with the calls of class 1.
TEST_F(Cls, Control_Statements_Follow_The_On_GoTo_And_Directive_Settings_And_Labels_Their_Class) {
    auto& A = Mod_SysInf::SysInfA;
    struct Case {
        const char* name;
        uint8_t on_goto, directives;
        int cls;
        std::vector<std::wstring> want;
    } cases[] = {
        {"both on", 1, 1, 0,
         {L"Exit Sub", L"On Error GoTo Eh", L"On Error Resume Next", L"GoTo Eh", L"#If Win64 Then", L"#End If",
          L"Call C_Lv", L"Eh:", L"End Sub"}},
        {"On and GoTo off", 0, 1, 0, {L"Exit Sub", L"#If Win64 Then", L"#End If", L"Call C_Lv", L"Eh:", L"End Sub"}},
        {"directives off", 1, 0, 0,
         {L"Exit Sub", L"On Error GoTo Eh", L"On Error Resume Next", L"GoTo Eh", L"Call C_Lv", L"Eh:", L"End Sub"}},
        {"calls: no label", 1, 1, 1, {L"Call C_Lv"}},
        {"all statements", 1, 1, 3,
         {L"Exit For", L"Exit Sub", L"On Error GoTo Eh", L"On Error Resume Next", L"Resume Next", L"GoTo Eh",
          L"#If Win64 Then", L"#End If", L"Call C_Lv", L"Eh:", L"x = 1", L"End Sub"}},
    };
    for (const Case& c : cases) {
        // Both settings are written for each case before Show, so that no case inherits them from
        // the one before.
        A.StOpt[0] = c.on_goto;
        A.StOpt[1] = c.directives;
        Show(L"C", L"C_Kw", L"\t", c.cls);
        EXPECT_EQ(Shown(), c.want) << c.name;
    }
}

TEST_F(Cls, A_Plain_Comment_Waits_For_The_Next_Statement_And_Every_Kind_Found_Is_Flagged) {
    Show(L"C", L"C_Cm");  // class 0: comments above a statement, ① and ② shown; other comments not
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{L"' second", L"If a Then", L"' hot①", L"' warm②", L"End If", L"End Sub"}))
        << "only the latest of two plain comments is written, above the statement it precedes";
    const auto& v = Ctl_Viw_Inf.Now();
    EXPECT_EQ(v.DFnd, (std::array<int, 4>{1, 1, 1, 1})) << "' other precedes a statement not shown: an other comment";
    EXPECT_EQ(v.ComFnd, 1) << "the commented-out line is noticed though not shown";
    EXPECT_TRUE(Win().Controls(L"FCk_DCom", 1).Enabled());
    EXPECT_TRUE(Win().Controls(L"FCk_ComOS").Enabled());

    // Box 0 governs the plain comment above a shown statement and box 2 the ① comments: with both
    // cleared "' second" and "' hot①" go, while "' warm②" stays.
    Win().Ctl<forms::CheckBox>(L"FCk_DCom", 0).Value(0);
    Win().Ctl<forms::CheckBox>(L"FCk_DCom", 2).Value(0);
    Redisplay();
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{L"If a Then", L"' warm②", L"End If", L"End Sub"}));
    EXPECT_EQ(Ctl_Viw_Inf.Now().DFnd, (std::array<int, 4>{1, 1, 1, 1})) << "kinds are flagged also when hidden";

    // The boxes cleared above do not hold here: "' second" and "' hot①" are listed again. With ten
    // lines shown, clearing FCk_ComOS takes away only "'''x = 2" and leaves nine.
    Show(L"C", L"C_Cm", L"\t", 3);  // all statements: plain comments and commented-out lines shown
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{L"' first", L"' second", L"If a Then", L"' other", L"x = 1",
                                                  L"' hot①", L"' warm②", L"'''x = 2", L"End If", L"End Sub"}));
    Win().Ctl<forms::CheckBox>(L"FCk_ComOS").Value(0);
    Redisplay();
    EXPECT_EQ(Shown().size(), 9u) << "without the commented-out option its line goes";
}

// "If a" opens level 1 and "If b" level 2, so DepFnd is 2. With the limit at 1 the inner If goes
// together with its End If, which keeps the remaining openers and closers paired. The assignments
// are absent in any case, as class 0 does not list them.
TEST_F(Cls, The_Level_Limit_Hides_A_Nested_Block_With_Its_Opener_And_Closer) {
    Show(L"C", L"C_Lv");
    EXPECT_EQ(Ctl_Viw_Inf.Now().DepFnd, 2);
    auto& ud = Win().Ctl<forms::UpDown>(L"FUd_DLev");
    EXPECT_TRUE(ud.Enabled());
    EXPECT_EQ(ud.Max(), 2);
    EXPECT_EQ(ud.Value(), 2) << "no limit yet: the deepest level";
    // The event flag is up only while code assigns the value. Lvl_Chg is then set by hand to tell
    // the next run that the level was changed.
    Mod_Main::MMn_EvtFlg = true;
    ud.Value(1);
    Mod_Main::MMn_EvtFlg = false;
    Win().Lvl_Chg = true;
    Redisplay();
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{L"If a Then", L"End If", L"End Sub"}));
    EXPECT_EQ(Ctl_Viw_Inf.Now().LvlLim, 1);
    EXPECT_FALSE(Win().Lvl_Chg) << "the run takes the change";
}

// Writing starts at the caret's line and ends with an End If: the one that closes the caret's
// block, or else the one of the next block. So "f = 6" and "End Sub" appear in no case.
TEST_F(Cls, From_The_Caret_Line_On_Writing_Stops_After_The_Block_That_Holds_Or_Follows_The_Caret) {
    struct Case {
        const char* name;
        long line;  // module line of the caret
        std::vector<std::wstring> want;
    } cases[] = {
        {"inside a block at depth 1", 0, {L"c = 3", L"End If"}},
        {"on an opener at depth 0", 0, {L"If d Then", L"e = 5", L"End If"}},
        {"on a plain statement at depth 0", 0, {L"d = 4", L"If d Then", L"e = 5", L"End If"}},
    };
    auto cm = p.Code(L"C");
    long first = 0;
    for (long l = 1; l <= cm->CountOfLines(); ++l)
        if (cm->Line(l) == L"Sub C_Sc()") first = l;
    cases[0].line = first + 4;
    cases[1].line = first + 7;
    cases[2].line = first + 6;
    for (const Case& c : cases) {
        Caret(p, L"C", c.line);
        // Show makes a first outline, then the scope option is switched with the event flag up,
        // and Redisplay makes the outline that is checked. The caret is placed beforehand because
        // the scope starts from it.
        Show(L"C", L"C_Sc", L"\t", 3);
        Mod_Main::MMn_EvtFlg = true;
        Win().Ctl<forms::OptionButton>(L"FOp_Scope", 1).Value(true);
        Mod_Main::MMn_EvtFlg = false;
        Redisplay();
        EXPECT_EQ(Shown(), c.want) << c.name;
        EXPECT_EQ(Lines().size(), c.want.size()) << c.name << ": no header lines from the caret on";
    }
}

TEST_F(Cls, A_Call_Gets_Its_Callees_Comment_Indented_Under_The_Name_By_Its_Byte_Width) {
    const std::wstring f = L"'→関数の説明", s = L"'→手続の説明";
    // One leading blank of the row, then n blanks up to the callee's name. For "x = Fn1(1)" n is 4
    // of indentation plus 4 for "x = ", which gives 8. For the line with "全" it is 4 + 4 + 4 + 3 =
    // 15, where counting characters would give 14.
    const auto pad = [](size_t n, const std::wstring& t) { return L" " + std::wstring(n, L' ') + t; };
    struct Case {
        const char* name;
        uint8_t first_only;
        std::vector<std::wstring> want;
    } cases[] = {
        {"at every call but a repeat on the next line", 0,
         {L"     x = Fn1(1)", pad(8, f), L"     Call Sb2", pad(9, s), L"     Call Sb2", L"     y = \"全\" & Fn1(2)",
          pad(15, f), L"     Call Sb2", pad(9, s)}},
        {"at the first call only", 1,
         {L"     x = Fn1(1)", pad(8, f), L"     Call Sb2", pad(9, s), L"     Call Sb2", L"     y = \"全\" & Fn1(2)",
          L"     Call Sb2"}},
    };
    for (const Case& c : cases) {
        Mod_SysInf::SysInfA.RCmDs = c.first_only;
        Show(L"C", L"C_Ca", L"\t", 1);
        std::vector<std::wstring> got;
        // Callee comments share the number "00000" with the header lines, so they are told apart
        // by their "'→" mark. The text is kept untrimmed, since the indentation is what is tested.
        for (const otl::Otl_Lin& o : Lines())
            if (o.stm != L"00000" || o.text.find(L"'→") != std::wstring::npos) got.push_back(o.text);
        EXPECT_EQ(got, c.want) << c.name << " (the full-width character counts two bytes)";
    }
    for (const otl::Otl_Lin& o : Lines())
        if (o.text.find(L"'→") != std::wstring::npos) { EXPECT_EQ(o.stm, L"00000") << "a callee comment has no statement line"; }
}

// Callees whose module and name join alike ("AB" "Xc", "A" "BXc") are two callees: each comment is
// shown at its first call.
class Cls_Cee : public otl::Otl_Env {
protected:
    void SetUp() override {
        Otl_Env::SetUp();
        Tbl_Set();
        // Joined without a separator both callees read "ABXc", and a lookup by that text would
        // take the second for a repeat of the first. The calls alternate, so no callee is called
        // on two adjacent lines and the rule for such repeats stays out of play.
        Start(p.Module(L"K", L"Sub K_Ca()\r\n    Call Xc\r\n    Call BXc\r\n    Call Xc\r\nEnd Sub\r\n")
                  .Module(L"AB", L"' ABのXc\r\nSub Xc()\r\nEnd Sub\r\n")
                  .Module(L"A", L"' AのBXc\r\nSub BXc()\r\nEnd Sub\r\n"));
        Open(p, L"K", 1);
    }
    qa::Prj_Bld p;
};

TEST_F(Cls_Cee, Callees_Whose_Module_And_Name_Join_Alike_Each_Get_Their_Comment) {
    // Ten blanks: the row's leading one, four of indentation and five for "Call ".
    const std::wstring xc = L"          '→ABのXc", bxc = L"          '→AのBXc";
    struct Case {
        const char* name;
        uint8_t first_only;
        std::vector<std::wstring> want;
    } cases[] = {
        {"at every call", 0, {L"     Call Xc", xc, L"     Call BXc", bxc, L"     Call Xc", xc}},
        {"at the first call only", 1, {L"     Call Xc", xc, L"     Call BXc", bxc, L"     Call Xc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mod_SysInf::SysInfA.RCmDs = c.first_only;
        Show(L"K", L"K_Ca", L"\t", 1);
        std::vector<std::wstring> got;
        for (const otl::Otl_Lin& o : Lines())
            if (o.stm != L"00000" || o.text.find(L"'→") != std::wstring::npos) got.push_back(o.text);
        EXPECT_EQ(got, c.want);
    }
}

TEST_F(Cls, A_Module_Without_Reference_Text_Still_Shows_Its_Calls_Without_Callee_Comments) {
    // The module's records stay in the joined text (the calls are read there) under another name.
    const std::wstring refs(Mod_Ref::MRf_RefTbl.Item(L"C").View());
    Mod_Ref::MRf_RefTbl.Remove(L"C");
    Mod_Ref::MRf_RefTbl.Add(refs, L"C'");
    Show(L"C", L"C_Ca", L"\t", 1);
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{L"x = Fn1(1)", L"Call Sb2", L"Call Sb2", L"y = \"全\" & Fn1(2)", L"Call Sb2"}));
}

// Class 2 lists the code lines that hold a highlight word. The match looks at the neighbouring
// characters: a letter, digit or underscore joins the word, so "ax", "x_y" and "count1" fail,
// while a dot, quote, bracket or % ends it. Text inside a string literal counts too.
TEST_F(Cls, Highlight_Words_Match_Whole_Words_Case_Sensitively) {
    Show(L"C", L"W_X", L"\tx\t", 2);
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{L"x = 1", L"Me.x = 1", L"s = \"x\"", L"Call x(1)", L"ax = x"}))
        << "not ax = 1 nor x_y = 1";
    Show(L"C", L"W_Cnt", L"\tcount\t", 2);
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{L"count% = 1"})) << "a type suffix ends a word; Count differs in case";
    Show(L"C", L"W_Cnt", L"\t", 2);
    EXPECT_TRUE(Shown().empty()) << "no words: the comment class shows no code";
}

}  // namespace
