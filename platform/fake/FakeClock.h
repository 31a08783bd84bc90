#pragma once
// A clock the test sets by hand.

#include "platform/Clock.h"

namespace rz {

class FakeClock : public IClock {
  public:
    std::uint32_t GetTickCount() override { return ticks; }
    std::uint64_t Now() override { return now; }
    std::uint32_t ticks = 1000;
    std::uint64_t now = 1700000000;
};

}  // namespace rz
