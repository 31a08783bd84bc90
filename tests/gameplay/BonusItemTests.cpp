// Bonus items: how they are made, their flight on parabolas, the walls and the bottom edge,
// shots and explosions, and the bonus each one grants.

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "gameplay/Priz.h"
#include "gameplay/VostrikBullet.h"
#include "gameplay/VostrikRoket.h"
#include "tests/gameplay/EnemyFixture.h"

namespace rz::test {
namespace {

// These tests put one bonus item at a time on the fixture's battlefield and script each random
// number its launch and its bonus will draw, so its curve, direction, kind and effect are known
// exactly. Item() makes the item, and Step() or a direct DoMove() carries it through flight,
// walls, bottom edge and shots. An item gives its bonus when it dies with Grant still set, so
// tests that only want to be rid of one clear Grant before calling Dead(). Scripted draws must be
// queued before the call that makes them, in the order the game asks for them.
class BonusTest : public EnemyTest {
  protected:
    // An item at (x, y) with its launch and its kind scripted: curve (c + 5) / 1000, direction
    // by d (0 left, 1 right), path start -t, and the kind pick.
    TPriz* Item(float x, float y, int pick, int c = 5, int d = 1, int t = 0, int life = -1) {
        // Each pair is the result to hand out and the range it is drawn from. The defaults give
        // curve (5 + 5) / 1000 = 0.01, a flight to the right and a path starting at its highest
        // point, so the item sinks from the first tick.
        Script({{c, 46}, {d, 2}, {t, 150}, {pick, 9}});
        // Only pick 6 asks for this further number; leave life at -1 for every other pick, or the
        // value stays in the queue and the check below fails.
        if (life >= 0) Script({{life, 3}});
        auto* item = new TPriz(&E(), x, y, 7);
        // Nothing left over means the constructor made exactly the scripted draws, so what a test
        // scripts next meets the tick or the death it is meant for.
        EXPECT_EQ(R().Pending(), 0u);
        return item;
    }
    // The launch of a new parabola with a random direction, scripted.
    void Relaunch(int c = 5, int d = 1, int t = 0) { Script({{c, 46}, {d, 2}, {t, 150}}); }
    // The engine's Dead() runs before Move(), so a sprite that dies in the last tick can still be
    // looked at after Step() returns.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            E().Dead();
            E().Move(1);
        }
    }
    // Counts by image rather than by name, which is how the tests tell one kind of dust from the
    // other.
    std::size_t LiveImage(const std::string& image) {
        std::size_t n = 0;
        for (TSprite* s : E().Sprites) n += !s->IsDead && s->ImageName == image;
        return n;
    }
};

// --- making and flying ---

TEST_F(BonusTest, TheKindIsDrawnAfterTheLaunch) {
    struct Case {
        int pick, life;  // life: the Random(3) of pick 6, -1 when not drawn
        const char* image;
    };
    // Pick 6 is split by its second draw: 0 gives the extra life, while 1 and 2 turn the item into
    // the slow-down that pick 3 also gives.
    const Case cases[] = {
        {0, -1, "bonus_gun"},    {1, -1, "bonus_magnit"},  {2, -1, "bonus_rocket"},
        {3, -1, "bonus_zamedl"}, {4, -1, "bonus_4"},       {5, -1, "bonus_x5"},
        {6, 0, "bonus_7"},       {6, 1, "bonus_zamedl"},   {6, 2, "bonus_zamedl"},
        {7, -1, "bonus_lopata"}, {8, -1, "bonus_gr_plus"},
    };
    for (const Case& c : cases) {
        TPriz* item = Item(300, 200, c.pick, 5, 1, 0, c.life);
        EXPECT_EQ(item->ImageName, c.image) << c.pick << "/" << c.life;
        EXPECT_EQ(item->Name, "bonus");
        EXPECT_EQ(item->Z, 60);
        EXPECT_EQ(item->CollideRadius, 10);
        EXPECT_FLOAT_EQ(item->ScaleX, 0.62f);
        EXPECT_TRUE(item->Grant);
        EXPECT_TRUE(item->AnimLooped);
        EXPECT_FLOAT_EQ(item->AnimSpeed, 0.1f);
        EXPECT_EQ(item->AnimCount, 4);
        // Dying with Grant set would hand out the bonus here: it would change the bonus table for
        // the next cases, and pick 8 would draw random numbers nobody scripted.
        item->Grant = false;
        item->Dead();
    }
}

