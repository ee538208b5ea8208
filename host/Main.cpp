// quillet open <workbook folder> [--script <file>] [--interactive] [--drive <folder>] [--shots <folder>]
//
// Plays the editor: opens the workbook folder, registers the add-in library that lies beside the
// program, connects the registered add-ins, then reads commands from the script or the terminal.
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "host/Session.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Form.h"
#include "platform/office/Word_Sim.h"
#include "platform/office/Workbook_Folder.h"
#include "platform/vbe/Module_Text.h"
#include "platform/win32/Registry.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Hook.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Err.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Heap.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::cerr << "usage: quillet open <workbook folder> [--script <file>] [--interactive] [--drive <folder>] [--shots <folder>]\n";
    return 2;
}

// Ends the program once its work is saved and the add-in disconnected. The memory of the editor,
// the workbooks and the add-in's store goes back with the process instead of block by block, which
// after a large project's analysis costs as much as a tenth of the run. A sanitizer build ends as
// usual, so that its leak check runs.
#if defined(__SANITIZE_ADDRESS__)
#define QUILLET_EXIT_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define QUILLET_EXIT_CHECKS 1
#endif
#endif
int Quick_Exit(int status) {
#ifndef QUILLET_EXIT_CHECKS
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
#endif
    return status;
}

std::string Self_Folder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

// The stand-in system drive C:\ of this user, kept between runs.
std::string Drive_Folder(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("QUILLET_DRIVE"); env && *env) return env;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share/quillet/C";
}

// The library registered for the add-in's class, "" when the add-in is not registered.
std::wstring Registered_Library(const std::wstring& prog_id) {
    using namespace win32;
    auto text = [](HKEY root, const std::wstring& key) {
        HKEY k;
        if (RegOpenKeyExW(root, key, &k) != ERROR_SUCCESS) return std::wstring();
        Reg_Value v;
        std::wstring out = RegQueryValueExW(k, L"", &v) == ERROR_SUCCESS ? v.text : std::wstring();
        RegCloseKey(k);
        return out;
    };
    HKEY entry;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, std::wstring(vbe::Addins_Key) + L"\\" + prog_id, &entry) != ERROR_SUCCESS)
        return {};
    RegCloseKey(entry);
    const std::wstring clsid = text(HKEY_CLASSES_ROOT, prog_id + L"\\CLSID");
    return clsid.empty() ? std::wstring() : text(HKEY_CLASSES_ROOT, L"CLSID\\" + clsid + L"\\InprocServer32");
}

// Registers the add-in library beside the program, as its installer would: on the first run on this
// system drive, or when the registration names another library.
void Register_Addin_Library(host::Session& s) {
    std::string lib = Self_Folder() + "/ZunExl.so";
    if (!fs::exists(lib)) return;
    if (vb::Eq_Txt(Registered_Library(L"ZunExl.Connect"), vb::Win_Path(fs::canonical(lib).string()))) return;
    void* h = dlopen(lib.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!h) {
        s.vbe->Messages().push_back(L"Could not load " + vb::From_Utf8(lib) + L": " + vb::From_Utf8(dlerror()));
        return;
    }
    auto reg = reinterpret_cast<long (*)()>(dlsym(h, "DllRegisterServer"));
    if (!reg || reg() != vbe::hr::S_OK) {
        s.vbe->Messages().push_back(L"ZunExl could not register itself");
        return;
    }
    s.Print(L"registered the add-in ZunExl.Connect");
}

