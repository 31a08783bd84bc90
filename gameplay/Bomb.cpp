/*
 * Burns a fuse down during play, then leaves a dust cloud, blasts the soldiers and mushrooms
 * nearby and removes itself.
 */
#include "gameplay/Bomb.h"

#include "gameplay/Dust.h"
#include "gameplay/GameAccess.h"
#include "gameplay/Grib.h"
#include "gameplay/SoldierNames.h"
#include "gameplay/Text.h"

namespace rz {

TBomb::TBomb(TSpriteEngine* engine, float x, float y) : TSprite(engine) {
    SetX(x);
    SetY(y);
    SetImageName("bomba");
    SetName("bomba");
    CenterDrawOffsets(this);
    ScaleX = ScaleY = 0.54f;
    SetZ(4);
    Fuse = 300;
}

void TBomb::DoMove(float Delta) {
    TSprite::DoMove(Delta);
    if (!Playing(this)) return;
    // One step per playing tick whatever Delta is, so a pause does not burn the fuse; from 300,
    // the 300th such tick reaches 0.
    --Fuse;
    if (Fuse > 0) return;
    new TDust(Engine, 3, X, Y, Z + 1);
    if (!IsDead) Blast();
    Dead();
}

void TBomb::Blast() {
    FormOf(this).PlaySound("Explosion");
    // Soldiers caught by the bomb give no points of their own.
    std::int32_t count = Engine->GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        TSprite* s = Engine->GetItem(i);
        // The bound is strict: a soldier at exactly 100 is spared, one at 99.9 is not.
        if (s && IsSoldierName(s->Name) && rz::Distance(s, this) < 100) s->Dead();
    }
    count = Engine->GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        TSprite* s = Engine->GetItem(i);
        if (s && s->Name == "grib" && rz::Distance(s, this) < 100) static_cast<TGrib*>(s)->Kill(1);
    }
    new TText(Engine, X, Y, 40);
}

}  // namespace rz
