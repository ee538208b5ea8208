// The desktop drawn as a person sees it: a window of the stand-in desktop with its child windows, the
// forms' controls and the editor's code windows, drawn into a picture from what the stand-ins hold
// (positions, captions, fonts, colours, styles, state, focus and selection).
//
// Each kind is drawn plainly, as its platform counterpart looks without a theme. Custom drawing the
// add-in does through the drawing functions (owner-drawn rows, recoloured faces) is painted into the
// same picture: the renderer listens to what is painted on a window's surface while the window paints.
//
// Text: every face maps to one Japanese font through one table (Draw_Font.cpp) whose advances are
// those of the stand-in's fixed metric (a half-width character half an em, any other one em), so
// what is measured is what is drawn. The picture of one window is the same, byte for byte, on every
// run: the font configuration is the renderer's own, and the PNG carries no time.
#pragma once
#include <string>
#include <vector>

#include "platform/win32/Win_Types.h"

namespace draw {

// Where a text was drawn: the box its characters cover and the box it had (the control's or the
// clip's); a text that overflows its box was cut off.
struct Text_Box {
    std::wstring Text;
    win32::RECT Ink{};   // left/top where drawn, the width and height the text takes
    win32::RECT Room{};  // what it was clipped to
    bool Cut() const { return Ink.right > Room.right || Ink.bottom > Room.bottom || Ink.left < Room.left; }
};

struct Shot {
    int Width = 0;
    int Height = 0;
    std::vector<win32::COLORREF> Px;  // row by row from the top, 0x00BBGGRR
    std::vector<Text_Box> Texts;      // in the order drawn
    win32::COLORREF At(int x, int y) const;  // CLR_INVALID outside
    // The texts drawn whose text contains `part`.
    std::vector<Text_Box> Find(const std::wstring& part) const;
};

// The window with its frame and children, in a picture of its window rectangle; a window that is
// not visible is drawn all the same (the picture of a window is asked for on purpose).
Shot Draw_Window(long hwnd);
// The whole screen: the desktop's colour and the visible top-level windows, bottom first.
Shot Draw_Screen();
// Writes a PNG file (no time stamp); false when it cannot be written.
bool Write_Png(const Shot& s, const std::string& path);
// Reads a PNG file back (its pixels; no texts); an empty shot when it cannot be read.
Shot Read_Png(const std::string& path);

}  // namespace draw
