/*
 * Chooses where a file is written: the game directory if access allows it, else a per-user
 * directory.
 */
#include "shell/UserFiles.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace rz {

std::string UserDataDir() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative or empty value is passed over and HOME is tried next.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/rubezhan";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config/rubezhan";
    return {};
}

bool DirectoryWritable(const std::string& dir) {
    return ::access(dir.empty() ? "." : dir.c_str(), W_OK | X_OK) == 0;
}

std::string WritablePath(const std::string& rel) {
    const std::filesystem::path p(rel);
    if (DirectoryWritable(p.parent_path().string())) return rel;
    const std::string userDir = UserDataDir();
    if (userDir.empty()) return rel;
    // With an error code, a failed creation does not throw; the path is returned all the same.
    std::error_code ec;
    std::filesystem::create_directories(userDir, ec);
    // Only the file name is kept, so "a/x.cfg" and "b/x.cfg" would share one file here.
    return (std::filesystem::path(userDir) / p.filename()).string();
}

}  // namespace rz
