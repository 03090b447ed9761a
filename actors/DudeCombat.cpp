// The player's fighting: starting an attack, reloading, and what lands at the weapon's hit frame:
// the area hit of blows and blasts, the beam hit of bullets, thrown and sprayed projectiles.
//
// Every weapon rule compares the name of the weapon in hand at the moment it runs, so an area hit
// from a projectile or a blast also sounds, burns and pushes by the weapon the player holds then.
#include <algorithm>
#include <cmath>

#include "actors/Dude.h"
#include "actors/CastGeometry.h"
#include "actors/GridLine.h"
#include "core/Globals.h"

namespace {
int clampGrid(int v) {
    return std::min(std::max(v, 0), GRID_SIZE - 1);
}

// A cell may be hit again only 50 ms after its last hit, by anyone.
bool cellReady(const GridCell& cell, int32_t now) {
    return clockAdd(cell.lastHitMs, 50) < now;
}

} // namespace

int Dude::damageMultiplier() const {
    switch (powerup) {
    case PWR_DAMAGE_X2:
        return 2;
    case PWR_DAMAGE_X3:
        return 3;
    case PWR_DAMAGE_X4:
        return 4;
    case PWR_DAMAGE_X10:
        return 10;
    case PWR_SUPER:
        return 5;
    default:
        return 1;
    }
}

// ---------------------------------------------------------------- attack and reload

void Dude::attack(int targetCol, int targetRow) {
    (void)targetCol, (void)targetRow; // the hit aims at the mouse as it is at the hit frame
    InventoryItem& item = inventory.items[inventory.current];
    int32_t now = readGameClock();
    if (item.ammo < 1 && item.usesAmmo) {
        attackFrame = 0;
        soundManager.play(SND_EMPTY, 0);
        return;
    }
    if (attacking || reloading) return;
    if (item.clipSize > 0) {
        // The count belongs to the player, not to the weapon; a clip allows clipSize + 1 attacks.
        if (shotsSinceReload > item.clipSize) {
            if (userState.autoReloadEnabled)
                reload(); // the weapon now waits for the reload
            else
                soundManager.play(SND_EMPTY, 0);
            return;
        }
        ++shotsSinceReload;
    }
    if (!(item.nextReadyMs < now && (item.ammo > 0 || item.ammo == -1))) return;

    attackFrame = 0;
    attackTween.start(0.0f, item.attackEndFrame, item.periodMs, &attackFrame);
    attacking = true;
    hitDone = false;
    item.nextReadyMs = clockAdd(now, item.periodMs);

    const std::string& name = item.name;
    if (name == "Fist")
        soundManager.play(drunk ? SND_DUDE_PUKE : SND_DUDE_SWING, 0);
    else if (name == "Baseball Bat" || name == "Molitov")
        soundManager.play(SND_DUDE_SWING, 0);
    else if (name == "Katana")
        soundManager.play(SND_BLADE, 0);
    else if (name == "Handgun" || name == "Uzi") {
        soundManager.play(name == "Uzi" ? SND_UZI : SND_HANDGUN, 0);
        splatterManager.addSplatter(gridX, gridY, "handgun");
    } else if (name == "Shotgun") {
        soundManager.play(SND_SHOTGUN, 0);
        splatterManager.addSplatter(gridX, gridY, "shotgun");
    }
    // The chainsaw and the flamethrower sound through their loops, run by the level tick.
}

void Dude::stopAttack() {
    hitDone = false;
    lastAttackFrame = -1;
    attacking = false;
}

void Dude::reload() {
    if (shotsSinceReload < 1) return;
    shotsSinceReload = 0;
    reloading = true;
    attacking = false;
    InventoryItem& item = inventory.items[inventory.current];
    reloadFrame = 0;
    reloadTween.start(0.0f, item.name == "Handgun" ? 7.9f : 6.9f, 800, &reloadFrame);
    hitDone = false;
    item.nextReadyMs = clockAdd(readGameClock(), 800);
    soundManager.play(SND_RELOAD, 0);
}

void Dude::reachPoint(float& outX, float& outY) {
    float ux = static_cast<float>(mouseWorldX) - x, uy = static_cast<float>(mouseWorldY) - y;
    normalise(ux, uy);
    float reach = static_cast<float>(inventory.items[inventory.current].reach);
    outX = x + ux * reach;
    outY = y + uy * reach * 0.5f;
}

