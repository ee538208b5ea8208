// The .docx package: zip through libzip, XML through pugixml, pictures as PNG through libpng.
#include "platform/office/Word_File.h"

#include <png.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <memory>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "platform/office/Word.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Err.h"

namespace office::word {

namespace {

constexpr const char* Ns_W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* Ns_R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* Rel_Doc = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
constexpr const char* Rel_Base = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
constexpr const char* Ct_Main = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
constexpr const char* Ct_Base = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
// 256 MiB for one part. Unzip also refuses a total above four times this, whatever the package's
// size.
constexpr size_t Max_Part = 256u << 20;  // a part larger than this is no document the stand-in reads

// Being noreturn, it can end a branch in which the caller has no value to go on with.
[[noreturn]] void Bad() { vb::Raise(Err_Bad_File, L"The file appears to be corrupted."); }

// What a package may unpack to, and the positions its document may hold: a few megabytes, and past
// that a hundred times the package's size. Text packs at most some twenty to one in a real document;
// a package that unpacks to far more is built to exhaust the reader.
constexpr size_t k_Unpacked_Ratio = 100;
[[noreturn]] void Too_Large() {
    vb::Raise(Err_Bad_File, L"The file appears to be corrupted: it unpacks to more than " +
                                std::to_wstring(k_Unpacked_Ratio) + L" times its size.");
}

std::string U8(std::wstring_view s) { return vb::To_Utf8(s); }
// A null pointer reads as empty text.
std::wstring W(const char* s) { return vb::From_Utf8(s ? s : ""); }

// ---- XML helpers ---------------------------------------------------------------------------------

std::string Print(const pugi::xml_node& n) {
    // Raw output adds no indentation or line breaks, so elements kept as text do not grow from one
    // save to the next.
    std::ostringstream os;
    n.print(os, "", pugi::format_raw);
    return os.str();
}

std::string Print_Doc(const pugi::xml_document& d) {
    std::ostringstream os;
    // The declaration is left out because Xml_Decl puts its own in front.
    d.save(os, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return os.str();
}

// Appends the elements kept as text (Extra) to a node.
void Put_Extra(pugi::xml_node to, const std::wstring& extra) {
    if (extra.empty()) return;
    pugi::xml_document frag;
    std::string s = U8(extra);
    // Fragment mode accepts several top-level elements, which is what the Extra strings hold. The
    // parser does not check namespaces, so prefixes need no declaration here; Root_Ns declares the
    // usual ones on the written root. Text that does not parse adds nothing.
    if (!frag.load_buffer(s.data(), s.size(), pugi::parse_default | pugi::parse_fragment)) return;
    for (auto c : frag.children())
        if (c.type() == pugi::node_element) to.append_copy(c);
}

// Orders an element's children as the schema's sequence has them; names not listed go last, in
// the order they stood.
void Order(pugi::xml_node n, std::initializer_list<const char*> seq) {
    // The children are collected first, since moving them while walking the sibling links would
    // upset the walk.
    std::vector<pugi::xml_node> kids;
    for (auto c : n.children()) kids.push_back(c);
    auto rank = [&](const pugi::xml_node& c) {
        int i = 0;
        for (const char* s : seq) {
            if (std::string_view(c.name()) == s) return i;
            ++i;
        }
        return i;
    };
    // Stable, so repeated elements such as several header references keep their order. With the
    // sequence b, i the children i, x, b rank 1, 2, 0 and come out as b, i, x.
    std::stable_sort(kids.begin(), kids.end(), [&](auto& a, auto& b) { return rank(a) < rank(b); });
    // Moving each child to the end in sorted order leaves the whole list sorted.
    for (auto& c : kids) n.append_move(c);
}

// Reads an on/off element: absent is off, present without a value is on, and 0, false or off
// switch it off.
bool On(const pugi::xml_node& n) {
    if (!n) return false;
    std::string_view v = n.attribute("w:val").as_string("true");
    return v != "0" && v != "false" && v != "off";
}

// A twip is a twentieth of a point: 595.3 points give 11906.
long Twips(double pt) { return std::lround(pt * 20); }
// A page measure in twips. Word keeps them within 22 inches (31,680 twips) either way: a number past
// that is damage and reads as the bound, so that writing it gives a number that reads back the same.
double Points(const pugi::xml_attribute& a, double dflt) {
    // The default is in points, while the attribute is in twips.
    if (!a) return dflt;
    const double twips = a.as_double();
    // Tested before the clamp, because NaN compares false with both bounds and would pass through
    // it.
    if (std::isnan(twips)) return dflt;
    // One twip is 0.05 point, so two decimals keep whole twips exact: 11907 reads as 595.35 and
    // Twips gives 11907 again.
    return std::round(std::clamp(twips, -31680.0, 31680.0) / 20 * 100) / 100;
}

// ---- zip ------------------------------------------------------------------------------------------

struct Zip_Reader {
    // Unpacked bytes by part name. Of two entries with the same name the later one stays.
    std::map<std::string, std::string> parts;
};

}  // namespace

// 4 MiB plus a hundred times the package: 50,000 bytes may unpack to 9,194,304. Read_Docx hands
// the same figure to Reader as its bound on items.
size_t Unpacked_Limit(size_t package) { return (4u << 20) + k_Unpacked_Ratio * package; }

namespace {

// Unpacks the whole package into memory, one map entry per part. Damage and excess size end in a
// raise, so a returned map is complete.
Zip_Reader Unzip(std::string_view bytes) {
    zip_error_t err;
    zip_error_init(&err);
    // The zero leaves the bytes with the caller; libzip reads from them as long as the archive is
    // open, which is within this call.
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &err);
    if (!src) Bad();
    zip_t* z = zip_open_from_source(src, ZIP_RDONLY, &err);
    if (!z) {
        // A failed open leaves the source with the caller, so it is freed here; after a successful
        // one the archive owns it.
        zip_source_free(src);
        zip_error_fini(&err);
        Bad();
    }
    // Discarding closes the archive without writing, and the guard does it on the normal return
    // too.
    std::unique_ptr<zip_t, decltype(&zip_discard)> guard(z, &zip_discard);
    Zip_Reader out;
    zip_int64_t n = zip_get_num_entries(z, 0);
    size_t total = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) Bad();
        std::string name = st.name;
        // Names that end in a slash are directory entries and hold no data.
        if (name.empty() || name.back() == '/') continue;
        // A part that says it unpacks past the limit is refused before it is unpacked.
        if ((st.valid & ZIP_STAT_SIZE) && st.size > Unpacked_Limit(bytes.size()) - std::min(total, Unpacked_Limit(bytes.size())))
            Too_Large();
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        if (!f) Bad();
        std::string data;
        char buf[65536];
        for (;;) {
            zip_int64_t got = zip_fread(f, buf, sizeof buf);
            if (got < 0) {
                zip_fclose(f);
                Bad();
            }
            if (got == 0) break;
            data.append(buf, static_cast<size_t>(got));
            total += static_cast<size_t>(got);
            // Tested after each block of at most 64 KiB, so a part can pass the limit by no more
            // than one block before it is refused.
            if (data.size() > Max_Part || total > 4 * Max_Part) {
                zip_fclose(f);
                Bad();
            }
            // Counts the bytes that really came out, since the size an entry states may be missing
            // or wrong.
            if (total > Unpacked_Limit(bytes.size())) {
                zip_fclose(f);
                Too_Large();
            }
        }
        zip_fclose(f);
        out.parts[name] = std::move(data);
    }
    return out;
}

}  // namespace

// The zip of parts in the order given, each dated `when`.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& parts, long long when) {
    zip_error_t err;
    zip_error_init(&err);
    // An empty, growing memory buffer takes the place of a file on disk; the finished package is
    // read back out of it below.
    zip_source_t* buf = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_t* z = zip_open_from_source(buf, ZIP_TRUNCATE, &err);
    if (!z) vb::Raise(Err_Command_Failed, L"Command failed");
    // Closing the archive gives up its reference to the buffer. This extra reference keeps the
    // buffer alive for reading afterwards, and it is the one freed at the end.
    zip_source_keep(buf);
    for (const auto& [name, data] : parts) {
        // The data is not copied: libzip reads it when the archive is closed, so parts must stay
        // unchanged until zip_close has returned.
        zip_source_t* s = zip_source_buffer(z, data.data(), data.size(), 0);
        zip_int64_t i = zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8);
        // A source that was not added still belongs to this function, so it is freed before the
        // archive and the buffer.
        if (i < 0) {
            zip_source_free(s);
            zip_discard(z);
            zip_source_free(buf);
            vb::Raise(Err_Command_Failed, L"Command failed");
        }
        zip_file_set_mtime(z, static_cast<zip_uint64_t>(i), static_cast<time_t>(when), 0);
        // Parts under 2048 bytes are stored as they are, longer ones deflated at level 6.
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), data.size() < 2048 ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 6);
    }
    if (zip_close(z) != 0) {
        // A failed close leaves the archive open, so it still has to be discarded.
        zip_discard(z);
        zip_source_free(buf);
        vb::Raise(Err_Command_Failed, L"Command failed");
    }
    std::string out;
    zip_stat_t st;
    if (zip_source_stat(buf, &st) == 0 && zip_source_open(buf) == 0) {
        out.resize(static_cast<size_t>(st.size));
        zip_source_read(buf, out.data(), st.size);
        zip_source_close(buf);
    }
    zip_source_free(buf);
    return out;
}

