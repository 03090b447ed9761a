#pragma once
// Endless-mode waves of zombies: the first wave comes at once after a reset, then one every 30 s or
// as soon as every zombie started has been killed, each 10 zombies larger than the last (20, 30,
// 40 ...), of random types on random tile-free cells within 20 cells of the player, kept inside
// columns and rows 10..90, never within 6 columns and 12 rows of the player's own cell.
#include <cstdint>

constexpr int32_t WAVE_PERIOD_MS = 30000;
constexpr int WAVE_CELL_DRAWS = 64; // cell draws per zombie before that zombie is given up

// Starts one zombie; ZombieManager::startZombie unless a test records the starts.
using ZombieStarter = void (*)(int col, int row, int height, int type);
void startWaveZombie(int col, int row, int height, int type);

class WaveManager {
  public:
    virtual ~WaveManager() {}
    int32_t wave = 0;       // waves sent
    int32_t lastWaveMs = 0; // game-clock time of the last wave
    ZombieStarter startZombie = startWaveZombie;

    void reset() {
        wave = 0;
        lastWaveMs = -100000;
    }
    // Sends the next wave when it is due.
    void update();
};
