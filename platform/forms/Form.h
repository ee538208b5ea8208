// Forms and the runtime globals around them.
//
// A form of the add-in is a class deriving from Form. It names itself, creates the controls its
// designer would have placed in Design() (run at every load, before the Load event), and registers
// its procedures by name in its constructor:
//
//   class Frm_Start : public forms::Form {
//   public:
//       static constexpr const wchar_t* Form_Name = L"Frm_Start";
//       Frm_Start() : Form(Form_Name) {
//           On(L"Form_Load", &Frm_Start::Form_Load);            // event handlers: private
//           On(L"FBt_Start_Click", &Frm_Start::FBt_Start_Click);
//           Def(L"Get_Inform", &Frm_Start::Get_Inform);          // public: reachable by CallByName
//       }
//   private:
//       void Design() override {
//           FBt_Start = &Add<forms::CommandButton>(L"FBt_Start", 120, 120, 1200, 360);
//           FBt_Start->Caption(L"開始");
//       }
//       forms::CommandButton* FBt_Start = nullptr;
//       void Form_Load();
//       void FBt_Start_Click();
//       void Get_Inform();
//   };
//
// Events reach the handler named <control>_<event> ("Form_" for the form's own events); a member of
// a control array passes its index first (FBt_Diff_Click(int Index)). forms::Instance<Frm_Start>()
// is the form's single instance, created on first use; Load, Show, Hide and Unload work on it as
// the original runtime does.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/forms/Controls.h"

namespace forms {

enum { vbModeless = 0, vbModal = 1 };
enum { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };
enum { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3, vbFormOwner = 5 };
enum { vbPopupMenuLeftAlign = 0, vbPopupMenuRightButton = 2 };
enum { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

class Form : public Control {
public:
    explicit Form(std::wstring name);
    ~Form() override;

    // ---- state ----
    bool Loaded() const { return loaded_; }
    const std::wstring& Caption() const { return caption_; }
    void Caption(std::wstring v);
    int WindowState() const { return window_state_; }
    void WindowState(int v);
    bool KeyPreview() const { return key_preview_; }
    void KeyPreview(bool v) { key_preview_ = v; }
    Control* ActiveControl() const { return active_control_; }
    bool ControlBox() const { return control_box_; }
    void ControlBox(bool v) { control_box_ = v; }
    bool MinButton() const { return min_button_; }
    void MinButton(bool v) { min_button_ = v; }
    bool MaxButton() const { return max_button_; }
    void MaxButton(bool v) { max_button_ = v; }
    // Border styles: 0 none, 1 fixed single, 2 sizable, 3 fixed dialog, 4 fixed tool, 5 sizable tool.
    Form* Owner() const { return owner_; }
    bool Is_Modal() const { return modal_; }
    // How often this object has come on screen (a Show of a form that was not visible): a host that
    // answers forms tells one showing of a form from its next by it.
    unsigned long Showings() const { return showings_; }

    // Outer size in twips; the client size (ScaleWidth, ScaleHeight) leaves out the borders, the title
    // bar and a shown menu bar. Moving or sizing a loaded form raises Resize when the size changed,
    // also from inside a Resize handler.
    void Move(float left, float top = NAN, float width = NAN, float height = NAN) override;
    float ScaleWidth() const override;
    float ScaleHeight() const override;
    void Visible(bool v) override;
    using Control::Visible;
    int Frame_Px() const;
    int Title_Px() const;
    int Menu_Bar_Px() const;
    float Min_Height() const;  // a sizable form is never lower than its title bar and borders

    // ---- controls ----
    // The controls in creation order (Controls(0) is the first, as in the original collection).
    long Controls_Count() const { return static_cast<long>(controls_.size()); }
    Control& Controls(long index) const;
    // By name; raises 730 when missing and 343 ... by name alone for a control array (use the index).
    Control& Controls(std::wstring_view name) const;
    Control& Controls(std::wstring_view name, int index) const;
    Control* Find_Control(std::wstring_view name) const;
    Control* Find_Control(std::wstring_view name, int index) const;
    template <class C>
    C& Ctl(std::wstring_view name) const {
        auto* c = dynamic_cast<C*>(&Controls(name));
        if (!c) vb::Raise(vb::vbErrTypeMismatch);
        return *c;
    }
    template <class C>
    C& Ctl(std::wstring_view name, int index) const {
        auto* c = dynamic_cast<C*>(&Controls(name, index));
        if (!c) vb::Raise(vb::vbErrTypeMismatch);
        return *c;
    }
    // The elements of a control array, by index.
    std::vector<Control*> Array(std::wstring_view name) const;

