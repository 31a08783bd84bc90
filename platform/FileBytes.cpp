#include "platform/FileBytes.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace rz {

std::string NotAFile(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "a directory, not a file";
    if (S_ISFIFO(mode)) return "a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
    if (S_ISSOCK(mode)) return "a socket, not a file";
    // What a name still is after every link has been followed.
    if (S_ISLNK(mode)) return "a loop of links, not a file";
    return "not a regular file";
}

namespace {

enum class Opened { File, Again, Missing, Failed };

// Looks at the path (after every link), and only when it is a regular file within maxBytes
// opens it; Again when the name was given to another file in between (a save replacing it).
Opened OpenLookedAt(const std::string& path, std::size_t maxBytes, int& fd, struct stat& st,
                    std::string& why) {
    fd = -1;
    // Looked at before it is opened: opening a device or a pipe can do something of its own.
    // Links are followed, as the player may keep a file elsewhere.
    struct stat looked {};
    if (::stat(path.c_str(), &looked) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            why = "is not there";
            return Opened::Missing;
        }
        why = errno == ELOOP ? "is " + NotAFile(S_IFLNK)
                             : std::string("cannot be looked at: ") + std::strerror(errno);
        return Opened::Failed;
    }
    const auto judge = [&](const struct stat& s) {
        if (const std::string what = NotAFile(s.st_mode); !what.empty()) {
            why = "is " + what;
            return false;
        }
        if (s.st_size < 0 || static_cast<std::uintmax_t>(s.st_size) > maxBytes) {
            why = "is too large (" + std::to_string(s.st_size) + " bytes; at most " +
                  std::to_string(maxBytes) + ")";
            return false;
        }
        return true;
    };
    if (!judge(looked)) return Opened::Failed;
    // Without waiting and without taking a terminal, should something else stand there by the
    // time it is opened; on a regular file the flags change nothing.
    do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return Opened::Again;
        why = std::string("cannot be opened: ") + std::strerror(errno);
        return Opened::Failed;
    }
    // What was opened must be what was looked at.
    const bool same =
        ::fstat(fd, &st) == 0 && st.st_dev == looked.st_dev && st.st_ino == looked.st_ino;
    if (same && judge(st)) return Opened::File;
    ::close(fd);
    fd = -1;
    return same ? Opened::Failed : Opened::Again;
}

}  // namespace

FileRead ReadFileBytes(const std::string& path, std::size_t maxBytes, std::string& bytes,
                       std::string& why) {
    bytes.clear();
    why.clear();
    int fd = -1;
    struct stat st {};
    Opened opened = Opened::Again;
    for (int attempt = 0; attempt < 8 && opened == Opened::Again; ++attempt)
        opened = OpenLookedAt(path, maxBytes, fd, st, why);
    switch (opened) {
        case Opened::File:
            break;
        case Opened::Missing:
            return FileRead::Missing;
        case Opened::Failed:
            return FileRead::Failed;
        case Opened::Again:
            why = "keeps changing while it is opened";
            return FileRead::Failed;
    }
    const auto fail = [&](std::string message) {
        why = std::move(message);
        ::close(fd);
        bytes.clear();
        return FileRead::Failed;
    };
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(std::string("cannot be read: ") + std::strerror(errno));
        }
        // A file that grows while it is read is held to the same limit.
        if (static_cast<std::size_t>(n) > maxBytes - bytes.size())
            return fail("is too large (" + std::to_string(bytes.size() + std::size_t(n)) +
                        " bytes; at most " + std::to_string(maxBytes) + ")");
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return FileRead::Ok;
}

bool ReadNeededFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                    const std::string& missing, std::string& error) {
    std::string why;
    switch (ReadFileBytes(path, maxBytes, bytes, why)) {
        case FileRead::Missing:
            error = path + ": " + missing;
            return false;
        case FileRead::Failed:
            error = path + ": " + why;
            return false;
        case FileRead::Ok:
            break;
    }
    return true;
}

std::string LinkTarget(const std::string& path) {
    std::filesystem::path real = path;
    std::error_code ec;
    // As many hops as the system follows itself.
    for (int hop = 0; hop < 40 && std::filesystem::is_symlink(real, ec); ++hop) {
        const std::filesystem::path to = std::filesystem::read_symlink(real, ec);
        if (ec) break;
        // A relative target counts from the link's own directory: /a/b pointing to c gives /a/c.
        real = to.is_absolute() ? to : real.parent_path() / to;
    }
    return real.string();
}

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

// The directory of a path and its last name; "." for a bare name.
std::pair<std::string, std::string> Split(const std::string& path) {
    const std::filesystem::path p(path);
    const std::string dir = p.parent_path().string();
    return {dir.empty() ? std::string(".") : dir, p.filename().string()};
}

// What begins the name of every temporary of a save of the file named name.
std::string TempPrefix(const std::string& name) {
    return name + ".tmp.";
}

std::uint64_t RandomTag() {
    std::uint64_t tag = 0;
    if (::getrandom(&tag, sizeof tag, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof tag))
        return tag;
    // Without the kernel's randomness: the clock and a count still part two saves of one run,
    // and O_EXCL the rest.
    static std::atomic<std::uint64_t> count{0};
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           (++count << 48);
}

