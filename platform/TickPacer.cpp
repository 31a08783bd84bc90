#include "platform/TickPacer.h"

#include <algorithm>

namespace rz {

void TickPacer::Start(std::uint64_t first) {
    place_ = due_ = first;
}

void TickPacer::Tick(std::uint64_t now, std::uint64_t period) {
    if (now - place_ >= period) place_ = now;
    place_ += period;
    // Half a period at least from this tick's start: a timer that wakes every tick the same
    // half period late still keeps the schedule, and a late tick is never followed by a burst.
    due_ = std::max(place_, now + period / 2);
}

}  // namespace rz
