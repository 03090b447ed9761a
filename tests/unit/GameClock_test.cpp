#include <gtest/gtest.h>

#include <time.h>

#include <limits>

#include "core/GameClock.h"
#include "support/TestSupport.h"

namespace {
// Wall-clock times around the points where 32-bit millisecond arithmetic wraps.
struct WrapCase {
    const char* name;
    int64_t startWallMs;
    int64_t elapsed;
};

class ClockWrap : public ::testing::TestWithParam<WrapCase> {
  protected:
    void TearDown() override { ManualClock::uninstall(); }
};

TEST_P(ClockWrap, CountsMillisecondsSinceStartAcrossTheWrap) {
    const WrapCase& c = GetParam();
    ManualClock::install(c.startWallMs);
    EXPECT_EQ(readGameClock(), 0);
    ManualClock::advance(c.elapsed);
    EXPECT_EQ(readGameClock(), static_cast<int32_t>(c.elapsed));
    EXPECT_EQ(nowMs, static_cast<int32_t>(c.elapsed));
}

INSTANTIATE_TEST_SUITE_P(
    Clock, ClockWrap,
    ::testing::Values(WrapCase{"Plain", 5000, 1234},
                      // seconds * 1000 passes INT32_MAX during the run
                      WrapCase{"PastSignedMax", int64_t(std::numeric_limits<int32_t>::max()) - 500, 2000},
                      // and passes 2^32 (the unsigned wrap)
                      WrapCase{"PastUnsignedWrap", (int64_t(1) << 32) - 700, 5000},
                      // today's wall clock, a week into the run
                      WrapCase{"Today", int64_t(1797000000) * 1000, int64_t(7) * 24 * 3600 * 1000}),
    [](const ::testing::TestParamInfo<WrapCase>& i) { return i.param.name; });

TEST(Clock, DeadlinesCompareWithWrappingArithmetic) {
    int32_t now = std::numeric_limits<int32_t>::max() - 10;
    int32_t deadline = clockAdd(now, 100); // wraps negative
    EXPECT_LT(deadline, now);
    EXPECT_GT(clockSub(deadline, now), 0); // still 100 ms ahead
    EXPECT_EQ(clockSub(deadline, now), 100);
}

// The game runs on the monotonic clock: setting the date (by hand or by time synchronisation) would
// otherwise run tweens below their start and hold every cooldown shut for the length of the step.
TEST(Clock, SystemSourceIsTheMonotonicClock) {
    auto monotonicUs = [] {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
    };
    for (int i = 0; i < 3; ++i) {
        int64_t before = monotonicUs();
        ClockReading r = systemClock();
        int64_t after = monotonicUs();
        int64_t read = r.sec * 1000000 + r.usec;
        EXPECT_LE(before, read);
        EXPECT_LE(read, after);
        EXPECT_GE(r.usec, 0);
        EXPECT_LT(r.usec, 1000000);
    }
    EXPECT_EQ(clockSource, &systemClock);
}

TEST(Clock, SystemClockStartsNearZero) {
    // startMs is taken before main; the first read is small and never negative.
    int32_t first = readGameClock();
    EXPECT_GE(first, 0);
    EXPECT_LT(first, 60000);
}
} // namespace
