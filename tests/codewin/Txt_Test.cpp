// The filter boxes' key filter and word length, a module's comparable code, export extensions and the
// blending of dialog pictures.
#include <utility>

#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/win32/Win_Gdi.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Code_Page.h"
#include "tests/codewin/Cw_Fixture.h"

namespace {

// A form made only for these tests, holding one control for each kind of argument that the Mod_Sub
// calls below take. The pointers are null until Design has run, so a test may follow them only
// once the fixture has loaded the form.
class Frm_Filter : public forms::Form {
public:
    Frm_Filter() : Form(L"Frm_Filter") {}
    forms::TextBox* FTx_Filter = nullptr;
    forms::PictureBox* FPc_Look = nullptr;
    forms::RichTextBox* FRt_Guide = nullptr;

private:
    void Design() override {
        FTx_Filter = &Add<forms::TextBox>(L"FTx_Filter", 0, 0, 1200, 300);
        FPc_Look = &Add<forms::PictureBox>(L"FPc_Look", 0, 600, 240, 240);
        FRt_Guide = &Add<forms::RichTextBox>(L"FRt_Guide", 0, 1200, 3000, 1200);
    }
};

class Txt_Test : public qc::Cw_Fixture {
protected:
    // The base fixture is set up before the form is loaded, and TearDown undoes the two in
    // reverse, so the form lives wholly inside the base fixture's environment.
    void SetUp() override {
        qc::Cw_Fixture::SetUp();
        forms::Load(frm);
    }
    void TearDown() override {
        forms::Unload(frm);
        qc::Cw_Fixture::TearDown();
    }
    Frm_Filter frm;
};

// Each row puts its text in the box, sets the caret and asks what one typed key becomes. The
// full-width form is turned into the half-width one and the rules on place still apply: both 。 and
// ． come out as a full stop, yet a full stop or a slash straight after a letter gives 0.
TEST_F(Txt_Test, Filter_Keys_Are_Made_Half_Width_And_Kept_In_Shape) {
    struct Case {
        const char* name;
        std::wstring text;  // the box's text; the caret at its end
        wchar_t key;
        wchar_t result;  // 0: dropped
    };
    const Case cases[] = {
        {"a blank into an empty box", L"", L' ', 0},
        {"a second blank", L"abc ", L' ', 0},
        {"a full-width blank after a word", L"abc", L'　', L' '},
        {"a full-width slash after a blank", L"abc ", L'／', L'/'},
        {"a middle dot becomes a slash after a colon", L":", L'・', L'/'},
        {"a slash after a letter", L"abc", L'/', 0},
        {"a full stop after a letter", L"abc", L'.', 0},
        {"a full stop after a blank", L"abc ", L'。', L'.'},
        {"a full stop at the start", L"", L'．', L'.'},
        {"a second asterisk", L"ab*", L'＊', 0},
        {"an asterisk after a letter", L"ab", L'*', L'*'},
        {"a full-width comma", L"ab", L'、', L','},
        {"a full-width colon", L"", L'：', L':'},
        {"a letter", L" ", L'x', L'x'},
        {"a control character", L"", L'\b', L'\b'},
    };
    for (const Case& c : cases) {
        frm.FTx_Filter->Text(c.text);
        // The caret is set after the text because the answer depends on the character before it.
        // For "abc " it goes to 4, behind the blank.
        frm.FTx_Filter->SelStart(static_cast<long>(c.text.size()));
        EXPECT_EQ(Mod_Sub::Chk_Src_Chr(c.key, *frm.FTx_Filter), static_cast<int>(c.result)) << c.name;
    }
    frm.FTx_Filter->Text(L"ab cd");
    // The caret stands behind the blank at index 2, while the text ends in d. A check of the last
    // character would drop the full stop, as it does after "abc".
    frm.FTx_Filter->SelStart(3);
    EXPECT_EQ(Mod_Sub::Chk_Src_Chr(L'.', *frm.FTx_Filter), static_cast<int>(L'.'))
        << "the character before the caret decides";
}

TEST_F(Txt_Test, Longest_Filter_Word_Counts_Bytes) {
    // Blanks part words, but a full stop or slash inside a word is left out without parting it:
    // "a.b.c/defg" counts as the seven letters abcdefg, not as defg with 4. A Japanese character
    // counts as two bytes, so 日本 ties with abcd at 4. Marks alone give 0.
    const std::pair<std::wstring, long> cases[] = {
        {L":abc  de*", 3}, {L"日本 abcd", 4}, {L"日本語", 6}, {L" :/., * ", 0}, {L"a.b.c/defg", 7},
    };
    for (const auto& [text, len] : cases) {
        frm.FTx_Filter->Text(text);
        EXPECT_EQ(Mod_Sub::Chk_Src_Len(*frm.FTx_Filter), len) << vb::To_Utf8(text);
    }
}

TEST_F(Txt_Test, Module_Code_Loses_Line_Labels_And_Blank_Only_Lines) {
    qa::Prj_Bld p;
    p.Module(L"Module1", L"Sub A()\n10: x = 1\n   \n20 y = 2\nEnd Sub").Module(L"Empty", L"").Open();
    // In the first column a label goes with or without its colon, as 10: and 20 show. The line of
    // three blanks stays as an empty line, so the line count is kept, and the last line gets a
    // line end too. A module with no text gives no line end at all.
    EXPECT_EQ(Mod_Sub::Set_Mdl_Cod(L"Module1"), L"Sub A()\r\nx = 1\r\n\r\ny = 2\r\nEnd Sub\r\n");
    EXPECT_EQ(Mod_Sub::Set_Mdl_Cod(L"Empty"), L"");
}

// Most lines are appended as they stand; only one whose first character after its blanks may begin a
// number is read for a label. Each line comes out as the label removal alone gives it.
TEST_F(Txt_Test, Module_Code_Takes_Labels_Behind_Blanks_And_Leaves_Every_Other_Line) {
    // Where a label is removed, the indent before it and the blank behind it go as well: "    10:
    // x = 1" becomes "x = 1", while the unlabelled "    x = 1: y = 2" keeps its four blanks.
    struct Case {
        const wchar_t *in, *out;
    } cases[] = {
        {L"    10: x = 1", L"x = 1"},                   // a label behind the indent
        {L"  10 x = 1", L"  10 x = 1"},                 // behind blanks only a label with its colon
        {L"    .Range(\"A1\").Value = 1: y = 2", L"    .Range(\"A1\").Value = 1: y = 2"},
        {L"    .5: x = 1", L"x = 1"},                   // a point that begins a number
        {L"  &H1F: y = 1", L"y = 1"},
        {L"  -5: z = 1", L"z = 1"},
        {L"  +1E3: z = 2", L"z = 2"},
        {L"    x = 1: y = 2", L"    x = 1: y = 2"},
        {L"    Retry: x = 1", L"    Retry: x = 1"},
        {L"    ' 10: a comment", L"    ' 10: a comment"},
        {L"\t10: x = 1", L"\t10: x = 1"},               // a tab is no blank here
        {L"  20:", L""},                               // nothing but a label
        {L"10: ", L""},
        {L"   ", L""},                                 // blanks only
        {L"30 End Sub", L"End Sub"},
        {L"  １０: x = 1", L"  １０: x = 1"},            // full-width digits are no number
    };
    // All rows are joined into one module, so a row must not change its neighbours. The source
    // lines end in a line feed and the expected ones in a carriage return and line feed. The last
    // line feed must not bring an extra empty line.
    std::wstring text, expected;
    for (const Case& c : cases) {
        text += c.in + std::wstring(L"\n");
        expected += c.out + std::wstring(L"\r\n");
        // The quick look at the first character agrees with the label removal itself.
        std::wstring quick = c.in, full = c.in;
        // Both calls change their argument in place, so each works on its own copy. The results
        // are compared with each other and not with the row's expected text, which is checked on
        // the module's code below.
        Mod_Sub::Del_Label(quick);
        Mod_Sub::Del_Num_Label(full);
        EXPECT_EQ(quick, full) << vb::To_Utf8(c.in);
    }
    qa::Prj_Bld p;
    p.Module(L"Module1", text).Open();
    const std::wstring code = Mod_Sub::Set_Mdl_Cod(L"Module1");
    EXPECT_EQ(code, expected);
    // Line by line, to name the one that differs.
    size_t at = 0;
    for (const Case& c : cases) {
        const size_t end = code.find(L"\r\n", at);
        // This must stop the test when a line end is missing, since the steps below count on from
        // its place.
        ASSERT_NE(end, std::wstring::npos);
        EXPECT_EQ(code.substr(at, end - at), c.out) << vb::To_Utf8(c.in);
        // The 2 skips the line end. The first row, "x = 1", ends at 5, so the second begins at 7.
        at = end + 2;
    }
}

TEST_F(Txt_Test, Export_Extension_By_Component_Type) {
    // Different component types may share an extension: 2 and 100 both give .cls, 3 and 5 both
    // give .frm.
    const std::pair<long, std::wstring> cases[] = {{1, L".bas"}, {2, L".cls"}, {3, L".frm"},  {5, L".frm"},
                                                   {8, L".ctl"}, {9, L".dob"}, {11, L".dsr"}, {100, L".cls"}};
    for (const auto& [kind, ext] : cases) EXPECT_EQ(Mod_Sub::Set_Mdl_PFx(kind), ext) << kind;
}

TEST_F(Txt_Test, Guide_Message_Breaks_Lines_Colours_Its_Mark_And_Highlights_The_Word) {
    auto& box = *frm.FRt_Guide;
    // Colour, underline, bold, italic of the characters from..from+len-1.
    struct Look {
        forms::Color color;
        bool ul, bold, ital;
        bool operator==(const Look&) const = default;
    };
    // Reading a format moves the box's selection, since the properties tell only of the selected
    // characters.
    auto look = [&](long from, long len) {
        box.SelStart(from);
        box.SelLength(len);
        return Look{box.SelColor(), box.SelUnderline(), box.SelBold(), box.SelItalic()};
    };
    // The default text colour is the system's button-text colour, not its index read as a colour.
    const forms::Color normal = win32::GetSysColor(win32::COLOR_BTNTEXT);
    const Look plain{normal, false, false, false}, orange{win32::RGB(255, 128, 0), false, false, false},
        marked{win32::RGB(0, 0, 160), true, false, true};

    box.Text(L"★検索語を\\n入力してください");
    // The call rewrites the box in place. The backslash and n typed in the message become a line
    // end of two characters, at 5 and 6, so the word 入力 begins at 7 and the rest at 9.
    Mod_Sub::Edt_RTx_Msg(box, L"入力");
    EXPECT_EQ(box.Text(), L"★検索語を\r\n入力してください");
    EXPECT_EQ(look(0, 1), orange) << "the mark";
    EXPECT_EQ(look(1, 4), plain);
    EXPECT_EQ(look(7, 2), marked) << "the word";
    EXPECT_EQ(look(9, 6), plain);
    EXPECT_TRUE(box.Visible());

    box.Text(L"▲入力の前に入力");
    Mod_Sub::Edt_RTx_Msg(box, L"入力");
    // The range takes in both places of the word, at 1 and at 6, and expects neither to be
    // highlighted.
    EXPECT_EQ(look(1, 8), plain) << "a word at the start of the message is not highlighted";
    box.Text(L"入力です");
    Mod_Sub::Edt_RTx_Msg(box, L"");
    EXPECT_EQ(look(0, 4), plain) << "no word, no mark";
    EXPECT_NE(box.TextRTF().find(L"\\sl-300"), std::wstring::npos) << "its lines stand 300 twips apart";

    // Without the tool-window framework's rich-text builder the message still reads, unformatted.
    auto& build = Mod_Main::MMn_UprLnk.Bld_RTx_Doc;
    using Fn = decltype(Mod_Main::Upr_Lnk::Bld_RTx_Doc);
    // The link is shared by the whole program, so the destructor puts it back however the test is
    // left. The exchange in the initialiser saves the old link and clears it in one step.
    struct Relink {
        Fn& slot;
        Fn linked;
        ~Relink() { slot = linked; }
    } relink{build, std::exchange(build, nullptr)};
    box.Text(L"●一行目\\n二行目");
    Mod_Sub::Edt_RTx_Msg(box, L"行");
    // Only the formatting depends on the builder: the line break is still made and the box still
    // shown.
    EXPECT_EQ(box.Text(), L"●一行目\r\n二行目");
    EXPECT_TRUE(box.Visible());
}

TEST_F(Txt_Test, Picture_Takes_The_Form_Colour_Where_It_Is_Pure_White_Or_Yellow) {
    Mod_Main::MMn_TPPX = Mod_Main::MMn_TPPY = 15;
    frm.BackColor(win32::RGB(10, 20, 30));
    const long dc = frm.FPc_Look->hDC();
    win32::RECT rc{};
    win32::GetClientRect(frm.FPc_Look->hWnd(), &rc);
    // The right and bottom of a client rectangle lie one past its last pixel. A width of 16 gives
    // 15 here.
    const int r = static_cast<int>(rc.right) - 1, b = static_cast<int>(rc.bottom) - 1;  // the last pixel
    struct Case {
        int x, y;
        win32::COLORREF before, after;
    };
    const win32::COLORREF back = win32::RGB(10, 20, 30);
    // The match is exact: 254 instead of 255 in one part keeps the pixel, and so does pure red.
    // The row for the last pixel shows that the pass reaches the far corner.
    const Case cases[] = {
        {0, 0, win32::RGB(255, 255, 255), back},
        {1, 0, win32::RGB(255, 255, 0), back},
        {2, 0, win32::RGB(255, 0, 0), win32::RGB(255, 0, 0)},
        {3, 0, win32::RGB(254, 255, 255), win32::RGB(254, 255, 255)},
        {r, b, win32::RGB(255, 255, 255), back},
    };
    for (const Case& c : cases) win32::SetPixel(dc, c.x, c.y, c.before);
    Mod_Sub::Rev_Picture(*frm.FPc_Look);
    for (const Case& c : cases) EXPECT_EQ(win32::GetPixel(dc, c.x, c.y), c.after) << c.x << "," << c.y;
}

}  // namespace
