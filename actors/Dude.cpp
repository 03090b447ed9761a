// The player: placement, walking with collision and sliding, jumping and falling, damage and
// death, the breadcrumb trail, and the per-frame update that animates and composes the sprite.
#include "actors/Dude.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "actors/GridLine.h"
#include "core/Globals.h"

namespace {
// A cell is walkable when its effective height is at most this.
constexpr int WALKABLE_HEIGHT = 11;

int clampGrid(int v) {
    return std::min(std::max(v, 0), GRID_SIZE - 1);
}

void logGrid(const char* text, int col, int row, const char* end) {
    std::cout << text << col << "," << row << end;
}
} // namespace

// Runs the inventory's own set-up first, then marks every item as not owned.
Dude::Dude() {
    inventory.setup();
    for (InventoryItem& item : inventory.items)
        item.owned = false;
}

// ---------------------------------------------------------------- set-up and clean-up

void Dude::setup(ALLEGRO_BITMAP* legs, ALLEGRO_BITMAP* fist, ALLEGRO_BITMAP* bat, ALLEGRO_BITMAP* chainsaw,
                 ALLEGRO_BITMAP* handgun, ALLEGRO_BITMAP* katana, ALLEGRO_BITMAP* shotgun,
                 ALLEGRO_BITMAP* molitov, ALLEGRO_BITMAP* flamethrower, ALLEGRO_BITMAP* uzi) {
    alive = true;
    inventory.setup();
    // A drunk player swings the fist faster: a 180 ms period, and the blow lands at frame 1.
    if (drunk) {
        inventory.items[INV_FIST].periodMs = 180;
        inventory.items[INV_FIST].hitFrame = 1;
    }
    // Impossible difficulty starts the player at 60 health; every other difficulty starts at 100.
    health = (userState.difficulty == DIFFICULTY_IMPOSSIBLE) ? 60 : 100;

    legsSheet = legs;
    fistSheet = fist;
    batSheet = bat;
    chainsawSheet = chainsaw;
    handgunSheet = handgun;
    katanaSheet = katana;
    shotgunSheet = shotgun;
    molitovSheet = molitov;
    flamethrowerSheet = flamethrower;
    uziSheet = uzi;
    // A set-up without a clean-up in between must not leak the previous frames.
    cleanup();
    // Legs and body side by side in one bitmap: composed without a change of target between them
    // and drawn from one texture, the renderer finishes them together.
    framesBitmap = al_create_bitmap(2 * size, size);
    // Both halves are sub-bitmaps, so they stay valid only while framesBitmap exists; cleanup
    // frees them before it.
    if (framesBitmap) {
        legsBitmap = al_create_sub_bitmap(framesBitmap, 0, 0, size, size);
        bodyBitmap = al_create_sub_bitmap(framesBitmap, size, 0, size, size);
    }
    // The shadow is frame 352 of the legs sheet. It is made only when the sheet reaches x 352 +
    // size (384 at size 32); otherwise the pointer stays null and the log line below fires.
    if (legsSheet && al_get_bitmap_width(legsSheet) >= 352 + size && al_get_bitmap_height(legsSheet) >= size)
        shadowBitmap = al_create_sub_bitmap(legsSheet, 352, 0, size, size);
    if (!legsBitmap || !bodyBitmap || !shadowBitmap)
        std::cout << "Dude::setup: the player's frame bitmaps could not all be made\n";

    // Animates walkFrame from 0 toward 10 over 500 ms, or over 1500 ms when drunk.
    walkTween.start(0.0f, 10.0f, drunk ? 1500 : 500, &walkFrame, true);
    if (drunk) wobbleTween.start(0.0f, 5.0f, 700, &wobble, true, true);

    walkFrame = 1.0f;
    // Fills the whole trail with the start position, so a follower that reads any index gets a
    // real point.
    for (TrailPoint& p : trail)
        p = {x, y};
    prevX = -10021.0f; // the first update sees a change of position
    powerup = -1;
    powerupEndMs = 0;
    // A tiny knock-back settles the player on a cell in the first update; friction then zeroes it.
    knockVX = knockVY = 0.1f;
    // The first update composes the first sprite frames, because prevX differs from x.
    update();
}