namespace {

// ---- page setup in a section's properties --------------------------------------------------------

constexpr double Grid_Font = 10.5;  // the default font size the character grid is measured against

// Writes a section's page values, held in points, as the children of w:sectPr. Elements may be
// added in any order, because Order at the end puts them into the schema's sequence. The
// document-wide values are needed for the gutter's side alone.
void Put_Sect(pugi::xml_node sp, const Section_Props& s, const Page_Values& doc) {
    auto v = [&](Pg p) { return s.Page[static_cast<size_t>(p)]; };
    Put_Extra(sp, s.Extra);
    static constexpr const char* types[] = {"continuous", "nextColumn", "nextPage", "evenPage", "oddPage"};
    int st = static_cast<int>(v(Pg::SectionStart));
    // The clamp keeps a value out of range from indexing past the table; the same guard stands
    // before the other tables here.
    sp.append_child("w:type").append_attribute("w:val") = types[std::clamp(st, 0, 4)];
    auto sz = sp.append_child("w:pgSz");
    sz.append_attribute("w:w") = Twips(v(Pg::PageWidth));
    sz.append_attribute("w:h") = Twips(v(Pg::PageHeight));
    if (v(Pg::Orientation) == 1) sz.append_attribute("w:orient") = "landscape";
    auto mar = sp.append_child("w:pgMar");
    mar.append_attribute("w:top") = Twips(v(Pg::TopMargin));
    mar.append_attribute("w:right") = Twips(v(Pg::RightMargin));
    mar.append_attribute("w:bottom") = Twips(v(Pg::BottomMargin));
    mar.append_attribute("w:left") = Twips(v(Pg::LeftMargin));
    mar.append_attribute("w:header") = Twips(v(Pg::HeaderDistance));
    mar.append_attribute("w:footer") = Twips(v(Pg::FooterDistance));
    mar.append_attribute("w:gutter") = Twips(v(Pg::Gutter));
    // If either tray is set, both are written; two zeros mean no element.
    if (v(Pg::FirstPageTray) != 0 || v(Pg::OtherPagesTray) != 0) {
        auto ps = sp.append_child("w:paperSrc");
        ps.append_attribute("w:first") = static_cast<long>(v(Pg::FirstPageTray));
        ps.append_attribute("w:other") = static_cast<long>(v(Pg::OtherPagesTray));
    }
    if (v(Pg::LineNumbering_Active) != 0) sp.append_child("w:lnNumType").append_attribute("w:countBy") = 1;
    static constexpr const char* valign[] = {"top", "center", "both", "bottom"};
    if (v(Pg::VerticalAlignment) != 0)
        sp.append_child("w:vAlign").append_attribute("w:val") = valign[std::clamp(static_cast<int>(v(Pg::VerticalAlignment)), 0, 3)];
    if (v(Pg::SuppressEndnotes) != 0) sp.append_child("w:noEndnote");
    if (v(Pg::DifferentFirstPageHeaderFooter) != 0) sp.append_child("w:titlePg");
    // The gutter's side is one setting for the document: 2 is written into each section here,
    // while 1, the top, goes into the settings in Write_Docx.
    if (doc[static_cast<size_t>(Pg::GutterPos)] == 2) sp.append_child("w:rtlGutter");
    static constexpr const char* modes[] = {"default", "linesAndChars", "lines", "snapToChars"};
    auto grid = sp.append_child("w:docGrid");
    grid.append_attribute("w:type") = modes[std::clamp(static_cast<int>(v(Pg::LayoutMode)), 0, 3)];
    // The body is what the margins leave. A4 with 72-point margins has 697.9 points of height; 44
    // lines give a pitch of 13958 / 44, rounded to 317 twips, and Read_Sect gets 44 back from
    // 13958 / 317.
    double body_h = v(Pg::PageHeight) - v(Pg::TopMargin) - v(Pg::BottomMargin);
    double body_w = v(Pg::PageWidth) - v(Pg::LeftMargin) - v(Pg::RightMargin) - v(Pg::Gutter);
    // A page whose margins leave no body has no grid to count (the reader counts none either).
    if (v(Pg::LinesPage) > 0 && body_h > 0) grid.append_attribute("w:linePitch") = std::lround(body_h * 20 / v(Pg::LinesPage));
    // The value is how far the character pitch exceeds Grid_Font, in 4096ths of a point. A body
    // 451.3 points wide with 40 characters has a pitch of 11.2825, so 0.7825 * 4096 gives 3205.
    if (v(Pg::CharsLine) > 0 && body_w > 0) grid.append_attribute("w:charSpace") = std::lround((body_w / v(Pg::CharsLine) - Grid_Font) * 4096);
    Order(sp, {"w:headerReference", "w:footerReference", "w:footnotePr", "w:endnotePr", "w:type", "w:pgSz", "w:pgMar",
               "w:paperSrc", "w:pgBorders", "w:lnNumType", "w:pgNumType", "w:cols", "w:formProt", "w:vAlign",
               "w:noEndnote", "w:titlePg", "w:textDirection", "w:bidi", "w:rtlGutter", "w:docGrid", "w:printerSettings",
               "w:sectPrChange"});
}

// The counterpart of Put_Sect. An empty node is allowed and gives the values set at the start,
// which Read_Docx uses for a body without section properties. The document-wide values change when
// a right-hand gutter is found.
Section_Props Read_Sect(const pugi::xml_node& sp, Page_Values& doc) {
    Section_Props s;
    auto set = [&](Pg p, double x) { s.Page[static_cast<size_t>(p)] = x; };
    auto get = [&](Pg p) { return s.Page[static_cast<size_t>(p)]; };
    // Without these elements a section has the file format's defaults, not the new document's.
    set(Pg::SectionStart, 2);
    set(Pg::LayoutMode, 0);
    set(Pg::CharsLine, 0);
    set(Pg::LinesPage, 0);
    // The grid's numbers are collected in the loop and worked out after it, because they depend on
    // page size and margins, whatever order the elements come in.
    long chars_space = 0;
    long line_pitch = 0;
    bool grid = false;
    std::string extra;
    for (auto c : sp.children()) {
        std::string_view n = c.name();
        if (n == "w:type") {
            // A section type without a value, or with one not listed, counts as a new page.
            std::string_view t = c.attribute("w:val").as_string("nextPage");
            set(Pg::SectionStart, t == "continuous" ? 0 : t == "nextColumn" ? 1 : t == "evenPage" ? 3 : t == "oddPage" ? 4 : 2);
        } else if (n == "w:pgSz") {
            set(Pg::PageWidth, Points(c.attribute("w:w"), 595.3));
            set(Pg::PageHeight, Points(c.attribute("w:h"), 841.9));
            set(Pg::Orientation, std::string_view(c.attribute("w:orient").as_string()) == "landscape" ? 1 : 0);
        } else if (n == "w:pgMar") {
            set(Pg::TopMargin, std::abs(Points(c.attribute("w:top"), 72)));
            set(Pg::BottomMargin, std::abs(Points(c.attribute("w:bottom"), 72)));
            set(Pg::LeftMargin, Points(c.attribute("w:left"), 72));
            set(Pg::RightMargin, Points(c.attribute("w:right"), 72));
            set(Pg::HeaderDistance, Points(c.attribute("w:header"), 36));
            set(Pg::FooterDistance, Points(c.attribute("w:footer"), 36));
            set(Pg::Gutter, Points(c.attribute("w:gutter"), 0));
        } else if (n == "w:paperSrc") {
            set(Pg::FirstPageTray, c.attribute("w:first").as_int());
            set(Pg::OtherPagesTray, c.attribute("w:other").as_int());
        } else if (n == "w:lnNumType") {
            set(Pg::LineNumbering_Active, c.attribute("w:countBy") ? -1 : 0);
        } else if (n == "w:vAlign") {
            // A value not listed, or a missing one, counts as top.
            std::string_view a = c.attribute("w:val").as_string();
            set(Pg::VerticalAlignment, a == "center" ? 1 : a == "both" ? 2 : a == "bottom" ? 3 : 0);
        } else if (n == "w:noEndnote") {
            set(Pg::SuppressEndnotes, On(c) ? -1 : 0);
        } else if (n == "w:titlePg") {
            set(Pg::DifferentFirstPageHeaderFooter, On(c) ? -1 : 0);
        } else if (n == "w:rtlGutter") {
            // Set when on; an element that is off leaves the document's value as it stands.
            if (On(c)) doc[static_cast<size_t>(Pg::GutterPos)] = 2;
        } else if (n == "w:docGrid") {
            // Remembers that a grid element was there; without one both counts stay 0.
            grid = true;
            std::string_view t = c.attribute("w:type").as_string("default");
            set(Pg::LayoutMode, t == "linesAndChars" ? 1 : t == "lines" ? 2 : t == "snapToChars" ? 3 : 0);
            line_pitch = c.attribute("w:linePitch").as_int();
            chars_space = c.attribute("w:charSpace").as_int();
        } else if (c.type() == pugi::node_element && n != "w:sectPrChange") {
            // Elements without a field of their own, such as header references and columns, are
            // kept as text and written back by Put_Sect. The ids they use still resolve, because
            // Read_Docx keeps those relationships. The record of tracked changes is dropped.
            extra += Print(c);
        }
    }
    double body_h = get(Pg::PageHeight) - get(Pg::TopMargin) - get(Pg::BottomMargin);
    double body_w = get(Pg::PageWidth) - get(Pg::LeftMargin) - get(Pg::RightMargin) - get(Pg::Gutter);
    // Lines and characters are counted only on a body the margins leave room for: a pitch derived
    // from a negative body could not be read back.
    if (grid && line_pitch > 0 && body_h > 0) set(Pg::LinesPage, std::max(1L, std::lround(body_h * 20 / line_pitch)));
    // Characters are counted in the modes that have a character grid, 1 and 3; mode 2 has lines
    // alone.
    if (grid && get(Pg::LayoutMode) != 0 && get(Pg::LayoutMode) != 2) {
        // A spacing of -43008 or less would bring the pitch to zero or below, hence the test
        // before the division.
        double pitch = Grid_Font + chars_space / 4096.0;
        if (pitch > 0 && body_w > 0) set(Pg::CharsLine, std::max(1L, std::lround(body_w / pitch)));
    }
    s.Extra = vb::From_Utf8(extra);
    return s;
}

// ---- character properties -------------------------------------------------------------------------

void Put_Run_Props(pugi::xml_node rpr, const Char_Props& p) {
    // Writes just the properties that are set, so plain formatting leaves the node empty and the
    // callers then remove it.
    if (!p.Style.empty()) rpr.append_child("w:rStyle").append_attribute("w:val") = U8(p.Style).c_str();
    if (!p.Font.empty()) {
        auto f = rpr.append_child("w:rFonts");
        // One name serves the three script ranges; Read_Run_Props needs one of them to get it
        // back.
        std::string n = U8(p.Font);
        f.append_attribute("w:ascii") = n.c_str();
        f.append_attribute("w:hAnsi") = n.c_str();
        f.append_attribute("w:eastAsia") = n.c_str();
    }
    if (p.Bold) rpr.append_child("w:b");
    if (p.Italic) rpr.append_child("w:i");
    if (p.Strike) rpr.append_child("w:strike");
    if (p.Color != wdColorAutomatic) {
        char hex[8];
        unsigned c = static_cast<unsigned>(p.Color);
        // The colour number has red in its low byte, while the file wants red first: 255, pure
        // red, is written as FF0000.
        std::snprintf(hex, sizeof hex, "%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        rpr.append_child("w:color").append_attribute("w:val") = hex;
    }
    // Sizes are in half points: 10.5 becomes 21.
    if (p.Size > 0) rpr.append_child("w:sz").append_attribute("w:val") = std::lround(p.Size * 2);
    static constexpr const char* ul[] = {"none", "single", "words", "double", "dotted", "dotted", "thick", "dash"};
    // The underline number is the index into the table, held within it by the clamp; numbers above
    // 7 come out as dash.
    if (p.Underline != 0) rpr.append_child("w:u").append_attribute("w:val") = ul[std::clamp(p.Underline, 0L, 7L)];
    // The kept elements are added after the known ones and then sorted in among them by Order.
    Put_Extra(rpr, p.Extra);
    Order(rpr, {"w:rStyle", "w:rFonts", "w:b", "w:bCs", "w:i", "w:iCs", "w:caps", "w:smallCaps", "w:strike", "w:dstrike",
                "w:outline", "w:shadow", "w:emboss", "w:imprint", "w:noProof", "w:snapToGrid", "w:vanish", "w:webHidden",
                "w:color", "w:spacing", "w:w", "w:kern", "w:position", "w:sz", "w:szCs", "w:highlight", "w:u",
                "w:effect", "w:bdr", "w:shd", "w:fitText", "w:vertAlign", "w:rtl", "w:cs", "w:em", "w:lang",
                "w:eastAsianLayout", "w:specVanish", "w:oMath", "w:rPrChange"});
}

// Reads the direct formatting of a run or paragraph mark, without looking into styles. An empty
// node gives the default properties.
Char_Props Read_Run_Props(const pugi::xml_node& rpr) {
    Char_Props p;
    std::string extra;
    for (auto c : rpr.children()) {
        std::string_view n = c.name();
        if (n == "w:rStyle") {
            p.Style = W(c.attribute("w:val").as_string());
        } else if (n == "w:rFonts") {
            // The East Asian name goes first, then the Latin one; with neither the font stays
            // empty.
            const char* f = c.attribute("w:eastAsia").as_string(c.attribute("w:ascii").as_string());
            p.Font = W(f);
        } else if (n == "w:b") {
            p.Bold = On(c);
        } else if (n == "w:i") {
            p.Italic = On(c);
        } else if (n == "w:strike") {
            p.Strike = On(c);
        } else if (n == "w:color") {
            std::string_view v = c.attribute("w:val").as_string("auto");
            // Six characters are taken as a hex colour; "auto" or any other length leaves the
            // default colour.
            if (v.size() == 6 && v != "auto") {
                unsigned rgb = static_cast<unsigned>(std::strtoul(std::string(v).c_str(), nullptr, 16));
                // Swaps red and blue and leaves green in place: FF8000 becomes 0x0080FF.
                p.Color = static_cast<long>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
            }
        } else if (n == "w:sz") {
            p.Size = c.attribute("w:val").as_int() / 2.0;
        } else if (n == "w:u") {
            std::string_view v = c.attribute("w:val").as_string("single");
            // Kinds without a number of their own count as a single underline, as does an element
            // without a value.
            p.Underline = v == "none" ? 0 : v == "words" ? 2 : v == "double" ? 3 : v == "dotted" ? 4 : v == "thick" ? 6 : v == "dash" ? 7 : 1;
        } else if (c.type() == pugi::node_element && n != "w:rPrChange") {
            // What has no field here is kept as text for Put_Run_Props to write back.
            extra += Print(c);
        }
    }
    p.Extra = vb::From_Utf8(extra);
    return p;
}

// ---- writing ----------------------------------------------------------------------------------

struct Writer {
    // Turns the story into body XML. While doing so it gathers the pictures' parts, types and
    // relationships, so Block must have run before Write_Docx builds the relationship and content
    // type parts. The content is held by reference and must outlive the writer.
    explicit Writer(const Doc_Content& content) : c(content), s(content.Body) {}
    const Doc_Content& c;
    const Story& s;
    std::vector<std::pair<std::string, std::string>> media;  // part name, bytes
    std::vector<std::pair<std::string, std::string>> media_types;  // extension, content type
    std::vector<std::pair<std::string, std::string>> rels;    // id, target of pictures
    // Numbers the pictures from 1 in the order met; the part name, the relationship id and the
    // drawing ids are derived from it, which keeps them distinct.
    int pict_no = 0;

    // Writes [from, to) as one run. The formatting is taken from the first position, so the caller
    // must pass a stretch, not empty, with equal properties throughout.
    void Run(pugi::xml_node p, long from, long to) {
        const Char_Props& props = *s.Chars[static_cast<size_t>(from)].Run;
        auto r = p.append_child("w:r");
        auto rpr = r.append_child("w:rPr");
        Put_Run_Props(rpr, props);
        // A run without formatting needs no properties element.
        if (!rpr.first_child()) r.remove_child(rpr);
        std::wstring text;
        // Plain characters are gathered and written as one text element. It must be called before
        // a tab, break or picture is added, or the text ahead of it would come out behind: "a TAB
        // b" gives text, tab, text.
        auto flush = [&] {
            if (text.empty()) return;
            auto t = r.append_child("w:t");
            // Without this attribute a reader may drop spaces at the ends of the text.
            t.append_attribute("xml:space") = "preserve";
            t.text() = U8(text).c_str();
            text.clear();
        };
        for (long i = from; i < to; ++i) {
            const Pos& x = s.Chars[static_cast<size_t>(i)];
            if (x.Ch == Chr_Tab) {
                flush();
                r.append_child("w:tab");
            } else if (x.Ch == Chr_Line) {
                flush();
                r.append_child("w:br");
            } else if (x.Ch == Chr_Page) {
                flush();
                r.append_child("w:br").append_attribute("w:type") = "page";
            } else if (x.Ch == Chr_Pict) {
                flush();
                // A picture position without a picture writes nothing.
                if (x.Mk && x.Mk->Pict) Drawing(r.append_child("w:drawing"), *x.Mk->Pict);
            } else if (x.Ch >= 0x20 && (x.Ch < 0xD800 || x.Ch > 0xDFFF) && x.Ch != 0xFFFE && x.Ch != 0xFFFF &&
                       x.Ch <= 0x10FFFF && (x.Ch < 0xE000 || x.Ch > 0xE0FF)) {
                // Characters get here if XML can hold them and they are not the story's own codes,
                // 0xE000 to 0xE0FF; other control characters, surrogates, 0xFFFE and 0xFFFF are
                // left out of the file.
                text += x.Ch;
            }
        }
        flush();
    }

    // Writes an inline drawing and records the picture's part, content type and relationship for
    // Write_Docx.
    void Drawing(pugi::xml_node dr, const Picture& pic) {
        ++pict_no;
        std::string bytes(pic.Bytes.begin(), pic.Bytes.end());
        std::string type = U8(pic.Content_Type);
        // Bytes read from a file go out as they came. A pasted picture has pixels and no bytes, so
        // it is encoded as PNG here.
        if (bytes.empty()) bytes = Png_Of(pic.Pixels), type = "image/png";
        std::string ext = type == "image/jpeg" ? "jpeg" : type == "image/gif" ? "gif" : type == "image/bmp" ? "bmp" : "png";
        if (type.empty()) type = "image/png";
        std::string name = "media/image" + std::to_string(pict_no) + "." + ext;
        // The part is named from the package's root, while the relationship's target is relative
        // to word/, where the document stands.
        media.push_back({"word/" + name, bytes});
        // An extension gets one entry however many pictures use it.
        if (std::none_of(media_types.begin(), media_types.end(), [&](auto& m) { return m.first == ext; }))
            media_types.push_back({ext, type});
        std::string id = "rIdPict" + std::to_string(pict_no);
        rels.push_back({id, name});
        // Drawings measure in units of 1/12700 point: 72 points are 914,400. The same size goes
        // into the extent and, further down, into the shape.
        long cx = std::lround(pic.Width * 12700), cy = std::lround(pic.Height * 12700);
        auto in = dr.append_child("wp:inline");
        for (const char* a : {"distT", "distB", "distL", "distR"}) in.append_attribute(a) = 0;
        auto ext_n = in.append_child("wp:extent");
        ext_n.append_attribute("cx") = cx;
        ext_n.append_attribute("cy") = cy;
        auto doc_pr = in.append_child("wp:docPr");
        doc_pr.append_attribute("id") = pict_no;
        doc_pr.append_attribute("name") = ("Picture " + std::to_string(pict_no)).c_str();
        auto g = in.append_child("a:graphic");
        g.append_attribute("xmlns:a") = "http://schemas.openxmlformats.org/drawingml/2006/main";
        auto gd = g.append_child("a:graphicData");
        gd.append_attribute("uri") = "http://schemas.openxmlformats.org/drawingml/2006/picture";
        auto pp = gd.append_child("pic:pic");
        pp.append_attribute("xmlns:pic") = "http://schemas.openxmlformats.org/drawingml/2006/picture";
        auto nv = pp.append_child("pic:nvPicPr");
        auto cnv = nv.append_child("pic:cNvPr");
        cnv.append_attribute("id") = pict_no;
        cnv.append_attribute("name") = ("image" + std::to_string(pict_no) + "." + ext).c_str();
        nv.append_child("pic:cNvPicPr");
        auto bf = pp.append_child("pic:blipFill");
        // This id is the link to the picture's bytes and must be the one recorded in rels above.
        bf.append_child("a:blip").append_attribute("r:embed") = id.c_str();
        bf.append_child("a:stretch").append_child("a:fillRect");
        auto sp = pp.append_child("pic:spPr");
        auto xf = sp.append_child("a:xfrm");
        auto off = xf.append_child("a:off");
        off.append_attribute("x") = 0;
        off.append_attribute("y") = 0;
        auto e2 = xf.append_child("a:ext");
        e2.append_attribute("cx") = cx;
        e2.append_attribute("cy") = cy;
        auto geom = sp.append_child("a:prstGeom");
        geom.append_attribute("prst") = "rect";
        geom.append_child("a:avLst");
    }

    // The paragraph whose mark is at `mark`, from `from`.
    void Para(pugi::xml_node parent, long from, long mark) {
        // A paragraph's properties live in the mark that ends it, so the mark is read first. It
        // must have a Mk; Block tests that before calling.
        const Pos& m = s.Chars[static_cast<size_t>(mark)];
        auto p = parent.append_child("w:p");
        auto ppr = p.append_child("w:pPr");
        const Para_Props& pp = m.Mk->Para;
        // Normal is the default paragraph style, so naming it would add nothing.
        if (!pp.Style.empty() && pp.Style != L"Normal") ppr.append_child("w:pStyle").append_attribute("w:val") = U8(pp.Style).c_str();
        Put_Extra(ppr, pp.Extra);
        // The mark has character formatting of its own, which goes inside the paragraph's
        // properties rather than into a run.
        auto mrpr = ppr.append_child("w:rPr");
        Put_Run_Props(mrpr, *m.Run);
        if (!mrpr.first_child()) ppr.remove_child(mrpr);
        // A section's properties stand in the last paragraph of that section; the final section's
        // are written at the end of the body by Write_Docx.
        if (m.Ch == Chr_Sect) Put_Sect(ppr.append_child("w:sectPr"), m.Mk->Sect, c.Doc_Page);
        Order(ppr, {"w:pStyle", "w:keepNext", "w:keepLines", "w:pageBreakBefore", "w:framePr", "w:widowControl",
                    "w:numPr", "w:suppressLineNumbers", "w:pBdr", "w:shd", "w:tabs", "w:suppressAutoHyphens", "w:kinsoku",
                    "w:wordWrap", "w:overflowPunct", "w:topLinePunct", "w:autoSpaceDE", "w:autoSpaceDN", "w:bidi",
                    "w:adjustRightInd", "w:snapToGrid", "w:spacing", "w:ind", "w:contextualSpacing", "w:mirrorIndents",
                    "w:suppressOverlap", "w:jc", "w:textDirection", "w:textAlignment", "w:textboxTightWrap",
                    "w:outlineLvl", "w:divId", "w:cnfStyle", "w:rPr", "w:sectPr", "w:pPrChange"});
        if (!ppr.first_child()) p.remove_child(ppr);
        long i = from;
        while (i < mark) {
            long j = i + 1;
            const Char_Props* run = s.Chars[static_cast<size_t>(i)].Run.get();
            // The run grows while the formatting stays equal. Comparing pointers first saves most
            // of the work, since neighbours often share one object; the values are compared when
            // the pointers differ.
            while (j < mark && (s.Chars[static_cast<size_t>(j)].Run.get() == run ||
                                *s.Chars[static_cast<size_t>(j)].Run == *run))
                ++j;
            Run(p, i, j);
            i = j;
        }
    }

    // Paragraphs and tables of [from, to) at nesting `depth`.
    long Block(pugi::xml_node parent, long from, long to, int depth) {
        long i = from;
        while (i < to) {
            long mark = s.Para_End(i);
            // Keeps the mark inside the range, which may be a single cell's content.
            if (mark >= to) mark = to - 1;
            const Pos& m = s.Chars[static_cast<size_t>(mark)];
            if (!Is_Para_End(m.Ch) || !m.Mk) return to;  // a malformed story: nothing more to write
            // A paragraph deeper than this level starts a table. The table is opened one level
            // down; if the paragraph lies deeper still, the Block call for the cell opens the next
            // table in turn.
            if (m.Mk->Para.Depth > depth) {
                i = Table(parent, i, to, depth + 1);
            } else {
                Para(parent, i, mark);
                // Continues behind the mark. Table likewise returns a position beyond the one it
                // was given, so the loop comes to an end.
                i = mark + 1;
            }
        }
        return i;
    }

    // Writes one table whose rows lie at this depth and returns the position behind its last row.
    // Block and Table call each other for tables inside cells.
    long Table(pugi::xml_node parent, long from, long to, int depth) {
        long first_row = s.Row_Mark_After(from, depth);
        if (first_row >= to) {  // cells without a row: written as paragraphs
            long mark = s.Para_End(from);
            Para(parent, from, std::min(mark, to - 1));
            return std::min(mark, to - 1) + 1;
        }
        auto tbl = parent.append_child("w:tbl");
        const Row_Props& rp0 = s.Chars[static_cast<size_t>(first_row)].Mk->Row;
        // Reader gives each row the table's properties and grid, so the first row's copy serves
        // for the whole table.
        Put_Extra(tbl, rp0.Table_Extra);
        long cols = 0;
        long i = from;
        while (i < to) {
            long mark = s.Para_End(i);
            // A paragraph of lesser depth lies outside the table and ends it.
            if (mark >= to || s.Chars[static_cast<size_t>(mark)].Mk->Para.Depth < depth) break;
            long row = s.Row_Mark_After(i, depth);
            if (row >= to) break;
            auto tr = tbl.append_child("w:tr");
            const Row_Props& rp = s.Chars[static_cast<size_t>(row)].Mk->Row;
            if (!rp.Extra.empty()) Put_Extra(tr.append_child("w:trPr"), rp.Extra);
            long row_cols = 0;
            long cs = i;
            for (long k = i; k < row; ++k) {
                const Pos& x = s.Chars[static_cast<size_t>(k)];
                // Cell marks of greater depth belong to a table nested in this cell and are left
                // for the Block call below.
                if (x.Ch != Chr_Cell || x.Mk->Para.Depth != depth) continue;
                auto tc = tr.append_child("w:tc");
                const Cell_Props& cp = x.Mk->Cell;
                auto tcpr = tc.append_child("w:tcPr");
                Put_Extra(tcpr, cp.Extra);
                if (cp.Span > 1) tcpr.append_child("w:gridSpan").append_attribute("w:val") = cp.Span;
                if (!cp.VMerge.empty()) tcpr.append_child("w:vMerge").append_attribute("w:val") = U8(cp.VMerge).c_str();
                Order(tcpr, {"w:cnfStyle", "w:tcW", "w:gridSpan", "w:hMerge", "w:vMerge", "w:tcBorders", "w:shd",
                             "w:noWrap", "w:tcMar", "w:textDirection", "w:tcFitText", "w:vAlign", "w:hideMark"});
                if (!tcpr.first_child()) tc.remove_child(tcpr);
                // The range includes the cell mark, which is also the mark of the cell's last
                // paragraph, so even an empty cell gets a paragraph.
                Block(tc, cs, k + 1, depth);
                // Counted in grid columns, not cells: spans of 2 and 1 make three columns. The
                // widest row decides the grid built below.
                row_cols += std::max(1L, cp.Span);
                cs = k + 1;
            }
            if (!tr.child("w:tc")) {  // a row must have a cell
                tr.append_child("w:tc").append_child("w:p");
                row_cols = 1;
            }
            cols = std::max(cols, row_cols);
            i = row + 1;
            // Two tables may follow each other with no paragraph between them. If the next row
            // carries other table properties, this table ends here and Block opens a new one for
            // that row.
            if (i < to && s.Chars[static_cast<size_t>(i)].Ch != Chr_Row) {
                long next = s.Para_End(i);
                if (next < to && s.Chars[static_cast<size_t>(next)].Mk->Para.Depth >= depth) {
                    long next_row = s.Row_Mark_After(i, depth);
                    if (next_row < to && s.Chars[static_cast<size_t>(next_row)].Mk->Row.Table_Extra != rp0.Table_Extra) break;
                }
            }
        }
        // A table without kept properties gets automatic width and single borders of size 4, in
        // eighths of a point, so half a point. It is put in front because the rows are already
        // there and the schema wants properties first.
        if (!tbl.child("w:tblPr")) {
            auto pr = tbl.prepend_child("w:tblPr");
            auto tw = pr.append_child("w:tblW");
            tw.append_attribute("w:w") = 0;
            tw.append_attribute("w:type") = "auto";
            auto b = pr.append_child("w:tblBorders");
            for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
                auto e = b.append_child(side);
                e.append_attribute("w:val") = "single";
                e.append_attribute("w:sz") = 4;
                e.append_attribute("w:space") = 0;
                e.append_attribute("w:color") = "auto";
            }
        }
        if (!tbl.child("w:tblGrid")) {
            // The grid belongs between the properties and the rows. 9000 twips are shared out
            // evenly: four columns get 2250 each.
            auto g = tbl.insert_child_after("w:tblGrid", tbl.child("w:tblPr"));
            for (long k = 0; k < cols; ++k) g.append_child("w:gridCol").append_attribute("w:w") = 9000 / std::max(1L, cols);
        }
        if (i == from) return to;  // nothing was written: do not loop
        return i;
    }
};

// Creation and modification get the same moment, in UTC as the Z says. Read_Docx does not keep the
// old part, so each save writes this one.
std::string Core_Props(time_t when) {
    char stamp[32];
    std::tm tm{};
    gmtime_r(&when, &tm);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<dcterms:created xsi:type=\"dcterms:W3CDTF\">" +
        std::string(stamp) + "</dcterms:created><dcterms:modified xsi:type=\"dcterms:W3CDTF\">" + stamp +
        "</dcterms:modified></cp:coreProperties>";
    return s;
}

time_t Clock_Time() {
    // The virtual clock's date as seconds since 1970 (day 25569 of the date serial numbers).
    double days = vb::Now() - 25569.0;
    // Rounded, because a fraction of a day seldom hits a whole second exactly in binary. Serial
    // 25570.5 is 1.5 days, or 129,600 seconds.
    return static_cast<time_t>(std::llround(days * 86400.0));
}

// Declares the prefixes that the written elements and the kept Extra text use. The prefixes named
// in mc:Ignorable must be declared too; a reader that does not know them may then skip their
// elements.
void Root_Ns(pugi::xml_node root) {
    root.append_attribute("xmlns:w") = Ns_W;
    root.append_attribute("xmlns:r") = Ns_R;
    root.append_attribute("xmlns:wp") = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
    root.append_attribute("xmlns:a") = "http://schemas.openxmlformats.org/drawingml/2006/main";
    root.append_attribute("xmlns:pic") = "http://schemas.openxmlformats.org/drawingml/2006/picture";
    root.append_attribute("xmlns:mc") = "http://schemas.openxmlformats.org/markup-compatibility/2006";
    root.append_attribute("xmlns:w14") = "http://schemas.microsoft.com/office/word/2010/wordml";
    root.append_attribute("xmlns:w15") = "http://schemas.microsoft.com/office/word/2012/wordml";
    root.append_attribute("mc:Ignorable") = "w14 w15";
}

std::string Xml_Decl(const pugi::xml_document& d) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n" + Print_Doc(d);
}

