// A new particle takes its values from the particle generator in one fixed order, each from
// its own range, with the scale, angle and colour varied toward their mid-life values.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>

#include "sprites/ParticleRandom.h"
#include "tests/sprites/ParticleTestKit.h"

namespace rz {
namespace {

using testing::StillParams;

// The generator's sequence worked out on its own: each draw advances the seed once and
// lands between the smaller and the larger end, both included.
struct Sequence {
    // Unsigned 32-bit, so the multiply and add in Next wrap modulo 2^32. From seed 0 the first
    // step gives 2531011, whose upper 16 bits are 38.
    std::uint32_t seed;
    // The ends may come in either order, which the downward ranges rely on. From seed 0, Next(0,
    // 1000) is 1000 * 38 / 65535, about 0.58.
    double Next(double a, double b) {
        seed = seed * 214013u + 2531011u;
        const double lo = std::min(a, b), hi = std::max(a, b);
        return static_cast<float>(lo + (hi - lo) * double(seed >> 16) / 65535.0);
    }
};

// A variance says how far the range reaches from the start value toward the mid-life one: 0 stays
// at the start, 1 reaches the mid value, more goes past it. Scale 1 to 3 with variance 0.5 draws
// from 1 to 2.
struct EmitCase {
    const char* what;
    std::uint32_t seed;
    float scaleStart, scaleMid, scaleVariance;
    float angleStart, angleMid, angleVariance;
    std::uint32_t colorStart, colorMid;
    float colorVariance, alphaVariance;
};

// GoogleTest finds this by argument-dependent lookup and prints the description for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const EmitCase& c, std::ostream* os) {
    *os << c.what;
}

// In the third case a colour byte of 200 heading for 250 with a factor of 2 would come to 300, so
// the clamp to 255 is reached.
const EmitCase kEmitCases[] = {
    {"growing, turning, brightening", 1, 1, 3, 0.5f, 0.2f, 1.2f, 0.8f, 0x80402010, 0xFF804020, 0.6f,
     0.3f},
    {"shrinking and turning back: the ranges run downward", 777, 2, 0.5f, 0.4f, 1.5f, -0.5f, 0.25f,
     0xFF808080, 0x10204080, 0.9f, 0.1f},
    {"variance past 1 runs beyond the mid-life values; colour clamped", 424242, 1, 2, 1.5f, 0, 1, 2,
     0x40C8C8C8, 0xC0FAFAFA, 2, 1.8f},
    {"no variance: the start values", 99, 1.5f, 3, 0, 0.5f, 2, 0, 0x11223344, 0x55667788, 0, 0},
};

class EmitDraws : public ::testing::TestWithParam<EmitCase> {};

// Emits one particle, then replays the same seed through Sequence. The calls to Next below must
// stay in the emitter's order, since swapping two of them changes both values.
TEST_P(EmitDraws, EveryFieldFromItsDrawInOrder) {
    const EmitCase& c = GetParam();
    TXParticleSystem s(4);
    s.Params = StillParams();
    TParticleParams& q = s.Params;
    // Every range apart from the others, so each value tells which draw it took.
    q.LifeMin = 10, q.LifeMax = 20, q.MidLife = 0.4f;
    q.Direction = 0.3f, q.Spread = 1.1f;
    q.SpeedMin = 30, q.SpeedMax = 70;
    q.GravityMin = -5, q.GravityMax = -2;
    q.RadialMin = 100, q.RadialMax = 300;
    q.TangentialMin = 7, q.TangentialMax = 8;
    q.ScaleStart = c.scaleStart, q.ScaleMid = c.scaleMid, q.ScaleVariance = c.scaleVariance;
    q.AngleStart = c.angleStart, q.AngleMid = c.angleMid, q.AngleVariance = c.angleVariance;
    q.ColorStart = c.colorStart, q.ColorMid = c.colorMid;
    q.ColorVariance = c.colorVariance, q.AlphaVariance = c.alphaVariance;
    q.PatternStart = 1, q.PatternEnd = 5;
    TParticleRandom rand;
    rand.Seed = c.seed;
    s.Rand = &rand;
    // The previous and current positions differ, so the draw along the emitter's path shows up in
    // X and Y.
    s.PrevX = 100, s.PrevY = 200;
    s.X = 160, s.Y = 240;
    s.Emit();
    ASSERT_EQ(s.LiveCount, 1);
    const TParticle& p = s.Particles[0];

    Sequence r{c.seed};
    const double life = r.Next(10, 20);
    const double t = r.Next(0, 1);
    // One draw t serves both coordinates and puts the particle on the line from the previous
    // position to the current one; t = 0.5 gives (130, 220). Each coordinate then gets its own
    // shift of up to 1.
    const double x = float(100 + 60 * t) + r.Next(-1, 1);
    const double y = float(200 + 40 * t) + r.Next(-1, 1);
    // The spread is the full width of the cone, centred on the direction: 0.3 with a spread of 1.1
    // runs from -0.25 to 0.85.
    const double a = 0.3 + r.Next(0, 1.1) - 0.55;
    const double speed = r.Next(30, 70);
    const double gravity = r.Next(-5, -2);
    const double radial = r.Next(100, 300);
    const double tangential = r.Next(7, 8);
    const double scale =
        r.Next(c.scaleStart, c.scaleStart + (c.scaleMid - c.scaleStart) * c.scaleVariance);
    const double angle =
        r.Next(c.angleStart, c.angleStart + (c.angleMid - c.angleStart) * c.angleVariance);
    // The three colour channels share v and alpha has w. A variance of 0 still uses up its draw.
    const double v = r.Next(0, c.colorVariance);
    const double w = r.Next(0, c.alphaVariance);
    EXPECT_EQ(rand.Seed, r.seed) << "thirteen draws, no more";

    const double mid = life * 0.4f;
    auto near = [](double want) { return 1e-4 * std::max(1.0, std::fabs(want)); };
    EXPECT_NEAR(p.Life, life, near(life));
    EXPECT_NEAR(p.Mid, mid, near(mid));
    EXPECT_NEAR(p.X, x, near(x));
    EXPECT_NEAR(p.Y, y, near(y));
    EXPECT_NEAR(p.CenterOffsetX, 160 - x, 1e-3);
    EXPECT_NEAR(p.CenterOffsetY, 240 - y, 1e-3);
    EXPECT_NEAR(p.VX, std::sin(a) * speed, 1e-3);
    EXPECT_NEAR(p.VY, std::cos(a) * speed, 1e-3);
    EXPECT_NEAR(p.Gravity, gravity, near(gravity));
    EXPECT_NEAR(p.Radial, radial, near(radial));
    EXPECT_NEAR(p.Tangential, tangential, near(tangential));
    EXPECT_NEAR(p.Scale, scale, near(scale));
    // The rate starts from the drawn scale, not from the template's start, so the particle arrives
    // at the mid value at mid-life whatever was drawn.
    EXPECT_NEAR(p.ScaleRate, (c.scaleMid - scale) / mid, 1e-4);
    EXPECT_NEAR(p.Angle, angle, near(angle));
    EXPECT_NEAR(p.AngleRate, (c.angleMid - angle) / mid, 1e-4);
    EXPECT_NEAR(p.PatternRate, 4 / life, 1e-5);
    const float channels[4] = {p.Color.C0, p.Color.C1, p.Color.C2, p.Color.C3};
    const float rates[4] = {p.ColorRate.C0, p.ColorRate.C1, p.ColorRate.C2, p.ColorRate.C3};
    for (int i = 0; i < 4; ++i) {
        const double s1 = (c.colorStart >> (8 * i)) & 0xFF, s2 = (c.colorMid >> (8 * i)) & 0xFF;
        // The clamp comes before the rate: a channel clamped from 300 to 255 heads for 250 from
        // 255.
        const double want = std::clamp(s1 + (s2 - s1) * (i < 3 ? v : w), 0.0, 255.0);
        EXPECT_NEAR(channels[i], want, 1e-3) << "channel " << i;
        EXPECT_NEAR(rates[i], (s2 - want) / mid, 1e-3) << "channel " << i;
    }
}

// Test names may not hold spaces or punctuation, so the index is used rather than the description.
INSTANTIATE_TEST_SUITE_P(Templates, EmitDraws, ::testing::ValuesIn(kEmitCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ParticleEmit, TheNextParticleGoesOnFromWhereTheSequenceStood) {
    TXParticleSystem s(4);
    s.Params = StillParams();
    s.Params.LifeMin = 0, s.Params.LifeMax = 1000;
    TParticleRandom rand;
    s.Rand = &rand;
    s.Emit();
    s.Emit();
    Sequence r{0};
    const double first = r.Next(0, 1000);
    // Uses up the other twelve draws of the first particle. Their ranges don't matter, as a draw
    // moves the seed on by one step whatever its ends.
    for (int i = 1; i < 13; ++i) r.Next(0, 1);
    const double second = r.Next(0, 1000);
    EXPECT_NEAR(s.Particles[0].Life, first, 1e-2);
    EXPECT_NEAR(s.Particles[1].Life, second, 1e-2);
    EXPECT_NE(s.Particles[0].Life, s.Particles[1].Life);
}

}  // namespace
}  // namespace rz
