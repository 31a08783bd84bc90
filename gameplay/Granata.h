#pragma once
// An overrun grenade: falls a little way just above the trench, spinning, and bursts at its
// own depth. The first burst while the hero lives kills him.

#include <cstdint>

#include "sprites/Sprite.h"

namespace rz {

class TGranata : public TSprite {
  public:
    explicit TGranata(TSpriteEngine* engine);
    float FallSpeed = 0.5f;
    std::int32_t BurstDepth = 0;
    std::int32_t Spin = 1;
    // Every call plays the burst; only the first one while the hero lives kills him.
    void Dead() override;
    void DoMove(float Delta) override;
};

}  // namespace rz
