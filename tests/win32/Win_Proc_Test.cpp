// Programs, the shell, help and system information: recorded, never executed.
#include "platform/win32/Win_Proc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Sys.h"
#include "platform/win32/Win_Timer.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "tests/support/Test_Env.h"

using namespace win32;

namespace {

// Used both to put the program file on the test drive and to compare with the recorded commands.
// It contains spaces, so most command lines put it in quotes.
const std::wstring Excel_Path = L"C:\\Program Files\\Microsoft Office\\Office15\\EXCEL.EXE";

class Win_Proc : public qt::Test_Env {
protected:
    // A window that is open before any program starts, so the window order isn't empty when the
    // tests look for new windows.
    HWND editor_ = 0;
    std::string marker_;

    void SetUp() override {
        Test_Env::SetUp();
        editor_ = CreateWindowExA(0, L"wndclass_desked_gsk", L"Microsoft Visual Basic",
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, 0, 0, 0, 0);
        // The program file is a script that would leave a marker if anything ran it.
        marker_ = Drive() + "/ran";
        // Created one level at a time, the parent before the folder inside it.
        vb::Fso::CreateFolder(L"C:\\Program Files\\Microsoft Office");
        vb::Fso::CreateFolder(L"C:\\Program Files\\Microsoft Office\\Office15");
        vb::Write_All_Bytes(Excel_Path, "#!/bin/sh\ntouch '" + marker_ + "'\n");
        // The file must be executable. Otherwise an accidental start would fail without leaving
        // the marker, and the check for the marker would prove nothing.
        std::filesystem::permissions(vb::Native_Path(Excel_Path), std::filesystem::perms::owner_all);
    }

