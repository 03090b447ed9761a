#pragma once
// Zombies: the pool records (Zombie.h) and their manager.
//
// Pool `zombiePool`: 250 records. A new zombie takes the first inactive slot after the one handed
// out last (`curZombie`), wrapping from 249 to 0, with `curZombie` itself tested last; when all 250
// are active the start does nothing and the cursor stays. A record is freed by baking its corpse,
// by ZombieManager::cleanup or by clearing its cell (killZombie); an update loop over the drawn
// list may meet a record freed earlier in the same loop and must skip it (Zombie::update does).
#include <allegro5/allegro.h>

#include <cstdint>

#include "actors/Zombie.h"
#include "world/WorldManager.h"

constexpr int ZOMBIE_POOL_SIZE = 250;
constexpr int ZOMBIE_SHEET_COUNT = 8;

// Why a start was refused: a zombie already there, tiles on or over the cell, a raised cell, or
// (after " NOTHING ON") no room: the map's edge, too few open neighbours or a full pool.
enum ZombieRefusal { REFUSED_ZOMBIE = 0, REFUSED_TILE, REFUSED_RAISED, REFUSED_ROOM, ZOMBIE_REFUSALS };

class ZombieManager {
  public:
    virtual ~ZombieManager() {}
    ALLEGRO_BITMAP* floorCanvas = nullptr;           // the level's floor, borrowed
    ALLEGRO_BITMAP* sheets[ZOMBIE_SHEET_COUNT] = {}; // "zombie-1.png" .. "zombie-8.png", borrowed
    // Refused starts by kind, each logged once a cell while a map is read (the map reader begins
    // and ends the tallies).
    RefusalTally<CELL_PLACES> refused[ZOMBIE_REFUSALS] = {{"zombies refused", "cells with zombies"},
                                                          {"zombies refused", "cells with or under tiles"},
                                                          {"zombies refused", "raised cells"},
                                                          {"zombies refused", "cells without room"}};

    void setup(ALLEGRO_BITMAP* floor, ALLEGRO_BITMAP* const zombieSheets[ZOMBIE_SHEET_COUNT]) {
        floorCanvas = floor;
        for (int i = 0; i < ZOMBIE_SHEET_COUNT; ++i)
            sheets[i] = zombieSheets[i];
    }
    // Places a zombie of a ZombieType on cell (x, y), height pixels above the floor, or refuses:
    // an occupied, tiled, covered or raised cell (with a log line), a cell on or past the map's
    // last column or row, one with fewer than 6 open neighbours, or a full pool.
    void startZombie(int x, int y, int height, int type);
    void startZombie(int x, int y, int type) { startZombie(x, y, 1, type); }
    void cleanup();
    void killZombie(int slot);
};

extern int32_t curZombie; // the slot handed out last
