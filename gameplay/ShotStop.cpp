/*
 * Lets an obstacle swallow a shot near a given point, at most one per call, so two shots arriving
 * together take two calls.
 */
#include "gameplay/ShotStop.h"

#include "gameplay/Dust.h"
#include "gameplay/GameAccess.h"

namespace rz {

void StopOneShot(TSprite* obstacle, float x, float y, float radius) {
    TSpriteEngine* engine = obstacle->Engine;
    const std::int32_t count = engine->GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        TSprite* s = engine->GetItem(i);
        if (!s || s->IsDead || (s->Name != "bullet" && s->Name != "roket")) continue;
        // The reach comes from the radius argument; the obstacle's own CollideRadius plays no
        // part.
        if (Distance(s->X, s->Y, x, y) < static_cast<float>(s->CollideRadius) + radius) {
            new TDust(engine, 2, s->X, s->Y, 100);
            s->Dead();
            return;
        }
    }
}

}  // namespace rz
