#pragma once
// Endless-mode waves of zombies.
class WaveManager {
public:
    virtual ~WaveManager() {}
};
