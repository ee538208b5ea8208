#include "platform/win32/Win_Proc.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Impl.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Timer.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_State.h"

namespace win32 {

using namespace impl;

namespace {

struct App_Kind {
    const wchar_t* exe;
    const wchar_t* cls;
    const wchar_t* caption;
};
constexpr App_Kind App_Kinds[] = {
    {L"EXCEL.EXE", L"XLMAIN", L"Microsoft Excel - Book1"},
    {L"WINWORD.EXE", L"OpusApp", L"文書 1 - Microsoft Word"},
};

struct Proc {
    std::wstring exe;  // file name, upper case
    DWORD tid = 0;
    const App_Kind* app = nullptr;
    HWND main = 0;
    uint64_t window_due = 0;  // when the main window appears (UINT64_MAX: never)
    bool ended = false;
    DWORD exit_code = 0;
};

struct Proc_State {
    std::vector<sim::Process_Rec> log;
    std::map<DWORD, Proc> procs;
    std::map<HANDLE, DWORD> handles;  // process handle -> process id
    std::map<HWND, DWORD> app_windows;
    std::vector<sim::Paste_Rec> pastes;
    HANDLE next_handle = 0x00C10010;
    int fail_start = 0;
    int fail_open = 0;
    long start_delay = 0;
    std::wstring help_title;
    DWORD last_error = 0;
};

Proc_State p_;

// Applications provided from above the platform: registered once as their library loads, not reset.
std::map<std::wstring, sim::App_Maker> g_makers;

void Reset_Proc() {
    p_ = Proc_State{};
}
vb::State_Reset reg_proc(L"win32::processes", &Reset_Proc);

std::wstring Upper(std::wstring s) {
    for (auto& c : s) c = static_cast<wchar_t>(std::towupper(c));
    return s;
}

std::wstring File_Part(const std::wstring& path) {
    size_t at = path.find_last_of(L"\\/");
    return at == std::wstring::npos ? path : path.substr(at + 1);
}

bool Exists(const std::wstring& program);

// The program of a command line: the quoted first part; unquoted, the shortest run of words that
// names an existing file ("C:\Program Files\x.exe /a" tries "C:\Program" first), else the first word.
std::wstring Program_Of(const std::wstring& cmd) {
    size_t i = cmd.find_first_not_of(L' ');
    if (i == std::wstring::npos) return {};
    if (cmd[i] == L'"') {
        size_t end = cmd.find(L'"', i + 1);
        return cmd.substr(i + 1, end == std::wstring::npos ? std::wstring::npos : end - i - 1);
    }
    size_t first_end = cmd.find(L' ', i);
    std::wstring first = cmd.substr(i, first_end == std::wstring::npos ? std::wstring::npos : first_end - i);
    for (size_t end = first_end; end != std::wstring::npos; end = cmd.find(L' ', end + 1)) {
        std::wstring candidate = cmd.substr(i, end - i);
        if (Exists(candidate) && candidate.find(L'\\') != std::wstring::npos) return candidate;
    }
    std::wstring whole = cmd.substr(i);
    if (whole != first && Exists(whole) && whole.find(L'\\') != std::wstring::npos) return whole;
    return first;
}

bool Is_Url(const std::wstring& s) {
    return s.find(L"://") != std::wstring::npos;
}

// A path must exist on the stand-in drive; a bare name is found on the search path.
bool Exists(const std::wstring& program) {
    if (program.empty()) return false;
    if (Is_Url(program)) return true;
    if (program.find(L'\\') == std::wstring::npos && program.find(L'/') == std::wstring::npos) return true;
    return vb::Fso::FileExists(program);
}

bool Take_Failure(int& counter) {
    if (counter == 0) return false;
    if (counter > 0) --counter;
    return true;
}

LRESULT App_Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0) {
        auto it = p_.app_windows.find(h);
        if (it != p_.app_windows.end()) {
            if (wp == 'V') {
                sim::Paste_Rec rec;
                rec.app = p_.procs[it->second].exe;
                rec.text = sim::Clipboard_Text();
                rec.rtf = sim::Clipboard_Rtf();
                p_.pastes.push_back(rec);
            } else if (wp == VK_HOME && !p_.pastes.empty()) {
                p_.pastes.back().keys_after.push_back(L"Ctrl+Home");
            }
        }
        return 0;
    }
    return DefWindowProcA(h, msg, wp, lp);
}

