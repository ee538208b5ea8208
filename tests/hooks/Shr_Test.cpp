// Shorthand rewriting: each family of short forms typed on a line and left with Enter or Down
// becomes its full statement; lines that are no short form stay as typed.
#include "runtime/Vb_State.h"
#include "tests/hooks/Typ_Fixture.h"

namespace {

// Types short forms into a small module, leaves the line with Enter or Down, and compares the line
// and the returned flag with what is expected. Type stores the line text and number in Mod_Hook,
// and the key step then works on the line that was left. Rewrite wraps this for the table test,
// while the later tests place the caret themselves to reach the last line, a split line and an
// unrecorded one.
class Shr_Test : public qh::Typ_Fixture {
protected:
    // Line 2 of a module whose line 2 is an indented empty line inside the context's member (or the
    // declarations section); the text is typed there and the line left with Enter.
    std::wstring Rewrite(const std::wstring& ctx, const std::wstring& typed, bool& result) {
        std::wstring code;
        if (ctx == L"sub") code = L"Sub A()\n    \nEnd Sub";
        else if (ctx == L"fn") code = L"Function Twice(x)\n    \nEnd Function";
        else if (ctx == L"get") code = L"Property Get Items() As Collection\n    \nEnd Property";
        else code = L"Option Explicit\n\nPrivate m As Long\n\nSub A()\nEnd Sub";
        p.Module(L"Module1", code);
        // Column 5 follows the four blanks of indentation inside a member; the empty line in the
        // declarations section only has column 1.
        Caret(L"Module1", 2, ctx == L"decl" ? 1 : 5);
        Type(typed);
        result = Enter();
        return Code()[1];
    }
};

// Fills s with blanks up to n characters, but adds at least one blank when s is already that long.
// "    Dim cnt" has 11 characters, so Pad to 23 adds 12 and As starts at column 24. Characters are
// counted, not screen width, so 顧客名 counts as three.
std::wstring Pad(const std::wstring& s, size_t n) { return s + std::wstring(n > s.size() ? n - s.size() : 1, L' '); }

struct Shr_Case {
    const char* name;
    const wchar_t* ctx;
    std::wstring typed;
    std::wstring line;  // line 2 afterwards
    // What the Enter step returns; the rows with false expect the line exactly as typed, after its
    // indentation.
    bool result;
};

TEST_F(Shr_Test, Each_Family_Rewrites_Its_Short_Form) {
    // An operator without an operand counts by 1, so i++ adds 1 while i-- 2 subtracts 2. A
    // constant needs two or three words, the third becoming its comment, so :A and :A 1 two words
    // stay. A double sign such as :: or @@ gives a Public line without indentation, even inside a
    // Sub. For == the context supplies the name, Twice or Items, with Set for the property that
    // returns an object.
    const Shr_Case cases[] = {
        {"increment", L"sub", L"i++", L"    i = i + 1", true},
        {"decrement_by_operand", L"sub", L"i-- 2", L"    i = i - 2", true},
        {"concatenation", L"sub", L"s && t", L"    s = s & t", true},
        {"two_operators_two_passes", L"sub", L"n++: m--", L"    n = n + 1 : m = m - 1", true},
        {"if_is_no_stop_word", L"sub", L"If ok Then cnt++", L"    If ok Then cnt = cnt + 1", true},
        {"quote_before_operator_refused", L"sub", L"s = \"a\" && t", L"    s = \"a\" && t", false},
        {"literal_operand", L"sub", L"s && \"ab\"", L"    s = s & \"ab\"", true},
        {"literal_operand_with_blank_refused", L"sub", L"s && \"a  b\"", L"    s && \"a  b\"", false},
        {"comment_keeps_its_gap", L"sub", L"x++  ' note", L"    x = x + 1  ' note", true},
        {"comment_without_gap_kept", L"sub", L"x++' note", L"    x = x + 1' note", true},
        {"line_label_dropped", L"decl", L"10: x++", L"x = x + 1", true},
        {"keyword_first_word_stops", L"sub", L"Dim i++", L"    Dim i++", false},
        {"local_constant", L"sub", L":MAX 10", L"    Const MAX = 10", true},
        {"private_constant_quoted", L"decl", L":NAME abc", L"Private Const NAME = \"abc\"", true},
        {"public_constant_with_comment", L"sub", L"::VER 3 version", Pad(L"Public Const VER = 3", 36) + L"' version", true},
        {"constant_of_one_word_not_rewritten", L"sub", L":A", L"    :A", false},
        {"constant_of_four_words_not_rewritten", L"sub", L":A 1 two words", L"    :A 1 two words", false},
        {"japanese_constant", L"sub", L":名前 山田", L"    Const 名前 = \"山田\"", true},
        {"japanese_public_constant", L"decl", L"::上限 100 最大件数", Pad(L"Public Const 上限 = 100", 36) + L"' 最大件数", true},
        {"local_variable", L"sub", L"@cnt l", Pad(L"    Dim cnt", 23) + L"As Long", true},
        {"private_variable", L"decl", L"@cnt l", Pad(L"Private cnt", 27) + L"As Long", true},
        {"public_variable", L"sub", L"@@flg b", Pad(L"Public flg", 27) + L"As Boolean", true},
        {"type_member", L"decl", L"[Name s", Pad(L"    Name", 23) + L"As String", true},
        {"type_word_as_written", L"sub", L"@ws Worksheet", Pad(L"    Dim ws", 23) + L"As Worksheet", true},
        {"letters_select_where_they_begin", L"sub", L"@x SD", Pad(L"    Dim x", 23) + L"As Single", true},
        {"variable_with_comment", L"sub", L"@n i count", Pad(Pad(L"    Dim n", 23) + L"As Integer", 48) + L"' count", true},
        {"long_name_gets_one_blank", L"sub", L"@aVeryLongVariableNameOf30Chars d",
         L"    Dim aVeryLongVariableNameOf30Chars As Date", true},
        {"japanese_variable", L"sub", L"@顧客名 s", Pad(L"    Dim 顧客名", 23) + L"As String", true},
        {"exit_sub", L"sub", L"-", L"    Exit Sub", true},
        {"exit_function", L"fn", L"-", L"    Exit Function", true},
        {"exit_in_declarations_does_nothing", L"decl", L"-", L"-", false},
        {"function_result", L"fn", L"== x * 2", L"    Twice = x * 2", true},
        {"function_result_keeps_literal_blanks", L"fn", L"== \"a  b\"", L"    Twice = \"a  b\"", true},
        {"object_property_result_set", L"get", L"== col", L"    Set Items = col", true},
        {"function_result_not_in_sub", L"sub", L"== x", L"    == x", false},
        {"trace_call", L"sub", L"/a b", L"Srv_Log_Out \"|\" & a & \"|\" & b", true},
        {"trace_call_keeps_literal", L"sub", L"/\"x  y\" z", L"Srv_Log_Out \"|\" & \"x  y\" & \"|\" & z", true},
        {"trace_extension", L"sub", L"Srv_Log_Out \"|\" & a //c d", L"Srv_Log_Out \"|\" & a  & \"|\" & c & \"|\" & d", true},
        {"plain_line_untouched", L"sub", L"x = 1", L"    x = 1", false},
    };
    for (const auto& c : cases) {
        // Each row needs a fresh project and cleared globals, since a line recorded for one row
        // would otherwise still be there for the next.
        vb::Reset_All_State();
        SetUp();
        p = qa::Prj_Bld();
        opened = false;
        bool r = false;
        EXPECT_EQ(Rewrite(c.ctx, c.typed, r), c.line) << c.name;
        EXPECT_EQ(r, c.result) << c.name;
    }
}

TEST_F(Shr_Test, Down_Rewrites_The_Line_Left_And_Not_The_Last_Line) {
    p.Module(L"Module1", L"Sub A()\n    \n    x = 1\nEnd Sub");
    Caret(L"Module1", 2, 5);
    Type(L"i++");
    EXPECT_TRUE(Down());
    EXPECT_EQ(Code()[1], L"    i = i + 1");
    // Down on the module's last line leaves the caret where it is: nothing is rewritten.
    pane->Set_Char_Selection({4, 1, 4, 1});
    vbe::Replace_Selection(*pane, L"j++ ");
    Record();
    EXPECT_FALSE(Down());
    EXPECT_EQ(Code()[3], L"j++ End Sub");
}

TEST_F(Shr_Test, Enter_Inside_A_Line_Rewrites_Only_The_Part_Left_Behind) {
    p.Module(L"Module1", L"Sub A()\n    \nEnd Sub");
    Caret(L"Module1", 2, 5);
    Type(L"total++ x");
    pane->Set_Char_Selection({2, 13, 2, 13});
    EXPECT_TRUE(Enter());
    EXPECT_EQ(Code(), qa::Code_Lines(L"Sub A()\n    total = total + 1\n    x\nEnd Sub"));
}

TEST_F(Shr_Test, A_Second_Enter_Rewrites_Nothing) {
    p.Module(L"Module1", L"Sub A()\n    \nEnd Sub");
    Caret(L"Module1", 2, 5);
    Type(L"i++");
    EXPECT_TRUE(Enter());
    vbe::Replace_Selection(*pane, L"k++");  // typed, but this Enter comes without a recorded line
    EXPECT_FALSE(Enter());
    EXPECT_EQ(Code()[2], L"    k++");
}

}  // namespace
