// The picture being drawn: cairo for pixels and PNG files, pango with the renderer's own fontconfig
// configuration for text.
#include "platform/draw/Draw_Canvas.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "runtime/Code_Page.h"

namespace draw {

namespace {

// Every face the windows name maps to one family: the Japanese font the project's scripts install.
// Its advances are half an em for half-width characters and one em for the others, the stand-in's
// own metric, so a face's text takes the width GetTextExtentPoint32 gives it.
struct Face_Map {
    const wchar_t* Face;
    const char* Family;
};
constexpr const char* Gothic = "IPAGothic";
constexpr Face_Map Faces[] = {
    {L"ＭＳ ゴシック", Gothic}, {L"MS Gothic", Gothic},   {L"ＭＳ Ｐゴシック", Gothic}, {L"MS PGothic", Gothic},
    {L"MS UI Gothic", Gothic},  {L"Meiryo UI", Gothic},   {L"Meiryo", Gothic},          {L"Yu Gothic UI", Gothic},
    {L"Yu Gothic", Gothic},     {L"Arial", Gothic},       {L"Courier New", Gothic},     {L"Consolas", Gothic},
    {L"Segoe UI", Gothic},      {L"Tahoma", Gothic},      {L"Times New Roman", Gothic}, {L"System", Gothic},
};

// The font files, wherever the distribution puts them (fonts-ipafont-gothic).
constexpr const char* Font_Files[] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
};

// Synthetic bold and italic for a font that has neither, as the system's configuration would give;
// embedded bitmaps off, so every size is drawn from the outlines.
constexpr const char* Fc_Rules = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <match target="font">
    <test name="weight" compare="less_eq"><const>medium</const></test>
    <test target="pattern" name="weight" compare="more_eq"><const>bold</const></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="weight" mode="assign"><const>bold</const></edit>
  </match>
  <match target="font">
    <test name="slant" compare="eq"><const>roman</const></test>
    <test target="pattern" name="slant" compare="not_eq"><const>roman</const></test>
    <edit name="matrix" mode="assign"><times><name>matrix</name>
      <matrix><double>1</double><double>0.2</double><double>0</double><double>1</double></matrix></times></edit>
    <edit name="slant" mode="assign"><const>oblique</const></edit>
  </match>
  <match target="font"><edit name="embeddedbitmap" mode="assign"><bool>false</bool></edit></match>
</fontconfig>)";

// The one text context of the process: made on first use and kept, as it holds nothing a drawing
// changes.
PangoContext* Txt_Ctx = nullptr;

PangoContext* Text_Context() {
    if (Txt_Ctx) return Txt_Ctx;
    Txt_Ctx = [] {
        FcConfig* cfg = FcConfigCreate();
        FcConfigParseAndLoadFromMemory(cfg, reinterpret_cast<const FcChar8*>(Fc_Rules), FcTrue);
        bool found = false;
        for (const char* f : Font_Files)
            if (std::filesystem::exists(f) && FcConfigAppFontAddFile(cfg, reinterpret_cast<const FcChar8*>(f))) {
                found = true;
                break;
            }
        if (!found) throw std::runtime_error("the Japanese font is not installed (tools/deps.sh installs it)");
        PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), cfg);
        FcConfigDestroy(cfg);
        PangoContext* c = pango_font_map_create_context(map);
        cairo_font_options_t* opts = cairo_font_options_create();
        cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_ON);
        cairo_font_options_set_subpixel_order(opts, CAIRO_SUBPIXEL_ORDER_DEFAULT);
        pango_cairo_context_set_font_options(c, opts);
        cairo_font_options_destroy(opts);
        pango_cairo_context_set_resolution(c, 96);
        pango_context_set_round_glyph_positions(c, TRUE);
        return c;
    }();
    return Txt_Ctx;
}

double R(COLORREF c) { return (c & 0xFF) / 255.0; }
double G(COLORREF c) { return ((c >> 8) & 0xFF) / 255.0; }
double B(COLORREF c) { return ((c >> 16) & 0xFF) / 255.0; }

