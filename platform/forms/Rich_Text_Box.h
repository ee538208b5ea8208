// The rich-text box: RTF in, plain text with CR LF paragraph ends out, selection, Find, scrolling
// (EM_GETSCROLLPOS / EM_SETSCROLLPOS / EM_GETFIRSTVISIBLELINE on its window), the formatting
// rectangle (EM_SETRECT / EM_GETRECT) and the attributes of every character, paragraph and picture
// as data.
#pragma once
#include "platform/forms/Controls.h"
#include "platform/forms/Rich_Text.h"

namespace forms {

enum { rtfWholeWord = 2, rtfMatchCase = 4, rtfNoHighlight = 8 };

class RichTextBox : public Control {
public:
    RichTextBox(Form& f, std::wstring name, int index);

    // TextRTF: setting it loads the document (plain text when it is no RTF) and raises Change.
    std::wstring TextRTF() const;
    void TextRTF(std::wstring_view rtf);
    // Loads a document built as runs together with the RTF it reads back as (what TextRTF then
    // gives), without reading the RTF: the same as TextRTF(rtf.Str()) when
    // Read_Rtf(rtf.Str(), Auto_Color()) equals the document.
    void Load(Rich_Doc doc, Rtf_Text rtf);
    // The colour of automatic text (\cf0): the box's fore colour unless that is a system colour.
    Color Auto_Color() const { return Default_Fmt().Color_; }
    // Text: paragraph ends read as CR LF (two characters); setting it replaces the whole content.
    const std::wstring& Text() const { return doc_.Text; }
    void Text(std::wstring_view text);

    long SelStart() const { return sel_start_; }
    void SelStart(long v);  // also collapses the selection, as the box does
    long SelLength() const { return sel_length_; }
    void SelLength(long v);
    std::wstring SelText() const;
    void SelText(std::wstring_view v);
    std::wstring SelRTF() const;
    Color SelColor() const;
    void SelColor(Color c);
    bool SelBold() const;
    void SelBold(bool v);
    bool SelItalic() const;
    void SelItalic(bool v);
    bool SelUnderline() const;
    void SelUnderline(bool v);
    bool SelStrikeThru() const;
    void SelStrikeThru(bool v);

    // Find(text, start, end, options): position of the first match at or after start (before end,
    // -1 = the end), or -1; a match is selected unless rtfNoHighlight.
    long Find(std::wstring_view what, long start = 0, long end = -1, int options = 0);
    long GetLineFromChar(long pos) const;  // 0-based line (paragraph) of a position

    bool Locked() const { return locked_; }
    void Locked(bool v) { locked_ = v; }
    bool MultiLine() const { return multi_line_; }
    void MultiLine(bool v) { multi_line_ = v; }
    bool HideSelection() const { return hide_selection_; }
    void HideSelection(bool v) { hide_selection_ = v; }
    int ScrollBars() const { return scroll_bars_; }
    void ScrollBars(int v) { scroll_bars_ = v; }
    float RightMargin() const { return right_margin_; }
    void RightMargin(float v) { right_margin_ = v; }

    // Redrawing (WM_SETREDRAW): off while a program rebuilds the content; the count of times it was
    // switched back on.
    bool Redraw() const { return redraw_; }
    long Redraws() const { return redraws_; }

    // The content as data.
    const Rich_Doc& Doc() const { return doc_; }
    Char_Fmt Char_At(long pos) const;
    const Bitmap* Picture_At(long pos) const;
    long Para_Count() const { return static_cast<long>(doc_.Paras.size()); }

    // Scrolling, in pixels: paragraph p is Line_Height_Px(p) high.
    int Line_Height_Px(long para) const;
    int Content_Height_Px() const;
    int Scroll_Y() const { return scroll_y_; }
    int Scroll_X() const { return scroll_x_; }
    void Scroll_To(int x, int y);
    // The formatting rectangle in pixels of the client area (the box inside its border): the text is
    // laid out, drawn, scrolled and clicked within it. The whole client area until EM_SETRECT sets
    // another; EM_SETRECT without a rectangle sets the whole client area again.
    win32::RECT Format_Rect() const;
    int Format_Height_Px() const;  // the formatting rectangle's height
    long First_Visible_Line() const;
    // Character position under a point of the box (twips in the control).
    long Char_From_Point(float x, float y) const;

    bool On_Message(unsigned msg, uintptr_t wp, intptr_t lp, intptr_t& result) override;
    void On_Click_At(float x, float y) override;
    // Typed characters change the text unless the box is locked; the arrow keys, PageUp, PageDown,
    // Home and End (with Ctrl: the whole text's start and end) move the caret, which stays in view.
    void On_Char(wchar_t c) override;
    void On_Key(int key_code, int shift) override;
    void Take_Design(const Control& base) override;

private:
    long Para_End(long para) const;  // the position of the paragraph's end, before its CR LF
    void Show_Caret();               // scrolls the caret's line into view
    void Loaded();  // after the content changed: clamp selection and scroll, raise Change
    Char_Fmt Default_Fmt() const;
    void Apply(const std::function<void(Char_Fmt&)>& f);
    Rich_Doc doc_;
    Rtf_Text rtf_;  // the RTF as last assigned, while the content is unchanged
    bool rtf_valid_ = false;
    long sel_start_ = 0;
    long sel_length_ = 0;
    // Where the last move from line to line left the caret, and the column it kept.
    long goal_at_ = -1;
    long goal_column_ = 0;
    int scroll_x_ = 0;
    int scroll_y_ = 0;
    bool fmt_set_ = false;
    win32::RECT fmt_{};
    bool locked_ = false;
    bool multi_line_ = true;
    bool hide_selection_ = true;
    int scroll_bars_ = 0;
    float right_margin_ = 0;
    bool redraw_ = true;
    long redraws_ = 0;
};

}  // namespace forms
