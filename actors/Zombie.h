#pragma once
// One zombie: a plain record of the global pool `zombiePool` (ZombieManager.h hands out the slots).
//
// A zombie re-plans its walk target every 500 ms (toward the player, or away from a zombie that
// shares its cell), walks cell to cell, hurts the player and the civilians of its cell by contact,
// is pushed back by blows, and dies with a death animation or bursts into body pieces. Its corpse
// is then baked into the floor image and the record is free again. Cells store the record's slot;
// the record keeps its own cell in (cellX, cellY) and is registered there while `placed`.
#include <allegro5/allegro.h>

#include <cstdint>

#include "core/Tween.h"

enum ZombieType {
    ZOMBIE_TYPE_0 = 0,
    ZOMBIE_TYPE_1,
    ZOMBIE_TYPE_2,
    ZOMBIE_TYPE_3,
    ZOMBIE_TYPE_4,
    ZOMBIE_TYPE_5,
    ZOMBIE_TYPE_6,
    ZOMBIE_TYPE_7,
    ZOMBIE_TYPE_8,
};
constexpr int ZOMBIE_TYPE_COUNT = 9;

// The statistics of one zombie type.
struct ZombieTypeStats {
    float baseSpeed;    // pixels per second, before the random 0..0.1 and the difficulty
    int contactDamage;  // points per touch
    int health;         // hit points
    int walkPeriodMs;   // one walk cycle
    float walkEndFrame; // the walk tween runs from 0 to this
    int sheetNumber;    // "zombie-N.png"
};
// The row of a type; any value outside 0..8 gets the row of the unlisted types.
const ZombieTypeStats& zombieTypeStats(int type);

struct Zombie {
    int32_t size = 32;                            // sprite cell size
    int32_t drawOffsetX = -16, drawOffsetY = -27; // sprite offset from the position
    bool onFire = false;
    bool placed = false;       // registered in a grid cell
    int32_t deathStripX = 320; // x of death frame 0 in the sheet
    float walkFrame = 0;
    float deathFrame = 0;
    int32_t facing = 1; // 0 up-right, 1 down-right, 2 up-left, 3 down-left
    bool dying = false;
    bool gibbed = false; // burst into pieces: no corpse
    int32_t slot = 0;
    bool active = false;
    ALLEGRO_BITMAP* sheet = nullptr;       // borrowed from ZombieManager
    ALLEGRO_BITMAP* floorCanvas = nullptr; // the level's floor image, borrowed
    int32_t type = 0;
    float x = 0, y = 0, z = 0;
    float prevX = 0, prevY = 0;
    int32_t moving = 0;
    float baseSpeed = 30.0f; // pixels per second
    float speed = 0;         // step of this frame
    int32_t cellX = 0, cellY = 0;
    int32_t targetX = 0, targetY = 0; // world point it walks to
    int32_t nextThinkMs = 0;
    int32_t thinkPeriodMs = 500;
    int32_t nextGroanMs = 0;
    int32_t groanIntervalMs = 15000;
    Tween walkTween{};
    Tween deathTween{};
    int32_t contactRadius = 10;
    int32_t contactDamage = 0;
    float knockbackBase = 55.0f; // added to twice a blow's damage to give the push force
    float knockVX = 0, knockVY = 0;
    float vz = 0;
    int32_t health = 0;

    void setup(int x, int y, int height, int type, int slot, ALLEGRO_BITMAP* sheet, ALLEGRO_BITMAP* floor);
    // Frees the record; the cell registration is left alone.
    void reset() { placed = active = false; }
    void update();
    void think();
    void seekTarget();
    void move(float dx, float dy);
    bool canEnter(int col, int row);
    void hit(int fromX, int fromY, int damage);
    void die();
    void bakeCorpse();
    void draw();

  private:
    void burst(float forceX, float forceY);
    void touchPlayer(float nx, float ny);
};
