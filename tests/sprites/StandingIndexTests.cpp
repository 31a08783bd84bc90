/*
 * Compares TStandingIndex with a plain scan: the same sprites go into the index and a vector, and
 * every range query must give the same set from both. The second test covers removal of a sprite
 * that moved after it was added, and the radius maximum that outlives its sprite. Both tests set
 * positions or radii before calling Add.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <set>

#include "sprites/SpriteEngine.h"
#include "sprites/StandingIndex.h"

namespace rz {
namespace {

// Sprites scattered over the playfield and far beyond it, some on bucket edges: a search
// finds exactly those within reach, as a look at every one of them does.
TEST(StandingIndex, FindsExactlyTheSpritesWithinReach) {
    TSpriteEngine engine;
    TStandingIndex index;
    std::mt19937 random(11);
    std::uniform_real_distribution<float> wide(-1500, 2500);
    std::vector<TSprite*> all;
    for (int i = 0; i < 600; ++i) {
        auto* s = new TSprite(&engine);
        s->SetPos(i % 3 == 0 ? float(32 * (i % 40) - 192) : wide(random),
                  i % 5 == 0 ? float(32 * (i % 30) - 192) : wide(random) / 2);
        index.Add(s);
        all.push_back(s);
    }
    // Takes out indices 0, 3, ..., 198, which is 67 sprites. The null left in each slot keeps the
    // scan below from expecting them.
    for (int i = 0; i < 200; i += 3) {
        index.Remove(all[static_cast<std::size_t>(i)]);
        all[static_cast<std::size_t>(i)] = nullptr;
    }
    const float inf = std::numeric_limits<float>::infinity();
    // The last three fixed queries are edge cases: a zero reach matches only an exact position,
    // while a negative reach or an infinite centre matches nothing.
    std::vector<std::array<float, 4>> queries = {
        {0, 0, 48, 63},         {-192, -192, 32, 32}, {1000, 700, 300, 300}, {-1400, 1200, 90, 10},
        {2400, -700, 100, 100}, {400, 300, 0, 0},     {400, 300, -5, 5},     {inf, 0, 50, 50}};
    for (int i = 0; i < 300; ++i)
        queries.push_back({wide(random), wide(random) / 2, float(i % 120), float(i % 70)});
    for (const auto& [x, y, rx, ry] : queries) {
        // Multisets, so a sprite reported twice by one search fails the comparison.
        std::multiset<TSprite*> found, want;
        index.ForEachNear(x, y, rx, ry, [&](TSprite* s) { found.insert(s); });
        for (TSprite* s : all)
            if (s && std::fabs(double(s->X) - x) <= rx && std::fabs(double(s->Y) - y) <= ry)
                want.insert(s);
        EXPECT_EQ(found, want) << x << ", " << y << " within " << rx << ", " << ry;
    }
    EXPECT_EQ(index.Count(), 600u - 67u);
}

TEST(StandingIndex, ASpriteMovedAfterAllIsStillRemovedAndTheWidestRadiusIsKept) {
    TSpriteEngine engine;
    TStandingIndex index;
    auto* a = new TSprite(&engine);
    auto* b = new TSprite(&engine);
    a->CollideRadius = 15;
    b->CollideRadius = 20;
    index.Add(a);
    index.Add(b);
    EXPECT_EQ(index.MostRadius(), 20);
    // The index is not told of this move, so Remove has to cope with a position that differs from
    // the one at Add.
    a->SetPos(700, 500);
    index.Remove(a);
    index.Remove(b);
    int seen = 0;
    index.ForEachNear(400, 300, 5000, 5000, [&](TSprite*) { ++seen; });
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(index.Count(), 0u);
    // The only sprite with radius 20 is gone by now, yet the maximum does not shrink.
    EXPECT_EQ(index.MostRadius(), 20);
}

}  // namespace
}  // namespace rz