void Open_Window(DWORD pid) {
    Proc& pr = p_.procs[pid];
    if (!pr.app || pr.main) return;
    if (auto m = g_makers.find(pr.exe); m != g_makers.end()) {
        sim::Run_As_Thread(pr.tid, [&] { pr.main = m->second(pr.tid); });
        g.foreground = pr.main;
        return;
    }
    sim::Run_As_Thread(pr.tid, [&] {
        pr.main = CreateWindowExA(WS_EX_APPWINDOW, pr.app->cls, pr.app->caption, WS_OVERLAPPEDWINDOW, 0, 0,
                                  g.work_area.right, g.work_area.bottom, 0, 0, 0, 0);
        SetWindowLongA(pr.main, GWL_WNDPROC, &App_Proc);
        ShowWindow(pr.main, SW_SHOWNORMAL);
    });
    p_.app_windows[pr.main] = pid;
    // A program the user just started comes to the front.
    g.foreground = pr.main;
}

DWORD Start(const std::wstring& how, const std::wstring& command, std::wstring program, int show,
            std::wstring extra = {}) {
    sim::Process_Rec rec;
    rec.how = how;
    rec.command = command;
    rec.program = program;
    rec.extra = std::move(extra);
    rec.show = show;
    if (Take_Failure(p_.fail_start) || !Exists(program)) {
        p_.last_error = 2;  // ERROR_FILE_NOT_FOUND
        p_.log.push_back(rec);
        return 0;
    }
    DWORD tid = sim::New_Thread();
    DWORD pid = Thread_Of(tid).pid;
    Proc pr;
    pr.exe = Upper(File_Part(program));
    pr.tid = tid;
    for (const App_Kind& k : App_Kinds)
        if (pr.exe == k.exe) pr.app = &k;
    uint64_t now = vb::Clock::Ms64();
    pr.window_due = p_.start_delay < 0 ? UINT64_MAX : now + static_cast<uint64_t>(p_.start_delay);
    p_.procs[pid] = pr;
    rec.pid = pid;
    rec.started = true;
    p_.log.push_back(rec);
    if (pr.app && pr.window_due <= now) Open_Window(pid);
    return pid;
}

HANDLE New_Handle(DWORD pid) {
    HANDLE h = p_.next_handle;
    p_.next_handle += 4;
    p_.handles[h] = pid;
    return h;
}

Proc* Proc_Of_Handle(HANDLE h) {
    auto it = p_.handles.find(h);
    if (it == p_.handles.end()) return nullptr;
    auto pr = p_.procs.find(it->second);
    return pr == p_.procs.end() ? nullptr : &pr->second;
}

}  // namespace

namespace impl {
void Start_Due_Apps() {
    uint64_t now = vb::Clock::Ms64();
    for (auto& [pid, pr] : p_.procs)
        if (pr.app && !pr.main && !pr.ended && pr.window_due <= now) Open_Window(pid);
}
}  // namespace impl

// ---- Processes ----------------------------------------------------------------------------------

UINT WinExec(const std::wstring& command_line, UINT show) {
    return Start(L"WinExec", command_line, Program_Of(command_line), static_cast<int>(show)) ? 33 : 2;
}

BOOL CreateProcessA(const wchar_t* application, const std::wstring& command_line, const void*, const void*,
                    BOOL, DWORD, const void*, const wchar_t* current_dir, const STARTUPINFOA* startup,
                    PROCESS_INFORMATION* info) {
    std::wstring program = application ? std::wstring(application) : Program_Of(command_line);
    int show = startup && (startup->dwFlags & STARTF_USESHOWWINDOW) ? startup->wShowWindow : 1;
    DWORD pid = Start(L"CreateProcessA", command_line, program, show,
                      current_dir ? L"dir=" + std::wstring(current_dir) : L"");
    if (!pid) return FALSE;
    if (info) {
        info->dwProcessId = pid;
        info->dwThreadId = p_.procs[pid].tid;
        info->hProcess = New_Handle(pid);
        info->hThread = New_Handle(pid);
    }
    return TRUE;
}

long Shell(const std::wstring& path_name, int window_style) {
    DWORD pid = Start(L"Shell", path_name, Program_Of(path_name), window_style);
    if (!pid) vb::Raise(vb::vbErrFileNotFound, {}, L"Shell");
    return static_cast<long>(pid);
}