// On a fresh system drive (no registry yet: the machine's first start) quillet installs what a
// person's machine has besides the editor, as their installers would: the spreadsheet that hosts the
// editor and the word processor, in the office folder the add-in looks in for them, and the word
// processor registered for automation. A drive that has run before is left as it is, so that a
// machine without them stays one.
void Install_Office(host::Session& s) {
    if (vb::Fso::FileExists(L"C:\\Windows\\System32\\config\\registry.txt")) return;
    std::wstring folder = L"C:\\";
    try {
        for (const wchar_t* part : {L"Program Files", L"Microsoft Office 15", L"root", L"Office15"}) {
            folder += std::wstring(part) + L"\\";
            if (!vb::Fso::FolderExists(folder)) vb::Fso::CreateFolder(folder);
        }
        for (const wchar_t* exe : {L"EXCEL.EXE", L"WINWORD.EXE"})
            if (!vb::Fso::FileExists(folder + exe)) vb::Write_All_Bytes(folder + exe, "stand-in program\r\n");
        office::word::sim::Install();
    } catch (const vb::Vb_Error& e) {
        s.vbe->Messages().push_back(L"Could not install the spreadsheet and the word processor in " + folder + L": " + e.Description);
        return;
    }
    s.Print(L"installed the spreadsheet and the word processor in " + folder);
}

// The add-in's windows that came and went while it connected (its splash), with how long each stayed.
struct Shown_Window {
    long hwnd;
    std::wstring name;
    uint32_t from, to;
};
std::vector<Shown_Window>* g_shown = nullptr;  // set only while the add-ins connect

win32::LRESULT Watch_Windows(int code, win32::WPARAM wp, win32::LPARAM lp) {
    const long h = static_cast<long>(wp);
    if (code == win32::HCBT_ACTIVATE && g_shown) {
        forms::Control* c = forms::Control_From_hWnd(h);
        bool known = false;
        for (const auto& w : *g_shown) known = known || w.hwnd == h;
        if (c && !known) g_shown->push_back({h, c->Name(), vb::Clock::Ms(), 0});
    } else if (code == win32::HCBT_DESTROYWND && g_shown) {
        for (auto& w : *g_shown)
            if (w.hwnd == h && w.to == 0) w.to = vb::Clock::Ms();
    }
    return win32::CallNextHookEx(0, code, wp, lp);
}

// Connects the registered add-ins (connect mode 1, as at the editor's start) and tells what the
// add-in showed meanwhile.
void Connect_Addins(host::Session& s) {
    std::vector<Shown_Window> shown;
    g_shown = &shown;
    const win32::HHOOK hook = win32::SetWindowsHookExA(win32::WH_CBT, &Watch_Windows, 0, win32::GetCurrentThreadId());
    vbe::sim::Load_Registered(*s.vbe->Addins());
    if (hook) win32::UnhookWindowsHookEx(hook);
    g_shown = nullptr;
    for (const auto& w : shown)
        s.Print(L"the add-in showed " + w.name +
                (w.to ? L" for " + std::to_wstring(w.to - w.from) + L" ms" : std::wstring(L"; it is still open")));
}

vb::Date_T Real_Now() {
    using namespace std::chrono;
    double secs = duration<double>(system_clock::now().time_since_epoch()).count();
    std::time_t t = static_cast<std::time_t>(secs);
    std::tm local{};
    localtime_r(&t, &local);
    double offset = static_cast<double>(local.tm_gmtoff);
    return 25569.0 + (secs + offset) / 86400.0;  // 1970-01-01 is day 25569
}

}  // namespace

