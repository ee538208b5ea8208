// The forms' controls, each drawn plainly as its platform counterpart looks: buttons raised, boxes
// sunken and white, lists with their rows and the selection, trees with lines, plus signs, pictures
// and bold nodes, bars with their panels and buttons, rich text with its runs and pictures.
#include <algorithm>
#include <cstdlib>

#include "platform/draw/Draw_Impl.h"
#include "platform/forms/Form.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/forms/Tree_View.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Code_Page.h"

namespace draw {

using namespace win32;

namespace {

// Draws a form's controls onto the canvas in the pass it is given, from their current properties.
// Draw_Control is the way in: it clips to the control's box, picks the drawing function by kind,
// then calls Draw_Windowless for the windowless controls held inside, which calls Draw_Control
// again for them, so nesting is followed to its end. The drawing functions share small helpers for
// edges, scroll bars, ticks and pictures, and turn colours and fonts into the canvas's terms
// through Sys and Font_Of. Painting runs back to front, so grounds and highlights must come before
// text, and every clip pushed must be popped.
constexpr int Bar_W = forms::ListView::Scroll_Bar_Px;  // a scroll bar's width

COLORREF Face() { return GetSysColor(COLOR_BTNFACE); }

// The handle is tested first because GetFocus gives null when no window has the focus, and a
// control without a window would then compare equal to it.
bool Has_Focus(const forms::Control& c) { return c.hWnd() && GetFocus() == c.hWnd(); }

// Strips the mnemonic marks from a caption: an ampersand is dropped and the character after it is
// copied unread, so "&File" becomes "File" and "A&&B" becomes "A&B". One at the very end has
// nothing to mark and stays.
std::wstring No_Amp(const std::wstring& s) {
    std::wstring out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == L'&' && i + 1 < s.size()) {
            out += s[++i];
            continue;
        }
        out += s[i];
    }
    return out;
}

// Nothing is clamped: a rectangle narrower or lower than twice d comes out with its sides crossed.
RECT Inset(const RECT& r, int d) { return {r.left + d, r.top + d, r.right - d, r.bottom - d}; }

// A triangle of four rows, 7, 5, 3 and 1 pixels wide, centred in r. The widest row is drawn first:
// at cy - 2 going down for a down arrow, at cy + 1 going up for an up arrow.
void Arrow(Canvas& cv, const RECT& r, bool down) {
    const int cx = static_cast<int>(r.left + r.right) / 2, cy = static_cast<int>(r.top + r.bottom) / 2;
    for (int i = 0; i < 4; ++i) {
        const int y = down ? cy - 2 + i : cy + 1 - i;
        cv.HLine(cx - 3 + i, cx + 4 - i, y, 0);
    }
}

// A vertical scroll bar: arrows at both ends, the thumb where `pos` of `range` lies.
void Scroll_Bar(Canvas& cv, const RECT& r, long pos, long range, long page, bool vertical) {
    cv.Fill(r, 0xF0F0F0);
    const int len = vertical ? static_cast<int>(r.bottom - r.top) : static_cast<int>(r.right - r.left);
    // On a bar shorter than two arrow squares the squares shrink to half the length each, so that
    // they never overlap.
    const int a = std::min(Bar_W, len / 2);
    const RECT first = vertical ? RECT{r.left, r.top, r.right, r.top + a} : RECT{r.left, r.top, r.left + a, r.bottom};
    const RECT last = vertical ? RECT{r.left, r.bottom - a, r.right, r.bottom} : RECT{r.right - a, r.top, r.right, r.bottom};
    for (const RECT& b : {first, last}) {
        cv.Fill(b, Face());
        cv.Edge(b, true, false);
    }
    // Arrow can point up or down but not sideways, so the end buttons of a horizontal bar stay
    // blank.
    if (vertical) {
        Arrow(cv, first, false);
        Arrow(cv, last, true);
    }
    // From here on lengths run along the bar, whichever way it lies; `first` and `last` have taken
    // `a` pixels at either end.
    const int track = len - 2 * a;
    // A range of zero or less means there is nothing to scroll. Leaving here also keeps the
    // division by range below away from zero and gives clamp a valid upper bound; a track of 8
    // pixels or less has no room for the smallest thumb to move.
    if (range <= 0 || track <= 8) return;
    // `range` counts the positions beyond the first page, so the whole content is range + page.
    // With a track of 100, a page of 10 and a range of 30 the thumb is 100 * 10 / 40 = 25 pixels.
    // The product is taken in long long because long has 32 bits on Windows.
    const int thumb = std::max(8, static_cast<int>(static_cast<long long>(track) * page / (range + page)));
    // The thumb travels over what it leaves of the track: in the same example position 15 puts it
    // 75 * 15 / 30 = 37 pixels past the first arrow, and position 30 sets it against the last one.
    // A position outside the range is held at the nearer end.
    const int at = a + static_cast<int>(static_cast<long long>(track - thumb) * std::clamp(pos, 0L, range) / range);
    const RECT t = vertical ? RECT{r.left, r.top + at, r.right, r.top + at + thumb}
                            : RECT{r.left + at, r.top, r.left + at + thumb, r.bottom};
    cv.Fill(t, Face());
    cv.Edge(t, true, false);
}

// The white, sunken box of an edit, list or tree; returns the inside.
RECT Sunken_Box(Canvas& cv, const RECT& box, COLORREF back) {
    cv.Fill(box, back);
    cv.Edge(box, false, true);
    // Two pixels is the depth of the deep edge just drawn, so what callers draw inside leaves the
    // edge whole.
    return Inset(box, 2);
}

