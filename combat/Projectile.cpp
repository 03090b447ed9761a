// One projectile: its set-up by type, the move over the ground plane with its height test, the
// hits on entering a cell, the landing effect by type, and its sprite.
#include <cmath>

#include "combat/ProjectileManager.h"
#include "core/Globals.h"
#include "core/Random.h"

// clang-format off
const ProjectileKind PROJECTILE_KINDS[PROJECTILE_TYPE_COUNT] = {
    // used, speed, jitter, spins, random start, tween end, ms, loop, w, h, offset x, offset y, row
    {true,  1,   0,    false, false, 7.9f,  600,  true,  16, 16, -8,  -8,  0},   // 0 molotov
    {true,  110, 0,    false, false, 6.9f,  200,  true,  16, 16, -8,  -8,  16},  // 1 boss shot 1
    {true,  120, 0.3f, false, true,  27.9f, 400,  false, 16, 32, -8,  -16, 0},   // 2 flame
    {false, 1,   0,    false, false, 0,     0,    false, 16, 16, 0,   0,   0},   // 3
    {true,  100, 0,    false, false, 7.9f,  200,  true,  16, 16, -8,  -8,  64},  // 4 boss shot 3
    {true,  110, 0,    false, false, 5.0f,  200,  true,  16, 16, -8,  -8,  80},  // 5 boss shot 7
    {false, 1,   0,    false, false, 0,     0,    false, 16, 16, 0,   0,   0},   // 6
    {true,  100, 0,    false, false, 6.9f,  500,  true,  16, 16, -8,  -8,  112}, // 7 puke 1
    {true,  100, 0,    false, false, 6.9f,  500,  true,  16, 16, -8,  -8,  128}, // 8 puke 2
    {true,  100, 0,    false, false, 6.9f,  500,  true,  16, 16, -8,  -8,  144}, // 9 puke 3
    {true,  90,  0,    false, false, 7.9f,  200,  true,  16, 16, -8,  -8,  160}, // 10 boss shot 8
    {true,  100, 0,    false, false, 6.9f,  500,  true,  16, 16, -8,  -8,  176}, // 11 boss shot 2A
    {true,  100, 0,    false, false, 6.9f,  500,  true,  16, 16, -8,  -8,  192}, // 12 boss shot 2B
    {true,  100, 0,    false, false, 6.9f,  500,  true,  16, 16, -8,  -8,  208}, // 13 boss shot 2C
    {true,  150, 0,    false, false, 3.9f,  200,  true,  16, 16, -8,  -8,  224}, // 14 boss shot 9
    {true,  60,  0,    false, false, 7.9f,  500,  true,  32, 32, -16, -16, 240}, // 15 zombie egg
    {true,  130, 0,    false, false, 7.9f,  200,  true,  16, 16, -8,  -8,  272}, // 16 boss shot 10
    {true,  160, 0,    false, false, 1.9f,  200,  true,  16, 16, -8,  -8,  288}, // 17 bonus shot
    {true,  5.5f, 0.8f, true, false, 0,     0,    false, 32, 32, 0,   0,   0},   // 18 gib
    {false, 1,   0,    false, false, 0,     0,    false, 16, 16, 0,   0,   0},   // 19
    {true,  80,  0.3f, false, true,  10.0f, 500,  false, 16, 32, -8,  -16, 320}, // 20 foam
    {true,  150, 0,    true,  false, 0,     0,    false, 16, 16, -8,  -8,  0},   // 21 meeting throw
    {true,  110, 0,    false, false, 6.9f,  200,  true,  16, 16, -8,  -8,  112}, // 22 player puke 1
    {true,  110, 0,    false, false, 6.9f,  200,  true,  16, 16, -8,  -8,  128}, // 23 player puke 2
    {true,  110, 0,    false, false, 6.9f,  200,  true,  16, 16, -8,  -8,  144}, // 24 player puke 3
    {true,  120, 0,    true,  false, 0,     0,    false, 0,  0,  0,   0,   0},   // 25 knocked tile
};
// clang-format on

