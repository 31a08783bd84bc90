// Drawing depth on the battlefield: the grid walkers against the mushrooms they overlap, and
// the mushrooms against each other and against the trees and stumps.

#include <ostream>
#include <tuple>
#include <vector>

#include "gameplay/Nemec.h"
#include "gameplay/Nemec_5.h"
#include "gameplay/Tree.h"
#include "tests/gameplay/GameFixture.h"

namespace rz::test {
namespace {

class DepthTest : public GameTest {
  protected:
    // Level 2 on "fon_1": its trees stand well away from the spots used here.
    void SetUp() override {
        StartGame(2);
        SkipTitle();
        GP().SpawnTimers.fill(100000);
        for (auto& row : B().Grid)
            for (TGridCell& cell : row) cell.GribCount = 0;
    }
    // A mushroom whose sprite stands at (x, y); its base point is 10 pixels lower. The cell it
    // counts on plays no part here.
    TGrib* MushroomSpriteAt(float x, float y, int z) {
        auto* g = new TGrib(&E(), 1, x, y + 10, 1, 1);
        g->SetZ(z);
        return g;
    }
};

// The walker stands at the centre of cell (8, 10), (333, 263), and every way on is blocked, so
// it stays on that spot however often the pass reaches it. Its Y - 15 is 248.
constexpr int kRow = 8, kCol = 10;
constexpr float kX = 333, kY = 263;

struct WalkerDepthCase {
    const char* what;
    // Sprite positions of the mushrooms relative to the walker, with their depths, in the
    // order of the engine's list.
    std::vector<std::tuple<float, float, int>> mushrooms;
    bool firstIsDead;
    int z;  // the walker's depth after one move pass; 5 is the depth it was made with
};

void PrintTo(const WalkerDepthCase& c, std::ostream* os) {
    *os << c.what;
}

const WalkerDepthCase kWalkerCases[] = {
    {"overlapped from above: in front", {{0, -30, 16}}, false, 17},
    {"overlapped from below: behind", {{0, 20, 16}}, false, 15},
    {"base 1 pixel above the walker's line: in front", {{20, -26, 16}}, false, 17},
    {"base on the walker's line: behind", {{20, -25, 16}}, false, 15},
    {"37.9 to the side: behind", {{37.9f, 0, 16}}, false, 15},
    {"38 to the side: untouched", {{38, 0, 16}}, false, 5},
    {"38 above: untouched", {{0, -38, 16}}, false, 5},
    {"37.9 up the diagonal: in front", {{-26.8f, -26.8f, 16}}, false, 17},
    {"37.9 down the diagonal: behind", {{26.8f, 26.8f, 16}}, false, 15},
    {"38.2 up the diagonal: untouched", {{-27, -27, 16}}, false, 5},
    {"a dead mushroom still counts", {{0, -30, 16}}, true, 17},
    {"the last in the list decides (behind)", {{-20, -30, 30}, {20, 20, 40}}, false, 39},
    {"the last in the list decides (in front)", {{20, 20, 30}, {-20, -30, 40}}, false, 41},
};

class WalkerDepth : public DepthTest,
                    public ::testing::WithParamInterface<std::tuple<WalkerDepthCase, bool>> {};

TEST_P(WalkerDepth, AgainstTheMushroomsItOverlaps) {
    const auto& [c, paratrooper] = GetParam();
    for (auto [r, col] : {std::pair{kRow, kCol - 1},
                          {kRow, kCol + 1},
                          {kRow + 1, kCol - 1},
                          {kRow + 1, kCol},
                          {kRow + 1, kCol + 1}})
        B().Cell(r, col).GribCount = 1;
    TSprite* walker = paratrooper
                          ? static_cast<TSprite*>(new TNemec_5(&E(), kX, kY, kX, kY, kCol, kRow))
                          : static_cast<TSprite*>(new TNemec(&E(), kX, kY, kX, kY, kCol, kRow));
    ASSERT_EQ(walker->Z, 5);
    std::vector<TGrib*> gribs;
    for (auto [dx, dy, z] : c.mushrooms) gribs.push_back(MushroomSpriteAt(kX + dx, kY + dy, z));
    if (c.firstIsDead) gribs[0]->Kill(1);
    std::vector<int> gribZ;
    for (TGrib* g : gribs) gribZ.push_back(g->Z);
    // The move pass alone, so a mushroom killed above is still in the list, as it is for the
    // rest of the pass in which it was killed.
    E().Move(1);
    EXPECT_EQ(walker->Z, c.z);
    EXPECT_FLOAT_EQ(walker->X, kX) << "the walker has not moved";
    EXPECT_FLOAT_EQ(walker->Y, kY);
    for (std::size_t i = 0; i < gribs.size(); ++i)
        EXPECT_EQ(gribs[i]->Z, gribZ[i]) << "a walker does not move a mushroom";
}

INSTANTIATE_TEST_SUITE_P(Cases, WalkerDepth,
                         ::testing::Combine(::testing::ValuesIn(kWalkerCases),
                                            ::testing::Values(false, true)),
                         [](const auto& info) {
                             return "case" + std::to_string(info.index / 2) +
                                    (std::get<1>(info.param) ? "_paratrooper" : "_infantry");
                         });

// The mushroom examined stands with its sprite at (300, 290), its base at (300, 300).
constexpr float kMX = 300, kMY = 290;

enum class Other { Mushroom, DeadMushroom, Tree, Stump };

struct MushroomDepthCase {
    const char* what;
    Other other;
    // For a mushroom the other's sprite position, for a tree or stump its position, relative
    // to the examined mushroom's sprite.
    float dx, dy;
    int z;  // the examined mushroom's depth after one move pass; 16 is where it was made
};

void PrintTo(const MushroomDepthCase& c, std::ostream* os) {
    *os << c.what;
}

// The other mushroom stands at depth 40; trees and stumps at 52.
const MushroomDepthCase kMushroomCases[] = {
    {"mushroom 29.9 above: in front of it", Other::Mushroom, 0, -29.9f, 41},
    {"mushroom 30 above: untouched", Other::Mushroom, 0, -30, 16},
    {"mushroom 29.9 up the diagonal: in front of it", Other::Mushroom, -21.1f, -21.1f, 41},
    {"mushroom on the same base line: untouched", Other::Mushroom, 20, 0, 16},
    {"mushroom lower down: untouched", Other::Mushroom, 10, 10, 16},
    {"a dead mushroom above still counts", Other::DeadMushroom, 0, -20, 41},
    // A stump's foot is 5 above its position; the reach is 20 + 15 + 10 = 45.
    {"stump foot 44.9 above: in front of it", Other::Stump, 0, -39.9f, 53},
    {"stump foot 45 above: untouched", Other::Stump, 0, -40, 16},
    {"stump foot 44.9 up the diagonal: in front of it", Other::Stump, 31.7f, -26.7f, 53},
    {"stump foot level with the mushroom: untouched", Other::Stump, 30, 5, 16},
    {"stump foot just above the mushroom's level", Other::Stump, 30, 4.9f, 53},
    // A tree's foot is 15 below its position, the reach 15 + 15 = 30, and it must stand more
    // than 18 above the mushroom.
    {"tree foot 29.9 above: in front of it", Other::Tree, 0, -44.9f, 53},
    {"tree foot 30 above: untouched", Other::Tree, 0, -45, 16},
    {"tree foot to the side, position 18.1 above", Other::Tree, 29, -18.1f, 53},
    {"tree foot to the side, position 18 above: untouched", Other::Tree, 29, -18, 16},
    {"tree foot 29.9 up the diagonal: in front of it", Other::Tree, 21.1f, -36.1f, 53},
};

class MushroomDepth : public DepthTest, public ::testing::WithParamInterface<MushroomDepthCase> {};

TEST_P(MushroomDepth, AgainstMushroomsTreesAndStumps) {
    const MushroomDepthCase& c = GetParam();
    TGrib* examined = MushroomSpriteAt(kMX, kMY, 16);
    const float x = kMX + c.dx, y = kMY + c.dy;
    switch (c.other) {
        case Other::Mushroom:
            MushroomSpriteAt(x, y, 40);
            break;
        case Other::DeadMushroom:
            MushroomSpriteAt(x, y, 40)->Kill(1);
            break;
        case Other::Tree:
            new TTree(&E(), 1, x, y);
            break;
        case Other::Stump:
            new TTree(&E(), 5, x, y);
            break;
    }
    E().Move(1);
    EXPECT_EQ(examined->Z, c.z);
}

INSTANTIATE_TEST_SUITE_P(Cases, MushroomDepth, ::testing::ValuesIn(kMushroomCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(DepthTest, AMushroomTakesTheDepthOfTheLastOneInTheListThatItStandsInFrontOf) {
    TGrib* examined = MushroomSpriteAt(kMX, kMY, 16);
    // Both stand above it within reach; they are out of each other's reach.
    TGrib* other = MushroomSpriteAt(kMX - 20, kMY - 15, 40);
    new TTree(&E(), 5, kMX + 25, kMY - 30);
    Tick();
    EXPECT_EQ(examined->Z, 53) << "the stump (52) comes after the mushroom (40)";
    other->SetZ(70);
    Tick();
    EXPECT_EQ(examined->Z, 71) << "now the mushroom comes last";
}

TEST_F(DepthTest, NothingChangesDepthOutsidePlay) {
    TGrib* examined = MushroomSpriteAt(kMX, kMY, 16);
    MushroomSpriteAt(kMX, kMY - 20, 40);
    TSprite* walker = new TNemec(&E(), kMX, kMY + 20, kMX, kMY + 20, 9, 9);
    form->G.GameState = gsPause;
    E().Move(1);
    EXPECT_EQ(examined->Z, 16);
    EXPECT_EQ(walker->Z, 5);
    form->G.GameState = gsGame;
    E().Move(1);
    EXPECT_EQ(examined->Z, 41);
}

}  // namespace
}  // namespace rz::test
