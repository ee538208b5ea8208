// Drawing: device contexts, GDI objects, pixel surfaces, text measured by a fixed metric, the font
// list and system colours. Drawing calls are recorded (sim::Gdi_Log) and the ones that colour
// pixels (FillRect, Rectangle, LineTo, SetPixel, BitBlt ...) change the surface under the device
// context: a bitmap selected into a memory device context, or the window's own client surface.
// Text is recorded, not rendered.
//
// Fixed text metric: a font of height h (|lfHeight|, 16 when 0) has lines h pixels high; a
// character that takes one byte in CP932 is (h + 1) / 2 pixels wide, any other character h.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/Win_Types.h"

namespace win32 {

// ---- Colours ------------------------------------------------------------------------------------
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_BACKGROUND = 1;
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_INACTIVECAPTION = 3;
inline constexpr int COLOR_MENU = 4;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_MENUTEXT = 7;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_3DDKSHADOW = 21;
inline constexpr int COLOR_3DLIGHT = 22;
inline constexpr int COLOR_INFOTEXT = 23;
inline constexpr int COLOR_INFOBK = 24;
inline constexpr int COLOR_HOTLIGHT = 26;
COLORREF GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);

// ---- Device contexts ----------------------------------------------------------------------------
HDC GetDC(HWND h);  // 0: the screen
HDC GetWindowDC(HWND h);
int ReleaseDC(HWND h, HDC dc);
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HWND WindowFromDC(HDC dc);

struct PAINTSTRUCT {
    HDC hdc = 0;
    BOOL fErase = FALSE;
    RECT rcPaint;
};
HDC BeginPaint(HWND h, PAINTSTRUCT* ps);
BOOL EndPaint(HWND h, const PAINTSTRUCT* ps);

inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
int GetDeviceCaps(HDC dc, int index);  // 96 dots per inch: 15 twips per pixel

// ---- Objects ------------------------------------------------------------------------------------
inline constexpr int LF_FACESIZE = 32;
struct LOGFONTA {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 400;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    std::wstring lfFaceName;  // at most LF_FACESIZE - 1 characters count
};
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;
inline constexpr BYTE SHIFTJIS_CHARSET = 128;
inline constexpr BYTE DEFAULT_CHARSET = 1;

struct NONCLIENTMETRICSA {
    UINT cbSize = 0;
    int iBorderWidth = 1;
    int iScrollWidth = 17;
    int iScrollHeight = 17;
    int iCaptionWidth = 36;
    int iCaptionHeight = 22;
    LOGFONTA lfCaptionFont;
    int iSmCaptionWidth = 22;
    int iSmCaptionHeight = 22;
    LOGFONTA lfSmCaptionFont;
    int iMenuWidth = 19;
    int iMenuHeight = 19;
    LOGFONTA lfMenuFont;
    LOGFONTA lfStatusFont;
    LOGFONTA lfMessageFont;
    int iPaddedBorderWidth = 4;
};
// Fills the record (SPI_GETNONCLIENTMETRICS): every font is "Meiryo UI" -12 when installed.
void Get_Nonclient_Metrics(NONCLIENTMETRICSA& out);

struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 32;
    void* bmBits = nullptr;
};

inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEFAULT_GUI_FONT = 17;
HGDIOBJ GetStockObject(int index);

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_NULL = 5;

HBRUSH CreateSolidBrush(COLORREF color);
HPEN CreatePen(int style, int width, COLORREF color);
HFONT CreateFontIndirectA(const LOGFONTA* lf);
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strike_out, DWORD char_set, DWORD out_precision,
                  DWORD clip_precision, DWORD quality, DWORD pitch_and_family, const std::wstring& face);
HBITMAP CreateCompatibleBitmap(HDC dc, int cx, int cy);  // filled with black
HBITMAP CreateBitmap(int cx, int cy, UINT planes, UINT bits_per_pixel, const void* bits);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj);         // returns the object it replaces
BOOL DeleteObject(HGDIOBJ obj);                    // FALSE while selected into a device context
int GetObjectA(HGDIOBJ obj, int size, void* out);  // BITMAP for a bitmap, LOGFONTA for a font
// The face the font really got: its own name when installed, else the substitute the system picks.
int GetTextFaceA(HDC dc, int count, std::wstring& buf);

// Resource bitmaps by number (see sim::Add_Resource_Bitmap); 0 when there is no such resource.
HBITMAP LoadBitmapA(HINSTANCE inst, long resource_id);
inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT LR_DEFAULTCOLOR = 0;
HANDLE LoadImageA(HINSTANCE inst, long resource_id, UINT type, int cx, int cy, UINT flags);

// ---- Attributes ---------------------------------------------------------------------------------
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);

// ---- Text ---------------------------------------------------------------------------------------
inline constexpr UINT DT_TOP = 0x00000000;
inline constexpr UINT DT_LEFT = 0x00000000;
inline constexpr UINT DT_CENTER = 0x00000001;
inline constexpr UINT DT_RIGHT = 0x00000002;
inline constexpr UINT DT_VCENTER = 0x00000004;
inline constexpr UINT DT_BOTTOM = 0x00000008;
inline constexpr UINT DT_WORDBREAK = 0x00000010;
inline constexpr UINT DT_SINGLELINE = 0x00000020;
inline constexpr UINT DT_EXPANDTABS = 0x00000040;
inline constexpr UINT DT_NOCLIP = 0x00000100;
inline constexpr UINT DT_CALCRECT = 0x00000400;
inline constexpr UINT DT_NOPREFIX = 0x00000800;
inline constexpr UINT DT_END_ELLIPSIS = 0x00008000;

