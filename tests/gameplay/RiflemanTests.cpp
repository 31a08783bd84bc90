// The rifleman and its rocket.

#include "gameplay/Nemec_4.h"
#include "gameplay/Raketa_N4.h"
#include "tests/gameplay/EnemyFixture.h"

namespace rz::test {
namespace {

using RiflemanTest = EnemyTest;

// Script queues the draws as pairs of value and range, so the first rifleman takes 0 + 2 = column
// 2 and the second 18 + 2 = 20, moved to 19. The second pair of each script sets how far down he
// walks: 100 + 150 = 250 and 100 + 0 = 100.
TEST_F(RiflemanTest, SpawnsAboveAColumnFromTwoToTwentyThree) {
    // Random(22) + 2: the lowest draw gives column 2; "fon_1" moves 20 to 19.
    Script({{0, 22}, {150, 200}});
    GP().SpawnRifleman();
    Script({{18, 22}, {0, 200}});
    GP().SpawnRifleman();
    // Nothing left in the queue shows that each spawn made exactly its two scripted draws; an
    // extra or dropped draw would shift the values that follow.
    ASSERT_EQ(R().Pending(), 0u);
    auto riflemen = Live("nemec_4");
    ASSERT_EQ(riflemen.size(), 2u);
    // Sorted so that the test does not depend on the order in which Live lists sprites. Columns
    // and depths are sorted apart, so which depth belongs to which column is not checked here.
    std::vector<float> xs{riflemen[0]->X, riflemen[1]->X};
    std::sort(xs.begin(), xs.end());
    EXPECT_FLOAT_EQ(xs[0], B().Cell(1, 2).CenterX);
    EXPECT_FLOAT_EQ(xs[1], B().Cell(1, 19).CenterX);
    std::vector<float> ty{static_cast<TNemec_4*>(riflemen[0])->TargetY,
                          static_cast<TNemec_4*>(riflemen[1])->TargetY};
    std::sort(ty.begin(), ty.end());
    EXPECT_FLOAT_EQ(ty[0], 100);
    EXPECT_FLOAT_EQ(ty[1], 250);
}

TEST_F(RiflemanTest, FiresOnceAtTheHeroThenWalksOffLeftWithoutABreakthrough) {
    const float x = B().Cell(1, 4).CenterX;  // 123
    // He starts 5 pixels above his target, so the shot comes well inside the 100 ticks allowed
    // below.
    auto* r = new TNemec_4(&E(), x, 95, x, 100);
    EXPECT_EQ(r->ImageName, "nemec_4");
    // Counted after he is made, so it includes him, and alive - 1 further down means that walking
    // off took him out of the count.
    const int alive = B().EnemiesAlive;
    const int shots = Plays("granat_effect");
    TickUntil([&] { return r->Fired; }, 100);
    ASSERT_TRUE(r->Fired);
    EXPECT_EQ(Plays("granat_effect"), shots + 1);
    auto rockets = Live("raketa");
    ASSERT_EQ(rockets.size(), 1u);
    auto* rocket = static_cast<TRaketa_N4*>(rockets[0]);
    EXPECT_FLOAT_EQ(rocket->StartX, x);
    EXPECT_FLOAT_EQ(rocket->TargetX, B().HeroShooter->X);
    EXPECT_FLOAT_EQ(rocket->TargetY, B().HeroShooter->Y);
    EXPECT_EQ(rocket->Z, 1005);
    EXPECT_EQ(rocket->DrawMode, 1);
    // Firing also turns him round: he gets the left-facing picture and a new target beyond the
    // left edge at the same height.
    EXPECT_EQ(r->ImageName, "nemec_4_left");
    EXPECT_FLOAT_EQ(r->TargetX, -20);
    EXPECT_FLOAT_EQ(r->TargetY, 100);
    // 143 pixels at 0.5 to X -20; the rocket is cleared away so it does not matter here.
    rocket->Dead();
    const int ticks = TickUntil([&] { return r->IsDead; }, 400);
    // From X 123 to -20 at 0.5 a step makes 286 steps; the bound leaves a few ticks of slack.
    EXPECT_GT(ticks, 280);
    EXPECT_FLOAT_EQ(r->Y, 100);
    EXPECT_TRUE(Live("raketa").empty());
    EXPECT_EQ(B().EnemiesAlive, alive - 1);
    EXPECT_EQ(B().Breakthroughs, 0);
    // He left along row 3, so its first column is the last cell he could have marked; a mark left
    // there would keep the cell taken with nobody in it.
    EXPECT_EQ(B().Cell(3, 1).Occupied, 0);
}

TEST_F(RiflemanTest, WalkingOffThroughARowOfMushroomsRemovesEachOne) {
    // Row 3 (Y 71..105): the rifleman stops at Y 100 in column 6.
    std::vector<TGrib*> row;
    // Columns 1 to 5 all lie between his stop in column 6 and the left edge, so he must cross
    // every one of them.
    for (int c = 1; c <= 5; ++c) row.push_back(MushroomAt(3, c));
    TGrib* above = MushroomAt(2, 3);
    const float x = B().Cell(1, 6).CenterX;
    auto* r = new TNemec_4(&E(), x, 95, x, 100);
    TickUntil([&] { return r->Fired; }, 100);
    // With the rocket gone, only the walk can account for the mushrooms that vanish.
    for (TSprite* s : Live("raketa")) s->Dead();
    TickUntil([&] { return r->IsDead; }, 600);
    for (TGrib* g : row) EXPECT_FALSE(Alive(g));
    EXPECT_TRUE(Alive(above));
}

struct RocketHitCase {
    float startX;  // on the hero's line, flying right: one step before the test
    bool hit;
};

// WithParamInterface only adds the parameter; TestWithParam would bring in a second testing::Test
// next to the one the fixture already has.
class RocketHitTest : public RiflemanTest, public ::testing::WithParamInterface<RocketHitCase> {};

TEST_P(RocketHitTest, KillsTheHeroStrictlyWithinFifty) {
    const RocketHitCase c = GetParam();
    TVostrik* shooter = B().HeroShooter;
    TVostrik* body = B().HeroBody;
    // Aiming at X 790 on the hero's own height keeps the flight level, so the distance to him is
    // purely horizontal and grows with each step.
    new TRaketa_N4(&E(), shooter->X + c.startX, shooter->Y, 790, shooter->Y);
    Tick();
    EXPECT_EQ(shooter->Alive, !c.hit);
    EXPECT_EQ(shooter->Visible, !c.hit);
    EXPECT_EQ(body->Alive, !c.hit);
    EXPECT_EQ(body->ImageName, c.hit ? "vostrik_dead" : "vostrik");
    EXPECT_EQ(B().BonusResetPending, c.hit);
    auto rockets = Live("raketa");
    ASSERT_EQ(rockets.size(), 1u);
    // The rocket is still live on the tick of the hit and only carries the flag; the burst follows
    // one tick later.
    EXPECT_EQ(static_cast<TRaketa_N4*>(rockets[0])->HitHero, c.hit);
    // A rocket that has hit explodes on its next tick.
    const int bangs = Plays("granat_effect");
    Tick();
    EXPECT_EQ(Live("raketa").empty(), c.hit);
    EXPECT_EQ(Plays("granat_effect"), bangs + (c.hit ? 1 : 0));
}

// A step is about 1 pixel: from 49 the rocket is at 50 when tested, which is no longer within
// reach, while from 48.9 it is at 49.9 and kills.
INSTANTIATE_TEST_SUITE_P(Distances, RocketHitTest,
                         ::testing::Values(RocketHitCase{49, false}, RocketHitCase{48.9f, true},
                                           RocketHitCase{10, true}));

TEST_F(RiflemanTest, TheRocketHomesAboveFourHundredAndKeepsItsCourseBelow) {
    TVostrik* shooter = B().HeroShooter;
    auto* rocket = new TRaketa_N4(&E(), 400, 300, shooter->X, shooter->Y);
    // The hero jumps aside: above Y 400 the rocket turns after him.
    shooter->SetX(600);
    Tick();
    EXPECT_FLOAT_EQ(rocket->TargetX, 600);
    // Only the half turn is pinned down: the target now lies to the right of the rocket and below
    // it.
    EXPECT_GT(rocket->Angle, 0.0f);
    EXPECT_LT(rocket->Angle, std::numbers::pi_v<float>);
    TickUntil([&] { return rocket->Y >= 400; }, 200);
    const float aimX = rocket->TargetX;
    // Below 400 it no longer follows: the hero escapes and the rocket bursts where he was.
    shooter->SetX(100);
    const int ticks = TickUntil([&] { return rocket->IsDead; }, 400);
    ASSERT_GT(ticks, 0);
    EXPECT_FLOAT_EQ(rocket->TargetX, aimX);
    EXPECT_TRUE(shooter->Alive);
    bool cloud = false;
    // Other dust may be about, so the burst is looked for by its picture and by its Z, one above
    // the rocket's 1005.
    for (TSprite* d : Live("dust")) cloud |= d->ImageName == "dust_3" && d->Z == 1006;
    EXPECT_TRUE(cloud);
}

TEST_F(RiflemanTest, ALaterRocketDoesNotKillADeadHeroAgain) {
    TVostrik* shooter = B().HeroShooter;
    new TRaketa_N4(&E(), shooter->X + 10, shooter->Y, 790, shooter->Y);
    Tick();
    ASSERT_FALSE(shooter->Alive);
    TVostrik* body = B().HeroBody;
    // Set by hand to a later pattern, so that a restart of the animation would show as a value
    // below 3.
    body->AnimPos = 3;
    // This one starts as near as the first, so only the hero's being dead already can keep HitHero
    // false.
    auto* second = new TRaketa_N4(&E(), shooter->X + 10, shooter->Y, 790, shooter->Y);
    Tick();
    EXPECT_FALSE(second->HitHero);
    EXPECT_GE(body->AnimPos, 3);  // the death animation is not restarted
}

TEST_F(RiflemanTest, AKilledRiflemanLeavesItsRocketFlying) {
    const float x = B().Cell(1, 4).CenterX;
    auto* r = new TNemec_4(&E(), x, 99, x, 100);
    TickUntil([&] { return r->Fired; }, 100);
    // The rocket is a sprite of its own once fired; removing the rifleman must not take it along.
    r->Dead();
    Tick(3);
    EXPECT_EQ(Live("raketa").size(), 1u);
}

TEST_F(RiflemanTest, RiflemenAndRocketsStandStillOutsidePlay) {
    const float x = B().Cell(1, 4).CenterX;
    auto* r = new TNemec_4(&E(), x, 50, x, 100);
    // Both sprites are well short of their targets, so any movement during the pause would show in
    // their coordinates.
    auto* rocket = new TRaketa_N4(&E(), 300, 200, 400, 560);
    form->G.GameState = gsPause;
    Tick(30);
    EXPECT_FLOAT_EQ(r->Y, 50);
    EXPECT_FLOAT_EQ(rocket->X, 300);
    EXPECT_FLOAT_EQ(rocket->Y, 200);
}

}  // namespace
}  // namespace rz::test