TEST_F(BonusTest, TheLaunchDrawsTheCurveTheDirectionAndTheStartOfThePath) {
    struct Case {
        int c, d, t, second;  // second: the Random(60) drawn when the first rise is over 500
        float curve;
        int direction;
        float startT, startH;
    };
    // The first rise is curve * t * t. With c = 45 and t = 149 it is 0.05 * 22201 = 1110.05, over
    // 500, so t is drawn again as 59 and the rise becomes 0.05 * 3481 = 174.05. With c = 10 the
    // same 149 gives only 333.015 and is kept.
    const Case cases[] = {
        {0, 0, 0, -1, 0.005f, -1, 0, 0},
        {45, 1, 100, -1, 0.05f, 1, -100, 500},  // exactly 500 is not over it
        {45, 1, 149, 59, 0.05f, 1, -59, 174.05f},
        {10, 0, 149, -1, 0.015f, -1, -149, 333.015f},
        {20, 1, 142, 0, 0.025f, 1, 0, 0},  // 504.1 is over 500; the second draw gives 0
    };
    for (const Case& c : cases) {
        Script({{c.c, 46}, {c.d, 2}, {c.t, 150}});
        // The second draw replaces the start of the path and comes before the pick of the kind, so
        // its place in the script matters.
        if (c.second >= 0) Script({{c.second, 60}});
        // Pick 0 needs no further draw, so the queue ends here for each case.
        Script({{0, 9}});
        auto* item = new TPriz(&E(), 300, 200, 7);
        ASSERT_EQ(R().Pending(), 0u) << c.c << " " << c.t;
        EXPECT_FLOAT_EQ(item->Curve, c.curve);
        EXPECT_EQ(item->Direction, c.direction);
        EXPECT_FLOAT_EQ(item->PathT, c.startT);
        EXPECT_FLOAT_EQ(item->StartT, c.startT);
        EXPECT_NEAR(item->StartH, c.startH, 1e-3);
        EXPECT_FLOAT_EQ(item->OriginX, 300);
        EXPECT_FLOAT_EQ(item->OriginY, 200);
        item->Grant = false;
        item->Dead();
    }
}

TEST_F(BonusTest, FliesOnAParabolaHalfAPixelSidewaysATick) {
    // Curve 0.01 from t = -20: up 4 pixels while t climbs to 0 in 40 ticks, then down again.
    TPriz* item = Item(300, 200, 0, 5, 0, 20);
    // The path variable t and X both change by half a unit a tick, and Y is the origin plus curve
    // * t * t less the first rise. After one tick t is -19.5, giving 200 + 3.8025 - 4 = 199.8025.
    Step();
    EXPECT_FLOAT_EQ(item->X, 299.5f);
    EXPECT_NEAR(item->Y, 200 + 0.01f * 19.5f * 19.5f - 4, 1e-4);
    Step(39);
    EXPECT_FLOAT_EQ(item->X, 280);
    EXPECT_NEAR(item->Y, 196, 1e-4);
    Step(40);
    EXPECT_FLOAT_EQ(item->X, 260);
    EXPECT_NEAR(item->Y, 200, 1e-4);
    Step(20);
    EXPECT_NEAR(item->Y, 205, 1e-3);  // t = 30: 9 - 4 below the start
    EXPECT_EQ(R().Pending(), 0u) << "nothing relaunched it";
}

TEST_F(BonusTest, HangsStillOutsidePlay) {
    TPriz* item = Item(300, 200, 0, 5, 0, 20);
    form->G.GameState = gsPause;
    Step(10);
    EXPECT_FLOAT_EQ(item->X, 300);
    EXPECT_FLOAT_EQ(item->Y, 200);
    EXPECT_FALSE(item->DoAnimate);
    form->G.GameState = gsGame;
    // One tick of play moves it by one half pixel: the ten paused ticks are not made up for, and
    // the flight goes on from where it stopped.
    Step();
    EXPECT_FLOAT_EQ(item->X, 299.5f);
    EXPECT_TRUE(item->DoAnimate);
}