// ---------------------------------------------------------------- the hit frame

void Dude::landHit() {
    InventoryItem& item = inventory.items[inventory.current];
    const std::string& name = item.name;
    // The mouse cell as the frame last set it, kept inside the grid.
    int mouseCol = clampGrid(mouseCellX), mouseRow = clampGrid(mouseCellY);
    const GridCell& mouseCell = worldGrid[mouseCol][mouseRow];
    float mouseX = static_cast<float>(mouseCell.screenX), mouseY = static_cast<float>(mouseCell.screenY);
    float dirX = mouseX - x, dirY = mouseY - y;
    normalise(dirX, dirY);

    if (powerup == PWR_BONUS_SHOT || powerup == PWR_SUPER)
        projectileManager.addProjectile(PROJ_BONUS_SHOT, x, y, 12.0f, dirX, dirY, 0.0f, false);
    if (powerup == PWR_BONUS_FLAME || powerup == PWR_SUPER)
        projectileManager.addProjectile(PROJ_FLAME, x, y, 12.0f, 3.0f * dirX, 3.0f * dirY, 0.0f, false);
    if (drunk) {
        projectileManager.addProjectile(PROJ_DUDE_PUKE_1, x - 1.0f, y + 1.0f, 17.0f, 3.0f * dirX, 3.0f * dirY,
                                        0.0f, false);
        projectileManager.addProjectile(PROJ_DUDE_PUKE_2, x, y, 18.0f, 3.0f * dirX, 3.0f * dirY, 0.0f, false);
        projectileManager.addProjectile(PROJ_DUDE_PUKE_3, x + 1.0f, y - 1.0f, 19.0f, 3.0f * dirX, 3.0f * dirY,
                                        0.0f, false);
    }
    if (item.usesAmmo) {
        item.ammo -= 1;
        ui.update();
    }

    float reachX = x, reachY = y;
    reachPoint(reachX, reachY);
    if (name == "Fist") {
        hitArea(item.damage, reachX, reachY, item.hitRadius, false);
        // On the office tile set a punch knocks one loose tile off a neighbouring cell.
        if (worldManager.tileset == "tiles.png") {
            CellRef cells[9];
            int count = neighbours(gridX, gridY, cells);
            for (int i = 0; i < count; ++i) {
                GridCell& cell = worldGrid[cells[i].col][cells[i].row];
                if (!cell.hasTiles) continue;
                int tile = cell.popDestructibleTile();
                if (tile < 0) continue;
                projectileManager.addProjectile(PROJ_KNOCKED_TILE, reachX, reachY, 16.0f, dirX, dirY, 10.0f,
                                                false, nullptr, tile);
                break;
            }
        }
    } else if (name == "Baseball Bat" || name == "Chainsaw" || name == "Katana") {
        hitArea(item.damage, reachX, reachY, item.hitRadius, false);
    } else if (name == "Handgun" || name == "Uzi" || name == "Shotgun") {
        int endCol = mouseCol, endRow = mouseRow;
        bool inPlay = playMinX <= mouseWorldX && mouseWorldX <= playMaxX && playMinY <= mouseWorldY &&
                      mouseWorldY <= playMaxY;
        if (inPlay) {
            // The shot carries 15 cells beyond the mouse cell.
            float ex = static_cast<float>(gridX - mouseCol), ey = static_cast<float>(gridY - mouseRow);
            normalise(ex, ey);
            endCol = static_cast<int>(static_cast<float>(mouseCol) - 15.0f * ex);
            endRow = static_cast<int>(static_cast<float>(mouseRow) - 15.0f * ey);
        }
        rangedHit(item.damage, gridX, gridY, endCol, endRow, item.beamHalfWidth);
        if (flashlight) {
            float from = name == "Handgun" ? 0.1f : (name == "Uzi" ? 0.2f : 0.0f);
            darknessTween.start(from, 1.0f, name == "Shotgun" ? 150 : 100, &darknessAlpha);
        }
        if (name == "Shotgun") hitArea(item.damage, reachX, reachY, item.hitRadius, false);
    } else if (name == "Molitov") {
        projectileManager.addProjectile(PROJ_MOLITOV, x, y, 22.0f, mouseX - x, mouseY - y, 30.0f, true);
    } else if (name == "Flamethrower") {
        projectileManager.addProjectile(PROJ_FLAME, reachX, reachY, 16.0f, dirX, dirY, 0.0f, false);
        if (flashlight) darknessTween.start(0.3f, 1.0f, 200, &darknessAlpha);
    }
    hitDone = true;
}

