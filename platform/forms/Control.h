// The base of every control of the forms toolkit: name and control-array index, container, geometry
// in twips, visibility, colours, font, tag, the control's own window (for windowed kinds) and its
// events. Properties read and write through overloads: `c.Left()` reads, `c.Left(120)` writes.
//
// Events: Raise_Event("Click", args) first calls the sinks connected to the control (the wrapper
// objects that hold a control "with events"), in the order they connected, then the parent form's
// handler named <control name>_<event> (with the index in front of the arguments for a member of a
// control array), when the form defines one.
#pragma once
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Object.h"
#include "platform/forms/Rich_Text.h"

namespace forms {

class Form;

enum class Kind {
    Form, Label, CommandButton, TextBox, CheckBox, OptionButton, Frame, PictureBox, Image, Timer, Menu,
    ListBox, ComboBox, ListView, TreeView, Toolbar, StatusBar, ImageList, Slider, UpDown, FlatScrollBar,
    RichTextBox, MultiPage, TabStrip, Shape, Line,
};
const wchar_t* Kind_Name(Kind k);  // the type name: "CommandButton", "ListView" ...

inline constexpr int Twips_Per_Pixel = 15;
inline int To_Px(float twips) { return static_cast<int>(std::lround(twips / Twips_Per_Pixel)); }
inline float To_Twips(int px) { return static_cast<float>(px * Twips_Per_Pixel); }

// Colours.
inline constexpr Color RGB(int r, int g, int b) {
    return static_cast<Color>(r & 255) | (static_cast<Color>(g & 255) << 8) | (static_cast<Color>(b & 255) << 16);
}
inline constexpr Color vbButtonFace = 0x8000000F;
inline constexpr Color vbButtonText = 0x80000012;
inline constexpr Color vbWindowBackground = 0x80000005;
inline constexpr Color vbWindowText = 0x80000008;
inline constexpr Color vbHighlight = 0x8000000D;

struct Std_Font {
    std::wstring Name = L"MS UI Gothic";
    float Size = 9;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    int Charset = 128;
    bool operator==(const Std_Font&) const = default;
};

// Width and height in pixels of a text in a font (half-width characters half an em, others one em).
int Text_Width_Px(std::wstring_view text, const Std_Font& f);
int Text_Height_Px(const Std_Font& f);

using Event_Sink = std::function<void(std::wstring_view event, Args& args)>;

// Connection of a sink to a control; disconnects when destroyed (or when the control goes first).
class Sink_Conn {
public:
    Sink_Conn() = default;
    Sink_Conn(Sink_Conn&&) noexcept = default;
    Sink_Conn& operator=(Sink_Conn&& o) noexcept;
    Sink_Conn(const Sink_Conn&) = delete;
    Sink_Conn& operator=(const Sink_Conn&) = delete;
    ~Sink_Conn() { Disconnect(); }
    void Disconnect();

private:
    friend class Control;
    struct List;
    std::weak_ptr<List> list_;
    int id_ = 0;
};

class Control : public Object {
public:
    Control(Form& parent, Kind kind, std::wstring name, int index);
    ~Control() override;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Kind Kind_Of() const { return kind_; }
    std::wstring Type_Name() const override { return Kind_Name(kind_); }
    const std::wstring& Name() const { return name_; }
    bool In_Array() const { return index_ >= 0; }
    int Index() const;  // raises 343 for a control that is not a member of a control array
    Form& Parent() const { return form_; }
    Control* Container() const { return container_; }
    void Container(Control* c);  // nullptr: the form itself