TEST_F(BonusTest, TheSideWallsTurnItBack) {
    struct Case {
        float x;
        int direction;  // the way it flies before the tick
        bool relaunch;  // a new parabola starts where it stands
        int directionAfter;
    };
    // The limits are 30 and 770, both included, and are tested on the position before the tick's
    // move: 30.5 flying left still goes on to 30. Beyond a limit the item is relaunched inward
    // even when it already flies that way, as at 10 and 790.
    const Case cases[] = {
        {30, -1, true, 1},  {30.5f, -1, false, -1}, {10, 1, true, 1},
        {770, 1, true, -1}, {769.5f, 1, false, 1},  {790, -1, true, -1},
    };
    for (const Case& c : cases) {
        // The item starts at t = 0, so the bottom edge plays no part and each random call counted
        // below comes from a side wall.
        TPriz* item = Item(c.x, 200, 0, 5, c.direction > 0 ? 1 : 0, 0);
        // A new parabola heading a given way draws only its curve and its start.
        if (c.relaunch) Script({{5, 46}, {0, 150}});
        const int calls = R().calls;
        Step();
        EXPECT_EQ(R().calls - calls, c.relaunch ? 2 : 0) << c.x;
        EXPECT_EQ(item->Direction, c.directionAfter) << c.x;
        // The turn and the move share a tick: from 30 flying left, the item ends at 30.5, not
        // 29.5.
        EXPECT_FLOAT_EQ(item->X, c.x + 0.5f * static_cast<float>(c.directionAfter)) << c.x;
        item->Grant = false;
        item->Dead();
    }
}

TEST_F(BonusTest, TheNinthContactWithTheBottomRemovesItWithoutItsBonus) {
    // Its lower edge is 12.4 below its centre (40-pixel patterns at 0.62): from Y 587.6 on it
    // touches the bottom. Each contact starts a new parabola there, which falls at once.
    TPriz* item = Item(300, 587.6f, 6, 5, 1, 0, 0);  // an extra life
    const int lives = B().Lives;
    for (int contact = 1; contact <= 8; ++contact) {
        // A launch with t = 0 has no rise, so the item goes on sinking from the edge and the very
        // next tick is another contact. That is why one Step() per contact is enough.
        Relaunch();
        Step();
        ASSERT_EQ(R().Pending(), 0u) << contact;
        EXPECT_EQ(item->Bounces, contact);
        EXPECT_FALSE(item->IsDead) << contact;
    }
    Relaunch();
    Step();
    EXPECT_TRUE(item->IsDead);
    // The bonus is withheld by clearing Grant before the item dies, so the life it carried is not
    // added.
    EXPECT_FALSE(item->Grant);
    EXPECT_EQ(B().Lives, lives);
}

TEST_F(BonusTest, JustAboveTheBottomEdgeThereIsNoContact) {
    TPriz* item = Item(300, 587.5f, 0);
    // t from 0 to 0.5 at curve 0.005 lowers it by 0.00125: still above 587.6.
    const int calls = R().calls;
    // No launch is scripted for this tick, and an unchanged number of random calls shows that none
    // was asked for.
    Step();
    EXPECT_EQ(item->Bounces, 0);
    EXPECT_EQ(R().calls, calls);
}

// --- shots and explosions ---

