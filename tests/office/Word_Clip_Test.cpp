// Copy and paste: a copy leaves a fragment and its plain text; a paste takes a fragment, a bitmap,
// rich text or plain text, in that order; paragraphs, tables and styles land as the word processor
// puts them; a started program keeps its pastes.
#include <gtest/gtest.h>

#include <functional>

#include "platform/office/Word.h"
#include "platform/office/Word_Sim.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Gdi.h"
#include "platform/win32/Win_Proc.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Wnd.h"
#include "tests/office/Word_Builder.h"
#include "tests/support/Test_Env.h"

namespace {

using namespace office::word;

const std::wstring Red_Rtf = L"{\\rtf1\\ansi{\\colortbl ;\\red255\\green0\\blue0;}\\cf1\\b red\\b0\\cf0  plain}";

class Word_Clip : public qt::Word_Env {
protected:
    void SetUp() override {
        Word_Env::SetUp();
        src_ = doc_;
        dst_ = app_.Documents().Add();
    }
    Document src_, dst_;
};

TEST_F(Word_Clip, Copy_Leaves_A_Fragment_With_Its_Plain_Text_Beside_It) {
    qt::Doc_Fill(src_).Para(L"ab", qt::Bold()).Table({{L"x", L"y"}});
    src_.Range(0, src_.Range().End() - 1).Copy();
    EXPECT_EQ(win32::sim::Clipboard_Text(), L"ab\r\nx\ty\r\n");
    dst_.Range(0, 0).Paste();
    EXPECT_EQ(dst_.Range().Text(), L"ab\rx\r\ay\r\a\r\a\r");
    EXPECT_TRUE(dst_.Range().Font_At(0).Bold) << "runs keep their properties";
    EXPECT_EQ(dst_.Range().Tables().Count(), 1);
    EXPECT_EQ(qt::Err_Of([&] { src_.Range(1, 1).Copy(); }), 4605) << "nothing to copy";
}

TEST_F(Word_Clip, A_Paste_Takes_Fragment_Then_Bitmap_Then_Rich_Text_Then_Plain_Text) {
    struct Case {
        const char* name;
        std::function<void()> put;
        std::wstring text;  // what the target holds afterwards, final mark left out
        long color_at_0;
        bool bold_at_0;
    };
    auto bitmap = [] {
        win32::COLORREF px[4] = {0xFF, 0xFF, 0xFF, 0xFF};
        win32::HBITMAP b = win32::CreateBitmap(2, 2, 1, 32, px);
        win32::Clipboard::SetData(b);
        win32::DeleteObject(b);
    };
    const Case cases[] = {
        {"a fragment before the text beside it",
         [&] {
             src_.Range().Text(L"frag");
             src_.Range(0, 4).Copy();
         },
         L"frag|", wdColorAutomatic, false},
        {"a bitmap before rich text",
         [&] {
             win32::Clipboard::Clear();
             win32::Clipboard::SetText(Red_Rtf, win32::Clipboard::vbCFRTF);
             bitmap();
         },
         L"\x01|", 0x00FF00, true},
        {"rich text before plain text",
         [&] {
             win32::Clipboard::Clear();
             win32::Clipboard::SetText(L"plain");
             win32::Clipboard::SetText(Red_Rtf, win32::Clipboard::vbCFRTF);
         },
         L"red plain|", 0x0000FF, true},
        {"plain text takes the format at the caret",
         [&] {
             win32::Clipboard::Clear();
             win32::Clipboard::SetText(L"p1\r\np2");
         },
         L"p1\rp2|", 0x00FF00, true},
    };
    for (const Case& c : cases) {
        Document d = app_.Documents().Add();
        qt::Doc_Fill(d).Runs({{L"|", qt::Bold(0x00FF00)}});
        c.put();
        d.Range(0, 0).Paste();
        EXPECT_EQ(d.Range().Text(), c.text + L"\r\r") << c.name;
        EXPECT_EQ(d.Range().Font_At(0).Color, c.color_at_0) << c.name;
        EXPECT_EQ(d.Range().Font_At(0).Bold, c.bold_at_0) << c.name;
        d.Close(wdDoNotSaveChanges);
    }
    win32::Clipboard::Clear();
    EXPECT_EQ(qt::Err_Of([&] { dst_.Range(0, 0).Paste(); }), 4605) << "an empty clipboard";
}

TEST_F(Word_Clip, Rich_Text_Keeps_Colours_Marks_Paragraphs_And_Pictures) {
    win32::Clipboard::SetText(L"{\\rtf1{\\colortbl ;\\red0\\green0\\blue255;}\\cf1\\i\\ul\\strike a\\par\\plain b}",
                              win32::Clipboard::vbCFRTF);
    dst_.Range(0, 0).Paste();
    Range r = dst_.Range();
    EXPECT_EQ(r.Text(), L"a\rb\r");
    Char_Props a = r.Font_At(0);
    EXPECT_EQ(a.Color, 0xFF0000);
    EXPECT_TRUE(a.Italic && a.Strike && a.Underline == 1);
    EXPECT_EQ(r.Font_At(2).Color, wdColorAutomatic);
}

TEST_F(Word_Clip, Whole_Paragraphs_Go_In_Before_The_Caret_Paragraph_And_A_Last_Partial_One_Joins_It) {
    src_.Range().Text(L"A\rB");
    src_.Range(0, 3).Copy();
    dst_.Range().Text(L"XY");
    Range at_start = dst_.Range(0, 0);
    at_start.Paste();
    EXPECT_EQ(dst_.Range().Text(), L"A\rBXY\r");
    EXPECT_EQ(at_start.Start(), 0);
    EXPECT_EQ(at_start.End(), 3) << "the range covers what was pasted";
    dst_.Range(4, 4).Paste();
    EXPECT_EQ(dst_.Range().Text(), L"A\rBXA\rBY\r");
}

TEST_F(Word_Clip, A_Table_Splits_The_Paragraph_It_Lands_In_And_Joins_A_Table_Of_As_Many_Columns_Above_It) {
    qt::Doc_Fill(src_).Table({{L"1", L"2"}});
    src_.Range(0, 5).Copy();  // 1 CELL 2 CELL ROW
    dst_.Range().Text(L"ab");
    dst_.Range(1, 1).Paste();
    EXPECT_EQ(dst_.Range().Text(), L"a\r1\r\a2\r\a\r\ab\r");
    Selection s = dst_.Windows(1).Selection();
    s.Start(7);  // the start of "b", right below the table
    s.End(7);
    s.Paste();
    s.Paste();
    EXPECT_EQ(dst_.Range().Tables().Count(), 1);
    EXPECT_EQ(dst_.Range().Tables()(1).Rows_Count(), 3) << "rows pasted below a table become its rows";
    qt::Doc_Fill(src_).Table({{L"1", L"2", L"3"}});
    src_.Range(5, 12).Copy();  // the three-column row
    s.Paste();
    EXPECT_EQ(dst_.Range().Tables().Count(), 2) << "a table of another width stays a table of its own";
}

TEST_F(Word_Clip, Styles_The_Fragment_Uses_That_The_Target_Lacks_Come_Along) {
    sim::Styles(src_).push_back(Style{L"Heading1", L"見出し 1", L"paragraph", L"<w:outlineLvl w:val=\"0\"/>"});
    qt::Doc_Fill(src_).Para(L"Title", {}, L"Heading1");
    src_.Range(0, 6).Copy();
    dst_.Range(0, 0).Paste();
    const auto& styles = sim::Styles(dst_);
    auto it = std::find_if(styles.begin(), styles.end(), [](const Style& s) { return s.Id == L"Heading1"; });
    ASSERT_NE(it, styles.end());
    EXPECT_EQ(it->Extra, L"<w:outlineLvl w:val=\"0\"/>") << "kept as it was";
    EXPECT_EQ(std::count_if(styles.begin(), styles.end(), [](const Style& s) { return s.Id == L"Normal"; }), 1);
}

TEST_F(Word_Clip, A_Started_Program_Is_A_Visible_Instance_That_Pastes_On_Ctrl_V_And_Goes_Home_On_Ctrl_Home) {
    for (const Application& a : sim::Running()) sim::End_Instance(a);
    win32::STARTUPINFOA si;
    win32::PROCESS_INFORMATION pi;
    ASSERT_TRUE(win32::CreateProcessA(nullptr, L"WINWORD.EXE", nullptr, nullptr, 0, 0, nullptr, nullptr, &si, &pi));
    Application app = Get_Wrd_App();
    EXPECT_TRUE(app.Visible());
    ASSERT_EQ(app.Documents().Count(), 1);
    Document doc = app.ActiveDocument();
    win32::HWND h = doc.Windows(1).Hwnd();
    EXPECT_EQ(win32::GetForegroundWindow(), h);
    EXPECT_EQ(win32::GetWindowThreadProcessId(h, nullptr), pi.dwThreadId);
    EXPECT_EQ(win32::sim::App_Window(L"winword.exe"), h);
    win32::Clipboard::SetText(L"red plain");
    win32::Clipboard::SetText(Red_Rtf, win32::Clipboard::vbCFRTF);
    win32::sim::Press_Chord(L"Ctrl+V");
    EXPECT_EQ(doc.Range().Text(), L"red plain\r");
    EXPECT_EQ(doc.Range().Font_At(0).Color, 0x0000FF);
    EXPECT_EQ(app.Selection().Start(), 9) << "the caret stands behind what was pasted";
    win32::sim::Press_Chord(L"Ctrl+Home");
    EXPECT_EQ(app.Selection().Start(), 0);
    EXPECT_TRUE(win32::sim::Pastes().empty()) << "the program pastes for itself";
}

}  // namespace