// ---- reading ----------------------------------------------------------------------------------

struct Reader {
    // Turns the body's XML into a flat list of positions, the reverse of Writer. rel_targets must
    // be filled before Block is called, or pictures are not found. Content and package are held by
    // reference and must outlive the reader.
    Reader(Doc_Content& content, const Zip_Reader& zip, size_t most) : c(content), z(zip), max_items(most) {}
    Doc_Content& c;
    const Zip_Reader& z;
    std::map<std::string, std::string> rel_targets;  // id -> part name
    std::vector<Pos> out;
    // Parts taken into pictures. Read_Docx leaves them out of the kept parts, because Writer gives
    // each picture a part again on saving.
    std::set<std::string> used_media;
    int guard = 0;  // nesting of elements read through, bounded against hostile files
    // Positions, runs and table cells read: bounded by the package's size.
    size_t items = 0, max_items;
    // Equal properties are held once: the recent character properties, and the last paragraph mark.
    std::vector<std::shared_ptr<const Char_Props>> recent_runs;
    std::shared_ptr<const Mark> last_mark;

    // Called for runs, table cells and finished paragraphs, so a file full of empty elements meets
    // the bound as well as one full of text.
    void Count(size_t n) {
        items += n;
        if (items > max_items) Too_Large();
    }

