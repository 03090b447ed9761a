// The companion: following the player by path search, attacking its target zombie (a chainsaw
// blow or a beam shot with its tile-hit budget), line of sight and the composed frame image.
#include "actors/NPC.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "actors/CastGeometry.h"
#include "core/Globals.h"
#include "core/Random.h"

// clang-format off
const NpcKindInfo NPC_KINDS[NPC_KIND_COUNT] = {
    // cooldown range damage hit  attack: to, ms, loops  sound               splatter
    {500,  25,  90, 1, 2.9f, 100, true,  SND_CHAINSAW_START, nullptr},   // groundskeeper, chainsaw
    {900,  48, 170, 1, 7.9f, 900, false, SND_SHOTGUN,        "shotgun"}, // security guard, shotgun
    {100,  12,  40, 0, 1.0f, 100, false, SND_UZI,            "handgun"}, // SWAT officer, uzi
};
// clang-format on

namespace {
// Bounds test on the slot index only; callers still check the slot's active flag.
bool validZombie(int slot) {
    return slot >= 0 && slot < ZOMBIE_POOL_SIZE;
}
// Clamps one index into 0..GRID_SIZE-1 so fireShot can index worldGrid even for a target cell off
// the grid.
int clampCell(int v) {
    return v < 0 ? 0 : (v > GRID_SIZE - 1 ? GRID_SIZE - 1 : v);
}
} // namespace

void NPC::setCell(int col, int row) {
    placeOnCell("companion", col, row, cellX, cellY, x, y);
}

void NPC::setup(ALLEGRO_BITMAP* npcSheet) {
    // An out-of-range kind leaves the companion absent, so update returns at once and NPC_KINDS is
    // never indexed with it here.
    if (kind < 0 || kind >= NPC_KIND_COUNT) {
        std::cout << "unknown companion kind " << kind << "; the level has no companion\n";
        present = false;
        return;
    }
    const NpcKindInfo& k = NPC_KINDS[kind];
    attacking = hitDone = false;
    present = true;
    nextAttackMs = 0;
    takeFrameSheet(npcSheet, size, sheet, frameBitmap);
    aimX = aimY = -1;
    walkFrame = 0;
    // The walk cycle runs frames 0 to 8.9 over 500 ms and loops; composeFrame truncates the frame,
    // giving nine columns.
    walkTween.start(0.0f, 8.9f, 500, &walkFrame, true);
    speed = 70.0f + randFraction() / 10.0f;
    attackCooldownMs = k.attackCooldownMs;
    attackRange = k.attackRange;
    damage = k.damage;
    hitFrame = k.hitFrame;
    health = 100;
    nextTargetMs = 0;
    targetZombie = -1;
    path.clear();
    // Resetting the drawn-frame cache to -1 forces composeFrame to draw on the first update.
    drawnWalkFrame = drawnAttackFrame = drawnFacing = -1;
    // A zero move sets z to 0 and recomputes the cell from the current position before the first
    // update composes a frame.
    move(0, 0);
    update();
}

void NPC::cleanup() {
    releaseFrameSheet(sheet, frameBitmap);
    present = false;
    path.clear();
}

// ---------------------------------------------------------------- thinking and following

void NPC::walkTo(int col, int row) {
    // The search replaces any path in progress; aimAtPathFront then sets the waypoint from the new
    // path's front.
    path = camera.findPath(cellX, cellY, col, row);
    aimAtPathFront(path, targetX, targetY);
}

