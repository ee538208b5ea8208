// Edits at the caret: line labels set and removed, statement templates with their placeholders,
// assignments reversed and comments or "As" clauses aligned in byte columns, the editor commands.
#include <algorithm>
#include <functional>
#include <set>
#include <fstream>
#include <iterator>

#include "codewin/Frm_LinNo.h"
#include "core/Mod_Main_Sta.h"
#include "hooks/Mod_Hook.h"
#include "platform/vbe/Module_Text.h"
#include "platform/vbe/Vbe_Sim.h"
#include "analysis/Mod_SysInf_Upd.h"
#include "runtime/Code_Page.h"
#include "tests/codewin/Cw_Fixture.h"

namespace {

// Tests that need a single module use p through Open and Code. The table tests that call SetUp and
// TearDown for each row build a local project instead, because p lives as long as the fixture
// object and would carry one row's module into the next.
class Edt_Test : public qc::Cw_Fixture {
protected:
    // The module has to be added and the project opened before Caret can show its code window. The
    // returned pane lets a test move the selection afterwards.
    std::shared_ptr<vbe::CodePane> Open(const std::wstring& code, long line, long col = 1) {
        p.Module(L"Module1", code).Open();
        return Caret(p, L"Module1", line, col);
    }
    // Reads the module anew on each call, so a comparison after a command sees that command's
    // edits.
    std::vector<std::wstring> Code() const { return p.Code(L"Module1")->All_Lines(); }
    qa::Prj_Bld p;
};

const wchar_t* const Lbl_In =
    LR"(' about A
Sub A(x, _
      y)
Dim a As Long
Const c = 1
a = 1
On Error GoTo Retry
If a Then
b = 2 + _
    3
Else
12:
Retry: c = 3
Exit Sub
End If
20:x = 1
End Sub)";

TEST_F(Edt_Test, Line_Labels_Number_Executable_Lines_And_Come_Off_Again) {
    auto pane = Open(Lbl_In, 6);
    // Argument 1 sets labels and 2 removes them, in the procedure that holds the caret.
    Mod_Sub::Set_LNo_Key(1);
    EXPECT_EQ(Code(), qa::Code_Lines(LR"(' about A
Sub A(x, _
      y)
Dim a As Long
5: Const c = 1
6: a = 1
On Error GoTo Retry
8: If a Then
9: b = 2 + _
    3
11: Else
12:
Retry: c = 3
Exit Sub
End If
20:x = 1
End Sub)"))
        << "a bare Else is numbered; Else with text is not; a line with a label of its own keeps it";
    EXPECT_TRUE(Mod_Ref::MRf_ChgMdl.Exists(L"Module1")) << "setting queues the module";
    EXPECT_TRUE(Mod_SysInf::MSI_UpdFlg);
    Mod_Sub::Set_LNo_Key(1);
    EXPECT_EQ(Code()[4], L"5: Const c = 1") << "setting twice is setting once";
    // The comparison with the input also shows that "12:" and "20:x = 1", which were there before
    // setting, survive the removal.
    Mod_Sub::Set_LNo_Key(2);
    EXPECT_EQ(Code(), qa::Code_Lines(Lbl_In)) << "removal takes off only what setting wrote";
}

// Code that numbers or labels some lines itself: each keeps its own number or label, no line gets a
// second one, and setting then removing gives back every line as it was. A label in the form Ctrl+L
// writes is the code's own where a jump names it.
TEST_F(Edt_Test, Lines_With_Their_Own_Number_Or_Label_Keep_It_Through_Set_And_Remove) {
    // "20: 割合 = r" looks just like a label the command writes; the GoTo 20 further down is what
    // marks it as the code's own.
    const wchar_t* const code = LR"(Function Ratio(a, b)
    Dim r As Double
10  r = a / b
20: 割合 = r
30:
    Ratio = r
Again: Ratio = r
40
    If r = 0 Then GoTo 20
End Function)";
    struct Case {
        const char* name;
        long line;              // 1-based line of the procedure
        const wchar_t* set;     // the line after Ctrl+L
    };
    const Case cases[] = {
        {"line number without colon", 3, L"10  r = a / b"},
        {"numeric label with a statement, named by a GoTo", 4, L"20: 割合 = r"},
        {"numeric label alone", 5, L"30:"},
        {"plain statement is numbered", 6, L"6:     Ratio = r"},
        {"name label", 7, L"Again: Ratio = r"},
        {"line number alone", 8, L"40"},
        {"the jump is numbered", 9, L"9:     If r = 0 Then GoTo 20"},
    };
    Open(code, 3);
    Mod_Sub::Set_LNo_Key(1);
    // One copy of the labelled text serves the whole table; the vector counts from 0, hence the
    // minus one below.
    const auto set = Code();
    for (const auto& c : cases) EXPECT_EQ(set[static_cast<size_t>(c.line - 1)], c.set) << c.name;
    Mod_Sub::Set_LNo_Key(2);
    // Giving back "    Ratio = r" requires removal to take one blank after the colon and leave the
    // indentation alone.
    EXPECT_EQ(Code(), qa::Code_Lines(code)) << "the round trip gives every line back";
}

