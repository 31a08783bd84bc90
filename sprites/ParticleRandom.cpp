/*
 * Steps a linear congruential generator and scales its top 16 bits, so 0 gives lo, 65535 hi.
 */
#include "sprites/ParticleRandom.h"

namespace rz {

float TParticleRandom::RandomRange(float a, float b) {
    const float lo = a < b ? a : b;
    const float hi = a < b ? b : a;
    Seed = Seed * 214013u + 2531011u;
    const double upper = static_cast<double>(Seed >> 16);
    return static_cast<float>(double(lo) + (double(hi) - lo) * upper / 65535.0);
}

}  // namespace rz
