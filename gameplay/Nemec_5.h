#pragma once
// The paratrooper dropped by the enemy plane: lands under its parachute and walks the grid
// like the infantry, never slowed.

#include <cstdint>

#include "gameplay/GridWalker.h"

namespace rz {

class TNemec_5 : public TGridWalker {
  public:
    TNemec_5(TSpriteEngine* engine, float x, float y, float targetX, float targetY,
             std::int32_t col, std::int32_t row);
    bool ParachuteOpen = true;
    std::uint8_t ParachuteAlpha = 255;
    void DoMove(float Delta) override;
};

}  // namespace rz