namespace {

// Valid worldGrid indices run from 0 to GRID_SIZE - 1 on both axes; move() uses -1 for a point too
// far out to convert, and this test rejects it.
bool insideGrid(int32_t col, int32_t row) {
    return col >= 0 && row >= 0 && col < GRID_SIZE && row < GRID_SIZE;
}

// These are the types that can hurt the player. The range PROJ_PUKE_1..PROJ_BOSS_SHOT_10 covers
// types 7 through 16, so it includes the boss shots 8, 2A-2C and 9 and the zombie egg (15).
bool hostile(int type) {
    return type == PROJ_BOSS_SHOT_1 || type == PROJ_BOSS_SHOT_3 || type == PROJ_BOSS_SHOT_7 ||
           (type >= PROJ_PUKE_1 && type <= PROJ_BOSS_SHOT_10) || type == PROJ_MEETING_THROW;
}

// Splatters and sounds of a knocked-off tile landing, by its material.
struct LandingMaterial {
    const char* material;
    int soundsBefore[2]; // played before the splatters, -1 = none
    // Entries past the initialised ones are null pointers, and land() skips them, so a material
    // can have two to four splatters.
    const char* splatters[4];
    int soundsAfter[2]; // played after the splatters
};
// clang-format off
const LandingMaterial LANDING_MATERIALS[] = {
    {"glass",     {-1, -1},              {"glass", "glass"},                {SND_GLASS, -1}},
    {"greyglass", {-1, -1},              {"glass", "grey"},                 {SND_GLASS, -1}},
    {"water",     {-1, -1},              {"glass", "grey", "glass", "grey"}, {SND_GLASS, SND_CAR}},
    {"grey",      {SND_GREY, SND_CAR},   {"grey", "grey", "grey"},          {-1, -1}},
    {"wood",      {SND_WOOD, -1},        {"wood", "wood", "wood"},          {-1, -1}},
    {"sparks",    {SND_SPARKS, SND_CAR}, {"sparks", "sparks", "sparks"},    {-1, -1}},
    {"metal",     {SND_CAR, -1},         {"sparks", "grey"},                {-1, -1}},
};
// clang-format on

void playAll(const int (&sounds)[2]) {
    // Plays each entry that is not negative, in array order.
    for (int id : sounds)
        if (id >= 0) soundManager.play(id, 0);
}

} // namespace

// Rejects a type before writing any field, so a refused record keeps its old state. Only the
// ground velocity is scaled by the kind's speed; for example, boss shot 1 with vx_ = 1 flies at
// 110 px/s, while vz_ is stored unscaled.
bool Projectile::setup(int type_, float x_, float y_, float z_, float vx_, float vy_, float vz_,
                       bool gravity_, int slot_, ALLEGRO_BITMAP* sheet, ALLEGRO_BITMAP* canvas_, int extra) {
    if (type_ < 0 || type_ >= PROJECTILE_TYPE_COUNT || !PROJECTILE_KINDS[type_].used) return false;
    // The check must pass first because the knocked-tile branch below indexes tileDefs[extra].
    if (type_ == PROJ_KNOCKED_TILE && !(isTileId(extra) && tileDefs[extra].loaded)) return false;
    const ProjectileKind& k = PROJECTILE_KINDS[type_];
    x = x_;
    y = y_;
    z = z_;
    vx = vx_ * k.speed;
    vy = vy_ * k.speed;
    vz = vz_;
    gravity = gravity_;
    type = type_;
    slot = slot_;
    angle = 0;
    frame = 0;
    moved = false;
    spriteW = k.w;
    spriteH = k.h;
    drawOffsetX = k.offX;
    drawOffsetY = k.offY;
    spriteRow = k.row;
    spriteX = 0;
    // A value r in [0, 1] maps to 2jr - j, which lies in [-j, j]. For the flame (j = 0.3), r =
    // 0.75 gives +0.15. The shift is added after the speed factor, so it is not scaled by it.
    if (k.jitter > 0) {
        vx += randFraction() * 2.0f * k.jitter - k.jitter;
        vy += randFraction() * 2.0f * k.jitter - k.jitter;
    }
    // Knocked tiles always rotate, from 0 to an end value between 50 and 80, over 4000 ms,
    // whatever their kind says.
    if (type == PROJ_KNOCKED_TILE) {
        float end = 50.0f + 30.0f * randFraction();
        tween.start(0.0f, end, 4000, &angle);
    } else if (k.spins) {
        // Spinning kinds end at an angle in [-22, 22] after 400 to 4400 ms.
        float end = 44.0f * randFraction() - 22.0f;
        int32_t ms = 400 + static_cast<int32_t>(4000.0f * randFraction());
        tween.start(0.0f, end, ms, &angle);
    } else {
        // Other kinds animate the frame index instead. For example, the flame starts somewhere in
        // [0, 3) and runs to 27.9 over 400 ms without looping, and update() ends the flame when
        // this tween finishes.
        float from = k.randomStart ? 3.0f * randFraction() : 0.0f;
        tween.start(from, k.tweenEnd, k.tweenMs, &frame, k.loop);
    }
    canvas = canvas_;
    active = true;

    // The record is reused across flights, so the bitmap and its ownership are reset here.
    // release() has already destroyed any sub-bitmap the last flight owned.
    bitmap = nullptr;
    ownsBitmap = false;
    if (type == PROJ_GIB) {
        // Clamps the piece to 0..3. Pieces 0 and 1 take x 704 and pieces 2 and 3 take x 736; odd
        // pieces take y 32. The four pieces therefore form a 2x2 block of 32-pixel cells.
        int piece = extra < 0 ? 0 : (extra > 3 ? 3 : extra);
        spriteX = piece < 2 ? 704 : 736;
        if (sheet) {
            bitmap = al_create_sub_bitmap(sheet, spriteX, (piece == 1 || piece == 3) ? 32 : 0, 32, 32);
            // Ownership is claimed only when the sub-bitmap exists, so release() never destroys
            // the borrowed sheet.
            ownsBitmap = bitmap != nullptr;
        }
    } else if (type == PROJ_MEETING_THROW) {
        if (sheet) {
            bitmap = al_create_sub_bitmap(sheet, 0, 352, 16, 16);
            ownsBitmap = bitmap != nullptr;
        }
    } else if (type == PROJ_KNOCKED_TILE) {
        // The tile's own size is centred on the projectile; for a 30-wide tile the offset is -15.
        // The bitmap belongs to the tile definition and is never destroyed here.
        const TileDef& t = tileDefs[extra];
        objectIndex = extra;
        spriteW = t.w;
        spriteH = t.h;
        drawOffsetX = -(t.w / 2);
        drawOffsetY = -(t.h / 2);
        bitmap = t.bitmap;
    } else {
        bitmap = sheet;
    }
    return true;
}

