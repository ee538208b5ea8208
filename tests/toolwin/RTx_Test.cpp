// The rich-text builder and the line colourers: what they write reads back through the rich-text box
// as the expected characters, colours and attributes.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Mod_Main_Sta.h"
#include "platform/forms/Globals.h"
#include "platform/win32/Win_Gdi.h"
#include "tests/toolwin/Tw_Fixture.h"
#include "toolwin/Mod_Form_KWd.h"
#include "toolwin/Mod_Form_RTx.h"

using namespace Mod_Form;

namespace {

// Builds rich-text documents through the shared RTx_Inf and checks them as raw RTF and as a
// rich-text box reads them. A document begins with Int_RTx_Inf, which resets the text, the
// character count and the colour table; text runs, pictures and coloured lines are then appended,
// and Add_RTx_Hed wraps the result in its header. Show_Doc or Put_RTx_Doc passes it to the box,
// where tests look at single characters by position. Expected colours come from the settings in
// SysInfA, so the checks follow those settings rather than fixed values.
class RTx : public tw::Tw_Test {
protected:
    // The finished document, read back by the form's rich-text box.
    forms::RichTextBox& Show_Doc() {
        // The text has to be in Buf before Add_RTx_Hed runs, because the header and the closing
        // brace are put around what Buf holds.
        RTx_Inf.Buf = Get_RTx_Txt();
        Add_RTx_Hed();
        auto& f = forms::Instance<tw::Frm_View>();
        f.Show();
        f.FRt_Result->TextRTF(RTx_Inf.Buf);
        return *f.FRt_Result;
    }
    const Mod_SysInf::Sys_Inf_A& A = Mod_SysInf::SysInfA;
};

uint32_t Txt_Clr() { return win32::GetSysColor(0x12); }

TEST_F(RTx, Runs_Write_Control_Words_Only_Where_An_Attribute_Changes) {
    // With a line height of 0 the expected strings contain no spacing words; the test that sets
    // 255 finds \sl-255 in its output.
    Mod_Main::MMn_TxtLinHt = 0;
    Int_RTx_Inf();
    EXPECT_EQ(Get_RTx_Txt(), L"");
    Set_RTx_Txt(L"a\r\n", 0, 2, 0, 0, 0, 0);
    EXPECT_EQ(Get_RTx_Txt(), L"\\cf2 a\\par \r\n");
    Set_RTx_Txt(L"b", 0, 2, 0, 0, 0, 0);
    Set_RTx_Txt(L"", 0, 2, 0, 0, 0, 0);
    Set_RTx_Txt(L"{c}\\", 0, 2, 16, 32, 0, 0);
    Set_RTx_Txt(L"", 0, 2, 0, 0, 0, 0);
    EXPECT_EQ(Get_RTx_Txt(), L"\\cf2 a\\par \r\nb\\ul\\b \\{c\\}\\\\\\ulnone\\b0 ");
    EXPECT_EQ(RTx_Inf.Chr, 8);
    EXPECT_EQ(Cnv_RTx_Txt(L"あ"), L"\\'82\\'a0");
    EXPECT_EQ(Cnv_RTx_Txt(L"ｱ\\"), L"ｱ\\\\");  // a half-width kana is one byte: copied as it is
}

// Double-byte text is written in one piece with its control words: the same RTF as the escapes
// Cnv_RTx_Txt writes with each CR LF ending a paragraph, whatever the colour's digits, and its
// characters read back as the box reads that RTF.
TEST_F(RTx, Double_Byte_Text_Writes_Its_Cp932_Escapes_With_Its_Control_Words) {
    Mod_Main::MMn_TxtLinHt = 0;
    struct Case {
        std::wstring text;
        long colour;
    };
    const Case cases[] = {
        {L"表{x}\\ｱ\r\n", 3},            // a second byte 0x5C, escapes, a half-width kana, a row's end
        {L"合計\r\r\nend\rX\nY", 12},    // a CR before the CR LF and lone ends kept as written
        {L"\u301C\u0107①\r\n\r\n", 0},  // a wave dash, a character CP932 lacks, a circled digit
        {L"a\r\n集", 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        Int_RTx_Inf();
        Set_RTx_Txt(L"0", 0, 1, 0, 0, 0, 0);
        const std::wstring before = Get_RTx_Txt();
        Set_RTx_Txt(c.text, 0, c.colour, 16, 0, 0, 0);
        std::wstring body = Cnv_RTx_Txt(c.text);
        // The replacement is 7 characters long and itself ends in CR LF. Stepping 7 passes over
        // it; a smaller step would find the same line end again and the loop would not finish.
        for (size_t at = 0; (at = body.find(L"\r\n", at)) != std::wstring::npos; at += 7) body.replace(at, 2, L"\\par \r\n");
        EXPECT_EQ(Get_RTx_Txt(), before + L"\\cf" + std::to_wstring(c.colour) + L"\\ul " + body);
        // The leading 0 counts as 1 and the text by its own length, so a double-byte character is
        // 1 although its escape takes eight characters.
        EXPECT_EQ(RTx_Inf.Chr, static_cast<long>(1 + c.text.size()));
        // What the box is handed reads as the RTF does.
        Add_RTx_Hed();
        auto& f = forms::Instance<tw::Frm_View>();
        f.Show();
        // Put_RTx_Doc fills the box and returns the document's RTF. Parsing that RTF separately
        // gives the expected content, with the box's own automatic colour so that text without a
        // set colour compares equal.
        const forms::Rtf_Text rtf = Put_RTx_Doc(*f.FRt_Result);
        const forms::Rich_Doc want = forms::Read_Rtf(rtf.Str(), f.FRt_Result->Auto_Color());
        const forms::Rich_Doc got = f.FRt_Result->Doc();
        EXPECT_EQ(got.Text, want.Text);
        // A length mismatch must stop the test here, since the loop indexes both lists by the
        // length of one.
        ASSERT_EQ(got.Fmt.size(), want.Fmt.size());
        for (size_t i = 0; i < got.Fmt.size(); ++i) EXPECT_EQ(got.Fmt[i], want.Fmt[i]) << "character " << i;
        ASSERT_EQ(got.Paras.size(), want.Paras.size());
        for (size_t i = 0; i < got.Paras.size(); ++i) EXPECT_EQ(got.Paras[i].Start, want.Paras[i].Start) << "paragraph " << i;
    }
    // The second byte of this character is 0x5C, the code of a backslash. It goes out as hex, so
    // it is neither doubled nor read as the start of a control word.
    EXPECT_EQ(Cnv_RTx_Txt(L"表"), L"\\'95\\'5c");
    EXPECT_EQ(Cnv_RTx_Txt(L"表{x}\\ｱ\r\n"), L"\\'95\\'5c\\{x\\}\\\\ｱ\r\n") << "a line end stays as it is";
}

// Pieces written at once make the document their one-by-one writing makes: the same RTF, character
// count, text, looks and paragraphs; a piece with its line break as one whose text ends with it.
TEST_F(RTx, Pieces_Written_At_Once_Make_The_Document_Written_Piece_By_Piece) {
    Mod_Main::MMn_TxtLinHt = 0;
    using P = std::vector<RTx_Pce>;
    // Fields run text, spacing, colour, underline 16, bold 32, italic 64, strike 128, break. The
    // sets include empty pieces that change the colour, empty pieces with a break, and neighbours
    // of equal look, where joining could drop or repeat a control word.
    const P cases[] = {
        {{L"    "}, {L"If", 0, 3, 0, 32}, {L" x "}, {L"Then", 0, 3, 0, 32}, {L" ' 合計", 0, 4, 0, 0, 64}, {L"\r\n"}},
        {{L"12|", 255, 5}, {L"Dim", 0, 7}, {L" a", 0, 1, 0, 0, 0, 0, true}, {L"b", 0, 1, 16, 0, 0, 128, true}},
        {{L"表{x}\\ｱ", 0, 3, 16}, {L"", 0, 9}, {L"", 0, 12}, {L"lone\rCR\nLF", 240, 0, 0, 0, 64}, {L"\u301C①", 0, 2, 0, 0, 0, 0, true}},
        {{L"a\r\n", 0, 2, 0, 32}, {L"b\r\n", 0, 2, 0, 32, 0, 0, true}, {L"", 0, 0, 0, 0, 0, 0, true}, {L"{c}", 0, 16, 16}},
    };
    auto& f = forms::Instance<tw::Frm_View>();
    f.Show();
    struct Made {
        std::wstring rtf;
        long chr;
        forms::Rich_Doc doc;
    };
    // Writes one set of pieces either in a single call or one by one, from the same starting run,
    // so that any difference comes from Set_RTx_Pcs.
    auto make = [&](const P& ps, bool at_once) {
        Int_RTx_Inf();
        Set_RTx_Txt(L"0", 0, 1, 0, 0, 0, 0);
        if (at_once) {
            Set_RTx_Pcs(ps.data(), ps.size());
        } else {
            for (const RTx_Pce& p : ps)
                Set_RTx_Txt(std::wstring(p.Text) + (p.Brk ? L"\r\n" : L""), p.Spacing, p.Colour, p.Und, p.Bld, p.Itl, p.Stk);
        }
        // The RTF and count are taken before the header is wrapped around the text and Put_RTx_Doc
        // hands the buffer over. The box's document is copied into m because the next build reuses
        // the same box.
        Made m{Get_RTx_Txt(), RTx_Inf.Chr, {}};
        Add_RTx_Hed();
        Put_RTx_Doc(*f.FRt_Result);
        m.doc = f.FRt_Result->Doc();
        return m;
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE("case " + std::to_string(k));
        const Made one = make(cases[k], false), all = make(cases[k], true);
        EXPECT_EQ(all.rtf, one.rtf);
        EXPECT_EQ(all.chr, one.chr);
        EXPECT_EQ(all.doc.Text, one.doc.Text);
        EXPECT_TRUE(all.doc.Fmt == one.doc.Fmt);
        ASSERT_EQ(all.doc.Paras.size(), one.doc.Paras.size());
        for (size_t i = 0; i < all.doc.Paras.size(); ++i) {
            EXPECT_EQ(all.doc.Paras[i].Start, one.doc.Paras[i].Start) << "paragraph " << i;
            EXPECT_EQ(all.doc.Paras[i].Space, one.doc.Paras[i].Space) << "paragraph " << i;
        }
    }
}

// A style asked again gives its colour's place in the table as the table stands now: after a new
// document's table holds other colours first, the same colour has another place.
TEST_F(RTx, A_Style_Follows_The_Colour_Table_Of_Each_Document) {
    const int32_t red = win32::RGB(255, 0, 0), blue = win32::RGB(0, 0, 255);
    Int_RTx_Inf();
    // A style is the colour's table index plus 16 for underline, 32 for bold and 64 for italic.
    // Entry 1 is taken by the text colour, so red becomes 2 and bold red 34.
    EXPECT_EQ(KWd::Sty(red, 0, 1, 0), 2 + 32);
    EXPECT_EQ(KWd::Sty(red, 1, 0, 1), 2 + 16 + 64);
    EXPECT_EQ(KWd::Sty(blue, 0, 0, 0), 3);
    EXPECT_EQ(KWd::Sty(red, 0, 1, 0), 2 + 32) << "asked again";
    Int_RTx_Inf();
    int32_t first = blue;
    EXPECT_EQ(Set_RTx_CIx(first), 2);
    // Had the earlier 34 been kept from the first document, it would now mean bold blue, since
    // blue holds entry 2 here. The right value is 3 + 32 = 35.
    EXPECT_EQ(KWd::Sty(red, 0, 1, 0), 3 + 32) << "red comes after blue in the new table";
    EXPECT_EQ(KWd::Sty(blue, 0, 0, 0), 2);
    // The text colour, blue and red: asking for a colour already in the table adds no entry.
    EXPECT_EQ(RTx_Inf.Cnt, 3);
}

// A line written with its number ahead of it is the number written first and then the line.
TEST_F(RTx, A_Coloured_Line_Takes_Its_Head_As_Written_Before_It) {
    Mod_Main::MMn_TxtLinHt = 255;
    const std::wstring form = L"Frm_Chart";
    for (const wchar_t* line : {L"    If x Then ' 合計", L"Dim 表 As Long: x = \"{a}\"", L"", L"'x~~~1"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(line)));
        const RTx_Pce head{L"          12|", 255, 5};
        Int_RTx_Inf();
        Set_RTx_Txt(head.Text, head.Spacing, head.Colour, 0, 0, 0, 0);
        // The head is written as a run of its own here and passed as an argument below; RTF and
        // character count must match, also for an empty line.
        Set_KWd_Lin(form, line, L"x");
        const std::wstring apart = Get_RTx_Txt();
        const long chr = RTx_Inf.Chr;
        Int_RTx_Inf();
        Set_KWd_Lin(form, line, L"x", &head);
        EXPECT_EQ(Get_RTx_Txt(), apart);
        EXPECT_EQ(RTx_Inf.Chr, chr);
        // Eleven blanks follow \cf5: one ends the control word and belongs to it, the other ten
        // are the head's own padding.
        EXPECT_NE(apart.find(L"\\sl-255\\slmult0\\cf5           12|"), std::wstring::npos) << "the head leads";
    }
}

TEST_F(RTx, The_Header_Names_The_Trimmed_Font_Its_Size_And_Resolves_The_System_Text_Colour) {
    Mod_SysInf::SysInfA.FntNm2 = L"  Courier";
    Mod_SysInf::SysInfA.FntSz2 = 9;
    Mod_Main::MMn_TxtLinHt = 0;
    Int_RTx_Inf();
    Add_RTx_Hed();
    const uint32_t c = Txt_Clr();
    // The font name loses its leading blanks, and \fs counts half points, so size 9 gives 18.
    // Entry 1 of the colour table is the system text colour, which \cf1 selects for the text that
    // follows.
    EXPECT_EQ(RTx_Inf.Buf, L"{\\rtf1\\ansi\\deff0\r\n{\\fonttbl{\\f0\\fnil\\fcharset128 Courier;}}{\\colortbl ;" +
                               Cnv_RTx_Clr(static_cast<int32_t>(c)) +
                               L"}\\viewkind4\\uc1\\pard\\cf1\\lang1041\\f0\\fs18 }");
    // A colour with the high bit set is a system colour number, here 0x12, and must be resolved to
    // its real red, green and blue before it is written.
    EXPECT_EQ(Cnv_RTx_Clr(static_cast<int32_t>(0x80000012)), Cnv_RTx_Clr(static_cast<int32_t>(c)));
    EXPECT_EQ(Cnv_RTx_Clr(win32::RGB(255, 255, 255)), L"\\red255\\green255\\blue255;");
    Mod_SysInf::SysInfA.FntSz2 = 10.5f;
    Add_RTx_Hed();
    // Size 10.5 doubles to 21, so half sizes survive. Only this word is looked for, because Buf
    // already held a finished document from the call before.
    EXPECT_NE(RTx_Inf.Buf.find(L"\\fs21 "), std::wstring::npos);
}

TEST_F(RTx, The_Colour_Table_Holds_Sixteen_And_Maps_Further_Colours_To_The_Nearest) {
    Int_RTx_Inf();
    // Entry 1 belongs to the text colour, so fifteen new colours take places 2 to 16 and fill the
    // table. Colour i has red i * 10, which makes its place easy to tell.
    for (int i = 2; i <= 16; ++i) {
        int32_t c = win32::RGB(i * 10, 0, 0);
        EXPECT_EQ(Set_RTx_CIx(c), i);
    }
    int32_t again = win32::RGB(50, 0, 0);
    EXPECT_EQ(Set_RTx_CIx(again), 5);
    int32_t near = win32::RGB(101, 2, 0);  // nearest: RGB(100, 0, 0), entry 10
    EXPECT_EQ(Set_RTx_CIx(near), 10);
    // Neither the repeated colour nor the near one has added an entry; a full table answers with
    // the closest colour it holds.
    EXPECT_EQ(RTx_Inf.Cnt, 16);
    // The colourers keep to fifteen entries, so that the index fits the attribute byte.
    EXPECT_EQ(Set_RTx_CIx_Lim(win32::RGB(0, 0, 250), 15), 1);
}

TEST_F(RTx, Coloured_Lines_Read_Back_With_Their_Colours_Attributes_And_Pictures) {
    auto& f = forms::Instance<tw::Frm_View>();
    f.Show();
    // The upper half is pure yellow, the colour that gets replaced, and the lower half must come
    // through unchanged.
    forms::Bitmap icon(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) icon.Set(x, y, y < 8 ? win32::RGB(255, 255, 0) : win32::RGB(10, 20, 30));
    f.FIm_Menu1->Add(L"C_Sub", forms::Make_Picture(icon));

    Int_RTx_Inf();
    int32_t red = win32::RGB(255, 0, 0);
    Set_RTx_Img(f, L"C_Sub", red);
    Set_KWd_Lin(L"Frm_Chart", L"Sub 集計() ' 合計を{出す}", L"");
    Set_KWd_Lin(L"Frm_Chart", L"", L"");
    // The tail '~~~1 marks the line for the first emphasis style and is cut from the text, which
    // is why the box shows only 'x at the end.
    Set_KWd_Lin(L"Frm_Chart", L"    Call 集計 'x'~~~1", L"集計");
    Set_KWd_Lin(L"Frm_Chart", L"    End If", L"集計");
    forms::RichTextBox& box = Show_Doc();

    // The picture takes one character, U+FFFC at position 0, so the first line's code starts at 1.
    // Set_KWd_Lin ends each line itself; the empty one still gives a CR LF, and the third line
    // starts at 23.
    EXPECT_EQ(box.Text(), L"\uFFFCSub 集計() ' 合計を{出す}\r\n\r\n    Call 集計 'x\r\n    End If\r\n");
    forms::Bitmap want = icon;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) want.Set(x, y, win32::RGB(255, 0, 0));
    ASSERT_NE(box.Picture_At(0), nullptr);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(box.Picture_At(0)->Get(x, y), want.Get(x, y)) << x << "," << y;

