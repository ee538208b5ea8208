// Projects, their components, references and form designers.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/vbe/Frx_Reader.h"
#include "platform/vbe/Module_Text.h"
#include "platform/vbe/Vbe_Types.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Variant.h"

namespace vbe {

// A control on a form's designer. Properties are read and set by name, as the designer offers
// them (Name, Caption, ControlSource, TabIndex, TabStop, Index, Left, Top, Width, Height, Enabled,
// Visible, ControlTipText, Tag, HelpContextID, Font.Name, Font.Size, Font.Bold, Font.Italic,
// Font.Underline, Value ...); a property that was never set reads as Empty.
class Control {
public:
    Control(std::wstring type_name, std::wstring name);
    std::wstring TypeName() const { return type_name_; }  // "CommandButton", "MultiPage", "Page" ...
    std::wstring Name() const { return Property(L"Name").Str(); }
    void Set_Name(std::wstring_view name) { Set_Property(L"Name", std::wstring(name)); }
    std::wstring Caption() const { return Property(L"Caption").Str(); }
    std::wstring Tag() const { return Property(L"Tag").Str(); }
    long TabIndex() const;
    bool InSelection() const { return in_selection_; }
    void Set_InSelection(bool on) { in_selection_ = on; }
    // The container (a Frame, a Page of a MultiPage); nullptr when it is the form itself.
    std::shared_ptr<Control> Parent() const { return parent_.lock(); }
    void Set_Parent(const std::shared_ptr<Control>& parent) { parent_ = parent; }

    vb::Variant Property(std::wstring_view name) const;  // by name, case-insensitive
    // The property's value where it is held, without a copy; nullptr when it was never set. Valid
    // until the control's properties change.
    const vb::Variant* Property_At(std::wstring_view name) const;
    void Set_Property(std::wstring_view name, vb::Variant value);
    const std::map<std::wstring, vb::Variant, std::less<>>& Properties() const { return props_; }

    // The designer's own reading and writing, as code that drives it by name sees it: a property
    // the control's type lacks raises 438 (a text box has no Caption, a label no TabStop, a page no
    // TabIndex); one never set reads as the type's default; a page's Index is its place among the
    // pages of its multi-page. Name refuses an invalid or duplicate name (380); TabIndex moves the
    // control within its container's tab order (past the end: last) and renumbers the others;
    // Left, Top, Width and Height are Singles taken from a number or its text (13 otherwise);
    // HelpContextID is a Long; Font.Size is kept to four decimals. Types the table does not know
    // take every property. On a designer whose form file could hold it until now, a value the file
    // cannot hold is refused (380, the reason) and every control is left as it was.
    bool Has(std::wstring_view name) const;
    vb::Variant Get(std::wstring_view name) const;
    void Let(std::wstring_view name, const vb::Variant& value);

private:
    friend class Designer;
    void Let_Value(std::wstring_view name, const vb::Variant& value);
    const class Designer* owner_ = nullptr;
    std::wstring type_name_;
    std::map<std::wstring, vb::Variant, std::less<>> props_;  // keys folded
    std::weak_ptr<Control> parent_;
    bool in_selection_ = false;
};

// The designer of a form: its controls in designer order. Item raises 9 for a missing index or name.
class Designer {
public:
    long Count() const { return controls_.Count(); }
    std::shared_ptr<Control> Item(long index) const { return controls_.Item(index); }
    std::shared_ptr<Control> Item(std::wstring_view name) const;
    const vb::Item_List<std::shared_ptr<Control>>& Controls() const { return controls_; }
    std::shared_ptr<Control> Add(std::wstring_view type_name, std::wstring_view name);