void NPC::think() {
    int32_t now = readGameClock();
    if (clockSub(now, nextThinkMs) < 0) return;
    // Manhattan distance in whole pixels, each axis truncated toward zero: offsets of 30.7 and
    // 25.2 give 30 + 25 = 55, under the default 60 px follow distance.
    int d = std::abs(static_cast<int>(x - dude.x)) + std::abs(static_cast<int>(y - dude.y));
    if (d < followDistance) {
        nearDude = true;
        farFromDude = false;
        // Close by, it walks the path it has on to its end; only a new search waits.
        if (kind == NPC_GROUNDSKEEPER && targetZombie >= 0) {
            // A target slot beyond the pool returns before nextThinkMs is moved, so the next tick
            // thinks again.
            if (targetZombie >= ZOMBIE_POOL_SIZE) return;
            const Zombie& zombie = zombiePool[targetZombie];
            float ex = zombie.x - dude.x, ey = zombie.y - dude.y;
            // The groundskeeper chases only zombies within 60 px of the player (straight-line
            // distance); a farther target is dropped.
            if (std::sqrt(ex * ex + ey * ey) < 60.0f) {
                if (path.empty() && insideGrid(zombie.cellX, zombie.cellY))
                    walkTo(zombie.cellX, zombie.cellY);
            } else {
                targetZombie = -1;
            }
        }
    } else {
        farFromDude = true;
        nearDude = false;
        if (path.empty()) {
            walkTo(dude.gridX, dude.gridY);
            // With no path found, the waypoint becomes the player's exact position, which
            // followPath then walks to in a straight line.
            if (path.empty()) {
                targetX = static_cast<int32_t>(dude.x);
                targetY = static_cast<int32_t>(dude.y);
            }
        }
    }
    nextThinkMs = clockAdd(now, thinkPeriodMs);
}

void NPC::followPath() {
    if (path.empty()) {
        // Without a path (none found, or the last cell reached) it still walks to its waypoint
        // while the player is far: straight on, through walls if need be.
        if (!farFromDude || (targetX == 0 && targetY == 0)) return;
        // Within 5 px of the waypoint on both axes it counts as arrived and does not step.
        if (std::abs(static_cast<int>(x) - targetX) <= 5 && std::abs(static_cast<int>(y) - targetY) <= 5)
            return;
    } else {
        bool removed = false;
        int c = static_cast<int>(path.front().x), r = static_cast<int>(path.front().y);
        // The front cell is dropped when it lies off the grid or the companion stands within 5 px
        // of that cell's screen point on both axes.
        if (!insideGrid(c, r) ||
            (std::abs(static_cast<int>(x - static_cast<float>(worldGrid[c][r].screenX))) <= 5 &&
             std::abs(static_cast<int>(y - static_cast<float>(worldGrid[c][r].screenY))) <= 5)) {
            path.pop_front();
            removed = true;
        }
        // The waypoint is also refreshed while it is still (0, 0), as it is before any path has
        // been aimed at.
        if (removed || (targetX == 0 && targetY == 0)) aimAtPathFront(path, targetX, targetY);
    }
    float dx = static_cast<float>(targetX) - x, dy = static_cast<float>(targetY) - y;
    normalise(dx, dy);
    float step = speed * frameTime;
    move(dx * step, dy * step);
}

void NPC::move(float dx, float dy) {
    float nx = x + dx, ny = y + dy;
    // z is set to 0 on every move, so the companion never rises with cell height.
    StepCell c = nearestStepCell(nx, ny);
    z = 0;
    clampToGrid(c, nx, ny);
    x = nx;
    y = ny;
    cellX = c.col;
    cellY = c.row;
}

bool NPC::lineOfSight(int col, int row) const {
    // An off-grid end counts as no sight, and keeps cellLineBlocked from indexing worldGrid with
    // it.
    if (!insideGrid(col, row) || !insideGrid(cellX, cellY)) return false;
    return !cellLineBlocked(col, row, cellX, cellY, 10, 5);
}

// ---------------------------------------------------------------- attacking

