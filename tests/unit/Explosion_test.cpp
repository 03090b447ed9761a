// The blast animation: where it stands, its frames copied only when the frame changes, its end,
// and a second blast restarting it elsewhere.
#include "CombatFixture.h"

namespace {

class ExplosionTest : public CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        // Frame n of the sheet is filled with grey level 20n.
        for (int n = 0; n < 11; ++n)
            fillRect(blastSheet, 80 * n, 0, 80, 102, al_map_rgb(20 * n, 20 * n, 20 * n));
    }
    static int shownFrame() {
        unsigned char r, g, b;
        al_unmap_rgb(al_get_pixel(explosion.frameBitmap, 40, 50), &r, &g, &b);
        return r / 20;
    }
};

TEST_F(ExplosionTest, ABlastPlaysElevenFramesIn400MsOnItsCellAndStops) {
    ASSERT_NE(explosion.frameBitmap, nullptr);
    EXPECT_EQ(al_get_bitmap_width(explosion.frameBitmap), 80);
    EXPECT_EQ(al_get_bitmap_height(explosion.frameBitmap), 102);
    explosion.start(500, 170);
    EXPECT_TRUE(explosion.running);
    EXPECT_EQ(explosion.cellX, 31);
    EXPECT_EQ(explosion.cellY, 42); // trunc(2 * 170 / 8): no nearest-cell refinement
    EXPECT_EQ(shownFrame(), 0);
    std::vector<int> frames;
    for (int ms = 40; ms <= 440; ms += 40) {
        ManualClock::advance(40);
        explosion.update();
        frames.push_back(shownFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}));
    EXPECT_FALSE(explosion.running);
}

TEST_F(ExplosionTest, TheFrameIsCopiedOnlyWhenItChanges) {
    explosion.start(500, 170);
    // Scribble on the frame bitmap: an update within the same frame leaves it alone.
    al_set_target_bitmap(explosion.frameBitmap);
    al_clear_to_color(al_map_rgb(255, 255, 255));
    ManualClock::advance(10);
    explosion.update();
    EXPECT_EQ(shownFrame(), 255 / 20);
    ManualClock::advance(40);
    explosion.update();
    EXPECT_EQ(shownFrame(), 1);
}

TEST_F(ExplosionTest, ASecondBlastWhilePlayingMovesItAndRestartsFromFrameZero) {
    explosion.start(500, 170);
    ManualClock::advance(300);
    explosion.update();
    EXPECT_GE(shownFrame(), 8);
    explosion.start(900, 300);
    EXPECT_TRUE(explosion.running);
    EXPECT_EQ(explosion.cellX, 56);
    EXPECT_EQ(explosion.cellY, 75);
    EXPECT_EQ(shownFrame(), 0);
    ManualClock::advance(399);
    explosion.update();
    EXPECT_TRUE(explosion.running);
}

TEST_F(ExplosionTest, CleanupReleasesTheFrameOnceAndASecondSetupDoesNotLeak) {
    explosion.setup(blastSheet); // again, as a new level does
    explosion.cleanup();
    EXPECT_EQ(explosion.frameBitmap, nullptr);
    EXPECT_FALSE(explosion.running);
    explosion.cleanup();
    explosion.start(100, 100); // without a frame bitmap nothing is drawn, nothing breaks
    ManualClock::advance(500);
    explosion.update();
    EXPECT_FALSE(explosion.running);
}

} // namespace

namespace {
// Each frame is the sheet's whole 80 by 102 region of that frame, from its first column and row to
// its last.
TEST_F(ExplosionTest, EachFrameIsItsWholeRegionOfTheSheet) {
    for (int n = 0; n < 11; ++n) {
        fillRect(blastSheet, 80 * n, 0, 1, 1, al_map_rgb(255, 0, 0));
        fillRect(blastSheet, 80 * n + 79, 101, 1, 1, al_map_rgb(0, 255, 0));
    }
    explosion.start(500, 170);
    for (int n = 0; n < 11; ++n) {
        SCOPED_TRACE(n);
        ManualClock::advance(n == 0 ? 0 : 40);
        explosion.update();
        ASSERT_EQ(explosion.lastFrame, n);
        EXPECT_EQ(pixelAt(explosion.frameBitmap, 0, 0), (Rgba{255, 0, 0, 255}));
        EXPECT_EQ(pixelAt(explosion.frameBitmap, 79, 101), (Rgba{0, 255, 0, 255}));
        EXPECT_EQ(pixelAt(explosion.frameBitmap, 1, 0), (Rgba{20 * n, 20 * n, 20 * n, 255}));
    }
}
} // namespace
