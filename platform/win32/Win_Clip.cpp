#include "platform/win32/Win_Clip.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/win32/Win_Gdi.h"
#include "platform/win32/Win_Impl.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_State.h"

namespace win32 {

using namespace impl;

namespace {

struct Block {
    std::vector<uint8_t> bytes;
    int locks = 0;
};

struct Clip_State {
    bool open = false;
    HWND owner = 0;
    std::map<UINT, std::wstring> text;  // every text format, RTF included
    HBITMAP bitmap = 0;
    std::map<UINT, HGLOBAL> handed_out;  // blocks GetClipboardData made, owned by the clipboard
    std::map<HGLOBAL, Block> blocks;
    HGLOBAL next_block = 0x00A10010;
    int fail = 0;
    std::map<std::wstring, UINT> formats;
    UINT next_format = 0xC0F0;
};

Clip_State c_;

void Free_Handed_Out() {
    for (auto& [fmt, h] : c_.handed_out) c_.blocks.erase(h);
    c_.handed_out.clear();
}

void Reset_Clip() {
    c_ = Clip_State{};
}
vb::State_Reset reg_(L"win32::clipboard", &Reset_Clip);

bool Is_Text_Format(UINT f) {
    return f == CF_TEXT || f == CF_UNICODETEXT || f >= 0xC000;
}

HGLOBAL New_Block(std::vector<uint8_t> bytes) {
    HGLOBAL h = c_.next_block;
    c_.next_block += 4;
    c_.blocks[h] = Block{std::move(bytes), 0};
    return h;
}

std::vector<uint8_t> Wide_Bytes(const std::wstring& s) {
    std::vector<uint8_t> b((s.size() + 1) * sizeof(wchar_t), 0);
    std::memcpy(b.data(), s.c_str(), s.size() * sizeof(wchar_t));
    return b;
}

std::wstring Wide_From(const Block& b) {
    const auto* p = reinterpret_cast<const wchar_t*>(b.bytes.data());
    size_t n = b.bytes.size() / sizeof(wchar_t);
    return std::wstring(p, std::find(p, p + n, L'\0'));
}

std::string Narrow_From(const Block& b) {
    const auto* p = reinterpret_cast<const char*>(b.bytes.data());
    return std::string(p, std::find(p, p + b.bytes.size(), '\0'));
}

// A copy of a bitmap's pixels as a new bitmap.
HBITMAP Copy_Bitmap(HBITMAP src) {
    SIZE sz = sim::Bitmap_Size(src);
    if (sz.cx <= 0 || sz.cy <= 0) return 0;
    std::vector<COLORREF> px = sim::Bitmap_Pixels(src);
    return CreateBitmap(sz.cx, sz.cy, 1, 32, px.data());
}

void Drop_Contents() {
    Free_Handed_Out();
    c_.text.clear();
    if (c_.bitmap) DeleteObject(c_.bitmap);
    c_.bitmap = 0;
}

UINT Format_Of(int vb_format) {
    switch (vb_format) {
        case Clipboard::vbCFText:
            return CF_UNICODETEXT;
        case Clipboard::vbCFBitmap:
            return CF_BITMAP;
        case Clipboard::vbCFRTF:
            return CF_RTF();
        default:
            vb::Raise(vb::vbErrInvalidCall, {}, L"Clipboard");
    }
}

// The toolkit's object opens and closes the clipboard around each call.
class Open_Guard {
public:
    Open_Guard() {
        if (!OpenClipboard(0)) vb::Raise(521, L"Can't open Clipboard", L"Clipboard");
    }
    ~Open_Guard() { CloseClipboard(); }
    Open_Guard(const Open_Guard&) = delete;
    Open_Guard& operator=(const Open_Guard&) = delete;
};

}  // namespace

UINT CF_RTF() {
    return RegisterClipboardFormatA(L"Rich Text Format");
}

BOOL OpenClipboard(HWND owner) {
    if (c_.fail != 0) {
        if (c_.fail > 0) --c_.fail;
        return FALSE;
    }
    if (c_.open) return FALSE;
    c_.open = true;
    c_.owner = owner;
    return TRUE;
}

BOOL CloseClipboard() {
    if (!c_.open) return FALSE;
    c_.open = false;
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!c_.open) return FALSE;
    Drop_Contents();
    return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    if (format == CF_BITMAP || format == CF_DIB) return c_.bitmap ? TRUE : FALSE;
    if (format == CF_TEXT || format == CF_UNICODETEXT)
        return c_.text.count(CF_UNICODETEXT) || c_.text.count(CF_TEXT) ? TRUE : FALSE;
    return c_.text.count(format) ? TRUE : FALSE;
}

