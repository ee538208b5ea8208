// The content of a word-processing document, kept as the word processor counts it: one position per
// character. Paragraph, cell, row and section marks are positions of their own and carry the
// properties of what they end; every position carries its character properties. Tables are runs of
// rows whose marks carry a nesting depth; sections end at section breaks. Properties the model does
// not know are kept as they were read (the Extra texts), so that a document written again keeps them.
//
// Ranges hold anchors (start, end) that the story moves along with every change before them.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Rich_Text.h"

namespace office::word {

// The characters of a story. Marks that the word processor shows differently in Text are kept
// under codes of their own: a cell or row end reads as CR Chr(7), a picture as Chr(1), a section
// break as Chr(12).
inline constexpr wchar_t Chr_Par = L'\r';
inline constexpr wchar_t Chr_Line = 11;
inline constexpr wchar_t Chr_Tab = 9;
inline constexpr wchar_t Chr_Page = 12;  // a page break inside a paragraph
inline constexpr wchar_t Chr_Sect = 0xE00C;
inline constexpr wchar_t Chr_Cell = 0xE007;
inline constexpr wchar_t Chr_Row = 0xE008;
inline constexpr wchar_t Chr_Pict = 0xE001;

inline constexpr long wdColorAutomatic = -16777216;
inline constexpr long wdUndefined = 9999999;

struct Char_Props {
    std::wstring Font;  // "" = the style's
    double Size = 0;    // points; 0 = the style's
    bool Bold = false;
    bool Italic = false;
    bool Strike = false;
    long Underline = 0;  // wdUnderlineNone 0, wdUnderlineSingle 1, ...
    long Color = wdColorAutomatic;  // 0x00BBGGRR
    std::wstring Style;  // character style id, "" for none
    std::wstring Extra;  // run properties kept as read
    bool operator==(const Char_Props&) const = default;
};

struct Para_Props {
    std::wstring Style = L"Normal";  // paragraph style id
    int Depth = 0;                   // table nesting: 0 in the body, 1 in a table, 2 in a nested one
    std::wstring Extra;              // paragraph properties kept as read
    bool operator==(const Para_Props&) const = default;
};

struct Cell_Props {
    long Span = 1;        // grid columns the cell covers
    std::wstring VMerge;  // "", "restart" or "continue"
    std::wstring Extra;
    bool operator==(const Cell_Props&) const = default;
};

struct Row_Props {
    std::wstring Extra;        // row properties kept as read
    std::wstring Table_Extra;  // the table's own properties and grid, kept on each of its rows
    bool operator==(const Row_Props&) const = default;
};

// The page setup properties, in points and the word processor's constants; True is -1.
enum class Pg : int {
    LineNumbering_Active, Orientation, TopMargin, BottomMargin, LeftMargin, RightMargin, Gutter,
    HeaderDistance, FooterDistance, PageWidth, PageHeight, FirstPageTray, OtherPagesTray, SectionStart,
    OddAndEvenPagesHeaderFooter, DifferentFirstPageHeaderFooter, VerticalAlignment, SuppressEndnotes,
    MirrorMargins, TwoPagesOnOne, GutterPos, CharsLine, LinesPage, LayoutMode,
};
inline constexpr int Pg_Count = 24;
using Page_Values = std::array<double, Pg_Count>;
// Name as the object model spells it ("LineNumbering.Active", "TopMargin" ...), and whether the
// property belongs to the whole document rather than to one section.
const wchar_t* Pg_Name(Pg p);
bool Pg_Doc_Wide(Pg p);
int Pg_Find(std::wstring_view name);  // -1 when unknown (as text)
// A4 portrait with the word processor's default margins and grid.
Page_Values Default_Page();

struct Section_Props {
    Page_Values Page = Default_Page();  // the whole-document entries are unused here
    std::wstring Extra;                 // headers, footers, columns ... kept as read
    bool operator==(const Section_Props&) const = default;
};

struct Picture {
    std::vector<uint8_t> Bytes;  // the image file's bytes as read ("" for a pasted bitmap)
    std::wstring Content_Type;   // "image/png" ...
    forms::Bitmap Pixels;        // a bitmap's pixels
    double Width = 0, Height = 0;  // points
    std::wstring Extra;
    bool operator==(const Picture&) const = default;
};

// What a mark position carries: the paragraph it ends (paragraph, section break, cell and row marks
// all end a paragraph), the cell, the row, the section it ends, or the picture.
struct Mark {
    Para_Props Para;
    Cell_Props Cell;
    Row_Props Row;
    Section_Props Sect;
    std::shared_ptr<const Picture> Pict;
    bool operator==(const Mark&) const = default;  // the same picture, not an equal one
};

struct Pos {
    wchar_t Ch = 0;
    std::shared_ptr<const Char_Props> Run;
    std::shared_ptr<const Mark> Mk;  // marks and pictures only
};

inline bool Is_Para_End(wchar_t c) {
    return c == Chr_Par || c == Chr_Sect || c == Chr_Cell || c == Chr_Row;
}

// A place in a story that follows the text: a range's start and end.
struct Anchor {
    long Start = 0;
    long End = 0;
    virtual ~Anchor() = default;
};

struct Style {
    std::wstring Id;
    std::wstring Name;
    std::wstring Type = L"paragraph";  // "paragraph", "character", "table", "numbering"
    std::wstring Extra;
    bool operator==(const Style&) const = default;
};

// Cells, rows and tables as they stand in a story (positions: [Start, End), End after the mark).
struct Cell_Span {
    long Start = 0, End = 0;
};
struct Row_Span {
    long Start = 0, End = 0;
    std::vector<Cell_Span> Cells;
    long Columns = 0;  // grid columns: the cells' spans added
};
struct Table_Span {
    long Start = 0, End = 0;
    int Depth = 1;
    std::vector<Row_Span> Rows;
};

// A piece of a document on its way through the clipboard: positions with their properties and the
// styles they use.
struct Fragment {
    std::vector<Pos> Items;
    std::vector<Style> Styles;
};

class Story {
public:
    Story();  // one empty paragraph
    // Always ends with the final paragraph mark. Changed only through Insert, Erase and Assign, which
    // keep the section starts (a position's character is never changed in place).
    std::vector<Pos> Chars;
    Section_Props Last_Sect;    // the last section's properties (it has no break of its own)

