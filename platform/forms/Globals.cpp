#include "platform/forms/Globals.h"

#include "platform/forms/Form.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Gdi.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_State.h"

namespace forms {

// ---- module state -------------------------------------------------------------------------------

struct Globals_State {
    int mouse_pointer = 0;
};
Globals_State Glb_State;
int& Glb_MousePointer = Glb_State.mouse_pointer;

void Rst_Globals_State() { Glb_State = Globals_State{}; }
static vb::State_Reset Glb_Reset_Reg(L"forms.globals", &Rst_Globals_State);

// ---- Screen -------------------------------------------------------------------------------------

namespace Screen {
int MousePointer() { return Glb_MousePointer; }
void MousePointer(int v) {
    if (v < 0 || (v > 15 && v != 99)) vb::Raise(vbErrBadPropValue, L"Invalid property value");
    Glb_MousePointer = v;
    // The screen's pointer is the platform's cursor: the hourglass, sizing arrows and the arrow.
    long id = v == 11 ? win32::IDC_WAIT : v == 7 ? win32::IDC_SIZENS : v == 9 ? win32::IDC_SIZEWE
            : v == 3 ? win32::IDC_IBEAM : v == 12 ? win32::IDC_NO : v == 13 ? win32::IDC_APPSTARTING
            : v == 2 ? win32::IDC_CROSS : v == 5 ? win32::IDC_SIZEALL : win32::IDC_ARROW;
    if (v != 99) win32::SetCursor(win32::LoadCursorA(0, id));
}
float TwipsPerPixelX() { return Twips_Per_Pixel; }
float TwipsPerPixelY() { return Twips_Per_Pixel; }
float Width() { return To_Twips(win32::GetSystemMetrics(win32::SM_CXSCREEN)); }
float Height() { return To_Twips(win32::GetSystemMetrics(win32::SM_CYSCREEN)); }
Form* ActiveForm() { return Active_Form(); }
Control* ActiveControl() {
    Form* f = Active_Form();
    return f ? f->ActiveControl() : nullptr;
}
}  // namespace Screen

// ---- Pictures -----------------------------------------------------------------------------------

Picture Make_Picture(Bitmap bmp) { return std::make_shared<const Bitmap>(std::move(bmp)); }

long To_Hbitmap(const Bitmap& b) { return win32::CreateBitmap(b.Width, b.Height, 1, 32, b.Pixels.data()); }

Picture From_Hbitmap(long hbitmap) {
    win32::BITMAP info;
    if (!hbitmap || !win32::GetObjectA(hbitmap, sizeof info, &info)) return nullptr;
    Bitmap b(static_cast<int>(info.bmWidth), static_cast<int>(info.bmHeight));
    // The bitmap's pixels in one read, row by row as GetPixel would give them.
    std::vector<win32::COLORREF> px = win32::sim::Bitmap_Pixels(hbitmap);
    if (px.size() == b.Pixels.size()) b.Pixels = std::move(px);
    return Make_Picture(std::move(b));
}

void Clipboard_SetData(const Picture& pic) {
    if (!pic || pic->Empty()) vb::Raise(vb::vbErrInvalidCall);
    long h = To_Hbitmap(*pic);
    try {
        win32::Clipboard::SetData(h);
    } catch (...) {
        win32::DeleteObject(h);
        throw;
    }
    win32::DeleteObject(h);
}

Picture Clipboard_GetData() {
    long h = win32::Clipboard::GetData();
    Picture p = From_Hbitmap(h);
    if (h) win32::DeleteObject(h);
    return p;
}

// ---- Resources ----------------------------------------------------------------------------------

void Register_Res_Picture(long id, const Bitmap& bmp) {
    win32::sim::Add_Resource_Bitmap(id, bmp.Width, bmp.Height, bmp.Pixels);
}

Picture LoadResPicture(long id, int type) {
    if (type != vbResBitmap) vb::Raise(vb::vbErrInvalidCall);
    long h = win32::LoadBitmapA(0, id);
    if (!h) vb::Raise(vbErrResNotFound, L"Resource with identifier '" + std::to_wstring(id) + L"' not found");
    Picture p = From_Hbitmap(h);
    win32::DeleteObject(h);
    return p;
}

}  // namespace forms
