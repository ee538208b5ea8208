// Controls holding a value in a range: sliders, up-down controls, flat scroll bars.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/win32/Win_Types.h"

namespace forms {

// Value controls: Min, Max, Value, SmallChange, LargeChange. Value is kept within Min and Max.
class Range_Control : public Control {
public:
    Range_Control(Form& f, Kind k, std::wstring name, int index, long max);
    long Min() const { return min_; }
    long Max() const { return max_; }
    long Value() const { return value_; }
    virtual void Min(long v);
    virtual void Max(long v);
    virtual void Value(long v);
    long SmallChange() const { return small_; }
    void SmallChange(long v) { small_ = v; }
    long LargeChange() const { return large_; }
    void LargeChange(long v) { large_ = v; }
    int Orientation() const { return orientation_; }  // 0 horizontal, 1 vertical
    void Orientation(int v) { orientation_ = v; }
    // The user moves the thumb or presses an arrow: Scroll while dragging, Change at the end.
    void Scroll_To(long v, bool dragging);

protected:
    long Clamp(long v) const;
    void Store(long v, bool raise_change);
    long min_ = 0;
    long max_;
    long value_ = 0;
    long small_ = 1;
    long large_ = 1;
    int orientation_ = 0;
};

// Writing Min, Max or Value raises Change, also when the value stays.
class FlatScrollBar : public Range_Control {
public:
    FlatScrollBar(Form& f, std::wstring name, int index);
    void Min(long v) override;
    void Max(long v) override;
    void Value(long v) override;
    using Range_Control::Max;
    using Range_Control::Min;
    using Range_Control::Value;
    void On_Key(int key_code, int shift) override;
};

// Value changes raise Change (Scroll while dragging).
class Slider : public Range_Control {
public:
    Slider(Form& f, std::wstring name, int index);
    long TickFrequency() const { return tick_; }
    void TickFrequency(long v) { tick_ = v; }

private:
    long tick_ = 1;
};

class UpDown : public Range_Control {
public:
    UpDown(Form& f, std::wstring name, int index);
    long Increment() const { return small_; }
    void Increment(long v) { small_ = v; }
    bool Wrap() const { return wrap_; }
    void Wrap(bool v) { wrap_ = v; }
    Control* BuddyControl() const { return buddy_; }
    void BuddyControl(Control* c) { buddy_ = c; }
    // A click on an arrow: UpClick or DownClick, then the value moves by Increment (Change).
    void Up();
    void Down();

private:
    bool wrap_ = false;
    Control* buddy_ = nullptr;
};

}  // namespace forms
