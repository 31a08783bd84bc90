// Mushrooms: damage stage by stage, the blast, the lives of the special kinds, the depth.

#include "gameplay/Nemec.h"
#include "gameplay/Text.h"
#include "tests/gameplay/GameFixture.h"

namespace rz::test {
namespace {

// Exercises mushrooms by placing them directly on the board and reading back cell counts, pending
// score, sounds and live sprites. SetUp skips the title and pushes the spawn timers far out, so
// what a test counts comes from what it placed. Time passes through E().Move(1), while Damage,
// Blast and Kill are called directly. Queued random values settle whether a last hit releases a
// bonus item.
class GribTest : public GameTest {
  protected:
    void SetUp() override {
        StartGame(2);
        SkipTitle();
        // The value has to outlast the longest run here, 1000 ticks plus 100 paused moves.
        GP().SpawnTimers.fill(100000);
        GP().InfantryPhase = 0;
    }
    int TextPoints() {
        int sum = 0;
        // The cast relies on the sprite's name alone. Texts from earlier kills may still be in the
        // list, so compare two sums instead of reading one as a total.
        for (TSprite* s : E().Sprites)
            if (s->Name == "text") sum += static_cast<TText*>(s)->Points;
        return sum;
    }
};

TEST_F(GribTest, CreationCountsOnItsCellAndRemovalClearsIt) {
    auto* a = new TGrib(&E(), 1, 100, 100, 3, 3);
    auto* b = new TGrib(&E(), 2, 110, 105, 3, 3);
    EXPECT_EQ(B().Cell(3, 3).GribCount, 2);
    EXPECT_FLOAT_EQ(a->Y, 90);
    EXPECT_EQ(a->Z, 16);
    EXPECT_EQ(Plays("grib_effect"), 2);
    EXPECT_EQ(Live("dust").size(), 2u);
    a->Kill(1);
    EXPECT_EQ(B().Cell(3, 3).GribCount, 0) << "even with a second mushroom on the cell";
    b->Kill(1);
    a->Kill(1);
    // Two clouds from creation plus one for the first Kill of a and of b make 4.
    EXPECT_EQ(Live("dust").size(), 4u) << "a second Kill makes no second cloud";
}

TEST_F(GribTest, DamageStageByStage) {
    auto* g = new TGrib(&E(), 4, 200, 200, 6, 6);
    std::vector<int> patterns;
    // Two expected patterns mean kGribPatterns is 4: hits one and two leave the mushroom standing
    // and the third destroys it.
    for (int hit = 1; hit <= kGribPatterns - 2; ++hit) {
        g->Damage();
        for (int t = 0; t < 30; ++t) E().Move(1);
        patterns.push_back(g->PatternIndex);
        EXPECT_FALSE(g->IsDead);
    }
    EXPECT_EQ(patterns, (std::vector<int>{1, 2}));
    EXPECT_EQ(form->G.PendingScore, 0) << "only the last hit scores";
    // The draw has a range of 10 and 0 is the value that releases an item, so 3 keeps this test to
    // the score.
    fp.random.Push(3, 10);  // no bonus item this time
    g->Damage();
    EXPECT_TRUE(g->IsDead);
    EXPECT_EQ(form->G.PendingScore, 2);
    EXPECT_EQ(B().Cell(6, 6).GribCount, 0);
    g->Damage();
    EXPECT_EQ(form->G.PendingScore, 2);
}

TEST_F(GribTest, OneTimeInTenTheLastHitReleasesABonusItem) {
    int items = 0;
    GP().Later.Priz = [&](TSpriteEngine*, float, float, std::int32_t) { ++items; };
    auto* g = new TGrib(&E(), 1, 200, 200, 6, 6);
    // Starts at the final stage, so a single Damage call is the last hit.
    g->DamageStage = kGribPatterns - 1;
    fp.random.Push(0, 10);
    g->Damage();
    EXPECT_EQ(items, 1);
}

TEST_F(GribTest, TheBlastCountsEachVictim) {
    for (bool x5 : {false, true}) {
        B().BonusTable[bsPointsX5].Active = x5;
        form->G.PendingScore = 0;
        auto* bomb = new TGrib(&E(), 6, 400, 300, 12, 9);
        auto* n1 = new TNemec(&E(), 430, 290, 430, 290, 13, 9);
        auto* n2 = new TNemec(&E(), 370, 320, 370, 320, 11, 10);
        auto* dead = new TNemec(&E(), 400, 330, 400, 330, 12, 10);
        // No sweep runs before the blast, so this soldier can still be in the sprite list, in
        // reach but already dead.
        dead->Dead();
        auto* far = new TNemec(&E(), 600, 300, 600, 300, 18, 9);
        std::vector<TGrib*> near;
        // These name cell (5, 5) but stand up to about 78 pixels from the bomb, so they die by
        // position and not by cell.
        for (float dx : {-60.0f, 40.0f, 0.0f})
            near.push_back(new TGrib(&E(), 1, 400 + dx, 350, 5, 5));
        auto* farGrib = new TGrib(&E(), 1, 100, 100, 3, 3);
        const int before = TextPoints();
        bomb->Blast();
        EXPECT_TRUE(bomb->IsDead);
        EXPECT_TRUE(n1->IsDead);
        EXPECT_TRUE(n2->IsDead);
        EXPECT_FALSE(far->IsDead);
        for (TGrib* g : near) EXPECT_TRUE(g->IsDead);
        EXPECT_FALSE(farGrib->IsDead);
        EXPECT_EQ(form->G.PendingScore, x5 ? 1275 : 255);
        EXPECT_EQ(TextPoints() - before, x5 ? 1275 : 255);
        // The second pass, with the bonus on, needs an empty sprite list; leftovers would change
        // its total.
        GP().ClearAllSprites();
        E().Dead();
    }
}

TEST_F(GribTest, SpecialMushroomsVanishAfterTheirLives) {
    auto* bomb = new TGrib(&E(), 6, 200, 200, 6, 6);
    auto* prize = new TGrib(&E(), 7, 300, 200, 9, 6);
    int ticks = 0;
    int bombEnd = 0, prizeEnd = 0;
    while ((!bomb->IsDead || !prize->IsDead) && ticks < 1000) {
        ++ticks;
        E().Move(1);
        if (bomb->IsDead && !bombEnd) bombEnd = ticks;
        if (prize->IsDead && !prizeEnd) prizeEnd = ticks;
        // These 100 moves are left out of ticks. If a pause used up life, both ends would come 100
        // ticks earlier.
        if (ticks == 50) {
            form->G.GameState = gsPause;
            for (int i = 0; i < 100; ++i) E().Move(1);
            form->G.GameState = gsGame;
        }
    }
    EXPECT_EQ(bombEnd, 701);
    EXPECT_EQ(prizeEnd, 601);
    EXPECT_EQ(form->G.PendingScore, 0);
}

TEST_F(GribTest, TheLowerOfTwoOverlappingMushroomsIsDrawnInFront) {
    auto* upper = new TGrib(&E(), 1, 200, 200, 6, 6);
    auto* lower = new TGrib(&E(), 1, 210, 215, 6, 7);
    // Both start at the same depth; the move is what sets it from the vertical position.
    E().Move(1);
    EXPECT_GT(lower->Z, upper->Z);
}

}  // namespace
}  // namespace rz::test
