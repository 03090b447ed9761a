// "The Top Floor", before the boardroom:
//   top_01.png (400x520)  night and a storm over the tower: the floors below dark or burning, the
//                         top floor lit red, the chairman's shape in its window
//   top_02.png            the last flight: red carpet, brass rails, "EXECUTIVE FLOOR"
//   top_03.png            the corridor of portraits toward the boardroom's doors
//   top_04.png            his hand on the handle; the chairman's shadow on the frosted glass
#include <cmath>

#include "CutSceneArt.h"

namespace cutart {
namespace {

const int W = 400;

// A jagged bolt from (x, y) down to y1.
void lightning(ArtRandom& rng, int x, int y, int y1) {
    while (y < y1) {
        int nx = x + rng.range(-14, 14), ny = y + rng.range(10, 22);
        for (int t = -1; t <= 1; ++t)
            line(x + t, y, nx + t, ny, t ? rgb(200, 200, 255) : rgb(255, 255, 255));
        if (rng.range(0, 4) == 0)
            line(nx, ny, nx + rng.range(-24, 24), ny + rng.range(12, 24), rgb(200, 200, 255));
        x = nx, y = ny;
    }
}

// The two of them from behind, walking on: the guard a step ahead with his shotgun, the hero
// nearer the viewer with the bat on his shoulder, each at a point of his walk (phase).
void guardAndHeroFromBehind(float guardPhase, int guardX, int guardY, float heroPhase, int heroX, int heroY) {
    Figure g = companion(COMPANION_SECURITY);
    person(g, shotgunPose(g.build, true, guardPhase), guardX, guardY, 4);
    Figure h = hero();
    person(h, shoulderPose(h.build, true, heroPhase, HELD_BAT), heroX, heroY, 5);
}

void stormTower() {
    ArtRandom rng(7001);
    const int H = 520;
    ditherGradient(0, 0, W, H, rgb(14, 12, 30), rgb(70, 40, 60), 10);
    for (int k = 0; k < 6; ++k)
        cloud(rng.range(0, W), rng.range(10, 150), rng.range(90, 160), rgb(40, 36, 60), rgb(80, 70, 110));
    lightning(rng, 330, 0, 200);
    // The city around it, mostly dark.
    startup::Skyline far{80, 200, 16, 34, rgb(30, 26, 44), rgb(120, 100, 70), rgb(250, 140, 60), 6,
                         2,  3,   3,  4};
    startup::skyline(rng, 0, W, 470, far);
    // The tower: dark floors, fires breaking out of some, the top floor lit red.
    const int tx = 130, tw = 140, top = 90, base = 500;
    rect(tx, top, tw, base - top, rgb(40, 44, 64));
    line(tx, top, tx, base, rgb(70, 76, 100));
    for (int y = top + 40; y < base - 6; y += 14) {
        int storey = (y - top) / 14;
        for (int wx = tx + 6; wx + 8 <= tx + tw - 4; wx += 12) {
            ALLEGRO_COLOR c = rgb(24, 28, 40);
            int r = rng.range(0, 99);
            if (r < 8)
                c = rgb(250, 150, 60);
            else if (r < 20)
                c = rgb(90, 100, 120);
            rect(wx, y, 8, 9, c);
        }
        if (storey % 7 == 3) flames(rng, tx + 20 + storey * 7 % 90, y + 9, 18, 12);
    }
    smoke(rng, tx + 50, 300, 120, 20, rgb(20, 18, 26));
    smoke(rng, tx + 100, 420, 140, 22, rgb(20, 18, 26));
    // The boardroom across the top, and the chairman in the window.
    rect(tx + 4, top + 8, tw - 8, 26, rgb(200, 30, 30));
    ditherRect(tx + 4, top + 8, tw - 8, 26, 6, rgb(255, 120, 80));
    for (int k = 1; k < 5; ++k)
        rect(tx + 4 + k * (tw - 8) / 5, top + 8, 2, 26, rgb(40, 44, 64));
    startup::zombieFigure(tx + 84, top + 34, 26, -1, 1, rgb(20, 6, 10));
    block(tx + 30, top - 12, 80, 12, rgb(30, 34, 50));
    bigText("MEGACORP", tx + 70 - bigTextWidth("MEGACORP", 1) / 2, top - 10, 1, rgb(200, 40, 40));
    line(tx + 70, top - 12, tx + 70, top - 40, rgb(30, 34, 50));
    disc(tx + 70, top - 41, 2, rgb(255, 40, 40));
    // Searchlights from the street and the rain over everything.
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 6; ++j)
            line(60 + k * 280, 520, 150 + k * 90 + j, 140 + j * 2, rgb(200, 200, 160));
    for (int k = 0; k < 220; ++k) {
        int x = rng.range(0, W), y = rng.range(0, H);
        line(x, y, x - 2, y + 6, rgb(110, 110, 150));
    }
    softVignette(H);
}

void executiveStairs() {
    ArtRandom rng(7002);
    // Dark wood panels, a brass sign on the glass doors at the top.
    ditherGradient(0, 0, W, 240, rgb(70, 40, 30), rgb(110, 64, 44), 6);
    for (int x = 10; x < W; x += 60)
        frame(x, 10, 50, 110, rgb(60, 34, 24));
    block(130, 10, 140, 70, rgb(40, 30, 28));
    ditherGradient(136, 16, 128, 64, rgb(40, 60, 70), rgb(20, 30, 36), 4);
    for (int k = 0; k < 3; ++k)
        line(146 + k * 40, 76, 166 + k * 40, 20, rgb(70, 100, 110));
    line(200, 16, 200, 80, rgb(40, 30, 28));
    bigText("EXECUTIVE", 200 - bigTextWidth("EXECUTIVE", 1) / 2, 30, 1, rgb(240, 200, 90));
    bigText("FLOOR", 200 - bigTextWidth("FLOOR", 1) / 2, 42, 1, rgb(240, 200, 90));
    sign("AUTHORISED STAFF ONLY", 200, 90, 1, rgb(30, 28, 30), rgb(240, 200, 90));
    // The stairs, red carpet up the middle, brass rails on both sides.
    for (int k = 0; k < 10; ++k) {
        int y = 112 + k * 13, inset = 110 - k * 11;
        rect(inset, y, W - 2 * inset, 13, rgb(150, 140, 120));
        line(inset, y, W - inset, y, rgb(200, 190, 170));
        rect(150 - k * 6, y, 100 + k * 12, 13, rgb(150, 20, 30));
        line(150 - k * 6, y, 250 + k * 6, y, rgb(200, 50, 60));
    }
    for (int t = 0; t < 3; ++t) {
        line(104 - t, 100, -10 - t, 240, rgb(210, 170, 60));
        line(296 + t, 100, 410 + t, 240, rgb(210, 170, 60));
    }
    plant(30, 150, 40);
    plant(370, 150, 40);
    bloodSplash(rng, 220, 160, 5);
    // The two of them climbing.
    guardAndHeroFromBehind(0.5f, 236, 214, 0.1f, 170, 244);
    softVignette(240);
}

void portraitCorridor() {
    ArtRandom rng(7003);
    // A corridor in perspective: vanishing point at the boardroom doors.
    const int vx = 200, vy = 110;
    ditherGradient(0, 0, W, 240, rgb(90, 30, 30), rgb(50, 20, 20), 6);
    fillPoly({0, 0, W, 0, vx + 40, vy - 50, vx - 40, vy - 50}, rgb(60, 40, 36));      // ceiling
    fillPoly({0, 240, W, 240, vx + 40, vy + 40, vx - 40, vy + 40}, rgb(130, 20, 30)); // carpet
    fillPoly({0, 0, vx - 40, vy - 50, vx - 40, vy + 40, 0, 240}, rgb(110, 70, 44));   // left wall
    fillPoly({W, 0, vx + 40, vy - 50, vx + 40, vy + 40, W, 240}, rgb(100, 62, 40));   // right wall
    for (int k = 0; k < 8; ++k) // the carpet's border stripes and the ceiling lights
        line(vx - 30 + k * 9, vy + 40, -60 + k * 74, 240, rgb(150, 110, 40));
    // The doors at the end, light under them.
    block(vx - 40, vy - 50, 80, 90, rgb(70, 40, 24));
    rect(vx - 1, vy - 46, 2, 86, rgb(30, 16, 10));
    rect(vx - 38, vy + 36, 76, 3, rgb(255, 80, 60));
    disc(vx - 6, vy, 2, rgb(220, 180, 80));
    disc(vx + 5, vy, 2, rgb(220, 180, 80));
    // Portraits of the chairman all the way along, biggest nearest.
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 3; ++k) {
            float t = 0.25f + 0.27f * k; // 0 at the doors, 1 at the viewer
            int s = static_cast<int>(12 + 40 * t);
            int cx = vx + side * static_cast<int>(40 + (200 - 40) * t * 0.95f),
                cy = vy - static_cast<int>(14 * t);
            block(cx - s / 2 - 2, cy - s / 2 - 2, s + 4, s + 8, rgb(200, 160, 60));
            ditherGradient(cx - s / 2, cy - s / 2, s, s + 4, rgb(60, 40, 50), rgb(30, 20, 26), 3);
            disc(cx, cy, s / 4, rgb(230, 190, 160));
            rect(cx - s / 4, cy - s / 4 - 1, s / 2, std::max(2, s / 8), rgb(200, 200, 196));
            rect(cx - s / 3, cy + s / 4, s * 2 / 3, s / 3, rgb(40, 40, 52));
            rect(cx - 1, cy + s / 4, 2, s / 3, rgb(170, 20, 30));
        }
    // The suits who guarded it, down on the carpet.
    corpse(zombie(2), 120, 200, 3, true, 71);
    corpse(zombie(2), 300, 176, 2, false, 72);
    bloodSplash(rng, 160, 214, 9);
    // The two of them walking toward the doors.
    guardAndHeroFromBehind(0.0f, 250, 226, 0.7f, 170, 248);
    softVignette(240);
}

