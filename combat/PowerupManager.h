#pragma once
// Pickups: the pool records, the weighted bag and their manager.
// Pool: 15 records taken as a ring; a new pickup replaces what its slot held.
#include <allegro5/allegro.h>

#include <cstdint>
#include <string>

constexpr int POWERUP_POOL_SIZE = 15;

enum PowerupType {
    PWR_HEALTH = 0,
    PWR_FULL_HEALTH = 1,
    PWR_AMMO_HANDGUN = 2,
    PWR_AMMO_UZI = 3,
    PWR_AMMO_CHAINSAW = 4,
    PWR_AMMO_FLAMETHROWER = 5,
    PWR_AMMO_MOLITOV = 6,
    PWR_REFLECT = 7,
    PWR_DAMAGE_X2 = 8,
    PWR_DAMAGE_X3 = 9,
    PWR_DAMAGE_X4 = 10,
    PWR_DAMAGE_X10 = 11,
    PWR_BERSERK = 12,
    PWR_BONUS_SHOT = 13,
    PWR_SPEED = 14,
    PWR_GHOST = 15,
    PWR_KILL_ALL = 16,
    PWR_BONUS_FLAME = 17,
    PWR_SUPER = 19,
    PWR_AMMO_SHOTGUN = 20,
    PWR_AMMO_CURRENT = 21,
};

class Powerup {
  public:
    virtual ~Powerup() {}
    int32_t type = 0;
    int32_t cellX = 0, cellY = 0;
    bool active = false;
    int32_t spriteX = 0, spriteY = 0; // the sprite cell in the HUD sheet

    void collect() {}
    void reset() { active = false; }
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
    void resetDrops() {}
    // Something died on cell (cellX, cellY) ("zombie", ...): maybe a pickup is left there.
    void dropPowerup(int cellX, int cellY, const std::string& what) { (void)cellX, (void)cellY, (void)what; }
    void clearAll();
};