void NPC::attack() {
    if (targetZombie < 0 || attacking) return;
    int32_t now = readGameClock();
    // clockSub must be strictly positive, so an attack exactly at nextAttackMs waits for a later
    // tick; a running attack is refused above.
    if (clockSub(now, nextAttackMs) <= 0) return;
    attackFrame = 0;
    // A dead or invalid target is dropped before any aim, animation or sound.
    if (!validZombie(targetZombie) || !zombiePool[targetZombie].active) {
        targetZombie = -1;
        return;
    }
    const Zombie& zombie = zombiePool[targetZombie];
    aimX = static_cast<int32_t>(zombie.x);
    aimY = static_cast<int32_t>(zombie.y);
    if (kind == NPC_GROUNDSKEEPER) {
        // Each squared difference is truncated, not the difference itself: 25.5 px is out of reach.
        float ex = zombie.x - x, ey = zombie.y - y;
        int squared = static_cast<int>(ex * ex) + static_cast<int>(ey * ey);
        if (std::sqrt(static_cast<float>(squared)) > static_cast<float>(attackRange)) return;
    }
    // Index 0 is the fallback so NPC_KINDS is never read out of range even if kind changed after
    // setup.
    const NpcKindInfo& k = NPC_KINDS[kind >= 0 && kind < NPC_KIND_COUNT ? kind : 0];
    attackTween.start(0.0f, k.attackTo, k.attackMs, &attackFrame, k.attackLoops);
    attacking = true;
    hitDone = false;
    // The cooldown counts from the attack's start, not its end; e.g. the guard's 900 ms equals its
    // attack animation.
    nextAttackMs = clockAdd(now, attackCooldownMs);
    soundManager.play(k.sound, 0);
    // Only kinds with a splatter name (the two gunmen) mark their own cell.
    if (k.splatter) splatterManager.addSplatter(cellX, cellY, k.splatter);
}

void NPC::fireShot(int shotDamage, int fromCol, int fromRow, int toCol, int toRow, int halfWidth) {
    fromCol = clampCell(fromCol);
    fromRow = clampCell(fromRow);
    toCol = clampCell(toCol);
    toRow = clampCell(toRow);
    const GridCell& from = worldGrid[fromCol][fromRow];
    const GridCell& to = worldGrid[toCol][toRow];
    Beam beam = Beam::between(static_cast<float>(from.screenX), static_cast<float>(from.screenY),
                              static_cast<float>(to.screenX), static_cast<float>(to.screenY),
                              static_cast<float>(halfWidth));
    // hitCells is shared: the shot appends its cells after hitCellCount and truncates back to
    // cellBase at the end, so entries listed earlier are kept.
    int cellBase = hitCellCount;
    listBeamCells(fromCol, fromRow, toCol, toRow);
    int32_t now = readGameClock();
    // One tile may break per 5 damage: the guard's 170 gives 34 tiles, the SWAT officer's 40 gives
    // 8.
    int tileBudget = shotDamage / 5;
    for (int i = cellBase; i < hitCellCount; ++i) {
        int c = hitCells[i].col, r = hitCells[i].row;
        if (c < 1 || r < 1 || c > GRID_SIZE - 1 || r > GRID_SIZE - 1) continue;
        GridCell& cell = worldGrid[c][r];
        // A cell hit within the last 100 ms is skipped; any other cell reached gets its stamp
        // refreshed whether or not a tile broke, so overlapping shots cannot break the same cell's
        // tile twice in 100 ms.
        if (clockSub(now, clockAdd(cell.lastHitMs, 100)) <= 0) continue;
        if (tileBudget > 0 && (cell.hasTiles || cell.coverTileX != 0 || cell.coverTileY != 0) &&
            beam.contains(static_cast<float>(cell.screenX), static_cast<float>(cell.screenY))) {
            splatterManager.hitTile(c, r, false, true);
            --tileBudget;
        }
        cell.lastHitMs = now;
    }
    // Blood goes on the target cell on every shot, whether or not the beam meets a zombie.
    splatterManager.addSplatter(toCol, toRow, "blood");
    for (int i = 0; i < drawnZombieCount; ++i) {
        int slot = drawnZombieIds[i];
        if (!validZombie(slot) || !zombiePool[slot].active) continue;
        Zombie& zombie = zombiePool[slot];
        // Only zombies in drawnZombieIds are candidates; their positions are truncated to whole
        // pixels before the point-in-beam test.
        if (beam.contains(std::trunc(zombie.x), std::trunc(zombie.y)))
            zombie.hit(static_cast<int>(x), static_cast<int>(y), shotDamage);
    }
    hitCellCount = cellBase;
}