void boardroomDoor() {
    // Close up: panelled double doors, frosted glass with the chairman's shadow huge on it.
    ditherGradient(0, 0, W, 240, rgb(70, 40, 26), rgb(40, 22, 16), 6);
    block(70, 0, 260, 240, rgb(110, 60, 32));
    rect(198, 0, 4, 240, rgb(40, 20, 10));
    for (int side = 0; side < 2; ++side) {
        int x = 84 + side * 124;
        rect(x, 20, 100, 120, rgb(250, 120, 100));
        ditherRect(x, 20, 100, 120, 8, rgb(255, 190, 160));
        frame(x - 2, 18, 104, 124, rgb(60, 30, 16));
        block(x, 156, 100, 70, rgb(96, 52, 28));
    }
    // The shadow: the chairman's bulk, arms out, across both panes.
    ALLEGRO_COLOR dark = rgb(90, 20, 24);
    ellipse(200, 52, 18, 20, dark);
    fillPoly({160, 78, 240, 78, 256, 140, 144, 140}, dark);
    fillPoly({160, 84, 120, 100, 108, 96, 110, 88, 150, 76}, dark);
    fillPoly({240, 84, 286, 92, 290, 100, 282, 102, 242, 96}, dark);
    rect(84, 18, 100, 2, rgb(60, 30, 16));
    sign("BOARDROOM", 200, 150, 1, rgb(200, 160, 60), rgb(40, 24, 10));
    // The handle and his hand on it, the bat ready in the other.
    block(206, 176, 26, 8, rgb(220, 180, 80));
    fillPoly({250, 240, 224, 188, 244, 180, 290, 240}, rgb(240, 150, 40));
    ellipse(222, 182, 12, 8, rgb(236, 188, 150));
    rect(212, 176, 18, 5, rgb(236, 188, 150));
    fillPoly({30, 240, 40, 240, 96, 120, 88, 118}, rgb(170, 120, 70));
    fillPoly({84, 126, 98, 126, 100, 112, 86, 112}, rgb(140, 96, 56));
    // Red light under the doors.
    rect(70, 236, 260, 4, rgb(255, 70, 50));
    softVignette(240);
}

} // namespace

bool makeTopFloorPictures(const DataContext& ctx) {
    return savePictures(ctx, {{"top_01.png", 520, stormTower},
                              {"top_02.png", 240, executiveStairs},
                              {"top_03.png", 240, portraitCorridor},
                              {"top_04.png", 240, boardroomDoor}});
}

} // namespace cutart
