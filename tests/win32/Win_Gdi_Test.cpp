// Drawing: custom-draw notifications through a subclassed parent, text measured by the fixed metric,
// pixel surfaces and resource bitmaps, the recording of drawing calls, fonts.
#include "platform/win32/Win_Gdi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Wnd.h"
#include "tests/support/Test_Env.h"

using namespace win32;

namespace {

constexpr COLORREF Bar_Colour = RGB(10, 20, 30);
LONG prev_proc_ = 0;
HWND bar_ = 0;

// What the add-in does in its subclassed window procedure for the tool bar's custom draw.
LRESULT Custom_Draw_Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NOTIFY) {
        auto* hdr = reinterpret_cast<NMHDR*>(lp);
        if (hdr->hwndFrom == bar_ && hdr->code == NM_CUSTOMDRAW) {
            auto* cd = reinterpret_cast<NMTBCUSTOMDRAW*>(lp);
            if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
            if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
                cd->clrBtnFace = Bar_Colour;
                HBRUSH b = CreateSolidBrush(Bar_Colour);
                FillRect(cd->nmcd.hdc, &cd->nmcd.rc, b);
                DeleteObject(b);
                return CDRF_NOTIFYPOSTPAINT;
            }
        }
        if (hdr->code == NM_CUSTOMDRAW) {
            auto* tv = reinterpret_cast<NMTVCUSTOMDRAW*>(lp);
            if (tv->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && tv->iLevel == 1) {
                tv->clrText = RGB(255, 0, 0);
                return CDRF_NEWFONT;
            }
        }
    }
    return CallWindowProcA(prev_proc_, h, msg, wp, lp);
}

class Win_Gdi : public qt::Test_Env {};

TEST_F(Win_Gdi, Custom_Draw_Record_Written_Back_Reaches_The_Control) {
    HWND form =
        CreateWindowExA(0, L"ThunderDFrame", L"Tool", WS_CAPTION | WS_VISIBLE, 0, 0, 300, 200, 0, 0, 0, 0);
    bar_ = CreateWindowExA(0, L"ToolbarWindow32", L"", WS_CHILD | WS_VISIBLE, 0, 0, 300, 24, form, 5, 0, 0);
    HWND tree =
        CreateWindowExA(0, L"SysTreeView32", L"", WS_CHILD | WS_VISIBLE, 0, 24, 300, 150, form, 6, 0, 0);
    prev_proc_ = SetWindowLongA(form, GWL_WNDPROC, &Custom_Draw_Proc);
    sim::Clear_Gdi_Log();

    // The tool bar asks its parent, stage by stage, as the control would while painting.
    HDC dc = GetDC(bar_);
    NMTBCUSTOMDRAW cd;
    cd.nmcd.hdr = {bar_, 5, NM_CUSTOMDRAW};
    cd.nmcd.hdc = dc;
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    cd.clrBtnFace = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(SendMessageA(form, WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&cd)), CDRF_NOTIFYITEMDRAW);
    cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    cd.nmcd.rc = {0, 0, 23, 22};
    cd.nmcd.dwItemSpec = 101;
    EXPECT_EQ(SendMessageA(form, WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&cd)), CDRF_NOTIFYPOSTPAINT);
    EXPECT_EQ(cd.clrBtnFace, Bar_Colour);
    EXPECT_EQ(GetPixel(dc, 5, 5), Bar_Colour);
    EXPECT_EQ(GetPixel(dc, 30, 5), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(sim::Gdi_Log_Text(), L"10014 FillRect 0,0,23,22 1E140A\n");
    ReleaseDC(bar_, dc);
    EXPECT_EQ(sim::Gdi_Object_Count(), 0u);  // the brush was deleted

    // A tree item of level 1 gets its text colour from the parent; other levels keep theirs.
    for (int level : {0, 1}) {
        NMTVCUSTOMDRAW tv;
        tv.nmcd.hdr = {tree, 6, NM_CUSTOMDRAW};
        tv.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
        tv.clrText = 0;
        tv.iLevel = level;
        LRESULT r = SendMessageA(form, WM_NOTIFY, 6, reinterpret_cast<LPARAM>(&tv));
        EXPECT_EQ(r, level == 1 ? CDRF_NEWFONT : CDRF_DODEFAULT) << "level " << level;
        EXPECT_EQ(tv.clrText, level == 1 ? RGB(255, 0, 0) : 0u) << "level " << level;
    }
}

