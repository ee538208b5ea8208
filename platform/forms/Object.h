// Objects of the forms toolkit, the arguments of events and of calls by name, and the per-object table
// of methods that CallByName and event dispatch look up by name.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/Vb_Err.h"
#include "runtime/Vb_Variant.h"

namespace forms {

// Error numbers the toolkit raises besides the runtime's own.
enum : long {
    vbErrWrongArgCount = 450,
    vbErrArgNotOptional = 449,
    vbErrNotAnArray = 343,
    vbErrBadPropValue = 380,
    vbErrCtlNotFound = 730,
    vbErrResNotFound = 326,
    vbErrCantShowModal = 400,  // form already displayed; can't show modally
    vbErrIndexOutOfBounds = 35600,
    vbErrElementNotFound = 35601,
    vbErrKeyNotUnique = 35602,
};

// Anything a call by name or an event argument can carry as an object.
class Object {
public:
    virtual ~Object() = default;
    virtual std::wstring Type_Name() const = 0;
};

// One argument: a value, a reference to the caller's variable (ByRef Integer, Single, Boolean, String)
// or an object.
class Arg {
public:
    Arg() = default;  // a missing optional argument
    Arg(vb::Variant v) : v_(std::move(v)) {}
    Arg(int v) : v_(vb::Variant(v)) {}
    Arg(long v) : v_(vb::Variant(v)) {}
    Arg(double v) : v_(vb::Variant(v)) {}
    Arg(bool v) : v_(vb::Variant(v)) {}
    Arg(const wchar_t* v) : v_(vb::Variant(v)) {}
    Arg(std::wstring v) : v_(vb::Variant(std::move(v))) {}
    Arg(Object& o) : v_(&o) {}
    static Arg Ref(int& r) { return Arg(Tag{}, &r); }
    static Arg Ref(float& r) { return Arg(Tag{}, &r); }
    static Arg Ref(bool& r) { return Arg(Tag{}, &r); }
    static Arg Ref(std::wstring& r) { return Arg(Tag{}, &r); }
    static Arg Missing() { return Arg(Tag{}, Missing_T{}); }

    bool Is_Missing() const { return std::holds_alternative<Missing_T>(v_); }
    Object* Obj() const;
    vb::Variant Value() const;  // the value of a value or reference argument; Empty when missing

    int& Int_Ref();
    float& Float_Ref();
    bool& Bool_Ref();
    std::wstring& Str_Ref();

private:
    struct Tag {};
    struct Missing_T {};
    template <class T>
    Arg(Tag, T v) : v_(v) {}
    std::variant<Missing_T, vb::Variant, int*, float*, bool*, std::wstring*, Object*> v_;
    // Storage when a value is passed to a ByRef parameter (the callee then changes a copy).
    int tmp_i_ = 0;
    float tmp_f_ = 0;
    bool tmp_b_ = false;
    std::wstring tmp_s_;
};
using Args = std::vector<Arg>;

namespace detail {
template <class P>
decltype(auto) Arg_Get(Arg& a) {
    using T = std::remove_cvref_t<P>;
    constexpr bool by_ref = std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;
    if constexpr (std::is_base_of_v<Object, T>) {
        Object* o = a.Obj();
        if (!o) vb::Raise(a.Is_Missing() ? static_cast<long>(vbErrArgNotOptional) : static_cast<long>(vb::vbErrObjectMissing));
        T* t = dynamic_cast<T*>(o);
        if (!t) vb::Raise(vb::vbErrTypeMismatch);
        return static_cast<T&>(*t);
    } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_pointer_t<T>>) {
        return dynamic_cast<T>(a.Obj());
    } else if constexpr (by_ref && std::is_same_v<T, int>) {
        return static_cast<int&>(a.Int_Ref());
    } else if constexpr (by_ref && std::is_same_v<T, float>) {
        return static_cast<float&>(a.Float_Ref());
    } else if constexpr (by_ref && std::is_same_v<T, bool>) {
        return static_cast<bool&>(a.Bool_Ref());
    } else if constexpr (by_ref && std::is_same_v<T, std::wstring>) {
        return static_cast<std::wstring&>(a.Str_Ref());
    } else if constexpr (std::is_same_v<T, vb::Variant>) {
        return a.Value();
    } else if constexpr (std::is_same_v<T, std::wstring>) {
        return a.Value().Str();
    } else if constexpr (std::is_same_v<T, bool>) {
        vb::Variant v = a.Value();
        return static_cast<bool>(!v.Is_Empty() && v.Dbl() != 0);
    } else if constexpr (std::is_floating_point_v<T>) {
        vb::Variant v = a.Value();
        return static_cast<T>(v.Is_Empty() ? 0.0 : v.Dbl());
    } else if constexpr (std::is_integral_v<T>) {
        vb::Variant v = a.Value();
        return static_cast<T>(v.Is_Empty() ? 0 : v.Lng());
    } else {
        static_assert(sizeof(T) == 0, "parameter type not supported by calls by name");
    }
}

}  // namespace detail

