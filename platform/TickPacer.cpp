#include "platform/TickPacer.h"

#include <algorithm>

namespace rz {

void TickPacer::Start(std::uint64_t first) {
    place_ = due_ = first;
}

void TickPacer::Tick(std::uint64_t now, std::uint64_t period) {
    if (now - place_ >= period) place_ = now;
    place_ += period;
    due_ = std::max(place_, now + period - period / 5);
}

}  // namespace rz
