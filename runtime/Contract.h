// Internal contracts: what one part of the code promises another where nothing else checks it (a
// hash handed in that must be the key's, a place or a view used only while its owner has not moved
// it, a read past a line's end that its buffer must hold).
//
//     VB_CONTRACT(h == Hash(key), "the hash given is the key's");
//
// In the checked build (QUILLET_CONTRACTS, on in the sanitizer builds and in Debug builds) a failed
// contract prints its file, line and text and aborts. Elsewhere the macro is nothing: the condition
// is neither compiled nor evaluated, so it may name what only the checked build keeps (an Epoch's
// count), and a contract costs no instruction there.
//
// An Epoch counts the changes of an owner that invalidate what it handed out; a handle keeps the
// Epoch's Stamp from when it was made and is good while the Epoch Holds it. Outside the checked build
// both are empty (a member marked [[no_unique_address]] takes no room) and every stamp holds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#ifdef QUILLET_CONTRACTS
#define VB_CONTRACT(cond, what) ((cond) ? static_cast<void>(0) : ::vb::Contract_Failed(__FILE__, __LINE__, what))
#else
#define VB_CONTRACT(cond, what) static_cast<void>(0)
#endif

namespace vb {

// Whether this build checks contracts (tests of a check skip where it is compiled out).
#ifdef QUILLET_CONTRACTS
inline constexpr bool k_contracts = true;
#else
inline constexpr bool k_contracts = false;
#endif

// Prints "contract failed: <file>:<line>: <what>" on the standard error and aborts.
[[noreturn]] void Contract_Failed(const char* file, int line, const char* what) noexcept;

class Epoch {
public:
#ifdef QUILLET_CONTRACTS
    struct Stamp {
        std::uint64_t n = 0;
    };
    void Move() { ++n_; }
    Stamp Now() const { return {n_}; }
    bool Holds(Stamp s) const { return s.n == n_; }

private:
    std::uint64_t n_ = 0;
#else
    struct Stamp {};
    void Move() {}
    Stamp Now() const { return {}; }
    bool Holds(Stamp) const { return true; }
#endif
};

// A view of an owner's text, good until the owner's Epoch moves: each read of it checks so in the
// checked build (the owner must outlive the view). Elsewhere it is the view alone. It reads as a
// std::wstring_view through its own members, each read checked; a plain std::wstring_view is taken
// from it only explicitly (View(), or a cast), and is then the caller's to keep valid.
class Held_View {
public:
    Held_View() = default;
    Held_View(std::wstring_view v, const Epoch& owner)
        : v_(v)
#ifdef QUILLET_CONTRACTS
          ,
          owner_(&owner),
          stamp_(owner.Now())
#endif
    {
        static_cast<void>(owner);
    }
    std::wstring_view View() const {
        VB_CONTRACT(!owner_ || owner_->Holds(stamp_), "a view read after its text changed");
        return v_;
    }
    explicit operator std::wstring_view() const { return View(); }
    bool empty() const { return View().empty(); }
    std::size_t size() const { return View().size(); }
    const wchar_t* data() const { return View().data(); }
    std::wstring_view substr(std::size_t at, std::size_t n = std::wstring_view::npos) const { return View().substr(at, n); }
    template <class T>
    std::size_t find(const T& what, std::size_t from = 0) const {
        return View().find(what, from);
    }
    template <class T>
    std::size_t rfind(const T& what, std::size_t from = std::wstring_view::npos) const {
        return View().rfind(what, from);
    }
    friend bool operator==(const Held_View& a, std::wstring_view b) { return a.View() == b; }

private:
    std::wstring_view v_;
#ifdef QUILLET_CONTRACTS
    const Epoch* owner_ = nullptr;
    Epoch::Stamp stamp_;
#endif
};

// The plain view of a view that may be absent: taken explicitly, as every plain view of a Held_View.
inline std::optional<std::wstring_view> View_Of(const std::optional<Held_View>& v) {
    return v ? std::optional<std::wstring_view>(v->View()) : std::nullopt;
}

}  // namespace vb
