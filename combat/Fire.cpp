/*
 * Runs one looping 2200 ms clock over 0 to 33.9 that every flame reads, offset by its phase, and
 * draws the 20 by 20 flame whose foot stands on the point.
 */
#include "combat/Fire.h"

#include <cmath>

#include "core/Globals.h"

void Fire::setup(ALLEGRO_BITMAP* fireSheet) {
    sheet = fireSheet;
    tween.start(0.0f, CYCLE, 2200, &clock, true);
    update();
}

void Fire::update() {
    tween.update();
}

int Fire::frameAt(int x, int y, int phase) const {
    float base = phase != 0 ? static_cast<float>(phase) : static_cast<float>(x) + static_cast<float>(y);
    // With x + y 50 and clock 10, the sum 60 wraps to 26.1, which gives frame 26.
    float v = std::fmod(base + clock, CYCLE);
    if (v < 0) v += CYCLE; // points left of or above the map
    int f = static_cast<int>(v);
    return f > 33 ? 33 : f;
}

void Fire::draw(int x, int y, int phase) {
    if (!sheet) return;
    spriteTrim.drawRegion(sheet, static_cast<float>(20 * frameAt(x, y, phase)), 0, 20, 20,
                          static_cast<float>(x - camera.x - 10), static_cast<float>(y - camera.y - 20), 0);
}