TEST_F(Win_Gdi, DrawText_Calcrect_Measures_By_The_Fixed_Metric) {
    HDC dc = GetDC(0);
    LOGFONTA lf;
    lf.lfHeight = -12;
    lf.lfFaceName = L"Meiryo UI";
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    struct Case {
        const char* name;
        std::wstring text;
        UINT format;
        int width;
        RECT expect;
    } cases[] = {
        {"half-width", L"abc", DT_CALCRECT | DT_SINGLELINE, 0, {10, 20, 28, 32}},
        {"full-width counts double", L"aあ", DT_CALCRECT | DT_SINGLELINE, 0, {10, 20, 28, 32}},
        {"half-width katakana is one byte", L"ｱｲ", DT_CALCRECT | DT_SINGLELINE, 0, {10, 20, 22, 32}},
        {"lines at CR LF", L"ab\r\nabcd\nx", DT_CALCRECT, 0, {10, 20, 34, 56}},
        {"single line ignores breaks", L"ab\r\ncd", DT_CALCRECT | DT_SINGLELINE, 0, {10, 20, 34, 32}},
        {"word break at the width", L"aaa bbb ccc", DT_CALCRECT | DT_WORDBREAK, 50, {10, 20, 52, 44}},
        {"empty text", L"", DT_CALCRECT | DT_SINGLELINE, 0, {10, 20, 10, 32}},
    };
    for (const Case& c : cases) {
        RECT r{10, 20, 10 + c.width, 20};
        int h = DrawTextA(dc, c.text, -1, &r, c.format);
        EXPECT_EQ(r, c.expect) << c.name;
        EXPECT_EQ(h, c.expect.bottom - c.expect.top) << c.name;
    }
    EXPECT_TRUE(sim::Gdi_Log_Text().find(L"DrawTextA") == std::wstring::npos);  // measuring draws nothing
    SIZE sz;
    GetTextExtentPoint32A(dc, L"漢字ab", -1, &sz);
    EXPECT_EQ(sz, (SIZE{36, 12}));
    RECT r{0, 0, 100, 20};
    DrawTextA(dc, L"Label", -1, &r, DT_SINGLELINE | DT_VCENTER);
    EXPECT_NE(sim::Gdi_Log_Text().find(L"DrawTextA 0,0,100,20 \"Label\" 000000 vcenter single"),
              std::wstring::npos);
    SelectObject(dc, old);
    EXPECT_TRUE(DeleteObject(font));
    ReleaseDC(0, dc);
}

TEST_F(Win_Gdi, Fill_Colours_Only_The_Part_Of_The_Rectangle_On_The_Surface) {
    constexpr COLORREF Red = RGB(10, 0, 0), Blue = RGB(0, 0, 255);
    sim::Add_Resource_Bitmap(102, 4, 3, std::vector<COLORREF>(12, Blue));
    HBITMAP bmp = LoadBitmapA(0, 102);
    ASSERT_NE(bmp, 0);
    HDC mem = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(mem, bmp);
    HBRUSH red = CreateSolidBrush(Red);
    sim::Clear_Gdi_Log();
    const RECT over_edges{-2, 1, 2, 9}, empty{3, 0, 1, 3};
    EXPECT_EQ(FillRect(mem, &over_edges, red), 1);
    EXPECT_EQ(FillRect(mem, &empty, red), 1);
    EXPECT_EQ(sim::Gdi_Log_Text(), L"FillRect -2,1,2,9 00000A\nFillRect 3,0,1,3 00000A\n");
    SelectObject(mem, old);
    const COLORREF B = Blue, R = Red;
    EXPECT_EQ(sim::Bitmap_Pixels(bmp), (std::vector<COLORREF>{B, B, B, B, R, R, B, B, R, R, B, B}));
    DeleteObject(red);
    DeleteObject(bmp);
    DeleteDC(mem);
}