// The numbers of the numeric labels and line numbers at the lines' starts, each once: a number twice
// in one procedure is code VBA refuses.
std::vector<std::wstring> Twice(const std::vector<std::wstring>& code) {
    // Numbers are compared as text over the whole list passed in, so the callers hand over a
    // module with a single procedure.
    std::set<std::wstring> seen;
    std::vector<std::wstring> out;
    for (const auto& l : code) {
        // Digits count only from the first column; an indented line stops the scan at zero and is
        // passed over.
        size_t d = 0;
        while (d < l.size() && l[d] >= L'0' && l[d] <= L'9') ++d;
        // The digits must be followed by a colon, a blank or the end of the line. "40" alone and
        // "10  x = 2" both count as numbered.
        if (d == 0 || (d < l.size() && l[d] != L':' && l[d] != L' ')) continue;
        // insert reports false in its second value when the number was there before, so the first
        // occurrence is remembered and later ones are returned.
        if (!seen.insert(l.substr(0, d)).second) out.push_back(l.substr(0, d));
    }
    return out;
}

// Labels set, a line inserted above them, set again, removed: a label in the form Ctrl+L writes is
// the command's own wherever it now stands, unless a jump of the procedure names it; every other
// label is the code's own. No number is written twice, and removal gives the code back with the
// inserted line.
TEST_F(Edt_Test, Labels_Follow_Their_Lines_After_An_Insertion_And_Jumps_Keep_Theirs) {
    const std::wstring head = L"Sub P(x)\n    x = 1\n";
    // The jumps name 20, 30, 31 and 40. 31 stands on a continuation line, so finding it means
    // reading the On … GoSub list past the line break.
    const std::wstring tail = L"\n    If x = 1 Then GoTo 20\n    On x GoSub 30, _\n        31\n    Resume 40\nEnd Sub";
    struct Case {
        const char* name;
        const wchar_t* line;     // line 3 of the procedure
        const wchar_t* set;      // after Ctrl+L
        const wchar_t* again;    // after a line inserted above it and Ctrl+L again (now line 4)
        const wchar_t* removed;  // after Ctrl+Shift+L
    };
    const Case cases[] = {
        {"a statement is numbered, then renumbered", L"    x = 2", L"3:     x = 2", L"4:     x = 2", L"    x = 2"},
        {"a label GoTo names", L"20: x = 2", L"20: x = 2", L"20: x = 2", L"20: x = 2"},
        {"a label an On … GoSub list names past a continuation", L"31: x = 2", L"31: x = 2", L"31: x = 2",
         L"31: x = 2"},
        {"a label Resume names", L"40: x = 2", L"40: x = 2", L"40: x = 2", L"40: x = 2"},
        {"a number only a string and a comment name is the command's", L"9: s = \"GoTo 9\" ' Resume 9",
         L"3: s = \"GoTo 9\" ' Resume 9", L"4: s = \"GoTo 9\" ' Resume 9", L"s = \"GoTo 9\" ' Resume 9"},
        {"a line number followed by blanks", L"10  x = 2", L"10  x = 2", L"10  x = 2", L"10  x = 2"},
        {"a name label", L"Again: x = 2", L"Again: x = 2", L"Again: x = 2", L"Again: x = 2"},
        {"a line of only a number and a colon, the place of another line", L"5:", L"5:", L"5:", L"5:"},
        {"a label without its blank", L"6:x = 2", L"6:x = 2", L"6:x = 2", L"6:x = 2"},
        {"the command's form on a line it never numbers", L"12: Dim y", L"12: Dim y", L"12: Dim y", L"Dim y"},
        {"a label over another label", L"7: 8: x = 2", L"7: 8: x = 2", L"7: 8: x = 2", L"7: 8: x = 2"},
    };
    for (const Case& c : cases) {
        // The rows share one test body, so each sets up and tears down the environment itself and
        // starts from a fresh project.
        SetUp();
        qa::Prj_Bld b;
        b.Module(L"Module1", head + c.line + tail).Open();
        Caret(b, L"Module1", 2);
        // Hides the fixture's Code, which would read p instead of this row's project.
        auto Code = [&] { return b.Code(L"Module1")->All_Lines(); };
        Mod_Sub::Set_LNo_Key(1);
        EXPECT_EQ(Code()[2], c.set) << c.name;
        EXPECT_EQ(Twice(Code()), std::vector<std::wstring>{}) << c.name << ": set";
        b.Code(L"Module1")->InsertLines(2, L"    y = 0");
        Mod_Sub::Set_LNo_Key(1);
        EXPECT_EQ(Code()[3], c.again) << c.name;
        EXPECT_EQ(Code()[1], L"2:     y = 0") << c.name << ": the inserted line is numbered by its place";
        EXPECT_EQ(Twice(Code()), std::vector<std::wstring>{}) << c.name << ": set again";
        // No edit comes between this call and the one before, so it checks that setting on labels
        // already up to date adds no repeat.
        Mod_Sub::Set_LNo_Key(1);
        EXPECT_EQ(Twice(Code()), std::vector<std::wstring>{}) << c.name << ": set a third time";
        Mod_Sub::Set_LNo_Key(2);
        // The inserted line loses its label but stays, and x = 1 comes back with its indent. Just
        // the row's own line differs from case to case.
        const std::wstring back = L"Sub P(x)\n    y = 0\n    x = 1\n" + std::wstring(c.removed) + tail;
        EXPECT_EQ(Code(), qa::Code_Lines(back)) << c.name << ": removed, the inserted line stays";
        TearDown();
    }
}

