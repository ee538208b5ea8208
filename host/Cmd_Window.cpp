// press, hover, mouse, wheel: a person's clicks and pointer in the add-in's windows, and the mouse in
// the code window (press-and-hold gestures, the wheel), with what came on screen meanwhile.
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>

#include "core/Hst_Ent.h"
#include "host/Session.h"
#include "platform/forms/Form.h"
#include "platform/forms/Form_Driver.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"

namespace host {

namespace {

std::wstring Pointer_Name(long cursor) {
    switch (cursor) {
        case win32::IDC_ARROW: return L"arrow";
        case win32::IDC_IBEAM: return L"text";
        case win32::IDC_WAIT: return L"hourglass";
        case win32::IDC_NO: return L"no-entry";
        case win32::IDC_HAND: return L"hand";
        case 32651: return L"help";   // IDC_HELP
        case 32653: return L"normal";  // what the add-in puts back after its work
        default: return std::to_wstring(cursor);
    }
}

// A shown window of the add-in by its name; a usage error when none is shown.
forms::Form& Shown_Form(const std::wstring& name) {
    forms::Form* f = forms::Find_Instance(name);
    if (!f || !f->Loaded() || !f->Visible()) throw Usage_Error{L"no window " + name + L" of the add-in is shown"};
    return *f;
}

void Press(Session& s, const Args& a) {
    // "press right <form>.<control> [entry]": the right button, which opens a control's pop-up menu.
    const bool right = a.Count() > 1 && vb::LCase(a[0]) == L"right";
    const size_t at = right ? 1 : 0;
    const std::wstring& name = a[at];
    const size_t dot = name.find(L'.');
    if (a.Count() > at + 2 || dot == std::wstring::npos || dot == 0 || dot + 1 == name.size())
        throw Usage_Error{L"usage: press [right] <form>.<control>[(index)] [row|node|tab|line]"};
    forms::Form& f = Shown_Form(name.substr(0, dot));
    forms::Control& c = forms::sim::Find(f, name.substr(dot + 1));
    const auto button = right ? forms::sim::Button::Right : forms::sim::Button::Left;
    Screen_Watch watch(s);
    if (a.Count() > at + 1)
        forms::sim::Press(c, a[at + 1], button);
    else
        forms::sim::Press(c, button);
    s.Print(L"pressed " + std::wstring(right ? L"right " : L"") + name + (a.Count() > at + 1 ? L" " + a[at + 1] : std::wstring()));
    watch.Tell();
}

void Hover(Session& s, const Args& a) {
    const size_t dot = a[0].find(L'.');
    if (dot == std::wstring::npos || dot == 0 || dot + 1 == a[0].size()) throw Usage_Error{L"usage: hover <form>.<control>[(index)]"};
    forms::Form& f = Shown_Form(a[0].substr(0, dot));
    forms::Control& c = forms::sim::Find(f, a[0].substr(dot + 1));
    Screen_Watch watch(s);
    forms::sim::Hover(c);
    s.Print(L"pointer on " + a[0]);
    watch.Tell();
}

// A rich-text box's document as data: its font, each paragraph's spacing, each picture (its size and
// a digest of its pixels) and each run of characters that look alike, with its text; with "rtf" also
// the RTF the box gives back, line by line. Two builds that make the same document print the same.
void Rich_Text(Session& s, const Args& a) {
    const std::wstring& name = a[0];
    const size_t dot = name.find(L'.');
    if (dot == std::wstring::npos || dot == 0 || dot + 1 == name.size() || (a.Count() > 1 && a[1] != L"rtf"))
        throw Usage_Error{L"usage: richtext <form>.<control>[(index)] [rtf]"};
    forms::Form* f = forms::Find_Instance(name.substr(0, dot));
    if (!f || !f->Loaded()) throw Usage_Error{L"no window " + name.substr(0, dot) + L" of the add-in is loaded"};
    auto* box = dynamic_cast<forms::RichTextBox*>(&forms::sim::Find(*f, name.substr(dot + 1)));
    if (!box) throw Usage_Error{name + L" is no rich-text box"};
    const forms::Rich_Doc& d = box->Doc();
    auto hex = [](forms::Color c) {
        wchar_t b[16];
        std::swprintf(b, 16, L"%06X", static_cast<unsigned>(c));
        return std::wstring(b);
    };
    // Line ends and other control characters written as escapes, so that a run stays on its line.
    auto shown = [](std::wstring_view t) {
        std::wstring o;
        for (wchar_t c : t) {
            if (c == L'\\') o += L"\\\\";
            else if (c == L'\r') o += L"\\r";
            else if (c == L'\n') o += L"\\n";
            else if (c == L'\t') o += L"\\t";
            else if (c < 0x20) o += L"\\x" + std::to_wstring(static_cast<int>(c));
            else o += c;
        }
        return o;
    };
    s.Print(L"richtext " + name + L": " + std::to_wstring(d.Text.size()) + L" characters, font \"" + d.Font_Name + L"\" " +
            std::to_wstring(d.Font_Size) + L", colours " + hex(d.Default_Color) + L" " + hex(d.Base_Color));
    for (const forms::Rich_Para& p : d.Paras)
        s.Print(L"  paragraph " + std::to_wstring(p.Start) + L" spacing " + std::to_wstring(p.Space) + (p.Mult ? L" multiple" : L""));
    for (const auto& [at, pic] : d.Pictures) {
        const forms::Bitmap& b = pic.Get();
        uint64_t h = 1469598103934665603ull;  // FNV-1a over the pixels
        for (forms::Color c : b.Pixels) h = (h ^ c) * 1099511628211ull;
        s.Print(L"  picture " + std::to_wstring(at) + L" " + std::to_wstring(b.Width) + L"x" + std::to_wstring(b.Height) + L" " +
                std::to_wstring(h));
    }
    const size_t n = std::min(d.Text.size(), d.Fmt.size());
    for (size_t i = 0; i < n;) {
        const forms::Char_Fmt look = d.Fmt[i];
        size_t j = i + 1;
        while (j < n && d.Fmt[j] == look) ++j;
        s.Print(L"  run " + hex(look.Color_) + (look.Bold ? L" bold" : L"") + (look.Italic ? L" italic" : L"") +
                (look.Underline ? L" underline" : L"") + (look.Strike ? L" strike" : L"") + L" \"" +
                shown(std::wstring_view(d.Text).substr(i, j - i)) + L"\"");
        i = j;
    }
    if (d.Text.size() != d.Fmt.size())
        s.Print(L"  (the text has " + std::to_wstring(d.Text.size()) + L" characters, the looks " + std::to_wstring(d.Fmt.size()) + L")");
    if (a.Count() > 1)
        for (const std::wstring& line : vb::Split(box->TextRTF(), L"\n")) s.Print(L"  rtf " + shown(line));
}

int Coordinate(const std::wstring& v, const wchar_t* what) {
    if (!vb::IsNumeric(v) || vb::Val(v) < -32768 || vb::Val(v) > 32767) throw Usage_Error{std::wstring(what) + L" is a number of pixels"};
    return static_cast<int>(vb::Val(v));
}

// A window a script can name: a form of the add-in or its control by name, another window by its
// class and text.
std::wstring Window_Name(win32::HWND h) {
    forms::Control* c = forms::Control_From_hWnd(h);
    if (!c) c = forms::Part_Owner_From_hWnd(h);
    if (auto* f = dynamic_cast<forms::Form*>(c)) return f->Name();
    if (c) return forms::sim::Full_Name(*c);
    std::wstring cls(256, L'\0'), text(256, L'\0');
    cls.resize(static_cast<size_t>(std::max(0, win32::GetClassNameA(h, cls, 256))));
    text.resize(static_cast<size_t>(std::max(0, win32::GetWindowTextA(h, text, 256))));
    return L"window \"" + cls + L"\" \"" + text + L"\"";
}

// Where a press at a point of the code window lands: on whatever is in front there, as on a screen
// (a tool window of the add-in floating over the code), at that window's own pixels; the code
// window itself when it is in front.
win32::HWND Window_At(win32::HWND code, int& x, int& y) {
    win32::POINT pt{x, y};
    win32::ClientToScreen(code, &pt);
    const win32::HWND hit = win32::WindowFromPoint(pt);
    if (!hit || hit == code || win32::IsChild(code, hit)) return code;
    win32::ScreenToClient(hit, &pt);
    x = pt.x;
    y = pt.y;
    return hit;
}

void Mouse(Session& s, const Args& a) {
    const std::wstring what = vb::LCase(a[0]);
    if (what != L"down" && what != L"up" && what != L"click" && what != L"move")
        throw Usage_Error{L"usage: mouse down|up|click|move <x> <y> [left|right|middle]"};
    const int x = Coordinate(a[1], L"x"), y = Coordinate(a[2], L"y");
    const std::wstring name = a.Count() > 3 ? vb::LCase(a[3]) : L"left";
    using win32::sim::Button;
    Button b = Button::Left;
    if (name == L"right") b = Button::Right;
    else if (name == L"middle") b = Button::Middle;
    else if (name != L"left") throw Usage_Error{L"the button is left, right or middle"};
    const long code = s.Pane()->Window()->HWnd();
    Screen_Watch watch(s, true);
    if (what != L"move") Reach_Hook_Tick();
    // The pointer meets what is in front at the point; a button held down keeps the window it was
    // pressed on (the capture) until it is let go.
    int wx = x, wy = y;
    long h = Window_At(code, wx, wy);
    if (s.mouse_held && win32::IsWindow(s.mouse_held) && (what == L"up" || what == L"move")) {
        h = s.mouse_held;
        win32::POINT pt{x, y};
        win32::ClientToScreen(code, &pt);
        win32::ScreenToClient(h, &pt);
        wx = pt.x;
        wy = pt.y;
    }
    const std::wstring reached = h == code ? std::wstring() : Window_Name(h);
    if (what == L"down") win32::sim::Mouse_Down(h, wx, wy, b);
    else if (what == L"up") win32::sim::Mouse_Up(h, wx, wy, b);
    else if (what == L"click") win32::sim::Click_Alone(h, wx, wy, b);
    else win32::sim::Move_Mouse(h, wx, wy);
    s.mouse_held = what == L"down" ? h : what == L"up" || what == L"click" ? 0 : s.mouse_held;
    s.mouse_x = x;
    s.mouse_y = y;
    s.Print(L"mouse " + what + L" at " + std::to_wstring(x) + L"," + std::to_wstring(y) +
            (what == L"move" ? std::wstring() : L" (" + name + L")") +
            (reached.empty() ? std::wstring() : L" reached " + reached + L", in front of the code window there"));
    watch.Tell();
}

void Wheel(Session& s, const Args& a) {
    if (!vb::IsNumeric(a[0]) || vb::Val(a[0]) != static_cast<int>(vb::Val(a[0])) || std::abs(vb::Val(a[0])) > 100)
        throw Usage_Error{L"the wheel turns a whole number of notches (positive: away from you)"};
    auto pane = s.Pane();
    Screen_Watch watch(s, true);
    win32::sim::Wheel(pane->Window()->HWnd(), s.mouse_x, s.mouse_y, static_cast<int>(vb::Val(a[0])) * 120);
    s.Print(L"wheel " + a[0] + L": top line " + std::to_wstring(pane->TopLine()));
    watch.Tell();
}

// A click on a window's title bar: its top-level window comes to the front and takes the keyboard; a
// code window is activated among the editor's windows and takes the keyboard with its caret where it was.
void Front(Session& s, const Args& a) {
    const win32::HWND h = Window_Named(s, a[0]);
    Screen_Watch watch(s);
    win32::sim::Set_Foreground(h);
    if (vb::Eq_Txt(a[0], L"code")) s.Pane()->Window()->SetFocus();
    std::wstring caption(260, L'\0');
    caption.resize(static_cast<size_t>(std::max(0, win32::GetWindowTextA(win32::GetAncestor(h, win32::GA_ROOT), caption, 260))));
    s.Print(L"in front: " + caption);
    watch.Tell();
}

}  // namespace

void Reach_Hook_Tick() {
    if (!dlsym(RTLD_DEFAULT, "Get_MHk_Tmr")) return;  // no add-in library: no hook to wait for
    uintptr_t timer = 0;
    std::wstring err;
    if (Entry<decltype(Get_MHk_Tmr)>("Get_MHk_Tmr")(timer, err) != 0 || timer == 0) return;
    const long ms = win32::sim::Timer_Due_In(0, timer);
    if (ms >= 0) win32::sim::Wait(static_cast<uint32_t>(ms));
}

Screen_Watch::Screen_Watch(Session& s, bool pointer) : s_(s), pointer_(pointer), cursor_(win32::GetCursor()) {
    for (const forms::Form* f : forms::Forms()) shown_.emplace_back(f, f->Showings());
}

void Screen_Watch::Tell() {
    for (const forms::Form* f : forms::Forms()) {
        if (!f->Visible()) continue;
        auto was = std::find_if(shown_.begin(), shown_.end(), [&](const auto& p) { return p.first == f; });
        if (was == shown_.end() || f->Showings() > was->second)
            s_.Print(L"window shown: " + f->Name() + L" \"" + f->Caption() + L"\"");
    }
    const long now = win32::GetCursor();
    if (pointer_ && now != cursor_) s_.Print(L"pointer: " + Pointer_Name(now));
    cursor_ = now;
}

void Add_Window_Commands(Command_Table& t) {
    t.Add({L"press", L"press [right] <form>.<control>[(index)] [row|node|tab|line]",
           L"clicks a control of a shown add-in window, or a list row (text or number), tree node (key or text), tab, "
           L"text line; right: with the right button; a menu bar's item runs", 1, 3, Press});
    t.Add({L"hover", L"hover <form>.<control>[(index)]",
           L"rests the pointer on a control of a shown add-in window (what opens on a mouse move)", 1, 1, Hover});
    t.Add({L"richtext", L"richtext <form>.<control>[(index)] [rtf]",
           L"prints a rich-text box of a loaded add-in window as data: font, paragraphs, pictures, runs with their "
           L"colour and marks; rtf: also its RTF", 1, 2, Rich_Text});
    t.Add({L"mouse", L"mouse down|up|click|move <x> <y> [left|right|middle]",
           L"the mouse in the code window (pixels; the caret stays where goto put it); hold a button with wait for a gesture", 3, 4, Mouse});
    t.Add({L"front", L"front <window>",
           L"brings a window to the front as a click on its title bar does: main, code, a form's name, or a window's caption "
           L"(\"文書1 - Microsoft Word\")", 1, 1, Front});
    t.Add({L"wheel", L"wheel <notches>", L"turns the mouse wheel over the code window (positive: away from you)", 1, 1, Wheel});
}

}  // namespace host