// ---------------------------------------------------------------- the area hit

void Dude::hitArea(int damage, float px, float py, int radius, bool ignite, bool skipCoverCheck) {
    const std::string& weapon = inventory.items[inventory.current].name;
    damage *= damageMultiplier();
    if (powerup == PWR_BERSERK) {
        damage *= 3;
        radius *= 3;
        ignite = true;
    }
    bool molotov = weapon == "Molitov";
    bool melee = weapon == "Fist" || weapon == "Baseball Bat" || weapon == "Chainsaw" || weapon == "Katana";
    bool burns = ignite && (molotov || weapon == "Flamethrower");
    float fr = static_cast<float>(radius);
    int fromX = molotov ? static_cast<int>(px) : static_cast<int>(x);
    int fromY = molotov ? static_cast<int>(py) : static_cast<int>(y);

    // The box of cells around the centre, walked directly: it is not bounded by the shared list,
    // so even a tripled blast reaches all its cells. A blast set off inside this hit (a car) runs
    // its own walk and keeps its zombies above this hit's in the shared zombie list.
    int cx = static_cast<int>(px) / tileWidth(), cy = 2 * (static_cast<int>(py) / tileHeight());
    int k = (radius + 16) / tileWidth();
    int c0 = clampGrid(cx - k - 1), c1 = clampGrid(cx + k + 1);
    int r0 = clampGrid(cy - 2 * k - 1), r1 = clampGrid(cy + 2 * k + 1);
    int zombieBase = hitZombieCount;
    int32_t now = readGameClock();
    bool playerOnMap = gridX >= 0 && gridY >= 0 && gridX < worldx && gridY < worldy && gridX < GRID_SIZE &&
                       gridY < GRID_SIZE;

    for (int c = std::max(c0, 1); c <= c1; ++c) {
        for (int r = std::max(r0, 1); r <= r1; ++r) {
            GridCell& cell = worldGrid[c][r];
            if (!cellReady(cell, now)) continue;
            float sx = static_cast<float>(cell.screenX), sy = static_cast<float>(cell.screenY);
            if (truncatedDistance(sx - px, sy - py) <= fr) splatterManager.hitTile(c, r, ignite, true);
            cell.lastHitMs = now;

            // Blows do not pass walls: a high cell close to the line to the player shields.
            if (melee && !skipCoverCheck) {
                if (c >= worldx || r >= worldy || !playerOnMap) continue;
                if (wallNearLine(c, r, gridX, gridY, 12, 6)) continue;
            }

            if (cell.hasZombie) {
                for (int slot : cell.zombieSlots) {
                    if (slot < 0 || slot >= ZOMBIE_POOL_SIZE) continue;
                    const Zombie& zombie = zombiePool[slot];
                    if (!zombie.active || zombie.dying) continue;
                    if (truncatedDistance(zombie.x - px, zombie.y - py) > fr) continue;
                    if (hitZombieCount < HIT_ZOMBIES_MAX) hitZombies[hitZombieCount++] = slot;
                    if (weapon == "Chainsaw") splatterManager.addSplatter(c, r, "blood");
                }
            }
            if (cell.entityIndex >= 0 && cell.entityIndex < ENTITY_POOL_SIZE) {
                Entity& fixture = entityPool[cell.entityIndex];
                float d = truncatedDistance(fixture.x - px, fixture.y - py);
                if (d - static_cast<float>(fixture.trapRange) < fr) fixture.hurt(damage);
            }
            if (boss.active && boss.cellX == c && boss.cellY == r &&
                truncatedDistance(boss.x - px, boss.y - py) <= fr) {
                if (weapon == "Fist") {
                    if (drunk) soundManager.play(SND_HIT_SQUISH, 0);
                    soundManager.play(SND_HIT_PUNCH, 0);
                } else if (weapon == "Baseball Bat") {
                    soundManager.play(SND_HIT_BBALL, 0);
                } else if (weapon == "Chainsaw" || weapon == "Katana") {
                    soundManager.play(SND_HIT_SQUISH, 0);
                }
                boss.hurt(fromX, fromY, damage);
                if (burns) boss.onFire = true;
            }
        }
    }

    // Each zombie still standing after the blow takes some force out of it for the next one.
    for (int i = zombieBase; i < hitZombieCount; ++i) {
        Zombie& zombie = zombiePool[hitZombies[i]];
        zombie.hit(fromX, fromY, damage);
        if (burns) zombie.onFire = true;
        if (weapon == "Fist")
            soundManager.play(SND_HIT_PUNCH, 0);
        else if (weapon == "Baseball Bat")
            soundManager.play(SND_HIT_BBALL, 0);
        else if (weapon == "Chainsaw" || weapon == "Katana")
            soundManager.play(SND_HIT_SQUISH, 0);
        if (!molotov && zombie.active) {
            damage -= 4;
            if (damage <= 4) damage = 5;
        }
    }
    hitZombieCount = zombieBase;
}