// Every removal takes off the labels Ctrl+L wrote once a line was inserted above them: Ctrl+Shift+L,
// the dialog's 解除 and re-indentation.
TEST_F(Edt_Test, Every_Removal_Takes_Off_The_Labels_Wherever_They_Now_Stand) {
    const wchar_t* const code = L"Sub P(x)\nx = 1\ny = 2\nEnd Sub";
    struct Case {
        const char* name;
        std::function<void()> remove;
        const wchar_t* out;
    };
    // Re-indentation takes the labels off and also indents the body by four blanks, so its
    // expected text differs from the other two.
    const Case cases[] = {
        {"Ctrl+Shift+L", [] { Mod_Sub::Set_LNo_Key(2); }, L"Sub P(x)\nz = 0\nx = 1\ny = 2\nEnd Sub"},
        {"the dialog's 解除",
         [] {
             // The callback runs inside the dialog's modal loop. Open_Modal reports a failure if
             // the dialog is still loaded afterwards, so the click on start must also close it.
             Open_Modal(L"Frm_LinNo", [](forms::Form&) {
                 auto& f = forms::Instance<Frm_LinNo>();
                 f.FOp_Scope(0).Value(true);
                 f.FOp_Mode(1).Value(true);
                 f.FBt_Start_Click();
             });
         },
         L"Sub P(x)\nz = 0\nx = 1\ny = 2\nEnd Sub"},
        {"re-indentation", [] { Mod_Sub::Rev_Indent(); }, L"Sub P(x)\n    z = 0\n    x = 1\n    y = 2\nEnd Sub"},
    };
    for (const Case& c : cases) {
        SetUp();
        qa::Prj_Bld b;
        b.Module(L"Module1", code).Open();
        Caret(b, L"Module1", 2);
        auto Code = [&] { return b.Code(L"Module1")->All_Lines(); };
        Mod_Sub::Set_LNo_Key(1);
        // Makes sure there is a label to remove; without one, the checks after removal would prove
        // nothing.
        ASSERT_EQ(Code()[1], L"2: x = 1") << c.name;
        b.Code(L"Module1")->InsertLines(2, L"z = 0");
        c.remove();
        EXPECT_EQ(Code(), qa::Code_Lines(c.out)) << c.name;
        TearDown();
    }
}

