// Civilians: placement on free cells, following the player and the trail, knock-back, death and
// the corpse baked into the floor.
#include "actors/CivilianManager.h"

#include <cmath>
#include <iostream>

#include "actors/CastGeometry.h"
#include "core/Globals.h"

// ---------------------------------------------------------------- the manager

void CivilianManager::setup(ALLEGRO_BITMAP* floor, ALLEGRO_BITMAP* civilianSheet) {
    // Corpses are baked into the floor bitmap kept here. The slot search restarts from slot 0.
    floorCanvas = floor;
    sheet = civilianSheet;
    curCivilian = 0;
}

void CivilianManager::startCivilian(int x, int y, int look, bool fromMap) {
    (void)fromMap;
    // A position off the grid is dropped without a log line.
    if (x < 0 || y < 0 || x >= GRID_SIZE || y >= GRID_SIZE) return;
    if (look < 0 || look >= CIVILIAN_LOOKS) {
        std::cout << "CivilianManager::startCivilian unknown look " << look << "; skipped.\n";
        return;
    }
    const GridCell& cell = worldGrid[x][y];
    // A civilian is refused on a cell with zombies, tiles or a cover height above 2. bakeCorpse
    // raises the cover height of a corpse's cell.
    if (cell.hasZombie) {
        std::cout << "CivilianManager::startCivilian already zombies here.\n";
        return;
    }
    if (cell.hasTiles) {
        std::cout << "CivilianManager::startCivilian already a TILE here.\n";
        return;
    }
    if (cell.coverHeight > 2) {
        std::cout << "CivilianManager::startCivilian already Z here.\n";
        return;
    }
    int slot = -1;
    // The search begins just after curCivilian, wraps past the end to 0 and ends at curCivilian
    // itself, so each slot is checked once.
    for (int i = 1; i <= CIVILIAN_POOL_SIZE; ++i) {
        int s = (curCivilian + i) % CIVILIAN_POOL_SIZE;
        if (!civilianPool[s].active) {
            slot = s;
            break;
        }
    }
    if (slot < 0) {
        std::cout << "CivilianManager::startCivilian()  COULDNT START CIVILIAN?  (no empty slots?)\n";
        return;
    }
    // The next search begins after this slot.
    curCivilian = slot;
    std::cout << "create civilian:    curCivilian: " << slot << " at " << x << "," << y << "\n";
    civilianPool[slot].setup(x, y, look, slot, sheet, floorCanvas);
    civiliansAlive += 1;
    personsTotal += 1;
}

// This frees every slot but leaves civiliansAlive and personsTotal as they are.
void CivilianManager::cleanup() {
    std::cout << "CivilianManager::cleanup();\n";
    for (Civilian& c : civilianPool)
        c.deactivate();
    curCivilian = 0;
}

void CivilianManager::removeCivilian(int slot) {
    // A slot out of range is ignored.
    if (slot >= 0 && slot < CIVILIAN_POOL_SIZE) civilianPool[slot].deactivate();
}

// ---------------------------------------------------------------- one civilian

void Civilian::setup(int col, int row, int look_, int slot_, ALLEGRO_BITMAP* sheet_, ALLEGRO_BITMAP* floor) {
    trailing = following = dying = false;
    look = look_;
    slot = slot_;
    sheet = sheet_;
    floorCanvas = floor;
    active = true;
    const GridCell& cell = worldGrid[col][row];
    x = static_cast<float>(cell.screenX);
    y = static_cast<float>(cell.screenY);
    // The cell records the slot. move keeps that record in step as the civilian crosses cells.
    worldGrid[col][row].addCivilian(slot);
    cellX = col;
    cellY = row;
    targetX = static_cast<int32_t>(x - 1);
    targetY = static_cast<int32_t>(y - 1);
    walkFrame = 0;
    // The walk loop runs from 0 to 9.9 over 500 ms, showing columns 0 to 9.
    walkTween.start(0.0f, 9.9f, 500, &walkFrame, true);
    walkSpeed = 80.0f;
    health = 100;
    update();
}

// The test fails off the map, on cells taller than 7, or when a cell taller than 7 lies within 6
// of the line to the civilian's own cell.
bool Civilian::lineClear(int col, int row) const {
    if (col < 0 || row < 0 || col >= worldx || row >= worldy || col >= GRID_SIZE || row >= GRID_SIZE)
        return false;
    if (worldGrid[col][row].height > 7) return false;
    return !cellLineBlocked(col, row, cellX, cellY, 7, 6);
}

void Civilian::update() {
    if (!active) return;
    int32_t now = readGameClock();
    // Until the window ends, hurt ignores further hits.
    if (isHurt && clockSub(hurtUntilMs, now) < 0) isHurt = false;
    if (dying) {
        deathTween.update();
        // When the death animation ends, the civilian turns into floor art and goes inactive.
        if (deathTween.finished) bakeCorpse();
    }
    if (walkTween.active) walkTween.update();
    speed = walkSpeed * frameTime;
    // The knock-back move below comes after this check, and prevX is stored after it, so only
    // moves made between updates count as walking.
    noteWalk(x, y, prevX, prevY, dying, moving, facing, walkFrame, walkTween);
    if (knockVX != 0.0f || knockVY != 0.0f) {
        move(knockVX * frameTime, knockVY * frameTime);
        decayKnockback(knockVX, knockVY, 250.0f * frameTime);
    }
    if (moving == 0) {
        walkTween.active = 0;
        walkFrame = 0;
    }
    prevX = x;
    prevY = y;
}

