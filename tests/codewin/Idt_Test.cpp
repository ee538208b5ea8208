// Re-indentation of the procedure at the caret: blocks, Select Case, comments, continuations,
// labels and declarations, and what the command leaves behind (caret, bookmark, re-analysis).
#include "platform/vbe/Vbe_Sim.h"
#include <optional>

#include "analysis/Mod_SysInf_Upd.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Str.h"
#include "tests/codewin/Cw_Fixture.h"

namespace {

// Runs Rev_Indent on small modules and compares the whole text afterwards, so a line that should
// have stayed put is checked along with those that move.
class Idt_Test : public qc::Cw_Fixture {
protected:
    // Re-indents the procedure holding `line` of a one-module project and returns its code.
    std::vector<std::wstring> Indent(const std::wstring& code, long line = 2) {
        // Replaces the project of an earlier call, so one test can indent several modules in turn;
        // q then holds the latest one until the next call.
        q.emplace();
        q->Module(L"Module1", code).Open();
        Caret(*q, L"Module1", line);
        Mod_Sub::Rev_Indent();
        return q->Code(L"Module1")->All_Lines();
    }
    std::optional<qa::Prj_Bld> q;
    qa::Prj_Bld p;
};

// Serves both as the expected result and as input, to show that code already in shape comes out
// the same.
const wchar_t* const Nested_Out =
    LR"(Sub A()
    x = 1
    If x Then
        For i = 1 To 2
            y = i
        Next
    Else
        z = 1
    End If
End Sub)";

TEST_F(Idt_Test, Statements_Take_One_Step_Per_Enclosing_Block) {
    struct Case {
        const char* name;
        const wchar_t* in;
        const wchar_t* out;
        // Goes into RevDS as 1 or 0; cases that leave it out run with declarations indented.
        bool decl = true;  // declarations are indented too
    };
    // One step is four blanks, added to the header's own indentation: with a header at 2, the If
    // goes to 6 and its body to 10. A continuation line moves as far as its first line, so when "x
    // = Foo(1, _" goes from 0 to 8, the "2)" below goes from 8 to 16. A comment before Else takes
    // Else's 4 rather than the body's 8, but one before End Sub stays at body level. Of the two
    // numeric labels, "2: " matches its line number and is followed by a blank, while "20:" does
    // neither and stays.
    const Case cases[] = {
        {"nested If and For",
         LR"(Sub A()
x = 1
If x Then
For i = 1 To 2
y = i
Next
Else
z = 1
End If
End Sub)",
         Nested_Out},
        {"already indented code stays", Nested_Out, Nested_Out},
        {"Select Case: Case one step in, its statements two",
         LR"(Sub A()
Select Case x
Case 1
y = 1
Case Else
y = 2
End Select
End Sub)",
         LR"(Sub A()
    Select Case x
        Case 1
            y = 1
        Case Else
            y = 2
    End Select
End Sub)"},
        {"comments follow the next code line; ''' comments stay",
         LR"(Sub A()
If x Then
y = 1
' before else
Else
  '''kept
z = 2
End If
' at the end
End Sub)",
         LR"(Sub A()
    If x Then
        y = 1
    ' before else
    Else
  '''kept
        z = 2
    End If
    ' at the end
End Sub)"},
        {"continuation lines keep their offset",
         LR"(Sub A()
If x Then
x = Foo(1, _
        2)
End If
End Sub)",
         LR"(Sub A()
    If x Then
        x = Foo(1, _
                2)
    End If
End Sub)"},
        {"single-line If and labels open nothing",
         LR"(Sub A()
On Error GoTo ErrHandler
If x Then y = 1
Exit Sub
ErrHandler:
MsgBox 1
End Sub)",
         LR"(Sub A()
    On Error GoTo ErrHandler
    If x Then y = 1
    Exit Sub
    ErrHandler:
    MsgBox 1
End Sub)"},
        {"declarations at the top stay when they are not indented",
         LR"(Sub A()
Dim a As Long
  Dim b As Long
x = 1
Dim c
End Sub)",
         LR"(Sub A()
Dim a As Long
  Dim b As Long
    x = 1
    Dim c
