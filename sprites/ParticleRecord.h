#pragma once
// One live particle. Positions are screen pixels relative to the drawing offset, angles are
// radians, times are in the unit of the system's update.

#include "sprites/ParticleColor.h"

namespace rz {

struct TParticle {
    float Pattern = 0, PatternRate = 0;
    float X = 0, Y = 0;
    float CenterOffsetX = 0, CenterOffsetY = 0;
    float VX = 0, VY = 0;
    float Gravity = 0, Radial = 0, Tangential = 0;
    float Angle = 0, AngleRate = 0;
    float Scale = 0, ScaleRate = 0;
    TFloatColor Color, ColorRate;
    float Age = 0, Mid = 0, Life = 0;
};

}  // namespace rz
