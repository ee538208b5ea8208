#include "platform/vbe/Frx_Reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <span>

#include "platform/vbe/Cfb_File.h"
#include "platform/vbe/Frx_Layout.h"
#include "platform/vbe/Code_Scan.h"
#include "runtime/Code_Page.h"

namespace vbe {

namespace {

constexpr size_t k_Max_Controls = 4096;  // more than any form holds; bounds the work
constexpr int k_Max_Depth = 8;           // frames and pages inside each other

// A bounded view of one block of bytes; every read past its end gives 0 and marks it bad.
struct Bytes {
    std::string_view b;
    bool bad = false;
    uint32_t U(size_t at, size_t n) {
        if (at > b.size() || n > b.size() - at) {
            bad = true;
            return 0;
        }
        uint32_t v = 0;
        for (size_t i = 0; i < n; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
        return v;
    }
};

// Reads the fields of a data block that starts at `at`: each present field is aligned to its own
// size from the block's start. Gives the values by bit and the block's end, padded to 4.
struct Block {
    uint32_t value[64] = {};
    bool has[64] = {};
    size_t at[64] = {};  // where each field is
    size_t end = 0;
};
Block Read_Block(Bytes& in, size_t at, uint64_t mask, const frx::Field* fields, size_t count) {
    Block r;
    size_t off = 0;
    for (const frx::Field& f : std::span(fields, count)) {
        if (!(mask >> f.bit & 1)) continue;
        off = (off + f.size - 1) / f.size * f.size;
        r.value[f.bit] = in.U(at + off, f.size);
        r.has[f.bit] = true;
        r.at[f.bit] = at + off;
        off += f.size;
    }
    r.end = at + frx::Pad4(off);
    return r;
}
Block Read_Block(Bytes& in, size_t at, uint64_t mask, std::initializer_list<frx::Field> fields) {
    return Read_Block(in, at, mask, fields.begin(), fields.size());
}
Block Read_Block(Bytes& in, size_t at, uint64_t mask, const frx::Field_Table& t) {
    return Read_Block(in, at, mask, t.fields, t.count);
}

// A string of the forms library: its byte count with a "compressed" flag (one byte a character)
// comes from the data block, the characters (UTF-16LE otherwise) from the extra block, padded to 4.
std::wstring Read_String(Bytes& in, size_t& at, uint32_t count_and_flag) {
    const size_t n = count_and_flag & 0x7FFFFFFFu;
    const bool compressed = count_and_flag >> 31;
    std::wstring s;
    if (at > in.b.size() || n > in.b.size() - at) {
        in.bad = true;
        return s;
    }
    if (compressed) {
        for (size_t i = 0; i < n; ++i) s.push_back(static_cast<wchar_t>(static_cast<unsigned char>(in.b[at + i])));
    } else {
        for (size_t i = 0; i + 1 < n; i += 2) s.push_back(static_cast<wchar_t>(in.U(at + i, 2)));
    }
    at += frx::Pad4(n);
    return s;
}

// Reads the string of field `bit` of `d` at `at`, noting where its count and characters are.
std::wstring Read_Text_At(Bytes& in, size_t& at, const Block& d, int bit, frx::Text_Pos& pos) {
    pos.count_at = d.at[bit];
    pos.at = at;
    std::wstring s = Read_String(in, at, d.value[bit]);
    pos.bytes = at - pos.at;
    return s;
}

std::wstring Guid_Text(Bytes& in, size_t at) {
    static constexpr wchar_t hex[] = L"0123456789ABCDEF";
    std::wstring s = L"{";
    auto put = [&](uint32_t v, int digits) {
        for (int d = digits - 1; d >= 0; --d) s.push_back(hex[v >> (4 * d) & 0xF]);
    };
    put(in.U(at, 4), 8);
    s += L'-';
    put(in.U(at + 4, 2), 4);
    s += L'-';
    put(in.U(at + 6, 2), 4);
    s += L'-';
    for (int i = 0; i < 8; ++i) {
        if (i == 2) s += L'-';
        put(in.U(at + 8 + static_cast<size_t>(i), 1), 2);
    }
    return s + L'}';
}

// Skips a picture or a font of the stream data; false when it cannot be followed.
bool Skip_Picture(Bytes& in, size_t& at) {
    at += 16;  // its GUID
    if (in.U(at, 4) != 0x0000746C) return false;
    const uint32_t n = in.U(at + 4, 4);
    at += 8;
    if (n > in.b.size()) return false;
    at += n;
    return !in.bad && at <= in.b.size();
}

// The forms library's text properties at `at`: version, byte count, mask, then the face name's
// count, the effects, the height in twips, the character set, pitch, alignment and weight, and the
// face name. Moves `at` past them; false when they run past the bytes.
bool Read_Text_Props(Bytes& in, size_t& at, Frx_Font& font, bool& has) {
    const size_t end = at + 4 + in.U(at + 2, 2);
    if (in.bad || end > in.b.size()) return false;
    const uint32_t mask = in.U(at + 4, 4);
    Bytes props{in.b.substr(0, end)};
    const Block d = Read_Block(props, at + 8, mask, frx::k_Text_Props_Table);
    size_t e = d.end;
    if (d.has[0]) font.name = Read_String(props, e, d.value[0]);
    const uint32_t effects = d.value[1];
    font.bold = (effects & 1) || (d.has[7] && d.value[7] >= 600);
    font.italic = effects & 2;
    font.underline = effects & 4;
    font.strikethrough = effects & 8;
    font.size = d.has[2] ? static_cast<double>(d.value[2]) / 20.0 : 0;
    if (props.bad) return false;
    has = d.has[0] && d.has[2] && !font.name.empty();
    at = end;
    return true;
}

// A font of a form stream: its GUID, then a standard font (version, character set, flags, weight,
// height in 1/10000 pt, the face name in the set's code page) or the library's text properties.
bool Read_Font(Bytes& in, size_t& at, Frx_Font& font, bool& has, bool& std_font) {
    const std::wstring guid = Guid_Text(in, at);
    at += 16;
    std_font = guid == L"{0BE35203-8F91-11CE-9DE3-00AA004BB851}";
    if (std_font) {
        const uint32_t n = in.U(at + 10, 1), flags = in.U(at + 3, 1);
        if (in.bad || at + 11 + n > in.b.size()) return false;
        const std::string_view face = in.b.substr(at + 11, n);
        if (in.U(at + 1, 2) == 128) {  // the Japanese character set
            font.name = vb::From_Cp932(face);
        } else {
            font.name.clear();
            for (char c : face) font.name.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
        }
        font.bold = (flags & 1) || in.U(at + 4, 2) >= 600;
        font.italic = flags & 2;
        font.underline = flags & 4;
        font.strikethrough = flags & 8;
        font.size = static_cast<double>(in.U(at + 6, 4)) / 10000.0;
        has = !font.name.empty();
        at += 11 + n;
    } else if (guid == L"{AFC20920-DA4E-11CE-B943-00AA006887B4}") {
        if (!Read_Text_Props(in, at, font, has)) return false;
    } else {
        return false;
    }
    return !in.bad && at <= in.b.size();
}

}  // namespace

namespace frx {

bool Read_Form_Stream(std::string_view data, Form_Stream& out, std::wstring& why) {
    Bytes in{data};
    if (in.U(0, 1) != 0 || in.U(1, 1) != 4) {
        why = L"the form stream has an unknown version";
        return false;
    }
    const size_t form_end = 4 + in.U(2, 2);
    const uint32_t mask = in.U(4, 4);
    Block d = Read_Block(in, 8, mask, frx::k_Form_Table);
    size_t at = d.end;
    if (mask >> 10 & 1) {
        out.size_at = at;
        out.width = static_cast<int32_t>(in.U(at, 4));
        out.height = static_cast<int32_t>(in.U(at + 4, 4));
        at += 8;
    }
    if (mask >> 11 & 1) at += 8;  // logical size
    if (mask >> 12 & 1) at += 8;  // scroll position
    if (d.has[19]) {
        out.caption = Read_Text_At(in, at, d, 19, out.caption_pos);
        out.has_caption = true;
    }
    if (in.bad || at > form_end) {
        why = L"the form's properties run past their block";
        return false;
    }
    at = form_end;
    if ((mask >> 15 & 1) && !Skip_Picture(in, at)) return why = L"the form's mouse icon cannot be read", false;
    if (mask >> 20 & 1) {
        out.font_at = at + 16;
        if (!Read_Font(in, at, out.font, out.has_font, out.std_font)) return why = L"the form's font cannot be read", false;
        out.font_end = at;
    }
    if ((mask >> 21 & 1) && !Skip_Picture(in, at)) return why = L"the form's picture cannot be read", false;
    const uint32_t flags = d.has[6] ? d.value[6] : 0x4;
    out.enabled = flags & 0x4;
    if (d.has[6]) out.flags_at = d.at[6];
    if (!(flags & 0x8000)) {  // the class table is kept
        const uint32_t n = in.U(at, 2);
        at += 2;
        for (uint32_t i = 0; i < n && !in.bad; ++i) {
            const size_t len = in.U(at + 2, 2);
            // Its three GUIDs (class, events, default interface) close the entry.
            out.classes.push_back(len >= 52 ? Guid_Text(in, at + 4 + len - 48) : std::wstring(L"Control"));
            at += 4 + len;
        }
    }
    // The site count follows, on a 4-byte boundary when the class table left it off one.
    auto sites_at = [&](size_t p) -> bool {
        const uint32_t count = in.U(p, 4), bytes = in.U(p + 4, 4);
        if (in.bad || count > k_Max_Controls || bytes > data.size() - std::min(data.size(), p + 8)) return false;
        size_t q = p + 8;
        std::vector<uint32_t> types;
        while (types.size() < count) {
            const uint32_t depth_type = in.U(q + 1, 1);
            uint32_t n = 1;
            if (depth_type & 0x80) {
                n = depth_type & 0x7F;
                q += 3;
            } else {
                q += 2;
            }
            if (in.bad || n == 0) return false;
            types.insert(types.end(), std::min<size_t>(n, count - types.size()), 1);
        }
        q = p + 8 + frx::Pad4(q - (p + 8));
        std::vector<Site> sites;
        for (uint32_t k = 0; k < count; ++k) {
            if (in.U(q, 2) != 0) return false;  // a site's version
            const size_t site_end = q + 4 + in.U(q + 2, 2);
            const uint32_t sm = in.U(q + 4, 4);
            Block sd = Read_Block(in, q + 8, sm,
                                  {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 2}, {7, 2}, {9, 2}, {11, 4},
                                   {12, 4}, {13, 4}, {14, 4}});
            Site s;
            s.at = q;
            s.end = site_end;
            s.mask = sm;
            size_t e = sd.end;
            if (sd.has[0]) s.name = Read_String(in, e, sd.value[0]);
            if (sd.has[1]) s.tag = Read_String(in, e, sd.value[1]);
            if (sm >> 8 & 1) {
                s.left = static_cast<int32_t>(in.U(e, 4));
                s.top = static_cast<int32_t>(in.U(e + 4, 4));
                e += 8;
            }
            if (sd.has[11]) s.tip = Read_String(in, e, sd.value[11]);
            if (sd.has[12]) Read_String(in, e, sd.value[12]);  // a licence key
            if (sd.has[13]) s.source = Read_String(in, e, sd.value[13]);
            if (in.bad || e > site_end) return false;
            if (sd.has[3]) s.help_context = static_cast<int32_t>(sd.value[3]);
            if (sd.has[2]) s.id = static_cast<long>(sd.value[2] & 0x7FFFFFFF);
            if (sd.has[4]) s.flags = sd.value[4];
            if (sd.has[5]) s.object_size = sd.value[5];
            if (sd.has[6]) s.tab_index = static_cast<int16_t>(sd.value[6]);
            if (sd.has[7]) s.cls = sd.value[7];
            sites.push_back(std::move(s));
            q = site_end;
        }
        out.sites = std::move(sites);
        out.sites_at = p;
        out.sites_end = q;
        return true;
    };
    if (!sites_at(at) && !(in.bad = false, sites_at(frx::Pad4(at)))) {
        why = L"the list of controls cannot be read";
        return false;
    }
    return true;
}

std::wstring Type_Of(uint32_t cls, const Form_Stream& form, uint32_t display_style) {
    if (cls & 0x8000) {
        size_t i = cls & 0x7FFF;
        return i < form.classes.size() ? form.classes[i] : std::wstring(L"Control");
    }
    switch (cls) {
        case 7: return L"Page";
        case 12: return L"Image";
        case 14: return L"Frame";
        case 15:  // a control that takes its kind from its display style
            switch (display_style) {
                case 1: return L"TextBox";
                case 2: return L"ListBox";
                case 3: case 7: return L"ComboBox";
                case 4: return L"CheckBox";
                case 5: return L"OptionButton";
                case 6: return L"ToggleButton";
                default: return L"Control";
            }
        case 16: return L"SpinButton";
        case 17: return L"CommandButton";
        case 18: return L"TabStrip";
        case 21: return L"Label";
        case 23: return L"TextBox";
        case 24: return L"ListBox";
        case 25: return L"ComboBox";
        case 26: return L"CheckBox";
        case 27: return L"OptionButton";
        case 28: return L"ToggleButton";
        case 47: return L"ScrollBar";
        case 57: return L"MultiPage";
        default: return L"Control";
    }
}

Object_Data Read_Object(std::string_view data, const std::wstring& type, uint32_t& display_style) {
    Object_Data o;
    Bytes in{data};
    const size_t end = std::min(data.size(), static_cast<size_t>(4 + in.U(2, 2)));
    in.b = data.substr(0, end);
    // After the block come its pictures (each present by a bit of its mask), then its text
    // properties: the control's font.
    const auto font_after = [&](std::initializer_list<int> pictures, uint64_t mask) {
        Bytes rest{data};
        size_t at = end;
        for (int bit : pictures)
            if ((mask >> bit & 1) && !Skip_Picture(rest, at)) return;
        Frx_Font f;
        bool has = false;
        const size_t from = at;
        if (Read_Text_Props(rest, at, f, has) && has) {
            o.font = f;
            o.has_font = true;
            o.font_at = from;
            o.font_end = at;
        }
    };
    auto size_at = [&](size_t at) {
        o.size_at = at;
        o.width = static_cast<int32_t>(in.U(at, 4));
        o.height = static_cast<int32_t>(in.U(at + 4, 4));
    };
    const bool morph = type == L"TextBox" || type == L"ListBox" || type == L"ComboBox" || type == L"CheckBox" ||
                       type == L"OptionButton" || type == L"ToggleButton" || type == L"MorphData";
    if (type == L"CommandButton" || type == L"Label") {
        const uint32_t mask = in.U(4, 4);
        Block d = Read_Block(in, 8, mask, type == L"Label" ? k_Label_Table : k_Button_Table);
        size_t at = d.end;
        o.has_caption = true;
        if (d.has[3]) o.caption = Read_Text_At(in, at, d, 3, o.caption_pos);
        if (mask >> 5 & 1) size_at(at);
        if (d.has[2]) {
            o.enabled = d.value[2] >> 1 & 1;
            o.flags_at = d.at[2];
        }
        if (type == L"Label") font_after({10, 12}, mask);
        else font_after({7, 10}, mask);
    } else if (morph) {
        const uint64_t mask = in.U(4, 4) | static_cast<uint64_t>(in.U(8, 4)) << 32;
        Block d = Read_Block(in, 12, mask, k_Morph_Table);
        if (d.has[6]) display_style = d.value[6];
        size_t at = d.end;
        if (mask >> 8 & 1) {
            size_at(at);
            at += 8;
        }
        Text_Pos value_pos, caption_pos;
        std::wstring value = d.has[22] ? Read_Text_At(in, at, d, 22, value_pos) : std::wstring();
        std::wstring caption = d.has[23] ? Read_Text_At(in, at, d, 23, caption_pos) : std::wstring();
        if (d.has[0]) {
            o.enabled = d.value[0] >> 1 & 1;
            o.flags_at = d.at[0];
        }
        font_after({27, 28}, mask);
        const std::wstring kind = type == L"MorphData" ? Type_Of(15, Form_Stream{}, display_style) : type;
        if (kind == L"TextBox" || kind == L"ComboBox" || kind == L"ListBox") {
            o.has_text = true;
            o.text = value;
            o.text_pos = value_pos;
        } else if (kind == L"CheckBox" || kind == L"OptionButton" || kind == L"ToggleButton") {
            o.has_caption = true;
            o.caption = caption;
            o.caption_pos = caption_pos;
        }
    } else if (type == L"TabStrip") {
        const uint32_t mask = in.U(4, 4);  // its tab captions follow its size
        Block d = Read_Block(in, 8, mask,
                             {{0, 4}, {1, 4}, {2, 4}, {5, 4}, {6, 1}, {8, 1}, {9, 1}, {11, 4}, {12, 4}, {15, 4}, {17, 4},
                              {18, 4}, {20, 4}, {21, 4}, {22, 4}, {23, 4}, {24, 2}});
        size_t at = d.end;
        if (mask >> 4 & 1) {
            size_at(at);
            at += 8;
        }
        const size_t items_end = at + (d.has[5] ? d.value[5] : 0);
        if (d.has[5]) o.items_bytes_at = d.at[5];
        font_after({24}, mask);
        // A tab's count is its bytes, as in every other string; some files count a wide tab's
        // characters instead. The characters are taken when only they end exactly where the tabs
        // end, or when both do and the bytes cannot be: a wide count that is odd, or UTF-16 padded
        // with more than zeros (a two-character tab "設定" counted 2 ends where either reading does).
        struct Tabs_Read {
            bool exact = false, plain = true;  // ends where the tabs end; every wide count even, zero-padded
        };
        const auto read_tabs = [&](bool chars, Bytes& b, Object_Data& r) {
            Tabs_Read t;
            size_t a = at;
            for (size_t k = 0; k < k_Max_Controls && a + 4 <= items_end && !b.bad; ++k) {
                uint32_t len = b.U(a, 4);
                Text_Pos pos{a, a + 4, 0};
                a += 4;
                const bool wide = !(len >> 31);
                if (chars && wide) len = len > 0x3FFFFFFFu ? 0x7FFFFFFFu : len * 2;
                const size_t from = a;
                r.items.push_back(Read_String(b, a, len));
                if (!chars && wide && !b.bad) {
                    t.plain = t.plain && len % 2 == 0;
                    for (size_t i = from + len; i < a && t.plain; ++i) t.plain = b.U(i, 1) == 0;
                }
                pos.bytes = a - pos.at;
                r.item_pos.push_back(pos);
            }
            t.exact = !b.bad && a == items_end;
            return t;
        };
        Bytes as_bytes{in.b}, as_chars{in.b};
        Object_Data wide;
        const Tabs_Read by_bytes = read_tabs(false, as_bytes, o);
        if ((!by_bytes.exact || !by_bytes.plain) && read_tabs(true, as_chars, wide).exact) {
            o.items = std::move(wide.items);
            o.item_pos = std::move(wide.item_pos);
            o.items_count_chars = true;
        } else {
            in.bad = in.bad || as_bytes.bad;
        }
    } else if (type == L"Image" || type == L"ScrollBar" || type == L"SpinButton") {
        // Their extra block is the size alone, at the end of the control's data.
        const uint32_t mask = in.U(4, 4);
        const int size_bit = type == L"Image" ? 9 : 3;
        if ((mask >> size_bit & 1) && end >= 16) size_at(end - 8);
    }
    if (in.bad) return Object_Data{};
    return o;
}

std::wstring Storage_Name(long id) {
    std::wstring n = std::to_wstring(id);
    return L"i" + (n.size() < 2 ? L"0" + n : n);
}

}  // namespace frx

namespace {

struct Walker {
    const Cfb_File& cfb;
    std::vector<Frx_Control>& out;
    std::wstring why;
    std::set<std::vector<std::wstring>> walked;  // each storage is read once

