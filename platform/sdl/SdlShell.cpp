#include "platform/sdl/SdlShell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <system_error>

#include "platform/Documents.h"
#include "platform/FileBytes.h"
#include "platform/Text.h"

extern char** environ;

namespace rz {

namespace fs = std::filesystem;

SdlShell::SdlShell(std::string gameDir, Spawner spawner) : spawner_(std::move(spawner)) {
    std::error_code ec;
    fs::path root = fs::canonical(gameDir, ec);
    root_ = ec ? fs::absolute(gameDir).lexically_normal().string() : root.string();
}

SdlShell::~SdlShell() {
    Reap();
}

std::string SdlShell::Resolve(const std::string& path) const {
    std::string p = path;
    for (char& c : p)
        if (c == '\\') c = '/';
    if (p.empty()) return {};
    const fs::path given(p);
    for (const fs::path& part : given)
        if (part == "..") return {};
    const fs::path full = given.is_absolute() ? given : fs::path(root_) / given;
    std::error_code ec;
    const fs::path real = fs::canonical(full, ec);
    if (ec || !fs::is_regular_file(real, ec)) return {};
    // The real place, after every symbolic link, must still be inside the game directory.
    const std::string r = real.string();
    if (r.size() <= root_.size() || r.compare(0, root_.size(), root_) != 0 ||
        (r[root_.size()] != '/' && root_ != "/"))
        return {};
    return r;
}

bool SdlShell::IsWebUrl(const std::string& url) {
    const std::string upper = UpperAscii(url.substr(0, 8));
    const bool web = upper.rfind("HTTP://", 0) == 0 || upper.rfind("HTTPS://", 0) == 0;
    if (!web) return false;
    const std::size_t host = url.find("//") + 2;
    if (host >= url.size()) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return false;
    return true;
}

std::string SdlShell::UrlOfShortcut(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        line.erase(0, start);
        if (UpperAscii(line.substr(0, 4)) == "URL=") return line.substr(4);
    }
    return {};
}

bool SdlShell::Open(const std::string& path) {
    const std::string file = Resolve(path);
    // Judged by the file itself, after every symbolic link: what the desktop will open.
    if (file.empty() || !IsDocumentName(file)) return false;
    const std::string ext = UpperAscii(fs::path(file).extension().string());
    if (ext == ".URL") {
        std::string text, why;
        if (ReadFileBytes(file, kMaxTextFileBytes, text, why) != FileRead::Ok) return false;
        return OpenUrl(UrlOfShortcut(text));
    }
    return Spawn({"xdg-open", file});
}

bool SdlShell::OpenUrl(const std::string& url) {
    if (!IsWebUrl(url)) return false;
    return Spawn({"xdg-open", url});
}

pid_t SdlShell::StartDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The browser gets no terminal input of ours.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

bool SdlShell::Spawn(const std::vector<std::string>& argv) {
    if (spawner_) return spawner_(argv);
    Reap();
    const pid_t pid = StartDetached(argv);
    if (pid < 0) return false;
    // Reaped later, so that no finished child stays behind as a zombie.
    children_.push_back(pid);
    return true;
}

void SdlShell::Reap() {
    std::vector<pid_t> running;
    for (pid_t pid : children_)
        if (waitpid(pid, nullptr, WNOHANG) == 0) running.push_back(pid);
    children_ = std::move(running);
}

}  // namespace rz
