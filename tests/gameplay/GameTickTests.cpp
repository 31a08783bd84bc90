// The playing state's tick: score, level-start mushrooms, infantry lanes, timed spawns, end of
// the stage, overrun; and the playing state's keys.

#include "gameplay/GameAccess.h"
#include "gameplay/Granata.h"
#include "gameplay/Nemec.h"
#include "tests/gameplay/GameFixture.h"

namespace rz::test {
namespace {

// Drives the controller's tick by itself, without moving or drawing sprites, so timers can be
// checked to the exact tick and floating texts stay where they were made. Tests that need the
// whole update call Tick, and those that need sprites to move call the engine. Random draws are
// scripted in the order in which the code under test takes them.
class TickTest : public GameTest {
  protected:
    // Runs only the controller's tick (no frame).
    void GameTicks(int n) {
        for (int i = 0; i < n; ++i) GP().GameTick();
    }
    // Sets both the running timers and the intervals that reload them far beyond the length of
    // these tests, so no timed spawn disturbs the counts or takes a scripted draw. It also resets
    // the mushroom count to 40 and the allowed breakthroughs to 8, so a test wanting other values
    // must set them afterwards.
    void QuietSpawns() {
        SetTuning(40, {100000, 100000, 100000, 100000, 100000, 100000}, 8);
        GP().SpawnTimers.fill(100000);
    }
};

// The step shrinks with the amount left. From 1234, three ticks of 100 leave 934, 84 ticks of 10
// leave 94, and 94 ticks of 1 finish it: 3 + 84 + 94 = 181.
TEST_F(TickTest, PendingScoreDrainsInHundredsTensAndOnes) {
    StartGame(2);
    QuietSpawns();
    form->G.PendingScore = 1234;
    int ticks = 0;
    while (form->G.PendingScore > 0 && ticks < 1000) {
        GP().GameTick();
        ++ticks;
        if (ticks == 3) {
            EXPECT_EQ(form->G.PendingScore, 934);
        }
        if (ticks == 87) {
            EXPECT_EQ(form->G.PendingScore, 94);
        }
    }
    EXPECT_EQ(ticks, 181);
    EXPECT_EQ(form->GetScore(), 1234);
    // A negative amount is dropped to zero without being taken from the score.
    form->G.PendingScore = -50;
    GP().GameTick();
    EXPECT_EQ(form->G.PendingScore, 0);
    EXPECT_EQ(form->GetScore(), 1234);
}

TEST_F(TickTest, LevelStartMushroomsComeEveryTenTicksOnTheActsFirstLevel) {
    StartGame(1);
    QuietSpawns();
    // Every try lands on a free cell except the third, which hits a scenery cell (4, 9).
    int tries = 0;
    std::vector<int> placedAt;
    for (int tick = 1; tick <= 500 && GP().PlaceMushrooms; ++tick) {
        // A timer of 1 means that the coming tick makes a try, so the draws for it are scripted
        // just before.
        if (GP().MushroomTimer == 1) {
            ++tries;
            // Tries run through the columns of row 2 and then row 3, so no two share a cell. Try 1
            // gives column 2, and try 23 gives column 1 of row 3.
            const int c = tries == 3 ? 9 : 1 + tries % 23;
            const int r = tries == 3 ? 4 : 2 + (tries / 23) % 13;
            fp.random.Push(c - 1, 23);
            fp.random.Push(r - 2, 13);
            // A try on a taken cell stops after its column and row draws. Scripting the other
            // three for it would shift every later draw.
            if (tries != 3) {
                fp.random.Push(0, 15);
                fp.random.Push(14, 15);
                fp.random.Push(0, 5);
            }
        }
        const int before = GP().MushroomsPlaced;
        GP().GameTick();
        if (GP().MushroomsPlaced != before) placedAt.push_back(tick);
    }
    ASSERT_EQ(placedAt.size(), 40u);
    EXPECT_EQ(placedAt.front(), 5);
    EXPECT_EQ(placedAt[1], 15);
    EXPECT_EQ(placedAt[2], 35) << "the lost try costs 10 ticks";
    // One lost try makes 41 tries for 40 mushrooms. The first comes at tick 5 and the last at 5 +
    // 40 * 10 = 405.
    EXPECT_EQ(placedAt.back(), 405);
    EXPECT_EQ(fp.random.Pending(), 0u);
    for (TSprite* s : Live("grib")) {
        const auto* g = static_cast<TGrib*>(s);
        EXPECT_GE(g->Row, 2);
        EXPECT_LE(g->Row, 14);
    }
    EXPECT_EQ(B().Cell(4, 9).GribCount, 1);
}

TEST_F(TickTest, NoLevelStartMushroomsOnOtherLevels) {
    StartGame(2);
    QuietSpawns();
    GameTicks(500);
    EXPECT_EQ(Live("grib").size(), 0u);
    EXPECT_TRUE(GP().PlaceMushrooms);
}

// The expected columns of a level's first soldiers. A drawRange of 0 means that the lane is fixed:
// nothing is scripted and draws may stay empty. Otherwise draws needs a value for each column.
struct LaneCase {
    int level;
    std::vector<int> draws;  // Random values for the lane, one per soldier (-1: none drawn)
    int drawRange;
    std::vector<int> columns;
};

class InfantryLanes : public TickTest, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(InfantryLanes, ByLevel) {
    const LaneCase c = GetParam();
    StartGame(c.level);
    QuietSpawns();
    GP().PlaceMushrooms = false;
    SkipTitle();
    std::vector<int> columns;
    for (std::size_t i = 0; i < c.columns.size(); ++i) {
        // The lane is drawn before the look, so the two values must be scripted in this order.
        if (c.drawRange > 0) fp.random.Push(c.draws[i], c.drawRange);
        fp.random.Push(0, 2);  // the soldier's look
        GameTicks(i == 0 ? 30 : 70);
        auto soldiers = Live("nemec");
        ASSERT_EQ(soldiers.size(), i + 1);
        // Relies on the newest soldier standing first in the list. With the oldest first, level 5
        // would read column 23 each time instead of 23, 1, 12.
        columns.push_back(static_cast<TNemec*>(soldiers.front())->Col);
        EXPECT_FLOAT_EQ(soldiers.front()->X, 35.0f * (columns.back() - 1) + 17);
    }
    EXPECT_EQ(columns, c.columns);
}

INSTANTIATE_TEST_SUITE_P(Levels, InfantryLanes,
                         ::testing::Values(LaneCase{1, {}, 0, {23, 23}},
                                           LaneCase{5, {0, 1, 2}, 3, {23, 1, 12}},
                                           LaneCase{9, {0, 1, 2, 3}, 4, {23, 1, 7, 15}},
                                           LaneCase{12, {0, 20}, 21, {2, 22}}));

TEST_F(TickTest, TheLastSoldierOfTheLevelComesAfter30And70TicksEach) {
    StartGame(2);
    QuietSpawns();
    SkipTitle();
    ASSERT_EQ(Level().Infantry, 37);
    int ticks = 0;
    while (GP().InfantryPhase == 2 && ticks < 5000) {
        GP().GameTick();
        ++ticks;
    }
    // The first soldier takes 30 ticks and each of the other 36 takes 70, which makes 2550. The
    // loop ends when the phase leaves 2.
    EXPECT_EQ(ticks, 30 + 36 * 70);
    EXPECT_EQ(GP().InfantrySpawned, 37);
    EXPECT_EQ(B().EnemiesAlive, 37);
}

// With the infantry done and the field empty, one damaged mushroom is repaired every ten ticks.
// The stage is won at the first repair turn that finds none left, and a final delay then runs
// before the next state is entered.
TEST_F(TickTest, EndOfStageRepairsDamagedMushroomsThenWaits) {
    int completes = 0;
    form->StateHandlers[gsStageComplete].Enter = [&] { ++completes; };
    StartGame(2);
    QuietSpawns();
    SkipTitle();
    GP().InfantryPhase = 0;
    std::vector<TGrib*> gribs;
    for (int i = 0; i < 3; ++i) {
        gribs.push_back(new TGrib(&E(), 1 + i, 100.0f + 50 * i, 100, 3 + i, 3));
        gribs.back()->Damage();
    }
    new TGrib(&E(), 5, 400, 100, 12, 3);  // undamaged
    form->G.PendingScore = 0;
    GP().GameTick();
    EXPECT_EQ(Plays("grib_effect"), 5);
    int repaired = 0;
    for (TGrib* g : gribs) repaired += g->DamageStage == 1;
    EXPECT_EQ(repaired, 1) << "the first repair comes on the first tick";
    // A soldier on the field holds the count.
    B().EnemiesAlive = 1;
    GameTicks(50);
    // The timer stays at its full 10 through all 50 ticks while an enemy is alive, so the next
    // repair needs ten more ticks after the field clears.
    EXPECT_EQ(GP().RestoreTimer, 10);
    B().EnemiesAlive = 0;
    GameTicks(9);
    repaired = 0;
    for (TGrib* g : gribs) repaired += g->DamageStage == 1;
    EXPECT_EQ(repaired, 1);
    GameTicks(1);
    repaired = 0;
    for (TGrib* g : gribs) repaired += g->DamageStage == 1;
    EXPECT_EQ(repaired, 2);
    GameTicks(10);
    // These ten ticks repair the third mushroom, but the win waits for the following turn, which
    // finds nothing to repair.
    EXPECT_FALSE(GP().StageWon);
    GameTicks(10);
    EXPECT_TRUE(GP().StageWon);
    EXPECT_EQ(GP().EndDelay, 199);
    // Three repairs at 5 points each. Part of this has already drained into the score, hence the
    // sum.
    EXPECT_EQ(form->GetScore() + form->G.PendingScore, 15);
    EXPECT_EQ(Live("text").size(), 3u);
    // From 199, these ticks bring the delay to 1, and the next one completes the stage.
    GameTicks(198);
    EXPECT_EQ(completes, 0);
    GameTicks(1);
    EXPECT_EQ(completes, 1);
}

TEST_F(TickTest, OverrunThrowsFifteenGrenadesOnceAndKillsTheHeroOnce) {
    StartGame(2);
    QuietSpawns();
    SkipTitle();
    // Comes after QuietSpawns, which would put the limit back to 8. With a limit of 6, the sixth
    // breakthrough is already an overrun.
    SetTuning(40, {100000, 100000, 100000, 100000, 100000, 100000}, 6);
    Level().Grenades = 15;
    B().Breakthroughs = 6;
    GP().InfantryPhase = 0;
    GP().GameTick();
    EXPECT_EQ(Live("granata").size(), 15u);
    EXPECT_EQ(GP().InfantryPhase, 1);
    for (TSprite* g : Live("granata")) {
        EXPECT_FLOAT_EQ(g->Y, 481);
        EXPECT_GE(g->X, 50);
        EXPECT_LE(g->X, 749);
    }
    // A further breakthrough must not throw a second volley.
    B().Breakthroughs = 7;
    GP().GameTick();
    EXPECT_EQ(Live("granata").size(), 15u);
    int dies = 0;
    TVostrik* body = B().HeroBody;
    for (int t = 0; t < 300 && !Live("granata").empty(); ++t) {
        const bool wasAlive = body->Alive;
        // The engine is run without the controller, so the grenades fall without the level
        // reacting to the hero's death. Counting changes from alive to dead shows that later
        // bursts do not kill him again.
        E().Dead();
        E().Move(1);
        if (wasAlive && !body->Alive) ++dies;
    }
    EXPECT_EQ(dies, 1);
    EXPECT_EQ(Plays("granat_effect"), 15);
    EXPECT_EQ(body->ImageName, "vostrik_dead");
}

TEST_F(TickTest, AGrenadeBurstsAtItsDepth) {
    StartGame(2);
    QuietSpawns();
    SkipTitle();
    // The first case pairs the highest speed draw with the lowest depth draw, and the second does
    // the reverse.
    const std::array<std::array<int, 3>, 2> cases = {
        {{6, 0, 10}, {0, 99, 219}}};  // speed, depth, ticks
    for (auto [speed, depth, ticks] : cases) {
        fp.random.Push(0, 2);
        fp.random.Push(speed, 7);
        fp.random.Push(depth, 100);
        auto* g = new TGranata(&E());
        g->SetPos(100, 481);
        int t = 0;
        while (!g->IsDead && t < 500) {
            E().Move(1);
            ++t;
        }
        EXPECT_EQ(t, ticks);
    }
}

TEST_F(TickTest, TimedSpawnsReloadFromTheWorkingIntervals) {
    StartGame(2);
    std::vector<float> riflemen;
    GP().Later.Nemec4 = [&](TSpriteEngine*, float x, float y, float tx, float ty) {
        riflemen.push_back(x);
        EXPECT_FLOAT_EQ(y, -20);
        EXPECT_FLOAT_EQ(tx, x);
        EXPECT_GE(ty, 100);
    };
    // An interval of -100 is raised to 1500 before use. The raised value is stored in the working
    // settings as well as in the timer.
    Level().SpawnIntervals[spRifleman] = -100;
    GP().SpawnTimers.fill(100000);
    // At 1 the timer runs out on the next tick, while the others stay far from firing.
    GP().SpawnTimers[spRifleman] = 1;
    fp.random.Push(3, 22);  // column 5, a scenery column of "fon_1": moved to 4
    fp.random.Push(0, 200);
    GP().GameTick();
    ASSERT_EQ(riflemen.size(), 1u);
    EXPECT_FLOAT_EQ(riflemen[0], B().Cell(1, 4).CenterX);
    EXPECT_EQ(Level().SpawnIntervals[spRifleman], 1500);
    EXPECT_EQ(GP().SpawnTimers[spRifleman], 1500);
}

TEST_F(TickTest, SpawnersNeverStartOnScenery) {
    StartGame(6);  // "fon_2"
    std::vector<int> columns;
    auto record = [&](TSpriteEngine*, float x, float, float, float) {
        columns.push_back(GridColumnAt(*form, x));
    };
    GP().Later.Nemec3 = record;
    GP().Later.Nemec7 = record;
    // Each possible column draw is tried with both spawners. The 46 recorded starts, 23 for each,
    // show that a scenery column moves the spawn instead of cancelling it.
    for (int c = 1; c <= 23; ++c) {
        fp.random.Push(c - 1, 23);
        fp.random.Push(0, 200);
        GP().SpawnSapper();
        fp.random.Push(c - 1, 23);
        GP().SpawnFlamethrower();
    }
    for (int c : columns) EXPECT_TRUE(c != 6 && c != 12 && c != 17 && c != 19) << c;
    EXPECT_EQ(columns.size(), 46u);
}

TEST_F(TickTest, MushroomSpawnsAreLostOnATakenCell) {
    StartGame(2);
    fp.random.Push(7, 21);  // column 9
    fp.random.Push(2, 13);  // row 4: the tree's cell
    GP().SpawnMushroomA();
    EXPECT_EQ(Live("grib").size(), 0u);
    fp.random.Push(0, 21);
    fp.random.Push(0, 10);
    fp.random.Push(3, 15);
    fp.random.Push(4, 15);
    GP().SpawnMushroomB();
    ASSERT_EQ(Live("grib").size(), 1u);
    auto* g = static_cast<TGrib*>(Live("grib")[0]);
    EXPECT_EQ(g->Kind, 7);
    EXPECT_EQ(g->Col, 2);
    EXPECT_EQ(g->Row, 5);
    // Cells are 35 pixels wide, so column 2 starts at 35 and row 5 at 140. A margin of 10 and the
    // drawn offsets 3 and 4 give 48 and 154.
    EXPECT_FLOAT_EQ(g->BaseX, 35 + 10 + 3);
    EXPECT_FLOAT_EQ(g->BaseY, 140 + 10 + 4);
}

TEST_F(TickTest, AirSupportIsCalledOnlyWhenNoPlaneIsFlying) {
    StartGame(2);
    QuietSpawns();
    int planes = 0;
    GP().Later.PlaneRus = [&](TSpriteEngine*, float x, float, float tx, float, std::int32_t level) {
        ++planes;
        EXPECT_FLOAT_EQ(x, 820);
        EXPECT_FLOAT_EQ(tx, -20);
        EXPECT_EQ(level, 2);
    };
    B().AirSupportPresent = 1;
    GP().AirSupportCalled = true;
    GP().GameTick();
    EXPECT_EQ(planes, 0);
    // The call is used up even when a plane is already flying, so it is not answered later by
    // itself.
    EXPECT_FALSE(GP().AirSupportCalled);
    B().AirSupportPresent = 0;
    GP().AirSupportCalled = true;
    fp.random.Push(1, 2);
    GP().GameTick();
    EXPECT_EQ(planes, 1);
}

// The first handler already leaves the playing state, yet the second key still acts in the same
// tick and its state is the one that stays.
TEST_F(TickTest, EscAndPauseInOneTickBothActThePauseLast) {
    StartGame(2);
    QuietSpawns();
    std::vector<int> entered;
    form->StateHandlers[gsExitToMenu].Enter = [&] {
        entered.push_back(gsExitToMenu);
        form->G.GameState = gsExitToMenu;
    };
    form->StateHandlers[gsPause].Enter = [&] {
        entered.push_back(gsPause);
        form->G.GameState = gsPause;
    };
    form->G.PendingScore = 5;
    form->KeyReleased[27] = true;
    form->KeyReleased['P'] = true;
    Tick();
    EXPECT_EQ(entered, (std::vector<int>{gsExitToMenu, gsPause}));
    EXPECT_EQ(form->G.GameState, gsPause);
    EXPECT_EQ(Plays("check"), 2);
    EXPECT_EQ(form->G.PendingScore, 4) << "the game tick still ran";
}

TEST_F(TickTest, TheMouseMovesTheTargetAndFires) {
    StartGame(2);
    QuietSpawns();
    SkipTitle();
    fp.mouse.dx = -30;
    fp.mouse.dy = 5;
    fp.mouse.pressed[0] = true;
    GP().GameTick();
    EXPECT_EQ(B().HeroTarget.X, 370);
    EXPECT_EQ(B().HeroTarget.Y, 585);
    EXPECT_EQ(Live("bullet").size(), 1u);
    // Outside play the same tick must leave the hero's target where it was.
    form->G.GameState = gsPause;
    GP().GameTick();
    EXPECT_EQ(B().HeroTarget.X, 370);
}

}  // namespace
}  // namespace rz::test
