#pragma once
// The rocket of the rocket bonus: weaves from side to side on its way up and destroys
// ordinary mushrooms at once.

#include <cstdint>

#include "sprites/Sprite.h"

namespace rz {

class TVostrikRoket : public TSprite {
  public:
    TVostrikRoket(TSpriteEngine* engine, float x, float y);
    float Speed = 2;
    std::int32_t Amplitude = 0;
    std::int32_t Offset = 0;
    bool GoingRight = true;
    float BaseX = 0;
    void DoMove(float Delta) override;
};

}  // namespace rz
