// The game's general random generator.

#include <gtest/gtest.h>

#include <array>

#include "platform/sdl/ClockRandom.h"

namespace rz {
namespace {

// Draws many numbers and checks what a caller can count on: integers from zero up to but not
// including the limit, zero for a limit of one or less, floats below one, and a sequence fixed by
// the seed.
TEST(ClockRandom, StaysInRangeAndCoversIt) {
    ClockRandom random;
    std::array<int, 7> seen{};
    for (int i = 0; i < 7000; ++i) {
        const int v = random.Random(7);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
        ++seen[static_cast<std::size_t>(v)];
    }
    // An even spread puts about 1000 of the 7000 draws on each value, so 800 leaves ample room for
    // chance.
    for (int count : seen) EXPECT_GT(count, 800);
    EXPECT_EQ(random.Random(0), 0);
    EXPECT_EQ(random.Random(-5), 0);
    EXPECT_EQ(random.Random(1), 0);
    for (int i = 0; i < 1000; ++i) {
        const float f = random.RandomFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
    const int big = random.Random(0x7FFFFFFF);
    EXPECT_GE(big, 0);
}

TEST(ClockRandom, TheSameSeedGivesTheSameGame) {
    ClockRandom a, b;
    a.Seed(1700000000);
    b.Seed(1700000000);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Random(1000), b.Random(1000));
    b.Seed(1700000001);
    int same = 0;
    for (int i = 0; i < 100; ++i) same += a.Random(1000) == b.Random(1000);
    // Unrelated draws out of 1000 values agree about once in a thousand.
    EXPECT_LT(same, 10);
}

}  // namespace
}  // namespace rz
