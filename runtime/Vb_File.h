// Files and paths. The add-in sees Windows paths; this layer maps them onto the Linux file system:
// "Z:\" is "/", "C:\" is the stand-in system drive (a folder chosen by the host or a test), other
// drive letters exist only when Set_Drive_Root gave them a folder, and a UNC path
// "\\server\share\rest" is "<network root>/server/share/rest". A drive or network without a folder
// maps to a native path that does not exist, so nothing is ever read or written outside the roots;
// "." and ".." are resolved within the path and never climb above its drive root. Comparisons of paths are as
// text (case-insensitive), as on Windows: a native name is found case-insensitively when the exact
// spelling does not exist.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "runtime/Vb_Clock.h"

namespace vb {

// Drive roots. Set_System_Drive("/tmp/x") makes "C:\" = /tmp/x and creates the folders that the
// environment names there (Windows, AppData, Temp, Program Files). Set_Network_Root likewise for UNC.
void Set_System_Drive(const std::string& native_root);
const std::string& System_Drive();
void Set_Drive_Root(wchar_t letter, const std::string& native_root);
void Set_Network_Root(const std::string& native_root);

// Windows path -> native path; a path that is already native (starts with "/") passes unchanged.
// "/" is taken as "\\"; a path without a drive ("Logfile.txt", "\Log") lies on "C:\".
std::string Native_Path(std::wstring_view win_path);
// Native path -> Windows path ("/tmp/x/Users" -> "C:\Users" when /tmp/x is the system drive, else "Z:\...").
std::wstring Win_Path(const std::string& native_path);
bool Is_Unc_Path(std::wstring_view win_path);

// Whole-file I/O. Read_All_Bytes raises 53 for a missing file, 75/70 for one that cannot be read.
// With `info`, the file's status as it was opened goes there (no second status call for the caller).
struct File_Info {
    bool regular = false;  // a regular file (not a device or a pipe)
    int64_t size = 0, mtime_ns = 0;
};
std::string Read_All_Bytes(std::wstring_view win_path, File_Info* info = nullptr);
// The same into `room`, a buffer kept from file to file: it grows as a file needs and never shrinks,
// so that reading many files allocates and clears only for the largest. Gives the bytes read, a view
// of `room`.
std::string_view Read_All_Bytes_Into(std::wstring_view win_path, std::string& room, File_Info* info = nullptr);
// Reads the file from its start a piece at a time, handing each piece to `take` until it answers
// false or the file ends: what a caller keeps of a large file is its own choice. Raises as
// Read_All_Bytes does.
void Read_Pieces(std::wstring_view win_path, const std::function<bool(std::string_view)>& take);
// Writes atomically: a temporary file beside the target, then a rename. Raises 76 when the folder
// does not exist, 70 when it cannot be written.
void Write_All_Bytes(std::wstring_view win_path, std::string_view bytes);
// Whole files written into one folder together, each as atomically as Write_All_Bytes writes one,
// with one listing of the folder and one sync for them all: Write puts a file's bytes into a
// temporary file beside its target (a name found whatever its case, as Native_Path finds it) and
// raises what Write_All_Bytes raises; Commit makes the written files durable with one sync of the
// file system, renames each into place and syncs the folder. Until Commit no target changes, so a
// crash at any point leaves every file whole, old or new, or absent. Temporaries not committed are
// removed when the batch ends. The constructor raises 76 when the folder does not exist.
class File_Batch {
public:
    explicit File_Batch(std::wstring_view win_folder);
    ~File_Batch();
    File_Batch(const File_Batch&) = delete;
    File_Batch& operator=(const File_Batch&) = delete;
    void Write(std::wstring_view name, std::string_view bytes);
    void Commit();

private:
    std::string dir_;
    std::unordered_map<std::wstring, std::string> folded_;  // a folded name -> the entry's own name
    std::unordered_set<std::string> exact_;                // the entries' names
    std::vector<std::pair<std::string, std::string>> pending_;  // temporary, target
};
// Raises what Write_All_Bytes would raise before it writes anything: 76 for a missing folder, 75
// for a folder in the file's place, 70 for a read-only file or a folder that cannot be written, 57
// for `size` bytes past the process's file-size limit. Nothing is written.
void Check_Write(std::wstring_view win_path, int64_t size);
// Bytes free for this user on the file system of the path's folder (its device number into
// `device`); -1 when that cannot be told.
int64_t Free_Bytes(std::wstring_view win_path, uint64_t* device = nullptr);
void Append_Bytes(std::wstring_view win_path, std::string_view bytes);
// "ANSI" text: CP932 on disk. Line ends are passed through unchanged (callers write CR LF).
std::wstring Read_Ansi(std::wstring_view win_path);
void Write_Ansi(std::wstring_view win_path, std::wstring_view text);

// A file kept open for writing between calls (report files). Opening raises 76 when the folder does
// not exist and 70 when the file cannot be written; Write raises 61 on a full disk, 57 otherwise.
// Files written through this layer take their modification time from the virtual clock.
class Out_File {
public:
    Out_File() = default;
    Out_File(std::wstring_view win_path, bool append);
    ~Out_File();
    Out_File(Out_File&& other) noexcept;
    Out_File& operator=(Out_File&& other) noexcept;
    Out_File(const Out_File&) = delete;
    Out_File& operator=(const Out_File&) = delete;

    bool Is_Open() const { return fd_ >= 0; }
    void Write(std::string_view bytes);
    void Close();

private:
    int fd_ = -1;
    std::string native_;
};

// The file-system object's members the program calls.
namespace Fso {
bool FileExists(std::wstring_view path);
bool FolderExists(std::wstring_view path);
void CreateFolder(std::wstring_view path);            // raises 58 when it exists, 76 when the parent is missing
void CopyFile(std::wstring_view from, std::wstring_view to, bool overwrite = true);
void DeleteFile(std::wstring_view path);               // raises 53 when missing
void DeleteFolder(std::wstring_view path);             // with its contents
void MoveFile(std::wstring_view from, std::wstring_view to);
Date_T DateLastModified(std::wstring_view path);
void Set_DateLastModified(std::wstring_view path, Date_T when);  // stand-in helper for tests
int64_t FileSize(std::wstring_view path);
std::vector<std::wstring> Files(std::wstring_view folder);       // names, sorted by Collate
std::vector<std::wstring> SubFolders(std::wstring_view folder);  // names, sorted by Collate
std::wstring GetFileName(std::wstring_view path);
std::wstring GetParentFolderName(std::wstring_view path);
std::wstring GetExtensionName(std::wstring_view path);
std::wstring GetBaseName(std::wstring_view path);
std::wstring BuildPath(std::wstring_view folder, std::wstring_view name);
// Attributes: hidden and system are kept in a side table (Linux has neither).
enum Attr : int { Normal = 0, ReadOnly = 1, Hidden = 2, System = 4, Directory = 16 };
int GetAttributes(std::wstring_view path);
void SetAttributes(std::wstring_view path, int attrs);
}  // namespace Fso

// Environment of the stand-in machine: "windir" is "C:\Windows", "APPDATA" is
// "C:\Users\user\AppData\Roaming", "ProgramFiles" "C:\Program Files" unless set otherwise.
std::wstring Environ(std::wstring_view name);
void Set_Environ(std::wstring_view name, std::wstring_view value);

}  // namespace vb
