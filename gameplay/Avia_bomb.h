#pragma once
// A bomb of the friendly plane: falls a short way, spinning, and blows up every enemy and
// every mushroom within 100 pixels.

#include <cstdint>

#include "sprites/SentSprite.h"

namespace rz {

class TAvia_bomb : public TSentSprite {
  public:
    TAvia_bomb(TSpriteEngine* engine, float x, float y, float targetX, float targetY);
    std::int32_t Spin = 1;  // -1 or +1, the way it turns
    void DoMove(float Delta) override;
    void Blast();
};

}  // namespace rz
