// The level frame: the frame clock, the floor, the visible cells row by row with everything that
// stands on them, the overlays and the HUD, all into `buf`, then `buf` stretched over the display.
// The frame also records which fixtures, zombies, civilians and splatters it drew: the next tick
// updates only those.
#include <allegro5/allegro_font.h>

#include <algorithm>
#include <cmath>

#include "core/Game.h"
#include "core/Globals.h"

namespace {

// Ordinary alpha blending; it is set again after each step that leaves another blender, such as
// the player's update and the copy to the display.
void normalBlender() {
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
}

// Appends a slot to a drawn list while it has room.
void record(int32_t* ids, int32_t& count, int32_t capacity, int32_t slot) {
    // Once the list is full, further slots are dropped silently, so the next tick does not update
    // them.
    if (count < capacity) ids[count++] = slot;
}

// A white tint keeps the bitmap's colours and changes only its opacity.
ALLEGRO_COLOR opacity(float a) {
    return al_map_rgba_f(1, 1, 1, a);
}

// Draws a bitmap at (0, 0) of buf; a widescreen buffer gets its 400 by 240 part stretched over it.
void drawScreenOverlay(ALLEGRO_BITMAP* b, ALLEGRO_COLOR tint) {
    if (!b) return;
    // A widescreen buffer (400 or 340 wide) takes only the bitmap's top-left 400 by 240 part,
    // stretched to bufW by bufH; a 320 buffer gets the bitmap unscaled.
    if (isWidescreen)
        al_draw_tinted_scaled_bitmap(b, tint, 0, 0, 400, 240, 0, 0, static_cast<float>(bufW),
                                     static_cast<float>(bufH), 0);
    else
        al_draw_tinted_bitmap(b, tint, 0, 0, 0);
}

} // namespace

// Once more than 999 ms have passed since lastSecondMs, the frames counted in that second become
// fps and frameTime becomes 1 / fps; otherwise the frame is counted and frameTime is the seconds
// since the last frame. Example: 60 frames in the second give fps 60 and frameTime about 0.0167.
void Game::updateFrameClock() {
    readGameClock();
    if (clockSub(nowMs, lastSecondMs) > 999) {
        fps = frameCount;
        frameCount = 0;
        lastSecondMs = readGameClock();
        // An fps of 0 keeps the previous frameTime rather than divide by zero.
        if (fps != 0) frameTime = 1.0f / static_cast<float>(fps);
        // Once a second the player regains a point of health.
        if (dude.health <= 99 || dude.powerup >= 0) {
            dude.health += 1;
            ui.update();
        }
    } else {
        frameCount += 1;
        frameTime = static_cast<float>(clockSub(readGameClock(), lastFrameMs)) / 1000.0f;
    }
    // Taken after the work above, so the next frameTime measures from here.
    lastFrameMs = readGameClock();
}

// Example on a 100 by 100 map: row 3 gives 3 / 6 = 0.5; row 94 gives 1; rows 95 and up give a
// negative value clamped to 0; column 1 at row 3 gives 1 / 3, because the column rule comes later.
float Game::borderShade(int32_t col, int32_t row, int32_t mapW, int32_t mapH) {
    // The last rule that applies wins.
    float f = 1.0f;
    if (row <= 5) f = static_cast<float>(row) / 6.0f;
    if (col <= 2) f = static_cast<float>(col) / 3.0f;
    if (row >= mapH - 5) f = static_cast<float>(mapH - 6 - row) / 6.0f;
    if (col >= mapW - 2) f = static_cast<float>(mapW - 3 - col) / 3.0f;
    return std::max(f, 0.0f);
}

void Game::drawParticle(int sx, int sy, int w, int h, float dx, float dy) {
    // Nothing is drawn while particlesSheet is null; sx, sy, w and h pick the region of that
    // sheet.
    if (particlesSheet) spriteTrim.drawRegion(particlesSheet, sx, sy, w, h, dx, dy, 0);
}

