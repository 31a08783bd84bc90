/*
 * Child processes get a rebuilt environment and redirected streams through one shared spawn
 * helper, and their ends are collected by polling. On top of that sits a private X display: a
 * session makes a temporary directory, writes a key file there, starts the server and reads its
 * number from a pipe. Programs run on the display receive that number and key as environment
 * variables. Stopping ends the server and deletes the directory, so whatever is needed from its
 * log has to be read before that.
 */
#include "tests/game/SmokeSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <thread>

extern char** environ;

namespace rz::test {
namespace {

namespace fs = std::filesystem;

// The parent's variables are copied except those in either list, then the set ones are appended.
// Dropping a replaced name first keeps it from appearing twice, and a name in both lists ends up
// set.
std::vector<std::string> Environment(const ProgramEnv& change) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        const bool dropped =
            std::find(change.unset.begin(), change.unset.end(), name) != change.unset.end();
        if (!change.set.count(name) && !dropped) env.push_back(entry);
    }
    for (const auto& [name, value] : change.set) env.push_back(name + "=" + value);
    return env;
}

// The descriptor on which a display server writes its number.
constexpr int kDisplayFd = 3;

// passFd, when given, becomes the child's kDisplayFd.
pid_t SpawnWith(const std::vector<std::string>& argv, const ProgramEnv& env,
                const std::string& workDir, const std::string& outFile, int passFd = -1) {
    // The pointer arrays built below borrow the characters of these strings and of argv, so both
    // must stay alive and unchanged until the spawn returns. Each array ends in a null pointer, as
    // exec requires.
    std::vector<std::string> envStrings = Environment(env);
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : envStrings) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (!outFile.empty()) {
        // The actions run in the child in the order they are added: stderr can copy descriptor 1
        // only after it has been opened on the file, and a relative outFile is resolved before the
        // change to workDir.
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    if (passFd >= 0) posix_spawn_file_actions_adddup2(&actions, passFd, kDisplayFd);
    if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    pid_t pid = -1;
    // The result is an error number, 0 for success, and errno is not the place to look.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A key of the display's own: one MIT-MAGIC-COOKIE-1 entry in the Xauthority format, good
// for any host and any display number, as the server picks its number only once it runs.
bool WriteAuthority(const std::string& path) {
    std::random_device random;
    std::string cookie;
    for (int i = 0; i < 16; ++i) cookie += static_cast<char>(random() & 0xFF);
    std::string entry;
    // Each field is a two-byte length, high byte first, then the bytes: the 18 characters of the
    // protocol name are preceded by 0x00 0x12, and an empty field is just two zero bytes.
    const auto field = [&entry](const std::string& bytes) {
        entry += static_cast<char>(bytes.size() >> 8);
        entry += static_cast<char>(bytes.size() & 0xFF);
        entry += bytes;
    };
    entry += "\xFF\xFF";  // any family of address
    field("");            // any address
    field("");            // any display number
    field("MIT-MAGIC-COOKIE-1");
    field(cookie);
    // O_EXCL refuses a file that already exists, and mode 0600 keeps the key readable by its owner
    // only.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = write(fd, entry.data(), entry.size()) == ssize_t(entry.size());
    // close stands first so that it runs even after a failed or short write.
    return close(fd) == 0 && written;
}

}  // namespace

bool HaveProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((fs::path(dir) / name).c_str(), X_OK) == 0) return true;
    return false;
}

// A result other than -1 means the child is reaped or cannot be waited for, so its pid must not be
// used again. Exit codes are 0 to 255 and cannot collide with the negative results.
int WaitFor(pid_t pid, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        if (r < 0) return -2;
        // Checked only after waitpid, so a timeout of 0 still makes one full check without
        // sleeping.
        if (std::chrono::steady_clock::now() >= end) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

pid_t SpawnProgram(const std::vector<std::string>& argv, const ProgramEnv& env,
                   const std::string& workDir, const std::string& logFile) {
    return SpawnWith(argv, env, workDir, logFile);
}

int RunProgram(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
               std::string* output) {
    return RunProgram(argv, ProgramEnv{env, {}}, output);
}

// Output goes through a temporary file, so a child that prints a lot never blocks on a full pipe
// while the parent is only waiting.
int RunProgram(const std::vector<std::string>& argv, const ProgramEnv& env, std::string* output) {
    char name[] = "/tmp/rz_run_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return -1;
    close(fd);
    const pid_t pid = SpawnWith(argv, env, "", name);
    int code = -1;
    if (pid > 0) {
        code = WaitFor(pid, std::chrono::seconds(60));  // only a guard against a hang
        // The killed child is waited for again to reap it, while code keeps the -1 that reports
        // the time-out.
        if (code == -1) {
            kill(pid, SIGKILL);
            WaitFor(pid, std::chrono::seconds(2));
        }
    }
    if (output) *output = ReadFile(name);
    std::remove(name);
    return code;
}

XvfbSession::~XvfbSession() {
    Stop();
}

bool XvfbSession::Start(std::string& why, const std::string& screen) {
    // A server that ends before it has a display says why in its log; one more try, in case
    // it was something passing.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (StartOnce(why, screen)) return true;
        // Clears the failed attempt's server and directory, so the next one begins afresh; after
        // two failures, why holds the second reason.
        Stop();
    }
    return false;
}

