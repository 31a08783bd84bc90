/*
 * Repeats a cycle of walking to a target, playing the planting animation, leaving a bomb and
 * setting a new target further down. Planting and the current image name together tell DoMove
 * which part of the cycle it is in.
 */
#include "gameplay/Nemec_3.h"

#include "gameplay/Bomb.h"
#include "gameplay/GameAccess.h"

namespace rz {

TNemec_3::TNemec_3(TSpriteEngine* engine, float x, float y, float targetX, float targetY)
    : TSoldier(engine) {
    SetName("nemec_3");
    Speed = 0.5f;
    EnteredCell = false;
    Planting = false;
    PrevCol = PrevRow = 0;
    SetX(x);
    SetY(y);
    SendTo(targetX, targetY);
    SetImageName("nemec_3");
    SetAnimKeepFlags("nemec_3", 0, PatternCount(this, "nemec_3"), 0.05f, true, 0);
    JoinField();
}

void TNemec_3::DoMove(float Delta) {
    if (!SoldierFrame(Delta)) return;
    // Without the Planting test the animation would restart on every tick spent at the target and
    // not reach its end.
    if (Arrived && !Planting) {
        Planting = true;
        ShowImage("nemec_3_bomba");
        AnimPos = 0;
        SetAnimKeepFlags("nemec_3_bomba", 0, PatternCount(this, "nemec_3_bomba"), 0.05f, false, 0);
    }
    if (Breakthrough()) return;
    // Patterns count from 0, so with ten of them the bomb appears once AnimPos reaches 9.
    if (ImageName == "nemec_3_bomba" &&
        AnimPos >= static_cast<float>(PatternCount(this, "nemec_3_bomba") - 1)) {
        new TBomb(Engine, X + 3, Y + 21);
        ShowImage("nemec_3");
        AnimPos = 0;
        SetAnimKeepFlags("nemec_3", 0, PatternCount(this, "nemec_3"), 0.05f, true, 0);
        // The next stage ends 50 to 249 pixels straight below.
        SendTo(X, Y + 50 + static_cast<float>(Random(this, 200)));
        Planting = false;
    }
    if (TrackCell()) KillMushroomsOfCell(Row, Col);
}

}  // namespace rz
