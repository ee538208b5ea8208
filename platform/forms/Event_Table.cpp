// The events each kind of control raises, with their parameters, and the check of a form's
// handlers against them when the form loads.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/forms/Form.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Tree_View.h"

namespace forms {
namespace {

const Param_Spec k_num{Param_Spec::Number, false, nullptr};
const Param_Spec k_num_ref{Param_Spec::Number, true, &typeid(int)};  // ByRef As Integer
const Param_Spec k_float{Param_Spec::Number, false, nullptr};
Param_Spec Obj(const std::type_info& t) { return {Param_Spec::Obj, false, &t}; }

// Events without parameters.
constexpr std::wstring_view k_plain[] = {L"click", L"dblclick", L"gotfocus", L"lostfocus", L"change",
                                         L"scroll", L"timer", L"dropdown", L"selchange", L"upclick",
                                         L"downclick", L"load", L"activate", L"deactivate",
                                         L"resize", L"initialize", L"terminate"};
// The events of the keyboard, the mouse and the focus.
constexpr std::wstring_view k_input[] = {L"click", L"dblclick", L"gotfocus", L"lostfocus", L"keydown",
                                         L"keypress", L"keyup", L"mousedown", L"mousemove", L"mouseup"};

// The parameters of an event by its name; false for a name that is no event of the toolkit.
bool Event_Params(std::wstring_view ev, Signature& out) {
    if (ev == L"keypress") out = {k_num_ref};
    else if (ev == L"keydown" || ev == L"keyup") out = {k_num_ref, k_num};
    else if (ev == L"mousedown" || ev == L"mousemove" || ev == L"mouseup") out = {k_num, k_num, k_float, k_float};
    else if (ev == L"queryunload") out = {k_num_ref, k_num};
    else if (ev == L"unload") out = {k_num_ref};
    else if (ev == L"itemclick" || ev == L"itemcheck") out = {Obj(typeid(ListItem))};
    else if (ev == L"columnclick") out = {Obj(typeid(ColumnHeader))};
    else if (ev == L"nodeclick" || ev == L"expand" || ev == L"collapse") out = {Obj(typeid(Node))};
    else if (ev == L"buttonclick") out = {Obj(typeid(Button))};
    else if (ev == L"panelclick") out = {Obj(typeid(Panel))};
    else {
        if (std::find(std::begin(k_plain), std::end(k_plain), ev) == std::end(k_plain)) return false;
        out.clear();
    }
    return true;
}

bool In(std::wstring_view ev, std::initializer_list<std::wstring_view> names) {
    return std::find(names.begin(), names.end(), ev) != names.end();
}
template <size_t N>
bool In(std::wstring_view ev, const std::wstring_view (&names)[N]) {
    return std::find(std::begin(names), std::end(names), ev) != std::end(names);
}

// Whether a control of that kind raises the event (names in lower case).
bool Raises(Kind k, std::wstring_view ev) {
    switch (k) {
        case Kind::Form:
            return In(ev, k_input) || In(ev, {L"load", L"activate", L"deactivate", L"resize", L"queryunload",
                                              L"unload", L"initialize", L"terminate"});
        case Kind::Timer: return ev == L"timer";
        case Kind::Menu: return ev == L"click";
        case Kind::ImageList:
        case Kind::Shape:
        case Kind::Line: return false;
        case Kind::Label:
        case Kind::Image: return In(ev, {L"click", L"dblclick", L"mousedown", L"mousemove", L"mouseup"});
        case Kind::TextBox: return In(ev, k_input) || ev == L"change";
        case Kind::ComboBox: return In(ev, k_input) || In(ev, {L"change", L"dropdown", L"scroll"});
        case Kind::ListBox: return In(ev, k_input) || ev == L"scroll";
        case Kind::ListView: return In(ev, k_input) || In(ev, {L"itemclick", L"itemcheck", L"columnclick"});
        case Kind::TreeView: return In(ev, k_input) || In(ev, {L"nodeclick", L"expand", L"collapse"});
        case Kind::Toolbar: return In(ev, k_input) || ev == L"buttonclick";
        case Kind::StatusBar: return In(ev, k_input) || ev == L"panelclick";
        case Kind::UpDown: return In(ev, k_input) || In(ev, {L"change", L"upclick", L"downclick"});
        case Kind::FlatScrollBar:
        case Kind::Slider: return In(ev, k_input) || In(ev, {L"change", L"scroll"});
        case Kind::RichTextBox: return In(ev, k_input) || In(ev, {L"change", L"selchange"});
        default: return In(ev, k_input) || ev == L"change";
    }
}

bool Same(const Param_Spec& want, const Param_Spec& got) {
    if (want.by_ref) return got.by_ref && got.type && *got.type == *want.type;
    if (want.kind == Param_Spec::Obj) return got.kind == Param_Spec::Obj && *got.type == *want.type;
    return !got.by_ref && (got.kind == want.kind || got.kind == Param_Spec::Any);
}

[[noreturn]] void Refuse(const std::wstring& form, std::wstring_view handler, const std::wstring& why) {
    vb::Raise(vb::vbErrInvalidCall, L"Procedure declaration does not match description of event or procedure "
                                    L"having the same name: " + form + L"." + std::wstring(handler) + L" (" + why + L")");
}

}  // namespace

void Form::Check_Handlers() const {
    const std::wstring form = Name();
    // An event has one handler: a second procedure of its name is refused as the language refuses
    // two procedures of one name in a module.
    if (const auto& twice = methods_.Bound_Twice(); !twice.empty())
        vb::Raise(vb::vbErrInvalidCall, L"Ambiguous name detected: " + form + L"." + twice.front() +
                                            L" (a second procedure of the handler's name)");
    methods_.For_Each_Handler([&](const std::wstring& name, const Signature& sig) {
        const std::wstring lower = Lower_Name(name);
        const size_t cut = lower.rfind(L'_');
        if (cut == std::wstring::npos || cut == 0) Refuse(form, name, L"not <control>_<event>");
        const std::wstring ctl = lower.substr(0, cut), ev = lower.substr(cut + 1);
        const Control* c = nullptr;
        if (ctl == L"form") {
            c = this;
        } else {
            for (const auto& k : controls_)
                if (Same_Name(k->Name(), ctl)) {
                    c = k.get();
                    break;
                }
            if (!c) Refuse(form, name, L"no control " + name.substr(0, cut));
        }
        Signature want;
        if (!Event_Params(ev, want) || !Raises(c->Kind_Of(), ev))
            Refuse(form, name, std::wstring(Kind_Name(c->Kind_Of())) + L" has no event " + name.substr(cut + 1));
        if (c != this && c->In_Array()) want.insert(want.begin(), k_num);  // Index As Integer
        if (sig.size() != want.size())
            Refuse(form, name, std::to_wstring(want.size()) + L" parameters expected, " + std::to_wstring(sig.size()) + L" given");
        for (size_t i = 0; i < want.size(); ++i)
            if (!Same(want[i], sig[i])) Refuse(form, name, L"parameter " + std::to_wstring(i + 1) + L" differs");
    });
}

}  // namespace forms
