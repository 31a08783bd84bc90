/*
 * Keeps the shared books of the enemy soldiers: the count of living ones, the occupied marks of
 * the grid and the breakthroughs. JoinField enters a soldier and Dead takes it out again, so the
 * two must stay in balance. In between, a class's DoMove calls SoldierFrame first and stops when
 * that returns false.
 */
#include "gameplay/Soldier.h"

#include "gameplay/GameAccess.h"
#include "gameplay/Grib.h"
#include "gameplay/Ten.h"
#include "sprites/SafeConvert.h"

namespace rz {

TSoldier::TSoldier(TSpriteEngine* engine) : TSentSprite(engine) {}

// The shadow copies position and image at once, so both must be set before this call.
void TSoldier::JoinField() {
    CenterDrawOffsets(this);
    ScaleX = ScaleY = 0.58f;
    SetZ(5);
    CollideRadius = 23;
    BattleOf(this).EnemiesAlive += 1;
    Shadow = new TTen(Engine, this, X, Y, ImageName, 0.58f, 0.58f, false);
}

void TSoldier::ShowImage(const std::string& imageName) {
    SetImageName(imageName);
    CenterDrawOffsets(this);
}

void TSoldier::Dead() {
    if (IsDead) return;
    TBattlefield& battle = BattleOf(this);
    // Row and Col stay 0 until a cell is held, and there is then nothing to free.
    if (Row >= 1 && Col >= 1) battle.Cell(Row, Col).Occupied = 0;
    battle.EnemiesAlive -= 1;
    TSentSprite::Dead();
    if (Shadow) Shadow->Dead();
}

bool TSoldier::SoldierFrame(float Delta) {
    if (IsDead) return false;
    // Runs ahead of the freeze check, so the shadow stays in place under a halted soldier.
    if (Shadow) Shadow->Follow(Z - 1, TruncToInt(AnimPos), Delta, X - 3, Y - 3, ImageName);
    if (!Playing(this) || !BattleOf(this).EnemiesMove) {
        DoAnimate = false;
        return false;
    }
    TSentSprite::DoMove(Delta);
    DoAnimate = true;
    return true;
}

bool TSoldier::Breakthrough() {
    if (Y > static_cast<float>(FormOf(this).Device.Height() - 109)) {
        Dead();
        BattleOf(this).Breakthroughs += 1;
        return true;
    }
    return false;
}

bool TSoldier::TrackCell() {
    TBattlefield& battle = BattleOf(this);
    for (int r = 1; r <= kGridRows; ++r) {
        for (int c = 1; c <= kGridCols; ++c) {
            const TGridCell& cell = battle.Cell(r, c);
            // The window is open at both ends: a centre at 100 takes X above 83 and below 118.
            // Where no window matches, the soldier keeps its last cell.
            if (cell.CenterX - 17 < X && X < cell.CenterX + 18 && cell.CenterY - 17 < Y &&
                Y < cell.CenterY + 18) {
                if (c != PrevCol || r != PrevRow) {
                    EnteredCell = true;
                    Col = c;
                    Row = r;
                    if (PrevCol != 0 && PrevRow != 0) battle.Cell(PrevRow, PrevCol).Occupied = 0;
                }
                // The break leaves only the inner loop; pushing r past the last row ends the outer
                // one too.
                r = kGridRows + 1;
                break;
            }
        }
    }
    if (!EnteredCell) return false;
    EnteredCell = false;
    battle.Cell(Row, Col).Occupied = 1;
    PrevCol = Col;
    PrevRow = Row;
    return true;
}

void TSoldier::KillMushroomsOfCell(std::int32_t row, std::int32_t col) {
    // Spares the walk through the whole engine list when the cell holds no mushroom.
    if (BattleOf(this).Cell(row, col).GribCount <= 0) return;
    const std::int32_t count = Engine->GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        TSprite* s = Engine->GetItem(i);
        if (!s || s->Name != "grib" || s->IsDead) continue;
        auto* grib = static_cast<TGrib*>(s);
        if (grib->Col == col && grib->Row == row) grib->Kill(1);
    }
}

}  // namespace rz