    float Left() const { return left_; }
    float Top() const { return top_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    void Left(float v) { Move(v, top_, width_, height_); }
    void Top(float v) { Move(left_, v, width_, height_); }
    void Width(float v) { Move(left_, top_, v, height_); }
    void Height(float v) { Move(left_, top_, width_, v); }
    virtual void Move(float left, float top = NAN, float width = NAN, float height = NAN);
    // Client size in twips (the inner size for containers).
    virtual float ScaleWidth() const { return width_; }
    virtual float ScaleHeight() const { return height_; }

    bool Visible() const { return visible_; }
    virtual void Visible(bool v);
    bool Enabled() const { return enabled_; }
    virtual void Enabled(bool v);
    // Visible with every container up to the form.
    bool Shown() const;

    const std::wstring& Tag() const { return tag_; }
    void Tag(std::wstring v) { tag_ = std::move(v); }
    const std::wstring& ToolTipText() const { return tip_; }
    void ToolTipText(std::wstring v) { tip_ = std::move(v); }
    bool TabStop() const { return tab_stop_; }
    void TabStop(bool v) { tab_stop_ = v; }
    int TabIndex() const { return tab_index_; }
    void TabIndex(int v) { tab_index_ = v; }
    Color BackColor() const { return back_color_; }
    virtual void BackColor(Color c) { back_color_ = c; }
    Color ForeColor() const { return fore_color_; }
    void ForeColor(Color c) { fore_color_ = c; }
    Std_Font& Font() { return font_; }
    const Std_Font& Font() const { return font_; }
    int MousePointer() const { return mouse_pointer_; }
    void MousePointer(int v) { mouse_pointer_ = v; }
    int Appearance() const { return appearance_; }
    void Appearance(int v) { appearance_ = v; }
    int BorderStyle() const { return border_style_; }
    void BorderStyle(int v);  // a picture box's window takes or drops its sunken edge
    long HelpContextID() const { return help_id_; }
    void HelpContextID(long v) { help_id_ = v; }

    // The control's window; 0 for windowless kinds (labels, images, timers, menus, image lists).
    long hWnd() const { return hwnd_; }
    bool Windowed() const;

    // 0 brings the control to the front of its container, 1 sends it to the back.
    void ZOrder(int position = 0);
    // Position among the controls of the same container, 0 = front.
    int Z_Pos() const;
    void SetFocus();
    virtual void Refresh() {}

    Sink_Conn Connect(Event_Sink sink);
    // Raises an event: sinks first, then the form's handler. Errors of a handler propagate.
    void Raise_Event(std::wstring_view event, Args args = {});

    // Position of the control's top-left corner in the form's client area, twips.
    float Form_X() const;
    float Form_Y() const;

    // ---- window plumbing (used by the toolkit) ----
    virtual const wchar_t* Window_Class() const;
    void Create_Window();
    void Destroy_Window();
    // After the control's window exists (timers arm, the tool bar makes its inner window), and just
    // before it goes.
    virtual void Created() {}
    virtual void Window_Gone() {}
    // A new element of a control array takes the design-time properties of its kind from the first
    // element (the properties every control has are copied by the form).
    virtual void Take_Design(const Control& /*base*/) {}
    // A mouse button went down on the control, before the focus moves to it and before MouseDown
    // (lists select the row here).
    virtual void On_Press_At(int /*button*/, float /*x*/, float /*y*/) {}
    // The same, after MouseDown (a tree opens a node or clicks its label here).
    virtual void On_Pressed_At(int /*button*/, float /*x*/, float /*y*/) {}
    // The pointer moved over the control, before MouseMove (a hover-selecting list selects here).
    virtual void On_Move_At(float /*x*/, float /*y*/) {}
    bool Runtime_Added() const { return runtime_; }
    // A message for the control's window; returns true when handled, with the result in `result`.
    virtual bool On_Message(unsigned msg, uintptr_t wp, intptr_t lp, intptr_t& result);
    // A message for one of the control's part windows (inner tool bar, list header).
    virtual bool On_Part_Message(long /*hwnd*/, unsigned /*msg*/, uintptr_t /*wp*/, intptr_t /*lp*/,
                                 intptr_t& /*result*/) {
        return false;
    }
    // Caption shown by the window (the window text).
    virtual std::wstring Window_Text() const { return {}; }
    void Sync_Text();
    // Characters typed and keys pressed while the control has the focus, after the events.
    virtual void On_Char(wchar_t) {}
    virtual void On_Key(int /*key_code*/, int /*shift*/) {}
    // A mouse click (button down and up on the control) at (x, y) twips in the control.
    virtual void On_Click_At(float /*x*/, float /*y*/) { Raise_Event(L"Click"); }
    virtual void On_Dbl_Click_At(float /*x*/, float /*y*/) { Raise_Event(L"DblClick"); }

protected:
    Form& form_;
    bool loading_ = false;

private:
    friend class Form;
    void Sync_Window();
    Kind kind_;
    std::wstring name_;
    int index_;
    Control* container_ = nullptr;
    float left_ = 0, top_ = 0, width_ = 1215, height_ = 495;
    bool visible_ = true;
    bool enabled_ = true;
    std::wstring tag_;
    std::wstring tip_;
    bool tab_stop_ = true;
    int tab_index_ = 0;
    Color back_color_ = vbButtonFace;
    Color fore_color_ = vbButtonText;
    Std_Font font_;
    int mouse_pointer_ = 0;
    int appearance_ = 1;
    int border_style_ = 0;
    long help_id_ = 0;
    long hwnd_ = 0;
    long z_rank_ = 0;
    bool runtime_ = false;  // loaded as a control-array element or added at run time  // higher is nearer the front among the controls of one container
    std::shared_ptr<Sink_Conn::List> sinks_;
    int next_sink_ = 1;
};

}  // namespace forms
