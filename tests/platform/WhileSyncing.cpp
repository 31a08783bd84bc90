#include "tests/platform/WhileSyncing.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <mutex>
#include <utility>

namespace rz::testing {
namespace {

std::mutex lock;
std::function<void(int)> running;

}  // namespace

WhileSyncing::WhileSyncing(std::function<void(int fd)> run) {
    const std::lock_guard<std::mutex> hold(lock);
    running = std::move(run);
}

WhileSyncing::~WhileSyncing() {
    const std::lock_guard<std::mutex> hold(lock);
    running = nullptr;
}

}  // namespace rz::testing

// Takes the place of the C library's fsync for the whole test program.
extern "C" int fsync(int fd) {
    std::function<void(int)> run;
    {
        const std::lock_guard<std::mutex> hold(rz::testing::lock);
        // Taken for the one call, so that what it runs syncs as usual.
        run = std::exchange(rz::testing::running, nullptr);
    }
    struct stat st {};
    if (run) {
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            run(fd);
        } else {
            const std::lock_guard<std::mutex> hold(rz::testing::lock);
            rz::testing::running = std::move(run);
        }
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}