void Dude::cleanup() {
    // Sub-bitmaps go before framesBitmap, the bitmap they are cut from; the shadow borrows
    // legsSheet and does not free it.
    if (shadowBitmap) al_destroy_bitmap(shadowBitmap);
    if (bodyBitmap) al_destroy_bitmap(bodyBitmap);
    if (legsBitmap) al_destroy_bitmap(legsBitmap);
    if (framesBitmap) al_destroy_bitmap(framesBitmap);
    shadowBitmap = bodyBitmap = legsBitmap = framesBitmap = nullptr;
}

void Dude::setGridPosition(int col, int row) {
    // Only x, y and the cell change; z, the trail and any knock-back are left as they were.
    if (!insideMap(col, row)) {
        std::cout << "player position " << col << "," << row << " lies outside the map; ignored\n";
        return;
    }
    gridX = col;
    gridY = row;
    x = static_cast<float>(worldGrid[col][row].screenX);
    y = static_cast<float>(worldGrid[col][row].screenY);
}

// ---------------------------------------------------------------- grid helpers

int Dude::neighbours(int gx, int gy, CellRef out[9]) {
    // The last column and the last row also give 0 cells, as do negative coordinates. A cell
    // inside the map yields at most 9 entries: itself, two above, two below, left, right and two
    // diagonals.
    if (gx < 0 || gy < 0 || gx >= worldx - 1 || gy >= worldy - 1) return 0;
    int n = 0;
    out[n++] = {gx, gy};
    if (gy >= 2) {
        out[n++] = {gx, gy - 2};
        out[n++] = {gx, gy - 1};
    } else if (gy == 1) {
        out[n++] = {gx, gy - 1};
    }
    if (gy + 1 < worldy - 1) out[n++] = {gx, gy + 1};
    if (gy + 2 < worldy - 1) out[n++] = {gx, gy + 2};
    if (gx > 0) out[n++] = {gx - 1, gy};
    if (gx + 1 < worldx - 1) out[n++] = {gx + 1, gy};
    // The two diagonal neighbours of the staggered grid: even rows lean right, odd rows left.
    if (gy % 2 == 0) {
        if (gx + 1 < worldx - 1 && gy > 0) out[n++] = {gx + 1, gy - 1};
        if (gx + 1 < worldx - 1 && gy + 1 < worldy - 1) out[n++] = {gx + 1, gy + 1};
    } else {
        if (gx > 0 && gy > 0) out[n++] = {gx - 1, gy - 1};
        if (gx > 0 && gy + 1 < worldy - 1) out[n++] = {gx - 1, gy + 1};
    }
    return n;
}

bool Dude::inCollisionDiamond(float px, float py, int sx, int sy) {
    int dx = std::abs(static_cast<int>(px) - sx), dy = std::abs(static_cast<int>(py) - sy);
    // The diamond has a half-width of 9 and a half-height of 5. For example, dx 4 and dy 2 give 20
    // + 18 = 38, which is at most 45, so the point is inside. Coordinates are truncated to whole
    // pixels first.
    return 5 * dx + 9 * dy <= 45;
}

bool Dude::inTileDiamond(int px, int py, int sx, int sy) {
    // The diamond has a half-width of 8 and a half-height of 4. Here dx 4 and dy 2 give 16 + 16 =
    // 32, which is exactly on the edge and counts as inside.
    return 4 * std::abs(px - sx) + 8 * std::abs(py - sy) <= 32;
}

// ---------------------------------------------------------------- walking

Dude::SlideResult Dude::slideSearch(float dx, float dy, float offset, float sign, const CellRef* cells,
                                    int count) {
    SlideResult result{{0, 0}, 0.0f, 0.0f, 0};
    // Tries 18 turns, 0 to 170 degrees in steps of 10. The first walkable cell whose tile diamond
    // holds the turned point wins. If no turn fits, the result is cell {0, 0} with a zero step.
    for (int a = 0; a <= 170; a += 10) {
        // Uses 3.14 for pi, so the turns are very slightly short of whole degrees.
        float rad = sign * static_cast<float>(a) * 3.14f / 180.0f;
        float c = std::cos(rad), s = std::sin(rad);
        float rx = dx * c - dy * s, ry = dx * s + dy * c;
        int px = static_cast<int>(x + rx + offset), py = static_cast<int>(y + ry);
        for (int i = 0; i < count; ++i) {
            const GridCell& cell = worldGrid[cells[i].col][cells[i].row];
            if (cell.height > WALKABLE_HEIGHT) continue;
            if (inTileDiamond(px, py, cell.screenX, cell.screenY)) {
                result.cell = cells[i];
                result.stepX = rx;
                result.stepY = ry;
                return result;
            }
            // Misses count every walkable cell that was tested and failed, over all turns. A
            // search that succeeds at a smaller angle therefore usually has fewer misses.
            ++result.misses;
        }
    }
    return result;
}