// Del_Label changes the string it is given. The colon and the blank after the number are each
// optional, while a label that starts with a letter is left whole.
TEST_F(Edt_Test, Del_Label_Removes_Only_A_Numeric_Label) {
    const struct {
        const wchar_t *in, *out;
    } cases[] = {{L"10: x = 1", L"x = 1"},
                 {L"10 x = 1", L"x = 1"},
                 {L"10:x = 1", L"x = 1"},
                 {L"x = 1", L"x = 1"},
                 {L"Retry: x = 1", L"Retry: x = 1"}};
    for (const auto& c : cases) {
        std::wstring s = c.in;
        Mod_Sub::Del_Label(s);
        // The message prints the input, since s has been overwritten by then.
        EXPECT_EQ(s, c.out) << vb::To_Utf8(c.in);
    }
}

TEST_F(Edt_Test, Templates_Expand_Their_Placeholders_Above_The_Caret_Line) {
    struct Case {
        const char* name;
        const wchar_t* tpl;
        const wchar_t* code;
        long line;
        const wchar_t* out;
    };
    // "#vbCrLf#" breaks the template into lines and %L ends it. %ANT takes the first argument and
    // %ANS repeats its line for the others: a, b and c give three lines, and no arguments give no
    // insertion. Text before %RV is kept in a Function and dropped in a Sub, and %Exit takes the
    // procedure's kind. A bar at the end of the first line appends that line to the caret's line
    // instead of putting it above.
    const Case cases[] = {
        {"names", L"' %PN (%MN) by %UN of %CN", L"Sub Foo()\nx = 1\nEnd Sub", 2,
         L"Sub Foo()\n' Foo (Module1) by 山田 of 会社\nx = 1\nEnd Sub"},
        {"arguments", L"' Args: %ANT#vbCrLf#'       %ANS", L"Sub Foo(a, b, c)\nx = 1\nEnd Sub", 2,
         L"Sub Foo(a, b, c)\n' Args: a\n'       b\n'       c\nx = 1\nEnd Sub"},
        {"no arguments", L"' Args: %ANT#vbCrLf#'       %ANS", L"Sub Foo()\nx = 1\nEnd Sub", 2,
         L"Sub Foo()\nx = 1\nEnd Sub"},
        {"return value in a Sub", L"x = 0 %RV#vbCrLf#%Exit", L"Public Sub X()\nx = 1\nEnd Sub", 2,
         L"Public Sub X()\nExit Sub\nx = 1\nEnd Sub"},
        {"return value in a Function", L"Y = 0%RV#vbCrLf#%Exit",
         L"Private Function Y() As Long\nx = 1\nEnd Function", 2,
         L"Private Function Y() As Long\nY = 0\nExit Function\nx = 1\nEnd Function"},
        {"property", L"%Exit", L"Property Let Z(v)\nx = 1\nEnd Property", 2,
         L"Property Let Z(v)\nExit Property\nx = 1\nEnd Property"},
        {"date and time", L"' %Dateyyyy/mm/dd% %Timehh:nn% %Date%", L"Sub Foo()\nx = 1\nEnd Sub", 2,
         L"Sub Foo()\n' 2026/12/12 09:30 %Date%\nx = 1\nEnd Sub"},
        {"append", L"Call Trace|#vbCrLf#' next", L"Sub Foo()\nx = 1\nEnd Sub", 2,
         L"Sub Foo()\nx = 1 Call Trace\n' next\nEnd Sub"},
        {"end mark", L"' one%L#vbCrLf#' two", L"Sub Foo()\nx = 1\nEnd Sub", 2,
         L"Sub Foo()\n' one\nx = 1\nEnd Sub"},
        {"declarations part", L"' %PN#vbCrLf#' %ANT", L"Option Explicit\nDim v\nSub Foo(a)\nEnd Sub", 2,
         L"Option Explicit\n' %Declare\nDim v\nSub Foo(a)\nEnd Sub"},
        {"line 1: nothing above Option Explicit", L"' %PN", L"Option Explicit\nSub Foo(a)\nEnd Sub", 1,
         L"Option Explicit\nSub Foo(a)\nEnd Sub"},
    };
    for (const Case& c : cases) {
        SetUp();
        // 9.5 / 24 of a day is 09:30, the time the date and time row expects. A %Date% without a
        // format is left as written.
        vb::Clock::Set_Base(vb::DateSerial(2026, 12, 12) + 9.5 / 24);
        Mod_Main::MMn_UsrNm = L"山田";
        Mod_Main::MMn_CmpNm = L"会社";
        // A phrase is a title, the separator "#||||#" and the template. It is the one phrase this
        // test adds, and Ins_State(1) picks it by its place in the list.
        Mod_SysInf::StaCol.Add(std::wstring(L"title#||||#") + c.tpl);
        qa::Prj_Bld b;
        b.Module(L"Module1", c.code).Open();
        Caret(b, L"Module1", c.line);
        Mod_Ref::Get_Pgm_Inf(false);
        Mod_Sub::Ins_State(1);
        EXPECT_EQ(b.Code(L"Module1")->All_Lines(), qa::Code_Lines(c.out)) << c.name;
        // The queue is expected to hold the module exactly when the row's output differs from its
        // input, so the rows that insert nothing also check that nothing is queued.
        EXPECT_EQ(Mod_Ref::MRf_ChgMdl.Exists(L"Module1"), std::wstring_view(c.code) != c.out)
            << c.name << ": an edit queues the module";
        TearDown();
    }
}