    // Underline is part of the expected format for the emphasis and reference styles, while
    // keyword, comment and condition styles expect none.
    const forms::Char_Fmt text{Txt_Clr()}, kwd{static_cast<uint32_t>(A.ClrKwd), A.BldKwd != 0, A.ItlKwd != 0},
        cmt{static_cast<uint32_t>(A.ClrCmt), A.BldCmt != 0, A.ItlCmt != 0},
        em1{static_cast<uint32_t>(A.ClrEm1), A.BldEm1 != 0, A.ItlEm1 != 0, A.UndEm1 != 0},
        cnd{static_cast<uint32_t>(A.ClrIf), A.BldIf != 0, A.ItlIf != 0},
        ref{static_cast<uint32_t>(A.ClrRef), A.BldRef != 0, A.ItlRef != 0, A.UndRef != 0};
    struct Case {
        const char* name;
        long pos;
        forms::Char_Fmt fmt;
    } cases[] = {
        {"keyword Sub", 1, kwd},
        {"name after a keyword", 5, text},
        {"trailing comment", 10, cmt},
        {"braces inside the comment", 15, cmt},
        {"marked line, leading blank", 23, text},
        {"marked line, first word", 27, em1},
        {"marked line, a highlight word takes the reference style", 32, ref},
        {"End of End If", 44, cnd},
        {"If of End If", 48, cnd},
    };
    for (const auto& c : cases) EXPECT_EQ(box.Char_At(c.pos), c.fmt) << c.name;
}

