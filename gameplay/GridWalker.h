#pragma once
// A soldier that walks the cell grid: sideways in its heading, down a row and about when
// blocked, waiting when stuck and breaking a mushroom at every fourth wait.

#include <cstdint>
#include <string>

#include "gameplay/Soldier.h"

namespace rz {

class TGridWalker : public TSoldier {
  public:
    using TSoldier::TSoldier;

    std::uint8_t Heading = 0;  // 0 toward lower columns, 1 toward higher
    std::int32_t WaitCount = 0;

    // Picks the next cell from (Row, Col) and marks it.
    void ChooseNextCell();
    // Removes the first live mushroom next to the soldier, in its row or its column.
    void BreakGrib();

  protected:
    // The common start of a walker: heading toward lower columns at 0.8 a tick, on its way from
    // (x, y) to the first target, in cell (col, row).
    void SetOut(const char* name, float x, float y, float targetX, float targetY, std::int32_t col,
                std::int32_t row);
    // On arrival: enter row 1 from above the grid, or choose the next cell; then walk there.
    void ArrivalStep();
    // Drawn in front of the mushrooms it overlaps from below, behind the others.
    void DepthAgainstMushrooms();
    // Left, right or front image by the direction of the current move.
    void ImageByDirection(const std::string& front, const std::string& left,
                          const std::string& right);
};

}  // namespace rz
