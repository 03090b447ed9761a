/*
 * Checks the game's random source: every draw stays within 0..GAME_RAND_MAX and reaches both ends,
 * one seed always gives one sequence, and the float helpers map a scripted draw onto their ranges.
 * scriptRandom queues fixed draws, and unscriptRandom must follow so that later tests draw freely
 * again.
 */
#include <gtest/gtest.h>

#include "core/Random.h"
#include "support/TestSupport.h"

namespace {
TEST(Random, StaysWithinFifteenBitsAndCoversTheRange) {
    gameSrand(12345);
    int lo = GAME_RAND_MAX, hi = 0;
    // 200000 draws are enough to expect both 0 and GAME_RAND_MAX among them, so the end checks
    // test coverage and not only bounds.
    for (int i = 0; i < 200000; ++i) {
        int v = gameRand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, GAME_RAND_MAX);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, GAME_RAND_MAX);
}

TEST(Random, SameSeedSameSequenceDifferentSeedDifferent) {
    gameSrand(7);
    std::vector<int> a(20), b(20), c(20);
    for (int& v : a)
        v = gameRand();
    gameSrand(7);
    for (int& v : b)
        v = gameRand();
    gameSrand(8);
    for (int& v : c)
        v = gameRand();
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(Random, FractionScalesByMaxSoBothEndsOccur) {
    // GAME_RAND_MAX / 2 + 1 is only close to half, so its check allows 1e-4.
    scriptRandom({0, GAME_RAND_MAX, GAME_RAND_MAX / 2 + 1});
    EXPECT_EQ(randFraction(), 0.0f);
    EXPECT_EQ(randFraction(), 1.0f);
    EXPECT_NEAR(randFraction(), 0.5f, 1e-4);
    scriptRandom({GAME_RAND_MAX, 0});
    EXPECT_EQ(randRange(2.0f, 6.0f), 6.0f);
    // A scripted 0 gives the low end, so the jitter around 0 comes out as -3.
    EXPECT_EQ(randJitter(3.0f), -3.0f);
    unscriptRandom();
}
} // namespace
