/*
 * Moves a bonus item along parabolas and pays out its bonus when it is removed. Launch picks a
 * curve that starts at the current position, and DoMove follows it until a wall, the bottom edge
 * or a bullet causes the next Launch. Removal goes through Dead, which calls GrantBonus while
 * Grant is set; the last bounce and Explode clear Grant first. The image name chosen in the
 * constructor decides which bonus is paid.
 */
#include "gameplay/Priz.h"

#include "gameplay/Dust.h"
#include "gameplay/GProc.h"
#include "gameplay/GameAccess.h"
#include "gameplay/Grib.h"
#include "gameplay/SoldierNames.h"
#include "gameplay/Text.h"

namespace rz {

TPriz::TPriz(TSpriteEngine* engine, float x, float y, std::int32_t) : TAnimatedSprite(engine) {
    SetName("bonus");
    SetX(x);
    SetY(y);
    Step = 0.5f;
    // Needs the position set above, because the path takes X and Y as its origin.
    Launch(0);
    Hits = 0;
    HitsToExplode = 3;
    static constexpr const char* kImages[] = {"bonus_gun",    "bonus_magnit", "bonus_rocket",
                                              "bonus_zamedl", "bonus_4",      "bonus_x5",
                                              "bonus_7",      "bonus_lopata", "bonus_gr_plus"};
    // With even draws bonus_7 keeps 1/9 x 1/3 = 1/27 of the items, and bonus_zamedl rises to 1/9 +
    // 2/27 = 5/27.
    const std::int32_t pick = Random(this, 9);
    std::string image = kImages[pick];
    // The extra life is rarer: two times in three this slot gives the slow-down.
    if (pick == 6 && Random(this, 3) != 0) image = "bonus_zamedl";
    SetImageName(image);
    AnimPos = 0;
    SetZ(60);
    Grant = true;
    SetAnim(ImageName, 0, PatternCount(this, ImageName), 0.1f, true, false, true, 0);
    CenterDrawOffsets(this);
    ScaleX = ScaleY = 0.62f;
    CollideRadius = 10;
}

// Screen Y grows downward, so t running from negative up to 0 climbs to the peak and positive t
// falls: with Curve 0.02, t = -100 gives 200 and t = 0 gives 0.
float TPriz::ParabolaY(float t) const {
    return static_cast<float>(static_cast<double>(Curve) * t * t);
}

void TPriz::Launch(std::int32_t direction) {
    Curve = static_cast<float>((Random(this, 46) + 5) / 1000.0);
    if (direction == 0) direction = Random(this, 2) == 0 ? -1 : 1;
    Direction = direction;
    OriginX = X;
    OriginY = Y;
    PathT = static_cast<float>(-Random(this, 150));
    PathH = ParabolaY(PathT);
    // The steepest curve from t = -149 would climb 0.05 x 22201, about 1110 pixels. The redraw
    // starts at -59 at the earliest, so its climb is at most 0.05 x 3481, about 174.
    if (PathH > 500) {
        PathT = static_cast<float>(-Random(this, 60));
        PathH = ParabolaY(PathT);
    }
    StartT = PathT;
    StartH = PathH;
}

void TPriz::DoMove(float Delta) {
    // Cleared earlier in this pass (a lost life): no new parabola takes draws from the new
    // life's random sequence.
    if (IsDead) return;
    TAnimatedSprite::DoMove(Delta);
    TForm1& form = FormOf(this);
    if (form.G.GameState != gsGame) {
        DoAnimate = false;
        return;
    }
    DoAnimate = true;
    const float width = static_cast<float>(form.Device.Width());
    if (X <= 30) Launch(1);
    if (X + 30 >= width) Launch(-1);
    PathT += Step;
    PathH = ParabolaY(PathT);
    // The position is worked out from the launch point, not added up tick by tick. With Curve
    // 0.02, StartT -100 and StartH 200, reaching PathT -50 gives PathH 50: at Delta 1 that is 50
    // pixels sideways and 150 up.
    SetX(OriginX + Delta * (PathT - StartT) * static_cast<float>(Direction));
    SetY(OriginY + Delta * (PathH - StartH));
    if (Y + static_cast<float>(GetPatternHeight()) / 2 * 0.62f >=
        static_cast<float>(form.Device.Height())) {
        ++Bounces;
        Launch(0);
        if (Bounces > 8) {
            // Cleared before Dead, or falling out on the ninth bounce would pay the bonus.
            Grant = false;
            Dead();
        }
    }
    if (IsDead) return;
    const std::int32_t count = Engine->GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        TSprite* s = Engine->GetItem(i);
        if (!s || s->IsDead) continue;
        const bool bullet = s->Name == "bullet";
        if (!bullet && s->Name != "roket") continue;
        if (!(rz::Distance(s, this) < static_cast<float>(s->CollideRadius + CollideRadius)))
            continue;
        new TDust(Engine, 2, s->X, s->Y, 100);
        // A bullet knocks the item onto a new parabola and the third one explodes it; a roket
        // explodes it at once.
        if (bullet) {
            Launch(0);
            ++Hits;
            if (Hits == HitsToExplode) Explode();
        } else {
            Explode();
        }
        s->Dead();
        return;
    }
}

