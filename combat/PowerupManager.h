#pragma once
// Pickups: the pool records, the weighted bag and their manager.
#include <allegro5/allegro.h>

constexpr int POWERUP_POOL_SIZE = 15;

class Powerup {
public:
    virtual ~Powerup() {}
    bool active = false;
};

class randomBucket {
public:
    virtual ~randomBucket() {}
};

class PowerupManager {
public:
    virtual ~PowerupManager() {}
    randomBucket bucket;
    ALLEGRO_BITMAP* sheet = nullptr; // "UI.png", not owned
    void setup(ALLEGRO_BITMAP* uiSheet) { sheet = uiSheet; }
};
