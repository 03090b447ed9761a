#include "combat/SplatterManager.h"

#include "core/Globals.h"

void SplatterManager::cleanup() {
    for (Splatter& s : splatterPool)
        s.deactivate();
}

void SplatterManager::hitTile(int cellX, int cellY, bool ignite, bool chain) {
    (void)ignite, (void)chain;
    if (cellX < 0 || cellY < 0 || cellX >= GRID_SIZE || cellY >= GRID_SIZE) return;
    GridCell& cell = worldGrid[cellX][cellY];
    if (cell.hitCount < 200) cell.hitCount += 1;
}