    // Looks through the last eight distinct properties and shares an equal one; a ninth pushes out
    // the oldest. Positions that use the dropped one keep it alive through their own pointer.
    std::shared_ptr<const Char_Props> Run_Of(Char_Props&& p) {
        for (const auto& r : recent_runs)
            if (*r == p) return r;
        if (recent_runs.size() >= 8) recent_runs.erase(recent_runs.begin());
        recent_runs.push_back(std::make_shared<const Char_Props>(std::move(p)));
        return recent_runs.back();
    }

    // Shares a mark with the paragraph before it when both are equal. A mark may therefore belong
    // to several positions and must be copied before it is changed, as Table does.
    std::shared_ptr<const Mark> Mark_Of(const std::shared_ptr<Mark>& m) {
        if (last_mark && *last_mark == *m) return last_mark;
        last_mark = m;
        return m;
    }

    // Builds the mark from the paragraph's properties. The formatting of the mark comes back
    // through mark_run; sect is set when a section ends here and is otherwise left alone, so the
    // caller must start it at false.
    std::shared_ptr<Mark> Para_Mark(const pugi::xml_node& p, int depth, std::shared_ptr<const Char_Props>& mark_run,
                                    bool& sect) {
        auto m = std::make_shared<Mark>();
        m->Para.Depth = depth;
        mark_run = Run_Of(Char_Props{});
        std::string extra;
        for (auto x : p.child("w:pPr").children()) {
            std::string_view n = x.name();
            if (n == "w:pStyle") {
                m->Para.Style = W(x.attribute("w:val").as_string("Normal"));
            } else if (n == "w:rPr") {
                mark_run = Run_Of(Read_Run_Props(x));
            } else if (n == "w:sectPr") {
                sect = true;
                // This may also change the document-wide gutter position.
                m->Sect = Read_Sect(x, c.Doc_Page);
            } else if (x.type() == pugi::node_element && n != "w:pPrChange") {
                // Spacing, numbering, alignment and the like are kept as text for Writer to put
                // back.
                extra += Print(x);
            }
        }
        m->Para.Extra = vb::From_Utf8(extra);
        return m;
    }

