#pragma once
// An animated sprite that walks or flies in a straight line to a target point, a fixed
// distance per step, and notices when it has arrived. Enemies on foot, planes, the
// air-support bomb and the enemy rocket are built on it.

#include "sprites/AnimatedSprite.h"

namespace rz {

class TSentSprite : public TAnimatedSprite {
  public:
    using TAnimatedSprite::TAnimatedSprite;

    float Speed = 0;  // distance per step; set before SendTo
    float Distance = 0;
    float StepsLeft = 0;
    float TargetX = 0, TargetY = 0;
    float StartX = 0, StartY = 0;
    float Slope = 0;      // dy / dx of a move that is not vertical
    float Intercept = 0;  // Y of that line at X = 0
    float StepX = 0;
    float StepY = 0;  // change of Y per step of a vertical move
    bool Arrived = false;

    // Starts a move from the current position to (x, y).
    void SendTo(float x, float y);
    float LineY(float x) const;
    // Runs the animation, then makes one step of the move.
    void DoMove(float Delta) override;
};

}  // namespace rz