RECT Meet(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

struct Layout {
    PangoLayout* l;
    explicit Layout(std::wstring_view s, const Font_Spec& f, int wrap_width = -1) : l(pango_layout_new(Text_Context())) {
        const std::string utf8 = vb::To_Utf8(std::wstring(s));
        pango_layout_set_text(l, utf8.data(), static_cast<int>(utf8.size()));
        PangoFontDescription* d = pango_font_description_new();
        pango_font_description_set_family(d, Family_Of(f.Face));
        pango_font_description_set_absolute_size(d, std::max(1, f.Px) * PANGO_SCALE);
        pango_font_description_set_weight(d, f.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(d, f.Italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        pango_layout_set_font_description(l, d);
        pango_font_description_free(d);
        if (f.Underline || f.Strike) {
            PangoAttrList* at = pango_attr_list_new();
            if (f.Underline) pango_attr_list_insert(at, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
            if (f.Strike) pango_attr_list_insert(at, pango_attr_strikethrough_new(TRUE));
            pango_layout_set_attributes(l, at);
            pango_attr_list_unref(at);
        }
        if (wrap_width > 0) {
            pango_layout_set_width(l, wrap_width * PANGO_SCALE);
            pango_layout_set_wrap(l, PANGO_WRAP_WORD_CHAR);
        }
    }
    ~Layout() { g_object_unref(l); }
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;
    void Size(int& w, int& h) const {
        PangoRectangle ink, logical;
        pango_layout_get_pixel_extents(l, &ink, &logical);
        w = logical.width;
        h = logical.height;
    }
};

}  // namespace

int Em_Px(double points) { return std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))); }

const char* Family_Of(const std::wstring& face) {
    for (const Face_Map& m : Faces)
        if (face == m.Face) return m.Family;
    return Gothic;
}

struct Canvas::Impl {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
};

Canvas::Canvas(int width, int height, COLORREF fill)
    : impl_(std::make_unique<Impl>()), width_(std::max(width, 1)), height_(std::max(height, 1)) {
    impl_->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_);
    impl_->cr = cairo_create(impl_->surface);
    cairo_set_antialias(impl_->cr, CAIRO_ANTIALIAS_NONE);
    clips_.push_back({0, 0, width_, height_});
    Fill(clips_.back(), fill);
}

Canvas::~Canvas() {
    cairo_destroy(impl_->cr);
    cairo_surface_destroy(impl_->surface);
}

void Canvas::Push_Clip(const RECT& rc) {
    clips_.push_back(Meet(clips_.back(), rc));
    const RECT& c = clips_.back();
    cairo_save(impl_->cr);
    cairo_reset_clip(impl_->cr);
    cairo_rectangle(impl_->cr, c.left, c.top, c.right - c.left, c.bottom - c.top);
    cairo_clip(impl_->cr);
}

void Canvas::Pop_Clip() {
    if (clips_.size() < 2) return;
    clips_.pop_back();
    cairo_restore(impl_->cr);
}