// The order matters. The drawn lists and nearPowerup are reset before the cells record into them.
// The player's update runs after the floor and before the cells, so the cells show the player's
// new state.
void Game::draw() {
    mouseWorldX = camera.x + mouseGameX;
    mouseWorldY = camera.y + mouseGameY;
    // The world point moves when the mouse or the camera moves; otherwise mouseCellX and
    // mouseCellY keep their last values and no cell search runs.
    if (mouseWorldX != lastMouseWorldX || mouseWorldY != lastMouseWorldY) {
        // Far points give cells outside the grid: the cell is kept inside it.
        PathPoint cell = camera.nearestCell(mouseWorldX, mouseWorldY);
        mouseCellX = std::clamp(static_cast<int32_t>(cell.x), 0, GRID_SIZE - 1);
        mouseCellY = std::clamp(static_cast<int32_t>(cell.y), 0, GRID_SIZE - 1);
    }
    updateFrameClock();

    normalBlender();
    al_set_target_bitmap(buf);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    // The floor is read from 32 pixels past the view's world position, so world point (0, 0) lies
    // at floor pixel (32, 32).
    if (office_floor)
        al_draw_bitmap_region(office_floor, static_cast<float>(camera.x + 32),
                              static_cast<float>(camera.y + 32), static_cast<float>(bufW),
                              static_cast<float>(bufH), 0, 0, 0);

    drawnEntityCount = drawnZombieCount = drawnCivilianCount = drawnSplatterCount = 0;
    nearPowerup = false;
    dude.update(); // moves, animates and lands hits; leaves its own target and blender
    if (pulseTween.active) pulseTween.update();

    normalBlender();
    al_set_target_bitmap(buf);
    flamesDrawn = flameColumnSum = 0;
    al_hold_bitmap_drawing(true);
    // The camera's range is clamped to the grid again. Rows run in the outer loop, so later rows,
    // lower on screen, draw over earlier ones.
    int32_t r0 = std::max(camera.firstRow, 0), r1 = std::min(camera.lastRow, GRID_SIZE - 1);
    int32_t c0 = std::max(camera.firstCol, 0), c1 = std::min(camera.lastCol, GRID_SIZE - 1);
    for (int32_t r = r0; r <= r1; ++r)
        for (int32_t c = c0; c <= c1; ++c)
            drawCell(c, r);
    al_hold_bitmap_drawing(false);

    // Pan example: firstCol 10 and halfViewCols 10, with flames in columns 25 and 27, average 26
    // and give pan (26 - 20) / 10 = 0.6, to the right. With no flames drawn, the fire sound fades.
    if (flamesDrawn > 0 && camera.halfViewCols > 0) {
        int32_t average = flameColumnSum / flamesDrawn;
        float pan = static_cast<float>(average - (camera.firstCol + camera.halfViewCols)) /
                    static_cast<float>(camera.halfViewCols);
        soundManager.playFlame(std::clamp(pan, -1.0f, 1.0f), 0);
    } else {
        soundManager.fadeFlame(false);
    }

    drawOverlays();

    if (display) {
        // The buffer's colours replace the display's as they are. Blended, every pixel the frame
        // left partly transparent (the ghost, the damage and darkness overlays lower the buffer's
        // alpha) let the previous frame show through, and the renderer read every display pixel.
        al_set_target_backbuffer(display);
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
        al_draw_scaled_bitmap(buf, 0, 0, static_cast<float>(bufW), static_cast<float>(bufH), 0, 0,
                              static_cast<float>(finalW), static_cast<float>(finalH), 0);
        normalBlender();
    }
    // Kept so the next draw can tell whether the mouse's world point moved.
    lastMouseWorldX = mouseWorldX;
    lastMouseWorldY = mouseWorldY;
}

