// The particle system: colours, its own generator, the template block, emission, the two-stage
// life, moving the emitter and drawing.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <vector>

#include "platform/Archive.h"
#include "platform/fake/FakeCanvas.h"
#include "platform/fake/FakeImages.h"
#include "platform/fake/ScriptedRandom.h"
#include "sprites/ParticleColor.h"
#include "sprites/ParticleRandom.h"
#include "sprites/ParticleSystem.h"
#include "sprites/ParticleVector.h"
#include "tests/sprites/ParticleTestKit.h"

namespace rz::test {
namespace {

using rz::testing::StillParams;
using rz::testing::TemplateBytes;

TEST(ParticleColor, ClampPackAndStep) {
    const TFloatColor clamped = ClampColor({300, -5, 255.5f, 256});
    EXPECT_EQ(clamped.C0, 255);
    EXPECT_EQ(clamped.C1, 0);
    EXPECT_EQ(clamped.C2, 255);
    EXPECT_EQ(clamped.C3, 255);

    struct Case {
        TFloatColor c;
        Color packed;
    };
    const Case cases[] = {
        {{255, 128, 0, 127.5f}, 0x800080FF},  // 127.5 rounds to the even 128
        {{0.5f, 1.5f, 2.5f, 254.5f}, 0xFE020200},
        {{256, -1, 511, 0}, 0x00FFFF00},  // out of range: the low 8 bits
        {{NAN, 3, 3, 3}, 0x03030300},
    };
    for (const Case& c : cases) EXPECT_EQ(PackColor(c.c), c.packed) << std::hex << c.packed;

    const TFloatColor step = ColorStep({10, 20, 300, 0}, 0x80FF0000, 2);
    EXPECT_FLOAT_EQ(step.C0, -5);
    EXPECT_FLOAT_EQ(step.C1, -10);
    EXPECT_FLOAT_EQ(step.C2, -22.5f);  // not clamped
    EXPECT_FLOAT_EQ(step.C3, 64);

    TFloatColor c;
    SetColorValues(c, 300, -1, 5, 6, true);
    EXPECT_EQ(PackColor(c), 0x060500FFu);
    SetColorValues(c, 300, -1, 5, 6, false);
    EXPECT_EQ(c.C0, 300);
    SetColorAll(c, 2);
    const TFloatColor sum = AddColor(c, {1, 2, 3, 4});
    const TFloatColor product = MultiplyColor(c, {1, 2, 3, 4});
    EXPECT_EQ(sum.C3, 6);
    EXPECT_EQ(product.C2, 6);
}

TEST(ParticleRandom, SequenceEndsAndOrder) {
    TParticleRandom r;
    EXPECT_EQ(r.RandomRange(0, 65535), 38);  // seed 2531011, upper bits 38
    EXPECT_EQ(r.Seed, 2531011u);

    TParticleRandom a, b;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.RandomRange(5, 1), b.RandomRange(1, 5));

