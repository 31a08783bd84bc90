#pragma once
// When a timer's ticks fall due; times and periods are steps of whatever counter the loop reads.
//
// Ticks keep a steady schedule, one a period, and none comes before its place on it, so the
// timer gives its rate on average and never more, even when every wake-up comes up to half a
// period late, steadily or by any amount in between. A tick that wakes later than that is made
// up a little at a time: no tick comes sooner than half a period after the one before, so a late
// tick is never followed by a burst. A tick a whole period or more behind its place (a slow
// tick, a stall) starts the schedule again from itself: the time lost is dropped, never caught
// up with a burst of ticks.

#include <cstdint>

namespace rz {

class TickPacer {
  public:
    // The first tick is due at `first`.
    void Start(std::uint64_t first);
    bool Due(std::uint64_t now) const { return now >= due_; }
    std::uint64_t NextDue() const { return due_; }
    // The tick that was due starts at `now`; works out when the next one is due.
    void Tick(std::uint64_t now, std::uint64_t period);

  private:
    std::uint64_t place_ = 0;  // the due tick's place on the schedule
    std::uint64_t due_ = 0;
};

}  // namespace rz
