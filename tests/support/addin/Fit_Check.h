// Captions that a person cannot read whole: a label, check box or option button whose caption, in
// the control's font, is wider than the control (a check box and an option button draw their box
// in front of it, as the desktop's renderer does, and a label's border takes a pixel each side), or whose caption another control of the same
// container lies over. Each finding names the control and the pixels it lacks (Cramped).
// The whole form as a person sees it (Unreadable): captions cut or not drawn in its picture, controls
// outside their containers, shown controls over one another.
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/Frm_BitMap.h"
#include "core/Mod_Main.h"
#include "platform/draw/Draw.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/List_View.h"
#include "platform/win32/Win_Gdi.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Str.h"

namespace qa {

// The user-interface font as the start-up picks it on this desktop (its menu font gives 9 points),
// which the form kit gives the controls.
inline void Use_Start_Font() { Mod_Main::Set_Sys_Fnt(forms::Instance<Frm_BitMap>()); }

// The box or circle of a check box or option button and the gap before its caption, in pixels.
inline constexpr int Check_Lead_Px = 17;

// The caption a control shows and the pixels in front of it, or false for a control without one.
inline bool Fit_Caption(forms::Control& c, std::wstring& text, int& lead) {
    using forms::Kind;
    lead = 0;
    switch (c.Kind_Of()) {
        case Kind::Label:
            text = static_cast<forms::Label&>(c).Caption();
            if (c.BorderStyle() == 1) lead = 2;  // the border's pixel on each side
            break;
        case Kind::CheckBox: text = static_cast<forms::CheckBox&>(c).Caption(); lead = Check_Lead_Px; break;
        case Kind::OptionButton: text = static_cast<forms::OptionButton&>(c).Caption(); lead = Check_Lead_Px; break;
        case Kind::CommandButton: text = static_cast<forms::CommandButton&>(c).Caption(); break;
        case Kind::Frame:  // a frame without its border draws no caption
            if (c.BorderStyle() == 0) return false;
            text = static_cast<forms::Frame&>(c).Caption();
            break;
        default: return false;
    }
    std::wstring shown;  // "&" marks the access key and is not drawn; "&&" draws one
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    text = shown;
    return true;
}

// The findings among `names` (every control of that name, array members included).
inline std::vector<std::string> Cramped(forms::Form& f, const std::vector<std::wstring>& names) {
    std::vector<std::string> out;
    const auto& all = f.All_Controls();
    for (const auto& cp : all) {
        forms::Control& c = *cp;
        if (std::find(names.begin(), names.end(), c.Name()) == names.end()) continue;
        std::wstring text;
        int lead = 0;
        if (!Fit_Caption(c, text, lead) || text.empty()) continue;
        const std::string who = vb::To_Utf8(c.Name() + L" \"" + text + L"\"");
        const int left = forms::To_Px(c.Left()), top = forms::To_Px(c.Top());
        const int need = lead + forms::Text_Width_Px(text, c.Font());
        const int room = forms::To_Px(c.Width());
        if (need > room) out.push_back(who + " lacks " + std::to_string(need - room) + " px");
        // What the caption covers, in the container's pixels; a control over it hides part of it.
        const int x0 = left + lead, x1 = left + std::min(need, room), y0 = top, y1 = top + forms::To_Px(c.Height());
        for (const auto& op : all) {
            forms::Control& o = *op;
            if (&o == &c || o.Container() != c.Container() || !o.Visible()) continue;
            const int ox0 = forms::To_Px(o.Left()), oy0 = forms::To_Px(o.Top());
            const int ox1 = ox0 + forms::To_Px(o.Width()), oy1 = oy0 + forms::To_Px(o.Height());
            if (ox0 < x1 && ox1 > x0 && oy0 < y1 && oy1 > y0 && ox0 > left)
                out.push_back(who + " is covered by " + vb::To_Utf8(o.Name()));
        }
    }
    return out;
}

// ---- the whole form, as a person sees it ------------------------------------------------------------

// Controls the design lays over one another on purpose: a control whose name is `upper` may lie over
// its sibling named `lower` ("*" for any sibling).
struct Stacked {
    std::wstring upper, lower;
};
// What a window's design means: controls laid over one another, and controls tucked into a smaller
// container on purpose (a focus holder kept out of sight).
struct Design {
    std::vector<Stacked> stacked;
    std::vector<std::wstring> tucked;
};

namespace fit_detail {

inline bool Has_Room(forms::Kind k) {
    using forms::Kind;
    return k != Kind::Timer && k != Kind::Menu && k != Kind::ImageList && k != Kind::Line && k != Kind::Shape;
}

// The control's rectangle in the picture of its form's window.
inline win32::RECT Pic_Rect(forms::Form& f, forms::Control& c) {
    win32::RECT wr{};
    win32::GetWindowRect(f.hWnd(), &wr);
    win32::RECT r{};
    if (c.hWnd()) {
        win32::GetWindowRect(c.hWnd(), &r);
    } else {
        const long host = c.Container() && c.Container()->hWnd() ? c.Container()->hWnd() : f.hWnd();
        win32::POINT o{0, 0};
        win32::ClientToScreen(host, &o);
        r.left = o.x + forms::To_Px(c.Left());
        r.top = o.y + forms::To_Px(c.Top());
        r.right = r.left + forms::To_Px(c.Width());
        r.bottom = r.top + forms::To_Px(c.Height());
    }
    return {r.left - wr.left, r.top - wr.top, r.right - wr.left, r.bottom - wr.top};
}

inline bool Inside(const win32::RECT& in, const win32::RECT& out, int tol) {
    return in.left >= out.left - tol && in.top >= out.top - tol && in.right <= out.right + tol &&
           in.bottom <= out.bottom + tol;
}

inline bool Named(const forms::Control& c, const std::wstring& name) {
    return name == L"*" || c.Name() == name;
}

// A strip of the form kit's flat edges or an empty spacer (an empty picture box at most seven pixels
// across): it shows nothing of its own, so that it may run under or past its neighbours.
inline bool Edge(const forms::Control& c) {
    if (c.Kind_Of() != forms::Kind::PictureBox ||
        std::min(forms::To_Px(c.Width()), forms::To_Px(c.Height())) > 7)
        return false;
    const auto& all = c.Parent().All_Controls();
    return std::none_of(all.begin(), all.end(), [&](const auto& o) { return o->Container() == &c; });
}

// The form kit lays its flat face "IB_<button>" over each command button it restyles.
inline bool Kit_Face(const forms::Control& upper, const forms::Control& lower) {
    return upper.Name() ==
           L"IB_" + lower.Name() + (lower.In_Array() ? L"_" + std::to_wstring(lower.Index()) : L"");
}

inline bool Meant(const std::vector<Stacked>& stacked, const forms::Control& upper,
                  const forms::Control& lower) {
    return Kit_Face(upper, lower) || std::any_of(stacked.begin(), stacked.end(), [&](const Stacked& s) {
               return Named(upper, s.upper) && Named(lower, s.lower);
           });
}

inline std::string Who(const forms::Control& c) {
    std::wstring n = c.Name();
    if (c.In_Array()) n += L"(" + std::to_wstring(c.Index()) + L")";
    return vb::To_Utf8(n);
}

}  // namespace fit_detail

// What keeps a person from reading the form whole, laid out as it is now: a caption cut in its
// control (or by a container), a caption not drawn at all, a control lying outside its container's
// client area, two shown siblings lying over one another (unless `stacked` says the design means it).
// Each finding names the control(s).
inline std::vector<std::string> Unreadable(forms::Form& f, const Design& design = {}) {
    using namespace fit_detail;
    const std::vector<Stacked>& stacked = design.stacked;
    std::vector<std::string> out;
    const draw::Shot shot = draw::Draw_Window(f.hWnd());
    const auto& all = f.All_Controls();
    const int tol = 1;  // twips rounded to pixels
    // A control may run this far into its container's border: what it loses there is its own margin
    // (an option button's or a face's edge), never its caption, which the picture checks below.
    const int margin = 4;
    for (const auto& cp : all) {
        forms::Control& c = *cp;
        if (!c.Shown() || !Has_Room(c.Kind_Of())) continue;
        const std::string who = Who(c);
        // Inside its container's client area.
        const float sw = c.Container() ? c.Container()->ScaleWidth() : f.ScaleWidth();
        const float sh = c.Container() ? c.Container()->ScaleHeight() : f.ScaleHeight();
        const win32::RECT own{forms::To_Px(c.Left()), forms::To_Px(c.Top()),
                              forms::To_Px(c.Left() + c.Width()), forms::To_Px(c.Top() + c.Height())};
        const bool tucked =
            std::find(design.tucked.begin(), design.tucked.end(), c.Name()) != design.tucked.end();
        const int past =
            std::max({-own.left, -own.top, own.right - forms::To_Px(sw), own.bottom - forms::To_Px(sh)});
        if (!tucked && !Edge(c) && past > margin)
            out.push_back(who + " lies " + std::to_string(past) + " px outside its container");
        // Over a shown sibling.
        for (const auto& op : all) {
            forms::Control& o = *op;
            if (&o == &c || o.Container() != c.Container() || !o.Shown() || !Has_Room(o.Kind_Of()) ||
                Edge(c) || Edge(o))
                continue;
            if (std::less<const forms::Control*>()(&o, &c)) continue;  // each pair once
            const win32::RECT r{forms::To_Px(o.Left()), forms::To_Px(o.Top()),
                                forms::To_Px(o.Left() + o.Width()), forms::To_Px(o.Top() + o.Height())};
            const bool meet = std::min(r.right, own.right) - std::max(r.left, own.left) > tol &&
                              std::min(r.bottom, own.bottom) - std::max(r.top, own.top) > tol;
            if (!meet) continue;
            if (!Meant(stacked, c, o) && !Meant(stacked, o, c))
                out.push_back(who + " and " + Who(o) + " lie over one another");
        }
        // A control the design covers shows nothing of its own.
        const bool covered = std::any_of(all.begin(), all.end(), [&](const auto& op) {
            return op.get() != &c && op->Container() == c.Container() && op->Shown() &&
                   Meant(stacked, *op, c);
        });
        if (covered) continue;
        // Its caption drawn whole.
        std::wstring text;
        int lead = 0;
        if (!Fit_Caption(c, text, lead) || vb::Trim(text).empty()) continue;
        const win32::RECT pic = Pic_Rect(f, c);
        const draw::Text_Box* seen = nullptr;
        for (const draw::Text_Box& t : shot.Texts)
            if (t.Text == text && Inside(t.Room, pic, tol) && t.Room.right > t.Room.left) seen = &t;
        const std::string says = who + " \"" + vb::To_Utf8(text) + "\"";
        if (!seen)
            out.push_back(says + " is not drawn");
        else if (seen->Cut())
            out.push_back(says + " is cut");
    }
    return out;
}

// Whether the list's selected row shows highlighted in its window's picture (the list without the
// focus): the highlight's colour just in front of the row's text.
inline bool Selection_Shown(forms::ListView& lv) {
    const forms::ListItem* it = lv.SelectedItem();
    if (!it) return false;
    forms::Form& f = lv.Parent();
    const draw::Shot shot = draw::Draw_Window(f.hWnd());
    const win32::RECT box = fit_detail::Pic_Rect(f, lv);
    for (const draw::Text_Box& t : shot.Texts)
        if (t.Text == it->Text && fit_detail::Inside(t.Room, box, 1))
            return shot.At(t.Room.left - 1, t.Room.top + 1) == win32::GetSysColor(win32::COLOR_HIGHLIGHT);
    return false;
}

// The rows of the list whose first column is not drawn whole in its window's picture (left out, or
// cut by the list's edge or a scroll bar).
inline std::vector<std::wstring> Rows_Cut(forms::ListView& lv) {
    forms::Form& f = lv.Parent();
    const draw::Shot shot = draw::Draw_Window(f.hWnd());
    const win32::RECT box = fit_detail::Pic_Rect(f, lv);
    std::vector<std::wstring> out;
    for (const forms::ListItem& it : lv.ListItems()) {
        const bool whole = std::any_of(shot.Texts.begin(), shot.Texts.end(), [&](const draw::Text_Box& t) {
            return t.Text == it.Text && fit_detail::Inside(t.Room, box, 1) && !t.Cut() && t.Room.bottom > t.Room.top;
        });
        if (!whole) out.push_back(it.Text);
    }
    return out;
}

}  // namespace qa