TEST_F(RTx, The_Runs_Handed_Over_Are_The_Document_Its_Rtf_Reads_Back_As) {
    auto& f = forms::Instance<tw::Frm_View>();
    f.Show();
    forms::Bitmap icon(16, 16, win32::RGB(10, 20, 30));
    icon.Set(2, 3, win32::RGB(255, 255, 0));
    f.FIm_Menu1->Add(L"C_Sub", forms::Make_Picture(icon));
    // This icon has no yellow pixel, so recolouring leaves it as it is; it still has to arrive as
    // a picture of its own.
    f.FIm_Menu1->Add(L"C_Fnc", forms::Make_Picture(forms::Bitmap(16, 16, win32::RGB(1, 2, 3))));
    // One document, written with its pictures in the buffer or kept apart.
    auto build = [&](bool apart) {
        Mod_Main::MMn_TxtLinHt = 300;
        Int_RTx_Inf(apart);
        int32_t red = win32::RGB(255, 0, 0), blue = win32::RGB(0, 0, 255);
        // Automatic text under the header's first colour, then colours, attributes and spacings in turn.
        Set_RTx_Txt(L"plain ", 0, 0, 0, 0, 0, 0);
        Set_RTx_Img(f, L"C_Sub", red);
        Set_RTx_Txt(L"{a}\\b\tc\r\n", 0, Set_RTx_CIx(red), 16, 32, 0, 0);
        Set_RTx_Txt(L"lone\rCR\nLF ", 240, 0, 0, 0, 64, 128);
        // The same icon in a second colour must not reuse the red picture made above.
        Set_RTx_Img(f, L"C_Sub", blue);
        Set_RTx_Img(f, L"C_Fnc", blue);
        // Double-byte text reads back as its CP932 code does: a wave dash as the full-width tilde; a
        // half-width kana and a character CP932 lacks stay as they are.
        Set_RTx_Txt(L"' 集計\u301Cｱ\u0107①\r\n\r\n", 0, Set_RTx_CIx(blue), 0, 0, 0, 0);
        Set_RTx_Txt(L"end", 120, 0, 0, 32, 0, 0);
        Set_KWd_Lin(L"Frm_Chart", L"    If x Then ' 合計", L"x");
        // With pictures kept apart the buffer is not flattened first: Add_RTx_Hed works on the
        // packed form, and Put_RTx_Doc has to give the same RTF in the end.
        if (!apart) RTx_Inf.Buf = Get_RTx_Txt();
        Add_RTx_Hed();
    };
    build(false);
    // A copy is needed, because the builds below start RTx_Inf anew and Put_RTx_Doc empties the
    // buffer.
    const std::wstring whole = RTx_Inf.Buf;
    const forms::Rich_Doc want = forms::Read_Rtf(whole, f.FRt_Result->Auto_Color());
    for (const bool apart : {false, true}) {
        SCOPED_TRACE(apart ? "pictures apart" : "pictures in the buffer");
        build(apart);
        if (apart) {
            EXPECT_TRUE(RTx_Inf.Buf.empty()) << "the document is written packed";
            EXPECT_LT(RTx_Inf.Pack.size(), whole.size() - 1000) << "the pictures' groups are kept apart";
        }
        // Emptying the box first keeps the content of the previous pass from satisfying the
        // checks.
        f.FRt_Result->Load(forms::Rich_Doc{}, {});
        const forms::Rtf_Text kept = Put_RTx_Doc(*f.FRt_Result);
        EXPECT_EQ(kept.Str(), whole) << "the RTF stays for copying";
        EXPECT_EQ(kept.size(), whole.size());
        EXPECT_EQ(f.FRt_Result->TextRTF(), whole);
        EXPECT_TRUE(RTx_Inf.Buf.empty() && RTx_Inf.Pack.empty()) << "the buffer is handed over, not copied";
        if (apart) {
            // A builder that goes on without clearing (as the assistant's colouring does) writes its
            // document into Buf again, from its start.
            Set_RTx_Txt(L"next", 0, 0, 0, 0, 0, 0);
            // After the hand-over the builder still works without a new Int_RTx_Inf, but writes
            // unpacked: the text goes to Buf and Pack stays empty.
            EXPECT_TRUE(RTx_Inf.Buf.ends_with(L"next") && Get_RTx_Txt().ends_with(L"next")) << "written into Buf";
            EXPECT_TRUE(RTx_Inf.Pack.empty());
        }
        const forms::Rich_Doc got = f.FRt_Result->Doc();
        ASSERT_EQ(got.Text, want.Text);
        EXPECT_NE(got.Text.find(L"\uFF5Eｱ\u0107①"), std::wstring::npos);
        ASSERT_EQ(got.Fmt.size(), want.Fmt.size());
        for (size_t i = 0; i < got.Fmt.size(); ++i) EXPECT_EQ(got.Fmt[i], want.Fmt[i]) << "character " << i;
        ASSERT_EQ(got.Paras.size(), want.Paras.size());
        for (size_t i = 0; i < got.Paras.size(); ++i) {
            EXPECT_EQ(got.Paras[i].Start, want.Paras[i].Start) << "paragraph " << i;
            EXPECT_EQ(got.Paras[i].Space, want.Paras[i].Space) << "paragraph " << i;
            EXPECT_EQ(got.Paras[i].Mult, want.Paras[i].Mult) << "paragraph " << i;
        }
        EXPECT_EQ(got.Pictures, want.Pictures);
        // C_Sub in red, C_Sub in blue and C_Fnc make three.
        EXPECT_EQ(got.Pictures.size(), 3u);
        EXPECT_EQ(got.Font_Name, want.Font_Name);
        EXPECT_EQ(got.Font_Size, want.Font_Size);
        EXPECT_EQ(got.Default_Color, want.Default_Color);
        EXPECT_EQ(got.Base_Color, want.Base_Color);
    }
}

