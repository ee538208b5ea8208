// The designer's property rules: which properties each control type has, their defaults, and the
// checks and side effects of writing Name, TabIndex and the position values.
#include <algorithm>
#include <cmath>
#include <cwctype>

#include "platform/vbe/Code_Scan.h"
#include "platform/vbe/Vb_Project.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"

namespace vbe {

namespace {

// Property groups; a type's row lists the groups it has.
enum Grp : unsigned {
    G_Base = 1,      // Name, Tag, Visible, Enabled, ControlTipText, HelpContextID, Left, Top, Width, Height
    G_Caption = 2,   // Caption
    G_Source = 4,    // ControlSource
    G_Tab = 8,       // TabIndex
    G_Stop = 16,     // TabStop
    G_Font = 32,     // Font.*
    G_Value = 64,    // Value
    G_Index = 128,   // Index
    G_Text = 256,    // Text
};

struct Typ_Row {
    const wchar_t* type;
    unsigned groups;
};

constexpr unsigned Focusable = G_Base | G_Tab | G_Stop | G_Font;
constexpr Typ_Row Typ_Tbl[] = {
    {L"UserForm", G_Base | G_Caption | G_Font},
    {L"CommandButton", Focusable | G_Caption | G_Value},
    {L"ToggleButton", Focusable | G_Caption | G_Source | G_Value},
    {L"OptionButton", Focusable | G_Caption | G_Source | G_Value},
    {L"CheckBox", Focusable | G_Caption | G_Source | G_Value},
    {L"Label", G_Base | G_Tab | G_Font | G_Caption},
    {L"Frame", Focusable | G_Caption},
    {L"TextBox", Focusable | G_Source | G_Value | G_Text},
    {L"ComboBox", Focusable | G_Source | G_Value | G_Text},
    {L"ListBox", Focusable | G_Source | G_Value | G_Text},
    {L"MultiPage", Focusable | G_Value},
    {L"TabStrip", Focusable | G_Value},
    {L"ScrollBar", G_Base | G_Tab | G_Stop | G_Source | G_Value},
    {L"SpinButton", G_Base | G_Tab | G_Stop | G_Source | G_Value},
    {L"Image", G_Base},
    {L"Page", G_Caption | G_Index},
};

// The group of a property name (folded); 0 for a name outside the table's groups.
unsigned Grp_Of(const std::wstring& f) {
    if (f == L"name" || f == L"tag" || f == L"visible" || f == L"enabled") return G_Base | G_Index;
    if (f == L"controltiptext") return G_Base | G_Index;
    if (f == L"helpcontextid" || f == L"left" || f == L"top" || f == L"width" || f == L"height") return G_Base;
    if (f == L"caption") return G_Caption;
    if (f == L"controlsource") return G_Source;
    if (f == L"tabindex") return G_Tab;
    if (f == L"tabstop") return G_Stop;
    if (f.rfind(L"font.", 0) == 0) return G_Font;
    if (f == L"value") return G_Value;
    if (f == L"index") return G_Index;
    if (f == L"text") return G_Text;
    return 0;
}

const Typ_Row* Fnd_Typ(const std::wstring& type) {
    for (const Typ_Row& r : Typ_Tbl)
        if (type == r.type) return &r;
    return nullptr;
}

bool Is_Pos(const std::wstring& f) { return f == L"left" || f == L"top" || f == L"width" || f == L"height"; }

// A Single as the designer keeps it.
double To_Single(double v) { return static_cast<double>(static_cast<float>(v)); }

// A name begins with a letter and goes on with letters, digits and "_". Every character beyond ASCII
// is a letter, as the editor takes the double-byte characters of a Japanese name, whatever locale
// the process runs in.
bool Valid_Name(const std::wstring& n) {
    const auto letter = [](wchar_t c) { return c > 0x7F || (c < 0x80 && std::iswalpha(static_cast<wint_t>(c))); };
    if (n.empty() || n.size() > 40 || !letter(n[0])) return false;
    return std::all_of(n.begin(), n.end(), [&](wchar_t c) { return letter(c) || std::iswdigit(static_cast<wint_t>(c)) || c == L'_'; });
}

}  // namespace

bool Control::Has(std::wstring_view name) const {
    const Typ_Row* row = Fnd_Typ(type_name_);
    if (!row) return true;
    const unsigned g = Grp_Of(vb::Fold_Txt(name));
    return g == 0 || (g & row->groups) != 0;
}

vb::Variant Control::Get(std::wstring_view name) const {
    if (!Has(name)) vb::Raise(vb::vbErrNoMember);
    const std::wstring f = vb::Fold_Txt(name);
    vb::Variant v = Property(name);
    if (f == L"index" && type_name_ == L"Page" && v.Is_Empty() && owner_) {
        // Its place among the pages of the same multi-page, from 0.
        long n = 0;
        for (const auto& c : owner_->Controls()) {
            if (c.get() == this) return vb::Variant(n);
            if (c->TypeName() == L"Page" && c->Parent() == Parent()) ++n;
        }
    }
    if (!v.Is_Empty()) return v;
    if (f.rfind(L"font.", 0) == 0) {
        // Only a font the designer was given: one its form's file holds, or one set since.
        if (Property(L"Font.Name").Is_Empty() || f == L"font.size" || f == L"font.name")
            vb::Raise(vb::vbErrInvalidCall, L"The font of " + Name() + L" is not known");
        return vb::Variant(false);
    }
    if (f == L"visible" || f == L"enabled" || f == L"tabstop") return vb::Variant(true);
    if (f == L"tabindex" || f == L"helpcontextid" || f == L"index") return vb::Variant(0L);
    if (Is_Pos(f)) return vb::Variant(0.0);
    if (f == L"caption" || f == L"controlsource" || f == L"controltiptext" || f == L"tag" || f == L"text")
        return vb::Variant(std::wstring());
    return v;
}

void Control::Let(std::wstring_view name, const vb::Variant& value) {
    std::wstring why;
    if (!owner_ || !owner_->Has_Holder() || !owner_->Held(why)) return Let_Value(name, value);
    // A TabIndex renumbers the siblings: every control's properties are put back on a refusal.
    std::vector<std::pair<Control*, decltype(props_)>> was;
    for (const auto& c : owner_->Controls()) was.emplace_back(c.get(), c->props_);
    Let_Value(name, value);
    if (owner_->Held(why)) return;
    for (auto& [c, props] : was) c->props_ = std::move(props);
    vb::Raise(380, L"Invalid property value: " + why);
}

void Control::Let_Value(std::wstring_view name, const vb::Variant& value) {
    if (!Has(name)) vb::Raise(vb::vbErrNoMember);
    const std::wstring f = vb::Fold_Txt(name);
    if (f == L"name") {
        const std::wstring n = value.Str();
        if (!Valid_Name(n)) vb::Raise(380, L"Invalid property value");
        if (owner_)
            for (const auto& c : owner_->Controls())
                if (c.get() != this && Same_Name(c->Name(), n)) vb::Raise(380, L"Invalid property value");
        Set_Property(L"Name", n);
        return;
    }
    if (Is_Pos(f)) {
        const double v = value.Is_String() ? (vb::IsNumeric(value.Str()) ? vb::CDbl(value.Str()) : (vb::Raise(13), 0.0))
                                           : value.Dbl();
        Set_Property(name, vb::Variant(To_Single(v)));
        return;
    }
    if (f == L"helpcontextid") {
        Set_Property(name, vb::Variant(value.Lng()));
        return;
    }
    if (f == L"font.size") {
        Set_Property(name, vb::Variant(std::round(value.Dbl() * 10000) / 10000));
        return;
    }
    if (f == L"tabindex") {
        long want = value.Lng();
        if (want < 0) vb::Raise(380, L"Invalid property value");
        if (!owner_) {
            Set_Property(name, vb::Variant(want));
            return;
        }
        // The container's controls in tab order, this one taken out and put back at its new place.
        std::vector<Control*> sib;
        for (const auto& c : owner_->Controls())
            if (c.get() != this && c->Parent() == Parent() && c->Has(L"TabIndex")) sib.push_back(c.get());
        std::stable_sort(sib.begin(), sib.end(),
                         [](const Control* a, const Control* b) { return a->TabIndex() < b->TabIndex(); });
        want = std::min<long>(want, static_cast<long>(sib.size()));
        sib.insert(sib.begin() + want, this);
        for (size_t i = 0; i < sib.size(); ++i) sib[i]->Set_Property(L"TabIndex", vb::Variant(static_cast<long>(i)));
        return;
    }
    Set_Property(name, value);
}

}  // namespace vbe
