// The frame timer's pace, tick by tick on a counter of microseconds: ticks keep a steady
// schedule of one a period, a tick that wakes late is made up a little at a time, never by
// a short interval, and a tick a whole period behind starts the schedule again from itself.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/TickPacer.h"

namespace rz {
namespace {

constexpr std::uint64_t kPeriod = 10000;   // 100 ticks a second
constexpr std::uint64_t kShortest = 5000;  // no tick comes sooner after the one before
constexpr std::uint64_t kStart = 1000000;

// The main loop as it runs the timer: it sleeps until the next tick is due and wakes
// `late(k)` after it, runs tick k, which lasts `length(k)`, and goes round again at once
// when the next one is already due. Returns when each tick started.
std::vector<std::uint64_t> TickStarts(int ticks, const std::function<std::uint64_t(int)>& late,
                                      const std::function<std::uint64_t(int)>& length) {
    TickPacer pacer;
    pacer.Start(kStart);
    std::vector<std::uint64_t> starts;
    std::uint64_t now = kStart;
    for (int k = 0; k < ticks; ++k) {
        if (!pacer.Due(now)) now = pacer.NextDue() + late(k);
        starts.push_back(now);
        pacer.Tick(now, kPeriod);
        now += length(k);
    }
    return starts;
}

// A repeatable scatter of wake-ups, up to `most` late.
std::uint64_t Scatter(int k, std::uint64_t most) {
    return (static_cast<std::uint64_t>(k) * 2654435761u >> 7) % (most + 1);
}

const auto kOnTime = [](int) -> std::uint64_t { return 0; };
const auto kQuick = [](int) -> std::uint64_t { return 1500; };

TEST(TickPacer, ALateTickIsNeverFollowedByAShortInterval) {
    const struct {
        std::string what;
        std::function<std::uint64_t(int)> late, length;
    } cases[] = {
        {"one wake-up 3 ms late", [](int k) -> std::uint64_t { return k == 5 ? 3000 : 0; }, kQuick},
        {"one wake-up 9.9 ms late", [](int k) -> std::uint64_t { return k == 5 ? 9900 : 0; },
         kQuick},
        {"one wake-up 14 ms late", [](int k) -> std::uint64_t { return k == 5 ? 14000 : 0; },
         kQuick},
        {"every wake-up up to 3 ms late", [](int k) { return Scatter(k, 3000); }, kQuick},
        {"every wake-up up to 12 ms late", [](int k) { return Scatter(k, 12000); }, kQuick},
        {"every wake-up 5 ms late, one 9.9 ms",
         [](int k) -> std::uint64_t { return k == 5 ? 9900 : 5000; }, kQuick},
        {"every wake-up 3 ms late, one 30 ms",
         [](int k) -> std::uint64_t { return k == 5 ? 30000 : 3000; }, kQuick},
        {"one tick lasting 60 ms", kOnTime,
         [](int k) -> std::uint64_t { return k == 5 ? 60000 : 1500; }},
        {"every tick lasting 9.5 ms, a few 25 ms", kOnTime,
         [](int k) -> std::uint64_t { return k % 7 == 3 ? 25000 : 9500; }},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint64_t> starts = TickStarts(300, c.late, c.length);
        for (std::size_t k = 1; k < starts.size(); ++k)
            ASSERT_GE(starts[k] - starts[k - 1], kShortest) << c.what << ", tick " << k;
    }
}

TEST(TickPacer, WakingUpLateNowAndThenStillGivesAHundredTicksASecond) {
    const struct {
        std::string what;
        std::function<std::uint64_t(int)> late;
    } cases[] = {
        {"on time", kOnTime},
        {"every wake-up up to 1 ms late", [](int k) { return Scatter(k, 1000); }},
        {"every wake-up up to 3 ms late", [](int k) { return Scatter(k, 3000); }},
        {"every fourth wake-up 6 ms late",
         [](int k) -> std::uint64_t { return k % 4 == 0 ? 6000 : 0; }},
    };
    for (const auto& c : cases) {
        // 1,001 ticks span ten seconds, give or take the last one's lateness.
        const std::vector<std::uint64_t> starts = TickStarts(1001, c.late, kQuick);
        // Never ahead of the schedule, so never more than a hundred a second either.
        for (std::size_t k = 0; k < starts.size(); ++k)
            ASSERT_GE(starts[k] - kStart, k * kPeriod) << c.what << ", tick " << k;
        const std::uint64_t span = starts.back() - starts.front();
        EXPECT_GE(span, 1000 * kPeriod) << c.what;
        EXPECT_LE(span, 1000 * kPeriod + kPeriod) << c.what;
    }
}

// A timer that wakes up late by about the same few milliseconds every time (a coarse timer, a
// virtual machine, a processor saving power) still gives a hundred ticks a second, so the
// game runs at its speed; as does one late by anything from nothing to half a period.
TEST(TickPacer, ASteadyOrScatteredLateWakeUpStillGivesAHundredTicksASecond) {
    std::mt19937 draws(20270103);
    std::uniform_int_distribution<std::uint64_t> upToHalf(0, kPeriod / 2);
    std::vector<std::uint64_t> scattered(2000);
    for (std::uint64_t& late : scattered) late = upToHalf(draws);
    const auto steady = [](std::uint64_t late) {
        return [late](int) -> std::uint64_t { return late; };
    };
    const struct {
        std::string what;
        std::function<std::uint64_t(int)> late;
    } cases[] = {
        {"every wake-up 1 ms late", steady(1000)},
        {"every wake-up 2 ms late", steady(2000)},
        {"every wake-up 2.5 ms late", steady(2500)},
        {"every wake-up 3 ms late", steady(3000)},
        {"every wake-up 4 ms late", steady(4000)},
        {"every wake-up 5 ms late", steady(5000)},
        {"every wake-up 0 to 5 ms late at random", [&](int k) { return scattered[k]; }},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint64_t> starts = TickStarts(1500, c.late, kQuick);
        int ticks = 0;  // in the first ten seconds
        for (std::uint64_t start : starts) ticks += start - kStart < 1000 * kPeriod;
        EXPECT_EQ(ticks / 10.0, 100.0) << c.what << ": ticks a second";
    }
}

TEST(TickPacer, AStallIsNotCaughtUpTheScheduleStartsAgainFromTheLateTick) {
    const std::vector<std::uint64_t> starts =
        TickStarts(10, kOnTime, [](int k) -> std::uint64_t { return k == 2 ? 60000 : 1500; });
    const std::vector<std::uint64_t> want = {0,      10000,  20000,  80000,  90000,
                                             100000, 110000, 120000, 130000, 140000};
    ASSERT_EQ(starts.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) EXPECT_EQ(starts[k] - kStart, want[k]) << k;
}

// Where "late" ends and "a whole period behind" begins: a tick that wakes up less than a period
// after its place is made up half a period later and the schedule holds; one that wakes a
// whole period or more after it starts the schedule again, and that tick is lost.
TEST(TickPacer, LessThanAPeriodLateIsMadeUpAWholePeriodLateStartsTheScheduleAgain) {
    const struct {
        std::uint64_t late;
        std::vector<std::uint64_t> want;  // ticks 4 to 8
    } cases[] = {
        {1, {40000, 50001, 60000, 70000, 80000}},     {5000, {40000, 55000, 60000, 70000, 80000}},
        {9999, {40000, 59999, 64999, 70000, 80000}},  {10000, {40000, 60000, 70000, 80000, 90000}},
        {10001, {40000, 60001, 70001, 80001, 90001}}, {25000, {40000, 75000, 85000, 95000, 105000}},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint64_t> starts = TickStarts(
            9, [&](int k) -> std::uint64_t { return k == 5 ? c.late : 0; }, kQuick);
        for (std::size_t k = 4; k < starts.size(); ++k)
            EXPECT_EQ(starts[k] - kStart, c.want[k - 4]) << "late " << c.late << ", tick " << k;
    }
}

}  // namespace
}  // namespace rz
