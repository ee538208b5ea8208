// Block-end completion after Enter: which statements open a block, when a block counts as closed,
// where the caret lands, and that a failed completion leaves no half-written block behind.
#include "core/Mod_Main_Sta.h"
#include "platform/vbe/Vbe_Sim.h"
#include "runtime/Vb_State.h"
#include "tests/hooks/Typ_Fixture.h"

namespace {

using V = std::vector<std::wstring>;

// Every test places the caret behind an opener, presses Enter, then compares the whole module
// text, so a line added twice or lost fails as surely as a missing end line. Lines and columns
// count from 1 here, while the vector that Code() gives counts from 0.
class Blk_Test : public qh::Typ_Fixture {
protected:
    // The module's code with the caret at the end of the given line, then Enter.
    bool Enter_After(const std::wstring& code, long line) {
        // The line's length is read back from the module, so a case needs to give only a line
        // number. The caret goes one past the last character: a 13-character line gives column 14,
        // with both ends equal so that Enter replaces nothing.
        p.Module(L"Module1", code);
        Caret(L"Module1", line);
        const long len = static_cast<long>(p.Code(L"Module1")->Line(line).size());
        pane->Set_Char_Selection({line, len + 1, line, len + 1});
        return Enter();
    }
    // Both ends of the selection are written into the same two variables, so the result is a caret
    // position only while nothing is selected.
    std::pair<long, long> Caret_Pos() const {
        long l = 0, c = 0;
        pane->GetSelection(l, c, l, c);
        return {l, c};
    }
};

struct Blk_Case {
    const char* name;
    const wchar_t* code;
    long line;  // Enter at the end of this line
    // What Enter must return: true also when the end line already stood below and only the new
    // line was indented.
    bool result;
    const wchar_t* after;
};

// Expected indentation is the opener's own plus four: an If at four blanks gets a line of eight
// and an End If at four. A continued condition counts from its first line, so the result is eight
// blanks again, not twelve. ElseIf below counts as the block's end, but Case does not, so Select
// gets a second End Select above it.
const Blk_Case Blk_Cases[] = {
    {"if_then_gets_end_if", L"Sub A()\n    If x > 0 Then\nEnd Sub", 2, true,
     L"Sub A()\n    If x > 0 Then\n        \n    End If\nEnd Sub"},
    {"end_if_already_below", L"Sub A()\n    If x Then\n    End If\nEnd Sub", 2, true,
     L"Sub A()\n    If x Then\n        \n    End If\nEnd Sub"},
    {"single_line_if_opens_nothing", L"Sub A()\n    If x Then y = 1\nEnd Sub", 2, false,
     L"Sub A()\n    If x Then y = 1\n    \nEnd Sub"},
    {"for_each_gets_next", L"Sub A()\nFor Each c In col\nEnd Sub", 2, true, L"Sub A()\nFor Each c In col\n    \nNext\nEnd Sub"},
    {"do_while_gets_loop", L"Sub A()\n  Do While x\nEnd Sub", 2, true, L"Sub A()\n  Do While x\n      \n  Loop\nEnd Sub"},
    {"select_gets_end_select", L"Sub A()\nSelect Case k\nEnd Sub", 2, true,
     L"Sub A()\nSelect Case k\n    \nEnd Select\nEnd Sub"},
    {"with_gets_end_with", L"Sub A()\nWith ws\nEnd Sub", 2, true, L"Sub A()\nWith ws\n    \nEnd With\nEnd Sub"},
    {"while_gets_wend", L"Sub A()\nWhile x\nEnd Sub", 2, true, L"Sub A()\nWhile x\n    \nWend\nEnd Sub"},
    {"hash_if_gets_hash_end_if", L"Sub A()\n#If VBA7 Then\nEnd Sub", 2, true,
     L"Sub A()\n#If VBA7 Then\n    \n#End If\nEnd Sub"},
    {"continued_condition_takes_first_line_indent", L"Sub A()\n    If a And _\n        b Then\nEnd Sub", 3, true,
     L"Sub A()\n    If a And _\n        b Then\n        \n    End If\nEnd Sub"},
    {"trailing_comment_ignored", L"Sub A()\nIf x Then ' why\nEnd Sub", 2, true,
     L"Sub A()\nIf x Then ' why\n    \nEnd If\nEnd Sub"},
    {"elseif_below_closes", L"Sub A()\nIf x Then\nElseIf y Then\nEnd If\nEnd Sub", 2, true,
     L"Sub A()\nIf x Then\n    \nElseIf y Then\nEnd If\nEnd Sub"},
    {"case_line_below_is_no_end", L"Sub A()\nSelect Case k\nCase 1\nEnd Select\nEnd Sub", 2, true,
     L"Sub A()\nSelect Case k\n    \nEnd Select\nCase 1\nEnd Select\nEnd Sub"},
    {"label_at_column_one_ends_scan", L"Sub A()\n    For i = 1 To 3\nRetry:\n    Next\nEnd Sub", 2, true,
     L"Sub A()\n    For i = 1 To 3\n        \n    Next\nRetry:\n    Next\nEnd Sub"},
    {"line_number_first_opens_nothing", L"Sub A()\n10 If x Then\nEnd Sub", 2, false, L"Sub A()\n10 If x Then\n\nEnd Sub"},
    {"continued_line_waits", L"Sub A()\nIf a And _\nEnd Sub", 2, false, L"Sub A()\nIf a And _\n\nEnd Sub"},
};

TEST_F(Blk_Test, Each_Block_Kind_Is_Completed_Only_When_Still_Open) {
    for (const auto& c : Blk_Cases) {
        // All cases share one test body, so state, settings and project are made anew for each;
        // otherwise a module or setting of the case before would still be there.
        vb::Reset_All_State();
        Mod_SysInf::Int_SysInf(0);
        p = qa::Prj_Bld();
        opened = false;
        const bool r = Enter_After(c.code, c.line);
        EXPECT_EQ(r, c.result) << c.name;
        EXPECT_EQ(Code(), qa::Code_Lines(c.after)) << c.name;
    }
}

// The comparison is case-sensitive. The editor shows every line it has read with its keywords in
// their case, so a lower-case opener is one a program wrote through the object model and the editor
// has not read yet.
TEST_F(Blk_Test, A_Lower_Case_Opener_Opens_Nothing) {
    p.Module(L"Module1", L"Sub A()\nx = 1\nEnd Sub");
    p.Code(L"Module1")->ReplaceLine(2, L"if x then");
    Caret(L"Module1", 2);
    // The replaced line has nine characters, so column 10 is its end.
    pane->Set_Char_Selection({2, 10, 2, 10});
    EXPECT_FALSE(Enter());
    EXPECT_EQ(Code(), qa::Code_Lines(L"Sub A()\nif x then\n\nEnd Sub"));
}

TEST_F(Blk_Test, Caret_Stands_One_Indent_Step_Deeper_On_The_New_Line) {
    ASSERT_TRUE(Enter_After(L"Sub A()\n    If x Then\nEnd Sub", 2));
    // Four blanks of the opener and a step of four put the caret behind eight blanks, at column 9.
    EXPECT_EQ(Caret_Pos(), std::make_pair(3L, 9L));
}

TEST_F(Blk_Test, Indent_Width_Moves_The_Caret_But_The_Line_Keeps_Four_Blanks) {
    Mod_SysInf::SysInfA.IdtCn = 2;
    ASSERT_TRUE(Enter_After(L"Sub A()\n    If x Then\nEnd Sub", 2));
    EXPECT_EQ(Code()[2], L"        ");
    // Four blanks and a step of two give column 7, inside the line's eight blanks.
    EXPECT_EQ(Caret_Pos(), std::make_pair(3L, 7L));
}

TEST_F(Blk_Test, A_Second_Enter_On_The_Opener_Adds_No_Second_End) {
    ASSERT_TRUE(Enter_After(L"Sub A()\n    If x Then\nEnd Sub", 2));
    Type(L"y = 1");
    // Back to the end of the opener; the End If is now two lines below it, past the typed line,
    // and must still be found.
    pane->Set_Char_Selection({2, 14, 2, 14});
    EXPECT_TRUE(Enter());
    EXPECT_EQ(Code(), qa::Code_Lines(L"Sub A()\n    If x Then\n        \n        y = 1\n    End If\nEnd Sub"));
}

TEST_F(Blk_Test, A_Failed_Completion_Takes_Its_End_Line_Out_Again) {
    win32::sim::Answer_Message_Box(win32::IDOK);
    p.Module(L"Module1", L"Sub A()\n    If x Then\nEnd Sub");
    Caret(L"Module1", 2, 14);
    // The key and the completion run as separate steps so that the failure can be set between
    // them, where it counts only the completion's edits.
    vbe::Press_Key(*pane, vbe::Edit_Key::Enter);
    vbe::sim::Fail_Edit_After(1);  // the end line goes in, the new line's indentation fails
    EXPECT_TRUE(Mod_Hook::Add_End_Wrd());
    EXPECT_EQ(Code(), qa::Code_Lines(L"Sub A()\n    If x Then\n    \nEnd Sub"));
    ASSERT_EQ(win32::sim::Shown_Boxes().size(), 1u) << "the failure is reported";
    EXPECT_NE(Mod_Main::MMn_ErrInf.Place.find(L"Add_End_Wrd"), std::wstring::npos);
}

}  // namespace
