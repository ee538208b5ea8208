// The runtime's global objects around forms: Screen, Clipboard and the add-in's bitmap resources.
#pragma once
#include <string>
#include <string_view>

#include "platform/forms/Controls.h"

namespace forms {

class Form;

namespace Screen {
int MousePointer();
void MousePointer(int v);  // 0 default, 11 hourglass ...
float TwipsPerPixelX();
float TwipsPerPixelY();
float Width();   // twips
float Height();
Form* ActiveForm();
Control* ActiveControl();
}  // namespace Screen

// The clipboard object is the platform's (win32::Clipboard, error 521 when it cannot be opened);
// these two carry pictures to and from it.
void Clipboard_SetData(const Picture& pic);
Picture Clipboard_GetData();  // nullptr when the clipboard holds no bitmap

// Bitmap resources of the add-in by number: the platform's resource bitmaps (LoadBitmapA).
enum { vbResBitmap = 0 };
void Register_Res_Picture(long id, const Bitmap& bmp);
// Raises 326 when no resource has the number.
Picture LoadResPicture(long id, int type = vbResBitmap);
Picture Make_Picture(Bitmap bmp);
// Pictures and the platform's bitmaps; the caller deletes the bitmap it gets.
long To_Hbitmap(const Bitmap& b);
Picture From_Hbitmap(long hbitmap);

}  // namespace forms
