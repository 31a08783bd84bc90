#pragma once
// Time sources the game reads, and the timers the main loop drives.

#include <cstdint>
#include <functional>

namespace rz {

// The millisecond tick counter (wraps at 2^32).
class IClock {
  public:
    virtual ~IClock() = default;
    virtual std::uint32_t GetTickCount() = 0;
    // Seconds since the epoch, for seeding the random generator.
    virtual std::uint64_t Now() = 0;
};

// A timer the main loop fires: the frame timer (at most MaxFPS ticks a second, no catch-up
// after a slow frame) or the 100 ms window timer.
struct Timer {
    bool Enabled = false;
    int MaxFPS = 100;      // frame timer only
    int IntervalMs = 100;  // window timer only
    std::function<void()> OnTimer;
};

}  // namespace rz