// Draws a box of 13 by 13 pixels with its top left at (x, y). Value 0 leaves it empty, 2 gives a
// grey tick and anything else a black one. Being disabled changes the ground but not the tick.
void Check_Box(Canvas& cv, int x, int y, int value, bool enabled) {
    const RECT b{x, y, x + 13, y + 13};
    cv.Fill(b, enabled ? 0xFFFFFF : Face());
    cv.Frame(b, 0x333333);
    if (value == 0) return;
    const COLORREF ink = value == 2 ? 0x808080 : 0x000000;
    for (int i = 0; i < 3; ++i) {  // a tick: down three, up five
        cv.VLine(x + 3 + i, y + 5 + i, y + 8 + i, ink);
        cv.VLine(x + 6 + i, y + 7 - i, y + 10 - i, ink);
    }
    // The last two columns of the rising stroke, carrying on from x + 8 where the loop above
    // ended.
    for (int i = 0; i < 2; ++i) cv.VLine(x + 9 + i, y + 4 - i, y + 7 - i, ink);
}

// Finds a picture by its key first and, failing that, by its number counted from 1, so a key that
// happens to be "3" wins over the third picture. Text that is no number reads as 0 and is refused
// by the range test. The result is null for no list, an empty key, no match or an entry without a
// picture; otherwise it points into the list, which keeps ownership.
const forms::Bitmap* Image_Of(const forms::ImageList* il, const std::wstring& key) {
    if (!il || key.empty()) return nullptr;
    const forms::List_Image* im = il->ListImages().Find(key);
    if (!im) {
        const long i = std::wcstol(key.c_str(), nullptr, 10);
        if (i >= 1 && i <= il->ListImages().Count()) im = &il->ListImages().Item(i);
    }
    return im && im->Pic ? im->Pic.get() : nullptr;
}

// Null and empty pictures are passed over, so callers may hand on a pointer they haven't tested.
// Pixels of the colour `key` are left out; by default none are.
void Picture(Canvas& cv, int x, int y, const forms::Bitmap* b, COLORREF key = CLR_INVALID) {
    if (!b || b->Empty()) return;
    cv.Blit(x, y, b->Width, b->Height, b->Pixels.data(), key);
}

// ---- kinds -----------------------------------------------------------------------------------------

void Button(Pass& p, forms::CommandButton& b, const RECT& box) {
    Canvas& cv = p.Cv;
    cv.Fill(box, Sys(b.BackColor()));
    RECT r = box;
    // The default button has a black frame around it, and its raised edge, caption and focus frame
    // all move in by one pixel to make room.
    if (b.Default()) {
        cv.Frame(r, 0);
        r = Inset(r, 1);
    }
    cv.Edge(r, true, true);
    if (b.Enabled())
        cv.Text_In(Inset(r, 2), No_Amp(b.Caption()), Font_Of(b.Font()), Sys(b.ForeColor()), Align::Centre, true, true);
    else
        cv.Text_In_Etched(Inset(r, 2), No_Amp(b.Caption()), Font_Of(b.Font()), Align::Centre, true, true);
    // Drawn last, over the face and caption, and four pixels inside r so that it clears the
    // two-pixel edge.
    if (Has_Focus(b)) cv.Frame(Inset(r, 4), 0x808080);
}

void Label(Pass& p, forms::Label& l, const RECT& box) {
    Canvas& cv = p.Cv;
    // With any other BackStyle nothing is filled, and what was drawn earlier shows through behind
    // the text.
    if (l.BackStyle() == 1) cv.Fill(box, Sys(l.BackColor()));
    RECT r = box;
    if (l.BorderStyle() == 1) {
        cv.Frame(box, 0x646464);
        r = Inset(box, 1);
    }
    // Alignment codes here are 1 for right and 2 for centre, as in the edit box and the list
    // view's columns; the status bar's panels use them the other way round.
    const Align a = l.Alignment() == 1 ? Align::Right : l.Alignment() == 2 ? Align::Centre : Align::Left;
    if (l.Enabled())
        cv.Text_In(r, No_Amp(l.Caption()), Font_Of(l.Font()), Sys(l.ForeColor()), a, false, true);
    else  // whatever its colour, as the platform draws disabled text
        cv.Text_In_Etched(r, No_Amp(l.Caption()), Font_Of(l.Font()), a, false, true);
}

void Edit_Box(Pass& p, forms::TextBox& t, const RECT& box) {
    Canvas& cv = p.Cv;
    // Without its border (BorderStyle 0) the box is its face alone: its container draws the frame.
    const COLORREF back = t.Enabled() ? Sys(t.BackColor()) : Face();
    RECT in = box;
    if (t.BorderStyle() == 0) cv.Fill(box, back);
    else in = Sunken_Box(cv, box, back);
    const Font_Spec f = Font_Of(t.Font());
    // The text's margins inside the edge. The highlight below starts from the same r, so the two
    // must change together.
    const RECT r{in.left + 2, in.top + 1, in.right - 1, in.bottom};
    // The highlight is filled before the text, which would otherwise be covered. Its sides are the
    // widths of the text up to the selection's start and up to its end: with SelStart 3 and
    // SelLength 2, the widths of the first 3 and the first 5 characters. One such pair can't
    // describe a selection over several lines, so a multi-line box gets none.
    if (Has_Focus(t) && t.SelLength() > 0 && !t.MultiLine()) {
        const std::wstring& s = t.Text();
        int a = 0, b = 0, h = 0;
        cv.Measure(s.substr(0, static_cast<size_t>(t.SelStart())), f, a, h);
        cv.Measure(s.substr(0, static_cast<size_t>(t.SelStart() + t.SelLength())), f, b, h);
        cv.Fill({r.left + a, r.top, r.left + b, r.top + h}, GetSysColor(COLOR_HIGHLIGHT));
    }
    const Align al = t.Alignment() == 1 ? Align::Right : t.Alignment() == 2 ? Align::Centre : Align::Left;
    cv.Text_In(r, t.Text(), f, t.Enabled() ? Sys(t.ForeColor()) : 0x6D6D6D, al, false, t.MultiLine());
}

