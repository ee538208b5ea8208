#include "platform/vbe/Vbe_Sim.h"

#include "platform/vbe/Addin.h"
#include "platform/vbe/Command_Bars.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Sim.h"
#include "runtime/Vb_State.h"

namespace vbe::sim {

struct Code_Access {
    static void Load(CodeModule& cm, Code_Lines lines, std::vector<CodeModule::Hidden_Line> hidden) {
        cm.Load_Code(std::move(lines), std::move(hidden));
    }
    static unsigned long Edits(const CodeModule& cm) { return cm.edit_count_; }
    static unsigned long Reads(const CodeModule& cm) { return cm.read_count_; }
    static unsigned long Finds(const CodeModule& cm) { return cm.find_count_; }
    static bool Packed(const CodeModule& cm) { return cm.lines_.Packed(); }
    static bool& Dirty(CodeModule& cm) { return cm.dirty_; }
    static bool Dirty(const CodeModule& cm) { return cm.dirty_; }
    static const std::vector<CodeModule::Hidden_Line>& Hidden(const CodeModule& cm) { return cm.Placed_Hidden(); }
    static std::set<long>& Marks(CodeModule& cm) { return cm.bookmarks_; }
    static const std::vector<CodeModule::Proc_Range>& Procs(const CodeModule& cm) { return cm.Procs(); }
    static std::vector<std::wstring> To_Save(const CodeModule& cm) {
        std::vector<std::wstring> lines = cm.Lines_Now().To_Vector();
        if (!cm.dirty_)
            for (const auto& [line, text] : cm.read_as_) lines[static_cast<size_t>(line - 1)] = text;
        return lines;
    }
};

void Load_Code(CodeModule& cm, Code_Lines lines, std::vector<CodeModule::Hidden_Line> hidden) {
    Code_Access::Load(cm, std::move(lines), std::move(hidden));
}
unsigned long Edit_Count(const CodeModule& cm) { return Code_Access::Edits(cm); }
bool Lines_Packed(const CodeModule& cm) { return Code_Access::Packed(cm); }
unsigned long Read_Count(const CodeModule& cm) { return Code_Access::Reads(cm); }
unsigned long Find_Count(const CodeModule& cm) { return Code_Access::Finds(cm); }
bool Dirty(const CodeModule& cm) { return Code_Access::Dirty(cm); }
void Set_Dirty(CodeModule& cm, bool dirty) { Code_Access::Dirty(cm) = dirty; }
const std::vector<CodeModule::Hidden_Line>& Hidden_Lines(const CodeModule& cm) { return Code_Access::Hidden(cm); }
std::set<long>& Bookmarks(CodeModule& cm) { return Code_Access::Marks(cm); }
const std::vector<CodeModule::Proc_Range>& Procs(const CodeModule& cm) { return Code_Access::Procs(cm); }
std::vector<std::wstring> Lines_To_Save(const CodeModule& cm) { return Code_Access::To_Save(cm); }

struct Access {
    static void Set_FileName(VBProject& p, std::wstring_view path) {
        p.file_name_ = path;
        if (auto v = p.VBE()) v->Sync_Windows();  // the captions name the document
    }
    static const std::wstring& File_Name(const VBProject& p) { return p.file_name_; }
    static void Set_Protection(VBProject& p, vbext_ProjectProtection pp) { p.protection_ = pp; }
    static void Set_Mode(VBProject& p, vbext_VBAMode mode) { p.Set_Mode(mode); }
    static std::shared_ptr<VBComponents> Components(const VBProject& p) { return p.components_; }
    static std::shared_ptr<VBComponent> Add_Named(VBComponents& c, vbext_ComponentType type, std::wstring_view name) {
        return c.Add_Named(type, name);
    }
    static Source_File& Source(VBComponent& c) { return c.source_; }
    static std::wstring Export_Text(const VBComponent& c) { return c.Export_Text(); }
    static std::wstring Saved_Text(const VBComponent& c) { return c.Saved_Text(); }
};

void Set_FileName(VBProject& p, std::wstring_view path) { Access::Set_FileName(p, path); }
const std::wstring& Stored_FileName(const VBProject& p) { return Access::File_Name(p); }
void Set_Protection(VBProject& p, vbext_ProjectProtection protection) { Access::Set_Protection(p, protection); }
void Set_Mode(VBProject& p, vbext_VBAMode mode) { Access::Set_Mode(p, mode); }
std::shared_ptr<VBComponents> Components(const VBProject& p) { return Access::Components(p); }
std::shared_ptr<VBComponent> Add_Named(VBComponents& components, vbext_ComponentType type, std::wstring_view name) {
    return Access::Add_Named(components, type, name);
}
Source_File& Source(VBComponent& c) { return Access::Source(c); }
std::wstring Export_Text(const VBComponent& c) { return Access::Export_Text(c); }
std::wstring Saved_Text(const VBComponent& c) { return Access::Saved_Text(c); }

vb::Item_List<std::shared_ptr<CommandBarControl>>& Items(CommandBar& bar) { return bar.Items(); }
const vb::Item_List<std::shared_ptr<CommandBarControl>>& Items(const CommandBar& bar) { return bar.Items(); }

void Load_Registered(Addins& addins) {
    addins.Update();
    std::vector<std::shared_ptr<AddIn>> list(addins.begin(), addins.end());
    for (const auto& a : list)
        if (a->LoadBehavior & 1) a->Connect_With(ext_cm_Startup);
}

namespace {
struct Sim_Sta {
    long Edt_Fal = -1;  // edits still allowed before the failing one; -1 none
    bool Log_On = false;
    std::vector<Edit_Rec> Log;
};
Sim_Sta g;
void Rst_Sim_Sta() { g = Sim_Sta{}; }
vb::State_Reset reg_(L"Vbe_Sim", &Rst_Sim_Sta);
}  // namespace

void Fail_Edit_After(long edits) { g.Edt_Fal = edits; }
bool Take_Edit_Failure() {
    if (g.Edt_Fal < 0) return false;
    if (g.Edt_Fal-- > 0) return false;
    return true;  // fails once, then edits succeed again
}

void Log_Edits(bool on) {
    g.Log_On = on;
    g.Log.clear();
}
const std::vector<Edit_Rec>& Edit_Log() { return g.Log; }
void Record_Edit(const CodeModule& cm, long line, std::wstring_view old_text, std::wstring_view new_text) {
    if (g.Log_On) g.Log.push_back({cm.Name(), line, std::wstring(old_text), std::wstring(new_text)});
}

void Pick_Control(VBComponent& form, std::wstring_view name, bool ctrl) {
    if (!form.Designer()) vb::Raise(vb::vbErrSubscript);
    const auto picked = form.Designer()->Item(name);
    const auto w = form.DesignerWindow();
    w->Set_Visible(true);
    w->SetFocus();
    if (ctrl) {
        picked->Set_InSelection(!picked->InSelection());
    } else {
        for (const auto& c : form.Designer()->Controls()) c->Set_InSelection(c == picked);
    }
    if (ctrl) win32::sim::Key_Down(win32::VK_CONTROL);
    win32::sim::Click_Alone(w->HWnd(), 20, 20);
    if (ctrl) win32::sim::Key_Up(win32::VK_CONTROL);
}

}  // namespace vbe::sim
