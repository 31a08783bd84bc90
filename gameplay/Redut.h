#pragma once
// The redoubt: the trench at the bottom of the field. Its position is the trench line.

#include "sprites/Sprite.h"

namespace rz {

class TRedut : public TSprite {
  public:
    explicit TRedut(TSpriteEngine* engine);
    // Only once the level controller allows it (clearing every sprite); otherwise it stays.
    void Dead() override;
    void DoMove(float Delta) override;
};

}  // namespace rz