TEST_F(Edt_Test, The_Shipped_Error_Trap_Template_Exits_As_The_Procedure_Kind_Requires) {
    // Binary mode keeps the \r\n pairs that the search below relies on, and hands the CP932 bytes
    // over unchanged for decoding.
    std::ifstream in(Bin_Path("VQ-Sta.PMR"), std::ios::binary);
    ASSERT_TRUE(in) << "the shipped phrase list is beside the test program";
    const std::wstring list = vb::From_Cp932(std::string(std::istreambuf_iterator<char>(in), {}));
    // The first line of the list is one whole phrase, title and separator included, so it can be
    // added below without a prefix.
    const std::wstring trap = list.substr(0, list.find(L"\r\n"));
    ASSERT_NE(trap.find(L"On Error GoTo"), std::wstring::npos) << "the first phrase is the error trap";
    struct Case {
        const char* name;
        const wchar_t* code;
        const wchar_t* exit;
    };
    // The exit line is expected with the template's own four blanks of indent, and it is searched
    // for as a complete line.
    const Case cases[] = {
        {"Sub", L"Sub A()\nx = 1\nEnd Sub", L"    Exit Sub"},
        {"Function", L"Private Function F() As Long\nx = 1\nEnd Function", L"    Exit Function"},
        {"Property", L"Property Get P() As Long\nx = 1\nEnd Property", L"    Exit Property"},
    };
    for (const Case& c : cases) {
        SetUp();
        Mod_SysInf::StaCol.Add(trap);
        qa::Prj_Bld b;
        b.Module(L"Module1", c.code).Open();
        Caret(b, L"Module1", 2);
        Mod_Sub::Ins_State(1);
        const std::vector<std::wstring> lines = b.Code(L"Module1")->All_Lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), std::wstring(c.exit)), lines.end()) << c.name;
        // A percent sign left in the module would mean a placeholder that was not replaced.
        for (const std::wstring& l : lines) EXPECT_EQ(l.find(L"%"), std::wstring::npos) << c.name << ": " << vb::To_Utf8(l);
        TearDown();
    }
}

TEST_F(Edt_Test, Assignments_Reverse_And_Columns_Align_In_Bytes) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*run)();
        const wchar_t* in;
        const wchar_t* out;
    };
    // Reversal swaps "a = b" but leaves "x = y = z" and "x=y" as they are. Alignment takes its
    // column from the first selected line and counts bytes: 表 takes two, so its line gets one
    // blank fewer before the comment than the lines with a one-byte name. "Dim longname" already
    // reaches past the column of the first As, so it keeps a single blank.
    const Case cases[] = {
        {"reverse keeps indent, gap and comment", [] { Mod_Sub::Rev_Let_Sta(); },
         L"Sub A()\n    a = b   ' save\n    x = y = z\n    x=y\n    x = 5\nEnd Sub",
         L"Sub A()\n    b = a   ' save\n    x = y = z\n    x=y\n    x = 5\nEnd Sub"},
        {"comments align to the first, in bytes", [] { Mod_Sub::Alg_CmA_Pos(1); },
         L"Sub A()\n  a = 1           ' one\n  表 = 1  ' two\n  c = 1                          ' three\nEnd "
         L"Sub",
         L"Sub A()\n  a = 1           ' one\n  表 = 1          ' two\n  c = 1           ' three\nEnd Sub"},
        {"As clauses keep one blank at least", [] { Mod_Sub::Alg_CmA_Pos(2); },
         L"Sub A()\n  Dim a    As Long\n  Dim longname As Long\n  Dim b As Long\nEnd Sub",
         L"Sub A()\n  Dim a    As Long\n  Dim longname As Long\n  Dim b    As Long\nEnd Sub"},
    };
    for (const Case& c : cases) {
        SetUp();
        qa::Prj_Bld b;
        b.Module(L"Module1", c.in).Open();
        auto pane = Caret(b, L"Module1", 2);
        pane->SetSelection(2, 1, 5, 1);
        c.run();
        EXPECT_EQ(b.Code(L"Module1")->All_Lines(), qa::Code_Lines(c.out)) << c.name;
        EXPECT_TRUE(Mod_Ref::MRf_ChgMdl.Exists(L"Module1")) << c.name << ": the edit is queued for the analysis";
        TearDown();
    }
}