int main(int argc, char** argv) {
    vb::Use_Large_Heap_Pages();  // opening and analysing a large project touches a great deal of fresh memory
    std::string folder, script, drive, shots;
    bool interactive = false;
    if (argc < 3 || std::string(argv[1]) != "open") return Usage();
    folder = argv[2];
    for (int i = 3; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--script" && i + 1 < argc) script = argv[++i];
        else if (a == "--drive" && i + 1 < argc) drive = argv[++i];
        else if (a == "--shots" && i + 1 < argc) shots = argv[++i];
        else if (a == "--interactive") interactive = true;
        else return Usage();
    }
    if (!script.empty() && interactive) return Usage();

    // A write past the file-size limit fails with an error the save reports, instead of ending the
    // program with the edits unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    std::error_code ec;
    std::string root = Drive_Folder(drive);
    fs::create_directories(root, ec);
    if (ec) {
        std::cerr << "quillet: cannot create the system drive " << root << ": " << ec.message() << '\n';
        return 1;
    }
    vb::Set_System_Drive(fs::absolute(root).string());

    host::Session s(std::cout);
    s.commands = host::Make_Commands();
    s.shots_dir = shots;
    s.interactive = interactive || (script.empty() && isatty(0));
    if (s.interactive) vb::Clock::Set_Base(Real_Now());
    if (fs::is_regular_file(folder, ec)) {
        // A module or the manifest given for its workbook: name the folder that holds it.
        std::string parent = fs::path(folder).parent_path().string();
        std::cerr << "quillet: " << folder << " is a file; open takes the workbook's folder, such as "
                  << (parent.empty() ? "." : parent) << '\n';
        return 1;
    }
    s.vbe = vbe::VBE::Create();
    s.app = office::Application::Create(s.vbe);
    std::vector<std::wstring> warnings;
    try {
        s.workbooks = office::Open_Workbook_Tree(s.app, vb::From_Utf8(fs::absolute(folder).lexically_normal().string()), warnings);
    } catch (const vb::Vb_Error& e) {
        std::cerr << "quillet: cannot open " << folder << ": " << vb::To_Utf8(e.Description) << '\n';
        return 1;
    }
    s.workbook = s.workbooks.front();
    for (const auto& w : warnings) s.Print(L"warning: " + w);
    for (const auto& wb : s.workbooks)
        s.Print(L"opened " + wb->FullName() + L" (" + std::to_wstring(vbe::sim::Components(*wb->VBProject())->Count()) + L" modules)");
    // A box the add-in shows takes the script's answer, else it is printed and takes its default
    // button, as a person pressing Enter would.
    host::Install_Answerer(s);
    Install_Office(s);
    Register_Addin_Library(s);
    Connect_Addins(s);
    s.Show_Messages();

    std::vector<std::wstring> lines;
    size_t next = 0;
    auto last = std::chrono::steady_clock::now();
    if (!script.empty()) {
        std::ifstream f(script, std::ios::binary);
        if (!f) {
            std::cerr << "quillet: cannot read " << script << '\n';
            s.Close();
            return 1;
        }
        std::ostringstream ss;
        ss << f.rdbuf();
        bool nl;
        lines = vbe::Split_Text_Lines(vb::Decode_Text(ss.str()), nl);
        // The script's next command; its comments print as they are passed.
        s.read_line = [&](std::wstring& line) {
            while (next < lines.size()) {
                std::wstring t = lines[next++];
                while (!t.empty() && (t.front() == L' ' || t.front() == L'\t')) t.erase(0, 1);
                if (t.empty()) continue;
                if (t[0] == L'#') {
                    s.Print(t);
                    continue;
                }
                line = t;
                return true;
            }
            return false;
        };
    } else {
        s.read_line = [&](std::wstring& line) {
            std::string raw;
            if (s.interactive) std::cout << "quillet> " << std::flush;
            if (!std::getline(std::cin, raw)) return false;
            if (s.interactive) {
                // Interactively the virtual clock follows real time.
                auto now = std::chrono::steady_clock::now();
                auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count();
                last = now;
                if (ms > 0) win32::sim::Wait(static_cast<uint32_t>(std::min<long long>(ms, 3600000)));
            }
            line = vb::From_Utf8(raw);
            return true;
        };
    }
    for (std::wstring line; s.Next_Line(line);) {
        s.Echo_Line(line);
        if (!s.Run_Line(line)) break;
    }
    if (s.exit_status) return Quick_Exit(s.exit_status);
    const bool closed = s.Close();
    if (!s.interactive && s.errors > 0) {
        s.Print(L"the script ended after " + std::to_wstring(s.errors) + L" error line(s)");
        return Quick_Exit(1);
    }
    return Quick_Exit(closed ? 0 : 1);
}