void Dude::move(float dx, float dy) {
    float nx = x + dx, ny = y + dy;
    // Speed and super pickups lengthen each step by half: a 2 px step becomes 3 px.
    if (powerup == PWR_SPEED || powerup == PWR_SUPER) {
        nx += 0.5f * dx;
        ny += 0.5f * dy;
    }
    probeLeftX = nx - 4.0f;
    probeRightX = nx + 4.0f;

    // Estimated cell. A step whose cell lies off the map is refused before any cell is read.
    float fx = nx / static_cast<float>(tileWidth()), fy = 2.0f * ny / static_cast<float>(tileHeight());
    if (!(fx > -1.0f && fy > -1.0f && fx < static_cast<float>(worldx) && fy < static_cast<float>(worldy))) {
        std::cout << "player step to " << nx << "," << ny << " leaves the map; refused\n";
        return;
    }
    int gx = static_cast<int>(fx), gy = static_cast<int>(fy);

    // Nearest cell point around the estimate; the first of equal candidates wins.
    if (fx > 1.0f && fx < 99.0f && fy > 2.0f && fy < 98.0f) {
        float best = 10000.0f;
        int bestC = gx, bestR = gy;
        // The window starts one column and one row before the estimate and runs while below the
        // estimate plus 2. Strict less-than keeps the first of equal distances.
        for (int c = std::max(gx - 1, 0); c < fx + 2.0f && c < GRID_SIZE; ++c) {
            for (int r = std::max(gy - 1, 0); r < fy + 2.0f && r < GRID_SIZE; ++r) {
                float ex = nx - static_cast<float>(worldGrid[c][r].screenX);
                float ey = ny - static_cast<float>(worldGrid[c][r].screenY);
                float d = ex * ex + ey * ey;
                if (d < best) {
                    best = d;
                    bestC = c;
                    bestR = r;
                }
            }
        }
        gx = bestC;
        gy = bestR;
    }
    if (!insideMap(gx, gy)) {
        std::cout << "player step to cell " << gx << "," << gy << " leaves the map; refused\n";
        return;
    }
    // Column or row 0 is only logged here; the step continues.
    if (gx == 0 || gy == 0) logGrid("after finding best grid x, tgridX was zero1!!  grid: ", gx, gy, "\n\n");

    CellRef cells[9];
    int count = neighbours(gx, gy, cells);
    bool ghost = powerup == PWR_GHOST;

    if (!ghost) {
        bool leftHit = false, rightHit = false, colliding = false;
        for (int i = 0; i < count; ++i) {
            const GridCell& cell = worldGrid[cells[i].col][cells[i].row];
            // A walkable cell whose collision diamond holds the new point becomes the step's cell;
            // when several do, the last one tested wins.
            if (cell.height <= WALKABLE_HEIGHT) {
                if (inCollisionDiamond(nx, ny, cell.screenX, cell.screenY)) {
                    gx = cells[i].col;
                    gy = cells[i].row;
                    if (gx == 0 || gy == 0)
                        logGrid("new position was walkable so using grid iterator ::  grid: ", gx, gy,
                                "\n\n");
                }
                continue;
            }
            bool l = inCollisionDiamond(probeLeftX, ny, cell.screenX, cell.screenY);
            bool r = inCollisionDiamond(probeRightX, ny, cell.screenX, cell.screenY);
            bool centre = inCollisionDiamond(nx, ny, cell.screenX, cell.screenY);
            // The side hits build up across cells, so a left probe in one wall and a right probe
            // in another also count as a corner.
            leftHit = leftHit || l;
            rightHit = rightHit || r;
            // Both sides inside walls: a corner, the player does not move at all.
            if (leftHit && rightHit) return;
            if (l || r || centre) colliding = true;
        }
        if (colliding) {
            // The slide search moves its test point 4 px toward the side that hit; the left side
            // takes precedence.
            float offset = leftHit ? -4.0f : (rightHit ? 4.0f : 0.0f);
            SlideResult turnPlus = slideSearch(dx, dy, offset, 1.0f, cells, count);
            SlideResult turnMinus = slideSearch(dx, dy, offset, -1.0f, cells, count);
            // On equal misses the positive turn is chosen.
            const SlideResult& chosen = turnMinus.misses < turnPlus.misses ? turnMinus : turnPlus;
            nx = x + chosen.stepX;
            ny = y + chosen.stepY;
            gx = chosen.cell.col;
            gy = chosen.cell.row;
            if (gx == 0 || gy == 0) {
                logGrid("tgridX was zero after assigning left/right grid: ", gx, gy, "\n\n");
                logGrid("                                      left grid: ", turnPlus.cell.col,
                        turnPlus.cell.row, "\n\n");
                logGrid("                                     right grid: ", turnMinus.cell.col,
                        turnMinus.cell.row, "\n\n");
                // A failed slide search leaves cell {0, 0}, so reaching here refuses the whole
                // step; any cell in column or row 0 is refused the same way.
                return;
            }
        } else if (gx == 0 || gy == 0) {
            logGrid("DIDNT SEARCH -  grid: ", gx, gy, "\n");
        }
    }

    // Keep the player inside the play area of the map.
    nx = std::max(nx, 32.0f);
    ny = std::max(ny, 16.0f);
    // The far limit is the point of the cell four columns and four rows in from the far edges,
    // clamped into the grid.
    const GridCell& corner = worldGrid[clampGrid(worldx - 4)][clampGrid(worldy - 4)];
    nx = std::min(nx, static_cast<float>(corner.screenX));
    ny = std::min(ny, static_cast<float>(corner.screenY));

    // Heights: step up low ledges, hop at middling ones, fall off higher ground.
    float h = static_cast<float>(worldGrid[gx][gy].height);
    if (!ghost) {
        float rise = h - z;
        // A rise above 6 and below 11 starts a hop and drops this step. For example, a cell at
        // height 10 with z at 2 is a rise of 8, so the player hops. A rise of 3 snaps z straight
        // up instead.
        if (rise > 6.0f && rise < 11.0f) {
            jump();
            return;
        }
        if (h > z && rise <= 6.0f) z = h;
    }
    // Higher ground under the player by more than 1 sets airborne; update's gravity then brings z
    // down to the cell height.
    if (h < z - 1.0f) airborne = true;
    // While drunk, z is pinned to the cell height plus 6 and the sway, and update does not run the
    // fall.
    if (!ghost && drunk) z = h + 6.0f + wobble;

    if (!canMoveTo(gx, gy)) return;
    commitStep(nx, ny, gx, gy);
}

