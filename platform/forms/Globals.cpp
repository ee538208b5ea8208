#include "platform/forms/Globals.h"

#include <map>

#include "platform/forms/Form.h"
#include "platform/forms/Win_Link.h"
#include "runtime/Vb_State.h"

namespace forms {

// ---- module state -------------------------------------------------------------------------------

int Glb_MousePointer = 0;
std::map<long, Picture> Glb_Resources;  // registered by the add-in when it loads
// The clipboard's formats while the platform keeps none of its own.
std::wstring Glb_Clip_Text;
std::wstring Glb_Clip_Rtf;
Picture Glb_Clip_Pic;
bool Glb_Has_Text = false;
bool Glb_Has_Rtf = false;
int Glb_Clip_Fail = 0;

void Rst_Globals_State() {
    Glb_MousePointer = 0;
    Glb_Clip_Text.clear();
    Glb_Clip_Rtf.clear();
    Glb_Clip_Pic.reset();
    Glb_Has_Text = false;
    Glb_Has_Rtf = false;
    Glb_Clip_Fail = 0;
}
static vb::State_Reset Glb_Reset_Reg(L"forms.globals", &Rst_Globals_State);

// ---- Screen -------------------------------------------------------------------------------------

namespace Screen {
int MousePointer() { return Glb_MousePointer; }
void MousePointer(int v) {
    if (v < 0 || (v > 15 && v != 99)) vb::Raise(vbErrBadPropValue, L"Invalid property value");
    Glb_MousePointer = v;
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

// ---- Clipboard ----------------------------------------------------------------------------------

namespace Clipboard {
namespace {
void Open() {
    if (Glb_Clip_Fail != 0) {
        if (Glb_Clip_Fail > 0) --Glb_Clip_Fail;
        vb::Raise(521, L"Can't open Clipboard");
    }
}
}  // namespace

void Clear() {
    Open();
    Glb_Clip_Text.clear();
    Glb_Clip_Rtf.clear();
    Glb_Clip_Pic.reset();
    Glb_Has_Text = Glb_Has_Rtf = false;
}

void SetText(std::wstring_view text, int format) {
    Open();
    if (format == vbCFRTF) {
        Glb_Clip_Rtf = std::wstring(text);
        Glb_Has_Rtf = true;
    } else if (format == vbCFText) {
        Glb_Clip_Text = std::wstring(text);
        Glb_Has_Text = true;
    } else {
        vb::Raise(461, L"Specified format doesn't match format of data");
    }
}

std::wstring GetText(int format) {
    Open();
    if (format == vbCFRTF) return Glb_Has_Rtf ? Glb_Clip_Rtf : L"";
    return Glb_Has_Text ? Glb_Clip_Text : L"";
}

void SetData(const Picture& pic) {
    Open();
    if (!pic || pic->Empty()) vb::Raise(vb::vbErrInvalidCall);
    Glb_Clip_Pic = pic;
}

Picture GetData() {
    Open();
    return Glb_Clip_Pic;
}

bool GetFormat(int format) {
    if (format == vbCFText) return Glb_Has_Text;
    if (format == vbCFRTF) return Glb_Has_Rtf;
    if (format == vbCFBitmap) return Glb_Clip_Pic != nullptr;
    return false;
}

void Fail_Next(int count) { Glb_Clip_Fail = count; }
}  // namespace Clipboard

// ---- Resources ----------------------------------------------------------------------------------

Picture Make_Picture(Bitmap bmp) { return std::make_shared<const Bitmap>(std::move(bmp)); }

void Register_Res_Picture(long id, Bitmap bmp) { Glb_Resources[id] = Make_Picture(std::move(bmp)); }

Picture LoadResPicture(long id, int type) {
    if (type != vbResBitmap) vb::Raise(vb::vbErrInvalidCall);
    auto it = Glb_Resources.find(id);
    if (it == Glb_Resources.end()) vb::Raise(vbErrResNotFound, L"Resource with identifier '" + std::to_wstring(id) + L"' not found");
    return it->second;
}

}  // namespace forms
