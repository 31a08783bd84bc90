// The sapper, its planting stages and its time bomb.

#include "gameplay/Bomb.h"
#include "gameplay/Nemec.h"
#include "gameplay/Nemec_3.h"
#include "gameplay/Nemec_6.h"
#include "gameplay/Priz.h"
#include "gameplay/Ten.h"
#include "tests/gameplay/EnemyFixture.h"

namespace rz::test {
namespace {

using SapperTest = EnemyTest;

// The column is the draw plus 1, here 8 + 1 = 9, and "fon_1" shifts it to 8 to keep him off the
// scenery. The second draw sets only the first stage; later stages draw their own length.
TEST_F(SapperTest, SpawnsAboveItsColumnOffTheScenery) {
    // Column 9 of "fon_1" is moved to 8; the first stage ends 10 + 70 pixels down.
    Script({{8, 23}, {70, 200}});
    const int alive = B().EnemiesAlive;
    GP().SpawnSapper();
    ASSERT_EQ(R().Pending(), 0u);
    auto sappers = Live("nemec_3");
    ASSERT_EQ(sappers.size(), 1u);
    auto* s = static_cast<TNemec_3*>(sappers[0]);
    EXPECT_FLOAT_EQ(s->X, B().Cell(1, 8).CenterX);
    EXPECT_FLOAT_EQ(s->Y, -20);
    EXPECT_FLOAT_EQ(s->TargetY, 80);
    EXPECT_FLOAT_EQ(s->Speed, 0.5f);
    EXPECT_EQ(s->Z, 5);
    EXPECT_EQ(s->CollideRadius, 23);
    EXPECT_FLOAT_EQ(s->ScaleX, 0.58f);
    EXPECT_EQ(B().EnemiesAlive, alive + 1);
    EXPECT_EQ(Live("ten").size(), 1u);
}

// Follows one whole round: walk, arrive, charge, drop the bomb, draw the next stage, walk on.
// Arrival and planting fall on different ticks, which is why the state is looked at on both sides
// of tick 161.
TEST_F(SapperTest, PlantsABombAtEachStageEndAndWalksOn) {
    const float x = B().Cell(1, 3).CenterX;
    auto* s = new TNemec_3(&E(), x, -20, x, 60);
    // 80 pixels at 0.5: 160 steps; the arrival is noticed on the next tick.
    Tick(160);
    EXPECT_FALSE(s->Planting);
    Tick();
    EXPECT_TRUE(s->Planting);
    EXPECT_EQ(s->ImageName, "nemec_3_bomba");
    EXPECT_FLOAT_EQ(s->Y, 60);
    EXPECT_TRUE(Live("bomba").empty());
    // The charge takes 20 ticks a pattern up to the last one; the next stage is 50 + 30 below.
    Script({{30, 200}});
    const int planting = TickUntil([&] { return !Live("bomba").empty(); }, 200);
    ASSERT_EQ(R().Pending(), 0u);
    EXPECT_GE(planting, 20 * (kPlantPatterns - 1));
    // One tick of slack for the step on which the last pattern is noticed.
    EXPECT_LE(planting, 20 * (kPlantPatterns - 1) + 1);
    auto* bomb = static_cast<TBomb*>(Live("bomba")[0]);
    // The bomb lies at a fixed offset from him, 3 to the right and 21 down, and its Z of 4 is one
    // below his 5.
    EXPECT_FLOAT_EQ(bomb->X, x + 3);
    EXPECT_FLOAT_EQ(bomb->Y, 60 + 21);
    EXPECT_EQ(bomb->Z, 4);
    EXPECT_EQ(bomb->Fuse, 300);
    EXPECT_FALSE(s->Planting);
    EXPECT_EQ(s->ImageName, "nemec_3");
    EXPECT_FLOAT_EQ(s->TargetY, 60 + 80);
    // A few more ticks show that he leaves the spot and does not drop a second bomb there.
    Tick(5);
    EXPECT_GT(s->Y, 60);
    EXPECT_EQ(Live("bomba").size(), 1u);
}

TEST_F(SapperTest, ClearsTheMushroomsOfEveryCellItEntersAndMarksItsCell) {
    const float x = B().Cell(1, 4).CenterX;
    TGrib* a = MushroomAt(2, 4);
    TGrib* b = MushroomAt(3, 4);
    TGrib* beside = MushroomAt(3, 5);
    // Only the count is set and no mushroom sprite is made, so there is nothing for him to remove
    // and the count has to stay.
    B().Cell(4, 4).GribCount = 1;  // scenery: walked through, stays blocked
    auto* s = new TNemec_3(&E(), x, -20, x, 200);
    // Stops on the tick he enters row 2: that row's mushroom is already gone, the next one still
    // stands, and his mark has moved down from row 1.
    TickUntil([&] { return s->Row == 2; }, 400);
    EXPECT_FALSE(Alive(a));
    EXPECT_TRUE(Alive(b));
    EXPECT_EQ(B().Cell(2, 4).Occupied, 1);
    EXPECT_EQ(B().Cell(1, 4).Occupied, 0);
    TickUntil([&] { return s->Row == 5; }, 400);
    EXPECT_FALSE(Alive(b));
    EXPECT_TRUE(Alive(beside));
    EXPECT_EQ(B().Cell(4, 4).GribCount, 1);
    EXPECT_EQ(B().Cell(4, 4).Occupied, 0);
    EXPECT_EQ(B().Cell(5, 4).Occupied, 1);
}

TEST_F(SapperTest, BreaksThroughOnceAtTheTrenchLine) {
    const float x = B().Cell(1, 6).CenterX;
    auto* s = new TNemec_3(&E(), x, 480, x, 600);
    const int alive = B().EnemiesAlive;
    TickUntil([&] { return s->IsDead; }, 100);
    ASSERT_TRUE(s->IsDead);
    // 23 steps of 0.5 from 480 give 491.5. At 491 he was still walking, so the line is crossed
    // only beyond that.
    EXPECT_FLOAT_EQ(s->Y, 491.5f);
    EXPECT_EQ(B().Breakthroughs, 1);
    EXPECT_EQ(B().EnemiesAlive, alive - 1);
    // Whichever of the two rows he was in last, his mark must go with him.
    EXPECT_EQ(B().Cell(14, 6).Occupied, 0);
    EXPECT_EQ(B().Cell(15, 6).Occupied, 0);
    // Further ticks must not count the same sapper again.
    Tick(5);
    EXPECT_EQ(B().Breakthroughs, 1);
}

TEST_F(SapperTest, TheBombGoesOffOnItsThreeHundredthPlayingTick) {
    auto* bomb = new TBomb(&E(), 300, 300);
    Tick(150);
    form->G.GameState = gsPause;  // the fuse stands still outside play
    Tick(50);
    EnterGame(*form);
    // 150 + 149 = 299 playing ticks leave the fuse at 1; the 50 paused ones do not count.
    Tick(149);
    EXPECT_FALSE(bomb->IsDead);
    EXPECT_EQ(bomb->Fuse, 1);
    EXPECT_EQ(Plays("Explosion"), 0);
    const int before = Points();
    Tick();
    EXPECT_TRUE(bomb->IsDead);
    EXPECT_EQ(Plays("Explosion"), 1);
    EXPECT_EQ(Points() - before, 40);
    bool cloud = false;
    for (TSprite* d : Live("dust"))
        cloud |= d->ImageName == "dust_3" && d->X == 300 && d->Y == 300 && d->Z == 5;
    EXPECT_TRUE(cloud);
}

// The offset is signed and is used along different axes: the infantryman is shifted sideways by
// it, the other soldier upwards, and the mushroom sideways the opposite way.
struct BlastCase {
    float dx;
    bool removed;
};

class BombBlastTest : public SapperTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(BombBlastTest, RemovesSoldiersAndMushroomsStrictlyWithinAHundred) {
    const BlastCase c = GetParam();
    auto* bomb = new TBomb(&E(), 300, 300);
    // The target equals the starting point, so he has nowhere to walk and the distance stays as
    // given.
    auto* infantry = new TNemec(&E(), 300 + c.dx, 300, 300 + c.dx, 300, 0, 0);
    auto* para = new TNemec_6(&E(), 300, 300 - c.dx, 300, 300 - c.dx);
    // Set 10 pixels lower than the bomb. At 99.9 the straight line between the two points is about
    // 100.4, yet the mushroom is expected to go, so the limit is not that straight line.
    auto* grib = new TGrib(&E(), 2, 300 - c.dx, 310, 1, 1);
    // Only 30 pixels away, well within reach, but items are not among the things a bomb removes.
    auto* item = new TPriz(&E(), 300, 330, 7);
    const int alive = B().EnemiesAlive;
    bomb->Fuse = 1;
    const int before = Points();
    Tick();
    EXPECT_EQ(infantry->IsDead, c.removed);
    EXPECT_EQ(para->IsDead, c.removed);
    EXPECT_EQ(grib->IsDead, c.removed);
    EXPECT_FALSE(item->IsDead);
    // Two soldiers leave the count; the mushroom was never part of it.
    EXPECT_EQ(B().EnemiesAlive, alive - (c.removed ? 2 : 0));
    // Soldiers caught by a bomb earn nothing; the bomb always earns its 40.
    EXPECT_EQ(Points() - before, 40);
    EXPECT_EQ(B().Breakthroughs, 0);
}

INSTANTIATE_TEST_SUITE_P(Distances, BombBlastTest,
                         ::testing::Values(BlastCase{99.9f, true}, BlastCase{100, false},
                                           BlastCase{0, true}, BlastCase{-99.5f, true}));

TEST_F(SapperTest, ASapperStillNearItsBombIsRemovedByIt) {
    const float x = B().Cell(1, 10).CenterX;
    auto* s = new TNemec_3(&E(), x, 40, x, 60);
    // Stages of 50 keep him close: the bomb lies at 60 + 21 = 81, and his next stops at 110 and
    // 160 are 29 and 79 pixels below it, with a charge to set at each.
    R().SetFallback(0);  // every next stage 50 pixels below
    TickUntil([&] { return !Live("bomba").empty(); }, 400);
    auto* bomb = static_cast<TBomb*>(Live("bomba")[0]);
    const int before = Points();
    TickUntil([&] { return bomb->IsDead; }, 400);
    EXPECT_FALSE(Alive(s));
    EXPECT_EQ(B().Breakthroughs, 0);
    // Exactly 40: neither he nor the bombs he has planted since add anything.
    EXPECT_EQ(Points() - before, 40);
}

TEST_F(SapperTest, TwoBombsEachEarnTheirOwnPoints) {
    auto* first = new TBomb(&E(), 300, 300);
    auto* second = new TBomb(&E(), 320, 300);
    // Shortened so that the second bomb goes off while the first, 20 pixels away and well within
    // its reach, still has 290 ticks to run.
    second->Fuse = 10;
    MushroomAt(9, 9);
    const int before = Points();
    Tick(10);
    // The later bomb goes first; bombs do not set each other off.
    EXPECT_FALSE(Alive(second));
    EXPECT_TRUE(Alive(first));
    EXPECT_EQ(Points() - before, 40);
    TickUntil([&] { return first->IsDead; }, 400);
    EXPECT_EQ(Plays("Explosion"), 2);
    EXPECT_EQ(Points() - before, 80);
}

TEST_F(SapperTest, PauseHoldsTheSapperAndItsCharge) {
    const float x = B().Cell(1, 3).CenterX;
    // One pixel is two steps, and arrival is noticed on the third tick, so after five he has just
    // begun to charge.
    auto* s = new TNemec_3(&E(), x, 59, x, 60);
    Tick(5);
    ASSERT_TRUE(s->Planting);
    const float pos = s->AnimPos;
    form->G.GameState = gsPause;
    // At 20 ticks a pattern, a charge that kept running would have moved on visibly in this time.
    Tick(100);
    EXPECT_FLOAT_EQ(s->AnimPos, pos);
    EXPECT_FALSE(s->DoAnimate);
    EXPECT_TRUE(Live("bomba").empty());
}

}  // namespace
}  // namespace rz::test