// Rows long enough to be filled several pixels at a time, the rectangle starting and ending inside them.
TEST_F(Win_Gdi, Fill_Of_A_Wide_Rectangle_Stops_At_Its_Edges) {
    constexpr COLORREF Red = RGB(10, 0, 0), Blue = RGB(0, 0, 255);
    constexpr int Wide = 21;
    sim::Add_Resource_Bitmap(103, Wide, 3, std::vector<COLORREF>(Wide * 3, Blue));
    HBITMAP bmp = LoadBitmapA(0, 103);
    ASSERT_NE(bmp, 0);
    HDC mem = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(mem, bmp);
    HBRUSH red = CreateSolidBrush(Red);
    const RECT rows{1, 1, Wide - 1, 3};
    EXPECT_EQ(FillRect(mem, &rows, red), 1);
    SelectObject(mem, old);
    std::vector<COLORREF> want(Wide * 3, Blue);
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < Wide - 1; ++x) want[static_cast<size_t>(y * Wide + x)] = Red;
    EXPECT_EQ(sim::Bitmap_Pixels(bmp), want);
    DeleteObject(red);
    DeleteObject(bmp);
    DeleteDC(mem);
}

TEST_F(Win_Gdi, Resource_Bitmap_Recoloured_Pixel_By_Pixel) {
    constexpr COLORREF Magenta = RGB(255, 0, 255), Grey = RGB(192, 192, 192), Blue = RGB(0, 0, 255);
    sim::Add_Resource_Bitmap(101, 3, 2, {Magenta, Blue, Magenta, Blue, Magenta, Blue});
    EXPECT_EQ(LoadBitmapA(0, 999), 0);
    HBITMAP bmp = LoadBitmapA(0, 101);
    ASSERT_NE(bmp, 0);
    HDC mem = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(mem, bmp);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y)
            if (GetPixel(mem, x, y) == Magenta) SetPixel(mem, x, y, Grey);
    EXPECT_EQ(GetPixel(mem, 3, 0), CLR_INVALID);
    // Copy onto a window's surface.
    HWND pic =
        CreateWindowExA(0, L"ThunderPictureBoxDC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, 0, 0, 0, 0);
    HDC wdc = GetDC(pic);
    BitBlt(wdc, 4, 4, 3, 2, mem, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(wdc, 4, 4), Grey);
    EXPECT_EQ(GetPixel(wdc, 5, 4), Blue);
    EXPECT_EQ(GetPixel(wdc, 6, 5), Blue);
    EXPECT_EQ(GetPixel(wdc, 3, 3), GetSysColor(COLOR_WINDOW));
    // Read at once, past the surface's right edge too, as pixel by pixel.
    const std::vector<COLORREF> read = Get_Pixels(wdc, 12, 6);
    std::vector<COLORREF> one_by_one;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x) one_by_one.push_back(GetPixel(wdc, x, y));
    EXPECT_EQ(read, one_by_one);
    EXPECT_EQ(read[4 * 12 + 4], Grey);
    EXPECT_EQ(read[11], CLR_INVALID);
    EXPECT_FALSE(DeleteObject(bmp));  // still selected
    SelectObject(mem, old);
    EXPECT_EQ(sim::Bitmap_Pixels(bmp), (std::vector<COLORREF>{Grey, Blue, Grey, Blue, Grey, Blue}));
    EXPECT_TRUE(DeleteObject(bmp));
    DeleteDC(mem);
    ReleaseDC(pic, wdc);
    EXPECT_EQ(GetPixel(wdc, 4, 4), CLR_INVALID) << "a released device context reads nothing";
    EXPECT_EQ(GetPixel(mem, 0, 0), CLR_INVALID) << "nor does a deleted one";
    HDC again = GetDC(pic);
    EXPECT_EQ(GetPixel(again, 4, 4), Grey) << "the window keeps its surface";
    DestroyWindow(pic);
    EXPECT_EQ(GetPixel(again, 4, 4), CLR_INVALID) << "a window gone takes its surface and device contexts";
}