void Canvas::Fill(const RECT& rc, COLORREF c) {
    if (rc.right <= rc.left || rc.bottom <= rc.top) return;
    cairo_set_source_rgb(impl_->cr, R(c), G(c), B(c));
    cairo_rectangle(impl_->cr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    cairo_fill(impl_->cr);
}

void Canvas::Frame(const RECT& rc, COLORREF c) {
    HLine(rc.left, rc.right, rc.top, c);
    HLine(rc.left, rc.right, rc.bottom - 1, c);
    VLine(rc.left, rc.top, rc.bottom, c);
    VLine(rc.right - 1, rc.top, rc.bottom, c);
}

void Canvas::HLine(int x0, int x1, int y, COLORREF c) { Fill({x0, y, x1, y + 1}, c); }
void Canvas::VLine(int x, int y0, int y1, COLORREF c) { Fill({x, y0, x + 1, y1}, c); }
void Canvas::Dot(int x, int y, COLORREF c) { Fill({x, y, x + 1, y + 1}, c); }

void Canvas::Disc(const RECT& box, COLORREF c) {
    const double w = box.right - box.left, h = box.bottom - box.top;
    cairo_set_source_rgb(impl_->cr, R(c), G(c), B(c));
    cairo_save(impl_->cr);
    cairo_translate(impl_->cr, box.left + w / 2, box.top + h / 2);
    cairo_scale(impl_->cr, w / 2, h / 2);
    cairo_arc(impl_->cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(impl_->cr);
    cairo_fill(impl_->cr);
}

void Canvas::Edge(const RECT& rc, bool raised, bool deep) {
    const COLORREF light = 0xFFFFFF, shadow = 0xA0A0A0, dark = 0x696969, face = 0xE3E3E3;
    const COLORREF tl = raised ? light : shadow, br = raised ? dark : light;
    HLine(rc.left, rc.right - 1, rc.top, tl);
    VLine(rc.left, rc.top, rc.bottom - 1, tl);
    HLine(rc.left, rc.right, rc.bottom - 1, br);
    VLine(rc.right - 1, rc.top, rc.bottom, br);
    if (!deep) return;
    const COLORREF tl2 = raised ? face : dark, br2 = raised ? shadow : face;
    HLine(rc.left + 1, rc.right - 2, rc.top + 1, tl2);
    VLine(rc.left + 1, rc.top + 1, rc.bottom - 2, tl2);
    HLine(rc.left + 1, rc.right - 1, rc.bottom - 2, br2);
    VLine(rc.right - 2, rc.top + 1, rc.bottom - 1, br2);
}

void Canvas::Blit(int x, int y, int w, int h, const COLORREF* px, COLORREF key) {
    cairo_surface_flush(impl_->surface);
    unsigned char* data = cairo_image_surface_get_data(impl_->surface);
    const int stride = cairo_image_surface_get_stride(impl_->surface);
    const RECT c = Meet(clips_.back(), {x, y, x + w, y + h});
    for (int yy = c.top; yy < c.bottom; ++yy) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(yy) * stride);
        for (int xx = c.left; xx < c.right; ++xx) {
            const COLORREF p = px[static_cast<size_t>(yy - y) * static_cast<size_t>(w) + static_cast<size_t>(xx - x)] & 0xFFFFFF;
            if (key != win32::CLR_INVALID && p == (key & 0xFFFFFF)) continue;
            row[xx] = ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
        }
    }
    cairo_surface_mark_dirty(impl_->surface);
}

void Canvas::Measure(std::wstring_view s, const Font_Spec& f, int& w, int& h) {
    Layout l(s, f);
    l.Size(w, h);
}

int Canvas::Text(int x, int y, std::wstring_view s, const Font_Spec& f, COLORREF c) {
    if (s.empty()) return 0;
    Layout l(s, f);
    int w = 0, h = 0;
    l.Size(w, h);
    cairo_set_source_rgb(impl_->cr, R(c), G(c), B(c));
    cairo_move_to(impl_->cr, x, y);
    pango_cairo_show_layout(impl_->cr, l.l);
    texts_.push_back({std::wstring(s), {x, y, x + w, y + h}, clips_.back()});
    return w;
}

int Canvas::Text_In(const RECT& box, std::wstring_view s, const Font_Spec& f, COLORREF c, Align a, bool vcentre,
                    bool wrap) {
    if (s.empty()) return 0;
    Layout l(s, f, wrap ? static_cast<int>(box.right - box.left) : -1);
    int w = 0, h = 0;
    l.Size(w, h);
    int x = box.left;
    if (a == Align::Centre) x = box.left + (static_cast<int>(box.right - box.left) - w) / 2;
    if (a == Align::Right) x = box.right - w;
    int y = vcentre ? box.top + (static_cast<int>(box.bottom - box.top) - h) / 2 : box.top;
    Push_Clip(box);
    cairo_set_source_rgb(impl_->cr, R(c), G(c), B(c));
    cairo_move_to(impl_->cr, x, y);
    pango_cairo_show_layout(impl_->cr, l.l);
    texts_.push_back({std::wstring(s), {x, y, x + w, y + h}, clips_.back()});
    Pop_Clip();
    return h;
}

