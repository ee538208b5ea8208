#include "tests/support/Rx.h"

#include <iterator>
#include <regex>

namespace qt {

struct Rx::Impl {
    std::wregex Re;
};

namespace {

using Rx_Iter = std::wstring_view::const_iterator;

Rx_Match Rx_Of(const std::match_results<Rx_Iter>& m) {
    Rx_Match out;
    out.Grp.reserve(m.size());
    for (const auto& g : m) out.Grp.emplace_back(g.matched ? std::wstring(g.first, g.second) : std::wstring());
    return out;
}

}  // namespace

Rx::Rx(std::wstring_view pattern, Flags flags) {
    std::regex::flag_type syntax = std::regex::ECMAScript;
    if (flags & Icase) syntax |= std::regex::icase;
    impl_ = std::make_unique<const Impl>(Impl{std::wregex(pattern.begin(), pattern.end(), syntax)});
}
Rx::~Rx() = default;
Rx::Rx(Rx&&) noexcept = default;
Rx& Rx::operator=(Rx&&) noexcept = default;

bool Rx::Test(std::wstring_view text) const { return std::regex_search(text.begin(), text.end(), impl_->Re); }

std::optional<Rx_Match> Rx::First(std::wstring_view text) const {
    std::match_results<Rx_Iter> m;
    if (!std::regex_search(text.begin(), text.end(), m, impl_->Re)) return std::nullopt;
    return Rx_Of(m);
}

std::vector<Rx_Match> Rx::All(std::wstring_view text) const {
    std::vector<Rx_Match> out;
    for (std::regex_iterator<Rx_Iter> it(text.begin(), text.end(), impl_->Re), e; it != e; ++it)
        out.push_back(Rx_Of(*it));
    return out;
}

std::wstring Rx::Replace(std::wstring_view text, std::wstring_view format) const {
    std::wstring out;
    std::regex_replace(std::back_inserter(out), text.begin(), text.end(), impl_->Re, std::wstring(format));
    return out;
}

}  // namespace qt
