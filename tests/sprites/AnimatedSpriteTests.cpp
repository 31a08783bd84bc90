/*
 * Moves animated sprites through an engine in ticks of one unit and checks the pattern shown, the
 * position behind it and the flags that report the end of a run. Mode 0 plays forward, 1 backward,
 * 2 back and forth, and 3 holds the position. The position is a float that gains the speed on each
 * tick, and the pattern is its whole part. The edges are the point here: where a run wraps or
 * stops, and what stays set afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sprites/AnimatedSprite.h"
#include "sprites/SpriteEngine.h"

namespace rz {
namespace {

// One run: how the animation is set up, where it starts, and the pattern expected after every
// tick. The length of the list decides how many ticks are played.
struct AnimRun {
    const char* name;
    std::uint8_t mode;
    bool looped;
    int start, count;
    float speed, pos;
    std::vector<int> patterns;  // PatternIndex after each tick
};

TEST(AnimatedSprite, PatternSequences) {
    // Going forward, the run ends when the position passes start + count, not when it reaches it.
    // At 0.5 a tick from 0 with four patterns, tick 8 stands at 4 and shows pattern 4, and tick 9
    // would be 4.5 and goes to 0. Without looping, a start of 2 and a count of 3 show pattern 5
    // once and then settle on 4, the last real one.
    const AnimRun runs[] = {
        {"forward looped, pattern S+C shows for a tick",
         0,
         true,
         0,
         4,
         0.5f,
         0,
         {0, 1, 1, 2, 2, 3, 3, 4, 0, 0, 1}},
        {"forward looped, fast", 0, true, 0, 4, 2, 0, {2, 4, 0, 2}},
        {"forward once", 0, false, 2, 3, 0.25f, 2, {2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 4, 4, 4}},
        {"backward looped", 1, true, 2, 3, 1, 4, {3, 2, 4, 3}},
        {"backward once", 1, false, 2, 3, 0.5f, 4, {3, 3, 2, 2, 2, 2}},
        {"back and forth once", 2, false, 0, 2, 0.5f, 0, {0, 1, 1, 2, 2, 2, 1, 1, 0, 0}},
        {"back and forth looped", 2, true, 0, 2, 0.5f, 0, {0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1}},
        {"held", 3, true, 0, 4, 1, 2.7f, {2, 2, 2}},
    };
    for (const AnimRun& r : runs) {
        TSpriteEngine engine;
        auto* s = new TAnimatedSprite(&engine);
        s->SetAnim("a", r.start, r.count, r.speed, r.looped, false, true, r.mode);
        // SetAnim does not move the position, so each run places it by hand afterwards.
        s->AnimPos = r.pos;
        std::vector<int> got;
        for (std::size_t i = 0; i < r.patterns.size(); ++i) {
            engine.Move(1.0f);
            got.push_back(s->PatternIndex);
            EXPECT_EQ(s->ImageIndex, s->PatternIndex) << r.name;
        }
        EXPECT_EQ(got, r.patterns) << r.name;
    }
}

// Both runs wrap to 0, but the flag differs. At speed 0.5 the position passes 4 by 0.5, less than
// one pattern, and the flag is set. At speed 2 it goes from 4 to 6, too far, and the flag stays
// false.
TEST(AnimatedSprite, ForwardEndFlagNeedsLessThanOnePatternOfOvershoot) {
    TSpriteEngine engine;
    auto* slow = new TAnimatedSprite(&engine);
    slow->SetAnim("a", 0, 4, 0.5f, true, false, true, 0);
    for (int tick = 1; tick <= 9; ++tick) {
        engine.Move(1.0f);
        EXPECT_EQ(slow->AnimEnded, tick == 9) << tick;
        if (tick == 9) {
            EXPECT_EQ(slow->AnimPos, 0);
        }
    }
    auto* fast = new TAnimatedSprite(&engine);
    fast->SetAnim("a", 0, 4, 2, true, false, true, 0);
    engine.Move(1.0f);
    engine.Move(1.0f);
    EXPECT_EQ(fast->AnimPos, 4);
    engine.Move(1.0f);
    EXPECT_EQ(fast->AnimPos, 0);
    EXPECT_FALSE(fast->AnimEnded);
}

TEST(AnimatedSprite, OneShotRunsStopAndKeepTheirFlags) {
    TSpriteEngine engine;
    auto* fwd = new TAnimatedSprite(&engine);
    fwd->SetAnim("a", 2, 3, 0.25f, false, false, true, 0);
    // Starts on the first pattern and plays until the sprite stops itself, on start + count - 1 =
    // 4.
    fwd->AnimPos = 2;
    while (fwd->DoAnimate) engine.Move(1.0f);
    EXPECT_EQ(fwd->AnimPos, 4);
    EXPECT_TRUE(fwd->AnimEnded);

    auto* back = new TAnimatedSprite(&engine);
    back->SetAnim("a", 2, 3, 0.5f, false, false, true, 1);
    back->AnimPos = 4;
    back->AnimEnded = true;  // backward play never touches it
    // Two patterns at 0.5 a tick take four ticks; the remaining ones show that a stopped run stays
    // on its first pattern.
    for (int i = 0; i < 10; ++i) engine.Move(1.0f);
    EXPECT_FALSE(back->DoAnimate);
    EXPECT_EQ(back->AnimPos, 2);
    EXPECT_TRUE(back->AnimEnded);

    auto* swing = new TAnimatedSprite(&engine);
    swing->SetAnim("a", 0, 2, 0.5f, false, false, true, 2);
    for (int i = 0; i < 9; ++i) engine.Move(1.0f);
    EXPECT_FALSE(swing->DoAnimate);
    EXPECT_FALSE(swing->AnimTurned);
    EXPECT_FALSE(swing->AnimReturned);
    // The way back is played with a negated speed, which is still negative after the stop.
    EXPECT_EQ(swing->AnimSpeed, -0.5f);
    EXPECT_EQ(swing->PatternIndex, 0);

    // A stopped animation leaves a hand-set pattern alone.
    fwd->SetPatternIndex(0);
    engine.Move(1.0f);
    EXPECT_EQ(fwd->PatternIndex, 0);
}

// The old position 7 lies beyond the new run of 0 to 4. The first tick brings it in: a looped run
// restarts at 0, a single one stops on 3. It is too far past the end for the end flag.
TEST(AnimatedSprite, NewRunKeepsThePosition) {
    for (bool looped : {true, false}) {
        TSpriteEngine engine;
        auto* s = new TAnimatedSprite(&engine);
        s->AnimPos = 7;
        s->SetAnim("b", 0, 4, 0.5f, looped, false, true, 0);
        EXPECT_EQ(s->AnimPos, 7);
        engine.Move(1.0f);
        EXPECT_EQ(s->AnimPos, looped ? 0 : 3);
        EXPECT_EQ(s->DoAnimate, looped);
        EXPECT_FALSE(s->AnimEnded);
    }
}

TEST(AnimatedSprite, SetAnimAndKeepFlags) {
    TSpriteEngine engine;
    auto* s = new TAnimatedSprite(&engine);
    s->SetAnim("walk", 3, 5, 0.2f, false, true, false, 2);
    EXPECT_EQ(s->ImageName, "walk");
    EXPECT_EQ(s->AnimStart, 3);
    EXPECT_EQ(s->AnimCount, 5);
    EXPECT_EQ(s->AnimSpeed, 0.2f);
    EXPECT_FALSE(s->AnimLooped);
    EXPECT_TRUE(s->MirrorX);
    EXPECT_FALSE(s->DoAnimate);
    EXPECT_EQ(s->AnimPlayMode, 2);
    EXPECT_EQ(s->AnimPos, 0);
    // This variant takes neither mirroring nor the playing flag, so both keep the values set
    // above.
    s->SetAnimKeepFlags("run", 1, 2, 0.4f, true, 0);
    EXPECT_EQ(s->ImageName, "run");
    EXPECT_EQ(s->AnimStart, 1);
    EXPECT_TRUE(s->AnimLooped);
    EXPECT_TRUE(s->MirrorX);
    EXPECT_FALSE(s->DoAnimate);
    EXPECT_EQ(s->AnimPlayMode, 0);

    s->SetAnimStart(1);
    EXPECT_EQ(s->AnimPos, 0);  // equal start: nothing moves
    // A start that really changes also moves the position to it.
    s->SetAnimStart(6);
    EXPECT_EQ(s->AnimPos, 6);
}

TEST(AnimatedSprite, AssignCopiesTheRun) {
    TSpriteEngine engine;
    auto* from = new TAnimatedSprite(&engine);
    from->SetAnim("x", 4, 3, 0.75f, false, true, false, 1);
    from->SetPos(9, 8);
    auto* to = new TAnimatedSprite(&engine);
    to->Assign(*from);
    EXPECT_EQ(to->AnimStart, 4);
    // The copy stands on the start of the run, which is not the position of its source: SetAnim
    // left that one at 0.
    EXPECT_EQ(to->AnimPos, 4);  // through SetAnimStart
    EXPECT_EQ(to->AnimCount, 3);
    EXPECT_EQ(to->AnimSpeed, 0.75f);
    EXPECT_FALSE(to->AnimLooped);
    EXPECT_FALSE(to->DoAnimate);
    EXPECT_EQ(to->AnimPlayMode, 0);  // not part of the copy
    EXPECT_EQ(to->X, 9);
    EXPECT_TRUE(to->MirrorX);
}

TEST(AnimatedSprite, RunawayPositionsGiveABoundedPattern) {
    struct Case {
        float pos;
        int pattern;
    };
    // The whole part is cut towards zero, so -2.9 gives -2. Values too large for an int stop at
    // its limits, and a NaN gives 0.
    const Case cases[] = {
        {1e20f, INT32_MAX},
        {-1e20f, INT32_MIN},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), INT32_MAX},
        {-2.9f, -2},
    };
    for (const Case& c : cases) {
        TSpriteEngine engine;
        auto* s = new TAnimatedSprite(&engine);
        // Mode 3 keeps the position as it is, so the tick only turns it into a pattern.
        s->AnimPlayMode = 3;
        s->AnimPos = c.pos;
        engine.Move(1.0f);
        EXPECT_EQ(s->PatternIndex, c.pattern) << c.pos;
    }
    // Bounds at the edge of the 32-bit range do not wrap.
    TSpriteEngine engine;
    auto* s = new TAnimatedSprite(&engine);
    // Start plus count is 4294967293 here, about twice what a 32-bit int can hold, so the end of
    // the run must be worked out in a wider type.
    s->SetAnim("a", INT32_MAX - 1, INT32_MAX, 1, true, false, true, 0);
    s->AnimPos = float(INT32_MAX - 1);
    engine.Move(1.0f);
    EXPECT_TRUE(s->DoAnimate);
    EXPECT_GT(s->AnimPos, 2e9f);
}

}  // namespace
}  // namespace rz
