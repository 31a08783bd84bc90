#pragma once
// The hero's ordinary bullet: flies straight up; the magnet bonus ties it to the hero's X.

#include "sprites/Sprite.h"

namespace rz {

class TVostrikBullet : public TSprite {
  public:
    TVostrikBullet(TSpriteEngine* engine, float x, float y);
    float Speed = 2;
    float MagnetPull = 1;
    float LaunchX = 0;
    void DoMove(float Delta) override;
};

}  // namespace rz
