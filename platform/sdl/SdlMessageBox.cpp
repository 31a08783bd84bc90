#include "platform/sdl/SdlMessageBox.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/Text.h"
#include "platform/sdl/QuitSignals.h"

extern char** environ;

namespace rz {

bool SdlMessageBox::CanShowBox() {
    const char* headless = std::getenv("RZ_HEADLESS");
    if (headless && *headless) return false;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

void SdlMessageBox::Show(std::uint32_t flags, const std::string& caption, const std::string& text) {
    const std::string c = Utf8FromCp1251(caption), t = Utf8FromCp1251(text);
    std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
    std::fflush(stderr);
    if (!CanShowBox()) return;
    if (!boxProgram_.empty() && ShowApart(flags, c, t)) return;
    // The box waits for the player here and nothing can look: a signal ends the program.
    const bool deferred = SetQuitSignalsDeferred(false);
    SDL_ShowSimpleMessageBox(flags, c.c_str(), t.c_str(), owner_);
    SetQuitSignalsDeferred(deferred);
}

bool SdlMessageBox::ShowApart(std::uint32_t flags, const std::string& caption,
                              const std::string& text) {
    const std::string flagText = std::to_string(flags);
    const std::vector<std::string> argv = {boxProgram_, kBoxArgument, flagText, caption, text};
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // A process group of its own, so that the box and whatever it starts (SDL shows an X11
    // box from a child of its own) end together; the quit signals as they are by default.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(
        &attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setpgroup(&attr, 0);
    sigset_t defaults, mask;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    sigemptyset(&mask);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setsigmask(&attr, &mask);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, boxProgram_.c_str(), &actions, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) return false;

    // The wait looks for a quit signal as the main loop does; one that ends the program at
    // once takes the box's group with it.
    const bool deferred = SetQuitSignalsDeferred(true);
    SetQuitSignalsBoxGroup(pid);
    for (;;) {
        siginfo_t info{};
        // Seen ended but not reaped yet, so that its group is still its own to end.
        const int r = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
        if (r < 0 && errno != EINTR) break;
        if ((r == 0 && info.si_pid == pid) || QuitSignalled()) break;
        const timespec pause{0, 10 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    ::kill(-pid, SIGKILL);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    SetQuitSignalsBoxGroup(0);
    SetQuitSignalsDeferred(deferred);
    // Before the main loop runs, a signal ends the program at once, box or no box.
    if (QuitSignalled() && !deferred) EndByQuitSignal();
    return true;
}

int SdlMessageBox::RunBoxProgram(int argc, char** argv) {
    if (argc != 5) return 2;
    // This process shows one box; the game that started it ends it when it must.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const auto flags = static_cast<Uint32>(std::strtoul(argv[2], nullptr, 10));
    return SDL_ShowSimpleMessageBox(flags, argv[3], argv[4], nullptr) == 0 ? 0 : 1;
}

void SdlMessageBox::ShowError(const std::string& caption, const std::string& text) {
    Show(SDL_MESSAGEBOX_ERROR, caption, text);
}

void SdlMessageBox::ShowInfo(const std::string& caption, const std::string& text) {
    Show(SDL_MESSAGEBOX_INFORMATION, caption, text);
}

}  // namespace rz