End Sub)",
         false},
        {"the labels Ctrl+L wrote are removed; a label of the code's own stays, indented as a label line",
         LR"(Sub A()
2: x = 1
20:y = 2
End Sub)",
         LR"(Sub A()
    x = 1
    20:y = 2
End Sub)"},
        {"blank lines stay blank, the first one too",
         LR"(Sub A()

x = 1

End Sub)",
         LR"(Sub A()

    x = 1

End Sub)"},
        {"a header continued over two lines",
         LR"(Function F(a, _
           b) As Long
F = a
End Function)",
         LR"(Function F(a, _
           b) As Long
    F = a
End Function)"},
        {"the procedure's own indentation is the base",
         LR"(  Sub A()
  If x Then
  y = 1
  End If
  End Sub)",
         LR"(  Sub A()
      If x Then
          y = 1
      End If
  End Sub)"},
    };
    for (const Case& c : cases) {
        // The framework has already run SetUp once before the body and runs TearDown once after
        // it, so both must bear being called twice in a row. RevDS is set after SetUp so that the
        // case's own value is in force when Indent runs.
        SetUp();
        Mod_SysInf::SysInfA.RevDS = c.decl ? 1 : 0;
        EXPECT_EQ(Indent(c.in), qa::Code_Lines(c.out)) << c.name;
        TearDown();
    }
}

TEST_F(Idt_Test, Only_The_Procedure_At_The_Caret_Is_Touched) {
    auto lines = Indent(L"Option Explicit\nSub A()\nx = 1\nEnd Sub\nSub B()\ny = 1\nEnd Sub", 6);
    EXPECT_EQ(lines,
              qa::Code_Lines(L"Option Explicit\nSub A()\nx = 1\nEnd Sub\nSub B()\n    y = 1\nEnd Sub"));
}

TEST_F(Idt_Test, A_Block_Opened_And_Closed_On_One_Line_Leaves_The_Level_Unchanged) {
    struct Case {
        const char* name;
        const wchar_t* one_line;
    };
    // The one-line If differs from the others: it has no closing word, and the statement after its
    // colon still belongs to it, so it must not open a block either.
    const Case cases[] = {
        {"For ... Next", L"For i = lb To ub: a(i) = 0: Next"},
        {"For Each ... Next with a comment", L"For Each v In c: n = n + 1: Next v ' count"},
        {"Do ... Loop", L"Do While i < 3: i = i + 1: Loop"},
        {"While ... Wend", L"While i < 3: i = i + 1: Wend"},
        {"With ... End With", L"With Me: .Caption = \"x\": End With"},
        {"one-line If", L"If i = 0 Then i = 1: j = 2"},
    };
    for (const Case& c : cases) {
        SetUp();
        // The statement after the one-line block shows the level it left behind. It belongs at 12
        // blanks, two steps into the Select Case; an unclosed block would push it to 16, and a
        // closing word counted without its opener would pull it to 8.
        const std::wstring in = std::wstring(L"Sub A()\nSelect Case x\nCase 1\n") + c.one_line +
                                L"\ny = 1\nEnd Select\nz = 1\nEnd Sub";
        const std::wstring out = std::wstring(L"Sub A()\n    Select Case x\n        Case 1\n            ") +
                                 c.one_line + L"\n            y = 1\n    End Select\n    z = 1\nEnd Sub";
        EXPECT_EQ(Indent(in, 2), qa::Code_Lines(out)) << c.name;
        TearDown();
    }
    // A colon inside quoted text parts nothing: the block stays open to its own Next.
    EXPECT_EQ(Indent(L"Sub A()\nFor i = 1 To 2: s = \"a: Next \"\ny = 1\nNext\nEnd Sub", 2),
              qa::Code_Lines(L"Sub A()\n    For i = 1 To 2: s = \"a: Next \"\n        y = 1\n    Next\nEnd Sub"));
}

TEST_F(Idt_Test, Nesting_Deeper_Than_The_Old_Limit_Is_Indented_Whole) {
    std::wstring in = L"Sub A()\n2: x = 1\n", out = L"Sub A()\n    x = 1\n";
    const int depth = 40;
    for (int i = 0; i < depth; ++i) {
        in += L"If x Then\n";
        // The outermost If, i = 0, stands at 4 blanks and the innermost, i = 39, at 160. The
        // second loop counts down so that each End If gets the same width as its If.
        out += std::wstring(4 * (i + 1), L' ') + L"If x Then\n";
    }
    for (int i = depth - 1; i >= 0; --i) {
        in += L"End If\n";
        out += std::wstring(4 * (i + 1), L' ') + L"End If\n";
    }
    EXPECT_EQ(Indent(in + L"End Sub"), qa::Code_Lines(out + L"End Sub"));
}

