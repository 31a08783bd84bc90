/*
 * Finds what a shot has hit and applies the outcome: score, dust, sound, a new mushroom or bonus
 * items. The tests share one search by name and distance. Each test leaves at once if the shot is
 * dead, and a test that finds a target kills the shot, so the order of the calls in RunHitTests is
 * the order of precedence.
 */
#include "gameplay/ShotHits.h"

#include <string_view>

#include "gameplay/Dust.h"
#include "gameplay/GProc.h"
#include "gameplay/GameAccess.h"
#include "gameplay/Grib.h"
#include "gameplay/GridWalker.h"
#include "gameplay/Text.h"

namespace rz {

namespace {

// The first live sprite of that name that the shot touches.
TSprite* FirstTouched(TSprite* shot, std::string_view name, float slack) {
    // The winner is the first match in the engine's list, not the nearest one.
    TSpriteEngine* engine = shot->Engine;
    const std::int32_t count = engine->GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        TSprite* s = engine->GetItem(i);
        if (!s || s->Name != name || s->IsDead) continue;
        // Slack demands a deeper overlap: with radii 23 and 5, slack 0 hits below 28 pixels and
        // slack 5 below 23.
        if (Distance(s, shot) < static_cast<float>(s->CollideRadius + shot->CollideRadius) - slack)
            return s;
    }
    return nullptr;
}

// Infantry and grid paratroopers leave a fresh mushroom on the cell where they fell. One shot
// above the grid (row 0) holds no cell and leaves none.
void GridWalkerHit(TSprite* shot, std::string_view name, std::int32_t points) {
    if (shot->IsDead) return;
    TSprite* enemy = FirstTouched(shot, name, 0);
    if (!enemy) return;
    // The cast relies on the name alone, so the names passed here must belong to TGridWalker
    // sprites.
    auto* walker = static_cast<TGridWalker*>(enemy);
    enemy->Dead();
    new TText(shot->Engine, shot->X, shot->Y, points);
    if (TBattlefield::InGrid(walker->Row, walker->Col)) {
        const TGridCell& cell = BattleOf(shot).Cell(walker->Row, walker->Col);
        // Gives kinds 1 to 5, the ones MushroomHit wears down with Damage; the mushroom stands at
        // the cell's centre, not where the shot struck.
        const std::int32_t kind = Random(shot, 5) + 1;
        new TGrib(shot->Engine, kind, cell.CenterX, cell.CenterY, walker->Col, walker->Row);
    }
    shot->Dead();
}

// Sapper, flamethrower and falling paratrooper burst; the rifleman falls in a small cloud.
void StraightWalkerHit(TSprite* shot, std::string_view name, std::int32_t points, bool burst) {
    if (shot->IsDead) return;
    TSprite* enemy = FirstTouched(shot, name, 0);
    if (!enemy) return;
    new TText(shot->Engine, shot->X, shot->Y, points);
    new TDust(shot->Engine, burst ? 3 : 1, enemy->X, enemy->Y, enemy->Z + 1);
    enemy->Dead();
    if (burst) FormOf(shot).PlaySound("Explosion");
    shot->Dead();
}

void MushroomHit(TSprite* shot, bool rocket) {
    if (shot->IsDead) return;
    TSprite* s = FirstTouched(shot, "grib", 5);
    if (!s) return;
    auto* grib = static_cast<TGrib*>(s);
    TSpriteEngine* engine = shot->Engine;
    new TDust(engine, 2, shot->X, shot->Y, 100);
    // For kinds 1 to 5 a rocket kills outright, while a bullet calls Damage.
    if (grib->Kind >= 1 && grib->Kind <= 5) {
        if (rocket)
            grib->Kill(1);
        else
            grib->Damage();
    } else if (grib->Kind == 6) {
        grib->Blast();
    } else if (grib->Kind == 7) {
        new TText(engine, shot->X, shot->Y, 10);
        grib->Kill(3);
        TForm1& form = FormOf(shot);
        // Two to five bonus items burst out where the shot struck; without a controller or a maker
        // function there are none.
        const std::int32_t items = Random(form, 4) + 2;
        const auto& makePriz = form.G.GProc ? form.G.GProc->Later.Priz : nullptr;
        for (std::int32_t i = 0; i < items; ++i)
            if (makePriz) makePriz(engine, shot->X, shot->Y, 7);
    }
    shot->Dead();
}

}  // namespace

// A shot touching a soldier and a mushroom in the same tick is spent on the soldier, since
// mushrooms come last.
void RunHitTests(TSprite* shot, bool rocket) {
    GridWalkerHit(shot, "nemec", 20);
    StraightWalkerHit(shot, "nemec_4", 50, false);
    StraightWalkerHit(shot, "nemec_3", 60, true);
    StraightWalkerHit(shot, "nemec_7", 45, true);
    StraightWalkerHit(shot, "nemec_6", 70, true);
    GridWalkerHit(shot, "nemec_5", 30);
    MushroomHit(shot, rocket);
}

}  // namespace rz