// Records the boxes told as painted.
struct Wgd_Painted_Log : sim::Paint_Listener {
    std::vector<std::pair<HWND, RECT>> boxes;
    void Painted(HWND wnd, const RECT& rc) override { boxes.push_back({wnd, rc}); }
    void Text(HWND, const RECT&, const std::wstring&, const LOGFONTA&, COLORREF, COLORREF, UINT) override {}
};

TEST_F(Win_Gdi, Pixels_Set_At_Once_Draw_And_Tell_What_Setting_Them_One_By_One_Does) {
    constexpr COLORREF Red = RGB(255, 0, 0), Keep = CLR_INVALID;
    // A 4 x 3 window surface written through a 6 x 3 table: the last two columns lie off its edge.
    const std::vector<COLORREF> px = {Keep, Keep, Keep, Keep, Red, Red,   //
                                      Keep, Red,  Keep, Keep, Keep, Keep,  //
                                      Keep, Keep, Red,  Keep, Keep, Keep};
    auto draw = [&](bool at_once) {
        HWND w = CreateWindowExA(0, L"ThunderPictureBoxDC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 4, 3, 0, 0, 0, 0);
        HDC dc = GetDC(w);
        Wgd_Painted_Log log;
        sim::Paint_Listener* before = sim::Set_Paint_Listener(&log);
        if (at_once) {
            Set_Pixels(dc, 6, 3, px);
        } else {
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 6; ++x)
                    if (px[static_cast<size_t>(y * 6 + x)] != Keep) SetPixel(dc, x, y, px[static_cast<size_t>(y * 6 + x)]);
        }
        sim::Set_Paint_Listener(before);
        const std::vector<COLORREF> got = Get_Pixels(dc, 4, 3);
        ReleaseDC(w, dc);
        DestroyWindow(w);
        EXPECT_EQ(log.boxes.size(), 1u);
        const RECT box = log.boxes.empty() ? RECT{} : log.boxes[0].second;
        return std::pair{got, std::vector<LONG>{box.left, box.top, box.right, box.bottom}};
    };
    const auto one_by_one = draw(false), at_once = draw(true);
    EXPECT_EQ(at_once.first, one_by_one.first);
    EXPECT_EQ(at_once.first[1 * 4 + 1], Red);
    EXPECT_EQ(at_once.first[0], GetSysColor(COLOR_WINDOW)) << "an entry of CLR_INVALID leaves its pixel";
    EXPECT_EQ(at_once.second, one_by_one.second);
    EXPECT_EQ(at_once.second, (std::vector<LONG>{1, 1, 3, 3})) << "the box around the pixels set on the surface";
}