// Serves both check boxes and option buttons; `option` chooses the round mark. For an option any
// value but 0 is set, while a check box also tells 2, the grey tick, from 1.
void Check(Pass& p, forms::Control& c, const std::wstring& caption, int value, bool option, const RECT& box) {
    Canvas& cv = p.Cv;
    cv.Fill(box, Sys(c.BackColor()));
    const Font_Spec f = Font_Of(c.Font());
    // Centres the 13-pixel mark on the box's height: in a box from 0 to 20 it starts at 4 and ends
    // before 17.
    const int y = static_cast<int>(box.top + box.bottom) / 2 - 6;
    if (option) {
        // Three discs laid on one another, 13, 11 and 5 pixels across: the dark rim, the face that
        // leaves one pixel of the rim showing, and the dot when chosen.
        cv.Disc({box.left, y, box.left + 13, y + 13}, 0x333333);
        cv.Disc({box.left + 1, y + 1, box.left + 12, y + 12}, c.Enabled() ? 0xFFFFFF : Face());
        if (value) cv.Disc({box.left + 4, y + 4, box.left + 9, y + 9}, 0);
    } else {
        Check_Box(cv, static_cast<int>(box.left), y, value, c.Enabled());
    }
    // The caption starts 17 pixels in: 13 for the mark and 4 of space.
    const RECT text{box.left + 17, box.top, box.right, box.bottom};
    if (c.Enabled())
        cv.Text_In(text, No_Amp(caption), f, Sys(c.ForeColor()), Align::Left, true);
    else
        cv.Text_In_Etched(text, No_Amp(caption), f, Align::Left, true);
}

void Frame_Box(Pass& p, forms::Frame& fr, const RECT& box) {
    Canvas& cv = p.Cv;
    cv.Fill(box, Sys(fr.BackColor()));
    if (fr.BorderStyle() == 0) return;  // without its border a frame shows no caption either
    const Font_Spec f = Font_Of(fr.Font());
    // The border's top is lowered by half the em so that it meets the caption at about mid-height:
    // with a 12-pixel font it runs 6 pixels below the box's top.
    const RECT line{box.left, box.top + f.Px / 2, box.right, box.bottom};
    cv.Frame(line, 0xA0A0A0);
    // A white frame one pixel inside the grey one makes the border look like a groove.
    cv.Frame(Inset(line, 1), 0xFFFFFF);
    const std::wstring cap = No_Amp(fr.Caption());
    if (cap.empty()) return;
    int w = 0, h = 0;
    cv.Measure(cap, f, w, h);
    // Wipes the border where the caption goes, two pixels wider than the text on either side: a
    // caption 40 pixels wide clears 6 to 50 and is written from 8 to 48. It has to come after the
    // frames and before the text.
    cv.Fill({box.left + 6, box.top, box.left + 10 + w, box.top + h}, Sys(fr.BackColor()));
    cv.Text(static_cast<int>(box.left) + 8, static_cast<int>(box.top), cap, f, Sys(fr.ForeColor()));
}

void Combo(Pass& p, forms::ComboBox& c, const RECT& whole) {
    Canvas& cv = p.Cv;
    // A combo box's window also holds its closed drop-down list (its height sizes the list): the
    // box shows at the control's own height.
    RECT box = whole;
    box.bottom = std::min<long>(box.bottom, box.top + forms::To_Px(c.Height()));
    const RECT in = Sunken_Box(cv, box, c.Enabled() ? Sys(c.BackColor()) : Face());
    // The inside already lies two pixels in from the box, so the 2 added here puts the button's
    // left side exactly Bar_W from the box's outer right.
    const RECT btn{in.right - Bar_W + 2, in.top, in.right, in.bottom};
    cv.Fill(btn, Face());
    cv.Edge(btn, true, false);
    Arrow(cv, btn, true);
    cv.Text_In({in.left + 2, in.top, btn.left - 1, in.bottom}, c.Text(), Font_Of(c.Font()), Sys(c.ForeColor()),
               Align::Left, true);
}

void List(Pass& p, forms::ListBox& l, const RECT& box) {
    Canvas& cv = p.Cv;
    RECT in = Sunken_Box(cv, box, Sys(l.BackColor()));
    // A row height of at least 1 keeps the division below from failing.
    const int rh = std::max(1, l.Row_Height_Px());
    // Whole rows that fit, at least one. The scroll bar takes this as its page, and the count less
    // this as its range: 25 entries with 10 rows showing give a range of 15.
    const long rows = std::max(1L, static_cast<long>((in.bottom - in.top) / rh));
    if (l.ListCount() > rows) {
        Scroll_Bar(cv, {in.right - Bar_W, in.top, in.right, in.bottom}, l.TopIndex(), l.ListCount() - rows, rows, true);
        // The inside is narrowed before the clip is pushed and before rows are measured, so
        // neither text nor highlight reaches under the bar.
        in.right -= Bar_W;
    }
    const Font_Spec f = Font_Of(l.Font());
    cv.Push_Clip(in);
    // Goes one row past the whole ones, so that a row partly showing at the bottom is drawn too;
    // the clip cuts it off.
    for (long i = l.TopIndex(); i < l.ListCount() && i <= l.TopIndex() + rows; ++i) {
        const int y = static_cast<int>(in.top + (i - l.TopIndex()) * rh);
        RECT row{in.left, y, in.right, y + rh};
        int x = static_cast<int>(in.left) + 2;
        // In this style a selected entry is shown by its tick, and the highlight below is left
        // out.
        if (l.Style() == 1) {
            Check_Box(cv, x, y + (rh - 13) / 2, l.Selected(i) ? 1 : 0, l.Enabled());
            x += 16;
        }
        const bool hot = l.Selected(i) && l.Style() != 1;
        if (hot) cv.Fill({x - 2, row.top, row.right, row.bottom}, GetSysColor(COLOR_HIGHLIGHT));
        cv.Text_In({x, row.top, row.right, row.bottom}, l.List(i), f,
                   hot ? GetSysColor(COLOR_HIGHLIGHTTEXT) : Sys(l.ForeColor()), Align::Left, true);
    }
    cv.Pop_Clip();
}

