#pragma once
// What every enemy soldier shares: the cell it holds, its shadow, the frame at the start of
// each tick, the breakthrough at the trench line and the books kept on its removal.

#include <cstdint>

#include "sprites/SentSprite.h"

namespace rz {

class TTen;

class TSoldier : public TSentSprite {
  public:
    explicit TSoldier(TSpriteEngine* engine);

    std::int32_t Col = 0;
    std::int32_t Row = 0;  // 0 before the soldier holds a cell
    TTen* Shadow = nullptr;

    // The first call frees the held cell, counts the soldier off and removes the shadow.
    void Dead() override;

  protected:
    // The common steps of the name, speed, scale, depth, radius, EnemiesAlive and shadow,
    // after the class has set its image and position.
    void JoinField();
    // Shadow, freeze outside play, the travelling step. False when the class's own steps
    // must not run this tick.
    bool SoldierFrame(float Delta);
    // Past the trench line: removed with one breakthrough. True when that happened.
    bool Breakthrough();
    // Image by name with centred draw offsets.
    void ShowImage(const std::string& imageName);

    // Cell tracking of the soldiers that walk in straight lines.
    std::int32_t PrevCol = 0, PrevRow = 0;
    bool EnteredCell = false;
    // Finds the cell under the soldier and marks it; true when a new cell was entered (the
    // caller then runs its entry action).
    bool TrackCell();
    // Every live mushroom standing on the cell is removed with dust.
    void KillMushroomsOfCell(std::int32_t row, std::int32_t col);
};

}  // namespace rz
