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

// The clipboard object: plain text, rich text and pictures. A clipboard that cannot be opened
// raises 521 ("Can't open Clipboard").
enum { vbCFText = 1, vbCFBitmap = 2, vbCFRTF = -16639 };
namespace Clipboard {
void Clear();
void SetText(std::wstring_view text, int format = vbCFText);
std::wstring GetText(int format = vbCFText);
void SetData(const Picture& pic);
Picture GetData();
bool GetFormat(int format);
// Stand-in control: the next `count` opens fail with 521 (-1: every one until set to 0).
void Fail_Next(int count);
}  // namespace Clipboard

// Bitmap resources of the add-in by number (the add-in registers them when it loads).
enum { vbResBitmap = 0 };
void Register_Res_Picture(long id, Bitmap bmp);
// Raises 326 when no resource has the number.
Picture LoadResPicture(long id, int type = vbResBitmap);
Picture Make_Picture(Bitmap bmp);

}  // namespace forms