TEST_F(BonusTest, BulletsKnockItOntoNewParabolasAndTheThirdMakesItExplode) {
    TPriz* item = Item(300, 200, 0);  // rate of fire, which an explosion does not grant
    for (int hit = 1; hit <= 3; ++hit) {
        // 13.8 below where this tick's flight takes it; a bullet and an item reach 14.
        auto* bullet = new TVostrikBullet(&E(), 0, 0);
        // The hit is tested after the item has moved, so the bullet has to wait half a pixel ahead
        // in the direction the item has before this tick; the hit may then change that direction.
        const float x = item->X + 0.5f * static_cast<float>(item->Direction);
        bullet->SetPos(x, item->Y + 13.8f);
        // A launch is drawn on the third hit as well, although the item explodes in the same tick;
        // without these numbers the script would not match.
        Relaunch(10, hit % 2, 0);
        const std::size_t dust2 = LiveImage("dust_2");
        // Moving the item alone keeps the bullet exactly where it was put, which Step() would not,
        // since it moves the whole engine.
        item->DoMove(1);
        EXPECT_EQ(R().Pending(), 0u) << hit;
        EXPECT_TRUE(bullet->IsDead) << hit;
        EXPECT_EQ(item->Hits, hit);
        EXPECT_EQ(item->Direction, hit % 2 ? 1 : -1) << "a new random parabola";
        EXPECT_FLOAT_EQ(item->OriginX, x);
        EXPECT_EQ(LiveImage("dust_2") - dust2, 1u);
        EXPECT_EQ(item->IsDead, hit == 3) << hit;
    }
    EXPECT_EQ(LiveImage("dust_3"), 1u);
    EXPECT_EQ(Plays("Explosion"), 1);
    EXPECT_FALSE(B().BonusTable[bsRateOfFire].Active);
}

TEST_F(BonusTest, WhichShotTakesTheHit) {
    struct Shot {
        const char* name;  // "bullet", "roket", or another sprite's name
        float below;       // how far below the item's next position
        bool dead;
    };
    struct Case {
        std::vector<Shot> shots;  // in the order of the engine's list
        int hits;
        bool exploded;
    };
    // Reach is the sum of both radii: 10 + 4 = 14 for a bullet and 10 + 5 = 15 for a roket, so
    // 14.8 is a hit for the latter only. A roket explodes the item without counting as a hit. When
    // two shots are in reach, the first living one in the list is taken, even if the other is
    // nearer.
    const Case cases[] = {
        {{{"bullet", 14.2f, false}}, 0, false},
        {{{"roket", 14.8f, false}}, 0, true},
        {{{"roket", 15.2f, false}}, 0, false},
        {{{"bullet", 0, true}}, 0, false},
        {{{"raketa", 0, false}}, 0, false},
        {{{"bonus", 0, false}}, 0, false},
        {{{"bullet", 0, true}, {"roket", 3, false}}, 0, true},
        {{{"bullet", 5, false}, {"roket", 3, false}}, 1, false},
    };
    for (const Case& c : cases) {
        TPriz* item = Item(300, 200, 0);
        std::vector<TSprite*> shots;
        for (const Shot& s : c.shots) {
            TSprite* shot = std::string(s.name) == "bullet"  ? new TVostrikBullet(&E(), 0, 0)
                            : std::string(s.name) == "roket" ? new TVostrikRoket(&E(), 0, 0)
                                                             : new TSprite(&E());
            shot->SetName(s.name);
            // A plain sprite gets a bullet's radius at least, so a "raketa" or "bonus" right on
            // top of the item is passed over for its name and not for being too small.
            shot->CollideRadius = std::max(shot->CollideRadius, 4);
            shot->SetPos(300.5f, 200 + s.below);
            if (s.dead) shot->Dead();
            shots.push_back(shot);
        }
        // Shots of equal depth: the newest stands first, so put them in the case's order.
        for (std::size_t i = 0; i < shots.size(); ++i) shots[i]->SetZ(70 + static_cast<int>(i));
        // Only a bullet starts a new parabola; an item exploded by a roket draws nothing.
        if (c.hits > 0) Relaunch();
        item->DoMove(1);
        EXPECT_EQ(R().Pending(), 0u);
        EXPECT_EQ(item->Hits, c.hits);
        EXPECT_EQ(item->IsDead, c.exploded);
        int taken = 0;
        for (std::size_t i = 0; i < shots.size(); ++i)
            taken += shots[i]->IsDead && !c.shots[i].dead;
        EXPECT_EQ(taken, c.hits + (c.exploded ? 1 : 0)) << "one shot at most";
        for (TSprite* s : shots) s->Dead();
        item->Grant = false;
        item->Dead();
    }
}