struct TEXTMETRICA {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmCharSet = 0;
};

BOOL TextOutA(HDC dc, int x, int y, const std::wstring& text, int count);
// count -1: the whole text. With DT_CALCRECT nothing is drawn: the rectangle's right and bottom are
// set to fit the text (lines split at CR LF or LF unless DT_SINGLELINE; with DT_WORDBREAK also at the
// rectangle's width). Returns the height of the text.
int DrawTextA(HDC dc, const std::wstring& text, int count, RECT* rc, UINT format);
BOOL GetTextExtentPoint32A(HDC dc, const std::wstring& text, int count, SIZE* size);
BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* tm);

// ---- Shapes and pixels --------------------------------------------------------------------------
int FillRect(HDC dc, const RECT* rc, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rc, HBRUSH brush);
BOOL DrawFocusRect(HDC dc, const RECT* rc);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL MoveToEx(HDC dc, int x, int y, POINT* old);
BOOL LineTo(HDC dc, int x, int y);

inline constexpr UINT BDR_RAISEDOUTER = 0x0001;
inline constexpr UINT BDR_SUNKENOUTER = 0x0002;
inline constexpr UINT BDR_RAISEDINNER = 0x0004;
inline constexpr UINT BDR_SUNKENINNER = 0x0008;
inline constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
inline constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
inline constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
inline constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
inline constexpr UINT BF_LEFT = 0x0001;
inline constexpr UINT BF_TOP = 0x0002;
inline constexpr UINT BF_RIGHT = 0x0004;
inline constexpr UINT BF_BOTTOM = 0x0008;
inline constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
inline constexpr UINT BF_ADJUST = 0x2000;
BOOL DrawEdge(HDC dc, RECT* rc, UINT edge, UINT flags);

COLORREF GetPixel(HDC dc, int x, int y);  // CLR_INVALID outside the surface
// Not the platform's: what GetPixel gives for each pixel of [0, cx) x [0, cy), row by row, read at
// once (a toolkit picture copied off its window).
std::vector<COLORREF> Get_Pixels(HDC dc, int cx, int cy);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
// Not the platform's: SetPixel for each pixel of [0, cx) x [0, cy) whose entry in `px` (row by row) is
// not CLR_INVALID, at once (a picture's colours replaced in place).
void Set_Pixels(HDC dc, int cx, int cy, const std::vector<COLORREF>& px);

inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;
BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, DWORD rop);
BOOL StretchBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy, DWORD rop);

// ---- Rectangles ---------------------------------------------------------------------------------
BOOL SetRect(RECT* rc, int left, int top, int right, int bottom);
BOOL OffsetRect(RECT* rc, int dx, int dy);
BOOL InflateRect(RECT* rc, int dx, int dy);
BOOL PtInRect(const RECT* rc, POINT pt);
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b);

// ---- Fonts installed ----------------------------------------------------------------------------
using FONTENUMPROCA = int (*)(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM);
// Calls back once per installed family (lfFaceName set), in the list's order; stops at a 0 answer.
int EnumFontFamiliesExA(HDC dc, const LOGFONTA* filter, FONTENUMPROCA proc, LPARAM lp, DWORD flags);
bool Font_Installed(const std::wstring& face);  // as text
std::vector<std::wstring> Installed_Fonts();

namespace sim {
struct Gdi_Call {
    HDC dc = 0;
    HWND wnd = 0;       // the window of a window's device context, else 0
    std::wstring op;    // "FillRect", "DrawTextA" ...
    std::wstring args;  // the arguments as text, e.g. "0,0,10,10 FF0000"
};
const std::vector<Gdi_Call>& Gdi_Log();
std::wstring Gdi_Log_Text();  // one call a line: "op args", prefixed with the window handle when any
void Clear_Gdi_Log();
// A bitmap resource that LoadBitmapA finds by its number; pixels row by row from the top.
void Add_Resource_Bitmap(long id, int cx, int cy, const std::vector<COLORREF>& pixels);
// The pixels of a bitmap row by row (empty for no bitmap), and its size.
std::vector<COLORREF> Bitmap_Pixels(HBITMAP bmp);
SIZE Bitmap_Size(HBITMAP bmp);
void Add_Font(const std::wstring& face);
void Remove_Font(const std::wstring& face);
void Set_Dpi(int dpi);
size_t Gdi_Object_Count();  // live objects made by the Create functions, for leak checks
// What is painted on a window's client surface while a listener listens (the desktop's renderer
// draws it into its picture): the pixels a call changed, told before the next call draws, and the
// text a call draws (with its box, font, colours and DT_ format: text is not rendered on surfaces).
struct Paint_Listener {
    virtual ~Paint_Listener() = default;
    virtual void Painted(HWND wnd, const RECT& rc) = 0;  // client coordinates
    // `back` is the background colour of an opaque text, CLR_INVALID for a transparent one.
    virtual void Text(HWND wnd, const RECT& box, const std::wstring& text, const LOGFONTA& font, COLORREF color,
                      COLORREF back, UINT format) = 0;
};
// Installs a listener (nullptr: none) after telling the one before of what is still untold; returns it.
Paint_Listener* Set_Paint_Listener(Paint_Listener* listener);
// A pixel of a window's client surface; CLR_INVALID where nothing was ever painted on it.
COLORREF Surface_Pixel(HWND wnd, int x, int y);
}  // namespace sim

}  // namespace win32
