#pragma once
// The hero, Вострик: two sprites on one spot. Variant 0, the shooter, idles, fires and
// catches; variant 1, the body, walks and dies.

#include <cstdint>

#include "sprites/AnimatedSprite.h"

namespace rz {

class TForm1;

class TVostrik : public TAnimatedSprite {
  public:
    TVostrik(TSpriteEngine* engine, std::uint8_t variant);
    ~TVostrik() override;

    std::int32_t FireCooldown = 0;
    std::int32_t MinX = 15;
    std::int32_t MaxX = 780;
    bool Alive = true;
    std::uint8_t Variant = 0;
    std::int32_t WalkCountdown = 40;
    bool RestartIdle = true;
    std::int32_t DeathDelay = 30;

    void Dead() override;
    void DoMove(float Delta) override;
    // A bullet, or a rocket while the rocket bonus lasts; refused during the cooldown, a
    // catch and the level title.
    void Fire();
    // The body starts its death animation once the killer has cleared Alive.
    void Die();

    // What a killer of the hero does: once only, while the shooter is alive.
    static void KillHero(TForm1& form);
};

}  // namespace rz
