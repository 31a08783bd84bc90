#include "platform/sdl/QuitSignals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace rz {
namespace {

volatile std::sig_atomic_t deferred = 0;
volatile std::sig_atomic_t signalled = 0;

void OnQuitSignal(int sig) {
    if (deferred && !signalled) {
        signalled = 1;
        return;
    }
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

}  // namespace rz
