#pragma once
// A bonus item: flies over the battlefield on a chain of random parabolas, turning at the
// side walls and bouncing off the bottom edge, until the hero catches it (the bonus is
// granted), shots make it explode, or its ninth bounce.

#include <cstdint>

#include "sprites/AnimatedSprite.h"

namespace rz {

class TPriz : public TAnimatedSprite {
  public:
    // The fourth argument is ignored.
    TPriz(TSpriteEngine* engine, float x, float y, std::int32_t unused);

    float Step = 0.5f;  // path parameter per tick
    float Curve = 0;    // the parabola's coefficient, 0.005 to 0.050
    float OriginX = 0, OriginY = 0;
    float PathT = 0, PathH = 0;
    float StartT = 0, StartH = 0;
    std::int32_t Direction = 1;  // -1 leftward, +1 rightward
    std::int32_t Bounces = 0;
    bool Grant = true;  // removal grants the bonus
    std::int32_t Hits = 0;
    std::int32_t HitsToExplode = 3;

    void Dead() override;
    void DoMove(float Delta) override;

    float ParabolaY(float t) const;
    // A new parabola from the current position; direction 0 draws one at random.
    void Launch(std::int32_t direction);
    void Explode();

  private:
    void GrantBonus();
};

}  // namespace rz
