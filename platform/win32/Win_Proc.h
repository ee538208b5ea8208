// Processes, the shell and help. Nothing here reaches the real system: every program start, shell
// open and help call is recorded (sim::Processes) and never executed. A program given by a full path
// must exist on the stand-in drive; a bare name counts as found on the search path.
//
// Started programs: "EXCEL.EXE" and "WINWORD.EXE" become stand-in applications (a thread of their own
// with a main window of class "XLMAIN" / "OpusApp" that takes the front); the main window records a
// Ctrl+V paste of the clipboard (sim::Pastes), unless a library above the platform provides the
// program (sim::Register_App: the word processor's own stand-in does). Other programs get a process id
// and no window.
#pragma once
#include <string>
#include <vector>

#include "platform/win32/Win_Types.h"

namespace win32 {

// ---- Processes ----------------------------------------------------------------------------------
struct STARTUPINFOA {
    DWORD cb = 0;
    DWORD dwFlags = 0;
    WORD wShowWindow = 1;
};
struct PROCESS_INFORMATION {
    HANDLE hProcess = 0;
    HANDLE hThread = 0;
    DWORD dwProcessId = 0;
    DWORD dwThreadId = 0;
};
inline constexpr DWORD STARTF_USESHOWWINDOW = 0x00000001;
inline constexpr DWORD SYNCHRONIZE = 0x00100000;
inline constexpr DWORD PROCESS_QUERY_INFORMATION = 0x0400;
inline constexpr DWORD PROCESS_ALL_ACCESS = 0x001F0FFF;
inline constexpr DWORD INFINITE = 0xFFFFFFFF;
inline constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
inline constexpr DWORD WAIT_TIMEOUT = 0x00000102;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
inline constexpr DWORD STILL_ACTIVE = 0x00000103;

// Returns a value above 31 on success, 2 (file not found) when the program is missing.
UINT WinExec(const std::wstring& command_line, UINT show);
// `application` may be nullptr: the program is then the first word of the command line.
BOOL CreateProcessA(const wchar_t* application, const std::wstring& command_line, const void* process_attrs,
                    const void* thread_attrs, BOOL inherit_handles, DWORD flags, const void* environment,
                    const wchar_t* current_dir, const STARTUPINFOA* startup, PROCESS_INFORMATION* info);
// The original language's Shell: the new process id; raises 53 when the program is missing.
long Shell(const std::wstring& path_name, int window_style = 1);
HANDLE OpenProcess(DWORD access, BOOL inherit, DWORD process_id);  // 0 for an unknown process
BOOL CloseHandle(HANDLE h);
DWORD WaitForInputIdle(HANDLE process, DWORD ms);  // 0 once the program is ready, WAIT_TIMEOUT before
DWORD WaitForSingleObject(HANDLE h, DWORD ms);     // a stand-in program never ends by itself
BOOL GetExitCodeProcess(HANDLE process, DWORD* code);
BOOL TerminateProcess(HANDLE process, UINT exit_code);
DWORD GetLastError();

// ---- Shell --------------------------------------------------------------------------------------
// Opens a document with its associated program: returns a value above 32, 2 when the file is missing.
HINSTANCE ShellExecuteA(HWND owner, const wchar_t* verb, const std::wstring& file, const wchar_t* parameters,
                        const wchar_t* directory, int show);
// The script host's shell object: WshShell.Run(command, style, wait) gives 0 (the exit code when waited).
namespace WshShell {
long Run(const std::wstring& command, int window_style = 1, bool wait_on_return = false);
}

// Special folders by number: the desktop (0), documents (5), fonts (20), application data (26) ...
// with the paths the stand-in machine's environment gives (runtime Environ).
inline constexpr int CSIDL_DESKTOP = 0x0000;
inline constexpr int CSIDL_PERSONAL = 0x0005;
inline constexpr int CSIDL_DESKTOPDIRECTORY = 0x0010;
inline constexpr int CSIDL_FONTS = 0x0014;
inline constexpr int CSIDL_APPDATA = 0x001A;
inline constexpr int CSIDL_LOCAL_APPDATA = 0x001C;
inline constexpr int CSIDL_COMMON_APPDATA = 0x0023;
inline constexpr int CSIDL_WINDOWS = 0x0024;
inline constexpr int CSIDL_SYSTEM = 0x0025;
inline constexpr int CSIDL_PROGRAM_FILES = 0x0026;
inline constexpr int CSIDL_PROFILE = 0x0028;
inline constexpr int CSIDL_PROGRAM_FILESX86 = 0x002A;
inline constexpr long S_OK = 0;
inline constexpr long E_FAIL = static_cast<long>(0x80004005L);
inline constexpr long E_INVALIDARG = static_cast<long>(0x80070057L);
// Gives an item list (free it with CoTaskMemFree, Win_Dlg.h) to read with SHGetPathFromIDListA.
long SHGetSpecialFolderLocation(HWND owner, int csidl, long* pidl);

// ---- Help ---------------------------------------------------------------------------------------
inline constexpr UINT HH_DISPLAY_TOPIC = 0x0000;
inline constexpr UINT HH_DISPLAY_TOC = 0x0001;
inline constexpr UINT HH_DISPLAY_INDEX = 0x0002;
inline constexpr UINT HH_HELP_CONTEXT = 0x000F;
inline constexpr UINT HH_CLOSE_ALL = 0x0012;
// Opens (or reuses) the help window, class "HH Parent", titled by sim::Set_Help_Title (the file's
// name without folder and extension by default); 0 for HH_CLOSE_ALL, which closes every help window,
// and when the file is missing, after the viewer's message box "HTML ヘルプ" naming the file.
HWND HtmlHelpA(HWND caller, const wchar_t* file, UINT command, uintptr_t data);

namespace sim {
struct Process_Rec {
    std::wstring how;      // "WinExec", "CreateProcessA", "Shell", "ShellExecuteA", "Run", "HtmlHelpA"
    std::wstring command;  // the command line, the file opened, or the help file
    std::wstring program;  // the program's path as it was resolved ("" for shell opens and help)
    std::wstring extra;    // verb, parameters, folder, help command and data
    int show = 0;
    DWORD pid = 0;
    bool started = false;  // false when the start failed
};
const std::vector<Process_Rec>& Processes();
std::wstring Process_Log_Text();  // one line each: how, show, command

// The next `count` program starts fail as with a missing program (-1: until 0).
void Fail_Process_Start(int count);
// OpenProcess fails for the next `count` calls.
void Fail_Open_Process(int count);
// A started application's main window appears only after this much time (Sleep or Wait); -1 never.
void Set_App_Start_Delay(long ms);
// The main window of the stand-in application for an exe name (any case), 0 when not running.
HWND App_Window(const std::wstring& exe_name);
struct Paste_Rec {
    std::wstring app;  // "EXCEL.EXE"
    std::wstring text;
    std::wstring rtf;
    std::vector<std::wstring> keys_after;  // later key chords the window got: "Ctrl+Home"
};
const std::vector<Paste_Rec>& Pastes();
void Set_Help_Title(const std::wstring& title);
// A stand-in application that a library above the platform provides for a program name ("WINWORD.EXE"):
// called on the started program's thread when its window is due, it makes and shows the program's
// window and returns it; the program's keys are then its own (no paste is recorded for it).
using App_Maker = HWND (*)(DWORD thread_id);
void Register_App(const std::wstring& exe_name, App_Maker make);
}  // namespace sim

}  // namespace win32
