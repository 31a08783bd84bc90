#pragma once
// The friendly plane of the air-support bonus: crosses the screen once and drops an
// air-support bomb every 100 ticks. While it flies no second one can be called.

#include <cstdint>

#include "sprites/SentSprite.h"

namespace rz {

class TTen;

class TPlane_rus : public TSentSprite {
  public:
    TPlane_rus(TSpriteEngine* engine, float x, float y, float targetX, float targetY,
               std::int32_t level);
    std::int32_t DropTimer = 100;
    std::int32_t Level = 0;  // CurrentLevel when it was called
    TTen* Shadow = nullptr;

    // The first call frees the air-support slot and removes the shadow.
    void Dead() override;
    void DoMove(float Delta) override;
};

}  // namespace rz
