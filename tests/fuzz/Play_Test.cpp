// The played sessions of the harnesses run one after another in one process: each starts from the
// state a new process has, whatever the session before it left.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/Mod_SysInf.h"
#include "fuzz/Fuzz.h"
#include "platform/win32/Registry.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Hook.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Timer.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Err.h"
#include "tests/support/Test_Env.h"

namespace {

namespace fs = std::filesystem;

class Fuzz_Play : public qt::Test_Env {};

std::string Hash_Of(const std::string& bytes) {
    unsigned long long h = 1469598103934665603ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return std::to_string(h);
}

// The probe: it pastes, shows a piece of Main and the windows, then tells what the session holds
// beside what it printed: the desktop, timers, hooks, the clipboard, the clock, the error, the
// settings, a registry value, and every file of the drive with its bytes and permissions.
std::string Probe(qf::Play& p) {
    const size_t from = p.out.str().size();
    for (const wchar_t* l : {L"goto Main 18 1", L"click \"ﾒﾆｭｰ ﾊﾞｰ/編集(&E)/貼り付け(&P)\"", L"show Main 14 22", L"windows"})
        p.Run(l);
    p.Check_Clean("the probe");
    std::string o = p.out.str().substr(from);
    o += vb::To_Utf8(win32::sim::Desktop_Snapshot());
    o += "\ntimers " + std::to_string(win32::sim::Timer_Count()) + " hooks " +
         std::to_string(win32::sim::Hook_Count(win32::WH_GETMESSAGE)) + "/" +
         std::to_string(win32::sim::Hook_Count(win32::WH_KEYBOARD)) + "/" +
         std::to_string(win32::sim::Hook_Count(win32::WH_CALLWNDPROC)) + "\nclipboard " +
         vb::To_Utf8(win32::sim::Clipboard_Text()) + "\nclock " + std::to_string(vb::Clock::Ms64()) + " error " +
         std::to_string(vb::Err().Number) + "\nsettings " +
         Hash_Of(Mod_SysInf::Put_SysInf_Img(Mod_SysInf::SysInfA, Mod_SysInf::SysInfB)) + "\nregistry ";
    win32::HKEY k = nullptr;
    win32::Reg_Value v;
    if (win32::RegOpenKeyExW(win32::HKEY_CURRENT_USER, L"Software\\Probe", &k) == 0) {
        win32::RegQueryValueExW(k, L"v", &v);
        win32::RegCloseKey(k);
    }
    o += vb::To_Utf8(v.text) + "\n";
    const std::string root = qf::Fuzz_Drive();
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        struct stat st {};
        ::stat(e.path().c_str(), &st);
        std::string line = e.path().string().substr(root.size()) + " " + std::to_string(st.st_mode & 07777);
        if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            line += " " + Hash_Of(std::string(std::istreambuf_iterator<char>(in), {}));
        }
        files.push_back(line);
    }
    std::sort(files.begin(), files.end());
    for (const auto& f : files) o += f + "\n";
    return o;
}

void Lines(qf::Play& p, const std::vector<std::wstring>& lines) {
    for (const auto& l : lines) p.Run(l);
}

// A bar control whose path holds `part`.
std::wstring Bar_With(const qf::Play& p, const std::wstring& part) {
    for (const auto& b : p.Bar_Paths())
        if (b.find(part) != std::wstring::npos) return b;
    return L"";
}

// What the probe sees in a session with the add-in connected after `first` ran in it.
std::string Played(const std::function<void(qf::Play&)>& first) {
    qf::Play p(qf::Sample_Book(), true);
    p.Run(L"wait 600");
    first(p);
    return Probe(p);
}

TEST_F(Fuzz_Play, A_Session_Sees_Nothing_Of_The_One_Before) {
    const auto nothing = [](qf::Play&) {};
    const std::string fresh = Played(nothing);
    ASSERT_NE(fresh.find("Main"), std::string::npos) << fresh;
    // Each first session leaves a different kind of state behind.
    const std::vector<std::pair<const char*, std::function<void(qf::Play&)>>> firsts = {
        {"a tool window", [](qf::Play& p) { p.Run(L"click " + qf::Quoted(Bar_With(p, L"コード制御構造"))); }},
        {"an edited module", [](qf::Play& p) { Lines(p, {L"goto Main 20 1", L"type Dim a_left_this"}); }},
        {"a saved file", [](qf::Play& p) { Lines(p, {L"goto Main 20 1", L"type Dim a_saved_this", L"save"}); }},
        {"a quit (settings and files saved)", [](qf::Play& p) { p.s.Close(); }},
        {"a changed setting", [](qf::Play&) { Mod_SysInf::SysInfA.VerRev += 7; }},
        {"a registry value",
         [](qf::Play&) {
             win32::HKEY k = nullptr;
             win32::RegCreateKeyExW(win32::HKEY_CURRENT_USER, L"Software\\Probe", &k);
             win32::RegSetValueExW(k, L"v", {win32::REG_SZ, L"left", 0});
             win32::RegCloseKey(k);
         }},
        {"a timer", [](qf::Play&) { win32::SetTimer(0, 0, 60000, nullptr); }},
        {"a clipboard text",
         [](qf::Play& p) { Lines(p, {L"goto Main 14 1", L"select 14 1 15 1", L"click \"ﾒﾆｭｰ ﾊﾞｰ/編集(&E)/ｺﾋﾟｰ(&C)\""}); }},
        {"an analysis", [](qf::Play& p) { p.Run(L"click " + qf::Quoted(Bar_With(p, L"プロジェクト情報取得"))); }},
        {"time passed", [](qf::Play& p) { p.Run(L"wait 5000"); }},
        {"an error", [](qf::Play&) { vb::Err().Number = 5; }},
    };
    for (const auto& [what, first] : firsts) {
        SCOPED_TRACE(what);
        // Within one session the probe sees what the first part did: the case shows a leftover. The
        // next session starts after that one.
        EXPECT_NE(Played(first), fresh);
        EXPECT_EQ(Played(nothing), fresh);
    }
}

}  // namespace