TEST_F(Idt_Test, Indenting_Again_Changes_Nothing_And_Unindented_Lines_Keep_Their_Blanks) {
    // Mostly an indented procedure (base 2) whose kept lines stand further in than the base: they
    // must neither lose the base on the first run nor walk left on the next.
    struct Case {
        const char* name;
        const wchar_t* in;
        std::vector<std::wstring> kept;  // lines that must come out exactly as they went in
        bool decl = true;
    };
    // With a base of 2 a statement belongs at 6, while the kept lines stand at 6 and 8 already.
    // The stray End Select closes nothing and must not take the level below the procedure's base.
    // The last case names no kept lines and checks the second run alone.
    const Case cases[] = {
        {"a ''' comment continued onto an indented line",
         L"  Sub A()\n      ''' kept _\n        more\n  x = 1\n  End Sub", {L"      ''' kept _", L"        more"}},
        {"declarations at the top left as they are", L"  Sub A()\n      Dim a As Long\n  x = 1\n  End Sub",
         {L"      Dim a As Long"}, false},
        {"a stray End Select before a ''' comment", L"  Sub A()\nEnd Select\n      ''' kept\n  End Sub",
         {L"      ''' kept"}},
        {"a line holding only the continuation mark, then a block",
         L"Sub A()\nx = 1 + _\n_\nIf x Then\ny = 1\nEnd If\nEnd Sub", {}},
    };
    for (const Case& c : cases) {
        SetUp();
        Mod_SysInf::SysInfA.RevDS = c.decl ? 1 : 0;
        const auto once = Indent(c.in);
        // Looks for the line anywhere in the result, blanks included, so a kept line that has
        // shifted by even one blank counts as lost.
        for (const std::wstring& l : c.kept)
            EXPECT_NE(std::find(once.begin(), once.end(), l), once.end()) << c.name << ": lost " << vb::To_Utf8(l);
        std::wstring text;
        for (const std::wstring& l : once) text += l + L"\n";
        // Drops the last line break, which would otherwise give the second run one more, empty,
        // line than the first produced.
        text.pop_back();
        EXPECT_EQ(Indent(text), once) << c.name;
        TearDown();
    }
}

TEST_F(Idt_Test, A_Statement_Continued_Over_Lines_Indents_Alike_On_Every_Run) {
    // The joined lines of a continued statement are words apart although no blank stands at the
    // line break: "If x _" / "Then" opens a block on the first run as on every later one.
    struct Case {
        const char* name;
        const wchar_t* in;
        const wchar_t* out;
    };
    // All lines of a statement shift by the same amount: the If goes from 0 to 4, so "b And _"
    // goes from 3 to 7 and a lone Then from 0 to 4, and the block's body follows at 8. With "If x
    // Then _" the f below is part of the If statement itself, so no block opens and g stays at 4.
    const Case cases[] = {
        {"Then alone on the next line",
         L"Sub A()\nIf x _\nThen\nf\nEnd If\nEnd Sub",
         L"Sub A()\n    If x _\n    Then\n        f\n    End If\nEnd Sub"},
        {"If alone, its condition and Then below",
         L"Sub A()\nIf _\nx Then\nf\nEnd If\nEnd Sub",
         L"Sub A()\n    If _\n    x Then\n        f\n    End If\nEnd Sub"},
        {"a condition over three lines",
         L"Sub A()\nIf a And _\n   b And _\n   c _\nThen\nf\nElse\ng\nEnd If\nEnd Sub",
         L"Sub A()\n    If a And _\n       b And _\n       c _\n    Then\n        f\n    Else\n        g\n    End If\nEnd Sub"},
        {"a single-line If continued after Then",
         L"Sub A()\nIf x Then _\nf\ng\nEnd Sub",
         L"Sub A()\n    If x Then _\n    f\n    g\nEnd Sub"},
        {"Select Case and For continued",
         L"Sub A()\nSelect Case _\nx\nCase 1\nFor i = 1 _\nTo 2\nNext\nEnd Select\nEnd Sub",
         L"Sub A()\n    Select Case _\n    x\n        Case 1\n            For i = 1 _\n            To 2\n            Next\n    End Select\nEnd Sub"},
    };
    for (const Case& c : cases) {
        SetUp();
        // The expected text covers the first run; feeding that result back in then shows that the
        // shifted continuation lines are read as the same statement again.
        const auto once = Indent(c.in);
        EXPECT_EQ(once, qa::Code_Lines(c.out)) << c.name;
        std::wstring text;
        for (const std::wstring& l : once) text += l + L"\n";
        text.pop_back();
        EXPECT_EQ(Indent(text), once) << c.name << ": a second run changes the procedure";
        TearDown();
    }
}

