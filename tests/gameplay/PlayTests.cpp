// Play on the battlefield: the fire key, the grid walk's blocked cells and diagonal steps, the
// guards of the end of a stage, and the obstacles that stop the hero's shots.

#include <algorithm>
#include <ostream>
#include <vector>

#include "gameplay/Elka.h"
#include "gameplay/M_Object.h"
#include "gameplay/Nemec.h"
#include "gameplay/Tree.h"
#include "gameplay/VostrikBullet.h"
#include "gameplay/VostrikRoket.h"
#include "tests/gameplay/GameFixture.h"

namespace rz::test {
namespace {

class PlayTest : public GameTest {
  protected:
    // Level 2 on "fon_1", running, with no timed spawn due; the scenery's cells are freed.
    void SetUp() override {
        StartGame(2);
        SkipTitle();
        GP().SpawnTimers.fill(100000);
        for (auto& row : B().Grid)
            for (TGridCell& cell : row) cell.GribCount = 0;
    }
    // The fake keyboard is indexed by scan code, so the virtual key is translated first. A key
    // stays down until it is released by a second call.
    void HoldKey(int virtualKey, bool down) {
        fp.keyboard.down[TForm1::VirtualKeyToScanCode(virtualKey)] = down;
    }
};

// --- the fire key ---

TEST_F(PlayTest, TheGameTickFiresWhileTheKeyBoundToFireIsDown) {
    struct Case {
        int bound;  // Keys[2]
        int held;   // virtual key held down, 0 for none
        bool fires;
    };
    // The last two rows bind F and hold something else or nothing, so a shot there would mean that
    // the binding was ignored.
    const Case cases[] = {
        {32, 32, true},                      // Space, the default
        {'F', 'F', true},                    // a rebound key
        {'F', 32, false},                    // Space no longer fires once another key is bound
        {'F', 0, false},  {'F', 39, false},  // the right key moves, it does not fire
    };
    for (const Case& c : cases) {
        form->G.Keys[2] = c.bound;
        if (c.held) HoldKey(c.held, true);
        // The cases share one shooter, and a shot in one would leave a cooldown that keeps the
        // next from firing.
        B().HeroShooter->FireCooldown = 0;
        // Bullets of earlier cases may still be flying, so only the increase is compared.
        const std::size_t before = Live("bullet").size();
        GP().GameTick();
        EXPECT_EQ(Live("bullet").size() - before, c.fires ? 1u : 0u)
            << "bound " << c.bound << ", held " << c.held;
        // Released so that the key does not count as held in the next case.
        if (c.held) HoldKey(c.held, false);
    }
}

TEST_F(PlayTest, TheFireKeyActsOnlyInPlay) {
    // The key is never released in this test, so the game state and the cooldown alone decide
    // whether a shot comes.
    HoldKey(form->G.Keys[2], true);
    form->G.GameState = gsPause;
    GP().GameTick();
    EXPECT_TRUE(Live("bullet").empty());
    form->G.GameState = gsGame;
    GP().GameTick();
    EXPECT_EQ(Live("bullet").size(), 1u);
    GP().GameTick();
    EXPECT_EQ(Live("bullet").size(), 1u) << "the shooter's cooldown holds a held key back";
}

// --- the grid walk ---

struct StepCase {
    const char* what;
    // 0 is left and 1 is right.
    std::uint8_t heading;
    // Cells (row, column) marked taken around the walker at (5, 10), and how.
    std::vector<std::pair<int, int>> mushrooms, soldiers;
    // The cell chosen, as row and column; it is the walker's own cell when it has to wait.
    std::pair<int, int> next;
    std::uint8_t headingAfter;
    // Expected WaitCount after a single choice: 1 if no step was possible, otherwise 0.
    int waits;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.what;
}

// The rows pin the order of the choices: the cell beside the walker on its heading, the one below,
// the diagonal on the heading side, then waiting. Stepping straight down or waiting turns the
// heading round, while a sideways or diagonal step keeps it. In the first row the soldier at (5,
// 9) blocks the left, so the walker goes down to (6, 10) and now heads right.
const StepCase kStepCases[] = {
    {"a soldier on the left blocks like a mushroom", 0, {}, {{5, 9}}, {6, 10}, 1, 0},
    {"a soldier on the right blocks like a mushroom", 1, {}, {{5, 11}}, {6, 10}, 0, 0},
    {"a soldier below blocks the step down", 0, {{5, 9}}, {{6, 10}}, {6, 9}, 0, 0},
    {"down-left when left and below are taken", 0, {{5, 9}, {6, 10}}, {}, {6, 9}, 0, 0},
    {"down-right when right and below are taken", 1, {{5, 11}, {6, 10}}, {}, {6, 11}, 1, 0},
    {"a soldier down-left makes it wait", 0, {{5, 9}, {6, 10}}, {{6, 9}}, {5, 10}, 1, 1},
    {"heading left it never steps down-right", 0, {{5, 9}, {6, 10}, {6, 9}}, {}, {5, 10}, 1, 1},
    {"heading right it never steps down-left", 1, {{5, 11}, {6, 10}, {6, 11}}, {}, {5, 10}, 0, 1},
    {"a free left comes before a free down", 0, {}, {}, {5, 9}, 0, 0},
};

class GridStep : public PlayTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(GridStep, TheNextCell) {
    const StepCase& c = GetParam();
    const TGridCell& here = B().Cell(5, 10);
    // Position and target are both the centre of the cell, so the walker stands still there. The
    // last two arguments are column and then row, the reverse of Cell(row, column).
    auto* n = new TNemec(&E(), here.CenterX, here.CenterY, here.CenterX, here.CenterY, 10, 5);
    n->Heading = c.heading;
    // Marked after the walker is built and just before the choice, so the cells are read in
    // exactly this state.
    for (auto [r, col] : c.mushrooms) B().Cell(r, col).GribCount = 1;
    for (auto [r, col] : c.soldiers) B().Cell(r, col).Occupied = 1;
    n->ChooseNextCell();
    EXPECT_EQ(std::make_pair(n->Row, n->Col), c.next);
    EXPECT_EQ(n->Heading, c.headingAfter);
    EXPECT_EQ(n->WaitCount, c.waits);
    // Holds for a waiting walker too: it keeps its own cell taken.
    EXPECT_EQ(B().Cell(c.next.first, c.next.second).Occupied, 1);
    if (c.next != std::make_pair(5, 10)) {
        EXPECT_EQ(B().Cell(5, 10).Occupied, 0) << "the cell it leaves is freed";
    }
    // The soldiers' cells must still read 1: the walker neither frees a blocked cell nor adds
    // itself to it.
    for (auto [r, col] : c.soldiers) EXPECT_EQ(B().Cell(r, col).Occupied, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridStep, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// --- the end of the stage ---

struct StageEndCase {
    const char* what;
    int lives;
    int breakthroughs;  // against the level's allowance of 8
    int enemies;
    // In the table, phases 0 and 1 let the count run and phase 2 holds it back.
    std::uint8_t phase;
    bool counts;
};

void PrintTo(const StageEndCase& c, std::ostream* os) {
    *os << c.what;
}

// Each failing row breaks the condition in one place. Breakthroughs must stay below the allowance
// of 8, so 7 still counts while 8 and 9 do not.
const StageEndCase kStageEndCases[] = {
    {"field clear", 3, 0, 0, 0, true},
    {"one breakthrough short of the allowance", 1, 7, 0, 0, true},
    {"cleared field after an overrun", 3, 0, 0, 1, true},
    {"no life left", 0, 0, 0, 0, false},
    {"the allowance reached", 3, 8, 0, 1, false},
    {"past the allowance", 3, 9, 0, 1, false},
    {"an enemy still on the field", 3, 0, 1, 0, false},
    {"infantry still to come", 3, 0, 0, 2, false},
};

class StageEnd : public PlayTest, public ::testing::WithParamInterface<StageEndCase> {};

TEST_P(StageEnd, TheCountRunsOnlyWhileItsConditionHolds) {
    const StageEndCase& c = GetParam();
    int completes = 0;
    // Replaces the state's entry action with a counter held in this function, so the handler is
    // valid only while the test body runs.
    form->StateHandlers[gsStageComplete].Enter = [&] { ++completes; };
    // One hit gives the end of the stage something to repair, which makes its first tick visible
    // in the damage and in the score.
    auto* damaged = new TGrib(&E(), 1, 100, 100, 3, 3);
    damaged->Damage();
    B().Lives = c.lives;
    Level().AllowedBreakthroughs = 8;
    B().Breakthroughs = c.breakthroughs;
    B().EnemiesAlive = c.enemies;
    GP().InfantryPhase = c.phase;
    // Far beyond the 231 ticks of this test, so the infantry timer cannot run out and change the
    // phase under the check.
    GP().InfantryTimer = 100000;
    form->G.PendingScore = 0;
    GP().GameTick();
    EXPECT_EQ(damaged->DamageStage == 1, c.counts) << "the first repair comes on the first tick";
    // A repair is worth 5 points, and one tick makes one repair.
    EXPECT_EQ(form->G.PendingScore, c.counts ? 5 : 0);
    // With nothing left to repair the stage is won, and 200 ticks on it is complete.
    for (int i = 0; i < 30; ++i) GP().GameTick();
    EXPECT_EQ(GP().StageWon, c.counts);
    // Cases that must not count run just as long, so a stage that completed late would be caught
    // too.
    for (int i = 0; i < 200; ++i) GP().GameTick();
    EXPECT_EQ(completes > 0, c.counts);
}

INSTANTIATE_TEST_SUITE_P(Cases, StageEnd, ::testing::ValuesIn(kStageEndCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// --- obstacles that stop the hero's shots ---

enum class Obstacle { Fir, LampPost, Tree1, Tree2, Tree3, Tree4, Stump5, Stump6 };

// One row for each obstacle: where its stop point lies and how far it reaches.
struct StopCase {
    const char* what;
    Obstacle obstacle;
    // For the fir at (400, 200) the stop point is (443, 317).
    float stopDX, stopDY;  // the stop point relative to the obstacle's position
    float radius;
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.what;
}

const StopCase kStopCases[] = {
    {"fir", Obstacle::Fir, 43, 117, 8},       {"lamp post", Obstacle::LampPost, 30, 101, 8},
    {"tree 1", Obstacle::Tree1, 0, 15, 15},   {"tree 2", Obstacle::Tree2, 0, 10, 15},
    {"tree 3", Obstacle::Tree3, 0, 15, 15},   {"tree 4", Obstacle::Tree4, 0, 10, 15},
    {"stump 5", Obstacle::Stump5, 0, -5, 20}, {"stump 6", Obstacle::Stump6, 0, -5, 20},
};

class ShotStop : public PlayTest, public ::testing::WithParamInterface<StopCase> {
  protected:
    static constexpr float kOX = 400, kOY = 200;
    // Built on the engine at a fixed place, so the stop point can be worked out from the table
    // alone. The number passed picks the variant: 0 and 1 for fir and lamp post, 1 to 6 for trees
    // and stumps.
    TSprite* MakeObstacle() {
        switch (GetParam().obstacle) {
            case Obstacle::Fir:
                return new TM_Object(&E(), 0, kOX, kOY);
            case Obstacle::LampPost:
                return new TM_Object(&E(), 1, kOX, kOY);
            case Obstacle::Tree1:
                return new TTree(&E(), 1, kOX, kOY);
            case Obstacle::Tree2:
                return new TTree(&E(), 2, kOX, kOY);
            case Obstacle::Tree3:
                return new TTree(&E(), 3, kOX, kOY);
            case Obstacle::Tree4:
                return new TTree(&E(), 4, kOX, kOY);
            case Obstacle::Stump5:
                return new TTree(&E(), 5, kOX, kOY);
            case Obstacle::Stump6:
                return new TTree(&E(), 6, kOX, kOY);
        }
        // Reached only by a value outside the enum, as each enumerator returns above.
        return nullptr;
    }
    float StopX() const { return kOX + GetParam().stopDX; }
    float StopY() const { return kOY + GetParam().stopDY; }
};

TEST_P(ShotStop, StopsAShotWithinReachOfItsStopPoint) {
    const StopCase& c = GetParam();
    TSprite* obstacle = MakeObstacle();
    // A bullet reaches 4 further, a rocket 5; each is tested just inside and on the edge, below,
    // to the side and above the stop point.
    struct Shot {
        bool rocket;
        float dx, dy;
        bool stopped;
    };
    // The fir's radius of 8 gives 12 for a bullet and 13 for a rocket. A bullet 11.9 away is
    // stopped, one at exactly 12 passes.
    const float b = c.radius + 4, r = c.radius + 5;
    const Shot shots[] = {
        {false, 0, b - 0.1f, true}, {false, 0, b, false},          {false, b - 0.1f, 0, true},
        {false, -b, 0, false},      {false, 0, -(b - 0.1f), true}, {true, 0, r - 0.1f, true},
        {true, r, 0, false},        {true, -(r - 0.1f), 0, true},
    };
    for (const Shot& s : shots) {
        TSprite* shot = s.rocket ? static_cast<TSprite*>(new TVostrikRoket(&E(), 0, 0))
                                 : static_cast<TSprite*>(new TVostrikBullet(&E(), 0, 0));
        // The constructor's position does not matter: the shot is put at its offset from the stop
        // point before the obstacle looks.
        shot->SetPos(StopX() + s.dx, StopY() + s.dy);
        const std::size_t dust = Live("dust").size();
        // The obstacle is moved directly instead of through the engine, so the shot does not
        // travel before it is tested.
        obstacle->DoMove(1);
        EXPECT_EQ(shot->IsDead, s.stopped)
            << (s.rocket ? "rocket" : "bullet") << " at " << s.dx << ", " << s.dy;
        EXPECT_EQ(Live("dust").size() - dust, s.stopped ? 1u : 0u);
        // A shot that passed is removed so that it cannot be the one found in place of the next.
        if (!shot->IsDead) shot->Dead();
    }
}

TEST_P(ShotStop, OneShotPerTickTheFirstInTheList) {
    TSprite* obstacle = MakeObstacle();
    auto* first = new TVostrikBullet(&E(), 0, 0);
    auto* second = new TVostrikBullet(&E(), 0, 0);
    auto* third = new TVostrikBullet(&E(), 0, 0);
    // With the three bullets on the same point, distance cannot choose between them and only their
    // order in the list does.
    for (TSprite* s : {static_cast<TSprite*>(first), static_cast<TSprite*>(second),
                       static_cast<TSprite*>(third)})
        s->SetPos(StopX(), StopY());
    // Among equal depths the newest stands first in the list.
    ASSERT_LT(std::find(E().Sprites.begin(), E().Sprites.end(), third),
              std::find(E().Sprites.begin(), E().Sprites.end(), first));
    third->Dead();  // a dead shot is passed over
    obstacle->DoMove(1);
    EXPECT_TRUE(second->IsDead);
    EXPECT_FALSE(first->IsDead);
    // The second bullet is dead by now, so the search passes over it as well and comes to the
    // oldest.
    obstacle->DoMove(1);
    EXPECT_TRUE(first->IsDead);
}

TEST_P(ShotStop, StopsNothingElseAndNothingOutsidePlay) {
    TSprite* obstacle = MakeObstacle();
    auto* bullet = new TVostrikBullet(&E(), 0, 0);
    bullet->SetPos(StopX(), StopY());
    auto* other = new TSprite(&E());
    // It stands on the stop point with a collision radius like a shot's, so only its name can let
    // it pass.
    other->SetName("raketa");  // the enemy's rocket passes
    other->CollideRadius = 10;
    other->SetPos(StopX(), StopY());
    form->G.GameState = gsPause;
    obstacle->DoMove(1);
    EXPECT_FALSE(bullet->IsDead);
    form->G.GameState = gsGame;
    // An obstacle takes one shot per tick, so a living bullet could use up the tick and leave the
    // other sprite untested.
    bullet->Dead();
    obstacle->DoMove(1);
    EXPECT_FALSE(other->IsDead);
}

INSTANTIATE_TEST_SUITE_P(Obstacles, ShotStop, ::testing::ValuesIn(kStopCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(PlayTest, TheForegroundFirStopsNothing) {
    auto* fir = new TElka(&E());
    auto* bullet = new TVostrikBullet(&E(), 0, 0);
    bullet->SetPos(fir->X, fir->Y);
    // Moves the fir away from its usual depth so that the reset checked below can be seen.
    fir->SetZ(3);
    fir->DoMove(1);
    EXPECT_FALSE(bullet->IsDead);
    EXPECT_EQ(fir->Z, 1000) << "back in front of everything after its tick";
}

}  // namespace
}  // namespace rz::test