    // Whether the form's file can hold the designer as it is (the first reason it cannot in `why`):
    // set by the loader of a form read from a file; a designer without a file holds anything.
    using Holder = std::function<bool(const Designer&, std::wstring& why)>;
    void Set_Holder(Holder holder) { holder_ = std::move(holder); }
    bool Held(std::wstring& why) const { return !holder_ || holder_(*this, why); }
    bool Has_Holder() const { return static_cast<bool>(holder_); }

private:
    vb::Item_List<std::shared_ptr<Control>> controls_{k_editor_list_errors};
    Holder holder_;
};

class Reference {
public:
    std::wstring Name, Description, Guid, FullPath;
    long Major = 0, Minor = 0;
    bool BuiltIn = false;
    bool IsBroken = false;
    long Type = 0;  // 0 type library, 1 project
};

class References {
public:
    long Count() const { return refs_.Count(); }
    std::shared_ptr<Reference> Item(long index) const { return refs_.Item(index); }  // raises 9
    const vb::Item_List<std::shared_ptr<Reference>>& All() const { return refs_; }
    void Add(std::shared_ptr<Reference> ref) { refs_.Add(std::move(ref)); }

private:
    vb::Item_List<std::shared_ptr<Reference>> refs_{k_editor_list_errors};
};

// How a component sits on disk, so that saving writes it back where it came from, with the lines
// the editor hides restored.
struct Source_File {
    std::wstring path;               // Windows path of the exported file; "" for a new component
    std::vector<std::wstring> head;  // VERSION, BEGIN .. END and Attribute lines above the code
    bool final_newline = true;       // the file ended with a line break
    Line_Ends ends;                  // how its lines ended
    std::string frx;                 // the form's .frx bytes ("" when none)
    // The controls `frx` holds as Read_Frx reads them, when frx_read: kept from the loading, so that
    // the check at saving does not read the file again.
    std::vector<Frx_Control> frx_controls;
    bool frx_read = false;
    bool has_frx = false;
    vb::Text_Enc encoding = vb::Text_Enc::Cp932;  // read in this encoding, written back in it
    vb::Cp932_Lines codes;  // the file's codes for characters CP932 has two codes for, by line, written back
    // What the file's bytes allow, as read or last written: whether the encoding was its own or the
    // project's choice, and what it tells of the project's files (vb::Enc_Evidence).
    vb::Enc_Kind enc_kind = vb::Enc_Kind::Ascii;
    // The file's own Attribute VB_Name, and the name the module was given in its place (a second
    // file of one name); while the module keeps that name, saving writes the file's own line.
    std::wstring file_name, held_as;
    // The file as it was read or last written, so that a change by another program is seen before
    // it is overwritten.
    struct Stamp {
        bool exists = false;
        int64_t size = 0, mtime_ns = 0;
        uint64_t digest = 0;
        bool operator==(const Stamp&) const = default;
    } stamp;
};

class VBComponent : public std::enable_shared_from_this<VBComponent> {
public:
    VBComponent(std::weak_ptr<VBComponents> parent, vbext_ComponentType type, std::wstring name);
    VBComponent(const VBComponent&) = delete;
    VBComponent& operator=(const VBComponent&) = delete;

    std::wstring Name() const { return name_; }
    std::wstring_view Name_View() const { return name_; }  // valid until the component is renamed
    // Raises 32813 when another component has the name, 5 for an empty name.
    void Set_Name(std::wstring_view name);
    vbext_ComponentType Type() const { return type_; }
    std::shared_ptr<vbe::CodeModule> CodeModule();
    // nullptr for a component without a designer (anything but a form).
    vb::Obj<vbe::Designer> Designer() const { return designer_; }
    bool HasOpenDesigner() const;
    std::shared_ptr<vbe::Window> DesignerWindow();  // opens the designer window of a form
    void Activate();                                // shows the designer (forms) or the code window
    // Writes the component in the export format (CP932, CR LF) to a Windows path.
    void Export(std::wstring_view file_name);
    vb::Obj<VBComponents> Collection() const { return parent_.lock(); }
    vb::Obj<vbe::VBE> VBE() const;
    bool Saved() const;

private:
    friend struct sim::Access;
    friend class VBComponents;
    // The export text of the component, as Export writes it (lines joined with CR LF).
    std::wstring Export_Text() const;
    std::wstring Saved_Text() const;  // its lines joined with the ends its file had (Join_Lines)
    std::wstring Export_Name() const;                // the name its Attribute VB_Name line gives
    std::shared_ptr<vbe::Window> Existing_Designer_Window() const { return designer_window_; }

