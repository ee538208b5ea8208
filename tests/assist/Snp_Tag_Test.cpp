// The placeholders of a snippet's code expanded at insertion: values, argument lines, the return value
// line, prompts and the clipboard part.
#include <gtest/gtest.h>

#include "assist/Frm_Snippet.h"
#include "runtime/Code_Page.h"

namespace {

// The caret in a Function with the parameters a, b and c.
Snp_Val Fn_Abc() {
    Snp_Val v;
    // Fixed date and time keep the expected texts constant.
    v.Dat = L"2026/12/15";
    v.Tim = L"09:05:07";
    v.UsrNm = L"山田";
    v.CmpNm = L"売上システム";
    v.CptNm = L"PC01";
    v.PrcNm = L"Calc";
    v.MdlNm = L"Module1";
    v.Args = {L"a", L"b", L"c"};
    // A callable rather than a string, so that the declaration line is fetched when it is needed
    // and not before.
    v.Bdy_Lin = [] { return std::wstring(L"Public Function Calc(a, b, c) As Long"); };
    return v;
}
// With no parameters, argument lines are dropped unless the placeholder carries a text to show
// instead. The return line depends on Bdy_Lin and not on the name: "Option Explicit" drops it,
// while the case that swaps in "Function F()" keeps it.
Snp_Val Decl() {
    Snp_Val v = Fn_Abc();
    v.PrcNm = L"(Declarations)";
    v.Args = {};
    v.Bdy_Lin = [] { return std::wstring(L"Option Explicit"); };
    return v;
}
// One parameter fills the first-argument placeholder but leaves nothing for the after-argument
// one, whose line therefore goes. A Sub has no return value, so that line goes too.
Snp_Val Sub_A() {
    Snp_Val v = Fn_Abc();
    v.PrcNm = L"Run";
    v.Args = {L"a"};
    v.Bdy_Lin = [] { return std::wstring(L"Sub Run(a)"); };
    return v;
}
// A property's Get returns a value, so the return line stays and loses just its placeholder. The
// name goes in with its accessor, "Foo(Get)".
Snp_Val Prp_Get() {
    Snp_Val v = Fn_Abc();
    v.PrcNm = L"Foo(Get)";
    v.Args = {};
    v.Bdy_Lin = [] { return std::wstring(L"Property Get Foo() As Long"); };
    return v;
}

}  // namespace

