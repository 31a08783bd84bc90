/*
 * Aims a positioned object; the heading is radians from +X.
 */
#include "sprites/ParticleObject.h"

#include <cmath>

namespace rz {

float TXObject::TurnToward(double x, double y) {
    Heading = static_cast<float>(std::atan2(y - Y, x - X));
    return Heading;
}

}  // namespace rz
