// Makes small .frx files for tests: the 24-byte header, then a compound file whose streams hold a
// form in the forms library's layout (sites in "f", each control's data in "o", a frame's contents
// in its storage "i<id>").
//   auto f = qt::Frx_Form().Caption(L"明細").Size(3000, 2000);
//   f.Add(qt::Frx_Site{L"CmdOK", 4, qt::k_Cls_Button, 423, 212}.With(qt::Button_Data(L"OK", 1905, 635)));
//   std::string bytes = qt::Make_Frx({{L"f", f.Stream()}, {L"o", f.Objects()}});
#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qt {

inline constexpr uint16_t k_Cls_Page = 7, k_Cls_TabStrip = 18, k_Cls_MultiPage = 57, k_Cls_Image = 12, k_Cls_Frame = 14, k_Cls_Button = 17, k_Cls_Label = 21, k_Cls_TextBox = 23,
                          k_Cls_ListBox = 24, k_Cls_ComboBox = 25, k_Cls_CheckBox = 26, k_Cls_OptionButton = 27,
                          k_Cls_SpinButton = 16, k_Cls_ScrollBar = 47;

namespace frx_detail {
inline void Put(std::string& s, uint64_t v, int n) {
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}
inline void Pad4(std::string& s, size_t from) {
    while ((s.size() - from) % 4) s.push_back('\0');
}
// The byte count with its "compressed" flag, and the characters.
inline uint32_t Str_Len(const std::wstring& t) {
    bool narrow = std::all_of(t.begin(), t.end(), [](wchar_t c) { return c < 0x80; });
    return narrow ? static_cast<uint32_t>(t.size()) | 0x80000000u : static_cast<uint32_t>(t.size() * 2);
}
inline void Put_Str(std::string& s, const std::wstring& t) {
    size_t from = s.size();
    bool narrow = Str_Len(t) >> 31;
    for (wchar_t c : t) Put(s, static_cast<uint32_t>(c), narrow ? 1 : 2);
    Pad4(s, from);
}
}  // namespace frx_detail

// A command button's or label's data: caption and size (HIMETRIC).
inline std::string Button_Data(const std::wstring& caption, long width, long height) {
    using namespace frx_detail;
    std::string body;
    Put(body, 0x28, 4);  // caption, size
    Put(body, Str_Len(caption), 4);
    Put_Str(body, caption);
    Put(body, static_cast<uint32_t>(width), 4);
    Put(body, static_cast<uint32_t>(height), 4);
    std::string s("\x00\x02", 2);
    Put(s, body.size(), 2);
    return s + body;
}

// A text box's, list's or check box's data: size, value and caption.
inline std::string Morph_Data(long width, long height, const std::wstring& value, const std::wstring& caption) {
    using namespace frx_detail;
    std::string body;
    Put(body, (1u << 8) | (1u << 22) | (1u << 23), 8);
    Put(body, Str_Len(value), 4);
    Put(body, Str_Len(caption), 4);
    Put(body, static_cast<uint32_t>(width), 4);
    Put(body, static_cast<uint32_t>(height), 4);
    Put_Str(body, value);
    Put_Str(body, caption);
    std::string s("\x00\x02", 2);
    Put(s, body.size(), 2);
    return s + body;
}

// A tab strip's data: its size (HIMETRIC) and its tabs' captions. With `count_chars` a wide
// caption's count is its characters (05 00 00 00 and five UTF-16 characters), as some files hold it.
inline std::string Tab_Strip_Data(const std::vector<std::wstring>& tabs, long width, long height, bool count_chars = false) {
    using namespace frx_detail;
    std::string items;
    for (const auto& t : tabs) {
        const uint32_t n = Str_Len(t);
        Put(items, count_chars && !(n >> 31) ? n / 2 : n, 4);
        Put_Str(items, t);
    }
    std::string body;
    Put(body, (1u << 4) | (1u << 5), 4);  // size, items
    Put(body, items.size(), 4);
    Put(body, static_cast<uint32_t>(width), 4);
    Put(body, static_cast<uint32_t>(height), 4);
    body += items;
    std::string s("\x00\x02", 2);
    Put(s, body.size(), 2);
    return s + body;
}

