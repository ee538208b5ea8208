// The clipboard: text in both encodings, rich text, bitmaps, global blocks, and a clipboard that
// another program holds.
#include "platform/win32/Win_Clip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/win32/Win_Gdi.h"
#include "runtime/Vb_Err.h"
#include "tests/support/Test_Env.h"

using namespace win32;

namespace {

class Win_Clip : public qt::Test_Env {};

TEST_F(Win_Clip, Text_Goes_In_As_Unicode_And_Comes_Out_In_Both_Encodings) {
    Clipboard::Clear();
    Clipboard::SetText(L"あa\tb");
    EXPECT_EQ(sim::Clipboard_Text(), L"あa\tb");
    EXPECT_TRUE(Clipboard::GetFormat(Clipboard::vbCFText));
    EXPECT_FALSE(Clipboard::GetFormat(Clipboard::vbCFRTF));

    ASSERT_TRUE(OpenClipboard(0));
    EXPECT_FALSE(OpenClipboard(0));  // already open
    HANDLE ansi = GetClipboardData(CF_TEXT);
    ASSERT_NE(ansi, 0);
    const auto* bytes = static_cast<const unsigned char*>(GlobalLock(ansi));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes)),
              "\x82\xA0"
              "a\tb");  // CP932
    GlobalUnlock(ansi);
    // Writing through a global block of CP932 bytes replaces the text.
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 8);
    std::memcpy(GlobalLock(mem), "\x83\x65x", 3);
    GlobalUnlock(mem);
    EmptyClipboard();
    EXPECT_EQ(SetClipboardData(CF_TEXT, mem), mem);
    CloseClipboard();
    EXPECT_EQ(Clipboard::GetText(), L"テx");
}

TEST_F(Win_Clip, Rich_Text_And_Plain_Text_Side_By_Side) {
    Clipboard::Clear();
    Clipboard::SetText(L"Sub A()", Clipboard::vbCFText);
    Clipboard::SetText(L"{\\rtf1 Sub A()}", Clipboard::vbCFRTF);
    EXPECT_EQ(Clipboard::GetText(Clipboard::vbCFRTF), L"{\\rtf1 Sub A()}");
    EXPECT_EQ(Clipboard::GetText(), L"Sub A()");
    EXPECT_EQ(sim::Clipboard_Formats(), (std::vector<UINT>{CF_TEXT, CF_UNICODETEXT, CF_RTF()}));
    EXPECT_EQ(RegisterClipboardFormatA(L"rich text format"), CF_RTF());
    Clipboard::Clear();
    EXPECT_EQ(Clipboard::GetText(), L"");
    EXPECT_EQ(CountClipboardFormats(), 0);
}

TEST_F(Win_Clip, Bitmap_Is_Copied_Both_Ways) {
    sim::Add_Resource_Bitmap(7, 2, 1, {RGB(1, 2, 3), RGB(4, 5, 6)});
    HBITMAP face = LoadBitmapA(0, 7);
    Clipboard::Clear();
    Clipboard::SetData(face);
    DeleteObject(face);  // the clipboard holds its own copy
    EXPECT_TRUE(Clipboard::GetFormat(Clipboard::vbCFBitmap));
    HBITMAP back = Clipboard::GetData();
    EXPECT_EQ(sim::Bitmap_Pixels(back), (std::vector<COLORREF>{RGB(1, 2, 3), RGB(4, 5, 6)}));
    DeleteObject(back);
    Clipboard::Clear();
    EXPECT_EQ(sim::Clipboard_Bitmap(), 0);
    EXPECT_EQ(sim::Gdi_Object_Count(), 0u);
}

TEST_F(Win_Clip, A_Clipboard_Held_Elsewhere_Fails_With_Error_521) {
    Clipboard::SetText(L"before");
    sim::Fail_Clipboard(2);
    for (int i = 0; i < 2; ++i) {
        try {
            Clipboard::SetText(L"lost");
            ADD_FAILURE() << "no error on attempt " << i;
        } catch (const vb::Vb_Error& e) {
            EXPECT_EQ(e.Number, 521);
        }
    }
    EXPECT_EQ(sim::Clipboard_Text(), L"before");
    Clipboard::SetText(L"third time");  // the other program let go
    EXPECT_EQ(sim::Clipboard_Text(), L"third time");
    sim::Fail_Clipboard(-1);
    EXPECT_FALSE(OpenClipboard(0));
    EXPECT_THROW(Clipboard::Clear(), vb::Vb_Error);
    sim::Fail_Clipboard(0);
    EXPECT_TRUE(OpenClipboard(0));
    CloseClipboard();
}

}  // namespace
