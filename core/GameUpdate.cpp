// The level tick: emitters, triggers, the player's input, the camera, and the records the last
// frame drew. Everything off screen stays frozen.
#include <algorithm>
#include <cmath>
#include <iostream>

#include "core/Game.h"
#include "core/Globals.h"

namespace {

bool deadlinePassed(int32_t deadlineMs) {
    return clockSub(readGameClock(), deadlineMs) > 0;
}

int32_t cellDistance(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
    return std::abs(c1 - c2) + std::abs(r1 - r2);
}

bool inGrid(int32_t col, int32_t row) {
    return col >= 0 && row >= 0 && col < GRID_SIZE && row < GRID_SIZE;
}

// Player movement from the keys: left beats right, down beats up.
void movePlayer() {
    float s = dude.speed;
    float dx = 0, dy = 0;
    if (keyState[BIND_RIGHT]) dx = s;
    if (keyState[BIND_LEFT]) dx = -s;
    if (keyState[BIND_UP]) dy = -s;
    if (keyState[BIND_DOWN]) dy = s;
    if (dx != 0 || dy != 0) dude.move(dx, dy);
    if (keyState[BIND_JUMP]) dude.jump();
    dude.running = keyState[BIND_RUN];
}

// Weapon keys, only between attacks. A held key keeps refreshing the HUD and the clip count.
void weaponKeys() {
    if (dude.attacking) return;
    Inventory& inv = dude.inventory;
    for (int k = 0; k < WEAPON_COUNT; ++k) {
        if (!keyState[BIND_WEAPON_1 + k]) continue;
        if (k != inv.current && inv.items[k].owned) inv.selectWeaponUnchecked(k);
        ui.update();
        dude.lastWalkFrame = -1;
        dude.shotsSinceReload = 0;
    }
    if (keyState[BIND_WEAPON_10]) {
        ui.update();
        dude.lastWalkFrame = -1;
        dude.shotsSinceReload = 0;
    }
}

// The chainsaw, torch and uzi loops follow the button and the weapon in hand.
void weaponLoops() {
    const InventoryItem& item = dude.inventory.items[dude.inventory.current];
    if (mouseDown) {
        if (item.name == "Chainsaw") {
            if (item.ammo > 0) {
                soundManager.startChainsaw();
            } else {
                if (soundManager.chainsawRunning) soundManager.releaseChainsaw();
                if (soundManager.chainsawIdlePlaying) soundManager.stopChainsawIdle();
            }
        }
        if (item.name == "Flamethrower" && item.ammo > 0) soundManager.playTorch();
    } else {
        if (item.name == "Chainsaw" && soundManager.chainsawRunning) soundManager.releaseChainsaw();
        if (item.name == "Flamethrower" || item.name == "Uzi") {
            if (dude.hitDone) dude.stopAttack();
            soundManager.stopTorch();
        }
    }
    soundManager.updateChainsaw();
}

void placeCamera() {
    float cx = dude.x, cy = dude.y;
    if (boss.active) {
        cx = (dude.x + boss.x) / 2;
        cy = (dude.y + boss.y) / 2;
    }
    camera.x = static_cast<int32_t>(cx) - camera.halfViewW;
    camera.y = static_cast<int32_t>(cy) - camera.halfViewH;
    // The first update jitters a shaking view and derives the visible range; the second jitters
    // it once more while the shake runs and derives the range again from where it ended.
    camera.update();
    camera.update();
}

} // namespace

bool Game::clipToPlayRect(float fromX, float fromY, int32_t toX, int32_t toY, Point2& crossing) {
    crossing = Point2{0, 0};
    if (toX > playMinX && toX < playMaxX && toY > playMinY && toY < playMaxY) return false;
    float x0 = static_cast<float>(playMinX), x1 = static_cast<float>(playMaxX);
    float y0 = static_cast<float>(playMinY), y1 = static_cast<float>(playMaxY);
    Segment aim{fromX, fromY, static_cast<float>(toX), static_cast<float>(toY)};
    // Top, left, right, bottom: a later edge the aim crosses replaces an earlier one.
    const Segment edges[4] = {{x0, y0, x1, y0}, {x0, y0, x0, y1}, {x1, y0, x1, y1}, {x0, y1, x1, y1}};
    for (const Segment& edge : edges)
        if (util.segmentsCross(aim, edge)) crossing = util.segmentIntersection(aim, edge);
    return true;
}

// While a button is held the player faces the mouse's world point and attacks the cell under it,
// clipped to the play rectangle.
void Game::aimAndAttack() {
    if (!mouseDown) {
        dude.setMoveTarget(-1, -1);
        return;
    }
    Point2 clipped;
    if (clipToPlayRect(dude.x, dude.y, mouseWorldX, mouseWorldY, clipped)) {
        if (clipped.x != 0 || clipped.y != 0) {
            PathPoint cell =
                camera.nearestCell(static_cast<int32_t>(clipped.x), static_cast<int32_t>(clipped.y));
            mouseCellX = std::clamp(static_cast<int32_t>(cell.x), 0, GRID_SIZE - 1);
            mouseCellY = std::clamp(static_cast<int32_t>(cell.y), 0, GRID_SIZE - 1);
        } else {
            mouseCellX = mouseCellY = 0;
        }
    }
    if (mouseCellX != -1 && mouseCellY != -1) {
        dude.setAimPoint(mouseWorldX, mouseWorldY);
        dude.attack(mouseCellX, mouseCellY);
    } else {
        dude.setMoveTarget(-1, -1);
    }
}

