#pragma once
// The level's boss.
#include <allegro5/allegro.h>

#include <cstdint>
#include <string>

enum BossKind {
    BOSS_KIND_0 = 0,
    BOSS_KIND_1,
    BOSS_KIND_2,
    BOSS_KIND_3,
    BOSS_KIND_4,
    BOSS_KIND_5,
    BOSS_KIND_6,
    BOSS_KIND_7,
    BOSS_KIND_8,
};
constexpr int BOSS_KIND_COUNT = 9;

class Boss {
  public:
    virtual ~Boss() {}
    bool active = false; // the level has a boss
    bool onFire = false;
    bool alive = false;
    int32_t drawOffsetX = -16, drawOffsetY = -24;
    std::string name;
    ALLEGRO_BITMAP* sheet = nullptr;       // the kind's sheet, owned by the level
    ALLEGRO_BITMAP* frameBitmap = nullptr; // the frame drawn by the level, owned
    int32_t kind = 0;
    float x = 0, y = 0, z = 0;
    int32_t cellX = 0, cellY = 0;
    int32_t health = 0, maxHealth = 0;
    // Reach and damage of the boss's missiles; the fixtures' missiles use them too, so they keep
    // the values of the last boss set up (these until the first).
    int32_t contactRadius = 10;
    int32_t projectileDamage = 0;

    // Places the boss on a cell of the map (outside the grid: refused with a log line).
    void setGridPosition(int x, int y);
    void setup(ALLEGRO_BITMAP* bossSheet) {
        sheet = bossSheet;
        alive = true;
    }
    void update() {}
    void hurt(int fromX, int fromY, int damage) { (void)fromX, (void)fromY, (void)damage; }
    void cleanup() {
        if (frameBitmap) al_destroy_bitmap(frameBitmap);
        frameBitmap = nullptr;
        sheet = nullptr;
    }
};
