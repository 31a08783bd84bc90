/*
 * Starts and watches the programs of the smoke tests and gives them a virtual X display. Programs
 * are started through SpawnWith and waited for with WaitFor, which gives the exit code, -1 while
 * the process still runs, or -2 when it ended by a signal or cannot be waited for. Any result but
 * -1 means that the pid is used up and must not be signalled again. An XvfbSession has to be
 * started before its other methods are of use, because Start fills in the environment that leads
 * programs to the display, and Stop ends the server and deletes the session's directory.
 */
#include "tests/SmokeSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace rz::test {
namespace {

namespace fs = std::filesystem;

// Inherited entries that are to be set anew are left out first, so no changed name appears twice.
// A name both in set and in unset ends up set.
std::vector<std::string> Environment(const ProgramEnv& change) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // "HOME=/root" gives "HOME"; an entry without an equals sign counts as a name in full.
        const std::string name = entry.substr(0, entry.find('='));
        const bool dropped =
            std::find(change.unset.begin(), change.unset.end(), name) != change.unset.end();
        if (!change.set.count(name) && !dropped) env.push_back(entry);
    }
    for (const auto& [name, value] : change.set) env.push_back(name + "=" + value);
    return env;
}

// Returns the child's pid, or -1 if it could not be started. argv must hold at least the program's
// name; without a slash it is looked up in PATH.
pid_t SpawnWith(const std::vector<std::string>& argv, const ProgramEnv& env,
                const std::string& workDir, const std::string& outFile) {
    std::vector<std::string> envStrings = Environment(env);
    std::vector<char*> args, envp;
    // The arrays hold pointers into argv and envStrings, so neither may change before the spawn
    // call. The casts are needed because posix_spawnp takes pointers to non-const char.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : envStrings) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With an empty standard input the child cannot stop to wait for somebody to type.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (!outFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    // File actions run in the order they were added. The output file is opened before the
    // directory changes, so a relative outFile is meant from the caller's directory and not from
    // workDir.
    if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// A file that cannot be opened reads as an empty string; StartOnce counts on this while the
// display file is not there yet.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

bool HaveProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    std::string dir;
    // Empty PATH entries are skipped, and without a PATH the answer is false.
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((fs::path(dir) / name).c_str(), X_OK) == 0) return true;
    return false;
}

// Polls every 20 ms. The process is looked at before the clock, so a timeout of 0 is a single
// check that does not wait.
int WaitFor(pid_t pid, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        if (r < 0) return -2;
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

int RunProgram(const std::vector<std::string>& argv, const ProgramEnv& env, std::string* output) {
    char name[] = "/tmp/rz_run_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return -1;
    // Just the unique name is needed: the child opens the file itself and the text is read back by
    // name.
    close(fd);
    const pid_t pid = SpawnWith(argv, env, "", name);
    int code = -1;
    if (pid > 0) {
        code = WaitFor(pid, std::chrono::seconds(60));  // only a guard against a hang
        if (code == -1) {
            kill(pid, SIGKILL);
            // A killed child still has to be collected, or it stays a zombie. The code remains -1,
            // which tells the caller about the timeout.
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

bool XvfbSession::Start(std::string& why) {
    // Two sessions started at once may pick the same free display number; the loser's
    // server fails at once, and a second try finds another number.
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (StartOnce(why)) return true;
        Stop();
        // The pauses grow by 250 ms, and the process id adds 0 to 96 ms so that two sessions do
        // not retry in step: pid 1000 adds 30 and waits 180, 430, 680 and 930 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + 250 * attempt + getpid() % 97));
    }
    return false;
}

bool XvfbSession::StartOnce(std::string& why) {
    char dir[] = "/tmp/rz_xvfb_XXXXXX";
    if (!mkdtemp(dir)) {
        why = "no temporary directory";
        return false;
    }
    dir_ = dir;
    // The script writes to a .tmp name and renames it, so the loop below finds either no file or
    // the complete line.
    const std::string info = dir_ + "/display";
    // The shell inside xvfb-run tells where the display is, then becomes a sleep that holds
    // it open until Stop ends it.
    const std::string script = "echo \"$DISPLAY $XAUTHORITY $$\" > " + info + ".tmp && mv " + info +
                               ".tmp " + info + " && exec sleep 120";
    // The -a option lets xvfb-run look for a free display number, and -s passes the screen size
    // and depth on to the server.
    xvfbRun_ = SpawnWith({"xvfb-run", "-a", "-s", "-screen 0 1024x768x24", "sh", "-c", script},
                         ProgramEnv{}, "", dir_ + "/xvfb.log");
    if (xvfbRun_ < 0) {
        why = "xvfb-run would not start";
        return false;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < end) {
        std::istringstream in(ReadFile(info));
        std::string display, auth;
        pid_t holder = -1;
        if (in >> display >> auth >> holder) {
            env_ = {{"DISPLAY", display}, {"XAUTHORITY", auth}};
            // The shell wrote its own pid, and exec keeps the pid, so this number now belongs to
            // the sleep.
            holder_ = holder;
            return true;
        }
        if (WaitFor(xvfbRun_, std::chrono::milliseconds(0)) != -1) {
            // WaitFor has already collected xvfb-run here, so the pid is forgotten before Stop
            // could signal it.
            xvfbRun_ = -1;
            why = "xvfb-run ended: " + ReadFile(dir_ + "/xvfb.log");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    why = "the display did not come up in 15 s";
    return false;
}

void XvfbSession::Stop() {
    // Ending the sleep lets xvfb-run finish and take its server down itself; it is killed only if
    // that takes more than 5 s. The pids and the directory are reset, so a second call finds
    // nothing to do.
    if (holder_ > 0) kill(holder_, SIGTERM);
    holder_ = -1;
    if (xvfbRun_ > 0 && WaitFor(xvfbRun_, std::chrono::seconds(5)) == -1) {
        kill(xvfbRun_, SIGKILL);
        WaitFor(xvfbRun_, std::chrono::seconds(2));
    }
    xvfbRun_ = -1;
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
    // The caller's values win over the display's where both name the same variable.
    for (const auto& [k, v] : env) all[k] = v;
    return SpawnWith(argv, ProgramEnv{all, {}}, workDir, logFile);
}

std::string XvfbSession::WindowTree() {
    std::string out;
    RunProgram({"xwininfo", "-root", "-tree"}, env_, &out);
    return out;
}

bool XvfbSession::Screenshot(const std::string& pngPath) {
    return RunProgram({"import", "-window", "root", "png:" + pngPath}, env_) == 0;
}

bool XvfbSession::Screenshot(RgbaPicture& picture) {
    // The picture passes through a file in the session's directory, so this works between Start
    // and Stop.
    const std::string path = dir_ + "/shot.png";
    if (!Screenshot(path)) return false;
    std::string error;
    const bool ok = DecodePng(ReadFile(path), picture, error);
    std::remove(path.c_str());
    return ok;
}

}  // namespace rz::test
