/*
 * Sends a sprite to a target and checks how many engine moves it takes, where it stops and when
 * Arrived is set. For a trip, position and speed are set before SendTo, because SendTo works out
 * the line, the distance and the step count from them. After that engine.Move drives the sprite,
 * and arrival is noticed on the call after the last step. The sprites are made with new and freed
 * by their engine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sprites/SentSprite.h"
#include "sprites/SpriteEngine.h"

namespace rz {
namespace {

struct Trip {
    const char* name;
    float x, y, speed, toX, toY;
    int moves;         // calls that moved the sprite
    int arrivalCall;   // the call that set Arrived
    float endX, endY;  // where it stands then
};

TEST(SentSprite, TripsAndArrival) {
    const Trip trips[] = {
        {"ten steps along X", 100, 100, 1, 110, 100, 10, 11, 110, 100},
        {"vertical, arrives on the target's pixel", 100, 100, 0.8f, 100, 110, 13, 14, 100, 110.4f},
        {"off by less than half a pixel: vertical, steps run out", 100.3f, 100, 1, 100.7f, 120, 21,
         22, 100.3f, 120.996f},
        {"overshoots when the arrival test misses", 0, 0, 3, 10, 0, 4, 5, 12, 0},
        {"one pixel at half speed", 0, 0, 0.5f, 1, 0, 2, 3, 1, 0},
        {"diagonal", 0, 0, 5, 30, 40, 10, 11, 30, 40},
        {"no distance", 50, 60, 2, 50, 60, 0, 1, 50, 60},
        {"to the left", 20, 10, 2, 0, 10, 10, 11, 0, 10},
    };
    // The number of moves is the distance over the speed, rounded up: 10 / 0.8 is 12.5, so 13
    // moves end at 110.4, and 10 / 3 gives 4 moves ending at 12. The call after the last move sets
    // Arrived without moving, so arrivalCall is one more than moves.
    for (const Trip& t : trips) {
        TSpriteEngine engine;
        auto* s = new TSentSprite(&engine);
        s->SetPos(t.x, t.y);
        s->Speed = t.speed;
        s->SendTo(t.toX, t.toY);
        int moves = 0, call = 0;
        // The cap of 100 calls turns a trip that never arrives into a failed count instead of an
        // endless loop.
        while (!s->Arrived && call < 100) {
            const float bx = s->X, by = s->Y;
            engine.Move(1.0f);
            ++call;
            if (s->X != bx || s->Y != by) ++moves;
        }
        EXPECT_EQ(moves, t.moves) << t.name;
        EXPECT_EQ(call, t.arrivalCall) << t.name;
        EXPECT_NEAR(s->X, t.endX, 1e-3) << t.name;
        EXPECT_NEAR(s->Y, t.endY, 1e-3) << t.name;
        // Arrival is final.
        engine.Move(1.0f);
        EXPECT_NEAR(s->X, t.endX, 1e-3) << t.name;
    }
}

TEST(SentSprite, MoveStaysOnTheLine) {
    TSpriteEngine engine;
    auto* s = new TSentSprite(&engine);
    s->SetPos(10, 20);
    s->Speed = 1.5f;
    s->SendTo(110, 70);
    EXPECT_FLOAT_EQ(s->Slope, 0.5f);
    EXPECT_FLOAT_EQ(s->Intercept, 15);
    EXPECT_FLOAT_EQ(s->Distance, std::sqrt(100.0f * 100 + 50 * 50));
    // The trip is about 111.8 long, or 75 steps at 1.5, so 20 moves stay well short of arrival.
    for (int i = 0; i < 20; ++i) {
        engine.Move(1.0f);
        EXPECT_FLOAT_EQ(s->Y, s->LineY(s->X));
    }
}

TEST(SentSprite, VerticalMoveStepsY) {
    TSpriteEngine engine;
    auto* s = new TSentSprite(&engine);
    s->SetPos(100, 100);
    s->Speed = 0.8f;
    s->SendTo(100, 110);
    EXPECT_FLOAT_EQ(s->StepsLeft, 12.5f);
    EXPECT_FLOAT_EQ(s->StepY, 0.8f);
    engine.Move(1.0f);
    EXPECT_FLOAT_EQ(s->Y, 100.8f);
    EXPECT_EQ(s->X, 100);
}

TEST(SentSprite, NeverSentArrivesAtOnce) {
    TSpriteEngine engine;
    auto* s = new TSentSprite(&engine);
    engine.Move(1.0f);
    EXPECT_TRUE(s->Arrived);
    EXPECT_EQ(s->X, 200);
    EXPECT_EQ(s->Y, 200);
}

TEST(SentSprite, ZeroSpeedNeitherMovesNorArrives) {
    TSpriteEngine engine;
    auto* s = new TSentSprite(&engine);
    s->SetPos(0, 0);
    s->SendTo(10, 10);
    for (int i = 0; i < 5; ++i) engine.Move(1.0f);
    EXPECT_FALSE(s->Arrived);
    EXPECT_EQ(s->X, 0);
    EXPECT_EQ(s->Y, 0);
}

TEST(SentSprite, AnimatesWhileTravelling) {
    TSpriteEngine engine;
    auto* s = new TSentSprite(&engine);
    s->SetAnim("walk", 0, 4, 1, true, false, true, 0);
    s->SetPos(0, 0);
    s->Speed = 1;
    s->SendTo(5, 0);
    engine.Move(1.0f);
    engine.Move(1.0f);
    // Two moves advance the pattern and X by two each, so travelling does not replace the
    // animation step.
    EXPECT_EQ(s->PatternIndex, 2);
    EXPECT_EQ(s->X, 2);
}

// A subclass sees every step through SetX and SetY.
class TCountingSent : public TSentSprite {
  public:
    using TSentSprite::TSentSprite;
    void SetX(float v) override {
        ++xs;
        TSentSprite::SetX(v);
    }
    void SetY(float v) override {
        ++ys;
        TSentSprite::SetY(v);
    }
    int xs = 0, ys = 0;
};

TEST(SentSprite, StepsGoThroughTheSetters) {
    TSpriteEngine engine;
    auto* s = new TCountingSent(&engine);
    s->SetPos(0, 0);
    s->Speed = 1;
    s->SendTo(3, 3);
    while (!s->Arrived) engine.Move(1.0f);
    EXPECT_EQ(s->xs, 5);  // ceil(4.24) steps
    EXPECT_EQ(s->ys, 5);
    auto* v = new TCountingSent(&engine);
    v->SetPos(0, 0);
    v->Speed = 1;
    v->SendTo(0, 3);
    while (!v->Arrived) engine.Move(1.0f);
    // SetPos also gave X a value, yet the count is 0: it does not go through these setters, and a
    // vertical trip steps Y alone.
    EXPECT_EQ(v->xs, 0);
    EXPECT_EQ(v->ys, 3);
}

}  // namespace
}  // namespace rz
