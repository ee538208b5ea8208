// The intrinsic controls without a list or a surface: labels, command buttons, text boxes, check and
// option buttons, frames, shapes and lines.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/win32/Win_Types.h"

namespace forms {

class Label : public Control {
public:
    Label(Form& f, std::wstring name, int index);
    const std::wstring& Caption() const { return caption_; }
    void Caption(std::wstring v);
    // The caption made of two texts one after the other, written where the caption stands: a label
    // set again and again (a progress count) keeps its storage.
    void Caption(std::wstring_view head, std::wstring_view tail);
    bool AutoSize() const { return auto_size_; }
    void AutoSize(bool v);
    int BackStyle() const { return back_style_; }  // 0 transparent, 1 opaque
    void BackStyle(int v) { back_style_ = v; }
    int Alignment() const { return alignment_; }
    void Alignment(int v) { alignment_ = v; }
    bool WordWrap() const { return word_wrap_; }
    void WordWrap(bool v) { word_wrap_ = v; }
    using Control::BorderStyle;
    void BorderStyle(int v);  // an auto-sized label takes its border into its size

private:
    void Fit();
    std::wstring caption_;
    bool auto_size_ = false;
    int back_style_ = 1;
    int alignment_ = 0;
    bool word_wrap_ = false;
};

class CommandButton : public Control {
public:
    CommandButton(Form& f, std::wstring name, int index);
    const std::wstring& Caption() const { return caption_; }
    void Caption(std::wstring v);
    bool Default() const { return default_; }
    void Default(bool v);
    bool Cancel() const { return cancel_; }
    void Cancel(bool v);
    void Value(bool v);  // True clicks the button
    std::wstring Window_Text() const override { return caption_; }
    bool On_Message(unsigned msg, uintptr_t wp, intptr_t lp, intptr_t& result) override;
    void On_Key(int key_code, int shift) override;

private:
    std::wstring caption_;
    bool default_ = false;
    bool cancel_ = false;
};

class TextBox : public Control {
public:
    TextBox(Form& f, std::wstring name, int index);
    const std::wstring& Text() const { return text_; }
    void Text(std::wstring v);  // raises Change when the text differs
    long SelStart() const { return sel_start_; }
    void SelStart(long v);
    long SelLength() const { return sel_length_; }
    void SelLength(long v);
    std::wstring SelText() const;
    void SelText(std::wstring_view v);
    bool Locked() const { return locked_; }
    void Locked(bool v) { locked_ = v; }
    bool MultiLine() const { return multi_line_; }
    void MultiLine(bool v) { multi_line_ = v; }
    long MaxLength() const { return max_length_; }
    void MaxLength(long v) { max_length_ = v; }
    int Alignment() const { return alignment_; }
    void Alignment(int v) { alignment_ = v; }
    std::wstring Window_Text() const override { return text_; }
    void On_Char(wchar_t c) override;
    void On_Key(int key_code, int shift) override;

private:
    std::wstring text_;
    long sel_start_ = 0;
    long sel_length_ = 0;
    bool locked_ = false;
    bool multi_line_ = false;
    long max_length_ = 0;
    int alignment_ = 0;
};

class CheckBox : public Control {
public:
    CheckBox(Form& f, std::wstring name, int index);
    const std::wstring& Caption() const { return caption_; }
    void Caption(std::wstring v);
    int Value() const { return value_; }  // 0 unchecked, 1 checked, 2 grayed
    void Value(int v);                     // raises Click when the value changes
    std::wstring Window_Text() const override { return caption_; }
    void On_Click_At(float x, float y) override;
    void On_Dbl_Click_At(float x, float y) override;  // the second press of a double click is a click too
    void On_Key(int key_code, int shift) override;

private:
    std::wstring caption_;
    int value_ = 0;
};

class OptionButton : public Control {
public:
    OptionButton(Form& f, std::wstring name, int index);
    const std::wstring& Caption() const { return caption_; }
    void Caption(std::wstring v);
    bool Value() const { return value_; }
    // True clears the other option buttons of the same container and raises Click.
    void Value(bool v);
    std::wstring Window_Text() const override { return caption_; }
    void On_Click_At(float x, float y) override;
    void On_Dbl_Click_At(float x, float y) override;  // the second press of a double click is a click too

private:
    std::wstring caption_;
    bool value_ = false;
};

// Shared by the containers: a form, a picture box, a frame.
class Frame : public Control {
public:
    Frame(Form& f, std::wstring name, int index);
    const std::wstring& Caption() const { return caption_; }
    void Caption(std::wstring v);
    std::wstring Window_Text() const override { return caption_; }

private:
    std::wstring caption_;
};

class Shape : public Control {
public:
    Shape(Form& f, Kind k, std::wstring name, int index);
    Color BorderColor = 0;
    Color FillColor = 0;
    int FillStyle = 1;
    int Shape_Kind = 0;
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // lines
};

}  // namespace forms
