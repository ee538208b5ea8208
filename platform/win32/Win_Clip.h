// The clipboard and global memory blocks. One clipboard for every program; text, rich text (the
// registered format "Rich Text Format", held as the RTF text) and bitmaps. Writing CF_UNICODETEXT
// also offers CF_TEXT and the other way round, as the platform converts between them.
//
// The platform's calls (OpenClipboard ... CloseClipboard, blocks from GlobalAlloc: CF_UNICODETEXT
// blocks hold wchar_t text, CF_TEXT blocks CP932 bytes, each ending in a NUL) and the clipboard
// object of the original language's toolkit (namespace Clipboard: Clear, SetText, GetText,
// GetFormat, SetData, GetData), which raises error 521 when the clipboard cannot be opened.
#pragma once
#include <string>
#include <vector>

#include "platform/win32/Win_Types.h"

namespace win32 {

inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_BITMAP = 2;
inline constexpr UINT CF_DIB = 8;
inline constexpr UINT CF_UNICODETEXT = 13;
// The number RegisterClipboardFormatA gives "Rich Text Format".
UINT CF_RTF();

BOOL OpenClipboard(HWND owner);  // FALSE when another program holds it (see sim::Fail_Clipboard)
BOOL CloseClipboard();
BOOL EmptyClipboard();
BOOL IsClipboardFormatAvailable(UINT format);
int CountClipboardFormats();
// Takes the block (or the bitmap for CF_BITMAP); the clipboard owns it afterwards.
HANDLE SetClipboardData(UINT format, HANDLE data);
HANDLE GetClipboardData(UINT format);  // a block the clipboard keeps owning
UINT RegisterClipboardFormatA(const std::wstring& name);

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
void* GlobalLock(HGLOBAL mem);
BOOL GlobalUnlock(HGLOBAL mem);
HGLOBAL GlobalFree(HGLOBAL mem);  // 0 on success
size_t GlobalSize(HGLOBAL mem);

// The toolkit's clipboard object. Formats: vbCFText (1), vbCFBitmap (2), vbCFRTF (&HBF01).
namespace Clipboard {
inline constexpr int vbCFText = 1;
inline constexpr int vbCFBitmap = 2;
inline constexpr int vbCFRTF = -16639;
void Clear();
void SetText(const std::wstring& text, int format = vbCFText);
std::wstring GetText(int format = vbCFText);  // "" when the format is not there
bool GetFormat(int format);
void SetData(HBITMAP picture);  // a copy of the bitmap goes on the clipboard
HBITMAP GetData();              // a new copy of the clipboard's bitmap, 0 when none
}  // namespace Clipboard

namespace sim {
// The next `count` openings fail, as while another program holds the clipboard (-1: until 0).
void Fail_Clipboard(int count);
std::wstring Clipboard_Text();  // CF_UNICODETEXT content, "" when none
std::wstring Clipboard_Rtf();
HBITMAP Clipboard_Bitmap();  // the clipboard's own bitmap (do not delete), 0 when none
std::vector<UINT> Clipboard_Formats();
}  // namespace sim

}  // namespace win32
