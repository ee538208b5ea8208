/*
 * Runs the editor's windows: which are open, which window and code pane are active, and what their
 * captions say. VBE owns the lists but refers to the active project, window and pane weakly, so
 * its getters check on each request whether these still count. Focus passes from a window to
 * Set_ActiveWindow, which also settles the active pane and the maximised state, and then to the
 * captions. Calls into add-ins go through a guard that records failures and delays the destruction
 * of retired objects.
 */
#include "platform/vbe/Vbe.h"

#include "platform/vbe/Vbe_Desktop.h"

#include <algorithm>

#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"

namespace vbe {

// ---- Window --------------------------------------------------------------------------------------

Window::Window(std::weak_ptr<vbe::VBE> vbe, vbext_WindowType type) : vbe_(std::move(vbe)), type_(type) {}

// The short name without the document, used in the window's own caption and, when it is maximised,
// in the main window's. Caption calls back here only for code and designer windows, which return
// before the last line, so the two do not recurse endlessly.
std::wstring Window::Title() const {
    auto comp = Component();
    if (type_ == vbext_wt_CodeWindow) {
        auto pane = Pane();
        auto cm = pane ? pane->CodeModule() : nullptr;
        return (cm ? cm->Name() : std::wstring()) + L" (コード)";
    }
    if (type_ == vbext_wt_Designer) return (comp ? comp->Name() : std::wstring()) + L" (UserForm)";
    return Caption();
}

std::wstring Window::Caption() const {
    auto vbe = VBE();
    return Caption(vbe ? vbe->Document_Name() : std::wstring());
}

// Takes the document name from the caller, so that refreshing many windows works it out once.
std::wstring Window::Caption(const std::wstring& doc) const {
    auto vbe = VBE();
    switch (type_) {
        case vbext_wt_MainWindow: {
            std::wstring c = L"Microsoft Visual Basic for Applications";
            auto proj = vbe ? vbe->ActiveVBProject() : nullptr;
            // With Book1.xlsm in break mode and a maximised code window of Module1, this adds " -
            // Book1.xlsm [中断] - [Module1 (コード)]". Without a project the document and mode are left
            // out.
            if (proj) {
                c += L" - " + doc;
                if (proj->Mode() == vbext_vm_Break) c += L" [中断]";
                if (proj->Mode() == vbext_vm_Run) c += L" [実行中]";
            }
            auto act = vbe ? vbe->ActiveWindow() : nullptr;
            if (act && (act->Type() == vbext_wt_CodeWindow || act->Type() == vbext_wt_Designer) &&
                act->WindowState() == vbext_ws_Maximize)
                c += L" - [" + act->Title() + L"]";
            return c;
        }
        case vbext_wt_CodeWindow:
        case vbext_wt_Designer: {
            // Written once into storage of its size.
            const std::wstring title = Title();
            std::wstring c;
            // The 3 is the length of " - ".
            c.reserve(doc.size() + 3 + title.size());
            c.append(doc).append(L" - ").append(title);
            return c;
        }
        case vbext_wt_ProjectWindow: {
            auto proj = vbe ? vbe->ActiveVBProject() : nullptr;
            return L"プロジェクト - " + (proj ? proj->Name() : std::wstring());
        }
        case vbext_wt_PropertyWindow: {
            auto comp = vbe ? vbe->SelectedVBComponent() : nullptr;
            return L"プロパティ - " + (comp ? comp->Name() : std::wstring());
        }
        case vbext_wt_Immediate: return L"イミディエイト";
        case vbext_wt_Toolbox: return L"ツールボックス";
        case vbext_wt_FormLayout: return L"フォーム レイアウト";
        case vbext_wt_Browser: return L"オブジェクト ブラウザー";
        case vbext_wt_Locals: return L"ローカル";
        case vbext_wt_Watch: return L"ウォッチ";
        default: return L"";
    }
}

void Window::Set_Visible(bool on) {
    // A caller may still hold a window after Close_Window has closed it; such a window cannot be
    // shown again.
    if (!open_) vb::Raise(vb::vbErrInvalidCall);
    // Showing a designer brings it to the front as the active window, as the editor does.
    if (on && type_ == vbext_wt_Designer) return SetFocus();
    visible_ = on;
    auto vbe = VBE();
    if (!on && vbe && vbe->ActiveWindow().get() == this) vbe->Set_ActiveWindow(nullptr);
    if (vbe) vbe->Sync_Windows();
}

void Window::Set_WindowState(vbext_WindowState s) {
    if (s != vbext_ws_Normal && s != vbext_ws_Minimize && s != vbext_ws_Maximize) vb::Raise(vb::vbErrInvalidCall);
    state_ = s;
    if (auto vbe = VBE()) vbe->Sync_Windows();
}

void Window::SetFocus() {
    if (!open_) vb::Raise(vb::vbErrInvalidCall);
    // Set before the window is made active, because ActiveWindow() passes over a hidden one.
    visible_ = true;
    auto vbe = VBE();
    if (!vbe) return;
    // The main window takes the keyboard, which it hands on to the active code or designer window.
    if (type_ != vbext_wt_MainWindow) vbe->Set_ActiveWindow(shared_from_this());
    Focus_Desktop_Window(vbe->MainWindow()->HWnd(), type_ == vbext_wt_MainWindow ? 0 : hwnd_);
    vbe->Sync_Windows();
}

void Window::Close() {
    if (type_ == vbext_wt_MainWindow) vb::Raise(vb::vbErrInvalidCall);
    auto vbe = VBE();
    // Code and designer windows are destroyed and leave the lists. A tool window is only hidden
    // below and stays listed, so it can be shown again.
    if (type_ == vbext_wt_CodeWindow || type_ == vbext_wt_Designer) {
        if (vbe) vbe->Close_Window(*this);
        return;
    }
    visible_ = false;
    if (vbe && vbe->ActiveWindow().get() == this) vbe->Set_ActiveWindow(nullptr);
}

void Windows::Remove(const Window* w) {
    // Compared by address, as Close_Window has only a reference to the window.
    items_.Remove_Where([&](const std::shared_ptr<Window>& x) { return x.get() == w; });
}

void CodePanes::Remove(const CodePane* p) {
    items_.Remove_Where([&](const std::shared_ptr<CodePane>& x) { return x.get() == p; });
}

std::shared_ptr<vbe::CommandBarEvents> Events::CommandBarEvents(const std::shared_ptr<CommandBarControl>& control) {
    if (!control) vb::Raise(vb::vbErrObjectMissing);
    // Each call makes a separate object, so two requests for one control give two.
    auto ev = std::make_shared<vbe::CommandBarEvents>(control);
    control->Bind(ev);
    return ev;
}

// ---- VBE -----------------------------------------------------------------------------------------

VBE::VBE() = default;
VBE::~VBE() = default;

std::shared_ptr<VBE> VBE::Create() {
    std::shared_ptr<VBE> v(new VBE());
    // Init hands out weak_from_this(), which is empty until a shared_ptr owns the object, so this
    // cannot be done in the constructor.
    v->Init();
    return v;
}

void VBE::Init() {
    // The lists come first: showing a window below asks for a refresh, and a caption reads the
    // projects through ActiveVBProject.
    projects_ = std::make_shared<vbe::VBProjects>();
    panes_ = std::make_shared<vbe::CodePanes>();
    windows_ = std::make_shared<vbe::Windows>();
    main_window_ = std::make_shared<Window>(weak_from_this(), vbext_wt_MainWindow);
    main_window_->visible_ = true;
    main_window_->Width = 1024;
    main_window_->Height = 768;
    main_window_->Set_HWnd(Make_Window(main_window_, L"wndclass_desked_gsk"));
    for (auto t : {vbext_wt_ProjectWindow, vbext_wt_PropertyWindow, vbext_wt_Immediate, vbext_wt_Toolbox,
                   vbext_wt_FormLayout, vbext_wt_Browser, vbext_wt_Locals, vbext_wt_Watch}) {
        auto w = std::make_shared<Window>(weak_from_this(), t);
        if (t == vbext_wt_ProjectWindow || t == vbext_wt_PropertyWindow) w->Set_Visible(true);
        // Kept in two lists: Tool_Window searches this one by type, while windows_ also takes the
        // code and designer windows.
        tool_windows_.push_back(w);
        windows_->Add(w);
    }
    bars_ = std::make_shared<vbe::CommandBars>(weak_from_this());
    Add_Builtin_Bars(*bars_);
    events_ = std::make_shared<vbe::Events>(weak_from_this());
    addins_ = std::make_shared<vbe::Addins>(weak_from_this());
}

vb::Obj<VBProject> VBE::ActiveVBProject() const {
    auto p = active_project_.lock();
    if (p) return p;
    // With no project chosen, or the chosen one gone, the first in the list counts as active.
    return projects_->Count() > 0 ? projects_->Item(1) : nullptr;
}

std::shared_ptr<vbe::Windows> VBE::Windows() const {
    // A nonzero value is raised as the error number. The methods of VBE use windows_ directly and
    // are not affected.
    if (fail_windows_) vb::Raise(fail_windows_);
    return windows_;
}

void VBE::Set_ActiveVBProject(const std::shared_ptr<VBProject>& p) {
    active_project_ = p;
    Sync_Windows();
}

vb::Obj<CodePane> VBE::ActiveCodePane() const {
    auto p = active_pane_.lock();
    if (!p) return nullptr;
    auto w = p->Window();
    // The pane may outlive its window, so a closed window reads as no active pane. A hidden one
    // still counts, unlike in ActiveWindow.
    return (w && w->Open()) ? p : nullptr;
}

void VBE::Set_ActiveCodePane(const std::shared_ptr<CodePane>& pane) {
    if (!pane) {
        active_pane_.reset();
        return;
    }
    // active_pane_ is not set here: SetFocus leads to Set_ActiveWindow, which takes the pane from
    // the window.
    pane->Window()->SetFocus();
}

vb::Obj<Window> VBE::ActiveWindow() const {
    auto w = active_window_.lock();
    return (w && w->Open() && w->Visible()) ? w : nullptr;
}

bool Is_Mdi_Child(const Window& w) { return w.Type() == vbext_wt_CodeWindow || w.Type() == vbext_wt_Designer; }

void VBE::Set_ActiveWindow(const std::shared_ptr<Window>& w) {
    active_window_ = w;
    if (!w) return;
    // Only a code window changes the active pane, so moving to a designer or tool window keeps the
    // last one.
    if (w->Type() == vbext_wt_CodeWindow) active_pane_ = w->Pane();
    if (!Is_Mdi_Child(*w)) return;
    // Code and designer windows share one frame: while one is maximised, the one activated next is
    // shown maximised in its place.
    for (const auto& o : *windows_) {
        // If A is maximised and B is activated, A goes back to normal and B becomes maximised. If
        // none is maximised, no state changes.
        if (o == w || !Is_Mdi_Child(*o) || o->state_ != vbext_ws_Maximize) continue;
        o->state_ = vbext_ws_Normal;
        w->state_ = vbext_ws_Maximize;
    }
}

vb::Obj<VBComponent> VBE::SelectedVBComponent() const {
    auto w = ActiveWindow();
    if (w && w->Type() == vbext_wt_Designer) return w->Component();
    // With a tool window in front, the component of the last active code pane stays selected.
    auto p = active_pane_.lock();
    auto cm = p ? p->CodeModule() : nullptr;
    return cm ? cm->Parent() : nullptr;
}

std::shared_ptr<Window> VBE::Tool_Window(vbext_WindowType type) {
    for (const auto& w : tool_windows_)
        if (w->Type() == type) return w;
    // Reached for a type that is not a tool window, such as a code window.
    vb::Raise(vb::vbErrInvalidCall);
}

// Lists the window and its pane but does not activate them; that takes SetFocus.
std::shared_ptr<Window> VBE::Open_Code_Window(const std::shared_ptr<CodePane>& pane) {
    auto w = std::make_shared<Window>(weak_from_this(), vbext_wt_CodeWindow);
    w->Set_Pane(pane);
    w->visible_ = true;
    w->Set_HWnd(Make_Window(w, L"VbaWindow"));
    windows_->Add(w);
    panes_->Add(pane);
    return w;
}

std::shared_ptr<Window> VBE::Open_Designer_Window(const std::shared_ptr<VBComponent>& component) {
    auto w = std::make_shared<Window>(weak_from_this(), vbext_wt_Designer);
    w->Set_Component(component);
    w->visible_ = true;
    w->Set_HWnd(Make_Window(w, L"DesignerWindow"));
    windows_->Add(w);
    return w;
}

void VBE::Close_Window(Window& w) {
    if (!w.Open()) return;
    // Asked before the window is hidden and marked closed, since ActiveWindow() would then return
    // null.
    bool was_active = ActiveWindow().get() == &w;
    bool was_maximised = w.state_ == vbext_ws_Maximize;
    auto pane = w.Pane();
    w.visible_ = false;
    w.Set_Open(false);
    Destroy_Desktop_Window(w.HWnd());
    w.Set_HWnd(0);
    // The list may hold the last reference to the window, so what is needed later was read above
    // and w is not used after this.
    windows_->Remove(&w);
    if (pane) {
        panes_->Remove(pane.get());
        if (active_pane_.lock() == pane) active_pane_.reset();
    }
    // A close changes the frame's caption, the tool windows' (the selected component) and the state of
    // the code or designer window activated next and of one that gives it the frame; the captions of
    // the other code and designer windows name only the document and themselves. Bringing only those
    // up to date keeps closing every window linear in their number.
    std::vector<Window*> changed;
    if (was_active) {
        // The editor activates the next code or designer window.
        active_window_.reset();
        // Walks from the end of the list, so the last visible code or designer window is chosen.
        for (auto it = windows_->end(); it != windows_->begin();) {
            --it;
            if ((*it)->Visible() && Is_Mdi_Child(**it)) {
                // Collected before Set_ActiveWindow, which sets these windows back to normal,
                // after which they could no longer be told apart.
                for (const auto& o : *windows_)
                    if (Is_Mdi_Child(*o) && o->state_ == vbext_ws_Maximize) changed.push_back(o.get());
                Set_ActiveWindow(*it);
                // The closed window has already left the list, so Set_ActiveWindow cannot see that
                // it was maximised; the state is handed on here.
                if (was_maximised) (*it)->state_ = vbext_ws_Maximize;
                changed.push_back(it->get());
                break;
            }
        }
    }
    const std::wstring doc = Document_Name();
    main_window_->Sync(doc);
    for (const auto& o : *windows_)
        if (!Is_Mdi_Child(*o)) o->Sync(doc);
    for (Window* o : changed) o->Sync(doc);
}

std::wstring VBE::Document_Name() const {
    auto p = ActiveVBProject();
    if (!p) return {};
    std::wstring f = vbe::sim::Stored_FileName(*p);  // the captions leave the Err object alone
    // A stored path ending in \Book1.xlsm gives "Book1.xlsm"; a project never saved goes by its
    // own name.
    if (f.empty()) return p->Name();
    return vb::Fso::GetFileName(f);
}

void VBE::Run_Command(const std::wstring& code) {
    // Logged before it runs, so a command that fails is in the log too.
    command_log_.push_back(code);
    Builtin_Command(code);
}

void VBE::Retire_Addin(std::unique_ptr<IDTExtensibility2> object) {
    // During a guarded call the object may be the one whose method is running, so it is parked
    // until the outermost call has ended.
    if (addin_depth_ > 0)
        retired_.push_back(std::move(object));
    else
        object.reset();
}

void VBE::Guard_Addin_Call(const std::wstring& what, const std::function<void()>& call) {
    struct Depth {
        VBE& v;
        explicit Depth(VBE& v) : v(v) { ++v.addin_depth_; }
        ~Depth() {
            // Nested calls count up and down, as in 1, 2, 1, 0, and only the last frees the parked
            // objects. They are moved out first, so retired_ is already empty when their
            // destructors run.
            if (--v.addin_depth_ == 0) auto gone = std::move(v.retired_);
        }
    } depth(*this);
    // What the call throws ends as a line in messages_, so one failing add-in does not stop its
    // caller. The depth guard stands outside the try, so parked objects outlive the handlers.
    try {
        call();
    } catch (const vb::Vb_Error& e) {
        messages_.push_back(what + L": error " + std::to_wstring(e.Number) + L" " + e.Description);
    } catch (const std::exception& e) {
        std::string s = e.what();
        messages_.push_back(what + L": " + std::wstring(s.begin(), s.end()));
    } catch (...) {
        messages_.push_back(what + L": unknown failure");
    }
}

void VBE::Shutdown() {
    if (shut_down_) return;
    // Set before the add-ins are called, so a second call made by one of them returns at once.
    shut_down_ = true;
    // A copy, so that the walk does not depend on the collection staying unchanged while add-ins
    // run.
    auto list = std::vector<std::shared_ptr<AddIn>>(addins_->begin(), addins_->end());
    for (auto& a : list)
        if (a->Connect()) a->Begin_Shutdown();
    // Every connected add-in hears of the shutdown before the first is disconnected. Connect() is
    // asked again because one may have been disconnected during the first pass.
    for (auto& a : list)
        if (a->Connect()) a->Disconnect(ext_dm_HostShutdown);
}

}  // namespace vbe
