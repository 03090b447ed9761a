// The short scenes in front of the levels that open no chapter: one picture each, the landing of
// the stairwell outside the floor the next level plays on, its door and sign, the floor's trouble
// showing through, and our hero with the bat on his shoulder, seen from behind, about to go in.
//   floor_b1.png   the car park's service door, the hazard lights flashing behind its window
//   floor_04.png   the consultants' floor in the dark, his torch on their door
//   floor_05.png   recruitment: "NOW HIRING", eggshells and slime on the landing
//   floor_06.png   the canteen's swing doors, today's menu chalked beside them
//   floor_07.png   legal: a panelled door, its brass plate, a trap set on the mat
//   floor_08.png   the server room: a steel door, a keypad, sparks under the door
//   floor_09.png   marketing: the new campaign's grin on the door, spit up the wall
//   floor_10.png   operations: the schedule on the door, the last flight up to the boardroom
#include <cmath>

#include "CutSceneArt.h"

namespace cutart {
namespace {

const int W = 400;
const int FLOOR_Y = 200; // where the landing's floor meets the wall

// What a landing is made of: the wall, the door and the plate with the floor's number.
struct Landing {
    const char* number; // on the yellow plate left of the door, as the stairwell marks its floors
    const char* name;   // the department, on the sign over the door
    ALLEGRO_COLOR signBoard, signInk;
    ALLEGRO_COLOR wallTop, wallBottom, floorNear, door;
};

// The concrete landing of the stairwell: block joints, the floor's number plate, the handrail
// going on up on the right, and a door of the landing's colour between x 150 and 250 with the
// department's sign over it.
void landing(const Landing& l) {
    ditherGradient(0, 0, W, FLOOR_Y, l.wallTop, l.wallBottom, 6);
    for (int y = 0; y < FLOOR_Y; y += 20) {
        ditherRect(0, y, W, 1, 5, rgb(20, 20, 24));
        for (int x = (y / 20) % 2 * 20; x < W; x += 40)
            ditherRect(x, y, 1, 20, 5, rgb(20, 20, 24));
    }
    ditherGradient(0, FLOOR_Y, W, 240 - FLOOR_Y, shade(l.floorNear, -30), l.floorNear, 4);
    line(0, FLOOR_Y, W, FLOOR_Y, rgb(40, 40, 44));
    // The flight on up, behind the rail on the right.
    ALLEGRO_COLOR rail = rgb(200, 170, 40);
    for (int t = 0; t < 3; ++t)
        line(330, 150 + t, W, 100 + t, t == 1 ? rail : shade(rail, t ? -60 : 40));
    for (int x = 340; x < W; x += 22)
        line(x, 143 - (x - 330) * 5 / 7, x, FLOOR_Y, rgb(120, 110, 60));
    // The number plate, as on every landing.
    int w = bigTextWidth(l.number, 3);
    rect(78 - w / 2 - 8, 40, w + 16, 38, rgb(220, 190, 40));
    bigText(l.number, 78 - w / 2, 48, 3, rgb(30, 30, 34));
    // The door in its frame, a light under it.
    block(144, 64, 112, FLOOR_Y - 64, shade(l.wallBottom, -40));
    block(150, 70, 100, FLOOR_Y - 70, l.door);
    block(156, 128, 8, 22, rgb(200, 200, 206)); // the handle
    sign(l.name, 200, 42, 2, l.signBoard, l.signInk);
}

// Our hero from behind, the bat on his shoulder, looking at the door; the corners darkened.
void heroAtTheDoor(int x) {
    Figure h = hero();
    person(h, shoulderPose(h.build, true, 0.2f, HELD_BAT), x, 236, 5);
}

// A square window in the door with what shows through it drawn by the caller.
void doorWindow(int x, int y, int w, int h, ALLEGRO_COLOR glass) {
    rect(x - 2, y - 2, w + 4, h + 4, rgb(40, 40, 46));
    rect(x, y, w, h, glass);
}

void carParkDoor() {
    ArtRandom rng(9001);
    landing({"P2", "CAR PARK", rgb(30, 70, 170), rgb(240, 244, 250), rgb(86, 88, 92), rgb(110, 112, 112),
             rgb(90, 90, 92), rgb(120, 126, 136)});
    // The blue parking sign, and the service door's wired window glowing amber.
    block(274, 30, 40, 40, rgb(30, 70, 170));
    bigText("P", 283, 36, 4, rgb(240, 244, 250));
    doorWindow(178, 86, 44, 34, rgb(250, 170, 40));
    ditherRect(178, 86, 44, 34, 8, rgb(255, 230, 120));
    for (int k = 0; k < 44; k += 6)
        line(178 + k, 86, 178 + k, 119, rgb(150, 100, 40));
    ditherRect(150, FLOOR_Y - 4, 100, 4, 8, rgb(250, 170, 40)); // the flashing under the door
    // His keys dropped on the landing, and tyre marks in oil toward the door.
    for (int k = 0; k < 2; ++k)
        for (int t = 0; t < 10; ++t)
            rect(180 + k * 30 + t, 206 + t * 3, 6, 2, rgb(40, 40, 44));
    disc(96, 222, 3, rgb(200, 200, 206));
    rect(99, 221, 8, 2, rgb(200, 200, 206));
    bloodSplash(rng, 240, 150, 6);
    heroAtTheDoor(300);
}

void consultantsDoor() {
    ArtRandom rng(9002);
    landing({"4", "CONSULTANTS", rgb(24, 26, 34), rgb(70, 80, 100), rgb(14, 16, 22), rgb(26, 28, 36),
             rgb(30, 30, 36), rgb(20, 22, 30)});
    // The black glass door, and a note taped on it.
    doorWindow(166, 80, 68, 60, rgb(10, 12, 18));
    block(182, 92, 36, 26, rgb(220, 216, 190));
    bigText("BILL", 200 - bigTextWidth("BILL", 1) / 2, 96, 1, rgb(40, 40, 40));
    bigText("HOURS", 200 - bigTextWidth("HOURS", 1) / 2, 106, 1, rgb(40, 40, 40));
    // The beam of his torch from below right, lighting up the door.
    ALLEGRO_COLOR beam = rgb(230, 220, 150);
    scanPolygon({300.0f, 150.0f, 140.0f, 70.0f, 130.0f, 190.0f},
                [&](int x, int y) { ditherRect(x, y, 1, 1, 5, beam); });
    const int eyes[][2] = {{104, 96}, {118, 150}, {60, 176}}; // eyes in the dark by the door
    for (const auto& e : eyes) {
        rect(e[0], e[1], 2, 1, rgb(230, 210, 60));
        rect(e[0] + 5, e[1], 2, 1, rgb(230, 210, 60));
    }
    speckle(rng, 0, 0, W, 240, 60, rgb(40, 44, 56));
    heroAtTheDoor(300);
    disc(286, 150, 3, rgb(255, 250, 210)); // the torch in his hand
}

void recruitmentDoor() {
    ArtRandom rng(9003);
    landing({"5", "RECRUITMENT", rgb(60, 40, 50), rgb(250, 230, 180), rgb(120, 100, 110), rgb(150, 126, 132),
             rgb(110, 90, 80), rgb(170, 110, 60)});
    block(166, 84, 68, 40, rgb(250, 240, 120));
    bigText("NOW", 200 - bigTextWidth("NOW", 2) / 2, 88, 2, rgb(190, 30, 30));
    bigText("HIRING", 200 - bigTextWidth("HIRING", 1) / 2, 110, 1, rgb(190, 30, 30));
    // Eggshells along the landing, one still whole, a green trail under the door.
    for (int k = 0; k < 5; ++k) {
        int x = 60 + k * 34 + rng.range(-4, 4), y = 210 + rng.range(0, 18);
        ellipse(x, y, 6, 4, rgb(236, 230, 214));
        if (k != 2)
            fillPoly({x - 5, y - 2, x - 2, y - 6, x + 1, y - 3, x + 4, y - 6, x + 6, y - 2},
                     rgb(120, 100, 90));
    }
    fillPoly({170, FLOOR_Y, 230, FLOOR_Y, 250, 240, 150, 240}, rgb(110, 170, 70));
    ditherRect(150, FLOOR_Y, 100, 40, 6, rgb(160, 210, 90));
    heroAtTheDoor(310);
}

void canteenDoors() {
    ArtRandom rng(9004);
    landing({"6", "CANTEEN", rgb(60, 100, 70), rgb(250, 246, 220), rgb(150, 170, 150), rgb(170, 186, 166),
             rgb(110, 120, 100), rgb(190, 196, 190)});
    // Two swing doors with portholes, one spattered from inside.
    line(200, 70, 200, FLOOR_Y, rgb(90, 96, 90));
    for (int side = 0; side < 2; ++side) {
        disc(175 + side * 50, 100, 14, rgb(60, 64, 60));
        disc(175 + side * 50, 100, 12, rgb(240, 200, 120));
    }
    bloodSplash(rng, 225, 100, 5);
    // The menu board, chalk on black.
    block(34, 100, 80, 70, rgb(30, 34, 30));
    bigText("TODAY", 74 - bigTextWidth("TODAY", 1) / 2, 108, 1, rgb(236, 236, 220));
    bigText("SOUP", 74 - bigTextWidth("SOUP", 1) / 2, 124, 1, rgb(236, 236, 220));
    bigText("YOU", 74 - bigTextWidth("YOU", 2) / 2, 142, 2, rgb(230, 80, 70));
    line(50, 127, 98, 128, rgb(230, 80, 70));
    // A tray dropped on the landing.
    block(250, 216, 34, 10, rgb(150, 110, 60));
    ellipse(262, 228, 8, 3, rgb(200, 80, 40));
    heroAtTheDoor(310);
}

void legalDoor() {
    ArtRandom rng(9005);
    landing({"7", "LEGAL", rgb(220, 180, 80), rgb(50, 30, 10), rgb(80, 56, 44), rgb(104, 74, 56),
             rgb(70, 30, 34), rgb(110, 62, 34)});
    // Panels, a brass plate, a notice.
    for (int k = 0; k < 2; ++k) {
        frame(160, 76 + k * 64, 80, 56, rgb(80, 44, 22));
        frame(162, 78 + k * 64, 76, 52, rgb(140, 84, 46));
    }
    sign("PRIVATE", 200, 100, 1, rgb(220, 180, 80), rgb(50, 30, 10));
    block(26, 96, 90, 44, rgb(236, 232, 214));
    bigText("NO ENTRY", 71 - bigTextWidth("NO ENTRY", 1) / 2, 104, 1, rgb(30, 30, 30));
    bigText("WITHOUT", 71 - bigTextWidth("WITHOUT", 1) / 2, 116, 1, rgb(30, 30, 30));
    bigText("COUNSEL", 71 - bigTextWidth("COUNSEL", 1) / 2, 128, 1, rgb(30, 30, 30));
    // A bear trap open on the mat.
    block(160, 206, 80, 14, rgb(70, 40, 30));
    ellipse(200, 214, 26, 6, rgb(90, 90, 96));
    ellipse(200, 214, 20, 4, rgb(70, 40, 30));
    for (int x = 178; x <= 222; x += 5)
        fillPoly({x - 2, 212, x, 204, x + 2, 212}, rgb(200, 200, 210));
    bloodSplash(rng, 130, 226, 5);
    heroAtTheDoor(310);
}

void serverRoomDoor() {
    ArtRandom rng(9006);
    landing({"8", "SERVER ROOM", rgb(20, 24, 30), rgb(120, 200, 255), rgb(20, 24, 30), rgb(34, 40, 48),
             rgb(30, 34, 40), rgb(110, 118, 130)});
    // Hazard stripes round the steel door, the keypad with its red lamp, a small blue window.
    for (int k = 0; k < 14; ++k)
        fillPoly({144 + k * 8, 64, 148 + k * 8, 64, 144 + k * 8, 70, 140 + k * 8, 70}, rgb(240, 200, 30));
    doorWindow(186, 84, 28, 18, rgb(60, 140, 230));
    for (int k = 0; k < 4; ++k)
        px(190 + k * 6, 92, k % 2 ? rgb(60, 230, 90) : rgb(230, 120, 40));
    block(262, 110, 18, 28, rgb(60, 64, 72));
    for (int k = 0; k < 9; ++k)
        rect(265 + k % 3 * 4, 120 + k / 3 * 5, 3, 3, rgb(150, 156, 166));
    disc(271, 114, 2, rgb(255, 40, 40));
    // Sparks under the door.
    for (int k = 0; k < 10; ++k) {
        int x = 160 + rng.range(0, 80);
        line(x, FLOOR_Y, x + rng.range(-10, 10), FLOOR_Y + rng.range(4, 20),
             k % 2 ? rgb(255, 240, 160) : rgb(255, 190, 60));
    }
    ditherRect(150, FLOOR_Y - 3, 100, 3, 8, rgb(60, 140, 230));
    heroAtTheDoor(320);
}

void marketingDoor() {
    ArtRandom rng(9007);
    landing({"9", "MARKETING", rgb(240, 60, 140), rgb(255, 255, 255), rgb(110, 60, 110), rgb(140, 80, 130),
             rgb(90, 50, 80), rgb(250, 200, 40)});
    // The campaign's grin on the door.
    disc(200, 116, 26, rgb(230, 180, 150));
    rect(186, 104, 6, 6, rgb(20, 20, 20));
    rect(208, 104, 6, 6, rgb(20, 20, 20));
    fillPoly({182, 122, 218, 122, 200, 136}, rgb(120, 20, 20));
    for (int k = 0; k < 5; ++k)
        rect(186 + k * 6, 122, 4, 3, rgb(250, 250, 240));
    bigText("NEW!", 200 - bigTextWidth("NEW!", 2) / 2, 150, 2, rgb(190, 30, 30));
    // Green spit up the wall and on the floor.
    for (int k = 0; k < 8; ++k) {
        int x = rng.range(20, 380), y = rng.range(60, 230);
        if (x > 140 && x < 260 && y < FLOOR_Y) continue;
        ellipse(x, y, rng.range(3, 7), rng.range(2, 4), rgb(140, 200, 70));
        line(x, y, x + rng.range(-3, 3), y + rng.range(6, 14), rgb(110, 170, 60));
    }
    heroAtTheDoor(310);
}

void operationsDoor() {
    ArtRandom rng(9008);
    landing({"10", "OPERATIONS", rgb(30, 40, 30), rgb(240, 240, 220), rgb(70, 80, 70), rgb(94, 106, 92),
             rgb(70, 74, 64), rgb(90, 110, 90)});
    // The schedule on a clipboard, three of four ticked.
    block(176, 84, 48, 62, rgb(150, 110, 60));
    rect(180, 92, 40, 50, rgb(236, 232, 220));
    rect(192, 80, 16, 8, rgb(160, 160, 170));
    for (int k = 0; k < 4; ++k) {
        line(192, 100 + k * 11, 214, 100 + k * 11, rgb(120, 120, 130));
        if (k < 3) {
            line(183, 99 + k * 11, 185, 101 + k * 11, rgb(40, 150, 40));
            line(185, 101 + k * 11, 189, 96 + k * 11, rgb(40, 150, 40));
        }
    }
    // The way on up: "11 BOARDROOM" and an arrow by the rail, in red.
    bigText("11", 296, 40, 2, rgb(220, 40, 40));
    fillPoly({332, 34, 342, 46, 322, 46}, rgb(220, 40, 40));
    rect(329, 46, 6, 10, rgb(220, 40, 40));
    corpse(zombie(2), 90, 222, 3, false, 81);
    bloodSplash(rng, 120, 230, 7);
    heroAtTheDoor(300);
}

} // namespace

bool makeFloorPictures(const DataContext& ctx) {
    return savePictures(ctx, {{"floor_b1.png", 240, carParkDoor},
                              {"floor_04.png", 240, consultantsDoor},
                              {"floor_05.png", 240, recruitmentDoor},
                              {"floor_06.png", 240, canteenDoors},
                              {"floor_07.png", 240, legalDoor},
                              {"floor_08.png", 240, serverRoomDoor},
                              {"floor_09.png", 240, marketingDoor},
                              {"floor_10.png", 240, operationsDoor}});
}

} // namespace cutart