int CountClipboardFormats() {
    return static_cast<int>(sim::Clipboard_Formats().size());
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    if (!c_.open) return 0;
    if (format == CF_BITMAP) {
        if (sim::Bitmap_Size(data).cx <= 0) return 0;
        if (c_.bitmap && c_.bitmap != data) DeleteObject(c_.bitmap);
        c_.bitmap = data;
        return data;
    }
    auto it = c_.blocks.find(data);
    if (it == c_.blocks.end() || !Is_Text_Format(format)) return 0;
    std::wstring text = format == CF_TEXT ? vb::From_Cp932(Narrow_From(it->second)) : Wide_From(it->second);
    c_.blocks.erase(it);  // the clipboard owns the block now
    if (format == CF_TEXT || format == CF_UNICODETEXT) {
        c_.text.erase(CF_TEXT);
        c_.text[CF_UNICODETEXT] = text;
    } else {
        c_.text[format] = text;
    }
    if (auto h = c_.handed_out.find(format == CF_TEXT ? CF_UNICODETEXT : format); h != c_.handed_out.end()) {
        c_.blocks.erase(h->second);
        c_.handed_out.erase(h);
    }
    c_.handed_out.erase(CF_TEXT);
    return data;
}

HANDLE GetClipboardData(UINT format) {
    if (!c_.open) return 0;
    if (format == CF_BITMAP) return c_.bitmap;
    if (!IsClipboardFormatAvailable(format) || !Is_Text_Format(format)) return 0;
    if (auto h = c_.handed_out.find(format); h != c_.handed_out.end()) return h->second;
    std::wstring text = c_.text[format == CF_TEXT ? CF_UNICODETEXT : format];
    std::vector<uint8_t> bytes;
    if (format == CF_TEXT) {
        std::string s = vb::To_Cp932(text);
        bytes.assign(s.begin(), s.end());
        bytes.push_back(0);
    } else {
        bytes = Wide_Bytes(text);
    }
    HGLOBAL h = New_Block(std::move(bytes));
    c_.handed_out[format] = h;
    return h;
}

UINT RegisterClipboardFormatA(const std::wstring& name) {
    if (name.empty()) return 0;
    std::wstring key = Fold(name);
    auto it = c_.formats.find(key);
    if (it != c_.formats.end()) return it->second;
    UINT f = c_.next_format++;
    c_.formats[key] = f;
    return f;
}

HGLOBAL GlobalAlloc(UINT flags, size_t bytes) {
    (void)flags;  // blocks always start zeroed
    return New_Block(std::vector<uint8_t>(bytes, 0));
}

void* GlobalLock(HGLOBAL mem) {
    auto it = c_.blocks.find(mem);
    if (it == c_.blocks.end()) return nullptr;
    ++it->second.locks;
    return it->second.bytes.data();
}

BOOL GlobalUnlock(HGLOBAL mem) {
    auto it = c_.blocks.find(mem);
    if (it == c_.blocks.end() || it->second.locks == 0) return FALSE;
    return --it->second.locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL mem) {
    for (auto& [f, h] : c_.handed_out)
        if (h == mem) return mem;  // the clipboard's own block
    return c_.blocks.erase(mem) ? 0 : mem;
}

size_t GlobalSize(HGLOBAL mem) {
    auto it = c_.blocks.find(mem);
    return it == c_.blocks.end() ? 0 : it->second.bytes.size();
}

namespace Clipboard {

void Clear() {
    Open_Guard open;
    EmptyClipboard();
}

void SetText(const std::wstring& text, int format) {
    UINT f = Format_Of(format);
    if (f == CF_BITMAP) vb::Raise(vb::vbErrInvalidCall, {}, L"Clipboard");
    Open_Guard open;
    HGLOBAL h = GlobalAlloc(GHND, 0);
    c_.blocks[h].bytes = Wide_Bytes(text);
    SetClipboardData(f, h);
}

std::wstring GetText(int format) {
    UINT f = Format_Of(format);
    if (f == CF_BITMAP) vb::Raise(vb::vbErrInvalidCall, {}, L"Clipboard");
    Open_Guard open;
    if (!IsClipboardFormatAvailable(f)) return {};
    return c_.text[f == CF_TEXT ? CF_UNICODETEXT : f];
}

bool GetFormat(int format) {
    return IsClipboardFormatAvailable(Format_Of(format)) != FALSE;
}

void SetData(HBITMAP picture) {
    HBITMAP copy = Copy_Bitmap(picture);
    if (!copy) vb::Raise(380, L"Invalid property value", L"Clipboard");
    Open_Guard open;
    SetClipboardData(CF_BITMAP, copy);
}

HBITMAP GetData() {
    Open_Guard open;
    return c_.bitmap ? Copy_Bitmap(c_.bitmap) : 0;
}

}  // namespace Clipboard

namespace sim {

void Fail_Clipboard(int count) {
    c_.fail = count;
}

std::wstring Clipboard_Text() {
    auto it = c_.text.find(CF_UNICODETEXT);
    return it == c_.text.end() ? std::wstring{} : it->second;
}

std::wstring Clipboard_Rtf() {
    auto it = c_.text.find(CF_RTF());
    return it == c_.text.end() ? std::wstring{} : it->second;
}

HBITMAP Clipboard_Bitmap() {
    return c_.bitmap;
}

std::vector<UINT> Clipboard_Formats() {
    std::vector<UINT> out;
    if (c_.text.count(CF_UNICODETEXT)) {
        out.push_back(CF_TEXT);
        out.push_back(CF_UNICODETEXT);
    }
    if (c_.bitmap) out.push_back(CF_BITMAP);
    for (auto& [f, t] : c_.text)
        if (f >= 0xC000) out.push_back(f);
    return out;
}

}  // namespace sim
}  // namespace win32
