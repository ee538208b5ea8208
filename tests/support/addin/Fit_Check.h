// Captions that a person cannot read whole: a label, check box or option button whose caption, in
// the control's font, is wider than the control (a check box and an option button draw their box
// in front of it, as the desktop's renderer does, and a label's border takes a pixel each side), or whose caption another control of the same
// container lies over. Each finding names the control and the pixels it lacks.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "core/Frm_BitMap.h"
#include "core/Mod_Main.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Form.h"
#include "runtime/Code_Page.h"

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

}  // namespace qa
