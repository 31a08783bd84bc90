/*
 * Turns a game path or a web address into an xdg-open command once it has passed the checks for
 * its kind. Open sends a path through Resolve and the document check, and for a .url file it reads
 * the link out and opens that address in place of the file. Both Open and OpenUrl end in Spawn,
 * which hands the argument vector to the given spawner, or starts a child and keeps its pid for
 * Reap. Open explains a refusal through why, while OpenUrl gives only false.
 */
#include "platform/sdl/SdlShell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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
    // Resolve compares this as text with canonical paths, so symbolic links in the root are
    // followed here too. When that fails, the absolute path with its dots folded away has to do.
    root_ = ec ? fs::absolute(gameDir).lexically_normal().string() : root.string();
}

SdlShell::~SdlShell() {
    Reap();
}

std::string SdlShell::Resolve(const std::string& path) const {
    std::string why;
    return Resolve(path, why);
}

std::string SdlShell::Resolve(const std::string& path, std::string& why) const {
    std::string p = path;
    for (char& c : p)
        if (c == '\\') c = '/';
    if (p.empty()) {
        why = "it names no file";
        return {};
    }
    const fs::path given(p);
    // Whole path parts are compared: "a..b/x" passes, while "docs/../x" is refused even though it
    // would stay inside.
    for (const fs::path& part : given)
        if (part == "..") {
            why = "it holds a \"..\"";
            return {};
        }
    // A relative path starts at the game directory, whatever the working directory is. An absolute
    // one is kept and has to pass the same test of place below.
    const fs::path full = given.is_absolute() ? given : fs::path(root_) / given;
    std::error_code ec;
    const fs::path real = fs::canonical(full, ec);
    if (ec) {
        why = ec == std::errc::no_such_file_or_directory ? "it is not there" : ec.message();
        return {};
    }
    // The real place, after every symbolic link, must still be inside the game directory.
    const std::string r = real.string();
    // With the root "/games/rz", the file "/games/rz2/a.txt" starts with the same text but has '2'
    // at index 9, where a '/' must stand. The root itself is refused for being no longer than the
    // prefix. A root of "/" already ends in its slash, so the next character is free.
    if (r.size() <= root_.size() || r.compare(0, root_.size(), root_) != 0 ||
        (r[root_.size()] != '/' && root_ != "/")) {
        why = "it lies outside the game directory";
        return {};
    }
    if (!fs::is_regular_file(real, ec)) {
        why = "it is not a file";
        return {};
    }
    return r;
}

bool SdlShell::IsWebUrl(const std::string& url) {
    const std::string upper = UpperAscii(url.substr(0, 8));
    const bool web = upper.rfind("HTTP://", 0) == 0 || upper.rfind("HTTPS://", 0) == 0;
    if (!web) return false;
    const std::size_t host = url.find("//") + 2;
    if (host >= url.size()) return false;
    // The cast keeps bytes from 0x80 up out of the refusal: as negative chars they would compare
    // below the space.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return false;
    return true;
}

std::string SdlShell::UrlOfShortcut(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // getline cuts at the line feed only, so a file with CRLF line ends leaves a '\r' that
        // would spoil the address.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        line.erase(0, start);
        // The first such line wins, whichever section it stands in. The key may be in any case,
        // but "URL = x" with a space before the sign does not match.
        if (UpperAscii(line.substr(0, 4)) == "URL=") return line.substr(4);
    }
    return {};
}

bool SdlShell::Open(const std::string& path, std::string& why) {
    const std::string file = Resolve(path, why);
    if (file.empty()) return false;
    // Judged by the file itself, after every symbolic link: what the desktop will open.
    if (!IsDocumentName(file)) {
        why = "it is not a document the game opens";
        return false;
    }
    const std::string ext = UpperAscii(fs::path(file).extension().string());
    if (ext == ".URL") {
        std::string text;
        if (ReadFileBytes(file, kMaxTextFileBytes, text, why) != FileRead::Ok) return false;
        const std::string url = UrlOfShortcut(text);
        // A file without a URL= line gives an empty address, which is refused here as well.
        if (!IsWebUrl(url)) {
            why = "it holds no web link (http or https)";
            return false;
        }
        return Spawn({"xdg-open", url}, why);
    }
    return Spawn({"xdg-open", file}, why);
}

bool SdlShell::OpenUrl(const std::string& url) {
    if (!IsWebUrl(url)) return false;
    std::string why;
    return Spawn({"xdg-open", url}, why);
}

pid_t SdlShell::StartDetached(const std::vector<std::string>& argv, int* errorCode) {
    // Set first so that an empty vector reports an error too; otherwise the result of the spawn
    // replaces it.
    if (errorCode) *errorCode = EINVAL;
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
    // posix_spawnp returns its error number instead of setting errno.
    if (errorCode) *errorCode = rc;
    return rc == 0 ? pid : -1;
}

bool SdlShell::Spawn(const std::vector<std::string>& argv, std::string& why) {
    // A given spawner looks after its own processes: no pid reaches children_.
    if (spawner_) {
        if (spawner_(argv)) return true;
        why = "no program to open it (" + argv[0] + " could not be started)";
        return false;
    }
    Reap();
    int error = 0;
    const pid_t pid = StartDetached(argv, &error);
    if (pid < 0) {
        why = "no program to open it (" + argv[0] + ": " + std::strerror(error) + ")";
        return false;
    }
    // Reaped later, so that no finished child stays behind as a zombie.
    children_.push_back(pid);
    return true;
}

// With WNOHANG, waitpid gives 0 only for a child still running. Those pids are kept; ended
// children are reaped by the call and dropped, as are pids it fails on. Nothing here blocks, so
// programs still open outlive the shell.
void SdlShell::Reap() {
    std::vector<pid_t> running;
    for (pid_t pid : children_)
        if (waitpid(pid, nullptr, WNOHANG) == 0) running.push_back(pid);
    children_ = std::move(running);
}

}  // namespace rz
