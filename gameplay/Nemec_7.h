#pragma once
// The flamethrower: walks straight down its column to the trench; whenever the cell below
// the one it enters holds a mushroom it stops and burns that mushroom away.

#include "gameplay/Soldier.h"

namespace rz {

class TGrib;

class TNemec_7 : public TSoldier {
  public:
    TNemec_7(TSpriteEngine* engine, float x, float y, float targetX, float targetY);
    // The mushroom being burnt while the image is "nemec_7_ogon"; not owned, and looked up
    // in the engine before use since something else may remove it meanwhile.
    TGrib* BurnTarget = nullptr;
    void DoMove(float Delta) override;

  private:
    bool BurnTargetStands() const;
};

}  // namespace rz