// The forms library's text properties (a control's font, after its data): face, height in twips,
// effects (1 bold, 2 italic, 4 underline).
inline std::string Text_Props(const std::wstring& face, uint32_t twips, uint32_t effects = 0) {
    using namespace frx_detail;
    std::string body;
    Put(body, 0x1 | 0x2 | 0x4, 4);  // name, effects, height
    Put(body, Str_Len(face), 4);
    Put(body, effects, 4);
    Put(body, twips, 4);
    Put_Str(body, face);
    std::string s("\x00\x02", 2);
    Put(s, body.size(), 2);
    return s + body;
}

// A standard font as a form or frame keeps it: its GUID, then version, character set, flags,
// weight, height in 1/10000 pt and the face name's bytes in the set's code page.
inline std::string Std_Font(const std::string& face, uint16_t charset, uint32_t height, uint16_t weight = 400) {
    using namespace frx_detail;
    std::string s("\x03\x52\xe3\x0b\x91\x8f\xce\x11\x9d\xe3\x00\xaa\x00\x4b\xb8\x51", 16);
    Put(s, 1, 1);
    Put(s, charset, 2);
    Put(s, 0, 1);
    Put(s, weight, 2);
    Put(s, height, 4);
    Put(s, face.size(), 1);
    return s + face;
}

struct Frx_Site {
    Frx_Site(std::wstring name_, long id_, uint16_t cls_ = k_Cls_Button, long left_ = 0, long top_ = 0,
             int16_t tab_index_ = 0, std::wstring tag_ = L"", uint32_t flags_ = 0x33)
        : name(std::move(name_)), id(id_), cls(cls_), left(left_), top(top_), tab_index(tab_index_),
          tag(std::move(tag_)), flags(flags_) {}
    std::wstring name;
    long id = 0;
    uint16_t cls = k_Cls_Button;
    long left = 0, top = 0;  // HIMETRIC
    int16_t tab_index = 0;
    std::wstring tag;
    uint32_t flags = 0x33;  // TabStop, Visible, streamed
    std::string object;    // its data in "o" (streamed controls)
    Frx_Site& With(std::string data) {
        object = std::move(data);
        return *this;
    }
};

class Frx_Form {
public:
    Frx_Form& Caption(std::wstring c) {
        caption_ = std::move(c);
        return *this;
    }
    // Its own font (Std_Font), kept after its properties.
    Frx_Form& Font(std::string font) {
        font_ = std::move(font);
        return *this;
    }
    Frx_Form& Size(long w, long h) {
        width_ = w;
        height_ = h;
        return *this;
    }
    Frx_Form& Add(Frx_Site s) {
        sites_.push_back(std::move(s));
        return *this;
    }
    // A class of the form's class table (a control of another library), given by its 16 GUID bytes
    // as the file holds them; a site takes it with the class 0x8000 + its index.
    Frx_Form& Class(std::string guid) {
        classes_.push_back(std::move(guid));
        return *this;
    }
    // The "f" stream.
    std::string Stream() const {
        using namespace frx_detail;
        std::string body;
        uint32_t mask = (1u << 6) | (1u << 10) | (caption_.empty() ? 0 : 1u << 19) | (font_.empty() ? 0 : 1u << 20);
        Put(body, mask, 4);
        Put(body, classes_.empty() ? 0x8004 : 0x0004, 4);  // enabled; without classes, no class table
        if (!caption_.empty()) Put(body, Str_Len(caption_), 4);
        if (!font_.empty()) Put(body, 0xFFFF, 4);  // the font's place in the block, padded
        Put(body, static_cast<uint32_t>(width_), 4);
        Put(body, static_cast<uint32_t>(height_), 4);
        if (!caption_.empty()) Put_Str(body, caption_);
        std::string s("\x00\x04", 2);
        Put(s, body.size(), 2);
        s += body + font_;
        if (!classes_.empty()) {
            Put(s, classes_.size(), 2);
            for (const auto& g : classes_) {
                // Its mask, then its class, event and default interface ids.
                Put(s, 0, 2);
                Put(s, 4 + 48, 2);
                Put(s, 0xE, 4);
                s += g + g + g;
            }
            Pad4(s, 0);
        }
        std::string sites;
        for (size_t i = 0; i < sites_.size(); ++i) Put(sites, 0x0100, 2);  // depth 0, one ordinary site
        Pad4(sites, 0);
        for (const auto& site : sites_) {
            std::string b;
            const bool streamed = site.flags & 0x10;
            uint32_t m = 0x1 | 0x4 | 0x10 | 0x40 | 0x80 | 0x100 | (site.tag.empty() ? 0 : 0x2) | (streamed ? 0x20 : 0);
            Put(b, m, 4);
            Put(b, Str_Len(site.name), 4);
            if (!site.tag.empty()) Put(b, Str_Len(site.tag), 4);
            Put(b, static_cast<uint32_t>(site.id), 4);
            Put(b, site.flags, 4);
            if (streamed) Put(b, site.object.size(), 4);
            Put(b, static_cast<uint16_t>(site.tab_index), 2);
            Put(b, site.cls, 2);
            Put_Str(b, site.name);
            if (!site.tag.empty()) Put_Str(b, site.tag);
            Put(b, static_cast<uint32_t>(site.left), 4);
            Put(b, static_cast<uint32_t>(site.top), 4);
            Put(sites, 0, 2);
            Put(sites, b.size(), 2);
            sites += b;
        }
        Put(s, sites_.size(), 4);
        Put(s, sites.size(), 4);
        return s + sites;
    }
    // The "o" stream: the streamed controls' data in site order.
    std::string Objects() const {
        std::string o;
        for (const auto& s : sites_)
            if (s.flags & 0x10) o += s.object;
        return o;
    }

private:
    std::wstring caption_;
    std::string font_;
    long width_ = 4000, height_ = 3000;
    std::vector<Frx_Site> sites_;
    std::vector<std::string> classes_;
};

