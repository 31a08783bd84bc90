#include "platform/sdl/ClockRandom.h"

#include <chrono>

namespace rz {

ClockRandom::ClockRandom() {
    Seed(static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

void ClockRandom::Seed(std::uint64_t seed) {
    std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    engine_.seed(seq);
}

std::int32_t ClockRandom::Random(std::int32_t n) {
    if (n <= 0) return 0;
    // Unbiased: draws past the last whole multiple of n are thrown away.
    const std::uint32_t range = static_cast<std::uint32_t>(n);
    const std::uint32_t limit = std::uint32_t(0xFFFFFFFFu) - (std::uint32_t(0xFFFFFFFFu) % range);
    std::uint32_t v;
    do v = static_cast<std::uint32_t>(engine_());
    while (v >= limit);
    return static_cast<std::int32_t>(v % range);
}

float ClockRandom::RandomFloat() {
    // 24 random bits: every value is exact in a float and below 1.
    return static_cast<float>(static_cast<std::uint32_t>(engine_()) >> 8) * (1.0f / 16777216.0f);
}

}  // namespace rz
