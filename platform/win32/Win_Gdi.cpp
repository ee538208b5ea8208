/*
 * Carries out Win32 GDI calls in memory, on maps from integer handles to drawing objects, device
 * contexts and pixel surfaces that are all held in one state object. A drawing call looks up its
 * device context, adds an entry to the log if it is a logged call, finds the bitmap or window
 * surface behind the context and changes the pixels there. Text is measured, logged and reported,
 * but it leaves no pixels. A paint listener, when set, hears of text at once and of painted window
 * areas as merged boxes, which are delivered before the next logged call so that the order of
 * drawing is kept.
 */
#include "platform/win32/Win_Gdi.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <sstream>

#include "platform/win32/Win_Impl.h"
#include "runtime/Code_Page.h"
#include "runtime/Simd.h"
#include "runtime/Vb_State.h"

namespace win32 {

using namespace impl;

namespace {

// Declared ahead because Bmp::Put reports through it, while its body needs the state object
// defined further down.
void Note_Painted(HWND wnd, const RECT& rc);

// A pixel grid stored row by row from the top, so pixel (x, y) is px[y * cx + x] and px must hold
// exactly cx * cy entries. Code that changes cx or cy has to replace px with them. CLR_INVALID
// stands for "no pixel here", which is what At gives for a point outside the grid.
struct Bmp {
    int cx = 0;
    int cy = 0;
    std::vector<COLORREF> px;
    HWND wnd = 0;  // the window whose client surface this is, else 0
    COLORREF At(int x, int y) const {
        if (x < 0 || y < 0 || x >= cx || y >= cy) return CLR_INVALID;
        return px[static_cast<size_t>(y) * static_cast<size_t>(cx) + static_cast<size_t>(x)];
    }
    void Put(int x, int y, COLORREF c) {
        if (x < 0 || y < 0 || x >= cx || y >= cy) return;
        // Reported after the bounds test, so the box told to the listener covers only points on
        // the surface. Bitmaps have wnd 0 and report nothing.
        if (wnd) Note_Painted(wnd, {x, y, x + 1, y + 1});
        px[static_cast<size_t>(y) * static_cast<size_t>(cx) + static_cast<size_t>(x)] = c;
    }
};

// `n` pixels from `p` set to `c`, eight at a time.
void Gdi_Fill_Px(COLORREF* p, size_t n, COLORREF c) {
    // The index is shared by both loops: with SSE2 and n = 19 the first loop sets 16 pixels in two
    // rounds and the second sets the last 3. Without SSE2 the second loop does all of them. The
    // stores are the unaligned kind, since a row can start at any pixel.
    size_t i = 0;
#if VB_SIMD(SSE2)
    const __m128i v = _mm_set1_epi32(static_cast<int>(c));
    for (; i + 8 <= n; i += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i + 4), v);
    }
#endif
    for (; i < n; ++i) p[i] = c;
}

// Negative sizes become 0, giving an empty bitmap instead of a huge allocation. The resize already
// sets new pixels to 0, so a black fill needs no second pass.
Bmp Make_Bmp(int cx, int cy, COLORREF fill) {
    Bmp b;
    b.cx = std::max(cx, 0);
    b.cy = std::max(cy, 0);
    b.px.resize(static_cast<size_t>(b.cx) * static_cast<size_t>(b.cy));
    if (fill != 0) Gdi_Fill_Px(b.px.data(), b.px.size(), fill);
    return b;
}

enum class Kind { Brush, Pen, Font, Bitmap };

// One record serves all four kinds, and kind tells which of the other fields count: color and
// style for brushes and pens, width for pens, font for fonts, bmp for bitmaps. Objects marked
// stock survive DeleteObject and are left out of Gdi_Object_Count.
struct Obj {
    Kind kind = Kind::Brush;
    COLORREF color = 0;
    int style = 0;  // brush: 1 = hollow; pen: PS_ style
    int width = 1;
    LOGFONTA font;
    Bmp bmp;
    bool stock = false;
};

// Selected objects are kept as handles and looked up again at each use, so a context holds no
// pointer into the object map. The bitmap field counts only when memory is true; otherwise wnd
// names the target, with 0 for the screen.
struct Dc {
    HWND wnd = 0;
    bool memory = false;
    HBITMAP bitmap = 0;
    HFONT font = 0;
    HBRUSH brush = 0;
    HPEN pen = 0;
    COLORREF text = 0;
    COLORREF bk = 0xFFFFFF;
    int bk_mode = OPAQUE;
    POINT pos;
};

Obj Make_Obj(Kind k, COLORREF color = 0, int style = 0) {
    Obj o;
    o.kind = k;
    o.color = color;
    o.style = style;
    return o;
}

// Fixed handles are an offset from this base: the stock index itself, 0x100 for the default
// bitmap, and 0x200 plus the colour index for system brushes. Created objects count up in fours
// from 0x0A000010, below this base, which keeps the two groups apart.
inline constexpr HGDIOBJ Stock_Base = 0x0B000000;
inline constexpr HBITMAP Default_Bitmap = Stock_Base + 0x100;
inline constexpr HBRUSH Sys_Brush_Base = Stock_Base + 0x200;

struct Gdi_State {
    std::map<HGDIOBJ, Obj> objs;
    std::map<HDC, Dc> dcs;
    // Filled on demand by Surface, so a window that has not been drawn on or read has no entry.
    std::map<HWND, Bmp> surfaces;
    std::map<long, Bmp> resources;
    std::vector<std::wstring> fonts;
    std::vector<sim::Gdi_Call> log;
    int dpi = 96;
    HGDIOBJ next_obj = 0x0A000010;
    HDC next_dc = 0x01010010;
    sim::Paint_Listener* listener = nullptr;
    HWND painted_wnd = 0;  // pixels painted on a window's surface not yet told to the listener
    RECT painted{};
    // The device context and the window surface looked up last: a picture read or written pixel by
    // pixel asks for the same ones hundreds of times in a row. Cleared when either leaves its map.
    HDC last_dc = 0;
    Dc* last_dc_at = nullptr;
    HWND last_wnd = 0;
    Bmp* last_surface = nullptr;
};

// Must stay above gdi_init_: objects at namespace scope in one source file are constructed from
// top to bottom, and the constructor of gdi_init_ already writes to this state.
Gdi_State s_;

const wchar_t* const Default_Fonts[] = {
    L"MS UI Gothic", L"Meiryo UI",    L"Meiryo",          L"ＭＳ ゴシック", L"ＭＳ Ｐゴシック", L"MS Gothic",
    L"MS PGothic",   L"Yu Gothic UI", L"Yu Gothic",       L"Arial",         L"Courier New",     L"Consolas",
    L"Segoe UI",     L"Tahoma",       L"Times New Roman", L"Marlett",       L"Symbol",          L"Wingdings",
};

// The handle is worked out rather than handed out, which lets GetDC and Font_Of name a stock
// object as Stock_Base plus its index without storing what was created.
void Add_Stock(int index, Obj o) {
    o.stock = true;
    s_.objs[Stock_Base + index] = o;
}

