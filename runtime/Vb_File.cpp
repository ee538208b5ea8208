// Files and paths: the Windows-path mapping, whole-file I/O and the file-system object's members.
#include "runtime/Vb_File.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cwctype>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "runtime/Code_Page.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_State.h"
#include "runtime/Vb_Str.h"

namespace vb {

namespace {

// Where a drive or network without a folder leads: a path that never exists.
constexpr const char* kNo_Root = "/nonexistent/quillet-unmapped";

// The stand-in machine's environment, by upper-case name.
std::unordered_map<std::wstring, std::wstring> Default_Env() {
    return {
        {L"WINDIR", L"C:\\Windows"},
        {L"SYSTEMROOT", L"C:\\Windows"},
        {L"SYSTEMDRIVE", L"C:"},
        {L"USERPROFILE", L"C:\\Users\\user"},
        {L"APPDATA", L"C:\\Users\\user\\AppData\\Roaming"},
        {L"LOCALAPPDATA", L"C:\\Users\\user\\AppData\\Local"},
        {L"PROGRAMFILES", L"C:\\Program Files"},
        {L"PROGRAMFILES(X86)", L"C:\\Program Files (x86)"},
        {L"TEMP", L"C:\\Users\\user\\AppData\\Local\\Temp"},
        {L"TMP", L"C:\\Users\\user\\AppData\\Local\\Temp"},
    };
}

// The file layer's state: where the drives lead, the attribute bits and the environment.
struct Fil_State {
    std::string Sys_Drive;                          // native folder of "C:\", "" = not set
    std::map<wchar_t, std::string> Drv_Roots;       // other drive letters (upper case)
    std::string Net_Root;                           // native folder of "\\server\share"
    std::unordered_map<std::string, int> Attr_Tbl;  // hidden and system bits by native path
    std::unordered_map<std::wstring, std::wstring> Env_Tbl = Default_Env();
    // The clock's time of each file this process wrote, by native path, with the time the file
    // system gave it: the file keeps the machine's time, the add-in reads the clock's.
    struct Clock_Stamp {
        Date_T when;
        timespec disk;
    };
    std::unordered_map<std::string, Clock_Stamp> Stamp_Tbl;
};
Fil_State g_fil;
std::string& Sys_Drive = g_fil.Sys_Drive;
std::map<wchar_t, std::string>& Drv_Roots = g_fil.Drv_Roots;
std::string& Net_Root = g_fil.Net_Root;
std::unordered_map<std::string, int>& Attr_Tbl = g_fil.Attr_Tbl;
std::unordered_map<std::wstring, std::wstring>& Env_Tbl = g_fil.Env_Tbl;
auto& Stamp_Tbl = g_fil.Stamp_Tbl;

void Rst_Fil_Sta() { g_fil = Fil_State{}; }

State_Reset Reg_Fil_Sta(L"Vb_File", &Rst_Fil_Sta);

// The name-folding of the Windows file system: letter case only (not width).
std::wstring Fold_Name(std::wstring_view s) { return UCase(s); }

bool Is_Sep(wchar_t c) { return c == L'\\' || c == L'/'; }

bool Stat(const std::string& p, struct stat& st) { return ::stat(p.c_str(), &st) == 0; }
bool Is_Dir(const std::string& p) {
    struct stat st;
    return Stat(p, st) && S_ISDIR(st.st_mode);
}
bool Is_File(const std::string& p) {
    struct stat st;
    return Stat(p, st) && S_ISREG(st.st_mode);
}
bool Exists(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

std::string Parent_Of(const std::string& native) {
    auto pos = native.find_last_of('/');
    if (pos == std::string::npos) return ".";
    if (pos == 0) return "/";
    return native.substr(0, pos);
}
std::string Name_Of(const std::string& native) {
    auto pos = native.find_last_of('/');
    return pos == std::string::npos ? native : native.substr(pos + 1);
}

// Finds `name` in the native folder `dir`: the exact spelling when it exists, else the first entry
// whose name folds equal; "" when there is none.
std::string Find_Entry(const std::string& dir, const std::string& name) {
    std::string exact = dir == "/" ? "/" + name : dir + "/" + name;
    if (Exists(exact)) return exact;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return {};
    std::wstring want = Fold_Name(From_Utf8(name));
    std::string found;
    while (dirent* e = ::readdir(d)) {
        std::string_view n = e->d_name;
        if (n == "." || n == "..") continue;
        if (n.size() == name.size() && Fold_Name(From_Utf8(n)) == want) {
            found = dir == "/" ? "/" + std::string(n) : dir + "/" + std::string(n);
            break;
        }
    }
    ::closedir(d);
    return found;
}

// Native root of a Windows path and the rest of it after the root.
std::string Root_Of(std::wstring_view p, std::wstring_view& rest) {
    if (p.size() >= 2 && Is_Sep(p[0]) && Is_Sep(p[1])) {
        rest = p.substr(2);
        return Net_Root.empty() ? std::string(kNo_Root) + "/network" : Net_Root;
    }
    if (p.size() >= 2 && p[1] == L':' && std::iswalpha(p[0])) {
        wchar_t letter = static_cast<wchar_t>(std::towupper(p[0]));
        rest = p.substr(2);
        if (letter == L'C') return Sys_Drive.empty() ? std::string(kNo_Root) + "/C" : Sys_Drive;
        if (letter == L'Z') return "/";
        auto it = Drv_Roots.find(letter);
        if (it != Drv_Roots.end()) return it->second;
        return std::string(kNo_Root) + "/" + static_cast<char>(letter);
    }
    rest = p;
    return Sys_Drive.empty() ? std::string(kNo_Root) + "/C" : Sys_Drive;
}

std::string Join(const std::string& dir, const std::string& name) {
    if (!dir.empty() && dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// Raises the error the original gives for a failed open or write of `native`.
[[noreturn]] void Raise_Errno(int err, const std::string& native, bool missing_is_file = true) {
    switch (err) {
    case ENOENT:
        if (missing_is_file && Is_Dir(Parent_Of(native))) Raise(vbErrFileNotFound);
        Raise(vbErrPathNotFound);
    case ENOTDIR:
        Raise(vbErrPathNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        Raise(vbErrPermission);
    case ENOSPC:
    case EDQUOT:
        Raise(61);
    case ENAMETOOLONG:
        Raise(vbErrBadFileName);
    default:
        Raise(75);
    }
}

// A written file keeps the machine's time, as every other program sees it; the add-in reads the
// virtual clock's time of the write, so that every date it sees is one time line.
constexpr double kUnix_Epoch = 25569.0;  // 1970-01-01 as an OLE date
timespec To_Timespec(Date_T d) {
    double ms = std::round((d - kUnix_Epoch) * 86400000.0);
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(std::floor(ms / 1000.0));
    ts.tv_nsec = static_cast<long>((ms - static_cast<double>(ts.tv_sec) * 1000.0) * 1000000.0);
    return ts;
}
Date_T From_Timespec(const timespec& ts) {
    double ms = static_cast<double>(ts.tv_sec) * 1000.0 + std::floor(static_cast<double>(ts.tv_nsec) / 1e6);
    return kUnix_Epoch + ms / 86400000.0;
}
void Stamp_Fd(int fd, const std::string& native) {
    struct stat st;
    if (::fstat(fd, &st) == 0) Stamp_Tbl[native] = {Now(), st.st_mtim};
}
bool Same_Time(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

void Write_Fd(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            Raise(errno == ENOSPC || errno == EDQUOT ? 61 : 57);
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    int Release() {
        int f = fd_;
        fd_ = -1;
        return f;
    }

private:
    int fd_;
};

mode_t New_File_Mode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool Read_Only(const struct stat& st) { return (st.st_mode & S_IWUSR) == 0; }

// Target of a copy or move: a destination ending in "\" is a folder that receives the file by its name.
std::string Dest_Path(std::wstring_view from, std::wstring_view to) {
    if (!to.empty() && Is_Sep(to.back())) return Native_Path(std::wstring(to) + Fso::GetFileName(from));
    return Native_Path(to);
}

void Move_Attrs(const std::string& from, const std::string& to) {
    if (auto st = Stamp_Tbl.find(from); st != Stamp_Tbl.end()) {
        Stamp_Tbl[to] = st->second;
        Stamp_Tbl.erase(from);
    }
    auto it = Attr_Tbl.find(from);
    if (it == Attr_Tbl.end()) return;
    int a = it->second;
    Attr_Tbl.erase(it);
    Attr_Tbl[to] = a;
}
void Drop_Attrs_Under(const std::string& folder) {
    std::string prefix = Join(folder, "");
    for (auto it = Attr_Tbl.begin(); it != Attr_Tbl.end();) {
        if (it->first == folder || it->first.compare(0, prefix.size(), prefix) == 0)
            it = Attr_Tbl.erase(it);
        else
            ++it;
    }
}

std::vector<std::wstring> List(std::wstring_view folder, bool dirs) {
    std::string dir = Native_Path(folder);
    if (!Is_Dir(dir)) Raise(vbErrPathNotFound);
    std::vector<std::wstring> out;
    DIR* d = ::opendir(dir.c_str());
    if (!d) Raise(vbErrPermission);
    while (dirent* e = ::readdir(d)) {
        std::string_view n = e->d_name;
        if (n == "." || n == "..") continue;
        struct stat st;
        if (!Stat(Join(dir, std::string(n)), st)) continue;
        if (dirs ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)) out.push_back(From_Utf8(n));
    }
    ::closedir(d);
    std::sort(out.begin(), out.end(), Collate_Less{});
    return out;
}

}  // namespace

// ---- Drive roots ------------------------------------------------------------------------------

void Set_System_Drive(const std::string& native_root) {
    Sys_Drive = native_root;
    // The machine's standard folders exist, as on any Windows installation.
    for (const wchar_t* name : {L"WINDIR", L"APPDATA", L"LOCALAPPDATA", L"TEMP", L"PROGRAMFILES"}) {
        std::error_code ec;
        std::filesystem::create_directories(Native_Path(Env_Tbl[name]), ec);
    }
}
const std::string& System_Drive() { return Sys_Drive; }
void Set_Drive_Root(wchar_t letter, const std::string& native_root) {
    Drv_Roots[static_cast<wchar_t>(std::towupper(letter))] = native_root;
}
void Set_Network_Root(const std::string& native_root) { Net_Root = native_root; }

bool Is_Unc_Path(std::wstring_view p) { return p.size() >= 2 && Is_Sep(p[0]) && Is_Sep(p[1]); }

std::string Native_Path(std::wstring_view win_path) {
    if (!win_path.empty() && win_path[0] == L'/' && !Is_Unc_Path(win_path)) return To_Utf8(win_path);
    std::wstring_view rest;
    std::string cur = Root_Of(win_path, rest);
    // Components, with "." dropped and ".." taking one back (never above the root).
    std::vector<std::wstring_view> parts;
    size_t i = 0;
    while (i <= rest.size()) {
        size_t j = i;
        while (j < rest.size() && !Is_Sep(rest[j])) ++j;
        std::wstring_view c = rest.substr(i, j - i);
        if (c == L"..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!c.empty() && c != L".") {
            parts.push_back(c);
        }
        i = j + 1;
    }
    // A path whose folder exists spelled as given (most paths) is settled by one look at the folder
    // and one at the last part, as the walk below would settle it: every part of an existing folder
    // is found under its exact spelling before any other.
    if (parts.size() >= 2) {
        std::string folder = cur;
        for (size_t k = 0; k + 1 < parts.size(); ++k) {
            if (folder != "/") folder += '/';
            folder += To_Utf8(parts[k]);
        }
        if (Exists(folder)) {
            std::string name = To_Utf8(parts.back());
            std::string hit = Find_Entry(folder, name);
            return hit.empty() ? Join(folder, name) : hit;
        }
    }
    bool found = true;  // every component so far exists: look the next one up case-insensitively
    for (auto c : parts) {
        std::string name = To_Utf8(c);
        if (found) {
            std::string hit = Find_Entry(cur, name);
            if (!hit.empty()) {
                cur = std::move(hit);
                continue;
            }
            found = false;
        }
        cur = Join(cur, name);
    }
    return cur;
}

std::wstring Win_Path(const std::string& native) {
    // A relative native path is relative to the process's working folder.
    std::error_code ec;
    std::string native_path = native.empty() || native[0] == '/'
                                  ? native
                                  : std::filesystem::absolute(native, ec).lexically_normal().string();
    while (native_path.size() > 1 && native_path.back() == '/') native_path.pop_back();
    auto under = [&](const std::string& root, std::string& tail) {
        if (root.empty()) return false;
        std::string r = root.size() > 1 && root.back() == '/' ? root.substr(0, root.size() - 1) : root;
        if (native_path == r) {
            tail.clear();
            return true;
        }
        if (native_path.size() > r.size() && native_path.compare(0, r.size(), r) == 0 &&
            native_path[r.size()] == '/') {
            tail = native_path.substr(r.size() + 1);
            return true;
        }
        return false;
    };
    auto back = [](std::string s) {
        std::wstring w = From_Utf8(s);
        std::replace(w.begin(), w.end(), L'/', L'\\');
        return w;
    };
    std::string tail;
    if (under(Sys_Drive, tail)) return L"C:\\" + back(tail);
    for (const auto& [letter, root] : Drv_Roots)
        if (under(root, tail)) return std::wstring(1, letter) + L":\\" + back(tail);
    if (under(Net_Root, tail)) return L"\\\\" + back(tail);
    std::string_view p = native_path;
    while (!p.empty() && p.front() == '/') p.remove_prefix(1);
    return L"Z:\\" + back(std::string(p));
}

// ---- Whole-file I/O ---------------------------------------------------------------------------

std::string Read_All_Bytes(std::wstring_view win_path, File_Info* info) {
    std::string out;
    const size_t got = Read_All_Bytes_Into(win_path, out, info).size();
    out.resize(got);
    return out;
}

std::string_view Read_All_Bytes_Into(std::wstring_view win_path, std::string& room, File_Info* info) {
    std::string native = Native_Path(win_path);
    Fd fd(::open(native.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) Raise_Errno(errno, native);
    struct stat st;
    if (::fstat(fd.Get(), &st) != 0 || S_ISDIR(st.st_mode)) Raise(75);
    if (info) {
        info->regular = S_ISREG(st.st_mode);
        info->size = static_cast<int64_t>(st.st_size);
        info->mtime_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    }
    // Read straight into the room, sized for the file and one byte more so that the end shows
    // without a second allocation; a file that grows meanwhile is read to its end all the same.
    const size_t want = static_cast<size_t>(std::max<off_t>(st.st_size, 0)) + 1;
    if (room.size() < want) room.resize(want);
    size_t got = 0;
    for (;;) {
        if (got == room.size()) room.resize(room.size() * 2);
        ssize_t n = ::read(fd.Get(), room.data() + got, room.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            Raise(57);
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    return {room.data(), got};
}

void Read_Pieces(std::wstring_view win_path, const std::function<bool(std::string_view)>& take) {
    std::string native = Native_Path(win_path);
    Fd fd(::open(native.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) Raise_Errno(errno, native);
    struct stat st;
    if (::fstat(fd.Get(), &st) != 0 || S_ISDIR(st.st_mode)) Raise(75);
    std::string piece(size_t{1} << 16, '\0');
    for (;;) {
        ssize_t n = ::read(fd.Get(), piece.data(), piece.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            Raise(57);
        }
        if (n == 0 || !take(std::string_view(piece.data(), static_cast<size_t>(n)))) return;
    }
}

namespace {

// What a whole-file write refuses before it starts: a missing folder, a folder in the file's place, a
// read-only file. Answers whether the file exists, with its status in `st`.
bool Check_Target(const std::string& native, const std::string& dir, struct stat& st) {
    if (!Is_Dir(dir)) Raise(vbErrPathNotFound);
    const bool existed = Stat(native, st);
    if (existed && S_ISDIR(st.st_mode)) Raise(75);
    if (existed && Read_Only(st)) Raise(vbErrPermission);
    return existed;
}

}  // namespace

void Write_All_Bytes(std::wstring_view win_path, std::string_view bytes) {
    std::string native = Native_Path(win_path);
    std::string dir = Parent_Of(native);
    struct stat st;
    const bool existed = Check_Target(native, dir, st);

    std::string tmp = Join(dir, "." + Name_Of(native) + ".tmp-XXXXXX");
    Fd fd(::mkstemp(tmp.data()));
    if (fd.Get() < 0) Raise_Errno(errno, tmp, false);
    try {
        ::fchmod(fd.Get(), existed ? (st.st_mode & 07777) : New_File_Mode());
        Write_Fd(fd.Get(), bytes);
        if (::fsync(fd.Get()) != 0) Raise(57);
        Stamp_Fd(fd.Get(), native);
        if (::close(fd.Release()) != 0) Raise(57);
        if (::rename(tmp.c_str(), native.c_str()) != 0) Raise_Errno(errno, native, false);
    } catch (...) {
        ::unlink(tmp.c_str());
        throw;
    }
}

File_Batch::File_Batch(std::wstring_view win_folder) : dir_(Native_Path(win_folder)) {
    if (!Is_Dir(dir_)) Raise(vbErrPathNotFound);
    DIR* d = ::opendir(dir_.c_str());
    if (!d) Raise(vbErrPermission);
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        folded_.emplace(Fold_Name(From_Utf8(n)), n);
        exact_.insert(std::move(n));
    }
    ::closedir(d);
}

File_Batch::~File_Batch() {
    for (const auto& p : pending_) ::unlink(p.first.c_str());
}

void File_Batch::Write(std::wstring_view name, std::string_view bytes) {
    if (name.empty() || name == L"." || name == L".." || std::any_of(name.begin(), name.end(), Is_Sep))
        Raise(vbErrBadFileName);
    std::string entry = To_Utf8(name);
    if (!exact_.count(entry)) {
        const std::wstring folded = Fold_Name(name);
        auto it = folded_.find(folded);
        if (it != folded_.end()) {
            entry = it->second;
        } else {
            folded_.emplace(folded, entry);
            exact_.insert(entry);
        }
    }
    const std::string target = Join(dir_, entry);
    struct stat st;
    const bool existed = Stat(target, st);
    if (existed && S_ISDIR(st.st_mode)) Raise(75);
    if (existed && Read_Only(st)) Raise(vbErrPermission);
    std::string tmp = Join(dir_, "." + entry + ".tmp-XXXXXX");
    Fd fd(::mkstemp(tmp.data()));
    if (fd.Get() < 0) Raise_Errno(errno, tmp, false);
    try {
        ::fchmod(fd.Get(), existed ? (st.st_mode & 07777) : New_File_Mode());
        Write_Fd(fd.Get(), bytes);
        Stamp_Fd(fd.Get(), target);
        if (::close(fd.Release()) != 0) Raise(57);
    } catch (...) {
        ::unlink(tmp.c_str());
        throw;
    }
    pending_.emplace_back(std::move(tmp), target);
}

void File_Batch::Commit() {
    if (pending_.empty()) return;
    Fd dir(::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) Raise_Errno(errno, dir_, false);
    // Every temporary's bytes are on the disk before any of them takes its target's place.
    if (::syncfs(dir.Get()) != 0) Raise(57);
    size_t done = 0;
    for (; done < pending_.size(); ++done)
        if (::rename(pending_[done].first.c_str(), pending_[done].second.c_str()) != 0) break;
    const int err = errno;
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(done));
    if (!pending_.empty()) Raise_Errno(err, pending_.front().second, false);
    if (::fsync(dir.Get()) != 0) Raise(57);
}

void Check_Write(std::wstring_view win_path, int64_t size) {
    std::string native = Native_Path(win_path);
    std::string dir = Parent_Of(native);
    struct stat st;
    Check_Target(native, dir, st);
    if (::access(dir.c_str(), W_OK | X_OK) != 0) Raise_Errno(errno, dir, false);
    rlimit lim{};
    if (::getrlimit(RLIMIT_FSIZE, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY && static_cast<uint64_t>(size) > lim.rlim_cur)
        Raise(57, L"Device I/O error: " + std::to_wstring(size) + L" bytes, past the file-size limit of " +
                      std::to_wstring(static_cast<uint64_t>(lim.rlim_cur)) + L" bytes");
}

int64_t Free_Bytes(std::wstring_view win_path, uint64_t* device) {
    std::string dir = Parent_Of(Native_Path(win_path));
    struct statvfs vfs;
    struct stat st;
    if (::statvfs(dir.c_str(), &vfs) != 0 || !Stat(dir, st)) return -1;
    if (device) *device = static_cast<uint64_t>(st.st_dev);
    return static_cast<int64_t>(vfs.f_bavail) * static_cast<int64_t>(vfs.f_frsize);
}

void Append_Bytes(std::wstring_view win_path, std::string_view bytes) {
    Out_File f(win_path, true);
    f.Write(bytes);
    f.Close();
}

std::wstring Read_Ansi(std::wstring_view win_path) { return From_Cp932_Bulk(Read_All_Bytes(win_path)); }
void Write_Ansi(std::wstring_view win_path, std::wstring_view text) { Write_All_Bytes(win_path, To_Cp932_Bulk(text)); }

// ---- Out_File ---------------------------------------------------------------------------------

Out_File::Out_File(std::wstring_view win_path, bool append) {
    std::string native = Native_Path(win_path);
    if (!Is_Dir(Parent_Of(native))) Raise(vbErrPathNotFound);
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
    fd_ = ::open(native.c_str(), flags, 0666);
    if (fd_ < 0) Raise_Errno(errno, native, false);
    native_ = native;
}
Out_File::~Out_File() {
    if (fd_ >= 0) ::close(fd_);
}
Out_File::Out_File(Out_File&& other) noexcept : fd_(other.fd_), native_(std::move(other.native_)) { other.fd_ = -1; }
Out_File& Out_File::operator=(Out_File&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        native_ = std::move(other.native_);
        other.fd_ = -1;
    }
    return *this;
}
void Out_File::Write(std::string_view bytes) {
    if (fd_ < 0) Raise(52);
    Write_Fd(fd_, bytes);
    Stamp_Fd(fd_, native_);
}
void Out_File::Close() {
    if (fd_ < 0) return;
    int f = fd_;
    fd_ = -1;
    if (::close(f) != 0) Raise(57);
}

// ---- The file-system object -------------------------------------------------------------------

namespace Fso {

bool FileExists(std::wstring_view path) { return !path.empty() && Is_File(Native_Path(path)); }
bool FolderExists(std::wstring_view path) { return !path.empty() && Is_Dir(Native_Path(path)); }

void CreateFolder(std::wstring_view path) {
    std::string native = Native_Path(path);
    if (Exists(native)) Raise(vbErrFileExists);
    if (!Is_Dir(Parent_Of(native))) Raise(vbErrPathNotFound);
    if (::mkdir(native.c_str(), 0777) != 0) Raise_Errno(errno, native, false);
}

void CopyFile(std::wstring_view from, std::wstring_view to, bool overwrite) {
    std::string src = Native_Path(from);
    struct stat st;
    if (!Stat(src, st) || !S_ISREG(st.st_mode)) Raise(vbErrFileNotFound);
    std::string dst = Dest_Path(from, to);
    if (!overwrite && Exists(dst)) Raise(vbErrFileExists);
    std::wstring dst_win = Win_Path(dst);
    Write_All_Bytes(dst_win, Read_All_Bytes(from));
    // The copy keeps the original's modification time, as the file system does.
    timespec t[2] = {st.st_mtim, st.st_mtim};
    ::utimensat(AT_FDCWD, dst.c_str(), t, 0);
    if (auto it = Stamp_Tbl.find(src); it != Stamp_Tbl.end() && Same_Time(it->second.disk, st.st_mtim))
        Stamp_Tbl[dst] = it->second;
    else
        Stamp_Tbl.erase(dst);
}

void DeleteFile(std::wstring_view path) {
    std::string native = Native_Path(path);
    struct stat st;
    if (!Stat(native, st) || !S_ISREG(st.st_mode)) Raise(vbErrFileNotFound);
    if (Read_Only(st)) Raise(vbErrPermission);
    if (::unlink(native.c_str()) != 0) Raise_Errno(errno, native);
    Attr_Tbl.erase(native);
    Stamp_Tbl.erase(native);
}

void DeleteFolder(std::wstring_view path) {
    std::string native = Native_Path(path);
    if (!Is_Dir(native)) Raise(vbErrPathNotFound);
    std::error_code ec;
    std::filesystem::remove_all(native, ec);
    if (ec) Raise(vbErrPermission);
    Drop_Attrs_Under(native);
}

void MoveFile(std::wstring_view from, std::wstring_view to) {
    std::string src = Native_Path(from);
    if (!Is_File(src)) Raise(vbErrFileNotFound);
    std::string dst = Dest_Path(from, to);
    if (Exists(dst)) Raise(vbErrFileExists);
    if (!Is_Dir(Parent_Of(dst))) Raise(vbErrPathNotFound);
    if (::rename(src.c_str(), dst.c_str()) == 0) {
        Move_Attrs(src, dst);
        return;
    }
    if (errno != EXDEV) Raise_Errno(errno, dst, false);
    CopyFile(from, Win_Path(dst), false);
    DeleteFile(from);
}

Date_T DateLastModified(std::wstring_view path) {
    struct stat st;
    const std::string native = Native_Path(path);
    if (!Stat(native, st)) Raise(vbErrFileNotFound);
    // A file written here and changed by no one since reads with the clock's time of the write.
    if (auto it = Stamp_Tbl.find(native); it != Stamp_Tbl.end() && Same_Time(it->second.disk, st.st_mtim)) return it->second.when;
    return From_Timespec(st.st_mtim);
}

void Set_DateLastModified(std::wstring_view path, Date_T when) {
    std::string native = Native_Path(path);
    timespec t[2] = {To_Timespec(when), To_Timespec(when)};
    if (::utimensat(AT_FDCWD, native.c_str(), t, 0) != 0) Raise_Errno(errno, native);
    Stamp_Tbl.erase(native);
}

int64_t FileSize(std::wstring_view path) {
    struct stat st;
    if (!Stat(Native_Path(path), st)) Raise(vbErrFileNotFound);
    return static_cast<int64_t>(st.st_size);
}

std::vector<std::wstring> Files(std::wstring_view folder) { return List(folder, false); }
std::vector<std::wstring> SubFolders(std::wstring_view folder) { return List(folder, true); }

namespace {
// The path without trailing separators, unless it is a drive root ("C:\") or all separators.
std::wstring_view Strip_Tail(std::wstring_view p) {
    while (p.size() > 1 && Is_Sep(p.back()) && !(p.size() == 3 && p[1] == L':')) p.remove_suffix(1);
    return p;
}
bool Is_Root(std::wstring_view p) {
    return (p.size() == 3 && p[1] == L':' && Is_Sep(p[2])) || (p.size() == 2 && p[1] == L':') ||
           (p.size() == 1 && Is_Sep(p[0]));
}
size_t Last_Sep(std::wstring_view p) {
    size_t pos = p.find_last_of(L"\\/");
    if (pos == std::wstring_view::npos && p.size() >= 2 && p[1] == L':') return 1;
    return pos;
}
}  // namespace

std::wstring GetFileName(std::wstring_view path) {
    std::wstring_view p = Strip_Tail(path);
    if (Is_Root(p)) return {};
    size_t pos = Last_Sep(p);
    return std::wstring(pos == std::wstring_view::npos ? p : p.substr(pos + 1));
}

std::wstring GetParentFolderName(std::wstring_view path) {
    std::wstring_view p = Strip_Tail(path);
    if (Is_Root(p)) return {};
    size_t pos = Last_Sep(p);
    if (pos == std::wstring_view::npos) return {};
    std::wstring_view parent = p.substr(0, pos);
    // "C:\x" -> "C:\"; "\\server\share\x" -> "\\server\share".
    if (parent.size() == 2 && parent[1] == L':') return std::wstring(p.substr(0, pos + 1));
    if (parent.empty()) return std::wstring(p.substr(0, 1));
    while (parent.size() > 1 && Is_Sep(parent.back())) parent.remove_suffix(1);
    return std::wstring(parent);
}

std::wstring GetExtensionName(std::wstring_view path) {
    std::wstring name = GetFileName(path);
    size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? std::wstring() : name.substr(dot + 1);
}

std::wstring GetBaseName(std::wstring_view path) {
    std::wstring name = GetFileName(path);
    size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

std::wstring BuildPath(std::wstring_view folder, std::wstring_view name) {
    if (folder.empty()) return std::wstring(name);
    if (name.empty()) return std::wstring(folder);
    bool f_sep = Is_Sep(folder.back()) || (folder.size() == 2 && folder[1] == L':');
    bool n_sep = Is_Sep(name.front());
    if (f_sep && n_sep) return std::wstring(folder) + std::wstring(name.substr(1));
    if (f_sep || n_sep) return std::wstring(folder) + std::wstring(name);
    return std::wstring(folder) + L"\\" + std::wstring(name);
}

int GetAttributes(std::wstring_view path) {
    std::string native = Native_Path(path);
    struct stat st;
    if (!Stat(native, st)) Raise(vbErrFileNotFound);
    int a = Normal;
    if (S_ISDIR(st.st_mode)) a |= Directory;
    else if (Read_Only(st)) a |= ReadOnly;
    auto it = Attr_Tbl.find(native);
    if (it != Attr_Tbl.end()) a |= it->second;
    return a;
}

void SetAttributes(std::wstring_view path, int attrs) {
    std::string native = Native_Path(path);
    struct stat st;
    if (!Stat(native, st)) Raise(vbErrFileNotFound);
    if (S_ISREG(st.st_mode)) {
        mode_t mode = st.st_mode & 07777;
        mode_t want = (attrs & ReadOnly) ? (mode & ~mode_t(0222)) : (mode | S_IWUSR);
        if (want != mode && ::chmod(native.c_str(), want) != 0) Raise(vbErrPermission);
    }
    int side = attrs & (Hidden | System);
    if (side)
        Attr_Tbl[native] = side;
    else
        Attr_Tbl.erase(native);
}

}  // namespace Fso

// ---- Environment ------------------------------------------------------------------------------

std::wstring Environ(std::wstring_view name) {
    auto it = Env_Tbl.find(Fold_Name(name));
    return it == Env_Tbl.end() ? std::wstring() : it->second;
}

void Set_Environ(std::wstring_view name, std::wstring_view value) {
    if (value.empty())
        Env_Tbl.erase(Fold_Name(name));
    else
        Env_Tbl[Fold_Name(name)] = std::wstring(value);
}

}  // namespace vb
