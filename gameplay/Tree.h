#pragma once
// A tree (kinds 1-4) or a stump (kinds 5-6) of the battlefield. It stops the hero's shots.

#include <cstdint>

#include "sprites/Sprite.h"

namespace rz {

class TTree : public TSprite {
  public:
    TTree(TSpriteEngine* engine, std::int32_t kind, float x, float y);
    std::int32_t Kind = 0;
    void DoMove(float Delta) override;
};

}  // namespace rz
