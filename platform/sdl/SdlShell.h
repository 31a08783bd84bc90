#pragma once
// The desktop's "open" through xdg-open, for files of the game directory and web links.

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Shell.h"

namespace rz {

class SdlShell : public IShell {
  public:
    // Starts the program with the argument vector (argv[0] is looked up in PATH) without
    // waiting; false when it could not be started.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    // gameDir: the only directory whose files are opened. The default spawner runs xdg-open.
    explicit SdlShell(std::string gameDir, Spawner spawner = {});
    ~SdlShell() override;
    SdlShell(const SdlShell&) = delete;
    SdlShell& operator=(const SdlShell&) = delete;

    using IShell::Open;
    bool Open(const std::string& path, std::string& why) override;
    bool OpenUrl(const std::string& url) override;

    // The file inside the game directory a game path names (backslashes taken as '/'), or ""
    // when it is missing, names a place outside, or leaves through a symbolic link; then why.
    std::string Resolve(const std::string& path) const;
    std::string Resolve(const std::string& path, std::string& why) const;
    static bool IsWebUrl(const std::string& url);
    // posix_spawnp of the argument vector with stdin from /dev/null; the child's pid, or -1
    // (with the error in errorCode when given).
    static pid_t StartDetached(const std::vector<std::string>& argv, int* errorCode = nullptr);
    // The URL= line of a .url file's text ("" when there is none).
    static std::string UrlOfShortcut(const std::string& text);

  private:
    bool Spawn(const std::vector<std::string>& argv, std::string& why);
    void Reap();

    std::string root_;  // canonical
    Spawner spawner_;
    std::vector<pid_t> children_;
};

}  // namespace rz
