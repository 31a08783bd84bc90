/*
 * Sends the bonus rocket up in a zigzag around its launch X; creating one already takes a unit off
 * the rocket bonus counter.
 */
#include "gameplay/VostrikRoket.h"

#include "gameplay/GameAccess.h"
#include "gameplay/ShotHits.h"

namespace rz {

TVostrikRoket::TVostrikRoket(TSpriteEngine* engine, float x, float y) : TSprite(engine) {
    SetX(x);
    SetY(y);
    SetImageName("raketa");
    Speed = 2;
    CenterDrawOffsets(this);
    ScaleX = ScaleY = 0.54f;
    CollideRadius = 5;
    SetZ(51);
    Amplitude = Random(this, 78);
    Offset = 0;
    GoingRight = true;
    BaseX = x;
    BattleOf(this).BonusTable[bsRockets].Counter -= 1;
    SetDrawMode(1);
    Angle = 0;
    SetName("roket");
}

void TVostrikRoket::DoMove(float Delta) {
    if (!Playing(this)) return;
    RunHitTests(this, true);
    Offset += GoingRight ? 1 : -1;
    // The turn comes one step past the limit: with Amplitude 3, Offset climbs to 4, then falls to
    // -4.
    if (Offset > Amplitude) GoingRight = false;
    if (Offset < -Amplitude) GoingRight = true;
    SetY(Y - Delta * Speed);
    SetX(BaseX + static_cast<float>(Offset));
    if (Y < 0) Dead();
}

}  // namespace rz
