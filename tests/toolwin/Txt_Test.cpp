// Whole-text colouring of a rich-text box.
#include <gtest/gtest.h>

#include "core/Mod_Main_Sta.h"
#include "tests/toolwin/Tw_Fixture.h"
#include "platform/win32/Win_Gdi.h"
#include "toolwin/Mod_Form_KWd.h"
#include "toolwin/Mod_Form_RTx.h"

namespace {

// Checks Mod_Form::Set_KWd_Txt, which colours the whole text of a rich-text box. The first test
// prepares the shared RTx_Inf with Int_RTx_Inf, colours a short template and compares the formats
// at chosen positions. The second watches the progress overlay that appears for long texts, using
// a form that has the overlay's controls. The colours come from the settings in SysInfA, which
// Tw_Test fills with defaults along with a few keywords.
class Frm_Insert : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Insert";
    Frm_Insert() : Form(Form_Name) {}
    forms::RichTextBox* FRt_Code = nullptr;

private:
    void Design() override { FRt_Code = &Add<forms::RichTextBox>(L"FRt_Code", 0, 0, 6000, 3000); }
};

class Txt : public tw::Tw_Test {};

TEST_F(Txt, A_Template_Text_Is_Coloured_By_Line_Class_Keyword_Called_Procedure_And_Placeholder) {
    auto& f = forms::Instance<Frm_Insert>();
    f.Show();
    forms::RichTextBox& box = *f.FRt_Code;
    box.Text(L" ' note _\r\n still ②\r\n Dim x As Long ' c\r\n Call Foo %MN %mn|   \r\n");
    box.SelStart(5);
    vb::Collection<std::wstring> called;
    // The entry is keyed by the procedure name and holds the name, a tab and a number; the same
    // tab is passed to Set_KWd_Txt.
    called.Add(L"Foo\t00003", L"Foo");
    Mod_Form::Int_RTx_Inf();
    Mod_Form::Set_KWd_Txt(box, &called, L"\t");

    // The text itself changes: a line break is added at each end and the blanks after the bar are
    // dropped. The caret position stays 5 all the same.
    EXPECT_EQ(box.Text(), L"\r\n ' note _\r\n still ②\r\n Dim x As Long ' c\r\n Call Foo %MN %mn|\r\n\r\n");
    EXPECT_EQ(box.SelStart(), 5);
    EXPECT_TRUE(Mod_Form::RTx_Inf.Buf.empty());
    const auto& A = Mod_SysInf::SysInfA;
    // The members after the colour are bold, italic and underline. RefBd keeps underline at index
    // 0, hence the order 1, 2, 0 for called procedures.
    const forms::Char_Fmt text{win32::GetSysColor(0x12)},
        em2{static_cast<uint32_t>(A.ClrEm2), A.BldEm2 != 0, A.ItlEm2 != 0, A.UndEm2 != 0},
        kwd{static_cast<uint32_t>(A.ClrKwd), A.BldKwd != 0, A.ItlKwd != 0},
        cmt{static_cast<uint32_t>(A.ClrCmt), A.BldCmt != 0, A.ItlCmt != 0},
        cal{static_cast<uint32_t>(A.RefClr), A.RefBd[1] != 0, A.RefBd[2] != 0, A.RefBd[0] != 0},
        tag{static_cast<uint32_t>(A.ClrKwd), true, A.ItlKwd != 0};
    // Positions count from 0 in the changed text, with two characters for each line break. The
    // third line's text starts at 23 with a blank, so 24 is the D of Dim.
    struct Case {
        const char* name;
        long pos;
        forms::Char_Fmt fmt;
    } cases[] = {
        {"comment ended by continuation", 4, em2},
        {"its continuation, marked at its end", 15, em2},
        {"keyword", 24, kwd},
        {"plain word", 28, text},
        {"trailing comment", 38, cmt},
        {"called procedure", 49, cal},
        {"first placeholder", 53, tag},
        {"second of the same placeholder", 57, text},
        {"closing bar", 60, tag},
    };
    for (const auto& c : cases) EXPECT_EQ(box.Char_At(c.pos), c.fmt) << c.name;
}

// A tool window with a status bar and the progress overlay's controls.
class Txt_Chart : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Chart";
    Txt_Chart() : Form(Form_Name) {}
    forms::RichTextBox* FRt_Code = nullptr;

private:
    void Design() override {
        FRt_Code = &Add<forms::RichTextBox>(L"FRt_Code", 0, 0, 6000, 3000);
        auto& bar = Add<forms::StatusBar>(L"FSb_Info", 0, 3000, 6000, 360);
        for (int i = 0; i < 4; ++i) bar.Add_Panel().Width(i ? 300 : 5000);  // the four panels every tool window has
        Add<forms::PictureBox>(L"FPc_Status", 0, 0, 100, 100).Visible(false);
        Add<forms::Label>(L"FLb_Status", 0, 0, 1500, 200);
        Add<forms::PictureBox>(L"FPc_Prog", 0, 0, 100, 100);
        Add<forms::Label>(L"FLb_Prog", 0, 0, 10, 100);
    }
};

TEST_F(Txt, Long_Texts_Show_A_Progress_Overlay_That_Fills_And_Goes_Away) {
    auto& f = forms::Instance<Txt_Chart>();
    f.Show();
    Mod_Main::MMn_TPPX = Mod_Main::MMn_TPPY = 15;
    struct Case {
        const char* name;
        long lines;
        bool shown;
    } cases[] = {{"a hundred lines need none", 100, false}, {"longer texts have one", 120, true}};
    for (const auto& c : cases) {
        auto& lbl = f.Ctl<forms::Label>(L"FLb_Status");
        // Cleared for each case, because the caption outlasts the overlay and is the trace that it
        // was shown.
        lbl.Caption(L"");
        std::wstring text;
        // The break goes in front of every line but the first, so the text has exactly c.lines
        // lines and no empty one at the end.
        for (long i = 0; i < c.lines; ++i) text += (i ? L"\r\n" : L"") + (L"Dim x" + std::to_wstring(i) + L" As Long");
        f.FRt_Code->Text(text);
        Mod_Form::Set_KWd_Txt(*f.FRt_Code, nullptr, L"\t", nullptr);
        EXPECT_EQ(lbl.Caption(), c.shown ? L"表示情報を編集しています" : L"") << c.name;
        EXPECT_FALSE(f.Ctl<forms::PictureBox>(L"FPc_Status").Visible()) << c.name << ": gone at the end";
        if (c.shown) {
            auto& prg = f.Ctl<forms::PictureBox>(L"FPc_Prog");
            // The bar is a label that widens inside FPc_Prog; as wide as the inside of the box
            // means complete.
            EXPECT_FLOAT_EQ(f.Ctl<forms::Label>(L"FLb_Prog").Width(), prg.ScaleWidth()) << c.name << ": filled";
            EXPECT_GT(prg.Width(), 0) << c.name;
        }
    }
}

}  // namespace
