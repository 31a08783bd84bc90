#pragma once
// The sapper's time bomb: goes off after 300 playing ticks and removes every soldier and
// every mushroom within 100 pixels.

#include <cstdint>

#include "sprites/Sprite.h"

namespace rz {

class TBomb : public TSprite {
  public:
    TBomb(TSpriteEngine* engine, float x, float y);
    std::int32_t Fuse = 300;  // playing ticks left
    void DoMove(float Delta) override;
    void Blast();
};

}  // namespace rz
