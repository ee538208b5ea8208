/*
 * Turns the arguments of a call by name into the types a callee takes, and keeps the table that
 * maps a name to the procedure to run. An argument holding the caller's own variable of the right
 * type is handed over directly; anything else passes through its value into storage inside the
 * argument. Every lookup and insertion in the table folds the name first, so both must use the
 * same folding.
 */
#include "platform/forms/Object.h"

#include <cwctype>

namespace forms {

Object* Arg::Obj() const {
    if (auto p = std::get_if<Object*>(&v_)) return *p;
    return nullptr;
}

vb::Variant Arg::Value() const {
    struct V {
        vb::Variant operator()(Missing_T) const { return {}; }
        vb::Variant operator()(const vb::Variant& v) const { return v; }
        vb::Variant operator()(int* p) const { return vb::Variant(*p); }
        vb::Variant operator()(float* p) const { return vb::Variant(static_cast<double>(*p)); }
        vb::Variant operator()(bool* p) const { return vb::Variant(*p); }
        vb::Variant operator()(std::wstring* p) const { return vb::Variant(*p); }
        // An object is not reduced to a value here, so passing one where a number or text is
        // wanted raises a type mismatch.
        vb::Variant operator()(Object*) const { vb::Raise(vb::vbErrTypeMismatch); }
    };
    return std::visit(V{}, v_);
}

int& Arg::Int_Ref() {
    // Only an exact type match reaches the caller's variable: a float reference given to an int
    // parameter is converted into tmp_i_, and what the callee writes there never gets back.
    if (auto p = std::get_if<int*>(&v_)) return **p;
    vb::Variant v = Value();
    tmp_i_ = v.Is_Empty() ? 0 : static_cast<int>(v.Lng());
    return tmp_i_;
}

float& Arg::Float_Ref() {
    if (auto p = std::get_if<float*>(&v_)) return **p;
    vb::Variant v = Value();
    tmp_f_ = v.Is_Empty() ? 0.f : static_cast<float>(v.Dbl());
    return tmp_f_;
}

bool& Arg::Bool_Ref() {
    if (auto p = std::get_if<bool*>(&v_)) return **p;
    vb::Variant v = Value();
    // Tested as a double so that a fraction such as 0.5 counts as true instead of being rounded
    // first.
    tmp_b_ = !v.Is_Empty() && v.Dbl() != 0;
    return tmp_b_;
}

std::wstring& Arg::Str_Ref() {
    if (auto p = std::get_if<std::wstring*>(&v_)) return **p;
    tmp_s_ = Value().Str();
    return tmp_s_;
}

std::wstring Lower_Name(std::wstring_view name) {
    std::wstring s(name);
    for (auto& c : s)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c + 32);
    return s;
}

bool Same_Name(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    // Only ASCII capitals fold, and each to its small letter: A-Z and a-z differ in the bit 0x20.
    for (size_t i = 0; i < a.size(); ++i) {
        const wchar_t x = a[i], y = b[i];
        if (x == y) continue;
        // The range test matters: '[' and '{' are also 32 apart, yet stay different.
        const wchar_t lx = x >= L'A' && x <= L'Z' ? static_cast<wchar_t>(x + 32) : x;
        const wchar_t ly = y >= L'A' && y <= L'Z' ? static_cast<wchar_t>(y + 32) : y;
        if (lx != ly) return false;
    }
    return true;
}

void Method_Table::Put(std::wstring_view name, Entry e) {
    auto [it, added] = methods_.try_emplace(Lower_Name(name));
    // Must run before the assignment below, which overwrites the old entry's is_handler. Two
    // ordinary methods of one name are not recorded; the later simply replaces the earlier.
    if (!added && (it->second.is_handler || e.is_handler)) twice_.emplace_back(name);
    it->second = std::move(e);
}

void Method_Table::Add(std::wstring_view name, Method m, bool is_public) { Put(name, Entry{std::move(m), is_public}); }

void Method_Table::Add_Handler(std::wstring_view name, Method m, Signature sig) {
    Put(name, Entry{std::move(m), false, true, std::move(sig), std::wstring(name)});
}

void Method_Table::Add_Property(std::wstring_view name, Method get, Method let, Method set) {
    Entry e{std::move(get), true};
    e.is_property = true;
    e.let = std::move(let);
    e.set = std::move(set);
    Put(name, std::move(e));
}

const Method* Method_Table::Find(std::wstring_view name, bool public_only) const {
    auto it = methods_.find(Lower_Name(name));
    if (it == methods_.end() || it->second.is_property || (public_only && !it->second.is_public)) return nullptr;
    return &it->second.fn;
}

const Method* Method_Table::Find_Call(std::wstring_view name, int call_type) const {
    if (call_type == VbMethod) return Find(name, true);
    auto it = methods_.find(Lower_Name(name));
    if (it == methods_.end() || !it->second.is_property) return nullptr;
    const Entry& e = it->second;
    const Method* m = call_type == VbGet ? &e.fn : call_type == VbLet ? &e.let : call_type == VbSet ? &e.set : nullptr;
    // An empty part gives nullptr, so a caller never invokes an empty function. Combined flags,
    // such as VbGet + VbLet = 6, match no part either.
    return m && *m ? m : nullptr;
}

bool Method_Table::Has_Public(std::wstring_view name) const {
    auto it = methods_.find(Lower_Name(name));
    return it != methods_.end() && it->second.is_public;
}

}  // namespace forms
