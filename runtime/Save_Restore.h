// Sets a value for a scope and puts the old one back on every way out of it (a return, an error).
//
//     Save_Restore evt(MMn_EvtFlg, true);    // MMn_EvtFlg is true until the scope ends
//     Save_Restore keep(MMn_CrtMdl);         // whatever the scope does to it, it is put back
//
// The value is put back as it was when the guard was made, not set to a fixed one: a guard nested in
// another of the same variable gives back what the outer scope had.
#pragma once
#include <utility>

namespace vb {

template <class T>
class Save_Restore {
public:
    // Keeps the value and leaves it as it is.
    explicit Save_Restore(T& var) : var_(var), old_(var) {}
    // Keeps the value and sets it to `now`; the kept value is moved aside, not copied (`now` may be
    // the variable itself or part of it: it is read first).
    template <class U>
    Save_Restore(T& var, U&& now) : var_(var), old_(std::exchange(var, T(std::forward<U>(now)))) {}
    ~Save_Restore() { var_ = std::move(old_); }
    Save_Restore(const Save_Restore&) = delete;
    Save_Restore& operator=(const Save_Restore&) = delete;

    // The value the scope started with.
    const T& Old() const { return old_; }

private:
    T& var_;
    T old_;
};

template <class T>
Save_Restore(T&) -> Save_Restore<T>;
template <class T, class U>
Save_Restore(T&, U&&) -> Save_Restore<T>;

}  // namespace vb