void List_View(Pass& p, forms::ListView& lv, const RECT& box) {
    Canvas& cv = p.Cv;
    RECT in = Sunken_Box(cv, box, Sys(lv.BackColor()));
    const Font_Spec f = Font_Of(lv.Font());
    const bool report = lv.View() == forms::lvwReport;
    // Zero when no header is to be drawn; the row count, the rows' offset and the header block all
    // go by it.
    const int hh = report && !lv.HideColumnHeaders() ? lv.Header_Height_Px() : 0;
    const int rh = std::max(1, lv.Row_Height_Px());
    const long count = lv.ListItems().Count();
    // Columns wider than the rows take a horizontal bar along the bottom; the rows scroll under it.
    const int width = lv.Row_Width_Px();
    if (report && lv.Columns_Px() > width) {
        Scroll_Bar(cv, {in.left, in.bottom - Bar_W, in.left + width, in.bottom}, lv.Scroll_X(),
                   lv.Columns_Px() - width, width, false);
        // The horizontal bar's height must be gone before the rows are counted, or the count would
        // include rows hidden behind it and the vertical bar would get the wrong range.
        in.bottom -= Bar_W;
    }
    const long rows = std::max(1L, static_cast<long>((in.bottom - in.top - hh) / rh));
    if (count > rows) {
        Scroll_Bar(cv, {in.right - Bar_W, in.top, in.right, in.bottom}, lv.TopIndex(), count - rows, rows, true);
        in.right -= Bar_W;
    }
    cv.Push_Clip(in);
    std::vector<std::pair<int, int>> cols;  // left and width of each column
    // Scrolling sideways shifts the first column's left, possibly beyond the box; the others
    // follow from it and the clip hides what falls outside.
    int x = static_cast<int>(in.left) - (report ? lv.Scroll_X() : 0);
    for (const forms::ColumnHeader& c : lv.ColumnHeaders()) {
        cols.push_back({x, forms::To_Px(c.Width)});
        x += forms::To_Px(c.Width);
    }
    // Without columns, or outside the report view, a single column spans the inside. That also
    // keeps cols from being empty, which cols[0] and cols.back() below rely on.
    if (cols.empty() || !report) cols = {{static_cast<int>(in.left), static_cast<int>(in.right - in.left)}};
    if (hh) {
        cv.Fill({in.left, in.top, in.right, in.top + hh}, Face());
        long k = 0;
        for (const forms::ColumnHeader& c : lv.ColumnHeaders()) {
            // The headers are walked in the order that filled cols, so k finds the matching
            // column. With no headers this loop doesn't run, and the stand-alone column set above
            // is not touched.
            const auto [cx, cw] = cols[static_cast<size_t>(k++)];
            const RECT hr{cx, in.top, cx + cw, in.top + hh};
            cv.Edge(hr, true, false);
            cv.Text_In({hr.left + 5, hr.top, hr.right - 2, hr.bottom}, c.Text, f, GetSysColor(COLOR_BTNTEXT),
                       c.Alignment == 1 ? Align::Right : c.Alignment == 2 ? Align::Centre : Align::Left, true);
        }
    }
    // TopIndex is the number of rows scrolled away, while items count from 1: with a TopIndex of 5
    // the first item drawn is number 6, right under the header. As in List, one row beyond the
    // whole ones is drawn for the clip to cut.
    const long top = lv.TopIndex();
    for (long i = top + 1; i <= count && i <= top + rows + 1; ++i) {
        const forms::ListItem& it = lv.ListItems().Item(i);
        const int y = static_cast<int>(in.top) + hh + static_cast<int>(i - 1 - top) * rh;
        int tx = cols[0].first + 2;
        if (lv.Checkboxes()) {
            Check_Box(cv, tx, y + (rh - 13) / 2, it.Checked() ? 1 : 0, lv.Enabled());
            tx += 16;
        }
        // With small icons the first column keeps their place on every row, so that the texts of rows
        // with and without an icon stand in one column.
        if (const forms::Bitmap* icon = Image_Of(lv.SmallIcons(), it.SmallIcon)) {
            Picture(cv, tx, y + (rh - icon->Height) / 2, icon, lv.SmallIcons()->MaskColor());
            // An icon narrower than the list's image width still takes that full width, which
            // keeps the texts in line; a wider one pushes its own row's text along.
            tx += std::max(icon->Width, lv.SmallIcons()->ImageWidth()) + 2;
        } else if (lv.SmallIcons() && lv.SmallIcons()->ListImages().Count() > 0) {
            tx += lv.SmallIcons()->ImageWidth() + 2;
        }
        // With HideSelection the highlight shows just while the list has the focus.
        const bool hot = it.Selected() && (!lv.HideSelection() || Has_Focus(lv));
        if (hot) {
            // The highlight begins after the tick box and icon, and ends at the first column's
            // right side or, with FullRowSelect, at the last column's.
            const int right = lv.FullRowSelect() ? cols.back().first + cols.back().second : cols[0].first + cols[0].second;
            cv.Fill({tx - 2, y, right, y + rh}, GetSysColor(COLOR_HIGHLIGHT));
        }
        Font_Spec rf = f;
        rf.Bold = it.Bold || f.Bold;
        cv.Text_Cut({tx, y, cols[0].first + cols[0].second - 2, y + rh}, it.Text, rf,
                    hot ? GetSysColor(COLOR_HIGHLIGHTTEXT) : Sys(it.ForeColor));
        // Column 0 holds the item's own text, so column s shows sub-item s, while its header is
        // number s + 1 because headers count from 1. Three columns thus use sub-items 1 and 2 with
        // headers 2 and 3.
        for (size_t s = 1; report && s < cols.size(); ++s) {
            const long si = static_cast<long>(s);
            // An item may have fewer sub-items than there are columns; its remaining cells stay
            // blank.
            if (si > it.ListSubItems().Count()) break;
            const forms::ListSubItem& sub = it.ListSubItems().Item(si);
            Font_Spec sf = f;
            sf.Bold = sub.Bold || f.Bold;
            const bool sub_hot = hot && lv.FullRowSelect();
            const forms::ColumnHeader& ch = lv.ColumnHeaders().Item(si + 1);
            int sx = cols[s].first + 5;
            if (const forms::Bitmap* icon = Image_Of(lv.SmallIcons(), sub.ReportIcon)) {
                Picture(cv, cols[s].first + 2, y + (rh - icon->Height) / 2, icon, lv.SmallIcons()->MaskColor());
                sx = cols[s].first + 2 + icon->Width + 2;
            }
            cv.Text_Cut({sx, y, cols[s].first + cols[s].second - 2, y + rh}, sub.Text, sf,
                        sub_hot ? GetSysColor(COLOR_HIGHLIGHTTEXT) : Sys(sub.ForeColor),
                        ch.Alignment == 1 ? Align::Right : ch.Alignment == 2 ? Align::Centre : Align::Left);
        }
        // Drawn after the row's fill and texts, on its lowest pixel line, so that the highlight
        // doesn't hide it. Space below the last item gets no lines.
        if (lv.GridLines()) cv.HLine(static_cast<int>(in.left), static_cast<int>(in.right), y + rh - 1, 0xF0F0F0);
    }
    cv.Pop_Clip();
    // The header the add-in paints itself is painted over the plain one.
    p.Listen([&] { lv.Refresh(); });
}

