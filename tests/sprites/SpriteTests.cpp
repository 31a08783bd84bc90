/*
 * Checks what a sprite hands to the canvas and when two sprites collide. In most drawing tests a
 * DrawRig joins an engine, an image list and a recording canvas; a test adds an image, sets fields
 * on a sprite, runs engine.Draw and reads the recorded quad, colours, pattern and effect. Calls
 * pile up on the canvas, so they are cleared before a later draw is read at index 0. The collision
 * tests call a sprite's own collision methods instead of the engine's pass, and place shapes
 * through the Collide fields, which are separate from X and Y.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sprites/AnimatedSprite.h"
#include "tests/sprites/SpriteTestKit.h"

namespace rz {
namespace {

using testing::DrawRig;
using testing::SpriteLog;
using testing::TProbe;

struct Box {
    float x, y, w, h;
};

// Takes the box from corners 0 and 2, the upper left and the lower right, so it suits quads that
// are not turned or bent.
Box BoxOf(const CanvasCall& call) {
    const Quad& q = call.quad;
    return {q.p[0].x, q.p[0].y, q.p[2].x - q.p[0].x, q.p[2].y - q.p[0].y};
}

void ExpectBox(const CanvasCall& call, Box want) {
    const Box got = BoxOf(call);
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.w, want.w);
    EXPECT_EQ(got.h, want.h);
}

TEST(SpriteDraw, DefaultsDrawPatternZeroUntintedAt200) {
    DrawRig rig;
    rig.images.Add("soldier", 40, 30, 4, 32, 24);
    auto* s = new TSprite(&rig.engine);
    // The name is added in lower case and asked for in upper case; the look-up ignores case, and
    // the canvas sees the list's spelling.
    s->SetImageName("SOLDIER");
    rig.engine.Draw();
    ASSERT_EQ(rig.canvas.calls.size(), 1u);
    const CanvasCall& call = rig.canvas.calls[0];
    EXPECT_EQ(call.image, "soldier");
    EXPECT_EQ(call.pattern, 0);
    ExpectBox(call, {200, 200, 32, 24});  // the visible size
    for (Color c : call.colors.c) EXPECT_EQ(c, 0xFFFFFFFFu);
    EXPECT_EQ(call.effect, fxBlend);
    EXPECT_FALSE(call.mirror);
    EXPECT_FALSE(call.flip);

    rig.canvas.calls.clear();
    s->DrawOffsetX = -s->GetPatternWidth() / 2.0f;
    s->DrawOffsetY = -s->GetPatternHeight() / 2.0f;
    rig.engine.Draw();
    ExpectBox(rig.canvas.calls.at(0), {184, 188, 32, 24});
}

TEST(SpriteDraw, NothingWithoutImageCanvasOrVisibility) {
    DrawRig rig;
    rig.images.Add("a", 10, 10);
    auto* s = new TSprite(&rig.engine);
    rig.engine.Draw();  // empty image name
    s->SetImageName("missing");
    rig.engine.Draw();
    s->SetImageName("a");
    s->Visible = false;
    rig.engine.Draw();
    EXPECT_TRUE(rig.canvas.calls.empty());
    s->Visible = true;
    rig.engine.SetCanvas(nullptr);
    rig.engine.Draw();
    rig.engine.SetCanvas(&rig.canvas);
    rig.engine.Draw();
    EXPECT_EQ(rig.canvas.calls.size(), 1u);
}

TEST(SpriteDraw, CullAreaEdges) {
    // W x H = 30 x 20 cells; the area is the default (-100, -100, 4400, 3300).
    struct Case {
        float x, y, worldX;
        bool drawn;
    };
    // Position less world offset must lie below the right and bottom edges, and that value plus
    // the cell size beyond the left and top ones: -129.5 + 30 is -99.5, inside -100. The 30 x 20
    // cell counts, not the 10 x 10 visible part, which would end at -119.5. A NaN fails any
    // ordered comparison, so it goes undrawn as long as the test asks whether the sprite is
    // inside, not whether it is outside.
    const Case cases[] = {
        {4399.9f, 0, 0, true},        {4400, 0, 0, false},    {-130, 0, 0, false},
        {-129.5f, 0, 0, true},        {0, 3299.5f, 0, true},  {0, 3300, 0, false},
        {0, -120, 0, false},          {0, -119.5f, 0, true},  {4450, 0, 100, true},
        {4500, 0, 100, false},        {-29.5f, 0, 100, true}, {-30, 0, 100, false},
        {std::nanf(""), 0, 0, false},
    };
    for (const Case& c : cases) {
        DrawRig rig;
        rig.images.Add("a", 30, 20, 1, 10, 10);
        rig.engine.WorldX = c.worldX;
        auto* s = new TSprite(&rig.engine);
        s->SetImageName("a");
        s->SetPos(c.x, c.y);
        rig.engine.Draw();
        EXPECT_EQ(rig.canvas.calls.size(), c.drawn ? 1u : 0u)
            << "x " << c.x << " y " << c.y << " world " << c.worldX;
    }
}

TEST(SpriteDraw, PositionsTruncateTowardZero) {
    struct Case {
        float x, offset, worldX, dx;
    };
    // Position, offset and world are combined as floats and truncated once: 10 - 5.5 is 4.5 and
    // gives 4, where truncating each part would give 5. 20 - 20.5 is -0.5 and gives 0, where
    // rounding down would give -1.
    const Case cases[] = {
        {-0.5f, 0, 0, 0},  {0.5f, 0, 0, 0},    {-1.5f, 0, 0, -1},   {10.99f, 0, 0, 10},
        {10, -5.5f, 0, 4}, {10, -10.5f, 0, 0}, {100, 0, 30.5f, 69}, {20, 0, 20.5f, 0},
    };
    for (const Case& c : cases) {
        DrawRig rig;
        rig.images.Add("a", 10, 10);
        rig.engine.WorldX = c.worldX;
        auto* s = new TSprite(&rig.engine);
        s->SetImageName("a");
        s->SetPos(c.x, 0);
        s->DrawOffsetX = c.offset;
        rig.engine.Draw();
        ASSERT_EQ(rig.canvas.calls.size(), 1u);
        EXPECT_EQ(BoxOf(rig.canvas.calls[0]).x, c.dx) << "x " << c.x << " off " << c.offset;
    }
}

TEST(SpriteDraw, ScaleRoundsHalvesToEvenAndCentres) {
    struct Case {
        int w;
        float scale;
        bool center;
        float x, size;
    };
    // The corner moves by w * (1 - scale) / 2, rounded apart from the size: for 35 at 0.5 that is
    // 8.75, giving 109, beside a size of 18. Rounding halves up would turn 2.5 into 3 and 0.5 into
    // 1. A box rounded to size 0 still reaches the canvas.
    const Case cases[] = {
        {35, 0.5f, true, 109, 18},   // 17.5 -> 18, corner moves by Round(8.75) = 9
        {10, 1.5f, true, 98, 15},    // corner moves by Round(-2.5) = -2
        {10, 0.25f, true, 104, 2},   // 2.5 -> 2, Round(3.75) = 4
        {10, 0.25f, false, 100, 2},  // no centring
        {10, 1.0f, true, 100, 10},  {2, 0.25f, true, 101, 0},  // 0.5 -> 0, Round(0.75) = 1
    };
    for (const Case& c : cases) {
        DrawRig rig;
        rig.images.Add("a", c.w, c.w);
        auto* s = new TSprite(&rig.engine);
        s->SetImageName("a");
        s->SetPos(100, 100);
        s->ScaleX = s->ScaleY = c.scale;
        s->DoCenter = c.center;
        rig.engine.Draw();
        ASSERT_EQ(rig.canvas.calls.size(), 1u);
        ExpectBox(rig.canvas.calls[0], {c.x, c.x, c.size, c.size});
    }
}

TEST(SpriteDraw, SetDrawModeKeepsTheRange) {
    struct Case {
        int set, stored;
        bool drawn;
    };
    // Modes above 5 fall back to 0, while negative ones are stored as given and draw nothing.
    const Case cases[] = {{6, 0, true}, {1000, 0, true}, {5, 5, true},
                          {0, 0, true}, {-1, -1, false}, {INT32_MIN, INT32_MIN, false}};
    for (const Case& c : cases) {
        for (float x : {100.0f, -5000.0f}) {
            DrawRig rig;
            rig.images.Add("a", 10, 10);
            auto* s = new TSprite(&rig.engine);
            s->SetImageName("a");
            s->SetDrawMode(c.set);
            s->SetPos(x, 100);
            EXPECT_EQ(s->DrawMode, c.stored);
            rig.engine.Draw();
            EXPECT_EQ(rig.canvas.calls.size(), c.drawn && x > 0 ? 1u : 0u)
                << "mode " << c.set << " x " << x;
        }
    }
}

TEST(SpriteDraw, ColoursMirrorFlipAndEffectReachTheCanvas) {
    DrawRig rig;
    rig.images.Add("a", 10, 10, 6);
    auto* s = new TSprite(&rig.engine);
    s->SetImageName("a");
    s->SetColor(1, 2, 3, 4);
    s->MirrorX = true;
    s->FlipY = true;
    s->DrawFx = fxCopy;
    s->SetPatternIndex(9);  // past the last: the canvas clamps it
    rig.engine.Draw();
    const CanvasCall& call = rig.canvas.calls.at(0);
    // Red sits in the lowest byte and alpha in the highest, so 1, 2, 3, 4 packs to 0x04030201.
    for (Color c : call.colors.c) EXPECT_EQ(c, 0x04030201u);
    EXPECT_TRUE(call.mirror);
    EXPECT_TRUE(call.flip);
    EXPECT_EQ(call.effect, fxCopy);
    EXPECT_EQ(call.pattern, 5);
    ExpectBox(call, {200, 200, 10, 10});

    // Mode 2: a colour per corner, the placement of mode 0.
    rig.canvas.calls.clear();
    s->SetDrawMode(2);
    s->Color1 = 0x11;
    s->Color2 = 0x22;
    s->Color3 = 0x33;
    s->Color4 = 0x44;
    rig.engine.Draw();
    const CanvasCall& four = rig.canvas.calls.at(0);
    EXPECT_EQ(four.colors.c[0], 0x11u);
    EXPECT_EQ(four.colors.c[1], 0x22u);
    EXPECT_EQ(four.colors.c[2], 0x33u);
    EXPECT_EQ(four.colors.c[3], 0x44u);
    ExpectBox(four, {200, 200, 10, 10});
}

TEST(SpriteDraw, RotatedModeCentresOnThePosition) {
    DrawRig rig;
    rig.images.Add("rocket", 24, 12, 1, 20, 10);
    auto* s = new TSprite(&rig.engine);
    s->SetImageName("rocket");
    s->SetDrawMode(1);
    s->SetPos(100.7f, 50.2f);
    rig.engine.Draw();
    const Quad& q = rig.canvas.calls.at(0).quad;
    // The position is truncated to 100, 50 and becomes the centre of the 20 x 10 visible box,
    // hence 90 to 110 and 45 to 55.
    EXPECT_FLOAT_EQ(q.p[0].x, 90);
    EXPECT_FLOAT_EQ(q.p[0].y, 45);
    EXPECT_FLOAT_EQ(q.p[2].x, 110);
    EXPECT_FLOAT_EQ(q.p[2].y, 55);

    // A quarter turn clockwise: the top-left corner goes to the upper right.
    rig.canvas.calls.clear();
    s->Angle = float(M_PI / 2);
    s->ScaleX = 2;
    rig.engine.Draw();
    const Quad& t = rig.canvas.calls.at(0).quad;
    // With ScaleX 2 the corner is 20 left of and 5 above the centre; with y pointing down, a
    // quarter turn takes (-20, -5) to (5, -20), which is 105, 30. The sine and cosine of a float
    // angle are not exact, hence the tolerance.
    EXPECT_NEAR(t.p[0].x, 105, 1e-4);
    EXPECT_NEAR(t.p[0].y, 30, 1e-4);
}

TEST(SpriteDraw, QuadrangleModesMapTheFreeCorners) {
    DrawRig rig;
    rig.images.Add("a", 10, 10);
    auto* s = new TSprite(&rig.engine);
    s->SetImageName("a");
    s->SetDrawMode(3);
    s->X1 = 10.9f, s->Y1 = 20;
    s->X2 = 50, s->Y2 = 21.5f;
    s->X3 = 60, s->Y3 = 70;
    s->X4 = -0.9f, s->Y4 = 80;
    s->DrawOffsetX = 1;
    s->SetColor(255, 0, 0, 128);
    rig.engine.Draw();
    const CanvasCall& call = rig.canvas.calls.at(0);
    // The offset is added before truncation, so 10.9 + 1 gives 11 and -0.9 + 1 gives 0. The sprite
    // still stands at its default 200, 200, which does not shift the corners.
    const float want[4][2] = {{11, 20}, {51, 21}, {61, 70}, {0, 80}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(call.quad.p[i].x, want[i][0]) << i;
        EXPECT_EQ(call.quad.p[i].y, want[i][1]) << i;
        EXPECT_EQ(call.colors.c[i], 0x800000FFu);
    }
    rig.canvas.calls.clear();
    s->SetDrawMode(4);
    s->Color3 = 0x12345678;
    rig.engine.Draw();
    EXPECT_EQ(rig.canvas.calls.at(0).colors.c[2], 0x12345678u);
    // Still white after SetColor(255, 0, 0, 128) above, so SetColor leaves the four corner colours
    // alone.
    EXPECT_EQ(rig.canvas.calls.at(0).colors.c[0], 0xFFFFFFFFu);

    // A corner that is not a number lands on 0 rather than anywhere.
    rig.canvas.calls.clear();
    s->X1 = std::numeric_limits<float>::quiet_NaN();
    // Converting a float beyond the int range is undefined in C++, so such a value has to be held
    // at the limit before the conversion.
    s->Y1 = 1e30f;
    s->DrawOffsetX = 0;
    rig.engine.Draw();
    EXPECT_EQ(rig.canvas.calls.at(0).quad.p[0].x, 0);
    EXPECT_EQ(rig.canvas.calls.at(0).quad.p[0].y, float(INT32_MAX));
}

TEST(SpriteDraw, ZoomedModeScalesFromTheCorner) {
    DrawRig rig;
    rig.images.Add("a", 10, 10);
    rig.engine.ZoomX = rig.engine.ZoomY = 2;
    rig.engine.WorldX = 5;
    auto* s = new TSprite(&rig.engine);
    s->SetImageName("a");
    s->SetDrawMode(5);
    s->SetPos(100.3f, 50);
    s->DrawOffsetX = -5;
    s->ScaleX = s->ScaleY = 0.75f;  // DoCenter is set but does not apply
    rig.engine.Draw();
    // World is taken off before the zoom and the offset added after it: (100.3 - 5) * 2 - 5 is
    // 185.6, truncated to 185. The size is 10 * 2 * 0.75 = 15, and centring would have moved the
    // corner.
    ExpectBox(rig.canvas.calls.at(0), {185, 100, 15, 15});
}

TEST(SpriteDraw, SizeQueries) {
    DrawRig rig;
    rig.images.Add("a", 40, 30, 3, 32, 24);
    auto* s = new TSprite(&rig.engine);
    EXPECT_EQ(s->GetPatternWidth(), 0);
    s->SetImageName("A");
    // Pattern size means the visible part and image size the whole cell; without an image the
    // pattern width is 0.
    EXPECT_EQ(s->GetPatternWidth(), 32);
    EXPECT_EQ(s->GetPatternHeight(), 24);
    EXPECT_EQ(s->GetImageWidth(), 40);
    EXPECT_EQ(s->GetImageHeight(), 30);
}

// An image list that counts its look-ups by name.
class CountingImages : public IImageList {
  public:
    int Count() const override { return list.Count(); }
    const Image* At(int index) const override { return list.At(index); }
    const Image* Find(std::string_view name) const override {
        ++finds;
        return list.Find(name);
    }
    bool LoadFromArchive(Archive& archive, std::string& error) override {
        return list.LoadFromArchive(archive, error);
    }
    FakeImageList list;
    mutable int finds = 0;
};

TEST(SpriteDraw, AnImageIsLookedUpByNameOnlyWhenTheNameOrTheListChanges) {
    CountingImages images;
    images.list.Add("grib_1", 40, 40, 4);
    images.list.Add("nemec_1", 60, 80, 4);
    FakeCanvas canvas;
    TSpriteEngine engine;
    engine.Images = &images;
    engine.SetCanvas(&canvas);
    auto* s = new TSprite(&engine);
    s->SetImageName("GRIB_1");
    for (int i = 0; i < 5; ++i) engine.Draw();
    EXPECT_EQ(s->GetPatternWidth(), 40);
    EXPECT_EQ(images.finds, 1);
    // Letter case still does not matter, and a new name is looked up once.
    s->SetImageName("Nemec_1");
    engine.Draw();
    engine.Draw();
    EXPECT_EQ(images.finds, 2);
    EXPECT_EQ(s->GetPatternHeight(), 80);
    // A missing name draws nothing and is looked up again only once the list has grown.
    s->SetImageName("dust_1");
    engine.Draw();
    engine.Draw();
    EXPECT_EQ(images.finds, 3);
    images.list.Add("dust_1", 64, 64, 6);
    engine.Draw();
    EXPECT_EQ(images.finds, 4);
    EXPECT_EQ(s->GetImageWidth(), 64);
    // Assign brings another name along; another list is another look-up.
    auto* other = new TSprite(&engine);
    other->SetImageName("grib_1");
    s->Assign(*other);
    EXPECT_EQ(s->GetPatternWidth(), 40);
    EXPECT_EQ(images.finds, 5);
    FakeImageList second;
    second.Add("GRIB_1", 10, 10, 1);
    engine.Images = &second;
    // The image found earlier came from the first list, so pointing the engine at another one must
    // discard it even though the name is the same.
    EXPECT_EQ(s->GetPatternWidth(), 10);
    canvas.calls.clear();
    engine.Draw();
    EXPECT_EQ(canvas.ImagesDrawn(), (std::vector<std::string>{"GRIB_1", "GRIB_1"}));
}

// --- collisions ---

TSprite* Circle(TSpriteEngine& e, float x, float y, int r) {
    auto* s = new TSprite(&e);
    s->CanCollision = true;
    s->CollidePosX = x;
    s->CollidePosY = y;
    s->CollideRadius = r;
    return s;
}

TEST(SpriteCollision, Circles) {
    struct Case {
        float x2, y2;
        int r1, r2;
        bool hit;
    };
    // A hit needs a distance strictly below the sum of the radii: 4.9, 4.9 is about 6.93 away and
    // hits at 7, while 5, 5 at 7.07 does not, and two zero radii miss even at the same point.
    // 80000 squared is 6.4e9, past 32 bits. Two INT32_MIN radii sum to a negative number and still
    // hit, because the sum is squared.
    const Case cases[] = {
        {7, 0, 3, 4, false},
        {6.9f, 0, 3, 4, true},
        {0, 7, 3, 4, false},
        {0, -6.9f, 3, 4, true},
        {0, 0, 0, 0, false},
        {0, 0, 0, 1, true},
        {4.9f, 4.9f, 3, 4, true},
        {5, 5, 3, 4, false},
        // Sums whose square does not fit 32 bits still hit.
        {1e9f, 0, INT32_MAX, INT32_MAX, true},
        {70000, 0, 40000, 40000, true},
        {1e9f, 0, INT32_MIN, INT32_MIN, true},
    };
    for (const Case& c : cases) {
        TSpriteEngine e;
        TSprite* a = Circle(e, 0, 0, c.r1);
        TSprite* b = Circle(e, c.x2, c.y2, c.r2);
        EXPECT_EQ(a->TestCollision(b), c.hit)
            << c.x2 << "," << c.y2 << " r " << c.r1 << "+" << c.r2;
        EXPECT_EQ(a->Collisioned, c.hit);
    }
}

TEST(SpriteCollision, Rectangles) {
    struct Case {
        IntRect a, b;
        bool hit;
    };
    // Sharing an edge is not a hit: the first pair meets at x 10 alone, and moving B's left edge
    // to 9 makes them overlap.
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 20, 10}, false}, {{0, 0, 10, 10}, {9, 0, 20, 10}, true},
        {{0, 0, 10, 10}, {0, 10, 10, 20}, false}, {{0, 0, 10, 10}, {2, 2, 3, 3}, true},
        {{0, 0, 10, 10}, {-5, -5, 0, 20}, false}, {{0, 0, 10, 10}, {-5, 9, 1, 20}, true},
    };
    for (const Case& c : cases) {
        TSpriteEngine e;
        TSprite* a = Circle(e, 0, 0, 100);
        TSprite* b = Circle(e, 0, 0, 100);
        // Setting the mode on a is enough, as the tested sprite's mode decides. The circles
        // coincide and would hit, so a miss shows that the rectangles were used.
        a->CollideMode = 1;
        a->CollideRect = c.a;
        b->CollideRect = c.b;
        EXPECT_EQ(a->TestCollision(b), c.hit) << c.b.Left << "," << c.b.Top;
    }
}

using Quadrangle = std::array<Point2, 4>;

TEST(SpriteCollision, Quadrangles) {
    const Quadrangle square{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}};
    const Quadrangle diamond{{{5, 0}, {10, 5}, {5, 10}, {0, 5}}};
    // Four equal corners make a single point, so such a case asks whether that point is in A.
    const auto at = [](float x, float y) { return Quadrangle{{{x, y}, {x, y}, {x, y}, {x, y}}}; };
    const Quadrangle big{{{-50, -50}, {50, -50}, {50, 50}, {-50, 50}}};
    const Quadrangle overlapping{{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}};
    struct Case {
        Quadrangle a, b;
        bool hit;
    };
    // The diamond reaches as far as |x - 5| + |y - 5| = 5: 7.5, 7.5 gives exactly 5 and counts, 8,
    // 8 gives 6 and does not.
    const Case cases[] = {
        {square, at(5, 5), true},      {square, at(10, 5), true},  // on an edge counts
        {square, at(10.1f, 5), false}, {square, at(0, 0), true},
        {square, overlapping, true},  // one corner inside
        {square, big, false},         // B has no corner inside A: not symmetric
        {big, square, true},           {diamond, at(1, 1), false},
        {diamond, at(5, 5), true},     {diamond, at(7.5f, 7.5f), true},
        {diamond, at(8, 8), false},
    };
    for (const Case& c : cases) {
        TSpriteEngine e;
        TSprite* a = Circle(e, 0, 0, 0);
        TSprite* b = Circle(e, 100, 100, 0);
        a->CollideMode = 2;
        a->CollideQuadrangle = c.a;
        b->CollideQuadrangle = c.b;
        EXPECT_EQ(a->TestCollision(b), c.hit) << c.b[0].x << "," << c.b[0].y;
    }
}

TEST(SpriteCollision, OnlyLiveCollidingSpritesWithAKnownMode) {
    SpriteLog log;
    TSpriteEngine e;
    const auto make = [&](const char* id) {
        auto* p = new TProbe(&e, &log, id);
        p->CanCollision = true;
        p->CollideRadius = 5;
        return p;
    };
    TProbe* a = make("a");
    TProbe* b = make("b");
    a->Collision(b);
    EXPECT_EQ(log.hits, (std::vector<std::string>{"a>b", "b>a"}));
    EXPECT_TRUE(a->Collisioned);
    // Both sides are told of the hit, but the flag is set on the sprite that ran the test.
    EXPECT_FALSE(b->Collisioned);

    log.hits.clear();
    b->Dead();
    // b is flagged but the engine's dead pass has not run, so the pointer is still valid.
    a->Collision(b);
    EXPECT_FALSE(a->TestCollision(b));
    EXPECT_FALSE(a->Collisioned);
    EXPECT_TRUE(log.hits.empty());

    TProbe* c = make("c");
    c->CanCollision = false;
    EXPECT_FALSE(a->TestCollision(c));
    EXPECT_FALSE(c->TestCollision(a));
    c->CanCollision = true;
    c->CollideMode = 3;
    EXPECT_FALSE(c->TestCollision(a));
    EXPECT_TRUE(a->TestCollision(c));  // a's mode decides
}

TEST(SpriteCollision, CollisionAllWalksFromTheLastSkippingItself) {
    SpriteLog log;
    TSpriteEngine e;
    std::vector<TProbe*> probes;
    for (int i = 0; i < 4; ++i) {
        // Z equal to i makes the list index match the id, so the log can be read as indices 3, 2,
        // 0.
        auto* p = new TProbe(&e, &log, "p" + std::to_string(i), i);
        p->CanCollision = true;
        p->CollideRadius = 5;
        probes.push_back(p);
    }
    probes[1]->CollisionAll();
    EXPECT_EQ(log.hits,
              (std::vector<std::string>{"p1>p3", "p3>p1", "p1>p2", "p2>p1", "p1>p0", "p0>p1"}));
}

TEST(Sprite, AssignCopiesFieldsButNotTheListPlace) {
    SpriteLog log;
    TSpriteEngine e;
    auto* a = new TProbe(&e, &log, "a", 1);
    auto* b = new TProbe(&e, &log, "b", 9);
    b->SetName("grib");
    b->SetPos(3, 4);
    b->SetColor(1, 2, 3, 4);
    b->CollideQuadrangle[2] = {7, 8};
    b->VisibleArea = {1, 2, 3, 4};
    b->Dead();
    a->Assign(*b);
    EXPECT_EQ(a->Name, "grib");
    EXPECT_EQ(a->X, 3);
    EXPECT_EQ(a->Z, 9);
    // The flag is copied but the queue is not touched: DeadSprites holds b alone, so a dead pass
    // would free b and leave a.
    EXPECT_TRUE(a->IsDead);
    EXPECT_EQ(a->Alpha, 4);
    EXPECT_EQ(a->CollideQuadrangle[2].y, 8);
    EXPECT_EQ(a->VisibleArea.Bottom, 4);
    EXPECT_EQ(a->Engine, &e);
    EXPECT_EQ(e.GetItem(0), a);
    EXPECT_EQ(e.DeadSprites.size(), 1u);
}

}  // namespace
}  // namespace rz
