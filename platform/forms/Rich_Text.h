// The content of a rich-text box: plain text with per-character attributes, paragraphs with their
// line spacing and embedded 16 x 16 pictures; read from and written to RTF.
//
// The reader understands what the add-in's rich-text builder writes (groups, the font and colour
// tables, \cfN \ul \ulnone \b \b0 \i \i0 \strike \strike0 \plain, \pard \slN \slmult, \par, \tab,
// \uN, escapes \\ \{ \}, \'hh as code page 932 bytes, raw characters as themselves, and \pict groups
// holding a Windows metafile with one device-independent bitmap). Unknown control words are
// skipped, and so are unknown destinations marked with \*, as a rich-edit control does.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

using Color = uint32_t;  // 0x00BBGGRR, or 0x800000nn for a system colour

// One character's look.
struct Char_Fmt {
    Color Color_ = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
    bool operator==(const Char_Fmt&) const = default;
};

// A paragraph: its first character in the text and its line spacing as written (\slN, twips;
// negative means exactly that spacing, 0 means single spacing).
struct Rich_Para {
    long Start = 0;
    long Space = 0;
    bool Mult = false;  // \slmult1: the spacing is a multiple of single spacing
};

// A bitmap as the toolkit keeps pictures: row 0 at the top, colours 0x00BBGGRR.
struct Bitmap {
    int Width = 0;
    int Height = 0;
    std::vector<Color> Pixels;
    Bitmap() = default;
    Bitmap(int w, int h, Color fill = 0xFFFFFF) : Width(w), Height(h), Pixels(static_cast<size_t>(w) * h, fill) {}
    bool Empty() const { return Width == 0 || Height == 0; }
    Color Get(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
    void Set(int x, int y, Color c) { Pixels[static_cast<size_t>(y) * Width + x] = c; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
    bool operator==(const Bitmap&) const = default;
};

// The character a picture occupies in the text.
inline constexpr wchar_t Picture_Char = 0xFFFC;

// Each character's look, kept as runs of characters that look alike: a view of a million characters
// holds a tenth as many runs. Read as one look a character.
class Fmt_Runs {
public:
    size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    Char_Fmt operator[](size_t i) const;  // i < size()
    Char_Fmt back() const { return runs_.back().Fmt; }
    void push_back(const Char_Fmt& f) { Append(1, f); }
    void Append(size_t count, const Char_Fmt& f) {
        if (count == 0) return;
        if (runs_.empty() || !(runs_.back().Fmt == f)) runs_.push_back({static_cast<uint32_t>(n_), f});
        n_ += count;
    }
    void assign(size_t count, const Char_Fmt& f) {
        clear();
        Append(count, f);
    }
    void clear() {
        runs_.clear();
        n_ = 0;
    }
    // Characters [start, start + length) replaced by `count` characters that look as f.
    void Replace(size_t start, size_t length, size_t count, const Char_Fmt& f);
    // Characters [start, start + length) changed by f.
    void Change(size_t start, size_t length, const std::function<void(Char_Fmt&)>& f);
    // Every character changed by f.
    template <class F>
    void Change_All(F f) {
        for (Run& r : runs_) f(r.Fmt);
        Join();
    }
    bool operator==(const Fmt_Runs& o) const { return n_ == o.n_ && runs_ == o.runs_; }

private:
    struct Run {
        uint32_t Start;  // twelve bytes a run: a text of 4 G characters is far beyond a box
        Char_Fmt Fmt;
        bool operator==(const Run&) const = default;
    };
    void Join();  // neighbours that look alike become one run
    std::vector<Run> runs_;  // in order of Start, the first at 0; no two neighbours alike
    size_t n_ = 0;
};

// A picture of a document: copies share the bitmap, so a picture standing on thousands of rows is
// kept once. Compared by its pixels.
class Rich_Pic {
public:
    Rich_Pic() : b_(std::make_shared<const Bitmap>()) {}
    Rich_Pic(const Bitmap& b) : b_(std::make_shared<const Bitmap>(b)) {}  // NOLINT: a bitmap stands for its picture
    Rich_Pic(Bitmap&& b) : b_(std::make_shared<const Bitmap>(std::move(b))) {}  // NOLINT
    operator const Bitmap&() const { return *b_; }  // NOLINT
    const Bitmap& Get() const { return *b_; }
    bool operator==(const Rich_Pic& o) const { return b_ == o.b_ || *b_ == *o.b_; }
    bool operator==(const Bitmap& o) const { return *b_ == o; }

private:
    std::shared_ptr<const Bitmap> b_;
};

class Rich_Doc {
public:
    // Plain text; a paragraph end is CR LF (two characters), a picture is Picture_Char.
    std::wstring Text;
    Fmt_Runs Fmt;                   // the look of each character of Text
    std::vector<Rich_Para> Paras;   // at least one; in order of Start
    std::map<long, Rich_Pic> Pictures;  // by character position
    std::wstring Font_Name;
    double Font_Size = 0;  // points; 0 when the document does not say
    Color Default_Color = 0;  // colour of \cf0 (the box's automatic colour)
    Color Base_Color = 0;     // the text colour of the document: the colour table's first entry

    // The paragraph holding character position pos (0-based).
    const Rich_Para& Para_At(long pos) const;
    long Para_Index(long pos) const;
    // Replaces characters [start, start + length) with plain text in format fmt.
    void Replace(long start, long length, std::wstring_view text, const Char_Fmt& fmt);
    void Clear();
};

// An RTF text as a builder hands it over: the text with its picture groups left out, where each
// goes, and each group once however often it stands in the text. Copies share the parts, so a
// document with thousands of pictures is kept once and small; Str() gives the whole text.
class Rtf_Text {
public:
    Rtf_Text() = default;
    explicit Rtf_Text(std::wstring whole);
    // `at`: (position in `text`, index into `groups`), positions ascending; a group goes before the
    // character at its position.
    Rtf_Text(std::wstring text, std::vector<std::wstring> groups, std::vector<std::pair<size_t, size_t>> at);
    // The same from text packed by Pack_Into, `at` giving places in its bytes: a large document is
    // kept in about a byte a character.
    static Rtf_Text Packed(std::string text, std::vector<std::wstring> groups, std::vector<std::pair<size_t, size_t>> at);
    // Writes `text` packed at `end`, the end of what `room` holds so far, and gives the new end: a
    // character below 0x80 as its byte, any other in five bytes. `room` grows (twice over) when it
    // must; what lies beyond the end is spare room.
    static size_t Pack_Into(std::string& room, size_t end, std::wstring_view text);
    static std::wstring Unpack(std::string_view packed);
    std::wstring Str() const;
    size_t size() const;  // the whole text's length
    bool empty() const { return size() == 0; }
    bool Starts_With(std::wstring_view head) const;

private:
    struct Parts {
        std::wstring Text;
        std::string Pack;  // the text packed instead (Packed); `At` then gives places in its bytes
        bool Is_Packed = false;
        std::vector<std::wstring> Groups;
        std::vector<std::pair<size_t, size_t>> At;
        size_t Size = 0;
    };
    std::shared_ptr<const Parts> p_;
};

// Reads an RTF document. Text that does not start with "{\rtf" is taken as plain text.
Rich_Doc Read_Rtf(std::wstring_view rtf, Color default_color = 0);
// Writes a document back as RTF (a font table, a colour table, paragraph and character words).
std::wstring Write_Rtf(const Rich_Doc& doc, long start = 0, long length = -1);
// Plain text as a document: each CR LF (or lone CR or LF) ends a paragraph.
Rich_Doc Plain_Doc(std::wstring_view text, const Char_Fmt& fmt);

// A picture group's metafile (hex digits) decoded to its bitmap; empty when it holds none.
Bitmap Decode_Wmf_Hex(std::string_view hex);

}  // namespace forms
