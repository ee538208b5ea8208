// Inside the renderer: a picture being drawn (cairo), with a stack of clip rectangles, plain shapes in
// whole pixels, pictures copied pixel for pixel, and text laid out by pango in the renderer's font.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/Draw.h"
#include "platform/win32/Win_Gdi.h"

namespace draw {

using win32::COLORREF;
using win32::RECT;

struct Font_Spec {
    std::wstring Face = L"MS UI Gothic";
    int Px = 12;  // the em in pixels
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
};

// The em in pixels of a size in points at 96 dots per inch, as the forms stand-in measures it.
int Em_Px(double points);
// The family the renderer draws a face with (one table for every face).
const char* Family_Of(const std::wstring& face);

enum class Align { Left, Centre, Right };

class Canvas {
public:
    Canvas(int width, int height, COLORREF fill);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Drawing goes inside the intersection of the rectangles pushed.
    void Push_Clip(const RECT& rc);
    void Pop_Clip();
    const RECT& Clip() const { return clips_.back(); }

    void Fill(const RECT& rc, COLORREF c);
    void Frame(const RECT& rc, COLORREF c);  // one pixel inside the rectangle
    void HLine(int x0, int x1, int y, COLORREF c);  // x0 up to x1, not including it
    void VLine(int x, int y0, int y1, COLORREF c);
    void Dot(int x, int y, COLORREF c);
    // A filled circle whose box is the rectangle (a whole number of pixels each way).
    void Disc(const RECT& box, COLORREF c);
    // A 3-D edge: raised (light top left) or sunken (dark top left); two pixels deep when `deep`.
    void Edge(const RECT& rc, bool raised, bool deep);
    // Pixels row by row; `key` (when not CLR_INVALID) is left transparent.
    void Blit(int x, int y, int w, int h, const COLORREF* px, COLORREF key = win32::CLR_INVALID);

    // Text whose top-left is (x, y) on one line; returns its width in pixels.
    int Text(int x, int y, std::wstring_view s, const Font_Spec& f, COLORREF c);
    // Text in a box: aligned, centred on the height when `vcentre`, broken into lines at the box's
    // width when `wrap`; clipped to the box. Returns the height it takes.
    int Text_In(const RECT& box, std::wstring_view s, const Font_Spec& f, COLORREF c, Align a = Align::Left,
                bool vcentre = false, bool wrap = false);
    // One line in a box as a list view draws a cell: a text the box cuts ends with "…" where it still
    // fits (the text recorded is the one drawn). Returns the height it takes.
    int Text_Cut(const RECT& box, std::wstring_view s, const Font_Spec& f, COLORREF c, Align a = Align::Left);
    // Text_In as the platform draws a disabled control's caption: etched, the grey text over its
    // white relief one pixel down and right (which is no text of its own).
    int Text_In_Etched(const RECT& box, std::wstring_view s, const Font_Spec& f, Align a = Align::Left,
                       bool vcentre = false, bool wrap = false);
    // The width and height one line of text takes.
    void Measure(std::wstring_view s, const Font_Spec& f, int& w, int& h);

    Shot Take();
    // Takes the texts of another picture drawn at (dx, dy) of this one, clipped to this one's clip.
    void Add_Texts(const std::vector<Text_Box>& texts, int dx, int dy);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int width_, height_;
    std::vector<RECT> clips_;
    std::vector<Text_Box> texts_;
};

}  // namespace draw