TEST_F(BonusTest, AnExplosionScoresForLivingEnemiesAndMushroomsInReach) {
    for (bool x5 : {false, true}) {
        const std::vector<std::string> field{"vostrik", "redut", "tree", "elka", "mobject"};
        // The second pass must not count the texts, dust and bodies of the first, so everything
        // but the standing scenery and the hero is removed and swept out before the score is
        // reset.
        for (TSprite* s : E().Sprites)
            if (std::find(field.begin(), field.end(), s->Name) == field.end()) s->Dead();
        E().Dead();
        form->G.PendingScore = 0;
        B().BonusTable[bsPointsX5].Active = x5;
        TPriz* item = Item(300, 300, 6, 5, 1, 0, 0);  // an extra life, not granted
        std::vector<TSprite*> hit, spared;
        for (const char* name : {"nemec", "nemec_3", "nemec_4", "nemec_5", "nemec_6", "nemec_7"}) {
            auto* s = new TSprite(&E());
            s->SetName(name);
            // The reach is strictly less than 100 pixels: 99.9 is inside, and the sprites placed
            // exactly 100 away must live.
            s->SetPos(300 + 99.9f, 300);
            hit.push_back(s);
        }
        for (const char* name : {"raketa", "plane_nem", "vostrik_x"}) {
            auto* s = new TSprite(&E());
            s->SetName(name);
            s->SetPos(310, 300);
            spared.push_back(s);
        }
        auto* far = new TSprite(&E());
        far->SetName("nemec");
        far->SetPos(300, 400);  // exactly 100 away
        spared.push_back(far);
        // In reach but dead beforehand: it must add neither points nor a text.
        auto* already = new TSprite(&E());
        already->SetName("nemec_3");
        already->SetPos(300, 280);
        already->Dead();
        auto* near = new TGrib(&E(), 1, 300, 300 - 99.9f + 10, 1, 1);  // sprite 99.9 above
        auto* deadGrib = new TGrib(&E(), 1, 320, 310, 1, 1);
        deadGrib->Kill(1);
        auto* farGrib = new TGrib(&E(), 1, 400, 310, 1, 1);  // sprite exactly 100 away
        const int lives = B().Lives;
        item->Explode();
        for (TSprite* s : hit) EXPECT_TRUE(s->IsDead) << s->Name;
        for (TSprite* s : spared) EXPECT_FALSE(s->IsDead) << s->Name;
        EXPECT_TRUE(near->IsDead);
        EXPECT_FALSE(farGrib->IsDead);
        EXPECT_TRUE(item->IsDead);
        EXPECT_EQ(B().Lives, lives);
        const int factor = x5 ? 5 : 1;
        // Six soldiers at 100 points and one mushroom at 5 make 605, or 3025 with points x5 on.
        EXPECT_EQ(form->G.PendingScore, (6 * 100 + 5) * factor);
        EXPECT_EQ(Live("text").size(), 7u) << "a floating text for each";
        EXPECT_EQ(LiveImage("dust_3"), 1u);
        item->Explode();
        EXPECT_EQ(form->G.PendingScore, (6 * 100 + 5) * factor) << "a second call does nothing";
        B().BonusTable[bsPointsX5].Active = false;
    }
}

// --- the bonuses ---

struct Slot {
    bool active;
    std::int32_t timer, counter;
};

struct GrantCase {
    const char* what;
    int pick, life;
    bool planeFlying;
    // The slots that change from the table below, as (slot, new state).
    std::vector<std::pair<int, Slot>> changes;
    int livesGained;
    bool airSupportCalled;
};

// GoogleTest finds this by its name and argument type and shows the description for a failed case
// instead of the bytes of the struct.
void PrintTo(const GrantCase& c, std::ostream* os) {
    *os << c.what;
}

// The table before the grant: rate of fire running out, magnet and rockets both on.
const Slot kBefore[6] = {{true, 17, 0}, {true, 1234, 0}, {true, 0, 12},
                         {false, 5, 0}, {false, 0, 0},   {false, 0, 0}};

