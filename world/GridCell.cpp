/*
 * Keeps one grid cell's record of what stands on it: fixed rings of pool slots for projectiles,
 * splatters and zombies, a bottom-first tile stack, and a list of civilians, with the has flags
 * set on adding and refreshed on removal. The cell height is rebuilt from the tile definitions
 * whenever the stack or the cover height changes. clear() releases the zombies and civilians
 * through their managers and drops the cell's triggers, leaving the cell as the constructor makes
 * it.
 */
#include "world/GridCell.h"

#include <algorithm>

#include "core/Globals.h"

namespace {
// Sets every ring slot and the tile stack to -1 and moves all ring cursors and tileCount back to
// 0.
void emptySlots(GridCell& c) {
    std::fill(std::begin(c.projectileSlots), std::end(c.projectileSlots), -1);
    std::fill(std::begin(c.tileSlots), std::end(c.tileSlots), -1);
    std::fill(std::begin(c.splatterSlots), std::end(c.splatterSlots), -1);
    std::fill(std::begin(c.zombieSlots), std::end(c.zombieSlots), -1);
    c.projectileRing = c.tileCount = c.splatterRing = c.zombieRing = 0;
}

// The highest tile slot in use below tileCount, or -1.
int32_t topTileIndex(const GridCell& c) {
    for (int32_t i = c.tileCount - 1; i >= 0; --i)
        if (c.tileSlots[i] != -1) return i;
    return -1;
}

template <size_t N> bool anyUsed(const int32_t (&slots)[N]) {
    return std::any_of(std::begin(slots), std::end(slots), [](int32_t s) { return s != -1; });
}

template <size_t N> void clearSlot(int32_t (&slots)[N], int32_t value) {
    std::replace(slots, slots + N, value, -1);
}
} // namespace

GridCell::GridCell()
    : screenX(-1), screenY(-1), powerupIndex(-1), hasZombie(0), hasTiles(0), hasSplatters(0), hasCivilians(0),
      hasProjectiles(0), entityIndex(-1), coverHeight(0), tileHeight(0), height(0), hitCount(0), damaged(0),
      burning(0), column(0), row(0), coverTileX(0), coverTileY(0), lastHitMs(0) {
    emptySlots(*this);
}

// Only slots below tileCount are read; -1 slots and ids outside the definition table add nothing.
void GridCell::recomputeHeight() {
    for (int32_t i = 0; i < tileCount; ++i) {
        int32_t id = tileSlots[i];
        if (id >= 0 && id < TILE_DEF_COUNT) tileHeight = std::max(tileHeight, tileDefs[id].height);
    }
    height = std::max(coverHeight, tileHeight);
}

void GridCell::raiseCoverHeight(int32_t h) {
    if (coverHeight < h) coverHeight = h;
    recomputeHeight();
}

// The count is checked before the old copy is removed, and removeTile does not lower tileCount:
// with tiles [3, 4], adding 3 gives [-1, 4, 3] and tileCount 3.
bool GridCell::addTile(int32_t tileId) {
    if (tileId < 0 || tileId >= TILE_DEF_COUNT || tileCount >= CELL_TILE_SLOTS) return false;
    removeTile(tileId);
    tileSlots[tileCount++] = tileId;
    recomputeHeight();
    hasTiles = 1;
    return true;
}

void GridCell::removeTile(int32_t tileId) {
    clearSlot(tileSlots, tileId);
    hasTiles = anyUsed(tileSlots) ? 1 : 0;
    recomputeHeight();
}

// With slots [5, -1, 7] and tileCount 3, popping tile 7 leaves [5, -1] and tileCount 2. tileHeight
// is zeroed first, because recomputeHeight would otherwise keep the removed tile's height.
int32_t GridCell::popDestructibleTile() {
    int32_t top = topTileIndex(*this);
    if (top < 0) return -1;
    int32_t id = tileSlots[top];
    if (!tileDefs[id].destructible) return -1;
    tileSlots[top] = -1;
    tileCount = top; // empty slots above it go too
    tileHeight = 0;
    height = 0;
    recomputeHeight();
    return id;
}

// A zombie already on the cell counts as added. The cursor moves on even when the slot it pointed
// at is busy and the zombie is refused.
bool GridCell::addZombie(int32_t slot) {
    if (std::find(std::begin(zombieSlots), std::end(zombieSlots), slot) != std::end(zombieSlots)) return true;
    int32_t at = zombieRing;
    zombieRing = (zombieRing + 1) % CELL_ZOMBIE_SLOTS;
    if (zombieSlots[at] != -1) return false;
    zombieSlots[at] = slot;
    hasZombie = 1;
    return true;
}

void GridCell::removeZombie(int32_t slot) {
    clearSlot(zombieSlots, slot);
    hasZombie = anyUsed(zombieSlots) ? 1 : 0;
}

bool GridCell::hasOtherZombie(int32_t slot) const {
    return std::any_of(std::begin(zombieSlots), std::end(zombieSlots),
                       [slot](int32_t s) { return s != -1 && s != slot; });
}

void GridCell::addSplatter(int32_t slot) {
    splatterSlots[splatterRing] = slot;
    splatterRing = (splatterRing + 1) % CELL_SPLATTER_SLOTS;
    hasSplatters = 1;
}

void GridCell::removeSplatter(int32_t slot) {
    clearSlot(splatterSlots, slot);
    hasSplatters = anyUsed(splatterSlots) ? 1 : 0;
}

void GridCell::addProjectile(int32_t slot) {
    clearSlot(projectileSlots, slot);
    projectileSlots[projectileRing] = slot;
    projectileRing = (projectileRing + 1) % CELL_PROJECTILE_SLOTS;
    hasProjectiles = 1;
}

void GridCell::removeProjectile(int32_t slot) {
    clearSlot(projectileSlots, slot);
    hasProjectiles = 1;
}

void GridCell::addCivilian(int32_t slot) {
    civilianIds.remove(slot);
    civilianIds.push_front(slot);
    hasCivilians = 1;
}

void GridCell::removeCivilian(int32_t slot) {
    civilianIds.remove(slot);
    if (civilianIds.empty()) hasCivilians = 0;
}

// The zombie and civilian slots are released before emptySlots wipes them, and the triggers are
// dropped at column and row before those are reset.
void GridCell::clear() {
    entityIndex = -1;
    for (int32_t slot : zombieSlots)
        zombieManager.killZombie(slot);
    for (int32_t slot : civilianIds)
        civilianManager.removeCivilian(slot);
    civilianIds.clear();
    emptySlots(*this);
    height = coverHeight = tileHeight = hitCount = 0;
    coverTileX = coverTileY = lastHitMs = 0;
    burning = damaged = 0;
    triggerManager.removeAt(column, row);
    column = row = 0;
    screenX = screenY = -1;
    hasZombie = hasTiles = hasSplatters = hasCivilians = hasProjectiles = 0;
    powerupIndex = -1;
    // The boss and the companion are let go only when they stand on cell (0, 0), whichever cell is
    // cleared: clearing the world at a level's end leaves them for the level clean-up to release.
    if (boss.active && boss.cellX == 0 && boss.cellY == 0) boss.active = false;
    if (npc.present && npc.cellX == 0 && npc.cellY == 0) npc.present = false;
}
