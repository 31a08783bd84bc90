#pragma once
// The rifleman: walks down its column to a firing point, fires one rocket at the hero and
// walks off to the left edge, clearing the mushrooms of every cell it enters. It never
// reaches the trench.

#include <cstdint>
#include <string>

#include "gameplay/Soldier.h"

namespace rz {

class TNemec_4 : public TSoldier {
  public:
    TNemec_4(TSpriteEngine* engine, float x, float y, float targetX, float targetY);
    bool Fired = false;
    // The image last chosen: 0 left, 1 right, 2 front, 3 none (so the next choice applies).
    std::uint8_t Facing = 2;
    void DoMove(float Delta) override;

  private:
    void Face(std::uint8_t facing, const std::string& image);
};

}  // namespace rz
