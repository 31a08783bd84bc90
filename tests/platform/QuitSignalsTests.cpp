// SIGINT and SIGTERM: the main loop is asked to end the session; at any other moment, or at a
// second signal, the program ends at once.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/sdl/QuitSignals.h"

namespace rz {
namespace {

// How a child running the body ended: the signal that ended it, or 1000 + its exit code.
int ChildEnd(const std::function<void()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 1000 + WEXITSTATUS(status);
}

TEST(QuitSignals, EndTheProgramAtOnceOutsideTheMainLoop) {
    for (const int sig : {SIGTERM, SIGINT}) {
        EXPECT_EQ(ChildEnd([sig] {
                      InstallQuitSignals();
                      ::raise(sig);
                      ::_exit(3);  // still running after the signal
                  }),
                  sig);
    }
}

TEST(QuitSignals, AskTheMainLoopToEndAndASecondOneEndsAtOnce) {
    for (const int sig : {SIGTERM, SIGINT}) {
        EXPECT_EQ(ChildEnd([sig] {
                      InstallQuitSignals();
                      SetQuitSignalsDeferred(true);
                      ::raise(sig);
                      ::_exit(QuitSignalled() ? 7 : 8);
                  }),
                  1007);
        EXPECT_EQ(ChildEnd([sig] {
                      InstallQuitSignals();
                      SetQuitSignalsDeferred(true);
                      ::raise(sig);
                      ::raise(sig);
                      ::_exit(3);
                  }),
                  sig);
    }
}

TEST(QuitSignals, AMessageBoxEndsTheWaitForTheLoop) {
    EXPECT_EQ(ChildEnd([] {
                  InstallQuitSignals();
                  SetQuitSignalsDeferred(true);
                  // While a box is up the loop cannot look: the signal ends the program.
                  const bool before = SetQuitSignalsDeferred(false);
                  if (!before) ::_exit(4);
                  ::raise(SIGTERM);
                  ::_exit(3);
              }),
              SIGTERM);
}

}  // namespace
}  // namespace rz