// A grant sets the time and does not add to it: 17 left becomes 4000, not 4017. Magnet and rockets
// exclude each other, but switching one off clears only its flag, so the 12 rockets or the 1234
// ticks stay in the slot. Calling a plane leaves the slot's flag alone. Picks 7 and 8 act on
// mushrooms and have tests of their own below.
const GrantCase kGrantCases[] = {
    {"rate of fire starts again from the full time",
     0,
     -1,
     false,
     {{0, {true, 4000, 0}}},
     0,
     false},
    {"magnet switches the rockets off",
     1,
     -1,
     false,
     {{1, {true, 3000, 0}}, {2, {false, 0, 12}}},
     0,
     false},
    {"rockets switch the magnet off",
     2,
     -1,
     false,
     {{2, {true, 0, 30}}, {1, {false, 1234, 0}}},
     0,
     false},
    {"slow-down", 3, -1, false, {{3, {true, 2000, 0}}}, 0, false},
    {"slow-down in the extra life's place", 6, 2, false, {{3, {true, 2000, 0}}}, 0, false},
    {"points x5", 5, -1, false, {{5, {true, 0, 0}}}, 0, false},
    {"extra life", 6, 0, false, {}, 1, false},
    {"air support calls a plane", 4, -1, false, {}, 0, true},
    {"air support while a plane flies gives nothing", 4, -1, true, {{4, {true, 0, 0}}}, 0, false},
};

class Grant : public BonusTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(Grant, TheTableAfterTheCatch) {
    const GrantCase& c = GetParam();
    for (int i = 0; i < 6; ++i) {
        TBonusSlot& slot = B().BonusTable[static_cast<std::size_t>(i)];
        slot.Active = kBefore[i].active;
        slot.Timer = kBefore[i].timer;
        slot.Counter = kBefore[i].counter;
    }
    // Set after the table is filled, which would otherwise overwrite it; the matching case lists
    // slot 4 as changed for this reason, not because the grant touches it.
    if (c.planeFlying) B().BonusTable[bsAirSupport].Active = true;
    GP().AirSupportCalled = false;
    const int lives = B().Lives;
    TPriz* item = Item(300, 200, c.pick, 5, 1, 0, c.life);
    item->Dead();
    // For the extra life a second grant would show as two lives gained instead of one.
    item->Dead();  // granted once only
    Slot expected[6];
    for (int i = 0; i < 6; ++i) expected[i] = kBefore[i];
    for (const auto& [i, slot] : c.changes) expected[i] = slot;
    for (int i = 0; i < 6; ++i) {
        const TBonusSlot& slot = B().BonusTable[static_cast<std::size_t>(i)];
        EXPECT_EQ(slot.Active, expected[i].active) << "slot " << i;
        EXPECT_EQ(slot.Timer, expected[i].timer) << "slot " << i;
        EXPECT_EQ(slot.Counter, expected[i].counter) << "slot " << i;
    }
    EXPECT_EQ(B().Lives, lives + c.livesGained);
    EXPECT_EQ(GP().AirSupportCalled, c.airSupportCalled);
}

