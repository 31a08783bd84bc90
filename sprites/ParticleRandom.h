#pragma once
// The particles' own random generator. It starts at seed 0 and is never reseeded, so the
// effects run the same on every start; it is apart from the game's Random so effects never
// shift the gameplay's sequence.

#include <cstdint>

namespace rz {

class TParticleRandom {
  public:
    // A float between the two values (either order), both ends included; advances the seed once.
    float RandomRange(float a, float b);

    std::uint32_t Seed = 0;
};

}  // namespace rz