// Darkness, frame, endless countdown, damage, hint panel and HUD over the world.
void Game::drawOverlays() {
    normalBlender();
    al_set_target_bitmap(buf);
    if (flashlight && flashlightOverlay) {
        if (darknessTween.active) darknessTween.update();
        // Many flames light the room up.
        float byFlames = std::max(1.0f - static_cast<float>(flamesDrawn) / 100.0f, 0.0f);
        float a = std::min({darknessAlpha, 1.0f, byFlames});
        // The overlay turns by the angle from the mouse's world point to the player, pivots on
        // (250, 250) and is placed at (menuX, menuY - 16).
        float angle =
            std::atan2(dude.y - static_cast<float>(mouseWorldY), dude.x - static_cast<float>(mouseWorldX));
        al_draw_tinted_rotated_bitmap(flashlightOverlay, opacity(a), 250, 250, static_cast<float>(menuX),
                                      static_cast<float>(menuY - 16), angle, 0);
    }
    drawScreenOverlay(frameOverlay, opacity(1));
    if (endlessMode && smallFont) {
        // Whole seconds until 30 s after the last wave, in wrapping clock arithmetic; shown as 0
        // once overdue. Example: last wave at 10000 and now 25500 give (40000 - 25500) / 1000 =
        // 14.
        int32_t left = clockSub(clockAdd(waveManager.lastWaveMs, 30000), nowMs) / 1000;
        std::string text = "Next Board Meeting: " + std::to_string(std::max(left, 0));
        al_draw_text(smallFont, al_map_rgb(255, 255, 255), static_cast<float>(bufW - 5), 26,
                     ALLEGRO_ALIGN_RIGHT, text.c_str());
    }
    // At 25 health or below, the overlay's opacity grows as health falls: 20 gives 0.2 and 0 gives
    // 1. Above 25 it only flashes while the player is hurt, fading as hurtFlash nears
    // hurtFlashMax; a zero maximum skips the flash.
    if (dude.health <= 25)
        drawScreenOverlay(damageOverlay1,
                          opacity(std::clamp((25.0f - static_cast<float>(dude.health)) / 25.0f, 0.f, 1.f)));
    else if (dude.isHurt && dude.hurtFlashMax > 0)
        drawScreenOverlay(damageOverlay1,
                          opacity(1.0f - dude.hurtFlash / static_cast<float>(dude.hurtFlashMax)));
    // The hint panel updates only while visible, and it is drawn before the HUD.
    if (hintWindow.visible) {
        hintWindow.update();
        hintWindow.draw();
    }
    ui.draw();
}

// The cell's screen point is its world point minus the camera. Its tiles, at most CELL_TILE_SLOTS,
// are drawn in slot order with the border shade; slots holding an invalid id or an unloaded
// definition are skipped.
void Game::drawCell(int32_t col, int32_t row) {
    GridCell& cell = worldGrid[col][row];
    int32_t sx = cell.screenX - camera.x, sy = cell.screenY - camera.y;

    if (cell.hasTiles) {
        float f = borderShade(col, row, worldx, worldy);
        ALLEGRO_COLOR tint = al_map_rgba_f(f, f, f, 1);
        int32_t count = std::min(cell.tileCount, CELL_TILE_SLOTS);
        for (int32_t i = 0; i < count; ++i) {
            int32_t id = cell.tileSlots[i];
            if (!isTileId(id) || !tileDefs[id].loaded) continue;
            const TileDef& t = tileDefs[id];
            // Burning wins over damaged: a cell that is both shows the burnt picture.
            ALLEGRO_BITMAP* b = cell.burning ? t.burntBitmap : cell.damaged ? t.damagedBitmap : t.bitmap;
            if (b)
                spriteTrim.drawTinted(b, tint, static_cast<float>(sx - t.offsetX),
                                      static_cast<float>(sy - t.offsetY));
        }
    }

    // Flames show only where something burns: the cell's tiles or a tile covering it.
    if (cell.burning && (cell.hasTiles || cell.coverTileX != 0 || cell.coverTileY != 0)) {
        fire.draw(cell.screenX, cell.screenY, 0);
        flamesDrawn += 1;
        flameColumnSum += col;
        // Standing on a drawn flame with fire damage on queues 5 damage at that cell; only one is
        // held per frame, and a later flame cell overwrites it.
        if (col == dude.gridX && row == dude.gridY && userState.fireDamageEnabled) {
            pendingDamage = true;
            pendingDamageAmount = 5;
            pendingDamageX = cell.screenX;
            pendingDamageY = cell.screenY;
        }
    }

    // An index outside the pool means no fixture. The indicator is drawn before the fixture, so it
    // lies beneath it.
    if (cell.entityIndex >= 0 && cell.entityIndex < ENTITY_POOL_SIZE) {
        Entity& e = entityPool[cell.entityIndex];
        float ex = e.x - static_cast<float>(camera.x), ey = e.y - static_cast<float>(camera.y);
        if (userState.indicatorsEnabled) {
            if (e.type == ENTITY_COCCOON)
                drawParticle(224, 128, 32, 16, ex - 16, ey - 8);
            else if (e.type == ENTITY_MAW || e.type == ENTITY_VOID || e.type == ENTITY_MEETING)
                drawParticle(192, 144, 64, 32, ex - 32, ey - 16);
            else if (e.type == ENTITY_FOUNTAIN || e.type == ENTITY_PUKE || e.type == ENTITY_BEARTRAP)
                drawParticle(240, 112, 16, 16, ex - 8, ey - 8);
        }
        e.draw();
        record(drawnEntityIds, drawnEntityCount, DRAWN_ENTITY_MAX, cell.entityIndex);
    }

    drawCellActors(col, row, sx, sy);
}

