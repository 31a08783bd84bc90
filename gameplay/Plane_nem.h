#pragma once
// The enemy plane: crosses the screen and drops a paratrooper every 150 ticks onto the grid
// column below it, except over the columns that the background's scenery bars.

#include <cstdint>

#include "sprites/SentSprite.h"

namespace rz {

class TTen;

class TPlane_nem : public TSentSprite {
  public:
    TPlane_nem(TSpriteEngine* engine, float x, float y, float targetX, float targetY);
    std::int32_t DropTimer = 150;
    TTen* Shadow = nullptr;

    void Dead() override;
    void DoMove(float Delta) override;

  private:
    void DropParatrooper();
};

}  // namespace rz
