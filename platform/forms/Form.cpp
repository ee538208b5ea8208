/*
 * Implements a form's life from load to destruction, its collection of controls, modal and pop-up
 * handling, and the process-wide lists of loaded forms and instances. Show loads the form when
 * needed, fires the first Resize, makes it visible, activates it and, for a modal form, pumps
 * messages until it is hidden or unloaded. Loading creates the window before Design, checks the
 * handlers and only then fires Load. Unload asks the handlers and then calls Destroy, which parks
 * the controls in a graveyard. Handlers can unload the form they run on, so code after an event
 * checks loaded_ again before going on.
 */
#include "platform/forms/Form.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "platform/forms/Form_Driver.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/forms/Tree_View.h"
#include "platform/forms/Win_Link.h"
#include "platform/win32/Win_Timer.h"
#include "runtime/Vb_State.h"

namespace forms {

// ---- module state -------------------------------------------------------------------------------

extern int Evt_Depth;  // Control.cpp

// How each form class makes its instance: registered once by the classes, kept across resets.
std::map<std::wstring, Form_Factory, std::less<>> Frm_Factories;

// The forms go at exit before the platform's windows and the toolkit's tables do (kept across resets).
bool Frm_Exit_Hooked = false;

// The host that plays the user, asked when a modal form has no input left (kept across resets, like
// the factories: it is the host's wiring, not a form's state).
Modal_Answer Frm_Modal_Answer;
Popup_Answer Frm_Popup_Answer;

// State that a reset restores to its defaults. Whatever must survive a reset, such as the
// factories, stays outside this struct.
struct Forms_State {
    std::vector<Form*> loaded;  // load order
    Form* active = nullptr;
    // These are the owning pointers. `loaded` and `active` only refer to forms, and can refer to
    // one created outside this list, since Do_Load enters whichever form it runs on.
    std::vector<std::unique_ptr<Form>> instances;
    std::wstring pop_choice;
    int pop_index = -1;
    // While true, pop_choice and pop_index hold a choice waiting for the next PopupMenu; otherwise
    // their values are not read.
    bool pop_set = false;
    std::vector<Popup_Record> popups;
    std::vector<vb::Vb_Error> unhandled;
};
Forms_State Frm_State;
// The references bind to members of the one Frm_State object. A reset must therefore assign to
// that object in place, as Rst_Forms_State does, so that they stay valid.
std::vector<Form*>& Frm_Loaded = Frm_State.loaded;
Form*& Frm_Active = Frm_State.active;
std::vector<std::unique_ptr<Form>>& Frm_Instances = Frm_State.instances;
std::wstring& Frm_PopChoice = Frm_State.pop_choice;
int& Frm_PopIndex = Frm_State.pop_index;
bool& Frm_PopSet = Frm_State.pop_set;
std::vector<Popup_Record>& Frm_Popups = Frm_State.popups;
std::vector<vb::Vb_Error>& Frm_Unhandled = Frm_State.unhandled;

void Rst_Forms_State() {
    Evt_Depth = 0;
    // Destroy edits Frm_Loaded and Frm_Active, so it runs while the old state is still there. It
    // does not fire QueryUnload or Unload, so no handler can cancel a reset.
    for (auto& f : Frm_Instances) f->Destroy();
    // Members are assigned in declaration order: the loaded list and active pointer are already
    // empty when the old instances are freed and ~Form consults them.
    Frm_State = Forms_State{};
}
static vb::State_Reset Frm_Reset_Reg(L"forms", &Rst_Forms_State);

namespace {

// Makes f the active form, with Deactivate for the old one before Activate for the new one.
// Frm_Active changes before either event, so a nested call for the same form, for instance from
// WM_ACTIVATE, returns at the first test and the events are not doubled.
void Activate_Form(Form* f) {
    if (Frm_Active == f) return;
    Form* prev = Frm_Active;
    Frm_Active = f;
    if (prev && prev->Loaded()) prev->Raise_Event(L"Deactivate");
    if (f) {
        link::Activate(f->hWnd());
        // The Deactivate handler or the window call may have made another form active, in which
        // case f gets no Activate.
        if (Frm_Active == f) f->Raise_Event(L"Activate");
    }
}

std::unique_ptr<Control> Make_Control(Kind k, Form& f, std::wstring name, int index) {
    switch (k) {
        case Kind::Label: return std::make_unique<Label>(f, std::move(name), index);
        case Kind::CommandButton: return std::make_unique<CommandButton>(f, std::move(name), index);
        case Kind::TextBox: return std::make_unique<TextBox>(f, std::move(name), index);
        case Kind::CheckBox: return std::make_unique<CheckBox>(f, std::move(name), index);
        case Kind::OptionButton: return std::make_unique<OptionButton>(f, std::move(name), index);
        case Kind::Frame: return std::make_unique<Frame>(f, std::move(name), index);
        case Kind::PictureBox: return std::make_unique<PictureBox>(f, std::move(name), index);
        case Kind::Image: return std::make_unique<Image>(f, std::move(name), index);
        case Kind::Timer: return std::make_unique<Timer>(f, std::move(name), index);
        case Kind::Menu: return std::make_unique<Menu>(f, std::move(name), index);
        case Kind::ListBox: return std::make_unique<ListBox>(f, std::move(name), index);
        case Kind::ComboBox: return std::make_unique<ComboBox>(f, std::move(name), index);
        case Kind::ListView: return std::make_unique<ListView>(f, std::move(name), index);
        case Kind::TreeView: return std::make_unique<TreeView>(f, std::move(name), index);
        case Kind::Toolbar: return std::make_unique<Toolbar>(f, std::move(name), index);
        case Kind::StatusBar: return std::make_unique<StatusBar>(f, std::move(name), index);
        case Kind::ImageList: return std::make_unique<ImageList>(f, std::move(name), index);
        case Kind::Slider: return std::make_unique<Slider>(f, std::move(name), index);
        case Kind::UpDown: return std::make_unique<UpDown>(f, std::move(name), index);
        case Kind::FlatScrollBar: return std::make_unique<FlatScrollBar>(f, std::move(name), index);
        case Kind::RichTextBox: return std::make_unique<RichTextBox>(f, std::move(name), index);
        case Kind::MultiPage: case Kind::TabStrip: return std::make_unique<TabStrip>(f, k, std::move(name), index);
        case Kind::Shape: case Kind::Line: return std::make_unique<Shape>(f, k, std::move(name), index);
        // A form cannot be a control of another form; this kind leaves the switch and raises the
        // error below.
        case Kind::Form: break;
    }
    vb::Raise(vb::vbErrInvalidCall);
}


}  // namespace

// ---- Form --------------------------------------------------------------------------------------

Form::Form(std::wstring name) : Control(*this, Kind::Form, std::move(name), -1) {
    // The base version sets only the flag. Form's own Visible(false) goes through Hide, which
    // would load the form in the middle of its construction.
    Control::Visible(false);
    Control::Move(0, 0, 4800, 3600);
    BorderStyle(2);
}

Form::~Form() {
    // Windows go first, while all the controls still exist; by_name_ holds plain pointers into
    // controls_ and is emptied with it.
    for (auto& c : controls_) c->Destroy_Window();
    controls_.clear();
    by_name_.clear();
    graveyard_.clear();
    if (Frm_Active == this) Frm_Active = nullptr;
    Frm_Loaded.erase(std::remove(Frm_Loaded.begin(), Frm_Loaded.end(), this), Frm_Loaded.end());
}

void Form::Fire(std::wstring_view event, Args args) { Raise_Event(event, std::move(args)); }

void Form::Caption(std::wstring v) {
    caption_ = std::move(v);
    Sync_Text();
}

// Width of one border in pixels. Sizable styles add the padded border: with metrics of 4 and 4
// pixels the result is 8, and callers double it for both sides.
int Form::Frame_Px() const {
    switch (BorderStyle()) {
        case 0: return 0;
        case 2: case 5: return win32::GetSystemMetrics(win32::SM_CXSIZEFRAME) + win32::GetSystemMetrics(win32::SM_CXPADDEDBORDER);
        default: return win32::GetSystemMetrics(win32::SM_CXFIXEDFRAME);
    }
}

int Form::Title_Px() const {
    if (BorderStyle() == 0) return 0;
    // Styles 4 and 5 are the tool windows, which have the small caption.
    return win32::GetSystemMetrics(BorderStyle() >= 4 ? win32::SM_CYSMCAPTION : win32::SM_CYCAPTION);
}

int Form::Menu_Bar_Px() const {
    // One visible top-level menu is enough for the bar to take its fixed 20 pixels; submenu items
    // do not count.
    for (auto& c : controls_)
        if (auto* m = dynamic_cast<Menu*>(c.get()); m && !m->Parent_Menu() && m->Visible()) return 20;
    return 0;
}

float Form::Min_Height() const { return To_Twips(2 * Frame_Px() + Title_Px()); }

// With a width of 4800 twips, an 8 pixel border and 15 twips to the pixel, 16 pixels or 240 twips
// go off, leaving 4560. A form narrower than its borders gives 0, not a negative size.
float Form::ScaleWidth() const { return std::max(0.f, Width() - To_Twips(2 * Frame_Px())); }
float Form::ScaleHeight() const {
    return std::max(0.f, Height() - To_Twips(2 * Frame_Px() + Title_Px() + Menu_Bar_Px()));
}

void Form::Move(float left, float top, float width, float height) {
    const float old_w = Width(), old_h = Height();
    // Only a size that was passed is raised to the minimum; NaN stands for an omitted argument.
    // Borderless forms have no minimum. With an 8 pixel border the least width is 16 + 112 = 128
    // pixels, or 1920 twips at 15 to the pixel.
    if (!std::isnan(height) && BorderStyle() != 0) height = std::max(height, Min_Height());
    if (!std::isnan(width) && BorderStyle() != 0) width = std::max(width, To_Twips(2 * Frame_Px() + 112));
    syncing_ = true;  // the window follows; its size message brings nothing new
    Control::Move(left, top, width, height);
    syncing_ = false;
    Raise_Resize_If(old_w, old_h);
}

void Form::Raise_Resize_If(float old_w, float old_h) {
    // Before the first showing, size changes stay silent because Show fires the first Resize
    // itself. A move that keeps the size fires nothing.
    if (loaded_ && shown_once_ && (old_w != Width() || old_h != Height())) Fire(L"Resize");
}

void Form::Window_Rect_Changed(int size_kind) {
    if (!hWnd() || syncing_) return;
    win32::RECT rc;
    if (!win32::GetWindowRect(hWnd(), &rc)) return;
    const float old_w = Width(), old_h = Height();
    // WM_MOVE arrives here as size kind -1 and skips this block. SIZE_RESTORED matters only when
    // it ends a minimised or maximised state; an ordinary resize of a normal window goes on to the
    // rectangle below.
    if (size_kind == win32::SIZE_MINIMIZED || size_kind == win32::SIZE_MAXIMIZED ||
        (size_kind == win32::SIZE_RESTORED && window_state_ != vbNormal)) {
        int state = size_kind == win32::SIZE_MINIMIZED ? vbMinimized : size_kind == win32::SIZE_MAXIMIZED ? vbMaximized : vbNormal;
        if (state != window_state_) {
            window_state_ = state;
            if (loaded_ && shown_once_) Fire(L"Resize");
            // A change of state is reported by one Resize and leaves the stored rectangle alone.
            return;
        }
    }
    if (window_state_ != vbNormal) return;  // a minimised window keeps its normal geometry
    float l = Left(), t = Top(), w = Width(), h = Height();
    // Each side is compared in pixels and replaced only when it differs. A position such as 100
    // twips, which is no whole number of pixels at 15 twips each, thus keeps its exact value while
    // the window stands where it maps to.
    if (To_Px(l) != rc.left) l = To_Twips(static_cast<int>(rc.left));
    if (To_Px(t) != rc.top) t = To_Twips(static_cast<int>(rc.top));
    if (To_Px(w) != rc.right - rc.left) w = To_Twips(static_cast<int>(rc.right - rc.left));
    if (To_Px(h) != rc.bottom - rc.top) h = To_Twips(static_cast<int>(rc.bottom - rc.top));
    syncing_ = true;
    Control::Move(l, t, w, h);
    syncing_ = false;
    Raise_Resize_If(old_w, old_h);
}

void Form::Client_Changed() {
    if (loaded_ && shown_once_) Fire(L"Resize");
}

void Form::WindowState(int v) {
    if (v < vbNormal || v > vbMaximized) vb::Raise(vbErrBadPropValue, L"Invalid property value");
    if (v == window_state_) return;
    window_state_ = v;
    if (loaded_ && shown_once_) Fire(L"Resize");
}

// Assigning Visible has the full effect of Show or Hide, including loading the form. Code in this
// class that wants to change just the flag calls Control::Visible.
void Form::Visible(bool v) {
    if (v) {
        Show(vbModeless);
    } else {
        Hide();
    }
}

Control& Form::Controls(long index) const {
    if (index < 0 || index >= Controls_Count()) vb::Raise(vb::vbErrSubscript);
    return *controls_[static_cast<size_t>(index)];
}

const std::vector<Control*>* Form::Named(std::wstring_view name) const {
    // Names are folded by Lower_Name both here and in Insert, so the two must keep using the same
    // function. The returned list lasts until the last control of that name is unloaded or the
    // form is destroyed.
    auto it = by_name_.find(Lower_Name(name));
    return it == by_name_.end() ? nullptr : &it->second;
}

Control* Form::Find_Control(std::wstring_view name) const {
    const auto* named = Named(name);
    // front() needs a non-empty list: Insert creates an entry together with its first control, and
    // Unload_Element erases the entry with its last.
    return named ? named->front() : nullptr;
}

Control* Form::Find_Control(std::wstring_view name, int index) const {
    if (const auto* named = Named(name))
        for (Control* c : *named)
            if (c->In_Array() && c->Index() == index) return c;
    return nullptr;
}

Control& Form::Controls(std::wstring_view name) const {
    Control* c = Find_Control(name);
    if (!c) vb::Raise(vbErrCtlNotFound, L"Control '" + std::wstring(name) + L"' not found");
    if (c->In_Array()) vb::Raise(vbErrNotAnArray, L"'" + std::wstring(name) + L"' is a control array");
    return *c;
}

Control& Form::Controls(std::wstring_view name, int index) const {
    Control* c = Find_Control(name, index);
    if (!c) vb::Raise(340, L"Control array element '" + std::to_wstring(index) + L"' doesn't exist");
    return *c;
}

std::vector<Control*> Form::Array(std::wstring_view name) const {
    std::vector<Control*> out;
    if (const auto* named = Named(name))
        for (Control* c : *named)
            if (c->In_Array()) out.push_back(c);
    // by_name_ keeps creation order, so elements added as 3, 1, 2 come back as 1, 2, 3.
    // Load_Element relies on this to find the lowest element.
    std::sort(out.begin(), out.end(), [](Control* a, Control* b) { return a->Index() < b->Index(); });
    return out;
}

// Must run before an array element is inserted, because Insert tests only plain controls for
// duplicate names. It rejects indexes outside 0 to 32767, a name held by a plain control, and an
// index already in use.
void Form::Check_Element(std::wstring_view name, int index) const {
    if (index < 0 || index > 32767) vb::Raise(vbErrBadPropValue);
    if (const auto* named = Named(name))
        for (Control* c : *named) {
            if (!c->In_Array()) vb::Raise(727, L"There is already a control with the name '" + std::wstring(name) + L"'");
            if (c->Index() == index) vb::Raise(360, L"Object already loaded");
        }
}

void Form::Insert(std::unique_ptr<Control> c, float l, float t, float w, float h, Control* container) {
    if (!c->In_Array() && Find_Control(c->Name()))
        vb::Raise(727, L"There is already a control with the name '" + c->Name() + L"'");
    // A container must belong to this form, since the child keeps a plain pointer to it.
    if (container && &container->Parent() != this) vb::Raise(vb::vbErrInvalidCall);
    // Taken before the move below, after which c is empty; the object itself stays at the same
    // address.
    Control& ref = *c;
    ref.container_ = container;
    ref.z_rank_ = ++z_counter_;
    controls_.push_back(std::move(c));
    by_name_[Lower_Name(ref.Name())].push_back(&ref);
    // NaN keeps the size that the control's constructor gave it.
    ref.Control::Move(l, t, std::isnan(w) ? ref.Width() : w, std::isnan(h) ? ref.Height() : h);
    if (auto* sb = dynamic_cast<StatusBar*>(&ref)) sb->Layout();
    // Do_Load creates the form's window before it calls Design, so designer controls get their
    // windows here, one at a time, as do controls added later.
    if (hWnd()) {
        ref.Create_Window();
        ref.Created();
    }
}

Control& Form::Controls_Add(std::wstring_view prog_id, std::wstring name, Control* container) {
    static constexpr struct {
        const wchar_t* id;
        Kind kind;
    } kProgIds[] = {
        {L"vb.picturebox", Kind::PictureBox}, {L"vb.label", Kind::Label}, {L"vb.textbox", Kind::TextBox},
        {L"vb.commandbutton", Kind::CommandButton}, {L"vb.frame", Kind::Frame}, {L"vb.image", Kind::Image},
        {L"vb.listbox", Kind::ListBox}, {L"vb.combobox", Kind::ComboBox}, {L"vb.checkbox", Kind::CheckBox},
        {L"vb.optionbutton", Kind::OptionButton}, {L"vb.timer", Kind::Timer}, {L"vb.shape", Kind::Shape},
        {L"vb.line", Kind::Line}, {L"mscomctllib.listviewctrl", Kind::ListView},
        {L"mscomctllib.treectrl", Kind::TreeView}, {L"mscomctllib.sbarctrl", Kind::StatusBar},
        {L"mscomctllib.toolbar", Kind::Toolbar}, {L"mscomctllib.imagelistctrl", Kind::ImageList},
        {L"mscomctllib.slider", Kind::Slider}, {L"richtext.richtextctrl", Kind::RichTextBox},
        {L"mscomctl2.updown", Kind::UpDown}, {L"mscomctl2.flatscrollbar", Kind::FlatScrollBar},
    };
    // The table is in lower case and the id is folded to match: "VB.Label" becomes "vb.label" and
    // yields Kind::Label. New entries must be in lower case too.
    const std::wstring id = Lower_Name(prog_id);
    for (const auto& p : kProgIds)
        if (id == p.id) {
            auto c = Make_Control(p.kind, *this, std::move(name), -1);
            c->runtime_ = true;
            c->Control::Visible(false);  // controls added at run time start hidden
            Control& ref = *c;
            Insert(std::move(c), 0, 0, NAN, NAN, container);
            return ref;
        }
    vb::Raise(711, L"Invalid class string: " + std::wstring(prog_id));
}

Control& Form::Load_Element(std::wstring_view name, int index) {
    auto arr = Array(name);
    if (arr.empty()) vb::Raise(vbErrNotAnArray, L"'" + std::wstring(name) + L"' is not a control array");
    Check_Element(name, index);
    // The element with the lowest index is the model, whichever was created first. With elements 2
    // and 5, loading 7 copies from 2.
    Control& base = *arr.front();
    auto c = Make_Control(base.Kind_Of(), *this, base.Name(), index);
    // Marks the element as one that Unload_Element may remove; designer elements lack the flag and
    // raise 362 there.
    c->runtime_ = true;
    c->font_ = base.font_;
    c->back_color_ = base.back_color_;
    c->fore_color_ = base.fore_color_;
    c->tab_stop_ = base.tab_stop_;
    c->border_style_ = base.border_style_;
    c->appearance_ = base.appearance_;
    c->Take_Design(base);
    // A menu element joins the model's parent menu and takes over its caption and visibility,
    // unlike other controls, which start hidden.
    if (auto* m = dynamic_cast<Menu*>(c.get())) {
        auto& bm = static_cast<Menu&>(base);
        m->Parent_Menu(bm.Parent_Menu());
        m->Caption(bm.Caption());
        m->Control::Visible(bm.Visible());
    } else {
        c->Control::Visible(false);  // new elements start hidden, as there
    }
    Control& ref = *c;
    Insert(std::move(c), base.Left(), base.Top(), base.Width(), base.Height(), base.Container());
    return ref;
}

void Form::Unload_Element(std::wstring_view name, int index) {
    Control* c = Find_Control(name, index);
    if (!c) vb::Raise(340, L"Control array element '" + std::to_wstring(index) + L"' doesn't exist");
    if (!c->runtime_) vb::Raise(362, L"Can't unload controls created at design time");
    // WM_ACTIVATE reads this pointer to restore the focus, so it must not outlast the control's
    // place on the form.
    if (active_control_ == c) active_control_ = nullptr;
    auto it = std::find_if(controls_.begin(), controls_.end(), [&](auto& p) { return p.get() == c; });
    auto named = by_name_.find(Lower_Name(c->Name()));
    std::erase(named->second, c);
    if (named->second.empty()) by_name_.erase(named);
    c->Destroy_Window();
    // The window is gone, but the object is kept because its own event handler may be what is
    // unloading it. Ownership moves out first, and the erase then drops only the empty slot.
    graveyard_.push_back(std::move(*it));
    controls_.erase(it);
}

bool Form::Dispatch(std::wstring_view name, Args& args) {
    const Method* m = methods_.Find(name, false);
    if (!m) return false;
    (*m)(args);
    return true;
}

void Form::Do_Load() {
    if (loaded_) return;
    if (Evt_Depth == 0) graveyard_.clear();  // else an event may still run on one of them
    // Set before any window or designer code runs, so a nested Do_Load returns at once instead of
    // building the form twice.
    loaded_ = true;
    Frm_Loaded.push_back(this);
    Create_Window();
    Design();
    link::Restyle(*this);  // the window's frame follows the border style the designer gave
    try {
        // The check compares handlers with the controls, so it has to follow Design. When it
        // throws, Destroy removes the half-built form and the Load event is not fired.
        Check_Handlers();
    } catch (...) {
        Destroy();
        throw;
    }
    Fire(L"Load");
}

void Form::Destroy() {
    // A form that is not loaded can still own controls, and those are cleaned up too; with neither
    // there is nothing to undo.
    if (!loaded_ && controls_.empty()) return;
    // Changes the flag only; Hide could also activate the owner.
    Control::Visible(false);
    if (Frm_Active == this) Frm_Active = nullptr;
    Frm_Loaded.erase(std::remove(Frm_Loaded.begin(), Frm_Loaded.end(), this), Frm_Loaded.end());
    // The controls' windows go now; the objects stay until the next load, because the event that
    // unloaded the form may still be running on one of them.
    for (auto& c : controls_) {
        c->Destroy_Window();
        graveyard_.push_back(std::move(c));
    }
    controls_.clear();
    by_name_.clear();
    Destroy_Window();
    loaded_ = false;
    // The next Show fires the first Resize again. The caption and the showings_ count are not
    // reset here and carry over to the next load.
    shown_once_ = false;
    modal_ = false;
    active_control_ = nullptr;
    owner_ = nullptr;
    window_state_ = vbNormal;
}

void Form::Show(int modal, Form* owner) {
    if (modal != vbModeless && modal != vbModal) vb::Raise(vb::vbErrInvalidCall);
    if (!loaded_) Do_Load();
    if (!loaded_) return;  // the Load event unloaded it
    // Tested after loading, because the Load handler may itself have shown the form.
    if (modal == vbModal && Control::Visible()) vb::Raise(vbErrCantShowModal, L"Form already displayed; can't show modally");
    if (owner && owner != this) {
        owner_ = owner;
        link::Set_Owner(hWnd(), owner->hWnd());
    }
    if (!shown_once_) {
        // Set before the event, so that a Show or a size change inside the Resize handler finds
        // the first showing already under way and does not start it again.
        shown_once_ = true;
        Fire(L"Resize");  // the first showing sizes the form before it activates
        if (!loaded_) return;
    }
    // Counts only the step from hidden to visible; showing a form that is already visible
    // activates it without a new count.
    if (!Control::Visible()) ++showings_;
    Control::Visible(true);
    if (!loaded_) return;
    Activate_Form(this);
    if (modal == vbModal) Modal_Loop();
}

void Form::Modal_Loop() {
    modal_ = true;
    // Every other form is disabled while the modal form is up.
    std::vector<Form*> disabled;
    // Only forms that are enabled now are listed. If modal A has disabled B and then shows modal
    // C, C's loop lists A alone, so closing C enables A and leaves B disabled until A's loop ends.
    for (Form* f : Frm_Loaded)
        if (f != this && f->Enabled()) {
            f->Enabled(false);
            disabled.push_back(f);
        }
    auto restore = [&] {
        // A form may have been unloaded or freed meanwhile, so its pointer is looked up among the
        // loaded forms before it is used.
        for (Form* f : disabled)
            if (std::find(Frm_Loaded.begin(), Frm_Loaded.end(), f) != Frm_Loaded.end()) f->Enabled(true);
        if (loaded_) modal_ = false;
    };
    // Nobody answers a modal form in a simulated session: with no input left it is an error at once,
    // and while only timers keep ticking it is one after ten minutes of the simulated clock.
    const win32::DWORD since = win32::GetTickCount();
    constexpr win32::DWORD k_patience = 10 * 60 * 1000;
    try {
        while (loaded_ && Control::Visible()) {
            // Pending messages go first, then the host's answer, and only then does the loop wait.
            // Each success returns to the loop test, which notices a form that was hidden or
            // unloaded.
            if (link::Pump_One()) continue;
            if (Frm_Modal_Answer && Frm_Modal_Answer(*this)) continue;
            // The subtraction is unsigned and survives a wrap of the tick count: from 0xFFFFFFF0
            // to 0x10 gives 32 milliseconds.
            if (link::Wait_One() && win32::GetTickCount() - since < k_patience) continue;
            // Given up: the form is closed as its code would close it (hidden when it refuses), so
            // that no modal form stays shown over what comes after the error.
            try {
                Unload(*this, vbFormCode);
            } catch (...) {  // ignored: the error below is the one to tell
            }
            // A handler that cancelled or threw has left the form shown, and hiding it here does
            // not ask the handlers.
            if (loaded_ && Control::Visible()) Hide();
            vb::Raise(vb::vbErrInternal, L"The modal form " + Name() + L" waits for input that never comes");
        }
    } catch (...) {
        // Errors leaving the loop, from a handler or from the raise above, must also give the
        // other forms back their enabled state.
        restore();
        throw;
    }
    restore();
}

void Form::Hide() {
    if (!loaded_) Do_Load();  // Hide loads an unloaded form, as the original does
    Control::Visible(false);
    // Only the active form hands activation to its owner; hiding one in the background leaves the
    // active form as it is.
    if (Frm_Active == this) {
        Frm_Active = nullptr;
        if (owner_ && owner_->Loaded() && owner_->Control::Visible()) Activate_Form(owner_);
    }
}

void Form::Refresh() {
    for (auto& c : controls_) c->Refresh();
}

void Form::Close_By_User() { Unload(*this, vbFormControlMenu); }

void Form::Set_Active_Control(Control* c) { active_control_ = c; }

namespace {
// A caption without its accelerator: "コピー(&C)" -> "コピー", "&Save" -> "Save".
std::wstring Plain_Caption(std::wstring_view c) {
    std::wstring s(c);
    const size_t p = s.rfind(L"(&");
    // Removes the bracketed part only when exactly one character stands between "(&" and ")".
    // "Open(&File)" therefore loses just the ampersand and becomes "Open(File)".
    if (p != std::wstring::npos && p + 3 < s.size() && s[p + 3] == L')') s.erase(p, 4);
    std::erase(s, L'&');
    return s;
}
}  // namespace

// Searches depth first, testing an item before its submenu. A hidden item is skipped with
// everything below it. With a negative index, a name matches whichever array element comes first.
Menu* Find_Menu_Item(Menu& menu, std::wstring_view what, int index) {
    for (Menu* m : menu.Items()) {
        if (!m->Visible() || m->Is_Separator()) continue;
        bool name_hit = Same_Name(m->Name(), what) && (index < 0 || (m->In_Array() && m->Index() == index));
        std::wstring cap = m->Caption();
        cap.erase(std::remove(cap.begin(), cap.end(), L'&'), cap.end());
        // Captions match whatever the index is, except for the last form. "コピー(&C)" is found as
        // written or as "コピー(C)", and as plain "コピー" only with a negative index.
        if (name_hit || m->Caption() == what || cap == what || (index < 0 && Plain_Caption(m->Caption()) == what)) return m;
        if (Menu* sub = Find_Menu_Item(*m, what, index)) return sub;
    }
    return nullptr;
}

void Form::PopupMenu(Menu& menu, int, float, float, Menu*) {
    if (&menu.Parent() != this) vb::Raise(vb::vbErrInvalidCall);
    if (!loaded_) Do_Load();
    // Fired before the items are recorded or searched, so changes its handler makes to the menu,
    // such as hiding items, count for this showing.
    menu.Raise_Event(L"Click");  // the menu opens
    Popup_Record rec{Name(), menu.Name(), {}};
    for (Menu* m : menu.Items())
        if (m->Visible()) rec.Items.push_back(m->Caption());
    Frm_Popups.push_back(std::move(rec));
    Menu* hit = nullptr;
    if (Frm_PopSet) {
        // Cleared before the item's Click runs, so one choice serves one menu and a pop-up opened
        // from that Click does not use it again. A choice that matches nothing still uses up the
        // turn, and the host is not asked.
        Frm_PopSet = false;
        hit = Find_Menu_Item(menu, Frm_PopChoice, Frm_PopIndex);
    } else if (Frm_Popup_Answer) {
        hit = Frm_Popup_Answer(*this, menu);
    }
    if (hit && hit->Visible() && hit->Enabled()) hit->Raise_Event(L"Click");
}

bool Form::On_Message(unsigned msg, uintptr_t wp, intptr_t, intptr_t& result) {
    switch (msg) {
        case link::WM_CLOSE:
            Close_By_User();
            result = 0;
            return true;
        case link::WM_ACTIVATE:
            // A low word of zero means that the window is losing activation, which needs no action
            // here.
            if ((wp & 0xFFFF) != 0 && loaded_ && Control::Visible()) {
                // A form taking the focus hands it back to the control that last had it.
                Control* c = active_control_;
                if (c && c->hWnd() && c->Shown() && c->Enabled()) link::Focus(c->hWnd());
                Activate_Form(this);
            }
            result = 0;
            return true;
        case link::WM_SIZE:
        case link::WM_MOVE:
            // Someone moved or sized the window through the platform: take its rectangle.
            Window_Rect_Changed(msg == link::WM_SIZE ? static_cast<int>(wp) : -1);
            return false;
        case link::WM_TIMER:
            for (auto& c : controls_)
                if (reinterpret_cast<uintptr_t>(c.get()) == wp) {
                    if (auto* t = dynamic_cast<Timer*>(c.get())) t->Tick();
                    // Tick may run a handler that adds or unloads controls, which would invalidate
                    // this iteration, so the loop must not continue after it.
                    break;
                }
            result = 0;
            return true;
        default: return false;
    }
}

// ---- runtime globals -----------------------------------------------------------------------------

void Register_Form(std::wstring_view name, Form_Factory make) { Frm_Factories[std::wstring(name)] = std::move(make); }
void Unregister_Form(std::wstring_view name) {
    if (auto it = Frm_Factories.find(name); it != Frm_Factories.end()) Frm_Factories.erase(it);
}

Form* Find_Instance(std::wstring_view name) {
    for (auto& f : Frm_Instances)
        if (f->Name() == name) return f.get();
    return nullptr;
}

Form& Instance(std::wstring_view name) {
    if (Form* f = Find_Instance(name)) return *f;
    if (!Frm_Exit_Hooked) {
        Frm_Exit_Hooked = true;  // once per process: not part of the state a reset restores
        std::atexit([] { Frm_Instances.clear(); });
    }
    auto it = Frm_Factories.find(name);
    if (it == Frm_Factories.end()) vb::Raise(424, L"Object required: " + std::wstring(name));
    // The list holds pointers, so the returned reference survives growth of the list; it ends with
    // Release_Instance or a reset. The new form is not loaded yet.
    Frm_Instances.push_back(it->second());
    return *Frm_Instances.back();
}

void Release_Instance(std::wstring_view name) {
    auto it = std::find_if(Frm_Instances.begin(), Frm_Instances.end(), [&](auto& f) { return f->Name() == name; });
    if (it == Frm_Instances.end()) return;
    // Goes straight to Destroy: QueryUnload and Unload are not fired, and no handler can keep the
    // form.
    if ((*it)->Loaded()) (*it)->Destroy();
    Frm_Instances.erase(it);
}

void Load(Form& f) { f.Do_Load(); }

void Unload(Form& f) { Unload(f, vbFormCode); }

void Unload(Form& f, int unload_mode) {
    // A handler that unloads its own form while it is being asked lands here and does nothing, so
    // the events do not nest.
    if (!f.Loaded() || f.in_unload_) return;
    f.in_unload_ = true;
    try {
        int cancel = 0;
        // Handlers write to cancel through the reference. A non-zero value from QueryUnload skips
        // the Unload event, and one from either event leaves the form loaded.
        f.Fire(L"QueryUnload", {Arg::Ref(cancel), Arg(unload_mode)});
        if (cancel == 0) f.Fire(L"Unload", {Arg::Ref(cancel)});
        f.in_unload_ = false;
        if (cancel == 0) f.Destroy();
    } catch (...) {
        // Without this, one failing handler would make each later Unload of the form return at the
        // guard above.
        f.in_unload_ = false;
        throw;
    }
}

// Returns a copy, so a caller can unload forms while walking it; entries may then refer to forms
// that are no longer loaded.
std::vector<Form*> Forms() { return Frm_Loaded; }

void Set_Modal_Answer(Modal_Answer answer) { Frm_Modal_Answer = std::move(answer); }
long Forms_Count() { return static_cast<long>(Frm_Loaded.size()); }
Form* Active_Form() { return Frm_Active; }

long DoEvents() {
    // Runs until nothing is pending. Unlike the modal loop it does not call Wait_One.
    while (link::Pump_One()) {
    }
    return Forms_Count();
}

vb::Variant CallByName(Object& obj, std::wstring_view name, int call_type, Args args) {
    // An object that is not a form has no method table to search and ends in the same error as an
    // unknown name.
    auto* f = dynamic_cast<Form*>(&obj);
    const Method* m = f ? f->Methods().Find_Call(name, call_type) : nullptr;
    if (!m) vb::Raise(vb::vbErrNoMember, L"Object doesn't support this property or method");
    return (*m)(args);
}

Control* Control_From_hWnd(long hwnd) { return link::Control_Of(hwnd); }
Control* Part_Owner_From_hWnd(long hwnd) { return link::Part_Owner(hwnd); }

std::wstring TypeName(const Object& obj) {
    if (auto* f = dynamic_cast<const Form*>(&obj)) return f->Name();
    return obj.Type_Name();
}

// Stores the choice for the next PopupMenu call; a second call before that replaces the first.
void Choose_Popup_Item(std::wstring_view item, int index) {
    Frm_PopChoice = std::wstring(item);
    Frm_PopIndex = index;
    Frm_PopSet = true;
}

const std::vector<Popup_Record>& Popups_Shown() { return Frm_Popups; }
void Set_Popup_Answer(Popup_Answer answer) { Frm_Popup_Answer = std::move(answer); }
const std::vector<vb::Vb_Error>& Unhandled_Errors() { return Frm_Unhandled; }
void Clear_Unhandled_Errors() { Frm_Unhandled.clear(); }

void Note_Unhandled(vb::Vb_Error e) { Frm_Unhandled.push_back(std::move(e)); }

}  // namespace forms
