#pragma once
// Endless-mode waves of zombies.
#include <cstdint>

class WaveManager {
  public:
    virtual ~WaveManager() {}
    int32_t wave = 0;       // waves sent
    int32_t lastWaveMs = 0; // game-clock time of the last wave

    void reset() {
        wave = 0;
        lastWaveMs = -100000;
    }
    void update() {}
};
