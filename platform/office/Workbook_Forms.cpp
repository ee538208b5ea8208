#include "platform/office/Workbook_Forms.h"

#include "platform/vbe/Frx_Writer.h"
#include "platform/vbe/Vbe_Sim.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"

namespace office {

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
            auto it = std::find(seen.begin(), seen.end(), p.get());
            f.parent = it == seen.end() ? -1 : static_cast<int>(it - seen.begin());
        }
        // Each property read where it is held (a property never set reads as Empty).
        static const vb::Variant empty;
        auto at = [&](const wchar_t* n) -> const vb::Variant& {
            const vb::Variant* v = c->Property_At(n);
            return v ? *v : empty;
        };
        auto num = [&](const wchar_t* n) { return at(n).Dbl(); };
        auto text = [&](const wchar_t* n) { return at(n).Str(); };
        auto flag = [&](const wchar_t* n, bool absent) {
            const vb::Variant& v = at(n);
            return v.Is_Empty() ? absent : v.Dbl() != 0;
        };
        f.left = num(L"Left");
        f.top = num(L"Top");
        f.width = num(L"Width");
        f.height = num(L"Height");
        f.tab_index = static_cast<long>(num(L"TabIndex"));
        f.tab_stop = flag(L"TabStop", true);
        f.visible = flag(L"Visible", true);
        f.enabled = flag(L"Enabled", true);
        f.has_caption = c->Property_At(L"Caption") != nullptr;
        f.caption = text(L"Caption");
        f.has_text = c->Property_At(L"Text") != nullptr;
        f.text = text(L"Text");
        f.tag = text(L"Tag");
        f.tip_text = text(L"ControlTipText");
        f.control_source = text(L"ControlSource");
        f.help_context_id = static_cast<long>(num(L"HelpContextID"));
        f.has_font = !text(L"Font.Name").empty();
        if (f.has_font) {
            f.font.name = text(L"Font.Name");
            f.font.size = num(L"Font.Size");
            f.font.bold = flag(L"Font.Bold", false);
            f.font.italic = flag(L"Font.Italic", false);
            f.font.underline = flag(L"Font.Underline", false);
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
            vb::On_Error_Resume([&] { vb::Write_All_Bytes(path, now); });
            failed.push_back(path + L": the file did not read back as what was written; the old file is kept");
            continue;
        }
        src.frx = std::move(bytes);
        src.frx_read = false;
        std::vector<vbe::Frx_Control>().swap(src.frx_controls);
        ++written;
    }
    return written;
}

}  // namespace office