// Replaces the whole state, so handles given out earlier, the log, window surfaces, resource
// bitmaps and the listener all go. The cached pointers are cleared in the same assignment, which
// matters because they point into the maps being thrown away. The stock objects are then rebuilt,
// since other code counts on finding them.
void Reset_Gdi() {
    s_ = Gdi_State{};
    s_.fonts.assign(std::begin(Default_Fonts), std::end(Default_Fonts));
    Add_Stock(WHITE_BRUSH, Make_Obj(Kind::Brush, 0xFFFFFF));
    Add_Stock(LTGRAY_BRUSH, Make_Obj(Kind::Brush, 0xC0C0C0));
    Add_Stock(GRAY_BRUSH, Make_Obj(Kind::Brush, 0x808080));
    Add_Stock(DKGRAY_BRUSH, Make_Obj(Kind::Brush, 0x404040));
    Add_Stock(BLACK_BRUSH, Make_Obj(Kind::Brush, 0));
    Add_Stock(NULL_BRUSH, Make_Obj(Kind::Brush, 0, 1));
    Add_Stock(WHITE_PEN, Make_Obj(Kind::Pen, 0xFFFFFF, PS_SOLID));
    Add_Stock(BLACK_PEN, Make_Obj(Kind::Pen, 0, PS_SOLID));
    Add_Stock(NULL_PEN, Make_Obj(Kind::Pen, 0, PS_NULL));
    Obj sys_font = Make_Obj(Kind::Font);
    sys_font.font.lfHeight = 16;
    sys_font.font.lfWeight = FW_BOLD;
    sys_font.font.lfFaceName = L"System";
    Add_Stock(SYSTEM_FONT, sys_font);
    Obj gui_font = Make_Obj(Kind::Font);
    gui_font.font.lfHeight = -12;
    gui_font.font.lfCharSet = SHIFTJIS_CHARSET;
    gui_font.font.lfFaceName = L"MS UI Gothic";
    Add_Stock(DEFAULT_GUI_FONT, gui_font);
    Obj def_bmp = Make_Obj(Kind::Bitmap);
    def_bmp.bmp = Make_Bmp(1, 1, 0);
    def_bmp.stock = true;
    s_.objs[Default_Bitmap] = def_bmp;
}

struct Gdi_Init {
    Gdi_Init() { Reset_Gdi(); }
} gdi_init_;
vb::State_Reset reg_gdi(L"win32::gdi", &Reset_Gdi);

// The pointer leads into a std::map node, so adding other objects leaves it valid; it dies when
// this object is erased or the state is reset.
Obj* Obj_Of(HGDIOBJ h) {
    auto it = s_.objs.find(h);
    return it == s_.objs.end() ? nullptr : &it->second;
}

// A handle of the wrong kind is treated like an unknown one, so passing a pen where a brush is
// expected makes the caller fail instead of using unrelated fields.
Obj* Obj_Of(HGDIOBJ h, Kind k) {
    Obj* o = Obj_Of(h);
    return o && o->kind == k ? o : nullptr;
}

Dc* Dc_Of(HDC h) {
    // The pointer is tested as well as the handle: last_dc starts at 0 and keeps its old value
    // after Erase_Dc, so a handle match alone does not prove that the context still exists.
    if (h == s_.last_dc && s_.last_dc_at) return s_.last_dc_at;
    auto it = s_.dcs.find(h);
    if (it == s_.dcs.end()) return nullptr;
    s_.last_dc = h;
    s_.last_dc_at = &it->second;
    return &it->second;
}

// Takes a device context out of the map.
void Erase_Dc(HDC h) {
    s_.dcs.erase(h);
    if (h == s_.last_dc) s_.last_dc_at = nullptr;
}

// The pixels a device context draws on, or nullptr (the screen).
Bmp* Surface(Dc& dc) {
    if (dc.memory) {
        Obj* o = Obj_Of(dc.bitmap, Kind::Bitmap);
        return o ? &o->bmp : nullptr;
    }
    // Window surfaces are brought to the current client size here, at the moment of use, so
    // nothing has to tell this code that a window was resized.
    RECT rc;
    if (!dc.wnd || !GetClientRect(dc.wnd, &rc)) return nullptr;  // no such window
    if (dc.wnd != s_.last_wnd || !s_.last_surface) {
        s_.last_wnd = dc.wnd;
        s_.last_surface = &s_.surfaces[dc.wnd];
    }
    Bmp& b = *s_.last_surface;
    // On a size change the overlapping top left part is kept and the rest gets the window colour.
    // Going from 100x50 to 80x60 copies 80 pixels of each of the 50 old rows and leaves 10 new
    // rows in the window colour. For a surface just created b.cx is 0, so w is 0 and nothing is
    // copied.
    if (b.cx != rc.right || b.cy != rc.bottom) {
        Bmp fresh = Make_Bmp(rc.right, rc.bottom, GetSysColor(COLOR_WINDOW));
        const int w = std::min(b.cx, fresh.cx);  // what the old surface holds of each row
        for (int y = 0; y < std::min(b.cy, fresh.cy) && w > 0; ++y)
            std::copy_n(b.px.begin() + static_cast<std::ptrdiff_t>(y) * b.cx, w,
                        fresh.px.begin() + static_cast<std::ptrdiff_t>(y) * fresh.cx);
        b = std::move(fresh);
    }
    // Set after the resize, because the move assignment above replaces the whole Bmp and leaves
    // wnd at 0; without this line painting on the window would go unreported.
    b.wnd = dc.wnd;
    return &b;
}

// The colour as six upper-case hex digits, as the drawing log shows it.
std::wstring Hex6(COLORREF c) {
    // A COLORREF holds red in its lowest byte, so the digits read blue, green, red: RGB(0, 120,
    // 215) comes out as D77800. The mask drops the top byte, which keeps the text at six digits
    // for any value.
    static constexpr wchar_t digits[] = L"0123456789ABCDEF";
    std::wstring out(6, L'0');
    c &= 0xFFFFFF;
    for (int i = 5; i >= 0; --i, c >>= 4) out[static_cast<size_t>(i)] = digits[c & 0xF];
    return out;
}

// A number in decimal, appended (std::to_wstring formats through the C library's wide printf, and the
// log writes four numbers for each call that draws).
void Put_Num(std::wstring& out, long v) {
    wchar_t buf[24];
    wchar_t* end = buf + std::size(buf);
    wchar_t* p = end;
    // The negation is done on the unsigned value because the smallest long has no positive
    // counterpart, and negating it as signed would overflow. The 24 characters of buf are enough
    // for the 20 digits of a 64-bit value and a sign.
    unsigned long u = v < 0 ? 0ul - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
    // The digits come out lowest first and are written backwards from the end of buf. Testing
    // after the first round makes 0 print as "0" rather than as nothing.
    do {
        *--p = static_cast<wchar_t>(L'0' + u % 10);
        u /= 10;
    } while (u);
    if (v < 0) *--p = L'-';
    out.append(p, end);
}

std::wstring Rect_Text(const RECT& r) {
    std::wstring out;
    out.reserve(24);
    for (long v : {r.left, r.top, r.right, r.bottom}) {
        if (!out.empty()) out += L',';
        Put_Num(out, v);
    }
    return out;
}

// Tells the listener of the pixels painted since it was last told (before the next call draws).
void Tell_Painted() {
    if (!s_.painted_wnd) return;
    const HWND w = s_.painted_wnd;
    const RECT rc = s_.painted;
    // Cleared before the listener is called, so if the listener paints, that starts a new box
    // instead of being joined to the one it is being told about.
    s_.painted_wnd = 0;
    if (s_.listener) s_.listener->Painted(w, rc);
}

// Gathers painted areas into one box per window, so that a picture set pixel by pixel does not
// cause a call for each pixel. The box may take in pixels that were not painted: {0,0,1,1}
// followed by {9,9,10,10} gives {0,0,10,10}. Painting on another window delivers the waiting box
// first, as only one can be held.
void Note_Painted(HWND wnd, const RECT& rc) {
    if (!s_.listener) return;
    if (s_.painted_wnd && s_.painted_wnd != wnd) Tell_Painted();
    if (!s_.painted_wnd) {
        s_.painted_wnd = wnd;
        s_.painted = rc;
        return;
    }
    RECT& p = s_.painted;
    p = {std::min(p.left, rc.left), std::min(p.top, rc.top), std::max(p.right, rc.right), std::max(p.bottom, rc.bottom)};
}