    // Reads the storage at `path` (its "f" and "o"); its controls go to `out` under `parent`.
    bool Walk(const std::vector<std::wstring>& path, int parent, int depth,
              const frx::Form_Stream* known = nullptr) {
        if (depth > k_Max_Depth) return why = L"containers nested too deep", false;
        frx::Form_Stream form;
        if (known) {
            form = *known;
        } else {
            auto f = cfb.Stream(Join(path, L"f"));
            if (!f) return why = L"no form stream", false;
            if (!frx::Read_Form_Stream(*f, form, why)) return false;
        }
        std::string objects = cfb.Stream(Join(path, L"o")).value_or(std::string());
        // Each site's data and type first: a multi-page's own tab strip, which holds its pages'
        // captions, may stand before or after the pages.
        std::vector<frx::Object_Data> data(form.sites.size());
        std::vector<std::wstring> types(form.sites.size());
        std::vector<std::wstring> tabs;  // the captions of a multi-page's pages, from its tab strip
        size_t at = 0;
        for (size_t k = 0; k < form.sites.size(); ++k) {
            const frx::Site& s = form.sites[k];
            uint32_t display_style = 0;
            types[k] = frx::Type_Of(s.cls, form, 0);
            if (s.flags & 0x10) {  // streamed: its data is the next piece of "o"
                if (at > objects.size() || s.object_size > objects.size() - at) return why = L"a control's data runs past its stream", false;
                data[k] = frx::Read_Object(std::string_view(objects).substr(at, s.object_size),
                                           s.cls == 15 ? L"MorphData" : types[k], display_style);
                at += s.object_size;
                if (s.cls == 15) types[k] = frx::Type_Of(s.cls, form, display_style);
            }
            if (types[k] == L"TabStrip" && s.name.empty()) {
                tabs = data[k].items;
                // A multi-page's font is its tab strip's.
                if (parent >= 0 && out[static_cast<size_t>(parent)].type_name == L"MultiPage") {
                    out[static_cast<size_t>(parent)].has_font = data[k].has_font;
                    out[static_cast<size_t>(parent)].font = data[k].font;
                }
            }
        }
        size_t pages = 0;
        for (const frx::Site& s : form.sites) {
            if (out.size() >= k_Max_Controls) return why = L"too many controls", false;
            const size_t k = static_cast<size_t>(&s - form.sites.data());
            const frx::Object_Data& o = data[k];
            const std::wstring& type = types[k];
            if (type == L"TabStrip" && s.name.empty()) continue;  // a multi-page's own tabs
            Frx_Control c;
            c.storage = Join_Path(path);
            c.site = k;
            c.help_context_id = s.help_context;
            c.tip_text = s.tip;
            c.control_source = s.source;
            c.name = s.name;
            c.type_name = type;
            c.id = s.id;
            c.left = Himetric_To_Points(s.left);
            c.top = Himetric_To_Points(s.top);
            c.tab_index = s.tab_index;
            c.tab_stop = s.flags & 0x1;
            c.visible = s.flags & 0x2;
            c.enabled = o.enabled;
            c.tag = s.tag;
            c.parent = parent;
            c.has_caption = o.has_caption;
            c.caption = o.caption;
            c.has_text = o.has_text;
            c.text = o.text;
            c.width = Himetric_To_Points(o.width);
            c.height = Himetric_To_Points(o.height);
            c.has_font = o.has_font;
            c.font = o.font;
            const bool container = type == L"Frame" || type == L"MultiPage" || type == L"Page";
            if (container) {
                // Its own storage: the caption and size of a frame, the contents of each.
                std::vector<std::wstring> sub = path;
                sub.push_back(frx::Storage_Name(s.id));
                if (!walked.insert(sub).second) return why = L"two containers share the storage \"" + sub.back() + L"\"", false;
                auto f = cfb.Stream(Join(sub, L"f"));
                frx::Form_Stream inner;
                if (!f || !frx::Read_Form_Stream(*f, inner, why)) {
                    if (why.empty()) why = L"the storage of \"" + s.name + L"\" is missing";
                    return false;
                }
                c.width = Himetric_To_Points(inner.width);
                c.height = Himetric_To_Points(inner.height);
                // A container's Enabled is its own form stream's.
                c.enabled = inner.enabled;
                if (type == L"Frame") {
                    c.has_caption = true;
                    c.caption = inner.caption;
                    c.has_font = inner.has_font;  // its own form stream's
                    c.font = inner.font;
                } else if (type == L"Page") {
                    // Its tab of the multi-page's tab strip; without one, its own form stream's caption.
                    c.has_caption = true;
                    c.caption = pages < tabs.size() ? tabs[pages] : inner.caption;
                    ++pages;
                }
                out.push_back(std::move(c));
                if (!Walk(sub, static_cast<int>(out.size() - 1), depth + 1, &inner)) return false;
            } else {
                out.push_back(std::move(c));
            }
        }
        return true;
    }

