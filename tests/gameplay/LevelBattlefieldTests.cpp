// Building the battlefield, the grid look-ups, the clearings and the hero's death.

#include "gameplay/Dust.h"
#include "gameplay/GameAccess.h"
#include "gameplay/Nemec.h"
#include "gameplay/Text.h"
#include "tests/gameplay/GameFixture.h"

namespace rz::test {
namespace {

// The grid has 17 rows and 23 columns of 35-pixel cells counted from 1, so the last cell ends at
// 23 * 35 = 805 and 17 * 35 = 595.
TEST_F(GameTest, StartLevelBuildsTheGridCells) {
    StartGame(1);
    EXPECT_EQ(B().CellSize, 35);
    const TGridCell& first = B().Cell(1, 1);
    EXPECT_EQ(first.X1, 0);
    EXPECT_EQ(first.Y1, 0);
    EXPECT_EQ(first.X2, 35);
    EXPECT_EQ(first.Y2, 35);
    // A centre lies a whole 18 pixels past the cell's near edges, not 17.5; for the last cell that
    // gives 770 + 18 = 788 and 560 + 18 = 578.
    EXPECT_FLOAT_EQ(first.CenterX, 18);
    EXPECT_FLOAT_EQ(first.CenterY, 18);
    const TGridCell& last = B().Cell(17, 23);
    EXPECT_EQ(last.X2, 805);
    EXPECT_EQ(last.Y2, 595);
    EXPECT_FLOAT_EQ(last.CenterX, 788);
    EXPECT_FLOAT_EQ(last.CenterY, 578);
    EXPECT_EQ(B().OutsideGridAccesses, 0);
    EXPECT_FLOAT_EQ(B().TrenchLineY, 491);
    EXPECT_EQ(B().HeroTarget.X, 400);
    EXPECT_EQ(B().HeroTarget.Y, 580);
    // Fatal on failure, because the next check reads through the pointer. The height expected
    // there works out as 600 - 39 = 561.
    ASSERT_NE(B().HeroBody, nullptr);
    // The lower edge of each hero sprite rests on the bottom of the screen.
    EXPECT_FLOAT_EQ(B().HeroBody->Y, 600 - 50 * 0.78f);
    EXPECT_FLOAT_EQ(B().HeroShooter->X, 400);
}

// Blocked cells and sprites are listed separately because their numbers can differ: level 6 has
// five scenery sprites but only four blocked cells.
struct SceneryCase {
    int level;
    std::vector<std::pair<int, int>> blocked;  // (row, column)
    std::vector<std::string> sprites;          // names made, in any order
};

class SceneryCells : public GameTest, public ::testing::WithParamInterface<SceneryCase> {};

TEST_P(SceneryCells, BlockOnlyTheirCells) {
    const SceneryCase c = GetParam();
    StartGame(c.level);
    // The loop over the listed cells cannot notice a blocked cell elsewhere. The total over all 17
    // * 23 = 391 cells can, since it must equal the number of cells listed.
    int blockedCount = 0;
    for (int r = 1; r <= 17; ++r)
        for (int col = 1; col <= 23; ++col) blockedCount += B().Cell(r, col).GribCount;
    EXPECT_EQ(blockedCount, static_cast<int>(c.blocked.size()));
    for (auto [r, col] : c.blocked) EXPECT_EQ(B().Cell(r, col).GribCount, 1) << r << "," << col;
    std::vector<std::string> names;
    for (TSprite* s : E().Sprites)
        if (s->Name == "tree" || s->Name == "elka" || s->Name == "mobject")
            names.push_back(s->Name);
    std::vector<std::string> expected = c.sprites;
    // Sorting both sides removes the order of creation but keeps duplicates, so three trees must
    // still be matched by three.
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, SceneryCells,
                         ::testing::Values(SceneryCase{1,
                                                       {{4, 9}, {8, 5}, {9, 14}, {6, 20}},
                                                       {"tree", "tree", "tree", "tree"}},
                                           SceneryCase{6,
                                                       {{5, 6}, {12, 12}, {10, 17}, {4, 19}},
                                                       {"elka", "mobject", "tree", "tree", "tree"}},
                                           SceneryCase{11, {{9, 8}}, {"mobject"}}));

TEST_F(GameTest, GridColumnAndRowLookUps) {
    StartGame(1);
    // The values fit a cell that takes X1 + 1 < x <= X2, with 1 as the answer when no cell
    // matches. Column 1 ends at 35 and column 2 takes only values above 36, so 35.9 and 36 fall
    // between them and give 1, while 36.1 gives 2. Past the right edge, 806 gives 1 as well.
    const std::pair<float, int> columns[] = {{36, 1},    {37, 2},   {805, 23}, {806, 1},
                                             {1, 1},     {1.5f, 1}, {-50, 1},  {400, 12},
                                             {35.9f, 1}, {36.1f, 2}};
    for (auto [x, col] : columns) EXPECT_EQ(GridColumnAt(*form, x), col) << x;
    // Row 14 ends at 490 and row 15 takes only values above 491, so 491, the height of the trench
    // line, gives row 1 and not 14 or 15.
    const std::pair<float, int> rows[] = {{595, 17}, {596, 1}, {36, 1}, {37, 2},
                                          {492, 15}, {491, 1}, {0, 1}};
    for (auto [y, row] : rows) EXPECT_EQ(GridRowAt(*form, y), row) << y;
}

TEST_F(GameTest, ClearBattlefieldKeepsMushroomsSceneryAndRedoubt) {
    StartGame(1);
    auto* grib = new TGrib(&E(), 2, 100, 100, 3, 3);
    // One hit gives the mushroom a state that must survive the clearing; its damage stage is
    // checked afterwards.
    grib->Damage();
    new TNemec(&E(), 100, -5, 100, 7, 3, 0);
    new TText(&E(), 10, 10, 5);
    GP().ClearBattlefield();
    // Takes the sprites marked dead out of the engine's list, so the loop below can judge by name
    // alone without looking at IsDead.
    E().Dead();
    EXPECT_EQ(GP().InfantryPhase, 1);
    for (TSprite* s : E().Sprites)
        EXPECT_TRUE(s->Name == "grib" || s->Name == "tree" || s->Name == "redut") << s->Name;
    EXPECT_EQ(Live("grib").size(), 1u);
    EXPECT_EQ(grib->DamageStage, 2);
    EXPECT_EQ(Live("redut").size(), 1u);
    // The hero's sprites are not among the names that stay, so a pointer left set here would refer
    // to a removed sprite.
    EXPECT_EQ(B().HeroBody, nullptr);
    EXPECT_EQ(B().EnemiesAlive, 0);
    // A Dead on the redoubt during play does nothing.
    Live("redut")[0]->Dead();
    EXPECT_EQ(Live("redut").size(), 1u);
}

TEST_F(GameTest, ClearAllSpritesLeavesOnlyTheCursor) {
    StartGame(6);
    TSprite* cursor = new TSprite(&E());
    // A plain sprite has only this name to mark it as the cursor, so it survives by its name and
    // not by its class.
    cursor->Name = "cursor";
    new TGrib(&E(), 1, 100, 100, 3, 3);
    new TNemec(&E(), 100, -5, 100, 7, 3, 0);
    GP().ClearAllSprites();
    E().Dead();
    ASSERT_EQ(E().GetCount(), 1);
    EXPECT_EQ(E().GetItem(0), cursor);
}

TEST_F(GameTest, HideDustAndToggleScenery) {
    // Level 6 is used because it has all three kinds of scenery: tree, elka and mobject.
    StartGame(6);
    auto* dust = new TDust(&E(), 1, 10, 10, 5);
    GP().HideDust();
    EXPECT_FALSE(dust->Visible);
    ToggleScenery(*form);
    for (TSprite* s : Live("tree")) EXPECT_FALSE(s->Visible);
    EXPECT_FALSE(Live("elka")[0]->Visible);
    ToggleScenery(*form);
    for (TSprite* s : Live("tree")) EXPECT_TRUE(s->Visible);
    EXPECT_TRUE(Live("mobject")[0]->Visible);
}

TEST_F(GameTest, HeroKilledWithLivesLeftRestartsTheLevel) {
    StartGame(1);
    B().Lives = 2;
    SkipTitle();
    // Makes a row of 20 and a row of 5, with the second argument running from 1 to 5. Together
    // with the one added below there are 26 mushrooms; a lost life destroys ten, so 16 stay.
    for (int i = 0; i < 25; ++i)
        new TGrib(&E(), 1 + i % 5, 20.0f + 30 * (i % 20), 100.0f + 40 * (i / 20), 1 + i % 20,
                  3 + i / 20);
    new TNemec(&E(), 100, -5, 100, 7, 3, 0);
    // Set to a non-zero value so that the zero checked below shows a reset by the restart.
    B().Breakthroughs = 3;
    auto* first = new TGrib(&E(), 1, 700, 400, 20, 12);
    // The low Z moves this mushroom to index 0, the one place that the search for mushrooms to
    // destroy passes over.
    first->SetZ(-1);
    ASSERT_EQ(E().GetItem(0), first);
    const int gribPlaysBefore = Plays("grib_effect");
    GP().HeroKilled();
    EXPECT_EQ(B().Lives, 1);
    EXPECT_EQ(form->G.GameState, gsGame);
    EXPECT_FALSE(GP().PlaceMushrooms);
    EXPECT_EQ(GP().LevelTitleFrames, 300);
    EXPECT_FALSE(B().LevelRunning);
    EXPECT_EQ(B().Breakthroughs, 0);
    EXPECT_EQ(B().EnemiesAlive, 0);
    EXPECT_EQ(Live("grib").size(), 16u);
    EXPECT_EQ(Plays("grib_effect") - gribPlaysBefore, 10);
    EXPECT_FALSE(first->IsDead) << "the first sprite of the list is never looked at";
    // A hero is made of two sprites, body and shooter, so two live ones mean one complete hero and
    // no remains of the old one.
    EXPECT_EQ(Live("vostrik").size(), 2u);
}

TEST_F(GameTest, HeroKilledDestroysAllOfAFewMushrooms) {
    StartGame(2);
    B().Lives = 3;
    new TSprite(&E());  // something at index 0 below the mushrooms
    // Seven are fewer than the ten a lost life can destroy, so the destruction has to stop when no
    // mushroom is left.
    for (int i = 0; i < 7; ++i) new TGrib(&E(), 1, 30.0f + 35 * i, 100, 1 + i, 3);
    GP().HeroKilled();
    EXPECT_EQ(Live("grib").size(), 0u);
    EXPECT_EQ(B().Lives, 2);
}

TEST_F(GameTest, HeroKilledOnTheLastLifeEntersGameOver) {
    int gameOvers = 0;
    // Replacing the state's Enter handler lets the test count entries into game over instead of
    // running the usual one.
    form->StateHandlers[gsGameOver].Enter = [&] { ++gameOvers; };
    StartGame(1);
    B().Lives = 1;
    new TGrib(&E(), 1, 100, 100, 3, 3);
    GP().HeroKilled();
    EXPECT_EQ(gameOvers, 1);
    // The last life is not counted down to 0, and the field stays as it was: the mushroom and both
    // hero sprites live on.
    EXPECT_EQ(B().Lives, 1);
    EXPECT_EQ(Live("grib").size(), 1u);
    EXPECT_EQ(Live("vostrik").size(), 2u);
}

TEST_F(GameTest, NewGameSetsUpTheFirstLevel) {
    form->SetScore(500);
    form->G.PendingScore = 20;
    form->G.CurrentLevel = 7;
    form->GameOverShown = true;
    NewGame(*form, 2);
    EXPECT_EQ(B().Lives, 3);
    EXPECT_TRUE(B().BonusResetPending);
    EXPECT_EQ(form->GetScore(), 0);
    EXPECT_EQ(form->G.PendingScore, 0);
    EXPECT_EQ(form->G.CurrentLevel, 1);
    EXPECT_EQ(form->G.Difficulty, 2);
    EXPECT_FALSE(form->GameOverShown);
    // NewGame only requests the bonus reset; StartLevel carries it out and clears the request.
    // Activating a bonus between the two calls shows that the reset happens in StartLevel.
    B().BonusTable[bsMagnet].Active = true;
    GP().StartLevel();
    EXPECT_FALSE(B().BonusResetPending);
    EXPECT_FALSE(B().BonusTable[bsMagnet].Active);
    EXPECT_FLOAT_EQ(B().BonusTable[3].Y, 300);
    EXPECT_FLOAT_EQ(B().HelmetPositions[15].Y, 475);
    EXPECT_FLOAT_EQ(B().HelmetPositions[1].X, 770);
}

}  // namespace
}  // namespace rz::test