// Logs a call and first hands over the pixels gathered by earlier ones. Callers must therefore
// record before they paint: painting first would have their own pixels delivered as part of the
// previous work. Calls on a memory context are logged with window 0.
void Record(HDC dc, const wchar_t* op, std::wstring args) {
    Tell_Painted();
    Dc* d = Dc_Of(dc);
    s_.log.push_back({dc, d && !d->memory ? d->wnd : 0, op, std::move(args)});
}

void Fill(Dc& dc, const RECT& r, COLORREF c) {
    Bmp* b = Surface(dc);
    if (!b) return;
    // The rectangle is cut to the surface before anything is written, since Gdi_Fill_Px checks no
    // bounds. An empty or inverted rectangle ends up with x0 >= x1 or y0 >= y1 and paints nothing.
    const int x0 = std::max<int>(r.left, 0), x1 = std::min<int>(r.right, b->cx);
    if (x0 >= x1) return;
    const int y0 = std::max<int>(r.top, 0), y1 = std::min<int>(r.bottom, b->cy);
    if (b->wnd && y0 < y1) Note_Painted(b->wnd, {x0, y0, x1, y1});
    for (int y = y0; y < y1; ++y)
        Gdi_Fill_Px(b->px.data() + static_cast<std::ptrdiff_t>(y) * b->cx + x0, static_cast<size_t>(x1 - x0), c);
}

// Falls back to the system font when the handle no longer names a font. That one can be relied on
// because Reset_Gdi creates it and DeleteObject leaves stock objects in place. The result refers
// to the stored object, so it must not be kept past a call that may delete it.
const LOGFONTA& Font_Of(const Dc& dc) {
    Obj* o = Obj_Of(dc.font, Kind::Font);
    if (!o) o = Obj_Of(Stock_Base + SYSTEM_FONT, Kind::Font);
    return o->font;
}

// Both signs of lfHeight are taken as the plain height, so -12 and 12 both give 12. A height of 0
// asks for a default, here 16.
int Line_Height(const LOGFONTA& f) {
    return f.lfHeight ? std::abs(static_cast<int>(f.lfHeight)) : 16;
}

// Widths follow from the height alone, not from real glyphs, so measurements do not depend on
// which fonts the machine has. A character for which Len_Cp932 gives 1 is half as wide as it is
// high, rounded up; others are square. At height 13 that makes 7 and 13.
int Char_Width(const LOGFONTA& f, wchar_t ch) {
    int h = Line_Height(f);
    return vb::Len_Cp932(ch) == 1 ? (h + 1) / 2 : h;
}

int Text_Width(const LOGFONTA& f, std::wstring_view s) {
    int w = 0;
    for (wchar_t ch : s) w += Char_Width(f, ch);
    return w;
}

// A negative count means the whole text, and a count past the end is cut to it. The count is in
// wide characters, not bytes.
std::wstring Counted(const std::wstring& text, int count) {
    if (count < 0 || static_cast<size_t>(count) >= text.size()) return text;
    return text.substr(0, static_cast<size_t>(count));
}

