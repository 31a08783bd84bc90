/*
 * Checks the list a sprite engine keeps and the passes that walk it. Sprites stand in ascending Z,
 * a newcomer going in front of its equals, and the move pass goes by index, so changing the list
 * in the middle of it decides who gets a turn. Probes write their moves, draws, hits and
 * destruction into a SpriteLog, which the tests compare with the expected order. The engine frees
 * its sprites and a probe logs from its destructor, so the log must be declared before the engine
 * to outlive it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/sprites/SpriteTestKit.h"

namespace rz {
namespace {

using testing::Order;
using testing::SpriteLog;
using testing::TProbe;
using Ids = std::vector<std::string>;

// Drawing goes from the front of the list, so among sprites of one depth the newest is painted
// first and lies under the older ones.
TEST(SpriteEngine, EqualDepthPutsTheNewestFirst) {
    SpriteLog log;
    TSpriteEngine engine;
    new TProbe(&engine, &log, "first", 5);
    new TProbe(&engine, &log, "second", 5);
    new TProbe(&engine, &log, "third", 5);
    EXPECT_EQ(Order(engine), (Ids{"third", "second", "first"}));
    engine.Draw();
    EXPECT_EQ(log.draws, (Ids{"third", "second", "first"}));
}

TEST(SpriteEngine, InsertionIndexByDepth) {
    struct Case {
        std::vector<int> existing;
        int z;
        int index;
    };
    // The index is the number of existing sprites with a smaller Z: for 10 among 0, 10, 20 it is
    // 1, ahead of the old 10, and for 15 it is 2.
    const Case cases[] = {
        {{}, 7, 0},
        {{0, 10, 20}, 10, 1},
        {{0, 10, 20}, -5, 0},
        {{0, 10, 20}, 25, 3},
        {{0, 10, 20}, 15, 2},
        {{10, 10, 10, 10}, 10, 0},
        {{1, 2, 3, 4, 5}, 4, 3},
    };
    for (const Case& c : cases) {
        SpriteLog log;
        TSpriteEngine engine;
        for (std::size_t i = 0; i < c.existing.size(); ++i)
            new TProbe(&engine, &log, "old" + std::to_string(i), c.existing[i]);
        auto* added = new TProbe(&engine, &log, "new", c.z);
        EXPECT_EQ(engine.GetItem(c.index), added) << "z " << c.z;
        for (std::int32_t i = 1; i < engine.GetCount(); ++i)
            EXPECT_LE(engine.GetItem(i - 1)->Z, engine.GetItem(i)->Z);
    }
}

TEST(SpriteEngine, SetZMovesOnlyOnAChange) {
    SpriteLog log;
    TSpriteEngine engine;
    auto* a = new TProbe(&engine, &log, "a", 5);
    new TProbe(&engine, &log, "b", 5);
    new TProbe(&engine, &log, "c", 9);
    EXPECT_EQ(Order(engine), (Ids{"b", "a", "c"}));
    // Setting the same depth must leave the list alone; taking a out and putting it back would
    // move it in front of b.
    a->SetZ(5);
    EXPECT_EQ(Order(engine), (Ids{"b", "a", "c"}));
    a->SetZ(9);
    EXPECT_EQ(Order(engine), (Ids{"b", "a", "c"}));
    a->SetZ(0);
    EXPECT_EQ(Order(engine), (Ids{"a", "b", "c"}));
    a->SetZ(5);
    EXPECT_EQ(Order(engine), (Ids{"a", "b", "c"}));
    auto* c = engine.GetItem(2);
    c->SetZ(5);
    EXPECT_EQ(Order(engine), (Ids{"c", "a", "b"}));
}

// Sprites made, re-sorted and freed at random, against a plain list kept beside the engine
// with the rules written out: take the sprite out, then put it in front of the first sprite
// whose Z is not below its own. Every sprite also knows its index all along.
TEST(SpriteEngine, ResortingKeepsThePlainRuleAndEveryIndex) {
    SpriteLog log;
    TSpriteEngine engine;
    std::vector<TProbe*> model;
    const auto insert = [&](TProbe* p) {
        auto it = model.begin();
        while (it != model.end() && (*it)->Z < p->Z) ++it;
        model.insert(it, p);
    };
    // A fixed seed repeats the same sequence on each run with the same standard library, so a
    // failing step can be reproduced.
    std::mt19937 random(7);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    int made = 0;
    for (int step = 0; step < 3000; ++step) {
        const int what = pick(10);
        // Of ten values three create, six re-sort and one frees, so the list tends to grow, to
        // about 600 sprites. An empty model must create, because pick needs at least one element
        // to choose from.
        if (what < 3 || model.empty()) {
            auto* p = new TProbe(&engine, &log, std::to_string(made++));
            insert(p);
            model.erase(std::find(model.begin(), model.end(), p));
            const int z = pick(8);
            // A new probe enters at Z 0, and insert reads p->Z, so the new depth has to be set
            // before the model takes it in. For z 0 SetZ changes nothing, and both lists still
            // agree, because no depth here is negative and 0 goes to the very front.
            p->SetZ(z);
            insert(p);
        } else if (what < 9) {
            TProbe* p = model[static_cast<std::size_t>(pick(static_cast<int>(model.size())))];
            const int z = pick(8);
            // Where the sprite would go is known before it moves.
            std::vector<TProbe*> without = model;
            without.erase(std::find(without.begin(), without.end(), p));
            const auto place = std::find_if(without.begin(), without.end(),
                                            [&](const TProbe* o) { return o->Z >= z; }) -
                               without.begin();
            // PlaceFor counts as if the sprite were already out of the list: with depths 5, 5, 9,
            // moving the first to 9 gives 1, not 2. It is asked for the current depth too, where
            // SetZ then leaves the sprite where it is.
            EXPECT_EQ(engine.PlaceFor(p, z), place);
            if (z != p->Z) {
                model = without;
                p->SetZ(z);
                insert(p);
            } else {
                p->SetZ(z);
            }
        } else {
            TProbe* p = model[static_cast<std::size_t>(pick(static_cast<int>(model.size())))];
            p->Dead();
            engine.Dead();
            model.erase(std::find(model.begin(), model.end(), p));
        }
        ASSERT_EQ(engine.GetCount(), static_cast<std::int32_t>(model.size()));
        for (std::int32_t i = 0; i < engine.GetCount(); ++i) {
            ASSERT_EQ(engine.GetItem(i), model[static_cast<std::size_t>(i)]) << "step " << step;
            ASSERT_EQ(engine.IndexOf(engine.GetItem(i)), i) << "step " << step;
        }
    }
    // A sprite that is not in the list has no index.
    TSpriteEngine other;
    auto* stranger = new TProbe(&other, &log, "stranger");
    // The stranger has index 0 in its own engine, so an index kept by the sprite is not enough;
    // this engine must answer -1, and Remove must leave the other list as it is.
    EXPECT_EQ(engine.IndexOf(stranger), -1);
    EXPECT_EQ(engine.IndexOf(nullptr), -1);
    EXPECT_EQ(engine.Remove(stranger), -1);
    EXPECT_EQ(other.IndexOf(stranger), 0);
}

TEST(SpriteEngine, GetItemOutsideTheListIsNull) {
    SpriteLog log;
    TSpriteEngine engine;
    EXPECT_EQ(engine.GetItem(0), nullptr);
    auto* a = new TProbe(&engine, &log, "a");
    auto* b = new TProbe(&engine, &log, "b");
    EXPECT_EQ(engine.GetCount(), 2);
    EXPECT_EQ(engine.GetItem(-1), nullptr);
    EXPECT_EQ(engine.GetItem(0), b);
    EXPECT_EQ(engine.GetItem(1), a);
    EXPECT_EQ(engine.GetItem(2), nullptr);
    EXPECT_EQ(engine.GetItem(INT32_MIN), nullptr);
    EXPECT_EQ(engine.GetItem(INT32_MAX), nullptr);
}

TEST(SpriteEngine, EmptyEngineRunsEveryPass) {
    TSpriteEngine engine;
    engine.Dead();
    engine.Draw();
    engine.Move(1.0f);
    engine.Collision();
    EXPECT_EQ(engine.GetCount(), 0);
}

TEST(SpriteEngine, DeadTwiceIsQueuedAndFreedOnce) {
    SpriteLog log;
    TSpriteEngine engine;
    auto* a = new TProbe(&engine, &log, "a");
    new TProbe(&engine, &log, "b");
    a->Dead();
    a->Dead();
    EXPECT_TRUE(a->IsDead);
    ASSERT_EQ(engine.DeadSprites.size(), 1u);
    EXPECT_EQ(engine.GetCount(), 2);  // still listed until the dead pass
    engine.Dead();
    EXPECT_EQ(log.freed, (Ids{"a"}));
    EXPECT_TRUE(engine.DeadSprites.empty());
    EXPECT_EQ(Order(engine), (Ids{"b"}));
    engine.Dead();
    EXPECT_EQ(log.freed, (Ids{"a"}));
}

// Assign copies the dead flag, so it can clear the flag of a sprite that is already queued; a
// second Dead must not queue that sprite again, or the dead pass would free it twice.
TEST(SpriteEngine, ASpriteAssignedBackToLifeIsStillQueuedOnce) {
    SpriteLog log;
    TSpriteEngine engine;
    auto* a = new TProbe(&engine, &log, "a");
    auto* b = new TProbe(&engine, &log, "b");
    auto* live = new TProbe(&engine, &log, "live");
    a->Dead();
    b->Dead();
    a->Assign(*live);
    EXPECT_FALSE(a->IsDead);
    a->Dead();
    EXPECT_TRUE(a->IsDead);
    ASSERT_EQ(engine.DeadSprites.size(), 2u);
    EXPECT_EQ(engine.DeadSprites[0], a) << "a keeps the place of its first Dead";
    engine.Dead();
    EXPECT_EQ(log.freed, (Ids{"b", "a"}));
    EXPECT_TRUE(engine.DeadSprites.empty());
    EXPECT_EQ(Order(engine), (Ids{"live"}));
}
TEST(SpriteEngine, DeadPassFreesTheLastFlaggedFirst) {
    SpriteLog log;
    TSpriteEngine engine;
    auto* a = new TProbe(&engine, &log, "a");
    auto* b = new TProbe(&engine, &log, "b");
    auto* c = new TProbe(&engine, &log, "c");
    // Flagging in the order b, c, a tells the queue order apart from the list order, which is c,
    // b, a.
    b->Dead();
    c->Dead();
    a->Dead();
    engine.Dead();
    EXPECT_EQ(log.freed, (Ids{"a", "c", "b"}));
    EXPECT_EQ(engine.GetCount(), 0);
}

TEST(SpriteEngine, KilledDuringTheMovePassStillMovesThenGoes) {
    SpriteLog log;
    TSpriteEngine engine;
    auto* victim = new TProbe(&engine, &log, "victim", 2);
    // The killer's lower Z gives it the first turn, so the victim is flagged before its own move
    // comes and is moved all the same.
    auto* killer = new TProbe(&engine, &log, "killer", 1);
    killer->onMove = [victim](TProbe&, float) { victim->Dead(); };
    engine.Move(1.0f);
    EXPECT_EQ(log.moves, (Ids{"killer", "victim"}));
    // Next frame: dead pass first, so it is not drawn again.
    engine.Dead();
    engine.Draw();
    EXPECT_EQ(log.draws, (Ids{"killer"}));
    EXPECT_EQ(log.freed, (Ids{"victim"}));
}

TEST(SpriteEngine, SpriteCreatedDuringTheMovePass) {
    // Where the new sprite lands decides who moves: at or before the mover, the mover moves
    // again and the last sprite waits; behind it, the new one moves in the last one's place;
    // beyond the count, nothing changes.
    struct Case {
        int newZ;
        Ids moves;
    };
    // The count stays at the 4 sprites present when the pass starts. Creating at Z 0 while b moves
    // at index 1 gives new, a, b, c, d: index 2 is b again, index 3 is c, and d gets no turn.
    const Case cases[] = {
        {0, {"a", "b", "b", "c"}},    {5, {"a", "b", "b", "c"}},    {7, {"a", "b", "new", "c"}},
        {10, {"a", "b", "new", "c"}}, {20, {"a", "b", "c", "new"}}, {50, {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        SpriteLog log;
        TSpriteEngine engine;
        new TProbe(&engine, &log, "d", 20);
        new TProbe(&engine, &log, "c", 10);
        auto* b = new TProbe(&engine, &log, "b", 5);
        new TProbe(&engine, &log, "a", 0);
        bool spawned = false;
        b->onMove = [&](TProbe&, float) {
            // b can get a second turn, and without this check it would create another sprite.
            if (spawned) return;
            spawned = true;
            new TProbe(&engine, &log, "new", c.newZ);
        };
        engine.Move(1.0f);
        EXPECT_EQ(log.moves, c.moves) << "new z " << c.newZ;
        EXPECT_EQ(engine.GetCount(), 5);
    }
}

TEST(SpriteEngine, SpriteChangingDepthDuringTheMovePass) {
    // Landing behind its place skips the sprite that followed it and, below the count, moves
    // the sprite again; landing in front or at the same place changes nothing.
    struct Case {
        int newZ;
        Ids moves;
    };
    // b starts at index 1. At 15 the list becomes a, c, b, d, e, so index 2 is b again and c is
    // missed; at 30 it is a, c, d, b, e, and b moves again at index 3.
    const Case cases[] = {
        {15, {"a", "b", "b", "d", "e"}}, {30, {"a", "b", "d", "b", "e"}},
        {-5, {"a", "b", "c", "d", "e"}}, {7, {"a", "b", "c", "d", "e"}},
        {5, {"a", "b", "c", "d", "e"}},
    };
    for (const Case& c : cases) {
        SpriteLog log;
        TSpriteEngine engine;
        new TProbe(&engine, &log, "e", 40);
        new TProbe(&engine, &log, "d", 20);
        new TProbe(&engine, &log, "c", 10);
        auto* b = new TProbe(&engine, &log, "b", 5);
        new TProbe(&engine, &log, "a", 0);
        b->onMove = [&](TProbe& self, float) { self.SetZ(c.newZ); };
        engine.Move(1.0f);
        EXPECT_EQ(log.moves, c.moves) << "new z " << c.newZ;
    }
}

TEST(SpriteEngine, MovePassHandsDeltaToEverySprite) {
    SpriteLog log;
    TSpriteEngine engine;
    float seen = 0;
    auto* a = new TProbe(&engine, &log, "a");
    a->onMove = [&](TProbe&, float d) { seen = d; };
    engine.Move(0.25f);
    EXPECT_EQ(seen, 0.25f);
}

TEST(SpriteEngine, CollisionPassTestsEachPairOnceLowerIndexFirst) {
    SpriteLog log;
    TSpriteEngine engine;
    auto* c = new TProbe(&engine, &log, "c", 3);
    auto* off = new TProbe(&engine, &log, "off", 2);
    auto* b = new TProbe(&engine, &log, "b", 1);
    auto* a = new TProbe(&engine, &log, "a", 0);
    // The probes share the default collision position, so with radius 5 they all overlap, and it
    // is CanCollision alone that keeps off out of the hits.
    for (TProbe* p : {a, b, c, off}) {
        p->CollideRadius = 5;
        p->CanCollision = true;
    }
    off->CanCollision = false;
    engine.Collision();
    EXPECT_EQ(log.hits, (Ids{"a>b", "b>a", "a>c", "c>a", "b>c", "c>b"}));
}

TEST(SpriteEngine, DestructorFreesEverySprite) {
    SpriteLog log;
    {
        TSpriteEngine engine;
        new TProbe(&engine, &log, "a", 1);
        auto* b = new TProbe(&engine, &log, "b", 2);
        new TProbe(&engine, &log, "c", 3);
        b->Dead();
    }
    // b was queued as dead but is freed once and in its list turn: the destructor goes from the
    // back of the list, not through the queue first.
    EXPECT_EQ(log.freed, (Ids{"c", "b", "a"}));
}

}  // namespace
}  // namespace rz