void Dude::commitStep(float nx, float ny, int gx, int gy) {
    x = nx;
    y = ny;
    // A breadcrumb is added only after moving more than 5 px on either axis from the newest one.
    // Each new crumb shifts the 99 older points back one place.
    if (std::abs(static_cast<int>(nx - trail[0].x)) > 5 || std::abs(static_cast<int>(ny - trail[0].y)) > 5) {
        std::memmove(&trail[1], &trail[0], sizeof(TrailPoint) * (TRAIL_LENGTH - 1));
        trail[0] = {nx, ny};
        // Followers keep following the same point as it ages; past the end they stop.
        for (Civilian& c : civilianPool) {
            if (!c.active || !c.trailing) continue;
            // A follower whose point passes index 99 falls off the end of the trail: it stops
            // trailing and its index returns to 0.
            if (++c.trailIndex > TRAIL_LENGTH - 1) {
                c.trailing = false;
                c.trailIndex = 0;
            }
        }
    }
    gridX = gx;
    gridY = gy;
    if (gx == 0 || gy == 0) std::cout << " trgridx was zero!!!!!!!!!!!!!!\n";
}

bool Dude::canMoveTo(int col, int row) {
    // A ghost may move to any cell, including one outside the map.
    if (powerup == PWR_GHOST) return true;
    if (!insideMap(col, row)) return false;
    if (worldGrid[col][row].height > WALKABLE_HEIGHT) return false;
    // Without knock-back, a step of at most 2.1 px skips the wall test. For example, running at
    // 120 px/s and 60 frames a second gives 2 px, which skips it.
    if (knockVX == 0.0f && knockVY == 0.0f && speed <= 2.1f) return true;

    // A long step (knock-back, a slow frame) must not cut through the corner of a wall.
    if (!insideMap(gridX, gridY)) return true;
    return !wallNearLine(col, row, gridX, gridY, WALKABLE_HEIGHT, 5);
}

