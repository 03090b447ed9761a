// Flames: one clock for all, a phase per flame, the wrap from the last frame to the first.
#include "CombatFixture.h"

namespace {

class FireTest : public CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        // Flame n of the sheet is filled with red level 7n.
        for (int n = 0; n < 34; ++n)
            fillRect(fireSheet, 20 * n, 0, 20, 20, al_map_rgb(7 * n, 0, 0));
        fire.setup(fireSheet);
    }
};

TEST_F(FireTest, TheClockRunsThroughAll34FramesIn2200MsAndWraps) {
    EXPECT_EQ(fire.frameAt(0, 0, 0), 0);
    std::vector<int> frames;
    for (int ms : {65, 65, 1000, 1000, 60, 10}) {
        ManualClock::advance(ms);
        fire.update();
        frames.push_back(fire.frameAt(1, 0, 0) - 1 < 0 ? 33 : fire.frameAt(1, 0, 0) - 1);
    }
    // 65 ms a frame: 1, 2, then 17, 32, 33 and back to 0 after 2200 ms.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 17, 32, 33, 0}));
}

TEST_F(FireTest, APhaseShiftsTheFrameAndPhaseZeroUsesThePointItself) {
    ManualClock::advance(300);
    fire.update();
    const int points[][2] = {{0, 0}, {5, 7}, {100, 250}, {1580, 396}};
    for (const auto& p : points) {
        EXPECT_EQ(fire.frameAt(p[0], p[1], 0), fire.frameAt(0, 0, p[0] + p[1])) << p[0] << "," << p[1];
    }
    EXPECT_NE(fire.frameAt(0, 0, 3), fire.frameAt(0, 0, 4));
    // Negative points (a zombie above the map) still pick a frame of the strip.
    int f = fire.frameAt(-500, -20, 0);
    EXPECT_GE(f, 0);
    EXPECT_LE(f, 33);
}

TEST_F(FireTest, AFlameIsDrawnStandingOnItsPoint) {
    ALLEGRO_BITMAP* screen = solid(200, 200, al_map_rgb(0, 0, 255));
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
    camera.x = 1000;
    camera.y = 300;
    fire.draw(1100, 400, 5); // phase 5 at clock 0: frame 5
    unsigned char r, g, b;
    al_unmap_rgb(al_get_pixel(screen, 90, 80), &r, &g, &b);
    EXPECT_EQ(r, 35);
    al_unmap_rgb(al_get_pixel(screen, 109, 99), &r, &g, &b);
    EXPECT_EQ(r, 35);
    al_unmap_rgb(al_get_pixel(screen, 110, 100), &r, &g, &b);
    EXPECT_EQ(b, 255); // the flame's bottom centre is the point
    al_destroy_bitmap(screen);
}

} // namespace