// The pid a temporary of the file named name was made by, or 0 when the entry is not named
// like one: "<name>.tmp.<pid>.<hex>".
pid_t TemporaryPid(const std::string& entry, const std::string& name) {
    const std::string prefix = TempPrefix(name);
    if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0) return 0;
    const std::string rest = entry.substr(prefix.size());
    const std::size_t dot = rest.find('.');
    if (dot == 0 || dot == std::string::npos || dot + 1 == rest.size() || dot > 9) return 0;
    const auto digits = [](const std::string& s, const char* set) {
        return s.find_first_not_of(set) == std::string::npos;
    };
    if (!digits(rest.substr(0, dot), "0123456789") ||
        !digits(rest.substr(dot + 1), "0123456789abcdef"))
        return 0;
    return static_cast<pid_t>(std::stol(rest.substr(0, dot)));
}

bool Alive(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Makes a temporary of its own beside the file: a new regular file, never something that was
// there (a link or a pipe is never opened), locked for as long as it is written so that no
// other copy of the game takes it for stale.
int MakeTemporary(const std::string& dir, const std::string& name, mode_t mode, std::string& temp,
                  std::string& why) {
    char tag[17];
    int error = EEXIST;
    for (int attempt = 0; attempt < 16 && error == EEXIST; ++attempt) {
        std::snprintf(tag, sizeof tag, "%016llx", static_cast<unsigned long long>(RandomTag()));
        // Beside a bare name, a bare name too: the message shows it as the player wrote it.
        const std::string own = TempPrefix(name) + std::to_string(::getpid()) + "." + tag;
        temp = dir == "." ? own : (std::filesystem::path(dir) / own).string();
        int fd;
        do
            fd = ::open(temp.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
        while (fd < 0 && errno == EINTR);
        if (fd >= 0) {
            // A new file nobody else has open: the lock is had at once.
            ::flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        error = errno;
    }
    why = "a temporary file cannot be made beside it (" + temp + ": " + Reason(error) + ")";
    return -1;
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // A write that takes nothing is a disk that takes nothing more.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

void RemoveStaleTemporaries(const std::string& path) {
    const auto [dir, name] = Split(LinkTarget(path));
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return;
    // The one name every save of older versions used; only a file or a link there is theirs
    // (removing a link leaves what it leads to alone).
    struct stat st {};
    const std::string old = name + ".tmp";
    if (::fstatat(dirFd, old.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
        ::unlinkat(dirFd, old.c_str(), 0);
    DIR* entries = ::fdopendir(::dup(dirFd));
    std::vector<std::string> stale;
    if (entries) {
        while (const dirent* e = ::readdir(entries)) {
            const pid_t pid = TemporaryPid(e->d_name, name);
            // A save running in this process or another that lives is never disturbed.
            if (pid > 0 && pid != ::getpid() && !Alive(pid)) stale.emplace_back(e->d_name);
        }
        ::closedir(entries);
    }
    for (const std::string& entry : stale) {
        // Only a regular file nobody holds locked: a copy of the game in another pid space may
        // be writing it under a pid that means nothing here.
        const int fd = ::openat(dirFd, entry.c_str(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dirFd, entry.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            ::unlinkat(dirFd, entry.c_str(), 0);
        ::close(fd);
    }
    ::close(dirFd);
}

bool ReplaceFileBytes(const std::string& path, const std::string& bytes, std::string& why) {
    const std::string real = LinkTarget(path);
    mode_t mode = 0644;
    bool replacing = false;
    struct stat st {};
    if (::lstat(real.c_str(), &st) == 0) {
        // A device or a pipe the name leads to is not the game's to replace, and a name that is
        // still a link after every hop leads round in a loop.
        if (const std::string what = NotAFile(st.st_mode); !what.empty()) {
            why = "it is " + what;
            return false;
        }
        // The player's way of keeping the settings as they are; root could write regardless.
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
            ::access(real.c_str(), W_OK) != 0) {
            why = "the file is read-only";
            return false;
        }
        mode = st.st_mode & 0777;
        replacing = true;
    } else if (errno != ENOENT) {
        why = "it cannot be looked at: " + Reason(errno);
        return false;
    }
    const auto [dir, name] = Split(real);
    RemoveStaleTemporaries(real);
    std::string temp;
    const int fd = MakeTemporary(dir, name, mode, temp, why);
    if (fd < 0) return false;
    const auto fail = [&](const std::string& what, int error) {
        why = what + " (" + temp + ": " + Reason(error) + ")";
        ::unlink(temp.c_str());
        return false;
    };
    // The old file's permissions exactly, whatever the umask.
    if (replacing && ::fchmod(fd, mode) != 0) {
        const int error = errno;
        ::close(fd);
        return fail("the new file cannot be given the old one's permissions", error);
    }
    if (!WriteAll(fd, bytes)) {
        const int error = errno;
        ::close(fd);
        return fail("the new file cannot be written", error);
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return fail("the new file cannot be written to the disk", error);
    }
    if (::close(fd) != 0) return fail("the new file cannot be written to the disk", errno);
    if (::rename(temp.c_str(), real.c_str()) != 0)
        return fail("the new file cannot take the old one's place", errno);
    // The rename itself reaches the disk with its directory. Should that fail, the file is in
    // place already and nothing is left to undo.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace rz