bool Dude::wallNearLine(int fromCol, int fromRow, int toCol, int toRow, int aboveHeight, int withinPixels) {
    return !cellLineClear(fromCol, fromRow, toCol, toRow, aboveHeight, withinPixels);
}

void Dude::jump() {
    // A jump starts only when the vertical speed is zero, so a second jump cannot start mid-air.
    if (vz != 0.0f) return;
    // With the gravity of 200 and the 3 times z scaling in update, vz 42 peaks after about 0.21 s,
    // near 3 * 42² / 400 ≈ 13 above the take-off height.
    vz = 42.0f;
    airborne = true;
    soundManager.play(SND_DUDE_SWING, 0);
}

// Aim point and move target exclude each other: setting one clears the other to -1.
void Dude::setAimPoint(int px, int py) {
    aimX = px;
    aimY = py;
    faceCellX = faceCellY = -1;
}

void Dude::setMoveTarget(int col, int row) {
    faceCellX = col;
    faceCellY = row;
    aimX = aimY = -1;
}

// ---------------------------------------------------------------- damage

void Dude::hurt(int fromX, int fromY, int damage) {
    // Easy halves the damage before the other checks, so it combines with the pickup cuts below.
    // For example, 20 on easy with berserk becomes 10, then 2.
    if (userState.difficulty == DIFFICULTY_EASY) damage /= 2;
    // A ghost, or a hurt window that is still running, ignores the hit entirely: no damage, no
    // push and no sound.
    if (powerup == PWR_GHOST || isHurt) return;
    isHurt = true;
    hurtFlash = 0;
    hurtTween.start(0.0f, static_cast<float>(hurtFlashMax), 500, &hurtFlash, true);
    if (powerup == PWR_SUPER) damage /= 2;
    if (powerup == PWR_BERSERK) damage /= 4;
    int32_t now = readGameClock();
    hurtUntilMs = clockAdd(now, hurtWindowMs);

    float dx = x - static_cast<float>(fromX), dy = y - static_cast<float>(fromY);
    float len = std::sqrt(dx * dx + dy * dy);
    // Standing exactly on the source gives a zero direction and therefore no push.
    if (len != 0.0f) {
        dx /= len;
        dy /= len;
    }
    float k = static_cast<float>(knockbackBonus + damage);
    // The push speed is 5 times (bonus + damage) along the direction away from the source. For
    // example, 10 damage with the bonus of 10 gives 100 px/s, which update's friction of 350 px/s²
    // stops in about 0.29 s.
    knockVX = dx * k * 5.0f;
    knockVY = dy * k * 5.0f;

    health -= damage;
    soundManager.play(SND_DUDE_HURT, 0);
    if (health < 1) die();
    ui.update();
}

void Dude::die() {
    alive = false;
    // Both chainsaw sounds are stopped so that neither keeps playing after death.
    triggerManager.nextCheckMs = 0; // the death trigger tests at the next tick
    soundManager.releaseChainsaw();
    soundManager.stopChainsawIdle();
}

// ---------------------------------------------------------------- the frame