    // Seeds whose next value has upper bits 0 and 65535 (0xB9B33155 undoes the multiplier):
    // both ends occur.
    TParticleRandom lowEnd, highEnd;
    lowEnd.Seed = (0u - 2531011u) * 0xB9B33155u;
    EXPECT_EQ(lowEnd.RandomRange(2, 4), 2);
    highEnd.Seed = (0xFFFF0000u - 2531011u) * 0xB9B33155u;
    EXPECT_EQ(highEnd.RandomRange(2, 4), 4);
}

TEST(ParticleVector, AngleAndDifference) {
    EXPECT_FLOAT_EQ(AngleToPoint({1, 1}, {1, 5}), std::numbers::pi_v<float> / 2);
    const Point2 d = VectorSub({5, 7}, {2, 3});
    EXPECT_EQ(d.x, 3);
    EXPECT_EQ(d.y, 4);
    TXParticleSystem s(1);
    EXPECT_FLOAT_EQ(s.TurnToward(-3, 0), std::numbers::pi_v<float>);
    EXPECT_FLOAT_EQ(s.Heading, std::numbers::pi_v<float>);
}

// A template block with every field distinct, read back field by field.
TEST(ParticleTemplate, ReadsEveryFieldAtItsOffset) {
    TemplateBytes t;
    t.I32(0, 3).I32(4, -7).I32(8, 99).I32(12, 0x504).I32(16, 250);
    t.F32(20, 1.5f).F32(24, 0.25f).F32(28, 0.75f).F32(32, 3.25f).F32(36, 0.5f).U8(40, 1);
    t.U8(41, 0xAA).U8(42, 0xAA).U8(43, 0xAA);  // padding is ignored
    const float floats[] = {44, 48, 52, 56, 60,  64,  68,  72,  76, 80,
                            84, 88, 92, 96, 100, 104, 120, 124, 128};
    for (float at : floats) t.F32(std::size_t(at), at / 4 + 0.5f);
    t.U32(108, 0x11223344).U32(112, 0x55667788).U32(116, 0x99AABBCC).U8(132, 2).U8(135, 0xAA);

    std::istringstream in(t.bytes);
    TXParticleSystem s(1);
    ASSERT_TRUE(s.LoadParamsFromStream(&in));
    const TParticleParams& p = s.Params;
    EXPECT_EQ(p.PatternStart, 3);
    EXPECT_EQ(p.PatternEnd, -7);
    EXPECT_EQ(p.Reserved, 99);
    EXPECT_EQ(p.Effect, 0x504);
    EXPECT_EQ(p.EmitRate, 250);
    EXPECT_EQ(p.EmitDuration, 1.5f);
    EXPECT_EQ(p.LifeMin, 0.25f);
    EXPECT_EQ(p.LifeMax, 0.75f);
    EXPECT_EQ(p.Direction, 3.25f);
    EXPECT_EQ(p.Spread, 0.5f);
    EXPECT_EQ(p.AlignToMotion, 1);
    const float got[] = {p.SpeedMin,      p.SpeedMax,      p.GravityMin,    p.GravityMax,
                         p.RadialMin,     p.RadialMax,     p.TangentialMin, p.TangentialMax,
                         p.ScaleStart,    p.ScaleMid,      p.ScaleEnd,      p.ScaleVariance,
                         p.AngleStart,    p.AngleMid,      p.AngleEnd,      p.AngleVariance,
                         p.ColorVariance, p.AlphaVariance, p.MidLife};
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(got[i], floats[i] / 4 + 0.5f) << "offset " << floats[i];
    EXPECT_EQ(p.ColorStart, 0x11223344u);
    EXPECT_EQ(p.ColorMid, 0x55667788u);
    EXPECT_EQ(p.ColorEnd, 0x99AABBCCu);
    EXPECT_EQ(p.ReverseDrawOrder, 2);
}

TEST(ParticleTemplate, ShortEmptyAndMissingEntries) {
    TemplateBytes t;
    t.I32(0, 5).I32(4, 9).F32(20, 2.0f).U32(24, 0x3F80ABCD).F32(28, 3.0f);
    const std::string bytes = t.bytes.substr(0, 26);  // half of LifeMin is there

    TXParticleSystem s(1);
    s.Params = StillParams();
    std::istringstream shortIn(bytes);
    EXPECT_TRUE(s.LoadParamsFromStream(&shortIn));
    EXPECT_EQ(s.Params.PatternStart, 5);
    EXPECT_EQ(s.Params.PatternEnd, 9);
    EXPECT_EQ(s.Params.EmitDuration, 2.0f);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(s.Params.LifeMin), 0x0000ABCDu);  // the rest zero
    EXPECT_EQ(s.Params.LifeMax, 0);  // and so is all the rest
    EXPECT_EQ(s.Params.ColorEnd, 0u);
    EXPECT_EQ(s.Params.MidLife, 0);