// Flame and foam end when their non-looping frame tween finishes (400 and 500 ms). Every other
// type keeps moving until move() calls land().
void Projectile::update() {
    if (!active) return;
    tween.update();
    if ((type == PROJ_FLAME || type == PROJ_FOAM) && tween.finished)
        land();
    else
        move();
}

// Computes the next position, runs the landing and hit tests, and only then commits it. A landing
// found here therefore takes effect at the last committed position and cell.
void Projectile::move() {
    float dt = frameTime;
    float nx = x + vx * dt, ny = y + vy * dt, nz;
    if (type == PROJ_KNOCKED_TILE) {
        // Knocked tiles fall at half the gravity of other falling types, and both step z three
        // times faster than the time step. Without gravity, vz stays constant.
        vz -= 50.0f * dt;
        nz = z + vz * dt * 3.0f;
    } else if (gravity) {
        vz -= 100.0f * dt;
        nz = z + vz * dt * 3.0f;
    } else {
        nz = z + vz * dt;
    }
    // A column is one tile wide and a row half a tile high. With 16x8 tiles, x = 40 and y = 20
    // give cx 2.5 and cy 5, which is cell (2, 5). The fallback sizes avoid a division by zero.
    float cx = nx / static_cast<float>(camera.tileW > 0 ? camera.tileW : 16);
    float cy = 2.0f * (ny / static_cast<float>(camera.tileH > 0 ? camera.tileH : 8));
    // The off-map result is applied only after the hit tests, so a projectile leaving the map
    // still hits on that step.
    bool offMap = !(cx >= 0 && cy >= 0 && cx < 99 && cy < 99);
    // Far off the map the value may not fit an int; such a point lands below anyway.
    bool fits = std::fabs(cx) < 1e6f && std::fabs(cy) < 1e6f;
    int32_t col = fits ? static_cast<int32_t>(cx) : -1, row = fits ? static_cast<int32_t>(cy) : -1;

    if (type == PROJ_FOAM) {
        // Foam puts out the fires along its way; it never hits anything.
        if (cx > 1 && cx < 99 && cy > 1 && cy < 99)
            for (int32_t c = col - 1; c <= col + 1; ++c)
                for (int32_t r = row - 1; r <= row + 1; ++r)
                    worldGrid[c][r].burning = 0;
    } else {
        // The projectile lands when its new height is below the floor or wall height of the cell
        // it would enter.
        if (insideGrid(col, row) && nz < static_cast<float>(worldGrid[col][row].height)) {
            land();
            return;
        }
        // prevCell trails the registered cell by one move. The hit tests therefore run on the move
        // into a new cell and on the move after it, then stop until the projectile changes cell
        // again.
        if (col != prevCellX || row != prevCellY) {
            // Flames and molotovs take their damage and radius from the player's currently
            // selected weapon. Hit areas are centred on the committed position, not the next one.
            const InventoryItem& weapon = dude.inventory.items[dude.inventory.current];
            if (type == PROJ_FLAME) {
                dude.hitArea(weapon.damage, x, y, weapon.hitRadius, true);
            } else if (type == PROJ_BONUS_SHOT || (type >= PROJ_DUDE_PUKE_1 && type <= PROJ_DUDE_PUKE_3)) {
                dude.hitArea(35, x, y, 20, false);
            } else if (type == PROJ_KNOCKED_TILE) {
                dude.hitArea(45, x, y, 28, false);
            } else if (hostile(type) && !dude.isHurt) {
                // The deltas are truncated to int before the distance is taken; for example, 3.9
                // counts as 3.
                int dx = static_cast<int>(x - dude.x), dy = static_cast<int>(y - dude.y);
                if (std::sqrt(static_cast<float>(dx * dx + dy * dy)) <
                    static_cast<float>(boss.contactRadius)) {
                    dude.hurt(static_cast<int>(x), static_cast<int>(y),
                              type == PROJ_MEETING_THROW ? 25 : boss.projectileDamage);
                    // Only boss shots 1 and 3 stop on hitting the player; other hostile types fly
                    // on.
                    if (type == PROJ_BOSS_SHOT_1 || type == PROJ_BOSS_SHOT_3) {
                        land();
                        return;
                    }
                }
            }
        }
    }
    if (offMap) {
        land();
        return;
    }

    x = nx;
    y = ny;
    z = nz;
    // On the first move of a flight, cellX still holds the previous flight's cell, so the slot is
    // unregistered there too.
    if (col != cellX || row != cellY) {
        if (insideGrid(cellX, cellY)) worldGrid[cellX][cellY].removeProjectile(slot);
        worldGrid[col][row].addProjectile(slot);
    }
    prevCellX = cellX;
    prevCellY = cellY;
    cellX = col;
    cellY = row;
    moved = true;
}

