#pragma once
// Zombies: the pool records and their manager.
// Pool: 250 records; a new zombie takes the first free slot after the one handed out last
// (curZombie) and is refused when none is free.
#include <allegro5/allegro.h>

#include <cstdint>

constexpr int ZOMBIE_POOL_SIZE = 250;
constexpr int ZOMBIE_SHEET_COUNT = 8;

struct Zombie {
    int32_t drawOffsetX = -16, drawOffsetY = -27;
    bool onFire = false;
    bool placed = false; // registered in a grid cell
    bool dying = false;
    int32_t slot = 0;
    bool active = false;
    float x = 0, y = 0, z = 0;
    int32_t cellX = 0, cellY = 0;

    void reset() { placed = active = false; }
    void update() {}
    void think() {}
    void seekTarget() {}
    int32_t health = 0;
    // Placeholder until the zombies arrive: a blow only costs health.
    void hit(int fromX, int fromY, int damage) {
        (void)fromX, (void)fromY;
        health -= damage;
    }
    void draw() {}
};

class ZombieManager {
  public:
    virtual ~ZombieManager() {}
    ALLEGRO_BITMAP* floorCanvas = nullptr;           // the level's floor, borrowed
    ALLEGRO_BITMAP* sheets[ZOMBIE_SHEET_COUNT] = {}; // "zombie-1.png" .. "zombie-8.png", borrowed

    void setup(ALLEGRO_BITMAP* floor, ALLEGRO_BITMAP* const zombieSheets[ZOMBIE_SHEET_COUNT]) {
        floorCanvas = floor;
        for (int i = 0; i < ZOMBIE_SHEET_COUNT; ++i)
            sheets[i] = zombieSheets[i];
    }
    void startZombie(int x, int y, int height, int type) { (void)x, (void)y, (void)height, (void)type; }
    void startZombie(int x, int y, int type) { startZombie(x, y, 1, type); }
    void cleanup();
    void killZombie(int slot);
};

extern int32_t curZombie; // the slot handed out last
