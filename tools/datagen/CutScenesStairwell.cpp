// "The Stairwell", between the cubicle farm and the boss floors:
//   stair_01.png            the lift is dead; he heads for the fire exit, bat on his shoulder
//   stair_02.png (400x520)  the stairwell in section: the dead climbing down the flights toward him
//   stair_03.png            a barricade on a landing: survivors, and the security guard calling him in
//   stair_04.png (400x320)  the building directory: two floors crossed out, nine to go, the
//                           boardroom ringed at the top
#include <cmath>

#include "CutSceneArt.h"

namespace cutart {
namespace {

const int W = 400;

void deadLift() {
    ArtRandom rng(5001);
    // The cubicle floor's back wall, the ceiling lights half out.
    ditherGradient(0, 0, W, 180, rgb(96, 102, 98), rgb(128, 134, 126), 6);
    for (int k = 0; k < 5; ++k)
        rect(20 + k * 80, 6, 48, 4, k % 2 ? rgb(60, 64, 64) : rgb(240, 250, 230));
    // The lift, dead: the indicator dark, a sign taped across the doors, sparks from the panel.
    block(24, 46, 140, 134, rgb(70, 72, 80));
    liftDoors(32, 54, 124, 180, 0);
    block(74, 30, 40, 14, rgb(26, 26, 30));
    bigText("--", 83, 34, 1, rgb(90, 40, 20));
    block(62, 92, 64, 34, rgb(246, 244, 236));
    bigText("OUT OF", 94 - bigTextWidth("OUT OF", 1) / 2, 97, 1, rgb(190, 30, 30));
    bigText("ORDER", 94 - bigTextWidth("ORDER", 1) / 2, 110, 1, rgb(190, 30, 30));
    rect(58, 90, 10, 4, rgb(230, 220, 150));
    rect(120, 90, 10, 4, rgb(230, 220, 150));
    ditherRect(166, 60, 26, 40, 6, rgb(40, 40, 40)); // scorch over the panel
    block(172, 100, 14, 26, rgb(150, 150, 156));
    disc(179, 110, 4, rgb(60, 60, 64));
    for (int k = 0; k < 8; ++k) {
        int dx = rng.range(-16, 16), dy = rng.range(-16, 6);
        line(179, 108, 179 + dx, 108 + dy, k % 2 ? rgb(255, 240, 160) : rgb(255, 190, 60));
    }
    // The fire exit on the right, lit green.
    for (int r = 3; r >= 1; --r)
        ditherRect(300 - 34 - r * 6, 26 - r * 4, 68 + r * 12, 24 + r * 8, 6 - r, rgb(80, 200, 110));
    exitSign(300, 30);
    fireDoor(262, 62, 76, 118);
    // The carpet, and the smears of something dragged through that door.
    ditherGradient(0, 180, W, 60, rgb(90, 96, 120), rgb(60, 64, 84), 5);
    line(0, 180, W, 180, rgb(50, 52, 60));
    for (int k = 0; k < 2; ++k) // two heels dragged along
        for (int t = 0; t < 24; ++t) {
            int x = 296 + k * 14 - t * 4 - k * t, y = 182 + t * 2 + k * t / 3;
            ellipse(x, y, 3 - t / 12, 1, t % 5 == 0 ? rgb(150, 20, 24) : rgb(110, 16, 20));
        }
    bloodSplash(rng, 300, 186, 6);
    corpse(zombie(3), 96, 214, 3, true, 51);
    // Our hero, bat on his shoulder, on his way to the stairs.
    Figure h = hero();
    person(h, shoulderPose(h.build, true, 0.3f, HELD_BAT), 238, 236, 5);
    softVignette(240);
}

// One flight of `steps` steps climbing from the landing edge (x, y) toward dir (+1 right, -1 left).
void flight(int x, int y, int dir, int steps, int stepW, int stepH) {
    ALLEGRO_COLOR tread = rgb(150, 146, 140), riser = rgb(104, 100, 98), under = rgb(70, 68, 70);
    for (int i = 0; i < steps; ++i) {
        int top = y - (i + 1) * stepH;
        int sx = dir > 0 ? x + i * stepW : x - (i + 1) * stepW;
        rect(sx, top, stepW, stepH + 16, under);
        rect(sx, top, stepW, stepH, riser);
        line(sx, top, sx + stepW - 1, top, tread);
        line(sx, top + 1, sx + stepW - 1, top + 1, shade(tread, -20));
    }
    // The handrail and its posts.
    ALLEGRO_COLOR rail = rgb(200, 170, 40);
    int x1 = x + dir * steps * stepW, y1 = y - steps * stepH;
    line(x, y - 27, x1, y1 - 27, shade(rail, 40));
    line(x, y - 26, x1, y1 - 26, rail);
    line(x, y - 25, x1, y1 - 25, shade(rail, -60));
    for (int i = 1; i < steps; i += 3) {
        int px0 = x + dir * (i * stepW + stepW / 2), top = y - (i + 1) * stepH;
        line(px0, top, px0, top - 26 + stepH / 2, rgb(120, 110, 60));
    }
}

void stairwellUp() {
    ArtRandom rng(5002);
    const int H = 520, storey = 130, side = 70, steps = 13, stepW = 20, stepH = 10;
    // Bare concrete, lit from below: the higher floors sink into the dark.
    ditherGradient(0, 0, W, H, rgb(34, 34, 40), rgb(150, 148, 140), 10);
    for (int y = 0; y < H; y += 20) { // the joints of the blocks
        ditherRect(0, y, W, 1, 5, rgb(20, 20, 24));
        for (int x = (y / 20) % 2 * 20; x < W; x += 40)
            ditherRect(x, y, 1, 20, 5, rgb(20, 20, 24));
    }
    // Landings at each floor: a slab on either side with a door and the floor's number painted on.
    const int floorOf[4] = {5, 4, 3, 2};
    for (int k = 0; k < 4; ++k) {
        int y = storey * k + 120;
        bool doorLeft = k % 2 == 1; // where the flights meet
        int doorX = doorLeft ? 10 : W - 54;
        fireDoor(doorX, y - 60, 44, 60);
        rect(doorX + 4, y - 98, 36, 30, rgb(220, 190, 40));
        bigText(std::to_string(floorOf[k]), doorX + 15, y - 94, 3, rgb(30, 30, 34));
        block(0, y, side, 10, rgb(110, 106, 100));
        block(W - side, y, side, 10, rgb(110, 106, 100));
        disc(doorLeft ? W - 20 : 20, y - 80, 3, rgb(200, 30, 30)); // emergency lamps
        ditherRect(doorLeft ? W - 30 : 10, y - 90, 20, 20, 3, rgb(200, 40, 40));
    }
    // The flights between them, turning back at every landing.
    for (int k = 0; k < 4; ++k) {
        int y = storey * k + 120 + storey;
        if (y > H + 10) break;
        bool rightward = k % 2 == 0;
        flight(rightward ? side : W - side, y, rightward ? 1 : -1, steps, stepW, stepH);
    }
    auto onStep = [&](int k, int i, int& x, int& y) { // foot point of step i of the flight under landing k
        bool rightward = k % 2 == 0;
        int base = storey * k + 120 + storey;
        x = rightward ? side + i * stepW + stepW / 2 : W - side - i * stepW - stepW / 2;
        y = base - (i + 1) * stepH;
    };
    // The dead come down from the top floors.
    const struct {
        int flightK, step, which, scale;
    } crowd[] = {{0, 10, 2, 3}, {0, 7, 0, 3}, {0, 4, 1, 3}, {0, 1, 3, 3}, {1, 9, 2, 3}, {1, 5, 0, 3}};
    for (const auto& z : crowd) {
        int x, y;
        onStep(z.flightK, z.step, x, y);
        Figure f = zombie(z.which);
        person(f, reachPose(f.build), x, y, z.scale, z.flightK % 2 == 0);
    }
    // Blood down the steps, a briefcase someone dropped.
    for (int i = 2; i < 9; i += 3) {
        int x, y;
        onStep(2, i, x, y);
        bloodSplash(rng, x, y + 2, 4);
    }
    int bx, by;
    onStep(1, 2, bx, by);
    block(bx - 6, by - 8, 12, 8, rgb(90, 50, 30));
    // Our hero on the cubicle farm's landing at the foot of it all, looking up.
    Figure h = hero();
    Pose p = standPose(h.build, true);
    p.farHeld = HELD_BAT;
    p.farHeldAngle = -70.0f;
    V2 sf = shoulderPoint(h.build, p, false);
    p.farHand = sf + V2{2.5f, -3.0f};
    person(h, p, 48, H - 8, 4);
    softVignette(H);
}

void barricade() {
    ArtRandom rng(5003);
    // The landing of floor 3: concrete, the number, the door behind a wall of furniture.
    ditherGradient(0, 0, W, 200, rgb(110, 108, 104), rgb(150, 146, 138), 6);
    for (int y = 20; y < 200; y += 26)
        line(0, y, W, y, rgb(96, 94, 90));
    rect(18, 18, 44, 40, rgb(220, 190, 40));
    bigText("3", 31, 24, 4, rgb(30, 30, 34));
    exitSign(300, 6);
    ditherGradient(0, 200, W, 40, rgb(120, 116, 110), rgb(90, 86, 82), 4);
    line(0, 200, W, 200, rgb(70, 66, 62));
    // Survivors peeking over the top.
    person(colleague(3), wavePose(colleague(3).build), 240, 128, 3);
    person(colleague(4), standPose(colleague(4).build, false), 294, 124, 3, true);
    person(colleague(2), standPose(colleague(2).build, false), 336, 120, 3, true);
    // Desks on end, filing cabinets, chairs, a sign painted on a board.
    block(210, 104, 70, 96, rgb(130, 90, 56));
    line(214, 112, 276, 112, rgb(160, 116, 76));
    for (int k = 0; k < 2; ++k) {
        int x = 284 + k * 40;
        block(x, 92 + k * 8, 36, 108 - k * 8, rgb(120, 126, 136));
        for (int d = 0; d < 3; ++d) {
            int y = 100 + k * 8 + d * 32;
            line(x + 3, y + 26, x + 32, y + 26, rgb(90, 94, 104));
            rect(x + 14, y + 10, 8, 3, rgb(200, 204, 210));
        }
    }
    block(364, 84, 40, 116, rgb(110, 74, 46));
    block(368, 66, 32, 18, rgb(40, 40, 46)); // a chair on top, legs in the air
    for (int k = 0; k < 3; ++k)
        line(372 + k * 12, 66, 370 + k * 13, 52, rgb(30, 30, 34));
    block(220, 140, 120, 26, rgb(236, 228, 200));
    bigText("KEEP OUT", 280 - bigTextWidth("KEEP OUT", 2) / 2, 146, 2, rgb(180, 24, 24));
    bloodSplash(rng, 250, 222, 8);
    corpse(zombie(1), 300, 232, 3, false, 53);
    // The guard in front of it, shotgun up, calling our hero in.
    Figure g = companion(COMPANION_SECURITY);
    Pose gp = holdPose(g.build, HELD_SHOTGUN, gripHold(2.4f, 2.8f, -40, 5.0f, 0), false, 0, 0, 0);
    gp.mouthOpen = true;
    person(g, gp, 176, 226, 5, true);
    speech("IN HERE, QUICK!", 150, 30, 170, 90);
    Figure h = hero();
    person(h, shoulderPose(h.build, false, 0.6f, HELD_BAT), 64, 246, 5);
    softVignette(240);
}

void directory() {
    ArtRandom rng(5004);
    const int H = 320;
    // Marble, the brass-framed board of floors, the lift button beside it.
    ditherGradient(0, 0, W, H, rgb(190, 180, 160), rgb(140, 130, 116), 6);
    for (int k = 0; k < 9; ++k)
        line(rng.range(0, W), rng.range(0, H), rng.range(0, W), rng.range(0, H), rgb(170, 160, 146));
    block(40, 16, 196, 290, rgb(170, 130, 50));
    rect(46, 22, 184, 278, rgb(30, 28, 32));
    bigText("MEGACORP", 138 - bigTextWidth("MEGACORP", 2) / 2, 30, 2, rgb(250, 210, 110));
    line(56, 50, 220, 50, rgb(170, 130, 50));
    const char* floors[] = {"11 BOARDROOM", "10 OPERATIONS", " 9 MARKETING",   " 8 SERVER ROOM",
                            " 7 LEGAL",     " 6 CANTEEN",    " 5 RECRUITMENT", " 4 CONSULTANTS",
                            " 3 ACCOUNTS",  " 2 CUBICLES",   " 1 LOBBY"};
    for (int k = 0; k < 11; ++k) {
        int y = 60 + k * 22;
        bigText(floors[k], 54, y, 2, k == 0 ? rgb(255, 120, 100) : rgb(236, 232, 220));
        if (k >= 9) { // the floors behind him, struck through in marker
            line(50, y + 6, 50 + bigTextWidth(floors[k], 2) + 4, y + 8, rgb(220, 30, 30));
            line(50, y + 7, 50 + bigTextWidth(floors[k], 2) + 4, y + 9, rgb(220, 30, 30));
        }
    }
    // The boardroom ringed twice.
    for (int t = 0; t < 2; ++t) {
        int cx = 124, cy = 66, rx = 76 + t * 3, ry = 12 + t * 2;
        for (int a = 0; a < 64; ++a) {
            float u = a * 6.2831853f / 64.0f;
            px(cx + static_cast<int>(std::cos(u) * rx), cy + static_cast<int>(std::sin(u) * ry),
               rgb(220, 30, 30));
        }
    }
    bloodSplash(rng, 226, 296, 6);
    // The guard points at the top of the board; our hero takes it in.
    Figure g = companion(COMPANION_SECURITY);
    Pose gp = standPose(g.build, false);
    gp.farHand = shoulderPoint(g.build, gp, false) + V2{4.5f, -5.5f};
    gp.nearHand = shoulderPoint(g.build, gp, true) + V2{1.0f, 6.0f};
    gp.held = HELD_SHOTGUN;
    gp.heldAngle = 75.0f;
    gp.mouthOpen = true;
    person(g, gp, 278, 312, 5, true);
    Figure h = hero();
    Pose hp = standPose(h.build, false);
    hp.farHeld = HELD_BAT;
    hp.farHeldAngle = -120.0f;
    hp.farHand = shoulderPoint(h.build, hp, false) + V2{0.5f, 2.0f};
    person(h, hp, 338, 318, 5, true);
    softVignette(H);
}

} // namespace

bool makeStairwellPictures(const DataContext& ctx) {
    return savePictures(ctx, {{"stair_01.png", 240, deadLift},
                              {"stair_02.png", 520, stairwellUp},
                              {"stair_03.png", 240, barricade},
                              {"stair_04.png", 320, directory}});
}

} // namespace cutart