// Before any move, the cell comes from the projectile's own position, using fixed 16-by-4 pixel
// cells clamped to the grid. For example, x = 40 and y = 20 give (2, 5).
void Projectile::landingCell(int32_t& col, int32_t& row) const {
    if (moved) {
        col = cellX;
        row = cellY;
        return;
    }
    // Landed before its first move: the cell under its own position, not the slot's last flight.
    float cx = x / 16.0f, cy = y / 4.0f;
    col = cx < 0 ? 0 : (cx > GRID_SIZE - 1 ? GRID_SIZE - 1 : static_cast<int32_t>(cx));
    row = cy < 0 ? 0 : (cy > GRID_SIZE - 1 ? GRID_SIZE - 1 : static_cast<int32_t>(cy));
}

void Projectile::land() {
    int32_t col = 0, row = 0;
    landingCell(col, row);
    // Gibs and knocked tiles are stamped into the floor canvas at their drawn point (y - z),
    // shifted by 32 on both axes.
    if (type == PROJ_GIB || type == PROJ_KNOCKED_TILE) {
        ALLEGRO_BITMAP* stamp = bitmap;
        float ax = 16, ay = 16, px = x + static_cast<float>(drawOffsetX) + 32,
              py = y - z + static_cast<float>(drawOffsetY) + 32;
        const TileDef* tile = nullptr;
        if (type == PROJ_KNOCKED_TILE && isTileId(objectIndex)) {
            tile = &tileDefs[objectIndex];
            stamp = tile->loaded ? tile->damagedBitmap : nullptr;
            // The pivot is the tile's centre; a 31-wide tile has offset -15, so the pivot is 16.
            ax = static_cast<float>(spriteW + drawOffsetX);
            ay = static_cast<float>(spriteH + drawOffsetY);
            px = x + 32;
            py = y - z + 32;
        }
        if (stamp && canvas) {
            // This is plain non-premultiplied alpha blending. The target stays set to the canvas
            // afterwards.
            al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
            al_set_target_bitmap(canvas);
            al_draw_rotated_bitmap(stamp, ax, ay, px, py, angle, 0);
        }
        if (type == PROJ_GIB) {
            splatterManager.addSplatter(col, row, "blood");
        } else if (tile) {
            // Material names are distinct, so at most one row applies. For "water", the sequence
            // is glass, grey, glass, grey, then SND_GLASS and SND_CAR. An unknown material gives
            // no splatter or sound.
            for (const LandingMaterial& m : LANDING_MATERIALS) {
                if (tile->material != m.material) continue;
                playAll(m.soundsBefore);
                for (const char* kind : m.splatters)
                    if (kind) splatterManager.addSplatter(col, row, kind);
                playAll(m.soundsAfter);
            }
        }
    } else if (type >= PROJ_DUDE_PUKE_1 && type <= PROJ_DUDE_PUKE_3) {
        soundManager.play(SND_HIT_SQUISH, 0);
    } else if (type == PROJ_MOLITOV) {
        // Molotov landing order: camera shake, sound, area damage from the current weapon, a
        // 130x50 scorch region from particles.png stamped at floor level (z is ignored), the
        // explosion, a darkness flash with the flashlight on, and 15 damage to the player within a
        // 35-pixel box.
        if (userState.camShakeEnabled) camera.startShake(2.0f, 400);
        soundManager.play(SND_MOLITOV, 0);
        const InventoryItem& weapon = dude.inventory.items[dude.inventory.current];
        dude.hitArea(weapon.damage, x, y, weapon.hitRadius, true);
        if (canvas && projectileManager.particles) {
            al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
            al_set_target_bitmap(canvas);
            spriteTrim.drawRegion(projectileManager.particles, 160, 0, 130, 50, x - 30, y, 0);
        }
        explosion.start(static_cast<int>(x), static_cast<int>(y));
        if (flashlight) darknessTween.start(0.0f, 1.0f, 800, &darknessAlpha);
        if (userState.molitovDamageEnabled && std::fabs(dude.x - x) < 35 && std::fabs(dude.y - y) < 35)
            dude.hurt(static_cast<int>(x), static_cast<int>(y), 15);
    } else if (type == PROJ_SPAWN_ZOMBIE) {
        zombieManager.startZombie(col, row, 1, 1);
    }
    // Every landing path ends here, so land() always ends the flight.
    release();
}