void TPriz::Explode() {
    if (IsDead) return;
    new TDust(Engine, 3, X, Y, Z + 1);
    FormOf(this).PlaySound("Explosion");
    std::int32_t count = Engine->GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        TSprite* s = Engine->GetItem(i);
        if (!s || !IsSoldierName(s->Name) || !(rz::Distance(s, this) < 100)) continue;
        // The points go to soldiers still alive, so one already removed in this tick is not paid
        // for again.
        if (!s->IsDead) new TText(Engine, s->X, s->Y, 100);
        s->Dead();
    }
    count = Engine->GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        TSprite* s = Engine->GetItem(i);
        if (!s || s->Name != "grib" || !(rz::Distance(s, this) < 100)) continue;
        if (!s->IsDead) new TText(Engine, s->X, s->Y, 5);
        static_cast<TGrib*>(s)->Kill(1);
    }
    Grant = false;
    Dead();
}

// Removal itself pays out: a caller that wants the item gone without its bonus must clear Grant
// first.
void TPriz::Dead() {
    // An item grants its bonus at most once.
    if (IsDead) return;
    TAnimatedSprite::Dead();
    if (Grant) GrantBonus();
}

void TPriz::GrantBonus() {
    TForm1& form = FormOf(this);
    TBattlefield& battle = form.G.Battle;
    auto& table = battle.BonusTable;
    if (ImageName == "bonus_x5") {
        table[bsPointsX5].Active = true;
    } else if (ImageName == "bonus_magnit") {
        // Magnet and rockets exclude each other, so taking either one switches the other off.
        table[bsMagnet].Active = true;
        table[bsRockets].Active = false;
        table[bsMagnet].Timer = 3000;
    } else if (ImageName == "bonus_gun") {
        table[bsRateOfFire].Active = true;
        table[bsRateOfFire].Timer = 4000;
    } else if (ImageName == "bonus_rocket") {
        table[bsRockets].Active = true;
        table[bsRockets].Counter = 30;
        table[bsMagnet].Active = false;
    } else if (ImageName == "bonus_zamedl") {
        table[bsSlowDown].Active = true;
        table[bsSlowDown].Timer = 2000;
    } else if (ImageName == "bonus_7") {
        battle.Lives += 1;
    } else if (ImageName == "bonus_4") {
        // While a friendly plane is in the air the item gives nothing.
        if (!table[bsAirSupport].Active && form.G.GProc) form.G.GProc->AirSupportCalled = true;
    } else if (ImageName == "bonus_lopata") {
        // The first twenty live mushrooms of the list; the sprite at index 0 is never taken.
        std::int32_t removed = 0;
        const std::int32_t count = Engine->GetCount();
        for (std::int32_t i = 1; i < count && removed < 20; ++i) {
            TSprite* s = Engine->GetItem(i);
            if (!s || s->Name != "grib" || s->IsDead) continue;
            static_cast<TGrib*>(s)->Kill(1);
            form.PlaySound("grib_effect");
            ++removed;
        }
    } else if (ImageName == "bonus_gr_plus") {
        const std::int32_t size = battle.CellSize;
        // An occupied cell uses up its attempt, so between none and five mushrooms appear. The
        // offsets keep them at least 10 pixels inside the cell: with size 40 and column 2, x runs
        // from 50 to 69 within 40 to 80.
        for (int attempt = 0; attempt < 5; ++attempt) {
            const std::int32_t col = Random(form, 22) + 2;
            const std::int32_t row = Random(form, 13) + 2;
            if (battle.Cell(row, col).GribCount != 0) continue;
            const float x = static_cast<float>((col - 1) * size + 10 + Random(form, size - 20));
            const float y = static_cast<float>((row - 1) * size + 10 + Random(form, size - 20));
            new TGrib(Engine, Random(form, 5) + 1, x, y, col, row);
        }
    }
}

}  // namespace rz
