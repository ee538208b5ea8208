#include "platform/vbe/Frx_Writer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <functional>
#include <set>
#include <span>

#include "platform/vbe/Cfb_File.h"
#include "platform/vbe/Code_Scan.h"
#include "platform/vbe/Frx_Layout.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Str.h"

namespace vbe {

namespace {

// Little-endian numbers of n bytes.
uint32_t Le_Get(std::string_view b, size_t at, size_t n) {
    uint32_t v = 0;
    for (size_t i = 0; i < n && at + i < b.size(); ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}

void Le_Put(std::string& s, uint32_t v, size_t n) {
    for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}

void Le_Set(std::string& s, size_t at, uint32_t v, size_t n) {
    for (size_t i = 0; i < n; ++i) s[at + i] = static_cast<char>(v >> (8 * i) & 0xFF);
}

// The values of a data block's fields (by bit) that `mask` holds; gives the block's end, padded.
size_t Decode_Block(std::string_view b, size_t data, uint64_t mask, const frx::Field_Table& t, uint32_t* values) {
    size_t off = 0;
    for (const frx::Field& f : std::span(t.fields, t.count)) {
        if (!(mask >> f.bit & 1)) continue;
        off = (off + f.size - 1) / f.size * f.size;
        values[f.bit] = Le_Get(b, data + off, f.size);
        off += f.size;
    }
    return data + frx::Pad4(off);
}

// The data block of the fields `mask` holds, each aligned to its size, padded to 4.
std::string Encode_Block(uint64_t mask, const frx::Field_Table& t, const uint32_t* values) {
    std::string block;
    for (const frx::Field& f : std::span(t.fields, t.count)) {
        if (!(mask >> f.bit & 1)) continue;
        while (block.size() % f.size) block.push_back('\0');
        Le_Put(block, values[f.bit], f.size);
    }
    block.resize(frx::Pad4(block.size()), '\0');
    return block;
}

// A text as the forms library stores it: one byte a character where all are ASCII (the count's
// "compressed" flag set), UTF-16LE otherwise. Gives the count with its flag.
uint32_t Encode_Text(const std::wstring& t, std::string& chars) {
    const bool narrow = std::all_of(t.begin(), t.end(), [](wchar_t c) { return c < 0x80; });
    chars.clear();
    for (wchar_t c : t) Le_Put(chars, static_cast<uint32_t>(c), narrow ? 1 : 2);
    return static_cast<uint32_t>(chars.size()) | (narrow ? 0x80000000u : 0);
}

// The fields of a site's data block in their order, with their sizes; the extra block holds the
// strings of bits 0, 1, 11-14 and the position (bit 8) in this order.
constexpr frx::Field k_Site_Fields[] = {{0, 4}, {1, 4}, {2, 4},  {3, 4},  {4, 4},  {5, 4}, {6, 2},
                                        {7, 2}, {9, 2}, {11, 4}, {12, 4}, {13, 4}, {14, 4}};
constexpr frx::Field_Table k_Site_Table{4, k_Site_Fields, std::size(k_Site_Fields)};
constexpr int k_Extra[] = {0, 1, 8, 11, 12, 13, 14};
constexpr uint32_t k_Known = 0x7BFF;  // bits 0-9, 11-14

bool Is_String_Bit(int bit) { return bit != 8; }

// The padding of a string of `n` bytes put where another was: the bytes that padded the old one, as
// far as the new padding reaches, then zeros. The editor leaves whatever its buffer held there, so a
// text set back in a later session finds them again.
std::string Keep_Pad(std::string_view had, size_t n) {
    std::string pad(frx::Pad4(n) - n, '\0');
    std::copy_n(had.begin(), std::min(had.size(), pad.size()), pad.begin());
    return pad;
}

// A site taken apart: every field's value, the strings' bytes as stored, and what follows them.
struct Site_Fields {
    uint32_t mask = 0;
    uint32_t value[64] = {};
    std::string text[32];  // the characters of a string field, as stored (no padding)
    std::string pad[32];   // the bytes that padded it, kept as far as the padding of its new text reaches
    uint32_t left = 0, top = 0;
    std::string tail;

    bool Parse(std::string_view f, const frx::Site& s) {
        mask = s.mask;
        if (mask & ~k_Known) return false;
        size_t at = Decode_Block(f, s.at + 8, mask, k_Site_Table, value);
        for (int bit : k_Extra) {
            if (!(mask >> bit & 1)) continue;
            if (!Is_String_Bit(bit)) {
                left = Le_Get(f, at, 4);
                top = Le_Get(f, at + 4, 4);
                at += 8;
                continue;
            }
            const size_t n = value[bit] & 0x7FFFFFFFu;
            if (at + n > s.end) return false;
            text[bit] = std::string(f.substr(at, n));
            pad[bit] = std::string(f.substr(at + n, std::min(frx::Pad4(n), s.end - at) - n));
            at += frx::Pad4(n);
        }
        if (at > s.end) return false;
        tail = std::string(f.substr(at, s.end - at));
        return true;
    }

    void Set_Text(int bit, const std::wstring& t) {
        value[bit] = Encode_Text(t, text[bit]);
        mask |= 1u << bit;
    }

    // An empty text is no field at all, as the designer writes it.
    void Drop_Text(int bit) {
        value[bit] = 0;
        text[bit].clear();
        pad[bit].clear();
        mask &= ~(1u << bit);
    }

    // The site's bytes: version, size, mask, data block, extra block and what followed.
    std::string Encode() const {
        std::string b;
        Le_Put(b, mask, 4);
        b += Encode_Block(mask, k_Site_Table, value);
        for (int bit : k_Extra) {
            if (!(mask >> bit & 1)) continue;
            if (!Is_String_Bit(bit)) {
                Le_Put(b, left, 4);
                Le_Put(b, top, 4);
                continue;
            }
            b += text[bit];
            b += Keep_Pad(pad[bit], text[bit].size());
        }
        b += tail;
        std::string s;
        Le_Put(s, 0, 2);
        Le_Put(s, static_cast<uint32_t>(b.size()), 2);
        return s + b;
    }
};

// Puts `t` in place of the string at `pos` of a block (an object's data or a form stream, both with
// their byte count at offset 2): the count and the characters, padded to 4, and the block's byte count.
// False when the block has no such string or would grow past what its count holds. A text keeps
// what padded the old one (Keep_Pad), but a tab among a tab strip's tabs (`tab`) is padded with
// zeros, as the tabs that count their bytes are: with `count_chars` a wide tab's count is its
// characters, as the tabs it stands among count theirs.
bool Replace_Text(std::string& b, const frx::Text_Pos& pos, const std::wstring& t, bool tab = false, bool count_chars = false) {
    if (pos.count_at == frx::k_None_At || pos.at + pos.bytes > b.size() || b.size() < 4) return false;
    std::string chars;
    uint32_t count = Encode_Text(t, chars);
    if (count_chars && !(count >> 31)) count /= 2;
    const uint32_t had = Le_Get(b, pos.count_at, 4);
    const size_t had_n = (had & 0x7FFFFFFFu) * (count_chars && !(had >> 31) ? 2 : 1);
    chars += Keep_Pad(!tab && had_n <= pos.bytes ? b.substr(pos.at + had_n, pos.bytes - had_n) : std::string(), chars.size());
    const int64_t cb = static_cast<int64_t>(Le_Get(b, 2, 2)) + static_cast<int64_t>(chars.size()) - static_cast<int64_t>(pos.bytes);
    if (cb < 0 || cb > 0xFFFF) return false;
    b.replace(pos.at, pos.bytes, chars);
    Le_Set(b, pos.count_at, count, 4);
    Le_Set(b, 2, static_cast<uint32_t>(cb), 2);
    return true;
}

// Adds field `bit` of table `t`, absent until now, to the data block of `b` with `value`: the data
// block is laid out again with it, the extra block and what follows kept, the byte count updated.
bool Add_Field(std::string& b, const frx::Field_Table& t, int bit, uint32_t value) {
    const size_t data = 4 + t.mask_bytes;
    if (b.size() < data) return false;
    uint64_t mask = Le_Get(b, 4, 4) | (t.mask_bytes == 8 ? static_cast<uint64_t>(Le_Get(b, 8, 4)) << 32 : 0);
    if (mask >> bit & 1) return false;
    uint32_t values[64] = {};
    const size_t end = Decode_Block(b, data, mask, t, values);
    const size_t block_end = 4 + Le_Get(b, 2, 2);
    if (end > block_end || block_end > b.size()) return false;
    mask |= uint64_t{1} << bit;
    values[bit] = value;
    const std::string block = Encode_Block(mask, t, values);
    const size_t cb = block_end - 4 - (end - data) + block.size();
    if (cb > 0xFFFF) return false;
    b.replace(data, end - data, block);
    Le_Set(b, 2, static_cast<uint32_t>(cb), 2);
    Le_Set(b, 4, static_cast<uint32_t>(mask), 4);
    if (t.mask_bytes == 8) Le_Set(b, 8, static_cast<uint32_t>(mask >> 32), 4);
    return true;
}

// Puts a text into field `bit` of the block `b`, adding the field where the block has none;
// `where` reads the block again for the text's place.
bool Put_Text(std::string& b, const frx::Field_Table& t, int bit, const std::function<frx::Text_Pos()>& where,
              const std::wstring& text) {
    if (where().count_at == frx::k_None_At && !Add_Field(b, t, bit, 0x80000000u)) return false;
    return Replace_Text(b, where(), text);
}

// The weight a font takes: the one it had where that agrees with bold, else the usual one.
uint32_t Font_Weight(uint32_t had, bool bold) {
    if (bold) return had >= 600 ? had : 700;
    return had < 600 ? had : 400;
}

// Bold, italic, underline and strikethrough as the effect bits of a font; the other bits kept.
uint32_t Font_Effects(uint32_t had, const Frx_Font& f) {
    return (had & ~0xFu) | (f.bold ? 1u : 0u) | (f.italic ? 2u : 0u) | (f.underline ? 4u : 0u) | (f.strikethrough ? 8u : 0u);
}

// Writes `f` into the text properties `p` (version, byte count, mask, data block, face name), field
// by field: what else they hold stays, and the face name keeps its one-byte form where it can.
// False for text properties that cannot be followed or a font that does not fit them.
bool Put_Text_Props(std::string& p, const Frx_Font& f) {
    const frx::Field_Table& t = frx::k_Text_Props_Table;
    if (p.size() < 8 || 4 + Le_Get(p, 2, 2) != p.size()) return false;
    uint64_t mask = Le_Get(p, 4, 4);
    uint32_t values[64] = {};
    const size_t end = Decode_Block(p, 8, mask, t, values);
    if (end > p.size()) return false;
    // The face name after the block (its characters, then what padded them), and what follows it.
    const size_t had_n = (mask & 1) ? values[0] & 0x7FFFFFFFu : 0;
    const size_t name_end = end + frx::Pad4(had_n);
    if (name_end > p.size()) return false;
    const std::string had_chars = p.substr(end, had_n), had_pad = p.substr(end + had_n, name_end - end - had_n);
    const std::string tail = p.substr(name_end);
    const bool was_narrow = !(mask & 1) || (values[0] >> 31);
    std::string chars;
    const bool narrow = was_narrow && std::all_of(f.name.begin(), f.name.end(), [](wchar_t c) { return c < 0x80; });
    for (wchar_t c : f.name) Le_Put(chars, static_cast<uint32_t>(c), narrow ? 1 : 2);
    values[0] = static_cast<uint32_t>(chars.size()) | (narrow ? 0x80000000u : 0);
    mask |= 1;
    // The effects are held only when some are set, as the forms library writes them.
    values[1] = Font_Effects(values[1], f);
    mask = values[1] ? mask | 2 : mask & ~uint64_t{2};
    const double twips = std::round(f.size * 20);
    if (!(twips >= 0 && twips <= 0xFFFFFFFF)) return false;
    values[2] = static_cast<uint32_t>(twips);
    mask |= 4;
    if (mask >> 7 & 1) values[7] = Font_Weight(values[7], f.bold);
    std::string out = p.substr(0, 4);
    Le_Put(out, static_cast<uint32_t>(mask), 4);
    out += Encode_Block(mask, t, values);
    // The same face keeps the bytes that padded it; a new one is padded with zeros.
    out += chars +
           (chars == had_chars ? had_pad : std::string(frx::Pad4(chars.size()) - chars.size(), '\0')) + tail;
    if (out.size() - 4 > 0xFFFF) return false;
    Le_Set(out, 2, static_cast<uint32_t>(out.size() - 4), 2);
    p = std::move(out);
    return true;
}

// Writes `f` into a standard font `p` (version, character set, flags, weight, height in 1/10000 pt,
// the face name's length and its bytes in the set's code page); the version and the set stay.
// False when the face name cannot be written in that code page or is too long.
bool Put_Std_Font(std::string& p, const Frx_Font& f) {
    if (p.size() < 11 || 11 + Le_Get(p, 10, 1) != p.size()) return false;
    std::string face;
    if (Le_Get(p, 1, 2) == 128) {  // the Japanese character set
        face = vb::To_Cp932(f.name);
        if (vb::From_Cp932(face) != f.name) return false;
    } else {
        for (wchar_t c : f.name) {
            if (c > 0xFF) return false;
            face.push_back(static_cast<char>(c));
        }
    }
    const double height = std::round(f.size * 10000);
    if (face.size() > 0xFF || !(height >= 0 && height <= 0xFFFFFFFF)) return false;
    std::string out = p.substr(0, 3);
    Le_Put(out, Font_Effects(Le_Get(p, 3, 1), f), 1);
    Le_Put(out, Font_Weight(Le_Get(p, 4, 2), f.bold), 2);
    Le_Put(out, static_cast<uint32_t>(height), 4);
    Le_Put(out, static_cast<uint32_t>(face.size()), 1);
    p = out + face;
    return true;
}

double Stored(double points) { return Himetric_To_Points(Points_To_Himetric(points)); }

bool Same_Stored(double a, double b) { return Stored(a) == Stored(b); }

std::wstring Quoted(const std::wstring& s) { return L"\"" + s + L"\""; }

// Writes one control's site fields; false (with `why`) for a value the site cannot hold.
bool Change_Site(Site_Fields& f, const frx::Site& s, const Frx_Control& want, const Frx_Control& had, std::wstring& why) {
    if (want.name != had.name) f.Set_Text(0, want.name);
    auto text = [&](int bit, const std::wstring& w, const std::wstring& h) {
        if (w == h) return;
        if (w.empty())
            f.Drop_Text(bit);
        else
            f.Set_Text(bit, w);
    };
    text(1, want.tag, had.tag);
    text(11, want.tip_text, had.tip_text);
    text(13, want.control_source, had.control_source);
    if (want.help_context_id != had.help_context_id) {
        f.value[3] = static_cast<uint32_t>(want.help_context_id);
        f.mask |= 1u << 3;
    }
    const uint32_t flags = (s.flags & ~3u) | (want.tab_stop ? 1u : 0u) | (want.visible ? 2u : 0u);
    if (flags != s.flags) {
        f.value[4] = flags;
        f.mask |= 1u << 4;
    }
    if (want.tab_index != had.tab_index) {
        if (want.tab_index < -32768 || want.tab_index > 32767)
            return why = L"the TabIndex of " + Quoted(want.name) + L" does not fit the file", false;
        f.value[6] = static_cast<uint32_t>(want.tab_index) & 0xFFFF;
        f.mask |= 1u << 6;
    }
    if (!Same_Stored(want.left, had.left)) f.left = static_cast<uint32_t>(Points_To_Himetric(want.left));
    if (!Same_Stored(want.top, had.top)) f.top = static_cast<uint32_t>(Points_To_Himetric(want.top));
    if (!Same_Stored(want.left, had.left) || !Same_Stored(want.top, had.top)) f.mask |= 1u << 8;
    return true;
}

bool Site_Changed(const Frx_Control& w, const Frx_Control& h) {
    return w.name != h.name || w.tag != h.tag || w.tip_text != h.tip_text || w.control_source != h.control_source ||
           w.help_context_id != h.help_context_id ||
           w.tab_stop != h.tab_stop || w.visible != h.visible || w.tab_index != h.tab_index ||
           !Same_Stored(w.left, h.left) || !Same_Stored(w.top, h.top);
}

// Fonts as the file holds them: the size to the twip; strikethrough is not the designer's.
bool Font_Changed(const Frx_Control& w, const Frx_Control& h) {
    if (w.has_font != h.has_font) return true;
    if (!w.has_font) return false;
    const Frx_Font &a = w.font, &b = h.font;
    return a.name != b.name || std::lround(a.size * 20) != std::lround(b.size * 20) || a.bold != b.bold || a.italic != b.italic ||
           a.underline != b.underline;
}

bool Size_Changed(const Frx_Control& w, const Frx_Control& h) {
    return !Same_Stored(w.width, h.width) || !Same_Stored(w.height, h.height);
}

std::vector<std::wstring> Split_Path(const std::wstring& storage) {
    return storage.empty() ? std::vector<std::wstring>() : vb::Split(storage, L"/");
}

std::vector<std::wstring> Leaf(std::vector<std::wstring> path, const wchar_t* name) {
    path.emplace_back(name);
    return path;
}

// The streams of one storage as they are being changed.
struct Storage {
    std::vector<std::wstring> path;
    std::string f;
    bool has_o = false;
    std::vector<std::string> objects;  // each streamed site's data in "o", by site
    std::string o_tail;                // what follows them
    bool reparse = false;              // a text of "f" changed length: its sites moved
    frx::Form_Stream form;
    std::map<size_t, const Frx_Control*> want, had;  // by site
};

}  // namespace

long Points_To_Himetric(double points) { return std::lround(points * 2540.0 / 72.0); }

bool Same_Frx_Controls(const std::vector<Frx_Control>& want, const std::vector<Frx_Control>& read, std::wstring& why) {
    if (want.size() != read.size()) {
        why = std::to_wstring(read.size()) + L" controls in the file, " + std::to_wstring(want.size()) + L" in the designer";
        return false;
    }
    for (size_t i = 0; i < want.size(); ++i) {
        const Frx_Control &w = want[i], &r = read[i];
        const wchar_t* field = nullptr;
        if (w.name != r.name) field = L"Name";
        else if (w.type_name != r.type_name) field = L"type";
        else if (w.parent != r.parent) field = L"container";
        else if (w.tab_index != r.tab_index) field = L"TabIndex";
        else if (w.tab_stop != r.tab_stop) field = L"TabStop";
        else if (w.visible != r.visible) field = L"Visible";
        else if (w.enabled != r.enabled) field = L"Enabled";
        else if (w.tag != r.tag) field = L"Tag";
        else if (w.tip_text != r.tip_text) field = L"ControlTipText";
        else if (w.control_source != r.control_source) field = L"ControlSource";
        else if (w.help_context_id != r.help_context_id) field = L"HelpContextID";
        else if (!Same_Stored(w.left, r.left) || !Same_Stored(w.top, r.top)) field = L"position";
        else if (!Same_Stored(w.width, r.width) || !Same_Stored(w.height, r.height)) field = L"size";
        else if (w.has_caption != r.has_caption || (w.has_caption && w.caption != r.caption)) field = L"Caption";
        else if (w.has_text != r.has_text || (w.has_text && w.text != r.text)) field = L"Text";
        else if (Font_Changed(w, r)) field = L"font";
        if (field) {
            why = L"the " + std::wstring(field) + L" of " + Quoted(w.name) + L" differs";
            return false;
        }
    }
    return true;
}

bool Write_Frx(std::string_view bytes, const std::vector<Frx_Control>& want, std::string& out, std::wstring& why) {
    out.clear();
    std::vector<Frx_Control> had;
    if (!Read_Frx(bytes, had, why)) return false;
    if (want.size() != had.size()) {
        why = L"the designer holds " + std::to_wstring(want.size()) + L" controls, the file " + std::to_wstring(had.size()) +
              L"; controls added or removed cannot be written";
        return false;
    }
    std::set<std::wstring> names;
    for (const auto& w : want)
        if (w.name.empty() || !names.insert(Name_Key(w.name)).second)
            return why = w.name.empty() ? L"a control without a name" : L"two controls are named " + Quoted(w.name), false;
    for (size_t i = 0; i < want.size(); ++i)
        if (want[i].type_name != had[i].type_name || want[i].parent != had[i].parent)
            return why = L"the place or type of " + Quoted(want[i].name) + L" cannot be written into the file", false;
    const std::string_view file = bytes.substr(frx::k_Header);
    Cfb_File cfb;
    if (!cfb.Open(file, why)) return false;
    std::map<std::wstring, Storage> storages;
    auto storage = [&](const std::wstring& key) -> Storage* {
        auto [it, fresh] = storages.try_emplace(key);
        Storage& s = it->second;
        if (fresh) {
            s.path = Split_Path(key);
            auto f = cfb.Stream(Leaf(s.path, L"f"));
            auto o = cfb.Stream(Leaf(s.path, L"o"));
            std::wstring ignored;
            if (!f || !frx::Read_Form_Stream(*f, s.form, ignored)) return nullptr;
            s.f = std::move(*f);
            s.has_o = o.has_value();
            // Each streamed site's data, in site order, then what follows them.
            const std::string all = o.value_or(std::string());
            size_t at = 0;
            s.objects.resize(s.form.sites.size());
            for (size_t k = 0; k < s.form.sites.size(); ++k) {
                const frx::Site& st = s.form.sites[k];
                if (!(st.flags & 0x10)) continue;
                if (at > all.size() || st.object_size > all.size() - at) return nullptr;
                s.objects[k] = all.substr(at, st.object_size);
                at += st.object_size;
            }
            s.o_tail = all.substr(at);
        }
        return &s;
    };
    auto cannot = [&](const wchar_t* field, const Frx_Control& w) {
        why = L"the " + std::wstring(field) + L" of " + Quoted(w.name) + L" cannot be written into the file";
        return false;
    };
    for (size_t i = 0; i < want.size(); ++i) {
        const Frx_Control &w = want[i], &h = had[i];
        const bool site = Site_Changed(w, h), size = Size_Changed(w, h), enabled = w.enabled != h.enabled,
                   caption = w.has_caption != h.has_caption || (w.has_caption && w.caption != h.caption),
                   text = w.has_text != h.has_text || (w.has_text && w.text != h.text);
        const bool font = Font_Changed(w, h);
        // A font is written where the file holds one; it is neither added nor taken away.
        if (font && (!w.has_font || !h.has_font)) return cannot(L"font", w);
        if (!site && !size && !enabled && !caption && !text && !font) continue;
        Storage* s = storage(h.storage);
        if (!s || h.site >= s->form.sites.size()) return why = L"the form cannot be read again", false;
        s->want[h.site] = &w;
        s->had[h.site] = &h;
        const frx::Site& st = s->form.sites[h.site];
        const bool container = w.type_name == L"Frame" || w.type_name == L"MultiPage" || w.type_name == L"Page";
        Storage* inner = container ? storage(h.storage + (h.storage.empty() ? L"" : L"/") + frx::Storage_Name(st.id)) : nullptr;
        if (container && !inner) return why = L"the form cannot be read again", false;
        if ((enabled && !container) || text)
            if (container || !(st.flags & 0x10)) return cannot(enabled ? L"Enabled" : L"Text", w);
        // A page's caption is a tab of its multi-page's tab strip, a site of the same storage; a
        // multi-page without tabs for it keeps it in the page's own form stream, as a frame does.
        bool own_caption = w.type_name == L"Frame";
        if (caption && w.type_name == L"Page") {
            size_t page = 0;
            for (size_t k = 0; k < i; ++k) page += had[k].type_name == L"Page" && had[k].parent == h.parent;
            size_t strip = s->form.sites.size();
            for (size_t k = 0; k < s->form.sites.size(); ++k)
                if (s->form.sites[k].name.empty() && (s->form.sites[k].flags & 0x10) && s->form.sites[k].cls == 18) strip = k;
            uint32_t style = 0;
            const frx::Object_Data d =
                strip < s->form.sites.size() ? frx::Read_Object(s->objects[strip], L"TabStrip", style) : frx::Object_Data{};
            if (page < d.item_pos.size()) {
                if (d.items_bytes_at == frx::k_None_At) return cannot(L"Caption", w);
                std::string& tabs = s->objects[strip];
                const size_t was = tabs.size();
                if (!Replace_Text(tabs, d.item_pos[page], w.caption, true, d.items_count_chars)) return cannot(L"Caption", w);
                Le_Set(tabs, d.items_bytes_at, static_cast<uint32_t>(Le_Get(tabs, d.items_bytes_at, 4) + tabs.size() - was), 4);
            } else {
                own_caption = true;
            }
        }
        const long width = Points_To_Himetric(w.width), height = Points_To_Himetric(w.height);
        if (container) {
            // A container's size and a frame's caption are its own form stream's.
            if (caption && w.type_name == L"MultiPage") return cannot(L"Caption", w);
            if (size) {
                if (inner->form.size_at == frx::k_None_At) return cannot(L"size", w);
                Le_Set(inner->f, inner->form.size_at, static_cast<uint32_t>(width), 4);
                Le_Set(inner->f, inner->form.size_at + 4, static_cast<uint32_t>(height), 4);
            }
            if (enabled) {
                // A container's Enabled is bit 2 of its form stream's flags (absent: those flags are 4).
                auto flags = [&] {
                    frx::Form_Stream form;
                    std::wstring ignored;
                    return frx::Read_Form_Stream(inner->f, form, ignored) ? form.flags_at : frx::k_None_At;
                };
                if (flags() == frx::k_None_At && !Add_Field(inner->f, frx::k_Form_Table, 6, 0x4)) return cannot(L"Enabled", w);
                const size_t at = flags();
                if (at == frx::k_None_At) return cannot(L"Enabled", w);
                Le_Set(inner->f, at, (Le_Get(inner->f, at, 4) & ~4u) | (w.enabled ? 4u : 0u), 4);
                inner->reparse = true;
            }
            if (caption && own_caption) {
                auto where = [&] {
                    frx::Form_Stream form;
                    std::wstring ignored;
                    return frx::Read_Form_Stream(inner->f, form, ignored) ? form.caption_pos : frx::Text_Pos{};
                };
                if (!Put_Text(inner->f, frx::k_Form_Table, 19, where, w.caption)) return cannot(L"Caption", w);
                inner->reparse = true;
            }
            if (font && w.type_name == L"MultiPage") {
                // A multi-page's font is its tab strip's, a site of its own storage.
                size_t strip = inner->form.sites.size();
                for (size_t k = 0; k < inner->form.sites.size(); ++k)
                    if (inner->form.sites[k].name.empty() && (inner->form.sites[k].flags & 0x10) && inner->form.sites[k].cls == 18)
                        strip = k;
                if (strip == inner->form.sites.size()) return cannot(L"font", w);
                std::string& tabs = inner->objects[strip];
                uint32_t style = 0;
                const frx::Object_Data d = frx::Read_Object(tabs, L"TabStrip", style);
                if (d.font_at == frx::k_None_At) return cannot(L"font", w);
                std::string props = tabs.substr(d.font_at, d.font_end - d.font_at);
                if (!Put_Text_Props(props, w.font)) return cannot(L"font", w);
                tabs.replace(d.font_at, d.font_end - d.font_at, props);
            } else if (font) {
                // A frame's font is its own form stream's: a standard font or text properties.
                frx::Form_Stream form;
                std::wstring ignored;
                if (!frx::Read_Form_Stream(inner->f, form, ignored) || form.font_at == frx::k_None_At) return cannot(L"font", w);
                std::string rec = inner->f.substr(form.font_at, form.font_end - form.font_at);
                if (!(form.std_font ? Put_Std_Font(rec, w.font) : Put_Text_Props(rec, w.font))) return cannot(L"font", w);
                inner->f.replace(form.font_at, form.font_end - form.font_at, rec);
                inner->reparse = true;
            }
            continue;
        }
        if ((size || caption || font) && !(st.flags & 0x10)) return cannot(size ? L"size" : caption ? L"Caption" : L"font", w);
        if (!(st.flags & 0x10)) continue;
        std::string& data = s->objects[h.site];
        // Read again before each step: a text of another length moves what follows it.
        auto object = [&] {
            uint32_t style = 0;
            return frx::Read_Object(data, st.cls == 15 ? L"MorphData" : w.type_name, style);
        };
        if (size) {
            const frx::Object_Data d = object();
            if (d.size_at == frx::k_None_At) return cannot(L"size", w);
            Le_Set(data, d.size_at, static_cast<uint32_t>(width), 4);
            Le_Set(data, d.size_at + 4, static_cast<uint32_t>(height), 4);
        }
        // The table of the control's data, and its caption's and text's fields.
        const bool morph = st.cls == 15 || w.type_name == L"TextBox" || w.type_name == L"ListBox" || w.type_name == L"ComboBox" ||
                           w.type_name == L"CheckBox" || w.type_name == L"OptionButton" || w.type_name == L"ToggleButton";
        const bool label = w.type_name == L"Label";
        if ((caption || text || enabled) && !morph && !label && w.type_name != L"CommandButton")
            return cannot(caption ? L"Caption" : text ? L"Text" : L"Enabled", w);
        const frx::Field_Table& table = morph ? frx::k_Morph_Table : label ? frx::k_Label_Table : frx::k_Button_Table;
        if (enabled) {
            // Enabled is bit 1 of the flags; data without them holds the file format's default flags.
            if (object().flags_at == frx::k_None_At &&
                !Add_Field(data, table, morph ? 0 : 2, morph ? 0x2C80081Bu : label ? 0x0080001Bu : 0x0000001Bu))
                return cannot(L"Enabled", w);
            const size_t at = object().flags_at;
            if (at == frx::k_None_At) return cannot(L"Enabled", w);
            Le_Set(data, at, (Le_Get(data, at, 4) & ~2u) | (w.enabled ? 2u : 0u), 4);
        }
        if (caption && !Put_Text(data, table, morph ? 23 : 3, [&] { return object().caption_pos; }, w.caption))
            return cannot(L"Caption", w);
        if (text && !Put_Text(data, table, 22, [&] { return object().text_pos; }, w.text)) return cannot(L"Text", w);
        if (font) {
            // Its text properties follow its data block and pictures.
            const frx::Object_Data d = object();
            if (d.font_at == frx::k_None_At) return cannot(L"font", w);
            std::string props = data.substr(d.font_at, d.font_end - d.font_at);
            if (!Put_Text_Props(props, w.font)) return cannot(L"font", w);
            data.replace(d.font_at, d.font_end - d.font_at, props);
        }
    }
    // Each form stream with changed sites is written again around them.
    Cfb_File::Changes changes;
    for (auto& entry : storages) {
        Storage& s = entry.second;
        if (s.reparse) {
            std::wstring ignored;
            if (!frx::Read_Form_Stream(s.f, s.form, ignored)) return why = L"the form cannot be written", false;
        }
        // A site whose data changed size takes the new size.
        auto resized = [&](size_t k) { return (s.form.sites[k].flags & 0x10) && s.objects[k].size() != s.form.sites[k].object_size; };
        bool any_resized = false;
        for (size_t k = 0; k < s.form.sites.size(); ++k) any_resized = any_resized || resized(k);
        if (!s.want.empty() || any_resized) {
            const auto& sites = s.form.sites;
            if (s.form.sites_end > s.f.size()) return why = L"the list of controls runs past its stream", false;
            std::string f = s.f.substr(0, sites.front().at);
            for (size_t k = 0; k < sites.size(); ++k) {
                auto w = s.want.find(k);
                if (w == s.want.end() && !resized(k)) {
                    f += s.f.substr(sites[k].at, sites[k].end - sites[k].at);
                    continue;
                }
                const std::wstring name = Quoted(sites[k].name);
                Site_Fields fields;
                if (!fields.Parse(s.f, sites[k])) return why = L"the entry of " + name + L" holds fields this writer does not know", false;
                if (w != s.want.end() && !Change_Site(fields, sites[k], *w->second, *s.had[k], why)) return false;
                if (resized(k)) {
                    if (!(fields.mask >> 5 & 1)) return why = L"the entry of " + name + L" has no size of its data", false;
                    fields.value[5] = static_cast<uint32_t>(s.objects[k].size());
                }
                const std::string site = fields.Encode();
                if (Le_Get(site, 2, 2) + 4 != site.size()) return why = L"the entry of " + name + L" grows past what the file can hold", false;
                f += site;
            }
            const size_t grown = f.size(), was = s.form.sites_end;
            f += s.f.substr(s.form.sites_end);
            const int64_t count = static_cast<int64_t>(Le_Get(s.f, s.form.sites_at + 4, 4)) + static_cast<int64_t>(grown) -
                                  static_cast<int64_t>(was);
            if (count < 0 || count > 0xFFFFFFFFll) return why = L"the form cannot be written", false;
            Le_Set(f, s.form.sites_at + 4, static_cast<uint32_t>(count), 4);
            s.f = std::move(f);
        }
        std::string o;
        for (const auto& d : s.objects) o += d;
        o += s.o_tail;
        if (auto old = cfb.Stream(Leaf(s.path, L"f")); old && *old != s.f) changes[Leaf(s.path, L"f")] = s.f;
        if (auto old = cfb.Stream(Leaf(s.path, L"o")); s.has_o && old && *old != o) changes[Leaf(s.path, L"o")] = o;
        if (!s.has_o && !o.empty()) return why = L"the form cannot be written", false;
    }
    if (changes.empty()) {
        out.assign(bytes);
    } else {
        std::string compound;
        if (!Cfb_File::Rewrite(file, changes, compound, why)) return false;
        out.assign(bytes.substr(0, frx::k_Header));
        // The header's size of what follows, where it held the old one.
        if (Le_Get(out, 4, 4) == file.size()) Le_Set(out, 4, static_cast<uint32_t>(compound.size()), 4);
        out += compound;
    }
    std::vector<Frx_Control> back;
    std::wstring differs;
    if (!Read_Frx(out, back, differs) || !Same_Frx_Controls(want, back, differs)) {
        why = L"the form written would not read back as the designer holds it (" + differs + L")";
        out.clear();
        return false;
    }
    return true;
}

}  // namespace vbe
