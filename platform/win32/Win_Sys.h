// System information: the computer's name and the Windows version, as the stand-in machine reports
// them (sim::Set_Computer_Name, sim::Set_Windows_Version change them).
#pragma once
#include <string>

#include "platform/win32/Win_Types.h"

namespace win32 {

inline constexpr DWORD MAX_COMPUTERNAME_LENGTH = 15;
// `size` gives the buffer's room in characters and comes back as the name's length; FALSE (size set
// to the room needed) when the buffer is too small.
BOOL GetComputerNameA(std::wstring& buf, DWORD* size);

// The platform's version record of 148 bytes: dwOSVersionInfoSize must say so.
struct OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize = 0;
    DWORD dwMajorVersion = 0;
    DWORD dwMinorVersion = 0;
    DWORD dwBuildNumber = 0;
    DWORD dwPlatformId = 0;
    wchar_t szCSDVersion[128] = {};  // service-pack text, NUL padded
};
inline constexpr DWORD OSVERSIONINFOA_SIZE = 148;
inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;
BOOL GetVersionExA(OSVERSIONINFOA* info);

namespace sim {
void Set_Computer_Name(const std::wstring& name);
// Defaults: 6.2 build 9200 (what the platform tells a program without a compatibility manifest), no
// service pack.
void Set_Windows_Version(DWORD major, DWORD minor, DWORD build, const std::wstring& service_pack);
}  // namespace sim

}  // namespace win32
