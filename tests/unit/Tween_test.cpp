/*
 * Tests a timed interpolation from `from` to `to` whose clock is moved only by ManualClock.
 * start() writes the first value to an optional float or int32 target, each update() reads the
 * clock and writes the value for the time passed, and the run ends on the first update after the
 * end time. The cases cover late updates that land exactly on `to`, int targets that truncate, a
 * run with no target, loops with and without swapping ends, and zero durations.
 */
#include <gtest/gtest.h>

#include "core/Tween.h"
#include "support/TestSupport.h"

namespace {
class TweenTest : public ::testing::Test {
  protected:
    // A manual clock is installed for every test so that each advance() alone decides what
    // update() reads.
    void SetUp() override { ManualClock::install(); }
    void TearDown() override { ManualClock::uninstall(); }
    Tween t{};
};

TEST_F(TweenTest, RisingFloatRunWritesTargetAndStopsExactlyOnTo) {
    float target = -1;
    t.start(0.0f, 10.0f, 1000, &target);
    EXPECT_EQ(target, 0.0f); // written at once
    ManualClock::advance(250);
    t.update();
    // 250 of 1000 ms have passed, so the value is 0 + 10 × 0.25 = 2.5.
    EXPECT_FLOAT_EQ(target, 2.5f);
    ManualClock::advance(750); // now == endMs: reaching `to` exactly is not an end yet
    t.update();
    EXPECT_FLOAT_EQ(target, 10.0f);
    EXPECT_TRUE(t.active);
    EXPECT_FALSE(t.finished);
    ManualClock::advance(1);
    t.update();
    EXPECT_EQ(target, 10.0f);
    EXPECT_FALSE(t.active);
    EXPECT_TRUE(t.finished);
    // A stopped tween neither reads the clock nor writes.
    target = 99;
    t.update();
    EXPECT_EQ(target, 99);
}

TEST_F(TweenTest, FallingRunUpdatedLateEndsExactlyOnZero) {
    float target = 0;
    t.start(2.0f, 0.0f, 400, &target);
    // Five seconds is far past the 400 ms run, yet the target is set exactly to `to` rather than
    // past it.
    ManualClock::advance(5000);
    t.update();
    EXPECT_EQ(target, 0.0f);
    EXPECT_FALSE(t.active);
    EXPECT_TRUE(t.finished);
}

TEST_F(TweenTest, EqualEndsKeepValueUntilAfterEnd) {
    float target = 0;
    t.start(3.0f, 3.0f, 100, &target);
    ManualClock::advance(100);
    t.update();
    EXPECT_TRUE(t.active);
    EXPECT_EQ(target, 3.0f);
    ManualClock::advance(1);
    t.update();
    EXPECT_FALSE(t.active);
    EXPECT_EQ(target, 3.0f);
}

TEST_F(TweenTest, IntModeTruncatesAndNeverReachesEight) {
    int32_t frame = -1;
    // An int target gets the truncated value. At 790 ms it gets 7.9 × 790 / 800 ≈ 7.8, so 7. At
    // the end `to` itself, 7.9, is truncated to 7 as well.
    t.start(0.0f, 7.9f, 800, &frame);
    std::vector<int32_t> seen;
    for (int i = 0; i < 100 && t.active; ++i) {
        ManualClock::advance(10);
        t.update();
        seen.push_back(frame);
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 7);
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_LE(seen[i - 1], seen[i]);
    for (int32_t v : seen)
        EXPECT_LE(v, 7);
}

TEST_F(TweenTest, ModeNoneWritesNothing) {
    t.start(0.0f, 1.0f, 100);
    ManualClock::advance(50);
    t.update();
    // With no target the value is still computed on the tween itself: 50 of 100 ms gives 0.5.
    EXPECT_FLOAT_EQ(t.value, 0.5f);
    EXPECT_EQ(t.floatTarget, nullptr);
    EXPECT_EQ(t.intTarget, nullptr);
}

TEST_F(TweenTest, LoopingPingPongSwapsAndRestartsAtTheClockOfTheRestart) {
    float target = 0;
    // Both loop flags are set here, so each lap ends by swapping `from` and `to` and starting
    // again. finished is set while active stays true.
    t.start(0.0f, 10.0f, 500, &target, true, true);
    ManualClock::advance(501);
    t.update(); // end of 0 -> 10: restart from 10 towards 0
    EXPECT_TRUE(t.finished);
    EXPECT_TRUE(t.active);
    EXPECT_EQ(t.from, 10.0f);
    EXPECT_EQ(t.to, 0.0f);
    EXPECT_EQ(target, 10.0f);
    EXPECT_EQ(t.beginMs, nowMs);
    ManualClock::advance(250);
    t.update();
    // 250 ms into the 500 ms return from 10 to 0 gives 5.
    EXPECT_FLOAT_EQ(target, 5.0f);
    ManualClock::advance(251);
    t.update(); // and back again
    EXPECT_EQ(t.from, 0.0f);
    EXPECT_EQ(t.to, 10.0f);
    EXPECT_EQ(target, 0.0f);
}

TEST_F(TweenTest, PlainLoopRestartsFromTheSameStart) {
    float target = 0;
    t.start(1.0f, 2.0f, 100, &target, true, false);
    // The 50 ms overshoot is not carried into the new lap: elapsedMs restarts at 0.
    ManualClock::advance(150); // overshoot is dropped
    t.update();
    EXPECT_EQ(t.from, 1.0f);
    EXPECT_EQ(target, 1.0f);
    EXPECT_EQ(t.elapsedMs, 0);
    // Restarting clears finished.
    t.start(1.0f, 2.0f, 100, &target, true, false);
    EXPECT_FALSE(t.finished);
}

TEST_F(TweenTest, ZeroDurationEndsOnFirstUpdateAtTo) {
    float target = 0;
    t.start(4.0f, 9.0f, 0, &target);
    EXPECT_EQ(target, 4.0f);
    t.update(); // same millisecond
    EXPECT_EQ(target, 9.0f);
    EXPECT_FALSE(t.active);
    EXPECT_TRUE(t.finished);

    int32_t n = 0;
    t.start(0.0f, 5.0f, 0, &n, true, true); // a zero-length loop must not divide by zero
    // A finished lap of a zero-length loop leaves the tween running.
    t.update();
    EXPECT_TRUE(t.finished);
    EXPECT_TRUE(t.active);
}
} // namespace
