#pragma once
// A static obstacle of the second and third acts: kind 0 the fir "elka_1", kind 1 the lamp
// post "fonar". It stops the hero's shots.

#include <cstdint>

#include "sprites/Sprite.h"

namespace rz {

class TM_Object : public TSprite {
  public:
    TM_Object(TSpriteEngine* engine, std::int32_t kind, float x, float y);
    std::int32_t Kind = 0;
    void DoMove(float Delta) override;
};

}  // namespace rz
