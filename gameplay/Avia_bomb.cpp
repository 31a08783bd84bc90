/*
 * Moves a spinning bomb towards its target point and sets it off once on arrival. DoMove does
 * nothing outside play; when the base move reports arrival it leaves a dust cloud, calls Blast and
 * then removes the bomb.
 */
#include "gameplay/Avia_bomb.h"

#include "gameplay/Dust.h"
#include "gameplay/GameAccess.h"
#include "gameplay/Grib.h"
#include "gameplay/SoldierNames.h"
#include "gameplay/Text.h"

namespace rz {

TAvia_bomb::TAvia_bomb(TSpriteEngine* engine, float x, float y, float targetX, float targetY)
    : TSentSprite(engine) {
    Speed = 1.0f;
    SetX(x);
    SetY(y);
    SendTo(targetX, targetY);
    SetImageName("avia_bomb");
    SetName("avia_bomb");
    CenterDrawOffsets(this);
    ScaleX = ScaleY = 0.39f;
    SetZ(1005);
    SetDrawMode(1);
    Angle = 0;
    Spin = Random(this, 2) == 0 ? -1 : 1;
}

void TAvia_bomb::DoMove(float Delta) {
    // Cleared earlier in this pass (a lost life): no dust cloud over the new life.
    if (IsDead) return;
    if (!Playing(this)) return;
    TSentSprite::DoMove(Delta);
    // The turn is a fixed step per tick and does not scale with Delta.
    Angle += static_cast<float>(Spin) * 0.005f;
    if (!Arrived) return;
    new TDust(Engine, 3, X, Y, Z + 1);
    if (!IsDead) Blast();
    Dead();
}

void TAvia_bomb::Blast() {
    FormOf(this).PlaySound("Explosion");
    std::int32_t count = Engine->GetCount();
    // The count is fixed before the walk, so the texts made inside it do not lengthen it.
    for (std::int32_t i = 0; i < count; ++i) {
        TSprite* s = Engine->GetItem(i);
        if (!s || !IsSoldierName(s->Name) || !(rz::Distance(s, this) < 100)) continue;
        // A soldier already dead gets no second text.
        if (!s->IsDead) new TText(Engine, s->X, s->Y, 100);
        s->Dead();
    }
    // Counted afresh, since the first walk may have added texts.
    count = Engine->GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        TSprite* s = Engine->GetItem(i);
        if (s && s->Name == "grib" && rz::Distance(s, this) < 100) static_cast<TGrib*>(s)->Kill(1);
    }
    new TText(Engine, X, Y, 40);
}

}  // namespace rz
