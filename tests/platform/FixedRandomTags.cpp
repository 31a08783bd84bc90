/*
 * A process-wide queue under one mutex links the two halves: constructing the object fills it,
 * getrandom takes from its front, and destruction empties it. The object itself holds no state, so
 * constructing a second one replaces the first one's tags.
 */
#include "tests/platform/FixedRandomTags.h"

#include <sys/random.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <deque>
#include <mutex>

namespace rz::testing {
namespace {

std::mutex lock;
std::deque<std::uint64_t> queued;
std::size_t drawn = 0;

}  // namespace

FixedRandomTags::FixedRandomTags(std::vector<std::uint64_t> tags) {
    const std::lock_guard<std::mutex> hold(lock);
    queued.assign(tags.begin(), tags.end());
    drawn = 0;
}

FixedRandomTags::~FixedRandomTags() {
    const std::lock_guard<std::mutex> hold(lock);
    queued.clear();
}

std::size_t FixedRandomTags::Drawn() const {
    const std::lock_guard<std::mutex> hold(lock);
    return drawn;
}

}  // namespace rz::testing

// Takes the place of the C library's getrandom for the whole test program.
extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned int flags) {
    {
        const std::lock_guard<std::mutex> hold(rz::testing::lock);
        // A draw of any other length leaves the queue untouched, so its tags wait for the next
        // eight-byte draw.
        if (length == sizeof(std::uint64_t) && !rz::testing::queued.empty()) {
            const std::uint64_t tag = rz::testing::queued.front();
            rz::testing::queued.pop_front();
            ++rz::testing::drawn;
            std::memcpy(buffer, &tag, sizeof tag);
            return static_cast<ssize_t>(sizeof tag);
        }
    }
    // The lock is already released here, so a kernel draw that blocks holds up no other thread.
    return static_cast<ssize_t>(::syscall(SYS_getrandom, buffer, length, flags));
}
