#include "combat/WaveManager.h"

#include <algorithm>
#include <cstdlib>

#include "core/Globals.h"
#include "core/Random.h"

void startWaveZombie(int col, int row, int height, int type) {
    zombieManager.startZombie(col, row, height, type);
}

namespace {

// A column or row within 20 of the player's, kept inside 10..90.
int32_t waveCoordinate(int32_t around) {
    return std::clamp(around - 20 + static_cast<int32_t>(40 * randFraction()), 10, 90);
}

// The box around the player's cell where no wave zombie starts: rows are 4 pixels apart, so
// 12 rows are as far as 3 columns on screen.
constexpr int32_t SAFE_COLUMNS = 6;
constexpr int32_t SAFE_ROWS = 12;

// A cell a wave zombie may not start on: tiles stand on it, or it is too near the player.
bool refusedWaveCell(int32_t col, int32_t row) {
    if (worldGrid[col][row].hasTiles) return true;
    return std::abs(col - dude.gridX) <= SAFE_COLUMNS && std::abs(row - dude.gridY) <= SAFE_ROWS;
}

} // namespace

void WaveManager::update() {
    const int32_t now = readGameClock();
    if (clockSub(clockAdd(lastWaveMs, WAVE_PERIOD_MS), now) >= 0 && zombieKillCount != zombieTotalCount)
        return;
    lastWaveMs = now;
    const int32_t count = wave * 10 + 20;
    ++wave;
    for (int32_t k = 0; k < count; ++k) {
        int type = static_cast<int>(8 * randFraction());
        int32_t col = waveCoordinate(dude.gridX), row = waveCoordinate(dude.gridY);
        // Tiles stand on the cell or the player is too near: draw again, and give this zombie up
        // after a bounded search.
        int draws = 1;
        while (refusedWaveCell(col, row) && draws < WAVE_CELL_DRAWS) {
            col = waveCoordinate(dude.gridX);
            row = waveCoordinate(dude.gridY);
            ++draws;
        }
        if (refusedWaveCell(col, row)) continue;
        startZombie(col, row, 60, type);
    }
    ui.update();
}