    // Appends the characters a story can hold. Line ends and control characters other than TAB are
    // dropped, as are codes the story uses for its own marks, which would otherwise be taken for a
    // cell or row end.
    void Text(const std::wstring& t, const std::shared_ptr<const Char_Props>& run) {
        for (wchar_t ch : t) {
            if (ch == L'\r' || ch == L'\n') continue;
            if (ch < 0x20 && ch != L'\t') continue;
            if (ch >= 0xE000 && ch <= 0xE0FF) continue;  // the story's own codes
            out.push_back(Pos{ch, run, nullptr});
        }
    }

    // Follows the drawing to its blip, the blip's id to a relationship, and that to a part of the
    // package. If a link in this chain is missing, no position is added.
    void Picture_Of(const pugi::xml_node& drawing, const std::shared_ptr<const Char_Props>& run) {
        pugi::xml_node holder = drawing.child("wp:inline");
        // A floating picture is read like an inline one.
        if (!holder) holder = drawing.child("wp:anchor");
        if (!holder) return;
        auto blip = holder.select_node(".//a:blip").node();
        std::string id = blip.attribute("r:embed").as_string();
        auto t = rel_targets.find(id);
        if (t == rel_targets.end()) return;
        auto part = z.parts.find(t->second);
        if (part == z.parts.end()) return;
        auto pic = std::make_shared<Picture>();
        // The bytes are kept as they are, so saving does not encode the picture again.
        pic->Bytes.assign(part->second.begin(), part->second.end());
        std::string ext = t->second.substr(t->second.rfind('.') + 1);
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
        pic->Content_Type = ext == "png" ? L"image/png" : ext == "jpeg" || ext == "jpg" ? L"image/jpeg" : W(("image/" + ext).c_str());
        // Pixels are decoded for PNG; pictures of other kinds keep their bytes and leave Pixels as
        // a new Picture has it.
        if (ext == "png") pic->Pixels = Pixels_Of_Png(part->second);
        auto e = holder.child("wp:extent");
        // From units of 1/12700 point to points, rounded to hundredths: 914,400 gives 72.
        pic->Width = std::round(e.attribute("cx").as_llong() / 12700.0 * 100) / 100;
        pic->Height = std::round(e.attribute("cy").as_llong() / 12700.0 * 100) / 100;
        used_media.insert(t->second);
        auto m = std::make_shared<Mark>();
        m->Pict = pic;
        out.push_back(Pos{Chr_Pict, run, m});
    }

