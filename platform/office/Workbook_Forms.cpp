/*
 * Carries the designer state of forms between the editor's controls and the bytes of their .frx
 * files. Frx_Controls_Of turns a designer into plain records, which Hold_To_File (when a change is
 * to be judged) and Save_Form_Files (at save time) hand to vbe::Write_Frx. Both work against the
 * bytes kept in the component's Source_File. A successful save replaces those bytes, so later
 * checks start from what is now on disk.
 */
#include "platform/office/Workbook_Forms.h"

#include <string_view>

#include "platform/vbe/Frx_Writer.h"
#include "platform/vbe/Vbe_Sim.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"

namespace office {

// Values at their default are not set, so Frx_Controls_Of later finds them absent and reads the
// same defaults. The font goes over as a whole, because Frx_Controls_Of takes a non-empty
// Font.Name as the sign that there is one.
void Set_Frx_Extras(vbe::Control& c, const vbe::Frx_Control& d) {
    if (d.help_context_id != 0) c.Set_Property(L"HelpContextID", d.help_context_id);
    if (!d.tip_text.empty()) c.Set_Property(L"ControlTipText", d.tip_text);
    if (!d.control_source.empty()) c.Set_Property(L"ControlSource", d.control_source);
    if (d.has_font) {
        c.Set_Property(L"Font.Name", d.font.name);
        c.Set_Property(L"Font.Size", d.font.size);
        c.Set_Property(L"Font.Bold", d.font.bold);
        c.Set_Property(L"Font.Italic", d.font.italic);
        c.Set_Property(L"Font.Underline", d.font.underline);
    }
}

void Hold_To_File(const std::shared_ptr<vbe::VBComponent>& form) {
    auto designer = form->Designer();
    if (!designer) return;
    // The form is held weakly, as a strong pointer could keep it alive through its own designer.
    // The bytes Write_Frx makes are dropped; its answer and `why` are what count. A form that is
    // gone or has no .frx bytes gives nothing to judge by, so the change is allowed.
    designer->Set_Holder([weak = std::weak_ptr<vbe::VBComponent>(form)](const vbe::Designer& d, std::wstring& why) {
        const auto c = weak.lock();
        if (!c || vbe::sim::Source(*c).frx.empty()) return true;
        std::string bytes;
        return vbe::Write_Frx(vbe::sim::Source(*c).frx, Frx_Controls_Of(d), bytes, why);
    });
}

std::vector<vbe::Frx_Control> Frx_Controls_Of(const vbe::Designer& designer) {
    std::vector<vbe::Frx_Control> out;
    std::vector<const vbe::Control*> seen;
    for (const auto& c : designer.Controls()) {
        vbe::Frx_Control f;
        f.name = c->Name();
        f.type_name = c->TypeName();
        if (auto p = c->Parent()) {
            // `seen` and `out` grow together, so a position in `seen` is the parent's index in the
            // result. A parent not listed before its child gives -1.
            auto it = std::find(seen.begin(), seen.end(), p.get());
            f.parent = it == seen.end() ? -1 : static_cast<int>(it - seen.begin());
        }
        // The properties read, found in one walk over the control's (their keys are folded), each
        // read where it is held; one never set reads as Empty.
        enum Prop { Left, Top, Width, Height, TabIndex, TabStop, Visible, Enabled, Caption, Text, Tag, TipText, Source, HelpId,
                    FontName, FontSize, FontBold, FontItalic, FontUnderline, Props };
        // In the order of Prop, since a key's position here is used as the enum value.
        static constexpr std::wstring_view keys[Props] = {
            L"left", L"top", L"width", L"height", L"tabindex", L"tabstop", L"visible", L"enabled", L"caption", L"text",
            L"tag", L"controltiptext", L"controlsource", L"helpcontextid", L"font.name", L"font.size", L"font.bold",
            L"font.italic", L"font.underline"};
        const vb::Variant* held[Props] = {};
        for (const auto& [key, value] : c->Properties()) {
            for (size_t k = 0; k < Props; ++k) {
                if (key == keys[k]) {
                    held[k] = &value;
                    break;
                }
            }
        }
        static const vb::Variant empty;
        auto at = [&](Prop k) -> const vb::Variant& { return held[k] ? *held[k] : empty; };
        auto num = [&](Prop k) { return at(k).Dbl(); };
        auto text = [&](Prop k) { return at(k).Str(); };
        auto flag = [&](Prop k, bool absent) {
            const vb::Variant& v = at(k);
            return v.Is_Empty() ? absent : v.Dbl() != 0;
        };
        f.left = num(Left);
        f.top = num(Top);
        f.width = num(Width);
        f.height = num(Height);
        f.tab_index = static_cast<long>(num(TabIndex));
        f.tab_stop = flag(TabStop, true);
        f.visible = flag(Visible, true);
        f.enabled = flag(Enabled, true);
        // Tells a caption set to an empty string from one never set, which the text alone cannot
        // show.
        f.has_caption = held[Caption] != nullptr;
        f.caption = text(Caption);
        f.has_text = held[Text] != nullptr;
        f.text = text(Text);
        f.tag = text(Tag);
        f.tip_text = text(TipText);
        f.control_source = text(Source);
        f.help_context_id = static_cast<long>(num(HelpId));
        f.has_font = !text(FontName).empty();
        if (f.has_font) {
            f.font.name = text(FontName);
            f.font.size = num(FontSize);
            f.font.bold = flag(FontBold, false);
            f.font.italic = flag(FontItalic, false);
            f.font.underline = flag(FontUnderline, false);
        }
        seen.push_back(c.get());
        out.push_back(std::move(f));
    }
    return out;
}

long Save_Form_Files(const std::shared_ptr<Workbook>& wb, std::vector<std::wstring>& failed) {
    auto project = wb->VBProject();
    if (!project) return 0;
    long written = 0;
    for (const auto& c : *vbe::sim::Components(*project)) {
        vbe::Source_File& src = vbe::sim::Source(*c);
        auto designer = c->Designer();
        if (!designer || src.frx.empty() || src.path.size() < 4) continue;
        const std::vector<vbe::Frx_Control> want = Frx_Controls_Of(*designer);
        std::vector<vbe::Frx_Control> read;
        std::wstring why;
        // Controls kept from an earlier reading are used when frx_read is set; otherwise the bytes
        // are read here. If that fails there is nothing to compare with, and the form goes on to
        // Write_Frx.
        const bool had = src.frx_read || vbe::Read_Frx(src.frx, read, why);
        if (had && vbe::Same_Frx_Controls(want, src.frx_read ? src.frx_controls : read, why)) continue;
        // The file beside the form's module, its extension in the module's case.
        const std::wstring path = src.path.substr(0, src.path.size() - 3) + (src.path.back() == L'M' ? L"FRX" : L"frx");
        std::string bytes;
        if (!vbe::Write_Frx(src.frx, want, bytes, why)) {
            failed.push_back(path + L": the designer's changes cannot be written (" + why + L"); the old file is kept");
            continue;
        }
        std::string now, back;
        try {
            now = vb::Read_All_Bytes(path);
        } catch (const vb::Vb_Error& e) {
            failed.push_back(path + L": " + e.Description + L" (error " + std::to_wstring(e.Number) + L"); the designer's changes are not written");
            continue;
        }
        if (now != src.frx) {
            failed.push_back(path + L": changed by another program since it was read; that version is kept, the designer's changes are not written");
            continue;
        }
        try {
            vb::Write_All_Bytes(path, bytes);
            back = vb::Read_All_Bytes(path);
        } catch (const vb::Vb_Error& e) {
            failed.push_back(path + L": " + e.Description + L" (error " + std::to_wstring(e.Number) + L")");
            continue;
        }
        if (back != bytes) {
            // Puts the earlier bytes back. An error here is passed over, so the line below is
            // still added and the other forms are still tried.
            vb::On_Error_Resume([&] { vb::Write_All_Bytes(path, now); });
            failed.push_back(path + L": the file did not read back as what was written; the old file is kept");
            continue;
        }
        // The written bytes become the base for the next comparison. The controls read from the
        // old bytes no longer match them, so the flag is cleared and the next save reads anew.
        src.frx = std::move(bytes);
        src.frx_read = false;
        std::vector<vbe::Frx_Control>().swap(src.frx_controls);
        ++written;
    }
    return written;
}

}  // namespace office