void Tree(Pass& p, forms::TreeView& tv, const RECT& box) {
    Canvas& cv = p.Cv;
    // Without its border (BorderStyle 0) a tree shows no edge: its rows start at its corner.
    const int edge = tv.BorderStyle() == 0 ? 0 : 2;
    if (!edge) cv.Fill(box, Sys(tv.BackColor()));
    const RECT in = edge ? Sunken_Box(cv, box, Sys(tv.BackColor())) : box;
    p.Inner[tv.hWnd()] = edge;
    const RECT cb = p.Paint_Box(tv.hWnd());  // where the rows' coordinates start
    const Font_Spec f = Font_Of(tv.Font());
    const int ind = std::max(1, tv.Indentation());
    const bool lines = tv.LineStyle() != 0;
    cv.Push_Clip(in);
    // Draws one row when the tree's Paint calls back. `cd` is null for a row in its ordinary
    // colours; otherwise it carries the text and ground colours to use. Everything captured by
    // reference must outlive that call, which it does because Paint is run from this function.
    auto row = [&](forms::Node& n, HDC, const NMTVCUSTOMDRAW* cd) {
        RECT full{}, label{};
        tv.Item_Rect(n, false, full);
        tv.Item_Rect(n, true, label);
        // Item_Rect answers in the tree's own coordinates, so both rectangles are moved to where
        // the tree lies on the canvas.
        OffsetRect(&full, static_cast<int>(cb.left), static_cast<int>(cb.top));
        OffsetRect(&label, static_cast<int>(cb.left), static_cast<int>(cb.top));
        const int mid = static_cast<int>(full.top + full.bottom) / 2;
        // Lines at the root need a column of their own, which moves every node one step right.
        // With lines, an indentation of 16 and level 2, the step is 3, so the picture's place
        // starts 48 pixels in and the connecting line stands at 40.
        const int step = n.Level() + (lines ? 1 : 0);  // indentation steps left of the picture
        const int px = static_cast<int>(cb.left) + step * ind;
        // Dotted lines from the parent's column, and the plus or minus box of a node with children.
        if (lines || n.Level() > 0) {
            const int lx = px - ind / 2;
            for (int x = lx; x < px; x += 2) cv.Dot(x, mid, 0xA0A0A0);
            // The upright stops at mid-row for the last of its siblings, making a corner;
            // otherwise it runs on to meet the next sibling's line.
            const bool last = !n.Next();
            for (int y = static_cast<int>(full.top); y < (last ? mid : full.bottom); y += 2) cv.Dot(lx, y, 0xA0A0A0);
            for (forms::Node* a = n.Parent(); a; a = a->Parent()) {
                // An ancestor's line passes through this row just when a later sibling of that
                // ancestor lies below. Without root lines a top-level ancestor has no column to
                // draw in.
                if (!a->Next() || (!lines && !a->Parent())) continue;
                // The same column the ancestor used for its own row: level 1 with lines and an
                // indentation of 16 gives 2 * 16 - 8 = 24.
                const int ax = static_cast<int>(cb.left) + (a->Level() + (lines ? 1 : 0)) * ind - ind / 2;
                for (int y = static_cast<int>(full.top); y < full.bottom; y += 2) cv.Dot(ax, y, 0xA0A0A0);
            }
            if (n.Children() > 0) {
                const RECT pb{lx - 4, mid - 4, lx + 5, mid + 5};
                cv.Fill(pb, 0xFFFFFF);
                cv.Frame(pb, 0x808080);
                cv.HLine(lx - 2, lx + 3, mid, 0);
                // The level stroke alone is a minus, for an expanded node; this upright turns it
                // into a plus.
                if (!n.Expanded()) cv.VLine(lx, mid - 2, mid + 3, 0);
            }
        }
        const std::wstring& key = n.Selected() && !n.SelectedImage.empty() ? n.SelectedImage : n.Image;
        if (const forms::Bitmap* icon = Image_Of(tv.Image_List(), key))
            Picture(cv, px + 1, mid - icon->Height / 2, icon, tv.Image_List()->MaskColor());
        Font_Spec nf = f;
        nf.Bold = n.Bold || f.Bold;
        int w = 0, h = 0;
        cv.Measure(n.Text, nf, w, h);
        // The width is measured again in the font really used, bold included, with two pixels of
        // space on either side; of the label rectangle just the left, top and bottom are kept.
        const RECT lb{label.left, label.top, label.left + w + 4, label.bottom};
        const bool hot = n.Selected() && (!tv.HideSelection() || Has_Focus(tv));
        // Colours come in order of weight: the node's own, then those from `cd`, and the system
        // highlight for a selected node just when there is no `cd`. A custom colour therefore
        // holds on a selected row as well.
        COLORREF ink = Sys(n.ForeColor), back = Sys(n.BackColor);
        if (cd) {
            ink = cd->clrText;
            back = cd->clrTextBk;
        }
        if (hot && !cd) {
            ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
            back = GetSysColor(COLOR_HIGHLIGHT);
        }
        // A ground equal to the tree's needs no fill. A highlighted label is filled regardless,
        // even if the highlight colour is the tree's own.
        if (back != Sys(tv.BackColor()) || hot) cv.Fill(lb, back);
        cv.Text_In({lb.left + 2, lb.top, lb.right, lb.bottom}, n.Text, nf, ink, Align::Left, true);
    };
    p.Listen([&] { tv.Paint(row); });
    cv.Pop_Clip();
}

