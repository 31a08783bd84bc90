#pragma once
// The general random generator behind the game's Random(n).

#include <cstdint>

namespace rz {

class IRandom {
  public:
    virtual ~IRandom() = default;
    // A uniform integer 0 .. n - 1 (0 when n <= 0).
    virtual std::int32_t Random(std::int32_t n) = 0;
    // A uniform float in [0, 1).
    virtual float RandomFloat() = 0;
    virtual void Seed(std::uint64_t seed) = 0;
};

}  // namespace rz
