// Keys, mouse and focus: window messages turned into the runtime's events.
#include <algorithm>

#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Toolkit.h"
#include "platform/forms/Win_Link.h"
#include "runtime/Vb_State.h"

namespace forms {

// Turns a window message for a control into events and built-in actions. Route_Message offers it
// to the control's own On_Message first, then passes keys to Key_Down, Key_Char or Key_Up and the
// mouse to Mouse, which lets Target_At redirect it to a label or image lying on the container. Key
// events carry the code by reference, so a handler that zeroes it stops the steps after it. A
// button press and its release share the pressed control, and exceptions from handlers end in
// Route_Message.
struct Input_State {
    // The control a mouse button went down on, so that the release clicks only the same control.
    Control* pressed = nullptr;
};
Input_State Inp_State;
Control*& Inp_Pressed = Inp_State.pressed;

// Assigns into the existing object instead of replacing it, so the reference Inp_Pressed stays
// bound to its field.
void Rst_Input_State() { Inp_State = Input_State{}; }
static vb::State_Reset Inp_Reset_Reg(L"forms.input", &Rst_Input_State);

namespace {

bool Is_Container(const Control& c) {
    return c.Kind_Of() == Kind::Form || c.Kind_Of() == Kind::PictureBox || c.Kind_Of() == Kind::Frame;
}

// The windowless control (label, image) under a point of a container, topmost first; else the container.
Control& Target_At(Control& c, float& x, float& y) {
    if (!Is_Container(c)) return c;
    Form& f = c.Parent();
    Control* best = nullptr;
    int best_z = -1;
    for (auto& p : f.All_Controls()) {
        Control& k = *p;
        if (k.Windowed() || !k.Visible() || !k.Enabled()) continue;
        if (k.Kind_Of() != Kind::Label && k.Kind_Of() != Kind::Image) continue;
        // A control with no container lies directly on the form.
        const Control* host = k.Container() ? k.Container() : &f;
        if (host != &c) continue;
        if (x >= k.Left() && x < k.Left() + k.Width() && y >= k.Top() && y < k.Top() + k.Height()) {
            // A lower Z_Pos is nearer the top: position 0 gives 1000000 and position 3 gives
            // 999997, so 0 wins. On a tie the control found first stays.
            int z = 1000000 - k.Z_Pos();
            if (z > best_z) {
                best_z = z;
                best = &k;
            }
        }
    }
    if (!best) return c;
    // The caller's point is rewritten relative to the control found, so later events carry that
    // control's own coordinates.
    x -= best->Left();
    y -= best->Top();
    return *best;
}

void Focus_Next(Form& f, Control* from, bool back) {
    std::vector<Control*> order;
    for (auto& p : f.All_Controls())
        if (p->Windowed() && p->TabStop() && p->Shown() && p->Enabled()) order.push_back(p.get());
    if (order.empty()) return;
    // Stable, so controls with the same TabIndex keep their order in the form's list.
    std::stable_sort(order.begin(), order.end(), [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    auto it = std::find(order.begin(), order.end(), from);
    long i = it == order.end() ? -1 : static_cast<long>(it - order.begin());
    long n = static_cast<long>(order.size());
    // Wraps at both ends. With n = 3, forward from 2 gives 0 and back from 0 gives 2. When `from`
    // is not in the list, i is -1, which gives 0 forward and 2 back.
    i = back ? (i <= 0 ? n - 1 : i - 1) : (i + 1) % n;
    order[static_cast<size_t>(i)]->SetFocus();
}

CommandButton* Find_Button(Form& f, bool cancel) {
    for (auto& p : f.All_Controls())
        if (auto* b = dynamic_cast<CommandButton*>(p.get()))
            if ((cancel ? b->Cancel() : b->Default()) && b->Enabled()) return b;
    return nullptr;
}

void Key_Down(Control& c, int key, int shift) {
    Form& f = c.Parent();
    // The form previews the key before the control; the first test keeps a form that has the focus
    // itself from getting the event twice.
    if (&c != &f && f.KeyPreview()) f.Raise_Event(L"KeyDown", {Arg::Ref(key), Arg(shift)});
    if (key == 0) return;
    c.Raise_Event(L"KeyDown", {Arg::Ref(key), Arg(shift)});
    // The handlers may have zeroed the key or unloaded the form; either one skips the built-in
    // handling below.
    if (key == 0 || !f.Loaded()) return;
    const bool multi = (c.Kind_Of() == Kind::TextBox && static_cast<TextBox&>(c).MultiLine()) ||
                       c.Kind_Of() == Kind::RichTextBox;
    // Ctrl+Tab, and Tab in a multi-line box, fall through to On_Key instead of moving the focus.
    if (key == link::VK_TAB && !multi && (shift & vbCtrlMask) == 0) {
        Focus_Next(f, &c, shift & vbShiftMask);
        return;
    }
    // A focused command button gets Return through its own On_Key. Elsewhere, outside multi-line
    // boxes, Return is used up even if no default button is found.
    if (key == link::VK_RETURN && c.Kind_Of() != Kind::CommandButton && !multi) {
        if (CommandButton* b = Find_Button(f, false)) b->Raise_Event(L"Click");
        return;
    }
    if (key == link::VK_ESCAPE) {
        if (CommandButton* b = Find_Button(f, true)) b->Raise_Event(L"Click");
        return;
    }
    c.On_Key(key, shift);
}

void Key_Char(Control& c, int ch) {
    Form& f = c.Parent();
    if (&c != &f && f.KeyPreview()) f.Raise_Event(L"KeyPress", {Arg::Ref(ch)});
    if (ch == 0) return;
    c.Raise_Event(L"KeyPress", {Arg::Ref(ch)});
    // Uses ch as the handlers left it, so a KeyPress handler can replace the character as well as
    // cancel it.
    if (ch != 0 && f.Loaded()) c.On_Char(static_cast<wchar_t>(ch));
}

void Key_Up(Control& c, int key, int shift) {
    Form& f = c.Parent();
    if (&c != &f && f.KeyPreview()) f.Raise_Event(L"KeyUp", {Arg::Ref(key), Arg(shift)});
    if (key != 0) c.Raise_Event(L"KeyUp", {Arg::Ref(key), Arg(shift)});
}

int Mouse_Buttons(uintptr_t wp) {
    int b = 0;
    // The masks are the Win32 button flags; wp = 0x0011 gives left and middle together.
    if (wp & 0x0001) b |= vbLeftButton;
    if (wp & 0x0002) b |= vbRightButton;
    if (wp & 0x0010) b |= vbMiddleButton;
    return b;
}

void Mouse(Control& c, unsigned msg, uintptr_t wp, intptr_t lp) {
    // The cast to 16 bits keeps the sign: a low word of 0xFFFB is -5, a point left of the client
    // area, not 65531.
    float x = To_Twips(static_cast<int16_t>(lp & 0xFFFF));
    float y = To_Twips(static_cast<int16_t>((lp >> 16) & 0xFFFF));
    Control& t = Target_At(c, x, y);
    const int shift = link::Shift_State();
    auto args = [&](int button) {
        return Args{Arg(button), Arg(shift), Arg(static_cast<double>(x)), Arg(static_cast<double>(y))};
    };
    int button = 0;
    switch (msg) {
        case link::WM_LBUTTONDOWN: case link::WM_LBUTTONUP: case link::WM_LBUTTONDBLCLK: button = vbLeftButton; break;
        case link::WM_RBUTTONDOWN: case link::WM_RBUTTONUP: button = vbRightButton; break;
        case link::WM_MBUTTONDOWN: case link::WM_MBUTTONUP: button = vbMiddleButton; break;
        default: break;
    }
    switch (msg) {
        case link::WM_LBUTTONDOWN: case link::WM_RBUTTONDOWN: case link::WM_MBUTTONDOWN:
            Inp_Pressed = &t;
            if (t.Windowed() && &t != &t.Parent() && t.TabStop() && t.Enabled() && t.Shown() &&
                t.Parent().ActiveControl() != &t)
                vb::On_Error_Resume([&] { t.SetFocus(); });  // a click gives the focus
            // Runs before MouseDown so that the handler sees the control's new state; a list view,
            // for one, selects the row here.
            t.On_Press_At(button, x, y);
            t.Raise_Event(L"MouseDown", args(button));
            if (t.Parent().Loaded()) t.On_Pressed_At(button, x, y);
            break;
        case link::WM_LBUTTONUP: case link::WM_RBUTTONUP: case link::WM_MBUTTONUP: {
            // Compared and cleared before MouseUp is raised, so the answer does not depend on what
            // its handler does.
            bool same = Inp_Pressed == &t;
            if (button == vbLeftButton) Inp_Pressed = nullptr;
            t.Raise_Event(L"MouseUp", args(button));
            if (same && button == vbLeftButton && t.Parent().Loaded()) t.On_Click_At(x, y);
            break;
        }
        case link::WM_LBUTTONDBLCLK:
            if (dynamic_cast<CommandButton*>(&t)) {
                // A command button has no double click: its second press is a press, and the release
                // clicks it again.
                Inp_Pressed = &t;
                t.Raise_Event(L"MouseDown", args(button));
                break;
            }
            // Inp_Pressed is not set here. The first release left it null, so the release after a
            // double click raises MouseUp but no second click.
            t.On_Dbl_Click_At(x, y);
            break;
        case link::WM_MOUSEMOVE:
            t.On_Move_At(x, y);
            // A move message names no button of its own, so the buttons held down are read from
            // wp.
            t.Raise_Event(L"MouseMove", args(Mouse_Buttons(wp)));
            break;
        default: break;
    }
}

}  // namespace

intptr_t Route_Message(Control& c, unsigned msg, uintptr_t wp, intptr_t lp, bool& handled) {
    handled = true;
    try {
        intptr_t result = 0;
        if (c.On_Message(msg, wp, lp, result)) return result;
        switch (msg) {
            case link::WM_KEYDOWN: case link::WM_SYSKEYDOWN:
                Key_Down(c, static_cast<int>(wp), link::Shift_State());
                return 0;
            case link::WM_KEYUP: case link::WM_SYSKEYUP:
                Key_Up(c, static_cast<int>(wp), link::Shift_State());
                return 0;
            case link::WM_CHAR:
                Key_Char(c, static_cast<int>(wp));
                return 0;
            case link::WM_LBUTTONDOWN: case link::WM_LBUTTONUP: case link::WM_LBUTTONDBLCLK:
            case link::WM_RBUTTONDOWN: case link::WM_RBUTTONUP: case link::WM_MBUTTONDOWN:
            case link::WM_MBUTTONUP: case link::WM_MOUSEMOVE:
                // A disabled control still counts the message as handled, so the mouse input is
                // dropped.
                if (c.Enabled()) Mouse(c, msg, wp, lp);
                return 0;
            case link::WM_SETFOCUS:
                if (&c != &c.Parent()) {
                    // Set before the event, so a GotFocus handler already finds this control
                    // active.
                    c.Parent().Set_Active_Control(&c);
                    c.Raise_Event(L"GotFocus");
                }
                // Focus messages are reported as not handled even after their event, leaving the
                // caller to process them further.
                handled = false;
                return 0;
            case link::WM_KILLFOCUS:
                if (&c != &c.Parent()) c.Raise_Event(L"LostFocus");
                handled = false;
                return 0;
            default:
                handled = false;
                return 0;
        }
    } catch (const vb::Vb_Error& e) {
        Note_Unhandled(e);
    } catch (...) {
        // An exception of another type is first recorded in Err, then rebuilt from it as a
        // Vb_Error, so both kinds are reported the same way.
        vb::Set_Err_From_Current();
        Note_Unhandled(vb::Vb_Error(vb::Err().Number, vb::Err().Description, vb::Err().Source));
    }
    return 0;
}

}  // namespace forms
