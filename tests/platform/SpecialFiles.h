#pragma once
// Things that may stand where the game expects one of its files: a named pipe (which blocks a
// plain open until someone writes), a socket (which no open takes), and a huge sparse file
// (which takes no room on the disk). Each must be refused at once with a message. All of them
// are made where the test puts them, never led to a device: a game whose check is broken could
// write where they lead.

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rz::testing {

enum class SpecialFile { Fifo, Socket, HugeSparse };

struct SpecialFileCase {
    SpecialFile kind;
    const char* what;
    const char* why;  // what the message says of it
};

inline const std::vector<SpecialFileCase>& SpecialFileCases() {
    static const std::vector<SpecialFileCase> cases = {
        {SpecialFile::Fifo, "a named pipe", "is a named pipe, not a file"},
        {SpecialFile::Socket, "a socket", "is a socket, not a file"},
        {SpecialFile::HugeSparse, "an 8 GB sparse file", "is too large"},
    };
    return cases;
}

// A file of size bytes that begins with head and holds nothing else on the disk.
inline bool MakeSparseFile(const std::string& path, std::int64_t size,
                           const std::string& head = {}) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok = ::write(fd, head.data(), head.size()) == static_cast<ssize_t>(head.size()) &&
                    ::ftruncate(fd, static_cast<off_t>(size)) == 0;
    ::close(fd);
    return ok;
}

// A socket bound at path, left there once its descriptor is closed.
inline bool MakeSocketFile(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    path.copy(address.sun_path, path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool ok = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// Puts the special file at path (whatever was there is removed); head begins the sparse one.
inline bool PutSpecialFile(SpecialFile kind, const std::string& path,
                           const std::string& head = {}) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    switch (kind) {
        case SpecialFile::Fifo:
            return ::mkfifo(path.c_str(), 0644) == 0;
        case SpecialFile::Socket:
            return MakeSocketFile(path);
        case SpecialFile::HugeSparse:
            return MakeSparseFile(path, std::int64_t{8} << 30, head);
    }
    return false;
}

}  // namespace rz::testing