TEST_F(Idt_Test, Caret_Returns_To_Column_1_And_Its_Line_Is_Bookmarked_Beside_The_Users_Own) {
    p.Module(L"Module1", L"Sub A()\nx = 1\ny = 2\nEnd Sub\nSub B()\nEnd Sub").Open();
    auto pane = Caret(p, L"Module1", 3, 3);
    vbe::sim::Bookmarks(*p.Code(L"Module1")) = {1, 5};
    pane->Set_TopLine(2);
    Mod_Sub::Rev_Indent();
    long sl = 0, sc = 0, el = 0, ec = 0;
    pane->GetSelection(sl, sc, el, ec);
    EXPECT_EQ(std::vector<long>({sl, sc, el, ec}), std::vector<long>({3, 1, 3, 1}));
    EXPECT_EQ(pane->TopLine(), 2);
    EXPECT_EQ(vbe::sim::Bookmarks(*p.Code(L"Module1")), (std::set<long>{1, 3, 5}));
}

TEST_F(Idt_Test, Only_Removing_Labels_Queues_The_Module_And_Marks_The_Project_Changed) {
    Indent(L"Sub A()\nx = 1\nEnd Sub");
    EXPECT_FALSE(Mod_Ref::MRf_ChgMdl.Exists(L"Module1")) << "plain re-indentation";
    // Starts afresh between the two halves, so that what the second one finds queued comes from
    // removing the label.
    TearDown();
    SetUp();
    Indent(L"Sub A()\n2: x = 1\nEnd Sub");
    EXPECT_TRUE(Mod_Ref::MRf_ChgMdl.Exists(L"Module1")) << "labels removed";
    EXPECT_TRUE(Mod_SysInf::MSI_UpdFlg);
}

// Twin headers, one for each host word size: the directives around them stay at the margin, the
// "#End If" below the last header as the "#If" and "#Else" above it; a directive inside the body is
// indented like the statements.
TEST_F(Idt_Test, The_Directives_Around_Twin_Headers_Stay_Where_They_Are) {
    struct Case {
        const char* name;
        const wchar_t* in;
        long caret;
        const wchar_t* out;
    };
    const Case cases[] = {
        {"twin headers",
         L"Option Explicit\n#If VBA7 Then\nPrivate Sub A(ByVal p As LongPtr)\n#Else\nPrivate Sub A(ByVal p As Long)\n#End If\nx = 1\nEnd Sub",
         7,
         L"Option Explicit\n#If VBA7 Then\nPrivate Sub A(ByVal p As LongPtr)\n#Else\nPrivate Sub A(ByVal p As Long)\n#End If\n    x = 1\nEnd Sub"},
        {"a directive of the body", L"Sub A()\n#If DEBUG Then\nx = 1\n#End If\nEnd Sub", 3,
         L"Sub A()\n    #If DEBUG Then\n    x = 1\n    #End If\nEnd Sub"},
    };
    for (const auto& c : cases) EXPECT_EQ(Indent(c.in, c.caret), qa::Code_Lines(c.out)) << c.name;
}

TEST_F(Idt_Test, Outside_A_Procedure_Nothing_Changes) {
    const std::wstring code = L"Option Explicit\nDim a\nSub A()\nx = 1\nEnd Sub";
    EXPECT_EQ(Indent(code, 1), qa::Code_Lines(code));
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