    // The content of a run, a hyperlink, a content control ...: what shows as text.
    void Inline(const pugi::xml_node& n, bool& in_instr) {
        // Counts nesting together with Block and is taken back at the end, so it measures depth,
        // not the number of elements.
        if (++guard > 256) Bad();
        for (auto x : n.children()) {
            std::string_view name = x.name();
            if (name == "w:r") {
                Count(1);
                auto run = Run_Of(Read_Run_Props(x.child("w:rPr")));
                for (auto k : x.children()) {
                    std::string_view kn = k.name();
                    if (kn == "w:fldChar") {
                        std::string_view t = k.attribute("w:fldCharType").as_string();
                        // From "begin" to "separate" stands a field's instruction, which is not
                        // shown; from there to "end" stands its result, which is. The flag is
                        // passed by reference because these marks usually stand in different runs.
                        if (t == "begin") in_instr = true;
                        else if (t == "separate" || t == "end") in_instr = false;
                    } else if (in_instr) {
                        continue;
                    } else if (kn == "w:t") {
                        Text(vb::From_Utf8(k.text().as_string()), run);
                    } else if (kn == "w:tab" || kn == "w:ptab") {
                        out.push_back(Pos{Chr_Tab, run, nullptr});
                    } else if (kn == "w:br" || kn == "w:cr") {
                        std::string_view t = k.attribute("w:type").as_string();
                        // A break that is not a page break, a column break included, becomes a
                        // line break.
                        out.push_back(Pos{t == "page" ? Chr_Page : Chr_Line, run, nullptr});
                    } else if (kn == "w:drawing") {
                        Picture_Of(k, run);
                    } else if (kn == "w:noBreakHyphen") {
                        out.push_back(Pos{L'-', run, nullptr});
                    } else if (kn == "w:sym") {
                        unsigned code = static_cast<unsigned>(std::strtoul(k.attribute("w:char").as_string("0"), nullptr, 16));
                        // Codes from 0xD800 up are left out, so a symbol given in the private
                        // range, such as F0B7, adds nothing.
                        if (code >= 0x20 && code < 0xD800) out.push_back(Pos{static_cast<wchar_t>(code), run, nullptr});
                    }
                }
            } else if (name == "w:hyperlink" || name == "w:smartTag" || name == "w:ins" || name == "w:fldSimple" ||
                       name == "w:customXml" || name == "w:dir" || name == "w:bdo" || name == "w:moveTo") {
                // These wrappers show their content as text. Inserted and moved-in text is thus
                // read as normal, while elements not listed, w:del among them, add nothing.
                Inline(x, in_instr);
            } else if (name == "w:sdt") {
                Inline(x.child("w:sdtContent"), in_instr);
            }
        }
        --guard;
    }

    // Adds the paragraph's content and then its mark, which is the order the story needs.
    void Para(const pugi::xml_node& p, int depth) {
        bool sect = false;
        std::shared_ptr<const Char_Props> mark_run;
        auto m = Para_Mark(p, depth, mark_run, sect);
        bool in_instr = false;
        const size_t before = out.size();
        Inline(p, in_instr);
        // The one more is for the mark, so an empty paragraph counts too.
        Count(out.size() - before + 1);
        out.push_back(Pos{sect ? Chr_Sect : Chr_Par, mark_run, Mark_Of(m)});
    }

    void Block(const pugi::xml_node& n, int depth) {
        // Shares its counter with Inline. Tables in cells come back here through Table, so the
        // bound covers them as well.
        if (++guard > 256) Bad();
        for (auto x : n.children()) {
            std::string_view name = x.name();
            if (name == "w:p") Para(x, depth);
            else if (name == "w:tbl") Table(x, depth + 1);
            else if (name == "w:sdt") Block(x.child("w:sdtContent"), depth);
            else if (name == "w:customXml") Block(x, depth);
        }
        --guard;
    }

    // Lays a table out flat: the content of a cell ends in a cell mark and the row in a row mark,
    // both at this depth. Writer finds rows and cells again by these marks and their depth.
    void Table(const pugi::xml_node& t, int depth) {
        std::string table_extra;
        for (auto x : t.children())
            if (std::string_view(x.name()) == "w:tblPr" || std::string_view(x.name()) == "w:tblGrid") table_extra += Print(x);
        for (auto tr : t.children("w:tr")) {
            auto last_run = Run_Of(Char_Props{});
            bool any = false;
            for (auto tc : tr.children("w:tc")) {
                Count(1);
                size_t before = out.size();
                Block(tc, depth);
                // A cell ends with its paragraph's mark; a cell without one gets an empty one.
                if (out.size() == before || out.back().Ch != Chr_Par || out.back().Mk->Para.Depth != depth) {
                    // Needed for an empty cell and for one that ends in a nested table, whose last
                    // position is a row mark; the cell mark is made out of this paragraph.
                    auto m = std::make_shared<Mark>();
                    m->Para.Depth = depth;
                    out.push_back(Pos{Chr_Par, Run_Of(Char_Props{}), m});
                }
                // A copy, because the mark may be shared with the paragraph before, which must not
                // become a cell.
                auto m = std::make_shared<Mark>(*out.back().Mk);
                std::string extra;
                for (auto x : tc.child("w:tcPr").children()) {
                    std::string_view n = x.name();
                    // A span is held within 1 to 63. In the branch below, a vertical merge without
                    // a value means that the cell continues the one above.
                    if (n == "w:gridSpan") m->Cell.Span = std::clamp(x.attribute("w:val").as_int(1), 1, 63);
                    else if (n == "w:vMerge") m->Cell.VMerge = W(x.attribute("w:val").as_string("continue"));
                    else if (x.type() == pugi::node_element) extra += Print(x);
                }
                m->Cell.Extra = vb::From_Utf8(extra);
                // The cell's last paragraph mark becomes the cell mark and keeps its paragraph
                // properties; no position is added.
                out.back().Ch = Chr_Cell;
                out.back().Mk = m;
                last_run = out.back().Run;
                any = true;
            }
            // A row without cells adds no row mark.
            if (!any) continue;
            auto m = std::make_shared<Mark>();
            m->Para.Depth = depth;
            std::string extra;
            for (auto x : tr.child("w:trPr").children()) extra += Print(x);
            m->Row.Extra = vb::From_Utf8(extra);
            m->Row.Table_Extra = vb::From_Utf8(table_extra);
            // The row mark takes the formatting of the last cell's mark.
            out.push_back(Pos{Chr_Row, last_run, m});
        }
    }
};

// For parts the document cannot do without. The whitespace option keeps a text element that holds
// a single space, while the indentation between elements is still dropped.
pugi::xml_document Parse(const std::string& bytes) {
    pugi::xml_document d;
    if (!d.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata_single))
        Bad();
    return d;
}

// Resolves a relationship's target to a part name without a leading slash. "/word/a.xml" gives
// "word/a.xml", and "../customXml/item1.xml" from "word/" gives "customXml/item1.xml".
std::string Part_Name(const std::string& base_dir, std::string target) {
    if (!target.empty() && target[0] == '/') return target.substr(1);
    std::string path = base_dir;
    while (target.rfind("../", 0) == 0) {
        target.erase(0, 3);
        // The search starts before the closing slash, so it finds the end of the parent: "a/b/"
        // becomes "a/", and "word/" becomes empty.
        auto cut = path.find_last_of('/', path.size() > 1 ? path.size() - 2 : 0);
        path = cut == std::string::npos ? "" : path.substr(0, cut + 1);
    }
    return path + target;
}

}  // namespace

// ---- PNG ------------------------------------------------------------------------------------------

std::string Png_Of(const forms::Bitmap& b) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    // PNG has no empty pictures, so a bitmap without area is written as one white pixel, white
    // being what the buffer is filled with.
    img.width = static_cast<png_uint_32>(std::max(1, b.Width));
    img.height = static_cast<png_uint_32>(std::max(1, b.Height));
    img.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(static_cast<size_t>(img.width) * img.height * 3, 0xFF);
    for (int y = 0; y < b.Height; ++y)
        for (int x = 0; x < b.Width; ++x) {
            auto c = b.Get(x, y);
            size_t k = (static_cast<size_t>(y) * img.width + x) * 3;
            // Red is the low byte of the colour number and comes first in the file.
            rgb[k] = c & 0xFF, rgb[k + 1] = (c >> 8) & 0xFF, rgb[k + 2] = (c >> 16) & 0xFF;
        }
    png_alloc_size_t size = 0;
    // The first call gets no memory and reports the size needed; the second writes. A failure in
    // either gives empty bytes.
    if (!png_image_write_to_memory(&img, nullptr, &size, 0, rgb.data(), 0, nullptr)) return {};
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, rgb.data(), 0, nullptr)) return {};
    out.resize(size);
    return out;
}