void Dude::update() {
    int32_t now = readGameClock();
    bool ghost = powerup == PWR_GHOST;
    // Health gained above 100 is capped at 100 here, once per frame.
    if (health > 100) health = 100;

    // Found inside a blocked cell: out to the first free cell of the box around, and 25 damage.
    if (!ghost && insideMap(gridX, gridY) && worldGrid[gridX][gridY].height > WALKABLE_HEIGHT) {
        int c0 = std::max(gridX - 4, 0), c1 = std::min({gridX + 4, worldx - 1, GRID_SIZE - 1});
        int r0 = std::max(gridY - 4, 0), r1 = std::min({gridY + 4, worldy - 1, GRID_SIZE - 1});
        bool found = false;
        for (int c = c0; c <= c1 && !found; ++c) {
            for (int r = r0; r <= r1 && !found; ++r) {
                if (worldGrid[c][r].height > 10) continue;
                x = static_cast<float>(worldGrid[c][r].screenX);
                y = static_cast<float>(worldGrid[c][r].screenY);
                gridX = c;
                gridY = r;
                found = true;
            }
        }
        // This hurt runs whether or not a free cell turned up, and a running hurt window absorbs
        // it like any other hit.
        hurt(static_cast<int>(prevX), static_cast<int>(prevY), 25);
    }

    float cellHeight = insideMap(gridX, gridY) ? static_cast<float>(worldGrid[gridX][gridY].height) : 0.0f;
    if (drunk) {
        if (wobbleTween.active) wobbleTween.update();
        z = cellHeight + 6.0f + wobble;
    }

    // The kill-all pickup is never timed out here; every other pickup ends once the game clock
    // passes powerupEndMs.
    if (powerup != -1 && powerup != PWR_KILL_ALL && powerupEndMs < now) {
        std::cout << " powerup off: " << powerup << "\n";
        powerup = -1;
        powerupEndMs = 0;
        ui.update();
    }

    // The frames below are composed by copying; the caller sets its own blender afterwards.
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    // This is the step of this frame in pixels. For example, walking at 60 frames a second gives
    // 80 / 60 ≈ 1.33 px.
    speed = (running ? runSpeed : walkSpeed) * frameTime;

    if (walkTween.active) walkTween.update();
    if (attacking && attackTween.active) attackTween.update();
    if (reloading && reloadTween.active) reloadTween.update();
    // A finished reload refills the clip, because shotsSinceReload returns to 0.
    if (reloadTween.finished) {
        reloadTween.finished = 0;
        reloading = false;
        shotsSinceReload = 0;
    }
    if (attackTween.finished) {
        stopAttack();
        attackTween.finished = 0;
    }
    if (isHurt) {
        if (hurtTween.active) hurtTween.update();
        // The hurt window ends on the game clock, not when the flash tween ends; the flash is
        // reset along with it.
        if (hurtUntilMs < now) {
            isHurt = false;
            hurtTween.active = 0;
            hurtFlash = 0;
        }
    }

    if (knockVX != 0.0f || knockVY != 0.0f) {
        // The knock-back moves the player through move, so walls, slides and ledges apply to it as
        // well.
        move(knockVX * frameTime, knockVY * frameTime);
        float f = 350.0f * frameTime;
        for (float* v : {&knockVX, &knockVY}) {
            // Friction takes 350 px/s² off each axis toward zero, and sets the axis to zero once
            // it is smaller than one frame's worth.
            if (std::fabs(f) <= std::fabs(*v))
                *v = *v > 0.0f ? *v - f : *v + f;
            else
                *v = 0.0f;
        }
    }

    if (airborne && !drunk) {
        vz -= frameTime * 200.0f;
        // z moves 3 times faster than vz alone gives; landing sets z to the current cell's height
        // and clears vz.
        z += vz * frameTime * 3.0f;
        float floor = insideMap(gridX, gridY) ? static_cast<float>(worldGrid[gridX][gridY].height) : 0.0f;
        if (z <= floor) {
            z = floor;
            vz = 0.0f;
            airborne = false;
        }
    }

    if (x != prevX || y != prevY) {
        // Starting to move restarts the walk from frame 0.
        if (moving == 0) {
            walkFrame = 0;
            walkTween.active = 1;
            walkTween.update();
        }
        moving = 1;
        // Bit 0 is set when the step went down or stayed level; bit 1 is set when it went left.
        // For example, a step up and to the left gives 2.
        facing = (y >= prevY ? 1 : 0) + (x < prevX ? 2 : 0);
    } else {
        moving = 0;
    }
    // A move target overrides the facing taken from the step: a target to the left gives 2 or 3,
    // and a target lower down gives the lower row.
    if (faceCellX != -1) {
        if (faceCellX < gridX)
            facing = gridY <= faceCellY ? 3 : 2;
        else
            facing = gridY < faceCellY ? 1 : 0;
    }
    if (aimX != -1) {
        float ax = static_cast<float>(aimX), ay = static_cast<float>(aimY);
        int adx = std::abs(static_cast<int>(ax - x)), ady = std::abs(static_cast<int>(ay - y));
        // An aim point above the player still selects the lower row when it is farther off
        // horizontally than vertically.
        bool lowerRow = ay > y || (ay < y && adx > ady);
        facing = (lowerRow ? 1 : 0) + (ax < x ? 2 : 0);
    }
    if (moving == 0) {
        walkTween.active = 0;
        walkFrame = 0;
    }

    // The sprite is recomposed only when a frame index changes, or on every frame while hurt or
    // reloading. The -1 starting values force the first composition.
    bool framesChanged = isHurt || static_cast<int>(walkFrame) != lastWalkFrame ||
                         static_cast<int>(attackFrame) != lastAttackFrame || reloading;
    if (legsSheet && legsBitmap && bodyBitmap && framesChanged) composeFrames();
    lastWalkFrame = static_cast<int>(walkFrame);
    lastAttackFrame = static_cast<int>(attackFrame);

    const InventoryItem& item = inventory.items[inventory.current];
    // The hit lands once the attack reaches the weapon's hit frame, unless hitDone is already set
    // for this attack.
    if (attacking && !hitDone && item.hitFrame <= static_cast<int>(attackFrame)) landHit();

    prevX = x;
    prevY = y;
}

