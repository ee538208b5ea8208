// Message boxes, common dialogs and sounds. Nobody sits at this screen: every box and dialog takes
// its answer from the driver's queue (sim::Answer_*), in the order they were queued, and is recorded
// with what it showed (sim::Shown). While a box is up it is a real window ("#32770", owned by the
// owner's root window, which is disabled meanwhile): the WH_CBT hook sees its activation, and an
// answer may let time pass first, during which the modal loop delivers timers.
//
// A box or dialog that finds no answer (or an answer of another kind, or a button the box does not
// have) is a fault of the test or script: the unanswered handler is called with a description. Its
// default prints the description and aborts the program, so that no run goes on with an invented
// answer; a test or the host may install its own (sim::Set_Unanswered_Handler). When a handler
// returns, a message box gives its default button and a dialog counts as cancelled.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/Win_Gdi.h"
#include "platform/win32/Win_Types.h"

namespace win32 {

// ---- Message boxes ------------------------------------------------------------------------------
inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_OKCANCEL = 0x00000001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
inline constexpr UINT MB_YESNOCANCEL = 0x00000003;
inline constexpr UINT MB_YESNO = 0x00000004;
inline constexpr UINT MB_RETRYCANCEL = 0x00000005;
inline constexpr UINT MB_ICONHAND = 0x00000010;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONASTERISK = 0x00000040;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_DEFBUTTON1 = 0x00000000;
inline constexpr UINT MB_DEFBUTTON2 = 0x00000100;
inline constexpr UINT MB_DEFBUTTON3 = 0x00000200;
inline constexpr UINT MB_APPLMODAL = 0x00000000;
inline constexpr UINT MB_SYSTEMMODAL = 0x00001000;
inline constexpr UINT MB_TASKMODAL = 0x00002000;
inline constexpr UINT MB_SETFOREGROUND = 0x00010000;
inline constexpr UINT MB_TOPMOST = 0x00040000;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

int MessageBoxA(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type);

// ---- Sounds -------------------------------------------------------------------------------------
inline constexpr DWORD SND_SYNC = 0x0000;
inline constexpr DWORD SND_ASYNC = 0x0001;
inline constexpr DWORD SND_NODEFAULT = 0x0002;
inline constexpr DWORD SND_PURGE = 0x0040;
inline constexpr DWORD SND_ALIAS = 0x00010000;
inline constexpr DWORD SND_FILENAME = 0x00020000;
// Recorded only. A null name stops any sound.
BOOL PlaySoundA(const wchar_t* sound, HMODULE module, DWORD flags);
BOOL MessageBeep(UINT type);

// ---- Colour dialog ------------------------------------------------------------------------------
inline constexpr DWORD CC_RGBINIT = 0x00000001;
inline constexpr DWORD CC_FULLOPEN = 0x00000002;
struct CHOOSECOLORA {
    DWORD lStructSize = 0;
    HWND hwndOwner = 0;
    HWND hInstance = 0;
    COLORREF rgbResult = 0;
    COLORREF* lpCustColors = nullptr;  // 16 colours, kept by the caller
    DWORD Flags = 0;
    LPARAM lCustData = 0;
};
BOOL ChooseColorA(CHOOSECOLORA* cc);

// ---- Font dialog --------------------------------------------------------------------------------
inline constexpr DWORD CF_SCREENFONTS = 0x00000001;
inline constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
inline constexpr DWORD CF_EFFECTS = 0x00000100;
inline constexpr DWORD CF_LIMITSIZE = 0x00002000;
inline constexpr DWORD CF_NOVERTFONTS = 0x01000000;
struct CHOOSEFONTA {
    DWORD lStructSize = 0;
    HWND hwndOwner = 0;
    HDC hDC = 0;
    LOGFONTA* lpLogFont = nullptr;  // given in with CF_INITTOLOGFONTSTRUCT, the choice comes back in it
    int iPointSize = 0;             // tenths of a point
    DWORD Flags = 0;
    COLORREF rgbColors = 0;
    LPARAM lCustData = 0;
    HINSTANCE hInstance = 0;
    int nSizeMin = 0;
    int nSizeMax = 0;
};
BOOL ChooseFontA(CHOOSEFONTA* cf);

// ---- Open and save dialogs ----------------------------------------------------------------------
inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;
struct OPENFILENAMEA {
    DWORD lStructSize = 0;
    HWND hwndOwner = 0;
    HINSTANCE hInstance = 0;
    std::wstring lpstrFilter;  // pairs of texts, each ended by a NUL character
    DWORD nFilterIndex = 0;
    std::wstring lpstrFile;  // buffer: the initial name in, the chosen path out, NUL padded
    DWORD nMaxFile = 0;
    std::wstring lpstrFileTitle;  // buffer: the chosen name without its folder
    DWORD nMaxFileTitle = 0;
    std::wstring lpstrInitialDir;
    std::wstring lpstrTitle;
    DWORD Flags = 0;
    WORD nFileOffset = 0;
    WORD nFileExtension = 0;
    std::wstring lpstrDefExt;
};
BOOL GetOpenFileNameA(OPENFILENAMEA* ofn);
BOOL GetSaveFileNameA(OPENFILENAMEA* ofn);
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;
DWORD CommDlgExtendedError();

// ---- Folder dialog ------------------------------------------------------------------------------
inline constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
inline constexpr UINT BIF_NEWDIALOGSTYLE = 0x0040;
inline constexpr UINT BFFM_INITIALIZED = 1;
inline constexpr UINT BFFM_SELCHANGED = 2;
inline constexpr UINT BFFM_SETSELECTIONA = 0x0400 + 102;  // wParam TRUE, lParam the path (const wchar_t*)
using BFFCALLBACK = int (*)(HWND, UINT, LPARAM, LPARAM);
using PIDLIST = long;  // an item list: a handle here
struct BROWSEINFOA {
    HWND hwndOwner = 0;
    PIDLIST pidlRoot = 0;
    std::wstring pszDisplayName;  // buffer
    std::wstring lpszTitle;
    UINT ulFlags = 0;
    BFFCALLBACK lpfn = nullptr;
    LPARAM lParam = 0;
    int iImage = 0;
};
// 0 when cancelled; free the list with CoTaskMemFree.
PIDLIST SHBrowseForFolderA(BROWSEINFOA* bi);
BOOL SHGetPathFromIDListA(PIDLIST pidl, std::wstring& buf);  // buf: 260 characters or more
void CoTaskMemFree(PIDLIST pidl);
inline PIDLIST SHBrowseForFolder(BROWSEINFOA* bi) { return SHBrowseForFolderA(bi); }
inline BOOL SHGetPathFromIDList(PIDLIST pidl, std::wstring& buf) { return SHGetPathFromIDListA(pidl, buf); }

namespace sim {

enum class Dlg { Message_Box, Color, Font, Open_File, Save_File, Folder };

// ---- Answers ------------------------------------------------------------------------------------
// `wait_ms`: time that passes with the box up before the answer is given (timers run meanwhile).
void Answer_Message_Box(int button, uint32_t wait_ms = 0);
// The answer, and `after` run once the box has gone and before its caller goes on: what the closing
// of the box leaves in the queue (a test posts it there).
void Answer_Message_Box_Then(int button, std::function<void()> after);
void Answer_Color(COLORREF color, uint32_t wait_ms = 0);
// The user also adds the colour to the dialog's custom colours, in slot 0 to 15.
void Answer_Color_Custom(COLORREF color, int slot, uint32_t wait_ms = 0);
void Answer_Font(const LOGFONTA& font, uint32_t wait_ms = 0);
void Answer_File(const std::wstring& path, uint32_t wait_ms = 0);  // open and save dialogs
void Answer_Folder(const std::wstring& path, uint32_t wait_ms = 0);
void Cancel_Dialog(Dlg kind, uint32_t wait_ms = 0);
size_t Answers_Left();

// ---- What was shown -----------------------------------------------------------------------------
struct Shown {
    Dlg kind = Dlg::Message_Box;
    HWND owner = 0;
    std::wstring text;     // message text, or the dialog's title
    std::wstring caption;  // message box caption
    UINT style = 0;        // message box type, or the dialog's flags
    std::wstring details;  // the dialog's other settings, "name=value" joined by "; "
    RECT rect;             // where the box stood when it was answered
    bool answered = false;
    std::wstring answer;  // "IDYES", a path, a colour "RRGGBB" as hex of the COLORREF, "cancel"
};
const std::vector<Shown>& Shown_Boxes();
void Clear_Shown();

// Called when a box or dialog has no fitting answer; see the top of this file.
void Set_Unanswered_Handler(std::function<void(const std::wstring&)> handler);
// Asked when a box or dialog is shown and no answer is queued, before it counts as unanswered: a
// host that keeps its own answers (quillet's "answer") queues the one for this box here, or none.
// `what` describes the box as the unanswered handler would.
void Set_Answer_Source(std::function<void(Dlg kind, const std::wstring& what)> source);

// Sounds played and beeps, in order: "PlaySoundA SystemHand 1", "MessageBeep 16".
const std::vector<std::wstring>& Sounds();

}  // namespace sim
}  // namespace win32
