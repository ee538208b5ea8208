#include "platform/forms/Controls.h"

#include <algorithm>
#include <cwchar>

#include "platform/forms/Form.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Win_Link.h"
#include "platform/win32/Win_Gdi.h"
#include "runtime/Text_Cmp.h"

namespace forms {

namespace {
void Bad_Value() { vb::Raise(vbErrBadPropValue, L"Invalid property value"); }
}  // namespace

// ---- Label ------------------------------------------------------------------------------------------

Label::Label(Form& f, std::wstring name, int index) : Control(f, Kind::Label, std::move(name), index) {
    TabStop(false);
}

void Label::Caption(std::wstring v) {
    caption_ = std::move(v);
    Fit();
}

void Label::Caption(std::wstring_view head, std::wstring_view tail) {
    // Neither part may lie in the caption itself: the caption is sized first, then both are copied.
    caption_.resize(head.size() + tail.size());
    std::wmemcpy(caption_.data(), head.data(), head.size());
    std::wmemcpy(caption_.data() + head.size(), tail.data(), tail.size());
    Fit();
}

void Label::AutoSize(bool v) {
    auto_size_ = v;
    Fit();
}

void Label::BorderStyle(int v) {
    Control::BorderStyle(v);
    Fit();
}

void Label::Fit() {
    if (!auto_size_) return;
    const int edge = BorderStyle() == 1 ? 2 : 0;  // a single border takes a pixel on each side
    Move(Left(), Top(), To_Twips(Text_Width_Px(caption_, Font()) + edge), To_Twips(Text_Height_Px(Font()) + edge));
}

// ---- CommandButton ---------------------------------------------------------------------------------

CommandButton::CommandButton(Form& f, std::wstring name, int index)
    : Control(f, Kind::CommandButton, std::move(name), index) {}

void CommandButton::Caption(std::wstring v) {
    caption_ = std::move(v);
    Sync_Text();
}

void CommandButton::Default(bool v) {
    if (v)
        for (auto& c : form_.All_Controls())
            if (auto* b = dynamic_cast<CommandButton*>(c.get())) b->default_ = false;
    default_ = v;
}

void CommandButton::Cancel(bool v) {
    if (v)
        for (auto& c : form_.All_Controls())
            if (auto* b = dynamic_cast<CommandButton*>(c.get())) b->cancel_ = false;
    cancel_ = v;
}

void CommandButton::Value(bool v) {
    if (v) Raise_Event(L"Click");
}

bool CommandButton::On_Message(unsigned, uintptr_t, intptr_t, intptr_t&) { return false; }

void CommandButton::On_Key(int key_code, int) {
    if (key_code == link::VK_SPACE || key_code == link::VK_RETURN) Raise_Event(L"Click");
}

// ---- TextBox --------------------------------------------------------------------------------------

TextBox::TextBox(Form& f, std::wstring name, int index) : Control(f, Kind::TextBox, std::move(name), index) {
    BackColor(vbWindowBackground);
    ForeColor(vbWindowText);
}

void TextBox::Text(std::wstring v) {
    if (max_length_ > 0 && static_cast<long>(v.size()) > max_length_) v.resize(static_cast<size_t>(max_length_));
    bool changed = v != text_;
    text_ = std::move(v);
    sel_start_ = std::min(sel_start_, static_cast<long>(text_.size()));
    sel_length_ = 0;
    Sync_Text();
    if (changed) Raise_Event(L"Change");
}

void TextBox::SelStart(long v) {
    if (v < 0) Bad_Value();
    sel_start_ = std::min(v, static_cast<long>(text_.size()));
    sel_length_ = 0;
}

void TextBox::SelLength(long v) {
    if (v < 0) Bad_Value();
    sel_length_ = std::min(v, static_cast<long>(text_.size()) - sel_start_);
}

std::wstring TextBox::SelText() const { return text_.substr(static_cast<size_t>(sel_start_), static_cast<size_t>(sel_length_)); }

void TextBox::SelText(std::wstring_view v) {
    std::wstring t = text_;
    t.replace(static_cast<size_t>(sel_start_), static_cast<size_t>(sel_length_), v);
    if (max_length_ > 0 && static_cast<long>(t.size()) > max_length_) t.resize(static_cast<size_t>(max_length_));
    // The caret stands behind the new text before Change runs, as the edit control's does, so that
    // a selection the Change handler makes stays.
    const long caret = sel_start_ + static_cast<long>(v.size());
    const bool changed = t != text_;
    text_ = std::move(t);
    sel_start_ = std::min(caret, static_cast<long>(text_.size()));
    sel_length_ = 0;
    Sync_Text();
    if (changed) Raise_Event(L"Change");
}

void TextBox::On_Char(wchar_t c) {
    if (locked_) return;
    if (c == L'\b') {
        if (sel_length_ == 0 && sel_start_ > 0) {
            --sel_start_;
            sel_length_ = 1;
        }
        SelText(L"");
        return;
    }
    if (c == L'\r' || c == L'\n') {
        if (multi_line_) SelText(L"\r\n");
        return;
    }
    if (c == L'\t' && !multi_line_) return;
    if (c < 32 && c != L'\t') return;
    if (max_length_ > 0 && static_cast<long>(text_.size()) - sel_length_ >= max_length_) return;
    SelText(std::wstring(1, c));
}

void TextBox::On_Key(int key_code, int shift) {
    const long n = static_cast<long>(text_.size());
    switch (key_code) {
        case link::VK_LEFT: SelStart(std::max(0L, sel_start_ - 1)); break;
        case link::VK_RIGHT: SelStart(std::min(n, sel_start_ + sel_length_ + (sel_length_ ? 0 : 1))); break;
        case link::VK_HOME: SelStart(0); break;
        case link::VK_END: SelStart(n); break;
        case link::VK_DELETE:
            if (!locked_) {
                if (sel_length_ == 0 && sel_start_ < n) sel_length_ = 1;
                SelText(L"");
            }
            break;
        default: break;
    }
    (void)shift;
}

// ---- CheckBox, OptionButton, Frame -------------------------------------------------------------------

CheckBox::CheckBox(Form& f, std::wstring name, int index) : Control(f, Kind::CheckBox, std::move(name), index) {}

void CheckBox::Caption(std::wstring v) {
    caption_ = std::move(v);
    Sync_Text();
}

void CheckBox::Value(int v) {
    if (v < 0 || v > 2) Bad_Value();
    if (v == value_) return;
    value_ = v;
    Raise_Event(L"Click");
}

void CheckBox::On_Click_At(float, float) { Value(value_ == 1 ? 0 : 1); }

// A button takes each press of a double click as a click, whatever happened between the two.
void CheckBox::On_Dbl_Click_At(float x, float y) {
    On_Click_At(x, y);
    Raise_Event(L"DblClick");
}

void CheckBox::On_Key(int key_code, int) {
    if (key_code == link::VK_SPACE) Value(value_ == 1 ? 0 : 1);
}

OptionButton::OptionButton(Form& f, std::wstring name, int index)
    : Control(f, Kind::OptionButton, std::move(name), index) {}

void OptionButton::Caption(std::wstring v) {
    caption_ = std::move(v);
    Sync_Text();
}

void OptionButton::Value(bool v) {
    if (!v) {
        value_ = false;
        return;
    }
    // Only an OptionButton has its kind: the kind is checked without a cast of every control.
    for (auto& c : form_.All_Controls())
        if (c->Kind_Of() == Kind::OptionButton && c.get() != this) {
            auto* o = static_cast<OptionButton*>(c.get());
            if (o->Container() == Container()) o->value_ = false;
        }
    bool was = value_;
    value_ = true;
    if (!was) Raise_Event(L"Click");
}

void OptionButton::On_Click_At(float, float) {
    Value(true);  // clicking the chosen option raises no Click
}

void OptionButton::On_Dbl_Click_At(float x, float y) {
    On_Click_At(x, y);
    Raise_Event(L"DblClick");
}

Frame::Frame(Form& f, std::wstring name, int index) : Control(f, Kind::Frame, std::move(name), index) {
    TabStop(false);
    BorderStyle(1);  // a frame shows its border and caption until told otherwise
}

void Frame::Caption(std::wstring v) {
    caption_ = std::move(v);
    Sync_Text();
}

// ---- PictureBox, Image ------------------------------------------------------------------------------

PictureBox::PictureBox(Form& f, std::wstring name, int index) : Control(f, Kind::PictureBox, std::move(name), index) {
    BorderStyle(1);
}

PictureBox::~PictureBox() { Window_Gone(); }

float PictureBox::ScaleWidth() const { return std::max(0.f, Width() - (BorderStyle() ? 4 * Twips_Per_Pixel : 0)); }
float PictureBox::ScaleHeight() const { return std::max(0.f, Height() - (BorderStyle() ? 4 * Twips_Per_Pixel : 0)); }

void PictureBox::Window_Gone() {
    if (dc_) win32::ReleaseDC(hWnd(), dc_);
    dc_ = 0;
}

long PictureBox::hDC() {
    if (!dc_ && hWnd()) dc_ = win32::GetDC(hWnd());
    return dc_;
}

namespace {
Color Solid(Color c) { return (c & 0x80000000u) ? win32::GetSysColor(static_cast<int>(c & 0xFF)) : c; }
}  // namespace

void Control::BorderStyle(int v) {
    border_style_ = v;
    if (!hwnd_ || Kind_Of() != Kind::PictureBox || !(win32::GetWindowLongA(hwnd_, win32::GWL_STYLE) & win32::WS_CHILD)) return;
    const long ex = win32::GetWindowLongA(hwnd_, win32::GWL_EXSTYLE);
    win32::SetWindowLongA(hwnd_, win32::GWL_EXSTYLE, v ? ex | win32::WS_EX_CLIENTEDGE : ex & ~win32::WS_EX_CLIENTEDGE);
}

void PictureBox::BackColor(Color c) {
    Control::BackColor(c);
    Cls();  // a new background colour clears the drawing, as it does there
}

Bitmap PictureBox::Surface() {
    Bitmap b(std::max(0, To_Px(ScaleWidth())), std::max(0, To_Px(ScaleHeight())));
    long dc = hDC();
    if (!dc) return {};
    const std::vector<win32::COLORREF> px = win32::Get_Pixels(dc, b.Width, b.Height);
    std::copy(px.begin(), px.end(), b.Pixels.begin());
    return b;
}

void PictureBox::Set_Picture(Picture p) {
    picture_ = std::move(p);
    if (picture_ && auto_size_) {
        float border = BorderStyle() ? 4.f * Twips_Per_Pixel : 0.f;
        Move(Left(), Top(), To_Twips(picture_->Width) + border, To_Twips(picture_->Height) + border);
    }
    Cls();
}

void PictureBox::AutoSize(bool v) {
    auto_size_ = v;
    if (v && picture_) Set_Picture(picture_);
}

void PictureBox::Move(float left, float top, float width, float height) {
    win32::RECT rc{};
    if (hWnd()) win32::GetClientRect(hWnd(), &rc);
    const long w0 = rc.right, h0 = rc.bottom;
    Control::Move(left, top, width, height);
    if (!hWnd()) return;
    win32::GetClientRect(hWnd(), &rc);
    if (rc.right <= w0 && rc.bottom <= h0) return;
    const long dc = hDC();
    if (!dc) return;
    win32::HBRUSH br = win32::CreateSolidBrush(Solid(BackColor()));
    const win32::RECT right{std::min<long>(w0, rc.right), 0, rc.right, rc.bottom};
    const win32::RECT below{0, std::min<long>(h0, rc.bottom), rc.right, rc.bottom};
    win32::FillRect(dc, &right, br);
    win32::FillRect(dc, &below, br);
    win32::DeleteObject(br);
}

void PictureBox::Cls() {
    long dc = hDC();
    if (!dc) return;
    win32::RECT rc;
    win32::GetClientRect(hWnd(), &rc);
    win32::HBRUSH br = win32::CreateSolidBrush(Solid(BackColor()));
    win32::FillRect(dc, &rc, br);
    win32::DeleteObject(br);
    if (picture_) PaintPicture(picture_, 0, 0);
}

int PictureBox::Px(float v) const { return scale_mode_ == 3 ? static_cast<int>(v) : To_Px(v); }

void PictureBox::PSet(float x, float y, Color c) {
    if (long dc = hDC()) win32::SetPixel(dc, Px(x), Px(y), Solid(c));
}

Color PictureBox::Point(float x, float y) {
    long dc = hDC();
    if (!dc) return static_cast<Color>(-1);
    return win32::GetPixel(dc, Px(x), Px(y));
}

void PictureBox::Line(float x1, float y1, float x2, float y2, Color c, bool box, bool fill) {
    long dc = hDC();
    if (!dc) return;
    const int ax = Px(x1), ay = Px(y1), bx = Px(x2), by = Px(y2);
    if (box) {
        win32::RECT rc{std::min(ax, bx), std::min(ay, by), std::max(ax, bx) + 1, std::max(ay, by) + 1};
        win32::HBRUSH br = win32::CreateSolidBrush(Solid(c));
        if (fill) win32::FillRect(dc, &rc, br);
        else win32::FrameRect(dc, &rc, br);
        win32::DeleteObject(br);
        return;
    }
    win32::HPEN pen = win32::CreatePen(0, 1, Solid(c));
    win32::HGDIOBJ old = win32::SelectObject(dc, pen);
    win32::MoveToEx(dc, ax, ay, nullptr);
    win32::LineTo(dc, bx, by);
    win32::SetPixel(dc, bx, by, Solid(c));  // the end point too, as the original draws it
    win32::SelectObject(dc, old);
    win32::DeleteObject(pen);
}

void PictureBox::PaintPicture(const Picture& p, float x, float y, float w, float h) {
    if (!p || p->Empty()) vb::Raise(vb::vbErrInvalidCall);
    long dc = hDC();
    if (!dc) return;
    win32::HBITMAP bmp = To_Hbitmap(*p);
    win32::HDC mem = win32::CreateCompatibleDC(dc);
    win32::HGDIOBJ old = win32::SelectObject(mem, bmp);
    const int pw = std::isnan(w) ? p->Width : Px(w), ph = std::isnan(h) ? p->Height : Px(h);
    win32::StretchBlt(dc, Px(x), Px(y), pw, ph, mem, 0, 0, p->Width, p->Height, win32::SRCCOPY);
    win32::SelectObject(mem, old);
    win32::DeleteDC(mem);
    win32::DeleteObject(bmp);
}

Image::Image(Form& f, std::wstring name, int index) : Control(f, Kind::Image, std::move(name), index) {
    TabStop(false);
}

void Image::Set_Picture(Picture p) {
    picture_ = std::move(p);
    if (picture_ && !stretch_) Move(Left(), Top(), To_Twips(picture_->Width), To_Twips(picture_->Height));
}

// ---- Timer ----------------------------------------------------------------------------------------

Timer::Timer(Form& f, std::wstring name, int index) : Control(f, Kind::Timer, std::move(name), index) {
    TabStop(false);
}

Timer::~Timer() { Window_Gone(); }

void Timer::Window_Gone() {
    if (timer_id_) link::Kill_Timer(form_.hWnd(), timer_id_);
    timer_id_ = 0;
}

void Timer::Interval(long ms) {
    if (ms < 0 || ms > 65535) Bad_Value();
    interval_ = ms;
    Arm();
}

void Timer::Enabled(bool v) {
    Control::Enabled(v);
    Arm();
}

void Timer::Arm() {
    Window_Gone();
    if (Enabled() && interval_ > 0 && form_.hWnd())
        timer_id_ = link::Set_Timer(form_.hWnd(), reinterpret_cast<uintptr_t>(this), static_cast<unsigned>(interval_));
}

void Timer::Tick() {
    if (Enabled() && interval_ > 0) Raise_Event(L"Timer");
}

// ---- Menu ------------------------------------------------------------------------------------------

Menu::Menu(Form& f, std::wstring name, int index) : Control(f, Kind::Menu, std::move(name), index) {
    TabStop(false);
    if (f.hWnd()) link::Restyle(f);  // a new menu starts shown and at the top: the bar takes its band
}

void Menu::Visible(bool v) {
    // The menu bar takes room from the client area only while a top-level menu shows.
    float w = form_.ScaleWidth(), h = form_.ScaleHeight();
    Control::Visible(v);
    if (parent_menu_ || (w == form_.ScaleWidth() && h == form_.ScaleHeight())) return;
    link::Restyle(form_);
    form_.Client_Changed();
}

void Menu::Click() {
    std::vector<Menu*> path;
    for (Menu* m = this; m; m = m->parent_menu_) {
        if (!m->Visible() || !m->Enabled()) return;
        path.insert(path.begin(), m);
    }
    for (Menu* m : path) {
        if (!form_.Loaded()) return;
        m->Raise_Event(L"Click");
    }
}

std::vector<Menu*> Menu::Items() const {
    std::vector<Menu*> out;
    for (auto& c : form_.All_Controls())
        if (auto* m = dynamic_cast<Menu*>(c.get()); m && m->parent_menu_ == this) out.push_back(m);
    return out;
}

// ---- List and combo boxes ---------------------------------------------------------------------------

List_Base::List_Base(Form& f, Kind k, std::wstring name, int index) : Control(f, k, std::move(name), index) {
    BackColor(vbWindowBackground);
    ForeColor(vbWindowText);
}

void List_Base::AddItem(std::wstring item, long index) {
    long n = ListCount();
    if (index > n || index < -1) vb::Raise(vb::vbErrInvalidCall);
    if (sorted_ && index < 0 && n > 0 && vb::Collate(item, items_.back().text) >= 0) {
        index = n;  // the place after every item: most items of a sorted list come in order
    } else if (sorted_ && index < 0) {
        auto it = std::upper_bound(items_.begin(), items_.end(), item,
                                   [](const std::wstring& a, const Item& b) { return vb::Collate(a, b.text) < 0; });
        index = static_cast<long>(it - items_.begin());
    } else if (index < 0) {
        index = n;
    }
    items_.insert(items_.begin() + index, Item{std::move(item)});
    if (list_index_ >= index) ++list_index_;
    new_index_ = index;
}

void List_Base::RemoveItem(long index) {
    if (index < 0 || index >= ListCount()) vb::Raise(vb::vbErrInvalidCall);
    items_.erase(items_.begin() + index);
    if (list_index_ == index) list_index_ = -1;
    else if (list_index_ > index) --list_index_;
    new_index_ = -1;
}

void List_Base::Clear() {
    items_.clear();
    list_index_ = -1;
    new_index_ = -1;
    top_index_ = 0;
}

const std::wstring& List_Base::List(long index) const {
    if (index < 0 || index >= ListCount()) {
        // The original answers "" for an index past the end; a negative one is refused.
        if (index < -1) vb::Raise(vbErrBadPropValue);
        return empty_;
    }
    return items_[static_cast<size_t>(index)].text;
}

void List_Base::List(long index, std::wstring v) {
    if (index < 0 || index >= ListCount()) vb::Raise(vbErrBadPropValue);
    items_[static_cast<size_t>(index)].text = std::move(v);
}

long List_Base::ItemData(long index) const {
    if (index < 0 || index >= ListCount()) vb::Raise(vbErrBadPropValue);
    return items_[static_cast<size_t>(index)].data;
}

void List_Base::ItemData(long index, long v) {
    if (index < 0 || index >= ListCount()) vb::Raise(vbErrBadPropValue);
    items_[static_cast<size_t>(index)].data = v;
}

void List_Base::ListIndex(long v) {
    if (v < -1 || v >= ListCount()) Bad_Value();
    if (v == -1 && list_index_ == -1) return;
    Set_Cur_Sel(v);
    Raise_Event(L"Click");
}

void List_Base::Set_Cur_Sel(long v) {
    if (v < -1 || v >= ListCount()) return;
    list_index_ = v;
    for (size_t i = 0; i < items_.size(); ++i) items_[i].selected = static_cast<long>(i) == v;
}

void List_Base::Sorted(bool v) {
    sorted_ = v;
    if (v)
        std::stable_sort(items_.begin(), items_.end(),
                         [](const Item& a, const Item& b) { return vb::Collate(a.text, b.text) < 0; });
}

void List_Base::TopIndex(long v) {
    if (v < 0 || (v >= ListCount() && ListCount() > 0)) Bad_Value();
    top_index_ = v;
}

ListBox::ListBox(Form& f, std::wstring name, int index) : List_Base(f, Kind::ListBox, std::move(name), index) {}

bool ListBox::Selected(long index) const {
    if (index < 0 || index >= ListCount()) Bad_Value();
    return items_[static_cast<size_t>(index)].selected;
}

void ListBox::Selected(long index, bool v) {
    if (index < 0 || index >= ListCount()) Bad_Value();
    items_[static_cast<size_t>(index)].selected = v;
    if (v) {
        list_index_ = index;
        Raise_Event(L"Click");
    }
}

int ListBox::Row_Height_Px() const { return Text_Height_Px(Font()); }

void ListBox::On_Click_At(float, float y) {
    long row = top_index_ + To_Px(y) / std::max(1, Row_Height_Px());
    if (row >= 0 && row < ListCount()) ListIndex(row);
}

void ListBox::On_Key(int key_code, int) {
    if (ListCount() == 0) return;
    if (key_code == link::VK_DOWN) ListIndex(std::min(ListCount() - 1, list_index_ + 1));
    else if (key_code == link::VK_UP) ListIndex(std::max(0L, list_index_ - 1));
}

bool ListBox::On_Message(unsigned msg, uintptr_t wp, intptr_t, intptr_t& result) {
    switch (msg) {
        case link::LB_GETCOUNT: result = ListCount(); return true;
        case link::LB_GETCURSEL: result = list_index_; return true;
        case link::LB_SETCURSEL: Set_Cur_Sel(static_cast<long>(wp)); result = list_index_; return true;
        case link::LB_GETTOPINDEX: result = top_index_; return true;
        case link::LB_SETTOPINDEX: top_index_ = std::clamp(static_cast<long>(wp), 0L, std::max(0L, ListCount() - 1)); result = 0; return true;
        case link::LB_GETITEMHEIGHT: result = Row_Height_Px(); return true;
        default: return false;
    }
}

ComboBox::ComboBox(Form& f, std::wstring name, int index) : List_Base(f, Kind::ComboBox, std::move(name), index) {}

void ComboBox::Text(std::wstring v) {
    if (style_ == 2) {
        // A drop-down list takes only one of its items.
        for (long i = 0; i < ListCount(); ++i)
            if (items_[static_cast<size_t>(i)].text == v) {
                ListIndex(i);
                return;
            }
        if (!v.empty()) vb::Raise(383, L"'Text' property is read-only");
        return;
    }
    bool changed = v != text_;
    text_ = std::move(v);
    Sync_Text();
    if (changed) Raise_Event(L"Change");
}

void ComboBox::ListIndex(long v) {
    if (v < -1 || v >= ListCount()) Bad_Value();
    Set_Cur_Sel(v);
    text_ = v >= 0 ? items_[static_cast<size_t>(v)].text : L"";
    Sync_Text();
    Raise_Event(L"Click");
}

void ComboBox::Drop_Down(bool v) {
    if (v == dropped_) return;
    dropped_ = v;
    if (v) Raise_Event(L"DropDown");
}

bool ComboBox::On_Message(unsigned msg, uintptr_t wp, intptr_t, intptr_t& result) {
    switch (msg) {
        case link::CB_GETCOUNT: result = ListCount(); return true;
        case link::CB_GETCURSEL: result = list_index_; return true;
        case link::CB_SETCURSEL: {
            long v = static_cast<long>(static_cast<intptr_t>(wp));
            if (v < -1 || v >= ListCount()) {
                result = -1;
                return true;
            }
            Set_Cur_Sel(v);
            text_ = v >= 0 ? items_[static_cast<size_t>(v)].text : L"";
            Sync_Text();
            result = v;
            return true;
        }
        case link::CB_GETITEMHEIGHT: result = Text_Height_Px(Font()); return true;
        case link::CB_GETDROPPEDSTATE: result = dropped_ ? 1 : 0; return true;
        case link::CB_SHOWDROPDOWN: Drop_Down(wp != 0); result = 1; return true;
        default: return false;
    }
}

void ComboBox::On_Char(wchar_t c) {
    if (style_ == 2 || c < 32) return;
    std::wstring t = text_;
    long s = std::min(sel_start_, static_cast<long>(t.size()));
    t.replace(static_cast<size_t>(s), static_cast<size_t>(std::min(sel_length_, static_cast<long>(t.size()) - s)), 1, c);
    sel_start_ = s + 1;
    sel_length_ = 0;
    Text(std::move(t));
}

void ComboBox::On_Key(int key_code, int) {
    if (key_code == link::VK_DOWN && ListCount() > 0) ListIndex(std::min(ListCount() - 1, list_index_ + 1));
    else if (key_code == link::VK_UP && ListCount() > 0) ListIndex(std::max(0L, list_index_ - 1));
    else if (key_code == link::VK_BACK && style_ != 2 && sel_start_ > 0) {
        std::wstring t = text_;
        t.erase(static_cast<size_t>(sel_start_ - 1), 1);
        --sel_start_;
        Text(std::move(t));
    }
}

// ---- ImageList -----------------------------------------------------------------------------------

ImageList::ImageList(Form& f, std::wstring name, int index) : Control(f, Kind::ImageList, std::move(name), index) {
    TabStop(false);
}

List_Image& ImageList::Add(std::wstring_view key, Picture pic, long index) {
    if (!pic || pic->Empty()) vb::Raise(vb::vbErrInvalidCall);
    auto item = std::make_unique<List_Image>();
    item->Pic = std::move(pic);
    return images_.Insert(index, key, std::move(item));
}

// ---- StatusBar ---------------------------------------------------------------------------------

void Panel::Text(std::wstring v) {
    text_ = std::move(v);
    if (bar_) bar_->Layout();
}
void Panel::AutoSize(int v) {
    if (v < 0 || v > 2) Bad_Value();
    auto_size_ = v;
    if (bar_) bar_->Layout();
}
void Panel::Width(float v) {
    if (v < 0) Bad_Value();
    set_width_ = v;
    if (min_width_ > v) min_width_ = v;
    if (bar_) bar_->Layout();
}
void Panel::MinWidth(float v) {
    if (v < 0) Bad_Value();
    min_width_ = v;
    if (set_width_ < v) set_width_ = v;
    if (bar_) bar_->Layout();
}
void Panel::Visible(bool v) {
    visible_ = v;
    if (bar_) bar_->Layout();
}

StatusBar::StatusBar(Form& f, std::wstring name, int index) : Control(f, Kind::StatusBar, std::move(name), index) {
    TabStop(false);
    Move(0, 0, 4800, 300);
}

Panel& StatusBar::Add_Panel(long index, std::wstring_view key, std::wstring text) {
    auto p = std::make_unique<Panel>();
    p->bar_ = this;
    p->text_ = std::move(text);
    Panel& ref = panels_.Insert(index, key, std::move(p));
    Layout();
    return ref;
}

void StatusBar::Move(float left, float top, float width, float height) {
    Control::Move(left, top, width, height);
    Layout();
}

void StatusBar::Layout() {
    // Fixed and content-sized panels take their widths; spring panels share what is left.
    const float gap = 2.f * Twips_Per_Pixel;
    float used = 0;
    int springs = 0;
    for (Panel& p : panels_) {
        if (!p.visible_) continue;
        if (p.auto_size_ == sbrContents)
            p.width_ = std::max(p.min_width_, To_Twips(Text_Width_Px(p.text_, Font()) + 12));
        else if (p.auto_size_ == sbrNoAutoSize)
            p.width_ = std::max(p.set_width_, p.min_width_);
        else
            ++springs;
        if (p.auto_size_ != sbrSpring) used += p.width_ + gap;
    }
    float rest = Width() - used - (springs ? gap * springs : 0);
    for (Panel& p : panels_)
        if (p.visible_ && p.auto_size_ == sbrSpring) p.width_ = std::max(p.min_width_, springs ? rest / springs : 0.f);
    float x = 0;
    for (Panel& p : panels_) {
        p.left_ = x;
        if (p.visible_) x += p.width_ + gap;
    }
}

bool StatusBar::On_Message(unsigned msg, uintptr_t, intptr_t lp, intptr_t& result) {
    if (msg == link::SB_SETBKCOLOR) {
        Color old = BackColor();
        Control::BackColor(static_cast<Color>(lp));
        result = static_cast<intptr_t>(old);
        return true;
    }
    return false;
}

void StatusBar::On_Click_At(float x, float) {
    for (Panel& p : panels_)
        if (p.Visible() && x >= p.Left() && x < p.Left() + p.Width()) {
            Raise_Event(L"PanelClick", {Arg(p)});
            break;
        }
    Raise_Event(L"Click");
}

// ---- Toolbar -------------------------------------------------------------------------------------

Toolbar::Toolbar(Form& f, std::wstring name, int index) : Control(f, Kind::Toolbar, std::move(name), index) {
    TabStop(false);
}

Toolbar::~Toolbar() {
    if (inner_) link::Destroy(inner_);
}

void Toolbar::Created() {
    if (!inner_ && hWnd())
        inner_ = link::Create_Part(*this, L"msvb_lib_toolbar", hWnd(), 0, 0, To_Px(Width()), To_Px(Height()), true);
}

Button& Toolbar::Add_Button(long index, std::wstring_view key, std::wstring caption, int style, std::wstring image) {
    auto b = std::make_unique<Button>();
    b->Caption = std::move(caption);
    b->Style = style;
    b->Image = std::move(image);
    if (style == tbrSeparator) b->Width = 120;
    Button& ref = buttons_.Insert(index, key, std::move(b));
    Layout();
    return ref;
}

void Toolbar::Layout() {
    float x = 0;
    for (Button& b : buttons_) {
        b.Left = x;
        if (b.Visible) x += b.Width;
    }
}

void Toolbar::Click_Button(Button& b) {
    if (!b.Enabled || !b.Visible || b.Style == tbrSeparator || b.Style == tbrPlaceholder) return;
    if (b.Style == tbrCheck) b.Value = b.Value ? 0 : 1;
    if (b.Style == tbrButtonGroup) {
        for (Button& o : buttons_)
            if (o.Style == tbrButtonGroup) o.Value = 0;
        b.Value = 1;
    }
    Raise_Event(L"ButtonClick", {Arg(b)});
}

void Toolbar::On_Click_At(float x, float) {
    Layout();
    for (Button& b : buttons_)
        if (b.Visible && x >= b.Left && x < b.Left + b.Width) {
            Click_Button(b);
            return;
        }
    Raise_Event(L"Click");
}

// ---- Range controls ----------------------------------------------------------------------------------

Range_Control::Range_Control(Form& f, Kind k, std::wstring name, int index, long max)
    : Control(f, k, std::move(name), index), max_(max) {}

long Range_Control::Clamp(long v) const { return std::clamp(v, std::min(min_, max_), std::max(min_, max_)); }

void Range_Control::Store(long v, bool raise_change) {
    bool changed = v != value_;
    value_ = v;
    if (raise_change || changed) Raise_Event(L"Change");
}

void Range_Control::Min(long v) {
    min_ = v;
    if (Clamp(value_) != value_) Store(Clamp(value_), false);
}

void Range_Control::Max(long v) {
    max_ = v;
    if (Clamp(value_) != value_) Store(Clamp(value_), false);
}

void Range_Control::Value(long v) {
    if (v != Clamp(v)) Bad_Value();
    if (v != value_) Store(v, false);
}

void Range_Control::Scroll_To(long v, bool dragging) {
    v = Clamp(v);
    if (dragging) {
        value_ = v;
        Raise_Event(L"Scroll");
    } else {
        Store(v, false);
    }
}

FlatScrollBar::FlatScrollBar(Form& f, std::wstring name, int index)
    : Range_Control(f, Kind::FlatScrollBar, std::move(name), index, 32767) {
    TabStop(false);
}

void FlatScrollBar::Min(long v) {
    min_ = v;
    Store(Clamp(value_), true);
}

void FlatScrollBar::Max(long v) {
    max_ = v;
    Store(Clamp(value_), true);
}

void FlatScrollBar::Value(long v) {
    if (v != Clamp(v)) Bad_Value();
    Store(v, true);
}

void FlatScrollBar::On_Key(int key_code, int) {
    if (key_code == link::VK_DOWN || key_code == link::VK_RIGHT) Scroll_To(value_ + small_, false);
    else if (key_code == link::VK_UP || key_code == link::VK_LEFT) Scroll_To(value_ - small_, false);
    else if (key_code == link::VK_NEXT) Scroll_To(value_ + large_, false);
    else if (key_code == link::VK_PRIOR) Scroll_To(value_ - large_, false);
}

Slider::Slider(Form& f, std::wstring name, int index) : Range_Control(f, Kind::Slider, std::move(name), index, 10) {}

UpDown::UpDown(Form& f, std::wstring name, int index) : Range_Control(f, Kind::UpDown, std::move(name), index, 10) {
    TabStop(false);
}

void UpDown::Up() {
    Raise_Event(L"UpClick");
    long v = value_ + small_;
    if (v > std::max(min_, max_)) v = wrap_ ? std::min(min_, max_) : std::max(min_, max_);
    if (v != value_) Store(v, false);
}

void UpDown::Down() {
    Raise_Event(L"DownClick");
    long v = value_ - small_;
    if (v < std::min(min_, max_)) v = wrap_ ? std::max(min_, max_) : std::min(min_, max_);
    if (v != value_) Store(v, false);
}

// ---- TabStrip / MultiPage ---------------------------------------------------------------------------

TabStrip::TabStrip(Form& f, Kind k, std::wstring name, int index) : Control(f, k, std::move(name), index) {}

Tab_Page& TabStrip::Add_Tab(std::wstring_view key, std::wstring caption) {
    auto t = std::make_unique<Tab_Page>();
    t->Caption = std::move(caption);
    return tabs_.Insert(0, key, std::move(t));
}

void TabStrip::Value(long v) {
    if (v < 0 || v >= tabs_.Count()) Bad_Value();
    if (v == value_) return;
    value_ = v;
    Raise_Event(Kind_Of() == Kind::MultiPage ? L"Change" : L"Click");
}

void TabStrip::On_Click_At(float x, float) {
    long i = 0;
    float left = 0;
    for (Tab_Page& t : tabs_) {
        float w = To_Twips(Text_Width_Px(t.Caption, Font()) + 12);
        if (x >= left && x < left + w) {
            Value(i);
            return;
        }
        left += w;
        ++i;
    }
}

Shape::Shape(Form& f, Kind k, std::wstring name, int index) : Control(f, k, std::move(name), index) {
    TabStop(false);
}

}  // namespace forms
