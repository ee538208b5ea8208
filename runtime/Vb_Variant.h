// A value that carries its own type, for the few places that hold mixed values (field lists, Eq/Ix,
// Format of a value). Objects are not variants here: collections of objects are typed templates.
#pragma once
#include <cstdint>
#include <string>
#include <variant>

#include "runtime/Vb_Clock.h"

namespace vb {

struct Empty_T {
    bool operator==(const Empty_T&) const = default;
};
struct Date_V {
    Date_T Value = 0;
    bool operator==(const Date_V&) const = default;
};

class Variant {
public:
    using Store = std::variant<Empty_T, bool, int32_t, double, std::wstring, Date_V>;
    Variant() = default;
    Variant(bool v) : v_(v) {}
    Variant(int v) : v_(static_cast<int32_t>(v)) {}
    Variant(long v) : v_(static_cast<int32_t>(v)) {}
    Variant(double v) : v_(v) {}
    Variant(const wchar_t* v) : v_(std::wstring(v)) {}
    Variant(std::wstring v) : v_(std::move(v)) {}
    Variant(Date_V v) : v_(v) {}

    bool Is_Empty() const { return std::holds_alternative<Empty_T>(v_); }
    bool Is_String() const { return std::holds_alternative<std::wstring>(v_); }
    bool Is_Number() const;  // Long, Double or Boolean
    const Store& Raw() const { return v_; }

    // Default text conversion of the original language: True/False as "True"/"False", numbers in
    // their shortest form ("1.5", "-3"), dates "YYYY/MM/DD HH:MM:SS" (time part omitted at midnight).
    std::wstring Str() const;
    double Dbl() const;  // numeric value; a numeric string converts, anything else raises 13
    long Lng() const;    // CLng of the value

    // Eq/Ix equality: texts exactly, numbers by value, Empty equals "" and 0.
    bool Equals(const Variant& other) const;

private:
    Store v_;
};

}  // namespace vb
