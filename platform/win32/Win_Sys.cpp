#include "platform/win32/Win_Sys.h"

#include <algorithm>

#include "runtime/Vb_State.h"

namespace win32 {

namespace {

struct Sys_State {
    std::wstring computer = L"QUILLET-PC";
    DWORD major = 6;
    DWORD minor = 2;
    DWORD build = 9200;
    std::wstring service_pack;
};

Sys_State s_sys;

void Reset_Sys() {
    s_sys = Sys_State{};
}
vb::State_Reset reg_sys(L"win32::system", &Reset_Sys);

}  // namespace

BOOL GetComputerNameA(std::wstring& buf, DWORD* size) {
    if (!size) return FALSE;
    DWORD room = std::min<DWORD>(*size, static_cast<DWORD>(buf.size()));
    if (s_sys.computer.size() + 1 > room) {
        *size = static_cast<DWORD>(s_sys.computer.size() + 1);
        return FALSE;
    }
    std::copy(s_sys.computer.begin(), s_sys.computer.end(), buf.begin());
    buf[s_sys.computer.size()] = L'\0';
    *size = static_cast<DWORD>(s_sys.computer.size());
    return TRUE;
}

BOOL GetVersionExA(OSVERSIONINFOA* info) {
    if (!info || info->dwOSVersionInfoSize != OSVERSIONINFOA_SIZE) return FALSE;
    info->dwMajorVersion = s_sys.major;
    info->dwMinorVersion = s_sys.minor;
    info->dwBuildNumber = s_sys.build;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    std::fill(std::begin(info->szCSDVersion), std::end(info->szCSDVersion), L'\0');
    std::copy_n(s_sys.service_pack.begin(), std::min<size_t>(s_sys.service_pack.size(), 127), info->szCSDVersion);
    return TRUE;
}

namespace sim {

void Set_Computer_Name(const std::wstring& name) {
    s_sys.computer = name;
}

void Set_Windows_Version(DWORD major, DWORD minor, DWORD build, const std::wstring& service_pack) {
    s_sys.major = major;
    s_sys.minor = minor;
    s_sys.build = build;
    s_sys.service_pack = service_pack;
}

}  // namespace sim
}  // namespace win32
