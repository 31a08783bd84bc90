/*
 * Moves the hero's plain shot up the field, testing for hits before each step and, under the
 * magnet bonus, dragging it sideways after the shooter.
 */
#include "gameplay/VostrikBullet.h"

#include "gameplay/GameAccess.h"
#include "gameplay/ShotHits.h"
#include "gameplay/Vostrik.h"

namespace rz {

TVostrikBullet::TVostrikBullet(TSpriteEngine* engine, float x, float y) : TSprite(engine) {
    SetX(x);
    SetY(y);
    LaunchX = x;
    MagnetPull = 1;
    SetImageName("vostrik_bullet");
    Speed = 2;
    CenterDrawOffsets(this);
    ScaleX = ScaleY = 0.54f;
    CollideRadius = 4;
    SetZ(51);
    SetName("bullet");
}

void TVostrikBullet::DoMove(float Delta) {
    if (!Playing(this)) return;
    RunHitTests(this, false);
    SetY(Y - Delta * Speed);
    TBattlefield& battle = BattleOf(this);
    if (battle.BonusTable[bsMagnet].Active && battle.HeroShooter) {
        // The pull fades from 1 by 0.005 a call: with LaunchX 100 and the hero at 200, a pull of
        // 0.5 gives X 157.
        SetX(LaunchX + (battle.HeroShooter->X - LaunchX) * MagnetPull + 7);
        MagnetPull -= 0.005f;
        if (MagnetPull <= 0.005f) MagnetPull = 0;
    }
    if (Y < 0) Dead();
}

}  // namespace rz
