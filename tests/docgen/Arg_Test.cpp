// The procedure sheet's argument rows and callees, from declaration texts and reference texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docgen/Mod_Docgen.h"
#include "runtime/Vb_Str.h"
#include "tests/support/Test_Env.h"

namespace {

using V = std::vector<std::wstring>;

// Tabs between the six fields become bars: name, type, description, way of passing, optional mark,
// default. An empty field keeps its place, so "x|||参照||" is a name passed by reference with
// nothing else.
V Rows(const vb::Collection<std::wstring>& c) {
    V out;
    for (const std::wstring& s : c) out.push_back(vb::Replace(s, L"\t", L"|"));
    return out;
}

class Arg : public qt::Test_Env {};

TEST_F(Arg, Declarations_Give_Their_Rows_Return_Type_And_Descriptions) {
    // The declaration comes as its source lines, a continued one as several, and the preamble
    // already stripped of blanks. The flag decides whether a return type is read at all: a
    // Property Get declared As Long gives none. The return type keeps the blank after As, hence "
    // Long".
    struct Case {
        const char* name;
        V lines;
        std::wstring pre;
        bool function;
        V rows;
        std::wstring ret;
    };
    // An argument without ByVal counts as 参照, and ○ marks an optional one. Commas separate
    // arguments only outside quotes: the default "a,b" stays in one piece and t becomes the second
    // row.
    const Case cases[] = {
        {"no arguments", {L"Sub A()"}, L"", false, {}, L""},
        {"a function's return type", {L"Function F() As Long"}, L"", true, {}, L" Long"},
        {"a property has no return type here", {L"Property Get P() As Long"}, L"", false, {}, L""},
        {"by value", {L"Sub S(ByVal x As Long)"}, L"", false, {L"x|Long||値||"}, L""},
        {"a bare name", {L"Sub S(x)"}, L"", false, {L"x|||参照||"}, L""},
        {"a parameter array", {L"Sub S(ParamArray v() As Variant)"}, L"", false, {L"v()|Variant||参照||"}, L""},
        {"optional with default", {L"Sub S(Optional n As Integer = 5)"}, L"", false, {L"n|Integer||参照|○|5"}, L""},
        // The leading words only: a name that holds one stays whole.
        {"a name holding Optional", {L"Sub S(IsOptional As Boolean, ByValue As Long)"}, L"", false,
         {L"IsOptional|Boolean||参照||", L"ByValue|Long||参照||"}, L""},
        {"a default holding a comma", {L"Sub S(Optional s As String = \"a,b\", t)"}, L"", false,
         {L"s|String||参照|○|\"a,b\"", L"t|||参照||"}, L""},
        {"a bracket in a trailing comment", {L"Sub S(x As Long) ' see (1)"}, L"", false, {L"x|Long||参照||"}, L""},
        {"an array return type", {L"Function F(a() As Long) As Long()"}, L"", true, {L"a()|Long||参照||"}, L" Long()"},
        {"continued over two lines", {L"Sub S(x As Long, _", L"    y As Long)"}, L"", false,
         {L"x|Long||参照||", L"y|Long||参照||"}, L""},
        {"no brackets at all", {L"Sub S"}, L"", false, {}, L""},
        {"descriptions from the preamble", {L"Function F(x As Long) As Long"}, L"'x入力値\r\n'⇒合計", true,
         {L"x|Long|入力値|参照||"}, L" Long"},
        // A short name met inside a longer comment word first: the line that starts with it wins.
        {"a short name at a line start", {L"Sub S(i As Long)"}, L"'index番号\r\n'iカウンタ", false,
         {L"i|Long|カウンタ|参照||"}, L""},
    };
    for (const Case& c : cases) {
        // A new result for each case, so rows or a return type of the case before cannot show up
        // in this one.
        Mod_Docgen::Arg_Res r;
        Mod_Docgen::Prs_Arg_Inf(c.lines, c.pre, c.function, r);
        EXPECT_EQ(Rows(r.ArgCol), c.rows) << c.name;
        EXPECT_EQ(r.RetTyp, c.ret) << c.name;
    }
    // The table has no column for the return value's description, so its preamble case runs again
    // for the text after ⇒.
    Mod_Docgen::Arg_Res r;
    Mod_Docgen::Prs_Arg_Inf({L"Function F(x As Long) As Long"}, L"'x入力値\r\n'⇒合計", true, r);
    EXPECT_EQ(r.RetDsc, L"合計");
}

TEST_F(Arg, The_Preamble_Loses_Blanks_And_The_Left_Out_Characters_Up_To_The_First_Blank) {
    // The comment's quote and the CR LF stay, because the descriptions are looked up by line start
    // afterwards.
    EXPECT_EQ(Mod_Docgen::Cln_Pre_Txt(L"' x  入力値\r\n' ⇒ 合計", L"*=-/■"), L"'x入力値\r\n'⇒合計");
    EXPECT_EQ(Mod_Docgen::Cln_Pre_Txt(L"'* x - 入力値", L"*=-/■"), L"'x入力値");
    // Here the set is "* -": the star before the blank is removed, the hyphen after it is not.
    EXPECT_EQ(Mod_Docgen::Cln_Pre_Txt(L"'* x - 入力値", L"* -"), L"'x-入力値") << "the blank ends the set";
    EXPECT_EQ(Mod_Docgen::Cln_Pre_Txt(L"'　ｘ　値", L""), L"'ｘ値")
        << "blanks compared as text: the ideographic one too";
}

TEST_F(Arg, Callees_Come_Once_Each_In_Their_First_Order_And_Only_Of_The_Procedure_Itself) {
    // Each entry names the caller between % and #, and the callee between # and the bar.
    const std::wstring text = L"%M.Init#N.A|00003 N%M.InitAll#N.B|00004 N%M.Init#n.c|00005 N"
                              L"%M.Init#N.A|00009 Y%m.init#N.D|00010 N";
    // Callers compare without regard to case, so %m.init adds N.D. The second N.A is dropped as a
    // repeat, and InitAll is not taken for Init although it begins with it. The callees keep their
    // own spelling, as n.c shows.
    EXPECT_EQ(Rows(Mod_Docgen::Prs_Ref_Inf(text, L"M", L"Init")), (V{L"N.A", L"n.c", L"N.D"}));
    EXPECT_EQ(Rows(Mod_Docgen::Prs_Ref_Inf(text, L"M", L"InitAll")), (V{L"N.B"}));
    EXPECT_TRUE(Rows(Mod_Docgen::Prs_Ref_Inf(L"", L"M", L"Init")).empty());
}

}  // namespace