// Zombies, civilians, the player, companion, boss, explosion, splatters, projectiles and the
// pickup of one cell, in that order.
void Game::drawCellActors(int32_t col, int32_t row, int32_t sx, int32_t sy) {
    GridCell& cell = worldGrid[col][row];
    float camX = static_cast<float>(camera.x), camY = static_cast<float>(camera.y);
    bool indicators = userState.indicatorsEnabled;

    if (cell.hasZombie) {
        for (int32_t slot : cell.zombieSlots) {
            // Inactive or out-of-range slots are neither drawn nor recorded.
            if (slot < 0 || slot >= ZOMBIE_POOL_SIZE || !zombiePool[slot].active) continue;
            Zombie& z = zombiePool[slot];
            // The indicator rises with the zombie's height z. A burning zombie's flames count
            // toward the fire pan like burning cells.
            if (indicators) drawParticle(240, 112, 16, 16, z.x - 8 - camX, z.y - 12 - z.z - camY);
            z.draw();
            if (z.onFire) {
                fire.draw(static_cast<int>(z.x), static_cast<int>(z.y - 13 - z.z), slot);
                flamesDrawn += 1;
                flameColumnSum += col;
            }
            record(drawnZombieIds, drawnZombieCount, DRAWN_ZOMBIE_MAX, slot);
        }
    }

    if (cell.hasCivilians) {
        for (int32_t slot : cell.civilianIds) {
            if (slot < 0 || slot >= CIVILIAN_POOL_SIZE || !civilianPool[slot].active) continue;
            Civilian& c = civilianPool[slot];
            if (indicators) drawParticle(224, 112, 16, 16, c.x - 8 - camX, c.y - 12 - c.z - camY);
            c.draw();
            record(drawnCivilianIds, drawnCivilianCount, DRAWN_CIVILIAN_MAX, slot);
        }
    }

    // The player is drawn in the middle of the cell pass: after this cell's zombies and civilians,
    // and under anything in later cells.
    if (col == dude.gridX && row == dude.gridY) drawPlayer();

    if (npc.present && npc.cellX == col && npc.cellY == row) {
        if (indicators) drawParticle(224, 112, 16, 16, npc.x - 8 - camX, npc.y - 12 - npc.z - camY);
        if (npc.frameBitmap)
            al_draw_bitmap(npc.frameBitmap, std::trunc(npc.x - camX + static_cast<float>(npc.drawOffsetX)),
                           std::trunc(npc.y - camY + static_cast<float>(npc.drawOffsetY) - npc.z), 0);
    }

    if (boss.active && boss.cellX == col && boss.cellY == row) {
        boss.draw(camX, camY);
        if (boss.onFire) {
            fire.draw(static_cast<int>(boss.x), static_cast<int>(boss.y - 13 - boss.z), 69);
            flamesDrawn += 1;
            flameColumnSum += col;
        }
    }

    if (explosion.running && explosion.cellX == col && explosion.cellY == row && explosion.frameBitmap)
        al_draw_bitmap(explosion.frameBitmap, static_cast<float>(sx - 40), static_cast<float>(sy - 102), 0);

    if (cell.hasSplatters) {
        for (int32_t slot : cell.splatterSlots) {
            if (slot < 0 || slot >= SPLATTER_POOL_SIZE || !splatterPool[slot].active) continue;
            splatterPool[slot].draw();
            record(drawnSplatterIds, drawnSplatterCount, DRAWN_SPLATTER_RECORDED, slot);
        }
    }

    if (cell.hasProjectiles) {
        for (int32_t slot : cell.projectileSlots) {
            if (slot < 0 || slot >= PROJECTILE_POOL_SIZE || !projectilePool[slot].active) continue;
            Projectile& p = projectilePool[slot];
            p.draw();
            // Ground shadow, except under shots that fly as light.
            int32_t t = p.type;
            // Boss shots, flames and type 19 cast no shadow. A knocked tile's shadow is twice its
            // sprite's width; every other shot gets a 16 by 16 shadow centred on it.
            if (t == PROJ_BOSS_SHOT_1 || t == PROJ_FLAME || t == PROJ_BOSS_SHOT_2A ||
                t == PROJ_BOSS_SHOT_2B || t == PROJ_BOSS_SHOT_2C || t == 19)
                continue;
            if (t == PROJ_KNOCKED_TILE) {
                if (particlesSheet)
                    al_draw_scaled_bitmap(particlesSheet, 0, 304, 16, 16,
                                          p.x - camX + static_cast<float>(p.drawOffsetX),
                                          p.y - camY + static_cast<float>(p.drawOffsetY),
                                          static_cast<float>(2 * p.spriteW), 16, 0);
            } else {
                drawParticle(0, 304, 16, 16, p.x - 8 - camX, p.y - 8 - camY);
            }
        }
    }

    // A pickup shows a glow at opacity pulse beneath its sprite. nearPowerup is set when the
    // player lies within 15 pixels of the cell point on both axes; for example, the player at
    // (105, 60) is near the cell at (96, 52).
    if (cell.powerupIndex >= 0 && cell.powerupIndex < POWERUP_POOL_SIZE &&
        powerupPool[cell.powerupIndex].active) {
        const Powerup& p = powerupPool[cell.powerupIndex];
        float gx = static_cast<float>(sx - 8), gy = static_cast<float>(sy - 8);
        if (particlesSheet)
            al_draw_tinted_bitmap_region(particlesSheet, opacity(pulse), 192, 176, 16, 16, gx, gy, 0);
        if (powerupManager.sheet)
            spriteTrim.drawRegion(powerupManager.sheet, static_cast<float>(p.spriteX),
                                  static_cast<float>(p.spriteY), 16, 16, gx, gy, 0);
        if (std::fabs(dude.x - static_cast<float>(cell.screenX)) <= 15 &&
            std::fabs(dude.y - static_cast<float>(cell.screenY)) <= 15)
            nearPowerup = true;
    }
}

