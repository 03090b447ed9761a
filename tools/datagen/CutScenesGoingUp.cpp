// "Going Up", between the lobby and the cubicle farm:
//   up_01.png            the lobby cleared; bat on his shoulder, he calls the lift
//   up_02.png (400x480)  the tower cut open: the lift climbs past the lobby and the cubicle farm
//                        toward the boardroom, where the chairman waits
//   up_03.png            the doors open on the cubicle farm: heads over the partitions, a
//                        colleague standing on her desk waving for help
#include <cmath>

#include "CutSceneArt.h"

namespace cutart {
namespace {

const int W = 400;

void liftHall() {
    ArtRandom rng(3001);
    ditherGradient(0, 0, W, 190, rgb(90, 84, 90), rgb(130, 120, 116), 5);
    // The lift with its floor lamp showing 1 and the up arrow.
    block(118, 40, 164, 150, rgb(70, 72, 80));
    liftDoors(126, 48, 148, 190, 0);
    block(170, 18, 60, 18, rgb(30, 30, 34));
    bigText("1", 180, 21, 2, rgb(255, 150, 40));
    fillPoly({208, 32, 214, 22, 220, 32}, rgb(255, 150, 40));
    // The call buttons beside it, the up button lit.
    block(300, 90, 26, 44, rgb(150, 150, 156));
    disc(313, 103, 7, rgb(255, 200, 80));
    fillPoly({309, 106, 313, 99, 317, 106}, rgb(120, 60, 10));
    disc(313, 122, 7, rgb(90, 90, 96));
    fillPoly({309, 119, 317, 119, 313, 126}, rgb(50, 50, 56));
    bloodSplash(rng, 80, 70, 8);
    bloodSplash(rng, 350, 60, 5);
    // The floor, and the two who met him at reception, down for good.
    ditherGradient(0, 190, W, 50, rgb(150, 144, 130), rgb(100, 94, 86), 4);
    line(0, 190, W, 190, rgb(60, 56, 52));
    corpse(zombie(0), 90, 226, 3, true, 11);
    corpse(zombie(1), 180, 242, 3, false, 12);
    // Our hero, bat on his shoulder, his finger on the button.
    Figure h = hero();
    Pose p = standPose(h.build, false);
    V2 sn = shoulderPoint(h.build, p, true), sf = shoulderPoint(h.build, p, false);
    p.nearHand = sn + V2{4.8f, -1.5f};
    p.farHand = sf + V2{0.5f, -2.0f};
    p.farHeld = HELD_BAT;
    p.farHeldAngle = -140.0f;
    person(h, p, 268, 232, 5);
}

// One storey of the cut-away tower between y and y + 140.
void storey(int y, int number) {
    ALLEGRO_COLOR slab = rgb(70, 66, 70);
    rect(0, y + 134, W, 8, slab);
    line(0, y + 134, W, y + 134, rgb(120, 116, 120));
    // The shaft in the middle and the floor number on its wall.
    rect(170, y, 60, 134, rgb(40, 40, 48));
    line(176, y, 176, y + 134, rgb(70, 70, 80));
    line(224, y, 224, y + 134, rgb(70, 70, 80));
    bigText(std::to_string(number), 194, y + 10, 2, rgb(255, 150, 40));
}

void cutAway() {
    ArtRandom rng(3002);
    // Sky and roof.
    ditherGradient(0, 0, W, 62, rgb(110, 160, 220), rgb(190, 210, 230), 5);
    cloud(80, 30, 90, rgb(240, 244, 250), rgb(200, 210, 230));
    cloud(330, 22, 70, rgb(240, 244, 250), rgb(200, 210, 230));
    block(10, 48, 380, 14, rgb(90, 90, 100));
    rect(300, 30, 30, 18, rgb(120, 120, 130)); // the lift's winding house
    line(315, 30, 315, 10, rgb(80, 80, 90));
    // Floor 3: the boardroom, the chairman at the head of the table.
    const int f3 = 62, f2 = 202, f1 = 342;
    ditherGradient(0, f3, W, 134, rgb(90, 50, 50), rgb(60, 34, 38), 4);
    storey(f3, 3);
    block(240, f3 + 96, 140, 12, rgb(110, 60, 30));
    rect(250, f3 + 108, 6, 26, rgb(80, 44, 22));
    rect(364, f3 + 108, 6, 26, rgb(80, 44, 22));
    Figure b = bigBoss();
    person(b, reachPose(b.build), 330, f3 + 134, 4, true);
    for (int k = 0; k < 3; ++k)
        block(20 + k * 50, f3 + 20, 36, 50, rgb(120, 150, 190)); // windows on the city
    person(zombie(2), reachPose(zombie(2).build), 90, f3 + 134, 3);
    // Floor 2: the cubicle farm, heads over the partitions, someone hiding under a desk.
    ditherGradient(0, f2, W, 134, rgb(150, 156, 150), rgb(120, 126, 122), 4);
    storey(f2, 2);
    for (int k = 0; k < 4; ++k) {
        int x = k < 2 ? 10 + k * 80 : 240 + (k - 2) * 80;
        person(zombie(k), reachPose(zombie(k).build), x + 36, f2 + 128, 2, k % 2 == 1);
        block(x, f2 + 104, 70, 30, rgb(110, 130, 150));
        line(x + 4, f2 + 108, x + 66, f2 + 108, rgb(140, 160, 180));
    }
    block(282, f2 + 98, 40, 6, rgb(170, 130, 90)); // a desk she climbed on
    person(colleague(4), wavePose(colleague(4).build), 300, f2 + 100, 2);
    // Floor 1: the lobby, cleared.
    ditherGradient(0, f1, W, 138, rgb(170, 156, 136), rgb(130, 120, 106), 4);
    storey(f1, 1);
    block(30, f1 + 96, 90, 38, rgb(120, 70, 40));
    corpse(zombie(0), 80, f1 + 132, 2, true, 21);
    corpse(zombie(1), 300, f1 + 132, 2, false, 22);
    plant(360, f1 + 134, 28);
    // The lift car between floors 1 and 2, going up, our hero inside.
    const int carTop = f2 + 90;
    line(200, f3 - 14, 200, carTop, rgb(20, 20, 24));
    block(180, carTop, 40, 60, rgb(190, 170, 100));
    rect(184, carTop + 6, 32, 50, rgb(250, 230, 170));
    person(hero(), standPose(hero().build, false), 200, carTop + 56, 2);
    for (int k = 0; k < 4; ++k)
        line(174 - k % 2 * 2, carTop + 66 + k * 8, 174 - k % 2 * 2, carTop + 80 + k * 8, rgb(250, 230, 170));
    fillPoly({232, carTop + 20, 240, carTop + 8, 248, carTop + 20}, rgb(255, 150, 40));
    rect(238, carTop + 20, 4, 14, rgb(255, 150, 40));
    bloodSplash(rng, 130, f2 + 40, 6);
    bloodSplash(rng, 60, f1 + 60, 8);
}

void cubicleFarm() {
    ArtRandom rng(3003);
    // The open plan floor, lights failing toward the back.
    ditherGradient(0, 0, W, 100, rgb(70, 76, 80), rgb(140, 146, 140), 6);
    for (int k = 0; k < 5; ++k) {
        int x = 40 + k * 76;
        rect(x, 10 + k % 2 * 4, 46, 4, k == 2 ? rgb(60, 64, 66) : rgb(240, 250, 230));
    }
    ditherGradient(0, 100, W, 140, rgb(110, 116, 110), rgb(80, 84, 80), 5);
    // Three rows of partitions, farther ones smaller, heads over each.
    const int rowsY[3] = {104, 132, 176};
    const int rowsH[3] = {16, 24, 38};
    for (int r = 0; r < 3; ++r) {
        int h = rowsH[r], y = rowsY[r];
        ALLEGRO_COLOR wall = shade(rgb(100, 120, 150), r * 10 - 20);
        for (int x = -20; x < W + 20; x += 40 + r * 30) {
            if (r < 2 || x < 60 || x > 280) {
                Figure z = zombie((x / 40 + r) % 4);
                person(z, reachPose(z.build), x + 20, y + h / 2, r + 1, (x / 40) % 2 == 1);
            }
            block(x, y, 36 + r * 28, h, wall);
            line(x + 2, y + 3, x + 34 + r * 28, y + 3, shade(wall, 25));
        }
    }
    // A colleague up on her desk, waving for help; a note stuck to her partition.
    block(150, 150, 90, 10, rgb(170, 130, 90));
    rect(156, 160, 6, 20, rgb(120, 90, 60));
    rect(228, 160, 6, 20, rgb(120, 90, 60));
    person(colleague(1), wavePose(colleague(1).build), 196, 152, 3);
    block(230, 180, 30, 22, rgb(250, 240, 110));
    bigText("HELP", 232, 188, 1, rgb(180, 30, 30));
    bloodSplash(rng, 90, 222, 9);
    // The lift doors sliding open, and our hero's back in the doorway.
    liftDoors(-4, 0, 408, 240, 300);
    Figure h = hero();
    Pose p = standPose(h.build, true);
    p.farHeld = HELD_BAT;
    p.farHeldAngle = -120.0f;
    V2 sf = shoulderPoint(h.build, p, false);
    p.farHand = sf + V2{0.5f, 2.0f};
    person(h, p, 110, 270, 6);
}

} // namespace

bool makeGoingUpPictures(const DataContext& ctx) {
    return savePictures(
        ctx, {{"up_01.png", 240, liftHall}, {"up_02.png", 480, cutAway}, {"up_03.png", 240, cubicleFarm}});
}

} // namespace cutart
