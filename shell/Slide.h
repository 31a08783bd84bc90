#pragma once
// The state of the one running screen slide, and its arithmetic: a straight line from a start
// point to a target, at most 100 whole-pixel steps, one per tick.

#include <cstdint>
#include <string>

namespace rz {

// Where a control stands in the layout as loaded.
struct TLayoutPlace {
    std::int32_t Left = 0, Top = 0;
};

struct TSlide {
    static constexpr std::int32_t kSteps = 100;

    std::int32_t SlideStepsLeft = 0;
    float SlideCurrentX = 0, SlideCurrentY = 0;
    float SlideStartX = 0, SlideStartY = 0;
    float SlideTargetX = 0, SlideTargetY = 0;
    float SlideStepX = 0, SlideStepY = 0;
    float SlideSlope = 0, SlideIntercept = 0;  // y = slope x + intercept, sloped slides only
    std::int32_t SlideHomeLeft = 0, SlideHomeTop = 0;  // the layout position, kept by SlideFrom
    std::string HomePanel;                             // the panel whose layout position that is
    bool SlideFinished = false;

    // No horizontal travel worth a pixel: the slide moves in Y alone.
    bool Vertical() const;
    // A fresh slide of 100 steps from the start point toward the target.
    void Start(float startX, float startY, float targetX, float targetY);
    // One tick; true when the panel is to be put at the current point.
    bool Step();
    std::int32_t Left() const;
    std::int32_t Top() const;
};

}  // namespace rz