TEST_F(Edt_Test, The_Add_Ins_Own_Edits_Keep_A_Class_Members_Hidden_Attributes) {
    // Visible lines: 4 the Property Get, 6 its body, 9 the Function; the attributes are hidden lines.
    const wchar_t* const cls = LR"(Attribute VB_Name = "Items"
Option Explicit
Private mItems As Collection

Public Property Get Item(ByVal Index As Variant) As Variant ' default
Attribute Item.VB_UserMemId = 0
Dim x As Long
Item = mItems(Index)   ' one
End Property

Public Function Count() As Long   ' how many
Attribute Count.VB_Description = "How many items"
Count = mItems.Count
End Function
)";
    struct Case {
        const char* name;
        std::function<void(vbe::CodePane&)> run;
    };
    const Case cases[] = {
        {"re-indent", [](vbe::CodePane&) { Mod_Sub::Rev_Indent(); }},
        {"line labels set and removed",
         [](vbe::CodePane&) {
             Mod_Sub::Set_LNo_Key(1);
             Mod_Sub::Set_LNo_Key(2);
         }},
        {"comments aligned over both headers",
         [](vbe::CodePane& pane) {
             pane.SetSelection(4, 1, 10, 1);
             Mod_Sub::Alg_CmA_Pos(1);
         }},
        {"As clauses aligned from a header down", [](vbe::CodePane& pane) {
             pane.SetSelection(4, 1, 6, 1);
             Mod_Sub::Alg_CmA_Pos(2);
         }},
        {"a template above the body", [](vbe::CodePane&) { Mod_Sub::Ins_State(1); }},
        {"a template appended to the header line",
         [](vbe::CodePane& pane) {
             // Moves the caret onto the header. The second phrase ends in a bar, so its text is
             // appended to the header line itself.
             pane.SetSelection(4, 1, 4, 1);
             Mod_Sub::Ins_State(2);
         }},
    };
    vbe::Module_Text text;
    vbe::Text_Error err;
    // Splits the exported text into the visible code and its hidden lines once; each row then
    // loads the same two parts into a new class.
    ASSERT_TRUE(vbe::Parse_Module_Text(cls, text, err));
    for (const Case& c : cases) {
        SetUp();
        Mod_SysInf::StaCol.Add(L"title#||||#' %PN");
        Mod_SysInf::StaCol.Add(L"trace#||||# ' traced|");
        qa::Prj_Bld b;
        b.Class(L"Items", L"");
        // The class is created empty and gets its code here, because the hidden lines have to be
        // put in along with the visible ones.
        vbe::sim::Load_Code(*b.Code(L"Items"), text.code, text.hidden);
        b.Open();
        auto pane = Caret(b, L"Items", 6);
        Mod_Ref::Get_Pgm_Inf(false);
        c.run(*pane);
        auto comp = b.prj->VBComponents()->Item(L"Items");
        // The exported text contains the hidden lines again, which makes their position comparable
        // with the headers.
        const auto out = qa::Code_Lines(vbe::sim::Export_Text(*comp));
        ASSERT_NE(out, qa::Code_Lines(cls)) << c.name << ": the command changed the code";
        for (const auto& [attr, header] : {std::pair{L"Attribute Item.", L"Public Property Get Item("},
                                           std::pair{L"Attribute Count.", L"Public Function Count("}}) {
            const std::wstring_view want = attr;  // a structured binding is not captured by clang 14
            const auto at = std::find_if(out.begin(), out.end(), [&](const std::wstring& l) { return l.starts_with(want); });
            ASSERT_NE(at, out.end()) << c.name << ": " << vb::To_Utf8(attr) << " kept";
            // An attribute must stand directly below its own header to belong to that member.
            // LTrim ignores any indentation, and the open bracket in the expected text keeps a
            // longer name from matching.
            EXPECT_TRUE(at != out.begin() && vb::LTrim(*(at - 1)).starts_with(header))
                << c.name << ": " << vb::To_Utf8(*at) << " stands below " << vb::To_Utf8(*(at - 1));
        }
        TearDown();
    }
}

