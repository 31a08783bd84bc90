// The infantry soldier and the grid walk.

#include "gameplay/GameAccess.h"
#include "gameplay/Nemec.h"
#include "gameplay/Nemec_5.h"
#include "gameplay/Ten.h"
#include "gameplay/VostrikBullet.h"
#include "tests/gameplay/GameFixture.h"

namespace rz::test {
namespace {

// Tests how a soldier walks the grid, breaks mushrooms that box it in, breaks through and dies.
// Tests of single decisions call ChooseNextCell through Next without running time, while the
// others run the engine with Move. The grid is the shared state: GribCount closes a cell, and
// Occupied marks the one a soldier holds and must be freed when it leaves or dies. Heading 0 is
// left and 1 is right. Queued random values choose between the row and the column search.
class InfantryTest : public GameTest {
  protected:
    // Level 2: no level-start mushrooms; the scenery's cells are freed for a clean grid.
    void SetUp() override {
        StartGame(2);
        SkipTitle();
        for (auto& row : B().Grid)
            for (TGridCell& cell : row) cell.GribCount = 0;
    }
    // A soldier standing in the grid at (row, col).
    TNemec* SoldierAt(int row, int col, std::uint8_t heading = 0) {
        const TGridCell& cell = B().Cell(row, col);
        // The constructor takes the column before the row, the reverse of Cell and of this helper.
        auto* n =
            new TNemec(&E(), cell.CenterX, cell.CenterY, cell.CenterX, cell.CenterY, col, row);
        n->Heading = heading;
        // Building a soldier does not mark its cell, so the helper does it as a finished step
        // would.
        B().Cell(row, col).Occupied = 1;
        return n;
    }
    // Raises only the count. The cell is closed to walkers, but there is no mushroom sprite that
    // could be broken.
    void Block(int row, int col) { B().Cell(row, col).GribCount = 1; }
    std::pair<int, int> Next(TNemec* n) {
        n->ChooseNextCell();
        return {n->Row, n->Col};
    }
};

TEST_F(InfantryTest, WalksTheRowStepsDownAndTurnsAtAMushroom) {
    // A soldier of lane 22 enters row 1 in column 23 heading left.
    TNemec* n = SoldierAt(1, 23);
    // Column 20 stops the walk at (1, 21), so the soldier steps down and turns right. At column 23
    // the edge does the same and turns it left again in row 3.
    Block(1, 20);
    const std::vector<std::pair<int, int>> path = {{1, 22}, {1, 21}, {2, 21}, {2, 22},
                                                   {2, 23}, {3, 23}, {3, 22}};
    for (auto cell : path) EXPECT_EQ(Next(n), cell);
    EXPECT_EQ(n->Heading, 0);
    // The cell it holds is marked, the ones it left are free again.
    EXPECT_EQ(B().Cell(3, 22).Occupied, 1);
    EXPECT_EQ(B().Cell(1, 22).Occupied, 0);
    EXPECT_EQ(B().Cell(3, 23).Occupied, 0);
}

// One start in row 5 at an edge column, with the cell, heading and wait count expected after a
// single choice.
struct EdgeCase {
    int col;
    std::uint8_t heading;
    bool belowFree;
    std::pair<int, int> next;
    std::uint8_t headingAfter;
    int waits;
};

class InfantryEdge : public InfantryTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(InfantryEdge, CannotStepPastTheEdge) {
    const EdgeCase c = GetParam();
    TNemec* n = SoldierAt(5, c.col, c.heading);
    if (!c.belowFree) {
        Block(6, c.col);
        // The diagonal cell is closed as well, or the soldier could still leave the row. For
        // column 1 that closes (6, 1) and (6, 2).
        Block(6, c.col == 1 ? 2 : 22);
    }
    EXPECT_EQ(Next(n), c.next);
    EXPECT_EQ(n->Heading, c.headingAfter);
    EXPECT_EQ(n->WaitCount, c.waits);
    // The count stays at zero only if the bounds are tested before a cell beyond the edge is
    // looked up.
    EXPECT_EQ(B().OutsideGridAccesses, 0);
}

// With the way down free, the soldier drops a row and turns. Otherwise it stays, turns and records
// one wait.
INSTANTIATE_TEST_SUITE_P(Edges, InfantryEdge,
                         ::testing::Values(EdgeCase{1, 0, true, {6, 1}, 1, 0},
                                           EdgeCase{1, 0, false, {5, 1}, 1, 1},
                                           EdgeCase{23, 1, true, {6, 23}, 0, 0},
                                           EdgeCase{23, 1, false, {5, 23}, 0, 1}));

TEST_F(InfantryTest, StepsIntoTheEdgeColumnsFromTheColumnsNextToThem) {
    struct Case {
        const char* what;
        int col;
        std::uint8_t heading;
        std::vector<std::pair<int, int>> blocked;
        std::pair<int, int> next;
    };
    // A sideways step needs nothing closed. For the diagonal ones the cell beside and the one
    // below are closed, leaving the lower edge cell. The heading is kept either way.
    const Case cases[] = {
        {"sideways left", 2, 0, {}, {5, 1}},
        {"sideways right", 22, 1, {}, {5, 23}},
        {"down and left", 2, 0, {{5, 1}, {6, 2}}, {6, 1}},
        {"down and right", 22, 1, {{5, 23}, {6, 22}}, {6, 23}},
    };
    for (const Case& c : cases) {
        // Marks from the previous case would close cells for this one.
        for (auto& row : B().Grid)
            for (TGridCell& cell : row) cell.GribCount = cell.Occupied = 0;
        TNemec* n = SoldierAt(5, c.col, c.heading);
        for (auto [r, col] : c.blocked) Block(r, col);
        EXPECT_EQ(Next(n), c.next) << c.what;
        EXPECT_EQ(n->Heading, c.heading) << c.what;
        EXPECT_EQ(n->WaitCount, 0) << c.what;
        n->Dead();
        // The dead soldier is swept out here, before the next case sets up its own.
        E().Dead();
    }
}

TEST_F(InfantryTest, AnEdgeSoldierBoxedInWaitsAndTurns) {
    TNemec* n = SoldierAt(5, 1, 0);
    Block(6, 1);
    Block(6, 2);
    // Even the cell on the inner side is closed here, yet the result is the same as when it was
    // open: one wait and a turn.
    Block(5, 2);
    EXPECT_EQ(Next(n), std::make_pair(5, 1));
    EXPECT_EQ(n->Heading, 1);
    EXPECT_EQ(n->WaitCount, 1);
    EXPECT_EQ(B().Cell(5, 1).Occupied, 1);
}

TEST_F(InfantryTest, ABoxedInSoldierBreaksAMushroomAtEveryFourthWait) {
    TNemec* n = SoldierAt(5, 10, 0);
    // Real mushrooms left, right and below, at their cells' centres.
    std::vector<TGrib*> gribs;
    // These are real sprites, since a break needs something to kill. They are listed in order, so
    // index 3 is the one directly below at (6, 10).
    for (auto [r, c] : {std::pair{5, 9}, {5, 11}, {6, 9}, {6, 10}, {6, 11}}) {
        const TGridCell& cell = B().Cell(r, c);
        gribs.push_back(new TGrib(&E(), 1, cell.CenterX, cell.CenterY, c, r));
    }
    for (int wait = 1; wait <= 3; ++wait) {
        Next(n);
        EXPECT_EQ(n->WaitCount, wait);
    }
    EXPECT_EQ(Live("grib").size(), 5u);
    // The draw, of range 2, picks the direction of the search: 1 looks along the column and 0
    // along the row.
    fp.random.Push(1, 2);  // the column search: the mushroom below
    // The fourth choice breaks the mushroom and resets the count, but the soldier stays where it
    // is for this turn.
    EXPECT_EQ(Next(n), std::make_pair(5, 10));
    EXPECT_EQ(n->WaitCount, 0);
    EXPECT_TRUE(gribs[3]->IsDead);
    EXPECT_EQ(Live("grib").size(), 4u);
    EXPECT_EQ(B().Cell(6, 10).GribCount, 0);
    // The next choice steps down into the freed cell.
    EXPECT_EQ(Next(n), std::make_pair(6, 10));
}

TEST_F(InfantryTest, AFruitlessBreakStillRestartsTheCount) {
    TNemec* n = SoldierAt(5, 10, 0);
    // Only the counts are set, so the search on the fourth choice finds no sprite to break.
    for (auto [r, c] : {std::pair{5, 9}, {5, 11}, {6, 9}, {6, 10}, {6, 11}}) Block(r, c);
    for (int i = 0; i < 3; ++i) Next(n);
    fp.random.Push(0, 2);
    Next(n);
    EXPECT_EQ(n->WaitCount, 0);
    Next(n);
    EXPECT_EQ(n->WaitCount, 1);
}

TEST_F(InfantryTest, TheMushroomBrokenIsTheFirstInTheListThatQualifies) {
    // A soldier boxed in at (5, 10), mushrooms at the centres of the cells left and right of
    // it: both are in reach of the row search. Which one goes is decided by the list alone.
    struct Case {
        const char* what;
        bool leftMadeLast;  // the newest of equal depth stands first
        int leftZ, rightZ;
        bool firstDead;  // the one standing first is already flagged dead
        bool leftGoes;
    };
    const Case cases[] = {
        {"the left one made last", true, 16, 16, false, true},
        {"the right one made last", false, 16, 16, false, false},
        {"the right one lower in depth", true, 16, 15, false, false},
        {"the left one made last but dead", true, 16, 16, true, false},
    };
    for (const Case& c : cases) {
        TNemec* n = SoldierAt(5, 10, 0);
        // With the cells above and below closed by count alone, the two sprites beside the soldier
        // are the only ones the row search can take.
        for (auto [r, col] : {std::pair{4, 10}, {6, 10}}) Block(r, col);
        const TGridCell& l = B().Cell(5, 9);
        const TGridCell& r = B().Cell(5, 11);
        TGrib *left = nullptr, *right = nullptr;
        // At equal depth the order of creation decides which one stands first in the list, so the
        // two are made in either order.
        if (c.leftMadeLast) {
            right = new TGrib(&E(), 1, r.CenterX, r.CenterY, 11, 5);
            left = new TGrib(&E(), 1, l.CenterX, l.CenterY, 9, 5);
        } else {
            left = new TGrib(&E(), 1, l.CenterX, l.CenterY, 9, 5);
            right = new TGrib(&E(), 1, r.CenterX, r.CenterY, 11, 5);
        }
        left->SetZ(c.leftZ);
        // A smaller depth comes earlier in the list: at 15 the right one goes ahead of the left at
        // 16, though the left was made last.
        right->SetZ(c.rightZ);
        // The dead one stays in the list, as no sweep has run, and the search has to pass over it.
        if (c.firstDead) (E().IndexOf(left) < E().IndexOf(right) ? left : right)->Kill(1);
        // Noted before the break so that a mushroom killed in the setup is not taken for one the
        // soldier broke.
        const bool leftWasDead = left->IsDead;
        fp.random.Push(0, 2);  // the row search
        // Called directly, without the three waits that would normally come first.
        n->BreakGrib();
        EXPECT_EQ(left->IsDead && !leftWasDead, c.leftGoes) << c.what;
        EXPECT_EQ(right->IsDead, !c.leftGoes) << c.what;
        // The list type is spelled out because the pointers are of different classes and a common
        // one cannot be deduced.
        for (TSprite* s : std::initializer_list<TSprite*>{n, left, right}) s->Dead();
        E().Dead();
        for (auto& row : B().Grid)
            for (TGridCell& cell : row) cell.GribCount = cell.Occupied = 0;
    }
}

TEST_F(InfantryTest, RowsBelowTheGridAreNotFree) {
    // Row 18 would be outside the grid, so with the left closed there is no way on and the soldier
    // waits.
    TNemec* n = SoldierAt(17, 10, 0);
    Block(17, 9);
    EXPECT_EQ(Next(n), std::make_pair(17, 10));
    EXPECT_EQ(n->WaitCount, 1);
    EXPECT_EQ(B().OutsideGridAccesses, 0);
}

TEST_F(InfantryTest, EntersRowOneAndWalksWithTheTravellingRules) {
    SetTuning(0, {100000, 100000, 100000, 100000, 100000, 100000}, 8);
    GP().SpawnTimers.fill(100000);
    // It starts above the grid in row 0, at y -5, and heads for y 7.
    auto* n = new TNemec(&E(), 787, -5, 787, 7, 23, 0);
    EXPECT_EQ(B().EnemiesAlive, 1);
    std::vector<std::pair<int, int>> visited;
    int ticks = 0;
    for (; ticks < 200 && visited.size() < 3; ++ticks) {
        E().Dead();
        E().Move(1);
        // Records a cell once, when it changes, and leaves out row 0, which is not yet part of the
        // walk.
        if (n->Row > 0 && (visited.empty() || visited.back() != std::make_pair(n->Row, n->Col)))
            visited.push_back({n->Row, n->Col});
    }
    ASSERT_EQ(visited.size(), 3u);
    EXPECT_EQ(visited[0], std::make_pair(1, 23));
    EXPECT_EQ(visited[1], std::make_pair(1, 22));
    EXPECT_EQ(visited[2], std::make_pair(1, 21));
    // Entering row 1 marks nothing; the first choice frees and marks.
    EXPECT_EQ(B().Cell(1, 23).Occupied, 0);
    EXPECT_EQ(B().Cell(1, 21).Occupied, 1);
    // The last four letters are compared so that the soldier's look does not matter.
    EXPECT_EQ(n->ImageName.substr(n->ImageName.size() - 4), "left");
}

TEST_F(InfantryTest, BreaksThroughExactlyOncePastTheTrenchLine) {
    const TGridCell& cell = B().Cell(14, 10);
    auto* n = new TNemec(&E(), cell.CenterX, cell.CenterY, cell.CenterX, cell.CenterY, 10, 14);
    // Closing both sides in rows 14 and 15 keeps the soldier in column 10, so it walks straight
    // down to the line.
    for (int r = 14; r <= 15; ++r) {
        Block(r, 9);
        Block(r, 11);
    }
    const int alive = B().EnemiesAlive;
    int ticks = 0;
    while (!n->IsDead && ticks < 200) {
        E().Move(1);
        ++ticks;
        if (!n->IsDead) {
            // A soldier still alive past 491 would mean that the breakthrough came late.
            EXPECT_LE(n->Y, 491.0f);
        }
    }
    ASSERT_TRUE(n->IsDead);
    EXPECT_EQ(B().Breakthroughs, 1);
    EXPECT_EQ(B().EnemiesAlive, alive - 1);
    EXPECT_EQ(B().Cell(15, 10).Occupied, 0);
    // The soldier is already dead, so neither the breakthroughs nor the living enemies may change
    // again.
    n->Dead();
    E().Move(1);
    EXPECT_EQ(B().Breakthroughs, 1);
    EXPECT_EQ(B().EnemiesAlive, alive - 1);
}

TEST_F(InfantryTest, ShotAboveTheGridLeavesNoMushroom) {
    // Row 0 has no cell to plant a mushroom on, so the shot earns its 20 points and leaves the
    // grid untouched.
    auto* n = new TNemec(&E(), 500, -5, 500, 7, 15, 0);
    new TVostrikBullet(&E(), 500, 0);
    E().Move(1);
    EXPECT_TRUE(n->IsDead);
    EXPECT_EQ(B().EnemiesAlive, 0);
    EXPECT_EQ(Live("grib").size(), 0u);
    EXPECT_EQ(form->G.PendingScore, 20);
    for (auto& row : B().Grid)
        for (const TGridCell& cell : row) EXPECT_EQ(cell.GribCount + cell.Occupied, 0);
    EXPECT_EQ(B().OutsideGridAccesses, 0);
}

TEST_F(InfantryTest, ShotInTheGridLeavesAFreshMushroomOnItsCell) {
    TNemec* n = SoldierAt(4, 6);
    // The draw is zero-based, so 2 gives look 3. It must be queued before the Move in which the
    // soldier dies.
    fp.random.Push(2, 5);  // look 3
    new TVostrikBullet(&E(), n->X, n->Y + 10);
    E().Move(1);
    ASSERT_TRUE(n->IsDead);
    // It had just chosen its next cell, (4, 5), when the bullet came.
    ASSERT_EQ(Live("grib").size(), 1u);
    auto* grib = static_cast<TGrib*>(Live("grib")[0]);
    EXPECT_EQ(grib->Kind, 3);
    EXPECT_EQ(grib->Col, n->Col);
    EXPECT_EQ(grib->Row, n->Row);
    EXPECT_FLOAT_EQ(grib->BaseX, B().Cell(n->Row, n->Col).CenterX);
    EXPECT_FLOAT_EQ(grib->BaseY, B().Cell(n->Row, n->Col).CenterY);
    EXPECT_EQ(grib->DamageStage, 1);
    EXPECT_EQ(B().Cell(n->Row, n->Col).GribCount, 1);
    // The cell it had chosen and the one it came from must both be released, or they would stay
    // closed to later soldiers.
    EXPECT_EQ(B().Cell(n->Row, n->Col).Occupied, 0);
    EXPECT_EQ(B().Cell(4, 6).Occupied, 0);
}

TEST_F(InfantryTest, DeadTwiceCountsOnce) {
    TNemec* n = SoldierAt(4, 6);
    EXPECT_EQ(B().EnemiesAlive, 1);
    n->Dead();
    n->Dead();
    EXPECT_EQ(B().EnemiesAlive, 0);
    // The shadow is a sprite of its own and has to go with its soldier.
    EXPECT_TRUE(n->Shadow->IsDead);
}

TEST_F(InfantryTest, SlowDownAndPauseAndShadow) {
    TNemec* n = SoldierAt(4, 6);
    B().BonusTable[bsSlowDown].Active = true;
    E().Move(1);
    EXPECT_FLOAT_EQ(n->Speed, 0.5f);
    EXPECT_FLOAT_EQ(n->AnimSpeed, 0.05f);
    // Taken after the slowed move, so the comparison covers the pause alone.
    const float x = n->X, y = n->Y;
    form->G.GameState = gsPause;
    for (int i = 0; i < 20; ++i) E().Move(1);
    EXPECT_FLOAT_EQ(n->X, x);
    EXPECT_FLOAT_EQ(n->Y, y);
    EXPECT_FALSE(n->DoAnimate);
    EXPECT_FLOAT_EQ(n->Shadow->X, x - 3);
    // A smaller depth is drawn further back, which puts the shadow behind its soldier.
    EXPECT_EQ(n->Shadow->Z, n->Z - 1);
}

TEST_F(InfantryTest, ParatrooperIsNeverSlowedAndItsParachuteFades) {
    const TGridCell& cell = B().Cell(3, 8);
    auto* p = new TNemec_5(&E(), cell.CenterX, 80, cell.CenterX, 92, 8, 3);
    B().BonusTable[bsSlowDown].Active = true;
    E().Move(1);
    // The parachute loses one step of alpha a tick, so it is gone after 255.
    EXPECT_EQ(p->ParachuteAlpha, 254);
    // The bonus is on, yet the speed stays at 0.8, unlike the ordinary soldier's.
    EXPECT_FLOAT_EQ(p->Speed, 0.8f);
    EXPECT_FLOAT_EQ(p->AnimSpeed, 0.064f);
    // Being the last picture of the move, the parachute lies over what was drawn before it.
    EXPECT_EQ(fp.canvas.ImagesDrawn().back(), "parawyt");
    // 300 moves are more than the fade needs; the loop ends early if the paratrooper dies.
    for (int i = 0; i < 300 && !p->IsDead; ++i) E().Move(1);
    EXPECT_FALSE(p->ParachuteOpen);
    EXPECT_EQ(p->ParachuteAlpha, 0);
}

}  // namespace
}  // namespace rz::test
