// Trace lines set and removed in single procedures, the statistics copy's text, and the external
// command's stored value and placeholders.
#include "codetools/Frm_Trace_Txt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vbe/Code_Module.h"
#include "runtime/Code_Page.h"
#include "tests/support/Editor_Bld.h"
#include "tests/support/Test_Env.h"

namespace {

// Checks the text work behind the trace dialog without the dialog: trace lines in one procedure,
// the table made from a statistics file, and the external command with its placeholders. Run
// builds a one-module editor, asks the code module where the procedure lies, passes that to
// Set_Tra_Prc and returns the module's lines. The remaining tests mostly call functions that take
// text and return text, so their cases are tables of input and expected result.
class Trace_Txt : public qt::Test_Env {
protected:
    // Runs one procedure of module "M" holding `code` and gives the module's lines afterwards.
    std::vector<std::wstring> Run(const std::wstring& code, const std::wstring& proc, long mode,
                                  const std::wstring& stm = L"Debug.Print \"%MN.%PN\"", long* changes = nullptr) {
        qt::Editor_Bld ed;
        ed.Module(L"M", code);
        auto cm = ed.Code(L"M");
        // The start line takes in comments above the procedure, while the body line is the
        // declaration itself. In the case with "' note" they are 1 and 2, so both are passed on.
        const long first = cm->ProcStartLine(proc, vbe::vbext_pk_Proc);
        const long n = Frm_Trace_Txt::Set_Tra_Prc(*cm, first, cm->ProcCountLines(proc, vbe::vbext_pk_Proc),
                                                  cm->ProcBodyLine(proc, vbe::vbext_pk_Proc), mode,
                                                  Frm_Trace_Txt::Tra_Lin(stm, L"M", proc));
        if (changes) *changes = n;
        return cm->All_Lines();
    }
    // Gives a braced list its vector type. Its parentheses also keep the list's commas from
    // splitting the arguments of the EXPECT macros.
    static std::vector<std::wstring> L(std::initializer_list<std::wstring> l) { return l; }
};

TEST_F(Trace_Txt, Set_And_Remove_In_One_Procedure) {
    const std::wstring tl = L"Debug.Print \"M.A\"    ' %%TraceLine";
    struct Case {
        const char* name;
        std::wstring code;
        long mode;
        std::vector<std::wstring> want;
        // Counts lines inserted, replaced or removed: an insertion or a replacement is 1, and
        // removing two trace lines is 2.
        long changes;
    };
    // With trace lines T1 and T2, setting replaces T2, the lower one, leaves T1 and reports 1,
    // whereas removing takes out both and reports 2. A procedure written on one line has no place
    // between its header and End Sub, so it stays as it is and reports 0.
    const std::vector<Case> cases = {
        {"one-line declaration", L"Sub A()\n    x = 1\nEnd Sub", 1, L({L"Sub A()", tl, L"    x = 1", L"End Sub"}), 1},
        {"comment above, continued three lines",
         L"' note\nSub A(ByVal a As Long, _\n      ByVal b As Long, _\n      ByVal c As Long)\nEnd Sub", 1,
         L({L"' note", L"Sub A(ByVal a As Long, _", L"      ByVal b As Long, _", L"      ByVal c As Long)", tl,
            L"End Sub"}),
         1},
        {"an old trace line replaced, not doubled",
         L"Sub A()\nDebug.Print \"old\"    ' %%TraceLine\n    x = 1\nEnd Sub", 1,
         L({L"Sub A()", tl, L"    x = 1", L"End Sub"}), 1},
        {"of two trace lines the lower replaced",
         L"Sub A()\nCall T1    ' %%TraceLine\n    x = 1\nCall T2    ' %%TraceLine\nEnd Sub", 1,
         L({L"Sub A()", L"Call T1    ' %%TraceLine", L"    x = 1", tl, L"End Sub"}), 1},
        {"remove both", L"Sub A()\nCall T1    ' %%TraceLine\n    x = 1\nCall T2    ' %%TraceLine\nEnd Sub", 2,
         L({L"Sub A()", L"    x = 1", L"End Sub"}), 2},
        {"lower-case marker removed", L"Sub A()\n  Call T1   ' %%traceline  \nEnd Sub", 2,
         L({L"Sub A()", L"End Sub"}), 1},
        {"remove without trace lines", L"Sub A()\n    x = 1\nEnd Sub", 2, L({L"Sub A()", L"    x = 1", L"End Sub"}),
         0},
        {"one-line procedure left alone", L"Sub A(): End Sub\n\nSub B()\nEnd Sub", 1,
         L({L"Sub A(): End Sub", L"", L"Sub B()", L"End Sub"}), 0},
        {"one-line last procedure left alone", L"Sub B()\nEnd Sub\nSub A(): End Sub ' x\n\n", 1,
         L({L"Sub B()", L"End Sub", L"Sub A(): End Sub ' x", L""}), 0},
    };
    for (const Case& c : cases) {
        // Starts at -1, a value no case expects, so a count that was never written cannot pass for
        // 0.
        long n = -1;
        EXPECT_EQ(Run(c.code, L"A", c.mode, L"Debug.Print \"%MN.%PN\"", &n), c.want) << c.name;
        EXPECT_EQ(n, c.changes) << c.name;
    }
}

TEST_F(Trace_Txt, Set_Twice_Leaves_One_Line_With_The_New_Statement) {
    qt::Editor_Bld ed;
    ed.Module(L"M", L"Sub A()\n    x = 1\nEnd Sub");
    auto cm = ed.Code(L"M");
    // The line count is read anew in each pass: 3 before the first line goes in, 4 when the second
    // statement replaces it. A count kept from the first pass would end the range too early.
    for (const wchar_t* stm : {L"Call Old", L"Call New(\"%pn\")"})
        Frm_Trace_Txt::Set_Tra_Prc(*cm, 1, cm->CountOfLines(), 1, 1, Frm_Trace_Txt::Tra_Lin(stm, L"M", L"A"));
    EXPECT_EQ(cm->All_Lines(), L({L"Sub A()", L"Call New(\"A\")    ' %%TraceLine", L"    x = 1", L"End Sub"}));
}

TEST_F(Trace_Txt, Statement_And_Recognition) {
    // The kind in brackets is part of the procedure name that is handed in, so it appears wherever
    // the placeholder stood.
    EXPECT_EQ(Frm_Trace_Txt::Tra_Lin(L"Log \"%mn|%PN|%Pn\"", L"M", L"Size(Get)"),
              L"Log \"M|Size(Get)|Size(Get)\"    ' %%TraceLine")
        << "placeholders in any case";
    // 95 a's and "bcdef" make exactly 100 characters, so the cut falls right after the f and drops
    // all 20 z's.
    const std::wstring s120 = std::wstring(95, L'a') + L"bcdef" + std::wstring(20, L'z');
    EXPECT_EQ(Frm_Trace_Txt::Tra_Stm(s120), std::wstring(95, L'a') + L"bcdef");
    EXPECT_EQ(Frm_Trace_Txt::Tra_Stm(L"Call X   "), L"Call X");
    EXPECT_TRUE(Frm_Trace_Txt::Is_Tra_Lin(L"  x = 1 ' %%TRACELINE   "));
    // The marker has to end the line, apart from blanks after it. Here more text follows, so an
    // ordinary comment that mentions the marker is not taken for a trace line.
    EXPECT_FALSE(Frm_Trace_Txt::Is_Tra_Lin(L"' %%TraceLine is a marker"));
    EXPECT_FALSE(Frm_Trace_Txt::Is_Tra_Lin(L""));
}

TEST_F(Trace_Txt, Statistics_Copy) {
    // "a" with "bc" and "ab" with "c" both run together to "abc". A look-up that joined the names
    // without a separator would give one member the other's figures.
    const std::vector<Frm_Trace_Txt::Sta_Mem> mems = {
        {L"a", L"%Declare", L""}, {L"a", L"bc", L"calc"}, {L"ab", L"c", L""}};
    const std::wstring head = L"モジュール名,プロシージャ名,回数,時間";
    const std::wstring th = L"モジュール名\tプロシージャ名\tコメント\t回数\t時間\r\n";
    struct Case {
        const char* name;
        std::vector<std::wstring> file;
        // No value stands for a refused file, which differs from a table that is merely without a
        // header.
        std::optional<std::wstring> want;
    };
    // In the duplicates case "ab,c,1,2" supplies 1 and 2, the later "ab,c,9,9" is ignored,
    // "gone,x" matches no member and "short" has no procedure field. Rows follow the order of
    // `mems`, not that of the file, so a.bc comes before ab.c.
    const std::vector<Case> cases = {
        {"header only", {head}, th + L"a\t%Declare\t\t\r\na\tbc\tcalc\t\r\nab\tc\t\t\r\n"},
        {"empty file: rows without header", {}, L"a\t%Declare\t\t\r\na\tbc\tcalc\t\r\nab\tc\t\t\r\n"},
        {"duplicates: the first counts; ab.c and a.bc apart",
         {head, L"ab,c,1,2", L"a,bc,3,4", L"ab,c,9,9", L"gone,x,5,5", L"short"},
         th + L"a\t%Declare\t\t\r\na\tbc\tcalc\t3\t4\r\nab\tc\t\t1\t2\r\n"},
        {"names in another case are the same names", {head, L"A,BC,5,6"},
         th + L"a\t%Declare\t\t\r\na\tbc\tcalc\t5\t6\r\nab\tc\t\t\r\n"},
        {"malformed first line", {L"Module,Proc,n", L"a,bc,1"}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Frm_Trace_Txt::Cpy_Sta_Txt(c.file, mems), c.want) << c.name;

    // The file's lines as line input reads them: an empty file has none, so it copies without a header.
    const struct {
        const wchar_t* text;
        std::vector<std::wstring> lines;
    } files[] = {
        {L"", {}},
        {L"a\r\nb", {L"a", L"b"}},
        {L"a\r\n", {L"a"}},
        {L"a\rb\nc\r\n", {L"a", L"b", L"c"}},
        {L"\r\n", {L""}},
        {L"a\r\n\r\nb", {L"a", L"", L"b"}},
    };
    // CR LF, a lone CR and a lone LF each end a line. A break at the very end opens no further
    // line, so "a\r\n" is one line, while "\r\n" alone is one empty line.
    for (const auto& f : files) EXPECT_EQ(Frm_Trace_Txt::Sta_Lines(f.text), f.lines) << vb::To_Utf8(f.text);
}

TEST_F(Trace_Txt, External_Command_Values) {
    // The stored value is two folders and a command separated by tabs. Blanks around each field
    // are dropped; those inside the command stay.
    EXPECT_EQ(Frm_Trace_Txt::Spl_Exp_Cmd(L" C:\\a \t C:\\b\t diff \"%1\" \"%2\" ").Cmd,
              L"diff \"%1\" \"%2\"");
    EXPECT_EQ(Frm_Trace_Txt::Spl_Exp_Cmd(L" C:\\a \t C:\\b\t x").Fd1, L"C:\\a");
    // These hold one, two and four fields. A wrong number leaves all three parts empty, so a
    // caller never gets a half-filled command.
    for (const wchar_t* bad : {L"", L"a\tb", L"a\tb\tc\td"}) {
        const Frm_Trace_Txt::Exp_Cmd e = Frm_Trace_Txt::Spl_Exp_Cmd(bad);
        EXPECT_TRUE(e.Fd1.empty() && e.Fd2.empty() && e.Cmd.empty()) << "not three fields";
    }
    EXPECT_EQ(Frm_Trace_Txt::Jon_Exp_Cmd({L" a ", L"b ", L" c"}), L"a\tb\tc");
    struct Case {
        const char* name;
        std::wstring cmd, f1, f2, file, want;
    };
    // Text put in for one placeholder is not searched for the next. With folder 1 as "C:\\a%2",
    // filling one placeholder after another over the whole text would turn its %2 into folder 2
    // and give "C:\\aC:\\b".
    const std::vector<Case> cases = {
        {"each placeholder", L"cmp \"%1\\%F\" \"%2\\%F\"", L" C:\\x ", L"C:\\y", L"A.bas",
         L"cmp \"C:\\x\\A.bas\" \"C:\\y\\A.bas\""},
        {"folder 1 holds %2", L"cmp %1 %2", L"C:\\a%2", L"C:\\b", L"", L"cmp C:\\a%2 C:\\b"},
        {"folder 2 holds %F", L"cmp %2 %F", L"", L"C:\\b%F", L"A.bas", L"cmp C:\\b%F A.bas"},
        {"lower case and lone % stay", L"x %f 100% %", L"", L"", L"A", L"x %f 100% %"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Frm_Trace_Txt::Fil_Exp_Cmd(c.cmd, c.f1, c.f2, c.file), c.want) << c.name;
    EXPECT_TRUE(Frm_Trace_Txt::Has_Quote(L"cmp \"%1\"", L"C:\\a\"b", L"", L""));
    // The command's own quotes do not count, and folder 1 with its quote is not used because only
    // %2 appears.
    EXPECT_FALSE(Frm_Trace_Txt::Has_Quote(L"cmp \"%2\"", L"C:\\a\"b", L"", L""))
        << "a value not used does not matter";
}

}  // namespace
