#include "actors/ZombieManager.h"

#include <iostream>

#include "core/Globals.h"

namespace {

// A cell counts as open for a new zombie when it is no higher than this.
constexpr int OPEN_HEIGHT = 1;
constexpr int MIN_OPEN_NEIGHBOURS = 6;

bool open(int x, int y) {
    return worldGrid[x][y].height <= OPEN_HEIGHT;
}

// The open cells among the neighbours of (x, y) on the staggered grid, looking only at those that
// lie before the map's last column and row.
int openNeighbours(int x, int y) {
    int lastX = worldx - 1, lastY = worldy - 1;
    int n = 0;
    if (y >= 2) n += open(x, y - 2);
    if (y >= 1) n += open(x, y - 1);
    if (y + 1 < lastY) n += open(x, y + 1);
    if (y + 2 < lastY) n += open(x, y + 2);
    if (x >= 1) n += open(x - 1, y);
    if (x + 1 < lastX) n += open(x + 1, y);
    if (y % 2 == 0) {
        if (x + 1 < lastX) {
            if (y >= 1) n += open(x + 1, y - 1);
            if (y + 1 < lastY) n += open(x + 1, y + 1);
        }
    } else if (x >= 1) {
        if (y >= 1) n += open(x - 1, y - 1);
        if (y + 1 < lastY) n += open(x - 1, y + 1);
    }
    return n;
}

} // namespace

void ZombieManager::startZombie(int x, int y, int height, int type) {
    static const char* const REFUSAL_LINES[REFUSED_ROOM] = {" already zombies here.\n",
                                                            " already a TILE here.\n", " already Z here.\n"};
    if (x < 0 || y < 0 || x >= GRID_SIZE || y >= GRID_SIZE) return;
    const GridCell& cell = worldGrid[x][y];
    int why = -1;
    int slot = -1;
    if (cell.hasZombie)
        why = REFUSED_ZOMBIE;
    else if (cell.hasTiles || cell.coverTileX != 0 || cell.coverTileY != 0)
        why = REFUSED_TILE;
    else if (cell.coverHeight > 2 || cell.height > 1)
        why = REFUSED_RAISED;
    else if (x >= worldx - 1 || y >= worldy - 1 || openNeighbours(x, y) < MIN_OPEN_NEIGHBOURS)
        why = REFUSED_ROOM;
    else {
        int first = (curZombie + 1) % ZOMBIE_POOL_SIZE;
        if (first < 0) first = 0;
        for (int i = 0; i < ZOMBIE_POOL_SIZE && slot < 0; ++i) {
            int s = (first + i) % ZOMBIE_POOL_SIZE;
            if (!zombiePool[s].active) slot = s;
        }
        if (slot < 0) why = REFUSED_ROOM;
    }
    // While a map is read a cell logs each kind of refusal once; the others are only counted.
    if (why >= 0 && !refused[why].first(cellPlace(x, y))) return;
    if (why >= 0 && why != REFUSED_ROOM) {
        std::cout << REFUSAL_LINES[why];
        return;
    }
    std::cout << " NOTHING ON " << x << " , " << y << "\n";
    if (why == REFUSED_ROOM) return;
    curZombie = slot;

    ALLEGRO_BITMAP* sheet = sheets[zombieTypeStats(type).sheetNumber - 1];
    zombiePool[slot].setup(x, y, height, type, slot, sheet, floorCanvas);
    zombieAliveCount += 1;
    zombieTotalCount += 1;
}

void ZombieManager::cleanup() {
    for (Zombie& z : zombiePool)
        z.reset();
    curZombie = 0;
}

void ZombieManager::killZombie(int slot) {
    if (slot >= 0 && slot < ZOMBIE_POOL_SIZE) zombiePool[slot].reset();
}
