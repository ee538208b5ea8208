// Picture boxes with their drawing surface, and images.
#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/Picture.h"
#include "platform/win32/Win_Types.h"

namespace forms {

// A picture box draws on its window's client surface (the platform's device context), so what
// the program reads back with GetPixel on hDC is what these methods drew.
class PictureBox : public Control {
public:
    PictureBox(Form& f, std::wstring name, int index);
    ~PictureBox() override;
    float ScaleWidth() const override;
    float ScaleHeight() const override;
    void BackColor(Color c) override;
    using Control::BackColor;
    // Growing, the box paints what it newly shows in its back colour, as the background erase does.
    void Move(float left, float top = NAN, float width = NAN, float height = NAN) override;

    const Picture& Picture_() const { return picture_; }
    // Shows a picture at the top left (and fits the box to it when AutoSize is on).
    void Set_Picture(Picture p);
    bool AutoSize() const { return auto_size_; }
    void AutoSize(bool v);
    bool AutoRedraw() const { return auto_redraw_; }
    void AutoRedraw(bool v) { auto_redraw_ = v; }
    int ScaleMode() const { return scale_mode_; }  // 1 twips, 3 pixels
    void ScaleMode(int v) { scale_mode_ = v; }

    // The device context of the client area (0 while the form is not loaded).
    long hDC();
    // The drawing as it is now, in pixels.
    Bitmap Surface();
    void Cls();
    // Coordinates in the box's scale (twips or pixels, by ScaleMode).
    void PSet(float x, float y, Color c);
    Color Point(float x, float y);  // -1 outside
    void Line(float x1, float y1, float x2, float y2, Color c, bool box = false, bool fill = false);
    void PaintPicture(const Picture& p, float x, float y, float w = NAN, float h = NAN);
    void Created() override { Cls(); }
    void Window_Gone() override;

private:
    int Px(float v) const;
    Picture picture_;
    long dc_ = 0;
    bool auto_size_ = false;
    bool auto_redraw_ = false;
    int scale_mode_ = 1;
};

class Image : public Control {
public:
    Image(Form& f, std::wstring name, int index);
    const Picture& Picture_() const { return picture_; }
    void Set_Picture(Picture p);
    bool Stretch() const { return stretch_; }
    void Stretch(bool v) { stretch_ = v; }

private:
    Picture picture_;
    bool stretch_ = false;
};

}  // namespace forms
