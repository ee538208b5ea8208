// Colouring of the SQL view and of the snippet preview, read back from the box character by character.
#include "assist/Frm_SQLCp.h"
#include "assist/Mod_Ast_KWd.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "platform/forms/Rich_Text_Box.h"
#include "tests/assist/Ast_Fixture.h"
#include "toolwin/Mod_Form_RTx.h"

namespace {

// The five values differ from one another, so a failed check shows which setting painted the
// character.
constexpr forms::Color kTxt = 0x111111, kKwd = 0x0000AA, kCmt = 0x00AA00, kVar = 0xAA0000, kRef = 0xAAAA00;

struct Look {
    forms::Color c;
    bool b, i, u;
};

class Sql_Clr : public qs::Ast_Fixture {
protected:
    void SetUp() override {
        // The base set-up comes first because it resets the state, and the settings below have to
        // survive into the test.
        qs::Ast_Fixture::SetUp();
        auto& A = Mod_SysInf::SysInfA;
        A.ClrTxt = kTxt;
        A.ClrKwd = kKwd;
        A.BldKwd = 1;
        A.ItlKwd = 0;
        A.ClrCmt = kCmt;
        A.BldCmt = 1;
        A.ItlCmt = 1;
        A.SrcClr = kVar;
        // The flags stand in another order than in Look: {1, 0, 1} here is expected as bold 0,
        // italic 1, underline 1.
        A.SrcBd = {1, 0, 1};  // underline, bold, italic
        A.RefClr = kRef;
        A.RefBd = {1, 1, 0};
        // The spelling matters: "Mod" is listed, so "Mod" is coloured in the SQL view while "mod"
        // stays plain.
        for (const wchar_t* k : {L"If", L"Then", L"Mod", L"Dim", L"As", L"Long"}) Mod_Main::MMn_KWdDic[1].Add(k, k);
    }
    // The look of the character at `col` (0-based) of line `line` (0-based) of the box.
    static Look At(const forms::RichTextBox& box, size_t line, size_t col) {
        const std::wstring& t = box.Text();
        size_t at = 0;
        for (size_t i = 0; i < line; ++i) at = t.find(L"\r\n", at) + 2;
        const forms::Char_Fmt f = box.Char_At(static_cast<long>(at + col));
        return {f.Color_, f.Bold, f.Italic, f.Underline};
    }
    // The four parts are checked separately and without stopping, so one call reports every part
    // that differs.
    static void Expect(const forms::RichTextBox& box, size_t line, size_t col, Look want, const char* what) {
        const Look got = At(box, line, col);
        EXPECT_EQ(got.c, want.c) << what;
        EXPECT_EQ(got.b, want.b) << what << " bold";
        EXPECT_EQ(got.i, want.i) << what << " italic";
        EXPECT_EQ(got.u, want.u) << what << " underline";
    }
};

// P gives the SQL text and GetWhere is its callee, used once as a piece of the SQL and once in a
// condition. The literals hold a lower-case keyword, the target's own name, both spellings of Mod
// and a double dash, which are the cases the colours must tell apart.
constexpr wchar_t kCode[] = LR"(Option Explicit
Private strSQL As String, lngK As Long

Function GetWhere(v As Long) As String
    strSQL = strSQL & "where K = " & lngK
End Function

Sub P(lngA As Long)
    strSQL = "select strSQL, A Mod 2, B mod 3 from T "
    strSQL = strSQL & GetWhere(lngA)
    If lngA > 0 And GetWhere(lngA) <> "" Then
        strSQL = strSQL & "AND A = " & lngA & " -- x"
    End If
End Sub
)";

