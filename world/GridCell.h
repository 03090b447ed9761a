#pragma once
// One cell of the 100 by 100 world grid: the meeting point of the tiles stacked on it, the actors
// standing on it and the heights that decide where they may walk.
//
// The cell stores pool slots (indexes), never pointers. Its small rings behave like this:
// - zombies (4 slots): a zombie is taken only when the slot under the ring cursor is free; a busy
//   slot moves the cursor on and refuses, even when another slot is free;
// - splatters (4) and projectiles (2): the slot under the cursor is overwritten, oldest first;
// - tiles (8): stacked bottom first; a ninth tile is refused. Re-adding a tile leaves its old slot
//   empty (-1) below tileCount, so every reader skips -1 slots.
#include <cstdint>
#include <list>

constexpr int GRID_SIZE = 100;
constexpr int CELL_TILE_SLOTS = 8;
constexpr int CELL_ZOMBIE_SLOTS = 4;
constexpr int CELL_SPLATTER_SLOTS = 4;
constexpr int CELL_PROJECTILE_SLOTS = 2;

struct GridCell {
    std::list<int32_t> civilianIds;                 // civilian slots on the cell, newest first
    int32_t projectileSlots[CELL_PROJECTILE_SLOTS]; // -1 = empty
    int32_t projectileRing;                         // next projectile slot to write
    int32_t tileSlots[CELL_TILE_SLOTS];             // tile ids, bottom first, -1 = empty
    int32_t tileCount;                              // slots in use; the next tile goes at this index
    int32_t splatterSlots[CELL_SPLATTER_SLOTS];     // -1 = empty
    int32_t splatterRing;                           // next splatter slot to write
    int32_t zombieSlots[CELL_ZOMBIE_SLOTS];         // -1 = empty
    int32_t zombieRing;                             // next zombie slot to try
    int32_t screenX, screenY;                       // world pixels of the cell point, -1 until laid out
    int32_t powerupIndex;                           // pickup slot on the cell, -1 = none
    uint8_t hasZombie;
    uint8_t hasTiles;
    uint8_t hasSplatters;
    uint8_t hasCivilians;
    uint8_t hasProjectiles;         // set by adding a projectile; readers skip empty slots
    int32_t entityIndex;            // fixture slot on the cell, -1 = none
    int32_t coverHeight;            // height given by covering tiles, baked corpses and wrecks
    int32_t tileHeight;             // highest height among the cell's own tiles
    int32_t height;                 // max(coverHeight, tileHeight): what walking and sight tests read
    int32_t hitCount;               // hits the cell's tiles have taken
    uint8_t damaged;                // tiles drawn from the damaged images
    uint8_t burning;                // tiles drawn from the burnt images
    int32_t column, row;            // own grid coordinates, set when the grid is laid out
    int32_t coverTileX, coverTileY; // cell whose tile last covered this one; (0, 0) = none
    int32_t lastHitMs;              // game-clock time of the last hit

    GridCell();

    // Raises tileHeight to the highest tile on the cell (never lowers it), then height.
    void recomputeHeight();
    void raiseCoverHeight(int32_t h);
    // Puts the tile on top (removing an earlier copy of it first). False when the id is no tile
    // id or the cell already holds eight tiles; the cell is then unchanged.
    bool addTile(int32_t tileId);
    void removeTile(int32_t tileId);
    // Knocks the top tile off when it is destructible; returns its id, or -1 and changes nothing.
    int32_t popDestructibleTile();
    bool addZombie(int32_t slot);
    void removeZombie(int32_t slot);
    bool hasOtherZombie(int32_t slot) const;
    void addSplatter(int32_t slot);
    void removeSplatter(int32_t slot);
    void addProjectile(int32_t slot);
    void removeProjectile(int32_t slot);
    void addCivilian(int32_t slot);
    void removeCivilian(int32_t slot);
    // Empties the cell completely, releasing the actors registered on it.
    void clear();
};
