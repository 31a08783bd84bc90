// The flamethrower, which burns the mushroom below the cell it enters.

#include "gameplay/Nemec_7.h"
#include "gameplay/VostrikBullet.h"
#include "tests/gameplay/EnemyFixture.h"

namespace rz::test {
namespace {

using FlamethrowerTest = EnemyTest;

// Ticks the flame is expected to last: 20 for each flame pattern after the first, so 4 patterns
// would give 60. The burning tests allow one tick either way, or run past this length to show that
// nothing is burnt late.
constexpr int kBurnTicks = 20 * (kFlamePatterns - 1);

TEST_F(FlamethrowerTest, SpawnsAboveItsColumnAndWalksToTheBottom) {
    // "fon_1": column 14 becomes 13.
    Script({{13, 23}});
    // The single scripted draw, 13 out of 23, picks the column. An empty script afterwards shows
    // that the spawn took no other random value.
    GP().SpawnFlamethrower();
    ASSERT_EQ(R().Pending(), 0u);
    auto list = Live("nemec_7");
    ASSERT_EQ(list.size(), 1u);
    auto* f = static_cast<TNemec_7*>(list[0]);
    EXPECT_FLOAT_EQ(f->X, B().Cell(1, 13).CenterX);
    EXPECT_FLOAT_EQ(f->Y, -20);
    EXPECT_FLOAT_EQ(f->TargetY, 600);
    EXPECT_EQ(f->ImageName, "nemec_7");
}

// The flamethrower looks one row ahead: on entering row 1 it stops for the mushroom in row 2 of
// its own column. It stands still for the length of the flame, then takes back its walking image
// and goes on.
TEST_F(FlamethrowerTest, EnteringRowOneStopsToBurnAMushroomOfRowTwo) {
    TGrib* target = MushroomAt(2, 5);
    TGrib* same = MushroomAt(1, 6);  // another column: untouched
    const float x = B().Cell(1, 5).CenterX;
    auto* f = new TNemec_7(&E(), x, -20, x, 600);
    TickUntil([&] { return f->Row == 1; }, 200);
    EXPECT_EQ(f->ImageName, "nemec_7_ogon");
    EXPECT_EQ(f->BurnTarget, target);
    const float y = f->Y;
    EXPECT_FLOAT_EQ(y, 1.5f);  // the first half-pixel step inside the cell it entered
    const int ticks = TickUntil([&] { return !Alive(target); }, 200);
    EXPECT_GE(ticks, kBurnTicks - 1);
    EXPECT_LE(ticks, kBurnTicks + 1);
    EXPECT_FLOAT_EQ(f->Y, y);
    EXPECT_EQ(f->ImageName, "nemec_7");
    EXPECT_EQ(B().Cell(2, 5).GribCount, 0);
    EXPECT_TRUE(Alive(same));
    // Five ticks at half a pixel are enough to show that the walk has resumed.
    Tick(5);
    EXPECT_GT(f->Y, y);
}

TEST_F(FlamethrowerTest, BurnsTheFirstOfTwoAndWalksPastTheOther) {
    TGrib* first = MushroomAt(4, 7);
    const TGridCell& cell = B().Cell(4, 7);
    // The constructor takes the column before the row, so 7, 4 is the same cell as Cell(4, 7). The
    // five-pixel offset leaves two mushrooms sharing that cell.
    TGrib* second = new TGrib(&E(), 3, cell.CenterX + 5, cell.CenterY, 7, 4);
    const float x = cell.CenterX;
    auto* f = new TNemec_7(&E(), x, 70, x, 600);
    TickUntil([&] { return f->ImageName == "nemec_7_ogon"; }, 200);
    ASSERT_EQ(f->Row, 3);
    // The first one found in the engine's list is burnt.
    TGrib* chosen = f->BurnTarget;
    // Either mushroom may be the one found, so the test reads the choice from BurnTarget and
    // expects the remaining one to survive.
    TGrib* other = chosen == first ? second : first;
    EXPECT_TRUE(chosen == first || chosen == second);
    TickUntil([&] { return f->Row == 5; }, 400);
    EXPECT_FALSE(Alive(chosen));
    EXPECT_TRUE(Alive(other));  // it never clears its own cell
}

TEST_F(FlamethrowerTest, AScenerySquareBelowDoesNotStopIt) {
    // Only the count is raised and no TGrib is built, which is how a scenery cell looks to the
    // grid. The flamethrower needs a real mushroom to burn, so it must neither stop nor lower the
    // count.
    B().Cell(3, 8).GribCount = 1;
    const float x = B().Cell(1, 8).CenterX;
    auto* f = new TNemec_7(&E(), x, 40, x, 600);
    TickUntil([&] { return f->Row == 3; }, 200);
    EXPECT_EQ(f->ImageName, "nemec_7");
    EXPECT_EQ(B().Cell(3, 8).GribCount, 1);
    TickUntil([&] { return f->Row == 4; }, 200);
    EXPECT_EQ(B().Cell(3, 8).GribCount, 1);
}

TEST_F(FlamethrowerTest, AMushroomShotDuringTheFlameIsLeftAlone) {
    TGrib* target = MushroomAt(3, 9);
    const float x = B().Cell(1, 9).CenterX;
    auto* f = new TNemec_7(&E(), x, 40, x, 600);
    TickUntil([&] { return f->ImageName == "nemec_7_ogon"; }, 200);
    ASSERT_EQ(f->BurnTarget, target);
    target->Kill(1);
    // BurnTarget may now refer to a freed sprite, and a new mushroom could even be given the same
    // address. The end of the flame must therefore not act on the old pointer.
    Tick(3);  // freed by a dead pass meanwhile
    // A new mushroom elsewhere must not be taken for it.
    TGrib* fresh = MushroomAt(10, 2);
    // Counted after the target's own death, so a later rise could come only from something else
    // bursting.
    const int dust = static_cast<int>(Live("dust").size());
    TickUntil([&] { return f->ImageName == "nemec_7"; }, 200);
    EXPECT_TRUE(Alive(fresh));
    EXPECT_LE(static_cast<int>(Live("dust").size()), dust);
    EXPECT_EQ(B().OutsideGridAccesses, 0);
}

TEST_F(FlamethrowerTest, KilledWhileBurningLeavesItsTargetStanding) {
    TGrib* target = MushroomAt(3, 9);
    const float x = B().Cell(1, 9).CenterX;
    auto* f = new TNemec_7(&E(), x, 40, x, 600);
    TickUntil([&] { return f->ImageName == "nemec_7_ogon"; }, 200);
    f->Dead();
    // Runs past the moment when the flame would have finished, so a burn that outlived its owner
    // would show. The cell checked below is row 2, where it stood while burning row 3.
    Tick(kBurnTicks + 10);
    EXPECT_TRUE(Alive(target));
    EXPECT_EQ(B().Cell(2, 9).Occupied, 0);
}

TEST_F(FlamethrowerTest, CrossesTheTrenchOnceMarkingNoCellOfRowFifteen) {
    const float x = B().Cell(1, 11).CenterX;
    // At half a pixel a tick, 100 ticks cover 50 pixels from y 470. It must therefore be gone by
    // about y 520, well before its target of 600.
    auto* f = new TNemec_7(&E(), x, 470, x, 600);
    const int alive = B().EnemiesAlive;
    TickUntil([&] { return f->IsDead; }, 100);
    EXPECT_EQ(B().Breakthroughs, 1);
    EXPECT_EQ(B().EnemiesAlive, alive - 1);
    for (int r = 14; r <= 17; ++r) EXPECT_EQ(B().Cell(r, 11).Occupied, 0);
    // Further ticks after the death must not count the same breakthrough again.
    Tick(3);
    EXPECT_EQ(B().Breakthroughs, 1);
}

TEST_F(FlamethrowerTest, ShotItBurstsForFortyFive) {
    const float x = B().Cell(1, 11).CenterX;
    auto* f = new TNemec_7(&E(), x, 200, x, 600);
    form->G.GameState = gsPause;
    // The bullet starts ten pixels below the soldier, close enough for the single tick below to
    // bring the hit.
    new TVostrikBullet(&E(), f->X, f->Y + 10);
    EnterGame(*form);
    const int before = Points();
    Tick();
    EXPECT_TRUE(f->IsDead);
    EXPECT_EQ(Points() - before, 45);
}

}  // namespace
}  // namespace rz::test
