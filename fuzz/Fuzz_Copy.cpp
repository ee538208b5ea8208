// Played inputs on a session started once: each input runs in a copy of the process (fork) taken
// where the session stood after its start, so everything the input changes in memory (windows, forms,
// bars, the project, settings, timers, hooks, the clipboard, the clock, the analysis) goes with the
// copy, and nothing in memory needs listing to be put back. The files on the harness drive are the
// one thing a copy shares with its parent: they are put back from an image taken after the start.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

#include "fuzz/Fuzz.h"
#include "runtime/Vb_State.h"

// The leak check of the sanitizers, when the program has one (weak: absent in a plain build).
extern "C" __attribute__((weak)) int __lsan_do_recoverable_leak_check();

namespace qf {

namespace {

namespace fs = std::filesystem;

std::string Cpy_Read(const std::string& path, bool& ok) {
    std::string out;
    ok = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return out;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

void Cpy_Write(const std::string& path, const std::string& bytes) {
    // In place when the file is there: it keeps its entry, as if it had never been written.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot put back " + path + ": " + std::strerror(errno));
    for (size_t at = 0; at < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            throw std::runtime_error("cannot put back " + path + ": " + std::strerror(errno));
        }
        at += static_cast<size_t>(n);
    }
    ::close(fd);
}

bool Cpy_Same_Time(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// What the copy sends back: a tag, then the text (the step's result, or what went wrong).
enum Cpy_End : char { Cpy_Done = 'D', Cpy_Finding = 'F', Cpy_Other = 'X' };
constexpr int Cpy_Leak_Status = 73;

void Cpy_Send(int fd, const std::string& s) {
    for (size_t at = 0; at < s.size();) {
        const ssize_t n = ::write(fd, s.data() + at, s.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        at += static_cast<size_t>(n);
    }
}

// The copy's side: runs the step, frees every module's state (its destructors run, as when a session
// ends in a process of its own), looks for leaks where a sanitizer can, and leaves without running
// the parent's exit handlers.
[[noreturn]] void Cpy_Run(int fd, const std::function<std::string()>& step) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::string msg;
    char end = Cpy_Done;
    try {
        msg = step();
    } catch (const Finding& f) {
        end = Cpy_Finding;
        msg = f.what();
    } catch (const std::exception& e) {
        end = Cpy_Other;
        msg = e.what();
    }
    Cpy_Send(fd, std::string(1, end) + msg);
    ::close(fd);
    int status = 0;
    if (end == Cpy_Done) {
        Fresh_State();
        if (__lsan_do_recoverable_leak_check && __lsan_do_recoverable_leak_check() != 0) status = Cpy_Leak_Status;
    }
    std::fflush(stderr);
    ::_exit(status);
}

}  // namespace

Drive_Image Drive_Image::Take(const std::string& root) {
    Drive_Image img;
    img.root = root;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        struct stat st;
        const std::string path = it->path().string();
        if (::lstat(path.c_str(), &st) != 0) continue;
        Entry e{path.substr(root.size()), S_ISDIR(st.st_mode), {}, st.st_mode & 07777, st.st_atim, st.st_mtim};
        if (!e.dir) {
            bool ok = false;
            e.bytes = Cpy_Read(path, ok);
            if (!ok) throw std::runtime_error("cannot read " + path);
        }
        img.entries.push_back(std::move(e));
    }
    return img;
}

size_t Drive_Image::Put_Back() const {
    size_t mended = 0;
    std::map<std::string, const Entry*> want;
    for (const Entry& e : entries) want[e.rel] = &e;
    // What the input made goes first, folders with everything in them.
    std::vector<fs::path> gone;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string rel = it->path().string().substr(root.size());
        auto w = want.find(rel);
        struct stat st;
        if (w == want.end() || ::lstat(it->path().c_str(), &st) != 0 || S_ISDIR(st.st_mode) != w->second->dir) {
            gone.push_back(it->path());
            if (it->is_directory()) it.disable_recursion_pending();
        }
    }
    for (const auto& p : gone) {
        fs::remove_all(p, ec);
        ++mended;
    }
    // Then each folder and file as the image holds it: bytes, permissions, times. Folders' times last,
    // the deepest first, since putting a file back touches its folder.
    for (const Entry& e : entries) {
        const std::string path = root + e.rel;
        struct stat st;
        const bool there = ::lstat(path.c_str(), &st) == 0;
        bool touched = false;
        if (e.dir) {
            if (!there && ::mkdir(path.c_str(), e.mode) != 0) throw std::runtime_error("cannot make " + path);
            touched = !there;
        } else {
            bool ok = false;
            if (!there || st.st_size != static_cast<off_t>(e.bytes.size()) || Cpy_Read(path, ok) != e.bytes || !ok) {
                if (there && (st.st_mode & S_IWUSR) == 0) ::chmod(path.c_str(), st.st_mode | S_IWUSR);
                Cpy_Write(path, e.bytes);
                touched = true;
            }
        }
        if (touched || (st.st_mode & 07777) != e.mode) {
            ::chmod(path.c_str(), e.mode);
            touched = true;
        }
        if (!e.dir && (touched || !Cpy_Same_Time(st.st_mtim, e.mtime))) {
            const timespec t[2] = {e.atime, e.mtime};
            ::utimensat(AT_FDCWD, path.c_str(), t, AT_SYMLINK_NOFOLLOW);
            touched = true;
        }
        mended += touched;
    }
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
        if (!e->dir) continue;
        const std::string path = root + e->rel;
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0 && Cpy_Same_Time(st.st_mtim, e->mtime)) continue;
        const timespec t[2] = {e->atime, e->mtime};
        ::utimensat(AT_FDCWD, path.c_str(), t, AT_SYMLINK_NOFOLLOW);
    }
    return mended;
}

std::string In_Copy(const std::function<std::string()>& step) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    // What the parent has buffered is not the copy's to print.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    }
    if (pid == 0) {
        ::close(fds[0]);
        Cpy_Run(fds[1], step);
    }
    ::close(fds[1]);
    std::string got;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got.append(buf, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!got.empty() && got[0] == Cpy_Finding) throw Finding(got.substr(1));
    if (!got.empty() && got[0] == Cpy_Other) throw std::runtime_error(got.substr(1));
    if (WIFSIGNALED(status))
        throw Finding("the input's process ended by signal " + std::to_string(WTERMSIG(status)) +
                      " (its report is above)");
    if (WIFEXITED(status) && WEXITSTATUS(status) == Cpy_Leak_Status) throw Finding("the input leaked memory (report above)");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || got.empty())
        throw Finding("the input's process ended with status " + std::to_string(WEXITSTATUS(status)) +
                      " (its report is above)");
    return got.substr(1);
}

}  // namespace qf