void Tool_Bar(Pass& p, forms::Toolbar& tb, const RECT& box) {
    Canvas& cv = p.Cv;
    cv.Fill(box, Sys(tb.BackColor()));
    p.Listen([&] { tb.Refresh(); });  // the bar's colour the add-in paints under each button
    // Button rectangles are relative to the inner window when the bar has one, so its client area
    // gives the offset; otherwise the bar's own box does.
    const RECT ib = tb.Inner_hWnd() ? p.Client_Box(tb.Inner_hWnd()) : box;
    for (const forms::Button& b : tb.Buttons()) {
        if (!b.Visible) continue;
        RECT r = tb.Button_Rect(b);
        OffsetRect(&r, static_cast<int>(ib.left), static_cast<int>(ib.top));
        if (b.Style == forms::tbrSeparator) {
            // A separator is a groove: a grey line with a white one at its right, two pixels short
            // of the button's top.
            const int x = static_cast<int>(r.left + r.right) / 2;
            cv.VLine(x, static_cast<int>(r.top) + 2, static_cast<int>(r.bottom) - 2, 0xA0A0A0);
            cv.VLine(x + 1, static_cast<int>(r.top) + 2, static_cast<int>(r.bottom) - 2, 0xFFFFFF);
            continue;
        }
        if (b.Value) cv.Edge(Inset(r, 1), false, false);
        // A picture takes the place of the caption, which is drawn when no picture can be found
        // for the button.
        if (const forms::Bitmap* icon = Image_Of(tb.Image_List(), b.Image))
            Picture(cv, static_cast<int>(r.left + r.right - icon->Width) / 2,
                    static_cast<int>(r.top + r.bottom - icon->Height) / 2, icon, tb.Image_List()->MaskColor());
        else if (!b.Caption.empty())
            cv.Text_In(r, b.Caption, Font_Of(tb.Font()), b.Enabled ? 0 : 0xA0A0A0, Align::Centre, true);
    }
}

void Status_Bar(Pass& p, forms::StatusBar& sb, const RECT& box) {
    Canvas& cv = p.Cv;
    cv.Fill(box, Sys(sb.BackColor()));
    const Font_Spec f = Font_Of(sb.Font());
    // In this style a single text fills the bar, and the panels are not looked at.
    if (sb.Style() == 1) {
        cv.Text_In(Inset(box, 2), sb.SimpleText(), f, 0, Align::Left, true);
        return;
    }
    for (const forms::Panel& pn : sb.Panels()) {
        if (!pn.Visible()) continue;
        const int x = static_cast<int>(box.left) + forms::To_Px(pn.Left());
        // Each panel ends two pixels short of its width, which leaves a gap before the next.
        const RECT r{x, box.top + 2, x + forms::To_Px(pn.Width()) - 2, box.bottom};
        if (pn.Bevel == 1) cv.Edge(r, false, false);
        else if (pn.Bevel == 2) cv.Edge(r, true, false);
        int tx = static_cast<int>(r.left) + 2;
        if (pn.Pic && !pn.Pic->Empty()) {
            Picture(cv, tx, static_cast<int>(r.top + r.bottom - pn.Pic->Height) / 2, pn.Pic.get());
            tx += pn.Pic->Width + 2;
        }
        // Here 1 means centre and 2 means right, the reverse of labels and list columns, so the
        // mapping can't be shared with them.
        cv.Text_In({tx, r.top + 1, r.right - 2, r.bottom - 1}, pn.Text(), f, Sys(sb.ForeColor()),
                   pn.Alignment == 1 ? Align::Centre : pn.Alignment == 2 ? Align::Right : Align::Left, true);
    }
}

void Tabs(Pass& p, forms::TabStrip& ts, const RECT& box) {
    Canvas& cv = p.Cv;
    cv.Fill(box, Sys(ts.BackColor()));
    const Font_Spec f = Font_Of(ts.Font());
    const int th = forms::Text_Height_Px(ts.Font()) + 6;
    const RECT body{box.left, box.top + th, box.right, box.bottom};
    // The body's edge comes before the tabs because the selected tab has to paint over part of it.
    cv.Edge(body, true, false);
    int x = static_cast<int>(box.left) + 2;
    long k = 0;
    for (const forms::Tab_Page& t : ts.Tabs()) {
        int w = 0, h = 0;
        const std::wstring cap = No_Amp(t.Caption);
        cv.Measure(cap, f, w, h);
        // A MultiPage counts its Value from 0 and a TabStrip from 1: with Value 1 the former has
        // its second page in front, the latter its first.
        const bool on = ts.Kind_Of() == forms::Kind::MultiPage ? ts.Value() == k : ts.Value() == k + 1;
        // The selected tab rises two pixels above the others and reaches one pixel into the body,
        // wiping the edge beneath it so that tab and page look joined.
        const RECT tab{x, box.top + (on ? 0 : 2), x + w + 12, body.top + (on ? 1 : 0)};
        cv.Fill(tab, on ? Sys(ts.BackColor()) : 0xE8E8E8);
        cv.HLine(static_cast<int>(tab.left), static_cast<int>(tab.right), static_cast<int>(tab.top), 0xFFFFFF);
        cv.VLine(static_cast<int>(tab.left), static_cast<int>(tab.top), static_cast<int>(tab.bottom), 0xFFFFFF);
        cv.VLine(static_cast<int>(tab.right) - 1, static_cast<int>(tab.top), static_cast<int>(tab.bottom), 0x696969);
        cv.Text_In({tab.left + 6, tab.top, tab.right, tab.bottom}, cap, f, Sys(ts.ForeColor()), Align::Left, true);
        // The 12 is the padding in the tab's width, 6 pixels on either side of the caption; it
        // must match the rectangle above or tabs would overlap or part.
        x += w + 12;
        ++k;
    }
}