    std::weak_ptr<VBComponents> parent_;
    vbext_ComponentType type_;
    std::wstring name_;
    std::shared_ptr<vbe::CodeModule> code_;
    std::shared_ptr<vbe::Designer> designer_;
    std::shared_ptr<vbe::Window> designer_window_;
    Source_File source_;
};

class VBComponents : public std::enable_shared_from_this<VBComponents> {
public:
    explicit VBComponents(std::weak_ptr<VBProject> parent);
    long Count() const { return items_.Count(); }
    // By 1-based index or by name (compared as text); raises 9 when missing.
    std::shared_ptr<VBComponent> Item(long index) const { return items_.Item(index); }
    std::shared_ptr<VBComponent> Item(std::wstring_view name) const { return items_.Item(name); }
    std::shared_ptr<VBComponent> Find(std::wstring_view name) const {  // nullptr when missing
        const auto* c = items_.Find(name);
        return c ? *c : nullptr;
    }
    // Find, looking first at the component `at` (1-based) and the one after it, for a caller that
    // knows about where the component stands; `at` is left at its place (as it was when none is found).
    std::shared_ptr<VBComponent> Find_Near(std::wstring_view name, long& at) const {
        const auto* c = items_.Find_Near(name, at);
        return c ? *c : nullptr;
    }
    // A new component named "Module1", "Class1", "UserForm1" ... (the first free number).
    std::shared_ptr<VBComponent> Add(vbext_ComponentType type);
    void Remove(const std::shared_ptr<VBComponent>& component);  // raises 5 for a document module
    std::shared_ptr<VBProject> Parent() const { return parent_.lock(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    friend struct sim::Access;
    friend class VBComponent;
    // Adds a component with the given name (raises 32813 when it exists).
    std::shared_ptr<VBComponent> Add_Named(vbext_ComponentType type, std::wstring_view name);
    // Keeps the name index in step when a component of the collection takes a new name.
    void Renamed(const VBComponent& component);

    std::weak_ptr<VBProject> parent_;
    vb::Item_List<std::shared_ptr<VBComponent>> items_{k_editor_list_errors};  // keyed by name
};

class VBProject : public std::enable_shared_from_this<VBProject> {
public:
    VBProject(std::weak_ptr<vbe::VBE> vbe, std::wstring name);
    static std::shared_ptr<VBProject> Create(std::weak_ptr<vbe::VBE> vbe, std::wstring name);

    std::wstring Name() const { return name_; }
    void Set_Name(std::wstring_view name);  // an unsaved project's name is in the editor's captions
    std::wstring Description() const { return description_; }
    void Set_Description(std::wstring_view d) { description_ = d; }
    // The host document's full Windows path; raises 76 while the workbook was never saved.
    std::wstring FileName() const;
    vbext_ProjectProtection Protection() const { return protection_; }
    vbext_VBAMode Mode() const { return mode_; }
    std::shared_ptr<vbe::VBComponents> VBComponents() const;  // raises 50289 while locked
    std::shared_ptr<vbe::References> References() const { return refs_; }
    std::shared_ptr<vbe::VBE> VBE() const { return vbe_.lock(); }
    bool Saved() const;

private:
    friend struct sim::Access;
    void Set_Mode(vbext_VBAMode mode);  // the editor's captions follow

    std::weak_ptr<vbe::VBE> vbe_;
    std::wstring name_, description_, file_name_;
    vbext_ProjectProtection protection_ = vbext_pp_none;
    vbext_VBAMode mode_ = vbext_vm_Design;
    std::shared_ptr<vbe::VBComponents> components_;
    std::shared_ptr<vbe::References> refs_;
};

class VBProjects {
public:
    long Count() const { return items_.Count(); }
    std::shared_ptr<VBProject> Item(long index) const { return items_.Item(index); }  // raises 9
    std::shared_ptr<VBProject> Item(std::wstring_view name) const;
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    // Stand-in: the editor opens a project; the first one becomes the active project.
    // The editor's captions follow the active project; removing it activates the first one left.
    void Add(std::shared_ptr<VBProject> project);
    void Remove(const std::shared_ptr<VBProject>& project);

private:
    vb::Item_List<std::shared_ptr<VBProject>> items_{k_editor_list_errors};
};

}  // namespace vbe