    // A longer entry: only its first 136 bytes count.
    std::istringstream longIn(t.bytes + std::string(64, '\x7F'));
    EXPECT_TRUE(s.LoadParamsFromStream(&longIn));
    EXPECT_EQ(s.Params.LifeMax, 3.0f);
    EXPECT_EQ(s.Params.ReverseDrawOrder, 0);

    std::istringstream empty("");
    EXPECT_FALSE(s.LoadParamsFromStream(&empty));
    EXPECT_FALSE(s.LoadParamsFromStream(nullptr));

    Archive archive = rz::testing::MakeArchive("template", {{"fire.pss", t.bytes}});
    s.Params = StillParams();
    EXPECT_FALSE(s.LoadParamsFromArchive(archive, "smoke.pss"));
    EXPECT_EQ(s.Params.LifeMin, 100);  // left as it was
    EXPECT_TRUE(s.LoadParamsFromArchive(archive, "FIRE.pss"));
    EXPECT_EQ(s.Params.LifeMax, 3.0f);
    s.ClearParams();
    EXPECT_EQ(s.Params.PatternStart, 0);
}

// Particles emitted per update, rounding halves to even and carrying the rest.
TEST(ParticleSystem, EmissionCountsCarryTheRemainder) {
    struct Case {
        std::int32_t rate;
        float delta;
        std::vector<int> perUpdate;
    };
    const Case cases[] = {
        {50, 0.01f, {0, 1, 0, 1, 0, 1}},  // 0.5 to 0, then 1.0 to 1
        {4, 0.125f, {0, 1, 0, 1}},
        {12, 0.125f, {2, 1, 2, 1}},             // 1.5 to 2, leaving -0.5
        {20, 0.125f, {2, 3, 2, 3}},             // 2.5 to 2, then 3.0
        {6, 0.125f, {1, 0, 1, 1, 1, 0, 1, 1}},  // 0.75, 0.5, 1.25, 1.0, ...
        {0, 0.01f, {0, 0, 0}},
        {-50, 0.01f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        TXParticleSystem s(5000);
        s.Params = StillParams();
        s.Params.EmitRate = c.rate;
        s.Start();
        ASSERT_TRUE(s.Emitting());
        std::vector<int> got;
        for (std::size_t i = 0; i < c.perUpdate.size(); ++i) {
            const int before = s.LiveCount;
            s.Update(c.delta);
            got.push_back(s.LiveCount - before);
        }
        EXPECT_EQ(got, c.perUpdate);
    }
}

TEST(ParticleSystem, EmissionClockCapacityAndStop) {
    TXParticleSystem s(5000);
    s.Params = StillParams();
    s.Params.EmitRate = 100;
    s.Params.EmitDuration = 0.035f;
    s.Start();
    for (int i = 0; i < 3; ++i) s.Update(0.01f);
    EXPECT_EQ(s.LiveCount, 3);
    s.Update(0.01f);  // the clock runs out before this update's emission
    EXPECT_FALSE(s.Emitting());
    EXPECT_EQ(s.LiveCount, 3);

    s.Params.EmitDuration = 0;  // never emits
    s.Start();
    EXPECT_FALSE(s.Emitting());
    s.Update(0.01f);
    EXPECT_EQ(s.LiveCount, 3);

    // At capacity the lost particles are not carried over.
    TXParticleSystem small(4);
    small.Params = StillParams();
    small.Params.EmitRate = 1000;
    small.Start();
    small.Update(0.01f);
    EXPECT_EQ(small.LiveCount, 4);
    EXPECT_EQ(small.Remainder, 0);
    small.Stop(false);
    EXPECT_EQ(small.LiveCount, 4);
    small.Start();
    small.Stop(true);
    EXPECT_FALSE(small.Emitting());
    EXPECT_EQ(small.LiveCount, 0);

    // No shape: no start and no emission.
    small.ClearShapePoints();
    small.Start();
    EXPECT_FALSE(small.Emitting());
    small.Emit();
    EXPECT_EQ(small.LiveCount, 0);

    // A smaller capacity keeps the live count inside the array.
    small.AddShapePoint({});
    for (int i = 0; i < 4; ++i) small.Emit();
    small.SetCapacity(2);
    EXPECT_EQ(small.LiveCount, 2);
    EXPECT_EQ(small.Particles.size(), 2u);
}

// One particle from a plain template: where it starts, how fast it goes.
TEST(ParticleSystem, EmittedParticleTakesTheTemplate) {
    ScriptedRandom general;
    TXParticleSystem s(10);
    s.GeneralRandom = &general;
    s.Params = StillParams();
    s.Params.PatternStart = 2;
    s.Params.PatternEnd = 6;
    s.Params.LifeMin = s.Params.LifeMax = 2;
    s.Params.SpeedMin = s.Params.SpeedMax = 5;
    s.Params.Direction = std::numbers::pi_v<float> / 2;  // right
    s.Params.GravityMin = s.Params.GravityMax = 3;
    s.Params.ScaleStart = 1;
    s.Params.ScaleMid = 2;
    s.Params.ColorStart = 0x80402010;
    s.Params.ColorMid = 0xFF804020;
    const TShapePoint points[] = {{100, 0}, {0, 50}};
    EXPECT_EQ(s.AddShapePoint({7, 7}), 1);
    s.AddShapePoints(points, 1);
    ASSERT_EQ(s.Shape.size(), 4u);
    s.MoveTo(10, 20, false);
    general.Push(3, 4);  // the point (0, 50)
    s.Emit();
    ASSERT_EQ(s.LiveCount, 1);
    const TParticle& p = s.Particles[0];
    EXPECT_NEAR(p.X, 10, 1.0001);
    EXPECT_NEAR(p.Y, 70, 1.0001);
    EXPECT_FLOAT_EQ(p.CenterOffsetX, 10 - p.X);
    EXPECT_FLOAT_EQ(p.CenterOffsetY, 20 - p.Y);
    EXPECT_NEAR(p.VX, 5, 1e-5);
    EXPECT_NEAR(p.VY, 0, 1e-5);
    EXPECT_EQ(p.Gravity, 3);
    EXPECT_EQ(p.Life, 2);
    EXPECT_EQ(p.Mid, 1);
    EXPECT_EQ(p.Pattern, 2);
    EXPECT_EQ(p.PatternRate, 2);
    EXPECT_EQ(p.Scale, 1);
    EXPECT_EQ(p.ScaleRate, 1);
    EXPECT_EQ(PackColor(p.Color), 0x80402010u);  // no variance: the start colour
    EXPECT_FLOAT_EQ(p.ColorRate.C0, 16);
    EXPECT_FLOAT_EQ(p.ColorRate.C3, 127);

    // No pattern change when the end pattern is negative or the start one.
    for (std::int32_t end : {-1, 2}) {
        s.Params.PatternEnd = end;
        general.Push(0);
        s.Emit();
        EXPECT_EQ(s.Particles[std::size_t(s.LiveCount - 1)].PatternRate, 0) << end;
    }
}

TEST(ParticleSystem, AlignToMotionTurnsWithTheEmitter) {
    TXParticleSystem s(10);
    s.Params = StillParams();
    s.Params.AlignToMotion = 1;
    s.Params.SpeedMin = s.Params.SpeedMax = 4;
    s.Start();
    s.MoveBy(-30, 0, false);  // moving left: the way back points along +X
    s.Emit();
    // atan2 of (+X) is 0, so the direction stays 0: down.
    EXPECT_NEAR(s.Particles[0].VY, 4, 1e-5);
    s.PrevX = s.X;
    s.PrevY = s.Y - 10;  // came from above: the way back points up (a quarter turn toward -Y)
    s.Emit();
    EXPECT_NEAR(s.Particles[1].VX, -4, 1e-5);
    EXPECT_NEAR(s.Particles[1].VY, 0, 1e-5);
}

// The update switches a particle to its end rates on the update that passes its mid-life.
TEST(ParticleSystem, TwoStageLifeSwitchesAtTheCrossing) {
    TXParticleSystem s(1);
    s.Params = StillParams();
    s.Params.LifeMin = s.Params.LifeMax = 1;
    s.Params.ScaleStart = 1;
    s.Params.ScaleMid = 3;
    s.Params.ScaleEnd = 0;
    s.Params.AngleStart = 0;
    s.Params.AngleMid = 1;
    s.Params.AngleEnd = 1;
    s.Params.ColorStart = 0xFF000000;
    s.Params.ColorMid = 0xFF000064;  // red 100
    s.Params.ColorEnd = 0xFF000000;
    s.Emit();
    const TParticle& p = s.Particles[0];
    ASSERT_FLOAT_EQ(p.ScaleRate, 4);

    struct Step {
        float scale, scaleRate, red, redRate;
    };
    const Step steps[] = {
        {1.8f, 4, 40, 200},
        {2.6f, 4, 80, 200},
        // Crossing: scale steps at the old rate, then the end rate is set; the colour takes
        // its step at the new rate.
        {3.4f, -6.8f, 48, -160},
        {2.04f, -6.8f, 16, -160},
    };
    for (const Step& step : steps) {
        s.Update(0.2f);
        ASSERT_EQ(s.LiveCount, 1);
        EXPECT_NEAR(p.Scale, step.scale, 1e-4);
        EXPECT_NEAR(p.ScaleRate, step.scaleRate, 1e-4);
        EXPECT_NEAR(p.Color.C0, step.red, 1e-3);
        EXPECT_NEAR(p.ColorRate.C0, step.redRate, 1e-3);
    }
    s.Update(0.2f);  // age 1.0: gone
    EXPECT_EQ(s.LiveCount, 0);
}

TEST(ParticleSystem, ColourStaysInRange) {
    TXParticleSystem s(1);
    s.Params = StillParams();
    s.Params.ColorStart = 0x00000000;
    s.Params.ColorMid = 0xFFFFFFFF;
    s.Params.ColorVariance = 5;   // past the mid colour
    s.Params.AlphaVariance = -5;  // and the other way
    s.Emit();
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(s.Particles[0].Color[i], 0);
        EXPECT_LE(s.Particles[0].Color[i], 255);
    }
    s.Particles[0].ColorRate = {-1e6f, 1e6f, 0, 0};
    s.Update(0.01f);
    EXPECT_EQ(s.Particles[0].Color.C0, 0);
    EXPECT_EQ(s.Particles[0].Color.C1, 255);
}

