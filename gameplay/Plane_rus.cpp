/*
 * Flies the friendly plane across the field and drops bombs on a countdown that runs only during
 * play. The constructor marks the air-support bonus as taken in the shared battlefield record, and
 * Dead releases it, so each plane must pass through Dead. DoMove leads the shadow, flies, checks
 * the level, and then bombs or ends the flight.
 */
#include "gameplay/Plane_rus.h"

#include "gameplay/Avia_bomb.h"
#include "gameplay/GameAccess.h"
#include "gameplay/Ten.h"
#include "sprites/SafeConvert.h"

namespace rz {

TPlane_rus::TPlane_rus(TSpriteEngine* engine, float x, float y, float targetX, float targetY,
                       std::int32_t level)
    : TSentSprite(engine) {
    Level = level;
    TForm1& form = FormOf(this);
    form.PlaySound("AIRPLANE");
    Speed = 1.0f;
    SetX(x);
    SetY(y);
    SendTo(targetX, targetY);
    SetImageName("plane_rus");
    SetName("plane_rus");
    CenterDrawOffsets(this);
    ScaleX = ScaleY = 0.7f;
    SetZ(1005);
    DropTimer = 100;
    TBattlefield& battle = form.G.Battle;
    battle.BonusTable[bsAirSupport].Active = true;
    battle.AirSupportPresent = 1;
    const bool mirror = X < targetX;
    SetAnim("plane_rus", 0, PatternCount(this, "plane_rus"), 0.05f, true, mirror, true, 0);
    Shadow = new TTen(Engine, this, X, Y, "plane_rus", 0.7f, 0.7f, mirror);
}

void TPlane_rus::Dead() {
    // A repeated call must not clear the air-support marks again, since a newer plane may have set
    // them by then.
    if (IsDead) return;
    TBattlefield& battle = BattleOf(this);
    battle.AirSupportPresent = 0;
    battle.BonusTable[bsAirSupport].Active = false;
    TSentSprite::Dead();
    if (Shadow) Shadow->Dead();
}

void TPlane_rus::DoMove(float Delta) {
    // Cleared earlier in this pass (a lost life): it must not drop a bomb into the new life.
    if (IsDead) return;
    TForm1& form = FormOf(this);
    if (Shadow) Shadow->Follow(Z - 1, TruncToInt(AnimPos), Delta, X - 20, Y - 15, ImageName);
    if (form.G.GameState != gsGame) {
        DoAnimate = false;
        return;
    }
    TSentSprite::DoMove(Delta);
    DoAnimate = true;
    // A plane called in an earlier level leaves here, before the countdown, so it drops no bomb
    // into the new one.
    if (form.G.CurrentLevel != Level) {
        Dead();
        return;
    }
    // The fall starts 40 below the plane and its depth is random: at Y 100 with a draw of 30, the
    // bomb goes from Y 140 to Y 170.
    if (--DropTimer <= 0) {
        // The bomb always falls 50 pixels to the right, whichever way the plane flies.
        const float targetY = Y + 40 + static_cast<float>(Random(form, 150));
        new TAvia_bomb(Engine, X, Y + 40, X + 50, targetY);
        DropTimer = 100;
    }
    if (Arrived) Dead();
}

}  // namespace rz
