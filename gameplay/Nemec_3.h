#pragma once
// The sapper: walks straight down its column in stages, plants a time bomb at the end of
// each and clears the mushrooms of every cell it enters.

#include "gameplay/Soldier.h"

namespace rz {

class TNemec_3 : public TSoldier {
  public:
    TNemec_3(TSpriteEngine* engine, float x, float y, float targetX, float targetY);
    bool Planting = false;  // from the arrival at a stage's end until the bomb is down
    void DoMove(float Delta) override;
};

}  // namespace rz
