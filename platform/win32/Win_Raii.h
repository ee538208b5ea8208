// Owners for platform resources, so that a hook, a timer, a subclassing, a device context or a GDI
// object never outlives the code that made it, even on an error path.
#pragma once
#include <utility>

#include "platform/win32/Win_Gdi.h"
#include "platform/win32/Win_Hook.h"
#include "platform/win32/Win_Timer.h"
#include "platform/win32/Win_Wnd.h"

namespace win32 {

// A handle freed by `Free` when the owner goes (0 owns nothing).
template <class H, auto Free>
class Unique_Handle {
public:
    Unique_Handle() = default;
    explicit Unique_Handle(H h) : h_(h) {}
    ~Unique_Handle() { reset(); }
    Unique_Handle(Unique_Handle&& o) noexcept : h_(std::exchange(o.h_, H{})) {}
    Unique_Handle& operator=(Unique_Handle&& o) noexcept {
        if (this != &o) reset(std::exchange(o.h_, H{}));
        return *this;
    }
    Unique_Handle(const Unique_Handle&) = delete;
    Unique_Handle& operator=(const Unique_Handle&) = delete;

    H get() const { return h_; }
    explicit operator bool() const { return h_ != H{}; }
    H release() { return std::exchange(h_, H{}); }
    void reset(H h = H{}) {
        if (h_ != H{}) Free(h_);
        h_ = h;
    }

private:
    H h_{};
};

using Unique_Hook = Unique_Handle<HHOOK, &UnhookWindowsHookEx>;
using Unique_Gdi_Object = Unique_Handle<HGDIOBJ, &DeleteObject>;
using Unique_Mem_Dc = Unique_Handle<HDC, &DeleteDC>;

// A running timer, killed when the owner goes.
class Unique_Timer {
public:
    Unique_Timer() = default;
    Unique_Timer(HWND h, UINT_PTR id) : h_(h), id_(id) {}
    ~Unique_Timer() { reset(); }
    Unique_Timer(Unique_Timer&& o) noexcept : h_(o.h_), id_(std::exchange(o.id_, 0)) {}
    Unique_Timer& operator=(Unique_Timer&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = o.h_;
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    Unique_Timer(const Unique_Timer&) = delete;
    Unique_Timer& operator=(const Unique_Timer&) = delete;

    UINT_PTR id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void reset() {
        if (id_) KillTimer(h_, std::exchange(id_, 0));
    }

private:
    HWND h_ = 0;
    UINT_PTR id_ = 0;
};

// A window's device context from GetDC, released when the owner goes.
class Window_Dc {
public:
    explicit Window_Dc(HWND h) : h_(h), dc_(GetDC(h)) {}
    ~Window_Dc() {
        if (dc_) ReleaseDC(h_, dc_);
    }
    Window_Dc(const Window_Dc&) = delete;
    Window_Dc& operator=(const Window_Dc&) = delete;
    HDC get() const { return dc_; }

private:
    HWND h_;
    HDC dc_;
};

// Replaces a window's procedure; puts the previous one back when the owner goes, unless the window
// is gone or someone subclassed it again since (taking the chain apart then would lose their link).
class Subclass {
public:
    Subclass(HWND h, WNDPROC proc)
        : h_(h), mine_(AddressOf(proc)), prev_(SetWindowLongA(h, GWL_WNDPROC, proc)) {}
    ~Subclass() {
        if (IsWindow(h_) && GetWindowLongA(h_, GWL_WNDPROC) == mine_) SetWindowLongA(h_, GWL_WNDPROC, prev_);
    }
    Subclass(const Subclass&) = delete;
    Subclass& operator=(const Subclass&) = delete;
    LONG Prev() const { return prev_; }  // for CallWindowProcA
    HWND Hwnd() const { return h_; }

private:
    HWND h_;
    LONG mine_;
    LONG prev_;
};

}  // namespace win32