// Test names may hold only letters, digits and underscores, so the cases are named by index; their
// descriptions have spaces.
INSTANTIATE_TEST_SUITE_P(Bonuses, Grant, ::testing::ValuesIn(kGrantCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(BonusTest, AnItemRemovedWithoutItsGrantGivesNothing) {
    TPriz* item = Item(300, 200, 6, 5, 1, 0, 0);
    const int lives = B().Lives;
    item->Grant = false;
    item->Dead();
    EXPECT_EQ(B().Lives, lives);
}

TEST_F(BonusTest, AnItemStillFlyingWhenTheFieldIsClearedGrantsItsBonus) {
    Item(300, 200, 0);
    // Clearing the field kills the sprites in the ordinary way, so an item in flight pays out
    // unless its Grant was cleared first.
    GP().ClearBattlefield();
    EXPECT_TRUE(B().BonusTable[bsRateOfFire].Active);
    EXPECT_EQ(B().BonusTable[bsRateOfFire].Timer, 4000);
}

TEST_F(BonusTest, FewerMushroomsRemovesTheFirstTwentyInTheList) {
    std::vector<TGrib*> gribs;
    for (int i = 0; i < 25; ++i) gribs.push_back(MushroomAt(2 + i / 20, 1 + i % 20));
    // In the list the newest of equal depth stands first.
    std::vector<TGrib*> order;
    for (TSprite* s : E().Sprites)
        if (s->Name == "grib") order.push_back(static_cast<TGrib*>(s));
    const int plays = Plays("grib_effect");
    // With 25 mushrooms alive the limit of twenty is what stops the removal; the last five in list
    // order stay.
    Item(300, 200, 7)->Dead();
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(order[i]->IsDead, i < 20) << "mushroom " << i << " of the list";
    EXPECT_EQ(Plays("grib_effect") - plays, 20);
}

TEST_F(BonusTest, FewerMushroomsNeverTakesTheFirstSpriteOfTheList) {
    TGrib* first = MushroomAt(3, 3);
    // A very low depth brings the mushroom to index 0, which the removal never looks at; the
    // assertion below makes sure it really stands there.
    first->SetZ(-1000);
    ASSERT_EQ(E().GetItem(0), first);
    TGrib* dead = MushroomAt(3, 4);
    dead->Kill(1);
    std::vector<TGrib*> others{MushroomAt(4, 4), MushroomAt(5, 5)};
    const int plays = Plays("grib_effect");
    Item(300, 200, 7)->Dead();
    // Only two others were taken, far below the limit of twenty, so it is its place in the list
    // that spares this one.
    EXPECT_FALSE(first->IsDead);
    for (TGrib* g : others) EXPECT_TRUE(g->IsDead);
    EXPECT_EQ(Plays("grib_effect") - plays, 2) << "the dead one is passed over";
}

TEST_F(BonusTest, MoreMushroomsTriesFiveCellsInColumnsTwoToTwentyThree) {
    B().Cell(5, 10).GribCount = 1;  // taken: the try is lost
    B().Cell(6, 11).Occupied = 1;   // a soldier there does not matter
    TPriz* item = Item(300, 200, 8);
    // A try draws column - 2, then row - 2, and only if the cell has no mushroom the offsets in x
    // and y and the kind - 1. Cells are 35 pixels apart: column 2 with offset 3 gives 2 * 35 - 25
    // + 3 = 48, row 2 with offset 4 gives 49. A lost try uses up two draws instead of five, so
    // three made and two lost take 19.
    Script({{0, 22},
            {0, 13},
            {3, 15},
            {4, 15},
            {2, 5},  // (2, 2): 48, 49, kind 3
            {21, 22},
            {12, 13},
            {14, 15},
            {0, 15},
            {4, 5},  // (14, 23): 794, 465, kind 5
            {8, 22},
            {3, 13},  // (5, 10): lost
            {9, 22},
            {4, 13},
            {0, 15},
            {14, 15},
            {0, 5},  // (6, 11): 360, 199, kind 1
            {0, 22},
            {0, 13}});  // (2, 2) again: lost
    const std::size_t before = Live("grib").size();
    item->Dead();
    EXPECT_EQ(R().Pending(), 0u);
    auto gribs = Live("grib");
    ASSERT_EQ(gribs.size() - before, 3u);
    struct Made {
        int col, row, kind;
        float x, y;
    };
    const Made made[] = {{2, 2, 3, 48, 49}, {23, 14, 5, 794, 465}, {11, 6, 1, 360, 199}};
    for (const Made& m : made) {
        // The engine's list order is not relied on: each expected mushroom is looked up by its
        // cell.
        bool found = false;
        for (TSprite* s : gribs) {
            auto* g = static_cast<TGrib*>(s);
            if (g->Col != m.col || g->Row != m.row) continue;
            found = true;
            EXPECT_EQ(g->Kind, m.kind);
            EXPECT_FLOAT_EQ(g->BaseX, m.x);
            EXPECT_FLOAT_EQ(g->BaseY, m.y);
        }
        EXPECT_TRUE(found) << m.col << ", " << m.row;
    }
    // A lost try leaves the count as it was: cell (2, 2) was drawn twice and still holds one
    // mushroom.
    EXPECT_EQ(B().Cell(2, 2).GribCount, 1);
    EXPECT_EQ(B().Cell(5, 10).GribCount, 1);
}

}  // namespace
}  // namespace rz::test