// A method reachable by name: takes the arguments, returns a value (Empty for a Sub).
using Method = std::function<vb::Variant(Args&)>;

// One parameter of an event or of a handler, as the check at load compares them: a number (any
// arithmetic type when passed by value), a text, a value of any type, or an object; ByRef parameters
// and objects also carry their exact type.
struct Param_Spec {
    enum Kind : unsigned char { Number, Text, Any, Obj };
    Kind kind = Number;
    bool by_ref = false;
    const std::type_info* type = nullptr;
};
using Signature = std::vector<Param_Spec>;

template <class P>
Param_Spec Spec_Of() {
    using T = std::remove_cvref_t<P>;
    constexpr bool by_ref = std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;
    if constexpr (std::is_base_of_v<Object, T>) {
        return {Param_Spec::Obj, false, &typeid(T)};
    } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_pointer_t<T>>) {
        return {Param_Spec::Obj, false, &typeid(std::remove_pointer_t<T>)};
    } else if constexpr (std::is_same_v<T, vb::Variant>) {
        return {Param_Spec::Any, by_ref, by_ref ? &typeid(T) : nullptr};
    } else if constexpr (std::is_same_v<T, std::wstring>) {
        return {Param_Spec::Text, by_ref, by_ref ? &typeid(T) : nullptr};
    } else {
        return {Param_Spec::Number, by_ref, by_ref ? &typeid(T) : nullptr};
    }
}

// Wraps a member function of any supported signature. Missing trailing arguments take the
// parameter type's zero value (as an Optional parameter without a default does); too many raise 450.
template <class C, class R, class... P>
Method Bind_Method(C* self, R (C::*m)(P...)) {
    return [self, m](Args& in) -> vb::Variant {
        if (in.size() > sizeof...(P)) vb::Raise(vbErrWrongArgCount);
        Args a = in;
        a.resize(sizeof...(P), Arg::Missing());
        return [&]<size_t... I>(std::index_sequence<I...>) -> vb::Variant {
            if constexpr (std::is_void_v<R>) {
                (self->*m)(detail::Arg_Get<P>(a[I])...);
                return {};
            } else {
                return vb::Variant((self->*m)(detail::Arg_Get<P>(a[I])...));
            }
        }(std::index_sequence_for<P...>{});
    };
}

// The kinds of a call by name (CallByName's call type).
enum { VbMethod = 1, VbGet = 2, VbLet = 4, VbSet = 8 };

// The methods and properties of one object by name (names compare without regard to case). Public
// methods and properties are reachable by CallByName; private methods (event handlers) only by
// event dispatch.
class Method_Table {
public:
    void Add(std::wstring_view name, Method m, bool is_public);
    // A public property: what reading it (VbGet), assigning it (VbLet) and assigning an object to it
    // (VbSet) run; a part left empty is one the property does not have.
    void Add_Property(std::wstring_view name, Method get, Method let = {}, Method set = {});
    // What a call by name of that type reaches: VbMethod a public method, VbGet, VbLet and VbSet
    // that part of a property; nullptr when there is none.
    const Method* Find_Call(std::wstring_view name, int call_type) const;
    // A public method or property of that name.
    bool Has_Public(std::wstring_view name) const;
    // An event handler, with its parameter list for the check when the form loads. A second
    // procedure of one handler's name (another handler, a method or a property, in any case) is kept
    // as a fault of that check: an event has one handler.
    void Add_Handler(std::wstring_view name, Method m, Signature sig);
    // nullptr when absent (or private and public_only).
    const Method* Find(std::wstring_view name, bool public_only) const;
    void Clear() {
        methods_.clear();
        twice_.clear();
    }
    // Calls f(name, signature) for every handler added with Add_Handler (names as given).
    template <class F>
    void For_Each_Handler(F f) const {
        for (const auto& [key, e] : methods_)
            if (e.is_handler) f(e.spelling, e.sig);
    }
    // The handlers' names given a second procedure, in the order they were given it (names as given).
    const std::vector<std::wstring>& Bound_Twice() const { return twice_; }

private:
    struct Entry {
        Method fn;  // a property's get
        bool is_public;
        bool is_handler = false;
        Signature sig{};
        std::wstring spelling{};
        bool is_property = false;
        Method let{}, set{};
    };
    // Puts e under `name`; a handler's name that had a procedure, or a name whose procedure was a
    // handler, goes into twice_.
    void Put(std::wstring_view name, Entry e);
    std::map<std::wstring, Entry, std::less<>> methods_;
    std::vector<std::wstring> twice_;
};

std::wstring Lower_Name(std::wstring_view name);
// Whether two names are one name: Lower_Name(a) == Lower_Name(b), without making either.
bool Same_Name(std::wstring_view a, std::wstring_view b);

}  // namespace forms