TEST_F(Edt_Test, Editor_Commands_Run_By_Caption_And_A_Broken_One_Is_Reported) {
    auto pane = Open(L"Sub A()\nx = 1\ny = 1\nEnd Sub", 3);
    auto cm = p.Code(L"Module1");
    vbe::sim::Bookmarks(*cm) = {1, 2};
    Mod_SysInf::SysInfA.BokMk = 0;
    Mod_Sub::Exc_IDE_Cmd(L"Book");
    EXPECT_EQ(vbe::sim::Bookmarks(*cm), (std::set<long>{1, 2})) << "setting off";
    Mod_SysInf::SysInfA.BokMk = 1;
    Mod_Sub::Exc_IDE_Cmd(L"Book");
    EXPECT_EQ(vbe::sim::Bookmarks(*cm), (std::set<long>{1, 2, 3})) << "the user's bookmarks stay";
    Mod_Sub::Exc_IDE_Cmd(L"Book");
    EXPECT_EQ(vbe::sim::Bookmarks(*cm), (std::set<long>{1, 2, 3})) << "the same line again changes nothing";
    p.Code(L"Module1")->CodePane()->SetSelection(4, 1, 4, 1);
    Mod_Sub::Exc_IDE_Cmd(L"Book");
    EXPECT_EQ(vbe::sim::Bookmarks(*cm), (std::set<long>{1, 2, 4})) << "only the add-in's own bookmark moves";
    EXPECT_EQ(p.Code(L"Module1")->CodePane()->Char_Selection().start_line, 4) << "the caret stays";
    Mod_Sub::Exc_IDE_Cmd(L"BookAdd");
    EXPECT_EQ(vbe::sim::Bookmarks(*cm), (std::set<long>{1, 2})) << "the editor command toggles";
    p.Code(L"Module1")->CodePane()->SetSelection(3, 1, 3, 1);
    auto view = p.vbe->CommandBars()->Item(L"ﾒﾆｭｰ ﾊﾞｰ")->Controls()->Item(L"表示(&V)")->Controls();
    // The caption loses its last long-vowel mark, and Proj must still find the command under this
    // shorter form.
    view->Item(L"ﾌﾟﾛｼﾞｪｸﾄ ｴｸｽﾌﾟﾛｰﾗｰ(&P)")->Set_Caption(L"ﾌﾟﾛｼﾞｪｸﾄ ｴｸｽﾌﾟﾛｰﾗ(&P)");
    // Empties the log so that the comparison below sees just the two commands that follow.
    p.vbe->Clear_Command_Log();
    Mod_Sub::Exc_IDE_Cmd(L"Proj");
    Mod_Sub::Exc_IDE_Cmd(L"Define");
    EXPECT_EQ(p.vbe->Command_Log(), (std::vector<std::wstring>{L"ViewProject", L"Define y"}))
        << "the short caption of the project window; the definition of the word at the caret";
    p.vbe->Clear_Command_Log();
    // A name that belongs to no command runs nothing and is not an error.
    Mod_Sub::Exc_IDE_Cmd(L"Nothing");
    EXPECT_TRUE(p.vbe->Command_Log().empty());
    auto split = p.vbe->CommandBars()
                     ->Item(L"ﾒﾆｭｰ ﾊﾞｰ")
                     ->Controls()
                     ->Item(L"ｳｨﾝﾄﾞｳ(&W)")
                     ->Controls()
                     ->Item(L"分割(&P)");
    split->Set_Enabled(false);
    Mod_Sub::Exc_IDE_Cmd(L"WSpl");
    EXPECT_TRUE(Boxes().empty()) << "a disabled command is skipped quietly";
    // The command must be enabled again, since a disabled one is skipped before it could fail.
    split->Set_Enabled(true);
    split->Set_Fail_Execute(5);
    // The answer is set before the command runs because the message box appears, and has to be
    // closed, within that call.
    win32::sim::Answer_Message_Box(win32::IDOK);
    Mod_Sub::Exc_IDE_Cmd(L"WSpl");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find(L"ＩＤＥ標準コマンドを実行できません。(0)\r\n"), std::wstring::npos)
        << "the message service breaks the lines";
    EXPECT_NE(Boxes()[0].find(L"  Command=(WSpl)"), std::wstring::npos);
    // The mask 0xF0 picks the icon bits out of the box's style, so the choice of buttons doesn't
    // affect the check.
    EXPECT_EQ(win32::sim::Shown_Boxes()[0].style & 0xF0u, static_cast<win32::UINT>(win32::MB_ICONHAND));
    EXPECT_TRUE(Mod_Main::MMn_UnlFlg) << "a failed editor command unloads the add-in";
    EXPECT_NE(Mod_Hook::MPs_UnlTmr, 0u) << "one second later";
}

}  // namespace

