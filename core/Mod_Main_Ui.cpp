// Core state of the add-in's windows, and the add-in's bitmap resources.
#include "core/Mod_Main_Ui.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/forms/Globals.h"
#include "platform/forms/Object.h"
#include "platform/win32/Win_Gdi.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_State.h"

namespace Mod_Main {

Ui_Sta Ui;

namespace {

vb::State_Reset reg_ui(L"Mod_Main_Ui", [] { Ui = Ui_Sta{}; });

forms::Color Mix(forms::Color a, forms::Color b, double t) {
    auto ch = [&](int shift) {
        const double x = static_cast<double>((a >> shift) & 255), y = static_cast<double>((b >> shift) & 255);
        return static_cast<forms::Color>(std::lround(x + (y - x) * t)) << shift;
    };
    return ch(0) | ch(8) | ch(16);
}

// A button face: one vertical profile over 118 columns. Rows 0 and 25 white, rows 1 to 4 fall from
// white to the colour of row 5, rows 5 to 20 run from `top` to `bottom`, rows 21 to 24 rise to white.
forms::Bitmap Bld_Face(forms::Color top, forms::Color bottom) {
    const forms::Color white = forms::RGB(255, 255, 255);
    forms::Bitmap b(118, 26, white);
    for (int y = 1; y < 25; ++y) {
        forms::Color c;
        if (y <= 4) c = Mix(white, top, y / 5.0);
        else if (y <= 20) c = Mix(top, bottom, (y - 5) / 15.0);
        else c = Mix(bottom, white, (y - 20) / 5.0);
        for (int x = 0; x < 118; ++x) b.Set(x, y, c);
    }
    return b;
}

// A message-box picture: a disc of the kind's colour with a white mark, on white.
forms::Bitmap Bld_Icon(forms::Color disc) {
    forms::Bitmap b(48, 48, forms::RGB(255, 255, 255));
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const double dx = x - 23.5, dy = y - 23.5;
            if (dx * dx + dy * dy <= 22.0 * 22.0) b.Set(x, y, disc);
        }
    for (int y = 12; y < 36; ++y)
        if (y < 29 || y > 31)
            for (int x = 22; x < 26; ++x) b.Set(x, y, forms::RGB(255, 255, 255));
    return b;
}

// The tool windows' banner: a short grey slanted line of "text" on white.
forms::Bitmap Bld_Banner() {
    forms::Bitmap b(216, 21, forms::RGB(255, 255, 255));
    for (int y = 6; y < 15; ++y)
        for (int x = 40; x < 200; ++x)
            if ((x + (15 - y) / 3) % 7 < 4) b.Set(x, y, forms::RGB(128, 128, 128));
    return b;
}

// A command-bar face, 16 by 16 on pure yellow (drawn in the button-face colour): a dark frame with the
// face number's low eight bits as a two-row pattern inside, so that faces of different numbers differ.
forms::Bitmap Bld_Bar_Face(long id) {
    forms::Bitmap b(16, 16, forms::RGB(255, 255, 0));
    const forms::Color ink = forms::RGB(0, 0, 128);
    for (int i = 2; i < 14; ++i) {
        b.Set(i, 2, ink);
        b.Set(i, 13, ink);
        b.Set(2, i, ink);
        b.Set(13, i, ink);
    }
    for (int bit = 0; bit < 8; ++bit)
        if (id >> bit & 1)
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 2; ++x) b.Set(4 + (bit % 4) * 2 + x, 5 + (bit / 4) * 4 + y, ink);
    return b;
}

forms::Bitmap Bld_Res(long id) {
    if (id >= 100 && id <= 999 && (id < 701 || id > 704)) return Bld_Bar_Face(id);
    switch (id) {
        case 7: return Bld_Banner();
        case 11: return Bld_Icon(forms::RGB(220, 40, 40));
        case 12: return Bld_Icon(forms::RGB(40, 90, 220));
        case 13: return Bld_Icon(forms::RGB(240, 190, 0));
        case 14: return Bld_Icon(forms::RGB(30, 130, 230));
        case 701: return Bld_Face(forms::RGB(98, 255, 255), forms::RGB(204, 255, 255));
        case 702: return Bld_Face(forms::RGB(255, 225, 3), forms::RGB(255, 242, 146));
        case 703: return Bld_Face(forms::RGB(244, 244, 244), forms::RGB(244, 244, 244));
        case 704: return Bld_Face(forms::RGB(144, 144, 144), forms::RGB(144, 144, 144));
        default: return {};
    }
}

// The faces of the image lists, drawn by tools/faces and compiled in: one XPM picture per image key.
struct Fce_Ent {
    const wchar_t* Key;
    const char* const* Xpm;
};
namespace Res_Fce {
#include "resources/faces/Faces.inc"
}

// An XPM picture of one character per pixel and colours written "#RRGGBB".
forms::Bitmap Bld_Xpm(const char* const* xpm) {
    char* end = nullptr;
    const int w = static_cast<int>(std::strtol(xpm[0], &end, 10));
    const int h = static_cast<int>(std::strtol(end, &end, 10));
    const int colours = static_cast<int>(std::strtol(end, &end, 10));
    forms::Color by_char[128] = {};
    for (int i = 1; i <= colours; ++i) {
        const std::string_view line = xpm[i];
        const size_t hash = line.find('#');
        const unsigned long rgb = std::strtoul(xpm[i] + hash + 1, nullptr, 16);
        by_char[static_cast<unsigned char>(line[0]) & 127] =
            forms::RGB(static_cast<int>(rgb >> 16 & 255), static_cast<int>(rgb >> 8 & 255), static_cast<int>(rgb & 255));
    }
    forms::Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.Set(x, y, by_char[static_cast<unsigned char>(xpm[1 + colours + y][x]) & 127]);
    return b;
}

}  // namespace

forms::Picture Lod_Key_Pic(std::wstring_view key) {
    for (const Fce_Ent& e : Res_Fce::Fce_Tbl)
        if (key == e.Key) return forms::Make_Picture(Bld_Xpm(e.Xpm));
    vb::Raise(forms::vbErrResNotFound, L"No picture for the image key '" + std::wstring(key) + L"'");
}

void Add_Key_Pic(forms::ImageList& il, const std::vector<std::wstring_view>& keys) {
    il.MaskColor(forms::RGB(255, 255, 0));
    for (std::wstring_view key : keys) il.Add(key, Lod_Key_Pic(key));
}

forms::Picture Lod_Res_Pic(long id) {
    // The library's resources are registered with the platform the first time one is asked for
    // (the platform's resource table is part of the state a test resets).
    if (const long h = win32::LoadBitmapA(0, id)) {
        win32::DeleteObject(h);
    } else {
        forms::Bitmap b = Bld_Res(id);
        if (!b.Empty()) forms::Register_Res_Picture(id, b);
    }
    return forms::LoadResPicture(id);
}

}  // namespace Mod_Main