TEST_F(Sql_Clr, The_SQL_View_Colours_Keywords_Callees_Variables_Headers_And_The_Note) {
    Open(kCode);
    bk->Code(L"Module1")->CodePane()->Show();
    bk->Code(L"Module1")->CodePane()->Set_Char_Selection({9, 5, 9, 5});
    Frm_SQLCp& f = forms::Instance<Frm_SQLCp>();
    f.Show(forms::vbModeless);
    forms::RichTextBox& box = *f.FRt_SQLCd;
    const std::vector<std::wstring> l0 = vb::Split(box.Text(), L"\r\n");
    ASSERT_GE(l0.size(), 8u) << box.Text();
    ASSERT_EQ(l0[5], L"        AND A = 0 -- x --> lngA");
    // The note has the variable colour but is bold and italic without underline. Header lines take
    // the comment colour without its bold and italic, and marker lines the callee colour without
    // its bold and underline.
    const Look txt{kTxt, 0, 0, 0}, kwd{kKwd, 1, 0, 0}, var{kVar, 0, 1, 1}, note{kVar, 1, 1, 0}, cmt{kCmt, 0, 0, 0},
               mrk{kRef, 0, 0, 0}, ref{kRef, 1, 0, 1};
    // The line holds two double dashes: the one at 18 comes from the literal, the one at 23 opens
    // the note that names the variable behind the 0.
    Expect(box, 5, 18, txt, "a \"--\" before the note keeps the text colour");
    Expect(box, 5, 23, note, "the note from its \"--\"");
    Expect(box, 5, 28, note, "the noted name");
    // The click rewrites the text with variable names in place of values, so the lines are split
    // again and the columns counted anew.
    f.FMn_RevVC_Click(1);
    const std::vector<std::wstring> l = vb::Split(box.Text(), L"\r\n");
    ASSERT_EQ(l[0], L"    select strSQL, A Mod 2, B mod 3 from T ");
    Expect(box, 0, 4, kwd, "lower-case SQL keyword");
    // strSQL is a declared variable too, but as the variable that collects the SQL it keeps the
    // text colour.
    Expect(box, 0, 11, txt, "a target variable is never a variable");
    Expect(box, 0, 21, kwd, "VBA keyword as listed");
    Expect(box, 0, 30, txt, "VBA keyword in another case");
    Expect(box, 0, 36, kwd, "from");
    ASSERT_EQ(l[1], L"--▼GetWhere(lngA)");
    Expect(box, 1, 0, mrk, "marker line");
    Expect(box, 1, 3, mrk, "the call in a marker line");
    Expect(box, 1, 12, mrk, "a variable in a marker line");
    ASSERT_EQ(l[2], L"    where K = lngK");
    Expect(box, 2, 14, var, "variable of the callee");
    ASSERT_EQ(l[4], L"--- If lngA > 0 And GetWhere(lngA) <> \"\" Then");
    Expect(box, 4, 4, cmt, "header line: no keyword");
    Expect(box, 4, 7, cmt, "header line: no variable");
    Expect(box, 4, 20, ref, "a callee in a header line");
    ASSERT_EQ(l[5], L"        AND A = lngA -- x");
    Expect(box, 5, 8, kwd, "AND");
    Expect(box, 5, 16, var, "variable in view mode 1");
    // The same literal double dash was plain at column 18 before the click; with no note behind
    // it, it now gets the note's look.
    Expect(box, 5, 21, note, "a trailing \"--\" part");
}

TEST_F(Sql_Clr, The_Snippet_Preview_Colours_Comments_Marks_Keywords_And_Placeholders) {
    Open(kCode);
    Frm_SQLCp& f = forms::Instance<Frm_SQLCp>();
    forms::Load(f);
    forms::RichTextBox& box = *f.FRt_SQLCd;
    box.Text(L"Dim a As Long ' note\r\n※ 説明 ' c\r\n★ mark\r\nx = <@SELECT> + <@IN\r\n    ' Dim <@X>\r\n");
    Mod_Form::Int_RTx_Inf();
    Assist::Set_KWd_Snp(box);
    // Comments are expected without bold and italic although BldCmt and ItlCmt are 1, whereas
    // keywords keep the bold of BldKwd.
    const Look txt{kTxt, 0, 0, 0}, kwd{kKwd, 1, 0, 0}, cmt{kCmt, 0, 0, 0}, red{0x0000FF, 0, 0, 0},
               tag{0xC08000, 0, 0, 0};
    Expect(box, 0, 0, kwd, "Dim");
    Expect(box, 0, 4, txt, "a");
    Expect(box, 0, 15, cmt, "comment after code");
    Expect(box, 1, 0, red, "description line");
    Expect(box, 1, 4, red, "description line up to its comment");
    Expect(box, 1, 6, cmt, "the description's comment");
    Expect(box, 2, 3, red, "mark line");
    Expect(box, 3, 6, tag, "a placeholder over a keyword");
    Expect(box, 3, 12, tag, "its closing bracket");
    Expect(box, 3, 14, txt, "between placeholders");
    Expect(box, 3, 19, tag, "an unclosed placeholder runs to the end");
    Expect(box, 4, 6, cmt, "a comment line keeps its keywords in the comment colour");
    // Colouring must leave the selection at the start of the text.
    EXPECT_EQ(box.SelStart(), 0);
    box.Text(L"");
    Mod_Form::Int_RTx_Inf();
    Assist::Set_KWd_Snp(box);
    EXPECT_EQ(box.Text(), L"\r\n") << "an empty box: one empty line";
}

TEST(Sql_Kwd, The_SQL_Keyword_List_Is_Exactly_As_Given) {
    // The length is in characters, so a word added or dropped fails here even if no sample below
    // names it. The samples show that case is ignored and that part of a word, such as "INNE", is
    // no match.
    EXPECT_EQ(std::wcslen(Assist::Sql_KWd_Lst), 229u);
    for (const wchar_t* w : {L"inner", L"UPDATE", L"Else", L"all"}) EXPECT_TRUE(Assist::Is_Sql_Kwd(w)) << w;
    for (const wchar_t* w : {L"", L"TOP", L"INNE", L"SELECTED"}) EXPECT_FALSE(Assist::Is_Sql_Kwd(w)) << w;
}

}  // namespace