// On failure the directory and the server's pid stay in the members, and the caller must run Stop
// to release them.
bool XvfbSession::StartOnce(std::string& why, const std::string& screen) {
    char dir[] = "/tmp/rz_xvfb_XXXXXX";
    if (!mkdtemp(dir)) {
        why = "no temporary directory";
        return false;
    }
    dir_ = dir;
    const std::string auth = dir_ + "/Xauthority";
    if (!WriteAuthority(auth)) {
        why = "cannot write " + auth;
        return false;
    }
    // The server picks a free display number itself, claiming it atomically, and writes it
    // down once it takes connections.
    int ends[2];
    // Close-on-exec keeps children spawned meanwhile by other threads from holding the write end
    // open, which would hide the end of this pipe.
    if (pipe2(ends, O_CLOEXEC) != 0) {
        why = "no pipe";
        return false;
    }
    // Away from the descriptor the server is told to write to.
    const int writeEnd = fcntl(ends[1], F_DUPFD_CLOEXEC, 10);
    close(ends[1]);
    if (writeEnd < 0) {
        close(ends[0]);
        why = "no descriptor for the pipe";
        return false;
    }
    const std::string log = dir_ + "/xvfb.log";
    xvfb_ = SpawnWith({"Xvfb", "-displayfd", std::to_string(kDisplayFd), "-auth", auth, "-screen",
                       "0", screen, "-nolisten", "tcp", "-noreset"},
                      ProgramEnv{}, "", log, writeEnd);
    // While the parent held this end, a server that died would never show as the end of the pipe.
    close(writeEnd);
    if (xvfb_ < 0) {
        close(ends[0]);
        why = "Xvfb would not start";
        return false;
    }
    // The number, or the end of the pipe when the server gives up; the time limit is only a
    // guard against a server that hangs.
    std::string number;
    bool ended = false;
    const auto end = std::chrono::steady_clock::now() + kStartGuard;
    while (!ended && number.find('\n') == std::string::npos) {
        // Worked out anew on each pass, so partial reads and interruptions do not extend the total
        // wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{ends[0], POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[32];
        const ssize_t got = read(ends[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0)
            ended = true;
        else
            number.append(buffer, static_cast<std::size_t>(got));
    }
    close(ends[0]);
    const std::size_t digits = number.find_first_not_of("0123456789");
    // Accepts one or more digits directly followed by a newline: "12\n" gives digits 2 and the
    // display ":12". A bare newline gives 0 and an empty string npos, both refused before number
    // is indexed.
    if (digits == 0 || digits == std::string::npos || number[digits] != '\n') {
        why = (ended ? "Xvfb ended before it had a display: "
                     : "Xvfb named no display in " + std::to_string(kStartGuard.count()) + " s: ") +
              ReadFile(log);
        return false;
    }
    env_ = {{"DISPLAY", ":" + number.substr(0, digits)}, {"XAUTHORITY", auth}};
    return true;
}

// Can be called repeatedly or without a start. The check for a positive pid matters because kill
// with -1 would signal every process the user may signal.
void XvfbSession::Stop() {
    if (xvfb_ > 0) {
        kill(xvfb_, SIGTERM);
        if (WaitFor(xvfb_, std::chrono::seconds(30)) == -1) {
            kill(xvfb_, SIGKILL);
            WaitFor(xvfb_, std::chrono::seconds(30));
        }
    }
    xvfb_ = -1;
    env_.clear();
    if (!dir_.empty()) {
        std::error_code ec;
        fs::remove_all(dir_, ec);
        dir_.clear();
    }
}

pid_t XvfbSession::Spawn(const std::vector<std::string>& argv,
                         const std::map<std::string, std::string>& env, const std::string& workDir,
                         const std::string& logFile) {
    std::map<std::string, std::string> all = env_;
    // The caller's values win over the display's own. The pid belongs to the caller, as Stop ends
    // only the server.
    for (const auto& [k, v] : env) all[k] = v;
    return SpawnWith(argv, ProgramEnv{all, {}}, workDir, logFile);
}

std::string XvfbSession::WindowTree() {
    std::string out;
    // The exit code is ignored, so on failure the text is whatever the tool printed, possibly
    // nothing.
    RunProgram({"xwininfo", "-root", "-tree"}, env_, &out);
    return out;
}

bool XvfbSession::Screenshot(const std::string& pngPath) {
    return RunProgram({"import", "-window", "root", "png:" + pngPath}, env_) == 0;
}

bool XvfbSession::Screenshot(RgbaPicture& picture) {
    // The name is fixed within the session's directory, so the session must be started and two
    // such calls must not overlap on it.
    const std::string path = dir_ + "/shot.png";
    if (!Screenshot(path)) return false;
    std::string error;
    const bool ok = DecodePng(ReadFile(path), picture, error);
    std::remove(path.c_str());
    return ok;
}

}  // namespace rz::test
