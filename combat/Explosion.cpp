/*
 * Plays one blast from an owned 80 by 102 frame bitmap: start rewinds a 400 ms tween over frames 0
 * to 10.9 and picks the cell, and update copies a sheet frame into the bitmap only when the whole
 * frame number changes.
 */
#include "combat/Explosion.h"

#include "core/Globals.h"

void Explosion::setup(ALLEGRO_BITMAP* explosionSheet) {
    sheet = explosionSheet;
    if (frameBitmap) al_destroy_bitmap(frameBitmap);
    frameBitmap = al_create_bitmap(FRAME_W, FRAME_H);
    running = false;
}

void Explosion::start(int x, int y) {
    frame = 0;
    // A value of -1 makes the first update copy frame 0.
    lastFrame = -1;
    running = true;
    tween.start(0.0f, 10.9f, 400, &frame);
    cellX = x / (camera.tileW > 0 ? camera.tileW : 16);
    // Rows are half a tile high: with tileH 8, y 20 gives row 5.
    cellY = static_cast<int32_t>(
        2.0f * (static_cast<float>(y) / static_cast<float>(camera.tileH > 0 ? camera.tileH : 8)));
    update();
}

void Explosion::update() {
    tween.update();
    int32_t f = static_cast<int32_t>(frame);
    if (f != lastFrame && frameBitmap) {
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
        al_set_target_bitmap(frameBitmap);
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
        if (sheet)
            al_draw_bitmap_region(sheet, static_cast<float>(FRAME_W * f), 0, FRAME_W, FRAME_H, 0, 0, 0);
        lastFrame = f;
    }
    if (tween.finished) running = false;
}

void Explosion::cleanup() {
    if (frameBitmap) al_destroy_bitmap(frameBitmap);
    frameBitmap = nullptr;
    sheet = nullptr;
    running = false;
}
