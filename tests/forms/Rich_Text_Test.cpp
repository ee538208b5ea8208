// The rich-text box reads the documents the add-in's rich-text builder writes: characters, colours,
// bold/italic/underline/strike runs, exact line spacing and 16 x 16 pictures come back as data.
#include <gtest/gtest.h>

#include <string>

#include "platform/forms/Form.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/forms/Snapshot.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Sim.h"
#include "runtime/Code_Page.h"
#include "tests/support/Test_Env.h"

using namespace forms;

namespace {

// What the builder writes, step by step: escaping with double-byte characters as CP932 bytes ...
std::wstring Esc(std::wstring_view text) {
    std::wstring s;
    for (wchar_t c : text) {
        if (c == L'\\' || c == L'{' || c == L'}') s += L'\\';
        s += c;
    }
    std::wstring out;
    for (wchar_t c : s) {
        std::string b = vb::To_Cp932(std::wstring_view(&c, 1));
        if (b.size() == 2) {
            wchar_t buf[16];
            swprintf(buf, 16, L"\\'%02x\\'%02x", static_cast<uint8_t>(b[0]), static_cast<uint8_t>(b[1]));
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

// ... and pictures as a metafile of a 16 x 16, 24-bit bitmap, bottom row first, "ff" bytes skipped.
std::wstring Pict(const Bitmap& b) {
    std::wstring px(1576, L'f');
    size_t p = 1;
    wchar_t hex[3];
    for (int y = 15; y >= 0; --y)
        for (int x = 0; x < 16; ++x) {
            Color c = b.Get(x, y);
            for (int byte : {static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF)}) {
                if ((p - 23) % 80 == 0 && p >= 23) {
                    px.replace(p - 1, 2, L"\r\n");
                    p += 2;
                }
                swprintf(hex, 3, L"%02x", byte);
                if (byte != 255) px.replace(p - 1, 2, hex);
                p += 2;
            }
        }
    return L"{\\pict\\wmetafile8\\picw423\\pich423\\picwgoal240\\pichgoal240\r\n"
           L"010009000003b80100000000a20100000000050000000b0200000000050000000c02a701a701a2\r\n"
           L"010000430f2000cc0000001000100000000000a701a70100000000280000001000000010000000\r\n"
           L"010018000000000000030000c40e0000c40e00000000000000000000" +
           px + L"030000000000}\r\n";
}

std::wstring Document(const std::wstring& body) {
    return L"{\\rtf1\\ansi\\deff0\r\n{\\fonttbl{\\f0\\fnil\\fcharset128 " + Esc(L"ＭＳ ゴシック") +
           L";}}{\\colortbl ;\\red18\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green128\\blue0;}"
           L"\\viewkind4\\uc1\\pard\\cf1\\lang1041\\f0\\fs20 " +
           body + L"}";
}

Bitmap Icon() {
    Bitmap b(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) b.Set(x, y, x == y ? RGB(255, 0, 0) : y < 4 ? RGB(10, 20, 30) : 0xFFFFFF);
    return b;
}

class Rich_Text : public qt::Test_Env {};

const Color Blue = RGB(0, 0, 255), Green = RGB(0, 128, 0), Text_Colour = RGB(18, 0, 0);

TEST_F(Rich_Text, A_Built_Document_Reads_Back_To_Its_Characters_Attributes_And_Pixels) {
    std::wstring body = L"\\pard\\sl-240\\slmult0 ";
    body += L"\\cf2\\b " + Esc(L"Sub") + L"\\cf1\\b0  " + Esc(L"メイン()") + L"\\par \r\n";
    body += Pict(Icon());
    body += L"\\cf3\\ul\\i\\strike " + Esc(L"'ｺﾒﾝﾄ {x}\\") + L"\\par \r\n";
    body += L"\\ulnone\\i0\\strike0\\unknownword42 {\\*\\generator Quill 1.0;}" + Esc(L"終");
    Rich_Doc d = Read_Rtf(Document(body));

    EXPECT_EQ(d.Text, L"Sub メイン()\r\n\uFFFC'ｺﾒﾝﾄ {x}\\\r\n終");
    EXPECT_EQ(d.Font_Name, L"ＭＳ ゴシック");
    EXPECT_EQ(d.Font_Size, 10);
    struct Case {
        long pos;
        Color colour;
        bool bold, italic, underline, strike;
    } cases[] = {
        {0, Blue, true, false, false, false},          // "S"
        {3, Text_Colour, false, false, false, false},  // the blank after "Sub"
        {4, Text_Colour, false, false, false, false},  // "メ"
        {12, Green, false, true, true, true},          // "'"
        {18, Green, false, true, true, true},          // "{"
        {24, Green, false, false, false, false},       // "終": the colour stays, the marks were reset
    };
    for (const auto& c : cases) {
        const Char_Fmt& f = d.Fmt[static_cast<size_t>(c.pos)];
        EXPECT_EQ(f.Color_, c.colour) << "position " << c.pos;
        EXPECT_EQ(f.Bold, c.bold) << "position " << c.pos;
        EXPECT_EQ(f.Italic, c.italic) << "position " << c.pos;
        EXPECT_EQ(f.Underline, c.underline) << "position " << c.pos;
        EXPECT_EQ(f.Strike, c.strike) << "position " << c.pos;
    }
    ASSERT_EQ(d.Paras.size(), 3u);
    for (const auto& p : d.Paras) {
        EXPECT_EQ(p.Space, -240);
        EXPECT_FALSE(p.Mult);
    }
    EXPECT_EQ(d.Paras[1].Start, 11);
    ASSERT_EQ(d.Pictures.count(11), 1u);
    EXPECT_EQ(d.Pictures.at(11), Icon());

    // Written out and read again, nothing changes.
    Rich_Doc again = Read_Rtf(Write_Rtf(d));
    EXPECT_EQ(again.Text, d.Text);
    EXPECT_EQ(again.Fmt, d.Fmt);
    EXPECT_EQ(again.Pictures, d.Pictures);
    ASSERT_EQ(again.Paras.size(), d.Paras.size());
    for (size_t i = 0; i < d.Paras.size(); ++i) {
        EXPECT_EQ(again.Paras[i].Start, d.Paras[i].Start);
        EXPECT_EQ(again.Paras[i].Space, d.Paras[i].Space);
    }
}

// A list's icons come again row after row: each place reads its own picture, two pictures that
// differ in one pixel stay apart, and a picture's digits broken over lines read as one.
TEST_F(Rich_Text, Pictures_Met_Again_Read_As_Each_Place_Holds) {
    Rich_Doc d = Plain_Doc(L"", Char_Fmt{});
    const Bitmap icon = Icon();
    Bitmap other = Icon();
    other.Set(7, 9, 0x123456);
    const Bitmap* order[] = {&other, &icon, &other, &other, &icon};
    std::wstring text;
    for (size_t i = 0; i < std::size(order); ++i) text += std::wstring(1, Picture_Char) + L" row\r\n";
    d.Replace(0, 0, text, Char_Fmt{});
    for (size_t i = 0; i < std::size(order); ++i) d.Pictures[static_cast<long>(i * 7)] = *order[i];
    const std::wstring rtf = Write_Rtf(d);
    ASSERT_NE(rtf.find(L"{\\pict"), std::wstring::npos);
    const Rich_Doc back = Read_Rtf(rtf);
    EXPECT_EQ(back.Text, d.Text);
    EXPECT_EQ(back.Pictures, d.Pictures);
    // A control word inside the digits ends a stretch of them; the digits after it still count.
    std::wstring split = rtf;
    const size_t digits = split.find(L"\r\n", split.find(L"{\\pict")) + 2;
    split.insert(digits + 10, L"\\bliptag0 ");
    EXPECT_EQ(Read_Rtf(split).Pictures, d.Pictures);
}

// Runs of looks read as one look a character: replacing and changing a stretch, inside a run, across
// runs and at either end, gives what the same steps give on a look kept for each character.
TEST_F(Rich_Text, Runs_Of_Looks_Read_As_A_Look_For_Each_Character) {
    Char_Fmt a, b, c;
    b.Bold = true;
    c.Color_ = 0x0000FF;
    const struct {
        bool change;  // else replace
        size_t start, length, count;
        Char_Fmt fmt;
    } steps[] = {
        {false, 0, 0, 4, a},  {false, 4, 0, 3, b},  {false, 7, 0, 5, a},  {false, 2, 0, 2, c},   // inside a run
        {false, 5, 4, 1, b},  {true, 3, 6, 0, c},   {true, 0, 1, 0, b},   {false, 0, 2, 0, a},   // across runs, at the start
        {false, 3, 99, 2, c}, {true, 4, 1, 0, a},   {false, 1, 1, 1, b},  {true, 0, 99, 0, a},  // past the end
        {false, 99, 0, 2, b}, {false, 1, 0, 0, c},
    };
    Fmt_Runs runs;
    std::vector<Char_Fmt> each;
    for (const auto& st : steps) {
        const size_t start = std::min(st.start, each.size()), length = std::min(st.length, each.size() - start);
        if (st.change) {
            auto set = [&](Char_Fmt& f) { f.Color_ = st.fmt.Color_, f.Bold = !f.Bold; };
            runs.Change(st.start, st.length, set);
            for (size_t i = start; i < start + length; ++i) set(each[i]);
        } else {
            runs.Replace(st.start, st.length, st.count, st.fmt);
            each.erase(each.begin() + static_cast<long>(start), each.begin() + static_cast<long>(start + length));
            each.insert(each.begin() + static_cast<long>(start), st.count, st.fmt);
        }
        ASSERT_EQ(runs.size(), each.size()) << "step " << (&st - steps);
        for (size_t i = 0; i < each.size(); ++i) ASSERT_EQ(runs[i], each[i]) << "step " << (&st - steps) << ", character " << i;
        Fmt_Runs again;
        for (const Char_Fmt& f : each) again.push_back(f);
        EXPECT_EQ(runs, again) << "neighbours alike are one run, step " << (&st - steps);
    }
}

// A packed RTF text gives back every character, however wide, with each group at its byte place.
TEST_F(Rich_Text, A_Packed_Text_Gives_Back_Its_Characters_And_Its_Groups_In_Place) {
    const std::wstring head = L"{\\rtf1 a", wide = std::wstring(L"\x7F\x80\u00E9\uFF71\uFFFC") + wchar_t(0x10FFFF) +
                                                    wchar_t(0x7FFFFFFF) + L"z";
    std::string room;
    size_t end = Rtf_Text::Pack_Into(room, 0, head);
    const size_t at = end;
    end = Rtf_Text::Pack_Into(room, end, wide);
    const size_t at2 = end;
    end = Rtf_Text::Pack_Into(room, end, std::wstring(20, L'x') + L"}");
    EXPECT_LT(end, head.size() + wide.size() * 5 + 21) << "ASCII takes a byte";
    room.resize(end);
    const std::wstring g1 = L"{\\pict 01}", g2 = L"{\\pict 02}";
    const Rtf_Text t = Rtf_Text::Packed(room, {g1, g2}, {{at, 1}, {at2, 0}, {at2, 1}});
    const std::wstring want = head + g2 + wide + g1 + g2 + std::wstring(20, L'x') + L"}";
    EXPECT_EQ(t.Str(), want);
    EXPECT_EQ(t.size(), want.size());
    EXPECT_TRUE(t.Starts_With(L"{\\rtf1"));
    EXPECT_FALSE(t.Starts_With(L"{\\rtf2"));
    EXPECT_EQ(Rtf_Text::Unpack(room), head + wide + std::wstring(20, L'x') + L"}");
}

class Frm_Rich : public Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Rich";
    Frm_Rich() : Form(Form_Name) {}
    RichTextBox* FRt_Result = nullptr;

private:
    void Design() override { FRt_Result = &Add<RichTextBox>(L"FRt_Result", 0, 0, 3000, 1500); }
};

// Written and read back, a document keeps every character, the line breaks inside a paragraph and
// the spacing of every paragraph, the empty last one included.
TEST_F(Rich_Text, Written_And_Read_Back_A_Document_Keeps_Characters_Breaks_And_Spacing) {
    struct Case {
        const char* name;
        std::wstring text;
        std::vector<Rich_Para> paras;
    } cases[] = {
        {"characters above U+FFFF", L"x\U0001F600y \U00020BB7", {{0, 0, false}}},
        {"surrogate-like units stay apart", L"\xD800?\xDC00", {{0, 0, false}}},
        {"line breaks inside a paragraph", L"a\nb\rc\vd\r", {{0, 0, false}}},
        {"CR LF that ends no paragraph", L"a\r\nb", {{0, 240, false}}},
        {"empty last paragraph keeps its spacing", L"a\r\n", {{0, 240, false}, {3, 480, true}}},
        {"every paragraph keeps its spacing", L"a\r\n\r\nb\r\n", {{0, -300, false}, {3, 0, false}, {5, 360, true}, {8, 120, false}}},
        {"empty document", L"", {{0, 200, false}}},
    };
    for (const Case& c : cases) {
        Rich_Doc d;
        d.Text = c.text;
        d.Fmt.assign(c.text.size(), Char_Fmt{});
        d.Paras = c.paras;
        const std::wstring rtf = Write_Rtf(d);
        Rich_Doc back = Read_Rtf(rtf);
        EXPECT_EQ(back.Text, d.Text) << c.name << "\n" << vb::To_Utf8(rtf);
        EXPECT_EQ(back.Fmt.size(), back.Text.size()) << c.name;
        EXPECT_EQ(back.Paras.size(), d.Paras.size()) << c.name << "\n" << vb::To_Utf8(rtf);
        for (size_t i = 0; i < std::min(d.Paras.size(), back.Paras.size()); ++i) {
            EXPECT_EQ(back.Paras[i].Start, d.Paras[i].Start) << c.name << " paragraph " << i;
            EXPECT_EQ(back.Paras[i].Space, d.Paras[i].Space) << c.name << " paragraph " << i;
            EXPECT_EQ(back.Paras[i].Mult, d.Paras[i].Mult) << c.name << " paragraph " << i;
        }
    }
    // A \u number outside the range of a UTF-16 unit is damage: its fallback character shows.
    EXPECT_EQ(Read_Rtf(L"{\\rtf1\\uc1 a\\u-100000000?b\\u70000?c}").Text, L"a?b?c");
    // A high surrogate skipped as the fallback of the unit before it pairs with nothing: the low one
    // after it stays a unit of its own, and the text reads back the same.
    const Rich_Doc lone = Read_Rtf(L"{\\rtf1\\uc1 z\\u1\\u-10179?\\u-8704?y}");
    EXPECT_EQ(lone.Text, std::wstring(L"z\x01\xDE00y"));
    EXPECT_EQ(Read_Rtf(Write_Rtf(lone)).Text, lone.Text);
}

TEST_F(Rich_Text, Text_Selection_And_Find_Count_A_Paragraph_End_As_Two_Characters) {
    auto& f = Instance<Frm_Rich>();
    f.Show();
    RichTextBox& r = *f.FRt_Result;
    std::wstring body = L"\\pard\\sl-240\\slmult0 ";
    for (int i = 1; i <= 20; ++i) body += L"\\cf2 line" + std::to_wstring(i) + L"\\cf1  " + Esc(L"行") + L"\\par \r\n";
    r.TextRTF(Document(body));
    EXPECT_EQ(r.Text().substr(0, 16), L"line1 行\r\nline2 行");
    EXPECT_EQ(r.Find(L"line2"), 9);  // "line1 行" is 7 characters, then CR LF
    EXPECT_EQ(r.SelStart(), 9);
    EXPECT_EQ(r.SelLength(), 5);
    EXPECT_EQ(r.SelText(), L"line2");
    EXPECT_EQ(r.SelColor(), Blue);
    EXPECT_EQ(r.GetLineFromChar(9), 1);
    EXPECT_EQ(r.GetLineFromChar(8), 0);  // the LF still belongs to line 1
    EXPECT_EQ(r.Find(L"LINE3", 0, -1, rtfMatchCase), -1);
    EXPECT_EQ(r.Find(L"LINE3", 0, -1, rtfNoHighlight), 18);
    EXPECT_EQ(r.SelStart(), 9);

    // Exact spacing 240 twips: 16 pixels a line; the scroll position is clamped to the content.
    EXPECT_EQ(r.Line_Height_Px(0), 16);
    win32::POINT p{0, 48};
    win32::SendMessageA(r.hWnd(), win32::EM_SETSCROLLPOS, 0, reinterpret_cast<win32::LPARAM>(&p));
    EXPECT_EQ(win32::SendMessageA(r.hWnd(), win32::EM_GETFIRSTVISIBLELINE, 0, 0), 3);
    p = {0, 100000};
    win32::SendMessageA(r.hWnd(), win32::EM_SETSCROLLPOS, 0, reinterpret_cast<win32::LPARAM>(&p));
    win32::POINT got;
    win32::SendMessageA(r.hWnd(), win32::EM_GETSCROLLPOS, 0, reinterpret_cast<win32::LPARAM>(&got));
    EXPECT_EQ(got.y, r.Content_Height_Px() - (To_Px(r.Height()) - 4));

    // A click puts the selection at the character under the pointer (line 5 of the view, column 0).
    r.Scroll_To(0, 0);
    r.On_Click_At(To_Twips(2), To_Twips(2 + 16 * 4 + 3));
    EXPECT_EQ(r.SelStart(), 4 * 9);
    EXPECT_EQ(Rich_Markup(r).substr(0, 20), L"{#0000FF|line1} 行\n{#");
}

// A formatting rectangle (EM_SETRECT) holds the text: the scroll range ends with the last line at its
// bottom, a click is read from its top, and without a rectangle the whole client area holds it again.
TEST_F(Rich_Text, The_Formatting_Rectangle_Bounds_Scrolling_And_Clicks) {
    auto& f = Instance<Frm_Rich>();
    f.Show();
    RichTextBox& r = *f.FRt_Result;
    std::wstring body = L"\\pard\\sl-240\\slmult0 ";
    for (int i = 1; i <= 20; ++i) body += L"line" + std::to_wstring(100 + i) + L"\\par \r\n";
    r.TextRTF(Document(body));
    ASSERT_EQ(r.Line_Height_Px(0), 16);
    const long client_w = To_Px(r.Width()) - 4, client_h = To_Px(r.Height()) - 4;
    const auto get = [&] {
        win32::RECT g{};
        win32::SendMessageA(r.hWnd(), win32::EM_GETRECT, 0, reinterpret_cast<win32::LPARAM>(&g));
        return g;
    };
    const auto scroll_end = [&] {
        win32::POINT p{0, 100000}, got{};
        win32::SendMessageA(r.hWnd(), win32::EM_SETSCROLLPOS, 0, reinterpret_cast<win32::LPARAM>(&p));
        win32::SendMessageA(r.hWnd(), win32::EM_GETSCROLLPOS, 0, reinterpret_cast<win32::LPARAM>(&got));
        return got.y;
    };
    EXPECT_EQ(get().bottom, client_h) << "the whole client area first";
    EXPECT_EQ(get().right, client_w);
    const win32::RECT five{0, 8, client_w, 8 + 5 * 16};
    win32::SendMessageA(r.hWnd(), win32::EM_SETRECT, 0, reinterpret_cast<win32::LPARAM>(&five));
    EXPECT_EQ(get().top, 8);
    EXPECT_EQ(get().bottom, 8 + 5 * 16);
    EXPECT_EQ(scroll_end(), r.Content_Height_Px() - 5 * 16) << "the last line ends at the rectangle's bottom";
    EXPECT_EQ(win32::SendMessageA(r.hWnd(), win32::EM_GETFIRSTVISIBLELINE, 0, 0), r.Para_Count() - 5) << "five lines shown";
    // The second line of the rectangle, clicked from the top of the box.
    r.Scroll_To(0, 0);
    r.On_Click_At(To_Twips(2), To_Twips(2 + 8 + 16 + 3));
    EXPECT_EQ(r.GetLineFromChar(r.SelStart()), 1);
    // The caret moved by keys stays within the rectangle.
    r.SetFocus();
    win32::sim::Press_Chord(L"Ctrl+Home");
    for (int i = 0; i < 6; ++i) win32::sim::Press_Chord(L"Down");
    EXPECT_EQ(r.Scroll_Y(), 2 * 16) << "line 7 at the rectangle's foot";
    // A rectangle past the client area is held to it; none at all is the whole area again.
    const win32::RECT big{-5, 0, client_w + 50, client_h + 50};
    win32::SendMessageA(r.hWnd(), win32::EM_SETRECT, 0, reinterpret_cast<win32::LPARAM>(&big));
    EXPECT_EQ(get().left, 0);
    EXPECT_EQ(get().bottom, client_h);
    win32::SendMessageA(r.hWnd(), win32::EM_SETRECT, 0, 0);
    EXPECT_EQ(get().top, 0);
    EXPECT_EQ(scroll_end(), r.Content_Height_Px() - client_h);
}

TEST_F(Rich_Text, A_Line_Feed_Becomes_A_Paragraph_End_And_Backspace_Takes_It_Whole) {
    auto& f = Instance<Frm_Rich>();
    f.Show();
    RichTextBox& r = *f.FRt_Result;
    r.Text(L"ab\ncd");  // a bare line feed becomes a paragraph end
    EXPECT_EQ(r.Text(), L"ab\r\ncd");
    EXPECT_EQ(r.Para_Count(), 2);
    r.SelStart(4);
    r.SelText(L"X");
    EXPECT_EQ(r.Text(), L"ab\r\nXcd");
    r.SelStart(4);
    r.On_Char(L'\b');  // back over the paragraph end takes both characters
    EXPECT_EQ(r.Text(), L"abXcd");
    EXPECT_EQ(r.Para_Count(), 1);
}

// A result view: element 0 locked at design time, the others loaded at run time.
class Frm_Views : public Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Views";
    Frm_Views() : Form(Form_Name) {}

private:
    void Design() override {
        auto& rt = Add_Element<RichTextBox>(L"FRt_Result", 0, 0, 0, 3000, 1500);
        rt.Locked(true);
        rt.ScrollBars(3);
    }
};

// A loaded element of a locked result view takes no text from the keyboard, and the keys that move
// the caret move it by lines and pages of the view, keeping it in view.
TEST_F(Rich_Text, A_Loaded_Locked_View_Takes_No_Text_And_Its_Keys_Move_The_Caret_By_Lines_And_Pages) {
    auto& f = Instance<Frm_Views>();
    f.Show();
    auto& r = static_cast<RichTextBox&>(f.Load_Element(L"FRt_Result", 1));
    r.Visible(true);
    EXPECT_TRUE(r.Locked()) << "a loaded element takes the first one's design";
    EXPECT_EQ(r.ScrollBars(), 3);
    std::wstring text;
    for (int i = 1; i <= 30; ++i) text += (i > 1 ? L"\r\n" : L"") + std::wstring(i % 3 == 0 ? 2 : 6, L'x') + std::to_wstring(i);
    r.Text(text);
    const auto line_start = [&](long line) { return static_cast<long>(win32::SendMessageA(r.hWnd(), win32::EM_LINEINDEX, static_cast<win32::WPARAM>(line), 0)); };
    r.SetFocus();
    r.SelStart(line_start(1) + 4);  // line 2, column 4
    win32::sim::Type_Text(L"ab\n");
    win32::sim::Press_Chord(L"Delete");
    win32::sim::Press_Chord(L"Back");
    EXPECT_EQ(r.Text(), text) << "typed characters, Enter, Delete and Backspace change nothing";
    const long page = (To_Px(r.Height()) - 4) / r.Line_Height_Px(0);
    struct Case {
        const wchar_t* chord;
        long line, column;  // where the caret stands after it
    } cases[] = {
        {L"Down", 2, 3},  // a shorter line: its end
        {L"Down", 3, 4},  // the column the moves started from comes back
        {L"Up", 2, 3},
        {L"Home", 2, 0},
        {L"PgDn", 2 + page, 0},
        {L"Ctrl+End", 29, 4},
        {L"Home", 29, 0},
        {L"PgUp", 29 - page, 0},
        {L"End", 29 - page, static_cast<long>(r.Text().find(L"\r\n", static_cast<size_t>(line_start(29 - page)))) - line_start(29 - page)},
        {L"Ctrl+Home", 0, 0},
        {L"Up", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vb::To_Utf8(c.chord));
        win32::sim::Press_Chord(c.chord);
        EXPECT_EQ(r.SelStart(), line_start(c.line) + c.column);
        const int h = r.Line_Height_Px(0), top = static_cast<int>(c.line) * h;
        EXPECT_TRUE(top >= r.Scroll_Y() && top + h <= r.Scroll_Y() + To_Px(r.Height()) - 4)
            << "line " << c.line << " in view from " << r.Scroll_Y() << " px";
    }
}

}  // namespace