// ---------------------------------------------------------------- the beam hit

void Dude::rangedHit(int damage, int fromCol, int fromRow, int toCol, int toRow, int halfWidth) {
    fromCol = clampGrid(fromCol);
    fromRow = clampGrid(fromRow);
    toCol = clampGrid(toCol);
    toRow = clampGrid(toRow);
    damage *= damageMultiplier();
    if (powerup == PWR_BERSERK) {
        damage *= 5;
        hitArea(damage, x, y, 20, true); // before the beam fills the shared cell list
    }

    const GridCell& start = worldGrid[fromCol][fromRow];
    const GridCell& end = worldGrid[toCol][toRow];
    float ax = static_cast<float>(start.screenX), ay = static_cast<float>(start.screenY);
    float bx = static_cast<float>(end.screenX), by = static_cast<float>(end.screenY);
    float w = static_cast<float>(halfWidth);
    Beam beam = Beam::between(ax, ay, bx, by, w);

    // The cells along the line and two around each, while the shared list has room for them all.
    int cellBase = hitCellCount;
    listBeamCells(fromCol, fromRow, toCol, toRow);

    int zombieBase = hitZombieCount;
    int32_t now = readGameClock();
    int tileBudget = damage / 5;
    int cellEnd = hitCellCount;
    for (int i = cellBase; i < cellEnd; ++i) {
        int c = hitCells[i].col, r = hitCells[i].row;
        if (c < 1 || r < 1 || c > GRID_SIZE - 1 || r > GRID_SIZE - 1) continue;
        GridCell& cell = worldGrid[c][r];
        if (!cellReady(cell, now)) continue;
        float sx = static_cast<float>(cell.screenX), sy = static_cast<float>(cell.screenY);
        if (tileBudget > 0 && (cell.hasTiles || cell.coverTileX != 0 || cell.coverTileY != 0) &&
            beam.contains(sx, sy)) {
            splatterManager.hitTile(c, r, false, true);
            --tileBudget;
        }
        cell.lastHitMs = now;
        if (cell.entityIndex >= 0 && cell.entityIndex < ENTITY_POOL_SIZE) {
            Entity& fixture = entityPool[cell.entityIndex];
            float d = pointSegmentDistance(sx, sy, ax, ay, bx, by);
            if (d - static_cast<float>(fixture.trapRange) < w) fixture.hurt(damage);
        }
        if (cell.hasZombie) {
            for (int slot : cell.zombieSlots) {
                if (slot < 0 || slot >= ZOMBIE_POOL_SIZE) continue;
                const Zombie& zombie = zombiePool[slot];
                if (!zombie.active || zombie.dying) continue;
                if (!beam.contains(std::trunc(zombie.x), std::trunc(zombie.y))) continue;
                if (hitZombieCount < HIT_ZOMBIES_MAX) hitZombies[hitZombieCount++] = slot;
            }
        }
        if (boss.active && boss.cellX == c && boss.cellY == r &&
            beam.contains(std::trunc(boss.x), std::trunc(boss.y)))
            boss.hurt(static_cast<int>(x), static_cast<int>(y), damage);
    }

    splatterManager.addSplatter(toCol, toRow, "blood");
    // Every zombie the bullet passes through takes force out of it.
    for (int i = zombieBase; i < hitZombieCount; ++i) {
        zombiePool[hitZombies[i]].hit(static_cast<int>(x), static_cast<int>(y), damage);
        damage -= 10;
        if (damage < 5) damage = 5;
    }
    hitCellCount = cellBase;
    hitZombieCount = zombieBase;
}
