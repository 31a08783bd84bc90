#pragma once
// Runs a piece of a test in a child process of its own: what it says comes back through a
// pipe, and whatever it changes in its process (limits, signals) ends with it.

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <iostream>
#include <string>

namespace rz::testing {

struct Child {
    pid_t pid = -1;
    int out = -1;  // read end of what the child says
};

// Starts body in a child; its result is what the child says. The child never returns into the
// test runner.
inline Child StartChild(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return {};
    }
    if (pid == 0) {
        ::close(fds[0]);
        const std::string said = body();
        for (std::size_t done = 0; done < said.size();) {
            const ssize_t n = ::write(fds[1], said.data() + done, said.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
}

// Waits for the child to end and gives what it said; "the child died" when it did not end by
// itself.
inline std::string Finish(const Child& child) {
    if (child.pid < 0) return "the child could not be started";
    std::string said;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(child.out, buffer, sizeof buffer)) != 0) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        said.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(child.out);
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        said += "[the child died: status " + std::to_string(status) + "]";
    return said;
}

inline std::string InChild(const std::function<std::string()>& body) {
    return Finish(StartChild(body));
}

// Runs body in a child as a user whom file permissions hold back: nobody when the tests run as
// root (whom no permission stops), else the user who runs them.
inline std::string AsAnOrdinaryUser(const std::function<std::string()>& body) {
    return InChild([&] {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            return std::string("cannot become nobody");
        return body();
    });
}

// Runs body in a child that can write no file beyond bytes, as on a disk that is full: a write
// past it fails with EFBIG instead of ending the process. What it says is what body gives and
// then what it wrote to stderr (through a pipe, which no file size limit touches).
inline std::string OnAFullDisk(rlim_t bytes, const std::function<std::string()>& body) {
    return InChild([&] {
        int err[2];
        if (::pipe(err) != 0) return std::string("no pipe");
        std::fflush(stderr);
        ::dup2(err[1], 2);
        ::close(err[1]);
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("no file size limit");
        std::string said = body();
        std::cerr.flush();
        std::fflush(stderr);
        ::close(2);
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(err[0], buffer, sizeof buffer)) > 0)
            said.append(buffer, static_cast<std::size_t>(n));
        return said;
    });
}

}  // namespace rz::testing