TEST_F(RTx, Recolouring_Replaces_Pure_Yellow_In_The_Picture_Box) {
    auto& f = forms::Instance<tw::Frm_View>();
    f.Show();
    forms::Bitmap icon(16, 16, win32::RGB(1, 2, 3));
    icon.Set(3, 4, win32::RGB(255, 255, 0));
    f.FIm_Menu1->Add(L"K", forms::Make_Picture(icon));
    int32_t green = win32::RGB(0, 200, 0);
    // Leaves the recoloured icon drawn in FPc_BitMap, where its pixels are read through the device
    // context. The neighbouring pixel shows that other colours are not touched.
    Rev_Fil_Clr(f, L"K", green);
    const long dc = f.FPc_BitMap->hDC();
    EXPECT_EQ(win32::GetPixel(dc, 3, 4), win32::RGB(0, 200, 0));
    EXPECT_EQ(win32::GetPixel(dc, 4, 4), win32::RGB(1, 2, 3));
}

TEST_F(RTx, Chart_Highlight_Words_Need_Word_Boundaries) {
    Int_RTx_Inf();
    Set_KWd_Lin(L"Frm_Chart", L"x = Calc(Calcs)", L"Calc");
    forms::RichTextBox& box = Show_Doc();
    const forms::Char_Fmt ref{static_cast<uint32_t>(A.ClrRef), A.BldRef != 0, A.ItlRef != 0, A.UndRef != 0};
    // Position 4 is the start of Calc and 9 the start of Calcs. The bracket at 8 ends the first
    // word, but the s after the second makes it another name, so it keeps the text colour.
    EXPECT_EQ(box.Char_At(4), ref);
    EXPECT_EQ(box.Char_At(9), forms::Char_Fmt{Txt_Clr()});
}

