// The story icons of the levels from the car park to operations: 32 by 32 pictures of each
// floor's department, its boss or its trouble, with the level's number badge (map id + 1).
#include <cmath>

#include "Startup.h"

namespace startup {
namespace {

// A zombie's face in a window of the icon: green head, dark eyes, a red mouth.
void headAt(int x, int y, ALLEGRO_COLOR skin) {
    rect(x, y, 6, 6, skin);
    px(x + 1, y + 2, rgb(16, 16, 16));
    px(x + 4, y + 2, rgb(16, 16, 16));
    rect(x + 2, y + 4, 2, 1, rgb(120, 16, 16));
}

// Accounts Payable: a calculator's tape curling over a ledger, a red total at the bottom.
void accounts() {
    rect(1, 1, 30, 30, rgb(36, 40, 34));
    rect(4, 6, 18, 22, rgb(200, 196, 170));
    for (int y = 9; y < 26; y += 3)
        line(5, y, 20, y, rgb(120, 150, 120));
    line(9, 7, 9, 27, rgb(170, 90, 90));
    rect(11, 23, 8, 3, rgb(170, 20, 20));
    rect(22, 4, 7, 10, rgb(60, 60, 66));
    rect(23, 5, 5, 3, rgb(120, 170, 110));
    for (int k = 0; k < 6; ++k)
        px(23 + (k % 3) * 2, 9 + (k / 3) * 2, rgb(200, 200, 200));
    rect(24, 14, 3, 14, rgb(236, 232, 214));
    headAt(12, 11, rgb(110, 150, 90));
}

// The Consultants: dark glass walls, a flip chart lit by a torch beam.
void consultants() {
    rect(1, 1, 30, 30, rgb(10, 12, 18));
    fillPoly({2, 30, 14, 8, 22, 8, 30, 30}, rgb(46, 46, 38));
    rect(12, 9, 10, 12, rgb(226, 222, 200));
    line(13, 18, 16, 14, rgb(40, 120, 40));
    line(16, 14, 18, 16, rgb(40, 120, 40));
    line(18, 16, 21, 11, rgb(40, 120, 40));
    line(14, 21, 12, 28, rgb(90, 90, 96));
    line(20, 21, 22, 28, rgb(90, 90, 96));
    for (int x = 3; x < 30; x += 6)
        line(x, 2, x, 7, rgb(40, 60, 80));
    px(6, 12, rgb(230, 210, 60));
    px(8, 12, rgb(230, 210, 60));
}

// Recruitment: an egg carton with one egg hatching something green.
void recruitment() {
    rect(1, 1, 30, 30, rgb(52, 40, 48));
    rect(3, 18, 26, 10, rgb(170, 150, 110));
    for (int k = 0; k < 4; ++k) {
        disc(7 + k * 6, 17, 3, rgb(236, 230, 214));
        frame(4 + k * 6, 20, 6, 6, rgb(130, 112, 80));
    }
    fillPoly({16, 5, 22, 9, 22, 17, 16, 17, 14, 12}, rgb(236, 230, 214));
    headAt(16, 8, rgb(120, 180, 90));
    line(13, 12, 10, 8, rgb(236, 230, 214));
}

// The Canteen: a tray with a plate, and a hole in the floor by the till.
void canteen() {
    rect(1, 1, 30, 30, rgb(70, 66, 58));
    for (int x = 1; x < 31; x += 4)
        for (int y = 1; y < 31; y += 4)
            if ((x + y) / 4 % 2) rect(x, y, 4, 4, rgb(84, 80, 70));
    rect(3, 4, 18, 12, rgb(150, 110, 60));
    disc(10, 10, 4, rgb(230, 230, 226));
    disc(10, 10, 2, rgb(150, 60, 40));
    rect(16, 6, 2, 8, rgb(190, 190, 196));
    ellipse(21, 23, 8, 5, rgb(8, 6, 8));
    ellipse(21, 22, 6, 3, rgb(40, 6, 10));
    px(17, 21, rgb(220, 200, 60));
    px(24, 21, rgb(220, 200, 60));
}

// Legal: a gavel over a stack of files, a bear trap's teeth below.
void legal() {
    rect(1, 1, 30, 30, rgb(34, 26, 22));
    for (int k = 0; k < 4; ++k)
        rect(4, 6 + k * 4, 14, 3, k % 2 ? rgb(200, 190, 150) : rgb(170, 150, 110));
    line(14, 4, 26, 16, rgb(110, 70, 40));
    rect(22, 3, 7, 5, rgb(120, 80, 46));
    rect(2, 24, 28, 3, rgb(120, 120, 128));
    for (int x = 3; x < 29; x += 3)
        fillPoly({x, 24, x + 1, 20, x + 2, 24}, rgb(180, 180, 190));
    px(10, 28, rgb(150, 16, 16));
}

// The Server Room: racks with blinking lights, one rack sparking.
void serverRoom() {
    rect(1, 1, 30, 30, rgb(14, 18, 24));
    for (int k = 0; k < 3; ++k) {
        int x = 3 + k * 10;
        rect(x, 3, 7, 26, rgb(40, 44, 52));
        frame(x, 3, 7, 26, rgb(70, 76, 86));
        for (int y = 5; y < 27; y += 3) {
            px(x + 2, y, (y + k) % 2 ? rgb(60, 230, 90) : rgb(230, 120, 40));
            px(x + 4, y, rgb(60, 140, 230));
        }
    }
    line(22, 10, 28, 4, rgb(255, 250, 160));
    line(24, 12, 29, 9, rgb(255, 220, 80));
    px(26, 6, rgb(255, 255, 255));
}

// Marketing: a billboard with a grinning face, spit flying.
void marketing() {
    ditherGradient(1, 1, 30, 30, rgb(90, 30, 80), rgb(30, 10, 30), 4);
    rect(4, 4, 24, 15, rgb(250, 200, 40));
    frame(4, 4, 24, 15, rgb(40, 20, 20));
    disc(16, 11, 5, rgb(230, 180, 150));
    px(14, 9, rgb(20, 20, 20));
    px(18, 9, rgb(20, 20, 20));
    line(13, 13, 19, 13, rgb(120, 20, 20));
    line(6, 19, 6, 29, rgb(60, 60, 66));
    line(26, 19, 26, 29, rgb(60, 60, 66));
    for (int k = 0; k < 4; ++k)
        disc(10 + k * 5, 24 + (k % 2) * 2, 1, rgb(160, 210, 80));
}

// Operations: a clipboard schedule with three ticks and a rush of three shapes.
void operations() {
    rect(1, 1, 30, 30, rgb(40, 46, 40));
    rect(5, 5, 16, 22, rgb(150, 110, 60));
    rect(7, 8, 12, 17, rgb(236, 232, 220));
    rect(10, 4, 6, 3, rgb(160, 160, 170));
    for (int k = 0; k < 4; ++k) {
        line(9, 11 + k * 4, 17, 11 + k * 4, rgb(120, 120, 130));
        if (k < 3) {
            px(8, 10 + k * 4, rgb(40, 150, 40));
            px(9, 11 + k * 4, rgb(40, 150, 40));
        }
    }
    for (int k = 0; k < 3; ++k)
        headAt(23, 6 + k * 8, rgb(100 + k * 20, 150, 90));
}

// The Car Park: a car with its alarm flashing between the pillars.
void carPark() {
    rect(1, 1, 30, 30, rgb(50, 50, 54));
    for (int x = 4; x < 31; x += 8)
        line(x, 20, x - 3, 30, rgb(220, 210, 120));
    rect(1, 2, 4, 28, rgb(90, 90, 96));
    rect(27, 2, 4, 28, rgb(90, 90, 96));
    rect(7, 13, 18, 8, rgb(170, 30, 30));
    rect(10, 9, 12, 5, rgb(150, 24, 24));
    rect(11, 10, 4, 3, rgb(120, 170, 200));
    rect(17, 10, 4, 3, rgb(120, 170, 200));
    disc(11, 21, 2, rgb(20, 20, 20));
    disc(21, 21, 2, rgb(20, 20, 20));
    px(8, 15, rgb(255, 230, 90));
    px(24, 15, rgb(255, 140, 40));
    line(16, 3, 16, 6, rgb(255, 230, 90));
    line(12, 5, 13, 7, rgb(255, 230, 90));
    line(20, 5, 19, 7, rgb(255, 230, 90));
}

// The Plaza: the fountain in the square, trees, and the tower behind.
void plaza() {
    ditherGradient(1, 1, 30, 14, rgb(60, 90, 140), rgb(200, 150, 100), 5);
    rect(18, 2, 10, 13, rgb(70, 74, 90));
    for (int y = 4; y < 14; y += 3)
        for (int x = 19; x < 27; x += 3)
            px(x, y, rgb(240, 220, 120));
    rect(1, 15, 30, 16, rgb(150, 144, 130));
    ellipse(15, 23, 9, 4, rgb(90, 90, 96));
    ellipse(15, 23, 7, 3, rgb(60, 120, 180));
    line(15, 15, 15, 22, rgb(180, 220, 250));
    disc(4, 14, 3, rgb(40, 110, 50));
    rect(4, 16, 1, 4, rgb(80, 50, 30));
    disc(27, 18, 3, rgb(40, 110, 50));
    rect(27, 20, 1, 4, rgb(80, 50, 30));
    rect(21, 24, 2, 2, rgb(150, 16, 16));
}

struct LevelIcon {
    const char* file;
    void (*draw)();
    int mapId;
};

const LevelIcon kLevelIcons[] = {
    {"icons/lvl_03.png", accounts, 3},    {"icons/lvl_04.png", consultants, 4},
    {"icons/lvl_05.png", recruitment, 5}, {"icons/lvl_06.png", canteen, 6},
    {"icons/lvl_08.png", legal, 8},       {"icons/lvl_09.png", serverRoom, 9},
    {"icons/lvl_10.png", marketing, 10},  {"icons/lvl_11.png", operations, 11},
    {"icons/lvl_02.png", carPark, 2},     {"icons/lvl_07.png", plaza, 7},
};

} // namespace

bool makeLevelIcons(const DataContext& ctx) {
    for (const LevelIcon& icon : kLevelIcons)
        if (!saveStoryIcon(ctx, icon.file, icon.draw, icon.mapId + 1)) return false;
    return true;
}

} // namespace startup
