/*
 * Chooses the path for a file to be written: its own directory if that is writable, else the
 * user's directory. A failure to make the latter comes back as text in elsewhere, with rel as the
 * path.
 */
#include "shell/UserFiles.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace rz {

std::string UserDataDir() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative or empty value counts as unset, so HOME is tried next.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/rubezhan";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config/rubezhan";
    return {};
}

int DirectoryUnwritable(const std::string& dir) {
    // Creating a file needs search permission on the directory as well as write permission.
    return ::access(dir.empty() ? "." : dir.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

std::string WritablePath(const std::string& rel, std::string& elsewhere) {
    elsewhere.clear();
    const std::filesystem::path p(rel);
    const std::string dir = p.parent_path().string();
    const int unwritable = DirectoryUnwritable(dir);
    if (unwritable == 0) return rel;
    const std::string which = dir.empty() ? "the game directory" : "the game's " + dir + "/";
    elsewhere = which + " cannot be written (" + std::strerror(unwritable) + ")";
    const std::string userDir = UserDataDir();
    if (userDir.empty()) {
        elsewhere +=
            ", and neither XDG_CONFIG_HOME nor HOME names a directory to keep the game's files in";
        return rel;
    }
    std::error_code ec;
    // With ec this reports failure instead of throwing; a directory that already exists is no
    // error.
    std::filesystem::create_directories(userDir, ec);
    if (ec) {
        elsewhere += ", and " + userDir + " cannot be made: " + ec.message();
        return rel;
    }
    elsewhere += ", so the game keeps its files in " + userDir;
    // Only the file name is kept: "a/b.cfg" becomes b.cfg directly in userDir.
    return (std::filesystem::path(userDir) / p.filename()).string();
}

}  // namespace rz