TEST_F(Win_Gdi, A_Copy_Over_The_Edges_And_Onto_Its_Own_Surface_Puts_What_Each_Pixel_Gives) {
    // A plain copy (SRCCOPY) against the same copy OR-ed onto black, which goes pixel by pixel.
    sim::Add_Resource_Bitmap(102, 3, 2, {RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0), RGB(4, 0, 0), RGB(5, 0, 0), RGB(6, 0, 0)});
    HDC src = CreateCompatibleDC(0);
    HBITMAP pic = LoadBitmapA(0, 102);
    HGDIOBJ src_old = SelectObject(src, pic);
    auto copied = [&](DWORD rop, auto&& draw) {
        HDC dc = CreateCompatibleDC(0);
        HBITMAP bmp = CreateCompatibleBitmap(dc, 4, 3);
        HGDIOBJ old = SelectObject(dc, bmp);
        draw(dc, rop);
        SelectObject(dc, old);
        std::vector<COLORREF> px = sim::Bitmap_Pixels(bmp);
        DeleteObject(bmp);
        DeleteDC(dc);
        return px;
    };
    const struct {
        const char* what;
        int x, y, cx, cy, sx, sy;
    } cases[] = {
        {"inside", 1, 1, 3, 2, 0, 0},
        {"over the left and top edges", -1, -1, 3, 2, 0, 0},
        {"over the right and bottom edges", 2, 2, 3, 2, 0, 0},
        {"from beyond the source", 0, 0, 4, 3, 1, 1},
    };
    for (const auto& c : cases) {
        auto blt = [&](HDC dc, DWORD rop) { BitBlt(dc, c.x, c.y, c.cx, c.cy, src, c.sx, c.sy, rop); };
        const std::vector<COLORREF> plain = copied(SRCCOPY, blt);
        EXPECT_EQ(plain, copied(SRCPAINT, blt)) << c.what;
        EXPECT_NE(plain, std::vector<COLORREF>(12, 0)) << c.what;
    }
    // Onto its own surface, overlapping: the source is read as it was before the copy.
    auto self = [&](HDC dc, DWORD rop) {
        BitBlt(dc, 0, 0, 3, 2, src, 0, 0, SRCCOPY);
        BitBlt(dc, 1, 0, 3, 2, dc, 0, 0, rop);
    };
    const COLORREF a = RGB(1, 0, 0), b = RGB(2, 0, 0), d = RGB(4, 0, 0), e = RGB(5, 0, 0);
    EXPECT_EQ(copied(SRCCOPY, self), (std::vector<COLORREF>{a, a, b, RGB(3, 0, 0), d, d, e, RGB(6, 0, 0), 0, 0, 0, 0}));
    SelectObject(src, src_old);
    DeleteObject(pic);
    DeleteDC(src);
}

