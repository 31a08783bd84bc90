#pragma once
// The fir tree in the foreground of the second act; it only decorates.

#include "sprites/Sprite.h"

namespace rz {

class TElka : public TSprite {
  public:
    explicit TElka(TSpriteEngine* engine);
    void DoMove(float Delta) override;
};

}  // namespace rz