void Range(Pass& p, forms::Range_Control& r, const RECT& box) {
    Canvas& cv = p.Cv;
    const bool vertical = r.Orientation() == 1;
    if (r.Kind_Of() == forms::Kind::UpDown) {
        const RECT a = vertical ? RECT{box.left, box.top, box.right, (box.top + box.bottom) / 2}
                                : RECT{box.left, box.top, (box.left + box.right) / 2, box.bottom};
        // The second half starts where the first ends, so an odd pixel goes to it: a height of 21
        // from 0 splits into 10 and 11.
        const RECT b = vertical ? RECT{box.left, a.bottom, box.right, box.bottom} : RECT{a.right, box.top, box.right, box.bottom};
        for (const RECT& x : {a, b}) {
            cv.Fill(x, Face());
            cv.Edge(x, true, false);
        }
        Arrow(cv, a, false);
        Arrow(cv, b, true);
        return;
    }
    if (r.Kind_Of() == forms::Kind::Slider) {
        cv.Fill(box, Sys(r.BackColor()));
        const int mid = static_cast<int>(box.top + box.bottom) / 2;
        cv.Edge({box.left + 8, mid - 2, box.right - 8, mid + 2}, false, false);
        // Equal limits would give a zero divisor below.
        const long span = std::max(1L, r.Max() - r.Min());
        // The channel is 8 pixels short at both ends, and the thumb's centre travels along it. In
        // a box 116 pixels wide with limits 0 and 200, value 30 lies 100 * 30 / 200 = 15 pixels
        // along, 23 from the left.
        const int x = static_cast<int>(box.left) + 8 +
                      static_cast<int>((box.right - box.left - 16) * (r.Value() - r.Min()) / span);
        const RECT t{x - 5, mid - 9, x + 6, mid + 9};
        cv.Fill(t, Face());
        cv.Edge(t, true, false);
        return;
    }
    // Scroll_Bar expects positions from 0, so the minimum is taken off both value and limit. The
    // large change serves as the page and sets the thumb's size; it is kept at 1 or more.
    Scroll_Bar(cv, box, r.Value() - r.Min(), r.Max() - r.Min(), std::max(1L, r.LargeChange()), vertical);
}

void Rich(Pass& p, forms::RichTextBox& rt, const RECT& box) {
    Canvas& cv = p.Cv;
    const RECT in = Sunken_Box(cv, box, Sys(rt.BackColor()));
    const forms::Rich_Doc& d = rt.Doc();
    Font_Spec base = Font_Of(rt.Font());
    // A size given by the document goes before the control's font; without one the control's
    // stays.
    if (d.Font_Size > 0) base.Px = Em_Px(d.Font_Size);
    // The text within the box's formatting rectangle.
    const RECT fr = rt.Format_Rect();
    const RECT text{in.left + fr.left, in.top + fr.top, in.left + fr.right, in.top + fr.bottom};
    cv.Push_Clip(text);
    // Starts above the visible area by the amount scrolled; the loop then ends at the first
    // paragraph below it.
    int y = static_cast<int>(text.top) + 1 - rt.Scroll_Y();
    for (size_t pi = 0; pi < d.Paras.size() && y < text.bottom; ++pi) {
        // One paragraph makes one line here: its text is not wrapped, and y moves on by this
        // height once.
        const int lh = rt.Line_Height_Px(static_cast<long>(pi));
        const long from = d.Paras[pi].Start;
        // A paragraph ends two characters before the next one starts, leaving out the pair that
        // separates them: if the next starts at 12, this one's text stops before index 10. The
        // last runs to the end of the text.
        const long to = pi + 1 < d.Paras.size() ? d.Paras[pi + 1].Start - 2 : static_cast<long>(d.Text.size());
        // A paragraph wholly above the visible area is not drawn, but its height still counts
        // towards y.
        if (y + lh > text.top) {
            int x = static_cast<int>(text.left) + 2 - rt.Scroll_X();
            long i = from;
            while (i < to) {
                // The character alone isn't enough: a picture must also be held for this very
                // index, or it is drawn as text.
                if (d.Text[static_cast<size_t>(i)] == forms::Picture_Char && d.Pictures.count(i)) {
                    const forms::Bitmap& b = d.Pictures.at(i);
                    Picture(cv, x, y + (lh - b.Height) / 2, &b);
                    x += b.Width;
                    ++i;
                    continue;
                }
                const forms::Char_Fmt fmt = d.Fmt[static_cast<size_t>(i)];
                // Gathers the longest run with one format, stopping before a picture. The
                // character at i passes the test, since the picture case was dealt with above, so
                // j moves at least one on and the outer loop can't stall.
                long j = i;
                while (j < to && d.Fmt[static_cast<size_t>(j)] == fmt &&
                       !(d.Text[static_cast<size_t>(j)] == forms::Picture_Char && d.Pictures.count(j)))
                    ++j;
                Font_Spec f = base;
                f.Bold = fmt.Bold;
                f.Italic = fmt.Italic;
                f.Underline = fmt.Underline;
                f.Strike = fmt.Strike;
                // Text stands at the bottom of the line, three pixels up, so that it lines up
                // beside a tall picture: with a 12-pixel em in a line of 32, its top is 17 below
                // the line's. The width returned places the next run.
                x += cv.Text(x, y + lh - base.Px - 3, d.Text.substr(static_cast<size_t>(i), static_cast<size_t>(j - i)), f,
                             Sys(fmt.Color_));
                i = j;
            }
        }
        y += lh;
    }
    cv.Pop_Clip();
}

