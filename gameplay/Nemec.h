#pragma once
// The infantry soldier: comes down a lane from above the grid and walks the grid.

#include <cstdint>

#include "gameplay/GridWalker.h"

namespace rz {

class TNemec : public TGridWalker {
  public:
    TNemec(TSpriteEngine* engine, float x, float y, float targetX, float targetY, std::int32_t col,
           std::int32_t row);
    std::int32_t Look = 1;  // 1 or 2: "nemec_1" or "nemec_2" and their side views
    void DoMove(float Delta) override;
};

}  // namespace rz
