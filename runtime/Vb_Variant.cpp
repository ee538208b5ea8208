#include "runtime/Vb_Variant.h"

#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"

namespace vb {

namespace {
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;
}  // namespace

bool Variant::Is_Number() const {
    return std::holds_alternative<bool>(v_) || std::holds_alternative<int32_t>(v_) ||
           std::holds_alternative<double>(v_);
}

std::wstring Variant::Str() const {
    return std::visit(Overload{
                          [](const Empty_T&) { return std::wstring(); },
                          [](bool b) { return std::wstring(b ? L"True" : L"False"); },
                          [](int32_t i) { return CStr(static_cast<long>(i)); },
                          [](double d) { return CStr(d); },
                          [](const std::wstring& s) { return s; },
                          [](const Date_V& d) {
                              const bool midnight =
                                  Hour(d.Value) == 0 && Minute(d.Value) == 0 && Second(d.Value) == 0;
                              return Format_Date(d.Value, midnight ? L"YYYY/MM/DD" : L"YYYY/MM/DD HH:NN:SS");
                          },
                      },
                      v_);
}

double Variant::Dbl() const {
    return std::visit(Overload{
                          [](const Empty_T&) { return 0.0; },
                          [](bool b) { return b ? -1.0 : 0.0; },
                          [](int32_t i) { return static_cast<double>(i); },
                          [](double d) { return d; },
                          [](const std::wstring& s) { return CDbl(s); },
                          [](const Date_V& d) { return d.Value; },
                      },
                      v_);
}

long Variant::Lng() const {
    if (const auto* i = std::get_if<int32_t>(&v_)) return *i;
    return CLng(Dbl());
}

bool Variant::Equals(const Variant& other) const {
    const bool a_str = Is_String(), b_str = other.Is_String();
    if (a_str && b_str) return std::get<std::wstring>(v_) == std::get<std::wstring>(other.v_);
    // Empty is "" beside a text and 0 beside a number.
    if (Is_Empty() && other.Is_Empty()) return true;
    if (Is_Empty() && b_str) return std::get<std::wstring>(other.v_).empty();
    if (other.Is_Empty() && a_str) return std::get<std::wstring>(v_).empty();
    // A number never equals a text, as in the original's comparison of a number with a text value.
    if (a_str || b_str) return false;
    return Dbl() == other.Dbl();
}

}  // namespace vb
