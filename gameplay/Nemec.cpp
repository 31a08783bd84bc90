/*
 * Sets up a walking soldier with one of two looks, then each tick picks its pace, advances it and
 * matches its image to its direction.
 */
#include "gameplay/Nemec.h"

#include <string>

#include "gameplay/GameAccess.h"

namespace rz {

TNemec::TNemec(TSpriteEngine* engine, float x, float y, float targetX, float targetY,
               std::int32_t col, std::int32_t row)
    : TGridWalker(engine) {
    SetOut("nemec", x, y, targetX, targetY, col, row);
    // Random yields 0 or 1, hence a look of 1 or 2.
    Look = Random(this, 2) + 1;
    const std::string image = Look == 1 ? "nemec_1" : "nemec_2";
    SetAnim(image, 0, PatternCount(this, image), AnimSpeed, true, false, true, 0);
    WaitCount = 0;
    JoinField();
}

void TNemec::DoMove(float Delta) {
    if (!SoldierFrame(Delta)) return;
    // Chosen anew each tick, so the pace returns by itself when the bonus ends; the animation
    // speed is 0.05 slowed and 0.064 otherwise.
    if (BattleOf(this).BonusTable[bsSlowDown].Active) {
        Speed = 0.5f;
        AnimSpeed = 0.5f * 0.1f;
    } else {
        Speed = 0.8f;
        AnimSpeed = 0.8f * 0.08f;
    }
    ArrivalStep();
    DepthAgainstMushrooms();
    const std::string base = Look == 1 ? "nemec_1" : "nemec_2";
    ImageByDirection(base, base + "_left", base + "_right");
    Breakthrough();
}

}  // namespace rz