// Speed, gravity, radial and tangential pull over one update, from a still particle.
TEST(ParticleSystem, ParticlesMoveUnderTheirForces) {
    struct Case {
        const char* what;
        float px, py, vx, vy, gravity, radial, tangential;
        float wantVX, wantVY;
    };
    // The centre point is the emitter (0, 0) plus the zero centre offset; delta 0.1 makes each
    // pull worth one unit of speed.
    const Case cases[] = {
        {"speed", 10, 0, 3, -2, 0, 0, 0, 3, -2},
        {"gravity", 10, 0, 0, 0, 1, 0, 0, 0, 1},
        {"radial pushes away", 10, 0, 0, 0, 0, 1, 0, 1, 0},
        {"radial pulls in", 0, -10, 0, 0, 0, -2, 0, 0, 2},
        {"tangential turns", 10, 0, 0, 0, 0, 0, 1, 0, 1},
        {"tangential above", 0, -10, 0, 0, 0, 0, 1, 1, 0},
        {"on the centre: no pull", 0, 0, 0, 0, 0, 5, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TXParticleSystem s(1);
        s.Params = StillParams();
        s.LiveCount = 1;
        TParticle& p = s.Particles[0];
        p = TParticle{};
        p.Life = 100;
        p.Mid = 50;
        p.X = c.px;
        p.Y = c.py;
        p.VX = c.vx;
        p.VY = c.vy;
        p.Gravity = c.gravity;
        p.Radial = c.radial;
        p.Tangential = c.tangential;
        s.Update(0.1f);
        EXPECT_NEAR(p.VX, c.wantVX, 1e-5);
        EXPECT_NEAR(p.VY, c.wantVY, 1e-5);
        EXPECT_NEAR(p.X, c.px + c.wantVX * 0.1f, 1e-5);
        EXPECT_NEAR(p.Y, c.py + c.wantVY * 0.1f, 1e-5);
    }
}

TEST(ParticleSystem, RemovalKeepsTheOrder) {
    TXParticleSystem s(10);
    for (int i = 0; i < 10; ++i) {
        s.Particles[std::size_t(i)] = TParticle{};
        s.Particles[std::size_t(i)].Life = i % 2 == 0 ? 3.0f : 1.0f;
        s.Particles[std::size_t(i)].Mid = 10;
        s.Particles[std::size_t(i)].Pattern = float(i);  // its id
    }
    s.LiveCount = 10;
    s.Update(0.5f);
    EXPECT_EQ(s.LiveCount, 10);
    s.Update(0.5f);
    ASSERT_EQ(s.LiveCount, 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.Particles[std::size_t(i)].Pattern, float(2 * i));
}

TEST(ParticleSystem, MoveByWithAndWithoutItsParticles) {
    struct Case {
        const char* what;
        bool emitting, moveParticles;
        float wantPrevX, wantPrevY, wantParticleX;
    };
    // Emitter at (10, 20), prev (4, 5), one particle at x 1; moved by (100, 200).
    const Case cases[] = {
        {"particles go along", true, true, 104, 205, 101},
        {"particles go along, stopped", false, true, 104, 205, 101},
        {"emitting: the path is filled", true, false, 10, 20, 1},
        {"stopped: no streak later", false, false, 110, 220, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TXParticleSystem s(5);
        s.X = 10;
        s.Y = 20;
        s.PrevX = 4;
        s.PrevY = 5;
        s.EmitTimer = c.emitting ? 0.0f : -1.0f;
        s.LiveCount = 1;
        s.Particles[0].X = 1;
        s.MoveBy(100, 200, c.moveParticles);
        EXPECT_EQ(s.X, 110);
        EXPECT_EQ(s.Y, 220);
        EXPECT_EQ(s.PrevX, c.wantPrevX);
        EXPECT_EQ(s.PrevY, c.wantPrevY);
        EXPECT_EQ(s.Particles[0].X, c.wantParticleX);
    }
    TXParticleSystem s(5);
    s.MoveTo(30, 40, false);
    s.MoveTo(35, 50, true);
    EXPECT_EQ(s.X, 35);
    EXPECT_EQ(s.PrevY, 50);
}

// The update spreads one update's emission along the emitter's way since the last update.
TEST(ParticleSystem, EmissionFillsTheEmittersPath) {
    TXParticleSystem s(5000);
    s.Params = StillParams();
    s.Params.EmitRate = 10000;
    s.Start();
    s.X = 200;  // written directly, as the cursor moves its trail
    s.Update(0.01f);
    ASSERT_EQ(s.LiveCount, 100);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < s.LiveCount; ++i) {
        lo = std::min(lo, s.Particles[std::size_t(i)].X);
        hi = std::max(hi, s.Particles[std::size_t(i)].X);
    }
    EXPECT_LT(lo, 20);
    EXPECT_GT(hi, 180);
    EXPECT_EQ(s.PrevX, 200);
}

struct DrawFixture {
    DrawFixture() {
        images.Add("spark", 20, 30, 10, 16, 16);
        system.Image = images.At(0);
        system.Params = StillParams();
        system.Params.Effect = 0x504;
    }
    void Put(float x, float y, float pattern = 0, float scale = 1) {
        TParticle& p = system.Particles[std::size_t(system.LiveCount++)];
        p = TParticle{};
        p.X = x;
        p.Y = y;
        p.Pattern = pattern;
        p.Scale = scale;
        p.Color = {255, 0, 0, 128};
    }
    std::vector<int> Patterns() const {
        std::vector<int> out;
        for (const CanvasCall& c : canvas.calls) out.push_back(c.pattern);
        return out;
    }
    FakeImageList images;
    FakeCanvas canvas;
    TXParticleSystem system{10};
};

TEST(ParticleDraw, OrderPlacementAndColour) {
    DrawFixture f;
    f.Put(100, 100, 0);
    f.Put(200, 100, 1.9f);
    f.Put(300, 100, 2, 2);
    f.system.Draw(f.canvas, 5, -7);
    EXPECT_EQ(f.Patterns(), (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(f.canvas.calls.size(), 3u);
    const CanvasCall& third = f.canvas.calls[2];
    EXPECT_EQ(third.image, "spark");
    EXPECT_EQ(third.effect, 0x504u);
    EXPECT_EQ(third.colors.c[0], 0x800000FFu);
    EXPECT_EQ(third.colors.c[3], 0x800000FFu);
    // Centred on (offset + position), the visible 16 x 16 scaled by 2.
    EXPECT_FLOAT_EQ(third.quad.p[0].x, 305 - 16);
    EXPECT_FLOAT_EQ(third.quad.p[0].y, 93 - 16);
    EXPECT_FLOAT_EQ(third.quad.p[2].x, 305 + 16);

    f.canvas.calls.clear();
    f.system.Params.ReverseDrawOrder = 1;
    f.system.Draw(f.canvas, 0, 0);
    EXPECT_EQ(f.Patterns(), (std::vector<int>{2, 1, 0}));

    f.canvas.calls.clear();
    f.system.Image = nullptr;
    f.system.Draw(f.canvas, 0, 0);
    f.system.LiveCount = 0;
    f.system.Image = f.images.At(0);
    f.system.Draw(f.canvas, 0, 0);
    EXPECT_TRUE(f.canvas.calls.empty());
}

TEST(ParticleDraw, RotationAsTheSprites) {
    DrawFixture f;
    f.Put(100, 100);
    f.system.Particles[0].Angle = std::numbers::pi_v<float> / 2;  // a quarter turn clockwise
    f.system.Draw(f.canvas, 0, 0);
    ASSERT_EQ(f.canvas.calls.size(), 1u);
    // The pattern's top-left corner comes to the top right.
    EXPECT_NEAR(f.canvas.calls[0].quad.p[0].x, 108, 1e-4);
    EXPECT_NEAR(f.canvas.calls[0].quad.p[0].y, 92, 1e-4);
}

// Half the cell (10 x 15) past the edge of the 800 x 600 screen is the limit; scale is not
// considered.
TEST(ParticleDraw, OffScreenParticlesAreCulled) {
    struct Case {
        float x, y;
        bool drawn;
    };
    const Case cases[] = {
        {-10, 300, true}, {-10.5f, 300, false}, {810, 300, true}, {810.5f, 300, false},
        {400, -15, true}, {400, -15.5f, false}, {400, 615, true}, {400, 615.5f, false},
        {-10, -15, true}, {1e30f, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        DrawFixture f;
        f.Put(c.x, c.y, 0, 50);
        f.system.Draw(f.canvas, 0, 0);
        EXPECT_EQ(f.canvas.calls.size(), c.drawn ? 1u : 0u);
    }
}

}  // namespace
}  // namespace rz::test