// The player's composed frames: legs, body and shadow, with the pickup aura on top.
void Game::drawPlayer() {
    float camX = static_cast<float>(camera.x), camY = static_cast<float>(camera.y);
    float ox = static_cast<float>(dude.drawOffsetX), oy = static_cast<float>(dude.drawOffsetY);
    float px = std::trunc(dude.x - camX + ox), py = std::trunc(dude.y - camY + oy - dude.z);
    // Where the player stood at the end of the last update (the ghost and drunk bodies lag behind).
    float qx = std::trunc(dude.prevX - camX + ox), qy = std::trunc(dude.prevY - camY + oy - dude.z);
    // The ghost draws its legs and body half transparent at the previous position, and casts no
    // shadow.
    if (dude.powerup == PWR_GHOST) {
        if (dude.legsBitmap) al_draw_tinted_bitmap(dude.legsBitmap, opacity(0.5f), qx, qy, 0);
        if (dude.bodyBitmap) al_draw_tinted_bitmap(dude.bodyBitmap, opacity(0.5f), qx, qy, 0);
    } else {
        if (dude.legsBitmap) al_draw_bitmap(dude.legsBitmap, px, py, 0);
        if (dude.bodyBitmap) {
            // Drunk, the body's red and blue drop to wobble / 5 (wobble 2.5 gives 0.5) and it lags
            // at the previous position, while the legs stay current.
            if (dude.drunk)
                al_draw_tinted_bitmap(dude.bodyBitmap, al_map_rgba_f(dude.wobble / 5, 1, dude.wobble / 5, 1),
                                      qx, qy, 0);
            else
                al_draw_bitmap(dude.bodyBitmap, px, py, 0);
        }
        // The shadow ignores z but is raised by the cell's height; when the player's cell lies
        // outside the grid, no shadow is drawn.
        if (dude.shadowBitmap && dude.gridX >= 0 && dude.gridX < GRID_SIZE && dude.gridY >= 0 &&
            dude.gridY < GRID_SIZE) {
            float shadowY =
                std::trunc(dude.y - camY + oy - static_cast<float>(worldGrid[dude.gridX][dude.gridY].height));
            al_draw_bitmap(dude.shadowBitmap, px, shadowY, 0);
        }
    }
    // The aura is drawn in the ghost state too, at the current position.
    if (dude.powerup == PWR_REFLECT) drawParticle(192, 80, 32, 32, px, py);
    if (dude.powerup == PWR_BERSERK) drawParticle(224, 80, 32, 32, px, py);
}
