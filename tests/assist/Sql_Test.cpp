// The SQL a procedure builds, read from its string statements by the real analysis's records, and
// SQL lines turned back into statements.
#include "assist/Frm_SQLCp.h"
#include "tests/assist/Ast_Fixture.h"

namespace {

// Adds nothing to the shared fixture and only groups these tests. Open loads and analyses a
// module's code, and Sql gives the text built for a procedure, in view mode 0 unless a second
// argument says otherwise.
class Sql_Text : public qs::Ast_Fixture {};

// Mode 0 puts a neutral value where a variable stood, 0 outside apostrophes and nothing between
// them, and lists the names after "-->". Mode 1 writes the names in place and has no list, so the
// same line ends at 'strB'.
TEST_F(Sql_Text, The_Worked_Example_Gives_Its_Four_Lines_And_The_Names_In_View_Mode_1) {
    Open(qs::kMakeSql);
    EXPECT_EQ(Sql(L"MakeSQL"),
              L"    SELECT * FROM T \r\n"
              L"--- If lngA > 0 Then\r\n"
              L"        WHERE A = 0 AND B = '' --> lngA, strB\r\n"
              L"--- End If");
    const auto lines = vb::Split(Sql(L"MakeSQL", 1), L"\r\n");
    // Stops the test here when the count is wrong, since lines[2] would otherwise read past the
    // end.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], L"        WHERE A = lngA AND B = 'strB'");
}

// One procedure body and the text it must give. The body is followed directly by "End Sub", so it
// has to end with a line break. An empty want means that no SQL was found.
struct Case {
    const char* name;
    const wchar_t* body;  // the lines between "Sub P(...)" and "End Sub"
    const wchar_t* want;  // view mode 0
};

// Declarations above every case's procedure.
constexpr wchar_t kHead[] = L"Option Explicit\nPrivate strSQL As String, strWHERE As String, sSQL As String\n"
                            L"Private k As Long, ID As Long, x As Long, 区分 As Long\n";

TEST_F(Sql_Text, Statements_Blocks_And_Variables_Read_As_The_Cases_Say) {
    // Output keeps the indentation of the source. A block heading fills it with dashes and one
    // blank: If at column 4 gives "--- ", Case at column 8 gives "------- ", while the SQL under
    // them keeps its 8 or 12 blanks.
    const Case cases[] = {
        {"no target statement", L"    sSQL = \"SELECT 1\"\n    x = 2\n", L""},
        {"the empty literal builds nothing", L"    strSQL = \"\"\n", L""},
        {"a variable extension is a line of its own", L"    strSQL = strSQL & strWHERE\n", L"    0 --> strWHERE"},
        {"two blanks before = do not qualify", L"    strSQL  = \"SELECT 1\"\n", L""},
        {"a continued statement keeps its lines",
         L"    strSQL = \"SELECT A \" & _\n        \"FROM T \" & _\n        \"WHERE 1 = 1\"\n",
         L"    SELECT A  _\r\n        FROM T  _\r\n        WHERE 1 = 1"},
        {"blocks without SQL leave nothing",
         L"    If x > 0 Then\n        If x > 1 Then\n            x = 3\n        End If\n    End If\n    strSQL = \"A\"\n",
         L"    A"},
        {"an Else branch with SQL shows its If, Else and End If",
         L"    If x > 0 Then\n        x = 1\n    Else\n        strSQL = strSQL & \"B \"\n    End If\n",
         L"--- If x > 0 Then\r\n--- Else\r\n        B \r\n--- End If"},
        {"a Select Case shows the case that holds SQL",
         L"    Select Case k\n        Case 1\n            strSQL = strSQL & \"A \"\n        Case 2\n            x = 1\n"
         L"    End Select\n",
         L"--- Select Case k\r\n------- Case 1\r\n            A \r\n--- End Select"},
        {"a single-line If heads the next SQL",
         L"    If x = 0 Then x = 1\n    strSQL = \"A\"\n", L"--- If x = 0 Then x = 1\r\n    A"},
        {"a control value between apostrophes",
         L"    strSQL = strSQL & \"WHERE NAME = '\" & txtName.Value & \"'\"\n",
         L"    WHERE NAME = '' --> txtName.Value"},
        {"two occurrences give two entries", L"    strSQL = strSQL & \"WHERE \" & x & \" < \" & x & \" + 1\"\n",
         L"    WHERE 0 < 0 + 1 --> x, x"},
        {"a name inside a longer word is left alone",
         L"    strSQL = strSQL & \"WHERE ORDER_ID = \" & ID & \" AND ID_X = 1\"\n",
         L"    WHERE ORDER_ID = 0 AND ID_X = 1 --> ID"},
        {"a column named as a variable stays SQL", L"    strSQL = strSQL & \"WHERE 区分 = \" & 区分\n",
         L"    WHERE 区分 = 0 --> 区分"},
        {"a quoted variable named as its column", L"    strSQL = strSQL & \"WHERE ID = '\" & ID & \"'\"\n",
         L"    WHERE ID = '' --> ID"},
        {"a variable after a continuation",
         L"    strSQL = \"WHERE ID = \" & _\n        ID & \" AND x = 1\"\n",
         L"    WHERE ID =  _\r\n        0 AND x = 1 --> ID"},
        {"a doubled quote reads as one quote", L"    strSQL = strSQL & \"WHERE N = \"\"X\"\" \"\n",
         L"    WHERE N = \"X\" "},
        {"a trailing comment is not SQL", L"    strSQL = \"A\" ' the table\n", L"    A "},
        {"vbCrLf is dropped", L"    strSQL = \"A\" & vbCrLf & \"B\"\n", L"    AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one test, so the fixture is rebuilt by hand for each. The order matters:
        // the framework has already run SetUp before the first case and runs TearDown after the
        // last, so this pair keeps the calls balanced.
        TearDown();
        SetUp();
        // kHead declares strSQL, x, k, ID and the others at module level, and txtName comes in as
        // a parameter, so every case can use these names without declaring them.
        Open(std::wstring(kHead) + L"Sub P(txtName As Object)\n" + c.body + L"End Sub\n");
        EXPECT_EQ(Sql(L"P"), c.want);
    }
}

// A single-line If heads the SQL after it although it has no End If. 200 in a row therefore pile
// up 200 headings above one statement, without a nested block in the source.
TEST_F(Sql_Text, Many_Single_Line_Ifs_Do_Not_Fail_On_Depth) {
    std::wstring code = std::wstring(kHead) + L"Sub P()\n";
    // The loop writes x = 0 to x = 199. The text searched for below names the last of them, so the
    // two numbers change together.
    for (int i = 0; i < 200; ++i) code += L"    If x = " + std::to_wstring(i) + L" Then x = 0\n";
    code += L"    strSQL = \"A\"\nEnd Sub\n";
    Open(code);
    const std::wstring s = Sql(L"P");
    EXPECT_NE(s.find(L"--- If x = 199 Then x = 0\r\n    A"), std::wstring::npos) << "every level is kept";
}

// Both procedures extend the same module-level strSQL. Caller uses GetWhere in three ways:
// directly after "strSQL &" at two indentations, after a literal, and as a mere word inside a
// literal.
constexpr wchar_t kCallee[] = LR"(Option Explicit
Private strSQL As String, lngK As Long

Function GetWhere(v As Long) As String
    strSQL = strSQL & "WHERE K = " & lngK
End Function

Sub Caller(x As Long)
    strSQL = "SELECT * FROM T "
    strSQL = strSQL & GetWhere(x)
    If x > 0 Then
        strSQL = strSQL & GetWhere(x)
        strSQL = strSQL & "AND " & GetWhere(x)
    End If
    strSQL = strSQL & "GetWhere K "
End Sub
)";

// The splice marks take their dashes from the call's indentation: two before the mark at column 4,
// six at column 8. The spliced line keeps the four blanks of the callee's own statement, even
// inside the If. The call after "AND " is not spliced and counts as a variable: 0 in the SQL, its
// text in the list.
TEST_F(Sql_Text, A_Callee_That_Starts_A_Line_Is_Spliced_With_Its_Variables_Replaced) {
    Open(kCallee);
    EXPECT_EQ(Sql(L"Caller"),
              L"    SELECT * FROM T \r\n"
              L"--▼GetWhere(x)\r\n"
              L"    WHERE K = 0 --> lngK\r\n"
              L"--▲GetWhere(x)\r\n"
              L"--- If x > 0 Then\r\n"
              L"------▼GetWhere(x)\r\n"
              L"    WHERE K = 0 --> lngK\r\n"
              L"------▲GetWhere(x)\r\n"
              L"        AND 0 --> GetWhere(x)\r\n"
              L"--- End If\r\n"
              L"    GetWhere K ")
        << "a call that is not first on its line is noted as a name; its name inside a literal is SQL";
}

TEST_F(Sql_Text, A_Member_That_Cannot_Be_Found_Builds_Nothing) {
    Open(qs::kMakeSql);
    // Both look-ups must go through this one form object, because the test is about what the first
    // leaves behind in it.
    Frm_SQLCp& f = forms::Instance<Frm_SQLCp>();
    // Has to find SQL first. Without a result to leave over, the empty answer below would prove
    // nothing.
    ASSERT_FALSE(f.Get_Mem_Sql(L"Module1", L"MakeSQL").empty());
    EXPECT_EQ(f.Get_Mem_Sql(L"Module1", L"NoSuch"), L"") << "not the lines the previous look-up left";
}

TEST_F(Sql_Text, The_Declarations_Part_Builds_No_SQL) {
    Open(qs::kMakeSql);
    // "%Declare" takes the place of a procedure name and asks for the part above the first
    // procedure.
    EXPECT_EQ(Sql(L"%Declare"), L"");
}

// ---- SQL lines to statements ----

TEST(Sql_Cnv, Lines_Become_Statements_As_The_Cases_Say) {
    // Each literal begins and ends with a blank, so words of neighbouring lines cannot run
    // together once joined. A tilde marks an expression only when no letter stands before it and
    // no digit or half-width kana follows. The expression ends at a blank, apostrophe or bracket:
    // '~strName' becomes '" & strName & "'.
    struct C {
        const char* name;
        const wchar_t* line;
        const wchar_t* want;
    } cases[] = {
        {"the worked example", L"    WHERE ID = ~lngID AND NAME = '~strName'",
         L"\tstrSQL = strSQL & \" WHERE ID = \" & lngID & \" AND NAME = '\" & strName & \"' \""},
        {"indent 2", L"  SELECT A", L"\tstrSQL = strSQL & \" SELECT A \""},
        {"indent 4", L"    SELECT A", L"\tstrSQL = strSQL & \" SELECT A \""},
        {"indent 6 keeps two blanks", L"      FROM T", L"\tstrSQL = strSQL & \"  FROM T \""},
        {"the note goes", L"    WHERE A = 0 --> lngA", L"\tstrSQL = strSQL & \" WHERE A = 0 \""},
        {"a column-1 comment is skipped", L"-- header", L""},
        {"an indented comment is SQL", L"  -- note", L"\tstrSQL = strSQL & \" -- note \""},
        {"a blank line is skipped", L"     ", L""},
        {"a tilde before a digit goes", L"    A = ~1", L"\tstrSQL = strSQL & \" A = 1 \""},
        {"a tilde before half-width kana goes", L"    A = ~ｱ", L"\tstrSQL = strSQL & \" A = ｱ \""},
        {"a tilde after a letter goes", L"    x~y", L"\tstrSQL = strSQL & \" xy \""},
        {"a tilde before a two-byte character stays", L"    A = ~金額", L"\tstrSQL = strSQL & \" A = \" & 金額 "},
        {"two expressions", L"    (~a)+(~b)", L"\tstrSQL = strSQL & \" (\" & a & \")+(\" & b & \") \""},
        {"a marker at the end", L"    WHERE ID = ~lngID", L"\tstrSQL = strSQL & \" WHERE ID = \" & lngID "},
        {"quotes are doubled", L"    NAME = \"A\"", L"\tstrSQL = strSQL & \" NAME = \"\"A\"\" \""},
    };
    for (const auto& c : cases) EXPECT_EQ(Frm_SQLCp::Cnv_Sql_Cod(c.line, L"strSQL"), c.want) << c.name;
    // The second argument names the target on both sides of the assignment, not only strSQL.
    EXPECT_EQ(Frm_SQLCp::Cnv_Sql_Cod(L"    SELECT", L"strWHERE"), L"\tstrWHERE = strWHERE & \" SELECT \"");
}

// Conversion doubles each quote, so the four quotes in the second sample become eight in the
// statement and must come back as four. The third sample has an & inside the literal, which must
// not be taken for the operator joining two parts.
TEST(Sql_Cnv, A_Statement_Read_Back_Gives_Its_SQL_Quotes_Included) {
    Frm_SQLCp& f = forms::Instance<Frm_SQLCp>();
    for (const wchar_t* sql : {L"WHERE N = \"A\" AND M = 'B'", L"SELECT \"\"\"\" FROM T", L"  X & Y"}) {
        std::wstring sta = Frm_SQLCp::Cnv_Sql_Cod(std::wstring(L"    ") + sql, L"strSQL");
        // The conversion starts a statement with a tab. Four blanks replace it, the indentation
        // the procedure bodies above use.
        sta.replace(0, 1, L"    ");
        // Chk_Sql_Cod must take the statement first, as Rev_Sql_Cod works on its result. Both
        // sides are trimmed because the conversion adds blanks at the ends of the literal.
        EXPECT_EQ(vb::Trim(Frm_SQLCp::Rev_Sql_Cod(f.Chk_Sql_Cod(sta))), vb::Trim(sql)) << sta;
    }
    // This test has no fixture to clear up after it, so it releases the form it created itself.
    forms::Release_Instance(Frm_SQLCp::Form_Name);
}

}  // namespace