TEST_F(RTx, Search_Hits_Ignoring_Case_And_Width_Mark_The_Text_As_Written) {
    vb::Collection<std::wstring> hits;
    Src_Hit_Inf s;
    s.Knd = 0;
    s.Cmp = 1;
    s.Wrd = {L"abc"};
    s.Fnd = {0};
    s.HitCol = &hits;
    MFm_SrcHit = &s;
    Int_RTx_Inf();
    Set_KWd_Lin(L"Frm_Search", L"x = ＡＢＣ + 1 ' abc", L"");
    forms::RichTextBox& box = Show_Doc();
    // The attribute settings are stored underline, bold, italic, while the format takes bold,
    // italic, underline; hence the indexes 1, 2, 0.
    const forms::Char_Fmt hit{static_cast<uint32_t>(A.SrcClr), A.SrcBd[1] != 0, A.SrcBd[2] != 0,
                              A.SrcBd[0] != 0};
    // The full-width letters sit at 4 to 6 and match abc under text comparison. The hit list must
    // keep them as the line has them, not as they were searched.
    for (long p : {4, 5, 6}) EXPECT_EQ(box.Char_At(p), hit) << p;
    EXPECT_EQ(box.Char_At(7), forms::Char_Fmt{Txt_Clr()});
    // The comment is not searched: the search does not include comments.
    EXPECT_NE(box.Char_At(15), hit);
    ASSERT_EQ(hits.Count(), 1);
    EXPECT_EQ(hits.Item(1), L"ＡＢＣ");
    EXPECT_EQ(s.Fnd[0], 1);
}