void Civilian::updateTarget() {
    if (dying) return;
    int32_t now = readGameClock();
    if (clockSub(now, nextRetargetMs) < 0) return;
    // A trailing civilian aims at its trail point and waits retargetPeriodMs before the next one.
    // Otherwise it aims at the player and may retarget on every call.
    if (trailing && trailIndex >= 0 && trailIndex < TRAIL_LENGTH) {
        targetX = static_cast<int32_t>(dude.trail[trailIndex].x);
        targetY = static_cast<int32_t>(dude.trail[trailIndex].y);
        nextRetargetMs = clockAdd(now, retargetPeriodMs);
    } else {
        targetX = static_cast<int32_t>(dude.x);
        targetY = static_cast<int32_t>(dude.y);
    }
}

void Civilian::followStep() {
    int ax = std::abs(static_cast<int>(x - static_cast<float>(targetX)));
    int ay = std::abs(static_cast<int>(y - static_cast<float>(targetY)));
    // On arrival, a follower starts trailing. It steps one trail point closer per arrival but
    // stops at slot + 3, so slot 2 stays at index 5, which spaces civilians by slot.
    if (ax + ay < 2) {
        if (following && !trailing) trailing = true;
        if (trailIndex <= slot + 3) return;
        trailIndex -= 1;
        nextRetargetMs = 0;
        updateTarget();
    }
    float dx = static_cast<float>(targetX) - x, dy = static_cast<float>(targetY) - y;
    normalise(dx, dy);
    move(dx * speed, dy * speed);
}

// No walk test applies here; the cell is the nearest cell point to the new position, clamped to
// the grid.
void Civilian::move(float dx, float dy) {
    if (!active) return;
    float nx = x + dx, ny = y + dy;
    StepCell c = nearestStepCell(nx, ny);
    z = 0;
    x = nx;
    y = ny;
    clampToGrid(c, x, y);
    // On a cell change, the slot moves from the old cell's record to the new one.
    if (c.col != cellX || c.row != cellY) {
        if (cellX >= 0 && cellY >= 0 && cellX < GRID_SIZE && cellY < GRID_SIZE)
            worldGrid[cellX][cellY].removeCivilian(slot);
        worldGrid[c.col][c.row].addCivilian(slot);
    }
    cellX = c.col;
    cellY = c.row;
}

void Civilian::hurt(int fromX, int fromY, int damage) {
    if (isHurt) return;
    isHurt = true;
    hurtUntilMs = clockAdd(readGameClock(), hurtWindowMs);
    soundManager.play(SND_CIVILIAN_HURT, 0);
    splatterManager.addSplatter(cellX, cellY, "blood");
    float nx = x - static_cast<float>(fromX), ny = y - static_cast<float>(fromY);
    normalise(nx, ny);
    // The push uses damage / 8 with integer division plus knockbackBase, capped at 40. Damage 100
    // adds 12, and damage 7 adds 0.
    float force = std::fmin(static_cast<float>(damage / 8) + knockbackBase, 40.0f);
    knockVX = force * nx;
    knockVY = force * ny;
    health -= damage;
    // The full velocity is applied once at once, and update then keeps moving and decaying it each
    // tick.
    move(knockVX, knockVY);
    // Health of exactly 0 survives.
    if (health < 0) die();
}

void Civilian::die() {
    if (dying) return;
    dying = true;
    // Frames 0 to 5.9 over 600 ms, and civiliansAlive drops only once because of the dying guard.
    deathTween.start(0.0f, 5.9f, 600, &deathFrame);
    civiliansAlive -= 1;
    ui.update();
}

void Civilian::frameSource(int& sx, int& sy, int& flags, bool lastDeathFrame) const {
    // Each look has two rows, the second for facings 1 and 3. Facings 2 and 3 are mirrored, so
    // look 2 with facing 3 and size 32 gives row 160, flipped.
    sy = 2 * size * look + ((facing == 1 || facing == 3) ? size : 0);
    flags = (facing == 2 || facing == 3) ? ALLEGRO_FLIP_HORIZONTAL : 0;
    // The corpse uses death column 5, the truncated end of the 5.9 death tween.
    if (lastDeathFrame)
        sx = 5 * size + deathStripX;
    else if (dying)
        sx = static_cast<int>(deathFrame) * size + deathStripX;
    else
        sx = static_cast<int>(walkFrame) * size;
}

void Civilian::bakeCorpse() {
    active = false;
    if (sheet && floorCanvas) {
        int sx, sy, flags;
        frameSource(sx, sy, flags, true);
        ALLEGRO_STATE state;
        // The target and blender are saved and restored, so the caller's drawing state survives
        // the bake.
        al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER);
        al_set_target_bitmap(floorCanvas);
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
        // The corpse is placed from the cell's point, not the civilian's exact position.
        const GridCell& cell = worldGrid[cellX][cellY];
        spriteTrim.drawRegion(sheet, static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(size),
                              static_cast<float>(size), static_cast<float>(cell.screenX + drawOffsetX + 32),
                              static_cast<float>(cell.screenY + drawOffsetY + 32), flags);
        al_restore_state(&state);
    }
    worldGrid[cellX][cellY].raiseCoverHeight(3);
}

void Civilian::draw() const {
    if (!sheet) return;
    int sx, sy, flags;
    frameSource(sx, sy, flags, false);
    // The civilian is drawn relative to the camera, lifted by z, without truncation.
    spriteTrim.drawRegion(sheet, static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(size),
                          static_cast<float>(size),
                          x - static_cast<float>(camera.x) + static_cast<float>(drawOffsetX),
                          y - static_cast<float>(camera.y) + static_cast<float>(drawOffsetY) - z, flags);
}
