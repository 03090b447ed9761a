// The level-end tally and the death screen. Each call draws one frame straight onto the display
// (through a layer that fades in over what the display already shows) and says whether the
// player may go on.
#include <allegro5/allegro_font.h>

#include <string>

#include "core/Game.h"
#include "core/Globals.h"

namespace {

// True only once the game clock has moved strictly beyond the deadline, judged by the sign of
// clockSub's difference rather than by a plain comparison.
bool clockPast(int32_t deadlineMs) {
    return clockSub(readGameClock(), deadlineMs) > 0;
}

// White text in smallFont; with no font loaded the call draws nothing, so the screens still run
// but show no words.
void text(float x, float y, int align, const std::string& s) {
    if (smallFont) al_draw_text(smallFont, al_map_rgb(255, 255, 255), x, y, align, s.c_str());
}

// Copies the w by h region at (sx, sy) of the UI sheet to (dx, dy) on the current target, which
// here is the layer; it is skipped when the sheet is absent.
void hudIcon(int sx, int sy, int w, int h, int dx, int dy) {
    if (ui.sheet)
        al_draw_bitmap_region(ui.sheet, static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(w),
                              static_cast<float>(h), static_cast<float>(dx), static_cast<float>(dy), 0);
}

} // namespace

// The frame clock, the fade, and a fresh layer of the back buffer's size as the target.
ALLEGRO_BITMAP* Game::beginEndScreen() {
    updateFrameClock();
    // The fade climbs by a fifth of frameTime each frame and stops at 1: with a frameTime of 1 it
    // goes 0.2, 0.4, and so on, reaching full strength on the fifth frame.
    fadeAlpha = std::min(fadeAlpha + frameTime * 0.2f, 1.0f);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
    ALLEGRO_BITMAP* layer = al_create_bitmap(bufW, bufH);
    // If the allocation fails, the target is left alone and null is returned; each caller then
    // skips drawing for that frame.
    if (layer) al_set_target_bitmap(layer);
    return layer;
}

// Lays the layer over the whole display (which is not cleared first) and drops it.
void Game::finishEndScreen(ALLEGRO_BITMAP* layer, float tint) {
    if (!layer) return;
    if (display) {
        // The layer goes down with this blender and the given tint, then the blender
        // beginEndScreen set is put back so later drawing blends as before.
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
        al_set_target_backbuffer(display);
        // Scales the whole bufW by bufH layer up or down to finalW by finalH on the back buffer.
        al_draw_tinted_scaled_bitmap(layer, al_map_rgba_f(1, 1, 1, tint), 0, 0, static_cast<float>(bufW),
                                     static_cast<float>(bufH), 0, 0, static_cast<float>(finalW),
                                     static_cast<float>(finalH), 0);
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
    }
    // A layer is created and destroyed every frame, even when there is no display to draw it on.
    al_destroy_bitmap(layer);
}

bool Game::drawLevelEnd(int32_t levelNumber, const std::string& levelName) {
    ALLEGRO_BITMAP* layer = beginEndScreen();
    // Without a layer nothing is drawn and the counters do not move, so the answer rests on the
    // clock alone.
    if (!layer) return clockPast(tallyReadyMs);
    float cx = static_cast<float>(bufW / 2), cy = static_cast<float>(bufH / 2);
    // The black backdrop takes the current fade, so the layer grows more opaque over the display
    // each frame.
    al_clear_to_color(al_map_rgba_f(0, 0, 0, fadeAlpha));
    // levelNumber counts from zero, so 0 is shown as Level 1.
    text(cx, cy - 60, ALLEGRO_ALIGN_CENTRE, " Level " + std::to_string(levelNumber + 1) + " Clear ");
    text(cx, cy - 40, ALLEGRO_ALIGN_CENTRE, levelName);

    bool counted = false;
    if (boss.active) {
        text(cx, cy - 10, ALLEGRO_ALIGN_CENTRE, " You destroyed " + boss.name);
        if (clockPast(tallyReadyMs))
            text(static_cast<float>(bufW), static_cast<float>(bufH - 20), ALLEGRO_ALIGN_RIGHT,
                 " Continue...  ");
    } else {
        // The counters run up one step a frame.
        if (tallyKilled < zombieKillCount) tallyKilled += 1;
        if (tallyRescued < personsRescued) tallyRescued += 1;
        // Things destroyed run up five at a time and are clamped to the total: for a total of 12
        // the frames show 5, 10, then 12.
        if (tallyDestroyed < thingsDestroyed) {
            tallyDestroyed += 5;
            if (tallyDestroyed > thingsDestroyed) tallyDestroyed = thingsDestroyed;
        }
        text(cx - 50, cy - 10, ALLEGRO_ALIGN_LEFT,
             " Dispatched " + std::to_string(tallyKilled) + " of " + std::to_string(zombieTotalCount) +
                 " zombies.");
        text(cx - 50, cy + 10, ALLEGRO_ALIGN_LEFT,
             " Rescued " + std::to_string(tallyRescued) + " of " + std::to_string(personsTotal) +
                 " persons.");
        text(cx - 50, cy + 30, ALLEGRO_ALIGN_LEFT,
             " Destroyed " + std::to_string(tallyDestroyed) + " of " + std::to_string(thingsTotal) +
                 " things");
        int icx = bufW / 2, icy = bufH / 2;
        hudIcon(160, 0, 16, 20, icx - 66, icy - 17);
        hudIcon(176, 0, 16, 20, icx - 65, icy + 4);
        hudIcon(0, 0, 16, 16, icx - 70, icy + 26);
        // The tally is finished only when all three counters have caught up; from then on the
        // tally sound is stopped every frame and the prompt waits on the clock.
        counted = tallyKilled == zombieKillCount && tallyRescued == personsRescued &&
                  tallyDestroyed == thingsDestroyed;
        if (counted) {
            soundManager.stopScoreTally();
            if (clockPast(tallyReadyMs))
                text(static_cast<float>(bufW), static_cast<float>(bufH - 20), ALLEGRO_ALIGN_RIGHT,
                     " Continue...  ");
        }
    }
    finishEndScreen(layer, 1.0f);
    // A boss level shows no tally, so it needs only the clock; any other level needs both the
    // finished count and the clock.
    if (boss.active) return clockPast(tallyReadyMs);
    return counted && clockPast(tallyReadyMs);
}

bool Game::drawDeathScreen() {
    ALLEGRO_BITMAP* layer = beginEndScreen();
    if (!layer) return clockPast(deathReadyMs);
    // Unlike the level end, the backdrop is white and the layer itself is laid down with the fade
    // as its tint, so the death picture fades in too.
    al_clear_to_color(al_map_rgba_f(1, 1, 1, fadeAlpha));
    if (deathImage) al_draw_bitmap(deathImage, 0, 0, 0);
    // update() sets deathReadyMs 2000 on the game clock after the death trigger; from then on the
    // tally sound is stopped and the caption shows.
    if (clockPast(deathReadyMs)) {
        soundManager.stopScoreTally();
        text(static_cast<float>(bufW - 20), static_cast<float>(bufH / 2), ALLEGRO_ALIGN_RIGHT,
             " Awhhh...           ");
    }
    finishEndScreen(layer, fadeAlpha);
    return clockPast(deathReadyMs);
}