// ---------------------------------------------------------------- the tick

void NPC::update() {
    if (!present) return;
    int32_t now = readGameClock();
    walkTween.update();
    if (attacking) {
        attackTween.update();
        // When the attack animation ends the aim is released, so facing follows movement again.
        if (attackTween.finished) {
            attacking = hitDone = false;
            attackFrame = 0;
            aimX = aimY = -1;
        }
    }

    bool moved = x != prevX || y != prevY;
    // A walk that starts from standing restarts the cycle at frame 0.
    if (moved && moving == 0) {
        walkFrame = 0;
        walkTween.start(0.0f, 8.9f, 500, &walkFrame, true);
    }
    moving = moved ? 1 : 0;
    if (moved) {
        bool right = x > prevX, down = y > prevY;
        // Facing 0 is right, 1 right and down, 2 left, 3 left and down; right and down are strict
        // tests, so no change in x counts as left.
        facing = right ? (down ? 1 : 0) : (down ? 3 : 2);
    }
    // An aim overrides the walking direction, so the companion faces its target while it walks.
    if (aimX != -1) {
        bool right = static_cast<float>(aimX) > x, down = static_cast<float>(aimY) > y;
        facing = right ? (down ? 1 : 0) : (down ? 3 : 2);
    }
    if (!moving) {
        walkTween.active = 0;
        walkFrame = 0;
    }

    composeFrame();

    // The hit lands once per attack, on the tick whose truncated attack frame equals hitFrame;
    // hitDone keeps later ticks on that frame from repeating it.
    if (attacking && !hitDone && static_cast<int>(attackFrame) == hitFrame) {
        if (kind == NPC_GROUNDSKEEPER) {
            // The groundskeeper's blow is an area hit around its own position with radius
            // attackRange (25).
            dude.hitArea(damage, x, y, attackRange, false);
        } else if (validZombie(targetZombie)) {
            const Zombie& zombie = zombiePool[targetZombie];
            // The gunmen use attackRange as the beam's half-width: 48 for the guard, 12 for the
            // SWAT officer.
            fireShot(damage, cellX, cellY, zombie.cellX, zombie.cellY, attackRange);
        }
        hitDone = true;
    }

    if (validZombie(targetZombie)) {
        const Zombie& zombie = zombiePool[targetZombie];
        if (!zombie.active) {
            targetZombie = -1;
            // After its target dies, a new one may not be picked for 1900 ms.
            nextTargetMs = clockAdd(now, 1900);
        } else {
            aimX = static_cast<int32_t>(zombie.x);
            aimY = static_cast<int32_t>(zombie.y);
        }
    }
    prevX = x;
    prevY = y;
}

void NPC::composeFrame() {
    int wf = static_cast<int>(walkFrame), af = static_cast<int>(attackFrame);
    // Redraws only when the truncated frames, facing or attacking changed since the last draw.
    if (wf == drawnWalkFrame && af == drawnAttackFrame && facing == drawnFacing &&
        attacking == drawnAttacking)
        return;
    drawnWalkFrame = wf;
    drawnAttackFrame = af;
    drawnFacing = facing;
    drawnAttacking = attacking;
    if (!frameBitmap) return;
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER);
    al_set_target_bitmap(frameBitmap);
    // Replace blending after a transparent clear makes the frame a plain copy of the sheet cell,
    // alpha included.
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    if (sheet) {
        float s = static_cast<float>(size);
        float sx = s * static_cast<float>(attacking ? af : wf);
        // Column is the frame and row is facing times size, with attack rows starting
        // attackRowBase pixels down; facing 2, attack frame 3 and size 32 give source (96, 192).
        float sy = s * static_cast<float>(facing) + (attacking ? static_cast<float>(attackRowBase) : 0.0f);
        al_draw_bitmap_region(sheet, sx, sy, s, s, 0, 0, 0);
    }
    // Restores the caller's target bitmap and blender.
    al_restore_state(&state);
}
