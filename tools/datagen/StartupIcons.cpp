// The window icon "icon.bmp" (a zombie's head, 32 by 32, opaque: BMP keeps no alpha) and the
// 32 by 32 story icons under icons/, one small picture per entry of levels.txt (the levels from the
// car park on are in StartupLevelIcons.cpp). Level icons carry the level's number in their corner,
// as the tally counts it (map id + 1). "icons/locked.png" is the padlock shown over a locked entry.
#include <cmath>
#include <string>

#include "Startup.h"

namespace startup {
namespace {

ALLEGRO_COLOR frameColour() {
    return al_map_rgb(12, 10, 14);
}

// The icon's frame and a badge with the level number in the bottom right corner.
void frameIcon() {
    frame(0, 0, 32, 32, frameColour());
}

void numberBadge(int number) {
    std::string n = std::to_string(number);
    int w = bigTextWidth(n, 1);
    rect(31 - w - 4, 19, w + 4, 12, frameColour());
    rect(31 - w - 3, 20, w + 2, 10, al_map_rgb(120, 20, 20));
    bigText(n, 31 - w - 2, 21, 1, al_map_rgb(255, 230, 120));
}

// Monday Morning: a steaming mug on the desk, a drop of blood on its side.
void coffee() {
    ditherGradient(1, 1, 30, 22, rgb(40, 52, 96), rgb(210, 120, 60), 6);
    disc(24, 18, 4, rgb(250, 210, 110)); // the sun coming up behind the blinds
    for (int y = 3; y < 22; y += 3)
        line(1, y, 30, y, rgb(60, 50, 56));
    rect(1, 22, 30, 9, rgb(96, 58, 30));
    line(1, 22, 30, 22, rgb(140, 90, 50));
    ellipse(14, 28, 10, 2, rgb(60, 34, 18)); // shadow
    rect(7, 13, 13, 15, rgb(232, 232, 224));
    rect(17, 13, 3, 15, rgb(190, 190, 184));
    ellipse(13, 13, 6, 2, rgb(96, 56, 28));
    frame(20, 16, 5, 7, rgb(232, 232, 224));
    frame(21, 17, 3, 5, rgb(190, 190, 184));
    rect(9, 19, 2, 3, rgb(170, 20, 20));
    px(10, 22, rgb(170, 20, 20));
    for (int k = 0; k < 3; ++k) {
        int sx = 10 + k * 3;
        for (int y = 4; y < 11; ++y)
            px(sx + ((y + k) % 4 < 2 ? 0 : 1), y, rgb(220, 220, 230));
    }
}

// The Lobby: glass doors at night, something waiting behind them.
void lobby() {
    rect(1, 1, 30, 30, rgb(26, 24, 34));
    rect(1, 1, 30, 5, rgb(50, 46, 60)); // the canopy
    for (int x = 1; x < 31; x += 4)
        for (int y = 24; y < 31; y += 2)
            rect(x + (y / 2 % 2) * 2, y, 2, 2, rgb(60, 56, 66)); // tiles
    rect(4, 8, 24, 16, rgb(90, 96, 110));
    rect(5, 9, 10, 15, rgb(44, 72, 100));
    rect(17, 9, 10, 15, rgb(44, 72, 100));
    line(6, 10, 9, 13, rgb(90, 130, 160)); // glare on the glass
    line(18, 10, 21, 13, rgb(90, 130, 160));
    zombieFigure(21, 23, 12, -1, 1, rgb(8, 10, 10));
    px(19, 13, rgb(220, 200, 60));          // an eye catching the light
    rect(14, 15, 1, 4, rgb(200, 200, 210)); // handles
    rect(17, 15, 1, 4, rgb(200, 200, 210));
    line(24, 12, 26, 16, rgb(150, 20, 20)); // a bloody hand print
    px(25, 11, rgb(150, 20, 20));
}

// Going Up: lift doors with the arrow lit above them.
void lift() {
    rect(1, 1, 30, 30, rgb(48, 44, 42));
    rect(5, 2, 22, 6, rgb(24, 22, 22));
    fillPoly({16, 3, 20, 7, 12, 7}, rgb(250, 190, 60));
    rect(5, 9, 22, 22, rgb(120, 124, 132));
    rect(6, 10, 9, 21, rgb(170, 174, 182));
    rect(17, 10, 9, 21, rgb(170, 174, 182));
    rect(15, 10, 2, 21, rgb(20, 18, 20)); // the gap between the doors
    line(7, 11, 7, 29, rgb(210, 214, 220));
    line(18, 11, 18, 29, rgb(210, 214, 220));
    for (int k = 0; k < 4; ++k)
        px(28, 14 + k * 3, k == 0 ? rgb(250, 190, 60) : rgb(90, 90, 96));
    rect(10, 24, 3, 2, rgb(140, 20, 20)); // something smeared on the door
    rect(11, 26, 1, 3, rgb(140, 20, 20));
}

// Cubicle Farm: partitions and desks from above, as the game shows them.
void cubicles() {
    rect(1, 1, 30, 30, rgb(44, 50, 62));
    for (int cy = 0; cy < 3; ++cy)
        for (int cx = 0; cx < 3; ++cx) {
            int x = 2 + cx * 10, y = 2 + cy * 10;
            frame(x, y, 9, 9, rgb(130, 136, 150));
            rect(x + 1, y + 1, 7, 3, rgb(130, 88, 48));  // desk
            rect(x + 3, y + 1, 3, 2, rgb(60, 100, 150)); // monitor
            rect(x + 3, y + 5, 3, 3, rgb(24, 24, 28));   // chair
        }
    // a zombie in the middle cubicle
    rect(14, 15, 4, 4, rgb(100, 150, 90));
    px(14, 16, rgb(20, 20, 20));
    px(17, 16, rgb(20, 20, 20));
    rect(4, 26, 2, 2, rgb(150, 20, 20));
}

// The Boardroom: the table from above, the chairs round it, the chairman at its head.
void boardroom() {
    rect(1, 1, 30, 30, rgb(40, 26, 22));
    rect(9, 4, 12, 25, rgb(110, 58, 30));
    frame(9, 4, 12, 25, rgb(70, 36, 20));
    for (int k = 0; k < 5; ++k) {
        rect(5, 6 + k * 5, 3, 3, rgb(20, 18, 20));
        rect(22, 6 + k * 5, 3, 3, rgb(20, 18, 20));
    }
    for (int k = 0; k < 4; ++k)
        rect(11 + (k % 2) * 5, 8 + k * 5, 3, 2, rgb(220, 216, 200)); // papers
    rect(13, 1, 5, 4, rgb(100, 150, 90));                            // the chairman
    px(14, 2, rgb(20, 20, 20));
    px(16, 2, rgb(20, 20, 20));
    disc(13, 20, 2, rgb(140, 16, 16));
}

// The Stairwell: a zigzag of flights in the dark, the green exit sign at the top.
void stairwell() {
    ditherGradient(1, 1, 30, 30, rgb(20, 20, 26), rgb(80, 78, 74), 5);
    for (int f = 0; f < 3; ++f) {
        int y0 = 30 - f * 9;
        bool right = f % 2 == 0;
        for (int i = 0; i < 5; ++i) {
            int x = right ? 3 + i * 5 : 28 - (i + 1) * 5;
            rect(x, y0 - (i + 1) * 2, 5, 2, rgb(150, 146, 140));
        }
    }
    rect(11, 2, 11, 5, rgb(20, 110, 50));
    rect(12, 3, 9, 3, rgb(80, 220, 120));
    rect(13, 4, 5, 1, rgb(20, 110, 50));
    zombieFigure(22, 19, 9, -1, 2, rgb(110, 160, 90));
    rect(6, 27, 3, 2, rgb(150, 20, 20));
}

// Lunch Break: a tray with soup and a cup, the canteen clock behind.
void lunchTray() {
    rect(1, 1, 30, 30, rgb(150, 176, 150));
    for (int y = 4; y < 31; y += 6)
        line(1, y, 30, y, rgb(130, 156, 132));
    disc(22, 8, 5, rgb(30, 30, 36));
    disc(22, 8, 4, rgb(248, 246, 236));
    line(22, 8, 22, 5, rgb(20, 20, 24));
    line(22, 8, 23, 5, rgb(20, 20, 24));
    rect(1, 18, 30, 13, rgb(190, 170, 130));
    rect(3, 19, 26, 9, rgb(120, 120, 130));
    ellipse(11, 22, 6, 3, rgb(246, 246, 240));
    ellipse(11, 22, 4, 2, rgb(200, 80, 40));
    rect(20, 17, 5, 7, rgb(240, 240, 236));
    line(5, 26, 14, 26, rgb(200, 204, 210)); // the spoon
    rect(25, 24, 2, 2, rgb(150, 20, 20));
}

// The Top Floor: the tower's crown in a storm, the boardroom lit red.
void topFloor() {
    ditherGradient(1, 1, 30, 30, rgb(14, 12, 30), rgb(70, 40, 60), 4);
    rect(9, 8, 14, 23, rgb(40, 44, 64));
    rect(10, 10, 12, 5, rgb(220, 40, 40));
    px(17, 11, rgb(20, 6, 10));
    rect(16, 12, 3, 3, rgb(20, 6, 10));
    line(16, 7, 16, 3, rgb(40, 44, 64));
    px(16, 2, rgb(255, 60, 60));
    for (int y = 17; y < 30; y += 3)
        for (int x = 11; x < 21; x += 3)
            px(x, y, (x + y) % 4 ? rgb(24, 28, 40) : rgb(250, 150, 60));
    line(27, 1, 24, 7, rgb(230, 230, 255));
    line(24, 7, 27, 9, rgb(230, 230, 255));
    line(27, 9, 25, 14, rgb(230, 230, 255));
}

// Quitting Time: the office clock at five.
void quittingTime() {
    ditherGradient(1, 1, 30, 30, rgb(70, 16, 20), rgb(20, 6, 10), 5);
    disc(16, 16, 12, rgb(30, 28, 30));
    disc(16, 16, 11, rgb(230, 226, 210));
    for (int k = 0; k < 12; ++k) {
        float t = k * 0.5236f;
        px(16 + static_cast<int>(std::lround(9 * std::sin(t))),
           16 - static_cast<int>(std::lround(9 * std::cos(t))), rgb(40, 36, 36));
    }
    line(16, 16, 16, 8, rgb(20, 20, 24));  // minute hand on twelve
    line(16, 16, 20, 22, rgb(20, 20, 24)); // hour hand on five
    line(17, 16, 21, 22, rgb(20, 20, 24));
    px(16, 16, rgb(180, 20, 20));
    // blood across the face
    disc(10, 21, 2, rgb(150, 14, 16));
    line(10, 21, 7, 26, rgb(150, 14, 16));
    px(13, 24, rgb(150, 14, 16));
}

// The scenes in front of single floors: the landing's door in the floor's colours, the yellow
// plate with the floor's number over it, and a sign of the trouble inside.
void floorDoor(const char* number, ALLEGRO_COLOR wall, ALLEGRO_COLOR door) {
    rect(1, 1, 30, 30, wall);
    rect(1, 27, 30, 4, shade(wall, -30));
    int w = bigTextWidth(number, 1);
    rect(16 - w / 2 - 2, 2, w + 4, 9, rgb(220, 190, 40));
    bigText(number, 16 - w / 2, 3, 1, rgb(30, 30, 34));
    rect(8, 12, 16, 19, shade(wall, -40));
    rect(9, 13, 14, 18, door);
    rect(10, 21, 2, 4, rgb(200, 200, 206)); // the handle
}

void carParkDoor() {
    floorDoor("P2", rgb(96, 98, 100), rgb(120, 126, 136));
    rect(13, 15, 7, 5, rgb(250, 170, 40)); // the hazard lights through the window
    rect(24, 13, 6, 6, rgb(30, 70, 170));
    px(26, 14, rgb(240, 244, 250));
    rect(26, 15, 1, 3, rgb(240, 244, 250));
    px(27, 15, rgb(240, 244, 250));
}

void consultantsDoor() {
    floorDoor("4", rgb(16, 18, 24), rgb(24, 26, 34));
    fillPoly({30, 30, 6, 14, 6, 30}, rgb(120, 110, 70)); // the torch beam
    rect(9, 13, 14, 8, rgb(10, 12, 18));
    rect(13, 15, 6, 4, rgb(220, 216, 190));
    px(3, 18, rgb(230, 210, 60));
    px(5, 18, rgb(230, 210, 60));
}

void recruitmentDoor() {
    floorDoor("5", rgb(130, 108, 118), rgb(170, 110, 60));
    rect(11, 14, 10, 5, rgb(250, 240, 120));
    line(12, 16, 19, 16, rgb(190, 30, 30));
    ellipse(26, 28, 3, 2, rgb(236, 230, 214));
    rect(12, 29, 9, 2, rgb(110, 170, 70));
}

void canteenDoors() {
    floorDoor("6", rgb(156, 176, 156), rgb(190, 196, 190));
    line(16, 13, 16, 30, rgb(90, 96, 90));
    disc(12, 17, 2, rgb(240, 200, 120));
    disc(20, 17, 2, rgb(240, 200, 120));
    px(21, 16, rgb(150, 16, 16));
    rect(25, 14, 5, 7, rgb(30, 34, 30)); // the menu board
    line(26, 16, 28, 16, rgb(236, 236, 220));
    line(26, 18, 28, 18, rgb(230, 80, 70));
}

void legalDoor() {
    floorDoor("7", rgb(90, 62, 48), rgb(110, 62, 34));
    frame(11, 14, 10, 6, rgb(80, 44, 22));
    rect(13, 22, 6, 2, rgb(220, 180, 80));
    for (int x = 9; x < 23; x += 3)
        px(x, 28, rgb(200, 200, 210)); // the trap's teeth on the mat
    line(9, 29, 22, 29, rgb(90, 90, 96));
}

void serverRoomDoor() {
    floorDoor("8", rgb(24, 28, 36), rgb(110, 118, 130));
    for (int x = 8; x < 24; x += 4)
        rect(x, 12, 2, 1, rgb(240, 200, 30));
    rect(13, 15, 6, 3, rgb(60, 140, 230));
    rect(25, 18, 3, 5, rgb(60, 64, 72));
    px(26, 18, rgb(255, 40, 40));
    line(12, 30, 10, 27, rgb(255, 240, 160));
    line(19, 30, 21, 27, rgb(255, 190, 60));
}

void marketingDoor() {
    floorDoor("9", rgb(120, 66, 118), rgb(250, 200, 40));
    disc(16, 18, 4, rgb(230, 180, 150));
    px(14, 17, rgb(20, 20, 20));
    px(18, 17, rgb(20, 20, 20));
    line(14, 20, 18, 20, rgb(120, 20, 20));
    disc(4, 20, 1, rgb(140, 200, 70));
    disc(27, 24, 1, rgb(140, 200, 70));
}

void operationsDoor() {
    floorDoor("10", rgb(76, 88, 76), rgb(90, 110, 90));
    rect(12, 15, 8, 10, rgb(236, 232, 220));
    for (int k = 0; k < 3; ++k)
        px(13, 17 + k * 3, rgb(40, 150, 40));
    fillPoly({27, 12, 30, 16, 24, 16}, rgb(220, 40, 40)); // on up to the boardroom
    rect(26, 16, 2, 6, rgb(220, 40, 40));
}

struct StoryIcon {
    const char* file;
    void (*draw)();
    int number; // shown in the corner, 0 for a cut scene
};

const StoryIcon kIcons[] = {
    {"icons/cut_00.png", coffee, 0},
    {"icons/lvl_00.png", lobby, 1},
    {"icons/cut_01.png", lift, 0},
    {"icons/lvl_01.png", cubicles, 2},
    {"icons/lvl_12.png", boardroom, 13},
    {"icons/cut_02.png", quittingTime, 0},
    {"icons/cut_03.png", stairwell, 0},
    {"icons/cut_04.png", lunchTray, 0},
    {"icons/cut_05.png", topFloor, 0},
    {"icons/cut_06.png", carParkDoor, 0},
    {"icons/cut_07.png", consultantsDoor, 0},
    {"icons/cut_08.png", recruitmentDoor, 0},
    {"icons/cut_09.png", canteenDoors, 0},
    {"icons/cut_10.png", legalDoor, 0},
    {"icons/cut_11.png", serverRoomDoor, 0},
    {"icons/cut_12.png", marketingDoor, 0},
    {"icons/cut_13.png", operationsDoor, 0},
};

} // namespace

bool saveStoryIcon(const DataContext& ctx, const char* file, void (*draw)(), int number) {
    ALLEGRO_BITMAP* b = newCanvas(32, 32);
    rect(0, 0, 32, 32, rgb(0, 0, 0));
    draw();
    frameIcon();
    if (number > 0) numberBadge(number);
    bool ok = saveImage(ctx, file, b);
    al_destroy_bitmap(b);
    return ok;
}

// The padlock the menus draw over the dimmed icon of an entry the story has not reached yet:
// transparent but for a gold lock with a black outline, left of the number badge.
bool makeLockMark(const DataContext& ctx) {
    ALLEGRO_BITMAP* b = newCanvas(32, 32);
    const Palette pal{{'k', 16, 12, 10},   {'s', 210, 210, 220}, {'h', 255, 236, 140},
                      {'y', 236, 190, 50}, {'d', 170, 120, 20},  {'o', 30, 16, 8}};
    sprite({"....kkkkkk....", "...kssssssk...", "..ksskkkkssk..", "..ksk....ksk..", "..ksk....ksk..",
            "..ksk....ksk..", "kkkkkkkkkkkkkk", "khhhhhhhhhhhhk", "kyyyyyyyyyyyyk", "kyyyyyooyyyyyk",
            "kyyyyyooyyyyyk", "kyyyyyooyyyyyk", "kyyyyyyyyyyyyk", "kddddddddddddk", "kkkkkkkkkkkkkk"},
           8, 8, pal);
    bool ok = saveImage(ctx, "icons/locked.png", b);
    al_destroy_bitmap(b);
    return ok;
}

bool makeStoryIcons(const DataContext& ctx) {
    for (const StoryIcon& icon : kIcons)
        if (!saveStoryIcon(ctx, icon.file, icon.draw, icon.number)) return false;
    return makeLockMark(ctx) && makeLevelIcons(ctx);
}

bool makeWindowIcon(const DataContext& ctx) {
    ALLEGRO_BITMAP* b = newCanvas(32, 32);
    ditherGradient(0, 0, 32, 32, rgb(70, 12, 16), rgb(16, 4, 8), 5);
    ALLEGRO_COLOR skin = rgb(112, 164, 90), dark = rgb(60, 102, 54), line1 = rgb(18, 14, 20);
    ellipse(16, 15, 12, 13, line1);
    ellipse(16, 15, 11, 12, dark);
    ellipse(15, 14, 10, 11, skin);
    rect(10, 26, 12, 6, line1);
    rect(11, 26, 10, 6, dark);
    // hair and the stitched brow
    fillPoly({5, 10, 8, 3, 16, 2, 24, 4, 27, 10, 22, 7, 14, 7}, rgb(40, 30, 24));
    line(8, 10, 20, 8, rgb(120, 24, 24));
    for (int k = 0; k < 4; ++k)
        line(10 + k * 3, 8, 10 + k * 3, 11, line1);
    // eyes
    rect(8, 13, 5, 4, line1);
    rect(18, 13, 5, 4, line1);
    rect(9, 14, 2, 2, rgb(250, 220, 70));
    rect(20, 14, 2, 2, rgb(250, 220, 70));
    // the mouth with a few teeth
    rect(10, 20, 12, 5, rgb(50, 6, 10));
    for (int k = 0; k < 4; ++k)
        rect(11 + k * 3, 20, 2, 2, rgb(226, 220, 180));
    rect(13, 23, 2, 2, rgb(226, 220, 180));
    bool ok = saveImage(ctx, "icon.bmp", b);
    al_destroy_bitmap(b);
    return ok;
}

} // namespace startup
