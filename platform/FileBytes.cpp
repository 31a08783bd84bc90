#include "platform/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace rz {

namespace {

// What stands in a file's place, as "is ..." of a message; empty for a regular file.
std::string NotAFile(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "a directory, not a file";
    if (S_ISFIFO(mode)) return "a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
    if (S_ISSOCK(mode)) return "a socket, not a file";
    return "not a regular file";
}

}  // namespace

FileRead ReadFileBytes(const std::string& path, std::size_t maxBytes, std::string& bytes,
                       std::string& why) {
    bytes.clear();
    why.clear();
    int fd;
    // Without waiting: a named pipe would otherwise hold the game until someone writes to it.
    // On the regular file that alone is read on, the flag changes nothing.
    do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            why = "does not exist";
            return FileRead::Missing;
        }
        why = errno == ENXIO ? std::string("is a socket, not a file")
                             : std::string("cannot be opened: ") + std::strerror(errno);
        return FileRead::Failed;
    }
    const auto fail = [&](std::string message) {
        why = std::move(message);
        ::close(fd);
        bytes.clear();
        return FileRead::Failed;
    };
    // Judged by what was opened, not by a look at the name beforehand.
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
    if (const std::string what = NotAFile(st.st_mode); !what.empty()) return fail("is " + what);
    const auto tooLarge = [&](std::uintmax_t size) {
        return fail("is too large (" + std::to_string(size) + " bytes; at most " +
                    std::to_string(maxBytes) + ")");
    };
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        return tooLarge(static_cast<std::uintmax_t>(st.st_size));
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
            return tooLarge(bytes.size() + static_cast<std::size_t>(n));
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
        real = to.is_absolute() ? to : real.parent_path() / to;
    }
    return real.string();
}

std::string TempFileOf(const std::string& path) {
    return LinkTarget(path) + ".tmp";
}

namespace {

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool ReplaceFileBytes(const std::string& path, const std::string& bytes, std::string& why) {
    const std::string real = LinkTarget(path);
    mode_t mode = 0644;
    struct stat st {};
    if (::stat(real.c_str(), &st) == 0) {
        // A device or a pipe the name leads to is not the game's to replace.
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
    } else if (errno != ENOENT) {
        why = std::string("it cannot be looked at: ") + std::strerror(errno);
        return false;
    }
    const std::string temp = real + ".tmp";
    // A stale temporary of a killed run; a directory there stays, and the save fails below.
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        why = temp + " cannot be created: " + std::strerror(errno);
        return false;
    }
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    if (::close(fd) != 0 || !written) {
        why = temp + " cannot be written: " + std::strerror(written ? errno : writeErrno);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), real.c_str()) != 0) {
        why = std::string("the new file cannot take the old one's place: ") + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk with its directory.
    const std::string dir = std::filesystem::path(real).parent_path().string();
    const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace rz