    // Adds a control (designer controls in Design(), run-time controls with Controls.Add). A name in
    // use raises 727 ("There is already a control with the name").
    template <class C>
    C& Add(std::wstring name, float left = 0, float top = 0, float width = NAN, float height = NAN,
           Control* container = nullptr) {
        return Place(std::make_unique<C>(*this, std::move(name), -1), left, top, width, height, container);
    }
    // Adds an element of a control array.
    template <class C>
    C& Add_Element(std::wstring name, int index, float left = 0, float top = 0, float width = NAN,
                   float height = NAN, Control* container = nullptr) {
        Check_Element(name, index);
        return Place(std::make_unique<C>(*this, std::move(name), index), left, top, width, height, container);
    }
    // Controls.Add by the original's class name ("VB.PictureBox", "VB.Label", "VB.TextBox" ...).
    Control& Controls_Add(std::wstring_view prog_id, std::wstring name, Control* container = nullptr);
    // Load of a new control-array element: a copy of the array's lowest element (hidden, as there).
    Control& Load_Element(std::wstring_view name, int index);
    void Unload_Element(std::wstring_view name, int index);

    // ---- methods ----
    void Show(int modal = vbModeless, Form* owner = nullptr);
    void Hide();
    void Refresh() override;
    // Shows a pop-up menu at the pointer (or at x, y twips of the form) and waits until it closes;
    // the chosen item's Click runs before it returns.
    void PopupMenu(Menu& menu, int flags = 0, float x = NAN, float y = NAN, Menu* default_item = nullptr);
    // Closing from the title bar (the user): QueryUnload with vbFormControlMenu, then Unload.
    void Close_By_User();

    // ---- procedures by name ----
    // Public procedure, reachable by CallByName and by event dispatch.
    template <class C, class R, class... P>
    void Def(std::wstring_view name, R (C::*m)(P...)) {
        methods_.Add(name, Bind_Method(static_cast<C*>(this), m), true);
    }
    // Private procedure (an event handler): reached by events only. When the form loads, its name
    // must be <control>_<event> (Form_<event>) of a control of the form and an event of that control,
    // and its parameters the event's (a control array's Index first; ByRef parameters of the exact
    // type); otherwise the form does not load (error 5 naming the handler).
    template <class C, class R, class... P>
    void On(std::wstring_view name, R (C::*m)(P...)) {
        methods_.Add_Handler(name, Bind_Method(static_cast<C*>(this), m), Signature{Spec_Of<P>()...});
    }
    void Def_Fn(std::wstring_view name, Method m, bool is_public = true) { methods_.Add(name, std::move(m), is_public); }
    // Public property: CallByName reads it with VbGet, and assigns it with VbLet when it has a let.
    template <class C, class R>
    void Prop(std::wstring_view name, R (C::*get)()) {
        methods_.Add_Property(name, Bind_Method(static_cast<C*>(this), get));
    }
    template <class C, class R, class P>
    void Prop(std::wstring_view name, R (C::*get)(), void (C::*let)(P)) {
        methods_.Add_Property(name, Bind_Method(static_cast<C*>(this), get), Bind_Method(static_cast<C*>(this), let));
    }
    // Public variable of the form: a property whose get reads it and whose let assigns it.
    template <class T>
    void Var(std::wstring_view name, T& v) {
        methods_.Add_Property(
            name,
            [&v](Args& a) {
                if (!a.empty()) vb::Raise(vbErrWrongArgCount);
                return vb::Variant(v);
            },
            [&v](Args& a) {
                if (a.size() != 1) vb::Raise(vbErrWrongArgCount);
                v = detail::Arg_Get<T>(a[0]);
                return vb::Variant();
            });
    }
    void Def_Prop(std::wstring_view name, Method get, Method let = {}, Method set = {}) {
        methods_.Add_Property(name, std::move(get), std::move(let), std::move(set));
    }
    const Method_Table& Methods() const { return methods_; }
    // Event dispatch: runs the handler `name` when the form has one; returns whether it did.
    bool Dispatch(std::wstring_view name, Args& args);

    // ---- toolkit plumbing ----
    const wchar_t* Window_Class() const override { return L"VbFormWnd"; }
    std::wstring Window_Text() const override { return caption_; }
    bool On_Message(unsigned msg, uintptr_t wp, intptr_t lp, intptr_t& result) override;
    void Set_Active_Control(Control* c);
    void Client_Changed();  // the client area changed size without a move (menu bar shown or hidden)
    void Window_Rect_Changed(int size_kind);  // the platform moved or sized the window
    const std::vector<std::unique_ptr<Control>>& All_Controls() const { return controls_; }
    void Do_Load();  // Load: window, designer controls, Load event
    void Destroy();  // the window and every control go; the object stays

protected:
    // The designer's controls, created at every load before the Load event.
    virtual void Design() {}

private:
    friend void Unload(Form& f, int unload_mode);
    friend class Control;
    template <class C>
    C& Place(std::unique_ptr<C> c, float l, float t, float w, float h, Control* container) {
        C& ref = *c;
        Insert(std::move(c), l, t, w, h, container);
        return ref;
    }
    void Insert(std::unique_ptr<Control> c, float l, float t, float w, float h, Control* container);
    void Check_Element(std::wstring_view name, int index) const;
    void Raise_Resize_If(float old_w, float old_h);
    void Modal_Loop();
    void Fire(std::wstring_view event, Args args = {});
    void Check_Handlers() const;

