// The windows of the desktop: frames and title bars, client areas by what they show (a form or a
// control, a code window, the editor's frame), child windows bottom first, and what the add-in paints
// on a window's surface.
#include <algorithm>
#include <vector>

#include "platform/draw/Draw_Impl.h"
#include "platform/forms/Form.h"
#include "platform/vbe/Vbe_Sim.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Code_Page.h"

namespace draw {

using namespace win32;

namespace {

// Draw_Screen and Draw_Beneath both start from this colour, so where nothing lies below a layered
// window, its see-through pixels look the same in a shot of the window and in one of the screen.
constexpr COLORREF Desktop = RGB(58, 110, 165);  // the screen's colour where no window lies

std::wstring Window_Text(HWND h) {
    // One character more than the reported length leaves room for the terminator; the resize to
    // the count really copied then drops it, so the result holds the text alone and is empty for a
    // window without one.
    std::wstring t(static_cast<size_t>(GetWindowTextLengthA(h)) + 1, L'\0');
    t.resize(static_cast<size_t>(GetWindowTextA(h, t, static_cast<int>(t.size()))));
    return t;
}

std::wstring Class_Of(HWND h) {
    std::wstring c(64, L'\0');
    c.resize(static_cast<size_t>(GetClassNameA(h, c, 64)));
    return c;
}

// The window whose frame shows active: the foreground window, or the owner of the one in front.
bool Active_Frame(HWND h) {
    const HWND fg = GetForegroundWindow();
    // GA_ROOT climbs the parent chain, so a top-level frame also shows active when the foreground
    // handle is a child inside it. With no foreground window the lookup is skipped.
    return h == fg || (fg && GetAncestor(fg, GA_ROOT) == h);
}

// Border, title bar with its caption and close box, menu bar of a form.
void Draw_Frame(Pass& p, HWND h, const RECT& wr, const RECT& cr) {
    const LONG style = GetWindowLongA(h, GWL_STYLE), ex = GetWindowLongA(h, GWL_EXSTYLE);
    Canvas& cv = p.Cv;
    // A client area as large as the window leaves no room for a border or title, so there is
    // nothing to draw.
    if (wr.left == cr.left && wr.top == cr.top && wr.right == cr.right && wr.bottom == cr.bottom) return;
    if (!(style & WS_CAPTION)) {
        if (ex & WS_EX_CLIENTEDGE) cv.Edge(wr, false, true);
        else cv.Frame(wr, GetSysColor(COLOR_WINDOWFRAME));
        return;
    }
    cv.Fill(wr, GetSysColor(COLOR_BTNFACE));
    cv.Frame(wr, GetSysColor(COLOR_WINDOWFRAME));
    // The left border's width also serves for the top, because the gap above the client area holds
    // the title and menu bars as well. A window at 100 whose client area starts at 103 gives 3.
    const int border = std::max<int>(1, static_cast<int>(cr.left - wr.left));
    const int cap_h = GetSystemMetrics((ex & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    // The bar ends at the client area's top at the latest. With a border of 3 and a caption of 19
    // it runs from 3 to 22, but only to 20 when the client area starts there.
    const RECT bar{wr.left + border, wr.top + border, wr.right - border,
                   std::min<LONG>(wr.top + border + cap_h, cr.top)};
    const bool active = Active_Frame(h);
    cv.Fill(bar, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    Font_Spec f;
    f.Face = L"Meiryo UI";
    f.Px = 12;
    const COLORREF ink = active ? GetSysColor(COLOR_CAPTIONTEXT) : GetSysColor(COLOR_GRAYTEXT);
    // The close box keeps 2 px free above, below and to its right: a bar 18 px high gives a box of
    // 14, starting 16 px from the bar's right end. The caption then stops 20 px from that end, 4
    // px before the box.
    const int box = std::max(0, static_cast<int>(bar.bottom - bar.top) - 4);
    RECT text{bar.left + 4, bar.top, bar.right - ((style & WS_SYSMENU) ? box + 6 : 2), bar.bottom};
    cv.Text_In(text, Window_Text(h), f, ink, Align::Left, true);
    if (style & WS_SYSMENU) {
        const RECT close{bar.right - box - 2, bar.top + 2, bar.right - 2, bar.top + 2 + box};
        cv.Fill(close, GetSysColor(COLOR_BTNFACE));
        cv.Edge(close, true, false);
        cv.Text_In(close, L"×", f, GetSysColor(COLOR_BTNTEXT), Align::Centre, true);
    }
    // The menu bar of a form: its top-level menus between the title bar and the client area.
    auto* form = dynamic_cast<forms::Form*>(forms::Control_From_hWnd(h));
    // Less than 12 px between title bar and client area counts as no menu bar. Windows that aren't
    // forms end here too.
    if (!form || cr.top - bar.bottom < 12) return;
    const RECT band{bar.left, bar.bottom, bar.right, cr.top};
    cv.Fill(band, GetSysColor(COLOR_MENU));
    int x = band.left + 6;
    for (auto& c : form->All_Controls()) {
        auto* m = dynamic_cast<forms::Menu*>(c.get());
        if (!m || m->Parent_Menu() || !m->Visible()) continue;
        std::wstring cap = m->Caption();
        // The ampersand marks the access key in a menu caption and isn't shown itself.
        std::erase(cap, L'&');
        x += cv.Text(x, band.top + 3, cap, f, GetSysColor(m->Enabled() ? COLOR_MENUTEXT : COLOR_GRAYTEXT)) + 12;
    }
}

// The code in the code windows' font, with the caret line framed and the selection highlighted.
void Draw_Code(Pass& p, const vbe::CodePane& pane, const RECT& box) {
    Canvas& cv = p.Cv;
    cv.Fill(box, 0xFFFFFF);
    auto cm = pane.CodeModule();
    if (!cm) return;
    constexpr int cw = vbe::sim::Code_Chr_Px, lh = vbe::sim::Code_Lin_Px, margin = 20;
    Font_Spec f;
    f.Face = L"ＭＳ ゴシック";
    f.Px = lh;
    cv.Fill({box.left, box.top, box.left + margin, box.bottom}, 0xE0E0E0);  // the margin of the breakpoints
    long caret_line = 0, caret_col = 0;
    pane.Caret(caret_line, caret_col);
    const auto& sel = pane.Char_Selection();
    long s_line = sel.start_line, s_col = sel.start_col, e_line = sel.end_line, e_col = sel.end_col;
    if (s_line > e_line || (s_line == e_line && s_col > e_col)) {
        std::swap(s_line, e_line);
        std::swap(s_col, e_col);
    }
    // The extra row covers a line only partly in view at the bottom: 100 px with 16 px lines give
    // 7 rows. What sticks out is cut by the client clip that Draw_Tree has set.
    const long rows = (box.bottom - box.top) / lh + 1;
    for (long r = 0; r < rows; ++r) {
        const long line = pane.TopLine() + r;
        if (line > cm->CountOfLines()) break;
        const int y = static_cast<int>(box.top + r * lh);
        const int x0 = box.left + margin + 2;
        const std::wstring_view text = cm->Line(line);
        // Columns are half-width cells: a full-width character takes two.
        auto x_of = [&](long col) {
            // Columns count from 1, so column 1 lies at x0. Past the end of the text each further
            // column adds one cell: in a line of one full-width and one half-width character,
            // column 3 lies 3 cells in and column 4 lies 4.
            int x = x0;
            for (long i = 1; i < col && i <= static_cast<long>(text.size()); ++i)
                x += vb::Len_Cp932(text[static_cast<size_t>(i - 1)]) == 2 ? 2 * cw : cw;
            if (col > static_cast<long>(text.size()) + 1) x += static_cast<int>(col - text.size() - 1) * cw;
            return x;
        };
        if (line >= s_line && line <= e_line && !(s_line == e_line && s_col == e_col)) {
            const int a = line == s_line ? x_of(s_col) : x0;
            // On lines before the last the highlight runs one cell past the text for the selected
            // line break, so even an empty line inside the selection shows a bar.
            const int b = line == e_line ? x_of(e_col) : x_of(static_cast<long>(text.size()) + 1) + cw;
            cv.Fill({a, y, b, y + lh}, GetSysColor(COLOR_HIGHLIGHT));
        }
        // Comes after the highlight and before the text, so the frame stays visible on a selected
        // line and the characters are written over both.
        if (line == caret_line) {
            cv.Frame({box.left + margin, y, box.right, y + lh}, 0xD0D0D0);
            const int cx = x_of(caret_col);
            cv.VLine(cx, y, y + lh, 0);
        }
        // Comments green, the rest black; the selected part in the highlight text colour.
        const size_t q = text.find(L'\'');
        // Without an apostrophe q is npos: substr(0, npos) takes the whole line as code and the
        // note stays empty.
        const std::wstring code(text.substr(0, q)), note(q == std::wstring_view::npos ? L"" : text.substr(q));
        int x = x0;
        if (!code.empty()) x += cv.Text(x, y, code, f, 0x000000);
        if (!note.empty()) cv.Text(x, y, note, f, 0x008000);
    }
}

// Settles the client area alone. An early return doesn't end the walk: Draw_Tree has already drawn
// the frame and still goes on to the child windows.
void Draw_Client(Pass& p, HWND h, const RECT& cr) {
    forms::Control* c = forms::Control_From_hWnd(h);
    if (c && GetParent(h) && forms::Control_From_hWnd(GetParent(h)) == c) return;  // a part its control drew
    if (!c && forms::Part_Owner_From_hWnd(h)) return;  // a part window (a list view's header): its control drew it
    if (c) {
        Draw_Control(p, *c, cr);
        return;
    }
    if (auto pane = vbe::sim::Pane_Of_Window(h)) {
        Draw_Code(p, *pane, cr);
        return;
    }
    p.Cv.Fill(cr, Class_Of(h) == L"MDIClient" ? 0xABABAB : GetSysColor(COLOR_BTNFACE));
}

void Draw_Tree(Pass& p, HWND h, bool root) {
    // A hidden child takes its whole subtree out of the picture. The root is drawn whatever its
    // style says, so a caller that passes true must have decided on visibility itself.
    if (!root && !(GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE)) return;
    const RECT wr = p.Window_Box(h), cr = p.Client_Box(h);
    p.Cv.Push_Clip(wr);
    Draw_Frame(p, h, wr, cr);
    // The frame needs the whole window box, so the clip narrows to the client area only once it is
    // drawn. Children are drawn under both clips, and the two pops below must match the two
    // pushes.
    p.Cv.Push_Clip(cr);
    Draw_Client(p, h, cr);
    std::vector<HWND> kids;
    // GetWindow lists siblings from the top down; walking the list backwards paints the lowest
    // first, so that upper ones cover it.
    for (HWND k = GetWindow(h, GW_CHILD); k; k = GetWindow(k, GW_HWNDNEXT)) kids.push_back(k);
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) Draw_Tree(p, *it, false);
    p.Cv.Pop_Clip();
    p.Cv.Pop_Clip();
}

// The colour a layered window shows as see-through (its colour key), or false for a window without one.
bool Colour_Key(HWND h, COLORREF& key) {
    DWORD flags = 0;
    BYTE alpha = 0;
    // The key counts only when the result is true. A window layered for its alpha alone gives
    // false and is painted like an ordinary one.
    return (GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_LAYERED) && GetLayeredWindowAttributes(h, &key, &alpha, &flags) &&
           (flags & LWA_COLORKEY);
}

// A top-level window over what the canvas holds: a layered window's pixels in its colour key leave
// what lies beneath them.
void Draw_Top(Pass& p, HWND h, bool root) {
    COLORREF key = CLR_INVALID;
    if (!Colour_Key(h, key)) {
        Draw_Tree(p, h, root);
        return;
    }
    // Has to be tested here, because the Draw_Tree call below passes true as root and would draw a
    // hidden window.
    if (!root && !(GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE)) return;
    const RECT wr = p.Window_Box(h);
    // Filled with the key from the start, so pixels nobody paints stay see-through in the Blit,
    // like those painted in the key colour.
    Canvas own(static_cast<int>(wr.right - wr.left), static_cast<int>(wr.bottom - wr.top), key);
    // The box is relative to p's canvas, so adding p's origin gives the screen position again.
    // With p at 100 and the window at screen 150, the box starts at 50 and q at 150, which puts
    // the window at (0, 0) of its own canvas.
    Pass q(own, p.Org_X + static_cast<int>(wr.left), p.Org_Y + static_cast<int>(wr.top));
    Draw_Tree(q, h, true);
    const Shot s = own.Take();
    p.Cv.Blit(static_cast<int>(wr.left), static_cast<int>(wr.top), s.Width, s.Height, s.Px.data(), key);
    // Texts are kept apart from the pixels, so the Blit doesn't carry them; they are moved to the
    // window's place on p's canvas.
    p.Cv.Add_Texts(s.Texts, static_cast<int>(wr.left), static_cast<int>(wr.top));
}

// The visible top-level windows below `h`, bottom first, without their texts: what a layered
// window lets through.
void Draw_Beneath(Canvas& cv, int x, int y, HWND h) {
    // A separate canvas of the same size and origin catches the texts of the lower windows; only
    // its pixels go into `cv`.
    Canvas under(cv.Width(), cv.Height(), Desktop);
    Pass q(under, x, y);
    std::vector<HWND> below;
    for (HWND w = GetWindow(h, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT)) below.push_back(w);
    for (auto it = below.rbegin(); it != below.rend(); ++it)
        if (GetWindowLongA(*it, GWL_STYLE) & WS_VISIBLE) Draw_Top(q, *it, false);
    const Shot s = under.Take();
    cv.Blit(0, 0, s.Width, s.Height, s.Px.data());
}

}  // namespace

RECT Pass::Window_Box(long hwnd) const {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return {r.left - Org_X, r.top - Org_Y, r.right - Org_X, r.bottom - Org_Y};
}

RECT Pass::Client_Box(long hwnd) const {
    RECT r{};
    GetClientRect(hwnd, &r);
    POINT o{0, 0};
    ClientToScreen(hwnd, &o);
    // The client rectangle starts at (0, 0), so its right and bottom are width and height, added
    // to the origin that ClientToScreen finds.
    return {o.x - Org_X, o.y - Org_Y, o.x - Org_X + r.right, o.y - Org_Y + r.bottom};
}

RECT Pass::Paint_Box(long hwnd) const {
    RECT r = Client_Box(hwnd);
    auto it = Inner.find(hwnd);
    // The inner border comes off all four sides: a client area from 10 to 110 with a border of 2
    // gives 12 to 108.
    return it == Inner.end() ? r : RECT{r.left + it->second, r.top + it->second, r.right - it->second, r.bottom - it->second};
}

void Pass::Painted(HWND wnd, const RECT& rc) {
    const RECT cb = Paint_Box(wnd);
    const int w = static_cast<int>(rc.right - rc.left), h = static_cast<int>(rc.bottom - rc.top);
    // Must come before the buffer is sized, since a negative width or height would turn into a
    // huge size_t.
    if (w <= 0 || h <= 0) return;
    std::vector<COLORREF> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                sim::Surface_Pixel(wnd, static_cast<int>(rc.left) + x, static_cast<int>(rc.top) + y);
    Cv.Push_Clip(cb);
    Cv.Blit(static_cast<int>(cb.left + rc.left), static_cast<int>(cb.top + rc.top), w, h, px.data(), CLR_INVALID);
    Cv.Pop_Clip();
}

void Pass::Text(HWND wnd, const RECT& box, const std::wstring& text, const LOGFONTA& font, COLORREF color,
                COLORREF back, UINT format) {
    const RECT cb = Paint_Box(wnd);
    const RECT b{cb.left + box.left, cb.top + box.top, cb.left + box.right, cb.top + box.bottom};
    Font_Spec f;
    f.Face = font.lfFaceName;
    // The sign of lfHeight is dropped, so -12 and 12 both give 12 px; 0 asks for a default height
    // and becomes 16.
    f.Px = font.lfHeight ? std::abs(static_cast<int>(font.lfHeight)) : 16;
    f.Bold = font.lfWeight >= FW_BOLD;
    f.Italic = font.lfItalic;
    f.Underline = font.lfUnderline;
    f.Strike = font.lfStrikeOut;
    const Align a = (format & DT_CENTER) ? Align::Centre : (format & DT_RIGHT) ? Align::Right : Align::Left;
    Cv.Push_Clip(cb);
    // CLR_INVALID means a transparent background. Otherwise only the measured extent of the text
    // is filled, cut at the box: a text 50 px wide in a box of 40 fills 40.
    if (back != CLR_INVALID) {
        int w = 0, h = 0;
        Cv.Measure(text, f, w, h);
        Cv.Fill({b.left, b.top, std::min<LONG>(b.left + w, b.right), std::min<LONG>(b.top + h, b.bottom)}, back);
    }
    // With DT_NOCLIP the text starts at the box's top left and may run past the box, but not past
    // the window's paint box, whose clip still holds.
    if (format & DT_NOCLIP) Cv.Text(static_cast<int>(b.left), static_cast<int>(b.top), text, f, color);
    else Cv.Text_In(b, text, f, color, a, (format & DT_VCENTER) && (format & DT_SINGLELINE), (format & DT_WORDBREAK) != 0);
    Cv.Pop_Clip();
}

Shot Draw_Window(long hwnd) {
    RECT r{};
    if (!IsWindow(hwnd) || !GetWindowRect(hwnd, &r)) return {};
    Canvas cv(static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top), GetSysColor(COLOR_BTNFACE));
    COLORREF key = CLR_INVALID;
    // The windows below must be on the canvas before Draw_Top lays the layered window over them. A
    // child window, or one without a key, skips this and keeps the button face colour as its
    // ground.
    if (GetAncestor(hwnd, GA_ROOT) == hwnd && Colour_Key(hwnd, key))
        Draw_Beneath(cv, static_cast<int>(r.left), static_cast<int>(r.top), hwnd);
    Pass p(cv, static_cast<int>(r.left), static_cast<int>(r.top));
    // Passing true as root draws the window even when it is hidden, unlike in Draw_Screen.
    Draw_Top(p, hwnd, true);
    return cv.Take();
}

Shot Draw_Screen() {
    Canvas cv(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), Desktop);
    // With the origin at (0, 0), canvas and screen coordinates are the same.
    Pass p(cv, 0, 0);
    std::vector<HWND> tops;
    for (HWND h = GetTopWindow(0); h; h = GetWindow(h, GW_HWNDNEXT)) tops.push_back(h);
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (GetWindowLongA(*it, GWL_STYLE) & WS_VISIBLE) Draw_Top(p, *it, false);
    return cv.Take();
}

}  // namespace draw
