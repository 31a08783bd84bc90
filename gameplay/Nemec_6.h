#pragma once
// The paratrooper that falls straight down from the enemy plane under a fading parachute,
// clearing the mushrooms of every cell it enters, to the trench.

#include <cstdint>

#include "gameplay/Soldier.h"

namespace rz {

class TNemec_6 : public TSoldier {
  public:
    TNemec_6(TSpriteEngine* engine, float x, float y, float targetX, float targetY);
    bool ParachuteOpen = true;
    std::uint8_t ParachuteAlpha = 255;  // one less per playing tick
    void DoMove(float Delta) override;
};

}  // namespace rz