namespace {

class Mov_Test : public qc::Cw_Fixture {
protected:
    void SetUp() override {
        qc::Cw_Fixture::SetUp();
        p.Module(L"Module1", L"Option Explicit\n' about A\nSub A()\nx = 1\ny = 2\nz = 3\nEnd Sub").Open();
        pane = Caret(p, L"Module1", 5, 2);
        Mod_Ref::MRf_PrjNam = Mod_Sub::Get_Prj_Nam();
    }
    // GetSelection fills start line, start column, end line and end column; the start line alone
    // tells where the caret went.
    long Line() const {
        long a = 0, b = 0, c = 0, d = 0;
        pane->GetSelection(a, b, c, d);
        return a;
    }
    qa::Prj_Bld p;
    // Declared after p, so it is released before the project it came from.
    std::shared_ptr<vbe::CodePane> pane;
};

TEST_F(Mov_Test, The_Caret_Goes_To_The_Header_The_Last_Edit_Or_The_Last_Line) {
    struct Case {
        const char* name;
        long mode;
        const wchar_t* entry;  // the procedure's change-list entry, "" for none
        long line;
    };
    const Case cases[] = {
        {"definition line", 1, L"", 3},
        {"last line", 3, L"", 7},
        {"last edit, line 3 of the procedure (from its comment)", 2, L"26121209300000003", 4},
        {"no change entry", 2, L"", 5},
        {"edit beyond the end: the last line", 2, L"26121209300000099", 7},
        {"another mode", 7, L"", 5}};
    for (const Case& c : cases) {
        // Puts the caret back where it began, as the row before may have moved it.
        pane->SetSelection(5, 2, 5, 2);
        // A new list for each row keeps an earlier entry from answering for the rows that have
        // none.
        Mod_Main::Prc_Upd_Col = vb::Collection<std::wstring>{};
        // The entry is filed under module and procedure name, the key for the procedure at the
        // caret.
        if (*c.entry) Mod_Main::Prc_Upd_Col.Add(c.entry, L"Module1.A");
        Mod_Sub::Mov_Prc_His(c.mode);
        EXPECT_EQ(Line(), c.line) << c.name;
    }
    vbe::sim::Set_Mode(*p.prj, vbe::vbext_vm_Break);
    pane->SetSelection(5, 2, 5, 2);
    Mod_Sub::Mov_Prc_His(1);
    EXPECT_EQ(Line(), 5) << "break mode";
}

TEST_F(Mov_Test, Closing_All_Windows_Leaves_The_Side_Windows) {
    auto imm = p.vbe->Tool_Window(vbe::vbext_wt_Immediate);
    // The side window is made visible first, so that finding it visible at the end means the
    // command left it open.
    imm->Set_Visible(true);
    Mod_Sub::Cls_All_Win();
    // Goes through the whole window list but checks code windows alone, and names the one that
    // stayed open.
    for (const auto& w : *p.vbe->Windows())
        if (w->Type() == vbe::vbext_wt_CodeWindow) { EXPECT_FALSE(w->Visible()) << vb::To_Utf8(w->Caption()); }
    EXPECT_TRUE(imm->Visible());
}

}  // namespace