    long Size() const { return static_cast<long>(Chars.size()); }
    // The text as the object model shows it.
    std::wstring Text(long start, long end) const;
    void Insert(long at, std::vector<Pos> items);
    void Erase(long from, long to);
    void Assign(std::vector<Pos> chars);  // the whole content at once
    void Track(const std::shared_ptr<Anchor>& a);

    long Para_Start(long p) const;  // first position of the paragraph holding p
    long Para_End(long p) const;    // the mark ending the paragraph holding p
    const Mark& Para_Mark(long p) const { return *Chars[static_cast<size_t>(Para_End(p))].Mk; }
    int Depth_At(long p) const { return Para_Mark(p).Para.Depth; }
    // Character properties for text typed at p: those of the character before it in the paragraph,
    // else those of the character at p.
    std::shared_ptr<const Char_Props> Run_At(long p) const;

    // Sections: the index of the section holding p, and that section's properties.
    int Section_Of(long p) const;
    int Section_Count() const;
    const Section_Props& Section(int index) const;
    void Set_Section(int index, const Section_Props& s);

    std::vector<Table_Span> Tables(int depth = 1) const;  // tables of that depth, in order
    long Row_Start(long row_mark) const;                  // first position of the row it ends
    long Row_Mark_After(long p, int depth) const;         // the next row mark of that depth, or Size()

private:
    std::vector<std::weak_ptr<Anchor>> anchors_;
    // The positions of the section breaks in order, moved along by Insert and Erase (found again after
    // Assign): looking a position's section up is a binary search, not a count over the document.
    mutable std::vector<long> sects_;
    mutable bool sects_ok_ = false;
    const std::vector<long>& Sects() const;
    template <class F>
    void Each_Anchor(F&& f);
    Row_Span Row_Of(long row_mark) const;
};

// The positions of [start, end) as a fragment: cell marks of rows not copied whole become paragraph
// marks, and depths start again from the body.
Fragment Copy_Fragment(const Story& s, long start, long end);
// Puts a fragment in at `at`, nested at the depth found there; a table that lands inside a paragraph
// splits it. Returns the position after what went in.
long Insert_Fragment(Story& s, long at, const Fragment& f);
// Removes [start, end): the final paragraph mark stays, and so do the cell and row marks of rows
// that are not removed whole (their cells are emptied).
void Delete_Span(Story& s, long start, long end);
// Plain text as positions formatted `run`; CR, LF and CR LF end paragraphs like the one at `at`.
std::vector<Pos> Text_Items(const Story& s, long at, std::wstring_view text, std::shared_ptr<const Char_Props> run);

}  // namespace office::word