    // Root owners of the given class from the foreground window down the window order.
    std::map<HWND, bool> Windows_Of(const wchar_t* cls) {
        // Used as a set: several windows with the same root owner give one entry.
        std::map<HWND, bool> out;
        std::wstring buf(64, L'\0');
        for (HWND h = GetForegroundWindow(); h; h = GetWindow(h, GW_HWNDNEXT)) {
            // Going up to the root owner makes a dialog count as the main window it belongs to.
            HWND r = GetAncestor(h, GA_ROOTOWNER);
            int n = GetClassNameA(r, buf, 64);
            // The buffer is longer than the name and is reused in each round, so only the n
            // characters just written are compared.
            if (buf.substr(0, static_cast<size_t>(n)) == cls) out[r] = true;
        }
        return out;
    }
};

TEST_F(Win_Proc, Started_Excel_Is_Recorded_Never_Executed_And_Takes_A_Paste) {
    // Taken before the start, so a window already open with this class can't be mistaken for the
    // new one.
    auto before = Windows_Of(L"XLMAIN");
    long pid = Shell(L"\"" + Excel_Path + L"\"", 1);
    ASSERT_NE(pid, 0);
    HANDLE proc = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    ASSERT_NE(proc, 0);
    // The window is looked for after the program reports that it's ready for input, since it need
    // not exist as soon as Shell returns.
    EXPECT_EQ(WaitForInputIdle(proc, INFINITE), 0u);
    CloseHandle(proc);

    HWND target = 0;
    for (auto& [h, yes] : Windows_Of(L"XLMAIN"))
        if (!before.count(h)) target = h;
    ASSERT_NE(target, 0);
    // The lookup ignores case: the program was started as EXCEL.EXE.
    EXPECT_EQ(target, sim::App_Window(L"excel.exe"));
    EXPECT_EQ(GetForegroundWindow(), target);

    Clipboard::Clear();
    Clipboard::SetText(L"Module1\tSub Main");
    DWORD tid = GetWindowThreadProcessId(target, nullptr);
    // Windows limits which threads may change the foreground window. Sharing the input state with
    // the target's thread for the moment of the switch gets round that, and the same pair of
    // threads is detached right after.
    AttachThreadInput(GetCurrentThreadId(), tid, TRUE);
    SetForegroundWindow(target);
    AttachThreadInput(GetCurrentThreadId(), tid, FALSE);
    // Each pair is a key and whether it goes up. Ctrl is released after the V and pressed anew for
    // Home, which makes two separate chords.
    for (auto [vk, up] : {std::pair{VK_CONTROL, 0},
                          {'V', 0},
                          {'V', 1},
                          {VK_CONTROL, 1},
                          {VK_CONTROL, 0},
                          {VK_HOME, 0},
                          {VK_HOME, 1},
                          {VK_CONTROL, 1}})
        keybd_event(static_cast<BYTE>(vk), 0, up ? KEYEVENTF_KEYUP : 0, 0);
    ASSERT_EQ(sim::Pastes().size(), 1u);
    EXPECT_EQ(sim::Pastes()[0].app, L"EXCEL.EXE");
    EXPECT_EQ(sim::Pastes()[0].text, L"Module1\tSub Main");
    // The chord sent after the paste is stored with it, so a test can check where the cursor was
    // sent.
    EXPECT_EQ(sim::Pastes()[0].keys_after, (std::vector<std::wstring>{L"Ctrl+Home"}));

    EXPECT_EQ(sim::Process_Log_Text(), L"Shell 1 \"" + Excel_Path + L"\"\n");
    EXPECT_EQ(sim::Processes()[0].program, Excel_Path);
    EXPECT_FALSE(std::filesystem::exists(marker_));
}

TEST_F(Win_Proc, Program_Starts_That_Fail) {
    // WinExec reports failure through its result: 2 means file not found, and values above 31 mean
    // success.
    EXPECT_EQ(WinExec(L"C:\\Nowhere\\tool.exe /x", 1), 2u);
    try {
        Shell(L"C:\\Nowhere\\tool.exe", 1);
        // Reached only if Shell doesn't throw. Without it the test would pass when no error is
        // raised.
        ADD_FAILURE() << "no error for a missing program";
    } catch (const vb::Vb_Error& e) {
        EXPECT_EQ(e.Number, 53);
    }
    EXPECT_GT(WinExec(L"notepad.exe C:\\a.txt", 1), 31u);  // found on the search path
    // Only the next start fails, so the same command line is refused once and then accepted.
    sim::Fail_Process_Start(1);
    PROCESS_INFORMATION pi;
    EXPECT_FALSE(CreateProcessA(nullptr, L"\"" + Excel_Path + L"\"", nullptr, nullptr, FALSE, 0, nullptr,
                                nullptr, nullptr, &pi));
    ASSERT_TRUE(CreateProcessA(nullptr, L"\"" + Excel_Path + L"\"", nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, nullptr, &pi));
    sim::Fail_Open_Process(1);
    EXPECT_EQ(OpenProcess(SYNCHRONIZE, FALSE, pi.dwProcessId), 0);
    // The forced failure has been used up by the call before, so this one fails because the
    // process id is unknown.
    EXPECT_EQ(OpenProcess(SYNCHRONIZE, FALSE, 0x9999), 0);
    // Failed starts are logged too, with a mark at the end. The OpenProcess calls leave no line.
    EXPECT_EQ(sim::Process_Log_Text(),
              L"WinExec 1 C:\\Nowhere\\tool.exe /x FAILED\n"
              L"Shell 1 C:\\Nowhere\\tool.exe FAILED\n"
              L"WinExec 1 notepad.exe C:\\a.txt\n"
              L"CreateProcessA 1 \"" +
                  Excel_Path +
                  L"\" FAILED\n"
                  L"CreateProcessA 1 \"" +
                  Excel_Path + L"\"\n");
    EXPECT_FALSE(std::filesystem::exists(marker_));
}

TEST_F(Win_Proc, A_Slow_Application_Window_Appears_After_Its_Delay) {
    sim::Set_App_Start_Delay(350);
    long pid = Shell(Excel_Path, 1);
    HANDLE proc = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    // The wait gives up after 100 ms, and that time has passed on the simulated clock.
    EXPECT_EQ(WaitForInputIdle(proc, 100), WAIT_TIMEOUT);
    EXPECT_EQ(sim::App_Window(L"EXCEL.EXE"), 0);
    int rounds = 0;
    // Checks before each sleep: at 100, 200 and 300 ms there is no window, and at 400 ms there is.
    // The limit of 100 rounds keeps a missing window from looping forever.
    while (!FindWindowA(L"XLMAIN", nullptr) && rounds < 100) {
        Sleep(100);
        ++rounds;
    }
    EXPECT_EQ(rounds, 3);  // 100 + 3 x 100 ms reach the 350 ms
    // A negative delay means that the window doesn't appear at all, even after the simulated
    // minute below.
    sim::Set_App_Start_Delay(-1);
    Shell(L"WINWORD.EXE", 1);
    sim::Wait(60000);
    EXPECT_EQ(FindWindowA(L"OpusApp", nullptr), 0);
}

TEST_F(Win_Proc, Shell_Opens_Help_And_Special_Folders) {
    vb::Write_All_Bytes(L"C:\\report.txt", "x");
    EXPECT_EQ(WshShell::Run(L"\"C:\\report.txt\"", 1), 0);
    EXPECT_THROW(WshShell::Run(L"\"C:\\missing.txt\"", 1), vb::Vb_Error);
    // ShellExecuteA reports success with a value above 32, so the exact number isn't checked.
    EXPECT_GT(ShellExecuteA(0, L"open", L"https://example.org/", nullptr, nullptr, 1), 32);

    vb::Write_All_Bytes(L"C:\\Quillet.chm", "help");
    HWND help = HtmlHelpA(0, L"C:\\Quillet.chm", HH_HELP_CONTEXT, 1200);
    ASSERT_NE(help, 0);
    // The viewer's window is titled with the file name without its folder and extension.
    EXPECT_EQ(FindWindowA(nullptr, L"Quillet"), help);
    EXPECT_EQ(HtmlHelpA(0, L"C:\\Quillet.chm", HH_DISPLAY_TOC, 0), help);  // the same window again
    HtmlHelpA(0, nullptr, HH_CLOSE_ALL, 0);
    EXPECT_FALSE(IsWindow(help));
    // The answer has to be ready beforehand, because the message box opens and closes inside the
    // HtmlHelpA call.
    sim::Answer_Message_Box(IDOK);
    EXPECT_EQ(HtmlHelpA(0, L"C:\\none.chm", HH_DISPLAY_TOC, 0), 0);
    ASSERT_FALSE(sim::Shown_Boxes().empty()) << "the viewer says it cannot open a missing file";
    EXPECT_EQ(sim::Shown_Boxes().back().caption, L"HTML ヘルプ");
    EXPECT_EQ(sim::Shown_Boxes().back().text, L"ファイルを開けません: mk:@MSITStore:C:\\none.chm。");
    EXPECT_EQ(sim::Process_Log_Text(),
              L"Run 1 \"C:\\report.txt\" (associated application)\n"
              L"Run 1 \"C:\\missing.txt\" (associated application) FAILED\n"
              L"ShellExecuteA 1 https://example.org/ (verb=open)\n"
              L"HtmlHelpA 0 C:\\Quillet.chm (command=15; data=1200)\n"
              L"HtmlHelpA 0 C:\\Quillet.chm (command=1; data=0)\n"
              L"HtmlHelpA 0  (command=18; data=0)\n"
              L"HtmlHelpA 0 C:\\none.chm (command=1; data=0) FAILED\n");

    struct Case {
        int csidl;
        std::wstring path;
    } cases[] = {
        {CSIDL_DESKTOP, L"C:\\Users\\user\\Desktop"},
        {CSIDL_PERSONAL, L"C:\\Users\\user\\Documents"},
        {CSIDL_FONTS, L"C:\\Windows\\Fonts"},
        {CSIDL_APPDATA, L"C:\\Users\\user\\AppData\\Roaming"},
    };
    for (const Case& c : cases) {
        long pidl = 0;
        ASSERT_EQ(SHGetSpecialFolderLocation(0, c.csidl, &pidl), S_OK) << c.csidl;
        std::wstring buf(256, L'\0');
        ASSERT_TRUE(SHGetPathFromIDListA(pidl, buf)) << c.csidl;
        // The path ends at the first null character, and the rest of the 256 characters is padding
        // that would spoil the comparison.
        EXPECT_EQ(buf.substr(0, buf.find(L'\0')), c.path) << c.csidl;
        // The caller owns the item list and frees it once the path has been read.
        CoTaskMemFree(pidl);
    }
    long pidl = 0;
    EXPECT_NE(SHGetSpecialFolderLocation(0, 0x7777, &pidl), S_OK);
    // An unknown folder number leaves nothing behind, so there is no list to free.
    EXPECT_EQ(pidl, 0);
}

TEST_F(Win_Proc, Computer_Name_And_Windows_Version) {
    std::wstring buf(177, L'\0');
    // Goes in as the room in the buffer and comes back as the length of the name without its final
    // null, here 10.
    DWORD size = 177;
    ASSERT_TRUE(GetComputerNameA(buf, &size));
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(buf.substr(0, size), L"QUILLET-PC");
    sim::Set_Computer_Name(L"DEV-BOX-01");
    std::wstring small(4, L'\0');
    size = 4;
    EXPECT_FALSE(GetComputerNameA(small, &size));
    // On failure the size needed is returned, this time counting the final null: 10 characters and
    // 1 make 11.
    EXPECT_EQ(size, 11u);

    OSVERSIONINFOA v;
    EXPECT_FALSE(GetVersionExA(&v));  // the record's size must be given
    v.dwOSVersionInfoSize = OSVERSIONINFOA_SIZE;
    ASSERT_TRUE(GetVersionExA(&v));
    EXPECT_EQ(v.dwMajorVersion, 6u);
    EXPECT_EQ(v.dwMinorVersion, 2u);
    EXPECT_EQ(v.szCSDVersion[0], L'\0');
    sim::Set_Windows_Version(6, 1, 7601, L"Service Pack 1");
    // The record still holds its size from before, so it can be filled again without setting it.
    GetVersionExA(&v);
    EXPECT_EQ(std::wstring(v.szCSDVersion), L"Service Pack 1");
}

}  // namespace