    // The controls in the order they were added, and the same controls by name (Lower_Name) in that
    // order: a look-up by name does not read every control, so a form of many controls is built and
    // used in time that grows with their number, not with its square.
    std::vector<std::unique_ptr<Control>> controls_;
    std::unordered_map<std::wstring, std::vector<Control*>> by_name_;
    const std::vector<Control*>* Named(std::wstring_view name) const;
    std::vector<std::unique_ptr<Control>> graveyard_;  // unloaded controls, freed at the next load
    Method_Table methods_;
    bool loaded_ = false;
    bool shown_once_ = false;
    unsigned long showings_ = 0;
    bool modal_ = false;
    bool in_unload_ = false;
    std::wstring caption_;
    int window_state_ = vbNormal;
    bool key_preview_ = false;
    bool control_box_ = true;
    bool min_button_ = true;
    bool max_button_ = true;
    Control* active_control_ = nullptr;
    Form* owner_ = nullptr;
    long z_counter_ = 0;
    bool syncing_ = false;  // the toolkit itself moves the window
};

// ---- runtime globals ---------------------------------------------------------------------------------

using Form_Factory = std::function<std::unique_ptr<Form>()>;
// Registers how to create the single instance of a form (done once per form class).
void Register_Form(std::wstring_view name, Form_Factory make);
// Forgets a form's factory: a library that registered one removes it before it is unloaded.
void Unregister_Form(std::wstring_view name);
// The single instance of a form by name, created (not loaded) on first use; 0 = unknown name (raises 424).
Form& Instance(std::wstring_view name);
Form* Find_Instance(std::wstring_view name);
template <class F>
F& Instance() {
    if (Form* f = Find_Instance(F::Form_Name)) return static_cast<F&>(*f);
    Register_Form(F::Form_Name, [] { return std::make_unique<F>(); });
    return static_cast<F&>(Instance(F::Form_Name));
}
// Drops a form's instance (Set Frm = Nothing): unloads it first.
void Release_Instance(std::wstring_view name);

void Load(Form& f);
// QueryUnload (Cancel, vbFormCode) and Unload (Cancel) may cancel; otherwise the form's window and
// controls go and it leaves the Forms collection.
void Unload(Form& f);
void Unload(Form& f, int unload_mode);
// The loaded forms in load order; walk it backwards while unloading.
std::vector<Form*> Forms();
// A host that plays the user (quillet) answers a modal form that has no input left: the answer
// returns true when it acted on the form (the modal loop goes on), false to leave it waiting. Without
// one, such a form waits while timers tick and then fails.
using Modal_Answer = std::function<bool(Form&)>;
void Set_Modal_Answer(Modal_Answer answer);
long Forms_Count();
Form* Active_Form();
// Runs the pending messages (timers, input) and returns the number of loaded forms.
long DoEvents();

// The control (or form) whose window this is; nullptr for any other window.
Control* Control_From_hWnd(long hwnd);
// The control whose part window (a list view's header, a tool bar's inner window) this is, or nullptr.
Control* Part_Owner_From_hWnd(long hwnd);

// CallByName(object, name, call type, args): a public procedure of a form (VbMethod), or the get,
// let or set of a public property (VbGet, VbLet, VbSet; a let's or set's value is its last
// argument); anything else, a procedure called as a property or a property as a procedure, raises
// 438.
vb::Variant CallByName(Object& obj, std::wstring_view name, int call_type = VbMethod, Args args = {});
std::wstring TypeName(const Object& obj);

// A modal show pumps the platform's queue until the form hides or unloads: when nothing waits, the
// virtual clock moves on to the next timer, or the platform's idle handler (win32::sim) acts for
// the user; with neither, the form would wait for ever and the show raises 51.

// Pop-up menus: a test or the host chooses the item a pop-up menu returns (by name and index, or by
// caption); with no choice the menu closes without one. Menus shown are recorded.
struct Popup_Record {
    std::wstring Form_Name;
    std::wstring Menu_Name;
    std::vector<std::wstring> Items;  // captions of the visible items, "-" for separators
};
void Choose_Popup_Item(std::wstring_view item_name_or_caption, int index = -1);
const std::vector<Popup_Record>& Popups_Shown();

// Errors that reached a window procedure without a handler (they cannot cross it); tests read them.
const std::vector<vb::Vb_Error>& Unhandled_Errors();
void Clear_Unhandled_Errors();

}  // namespace forms
