// "Lunch Break", after the canteen, halfway up the tower:
//   lunch_01.png            the canteen cleared; he, the guard and the survivors sit down to eat
//   lunch_02.png (400x560)  through the canteen windows: the city at noon, smoke over the towers,
//                           the streets below jammed and full of the dead
//   lunch_03.png            the news on the canteen's television: it started here
//   lunch_04.png            one o'clock: the survivors stay; he and the guard take the stairs
#include <cmath>

#include "CutSceneArt.h"

namespace cutart {
namespace {

const int W = 400;

// A wall clock on (cx, cy) with radius r showing h:m.
void wallClock(int cx, int cy, int r, int hours, int minutes) {
    disc(cx + 2, cy + 2, r + 2, rgb(60, 60, 60));
    disc(cx, cy, r + 2, rgb(30, 30, 36));
    disc(cx, cy, r, rgb(248, 246, 236));
    for (int k = 0; k < 12; ++k) {
        float a = k * 3.14159265f / 6.0f;
        px(cx + static_cast<int>(std::lround(std::sin(a) * (r - 2))),
           cy - static_cast<int>(std::lround(std::cos(a) * (r - 2))), rgb(40, 40, 44));
    }
    float m = minutes * 3.14159265f / 30.0f, h = (hours % 12 + minutes / 60.0f) * 3.14159265f / 6.0f;
    line(cx, cy, cx + static_cast<int>(std::sin(m) * (r - 3)), cy - static_cast<int>(std::cos(m) * (r - 3)),
         rgb(20, 20, 24));
    for (int t = 0; t <= 1; ++t)
        line(cx + t, cy, cx + t + static_cast<int>(std::sin(h) * r * 0.55f),
             cy - static_cast<int>(std::cos(h) * r * 0.55f), rgb(20, 20, 24));
    px(cx, cy, rgb(200, 30, 30));
}

// Pale green canteen tiles down to floorY, a linoleum floor below.
void canteenRoom(int floorY, int h) {
    ditherGradient(0, 0, W, floorY, rgb(170, 196, 170), rgb(130, 156, 132), 5);
    for (int y = 8; y < floorY; y += 12)
        line(0, y, W, y, rgb(150, 176, 150));
    for (int x = 0; x < W; x += 12)
        line(x, 0, x, floorY, rgb(150, 176, 150));
    for (int y = floorY; y < h; y += 10)
        for (int x = (y / 10) % 2 * 10; x < W; x += 20)
            rect(x, y, 10, 10, rgb(190, 170, 130));
    ditherRect(0, floorY, W, h - floorY, 6, rgb(150, 120, 90));
    line(0, floorY, W, floorY, rgb(90, 100, 90));
}

void vendingMachine(int x, int y) {
    block(x, y, 60, 110, rgb(180, 40, 40));
    rect(x + 6, y + 8, 36, 70, rgb(40, 50, 60));
    ArtRandom rng(static_cast<uint32_t>(x * 31 + y));
    const ALLEGRO_COLOR snacks[4] = {rgb(240, 200, 60), rgb(60, 140, 220), rgb(240, 240, 240),
                                     rgb(90, 200, 90)};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            if (rng.range(0, 5)) rect(x + 8 + c * 9, y + 11 + r * 14, 6, 9, snacks[(r + c) % 4]);
    rect(x + 46, y + 20, 8, 12, rgb(30, 30, 30));
    rect(x + 10, y + 88, 32, 10, rgb(20, 20, 24));
}

// A food tray seen from the side, on the table top at y.
void tray(int x, int y, int food) {
    rect(x - 14, y - 2, 28, 3, rgb(120, 120, 130));
    const ALLEGRO_COLOR tones[3] = {rgb(230, 180, 60), rgb(200, 70, 40), rgb(120, 180, 80)};
    ellipse(x - 5, y - 4, 6, 2, rgb(246, 246, 240));
    ellipse(x - 5, y - 5, 4, 1, tones[food % 3]);
    rect(x + 4, y - 9, 6, 7, rgb(240, 240, 236)); // a cup
}

void canteenTable() {
    ArtRandom rng(6001);
    canteenRoom(150, 240);
    // The serving counter, today's soup on the board, the cook who never left.
    block(216, 20, 150, 48, rgb(30, 60, 40));
    frame(216, 20, 150, 48, rgb(150, 110, 60));
    bigText("TODAY:", 228, 28, 1, rgb(240, 240, 230));
    bigText("SOUP", 228, 42, 2, rgb(250, 230, 120));
    block(206, 98, 194, 52, rgb(186, 190, 196));
    line(206, 104, 400, 104, rgb(220, 224, 230));
    rect(214, 76, 180, 2, rgb(200, 230, 240));
    for (int k = 0; k < 4; ++k)
        ellipse(232 + k * 44, 98, 16, 4, k == 1 ? rgb(180, 70, 40) : rgb(220, 200, 120));
    corpse(zombie(2), 320, 176, 3, false, 61);
    bloodSplash(rng, 290, 168, 6);
    vendingMachine(20, 40);
    wallClock(160, 46, 16, 12, 30);
    // Around the table: our hero, the guard and two of the survivors, eating at last.
    struct Diner {
        Figure f;
        int x;
        bool mirror;
        Held held;
    };
    const Diner diners[] = {{hero(), 100, false, HELD_MUG},
                            {companion(COMPANION_SECURITY), 166, false, HELD_NONE},
                            {colleague(1), 252, true, HELD_NONE},
                            {colleague(3), 316, true, HELD_MUG}};
    for (const Diner& d : diners)
        person(d.f, sitPose(d.f.build, d.held), d.x, 242, 4, d.mirror);
    block(50, 196, 310, 8, rgb(200, 180, 150));
    for (int x = 52; x < 358; x += 8) // a checked cloth over the front
        for (int y = 204; y < 228; y += 8)
            rect(x, y, 8, 8, ((x - 52) / 8 + (y - 204) / 8) % 2 ? rgb(200, 40, 40) : rgb(240, 236, 230));
    rect(70, 228, 8, 12, rgb(120, 110, 100));
    rect(332, 228, 8, 12, rgb(120, 110, 100));
    for (int k = 0; k < 4; ++k)
        tray(diners[k].x + (diners[k].mirror ? -16 : 16), 196, k);
    // The bat against the table's end, the shotgun lying across it.
    fillPoly({40, 238, 44, 238, 58, 172, 54, 171}, rgb(170, 120, 70));
    block(196, 190, 40, 4, rgb(60, 50, 44));
    rect(222, 186, 18, 5, rgb(120, 80, 44));
    softVignette(240);
}

void cityNoon() {
    ArtRandom rng(6002);
    const int H = 560;
    // A brown haze over the noon sky.
    ditherGradient(0, 0, W, 220, rgb(120, 150, 190), rgb(190, 170, 140), 8);
    ditherGradient(0, 220, W, 120, rgb(190, 170, 140), rgb(150, 120, 100), 6);
    sun(300, 70, 14, rgb(255, 246, 210), rgb(230, 210, 170));
    // Towers in three rows, smoke rising from the fires among them.
    startup::Skyline far{60, 170, 14, 30, rgb(130, 120, 120), rgb(160, 150, 140), rgb(200, 180, 150), 6,
                         2,  3,   3,  4};
    ditherGradient(0, 340, W, 80, rgb(110, 100, 100), rgb(80, 76, 80), 4);
    startup::skyline(rng, 0, W, 340, far);
    const int fires[4][3] = {{60, 300, 200}, {170, 320, 260}, {300, 290, 220}, {360, 330, 150}};
    for (const auto& f : fires)
        smoke(rng, f[0], f[1], f[2], 26, rgb(60, 54, 54));
    startup::Skyline mid{80, 170, 22, 40, rgb(90, 84, 90), rgb(110, 104, 110), rgb(250, 150, 60), 5,
                         3,  4,   3,  5};
    startup::skyline(rng, 0, W, 420, mid);
    for (const auto& f : fires)
        flames(rng, f[0] - 8, f[1] + 4, 16, 12);
    // A helicopter crossing the smoke.
    ALLEGRO_COLOR heli = rgb(30, 30, 36);
    ellipse(120, 150, 12, 5, heli);
    rect(130, 148, 20, 3, heli);
    line(100, 143, 140, 143, heli);
    line(150, 144, 150, 152, heli);
    line(116, 155, 128, 155, heli);
    // The street far below: cars jammed on the avenue, an overturned bus burning, the dead
    // everywhere, a few still running.
    rect(0, 420, W, 110, rgb(70, 70, 76));
    rect(0, 440, W, 3, rgb(200, 200, 200));
    rect(0, 500, W, 3, rgb(200, 200, 200));
    for (int x = 0; x < W; x += 24)
        rect(x, 470, 12, 2, rgb(220, 200, 90));
    const ALLEGRO_COLOR paint[5] = {rgb(200, 40, 40), rgb(230, 230, 230), rgb(40, 90, 180), rgb(230, 190, 40),
                                    rgb(60, 60, 70)};
    for (int lane = 0; lane < 2; ++lane)
        for (int x = rng.range(-10, 10); x < W; x += rng.range(26, 40)) {
            int y = 450 + lane * 30;
            if (x > 180 && x < 250) continue;
            block(x, y, 20, 9, paint[rng.range(0, 4)]);
            rect(x + 5, y + 1, 9, 3, rgb(120, 160, 190));
        }
    block(190, 456, 56, 20, rgb(230, 170, 40)); // the bus on its side
    flames(rng, 192, 458, 52, 20);
    smoke(rng, 218, 440, 140, 22, rgb(50, 46, 46));
    for (int k = 0; k < 34; ++k) {
        int x = rng.range(4, W - 4), y = rng.range(436, 526);
        startup::zombieFigure(x, y, rng.range(8, 11), k % 2 ? 1 : -1, k % 4, rgb(40, 60, 40));
    }
    for (int k = 0; k < 4; ++k) // people running for it
        startup::zombieFigure(40 + k * 90, 520, 10, 1, 0, rgb(220, 80, 40));
    // The canteen window: frame, mullions, the sill with a plant and his mug.
    ALLEGRO_COLOR frameC = rgb(40, 44, 50);
    rect(0, 0, 8, H, frameC);
    rect(W - 8, 0, 8, H, frameC);
    rect(196, 0, 8, 530, frameC);
    rect(0, 276, W, 6, frameC);
    block(0, 530, W, 30, rgb(200, 196, 186));
    plant(60, 532, 30);
    block(300, 516, 14, 16, rgb(240, 240, 232));
    rect(314, 520, 4, 7, rgb(240, 240, 232));
    softVignette(H);
}

void newsTV() {
    ArtRandom rng(6003);
    ditherGradient(0, 0, W, 240, rgb(80, 96, 84), rgb(50, 60, 54), 5);
    // The set on its bracket.
    rect(196, 0, 8, 20, rgb(30, 30, 34));
    block(70, 16, 260, 160, rgb(24, 24, 28));
    const int sx = 78, sy = 24, sw = 244, sh = 142;
    ditherGradient(sx, sy, sw, sh, rgb(40, 70, 140), rgb(20, 30, 70), 5);
    // The anchor behind her desk.
    Figure a = colleague(4);
    person(a, standPose(a.build, false), 130, 136, 3);
    block(90, 112, 90, 24, rgb(200, 200, 210));
    bigText("NEWS", 135 - bigTextWidth("NEWS", 2) / 2, 118, 2, rgb(40, 60, 130));
    // The picture beside her: our tower, smoking.
    rect(196, 34, 116, 84, rgb(250, 250, 250));
    ditherGradient(198, 36, 112, 80, rgb(140, 160, 190), rgb(200, 170, 140), 5);
    tower(rng, 232, 52, 44, 116, rgb(70, 80, 120), rgb(90, 110, 160), rgb(250, 150, 60), 30);
    smoke(rng, 250, 60, 26, 14, rgb(40, 40, 44));
    smoke(rng, 264, 90, 30, 10, rgb(40, 40, 44));
    bigText("MEGACORP", 254 - bigTextWidth("MEGACORP", 1) / 2, 106, 1, rgb(255, 230, 150));
    // The banner and the crawl.
    rect(sx, 136, sw, 14, rgb(200, 20, 24));
    bigText("BREAKING NEWS", sx + 6, 140, 1, rgb(255, 255, 255));
    bigText("LIVE", sx + sw - 30, 140, 1, rgb(255, 230, 120));
    rect(sx, 150, sw, 16, rgb(250, 220, 60));
    bigText("OUTBREAK AT MEGACORP. STAY AT YOUR DESKS", sx + 4, 155, 1, rgb(20, 20, 24));
    for (int k = 0; k < 3; ++k) // scan lines
        ditherRect(sx, sy + k * 48, sw, 48, 1, rgb(0, 0, 0));
    // The survivors watching, the backs of their heads.
    const int watchers[3][2] = {{2, 60}, {0, 200}, {5, 340}};
    for (const auto& w : watchers) {
        Figure f = colleague(w[0]);
        person(f, standPose(f.build, true), w[1], 296, 5);
    }
    softVignette(240);
}

void backToWork() {
    ArtRandom rng(6004);
    canteenRoom(170, 240);
    // The clock on one, the stairwell door standing open.
    wallClock(60, 46, 26, 1, 0);
    exitSign(306, 14);
    block(262, 40, 88, 130, rgb(120, 30, 30));
    rect(268, 46, 76, 124, rgb(30, 30, 36));
    ditherGradient(270, 48, 72, 122, rgb(60, 60, 66), rgb(100, 100, 100), 4);
    for (int k = 0; k < 6; ++k) // the first steps up, beyond the door
        rect(270 + k * 12, 160 - k * 12, 72 - k * 12, 10, rgb(140, 136, 130));
    fillPoly({340, 46, 358, 40, 358, 176, 340, 170}, rgb(190, 56, 46)); // the door, swung open
    sign("STAIRS", 306, 186, 1, rgb(230, 230, 230), rgb(30, 30, 34));
    // The survivors stay at the table and wave them off.
    person(colleague(1), wavePose(colleague(1).build), 44, 214, 3);
    person(colleague(3), wavePose(colleague(3).build), 90, 216, 3);
    block(20, 186, 110, 8, rgb(200, 180, 150));
    rect(30, 194, 6, 30, rgb(120, 110, 100));
    rect(114, 194, 6, 30, rgb(120, 110, 100));
    bloodSplash(rng, 160, 200, 6);
    // The guard and our hero, back to work.
    Figure g = companion(COMPANION_SECURITY);
    person(g, shotgunPose(g.build, false, 0.6f), 170, 236, 5);
    Figure h = hero();
    person(h, carryPose(h.build, HELD_BAT), 236, 240, 5);
    softVignette(240);
}

} // namespace

bool makeLunchPictures(const DataContext& ctx) {
    return savePictures(ctx, {{"lunch_01.png", 240, canteenTable},
                              {"lunch_02.png", 560, cityNoon},
                              {"lunch_03.png", 240, newsTV},
                              {"lunch_04.png", 240, backToWork}});
}

} // namespace cutart
