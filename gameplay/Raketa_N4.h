#pragma once
// The rifleman's rocket: homes on the hero while above Y 400, then keeps its course; it
// kills the hero within 50 pixels and explodes at its target.

#include "sprites/SentSprite.h"

namespace rz {

class TRaketa_N4 : public TSentSprite {
  public:
    TRaketa_N4(TSpriteEngine* engine, float x, float y, float targetX, float targetY);
    bool HitHero = false;  // the rocket explodes on its next tick
    void DoMove(float Delta) override;
};

}  // namespace rz
