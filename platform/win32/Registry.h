// The registry, kept in one text file on the stand-in system drive
// ("C:\Windows\System32\config\registry.txt", in the layout of an exported .reg file: a
// "[HKEY_...\key]" line per key, then its values, "name"=sz:"text" or "name"=dword:00000003, "@" for
// the default value). Each change is written at once, atomically. HKEY_CLASSES_ROOT is the
// per-user view HKEY_CURRENT_USER\Software\Classes. Key and value names compare as text.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace win32 {

typedef struct HKEY__* HKEY;

inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000000u));
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u));
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000002u));

enum : long {
    ERROR_SUCCESS = 0,
    ERROR_FILE_NOT_FOUND = 2,
    ERROR_ACCESS_DENIED = 5,
    ERROR_INVALID_HANDLE = 6,
    ERROR_INVALID_DATA = 13,
    ERROR_NO_MORE_ITEMS = 259,
};
enum : unsigned long { REG_SZ = 1, REG_DWORD = 4 };
enum : unsigned long { REG_CREATED_NEW_KEY = 1, REG_OPENED_EXISTING_KEY = 2 };

// A value as it is read or written: REG_SZ carries text, REG_DWORD a number.
struct Reg_Value {
    unsigned long type = REG_SZ;
    std::wstring text;
    uint32_t number = 0;
};

// Opens the key, creating it and its parents when missing; *disposition tells which.
long RegCreateKeyExW(HKEY root, std::wstring_view sub_key, HKEY* result, unsigned long* disposition = nullptr);
long RegOpenKeyExW(HKEY root, std::wstring_view sub_key, HKEY* result);  // ERROR_FILE_NOT_FOUND when missing
long RegCloseKey(HKEY key);
long RegSetValueExW(HKEY key, std::wstring_view name, const Reg_Value& value);  // "" = the default value
long RegQueryValueExW(HKEY key, std::wstring_view name, Reg_Value* value);
long RegDeleteValueW(HKEY key, std::wstring_view name);
// Deletes a key without sub-keys (ERROR_ACCESS_DENIED when it has some).
long RegDeleteKeyW(HKEY root, std::wstring_view sub_key);
long RegDeleteTreeW(HKEY root, std::wstring_view sub_key);  // the key with everything below it
// The index-th direct sub-key's name, in the order of creation; ERROR_NO_MORE_ITEMS past the last.
long RegEnumKeyExW(HKEY key, unsigned long index, std::wstring* name);

// Convenience for REG_SZ and REG_DWORD.
inline Reg_Value Reg_Sz(std::wstring_view text) { return Reg_Value{REG_SZ, std::wstring(text), 0}; }
inline Reg_Value Reg_Dword(uint32_t n) { return Reg_Value{REG_DWORD, {}, n}; }

}  // namespace win32