// Returns at once for an inactive record, so calling it twice, or on a record never used, does
// nothing. Only an owned sub-bitmap is destroyed; borrowed sheets and tile bitmaps are kept.
void Projectile::release() {
    if (!active) return;
    if (ownsBitmap && bitmap) al_destroy_bitmap(bitmap);
    if (ownsBitmap) bitmap = nullptr;
    ownsBitmap = false;
    active = false;
}

void Projectile::draw() {
    if (!active || !bitmap) return;
    float camX = static_cast<float>(camera.x), camY = static_cast<float>(camera.y);
    // Gibs and the meeting throw rotate about (16, 16), and knocked tiles rotate about their
    // centre. z is subtracted from the screen y, so height lifts the sprite.
    if (type == PROJ_GIB || type == PROJ_MEETING_THROW) {
        al_draw_rotated_bitmap(bitmap, 16, 16, x - camX, y - camY - z, angle, 0);
    } else if (type == PROJ_KNOCKED_TILE) {
        al_draw_rotated_bitmap(bitmap, static_cast<float>(spriteW + drawOffsetX),
                               static_cast<float>(spriteH + drawOffsetY), x - camX, y - camY - z, angle, 0);
    } else {
        // The frame value is truncated to pick the source column; for example, frame 5.7 at width
        // 16 gives sx 80. The flame reads its frames from row 0 of its own sheet.
        float sx = static_cast<float>(spriteW * static_cast<int32_t>(frame));
        float sy = type == PROJ_FLAME ? 0.0f : static_cast<float>(spriteRow);
        spriteTrim.drawRegion(bitmap, sx, sy, static_cast<float>(spriteW), static_cast<float>(spriteH),
                              x - camX + static_cast<float>(drawOffsetX),
                              y - camY - z + static_cast<float>(drawOffsetY), 0);
    }
}
