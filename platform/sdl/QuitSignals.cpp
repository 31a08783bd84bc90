/*
 * Ends the process on SIGINT or SIGTERM, at once or later, through flags the handler shares with
 * the main program. With deferral on, the first signal is only recorded for QuitSignalled() to
 * report; a further one, or any without deferral, takes the default action. EndByQuitSignal()
 * later raises the recorded one.
 */
#include "platform/sdl/QuitSignals.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace rz {
namespace {

volatile std::sig_atomic_t deferred = 0;
volatile std::sig_atomic_t signalled = 0;
volatile std::sig_atomic_t boxGroup = 0;

void OnQuitSignal(int sig) {
    if (deferred && !signalled) {
        signalled = sig;
        return;
    }
    // A negative pid makes kill reach the whole process group.
    if (boxGroup > 0) ::kill(-static_cast<pid_t>(boxGroup), SIGKILL);
    // Delivered again as soon as this handler returns, now with the default action.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

}  // namespace

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    for (const int sig : {SIGINT, SIGTERM}) ::sigaction(sig, &action, nullptr);
}

bool SetQuitSignalsDeferred(bool on) {
    const bool before = deferred != 0;
    deferred = on ? 1 : 0;
    return before;
}

bool QuitSignalled() {
    return signalled != 0;
}

void SetQuitSignalsBoxGroup(pid_t group) {
    boxGroup = static_cast<std::sig_atomic_t>(group);
}

void EndByQuitSignal() {
    const int sig = signalled ? static_cast<int>(signalled) : SIGTERM;
    ::signal(sig, SIG_DFL);
    // A blocked signal would only stay pending after raise, so it is unblocked first.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(sig);
    ::_exit(128 + sig);
}

}  // namespace rz