void Game::update() {
    spawnManager.update();

    int hint = triggerManager.checkHints();
    if (hint >= 0 && hint < TRIGGER_POOL_SIZE) {
        hintWindow.setup(triggerPool[hint].text, smallFont);
        hintWindow.show();
        triggerPool[hint].reset();
    }
    state = triggerManager.check();
    if (state == DUDE_DIE) {
        std::cout << "triggerCheck= DUDE_DIE at :" << nowMs << "\n";
        deathReadyMs = clockAdd(readGameClock(), 2000);
    }

    movePlayer();
    weaponKeys();
    if (keyState[BIND_RELOAD]) dude.reload();
    aimAndAttack();
    weaponLoops();

    if (explosion.running) explosion.update();
    if (npc.present) {
        npc.think();
        npc.update();
        npc.followPath();
        npc.attack();
    }
    if (boss.active) boss.update();
    fire.update();
    placeCamera();

    updateDrawnRecords();

    if (nearPowerup) {
        for (Powerup& p : powerupPool) {
            if (!p.active || !inGrid(p.cellX, p.cellY)) continue;
            const GridCell& cell = worldGrid[p.cellX][p.cellY];
            if (std::fabs(dude.x - static_cast<float>(cell.screenX)) <= 15 &&
                std::fabs(dude.y - static_cast<float>(cell.screenY)) <= 15)
                p.collect();
        }
    }
    if (dude.powerup != -1) ui.update();

    if (pendingDamage) {
        dude.hurt(pendingDamageX, pendingDamageY, pendingDamageAmount);
        pendingDamage = false;
        pendingDamageX = pendingDamageY = pendingDamageAmount = 0;
    }
    projectileManager.update();
    if (endlessMode) waveManager.update();
}

// Fixtures, zombies, civilians and splatters that the last frame drew; the companion's target.
void Game::updateDrawnRecords() {
    // The companion keeps its target only while that zombie is on screen, and picks the nearest
    // one on screen (in cells) when it may choose again: in the tick its old target drops out too.
    int32_t best = 1000000, bestId = -1;
    bool mayPick = npc.present && deadlinePassed(npc.nextTargetMs);

    for (int i = 0; i < drawnEntityCount; ++i) {
        int32_t slot = drawnEntityIds[i];
        if (slot < 0 || slot >= ENTITY_POOL_SIZE) continue;
        Entity& e = entityPool[slot];
        e.update();
        float ax = std::fabs(dude.x - e.x), ay = std::fabs(dude.y - e.y);
        int32_t r = e.trapRange;
        int32_t rowReach = e.type == ENTITY_MAW ? r : r / 2;
        if (ax < r && ay < rowReach && e.coverHeight >= dude.z)
            dude.hurt(static_cast<int>(e.x), static_cast<int>(e.y), e.trapDamage);
        if (ax < e.activationRange && ay < e.activationRange) e.activate();
    }

    bool killAll = dude.powerup == PWR_KILL_ALL;
    bool targetSeen = false;
    for (int i = 0; i < drawnZombieCount; ++i) {
        int32_t slot = drawnZombieIds[i];
        if (slot < 0 || slot >= ZOMBIE_POOL_SIZE) {
            std::cout << "\n\n\ntried to update zombie " << slot << " but that is out of bounds!\n\n\n\n";
            continue;
        }
        Zombie& z = zombiePool[slot];
        if (killAll) {
            splatterManager.addSplatter(z.cellX, z.cellY, "blood");
            z.hit(static_cast<int>(dude.x), static_cast<int>(dude.y), 5000);
        }
        z.update();
        if (z.dying || !z.placed) continue;
        z.think();
        z.seekTarget();
        if (!npc.present) continue;
        if (slot == npc.targetZombie) targetSeen = true;
        if (mayPick && npc.nearDude) {
            int32_t d = cellDistance(z.cellX, z.cellY, npc.cellX, npc.cellY);
            if (d < best) {
                best = d;
                bestId = slot;
            }
        }
    }
    if (killAll) dude.powerup = -1;

    if (npc.present) {
        if (!targetSeen) npc.targetZombie = -1;
        if (mayPick && npc.nearDude && npc.targetZombie < 0) {
            bool clear = bestId >= 0 && bestId < ZOMBIE_POOL_SIZE &&
                         npc.lineOfSight(zombiePool[bestId].cellX, zombiePool[bestId].cellY);
            npc.targetZombie = clear ? bestId : -1;
        }
    }

    for (int i = 0; i < drawnCivilianCount; ++i) {
        int32_t slot = drawnCivilianIds[i];
        if (slot < 0 || slot >= CIVILIAN_POOL_SIZE) continue;
        Civilian& c = civilianPool[slot];
        if (!c.trailing && std::fabs(dude.x - c.x) < 35 && std::fabs(dude.y - c.y) < 35 &&
            c.lineClear(dude.gridX, dude.gridY)) {
            c.trailIndex = slot + 3;
            c.following = true;
            c.trailing = false;
        }
        if (state == CIVILIANS_STAY) {
            c.following = false;
            c.nextRetargetMs = 0;
        } else if (state == DUDE_EXIT || state == LAST_ZOMBIE_DIE) {
            // Everyone on screen when the map ends is rescued, following or not; the dying
            // were already counted as lost.
            if (c.active && !c.dying) {
                c.active = false;
                civiliansAlive -= 1;
                personsRescued += 1;
            }
        } else if (c.following) {
            c.update();
            c.updateTarget();
            c.followStep();
        }
    }

    if (drawnSplatterCount > 0 && office_floor) {
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
        al_set_target_bitmap(office_floor); // a finishing splatter bakes itself into the floor
        for (int i = 0; i < drawnSplatterCount; ++i) {
            int32_t slot = drawnSplatterIds[i];
            if (slot >= 0 && slot < SPLATTER_POOL_SIZE && splatterPool[slot].active)
                splatterPool[slot].update();
        }
    }
}