// Splits text into the lines DrawTextA draws.
std::vector<std::wstring> Layout_Lines(const LOGFONTA& f, const std::wstring& text, UINT format, int width) {
    std::vector<std::wstring> paras;
    // On a single line the break characters are dropped without a blank in their place, so
    // "a\r\nb" becomes "ab".
    if (format & DT_SINGLELINE) {
        std::wstring one;
        for (wchar_t c : text)
            if (c != L'\r' && c != L'\n') one += c;
        paras.push_back(one);
    } else {
        std::wstring cur;
        for (size_t i = 0; i < text.size(); ++i) {
            wchar_t c = text[i];
            if (c == L'\r' || c == L'\n') {
                paras.push_back(cur);
                cur.clear();
                // A CR followed by LF is one break, not two. A lone CR or a lone LF also ends a
                // line, and text that ends in a break gives an empty last line, which adds to the
                // height.
                if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
            } else {
                cur += c;
            }
        }
        paras.push_back(cur);
    }
    if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE) || width <= 0) return paras;
    std::vector<std::wstring> lines;
    for (const std::wstring& p : paras) {
        std::wstring line;
        size_t last_blank = std::wstring::npos;
        for (wchar_t c : p) {
            line += c;
            if (c == L' ') last_blank = line.size();
            // Example with characters 6 wide and a width of 30: "abc defg" still fits at "abc d"
            // (30) and overflows at "abc de" (36). The last blank ended at position 4, so "abc" is
            // pushed and "de" carries on, growing to "defg". The test for more than one character
            // lets a character wider than the box stand alone; without it the cut would fall at 0
            // and push an empty line.
            if (Text_Width(f, line) > width && line.size() > 1) {
                // Break after the last blank, or before this character when there is none.
                size_t cut = last_blank != std::wstring::npos && last_blank < line.size() ? last_blank
                                                                                          : line.size() - 1;
                std::wstring done = line.substr(0, cut);
                while (!done.empty() && done.back() == L' ') done.pop_back();  // the break eats the blank
                lines.push_back(done);
                line = line.substr(cut);
                last_blank = std::wstring::npos;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

// Handles only count upwards, so a deleted one is not given out again before Reset_Gdi restarts
// the count. A stale handle thus finds nothing instead of someone else's object.
HGDIOBJ New_Obj(Obj o) {
    HGDIOBJ h = s_.next_obj;
    s_.next_obj += 4;
    s_.objs[h] = std::move(o);
    return h;
}

HDC New_Dc(Dc d) {
    HDC h = s_.next_dc;
    s_.next_dc += 4;
    s_.dcs[h] = d;
    return h;
}

// Gives the face that text is really shown in: the installed font under the spelling of the font
// list, which may differ from the one asked for, else the first of three fallbacks that is
// installed. Remove_Font can take all three away, hence the final "System".
std::wstring Substitute_Face(const std::wstring& face) {
    if (Font_Installed(face)) {
        for (const std::wstring& f : s_.fonts)
            if (Fold(f) == Fold(face)) return f;
    }
    for (const wchar_t* f : {L"MS UI Gothic", L"ＭＳ Ｐゴシック", L"Arial"})
        if (Font_Installed(f)) return f;
    return L"System";
}

}  // namespace

namespace impl {
// Forgets a window's pixels together with the contexts opened on it, whose handles then fail in
// later calls. Memory contexts stay, as they draw on bitmaps. Both cached pointers are cleared
// without checking whose they were, because either may point at an entry just erased.
void Drop_Window_Surface(HWND h) {
    s_.surfaces.erase(h);
    std::erase_if(s_.dcs, [h](const auto& kv) { return !kv.second.memory && kv.second.wnd == h; });
    s_.last_dc_at = nullptr;
    s_.last_surface = nullptr;
}
}  // namespace impl

// ---- Colours ------------------------------------------------------------------------------------

COLORREF GetSysColor(int index) {
    switch (index) {
        case COLOR_SCROLLBAR:
            return RGB(200, 200, 200);
        case COLOR_BACKGROUND:
            return RGB(0, 0, 0);
        case COLOR_ACTIVECAPTION:
            return RGB(153, 180, 209);
        case COLOR_INACTIVECAPTION:
            return RGB(191, 205, 219);
        case COLOR_MENU:
            return RGB(240, 240, 240);
        case COLOR_WINDOW:
            return RGB(255, 255, 255);
        case COLOR_WINDOWFRAME:
            return RGB(100, 100, 100);
        case COLOR_MENUTEXT:
        case COLOR_WINDOWTEXT:
        case COLOR_CAPTIONTEXT:
        case COLOR_BTNTEXT:
        case COLOR_INFOTEXT:
            return RGB(0, 0, 0);
        case COLOR_HIGHLIGHT:
            return RGB(0, 120, 215);
        case COLOR_HIGHLIGHTTEXT:
        case COLOR_BTNHIGHLIGHT:
            return RGB(255, 255, 255);
        case COLOR_BTNFACE:
            return RGB(240, 240, 240);
        case COLOR_BTNSHADOW:
            return RGB(160, 160, 160);
        case COLOR_GRAYTEXT:
            return RGB(109, 109, 109);
        case COLOR_3DDKSHADOW:
            return RGB(105, 105, 105);
        case COLOR_3DLIGHT:
            return RGB(227, 227, 227);
        case COLOR_INFOBK:
            return RGB(255, 255, 225);
        case COLOR_HOTLIGHT:
            return RGB(0, 102, 204);
        default:
            return 0;
    }
}

// System brushes are made on first request and then shared, so asking again gives the same handle
// and adds no object. Marking them stock means a caller that deletes its brush does not take it
// from the others.
HBRUSH GetSysColorBrush(int index) {
    HBRUSH h = Sys_Brush_Base + index;
    if (!Obj_Of(h)) {
        Obj o = Make_Obj(Kind::Brush, GetSysColor(index));
        o.stock = true;
        s_.objs[h] = o;
    }
    return h;
}

// ---- Device contexts ----------------------------------------------------------------------------

HDC GetDC(HWND h) {
    if (h && !Find(h)) return 0;
    Dc d;
    d.wnd = h;
    d.font = Stock_Base + SYSTEM_FONT;
    d.brush = Stock_Base + WHITE_BRUSH;
    d.pen = Stock_Base + BLACK_PEN;
    return New_Dc(d);
}

HDC GetWindowDC(HWND h) {
    return GetDC(h);
}

int ReleaseDC(HWND h, HDC dc) {
    Dc* d = Dc_Of(dc);
    // The window must be the one the context was made for, and memory contexts are refused; those
    // end with DeleteDC.
    if (!d || d->memory || d->wnd != h) return 0;
    Erase_Dc(dc);
    return 1;
}

HDC CreateCompatibleDC(HDC dc) {
    (void)dc;
    Dc d;
    d.memory = true;
    // A new memory context draws on the shared 1x1 bitmap until the caller selects its own.
    // SelectObject returns this handle as the old bitmap, and selecting it again frees the
    // caller's bitmap for DeleteObject.
    d.bitmap = Default_Bitmap;
    d.font = Stock_Base + SYSTEM_FONT;
    d.brush = Stock_Base + WHITE_BRUSH;
    d.pen = Stock_Base + BLACK_PEN;
    return New_Dc(d);
}

BOOL DeleteDC(HDC dc) {
    Dc* d = Dc_Of(dc);
    if (!d) return FALSE;
    Erase_Dc(dc);
    return TRUE;
}

HWND WindowFromDC(HDC dc) {
    Dc* d = Dc_Of(dc);
    return d && !d->memory ? d->wnd : 0;
}

HDC BeginPaint(HWND h, PAINTSTRUCT* ps) {
    HDC dc = GetDC(h);
    if (ps) {
        ps->hdc = dc;
        ps->fErase = FALSE;
        // The whole client area is given as the part to repaint; no smaller update region is
        // worked out here. The context in ps->hdc is an ordinary one from GetDC, which EndPaint
        // releases, so both calls need the same window.
        GetClientRect(h, &ps->rcPaint);
    }
    return dc;
}

BOOL EndPaint(HWND h, const PAINTSTRUCT* ps) {
    return ps && ReleaseDC(h, ps->hdc) ? TRUE : FALSE;
}

int GetDeviceCaps(HDC, int index) {
    switch (index) {
        case HORZRES:
            return g.screen_cx;
        case VERTRES:
            return g.screen_cy;
        case BITSPIXEL:
            return 32;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return s_.dpi;
        default:
            return 0;
    }
}

// ---- Objects ------------------------------------------------------------------------------------

void Get_Nonclient_Metrics(NONCLIENTMETRICSA& out) {
    // The caller's cbSize is saved because the assignment below resets the whole structure.
    UINT size = out.cbSize;
    out = NONCLIENTMETRICSA{};
    out.cbSize = size;
    LOGFONTA f;
    f.lfHeight = -12;
    f.lfCharSet = SHIFTJIS_CHARSET;
    f.lfFaceName = Font_Installed(L"Meiryo UI") ? L"Meiryo UI" : L"MS UI Gothic";
    out.lfCaptionFont = out.lfSmCaptionFont = out.lfMenuFont = out.lfStatusFont = out.lfMessageFont = f;
}

HGDIOBJ GetStockObject(int index) {
    return Obj_Of(Stock_Base + index) ? Stock_Base + index : 0;
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return New_Obj(Make_Obj(Kind::Brush, color & 0xFFFFFF));
}

HPEN CreatePen(int style, int width, COLORREF color) {
    Obj o = Make_Obj(Kind::Pen, color & 0xFFFFFF, style);
    o.width = std::max(width, 1);
    return New_Obj(std::move(o));
}

HFONT CreateFontIndirectA(const LOGFONTA* lf) {
    if (!lf) return 0;
    Obj o = Make_Obj(Kind::Font);
    o.font = *lf;
    // A longer face name is cut to LF_FACESIZE - 1 characters, the room the platform's fixed array
    // has beside its terminator.
    if (o.font.lfFaceName.size() >= static_cast<size_t>(LF_FACESIZE))
        o.font.lfFaceName.resize(LF_FACESIZE - 1);
    return New_Obj(std::move(o));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strike_out, DWORD char_set, DWORD out_precision,
                  DWORD clip_precision, DWORD quality, DWORD pitch_and_family, const std::wstring& face) {
    LOGFONTA lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = static_cast<BYTE>(italic);
    lf.lfUnderline = static_cast<BYTE>(underline);
    lf.lfStrikeOut = static_cast<BYTE>(strike_out);
    lf.lfCharSet = static_cast<BYTE>(char_set);
    lf.lfOutPrecision = static_cast<BYTE>(out_precision);
    lf.lfClipPrecision = static_cast<BYTE>(clip_precision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitch_and_family);
    lf.lfFaceName = face;
    return CreateFontIndirectA(&lf);
}

HBITMAP CreateCompatibleBitmap(HDC, int cx, int cy) {
    if (cx <= 0 || cy <= 0) return 0;
    Obj o = Make_Obj(Kind::Bitmap);
    o.bmp = Make_Bmp(cx, cy, 0);
    return New_Obj(std::move(o));
}

HBITMAP CreateBitmap(int cx, int cy, UINT, UINT bits_per_pixel, const void* bits) {
    if (cx <= 0 || cy <= 0) return 0;
    Obj o = Make_Obj(Kind::Bitmap);
    // Only 32-bit data is read, and bits must then point to at least cx * cy values. They are
    // stored unmasked, so a value of 0xFFFFFFFF becomes a CLR_INVALID pixel, which SetPixel
    // refuses to change and StretchBlt reads as black. With other depths or no data the bitmap
    // starts black.
    if (bits && bits_per_pixel == 32) {  // the pixels as given, without clearing them first
        const auto* p = static_cast<const uint32_t*>(bits);
        o.bmp.cx = cx;
        o.bmp.cy = cy;
        o.bmp.px.assign(p, p + static_cast<size_t>(cx) * static_cast<size_t>(cy));
    } else {
        o.bmp = Make_Bmp(cx, cy, 0);
    }
    return New_Obj(std::move(o));
}

// The kind of the object decides which slot of the context is replaced, and the former handle is
// returned so the caller can put it back. Returns 0 for an unknown handle and for a bitmap on a
// window context. Choosing a font is the one selection that goes into the log, since the later
// text entries do not name their font.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj) {
    Dc* d = Dc_Of(dc);
    Obj* o = Obj_Of(obj);
    if (!d || !o) return 0;
    HGDIOBJ old = 0;
    switch (o->kind) {
        case Kind::Brush:
            old = d->brush;
            d->brush = obj;
            break;
        case Kind::Pen:
            old = d->pen;
            d->pen = obj;
            break;
        case Kind::Font:
            old = d->font;
            d->font = obj;
            Record(dc, L"SelectFont",
                   o->font.lfFaceName + L" " + std::to_wstring(o->font.lfHeight) +
                       (o->font.lfWeight >= FW_BOLD ? L" bold" : L"") + (o->font.lfItalic ? L" italic" : L"") +
                       (o->font.lfUnderline ? L" underline" : L""));
            break;
        case Kind::Bitmap:
            if (!d->memory) return 0;
            old = d->bitmap;
            d->bitmap = obj;
            break;
    }
    return old;
}

BOOL DeleteObject(HGDIOBJ obj) {
    Obj* o = Obj_Of(obj);
    if (!o) return FALSE;
    // Deleting a stock object reports success and keeps it, so callers need not know whether a
    // handle is shared.
    if (o->stock) return TRUE;
    // An object still selected into some context is refused, so the caller has to select the old
    // one back first. This search is what keeps the handles stored in contexts valid.
    for (auto& [h, d] : s_.dcs)
        if (d.brush == obj || d.pen == obj || d.font == obj || d.bitmap == obj) return FALSE;
    s_.objs.erase(obj);
    return TRUE;
}

int GetObjectA(HGDIOBJ obj, int size, void* out) {
    Obj* o = Obj_Of(obj);
    if (!o || !out) return 0;
    // The out pointer must lead to a structure that matches the object's kind; size is the only
    // thing checked. For a font it must be a constructed LOGFONTA, because the face name is a
    // std::wstring and is assigned, not copied as raw bytes.
    if (o->kind == Kind::Bitmap && size >= static_cast<int>(sizeof(BITMAP))) {
        auto* b = static_cast<BITMAP*>(out);
        *b = BITMAP{};
        b->bmWidth = o->bmp.cx;
        b->bmHeight = o->bmp.cy;
        b->bmWidthBytes = o->bmp.cx * 4;
        return static_cast<int>(sizeof(BITMAP));
    }
    if (o->kind == Kind::Font && size >= static_cast<int>(sizeof(LOGFONTA))) {
        *static_cast<LOGFONTA*>(out) = o->font;
        return static_cast<int>(sizeof(LOGFONTA));
    }
    return 0;
}

int GetTextFaceA(HDC dc, int count, std::wstring& buf) {
    Dc* d = Dc_Of(dc);
    if (!d || count <= 0 || buf.empty()) return 0;
    std::wstring face = Substitute_Face(Font_Of(*d).lfFaceName);
    // The buffer must already have its size on entry and is not resized. One place is kept for the
    // terminator, which the result does not count: "MS UI Gothic" with a count of 6 and a large
    // enough buffer gives "MS UI" and returns 5.
    size_t n = std::min({face.size(), static_cast<size_t>(count) - 1, buf.size() - 1});
    std::copy_n(face.data(), n, buf.data());
    buf[n] = L'\0';
    return static_cast<int>(n);
}

HBITMAP LoadBitmapA(HINSTANCE, long resource_id) {
    auto it = s_.resources.find(resource_id);
    if (it == s_.resources.end()) return 0;
    Obj o = Make_Obj(Kind::Bitmap);
    // A copy of the pixels, so drawing on the loaded bitmap leaves the resource as it was, and
    // each load makes a separate object that the caller has to delete.
    o.bmp = it->second;
    return New_Obj(std::move(o));
}

HANDLE LoadImageA(HINSTANCE inst, long resource_id, UINT type, int, int, UINT) {
    if (type != IMAGE_BITMAP) return 0;
    return LoadBitmapA(inst, resource_id);
}

// ---- Attributes ---------------------------------------------------------------------------------

COLORREF SetTextColor(HDC dc, COLORREF color) {
    Dc* d = Dc_Of(dc);
    if (!d) return CLR_INVALID;
    COLORREF old = d->text;
    d->text = color;
    return old;
}

COLORREF GetTextColor(HDC dc) {
    Dc* d = Dc_Of(dc);
    return d ? d->text : CLR_INVALID;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    Dc* d = Dc_Of(dc);
    if (!d) return CLR_INVALID;
    COLORREF old = d->bk;
    d->bk = color;
    return old;
}

COLORREF GetBkColor(HDC dc) {
    Dc* d = Dc_Of(dc);
    return d ? d->bk : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode) {
    Dc* d = Dc_Of(dc);
    if (!d) return 0;
    int old = d->bk_mode;
    d->bk_mode = mode;
    return old;
}

// ---- Text ---------------------------------------------------------------------------------------

BOOL TextOutA(HDC dc, int x, int y, const std::wstring& text, int count) {
    Dc* d = Dc_Of(dc);
    if (!d) return FALSE;
    Record(dc, L"TextOutA",
           std::to_wstring(x) + L"," + std::to_wstring(y) + L" \"" + Counted(text, count) + L"\" " +
               Hex6(d->text));
    if (s_.listener && !d->memory && d->wnd) {
        const LOGFONTA& f = Font_Of(*d);
        const std::wstring s = Counted(text, count);
        const RECT box{x, y, x + Text_Width(f, s), y + Line_Height(f)};
        s_.listener->Text(d->wnd, box, s, f, d->text, d->bk_mode == OPAQUE ? d->bk : CLR_INVALID,
                          DT_SINGLELINE | DT_NOCLIP);
    }
    return TRUE;
}

int DrawTextA(HDC dc, const std::wstring& text, int count, RECT* rc, UINT format) {
    Dc* d = Dc_Of(dc);
    if (!d || !rc) return 0;
    const LOGFONTA& f = Font_Of(*d);
    std::wstring s = Counted(text, count);
    auto lines = Layout_Lines(f, s, format, rc->right - rc->left);
    int h = Line_Height(f) * static_cast<int>(lines.size());
    // Measuring only: the rectangle is shrunk or grown to the text from its top left corner, and
    // the call ends before anything is logged or reported. Two lines in a font 12 high return 24.
    // With word breaking the incoming width still decides where the lines break.
    if (format & DT_CALCRECT) {
        int w = 0;
        for (const auto& l : lines) w = std::max(w, Text_Width(f, l));
        rc->right = rc->left + w;
        rc->bottom = rc->top + h;
        return h;
    }
    std::wstring flags;
    if (format & DT_CENTER) flags += L" center";
    if (format & DT_RIGHT) flags += L" right";
    if (format & DT_VCENTER) flags += L" vcenter";
    if (format & DT_SINGLELINE) flags += L" single";
    if (format & DT_WORDBREAK) flags += L" wordbreak";
    Record(dc, L"DrawTextA", Rect_Text(*rc) + L" \"" + s + L"\" " + Hex6(d->text) + flags);
    // The listener gets the text unbroken together with the format flags and the full rectangle,
    // so alignment and line breaking are left to it.
    if (s_.listener && !d->memory && d->wnd)
        s_.listener->Text(d->wnd, *rc, s, f, d->text, d->bk_mode == OPAQUE ? d->bk : CLR_INVALID, format);
    return h;
}

BOOL GetTextExtentPoint32A(HDC dc, const std::wstring& text, int count, SIZE* size) {
    Dc* d = Dc_Of(dc);
    if (!d || !size) return FALSE;
    const LOGFONTA& f = Font_Of(*d);
    size->cx = Text_Width(f, Counted(text, count));
    size->cy = Line_Height(f);
    return TRUE;
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* tm) {
    Dc* d = Dc_Of(dc);
    if (!d || !tm) return FALSE;
    const LOGFONTA& f = Font_Of(*d);
    int h = Line_Height(f);
    *tm = TEXTMETRICA{};
    tm->tmHeight = h;
    // The descent is a fifth of the height, rounded down, and the ascent is the rest, so the two
    // always add up to tmHeight: 12 gives 10 and 2. The average width uses the same rounding as
    // Char_Width for its narrow characters.
    tm->tmAscent = h - h / 5;
    tm->tmDescent = h / 5;
    tm->tmAveCharWidth = (h + 1) / 2;
    tm->tmMaxCharWidth = h;
    tm->tmWeight = f.lfWeight;
    tm->tmItalic = f.lfItalic;
    tm->tmUnderlined = f.lfUnderline;
    tm->tmStruckOut = f.lfStrikeOut;
    tm->tmCharSet = f.lfCharSet;
    return TRUE;
}

// ---- Shapes and pixels --------------------------------------------------------------------------

int FillRect(HDC dc, const RECT* rc, HBRUSH brush) {
    Dc* d = Dc_Of(dc);
    Obj* b = Obj_Of(brush, Kind::Brush);
    if (!d || !rc || !b) return 0;
    Record(dc, L"FillRect", Rect_Text(*rc) + L" " + Hex6(b->color));
    // A hollow brush is logged like any other but paints nothing.
    if (b->style != 1) Fill(*d, *rc, b->color);
    return 1;
}

int FrameRect(HDC dc, const RECT* rc, HBRUSH brush) {
    Dc* d = Dc_Of(dc);
    Obj* b = Obj_Of(brush, Kind::Brush);
    if (!d || !rc || !b) return 0;
    Record(dc, L"FrameRect", Rect_Text(*rc) + L" " + Hex6(b->color));
    const RECT& r = *rc;
    // Four strips one pixel thick inside the rectangle. The right and bottom edges are exclusive,
    // so {0,0,10,5} gets its last row at y = 4 and its last column at x = 9.
    Fill(*d, {r.left, r.top, r.right, r.top + 1}, b->color);
    Fill(*d, {r.left, r.bottom - 1, r.right, r.bottom}, b->color);
    Fill(*d, {r.left, r.top, r.left + 1, r.bottom}, b->color);
    Fill(*d, {r.right - 1, r.top, r.right, r.bottom}, b->color);
    return 1;
}

BOOL DrawFocusRect(HDC dc, const RECT* rc) {
    if (!Dc_Of(dc) || !rc) return FALSE;
    Record(dc, L"DrawFocusRect", Rect_Text(*rc));
    return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    Dc* d = Dc_Of(dc);
    if (!d) return FALSE;
    Obj* b = Obj_Of(d->brush, Kind::Brush);
    Obj* p = Obj_Of(d->pen, Kind::Pen);
    Record(dc, L"Rectangle", Rect_Text({left, top, right, bottom}));
    // The inside is filled before the border, since the fill covers the full rectangle and would
    // otherwise paint over the pen's lines. A hollow brush or a PS_NULL pen leaves out its part.
    if (b && b->style != 1) Fill(*d, {left, top, right, bottom}, b->color);
    if (p && p->style != PS_NULL) {
        Fill(*d, {left, top, right, top + 1}, p->color);
        Fill(*d, {left, bottom - 1, right, bottom}, p->color);
        Fill(*d, {left, top, left + 1, bottom}, p->color);
        Fill(*d, {right - 1, top, right, bottom}, p->color);
    }
    return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* old) {
    Dc* d = Dc_Of(dc);
    if (!d) return FALSE;
    if (old) *old = d->pos;
    d->pos = {x, y};
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
    Dc* d = Dc_Of(dc);
    if (!d) return FALSE;
    Record(dc, L"LineTo",
           std::to_wstring(d->pos.x) + L"," + std::to_wstring(d->pos.y) + L"-" + std::to_wstring(x) + L"," +
               std::to_wstring(y));
    Obj* p = Obj_Of(d->pen, Kind::Pen);
    Bmp* b = Surface(*d);
    if (p && b && p->style != PS_NULL) {
        // Bresenham, the end point excluded as the platform draws it.
        int x0 = d->pos.x, y0 = d->pos.y;
        int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
        int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
        // Walking from (0,0) to (4,2) starts with dx = 4, dy = -2 and err = 2, and sets (0,0),
        // (1,1), (2,1) and (3,2). Leaving out the end point means that joined lines do not set
        // their shared corner twice.
        int err = dx + dy;
        while (x0 != x || y0 != y) {
            b->Put(x0, y0, p->color);
            int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }
    // The position moves even if nothing was painted, so a chain of LineTo calls keeps its shape
    // on the screen context or with a PS_NULL pen.
    d->pos = {x, y};
    return TRUE;
}

BOOL DrawEdge(HDC dc, RECT* rc, UINT edge, UINT flags) {
    Dc* d = Dc_Of(dc);
    if (!d || !rc) return FALSE;
    Record(dc, L"DrawEdge",
           Rect_Text(*rc) + L" edge=" + std::to_wstring(edge) + L" flags=" + std::to_wstring(flags));
    // A sunken outer edge wins over a raised inner one, so EDGE_ETCHED (sunken outer, raised
    // inner) counts as sunken, while EDGE_BUMP counts as raised. Raised means light at the top and
    // left and dark at the bottom and right; sunken swaps the two.
    bool raised = (edge & (BDR_RAISEDOUTER | BDR_RAISEDINNER)) != 0 && !(edge & BDR_SUNKENOUTER);
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
    COLORREF tl = raised ? light : dark, br = raised ? dark : light;
    RECT r = *rc;
    if (flags & BF_TOP) Fill(*d, {r.left, r.top, r.right, r.top + 1}, tl);
    if (flags & BF_LEFT) Fill(*d, {r.left, r.top, r.left + 1, r.bottom}, tl);
    // Drawn after the top and left sides, so the corners they share take the bottom and right
    // colour.
    if (flags & BF_BOTTOM) Fill(*d, {r.left, r.bottom - 1, r.right, r.bottom}, br);
    if (flags & BF_RIGHT) Fill(*d, {r.right - 1, r.top, r.right, r.bottom}, br);
    if (flags & BF_ADJUST) {
        // One pixel for an outer edge and one for an inner edge: EDGE_RAISED has both and gives 2,
        // a lone BDR_SUNKENOUTER gives 1. Only the sides named in flags move inwards, which leaves
        // the caller with the area inside the edge.
        int n = ((edge & 0x3) ? 1 : 0) + ((edge & 0xC) ? 1 : 0);
        if (flags & BF_LEFT) rc->left += n;
        if (flags & BF_TOP) rc->top += n;
        if (flags & BF_RIGHT) rc->right -= n;
        if (flags & BF_BOTTOM) rc->bottom -= n;
    }
    return TRUE;
}

COLORREF GetPixel(HDC dc, int x, int y) {
    Dc* d = Dc_Of(dc);
    if (!d) return CLR_INVALID;
    Bmp* b = Surface(*d);
    return b ? b->At(x, y) : CLR_INVALID;
}

// Reads a block from the top left corner in one go. Its size is the one asked for, and places off
// the surface hold CLR_INVALID: reading 4x2 from a surface 3 wide leaves the fourth entry of each
// row invalid. An unknown context gives a block of nothing but CLR_INVALID.
std::vector<COLORREF> Get_Pixels(HDC dc, int cx, int cy) {
    std::vector<COLORREF> out(static_cast<size_t>(std::max(cx, 0)) * static_cast<size_t>(std::max(cy, 0)), CLR_INVALID);
    Dc* d = out.empty() ? nullptr : Dc_Of(dc);
    Bmp* b = d ? Surface(*d) : nullptr;
    if (!b) return out;
    const int w = std::min(cx, b->cx);  // the rest of a row lies off the surface
    for (int y = 0; y < std::min(cy, b->cy) && w > 0; ++y) {
        const auto row = b->px.begin() + static_cast<std::ptrdiff_t>(y) * b->cx;
        std::copy(row, row + w, out.begin() + static_cast<std::ptrdiff_t>(y) * cx);
    }
    return out;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    Dc* d = Dc_Of(dc);
    if (!d) return CLR_INVALID;
    Bmp* b = Surface(*d);
    // At gives CLR_INVALID for a point off the surface, so this one test covers the bounds as
    // well.
    if (!b || b->At(x, y) == CLR_INVALID) return CLR_INVALID;
    b->Put(x, y, color & 0xFFFFFF);
    return color & 0xFFFFFF;
}

// Writes a block at the top left corner and is the counterpart of Get_Pixels: entries of
// CLR_INVALID are skipped, so a block read past the edge can be written back. Nothing happens if
// px holds fewer than cx * cy entries. The call is not logged, so its painted box waits for the
// next logged call.
void Set_Pixels(HDC dc, int cx, int cy, const std::vector<COLORREF>& px) {
    Dc* d = cx > 0 && cy > 0 && px.size() >= static_cast<size_t>(cx) * static_cast<size_t>(cy) ? Dc_Of(dc) : nullptr;
    Bmp* b = d ? Surface(*d) : nullptr;
    if (!b) return;
    // What a pixel at a time would have told as painted: the box around the pixels set.
    RECT box{b->cx, b->cy, 0, 0};
    // Only the part on the surface is walked, but rows in px stay cx entries apart, so the source
    // offset below uses cx and not w.
    const int w = std::min(cx, b->cx), h = std::min(cy, b->cy);
    for (int y = 0; y < h; ++y) {
        const COLORREF* from = px.data() + static_cast<size_t>(y) * static_cast<size_t>(cx);
        COLORREF* to = b->px.data() + static_cast<size_t>(y) * static_cast<size_t>(b->cx);
        int first = -1, last = -1;  // the row's first and last pixel set
        for (int x = 0; x < w; ++x) {
            if (from[x] == CLR_INVALID) continue;
            to[x] = from[x] & 0xFFFFFF;
            if (first < 0) first = x;
            last = x;
        }
        if (first >= 0)
            box = {std::min<LONG>(box.left, first), std::min<LONG>(box.top, y), std::max<LONG>(box.right, last + 1),
                   std::max<LONG>(box.bottom, y + 1)};
    }
    // The box starts inside out, with left at the surface width and right at 0, so left < right
    // holds only once some pixel has been set.
    if (b->wnd && box.left < box.right) Note_Painted(b->wnd, box);
}

namespace {
// The results that could carry bits above the colour are masked. For NOTSRCCOPY this is essential:
// the complement of black is 0xFFFFFFFF, which is CLR_INVALID, and the mask turns it into white.
// An operation not listed acts as a plain copy.
COLORREF Rop(DWORD rop, COLORREF src, COLORREF dst, COLORREF pat) {
    switch (rop) {
        case SRCCOPY:
            return src;
        case SRCPAINT:
            return (src | dst) & 0xFFFFFF;
        case SRCAND:
            return src & dst;
        case SRCINVERT:
            return (src ^ dst) & 0xFFFFFF;
        case NOTSRCCOPY:
            return ~src & 0xFFFFFF;
        case PATCOPY:
            return pat;
        case BLACKNESS:
            return 0;
        case WHITENESS:
            return 0xFFFFFF;
        default:
            return src;
    }
}
}  // namespace

BOOL StretchBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy, DWORD rop) {
    Dc* dd = Dc_Of(dst);
    Dc* sd = src ? Dc_Of(src) : nullptr;
    // A source of 0 is allowed for operations that need none, such as PATCOPY or BLACKNESS, but a
    // source handle that is given and unknown fails. Mirrored or empty destinations are refused.
    if (!dd || (src && !sd) || cx <= 0 || cy <= 0) return FALSE;
    std::wstring what = Rect_Text({x, y, x + cx, y + cy}) + L" from ";
    Put_Num(what, sx);
    what += L',';
    Put_Num(what, sy);
    Record(dst, cx == scx && cy == scy ? L"BitBlt" : L"StretchBlt", std::move(what));
    Bmp* db = Surface(*dd);
    // A destination without pixels, such as the screen, still counts as success, because the call
    // has been logged.
    if (!db) return TRUE;
    // The source, copied first when it is the destination's surface.
    const Bmp* from = sd ? Surface(*sd) : nullptr;
    Bmp copy;
    // Without the copy, an overlapping move within one surface would read pixels that it had
    // already overwritten.
    if (from == db) {
        copy = *db;
        from = &copy;
    }
    if (rop == SRCCOPY && cx == scx && cy == scy) {  // a plain copy: row by row, what lies on the surface
        // i counts from the left edge of the destination rectangle, and i0 to i1 is the part that
        // lies on the surface. With x = -3, cx = 10 and a surface 5 wide this is 3 to 8, which are
        // the surface columns 0 to 4.
        const int i0 = std::max(0, -x), i1 = std::min(cx, db->cx - x);
        for (int j = std::max(0, -y); j < cy && y + j < db->cy && i0 < i1; ++j) {
            if (db->wnd) Note_Painted(db->wnd, {x + i0, y + j, x + i1, y + j + 1});
            COLORREF* row = db->px.data() + static_cast<size_t>(y + j) * static_cast<size_t>(db->cx) + x;
            // [a, b) of the row has source pixels; what lies off the source is black.
            const int r = sy + j;
            const bool on = from && r >= 0 && r < from->cy;
            // With sx = -2, a source 5 wide and i running from 0 to 10, a is 2 and b is 7: two
            // black pixels, five copied, three black. Clamping b from a upwards keeps a <= b even
            // when no column meets the source. On a row off the source both are i1, so the first
            // fill blackens all of it.
            const int a = on ? std::clamp(-sx, i0, i1) : i1, b = on ? std::clamp(from->cx - sx, a, i1) : i1;
            std::fill(row + i0, row + a, COLORREF{0});
            if (a < b) {
                const COLORREF* src =
                    from->px.data() + static_cast<size_t>(r) * static_cast<size_t>(from->cx) + static_cast<size_t>(sx + a);
                std::replace_copy(src, src + (b - a), row + a, CLR_INVALID, COLORREF{0});
            }
            std::fill(row + b, row + i1, COLORREF{0});
        }
        return TRUE;
    }
    Obj* brush = Obj_Of(dd->brush, Kind::Brush);
    COLORREF pat = brush ? brush->color : 0;
    // Only the part that lies on the destination is walked (a picture stretched far past its box
    // would otherwise walk every pixel it covers), and what was painted is told once, as the box
    // around the pixels put.
    const int i0 = std::max(0, -x), i1 = std::min(cx, db->cx - x);
    const int j0 = std::max(0, -y), j1 = std::min(cy, db->cy - y);
    RECT box{db->cx, db->cy, 0, 0};
    // The source column of each destination column walked (-1 off the source), worked out once.
    std::vector<int> col(static_cast<size_t>(std::max(i1 - i0, 0)));
    for (int i = i0; i < i1; ++i) {
        // The product is formed in 64 bits, as large sizes could overflow an int. Stretching 4
        // columns to 10 maps column 7 to 7 * 4 / 10 = 2. A source width of 0 or less maps every
        // column to sx.
        const int px = sx + (scx > 0 ? static_cast<int>(static_cast<long long>(i) * scx / cx) : 0);
        col[static_cast<size_t>(i - i0)] = from && px >= 0 && px < from->cx ? px : -1;
    }
    for (int j = j0; j < j1; ++j) {
        const int py = sy + (scy > 0 ? static_cast<int>(static_cast<long long>(j) * scy / cy) : 0);
        const COLORREF* from_row =
            from && py >= 0 && py < from->cy ? from->px.data() + static_cast<size_t>(py) * static_cast<size_t>(from->cx) : nullptr;
        COLORREF* row = db->px.data() + static_cast<size_t>(y + j) * static_cast<size_t>(db->cx);
        int first = -1, last = -1;
        for (int i = i0; i < i1; ++i) {
            const COLORREF old = row[x + i];
            // A destination pixel that holds CLR_INVALID is left alone here, as SetPixel leaves
            // it.
            if (old == CLR_INVALID) continue;
            const int c = col[static_cast<size_t>(i - i0)];
            COLORREF s = from_row && c >= 0 ? from_row[c] : CLR_INVALID;
            if (s == CLR_INVALID) s = 0;
            row[x + i] = rop == SRCCOPY ? s : Rop(rop, s, old, pat);
            if (first < 0) first = x + i;
            last = x + i;
        }
        if (first >= 0)
            box = {std::min<LONG>(box.left, first), std::min<LONG>(box.top, y + j), std::max<LONG>(box.right, last + 1),
                   std::max<LONG>(box.bottom, y + j + 1)};
    }
    if (db->wnd && box.left < box.right) Note_Painted(db->wnd, box);
    return TRUE;
}

BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, DWORD rop) {
    return StretchBlt(dst, x, y, cx, cy, src, sx, sy, cx, cy, rop);
}

