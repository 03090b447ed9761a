// "Quitting Time", the end of the story:
//   quit_01.png            the boardroom after the fight: the chairman down, the bat held high
//   quit_02.png            the office clock strikes five; his card goes into the time clock
//   quit_03.png (400x480)  sunset: he walks out across the plaza with the colleagues he saved
#include <cmath>

#include "CutSceneArt.h"

namespace cutart {
namespace {

const int W = 400;

void boardroomWon() {
    ArtRandom rng(4001);
    // Panelled walls, a broken window on the afternoon city.
    ditherGradient(0, 0, W, 160, rgb(110, 64, 50), rgb(80, 46, 40), 5);
    for (int x = 0; x < W; x += 50)
        line(x, 0, x, 160, rgb(70, 40, 34));
    rect(40, 20, 150, 100, rgb(50, 30, 28));
    ditherGradient(44, 24, 142, 92, rgb(250, 180, 110), rgb(240, 120, 80), 5);
    startup::Skyline city{20, 60, 10, 22, rgb(120, 70, 80), rgb(150, 90, 90), rgb(255, 220, 150), 12,
                          2,  2,  2,  3};
    startup::skyline(rng, 44, 186, 116, city);
    for (int k = 0; k < 6; ++k) // cracks in the glass
        line(120, 60, 120 + rng.range(-60, 60), 60 + rng.range(-36, 50), rgb(240, 240, 250));
    for (int k = 0; k < 3; ++k)
        line(80 + k * 36, 24, 80 + k * 36, 116, rgb(50, 30, 28));
    // The chart that went the wrong way.
    block(240, 22, 120, 80, rgb(236, 232, 220));
    for (int k = 0; k < 5; ++k)
        rect(250 + k * 22, 90 - (5 - k) * 12, 14, (5 - k) * 12,
             k == 4 ? rgb(200, 40, 40) : rgb(70, 110, 170));
    line(250, 40, 352, 88, rgb(200, 40, 40));
    // The long table, chairs knocked over, papers everywhere.
    ditherGradient(0, 160, W, 80, rgb(90, 70, 60), rgb(60, 46, 40), 4);
    fillPoly({20, 176, 380, 176, 400, 208, 0, 208}, rgb(110, 60, 30));
    fillPoly({0, 208, 400, 208, 400, 214, 0, 214}, rgb(70, 36, 18));
    for (int k = 0; k < 14; ++k) {
        int x = rng.range(10, 380), y = rng.range(214, 236);
        fillPoly({x, y, x + 8, y - 2, x + 10, y + 3, x + 2, y + 5}, rgb(240, 240, 236));
    }
    for (int k = 0; k < 3; ++k) {
        int x = 40 + k * 130;
        block(x, 214 + k % 2 * 6, 24, 8, rgb(40, 40, 44));
        rect(x + 4, 206 + k % 2 * 6, 3, 8, rgb(30, 30, 34));
    }
    bloodSplash(rng, 230, 196, 10);
    // The chairman, done for, across the table; our hero with his bat held high.
    corpse(bigBoss(), 238, 200, 4, true, 31);
    Figure h = hero();
    person(h, raisePose(h.build, HELD_BAT), 110, 238, 5);
    softVignette(240);
}

void fiveOClock() {
    // The wall, the calendar on Monday, the clock at five, the time clock below.
    ditherGradient(0, 0, W, 240, rgb(200, 196, 170), rgb(160, 156, 130), 6);
    block(30, 30, 80, 90, rgb(240, 240, 236));
    rect(30, 30, 80, 22, rgb(190, 40, 40));
    bigText("MON", 70 - bigTextWidth("MON", 2) / 2, 34, 2, rgb(255, 255, 255));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            rect(36 + c * 14, 58 + r * 14, 10, 10, rgb(200, 200, 196));
    line(36, 58, 46, 68, rgb(190, 40, 40));
    line(46, 58, 36, 68, rgb(190, 40, 40));
    // The clock.
    const int cx = 200, cy = 92, r = 70;
    disc(cx + 3, cy + 4, r + 6, rgb(120, 116, 100)); // its shadow on the wall
    disc(cx, cy, r + 6, rgb(40, 40, 46));
    disc(cx, cy, r, rgb(250, 248, 240));
    for (int k = 0; k < 12; ++k) {
        float a = k * 3.14159265f / 6.0f;
        int x0 = cx + static_cast<int>(std::lround(std::sin(a) * (r - 4)));
        int y0 = cy - static_cast<int>(std::lround(std::cos(a) * (r - 4)));
        int x1 = cx + static_cast<int>(std::lround(std::sin(a) * (r - (k % 3 ? 10 : 16))));
        int y1 = cy - static_cast<int>(std::lround(std::cos(a) * (r - (k % 3 ? 10 : 16))));
        for (int t = -1; t <= 1; ++t)
            line(x0 + t, y0, x1 + t, y1, rgb(30, 30, 36));
    }
    // Five o'clock: the hour hand on the five, the minute hand straight up.
    float hour = 5 * 3.14159265f / 6.0f;
    fillPoly({cx - 3, cy, cx + 3, cy, cx + static_cast<int>(std::sin(hour) * 40),
              cy - static_cast<int>(std::cos(hour) * 40)},
             rgb(30, 30, 36));
    fillPoly({cx - 3, cy + 2, cx + 3, cy + 2, cx, cy - 60}, rgb(30, 30, 36));
    line(cx, cy + 14, cx, cy - 58, rgb(200, 30, 30));
    disc(cx, cy, 5, rgb(200, 30, 30));
    // The time clock and the card going in.
    block(290, 110, 90, 100, rgb(120, 130, 140));
    block(300, 122, 70, 30, rgb(30, 40, 36));
    bigText("5:00", 335 - bigTextWidth("5:00", 2) / 2, 128, 2, rgb(120, 250, 140));
    rect(318, 166, 34, 4, rgb(20, 20, 24));
    block(320, 130 + 40, 30, 50, rgb(240, 230, 200));
    for (int k = 0; k < 4; ++k)
        line(324, 178 + k * 8, 346, 178 + k * 8, rgb(160, 150, 130));
    // His hand pushing the card in.
    fillPoly({300, 240, 322, 200, 348, 200, 356, 240}, rgb(240, 150, 40));
    ellipse(335, 204, 14, 8, rgb(236, 188, 150));
    rect(322, 196, 26, 6, rgb(236, 188, 150));
}

void sunsetHome() {
    ArtRandom rng(4003);
    // The sky going down from violet to red, the sun sinking between the towers.
    ditherGradient(0, 0, W, 160, rgb(40, 30, 80), rgb(150, 60, 110), 8);
    ditherGradient(0, 160, W, 140, rgb(150, 60, 110), rgb(250, 120, 60), 10);
    ditherGradient(0, 300, W, 40, rgb(250, 120, 60), rgb(255, 190, 90), 5);
    speckle(rng, 0, 0, W, 80, 50, rgb(180, 170, 220));
    cloud(110, 110, 130, rgb(110, 50, 100), rgb(240, 110, 90));
    cloud(310, 200, 100, rgb(170, 70, 100), rgb(255, 150, 90));
    cloud(60, 250, 80, rgb(200, 80, 90), rgb(255, 170, 100));
    sun(214, 340, 30, rgb(255, 220, 120), rgb(255, 150, 70));
    birds(rng, 240, 150, 100, 60, 6, rgb(50, 20, 50));
    startup::Skyline far{60, 140, 16, 34, rgb(110, 50, 90), rgb(120, 60, 96), rgb(255, 200, 120), 14,
                         2,  3,   3,  4};
    startup::skyline(rng, 0, 160, 352, far); // a gap in the middle for the sun
    startup::skyline(rng, 270, W, 352, far);
    startup::Skyline near{40, 110, 22, 44, rgb(60, 30, 60), rgb(70, 36, 66), rgb(255, 190, 110), 22,
                          3,  3,   3,  4};
    startup::skyline(rng, 0, 150, 370, near);
    startup::skyline(rng, 280, W, 370, near);
    // The plaza in front of the tower, long shadows reaching back toward us.
    ditherGradient(0, 370, W, 110, rgb(170, 100, 90), rgb(90, 60, 70), 6);
    for (int k = -6; k <= 6; ++k)
        line(200 + k * 10, 370, 200 + k * 70, 480, rgb(120, 80, 80));
    for (int y = 380; y < 480; y += 10 + (y - 370) / 6)
        line(0, y, W, y, rgb(130, 86, 86));
    ALLEGRO_COLOR shade = rgb(60, 36, 50);
    struct Walker {
        int which; // -1 is our hero
        int x, foot, scale;
        float phase;
    };
    const Walker group[] = {{1, 132, 420, 3, 0.1f},
                            {3, 168, 414, 3, 0.6f},
                            {-1, 206, 430, 4, 0.35f},
                            {0, 250, 418, 3, 0.85f},
                            {4, 284, 424, 3, 0.3f}};
    for (const Walker& w : group)
        shadow(w.x, w.foot, 5 * w.scale / 2, 40 + w.scale * 8, shade);
    for (const Walker& w : group) {
        Figure f = w.which < 0 ? hero() : colleague(w.which);
        Pose p = walkPose(f.build, true, w.phase);
        if (w.which < 0) {
            p.farHeld = HELD_BAT;
            p.farHeldAngle = -120.0f;
        }
        person(f, p, w.x, w.foot, w.scale);
    }
    // The tower's door frame around the bottom of the picture.
    rect(0, 440, 30, 40, rgb(40, 30, 40));
    rect(370, 440, 30, 40, rgb(40, 30, 40));
    softVignette(480);
}

} // namespace

bool makeQuittingPictures(const DataContext& ctx) {
    return savePictures(ctx, {{"quit_01.png", 240, boardroomWon},
                              {"quit_02.png", 240, fiveOClock},
                              {"quit_03.png", 480, sunsetHome}});
}

} // namespace cutart
