#pragma once
// The game's general random generator (Mersenne twister), seeded from the clock.

#include <random>

#include "platform/Random.h"

namespace rz {

class ClockRandom : public IRandom {
  public:
    ClockRandom();
    std::int32_t Random(std::int32_t n) override;
    float RandomFloat() override;
    void Seed(std::uint64_t seed) override;

  private:
    std::mt19937 engine_;
};

}  // namespace rz