// ---- Rectangles ---------------------------------------------------------------------------------

BOOL SetRect(RECT* rc, int left, int top, int right, int bottom) {
    if (!rc) return FALSE;
    *rc = {left, top, right, bottom};
    return TRUE;
}

BOOL OffsetRect(RECT* rc, int dx, int dy) {
    if (!rc) return FALSE;
    rc->left += dx;
    rc->right += dx;
    rc->top += dy;
    rc->bottom += dy;
    return TRUE;
}

BOOL InflateRect(RECT* rc, int dx, int dy) {
    if (!rc) return FALSE;
    rc->left -= dx;
    rc->right += dx;
    rc->top -= dy;
    rc->bottom += dy;
    return TRUE;
}

// The left and top edges belong to the rectangle and the right and bottom ones do not, so
// {0,0,10,10} contains (0,0) but not (10,5), and adjoining rectangles share no point.
BOOL PtInRect(const RECT* rc, POINT pt) {
    return rc && pt.x >= rc->left && pt.x < rc->right && pt.y >= rc->top && pt.y < rc->bottom ? TRUE : FALSE;
}

BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b) {
    if (!out || !a || !b) return FALSE;
    // Worked out in a local first, so out may be the same rectangle as a or b. Rectangles that
    // only touch, one ending at 10 and the other starting there, have no common area: out is then
    // set to zeros and the result is FALSE.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (r.left >= r.right || r.top >= r.bottom) {
        *out = RECT{};
        return FALSE;
    }
    *out = r;
    return TRUE;
}