TEST_F(Win_Gdi, A_Stretched_Copy_Puts_The_Nearest_Source_Pixel_On_What_Lies_On_The_Window) {
    // A 3 x 2 picture stretched onto a 5 x 4 window, inside it and far past its edges: each pixel on
    // the window takes the source pixel its position maps to (black off the source), and the box
    // told as painted is the part of the window covered.
    std::vector<COLORREF> pic;
    for (COLORREF c = 1; c <= 6; ++c) pic.push_back(RGB(c, 0, 0));
    sim::Add_Resource_Bitmap(103, 3, 2, pic);
    HDC src = CreateCompatibleDC(0);
    HBITMAP bmp = LoadBitmapA(0, 103);
    HGDIOBJ src_old = SelectObject(src, bmp);
    const struct {
        const char* what;
        int x, y, cx, cy, sx, sy, scx, scy;
    } cases[] = {
        {"inside, twice the size", 1, 1, 6, 4, 0, 0, 3, 2},
        {"far past the right and bottom edges", 2, 1, 400, 300, 0, 0, 3, 2},
        {"from left of the window and above it", -3, -2, 7, 5, 0, 0, 3, 2},
        {"shrunk, from beyond the source", 0, 0, 2, 2, 1, 1, 4, 3},
    };
    for (const auto& c : cases) {
        HWND w = CreateWindowExA(0, L"ThunderPictureBoxDC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 5, 4, 0, 0, 0, 0);
        HDC dc = GetDC(w);
        const std::vector<COLORREF> before = Get_Pixels(dc, 5, 4);
        Wgd_Painted_Log log;
        sim::Paint_Listener* prev = sim::Set_Paint_Listener(&log);
        StretchBlt(dc, c.x, c.y, c.cx, c.cy, src, c.sx, c.sy, c.scx, c.scy, SRCCOPY);
        sim::Set_Paint_Listener(prev);
        std::vector<COLORREF> want = before;
        RECT box{5, 4, 0, 0};
        for (int j = 0; j < c.cy; ++j)
            for (int i = 0; i < c.cx; ++i) {
                const int dx = c.x + i, dy = c.y + j, px = c.sx + i * c.scx / c.cx, py = c.sy + j * c.scy / c.cy;
                if (dx < 0 || dy < 0 || dx >= 5 || dy >= 4) continue;
                want[static_cast<size_t>(dy * 5 + dx)] = px < 3 && py < 2 ? pic[static_cast<size_t>(py * 3 + px)] : 0;
                box = {std::min<LONG>(box.left, dx), std::min<LONG>(box.top, dy), std::max<LONG>(box.right, dx + 1),
                       std::max<LONG>(box.bottom, dy + 1)};
            }
        EXPECT_EQ(Get_Pixels(dc, 5, 4), want) << c.what;
        ASSERT_EQ(log.boxes.size(), 1u) << c.what;
        EXPECT_EQ((std::vector<LONG>{log.boxes[0].second.left, log.boxes[0].second.top, log.boxes[0].second.right,
                                     log.boxes[0].second.bottom}),
                  (std::vector<LONG>{box.left, box.top, box.right, box.bottom}))
            << c.what;
        ReleaseDC(w, dc);
        DestroyWindow(w);
    }
    SelectObject(src, src_old);
    DeleteObject(bmp);
    DeleteDC(src);
}

TEST_F(Win_Gdi, A_Window_Resized_Keeps_What_Is_Painted_On_The_Part_It_Keeps) {
    HWND w = CreateWindowExA(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, 6, 4, 0, 0, 0, 0);
    HDC dc = GetDC(w);
    SetPixel(dc, 5, 3, RGB(1, 2, 3));
    SetPixel(dc, 1, 1, RGB(4, 5, 6));
    MoveWindow(w, 0, 0, 4, 6, TRUE);  // narrower and taller
    const COLORREF bg = GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(4, 5, 6));
    EXPECT_EQ(GetPixel(dc, 5, 3), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, 3, 5), bg);
    MoveWindow(w, 0, 0, 8, 8, TRUE);
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(4, 5, 6));
    EXPECT_EQ(GetPixel(dc, 5, 3), bg) << "a pixel cut off by a narrower window is gone";
    ReleaseDC(w, dc);
    DestroyWindow(w);
}

TEST_F(Win_Gdi, A_Font_That_Is_Not_Installed_Reads_Back_As_The_Substitute) {
    HDC dc = GetDC(0);
    std::wstring face(LF_FACESIZE, L'\0');
    LOGFONTA lf;
    lf.lfFaceName = L"Meiryo UI";
    HFONT f = CreateFontIndirectA(&lf);
    SelectObject(dc, f);
    int n = GetTextFaceA(dc, LF_FACESIZE, face);
    EXPECT_EQ(face.substr(0, static_cast<size_t>(n)), L"Meiryo UI");
    sim::Remove_Font(L"meiryo ui");
    EXPECT_FALSE(Font_Installed(L"Meiryo UI"));
    n = GetTextFaceA(dc, LF_FACESIZE, face);
    EXPECT_EQ(face.substr(0, static_cast<size_t>(n)), L"MS UI Gothic");
    NONCLIENTMETRICSA ncm;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 0, &ncm, 0);
    EXPECT_EQ(ncm.lfMessageFont.lfFaceName, L"MS UI Gothic");
    sim::Add_Font(L"Meiryo UI");
    EXPECT_TRUE(Font_Installed(L"Meiryo UI"));
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    ReleaseDC(0, dc);
}

}  // namespace
