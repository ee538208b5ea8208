/*
 * Keeps a rich-text box's state over one Rich_Doc and answers property calls, window messages,
 * clicks and keys from it. Typed and deleted text goes through SelText and formatting through
 * Apply. Both drop the stored RTF, so TextRTF hands back the assigned string only while the
 * document still matches it. Layout treats a paragraph as one unwrapped line, so line numbers and
 * paragraph indexes are the same thing. Scrolling, hit testing and caret visibility add up the
 * same paragraph heights and must keep agreeing on them.
 */
#include "platform/forms/Rich_Text_Box.h"

#include <algorithm>
#include <cwctype>

#include "platform/forms/Form.h"
#include "platform/forms/Win_Link.h"

namespace forms {

namespace {
using Scroll_Point = win32::POINT;
// Anything above 127 counts as part of a word, Picture_Char included, so a whole-word search for
// "ab" does not match right beside a picture or an accented letter.
bool Word_Char(wchar_t c) { return std::iswalnum(c) || c == L'_' || c > 127; }
}  // namespace

RichTextBox::RichTextBox(Form& f, std::wstring name, int index) : Control(f, Kind::RichTextBox, std::move(name), index) {
    BackColor(vbWindowBackground);
    ForeColor(vbWindowText);
    // Comes after the colours because Default_Fmt reads ForeColor. A default-made Rich_Doc has no
    // paragraphs, while the layout code indexes Paras without checking.
    doc_ = Plain_Doc(L"", Default_Fmt());
}

Char_Fmt RichTextBox::Default_Fmt() const {
    Char_Fmt f;
    // The high bit marks a system colour, which holds an index and not a BGR value, so it becomes
    // 0: 0x80000008 gives 0, while 0x000000FF stays as it is.
    f.Color_ = (ForeColor() & 0x80000000u) ? 0 : ForeColor();
    f.Bold = Font().Bold;
    f.Italic = Font().Italic;
    f.Underline = Font().Underline;
    f.Strike = Font().Strikethrough;
    return f;
}

std::wstring RichTextBox::TextRTF() const { return rtf_valid_ ? rtf_.Str() : Write_Rtf(doc_); }

void RichTextBox::TextRTF(std::wstring_view rtf) {
    doc_ = Read_Rtf(rtf, Default_Fmt().Color_);
    // Plain text is loaded too but not kept as RTF; TextRTF then writes RTF from the document.
    rtf_valid_ = rtf.substr(0, 5) == L"{\\rtf";
    rtf_ = rtf_valid_ ? Rtf_Text(std::wstring(rtf)) : Rtf_Text();
    Loaded();
}

void RichTextBox::Load(Rich_Doc doc, Rtf_Text rtf) {
    doc_ = std::move(doc);
    // Must be asked before rtf is moved from. Nothing here compares the two arguments, so a caller
    // that passes a mismatched pair gets a TextRTF that differs from the content.
    rtf_valid_ = rtf.Starts_With(L"{\\rtf");
    rtf_ = std::move(rtf);
    Loaded();
}

void RichTextBox::Text(std::wstring_view text) {
    doc_ = Plain_Doc(text, Default_Fmt());
    rtf_ = Rtf_Text();
    rtf_valid_ = false;
    Loaded();
}

// Puts caret and scroll back to zero before raising Change, so a handler sees the new state. A
// goal_at_ of -1 equals no caret position, which makes the next line move take a fresh column. The
// formatting rectangle is kept.
void RichTextBox::Loaded() {
    goal_at_ = -1;
    sel_start_ = 0;
    sel_length_ = 0;
    scroll_x_ = 0;
    scroll_y_ = 0;
    Raise_Event(L"Change");
}

void RichTextBox::SelStart(long v) {
    if (v < 0) vb::Raise(vbErrBadPropValue, L"Invalid property value");
    // The length is zeroed along with the move, since the old length could reach past the end of
    // the text from the new start.
    sel_start_ = std::min(v, static_cast<long>(doc_.Text.size()));
    sel_length_ = 0;
    Raise_Event(L"SelChange");
}

void RichTextBox::SelLength(long v) {
    if (v < 0) vb::Raise(vbErrBadPropValue, L"Invalid property value");
    // Limited to what follows sel_start_: with 10 characters and a start of 7, asking for 5 gives
    // 3. Callers therefore set SelStart first.
    sel_length_ = std::min(v, static_cast<long>(doc_.Text.size()) - sel_start_);
    Raise_Event(L"SelChange");
}

std::wstring RichTextBox::SelText() const {
    return doc_.Text.substr(static_cast<size_t>(sel_start_), static_cast<size_t>(sel_length_));
}

void RichTextBox::SelText(std::wstring_view v) {
    // New text takes the look of the first selected character, or of the one after the caret; at
    // the end of the text it takes the last character's look, and in an empty box the default.
    Char_Fmt f = sel_start_ < static_cast<long>(doc_.Fmt.size()) ? doc_.Fmt[static_cast<size_t>(sel_start_)]
                 : doc_.Fmt.empty()                               ? Default_Fmt()
                                                                  : doc_.Fmt.back();
    // The caret ends after the inserted text: start 3, length 2 and "xyz" leave it at 6. The lock
    // is not looked at here, so the keyboard handlers test it themselves.
    doc_.Replace(sel_start_, sel_length_, v, f);
    rtf_valid_ = false;
    sel_start_ += static_cast<long>(v.size());
    sel_length_ = 0;
    Raise_Event(L"Change");
}

std::wstring RichTextBox::SelRTF() const { return Write_Rtf(doc_, sel_start_, sel_length_); }

Char_Fmt RichTextBox::Char_At(long pos) const {
    // Out-of-range positions raise an error here, unlike Fmt_Of, which falls back to the last
    // character.
    if (pos < 0 || pos >= static_cast<long>(doc_.Fmt.size())) vb::Raise(vbErrBadPropValue);
    return doc_.Fmt[static_cast<size_t>(pos)];
}

// The pointer leads to a bitmap the document holds, so use it only until the content changes.
const Bitmap* RichTextBox::Picture_At(long pos) const {
    auto it = doc_.Pictures.find(pos);
    return it == doc_.Pictures.end() ? nullptr : &it->second.Get();
}

// Shared by all the Sel... format setters. The text and selection stay as they are and no Change
// event is raised, but the stored RTF no longer describes the document.
void RichTextBox::Apply(const std::function<void(Char_Fmt&)>& f) {
    doc_.Fmt.Change(static_cast<size_t>(sel_start_), static_cast<size_t>(sel_length_), f);
    rtf_valid_ = false;
}

namespace {
// A caret at the end of a 5-character text reads character 4. An empty document gives a plain
// Char_Fmt, not the box's default look.
Char_Fmt Fmt_Of(const Rich_Doc& d, long pos) {
    if (d.Fmt.empty()) return {};
    return d.Fmt[static_cast<size_t>(std::min(pos, static_cast<long>(d.Fmt.size()) - 1))];
}
}  // namespace

// This getter and those below report the first selected character only, even when the selection
// mixes looks.
Color RichTextBox::SelColor() const { return Fmt_Of(doc_, sel_start_).Color_; }
void RichTextBox::SelColor(Color c) { Apply([c](Char_Fmt& f) { f.Color_ = c; }); }
bool RichTextBox::SelBold() const { return Fmt_Of(doc_, sel_start_).Bold; }
void RichTextBox::SelBold(bool v) { Apply([v](Char_Fmt& f) { f.Bold = v; }); }
bool RichTextBox::SelItalic() const { return Fmt_Of(doc_, sel_start_).Italic; }
void RichTextBox::SelItalic(bool v) { Apply([v](Char_Fmt& f) { f.Italic = v; }); }
bool RichTextBox::SelUnderline() const { return Fmt_Of(doc_, sel_start_).Underline; }
void RichTextBox::SelUnderline(bool v) { Apply([v](Char_Fmt& f) { f.Underline = v; }); }
bool RichTextBox::SelStrikeThru() const { return Fmt_Of(doc_, sel_start_).Strike; }
void RichTextBox::SelStrikeThru(bool v) { Apply([v](Char_Fmt& f) { f.Strike = v; }); }

long RichTextBox::Find(std::wstring_view what, long start, long end, int options) {
    const std::wstring& t = doc_.Text;
    const long n = static_cast<long>(t.size());
    // An empty search text would otherwise match at once at start.
    if (what.empty()) return -1;
    start = std::clamp(start, 0L, n);
    end = end < 0 ? n : std::min(end, n);
    const bool match_case = options & rtfMatchCase;
    const bool whole = options & rtfWholeWord;
    auto eq = [&](wchar_t a, wchar_t b) { return match_case ? a == b : std::towlower(a) == std::towlower(b); };
    const long w = static_cast<long>(what.size());
    // The whole match must lie before end: with end 10 and 3 characters to find, the last position
    // tried is 7.
    for (long p = start; p + w <= end; ++p) {
        long k = 0;
        while (k < w && eq(t[static_cast<size_t>(p + k)], what[static_cast<size_t>(k)])) ++k;
        if (k < w) continue;
        // The neighbours are looked up in the whole text and not just in the searched range, so a
        // range that cuts a word does not make its piece a whole word.
        if (whole && ((p > 0 && Word_Char(t[static_cast<size_t>(p - 1)])) ||
                      (p + w < n && Word_Char(t[static_cast<size_t>(p + w)]))))
            continue;
        if (!(options & rtfNoHighlight)) {
            // Set directly and not through SelStart, so a found match raises no SelChange.
            sel_start_ = p;
            sel_length_ = w;
        }
        return p;
    }
    return -1;
}

long RichTextBox::GetLineFromChar(long pos) const { return doc_.Para_Index(std::max(0L, pos)); }

namespace {

// The height of a line of single spacing in the document's font: the same for every paragraph, so
// that a walk over the paragraphs measures the font once.
int Single_Px(const RichTextBox& box) {
    // The document's font size wins over the box's when it is known; the rest of the font is the
    // box's.
    Std_Font f = box.Font();
    if (box.Doc().Font_Size > 0) f.Size = static_cast<float>(box.Doc().Font_Size);
    return Text_Height_Px(f);
}

// A paragraph's height, its single line `single` pixels high.
int Para_Px(const Rich_Para& p, int single) {
    if (p.Space == 0) return single;
    // 240 stands for single spacing, so a 16-pixel line with Space 360 is 24 pixels high. The sign
    // is ignored for multiples.
    if (p.Mult) return std::max(1, static_cast<int>(std::lround(single * std::abs(p.Space) / 240.0)));
    // At 15 twips a pixel, -300 makes the line exactly 20 pixels, whereas 300 makes it 20 or the
    // single height, whichever is larger.
    const int exact = static_cast<int>(std::lround(std::abs(p.Space) / static_cast<double>(Twips_Per_Pixel)));
    return p.Space < 0 ? std::max(1, exact) : std::max(single, exact);  // positive: at least
}

}  // namespace

// Measures the font on each call and does not check para; loops over paragraphs use Single_Px once
// with Para_Px instead.
int RichTextBox::Line_Height_Px(long para) const { return Para_Px(doc_.Paras[static_cast<size_t>(para)], Single_Px(*this)); }

int RichTextBox::Content_Height_Px() const {
    const int single = Single_Px(*this);
    int h = 0;
    for (const Rich_Para& p : doc_.Paras) h += Para_Px(p, single);
    return h;
}

win32::RECT RichTextBox::Format_Rect() const {
    // The 4 pixels are a border of 2 on each side, the same 2 that Char_From_Point takes off.
    const win32::RECT client{0, 0, std::max(0, To_Px(Width()) - 4), std::max(0, To_Px(Height()) - 4)};
    if (!fmt_set_) return client;
    // Laid out within the client area whatever was asked.
    const auto l = std::clamp(fmt_.left, client.left, client.right), t = std::clamp(fmt_.top, client.top, client.bottom);
    // Right and bottom are clamped from l and t, so the rectangle never turns inside out: a left
    // of 50 with a right of 20 gives zero width. fmt_ keeps the values as asked, so they are
    // fitted again after a resize.
    return {l, t, std::clamp(fmt_.right, l, client.right), std::clamp(fmt_.bottom, t, client.bottom)};
}

int RichTextBox::Format_Height_Px() const {
    const win32::RECT r = Format_Rect();
    return static_cast<int>(r.bottom - r.top);
}

void RichTextBox::Scroll_To(int x, int y) {
    const int client = Format_Height_Px();
    // 500 pixels of content in a height of 200 scroll to 300 at most; content that fits stays at
    // 0. The horizontal offset has no upper limit.
    scroll_y_ = std::clamp(y, 0, std::max(0, Content_Height_Px() - client));
    scroll_x_ = std::max(0, x);
}

long RichTextBox::First_Visible_Line() const {
    const int single = Single_Px(*this);
    int top = 0;
    for (long i = 0; i < Para_Count(); ++i) {
        int h = Para_Px(doc_.Paras[static_cast<size_t>(i)], single);
        if (scroll_y_ < top + h) return i;
        top += h;
    }
    return std::max(0L, Para_Count() - 1);
}

long RichTextBox::Char_From_Point(float x, float y) const {
    const win32::RECT fr = Format_Rect();
    // Turns box twips into content pixels by taking off the border and the formatting rectangle's
    // corner and adding the scroll.
    int py = To_Px(y) - 2 - static_cast<int>(fr.top) + scroll_y_, px = To_Px(x) - 2 - static_cast<int>(fr.left) + scroll_x_;
    long para = 0;
    int top = 0;
    const int single = Single_Px(*this);
    // Stops short of the last paragraph, so a point below the text falls into that one.
    for (; para < Para_Count() - 1; ++para) {
        int h = Para_Px(doc_.Paras[static_cast<size_t>(para)], single);
        if (py < top + h) break;
        top += h;
    }
    long pos = doc_.Paras[static_cast<size_t>(para)].Start;
    // Minus 2 leaves out the CR LF, so a click to the right of a line lands before its end mark.
    long end = para + 1 < Para_Count() ? doc_.Paras[static_cast<size_t>(para + 1)].Start - 2
                                       : static_cast<long>(doc_.Text.size());
    Std_Font f = Font();
    if (doc_.Font_Size > 0) f.Size = static_cast<float>(doc_.Font_Size);
    int left = 0;
    while (pos < end) {
        int w = doc_.Text[static_cast<size_t>(pos)] == Picture_Char
                    ? 16
                    : Text_Width_Px(std::wstring_view(&doc_.Text[static_cast<size_t>(pos)], 1), f);
        // The nearer edge wins: on a character 10 pixels wide, an offset of 4 puts the caret
        // before it and 5 moves past it.
        if (px < left + w / 2) break;
        left += w;
        ++pos;
    }
    return pos;
}

// Returns true once a message is answered and result is set; false leaves result untouched.
bool RichTextBox::On_Message(unsigned msg, uintptr_t wp, intptr_t lp, intptr_t& result) {
    switch (msg) {
        case link::EM_GETSCROLLPOS: {
            auto* p = reinterpret_cast<Scroll_Point*>(lp);
            if (p) {
                p->x = scroll_x_;
                p->y = scroll_y_;
            }
            result = 1;
            return true;
        }
        case link::EM_SETSCROLLPOS: {
            auto* p = reinterpret_cast<const Scroll_Point*>(lp);
            if (p) Scroll_To(static_cast<int>(p->x), static_cast<int>(p->y));
            result = 1;
            return true;
        }
        case link::WM_SETREDRAW:
            redraw_ = wp != 0;
            // Each nonzero wParam counts, even when redrawing was already on.
            if (redraw_) ++redraws_;
            result = 0;
            return true;
        case link::EM_SETRECT: {
            const auto* r = reinterpret_cast<const win32::RECT*>(lp);
            fmt_set_ = r != nullptr;
            if (r) fmt_ = *r;
            Scroll_To(scroll_x_, scroll_y_);  // the scroll range follows the rectangle's height
            result = 0;
            return true;
        }
        case link::EM_GETRECT:
            if (auto* r = reinterpret_cast<win32::RECT*>(lp)) *r = Format_Rect();
            result = 0;
            return true;
        case link::EM_GETFIRSTVISIBLELINE: result = First_Visible_Line(); return true;
        case link::EM_LINEFROMCHAR:
            result = GetLineFromChar(static_cast<intptr_t>(wp) < 0 ? sel_start_ : static_cast<long>(wp));
            return true;
        case link::EM_LINEINDEX: {
            long line = static_cast<intptr_t>(wp) < 0 ? GetLineFromChar(sel_start_) : static_cast<long>(wp);
            // A line number past the last paragraph gives -1.
            result = line < Para_Count() ? doc_.Paras[static_cast<size_t>(line)].Start : -1;
            return true;
        }
        case link::EM_GETLINECOUNT: result = Para_Count(); return true;
        case link::EM_GETSEL: {
            if (wp) *reinterpret_cast<uint32_t*>(wp) = static_cast<uint32_t>(sel_start_);
            if (lp) *reinterpret_cast<uint32_t*>(lp) = static_cast<uint32_t>(sel_start_ + sel_length_);
            // Start sits in the low 16 bits and the end above it: 3 and 5 give 0x50003. Positions
            // over 65535 do not fit, so such callers need the two pointers.
            result = (sel_start_ & 0xFFFF) | ((sel_start_ + sel_length_) << 16);
            return true;
        }
        case link::EM_SETSEL: {
            long a = static_cast<long>(static_cast<intptr_t>(wp)), b = static_cast<long>(lp);
            const long n = static_cast<long>(doc_.Text.size());
            // A negative start only drops the selection and leaves the caret. Otherwise a negative
            // end means the end of the text, so 0 and -1 select everything, and reversed ends are
            // put in order: 8 and 3 give start 3, length 5.
            if (a < 0) {
                sel_length_ = 0;
            } else {
                if (b < 0 || b > n) b = n;
                a = std::min(a, n);
                sel_start_ = std::min(a, b);
                sel_length_ = std::abs(b - a);
            }
            result = 0;
            return true;
        }
        default: return false;
    }
}

void RichTextBox::On_Click_At(float x, float y) {
    sel_start_ = Char_From_Point(x, y);
    sel_length_ = 0;
    Raise_Event(L"SelChange");
    Raise_Event(L"Click");
}

void RichTextBox::On_Char(wchar_t c) {
    if (locked_) return;
    if (c == L'\b') {
        if (sel_length_ == 0 && sel_start_ > 0) {
            // A paragraph end is two characters, and backspace must take both or a lone CR would
            // stay behind. The characters are selected first so that SelText deletes them.
            long back = sel_start_ >= 2 && doc_.Text.compare(static_cast<size_t>(sel_start_ - 2), 2, L"\r\n") == 0 ? 2 : 1;
            sel_start_ -= back;
            sel_length_ = back;
        }
        SelText(L"");
        return;
    }
    if (c == L'\r') {
        if (multi_line_) SelText(L"\r\n");
        return;
    }
    // Other control characters, such as those from Ctrl with a letter, are dropped.
    if (c < 32 && c != L'\t') return;
    SelText(std::wstring(1, c));
}

long RichTextBox::Para_End(long para) const {
    // In "ab", CR LF, "cd" the second paragraph starts at 4, so the first ends at 2.
    return para + 1 < Para_Count() ? doc_.Paras[static_cast<size_t>(para + 1)].Start - 2 : static_cast<long>(doc_.Text.size());
}

void RichTextBox::Show_Caret() {
    const long para = doc_.Para_Index(sel_start_);
    int top = 0;
    const int single = Single_Px(*this);
    for (long i = 0; i < para; ++i) top += Para_Px(doc_.Paras[static_cast<size_t>(i)], single);
    const int h = Para_Px(doc_.Paras[static_cast<size_t>(para)], single), client = Format_Height_Px();
    // Scrolls no further than needed: a 20-pixel line at 120 in a height of 100 scrolls to 40,
    // which puts it at the bottom edge.
    if (top < scroll_y_) Scroll_To(scroll_x_, top);
    else if (top + h > scroll_y_ + client) Scroll_To(scroll_x_, top + h - client);
}

void RichTextBox::On_Key(int key_code, int shift) {
    const long n = static_cast<long>(doc_.Text.size());
    const long para = doc_.Para_Index(sel_start_);
    // The caret moves to the same column of another line, or to that line's end when it is shorter;
    // moves from line to line keep the column they started from.
    const long column = sel_start_ == goal_at_ ? goal_column_ : sel_start_ - doc_.Paras[static_cast<size_t>(para)].Start;
    const auto to_line = [&](long p) {
        p = std::clamp(p, 0L, Para_Count() - 1);
        SelStart(std::min(doc_.Paras[static_cast<size_t>(p)].Start + column, Para_End(p)));
        // Recorded after SelStart, so that it is the position really reached.
        goal_at_ = sel_start_;
        goal_column_ = column;
    };
    // Counts lines of the current paragraph's height: 200 pixels at 18 each make a page of 11, and
    // a page is at least one line.
    const long page = std::max(1L, static_cast<long>(Format_Height_Px() / std::max(1, Line_Height_Px(para))));
    const bool ctrl = shift & vbCtrlMask;
    switch (key_code) {
        case link::VK_LEFT: SelStart(std::max(0L, sel_start_ - (sel_start_ >= 2 && doc_.Text.compare(static_cast<size_t>(sel_start_ - 2), 2, L"\r\n") == 0 ? 2 : 1))); break;
        // compare accepts a position equal to the text's size, so this also works with the caret
        // at the very end.
        case link::VK_RIGHT: SelStart(std::min(n, sel_start_ + (doc_.Text.compare(static_cast<size_t>(sel_start_), 2, L"\r\n") == 0 ? 2 : 1))); break;
        case link::VK_UP: to_line(para - 1); break;
        case link::VK_DOWN: to_line(para + 1); break;
        case link::VK_PRIOR: to_line(para - page); break;
        case link::VK_NEXT: to_line(para + page); break;
        case link::VK_HOME: SelStart(ctrl ? 0 : doc_.Paras[static_cast<size_t>(para)].Start); break;
        case link::VK_END: SelStart(ctrl ? n : Para_End(para)); break;
        case link::VK_DELETE:
            if (!locked_) {
                if (sel_length_ == 0 && sel_start_ < n) sel_length_ = 1;
                SelText(L"");
            }
            return;
        default: return;
    }
    Show_Caret();
}

void RichTextBox::Take_Design(const Control& base) {
    // The cast is unchecked, so base must be a RichTextBox. Only settings are copied; content,
    // selection and scroll stay this box's own.
    const auto& b = static_cast<const RichTextBox&>(base);
    locked_ = b.locked_;
    multi_line_ = b.multi_line_;
    hide_selection_ = b.hide_selection_;
    scroll_bars_ = b.scroll_bars_;
    right_margin_ = b.right_margin_;
}

}  // namespace forms