// ---- Fonts --------------------------------------------------------------------------------------

bool Font_Installed(const std::wstring& face) {
    std::wstring f = Fold(face);
    return std::any_of(s_.fonts.begin(), s_.fonts.end(), [&](const std::wstring& x) { return Fold(x) == f; });
}

std::vector<std::wstring> Installed_Fonts() {
    return s_.fonts;
}

int EnumFontFamiliesExA(HDC, const LOGFONTA* filter, FONTENUMPROCA proc, LPARAM lp, DWORD) {
    if (!proc) return 0;
    int last = 1;
    // Walks a copy of the list, so the callback may add or remove fonts without upsetting the
    // loop. The structures passed to it are locals and last only for the call.
    std::vector<std::wstring> fonts = s_.fonts;
    for (const std::wstring& f : fonts) {
        if (filter && !filter->lfFaceName.empty() && Fold(filter->lfFaceName) != Fold(f)) continue;
        LOGFONTA lf;
        lf.lfFaceName = f;
        lf.lfCharSet = SHIFTJIS_CHARSET;
        TEXTMETRICA tm;
        last = proc(&lf, &tm, 4 /* TRUETYPE_FONTTYPE */, lp);
        if (last == 0) break;
    }
    // The last value the callback returned, where 0 also ends the walk early, or 1 when no font
    // matched the filter.
    return last;
}

