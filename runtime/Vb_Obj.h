// An object reference that may be Nothing, as the editor's object model hands out its active
// window, pane, project or selected component: reaching a member through Nothing raises error 91
// ("Object variable or With block variable not set"), as the language does, and never dereferences
// a null pointer. Everything else is a std::shared_ptr: tested with `if (p)`, compared, stored.
#pragma once
#include <memory>
#include <utility>

#include "runtime/Vb_Err.h"

namespace vb {

[[noreturn]] inline void Raise_Nothing() { Raise(vbErrObjectMissing); }

template <class T>
class Obj : public std::shared_ptr<T> {
public:
    using std::shared_ptr<T>::shared_ptr;
    Obj() noexcept = default;
    Obj(std::shared_ptr<T> p) noexcept : std::shared_ptr<T>(std::move(p)) {}

    T* operator->() const {
        if (!this->get()) Raise_Nothing();
        return this->get();
    }
    T& operator*() const { return *operator->(); }
};

}  // namespace vb
