// Inside the renderer: the pass that walks the windows (Draw_Window.cpp) and the drawing of the
// forms' controls (Draw_Controls.cpp).
#pragma once
#include <map>

#include "platform/draw/Draw_Canvas.h"
#include "platform/forms/Control.h"
#include "platform/win32/Win_Gdi.h"

namespace draw {

// One drawing pass: the canvas, where the screen's (0, 0) lies on it, and the listener that paints
// what the add-in draws on a window's surface into the canvas.
struct Pass : win32::sim::Paint_Listener {
    Canvas& Cv;
    int Org_X = 0, Org_Y = 0;  // the canvas's top-left in screen pixels
    Pass(Canvas& cv, int x, int y) : Cv(cv), Org_X(x), Org_Y(y) {}
    // A window's client area on the canvas.
    RECT Client_Box(long hwnd) const;
    RECT Window_Box(long hwnd) const;
    // Where a window's painting has its (0, 0): the client area, inside the border a list or tree
    // draws in it (the platform's controls keep that border out of their client area).
    std::map<long, int> Inner;
    RECT Paint_Box(long hwnd) const;
    void Painted(win32::HWND wnd, const RECT& rc) override;
    void Text(win32::HWND wnd, const RECT& box, const std::wstring& text, const win32::LOGFONTA& font, COLORREF color,
              COLORREF back, win32::UINT format) override;
    // Runs `paint` with the listener on, so that what it draws lands on the canvas.
    // The listener before is back afterwards, also when the painting raises an error.
    template <class F>
    void Listen(F&& paint) {
        struct Back {
            win32::sim::Paint_Listener* was;
            ~Back() { win32::sim::Set_Paint_Listener(was); }
        } back{win32::sim::Set_Paint_Listener(this)};
        paint();
    }
};

// A colour of the forms (system colours through GetSysColor).
COLORREF Sys(forms::Color c);
Font_Spec Font_Of(const forms::Std_Font& f);
// Draws a control in its box on the canvas (the window's client area for a windowed one); then the
// windowless controls it contains.
void Draw_Control(Pass& p, forms::Control& c, const RECT& box);
// The windowless controls whose container is `container` (nullptr: the form), back to front, in the
// container's client box.
void Draw_Windowless(Pass& p, forms::Form& f, const forms::Control* container, const RECT& client);

}  // namespace draw