// Argument placeholders work on whole lines. The first line that holds one is expanded, and lines
// with the same text change with it, so in P, Q, P both P lines change and Q stays. An
// after-argument line is repeated for b and c together with its line break; on a last line without
// a break the copies join up, giving "b,c,".
TEST(Snp_Tag, The_Placeholders_Expand_In_Order) {
    const struct {
        const char* name;
        const wchar_t* code;
        Snp_Val v;
        // Paired by index: a prompt is the placeholder as it stands in the code, and the box at
        // the same index holds its text. A prompt past the last box takes the text after its
        // colon, or nothing, so three prompts with the single box "1" give "1 def ".
        std::vector<std::wstring> prompts, boxes;
        const wchar_t* ins;
        // The part after the split marker's line. A second marker ends it and the rest is dropped;
        // a marker without a line break after it does not split and stays in the inserted text.
        const wchar_t* clp;
    } cases[] = {
        {"no tags: unchanged", L"x = 1\r\ny = 2", Fn_Abc(), {}, {}, L"x = 1\r\ny = 2", L""},
        {"value tags", L"' <@GETDATE> <@GETTIME> <@USER NAME> <@COMPANY NAME> <@COMPUTER NAME> <@PROCEDURE NAME> <@MODULE NAME>",
         Fn_Abc(), {}, {}, L"' 2026/12/15 09:05:07 山田 売上システム PC01 Calc Module1", L""},
        {"a value tag in lower case stays", L"<@user name>", Fn_Abc(), {}, {}, L"<@user name>", L""},
        {"first argument, any case", L"Debug.Print <@first argument>\r\n", Fn_Abc(), {}, {}, L"Debug.Print a\r\n", L""},
        {"declarations part", L"' <@PROCEDURE NAME>\r\nA <@FIRST ARGUMENT>\r\nB <@AFTER ARGUMENT>\r\nC <@RETURN VALUE>\r\nD",
         Decl(), {}, {}, L"' (Declarations)\r\nD", L""},
        {"declarations part, なし shown", L"A <@FIRST ARGUMENT:なし>\r\n", Decl(), {}, {}, L"A なし\r\n", L""},
        {"declarations part, a module whose first line declares a Function", L"X = 1<@RETURN VALUE>\r\n",
         [] { Snp_Val v = Decl(); v.Bdy_Lin = [] { return std::wstring(L"Function F()"); }; return v; }(), {}, {},
         L"X = 1\r\n", L""},
        {"property get keeps the return line", L"<@PROCEDURE NAME>\r\n<@RETURN VALUE>Foo = 0\r\n", Prp_Get(), {}, {},
         L"Foo(Get)\r\nFoo = 0\r\n", L""},
        {"a sub drops the return line", L"a\r\n<@RETURN VALUE>R = 0\r\nb", Sub_A(), {}, {}, L"a\r\nb", L""},
        {"after argument: one line each", L"x\r\n  Check <@AFTER ARGUMENT>\r\ny", Fn_Abc(), {}, {},
         L"x\r\n  Check b\r\n  Check c\r\ny", L""},
        {"after argument with one parameter", L"x\r\n  Check <@AFTER ARGUMENT>\r\ny", Sub_A(), {}, {}, L"x\r\ny", L""},
        {"after argument on the last line runs together", L"x\r\n<@AFTER ARGUMENT>,", Fn_Abc(), {}, {},
         L"x\r\nb,c,", L""},
        {"only the first line of a line tag, with its twins", L"P <@FIRST ARGUMENT>\r\nQ <@FIRST ARGUMENT>\r\nP <@FIRST ARGUMENT>\r\n",
         Fn_Abc(), {}, {}, L"P a\r\nQ <@FIRST ARGUMENT>\r\nP a\r\n", L""},
        {"prompts trimmed", L"Dim <@?name:x> As <@?type>", Fn_Abc(), {L"<@?name:x>", L"<@?type>"}, {L"  n1 ", L"   "},
         L"Dim n1 As ", L""},
        {"a prompt past the boxes takes its default", L"<@?a> <@?k:def> <@?z>", Fn_Abc(), {L"<@?a>", L"<@?k:def>", L"<@?z>"},
         {L"1"}, L"1 def ", L""},
        {"split", L"ins\r\n<@SET CLIPBOARD>\r\nclip\r\n", Fn_Abc(), {}, {}, L"ins\r\n", L"clip\r\n"},
        {"split marker at the end stays", L"ins\r\n<@SET CLIPBOARD>", Fn_Abc(), {}, {}, L"ins\r\n<@SET CLIPBOARD>", L""},
        {"split marker first", L"<@SET CLIPBOARD>\r\nclip", Fn_Abc(), {}, {}, L"", L"clip"},
        {"two split markers", L"i\r\n<@SET CLIPBOARD>\r\nc\r\n<@SET CLIPBOARD>\r\nlost", Fn_Abc(), {}, {}, L"i\r\n", L"c\r\n"},
        {"placement tags stay", L"<@INSERT OUTSIDE><@COMMENT OUT>x", Fn_Abc(), {}, {}, L"<@INSERT OUTSIDE><@COMMENT OUT>x", L""},
        {"the clipboard's text goes in as it is",
         L"A <@CLIPBOARD TEXT>\r\nB <@?p>", [] { Snp_Val v = Fn_Abc(); v.Clp = L"<@FIRST ARGUMENT> <@?p> <@SET CLIPBOARD>\r\nz"; return v; }(),
         {L"<@?p>"}, {L"v"}, L"A <@FIRST ARGUMENT> <@?p> <@SET CLIPBOARD>\r\nz\r\nB v", L""},
        {"a box's text goes in as it is", L"<@?p>\r\n<@?q>", Fn_Abc(), {L"<@?p>", L"<@?q>"}, {L"<@?q>", L"<@SET CLIPBOARD>"},
         L"<@?q>\r\n<@SET CLIPBOARD>", L""},
        {"a private-use character in the code stays", L"\uE000<@USER NAME>\uE001", Fn_Abc(), {}, {}, L"\uE000山田\uE001", L""},
    };
    for (const auto& c : cases) {
        // Text that comes from the clipboard or a box is not expanded again: a box holding a
        // placeholder's own spelling must appear literally in the result.
        const Snp_Out o = Frm_Snippet::Rep_Snp_Tag(c.code, c.prompts, c.boxes, c.v);
        EXPECT_EQ(o.Ins, c.ins) << c.name;
        EXPECT_EQ(o.Clp, c.clp) << c.name;
    }
}

TEST(Snp_Tag, The_Declaration_Line_Is_Read_Only_For_A_Return_Line) {
    Snp_Val v = Fn_Abc();
    int reads = 0;
    // Counts the calls. The count runs on over both expansions, so 0 and then 1 means that the
    // second one alone asked, and asked once.
    v.Bdy_Lin = [&] { ++reads; return std::wstring(L"Function F()"); };
    Frm_Snippet::Rep_Snp_Tag(L"<@FIRST ARGUMENT>", {}, {}, v);
    EXPECT_EQ(reads, 0) << "the editor is not asked when no line needs it";
    Frm_Snippet::Rep_Snp_Tag(L"<@RETURN VALUE>", {}, {}, v);
    EXPECT_EQ(reads, 1);
}

// The break belongs to the line, so that taking a line out leaves no empty one behind: "a", a
// return line and "b" become "a\r\nb". The key is found in any letter case, a missing key gives an
// empty text, and a lone CR does not end a line.
TEST(Snp_Tag, The_Line_Of_A_Key_Holds_Its_Line_Break) {
    const struct {
        const wchar_t *text, *key, *want;
    } cases[] = {
        {L"a\r\nb KEY c\r\nd", L"KEY", L"b KEY c\r\n"},
        {L"KEY", L"key", L"KEY"},
        {L"a\r\nKEY", L"KEY", L"KEY"},
        {L"a\r\nb", L"KEY", L""},
        {L"x\ry KEY\r\nz", L"KEY", L"x\ry KEY\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Frm_Snippet::Get_Val_Lin(c.text, c.key), c.want) << vb::To_Utf8(c.text);
}
