/*
 * Runs a mushroom from planting to removal and keeps its cell's GribCount in step, which the
 * spawners read to find free cells. The constructor counts it in the cell and adds it to the
 * engine's standing layer, where depth sorting and the soldiers look for it. Bullet damage, a
 * blast and the end of its lifetime lead to Kill, which clears the cell; the destructor takes the
 * pointer out of the layer.
 */
#include "gameplay/Grib.h"

#include <cmath>
#include <vector>

#include "gameplay/Dust.h"
#include "gameplay/GProc.h"
#include "gameplay/GameAccess.h"
#include "gameplay/Text.h"
#include "gameplay/Tree.h"
#include "sprites/DepthWalk.h"

namespace rz {

namespace {
constexpr const char* kImages[] = {"grib_1", "grib_2",     "grib_3",   "grib_4",
                                   "grib_5", "grib_mazyt", "grib_priz"};

bool IsEnemyName(const std::string& name) {
    return name == "nemec" || name == "nemec_3" || name == "nemec_4" || name == "nemec_5" ||
           name == "nemec_6" || name == "nemec_7";
}
}  // namespace

// The column comes before the row here, while Cell takes the row first.
TGrib::TGrib(TSpriteEngine* engine, std::int32_t kind, float x, float y, std::int32_t col,
             std::int32_t row)
    : TAnimatedSprite(engine) {
    SetName("grib");
    TForm1& form = FormOf(this);
    form.PlaySound("grib_effect");
    BaseX = x;
    BaseY = y;
    Col = col;
    Row = row;
    SetX(x);
    SetY(y - 10);
    Kind = kind;
    form.G.Battle.Cell(Row, Col).GribCount += 1;
    if (kind >= 1 && kind <= 7) SetImageName(kImages[kind - 1]);
    AnimPos = 0;
    DamageStage = 1;
    // Kill comes when the count drops below 0, so 700 lasts until the 701st tick of play.
    LifeTicks = kind == 7 ? 600 : 700;
    SetZ(16);
    // Kinds 6 and 7 loop through their patterns. The others hold a single one, because their
    // patterns are damage stages.
    if (kind == 6 || kind == 7)
        SetAnim(ImageName, 0, PatternCount(this, ImageName), 0.05f, true, false, true, 0);
    else
        SetAnim(ImageName, 0, 1, 0.05f, false, false, true, 0);
    CenterDrawOffsets(this);
    ScaleX = ScaleY = kind == 7 ? 0.62f : 0.78f;
    CollideRadius = 15;
    Engine->Standing[kStandingMushrooms].Add(this);
    new TDust(engine, 1, BaseX, BaseY, Z - 1);
}

TGrib::~TGrib() {
    Engine->Standing[kStandingMushrooms].Remove(this);
}

void TGrib::DoMove(float Delta) {
    TAnimatedSprite::DoMove(Delta);
    // Outside play the lifetime and the depth stand still along with the animation.
    if (!Playing(this)) {
        DoAnimate = false;
        return;
    }
    DoAnimate = true;
    SettleDepth();
    if (Kind == 6 || Kind == 7) {
        --LifeTicks;
        if (LifeTicks < 0) Kill(1);
    }
}

void TGrib::SettleDepth() {
    if (const auto& rule = BattleOf(this).MushroomDepth) {
        rule(*this);
        return;
    }
    // The walk over the list meets only the mushrooms and trees near this one. Nothing
    // further than 47 across and 62 up or down can touch it by any of the rules below; the
    // margin keeps the cut well clear of the exact distance tests.
    TDepthWalk walk(*this);
    const auto near = [this](const TSprite* s) {
        return !(std::fabs(s->X - X) > 47 || std::fabs(s->Y - Y) > 62);
    };
    const TStandingIndex& gribs = Engine->Standing[kStandingMushrooms];
    const float reach = static_cast<float>(gribs.MostRadius() + CollideRadius) + 1;
    gribs.ForEachNear(X, Y, reach, reach, [&](TSprite* s) {
        if (!near(s) || !NameIs(s, "grib")) return;
        const auto* other = static_cast<const TGrib*>(s);
        // Comparing BaseY makes the order one-sided: of two overlapping mushrooms only the lower
        // one on the screen moves in front, and equal heights change nothing.
        if (Distance(s, this) < static_cast<float>(s->CollideRadius + CollideRadius) &&
            other->BaseY < BaseY)
            walk.Meet(s, s->Z + 1);
    });
    Engine->Standing[kStandingTrees].ForEachNear(X, Y, 48, 63, [&](TSprite* s) {
        if (!near(s) || !NameIs(s, "tree")) return;
        const auto* tree = static_cast<const TTree*>(s);
        // The point tested depends on the kind: 5 above the tree's Y from kind 5 on, 15 below it
        // for the rest.
        if (tree->Kind >= 5) {
            if (Distance(s->X, s->Y - 5, X, Y) <
                    static_cast<float>(s->CollideRadius + CollideRadius + 10) &&
                s->Y - 5 < Y)
                walk.Meet(s, s->Z + 1);
        } else {
            if (Distance(s->X, s->Y + 15, X, Y) <
                    static_cast<float>(s->CollideRadius + CollideRadius) &&
                s->Y + 18 < Y)
                walk.Meet(s, s->Z + 1);
        }
    });
    walk.Finish();
}

void TGrib::Kill(std::int32_t dustKind) {
    // The guard matters on a repeated call: the cell may hold a new mushroom by then, and its
    // count must not be wiped.
    if (!IsDead) {
        BattleOf(this).Cell(Row, Col).GribCount = 0;
        new TDust(Engine, dustKind, X, Y, Z + 1);
    }
    TAnimatedSprite::Dead();
}

// With 5 patterns, hits one to three show stages 2 to 4 and the fourth removes the mushroom. A
// missing image counts 0 patterns, so the first hit removes it.
void TGrib::Damage() {
    if (IsDead) return;
    ++DamageStage;
    if (DamageStage < PatternCount(this, ImageName)) {
        AnimPos = static_cast<float>(DamageStage);
        SetAnim(ImageName, 0, DamageStage, 0.05f, false, false, true, 0);
        return;
    }
    TForm1& form = FormOf(this);
    // One removal in ten offers a prize. The draw comes first, so a random number is used even
    // when the hook is empty.
    if (Random(form, 10) == 0 && form.G.GProc && form.G.GProc->Later.Priz)
        form.G.GProc->Later.Priz(Engine, X, Y, 0);
    new TText(Engine, X + 15, Y, 2);
    Kill(1);
}

void TGrib::Blast() {
    if (IsDead) return;
    std::int32_t count = Engine->GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        TSprite* s = Engine->GetItem(i);
        if (!s || !IsEnemyName(s->Name) || !(Distance(s, this) < 100)) continue;
        if (!s->IsDead) new TText(Engine, s->X, s->Y, 100);
        s->Dead();
    }
    // Read again, since the first walk may have added texts to the list.
    count = Engine->GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        TSprite* s = Engine->GetItem(i);
        if (!s || s == this || s->Name != "grib" || !(Distance(s, this) < 100)) continue;
        if (!s->IsDead) new TText(Engine, s->X, s->Y, 5);
        // Kill, not Blast: an explosive neighbour is removed without setting off a chain.
        static_cast<TGrib*>(s)->Kill(1);
    }
    new TText(Engine, X, Y, 40);
    Kill(3);
}

}  // namespace rz
