#pragma once
// A one-shot dust or smoke cloud; it removes itself when its animation has played in play.

#include <cstdint>

#include "sprites/AnimatedSprite.h"

namespace rz {

class TDust : public TAnimatedSprite {
  public:
    // Kinds 1 to 3: "dust_1", "dust_2" (smaller), "dust_3".
    TDust(TSpriteEngine* engine, std::int32_t kind, float x, float y, std::int32_t z);
    void Dead() override;
    void DoMove(float Delta) override;
};

}  // namespace rz
