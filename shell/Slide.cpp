/*
 * Moves a point from start to target in whole-pixel steps. Start fixes the step sizes and, for
 * sloped slides, the line equation; each Step then advances the point once, and Left and Top round
 * it for placing a control. Whether a slide is vertical is worked out anew from the start and
 * target, which stay fixed while it runs.
 */
#include "shell/Slide.h"

#include <cmath>

#include "sprites/SafeConvert.h"

namespace rz {

bool TSlide::Vertical() const {
    const float dx = SlideTargetX - SlideStartX;
    // A distance that rounds to zero counts as vertical, which also keeps Start from dividing by a
    // zero dx for the slope.
    return std::nearbyint(dx) == 0.0f;
}

void TSlide::Start(float startX, float startY, float targetX, float targetY) {
    SlideStepsLeft = kSteps;
    SlideCurrentX = startX;
    SlideCurrentY = startY;
    SlideFinished = false;
    SlideTargetX = targetX;
    SlideTargetY = targetY;
    SlideStartX = SlideCurrentX;
    SlideStartY = SlideCurrentY;
    const float steps = static_cast<float>(SlideStepsLeft);
    SlideStepX = (SlideTargetX - SlideStartX) / steps;
    // Only the fields of the chosen branch are renewed. Step takes the same branch, so it does not
    // read values left by an earlier slide.
    if (Vertical()) {
        SlideStepY = (SlideTargetY - SlideStartY) / steps;
    } else {
        SlideSlope = (SlideTargetY - SlideStartY) / (SlideTargetX - SlideStartX);
        const float through = SlideSlope * SlideStartX;
        SlideIntercept = SlideStartY - through;
    }
}

bool TSlide::Step() {
    if (SlideFinished) return false;
    // Exactly on a whole target: a target with a fraction is never met and runs all steps.
    if (std::trunc(static_cast<double>(SlideCurrentX)) == static_cast<double>(SlideTargetX) &&
        std::trunc(static_cast<double>(SlideCurrentY)) == static_cast<double>(SlideTargetY)) {
        SlideFinished = true;
    } else if (SlideStepsLeft > 0) {
        --SlideStepsLeft;
        if (Vertical()) {
            // A distance of 500 gives 5 per tick and is covered in the full 100 steps.
            SlideCurrentY = SlideCurrentY + std::nearbyint(SlideStepY);
        } else {
            SlideCurrentX = SlideCurrentX + std::nearbyint(SlideStepX);
            // Y comes from the line at the new X, in single precision.
            const float along = SlideSlope * SlideCurrentX;
            const float y = along + SlideIntercept;
            SlideCurrentY = std::nearbyint(y);
        }
    } else {
        SlideFinished = true;
    }
    // The tick that sets SlideFinished still returns true; false comes only from the ticks after
    // it.
    return true;
}

std::int32_t TSlide::Left() const {
    return RoundToInt(SlideCurrentX);
}

std::int32_t TSlide::Top() const {
    return RoundToInt(SlideCurrentY);
}

}  // namespace rz