void Picture_Box(Pass& p, forms::PictureBox& pb, const RECT& box) {
    const forms::Bitmap b = pb.Surface();
    // The ground is filled first because the surface may be smaller than the box.
    p.Cv.Fill(box, Sys(pb.BackColor()));
    Picture(p.Cv, static_cast<int>(box.left), static_cast<int>(box.top), &b);
}

}  // namespace

// A set top bit means a system colour whose index is the low byte: 0x8000000F gives index 15,
// COLOR_BTNFACE. Otherwise the low 24 bits are the colour itself.
COLORREF Sys(forms::Color c) { return c & 0x80000000u ? GetSysColor(static_cast<int>(c & 0xFF)) : c & 0xFFFFFF; }

Font_Spec Font_Of(const forms::Std_Font& f) {
    Font_Spec s;
    s.Face = f.Name;
    // Controls give their size in points and the canvas wants the em in pixels: 9 points at 96
    // dots per inch make 12.
    s.Px = Em_Px(f.Size);
    s.Bold = f.Bold;
    s.Italic = f.Italic;
    s.Underline = f.Underline;
    s.Strike = f.Strikethrough;
    return s;
}

// The casts below are unchecked, so Kind_Of must agree with the object's real class; a new kind
// needs both a case here and the matching cast. Early returns in the drawing functions come back
// here, so the clip pushed first is popped whatever they do.
void Draw_Control(Pass& p, forms::Control& c, const RECT& box) {
    using forms::Kind;
    p.Cv.Push_Clip(box);
    switch (c.Kind_Of()) {
        case Kind::Form: p.Cv.Fill(box, Sys(c.BackColor())); break;
        case Kind::CommandButton: Button(p, static_cast<forms::CommandButton&>(c), box); break;
        case Kind::Label: Label(p, static_cast<forms::Label&>(c), box); break;
        case Kind::TextBox: Edit_Box(p, static_cast<forms::TextBox&>(c), box); break;
        case Kind::CheckBox: {
            auto& k = static_cast<forms::CheckBox&>(c);
            Check(p, c, k.Caption(), k.Value(), false, box);
            break;
        }
        case Kind::OptionButton: {
            auto& o = static_cast<forms::OptionButton&>(c);
            Check(p, c, o.Caption(), o.Value() ? 1 : 0, true, box);
            break;
        }
        case Kind::Frame: Frame_Box(p, static_cast<forms::Frame&>(c), box); break;
        case Kind::ComboBox: Combo(p, static_cast<forms::ComboBox&>(c), box); break;
        case Kind::ListBox: List(p, static_cast<forms::ListBox&>(c), box); break;
        case Kind::ListView: List_View(p, static_cast<forms::ListView&>(c), box); break;
        case Kind::TreeView: Tree(p, static_cast<forms::TreeView&>(c), box); break;
        case Kind::Toolbar: Tool_Bar(p, static_cast<forms::Toolbar&>(c), box); break;
        case Kind::StatusBar: Status_Bar(p, static_cast<forms::StatusBar&>(c), box); break;
        case Kind::TabStrip:
        case Kind::MultiPage: Tabs(p, static_cast<forms::TabStrip&>(c), box); break;
        case Kind::Slider:
        case Kind::UpDown:
        case Kind::FlatScrollBar: Range(p, static_cast<forms::Range_Control&>(c), box); break;
        case Kind::RichTextBox: Rich(p, static_cast<forms::RichTextBox&>(c), box); break;
        case Kind::PictureBox: Picture_Box(p, static_cast<forms::PictureBox&>(c), box); break;
        case Kind::Image: {
            const auto& im = static_cast<forms::Image&>(c);
            // The picture may be null, which Picture passes over; the image has no ground of its
            // own to fill.
            Picture(p.Cv, static_cast<int>(box.left), static_cast<int>(box.top), im.Picture_().get());
            break;
        }
        case Kind::Shape: {
            const auto& s = static_cast<forms::Shape&>(c);
            // Any FillStyle but 0 leaves the inside as it was, with just the border drawn.
            if (s.FillStyle == 0) p.Cv.Fill(box, Sys(s.FillColor));
            p.Cv.Frame(box, Sys(s.BorderColor));
            break;
        }
        default: break;  // timers, menus, image lists and lines show nothing of their own
    }
    p.Cv.Pop_Clip();
    // Contained controls come after their container so that they lie on top of it. The form passes
    // null, which is what Container gives for a control placed straight on it.
    Draw_Windowless(p, c.Parent(), c.Kind_Of() == forms::Kind::Form ? nullptr : &c, box);
}

// Draws the visible windowless controls held directly by `container`; those deeper down are
// reached when Draw_Control comes back here for their own container. `client` is both the origin
// of their positions and the limit of what shows.
void Draw_Windowless(Pass& p, forms::Form& f, const forms::Control* container, const RECT& client) {
    std::vector<forms::Control*> kids;
    for (auto& k : f.All_Controls())
        if (k->Container() == container && !k->Windowed() && k->Visible() && k->Kind_Of() != forms::Kind::Menu)
            kids.push_back(k.get());
    // Higher Z_Pos is drawn first, so the lowest ends up in front: positions 3, 1 and 2 are drawn
    // as 3, 2, 1. Being stable, the sort leaves equal positions in the form's own order.
    std::stable_sort(kids.begin(), kids.end(), [](auto* a, auto* b) { return a->Z_Pos() > b->Z_Pos(); });
    p.Cv.Push_Clip(client);
    for (forms::Control* k : kids) {
        const int x = static_cast<int>(client.left) + forms::To_Px(k->Left()),
                  y = static_cast<int>(client.top) + forms::To_Px(k->Top());
        Draw_Control(p, *k, {x, y, x + forms::To_Px(k->Width()), y + forms::To_Px(k->Height())});
    }
    p.Cv.Pop_Clip();
}

}  // namespace draw
