// The line differences without the window: procedure headings of old code, blocks and their cut,
// attribution of changed lines, and the snapshot folder's names.
#include "codetools/Frm_Diff_Lin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/Com_Obj.h"
#include "platform/diff/DiffEngine.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Str.h"
#include "tests/support/Test_Env.h"

namespace {

class Dif_Lin : public qt::Test_Env {};

// Records as "procedure|block|row|line|kind|text|old|upd|del|indent" (module left out).
std::vector<std::wstring> Short(const std::vector<std::wstring>& recs) {
    // Fields 0 and 4, the module and the fixed "~~", are dropped; the rest keep their order. The
    // last four are the old text, the widths for updated and deleted lines, and the indentation.
    std::vector<std::wstring> out;
    for (const auto& r : recs) {
        auto f = vb::Split(r, L"\t");
        EXPECT_EQ(f.size(), 12u) << "a record has twelve fields";
        // The expectation above does not stop the loop, so a record of another length is skipped
        // before f[11] is read.
        if (f.size() != 12) continue;
        EXPECT_EQ(f[4], L"~~");
        out.push_back(f[1] + L"|" + f[2] + L"|" + f[3] + L"|" + f[5] + L"|" + f[6] + L"|" + f[7] + L"|" + f[8] + L"|" +
                      f[9] + L"|" + f[10] + L"|" + f[11]);
    }
    return out;
}

// A heading needs Sub, Function or Property as a whole word, a name and an opening parenthesis; a
// Property also needs Get, Let or Set, which becomes part of the name. Declare lines, comments and
// text inside a string give an empty name, as does Subtotal(1), which merely begins with the
// letters of Sub.
TEST_F(Dif_Lin, Headings_Of_Old_Code) {
    const std::vector<std::pair<std::wstring, std::wstring>> cases = {
        {L"Sub Main()", L"Main"},
        {L"  Public Function Calc(ByVal n As Long) As Long", L"Calc"},
        {L"Private Static Sub Cnt()", L"Cnt"},
        {L"Friend Property Get Value() As Long", L"Value(Get)"},
        {L"Public Property Let Value(ByVal v As Long)", L"Value(Let)"},
        {L"Property Set Obj(o As Object)", L"Obj(Set)"},
        {L"Private Declare Function GetTickCount Lib \"kernel32\" () As Long", L""},
        {L"Declare Sub Sleep Lib \"kernel32\" (ByVal ms As Long)", L""},
        {L"    MsgBox \" Sub Fake(\"", L""},
        {L"'Sub Commented()", L""},
        {L"End Sub", L""},
        {L"Sub NoParen", L""},
        {L"Property Value()", L""},
        {L"Subtotal(1)", L""},
    };
    for (const auto& [line, name] : cases)
        EXPECT_EQ(Frm_Diff_Lin::Prc_Hdr_Nam(line), name) << "line " << testing::PrintToString(line);
}

TEST_F(Dif_Lin, Deleted_Lines_By_The_Old_Scan_Changed_Lines_By_The_Current_Code) {
    const std::wstring old_txt =
        L"Option Explicit\r\n"                                             // 1
        L"Private Declare Function Tick Lib \"k\" () As Long\r\n"           // 2
        L"Dim gone As Long\r\n"                                            // 3
        L"Property Get Value() As Long\r\n"                                // 4
        L"    Value = 1\r\n"                                               // 5
        L"    MsgBox \" Sub Fake(\"\r\n"                                   // 6
        L"    Value = 2\r\n"                                               // 7
        L"End Property\r\n";                                               // 8
    // The current code's procedure of a line, as the code window names it.
    auto cur = [](long line) {
        return line < 3 ? std::wstring(Frm_Diff_Lin::Dcl_Prc) : std::wstring(L"Value(Get)");
    };
    // A row is kind, old line, old text, new line, new text; the side that does not exist is
    // empty.
    const std::vector<Frm_Diff_Lin::Eng_Row> rows = {
        {L"DEL", L"3", L"Dim gone As Long", L"", L""},
        {L"UPD", L"5", L"    Value = 1", L"4", L"      Value = 10"},
        {L"DEL", L"7", L"    Value = 2", L"", L""},
        {L"ADD", L"", L"", L"9", L"' new"},
        {L"", L"", L"", L"", L""},  // an empty kind is skipped
    };
    EXPECT_EQ(Short(Frm_Diff_Lin::Dif_Mdl_Rec(L"M", old_txt, rows, cur, 10)),
              (std::vector<std::wstring>{
                  L"%Declare|00001|0001|3|DEL|Dim gone As Long||0|16|9999",
                  L"Value(Get)|00002|0001|4|UPD|      Value = 10|    Value = 1|16|0|4",
                  L"Value(Get)|00003|0001|7|DEL|    Value = 2||0|13|9999",
                  L"Value(Get)|00004|0001|9|ADD|' new||0|0|9999",
              }))
        << "the Declare line and the string literal open no procedure";
}

// The first half tests the cut of a long block, the second the places where a new block begins.
// The old text may be empty, as no row is a deletion and each procedure comes from cur.
TEST_F(Dif_Lin, Blocks_Follow_Kind_Procedure_And_Adjacent_Lines_And_Are_Cut) {
    auto cur = [](long line) { return line <= 30 ? std::wstring(L"A") : std::wstring(L"B"); };
    std::vector<Frm_Diff_Lin::Eng_Row> rows;
    for (long n = 1; n <= 25; ++n) rows.push_back({L"ADD", L"", L"", std::to_wstring(n), L"x" + std::to_wstring(n)});
    auto cut10 = Short(Frm_Diff_Lin::Dif_Mdl_Rec(L"M", L"", rows, cur, 10));
    // An assertion, because the two checks after it index into the result. The omission row
    // continues the count as row 11 of the same block.
    ASSERT_EQ(cut10.size(), 11u) << "ten lines and the omission row";
    EXPECT_EQ(cut10[9], L"A|00001|0010|10|ADD|x10||0|0|9999");
    EXPECT_EQ(cut10[10], L"A|00001|0011|11|ADD|↓以下表示省略||0|0|9999");
    EXPECT_EQ(Short(Frm_Diff_Lin::Dif_Mdl_Rec(L"M", L"", rows, cur, 0)).size(), 25u) << "0 shows every line";

    // Kind, procedure or a gap start a new block; widths are CP932 bytes; indentation of old texts.
    const std::vector<Frm_Diff_Lin::Eng_Row> mixed = {
        {L"UPD", L"1", L"  a", L"29", L"合計"}, {L"UPD", L"2", L"    b", L"30", L"x"},
        {L"UPD", L"3", L"c", L"31", L"y"},      {L"ADD", L"", L"", L"32", L"z"},
        {L"ADD", L"", L"", L"34", L"w"},
    };
    EXPECT_EQ(Short(Frm_Diff_Lin::Dif_Mdl_Rec(L"M", L"", mixed, cur, 10)),
              (std::vector<std::wstring>{
                  L"A|00001|0001|29|UPD|合計|  a|4|0|2",
                  L"A|00001|0002|30|UPD|x|    b|4|0|2",
                  L"B|00002|0001|31|UPD|y|c|1|0|0",
                  L"B|00003|0001|32|ADD|z||0|0|9999",
                  L"B|00004|0001|34|ADD|w||0|0|9999",
              }));
}

TEST_F(Dif_Lin, Component_Result_Becomes_Records) {
    const std::wstring old_txt = L"Sub A()\r\n    x = 1\r\n    y = 2\r\nEnd Sub\r\n";
    const std::wstring new_txt = L"Sub A()\r\n    x = 3\r\nEnd Sub\r\n";
    auto eng = com::Create_Instance(diff::k_DiffEngine_Clsid).As<diff::DiffEngine>();
    const diff::Str_Grid r = eng->Get_Dif_Lin(old_txt, new_txt, true, 1, 1, 1, L"Dummy", L"Dummy");
    std::vector<Frm_Diff_Lin::Eng_Row> rows;
    // The grid's first index is the field, its second the row, and rows are read from 1.
    for (long i = 1; i <= r.UBound(2); ++i) rows.push_back({r(0, i), r(1, i), r(2, i), r(3, i), r(4, i)});
    EXPECT_EQ(Short(Frm_Diff_Lin::Dif_Mdl_Rec(
                  L"M", old_txt, rows, [](long) { return std::wstring(L"A"); }, 10)),
              (std::vector<std::wstring>{L"A|00001|0001|2|UPD|    x = 3|    x = 1|9|0|4",
                                         L"A|00002|0001|3|DEL|    y = 2||0|9|9999"}));
}

// A base that is itself a snapshot folder of the same book gets the new folder beside it, not
// inside. The suffix must be six digits, a hyphen and four digits: Book1-2612-0900 has four in
// front, so it counts as an ordinary folder, as does one of another book. A trailing backslash is
// not doubled.
TEST_F(Dif_Lin, Snapshot_Folder_Names) {
    struct Case {
        const wchar_t *base, *want;
    };
    const Case cases[] = {
        {L"D:\\work", L"D:\\work\\Book1-261212-2330"},
        {L"D:\\work\\", L"D:\\work\\Book1-261212-2330"},
        {L"D:\\work\\Book1-261201-0900", L"D:\\work\\Book1-261212-2330"},  // beside it
        {L"D:\\work\\Other-261201-0900", L"D:\\work\\Other-261201-0900\\Book1-261212-2330"},
        {L"D:\\work\\Book1-2612-0900", L"D:\\work\\Book1-2612-0900\\Book1-261212-2330"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Frm_Diff_Lin::New_Fdr_Prp(c.base, L"Book1", L"261212-2330"), c.want)
            << testing::PrintToString(std::wstring(c.base));
    EXPECT_FALSE(Frm_Diff_Lin::Chk_Fdr_Txt(L"C:\\")) << "a drive root cannot hold a snapshot";
    EXPECT_FALSE(Frm_Diff_Lin::Chk_Fdr_Txt(L"   "));
    // The blank in front does not disqualify a path, whereas blanks alone do.
    EXPECT_TRUE(Frm_Diff_Lin::Chk_Fdr_Txt(L" C:\\Snap "));
}

}  // namespace