// Gives an empty bitmap when the bytes are no readable PNG or a side is longer than 8192, so the
// caller needs no error handling.
forms::Bitmap Pixels_Of_Png(std::string_view bytes) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return {};
    // Tested before the buffer is made. At the limit the pixels already take 8192 * 8192 * 3
    // bytes, some 201 million.
    if (img.width == 0 || img.height == 0 || img.width > 8192 || img.height > 8192) {
        png_image_free(&img);
        return {};
    }
    // Must stand between the two read calls: the first fills in the file's own format, and both
    // the buffer size and the conversion go by what is set here.
    img.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(img));
    // The result has no alpha channel, so transparent parts are laid over white.
    png_color white{0xFF, 0xFF, 0xFF};
    if (!png_image_finish_read(&img, &white, rgb.data(), 0, nullptr)) {
        png_image_free(&img);
        return {};
    }
    forms::Bitmap b(static_cast<int>(img.width), static_cast<int>(img.height));
    for (int y = 0; y < b.Height; ++y)
        for (int x = 0; x < b.Width; ++x) {
            size_t k = (static_cast<size_t>(y) * img.width + x) * 3;
            b.Set(x, y, rgb[k] | (rgb[k + 1] << 8) | (rgb[k + 2] << 16));
        }
    return b;
}

// ---- the package ------------------------------------------------------------------------------------

std::string Write_Docx(const Doc_Content& c) {
    // Builds the parts as XML and then zips them. The body comes first, because writing it finds
    // the pictures that the relationships and content types must list.
    Writer wr(c);
    pugi::xml_document doc;
    auto root = doc.append_child("w:document");
    Root_Ns(root);
    auto body = root.append_child("w:body");
    wr.Block(body, 0, c.Body.Size(), 0);
    // The last section has no paragraph mark of its own to carry its properties; they close the
    // body.
    Put_Sect(body.append_child("w:sectPr"), c.Body.Last_Sect, c.Doc_Page);

    pugi::xml_document sty;
    auto sroot = sty.append_child("w:styles");
    Root_Ns(sroot);
    // The kept elements, such as the document defaults, go ahead of the styles, as the schema
    // wants.
    Put_Extra(sroot, c.Styles_Extra);
    for (const Style& s : c.Styles) {
        auto e = sroot.append_child("w:style");
        e.append_attribute("w:type") = U8(s.Type).c_str();
        // These four ids are marked as the default style of their kind.
        if (s.Id == L"Normal" || s.Id == L"DefaultParagraphFont" || s.Id == L"TableNormal" || s.Id == L"NoList")
            e.append_attribute("w:default") = 1;
        e.append_attribute("w:styleId") = U8(s.Id).c_str();
        // The name is the first child the schema has for a style, so it goes before the kept
        // elements.
        e.append_child("w:name").append_attribute("w:val") = U8(s.Name).c_str();
        Put_Extra(e, s.Extra);
    }

    pugi::xml_document set;
    auto troot = set.append_child("w:settings");
    Root_Ns(troot);
    auto dp = [&](Pg p) { return c.Doc_Page[static_cast<size_t>(p)]; };
    if (dp(Pg::MirrorMargins) != 0) troot.append_child("w:mirrorMargins");
    // The top gutter stands in the settings; a right-hand one, 2, is written by Put_Sect.
    if (dp(Pg::GutterPos) == 1) troot.append_child("w:gutterAtTop");
    if (dp(Pg::TwoPagesOnOne) != 0) troot.append_child("w:printTwoOnOne");
    if (dp(Pg::OddAndEvenPagesHeaderFooter) != 0) troot.append_child("w:evenAndOddHeaders");
    Put_Extra(troot, c.Settings_Extra);
    // The kept settings were added behind the four above and have to be sorted in with them.
    Order(troot, {"w:writeProtection", "w:view", "w:zoom", "w:removePersonalInformation", "w:removeDateAndTime",
                  "w:doNotDisplayPageBoundaries", "w:displayBackgroundShape", "w:printPostScriptOverText",
                  "w:printFractionalCharacterWidth", "w:printFormsData", "w:embedTrueTypeFonts", "w:embedSystemFonts",
                  "w:saveSubsetFonts", "w:saveFormsData", "w:mirrorMargins", "w:alignBordersAndEdges",
                  "w:bordersDoNotSurroundHeader", "w:bordersDoNotSurroundFooter", "w:gutterAtTop", "w:hideSpellingErrors",
                  "w:hideGrammaticalErrors", "w:activeWritingStyle", "w:proofState", "w:formsDesign", "w:attachedTemplate",
                  "w:linkStyles", "w:stylePaneFormatFilter", "w:stylePaneSortMethod", "w:documentType", "w:mailMerge",
                  "w:revisionView", "w:trackRevisions", "w:doNotTrackMoves", "w:doNotTrackFormatting", "w:documentProtection",
                  "w:autoFormatOverride", "w:styleLockTheme", "w:styleLockQFSet", "w:defaultTabStop", "w:autoHyphenation",
                  "w:consecutiveHyphenLimit", "w:hyphenationZone", "w:doNotHyphenateCaps", "w:showEnvelope",
                  "w:summaryLength", "w:clickAndTypeStyle", "w:defaultTableStyle", "w:evenAndOddHeaders",
                  "w:bookFoldRevPrinting", "w:bookFoldPrinting", "w:bookFoldPrintingSheets",
                  "w:drawingGridHorizontalSpacing", "w:drawingGridVerticalSpacing", "w:displayHorizontalDrawingGridEvery",
                  "w:displayVerticalDrawingGridEvery", "w:doNotUseMarginsForDrawingGridOrigin",
                  "w:drawingGridHorizontalOrigin", "w:drawingGridVerticalOrigin", "w:doNotShadeFormData", "w:noPunctuationKerning",
                  "w:characterSpacingControl", "w:printTwoOnOne"});

    // Relationships: the parts kept as read keep theirs (and their ids); styles, settings and pictures
    // are written afresh.
    pugi::xml_document rels;
    auto rroot = rels.append_child("Relationships");
    rroot.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/relationships";
    auto add_rel = [&](const std::string& id, const std::string& type, const std::string& target) {
        auto r = rroot.append_child("Relationship");
        r.append_attribute("Id") = id.c_str();
        r.append_attribute("Type") = type.c_str();
        r.append_attribute("Target") = target.c_str();
    };
    // These ids, like the pictures' rIdPict1 and so on, are worded unlike the usual rId1, which
    // keeps them apart from the kept ones added below.
    add_rel("rIdStyles", std::string(Rel_Base) + "styles", "styles.xml");
    add_rel("rIdSettings", std::string(Rel_Base) + "settings", "settings.xml");
    for (auto& [id, target] : wr.rels) add_rel(id, std::string(Rel_Base) + "image", target);
    if (auto k = c.Other_Parts.find(L"word/_rels/document.xml.rels"); k != c.Other_Parts.end()) {
        pugi::xml_document old;
        if (old.load_buffer(k->second.data(), k->second.size()))
            for (auto r : old.child("Relationships").children("Relationship")) rroot.append_copy(r);
    }

    // Content types: fixed defaults, the pictures' kinds, overrides for every part written.
    pugi::xml_document ct;
    auto croot = ct.append_child("Types");
    croot.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/content-types";
    auto def = [&](const std::string& ext, const std::string& type) {
        auto d = croot.append_child("Default");
        d.append_attribute("Extension") = ext.c_str();
        d.append_attribute("ContentType") = type.c_str();
    };
    def("rels", "application/vnd.openxmlformats-package.relationships+xml");
    def("xml", "application/xml");
    // One default for each picture extension; rels and xml already have theirs.
    for (auto& [ext, type] : wr.media_types)
        if (ext != "rels" && ext != "xml") def(ext, type);
    auto over = [&](const std::string& part, const std::string& type) {
        auto o = croot.append_child("Override");
        o.append_attribute("PartName") = ("/" + part).c_str();
        o.append_attribute("ContentType") = type.c_str();
    };
    over("word/document.xml", Ct_Main);
    over("word/styles.xml", std::string(Ct_Base) + "styles+xml");
    over("word/settings.xml", std::string(Ct_Base) + "settings+xml");
    over("docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml");
    // The types the parts had when read, by part name without the leading slash:
    // "/word/theme/theme1.xml" is filed as "word/theme/theme1.xml". They are used below for the
    // kept parts that are really written.
    std::map<std::string, std::string> old_types;
    if (auto k = c.Other_Parts.find(L"[Content_Types].xml"); k != c.Other_Parts.end()) {
        pugi::xml_document old;
        if (old.load_buffer(k->second.data(), k->second.size())) {
            for (auto o : old.child("Types").children("Override"))
                old_types[std::string(o.attribute("PartName").as_string()).substr(std::min<size_t>(1, std::strlen(o.attribute("PartName").as_string())))] =
                    o.attribute("ContentType").as_string();
            for (auto d : old.child("Types").children("Default")) {
                std::string ext = d.attribute("Extension").as_string();
                // An extension already declared is passed over, since a second default for it
                // would make the package invalid.
                if (ext != "rels" && ext != "xml" &&
                    std::none_of(wr.media_types.begin(), wr.media_types.end(), [&](auto& m) { return m.first == ext; }))
                    def(ext, d.attribute("ContentType").as_string());
            }
        }
    }

    time_t when = Clock_Time();
    std::vector<std::pair<std::string, std::string>> parts;
    parts.push_back({"[Content_Types].xml", ""});  // filled below, once every part is known
    pugi::xml_document root_rels;
    auto rr = root_rels.append_child("Relationships");
    rr.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/relationships";
    auto add_root_rel = [&](const char* id, const std::string& type, const char* target) {
        auto r = rr.append_child("Relationship");
        r.append_attribute("Id") = id;
        r.append_attribute("Type") = type.c_str();
        r.append_attribute("Target") = target;
    };
    add_root_rel("rId1", Rel_Doc, "word/document.xml");
    add_root_rel("rId2", "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties", "docProps/core.xml");
    // The package's own relationships are written afresh, so the kept application properties need
    // their link put in again, and just when that part is there.
    bool has_app = c.Other_Parts.count(L"docProps/app.xml") > 0;
    if (has_app) add_root_rel("rId3", std::string(Rel_Base) + "extended-properties", "docProps/app.xml");
    parts.push_back({"_rels/.rels", Xml_Decl(root_rels)});
    parts.push_back({"docProps/core.xml", Core_Props(when)});
    parts.push_back({"word/document.xml", Xml_Decl(doc)});
    parts.push_back({"word/_rels/document.xml.rels", Xml_Decl(rels)});
    parts.push_back({"word/styles.xml", Xml_Decl(sty)});
    parts.push_back({"word/settings.xml", Xml_Decl(set)});
    for (auto& m : wr.media) parts.push_back(m);
    for (const auto& [name, bytes] : c.Other_Parts) {
        std::string n = U8(name);
        // A part written above wins over a kept one of the same name. The old content types and
        // document relationships are among the kept parts as sources for the new ones, and this
        // stops them from being written a second time.
        if (std::any_of(parts.begin(), parts.end(), [&](const auto& p) { return p.first == n; })) continue;
        parts.push_back({n, std::string(bytes.begin(), bytes.end())});
        // A part that had no override before goes by the default for its extension.
        if (auto t = old_types.find(n); t != old_types.end()) over(n, t->second);
    }
    // Filled in here because the loop above still adds overrides; its place at the front was
    // reserved at the start.
    parts[0].second = Xml_Decl(ct);
    return Zip(parts, when);
}