ALLEGRO_BITMAP* Dude::weaponSheet(const InventoryItem& item) const {
    // In WeaponId order, matched by the weapon's name like every weapon rule.
    ALLEGRO_BITMAP* const sheets[WEAPON_COUNT] = {fistSheet,         batSheet,     chainsawSheet,
                                                  handgunSheet,      katanaSheet,  shotgunSheet,
                                                  flamethrowerSheet, molitovSheet, uziSheet};
    // An item whose name matches none of the first WEAPON_COUNT items gets no sheet, and copyFrame
    // then draws nothing.
    for (int i = 0; i < WEAPON_COUNT; ++i)
        if (item.name == inventory.items[i].name) return sheets[i];
    return nullptr;
}

namespace {
// Copies frame (column, source y) of a sheet, when the sheet holds it, to (0, 0) of the target.
void copyFrame(ALLEGRO_BITMAP* sheet, int size, int column, int sourceY, int flags) {
    if (!sheet || column < 0 || sourceY < 0) return;
    // A frame lying outside the sheet is skipped, leaving that part of the frame cleared.
    if ((column + 1) * size > al_get_bitmap_width(sheet) || sourceY + size > al_get_bitmap_height(sheet))
        return;
    al_draw_bitmap_region(sheet, static_cast<float>(column * size), static_cast<float>(sourceY),
                          static_cast<float>(size), static_cast<float>(size), 0, 0, flags);
}
} // namespace

void Dude::composeFrames() {
    // Facings 1 and 3 use the lower row; facings 2 and 3 are mirrored.
    int row = (facing == 1 || facing == 3) ? 1 : 0;
    int flags = facing >= 2 ? ALLEGRO_FLIP_HORIZONTAL : 0;
    int walk = static_cast<int>(walkFrame);
    ALLEGRO_COLOR clear = al_map_rgba(0, 0, 0, 0);

    // The overlay is subtracted from both frames while hurt, so the player flashes. Each frame is
    // finished before the next is begun: every change of target makes the renderer start anew.
    int flash = static_cast<int>(hurtFlash);
    auto subtractHurtOverlay = [&] {
        if (!isHurt) return;
        al_set_blender(ALLEGRO_DEST_MINUS_SRC, ALLEGRO_ONE, ALLEGRO_ONE);
        // The overlay column is the current flash value, read from y 65 of the legs sheet and
        // taken away from what was just drawn.
        copyFrame(legsSheet, size, flash, 65, 0);
    };

    // Copy blending is set again before each frame, because the subtracting overlay may have left
    // the blender changed.
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    al_set_target_bitmap(legsBitmap);
    al_clear_to_color(clear);
    copyFrame(legsSheet, size, walk, size * row, flags);
    subtractHurtOverlay();

    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    al_set_target_bitmap(bodyBitmap);
    al_clear_to_color(clear);
    const InventoryItem& item = inventory.items[inventory.current];
    ALLEGRO_BITMAP* sheet = weaponSheet(item);
    bool gun = item.name == "Handgun" || item.name == "Uzi";
    bool heldFire = mouseDown && (gun || item.name == "Flamethrower");
    if (reloading && gun)
        copyFrame(sheet, size, static_cast<int>(reloadFrame), reloadRowY + size * row, flags);
    else if (attacking || reloading || heldFire)
        copyFrame(sheet, size, static_cast<int>(attackFrame), attackRowY + size * row, flags);
    else
        copyFrame(sheet, size, walk, size * row, flags);
    subtractHurtOverlay();
}