int Canvas::Text_Cut(const RECT& box, std::wstring_view s, const Font_Spec& f, COLORREF c, Align a) {
    // The room the box leaves inside what is drawn at all (a cell that runs under a list's edge).
    const int room = static_cast<int>(std::min(box.right, Clip().right) - box.left);
    int w = 0, h = 0;
    Measure(s, f, w, h);
    if (w <= room || s.empty()) return Text_In(box, s, f, c, a, true);
    // The longest start of the text that fits with the ellipsis behind it.
    size_t lo = 0, hi = s.size();
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        Measure(std::wstring(s.substr(0, mid)) + L"…", f, w, h);
        if (w <= room) lo = mid;
        else hi = mid - 1;
    }
    return Text_In(box, std::wstring(s.substr(0, lo)) + L"…", f, c, Align::Left, true);
}

int Canvas::Text_In_Etched(const RECT& box, std::wstring_view s, const Font_Spec& f, Align a, bool vcentre, bool wrap) {
    const size_t kept = texts_.size();
    Text_In({box.left + 1, box.top + 1, box.right + 1, box.bottom + 1}, s, f, win32::GetSysColor(win32::COLOR_BTNHIGHLIGHT), a,
            vcentre, wrap);
    texts_.resize(kept);
    return Text_In(box, s, f, win32::GetSysColor(win32::COLOR_GRAYTEXT), a, vcentre, wrap);
}

void Canvas::Add_Texts(const std::vector<Text_Box>& texts, int dx, int dy) {
    for (Text_Box t : texts) {
        OffsetRect(&t.Ink, dx, dy);
        OffsetRect(&t.Room, dx, dy);
        const RECT& c = clips_.back();
        t.Room = {std::max(t.Room.left, c.left), std::max(t.Room.top, c.top), std::min(t.Room.right, c.right),
                  std::min(t.Room.bottom, c.bottom)};
        texts_.push_back(std::move(t));
    }
}

Shot Canvas::Take() {
    cairo_surface_flush(impl_->surface);
    Shot s;
    s.Width = width_;
    s.Height = height_;
    s.Px.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    const unsigned char* data = cairo_image_surface_get_data(impl_->surface);
    const int stride = cairo_image_surface_get_stride(impl_->surface);
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = row[x];
            s.Px[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] =
                ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
        }
    }
    s.Texts = std::move(texts_);
    texts_.clear();
    return s;
}

COLORREF Shot::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return win32::CLR_INVALID;
    return Px[static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)];
}

std::vector<Text_Box> Shot::Find(const std::wstring& part) const {
    std::vector<Text_Box> out;
    for (const Text_Box& t : Texts)
        if (t.Text.find(part) != std::wstring::npos) out.push_back(t);
    return out;
}

bool Write_Png(const Shot& s, const std::string& path) {
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(s.Width, 1), std::max(s.Height, 1));
    unsigned char* data = cairo_image_surface_get_data(surf);
    const int stride = cairo_image_surface_get_stride(surf);
    for (int y = 0; y < s.Height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < s.Width; ++x) {
            const COLORREF p = s.At(x, y);
            row[x] = ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
        }
    }
    cairo_surface_mark_dirty(surf);
    const bool ok = cairo_surface_write_to_png(surf, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surf);
    return ok;
}

Shot Read_Png(const std::string& path) {
    cairo_surface_t* surf = cairo_image_surface_create_from_png(path.c_str());
    Shot s;
    if (cairo_surface_status(surf) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(surf);
        s.Width = cairo_image_surface_get_width(surf);
        s.Height = cairo_image_surface_get_height(surf);
        const unsigned char* data = cairo_image_surface_get_data(surf);
        const int stride = cairo_image_surface_get_stride(surf);
        for (int y = 0; y < s.Height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
            for (int x = 0; x < s.Width; ++x)
                s.Px.push_back(((row[x] >> 16) & 0xFF) | (row[x] & 0xFF00) | ((row[x] & 0xFF) << 16));
        }
    }
    cairo_surface_destroy(surf);
    return s;
}

}  // namespace draw