Doc_Content Read_Docx(std::string_view bytes) {
    // The order below matters: relationships first, since the body's pictures need them, then the
    // body and its last section, then styles and settings, and last the parts that nothing has
    // claimed.
    Zip_Reader z = Unzip(bytes);
    // The main part: the office document the package's relationships name.
    std::string main = "word/document.xml";
    // If the package's relationships are absent or name no document, the usual part name stands.
    if (auto r = z.parts.find("_rels/.rels"); r != z.parts.end()) {
        pugi::xml_document d;
        if (d.load_buffer(r->second.data(), r->second.size()))
            for (auto rel : d.child("Relationships").children("Relationship"))
                if (std::string_view(rel.attribute("Type").as_string()) == Rel_Doc)
                    main = Part_Name("", rel.attribute("Target").as_string());
    }
    auto doc_part = z.parts.find(main);
    if (doc_part == z.parts.end()) Bad();
    pugi::xml_document doc = Parse(doc_part->second);
    pugi::xml_node body = doc.child("w:document").child("w:body");
    if (!body) Bad();

    Doc_Content c;
    // The styles come from the file, not from what new content starts with.
    c.Styles.clear();
    // "word/document.xml" gives the directory "word/" and the relationships part
    // "word/_rels/document.xml.rels". For a part at the root the search finds no slash, and adding
    // 1 to that result gives 0, so the directory is empty.
    std::string dir = main.substr(0, main.rfind('/') + 1);
    std::string rels_name = dir + "_rels/" + main.substr(main.rfind('/') + 1) + ".rels";
    // The bound on positions follows from the package's size, like the one on unpacked bytes.
    Reader rd(c, z, Unpacked_Limit(bytes.size()));
    std::string styles_part, settings_part;
    pugi::xml_document kept_rels;
    auto kept_root = kept_rels.append_child("Relationships");
    kept_root.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/relationships";
    if (auto r = z.parts.find(rels_name); r != z.parts.end()) {
        pugi::xml_document d;
        if (d.load_buffer(r->second.data(), r->second.size()))
            for (auto rel : d.child("Relationships").children("Relationship")) {
                std::string type = rel.attribute("Type").as_string();
                std::string target = rel.attribute("Target").as_string();
                // An external target is a link rather than a part, so it is not resolved against
                // the directory.
                bool external = std::string_view(rel.attribute("TargetMode").as_string()) == "External";
                std::string part = external ? target : Part_Name(dir, target);
                // Styles, settings and pictures get new relationships on saving, so theirs are not
                // kept. The others stay with their ids, because the elements kept as text refer to
                // them.
                if (type == std::string(Rel_Base) + "styles") styles_part = part;
                else if (type == std::string(Rel_Base) + "settings") settings_part = part;
                else if (type == std::string(Rel_Base) + "image") rd.rel_targets[rel.attribute("Id").as_string()] = part;
                else kept_root.append_copy(rel);
            }
    }

    // Without a relationship naming them, the parts stand where the common word processors put them.
    if (styles_part.empty()) styles_part = dir + "styles.xml";
    if (settings_part.empty()) settings_part = dir + "settings.xml";
    // Comes after the relationships, since Picture_Of looks its parts up in rel_targets.
    rd.Block(body, 0);
    // Without the element an empty node is read, which gives the file format's defaults.
    if (auto sp = body.child("w:sectPr")) c.Body.Last_Sect = Read_Sect(sp, c.Doc_Page);
    else c.Body.Last_Sect = Read_Sect(pugi::xml_node(), c.Doc_Page);
    // The story ends with the final paragraph mark in the body.
    if (rd.out.empty() || rd.out.back().Ch != Chr_Par || rd.out.back().Mk->Para.Depth != 0) {
        // Also needed when the body ends in a table or in a paragraph that closes a section.
        auto m = std::make_shared<Mark>();
        rd.out.push_back(Pos{Chr_Par, std::make_shared<const Char_Props>(), m});
    }
    c.Body.Assign(std::move(rd.out));

    if (auto s = z.parts.find(styles_part); s != z.parts.end()) {
        pugi::xml_document d = Parse(s->second);
        std::string extra;
        for (auto x : d.child("w:styles").children()) {
            if (std::string_view(x.name()) != "w:style") {
                // Document defaults, latent styles and the like are kept as text for the next
                // save.
                if (x.type() == pugi::node_element) extra += Print(x);
                continue;
            }
            Style st;
            st.Id = W(x.attribute("w:styleId").as_string());
            st.Type = W(x.attribute("w:type").as_string("paragraph"));
            std::string sx;
            for (auto k : x.children()) {
                // The name is held apart from the other children, since Write_Docx writes it
                // itself; keeping it in Extra as well would double it.
                if (std::string_view(k.name()) == "w:name") st.Name = W(k.attribute("w:val").as_string());
                else if (k.type() == pugi::node_element) sx += Print(k);
            }
            st.Extra = vb::From_Utf8(sx);
            c.Styles.push_back(std::move(st));
        }
        c.Styles_Extra = vb::From_Utf8(extra);
    }
    if (auto s = z.parts.find(settings_part); s != z.parts.end()) {
        pugi::xml_document d = Parse(s->second);
        std::string extra;
        auto set = [&](Pg p, double v) { c.Doc_Page[static_cast<size_t>(p)] = v; };
        for (auto x : d.child("w:settings").children()) {
            std::string_view n = x.name();
            // On is held as -1, the way Visual Basic writes True. The gutter position is a number
            // instead, with 1 for the top.
            if (n == "w:mirrorMargins") set(Pg::MirrorMargins, On(x) ? -1 : 0);
            else if (n == "w:gutterAtTop") set(Pg::GutterPos, On(x) ? 1 : 0);
            else if (n == "w:printTwoOnOne") set(Pg::TwoPagesOnOne, On(x) ? -1 : 0);
            else if (n == "w:evenAndOddHeaders") set(Pg::OddAndEvenPagesHeaderFooter, On(x) ? -1 : 0);
            else if (x.type() == pugi::node_element) extra += Print(x);
        }
        c.Settings_Extra = vb::From_Utf8(extra);
    }

    // Every other part goes through a save unchanged, with the relationships and content types it had.
    for (auto& [name, data] : z.parts) {
        // Left out are the parts that were read into the content and those that Write_Docx makes
        // anew. The old content types stay in, because the types of the kept parts are looked up
        // there.
        if (name == main || name == rels_name || name == styles_part || name == settings_part || name == "_rels/.rels" ||
            name == "docProps/core.xml" || rd.used_media.count(name))
            continue;
        c.Other_Parts[vb::From_Utf8(name)] = std::vector<uint8_t>(data.begin(), data.end());
    }
    std::string kr = Print_Doc(kept_rels);
    // Filed under this fixed name whatever the main part was called, since Write_Docx looks for it
    // here and writes the document as word/document.xml. It replaces the copy the loop may have
    // stored.
    c.Other_Parts[L"word/_rels/document.xml.rels"] = std::vector<uint8_t>(kr.begin(), kr.end());
    return c;
}

}  // namespace office::word