// A compound file (512-byte sectors; streams under 4096 bytes in the small-stream container, larger
// ones in sectors of their own) behind the .frx header. Streams are named by path: "f", "i05/f".
// `shared` names streams that take the sectors of another one (path, path of the other, which must be
// a large stream listed before it): a crafted file whose streams overlap.
inline std::string Make_Frx(const std::vector<std::pair<std::wstring, std::string>>& streams,
                            const std::vector<std::pair<std::wstring, std::wstring>>& shared = {}) {
    using namespace frx_detail;
    struct Ent {
        std::wstring name;
        uint8_t type;
        std::vector<size_t> kids;
        std::string data;
        uint32_t start = 0xFFFFFFFE;
        std::wstring path;
        uint64_t size = 0;
    };
    std::vector<Ent> d{{L"Root Entry", 5, {}, {}, 0xFFFFFFFE, {}, 0}};
    auto add = [&](const std::wstring& path, const std::string& data) {
        size_t cur = 0, from = 0;
        for (;;) {
            size_t slash = path.find(L'/', from);
            std::wstring part = path.substr(from, slash == std::wstring::npos ? std::wstring::npos : slash - from);
            const bool leaf = slash == std::wstring::npos;
            size_t found = SIZE_MAX;
            for (size_t k : d[cur].kids)
                if (d[k].name == part) found = k;
            if (found == SIZE_MAX) {
                d.push_back(Ent{part, static_cast<uint8_t>(leaf ? 2 : 1), {}, leaf ? data : std::string(), 0xFFFFFFFE, {}, 0});
                found = d.size() - 1;
                d[found].path = path;
                d[found].size = data.size();
                d[cur].kids.push_back(found);
            }
            cur = found;
            if (leaf) return found;
            from = slash + 1;
        }
    };
    for (const auto& [path, data] : streams) add(path, data);
    std::vector<std::pair<size_t, std::wstring>> sharing;
    for (const auto& [path, other] : shared) sharing.push_back({add(path, std::string()), other});
    // Small streams: 64-byte mini sectors in the root's stream.
    std::string mini;
    std::vector<uint32_t> mini_fat;
    for (auto& e : d) {
        if (e.type != 2 || e.data.empty() || e.data.size() >= 4096) continue;
        e.start = static_cast<uint32_t>(mini.size() / 64);
        const size_t n = (e.data.size() + 63) / 64;
        for (size_t i = 0; i < n; ++i) mini_fat.push_back(i + 1 < n ? e.start + static_cast<uint32_t>(i) + 1 : 0xFFFFFFFE);
        mini += e.data;
        mini.resize(mini.size() + (64 - mini.size() % 64) % 64, '\0');
    }
    auto sectors_of = [](size_t bytes) { return static_cast<uint32_t>((bytes + 511) / 512); };
    size_t big = 0;
    for (const auto& e : d)
        if (e.type == 2 && e.data.size() >= 4096) big += sectors_of(e.data.size());
    const uint32_t dir_n = sectors_of(d.size() * 128), mf_n = sectors_of(mini_fat.size() * 4), ms_n = sectors_of(mini.size());
    // The allocation table first; then the directory, the small-stream table, the container and the
    // large streams.
    const size_t rest = dir_n + mf_n + ms_n + big;
    const uint32_t fat_n = static_cast<uint32_t>((rest + 127) / 127);  // each table sector also names itself
    const uint32_t dir_at = fat_n, mf_at = dir_at + dir_n, ms_at = mf_at + mf_n;
    std::vector<uint32_t> fat(fat_n * 128, 0xFFFFFFFF);
    for (uint32_t i = 0; i < fat_n; ++i) fat[i] = 0xFFFFFFFD;
    auto chain = [&](uint32_t at, uint32_t n) {
        for (uint32_t i = 0; i < n; ++i) fat[at + i] = i + 1 < n ? at + i + 1 : 0xFFFFFFFE;
    };
    chain(dir_at, dir_n);
    chain(mf_at, mf_n);
    chain(ms_at, ms_n);
    std::string sectors;  // the large streams
    uint32_t next = ms_at + ms_n;
    for (auto& e : d) {
        if (e.type != 2 || e.data.size() < 4096) continue;
        const uint32_t n = sectors_of(e.data.size());
        e.start = next;
        chain(next, n);
        next += n;
        sectors += e.data;
        sectors.resize(sectors.size() + (512 - sectors.size() % 512) % 512, '\0');
    }
    for (const auto& [i, other] : sharing)
        for (const auto& e : d)
            if (e.path == other) {
                d[i].start = e.start;
                d[i].size = e.size;
            }
    d[0].start = ms_n ? ms_at : 0xFFFFFFFE;
    std::string h("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    h.append(16, '\0');
    Put(h, 0x3E, 2);
    Put(h, 3, 2);
    Put(h, 0xFFFE, 2);
    Put(h, 9, 2);
    Put(h, 6, 2);
    h.append(10, '\0');
    Put(h, fat_n, 4);  // allocation sectors
    Put(h, dir_at, 4);
    Put(h, 0, 4);
    Put(h, 4096, 4);
    Put(h, mf_n ? mf_at : 0xFFFFFFFE, 4);
    Put(h, mf_n, 4);
    Put(h, 0xFFFFFFFE, 4);
    Put(h, 0, 4);
    for (uint32_t i = 0; i < 109; ++i) Put(h, i < fat_n ? i : 0xFFFFFFFF, 4);  // the table's sectors
    std::string out = h;
    for (uint32_t v : fat) Put(out, v, 4);
    // Directory: each storage's children in a chain of right siblings, in the file format's order.
    std::vector<uint32_t> left(d.size(), 0xFFFFFFFF), right(d.size(), 0xFFFFFFFF), child(d.size(), 0xFFFFFFFF);
    for (size_t i = 0; i < d.size(); ++i) {
        auto kids = d[i].kids;
        std::sort(kids.begin(), kids.end(), [&](size_t a, size_t b) {
            return d[a].name.size() != d[b].name.size() ? d[a].name.size() < d[b].name.size() : d[a].name < d[b].name;
        });
        if (!kids.empty()) child[i] = static_cast<uint32_t>(kids[0]);
        for (size_t k = 0; k + 1 < kids.size(); ++k) right[kids[k]] = static_cast<uint32_t>(kids[k + 1]);
    }
    std::string dir;
    for (size_t i = 0; i < d.size(); ++i) {
        std::string e;
        for (wchar_t c : d[i].name) Put(e, static_cast<uint32_t>(c), 2);
        e.resize(64, '\0');
        Put(e, (d[i].name.size() + 1) * 2, 2);
        e.push_back(static_cast<char>(d[i].type));
        e.push_back(1);  // black
        Put(e, left[i], 4);
        Put(e, right[i], 4);
        Put(e, child[i], 4);
        e.append(16 + 4 + 16, '\0');
        Put(e, d[i].start, 4);
        Put(e, i == 0 ? mini.size() : d[i].size, 4);
        Put(e, 0, 4);
        dir += e;
    }
    dir.resize(dir_n * 512, '\0');
    out += dir;
    std::string mf;
    for (uint32_t v : mini_fat) Put(mf, v, 4);
    mf.resize(mf_n * 512, '\xFF');
    out += mf;
    mini.resize(ms_n * 512, '\0');
    out += mini;
    out += sectors;
    // The .frx header: "LB", version, then the size of what follows.
    std::string frx("LB\x08\x00", 4);
    Put(frx, out.size(), 4);
    frx.append(16, '\0');
    return frx + out;
}

}  // namespace qt
