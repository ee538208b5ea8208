// Regular expressions for the tests: the ECMAScript grammar as std::wregex reads it, behind a small
// class whose engine is compiled once, in the test_support library. A test that includes <regex> itself
// instantiates the whole engine in its test program's unit, in every build.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qt {

// One match of an Rx: the whole match and each group, as text.
struct Rx_Match {
    std::vector<std::wstring> Grp;  // [0] the whole match, [n] group n ("" for a group that took no part)
    const std::wstring& operator[](size_t n) const { return Grp.at(n); }
};

class Rx {
public:
    enum Flags { None = 0, Icase = 1 };  // Icase: letters match either case
    // A pattern std::wregex refuses throws its std::regex_error.
    explicit Rx(std::wstring_view pattern, Flags flags = None);
    ~Rx();
    Rx(Rx&&) noexcept;
    Rx& operator=(Rx&&) noexcept;

    // Whether the pattern matches anywhere in the text.
    bool Test(std::wstring_view text) const;
    // The first match in the text, or none.
    std::optional<Rx_Match> First(std::wstring_view text) const;
    // Every match in the text, left to right, as std::wsregex_iterator walks them.
    std::vector<Rx_Match> All(std::wstring_view text) const;
    // The text with every match replaced by the format ("$1" a group, "$&" the match, "$$" a dollar).
    std::wstring Replace(std::wstring_view text, std::wstring_view format) const;

private:
    struct Impl;
    std::unique_ptr<const Impl> impl_;
};

}  // namespace qt