HANDLE OpenProcess(DWORD, BOOL, DWORD process_id) {
    if (Take_Failure(p_.fail_open) || !p_.procs.count(process_id)) {
        p_.last_error = 87;  // ERROR_INVALID_PARAMETER
        return 0;
    }
    return New_Handle(process_id);
}

BOOL CloseHandle(HANDLE h) {
    return p_.handles.erase(h) ? TRUE : FALSE;
}

DWORD WaitForInputIdle(HANDLE process, DWORD ms) {
    Proc* pr = Proc_Of_Handle(process);
    if (!pr) return WAIT_FAILED;
    if (!pr->app || pr->main) return 0;
    // Ready once its window is up: wait for that, as far as the time-out allows.
    uint64_t now = vb::Clock::Ms64();
    if (pr->window_due == UINT64_MAX || (ms != INFINITE && pr->window_due > now + ms)) {
        if (ms != INFINITE) Sleep(ms);
        return WAIT_TIMEOUT;
    }
    if (pr->window_due > now) Sleep(static_cast<DWORD>(pr->window_due - now));
    return 0;
}

DWORD WaitForSingleObject(HANDLE h, DWORD ms) {
    Proc* pr = Proc_Of_Handle(h);
    if (!pr) return WAIT_FAILED;
    if (pr->ended) return WAIT_OBJECT_0;
    if (ms != INFINITE) Sleep(ms);
    return WAIT_TIMEOUT;
}

BOOL GetExitCodeProcess(HANDLE process, DWORD* code) {
    Proc* pr = Proc_Of_Handle(process);
    if (!pr || !code) return FALSE;
    *code = pr->ended ? pr->exit_code : STILL_ACTIVE;
    return TRUE;
}

BOOL TerminateProcess(HANDLE process, UINT exit_code) {
    Proc* pr = Proc_Of_Handle(process);
    if (!pr || pr->ended) return FALSE;
    pr->ended = true;
    pr->exit_code = exit_code;
    if (pr->main && IsWindow(pr->main)) {
        p_.app_windows.erase(pr->main);
        DestroyWindow(pr->main);
    }
    return TRUE;
}

DWORD GetLastError() {
    return p_.last_error;
}

// ---- Shell --------------------------------------------------------------------------------------

HINSTANCE ShellExecuteA(HWND owner, const wchar_t* verb, const std::wstring& file, const wchar_t* parameters,
                        const wchar_t* directory, int show) {
    (void)owner;
    std::wstring extra = L"verb=" + std::wstring(verb ? verb : L"open");
    if (parameters && *parameters) extra += L"; params=" + std::wstring(parameters);
    if (directory && *directory) extra += L"; dir=" + std::wstring(directory);
    sim::Process_Rec rec;
    rec.how = L"ShellExecuteA";
    rec.command = file;
    rec.extra = extra;
    rec.show = show;
    rec.started = !Take_Failure(p_.fail_start) && Exists(file);
    p_.log.push_back(rec);
    return rec.started ? 42 : 2;
}

namespace WshShell {
long Run(const std::wstring& command, int window_style, bool wait_on_return) {
    std::wstring program = Program_Of(command);
    std::wstring ext = Upper(program.substr(std::min(program.size(), program.find_last_of(L'.'))));
    if (ext == L".EXE" || ext == L".COM" || ext == L".BAT" || ext == L".CMD" || ext.empty()) {
        if (!Start(L"Run", command, program, window_style, wait_on_return ? L"wait" : L""))
            vb::Raise(static_cast<long>(0x80070002L), L"The system cannot find the file specified.",
                      L"WshShell.Run");
        return 0;
    }
    // A document: the shell opens it in the program associated with its extension.
    sim::Process_Rec rec;
    rec.how = L"Run";
    rec.command = command;
    rec.extra = L"associated application";
    rec.show = window_style;
    rec.started = !Take_Failure(p_.fail_start) && Exists(program);
    p_.log.push_back(rec);
    if (!rec.started)
        vb::Raise(static_cast<long>(0x80070002L), L"The system cannot find the file specified.",
                  L"WshShell.Run");
    return 0;
}
}  // namespace WshShell