    static std::wstring Join_Path(const std::vector<std::wstring>& path) {
        std::wstring r;
        for (const auto& p : path) r += (r.empty() ? L"" : L"/") + p;
        return r;
    }

    static std::vector<std::wstring> Join(std::vector<std::wstring> path, const wchar_t* leaf) {
        path.emplace_back(leaf);
        return path;
    }
};

}  // namespace

double Himetric_To_Points(long himetric) {
    return std::round(static_cast<double>(himetric) * 72.0 / 2540.0 * 20.0) / 20.0;
}

bool Read_Frx(std::string_view bytes, std::vector<Frx_Control>& out, std::wstring& why, uint64_t* work) {
    out.clear();
    why.clear();
    if (work) *work = 0;
    if (bytes.size() < frx::k_Header) {
        why = L"the file is too short";
        return false;
    }
    Cfb_File cfb;
    const bool opened = cfb.Open(bytes.substr(frx::k_Header), why);
    if (work) *work = cfb.Work();
    if (!opened) return false;
    Walker w{cfb, out, {}, {}};
    const bool walked = w.Walk({}, -1, 0);
    if (work) *work = cfb.Work();
    if (!walked) {
        why = cfb.Exhausted() ? L"the form's streams add up to more than the file holds"
              : w.why.empty() ? L"the form cannot be read"
                              : w.why;
        out.clear();
        return false;
    }
    // The designer holds each name once.
    std::vector<std::wstring> keys;
    for (const auto& c : out) {
        if (c.name.empty()) why = L"a control without a name";
        keys.push_back(Name_Key(c.name));
    }
    std::sort(keys.begin(), keys.end());
    if (std::adjacent_find(keys.begin(), keys.end()) != keys.end()) why = L"two controls of one name";
    if (!why.empty()) {
        out.clear();
        return false;
    }
    return true;
}

}  // namespace vbe