namespace sim {

// Refers to the live log, which grows with further drawing and is emptied by Clear_Gdi_Log; copy
// it to keep a snapshot.
const std::vector<Gdi_Call>& Gdi_Log() {
    return s_.log;
}

std::wstring Gdi_Log_Text() {
    std::wostringstream os;
    for (const Gdi_Call& c : s_.log) {
        if (c.wnd) os << std::hex << std::uppercase << c.wnd << std::dec << L" ";
        os << c.op << L" " << c.args << L"\n";
    }
    return os.str();
}

void Clear_Gdi_Log() {
    s_.log.clear();
}

void Add_Resource_Bitmap(long id, int cx, int cy, const std::vector<COLORREF>& pixels) {
    Bmp b = Make_Bmp(cx, cy, 0);
    // Missing pixels stay black and surplus ones are ignored. Using an id again replaces the
    // resource, but bitmaps already loaded from it keep their own pixels.
    std::copy_n(pixels.begin(), std::min(pixels.size(), b.px.size()), b.px.begin());
    s_.resources[id] = b;
}

std::vector<COLORREF> Bitmap_Pixels(HBITMAP bmp) {
    Obj* o = Obj_Of(bmp, Kind::Bitmap);
    return o ? o->bmp.px : std::vector<COLORREF>{};
}

SIZE Bitmap_Size(HBITMAP bmp) {
    Obj* o = Obj_Of(bmp, Kind::Bitmap);
    return o ? SIZE{o->bmp.cx, o->bmp.cy} : SIZE{};
}

void Add_Font(const std::wstring& face) {
    if (!Font_Installed(face)) s_.fonts.push_back(face);
}

void Remove_Font(const std::wstring& face) {
    std::wstring f = Fold(face);
    std::erase_if(s_.fonts, [&](const std::wstring& x) { return Fold(x) == f; });
}

void Set_Dpi(int dpi) {
    s_.dpi = dpi > 0 ? dpi : 96;
}

Paint_Listener* Set_Paint_Listener(Paint_Listener* listener) {
    // Pixels gathered so far belong to the outgoing listener and must reach it before the switch,
    // or the new one would be told of painting done before it was set. The old listener is
    // returned so that the caller can restore it.
    Tell_Painted();
    Paint_Listener* was = s_.listener;
    s_.listener = listener;
    return was;
}

// Looks in the map directly instead of going through Surface, so asking neither creates nor
// resizes a surface. A window not yet drawn on gives CLR_INVALID.
COLORREF Surface_Pixel(HWND wnd, int x, int y) {
    auto it = s_.surfaces.find(wnd);
    return it == s_.surfaces.end() ? CLR_INVALID : it->second.At(x, y);
}

// Counts the objects created and not yet deleted. Stock objects and system brushes are left out,
// so comparing the count before and after some work shows whether it deleted what it made.
size_t Gdi_Object_Count() {
    return static_cast<size_t>(
        std::count_if(s_.objs.begin(), s_.objs.end(), [](const auto& kv) { return !kv.second.stock; }));
}

}  // namespace sim
}  // namespace win32
