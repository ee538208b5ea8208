// Basic types of the stand-in Win32 platform. Handles are plain integers, as the add-in keeps them
// in Long variables; a Long here is the C++ `long`, wide enough to carry a procedure address the way
// SetWindowLongA carries a window procedure.
//
// Text arguments: the "A" functions take wide text (the add-in's one text type); the conversion to
// the ANSI code page is a detail of the real platform that nothing here needs. A text argument that
// the platform allows to be NULL is a `const wchar_t*` (pass nullptr for vbNullString); a text the
// platform writes into a caller's buffer is a `std::wstring&` whose length is the buffer size, filled
// as the platform fills a buffer (text, then a NUL when there is room) and never resized.
#pragma once
#include <cstdint>

namespace win32 {

using BOOL = int;
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = unsigned int;
using LONG = long;
using SHORT = int16_t;
using UINT_PTR = uintptr_t;
using DWORD_PTR = uintptr_t;
using LONG_PTR = long;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using COLORREF = uint32_t;
using ATOM = WORD;

static_assert(sizeof(LONG) >= sizeof(void*), "a Long must carry a procedure address");

// Handles: 0 is "none".
using HANDLE = long;
using HWND = long;
using HINSTANCE = long;
using HMODULE = long;
using HMENU = long;
using HHOOK = long;
using HDC = long;
using HGDIOBJ = long;
using HBITMAP = long;
using HBRUSH = long;
using HPEN = long;
using HFONT = long;
using HICON = long;
using HCURSOR = long;
using HGLOBAL = long;

struct POINT {
    LONG x = 0;
    LONG y = 0;
    friend bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
    friend bool operator==(const SIZE&, const SIZE&) = default;
};

struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
    friend bool operator==(const RECT&, const RECT&) = default;
};

struct MSG {
    HWND hwnd = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
using HOOKPROC = LRESULT (*)(int, WPARAM, LPARAM);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);

// Procedure addresses as Long values (what `AddressOf` gives the original language).
inline LONG AddressOf(WNDPROC p) {
    return reinterpret_cast<LONG>(p);
}

constexpr WORD LOWORD(uintptr_t v) {
    return static_cast<WORD>(v & 0xFFFF);
}
constexpr WORD HIWORD(uintptr_t v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
constexpr LPARAM MAKELPARAM(int lo, int hi) {
    return static_cast<LPARAM>(static_cast<uint32_t>((static_cast<uint32_t>(lo) & 0xFFFF) |
                                                     ((static_cast<uint32_t>(hi) & 0xFFFF) << 16)));
}
constexpr WPARAM MAKEWPARAM(int lo, int hi) {
    return static_cast<WPARAM>(MAKELPARAM(lo, hi));
}
// Signed coordinates packed in an lParam.
constexpr int GET_X_LPARAM(LPARAM lp) {
    return static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lp)));
}
constexpr int GET_Y_LPARAM(LPARAM lp) {
    return static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lp)));
}
constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

}  // namespace win32
