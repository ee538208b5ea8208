/*
 * Holds the tree of projects, components and form controls, and turns a component back into module
 * text. Parents own their children; a child reaches the editor through weak links, from component
 * to collection to project to VBE, so a null result has to be expected on the way up. Code modules
 * and designer windows are made on first request. A rename or removal updates the owning list
 * first and then has the editor refresh its captions.
 */
#include "platform/vbe/Vb_Project.h"

#include <utility>

#include "platform/vbe/Code_Scan.h"
#include "platform/vbe/Module_Text.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Code_Page.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"

namespace vbe {

// ---- Control, Designer ---------------------------------------------------------------------------

Control::Control(std::wstring type_name, std::wstring name) : type_name_(std::move(type_name)) {
    // The name lives only among the properties, so Name() and a change made through the Name
    // property cannot disagree.
    Set_Property(L"Name", std::move(name));
}

long Control::TabIndex() const {
    vb::Variant v = Property(L"TabIndex");
    return v.Is_Empty() ? 0 : v.Lng();
}

namespace {

// Calls f with the folded key of a property name: a name in ASCII (every property's) is folded in
// place on the stack, without building a text.
template <class F>
decltype(auto) With_Key(std::wstring_view name, F&& f) {
    wchar_t buf[32];
    // A name of up to 32 characters fits the buffer; a longer one goes to Fold_Txt.
    if (name.size() <= std::size(buf)) {
        size_t i = 0;
        for (; i < name.size(); ++i) {
            const wchar_t c = name[i];
            // Leaves i short of the length, so the whole name is folded again by Fold_Txt below.
            if (static_cast<unsigned long>(c) >= 0x80) break;
            // 'T' is 84 and 't' is 116, so "TabIndex" becomes "tabindex".
            buf[i] = (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c;
        }
        // The view points into the stack buffer and ends with this call: f may search with it, but
        // must copy it to keep it, as Set_Property does.
        if (i == name.size()) return f(std::wstring_view(buf, i));
    }
    const std::wstring key = vb::Fold_Txt(name);
    return f(std::wstring_view(key));
}

}  // namespace

const vb::Variant* Control::Property_At(std::wstring_view name) const {
    return With_Key(name, [this](std::wstring_view key) -> const vb::Variant* {
        // The map compares with std::less<>, so the view is looked up without building a string.
        auto it = props_.find(key);
        return it == props_.end() ? nullptr : &it->second;
    });
}

vb::Variant Control::Property(std::wstring_view name) const {
    const vb::Variant* v = Property_At(name);
    return v ? *v : vb::Variant();
}

void Control::Set_Property(std::wstring_view name, vb::Variant value) {
    With_Key(name, [&](std::wstring_view key) {
        // lower_bound finds either the entry itself or the place where the new key belongs, which
        // then serves as the hint, so an insertion needs no second search.
        auto it = props_.lower_bound(key);
        if (it != props_.end() && std::wstring_view(it->first) == key) it->second = std::move(value);
        else props_.emplace_hint(it, std::wstring(key), std::move(value));
    });
}

std::shared_ptr<Control> Designer::Item(std::wstring_view name) const {
    // Names change through the Name property, so they are looked up rather than kept as keys.
    const long i = controls_.Index_Where([&](const std::shared_ptr<Control>& c) { return Same_Name(c->Name(), name); });
    // Positions count from 1, so 0 means no control has the name.
    if (!i) controls_.Raise_Key();
    return controls_.Item(i);
}

std::shared_ptr<Control> Designer::Add(std::wstring_view type_name, std::wstring_view name) {
    // Names are checked before the control is made, so a duplicate raises with the list unchanged.
    for (const auto& c : controls_) {
        // The name as it is held, without a copy (a control's name is a text).
        const vb::Variant* held = c->Property_At(L"Name");
        const std::wstring* text = held ? std::get_if<std::wstring>(&held->Raw()) : nullptr;
        if (text ? Same_Name(*text, name) : Same_Name(c->Name(), name)) controls_.Raise_Key_Used();
    }
    auto c = std::make_shared<Control>(std::wstring(type_name), std::wstring(name));
    // A plain pointer, which does not keep the designer alive.
    c->owner_ = this;
    controls_.Add(c);
    return c;
}


// ---- VBComponent ---------------------------------------------------------------------------------

VBComponent::VBComponent(std::weak_ptr<VBComponents> parent, vbext_ComponentType type, std::wstring name)
    : parent_(std::move(parent)), type_(type), name_(std::move(name)) {
    // Only a form gets a designer; Activate and DesignerWindow tell a form by its presence.
    if (type_ == vbext_ct_MSForm) designer_ = std::make_shared<vbe::Designer>();
    source_.head = Default_Head(type_, name_);
}

void VBComponent::Set_Name(std::wstring_view name) {
    if (name.empty()) vb::Raise(vb::vbErrInvalidCall);
    auto comps = Collection();
    if (comps) {
        auto other = comps->Find(name);
        // Finding the component itself is no conflict, so it may take a new spelling of its own
        // name. Both refusals come before anything changes.
        if (other && other.get() != this) vb::Raise(vbeErrNameConflict);
    }
    name_ = std::wstring(name);
    // Renamed reads the new key from the component, so name_ must be set before this call.
    if (comps) comps->Renamed(*this);
    if (code_) sim::Set_Dirty(*code_, true);
    if (auto v = VBE()) v->Sync_Windows();  // the captions of its windows name it
}

std::shared_ptr<vbe::CodeModule> VBComponent::CodeModule() {
    // A null code_ means that the code was never asked for; Saved and the export methods rely on
    // that and do not create it.
    if (!code_) code_ = std::make_shared<vbe::CodeModule>(weak_from_this());
    return code_;
}

vb::Obj<vbe::VBE> VBComponent::VBE() const {
    auto comps = Collection();
    auto proj = comps ? comps->Parent() : nullptr;
    return proj ? proj->VBE() : nullptr;
}

// The window object is kept after it is closed, so the pointer alone does not tell whether the
// designer is showing.
bool VBComponent::HasOpenDesigner() const { return designer_window_ && designer_window_->Open(); }

std::shared_ptr<vbe::Window> VBComponent::DesignerWindow() {
    if (!designer_) vb::Raise(vb::vbErrInvalidCall);
    if (!HasOpenDesigner()) {
        auto vbe = VBE();
        // A closed window is not reopened: a new one takes its place.
        if (vbe) designer_window_ = vbe->Open_Designer_Window(shared_from_this());
    }
    return designer_window_;
}

void VBComponent::Activate() {
    if (designer_) {
        DesignerWindow()->SetFocus();
        return;
    }
    CodeModule()->CodePane()->Show();
}

bool VBComponent::Saved() const { return !code_ || !sim::Dirty(*code_); }

std::wstring VBComponent::Export_Name() const {
    // A file whose own name is "Module1", held as "Module11", still writes "Module1". Once the
    // component is renamed to "Util", "Util" is written.
    return !source_.held_as.empty() && name_ == source_.held_as ? source_.file_name : name_;
}

std::wstring VBComponent::Export_Text() const {
    if (!code_) return Compose_Module_Text(source_.head, {}, {}, source_.final_newline, Export_Name());
    return Compose_Module_Text(source_.head, sim::Lines_To_Save(*code_), sim::Hidden_Lines(*code_), source_.final_newline, Export_Name());
}

std::wstring VBComponent::Saved_Text() const {
    std::vector<Line_Part> parts;
    const std::vector<std::wstring> lines =
        code_ ? Compose_Module_Lines(source_.head, sim::Lines_To_Save(*code_), sim::Hidden_Lines(*code_), Export_Name(), &parts)
              : Compose_Module_Lines(source_.head, {}, {}, Export_Name(), &parts);
    return Join_Lines(lines, parts, source_.ends, source_.final_newline);
}

void VBComponent::Export(std::wstring_view file_name) {
    // Kept bytes and codes go out as they came.
    const std::wstring text = Export_Text();
    // The output is CP932 whatever encoding the source was read in; the codes kept from the source
    // decide between two codes for one character.
    const vb::Cp932_Codes codes = vb::Cp932_Codes_For(text, source_.codes);
    vb::Write_All_Bytes(file_name, vb::Encode_Enc(text, vb::Text_Enc::Cp932, &codes));
}

// ---- VBComponents --------------------------------------------------------------------------------

VBComponents::VBComponents(std::weak_ptr<VBProject> parent) : parent_(std::move(parent)) {}

void VBComponents::Renamed(const VBComponent& component) {
    // Searched by address, because the component already has its new name while the list still has
    // it under the old key.
    const long i = items_.Index_Where([&](const std::shared_ptr<VBComponent>& c) { return c.get() == &component; });
    if (i) items_.Rekey(i, component.Name());  // 0: one removed from the collection
}

std::shared_ptr<VBComponent> VBComponents::Add_Named(vbext_ComponentType type, std::wstring_view name) {
    if (name.empty()) vb::Raise(vb::vbErrInvalidCall);
    auto c = std::make_shared<VBComponent>(weak_from_this(), type, std::wstring(name));
    items_.Add(c, name);  // 32813 when the name is in use
    return c;
}

std::shared_ptr<VBComponent> VBComponents::Add(vbext_ComponentType type) {
    const wchar_t* base = type == vbext_ct_StdModule ? L"Module"
                          : type == vbext_ct_MSForm  ? L"UserForm"
                          : type == vbext_ct_Document ? L"Sheet"
                                                      : L"Class";
    // With Module1 and Module3 present, a new standard module becomes Module2: the first gap is
    // used.
    for (long n = 1;; ++n) {
        std::wstring name = base + std::to_wstring(n);
        if (!Find(name)) {
            auto c = Add_Named(type, name);
            // Asking for the code module also creates it, so that Saved() reports the new
            // component as unsaved.
            sim::Set_Dirty(*c->CodeModule(), true);
            return c;
        }
    }
}

void VBComponents::Remove(const std::shared_ptr<VBComponent>& component) {
    if (!component || component->Type() == vbext_ct_Document) vb::Raise(vb::vbErrInvalidCall);
    // Looked up before any window is closed, so a component of another collection raises with its
    // windows untouched.
    if (const long i = items_.Index_Where([&](const std::shared_ptr<VBComponent>& c) { return c == component; })) {
        if (auto vbe = component->VBE()) {
            if (auto w = component->Existing_Designer_Window()) vbe->Close_Window(*w);
            auto cm = component->CodeModule();
            for (const auto& p : *vbe->CodePanes())
                if (p->CodeModule() == cm) {
                    // Close_Window takes the pane out of the list being walked, so the loop must
                    // end here.
                    if (auto w = p->Window()) vbe->Close_Window(*w);
                    break;
                }
        }
        items_.Remove(i);
        return;
    }
    vb::Raise(vb::vbErrInvalidCall);
}

// ---- VBProject, VBProjects -----------------------------------------------------------------------

VBProject::VBProject(std::weak_ptr<vbe::VBE> vbe, std::wstring name)
    : vbe_(std::move(vbe)), name_(std::move(name)), refs_(std::make_shared<vbe::References>()) {}

std::shared_ptr<VBProject> VBProject::Create(std::weak_ptr<vbe::VBE> vbe, std::wstring name) {
    auto p = std::make_shared<VBProject>(std::move(vbe), std::move(name));
    // The components need a weak pointer to the project, which exists only once a shared_ptr owns
    // it. A project made by the constructor alone has no component list.
    p->components_ = std::make_shared<vbe::VBComponents>(p);
    return p;
}

std::wstring VBProject::FileName() const {
    if (file_name_.empty()) vb::Raise(vb::vbErrPathNotFound);
    return file_name_;
}

std::shared_ptr<vbe::VBComponents> VBProject::VBComponents() const {
    // The lock is checked in this accessor only; Saved reads components_ directly and so still
    // answers for a locked project.
    if (protection_ == vbext_pp_locked) vb::Raise(vbeErrProjectLocked, L"Project is locked");
    return components_;
}

void VBProject::Set_Name(std::wstring_view name) {
    name_ = name;
    if (auto v = VBE()) v->Sync_Windows();
}

void VBProject::Set_Mode(vbext_VBAMode mode) {
    mode_ = mode;
    if (auto v = VBE()) v->Sync_Windows();
}

bool VBProject::Saved() const {
    for (const auto& c : *components_)
        if (!c->Saved()) return false;
    return true;
}

std::shared_ptr<VBProject> VBProjects::Item(std::wstring_view name) const {
    const long i = items_.Index_Where([&](const std::shared_ptr<VBProject>& p) { return Same_Name(p->Name(), name); });
    if (!i) items_.Raise_Key();
    return items_.Item(i);
}

void VBProjects::Add(std::shared_ptr<VBProject> project) {
    // Taken before the project is moved into the list.
    auto v = project ? project->VBE() : nullptr;
    items_.Add(std::move(project));
    if (v) v->Sync_Windows();
}

void VBProjects::Remove(const std::shared_ptr<VBProject>& project) {
    items_.Remove_Where([&](const std::shared_ptr<VBProject>& p) { return p == project; });
    auto v = project ? project->VBE() : nullptr;
    // The caller's pointer keeps the removed project alive, so it can still be the active one
    // here. Clearing the choice falls back to the first project left and refreshes the captions
    // itself, hence the return.
    if (!v) return;
    // Closing the active project makes the first one left the active project.
    if (v->ActiveVBProject() == project) return v->Set_ActiveVBProject(nullptr);
    v->Sync_Windows();
}

}  // namespace vbe
