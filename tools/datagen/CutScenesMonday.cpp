// "Monday Morning", before the lobby:
//   mon_01.png (400x480) dawn over the city; the bus stops below the office tower and our hero
//                        steps off with a coffee
//   mon_02.png           the tower's front doors; a bloody hand print on the glass
//   mon_03.png           inside the lobby the receptionist and the guard come for him; the coffee drops
#include <cmath>

#include "CutSceneArt.h"

namespace cutart {
namespace {

const int W = 400;

void streetLamp(int x, int footY, int h) {
    ALLEGRO_COLOR pole = rgb(40, 44, 56);
    rect(x - 1, footY - h, 3, h, pole);
    rect(x - 1, footY - h, 12, 2, pole);
    rect(x + 8, footY - h + 2, 5, 2, rgb(250, 230, 160));
}

void bus(int x, int footY) {
    ALLEGRO_COLOR body = rgb(230, 170, 40), dark = rgb(40, 40, 50);
    block(x, footY - 50, 150, 44, body);
    rect(x, footY - 18, 150, 4, rgb(200, 70, 40));
    for (int k = 0; k < 6; ++k)
        block(x + 8 + k * 21, footY - 44, 17, 16, rgb(120, 170, 200));
    rect(x + 132, footY - 44, 14, 34, rgb(90, 130, 160)); // the open door
    line(x + 139, footY - 44, x + 139, footY - 10, dark);
    bigText("12", x + 10, footY - 26, 1, dark);
    disc(x + 28, footY - 6, 7, dark);
    disc(x + 118, footY - 6, 7, dark);
    disc(x + 28, footY - 6, 3, rgb(150, 150, 160));
    disc(x + 118, footY - 6, 3, rgb(150, 150, 160));
}

void dawnCity() {
    ArtRandom rng(2001);
    const int ground = 404;
    ditherGradient(0, 0, W, 150, rgb(22, 26, 70), rgb(110, 70, 130), 8);
    ditherGradient(0, 150, W, 160, rgb(110, 70, 130), rgb(250, 170, 90), 10);
    ditherGradient(0, 310, W, 60, rgb(250, 170, 90), rgb(255, 220, 150), 6);
    speckle(rng, 0, 0, W, 90, 60, rgb(150, 150, 190));
    sun(300, 262, 24, rgb(255, 236, 170), rgb(255, 200, 120));
    cloud(90, 120, 110, rgb(140, 90, 140), rgb(230, 140, 120));
    cloud(300, 180, 140, rgb(190, 110, 130), rgb(250, 170, 120));
    cloud(150, 240, 90, rgb(220, 130, 110), rgb(255, 190, 130));
    birds(rng, 60, 190, 120, 40, 5, rgb(60, 40, 70));

    startup::Skyline far{50, 110, 14, 30, rgb(150, 100, 130), rgb(170, 120, 140), rgb(255, 220, 150), 10,
                         2,  3,   3,  4};
    startup::skyline(rng, 0, W, 372, far);
    startup::Skyline mid{60, 150, 22, 40, rgb(90, 70, 110), rgb(110, 90, 130), rgb(255, 210, 120), 18,
                         3,  3,   3,  4};
    startup::skyline(rng, 0, W, 392, mid);
    // The office tower, tallest of all, its name on the crown.
    tower(rng, 150, 150, 90, ground, rgb(70, 80, 120), rgb(90, 110, 160), rgb(255, 220, 130), 20);
    block(162, 136, 66, 14, rgb(60, 68, 104));
    line(195, 136, 195, 110, rgb(60, 68, 104));
    disc(195, 109, 2, rgb(240, 40, 40));
    bigText("MEGACORP", 195 - bigTextWidth("MEGACORP", 1) / 2, 140, 1, rgb(255, 230, 150));
    // The street.
    rect(0, ground, W, 20, rgb(150, 140, 140));
    line(0, ground, W, ground, rgb(190, 180, 176));
    for (int x = 0; x < W; x += 24)
        line(x, ground, x - 6, ground + 19, rgb(130, 120, 122));
    ditherGradient(0, ground + 20, W, 480 - ground - 20, rgb(70, 70, 84), rgb(40, 40, 52), 4);
    for (int x = 10; x < W; x += 50)
        rect(x, 458, 26, 3, rgb(230, 220, 170));
    streetLamp(40, ground + 2, 70);
    streetLamp(330, ground + 2, 70);
    // The bus stop sign.
    rect(272, ground - 50, 2, 50, rgb(60, 60, 70));
    sign("BUS", 273, ground - 58, 1, rgb(40, 110, 180), rgb(255, 255, 255));
    bus(20, 446);
    // Commuters on the pavement and our hero with his morning coffee, stepping off the bus.
    person(colleague(2), walkPose(colleague(2).build, false, 0.1f), 230, ground + 14, 2, true);
    person(colleague(1), walkPose(colleague(1).build, false, 0.6f), 300, ground + 12, 2);
    person(colleague(5), standPose(colleague(5).build, false), 350, ground + 16, 2, true);
    Figure h = hero();
    person(h, carryPose(h.build, HELD_MUG), 190, 446, 3);
    softVignette(480);
}

void frontDoors() {
    ArtRandom rng(2002);
    // Stone front, a glass wall with the revolving door, the name over it.
    ditherGradient(0, 0, W, 200, rgb(196, 186, 170), rgb(160, 150, 140), 5);
    for (int x = 0; x < W; x += 40)
        line(x, 0, x, 200, rgb(150, 140, 130));
    for (int y = 20; y < 200; y += 20)
        line(0, y, W, y, rgb(176, 166, 152));
    sign("MEGACORP", 200, 14, 3, rgb(40, 44, 60), rgb(250, 210, 110));
    rect(60, 52, 280, 150, rgb(30, 34, 46));
    ditherGradient(64, 56, 272, 146, rgb(60, 80, 110), rgb(20, 24, 34), 6);
    // Figures inside, dark against the lobby lights.
    startup::zombieFigure(110, 196, 70, 1, 1, rgb(14, 18, 24));
    startup::zombieFigure(290, 198, 64, -1, 3, rgb(14, 18, 24));
    // The revolving door and the glass panes.
    for (int x = 64; x < 336; x += 46)
        rect(x, 56, 3, 146, rgb(120, 126, 136));
    rect(168, 56, 64, 146, rgb(40, 50, 70));
    ditherRect(168, 56, 64, 146, 4, rgb(140, 170, 200));
    for (int k = 0; k < 3; ++k)
        line(200, 60, 172 + k * 28, 198, rgb(170, 176, 186));
    // A bloody hand print, dripping.
    ALLEGRO_COLOR blood = rgb(170, 16, 20);
    ellipse(262, 116, 7, 8, blood);
    const int fingerLen[4] = {9, 12, 11, 8};
    for (int f = 0; f < 4; ++f)
        rect(255 + f * 4, 108 - fingerLen[f], 3, fingerLen[f], blood);
    fillPoly({268, 116, 271, 114, 279, 106, 281, 108, 272, 120}, blood); // the thumb
    for (int d = 0; d < 4; ++d)
        rect(257 + d * 4, 122, 1, 8 + (d * 7) % 13, blood);
    // The pavement, the morning light and his long shadow.
    ditherGradient(0, 200, W, 40, rgb(170, 160, 150), rgb(120, 112, 110), 4);
    line(0, 202, W, 202, rgb(210, 200, 190));
    plant(40, 214, 36);
    plant(360, 214, 36);
    shadow(150, 236, 14, 6, rgb(110, 100, 98));
    Figure h = hero();
    Pose p = walkPose(h.build, true, 0.25f);
    p.held = HELD_MUG;
    p.heldAngle = 0;
    person(h, p, 150, 238, 4);
    // Steam from the mug.
    for (int k = 0; k < 4; ++k)
        startup::ditherRect(170 + (k % 2) * 3, 150 - k * 6, 3, 5, 6, rgb(240, 240, 240));
}

void lobbyAttack() {
    ArtRandom rng(2003);
    // Back wall with the elevators, a chequered floor running away from us.
    ditherGradient(0, 0, W, 130, rgb(120, 110, 100), rgb(170, 156, 136), 5);
    for (int k = 0; k < 3; ++k) {
        int x = 40 + k * 60;
        block(x, 40, 44, 90, rgb(150, 154, 162));
        line(x + 22, 42, x + 22, 128, rgb(100, 104, 112));
        rect(x + 16, 30, 12, 6, rgb(30, 30, 30));
        px(x + 21, 32, rgb(255, 140, 40));
        px(x + 22, 32, rgb(255, 140, 40));
    }
    sign("LOBBY", 320, 30, 2, rgb(40, 44, 60), rgb(250, 210, 110));
    bloodSplash(rng, 150, 80, 7);
    for (int row = 0; row < 11; ++row) {
        int y0 = 130 + row * row + row * 2, y1 = 130 + (row + 1) * (row + 1) + (row + 1) * 2;
        for (int col = -8; col < 9; ++col) {
            auto xAt = [](int c, int y) { return 200 + c * (20 + (y - 130) * 3 / 4); };
            ALLEGRO_COLOR c = ((row + col) & 1) ? rgb(220, 214, 200) : rgb(90, 84, 80);
            fillPoly({xAt(col, y0), y0, xAt(col + 1, y0), y0, xAt(col + 1, y1), y1, xAt(col, y1), y1}, c);
        }
    }
    bloodSplash(rng, 250, 190, 12);
    bloodSplash(rng, 120, 150, 6);
    // The reception desk and its dead screen.
    block(170, 104, 120, 40, rgb(120, 70, 40));
    block(170, 100, 120, 6, rgb(160, 110, 70));
    block(236, 82, 26, 18, rgb(40, 40, 48));
    rect(239, 85, 20, 12, rgb(40, 150, 110));
    // The receptionist climbing over, the guard coming round.
    Figure z = zombie(0);
    person(z, reachPose(z.build), 212, 150, 4, true);
    Figure g = zombie(1);
    person(g, reachPose(g.build), 330, 200, 5, true);
    // Our hero, coffee flying, in the near corner.
    Figure h = hero();
    Pose p = standPose(h.build, false);
    V2 sn = shoulderPoint(h.build, p, true), sf = shoulderPoint(h.build, p, false);
    p.nearHand = sn + V2{2.5f, -4.5f};
    p.farHand = sf + V2{-2.0f, -4.5f};
    p.mouthOpen = true;
    person(h, p, 100, 262, 5);
    // The mug in the air and the coffee splashing out of it.
    ALLEGRO_COLOR coffee = rgb(110, 60, 30);
    for (int k = 0; k < 10; ++k)
        disc(138 + k * 5, 104 - (k * 7) % 13 + k, 2 + k % 2, coffee);
    block(128, 100, 14, 16, rgb(240, 240, 232));
    rect(142, 104, 4, 7, rgb(240, 240, 232));
    ellipse(135, 101, 6, 2, coffee);
    // A startled mark over his head.
    ALLEGRO_COLOR yellow = rgb(255, 220, 60);
    fillPoly({92, 60, 104, 60, 100, 86, 96, 86}, yellow);
    rect(95, 90, 6, 6, yellow);
    softVignette(240);
}

} // namespace

bool makeMondayPictures(const DataContext& ctx) {
    return savePictures(
        ctx,
        {{"mon_01.png", 480, dawnCity}, {"mon_02.png", 240, frontDoors}, {"mon_03.png", 240, lobbyAttack}});
}

} // namespace cutart
