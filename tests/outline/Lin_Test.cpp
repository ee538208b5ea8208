// The outline lines as data: the number column in its three modes, the nesting guides on code and
// blank lines, the blank-run filter, the header lines and a statement of three physical lines.
#include <gtest/gtest.h>

#include "tests/outline/Otl_Env.h"

namespace {

using otl::Ctl_Viw_Inf;
using otl::Otl_Lin;

// Lines 1 and 2 are the declarations and a blank; the procedure N_Hd starts at line 2 (rel 1).
const wchar_t* const Lin_Code = LR"(Option Explicit

' 見出し
'''
'####
'
' 説明の行
Sub N_Hd(a As Long, _
         b As Long)
        If a Then
            x = 1

            y = 2 + _
                3 + _
                4
        End If
End Sub

Sub N_Bl()

    x = 1


    y = 2
End Sub
)";

// Fixture on module N, which holds two procedures: N_Hd has a comment block, a continued header,
// one If and a three-line statement; N_Bl has blank lines only at its outermost level.
class Lin : public otl::Otl_Env {
protected:
    void SetUp() override {
        Otl_Env::SetUp();
        Tbl_Set();
        Mod_SysInf::SysInfA.DspSt = 3;
        Start(p.Module(L"N", Lin_Code));
        Open(p, L"N", 1);
    }
    static std::wstring Rec(const Otl_Lin& o) { return o.text + L"\t" + o.line + L"\t" + o.stm; }
    qa::Prj_Bld p;
};

TEST_F(Lin, Records_Carry_The_Number_Column_Guides_And_Both_Line_Fields) {
    auto& A = Mod_SysInf::SysInfA;
    A.DspLN = 1;
    Show(L"N", L"N_Hd");
    std::vector<std::wstring> got;
    for (const Otl_Lin& o : Lines()) got.push_back(Rec(o));
    const std::vector<std::wstring> want = {
        L"      |' 見出し\t00002\t00000",
        L"      |' 説明の行\t00006\t00000",
        L"      |Sub N_Hd(a As Long, _\t00007\t00000",
        L"      |         b As Long)\t00008\t00000",
        L"     9|    |   If a Then\t00009\t00009",
        L"    10|    |       x = 1\t00010\t00010",
        L"    11|    |\t00011\t00011",
        L"    12|    |       y = 2 + _\t00012\t00012",
        L"    13|    |           3 + _\t00013\t00012",
        L"    14|    |           4\t00014\t00012",
        L"    15|    |   End If\t00015\t00015",
        L"    16|End Sub\t00016\t00016",
    };
    EXPECT_EQ(got, want) << "the comment block above the header without its blank, one-character, apostrophe-only "
                            "and number-sign lines; the declaration's two lines; a blank line at depth 1 takes "
                            "its guide";

    A.DspLN = 0;
    Show(L"N", L"N_Hd");
    // Index 4 is the If, after two comment lines and two header lines.
    EXPECT_EQ(Lines().at(4).text, L"    10|    |   If a Then") << "mode 0: the module line (start line 2 + 9 - 1)";
    EXPECT_EQ(Lines().at(0).text, L"      |' 見出し");
    A.DspLN = 2;
    Show(L"N", L"N_Hd");
    // Only the text changes with the mode: the seven-character column gives way to one space,
    // while both number fields stay as they were in mode 1.
    EXPECT_EQ(Rec(Lines().at(4)), L"     |   If a Then\t00009\t00009") << "mode 2: no number column";
    EXPECT_EQ(Lines().at(0).text, L" ' 見出し");
}

// N_Bl has three blank lines: one below the header and two together between the assignments.
TEST_F(Lin, A_Run_Of_Blank_Statements_Shrinks_To_One_Or_Goes_By_The_Blank_Option) {
    struct Case {
        int box;
        size_t blanks;
    } cases[] = {{1, 2}, {0, 0}};
    for (const Case& c : cases) {
        Show(L"N", L"N_Bl");
        Win().Ctl<forms::CheckBox>(L"FCk_SLnOS").Value(c.box);
        // The option is set after Show, so a further display run is needed before the lines are
        // counted.
        Win().Dsp_Start_Proc(1);
        size_t blanks = 0;
        // A line counts as blank only if its text is nothing but spaces; a number column or a
        // guide bar in it would make the count miss it.
        for (const Otl_Lin& o : Lines()) blanks += vb::Trim(o.text).empty();
        EXPECT_EQ(blanks, c.blanks) << "blank option " << c.box << ": one after the header, one for the run of two";
    }
}

TEST_F(Lin, The_Rich_Text_Holds_The_Lines_After_One_Empty_Line) {
    Show(L"N", L"N_Hd");
    const std::wstring& t = Win().Viw_Box(Ctl_Viw_Inf.Cur).Text();
    EXPECT_TRUE(t.starts_with(L"\r\n ' 見出し\r\n")) << vb::To_Utf8(t.substr(0, 40));
    EXPECT_FALSE(Ctl_Viw_Inf.Now().RTx.empty()) << "the view keeps its rich text for the copy";
    EXPECT_EQ(Win().Viw_Box(Ctl_Viw_Inf.Cur).Redraws(), 1) << "redrawing off during the rebuild, then on once";
    EXPECT_TRUE(Win().Viw_Box(Ctl_Viw_Inf.Cur).Redraw());
}

}  // namespace