long SHGetSpecialFolderLocation(HWND, int csidl, long* pidl) {
    if (!pidl) return E_INVALIDARG;
    *pidl = 0;
    std::wstring profile = vb::Environ(L"USERPROFILE");
    std::wstring path;
    switch (csidl) {
        case CSIDL_DESKTOP:
        case CSIDL_DESKTOPDIRECTORY:
            path = profile + L"\\Desktop";
            break;
        case CSIDL_PERSONAL:
            path = profile + L"\\Documents";
            break;
        case CSIDL_FONTS:
            path = vb::Environ(L"WINDIR") + L"\\Fonts";
            break;
        case CSIDL_APPDATA:
            path = vb::Environ(L"APPDATA");
            break;
        case CSIDL_LOCAL_APPDATA:
            path = vb::Environ(L"LOCALAPPDATA");
            break;
        case CSIDL_COMMON_APPDATA:
            path = vb::Environ(L"SYSTEMDRIVE") + L"\\ProgramData";
            break;
        case CSIDL_WINDOWS:
            path = vb::Environ(L"WINDIR");
            break;
        case CSIDL_SYSTEM:
            path = vb::Environ(L"WINDIR") + L"\\System32";
            break;
        case CSIDL_PROGRAM_FILES:
            path = vb::Environ(L"PROGRAMFILES");
            break;
        case CSIDL_PROFILE:
            path = profile;
            break;
        case CSIDL_PROGRAM_FILESX86:
            path = vb::Environ(L"PROGRAMFILES(X86)");
            break;
        default:
            return E_INVALIDARG;
    }
    if (path.empty()) return E_FAIL;
    *pidl = New_Pidl(path);
    return S_OK;
}

// ---- Help ---------------------------------------------------------------------------------------

HWND HtmlHelpA(HWND caller, const wchar_t* file, UINT command, uintptr_t data) {
    std::wstring f = file ? file : L"";
    std::wstring path = f.substr(0, std::min(f.find(L"::"), f.find(L'>')));
    sim::Process_Rec rec;
    rec.how = L"HtmlHelpA";
    rec.command = f;
    rec.extra =
        L"command=" + std::to_wstring(command) + L"; data=" + std::to_wstring(static_cast<long long>(data));
    if (command == HH_CLOSE_ALL) {
        rec.started = true;
        p_.log.push_back(rec);
        while (HWND h = FindWindowA(L"HH Parent", nullptr)) DestroyWindow(h);
        return 0;
    }
    rec.started = !path.empty() && vb::Fso::FileExists(path);
    p_.log.push_back(rec);
    if (!rec.started) {
        // The viewer's own complaint, as it gives it for a file it cannot open.
        MessageBoxA(caller, L"ファイルを開けません: mk:@MSITStore:" + path + L"。", L"HTML ヘルプ", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    std::wstring title = p_.help_title;
    if (title.empty()) {
        title = File_Part(path);
        title = title.substr(0, title.find_last_of(L'.'));
    }
    HWND h = FindWindowA(L"HH Parent", title.c_str());
    if (!h)
        h = CreateWindowExA(0, L"HH Parent", title, WS_OVERLAPPEDWINDOW, 200, 100, 900, 700, caller, 0, 0, 0);
    ShowWindow(h, SW_SHOWNORMAL);
    return h;
}

namespace sim {

const std::vector<Process_Rec>& Processes() {
    return p_.log;
}

std::wstring Process_Log_Text() {
    std::wostringstream os;
    for (const Process_Rec& r : p_.log) {
        os << r.how << L" " << r.show << L" " << r.command;
        if (!r.extra.empty()) os << L" (" << r.extra << L")";
        if (!r.started) os << L" FAILED";
        os << L"\n";
    }
    return os.str();
}

void Fail_Process_Start(int count) {
    p_.fail_start = count;
}
void Fail_Open_Process(int count) {
    p_.fail_open = count;
}
void Set_App_Start_Delay(long ms) {
    p_.start_delay = ms;
}

HWND App_Window(const std::wstring& exe_name) {
    std::wstring exe = Upper(exe_name);
    for (auto& [pid, pr] : p_.procs)
        if (pr.exe == exe && !pr.ended && pr.main && IsWindow(pr.main)) return pr.main;
    return 0;
}

const std::vector<Paste_Rec>& Pastes() {
    return p_.pastes;
}
void Set_Help_Title(const std::wstring& title) {
    p_.help_title = title;
}
void Register_App(const std::wstring& exe_name, App_Maker make) {
    g_makers[Upper(exe_name)] = make;
}

}  // namespace sim
}  // namespace win32
