#include "sprites/SentSprite.h"

#include <cmath>

#include "sprites/SafeConvert.h"

namespace rz {

void TSentSprite::SendTo(float x, float y) {
    Arrived = false;
    TargetX = x;
    TargetY = y;
    StartX = X;
    StartY = Y;
    const double dx = double(TargetX) - StartX;
    const double dy = double(TargetY) - StartY;
    Distance = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    StepsLeft = Distance / Speed;
    StepX = static_cast<float>(dx / StepsLeft);
    if (RoundToInt(dx) != 0) {
        Slope = static_cast<float>(dy / dx);
        Intercept = static_cast<float>(double(StartY) - double(Slope) * StartX);
    } else {
        // Within half a pixel of straight up or down: X is left alone.
        StepY = static_cast<float>(dy / StepsLeft);
    }
}

float TSentSprite::LineY(float x) const {
    return static_cast<float>(double(Slope) * x + Intercept);
}

void TSentSprite::DoMove(float Delta) {
    TAnimatedSprite::DoMove(Delta);
    if (Arrived) return;
    // Only a whole-numbered target can be hit, as soon as the sprite is on its pixel.
    if (std::trunc(X) == TargetX && std::trunc(Y) == TargetY) {
        Arrived = true;
        return;
    }
    if (StepsLeft > 0) {
        StepsLeft = StepsLeft - 1;
        if (RoundToInt(double(TargetX) - StartX) != 0) {
            SetX(static_cast<float>(X + double(StepX) * Delta));
            SetY(LineY(X));
        } else {
            SetY(static_cast<float>(Y + double(StepY) * Delta));
        }
    } else {
        Arrived = true;
    }
}

}  // namespace rz