TEST_F(RTx, Qualified_Statement_Hits_Mark_Dotted_Members_The_Words_And_What_Follows_With) {
    struct Case {
        const char* name;
        const wchar_t* line;
        std::vector<long> marked;    // 0-based positions in the box that carry the hit format
        std::vector<std::wstring> hits;
    } cases[] = {
        {"a member after a dot, its argument list cut", L".Value(1) = x", {0, 1, 2, 3, 4, 5}, {L".Value"}},
        {"the token after With", L"With rng", {5, 6, 7}, {L"rng"}},
        {"a searched word under text comparison", L"Call SHEET1.Show", {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
         {L"SHEET1.Show"}},
        {"a member inside parentheses starts at its dot", L"Foo (.Cells(1, 2))", {5, 6, 7, 8, 9, 10}, {L".Cells"}},
    };
    const forms::Char_Fmt hit{static_cast<uint32_t>(A.SrcClr), A.SrcBd[1] != 0, A.SrcBd[2] != 0,
                              A.SrcBd[0] != 0};
    for (const auto& c : cases) {
        vb::Collection<std::wstring> hits;
        Src_Hit_Inf s;
        s.Knd = 2;
        s.Cmp = 1;
        // The searched word occurs in just one of the lines; in the others the hits come from the
        // dotted members and from the token after With.
        s.Wrd = {L"sheet1.show"};
        s.Fnd = {0};
        s.HitCol = &hits;
        MFm_SrcHit = &s;
        Int_RTx_Inf();
        Set_KWd_Lin(L"Frm_Search", c.line, L"");
        forms::RichTextBox& box = Show_Doc();
        const long len = static_cast<long>(std::wstring(c.line).size());
        for (long p = 0; p < len; ++p) {
            const bool want = std::find(c.marked.begin(), c.marked.end(), p) != c.marked.end();
            // Compares in both directions, so a character marked outside the expected range fails
            // as well as one left unmarked.
            EXPECT_EQ(box.Char_At(p) == hit, want) << c.name << ": character " << p;
        }
        std::vector<std::wstring> got;
        for (const auto& h : hits) got.push_back(h);
        EXPECT_EQ(got, c.hits) << c.name;
        // s and hits end with this pass, so the global pointer is cleared before they go.
        MFm_SrcHit = nullptr;
    }
}

TEST_F(RTx, Control_Statement_Words_Take_Their_Groups) {
    // The group values are taken from the function itself: a plain If, For and On stand for their
    // groups, and the table checks that related words land in the same one. Arguments are the
    // word, its 0-based place in the statement, the statement's first word and the word that
    // follows.
    const auto cnd = Set_Eff_Cwd(L"If", 0, L"If", L"x");
    const auto lop = Set_Eff_Cwd(L"For", 0, L"For", L"i");
    const auto err = Set_Eff_Cwd(L"On", 0, L"On", L"Error");
    EXPECT_NE(cnd, 0);
    struct Case {
        const char* name;
        const wchar_t *w, *f, *x;
        long n;
        RTx_Chr_Atr want;
    } cases[] = {
        {"End If", L"End", L"End", L"If", 0, cnd},
        {"Exit Do: Exit", L"Exit", L"Exit", L"Do", 0, lop},
        {"Exit Sub: Sub", L"Sub", L"Exit", L"", 1, err},
        {"On Error Resume Next: Next", L"Next", L"On", L"", 3, err},
        {"Private Sub: Sub", L"Sub", L"Private", L"Foo", 1, 0},
        {"To outside For", L"To", L"Open", L"x", 2, 0},
        {"Next alone", L"Next", L"Next", L"", 0, lop},
        // Each word of the rule, the longest too, and words that only look like one.
        {"ElseIf", L"ElseIf", L"ElseIf", L"x", 0, cnd},
        {"Select Case: Case", L"Case", L"Select", L"x", 1, cnd},
        {"For Each: Each", L"Each", L"For", L"x", 1, lop},
        {"For Each x In: In", L"In", L"For", L"c", 3, lop},
        {"Do While: While", L"While", L"Do", L"x", 1, lop},
        {"Wend", L"Wend", L"Wend", L"", 0, lop},
        {"On Error GoTo: GoTo", L"GoTo", L"On", L"L1", 2, err},
        {"Resume alone", L"Resume", L"Resume", L"", 0, err},
        {"Exit Function: Function", L"Function", L"Exit", L"", 1, err},
        {"Exit Property: Property", L"Property", L"Exit", L"", 1, err},
        {"End Function", L"End", L"End", L"Function", 0, 0},
        {"a name like a word", L"Iff", L"Iff", L"x", 0, 0},
        {"the word in lower case", L"if", L"if", L"x", 0, 0},
        {"a longer word", L"Properties", L"Properties", L"", 0, 0},
        {"one letter", L"I", L"I", L"", 0, 0},
        {"full width", L"\uFF29\uFF46", L"\uFF29\uFF46", L"x", 0, 0},
    };
    // Place and first word decide as much as the spelling: Sub gets the error group after Exit and
    // 0 after Private, and To gets 0 when the statement starts with Open.
    for (const auto& c : cases) EXPECT_EQ(Set_Eff_Cwd(c.w, c.n, c.f, c.x), c.want) << c.name;
    EXPECT_EQ(Set_Eff_Cwd(L"With", 0, L"With", L"x"), Set_Eff_Cwd(L"End", 0, L"End", L"With"));
    EXPECT_NE(Set_Eff_Cwd(L"With", 0, L"With", L"x"), 0);
}

TEST_F(RTx, Comparison_Lines_Carry_Comments_Across_Continuations_Per_Side_And_Strike_The_Deleted) {
    Int_RTx_Inf();
    // The second argument is the side. A comment ending in the continuation mark on side 0 must
    // carry over to the next line of side 0, even with a line of side 1 written in between.
    Set_KWd_Dif(L"' note _", 0, 1, 0);
    // Set_KWd_Dif does not end the line, unlike Set_KWd_Lin, so the line break is written
    // separately.
    Set_RTx_Txt(L"\r\n", 0, 0, 0, 0, 0, 0);
    Set_KWd_Dif(L"Dim a", 1, 0, 0);
    Set_RTx_Txt(L"\r\n", 0, 0, 0, 0, 0, 0);
    Set_KWd_Dif(L"Dim b", 0, 0, 0);
    Set_RTx_Txt(L"\r\n", 0, 0, 0, 0, 0, 0);
    Set_KWd_Dif(L"  Dim c", 0, 0, 3);
    Set_RTx_Txt(L"\r\n", 0, 0, 0, 0, 0, 0);
    forms::RichTextBox& box = Show_Doc();
    EXPECT_EQ(box.Text(), L"' note _\r\nDim a\r\nDim b\r\n  Dim c\r\n");
    // Lines start at 0, 10, 17 and 24. Dim a on side 1 stays code, while Dim b on side 0 continues
    // the comment.
    EXPECT_EQ(box.Char_At(10).Color_, static_cast<uint32_t>(A.ClrKwd)) << "other side: code";
    EXPECT_EQ(box.Char_At(17).Color_, static_cast<uint32_t>(A.ClrCmt)) << "same side: continued comment";
    // The deleted line has blanks at 24 and 25 and code from 26. Striking starts at the first word
    // and runs on through the blank at 29, so indentation is not struck.
    EXPECT_FALSE(box.Char_At(24).Strike) << "leading blank of a deleted line";
    EXPECT_TRUE(box.Char_At(26).Strike) << "deleted code";
    EXPECT_TRUE(box.Char_At(29).Strike) << "blank between words of deleted code";
}

}  // namespace
